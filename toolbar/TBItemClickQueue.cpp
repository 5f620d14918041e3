/*
 * Each posted click takes a slot in a vector and a message on one hidden window, and the window
 * procedure dispatches the click when that message arrives. Post reuses the first free slot or
 * appends a new one, then posts the slot index. When the message arrives, WndProc empties the
 * slot, trims free slots from the end of the vector and calls the object by its dynamic type.
 * Leave turns a destroyed object's slots into markers. The live count frees the window and the
 * vector when the last item or viewer goes away.
 */
#include "toolbar/TBItemClickQueue.h"

#include <windows.h>
#include <mmsystem.h>

#include <vector>

#include "forms/Forms.h"
#include "forms/UtilWindow.h"
#include "toolbar/TBItemCustom.h"
#include "toolbar/TBItemViewer.h"
#include "toolbar/Tbcommon.h"

namespace {

// A slot of the queue: empty, an object waiting, or the marker of an object destroyed while it waited.
struct TQueueSlot {
    TObject* Object = nullptr;
    bool Gone = false;
    // A marker is not free, so Post cannot hand its slot to a new object while the old message is
    // still in flight; that message would otherwise click the new object.
    bool Free() const { return !Object && !Gone; }
};

class TClickQueue {
public:
    void Post(TObject* object, std::uintptr_t execute) {
        // The window is made on the first post after a Release, which sets FWnd back to null.
        if (!FWnd) FWnd = AllocateHWnd(TWndMethod(this, &TClickQueue::WndProc));
        size_t slot = 0;
        while (slot < FSlots.size() && !FSlots[slot].Free()) ++slot;
        if (slot == FSlots.size()) FSlots.emplace_back();
        FSlots[slot] = {object, false};
        PostMessageW(FWnd, kTBQueuedClickMessage, execute, static_cast<LPARAM>(slot));
    }

    void Leave(TObject* object) {
        // Every slot holding the object is marked, since one object can be queued more than once
        // before its messages arrive.
        for (TQueueSlot& s : FSlots)
            if (s.Object == object) s = {nullptr, true};
    }

    void Release() {
        DeallocateHWnd(FWnd);
        FWnd = nullptr;
        FSlots.clear();
    }

    int LiveCount = 0;

private:
    void WndProc(TMessage& message) {
        if (message.Msg != kTBQueuedClickMessage) {
            message.Result = DefWindowProcW(FWnd, message.Msg, message.WParam, message.LParam);
            return;
        }
        TObject* object = nullptr;
        const auto slot = static_cast<size_t>(message.LParam);
        // A message whose index no longer fits (for example after Release emptied the vector)
        // finds no object and does nothing.
        if (message.LParam >= 0 && slot < FSlots.size()) {
            object = FSlots[slot].Object;
            // Resetting frees the slot, whether it held an object or a marker.
            FSlots[slot] = {};
        }
        while (!FSlots.empty() && FSlots.back().Free()) FSlots.pop_back();
        if (!object) return;
        try {
            if (auto* item = dynamic_cast<TTBCustomItem*>(object)) item->Click();
            else if (auto* viewer = dynamic_cast<TTBItemViewer*>(object)) viewer->AccSelect(message.WParam != 0);
        } catch (...) {
            // An exception from a click goes to the application's handler, with the object as
            // sender, instead of leaving the window procedure.
            Application->HandleException(object);
        }
    }

    HWND FWnd = nullptr;
    std::vector<TQueueSlot> FSlots;
};

TClickQueue gClickQueue;

}  // namespace

void TBItemLiveCountUp() { ++gClickQueue.LiveCount; }

void TBItemLiveCountDown() {
    // The last item or viewer to go frees the window and the vector.
    if (--gClickQueue.LiveCount == 0) gClickQueue.Release();
}

void TBItemQueueClick(TObject* object, std::uintptr_t execute) { gClickQueue.Post(object, execute); }

void TBItemLeaveClickQueue(TObject* object) { gClickQueue.Leave(object); }

void TBItemCleanupClickQueue() { gClickQueue.Release(); }

void TBItemProcessDoneAction(const TTBDoneActionData& data) {
    switch (data.DoneAction) {
        case tbdaClickItem:
            // SND_ASYNC returns at once, SND_NODEFAULT plays nothing when the alias is missing,
            // and SND_NOSTOP leaves a sound already playing alone.
            if (data.Sound && NeedToPlaySound("MenuCommand"))
                PlaySoundW(L"MenuCommand", nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT | SND_NOSTOP);
            // PostClick only queues, so the item's click runs after the menu loop has returned.
            if (data.ClickItem) data.ClickItem->PostClick();
            break;
        case tbdaOpenSystemMenu:
            // SC_KEYMENU with the key as parameter opens the window menu as the keyboard would.
            SendMessageW(static_cast<HWND>(data.Wnd), WM_SYSCOMMAND, SC_KEYMENU, data.Key);
            break;
        case tbdaHelpContext: {
            // A form with the help button in its caption shows help as a popup, others the topic.
            TCustomForm* active = Screen->ActiveForm();
            if (active && active->BorderIcons().Contains(biHelp))
                Application->HelpCommand(HELP_CONTEXTPOPUP, data.ContextID);
            else
                Application->HelpContext(data.ContextID);
            break;
        }
        case tbdaNone:
        case tbdaCancel: break;
    }
}
