// Both movers windows after the demo login against the peers: opened from
// "&Windows", their requests with the frame's token, 100 blank rows before
// the reply, the reply's rows, the refresh ticks, a list change (the old
// code then the new, a late reply of the old list ignored), the filter on
// the replies, the commands and hot keys on the rows, Space before any hot
// key, double clicks with the mouse, the headings under a language module,
// and the windows as drawn (risers-and-fallers.png, options-most-active.png
// beside the tests).
#include "MoversFixture.h"

#include "../../trading/listkit/PaintedRow.h"
#include "../../trading/LinkRecorder.h"
#include "../../trading/TestHotKeys.h"
#include "../../trading/WindowTestSupport.h"

#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/market/MoversListDlgs.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "FrontEnd/Manager/core/app/windows/WindowOpeners.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <algorithm>

// A Level I window that notes the symbol and the side its opener handed it.
class CSideProbeFrame : public CStandInFrame {
    DECLARE_DYNCREATE(CSideProbeFrame)
public:
    CSideProbeFrame()
    {
        if (const CGlobal* global = CGlobal::Instance()) {
            Symbol = global->PendingLevelOne.Symbol;
            Side = global->PendingLevelOne.Side;
        }
    }
    static inline CString Symbol, Side;
};
IMPLEMENT_DYNCREATE(CSideProbeFrame, CStandInFrame)
class CSideProbeView : public CView {
    DECLARE_DYNCREATE(CSideProbeView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CSideProbeView, CView)

namespace {

using linktest::CLinkRecorder;

using namespace movers_test;
using trading_test::UpdateOf;

std::string Token(const CBaseFrame& frame) { return std::to_string(frame.GetFrameId()); }

TEST_F(MoversWindow, RisersAndFallersFollowTheServersListsByCode)
{
    CRisersAndFallersFrame* frame = OpenRisersAndFallers();
    ASSERT_NE(frame, nullptr) << H.LogText();
    auto& view = static_cast<CRisersAndFallersView&>(*frame->View);
    // 100 blank rows before the reply.
    ASSERT_EQ(view.RowCount(), movers::BlankRows);
    for (int i = 0; i < view.RowCount(); ++i)
        EXPECT_TRUE(view.MoverAt(i)->Symbol.IsEmpty());
    EXPECT_NE(Title(*frame).find(L"Most Active"), std::wstring::npos) << Title(*frame);
    EXPECT_EQ(std::wstring(frame->ListCode.GetString()), L">ACT");

    // ">ACT" reaches the peers with the frame's token; its rows come back.
    ASSERT_TRUE(H.PumpUntil([&] { return !ListRequests().empty(); })) << H.LogText();
    EXPECT_EQ(ListRequests().front(), std::make_pair(std::string(">ACT"), Token(*frame)));
    ASSERT_TRUE(H.PumpUntil([&] { return view.RowCount() < movers::BlankRows && view.RowCount() > 0; }))
        << view.RowCount() << H.LogText();
    for (const std::string& symbol : Symbols(view))
        EXPECT_FALSE(symbol.empty());

    // The 60-second tick asks again; an interval of 45 never.
    const std::size_t asked = ListRequests().size();
    frame->OnTick60s();
    ASSERT_TRUE(H.PumpUntil([&] { return ListRequests().size() == asked + 1; }));
    view.RefreshInterval = 45;
    frame->OnTick30s();
    frame->OnTick60s();
    frame->OnTick300s();
    H.PumpUntil([] { return false; }, 300);
    EXPECT_EQ(ListRequests().size(), asked + 1);

    // "% Gainers" > "15 Minutes": the old code, then the new one. The
    // peers keep their answers to the lists from here on, so that none can
    // land after the replies the test lays below.
    HoldListAnswers(true);
    frame->SendMessage(WM_COMMAND, 33003);
    EXPECT_EQ(std::wstring(frame->ListCode.GetString()), L">PCU-15");
    EXPECT_NE(Title(*frame).find(L"% Gainers 15 Minutes"), std::wstring::npos) << Title(*frame);
    ASSERT_TRUE(H.PumpUntil([&] { return ListRequests().size() == asked + 3; }));
    const auto requests = ListRequests();
    EXPECT_EQ(requests[asked + 1].first, ">ACT");
    EXPECT_EQ(requests[asked + 2].first, ">PCU-15");
    // The old list's registration went with the change; the new one is kept.
    EXPECT_EQ(H.Global->RegTable->Lookup(L">ACT", static_cast<int>(MsgTypes::RnfRqstMsg)), nullptr);
    EXPECT_NE(H.Global->RegTable->Lookup(L">PCU-15", static_cast<int>(MsgTypes::RnfRqstMsg)), nullptr);
    // The same choice again sends nothing.
    frame->SendMessage(WM_COMMAND, 33003);
    H.PumpUntil([] { return false; }, 200);
    EXPECT_EQ(ListRequests().size(), asked + 3);

    // A late reply of the old list is ignored; the current one shows, in
    // its order: 120 items of which 40 pass leave 40 rows.
    const std::vector<std::string> before = Symbols(view);
    frame->OnReplyMsg(Reply(">ACT", {{"LATE"}}).get());
    EXPECT_EQ(Symbols(view), before);
    std::vector<Item> items;
    std::vector<std::string> passing;
    static std::vector<std::string> names;
    names.clear();
    for (int i = 0; i < 120; ++i)
        names.push_back("S" + std::to_string(i));
    for (int i = 0; i < 120; ++i) {
        Item item{names[static_cast<std::size_t>(i)].c_str()};
        switch (i % 3) {
        case 0: passing.push_back(names[static_cast<std::size_t>(i)]); break;
        case 1: item.last = 20000; break; // above the maximum price
        default: item.volume = 5; break; // below the minimum volume
        }
        items.push_back(item);
    }
    frame->OnReplyMsg(Reply(">PCU-15", items).get());
    EXPECT_EQ(view.RowCount(), 40);
    EXPECT_EQ(Symbols(view), passing);
    // A feed the station is not entitled to stays out, whether or not the
    // item passes the filter; 127 and 126 show.
    frame->OnReplyMsg(Reply(">PCU-15", {{"FEED1", 10, 100, "N", 1}, {"FEED40", 10, 100, "A", 40},
                                        {"OPEN", 10, 100, "N", 127}, {"NONE", 10, 100, "N", 126},
                                        {"FAIL40", 20000, 100, "A", 40}})
                           .get());
    EXPECT_EQ(Symbols(view), (std::vector<std::string>{"FEED1", "OPEN", "NONE"}));
    frame->OnReplyMsg(Reply(">PCU-15", {}).get());
    EXPECT_EQ(view.RowCount(), 0);

    // Negative changes take the negative colour by their sign, also when
    // the text shows them in parentheses.
    auto reply = Reply(">PCU-15", {{"DOWN"}, {"UP"}});
    reply->RnfItems.At(0)->Change = -0.25;
    reply->RnfItems.At(0)->PctChange = -1.5;
    reply->RnfItems.At(1)->Change = 0.25;
    frame->OnReplyMsg(reply.get());
    ASSERT_EQ(view.RowCount(), 2);
    COLORREF background = 0;
    view.MoverAt(0)->SetCell(1, _T("(0.25)"));
    EXPECT_EQ(view.GetCellColors(view.MoverAt(0), 1, background), view.Settings.NegColor);
    EXPECT_EQ(view.GetCellColors(view.MoverAt(0), 2, background), view.Settings.NegColor);
    EXPECT_EQ(view.GetCellColors(view.MoverAt(1), 1, background), view.Settings.PosColor);
    EXPECT_EQ(view.GetCellColors(view.MoverAt(1), 0, background), RGB(230, 230, 25)) << "the symbol's colour";

    // The list dialog (33019, Space) starts from the window's choice and
    // its answer ("$ Losers", "60 min") becomes the window's list.
    int startType = -1, startInterval = -1;
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* choice = dynamic_cast<CSelectRisersAndFallersDlg*>(dialog);
        if (choice == nullptr)
            return IDCANCEL;
        startType = choice->Type;
        startInterval = choice->Interval;
        choice->Type = 2;
        choice->Interval = 2;
        return IDOK;
    };
    view.SendMessage(WM_COMMAND, 33019);
    H.Global->ModalDialogHook = nullptr;
    EXPECT_EQ(startType, 3);
    EXPECT_EQ(startInterval, 1);
    EXPECT_EQ(std::wstring(frame->ListCode.GetString()), L">NCD-60");
    ASSERT_TRUE(H.PumpUntil([&] { return ListRequests().size() == asked + 5; }));
    EXPECT_EQ(ListRequests()[asked + 4].first, ">NCD-60");

