// Accessibility objects of views and item viewers, called as a client calls them: through the objects'
// own interface, through WM_GETOBJECT on the same thread, and through COM proxies from a
// multithreaded-apartment thread while the GUI thread pumps. With the accessibility library switched off
// (a second test entry), the parts that need it check the fallbacks instead.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/Menus.h"
#include "forms/ExtCtrls.h"
#include "tests/toolbar/TBAccTestSupport.h"
#include "tests/toolbar/TBItemViewTestSupport.h"
#include "toolbar/TBItemKinds.h"

using namespace tbtest;
using namespace tbacctest;

namespace {

// An item whose viewer fails inside the calls a client makes.
class TThrowingViewer : public TTBItemViewer {
    // Registers the viewer with the class macros of its base, TTBItemViewer, so an item can name
    // it as its viewer class through TTBItemViewerClass::Of.
    MQ_CLASS(TThrowingViewer, TTBItemViewer)
public:
    using TTBItemViewer::TTBItemViewer;
    // Throws the framework's own Exception type, so the test can see get_accRole answer
    // E_UNEXPECTED instead of letting the exception escape into the client.
    int GetAccRole() override { throw Exception("no role"); }
    // Throws a standard library exception, so both families of exception are covered; get_accValue
    // must also leave its out text null when this happens.
    bool GetAccValue(std::string&) override { throw std::runtime_error("no value"); }
};

// An item whose only change is the viewer class it asks for, so the view builds a TThrowingViewer
// when it lays this item out.
class TThrowingItem : public TTBCustomItem {
    MQ_CLASS(TThrowingItem, TTBCustomItem)
public:
    explicit TThrowingItem(TComponent* owner) : TTBCustomItem(owner) {}
    // The view asks the item which viewer class to build. Returning TThrowingViewer here is what
    // puts a throwing viewer into the bar.
    TTBItemViewerClass GetItemViewerClass(TTBView*) const override { return TTBItemViewerClass::Of<TThrowingViewer>(); }
};

MQ_DEFINE_CLASS(TThrowingViewer)
MQ_DEFINE_CLASS(TThrowingItem)

class TClickLog : public TObject {
public:
    // Only items are hooked to this handler, so the sender is cast straight to an item. Its
    // caption is recorded as set, with its ampersand, so tests see which item ran and how often.
    void Clicked(TObject* sender) { Captions.push_back(static_cast<TTBCustomItem*>(sender)->Caption()); }
    std::vector<std::string> Captions;
};

// Packs a rectangle into a vector, so one EXPECT_EQ compares all four numbers and prints them all
// on failure.
std::vector<LONG> Box(LONG left, LONG top, LONG width, LONG height) { return {left, top, width, height}; }

// Lists the top-level windows found for the popup window class. The submenu test counts them: one
// while the submenu is open, none once it is closed.
std::vector<HWND> PopupWindows() { return realinput::TopLevelWindows(realinput::WindowOfClass("TTBPopupWindow")); }

// Presses Esc until the GUI thread has left every menu loop (its capture is gone).
void EscapeAllLoops(DWORD guiThread) {
    // At most four presses, each waited on for up to 300 ms. Nested loops, such as a submenu
    // inside a toolbar loop, unwind one Esc at a time, and the test cannot hang if the capture
    // never goes.
    for (int i = 0; i < 4 && ThreadHasCapture(guiThread); ++i) {
        realinput::Press(VK_ESCAPE);
        realinput::WaitUntil([&] { return !ThreadHasCapture(guiThread); }, 300);
    }
}

// A toolbar of six items: a plain item with a short-cut, a submenu, a disabled item, a checked item, a
// separator and an item without accelerator.
class TBAccBar : public ::testing::Test {
protected:
    // The live object count is recorded first, so TearDown can check nothing made during the test
    // is left. The order of the additions gives the child ids used below: New 1, Open 2, Disabled
    // 3, Checked 4, separator 5, Plain 6.
    void SetUp() override {
        FBaseline = TBAccLiveObjectCount();
        Root = MakeOwned<TTBRootItem>(nullptr);
        NewItem = Add("&New");
        // In a menu-style view the short-cut becomes the tab-separated part of the name
        // ("New\tCtrl+N"); in a toolbar it does not show.
        NewItem->SetShortCut(TextToShortCut("Ctrl+N"));
        Open = New<TTBSubmenuItem>(nullptr);
        Open->SetCaption("&Open");
        Root->Add(Open);
        // Recent goes into Open's submenu, not into the bar. The bar keeps six children, and
        // Recent is the first child of the opened submenu.
        Add("&Recent", Open);
        Disabled = Add("Dis&abled");
        Disabled->SetEnabled(false);
        Checked = Add("&Checked");
        Checked->SetChecked(true);
        Separator = New<TTBSeparatorItem>(nullptr);
        Root->Add(Separator);
        Plain = Add("Plain");
    }
    // The window, and with it the view, is destroyed before the items it shows. Settle then lets
    // queued messages and releases run before the counts are compared.
    void TearDown() override {
        Window.reset();
        Root.reset();
        realinput::Settle();
        // Every object the test made is gone once its references are.
        EXPECT_EQ(TBAccLiveObjectCount(), FBaseline);
    }
    // Every item made here logs its clicks to Clicks. Without a parent it joins the root, so its
    // child id follows the order of the Add calls.
    TTBCustomItem* Add(const std::string& caption, TTBCustomItem* parent = nullptr) {
        auto* item = New<TTBItem>(nullptr);
        item->SetCaption(caption);
        item->OnClick = TNotifyEvent(&Clicks, &TClickLog::Clicked);
        (parent ? parent : Root.get())->Add(item);
        return item;
    }
    // Shows the items in a toolbar view, or in a menu-style (popup) view, on an active form.
    void Make(bool toolbar) {
        // Replaces any earlier window. Tests that loop over view kinds also reset Window
        // themselves between rounds.
        Window = std::make_unique<TViewWindow>(Root.get(), toolbar);
        // The view object reports this window text as its name, which ViewObjectsDescribeTheBar
        // checks as "Bar".
        SetWindowTextW(Window->Host()->Handle(), L"Bar");
        Window->Show();
    }
    TTBView* View() const { return Window->View(); }
    // TRef takes over the reference that GetAccObject hands back and releases it when the TRef
    // goes. The count check in TearDown needs every such reference released.
    TRef<IAccessible> ViewObject() const { return TRef<IAccessible>(View()->GetAccObject()); }
    TRef<IAccessible> ViewerObject(TTBCustomItem* item) const {
        return TRef<IAccessible>(View()->Find(item)->GetAccObject());
    }
    // BoundsRect is in the view's coordinates, and ScreenPoint maps a view point to the screen.
    // For example, bounds 23..47 by 0..22 give the view point (35, 11) before mapping.
    POINT CentreOf(TTBCustomItem* item) const {
        const TRect r = View()->Find(item)->BoundsRect;
        return Window->ScreenPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }

