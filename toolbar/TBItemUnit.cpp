#include "toolbar/TBItemUnit.h"

#include "toolbar/TBImageList.h"
#include "toolbar/TBItemContainer.h"
#include "toolbar/TBItemClickQueue.h"
#include "toolbar/TBItemKinds.h"
#include "toolbar/TBItemToolbarFont.h"

void TBItemInitialize() {
    CreateToolbarFont();
    TBItemRegisterClasses();
    RegisterComponentClass(TTBImageList::StaticClass());
    RegisterComponentClass(TTBItemContainer::StaticClass());
    RegisterComponentClass(TTBPopupMenu::StaticClass());
}

// The click queue goes before the font: a queued click may still be waiting for its window.
void TBItemFinalize() {
    TBItemCleanupClickQueue();
    FreeToolbarFont();
}
