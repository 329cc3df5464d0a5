/*
 * Runs the two option chain settings pages on plain public members. OnInitDialog attaches the
 * controls and shows the members, and OnKillActive reads the controls back, so the members are
 * current once a page has been left. The general page also reads the grids of View to list their
 * columns and widths, but it does not change them. The miscellaneous page normalises its seconds
 * text before the data exchange and then checks the choices one by one.
 */
#include "FrontEnd/Manager/market/optionchain/OcSettingsPages.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainView.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/SpinButtonCtrl.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <cwchar>

QEL_USE_RESOURCES(OcSettingsPages);

namespace {

enum : UINT {
    IdL1List = 1709, IdCallList = 1710, IdPutList = 1711,
    IdL1SelAll = 1151, IdL1Clear = 1153, IdCallSelAll = 1242, IdCallClear = 1243, IdPutSelAll = 1123, IdPutClear = 1124,
    IdShowGridLines = 1064, IdFont = 1065, IdFontLabel = 1219,
    IdStyle = 1066, IdDuration = 1070, IdSeconds = 1165, IdSpin = 1113, IdHiliteLast = 1052, IdHiliteBidAsk = 1053,
    IdInTheMoney = 2263, IdInTheMoneyColour = 2264, IdMonthly = 2265, IdMonthlyColour = 2266, IdDoubleClick = 1130,
    IdMonths = 1262, IdStrikes = 1263, IdSortTabs = 2162, IdMini = 1027, IdJumbo = 1028, IdZeroBids = 1752,
    IdSymRoot = 2165, IdKeepOc = 2166,
};

enum : UINT {
    TxtDefault = 2600, TxtBold = 2601, TxtItalic = 2602, TxtPoints = 2603, TxtNone = 2681, TxtAll = 3486,
    TxtSolid = 3502, TxtSpecific = 6213, TxtBorder = 6250, TxtText = 6251, TxtInfinite = 6252, TxtSetLink = 6253,
    TxtSwitchFocus = 6254, TxtOpenOoe = 6255, TxtNoDuration = 6256, TxtCaption = 6257, TxtEnterDuration = 6258,
    TxtNoDoubleClick = 6259, TxtNoStrikes = 6260,
};

// The colour buttons of the General page, in the order of its members.
const UINT ColourIds[8] = {1024, 1025, 1003, 1060, 1026, 1235, 1004, 1005};
// Matched by index with ColourIds and with the colours arrays in OnInitDialog and OnKillActive; a
// change of order in one needs the same change in the others.
const COLORREF ColourDefaults[8] = {RGB(12, 12, 12), RGB(24, 24, 24), RGB(230, 230, 230), RGB(45, 45, 45),
                                    RGB(64, 64, 64), RGB(230, 230, 230), RGB(64, 255, 64), RGB(255, 72, 72)};

void SetUpColour(CColourButton& button, COLORREF colour, COLORREF defaultColour)
{
    button.SetDefaultColor(defaultColour);
    button.SetDefaultText(LoadResString(TxtDefault));
    button.SetColor(colour);
}

// Empties the combo before filling it, so entries it already holds cannot shift the indexes that
// the data exchange stores.
void Fill(CWnd& page, UINT id, std::initializer_list<CString> texts)
{
    if (auto* combo = static_cast<CComboBox*>(page.GetDlgItem(id)))
        combo->ResetContent();
    qel::settings::FillCombo(page, id, texts);
}

} // namespace

// ------------------------------------------------------------ COcGeneralPg

IMPLEMENT_DYNAMIC(COcGeneralPg, CPropertyPage)

