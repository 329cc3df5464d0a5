// The ladder on the wire: what its opening and a contract send to the
// peers, in order, and how its rows scroll and centre on the replies.
#include "DomeFixture.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"

#include <algorithm>
#include <cwchar>

namespace {

using namespace dome_test;

class DomeWire : public DomeWindow {
protected:
    // Every quote request the quote servers received, "object/rqstid".
    std::vector<std::string> QuoteRequests() const
    {
        std::vector<std::string> out;
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
            if (CPeerServer* server = Peers.QuoteServer(region))
                for (const CPeerFrame& frame : server->FramesOfType(MsgTypes::QuoteRqstMsg))
                    out.push_back(frame.Field("Object") + "/" + frame.Field("RqstId") + "/" + frame.Text);
        return out;
    }
    static bool Has(const std::vector<std::string>& list, const std::string& prefix)
    {
        return std::any_of(list.begin(), list.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    }
    // A shown ladder once the futures list is in (the contract tree and the
    // ticks come from it).
    CDomeFrame* OpenAfterFuturesList()
    {
        if (!LogIn() || !H.PumpUntil([&] { return !H.Global->Cache.FuturesRoots.empty(); }))
            return nullptr;
        CDomeFrame* frame = OpenFromMenu();
        if (frame == nullptr)
            return nullptr;
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        qel::gui::PumpPending();
        return frame;
    }
};

TEST_F(DomeWire, AContractSubscribesItsLevelOneThenItsDepth)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // The futures list first: the contract tree is built from it.
    ASSERT_TRUE(H.PumpUntil([&] { return !H.Global->Cache.FuturesRoots.empty(); }));
    CDomeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    frame->ChangeSymbol(_T("ESH4"), false, false);
    EXPECT_EQ(frame->m_Symbol, CString(_T("ESH4")));
    ASSERT_TRUE(H.PumpUntil([&] { return Has(QuoteRequests(), "-CMEFL2-"); })) << "depth follows the level 1 reply";
    std::vector<std::string> mine;
    for (const std::string& r : QuoteRequests())
        if (r.find("ESH4") != std::string::npos)
            mine.push_back(r.substr(0, r.find('/', r.find('/') + 1)));
    const std::vector<std::string> want = {"-QUOTES.FUT-/-3", "-CMEFL1-/0", "-CMEFL2-/0"};
    EXPECT_EQ(mine, want);
    for (const std::string& r : QuoteRequests()) {
        if (r.rfind("-CMEFL2-", 0) == 0) {
            EXPECT_NE(r.find("Sym=ESH4@2"), std::string::npos) << r;
        }
    }

    // The level 1 reply gave the quote record and the first rows around it.
    CDomeView& view = *frame->m_View;
    ASSERT_NE(view.m_Quote, nullptr);
    EXPECT_GT(view.m_LadderGrid.GetRowCount(), 2);
    EXPECT_NE(view.PriceToRow(view.PriceKey(view.m_Quote->LastPrice)), -1);
    EXPECT_DOUBLE_EQ(view.m_PriceStep, 0.25);
    // The futures list's root names its category and product for the tree.
    EXPECT_NE(view.LookupTreePath(_T("ESH4")).Find(_T("|Index|Broad index future [ES]|")), -1)
        << qel::WideToUtf8(view.LookupTreePath(_T("ESH4")));

    // The depth reply fills ten levels a side, and the pushed levels keep
    // coming as the market moves.
    ASSERT_TRUE(H.PumpUntil([&] { return view.m_BidLevels.size() == 10 && view.m_AskLevels.size() == 10; }))
        << view.m_BidLevels.size() << " bid levels";
    frame->OnBlinkTimer();
    const CDomeInfo* bid = view.FindBestBidLevel();
    const CDomeInfo* ask = view.FindBestAskLevel();
    ASSERT_TRUE(bid != nullptr && ask != nullptr);
    EXPECT_LT(bid->m_Price, ask->m_Price);
    EXPECT_NE(view.BidLevelOfRow(view.m_BestBidRow), nullptr) << "the best bid has its row";
    EXPECT_GT(view.m_BidLevels.rbegin()->second.m_CumQty, bid->m_Qty) << "totals run down the side";
    const auto levels = [&view] {
        std::vector<std::pair<long long, int>> out;
        for (const auto& [index, level] : view.m_BidLevels)
            out.emplace_back(level.m_Price, level.m_Qty);
        return out;
    };
    const auto before = levels();
    EXPECT_TRUE(H.PumpUntil([&] { return levels() != before; })) << "pushed depth levels";

