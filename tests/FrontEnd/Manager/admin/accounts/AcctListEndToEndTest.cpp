// The account list against the protocol peers: opened from "&Windows" after
// the demo login over a market of its own (accounts with their own rates, a
// clearing firm, the three states, one disabled for deletion, a futures
// account), the commission schedules asked for and their names taken, every
// account listed, a pushed change taken, the window grabbed in two themes
// with and without highlighting.
#include "../../core/app/session/PeerLogin.h"
#include "../../trading/ListMouse.h"
#include "../../trading/PeerWindowSupport.h"
#include "AcctListFixture.h"
#include "AlSheetFixture.h"

#include "FrontEnd/Manager/admin/accounts/AccountListIds.h"
#include "FrontEnd/Manager/admin/accounts/AcctListCells.h"
#include "FrontEnd/Manager/admin/accounts/AlAcctSheet.h"
#include "FrontEnd/Manager/admin/accounts/AlGeneralPage.h"
#include "FrontEnd/Manager/admin/accounts/AlSymbolPage.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/Document.h"

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

constexpr UINT AccountListCommand = 32836;

class AcctListEndToEnd : public CPeerLoginTest {
protected:
    AcctListEndToEnd() : CPeerLoginTest(Options()) {}
    ~AcctListEndToEnd() override { std::remove(MarketPath().c_str()); }
    static std::string MarketPath() { return "/tmp/qel-account-list-market-" + std::to_string(::getpid()) + ".txt"; }
    static CPeerOptions Options()
    {
        std::ofstream(MarketPath()) << "seed 11\n"
                                       "account DEMO-A1 type=cash cash=100000 bp=100000 comm=STD bo=MSTR-1 desc=\"Demo cash\"\n"
                                       "account DEMO-A2 type=margin cash=250000 bp=1000000 clear=PENSON rate=0.3 unit=C "
                                       "add=-0.5 flags=0x40000 flags2=0x4C0 maxloss=2500\n"
                                       "account DEMO-A3 type=margin cash=50000 bp=200000 status=1 comm=ACTIVE\n"
                                       "account DEMO-A4 type=margin cash=80000 bp=320000 status=1 flags3=8 comm=STD\n"
                                       "account DEMO-A5 type=cash cash=10000 bp=10000 status=2 rate=2 unit=D\n"
                                       "account DEMO-F6 type=margin cash=50000 bp=50000 instrument=F flags=0x4000\n"
                                       "equity IBM exch=N price=162.40\n"
                                       "equity MSFT exch=Q price=410.10\n"
                                       "dest NSDQ instruments=E\n"
                                       "route DEMO-A1 dests=NSDQ\n"
                                       "comm STD rate=0.005 unit=S min=1 max=25\n"
                                       "comm ACTIVE rate=0.003 unit=S\n";
        CPeerOptions options;
        options.MarketFile = MarketPath();
        return options;
    }
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        acctlist_test::InstallAccountList(m_app, *H.Global);
    }
    void TearDown() override
    {
        CloseTestWindows(m_app, *H.Global);
        CPeerLoginTest::TearDown();
    }
    std::vector<CPeerFrame> CommListRequests() const
    {
        std::vector<CPeerFrame> out;
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            for (const CPeerFrame& f : Peers.ConnectServer(i)->FramesOfType(MsgTypes::CommListRqstMsg))
                if (!f.Sent)
                    out.push_back(f);
        return out;
    }
    // After the demo login, as a super manager with account maintenance,
    // the list opened from its menu command. With `prepare`, the program
    // starts again first and `prepare` sees the new core before the login.
    void OpenAsSuperManager(CAcctListFrame*& frame, const std::function<void(CGlobal&)>& prepare = {})
    {
        if (prepare) {
            ASSERT_TRUE(RestartAndLogIn([&](CGlobal& fresh) {
                acctlist_test::InstallAccountList(m_app, fresh);
                prepare(fresh);
            })) << H.LogText();
        } else {
            ASSERT_TRUE(LogIn()) << H.LogText();
        }
        CGlobal& global = *H.Global;
        ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.FindAccount(L"DEMO-F6") != nullptr; })) << H.LogText();
        global.StationType = _T('S');
        global.AllowAcctMaint = true;
        H.Frame->SendMessage(WM_COMMAND, AccountListCommand);
        frame = dynamic_cast<CAcctListFrame*>(global.Frames.GetTail());
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->View, nullptr);
    }
    CWinApp m_app{_T("AcctListEndToEnd")};
};

