// The Level I window and the quote server's exchange alerts, end to end: a
// window on the equity whose alert cycle comes next gets the halt, the
// resumption, the indication and the imbalance as they stream; each sets
// its indicator code in the row, the "Alerts" cell draws its icon, the
// exchange-alert record follows, and the status bar shows "SSR" while the
// halt's restriction holds.
#include "LevelOneFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/framework/controls/QelStatic.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerMarket.h"
#include "peers/QuoteFeeds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace levelone_test;

constexpr int AlertsColumn = 12;
constexpr int MarketStepMs = 250; // the peers' default step
// Icon colours of the "Alerts" cell.
constexpr COLORREF HaltIcon = RGB(255, 200, 0), ResumeIcon = RGB(0, 200, 0), IndicationIcon = RGB(255, 255, 0),
                   BuyImbalanceIcon = RGB(0, 160, 255), InfoImbalanceIcon = RGB(0, 64, 255);

struct Cycle {
    int firstStep = 0;
    std::string sym;
    int feed = 0;
};

class LevelOneAlerts : public LevelOneWindow {
protected:
    // The market step now and the equities of the next alert cycles with
    // the step each cycle's halt goes out on, as the peers' loop sees them.
    std::vector<Cycle> NextCycles(int count, int* now)
    {
        auto answer = std::make_shared<std::promise<std::pair<int, std::vector<Cycle>>>>();
        std::future<std::pair<int, std::vector<Cycle>>> result = answer->get_future();
        Peers.Post([this, count, answer] {
            const int steps = Peers.Market().Walk().Steps();
            std::vector<Cycle> cycles;
            for (int i = 1; i <= count; ++i) {
                const int first = (steps / AlertCycleSteps + i) * AlertCycleSteps;
                if (const CMarketSymbol* s = AlertCycleSymbol(Peers.Market().Data(), first))
                    cycles.push_back({first, s->Sym, qel::peers::QuoteFeedOf(s)});
            }
            answer->set_value({steps, cycles});
        });
        if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
            return {};
        auto [steps, cycles] = result.get();
        *now = steps;
        return cycles;
    }
    // The first cycle far enough ahead to load its symbol first, on a feed
    // the station may see, with a buy imbalance.
    bool PickCycle(Cycle& picked, int* stepsAhead)
    {
        int now = 0;
        for (const Cycle& c : NextCycles(8, &now)) {
            // An even cycle: its imbalance is on the buy side.
            if (c.firstStep - now >= 8 && H.Global->StationCfg.GetExchangeAccess(c.feed) &&
                (c.firstStep / AlertCycleSteps) % 2 == 0) {
                picked = c;
                *stepsAhead = c.firstStep - now;
                return true;
            }
        }
        return false;
    }
    CString StatusSsr(CLevelOneFrame& frame)
    {
        frame.StatusBarL1().SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        auto* field = dynamic_cast<CQelStatic*>(frame.StatusBarL1().GetDlgItem(IDC_L1_STATUS_SSR));
        CString text;
        if (field != nullptr)
            field->GetWindowText(text);
        return text;
    }
    // The colours of the first `count` icon slots of the painted cell.
    static std::vector<COLORREF> Icons(CL1QuoteDlgBar& bar, std::size_t count)
    {
        bar.RedrawRow();
        CRect cell;
        EXPECT_TRUE(bar.List().GetSubItemRect(0, AlertsColumn, LVIR_BOUNDS, cell));
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(bar.List().GetSafeHwnd(), TRUE);
        std::vector<COLORREF> icons;
        for (std::size_t slot = 0; slot < count; ++slot)
            icons.push_back(image.GetPixel(cell.left + static_cast<int>(slot) * 14 + 2, cell.CenterPoint().y)); // beside the letter
        return icons;
    }
};

