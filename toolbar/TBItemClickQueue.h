#pragma once
// The posted-click queue: a click chosen in a menu runs only after the menu's modal loop has ended. Items
// and viewers are queued in a list whose slot index travels in a private message (0x500) to a hidden
// window; an object destroyed before its message arrives leaves a marker in its slot, so the message does
// nothing. The window and the list exist only while items or viewers are alive.

#include <cstdint>

#include "toolbar/TBItemTypes.h"

class TObject;

// The private message of a queued click: WParam = execute flag (viewers), LParam = slot index.
constexpr unsigned kTBQueuedClickMessage = 0x500;

// Every item and viewer counts itself in while it lives; at zero the queue's window and list are freed.
void TBItemLiveCountUp();
void TBItemLiveCountDown();
// Queues an item's Click (execute 0) or a viewer's AccSelect(execute != 0).
void TBItemQueueClick(TObject* object, std::uintptr_t execute);
// A destroyed object: its pending entries become markers that do nothing.
void TBItemLeaveClickQueue(TObject* object);
// The unit's exit step: frees the queue's window and list whatever is still alive.
void TBItemCleanupClickQueue();

// Carries out how a modal menu loop ended: a click (with the menu-command sound), the system menu, help.
void TBItemProcessDoneAction(const TTBDoneActionData& data);
