/*
 * Keeps the settings in members and shows them in controls, so the caller reads its results from
 * the members. OnInitDialog fills the controls from the members and from the panes' own column
 * titles and widths, the button handlers preset or change them, and OnOK reads colours, check
 * marks and precision back. Entry i of a check list stands for column i of its pane, both when
 * filled and when read.
 */
#include "FrontEnd/Manager/trading/tradesummary/TsSettingsDlg.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSumFrame.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSumTotalView.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSumView.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"

#include <cwchar>

namespace {

constexpr UINT DialogId = 213;
// One index ties an id here to m_buttons, Colours and Factory: index 3 is button 1319 with factory
// colour RGB(88, 184, 254). A new order has to be made in all four.
constexpr UINT ButtonIds[8] = {1024, 1025, 1409, 1319, 1320, 1438, 1060, 1410};
// The factory colours, in the order of the colours.
constexpr COLORREF Factory[8] = {RGB(24, 24, 24),   RGB(12, 12, 12), RGB(12, 12, 12),  RGB(88, 184, 254),
                                 RGB(255, 72, 72), RGB(255, 80, 255), RGB(45, 45, 45), RGB(230, 230, 230)};
// Positions in the check lists, which equal pane column numbers; a column inserted before one of
// them shifts it.
constexpr int SymbolEntry = 2, SideEntry = 0;
constexpr UINT FontButton = 1065, FontText = 1219;

// The entry `keep` ends up checked whatever `on` says: with keep 2 and on false, entry 2 is the
// one left checked.
void CheckAll(CCheckListBox& list, int keep, bool on)
{
    for (int i = 0; i < list.GetCount(); ++i)
        list.SetCheck(i, on || i == keep ? 1 : 0);
}

} // namespace

BEGIN_MESSAGE_MAP(CTsSettingsDlg, CDialog)
    ON_CONTROL(BN_CLICKED, 1151, &CTsSettingsDlg::OnSelectAllOrders)
    ON_CONTROL(BN_CLICKED, 1153, &CTsSettingsDlg::OnClearAllOrders)
    ON_CONTROL(BN_CLICKED, 1297, &CTsSettingsDlg::OnSelectAllTotals)
    ON_CONTROL(BN_CLICKED, 1298, &CTsSettingsDlg::OnClearAllTotals)
    ON_CONTROL(BN_CLICKED, 1041, &CTsSettingsDlg::OnRestoreDefaults)
    ON_CONTROL(BN_CLICKED, FontButton, &CTsSettingsDlg::OnFont)
END_MESSAGE_MAP()

CTsSettingsDlg::CTsSettingsDlg(CTradeSumFrame* frame) : CDialog(DialogId, frame), m_frame(frame) {}

// Colours, column checks and fonts are not exchanged here; OnInitDialog and OnOK move those by
// hand.
void CTsSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1013, m_orders);
    DDX_Control(pDX, 1437, m_totals);
    DDX_Control(pDX, 1408, m_precision);
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        DDX_Control(pDX, static_cast<int>(ButtonIds[i]), m_buttons[i]);
    DDX_Check(pDX, 1064, GridLines);
    DDX_Check(pDX, 1407, TotalDecimals);
    DDX_Check(pDX, 1411, SameExpFile);
    DDX_Check(pDX, 2266, RestoreFilter);
    DDX_CBString(pDX, 1408, PrecisionText);
}

