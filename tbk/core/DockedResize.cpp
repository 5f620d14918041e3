#include "tbk/core/DockedResize.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace tbkcore {

int DockedDragSize(ResizeEdge edge, int startSize, int travel) {
    return edge == ResizeEdge::Left || edge == ResizeEdge::Top ? startSize - travel : startSize + travel;
}

int ClampDockedSize(int size, int nonClient, int reach, int minClient, int maxClient) {
    size = std::min(size, reach - 32);
    int client = size - nonClient;
    if (client >= minClient) {
        if (maxClient > minClient) client = std::min(client, maxClient);
    } else {
        client = minClient;
    }
    return client + nonClient;
}

int LoadedSize(const std::string& text, int current, int minimum) {
    const char* begin = text.c_str();
    while (*begin == ' ') ++begin;
    if (!*begin) return current;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin || *end != '\0') return current;
    if (errno == ERANGE) return value < 0 ? minimum : ClampLoadedSize(value, minimum);
    return ClampLoadedSize(value, minimum);
}

int ClampLoadedSize(long long value, int minimum) {
    return static_cast<int>(std::clamp<long long>(value, minimum, std::max(minimum, kMaxStoredSize)));
}

}  // namespace tbkcore
