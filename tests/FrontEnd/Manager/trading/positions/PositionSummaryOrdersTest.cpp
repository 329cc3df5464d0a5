// Orders from the position summary's rows: the enabling of the order
// window commands, the order windows they open with their side and
// quantity, and the open orders of the selected positions cancelled by
// side after the question.
#include "PositionSummaryFixture.h"
#include "TicketProbe.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/View.h"

#include <algorithm>

// Windows of a kind are created through the runtime classes given to SetWindowKindClasses, so each
// probe needs its dynamic creation implemented.
IMPLEMENT_DYNCREATE(CTicketProbeView, CView)
IMPLEMENT_DYNCREATE(CTicketProbeFrame, CStandInFrame)

// A futures ladder or an options order entry that keeps what its opener
// handed it.
struct COpenerRecord {
    // Filled in by the probe class that was opened, so it shows which kind of window the command
    // really chose.
    int kind;
    // The side is whatever came in the text argument of SetOpenerValues.
    CString account, symbol, side;
    int qty;
};
// Both probe frames add to this one list, which lives as long as the program. Nothing empties it
// by itself, so a test has to clear it before the command it wants to check.
std::vector<COpenerRecord>& OpenerRecords()
{
    static std::vector<COpenerRecord> records;
    return records;
}
class CLadderProbeFrame : public CStandInFrame {
    DECLARE_DYNCREATE(CLadderProbeFrame)
public:
    void SetOpenerValues(const CString& account, const CString& symbol, const CString& text) override
    {
        // The quantity is no argument of this call. It is read from the global object at this
        // moment, so the opener must have set PendingDomeQty before it hands over the values.
        OpenerRecords().push_back({KindFuturesOe, account, symbol, text, CGlobal::Instance()->PendingDomeQty});
    }
};
class COptionsProbeFrame : public CStandInFrame {
    DECLARE_DYNCREATE(COptionsProbeFrame)
public:
    void SetOpenerValues(const CString& account, const CString& symbol, const CString& text) override
    {
        // Options have a pending quantity of their own; a quantity left in the futures field would
        // not show up here.
        OpenerRecords().push_back({KindOptionsOe, account, symbol, text, CGlobal::Instance()->PendingOptionsQty});
    }
};
IMPLEMENT_DYNCREATE(COptionsProbeFrame, CStandInFrame)
IMPLEMENT_DYNCREATE(CLadderProbeFrame, CStandInFrame)

namespace {

using pstest::PositionSummaryTest;

class PositionOrdersTest : public PositionSummaryTest {
protected:
    void SetUp() override
    {
        PositionSummaryTest::SetUp();
        Global.Cache.StationId = _T("TR7");
        Global.Cache.OriginPid = _T("TR7");
        // With the confirmation on, a cancel command asks before it sends, which is why the tests
        // queue a message box answer first.
        Global.Settings.MultiCxlConfirm = true;
        RecordSentOrders();
    }
    // Selects exactly the rows whose symbol is named and deselects the others. The selection mark
    // ends on the last match in list order; if nothing matches, the mark stays where it was.
    static void Select(CPositionSummaryView& view, std::initializer_list<const char*> symbols)
    {
        CListCtrl& list = view.GetListCtrl();
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const CPosRow* row = view.RowAt(i);
            const bool chosen = std::any_of(symbols.begin(), symbols.end(), [&](const char* s) {
                // A row without an item cannot match and is left unselected.
                return row != nullptr && row->Item != nullptr && row->Item->Sym == s;
            });
            list.SetItemState(i, chosen ? LVIS_SELECTED : 0, LVIS_SELECTED);
            if (chosen)
                list.SetSelectionMark(i);
        }
    }
};

