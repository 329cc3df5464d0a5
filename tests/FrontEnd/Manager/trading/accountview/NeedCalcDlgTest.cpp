// The need calculator: the quantity of each position that raises the need
// at its bid or ask, the rows without a quote or without a position, the
// order by need and the cover ticket.
#include "FrontEnd/Manager/trading/accountview/NeedCalcDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/View.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include "../../framework/controls/ControlsTestSupport.h"

#include "Platform/Core/Paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include <memory>
#include <vector>

// An order window that keeps what its opener handed it: kind, symbol,
// account, side and quantity.
struct COpenedTicket {
    int kind;
    CString symbol, account, side;
    int qty;
};
// The list is a function-local static because the frames below are created from their runtime
// class and have no other way to hand back what they received. It outlives a single test, so it
// has to be cleared before each opening that is counted.
std::vector<COpenedTicket>& OpenedTickets()
{
    static std::vector<COpenedTicket> tickets;
    return tickets;
}
class CNeedTicketView : public CView {
    DECLARE_DYNCREATE(CNeedTicketView)
public:
    void OnDraw(CDC*) override {}
};
class CNeedLevelOneFrame : public CStandInFrame {
    DECLARE_DYNCREATE(CNeedLevelOneFrame)
public:
    // The opening is read while the frame is being constructed, so the pending values must be
    // filled in before the window is created.
    CNeedLevelOneFrame()
    {
        const CGlobal::LevelOneOpening& opening = CGlobal::Instance()->PendingLevelOne;
        OpenedTickets().push_back({KindLevelOneOe, opening.Symbol, opening.Account, opening.Side, opening.Qty});
    }
};
class CNeedLadderFrame : public CStandInFrame {
    DECLARE_DYNCREATE(CNeedLadderFrame)
public:
    // The call passes the account before the symbol, the reverse of the record's order, and the
    // side arrives as the text. The quantity is not an argument: it is read from the pending
    // field, which must still be set at this point.
    void SetOpenerValues(const CString& account, const CString& symbol, const CString& text) override
    {
        OpenedTickets().push_back({KindFuturesOe, symbol, account, text, CGlobal::Instance()->PendingDomeQty});
    }
};
class CNeedOptionsFrame : public CStandInFrame {
    DECLARE_DYNCREATE(CNeedOptionsFrame)
public:
    void SetOpenerValues(const CString& account, const CString& symbol, const CString& text) override
    {
        OpenedTickets().push_back({KindOptionsOe, symbol, account, text, CGlobal::Instance()->PendingOptionsQty});
    }
};
IMPLEMENT_DYNCREATE(CNeedTicketView, CView)
IMPLEMENT_DYNCREATE(CNeedLevelOneFrame, CStandInFrame)
IMPLEMENT_DYNCREATE(CNeedLadderFrame, CStandInFrame)
IMPLEMENT_DYNCREATE(CNeedOptionsFrame, CStandInFrame)

