// The intake of prints and quotes: entitlement, the symbol and market
// filters, the display mode, the tick rule, the best bid and offer per
// market, the irregular, size and mixed-lot filters, and the row texts. A
// message costs no allocation once the rows and the maps' keys exist: rows
// come from the free list, keys are built in two kept strings and texts go
// into the rows' fixed buffers.
#include "FrontEnd/Manager/market/timesales/TasRows.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/TimeSalesFields.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/FuturesSymbols.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/framework/controls/SizeText.h"
#include "FrontEnd/Manager/core/app/text/PriceText.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <algorithm>
#include <cwchar>

namespace tas {

// The tick rule, the irregular filter and the text colour all ask this one function, so they agree
// on which prints are irregular. The condition is read together with the instrument, not on its
// own.
bool IsIrregular(int condition, char instrument)
{
    return CheckInstrumentCode(condition, instrument);
}

// The first print at a new price gives 'U' or 'D'; repeats at the same price turn that into '+' or
// '-' and then keep it. From a last price of 10, the prints 11, 11, 11, 10, 10 give U, +, +, D, -.
char NextTick(double price, double lastPrice, char lastTick)
{
    if (price > lastPrice)
        return 'U';
    if (price < lastPrice)
        return 'D';
    if (lastTick == 'U')
        return '+';
    if (lastTick == 'D')
        return '-';
    return lastTick;
}

} // namespace tas

namespace {

// Copies at most size - 1 characters and always ends the text, so size must be at least 1. A null
// text leaves an empty string.
void Put(wchar_t* out, int size, const wchar_t* text)
{
    int n = 0;
    while (text != nullptr && text[n] != 0 && n < size - 1) {
        out[n] = text[n];
        ++n;
    }
    out[n] = 0;
}

// Each byte is widened through unsigned char, with no code page: byte 0xE9 becomes 0x00E9, where a
// plain signed char would be extended to 0xFFE9.
void PutAnsi(wchar_t* out, int size, const CStringA& text)
{
    int n = 0;
    const int length = text.GetLength();
    for (; n < length && n < size - 1; ++n)
        out[n] = static_cast<wchar_t>(static_cast<unsigned char>(text[n]));
    out[n] = 0;
}

// "<first>x<second>", cut to fit (two size texts never need the cut).
void PutPair(wchar_t* out, int size, const wchar_t* first, const wchar_t* second)
{
    int n = 0;
    // One count n runs through all three texts, so a full buffer cuts whatever is left. An empty
    // first text still leaves the x: "" and "12" give "x12", which is how an offer without a bid
    // reads.
    for (const wchar_t* text : {first, L"x", second})
        for (; *text != 0 && n < size - 1; ++text)
            out[n++] = *text;
    out[n] = 0;
}

// A zero code means no market and is never found, so callers can pass an unset market field
// without testing it first.
bool Has(const std::wstring& text, wchar_t c)
{
    return c != 0 && text.find(c) != std::wstring::npos;
}

} // namespace

// -------------------------------------------------------------- CTasRow

CTasRow::CTasRow()
{
    Clear();
}

// Resets the record and the texts but leaves FromSnapshot alone; the two intakes set that flag
// when they fill the row.
void CTasRow::Clear()
{
    Quote.Clear();
    ClearTexts();
}

// The fixed buffers are emptied by their first character alone. FormatRow writes only the texts it
// has data for, so a text not emptied beforehand would show the value of the row's former use.
void CTasRow::ClearTexts()
{
    TimeText.Empty();
    SymbolText.Empty();
    Futures = false;
    for (wchar_t* text : {PriceText, BidText, AskText, LastSizeText, BidSizeText, AskSizeText, SizeText, BidNameText,
                          BidCodeText, AskNameText, AskCodeText, MarketText, CondText})
        text[0] = 0;
}

// Copies a snapshot item in parts: the reference fields always, the trade fields only with trade
// set, the quote fields only with quotePart set. A part left out keeps what the row held, so
// OnQuoteReply resets the rows before it calls this.
void CTasRow::UpdateFromQuote(const CQuoteItem& q, bool trade, bool quotePart, const CGlobal* global)
{
    CQuoteItem& r = Quote;
    // The identification and reference fields, and the flags.
    r.Instrument = q.Instrument;
    r.ExchangeId = q.ExchangeId;
    r.PriceDisplay = q.PriceDisplay;
    r.QuoteKind = q.QuoteKind;
    r.Sym = q.Sym;
    r.Exchange = q.Exchange;
    r.QuoteSource = q.QuoteSource;
    r.Text1 = q.Text1;
    r.Text2 = q.Text2;
    r.Text3 = q.Text3;
    r.Country = q.Country;
    r.ListingExch = q.ListingExch;
    r.StatusWord = q.StatusWord;
    r.StatusByte = q.StatusByte;
    qel::quote::BidBrokerCode(r) = qel::quote::BidBrokerCode(q);
    qel::quote::AskBrokerCode(r) = qel::quote::AskBrokerCode(q);
    // The row keeps its own low three flags and takes only the others from q: 0x01 in the row and
    // 0x0E in q make 0x09. The last, bid and ask flags are raised further down, each together with
    // its price and only in a permitted part.
    r.Valid1 = static_cast<BYTE>((r.Valid1 & 0x07) | (q.Valid1 & ~0x07));
    r.Valid2 = q.Valid2;
    r.Valid3 = q.Valid3;
    if (trade) {
        r.LastMarket = q.LastMarket;
        r.LastSize = q.LastSize;
        r.LastTick = q.LastTick;
        r.LastTime = q.LastTime;
        qel::quote::TradePlace(r) = qel::quote::TradePlace(q);
        r.Int4 = q.Int4;
        r.High52Week = q.High52Week;
        r.Low52Week = q.Low52Week;
        r.CumVolume = q.CumVolume;
        r.TradedValue = q.TradedValue;
        r.AltLastPrice = q.AltLastPrice;
        r.RefPrice = q.RefPrice;
        // The flag and the price move together, so a flagged last price in the row is one that was
        // really copied.
        if ((q.Valid1 & CQuoteItem::LastValid) != 0) {
            r.LastPrice = q.LastPrice;
            r.Valid1 |= CQuoteItem::LastValid;
        }
        // These prices need no flag set here, since their flags came over with the masks above. A
        // price that q does not flag is not copied.
        if ((q.Valid1 & CQuoteItem::OpenValid) != 0)
            r.OpenPrice = q.OpenPrice;
        if ((q.Valid1 & CQuoteItem::HighValid) != 0)
            r.HighPrice = q.HighPrice;
        if ((q.Valid1 & CQuoteItem::LowValid) != 0)
            r.LowPrice = q.LowPrice;
        if ((q.Valid1 & CQuoteItem::CloseValid) != 0)
            r.ClosePrice = q.ClosePrice;
        if ((q.Valid2 & CQuoteItem::ExtLastValid) != 0)
            r.ExtLastPrice = q.ExtLastPrice;
    }
    if (quotePart) {
        qel::quote::BboMarker(r) = qel::quote::BboMarker(q);
        r.BidMarket = q.BidMarket;
        r.BidSize = q.BidSize;
        r.BidTick = q.BidTick;
        r.BidTime = q.BidTime;
        r.AskMarket = q.AskMarket;
        r.AskSize = q.AskSize;
        r.AskTick = q.AskTick;
        r.AskTime = q.AskTime;
        r.TradeCondition = q.TradeCondition;
        if ((q.Valid1 & CQuoteItem::BidValid) != 0) {
            r.BidPrice = q.BidPrice;
            r.Valid1 |= CQuoteItem::BidValid;
        }
        if ((q.Valid1 & CQuoteItem::AskValid) != 0) {
            r.AskPrice = q.AskPrice;
            r.Valid1 |= CQuoteItem::AskValid;
        }
    }
    // Names come from the broker list, never from the record.
    qel::quote::BidBrokerName(r).Empty();
    qel::quote::AskBrokerName(r).Empty();
    // Without a global object there is no broker list: the names stay empty and the codes are
    // kept.
    if (global != nullptr) {
        const CString symbol(r.Sym);
        if (!qel::quote::BidBrokerCode(r).IsEmpty())
            qel::quote::BidBrokerName(r) = CStringA(global->GetBrokerName(symbol, CString(qel::quote::BidBrokerCode(r))));
        if (!qel::quote::AskBrokerCode(r).IsEmpty())
            qel::quote::AskBrokerName(r) = CStringA(global->GetBrokerName(symbol, CString(qel::quote::AskBrokerCode(r))));
    }
}