    TOwned<TTBRootItem> Root;
    std::unique_ptr<TViewWindow> Window;
    // Pointers into Root's tree, valid while Root lives. ObjectsOutlivingTheirViewAnswerFail frees
    // Checked and then nulls it.
    TTBCustomItem *NewItem, *Disabled, *Checked, *Plain;
    TTBSubmenuItem* Open;
    TTBSeparatorItem* Separator;
    TClickLog Clicks;

private:
    // The live object count when SetUp began, compared in TearDown.
    int FBaseline = 0;
};

// The expected answers of one viewer object. "<null>" in a text field means the call answers
// S_FALSE with no text.
struct TViewerCase {
    std::string Name;
    LONG Role;
    LONG State;
    std::string Shortcut;
    std::string DefaultAction;
};

// Rows come in the fixture's item order. A toolbar gives the key name from TBAccAltKeyName, "+",
// and the accelerator letter in the caption's case: Dis&abled gives that name plus "+a". A menu
// gives the bare lowercase letter. The separator and Plain have no accelerator.
std::vector<TViewerCase> ViewerCases(bool toolbar) {
    const std::string alt = TBAccAltKeyName() + "+";
    const LONG focusable = STATE_SYSTEM_FOCUSABLE;
    const LONG item = toolbar ? ROLE_SYSTEM_PUSHBUTTON : ROLE_SYSTEM_MENUITEM;
    // The default action of a plain item is named after the kind of view. Open's action is "Open"
    // in both kinds, and a disabled item or the separator has none.
    const std::string execute = toolbar ? "Press" : "Execute";
    return {
        {toolbar ? "New" : "New\tCtrl+N", item, focusable, toolbar ? alt + "N" : "n", execute},
        {"Open", toolbar ? ROLE_SYSTEM_BUTTONMENU : ROLE_SYSTEM_MENUITEM, STATE_SYSTEM_HASPOPUP | focusable,
         toolbar ? alt + "O" : "o", "Open"},
        {"Disabled", item, focusable | STATE_SYSTEM_UNAVAILABLE, toolbar ? alt + "a" : "a", "<null>"},
        {"Checked", item, focusable | STATE_SYSTEM_CHECKED, toolbar ? alt + "C" : "c", execute},
        {"", ROLE_SYSTEM_SEPARATOR, focusable | STATE_SYSTEM_UNAVAILABLE, "<null>", "<null>"},
        {"Plain", item, focusable, "<null>", execute},
    };
}

// Each round builds its own window and drops it with Window.reset at the end, so the menu-style
// view is not built on top of the toolbar one. The rows of ViewerCases line up with the items
// array by index.
TEST_F(TBAccBar, ViewerObjectsDescribeTheirItemsInToolbarsAndMenus) {
    for (bool toolbar : {true, false}) {
        SCOPED_TRACE(toolbar ? "toolbar" : "menu");
        Make(toolbar);
        const std::vector<TViewerCase> cases = ViewerCases(toolbar);
        const TTBCustomItem* items[] = {NewItem, Open, Disabled, Checked, Separator, Plain};
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].Name);
            // The array is const only so it reads as a table. The cast back is needed because
            // ViewerObject takes a non-const item.
            TRef<IAccessible> acc = ViewerObject(const_cast<TTBCustomItem*>(items[i]));
            EXPECT_EQ(NameOf(acc.Get()), cases[i].Name);
            VARIANT v;
            ASSERT_EQ(acc->get_accRole(Self(), &v), S_OK);
            EXPECT_EQ(v.vt, VT_I4);
            EXPECT_EQ(v.lVal, cases[i].Role);
            ASSERT_EQ(acc->get_accState(Self(), &v), S_OK);
            // Printing in hex makes a wrong mix of STATE_SYSTEM flags readable.
            EXPECT_EQ(v.lVal, cases[i].State) << std::hex << v.lVal;
            BSTR text = nullptr;
            const HRESULT shortcut = acc->get_accKeyboardShortcut(Self(), &text);
            // The same BSTR variable is reused for each text. Text frees each returned string
            // before the next call writes into it.
            EXPECT_EQ(shortcut, cases[i].Shortcut == "<null>" ? S_FALSE : S_OK);
            EXPECT_EQ(Text(text), cases[i].Shortcut);
            const HRESULT action = acc->get_accDefaultAction(Self(), &text);
            EXPECT_EQ(action, cases[i].DefaultAction == "<null>" ? S_FALSE : S_OK);
            EXPECT_EQ(Text(text), cases[i].DefaultAction);
            // Nothing more to tell about an item.
            EXPECT_EQ(acc->get_accDescription(Self(), &text), S_FALSE);
            // text still holds the pointer Text freed, so this passes only if get_accDescription
            // writes null on S_FALSE.
            EXPECT_EQ(text, nullptr);
            EXPECT_EQ(acc->get_accValue(Self(), &text), S_FALSE);
            LONG count = -1;
            EXPECT_EQ(acc->get_accChildCount(&count), S_OK);
            EXPECT_EQ(count, 0);
            // Its parent is the view's object.
            IDispatch* parent = nullptr;
            ASSERT_EQ(acc->get_accParent(&parent), S_OK);
            TRef<IAccessible> viewObject = ViewObject();
            // Compared as raw pointers: the parent must be the very object the view hands out.
            // AsAccessible releases the dispatch reference, and the TRef releases its own.
            EXPECT_EQ(static_cast<void*>(AsAccessible(parent).Get()), static_cast<void*>(viewObject.Get()));
        }
        Window.reset();
    }
}

