/*
 * Registers six component classes with the form reader: link, check box, radio button, page
 * scroller, dockable panel and multi dock.
 */
#include "tbk/TBKDkPanelsRegister.h"

#include "tbk/TBKDkPanelsCheckBox.h"
#include "tbk/TBKDkPanelsDockable.h"
#include "tbk/TBKDkPanelsLink.h"
#include "tbk/TBKDkPanelsMultiDock.h"
#include "tbk/TBKDkPanelsRadioButton.h"
#include "tbk/TBKPageScroller.h"

void TBKDkPanelsRegisterControls() {
    RegisterComponentClass(TTBKLink::StaticClass());
    RegisterComponentClass(TTBKCheckBox::StaticClass());
    RegisterComponentClass(TTBKRadioButton::StaticClass());
    RegisterComponentClass(TTBKPageScroller::StaticClass());
    RegisterComponentClass(TTBKDockablePanel::StaticClass());
    RegisterComponentClass(TTBKMultiDock::StaticClass());
}
