#pragma once
// Numbers read back from saved window positions, brought into the range a window can take. A position file
// or registry key is edited by hand, copied between machines and outlives versions, so any integer may come
// back; the system keeps a window's place within -32768..32767 on every axis, so nothing beyond that can be
// where a window was saved, and values inside it keep all the arithmetic on them (a place plus a size) far
// from overflowing.

#include "rtl/Types.h"

constexpr int kMinStoredCoordinate = -32768;
constexpr int kMaxStoredCoordinate = 32767;

// A requested offset along a dock's row ("DockPos").
int StoredDockOffset(int value);
// The screen point of a floating window ("FloatLeft", "FloatTop").
TPoint StoredFloatingPoint(TPoint value);
// A remembered client width or height ("ClientWidth", "ClientHeight" of a tool window), kept within the
// window's own limits as a resize by the user is: at least `minimum` (and never negative, so the window keeps
// a row of its own on a dock), at most `maximum` (0: no limit) and never beyond the largest coordinate.
int StoredClientSize(int value, int minimum, int maximum);