TEST_F(TBAccBar, SelectionAndVisibilityShowInTheState) {
    Make(true);
    // Select with false highlights Plain outside any modal loop, which the state shows as
    // hot-tracked.
    View()->Select(View()->Find(Plain), false);
    VARIANT v;
    ASSERT_EQ(ViewerObject(Plain)->get_accState(Self(), &v), S_OK);
    EXPECT_EQ(v.lVal, STATE_SYSTEM_HOTTRACKED | STATE_SYSTEM_FOCUSABLE);
    // Not in a modal loop: the selection has no keyboard focus.
    EXPECT_EQ(ViewerObject(Plain)->get_accFocus(&v), S_FALSE);
    EXPECT_EQ(v.vt, VT_EMPTY);
    // A viewer that is laid out but not shown is invisible and cannot take the focus.
    View()->Find(NewItem)->Show = false;
    ASSERT_EQ(ViewerObject(NewItem)->get_accState(Self(), &v), S_OK);
    EXPECT_EQ(v.lVal, STATE_SYSTEM_INVISIBLE);
    EXPECT_EQ(ViewerObject(NewItem)->accSelect(SELFLAG_TAKEFOCUS, Self()), E_FAIL);
    View()->Find(NewItem)->Show = true;
    // A bar being designed takes no focus.
    Window->Host()->SetDesigning(true, false);
    ASSERT_EQ(ViewerObject(Plain)->get_accState(Self(), &v), S_OK);
    EXPECT_EQ(v.lVal, STATE_SYSTEM_HOTTRACKED);
    EXPECT_EQ(ViewerObject(Plain)->accSelect(SELFLAG_TAKEFOCUS, Self()), E_FAIL);
    Window->Host()->SetDesigning(false, false);
    // Nor does a bar on a disabled form.
    EnableWindow(GetParent(Window->Host()->Handle()), FALSE);
    ASSERT_EQ(ViewerObject(Plain)->get_accState(Self(), &v), S_OK);
    EXPECT_EQ(v.lVal, STATE_SYSTEM_HOTTRACKED);
    EnableWindow(GetParent(Window->Host()->Handle()), TRUE);
    // A hidden window's viewers are not focusable, and have no default action.
    ShowWindow(Window->Host()->Handle(), SW_HIDE);
    ASSERT_EQ(ViewerObject(Plain)->get_accState(Self(), &v), S_OK);
    EXPECT_EQ(v.lVal, STATE_SYSTEM_HOTTRACKED);
    BSTR text = nullptr;
    EXPECT_EQ(ViewerObject(Plain)->get_accDefaultAction(Self(), &text), S_FALSE);
    EXPECT_EQ(ViewerObject(Plain)->accDoDefaultAction(Self()), E_FAIL);
    EXPECT_EQ(ViewerObject(Plain)->accSelect(SELFLAG_TAKEFOCUS, Self()), E_FAIL);
    // Clears the selection so the view ends the test as it began.
    View()->Select(nullptr, false);
}

// One kind of bar: the view style to build and the answers its object must give.
struct TViewCase {
    const char* Kind;
    bool Toolbar;
    bool MenuBar;
    LONG Role;
    bool HasShortcut;
};

