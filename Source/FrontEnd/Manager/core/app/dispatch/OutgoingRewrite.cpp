// The rewriting of outgoing messages into the servers' forms: symbols get the
// country suffix, date-time texts move back into the servers' zone. Each row
// names the types of one layout and what of it is rewritten; a message is
// rewritten in place, once, by whichever send path takes it.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/text/SymbolForms.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/BulletRoutingMsgs.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/ExchAlertMsgs.h"
#include "FrontEnd/Messages/MailMsgs.h"
#include "FrontEnd/Messages/NewsMsgs.h"
#include "FrontEnd/Messages/OpeningPositionMsgs.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderMaintMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "FrontEnd/Messages/TradeAllocMsgs.h"
#include "FrontEnd/Messages/TradeListMsgs.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"

#include <array>
#include <initializer_list>

namespace {
using namespace qel::forms;

// What one rewrite needs: the wire country code and the offset to undo.
struct Outgoing {
    // Held by reference, so an Outgoing must not outlive its CGlobal; PrepareOutgoingMsg builds
    // one as a temporary for a single rewrite call.
    const CGlobal& global;
    CStringA country;
    __int64 offset;

    // The check for an empty country code matters because PrepareOutgoingMsg also runs a rewrite
    // when just the time offset is set; symbols then stay as they are.
    void Suffix(CStringA& symbol) const
    {
        if (!country.IsEmpty())
            symbol = ApplySuffix(symbol, country);
    }
    void Time(CStringA& text) const
    {
        // The sign is reversed because the text goes back to the servers' zone: with an offset of
        // 3 the text is shifted by -3. An offset of zero leaves the text's original spelling
        // untouched.
        if (offset != 0)
            text = ShiftDateTime(text, -offset);
    }
    // Folds over the comma operator, so one call shifts every text passed to it, from left to
    // right, each in place.
    template <class... T> void Times(T&... texts) const { (Time(texts), ...); }

    // "symbol@exchange" entries of a quote-request list, in order.
    void QuoteList(CQuoteRqstMsg& request) const
    {
        if (country.IsEmpty())
            return;
        // A copy, not a reference: the next line empties the request's own list, and the loop
        // still has to read the old entries.
        const std::vector<CStringA> entries = request.Syms;
        request.RemoveAllSyms();
        for (const CStringA& entry : entries) {
            CString dotted(entry);
            // SplitSymbolExchange is given the dotted spelling, so "ABC@N" is passed to it as
            // "ABC.N".
            dotted.Replace(L'@', L'.');
            CString symbol;
            CString exchange;
            if (!global.SplitSymbolExchange(dotted, symbol, exchange)) {
                // When the split fails, the text before the first '@' is taken as the symbol and
                // no exchange is sent; an entry without '@' is taken whole.
                const int at = entry.Find('@');
                symbol = CString(at >= 0 ? entry.Left(at) : entry);
                exchange.Empty();
            }
            CStringA wire(symbol);
            // Forex pairs go out without the country suffix but are still added back, so the list
            // keeps its entries and their order.
            if (!global.IsForexPairSymbol(symbol, false))
                Suffix(wire);
            request.AddSym(wire.GetString(), CStringA(exchange).GetString());
        }
    }

