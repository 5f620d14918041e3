#pragma once
// List items: one item that shows a whole list of text rows (optionally with images) as one scrollable
// block inside a popup or toolbar, instead of one menu line per entry. Each view that shows a list gets a
// viewer that sizes and paints the rows, follows the hovered row, handles keys, mouse, wheel and
// auto-scrolling, and puts a window-less scroll bar at its right edge when not all rows fit. Rows are painted
// in fixed system colours, not through the theme.
//
//   TTBKCustomList   the abstract base: row count and texts come from descendants;
//   TTBKStringList   rows from its own Strings;
//   TTBKUndoList     highlights every row from the first down to the hovered one, and ItemIndex follows
//                    the hover.

#include <windows.h>

#include <string>

#include "forms/Graphics.h"
#include "rtl/ClassRef.h"
#include "rtl/Lists.h"
#include "rtl/Strings.h"
#include "tbk/TBKItemViewer.h"
#include "tbk/TBKItems.h"
#include "tbk/TBKListsScrollBar.h"

class TTBKCustomList;
class TTBKCustomListViewer;

using TTBKLPaintEvent = TEvent<void(TTBKCustomList* Sender, TCanvas* ACanvas, const TRect& ARect, int AIndex,
                                    int AHoverIndex, bool& DrawDefault)>;
using TTBKLMeasureHeight = TEvent<void(TTBKCustomList* Sender, TCanvas* ACanvas, int& AHeight)>;
using TTBKLMeasureWidth = TEvent<void(TTBKCustomList* Sender, TCanvas* ACanvas, int AIndex, int& AWidth)>;
using TTBKLAdjustImageIndex = TEvent<void(TTBKCustomList* Sender, int AItemIndex, int& ImageIndex)>;

class TTBKCustomList : public TTBKCustomItem {
    MQ_CLASS(TTBKCustomList, TTBKCustomItem)
public:
    explicit TTBKCustomList(TComponent* owner);
    ~TTBKCustomList() override;

    int ItemIndex() const { return FItemIndex; }
    // Stores the value (a negative one as -1) without a range check, tells every live viewer and fires
    // OnChange, on every call.
    void SetItemIndex(int value);
    // The list's own width limits (not the themed item's MinWidth, which a list does not use).
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int value) { FMinWidth = value; }
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int value) { FMaxWidth = value; }
    int MaxVisibleItems() const { return FMaxVisibleItems; }
    void SetMaxVisibleItems(int value) { FMaxVisibleItems = value; }
    // The rows shown at once: MaxVisibleItems, and at least one row whatever it is set to.
    int EffectiveMaxVisibleItems() const { return FMaxVisibleItems > 0 ? FMaxVisibleItems : 1; }
    bool ShowImages() const { return FShowImages; }
    void SetShowImages(bool value) { FShowImages = value; }

    // Scrolls every live viewer so that the row shows.
    void MakeVisible(int index);
    // The live viewers, in the order they came (nil while none shows the list).
    TListOf<TTBKCustomListViewer>* Viewers() const { return FViewers; }

    TNotifyEvent OnChange;
    TTBKLPaintEvent OnClearItem;
    TTBKLPaintEvent OnDrawItem;
    TTBKLAdjustImageIndex OnAdjustImageIndex;
    TTBKLMeasureHeight OnMeasureHeight;
    TTBKLMeasureWidth OnMeasureWidth;

    // ---- virtual operations ----
    virtual bool DoClearItem(TCanvas* canvas, const TRect& rect, int index, int hoverIndex);
    virtual bool DoDrawItem(TCanvas* canvas, const TRect& rect, int index, int hoverIndex);
    virtual void DoMeasureHeight(TCanvas* canvas, int& height);
    virtual void DoMeasureWidth(TCanvas* canvas, int index, int& width);
    virtual void DrawItem(TCanvas* canvas, TTBKCustomListViewer* viewer, const TRect& rect, int index, int hoverIndex);
    virtual int GetImageIndex(int index);
    virtual std::string GetItemText(int index) = 0;
    virtual int GetCount() = 0;
    virtual void HandleChange();
    // A viewer's hover moved to `index`.
    virtual void HandleHover(int index);

    void Notification(TComponent* component, TOperation operation) override;
    TTBItemViewerClass GetItemViewerClass(TTBView* view) const override;

private:
    friend class TTBKCustomListViewer;

    TListOf<TTBKCustomListViewer>* FViewers = nullptr;
    int FItemIndex = -1;
    int FMinWidth = 32;
    int FMaxWidth = 0;
    int FMaxVisibleItems = 8;
    bool FShowImages = false;
};

