/*
 * Drives the desktop with synthesized mouse and keyboard input through SendInput, and waits round
 * by round for the states that input should bring. Each sender builds INPUT records with the
 * helpers at the top, sends them, then calls Settle, which on the GUI thread pumps until the input
 * queue stays empty. The last pointer target (gPointer) and the last click (gLastClick) are shared
 * file state: button events are placed at gPointer, and clicks near gLastClick within the
 * double-click time are shifted aside or waited out. TInputScript and TBoxAnswerer send input from
 * a second thread while the GUI thread sits in a modal loop or pumps.
 */
#include "tests/support/RealInput.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "forms/Forms.h"
#include "rtl/Text.h"

namespace realinput {

namespace {

void Send(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT KeyInput(WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    // The scan code is taken from the current keyboard layout's mapping of the virtual key.
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    // The navigation keys sit on the extended part of the keyboard.
    switch (vk) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END: case VK_PRIOR:
    case VK_NEXT: case VK_INSERT: case VK_DELETE: case VK_RCONTROL: case VK_RMENU:
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
        break;
    default:
        break;
    }
    return input;
}

INPUT UnicodeInput(wchar_t c, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    // With KEYEVENTF_UNICODE the character travels in wScan and wVk stays zero, so a character
    // with no key in the layout can still be sent.
    input.ki.wScan = c;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

INPUT MouseInput(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    return input;
}

DWORD ButtonFlag(TButton button, bool up) {
    switch (button) {
    case TButton::Right: return up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN;
    case TButton::Middle: return up ? MOUSEEVENTF_MIDDLEUP : MOUSEEVENTF_MIDDLEDOWN;
    case TButton::Left: break;
    }
    // Left is also the fallback, so any value not listed above yields a left-button flag.
    return up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
}

// Absolute coordinates run 0..65535 over the primary screen; rounding up lands on the pixel itself.
LONG Normalised(int pixel, int extent) { return static_cast<LONG>((pixel * 65536 + extent - 1) / extent); }

INPUT AbsoluteInput(DWORD flags, POINT screen) {
    // MOUSEEVENTF_MOVE is added to every record, so even a button event first puts the pointer on
    // the point. On a 1920-pixel-wide screen, pixel 960 gives (960*65536+1919)/1920 = 32768, and
    // pixel 1 gives (65536+1919)/1920 = 35.
    return MouseInput(flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Normalised(screen.x, GetSystemMetrics(SM_CXSCREEN)),
                      Normalised(screen.y, GetSystemMetrics(SM_CYSCREEN)));
}

// Where the pointer was last sent. A button event carries this place itself: a stale echo of an earlier
// move that arrives late would otherwise put the press where the pointer was before.
POINT gPointer{-1, -1};

INPUT ButtonInput(DWORD flag) {
    // Until the first MoveTo, gPointer is still {-1, -1}, so the current cursor position is read
    // once and used from then on.
    if (gPointer.x < 0) GetCursorPos(&gPointer);
    return AbsoluteInput(flag, gPointer);
}

bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

DWORD OwnProcess() { return GetCurrentProcessId(); }

std::string ClassOf(HWND window) {
    wchar_t name[64] = {};
    // Names are cut to 63 characters. The class names compared in this file are far shorter.
    GetClassNameW(window, name, 64);
    return WideToUtf8(name);
}

// Handles what is queued, on the GUI thread only.
void PumpOnce() {
    if (Application) Application->ProcessMessages();
    else {
        MSG msg;
        // With no Application object, the thread's own queue is drained directly.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

}  // namespace

// ---- waiting -----------------------------------------------------------------------------------------

bool OnGuiThread() {
    // With no application window there is no other thread to compare with, so the caller counts as
    // the GUI thread and its waits pump.
    if (!Application || !Application->Handle()) return true;
    return GetWindowThreadProcessId(Application->Handle(), nullptr) == GetCurrentThreadId();
}

namespace detail {

TWaitRun RunWait(const std::function<bool()>& done, int rounds) {
    const bool pump = OnGuiThread();
    const ULONGLONG start = GetTickCount64();
    TWaitRun run;
    // Each round pumps (on the GUI thread only), tests `done` and sleeps a millisecond. Rounds
    // stops at the round where `done` held, or reaches the bound when the wait runs out.
    for (; run.Rounds < rounds; ++run.Rounds) {
        if (pump) PumpOnce();
        if (done()) {
            run.Held = true;
            break;
        }
        Sleep(1);
    }
    // After the last round `done` is asked once more, so a state that came during the final sleep
    // still counts.
    if (!run.Held) run.Held = done();
    run.Milliseconds = GetTickCount64() - start;
    return run;
}

std::string Where(const std::source_location& where) {
    const std::string file = where.file_name();
    // With no separator, find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
    // kept.
    return file.substr(file.find_last_of("/\\") + 1) + ":" + std::to_string(where.line());
}

TWaited Outcome(const TWaitRun& run, const std::string& awaited, const std::string& seenLast,
                const std::source_location& where) {
    if (run.Held) return ::testing::AssertionSuccess();
    char time[32];
    // For example, 10400 ms prints as "10.4 s".
    snprintf(time, sizeof time, "%.1f s", static_cast<double>(run.Milliseconds) / 1000.0);
    return ::testing::AssertionFailure() << "awaited " << awaited << " (" << Where(where) << ") for " << run.Rounds
                                         << " rounds, " << time << "; seen last: " << seenLast;
}

}  // namespace detail

TWaited WaitUntil(const std::function<bool()>& done, int rounds, std::source_location where) {
    return WaitUntil("the state", done, rounds, where);
}

TWaited WaitUntil(const std::string& what, const std::function<bool()>& done, int rounds, std::source_location where) {
    return detail::Outcome(detail::RunWait(done, rounds), what, "it did not hold", where);
}

void Settle() {
    if (!OnGuiThread()) {
        // Off the GUI thread the queue belongs to another thread, so only a fixed pause is taken.
        Sleep(20);
        return;
    }
    // Input reaches the queue through the server (and the X server for the pointer); a few quiet rounds
    // in a row mean it has been taken.
    int quiet = 0;
    for (int i = 0; i < 500 && quiet < 5; ++i) {
        PumpOnce();
        // HIWORD of GetQueueStatus holds the kinds of messages now queued. Five empty readings in
        // a row end the loop, and 500 rounds bound it while input keeps coming.
        quiet = HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0 ? quiet + 1 : 0;
        Sleep(1);
    }
}

// ---- windows -----------------------------------------------------------------------------------------

POINT CentreOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool Activate(HWND window) {
    HWND top = GetAncestor(window, GA_ROOT);
    if (!top) return false;
    // SetForegroundWindow may be refused, so the wait decides the result, not the call's return
    // value.
    if (GetForegroundWindow() != top) SetForegroundWindow(top);
    return WaitUntil([top] { return GetForegroundWindow() == top; });
}

std::string TextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // One extra character holds the terminating zero that GetWindowTextW writes; the string is
    // then cut back to the length.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return WideToUtf8(text);
}

std::string BoxTextOf(HWND box) {
    // A message box shows its text in the static control with the identifier 0xFFFF.
    HWND text = GetDlgItem(box, 0xFFFF);
    return text ? TextOf(text) : std::string();
}

std::vector<HWND> TopLevelWindows(const std::function<bool(HWND)>& match) {
    // EnumWindows passes one LPARAM to the callback, so the matcher and the result list travel
    // through it together in this struct.
    struct Search {
        const std::function<bool(HWND)>* match;
        std::vector<HWND> found;
    } search{&match, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            // Windows of other processes and hidden windows are dropped before the matcher runs.
            if (process == OwnProcess() && IsWindowVisible(window) && (*s.match)(window)) s.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForWindow(const std::function<bool(HWND)>& match, int rounds) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            const auto windows = TopLevelWindows(match);
            // With several matches, the first one enumerated is taken.
            found = windows.empty() ? nullptr : windows.front();
            return found != nullptr;
        },
        rounds);
    // The wait's assertion result is dropped; a null return is what tells that no window came.
    return found;
}

TWaited WaitUntilGone(HWND window, int rounds, std::source_location where) {
    return WaitUntil("the window gone", [window] { return !IsWindow(window) || !IsWindowVisible(window); }, rounds,
                     where);
}

std::function<bool(HWND)> DialogBoxCaptioned(const std::string& caption) {
    // "#32770" is the system dialog class, so only dialogs with exactly this caption match.
    return [caption](HWND window) { return ClassOf(window) == "#32770" && TextOf(window) == caption; };
}

std::function<bool(HWND)> WindowCaptioned(const std::string& caption) {
    return [caption](HWND window) { return TextOf(window) == caption; };
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // GetGUIThreadInfo is asked for the thread that owns `window`; if the call fails, the answer
    // is nullptr.
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

std::function<bool(HWND)> WindowOfClass(const std::string& className) {
    return [className](HWND window) { return ClassOf(window) == className; };
}

std::function<bool(HWND)> MenuPopup() { return WindowOfClass("#32768"); }

std::optional<int> MenuItemIndex(HMENU menu, const std::string& caption) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 255, MF_BYPOSITION);
        std::wstring shown(text);
        // "&Open...\tCtrl+O" becomes "Open...": the text after the tab is the short-cut, and every
        // & is removed.
        shown = shown.substr(0, shown.find(L'\t'));
        std::erase(shown, L'&');
        if (WideToUtf8(shown) == caption) return i;
    }
    return std::nullopt;
}