namespace {

// Sets up one account whose item needs 10000. The tests add their positions first and then open
// the dialog on that item.
class NeedCalcDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        auto* account = new CAcctItem;
        account->Acct = "ACC1";
        Global.Cache.m_mapAccounts.SetAt(_T("ACC1"), account);
        Item = new CItemInfo;
        Item->Acct = _T("ACC1");
        Item->Account = account;
        Item->Need = 10000;
        Global.Cache.m_mapItemInfo.SetAt(_T("ACC1"), Item);
    }
    // The dialog goes before the cache is cleared because it was built on Item. The item records
    // go before the accounts because Item->Account points at one of those.
    void TearDown() override
    {
        // Dialog stays null when a test stops before Open, and has no window when Create failed.
        if (Dialog != nullptr && Dialog->GetSafeHwnd() != nullptr)
            Dialog->DestroyWindow();
        Dialog.reset();
        Global.Cache.ClearItemInfo();
        Global.Cache.ClearQuoteInfo();
        Global.Cache.ClearAccounts();
    }
    // A position of `quantity`, with a quote at bid and ask when `bid` > 0.
    void AddPosition(const char* symbol, int quantity, double bid, double ask, char instrument = 'E')
    {
        auto* position = new CPositionItemEx;
        position->Acct = "ACC1";
        position->Sym = symbol;
        position->Instrument = instrument;
        position->Position = quantity;
        Item->Positions.AddTail(position);
        // A bid of zero leaves the position in the list with nothing in the quote map, which is
        // how the NOQT rows arise.
        if (bid <= 0)
            return;
        auto* quote = new CQuoteInfo;
        quote->Sym = symbol;
        quote->BidPrice = bid;
        quote->AskPrice = ask;
        quote->Multiplier = 1;
        quote->QuoteUsable = true;
        // The key joins symbol and instrument, so a later lookup must use the same instrument
        // letter as the position.
        Global.Cache.m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey(CString(symbol), instrument), quote);
    }
    CNeedCalcDlg& Open()
    {
        Dialog = std::make_unique<CNeedCalcDlg>(Global, Item);
        EXPECT_TRUE(Dialog->Create(CNeedCalcDlg::IDD, nullptr));
        Dialog->ShowWindow(SW_SHOW);
        return *Dialog;
    }
    // Finds the row by the text of column 0, since the list is ordered by need and not by the
    // order of adding. Returns -1 when the symbol is not listed.
    int RowOf(CNeedCalcDlg& dialog, LPCTSTR symbol)
    {
        for (int row = 0; row < dialog.List().GetItemCount(); ++row)
            if (dialog.List().GetItemText(row, 0) == symbol)
                return row;
        return -1;
    }
    // Goes through all rows so that an earlier selection is cleared too. The mask limits the
    // change to the selected state, and a row of -1 matches no index and leaves nothing selected.
    void SelectOnly(CNeedCalcDlg& dialog, int row)
    {
        for (int i = 0; i < dialog.List().GetItemCount(); ++i)
            dialog.List().SetItemState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }

    // Declared before Dialog and so destroyed after it, as the dialog is constructed with this
    // object.
    CGlobal Global;
    CItemInfo* Item = nullptr; // the cache's
    std::unique_ptr<CNeedCalcDlg> Dialog;
};

struct Ticket {
    CString sym, side;
    int qty;
};

} // namespace