TEST_F(TBAccBar, ViewObjectsDescribeTheBar) {
    const TViewCase cases[] = {
        {"toolbar", true, false, ROLE_SYSTEM_TOOLBAR, false},
        {"menu bar", true, true, ROLE_SYSTEM_MENUBAR, true},
        {"menu", false, false, ROLE_SYSTEM_MENUPOPUP, false},
    };
    for (const TViewCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        Make(c.Toolbar);
        // A menu bar is a toolbar view with vsMenuBar added to its style. It alone answers a
        // keyboard shortcut, the bare key name from TBAccAltKeyName.
        if (c.MenuBar) View()->SetStyle(View()->Style() + TTBViewStyle{vsMenuBar});
        TRef<IAccessible> acc = ViewObject();
        EXPECT_EQ(NameOf(acc.Get()), "Bar");  // the window's text
        VARIANT v;
        ASSERT_EQ(acc->get_accRole(Self(), &v), S_OK);
        EXPECT_EQ(v.lVal, c.Role);
        ASSERT_EQ(acc->get_accState(Self(), &v), S_OK);
        EXPECT_EQ(v.vt, VT_I4);
        // A bar object reports no state flags at all, in all three kinds.
        EXPECT_EQ(v.lVal, 0);
        LONG count = 0;
        ASSERT_EQ(acc->get_accChildCount(&count), S_OK);
        // Six children: the separator counts as one, and Recent, inside Open's submenu, does not.
        EXPECT_EQ(count, 6);
        BSTR text = nullptr;
        EXPECT_EQ(acc->get_accKeyboardShortcut(Self(), &text), c.HasShortcut ? S_OK : S_FALSE);
        EXPECT_EQ(Text(text), c.HasShortcut ? TBAccAltKeyName() : "<null>");
        // What a bar does not do.
        EXPECT_EQ(acc->accDoDefaultAction(Self()), S_FALSE);
        EXPECT_EQ(acc->get_accDefaultAction(Self(), &text), S_FALSE);
        EXPECT_EQ(acc->get_accValue(Self(), &text), S_FALSE);
        EXPECT_EQ(acc->get_accFocus(&v), S_FALSE);
        EXPECT_EQ(acc->get_accSelection(&v), S_FALSE);
        // A bar refuses focus with DISP_E_MEMBERNOTFOUND, where a viewer that cannot take the
        // focus answers E_FAIL.
        EXPECT_EQ(acc->accSelect(SELFLAG_TAKEFOCUS, Self()), DISP_E_MEMBERNOTFOUND);
        Window.reset();
    }
}

TEST_F(TBAccBar, ChildrenAndNavigation) {
    Make(true);
    TRef<IAccessible> bar = ViewObject();
    // Reused for every call. AsAccessible releases each returned dispatch, and a refused call must
    // leave it null so NameOf answers "<failed>".
    IDispatch* child = nullptr;
    // 1-based children in order; 0 is the bar itself.
    struct {
        LONG Id;
        HRESULT Result;
        std::string Name;
    } const children[] = {{0, S_OK, "Bar"}, {1, S_OK, "New"}, {2, S_OK, "Open"}, {6, S_OK, "Plain"},
                          {7, E_INVALIDARG, "<failed>"}, {-1, E_INVALIDARG, "<failed>"}};
    for (const auto& c : children) {
        SCOPED_TRACE(c.Id);
        EXPECT_EQ(bar->get_accChild(Child(c.Id), &child), c.Result);
        EXPECT_EQ(NameOf(AsAccessible(child).Get()), c.Name);
    }
    // The id must be a VT_I4. The same number as VT_I2 is refused.
    EXPECT_EQ(bar->get_accChild(Child(1, VT_I2), &child), E_INVALIDARG);

    // Directions on a viewer follow the order along the bar: right and down act as next, left and
    // up as previous. The bar has no siblings, and an item with no open submenu has no first
    // child.
    struct {
        TTBCustomItem* From;  // nullptr: the bar
        LONG Direction;
        std::string To;       // "<none>": S_FALSE
    } const moves[] = {
        {nullptr, NAVDIR_FIRSTCHILD, "New"}, {nullptr, NAVDIR_LASTCHILD, "Plain"}, {nullptr, NAVDIR_NEXT, "<none>"},
        {Open, NAVDIR_NEXT, "Disabled"},     {Open, NAVDIR_RIGHT, "Disabled"},     {Open, NAVDIR_DOWN, "Disabled"},
        {Open, NAVDIR_PREVIOUS, "New"},      {Open, NAVDIR_LEFT, "New"},           {Open, NAVDIR_UP, "New"},
        {NewItem, NAVDIR_PREVIOUS, "<none>"}, {Plain, NAVDIR_NEXT, "<none>"},      {Open, NAVDIR_FIRSTCHILD, "<none>"},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(std::to_string(m.Direction) + " from " + (m.From ? m.From->Caption() : "bar"));
        TRef<IAccessible> from = m.From ? ViewerObject(m.From) : ViewObject();
        VARIANT end;
        // end is read even on S_FALSE, so the object must set it to VT_EMPTY rather than leave it
        // unset.
        const HRESULT hr = from->accNavigate(m.Direction, Self(), &end);
        if (m.To == "<none>") {
            EXPECT_EQ(hr, S_FALSE);
            EXPECT_EQ(end.vt, VT_EMPTY);
        } else {
            EXPECT_EQ(hr, S_OK);
            EXPECT_EQ(NameOf(AsAccessible(end).Get()), m.To);
        }
    }
}

TEST_F(TBAccBar, HitTestsAndLocations) {
    Make(true);
    TRef<IAccessible> bar = ViewObject();
    RECT window{};
    GetWindowRect(Window->Host()->Handle(), &window);
    LONG x, y, w, h;
    ASSERT_EQ(bar->accLocation(&x, &y, &w, &h, Self()), S_OK);
    // The bar's location is the host window's whole rectangle in screen coordinates, as left, top,
    // width and height.
    EXPECT_EQ(Box(x, y, w, h), Box(window.left, window.top, window.right - window.left, window.bottom - window.top));

    const POINT open = CentreOf(Open);
    VARIANT hit;
    ASSERT_EQ(bar->accHitTest(open.x, open.y, &hit), S_OK);
    EXPECT_EQ(NameOf(AsAccessible(hit).Get()), "Open");
    // Two pixels in from the bottom-right corner lie past the last item. A point inside the bar
    // but on no item gives the bar itself, as CHILDID_SELF.
    ASSERT_EQ(bar->accHitTest(window.right - 2, window.bottom - 2, &hit), S_OK);  // empty part of the bar
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, CHILDID_SELF);
    // A point outside the window answers S_FALSE with an empty variant.
    EXPECT_EQ(bar->accHitTest(window.right + 5, window.top, &hit), S_FALSE);
    EXPECT_EQ(hit.vt, VT_EMPTY);

    TRef<IAccessible> viewer = ViewerObject(Open);
    ASSERT_EQ(viewer->accLocation(&x, &y, &w, &h, Self()), S_OK);
    const TRect bounds = View()->Find(Open)->BoundsRect;
    const POINT topLeft = Window->ScreenPoint(bounds.Left, bounds.Top);
    EXPECT_EQ(Box(x, y, w, h), Box(topLeft.x, topLeft.y, bounds.Width(), bounds.Height()));
    // A viewer hit-tests only itself: its own centre gives CHILDID_SELF, and another item's centre
    // gives S_FALSE.
    ASSERT_EQ(viewer->accHitTest(open.x, open.y, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, CHILDID_SELF);
    const POINT plain = CentreOf(Plain);
    EXPECT_EQ(viewer->accHitTest(plain.x, plain.y, &hit), S_FALSE);
}

