#pragma once
// Helpers of the item, viewer and view tests: a listener that records what an item tree announces, a host
// control that shows a view and hands it its mouse messages (until the toolbar and popup window exist),
// and pumping.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/Controls.h"
#include "forms/Dialogs.h"
#include "forms/Forms.h"
#include "tests/support/RealInput.h"
#include "toolbar/TBItemClickQueue.h"
#include "toolbar/TBItemCustom.h"
#include "toolbar/TBItemKinds.h"
#include "toolbar/TBItemView.h"
#include "toolbar/TBItemViewer.h"

namespace tbtest {

// One notification as a listener heard it.
struct TNote {
    TTBCustomItem* Sender;
    bool Relayed;
    TTBItemChangedAction Action;
    int Index;
    TTBCustomItem* Item;
    friend bool operator==(const TNote&, const TNote&) = default;
};

inline std::string ActionName(TTBItemChangedAction a) {
    static const char* names[] = {"Inserted",   "Deleting",         "SubitemsChanged",      "BeginUpdate",
                                  "EndUpdate",  "Invalidate",       "InvalidateAndResize",  "RecreateItemViewers",
                                  "NameChanged", "SubMenuImagesChanged"};
    return names[a];
}

inline void PrintTo(const TNote& n, std::ostream* os) {
    *os << ActionName(n.Action) << "(" << n.Index << ", " << (n.Item ? n.Item->Name() : "nil")
        << (n.Relayed ? ", relayed from " + (n.Sender ? n.Sender->Name() : std::string("nil")) : std::string()) << ")";
}

// Records the notifications of one item while it lives; may be told to leave on its first call.
class TRecorder : public TObject {
public:
    explicit TRecorder(TTBCustomItem* item) : FItem(item) { item->RegisterNotification(Proc()); }
    ~TRecorder() override {
        if (FRegistered) FItem->UnregisterNotification(Proc());
    }
    TTBItemChangedProc Proc() { return TTBItemChangedProc(this, &TRecorder::Heard); }
    std::vector<TNote> Notes;
    bool LeaveOnFirstCall = false;
    std::function<void()> OnHeard;

private:
    void Heard(TTBCustomItem* sender, bool relayed, TTBItemChangedAction action, int index, TTBCustomItem* item) {
        Notes.push_back({sender, relayed, action, index, item});
        if (LeaveOnFirstCall && FRegistered) {
            FRegistered = false;
            FItem->UnregisterNotification(Proc());
        }
        if (OnHeard) OnHeard();
    }
    TTBCustomItem* FItem;
    bool FRegistered = true;
};

// Handles queued messages until `done` holds (the shared wait: a wait that runs out says what it awaited).
inline realinput::TWaited PumpUntil(const std::function<bool()>& done, int rounds = realinput::kWaitRounds,
                                    std::source_location where = std::source_location::current()) {
    return realinput::WaitUntil(done, rounds, where);
}

inline void Pump() {
    for (int i = 0; i < 5; ++i) Application->ProcessMessages();
}

// Answers every message box with OK and keeps what was asked.
class TRecordedBoxes {
public:
    TRecordedBoxes()
        : FScope([this](TSystemDialog& d) {
              Boxes.push_back(d);
              return IDOK;
          }) {}
    std::vector<TSystemDialog> Boxes;

private:
    TSystemDialogResponderScope FScope;
};

}  // namespace tbtest