TEST_F(AcctListEndToEnd, TheListOpensAsksForTheSchedulesAndShowsEveryAccount)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.FindAccount(L"DEMO-F6") != nullptr; })) << H.LogText();
    const std::size_t before = CommListRequests().size();

    const int frames = static_cast<int>(global.Frames.GetCount());
    H.Frame->SendMessage(WM_COMMAND, AccountListCommand);
    ASSERT_EQ(static_cast<int>(global.Frames.GetCount()), frames + 1);
    auto* frame = dynamic_cast<CAcctListFrame*>(global.Frames.GetTail());
    ASSERT_NE(frame, nullptr) << "the account list, not a stand-in";
    ASSERT_NE(frame->View, nullptr);
    CAcctListView& view = *frame->View;
    H.Frame->SendMessage(WM_COMMAND, AccountListCommand);
    EXPECT_EQ(static_cast<int>(global.Frames.GetCount()), frames + 1) << "a second choice brings it forward";

    // The request, addressed to this window, and its reply's names.
    ASSERT_TRUE(H.PumpUntil([&] { return CommListRequests().size() > before; })) << H.LogText();
    const CPeerFrame request = CommListRequests().back();
    EXPECT_EQ(request.Field("Station"), "DEMO1");
    EXPECT_EQ(request.Field("SourceThreadId"), std::to_string(frame->GetFrameId()));
    ASSERT_NE(global.ServerSocket, nullptr);
    const CDataSocket& link = *global.ServerSocket;
    EXPECT_EQ(request.Field("SourceHostName"), link.LocalHostName.GetString());
    EXPECT_EQ(request.Field("SourceIp"), link.LocalAddress.GetString());
    EXPECT_EQ(request.Field("SourcePort"), std::to_string(link.LocalPort));
    ASSERT_TRUE(H.PumpUntil([&] { return view.ScheduleNames.size() == 2; })) << H.LogText();

    EXPECT_EQ(acctlist_test::Shown(view),
              (std::vector<std::string>{"DEMO-A1", "DEMO-A2", "DEMO-A3", "DEMO-A4", "DEMO-A5", "DEMO-F6"}));
    const auto cell = [&](int row, int column) { return qel::WideToUtf8(view.CellText(row, column).GetString()); };
    EXPECT_EQ(cell(0, 3), "MSTR-1");
    EXPECT_EQ(cell(0, acctlist::ColRate), "N/A");
    EXPECT_EQ(cell(1, acctlist::ColRate), "0.3 /shr");
    EXPECT_EQ(cell(1, acctlist::ColAdd), "-0.5");
    EXPECT_EQ(cell(1, 15), "PENSON");
    EXPECT_EQ(cell(4, acctlist::ColRate), "2 /ord");
    EXPECT_EQ(cell(2, acctlist::ColStatus), "Disabled");
    EXPECT_EQ(cell(3, acctlist::ColStatus), "Disabled/delete");
    EXPECT_EQ(cell(4, acctlist::ColStatus), "Close/cxl only");
    EXPECT_EQ(cell(5, acctlist::ColInst), "Futures");
    EXPECT_EQ(cell(5, acctlist::ColDayBp), "0.00") << "a futures account's exposure limit";
    EXPECT_EQ(cell(0, acctlist::ColDayBp), "") << "no buying power control";
    EXPECT_EQ(frame->StatusBar.GetPaneText(1), CString(_T("6 Entries")));

    // A change the server pushes reaches the list through the dispatcher
    // once the cache holds it: the drawn texts are made again.
    CAcctMaintRqstMsg change;
    change.Action = 'C';
    change.Acct = "DEMO-A1";
    change.Instrument = 'E';
    change.AcctStatus = 2;
    change.UpdateFields = 0x02;
    change.OriginPid = CStringA(global.CmdLine.m_strPid);
    ASSERT_TRUE(global.SendToServer(&change));
    ASSERT_TRUE(H.PumpUntil([&] { return cell(0, acctlist::ColStatus) == "Close/cxl only"; })) << H.LogText();
    EXPECT_EQ(global.Cache.FindAccount(L"DEMO-A1")->AcctStatus, 2);

    // The window in two themes, with and without highlighting.
    frame->MoveWindow(40, 40, 900, 260);
    struct Look {
        int theme;
        bool highlight;
        const char* png;
    };
    for (const Look& look : {Look{100, false, "account-list.png"}, Look{100, true, "account-list-dark-highlight.png"},
                             Look{7, false, "account-list-snow.png"}, Look{7, true, "account-list-snow-highlight.png"}}) {
        view.SkinTheme = look.theme;
        view.HiliteByAcctStatus = look.highlight;
        view.ApplySkinTheme();
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                              qel::Utf8ToWide(trading_test::PngNextToTests(look.png).c_str())))
            << look.png;
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << look.png;
        }
    }

    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(global.FindWindowOfKind(CAcctListFrame::Kind), nullptr);
}