// The pointer leads into the row's own buffers, so it holds only until the row is refilled,
// cleared or deleted. An unknown column id gives an empty text, never null.
const wchar_t* CTasRow::ColumnText(int id) const
{
    switch (id) {
    case tas::ColSym: return SymbolText.GetString();
    case tas::ColTime: return TimeText.GetString();
    case tas::ColPrice: return PriceText;
    case tas::ColLastSz: return LastSizeText;
    case tas::ColMkt: return MarketText;
    case tas::ColCond: return CondText;
    case tas::ColBid: return BidText;
    case tas::ColAsk: return AskText;
    case tas::ColSize: return SizeText;
    case tas::ColBidName: return BidNameText;
    case tas::ColBidCode: return BidCodeText;
    case tas::ColAskName: return AskNameText;
    case tas::ColAskCode: return AskCodeText;
    default: return L"";
    }
}

// ---------------------------------------------------------- CTasRowList

void CTasRowList::Grow()
{
    // Starts at 256 slots and doubles from there. The rows are copied in list order through At,
    // which still needs the old ring and head, so both change only after the loop; the front row
    // then lies at slot 0, which is why the head is reset.
    std::vector<CTasRow*> ring(m_ring.empty() ? 256 : m_ring.size() * 2, nullptr);
    for (int i = 0; i < m_count; ++i)
        ring[static_cast<std::size_t>(i)] = At(i);
    m_ring.swap(ring);
    m_head = 0;
}

void CTasRowList::PushFront(CTasRow* row)
{
    // The ring must grow before the index is computed: on an empty ring the modulo below would
    // divide by zero, and on a full one the new row would overwrite the last.
    if (static_cast<std::size_t>(m_count) == m_ring.size())
        Grow();
    // Steps the head back by one, round the end: from 0 in a ring of 256 it becomes (0 + 256 - 1)
    // % 256 = 255. Adding the size first keeps the unsigned value from going below zero. No row is
    // moved, so adding the newest row stays cheap however many there are.
    m_head = (m_head + m_ring.size() - 1) % m_ring.size();
    m_ring[m_head] = row;
    ++m_count;
}

void CTasRowList::PushBack(CTasRow* row)
{
    if (static_cast<std::size_t>(m_count) == m_ring.size())
        Grow();
    // The first slot behind the last row, wrapped: with the head at 255, one row and 256 slots it
    // is (255 + 1) % 256 = 0.
    m_ring[(m_head + static_cast<std::size_t>(m_count)) % m_ring.size()] = row;
    ++m_count;
}

// Takes the last row off the list without deleting it; the caller must keep or free it. Only the
// count changes, so the slot still holds the old pointer until a later push overwrites it. An
// empty list gives null.
CTasRow* CTasRowList::PopBack()
{
    if (m_count == 0)
        return nullptr;
    --m_count;
    return m_ring[(m_head + static_cast<std::size_t>(m_count)) % m_ring.size()];
}

// ----------------------------------------------------------- CTasIntake

CTasIntake::CTasIntake(CTasSettings& settings, CGlobal* global) : m_settings(settings), m_global(global)
{
    m_ticks.reserve(127);
    m_bbo.reserve(127);
    m_markets.reserve(127);
    m_displayMarkets.reserve(127);
    m_display.reserve(127);
    m_free.reserve(512);
    m_key.reserve(64);
    m_key2.reserve(64);
}

CTasIntake::~CTasIntake()
{
    DeleteAllRows();
}

void CTasIntake::SetSymbol(const CString& base, TCHAR exchange)
{
    m_symbol = base;
    m_exchange = exchange;
    // BboOf follows a kept link without comparing symbols, so a link left over here would file the
    // new symbol's quotes under the old symbol's key.
    m_symbolBbo.Clear(); // the records of the symbol before
    // Asked once per symbol, so that a message need only copy the answer into its row.
    m_symbolFutures = m_global != nullptr && !base.IsEmpty() && m_global->IsFuturesSymbol(base, true);
}

// The data rows go before the rows they point at. A row is either in m_rows or in m_free, because
// TakeRow and ShowRows move it from one to the other, so the two loops delete each row once.
void CTasIntake::DeleteAllRows()
{
    for (CTasDataRow* dataRow : m_dataRows)
        delete dataRow;
    m_dataRows.clear();
    for (int i = 0; i < m_rows.Count(); ++i)
        delete m_rows.At(i);
    m_rows.Clear();
    for (CTasRow* row : m_free)
        delete row;
    m_free.clear();
}

// Builds one row and one data row per display line. The data rows do not own their rows; the
// intake deletes those itself. Their number also sets how many rows ShowRows keeps.
void CTasIntake::CreateRows()
{
    DeleteAllRows();
    for (int i = 0; i < tas::RowCount; ++i) {
        auto* row = new CTasRow;
        m_rows.PushBack(row);
        AddDataRow(row, -1, false);
    }
}

// A negative position or one at or past the end appends; with three data rows, position 3 appends
// and position 1 inserts before the second. The list keeps the pointer and deletes it later, so
// the caller must not.
CTasDataRow* CTasIntake::AddDataRow(CTasRow* row, int position, bool owns)
{
    auto* dataRow = new CTasDataRow(row, owns);
    if (position < 0 || position >= static_cast<int>(m_dataRows.size()))
        m_dataRows.push_back(dataRow);
    else
        m_dataRows.insert(m_dataRows.begin() + position, dataRow);
    return dataRow;
}

// A pointer that is not in the list, null included, is ignored. One data row fewer also means that
// the next ShowRows keeps one row fewer.
void CTasIntake::DeleteDataRow(CTasDataRow* dataRow)
{
    const auto found = std::find(m_dataRows.begin(), m_dataRows.end(), dataRow);
    if (found == m_dataRows.end())
        return;
    m_dataRows.erase(found);
    delete dataRow;
}

// Exchange 127 passes without a look at the station's access. With no global object, every other
// exchange is refused.
bool CTasIntake::Entitled(int exchangeId) const
{
    return exchangeId == 127 || (m_global != nullptr && m_global->StationCfg.GetExchangeAccess(exchangeId));
}

// The zero test comes first so that an unset market field never counts as listed.
bool CTasIntake::InMarketList(char code) const
{
    return code != 0 && m_settings.MarketList.Find(static_cast<TCHAR>(static_cast<unsigned char>(code))) >= 0;
}

