#include "FrontEnd/Chart/ChartDialogs.h"

#include "Platform/Gui/StdCtrl.h"

BOOL CQELDlgBaseData::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    SetDlgItemText(SymbolEdit, m_strSymbol);
    SetDlgItemText(ExchangeEdit, m_strExchange);
    SetDlgItemInt(IntervalEdit, static_cast<UINT>(m_nInterval));
    if (auto* kinds = static_cast<CComboBox*>(GetDlgItem(KindCombo))) {
        kinds->ResetContent();
        kinds->AddString(L"Line");
        kinds->AddString(L"Bars");
        kinds->AddString(L"Days");
        kinds->SetCurSel(m_nChartType == 11 ? 1 : m_nChartType == 12 ? 2 : 0);
    }
    if (auto* symbol = static_cast<CEdit*>(GetDlgItem(SymbolEdit)); symbol != nullptr && m_bTyping) {
        GotoDlgCtrl(symbol);
        const int end = m_strSymbol.GetLength();
        symbol->SetSel(end, end);
        return FALSE;
    }
    return TRUE;
}

void CQELDlgBaseData::OnOK()
{
    GetDlgItemText(SymbolEdit, m_strSymbol);
    m_strSymbol.Trim();
    m_strSymbol.MakeUpper();
    GetDlgItemText(ExchangeEdit, m_strExchange);
    m_strExchange.Trim();
    if (m_strExchange.IsEmpty())
        m_strExchange = L"*";
    BOOL ok = FALSE;
    const int interval = static_cast<int>(GetDlgItemInt(IntervalEdit, &ok, FALSE));
    m_nInterval = ok && interval > 0 ? interval : 1;
    if (auto* kinds = static_cast<CComboBox*>(GetDlgItem(KindCombo))) {
        const int kind = kinds->GetCurSel();
        m_nChartType = kind == 1 ? 11 : kind == 2 ? 12 : 6;
    }
    m_nGranularity = m_nChartType == 6 ? 1 : m_nChartType == 12 ? 5 : 3;
    m_nDuration = m_nChartType == 6 ? 1 : -1;
    CDialog::OnOK();
}
