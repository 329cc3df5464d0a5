#include "FrontEnd/Manager/core/app/marketdata/SwSettingsPages.h"

#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinCtrl.h"

#include <iterator>

QEL_USE_RESOURCES(SwSettingsPages);

namespace {

constexpr UINT ImbalanceIds[7] = {1316, 1317, 1318, 1319, 1320, 1321, 1322};

// The choices of the highlight combos in list order, and their stored
// numbers.
constexpr int Types[] = {1, 2, 3};
constexpr int Styles[] = {1, 2, 3};
constexpr int BasedOn[] = {2, 3, 22};

template <std::size_t N> int IndexOf(const int (&values)[N], int value)
{
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return static_cast<int>(i);
    return 0;
}

void Fill(CWnd& page, UINT id, std::initializer_list<const wchar_t*> texts)
{
    if (auto* combo = static_cast<CComboBox*>(page.GetDlgItem(static_cast<int>(id))))
        for (const wchar_t* text : texts)
            combo->AddString(text);
}

} // namespace

IMPLEMENT_DYNAMIC(CSwGeneralPg, CPropertyPage)

CSwGeneralPg::CSwGeneralPg() : CPropertyPage(IDD) {}

CSwGeneralPg::~CSwGeneralPg() = default;

BOOL CSwGeneralPg::OnInitDialog()
{
    m_columnList.SubclassDlgItem(ColumnsId, this);
    m_columnList.SetCheckStyle(BS_AUTOCHECKBOX);
    for (int column = 0; column < ColumnCount; ++column) {
        const int item = m_columnList.AddString(m_titles[static_cast<std::size_t>(column)]);
        m_columnList.SetCheck(item, m_columns[static_cast<std::size_t>(column)] ? 1 : 0);
    }
    Fill(*this, PropagateModeId, {L"All settings", L"Changes only"});
    CPropertyPage::OnInitDialog();
    return TRUE;
}

void CSwGeneralPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, GridLinesId, m_gridLines);
    DDX_Text(pDX, PrecisionId, m_localPrec);
    DDX_Check(pDX, PropagateId, m_propagate);
    DDX_CBIndex(pDX, PropagateModeId, m_propagateMode);
}

void CSwGeneralPg::OnOK()
{
    if (m_columnList.GetSafeHwnd() != nullptr)
        for (int column = 0; column < ColumnCount && column < m_columnList.GetCount(); ++column)
            m_columns[static_cast<std::size_t>(column)] = m_columnList.GetCheck(column) != 0;
    CPropertyPage::OnOK();
}

IMPLEMENT_DYNAMIC(CSwMiscPg, CPropertyPage)

BOOL CSwMiscPg::OnInitDialog()
{
    Fill(*this, TypeId, {L"None", L"Row", L"Column"});
    Fill(*this, StyleId, {L"Border", L"Solid", L"Text"});
    Fill(*this, BasedOnId, {L"Last", L"Change", L"Open Chg"});
    Fill(*this, DurationId, {L"Infinite", L"Specific"});
    Fill(*this, SymbolsId, {L"All", L"Specific"});
    Fill(*this, IntervalId, {L"2", L"5", L"10", L"15", L"30", L"60"});
    Fill(*this, DoubleClickId,
         {L"None", L"Edit symbol", L"Set link symbol", L"Switch to focus window", L"Open Level I", L"Open Level II",
          L"Open Mini", L"Open Classic Chart", L"Open Chart", L"Open Exchange Alerts"});
    CPropertyPage::OnInitDialog();
    return TRUE;
}

void CSwMiscPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    int type = IndexOf(Types, m_hiliteType), style = IndexOf(Styles, m_hiliteStyle), based = IndexOf(BasedOn, m_basedOn);
    DDX_CBIndex(pDX, TypeId, type);
    DDX_CBIndex(pDX, StyleId, style);
    DDX_CBIndex(pDX, BasedOnId, based);
    DDX_CBIndex(pDX, DurationId, m_duration);
    DDX_CBIndex(pDX, SymbolsId, m_symbols);
    DDX_Text(pDX, SecondsId, m_seconds);
    DDX_Check(pDX, AutoSortId, m_autoSort);
    DDX_CBIndex(pDX, IntervalId, m_interval);
    DDX_Check(pDX, SymbolId, m_symbol);
    DDX_Check(pDX, LastId, m_last);
    DDX_Check(pDX, BidAskId, m_bidAsk);
    DDX_Check(pDX, HighLowId, m_highLow);
    DDX_CBIndex(pDX, DoubleClickId, m_doubleClick);
    DDX_Check(pDX, AlertId, m_alert);
    DDX_Text(pDX, AlertDurationId, m_alertDuration);
    for (std::size_t i = 0; i < std::size(ImbalanceIds); ++i)
        DDX_Check(pDX, static_cast<int>(ImbalanceIds[i]), m_imbalanceChecks[i]);
    DDX_Check(pDX, OpgBidAskId, m_opgBidAsk);
    DDX_Check(pDX, ColDblClkId, m_colDblClk);
    DDX_Check(pDX, OddLotId, m_oddLot);
    if (pDX->m_bSaveAndValidate) {
        m_hiliteType = type >= 0 && type < 3 ? Types[type] : 3;
        m_hiliteStyle = style >= 0 && style < 3 ? Styles[style] : 3;
        m_basedOn = based >= 0 && based < 3 ? BasedOn[based] : 3;
    }
}
