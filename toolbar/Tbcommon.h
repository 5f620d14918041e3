#pragma once
// The framework's library of free routines, used by every toolbar, dock and theme unit: list helpers,
// text measuring and rotated text, non-client painting support (update regions, WM_PRINT), XOR drag
// outlines, monitor rectangles, run-time bound entry points and reads of user settings.
//
// It keeps no objects; its only state is a few process-wide caches (the registry's menu delay, the bound
// TrackMouseEvent entry point), written once on the GUI thread. No routine raises: a failing system call
// falls back as each routine says. Text is UTF-8; measuring and drawing go through the wide API.
//
// The parts that need no window live in toolbar/model/ (accelerator text, the list sort, DivRoundUp) and
// build natively as well; this header brings them in.

#include <windows.h>

#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "forms/Controls.h"
#include "rtl/Event.h"
#include "rtl/Lists.h"
#include "rtl/Messages.h"
#include "rtl/Types.h"
#include "toolbar/model/AccelText.h"
#include "toolbar/model/Arith.h"
#include "toolbar/model/ListSort.h"

class TCustomForm;

// ---------------------------------------------------------------------------------------------------
// List helpers, on a list variable that may be nil: a list is made by the first addition and freed when
// it empties.

// Creates the list when nil and appends `item` unless it is there already; true when it was added.
template <class T>
bool AddToList(TListOf<T>*& list, std::type_identity_t<T>* item) {
    if (!list) list = New<TListOf<T>>();
    if (list->IndexOf(item) >= 0) return false;
    list->Add(item);
    return true;
}

// The same, inserting at the front.
template <class T>
bool AddToFrontOfList(TListOf<T>*& list, std::type_identity_t<T>* item) {
    if (!list) list = New<TListOf<T>>();
    if (list->IndexOf(item) >= 0) return false;
    list->Insert(0, item);
    return true;
}

// Removes `item`; a list that becomes empty is freed and the variable set to nil. A nil list is left alone.
template <class T>
void RemoveFromList(TListOf<T>*& list, const std::type_identity_t<T>* item) {
    if (!list) return;
    list->Remove(item);
    if (list->Count() == 0) FreeAndNil(list);
}

// Sorts the list in place with the framework's quicksort (ListQuickSort) when it has more than one entry;
// `compare(T* item1, T* item2, void* extraData)` as there.
template <class T, class Compare>
void ListSortEx(TListOf<T>* list, Compare&& compare, void* extraData) {
    if (!list || list->Count() < 2) return;
    std::vector<T*> items(list->begin(), list->end());
    ListQuickSortAll(std::span<T*>(items), compare, extraData);
    for (int i = 0; i < list->Count(); ++i) list->Put(i, items[static_cast<size_t>(i)]);
}

// Both the object and the code of two method pointers are equal.
template <class Sig>
bool MethodsEqual(const TEvent<Sig>& a, const TEvent<Sig>& b) { return a == b; }

// ---------------------------------------------------------------------------------------------------
// Text

// tmHeight of the DC's current font.
int GetTextHeight(HDC dc);
// Width of `text` in the DC's current font; with `prefix`, of the text with its accelerators removed.
int GetTextWidth(HDC dc, const std::string& text, bool prefix);
// A copy of the DC's current font turned to run top to bottom (escapement 2700, TrueType only; the
// "MS Sans Serif" faces become "Arial"; the vertical "@" face is used when one exists); 0 when the DC's
// font cannot be read. The caller deletes it.
HFONT CreateRotatedFont(HDC dc);
// Draws `text` top to bottom in `rect` with the DC's font rotated. `format` takes the DrawText bits
// DT_CENTER, DT_NOCLIP, DT_NOPREFIX, DT_END_ELLIPSIS and DT_HIDEPREFIX. Empty text draws nothing.
void DrawRotatedText(HDC dc, const std::string& text, const TRect& rect, UINT format);

// ---------------------------------------------------------------------------------------------------
// Painting support

// Clips a window DC to the update region of a WM_NCPAINT (given in screen coordinates). Region 0 or 1 (the
// whole window) leaves the DC alone.
void SelectNCUpdateRgn(HWND wnd, HDC dc, HRGN rgn);

// The dotted frame around a control's client rectangle that shows the form designer where it lies.
void DrawDesignClientFrame(TCanvas* canvas, const TRect& clientRect);

// Paints a window's non-client area into `dc` (window coordinates) for WM_PRINT.
using TTBNCPaintProc = void (*)(HWND wnd, HDC dc, void* appData);
// Answers WM_PRINT (WParam the DC, LParam the PRF_ flags): the non-client area through `ncPaintProc`,
// the client area through WM_ERASEBKGND and WM_PRINTCLIENT, then the child and owned windows; result 1.
void HandleWMPrint(HWND wnd, TMessage& message, TTBNCPaintProc ncPaintProc, void* appData);
// Answers WM_PRINTCLIENT: the control paints itself into the DC of WParam through its WM_PAINT handling.
void HandleWMPrintClient(TWinControl* control, TMessage& message);

