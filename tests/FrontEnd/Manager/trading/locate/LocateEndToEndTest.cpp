// The locate monitor against the protocol peers: opened from "&Windows"
// after the demo login, a locate asked for, offered, accepted and counted;
// the window grabbed.
#include "../../core/app/session/PeerLogin.h"
#include "../ListMouse.h"
#include "../PeerWindowSupport.h"
#include "LocateFixture.h"

#include "FrontEnd/Manager/core/app/dialogs/LocateOfferDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>
#include <string>

namespace {

// Sent to the main frame as WM_COMMAND, which is what choosing the menu entry does.
constexpr UINT LocateMonitorCommand = 33329;

// Adds the locate parts to the peer login: the rights the station needs, the installed monitor,
// and helpers that push locate updates through the connect servers and pick the locates out of
// what the servers received.
class LocateEndToEnd : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        // The station is fetched, changed and handed back before the base class sets up, so the
        // rights are there by the time a test logs in. Or-ing the bits in keeps the features the
        // station already has.
        CPeerStation station = Peers.Station();
        station.Features[0] |= CGlobal::MaintenanceRight;
        station.Features[1] |= CGlobal::LocateMonitorRight;
        Peers.SetStation(station);
        CPeerLoginTest::SetUp();
        // Needs the global object, so it follows the base class's SetUp. TearDown goes the other
        // way round and removes the locate parts while that object still exists.
        locate_test::InstallLocate(m_app, *H.Global);
    }
    void TearDown() override
    {
        locate_test::RemoveLocate(m_app, *H.Global);
        CPeerLoginTest::TearDown();
    }
    std::vector<CPeerFrame> ReceivedLocates() const
    {
        // A new list is built on each call, in the order of arrival. Tests can therefore poll it
        // while pumping messages, and take front() for the first locate and back() for the latest.
        std::vector<CPeerFrame> out;
        for (const CPeerFrame& f : trading_test::ReceivedOrders(Peers))
            if (f.Field("Instrument") == "B")
                out.push_back(f);
        return out;
    }
    // A locate update pushed by the connect servers as a real server does.
    bool PushToServers(const COrderUpdateMsg& update)
    {
        // The update comes in as const, so a copy of it is encoded. If encoding fails nothing is
        // pushed and the caller gets false.
        COrderUpdateMsg copy = update;
        CStringA wire;
        if (!copy.QelEncode(wire))
            return false;
        // Every connect server pushes the same frame, so a test need not know which of them
        // carries the account.
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            Peers.ConnectServer(i)->PushFrame(std::string(wire.GetString(), static_cast<std::size_t>(wire.GetLength())));
        return true;
    }
    // A locate order update of account DEMO-A2 at LOCX, as the servers send it.
    static COrderUpdateMsg LocateUpdate(int recordId, const char* tempId, char action, const char* symbol = "IBM")
    {
        COrderUpdateMsg update;
        update.MsgType = 113;
        update.Instrument = 'B';
        // Either id may be left out: 0 with "T77" is an order known by its temporary id only, 8001
        // with an empty text one known by its record id only.
        update.RecordId = recordId;
        update.TempId = tempId;
        update.Action = action;
        update.Object = "DEMO-A2";
        update.Acct = "DEMO-A2";
        update.Sym = symbol;
        update.Side = 'B';
        update.Qty = 100;
        update.LvsQty = 100;
        update.Dest = "LOCX";
        update.OrderTime = "20270104101500";
        return update;
    }
    // Logged in with the order list loaded, the locate monitor opened from
    // the menu.
    CLocateFrame* OpenMonitor()
    {
        // A failed login, a wait that runs out and a frame of another type all end in nullptr, so
        // a caller has to assert the result before using it.
        if (!LogIn())
            return nullptr;
        CGlobal& global = *H.Global;
        // Waiting for the account and for the end of the locate order list keeps rows of the login
        // from arriving later and upsetting a test's row counts.
        if (!H.PumpUntil([&] {
                return global.Cache.FindAccount(L"DEMO-A2") != nullptr && global.Cache.IsOrderListDone('B');
            }))
            return nullptr;
        H.Frame->SendMessage(WM_COMMAND, LocateMonitorCommand);
        // SendMessage has finished opening the window when it returns, and a new frame is the last
        // in the list, hence GetTail.
        auto* frame = dynamic_cast<CLocateFrame*>(global.Frames.GetTail());
        return frame != nullptr && frame->View != nullptr ? frame : nullptr;
    }
    // A member, so that the same object is there for both InstallLocate and RemoveLocate.
    CWinApp m_app{_T("LocateEndToEnd")};
};