TEST_F(PositionOrdersTest, CancelsTheSelectedPositionsOrdersBySide)
{
    Account("A1");
    Position("A1", "IBM", 100);
    Position("A1", "MSFT", -50);
    Position("A1", "DELL", 10).Flags = 1; // barred
    OpenOrder(1, "IBM", "A1", 'B');
    OpenOrder(2, "IBM", "A1", 'S');
    OpenOrder(3, "MSFT", "A1", 'T');
    OpenOrder(4, "IBM", "A9", 'B'); // another account's
    OpenOrder(5, "DELL", "A1", 'B');
    CPositionSummaryView& view = ViewOf(Open());

    struct Case {
        const char* what;
        UINT command;
        std::vector<std::string> want;
    };
    // Each wanted text is the order's number and the side of the command that cancelled it. Order
    // 3 is a short, so it falls under both "sells and shorts" and "shorts", while order 2, a plain
    // sell, falls only under the first of these. Orders 4 and 5 appear in no list: one has another
    // account, the other a barred position.
    const Case cases[] = {
        {"buys", 33197, {"1:AllBuy"}},
        {"sells and shorts", 33200, {"2:AllSellAndShort", "3:AllSellAndShort"}},
        {"shorts", 33199, {"3:AllShort"}},
        {"every side", 33196, {"1:All", "2:All", "3:All"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The barred DELL is selected with the others in each pass: it must be passed over without
        // holding back the orders of IBM and MSFT.
        Select(view, {"IBM", "MSFT", "DELL"});
        qel::gui::QueueMessageBoxAnswer(IDYES);
        view.SendMessage(WM_COMMAND, c.command);
        // The wanted lists hold the orders of one command only, so SentOrders has to start afresh
        // after each reading. A sent cancel does not close the order here: number 1 is cancelled
        // by the first case and again by the last.
        EXPECT_EQ(SentOrders(), c.want);
    }

    // The question, and No sends nothing.
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDNO);
    // The three rows are still selected from the last pass, so there is something to cancel and
    // only the answer No keeps it from being sent.
    view.SendMessage(WM_COMMAND, 33198);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(std::wstring(boxes[0].text.GetString()),
              L"Are you sure you want to cancel all of the open SELL orders for the selected positions?");
    EXPECT_EQ(std::wstring(boxes[0].caption.GetString()), L"Cancel All Open SELL Orders Confirmation");
    EXPECT_TRUE(SentOrders().empty());

    // A barred row alone enables nothing.
    Select(view, {"DELL"});
    EXPECT_FALSE(view.IsCancelEnabled());
}

TEST_F(PositionOrdersTest, OrderWindowCommandsNeedOneUnbarredPosition)
{
    Account("A1");
    Position("A1", "IBM", 450);
    Position("A1", "FLAT", 0);
    Position("A1", "DELL", 10).Flags = 1;
    CPositionSummaryView& view = ViewOf(Open());
    // Sets the symbol key of each row straight from its item. Item is used unchecked, so this
    // holds only while the rows all have one.
    for (CPosRow* row : view.Rows())
        row->SymbolKey = CString(row->Item->Sym);
    struct Case {
        const char* sym;
        bool buy, half;
    };
    // Buy needs only an unbarred row, while covering half also needs a position other than zero.
    // DELL holds 10 and still fails both, because it is barred.
    const Case cases[] = {
        {"IBM", true, true},
        {"FLAT", true, false}, // nothing to cover
        {"DELL", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sym);
        Select(view, {c.sym});
        EXPECT_EQ(view.IsOrderCommandEnabled(CPositionSummaryView::IdBuy), c.buy);
        EXPECT_EQ(view.IsOrderCommandEnabled(CPositionSummaryView::IdCoverHalf), c.half);
    }
    Select(view, {"IBM", "FLAT"});
    EXPECT_FALSE(view.IsOrderCommandEnabled(CPositionSummaryView::IdCoverPosition)) << "two rows";
    EXPECT_FALSE(view.IsOrderCommandEnabled(CPositionSummaryView::IdSell));
    // The two rows stay selected and only this switch changes, so it alone lifts the limit of one
    // row for Sell.
    Global.CmdLine.ListOe = true;
    EXPECT_TRUE(view.IsOrderCommandEnabled(CPositionSummaryView::IdSell)) << "the list order entry takes both";
}

class PositionTicketTest : public PositionSummaryTest {
protected:
    // Sends three window kinds to probe frames, so that an order command leaves a record of what
    // it passed on. The tickets are kept outside any single frame, so those of an earlier test are
    // dropped here.
    void SetUp() override
    {
        SetWindowKindClasses(KindLevelOneOe, RUNTIME_CLASS(CTicketProbeFrame), RUNTIME_CLASS(CTicketProbeView));
        SetWindowKindClasses(KindFuturesOe, RUNTIME_CLASS(CLadderProbeFrame), RUNTIME_CLASS(CTicketProbeView));
        SetWindowKindClasses(KindOptionsOe, RUNTIME_CLASS(COptionsProbeFrame), RUNTIME_CLASS(CTicketProbeView));
        CTicketProbeFrame::Tickets().clear();
        PositionSummaryTest::SetUp();
    }
};

TEST_F(PositionTicketTest, TheCoverCommandsOpenLevelOneOnTheClosingSideWithTheirQuantity)
{
    struct Case {
        const char* what;
        int position;
        UINT command;
        bool roundUp;
        LPCTSTR side;
        int qty;
    };
    // The side is the one that closes the position, and the quantity is positive even for a short.
    // Rounding goes up to the next hundred: half of 450 is 225 and becomes 300, half of 300 is 150
    // and becomes 200, a quarter of 300 is 75 and becomes 100.
    const Case cases[] = {
        {"half of 450", 450, CPositionSummaryView::IdCoverHalf, false, _T("SELL"), 225},
        {"half of 450 rounded up", 450, CPositionSummaryView::IdCoverHalf, true, _T("SELL"), 300},
        {"half of -300 rounded up", -300, CPositionSummaryView::IdCoverHalf, true, _T("BUY"), 200},
        {"a quarter of 300", 300, CPositionSummaryView::IdCoverQuarter, false, _T("SELL"), 75},
        {"a quarter of 300 rounded up", 300, CPositionSummaryView::IdCoverQuarter, true, _T("SELL"), 100},
        {"the whole short", -120, CPositionSummaryView::IdCoverPosition, false, _T("BUY"), 120},
    };
    Account("A1");
    // Starts flat; each case then writes its position through this reference. No update is pushed,
    // so the commands must read the position from the cached record when they run.
    CPositionItemEx& ibm = Position("A1", "IBM", 0);
    CPositionSummaryView& view = ViewOf(Open());
    CPosRow* row = view.FindRow(CPosRowKey::ForPosition(_T("IBM"), _T("A1"), 'E'));
    ASSERT_NE(row, nullptr);
    row->SymbolKey = _T("IBM");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ibm.Position = c.position;
        Global.Settings.RoundUp = c.roundUp;
        CListCtrl& list = view.GetListCtrl();
        list.SetItemState(row->ListIndex, LVIS_SELECTED, LVIS_SELECTED);
        list.SetSelectionMark(row->ListIndex);
        CTicketProbeFrame::Tickets().clear();
        view.SendMessage(WM_COMMAND, c.command);
        // Stops here on a wrong count, since front() on an empty list would be undefined.
        ASSERT_EQ(CTicketProbeFrame::Tickets().size(), 1u);
        const CGlobal::LevelOneOpening& ticket = CTicketProbeFrame::Tickets().front();
        EXPECT_EQ(ticket.Symbol, _T("IBM"));
        EXPECT_EQ(ticket.Account, _T("A1"));
        EXPECT_EQ(ticket.Side, CString(c.side));
        EXPECT_EQ(ticket.Qty, c.qty);
    }
    // With a list order entry window (OeWnd 1) a plain Buy opens no Level I;
    // the cover commands still do.
    Global.Settings.OeWnd = 1;
    Global.CmdLine.ListOe = false;
    CTicketProbeFrame::Tickets().clear();
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdBuy);
    EXPECT_TRUE(CTicketProbeFrame::Tickets().empty());
    // The row is still selected and still short 120 from the last case, so there is a position to
    // cover.
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdCoverPosition);
    EXPECT_EQ(CTicketProbeFrame::Tickets().size(), 1u);
}