BEGIN_MESSAGE_MAP(COcGeneralPg, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IdL1SelAll, &COcGeneralPg::OnL1SelectAll)
    ON_CONTROL(BN_CLICKED, IdL1Clear, &COcGeneralPg::OnL1ClearAll)
    ON_CONTROL(BN_CLICKED, IdCallSelAll, &COcGeneralPg::OnCallSelectAll)
    ON_CONTROL(BN_CLICKED, IdCallClear, &COcGeneralPg::OnCallClearAll)
    ON_CONTROL(BN_CLICKED, IdPutSelAll, &COcGeneralPg::OnPutSelectAll)
    ON_CONTROL(BN_CLICKED, IdPutClear, &COcGeneralPg::OnPutClearAll)
    ON_CONTROL(BN_CLICKED, IdFont, &COcGeneralPg::OnFont)
END_MESSAGE_MAP()

COcGeneralPg::COcGeneralPg() : CPropertyPage(IDD) {}

// Defined here because CColourButton is only forward declared in the header, and unique_ptr needs
// the complete type to destroy it.
COcGeneralPg::~COcGeneralPg() = default;

CString COcGeneralPg::FontDescription(const CString& face, int points, bool bold, bool italic)
{
    CString text;
    text.Format(LoadResString(TxtPoints), face.GetString(), points);
    if (bold)
        text += LoadResString(TxtBold);
    if (italic)
        text += LoadResString(TxtItalic);
    return text;
}

CQelCheckListBox& COcGeneralPg::ColumnList(int which)
{
    // An index outside 0 to 2 is clamped to the nearest list: -1 gives list 0 and 5 gives list 2.
    return m_lists[which < 0 ? 0 : which > 2 ? 2 : which];
}

void COcGeneralPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IdShowGridLines, ShowGridLines);
}

BOOL COcGeneralPg::OnInitDialog()
{
    m_lists[0].SubclassDlgItem(IdL1List, this);
    m_lists[1].SubclassDlgItem(IdCallList, this);
    m_lists[2].SubclassDlgItem(IdPutList, this);
    CPropertyPage::OnInitDialog();
    // Pointers to the members in the order of ColourIds, so one loop serves all eight buttons.
    COLORREF* colours[8] = {&FirstBack, &SecondBack, &Text, &GridLines, &DescBack, &DescText, &UpText, &DownText};
    for (int i = 0; i < 8; ++i) {
        m_buttons[i] = std::make_unique<CColourButton>();
        m_buttons[i]->SubclassDlgItem(ColourIds[i], this);
        SetUpColour(*m_buttons[i], *colours[i], ColourDefaults[i]);
    }
    if (HasFont) {
        CClientDC dc(this);
        const int dpi = dc.GetDeviceCaps(LOGPIXELSY) > 0 ? dc.GetDeviceCaps(LOGPIXELSY) : 96;
        // A font given by character height has a negative lfHeight. At 96 dpi, -13 gives
        // MulDiv(-13, 72, 96) = -10, shown as 10 points.
        const int points = -MulDiv(Font.lfHeight, 72, dpi);
        SetDlgItemText(IdFontLabel, FontDescription(Font.lfFaceName, points, Font.lfWeight == FW_BOLD,
                                                    Font.lfItalic != 0));
    }
    FillList(m_lists[0], 0, 0, COptionsChainView::L1ColumnCount);
    FillList(m_lists[1], 1, 0, COptionsChainView::CallColumns);
    // The put columns are the same number of columns as the calls, starting just right of the
    // description column.
    FillList(m_lists[2], 1, COptionsChainView::DescColumn + 1, COptionsChainView::CallColumns);
    return TRUE;
}

// Lists count grid columns from first on, stopping early at the grid's last column. Without a View
// the list is left empty.
void COcGeneralPg::FillList(CQelCheckListBox& list, int grid, int first, int count)
{
    list.SetCheckStyle(BS_AUTOCHECKBOX);
    list.ResetContent();
    if (View == nullptr)
        return;
    CGridCtrl& g = grid == 0 ? View->L1Grid() : View->ChainGrid();
    for (int c = first; c < first + count && c < g.GetColumnCount(); ++c) {
        const int kind = grid == 0 ? View->GetL1ColumnKind(c) : View->GetChainColumnKind(c);
        const int at = list.AddString(g.GetRowCount() > 0 ? g.GetItemText(0, c) : CString());
        // The item carries the column's kind, so ReadList can find the column again without
        // relying on its position.
        list.SetItemData(at, static_cast<DWORD_PTR>(kind));
        // A hidden column is one of width 0, so the tick shows whether the column is visible now.
        list.SetCheck(at, g.GetColumnWidth(c) > 0 ? 1 : 0);
    }
}