// Each drawn row fills the two-pixel strip at x 2 with its odd or even
// background, whether grid lines are drawn or not.
TEST_F(AcctListEndToEnd, EachRowFillsTheStripAtItsLeftEdgeWithItsBackground)
{
    CAcctListFrame* frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenAsSuperManager(frame));
    CAcctListView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.ShownCount() == 6; })) << H.LogText();
    frame->MoveWindow(40, 40, 900, 300);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    CListCtrl& list = view.GetListCtrl();
    view.HiliteByAcctStatus = false;
    for (const int theme : {1, 4, 7}) {
        const AcctListTheme colours = AcctListThemeOf(theme);
        for (const bool grid : {true, false}) {
            view.SkinTheme = theme;
            view.SkinGridLines = grid;
            view.ApplySkinTheme();
            qel::gui::PumpPending();
            const qel::gui::CWindowImage image = qel::gui::GrabWindow(list.GetSafeHwnd(), TRUE);
            ASSERT_FALSE(image.IsNull());
            EXPECT_TRUE(pstest::RowStripsFilled(list, image, 2, colours.Odd, colours.Even))
                << "theme " << theme << " grid " << grid;
        }
    }
}

// Add, Edit and Delete of the list run the account sheet: Edit on the
// selected account, disabled without one; Delete asks first.
TEST_F(AcctListEndToEnd, TheAccountCommandsRunTheAccountSheet)
{
    CGlobal& global = *H.Global;
    CAcctListFrame* frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenAsSuperManager(frame));
    CAcctListView& view = *frame->View;
    std::vector<CString> captions;
    global.ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
        if (dynamic_cast<CAlAcctSheet*>(sheet) == nullptr)
            return IDCANCEL;
        sheet->Create();
        CString caption;
        sheet->GetWindowText(caption);
        captions.push_back(caption);
        sheet->DestroyWindow();
        return IDCANCEL;
    };
    const auto enabled = [&](UINT id) {
        bool on = false;
        struct Probe : CCmdUI {
            bool* on;
            void Enable(BOOL b) override { *on = b != FALSE; }
        } probe;
        probe.on = &on;
        probe.m_nID = id;
        probe.DoUpdate(&view, FALSE);
        return on;
    };
    view.GetListCtrl().SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_TRUE(enabled(acctlist::AddAccountCommand));
    EXPECT_FALSE(enabled(acctlist::EditAccountCommand)) << "no account selected";
    view.SendMessage(WM_COMMAND, acctlist::AddAccountCommand);
    view.GetListCtrl().SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(enabled(acctlist::EditAccountCommand));
    EXPECT_TRUE(enabled(acctlist::DeleteAccountCommand));
    view.SendMessage(WM_COMMAND, acctlist::EditAccountCommand);
    global.ModalSheetHook = nullptr;
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[1], CString(_T("Edit Account [DEMO-A3]")));
    qel::gui::QueueMessageBoxAnswer(IDNO);
    view.SendMessage(WM_COMMAND, acctlist::DeleteAccountCommand);
    EXPECT_NE(global.Cache.FindAccount(L"DEMO-A3"), nullptr) << "No deletes nothing";
}