// Mode 2 asks the market list, mode 0 the markets of the symbol itself, and other modes let
// everything through. With listed given, a symbol with the markets "LN" passes 'L' and 'N' but not
// 'Q', and a '*' among them passes all. Without it the one chosen exchange counts, where '*' or 0
// means all.
bool CTasIntake::MarketPasses(char code, const std::wstring* listed) const
{
    switch (m_settings.Market) {
    case 2: return InMarketList(code);
    case 0:
        if (listed != nullptr)
            return Has(*listed, L'*') || Has(*listed, static_cast<wchar_t>(static_cast<unsigned char>(code)));
        return m_exchange == _T('*') || m_exchange == 0
               || (code != 0 && m_exchange == static_cast<TCHAR>(static_cast<unsigned char>(code)));
    default: return true;
    }
}

// Mode 1 takes prints and quotes, 2 prints only, 3 quotes only; any other value shows nothing. A
// negative size means the field is absent, so a size of 0 is enough to pass: in mode 2 a message
// with no flags and a last size of 0 is shown, one with -1 is not.
bool CTasIntake::DisplayTest(BYTE valid, int lastSize, int bidSize, int askSize) const
{
    switch (m_settings.Mode) {
    case 1: return (valid & 0x07) != 0 || lastSize >= 0 || bidSize >= 0 || askSize >= 0;
    case 2: return (valid & CQuoteMsg::LastValid) != 0 || lastSize >= 0;
    case 3: return (valid & (CQuoteMsg::BidValid | CQuoteMsg::AskValid)) != 0 || bidSize >= 0 || askSize >= 0;
    default: return false;
    }
}

// True means the row is dropped. The order matters for exceptions: a listed condition is spared
// the irregular filter only and still has to pass the two size filters.
bool CTasIntake::FilteredOut(BYTE valid, int condition, char instrument, int lastSize) const
{
    if (m_settings.FilterIrregular && tas::IsIrregular(condition, instrument)) {
        const auto& list = m_settings.ExceptionList;
        if (!m_settings.UseExceptions || std::find(list.begin(), list.end(), condition) == list.end())
            return true;
    }
    const bool tradeRow = (valid & CQuoteMsg::LastValid) != 0;
    // The size filters look only at rows with a valid last price, so quotes pass whatever their
    // sizes. With a filter size of 500, a print of 499 is dropped and one of 500 stays.
    if (m_settings.FilterBySize && tradeRow && lastSize < m_settings.FilterSize)
        return true;
    // Drops prints above 100 that are not whole hundreds: 250 goes (250 % 100 is 50), while 200
    // stays, and so does 50, which is not above 100.
    if (m_settings.FilterMixedLots && tradeRow && lastSize > 100 && lastSize % 100 != 0)
        return true;
    return false;
}

// Overwrites m_key, the one string shared by the lookups, so a key must be used before the next
// WidenKey, JoinKey or FindListed call. Clearing keeps the buffer, and so it is filled again
// without an allocation.
void CTasIntake::WidenKey(const char* sym, int length)
{
    m_key.clear();
    for (int i = 0; i < length; ++i)
        m_key.push_back(static_cast<wchar_t>(static_cast<unsigned char>(sym[i])));
}

// Symbol ABC with market 'L' gives "ABC.L"; with market 0 or '*' it gives "ABC", the key of the
// record that stands for the symbol over all its markets.
void CTasIntake::JoinKey(const char* sym, int length, char market)
{
    WidenKey(sym, length);
    if (market != 0 && market != '*') {
        m_key.push_back(L'.');
        m_key.push_back(static_cast<wchar_t>(static_cast<unsigned char>(market)));
    }
}

// Null means the symbol is not on the list. The pointer leads into m_markets and must not outlive
// ClearListMaps. The call leaves the bare symbol in m_key.
CTasListed* CTasIntake::FindListed(const char* sym, int length)
{
    WidenKey(sym, length);
    const auto found = m_markets.find(m_key);
    return found != m_markets.end() ? &found->second : nullptr;
}

// Compared character by character, so no wide copy of the symbol is built for each message. An
// empty symbol matches nothing, which means that an intake without a symbol takes no message.
bool CTasIntake::SameSymbol(const CStringA& sym) const
{
    const int n = sym.GetLength();
    if (n != m_symbol.GetLength() || n == 0)
        return false;
    for (int i = 0; i < n; ++i)
        if (static_cast<wchar_t>(static_cast<unsigned char>(sym[i])) != m_symbol[i])
            return false;
    return true;
}

// Writes the new tick into the message as well as the record, and OnQuoteMsg later copies it into
// the row. Irregular prints do not move the reference price: after a regular 10, an irregular 12
// is skipped and a regular 11 is 'U', measured against 10.
void CTasIntake::UpdateTick(CTasTick& tick, CQuoteMsg& msg) const
{
    if ((msg.Valid1 & CQuoteMsg::LastValid) == 0 || tas::IsIrregular(msg.TradeCondition, msg.Instrument))
        return;
    const char next = tas::NextTick(msg.LastPrice, tick.Price, tick.Tick);
    msg.LastTick = next;
    tick.Price = msg.LastPrice;
    tick.Tick = next;
}

// The same rule for a row that is already stored. It depends on the print before it, so the rows
// must be passed from the oldest to the newest.
void CTasIntake::UpdateTickFromRow(CTasTick& tick, CQuoteItem& row) const
{
    if ((row.Valid1 & CQuoteItem::LastValid) == 0 || tas::IsIrregular(row.TradeCondition, row.Instrument))
        return;
    row.LastTick = tas::NextTick(row.LastPrice, tick.Price, tick.Tick);
    tick.Price = row.LastPrice;
    tick.Tick = row.LastTick;
}

// Overwrites only what the message carries: a price with its flag, a size that is not negative, a
// market that is not 0. A bid size of -1 therefore keeps the stored 500, while a size of 0
// replaces it.
void CTasIntake::MergeBbo(CTasBbo& entry, const CQuoteMsg& msg, bool bid, bool ask) const
{
    if (bid) {
        if ((msg.Valid1 & CQuoteMsg::BidValid) != 0)
            entry.BidPrice = msg.BidPrice;
        if (msg.BidSize >= 0)
            entry.BidSize = msg.BidSize;
        if (msg.BidMarket != 0)
            entry.BidMarket = msg.BidMarket;
    }
    if (ask) {
        if ((msg.Valid1 & CQuoteMsg::AskValid) != 0)
            entry.AskPrice = msg.AskPrice;
        if (msg.AskSize >= 0)
            entry.AskSize = msg.AskSize;
        if (msg.AskMarket != 0)
            entry.AskMarket = msg.AskMarket;
    }
}

// Finds the record of a symbol at one market, or of the symbol as a whole for 0 or '*', and
// creates it on first use. The links must belong to the same symbol, because a link already set is
// followed without looking at sym.
CTasBbo& CTasIntake::BboOf(const char* sym, int length, char market, CTasBboLinks* links)
{
    const bool bare = market == 0 || market == '*';
    if (links == nullptr) {
        JoinKey(sym, length, bare ? 0 : market);
        return m_bbo[m_key];
    }
    CTasBbo** link = &links->Bare;
    if (!bare) {
        auto& joined = links->Joined;
        auto found = std::find_if(joined.begin(), joined.end(), [&](const auto& j) { return j.first == market; });
        if (found == joined.end())
            found = joined.insert(joined.end(), {market, nullptr});
        // Points into the joined vector, so it is good only until the next insertion there; it is
        // used up before this call returns.
        link = &found->second;
    }
    // The key is built and looked up only the first time a market is seen; later messages follow
    // the pointer. That is why whoever empties m_bbo must clear the links too.
    if (*link == nullptr) {
        JoinKey(sym, length, bare ? 0 : market);
        *link = &m_bbo[m_key];
    }
    return **link;
}