    // Back to the most active list, as the peers rank it, and drawn (the
    // peers answer again; what they kept stays unanswered).
    HoldListAnswers(false);
    frame->SendMessage(WM_COMMAND, 32985);
    ASSERT_TRUE(H.PumpUntil([&] { return view.RowCount() > 3; })) << H.LogText();
    frame->MoveWindow(20, 20, 760, 320);
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->Active = true;
    Select(view, {1});
    view.Invalidate();
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide((PictureFolder() + "risers-and-fallers.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }

    // A user close writes the template without the frame keys.
    frame->LinkGroup = 2;
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(std::wstring(GetKey(_T("RisersAndFallers-0"), _T("SearchType")).GetString()), L"0");
    EXPECT_TRUE(GetKey(_T("RisersAndFallers-0"), _T("LinkGroup")).IsEmpty());
    EXPECT_TRUE(GetKey(_T("RisersAndFallers-0"), _T("Topmost")).IsEmpty());
    EXPECT_TRUE(GetKey(_T("RisersAndFallers-0"), _T("Tabstop")).IsEmpty());
    EXPECT_TRUE(GetKey(_T("RisersAndFallers-0"), _T("OeDlgPos")).IsEmpty());
}

TEST_F(MoversWindow, MostActiveOptionsAsksForOptionsOrUnderliers)
{
    COptionsMostActiveFrame* frame = OpenMostActive();
    ASSERT_NE(frame, nullptr) << H.LogText();
    auto& view = static_cast<COptionsMostActiveView&>(*frame->View);
    EXPECT_NE(Title(*frame).find(L"Most Active Options"), std::wstring::npos) << Title(*frame);
    // A new window: options columns 0 to 12 with their widths.
    const int optionWidths[] = {145, 50, 50, 60, 60, 60, 50, 60, 60, 60, 60, 60, 60, 0, 0, 0, 0};
    for (int c = 0; c < movers::DataColumns; ++c)
        EXPECT_EQ(view.GetListCtrl().GetColumnWidth(c), optionWidths[c]) << c;
    EXPECT_EQ(view.RefreshInterval, 60);
    EXPECT_FLOAT_EQ(view.Filter.MinPrice, 0);
    EXPECT_FLOAT_EQ(view.Filter.MaxPrice, 10000);
    EXPECT_EQ(view.Filter.MinVolume, 10u);
    EXPECT_EQ(view.Filter.MaxVolume, 999999999u);

    ASSERT_TRUE(H.PumpUntil([&] { return !ListRequests().empty(); })) << H.LogText();
    EXPECT_EQ(ListRequests().front(), std::make_pair(std::string(">ACTO"), Token(*frame)));
    ASSERT_TRUE(H.PumpUntil([&] { return view.RowCount() > 0; })) << H.LogText();
    EXPECT_FALSE(view.MoverAt(0)->Underlying.IsEmpty()) << "an option shows its underlying";
    // Its expiry is a date, "MM/DD/YYYY".
    const std::wstring expiry = view.GetCellText(view.MoverAt(0), 7).GetString();
    EXPECT_TRUE(expiry.size() == 10 && expiry[2] == L'/' && expiry[5] == L'/' && expiry.substr(6, 2) == L"20")
        << CStringA(expiry.c_str()).GetString();

    // Buy, Sell and Short only for underliers, options order entry only for
    // options; the "Buy" hot key on an option opens options order entry.
    Select(view, {0});
    EXPECT_EQ(UpdateOf(view, 32901).enabled, 0);
    EXPECT_EQ(UpdateOf(view, 33169).enabled, 1);
    hotkeytest::CTestHotKeys hotKeys;
    hotKeys.Install();
    CHotKeyRow& buy = hotKeys.AddRow(11001);
    buy.Kind = CHotKeyRow::SpecialKind;
    buy.Action = 13;
    CHotKeyRow& order = hotKeys.AddRow(11002); // an order hot key
    const int frames = static_cast<int>(H.Global->Frames.GetCount());
    view.SendMessage(WM_COMMAND, 11002);
    EXPECT_EQ(static_cast<int>(H.Global->Frames.GetCount()), frames) << "an order hot key does nothing";
    (void)order;
    // A secondary-range key acts as its primary one.
    view.SendMessage(WM_COMMAND, 11001 + CHotKeyTable::SecondaryOffset);
    EXPECT_EQ(view.LastHotKeyId, 11001);
    ASSERT_EQ(static_cast<int>(H.Global->Frames.GetCount()), frames + 1);
    EXPECT_EQ(H.Global->Frames.GetTail()->WindowKind, KindOptionsOe);
    H.Global->Frames.GetTail()->DestroyWindow();
    qel::gui::PumpPending();
    hotKeys.Uninstall();

    // Underliers: the old code, then the new one; their own widths.
    const std::size_t asked = ListRequests().size();
    frame->SendMessage(WM_COMMAND, 32984);
    ASSERT_TRUE(H.PumpUntil([&] { return ListRequests().size() == asked + 2; }));
    EXPECT_EQ(ListRequests()[asked].first, ">ACTO");
    EXPECT_EQ(ListRequests()[asked + 1].first, ">ACTU");
    const int underlierWidths[] = {50, 0, 50, 0, 0, 0, 50, 0, 0, 0, 0, 0, 50, 50, 50, 60, 60};
    for (int c = 0; c < movers::DataColumns; ++c)
        EXPECT_EQ(view.GetListCtrl().GetColumnWidth(c), underlierWidths[c]) << c;
    ASSERT_TRUE(H.PumpUntil([&] { return view.RowCount() > 0; })) << H.LogText();
    Select(view, {0});
    EXPECT_EQ(UpdateOf(view, 32901).enabled, 1);
    EXPECT_EQ(UpdateOf(view, 33169).enabled, 0);
    // Double-click action 5 with two rows does nothing.
    view.Settings.DoubleClkAct = 5;
    if (view.RowCount() > 1) {
        Select(view, {0, 1});
        view.DoubleClick(0, 0);
        EXPECT_EQ(static_cast<int>(H.Global->Frames.GetCount()), frames);
    }

    // A list type without a code asks nothing and shows no title.
    const std::size_t beforeNone = ListRequests().size();
    view.SearchType = 5;
    view.ChangeList(false);
    EXPECT_TRUE(frame->ListCode.IsEmpty());
    // (The caption keeps the window's own name, "Options Most Active".)
    EXPECT_EQ(Title(*frame).find(L"Most Active Options"), std::wstring::npos) << Title(*frame);
    EXPECT_EQ(Title(*frame).find(L"Most Active Underliers"), std::wstring::npos) << Title(*frame);
    H.PumpUntil([] { return false; }, 300);
    EXPECT_EQ(ListRequests().size(), beforeNone + 1) << "only the old code's request";

    // Drawn with the options list.
    frame->SendMessage(WM_COMMAND, 32983);
    ASSERT_TRUE(H.PumpUntil([&] { return view.RowCount() > 3; })) << H.LogText();
    frame->MoveWindow(20, 20, 900, 320);
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->Active = true;
    Select(view, {1});
    view.Invalidate();
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide((PictureFolder() + "options-most-active.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
}

// An open AAPL limit order of 5 to buy at 1.00 in DEMO-A2 sent to the
// order server.
bool SendAaplLimit(CGlobal& global, int seqNo)
{
    COrderMsg limit;
    limit.AddReason(MsgReasons::Create);
    limit.Acct = "DEMO-A2";
    limit.Sym = "AAPL";
    limit.Side = 'B';
    limit.Qty = 5;
    limit.PriceType = PriceTypes::Lmt;
    limit.LmtPrice = 1.00;
    limit.Tif = 'D';
    limit.Dest = "NSDQ";
    limit.SeqNo = seqNo;
    return global.SendToServer(&limit);
}

TEST_F(MoversWindow, RowCommandsDragsAndTheSpecialHotKeys)
{
    CRisersAndFallersFrame* frame = OpenRisersAndFallers();
    ASSERT_NE(frame, nullptr) << H.LogText();
    auto& view = static_cast<CRisersAndFallersView&>(*frame->View);
    view.RefreshInterval = 45;
    ASSERT_TRUE(H.PumpUntil([&] { return view.RowCount() < movers::BlankRows; })) << H.LogText();
    frame->OnReplyMsg(Reply(">ACT", {{"AAPL", 10, 100, "Q", 2}, {"MSFT", 10, 100, "Q", 2}}).get());
    ASSERT_EQ(view.RowCount(), 2);
    view.AppendBlankRows(1);

    // Three rows dragged, one empty, carry two symbols.
    Select(view, {0, 1, 2});
    CDragAndDropInfo info;
    info.DecodeFixString(view.MoversDragText());
    EXPECT_EQ(info.m_SymList.GetCount(), 2);

    // "&Buy..." with several rows opens nothing, unless in list order entry
    // mode: then one list order entry window.
    const int frames = static_cast<int>(H.Global->Frames.GetCount());
    Select(view, {0, 1, 2});
    H.Global->CmdLine.ListOe = false;
    view.SendMessage(WM_COMMAND, 32901);
    EXPECT_EQ(static_cast<int>(H.Global->Frames.GetCount()), frames);
    H.Global->CmdLine.ListOe = true;
    EXPECT_EQ(UpdateOf(view, 32901).enabled, 1);
    view.SendMessage(WM_COMMAND, 32901);
    ASSERT_EQ(static_cast<int>(H.Global->Frames.GetCount()), frames + 1);
    EXPECT_EQ(H.Global->Frames.GetTail()->WindowKind, KindListOe);
    H.Global->Frames.GetTail()->DestroyWindow();
    qel::gui::PumpPending();
    H.Global->CmdLine.ListOe = false;
    EXPECT_EQ(UpdateOf(view, 32901).enabled, 0) << "several rows without list order entry";

    // Double-click action 8 on Bid with the Bid/Ask rule: "BUY", and with
    // "TakeJoin" "SELL"; elsewhere the flat side.
    view.Settings.ColDblClk = true;
    H.Global->Settings.TakeJoin = false;
    EXPECT_EQ(std::wstring(view.DoubleClickSide(7).GetString()), L"BUY");
    EXPECT_EQ(std::wstring(view.DoubleClickSide(8).GetString()), L"SELL");
    H.Global->Settings.TakeJoin = true;
    EXPECT_EQ(std::wstring(view.DoubleClickSide(7).GetString()), L"SELL");
    H.Global->Settings.FlatPrice = _T("Long");
    EXPECT_EQ(std::wstring(view.DoubleClickSide(3).GetString()), L"BUY");
    H.Global->Settings.FlatPrice = _T("Short");
    EXPECT_EQ(std::wstring(view.DoubleClickSide(3).GetString()), L"SSHRT");

    // "Cxl All Selected Syms": No cancels nothing; Yes with two rows, one
    // empty, cancels the one symbol's open order.
    ASSERT_TRUE(SendAaplLimit(*H.Global, 963));
    const auto openOrders = [&] { return H.Global->Cache.GetOpenOrderMap('E')->GetCount(); };
    ASSERT_TRUE(H.PumpUntil([&] { return openOrders() == 1; })) << H.LogText();
    hotkeytest::CTestHotKeys hotKeys;
    hotKeys.Install();
    CHotKeyRow& cancel = hotKeys.AddRow(11003);
    cancel.Kind = CHotKeyRow::SpecialKind;
    cancel.Action = 66;
    ASSERT_TRUE(H.Global->Settings.MultiCxlConfirm) << "the confirmation is on by default";
    Select(view, {0, 2});
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDNO);
    view.SendMessage(WM_COMMAND, 11003);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(std::wstring(boxes[0].text.GetString()),
              L"Are you sure you want to cancel all of the open orders for the selected symbols?");
    H.PumpUntil([] { return false; }, 300);
    EXPECT_EQ(openOrders(), 1);
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.SendMessage(WM_COMMAND, 11003);
    EXPECT_TRUE(H.PumpUntil([&] { return openOrders() == 0; })) << H.LogText();

    // The other special hot keys on one selected row: "Buy", "Sell" and
    // "Short" open a Level I window for it, "Set Link Sym" sends it to the
    // link group, a window command (37 minimise all, 36 restore all, seen
    // on the main window) runs for the frame, and "Cxl All Selected Syms"
    // cancels without asking while "MultiCxlConfirm" is off.
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    Select(view, {0});
    const auto press = [&](int action) {
        const int id = 11000 + action;
        if (CHotKeyTable::Instance()->GetRowById(id) == nullptr) {
            CHotKeyRow& row = hotKeys.AddRow(id);
            row.Kind = CHotKeyRow::SpecialKind;
            row.Action = action;
        }
        view.SendMessage(WM_COMMAND, id);
        qel::gui::PumpPending();
    };

    H.Global->Settings.OeWnd = 0;
    for (int action : {13, 14, 15}) {
        const int frames = static_cast<int>(H.Global->Frames.GetCount());
        press(action);
        ASSERT_EQ(static_cast<int>(H.Global->Frames.GetCount()), frames + 1) << action;
        EXPECT_EQ(H.Global->Frames.GetTail()->WindowKind, KindLevelOneOe) << action;
        H.Global->Frames.GetTail()->DestroyWindow();
        qel::gui::PumpPending();
    }

    frame->LinkGroup = 2;
    CLinkRecorder other;
    H.Global->Frames.AddTail(&other);
    press(27);
    if (POSITION at = H.Global->Frames.Find(&other))
        H.Global->Frames.RemoveAt(at);
    EXPECT_EQ(other.Links, (std::vector<std::wstring>{L"AAPL@2"}));

    // On a display the window's state follows the X server's answer.
    press(37);
    EXPECT_TRUE(H.PumpUntil([&] { return H.Frame->IsIconic() != FALSE; })) << "minimise all";
    // The X server's answer to the minimise is handled before the restore:
    // coming after it, it would read as the trader minimising again.
    qel::gui::SettleDisplay();
    press(36);
    EXPECT_TRUE(H.PumpUntil([&] { return H.Frame->IsIconic() == FALSE; })) << "restore all";

    // Without the confirmation: no question, the row's order cancelled.
    ASSERT_TRUE(SendAaplLimit(*H.Global, 964));
    ASSERT_TRUE(H.PumpUntil([&] { return openOrders() == 1; })) << H.LogText();
    H.Global->Settings.MultiCxlConfirm = false;
    qel::gui::TakeMessageBoxRecords();
    press(66);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    EXPECT_EQ(view.LastHotKeyId, 11066);
    EXPECT_TRUE(H.PumpUntil([&] { return openOrders() == 0; })) << H.LogText();
    hotKeys.Uninstall();
}

} // namespace

namespace {

using namespace movers_test;

TEST_F(MoversWindow, MostActiveTextsStopAtTheCellsInsets)
{
    COptionsMostActiveFrame* frame = OpenMostActive();
    ASSERT_NE(frame, nullptr) << H.LogText();
    auto& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.RowCount() < movers::BlankRows; })) << H.LogText();
    frame->OnReplyMsg(Reply(">ACTO", {{"WWWWWWWWWWWWWWWWWWWWWWWW"}}).get());
    ASSERT_EQ(view.RowCount(), 1);
    frame->MoveWindow(20, 20, 600, 200);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    CListCtrl& list = view.GetListCtrl();
    constexpr int Width = 60;
    list.SetColumnWidth(0, Width);
    // The first row drawn off the screen; any ink on the even row's ground.
    swtest::CPaintedRow row(view);
    ASSERT_TRUE(row.Painted());
    EXPECT_GT(row.Ink(6, Width - 6, view.Settings.FirstColor), 0) << "the text inside the insets";
    EXPECT_EQ(row.Ink(Width - 6, Width, view.Settings.FirstColor), 0) << "nothing in the right inset";
}

TEST_F(MoversWindow, RowsArePaintedByTheirSettings)
{
    CRisersAndFallersFrame* frame = OpenRisersAndFallers();
    ASSERT_NE(frame, nullptr) << H.LogText();
    auto& view = *frame->View;
    view.RefreshInterval = 45;
    ASSERT_TRUE(H.PumpUntil([&] { return view.RowCount() < movers::BlankRows; })) << H.LogText();
    frame->OnReplyMsg(Reply(">ACT", {{"AAPL"}, {"MSFT"}, {"IBM"}}).get());
    ASSERT_EQ(view.RowCount(), 3);
    frame->MoveWindow(20, 20, 600, 200);
    frame->ShowWindow(SW_SHOWNORMAL);
    CListCtrl& list = view.GetListCtrl();
    const auto grab = [&] {
        view.Invalidate();
        qel::gui::PumpPending();
        return qel::gui::GrabWindow(view.GetSafeHwnd(), TRUE);
    };
    const auto count = [](const auto& picture, COLORREF colour) {
        int n = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                n += picture.GetPixel(x, y) == colour ? 1 : 0;
        return n;
    };
    constexpr COLORREF Selected = RGB(0, 114, 198), Symbol = RGB(230, 230, 25);
    // A selected row takes the selection colour only in the active frame.
    Select(view, {0});
    frame->Active = true;
    EXPECT_GT(count(grab(), Selected), 0);
    frame->Active = false;
    EXPECT_EQ(count(grab(), Selected), 0) << "an inactive frame paints the row colours";
    // The symbol in its colour; a column of 12 pixels shows no text.
    Select(view, {});
    EXPECT_GT(count(grab(), Symbol), 0);
    list.SetColumnWidth(0, 12);
    EXPECT_EQ(count(grab(), Symbol), 0);
    list.SetColumnWidth(0, 60);
    // Without grid lines the band above the top row is the first colour,
    // and no line is drawn (the row drawn onto a surface of its own).
    view.Settings.GridLines = false;
    view.Settings.FirstColor = RGB(10, 20, 30);
    view.ApplyColours();
    CRect row;
    ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
    CClientDC screen(&list);
    CDC surface;
    CBitmap bitmap;
    ASSERT_TRUE(surface.CreateCompatibleDC(&screen));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, row.right + 10, row.bottom + 10));
    CBitmap* old = surface.SelectObject(&bitmap);
    surface.FillSolidRect(0, 0, row.right + 10, row.bottom + 10, RGB(1, 1, 1));
    const auto drawLines = [&] {
        NMLVCUSTOMDRAW draw{};
        draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        draw.nmcd.dwItemSpec = 0;
        draw.nmcd.hdc = surface.GetSafeHdc();
        view.DrawRow(list, &draw);
        int lines = 0;
        for (int y = row.top; y < row.bottom; ++y)
            for (int x = row.left; x < row.left + 300; ++x)
                lines += surface.GetPixel(x, y) == view.Settings.GridColor ? 1 : 0;
        return lines;
    };
    EXPECT_EQ(drawLines(), 0) << "no grid lines";
    for (int y : {row.top - 2, row.top - 1})
        EXPECT_EQ(surface.GetPixel(row.left + 20, y), RGB(10, 20, 30)) << y;
    view.Settings.GridLines = true;
    EXPECT_GT(drawLines(), 0);
    EXPECT_EQ(surface.GetPixel(row.left + 20, row.top - 1), view.Settings.GridColor) << "the band's lower line";
    // The filler column has its line at its left edge like every column.
    for (int column = 1; column < 17; ++column)
        list.SetColumnWidth(column, 25);
    view.SendMessage(WM_APP + 518);
    ASSERT_GT(list.GetColumnWidth(17), 0) << "the filler stretched to the client width";
    drawLines();
    int fillerLeft = 0;
    for (int column = 0; column < 17; ++column)
        fillerLeft += list.GetColumnWidth(column);
    ASSERT_LT(fillerLeft, row.Width());
    EXPECT_EQ(surface.GetPixel(row.left + fillerLeft, row.top + row.Height() / 2), view.Settings.GridColor);
    EXPECT_NE(surface.GetPixel(row.left + fillerLeft + 1, row.top + row.Height() / 2), view.Settings.GridColor);
    surface.SelectObject(old);
}

} // namespace