// The General page of the sheet that the list's Add runs is made of the
// program's own controls: the account name and import fields, the
// currency list, and the skinned edits and lists.
TEST_F(AcctListEndToEnd, TheGeneralPageIsMadeOfTheProgramsControls)
{
    CGlobal& global = *H.Global;
    CAcctListFrame* frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenAsSuperManager(frame));
    CAcctListView& view = *frame->View;
    int runs = 0;
    global.ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
        if (dynamic_cast<CAlAcctSheet*>(sheet) == nullptr)
            return IDCANCEL;
        ++runs;
        sheet->Create();
        sheet->ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        CAlAcctPage& general = *view.Slots.General;
        EXPECT_NE(dynamic_cast<CAcctEdit*>(general.GetDlgItem(IDC_ALG_NAME)), nullptr);
        EXPECT_NE(dynamic_cast<CCurrencyCombo*>(general.GetDlgItem(IDC_ALG_CURRENCY)), nullptr);
        auto* from = dynamic_cast<CAcctCombo*>(general.GetDlgItem(IDC_ALG_FROM));
        EXPECT_TRUE(from != nullptr && from->m_edit.GetSafeHwnd() != nullptr) << "the import list, its edit taken over";
        for (int id : {IDC_ALG_DESCRIPTION, IDC_ALG_BO_ACCT, IDC_ALG_FDID, IDC_ALG_USER1, IDC_ALG_USER5, IDC_ALG_NOTES,
                       IDC_ALG_CQG_ACCT})
            EXPECT_NE(dynamic_cast<CQelEdit*>(general.GetDlgItem(id)), nullptr) << id;
        for (int id : {IDC_ALG_INSTRUMENT, IDC_ALG_STATUS, IDC_ALG_TYPE, IDC_ALG_OATS, IDC_ALG_CLASS, IDC_ALG_ORIGIN,
                       IDC_ALG_ACCT_TYPE, IDC_ALG_DEPT, IDC_ALG_GROUP, IDC_ALG_BO_GROUP, IDC_ALG_CLEARING})
            EXPECT_NE(dynamic_cast<CQelCombo*>(general.GetDlgItem(id)), nullptr) << id;
        // The lists keep what the page fills them with.
        CString text;
        general.GetDlgItemText(IDC_ALG_CURRENCY, text);
        EXPECT_EQ(text, CString(_T("USD")));
        EXPECT_EQ(static_cast<CComboBox*>(general.GetDlgItem(IDC_ALG_CURRENCY))->GetCount(), 12);
        sheet->DestroyWindow();
        return IDCANCEL;
    };
    view.SendMessage(WM_COMMAND, acctlist::AddAccountCommand);
    global.ModalSheetHook = nullptr;
    EXPECT_EQ(runs, 1);
}

