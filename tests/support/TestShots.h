// Saves what a test painted as a PNG image into the folder named by MQ_TEST_SHOTS, so that a person can
// look at it; without that variable nothing is written.
//
//   mq::testing::SaveTestShot("DockBackground_Tiled", bitmap->Handle());
//   mq::testing::SaveTestShot("PrintedWindow", dc, RECT{0, 0, 120, 80});
//
// A Unix path in the variable (under Wine) is turned into the DOS name Wine gives it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mq::testing {

// Writes the pixels of a GDI bitmap (which must not be selected into a DC at the time) as <name>.png;
// true when a file was written.
bool SaveTestShot(const std::string& name, HBITMAP bitmap);
// Copies `rect` of `dc` into a bitmap first.
bool SaveTestShot(const std::string& name, HDC dc, const RECT& rect);

// A PNG file of 8-bit RGB rows from top-down 0x00RRGGBB pixels (uncompressed deflate blocks).
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint32_t>& pixels);

}  // namespace mq::testing
