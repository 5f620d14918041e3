// Real mouse and keyboard input for the Wine tests: SendInput into the desktop, the road a person's hand
// takes, so that hit-testing, activation, focus changes, capture and the system's modal loops run for real.
// Messages posted straight to a control skip all of that.
//
// The window under test must be the active (foreground) window: keys go to the focus of the foreground
// thread. Activate() makes it so.
//
// Any function here may be called on the GUI thread (the one that owns the windows) or on a second thread.
// On the GUI thread each wait handles the queued messages (Application->ProcessMessages), so the input is
// taken before the call returns; on a second thread the waits only wait, while the GUI thread runs its
// modal loop (a message box, ShowModal, a menu) or pumps.
//
// Acting while a modal loop blocks the GUI thread: run the person's steps on a second thread.
//
//   realinput::TInputScript script([&] {                  // starts a thread running the steps
//       realinput::Click(hwndOfButton);                     // opens a modal dialog on the GUI thread
//       HWND box = realinput::WaitForWindow(realinput::DialogBoxCaptioned("MQ860EN"));
//       realinput::Press(VK_RETURN);                        // answers it
//   });
//   script.PumpUntilDone();                                 // the GUI thread pumps until the steps ended
//
// Message boxes answered as they come, counted and read:
//
//   realinput::TBoxAnswerer boxes;                          // presses Enter on every box of this process
//   realinput::Click(otherEdit); realinput::Settle();
//   boxes.Stop();  EXPECT_EQ(boxes.Seen().size(), 1u);
//
// Drags: MoveTo(from); ButtonDown(); MoveTo(step)...; ButtonUp(); or Drag(from, to).
// Menus: AltLetter('F') opens the menu bar's "&File" (a menu loop: do it from a TInputScript); Press(VK_DOWN),
// Press(VK_RETURN) choose. Shortcuts: Press(VK_F3), PressWith({VK_CONTROL}, 'O').
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <source_location>
#include <string>
#include <thread>
#include <vector>