TEST_F(AcctListEndToEnd, AnEditFromTheListSendsItsSymbolLimitsAndTheUpdateComesBack)
{
    CGlobal& global = *H.Global;
    CAcctListFrame* frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenAsSuperManager(frame));
    CAcctListView& view = *frame->View;
    ASSERT_EQ(acctlist_test::Shown(view)[1], "DEMO-A2");
    global.ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
        auto* accounts = dynamic_cast<CAlAcctSheet*>(sheet);
        if (accounts == nullptr)
            return IDCANCEL;
        sheet->Create();
        sheet->ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        CAlSymbolPg& symbols = *view.Slots.Symbol;
        alsheet_test::LeaveGeneralPage(view.Slots, *accounts, &symbols);
        EXPECT_EQ(symbols.List.GetItemCount(), 0) << "this market gives DEMO-A2 no symbol limits";
        global.ModalDialogHook = [&](CDialog* d) -> INT_PTR {
            auto* dialog = dynamic_cast<CAddEditSymCtrlDlg*>(d);
            if (dialog == nullptr)
                return IDCANCEL;
            dialog->Create(CAddEditSymCtrlDlg::IDD, &symbols);
            dialog->SetDlgItemText(IDC_ALSD_SYMBOL, _T("IBM"));
            dialog->CheckDlgButton(IDC_ALSD_QTY_ON, BST_CHECKED);
            dialog->SetDlgItemText(IDC_ALSD_QTY, _T("300"));
            dialog->OnOK();
            dialog->DestroyWindow();
            return IDOK;
        };
        symbols.OnAdd();
        global.ModalDialogHook = nullptr;
        EXPECT_EQ(symbols.List.GetItemText(0, 3), CString(_T("300")));
        const bool ok = accounts->CheckOk();
        sheet->DestroyWindow();
        return ok ? IDOK : IDCANCEL;
    };
    view.GetListCtrl().SetItemState(-1, 0, LVIS_SELECTED);
    view.GetListCtrl().SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    view.SendMessage(WM_COMMAND, acctlist::EditAccountCommand);
    global.ModalSheetHook = nullptr;
    // The request's items, the pushed update into the cache, the list's row
    // still the account's.
    ASSERT_TRUE(H.PumpUntil([&] {
        CList<CRiskItem*, CRiskItem*>* list = nullptr;
        return global.Cache.m_mapRiskItemLists.Lookup(_T("DEMO-A2"), list) && list != nullptr && !list->IsEmpty()
               && list->GetHead()->Product == "IBM" && list->GetHead()->QtyLmt == 300;
    })) << H.LogText();
    qel::gui::PumpPending();
    EXPECT_FALSE(view.RowsStale());
    EXPECT_EQ(acctlist_test::Shown(view).size(), 6u);
    EXPECT_EQ(acctlist_test::Shown(view)[1], "DEMO-A2");
    // The stored Flags2 0x4C0: "Allow sell to open" (0x40) goes back as it
    // was, the hidden 15-second rule (0x400) and 0x80 go out clear.
    std::vector<CPeerFrame> sent;
    for (const CPeerFrame& f : LoggedInConnectServer()->Frames())
        if (f.Type == MsgTypes::AcctMaintRqstMsg)
            sent.push_back(f);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("Flags2"), std::to_string(0x40));
    EXPECT_EQ(sent[0].Field("Flags"), std::to_string(0x40000));
}


