// The market data of the quote servers: level 1 quotes in their two forms,
// quote replies, books, scanner hits, headlines, top ten and quote status.
//
// Market data the station is not entitled to is dropped before any window,
// client or cache record sees it: the feed number of a quote, a book, a
// snapshot or a scanner hit must be in the station's 128-bit set (127 is
// open to every station).
//
// A quote stream is named "symbol@source": an exchange code, '*' for the
// composite quote, '&' and 't' for the two trade streams, '2' for level 2;
// every level 1 stream of an option is '@O' and its level 2 '@^'.
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/SymbolKeys.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/ScannerMsgs.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include <string_view>

namespace {
// The three flag bytes of a Quote2Msg: the status word's low and high byte
// and the status byte.
struct Quote2Flags {
    BYTE first;
    BYTE second;
    BYTE third;
};

Quote2Flags FlagsOf(const CQuote2Msg& q2)
{
    return {static_cast<BYTE>(q2.StatusWord & 0xFF), static_cast<BYTE>(q2.StatusWord >> 8), q2.StatusByte};
}

char FirstChar(const CStringA& text)
{
    return text.IsEmpty() ? 0 : text[0];
}

[[gnu::noinline]] void ResizeKey(std::string& key, std::size_t size)
{
    key.resize(size);
}

// Written in place: a Quote2Msg names four streams, one key after another
// in the same string. The symbol is copied last, so that the copy ends the
// function.
void SetKey(CQuoteMsg& quote, char source)
{
    std::string& key = quote.Object.Std();
    const std::string& sym = quote.Sym.Std();
    const std::size_t length = sym.size();
    if (key.size() != length + 2) [[unlikely]]
        ResizeKey(key, length + 2);
    char* at = key.data();
    at[length] = '@';
    at[length + 1] = source;
    std::memcpy(at, sym.data(), length);
}

void MakeLevelTwo(CQuoteMsg& quote)
{
    quote.Level = 2;
    quote.QuoteKind = '2';
}

// The quote record of the quote's symbol and exchange code, looked up under
// the key the quote reply filed it under (qel::symbols::JoinSymbolExchange);
// short ASCII keys are built on the stack, so that a quote costs no string of
// its own.
CQuoteInfo* FindQuoteRecord(const CBaseCache& cache, const CQuoteMsg& quote)
{
    // No record at all (nothing asked for yet): no key to build.
    if (cache.m_mapQuoteInfo.IsEmpty())
        return nullptr;
    const int length = quote.Sym.GetLength();
    const auto source = static_cast<unsigned char>(quote.QuoteSource);
    const bool joined = source != 0 && source != '*' && length > 0;
    wchar_t key[64];
    unsigned high = source;
    if (length + 3 <= static_cast<int>(std::size(key))) {
        // Widened whatever the characters are; a code-page one sends the
        // key the long way below.
        const char* sym = quote.Sym.GetString();
        for (int i = 0; i < length; ++i) {
            const auto c = static_cast<unsigned char>(sym[i]);
            high |= c;
            key[i] = static_cast<wchar_t>(c);
        }
    } else {
        high = 0x80;
    }
    CQuoteInfo* record = nullptr;
    if (high >= 0x80) {
        cache.m_mapQuoteInfo.Lookup(qel::symbols::JoinSymbolExchange(CString(quote.Sym), static_cast<wchar_t>(quote.QuoteSource)),
                                    record);
        return record;
    }
    int end = length;
    if (joined) {
        // A region suffix stays last: "VOD.LN" on L is "VOD.L.LN".
        const bool suffixed = qel::symbols::EndsInTwoLetterSuffix(std::wstring_view(key, length));
        const int at = suffixed ? length - 3 : length;
        if (suffixed)
            std::copy_backward(key + at, key + length, key + length + 2);
        key[at] = L'.';
        key[at + 1] = static_cast<wchar_t>(source);
        end += 2;
    }
    key[end] = 0;
    cache.m_mapQuoteInfo.Lookup(key, record);
    return record;
}
} // namespace