TEST_F(LocateEndToEnd, ALocateIsAskedOfferedAcceptedAndCounted)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    ASSERT_TRUE(H.PumpUntil([&] {
        return global.Cache.FindAccount(L"DEMO-A2") != nullptr && global.Cache.IsOrderListDone('B');
    })) << H.LogText();

    // Counted first because the login may have opened frames of its own; only the difference
    // matters.
    const int before = static_cast<int>(global.Frames.GetCount());
    H.Frame->SendMessage(WM_COMMAND, LocateMonitorCommand);
    ASSERT_EQ(static_cast<int>(global.Frames.GetCount()), before + 1);
    auto* frame = dynamic_cast<CLocateFrame*>(global.Frames.GetTail());
    ASSERT_NE(frame, nullptr) << "the locate monitor, not a stand-in";
    ASSERT_NE(frame->View, nullptr);
    CLocateView& view = *frame->View;
    H.Frame->SendMessage(WM_COMMAND, LocateMonitorCommand);
    EXPECT_EQ(static_cast<int>(global.Frames.GetCount()), before + 1) << "a second command only activates it";
    // All four accounts are registered for message type 113, although the account box offers only
    // DEMO-A2.
    for (const wchar_t* account : {L"DEMO-A1", L"DEMO-A2", L"DEMO-A3", L"DEMO-A4"})
        EXPECT_NE(global.RegTable->Lookup(account, 113), nullptr) << qel::WideToUtf8(account);
    EXPECT_TRUE(frame->RowsLoaded);

    // Only the account with the locate permission, only the locate desk.
    ASSERT_EQ(view.AccountBox.GetCount(), 1);
    CString text;
    view.AccountBox.GetLBText(0, text);
    EXPECT_EQ(text, CString(L"DEMO-A2"));
    ASSERT_EQ(view.DestBox.GetCount(), 1);
    view.DestBox.GetLBText(0, text);
    EXPECT_EQ(text, CString(L"LOCX"));

    // The checks in order, each with its focus.
    struct Check {
        int qty;
        const wchar_t* symbol;
        const wchar_t* account;
        const wchar_t* dest;
        // The text of the message box that must come up, compared word for word.
        const char* box;
        CWnd* focus;
    };
    // Each row spoils one field and leaves the others good, so its message can come from that
    // field alone. NOPE and DEMO-A1 differ on purpose: the first is unknown, the second is known
    // but lacks the locate permission.
    const Check checks[] = {
        {0, L"IBM", L"DEMO-A2", L"LOCX", "Quantity must be greater than zero.", &view.QtyEdit},
        {100, L"   ", L"DEMO-A2", L"LOCX", "Please enter a symbol.", &view.SymbolBox},
        {100, L"IBM", L"", L"LOCX", "Please enter or select an account.", &view.AccountBox},
        {100, L"IBM", L"NOPE", L"LOCX", "Entered account is not valid for this trader.", &view.AccountBox},
        {100, L"IBM", L"DEMO-A1", L"LOCX", "Entered account is not enabled for Locate Monitor.", &view.AccountBox},
        {100, L"IBM", L"DEMO-A2", L"", "Please select a destination.", &view.DestBox},
    };
    for (const Check& check : checks) {
        CString qty;
        qty.Format(_T("%d"), check.qty);
        view.QtyEdit.SetWindowText(qty);
        view.SymbolBox.SetWindowText(check.symbol);
        view.AccountBox.SetWindowText(check.account);
        // An empty destination becomes -1, no selection. Any other becomes index 0, since LOCX is
        // the only entry.
        view.DestBox.SetCurSel(*check.dest != 0 ? 0 : -1);
        // Queued before the call, because SendLocateRequest puts up its box and waits for the
        // answer before it returns.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        // Taking the records throws away those of earlier boxes, so the count of one below belongs
        // to this check alone.
        qel::gui::TakeMessageBoxRecords();
        EXPECT_FALSE(view.SendLocateRequest()) << check.box;
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        // If no box came up the queued answer would be left over and could answer a later one, so
        // it is dropped.
        qel::gui::ClearMessageBoxAnswers();
        ASSERT_EQ(boxes.size(), 1u) << check.box;
        EXPECT_EQ(qel::WideToUtf8(boxes[0].text.GetString()), check.box);
        CWnd* focus = CWnd::GetFocus();
        // A combo box gives the keyboard to the edit inside it, so a focused child of the expected
        // control counts as well.
        EXPECT_TRUE(focus != nullptr && (focus == check.focus || focus->GetParent() == check.focus)) << check.box;
    }
    // None of the six refused requests may have reached a server. This also makes the first locate
    // received further down the good request.
    EXPECT_TRUE(ReceivedLocates().empty());

    // The request as the server gets it.
    view.QtyEdit.SetWindowText(_T("300"));
    // The blanks around the symbol are there to be trimmed: both the box and the request's Sym
    // field must read plain IBM.
    view.SymbolBox.SetWindowText(_T("  IBM "));
    view.AccountBox.SetWindowText(_T("DEMO-A2"));
    view.DestBox.SetCurSel(0);
    ASSERT_TRUE(view.SendLocateRequest()) << H.LogText();
    // The symbol stays in the box and heads its history; the quantity is
    // next (before the offer's dialog takes the keyboard).
    view.SymbolBox.GetWindowText(text);
    EXPECT_EQ(text, CString(_T("IBM")));
    ASSERT_GT(view.SymbolBox.GetCount(), 0);
    view.SymbolBox.GetLBText(0, text);
    EXPECT_EQ(text, CString(_T("IBM")));
    CWnd* next = CWnd::GetFocus();
    EXPECT_TRUE(next != nullptr && (next == &view.QtyEdit || next->GetParent() == &view.QtyEdit));
    ASSERT_TRUE(H.PumpUntil([&] { return !ReceivedLocates().empty(); })) << H.LogText();
    const CPeerFrame request = ReceivedLocates().front();
    EXPECT_EQ(request.Field("Side"), "B");
    EXPECT_EQ(request.Field("Sym"), "IBM");
    EXPECT_EQ(request.Field("Qty"), "300");
    EXPECT_EQ(request.Field("PriceType"), "1");
    EXPECT_EQ(request.Field("Tif"), "D");
    EXPECT_EQ(request.Field("Source"), "M");
    EXPECT_EQ(request.Field("Tracking"), "Locate");
    EXPECT_EQ(request.Field("SourceThreadId"), std::to_string(frame->GetFrameId()));
    EXPECT_EQ(request.Field("Reasons"), "3") << request.Text;
    EXPECT_EQ(view.Bar.Symbol, CString(_T("IBM")));

    // The offer: its row and its dialog.
    CLocateRow* row = nullptr;
    // The new order is looked for on top of the list. The row is fetched anew on each pass, as it
    // may not exist yet, and the wait ends when the offer covers the 300 asked for.
    ASSERT_TRUE(H.PumpUntil([&] {
        row = view.RowAt(0);
        return row != nullptr && row->Record != nullptr && row->Record->OfferQty == 300;
    })) << H.LogText();
    // Copied out now, because after the answer the row is looked up again by its id and not
    // through this pointer.
    const int recordId = row->Record->RecordId;
    EXPECT_GT(recordId, 0);
    CLocateOfferDlg* offer = nullptr;
    // The dialog is found through the keyboard: the focus may be in one of its controls, so the
    // search climbs from there through the parents until one is the offer dialog.
    ASSERT_TRUE(H.PumpUntil([&] {
        for (CWnd* w = CWnd::GetFocus(); w != nullptr && offer == nullptr; w = w->GetParent())
            offer = dynamic_cast<CLocateOfferDlg*>(w);
        return offer != nullptr;
    })) << "the offer dialog";
    // Its read-only texts are the program's skinned edits.
    for (int id : {IDC_OFFER_SYM, IDC_OFFER_ACCT, IDC_OFFER_REQ_QTY, IDC_OFFER_REQ_TIME, IDC_OFFER_QTY, IDC_OFFER_CHARGE,
                   IDC_OFFER_TIME})
        EXPECT_NE(dynamic_cast<CQelEdit*>(offer->GetDlgItem(id)), nullptr) << id;
    // Shown without being activated, so the offer dialog keeps the keyboard.
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(trading_test::PngNextToTests("locate-monitor.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        // The offer dialog stands over the monitor on the screen: out of the
        // way while the screen is compared with the monitor's own drawing.
        offer->ShowWindow(SW_HIDE);
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0);
        offer->ShowWindow(SW_SHOWNOACTIVATE);
    }
    std::vector<std::string> logged;
    // The hook writes into a local, so it is taken out as soon as the click has been handled.
    // SendMessage returns after that, so the lines logged by the answer are already in.
    global.ActivityLogHook = [&logged](const CString& line) { logged.push_back(CStringA(line).GetString()); };
    offer->SendMessage(WM_COMMAND, IDOK);
    global.ActivityLogHook = nullptr;
    // The first of the two is the request and the second the acceptance, which is why back() is
    // read next.
    ASSERT_TRUE(H.PumpUntil([&] { return ReceivedLocates().size() == 2; })) << H.LogText();
    const CPeerFrame accept = ReceivedLocates().back();
    EXPECT_EQ(accept.Field("Reasons"), "40") << accept.Text;
    EXPECT_EQ(accept.Field("Qty"), "300");
    EXPECT_EQ(accept.Field("Tracking"), "Locate");
    // The answer is logged as orders are: with the account's position.
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const std::string& line) {
        // Both marks must stand in the same line; other lines logged by the click do no harm.
        return line.find("(Locate)") != std::string::npos && line.find("Pos=") != std::string::npos;
    })) << (logged.empty() ? std::string() : logged.front());

    ASSERT_TRUE(H.PumpUntil([&] {
        // The id serves as the row's key in text form. The row is searched again on every pass,
        // and the wait ends when all 300 have been accepted.
        const CLocateRow* kept = view.FindRow(CString(std::to_wstring(recordId).c_str()));
        return kept != nullptr && kept->Record != nullptr && kept->Record->CumExecQty == 300;
    })) << H.LogText();
    // Called directly so that the status bar is brought up to date without waiting for the timer.
    // One order with 300 executed gives "1 Orders" and "300 Accepted".
    frame->OnTick2s();
    EXPECT_EQ(frame->StatusBar.GetPaneText(1), CString(_T("1 Orders")));
    EXPECT_EQ(frame->StatusBar.GetPaneText(2), CString(_T("300 Accepted")));
}