    // Another symbol that is not a futures contract releases the old one and
    // leaves the ladder empty.
    frame->ChangeSymbol(_T("IBM"), false, false);
    EXPECT_TRUE(frame->m_Symbol.IsEmpty());
    EXPECT_EQ(view.m_Quote, nullptr);
    EXPECT_EQ(view.m_LadderGrid.GetRowCount(), 1);
}

// A change of the global settings subscribes the ladder's contract again:
// it keeps its symbol and its quotes.
TEST_F(DomeWire, ASettingsChangeKeepsTheContract)
{
    CDomeFrame* frame = OpenAfterFuturesList();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->ChangeSymbol(_T("ESH4"), false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return Has(QuoteRequests(), "-CMEFL2-"); })) << H.LogText();
    const auto level1 = [this] {
        std::size_t count = 0;
        for (const std::string& r : QuoteRequests())
            if (r.rfind("-CMEFL1-", 0) == 0 && r.find("ESH4") != std::string::npos)
                ++count;
        return count;
    };
    const std::size_t before = level1();
    H.Global->Services.BroadcastSettingsChanged(0);
    EXPECT_EQ(qel::WideToUtf8(frame->m_Symbol), "ESH4");
    EXPECT_EQ(qel::WideToUtf8(frame->m_QuoteSource), "*");
    EXPECT_TRUE(H.PumpUntil([&] { return level1() >= before + 2; }))
        << "the release and the new subscription: " << level1() - before;
}

// The contract's tick is the step of the price spin and of the stop-limit
// spin.
TEST_F(DomeWire, TheContractsTickStepsThePriceSpins)
{
    CDomeFrame* frame = OpenAfterFuturesList();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->ChangeSymbol(_T("ESH4"), false, false);
    CDomeView& view = *frame->m_View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.m_Quote != nullptr; })) << H.LogText();
    ASSERT_DOUBLE_EQ(view.m_PriceStep, 0.25);
    const auto value = [](CWnd& edit) {
        CString text;
        edit.GetWindowText(text);
        return std::wcstod(text.GetString(), nullptr);
    };
    const auto step = [](CWnd& target, UINT id, HWND from, int delta) {
        NMUPDOWN change{};
        change.hdr.hwndFrom = from;
        change.hdr.idFrom = id;
        change.hdr.code = UDN_DELTAPOS;
        change.iDelta = delta;
        target.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&change));
    };
    CPriceSpinCombo& price = view.m_PriceSpinCombo;
    ASSERT_NE(price.GetSafeHwnd(), nullptr);
    price.m_combo.SetWindowText(_T("4742.25"));
    step(price, CPriceSpinCombo::IdSpin, price.m_spin.GetSafeHwnd(), 1);
    EXPECT_DOUBLE_EQ(value(price.m_combo.GetEdit()), 4742.50);
    step(price, CPriceSpinCombo::IdSpin, price.m_spin.GetSafeHwnd(), -1);
    step(price, CPriceSpinCombo::IdSpin, price.m_spin.GetSafeHwnd(), -1);
    EXPECT_DOUBLE_EQ(value(price.m_combo.GetEdit()), 4742.00);

    view.m_StopLimitEdit.SetWindowText(_T("4742.25"));
    CWnd* spin = view.GetDlgItem(IDC_DOME_STOP_LIMIT_SPIN);
    ASSERT_NE(spin, nullptr);
    step(view, IDC_DOME_STOP_LIMIT_SPIN, spin->GetSafeHwnd(), 1);
    EXPECT_DOUBLE_EQ(value(view.m_StopLimitEdit), 4742.50);
}