namespace {

using namespace movers_test;

// The headings as the list shows them.
std::wstring Heading(CMoversView& view, int column)
{
    TCHAR text[256] = {};
    LVCOLUMN info{};
    info.mask = LVCF_TEXT;
    info.pszText = text;
    info.cchTextMax = 255;
    return view.GetListCtrl().GetColumn(column, &info) ? std::wstring(text) : std::wstring(L"?");
}

TEST_F(MoversWindow, ColumnHeadingsAreTranslatedExceptTheFixedOnes)
{
    ASSERT_TRUE(EnsureLoggedIn()) << H.LogText();
    const HINSTANCE english = AfxGetResourceHandle();
    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error)) << error;
    COptionsMostActiveFrame* options = OpenMostActive();
    CRisersAndFallersFrame* risers = OpenRisersAndFallers();
    AfxSetResourceHandle(english);
    ASSERT_NE(options, nullptr) << H.LogText();
    ASSERT_NE(risers, nullptr) << H.LogText();
    struct Case {
        bool risers;
        int column;
        const wchar_t* heading;
    } cases[] = {
        {false, 0, L"Simbolo"},          {false, 6, L"Vol Anterior"},   {false, 5, L"Open Interest"},
        {false, 9, L"Prev Open Interest"},
        {true, 0, L"Simbolo"},           {true, 6, L"Fechamento Hoje"}, {true, 10, L"Primaria"},
        {true, 11, L"Vol Anterior"},     {true, 14, L"Preco Minimo"},   {true, 15, L"Preco Maximo"},
        {true, 12, L"Avg 30 Day"},       {true, 13, L"Ext Session Vol"}, {true, 16, L"Trade Cnt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Heading(c.risers ? *risers->View : *options->View, c.column), c.heading)
            << (c.risers ? "risers and fallers " : "most active ") << c.column;
    // In English the string table gives the same texts as before.
    risers->View->BuildColumns();
    EXPECT_EQ(Heading(*risers->View, 6), L"Today Close");
    EXPECT_EQ(Heading(*risers->View, 10), L"Primary");
    EXPECT_EQ(Heading(*risers->View, 11), L"Prev Vol");
    EXPECT_EQ(Heading(*risers->View, 14), L"Low Price");
    EXPECT_EQ(Heading(*risers->View, 15), L"High Price");
}

// Space opens the list choice in both windows, whatever modifier is held;
// a hot key on Space never fires there, while one on F7 does.
TEST_F(MoversWindow, SpaceOpensTheListChoiceBeforeAnyHotKey)
{
    hotkeytest::CTestHotKeys hotKeys;
    hotKeys.Install();
    struct Key {
        int id;
        UINT vk;
        std::uint16_t modifiers; // of the row: 1 Shift, 2 Ctrl
        UINT input;
        bool opensChoice;
    } keys[] = {
        {11001, VK_SPACE, 0, 0, true},
        {11002, VK_SPACE, 2, qel::gui::kInputControl, true},
        {11003, VK_SPACE, 1, qel::gui::kInputShift, true},
        {11004, VK_F7, 0, 0, false},
    };
    for (const Key& k : keys) {
        CHotKeyRow& row = hotKeys.AddRow(k.id);
        row.Key = static_cast<std::uint16_t>(k.vk);
        row.Modifiers = k.modifiers;
    }
    ASSERT_TRUE(WriteHotKeyFile(CHotKeyTable::FileName, hotKeys.table.Rows));
    hotKeys.table.BuildAccelerators(true, false);
    ASSERT_NE(hotKeys.table.Accelerators(), nullptr);
    int choices = 0;
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        if (dynamic_cast<CSelectRisersAndFallersDlg*>(dialog) != nullptr
            || dynamic_cast<CSelectOptionsMostActiveDlg*>(dialog) != nullptr)
            ++choices;
        return IDCANCEL;
    };
    for (bool risers : {false, true}) {
        SCOPED_TRACE(risers ? "risers and fallers" : "most active options");
        CMoversFrame* frame = risers ? static_cast<CMoversFrame*>(OpenRisersAndFallers()) : OpenMostActive();
        ASSERT_NE(frame, nullptr) << H.LogText();
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->SetActiveWindow();
        frame->View->SetFocus();
        qel::gui::PumpPending();
        const CString code = frame->ListCode;
        for (const Key& k : keys) {
            SCOPED_TRACE(k.id);
            choices = 0;
            frame->View->LastHotKeyId = 0;
            qel::gui::SimulateKeyStroke(k.vk, k.input);
            qel::gui::PumpPending();
            EXPECT_EQ(choices, k.opensChoice ? 1 : 0);
            EXPECT_EQ(frame->View->LastHotKeyId, k.opensChoice ? 0 : k.id);
            EXPECT_EQ(frame->ListCode, code) << "a cancelled choice changes nothing";
        }
        frame->DestroyWindow();
        qel::gui::PumpPending();
    }
    H.Global->ModalDialogHook = nullptr;
    hotKeys.Uninstall();
    ::DeleteFile(CHotKeyTable::FileName);
}

