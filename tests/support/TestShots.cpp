/*
 * Turns a GDI bitmap, or a rectangle of a device context, into a PNG file in the folder ShotFolder
 * finds, and writes nothing when that folder is empty. The PNG is built by hand. EncodePng lays
 * out the signature and the IHDR, IDAT and IEND chunks through PutChunk, which frames each chunk
 * with its length and CRC. ZlibStored wraps the pixel rows in uncompressed deflate blocks with an
 * Adler-32 trailer. The DC overload copies into a bitmap of its own and hands it to the bitmap
 * overload, which reads the pixels back as top-down 32-bit values.
 */
#include "tests/support/TestShots.h"

#include <algorithm>
#include <array>

namespace mq::testing {
namespace {

std::uint32_t Crc32(const std::uint8_t* data, size_t size, std::uint32_t crc = 0) {
    // The table is built once, on the first call, from the reflected CRC-32 polynomial that PNG
    // uses; each entry is the remainder of one byte value after eight shift steps.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverting before and after lets a result be passed back as `crc` to continue over more
    // bytes; a fresh call starts from 0.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBE32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    // The length counts only the data, while the CRC covers the four type bytes and the data, so
    // the CRC is taken from `start` onward.
    PutBE32(out, static_cast<std::uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBE32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<std::uint8_t> ZlibStored(const std::vector<std::uint8_t>& raw) {
    // Zlib header for deflate with a 32K window; 0x7801 is 30721 = 31 × 991, the multiple of 31
    // that the header check needs.
    std::vector<std::uint8_t> out{0x78, 0x01};
    size_t offset = 0;
    // A do-while, so empty input still yields one final empty block. Each block holds at most
    // 65535 bytes: 100000 bytes become blocks of 65535 and 34465, only the second marked last,
    // each preceded by its length and the length's complement, low byte first.
    do {
        const size_t length = std::min<size_t>(raw.size() - offset, 65535);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(length));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        out.push_back(static_cast<std::uint8_t>(~length));
        out.push_back(static_cast<std::uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<long>(offset), raw.begin() + static_cast<long>(offset + length));
        offset += length;
    } while (offset < raw.size());
    // Adler-32 of the uncompressed bytes, stored big-endian after the blocks as zlib requires.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBE32(out, (b << 16) | a);
    return out;
}

// The folder for the images as a Windows path, or empty when none is asked for.
std::wstring ShotFolder() {
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"MQ_TEST_SHOTS", buffer, MAX_PATH);
    // A result of MAX_PATH or more is the size the value would need, so a longer path counts as no
    // folder.
    if (length == 0 || length >= MAX_PATH) return {};
    std::wstring folder(buffer, length);
    if (folder[0] == L'/') {
        // Under Wine a Unix path comes through as it is; Wine names the DOS path for it.
        using ToDos = WCHAR* (*)(const char*);
        const auto toDos = reinterpret_cast<ToDos>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
        // The function exists only under Wine; elsewhere the Unix-looking path is used unchanged.
        if (toDos) {
            char unixPath[MAX_PATH];
            WideCharToMultiByte(CP_UTF8, 0, folder.c_str(), -1, unixPath, MAX_PATH, nullptr, nullptr);
            if (WCHAR* dos = toDos(unixPath)) {
                folder = dos;
                // The returned name lives on the process heap and is freed once copied.
                HeapFree(GetProcessHeap(), 0, dos);
            }
        }
    }
    // The result is not checked: the call fails for an existing folder, and a real failure shows
    // later when the file cannot be created.
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint32_t>& pixels) {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBE32(header, static_cast<std::uint32_t>(width));
    PutBE32(header, static_cast<std::uint32_t>(height));
    // Bit depth 8, colour type 2 (RGB), then the compression, filter and interlace methods, all 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    PutChunk(png, "IHDR", header);
    std::vector<std::uint8_t> raw;
    // Each row is one filter byte plus three bytes a pixel: 120 × 80 pixels give 80 × 361 = 28880
    // bytes, which fit in one stored block.
    raw.reserve(static_cast<size_t>(height) * (static_cast<size_t>(width) * 3 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            // Red, green and blue come from 0x00RRGGBB; the top byte is dropped.
            raw.insert(raw.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                   static_cast<std::uint8_t>(p)});
        }
    }
    PutChunk(png, "IDAT", ZlibStored(raw));
    PutChunk(png, "IEND", {});
    return png;
}

bool SaveTestShot(const std::string& name, HBITMAP bitmap) {
    const std::wstring folder = ShotFolder();
    if (folder.empty() || !bitmap) return false;
    BITMAP info{};
    // A failed GetObjectW or an empty bitmap writes nothing.
    if (!GetObjectW(bitmap, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return false;
    BITMAPINFO request{};
    request.bmiHeader.biSize = sizeof(request.bmiHeader);
    request.bmiHeader.biWidth = info.bmWidth;
    // A negative height asks for rows from top to bottom, the order EncodePng writes them; 32-bit
    // BI_RGB rows come back as 0x00RRGGBB values with no row padding.
    request.bmiHeader.biHeight = -info.bmHeight;  // top-down
    request.bmiHeader.biPlanes = 1;
    request.bmiHeader.biBitCount = 32;
    request.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight));
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.data(), &request, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // Fewer rows than the bitmap has means the read failed, so no partial image is written.
    if (rows != info.bmHeight) return false;
    const std::vector<std::uint8_t> png = EncodePng(info.bmWidth, info.bmHeight, pixels);
    std::wstring wideName(name.size(), L'\0');
    // The name is widened as UTF-8; a wide string of the same length is enough because each UTF-8
    // byte yields at most one UTF-16 unit.
    wideName.resize(static_cast<size_t>(
        MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), wideName.data(), static_cast<int>(wideName.size()))));
    const std::wstring path = folder + L"\\" + wideName + L".png";
    // CREATE_ALWAYS replaces an image of the same name from an earlier run.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, png.data(), static_cast<DWORD>(png.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == png.size();
}

bool SaveTestShot(const std::string& name, HDC dc, const RECT& rect) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return false;
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    // The bitmap is selected only for the copy and taken out again before SaveTestShot, because
    // reading its bits needs it not to be selected into a DC.
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, dc, rect.left, rect.top, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    const bool saved = SaveTestShot(name, bitmap);
    DeleteObject(bitmap);
    return saved;
}

}  // namespace mq::testing
