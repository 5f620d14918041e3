// The layer's start-up step: every component class a form file may name.

#include "forms/Actions.h"
#include "forms/Buttons.h"
#include "forms/ComCtrls.h"
#include "forms/Dialogs.h"
#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "forms/ImgList.h"
#include "forms/Menus.h"
#include "forms/PopupMenus.h"
#include "forms/ScrollingWinControl.h"
#include "forms/StdCtrls.h"

// Registers each of the 24 listed classes by its metaclass, so a form file may name it. Classes
// not in the list, such as TMenu, TCustomImageList or TScrollingWinControl, are not registered
// here. Every class in the list is registered, not only those a form file actually uses.
void RegisterLayerClasses() {
    for (const TMetaClass* cls :
         {&TForm::StaticClass(), &TPanel::StaticClass(), &TGroupBox::StaticClass(), &TLabel::StaticClass(),
          &TEdit::StaticClass(), &TComboBox::StaticClass(), &TCheckBox::StaticClass(), &TButton::StaticClass(),
          &TBitBtn::StaticClass(), &TSpeedButton::StaticClass(), &TPageControl::StaticClass(), &TTabSheet::StaticClass(),
          &TStatusBar::StaticClass(), &TProgressBar::StaticClass(), &TImage::StaticClass(), &TTimer::StaticClass(),
          &TMainMenu::StaticClass(), &TMenuItem::StaticClass(), &TOpenDialog::StaticClass(), &TSaveDialog::StaticClass(),
          &TImageList::StaticClass(), &TAction::StaticClass(), &TPopupMenu::StaticClass(), &TScrollBox::StaticClass()})
        RegisterComponentClass(*cls);
}