TEST_F(LevelOneAlerts, TheAlertCycleSetsTheRowsIndicatorsIconsAndShortSaleState)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A1") != nullptr; })) << H.LogText();
    CLevelOneFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    Cycle cycle;
    int stepsAhead = 0;
    ASSERT_TRUE(PickCycle(cycle, &stepsAhead)) << "no alert cycle ahead on an entitled feed";
    SCOPED_TRACE(cycle.sym);
    const CString symbol = qel::AnsiToWide(cycle.sym.c_str());
    ASSERT_TRUE(LoadSymbol(*frame, symbol)) << H.LogText();
    frame->MoveWindow(10, 10, 600, 150);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    CL1QuoteDlgBar& bar = frame->QuoteBar();
    bar.SetColumnWidth(AlertsColumn, 60);
    qel::gui::PumpPending();
    CSwRow& row = frame->Row();
    EXPECT_FALSE(row.HasIndicators()) << "nothing before the symbol's own alerts";
    EXPECT_TRUE(StatusSsr(*frame).IsEmpty());

    // The record's exchange is what the alerts name as their market.
    const CString market = H.Global->GetRecordExchange(row.Quote, false);
    EXPECT_FALSE(market.IsEmpty()) << "the quote names its listing exchange";

    struct Step {
        const char* name;
        std::function<int(const CSwRow&)> field;
        int code;
        bool halted, ssr;
        std::vector<COLORREF> icons;
        std::function<void(const CMdxInfo&)> record;
    };
    const std::vector<Step> steps = {
        {"halt", [](const CSwRow& r) { return int(r.TradingStatus); }, 2, true, true, {HaltIcon}, nullptr},
        {"resumption", [](const CSwRow& r) { return int(r.TradingStatus); }, 3, false, false, {ResumeIcon}, nullptr},
        {"indication", [](const CSwRow& r) { return int(r.OpenIndicator); }, 1, false, false, {ResumeIcon, IndicationIcon},
         [](const CMdxInfo& r) {
             EXPECT_GT(r.MocPrice1, 0) << "the indication's high";
             EXPECT_GT(r.MocPrice2, 0) << "the indication's low";
             EXPECT_LE(r.MocPrice2, r.MocPrice1);
         }},
        // The closing cross's imbalance comes with its info imbalance.
        {"imbalance", [](const CSwRow& r) { return int(r.MocImbalance); }, 1, false, false,
         {BuyImbalanceIcon, InfoImbalanceIcon, ResumeIcon},
         [](const CMdxInfo& r) {
             EXPECT_EQ(r.MocSide, CMdxInfo::SideBuy);
             EXPECT_EQ(r.MocImbalance, 25000);
             EXPECT_EQ(r.NetImbalance, 25000);
         }},
    };
    const DWORD firstWait = static_cast<DWORD>((stepsAhead + AlertEverySteps) * MarketStepMs + 10000);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(H.PumpUntil([&] { return step.field(row) == step.code; },
                                &step == &steps.front() ? firstWait : 10000))
            << H.LogText();
        EXPECT_TRUE(row.HasIndicators());
        ASSERT_NE(row.Mdx, nullptr) << "the row's exchange-alert record";
        EXPECT_EQ(row.Mdx->Symbol, symbol);
        EXPECT_EQ(row.Mdx->MarketText, market);
        EXPECT_EQ(row.Mdx->IsHalted(), step.halted);
        EXPECT_EQ(row.Mdx->IsShortSaleRestricted(), step.ssr) << row.Mdx->MarketStatusCode;
        EXPECT_EQ(StatusSsr(*frame), step.ssr ? CString(_T("SSR")) : CString());
        // A step's alerts may come in more than one message (the closing
        // cross's imbalance, then its info imbalance): the bar shows them all.
        H.PumpUntil([&] { return Icons(bar, step.icons.size()) == step.icons; });
        EXPECT_EQ(Icons(bar, step.icons.size()), step.icons);
        if (step.record)
            step.record(*row.Mdx);
        if (&step == &steps.front()) {
            EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                                  qel::Utf8ToWide(PngNextToTests("level-one-alerts.png").c_str())));
        }
    }
}

} // namespace

// A symbol whose exchange alert came before the window showed it: the row
// takes the alert record's codes as soon as the quote links, not only at
// the symbol's next alert; a record of an exchange the station may not see
// is neither linked nor shown.
TEST_F(LevelOneAlerts, ASymbolShownAfterItsAlertShowsTheRecordsCodesAtOnce)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CLevelOneFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->MoveWindow(10, 10, 600, 150);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    CL1QuoteDlgBar& bar = frame->QuoteBar();
    bar.SetColumnWidth(AlertsColumn, 60);
    int hidden = -1;
    for (int code = 0; code < 127 && hidden < 0; ++code)
        if (!H.Global->StationCfg.GetExchangeAccess(code))
            hidden = code;
    ASSERT_GE(hidden, 0) << "the demo station sees every exchange";

    struct Case {
        const wchar_t* symbol;
        int marketCode;
        WORD status, mocSide;
        bool linked;
        int status2, moc;
        std::vector<COLORREF> icons;
    };
    const Case cases[] = {
        {L"IBM", 127, 2, 0, true, 2, 0, {HaltIcon}},
        {L"MSFT", 127, 2, CMdxInfo::SideBuy, true, 0, 1, {BuyImbalanceIcon}},
        {L"AAPL", hidden, 2, 0, false, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.symbol).GetString());
        ASSERT_TRUE(LoadSymbol(*frame, c.symbol)) << H.LogText();
        const CString market = H.Global->GetRecordExchange(frame->Row().Quote, false);
        CMdxInfo& record = H.Global->Cache.MdxRecord(c.symbol, market);
        record.MarketCode = c.marketCode;
        record.TradingStatus = c.status;
        record.MocSide = c.mocSide;
        ASSERT_TRUE(LoadSymbol(*frame, L"QQQ")) << H.LogText();
        ASSERT_TRUE(LoadSymbol(*frame, c.symbol)) << H.LogText();
        const CSwRow& row = frame->Row();
        EXPECT_EQ(row.Mdx, c.linked ? &record : nullptr);
        EXPECT_EQ(int(row.TradingStatus), c.status2);
        EXPECT_EQ(int(row.MocImbalance), c.moc);
        EXPECT_EQ(row.HasIndicators(), !c.icons.empty());
        if (!c.icons.empty()) {
            EXPECT_EQ(Icons(bar, c.icons.size()), c.icons);
        }
        if (&c == &cases[0]) {
            EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                                  qel::Utf8ToWide(PngNextToTests("level-one-alert-record.png").c_str())));
        }
    }
}
