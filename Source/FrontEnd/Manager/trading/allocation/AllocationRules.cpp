/*
 * Turns a list of executions into positions, helps divide them among accounts and packs the result
 * into an equity and an option request. SplitBuyToCover has to run before BuildOriginalPositions,
 * which looks only at the buy-to-cover mark and not at the cover quantity. Positions and new
 * trades are then matched by side text and symbol, with AllocSideText supplying the text on both
 * sides. New trades can come from a template through ApplyTemplateToPosition; TotalsMatch and
 * AccountsKnown check them, and BuildAllocationRequests finally takes them over.
 */
#include "FrontEnd/Manager/trading/allocation/AllocationRules.h"

#include "FrontEnd/Manager/core/cache/TaggedText.h"
#include "Platform/Core/File.h"

#include <charconv>
#include <map>
#include <string>
#include <unordered_map>

// Of framework/controls/GuiCodes.h, whose price names clash with the
// protocol's.
CString QelGuiOrderSideCodeToString(TCHAR code);
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);

namespace qel::alloc {

namespace {

// One commission type: the code a new trade carries and the two texts that stand for it. Lookups
// return the first match, so codes and texts must stay unique for the conversion to work both
// ways.
struct CommTypeTexts {
    char code;
    const wchar_t* longText;
    const wchar_t* shortText;
};
constexpr CommTypeTexts CommTypes[] = {{'D', L"Dollars Per Order", L"$/Order"},
                                       {'C', L"Dollars Per Share", L"$/Share"},
                                       {'G', L"Gross Amount", L"Gross Amt"}};

// "%.10lg" of the value, 1e-15 added when it is not 0, without the locale.
CString TenDigits(double value)
{
    // Ten significant digits hide the addend: 12.5 is still written as "12.5". Zero is left alone
    // and gives "0".
    if (value != 0)
        value += 1e-15;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10);
    return CString(CStringA(buffer, static_cast<int>(result.ptr - buffer)));
}

// Writes one field of a template line, such as "2=12.5~" for tag 2. The closing '~' belongs to
// each field, the last one included.
void AppendNumber(CString& out, int tag, double value)
{
    CString field;
    field.Format(L"%d=", tag);
    out += field;
    out += TenDigits(value);
    out += L'~';
}

// Takes the first trade with the symbol, whether or not it is a considered one. Null entries are
// passed over.
const CTradeUpdateItem* FirstOfSymbol(const TradeList& trades, const CStringA& symbol)
{
    for (const CTradeUpdateItem* trade : trades)
        if (trade != nullptr && trade->Sym == symbol)
            return trade;
    return nullptr;
}

} // namespace

// The comparison is exact, including case. Both forms are accepted, so a template may hold
// "$/Share" or "Dollars Per Share" and get 'C' either way.
char CommTypeFromText(const CString& text)
{
    for (const CommTypeTexts& type : CommTypes)
        if (text == type.longText || text == type.shortText)
            return type.code;
    return 0;
}

CString CommTypeToText(char code, bool shortText)
{
    for (const CommTypeTexts& type : CommTypes)
        if (type.code == code)
            return shortText ? type.shortText : type.longText;
    return CString();
}

// The flag wins over the side code. Positions and new trades are compared by this text, so a
// change here affects RemainingQty, AveragePrice and TotalsMatch alike.
CString AllocSideText(char side, int flags)
{
    if ((flags & BuyToCoverFlag) != 0)
        return L"BUY CVR";
    return QelGuiOrderSideCodeToString(static_cast<TCHAR>(side));
}

