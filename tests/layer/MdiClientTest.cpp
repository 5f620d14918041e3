// The MDI client window of an MDI frame form: made with the form's window, below and beside the form's
// aligned controls, made again with the window, and absent on every other form.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "forms/ExtCtrls.h"
#include "forms/Forms.h"

namespace {

std::wstring ClassOf(HWND wnd) {
    wchar_t name[64] = {};
    GetClassNameW(wnd, name, 64);
    return name;
}

RECT RectInParent(HWND wnd) {
    RECT r;
    GetWindowRect(wnd, &r);
    MapWindowPoints(nullptr, GetParent(wnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST(MdiClient, FillsTheRoomTheAlignedControlsLeave) {
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    form->SetFormStyle(fsMDIForm);
    form->SetBounds(50, 50, 400, 300);
    auto* top = New<TPanel>(form.get());
    top->SetHeight(30);
    top->SetAlign(alTop);
    top->SetParent(form.get());
    HWND client = form->ClientHandle();
    EXPECT_EQ(client, nullptr);  // no window yet
    form->Show();
    client = form->ClientHandle();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(lstrcmpiW(ClassOf(client).c_str(), L"MDIClient"), 0);
    EXPECT_EQ(GetParent(client), form->Handle());
    RECT r = RectInParent(client);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, form->ClientWidth());
    EXPECT_EQ(r.bottom, form->ClientHeight());

    // A taller form: the client follows.
    form->SetHeight(360);
    r = RectInParent(client);
    EXPECT_EQ(r.bottom, form->ClientHeight());

    // Made again with the form's window; gone with the style.
    form->RecreateWnd();
    form->HandleNeeded();
    HWND again = form->ClientHandle();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GetParent(again), form->Handle());
    form->SetFormStyle(fsNormal);
    form->HandleNeeded();
    EXPECT_EQ(form->ClientHandle(), nullptr);
}

TEST(MdiClient, NoneOnOtherForms) {
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    form->SetFormStyle(fsStayOnTop);
    form->HandleNeeded();
    EXPECT_EQ(form->ClientHandle(), nullptr);
}

}  // namespace
