/*
 * Turns station records into what a list of traders shows: column titles, cell texts, sort order
 * and colours. A column number is the common key, and the definitions table, the text lookup, the
 * formatter and the comparison must agree on it. Cell texts also depend on who is looking and on
 * today's date, which come in as arguments, so the code keeps no state between calls. Sorting
 * compares raw record values for several columns instead of the displayed text. Expiry and KVA
 * checks feed both the status text and the cell colours.
 */
#include "FrontEnd/Manager/admin/traders/TraderListCells.h"

#include "FrontEnd/Manager/admin/traders/TraderListRequests.h"
#include "FrontEnd/Manager/core/app/accounts/AccountActions.h"
#include "FrontEnd/Manager/core/app/station/StationRights.h"
#include "FrontEnd/Manager/core/app/text/CodeTexts.h"
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/WinGdi.h"

#include <cstdlib>
#include <cstring>

namespace traderlist {
namespace {

constexpr UINT IdsExpired = 3142;

using A = Align;
// The row position is the column number used in the switches below, so a row inserted in the
// middle shifts the meaning of those after it. Surplus rows fail to compile, but a missing one
// leaves a zeroed entry with null texts at the end.
constexpr ColumnDef Defs[Columns] = {
    {2730, _T("Trader"), 6843, _T("VELMORA"), A::Left, true},
    {3918, _T("Description"), 7042, _T("Header Trader"), A::Left, true},
    {4541, _T("Type"), 3067, _T("Proprietary"), A::Left, true},
    {7043, _T("Category"), 3456, _T("Super Manager"), A::Left, true},
    {7044, _T("Acct Maint"), 4689, _T("Y"), A::Centre, true},
    {7045, _T("Share Lmt"), 0, _T("123456"), A::Right, true},
    {7046, _T("Dollar Lmt"), 0, _T("123456.78"), A::Right, true},
    {2722, _T("Status"), 0, _T("ABCDEFGH"), A::Left, true},
    {0, _T("KVA Status"), 0, _T("ABCDEFGH"), A::Left, false},
    {7047, _T("Attributes"), 0, _T("ABCDEFGH"), A::Left, false},
    {7048, _T("Expires"), 0, _T("12/28/1970"), A::Left, false},
    {7049, _T("Notes"), 0, _T("ABCDEFGH"), A::Left, false},
    {6613, _T("Firm"), 0, _T("ABCDEFGH"), A::Left, false},
    {7336, _T("Sym Lmt"), 0, _T("123456"), A::Right, false},
    {7086, _T("User1"), 0, _T("ABCDEFGH"), A::Left, false},
    {7325, _T("Pro Quote"), 0, _T("Y"), A::Centre, false},
    {7087, _T("User2"), 0, _T("ABCDEFGH"), A::Left, false},
    {7088, _T("User3"), 0, _T("ABCDEFGH"), A::Left, false},
    {7089, _T("User4"), 0, _T("ABCDEFGH"), A::Left, false},
    {7090, _T("User5"), 0, _T("ABCDEFGH"), A::Left, false},
    {0, _T("KVA Expire"), 0, _T("12/28/1970"), A::Left, false},
    {7398, _T("Firm2"), 0, _T("ABCDEFGH"), A::Left, false},
    {7399, _T("Firm3"), 0, _T("ABCDEFGH"), A::Left, false},
    {7400, _T("Firm4"), 0, _T("ABCDEFGH"), A::Left, false},
    {7401, _T("Firm5"), 0, _T("ABCDEFGH"), A::Left, false},
    {4545, _T("Mode"), 0, _T("ABCDEFGH"), A::Left, false},
    {0, _T("Name"), 0, _T("ABCDEFGH"), A::Left, false},
    {0, _T("Email"), 0, _T("ABCDEFGH"), A::Left, false},
    {0, _T("NYSE VAN"), 0, _T("ABCDEFGH"), A::Left, false},
    {0, _T("NSDQ VAN"), 0, _T("ABCDEFGH"), A::Left, false},
    {0, _T("OPRA VAN"), 0, _T("ABCDEFGH"), A::Left, false},
    {0, _T("DJI VAN"), 0, _T("ABCDEFGH"), A::Left, false},
    {0, _T(""), 0, _T(""), A::Left, false},
};

bool Bit(unsigned word, int bit) { return ((word >> bit) & 1u) != 0; }

// Text that is empty or does not start with a number gives 0, which ExpiryPassed takes as "no
// date".
long Number(const CString& text) { return std::wcstol(text.GetString(), nullptr, 10); }

// The attribute letters in the order they are written.
enum class Source { Acct, Always, Super, ServerStop, F1, F2, F3, Region };
// The bit counts only for the sources that read a flags word; for Acct, Always and Super it is
// ignored.
struct Attribute {
    LPCTSTR code;
    Source source;
    int bit;
};
// Table order is output order, not bit order: "k" reads Features although its neighbours read
// Features2. Codes are case-sensitive, so "B" is bit 6 of Features and "b" is bit 27.
constexpr Attribute Attributes[] = {
    {_T("A"), Source::Acct, 0},     {_T("B"), Source::F1, 6},       {_T("C"), Source::Always, 0},
    {_T("D"), Source::F1, 2},       {_T("E"), Source::F1, 3},       {_T("F"), Source::F1, 4},
    {_T("G"), Source::F1, 5},       {_T("H"), Source::F1, 1},       {_T("J"), Source::ServerStop, 8},
    {_T("K"), Source::Super, 0},    {_T("L"), Source::Super, 0},    {_T("M"), Source::F1, 12},
    {_T("N"), Source::F1, 13},      {_T("O"), Source::F1, 14},      {_T("P"), Source::F1, 15},
    {_T("Q"), Source::F1, 16},      {_T("R"), Source::F1, 17},      {_T("S"), Source::F1, 18},
    {_T("T"), Source::F1, 20},      {_T("U"), Source::Super, 0},    {_T("V"), Source::F1, 23},
    {_T("W"), Source::F1, 22},      {_T("X"), Source::F1, 24},      {_T("Y"), Source::F1, 25},
    {_T("a"), Source::F1, 26},      {_T("b"), Source::F1, 27},      {_T("c"), Source::F1, 28},
    {_T("d"), Source::F1, 29},      {_T("e"), Source::F2, 2},       {_T("f"), Source::F2, 3},
    {_T("g"), Source::F2, 1},       {_T("h"), Source::F2, 4},       {_T("i"), Source::F2, 5},
    {_T("j"), Source::F2, 6},       {_T("k"), Source::F1, 19},      {_T("l"), Source::F2, 7},
    {_T("m"), Source::F2, 11},      {_T("n"), Source::F2, 10},      {_T("o"), Source::F2, 9},
    {_T("p"), Source::F2, 12},      {_T("q"), Source::F2, 14},      {_T("r"), Source::F2, 15},
    {_T("t"), Source::F2, 17},      {_T("u"), Source::F2, 19},      {_T("v"), Source::Region, 0},
    {_T("w"), Source::Region, 1},   {_T("x"), Source::Region, 2},   {_T("y"), Source::Region, 3},
    {_T("z"), Source::F2, 22},      {_T("1"), Source::F2, 21},      {_T("2"), Source::F2, 23},
    {_T("4"), Source::F2, 25},      {_T("5"), Source::F2, 26},      {_T("6"), Source::F2, 27},
    {_T("7"), Source::F2, 30},      {_T("8"), Source::F2, 0},       {_T("9"), Source::F1, 30},
    {_T("BB"), Source::F2, 13},     {_T("CC"), Source::F2, 16},     {_T("DD"), Source::F3, 6},
    {_T("EE"), Source::F3, 7},      {_T("FF"), Source::F3, 12},     {_T("GG"), Source::F3, 13},
    {_T("HH"), Source::F3, 14},     {_T("II"), Source::F3, 15},     {_T("JJ"), Source::F3, 16},
    {_T("KK"), Source::F3, 17},     {_T("LL"), Source::F3, 18},     {_T("MM"), Source::F3, 19},
    {_T("NN"), Source::F3, 20},
};

// Super and ServerStop bring in the viewer's side, so the same station can yield different letters
// for different viewers. "J" needs both the server stop flag and bit 8 of Features.
bool Holds(const Attribute& a, const CStationItem& s, bool viewerSuper, bool serverStop)
{
    switch (a.source) {
    case Source::Acct: return s.AllowAcctMaint;
    case Source::Always: return true;
    case Source::Super: return viewerSuper;
    case Source::ServerStop: return serverStop && Bit(s.Features, a.bit);
    case Source::F1: return Bit(s.Features, a.bit);
    case Source::F2: return Bit(s.Features2, a.bit);
    case Source::F3: return Bit(s.Features3, a.bit);
    case Source::Region: return Bit(s.RegionFlags, a.bit);
    }
    return false;
}

// Text of exactly MaxCellText characters stays whole; longer text loses its end without a mark.
CString Cut(CString text)
{
    if (text.GetLength() > MaxCellText)
        text = text.Left(MaxCellText);
    return text;
}

int Order(int a, int b) { return a < b ? -1 : a > b ? 1 : 0; }
// Compares byte by byte, so case matters and capitals sort first: "Zed" comes before "adam". The
// result is reduced to -1, 0 or 1 because strcmp promises only a sign.
int Texts(const CStringA& a, const CStringA& b)
{
    const int c = std::strcmp(a.GetString(), b.GetString());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}
// The wide counterpart of Texts, for keys built as display strings; it too goes by character code,
// not by language rules.
int Wide(const CString& a, const CString& b)
{
    const int c = std::wcscmp(a.GetString(), b.GetString());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The text fields by column; null for the columns with other keys.
const CStringA* TextField(const CStationItem& s, int column)
{
    // CellText and CompareStations both ask here first, so for these columns the sort key is the
    // shown field, before any cutting. Whether the result is null depends on the column alone, not
    // on the station.
    switch (column) {
    case 0: return &s.Station;
    case 1: return &s.Description;
    case 11: return &s.Notes;
    case 12: return &s.Firm;
    case 14: return &s.User1;
    case 16: return &s.User2;
    case 17: return &s.User3;
    case 18: return &s.User4;
    case 19: return &s.User5;
    case 21: return &s.Firm2;
    case 22: return &s.Firm3;
    case 23: return &s.Firm4;
    case 24: return &s.Firm5;
    case 26: return &s.Name;
    case 27: return &s.Email;
    case 28: return &s.NyseVan;
    case 29: return &s.NsdqVan;
    case 30: return &s.OpraVan;
    case 31: return &s.DjiVan;
    default: return nullptr;
    }
}

} // namespace

// A column outside the table, such as -1, gets the filler's row, so titles and samples can be
// asked for without a range check.
const ColumnDef& Column(int column) { return Defs[column >= 0 && column < Columns ? column : FillerColumn]; }
CString ColumnTitle(int column) { return Loaded(Column(column).title, Column(column).literal); }
CString ColumnSample(int column) { return Loaded(Column(column).sampleId, Column(column).sample); }

// The expiry day itself still counts as valid: with 20240131 stored, 20240131 as today gives false
// and 20240201 gives true. Comparing as numbers gives date order only when both texts are plain
// digits with the year first.
bool ExpiryPassed(const CStationItem& station, const CString& today)
{
    const long date = Number(GetStationLimitModeText(station));
    return date > 0 && Number(today) > date;
}

// The first matching reason wins: the station's own expiry, then KVA expiry, then KVA disabled.
// With none of them the plain status text stays.
CString StatusText(const CStationItem& station, const CString& today)
{
    CString text = GetStationStatusText(station);
    // Status 1 keeps its own text even when an expiry has passed.
    if (station.Status == 1)
        return text;
    if (ExpiryPassed(station, today))
        text = Loaded(IdsExpired, _T("Expired"));
    else if (IsStationOptModeExpired(station, today))
        text = _T("Expired(KVA)");
    else if (IsStationOptModeDisabled(station))
        text = _T("Disabled(KVA)");
    return text;
}

// With account maintenance on, only bit 6 of Features set and an ordinary viewer, the result is "A
// B C"; a super viewer gets "A B C K L U". "C" has no condition, so the text is not empty.
CString GetAttributesText(const CStationItem& station, bool viewerSuper, bool serverStop)
{
    CString text;
    for (const Attribute& a : Attributes) {
        if (!Holds(a, station, viewerSuper, serverStop))
            continue;
        // The space goes before each code but the first, which keeps two-letter codes such as "BB"
        // apart from single ones without a trailing blank.
        if (!text.IsEmpty())
            text += _T(' ');
        text += a.code;
    }
    return text;
}

// Plain text fields are served first and the switch handles the computed columns. A number that
// neither knows, such as the filler's, gives an empty cell.
CString CellText(const CStationItem& s, int column, const CViewer& viewer)
{
    if (const CStringA* field = TextField(s, column))
        return Cut(CString(*field));
    CString text;
    switch (column) {
    case 2: text = StationBackingCodeToString(static_cast<TCHAR>(s.TraderType)); break;
    case 3: text = GetStationTypeText(static_cast<TCHAR>(s.StationType)); break;
    case 4: text = s.AllowAcctMaint ? _T("Y") : _T(""); break;
    case 5: text.Format(_T("%d"), s.ShareLimit); break;
    case 6: text = FormatCurrency(s.DollarLimit, true, false); break;
    case 7: text = StatusText(s, viewer.Today); break;
    case 8: text = GetStationOptModeText(s.Features5, s.EntitlementStatus); break;
    case 9: text = GetAttributesText(s, viewer.Super, viewer.ServerStop); break;
    case 10: text = ToDateDisplayGui(GetStationLimitModeText(s)); break;
    // A station without a symbol limit shows a blank cell, so it cannot be mistaken for a limit of
    // zero.
    case 13: text = StationHasSymbolLimit(s) ? FormatInteger(GetStationMaxValue(s)) : CString(); break;
    case 15: text = Bit(s.Features, 1) ? _T("Y") : _T(""); break;
    case 20: text = ToDateDisplayGui(GetStationOptModeDate(s)); break;
    case 25: text = GetTraderTypeText(static_cast<wchar_t>(s.LiteMode), s.Features3, true); break;
    default: break;
    }
    return Cut(text);
}

// Fills one text per data column. The results hold the viewer's rights and today's date, so they
// go stale when either changes, even if the station does not.
void FillTexts(const CStationItem& station, const CViewer& viewer, RowTexts& texts)
{
    for (int column = 0; column < DataColumns; ++column)
        texts[column] = CellText(station, column, viewer);
}

// A strict "less than": equal stations give false in both directions, as sorting algorithms
// require. Descending order must therefore swap the two stations, since negating the result would
// make equal ones each precede the other.
bool CompareStations(const CStationItem& a, const CStationItem& b, int column, const CString& today)
{
    // The second lookup can be dereferenced unchecked because the same column gives a field for
    // both stations.
    if (const CStringA* first = TextField(a, column))
        return Texts(*first, *TextField(b, column)) < 0;
    switch (column) {
    // Sorts by the stored code, not the text shown for it. The cast keeps codes above 127 after
    // the others where char is signed.
    case 2: return static_cast<unsigned char>(a.TraderType) < static_cast<unsigned char>(b.TraderType);
    case 3: return static_cast<unsigned char>(a.StationType) < static_cast<unsigned char>(b.StationType);
    case 4: return !a.AllowAcctMaint && b.AllowAcctMaint;
    case 5: return a.ShareLimit < b.ShareLimit;
    case 6: return a.DollarLimit < b.DollarLimit;
    // Compares the final wording, so expired stations group together under "Expired" whatever
    // their underlying status.
    case 7: return Wide(StatusText(a, today), StatusText(b, today)) < 0;
    case 8:
        return Wide(GetStationOptModeText(a.Features5, a.EntitlementStatus),
                    GetStationOptModeText(b.Features5, b.EntitlementStatus)) < 0;
    // Uses the date text before display formatting, so the order does not depend on how dates are
    // written on screen. An empty date sorts first.
    case 10: return Wide(GetStationLimitModeText(a), GetStationLimitModeText(b)) < 0;
    // Compares the stored value even where CellText leaves the cell blank for want of a limit.
    case 13: return GetStationMaxValue(a) < GetStationMaxValue(b);
    case 15: return Order(Bit(a.Features, 1), Bit(b.Features, 1)) < 0;
    case 20: return Wide(GetStationOptModeDate(a), GetStationOptModeDate(b)) < 0;
    case 25:
        return Wide(GetTraderTypeText(static_cast<wchar_t>(a.LiteMode), a.Features3, true),
                    GetTraderTypeText(static_cast<wchar_t>(b.LiteMode), b.Features3, true)) < 0;
    // Columns without a key, such as the attributes (9), treat all stations as equal, so a stable
    // sort leaves their order alone.
    default: return false;
    }
}

// Starts from text colours meant for dark backgrounds, then lets the chosen theme set its rows and
// replace what does not suit them. Theme 5 changes only the backgrounds: (33, 63, 33) for the list
// and odd rows, (58, 112, 58) for even rows.
ThemeColors ThemeOf(int theme)
{
    ThemeColors c{};
    c.Text = RGB(255, 255, 255);
    c.EnabledText = RGB(0, 255, 0);
    c.HighlightText = RGB(255, 192, 192);
    c.SuspendedText = RGB(255, 255, 0);
    c.PendingText = RGB(192, 104, 192);
    c.Grid = RGB(0, 0, 0);
    // Takes the list background, then odd, then even rows. Theme 7 is the one where odd rows
    // differ from the background, 224 grey on white.
    const auto rows = [&c](COLORREF background, COLORREF odd, COLORREF even) {
        c.Background = background;
        c.OddRow = odd;
        c.EvenRow = even;
    };
    // Swaps the bright text colours for darker ones that stay readable on white. It replaces the
    // defaults above, so it must run after them.
    const auto light = [&c] {
        c.Text = RGB(0, 0, 0);
        c.EnabledText = RGB(0, 128, 0);
        c.PendingText = RGB(131, 75, 131);
        c.SuspendedText = RGB(128, 128, 0);
        c.HighlightText = RGB(255, 0, 0);
        c.Grid = RGB(192, 192, 192);
    };
    switch (theme) {
    case 0: rows(RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0)); c.HighlightText = RGB(255, 96, 96); c.Grid = RGB(64, 64, 64); break;
    case 1: rows(RGB(35, 66, 101), RGB(35, 66, 101), RGB(58, 110, 165)); break;
    case 2: rows(RGB(0, 0, 148), RGB(0, 0, 148), RGB(0, 0, 204)); break;
    case 3: rows(RGB(131, 75, 131), RGB(131, 75, 131), RGB(88, 128, 120)); break;
    case 4: rows(RGB(101, 87, 63), RGB(101, 87, 63), RGB(150, 130, 92)); break;
    case 5: rows(RGB(33, 63, 33), RGB(33, 63, 33), RGB(58, 112, 58)); break;
    case 6: rows(RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 64, 0)); c.Grid = RGB(80, 80, 80); break;
    case 7: rows(RGB(255, 255, 255), RGB(224, 224, 224), RGB(255, 255, 255)); light(); break;
    case 8: rows(RGB(0, 0, 0), RGB(0, 0, 0), RGB(64, 0, 0)); c.HighlightText = RGB(255, 96, 96); c.Grid = RGB(64, 64, 64); break;
    case 9: rows(RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 64)); c.HighlightText = RGB(255, 96, 96); c.Grid = RGB(64, 64, 64); break;
    case 11: rows(RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)); light(); break;
    // Numbers without a case, 10 among them, get this near-black theme, so an unknown setting
    // still yields a full set of colours.
    default:
        rows(RGB(12, 12, 12), RGB(12, 12, 12), RGB(24, 24, 24));
        c.Text = RGB(230, 230, 230);
        c.EnabledText = RGB(64, 255, 64);
        c.PendingText = RGB(255, 80, 255);
        c.SuspendedText = RGB(255, 255, 64);
        c.HighlightText = RGB(255, 72, 72);
        c.Grid = RGB(45, 45, 45);
        break;
    }
    return c;
}

