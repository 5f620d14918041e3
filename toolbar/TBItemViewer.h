#pragma once
// TTBItemViewer: how one item shows in one view. It measures the item, paints it in the classic look (a
// toolbar button or a menu line), tells which part of it a point hits, reacts to the mouse and executes the
// item. Views make one viewer per shown item through the item's GetItemViewerClass; themed viewers override
// the virtual operations.

#include <windows.h>

#include <string>

#include "forms/Graphics.h"
#include "forms/Controls.h"
#include "toolbar/TBItemTypes.h"

class TCustomImageList;
class TTBItemViewerAccObject;
struct IAccessible;

enum TTBItemViewerStateFlag { tbisInvalidated, tbisLineSep };
using TTBItemViewerState = TSet<TTBItemViewerStateFlag>;

class TTBItemViewer : public TObject {
    MQ_CLASS(TTBItemViewer, TObject)
public:
    TTBItemViewer(TTBView* view, TTBCustomItem* item, int groupLevel);
    ~TTBItemViewer() override;
    void BeforeDestruction() override;

    // ---- fields the view lays out ----
    TRect BoundsRect;      // in the view window's client coordinates
    bool Clipped = false;  // laid out, but cut off by a scrolling popup
    int GroupLevel = 0;    // nesting depth inside embedded groups
    bool OffEdge = false;  // hidden behind the chevron
    bool Show = false;     // laid out and visible
    TTBItemViewerState State;

    TTBCustomItem* Item() const { return FItem; }
    TTBView* View() const { return FView; }

    // ---- virtual operations ----
    virtual void CalcSize(TCanvas* canvas, int& width, int& height);
    virtual bool DoExecute();
    virtual void DrawItemCaption(TCanvas* canvas, TRect rect, const std::string& caption, bool drawDisabledShadow,
                                 UINT format);
    virtual void Entering(TTBItemViewer* oldSelected);
    virtual int GetAccRole();
    virtual bool GetAccValue(std::string& value);
    virtual std::string GetCaptionText();
    virtual void GetCursor(TPoint pt, HCURSOR& cursor);
    virtual bool IsToolbarSize();
    virtual bool IsPtInButtonPart(int x, int y);
    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void Leaving();
    virtual void LosingCapture();
    virtual void MouseDown(TShiftState shift, int x, int y, bool& mouseDownOnMenu);
    virtual void MouseMove(int x, int y);
    virtual void MouseUp(int x, int y, bool mouseWasDownOnMenu);
    virtual void MouseWheel(int wheelDelta, int x, int y);
    virtual void Paint(TCanvas* canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
                       bool useDisabledShadow);
    virtual bool UsesSameWidth();
    virtual bool IsToolbarStyle();
    virtual bool CaptionShown();

    // ---- other operations ----
    int GetIndex();
    TPoint ScreenToClient(TPoint p);
    void Execute(bool givePriority);
    std::string GetHintText();
    bool ImageShown();
    TCustomImageList* GetImageList();
    bool IsRotated();
    void AccSelect(bool execute);
    void PostAccSelect(bool execute);
    bool IsAccessible() const { return Show || OffEdge || Clipped; }
    // The viewer's accessibility object, made on demand; the caller owns the reference it gets.
    IAccessible* GetAccObject();

private:
    // Tells the accessibility object that the viewer is going.
    void ReleaseAccObject();
    friend class TTBItemViewerAccObject;
    TTBItemViewerAccObject* FAccObjectInstance = nullptr;  // not owned: it lives by its clients' references
    TTBCustomItem* FItem;
    TTBView* FView;
};

class TTBSeparatorItemViewer : public TTBItemViewer {
    MQ_CLASS(TTBSeparatorItemViewer, TTBItemViewer)
public:
    using TTBItemViewer::TTBItemViewer;
    void CalcSize(TCanvas* canvas, int& width, int& height) override;
    void Paint(TCanvas* canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
               bool useDisabledShadow) override;
    bool UsesSameWidth() override { return false; }
};