// The scroll buttons move the painted rows one price further, adding rows
// past either end; "Recenter" and the level 1 reply after a quote server's
// reconnect centre the ladder on the last trade again wherever the trader
// had scrolled it.
TEST_F(DomeWire, TheScrollButtonsMoveThePaintedRowsAndAReplyRecentres)
{
    CDomeFrame* frame = OpenAfterFuturesList();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->ChangeSymbol(_T("ESH4"), false, false);
    CDomeView& view = *frame->m_View;
    CGridCtrl& grid = view.m_LadderGrid;
    // The depth reply centres the ladder too: wait for it, so that only the
    // buttons move the rows from here on.
    ASSERT_TRUE(H.PumpUntil([&] { return view.m_Quote != nullptr && view.m_BidLevels.size() == 10; })) << H.LogText();
    qel::gui::PumpPending();
    const DomePrice step = view.StepKey();
    ASSERT_GT(step, 0);
    const auto topRow = [&] { return grid.GetTopleftNonFixedCell().row; };
    const auto topPrice = [&] { return view.RowPrice(topRow()); };
    const auto press = [&](UINT id) {
        CRect button = view.ChildRect(id);
        view.ClientToScreen(&button);
        qel::gui::SimulateClick(button.CenterPoint());
        qel::gui::PumpPending();
    };
    // Where the last trade's price cell is painted, as rows below the top
    // painted row: the first line of the cell's tick colour in the price column.
    const int height = grid.GetRowHeight(1);
    const auto paintedLastRow = [&] {
        CRect cell;
        if (!grid.GetCellRect(topRow(), view.LadderColumnPos(CDomeView::KindPrice), &cell))
            return -1;
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(grid.GetSafeHwnd(), TRUE);
        for (int y = grid.GetFixedRowHeight(); y < image.Height(); ++y) {
            const COLORREF c = image.GetPixel(cell.left + 3, y);
            if (c == 0x0000FF || c == 0x00E000 || c == 0x00FFFF)
                return (y - grid.GetFixedRowHeight() + 1) / height;
        }
        return -1;
    };
    const auto lastRow = [&] {
        return view.m_Quote != nullptr ? view.PriceToRow(view.PriceKey(view.m_Quote->LastPrice)) : -1;
    };
    const int shown = view.VisibleRowCount();
    const auto centred = [&] { return lastRow() > 0 && topRow() == std::max(1, CentredTopRow(lastRow(), shown)); };
    ASSERT_TRUE(centred()) << topRow() << " " << lastRow();
    EXPECT_EQ(paintedLastRow(), lastRow() - topRow());

    // Down to the last row and one further: each press adds a row below the
    // last and shows it.
    const DomePrice before = topPrice();
    const int rows = grid.GetRowCount();
    for (int i = 0; i < 3; ++i) {
        press(IDC_DOME_SCROLL_DOWN);
        EXPECT_EQ(grid.GetRowCount(), rows + i + 1);
        EXPECT_EQ(grid.GetVisibleNonFixedCellRange().GetMaxRow(), grid.GetRowCount() - 1) << "the added row shows";
    }
    EXPECT_LT(topPrice(), before) << "the ladder moved down";
    const DomePrice scrolled = topPrice();
    press(IDC_DOME_SCROLL_DOWN);
    EXPECT_EQ(topPrice(), scrolled - step) << "one price further";
    EXPECT_EQ(paintedLastRow(), lastRow() - topRow()) << "the painted rows follow";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("dome-scrolled.png").c_str())));

    // "Recenter" builds the rows again around the last trade.
    press(IDC_DOME_RECENTER);
    EXPECT_TRUE(centred()) << topRow() << " " << lastRow();
    EXPECT_EQ(paintedLastRow(), lastRow() - topRow());

    // Up past the first row: rows are added above it, one a press.
    for (int guard = 0; topRow() > 1 && guard < 100; ++guard)
        press(IDC_DOME_SCROLL_UP);
    ASSERT_EQ(topRow(), 1);
    const DomePrice first = topPrice();
    for (int i = 1; i <= 4; ++i) {
        press(IDC_DOME_SCROLL_UP);
        EXPECT_EQ(topRow(), 1);
        EXPECT_EQ(topPrice(), first + i * step);
    }
    ASSERT_FALSE(centred());

    // The quote server that serves the contract drops the link; once back,
    // the window subscribes its contract again and the level 1 reply
    // centres the rows on the last trade, without a rebuild.
    CPeerServer* server = nullptr;
    for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
        if (CPeerServer* s = Peers.QuoteServer(region); s != nullptr && server == nullptr)
            for (const CPeerFrame& f : s->FramesOfType(MsgTypes::QuoteRqstMsg))
                if (f.Field("Object") == "-CMEFL1-")
                    server = s;
    ASSERT_NE(server, nullptr);
    const std::size_t asked = server->FramesOfType(MsgTypes::QuoteRqstMsg).size();
    server->DropConnections();
    ASSERT_TRUE(H.PumpUntil([&] { return H.CountLog("Logout from QCS-") == 1; })) << H.LogText();
    H.Global->OnQuoteServerTimer();
    ASSERT_TRUE(H.PumpUntil([&] { return server->FramesOfType(MsgTypes::QuoteRqstMsg).size() > asked; }))
        << H.LogText();
    EXPECT_TRUE(H.PumpUntil([&] { return centred(); })) << topRow() << " " << lastRow();
    qel::gui::PumpPending();
    EXPECT_EQ(paintedLastRow(), lastRow() - topRow());
}

} // namespace