// RefreshData asks for the current list twice; a reply longer than the
// list grows it; the choice dialog's pair is taken as it comes.
TEST_F(MoversWindow, RefreshAsksTwiceAndLongRepliesGrowTheList)
{
    COptionsMostActiveFrame* options = OpenMostActive();
    CRisersAndFallersFrame* risers = OpenRisersAndFallers();
    ASSERT_NE(options, nullptr) << H.LogText();
    ASSERT_NE(risers, nullptr) << H.LogText();
    for (CMoversFrame* frame : {static_cast<CMoversFrame*>(options), static_cast<CMoversFrame*>(risers)})
        frame->View->RefreshInterval = 45;
    H.PumpUntil([] { return false; }, 300);
    struct Case {
        CMoversFrame* frame;
        const char* code;
    } cases[] = {{options, ">ACTO"}, {risers, ">ACT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::size_t asked = ListRequests().size();
        c.frame->RefreshData();
        ASSERT_TRUE(H.PumpUntil([&] { return ListRequests().size() >= asked + 2; }));
        H.PumpUntil([] { return false; }, 200);
        ASSERT_EQ(ListRequests().size(), asked + 2);
        EXPECT_EQ(ListRequests()[asked], std::make_pair(std::string(c.code), Token(*c.frame)));
        EXPECT_EQ(ListRequests()[asked + 1], std::make_pair(std::string(c.code), Token(*c.frame)));

        static std::vector<std::string> names;
        names.clear();
        for (int i = 0; i < 150; ++i)
            names.push_back("G" + std::to_string(i));
        std::vector<Item> items;
        for (const std::string& name : names)
            items.push_back(Item{name.c_str()});
        c.frame->OnReplyMsg(Reply(c.code, items).get());
        ASSERT_EQ(c.frame->View->RowCount(), 150);
        EXPECT_EQ(Symbols(*c.frame->View), names);
    }

    // "$ Gainers" with no interval chosen: no period in the code or title.
    auto& view = static_cast<CRisersAndFallersView&>(*risers->View);
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* choice = dynamic_cast<CSelectRisersAndFallersDlg*>(dialog);
        if (choice == nullptr)
            return IDCANCEL;
        choice->Type = 1;
        choice->Interval = -1;
        return IDOK;
    };
    view.SendMessage(WM_COMMAND, rnf::ListCommand);
    H.Global->ModalDialogHook = nullptr;
    EXPECT_EQ(view.SearchInterval, -1);
    EXPECT_EQ(std::wstring(risers->ListCode.GetString()), L">NCU");
    EXPECT_NE(Title(*risers).find(L"$ Gainers"), std::wstring::npos) << Title(*risers);
    EXPECT_EQ(Title(*risers).find(L"Intraday"), std::wstring::npos) << Title(*risers);
}

