#include "toolbar/TBItemAccEvents.h"

#include "toolbar/TBAcc.h"

// Passes each accessibility event unchanged to CallNotifyWinEvent.
void TBAccNotifyEvent(DWORD event, HWND wnd, LONG objectId, LONG childId) {
    CallNotifyWinEvent(event, wnd, objectId, childId);
}
