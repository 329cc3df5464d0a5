// What the trading field tests share: a parent window that records what is
// posted to it, typing as the keyboard types, the edit part of a combo box
// taken over, and a fixture that starts each test with Caps Lock off, the
// "." and "," separators and an empty clipboard, and cleans up its windows.
#pragma once

#include "ControlsTestSupport.h"

#include "FrontEnd/Manager/framework/controls/BaseCombo.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Messages/BaseMsg.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A posted message as the parent got it from the queue.
struct Posted {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Posted&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Posted& p)
{
    return out << "{msg " << p.message << ", hi " << HIWORD(p.wParam) << ", lo " << LOWORD(p.wParam) << ", l " << p.lParam
               << "}";
}

// Records the WM_COMMAND, WM_CHAR and WM_LBUTTONDOWN posted to it (what
// comes through the queue: sent notifications are not in the list).
class CParentWnd : public CWnd {
public:
    std::vector<Posted> posted;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->hwnd == m_hWnd
            && (pMsg->message == WM_COMMAND || pMsg->message == WM_CHAR || pMsg->message == WM_LBUTTONDOWN))
            posted.push_back({pMsg->message, pMsg->wParam, pMsg->lParam});
        return FALSE;
    }
    // The posted WM_COMMAND notifications with this code, in order.
    std::vector<Posted> Commands(WORD code) const
    {
        std::vector<Posted> out;
        for (const Posted& p : posted)
            if (p.message == WM_COMMAND && HIWORD(p.wParam) == code)
                out.push_back(p);
        return out;
    }
};

inline Posted Command(HWND from, WORD id, WORD code)
{
    return {WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(from)};
}

// The virtual key of a character on a US keyboard, and whether it needs Shift.
inline UINT KeyOf(wchar_t c, bool& shift)
{
    shift = (c >= L'A' && c <= L'Z') || c == L':' || c == L'*';
    if (c >= L'a' && c <= L'z')
        return c - L'a' + 'A';
    if ((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9'))
        return c;
    switch (c) {
    case L'.': return VK_OEM_PERIOD;
    case L',': return VK_OEM_COMMA;
    case L'-': return VK_OEM_MINUS;
    case L' ': return VK_SPACE;
    case L'/': return VK_OEM_2;
    case L':': return VK_OEM_1;
    case L'*': return '8';
    case L'_': shift = true; return VK_OEM_MINUS;
    case 8: return VK_BACK;
    default: return VK_PACKET;
    }
}

// Types the text into the focus window as the keyboard would (key down,
// the character, key up), each character through the whole way.
inline void Type(const wchar_t* text)
{
    for (const wchar_t* c = text; *c; ++c) {
        bool shift = false;
        const UINT vk = KeyOf(*c, shift);
        const wchar_t typed[2] = {*c, 0};
        qel::gui::SimulateKeyStroke(vk, shift ? qel::gui::kInputShift : 0, typed);
        qel::gui::PumpPending();
    }
}

inline void Key(UINT vk, UINT modifiers = 0)
{
    qel::gui::SimulateKeyStroke(vk, modifiers);
    qel::gui::PumpPending();
}

// One typed character (or a few) into a numeric field of a precision, a
// sign rule and a decimal separator, over a text and a selection.
struct TypingCase {
    const char* what;
    const wchar_t* decimal;
    int precision;
    bool negative;
    const wchar_t* text;
    int start, end;
    const wchar_t* typed;
    const wchar_t* want;
};

template <class TEdit>
void ExpectTyping(TEdit& edit, std::initializer_list<TypingCase> cases)
{
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedSeparators separators(c.decimal, L" ");
        edit.SetPrecision(c.precision);
        edit.SetNegative(c.negative);
        edit.SetWindowText(c.text);
        edit.SetFocus();
        edit.SetSel(c.start, c.end);
        qel::gui::PumpPending();
        Type(c.typed);
        CString text;
        edit.GetWindowText(text);
        EXPECT_EQ(W(text), c.want);
    }
}

// The colour question the edit part of a drop-down combo box asks its
// combo box, asked once: the combo's edit object takes the part over.
inline void AskEditColours(CComboBox& combo)
{
    HWND part = ::GetDlgItem(combo.m_hWnd, static_cast<int>(kComboEditId));
    ASSERT_NE(part, nullptr);
    HDC dc = ::GetDC(part);
    ::SendMessage(combo.m_hWnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(part));
    ::ReleaseDC(part, dc);
}

// The texts of a combo box's list, in order.
inline std::vector<std::wstring> Entries(CComboBox& combo)
{
    std::vector<std::wstring> out;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        out.push_back(W(text));
    }
    return out;
}