// Keeps two kinds of record: one per symbol and market with that market's latest quote, and one
// for the bare symbol with the best bid and offer. For ABC, a bid at L and an offer at N with
// marker 'B' update the bid of "ABC.L", the ask of "ABC.N" and the bid of "ABC". CompleteFromBbo
// reads both kinds.
void CTasIntake::UpdateBbo(const CQuoteMsg& msg, CTasBboLinks* links)
{
    const char* sym = msg.Sym.GetString();
    const int length = msg.Sym.GetLength();
    // Both sides of one market go into its record at once.
    const bool oneMarket = msg.AskMarket == msg.BidMarket;
    if (msg.BidMarket != 0)
        MergeBbo(BboOf(sym, length, msg.BidMarket, links), msg, true, oneMarket);
    if (msg.AskMarket != 0 && !oneMarket)
        MergeBbo(BboOf(sym, length, msg.AskMarket, links), msg, false, true);
    // 'B' marks the bid as the best one, 'A' the ask, 'X' both. A marked side without a market
    // code does not reach the symbol's record.
    const char marker = qel::quote::BboMarker(msg);
    const bool bid = msg.BidMarket != 0 && (marker == 'B' || marker == 'X');
    const bool ask = msg.AskMarket != 0 && (marker == 'A' || marker == 'X');
    if (bid || ask)
        MergeBbo(BboOf(sym, length, 0, links), msg, bid, ask);
}

CTasRow* CTasIntake::TakeRow()
{
    // Rows come first from those ShowRows has put back. The row returned is in neither list until
    // OnQuoteMsg pushes it to the front, so a return in between would lose it.
    if (m_free.empty())
        return new CTasRow;
    CTasRow* row = m_free.back();
    m_free.pop_back();
    // A row a message filled holds only what a message sets again, every
    // field of it: its texts are emptied. One a snapshot filled is emptied
    // whole.
    if (row->FromSnapshot || row->Quote.Sym.IsEmpty())
        row->Clear();
    else
        row->ClearTexts();
    return row;
}

// True means that a row was added; it reaches the display only with the next ShowRows. Refusals by
// entitlement, symbol or market come first and change nothing. Past them the message feeds the
// ticks and the best bid and offer, and only then may the display test or a filter drop it. The
// message itself is changed: UpdateTick sets its LastTick.
bool CTasIntake::OnQuoteMsg(CQuoteMsg& msg)
{
    // 1. Entitlement.
    if (!Entitled(msg.ExchangeId))
        return false;
    const bool list = m_settings.MultipleSymbols;
    const char instrument = msg.Instrument;
    const bool option = instrument == 'O';
    // 2. Symbol and market.
    CTasListed* listed = nullptr;
    const char* sym = msg.Sym.GetString();
    const int length = msg.Sym.GetLength();
    if (list) {
        listed = FindListed(sym, length);
        if (listed == nullptr)
            return false;
        // The message must touch a market listed for the symbol with its last, bid or ask market;
        // one match is enough here, and FormatRow later clears the parts that do not match.
        // Options are exempt.
        if (m_settings.Market == 0) {
            const std::wstring& t = listed->Markets;
            auto in = [&](char c) { return Has(t, static_cast<wchar_t>(static_cast<unsigned char>(c))); };
            if (!Has(t, L'*') && !option && !in(msg.LastMarket) && !in(msg.BidMarket) && !in(msg.AskMarket))
                return false;
        }
    } else {
        if (!SameSymbol(msg.Sym))
            return false;
        if (m_settings.Market == 0 && m_exchange != _T('*') && !option) {
            const auto same = [&](char c) { return c != 0 && static_cast<TCHAR>(static_cast<unsigned char>(c)) == m_exchange; };
            if (!same(msg.LastMarket) && !same(msg.BidMarket) && !same(msg.AskMarket))
                return false;
        }
    }
    // Unlike the test on the symbol's own markets, this one applies to options too and also
    // accepts a match on the quote source.
    if (m_settings.Market == 2 && !InMarketList(msg.QuoteSource) && !InMarketList(msg.LastMarket)
        && !InMarketList(msg.BidMarket) && !InMarketList(msg.AskMarket))
        return false;
    // 3. The display test, applied after the state is fed.
    const bool shown = DisplayTest(msg.Valid1, msg.LastSize, msg.BidSize, msg.AskSize);
    // 4. Ticks.
    if (list) {
        const wchar_t market = static_cast<wchar_t>(static_cast<unsigned char>(msg.LastMarket));
        for (const auto& [code, tick] : listed->Ticks)
            if (code == market)
                UpdateTick(*tick, msg);
        // Runs after the records per market, so for a symbol listed both with and without a market
        // the row gets the tick measured against the last regular print taken at whatever market.
        // Both records are still brought up to date.
        if (listed->Bare != nullptr)
            UpdateTick(*listed->Bare, msg);
    } else {
        UpdateTick(m_tick, msg);
    }
    // 5. The best bid and offer.
    UpdateBbo(msg, list ? &listed->Bbo : &m_symbolBbo);
    // Returning only now matters: with prints only on display, a hidden quote has still updated
    // the best bid and offer, and with quotes only, a hidden print has still moved the tick.
    if (!shown)
        return false;
    // 7-9. The filters.
    if (FilteredOut(msg.Valid1, msg.TradeCondition, instrument, msg.LastSize))
        return false;
    // 10. A row of the message.
    CTasRow* row = TakeRow();
    // Every field a message can fill is set below without a condition, absent ones included.
    // TakeRow relies on this, as it empties only the texts of a row last filled by a message; a
    // field set only sometimes would keep the value of an older print.
    CQuoteItem& q = row->Quote;
    q.Sym = msg.Sym;
    q.Instrument = instrument;
    q.ExchangeId = msg.ExchangeId;
    q.QuoteSource = msg.QuoteSource;
    q.PriceDisplay = msg.PriceDisplay;
    qel::quote::TradePlace(q) = qel::quote::TradePlace(msg);
    q.LastMarket = msg.LastMarket;
    q.LastPrice = msg.LastPrice;
    q.LastSize = msg.LastSize;
    q.LastTick = msg.LastTick;
    q.BidMarket = msg.BidMarket;
    q.BidPrice = msg.BidPrice;
    q.BidSize = msg.BidSize;
    q.AskMarket = msg.AskMarket;
    q.AskPrice = msg.AskPrice;
    q.AskSize = msg.AskSize;
    qel::quote::BboMarker(q) = qel::quote::BboMarker(msg);
    q.TradeCondition = msg.TradeCondition;
    // Keeps the low six flags: 0xFF becomes 0x3F.
    q.Valid1 = static_cast<BYTE>(msg.Valid1 & 0x3F);
    q.Value2 = msg.Value2;
    q.Value3 = msg.Value3;
    q.AltLastPrice = msg.AltLastPrice;
    // The trade flags travel in Int10; FormatRow tests their lowest bit for futures.
    q.Int10 = msg.TradeFlags;
    q.LastTime = msg.UpdateTime;
    const CStringA& bidCode = qel::quote::BidBrokerCode(msg);
    const CStringA& askCode = qel::quote::AskBrokerCode(msg);
    qel::quote::BidBrokerCode(q) = bidCode;
    qel::quote::AskBrokerCode(q) = askCode;
    // Emptied first because a reused row may still hold the names of an earlier message. The
    // lookup below, which has to build strings, is skipped when neither side has a broker code.
    qel::quote::BidBrokerName(q).Empty();
    qel::quote::AskBrokerName(q).Empty();
    if (m_global != nullptr && (!bidCode.IsEmpty() || !askCode.IsEmpty())) {
        const CString symbol(msg.Sym);
        if (!bidCode.IsEmpty())
            qel::quote::BidBrokerName(q) = CStringA(m_global->GetBrokerName(symbol, CString(bidCode)));
        if (!askCode.IsEmpty())
            qel::quote::AskBrokerName(q) = CStringA(m_global->GetBrokerName(symbol, CString(askCode)));
    }
    // The time: "HH:MM:SS" of "HHMMSS" (the last six of a longer stamp).
    const CStringA& time = msg.UpdateTime;
    const int t = time.GetLength();
    if (t == 6 || t == 14) {
        // A stamp of 14 characters is read from offset 8 and one of 6 from the start, so the final
        // digits 093015 give 09:30:15.
        const char* p = time.GetString() + (t - 6);
        const wchar_t text[8] = {wchar_t(p[0]), wchar_t(p[1]), L':', wchar_t(p[2]), wchar_t(p[3]), L':',
                                 wchar_t(p[4]), wchar_t(p[5])};
        row->TimeText.Std().assign(text, 8);
    } else {
        // A time of another length is shown as it came. Appending works because TakeRow has
        // already emptied the text.
        for (int i = 0; i < t; ++i)
            row->TimeText.Std().push_back(static_cast<wchar_t>(static_cast<unsigned char>(time[i])));
    }
    if (list) {
        if (!listed->Display.empty()) {
            row->SymbolText.Std().assign(listed->Display);
        } else {
            // Without a display name the symbol shows as the feed sends it. The key is built again
            // since the calls above may have overwritten m_key.
            WidenKey(sym, length);
            row->SymbolText.Std().assign(m_key);
        }
        row->Futures = listed->Futures;
    } else {
        row->SymbolText.Std().assign(m_symbol.Std());
        row->Futures = m_symbolFutures;
    }
    row->FromSnapshot = false;
    // 11.
    FormatRow(*row, listed);
    // The newest row is always at the front. The list may grow past the number of data rows when
    // several messages arrive between two ShowRows calls, which trims it again.
    m_rows.PushFront(row);
    return true;
}