// The list dialogs the two windows' list commands open hold the program's
// own combos.
TEST_F(MoversWindow, TheListDialogsHoldTheProgramsCombos)
{
    COptionsMostActiveFrame* options = OpenMostActive();
    CRisersAndFallersFrame* risers = OpenRisersAndFallers();
    ASSERT_NE(options, nullptr) << H.LogText();
    ASSERT_NE(risers, nullptr) << H.LogText();
    struct Case {
        CMoversFrame* frame;
        UINT command;
        std::vector<UINT> combos;
    } cases[] = {{options, oma::ListCommand, {CSelectOptionsMostActiveDlg::TypeId}},
                 {risers, rnf::ListCommand, {CSelectRisersAndFallersDlg::TypeId, CSelectRisersAndFallersDlg::IntervalId}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        int opened = 0;
        H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
            UINT form = 0;
            if (dynamic_cast<CSelectOptionsMostActiveDlg*>(dialog) != nullptr)
                form = CSelectOptionsMostActiveDlg::FormId;
            else if (dynamic_cast<CSelectRisersAndFallersDlg*>(dialog) != nullptr)
                form = CSelectRisersAndFallersDlg::FormId;
            if (form == 0 || !dialog->Create(form, c.frame->View))
                return IDCANCEL;
            ++opened;
            for (UINT id : c.combos) {
                CWnd* item = dialog->GetDlgItem(static_cast<int>(id));
                EXPECT_NE(item != nullptr ? dynamic_cast<CQelCombo*>(CWnd::FromHandlePermanent(item->GetSafeHwnd())) : nullptr,
                          nullptr)
                    << id;
            }
            dialog->DestroyWindow();
            return IDCANCEL;
        };
        c.frame->View->SendMessage(WM_COMMAND, c.command);
        H.Global->ModalDialogHook = nullptr;
        EXPECT_EQ(opened, 1);
    }
}

} // namespace

