#pragma once
// The accessibility events the items and views raise (menu popup start 6, focus 0x8005, ...). The layer that
// tells accessibility clients about them comes later; until then an event goes nowhere.

#include <windows.h>

void TBAccNotifyEvent(DWORD event, HWND wnd, LONG objectId, LONG childId);