TEST_F(NeedCalcDlgTest, EachPositionShowsItsPriceAndTheQuantityThatRaisesTheNeed)
{
    AddPosition("IBM", 300, 25, 25.05);
    AddPosition("MSFT", -50, 99, 100);
    AddPosition("FLAT", 0, 10, 11);
    AddPosition("NOQT", 10, 0, 0);
    CNeedCalcDlg& dialog = Open();
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, _T("Need Calculator - ACC1"));
    struct Case {
        LPCTSTR sym, pos, price, need;
    };
    // A long is priced at the bid and a short at the ask. The added 1 takes the quantity past an
    // exact division: 10,000 / 25 is 400, shown as 401. A flat position shows price 0 even with a
    // quote, while a missing quote leaves the price blank.
    const Case cases[] = {
        {_T("IBM"), _T("300"), _T("25.00"), _T("401")},   // int(10,000 / 25 + 1)
        {_T("MSFT"), _T("-50"), _T("100.00"), _T("101")}, // a short at the ask
        {_T("FLAT"), _T("0"), _T("0"), _T("0")},
        {_T("NOQT"), _T("10"), _T(""), _T("0")},          // no quote
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.sym).GetString());
        const int row = RowOf(dialog, c.sym);
        // Stops here if the symbol is missing, before -1 is used as a row.
        ASSERT_GE(row, 0);
        EXPECT_EQ(dialog.List().GetItemText(row, 1), c.pos);
        EXPECT_EQ(dialog.List().GetItemText(row, 2), c.price);
        EXPECT_EQ(dialog.List().GetItemText(row, 3), c.need);
    }
    EXPECT_EQ(RowOf(dialog, _T("IBM")), 0) << "the largest need first";
    EXPECT_EQ(RowOf(dialog, _T("MSFT")), 1);

    // Update recomputes from the quote as it stands, without re-sorting.
    CQuoteInfo* quote = nullptr;
    // The lookup yields the cache's own record, so changing its bid changes what the next Update
    // computes: int(10,000 / 50 + 1) = 201.
    ASSERT_TRUE(Global.Cache.m_mapQuoteInfo.Lookup(CBaseCache::MakeSymbolKey(CString("IBM"), 'E'), quote));
    quote->BidPrice = 50;
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NEED_CALC_UPDATE, BN_CLICKED),
                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_NEED_CALC_UPDATE)->GetSafeHwnd()));
    EXPECT_EQ(dialog.List().GetItemText(RowOf(dialog, _T("IBM")), 3), _T("201"));
    EXPECT_EQ(RowOf(dialog, _T("IBM")), 0);

    // A need far beyond a sub-penny price stops at the largest quantity, and
    // the ticket takes the position.
    Item->Need = 1e9;
    // 1e9 / 0.0001 is 1e13, far above what an int holds, so the shown need is capped at
    // 2,147,483,647. The cover quantity is then the smaller value, the position of 300.
    quote->BidPrice = 0.0001;
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NEED_CALC_UPDATE, BN_CLICKED),
                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_NEED_CALC_UPDATE)->GetSafeHwnd()));
    EXPECT_EQ(dialog.List().GetItemText(RowOf(dialog, _T("IBM")), 3), _T("2,147,483,647"));
    int covered = 0;
    dialog.OpenTicket = [&](const CPositionItemEx&, const CString&, int qty, CQuoteInfo*) { covered = qty; };
    SelectOnly(dialog, RowOf(dialog, _T("IBM")));
    dialog.SendMessage(WM_COMMAND, ID_NEED_CALC_COVER, 0);
    EXPECT_EQ(covered, 300);
    // Puts back ordinary values, and the Update below brings them into the rows, so the grabbed
    // picture shows a need of 201 for IBM and not the capped one.
    Item->Need = 10000;
    quote->BidPrice = 50;
    dialog.OpenTicket = nullptr;
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NEED_CALC_UPDATE, BN_CLICKED),
                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_NEED_CALC_UPDATE)->GetSafeHwnd()));

    // Lets the dialog handle its paint messages before its picture is taken.
    qel::gui::PumpFor(30);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), GalleryPath(L"need-calculator.png")));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(dialog.GetSafeHwnd()), 0) << "the display shows it as drawn";
    }
}

TEST_F(NeedCalcDlgTest, CoverOpensATicketForTheSmallerOfNeedAndPosition)
{
    AddPosition("IBM", 300, 5, 5.05);   // need 2001, position 300
    AddPosition("MSFT", -50, 99, 100);  // need 101, position 50
    AddPosition("FLAT", 0, 10, 11);
    AddPosition("NOQT", 10, 0, 0);
    Item->Need = 10000;
    CNeedCalcDlg& dialog = Open();
    std::vector<Ticket> tickets;
    // The hook takes the place of the program's openers, so this test sees the chosen side and
    // quantity without any order window.
    dialog.OpenTicket = [&](const CPositionItemEx& position, const CString& side, int qty, CQuoteInfo*) {
        tickets.push_back({CString(position.Sym), side, qty});
    };
    struct Case {
        LPCTSTR sym;
        bool covers;
        LPCTSTR side;
        int qty;
    };
    // A long is covered by selling and a short by buying. MSFT needs 101 but holds 50, so 50 is
    // taken. NOQT has a need of 0, which makes the quantity 0, yet its ticket still opens; FLAT
    // has nothing to cover.
    const Case cases[] = {
        {_T("IBM"), true, _T("SELL"), 300},
        {_T("MSFT"), true, _T("BUY"), 50},
        {_T("FLAT"), false, nullptr, 0},
        {_T("NOQT"), true, _T("SELL"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.sym).GetString());
        tickets.clear();
        SelectOnly(dialog, RowOf(dialog, c.sym));
        EXPECT_EQ(dialog.CanCover(), c.covers);
        dialog.SendMessage(WM_COMMAND, ID_NEED_CALC_COVER, 0);
        // The command is sent even where CanCover is false, which checks that the handler itself
        // opens nothing for a flat row.
        ASSERT_EQ(tickets.size(), c.covers ? 1u : 0u);
        if (c.covers) {
            EXPECT_EQ(tickets[0].side, c.side);
            EXPECT_EQ(tickets[0].qty, c.qty);
        }
    }
    SelectOnly(dialog, -1);
    EXPECT_FALSE(dialog.CanCover()) << "no row";
}

