#pragma once
// TImageList over a system image list: images of one size, drawn normally or in a drawn disabled state
// (greyed and lightened, so it reads as disabled on any background). In a form file its images come as
// `Bitmap = {...}`: a .bmp file holding the images side by side, masked by the colour of its bottom-left pixel.

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "forms/Graphics.h"
#include "rtl/ClassDef.h"
#include "rtl/Component.h"

class TImageList : public TComponent {
    MQ_CLASS(TImageList, TComponent)
public:
    explicit TImageList(TComponent* owner);
    ~TImageList() override;

    int Width() const { return FWidth; }
    void SetWidth(int v);
    int Height() const { return FHeight; }
    void SetHeight(int v);
    int Count() const;
    HIMAGELIST Handle();

    // Adds the images of a strip (as many as fit its width); transparent where it has `maskColor`.
    int AddMasked(TBitmap* image, TColor maskColor);
    void Clear();
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true);

    std::vector<std::uint8_t> BitmapData() const { return FBitmapData; }
    void SetBitmapData(const std::vector<std::uint8_t>& data);

    TNotifyEvent OnChange;

private:
    void Recreate();
    void Changed() { if (OnChange) OnChange(this); }

    int FWidth = 16;
    int FHeight = 16;
    HIMAGELIST FHandle = nullptr;
    std::vector<std::uint8_t> FBitmapData;
};