void COcGeneralPg::TickAll(int which, bool tick)
{
    CQelCheckListBox& list = ColumnList(which);
    for (int i = 0; i < list.GetCount(); ++i)
        list.SetCheck(i, tick ? 1 : 0);
}

// Turns the ticks back into columns in list order. Widths come from the live grid; with no View or
// an unknown kind the width is 0 at first, and a ticked item then gets 50 so that it becomes
// visible.
std::vector<CQelColumn> COcGeneralPg::ReadList(CQelCheckListBox& list, int grid)
{
    std::vector<CQelColumn> columns;
    for (int i = 0; i < list.GetCount(); ++i) {
        const int kind = static_cast<int>(list.GetItemData(i));
        int width = 0;
        if (list.GetCheck(i) != 0) {
            const int column =
                View == nullptr ? -1 : grid == 0 ? View->GetL1ColumnIndex(kind) : View->GetChainColumnIndex(kind);
            CGridCtrl* g = View == nullptr ? nullptr : grid == 0 ? &View->L1Grid() : &View->ChainGrid();
            width = g != nullptr && column >= 0 ? g->GetColumnWidth(column) : 0;
            if (width <= 0)
                width = 50;
        }
        columns.emplace_back().Set(kind, width);
    }
    return columns;
}

// The base call runs the data exchange and can refuse to leave the page; colours and columns are
// taken over after it succeeds.
BOOL COcGeneralPg::OnKillActive()
{
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    COLORREF* colours[8] = {&FirstBack, &SecondBack, &Text, &GridLines, &DescBack, &DescText, &UpText, &DownText};
    for (int i = 0; i < 8; ++i)
        if (m_buttons[i] != nullptr)
            *colours[i] = m_buttons[i]->GetColor();
    L1Columns = ReadList(m_lists[0], 0);
    CallColumns = ReadList(m_lists[1], 1);
    PutColumns = ReadList(m_lists[2], 1);
    return TRUE;
}

void COcGeneralPg::OnFont()
{
    // The dialog works on a copy, so Cancel leaves Font as it was.
    LOGFONT start = Font;
    CFontDialog dialog(HasFont ? &start : nullptr,
                       CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST | CF_NOSCRIPTSEL, nullptr, this);
    if (qel::settings::PageFontDialogRunner()(dialog) != IDOK)
        return;
    LOGFONT chosen{};
    dialog.GetCurrentFont(&chosen);
    // GetSize is in tenths of a point: 100 is shown as 10.
    SetDlgItemText(IdFontLabel, FontDescription(dialog.GetFaceName(), dialog.GetSize() / 10, dialog.IsBold() != FALSE,
                                                dialog.IsItalic() != FALSE));
    Font = chosen;
    HasFont = true;
    FontChosen = true;
}

// --------------------------------------------------------------- COcMiscPg

IMPLEMENT_DYNAMIC(COcMiscPg, CPropertyPage)

BEGIN_MESSAGE_MAP(COcMiscPg, CPropertyPage)
    ON_CONTROL(CBN_SELCHANGE, IdDuration, &COcMiscPg::OnDurationChosen)
    ON_NOTIFY(UDN_DELTAPOS, IdSpin, &COcMiscPg::OnSpin)
END_MESSAGE_MAP()

COcMiscPg::COcMiscPg() : CPropertyPage(IDD) {}

COcMiscPg::~COcMiscPg() = default;