    // "head<sep>symbol": the symbol part gets the suffix; a text without the
    // separator is left as it is.
    void SymbolAfter(CStringA& text, char separator, bool symbolFirst) const
    {
        // The first separator decides the split; any later one stays inside the tail.
        const int at = text.Find(separator);
        if (at < 0)
            return;
        CStringA head = text.Left(at);
        CStringA tail = text.Mid(at + 1);
        // Exactly one side is changed: the head when symbolFirst is true, as in a chart request's
        // "ABC@N", otherwise the tail.
        Suffix(symbolFirst ? head : tail);
        // The length of 1 is needed because a lone char has no terminating zero to end the string.
        text = head + CStringA(&separator, 1) + tail;
    }
};

// Gives null when the message is not of class M, so a message whose type number and class disagree
// passes through its row unchanged.
template <class M> M* As(CBaseMsg* msg)
{
    return dynamic_cast<M*>(msg);
}

using Rewrite = void (*)(const Outgoing&, CBaseMsg*);

// The type list refers to an array that lives as long as the row it was initialized in, here the
// whole program. Copying a row copies just that reference, so a copy must not outlive the
// original.
struct OutgoingRow {
    std::initializer_list<int> types;
    Rewrite rewrite;
};

// The lambdas capture nothing, which lets them convert to plain function pointers; whatever a
// rewrite needs has to come through Outgoing. A new row must name the class its message types
// really have, or As yields null and nothing is rewritten.
const OutgoingRow OutgoingRows[] = {
    {{MsgTypes::LoginMsg}, [](const Outgoing& o, CBaseMsg* m) {
         if (auto* x = As<CLoginMsg>(m))
             o.Times(x->Time, x->MarketOpenTime, x->MarketCloseTime);
     }},
    {{MsgTypes::OrderMsg}, [](const Outgoing& o, CBaseMsg* m) {
         if (auto* x = As<COrderMsg>(m)) {
             o.Suffix(x->Sym);
             o.Suffix(x->Underlying);
             o.Times(x->OrderTime, x->LocateTime, x->OrderRcvdTime, x->OrderSentTime, x->StartTime, x->EndTime);
         }
     }},
    {{MsgTypes::QuoteRqstMsg, MsgTypes::TimeSalesRqstMsg}, [](const Outgoing& o, CBaseMsg* m) {
         if (auto* x = As<CQuoteRqstMsg>(m))
             o.QuoteList(*x);
     }},
    {{MsgTypes::BookOfBrokersRqstMsg}, [](const Outgoing& o, CBaseMsg* m) {
         // The list is rewritten just when bit 0x20 of SpecialInst is set; otherwise the request
         // goes out as it is.
         if (auto* x = As<CQuoteRqstMsg>(m); x != nullptr && (x->SpecialInst & 0x20) != 0)
             o.QuoteList(*x);
     }},
    {{MsgTypes::TradeListRqstMsg}, [](const Outgoing& o, CBaseMsg* m) {
         if (auto* x = As<CTradeListRqstMsg>(m))
             o.Suffix(x->Sym);
     }},
    {{MsgTypes::PositionRqstMsg}, [](const Outgoing& o, CBaseMsg* m) {
         if (auto* x = As<CPositionRqstMsg>(m))
             o.Suffix(x->Sym);
     }},
    {{MsgTypes::BookRqstMsg, MsgTypes::BookSnapRqstMsg}, [](const Outgoing& o, CBaseMsg* m) {
         if (auto* x = As<CBookRqstMsg>(m))
             o.Suffix(x->Sym);
     }},
    {{MsgTypes::TradeMaintRqstMsg}, [](const Outgoing& o, CBaseMsg* m) {
         if (auto* x = As<CTradeMaintRqstMsg>(m)) {
             o.Suffix(x->Sym);
             o.Suffix(x->Underlying);
             o.Times(x->OrderTime, x->TradeTime, x->RecCreateTime, x->UpdateTime, x->OrderRcvdTime);
         }
     }},
    {{MsgTypes::OrderMaintRqstMsg}, [](const Outgoing& o, CBaseMsg* m) {
         if (auto* x = As<COrderMaintRqstMsg>(m)) {
             o.Suffix(x->Sym);
             o.Times(x->OrderTime, x->ReplaceTime, x->UpdateTime, x->RecCreateTime, x->OrderRcvdTime);
         }
     }},
    {{MsgTypes::AcctMaintRqstMsg}, [](const Outgoing& o, CBaseMsg* m) {
         if (auto* x = As<CAcctMaintRqstMsg>(m)) {
             // The const covers the pointer and not the record behind it, so the product is
             // changed inside the message itself.
             for (const auto& item : x->RiskItems)
                 o.Suffix(item->Product);
             o.Time(x->UpdateTime);
         }
     }},
    {{MsgTypes::OpeningPositionMaintRqstMsg}, [](const Outgoing& o, CBaseMsg* m) {
         if (auto* x = As<COpeningPositionMaintRqstMsg>(m))
             o.Suffix(x->Sym);
     }},
    {{MsgTypes::ChartRqstMsg}, [](const Outgoing& o, CBaseMsg* m) {
         if (auto* x = As<CChartRqstMsg>(m))
             o.SymbolAfter(x->Sym, '@', true);
     }},
    {{MsgTypes::NewMailMsg}, [](const Outgoing& o, CBaseMsg* m) {
         if (auto* x = As<CNewMailMsg>(m))
             o.Time(x->Time);
     }},
    {{MsgTypes::NewsHeadlineRqstMsg}, [](const Outgoing& o, CBaseMsg* m) {
         if (auto* x = As<CNewsHeadlineRqstMsg>(m))
             o.Suffix(x->Key);
     }},
    {{MsgTypes::MdxListRqst2Msg, MsgTypes::NasdaqMdxListRqstMsg, MsgTypes::BovespaMdxListRqstMsg,
      MsgTypes::TmxMdxListRqstMsg, MsgTypes::ArcaMdxListRqstMsg},
     [](const Outgoing& o, CBaseMsg* m) {
         // All five list requests are cast to this one class, and each text in the list is treated
         // as a symbol.
         if (auto* x = As<CMdxListRqst2Msg>(m)) {
             for (CStringA& symbol : x->TextList)
                 o.Suffix(symbol);
         }
     }},
    {{MsgTypes::PropDestListMaintRqstMsg}, [](const Outgoing& o, CBaseMsg* m) {
         if (auto* x = As<CPropDestListMaintRqstMsg>(m)) {
             for (const auto& item : x->PropDestItems)
                 o.Time(item->OrderTime);
         }
     }},
    {{MsgTypes::ConversionMaintRqstMsg}, [](const Outgoing& o, CBaseMsg* m) {
         if (auto* x = As<CConversionMaintRqstMsg>(m))
             o.Suffix(x->Sym);
     }},
    {{MsgTypes::BulletMaintRqstMsg}, [](const Outgoing& o, CBaseMsg* m) {
         if (auto* x = As<CBulletMaintRqstMsg>(m))
             o.Suffix(x->Sym);
     }},
    {{MsgTypes::OrderQueryRqstMsg}, [](const Outgoing& o, CBaseMsg* m) {
         if (auto* x = As<COrderQueryRqstMsg>(m)) {
             o.Suffix(x->Sym);
             o.Time(x->Time);
         }
     }},
    {{MsgTypes::TradeQueryRqstMsg}, [](const Outgoing& o, CBaseMsg* m) {
         if (auto* x = As<CTradeQueryRqstMsg>(m)) {
             o.Suffix(x->Sym);
             o.Time(x->Time);
         }
     }},
    {{MsgTypes::SymLookupRqstMsg}, [](const Outgoing& o, CBaseMsg* m) {
         // Only a lookup by symbol carries one; a lookup by name does not.
         if (auto* x = As<CSymLookupRqstMsg>(m); x != nullptr && x->Type == 'S')
             o.Suffix(x->Text);
     }},
    {{MsgTypes::TradeAllocRqstMsg}, [](const Outgoing& o, CBaseMsg* m) {
         if (auto* x = As<CTradeAllocRqstMsg>(m)) {
             for (const auto& item : x->Items) {
                 o.Suffix(item->Sym);
                 o.Suffix(item->Underlying);
             }
         }
     }},
    {{MsgTypes::EtbInfoRqstMsg}, [](const Outgoing& o, CBaseMsg* m) {
         // The symbol follows the comma here: in "1,ABC" the "1" is kept and "ABC" gets the
         // suffix.
         if (auto* x = As<CGeneralMsg>(m))
             o.SymbolAfter(x->Value, ',', false);
     }},
};

const Rewrite* OutgoingTable()
{
    // Built on the first call and kept for the program's life, so the returned pointer stays
    // valid.
    static const auto table = [] {
        // The braces set every entry to null, which marks a type without a rewrite.
        std::array<Rewrite, 256> rows{};
        for (const OutgoingRow& row : OutgoingRows) {
            // The index is not range-checked, so types in the rows must lie within 0 to 255. If
            // two rows name the same type, the later one wins.
            for (int type : row.types)
                rows[static_cast<std::size_t>(type)] = row.rewrite;
        }
        return rows;
    }();
    return table.data();
}
} // namespace

// Not repeatable on the same message: with an offset of 3, a second call would shift its times by
// -6 in total.
void CGlobal::PrepareOutgoingMsg(CBaseMsg* msg)
{
    // The table has 256 entries, so the type is checked before it serves as an index.
    if (msg == nullptr || msg->MsgType < 0 || msg->MsgType > 255)
        return;
    const Rewrite rewrite = OutgoingTable()[msg->MsgType];
    // With neither a country code nor an offset there is nothing to change, and the message is
    // left alone.
    if (rewrite == nullptr || (Settings.CountryCode.IsEmpty() && TimeZoneOffset == 0))
        return;
    rewrite(Outgoing{*this, CStringA(Settings.CountryCode), TimeZoneOffset}, msg);
}