TEST_F(TBAccBar, AControlInTheBarIsDescribedByItsOwnWindow) {
    Make(true);
    auto* panel = New<TPanel>(Window->Host());
    panel->SetParent(Window->Host());
    panel->HandleNeeded();
    // The control item is added after the window is shown, so ValidatePositions lays it out. Its
    // viewer becomes the last one, the bar's seventh child.
    Root->Add(New<TTBControlItem>(nullptr, panel));
    View()->ValidatePositions();
    TTBItemViewer* viewer = View()->Viewers(View()->ViewerCount() - 1);
    TRef<IAccessible> own(viewer->GetAccObject());
    VARIANT v;
    ASSERT_EQ(own->get_accRole(Self(), &v), S_OK);
    // The viewer's own object says it is a client area, the role that a window's client object
    // has.
    EXPECT_EQ(v.lVal, ROLE_SYSTEM_CLIENT);

    TRef<IAccessible> bar = ViewObject();
    // Starts as a non-null value, so the test sees that a failing call resets it to null.
    IDispatch* child = reinterpret_cast<IDispatch*>(1);
    RECT r{};
    GetWindowRect(panel->Handle(), &r);
    VARIANT hit;
    const HRESULT byIndex = bar->get_accChild(Child(7), &child);
    const HRESULT byPoint = bar->accHitTest((r.left + r.right) / 2, (r.top + r.bottom) / 2, &hit);
    // The control's object comes from the library. Without it, both the child call and the hit
    // test answer E_UNEXPECTED.
    if (!OleAccClient().Present()) {
        // The control's own object comes from the library: without it, none.
        EXPECT_EQ(byIndex, E_UNEXPECTED);
        EXPECT_EQ(child, nullptr);
        EXPECT_EQ(byPoint, E_UNEXPECTED);
        EXPECT_EQ(hit.vt, VT_EMPTY);
        return;
    }
    // The system's objects of the control's window, not the viewer's.
    ASSERT_EQ(byIndex, S_OK);
    ASSERT_NE(child, nullptr);
    // The library's object for the panel's window is returned, not the viewer's own object; each
    // reference is released here.
    EXPECT_NE(static_cast<void*>(child), static_cast<void*>(own.Get()));
    child->Release();
    ASSERT_EQ(byPoint, S_OK);
    ASSERT_EQ(hit.vt, VT_DISPATCH);
    EXPECT_NE(static_cast<void*>(hit.pdispVal), static_cast<void*>(own.Get()));
    hit.pdispVal->Release();
    // A hidden control is not what a client finds there.
    ShowWindow(panel->Handle(), SW_HIDE);
    ASSERT_EQ(bar->accHitTest((r.left + r.right) / 2, (r.top + r.bottom) / 2, &hit), S_OK);
    // Either answer is accepted: the viewer's own object, or a plain id. What must not come back
    // is the hidden window's object.
    if (hit.vt == VT_DISPATCH) {
        EXPECT_EQ(static_cast<void*>(hit.pdispVal), static_cast<void*>(own.Get()));
        hit.pdispVal->Release();
    } else {
        EXPECT_EQ(hit.vt, VT_I4);
    }
}

TEST_F(TBAccBar, AChildArgumentOtherThanTheObjectItselfIsRefused) {
    Make(true);
    TRef<IAccessible> objects[] = {ViewObject(), ViewerObject(Open)};
    // Each object speaks only for itself. Refused arguments include other ids as VT_I4, and 0
    // passed as another integer type or as an empty variant.
    const VARIANT wrong[] = {Child(1), Child(-1), Child(0, VT_I2), Child(0, VT_UI4), Child(0, VT_INT), Child(0, VT_EMPTY)};
    for (auto& acc : objects)
        for (const VARIANT& child : wrong) {
            SCOPED_TRACE(std::to_string(child.vt) + "/" + std::to_string(child.lVal));
            BSTR text = nullptr;
            VARIANT v;
            LONG x, y, w, h;
            EXPECT_EQ(acc->get_accName(child, &text), E_INVALIDARG);
            EXPECT_EQ(text, nullptr);
            EXPECT_EQ(acc->get_accRole(child, &v), E_INVALIDARG);
            // v is never initialised before this, so the object itself must write VT_EMPTY on
            // refusal.
            EXPECT_EQ(v.vt, VT_EMPTY);
            EXPECT_EQ(acc->get_accState(child, &v), E_INVALIDARG);
            EXPECT_EQ(acc->get_accKeyboardShortcut(child, &text), E_INVALIDARG);
            EXPECT_EQ(acc->get_accDescription(child, &text), E_INVALIDARG);
            EXPECT_EQ(acc->accLocation(&x, &y, &w, &h, child), E_INVALIDARG);
            EXPECT_EQ(acc->accNavigate(NAVDIR_FIRSTCHILD, child, &v), E_INVALIDARG);
            EXPECT_EQ(acc->accDoDefaultAction(child), E_INVALIDARG);
        }
    // An item has one child at most: the menu it opened.
    IDispatch* child = nullptr;
    // Open's only possible child is its submenu, which is not open, so id 1 is refused.
    EXPECT_EQ(objects[1]->get_accChild(Child(1), &child), E_INVALIDARG);  // not open
    // An item refuses SELFLAG_TAKESELECTION with E_INVALIDARG, even for itself.
    EXPECT_EQ(objects[1]->accSelect(SELFLAG_TAKESELECTION, Self()), E_INVALIDARG);
}