class TTBKStringList : public TTBKCustomList {
    MQ_CLASS(TTBKStringList, TTBKCustomList)
public:
    explicit TTBKStringList(TComponent* owner);

    TStrings* Strings() const { return FStrings.get(); }
    // Copies the given strings.
    void SetStrings(const TStrings* value) { FStrings->Assign(value); }

    std::string GetItemText(int index) override { return FStrings->Get(index); }
    int GetCount() override { return FStrings->Count(); }

private:
    TOwned<TStringList> FStrings;
};

// The class of a combo box's list.
using TTBKStringListClass = TClassRef<TTBKStringList, TComponent*>;

class TTBKUndoList : public TTBKStringList {
    MQ_CLASS(TTBKUndoList, TTBKStringList)
public:
    using TTBKStringList::TTBKStringList;

    void DrawItem(TCanvas* canvas, TTBKCustomListViewer* viewer, const TRect& rect, int index,
                  int hoverIndex) override;
    TTBItemViewerClass GetItemViewerClass(TTBView* view) const override;
    void HandleHover(int index) override;
};

class TTBKCustomListViewer : public TTBKItemViewer {
    MQ_CLASS(TTBKCustomListViewer, TTBKItemViewer)
public:
    TTBKCustomListViewer(TTBView* view, TTBCustomItem* item, int groupLevel);
    ~TTBKCustomListViewer() override;

    TTBKCustomList* List() const { return static_cast<TTBKCustomList*>(Item()); }

    void CalcSize(TCanvas* canvas, int& width, int& height) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void MouseDown(TShiftState shift, int x, int y, bool& mouseDownOnMenu) override;
    void MouseMove(int x, int y) override;
    void MouseUp(int x, int y, bool mouseWasDownOnMenu) override;
    void MouseWheel(int wheelDelta, int x, int y) override;
    void Paint(TCanvas* canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
               bool useDisabledShadow) override;

    // ---- virtual operations ----
    // The hovered row while the pressed pointer auto-scrolls the list in `direction`.
    virtual void AdjustAutoScrollHover(int& index, int direction);
    virtual int GetItemHeight(TCanvas* canvas);
    virtual int GetItemWidth(TCanvas* canvas, int index);
    virtual void HandleAutoScroll(int& direction, int& interval);

    // ---- other operations ----
    void DrawItems(TCanvas* canvas, const TRect& rect);
    // The row under a viewer point, or -1.
    int GetItemIndexAt(int x, int y) const;
    TRect GetItemRect(int index) const;
    void ListChangeHandler(int newIndex);
    void MakeVisible(int index);
    // Draws the rows at once on the view window's device context, outside the paint cycle.
    void UpdateItems();

    int HoverIndex() const { return FHoverIndex; }
    int Offset() const { return FOffset; }
    int ItemCount() const { return FItemCount; }
    int ItemHeight() const { return FItemHeight; }
    int VisibleItems() const { return FVisibleItems; }
    int ScrollBarWidth() const { return FScrollBarWidth; }
    TTBKScrollBar* ScrollBar() const { return FScrollBar.get(); }

protected:
    void SetHoverIndex(int value) { FHoverIndex = value; }

private:
    class TViewCanvas;  // a canvas on the view window's DC, origin at this viewer

    void SBAutoScrollHandler(TObject* sender, int& direction, int& interval);
    void SBChangeHandler(TObject* sender);
    void SBRedrawHandler(TObject* sender);
    // The strip starts here (viewer x).
    int StripLeft() const { return FWidth - FScrollBarWidth; }

    int FItemCount = 0;
    int FItemHeight = 1;
    int FHoverIndex = -1;
    int FHeight = 0;
    TRect FLastClientRect;
    int FWheelAccumulator = 0;
    int FWidth = 0;
    int FOffset = 0;
    int FScrollBarWidth = 0;
    TOwned<TTBKScrollBar> FScrollBar;
    int FVisibleItems = 0;
    bool FMouseDownOnList = false;
    bool FMouseDownOnScrollBar = false;
    bool FChanging = false;
};

class TTBKUndoListViewer : public TTBKCustomListViewer {
    MQ_CLASS(TTBKUndoListViewer, TTBKCustomListViewer)
public:
    using TTBKCustomListViewer::TTBKCustomListViewer;
    void AdjustAutoScrollHover(int& index, int direction) override;
    void HandleAutoScroll(int& direction, int& interval) override;
};

// Lets form files name the list items (the unit's start-up step).
void TBKListsRegisterClasses();
