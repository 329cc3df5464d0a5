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

namespace {

class StdCtrlNotifyTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(CreateTop(parent, 50, 50, 400, 300));
    }
    CNotifyLog parent;
};

TEST_F(StdCtrlNotifyTest, EditSendsUpdateBeforeChangeAndTakesCaseStyles)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL | ES_UPPERCASE, CRect(10, 10, 150, 32), &parent, 10));
    edit.SetFocus();
    Pump();
    EXPECT_EQ(parent.Codes(10), (std::vector<UINT>{EN_SETFOCUS}));
    parent.log.clear();

    Type(L"ab");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"AB"));
    // One update and one change per character, the update first.
    EXPECT_EQ(parent.Codes(10), (std::vector<UINT>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));

    // A full edit refuses the character and says so.
    parent.log.clear();
    edit.LimitText(2);
    EXPECT_EQ(edit.GetLimitText(), 2u);
    Type(L"c");
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"AB"));
    EXPECT_EQ(parent.Codes(10), (std::vector<UINT>{EN_MAXTEXT}));

    // ... unless the character replaces the selection.
    parent.log.clear();
    edit.SetSel(0, 1);
    Type(L"x");
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"XB"));
    int from = -1, to = -1;
    edit.GetSel(from, to);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 1);

    CEdit other;
    ASSERT_TRUE(other.Create(WS_VISIBLE, CRect(10, 40, 150, 62), &parent, 11));
    parent.log.clear();
    other.SetFocus();
    Pump();
    EXPECT_EQ(parent.Codes(10), (std::vector<UINT>{EN_KILLFOCUS}));
    EXPECT_EQ(parent.Codes(11), (std::vector<UINT>{EN_SETFOCUS}));
}

TEST_F(StdCtrlNotifyTest, MultiLineEditCountsLineBreaksAsTwoCharacters)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, CRect(10, 10, 200, 100), &parent, 12));
    edit.SetWindowText(L"first\r\nsecond line\r\nx");
    EXPECT_EQ(edit.GetLineCount(), 3);
    EXPECT_EQ(edit.GetWindowTextLength(), 21);
    EXPECT_EQ(edit.LineIndex(0), 0);
    EXPECT_EQ(edit.LineIndex(1), 7);
    EXPECT_EQ(edit.LineIndex(2), 20);
    EXPECT_EQ(edit.LineIndex(3), -1);
    EXPECT_EQ(edit.LineLength(edit.LineIndex(1)), 11);
    EXPECT_EQ(edit.LineFromChar(8), 1);
    TCHAR buffer[32] = {};
    const int n = edit.GetLine(1, buffer, 32);
    EXPECT_EQ(CString(buffer, n), CString(L"second line"));
    // A short buffer gets what fits, unterminated.
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_EQ(edit.GetLine(1, buffer, 3), 3);
    EXPECT_EQ(CString(buffer, 4), CString(L"sec#"));

    edit.SetSel(7, 13);
    int from = 0, to = 0;
    edit.GetSel(from, to);
    EXPECT_EQ(from, 7);
    EXPECT_EQ(to, 13);
    edit.ReplaceSel(L"2nd");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"first\r\n2nd line\r\nx"));
}

// A parent that colours its edits dark through WM_CTLCOLOREDIT.
class CColourParent : public CWnd {
public:
    int asked = 0;
    HBRUSH brush = CreateSolidBrush(RGB(24, 24, 24));
    ~CColourParent() override { DeleteObject(brush); }

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd*, UINT nCtlColor)
    {
        if (nCtlColor != CTLCOLOR_EDIT)
            return nullptr;
        ++asked;
        pDC->SetTextColor(RGB(230, 230, 230));
        pDC->SetBkColor(RGB(24, 24, 24));
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourParent, CWnd)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST_F(StdCtrlNotifyTest, EditAsksItsParentForColours)
{
    CColourParent dark;
    ASSERT_TRUE(CreateTop(dark, 50, 50, 200, 100));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(10, 10, 150, 32), &dark, 13));
    Pump();
    Pump();
    EXPECT_GE(dark.asked, 1);
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(edit.m_hWnd, TRUE);
    EXPECT_EQ(image.GetPixel(image.Width() / 2, image.Height() / 2), RGB(24, 24, 24));
}

} // namespace