// A buy of 500 with a cover quantity of 200 becomes a marked copy of 200 and an unmarked copy of
// 300 whose cover quantity is 0. When both quantities are equal only the marked copy is made.
// `trades` holds plain pointers into `owned` afterwards, so `owned` must live at least as long as
// `trades` is used. The entries of `trades` must not be null.
void SplitBuyToCover(TradeList& trades, std::vector<std::unique_ptr<CTradeUpdateItem>>& owned)
{
    // The copies go to the end, where they are passed over: they carry the
    // mark or no cover quantity.
    for (std::size_t i = 0; i < trades.size();) {
        // Refers to the trade itself, not to the slot in the list, so it stays valid after the
        // erase below and can still be copied from.
        const CTradeUpdateItem& trade = *trades[i];
        const bool buy = trade.Side == 'B' || trade.Side == 'C' || trade.Side == 'M';
        if (!buy || trade.CoverQty < 1 || (trade.TradeFlags & BuyToCoverFlag) != 0) {
            ++i;
            continue;
        }
        // `i` is not advanced after the erase, because the next trade has moved into this slot.
        trades.erase(trades.begin() + static_cast<std::ptrdiff_t>(i));
        auto cover = std::make_unique<CTradeUpdateItem>(trade);
        cover->TradeFlags |= BuyToCoverFlag;
        cover->Qty = trade.CoverQty;
        trades.push_back(cover.get());
        owned.push_back(std::move(cover));
        if (trade.Qty != trade.CoverQty) {
            auto rest = std::make_unique<CTradeUpdateItem>(trade);
            rest->Qty = trade.Qty - trade.CoverQty;
            // Without this the unmarked copy would meet the split condition again when the loop
            // reaches it.
            rest->CoverQty = 0;
            trades.push_back(rest.get());
            owned.push_back(std::move(rest));
        }
    }
}

Positions BuildOriginalPositions(const TradeList& trades, bool includeNonClear)
{
    // Keys and destinations as the protocol's narrow texts while grouping;
    // the rows take their wide texts once.
    struct Building {
        std::unique_ptr<CTsSummaryRow> row;
        CStringA dest;
        bool multiple = false;
    };
    std::map<std::string, Building> rows;
    std::string key;
    for (const CTradeUpdateItem* trade : trades) {
        if (trade == nullptr || !Considered(*trade, includeNonClear))
            continue;
        const bool cover = (trade->TradeFlags & BuyToCoverFlag) != 0;
        // A trade of XYZ in account A1, side 'B', instrument 'E' and open/close 'O' gets the key
        // "XYZ_A1_B_E_O". A marked cover uses 'C' in place of its side, which keeps it apart from
        // ordinary buys of the same symbol and account.
        key.assign(trade->Sym.GetString(), static_cast<std::size_t>(trade->Sym.GetLength()));
        key += '_';
        key.append(trade->Acct.GetString(), static_cast<std::size_t>(trade->Acct.GetLength()));
        key += '_';
        key += cover ? 'C' : trade->Side;
        key += '_';
        key += trade->Instrument;
        key += '_';
        key += trade->OpenClose;
        Building& building = rows[key];
        // The first trade of a key creates the row and fixes its texts and destination; later ones
        // add quantity and cost and can only turn the destination into "MULTPL".
        if (building.row == nullptr) {
            building.row = std::make_unique<CTsSummaryRow>();
            CTsSummaryRow& row = *building.row;
            row.Sym = CString(trade->Sym);
            row.Acct = CString(trade->Acct);
            row.Side = AllocSideText(trade->Side, cover ? BuyToCoverFlag : 0);
            row.OpenClose = static_cast<unsigned char>(trade->OpenClose);
            building.dest = trade->Dest;
        } else if (!building.multiple && building.dest != trade->Dest) {
            building.multiple = true;
        }
        CTsSummaryRow& row = *building.row;
        row.Shares += trade->Qty;
        row.TtlCost += trade->Qty * trade->ExecPrice;
        // Recomputed after each trade from the running totals: 100 at 10 and 300 at 12 give a cost
        // of 4600 over 400 shares, so 11.5. A quantity below 1 gives 0 rather than a division by
        // zero.
        row.AvgPrice = row.Shares >= 1 ? row.TtlCost / row.Shares : 0;
    }
    Positions out;
    out.reserve(rows.size());
    for (auto& [text, building] : rows) {
        // The grouping key, kept where the trade summary keeps the CUSIP: the
        // key's characters as the trade's (open/close 0 among them).
        building.row->Cusip = CString(CStringA(text.data(), static_cast<int>(text.size())));
        building.row->Destination = building.multiple ? CString(MultipleText) : CString(building.dest);
        out.push_back(std::move(building.row));
    }
    return out;
}

CString CommonDestination(const TradeList& trades, bool includeNonClear)
{
    CString result;
    // An empty destination is a value like any other, so an empty `result` cannot serve as the
    // sign of a first trade. An empty one followed by a named one therefore gives "MULTPL".
    bool first = true;
    for (const CTradeUpdateItem* trade : trades) {
        if (trade == nullptr || !Considered(*trade, includeNonClear))
            continue;
        const CString dest(trade->Dest);
        if (first)
            result = dest;
        else if (dest != result)
            return MultipleText;
        first = false;
    }
    return result;
}

