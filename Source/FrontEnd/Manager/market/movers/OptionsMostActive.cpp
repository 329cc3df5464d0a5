/*
 * Implements the most active window, which shows either options or their underliers in one set of
 * columns. SearchType picks the list code, the row of WidthTable in use and the kind of order
 * window a row opens. FormatRow fills the same cells for both types, and the widths decide which
 * of them are visible. A menu command or the selection dialog sets SearchType and then calls
 * ChangeList; the list's columns are rebuilt and sized in AfterListRequests.
 */
#include "FrontEnd/Manager/market/movers/OptionsMostActive.h"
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

// Column 0 to 16: a string of the table or a literal.
struct Title {
    // Used when text is null; the 0 beside a literal is never looked up.
    UINT id;
    const wchar_t* text;
};
// The position is the column number, so the order must match the cell numbers in FormatRow. Column
// 3 takes string 2834, column 5 the literal "Open Interest".
constexpr Title Titles[movers::DataColumns] = {
    {2619, nullptr}, {3830, nullptr}, {2840, nullptr}, {2834, nullptr}, {2612, nullptr},
    {0, L"Open Interest"}, {2604, nullptr}, {3829, nullptr}, {2781, nullptr}, {0, L"Prev Open Interest"},
    {0, L"Imp Vol 30"}, {0, L"Imp Vol 60"}, {0, L"Trade Cnt"}, {0, L"Call Vol"}, {0, L"Put Vol"},
    {0, L"Call Open Interest"}, {0, L"Put Open Interest"}};

// Gives exactly one width per data column, whatever the profile holds. Two stored widths come back
// followed by zeros, which LoadOwnSettings replaces with defaults; surplus values are cut off.
std::vector<int> ReadWidths(const CString& section, LPCTSTR key, const CString& ini)
{
    bool numbers = true;
    std::vector<int> widths =
        qel::profile::ParseList(GetPrivateProfileString(section, key, _T(""), ini), movers::ListColumns, &numbers);
    // One entry that is no number discards the whole list, so a damaged line cannot shift widths
    // onto the wrong columns.
    if (!numbers)
        widths.clear();
    widths.resize(movers::DataColumns, 0);
    return widths;
}

} // namespace

namespace oma {

void ListTypeToCode(int type, CString& title, CString& code)
{
    title.Empty();
    code.Empty();
    if (type == 0) {
        title = _T("Most Active Options");
        code = _T(">ACTO");
    } else if (type == 1) {
        title = _T("Most Active Underliers");
        code = _T(">ACTU");
    }
}

// The two types show different columns through their widths. Options get 0 to 12, with 145 for the
// first; underliers get 0, 2, 6, 12, 13 and 14 at 50 and 15 and 16 at 60. A type other than 0 is
// treated as underliers.
int DefaultWidth(int type, int column)
{
    if (type == 0) {
        if (column == 0)
            return 145;
        // Tested before the range below, which would otherwise give columns 6 and its neighbours
        // alike 60.
        if (column == 1 || column == 2 || column == 6)
            return 50;
        return column >= 3 && column <= 12 ? 60 : 0;
    }
    switch (column) {
    case 0:
    case 2:
    case 6:
    case 12:
    case 13:
    case 14: return 50;
    case 15:
    case 16: return 60;
    default: return 0;
    }
}

} // namespace oma

IMPLEMENT_DYNCREATE(COptionsMostActiveFrame, CMoversFrame)

COptionsMostActiveFrame::COptionsMostActiveFrame() : CMoversFrame(oma::Kind, oma::MenuId, _T("OptionsMostActive"))
{
    m_listCommand = oma::ListCommand;
}

IMPLEMENT_DYNCREATE(COptionsMostActiveView, CMoversView)

void COptionsMostActiveView::CurrentList(CString& title, CString& code) const
{
    oma::ListTypeToCode(SearchType, title, code);
}

CString COptionsMostActiveView::ColumnTitleOf(int column) const
{
    // Guards the table access, since a column number from outside the data columns has no title.
    if (column < 0 || column >= movers::DataColumns)
        return CString();
    const Title& t = Titles[column];
    return t.text != nullptr ? CString(t.text) : LoadResString(t.id);
}