// Fills the display from a snapshot and returns false, with nothing changed, in list mode or when
// the reply does not fit the current symbol. Items are placed from the newest end on, so they are
// taken as coming newest first. The filters are those of OnQuoteMsg, but options are left out and
// access is applied to each part of an item.
bool CTasIntake::OnQuoteReply(const CQuoteRplyMsg& reply)
{
    if (m_settings.MultipleSymbols)
        return false;
    // Matched before the reset: a stale reply (an older symbol's) or one
    // without items leaves the display as it is.
    const CQuoteItem* first = reply.GetFirstQuoteItem();
    if (first == nullptr || !SameSymbol(first->Sym))
        return false;
    // Also points the data rows at emptied rows, which the loop then fills directly, without
    // TakeRow.
    ResetRows();
    const bool bottom = m_settings.NewestAtBottom;
    const int rows = static_cast<int>(m_dataRows.size());
    // Two limits end the loop: next counts the lines filled and examined the items looked at, so a
    // reply whose items are mostly filtered out still stops after RowCount of them.
    int next = 0;
    int examined = 0;
    for (const CQuoteItem* item = first; item != nullptr && examined < tas::RowCount && next < rows;
         item = reply.GetNextQuoteItem(), ++examined) {
        const bool option = item->Instrument == 'O';
        if (option)
            continue;
        if (m_settings.Market == 0 && m_exchange != _T('*') && m_exchange != 0) {
            const auto same = [&](char c) { return c != 0 && static_cast<TCHAR>(static_cast<unsigned char>(c)) == m_exchange; };
            if (!same(item->LastMarket) && !same(item->BidMarket) && !same(item->AskMarket))
                continue;
        }
        if (m_settings.Market == 2 && !InMarketList(item->QuoteSource) && !InMarketList(item->LastMarket)
            && !InMarketList(item->BidMarket) && !InMarketList(item->AskMarket))
            continue;
        if (!DisplayTest(item->Valid1, item->LastSize, item->BidSize, item->AskSize))
            continue;
        if (FilteredOut(item->Valid1, item->TradeCondition, item->Instrument, item->LastSize))
            continue;
        CTasDataRow* dataRow = m_dataRows[static_cast<std::size_t>(bottom ? rows - 1 - next : next)];
        ++next;
        if (dataRow->Row == nullptr)
            continue;
        CTasRow& row = *dataRow->Row;
        // Both parts are allowed unless the station's access for the exchange says otherwise.
        // Exchange 127 is not asked about, as in Entitled.
        bool trade = true, quotes = true;
        if (m_global != nullptr) {
            const int exchange = item->ExchangeId;
            if (exchange != 127)
                m_global->StationCfg.GetExchangeAccess(exchange, trade, quotes);
        }
        row.UpdateFromQuote(*item, trade, quotes, m_global);
        row.SymbolText = m_symbol;
        row.Futures = m_symbolFutures;
        // Tells TakeRow to empty the row whole when it is reused, since a snapshot sets fields,
        // such as the open and high prices, that a message never overwrites. TextColor also reads
        // it.
        row.FromSnapshot = true;
        // The first time that is not empty counts, in the order last, bid, ask.
        const CStringA& time = !item->LastTime.IsEmpty() ? item->LastTime
                               : !item->BidTime.IsEmpty() ? item->BidTime
                                                          : item->AskTime;
        row.TimeText = FormatHhmmss(CString(time));
    }
    // The texts wait for this second pass, because ticks and the best bid and offer must be built
    // from the oldest row up while the loop above ran from the newest down.
    RecomputeRows();
    return true;
}

// Replays the rows in the order of time. Each one is fed to the tick and the best bid and offer
// before it is formatted, so a one-sided quote is completed from quotes up to its own time and not
// from later ones. It adds to the state it finds, which OnQuoteReply has just reset.
void CTasIntake::RecomputeRows()
{
    const int rows = static_cast<int>(m_dataRows.size());
    const bool bottom = m_settings.NewestAtBottom;
    for (int i = 0; i < rows; ++i) {
        // From the oldest end to the newest.
        CTasDataRow* dataRow = m_dataRows[static_cast<std::size_t>(bottom ? i : rows - 1 - i)];
        CTasRow* row = dataRow->Row;
        if (row == nullptr || row->Quote.Sym.IsEmpty())
            continue;
        CQuoteItem& q = row->Quote;
        UpdateTickFromRow(m_tick, q);
        // UpdateBbo takes a message, so the row is dressed up as one. Without links the key is
        // built and looked up for every row.
        CQuoteMsg replay(&q);
        replay.Valid1 = static_cast<BYTE>(q.Valid1 & 0x3F);
        UpdateBbo(replay, nullptr);
        FormatRow(*row);
    }
}

// Ties the data rows to the newest rows: row 0 goes to the top line, or to the last one with the
// newest at the bottom. Lines beyond the rows there are get null, which every reader has to test
// for.
void CTasIntake::ShowRows()
{
    ++m_showCalls;
    const int rows = static_cast<int>(m_dataRows.size());
    const bool bottom = m_settings.NewestAtBottom;
    int i = 0;
    for (; i < rows; ++i) {
        CTasDataRow* dataRow = m_dataRows[static_cast<std::size_t>(bottom ? rows - 1 - i : i)];
        dataRow->Row = i < m_rows.Count() ? m_rows.At(i) : nullptr;
    }
    // Safe only after the loop above, when no data row points past the first rows of the list.
    // With 100 data rows and 103 rows, the three oldest go to the free list for TakeRow.
    while (m_rows.Count() > rows)
        m_free.push_back(m_rows.PopBack());
}