// Accounts play no part: positions of the same side text and symbol are added up across accounts.
// With 500 shares held and new trades of 200 and 100, 200 remain; with 600 already taken the
// result is 0, not -100.
int RemainingQty(const Positions& positions, const NewTrades& added, const CString& sideText, const CString& symbol)
{
    int remaining = 0;
    for (const auto& row : positions)
        if (row->Side == sideText && row->Sym == symbol)
            remaining += row->Shares;
    for (const auto& entry : added)
        if (AllocSideText(entry->Side, entry->Flags) == sideText && CString(entry->Sym) == symbol)
            remaining -= entry->Qty;
    return remaining > 0 ? remaining : 0;
}

// Weighted by quantity, as total cost over total shares. Rows of 100 shares costing 1000 and 300
// costing 3600 give 11.5, not the 11 of averaging their prices. Without a matching position the
// result is 0.
double AveragePrice(const Positions& positions, const CString& sideText, const CString& symbol)
{
    double value = 0;
    int qty = 0;
    for (const auto& row : positions)
        if (row->Side == sideText && row->Sym == symbol) {
            value += row->TtlCost;
            qty += row->Shares;
        }
    return qty >= 1 ? value / qty : 0;
}

// ----------------------------------------------------------------- templates

CString CAllocRow::Format()
{
    // The placeholders are emptied in the row itself, so a row formatted once no longer holds
    // them. "<Default>" is matched without regard to case for the B.O. account only.
    if (Account == SameText)
        Account.Empty();
    if (BoAcct.CompareNoCase(DefaultText) == 0)
        BoAcct.Empty();
    if (CommName == DefaultText)
        CommName.Empty();
    CString line;
    AppendNumber(line, 2, Value);
    qel::tagged::AppendText(line, 1, Account);
    qel::tagged::AppendText(line, 3, CommName);
    qel::tagged::AppendText(line, 4, BoAcct);
    qel::tagged::AppendText(line, 7, CommType);
    AppendNumber(line, 6, CommRate);
    qel::tagged::AppendInt(line, 8, Solicited);
    return line;
}

bool CAllocRow::Parse(const CString& line)
{
    // Fields may come in any order, and unknown tags are ignored. Values read before a malformed
    // field stay in the row, so on false the row may be partly filled and should be dropped, as
    // ParseAllocTemplate does.
    return qel::tagged::ForEachField(line.GetString(), [this](int tag, const CString& value) {
        switch (tag) {
        case 1: Account = value; break;
        case 2: Value = qel::tagged::ReadDouble(value); break;
        case 3: CommName = value; break;
        case 4: BoAcct = value; break;
        case 6: CommRate = qel::tagged::ReadDouble(value); break;
        case 7: CommType = value; break;
        // Any number other than 0 becomes 1.
        case 8: Solicited = qel::tagged::ReadInt(value) != 0 ? 1 : 0; break;
        default: break;
        }
    });
}

CAllocTemplate ParseAllocTemplate(const std::vector<CString>& lines)
{
    CAllocTemplate out;
    bool first = true;
    for (const CString& line : lines) {
        if (line.IsEmpty())
            continue;
        // Only the first non-empty line may be the header. If it is not one, it falls through and
        // is read as a row, and the percent defaults stay.
        if (first) {
            first = false;
            const int header = line.Find(L"bQtyPercent=");
            if (header >= 0) {
                // 12 is the length of "bQtyPercent=". A header ending there yields '\0' instead of
                // a read past the text; like '2', that sets Percent to true and ApplyPercent to
                // false, while '0' clears both and '1' sets both.
                const int digit = header + 12;
                const wchar_t mode = digit < line.GetLength() ? line[digit] : L'\0';
                out.Percent = mode != L'0';
                out.ApplyPercent = mode == L'1';
                continue;
            }
        }
        CAllocRow row;
        if (row.Parse(line))
            out.Rows.push_back(row);
        else
            out.Skipped.push_back(line);
    }
    return out;
}

bool ReadAllocTemplate(const CString& path, CAllocTemplate& out)
{
    // Lines longer than a reader takes are skipped as malformed too.
    std::vector<CString> all;
    if (!ReadUnicodeTextLines(path, all))
        return false;
    std::vector<CString> lines;
    std::vector<CString> tooLong;
    for (CString& line : all) {
        // Only the first 40 characters of an overlong line are kept, enough to recognise it in the
        // warning.
        if (line.GetLength() > MaxTemplateLine)
            tooLong.push_back(line.Left(40) + L"...");
        else
            lines.push_back(std::move(line));
    }
    out = ParseAllocTemplate(lines);
    // Overlong lines are listed after the malformed ones, wherever they stood in the file.
    out.Skipped.insert(out.Skipped.end(), tooLong.begin(), tooLong.end());
    return true;
}

