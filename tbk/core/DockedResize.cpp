/*
 * Works out a docked panel's outer size during a resize drag, limits it to the form and the client
 * bounds, and bounds sizes read back from saved positions.
 */
#include "tbk/core/DockedResize.h"

#include <algorithm>

namespace tbkcore {

int DockedDragSize(ResizeEdge edge, int startSize, int travel) {
    // A left or top edge grows the panel when it moves back: start 200 and travel 10 give 190,
    // while a right edge gives 210.
    return edge == ResizeEdge::Left || edge == ResizeEdge::Top ? startSize - travel : startSize + travel;
}

int ClampDockedSize(int size, int nonClient, int reach, int minClient, int maxClient) {
    size = std::min(size, reach - 32);
    int client = size - nonClient;
    if (client >= minClient) {
        // When maxClient is not above minClient, no upper cap applies.
        if (maxClient > minClient) client = std::min(client, maxClient);
    } else {
        client = minClient;
    }
    return client + nonClient;
}

int ClampLoadedSize(long long value, int minimum) {
    return static_cast<int>(std::clamp<long long>(value, minimum, std::max(minimum, kMaxStoredSize)));
}

}  // namespace tbkcore