namespace {

// The cover ticket through the program's openers: each instrument's order
// window, given the side and the quantity.
class NeedCalcOpenersTest : public NeedCalcDlgTest {
protected:
    void SetUp() override
    {
        NeedCalcDlgTest::SetUp();
        SetWindowKindClasses(KindLevelOneOe, RUNTIME_CLASS(CNeedLevelOneFrame), RUNTIME_CLASS(CNeedTicketView));
        SetWindowKindClasses(KindFuturesOe, RUNTIME_CLASS(CNeedLadderFrame), RUNTIME_CLASS(CNeedTicketView));
        SetWindowKindClasses(KindOptionsOe, RUNTIME_CLASS(CNeedOptionsFrame), RUNTIME_CLASS(CNeedTicketView));
        // The process id keeps test runs at the same time in separate folders; the removal below
        // clears what an earlier process with the same id may have left.
        m_folder = std::filesystem::temp_directory_path() / ("qel-needcalc-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        // Saved before the change so that TearDown can restore it.
        m_previous = qel::GetWorkingFolder();
        qel::SetWorkingFolder(CString(m_folder.c_str()));
        Global.LastStateIni = _T(".\\$QelLast.ini");
        Global.StationCfg.Features |= 0x1000 | 0x100000; // futures, options
        Main = std::make_unique<CMainFrame>(Global);
        ASSERT_TRUE(Main->CreateMainWindow(_T("Manager")));
        RegisterStandInTemplates(m_app, Global);
        OpenedTickets().clear();
    }
    void TearDown() override
    {
        // The loop ends only because destroying a frame takes it off Global.Frames.
        while (!Global.Frames.IsEmpty())
            Global.Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        // The base closes the dialog and clears the cache while the main window still exists.
        NeedCalcDlgTest::TearDown();
        Main->DestroyWindow();
        Main.reset();
        qel::gui::ReleaseDocTemplates(&m_app);
        Global.WindowTemplates.clear();
        WindowClassTable().clear();
        // The working folder is moved back before the temporary one is deleted.
        qel::SetWorkingFolder(m_previous);
        std::filesystem::remove_all(m_folder);
    }
    std::filesystem::path m_folder;
    CString m_previous;
    std::unique_ptr<CMainFrame> Main;
    CWinApp m_app{_T("NeedCalc")};
};

// No hook is set here, so the command runs through the real openers, and the instrument letter
// decides which substitute frame records the ticket.
TEST_F(NeedCalcOpenersTest, CoverOpensTheInstrumentsWindowWithTheSideAndTheQuantity)
{
    AddPosition("IBM", 300, 5, 5.05);                 // need 2001
    // The one case where the need is the limit: int(10,000 / 4001 + 1) = 3, below the 6 held
    // short. The other two are limited by their positions, 300 and 80.
    AddPosition("ESZ6", -6, 4000, 4001, 'F');         // need 3
    AddPosition("AAPL C150", 80, 2, 2.1, 'O');        // need 5001
    CNeedCalcDlg& dialog = Open();
    struct Case {
        LPCTSTR sym;
        int kind;
        LPCTSTR side;
        int qty;
    };
    const Case cases[] = {
        {_T("IBM"), KindLevelOneOe, _T("SELL"), 300},
        {_T("ESZ6"), KindFuturesOe, _T("BUY"), 3},
        {_T("AAPL C150"), KindOptionsOe, _T("SELL"), 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.sym).GetString());
        OpenedTickets().clear();
        SelectOnly(dialog, RowOf(dialog, c.sym));
        dialog.SendMessage(WM_COMMAND, ID_NEED_CALC_COVER, 0);
        ASSERT_EQ(OpenedTickets().size(), 1u);
        const COpenedTicket& opened = OpenedTickets().front();
        EXPECT_EQ(opened.kind, c.kind);
        EXPECT_EQ(opened.symbol, CString(c.sym));
        EXPECT_EQ(opened.account, _T("ACC1"));
        EXPECT_EQ(opened.side, CString(c.side));
        EXPECT_EQ(opened.qty, c.qty);
    }
}

} // namespace