namespace {

using namespace dome_test;

// The book layout on a Brazilian contract: its level 1 and its book go to
// the Brazilian objects (marked with ".BR"), and the book's entries fill the two grids.
class DomeBrazilWire : public DomeWindow {
protected:
    DomeBrazilWire() { PriceLadder = false; }
    std::vector<std::string> Requests(UINT type) const
    {
        std::vector<std::string> out;
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
            if (CPeerServer* server = Peers.QuoteServer(region))
                for (const CPeerFrame& frame : server->FramesOfType(type))
                    out.push_back(frame.Field("Object") + " " + frame.Text);
        return out;
    }
};

TEST_F(DomeBrazilWire, ABrazilianContractTakesItsLevelOneAndItsBook)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return !H.Global->Cache.FuturesRoots.empty(); }));
    CDomeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    CDomeView& view = *frame->m_View;
    EXPECT_NE(view.LookupTreePath(_T("WINJ24.BR")).Find(_T("BR|Index|Ibovespa mini [WIN.BR]")), -1)
        << qel::WideToUtf8(view.LookupTreePath(_T("WINJ24.BR")));
    frame->ChangeSymbol(_T("WINJ24.BR"), false, false);
    ASSERT_EQ(frame->m_Symbol, CString(_T("WINJ24.BR")));
    const auto has = [](const std::vector<std::string>& list, const std::string& object) {
        return std::any_of(list.begin(), list.end(), [&](const std::string& s) {
            return s.rfind(object, 0) == 0 && s.find("WINJ24.BR") != std::string::npos;
        });
    };
    EXPECT_TRUE(H.PumpUntil([&] { return has(Requests(MsgTypes::QuoteRqstMsg), "-BMFBFL1.BR-"); }));
    ASSERT_TRUE(H.PumpUntil([&] { return has(Requests(MsgTypes::BookRqstMsg), "-BOOKBMFB.FUT.BR-"); }))
        << "the book follows the level 1 reply";
    ASSERT_TRUE(H.PumpUntil([&] { return !view.m_BidDepth.Rows().empty() && !view.m_AskDepth.Rows().empty(); }))
        << H.LogText();
    EXPECT_DOUBLE_EQ(view.m_PriceStep, 5.0);
    frame->OnBlinkTimer();
    ASSERT_NE(view.m_BidGridLines[0].Row, nullptr);
    EXPECT_LT(view.m_BidGridLines[0].Row->Price, view.m_AskGridLines[0].Row->Price);
}

} // namespace