bool CMsgHandler::IsEntitled(int feed) const
{
    return m_global.StationCfg.GetExchangeAccess(feed);
}

void CMsgHandler::CopyQuote2ToQuote(const CQuote2Msg& q2, CQuoteMsg& quote)
{
    // A new message of type 13 (both resets keep the strings' buffers),
    // then the Quote2Msg's values.
    quote.CBaseMsg::Clear(true);
    quote.MsgType = MsgTypes::QuoteMsg;
    quote.Binary = true;
    quote.Instrument = q2.Instrument;
    quote.Clear();
    quote.ExchangeId = q2.ExchangeId;
    quote.Sym = q2.Sym;
    quote.LastMarket = FirstChar(q2.LastMarket);
    quote.LastPrice = q2.LastPrice;
    quote.LastSize = q2.LastSize;
    quote.BidMarket = FirstChar(q2.BidMarket);
    quote.BidPrice = q2.BidPrice;
    quote.BidSize = q2.BidSize;
    quote.AskMarket = FirstChar(q2.AskMarket);
    quote.AskPrice = q2.AskPrice;
    quote.AskSize = q2.AskSize;
    quote.Text1 = q2.Text1;
    quote.ConditionDigit = q2.ConditionDigit;
    quote.UpdateTime = q2.UpdateTime;
    quote.PriceDisplay = q2.PriceDisplay;
    quote.Level = 1;
    quote.Int4 = q2.Int4;
    quote.TradedValue = q2.TradedValue;
    quote.Int6 = q2.Int6;
    quote.Text6 = q2.Text6;
    quote.AltLastPrice = q2.AltLastPrice;
}

void CMsgHandler::ProcessQuote(CQuoteMsg& quote)
{
    if (!IsEntitled(quote.ExchangeId))
        return;
    if (quote.Level == 2 || quote.QuoteKind == '2') {
        m_global.Cache.UpdateBookFromQuote(quote);
        m_global.ForwardToRegisteredTyped(&quote, 0);
        return;
    }
    const int length = quote.Object.GetLength();
    const char last = length > 0 ? quote.Object[length - 1] : 0;
    if (last == 't' || last == '&') {
        m_global.ForwardToRegisteredTyped(&quote, 0);
        return;
    }
    CQuoteInfo* record = FindQuoteRecord(m_global.Cache, quote);
    if ((quote.Valid1 & (CQuoteMsg::LastValid | CQuoteMsg::ExtTradeValid)) != 0) {
        const CQuoteSettings& settings = m_global.Cache.QuoteSettings;
        bool goesOn = (quote.Valid1 & CQuoteMsg::ExtTradeValid) == 0 || settings.PrePostTrades;
        if ((quote.TradeFlags & 0x02) != 0) {
            if (record != nullptr)
                record->UpdateTradeTick(quote);
        } else {
            goesOn = goesOn && settings.L1OddLotTrades;
        }
        if (!goesOn)
            return;
    }
    if (record != nullptr) {
        record->ApplyQuoteMsg(quote);
        record->UpdateSpreads(false);
        // A trade extends the cached chart series of its symbol.
        m_global.Services.UpdateChartsFromTrade(&quote);
    }
    m_global.ForwardToRegisteredTyped(&quote, reinterpret_cast<LPARAM>(record));
}

void CMsgHandler::HandleQuote(CBaseMsg* msg, const CMsgOrigin&)
{
    ProcessQuote(*static_cast<CQuoteMsg*>(msg));
}