// The rows are taken by value because Format empties their placeholders; the caller's rows keep
// "<SAME>" and "<Default>".
bool WriteAllocTemplate(const CString& path, bool percent, std::vector<CAllocRow> rows)
{
    std::vector<CString> lines;
    CString header;
    header.Format(L"bQtyPercent=%d", percent ? 1 : 0);
    lines.push_back(header);
    for (CAllocRow& row : rows)
        lines.push_back(row.Format());
    return WriteUnicodeTextLines(path, lines) != FALSE;
}

CString SkippedLinesText(const CString& path, const std::vector<CString>& skipped)
{
    if (skipped.empty())
        return CString();
    CString text;
    text.Format(L"%d line(s) of %s could not be read and were skipped:", static_cast<int>(skipped.size()),
                path.GetString());
    // The opening sentence gives the full count, but only ten lines are quoted. Twelve skipped
    // lines show ten and then "...".
    constexpr std::size_t Shown = 10;
    for (std::size_t i = 0; i < skipped.size() && i < Shown; ++i) {
        text += L"\n";
        text += skipped[i].GetLength() > 60 ? skipped[i].Left(60) + L"..." : skipped[i];
    }
    if (skipped.size() > Shown)
        text += L"\n...";
    return text;
}

// The trades are appended even when the result is false, so the caller decides what to do with a
// mismatch. Three rows of 33.33 percent on 100 shares give 33 each, and 99 is not 100, hence
// false.
bool ApplyTemplateToPosition(const CTsSummaryRow& position, const CAllocTemplate& entries, const CString& destination,
                             bool solicitedRight, NewTrades& out)
{
    int sum = 0;
    for (const CAllocRow& row : entries.Rows) {
        auto trade = std::make_unique<CTradeAllocItem>();
        trade->Sym = CStringA(position.Sym);
        trade->OpenClose = static_cast<char>(position.OpenClose);
        trade->ExecPrice = position.AvgPrice;
        trade->Dest = CStringA(destination);
        // Adding 0.5 before the cut rounds to the nearest share: 50 percent of 101 is 50.5 and
        // becomes 51. A plain share count is cut without rounding, so 10.9 gives 10.
        trade->Qty = entries.ApplyPercent ? static_cast<int>(position.Shares * row.Value / 100 + 0.5) : static_cast<int>(row.Value);
        const TCHAR side = QelGuiOrderSideStringToCode(position.Side);
        // New trades do not carry side 'C': it is stored as 'B' with the flag, for which
        // AllocSideText gives "BUY CVR".
        trade->Side = side == 'C' ? 'B' : static_cast<char>(side);
        if (side == 'C')
            trade->Flags |= BuyToCoverFlag;
        trade->Acct = CStringA(row.Account.IsEmpty() || row.Account == SameText ? position.Acct : row.Account);
        // A "<Default>" B.O. account or schedule leaves the field of the new trade unset, so the
        // placeholder text does not reach the request.
        if (row.BoAcct.CompareNoCase(DefaultText) != 0)
            trade->BoAcct = CStringA(row.BoAcct);
        if (row.CommName != DefaultText)
            trade->CommName = CStringA(row.CommName);
        trade->CommRate = row.CommRate;
        trade->CommType = CommTypeFromText(row.CommType);
        // A solicited mark in the template is dropped when the user lacks the right.
        if (solicitedRight && row.Solicited != 0)
            trade->Flags |= SolicitedFlag;
        sum += trade->Qty;
        out.push_back(std::move(trade));
    }
    return sum == position.Shares;
}

// ----------------------------------------------------------------- submission