namespace {

using namespace movers_test;

// A double click with the mouse: on a row it selects that row and the
// action opens its window for the symbol; below the rows nothing is
// selected and nothing opens.
TEST_F(MoversWindow, DoubleClickActionsOpenTheirWindowsForTheClickedRow)
{
    struct Case {
        bool risers;
        int action;
        int kind;
    } cases[] = {
        {true, 3, KindLevelTwoOe}, {true, 4, KindMiniOe},     {true, 6, KindPriceChart},
        {true, 7, 122},            {true, 8, KindLevelOneOe}, {false, 3, KindLevelTwoOe},
        {false, 8, KindOptionsOe},
    };
    // The peers keep their answers to the lists, so that none can land in
    // the space below the two rows the test lays.
    HoldListAnswers(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.risers) + " action " + std::to_string(c.action));
        CMoversFrame* frame = c.risers ? static_cast<CMoversFrame*>(OpenRisersAndFallers()) : OpenMostActive();
        ASSERT_NE(frame, nullptr) << H.LogText();
        CMoversView& view = *frame->View;
        view.RefreshInterval = 45;
        frame->OnReplyMsg(Reply(c.risers ? ">ACT" : ">ACTO", {{"AAPL"}, {"MSFT"}}).get());
        ASSERT_EQ(view.RowCount(), 2);
        view.Settings.DoubleClkAct = c.action;
        frame->MoveWindow(20, 20, 600, 300);
        frame->ShowWindow(SW_SHOWNORMAL);
        qel::gui::PumpPending();
        CListCtrl& list = view.GetListCtrl();
        CRect row;
        ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
        const auto doubleClick = [&](CPoint at) {
            list.ClientToScreen(&at);
            qel::gui::SimulateMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
            qel::gui::SimulateMouse(WM_LBUTTONUP, at, 0);
            qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, at, MK_LBUTTON);
            qel::gui::SimulateMouse(WM_LBUTTONUP, at, 0);
            qel::gui::PumpPending();
        };
        const int before = H.Global->CountWindowsOfKind(c.kind);
        doubleClick(CPoint(30, row.bottom + 3 * row.Height()));
        EXPECT_EQ(list.GetSelectedCount(), 0u);
        EXPECT_EQ(H.Global->CountWindowsOfKind(c.kind), before) << "off the rows";
        doubleClick(CPoint(30, row.CenterPoint().y));
        EXPECT_EQ(list.GetSelectedCount(), 1u);
        EXPECT_EQ(H.Global->CountWindowsOfKind(c.kind), before + 1);
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
    }
}