std::optional<POINT> MenuItemCentre(HWND window, HMENU menu, const std::string& caption) {
    const auto index = MenuItemIndex(menu, caption);
    RECT r{};
    // GetMenuItemRect gives screen coordinates; a failing call gives nothing, the same as a
    // missing caption.
    if (!index || !GetMenuItemRect(window, menu, static_cast<UINT>(*index), &r)) return std::nullopt;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// ---- mouse -------------------------------------------------------------------------------------------

bool MoveTo(POINT screen) {
    // gPointer is updated before sending, so ButtonInput places later presses here even while an
    // older move is still arriving.
    gPointer = screen;
    const INPUT move = AbsoluteInput(0, screen);
    const auto arrived = [screen] {
        POINT now{};
        GetCursorPos(&now);
        return SamePoint(now, screen);
    };
    // A stale echo may still come after the pointer arrived: it must have stayed once the queue is quiet.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Each of up to five attempts sends the move twice in one batch. It succeeds only when the
        // pointer is on the point right after the move and again once the queue is quiet.
        Send({move, move});
        if (!WaitUntil(arrived)) continue;
        Settle();
        if (arrived()) return true;
    }
    return false;
}

bool MoveTo(HWND window) { return MoveTo(CentreOf(window)); }

TWaited MoveUntil(POINT target, const std::function<bool()>& arrived, std::optional<POINT> from, POINT aside,
                  std::source_location where) {
    // The first waits are short: a state that did not come is mostly one that needs the next move. The
    // later ones are long: a loaded machine may need the time.
    constexpr int kRounds[] = {300, 300, 300, 600, 1200, 2400, 5000, 5000};
    int attempt = 0;
    for (const int rounds : kRounds) {
        if (from) MoveTo(*from);
        // The second, fourth and later even-numbered attempts go to target + aside. With the
        // default {1, 0}, a target of (100, 50) alternates with (101, 50).
        const int nudge = attempt++ % 2;
        // A move that never arrives skips this attempt's wait but still uses up its slot.
        if (!MoveTo(POINT{target.x + nudge * aside.x, target.y + nudge * aside.y})) continue;
        if (WaitUntil(arrived, rounds)) return ::testing::AssertionSuccess();
    }
    POINT now{};
    GetCursorPos(&now);
    return ::testing::AssertionFailure() << "awaited the state on the pointer's arrival at (" << target.x << ", "
                                         << target.y << ") after " << attempt << " moves (" << detail::Where(where)
                                         << "); the pointer rests at (" << now.x << ", " << now.y << ")";
}