namespace realinput {

enum class TButton { Left, Right, Middle };

// ---- waiting -----------------------------------------------------------------------------------------
//
// A test waits for the very state it asserts, never for a first change. On the GUI thread each round of a
// wait handles the queued messages first. The bound is generous (rounds of at least a millisecond each, no
// clock is asserted on); a wait that runs out says what was awaited, where, for how long and what was seen
// last, in the failure message of the assertion that holds it:
//
//   ASSERT_TRUE(realinput::WaitFor("the list's offset", [&] { return v->Offset(); }, 9));
//       awaited the list's offset == 9 (ListPopupTest.cpp:270) for 10000 rounds, 10.4 s; seen last: 8
//   ASSERT_TRUE(realinput::WaitUntil("the popup closed", [] { return OpenPopups().empty(); }));
//   ASSERT_TRUE(realinput::WaitUntil([] { return OpenPopups().empty(); }));  // names the calling line
//
// A state that must not come is given the time to come (StaysAt); a paint is awaited until it has finished
// (WaitUntilSteady, or no update region left). A retry that is meant to run out passes a small bound.

constexpr int kWaitRounds = 10000;

using TWaited = ::testing::AssertionResult;

// Waits until `done` holds.
TWaited WaitUntil(const std::function<bool()>& done, int rounds = kWaitRounds,
                  std::source_location where = std::source_location::current());
TWaited WaitUntil(const std::string& what, const std::function<bool()>& done, int rounds = kWaitRounds,
                  std::source_location where = std::source_location::current());

namespace detail {
// Runs rounds until `done` holds or the bound passes; true when it held.
struct TWaitRun {
    bool Held = false;
    int Rounds = 0;
    unsigned long long Milliseconds = 0;
};
TWaitRun RunWait(const std::function<bool()>& done, int rounds);
// "File.cpp:123" of a call site.
std::string Where(const std::source_location& where);
TWaited Outcome(const TWaitRun& run, const std::string& awaited, const std::string& seenLast,
                const std::source_location& where);
}  // namespace detail

// Waits until `probe` answers `expected`; the failure shows the last answer.
template <class Probe, class Value>
TWaited WaitFor(const std::string& what, Probe probe, const Value& expected, int rounds = kWaitRounds,
                std::source_location where = std::source_location::current()) {
    decltype(probe()) last{};
    const detail::TWaitRun run = detail::RunWait(
        [&] {
            last = probe();
            return last == expected;
        },
        rounds);
    return detail::Outcome(run, what + " == " + ::testing::PrintToString(expected), ::testing::PrintToString(last),
                           where);
}

// Holds when `probe` keeps answering `expected` for `rounds` rounds: a state that must not change, given
// the time to change. The failure shows the answer that came instead.
template <class Probe, class Value>
TWaited StaysAt(const std::string& what, Probe probe, const Value& expected, int rounds = 300,
                std::source_location where = std::source_location::current()) {
    decltype(probe()) last{};
    const detail::TWaitRun run = detail::RunWait(
        [&] {
            last = probe();
            return !(last == expected);
        },
        rounds);
    if (!run.Held) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " was to stay " << ::testing::PrintToString(expected) << " ("
                                         << detail::Where(where) << "); it became "
                                         << ::testing::PrintToString(last) << " after " << run.Rounds << " rounds";
}

// Waits until `probe`'s answer is accepted and then stays the same for `quietRounds` rounds on end (a paint
// that has finished, a value that has come to rest); the answer is left in `result` when given.
template <class Probe, class Accept>
TWaited WaitUntilSteady(const std::string& what, Probe probe, Accept accept, int quietRounds = 100,
                        decltype(probe())* result = nullptr, int rounds = kWaitRounds,
                        std::source_location where = std::source_location::current()) {
    decltype(probe()) last{};
    int quiet = -1;
    const detail::TWaitRun run = detail::RunWait(
        [&] {
            auto now = probe();
            quiet = quiet >= 0 && now == last ? quiet + 1 : 0;
            last = std::move(now);
            if (!accept(last)) quiet = -1;
            return quiet >= quietRounds;
        },
        rounds);
    if (result) *result = last;
    return detail::Outcome(run, what + " (steady for " + std::to_string(quietRounds) + " rounds)",
                           quiet < 0 ? "not the awaited state" : "still changing", where);
}

// On the GUI thread: handles messages until the input queue stays empty for a few rounds, so that the
// input sent so far has been taken. Elsewhere: a short pause.
void Settle();
// True on the thread that owns the application's windows.
bool OnGuiThread();

// ---- windows -----------------------------------------------------------------------------------------

// Centre of the window's rectangle, in screen coordinates.
POINT CentreOf(HWND window);
// Makes the top-level window of `window` the foreground window and waits until it is.
bool Activate(HWND window);
// The window's text (caption of a top-level window).
std::string TextOf(HWND window);
// The text of a message box (its static text), or "" for another window.
std::string BoxTextOf(HWND box);
// The visible top-level windows of this process that `match` accepts, in Z order.
std::vector<HWND> TopLevelWindows(const std::function<bool(HWND)>& match);
// Waits until a visible top-level window of this process matches; nullptr when none came.
HWND WaitForWindow(const std::function<bool(HWND)>& match, int rounds = kWaitRounds);
// Waits until `window` is destroyed or hidden.
TWaited WaitUntilGone(HWND window, int rounds = kWaitRounds,
                      std::source_location where = std::source_location::current());
// The window with the keyboard focus on the thread that owns `window` (any thread may ask; GetFocus
// answers only for the caller's own thread).
HWND FocusOf(HWND window);
// Matchers for WaitForWindow: a dialog box ("#32770": message boxes, common dialogs) with this caption;
// any window with this caption (a form); a window of this class; a menu popup ("#32768").
std::function<bool(HWND)> DialogBoxCaptioned(const std::string& caption);
std::function<bool(HWND)> WindowCaptioned(const std::string& caption);
std::function<bool(HWND)> WindowOfClass(const std::string& className);
std::function<bool(HWND)> MenuPopup();

// The item of a system menu (a window's menu bar, or a popup menu on screen) whose caption, without its
// accelerator mark and short-cut text, is `caption`: its index and the centre of its rectangle on screen.
// `window` is the menu bar's window, or nullptr for a popup menu. Nothing when there is no such item.
std::optional<int> MenuItemIndex(HMENU menu, const std::string& caption);
std::optional<POINT> MenuItemCentre(HWND window, HMENU menu, const std::string& caption);

// ---- mouse -------------------------------------------------------------------------------------------

// Moves the pointer to the screen point. Wine echoes an absolute move with a stale move back to the
// previous position, so the move is sent twice; then waits until GetCursorPos reports the point.
bool MoveTo(POINT screen);
bool MoveTo(HWND window);  // to the window's centre
// Moves the pointer to `target` until `arrived` holds. Wine may deliver its echo of the previous position
// last and then report nothing until the next input, or pass no non-client move on: the move is made
// again, every other time a pixel aside (by `aside`, to be chosen where that pixel makes no difference),
// waiting longer after each. With `from`, every attempt comes from there (a hover that must be entered
// anew).
TWaited MoveUntil(POINT target, const std::function<bool()>& arrived, std::optional<POINT> from = std::nullopt,
                  POINT aside = POINT{1, 0}, std::source_location where = std::source_location::current());
// Moves the pointer onto the title bar of `window`'s top-level window, where no control sees it: a test
// leaves it there, so that a later window change under a resting pointer moves no focus.
bool ParkPointer(HWND window);
void ButtonDown(TButton button = TButton::Left);
void ButtonUp(TButton button = TButton::Left);
// Turns the wheel by `delta` (120 is one notch away from the user; negative: towards the user) where the
// pointer is.
void Wheel(int delta);
// Move, then press and release.
bool ClickAt(POINT screen, TButton button = TButton::Left);
bool Click(HWND window, TButton button = TButton::Left);  // at the window's centre
bool DoubleClick(HWND window);
// Press at `from`, move in `steps` even steps to `to`, release there.
bool Drag(POINT from, POINT to, int steps = 4, TButton button = TButton::Left);

// ---- keyboard ----------------------------------------------------------------------------------------

void KeyDown(WORD vk);
void KeyUp(WORD vk);
// Press and release one key.
void Press(WORD vk);
// Holds the modifiers (VK_CONTROL, VK_SHIFT, VK_MENU) while the key is pressed: PressWith({VK_CONTROL}, 'O').
void PressWith(std::initializer_list<WORD> modifiers, WORD vk);
// Alt+letter, as a menu bar accelerator or a caption's accelerator is used.
void AltLetter(char letter);
// Types the text key by key through the keyboard layout (Shift where the character needs it); characters
// the layout has no key for arrive as Unicode key packets.
void TypeText(const std::string& text);

// ---- acting while the GUI thread is blocked ----------------------------------------------------------

// On the GUI thread: presses the real left button at `from`, moves through `path` and ends with `finish` (a
// release when none is given), all as a person does, on a second thread while this one runs the drag or
// sizing loop the press starts; returns once that input has been taken. A failing step fails the test.
void DragAsAPerson(POINT from, const std::vector<POINT>& path, const std::function<void()>& finish = {});

// Runs a person's steps on a second thread. An exception thrown by the steps is kept and rethrown by
// PumpUntilDone/Join on the calling thread; gtest assertions inside the steps are fine.
class TInputScript {
public:
    explicit TInputScript(std::function<void()> steps);
    ~TInputScript();
    TInputScript(const TInputScript&) = delete;
    TInputScript& operator=(const TInputScript&) = delete;

