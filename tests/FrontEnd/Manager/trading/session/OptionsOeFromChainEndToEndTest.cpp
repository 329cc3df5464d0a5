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

TEST_F(OptionsOeWindow, TheOptionChainsCommandOpensTheWindowOnItsFocusedOption)
{
    // The option chain's own window in place of its stand-in.
    InstallOptionsChainWindow();
    qel::gui::ReleaseDocTemplates(&m_app);
    H.Global->WindowTemplates.clear();
    RegisterStandInTemplates(m_app, *H.Global);
    ASSERT_TRUE(LogIn()) << H.LogText();
    H.Frame->SendMessage(WM_COMMAND, 33167);
    auto* chain = dynamic_cast<COptionsChainFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(chain, nullptr);
    COptionsChainView* view = chain->ChainView();
    chain->SetSymbol(_T("TSLA"), false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return view->ChainRowCount() == 1 + 3 + 9 && !chain->BuildTimerRunning(); }));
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

} // namespace