TEST_F(TBAccBar, ObjectsOutlivingTheirViewAnswerFail) {
    Make(true);
    TRef<IAccessible> bar = ViewObject();
    TRef<IAccessible> checked = ViewerObject(Checked);
    TRef<IAccessible> open = ViewerObject(Open);
    // The item goes: its viewer goes, its object stays for the client.
    Checked->Free();
    Checked = nullptr;
    BSTR text = nullptr;
    VARIANT v;
    LONG count = 0;
    EXPECT_EQ(checked->get_accName(Self(), &text), E_FAIL);
    EXPECT_EQ(checked->get_accState(Self(), &v), E_FAIL);
    EXPECT_EQ(checked->accDoDefaultAction(Self()), E_FAIL);
    EXPECT_EQ(checked->get_accChildCount(&count), E_FAIL);
    EXPECT_EQ(bar->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 5);
    // The whole window goes.
    Window.reset();
    IDispatch* parent = nullptr;
    EXPECT_EQ(bar->get_accName(Self(), &text), E_FAIL);
    EXPECT_EQ(bar->get_accRole(Self(), &v), E_FAIL);
    EXPECT_EQ(bar->get_accChildCount(&count), E_FAIL);
    EXPECT_EQ(bar->get_accParent(&parent), E_FAIL);
    EXPECT_EQ(bar->accHitTest(100, 100, &v), E_FAIL);
    // With both a wrong child id and a gone view, the answer is E_FAIL and not E_INVALIDARG, so
    // the check for a gone view runs before the argument check.
    EXPECT_EQ(bar->get_accName(Child(3), &text), E_FAIL);  // gone comes first
    EXPECT_EQ(open->get_accParent(&parent), E_FAIL);
    EXPECT_EQ(open->accNavigate(NAVDIR_NEXT, Self(), &v), E_FAIL);
    // Both failed get_accParent calls must have left parent null.
    EXPECT_EQ(parent, nullptr);
}

TEST_F(TBAccBar, AnExceptionInsideACallBecomesUnexpected) {
    // Added before Make, so the throwing viewer is the last one the view builds.
    Root->Add(New<TThrowingItem>(nullptr));
    Make(true);
    TRef<IAccessible> acc(View()->Viewers(View()->ViewerCount() - 1)->GetAccObject());
    VARIANT v;
    BSTR text = nullptr;
    EXPECT_EQ(acc->get_accRole(Self(), &v), E_UNEXPECTED);
    EXPECT_EQ(acc->get_accValue(Self(), &text), E_UNEXPECTED);
    EXPECT_EQ(text, nullptr);
    // The object still answers what does not fail.
    EXPECT_EQ(acc->get_accState(Self(), &v), S_OK);
}

TEST_F(TBAccBar, TheWindowAnswersGetObjectWithTheViewObject) {
    Make(true);
    HWND wnd = Window->Host()->Handle();
    TRef<IAccessible> own = ViewObject();
    // OBJID_WINDOW is not the view's to answer. HandleWMGetObject returns false and leaves it to
    // default handling.
    TMessage other{WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_WINDOW), 0};
    EXPECT_FALSE(View()->HandleWMGetObject(other));
    if (!OleAccClient().Present()) {
        // Without the library the window answers as if no support existed.
        EXPECT_FALSE(InitializeOleAcc());
        TMessage message{WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT), 0};
        EXPECT_FALSE(View()->HandleWMGetObject(message));
        EXPECT_EQ(SendMessageW(wnd, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)), 0);
        // The top of the tree is reported without the window's standard object.
        IDispatch* parent = reinterpret_cast<IDispatch*>(1);
        // Without the library the bar cannot reach the window's standard object, so it answers
        // E_UNEXPECTED and nulls the out pointer.
        EXPECT_EQ(own->get_accParent(&parent), E_UNEXPECTED);
        EXPECT_EQ(parent, nullptr);
        return;
    }
    ASSERT_TRUE(InitializeOleAcc());
    // On the same thread the client gets the object itself, however the id was widened.
    for (LPARAM id : {static_cast<LPARAM>(OBJID_CLIENT), static_cast<LPARAM>(static_cast<DWORD>(OBJID_CLIENT))}) {
        const LRESULT answer = SendMessageW(wnd, WM_GETOBJECT, 0, id);
        // A positive LRESULT is a reference that ObjectFromLresult turns back into an interface
        // pointer.
        ASSERT_GT(answer, 0);
        TRef<IAccessible> acc;
        ASSERT_EQ(OleAccClient().ObjectFromLresult(answer, kIID_ITBAccessible, 0, reinterpret_cast<void**>(acc.Out())), S_OK);
        // On the same thread there is no marshalling, so the pointer is the view's object itself.
        EXPECT_EQ(static_cast<void*>(acc.Get()), static_cast<void*>(own.Get()));
    }
    HRESULT hr = E_FAIL;
    // AccessibleObjectFromWindow also sends WM_GETOBJECT. On this thread it too yields the object
    // itself.
    TRef<IAccessible> client = ClientObjectOf(wnd, &hr);
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(static_cast<void*>(client.Get()), static_cast<void*>(own.Get()));
    // The top of the tree hangs below the window's standard object.
    IDispatch* parent = nullptr;
    // With the library present, the bar's parent is the window's standard object, a different
    // object that is released at once.
    ASSERT_EQ(own->get_accParent(&parent), S_OK);
    ASSERT_NE(parent, nullptr);
    parent->Release();
}