bool ParkPointer(HWND window) {
    TITLEBARINFO title{};
    title.cbSize = sizeof title;
    if (!GetTitleBarInfo(GetAncestor(window, GA_ROOT), &title)) return false;
    // The caption's left part, clear of the icon and the buttons on the right.
    const RECT& r = title.rcTitleBar;
    // A title bar from x 100 to x 700 gives x 300, at the bar's vertical middle.
    return MoveTo(POINT{r.left + (r.right - r.left) / 3, (r.top + r.bottom) / 2});
}

namespace {

struct TLastClick {
    // The starting point is at least 1000 pixels from any point of the primary screen, so the
    // first click is never near it.
    POINT Point{-1000, -1000};
    DWORD Time = 0;
};
TLastClick gLastClick;

// Tests click faster than a hand: a click at the place of one a moment ago would arrive as a double
// click. Such a click lands a few pixels aside, as a hand's second click would.
bool NearTheLastClick(POINT screen) {
    const int cx = GetSystemMetrics(SM_CXDOUBLECLK), cy = GetSystemMetrics(SM_CYDOUBLECLK);
    // Unsigned subtraction of tick counts stays right across a wrap of GetTickCount. The window
    // allowed is the system's double-click time plus 50 ms.
    const bool recent = GetTickCount() - gLastClick.Time <= GetDoubleClickTime() + 50;
    return recent && std::abs(screen.x - gLastClick.Point.x) <= cx && std::abs(screen.y - gLastClick.Point.y) <= cy;
}

POINT AsideFromTheLastClick(POINT screen) {
    // With a double-click width of 4 and a last click at x 200, a click at x 202 moves to x 205,
    // beyond the distance checked above.
    if (NearTheLastClick(screen)) screen.x = gLastClick.Point.x + GetSystemMetrics(SM_CXDOUBLECLK) + 1;
    return screen;
}

// A drag must start on its very pixel: there the double-click time is waited out instead.
void WaitOutADoubleClickAt(POINT screen) {
    // The sleep is 60 ms past the double-click time, which clears the 50 ms margin
    // NearTheLastClick allows.
    if (NearTheLastClick(screen)) Sleep(GetDoubleClickTime() + 60);
}

void NoteClick(POINT screen) {
    gLastClick.Point = screen;
    gLastClick.Time = GetTickCount();
}

}  // namespace

