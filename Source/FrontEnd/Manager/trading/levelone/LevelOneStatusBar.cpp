// The Level I window's status bar: the message text, the short-sale,
// easy-to-borrow and messenger indicators and the position.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "Platform/Gui/MessageMap.h"

BEGIN_MESSAGE_MAP(CL1StatusDlgBar, CQelDlgBar)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void CL1StatusDlgBar::SetField(UINT id, const CString& text)
{
    if (CWnd* field = GetDlgItem(id)) {
        field->SetWindowText(text);
        field->Invalidate();
        field->UpdateWindow();
    }
}

void CL1StatusDlgBar::Reset()
{
    MessageText.Empty();
    MessageColour = 0;
    SetField(IDC_L1_STATUS_MSG, CString());
    RefreshPosition();
    RefreshEtb();
    RefreshTpp();
}

void CL1StatusDlgBar::ShowMessage(const CString& text, COLORREF colour)
{
    MessageText = text;
    MessageColour = colour;
    SetField(IDC_L1_STATUS_MSG, text);
}

void CL1StatusDlgBar::RefreshPosition()
{
    CString text;
    if (m_frame != nullptr && m_frame->PositionQty != 0)
        text.Format(_T("Pos: %d"), m_frame->PositionQty);
    SetField(IDC_L1_STATUS_POS, text);
}

void CL1StatusDlgBar::RefreshEtb()
{
    SetField(IDC_L1_STATUS_ETB, m_frame != nullptr && m_frame->Etb ? CString(_T("ETB")) : CString());
}

void CL1StatusDlgBar::RefreshTpp()
{
    SetField(IDC_L1_STATUS_TPP, m_frame != nullptr && m_frame->Tpp ? CString(_T("TPP")) : CString());
}

void CL1StatusDlgBar::RefreshMessenger()
{
    SetField(IDC_L1_STATUS_MESSENGER, CString());
}

HBRUSH CL1StatusDlgBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CQelDlgBar::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd != nullptr && pWnd->GetDlgCtrlID() == IDC_L1_STATUS_MSG)
        pDC->SetTextColor(MessageColour);
    return brush;
}