// Reads the leading digits only: "12" gives 12, and an empty text or one without leading digits
// gives 0, which OnKillActive refuses.
int COcMiscPg::CountOfText(const CString& text)
{
    if (text == LoadResString(TxtAll))
        return -1;
    return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
}

CString COcMiscPg::TextOfCount(int count)
{
    if (count == -1)
        return LoadResString(TxtAll);
    CString text;
    text.Format(_T("%d"), count);
    return text;
}

// Attaches and fills the combos before the base call, because its data exchange selects entries by
// index or text and the entries must be there by then.
BOOL COcMiscPg::OnInitDialog()
{
    m_style.SubclassDlgItem(IdStyle, this);
    m_duration.SubclassDlgItem(IdDuration, this);
    m_seconds.SubclassDlgItem(IdSeconds, this);
    m_spin.SubclassDlgItem(IdSpin, this);
    m_doubleClick.SubclassDlgItem(IdDoubleClick, this);
    m_months.SubclassDlgItem(IdMonths, this);
    m_strikes.SubclassDlgItem(IdStrikes, this);
    Fill(*this, IdStyle, {LoadResString(TxtBorder), LoadResString(TxtSolid), LoadResString(TxtText)});
    Fill(*this, IdDuration, {LoadResString(TxtInfinite), LoadResString(TxtSpecific)});
    Fill(*this, IdDoubleClick,
         {LoadResString(TxtNone), LoadResString(TxtSetLink), LoadResString(TxtSwitchFocus), LoadResString(TxtOpenOoe)});
    {
        CRect rect;
        m_doubleClick.GetWindowRect(&rect);
        // Makes the drop-down list a third wider than the closed combo, for instance 160 pixels
        // for a combo of 120.
        m_doubleClick.SetDroppedWidth(static_cast<UINT>(rect.Width() * 4 / 3));
    }
    Fill(*this, IdMonths, {_T("1"), _T("2"), LoadResString(TxtAll)});
    Fill(*this, IdStrikes,
         {_T("4"), _T("5"), _T("6"), _T("7"), _T("8"), _T("9"), _T("10"), LoadResString(TxtAll)});
    m_spin.SetRange32(0, 32767);
    // Rests the spin in the middle of its range, so that an arrow in either direction still sends
    // a notice; OnSpin keeps it there.
    m_spin.SetPos32(16383);
    m_inTheMoney = std::make_unique<CColourButton>();
    m_monthly = std::make_unique<CColourButton>();
    m_inTheMoney->SubclassDlgItem(IdInTheMoneyColour, this);
    m_monthly->SubclassDlgItem(IdMonthlyColour, this);
    SetUpColour(*m_inTheMoney, InTheMoneyColour, RGB(0, 64, 0));
    SetUpColour(*m_monthly, MonthlyColour, RGB(32, 32, 255));
    CPropertyPage::OnInitDialog();
    // Needs the selection made by the base call's data exchange, as it reads the combo and not
    // DurationIndex.
    EnableDuration();
    return TRUE;
}

void COcMiscPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IdStyle, StyleIndex);
    DDX_CBIndex(pDX, IdDuration, DurationIndex);
    DDX_Text(pDX, IdSeconds, HiliteDuration);
    DDX_Check(pDX, IdHiliteLast, HiliteLast);
    DDX_Check(pDX, IdHiliteBidAsk, HiliteBidAsk);
    DDX_Check(pDX, IdInTheMoney, ShowInTheMoney);
    DDX_Check(pDX, IdMonthly, ShowMonthly);
    DDX_CBIndex(pDX, IdDoubleClick, DoubleClickIndex);
    DDX_CBStringExact(pDX, IdMonths, MonthsText);
    DDX_CBStringExact(pDX, IdStrikes, StrikesText);
    DDX_Check(pDX, IdSortTabs, SortTabs);
    DDX_Check(pDX, IdMini, MiniOptions);
    DDX_Check(pDX, IdJumbo, JumboOptions);
    DDX_Check(pDX, IdZeroBids, ShowZeroBids);
    DDX_Check(pDX, IdSymRoot, SymRoot);
    DDX_Check(pDX, IdKeepOc, KeepOC);
}

