// The status bar's lamps: "D" for the connect server, "Q" for the quote
// servers, each repainted only when its icon changes; a double click on the
// "M" lamp opens the messenger.
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "Platform/Gui/CmdTarget.h"

namespace {

constexpr int LinkLampPane = 8;
constexpr int QuoteLampPane = 9;
constexpr COLORREF DarkRed = RGB(128, 0, 0);
constexpr COLORREF Green = RGB(0, 128, 0);
constexpr COLORREF Olive = RGB(192, 192, 0);
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);

} // namespace

bool CGlobal::AllQuoteServersUp() const
{
    // No entry down: an empty list too (the "Q" lamp tells that case apart).
    return AllQuoteServersConnected();
}

int CMainFrame::LinkState() const
{
    if (!m_global.LoggedIn)
        return 0;
    return m_global.WarningState == 2 ? 2 : 1;
}

bool CMainFrame::SetLamp(int pane, HICON icon, COLORREF background, COLORREF text)
{
    if (LampIcons[pane] == icon)
        return false;
    LampIcons[pane] = icon;
    ++LampRepaints;
    if (StatusBar.GetSafeHwnd() == nullptr)
        return true;
    StatusBar.SetPaneIcon(pane, icon);
    StatusBar.SetBkgrndColor(pane, background);
    StatusBar.SetTextColor(pane, text);
    StatusBar.Invalidate();
    StatusBar.UpdateWindow();
    return true;
}

bool CMainFrame::UpdateLinkLamp()
{
    switch (LinkState()) {
    case 1: return SetLamp(LinkLampPane, m_global.Icons[CGlobal::LampOnIcon], Green, White);
    case 2: return SetLamp(LinkLampPane, m_global.Icons[CGlobal::LampWarningIcon], Olive, Black);
    default: return SetLamp(LinkLampPane, m_global.Icons[CGlobal::LampOffIcon], DarkRed, White);
    }
}

bool CMainFrame::UpdateQuoteLamp()
{
    if (m_global.Settings.QuoteEntries.empty())
        return SetLamp(QuoteLampPane, m_global.Icons[CGlobal::LampOffIcon], DarkRed, White);
    if (m_global.AllQuoteServersUp())
        return SetLamp(QuoteLampPane, m_global.Icons[CGlobal::LampOnIcon], Green, White);
    return SetLamp(QuoteLampPane, m_global.Icons[CGlobal::LampWarningIcon], Olive, Black);
}

void CMainFrame::OnUpdateLinkLamp(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    UpdateLinkLamp();
}

void CMainFrame::OnUpdateQuoteLamp(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    UpdateQuoteLamp();
}

void CMainFrame::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The status bar passes its double clicks on in its own coordinates.
    CPoint local = point;
    if (StatusBar.GetSafeHwnd() != nullptr && StatusBar.GetPaneAtPoint(local) == IndicatorPane) {
        OnMessenger();
        return;
    }
    CBaseFrame::OnLButtonDblClk(nFlags, point);
}
