// The option chain against the peers after the demo login: a listed
// underlying's chain from the quote server with its live quotes, and an
// unknown symbol's empty chain.
#include "OptionChainFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "Platform/Core/Convert.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "FrontEnd/Manager/market/optionchain/OcSpreadView.h"

#include <map>

namespace {

using namespace optionchain_test;

TEST_F(OptionChainWindow, ShowsTheChainOfAListedUnderlyingWithItsQuotes)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsChainView* view = frame->ChainView();
    view->SetSymbolText(_T("SPY"), false);
    frame->SetSymbol(CString(), false, false);
    // Two months of five strikes, their headers; the first month's rows
    // come into view as their quotes arrive.
    ASSERT_TRUE(H.PumpUntil([&] { return view->ChainRowCount() == 1 + 2 + 10 && !frame->BuildTimerRunning(); }))
        << view->ChainRowCount() << H.LogText();
    EXPECT_EQ(view->UnderlyingRow().Symbol.Left(3), CString(_T("SPY")));
    ASSERT_NE(view->UnderlyingRow().Quote, nullptr);
    EXPECT_TRUE(view->IsHeaderRow(1));
    EXPECT_TRUE(view->IsHeaderRow(7));
    ASSERT_TRUE(H.PumpUntil([&] {
        frame->OnBlinkTimer();
        return view->ChainGrid().GetRowHeight(2) > 0;
    }));
    const CSwRow* call = view->CallRowOf(2);
    ASSERT_NE(call, nullptr);
    ASSERT_NE(call->Quote, nullptr);
    EXPECT_EQ(call->Quote->BidPrice > 0, true);
    EXPECT_FALSE(COcCpCell::CellText(4, call, H.Global.get(), false).IsEmpty()) << "the bid cell shows the quote";
    EXPECT_GT(qel::quote::OpenInterest(*call->Quote), 0) << "the server sends the open interest";
    EXPECT_EQ(COcCpCell::CellText(8, call, H.Global.get(), false),
              H.Global->FormatVolume(static_cast<UINT>(qel::quote::OpenInterest(*call->Quote))));
    frame->MoveWindow(10, 10, 760, 420);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    view->ChainGrid().SetColumnWidth(0, 90);
    view->ChainGrid().SetColumnWidth(COptionsChainView::DescColumn + 1, 90);
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "option-chain.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
    // "Update Greeks" shows both its lines whole, beside the level 1 grid.
    CWnd* greeks = view->GetDlgItem(IDC_OC_GREEKS);
    ASSERT_NE(greeks, nullptr);
    {
        CClientDC dc(greeks);
        CFont* old = dc.SelectObject(greeks->GetFont());
        CRect need(0, 0, 0, 0);
        dc.DrawText(_T("Update\nGreeks"), &need, DT_CALCRECT | DT_NOPREFIX);
        dc.SelectObject(old);
        CRect inside;
        greeks->GetClientRect(&inside);
        inside.DeflateRect(2, 2);
        EXPECT_LE(need.Height(), inside.Height()) << "both lines show";
        EXPECT_LE(need.Width(), inside.Width());
        CRect button, grid;
        greeks->GetWindowRect(&button);
        view->GetDlgItem(IDC_OC_L1_GRID)->GetWindowRect(&grid);
        EXPECT_LE(button.right, grid.left) << "the level 1 grid sits beside the button";
        EXPECT_EQ(button.top, grid.top);
    }

    // The same symbol again does nothing: the rows are the same rows.
    view->SetSymbolText(_T("SPY"), false);
    frame->SetSymbol(CString(), false, false);
    H.PumpUntil([] { return false; }, 200);
    EXPECT_EQ(view->CallRowOf(2), call);
    EXPECT_EQ(view->ChainRowCount(), 1 + 2 + 10);

