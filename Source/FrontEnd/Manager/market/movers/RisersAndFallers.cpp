/*
 * Implements the risers and fallers window, whose list is named by a pair: SearchType and
 * SearchInterval. Menu commands and the selection dialog set the pair and call ChangeList, and
 * CurrentList turns it into a title and a server code. FormatRow fills the cells and keeps the raw
 * changes in the row, from which TextColourOf picks a colour. Its column numbers are also what
 * DoubleClickSide uses to tell bid from ask.
 */
#include "FrontEnd/Manager/market/movers/RisersAndFallers.h"
#include "FrontEnd/Manager/market/MoversListDlgs.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/market/movers/MoversSettingsDlg.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"

namespace {

struct Title {
    // Looked up in the string table when text is null.
    UINT id;
    const wchar_t* text;
};
// Indexed by column number, in step with the cells FormatRow sets; moving a title alone would
// label the wrong data.
constexpr Title Titles[movers::DataColumns] = {
    {2619, nullptr}, {3524, nullptr}, {2841, nullptr}, {2834, nullptr}, {6699, nullptr}, {6700, nullptr},
    {2605, nullptr}, {7333, nullptr}, {7334, nullptr}, {2840, nullptr}, {6538, nullptr}, {2604, nullptr},
    {0, L"Avg 30 Day"}, {0, L"Ext Session Vol"}, {2618, nullptr}, {2620, nullptr}, {0, L"Trade Cnt"}};

// The list commands of the row menu: by type the interval's commands.
struct ListCommand {
    // Start of four consecutive command ids, one for each interval from 0 to 3.
    UINT first;
    int type;
};
// The blocks must not overlap, as OnListCommand takes the first one that contains the id.
constexpr ListCommand Commands[] = {{33002, 3}, {33028, 4}, {33069, 1}, {33049, 2}};

} // namespace

namespace rnf {

// The code is a type prefix plus an interval suffix: type 1 with interval 3 gives ">NCU-EXT" and a
// title ending in " Extended". A type outside 0 to 4 leaves both texts empty.
void ListTypeToCode(int type, int interval, CString& title, CString& code)
{
    static constexpr const wchar_t* Codes[] = {L">ACT", L">NCU", L">NCD", L">PCU", L">PCD"};
    static constexpr UINT Texts[] = {6045, 6046, 6047, 6048, 6049};
    static constexpr const wchar_t* Suffixes[] = {L"", L"-15", L"-60", L"-EXT"};
    static constexpr const wchar_t* Periods[] = {L" Intraday", L" 15 Minutes", L" 60 Minutes", L" Extended"};
    title.Empty();
    code.Empty();
    if (type < 0 || type > 4)
        return;
    code = Codes[type];
    title = LoadResString(Texts[type]);
    // Type 0 has no periods, and an interval outside 0 to 3 names none, so both keep the bare code
    // and title.
    if (type == 0 || interval < 0 || interval > 3)
        return;
    code += Suffixes[interval];
    title += Periods[interval];
}

} // namespace rnf

IMPLEMENT_DYNCREATE(CRisersAndFallersFrame, CMoversFrame)

CRisersAndFallersFrame::CRisersAndFallersFrame() : CMoversFrame(rnf::Kind, rnf::MenuId, _T("RisersAndFallers"))
{
    m_listCommand = rnf::ListCommand;
}

IMPLEMENT_DYNCREATE(CRisersAndFallersView, CMoversView)

void CRisersAndFallersView::CurrentList(CString& title, CString& code) const
{
    rnf::ListTypeToCode(SearchType, SearchInterval, title, code);
}

CString CRisersAndFallersView::ColumnTitleOf(int column) const
{
    if (column < 0 || column >= movers::DataColumns)
        return CString();
    const Title& t = Titles[column];
    return t.text != nullptr ? CString(t.text) : LoadResString(t.id);
}

void CRisersAndFallersView::FormatRow(CRnFRow& row, const CRnfItem& item) const
{
    const CGlobal& g = Global();
    const auto price = [&](double value) { return g.FormatPriceEx(value, Decimals); };
    const auto volume = [&](int value) { return g.FormatVolume(static_cast<UINT>(value)); };
    row.Exchange = CString(item.Primary);
    // Kept as numbers for TextColourOf, which could not rely on the sign in the formatted text.
    row.Change = item.Change;
    row.PctChange = item.PctChange;
    // Entry i goes to cell i + 1, which puts Bid in column 7 and Ask in column 8. DoubleClickSide
    // depends on those two numbers.
    const double prices[] = {item.Change, item.PctChange, item.Last,  item.Close,
                             item.Open,   item.TodayClose, item.Bid, item.Ask};
    for (int i = 0; i < 8; ++i)
        row.SetCell(i + 1, price(prices[i]));
    row.SetCell(9, volume(item.Vol));
    row.SetCell(10, row.Exchange);
    row.SetCell(11, volume(item.PrevVol));
    row.SetCell(12, volume(item.AvgVol30));
    // Shown as a plain unsigned number, unlike the other volumes, which go through FormatVolume.
    CString extended;
    extended.Format(_T("%u"), static_cast<unsigned>(item.ExtSessionVol));
    row.SetCell(13, extended);
    row.SetCell(14, price(item.LowPrice));
    row.SetCell(15, price(item.HighPrice));
    row.SetCell(16, volume(item.TradeCnt));
}