    bool Done() const { return FDone; }
    // On the GUI thread: handles messages until the steps have ended (then joins). Fails when they did not
    // end within the bound (the thread is then still joined, after it ended).
    TWaited PumpUntilDone(int rounds = 6 * kWaitRounds,
                          std::source_location where = std::source_location::current());
    void Join();

private:
    std::atomic<bool> FDone{false};
    std::exception_ptr FError;
    std::thread FThread;
};

// Answers every message box of this process as it appears, by pressing a key (Enter by default) into it,
// and keeps what each said. Stop() (or the destructor) ends the watch.
class TBoxAnswerer {
public:
    struct TBox {
        std::string Caption;
        std::string Text;
    };
    explicit TBoxAnswerer(WORD answerKey = VK_RETURN);
    ~TBoxAnswerer();
    TBoxAnswerer(const TBoxAnswerer&) = delete;
    TBoxAnswerer& operator=(const TBoxAnswerer&) = delete;

    // The boxes answered so far.
    std::vector<TBox> Seen() const;
    // True while no box is on screen and none is being answered.
    bool Idle() const;
    void Stop();

private:
    void Watch();

    const WORD FAnswerKey;
    mutable std::mutex FLock;
    std::vector<TBox> FSeen;
    std::atomic<bool> FStop{false};
    std::atomic<bool> FAnswering{false};
    std::thread FThread;
};

}  // namespace realinput