bool TotalsMatch(const Positions& positions, const NewTrades& added, CString& what)
{
    // Keyed by texts of their own: a pair of CStrings would compare the
    // pointers they convert to.
    using Key = std::pair<std::wstring, std::wstring>;
    std::map<Key, int> wanted, allocated;
    // Positions in different accounts with the same side and symbol are added together, so shares
    // may move between accounts as long as the totals agree.
    for (const auto& row : positions)
        wanted[{row->Side.GetString(), row->Sym.GetString()}] += row->Shares;
    const auto describe = [&what](const Key& key) { what.Format(L"%s %s", key.first.c_str(), key.second.c_str()); };
    for (const auto& entry : added) {
        const Key key{AllocSideText(entry->Side, entry->Flags).GetString(), CString(entry->Sym).GetString()};
        // A new trade without a position is reported before any difference in quantity, because
        // the second loop walks only the wanted keys.
        if (wanted.find(key) == wanted.end()) {
            describe(key);
            return false;
        }
        allocated[key] += entry->Qty;
    }
    // Runs in key order, side text first and then symbol, so this decides which of several
    // mismatches is named. A position without new trades counts as 0 allocated and fails unless
    // its own quantity is 0.
    for (const auto& [key, qty] : wanted) {
        const auto found = allocated.find(key);
        if ((found == allocated.end() ? 0 : found->second) != qty) {
            describe(key);
            return false;
        }
    }
    return true;
}

bool AccountsKnown(const NewTrades& added, const std::set<CString>& accounts, const std::set<CString>& boAccounts,
                   CString& what)
{
    for (const auto& entry : added) {
        const CString account(entry->Acct);
        if (accounts.count(account) == 0) {
            what.Format(L"Account %s is not one of this station's accounts.", account.GetString());
            return false;
        }
        const CString bo(entry->BoAcct);
        // Empty and "<Default>" both mean no B.O. account and pass. A named one only has to be in
        // the set; whether it belongs to this account is not checked.
        if (!bo.IsEmpty() && bo.CompareNoCase(DefaultText) != 0 && boAccounts.count(bo) == 0) {
            what.Format(L"B.O. account %s of account %s is not one of this station's B.O. accounts.", bo.GetString(),
                        account.GetString());
            return false;
        }
    }
    return true;
}

CAllocationRequests BuildAllocationRequests(const TradeList& trades, NewTrades& added, const CRequestSettings& settings)
{
    CAllocationRequests requests;
    // Both requests get the common settings and are returned even when one of them receives no
    // trades.
    for (CTradeAllocRqstMsg* request : {requests.Equity.get(), requests.Option.get()}) {
        request->OldClear = settings.OldClear;
        request->NewClear = settings.NewClear;
        request->Source = settings.Source;
        request->OriginPid = settings.OriginPid;
    }
    requests.Equity->Instrument = 'E';
    requests.Option->Instrument = 'O';
    std::set<int> equityIds, optionIds;
    for (const CTradeUpdateItem* trade : trades) {
        if (trade == nullptr || !Considered(*trade, settings.IncludeNonClear))
            continue;
        const bool option = trade->Instrument == 'O';
        CTradeAllocRqstMsg& request = option ? *requests.Option : *requests.Equity;
        std::set<int>& ids = option ? optionIds : equityIds;
        // The set filters repeats while the vector keeps the order of first appearance. The two
        // copies SplitBuyToCover makes of one trade share their order record id, which is thus
        // sent once.
        if (ids.insert(trade->OrderRecordId).second)
            request.OrderRecordIds.push_back(trade->OrderRecordId);
        // The first non-empty account among the considered trades of this instrument stays for the
        // whole request.
        if (request.Acct.IsEmpty())
            request.Acct = trade->Acct;
    }
    for (auto& entry : added) {
        // Equity is the fallback: a new trade whose symbol matches no trade goes there and keeps
        // its own currency.
        CTradeAllocRqstMsg* target = requests.Equity.get();
        if (const CTradeUpdateItem* match = FirstOfSymbol(trades, entry->Sym)) {
            entry->Currency = match->Currency;
            // The contract details come from the matched trade, because an option entry needs them
            // besides its symbol.
            if (match->Instrument == 'O') {
                entry->Underlying = match->Underlying;
                entry->Maturity = match->Maturity;
                entry->StrikePrice = match->StrikePrice;
                entry->PutCall = match->PutCall;
                entry->CoverUncover = 'U';
                target = requests.Option.get();
            }
        }
        // Entries may still hold the placeholder here, since AccountsKnown accepts it; it is
        // emptied before sending.
        if (CString(entry->BoAcct).CompareNoCase(DefaultText) == 0)
            entry->BoAcct.Empty();
        // Ownership passes to the request's item list, leaving a null pointer in `added`. Clearing
        // the vector afterwards keeps callers from meeting those nulls, for instance in
        // RemainingQty, which would dereference them.
        target->Items.Add(entry.release());
    }
    added.clear();
    return requests;
}

} // namespace qel::alloc
