// A spread row covered by one closing multi-leg order built from the
// spread's opening order and member rows.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/SpreadSubmit.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int SpreadOrderFlag = 0x08; // OrderFlags2

CString Loaded(UINT id, LPCTSTR english)
{
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(english) : text;
}

// The whole units per contract of a leg; an equity's 1.
int ContractSize(const CQuoteInfo& quote, char instrument)
{
    if (instrument == 'O')
        return CPositionSummaryView::OptionContractOf(quote).Units;
    const int size = static_cast<int>(quote.Multiplier);
    return size > 0 ? size : 1;
}

bool AllDigits(const CStringA& text)
{
    if (text.IsEmpty())
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// The spread's net bid and ask from its legs (`sizes`: each leg's units
// per contract, in leg order).
void SetNetPrices(COrderMsg& order, const std::vector<int>& sizes)
{
    double netBid = 0, netAsk = 0;
    int optionSize = 0;
    bool mixedSizes = false;
    for (int i = 0; i < order.LegList.GetCount(); ++i) {
        const COrderLegItem& leg = *order.LegList.At(i);
        const int k = sizes[static_cast<std::size_t>(i)];
        const double r = leg.LegRatioQty;
        if (leg.LegSide == 'B') {
            netBid += r * leg.BidPrice * k;
            netAsk += r * leg.AskPrice * k;
        } else {
            netBid -= r * leg.AskPrice * k;
            netAsk -= r * leg.BidPrice * k;
        }
        if (leg.LegInstrument != 'E') {
            if (optionSize != 0 && optionSize != k)
                mixedSizes = true;
            optionSize = k;
        }
    }
    if (std::fabs(netBid) - 1e-10 > std::fabs(netAsk))
        std::swap(netBid, netAsk);
    // Divided by the option legs' common contract size (100 when they
    // differ); a spread of equities alone keeps its net prices.
    const int divisor = mixedSizes ? 100 : (optionSize > 0 ? optionSize : 1);
    order.BidPrice = netBid / divisor;
    order.AskPrice = netAsk / divisor;
}

} // namespace

bool CPositionSummaryView::CoverSpreadRow(const CPosRow& spread, int divisor)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || !spread.IsSpread || spread.Item == nullptr || divisor <= 0)
        return false;
    CBaseCache& cache = global->Cache;
    CBaseCache::CStringMap<CPosRow>* table = nullptr;
    if (!cache.m_mapPosRows.Lookup(spread.SpreadKey, table) || table == nullptr)
        return false;
    std::vector<CPosRow*> members;
    for (POSITION pos = table->GetStartPosition(); pos != nullptr;) {
        CString key;
        CPosRow* member = nullptr;
        table->GetNextAssoc(pos, key, member);
        if (member != nullptr)
            members.push_back(member);
    }
    if (members.empty() || members.front()->Item == nullptr || members.front()->Trades.IsEmpty())
        return false;
    const CTradeUpdateItem* firstTrade = members.front()->Trades.GetHead();
    const COrderUpdateItem* opening = firstTrade != nullptr ? cache.FindOrderByNumber(firstTrade->OrderRecordId) : nullptr;
    // No ratio or nothing left to close after the divisions: no order.
    if (opening == nullptr || opening->LegRatioQty == 0)
        return false;
    const int qty = std::abs(members.front()->Item->Position / opening->LegRatioQty) / divisor;
    if (qty == 0)
        return false;

    COrderMsg order;
    order.OrderFlags2 |= SpreadOrderFlag;
    order.AddReason(MsgReasons::Create);
    order.Source = 'M';
    order.Instrument = 'O';
    order.Sym = spread.Item->Sym;
    order.Underlying = opening->Underlying;
    order.Side = 'B';
    order.Acct = spread.Item->Acct;
    order.Dest = opening->Dest;
    order.Tif = opening->Tif;
    order.TifSeconds = opening->Tif == '3' ? 180 : (opening->Tif == '5' ? 300 : 0);
    order.SpreadId = CStringA(spread.SpreadKey);
    order.CoverUncover = global->Settings.OoeCovered == Loaded(4604, _T("Covered")) ? 'C' : 'U';
    order.Currency = opening->Currency;
    order.CoverPos = true;
    order.Qty = qty;
    order.Display = qty;
    if (global->SetOrderPriceFromText)
        global->SetOrderPriceFromText(order, Loaded(2879, _T("MKT")), CString(), 0, nullptr);

    const CQuoteInfo* optionQuote = nullptr;
    std::vector<int> sizes;
    for (CPosRow* member : members) {
        if (member->Item == nullptr)
            continue;
        const CQuoteInfo* quote = member->QuoteRecord;
        if (quote == nullptr) {
            member->SymbolKey = CBaseCache::MakeSymbolKey(member->Item->Sym, member->Item->Instrument);
            CQuoteInfo* found = nullptr;
            if (cache.m_mapQuoteInfo.Lookup(member->SymbolKey, found))
                quote = found;
        }
        if (quote == nullptr || member->Trades.IsEmpty())
            continue;
        const CTradeUpdateItem* trade = member->Trades.GetHead();
        const COrderUpdateItem* legOrder = trade != nullptr ? cache.FindOrderByNumber(trade->OrderRecordId) : nullptr;
        if (legOrder == nullptr)
            continue;
        if (member->Item->Instrument == 'E')
            order.ListingExch = quote->ListingExch;
        else
            optionQuote = quote;
        auto leg = std::make_unique<COrderLegItem>();
        leg->LegInstrument = member->Item->Instrument;
        leg->LegSym = quote->Sym;
        if (member->Item->Instrument == 'O') {
            const COptionContract contract = OptionContractOf(*quote);
            leg->LegMaturity = contract.Expiry;
            leg->LegStrikePrice = contract.Strike;
            leg->LegPutCall = contract.PutCall;
        }
        leg->LastPrice = quote->LastPrice;
        leg->BidPrice = quote->BidPrice;
        leg->AskPrice = quote->AskPrice;
        leg->LegRatioQty = legOrder->LegRatioQty;
        leg->LegSide = member->Item->Position > 0 ? 'S' : 'B';
        leg->LegOpenClose = legOrder->OpenClose;
        sizes.push_back(ContractSize(*quote, member->Item->Instrument));
        order.LegList.Add(leg.release());
    }
    SetNetPrices(order, sizes);

    const double multiplier = optionQuote != nullptr ? OptionContractOf(*optionQuote).Units : 1.0;
    return !SubmitSpreadOrder(*global, m_frame, order, 0, false, multiplier, "PosSum",
                               SpreadCost::LegMarginsReference).IsEmpty();
}

