// A spread row covered by one closing multi-leg order: its quantity by the
// opening order's leg ratio and the cover's divisor, its legs' sides and
// ratios, and its net prices from the legs' quotes, swapped so the bid is
// the smaller in size and divided by the option legs' contract size.
#include "PositionSummaryFixture.h"

#include "../../core/app/ConnectServerLink.h"

#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/app/dialogs/ExeReportDlg.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using pstest::PositionSummaryTest;

struct Leg {
    const char* sym;
    char instrument;
    int position;
    int ratio;       // the leg order's ratio
    double bid, ask;
    int multiplier;  // the quote's units per contract; 0 none
};

struct SentLeg {
    std::string sym;
    char side;
    int ratio;
};

struct Sent {
    int qty;
    char side;
    double bid, ask;
    std::vector<SentLeg> legs;
};

class SpreadCoverTest : public PositionSummaryTest {
protected:
    void SetUp() override
    {
        PositionSummaryTest::SetUp();
        InstallOrderSend(Global);
        Global.Cache.StationId = _T("TR7");
        Global.Cache.OriginPid = _T("TR7");
        Global.Settings.OrderConfirm = false;
        Global.StationCfg.Features |= 0x100000; // options
        Account("A1");
        // A refusal's box is recorded, not waited on.
        Global.ModalDialogHook = [this](CDialog* dialog) -> INT_PTR {
            if (auto* report = dynamic_cast<CExeReportDlg*>(dialog))
                alerts.push_back(std::string(CStringA(report->Message()).GetString()));
            return IDOK;
        };
        Link = std::make_unique<ConnectServerLink>(Global);
    }
    // The orders the connect server received since the last call.
    std::vector<Sent> Received()
    {
        std::vector<Sent> out;
        for (const auto& order : Link->TakeOf<COrderMsg>(MsgTypes::OrderMsg)) {
            Sent s{order->Qty, order->Side, order->BidPrice, order->AskPrice, {}};
            for (int i = 0; i < order->LegList.GetCount(); ++i) {
                const COrderLegItem& leg = *order->LegList.At(i);
                s.legs.push_back({std::string(leg.LegSym.GetString()), leg.LegSide, leg.LegRatioQty});
            }
            out.push_back(s);
        }
        return out;
    }
    // The cache's member rows of spread `key`, each with a trade of its own
    // leg order, whose ratio is
    // its leg's ratio times `openingRatio` (0: an order without a ratio).
    void AddSpread(const CString& key, const std::vector<Leg>& legs, int openingRatio)
    {
        auto* rows = new CBaseCache::CStringMap<CPosRow>;
        Global.Cache.m_mapPosRows.SetAt(key, rows);
        for (const Leg& leg : legs) {
            const int id = ++lastOrderId;
            auto* order = new COrderUpdateItem;
            order->RecordId = id;
            order->Sym = leg.sym;
            order->Acct = "A1";
            order->Instrument = leg.instrument;
            order->LegRatioQty = openingRatio * leg.ratio;
            order->Dest = "CBOE";
            order->Tif = 'D';
            CString orderKey;
            orderKey.Format(_T("%d"), id);
            Global.Cache.GetOrderMap(leg.instrument)->SetAt(orderKey, order);

            trades.push_back(std::make_unique<CTradeUpdateItem>());
            trades.back()->OrderRecordId = id;
            trades.back()->Sym = leg.sym;
            trades.back()->Acct = "A1";

            auto* member = new CPosRow;
            member->SpreadKey = key;
            member->Item = new CPositionItemEx;
            member->Item->Sym = leg.sym;
            member->Item->Acct = "A1";
            member->Item->Instrument = leg.instrument;
            member->Item->Position = leg.position;
            member->Trades.AddTail(trades.back().get());
            quotes.push_back(std::make_unique<CQuoteInfo>());
            CQuoteInfo& quote = *quotes.back();
            quote.Sym = leg.sym;
            quote.Instrument = leg.instrument;
            quote.BidPrice = leg.bid;
            quote.AskPrice = leg.ask;
            quote.LastPrice = leg.bid;
            quote.Multiplier = leg.multiplier;
            member->QuoteRecord = &quote;
            rows->SetAt(CString(leg.sym), member);
        }
    }
    void TearDown() override
    {
        Global.ModalDialogHook = nullptr;
        PositionSummaryTest::TearDown();
    }
    std::unique_ptr<ConnectServerLink> Link;
    std::vector<std::string> alerts;
    int lastOrderId = 500;
    std::vector<std::unique_ptr<CTradeUpdateItem>> trades;
    std::vector<std::unique_ptr<CQuoteInfo>> quotes;
};