// Forgets all prices but keeps the listed symbols and the row objects. The rows stay in the list,
// merely emptied, so the snapshot or the next messages need no new ones.
void CTasIntake::ResetRows()
{
    // The records go: nothing may point at them.
    m_bbo.clear();
    m_symbolBbo.Clear();
    for (auto& [base, listed] : m_markets)
        listed.Bbo.Clear();
    // The records are reset in place and not erased, because the Bare and Ticks pointers of the
    // listed symbols lead to them.
    for (auto& [key, tick] : m_ticks)
        tick = CTasTick{};
    // The single record too: a new symbol's first print ticks against 0.
    m_tick = CTasTick{};
    for (int i = 0; i < m_rows.Count(); ++i)
        m_rows.At(i)->Clear();
    for (CTasRow* row : m_free)
        row->Clear();
    ShowRows();
}

void CTasIntake::SetPriceText(wchar_t* out, int size, double price) const
{
    if (m_global != nullptr) {
        FormatPriceInto(*m_global, price, out, size);
        return;
    }
    // Without a global object there are no price settings to follow, so two decimals are used:
    // 12.5 gives "12.50".
    std::swprintf(out, static_cast<std::size_t>(size), L"%.2f", price);
}

void CTasIntake::SetSizeText(wchar_t* out, int size, int value) const
{
    // The setting is read at each call, so formatting the rows again is enough to bring a change
    // into them.
    const bool lots = m_global != nullptr && m_global->Settings.SizeHundreds;
    ConvertSizeInto(value, lots, false, out, size);
}

// Fills the missing side of a quote. Take a complete bid at L marked 'B' while the symbol's record
// holds an ask of 10.02 for 3 at N: if the filter lets N pass, the row gets 10.02, 3 and N, and
// its marker becomes 'X'. If not, the ask comes from the record of L and the marker stays 'B'. A
// quote without a marker goes straight to its own market's record.
void CTasIntake::CompleteFromBbo(CTasRow& row, const std::wstring* listed)
{
    CQuoteItem& q = row.Quote;
    // A row with a trade market is a print and is left as it is.
    if (q.LastMarket != 0)
        return;
    // A side is complete with a market, a valid price and a size; a size of 0 counts, a negative
    // one does not.
    const bool bidComplete = q.BidMarket != 0 && (q.Valid1 & CQuoteItem::BidValid) != 0 && q.BidSize >= 0;
    const bool askComplete = q.AskMarket != 0 && (q.Valid1 & CQuoteItem::AskValid) != 0 && q.AskSize >= 0;
    const char* sym = q.Sym.GetString();
    const int length = q.Sym.GetLength();
    const bool option = q.Instrument == 'O';
    // Options pass whatever their market, except under the market list of mode 2.
    const auto passes = [&](char code) { return option && m_settings.Market != 2 ? true : MarketPasses(code, listed); };
    char& marker = qel::quote::BboMarker(q);
    if (bidComplete && !askComplete) {
        const CTasBbo* entry = nullptr;
        if (marker == 'B' || marker == 'X') {
            WidenKey(sym, length);
            const auto found = m_bbo.find(m_key);
            marker = 'X';
            if (found != m_bbo.end() && passes(found->second.AskMarket)) {
                entry = &found->second;
            } else {
                // The symbol has no record, or its best offer is at a market the filter refuses:
                // only the bid remains marked as best, and the offer is taken from the bid's own
                // market.
                marker = 'B';
                JoinKey(sym, length, q.BidMarket);
                const auto own = m_bbo.find(m_key);
                entry = own != m_bbo.end() ? &own->second : nullptr;
            }
        } else {
            JoinKey(sym, length, q.BidMarket);
            const auto own = m_bbo.find(m_key);
            entry = own != m_bbo.end() ? &own->second : nullptr;
        }
        if (entry != nullptr) {
            // Only what the row lacks is filled in, so its own values are never replaced. A record
            // price of 0 means that no offer has been stored yet.
            if (entry->AskPrice > 0 && (q.Valid1 & CQuoteItem::AskValid) == 0) {
                q.AskPrice = entry->AskPrice;
                q.Valid1 |= CQuoteItem::AskValid;
            }
            if (entry->AskSize >= 0 && q.AskSize < 0)
                q.AskSize = entry->AskSize;
            if (entry->AskMarket != 0 && q.AskMarket == 0)
                q.AskMarket = entry->AskMarket;
        }
    } else if ((q.BidMarket != 0 && !bidComplete) || (q.BidMarket == 0 && q.AskMarket != 0)) {
        // The same with the sides exchanged, for an ask standing alone or a bid that is not
        // complete. A quote complete on both sides enters neither branch.
        const CTasBbo* entry = nullptr;
        if (marker == 'A' || marker == 'X') {
            WidenKey(sym, length);
            const auto found = m_bbo.find(m_key);
            marker = 'X';
            if (found != m_bbo.end() && passes(found->second.BidMarket)) {
                entry = &found->second;
            } else {
                marker = 'A';
                JoinKey(sym, length, q.AskMarket);
                const auto own = m_bbo.find(m_key);
                entry = own != m_bbo.end() ? &own->second : nullptr;
            }
        } else {
            JoinKey(sym, length, q.AskMarket);
            const auto own = m_bbo.find(m_key);
            entry = own != m_bbo.end() ? &own->second : nullptr;
        }
        if (entry != nullptr) {
            if (entry->BidPrice > 0 && (q.Valid1 & CQuoteItem::BidValid) == 0) {
                q.BidPrice = entry->BidPrice;
                q.Valid1 |= CQuoteItem::BidValid;
            }
            if (entry->BidSize >= 0 && q.BidSize < 0)
                q.BidSize = entry->BidSize;
            if (entry->BidMarket != 0 && q.BidMarket == 0)
                q.BidMarket = entry->BidMarket;
        }
    }
}

// For callers that have no list entry at hand. OnQuoteMsg has already looked it up and passes it
// on, which saves a second search per message.
void CTasIntake::FormatRow(CTasRow& row)
{
    const CTasListed* listed = nullptr;
    if (m_settings.MultipleSymbols)
        listed = FindListed(row.Quote.Sym.GetString(), row.Quote.Sym.GetLength());
    FormatRow(row, listed);
}

