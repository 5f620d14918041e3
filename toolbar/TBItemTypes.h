#pragma once
// Shared vocabulary of the item tree, the item viewers and the views: option and style sets, the change
// notification kinds, popup placement records, done actions and the item error.

#include <cstdint>
#include <string>

#include "forms/Menus.h"
#include "rtl/ClassDef.h"
#include "rtl/ClassRef.h"
#include "rtl/Event.h"
#include "rtl/SysUtils.h"
#include "rtl/Types.h"
#include "toolbar/TBAnim.h"
#include "toolbar/Tbconsts.h"

class TTBCustomItem;
class TTBItemViewer;
class TTBView;
class TWinControl;

// Options an item shows with; the effective set also takes the parent's (see RefreshOptions).
MQ_ENUM(TTBItemOption, tboDefault, tboDropdownArrow, tboImageAboveCaption, tboLongHintInMenuOnly, tboNoRotation,
        tboSameWidth, tboShowHint, tboToolbarStyle, tboToolbarSize)
using TTBItemOptions = TSet<TTBItemOption>;

// Behaviour flags each item kind sets for itself.
enum TTBItemStyleFlag {
    tbisSubmenu,
    tbisSelectable,
    tbisSeparator,
    tbisEmbeddedGroup,
    tbisClicksTransparent,
    tbisCombo,
    tbisNoAutoOpen,
    tbisSubitemsEditable,
    tbisNoLineBreak,
    tbisRightAlign,
    tbisDontSelectFirst,
    tbisRedrawOnSelChange,
    tbisRedrawOnMouseOverChange,
    tbisStretch
};
using TTBItemStyle = TSet<TTBItemStyleFlag>;

MQ_ENUM(TTBItemDisplayMode, nbdmDefault, nbdmTextOnly, nbdmTextOnlyInMenus, nbdmImageAndText)

// What changed in an item tree, as its listeners hear it.
enum TTBItemChangedAction {
    tbicInserted,
    tbicDeleting,
    tbicSubitemsChanged,
    tbicSubitemsBeginUpdate,
    tbicSubitemsEndUpdate,
    tbicInvalidate,
    tbicInvalidateAndResize,
    tbicRecreateItemViewers,
    tbicNameChanged,
    tbicSubMenuImagesChanged
};

using TTBItemChangedProc =
    TEvent<void(TTBCustomItem* Sender, bool Relayed, TTBItemChangedAction Action, int Index, TTBCustomItem* Item)>;
using TTBPopupEvent = TEvent<void(TTBCustomItem* Sender, bool FromLink)>;
using TTBSelectEvent = TEvent<void(TTBCustomItem* Sender, TTBItemViewer* Viewer, bool Selecting)>;

MQ_ENUM(TTBPopupAlignment, tbpaLeft, tbpaRight, tbpaCenter)

// Where a popup goes: filled by CreatePopup and adjusted by the item's GetPopupPosition.
struct TTBPopupPositionRec {
    bool PositionAsSubmenu = false;
    TTBPopupAlignment Alignment = tbpaLeft;
    bool Opposite = false;
    TRect MonitorRect;
    TRect ParentItemRect;
    int NCSizeX = 0;
    int NCSizeY = 0;
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
    TTBAnimationDirection AnimateDirection;
    bool PlaySound = true;
    // Whether the popup will cast a drop shadow (themed placement records it; nothing here reads it).
    bool ShowShadow = false;
};

// How a modal menu loop ended, recorded on the root view and carried out once the loop is over.
enum TTBDoneAction { tbdaNone, tbdaCancel, tbdaClickItem, tbdaOpenSystemMenu, tbdaHelpContext };
struct TTBDoneActionData {
    TTBDoneAction DoneAction = tbdaNone;
    TTBCustomItem* ClickItem = nullptr;  // tbdaClickItem
    void* Wnd = nullptr;                 // tbdaOpenSystemMenu: the window (HWND)
    int ContextID = 0;                   // tbdaHelpContext
    bool Sound = false;                  // tbdaClickItem: play the menu-command sound
    std::uint16_t Key = 0;               // tbdaOpenSystemMenu: the key typed
};

MQ_EXCEPTION(ETBItemError, Exception)

// An item may not become a subitem of itself or of one of its own subitems.
inline constexpr const char* STBToolbarItemIntoItself = "Toolbar item cannot be inserted into itself or its subitems";

// Class references of the factories the framework builds through: GetItemViewerClass names the viewer class a
// view makes for an item, GetPopupWindowClass the window an item pops up in. The popup window lives in its
// own unit; an item whose class names none cannot pop up.
using TTBItemViewerClass = TClassRef<TTBItemViewer, TTBView*, TTBCustomItem*, int>;
// The popup window class is named through its windowed-control base: the window's own unit derives it.
using TTBPopupWindowClass = TClassRef<TWinControl, TComponent*, TTBView*, TTBCustomItem*, bool>;
