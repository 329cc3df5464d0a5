// The standard controls through their class library wrappers: the order of
// their notifications as Windows sends them, characters passing through
// PreTranslateMessage and the control's own handler before the toolkit sees
// them, a project's edit class taking over a dialog's edit, owner drawing
// and check list boxes.
#include "GuiTest.h"
#include "TestResourceIds.h"

#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

#include <cwctype>

namespace {

using qel::gui::SimulateKeyStroke;

// Types text into the focus window, one key per character.
void Type(const wchar_t* text)
{
    for (const wchar_t* p = text; *p; ++p) {
        const wchar_t s[2] = {*p, 0};
        const UINT vk = std::iswalnum(static_cast<wint_t>(*p)) ? static_cast<UINT>(std::towupper(static_cast<wint_t>(*p))) : 0;
        SimulateKeyStroke(vk, 0, s);
    }
    qel::gui::PumpPending();
}

// A parent that records the notification codes its controls send.
class CNotifyLog : public CWnd {
public:
    struct Entry {
        UINT id;
        UINT code;
    };
    std::vector<Entry> log;

    std::vector<UINT> Codes(UINT id) const
    {
        std::vector<UINT> out;
        for (const Entry& e : log)
            if (e.id == id)
                out.push_back(e.code);
        return out;
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        log.push_back({LOWORD(wParam), HIWORD(wParam)});
        return CWnd::OnCommand(wParam, lParam);
    }
};

// An edit of the project's own kind: only digits and backspace reach the
// field (its OnChar), and a minus sign is refused before any handler
// (PreTranslateMessage), as the program's key filters do.
class CDigitEdit : public CEdit {
public:
    int preSubclassCalls = 0;
    std::vector<UINT> refused;
    std::vector<UINT> preTranslated;

protected:
    void PreSubclassWindow() override
    {
        ++preSubclassCalls;
        CEdit::PreSubclassWindow();
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_CHAR) {
            preTranslated.push_back(static_cast<UINT>(pMsg->wParam));
            if (pMsg->wParam == L'-')
                return TRUE;
        }
        return CEdit::PreTranslateMessage(pMsg);
    }
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        if ((nChar >= L'0' && nChar <= L'9') || nChar == VK_BACK)
            CEdit::OnChar(nChar, nRepCnt, nFlags);
        else
            refused.push_back(nChar);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDigitEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

class StdCtrlTest : public GuiTest {};

TEST_F(StdCtrlTest, SubclassedDialogEditFiltersCharacters)
{
    CDialog dlg(IDD_ORDER);
    ASSERT_TRUE(dlg.Create(IDD_ORDER));
    dlg.ShowWindow(SW_SHOW);
    CDigitEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(IDC_PRICE, &dlg));
    EXPECT_EQ(edit.preSubclassCalls, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(edit.m_hWnd), &edit);
    edit.SetFocus();
    Pump();

    Type(L"1a2-3.");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"123"));
    // Every character was offered to PreTranslateMessage first; the minus
    // sign went no further, the letter and the period reached OnChar only.
    EXPECT_EQ(edit.preTranslated, (std::vector<UINT>{L'1', L'a', L'2', L'-', L'3', L'.'}));
    EXPECT_EQ(edit.refused, (std::vector<UINT>{L'a', L'.'}));

    SimulateKeyStroke(VK_BACK, 0, L"\b");
    Pump();
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"12"));

    // Given back, the edit takes every character again.
    edit.UnsubclassWindow();
    ::SetFocus(dlg.GetDlgItem(IDC_PRICE)->m_hWnd);
    Type(L"x");
    dlg.GetDlgItemText(IDC_PRICE, text);
    EXPECT_EQ(text, CString(L"12x"));
    dlg.DestroyWindow();
}

} // namespace