// The steps depend on their order: refused parts are cleared first, then the gap may be filled
// from the best bid and offer, and the texts come last. Texts are written only where there is
// data, so the caller must pass a row with emptied texts. The record itself is changed: a part
// cleared here does not return when the filter is widened later.
void CTasIntake::FormatRow(CTasRow& row, const CTasListed* listedSymbol)
{
    CQuoteItem& q = row.Quote;
    const bool option = q.Instrument == 'O';
    const bool list = m_settings.MultipleSymbols;
    const std::wstring* listed = listedSymbol != nullptr && list ? &listedSymbol->Markets : nullptr;
    // 1. Parts outside the market filter are cleared.
    auto clearTrade = [&] {
        // Flag, price, size and market go together, because the steps below test them one by one.
        // The size becomes -1 and not 0, since 0 would be printed as a size.
        q.Valid1 &= static_cast<BYTE>(~CQuoteItem::LastValid);
        q.LastPrice = 0;
        q.LastSize = -1;
        q.LastMarket = 0;
    };
    auto clearBid = [&] {
        q.Valid1 &= static_cast<BYTE>(~CQuoteItem::BidValid);
        q.BidPrice = 0;
        q.BidSize = -1;
        q.BidMarket = 0;
    };
    auto clearAsk = [&] {
        q.Valid1 &= static_cast<BYTE>(~CQuoteItem::AskValid);
        q.AskPrice = 0;
        q.AskSize = -1;
        q.AskMarket = 0;
    };
    // Settled once per row: mode 2 always filters; mode 0 does so unless the row is an option or
    // '*' is chosen. If only L passes, a quote with its bid at L and its ask at N keeps the bid
    // and loses the ask, which the next step then tries to fill.
    bool filter = false;
    if (m_settings.Market == 2)
        filter = true;
    else if (m_settings.Market == 0 && !option)
        filter = list ? listed != nullptr && !Has(*listed, L'*') : m_exchange != _T('*') && m_exchange != 0;
    if (filter) {
        auto out = [&](char code) { return code == 0 || !MarketPasses(code, listed); };
        if (out(q.LastMarket))
            clearTrade();
        if (out(q.BidMarket))
            clearBid();
        if (out(q.AskMarket))
            clearAsk();
    }
    // 2. A one-sided quote takes the other side from the best bid/offer.
    CompleteFromBbo(row, listed);
    // 3. The market text.
    wchar_t* m = row.MarketText;
    const auto code = [](char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); };
    if (row.Futures) {
        // For futures a market of '*' is shown by the last two characters of the symbol that
        // ApplyDefaultSuffix returns: ABCZ5 would give "Z5". A result shorter than two characters,
        // or no global object, leaves the '*'.
        wchar_t star[3] = {L'*', 0, 0};
        if (m_global != nullptr && (q.LastMarket == '*' || q.BidMarket == '*' || q.AskMarket == '*')) {
            const CString adjusted = m_global->ApplyDefaultSuffix(row.SymbolText);
            if (adjusted.GetLength() >= 2) {
                star[0] = adjusted[adjusted.GetLength() - 2];
                star[1] = adjusted[adjusted.GetLength() - 1];
            }
        }
        auto text = [&](char c, wchar_t* out) {
            if (c == '*') {
                out[0] = star[0];
                out[1] = star[1];
                out[2] = 0;
            } else {
                out[0] = code(c);
                out[1] = 0;
            }
        };
        // Three places hold the longest text, two characters and the end.
        wchar_t a[3], b[3];
        if (q.LastMarket != 0) {
            text(q.LastMarket, a);
            std::swprintf(m, 31, L"%ls", a);
        } else if (q.BidMarket != 0 && q.AskMarket != 0) {
            text(q.BidMarket, a);
            text(q.AskMarket, b);
            std::swprintf(m, 31, L"%lsx%ls", a, b);
        } else if (q.BidMarket != 0) {
            text(q.BidMarket, a);
            std::swprintf(m, 31, L"%lsx", a);
        } else if (q.AskMarket != 0) {
            text(q.AskMarket, b);
            std::swprintf(m, 31, L"x%ls", b);
        } else {
            m[0] = 0;
        }
        // Comes after the market text and before the prices: with LastMarket and the flag set
        // here, the price step below prints AltLastPrice as the last price.
        if ((q.Int10 & 0x01) != 0) {
            q.LastMarket = 'B';
            q.Valid1 |= CQuoteItem::LastValid;
            q.LastPrice = q.AltLastPrice;
        }
    } else if (q.LastMarket != 0) {
        // A print shows its market alone, "L"; a quote shows "LxN", with only a bid "Lx" and with
        // only an ask "xN". The print is tested first, so it wins when quote markets are present
        // too.
        m[0] = code(q.LastMarket);
        m[1] = 0;
    } else if (q.BidMarket != 0 && q.AskMarket != 0) {
        m[0] = code(q.BidMarket);
        m[1] = L'x';
        m[2] = code(q.AskMarket);
        m[3] = 0;
    } else if (q.BidMarket != 0) {
        m[0] = code(q.BidMarket);
        m[1] = L'x';
        m[2] = 0;
    } else if (q.AskMarket != 0) {
        m[0] = L'x';
        m[1] = code(q.AskMarket);
        m[2] = 0;
    } else {
        m[0] = 0;
    }
    // 4. Prices and sizes.
    if (q.LastMarket != 0) {
        // Price and size are tested apart, so a print with a size but no valid price shows the
        // size and an empty price.
        if ((q.Valid1 & CQuoteItem::LastValid) != 0)
            SetPriceText(row.PriceText, 31, q.LastPrice);
        if (q.LastSize >= 0)
            SetSizeText(row.LastSizeText, 31, q.LastSize);
    }
    if (q.BidMarket != 0) {
        if ((q.Valid1 & CQuoteItem::BidValid) != 0)
            SetPriceText(row.BidText, 31, q.BidPrice);
        if (q.BidSize >= 0)
            SetSizeText(row.BidSizeText, 31, q.BidSize);
    }
    if (q.AskMarket != 0) {
        if ((q.Valid1 & CQuoteItem::AskValid) != 0)
            SetPriceText(row.AskText, 31, q.AskPrice);
        if (q.AskSize >= 0)
            SetSizeText(row.AskSizeText, 31, q.AskSize);
    }
    // 5.
    if (row.BidSizeText[0] != 0 || row.AskSizeText[0] != 0)
        PutPair(row.SizeText, 51, row.BidSizeText, row.AskSizeText);
    // 6.
    if (q.TradeCondition > 0) {
        // For options the condition is itself a character code, for others a number: 65 shows as
        // "A" for an option and as "65" otherwise. A condition of 0 or less leaves the text empty.
        if (option) {
            row.CondText[0] = static_cast<wchar_t>(q.TradeCondition);
            row.CondText[1] = 0;
        } else {
            std::swprintf(row.CondText, 31, L"%d", q.TradeCondition);
        }
    }
    // 7.
    PutAnsi(row.AskCodeText, 51, qel::quote::AskBrokerCode(q));
    // Codes and names are written even when empty, so they need no emptying beforehand, unlike the
    // texts above.
    PutAnsi(row.AskNameText, 200, qel::quote::AskBrokerName(q));
    PutAnsi(row.BidCodeText, 51, qel::quote::BidBrokerCode(q));
    PutAnsi(row.BidNameText, 200, qel::quote::BidBrokerName(q));
}

// Formats the shown rows again from their stored records, for instance after a change of the size
// setting. Time and symbol texts are left alone because FormatRow does not write them.
void CTasIntake::RefreshRowTexts()
{
    for (CTasDataRow* dataRow : m_dataRows) {
        CTasRow* row = dataRow->Row;
        if (row == nullptr || row->Quote.Sym.IsEmpty())
            continue;
        for (wchar_t* text : {row->PriceText, row->BidText, row->AskText, row->LastSizeText, row->BidSizeText,
                              row->AskSizeText, row->SizeText, row->MarketText, row->CondText})
            text[0] = 0;
        FormatRow(*row);
    }
}

// Looks the names up again from the codes already shown. Without a global object the names stay as
// they are and are not blanked.
void CTasIntake::RefreshBrokerNames()
{
    if (m_global == nullptr)
        return;
    for (CTasDataRow* dataRow : m_dataRows) {
        CTasRow* row = dataRow->Row;
        if (row == nullptr)
            continue;
        Put(row->BidNameText, 200, m_global->GetBrokerName(m_symbol, row->BidCodeText));
        Put(row->AskNameText, 200, m_global->GetBrokerName(m_symbol, row->AskCodeText));
    }
}

// A line without a row, as ShowRows leaves it when rows are few, reads as empty. The text belongs
// to the row and must not be kept.
const wchar_t* CTasIntake::GetRowColumnText(const CTasDataRow* dataRow, int id) const
{
    if (dataRow == nullptr || dataRow->Row == nullptr)
        return L"";
    return dataRow->Row->ColumnText(id);
}

// ---------------------------------------------------------- symbol list