BOOL CTsSettingsDlg::OnInitDialog()
{
    // Must come first: the lists and buttons used below have no window until DoDataExchange has
    // attached them.
    CDialog::OnInitDialog();
    m_orders.SetCheckStyle(BS_AUTOCHECKBOX);
    m_totals.SetCheckStyle(BS_AUTOCHECKBOX);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i].SetDefaultColor(Factory[i]);
        m_buttons[i].SetDefaultText(LoadResString(2600));
        m_buttons[i].SetColor(Colours[i]);
    }
    // Without a frame, or before a pane has its window, the matching list stays empty.
    CTradeSumView* orders = m_frame != nullptr ? m_frame->Orders : nullptr;
    CTradeSumTotalView* totals = m_frame != nullptr ? m_frame->Totals : nullptr;
    for (int c = 0; c < OrderColumns && orders != nullptr && orders->GetSafeHwnd() != nullptr; ++c) {
        const int at = m_orders.AddString(orders->ColumnTitle(c).Left(159));
        // Width 0 means hidden: a column 80 wide starts checked, one 0 wide unchecked.
        m_orders.SetCheck(at, orders->List().GetColumnWidth(c) > 0 ? 1 : 0);
    }
    m_orders.Enable(SymbolEntry, FALSE);
    for (int c = 0; c < TotalColumns && totals != nullptr && totals->GetSafeHwnd() != nullptr; ++c) {
        const int at = m_totals.AddString(totals->ColumnTitle(c).Left(159));
        m_totals.SetCheck(at, totals->List().GetColumnWidth(c) > 0 ? 1 : 0);
    }
    m_precision.ResetContent();
    for (LPCTSTR digits : {_T("2"), _T("3"), _T("4"), _T("6"), _T("8")})
        m_precision.AddString(digits);
    // PrecisionText is made only here, after the base call, so the transfer below is needed to
    // show it among the choices just added.
    PrecisionText.Format(_T("%d"), AvgDecimals);
    UpdateData(FALSE);
    SetDlgItemText(FontText, qel::settings::DescribeScreenFont(CurrentFont.get()));
    return TRUE;
}

void CTsSettingsDlg::OnSelectAllOrders() { CheckAll(m_orders, SymbolEntry, true); }
void CTsSettingsDlg::OnClearAllOrders() { CheckAll(m_orders, SymbolEntry, false); }
void CTsSettingsDlg::OnSelectAllTotals() { CheckAll(m_totals, SideEntry, true); }
void CTsSettingsDlg::OnClearAllTotals() { CheckAll(m_totals, SideEntry, false); }

// The option members and CurrentFont change at once, not at OK, so a caller must not use them
// after a cancel.
void CTsSettingsDlg::OnRestoreDefaults()
{
    GridLines = 0;
    TotalDecimals = 1;
    SameExpFile = 0;
    UpdateData(FALSE);
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i].SetColor(Factory[i]);
    CheckAll(m_orders, SymbolEntry, true);
    CheckAll(m_totals, SideEntry, true);
    if (DefaultFont != nullptr) {
        // A copy is taken so that DefaultFont remains for another restore; if copying fails, the
        // current font stays.
        if (std::unique_ptr<CFont> copy = qel::settings::CopyFont(DefaultFont.get()))
            CurrentFont = std::move(copy);
        SetDlgItemText(FontText, qel::settings::DescribeScreenFont(CurrentFont.get()));
    }
    // Has to follow UpdateData(FALSE), which writes the old PrecisionText into this combo.
    m_precision.SetWindowText(_T("4"));
    CheckDlgButton(1407, BST_CHECKED);
}

void CTsSettingsDlg::OnFont()
{
    LOGFONT font{};
    const CString text = qel::settings::RunPageFontDialog(*this, CurrentFont.get(), font);
    if (text.IsEmpty())
        return;
    SetDlgItemText(FontText, text);
    // Without a font of its own the window keeps none.
    if (CurrentFont == nullptr)
        return;
    // Built aside and swapped in only once created, so a failure leaves the previous font in
    // place.
    auto chosen = std::make_unique<CFont>();
    if (chosen->CreateFontIndirect(&font))
        CurrentFont = std::move(chosen);
}

void CTsSettingsDlg::OnOK()
{
    // A failed transfer leaves the dialog open, with colours and column choices not yet collected.
    if (!UpdateData(TRUE))
        return;
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        Colours[i] = m_buttons[i].GetColor();
    // Sized to the full column count first, so a column without a list entry reads as 0.
    OrderColumnsShown.assign(OrderColumns, 0);
    for (int i = 0; i < OrderColumns && i < m_orders.GetCount(); ++i)
        OrderColumnsShown[static_cast<std::size_t>(i)] = m_orders.GetCheck(i) != 0;
    TotalColumnsShown.assign(TotalColumns, 0);
    for (int i = 0; i < TotalColumns && i < m_totals.GetCount(); ++i)
        TotalColumnsShown[static_cast<std::size_t>(i)] = m_totals.GetCheck(i) != 0;
    // Text that does not start with a number gives 0.
    AvgDecimals = static_cast<int>(std::wcstol(PrecisionText.GetString(), nullptr, 10));
    CDialog::OnOK();
}
