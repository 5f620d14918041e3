#pragma once
// The size arithmetic of a dockable panel's docked resize drag and of its saved sizes, without any system
// header.

namespace tbkcore {

enum class ResizeEdge { Left, Top, Right, Bottom };

// The panel's new outer size when its free edge travels from the start cursor by `travel` pixels along the
// drag axis: the size follows the cursor exactly on every edge.
int DockedDragSize(ResizeEdge edge, int startSize, int travel);

// The limits of a drag: at most `reach` less 32 (so the edge stays on the form; `reach` is the dock's parent
// client extent, or the panel's size plus an MDI client window's extent), then the client part (size less
// `nonClient`) raised to the minimum and, when the maximum is above the minimum, capped at it.
int ClampDockedSize(int size, int nonClient, int reach, int minClient, int maxClient);

// The largest client size a loaded value may set: values above it would overflow once the non-client size
// is added.
constexpr int kMaxStoredSize = 32767;

// A size read from saved positions, raised to `minimum` and capped at kMaxStoredSize (a minimum above
// that cap wins).
int ClampLoadedSize(long long value, int minimum);

}  // namespace tbkcore