// Double-click action 8 in risers and fallers: the column under the mouse
// picks the side when the Bid/Ask rule is on ("Bid" buys, "Ask" sells,
// swapped by "TakeJoin"); any other column, or the rule off, takes the side
// a flat position opens into.
TEST_F(MoversWindow, DoubleClickOnBidOrAskPicksTheSide)
{
    HoldListAnswers(true);
    CRisersAndFallersFrame* frame = OpenRisersAndFallers();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CMoversView& view = *frame->View;
    view.RefreshInterval = 45;
    SetWindowKindClasses(KindLevelOneOe, RUNTIME_CLASS(CSideProbeFrame), RUNTIME_CLASS(CSideProbeView));
    for (const auto& [kind, templateId] : WindowKindTemplates())
        if (kind == KindLevelOneOe) {
            CDocTemplate* docTemplate = MakeWindowTemplate(kind, templateId);
            m_app.AddDocTemplate(docTemplate);
            H.Global->WindowTemplates[kind] = docTemplate;
        }
    frame->OnReplyMsg(Reply(">ACT", {{"AAPL"}, {"MSFT"}}).get());
    ASSERT_EQ(view.RowCount(), 2);
    view.Settings.DoubleClkAct = 8;
    H.Global->Settings.OeWnd = 0;
    H.Global->Settings.FlatPrice = _T("Short");
    frame->MoveWindow(0, 0, 1500, 300);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    CListCtrl& list = view.GetListCtrl();
    struct Case {
        bool rule, takeJoin;
        int column;
        const wchar_t* side;
    } cases[] = {
        {true, false, 7, L"BUY"},   {true, false, 8, L"SELL"},  {true, true, 7, L"SELL"}, {true, true, 8, L"BUY"},
        {true, false, 3, L"SSHRT"}, {false, false, 7, L"SSHRT"}, {false, true, 8, L"SSHRT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + (c.rule ? " rule" : "") + (c.takeJoin ? " take/join" : ""));
        view.Settings.ColDblClk = c.rule;
        H.Global->Settings.TakeJoin = c.takeJoin;
        CRect cell;
        ASSERT_TRUE(list.GetSubItemRect(1, c.column, LVIR_BOUNDS, cell));
        CPoint at = cell.CenterPoint();
        list.ClientToScreen(&at);
        CSideProbeFrame::Side = _T("none");
        const int before = H.Global->CountWindowsOfKind(KindLevelOneOe);
        qel::gui::SimulateMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
        qel::gui::SimulateMouse(WM_LBUTTONUP, at, 0);
        qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, at, MK_LBUTTON);
        qel::gui::SimulateMouse(WM_LBUTTONUP, at, 0);
        qel::gui::PumpPending();
        ASSERT_EQ(H.Global->CountWindowsOfKind(KindLevelOneOe), before + 1);
        EXPECT_EQ(std::wstring(CSideProbeFrame::Symbol.GetString()), L"MSFT");
        EXPECT_EQ(std::wstring(CSideProbeFrame::Side.GetString()), c.side);
    }
}

} // namespace
