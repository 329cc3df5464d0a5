/*
 * Moves the chart settings between the dialog's members and its controls. OnInitDialog fills the
 * controls, with KindOf choosing the kind entry; OnOK reads them back, TakeKind turns the entry
 * into chart and bar type, and granularity and duration follow from that type, so TakeKind must
 * run first.
 */
#include "FrontEnd/Chart/ChartDialogs.h"

#include "Platform/Gui/StdCtrl.h"

LPCTSTR CQELDlgBaseData::KindName(int kind)
{
    static constexpr LPCTSTR names[KindCount] = {L"Line", L"Bars", L"Days", L"Ticks"};
    return kind >= 0 && kind < KindCount ? names[kind] : L"";
}

int CQELDlgBaseData::KindOf(int chartType, int barType)
{
    if (chartType == 11)
        return barType == BarsAsLine ? KindLine : KindBars;
    return chartType == 12 ? KindDays : KindTicks;
}

void CQELDlgBaseData::TakeKind(int kind)
{
    switch (kind) {
    case KindLine:
        m_nChartType = 11;
        m_nBarType = BarsAsLine;
        break;
    case KindBars:
        m_nChartType = 11;
        // Any other bar style is kept; type 3 must go, or KindOf would give "Line" again.
        if (m_nBarType == BarsAsLine)
            m_nBarType = DefaultBarStyle;
        break;
    case KindDays: m_nChartType = 12; break;
    // Also taken for -1, a kind box without a selection.
    default: m_nChartType = 6; break;
    }
}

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
        // "Line" is a line of the closes of the bars of the minutes given,
        // "Ticks" a line of every trade.
        for (int kind = 0; kind < KindCount; ++kind)
            kinds->AddString(KindName(kind));
        kinds->SetCurSel(KindOf(m_nChartType, m_nBarType));
    }
    if (auto* symbol = static_cast<CEdit*>(GetDlgItem(SymbolEdit)); symbol != nullptr && m_bTyping) {
        GotoDlgCtrl(symbol);
        const int end = m_strSymbol.GetLength();
        symbol->SetSel(end, end);
        // FALSE keeps the focus set here; TRUE would let the dialog choose the first control.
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
    // An unreadable or zero entry becomes 1.
    m_nInterval = ok && interval > 0 ? interval : 1;
    if (auto* kinds = static_cast<CComboBox*>(GetDlgItem(KindCombo)))
        TakeKind(kinds->GetCurSel());
    // Ticks give 1, days 5 and bars 3; the view takes values below 5 as intraday.
    m_nGranularity = m_nChartType == 6 ? 1 : m_nChartType == 12 ? 5 : 3;
    m_nDuration = m_nChartType == 6 ? 1 : -1;
    CDialog::OnOK();
}