void ButtonDown(TButton button) {
    Send({ButtonInput(ButtonFlag(button, false))});
    POINT now{};
    GetCursorPos(&now);
    // The press is recorded where the cursor is, so a later click close by is shifted aside.
    NoteClick(now);
    Settle();
}

void ButtonUp(TButton button) {
    Send({ButtonInput(ButtonFlag(button, true))});
    Settle();
}

void Wheel(int delta) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = static_cast<DWORD>(delta);
    Send({input});
    Settle();
}

bool ClickAt(POINT screen, TButton button) {
    screen = AsideFromTheLastClick(screen);
    if (!MoveTo(screen)) return false;
    // Press and release go in one batch, both at gPointer, which MoveTo has just set to `screen`.
    Send({ButtonInput(ButtonFlag(button, false)), ButtonInput(ButtonFlag(button, true))});
    NoteClick(screen);
    Settle();
    return true;
}

bool Click(HWND window, TButton button) { return ClickAt(CentreOf(window), button); }

bool DoubleClick(HWND window) {
    if (!MoveTo(window)) return false;
    const INPUT down = ButtonInput(MOUSEEVENTF_LEFTDOWN);
    const INPUT up = ButtonInput(MOUSEEVENTF_LEFTUP);
    // The four records go in one batch, so both clicks land at one point within the double-click
    // time.
    Send({down, up, down, up});
    // The centre is recorded, so an immediate click after this one is shifted aside instead of
    // making a triple click.
    NoteClick(CentreOf(window));
    Settle();
    return true;
}

bool Drag(POINT from, POINT to, int steps, TButton button) {
    WaitOutADoubleClickAt(from);
    if (!MoveTo(from)) return false;
    ButtonDown(button);
    bool arrived = true;
    // Zero or negative steps become one, a single move straight to `to`.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        // From (0,0) to (100,10) in 4 steps gives (25,2), (50,5), (75,7) and (100,10); integer
        // division rounds each toward zero.
        const POINT step{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        // MoveTo runs first, so every step is still tried after one fails; the result says whether
        // all of them arrived.
        arrived = MoveTo(step) && arrived;
        Settle();
    }
    ButtonUp(button);
    return arrived;
}

// ---- keyboard ----------------------------------------------------------------------------------------

void KeyDown(WORD vk) {
    Send({KeyInput(vk, false)});
    Settle();
}

void KeyUp(WORD vk) {
    Send({KeyInput(vk, true)});
    Settle();
}

void Press(WORD vk) {
    Send({KeyInput(vk, false), KeyInput(vk, true)});
    Settle();
}

void PressWith(std::initializer_list<WORD> modifiers, WORD vk) {
    std::vector<INPUT> inputs;
    for (WORD m : modifiers) inputs.push_back(KeyInput(m, false));
    inputs.push_back(KeyInput(vk, false));
    inputs.push_back(KeyInput(vk, true));
    // Modifiers are released in the reverse order of pressing: {VK_CONTROL, VK_SHIFT} releases
    // Shift, then Control.
    for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m) inputs.push_back(KeyInput(*m, true));
    Send(inputs);
    Settle();
}

void AltLetter(char letter) {
    // The upper-case letter equals the virtual-key code of keys 'A' to 'Z'.
    PressWith({VK_MENU}, static_cast<WORD>(toupper(static_cast<unsigned char>(letter))));
}

