// The options order entry window against the peers after the demo login:
// opened from "&Windows", an underlying typed in "Under" mode brings its
// quote, its chain, the contract nearest the last trade and that
// contract's exchanges, which follow the pushed quotes.
#include "OptionsOeFixture.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "peers/PeerMarket.h"

#include <algorithm>

namespace {

using namespace optionsoe_test;

std::string Text(const CWnd& control)
{
    CString text;
    control.GetWindowText(text);
    return std::string(CStringA(text).GetString());
}

TEST_F(OptionsOeWindow, AnUnderlyingBringsItsChainTheNearestCallAndItsExchangesLive)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsOeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << "the options order entry frame, not the stand-in";
    ASSERT_NE(frame->View, nullptr);
    COptionsOeView& view = *frame->View;
    EnterUnderlying(*frame, _T("SPY"));
    ASSERT_TRUE(H.PumpUntil([&] { return !frame->ContractSymbol.IsEmpty() && !frame->Montage.Rows(COptionsOeMontage::Bid).empty(); }))
        << H.LogText();
    // Two expirations, earliest first; the call of the strike nearest the
    // underlying's last (470.30).
    EXPECT_EQ(view.m_Expiration.GetCount(), 2);
    EXPECT_EQ(view.m_Expiration.GetCurSel(), 0);
    EXPECT_EQ(view.m_Strike.GetCount(), 5);
    EXPECT_EQ(Text(view.m_Strike), "470.00");
    EXPECT_EQ(Text(view.m_CallPut), "CALL");
    const std::string contract = Narrow(frame->ContractSymbol);
    EXPECT_EQ(contract.substr(0, 3), "SPY");
    EXPECT_NE(contract.find("C470"), std::string::npos) << contract;
    EXPECT_EQ(Text(view.m_SymbolField), contract);
    EXPECT_TRUE(view.ContractInSync());

    // What was asked, every request under the frame's token.
    const std::string token = std::to_string(frame->GetFrameId());
    // The montage's reply can come before a quote server has recorded a
    // request sent to another one: each is waited for.
    bool underlying = false, chain = false, level1 = false, montage = false;
    const auto seen = [&] {
        underlying = chain = level1 = montage = false;
        for (const SeenRequest& r : Requests()) {
            // Another window of the session (the demo accounts hold SPY) may
            // ask for the underlying too: the window's own request is the
            // one under its token.
            // When the cache already quotes it live the window is answered
            // from the cache, and the server has only the other request.
            underlying = underlying || (r.Syms == "SPY@*" && r.Registering == "1"
                                        && (r.SourceThreadId == token || H.Global->Cache.FindQuoteInfo(_T("SPY")) != nullptr));
            chain = chain || r.Syms == "SPY@$";
            level1 = level1 || (r.Syms == contract + "@O" && r.Registering == "1");
            montage = montage || r.Syms == contract + "@^";
        }
        return underlying && chain && level1 && montage;
    };
    EXPECT_TRUE(H.PumpUntil(seen)) << underlying << chain << level1 << montage;
    for (const SeenRequest& r : Requests()) {
        if (r.Syms == "SPY@$") {
            EXPECT_EQ(std::stoi("0" + r.SpecialInst) & 2, 2) << r.Text;
            EXPECT_EQ(r.Instrument, "O");
        }
        if (r.Syms == contract + "@^") {
            EXPECT_EQ(r.Level, "2");
            EXPECT_EQ(r.Instrument, "O");
            EXPECT_EQ(r.Registration, "1") << r.Text;
            EXPECT_EQ(r.SnapQuote, "1");
            EXPECT_EQ(r.SourceThreadId, token);
        }
    }

    // The exchanges of the reply, one row each, then pushed quotes move
    // them; the refresh tick repaints once however many came.
    EXPECT_EQ(frame->Montage.Rows(COptionsOeMontage::Bid).size(), 8u);
    EXPECT_EQ(frame->Montage.Rows(COptionsOeMontage::Ask).size(), 8u);
    const int repaints = frame->MontageRepaints;
    ASSERT_TRUE(H.PumpUntil([&] { return frame->MontageDirty; })) << "a pushed quote";
    frame->OnBlinkTimer();
    frame->OnBlinkTimer();
    EXPECT_EQ(frame->MontageRepaints, repaints + 1);
    const auto& bids = frame->Montage.Rows(COptionsOeMontage::Bid);
    for (size_t i = 1; i < bids.size(); ++i)
        EXPECT_GE(bids[i - 1]->Price, bids[i]->Price) << i;
    const auto& asks = frame->Montage.Rows(COptionsOeMontage::Ask);
    for (size_t i = 1; i < asks.size(); ++i)
        EXPECT_LE(asks[i - 1]->Price, asks[i]->Price) << i;
    ASSERT_FALSE(view.Lines(COptionsOeView::BidGrid).empty());
    EXPECT_EQ(view.Lines(COptionsOeView::BidGrid)[0]->Row, bids.front());