// The request bar's saved values come back in its boxes when the window
// opens, and closing it writes them back unchanged.
TEST_F(LocateEndToEnd, TheSavedRequestValuesSurviveReopening)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    ASSERT_TRUE(H.PumpUntil([&] {
        return global.Cache.FindAccount(L"DEMO-A2") != nullptr && global.Cache.IsOrderListDone('B');
    })) << H.LogText();
    const CString& ini = global.LastStateIni;
    // The values have to be in the file before the window opens, since the boxes are filled from
    // it then.
    WriteProfileValue(CLocateFrame::Section, _T("Account"), _T("DEMO-A2"), ini);
    WriteProfileValue(CLocateFrame::Section, _T("Destination"), _T("LOCX"), ini);
    WriteProfileValue(CLocateFrame::Section, _T("Symbol"), _T("IBM"), ini);
    WriteProfileValue(CLocateFrame::Section, _T("Quantity"), _T("500"), ini);

    // Round 0 reads what the test wrote. Round 1 reads what closing the window wrote in round 0,
    // so a value lost or changed on closing shows up there.
    for (int round = 0; round < 2; ++round) {
        H.Frame->SendMessage(WM_COMMAND, LocateMonitorCommand);
        auto* frame = dynamic_cast<CLocateFrame*>(global.Frames.GetTail());
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->View, nullptr);
        CLocateView& view = *frame->View;
        CString text;
        view.AccountBox.GetWindowText(text);
        EXPECT_EQ(text, CString(_T("DEMO-A2"))) << "round " << round;
        EXPECT_EQ(view.AccountBox.GetCount(), 1) << "the box still lists the accounts";
        // The destination is picked from a list, so the saved name has to be found in it; -1 would
        // mean that nothing was selected.
        EXPECT_GE(view.DestBox.GetCurSel(), 0) << "round " << round;
        view.SymbolBox.GetWindowText(text);
        EXPECT_EQ(text, CString(_T("IBM")));
        view.QtyEdit.GetWindowText(text);
        EXPECT_EQ(text, CString(_T("500")));
        frame->SendMessage(WM_CLOSE);
        // Closing is waited for before the file is read. From here on the frame's pointer is only
        // compared and no longer used to reach the window.
        ASSERT_TRUE(H.PumpUntil([&] { return global.Frames.Find(frame) == nullptr; }));
        EXPECT_EQ(GetPrivateProfileString(CLocateFrame::Section, _T("Account"), _T(""), ini), CString(_T("DEMO-A2")))
            << "round " << round;
        EXPECT_EQ(GetPrivateProfileString(CLocateFrame::Section, _T("Destination"), _T(""), ini),
                  CString(_T("LOCX")));
    }
}

