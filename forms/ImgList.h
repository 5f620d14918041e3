#pragma once
// Image lists over a system image list: images of one size, drawn normally or in a drawn disabled state
// (greyed and lightened, so it reads as disabled on any background).
//
// - TCustomImageList is the list itself. Whoever shows its images (a menu, a toolbar item, a themed
//   control) watches it through a TChangeLink of its own: a list has any number of links, and its virtual
//   Change tells each of them (and OnChange) whenever the images or their size change. A link that is freed
//   leaves its list; a list that is freed lets go of its links (their Sender becomes nullptr).
// - TImageList publishes the properties a form file sets. Its images come as `Bitmap = {...}`, a value the
//   list defines itself (DefineProperties, so that a derived list can leave it out): a .bmp file holding the
//   images side by side, masked by the colour of its bottom-left pixel.

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "forms/Graphics.h"
#include "rtl/ClassDef.h"
#include "rtl/Component.h"

class TCustomImageList;

// One watcher of an image list. Derived links override Change; the base calls OnChange(Sender).
class TChangeLink : public TObject {
    MQ_CLASS(TChangeLink, TObject)
public:
    TChangeLink() = default;
    ~TChangeLink() override;
    TChangeLink(const TChangeLink&) = delete;
    TChangeLink& operator=(const TChangeLink&) = delete;

    // The list this link is registered with, or nullptr.
    TCustomImageList* Sender() const { return FSender; }
    void SetSender(TCustomImageList* sender) { FSender = sender; }
    virtual void Change();

    TNotifyEvent OnChange;

private:
    TCustomImageList* FSender = nullptr;
};

class TCustomImageList : public TComponent {
    MQ_CLASS(TCustomImageList, TComponent)
public:
    explicit TCustomImageList(TComponent* owner);
    ~TCustomImageList() override;

    int Width() const { return FWidth; }
    void SetWidth(int v);
    int Height() const { return FHeight; }
    void SetHeight(int v);
    int Count() const;
    HIMAGELIST Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }

    // Adds the images of a strip (as many as fit its width); transparent where it has `maskColor`.
    int AddMasked(TBitmap* image, TColor maskColor);
    void Clear();
    virtual void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true);

    // The image strip as the form file holds it (a .bmp file); setting it replaces the images.
    std::vector<std::uint8_t> BitmapData() const { return FBitmapData; }
    void SetBitmapData(const std::vector<std::uint8_t>& data);

    void DefineProperties(TFiler& filer) override;

    // Links are told in the order they registered; registering a link twice keeps one entry.
    void RegisterChanges(TChangeLink* link);
    void UnRegisterChanges(TChangeLink* link);
    // Tells every registered link, then OnChange. Nested BeginUpdate/EndUpdate hold the news back until the
    // outermost EndUpdate, which tells once if anything changed meanwhile.
    virtual void Change();
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    TNotifyEvent OnChange;

private:
    void Recreate();

    int FWidth = 16;
    int FHeight = 16;
    HIMAGELIST FHandle = nullptr;
    std::vector<std::uint8_t> FBitmapData;
    std::vector<TChangeLink*> FLinks;
    int FUpdateCount = 0;
    bool FChanged = false;
};

class TImageList : public TCustomImageList {
    MQ_CLASS(TImageList, TCustomImageList)
public:
    using TCustomImageList::TCustomImageList;
};
