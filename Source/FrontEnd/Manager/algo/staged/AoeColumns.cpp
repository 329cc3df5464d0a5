/*
 * Describes the columns of the staged and the sent orders grids and turns order fields into cell
 * texts, and for staged orders back again. One table ties a column's staged id to its sent id,
 * heading and alignment, and lookups for either grid go through it. Staged cells are read and
 * written through a table of member pointers, while sent cells are formatted by a switch over the
 * sent id. Sorting picks a kind of comparison by staged id, so sent ids are translated first.
 * Saved layouts are repaired so that each column appears exactly once.
 */
#include "FrontEnd/Manager/algo/staged/AoeColumns.h"
#include "FrontEnd/Manager/algo/staged/AoeDefaultsPanel.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/AlgoUrgency.h"
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/core/cache/TaggedText.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
// GuiCodes.h, whose price-type name clashes with the protocol's.
CString QelGuiOrderSideCodeToString(TCHAR code);
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);
TCHAR PegTypeToChar(const CString& text);
#include "FrontEnd/Manager/protocol/Dates.h"

#include "Platform/Core/Convert.h"

#include <algorithm>
#include <charconv>
#include <cwchar>
#include <iterator>
#include <set>

namespace aoe {

namespace {

// Each row gives staged id, sent id, heading string id and alignment. The row's position must
// equal its staged id, because StagedHeading and StagedAlign index the table directly. A sent id
// of -1 marks a column the sent grid does not have. The two numberings drift apart: quantity is 5
// and 6, the price tolerance 23 and 27.
constexpr ColumnDef Common[StageColumns] = {
    {0, 0, 6694, Align::Centre}, // "S"
    {1, 2, 2723, Align::Left}, // "Side"
    {2, 3, 2619, Align::Left}, // "Sym"
    {3, 4, 3560, Align::Left}, // "Destination"
    {4, 5, 3811, Align::Left}, // "Strategy"
    {5, 6, 2724, Align::Right}, // "Qty"
    {6, 7, 4775, Align::Left}, // "Aggression"
    {7, 8, 3820, Align::Right}, // "Refresh Int"
    {8, 9, 3819, Align::Right}, // "Ping Int"
    {9, 10, 3818, Align::Right}, // "%/Slice"
    {10, 11, 3816, Align::Right}, // "Min%Vol"
    {11, 12, 3815, Align::Right}, // "Max%Vol"
    {12, 13, 2781, Align::Left}, // "Price"
    {13, 14, 3552, Align::Left}, // "Account"
    {14, 15, 2743, Align::Right}, // "Display"
    {15, 16, 3812, Align::Left}, // "Start"
    {16, 17, 3813, Align::Left}, // "End"
    {17, 18, 3814, Align::Right}, // "Duration"
    {18, 19, 3821, Align::Right}, // "Premium"
    {19, 20, 3822, Align::Right}, // "Ratio"
    {20, 21, 3823, Align::Right}, // "Cash Comp"
    {21, 22, 3824, Align::Left}, // "Pair ID"
    {22, 23, 2880, Align::Left}, // "PEG"
    {23, 27, 3826, Align::Right}, // "Price Tol"
    {24, 28, 4778, Align::Right}, // "Ig Print Sz"
    {25, 29, 4779, Align::Right}, // "Ig Print %"
    {26, 30, 4780, Align::Right}, // "Tilt"
    {27, 31, 4781, Align::Right}, // "Qty To Sz"
    {28, 32, 4782, Align::Right}, // "Mkt Struct"
    {29, 33, 4783, Align::Right}, // "Order Comp"
    {30, 34, 4784, Align::Right}, // "Auction"
    {31, 35, 4785, Align::Right}, // "Target % Vol"
    {32, 36, 4786, Align::Right}, // "Target Price"
    {33, 37, 4725, Align::Left}, // "PType"
    {34, 38, 4726, Align::Right}, // "React Price"
    {35, 39, 4727, Align::Right}, // "Qty Tol %"
    {36, 40, 4767, Align::Left}, // "Sor Pref"
    {37, 41, 4768, Align::Right}, // "Max % Dev"
    {38, 42, 4769, Align::Right}, // "Max Low % Dev"
    {39, 43, 4770, Align::Right}, // "Exec Price Lmt"
    {40, 44, 4771, Align::Right}, // "Avg Price Lmt"
    {41, 45, 4735, Align::Left}, // "MOO"
    {42, 46, 4736, Align::Left}, // "MOC"
    {43, 47, 4737, Align::Left}, // "Opp Trade"
    {44, 48, 4738, Align::Left}, // "Take Liq"
    {45, 49, 4739, Align::Right}, // "Size Low"
    {46, 50, 4740, Align::Right}, // "Size Max"
    {47, 51, 6099, Align::Left}, // "Locate Brkr"
    {48, 52, 2747, Align::Left}, // "Rcvd Time"
    {49, 53, 3841, Align::Left}, // "Risk Factor"
    {50, -1, 6094, Align::Right}, // "Locate Qty"
    {51, -1, 6096, Align::Left}, // "Locate time"
    {52, -1, 2782, Align::Left}, // "Price Type"
    {53, 54, 2739, Align::Left}, // "Tif"
    {54, 55, 3844, Align::Right}, // "Min Qty"
    {55, 56, 4776, Align::Left}, // "User"
    {56, 57, 4772, Align::Right}, // "Peg Diff"
    {57, 58, 4773, Align::Right}, // "Discretion"
};

// The sent orders view's own columns.
constexpr ColumnDef SentOnly[] = {{-1, 1, 2722, Align::Left}, {-1, 24, 2725, Align::Right},
                                  {-1, 25, 2727, Align::Right}, {-1, 26, 2740, Align::Right}};

// The peg column has a different heading in the sent grid; SentHeading swaps this one in for
// staged id 22.
constexpr unsigned SentPegHeading = 4777;

using S = CStagedOrder;
// Each stage column's field: one of the members is set.
struct CellField {
    bool S::*flag = nullptr;
    int S::*number = nullptr;
    double S::*decimal = nullptr;
    int places = 0;
    CString S::*text = nullptr;
    __time64_t S::*time = nullptr;
};
// The overloads let the member's type choose the pointer to set, so the table below cannot name a
// wrong kind. Only the double version takes a number of places, and it requires one.
CellField F(bool S::*m) { CellField f; f.flag = m; return f; }
CellField F(int S::*m) { CellField f; f.number = m; return f; }
CellField F(double S::*m, int places) { CellField f; f.decimal = m; f.places = places; return f; }
CellField F(CString S::*m) { CellField f; f.text = m; return f; }
CellField F(__time64_t S::*m) { CellField f; f.time = m; return f; }

// Gives the field of a staged id, or an empty CellField for an id out of range, which reads as
// empty text and ignores writes.
const CellField& FieldOf(int id)
{
    // The position in this list is the staged id, in the same order as Common. A new column has to
    // go at the same place in both, or cells would show and change another column's field.
    static const CellField fields[StageColumns] = {
        F(&S::Selected),     F(&S::Side),          F(&S::Symbol),        F(&S::Dest),
        F(&S::Strategy),     F(&S::Qty),           F(&S::Aggression),    F(&S::RefreshInt),
        F(&S::PingInt),      F(&S::PctPerSlice),   F(&S::MinPctVol),     F(&S::MaxPctVol),
        F(&S::Price),        F(&S::Account),       F(&S::DisplayQty),    F(&S::StartTime),
        F(&S::EndTime),      F(&S::Duration),      F(&S::Premium, 2),    F(&S::Ratio, 4),
        F(&S::CashComp, 2),  F(&S::PairId),        F(&S::Peg),           F(&S::PriceTol),
        F(&S::IgPrintSize),  F(&S::IgPrintPct),    F(&S::Tilt, 4),       F(&S::QtyToSize),
        F(&S::MktStruct),    F(&S::OrderComp),     F(&S::Auction),       F(&S::TargetPctVol, 4),
        F(&S::TargetPrice, 4), F(&S::PType),       F(&S::ReactPrice, 4), F(&S::QtyTolPct),
        F(&S::SorPref),      F(&S::MaxPctDev, 4),  F(&S::MaxLowPctDev, 4), F(&S::ExecPriceLmt, 4),
        F(&S::AvgPriceLmt, 4), F(&S::Moo),         F(&S::Moc),           F(&S::OppTrade),
        F(&S::TakeLiq),      F(&S::SizeLow),       F(&S::SizeMax),       F(&S::LocateBroker),
        F(&S::RcvdTime),     F(&S::RiskFactor),    F(&S::LocateQty),     F(&S::LocateTime),
        F(&S::PriceType),    F(&S::Tif),           F(&S::MinQty),        F(&S::User),
        F(&S::PegDiff, 4),   F(&S::Discretion, 4)};
    static const CellField none;
    return id >= 0 && id < StageColumns ? fields[id] : none;
}

// Searches the shared columns first, then the four that exist only in the sent grid; null when
// neither has the id.
const ColumnDef* SentDef(int id)
{
    for (const ColumnDef& c : Common)
        if (c.sentId == id)
            return &c;
    for (const ColumnDef& c : SentOnly)
        if (c.sentId == id)
            return &c;
    return nullptr;
}

// Starts with each column at the position of its own id and width 0, then sets the listed widths.
// The positions index the vector unchecked, so they must be below count.
std::vector<CQelColumn> LayoutWith(int count, std::initializer_list<std::pair<std::initializer_list<int>, int>> widths)
{
    std::vector<CQelColumn> layout(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        layout[static_cast<size_t>(i)].Set(i, 0);
    for (const auto& [positions, width] : widths)
        for (int p : positions)
            layout[static_cast<size_t>(p)].Width = width;
    return layout;
}

} // namespace

const ColumnDef* CommonColumns() { return Common; }

unsigned StagedHeading(int id) { return id >= 0 && id < StageColumns ? Common[id].heading : 0; }
Align StagedAlign(int id) { return id >= 0 && id < StageColumns ? Common[id].align : Align::Left; }

// Returns 0 for an unknown id.
unsigned SentHeading(int id)
{
    const ColumnDef* c = SentDef(id);
    return c == nullptr ? 0 : (c->stagedId == 22 ? SentPegHeading : c->heading);
}

// The centred range is tested before the lookup because the shared table lists these columns as
// left-aligned for the staged grid.
Align SentAlign(int id)
{
    // Its four yes-or-no columns stand centred.
    if (id >= 45 && id <= 48)
        return Align::Centre;
    const ColumnDef* c = SentDef(id);
    return c == nullptr ? Align::Left : c->align;
}

std::vector<CQelColumn> DefaultStagedLayout()
{
    // Only these columns start with a width: the tick at 24, side, symbol and quantity at 60,
    // destination, strategy, price and account at 70. The others start at 0.
    return LayoutWith(StageColumns, {{{0}, 24}, {{1, 2, 5}, 60}, {{3, 4, 12, 13}, 70}});
}

std::vector<CQelColumn> DefaultSentLayout()
{
    // The same choice in sent ids, so the numbers are shifted: quantity is 6 here. Status (1),
    // leaves (24) and executed quantity (25) are added at 60.
    return LayoutWith(SentColumns, {{{0}, 24}, {{1, 2, 3, 6, 24, 25}, 60}, {{4, 5, 13, 14}, 70}});
}

// Lays saved ids and widths over a default layout and repairs the result. Lists shorter than the
// layout leave the remaining defaults in place, and surplus entries are ignored.
std::vector<CQelColumn> ReadLayout(std::vector<CQelColumn> layout, const std::vector<int>& ids, const std::vector<int>& widths)
{
    const int count = static_cast<int>(layout.size());
    for (size_t i = 0; i < layout.size() && i < widths.size(); ++i)
        layout[i].Width = widths[i];
    for (size_t i = 0; i < layout.size() && i < ids.size(); ++i)
        layout[i].Id = ids[i];
    std::vector<CQelColumn> repaired;
    std::set<int> seen;
    // Keeps the first entry for an id and drops repeats and ids out of range. Saved ids 2, 2, 0
    // for three columns leave 2, 0, and the loop below appends 1 with width 0.
    for (const CQelColumn& c : layout)
        if (c.Id >= 0 && c.Id < count && seen.insert(c.Id).second)
            repaired.push_back(c);
    for (int id = 0; id < count; ++id)
        if (seen.count(id) == 0)
{
            CQelColumn missing;
            missing.Set(id, 0);
            repaired.push_back(missing);
        }
    return repaired;
}

// The text follows the field's type: a flag gives "1" or "0", a decimal its own number of places,
// a time goes through the display format. SetStageField is the way back.
CString StageCellText(const CStagedOrder& order, int id)
{
    const CellField& f = FieldOf(id);
    CString text;
    if (f.flag)
        text = order.*f.flag ? L"1" : L"0";
    else if (f.number)
        text.Format(L"%d", order.*f.number);
    else if (f.decimal)
        text = qel::tagged::FixedDecimals(order.*f.decimal, f.places);
    else if (f.text)
        text = order.*f.text;
    else if (f.time)
        text = qel::AnsiToWide(ToTimeDisplay(TimeToTimeString(order.*f.time).GetString()).GetString());
    return text;
}

// Links a staged id to its default text. Null means that the column has no default here. The
// pointer leads into the caller's DefaultValues and lives no longer than that object.
const CString* DefaultKey(const DefaultValues& d, int id)
{
    switch (id) {
    case 3: return &d.Dest;
    case 4: return &d.Strategy;
    case 6: return &d.Agg;
    case 9: return &d.Slices;
    case 10: return &d.MinVol;
    case 11: return &d.MaxVol;
    case 12: return &d.Price;
    case 13: return &d.Acct;
    case 14: return &d.Display;
    case 15: return &d.Start;
    case 16: return &d.End;
    case 17: return &d.Duration;
    case 19: return &d.Ratio;
    case 21: return &d.PairID;
    case 28: return &d.MktStruct;
    case 31: return &d.TargetPctVol;
    case 47: return &d.LocateBroker;
    default: return nullptr;
    }
}

// Supplies the text of a new row's cell where it should not come from the order's field. True
// means text was set, possibly to empty; false leaves text untouched for the caller to fill
// another way.
bool NewRowText(const DefaultValues& defaults, int id, CString& text)
{
    // These columns start blank, so that a new row does not show a zero nobody entered.
    static constexpr int unset[] = {23, 24, 25, 26, 27, 29, 30, 32, 34, 35, 37, 38, 39, 40, 45, 46, 56, 57};
    if (std::find(std::begin(unset), std::end(unset), id) != std::end(unset)) {
        text.Empty();
        return true;
    }
    const CString* key = DefaultKey(defaults, id);
    const CellField& f = FieldOf(id);
    // Only numeric fields take the default's raw text. An empty default thus stays empty instead
    // of turning into a formatted 0, while text and time columns return false.
    if (key == nullptr || (f.number == nullptr && f.decimal == nullptr))
        return false;
    text = *key;
    return true;
}

// Stores a cell's text in the field by its type: for a flag, a number other than 0 means true. An
// id without a field changes nothing.
void SetStageField(CStagedOrder& order, int id, const CString& text)
{
    const CellField& f = FieldOf(id);
    if (f.flag)
        order.*f.flag = qel::tagged::ReadInt(text) != 0;
    else if (f.number)
        order.*f.number = qel::tagged::ReadInt(text);
    else if (f.decimal)
        order.*f.decimal = qel::tagged::ReadDouble(text);
    else if (f.text)
        order.*f.text = text;
    else if (f.time) {
        // The cell shows colons but the conversion takes bare digits: "09:30:00" becomes "093000".
        CString digits = text;
        digits.Remove(L':');
        order.*f.time = TimeStringToTime(qel::WideToAnsi(digits.GetString()).GetString());
    }
}

// Refuses tildes and line breaks, and also an embedded null character: wcslen stops at it, so a
// three-character text with a null in the middle measures 1 against a length of 3.
bool CellTextAllowed(const CString& text)
{
    return text.Find(L'~') < 0 && text.Find(L'\r') < 0 && text.Find(L'\n') < 0 &&
           static_cast<int>(wcslen(text.GetString())) == text.GetLength();
}

// The lookup's '?' for an unknown text becomes 0, which callers use as "no side".
char SideCode(const CString& text)
{
    const TCHAR code = QelGuiOrderSideStringToCode(text.GetString());
    return code == _T('?') ? 0 : static_cast<char>(code);
}

char PegLetter(const CString& text) { return static_cast<char>(PegTypeToChar(text)); }

// Translates a sent id to the staged id: 27 gives 23. A column found only in the sent grid, such
// as 24, gives -1.
int CommonOfSentCode(int code)
{
    for (int i = 0; i < StageColumns; ++i)
        if (Common[i].sentId == code)
            return i;
    return -1;
}

// Zero stands for "no time" and is replaced by midnight of the current day, so an unset time shows
// as a time of day like the others.
__time64_t OrTodaysMidnight(__time64_t time) { return time != 0 ? time : TimeStringToTime("000000"); }

namespace {

// Sixteen characters are enough for an int, whose longest form, -2147483648, has eleven. to_chars
// writes no terminator, so the length is passed to the CString explicitly.
CString Int(int value)
{
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    wchar_t wide[16];
    int n = 0;
    for (const char* c = digits; c < end; ++c)
        wide[n++] = static_cast<wchar_t>(*c);
    return CString(wide, n);
}

CString Fixed(double value, int places) { return qel::tagged::FixedDecimals(value, places); }
CString Wide(const CStringA& text) { return CString(text); }
CString YesNo(bool flag) { return flag ? L"Y" : L"N"; }

CString TimeOfDay(__time64_t time)
{
    time = OrTodaysMidnight(time);
    return qel::AnsiToWide(ToTimeDisplay(TimeToTimeString(time).GetString()).GetString());
}

} // namespace

// Start and end arrive as date and time, the received time as a time only, hence the different
// conversions. Other columns hold no time and give 0.
__time64_t SentCellTime(const COrderUpdateItem& o, int code)
{
    switch (code) {
    case 16: return OrTodaysMidnight(DateTimeStringToTime(o.StartTime.GetString()));
    case 17: return OrTodaysMidnight(DateTimeStringToTime(o.EndTime.GetString()));
    case 52: return OrTodaysMidnight(TimeStringToTime(o.OrderRcvdTime.GetString()));
    default: return 0;
    }
}

// Formats a sent order's cell by sent id. OnEndLabelEdit compares the grid's text with this result
// to decide whether a cell was edited, so a changed format here must match what the cells show, or
// untouched values would count as edits.
CString SentCellText(const COrderUpdateItem& o, int code)
{
    switch (code) {
    case 1: return GetOrderStatusText(o);
    case 2: return QelGuiOrderSideCodeToString(static_cast<TCHAR>(o.Side));
    case 3: return Wide(o.Sym);
    case 4: return Wide(o.Dest);
    case 5: return Wide(o.Strategy);
    case 6: return Int(o.Qty);
    case 7: return GetUrgencyText(o.ExecAggression);
    case 8: return Int(o.RefreshInterval);
    case 9: return Int(o.PingInterval);
    case 10: {
        CString text;
        // Shown without decimals, so 12.4 reads "12".
        text.Format(L"%.0lf", o.PctPerSlice);
        return text;
    }
    case 11: return Int(o.MinPctVolume);
    case 12: return Int(o.MaxPctVolume);
    case 13: return FormatOrderText(o);
    case 14: return Wide(o.Acct);
    case 15: return Int(o.Display);
    case 16: case 17: return TimeOfDay(SentCellTime(o, code));
    case 18: return Int(o.Duration);
    case 19: return Fixed(o.Premium, 2);
    case 20: return Fixed(o.Ratio, 4);
    case 21: return Fixed(o.CashComponent, 2);
    case 22: return Wide(o.PairId);
    case 23: return PegTextFromFlags(Wide(o.ExecInst));
    case 24: return Int(o.LvsQty);
    case 25: return Int(o.CumExecQty);
    case 26: {
        // The average price follows the station's precision setting, with two places when there is
        // no global object.
        const CGlobal* global = CGlobal::Instance();
        return global != nullptr ? global->FormatFixed(o.AvgExecPrice, global->Settings.Precision)
                                 : Fixed(o.AvgExecPrice, 2);
    }
    case 27: return Int(o.PriceTolerance);
    case 28: return Int(o.IgnorePrintsSize);
    case 29: return Int(o.IgnorePrintsPct);
    case 30: return Fixed(o.Tilt, 4);
    case 31: return Int(o.QtyToleranceSize);
    case 32: return Int(o.MarketStructure);
    case 33: return Int(o.OrderCompletion);
    case 34: return Int(o.Auction);
    case 35: return Fixed(o.TargetPctVolume, 4);
    case 36: return Fixed(o.TargetPrice, 4);
    case 37: return Wide(o.EspAoePriceType);
    case 38: return Fixed(o.ReactPrice, 4);
    case 39: return Int(o.QtyTolerancePct);
    case 40: return Wide(o.SorPreference);
    case 41: return Fixed(o.MaxHighPctDeviation, 4);
    case 42: return Fixed(o.MaxLowPctDeviation, 4);
    case 43: return Fixed(o.ExecPriceLmt, 4);
    case 44: return Fixed(o.AvgPriceLmt, 4);
    case 45: return YesNo(o.Moo);
    case 46: return YesNo(o.Moc);
    case 47: return YesNo(o.OpportunisticTrade);
    case 48: return YesNo(o.TakeLiquidity);
    case 49: return Int(o.SizeLow);
    case 50: return Int(o.SizeMax);
    case 51: return Wide(o.LocateBroker);
    case 52: return TimeOfDay(SentCellTime(o, code));
    // The risk factor's display text depends on the order's strategy and destination as well as on
    // the stored value.
    case 53: return GetAlgoParamText(Wide(o.RiskFactor), Wide(o.Strategy), Wide(o.Dest));
    case 54: return CString(TifCodeToString(o.Tif, 0, 0));
    case 55: return Int(o.MinQty);
    case 56: return Wide(o.User);
    case 57: return Fixed(o.PegDiff, 4);
    case 58: return Fixed(o.Discretion, 4);
    default: return CString();
    }
}

namespace {

enum class Order { Tick, Text, Urgency, Time, Decimal, Integer };

// Sorts staged ids into kinds of comparison. An id not listed counts as an integer, so a new text,
// time or decimal column needs a case here, or it would be sorted by its leading digits.
Order OrderOfStageId(int id)
{
    switch (id) {
    case 0: return Order::Tick;
    case 1: case 2: case 3: case 4: case 12: case 13: case 21: case 22: case 33: case 36: case 41: case 42: case 43:
    case 44: case 47: case 49: case 52: case 53: case 55:
        return Order::Text;
    case 6: return Order::Urgency;
    case 15: case 16: case 48: case 51: return Order::Time;
    case 18: case 19: case 20: case 26: case 31: case 32: case 34: case 37: case 38: case 39: case 40: case 56: case 57:
        return Order::Decimal;
    default: return Order::Integer;
    }
}

// Compares instead of subtracting, which could overflow for large values of opposite sign.
template <class T> int Sign(T a, T b) { return a < b ? -1 : b < a ? 1 : 0; }

// Returns -1, 0 or 1. Ticks are compared by the two flags and ignore the texts; the other kinds
// use only the texts. An empty or non-numeric text counts as 0 in the number kinds.
int Compare(Order order, const CString& a, const CString& b, bool tickedA, bool tickedB)
{
    switch (order) {
    case Order::Tick: return Sign(tickedA ? 1 : 0, tickedB ? 1 : 0);
    case Order::Urgency: return Sign(UrgencyFromText(a), UrgencyFromText(b));
    case Order::Time: {
        // "HH:MM:SS" texts of one day compare as their digits.
        CString x = a, y = b;
        x.Remove(L':');
        y.Remove(L':');
        // "09:30:00" becomes 93000 and "15:45:00" 154500, so the earlier time sorts first. Base 10
        // is given explicitly so that a leading zero is not read as octal.
        return Sign(std::wcstol(x.GetString(), nullptr, 10), std::wcstol(y.GetString(), nullptr, 10));
    }
    case Order::Decimal: return Sign(std::wcstod(a.GetString(), nullptr), std::wcstod(b.GetString(), nullptr));
    case Order::Integer: return Sign(std::wcstol(a.GetString(), nullptr, 10), std::wcstol(b.GetString(), nullptr, 10));
    default: {
        // Plain character order, so capitals sort before small letters.
        const int c = std::wcscmp(a.GetString(), b.GetString());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    }
}

} // namespace

int CompareStageCells(int id, const CString& a, const CString& b, bool tickedA, bool tickedB)
{
    if (id < 0 || id >= StageColumns)
        return 0;
    return Compare(OrderOfStageId(id), a, b, tickedA, tickedB);
}

// The four columns that only the sent grid has are handled first, since they have no staged id to
// take a kind from. The rest share the staged grid's rules, and an unknown code compares as equal.
int CompareSentCells(int code, const CString& a, const CString& b, bool tickedA, bool tickedB)
{
    switch (code) {
    case 1: return Compare(Order::Text, a, b, tickedA, tickedB);
    case 24:
    case 25: return Compare(Order::Integer, a, b, tickedA, tickedB);
    case 26: return Compare(Order::Decimal, a, b, tickedA, tickedB);
    default: break;
    }
    const int id = CommonOfSentCode(code);
    // The date-time cells of the sent orders compare as texts of times too.
    return id < 0 ? 0 : Compare(OrderOfStageId(id), a, b, tickedA, tickedB);
}

// Works on its own copy and returns it; a negative target or a source out of range gives the
// layout back unchanged.
std::vector<CQelColumn> MoveColumn(std::vector<CQelColumn> layout, int from, int to)
{
    if (from < 0 || from >= static_cast<int>(layout.size()) || to < 0)
        return layout;
    const CQelColumn moved = layout[static_cast<size_t>(from)];
    layout.erase(layout.begin() + from);
    // The target is the gap before a column, counted before the removal, so a move to the right
    // loses one place. In A B C D E, moving 1 to 4 takes out B and inserts it at 3: A C D B E. A
    // target beyond the end is cut to the last place.
    const int at = std::min(to > from ? to - 1 : to, static_cast<int>(layout.size()));
    layout.insert(layout.begin() + at, moved);
    return layout;
}

} // namespace aoe