// Offers that come while the login's locate order list is still loading are
// not cached yet, but are answered all the same: one opens its dialog, one
// flagged for automatic handling is accepted at once.
TEST_F(LocateEndToEnd, OffersWhileTheLocateListLoadsAreStillAnswered)
{
    // Holds back only the requests for the locate order list; all other requests are answered, so
    // the login can still complete. Passing false takes the condition off again.
    const auto holdLocateList = [&](bool hold) {
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            Peers.ConnectServer(i)->HoldRequests(hold ? std::function<bool(const CPeerFrame&)>([](const CPeerFrame& f) {
                return f.Type == MsgTypes::OrderListRqstMsg && f.Field("Instrument") == "B";
            })
                                                      : nullptr);
    };
    // Must come before the login, which asks for the list; set later, the list could already have
    // been loaded.
    holdLocateList(true);
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    // Requested but not done is the state the whole test depends on, so both halves are asserted
    // before an offer is pushed.
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.IsOrderListRequested('B'); })) << H.LogText();
    ASSERT_FALSE(global.Cache.IsOrderListDone('B'));

    const auto pushOffer = [&](int recordId, int flags2) {
        COrderUpdateMsg offer;
        offer.MsgType = 113;
        offer.Instrument = 'B';
        offer.Type = 'O';
        offer.SubType = 'N';
        offer.RecordId = recordId;
        offer.Station = CStringA(global.CmdLine.m_strPid);
        offer.Object = "DEMO-A2";
        offer.Acct = "DEMO-A2";
        offer.Sym = "IBM";
        offer.Side = 'B';
        offer.Qty = 200;
        offer.LvsQty = 200;
        offer.Dest = "LOCX";
        offer.OfferQty = 200;
        offer.OfferPrice = 0;
        // Apart from the record id this is all that differs between the two offers: 0 leads to the
        // dialog, 0x2000000 to the automatic answer.
        offer.OrderFlags2 = flags2;
        offer.OrderTime = "20270104101500";
        offer.AddReason(MsgReasons::LocateOffer);
        // A failed ASSERT leaves only this lambda, and the test then carries on with its own
        // waits.
        ASSERT_TRUE(PushToServers(offer));
    };

    pushOffer(9001, 0);
    CLocateOfferDlg* dialog = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        for (CWnd* w = CWnd::GetFocus(); w != nullptr && dialog == nullptr; w = w->GetParent())
            dialog = dynamic_cast<CLocateOfferDlg*>(w);
        return dialog != nullptr;
    })) << "the offer dialog\n"
        << H.LogText();
    CString text;
    dialog->GetDlgItem(IDC_OFFER_SYM)->GetWindowText(text);
    EXPECT_EQ(text, CString(_T("IBM")));
    EXPECT_EQ(global.Cache.FindOrderByNumber(9001), nullptr) << "not cached while the list loads";
    dialog->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    // Since nothing has been sent so far, the first locate received after the next push must be
    // the answer to offer 9002.
    EXPECT_TRUE(ReceivedLocates().empty()) << "the close box answers nothing";

    pushOffer(9002, 0x2000000);
    ASSERT_TRUE(H.PumpUntil([&] { return !ReceivedLocates().empty(); })) << H.LogText();
    const CPeerFrame answer = ReceivedLocates().front();
    // The same reason as when an offer is accepted by hand. The two are told apart by the tracking
    // text, which here contains "(AutoLocate)".
    EXPECT_EQ(answer.Field("Reasons"), "40") << answer.Text;
    EXPECT_EQ(answer.Field("RecordId"), "9002");
    EXPECT_NE(answer.Field("Tracking").find("(AutoLocate)"), std::string::npos) << answer.Field("Tracking");

    // The condition is lifted before the held requests are let go, so a request that comes in
    // between is answered as well. The list must then finish loading in spite of the offers pushed
    // meanwhile.
    holdLocateList(false);
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->ReleaseHeldRequests();
    EXPECT_TRUE(H.PumpUntil([&] { return global.Cache.IsOrderListDone('B'); })) << H.LogText();
}