    // A new underlying: the old one and its shown options are released
    // (SPY stays upstream for the main window's list).
    auto released = [&](const std::string& sym) {
        for (const std::string& r : QuoteRequests())
            if (r.find(sym) != std::string::npos && r.size() >= 4 && r.substr(r.size() - 4) == " 0 0")
                return true;
        return false;
    };
    const std::string shownOption = CStringA(call->Symbol).GetString();
    frame->SetSymbol(_T("TSLA"), false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return released(shownOption + "@O"); })) << ::testing::PrintToString(QuoteRequests());
    for (const CRegEntry* entry : H.Global->RegTable->RegistrationsOf(frame->GetFrameId()))
        EXPECT_NE(entry->Key.Left(4), CString(_T("SPY@"))) << CStringA(entry->Key).GetString();
    ASSERT_TRUE(H.PumpUntil([&] { return view->ChainRowCount() == 1 + 3 + 9 && !frame->BuildTimerRunning(); }));

    // With the station's bit 0x20000 nothing is released.
    H.Global->StationCfg.Features3 |= COptionsChainFrame::NoReleaseFlag;
    const std::size_t before = QuoteRequests().size();
    frame->SetSymbol(_T("SPY"), false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return view->ChainRowCount() == 1 + 2 + 10 && !frame->BuildTimerRunning(); }));
    const std::vector<std::string> after = QuoteRequests();
    for (std::size_t i = before; i < after.size(); ++i)
        EXPECT_NE(after[i].substr(after[i].size() - 4), " 0 0") << after[i];

    // A new station configuration and a reconnect each build the chain again.
    for (const char* what : {"station configuration", "reconnect"}) {
        SCOPED_TRACE(what);
        // The old row is marked: a new row (which may take the old one's
        // freed address) starts without the mark.
        CSwRow* old = view->CallRowOf(2);
        ASSERT_NE(old, nullptr);
        old->AlertHilite = -7;
        if (std::string(what) == "reconnect") {
            frame->RefreshData();
        } else {
            CStationConfigMsg config;
            frame->OnUpdateMsg(&config, 0);
        }
        const CSwRow* now = view->CallRowOf(2);
        EXPECT_TRUE(now == nullptr || now->AlertHilite != -7);
        ASSERT_TRUE(H.PumpUntil([&] { return view->ChainRowCount() == 1 + 2 + 10 && !frame->BuildTimerRunning(); }));
    }
}

TEST_F(OptionChainWindow, ALayoutWindowComesBackWithItsSymbol)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    frame->SetSymbol(_T("TSLA"), false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return frame->ChainView()->ChainRowCount() == 1 + 3 + 9; }));
    frame->SaveAndClose(1);
    qel::gui::PumpPending();
    EXPECT_EQ(GetPrivateProfileString(_T("OptionsChain-1"), _T("Symbol"), _T(""), H.Global->LastStateIni),
              CString(_T("TSLA")));

    // The layout opens its first window again.
    *H.Global->KindCounter(COptionsChainFrame::Kind) = 1;
    COptionsChainFrame* again = OpenFromMenu();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->SectionName, CString(_T("OptionsChain-1")));
    ASSERT_TRUE(H.PumpUntil([&] { return again->ChainView()->ChainRowCount() == 1 + 3 + 9; }))
        << again->ChainView()->ChainRowCount();
    EXPECT_EQ(again->ChainView()->GetSymbolText(), CString(_T("TSLA")));
}

TEST_F(OptionChainWindow, ANewUnderlyingFiltersTheSpreadsLinksItsPositionAndTopsTheHistory)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsChainView* view = frame->ChainView();
    COcSpreadView* pane = frame->SpreadView();
    ASSERT_NE(pane, nullptr);
    view->Account = _T("DEMO-A3");
    // One spread of each underlying, filtered by the chain's symbol.
    std::map<CString, int> spreads;
    for (const CString& under : {CString(_T("SPY")), CString(_T("TSLA"))}) {
        const int row = pane->AddSpreadRow(40913);
        pane->SpreadGrid().SetItemText(row, COcSpreadView::SpreadColumnIndex(COcSpreadView::UnderColumn), under);
        pane->AddLegsRow(row, 2, false, 40913);
        spreads[under] = row;
    }
    pane->FilterByChainSymbol = true;
    for (const CString& shown : {CString(_T("TSLA")), CString(_T("SPY"))}) {
        SCOPED_TRACE(CStringA(shown).GetString());
        frame->SetSymbol(shown, false, false);
        // The quote may come from the cache before the reply that links the
        // account's position.
        ASSERT_TRUE(H.PumpUntil([&] {
            return view->UnderlyingRow().Quote != nullptr
                   && (shown != _T("SPY") || view->UnderlyingRow().AcctPosition != nullptr);
        })) << H.LogText();
        for (const auto& [under, row] : spreads)
            EXPECT_EQ(pane->SpreadGrid().GetRowHeight(row) > 0, under == shown) << CStringA(under).GetString();
        // DEMO-A3 holds SPY, not TSLA: the reply links what there is.
        EXPECT_EQ(view->UnderlyingRow().AcctPosition != nullptr, shown == _T("SPY"));
        EXPECT_EQ(view->SymbolBox().FindStringExact(-1, shown), 0) << "the latest symbol heads the history";
        EXPECT_EQ(view->SymbolBox().GetCurSel(), 0) << "and is the chosen entry";
    }
    EXPECT_EQ(view->SymbolBox().FindStringExact(-1, _T("TSLA")), 1);
}