// Starts with the theme's text on the row's stripe and changes the text colour only in the columns
// that report a state. Row 0 counts as even, so row 3 takes OddRow.
CellColors CellColorsOf(const CStationItem& s, int column, int row, const ThemeColors& theme, const CString& today)
{
    CellColors c{theme.Text, (row % 2) != 0 ? theme.OddRow : theme.EvenRow};
    const bool pending = Bit(s.Features4, 20);
    // Returns before the column rules, so such a station is white on red in each cell and ignores
    // both theme and striping. Bit 20 of Features4 exempts a pending station, which goes on to the
    // normal colours.
    if (s.Status == 1 && !pending)
        return {RGB(255, 255, 255), RGB(255, 0, 0)};
    const bool expired = ExpiryPassed(s, today);
    const bool kvaExpired = IsStationOptModeExpired(s, today);
    const bool kvaDisabled = IsStationOptModeDisabled(s);
    switch (column) {
    case StatusColumn:
        if (s.Status == 0)
            c.Text = theme.EnabledText;
        else if (s.Status == 1)
            c.Text = theme.PendingText;
        else if (s.Status == 2)
            c.Text = theme.SuspendedText;
        // Comes after the status colours so that an expiry or KVA problem overrides them: an
        // enabled station whose date has passed shows HighlightText, not EnabledText.
        if (expired || kvaExpired || kvaDisabled)
            c.Text = theme.HighlightText;
        break;
    // This column and the two after it react only to their own cause, so the highlighted cell
    // tells which check turned the status column.
    case KvaStatusColumn:
        if (kvaDisabled || kvaExpired)
            c.Text = theme.HighlightText;
        break;
    case ExpiresColumn:
        if (expired)
            c.Text = theme.HighlightText;
        break;
    case KvaExpireColumn:
        if (kvaExpired)
            c.Text = theme.HighlightText;
        break;
    default: break;
    }
    return c;
}

} // namespace traderlist
