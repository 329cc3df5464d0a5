// The position summary's "Level II" command (32882) opens the Level 2
// window on the selected row's symbol, its order entry bar on the row's
// account, after the demo login against the simulated market. Two window
// families meet here, so the test lives with the session's end-to-end tests.

#include "../leveltwo/LevelTwoFixture.h"

#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "Platform/Core/Convert.h"

namespace {

using namespace leveltwo_test;

CString TextOf(CWnd& window)
{
    CString text;
    window.GetWindowText(text);
    return text;
}

TEST_F(LevelTwoWindow, ThePositionSummarysLevelTwoCommandOpensOnTheRowsSymbolAndAccount)
{
    // The position summary's own window in place of its stand-in.
    InstallPositionSummaryWindow();
    qel::gui::ReleaseDocTemplates(&m_app);
    H.Global->WindowTemplates.clear();
    RegisterStandInTemplates(m_app, *H.Global);
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] {
        return H.Global->Cache.m_mapAccounts.GetCount() == 4
            && H.Global->Cache.FindPosition(_T("DEMO-A3"), _T("SPY"), 'E') != nullptr;
    })) << H.LogText();

    CMenu* windows = Popup(H.Frame->GetMenu(), _T("&Windows"));
    ASSERT_NE(windows, nullptr);
    H.Frame->SendMessage(WM_COMMAND, FindCommand(windows, _T("&Position Summary")));
    auto* positions = dynamic_cast<CPositionSummaryFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(positions, nullptr);
    CPositionSummaryView& rows = *positions->View;
    const CPosRow* spy = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        rows.LoadRows(0);
        spy = rows.FindRow(CPosRowKey::ForPosition(_T("SPY"), _T("DEMO-A3"), 'E'));
        return spy != nullptr;
    }));
    CListCtrl& list = rows.GetListCtrl();
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, rows.RowAt(i) == spy ? LVIS_SELECTED : 0, LVIS_SELECTED);
    list.SetSelectionMark(spy->ListIndex);

    positions->SendMessage(WM_COMMAND, LevelTwoCommand);
    auto* frame = dynamic_cast<CLevelTwoFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(frame, nullptr) << "the Level 2 window";
    CLevelTwoView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.QuoteRow != nullptr && view.QuoteRow->Quote != nullptr; }))
        << H.LogText();
    EXPECT_EQ(view.QuoteRow->Symbol, CString(_T("SPY")));
    CString symbol;
    frame->LevelOneBar.GetDlgItemText(IDC_L2_SYMBOL, symbol);
    EXPECT_EQ(symbol, CString(_T("SPY")));
    EXPECT_TRUE(H.PumpUntil([&] { return TextOf(frame->OrderEntryBar.AccountBox) == _T("DEMO-A3"); }))
        << qel::WideToUtf8(TextOf(frame->OrderEntryBar.AccountBox));
}

} // namespace