// An order first listed under its temporary id and again under its record
// id, then updated with both: one row stays, listed once, and the list
// paints and lets it go on its delete.
TEST_F(LocateEndToEnd, AnOrderListedUnderBothItsIdsKeepsOneRow)
{
    CLocateFrame* frame = OpenMonitor();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLocateView& view = *frame->View;
    CListCtrl& list = view.List();
    // The login may have brought locates of its own, so the row counts below are taken relative to
    // this one.
    const int before = list.GetItemCount();
    const auto push = [&](int recordId, const char* tempId, char action) {
        ASSERT_TRUE(PushToServers(LocateUpdate(recordId, tempId, action)));
    };
    push(0, "T77", 'A');
    ASSERT_TRUE(H.PumpUntil([&] { return view.FindRow(_T("T77")) != nullptr; })) << H.LogText();
    // Carries no temporary id, so nothing ties it to T77 yet and it gets a row of its own.
    push(8001, "", 'C');
    ASSERT_TRUE(H.PumpUntil([&] { return view.FindRow(_T("8001")) != nullptr; })) << H.LogText();
    ASSERT_EQ(list.GetItemCount(), before + 2) << "two rows for one order so far";
    // Kept to compare identity later: the same row object has to survive, not a new one under the
    // same id.
    CLocateRow* kept = view.FindRow(_T("8001"));

    // The first update that names both ids and so shows that the two rows are one order. The row
    // under T77 is the one that goes.
    push(8001, "T77", 'C');
    ASSERT_TRUE(H.PumpUntil([&] { return view.FindRow(_T("T77")) == nullptr; })) << H.LogText();
    EXPECT_EQ(view.FindRow(_T("8001")), kept) << "the record id's row stays";
    ASSERT_EQ(list.GetItemCount(), before + 1);
    // The item count alone would not show the kept row listed twice in place of another, so the
    // items that stand for it are counted.
    int listed = 0;
    for (int item = 0; item < list.GetItemCount(); ++item)
        listed += view.RowAt(item) == kept ? 1 : 0;
    EXPECT_EQ(listed, 1) << "the kept row is listed once";
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    // Forces every visible item to be drawn from its row, so an item still standing for the
    // removed row would be met here.
    list.Invalidate();
    list.UpdateWindow();
    qel::gui::PumpPending();

    // The delete names the record id only, and that must be enough to bring the count back to
    // where it started.
    push(8001, "", 'D');
    ASSERT_TRUE(H.PumpUntil([&] { return view.FindRow(_T("8001")) == nullptr; })) << H.LogText();
    EXPECT_EQ(list.GetItemCount(), before);
    list.UpdateWindow();
    qel::gui::PumpPending();
}