TEST_F(OptionChainWindow, OptionsOrderEntryOpensOnTheFocusedOption)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsChainView* view = frame->ChainView();
    frame->SetSymbol(_T("TSLA"), false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return view->ChainRowCount() == 1 + 3 + 9 && !frame->BuildTimerRunning(); }));
    const int before = H.Global->CountWindowsOfKind(141);
    // Nothing is focused: no window.
    view->SendMessage(WM_COMMAND, 33181);
    EXPECT_EQ(H.Global->CountWindowsOfKind(141), before);
    // A put cell of the first strike row.
    view->ChainGrid().SetFocusCell(2, COptionsChainView::DescColumn + 1);
    ASSERT_NE(view->GetFocusedOption(), nullptr);
    EXPECT_EQ(view->GetFocusedOption(), view->PutRowOf(2));
    // An option whose quote record is gone, or without a symbol: no window.
    CSwRow* put = view->PutRowOf(2);
    CQuoteInfo* quote = put->Quote;
    put->Quote = nullptr;
    view->SendMessage(WM_COMMAND, 33181);
    put->Quote = quote;
    const CString symbol = put->Symbol;
    put->Symbol.Empty();
    view->SendMessage(WM_COMMAND, 33181);
    put->Symbol = symbol;
    EXPECT_EQ(H.Global->CountWindowsOfKind(141), before);
    view->SendMessage(WM_COMMAND, 33181);
    EXPECT_EQ(H.Global->CountWindowsOfKind(141), before + 1);
}

// A symbol typed into the box and loaded with Enter comes back whole
// selected while the box's edit keeps the focus, so that the next symbol
// typed replaces it; so does a symbol linked in from another window.
TEST_F(OptionChainWindow, TheSymbolBoxSelectsTheLoadedSymbolWhileItHasTheFocus)
{
    COptionsChainFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsChainView* view = frame->ChainView();
    CComboBox& box = view->SymbolBox();
    CRect rect;
    box.GetWindowRect(&rect);
    qel::gui::SimulateClick(CPoint(rect.left + 6, rect.CenterPoint().y));
    qel::gui::PumpPending();
    const HWND edit = ::GetFocus();
    ASSERT_TRUE(edit != box.GetSafeHwnd() && ::IsChild(box.GetSafeHwnd(), edit)) << "the click focuses the box's edit";
    const auto selectedWhole = [&](const CString& symbol) {
        CString text;
        box.GetWindowText(text);
        const DWORD sel = box.GetEditSel();
        return text == symbol && LOWORD(sel) == 0 && HIWORD(sel) == text.GetLength();
    };
    for (const TCHAR* key : {_T("S"), _T("P"), _T("Y")})
        qel::gui::SimulateKeyStroke(static_cast<UINT>(key[0]), 0, key);
    qel::gui::SimulateKeyStroke(VK_RETURN);
    ASSERT_TRUE(H.PumpUntil([&] { return view->UnderlyingRow().Quote != nullptr; })) << H.LogText();
    qel::gui::PumpPending();
    EXPECT_EQ(::GetFocus(), edit);
    EXPECT_TRUE(selectedWhole(_T("SPY"))) << LOWORD(box.GetEditSel()) << "-" << HIWORD(box.GetEditSel());

    frame->SetSymbol(_T("TSLA"), false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return view->UnderlyingRow().Symbol.Left(4) == _T("TSLA") && view->UnderlyingRow().Quote != nullptr; }))
        << H.LogText();
    EXPECT_TRUE(selectedWhole(_T("TSLA"))) << LOWORD(box.GetEditSel()) << "-" << HIWORD(box.GetEditSel());

    // With the focus in the chain the box's text is only replaced.
    view->ChainGrid().SetFocus();
    frame->SetSymbol(_T("SPY"), false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return view->UnderlyingRow().Symbol.Left(3) == _T("SPY") && view->UnderlyingRow().Quote != nullptr; }));
    CString text;
    box.GetWindowText(text);
    EXPECT_EQ(text, CString(_T("SPY")));
}