TEST_F(TBAccBar, AClientOnAnotherThreadWorksThroughAProxy) {
    if (!OleAccClient().Present()) GTEST_SKIP() << "no accessibility library";
    Make(true);
    HWND wnd = Window->Host()->Handle();
    TRef<IAccessible> own = ViewObject();
    // The raw pointer is taken on this thread, so the client thread compares addresses without
    // using the GUI thread's reference.
    void* ownPointer = own.Get();
    std::string name, first, state;
    LONG count = 0;
    bool proxy = false;
    // The script runs on another thread, in the multithreaded apartment. Its calls reach the GUI
    // thread's objects through proxies, which answer only while PumpUntilDone pumps messages here.
    realinput::TInputScript client([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        {
            HRESULT hr = E_FAIL;
            TRef<IAccessible> acc = ClientObjectOf(wnd, &hr);
            // An ASSERT inside the lambda returns only from the lambda. The results are copied
            // into outer variables and checked on the GUI thread after the pump.
            ASSERT_EQ(hr, S_OK);
            proxy = static_cast<void*>(acc.Get()) != ownPointer;
            name = NameOf(acc.Get());
            acc->get_accChildCount(&count);
            VARIANT v;
            if (acc->accNavigate(NAVDIR_FIRSTCHILD, Self(), &v) == S_OK) first = NameOf(AsAccessible(v).Get());
            IDispatch* child = nullptr;
            if (acc->get_accChild(Child(2), &child) == S_OK) {
                TRef<IAccessible> open = AsAccessible(child);
                VARIANT s;
                if (open->get_accState(Self(), &s) == S_OK) state = std::to_string(s.lVal);
            }
        }
        CoUninitialize();
    });
    ASSERT_TRUE(client.PumpUntilDone());
    EXPECT_TRUE(proxy);
    EXPECT_EQ(name, "Bar");
    EXPECT_EQ(count, 6);
    EXPECT_EQ(first, "New");
    // Open's state through the proxy matches the in-process answer: HASPOPUP with FOCUSABLE.
    EXPECT_EQ(state, std::to_string(STATE_SYSTEM_HASPOPUP | STATE_SYSTEM_FOCUSABLE));
}

TEST_F(TBAccBar, TheDefaultActionOfAnItemRunsItsClickFromTheQueue) {
    Make(true);
    // The action selects the item at once and posts the click. OnClick runs only when the GUI
    // thread next processes its queue.
    EXPECT_EQ(ViewerObject(Checked)->accDoDefaultAction(Self()), S_OK);
    // Posted: nothing ran inside the client's call.
    EXPECT_TRUE(Clicks.Captions.empty());
    EXPECT_EQ(View()->Selected(), View()->Find(Checked));
    ASSERT_TRUE(realinput::WaitUntil([&] { return !Clicks.Captions.empty(); }));
    EXPECT_EQ(Clicks.Captions, std::vector<std::string>{"&Checked"});
    // No capture remains, so running the click left no menu loop behind.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(TBAccBar, AQueuedActionIsDroppedWhenTheBarCanNoLongerTakeIt) {
    Make(true);
    EXPECT_EQ(ViewerObject(Checked)->accDoDefaultAction(Self()), S_OK);
    // Before the queue runs, the bar goes out of sight.
    ShowWindow(Window->Host()->Handle(), SW_HIDE);
    realinput::Settle();
    Application->ProcessMessages();
    EXPECT_TRUE(Clicks.Captions.empty());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(View()->State().Contains(vsModal));
}