// Handles the thread's pending WM_PAINT messages. It stops when none is left, when a window's painting
// leaves its update region unvalidated (that WM_PAINT would come back for ever), or at WM_QUIT, which it
// posts again so that the application's own loop still ends.
void ProcessPaintMessages();
// Removes every pending message in [minMsg, maxMsg]; a WM_QUIT met is posted again and ends the removal.
void RemoveMessages(UINT minMsg, UINT maxMsg);

// A region of an empty rectangle. The caller deletes it.
HRGN CreateNullRegion();
// A 50% grey pattern brush (rows alternately 0x55 and 0xAA). The caller deletes it.
HBRUSH CreateHalftoneBrush();
// Draws or moves an inverted (XOR) frame: the frame of `oldRect` is taken away, the frame of `newRect`
// drawn (nil for none); a size gives the frame's thickness in x and y. `brushLast` 0 means `brush`. With
// one brush for both and an old frame, only the symmetric difference of the two frames is inverted, so
// the overlap does not flicker.
void DrawInvertRect(HDC dc, const TRect* newRect, const TRect* oldRect, SIZE newSize, SIZE oldSize,
                    HBRUSH brush, HBRUSH brushLast);
// DrawInvertRect with a fresh halftone brush for both frames.
void DrawHalftoneInvertRect(HDC dc, const TRect* newRect, const TRect* oldRect, SIZE newSize, SIZE oldSize);

// ---------------------------------------------------------------------------------------------------
// Monitors and system

// Some window of this thread is active.
bool ApplicationIsActive();
bool UsingMultipleMonitors();
// The primary monitor's work area (SPI_GETWORKAREA) or its whole screen.
TRect GetRectOfPrimaryMonitor(bool workArea);
// The nearest monitor's work area or rectangle; the primary monitor's with a single monitor or when the
// monitor functions are missing.
TRect GetRectOfMonitorContainingRect(const TRect& rect, bool workArea);
TRect GetRectOfMonitorContainingPoint(TPoint point, bool workArea);
TRect GetRectOfMonitorContainingWindow(HWND wnd, bool workArea);

// Binds TrackMouseEvent once per process (from user32, else comctl32's _TrackMouseEvent).
void InitTrackMouseEvent();
// Asks for mouse tracking (TME_ flags) of `wnd`; false when the entry point is missing or refuses.
bool CallTrackMouseEvent(HWND wnd, DWORD flags);
// Whether the pointer, where it is now, is over `wnd`'s part that answers `hitCode` to WM_NCHITTEST.
// A client-area leave notice may come after the pointer reached the window's own frame: hovers kept
// there ask this before they let the notice end them.
bool CursorHitTestIs(HWND wnd, LRESULT hitCode);

// The submenu delay in milliseconds: the system setting, else the registry's (read once per process),
// never negative.
int GetMenuShowDelay();
bool AreFlatMenusEnabled();
bool AreKeyboardCuesEnabled();
// NT platform, version 5.1 or later.
bool IsWindowsXP();
// The ANSI code page of the keyboard layout's language; 0 when unknown or not installed.
UINT GetInputLocaleCodePage();
// Whether the sound scheme assigns a sound to the event `alias` (a key under
// HKCU\AppEvents\Schemes\Apps\.Default).
bool NeedToPlaySound(const std::string& alias);

// ---------------------------------------------------------------------------------------------------
// Tool-window parent forms

// The form a tool window belongs to: the control's form, or for a control inside a floating window
// parent that parent's owner form (nullptr when there is none).
TCustomForm* TBGetToolWindowParentForm(const TControl* control);
// The same; EInvalidOperation "Control '<Name>' has no parent window" when there is none.
TCustomForm* TBValidToolWindowParentForm(const TControl* control);

// The floating window parent unit installs this: given the form a control sits on, it answers the form
// that counts as its parent form (the owner form for a floating window parent, the form itself otherwise).
using TTBParentFormResolver = TCustomForm* (*)(TCustomForm* form);
void SetTBParentFormResolver(TTBParentFormResolver resolver);

// ---------------------------------------------------------------------------------------------------
// Internals the tests reach.
namespace Tbcommon {
// The registry's menu delay, read once per process (see ReadMenuShowDelayFrom).
int ReadMenuShowDelay();
// Reads value "MenuShowDelay" of `root`\`subKey`: 400 when the key does not open or the value is
// missing, 0 when it cannot be read, is not a string or not an integer, else the integer.
int ReadMenuShowDelayFrom(HKEY root, const std::wstring& subKey);
}  // namespace Tbcommon