void CMsgHandler::HandleQuote2(CBaseMsg* msg, const CMsgOrigin&)
{
    const auto& q2 = *static_cast<CQuote2Msg*>(msg);
    if (!IsEntitled(q2.ExchangeId) || q2.Object.IsEmpty())
        return;
    const char kind = q2.Object[q2.Object.GetLength() - 1];
    if (kind != 'x' && kind != 'b' && kind != 'e' && kind != '2')
        return;
    // The spare quote is this call's while it runs: a Quote2Msg dispatched
    // meanwhile (a window's modal loop) finds none and builds its own.
    const CMsgSpares::Held kept = m_spares.Hold(m_spares.TakeQuote());
    CQuoteMsg& quote = static_cast<CQuoteMsg&>(*kept);
    CopyQuote2ToQuote(q2, quote);
    if (kind == 'x')
        SplitQuote2Trade(q2, quote);
    else if (kind == '2')
        SplitQuote2Level2(q2, quote);
    else
        SplitQuote2BidAsk(q2, quote);
}

void CMsgHandler::SplitQuote2Trade(const CQuote2Msg& q2, CQuoteMsg& quote)
{
    Quote2Flags flags = FlagsOf(q2);
    const bool option = q2.Instrument == 'O';
    quote.Valid1 = CQuoteMsg::LastValid;
    if ((flags.first & 0x04) != 0 || (flags.second & 0x08) != 0) {
        quote.HighPrice = q2.LastPrice;
        quote.Valid1 |= CQuoteMsg::HighValid;
    }
    if ((flags.first & 0x08) != 0 || (flags.second & 0x10) != 0) {
        quote.LowPrice = q2.LastPrice;
        quote.Valid1 |= CQuoteMsg::LowValid;
    }
    if ((flags.first & 0x02) != 0 || (flags.second & 0x04) != 0) {
        quote.OpenPrice = q2.LastPrice;
        quote.Valid1 |= CQuoteMsg::OpenValid;
    }
    const bool extended = (flags.third & 0x04) != 0;
    if (extended) {
        flags.first |= 0x01;
        flags.second |= 0x02;
        quote.Valid1 = static_cast<BYTE>((quote.Valid1 & ~CQuoteMsg::LastValid) | CQuoteMsg::ExtTradeValid);
        quote.ExtLastSize = quote.LastSize;
        quote.LastSize = -1;
    }
    if ((flags.third & 0x08) != 0) {
        flags.first |= 0x01;
        flags.second |= 0x02;
        quote.Valid1 &= static_cast<BYTE>(~CQuoteMsg::LastValid);
        quote.TradeFlags |= 0x01;
        quote.Valid2 |= CQuoteMsg::TradeFlagsValid | CQuoteMsg::AltLastValid;
    }
    if ((flags.first & 0x01) != 0) {
        quote.QuoteSource = option ? 'O' : '*';
        quote.CumVolume = q2.VolumeA;
        SetKey(quote, quote.QuoteSource);
        ProcessQuote(quote);
    }
    // A regional trade names its exchange; without one there is no stream.
    const char exchange = FirstChar(q2.LastMarket);
    if ((flags.second & 0x02) != 0 && exchange != 0) {
        quote.QuoteSource = exchange;
        quote.CumVolume = q2.VolumeB;
        SetKey(quote, option ? 'O' : exchange);
        ProcessQuote(quote);
    }
    if (extended) {
        quote.Valid1 = static_cast<BYTE>((quote.Valid1 & ~CQuoteMsg::ExtTradeValid) | CQuoteMsg::LastValid);
        quote.LastSize = quote.ExtLastSize;
        quote.ExtLastSize = -1;
    }
    SetKey(quote, option ? 'O' : '&');
    m_global.ForwardToRegisteredTyped(&quote, 0);
    SetKey(quote, option ? 'O' : 't');
    m_global.ForwardToRegisteredTyped(&quote, 0);
}

namespace {
BYTE BidAskFlags(const Quote2Flags& flags)
{
    BYTE valid = 0;
    if ((flags.first & 0x20) != 0 || (flags.second & 0x40) != 0)
        valid |= CQuoteMsg::BidValid;
    if ((flags.first & 0x40) != 0 || (flags.second & 0x80) != 0)
        valid |= CQuoteMsg::AskValid;
    return valid;
}
} // namespace