// Colours the two change columns by sign and leaves the rest to the base class. A change of
// exactly 0 takes the positive colour.
COLORREF CRisersAndFallersView::TextColourOf(const CRnFRow& row, int column) const
{
    // The sign the reply gave, whatever the text shows ("(0.25)").
    if (column == 1)
        return row.Change < 0 ? Settings.NegColor : Settings.PosColor;
    if (column == 2)
        return row.PctChange < 0 ? Settings.NegColor : Settings.PosColor;
    return CMoversView::TextColourOf(row, column);
}

// With the side rule on, a double-click on a price column decides the order side. If TakeJoin is
// off, the bid gives string 2709 and the ask 2710; if it is on, the two swap. Other columns, or
// the rule switched off, fall back to the base class.
CString CRisersAndFallersView::DoubleClickSide(int column) const
{
    if (Settings.ColDblClk && (column == 7 || column == 8)) {
        const bool bid = column == 7;
        const bool buy = Global().Settings.TakeJoin ? !bid : bid;
        return LoadResString(buy ? 2709 : 2710);
    }
    return CMoversView::DoubleClickSide(column);
}

void CRisersAndFallersView::OpenOrderWindow(const CString& side)
{
    CGlobal& g = Global();
    const CRnFRow* row = SingleSelected();
    // The level one window needs a single row with a symbol and OeWnd at 0. Whatever fails this
    // goes to the list order entry below instead of being dropped.
    if (row != nullptr && g.Settings.OeWnd == 0 && !row->Symbol.IsEmpty()) {
        CGlobal::LevelOneOpening opening;
        opening.Symbol = row->Symbol;
        opening.Side = side;
        g.OpenLevelOne(false, opening);
        return;
    }
    OpenListOrderEntry(side, true);
}

void CRisersAndFallersView::LoadOwnSettings(const CString& section, const CString& ini)
{
    SearchType = static_cast<int>(GetPrivateProfileInt(section, _T("SearchType"), 0, ini));
    SearchInterval = static_cast<int>(GetPrivateProfileInt(section, _T("SearchInterval"), 0, ini));
    bool numbers = true;
    std::vector<int> widths = qel::profile::ParseList(GetPrivateProfileString(section, _T("ColWidths"), _T(""), ini),
                                                      movers::ListColumns, &numbers);
    // A list with a non-number in it is dropped whole, and the columns then count as having no
    // stored width.
    if (!numbers)
        widths.clear();
    // Below 0: no stored width; the column build gives the default width,
    // widened to the title.
    Widths.fill(-1);
    // Negative widths become -1, while 0 is kept as a real stored width. With 80, 0, -7 stored,
    // the first three columns get 80, 0 and -1 and the remaining ones stay at -1.
    for (std::size_t c = 0; c < widths.size() && c < Widths.size(); ++c)
        Widths[c] = widths[c] < 0 ? -1 : widths[c];
}

void CRisersAndFallersView::SaveOwnSettings(const CString& section, const CString& ini)
{
    WriteSectionInt(section, _T("SearchType"), SearchType, ini);
    WriteSectionInt(section, _T("SearchInterval"), SearchInterval, ini);
}

// Can return -1 for a column without a stored width; 0 is the answer for a column number out of
// range.
int CRisersAndFallersView::StoredWidth(int column) const
{
    return column >= 0 && column < movers::DataColumns ? Widths[static_cast<std::size_t>(column)] : 0;
}

// Ignores numbers outside the data columns, so the array is never written past its ends.
void CRisersAndFallersView::OnColumnWidth(int column, int width)
{
    if (column >= 0 && column < movers::DataColumns)
        Widths[static_cast<std::size_t>(column)] = width;
}

std::unique_ptr<CMoversSettingsDlg> CRisersAndFallersView::MakeSettingsDialog()
{
    return std::make_unique<CRnFSettingsDlg>(this);
}

bool CRisersAndFallersView::OnListCommand(UINT id)
{
    // This list has no periods, and resetting the interval keeps an old one from being saved with
    // it.
    if (id == 32985) {
        SearchType = 0;
        SearchInterval = 0;
        ChangeList(false);
        return true;
    }
    // The distance from the block's first id is the interval: 33030 lies 2 above 33028, which
    // gives type 4, interval 2 and the code ">PCD-60".
    for (const ListCommand& c : Commands)
        if (id >= c.first && id < c.first + 4) {
            SearchType = c.type;
            SearchInterval = static_cast<int>(id - c.first);
            ChangeList(false);
            return true;
        }
    if (id != rnf::ListCommand)
        return false;
    // Without the application object no dialog can run, but the command still counts as handled.
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return true;
    CSelectRisersAndFallersDlg dialog(this);
    dialog.Type = SearchType;
    dialog.Interval = SearchInterval;
    // A negative type means no list was picked, so the old pair stays in force even after OK.
    if (global->DoModalDialog(&dialog, true) == IDOK && dialog.Type >= 0) {
        SearchType = dialog.Type;
        // The pair as chosen: no interval (-1) names no period.
        SearchInterval = dialog.Interval;
        ChangeList(false);
    }
    return true;
}

// Registers the frame and view classes for this window kind, using the runtime classes the
// IMPLEMENT_DYNCREATE lines define.
void InstallRisersAndFallersWindow()
{
    SetWindowKindClasses(rnf::Kind, RUNTIME_CLASS(CRisersAndFallersFrame), RUNTIME_CLASS(CRisersAndFallersView));
}