TEST_F(TBAccBar, TheDefaultActionOfASubmenuOpensItInTheToolbarLoop) {
    Make(true);
    const DWORD gui = GetCurrentThreadId();
    HWND bar = Window->Host()->Handle();
    size_t popupsSeen = 0;
    struct {
        LONG ChildCount = -1;
        std::string Action, ChildName, ChildParentName, FirstChildName;
        LONG ChildRole = 0;
        HRESULT Close = E_PENDING;
        bool ClosedAll = false;
    } open;
    // This thread waits for the single popup and inspects it as a client through proxies. It
    // closes the popup by the item's default action, then presses Esc to leave any loop still
    // running.
    realinput::TInputScript person([&] {
        ASSERT_TRUE(realinput::WaitUntil([] { return PopupWindows().size() == 1; }));
        popupsSeen = PopupWindows().size();
        if (OleAccClient().Present()) {
            // A client looks at the open submenu through the bar, then closes it by the same action.
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            {
                TRef<IAccessible> barObject = ClientObjectOf(bar);
                IDispatch* child = nullptr;
                // Child 2 of the bar is Open.
                if (barObject && barObject->get_accChild(Child(2), &child) == S_OK) {
                    TRef<IAccessible> item = AsAccessible(child);
                    item->get_accChildCount(&open.ChildCount);
                    BSTR text = nullptr;
                    if (item->get_accDefaultAction(Self(), &text) == S_OK) open.Action = Text(text);
                    // While its submenu is open, the item has one child, id 1: the submenu's
                    // object, named after the item.
                    if (item->get_accChild(Child(1), &child) == S_OK) {
                        TRef<IAccessible> menu = AsAccessible(child);
                        open.ChildName = NameOf(menu.Get());
                        VARIANT v;
                        if (menu->get_accRole(Self(), &v) == S_OK) open.ChildRole = v.lVal;
                        IDispatch* parent = nullptr;
                        if (menu->get_accParent(&parent) == S_OK) open.ChildParentName = NameOf(AsAccessible(parent).Get());
                        if (menu->accNavigate(NAVDIR_FIRSTCHILD, Self(), &v) == S_OK)
                            open.FirstChildName = NameOf(AsAccessible(v).Get());
                    }
                    // The same default action that opened the submenu now closes it; while the
                    // submenu is open its name is "Close".
                    open.Close = item->accDoDefaultAction(Self());
                    // Closing must end the whole loop: no capture left on the GUI thread and no
                    // popup window left.
                    open.ClosedAll = realinput::WaitUntil([&] { return !ThreadHasCapture(gui) && PopupWindows().empty(); });
                }
            }
            CoUninitialize();
        }
        // Runs whether the library is there or not, so the GUI thread always leaves its loop and
        // PumpUntilDone can finish.
        EscapeAllLoops(gui);
    });
    // The action returns S_OK before the toolbar loop and its submenu run. They run from the queue
    // while PumpUntilDone pumps.
    EXPECT_EQ(ViewerObject(Open)->accDoDefaultAction(Self()), S_OK);
    ASSERT_TRUE(person.PumpUntilDone());
    EXPECT_EQ(popupsSeen, 1u);
    // Opening a submenu runs no click.
    EXPECT_TRUE(Clicks.Captions.empty());
    EXPECT_FALSE(View()->State().Contains(vsModal));
    if (!OleAccClient().Present()) return;
    EXPECT_EQ(open.ChildCount, 1);
    EXPECT_EQ(open.Action, "Close");
    EXPECT_EQ(open.ChildName, "Open");  // a submenu is named after its item
    EXPECT_EQ(open.ChildRole, ROLE_SYSTEM_MENUPOPUP);
    EXPECT_EQ(open.ChildParentName, "Open");
    EXPECT_EQ(open.FirstChildName, "Recent");
    // Closing the submenu of a bar's item ends the bar's loop too.
    EXPECT_EQ(open.Close, S_OK);
    EXPECT_TRUE(open.ClosedAll);
}

TEST_F(TBAccBar, TakingTheFocusSelectsAndEntersTheToolbarLoop) {
    Make(true);
    const DWORD gui = GetCurrentThreadId();
    bool loopRan = false;
    realinput::TInputScript person([&] {
        loopRan = realinput::WaitUntil([&] { return ThreadHasCapture(gui); });
        EscapeAllLoops(gui);
    });
    // Taking the focus selects Plain at once and enters the toolbar loop from the queue. The
    // person thread sees the loop as the GUI thread's capture.
    EXPECT_EQ(ViewerObject(Plain)->accSelect(SELFLAG_TAKEFOCUS, Self()), S_OK);
    EXPECT_EQ(View()->Selected(), View()->Find(Plain));
    ASSERT_TRUE(person.PumpUntilDone());
    EXPECT_TRUE(loopRan);
    EXPECT_TRUE(Clicks.Captions.empty());  // selected, not executed
}

TEST_F(TBAccBar, TheExitStepCutsOffRemoteClientsAndFreesWhatOnlyTheyHeld) {
    if (!OleAccClient().Present()) GTEST_SKIP() << "no accessibility library";
    Make(true);
    HWND wnd = Window->Host()->Handle();
    const int before = TBAccLiveObjectCount();
    // Hands control between the threads: 1 once the client holds its proxies, 2 once the objects
    // have been disconnected.
    std::atomic<int> phase{0};
    HRESULT afterExit = S_OK, afterExitItem = S_OK;
    realinput::TInputScript client([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        {
            TRef<IAccessible> acc = ClientObjectOf(wnd);
            ASSERT_TRUE(acc);
            LONG count = 0;
            EXPECT_EQ(acc->get_accChildCount(&count), S_OK);
            VARIANT v;
            ASSERT_EQ(acc->accNavigate(NAVDIR_FIRSTCHILD, Self(), &v), S_OK);
            TRef<IAccessible> first = AsAccessible(v);
            phase = 1;
            realinput::WaitUntil([&] { return phase == 2; });
            afterExit = acc->get_accChildCount(&count);
            BSTR name = nullptr;
            afterExitItem = first->get_accName(Self(), &name);
        }
        CoUninitialize();
    });
    ASSERT_TRUE(realinput::WaitUntil([&] { return phase == 1; }));
    // Only the proxies' stubs hold the bar's and its first item's objects now.
    EXPECT_EQ(TBAccLiveObjectCount(), before + 2);
    // Disconnecting drops the stubs' references, so objects only they held are freed and the count
    // returns to its earlier value.
    TBAccDisconnectLiveObjects();
    EXPECT_EQ(TBAccLiveObjectCount(), before);
    phase = 2;
    // The client's calls after phase 2 reach disconnected objects. The pump lets those calls, and
    // the thread, finish.
    ASSERT_TRUE(client.PumpUntilDone());
    // The proxy fails (as disconnected, or as an interface the server no longer knows).
    EXPECT_TRUE(FAILED(afterExit)) << std::hex << afterExit;
    EXPECT_TRUE(FAILED(afterExitItem)) << std::hex << afterExitItem;
}

}  // namespace