namespace {
// The market starts as '*', so a symbol given without one stands for all markets.
struct SplitSymbol {
    std::wstring base;
    wchar_t market = L'*';
};

// A text that cannot be split becomes the base as a whole, with market '*'. Of the exchange only
// the first character is used.
SplitSymbol Split(const CGlobal* global, const CString& text)
{
    SplitSymbol s;
    CString base, exchange;
    if (global != nullptr && global->SplitSymbolExchange(text, base, exchange)) {
        s.base = base.Std();
        s.market = exchange.IsEmpty() ? L'*' : exchange[0];
    } else {
        s.base = text.Std();
    }
    return s;
}
} // namespace

// Registers a symbol under two names: symbol is what messages are matched by, display is what rows
// and the list text show. Adding the same pair again changes nothing. If Split gives ABC with 'L'
// and later ABC with '*', the one entry has the markets "L*", a tick record for 'L' and a bare
// one.
void CTasIntake::AddListSymbol(const CString& symbol, const CString& display)
{
    const SplitSymbol b = Split(m_global, symbol);
    if (!b.base.empty()) {
        CTasListed& listed = m_markets[b.base];
        if (!Has(listed.Markets, b.market))
            listed.Markets.push_back(b.market);
        listed.Futures = m_global != nullptr && m_global->IsFuturesSymbol(CString(b.base.c_str()), true);
        // Keeps a record that is already there, with its last price and tick. The entry stores a
        // pointer to it, which RemoveListSymbol has to drop before it erases the record.
        CTasTick* tick = &m_ticks.try_emplace(symbol.Std()).first->second;
        if (b.market == L'*')
            listed.Bare = tick;
        else if (std::none_of(listed.Ticks.begin(), listed.Ticks.end(), [&](const auto& t) { return t.first == b.market; }))
            listed.Ticks.emplace_back(b.market, tick);
    }
    const SplitSymbol d = Split(m_global, display);
    if (!d.base.empty()) {
        std::wstring& markets = m_displayMarkets[d.base];
        if (!Has(markets, d.market))
            markets.push_back(d.market);
    }
    m_display[b.base] = d.base;
    if (const auto found = m_markets.find(b.base); found != m_markets.end())
        found->second.Display = d.base;
}

// Returns true when the last market of the base has gone, and false while others remain or when
// the base was not listed. The entry itself stays in m_markets with no markets.
bool CTasIntake::RemoveListSymbol(const CString& symbol, const CString& display)
{
    const SplitSymbol b = Split(m_global, symbol);
    bool empty = false;
    if (!b.base.empty()) {
        if (const auto found = m_markets.find(b.base); found != m_markets.end()) {
            CTasListed& listed = found->second;
            std::wstring& markets = listed.Markets;
            markets.erase(std::remove(markets.begin(), markets.end(), b.market), markets.end());
            empty = markets.empty();
            // The tick record goes: nothing may point at it.
            if (b.market == L'*')
                listed.Bare = nullptr;
            listed.Ticks.erase(std::remove_if(listed.Ticks.begin(), listed.Ticks.end(),
                                              [&](const auto& t) { return t.first == b.market; }),
                               listed.Ticks.end());
        }
    }
    // Erased only now, after Bare and Ticks have let go of the record. The key is the full symbol
    // as it was added, not the base.
    m_ticks.erase(symbol.Std());
    const SplitSymbol d = Split(m_global, display);
    if (const auto found = m_displayMarkets.find(d.base); found != m_displayMarkets.end()) {
        std::wstring& markets = found->second;
        markets.erase(std::remove(markets.begin(), markets.end(), d.market), markets.end());
    }
    return empty;
}

// The entries of m_markets point into m_ticks, so the maps are emptied together. The best bid and
// offer records stay; only the links to them go.
void CTasIntake::ClearListMaps()
{
    m_markets.clear();
    m_displayMarkets.clear();
    m_display.clear();
    m_ticks.clear();
}

// Bases are sorted and the markets of a base follow in the order they were added. Bases whose
// markets have all been removed are skipped. Every symbol is followed by a comma, the last one
// too, and an empty list gives an empty text.
CString CTasIntake::SymbolListText() const
{
    std::vector<std::wstring> bases;
    for (const auto& [base, markets] : m_displayMarkets)
        if (!markets.empty())
            bases.push_back(base);
    std::sort(bases.begin(), bases.end());
    CString text;
    for (const std::wstring& base : bases)
        for (wchar_t market : m_displayMarkets.at(base)) {
            // Joined as the program joins a symbol and its market (VOD.L.LN).
            CString symbol(base.c_str());
            JoinExchangeInPlace(symbol, market);
            text += symbol;
            text += L',';
        }
    return text;
}

// Counts pairs of symbol and market, not symbols: a base with the markets "L*" counts as 2.
int CTasIntake::ListedCount() const
{
    int n = 0;
    for (const auto& [base, listed] : m_markets)
        n += static_cast<int>(listed.Markets.size());
    return n;
}

// Looks up the full symbol in the form AddListSymbol was given; null means it is not listed.
const CTasTick* CTasIntake::ListTick(const CString& symbol) const
{
    const auto found = m_ticks.find(symbol.Std());
    return found != m_ticks.end() ? &found->second : nullptr;
}

// Takes the keys JoinKey builds, such as "ABC.L" or "ABC". The record is gone after ResetRows, so
// the pointer must not be kept.
const CTasBbo* CTasIntake::FindBbo(const CString& key) const
{
    const auto found = m_bbo.find(key.Std());
    return found != m_bbo.end() ? &found->second : nullptr;
}

// ------------------------------------------------------------- colours

COLORREF CTasIntake::TextColor(const CTasRow& row, int column, const CTasSettings& s)
{
    const CQuoteItem& q = row.Quote;
    // Tested first, so an irregular row has its own colour in every column, whatever its tick or
    // marker says.
    if (tas::IsIrregular(q.TradeCondition, q.Instrument))
        return s.Colour(tas::Irregular);
    COLORREF colour = s.Colour(tas::Text);
    if ((q.Valid1 & CQuoteItem::LastValid) != 0) {
        // A print is coloured either by its tick or by its place against the bid and ask. Snapshot
        // rows can use the tick while live ones do not, through a setting of their own. An unknown
        // code leaves the plain text colour.
        if (s.UseLastTick || (row.FromSnapshot && s.UseLastTickForSnapshot)) {
            switch (q.LastTick) {
            case 'U': colour = s.Colour(tas::Uptick); break;
            case 'D': colour = s.Colour(tas::Downtick); break;
            case '+': colour = s.Colour(tas::UpNeutral); break;
            case '-': colour = s.Colour(tas::DownNeutral); break;
            default: break;
            }
        } else {
            switch (qel::quote::TradePlace(q)) {
            case '1': colour = s.Colour(tas::BelowBid); break;
            case '2': colour = s.Colour(tas::AtBid); break;
            case '3': colour = s.Colour(tas::MidMarket); break;
            case '4': colour = s.Colour(tas::AtAsk); break;
            case '5': colour = s.Colour(tas::OverAsk); break;
            default: break;
            }
        }
        return colour;
    }
    // On a quote only the cell of the best side is coloured. The marker may have been raised to
    // 'X' by CompleteFromBbo, and then the side it filled in is coloured as well.
    const char marker = qel::quote::BboMarker(q);
    if (column == tas::ColBid && (marker == 'B' || marker == 'X'))
        return s.Colour(tas::BestBidOffer);
    if (column == tas::ColAsk && (marker == 'A' || marker == 'X'))
        return s.Colour(tas::BestBidOffer);
    return colour;
}