namespace {
// An expiry of the reply (yyyymmdd) as the date it is, "MM/DD/YYYY"; none
// for 0, and a number that is no date as it stands.
CString ExpiryDate(int expiry)
{
    CString text;
    if (expiry == 0)
        return text;
    // Splits the digits: 20301304 gives 2030, 13 and 4, and as there is no month 13 it is printed
    // unchanged. 1231 gives year 0 and also stays a plain number.
    const int year = expiry / 10000, month = expiry / 100 % 100, day = expiry % 100;
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31)
        text.Format(_T("%d"), expiry);
    else
        text.Format(_T("%02d/%02d/%04d"), month, day, year);
    return text;
}
} // namespace

// The reply item has general-purpose fields whose meaning is fixed by the column they go to: Int1
// is open interest, Int2 the previous one, Int3 the expiry, Price2 and Price3 the implied
// volatilities. Cell 0 is not set here. Prices use the view's Decimals, so that must be up to date
// before rows are formatted.
void COptionsMostActiveView::FormatRow(COmaRow& row, const CRnfItem& item) const
{
    const CGlobal& g = Global();
    const auto price = [&](double value) { return g.FormatPriceEx(value, Decimals); };
    const auto volume = [&](int value) { return g.FormatVolume(static_cast<UINT>(value)); };
    row.Exchange = CString(item.Primary);
    row.Underlying = CString(item.Text2);
    row.SetCell(1, row.Underlying);
    row.SetCell(2, volume(item.Vol));
    row.SetCell(3, price(item.Last));
    row.SetCell(4, price(item.Close));
    row.SetCell(5, volume(item.Int1));
    row.SetCell(6, volume(item.PrevVol));
    row.SetCell(7, ExpiryDate(item.Int3));
    row.SetCell(8, price(item.Price1));
    row.SetCell(9, volume(item.Int2));
    row.SetCell(10, price(item.Price2));
    row.SetCell(11, price(item.Price3));
    row.SetCell(12, volume(item.TradeCnt));
    row.SetCell(13, volume(item.Int4));
    row.SetCell(14, volume(item.Int5));
    row.SetCell(15, volume(item.Int6));
    row.SetCell(16, volume(item.Int7));
}

void COptionsMostActiveView::OpenOrderWindow(const CString& side)
{
    CGlobal& g = Global();
    // Several selected rows, none, or a nonzero OeWnd setting go to the list order entry. Past
    // this point exactly one row is selected.
    if (GetListCtrl().GetSelectedCount() != 1 || g.Settings.OeWnd != 0) {
        OpenListOrderEntry(side);
        return;
    }
    const COmaRow* row = SingleSelected();
    if (row == nullptr || row->Symbol.IsEmpty())
        return;
    // An underlier opens the level one window with the side passed on. An option opens the options
    // order entry, which gets the symbol but not the side.
    if (SearchType == 1) {
        CGlobal::LevelOneOpening opening;
        opening.Symbol = row->Symbol;
        opening.Side = side;
        g.OpenLevelOne(false, opening);
    } else if (SearchType == 0) {
        g.OpenOptionsOrderEntry(false, row->Symbol, CString());
    }
}

// The options order command needs an option list and a single row with a symbol. The other order
// commands work on underliers only, and then the base class has its say as well.
bool COptionsMostActiveView::OrderCommandEnabled(UINT id) const
{
    if (id == oma::OptionsOrderCommand) {
        const COmaRow* row = SingleSelected();
        return SearchType == 0 && row != nullptr && !row->Symbol.IsEmpty();
    }
    return SearchType == 1 && CMoversView::OrderCommandEnabled(id);
}

// Loads the widths of both types, not just the current one, so switching the list later needs no
// further read.
void COptionsMostActiveView::LoadOwnSettings(const CString& section, const CString& ini)
{
    SearchType = static_cast<int>(GetPrivateProfileInt(section, _T("SearchType"), 0, ini));
    const std::vector<int> options = ReadWidths(section, _T("ColWidthsOptions"), ini);
    const std::vector<int> underliers = ReadWidths(section, _T("ColWidthsUnderliers"), ini);
    for (int c = 0; c < movers::DataColumns; ++c) {
        WidthTable[0][static_cast<std::size_t>(c)] = options[static_cast<std::size_t>(c)];
        WidthTable[1][static_cast<std::size_t>(c)] = underliers[static_cast<std::size_t>(c)];
    }
    // A stored 0 in column 0 becomes 145 for options and 50 for underliers. Column 13 of options
    // stays 0, because its default is 0 too.
    for (int type = 0; type < 2; ++type)
        for (int c = 0; c < movers::DataColumns; ++c)
            if (int& w = WidthTable[static_cast<std::size_t>(type)][static_cast<std::size_t>(c)]; w <= 0)
                w = oma::DefaultWidth(type, c);
}