TEST_F(PositionTicketTest, FuturesAndOptionCoversOpenTheirWindowsWithTheClosingSideAndQuantity)
{
    struct Case {
        const char* sym;
        char instrument;
        int position;
        UINT command;
        int kind;
        LPCTSTR side;
        int qty;
    };
    // Half of 6 is 3, the whole of 8 is 8 and a quarter of 8 is 2. These small numbers pass
    // through as they are, with no step of a hundred, and the sign of the position again decides
    // between BUY and SELL.
    const Case cases[] = {
        {"ESZ6", 'F', -6, CPositionSummaryView::IdCoverHalf, KindFuturesOe, _T("BUY"), 3},
        {"AAPL C150", 'O', 8, CPositionSummaryView::IdCoverPosition, KindOptionsOe, _T("SELL"), 8},
        {"AAPL P140", 'O', -8, CPositionSummaryView::IdCoverQuarter, KindOptionsOe, _T("BUY"), 2},
    };
    Global.StationCfg.Features |= 0x1000 | 0x100000; // futures, options
    Account("A1");
    // The positions are cached before the window opens, so its first load already makes their
    // rows.
    for (const Case& c : cases)
        Position("A1", c.sym, c.position, c.instrument);
    CPositionSummaryView& view = ViewOf(Open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sym);
        // The instrument is part of the row key: a future looked up with 'O' or an option with 'F'
        // would not be found.
        CPosRow* row = view.FindRow(CPosRowKey::ForPosition(CString(c.sym), _T("A1"), c.instrument));
        ASSERT_NE(row, nullptr);
        row->SymbolKey = c.sym;
        CListCtrl& list = view.GetListCtrl();
        // Also deselects the row of the previous case, since a cover command is enabled only for a
        // single selected row.
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, i == row->ListIndex ? LVIS_SELECTED : 0, LVIS_SELECTED);
        list.SetSelectionMark(row->ListIndex);
        OpenerRecords().clear();
        view.SendMessage(WM_COMMAND, c.command);
        ASSERT_EQ(OpenerRecords().size(), 1u);
        const COpenerRecord& opened = OpenerRecords().front();
        EXPECT_EQ(opened.kind, c.kind);
        EXPECT_EQ(opened.symbol, CString(c.sym));
        EXPECT_EQ(opened.account, _T("A1"));
        // Here the third opener value is the side, passed to the window as text.
        EXPECT_EQ(opened.side, CString(c.side));
        EXPECT_EQ(opened.qty, c.qty);
    }
}

} // namespace
