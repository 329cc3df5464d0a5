// The option chain's "Options Order Entry" command (33181) opens the
// options order entry window on the chain's focused option, after the demo
// login against the simulated market. Two window families meet here, so the
// test lives with the session's end-to-end tests.

#include "../optionsoe/OptionsOeFixture.h"

#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainFrame.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainView.h"

namespace {

using namespace optionsoe_test;

class OptionsOeFromChain : public OptionsOeWindow {
protected:
    // The option chain's own window in place of its stand-in, opened from
    // the menu after the login, with the chain of "TSLA" built; null when
    // any step fails.
    COptionsChainView* OpenChainOnTsla()
    {
        InstallOptionsChainWindow();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        RegisterStandInTemplates(m_app, *H.Global);
        if (!LogIn())
            return nullptr;
        H.Frame->SendMessage(WM_COMMAND, 33167);
        auto* chain = dynamic_cast<COptionsChainFrame*>(H.Global->Frames.GetTail());
        if (chain == nullptr)
            return nullptr;
        COptionsChainView* view = chain->ChainView();
        chain->SetSymbol(_T("TSLA"), false, false);
        if (!H.PumpUntil([&] { return view->ChainRowCount() == 1 + 3 + 9 && !chain->BuildTimerRunning(); }))
            return nullptr;
        return view;
    }
};

TEST_F(OptionsOeFromChain, TheOptionChainsCommandOpensTheWindowOnItsFocusedOption)
{
    COptionsChainView* view = OpenChainOnTsla();
    ASSERT_NE(view, nullptr) << H.LogText();
    view->ChainGrid().SetFocusCell(2, COptionsChainView::DescColumn + 1);
    const CSwRow* put = view->PutRowOf(2);
    ASSERT_NE(put, nullptr);
    view->SendMessage(WM_COMMAND, 33181);
    auto* frame = dynamic_cast<COptionsOeFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(frame, nullptr) << "the options order entry window";
    CString base, exchange;
    H.Global->SplitSymbolExchange(put->OrderSymbol.IsEmpty() ? put->Symbol : put->OrderSymbol, base, exchange);
    ASSERT_TRUE(H.PumpUntil([&] { return frame->ContractSymbol == base && frame->View->m_Expiration.GetCount() > 0; }))
        << Narrow(frame->ContractSymbol) << " " << Narrow(base);
    EXPECT_EQ(frame->View->m_UnderlyingRow.Symbol, CString(_T("TSLA")));
    EXPECT_EQ(frame->View->ControlText(IDC_OOE_CALLPUT), CString(_T("PUT")));
}

// The command from a price column hands the window that price with the side
// it was taken from: with "Takes" the bid sells and the ask buys, and the
// window shows the price and remembers the exchange it was quoted on.
TEST_F(OptionsOeFromChain, TheOptionChainsCommandFromAPriceColumnPresetsSideAndPrice)
{
    COptionsChainView* view = OpenChainOnTsla();
    ASSERT_NE(view, nullptr) << H.LogText();
    const CSwRow* put = view->PutRowOf(2);
    ASSERT_NE(put, nullptr);
    ASSERT_NE(put->Quote, nullptr);
    H.Global->Settings.OoeJoinTake = _T("Takes");
    struct Case {
        int Kind;
        const wchar_t* Side;
        bool Bid;
    };
    for (const Case& c : {Case{104, L"SELL", true}, Case{105, L"BUY", false}, Case{103, L"SELL", true}}) {
        SCOPED_TRACE(c.Kind);
        const double price = c.Bid ? put->Quote->BidPrice : put->Quote->AskPrice;
        ASSERT_GT(price, 0);
        const int column = view->GetChainColumnIndex(c.Kind);
        ASSERT_GE(column, 0);
        view->ChainGrid().SetFocusCell(2, column);
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        view->SendMessage(WM_COMMAND, 33181);
        ASSERT_EQ(static_cast<int>(H.Global->Frames.GetCount()), before + 1);
        auto* frame = dynamic_cast<COptionsOeFrame*>(H.Global->Frames.GetTail());
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(H.PumpUntil([&] { return frame->View->m_Expiration.GetCount() > 0; }));
        EXPECT_EQ(frame->View->Side(), CString(c.Side));
        EXPECT_EQ(frame->View->ControlText(IDC_OOE_PRICE), H.Global->FormatPriceEx(price, frame->View->PricePrecision()));
        EXPECT_EQ(frame->PresetExchange, static_cast<wchar_t>(c.Bid ? put->Quote->BidMarket : put->Quote->AskMarket));
        frame->DestroyWindow();
        qel::gui::PumpPending();
    }
}

} // namespace