// A larger font chosen in the settings: the next chain's header and strike
// rows come at the font's height, as the level 1 row does, so none clips.
TEST_F(OptionChainWindow, AChainBuiltAfterALargerFontShowsItsRowsAtTheFontsHeight)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsChainView* view = frame->ChainView();
    ChooseFontInSettings(*view, L"Courier New", -22, 160, FW_NORMAL);
    ASSERT_EQ(CString(view->ViewFont().lfFaceName), CString(_T("Courier New")));
    const int height = view->ChainGrid().GetDefCellHeight();
    ASSERT_EQ(height, 22 + 5) << "the font's pixels and room above and below";

    frame->SetSymbol(_T("SPY"), false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return view->ChainRowCount() == 1 + 2 + 10 && !frame->BuildTimerRunning(); }))
        << view->ChainRowCount() << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] {
        frame->OnBlinkTimer();
        return view->ChainGrid().GetRowHeight(2) > 0;
    }));
    EXPECT_EQ(view->L1Grid().GetRowHeight(1), height);
    EXPECT_TRUE(view->IsHeaderRow(1));
    EXPECT_EQ(view->ChainGrid().GetRowHeight(1), height) << "the expiry header";
    for (int r = 2; r < view->ChainRowCount(); ++r) {
        const int h = view->ChainGrid().GetRowHeight(r);
        EXPECT_TRUE(h == 0 || h == height) << r << ": " << h;
    }
    EXPECT_EQ(view->ChainGrid().GetRowHeight(2), height) << "a strike row shown by its quote";

    frame->MoveWindow(10, 10, 760, 420);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(
        qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "option-chain-large-font.png").c_str())));
}

// A symbol typed with its exchange keeps it: the box, its history and the
// tab name the exchange's quote, which a later pick asks for again.
TEST_F(OptionChainWindow, AnExchangeSymbolKeepsItsExchangeInTheBoxHistoryAndTab)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsChainView* view = frame->ChainView();
    frame->SetSymbol(_T("SPY.N"), false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return view->UnderlyingRow().Quote != nullptr; })) << H.LogText();
    EXPECT_EQ(view->UnderlyingRow().Symbol, CString(_T("SPY.N")));
    CString text;
    view->SymbolBox().GetWindowText(text);
    EXPECT_EQ(text, CString(_T("SPY.N")));
    EXPECT_EQ(view->SymbolBox().FindStringExact(-1, _T("SPY.N")), 0) << "the history's first entry";
    EXPECT_EQ(view->SymbolBox().FindStringExact(-1, _T("SPY")), CB_ERR);
    ASSERT_EQ(view->TabCount(), 1);
    EXPECT_EQ(view->TabText(0), CString(_T("SPY.N")));
    ASSERT_TRUE(H.PumpUntil([&] { return view->ChainRowCount() == 1 + 2 + 10 && !frame->BuildTimerRunning(); }))
        << view->ChainRowCount();
}