    frame->MoveWindow(10, 10, 420, 420);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    frame->OnBlinkTimer();
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("options-oe-side.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }

    // The exchange layout: one row per exchange with its bid and ask.
    H.Global->Settings.OoeExchView = true;
    frame->OnSettingsChanged(nullptr, 0);
    EXPECT_TRUE(frame->ExchangeView);
    ASSERT_TRUE(H.PumpUntil([&] { return frame->Montage.ExchRows().size() >= 7; })) << frame->Montage.ExchRows().size();
    frame->OnBlinkTimer();
    EXPECT_TRUE(view.m_Grids[COptionsOeView::ExchGrid].IsWindowVisible());
    EXPECT_FALSE(view.m_Grids[COptionsOeView::BidGrid].IsWindowVisible());
    const auto& exch = frame->Montage.ExchRows();
    for (size_t i = 1; i < exch.size(); ++i)
        EXPECT_LT(exch[i - 1]->Name.Compare(exch[i]->Name), 0) << "by name";
    qel::gui::PumpPending();
    EXPECT_TRUE(
        qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("options-oe-exchange.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0);
    }
    H.Global->Settings.OoeExchView = false;
    frame->OnSettingsChanged(nullptr, 0);

    // A new underlying releases the old contract before asking for the new.
    const size_t before = Requests().size();
    EnterUnderlying(*frame, _T("NOSUCH"));
    H.PumpUntil([] { return false; }, 400);
    bool released = false;
    const auto after = Requests();
    for (size_t i = before; i < after.size(); ++i)
        if (after[i].Syms == contract + "@^" && after[i].Registration == "0")
            released = true;
    std::string texts;
    for (size_t i = before; i < after.size(); ++i)
        texts += after[i].Text + "\n";
    EXPECT_TRUE(released) << texts;
    EXPECT_EQ(view.m_Expiration.GetCount(), 0) << "an unknown underlying leaves empty lists";
    EXPECT_EQ(view.m_Strike.GetCount(), 0);
    EXPECT_TRUE(frame->ContractSymbol.IsEmpty());
    EXPECT_TRUE(frame->Montage.Rows(COptionsOeMontage::Bid).empty());
}

// The station's quote entitlements hold the option feed (9) and the
// underlying's (3): both level I bars follow the pushed quotes, not only the
// first reply.
TEST_F(OptionsOeWindow, TheLevelOneBarsFollowPushedQuotesOfEntitledFeeds)
{
    ASSERT_EQ(Peers.Station().QuoteEntitlement[0] & ((1u << 9) | (1u << 3)), (1u << 9) | (1u << 3));
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsOeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsOeView& view = *frame->View;
    EnterUnderlying(*frame, _T("SPY"));
    ASSERT_TRUE(H.PumpUntil([&] { return view.m_ContractRow.Quote != nullptr && view.m_UnderlyingRow.Quote != nullptr; }))
        << H.LogText();
    frame->OnBlinkTimer();
    // Each bar's sizes and prices move with the pushes, shown at the timer.
    auto bar = [&](std::initializer_list<UINT> ids) {
        std::string text;
        for (UINT id : ids)
            text += Narrow(view.Field(id).Text) + " ";
        return text;
    };
    const std::string contract = bar({IDC_OOE_OPT_BID, IDC_OOE_OPT_BID_SIZE, IDC_OOE_OPT_ASK, IDC_OOE_OPT_ASK_SIZE});
    const std::string underlying = bar({IDC_OOE_UND_BID, IDC_OOE_UND_BID_SIZE, IDC_OOE_UND_ASK, IDC_OOE_UND_ASK_SIZE});
    EXPECT_TRUE(H.PumpUntil([&] {
        frame->OnBlinkTimer();
        return bar({IDC_OOE_OPT_BID, IDC_OOE_OPT_BID_SIZE, IDC_OOE_OPT_ASK, IDC_OOE_OPT_ASK_SIZE}) != contract;
    }, 15000)) << contract;
    EXPECT_TRUE(H.PumpUntil([&] {
        frame->OnBlinkTimer();
        return bar({IDC_OOE_UND_BID, IDC_OOE_UND_BID_SIZE, IDC_OOE_UND_ASK, IDC_OOE_UND_ASK_SIZE}) != underlying;
    }, 15000)) << underlying;
}

TEST_F(OptionsOeWindow, OpenedOnAnOptionItStartsOnThatContract)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // The option chain's "Options Order Entry" hands the focused option to
    // the opener.
    CString option;
    for (const CMarketSymbol& symbol : Peers.Market().Data().Symbols)
        if (symbol.Underlying == "SPY" && symbol.PutCall == 'P' && symbol.Strike == 465 && option.IsEmpty())
            option = CString(symbol.Sym.c_str());
    ASSERT_FALSE(option.IsEmpty());
    const int before = H.Global->CountWindowsOfKind(141);
    H.Global->OpenOptionsOrderEntry(false, option, CString());
    ASSERT_EQ(H.Global->CountWindowsOfKind(141), before + 1);
    auto* frame = dynamic_cast<COptionsOeFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return frame->ContractSymbol == option && frame->View->m_Expiration.GetCount() > 0; }))
        << Narrow(frame->ContractSymbol) << " " << Narrow(option);
    EXPECT_EQ(frame->View->m_UnderlyingRow.Symbol, CString(_T("SPY"))) << "the contract's underlying adopted";
    EXPECT_EQ(Text(frame->View->m_CallPut), "PUT");
    EXPECT_EQ(Text(frame->View->m_Strike), "465.00");
}

} // namespace