// Entry 1 is the specific duration; for any other selection, or none, the seconds edit and its
// spin are disabled.
void COcMiscPg::EnableDuration()
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IdDuration));
    const bool specific = combo != nullptr && combo->GetCurSel() == 1;
    if (CWnd* edit = GetDlgItem(IdSeconds))
        edit->EnableWindow(specific ? TRUE : FALSE);
    if (CWnd* spin = GetDlgItem(IdSpin))
        spin->EnableWindow(specific ? TRUE : FALSE);
}

void COcMiscPg::OnDurationChosen()
{
    EnableDuration();
}

// Steps the number in the edit by one and stops at 0: "5" becomes "6" or "4", and "0" stays "0" on
// a step down. A text without leading digits counts as 0.
void COcMiscPg::OnSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* change = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    CString text;
    GetDlgItemText(IdSeconds, text);
    text.TrimRight();
    int value = static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
    value += change != nullptr && SpinUpDelta(&change->hdr) > 0 ? 1 : -1;
    if (value < 0)
        value = 0;
    text.Format(_T("%d"), value);
    SetDlgItemText(IdSeconds, text);
    // Selects the whole text, so that typing replaces the number.
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(IdSeconds)))
        edit->SetSel(0, -1);
    // The spin only gives the direction; its position stays.
    *pResult = 1;
}

BOOL COcMiscPg::OnKillActive()
{
    // The duration is read by hand: an empty or odd text is 0, never a
    // refusal of the data exchange.
    CString seconds;
    GetDlgItemText(IdSeconds, seconds);
    CString number;
    number.Format(_T("%d"), static_cast<int>(std::wcstol(seconds.GetString(), nullptr, 10)));
    // Rewritten before the base call because its data exchange parses this edit: an empty text
    // becomes "0" and "7s" becomes "7".
    if (number != seconds)
        SetDlgItemText(IdSeconds, number);
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    // The colours are taken over before the checks below, so they are stored even when one of
    // those refuses the page.
    InTheMoneyColour = m_inTheMoney != nullptr ? m_inTheMoney->GetColor() : InTheMoneyColour;
    MonthlyColour = m_monthly != nullptr ? m_monthly->GetColor() : MonthlyColour;
    const CString caption = LoadResString(TxtCaption);
    const auto refuse = [&](const CString& text, UINT focus) {
        return qel::settings::RefusePage(*this, text, caption, focus);
    };
    // The duration matters only while something is highlighted; with both boxes clear, a missing
    // duration or 0 seconds is accepted.
    if (HiliteLast || HiliteBidAsk) {
        if (DurationIndex < 0)
            return refuse(LoadResString(TxtNoDuration), IdDuration);
        if (DurationIndex == 1 && HiliteDuration < 1)
            return refuse(LoadResString(TxtEnterDuration), IdSeconds);
    }
    if (DoubleClickIndex < 0)
        return refuse(LoadResString(TxtNoDoubleClick), IdDoubleClick);
    const CString all = LoadResString(TxtAll);
    // "All" is tested first, since CountOfText turns it into -1, which the lower limit would
    // refuse.
    if (MonthsText != all && CountOfText(MonthsText) < 1)
        return refuse(_T("Please enter number of months."), IdMonths);
    if (StrikesText != all && CountOfText(StrikesText) <= 0)
        return refuse(LoadResString(TxtNoStrikes), IdStrikes);
    // Each may be "All" alone, but not both at once: all months with 5 strikes passes.
    if (MonthsText == all && StrikesText == all)
        return refuse(_T("Months and strikes cannot both be set to 'All'."), IdMonths);
    return TRUE;
}
