#pragma once
// The themed item kinds: ordinary items of the item tree whose viewers size and paint themselves through the
// current theme. The framework never names them; it asks each item for its viewer and popup-window class,
// and these answer with the themed ones.

#include <string>

#include "forms/Controls.h"
#include "rtl/ClassDef.h"
#include "rtl/Event.h"
#include "tbk/TBK.h"
#include "toolbar/TBItemKinds.h"

class TTBItemViewer;

MQ_ENUM(TTBKItemLayout, tbklAuto, tbklGlyphLeft, tbklGlyphTop)

// The item, its viewer, the font about to be used and the item state flags (ISF_*).
using TAdjustFontEvent = TEvent<void(TTBCustomItem* Item, TTBItemViewer* Viewer, TFont* Font, int StateFlags)>;
// The item, its viewer, the canvas, the image's rectangle, the theme's image offset and the state flags.
using TDrawImageEvent = TEvent<void(TTBCustomItem* Item, TTBItemViewer* Viewer, TCanvas* Canvas, TRect ImageRect,
                                    TPoint ImageOffset, int StateFlags)>;

class TTBKCustomItem : public TTBCustomItem {
    MQ_CLASS(TTBKCustomItem, TTBCustomItem)
public:
    explicit TTBKCustomItem(TComponent* owner);

    bool AlwaysSelectFirst() const { return FAlwaysSelectFirst; }
    void SetAlwaysSelectFirst(bool value) { FAlwaysSelectFirst = value; }
    TFontSettings* FontSettings() const { return FFontSettings.get(); }
    void SetFontSettings(const TFontSettings* value) { FFontSettings->Assign(value); }
    TTBKItemLayout Layout() const { return FLayout; }
    void SetLayout(TTBKItemLayout value);
    int MinHeight() const { return FMinHeight; }
    void SetMinHeight(int value);
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int value);
    bool ToolBoxPopup() const { return FToolBoxPopup; }
    void SetToolBoxPopup(bool value) { FToolBoxPopup = value; }
    // Stretch is the item-style flag, not a field of its own.
    bool Stretch() const { return FItemStyle.Contains(tbisStretch); }
    void SetStretch(bool value);

    TAdjustFontEvent OnAdjustFont;
    TDrawImageEvent OnDrawImage;

    // A repaint without a new layout.
    void Invalidate() { Change(false); }

    TWinControl* CreatePopup(TTBView* parentView, TTBItemViewer* parentViewer, bool positionAsSubmenu,
                             bool selectFirstItem, bool customizing, TPoint point,
                             TTBPopupAlignment alignment) override;
    TTBItemViewerClass GetItemViewerClass(TTBView* view) const override;
    TTBPopupWindowClass GetPopupWindowClass() const override;
    void GetPopupPosition(TTBView* parentView, TWinControl* popupWindow, TTBPopupPositionRec& positionRec) override;

protected:
    void SetItemStyleFlag(TTBItemStyleFlag flag, bool on);

private:
    void FontSettingsChanged(TObject* sender);

    bool FAlwaysSelectFirst = false;
    TOwned<TFontSettings> FFontSettings;
    TTBKItemLayout FLayout = tbklAuto;
    int FMinHeight = 0;
    int FMinWidth = 0;
    bool FToolBoxPopup = false;
};

// A button or menu command.
class TTBKItem : public TTBKCustomItem {
    MQ_CLASS(TTBKItem, TTBKCustomItem)
public:
    using TTBKCustomItem::TTBKCustomItem;
};

// An item that opens a popup of its subitems; as a drop-down combo its button part clicks.
class TTBKSubmenuItem : public TTBKCustomItem {
    MQ_CLASS(TTBKSubmenuItem, TTBKCustomItem)
public:
    explicit TTBKSubmenuItem(TComponent* owner);
    bool DropdownCombo() const { return FItemStyle.Contains(tbisCombo); }
    void SetDropdownCombo(bool value);
};

class TTBKSeparatorItem : public TTBSeparatorItem {
    MQ_CLASS(TTBKSeparatorItem, TTBSeparatorItem)
public:
    using TTBSeparatorItem::TTBSeparatorItem;
    // -1 lets the theme choose; anything below -1 is kept as -1.
    int Size() const { return FSize; }
    void SetSize(int value);
    TTBItemViewerClass GetItemViewerClass(TTBView* view) const override;

private:
    int FSize = -1;
};

// Shows and hides Control; checked while the control is visible.
class TTBKVisibilityToggleItem : public TTBKCustomItem {
    MQ_CLASS(TTBKVisibilityToggleItem, TTBKCustomItem)
public:
    using TTBKCustomItem::TTBKCustomItem;

    TControl* Control() const { return FControl; }
    void SetControl(TControl* value);

    void Click() override;
    void InitiateAction() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void UpdateProps();

    TControl* FControl = nullptr;
};

class TTBKRootItem : public TTBRootItem {
    MQ_CLASS(TTBKRootItem, TTBRootItem)
public:
    using TTBRootItem::TTBRootItem;
    TTBPopupWindowClass GetPopupWindowClass() const override;
};

// Lets form files name the themed item kinds (the unit's start-up step).
void TBKItemsRegisterClasses();