// Add/Replace Filter takes the value of the row that was right-clicked, even
// when an update has pushed that row down meanwhile, and does nothing once
// that row has gone.
TEST_F(LocateEndToEnd, AddReplaceFilterFollowsTheClickedRowThroughAnUpdate)
{
    CLocateFrame* frame = OpenMonitor();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLocateView& view = *frame->View;
    CListCtrl& list = view.List();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    const auto push = [&](int recordId, const char* symbol, char action) {
        ASSERT_TRUE(PushToServers(LocateUpdate(recordId, "", action, symbol)));
    };
    constexpr int Symbol = 2;
    // Finds the order's row and its place in the list, then right-clicks its symbol cell and
    // expects exactly one menu. No entry is chosen there; the tests send the command themselves
    // afterwards.
    const auto rightClickSymbolOf = [&](int recordId) {
        CLocateRow* row = view.FindRow(CString(std::to_string(recordId).c_str()));
        ASSERT_NE(row, nullptr);
        int item = -1;
        // The condition on item ends the loop at the first match; if there is none it stays -1 and
        // the assertion below fails.
        for (int i = 0; i < list.GetItemCount() && item < 0; ++i)
            item = view.RowAt(i) == row ? i : -1;
        ASSERT_GE(item, 0);
        // Scrolling comes before the cell's rectangle is read, because it moves the cell.
        list.EnsureVisible(item, FALSE);
        CRect cell;
        ASSERT_TRUE(list.GetSubItemRect(item, Symbol, LVIR_BOUNDS, cell));
        CPoint screen = cell.CenterPoint();
        // The cursor needs screen coordinates while the click is given in the list's own, so only
        // a copy of the point is converted. With both on the same cell, code that asks for the
        // cursor's position agrees with the click.
        list.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        const auto menus = pstest::RightClickMenus(list, cell.CenterPoint());
        ASSERT_EQ(menus.size(), 1u);
    };
    push(8101, "MSFT", 'A');
    ASSERT_TRUE(H.PumpUntil([&] { return view.FindRow(_T("8101")) != nullptr; })) << H.LogText();
    rightClickSymbolOf(8101);

    // While the menu is up a new order lands on top of the list.
    push(8102, "ORCL", 'A');
    ASSERT_TRUE(H.PumpUntil([&] { return view.FindRow(_T("8102")) != nullptr; })) << H.LogText();
    // The top place now belongs to 8102, so a filter taken from the place clicked, and not from
    // the row, could read ORCL instead of MSFT.
    ASSERT_EQ(view.RowAt(0), view.FindRow(_T("8102")));
    frame->SendMessage(WM_COMMAND, locate::AddReplaceFilterCommand);
    ASSERT_NE(view.Filter.GetCondition(Symbol), nullptr);
    EXPECT_EQ(view.Filter.GetCondition(Symbol)->Text, CString(_T("MSFT")));
    // The MSFT filter hides the ORCL row, so it must go before 8102 can be clicked. It also leaves
    // the symbol column without a condition, which the last check relies on.
    view.Filter.DeleteAllConditions();
    view.RebuildList();

    // A clicked row deleted meanwhile leaves the filter alone.
    rightClickSymbolOf(8102);
    push(8102, "ORCL", 'D');
    // The command may be sent only after the row has gone; sooner, it would still find 8102 and
    // set a filter for ORCL.
    ASSERT_TRUE(H.PumpUntil([&] { return view.FindRow(_T("8102")) == nullptr; })) << H.LogText();
    frame->SendMessage(WM_COMMAND, locate::AddReplaceFilterCommand);
    EXPECT_EQ(view.Filter.GetCondition(Symbol), nullptr);
}

} // namespace