// Both width rows are written under the keys LoadOwnSettings reads, whichever type is showing.
void COptionsMostActiveView::SaveOwnSettings(const CString& section, const CString& ini)
{
    WriteSectionInt(section, _T("SearchType"), SearchType, ini);
    const auto& options = WidthTable[0];
    const auto& underliers = WidthTable[1];
    qel::profile::WriteList(section, _T("ColWidthsOptions"), ini, std::vector<int>(options.begin(), options.end()));
    qel::profile::WriteList(section, _T("ColWidthsUnderliers"), ini,
                            std::vector<int>(underliers.begin(), underliers.end()));
}

// Applies the default rule on reading as well, since OnColumnWidth may have put a 0 into the table
// after loading.
int COptionsMostActiveView::StoredWidth(int column) const
{
    if (column < 0 || column >= movers::DataColumns)
        return 0;
    const int w = WidthTable[static_cast<std::size_t>(WidthType())][static_cast<std::size_t>(column)];
    return w > 0 ? w : oma::DefaultWidth(WidthType(), column);
}

// Records the width as given for the type that is current now. Once SearchType changes, reported
// widths land in the other row.
void COptionsMostActiveView::OnColumnWidth(int column, int width)
{
    if (column >= 0 && column < movers::DataColumns)
        WidthTable[static_cast<std::size_t>(WidthType())][static_cast<std::size_t>(column)] = width;
}

// Settles the table first and touches the control only if the window exists, so it can be called
// before creation.
void COptionsMostActiveView::ApplyColumnWidths()
{
    for (int c = 0; c < movers::DataColumns; ++c) {
        const int w = StoredWidth(c);
        WidthTable[static_cast<std::size_t>(WidthType())][static_cast<std::size_t>(c)] = w;
        if (GetSafeHwnd() != nullptr)
            GetListCtrl().SetColumnWidth(c, w);
    }
}

// Removes the old rows before the request; the columns they stood in are rebuilt in
// AfterListRequests.
void COptionsMostActiveView::BeforeListRequests() { DeleteAllRows(); }

// Columns have to exist before they can be sized, and the widths come last so that building cannot
// override them.
void COptionsMostActiveView::AfterListRequests()
{
    BuildColumns();
    ApplyColumnWidths();
}

std::unique_ptr<CMoversSettingsDlg> COptionsMostActiveView::MakeSettingsDialog()
{
    return std::make_unique<COMASettingsDlg>(this);
}

// True means the command was dealt with, even when nothing changed; false leaves it to the caller.
bool COptionsMostActiveView::OnListCommand(UINT id)
{
    switch (id) {
    case 32983:
    case 32984:
        SearchType = id == 32983 ? 0 : 1;
        ChangeList(false);
        return true;
    case oma::OptionsOrderCommand: OpenOrderWindow(CString()); return true;
    case oma::ListCommand: {
        CGlobal* global = CGlobal::Instance();
        if (global == nullptr)
            return true;
        CSelectOptionsMostActiveDlg dialog(this);
        dialog.Type = SearchType;
        // Cancel or a negative type keeps the present list and sends no new request.
        if (global->DoModalDialog(&dialog, true) == IDOK && dialog.Type >= 0) {
            SearchType = dialog.Type;
            ChangeList(false);
        }
        return true;
    }
    default: return false;
    }
}

// Ties the window kind to the frame and view classes. RUNTIME_CLASS relies on the
// IMPLEMENT_DYNCREATE lines above.
void InstallOptionsMostActiveWindow()
{
    SetWindowKindClasses(oma::Kind, RUNTIME_CLASS(COptionsMostActiveFrame), RUNTIME_CLASS(COptionsMostActiveView));
}