TEST_F(SpreadCoverTest, TheCoverOrderTakesItsQuantityLegsAndNetPricesFromTheSpread)
{
    // Option legs carry 100 units per contract unless their quote says otherwise.
    const Leg longCall{"IBM251219C00100000", 'O', 10, 1, 5.0, 5.2, 100};
    const Leg shortCall{"IBM251219C00110000", 'O', -10, 1, 2.0, 2.1, 100};
    struct Case {
        const char* what;
        std::vector<Leg> legs;
        int openingRatio; // multiplies each leg's ratio; 0 gives the opening order no ratio
        int divisor;      // 1 whole, 2 half, 4 quarter
        int qty;          // 0: nothing sent
        double bid, ask;
        std::vector<SentLeg> legsSent; // by symbol, in any order
    };
    const Case cases[] = {
        // Closing sells the long leg at its bid and buys the short one at its
        // ask: -(5.2 - 2.0) and -(5.0 - 2.1) a share, swapped so the bid is
        // the smaller in size.
        {"a vertical, whole", {longCall, shortCall}, 1, 1, 10, -2.9, -3.2,
         {{longCall.sym, 'S', 1}, {shortCall.sym, 'B', 1}}},
        {"half of it", {longCall, shortCall}, 1, 2, 5, -2.9, -3.2, {{longCall.sym, 'S', 1}, {shortCall.sym, 'B', 1}}},
        {"a quarter of 7 at ratio 1 is 1",
         {{"IBM251219C00100000", 'O', 7, 1, 5.0, 5.2, 100}, {"IBM251219C00110000", 'O', -7, 1, 2.0, 2.1, 100}}, 1, 4,
         1, -2.9, -3.2, {{longCall.sym, 'S', 1}, {shortCall.sym, 'B', 1}}},
        {"a quarter of 3 is nothing",
         {{"IBM251219C00100000", 'O', 3, 1, 5.0, 5.2, 100}, {"IBM251219C00110000", 'O', -3, 1, 2.0, 2.1, 100}}, 1, 4,
         0, 0, 0, {}},
        {"an opening order without a ratio sends nothing", {longCall, shortCall}, 0, 1, 0, 0, 0, {}},
        // A 1 by 2: 10 long at ratio 1 and 20 short at ratio 2 are 10 spreads;
        // 2*2.0*100 - 5.2*100 = -120 and 2*2.1*100 - 5.0*100 = -80, swapped.
        {"a ratio spread counts spreads, not contracts",
         {{"IBM251219C00100000", 'O', 10, 1, 5.0, 5.2, 100}, {"IBM251219C00110000", 'O', -20, 2, 2.0, 2.1, 100}}, 1, 2,
         5, -0.8, -1.2, {{longCall.sym, 'S', 1}, {shortCall.sym, 'B', 2}}},
        // Mixed option sizes divide by 100: 2.1*10 - 5.0*100 and 2.0*10 - 5.2*100.
        {"mini and standard options divide by 100",
         {{"IBM251219C00100000", 'O', 10, 1, 5.0, 5.2, 100}, {"IBM251219C00110000", 'O', -10, 1, 2.0, 2.1, 10}}, 1, 1,
         10, -4.79, -5.0, {{longCall.sym, 'S', 1}, {shortCall.sym, 'B', 1}}},
        // Stock legs alone: the net prices per share stay undivided.
        {"equity legs only",
         {{"IBM", 'E', 100, 1, 150.0, 150.1, 0}, {"MSFT", 'E', -100, 1, 300.0, 300.2, 0}}, 1, 1, 100, 149.9, 150.2,
         {{"IBM", 'S', 1}, {"MSFT", 'B', 1}}},
        // A covered call's stock leg counts its 100 shares, the option its 100
        // units, and the sum is divided by the option's: 3.2*100 - 100*150.0
        // and 3.0*100 - 100*150.1, swapped.
        {"a buy-write",
         {{"IBM", 'E', 100, 100, 150.0, 150.1, 0}, {"IBM251219C00160000", 'O', -1, 1, 3.0, 3.2, 100}}, 1, 1, 1,
         -146.8, -147.1, {{"IBM", 'S', 100}, {"IBM251219C00160000", 'B', 1}}},
    };
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString key;
        key.Format(_T("IBM_C_A1_%d"), ++n);
        AddSpread(key, c.legs, c.openingRatio);
        CPosRow spread;
        spread.IsSpread = true;
        spread.SpreadKey = key;
        spread.Item = new CPositionItemEx;
        spread.Item->Sym = "IBM SPREAD";
        spread.Item->Acct = "A1";
        alerts.clear();
        EXPECT_EQ(view.CoverSpreadRow(spread, c.divisor), c.qty != 0);
        EXPECT_EQ(alerts, std::vector<std::string>{});
        const std::vector<Sent> sent = Received();
        if (c.qty == 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        EXPECT_EQ(sent.size(), 1u);
        if (sent.size() != 1)
            continue;
        const Sent& s = sent[0];
        EXPECT_EQ(s.qty, c.qty);
        EXPECT_EQ(s.side, 'B');
        EXPECT_NEAR(s.bid, c.bid, 1e-9);
        EXPECT_NEAR(s.ask, c.ask, 1e-9);
        EXPECT_EQ(s.legs.size(), c.legsSent.size());
        for (const SentLeg& want : c.legsSent) {
            bool found = false;
            for (const SentLeg& got : s.legs)
                if (got.sym == want.sym) {
                    found = true;
                    EXPECT_EQ(got.side, want.side) << want.sym;
                    EXPECT_EQ(got.ratio, want.ratio) << want.sym;
                }
            EXPECT_TRUE(found) << want.sym;
        }
    }
}

} // namespace