void TypeText(const std::string& text) {
    for (wchar_t c : Utf8ToWide(text)) {
        // VkKeyScanW answers -1 when the layout has no key for the character. Otherwise the low
        // byte is the virtual key, and bit 0 of the high byte asks for Shift.
        const SHORT key = VkKeyScanW(c);
        std::vector<INPUT> inputs;
        if (key == -1) {
            inputs = {UnicodeInput(c, false), UnicodeInput(c, true)};
        } else {
            const WORD vk = LOBYTE(key);
            const bool shift = HIBYTE(key) & 1;
            if (shift) inputs.push_back(KeyInput(VK_SHIFT, false));
            inputs.push_back(KeyInput(vk, false));
            inputs.push_back(KeyInput(vk, true));
            if (shift) inputs.push_back(KeyInput(VK_SHIFT, true));
        }
        Send(inputs);
        // Each character is settled before the next one is sent.
        Settle();
    }
}

// ---- acting while the GUI thread is blocked ----------------------------------------------------------

void DragAsAPerson(POINT from, const std::vector<POINT>& path, const std::function<void()>& finish) {
    // ASSERT_TRUE returns from the enclosing function on failure, which needs this function to
    // return void.
    ASSERT_TRUE(MoveTo(from)) << "the pointer did not reach the press point";
    // The steps capture by reference. That holds because PumpUntilDone joins the thread before
    // this function returns.
    TInputScript script([&] {
        ButtonDown();
        for (POINT p : path) MoveTo(p);
        if (finish) finish();
        else ButtonUp();
    });
    // This thread pumps in the meantime, so the drag or sizing loop started by the press runs and
    // takes the input.
    ASSERT_TRUE(script.PumpUntilDone());
    Settle();
}

TInputScript::TInputScript(std::function<void()> steps)
    : FThread([this, steps = std::move(steps)] {
          try {
              steps();
          } catch (...) {
              FError = std::current_exception();
          }
          // FDone is set only after FError is stored, so a caller that sees it and then joins
          // finds the error.
          FDone = true;
      }) {}

TInputScript::~TInputScript() {
    if (FThread.joinable()) FThread.join();
}

TWaited TInputScript::PumpUntilDone(int rounds, std::source_location where) {
    TWaited done = WaitUntil("the script's steps ended", [this] { return FDone.load(); }, rounds, where);
    // Join also rethrows an error from the steps. If the wait ran out, it blocks until the steps
    // end.
    Join();
    return done;
}

void TInputScript::Join() {
    if (FThread.joinable()) FThread.join();
    // std::exchange clears FError, so a second Join does not rethrow the same error.
    if (FError) std::rethrow_exception(std::exchange(FError, nullptr));
}

// FThread is the last member, so FSeen, FStop and FAnswering exist before Watch starts.
TBoxAnswerer::TBoxAnswerer(WORD answerKey) : FAnswerKey(answerKey), FThread([this] { Watch(); }) {}

TBoxAnswerer::~TBoxAnswerer() { Stop(); }

std::vector<TBoxAnswerer::TBox> TBoxAnswerer::Seen() const {
    std::lock_guard<std::mutex> lock(FLock);
    return FSeen;
}

bool TBoxAnswerer::Idle() const {
    // Any visible dialog of this process blocks idleness, even one Watch does not answer because
    // it lacks the 0xFFFF text control.
    return !FAnswering && TopLevelWindows(WindowOfClass("#32770")).empty();
}

void TBoxAnswerer::Stop() {
    FStop = true;
    if (FThread.joinable()) FThread.join();
}

void TBoxAnswerer::Watch() {
    // Only dialogs with the 0xFFFF static text count as message boxes; other dialogs are left
    // alone.
    const auto isBox = [](HWND window) { return ClassOf(window) == "#32770" && GetDlgItem(window, 0xFFFF); };
    while (!FStop) {
        const auto boxes = TopLevelWindows(isBox);
        if (boxes.empty()) {
            // While no box is shown, the loop polls every 2 ms.
            Sleep(2);
            continue;
        }
        FAnswering = true;
        HWND box = boxes.front();
        {
            std::lock_guard<std::mutex> lock(FLock);
            // Caption and text are read before answering. The lock is held because Seen reads
            // FSeen from another thread.
            FSeen.push_back({TextOf(box), BoxTextOf(box)});
        }
        // A box the user answers is the foreground window with the focus on its button: press the key once
        // it is; a box that stays (the key came too early) gets the key again.
        while (!FStop && IsWindow(box) && IsWindowVisible(box)) {
            WaitUntil([box] {
                if (GetForegroundWindow() != box) SetForegroundWindow(box);
                return GetForegroundWindow() == box;
            }, 500);
            Send({KeyInput(FAnswerKey, false), KeyInput(FAnswerKey, true)});
            WaitUntilGone(box, 2000);
        }
        FAnswering = false;
    }
}

}  // namespace realinput
