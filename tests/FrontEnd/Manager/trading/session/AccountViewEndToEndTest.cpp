// The main window's account list against the protocol peers: the demo
// accounts listed with live figures, and a supervisor station's account
// actions (a max loss in per cent, a status change) carried out by the
// connect peer and coming back into the row.
#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/trading/accountview/DravonView.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Gui/CommCtrl.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Runs the real main frame with the account list against the peer servers. A test logs in through
// LogInWithAccountList, calls Tick to bring the rows up to date and then reads cells, or sends a
// command and pumps messages until the peer's answer has changed the cached account.
class AccountViewEndToEnd : public CPeerLoginTest {
protected:
    AccountViewEndToEnd() = default;
    explicit AccountViewEndToEnd(CPeerOptions options) : CPeerLoginTest(std::move(options)) {}
    // The factory is held statically and outlives the fixture, so it is cleared to keep a later
    // test from getting this account view.
    void TearDown() override
    {
        CMainFrame::AccountViewFactory() = nullptr;
        CPeerLoginTest::TearDown();
    }
    // Logged in with the account list open and the positions in.
    CDravonView* LogInWithAccountList()
    {
        // The view class is installed before the frame creates its view, and the view exists
        // before the login, so it is there when the accounts arrive. No view, a failed login,
        // positions that do not come in time or a view of another class all give null.
        InstallAccountView(*H.Global);
        H.Frame->CreateAccountView();
        if (H.Frame->AccountView == nullptr || !LogIn())
            return nullptr;
        if (!H.PumpUntil([&] { return H.Global->Cache.IsPositionListDone(); }, 10000))
            return nullptr;
        return dynamic_cast<CDravonView*>(H.Frame->AccountView);
    }
    // The names are returned in row order without the trailing "*", so the comparison does not
    // depend on whether the quotes are in yet.
    static std::vector<std::string> Rows(CDravonView& view)
    {
        std::vector<std::string> rows;
        CListCtrl& list = view.GetListCtrl();
        for (int row = 0; row < list.GetItemCount(); ++row) {
            CString name = list.GetItemText(row, 0);
            name.TrimRight(_T('*'));
            rows.push_back(CStringA(name).GetString());
        }
        return rows;
    }
    // Goes through all rows and also clears the others, so a command that follows acts on this
    // account alone. An unknown account leaves nothing selected and gives false. The mask limits
    // the change to the selection bit.
    static bool SelectOnly(CDravonView& view, const char* account)
    {
        CListCtrl& list = view.GetListCtrl();
        bool found = false;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            CString name = list.GetItemText(row, 0);
            name.TrimRight(_T('*'));
            const bool it = name == CString(account);
            found = found || it;
            list.SetItemState(row, it ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
        return found;
    }
    // Calls the timer's handler directly, so the figures are brought up to date at once and not
    // when the timer next fires.
    void Tick() { H.Frame->OnAccountTimer(CMainFrame::AccountUpdateTimer); }
};

TEST_F(AccountViewEndToEnd, TheDemoAccountsAreListedWithTheirFigures)
{
    CDravonView* view = LogInWithAccountList();
    ASSERT_NE(view, nullptr) << H.LogText();
    Tick();
    EXPECT_EQ(Rows(*view), (std::vector<std::string>{"DEMO-A1", "DEMO-A2", "DEMO-A3", "DEMO-A4"}));
    CItemInfo* item = nullptr;
    ASSERT_TRUE(H.Global->Cache.m_mapItemInfo.Lookup(L"DEMO-A2", item));
    // Short shares count by their size, not as a deduction: 200 + 100 = 300.
    EXPECT_EQ(view->GetCellText(item, 3), _T("300")) << "200 AAPL and 100 MSFT short";
    EXPECT_EQ(H.Frame->StatusBar.GetPaneText(CDravonView::EntriesPane), _T("4 Entries"));
}

// Until an account's quotes are in, its name carries the "*" that marks its
// figures as made without all quotes; the figures show meanwhile.
TEST_F(AccountViewEndToEnd, TheFiguresShowWithTheMarkerUntilTheQuotesAreIn)
{
    // Sets or removes a filter on each region's quote server that is there. Only quote requests
    // are held, so the login and the positions still come through.
    const auto holdQuotes = [&](bool hold) {
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
            if (CPeerServer* server = Peers.QuoteServer(region))
                server->HoldRequests(hold ? std::function<bool(const CPeerFrame&)>(
                                                [](const CPeerFrame& f) { return f.Type == MsgTypes::QuoteRqstMsg; })
                                          : nullptr);
    };
    // The hold has to be in place before the login, or the first quote requests could be answered
    // and the marker might be gone before it is checked.
    holdQuotes(true);
    CDravonView* view = LogInWithAccountList();
    ASSERT_NE(view, nullptr) << H.LogText();
    Tick();
    CItemInfo* item = nullptr;
    ASSERT_TRUE(H.Global->Cache.m_mapItemInfo.Lookup(L"DEMO-A2", item));
    ASSERT_EQ(view->GetCellText(item, 0), _T("DEMO-A2*")) << "the quotes are held";
    for (int column : {4, 5, 6, 33, 40, 49, 55, 57})
        EXPECT_FALSE(view->GetCellText(item, column).IsEmpty()) << column;

    // The filter is removed before the held requests are released, so a request arriving in
    // between is not held with nothing left to release it.
    holdQuotes(false);
    for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
        if (CPeerServer* server = Peers.QuoteServer(region))
            server->ReleaseHeldRequests();
    // The tick is part of the condition because the cell changes only when the list is updated;
    // pumping messages alone might not refresh it.
    ASSERT_TRUE(H.PumpUntil([&] {
        Tick();
        return view->GetCellText(item, 0) == _T("DEMO-A2");
    })) << H.LogText();
    EXPECT_FALSE(view->GetCellText(item, 5).IsEmpty());
    EXPECT_FALSE(view->GetCellText(item, 6).IsEmpty());
}

// A supervisor station (account maintenance and max loss rights) over a
// market of its own: an account with a max loss limit in dollars and other
// Flags3 bits, one in lite mode.
class SupervisorEndToEnd : public AccountViewEndToEnd {
protected:
    // Options is static because it runs before the base class is constructed: the market file has
    // to be written before the peers are given its path.
    SupervisorEndToEnd() : AccountViewEndToEnd(Options()) {}
    // The file stays until the fixture goes, since the peers are given its path and not its
    // contents.
    ~SupervisorEndToEnd() override { std::remove(MarketPath().c_str()); }
    // The process id keeps test programs running at the same time from writing to each other's
    // file.
    static std::string MarketPath() { return "/tmp/qel-supervisor-market-" + std::to_string(::getpid()) + ".txt"; }
    static CPeerOptions Options()
    {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is handed on.
        std::ofstream(MarketPath()) << "seed 7\n"
                                       "account DEMO-A1 type=cash cash=100000 bp=100000 comm=STD\n"
                                       "account SUP-M1 type=margin cash=100000 bp=400000 comm=STD flags=0x40000 "
                                       "flags3=0x40 maxloss=5000\n"
                                       "account SUP-L1 type=margin cash=100000 bp=400000 comm=STD flags=0x40000 "
                                       "flags3=0x4400 maxlosspct=3 minbal=20000 flags4=0\n"
                                       "equity IBM exch=N price=162.40\n"
                                       "dest NSDQ instruments=E\n"
                                       "route DEMO-A1 dests=NSDQ\n"
                                       "route SUP-M1 dests=NSDQ\n"
                                       "route SUP-L1 dests=NSDQ\n"
                                       "comm STD rate=0.005 unit=S min=1 max=25\n";
        CPeerOptions options;
        options.MarketFile = MarketPath();
        options.Station.Features[0] = 0x400000;
        options.Station.Features[1] = 0x200 | 0x4;
        return options;
    }
};

// Follows one adjustment all the way: the command is enabled for the selected account, the editor
// changes the values, the peer receives the request, and its update changes the cached account and
// then the row.
TEST_F(SupervisorEndToEnd, AMaxLossInPerCentReachesThePeersAndComesBackWithTheOtherFlagsKept)
{
    CDravonView* view = LogInWithAccountList();
    ASSERT_NE(view, nullptr) << H.LogText();
    CGlobal& global = *H.Global;
    CAcctItem* account = global.Cache.FindAccount(L"SUP-M1");
    ASSERT_NE(account, nullptr);
    ASSERT_EQ(account->Flags3, 0x40);
    // The account in lite mode is tried first, to show that the command depends on the selected
    // account and not on the station's rights alone.
    ASSERT_TRUE(SelectOnly(*view, "SUP-L1"));
    EXPECT_FALSE(view->IsAccountCommandEnabled(CDravonView::IdAdjustMaxLoss)) << "lite mode";
    ASSERT_TRUE(SelectOnly(*view, "SUP-M1"));
    ASSERT_TRUE(view->IsAccountCommandEnabled(CDravonView::IdAdjustMaxLoss));
    // Takes the place of the adjustment dialog. It is handed the current limit, 5000 in dollars,
    // changes it to 2.5 per cent, and returns true to accept.
    view->AdjustmentEditor = [](CDravonView::CAccountAdjustment& adjustment) {
        EXPECT_EQ(adjustment.Value, 5000);
        EXPECT_FALSE(adjustment.Percent);
        adjustment.Value = 2.5;
        adjustment.Percent = true;
        return true;
    };
    view->OnAccountCommand(CDravonView::IdAdjustMaxLoss);
    CPeerServer* cs = LoggedInConnectServer();
    ASSERT_NE(cs, nullptr);
    // The request travels to the peer through messages, so they are pumped until a frame of type
    // 61 has arrived there.
    ASSERT_TRUE(H.PumpUntil([&] { return !cs->FramesOfType(61).empty(); }));
    // The frame as the peer read it: "Name=value" fields, blank-separated;
    // a field at its default is not sent.
    const std::string text = " " + cs->FramesOfType(61).back().Text + " ";
    // Returns the value between "name=" and the next blank. The leading blank and the "=" make the
    // match exact, so "Flags3" does not find "Flags3Mask" and "MaxLoss" does not find
    // "MaxLossPct". The 2 added to the name's length skips those two characters. A field that was
    // not sent gives an empty string.
    const auto field = [&](const std::string& name) {
        const std::size_t at = text.find(" " + name + "=");
        if (at == std::string::npos)
            return std::string();
        const std::size_t from = at + name.size() + 2;
        return text.substr(from, text.find(' ', from) - from);
    };
    EXPECT_EQ(field("Action"), "C") << text;
    EXPECT_EQ(field("MaxLossPct"), "2.5") << text;
    EXPECT_EQ(field("MaxLoss"), "") << "0, not sent: " << text;
    // The new flags are the old 0x40 with 0x400 added, 0x440, sent in decimal as 1088. The mask is
    // 0x400 alone, 1024, so only that bit is marked as changed.
    EXPECT_EQ(field("Flags3"), std::to_string(0x440)) << text;
    EXPECT_EQ(field("Flags3Mask"), std::to_string(0x400)) << text;
    EXPECT_EQ(field("UpdateFields"), "4") << text;
    // Searched for in the whole text and not through field, which would stop at the first blank.
    // Here the value has two decimals, unlike the "2.5" of the field.
    EXPECT_NE(text.find(",SUP-M1,2.50% "), std::string::npos) << "the tracking text: " << text;

    // The account update: the limit in per cent, the other Flags3 bit kept.
    ASSERT_TRUE(H.PumpUntil([&] { return account->MaxLossPct == 2.5; }, 30000));
    // The wait ends on the percentage alone; the flags and the dollar limit have to be right at
    // the same moment, with the old 5000 gone to 0.
    EXPECT_EQ(account->Flags3, 0x440);
    EXPECT_EQ(account->MaxLoss, 0);
    // The update has changed the cached account; the row's text is read only after a tick has
    // brought it up to date.
    Tick();
    CItemInfo* item = nullptr;
    ASSERT_TRUE(global.Cache.m_mapItemInfo.Lookup(L"SUP-M1", item));
    EXPECT_EQ(view->GetCellText(item, 43).Right(1), _T("%")) << CStringA(view->GetCellText(item, 43)).GetString();

    // A status change is echoed into the row.
    global.AllowAcctMaint = true;
    ASSERT_TRUE(SelectOnly(*view, "SUP-M1"));
    view->OnAccountCommand(CDravonView::IdStatusCloseOnly);
    // The status is not set by the test: it becomes 2 once the peer has answered the command, and
    // the flags must come through that update as they were.
    ASSERT_TRUE(H.PumpUntil([&] { return account->AcctStatus == 2; }, 30000));
    EXPECT_EQ(account->Flags3, 0x440);
}

} // namespace