// ---------------------------------------------------------------- option contracts
CPositionSummaryView::COptionContract CPositionSummaryView::OptionContractOf(const CQuoteInfo& quote)
{
    COptionContract contract;
    const CStringA& underlying = qel::quote::Underlying(quote);
    // A record filled from a plain level 1 reply names itself as its
    // underlying and holds no contract.
    const bool recorded = !underlying.IsEmpty() && underlying != quote.Sym && qel::quote::PutCall(quote) != 0;
    if (recorded) {
        contract.Underlying = underlying;
        contract.Expiry = qel::quote::ExpireDate(quote);
        contract.Strike = qel::quote::StrikePrice(quote);
        contract.PutCall = qel::quote::PutCall(quote);
    } else {
        // The symbol text: root, expiry "yymmdd", 'C' or 'P', strike.
        const CStringA sym = quote.Sym;
        int strikeStart = sym.GetLength();
        while (strikeStart > 0 && ((sym[strikeStart - 1] >= '0' && sym[strikeStart - 1] <= '9') || sym[strikeStart - 1] == '.'))
            --strikeStart;
        const int kindAt = strikeStart - 1;
        const int expiryAt = kindAt - 6;
        if (strikeStart < sym.GetLength() && expiryAt > 0 && (sym[kindAt] == 'C' || sym[kindAt] == 'P')
            && AllDigits(sym.Mid(expiryAt, 6))) {
            contract.Underlying = sym.Left(expiryAt);
            contract.Expiry = "20" + sym.Mid(expiryAt, 6);
            contract.Strike = std::atof(sym.Mid(strikeStart).GetString());
            contract.PutCall = sym[kindAt];
        }
    }
    // The record's units only when it is an option's: a plain reply's are
    // an equity's.
    int units = 0;
    if (recorded || quote.Instrument == 'O')
        units = static_cast<int>(quote.Multiplier) > 0 ? static_cast<int>(quote.Multiplier)
                                                       : qel::quote::SharesPerContract(quote);
    contract.Units = units > 0 ? units : 100;
    return contract;
}

void CPositionSummaryView::OnUpdateSetLinkSymbol(CCmdUI* pCmdUI) { pCmdUI->Enable(IsLinkEnabled()); }
