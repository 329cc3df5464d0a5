/*
 * Fills the recipient kind list from resource strings, turns the chosen text back into a
 * one-character code, and passes Tab and right-button input on to the messenger frame.
 * InitRecipients has to run once the dialog's controls exist, because it attaches to them; the two
 * text getters return an empty string when their control has no window. A kind is known by its
 * displayed text alone, so the list, the enabling of the trader box and KindCode must go on using
 * the same four string resources.
 */
#include "FrontEnd/Manager/market/messenger/MailRecipientBar.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/market/messenger/MailFrame.h"
#include "FrontEnd/Manager/market/messenger/MailViews.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinUser.h"

namespace {
constexpr UINT AllText = 3486, ManagersText = 6215, SupersText = 6214, SpecificText = 6213;
} // namespace

BEGIN_MESSAGE_MAP(CMailRecipientDlgBar, CQelDlgBar)
    ON_UPDATE_COMMAND_UI(CMailRecipientDlgBar::TraderId, &CMailRecipientDlgBar::OnUpdateTrader)
    ON_UPDATE_COMMAND_UI(CMailRecipientDlgBar::TraderLabelId, &CMailRecipientDlgBar::OnUpdateTrader)
    ON_UPDATE_COMMAND_UI(CMailRecipientDlgBar::SendId, &CMailRecipientDlgBar::OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(CMailRecipientDlgBar::ClearId, &CMailRecipientDlgBar::OnUpdateAlways)
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CMailRecipientDlgBar::CMailRecipientDlgBar(CMailMsgFrame& frame) : m_frame(frame) {}

void CMailRecipientDlgBar::InitRecipients()
{
    Trader.SubclassDlgItem(TraderId, this);
    Trader.ResetContent();
    // The handle test skips a kind combo that is already attached, so that a refill does not count
    // as a failed subclassing.
    if (Kinds.GetSafeHwnd() == nullptr && !Kinds.SubclassDlgItem(KindId, this))
        return;
    CComboBox* kinds = &Kinds;
    kinds->ResetContent();
    kinds->AddString(LoadResString(SpecificText));
    const CGlobal* global = CGlobal::Instance();
    const TCHAR type = global != nullptr ? global->StationType : 0;
    if (type != 0 && type != _T('T')) {
        // Each insert goes to index 0 and pushes the others down, so the finished order is
        // AllText, ManagersText, SupersText, SpecificText.
        kinds->InsertString(0, LoadResString(SupersText));
        kinds->InsertString(0, LoadResString(ManagersText));
        kinds->InsertString(0, LoadResString(AllText));
    } else {
        // A trader writes to specific users only.
        kinds->EnableWindow(FALSE);
    }
    // Found by text, because the entry is at index 3 in the full list but at index 0 for a trader
    // station.
    kinds->SetCurSel(kinds->FindStringExact(-1, LoadResString(SpecificText)));
}

CString CMailRecipientDlgBar::KindText() const
{
    CString text;
    if (const CWnd* kinds = GetDlgItem(static_cast<int>(KindId)))
        kinds->GetWindowText(text);
    return text;
}

CString CMailRecipientDlgBar::TraderText() const
{
    CString text;
    if (Trader.GetSafeHwnd() != nullptr)
        Trader.GetWindowText(text);
    return text;
}

char CMailRecipientDlgBar::KindCode(const CString& kind)
{
    if (kind == LoadResString(AllText))
        return '*';
    if (kind == LoadResString(ManagersText))
        return 'M';
    if (kind == LoadResString(SupersText))
        return 'S';
    if (kind == LoadResString(SpecificText))
        return 'T';
    return 0;
}

void CMailRecipientDlgBar::OnUpdateTrader(CCmdUI* pCmdUI) { pCmdUI->Enable(KindText() == LoadResString(SpecificText)); }

void CMailRecipientDlgBar::OnUpdateAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

BOOL CMailRecipientDlgBar::PreTranslateMessage(MSG* pMsg)
{
    const CGlobal* global = CGlobal::Instance();
    const bool ctrl = global != nullptr && global->IsKeyHeld(VK_CONTROL);
    // The key can be addressed to the combo or to the edit inside it, so both handles are tested.
    // Ctrl+Tab goes on to the base class.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && !ctrl && Trader.GetSafeHwnd() != nullptr
        && (pMsg->hwnd == Trader.GetSafeHwnd() || pMsg->hwnd == Trader.m_edit.GetSafeHwnd())) {
        if (m_frame.OutBox != nullptr)
            m_frame.OutBox->SetFocus();
        return TRUE;
    }
    return CQelDlgBar::PreTranslateMessage(pMsg);
}

void CMailRecipientDlgBar::OnRButtonDown(UINT, CPoint point)
{
    // The drag helper gets screen points in all three handlers; client points would shift as the
    // window moves under the cursor.
    ClientToScreen(&point);
    m_drag.Press(*this, &m_frame, point);
}

void CMailRecipientDlgBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // A copy is converted, since the base class needs the client point when the move is no part of
    // a drag.
    CPoint screen = point;
    ClientToScreen(&screen);
    if (!m_drag.Move(screen))
        CQelDlgBar::OnMouseMove(nFlags, point);
}

void CMailRecipientDlgBar::OnRButtonUp(UINT, CPoint point)
{
    ClientToScreen(&point);
    if (m_drag.Release(point))
        ShowEditWindowMenu(mailwnd::MenuId, point, &m_frame, TPM_RIGHTBUTTON);
}
