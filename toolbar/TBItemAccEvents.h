#pragma once
// The accessibility events the items and views raise (menu popup start 6, focus 0x8005, ...), passed on as
// WinEvents to whoever listens (nothing happens where the system cannot raise them).

#include <windows.h>

void TBAccNotifyEvent(DWORD event, HWND wnd, LONG objectId, LONG childId);