inline CString TextOf(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

// A received message of class T decoded from a text frame of its type.
template <class T>
std::unique_ptr<T> DecodeFrame(int msgType, const std::string& body)
{
    char header[CBaseMsg::HeaderLen + 1];
    std::snprintf(header, sizeof header, "1=%06d~2=%04d~", static_cast<int>(body.size()), msgType);
    const std::string frame = header + body;
    CBaseMsg received(MsgTypes::Unknown);
    int bodyLen = 0;
    int type = 0;
    if (CBaseMsg::QelDecodeHeader(frame.data(), static_cast<int>(frame.size()), bodyLen, type) != 0)
        return nullptr;
    received.MsgLen = bodyLen + CBaseMsg::HeaderLen;
    received.MsgBodyLen = bodyLen;
    received.MsgType = type;
    received.Encoding = '1';
    received.BodyOffset = CBaseMsg::HeaderLen;
    received.RawMsg.Assign(frame.data(), received.MsgLen);
    if (bodyLen > 0 && !received.QelDecodeRoutingInfo())
        return nullptr;
    auto msg = std::make_unique<T>(&received);
    if (!msg->QelDecode(nullptr))
        return nullptr;
    return msg;
}

class TradingFieldsTest : public ::testing::Test {
protected:
    CParentWnd parent;

    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        GetKeyboardState(m_savedKeys);
        BYTE keys[256] = {};
        SetKeyboardState(keys);
        m_separators = std::make_unique<ScopedSeparators>(L".", L",");
        qel::gui::SetClipboardText(L"");
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Fields", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        parent.SetActiveWindow();
    }
    void TearDown() override
    {
        std::vector<HWND> tops;
        EnumWindows([](HWND h, LPARAM p) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        }, reinterpret_cast<LPARAM>(&tops));
        // Keys typed with modifiers leave the keyboard's modifier state as
        // their last event had it; plain strokes of the modifiers, while a
        // window still takes keys, clear it.
        for (UINT vk : {VK_CONTROL, VK_SHIFT})
            qel::gui::SimulateKeyStroke(vk);
        Pump();
        for (HWND h : tops)
            DestroyWindow(h);
        Pump();
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD)) {
        }
        SetKeyboardState(m_savedKeys);
        SetQtyShortcutsQuery(nullptr);
        SetGuiResourceModuleQuery(nullptr);
        SetOpenLinkGroupsQuery(nullptr);
        m_separators.reset();
    }
    static void Pump() { qel::gui::PumpPending(); }

    // A child edit of the parent with the focus.
    template <class TEdit>
    void MakeEdit(TEdit& edit, UINT id = 100, int x = 10, int y = 10)
    {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, CRect(x, y, x + 120, y + 22), &parent, id));
        edit.SetFocus();
        Pump();
    }
    // A child combo box of the parent (a drop-down list unless `style` says
    // otherwise); a drop-down one has its edit part taken over and focused.
    template <class TCombo>
    void MakeCombo(TCombo& combo, DWORD style = CBS_DROPDOWNLIST, UINT id = 200, int x = 10, int y = 40)
    {
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | style, CRect(x, y, x + 140, y + 200), &parent, id));
        if ((style & 0x3) == CBS_DROPDOWN) {
            AskEditColours(combo);
            ::SetFocus(::GetDlgItem(combo.m_hWnd, static_cast<int>(kComboEditId)));
        } else {
            combo.SetFocus();
        }
        Pump();
    }

private:
    BYTE m_savedKeys[256] = {};
    std::unique_ptr<ScopedSeparators> m_separators;
};
