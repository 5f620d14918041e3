#pragma once
// Messages as objects see them, and the layer's own control notifications.
//
// TMessage carries a window message (or a private one) through TObject::Dispatch and the controls'
// WndProc. The CM_* notifications are sent by the property setters of the controls (colour, font, text,
// enabled, visible, ...) so that a control and its children can react; CN_* are the system controls'
// WM_COMMAND / WM_NOTIFY / WM_DRAWITEM / WM_CTLCOLOR* messages reflected back from the parent to the control
// they concern. None of these numbers collides with the toolbar framework's private messages
// (0x4ED, 0x4EE, 0x500, 0x538, 0x53A, 0x62A, 0x955, 0x956).

#include <cstdint>

struct TMessage {
    std::uint32_t Msg = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};

// A key message (WM_KEYDOWN and kin) as the short-cut hooks see it; CharCode 0 swallows the key.
struct TWMKey {
    std::uint32_t Msg = 0;
    std::uint16_t CharCode = 0;
    std::intptr_t KeyData = 0;
    std::intptr_t Result = 0;
};

constexpr std::uint32_t CM_BASE = 0xB000;
constexpr std::uint32_t CM_ACTIVATE = CM_BASE + 0x00;
constexpr std::uint32_t CM_DEACTIVATE = CM_BASE + 0x01;
constexpr std::uint32_t CM_CANCELMODE = CM_BASE + 0x04;
constexpr std::uint32_t CM_DIALOGKEY = CM_BASE + 0x05;        // WParam = virtual key; answer 1 = used
constexpr std::uint32_t CM_DIALOGCHAR = CM_BASE + 0x06;       // WParam = character; answer 1 = used
constexpr std::uint32_t CM_FOCUSCHANGED = CM_BASE + 0x07;     // LParam = the newly focused TWinControl*
constexpr std::uint32_t CM_PARENTFONTCHANGED = CM_BASE + 0x08;
constexpr std::uint32_t CM_PARENTCOLORCHANGED = CM_BASE + 0x09;
constexpr std::uint32_t CM_HITTEST = CM_BASE + 0x0A;
constexpr std::uint32_t CM_VISIBLECHANGED = CM_BASE + 0x0B;   // WParam = new Visible
constexpr std::uint32_t CM_ENABLEDCHANGED = CM_BASE + 0x0C;
constexpr std::uint32_t CM_COLORCHANGED = CM_BASE + 0x0D;
constexpr std::uint32_t CM_FONTCHANGED = CM_BASE + 0x0E;
constexpr std::uint32_t CM_CURSORCHANGED = CM_BASE + 0x0F;
constexpr std::uint32_t CM_TEXTCHANGED = CM_BASE + 0x12;
constexpr std::uint32_t CM_MOUSEENTER = CM_BASE + 0x13;       // LParam = the control entered (or 0)
constexpr std::uint32_t CM_MOUSELEAVE = CM_BASE + 0x14;
constexpr std::uint32_t CM_MENUCHANGED = CM_BASE + 0x15;
constexpr std::uint32_t CM_APPKEYDOWN = CM_BASE + 0x16;
constexpr std::uint32_t CM_APPSYSCOMMAND = CM_BASE + 0x17;
constexpr std::uint32_t CM_SHOWINGCHANGED = CM_BASE + 0x19;
constexpr std::uint32_t CM_ENTER = CM_BASE + 0x1A;
constexpr std::uint32_t CM_EXIT = CM_BASE + 0x1B;
constexpr std::uint32_t CM_WANTSPECIALKEY = CM_BASE + 0x1E;
constexpr std::uint32_t CM_RELEASE = CM_BASE + 0x21;
constexpr std::uint32_t CM_SHOWHINTCHANGED = CM_BASE + 0x22;
constexpr std::uint32_t CM_SYSCOLORCHANGE = CM_BASE + 0x24;
constexpr std::uint32_t CM_WININICHANGE = CM_BASE + 0x25;     // system settings changed
constexpr std::uint32_t CM_TABSTOPCHANGED = CM_BASE + 0x28;
constexpr std::uint32_t CM_CHILDKEY = CM_BASE + 0x2E;
constexpr std::uint32_t CM_HINTSHOW = CM_BASE + 0x30;         // LParam = THintInfo*; answer 1 = no hint
constexpr std::uint32_t CM_RECREATEWND = CM_BASE + 0x33;
constexpr std::uint32_t CM_INVALIDATE = CM_BASE + 0x34;
constexpr std::uint32_t CM_CONTROLCHANGE = CM_BASE + 0x36;    // WParam = TControl*, LParam = 1 inserted / 0 removed
constexpr std::uint32_t CM_CONTROLLISTCHANGE = CM_BASE + 0x2C;  // same, sent before the list changes
constexpr std::uint32_t CM_PARENTSHOWHINTCHANGED = CM_BASE + 0x23;

constexpr std::uint32_t CN_BASE = 0xBC00;  // CN_BASE + WM_xxx: a notification reflected to its control
