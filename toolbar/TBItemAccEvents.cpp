#include "toolbar/TBItemAccEvents.h"

void TBAccNotifyEvent(DWORD, HWND, LONG, LONG) {}
