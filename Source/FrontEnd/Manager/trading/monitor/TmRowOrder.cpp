/*
 * Sorts the monitor's order and trade rows by a column. OrderSortKey and TradeSortKey turn a row
 * into a key of text or number, CompareSortKeys orders two such keys, and CompareRows does both
 * for a pair of rows. TmSortRanks serves whole lists: it makes the keys once and gives back one
 * integer per row. The functions at the end translate between column ids, key numbers shared by
 * both kinds of row, and the single number in which a sort column and its direction are stored.
 */
#include "FrontEnd/Manager/trading/monitor/TmRowOrder.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/listkit/TmRows.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

TmSortKey TextKey(CString text)
{
    TmSortKey key;
    key.Type = TmSortKey::Kind::Text;
    key.Text = std::move(text);
    return key;
}

TmSortKey TextKey(const CStringA& text) { return TextKey(CString(text)); }

TmSortKey NumberKey(double value)
{
    TmSortKey key;
    key.Type = TmSortKey::Kind::Number;
    key.Number = value;
    return key;
}

// Off counts as 0 and on as 1, so rows without the flag come first when ascending.
TmSortKey FlagKey(bool on) { return NumberKey(on ? 1 : 0); }

// The detour through unsigned char keeps codes above 0x7F from turning negative and sorting first.
// 'C' is 67 and sorts before 'P', which is 80.
TmSortKey CodeKey(char code) { return NumberKey(static_cast<unsigned char>(code)); }

// Orders stamped with the same time are common enough to need a fixed order, so the record id
// decides between equal stamps.
TmSortKey TimeKey(const CStringA& text, int recordId)
{
    TmSortKey key = TextKey(text);
    key.TieBreak = true;
    key.RecordId = recordId;
    return key;
}

// The limit price counts when there is one, then the stop price, then 0: limit 10.5 with stop 10
// gives 10.5, limit 0 with stop 9.75 gives 9.75.
double PriceKey(double limit, double stop)
{
    if (limit > 0)
        return limit;
    return stop > 0 ? stop : 0;
}

bool Has(const CStringA& text, char letter) { return text.Find(letter) >= 0; }

