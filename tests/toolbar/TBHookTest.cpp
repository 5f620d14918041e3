/*
 * Tests the hook registry in TBHook. A callback is registered with a set of hook procedure codes
 * and a design-time flag. For each hook kind the registry counts how many run-time registrations
 * need it, installs the Windows hook at the first and removes it at the last, and passes each
 * matching message to the callbacks registered for that code. The tests read this state through
 * RegistrationCount, UsageCount and Installed, and TearDown resets it with TBHookFinalize. The
 * three callbacks record every call into global vectors, and global flags make them unregister
 * themselves, throw, or drop a retrieved message.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "tests/support/RealInput.h"
#include "tests/toolbar/ToolbarTestSupport.h"
#include "toolbar/TBHook.h"

using mq::testing::TestWindow;
using namespace TBHookState;

namespace {

// One recorded callback invocation; the defaulted equality lets EXPECT_EQ compare whole records at
// once.
struct Call {
    THookProcCode Code;
    HWND Wnd;
    WPARAM WParam;
    LPARAM LParam;
    bool operator==(const Call&) const = default;
};

// What the callbacks saw, and what each one does besides recording.
std::vector<Call> gFirst, gSecond, gThird;
// The message number that Second turns into WM_NULL during a get-message callback; 0 drops
// nothing.
UINT gDropMessage = 0;
bool gFirstUnregisters = false;
bool gFirstThrows = false;

// Records the call first, so a call that unregisters or throws is still counted exactly once.
void First(THookProcCode code, HWND wnd, WPARAM wParam, LPARAM lParam) {
    gFirst.push_back({code, wnd, wParam, lParam});
    if (gFirstUnregisters) UninstallHookProc(&First);
    if (gFirstThrows) throw std::runtime_error("callback failed");
}
void Second(THookProcCode code, HWND wnd, WPARAM wParam, LPARAM lParam) {
    gSecond.push_back({code, wnd, wParam, lParam});
    // The MSG behind lParam is changed in place, so the window procedure later gets WM_NULL
    // instead of the original message.
    if (code == hpGetMessage && gDropMessage) {
        MSG* msg = reinterpret_cast<MSG*>(lParam);
        if (msg->message == gDropMessage) msg->message = WM_NULL;
    }
}
bool gDestroyedWindowExisted = false;
void Third(THookProcCode code, HWND wnd, WPARAM wParam, LPARAM lParam) {
    gThird.push_back({code, wnd, wParam, lParam});
    // Checked inside the callback to prove that hpPreDestroy arrives while the handle is still a
    // valid window.
    if (code == hpPreDestroy) gDestroyedWindowExisted = IsWindow(wnd) != FALSE;
}

class TBHook : public ::testing::Test {
protected:
    // The globals outlive each test, so every test starts from empty records with all behaviour
    // flags off.
    void SetUp() override {
        gFirst.clear();
        gSecond.clear();
        gThird.clear();
        gDropMessage = 0;
        gFirstUnregisters = gFirstThrows = false;
    }
    // Removes every registration and hook, so the next test starts with RegistrationCount of -1.
    void TearDown() override { TBHookFinalize(); }

    // Drains the thread's queue without TranslateMessage, which is enough for posted WM_USER
    // messages.
    static void Pump() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    // The hooks also see messages for the thread's other windows, so calls are filtered to the
    // test window.
    static std::vector<THookProcCode> Codes(const std::vector<Call>& calls, HWND wnd) {
        std::vector<THookProcCode> codes;
        for (const Call& c : calls)
            if (c.Wnd == wnd) codes.push_back(c.Code);
        return codes;
    }
};

TEST_F(TBHook, SentMessagesReachTheirCallbacks) {
    // First asks for two codes and Second for one, so hpSendActivateApp must reach both while
    // hpSendWindowPosChanged reaches only First.
    InstallHookProc(&First, {hpSendActivateApp, hpSendWindowPosChanged}, false);
    InstallHookProc(&Second, {hpSendActivateApp}, false);
    TestWindow window(WS_POPUP, RECT{0, 0, 40, 40});
    SendMessageW(window.Handle(), WM_ACTIVATEAPP, TRUE, 1234);
    SetWindowPos(window.Handle(), nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_FALSE(gFirst.empty());
    EXPECT_EQ(gFirst.front(), (Call{hpSendActivateApp, window.Handle(), TRUE, 1234}));
    EXPECT_EQ(Codes(gFirst, window.Handle()), (std::vector<THookProcCode>{hpSendActivateApp, hpSendWindowPosChanged}));
    EXPECT_EQ(Codes(gSecond, window.Handle()), (std::vector<THookProcCode>{hpSendActivateApp}));
    // The last record for the window is the position change, whose lParam is expected to be
    // non-zero.
    const Call& moved = gFirst.back();
    EXPECT_NE(moved.LParam, 0);
}

TEST_F(TBHook, DestructionIsAnnouncedWhileTheWindowStillExists) {
    InstallHookProc(&Third, {hpPreDestroy}, false);
    HWND handle;
    {
        TestWindow window(WS_POPUP, RECT{0, 0, 40, 40});
        handle = window.Handle();
    }
    // Leaving the block above destroyed the window, which must have produced exactly one
    // hpPreDestroy call.
    ASSERT_EQ(Codes(gThird, handle), (std::vector<THookProcCode>{hpPreDestroy}));
    EXPECT_TRUE(gDestroyedWindowExisted);
    EXPECT_EQ(gThird.back().WParam, 0u);
    EXPECT_FALSE(IsWindow(handle));
}

TEST_F(TBHook, ARetrievedMessageCanBeDropped) {
    std::vector<UINT> received;
    TestWindow window(WS_POPUP, RECT{0, 0, 40, 40}, nullptr,
                      [&received](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) {
                          // Only user messages are recorded, and returning false leaves every
                          // message to default processing.
                          if (msg >= WM_USER) received.push_back(msg);
                          return false;
                      });
    InstallHookProc(&Second, {hpGetMessage}, false);
    // Only WM_USER + 5 is dropped, so of the two posted messages only WM_USER + 6 reaches the
    // handler.
    gDropMessage = WM_USER + 5;
    PostMessageW(window.Handle(), WM_USER + 5, 0, 0);
    PostMessageW(window.Handle(), WM_USER + 6, 0, 0);
    Pump();
    EXPECT_EQ(received, (std::vector<UINT>{WM_USER + 6}));
    ASSERT_FALSE(gSecond.empty());
    // A get-message callback receives the remove flag in WParam; Pump peeks with PM_REMOVE.
    EXPECT_EQ(gSecond.front().WParam, static_cast<WPARAM>(PM_REMOVE));
}

// Characters typed by a person reach the get-message callbacks as UTF-16, whatever the code page.
std::vector<WPARAM> gTypedChars;
// A character is recorded only when its message is being removed from the queue.
void RecordChars(THookProcCode, HWND, WPARAM removeFlag, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (removeFlag == PM_REMOVE && msg->message == WM_CHAR) gTypedChars.push_back(msg->wParam);
}

TEST_F(TBHook, TypedCharactersArriveAsUtf16) {
    gTypedChars.clear();
    TestWindow window(WS_POPUP | WS_VISIBLE, RECT{200, 200, 300, 260});
    ASSERT_TRUE(realinput::Activate(window.Handle()));
    InstallHookProc(&RecordChars, {hpGetMessage}, false);
    realinput::TypeText("a自");
    // TranslateMessage turns the simulated key presses into WM_CHAR messages; waiting stops once
    // both typed characters are recorded.
    const bool typed = realinput::WaitUntil([] {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        return gTypedChars.size() >= 2;
    });
    ASSERT_TRUE(typed);
    // Both characters arrive as single UTF-16 code units, the second being the code unit of the
    // non-ASCII character typed above.
    EXPECT_EQ(gTypedChars, (std::vector<WPARAM>{L'a', 0x81EA}));
}

TEST_F(TBHook, RepeatedRegistrationKeepsItsCodesAndCountsTheirHooks) {
    InstallHookProc(&First, {hpSendActivateApp}, false);
    // The second call leaves First's codes at hpSendActivateApp, yet each call adds one use of the
    // call-window-procedure hook, giving 2.
    InstallHookProc(&First, {hpGetMessage}, false);  // other codes: the first ones stay
    EXPECT_EQ(RegistrationCount(), 1);
    EXPECT_EQ(UsageCount(hkCallWndProc), 2);
    EXPECT_EQ(UsageCount(hkGetMessage), 0);
    EXPECT_FALSE(Installed(hkGetMessage));

    TestWindow window(WS_POPUP, RECT{0, 0, 40, 40});
    PostMessageW(window.Handle(), WM_USER, 0, 0);
    Pump();
    // The posted message would only pass through the get-message hook, which First never received.
    EXPECT_TRUE(Codes(gFirst, window.Handle()).empty());  // never called for the second call's codes

    // Each removal undoes one registration: after the first the hook is still in use once.
    UninstallHookProc(&First);
    EXPECT_EQ(UsageCount(hkCallWndProc), 1);
    EXPECT_TRUE(Installed(hkCallWndProc));  // still registered once
    UninstallHookProc(&First);
    EXPECT_EQ(UsageCount(hkCallWndProc), 0);
    EXPECT_FALSE(Installed(hkCallWndProc));
    // -1 means the registration list itself was freed, as opposed to an empty list with a count of
    // 0.
    EXPECT_EQ(RegistrationCount(), -1);  // the last one freed the list
}

TEST_F(TBHook, SharedHooksStayUntilTheirLastUser) {
    InstallHookProc(&First, {hpSendActivateApp}, false);
    InstallHookProc(&Second, {hpSendWindowPosChanged, hpGetMessage}, false);
    EXPECT_EQ(UsageCount(hkCallWndProc), 2);
    EXPECT_EQ(UsageCount(hkGetMessage), 1);
    UninstallHookProc(&Second);
    EXPECT_TRUE(Installed(hkCallWndProc));
    EXPECT_FALSE(Installed(hkGetMessage));
    // Removing a callback that was never registered is ignored.
    UninstallHookProc(&Third);  // not registered: nothing changes
    EXPECT_EQ(UsageCount(hkCallWndProc), 1);
    UninstallHookProc(&First);
    EXPECT_FALSE(Installed(hkCallWndProc));
    // Registering after the list was freed creates a new list; hpPreDestroy needs the CBT hook.
    InstallHookProc(&Third, {hpPreDestroy}, false);  // a new list after the old one went
    EXPECT_EQ(RegistrationCount(), 1);
    EXPECT_TRUE(Installed(hkCBT));
}

TEST_F(TBHook, DesignTimeRegistrationInstallsNothing) {
    // A design-time registration is counted in the list but adds no hook use, so no hook is
    // installed.
    InstallHookProc(&First, {hpSendActivateApp, hpPreDestroy, hpGetMessage}, true);
    EXPECT_EQ(RegistrationCount(), 1);
    for (THookKind kind : {hkCallWndProc, hkCBT, hkGetMessage}) {
        EXPECT_EQ(UsageCount(kind), 0);
        EXPECT_FALSE(Installed(kind));
    }
    UninstallHookProc(&First);
    for (THookKind kind : {hkCallWndProc, hkCBT, hkGetMessage}) EXPECT_EQ(UsageCount(kind), 0);
    EXPECT_EQ(RegistrationCount(), -1);
}

// A callback registered by a designed and by a running component: whichever goes first, the running one
// keeps its hook, and the last removal takes it away.
TEST_F(TBHook, ADesignTimeRemovalKeepsTheHookOfARunTimeUser) {
    // Each pass ends with the list freed, so the second pass starts from the same empty state.
    for (bool designFirst : {true, false}) {
        SCOPED_TRACE(designFirst ? "design-time registration first" : "run-time registration first");
        InstallHookProc(&First, {hpGetMessage}, designFirst);
        InstallHookProc(&First, {hpGetMessage}, !designFirst);
        // Only the run-time registration counts as a use, whichever of the two came first.
        EXPECT_EQ(UsageCount(hkGetMessage), 1);
        UninstallHookProc(&First);
        // Whichever registration the first removal took, the run-time use stays counted.
        EXPECT_EQ(UsageCount(hkGetMessage), 1);
        EXPECT_TRUE(Installed(hkGetMessage));
        UninstallHookProc(&First);
        EXPECT_EQ(UsageCount(hkGetMessage), 0);
        EXPECT_FALSE(Installed(hkGetMessage));
        EXPECT_EQ(RegistrationCount(), -1);
    }
}

TEST_F(TBHook, ACallbackMayUnregisterItselfDuringTheWalk) {
    TestWindow window(WS_POPUP, RECT{0, 0, 40, 40});
    InstallHookProc(&First, {hpGetMessage}, false);
    InstallHookProc(&Third, {hpGetMessage}, false);
    // First removes itself while the registry is still walking the list for this message.
    gFirstUnregisters = true;
    PostMessageW(window.Handle(), WM_USER, 0, 0);
    Pump();
    // First is called once and never again, while the list and the hook stay for Third.
    EXPECT_EQ(gFirst.size(), 1u);
    EXPECT_EQ(RegistrationCount(), 1);
    EXPECT_TRUE(Installed(hkGetMessage));  // Third still needs it
    // The next message reaches the remaining callback.
    gThird.clear();
    PostMessageW(window.Handle(), WM_USER, 0, 0);
    Pump();
    EXPECT_FALSE(gThird.empty());
}

TEST_F(TBHook, TheLastCallbackMayUnregisterItselfAndFreeTheList) {
    TestWindow window(WS_POPUP, RECT{0, 0, 40, 40});
    InstallHookProc(&First, {hpGetMessage}, false);
    gFirstUnregisters = true;
    PostMessageW(window.Handle(), WM_USER, 0, 0);
    Pump();
    EXPECT_EQ(gFirst.size(), 1u);
    // Removing the last registration during the walk frees the list and the hook.
    EXPECT_EQ(RegistrationCount(), -1);
    EXPECT_FALSE(Installed(hkGetMessage));
}

TEST_F(TBHook, AThrowingCallbackDoesNotStopTheOthers) {
    TestWindow window(WS_POPUP, RECT{0, 0, 40, 40});
    InstallHookProc(&First, {hpSendActivateApp}, false);
    InstallHookProc(&Second, {hpSendActivateApp}, false);
    gFirstThrows = true;
    // First throws during this send; Second must still be called, and the exception must not stop
    // the send.
    SendMessageW(window.Handle(), WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(Codes(gFirst, window.Handle()).size(), 1u);
    EXPECT_EQ(Codes(gSecond, window.Handle()).size(), 1u);
}

TEST_F(TBHook, TheUnitsExitRemovesEveryHook) {
    InstallHookProc(&First, {hpSendActivateApp, hpPreDestroy, hpGetMessage}, false);
    // A repeated registration with no codes still adds a registration for finalization to remove.
    InstallHookProc(&First, {}, false);
    InstallHookProc(&Second, {hpGetMessage}, false);
    TBHookFinalize();
    for (THookKind kind : {hkCallWndProc, hkCBT, hkGetMessage}) {
        EXPECT_FALSE(Installed(kind));
        EXPECT_EQ(UsageCount(kind), 0);
    }
    EXPECT_EQ(RegistrationCount(), -1);
    TestWindow window(WS_POPUP, RECT{0, 0, 40, 40});
    // After finalization no callback is called, even for a code First was registered for.
    SendMessageW(window.Handle(), WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(gFirst.empty());
}

}  // namespace
