/*
 * Runs the symbol box of the news window: it fills the box, shows by colour whether its text is
 * loaded, and turns keys into loads and focus moves. The box holds what the user typed, while the
 * frame's Symbol holds what was last asked for; comparing the two gives the colour. Loading itself
 * is left to CNewsFrame::LoadHeadlines, which reads the box through Text. Attach must come after
 * the bar's window is created and before the box is used.
 */
#include "FrontEnd/Manager/market/news/NewsFilterBar.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/market/news/NewsArticleView.h"
#include "FrontEnd/Manager/market/news/NewsFrame.h"
#include "FrontEnd/Manager/market/news/NewsHeadlineView.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

// A failed fetch wins over a match: the text then equals the symbol, but its headlines did not
// arrive.
COLORREF NewsStateColour(bool loadFailed, const CString& text, const CString& symbol)
{
    if (loadFailed)
        return newswnd::FailedColour;
    return text == symbol ? newswnd::LoadedColour : newswnd::PendingColour;
}

BEGIN_MESSAGE_MAP(CNewsFilterBar, CQelDlgBar)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CNewsFilterBar::OnIdleUpdateCmdUI)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CNewsFilterBar::CNewsFilterBar(CNewsFrame& frame) : m_frame(frame)
{
    m_crEdit = StateColour;
}

void CNewsFilterBar::Attach()
{
    Box.SubclassDlgItem(newswnd::SymbolBoxId, this);
    Box.LimitText(30);
    m_crEdit = StateColour;
    UpdateEditBrush();
}

CString CNewsFilterBar::Text() const
{
    CString text;
    if (Box.GetSafeHwnd() != nullptr)
        Box.GetWindowText(text);
    return text;
}

void CNewsFilterBar::SetText(const CString& text)
{
    // Cut here as well, because the limit of an edit control holds for typing and not for text set
    // by code.
    if (Box.GetSafeHwnd() != nullptr)
        Box.SetWindowText(text.Left(30));
}

// Takes the first source that applies: a start symbol given to the frame, the frame's own symbol
// for a template section, or the symbol saved in the ini file.
void CNewsFilterBar::InitSymbol()
{
    if (const CGlobal* global = CGlobal::Instance())
        Box.SetAutoComplete(global->Settings.SymAutoComplete);
    if (!m_frame.StartSymbol.IsEmpty()) {
        // Once: a later re-subscription keeps what the user typed since.
        SetText(m_frame.StartSymbol.Left(255));
        m_frame.StartSymbol.Empty();
        return;
    }
    if (m_frame.SectionName.Find(_T("-0")) >= 0) {
        SetText(m_frame.Symbol);
        // The symbol now stands in the box only. With Symbol changed, the next LoadHeadlines sees
        // a difference and fetches instead of returning early.
        if (!m_frame.Symbol.IsEmpty())
            m_frame.Symbol = newswnd::NoSymbol;
        return;
    }
    const CGlobal* global = CGlobal::Instance();
    const CString ini = global != nullptr ? global->LastStateIni : CString();
    SetText(GetPrivateProfileString(m_frame.SectionName, _T("Symbol"), _T(""), ini).Left(255));
}

void CNewsFilterBar::UpdateStateColor()
{
    const COLORREF colour = NewsStateColour(m_frame.LoadFailed, Text(), m_frame.Symbol);
    // This runs at every idle update, so it repaints only when the colour changes.
    if (colour == StateColour)
        return;
    StateColour = colour;
    m_crEdit = colour;
    UpdateEditBrush();
    if (Box.GetSafeHwnd() != nullptr) {
        Box.Invalidate(FALSE);
        // The edit field inside the combo box is a window of its own and needs its own repaint.
        if (Box.m_edit.GetSafeHwnd() != nullptr)
            Box.m_edit.Invalidate(FALSE);
        Box.UpdateWindow();
    }
}

void CNewsFilterBar::FocusSymbolBox()
{
    if (Box.GetSafeHwnd() != nullptr)
        Box.SetFocus();
}

bool CNewsFilterBar::OwnsWindow(HWND hwnd) const
{
    return hwnd != nullptr && (hwnd == Box.GetSafeHwnd() || hwnd == Box.m_edit.GetSafeHwnd());
}

void CNewsFilterBar::SelectTextWhenFocused()
{
    if (Box.m_edit.GetSafeHwnd() != nullptr && ::GetFocus() == Box.m_edit.GetSafeHwnd()) {
        Box.m_edit.SetSel(0, -1);
        Box.m_edit.SendMessage(EM_SCROLLCARET);
    }
}

HBRUSH CNewsFilterBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const HBRUSH brush = CQelDlgBar::OnCtlColor(pDC, pWnd, nCtlColor);
    const int id = pWnd != nullptr ? pWnd->GetDlgCtrlID() : 0;
    // Black text on the yellow of a failed fetch, light text on the two darker colours.
    if (pDC != nullptr && (id == static_cast<int>(newswnd::SymbolBoxId) || id == 1001))
        pDC->SetTextColor(StateColour == newswnd::FailedColour ? RGB(0, 0, 0) : RGB(230, 230, 230));
    return brush;
}

LRESULT CNewsFilterBar::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    UpdateStateColor();
    return 0;
}

BOOL CNewsFilterBar::PreTranslateMessage(MSG* pMsg)
{
    // Bit 30 is set when the key was already down, which marks auto-repeat.
    const bool repeat = (pMsg->lParam & 0x40000000) != 0;
    if (pMsg->message >= WM_KEYDOWN && pMsg->message <= WM_KEYDOWN + 9 && !repeat
        && TranslateViewHotKey(this, pMsg))
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && OwnsWindow(pMsg->hwnd)) {
        const CGlobal* global = CGlobal::Instance();
        const bool ctrl = global != nullptr && global->IsKeyHeld(VK_CONTROL);
        const bool shift = global != nullptr && global->IsKeyHeld(VK_SHIFT);
        // A held Enter loads once. The list is closed first, and the key still goes on to the base
        // class.
        if (pMsg->wParam == VK_RETURN && !repeat) {
            Box.ShowDropDown(FALSE);
            m_frame.LoadHeadlines(false, true, false);
        } else if (pMsg->wParam == VK_BACK) {
            // Empties the whole box before the edit field sees the key, which then finds nothing
            // to delete.
            SetText(CString());
        } else if (pMsg->wParam == VK_TAB && !ctrl) {
            // Both panes can be null; Tab is consumed even then.
            CWnd* target = shift ? static_cast<CWnd*>(m_frame.Story) : static_cast<CWnd*>(m_frame.Headlines);
            if (target != nullptr)
                target->SetFocus();
            return TRUE;
        }
    }
    return CQelDlgBar::PreTranslateMessage(pMsg);
}

BOOL CNewsFilterBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only menu and accelerator commands have an lParam of 0; the box's notifications pass on.
    if (lParam == 0 && m_frame.RunHotKeyCommand(LOWORD(wParam)))
        return TRUE;
    return CQelDlgBar::OnCommand(wParam, lParam);
}
