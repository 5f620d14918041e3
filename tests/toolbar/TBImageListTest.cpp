/*
 * Tests TTBImageList: filling the list from the strip bitmap in ImagesBitmap, choosing among its
 * disabled, checked and hot companion lists when drawing, change notifications, and how form text
 * stores the images. StripFile builds an in-memory 32-bit bitmap of solid squares, so every image
 * index has one known colour. Drawn paints image 1 onto a test surface and reads a pixel inside
 * it, so the colour shows which list was used.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "forms/Forms.h"
#include "rtl/FormReader.h"
#include "rtl/FormText.h"
#include "tests/toolbar/ToolbarTestSupport.h"
#include "toolbar/TBImageList.h"

using mq::testing::TestSurface;

namespace {

constexpr int kSize = 4;

// The bytes of a 32-bit .bmp file: `colors.size()` images of kSize x kSize side by side, each one colour.
std::vector<std::uint8_t> StripFile(const std::vector<COLORREF>& colors) {
    // The strip is kSize pixels per image wide; three colours give a 12 by 4 bitmap.
    const int width = kSize * static_cast<int>(colors.size());
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = kSize;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    // Headers plus 4 bytes per pixel: two colours give 14 + 40 + 8 * 4 * 4 = 182 bytes.
    file.bfSize = file.bfOffBits + static_cast<DWORD>(width * kSize * 4);
    std::vector<std::uint8_t> bytes(file.bfSize);
    std::memcpy(bytes.data(), &file, sizeof(file));
    std::memcpy(bytes.data() + sizeof(file), &info, sizeof(info));
    auto* pixels = reinterpret_cast<std::uint32_t*>(bytes.data() + file.bfOffBits);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < width; ++x) {
            // Integer division picks the image a column belongs to: x = 5 falls in image 1.
            const COLORREF c = colors[static_cast<size_t>(x / kSize)];
            // A 32-bit BI_RGB pixel keeps blue in the low byte, while COLORREF keeps red there, so
            // the bytes are placed explicitly.
            pixels[y * width + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    return bytes;
}

TTBImageList* MakeList(TComponent* owner, const std::vector<COLORREF>& colors) {
    auto* list = New<TTBImageList>(owner);
    list->SetWidth(kSize);
    list->SetHeight(kSize);
    // Setting the strip's data refills the list, so the fixture's lists already hold their images.
    list->ImagesBitmap()->SetData(StripFile(colors));  // as the form reader sets it
    return list;
}

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kYellow = RGB(255, 255, 0);

struct Counter : TObject {
    int Changes = 0;
    void Changed(TObject*) { ++Changes; }
};

class TBImageList : public ::testing::Test {
protected:
    TOwned<TComponent> owner{New<TComponent>(nullptr)};
    // Each list holds two images of one colour, so the drawn colour of image 1 tells which list
    // was used.
    TTBImageList* list = MakeList(owner.get(), {kRed, kRed});
    TTBImageList* disabled = MakeList(owner.get(), {kGreen, kGreen});
    TTBImageList* checked = MakeList(owner.get(), {kBlue, kBlue});
    TTBImageList* hot = MakeList(owner.get(), {kYellow, kYellow});

    COLORREF Drawn(bool enabled, bool selected, bool isChecked) {
        TestSurface surface(kSize, kSize);
        TOwned<TCanvas> canvas{New<TCanvas>()};
        canvas->SetHandle(surface.DC());
        // Image 1 drawn at the origin covers the 4 by 4 surface, so pixel (1, 1) lies inside it.
        list->DrawState(canvas.get(), 0, 0, 1, enabled, selected, isChecked);
        // The canvas lets go of the surface's DC before the surface is destroyed at the end of
        // this method.
        canvas->SetHandle(nullptr);
        return surface.Pixel(1, 1);
    }
};

TEST_F(TBImageList, ImagesBitmapFillsTheListAndRefillsOnChange) {
    EXPECT_EQ(list->Count(), 2);
    list->ImagesBitmap()->SetData(StripFile({kRed, kGreen, kBlue}));
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(Drawn(true, false, false), kGreen);
    // clLime equals kGreen, so the whole of image 1 becomes transparent and the surface's white
    // shows through.
    list->SetImagesBitmapMaskColor(clLime);  // green is see-through now: the white surface shows
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(Drawn(true, false, false), RGB(255, 255, 255));
}

TEST_F(TBImageList, DrawStateChoosesTheListInItsOrder) {
    list->SetDisabledImages(disabled);
    list->SetCheckedImages(checked);
    list->SetHotImages(hot);
    struct Case {
        bool enabled, selected, checked;
        COLORREF expected;
    };
    // The cases fix the priority: disabled list when not enabled, then checked list, then hot list
    // when selected, then the list itself.
    for (const Case& c : {Case{false, true, true, kGreen},  // disabled, drawn in full colour from its list
                          Case{true, true, true, kBlue}, Case{true, true, false, kYellow},
                          Case{true, false, false, kRed}})
        EXPECT_EQ(Drawn(c.enabled, c.selected, c.checked), c.expected)
            << c.enabled << c.selected << c.checked;

    list->SetDisabledImages(nullptr);
    list->SetHotImages(nullptr);
    // Without a disabled list the list draws its own image in a disabled look, which is neither
    // red nor green.
    const COLORREF ownDisabled = Drawn(false, false, false);  // the list's own disabled look
    EXPECT_NE(ownDisabled, kRed);
    EXPECT_NE(ownDisabled, kGreen);
    // Selected with no hot list falls back to the list's own image.
    EXPECT_EQ(Drawn(true, true, false), kRed);
    EXPECT_NE(Drawn(false, false, true), kBlue);  // checked but disabled: the checked list, disabled
}

TEST_F(TBImageList, CompanionsAnnounceChangesAndGoWithTheirLists) {
    Counter counter;
    list->OnChange = TNotifyEvent(&counter, &Counter::Changed);
    // A list set as its own companion is refused, with no change announced.
    list->SetHotImages(list);  // never its own companion
    EXPECT_EQ(list->HotImages(), nullptr);
    EXPECT_EQ(counter.Changes, 0);

    list->SetHotImages(hot);
    EXPECT_EQ(counter.Changes, 1);
    // Setting the same companion again announces nothing.
    list->SetHotImages(hot);
    EXPECT_EQ(counter.Changes, 1);
    hot->ImagesBitmap()->SetData(StripFile({kBlue}));  // a change of the companion is a change of the list
    EXPECT_GE(counter.Changes, 2);

    const int before = counter.Changes;
    // Freeing a companion clears the list's reference to it and announces exactly one change.
    hot->Free();
    EXPECT_EQ(list->HotImages(), nullptr);
    EXPECT_EQ(counter.Changes, before + 1);
    // The handler is cleared because counter goes away before the fixture's lists do.
    list->OnChange = TNotifyEvent();
}

// A form that owns image lists, written to form text and read back.
std::string WriteText(TComponent* root) { return WriteFormText(WriteComponent(root)); }

TEST_F(TBImageList, FormTextLeavesTheImagesOutWhileImagesBitmapIsSet) {
    TOwned<TForm> form{New<TForm>(nullptr, TCreateNew{})};
    form->SetName("ImagesForm");
    TTBImageList* fromStrip = MakeList(form.get(), {kRed, kGreen, kBlue});
    fromStrip->SetName("StripImages");
    auto* plain = New<TTBImageList>(form.get());
    plain->SetName("PlainImages");
    plain->SetWidth(kSize);
    plain->SetHeight(kSize);
    plain->SetBitmapData(StripFile({kYellow}));
    fromStrip->SetHotImages(plain);

    const std::string text = WriteText(form.get());
    SCOPED_TRACE(text);
    const size_t strip = text.find("object StripImages");
    const size_t plainAt = text.find("object PlainImages");
    ASSERT_NE(strip, std::string::npos);
    ASSERT_NE(plainAt, std::string::npos);
    // Takes the text from StripImages up to PlainImages, or to the end if PlainImages comes first.
    const std::string stripText = text.substr(strip, plainAt > strip ? plainAt - strip : std::string::npos);
    EXPECT_NE(stripText.find("ImagesBitmap.Data"), std::string::npos);
    // A list with a strip must not also write its images; the leading spaces keep the search from
    // matching a longer property name ending in Bitmap.
    EXPECT_EQ(stripText.find("  Bitmap = {"), std::string::npos);
    EXPECT_NE(text.find("HotImages = PlainImages"), std::string::npos);
    EXPECT_NE(text.substr(plainAt).find("Bitmap = {"), std::string::npos);  // a list without a strip keeps its images

    TOwned<TForm> copy{New<TForm>(nullptr, TCreateNew{})};
    ReadComponentText(copy.get(), text);
    auto* readStrip = dynamic_cast<TTBImageList*>(copy->FindComponent("StripImages"));
    ASSERT_NE(readStrip, nullptr);
    // The read-back list is rebuilt from the strip with its three images, and its hot companion is
    // linked by name.
    EXPECT_EQ(readStrip->Count(), 3);  // rebuilt from the strip
    EXPECT_EQ(readStrip->HotImages(), copy->FindComponent("PlainImages"));
}

}  // namespace