// Ordinal, code unit by code unit as unsigned numbers; a prefix is smaller.
int CompareOrdinal(const CString& a, const CString& b)
{
    // No language rules apply: "Z" (90) comes before "a" (97), and "AB" before "ABC".
    const int n = std::min(a.GetLength(), b.GetLength());
    const TCHAR* pa = a.GetString();
    const TCHAR* pb = b.GetString();
    for (int i = 0; i < n; ++i) {
        const auto ca = static_cast<std::uint32_t>(pa[i]);
        const auto cb = static_cast<std::uint32_t>(pb[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // The common part is equal here, so the lengths decide.
    return a.GetLength() == b.GetLength() ? 0 : (a.GetLength() < b.GetLength() ? -1 : 1);
}

// Ties one key number k to the column that shows the same thing in order rows and in trade rows.
// Order ids and trade ids do not overlap, so a column id alone is enough to find its entry.
struct SortKeyEntry {
    int k, order, trade;
};

// 0 where a kind has no column of that key.
constexpr SortKeyEntry SortKeys[] = {
    {1, 1, 50},     {2, 8, 51},     {3, 5, 52},     {4, 9, 61},     {5, 0, 54},     {6, 15, 55},
    {7, 16, 56},    {8, 17, 0},     {9, 27, 74},    {10, 0, 81},    {11, 0, 82},    {12, 3, 58},
    {13, 4, 59},    {14, 6, 53},    {15, 7, 60},    {16, 10, 0},    {17, 11, 62},   {18, 12, 63},
    {19, 13, 64},   {20, 14, 65},   {21, 18, 0},    {22, 19, 0},    {23, 20, 71},   {24, 21, 73},
    {25, 22, 75},   {26, 2, 57},    {27, 23, 69},   {28, 24, 76},   {29, 25, 77},   {30, 26, 79},
    {31, 0, 67},    {32, 0, 68},    {33, 0, 70},    {34, 0, 72},    {35, 0, 80},    {36, 0, 78},
    {37, 0, 66},    {38, 0, 83},    {39, 29, 0},    {40, 30, 0},    {41, 31, 86},   {42, 0, 85},
    {43, 32, 87},   {44, 0, 88},    {45, 33, 90},   {46, 34, 0},    {47, 35, 0},    {48, 36, 0},
    {49, 37, 0},    {50, 38, 0},    {51, 39, 0},    {52, 40, 0},    {53, 41, 0},    {54, 42, 89},
    {55, 43, 0},    {56, 44, 0},    {57, 45, 0},    {58, 46, 0},    {59, 47, 0},    {60, 48, 91},
    {61, 49, 0},    {62, 200, 0},   {63, 0, 92},    {64, 203, 93},  {65, 204, 94},  {66, 207, 97},
    {67, 205, 95},  {68, 206, 96},  {69, 208, 98},  {70, 209, 99},  {71, 210, 0},   {72, 211, 100},
    {73, 212, 101}, {74, 213, 102}, {75, 0, 103},   {76, 214, 104}, {77, 215, 105}, {78, 216, 106},
    {79, 217, 108}, {80, 218, 0},   {81, 219, 0},   {82, 220, 0},   {83, 221, 0},   {84, 222, 107},
    {85, 223, 0},   {86, 224, 0},   {87, 225, 109}, {88, 226, 110}, {89, 0, 111},   {90, 227, 112},
    {91, 0, 113},   {92, 0, 114},   {93, 0, 115},   {94, 228, 0},   {95, 229, 0},   {96, 230, 0},
    {97, 231, 0},   {98, 232, 0},   {99, 233, 0},   {100, 234, 0},  {101, 235, 0},  {102, 236, 0},
    {103, 237, 0},  {104, 238, 0},  {105, 239, 0},  {106, 240, 0},  {107, 241, 0},
};

// Twice the highest key number in the table, 107, as a key takes one number for each direction. A
// new highest key must raise it too.
constexpr int LastStoredNumber = 214;

} // namespace

// This decides which row type the untyped pointers below are cast to, so a tab must be listed here
// exactly when its rows are CTmOrderRow.
bool IsOrderTabNumber(int tab) { return tab == 0 || tab == 1 || tab == 4; }

// Picks the value a row sorts by in column `id`. Quantities and prices go in as numbers, so 9
// comes before 10, which it would not as text. A row without a record and a column without a rule
// give an empty key, which CompareSortKeys treats as equal to anything.
TmSortKey OrderSortKey(const CTmOrderRow& row, int id, const TmCellContext& cells)
{
    if (row.Record == nullptr)
        return {};
    const COrderUpdateItem& o = *row.Record;
    // For columns whose sort follows the displayed text. The text is built only when one of these
    // cases calls it, as most columns read a field directly.
    const auto shown = [&] { return TextKey(OrderCellText(&row, id, cells)); };
    switch (id) {
    case 1:
    case 27: return TimeKey(o.OrderTime, o.RecordId);
    case 2: return TextKey(o.Station);
    case 3: return NumberKey(o.SeqNo);
    case 4: return TextKey(o.ClOrdId);
    case 5: return shown();
    case 6: return NumberKey(o.Qty);
    case 7: return NumberKey(o.LvsQty);
    case 8: return TextKey(o.Sym);
    case 9: return NumberKey(PriceKey(o.LmtPrice, o.StpPrice));
    case 10: return NumberKey(o.UrStpdPrice);
    // The time-in-force word also for 'T' orders, whose cell shows the date.
    case 11: return TextKey(CString(TifCodeToString(o.Tif, o.OrderFlags, 0)));
    case 12: return FlagKey(Has(o.ExecInst, 'G'));
    case 13: return FlagKey(Has(o.ExecInst, 'F'));
    case 14: return FlagKey(Has(o.ExecInst, 'E'));
    case 15: return TextKey(o.Acct);
    case 16: return TextKey(o.Dest);
    case 17: return shown();
    case 18: return NumberKey(o.CumExecQty);
    case 19: return NumberKey(o.AvgExecPrice);
    case 20: return TextKey(o.UpdateTime);
    case 21: return NumberKey(o.RecordId);
    // The raw broker, also where the station may not see the column.
    case 22: return TextKey(o.ExecBroker);
    case 23: return shown();
    case 24: return TextKey(o.ExchClOrdId);
    case 25: return TextKey(o.ExchOrderId);
    case 222: return TextKey(o.ExchOrderId2);
    case 26: return TextKey(row.Group);
    case 225: return TextKey(row.BoGroup);
    case 217: return TextKey(row.BoAcct);
    case 239: return TextKey(row.CodeText);
    // A negative value sorts by its size, so -500 stands with 500.
    case 29: return NumberKey(o.Display < 0 ? -o.Display : o.Display);
    case 30: return NumberKey(o.RefreshQty);
    case 31: return TextKey(o.CommName);
    case 32: return TextKey(o.OrderCreator);
    case 33: return TextKey(o.Strategy);
    case 42: return TextKey(o.BatchId);
    case 47: return TextKey(o.PairId);
    case 34: return TextKey(o.StartTime);
    case 35: return TextKey(o.EndTime);
    case 36: return NumberKey(o.Duration);
    case 37: return NumberKey(o.MaxPctVolume);
    case 38: return NumberKey(o.MinPctVolume);
    case 39: return NumberKey(o.ExecAggression);
    case 41: return NumberKey(o.PingInterval);
    case 43: return NumberKey(o.RefreshInterval);
    case 40: return NumberKey(o.PctPerSlice);
    case 44: return NumberKey(o.Premium);
    case 45: return NumberKey(o.Ratio);
    case 46: return NumberKey(o.CashComponent);
    case 48: return NumberKey(o.AllocId);
    case 49: return NumberKey(o.PriceTolerance);
    case 200: return NumberKey(o.TrailId);
    case 216: return NumberKey(o.BasketRecordId);
    case 220: return NumberKey(o.OcoId);
    case 203: return TextKey(o.LocateBroker);
    case 207: return TextKey(o.Underlying);
    case 214: return TextKey(o.Giveup);
    case 215: return TextKey(o.BasketName);
    case 221: return TextKey(o.SenderPid);
    case 224: return TextKey(o.User);
    case 204: return TextKey(o.Maturity);
    case 205: return NumberKey(o.StrikePrice);
    case 206: return CodeKey(o.PutCall);
    case 208: return CodeKey(o.OpenClose);
    case 209: return CodeKey(o.CoverUncover);
    case 210: return TextKey(o.OrderRcvdTime);
    case 211: return TextKey(o.Currency);
    case 212: return TextKey(o.SettCurrency);
    case 213: return TextKey(o.FutSettDate);
    case 218: return shown();
    case 219: {
        // Without the global object both factors stay 1 and the bare amount is the key. With a
        // multiplier of 100, a rate of 1.25 and an amount of 2.5 the key is 312.5.
        double multiplier = 1, rate = 1;
        if (cells.Global != nullptr) {
            multiplier = cells.Global->GetContractMultiplier(CString(o.Sym), static_cast<TCHAR>(o.Instrument));
            rate = cells.Global->GetSymbolFxRate(CString(o.Sym), o.Instrument, CString(o.Acct), nullptr,
                                                 CString(o.Currency));
        }
        return NumberKey(multiplier * o.Real * rate);
    }
    case 223: return NumberKey(o.MinQty);
    case 226:
    case 227:
    case 228:
    case 235:
    case 236:
    case 237: return shown();
    case 229: return FlagKey(o.Moc);
    case 238: return FlagKey(o.Moo);
    case 240: return FlagKey((o.OrderFlags2 & 0x1000) != 0);
    case 230: return NumberKey(o.TargetPctVolume);
    case 232: return NumberKey(o.SpeedPrice);
    case 233: return NumberKey(o.SpeedTarget);
    case 234: return NumberKey(o.GetDonePrice);
    case 231: return NumberKey(o.MinCrossQty);
    // This value is asked of the row, as are the group and account texts above; the record does
    // not supply them.
    case 241: return NumberKey(row.GetMarginReq());
    default: return {}; // 28 "Cxl", 201 "Attrib", 202 "T-STP" and the execution ids
    }
}

// The trade counterpart of OrderSortKey, with column ids of its own. It has the same empty key for
// a row without a record or a column without a rule.
TmSortKey TradeSortKey(const CTmTradeRow& row, int id, const TmCellContext& cells)
{
    if (row.Record == nullptr)
        return {};
    const CTradeUpdateItem& t = *row.Record;
    const auto shown = [&] { return TextKey(TradeCellText(&row, id, cells)); };
    switch (id) {
    case 50:
    case 74: return TimeKey(t.TradeTime, t.RecordId);
    case 81:
    // The order's time is compared here, but ties are broken by the trade's record id, so several
    // trades of one order keep a definite sequence.
    case 82: return TimeKey(t.OrderTime, t.RecordId);
    case 51: return TextKey(t.Sym);
    case 52: return shown();
    case 53: return NumberKey(t.Qty);
    case 60: return NumberKey(t.LvsQty);
    case 54: return NumberKey(t.ExecPrice);
    case 55: return TextKey(t.Acct);
    case 56: return TextKey(t.Dest);
    case 57: return TextKey(t.Station);
    case 59: return TextKey(t.ClOrdId);
    case 58: return NumberKey(t.SeqNo);
    case 72: return NumberKey(t.OrderRecordId);
    case 73: return NumberKey(t.RecordId);
    case 61: return NumberKey(PriceKey(t.LmtPrice, t.StpPrice));
    // TradeFlags in the third place: a "NOW" marking may sort apart from
    // what the cell shows.
    case 62: return TextKey(CString(TifCodeToString(t.Tif, 0, t.TradeFlags)));
    case 63: return FlagKey(Has(t.ExecInst, 'G'));
    case 64: return FlagKey(Has(t.ExecInst, 'F'));
    case 65: return FlagKey(Has(t.ExecInst, 'E'));
    case 66: return CodeKey(t.AcctType);
    case 67: return TextKey(t.Specialist);
    case 68: return TextKey(t.Contra);
    case 75: return TextKey(t.ExecBroker);
    case 69: return shown();
    case 70: return FlagKey(t.PossDupe);
    case 78: return FlagKey(t.ClearFlag);
    case 83: return FlagKey(t.EcnFee);
    case 115: return FlagKey((t.TradeFlags & 0x400000) != 0);
    case 71: return TextKey(t.UpdateTime);
    case 76: return TextKey(t.ExchClOrdId);
    case 77: return TextKey(t.ExchOrderId);
    case 107: return TextKey(t.ExchOrderId2);
    case 80: return TextKey(t.ExchExecId);
    case 79: return TextKey(row.Group);
    case 109: return TextKey(row.BoGroup);
    case 108: return TextKey(row.BoAcct);
    case 85: return NumberKey(t.CoverQty);
    case 91: return NumberKey(t.AllocId);
    case 106: return NumberKey(t.BasketRecordId);
    case 86: return shown();
    case 87: return TextKey(t.OrderCreator);
    case 89: return TextKey(t.BatchId);
    case 90: return TextKey(t.Strategy);
    case 92: return TextKey(t.Acronym);
    case 93: return TextKey(t.LocateBroker);
    case 97: return TextKey(t.Underlying);
    case 104: return TextKey(t.Giveup);
    case 105: return TextKey(t.BasketName);
    case 111: return TextKey(t.LastMkt);
    case 113: return TextKey(t.EcnFlag);
    case 88:
        // The longer native text goes first, then the one-letter code. With neither, the key is an
        // empty text, which is still a key and sorts before other texts.
        return !t.NativeLiq.IsEmpty() ? TextKey(t.NativeLiq)
                                      : TextKey(t.Liquidity != 0 ? CString(static_cast<TCHAR>(t.Liquidity))
                                                                 : CString());
    case 94: return TextKey(t.Maturity);
    case 95: return NumberKey(t.StrikePrice);
    case 96: return CodeKey(t.PutCall);
    case 98: return CodeKey(t.OpenClose);
    case 99: return CodeKey(t.CoverUncover);
    case 100: return TextKey(t.Currency);
    case 101: return TextKey(t.SettCurrency);
    case 102: return TextKey(t.FutSettDate);
    case 103: return NumberKey(row.Value);
    case 110:
    case 112: return shown();
    case 114: return NumberKey(t.EcnFeeAmt);
    default: return {}; // 84 "Attrib" and the order ids
    }
}

// Gives a negative, zero or positive result in the manner of a comparison function. Keys of
// different kinds, or a missing key, compare as equal.
int CompareSortKeys(const TmSortKey& a, const TmSortKey& b, bool ascending)
{
    if (a.Type == TmSortKey::Kind::None || b.Type == TmSortKey::Kind::None || a.Type != b.Type)
        return 0;
    int order = 0;
    if (a.Type == TmSortKey::Kind::Text)
        order = CompareOrdinal(a.Text, b.Text);
    else if (a.Number != b.Number)
        order = a.Number < b.Number ? -1 : 1;
    // The tie is broken before the direction is applied, so descending order reverses it too: with
    // equal stamps, record 7 comes before 9 when ascending and after it when descending.
    if (order == 0 && a.TieBreak && b.TieBreak && a.RecordId != b.RecordId)
        order = a.RecordId < b.RecordId ? -1 : 1;
    return ascending ? order : -order;
}

// Compares a row with a key made earlier, the row standing on the left. For the two order time
// columns it reads the record's text in place and so avoids building a key for the row. That
// branch must give the same result as the general call at the end, so a change to the time key or
// to CompareOrdinal has to be made here as well.
int CompareOrderRowWithKey(const CTmOrderRow& row, int id, const TmCellContext& cells, const TmSortKey& key,
                           bool ascending)
{
    if ((id == 1 || id == 27) && row.Record != nullptr && key.Type == TmSortKey::Kind::Text && key.TieBreak) {
        const CStringA& text = row.Record->OrderTime;
        const int length = text.GetLength();
        const char* p = text.GetString();
        // Just plain ASCII may take the short way: there each byte equals its wide code unit.
        // Other text has to be converted first, which the general call does.
        if (std::all_of(p, p + length, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            // CompareOrdinal over the same code units, then the record ids.
            const int n = std::min(length, key.Text.GetLength());
            const TCHAR* q = key.Text.GetString();
            int order = 0;
            for (int i = 0; i < n && order == 0; ++i) {
                const auto ca = static_cast<std::uint32_t>(static_cast<unsigned char>(p[i]));
                const auto cb = static_cast<std::uint32_t>(q[i]);
                if (ca != cb)
                    order = ca < cb ? -1 : 1;
            }
            if (order == 0 && length != key.Text.GetLength())
                order = length < key.Text.GetLength() ? -1 : 1;
            // The record ids count only when the texts are equal in content and length, as in
            // CompareSortKeys.
            if (order == 0 && row.Record->RecordId != key.RecordId)
                order = row.Record->RecordId < key.RecordId ? -1 : 1;
            return ascending ? order : -order;
        }
    }
    return CompareSortKeys(OrderSortKey(row, id, cells), key, ascending);
}

// Compares two rows given as untyped pointers. The tab in the context tells their type, so it must
// belong to the list the rows come from; a null row compares as equal.
int CompareRows(const void* a, const void* b, const TmSortContext& context)
{
    if (a == nullptr || b == nullptr)
        return 0;
    // A caller may leave out the cell context; the keys are then made with a default one that
    // carries over just the abbreviation setting.
    TmCellContext fallback;
    fallback.AbbrevSide = context.AbbrevSide;
    const TmCellContext& cells = context.Cells != nullptr ? *context.Cells : fallback;
    if (IsOrderTabNumber(context.Tab)) {
        return CompareSortKeys(OrderSortKey(*static_cast<const CTmOrderRow*>(a), context.ColumnId, cells),
                               OrderSortKey(*static_cast<const CTmOrderRow*>(b), context.ColumnId, cells),
                               context.Ascending);
    }
    return CompareSortKeys(TradeSortKey(*static_cast<const CTmTradeRow*>(a), context.ColumnId, cells),
                           TradeSortKey(*static_cast<const CTmTradeRow*>(b), context.ColumnId, cells),
                           context.Ascending);
}

// Returns a rank for each row, in the order of `rows`, so that sorting needs no further keys. Rows
// with the texts "B", "A", none and "B" get 2, 1, 0, 2 when ascending and 0, 1, 2, 0 when
// descending.
std::vector<int> TmSortRanks(const std::vector<const void*>& rows, const TmSortContext& context)
{
    TmCellContext fallback;
    fallback.AbbrevSide = context.AbbrevSide;
    const TmCellContext& cells = context.Cells != nullptr ? *context.Cells : fallback;
    const bool orderTab = IsOrderTabNumber(context.Tab);
    const int id = context.ColumnId;
    const std::size_t n = rows.size();
    // A text key first gives its row its text's slot (-1: no text); the
    // slots are ranked below. Numbers and the time columns' record ids need
    // entries of their own, made when the first such key comes.
    std::vector<int> ranks(n, -1);
    // The primary value is a number or, for texts, the place of the text among the sorted ones;
    // the secondary value is the record id where the key breaks ties.
    struct Entry {
        double Primary;
        int Secondary;
    };
    // Minus infinity puts rows without a key below every finite number.
    constexpr double NoKey = -std::numeric_limits<double>::infinity();
    std::vector<Entry> entries;
    // The first call creates entries for all rows, preset to no key, so rows passed over before or
    // after it are covered. An empty vector later tells that the texts alone were enough.
    const auto entry = [&](std::size_t i) -> Entry& {
        if (entries.empty())
            entries.assign(n, Entry{NoKey, 0});
        return entries[i];
    };
    std::unordered_map<CString, int> slots;
    std::vector<CString> texts;
    const auto slotOf = [&](const CString& text) {
        // The slot offered is the present number of texts, which is the index push_back then
        // fills. A text seen before keeps its first slot, so equal texts are sorted once.
        const auto [at, added] = slots.try_emplace(text, static_cast<int>(texts.size()));
        if (added)
            texts.push_back(text);
        return at->second;
    };
    // A status shows the text of its string id: one text per id.
    std::vector<std::pair<UINT, int>> statusSlots;
    for (std::size_t i = 0; i < n; ++i) {
        // The rows and their records lie anywhere in memory: ask for the
        // next ones early, the row first and its record once it is in.
        if (i + 16 < n)
            __builtin_prefetch(rows[i + 16]);
        if (i + 8 < n && rows[i + 8] != nullptr)
            __builtin_prefetch(orderTab ? static_cast<const void*>(static_cast<const CTmOrderRow*>(rows[i + 8])->Record)
                                        : static_cast<const void*>(static_cast<const CTmTradeRow*>(rows[i + 8])->Record));
        const void* row = rows[i];
        if (row == nullptr)
            continue;
        // Loading a string for each row would be wasteful, as a list shows few different statuses.
        // Two ids with the same text still share a slot, because slotOf goes by the text.
        if (orderTab && id == 17) {
            const auto& order = *static_cast<const CTmOrderRow*>(row);
            if (order.Record == nullptr)
                continue;
            const UINT textId = OrderStatusTextId(*order.Record);
            auto held = std::find_if(statusSlots.begin(), statusSlots.end(),
                                     [textId](const auto& pair) { return pair.first == textId; });
            if (held == statusSlots.end())
                held = statusSlots.insert(statusSlots.end(), {textId, slotOf(LoadResString(textId))});
            ranks[i] = held->second;
            continue;
        }
        const TmSortKey key = orderTab ? OrderSortKey(*static_cast<const CTmOrderRow*>(row), id, cells)
                                       : TradeSortKey(*static_cast<const CTmTradeRow*>(row), id, cells);
        // The slot merely names the text for now; its place is not known until every text has been
        // collected. A key with a tie-break also needs an entry for its record id.
        if (key.Type == TmSortKey::Kind::Text) {
            ranks[i] = slotOf(key.Text);
            if (key.TieBreak)
                entry(i).Secondary = key.RecordId;
        } else if (key.Type == TmSortKey::Kind::Number) {
            // A number that is no number sorts with the rows without a key.
            entry(i) = {std::isnan(key.Number) ? NoKey : key.Number, key.TieBreak ? key.RecordId : 0};
        }
    }
    // Turns slots into places. Texts seen in the order "C", "A", "B" give a bySlot of 1, 2, 0 and
    // a slotRank of 2, 0, 1.
    std::vector<int> slotRank(texts.size());
    if (!texts.empty()) {
        std::vector<int> bySlot(texts.size());
        std::iota(bySlot.begin(), bySlot.end(), 0);
        std::sort(bySlot.begin(), bySlot.end(), [&](int a, int b) {
            return CompareOrdinal(texts[static_cast<std::size_t>(a)], texts[static_cast<std::size_t>(b)]) < 0;
        });
        for (std::size_t place = 0; place < bySlot.size(); ++place)
            slotRank[static_cast<std::size_t>(bySlot[place])] = static_cast<int>(place);
    }
    // Dense ranks, equal keys equal ranks: the list's own stable sort by
    // them keeps the order of rows with equal keys.
    int top = 0;
    // Rank 0 is kept for rows without a key, so the texts start at 1 and the highest rank equals
    // their number.
    if (entries.empty()) {
        // Texts alone: their ranks are dense already; no key comes first.
        for (int& rank : ranks)
            rank = rank < 0 ? 0 : slotRank[static_cast<std::size_t>(rank)] + 1;
        top = static_cast<int>(texts.size());
    } else {
        // Text rows now get their place as the primary value. Number rows have no slot and keep
        // theirs, and rows with no key keep minus infinity.
        for (std::size_t i = 0; i < n; ++i)
            if (ranks[i] >= 0)
                entries[i].Primary = slotRank[static_cast<std::size_t>(ranks[i])];
        std::vector<int> byKey(n);
        std::iota(byKey.begin(), byKey.end(), 0);
        // std::sort needs a consistent order, which a NaN would break; none gets this far because
        // the loop above replaces it.
        const auto before = [&](int a, int b) {
            const Entry& x = entries[static_cast<std::size_t>(a)];
            const Entry& y = entries[static_cast<std::size_t>(b)];
            return x.Primary < y.Primary || (x.Primary == y.Primary && x.Secondary < y.Secondary);
        };
        std::sort(byKey.begin(), byKey.end(), before);
        for (std::size_t place = 0; place < n; ++place) {
            // The sorted neighbours are either equal or rising, so the rank grows only at a real
            // step: the keys 5, 5, 8 get 0, 0, 1.
            if (place > 0 && before(byKey[place - 1], byKey[place]))
                ++top;
            ranks[static_cast<std::size_t>(byKey[place])] = top;
        }
    }
    // Mirroring the ranks keeps equal keys equal, so the stable sort still leaves such rows in
    // their order. Rows without a key move from the front to the end.
    if (!context.Ascending)
        for (int& rank : ranks)
            rank = top - rank;
    return ranks;
}

int TmSortKeyNumber(int columnId)
{
    // This test is needed because 0 in the table means no column: a search for 0 would stop at key
    // 5, which has no order column.
    if (columnId <= 0)
        return 0;
    for (const SortKeyEntry& entry : SortKeys)
        if (entry.order == columnId || entry.trade == columnId)
            return entry.k;
    return 0;
}

// The way back from key to column: key 2 gives column 8 for orders and 51 for trades, and key 5
// gives 0 for orders. An unknown key gives 0 too.
int TmSortColumnOfKey(int k, bool orderTab)
{
    for (const SortKeyEntry& entry : SortKeys)
        if (entry.k == k)
            return orderTab ? entry.order : entry.trade;
    return 0;
}

// Ascending takes the odd number and descending the even one: key 3 is stored as 5 or 6. The
// result 0 means the column has no key.
int TmStoredSortNumber(int columnId, bool ascending)
{
    const int k = TmSortKeyNumber(columnId);
    if (k == 0)
        return 0;
    return ascending ? 2 * k - 1 : 2 * k;
}

// Undoes TmStoredSortNumber for the kind of tab asked for. 5 and 6 both lead to key 3, since 6 / 2
// and 7 / 2 are 3 in whole numbers, and that is column 5 for orders and 52 for trades. The result
// is false, with columnId 0, for a number out of range or a key this kind of tab does not have,
// such as 9 on an order tab.
bool TmDecodeSortNumber(int number, bool orderTab, int& columnId, bool& ascending)
{
    columnId = 0;
    ascending = number % 2 == 1;
    if (number < 1 || number > LastStoredNumber)
        return false;
    columnId = TmSortColumnOfKey((number + 1) / 2, orderTab);
    return columnId != 0;
}