void CMsgHandler::SplitQuote2BidAsk(const CQuote2Msg& q2, CQuoteMsg& quote)
{
    const Quote2Flags flags = FlagsOf(q2);
    const bool option = q2.Instrument == 'O';
    quote.Valid1 = BidAskFlags(flags);
    if ((flags.first & 0x60) != 0) {
        quote.QuoteSource = option ? 'O' : '*';
        SetKey(quote, quote.QuoteSource);
        ProcessQuote(quote);
    }
    // The regional stream is the trade exchange's, else the bid market's.
    const char bidMarket = FirstChar(q2.BidMarket);
    const char stream = quote.LastMarket != 0 ? quote.LastMarket : bidMarket;
    if ((flags.second & 0xC0) != 0 && stream != 0) {
        quote.QuoteSource = bidMarket;
        SetKey(quote, option ? 'O' : stream);
        ProcessQuote(quote);
    }
    const BYTE change = flags.first & 0x60;
    quote.TradePosition = change == 0x60 ? 'X' : change == 0x20 ? 'B' : change == 0x40 ? 'A' : 0;
    SetKey(quote, option ? 'O' : '&');
    m_global.ForwardToRegisteredTyped(&quote, 0);
    if ((flags.third & 0x10) == 0) {
        MakeLevelTwo(quote);
        SetKey(quote, option ? '^' : '2');
        m_global.ForwardToRegisteredTyped(&quote, 0);
    }
}

void CMsgHandler::SplitQuote2Level2(const CQuote2Msg& q2, CQuoteMsg& quote)
{
    quote.Valid1 = BidAskFlags(FlagsOf(q2));
    MakeLevelTwo(quote);
    SetKey(quote, q2.Instrument == 'O' ? '^' : '2');
    m_global.ForwardToRegisteredTyped(&quote, 0);
}

void CMsgHandler::HandleQuoteRply(CBaseMsg* msg, const CMsgOrigin& origin)
{
    auto* reply = static_cast<CQuoteRplyMsg*>(msg);
    if (reply->Level == 1 && reply->TimeSalesType != 'T' && reply->TimeSalesType != 'Q') {
        m_global.Cache.StoreQuoteReply(*reply, origin.Worker);
        m_global.Cache.FileWaitingOptionPositions();
    }
    if (reply->DestThreadId == 0)
        return;
    // An option chain's reply: its items are kept per underlying.
    constexpr int ChainList = 0x02;
    if ((reply->SpecialInst & ChainList) != 0)
        m_global.Cache.StoreChainQuoteItems(*reply);
    void* requester = m_global.RouteToClient(reply);
    if (reply->Level == 2 && requester != nullptr && requester == static_cast<void*>(m_global.MainFrame)
        && reply->GetQuoteItemCount() > 0) {
        m_global.Cache.StoreQuoteReplyBook(*reply);
        m_global.Cache.ContinueSwipesForSymbol(
            CBaseCache::MakeSymbolKey(reply->GetFirstQuoteItem()->Sym, reply->Instrument));
    }
    if (requester == nullptr)
        return;
    CDataSocket* client = ListHolds(m_global.ClientSockets, static_cast<CDataSocket*>(requester))
                              ? static_cast<CDataSocket*>(requester)
                              : nullptr;
    const bool continuing = reply->Registering || reply->Registration == 1;
    if (continuing && (reply->SpecialInst & 0x8) == 0)
        RegisterReplyItems(reply, client);
    if (client != nullptr)
        return;
    // A window (or the main frame) follows its reply up: looked up again by
    // its id, as the reply's own handling may have closed it.
    if (CBaseFrame* window = WindowOfReply(reply->DestThreadId))
        window->FollowUpQuoteReply(reply);
}

CBaseFrame* CMsgHandler::WindowOfReply(int id) const
{
    if (CBaseFrame* window = m_global.FindFrameById(id))
        return window;
    if (m_global.MainFrame != nullptr && CGlobal::FrameIdOf(m_global.MainFrame) == id)
        return m_global.MainFrame;
    return nullptr;
}