// A spread filled leg by leg leaves the cache its member rows. A redirect
// to another connect server keeps them, and the account list the new login
// loads frees them: the list still shows every account.
TEST_F(AcctListEndToEnd, TheListKeepsItsAccountsWhenTheSpreadRowsGoAfterAReconnect)
{
    CGlobal& global = *H.Global;
    CAcctListFrame* frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenAsSuperManager(frame));
    CAcctListView& view = *frame->View;
    const std::vector<std::string> all{"DEMO-A1", "DEMO-A2", "DEMO-A3", "DEMO-A4", "DEMO-A5", "DEMO-F6"};
    ASSERT_EQ(acctlist_test::Shown(view), all);

    COrderMsg spread;
    spread.AddReason(MsgReasons::Create);
    spread.Acct = "DEMO-A1";
    spread.Sym = "IBM";
    spread.Side = 'B';
    spread.Qty = 10;
    spread.PriceType = PriceTypes::Mkt;
    spread.Tif = 'D';
    spread.Dest = "NSDQ";
    spread.Instrument = 'E';
    spread.SourceThreadId = CGlobal::FrameIdOf(global.MainFrame);
    for (const auto& [sym, side] : {std::pair{"IBM", 'B'}, std::pair{"MSFT", 'S'}}) {
        auto* leg = new COrderLegItem;
        leg->LegInstrument = 'E';
        leg->LegSym = sym;
        leg->LegSide = side;
        leg->LegRatioQty = 1;
        spread.LegList.Add(leg);
    }
    ASSERT_TRUE(global.SendToServer(&spread));
    ASSERT_TRUE(H.PumpUntil([&] { return !global.Cache.m_mapPosRows.IsEmpty(); })) << H.LogText();

    // The connect server sends the program on to another one: the session
    // data stay, and the new login loads the accounts again.
    CPeerServer* first = LoggedInConnectServer();
    ASSERT_NE(first, nullptr);
    CPeerServer* second = first == Peers.ConnectServer(0) ? Peers.ConnectServer(1) : Peers.ConnectServer(0);
    const auto accountsRegistered = [&] {
        for (const CPeerFrame& f : second->FramesOfType(MsgTypes::RegisterMsg))
            if (!f.Sent && f.Field("Registering") == "1")
                return true;
        return false;
    };
    first->SendRedirect("127.0.0.1", second->TlsPort());
    ASSERT_TRUE(H.PumpUntil([&] { return global.LoggedIn && second->LoggedInCount() == 1; })) << H.LogText();
    ASSERT_TRUE(H.PumpUntil(accountsRegistered)) << H.LogText();
    qel::gui::PumpPending();
    EXPECT_EQ(acctlist_test::Shown(view), all);
    EXPECT_EQ(frame->StatusBar.GetPaneText(1), CString(_T("6 Entries")));
}

// The caption: the title label of the command line, then the delayed-data
// and demo-system prefixes, then the trader id; a flag that changes while
// the window is open keeps that order.
TEST_F(AcctListEndToEnd, TheCaptionPutsTheLabelFirstThenDelayedThenDemo)
{
    CPeerStation station = Peers.Station();
    station.SessionFlags |= 0x20; // a demo system
    Peers.SetStation(station);
    CAcctListFrame* frame = nullptr;
    // The label of the command line, taken as the main window takes it
    // when the program starts.
    ASSERT_NO_FATAL_FAILURE(OpenAsSuperManager(frame, [](CGlobal& global) {
        global.CmdLine.Label = L"Desk 7";
        global.Settings.LoadTitleLabel();
    }));
    CGlobal& global = *H.Global;
    ASSERT_TRUE(global.DemoFlag);
    // The document's title, which the frame's caption shows.
    const auto caption = [&] { return qel::WideToUtf8(frame->GetActiveDocument()->GetTitle().GetString()); };
    EXPECT_EQ(caption(), "Desk 7 - DEMO SYSTEM - DEMO1");

    LoggedInConnectServer()->PushGeneral(90015);
    ASSERT_TRUE(H.PumpUntil([&] { return global.MarketDataDelayed; })) << H.LogText();
    qel::gui::PumpPending();
    EXPECT_EQ(caption(), "Desk 7 - Market Data Delayed - DEMO SYSTEM - DEMO1");

    // Taken again after the next login: still one of each.
    frame->RegisterForUpdates();
    EXPECT_EQ(caption(), "Desk 7 - Market Data Delayed - DEMO SYSTEM - DEMO1");
}

} // namespace