// The chain grid does not draw until the whole chain is built, nor between
// the options' quotes and the pass that hides the rows without bids.
TEST_F(OptionChainWindow, DrawingWaitsForTheWholeBuildAndTheZeroBidPass)
{
    COptionsChainView* view = OpenWithUnderlying();
    ASSERT_NE(view, nullptr) << H.LogText();
    ShowAt(*m_frame, 100, 100, 500, 400);
    // The heading's first cell is drawn only while the grid may draw.
    const auto draws = [&] { return view->ChainGrid().RedrawCell(0, 1) != FALSE; };
    ASSERT_TRUE(draws());
    std::vector<Option> calls = Calls(2500);
    m_frame->OnReplyMsg(Chain(calls).get());
    ASSERT_TRUE(m_frame->BuildTimerRunning()) << "more than one step's holders";
    EXPECT_FALSE(draws()) << "between build steps";
    ASSERT_TRUE(H.PumpUntil([&] {
        EXPECT_TRUE(!m_frame->BuildTimerRunning() || !draws());
        return !m_frame->BuildTimerRunning();
    }));
    // The cache's records answer the options' quotes at once: the blink
    // tick's zero-bid pass lets the grid draw.
    m_frame->OnBlinkTimer();
    EXPECT_TRUE(draws()) << "the built chain";
    m_frame->OnReplyMsg(Quotes({calls[0].Sym, calls[1].Sym}).get());
    EXPECT_FALSE(draws()) << "rows revealed, the zero-bid pass to come";
    m_frame->OnBlinkTimer();
    EXPECT_TRUE(draws());

    // A build dropped half way by a new symbol leaves the grid drawing.
    m_frame->OnReplyMsg(Chain(Calls(2500, "SYN")).get());
    ASSERT_FALSE(draws());
    m_frame->SetSymbol(_T("NOSUCH"), false, false);
    EXPECT_TRUE(draws());
}

TEST_F(OptionChainWindow, AnUnknownSymbolLeavesAnEmptyChain)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    frame->SetSymbol(_T("NOSUCH"), false, false);
    H.PumpUntil([] { return false; }, 300);
    EXPECT_EQ(frame->ChainView()->ChainRowCount(), 1);
    EXPECT_FALSE(frame->BuildTimerRunning());
}

} // namespace

namespace {

using namespace optionchain_test;

// The demo trader's positions after the login: SPY's level 1 row shows the
// chosen account's position, and every account's when "<ALL>" is chosen.
TEST_F(OptionChainWindow, TheLevel1RowShowsThePositionOfTheChosenAccount)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindPosition(_T("DEMO-A3"), "SPY", 'E') != nullptr; }))
        << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsChainView* view = frame->ChainView();
    view->SetSymbolText(_T("SPY"), false);
    frame->SetSymbol(CString(), false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return view->UnderlyingRow().Quote != nullptr && !frame->BuildTimerRunning(); }))
        << H.LogText();
    auto* accounts = static_cast<CComboBox*>(view->GetDlgItem(IDC_OC_ACCOUNT));
    ASSERT_NE(accounts, nullptr);
    const auto choose = [&](LPCTSTR account) {
        const int index = accounts->FindStringExact(-1, account);
        EXPECT_GE(index, 0) << CStringA(account).GetString();
        accounts->SetCurSel(index);
        view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OC_ACCOUNT, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(accounts->GetSafeHwnd()));
    };
    const int pos = view->GetL1ColumnIndex(10);
    ASSERT_GE(pos, 0);
    choose(_T("DEMO-A3"));
    EXPECT_EQ(view->Account, CString(_T("DEMO-A3")));
    EXPECT_EQ(COcL1Cell::CellText(10, &view->UnderlyingRow(), H.Global.get(), view->Account), CString(_T("50")));
    choose(_T("DEMO-A1"));
    EXPECT_EQ(COcL1Cell::CellText(10, &view->UnderlyingRow(), H.Global.get(), view->Account), CString())
        << "an account without SPY shows no position";
    choose(_T("<ALL>"));
    EXPECT_TRUE(view->Account.IsEmpty()) << "\"<ALL>\" stands for every account";
    // Every account's position is the symbol's risk item, once the cache has
    // summed the accounts.
    H.Global->Cache.RecalcAll(false);
    frame->OnCacheRecalculated();
    EXPECT_EQ(COcL1Cell::CellText(10, &view->UnderlyingRow(), H.Global.get(), view->Account), CString(_T("50")));
}

} // namespace
