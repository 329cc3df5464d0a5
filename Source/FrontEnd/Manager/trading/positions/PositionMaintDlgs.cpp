/*
 * Runs two small dialogs: one takes a contract count and accepts OK only when the count passes
 * Refusal, the other shows three ready-made price texts. The public members are to be filled
 * beforehand, and OnInitDialog copies them into the controls. After an accepted OK, m_contracts
 * holds the entered count. Texts loaded from the resources have a built-in English fallback.
 */
#include "FrontEnd/Manager/trading/positions/PositionMaintDlgs.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/WinCtrl.h"

#include <cwchar>

QEL_USE_RESOURCES(PositionMaint);

namespace {
CString Loaded(UINT id, LPCTSTR english)
{
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(english) : text;
}
} // namespace

// ---------------------------------------------------------------- exercise
UINT CPsExerciseDlg::Refusal(const CString& text, int max, int& contracts)
{
    CString trimmed = text;
    trimmed.Trim();
    wchar_t* end = nullptr;
    const long value = trimmed.IsEmpty() ? 0 : std::wcstol(trimmed.GetString(), &end, 10);
    // The whole text must be a number: end has to reach the terminator, so "12x" is refused like
    // an empty text, "0" or "-3". With max 10, " 7 " gives 7 and "15" gives 6481.
    if (trimmed.IsEmpty() || (end != nullptr && *end != 0) || value <= 0)
        return 6479;
    // Compared as long before the cast, so an overflowing entry, which wcstol clamps to the
    // largest long, cannot wrap into a small count.
    if (value > max)
        return 6481;
    contracts = static_cast<int>(value);
    return 0;
}

BOOL CPsExerciseDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(Loaded(6480, _T("Exercise Option")));
    CString text;
    text.Format(_T("%d"), m_contracts);
    SetDlgItemText(IDC_PS_EXERCISE_QTY, text);
    return TRUE;
}

void CPsExerciseDlg::OnOK()
{
    CString text;
    GetDlgItemText(IDC_PS_EXERCISE_QTY, text);
    int contracts = 0;
    const UINT refusal = Refusal(text, m_max, contracts);
    if (refusal != 0) {
        const LPCTSTR english = refusal == 6479 ? _T("Please enter number of contracts to exercise.")
                                                : _T("Number of contracts to exercise cannot exceed position.");
        ShowAppMessageBox(this, Loaded(refusal, english), Loaded(6480, _T("Exercise Option")), MB_OK | MB_ICONWARNING);
        if (CWnd* edit = GetDlgItem(IDC_PS_EXERCISE_QTY))
            edit->SetFocus();
        // The dialog stays open and m_contracts keeps its earlier value.
        return;
    }
    m_contracts = contracts;
    CDialog::OnOK();
}

// ---------------------------------------------------------------- average prices
BEGIN_MESSAGE_MAP(CPsAvgPriceDlg, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

BOOL CPsAvgPriceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_approximate) {
        CString title;
        GetWindowText(title);
        SetWindowText(title + Loaded(27143, _T(" (Approximate)")));
    }
    SetDlgItemText(IDC_PS_AVG_BUY, m_buyText);
    SetDlgItemText(IDC_PS_AVG_SELL, m_sellText);
    SetDlgItemText(IDC_PS_AVG_NET, m_netText);
    return TRUE;
}

HBRUSH CPsAvgPriceDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The base handler runs first, so that a text colour it may set cannot replace the one chosen
    // below.
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    const int id = pWnd != nullptr ? pWnd->GetDlgCtrlID() : 0;
    if (pDC != nullptr && id == IDC_PS_AVG_BUY)
        pDC->SetTextColor(BuyColour);
    else if (pDC != nullptr && id == IDC_PS_AVG_SELL)
        pDC->SetTextColor(SellColour);
    return brush;
}