void CMsgHandler::RegisterReplyItems(CQuoteRplyMsg* reply, CDataSocket* client)
{
    // The main window's own quotes (its positions' and currencies') are
    // registered as a window's are, so that a window that shared the symbol
    // and closes does not release it upstream.
    const CBaseFrame* frame = client == nullptr ? WindowOfReply(reply->DestThreadId) : nullptr;
    // The level 1 symbols that this reply registered first, by their
    // records' keys: the other windows hear of them afterwards.
    std::vector<CString> firstRegistered;
    const bool levelOne = reply->Level == 1 && reply->TimeSalesType != 'T' && reply->TimeSalesType != 'Q';
    for (const CQuoteItem* item = reply->GetFirstQuoteItem(); item != nullptr; item = reply->GetNextQuoteItem()) {
        char source = item->QuoteSource;
        if (reply->Level == 2)
            source = reply->Instrument == 'O' ? '^' : '2';
        else if (reply->TimeSalesType == 'Q')
            source = '&';
        else if (reply->TimeSalesType == 'T')
            source = 't';
        else if (item->Instrument == 'O')
            source = 'O';
        CString key(item->Sym);
        key += L'@';
        if (source != 0)
            key += static_cast<wchar_t>(static_cast<unsigned char>(source));
        if (client != nullptr && m_global.OldRegistration) {
            m_global.OldRegistration->AddSubscriber(key, MsgTypes::QuoteMsg, client);
        } else if (frame != nullptr && m_global.RegTable) {
            if (m_global.RegTable->AddDest(key, MsgTypes::QuoteMsg, reply->DestThreadId) && levelOne)
                firstRegistered.push_back(
                    m_global.JoinSymbolExchange(CString(item->Sym), static_cast<TCHAR>(item->QuoteSource)));
            if (source == '2' && reply->Instrument == 'F')
                m_global.RegTable->AddDest(key, MsgTypes::L2QuoteSnapUpdateMsg, reply->DestThreadId);
        }
        if (reply->Level == 2)
            break;
    }
    for (const CString& recordKey : firstRegistered)
        m_global.Services.BroadcastQuoteRegistration(recordKey, reply->DestThreadId);
}

void CMsgHandler::HandleBookRply(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* reply = static_cast<CBookRplyMsg*>(msg);
    if (reply->DestThreadId == 0 || !IsEntitled(reply->QuoteEntitlement0))
        return;
    void* requester = m_global.RouteToClient(reply);
    if (requester != nullptr && requester == static_cast<void*>(m_global.MainFrame)) {
        m_global.Cache.StoreBookReply(*reply, reply->DisplayType == 0);
        m_global.Cache.ContinueSwipesForSymbol(CBaseCache::MakeSymbolKey(reply->Sym, reply->Instrument));
    }
}

void CMsgHandler::HandleBookUpdate(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* update = static_cast<CBookUpdateMsg*>(msg);
    if (!IsEntitled(update->ExchangeId))
        return;
    // Books kept per participant (display type 1) take the update in place.
    if (update->DisplayType == 1)
        m_global.Cache.StoreBookUpdate(*update);
    m_global.ForwardToRegisteredTyped(update, 0);
}

void CMsgHandler::HandleBookSnapUpdate(CBaseMsg* msg, const CMsgOrigin&)
{
    if (IsEntitled(static_cast<CBookRplyMsg*>(msg)->QuoteEntitlement0))
        m_global.ForwardToRegisteredTyped(msg, 0);
}

void CMsgHandler::HandleScanner(CBaseMsg* msg, const CMsgOrigin&)
{
    if (IsEntitled(static_cast<CScannerMsg*>(msg)->ByteCode))
        m_global.ForwardToRegisteredTyped(msg, 0);
}

void CMsgHandler::HandleQuoteStatus(CBaseMsg* msg, const CMsgOrigin&)
{
    m_global.BroadcastRawToClients(msg, 0, 0);
}
