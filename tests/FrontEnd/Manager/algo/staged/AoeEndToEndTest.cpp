// The staged algo order window against the protocol peers: opened from
// "&Windows" after the demo login, one window, a fresh section's place,
// panes and defaults, a saved column order, the stage kept in its file
// across a close and a reopening; the window grabbed.
#include "AoeFixture.h"
#include "../../../../LocalZone.h"
#include "../../core/app/dialogs/DialogTestSupport.h"
#include "../../trading/PeerWindowSupport.h"

#include "FrontEnd/Manager/algo/staged/AoeCreateOrderDlg.h"
#include "FrontEnd/Manager/algo/staged/AoeFrame.h"
#include "FrontEnd/Manager/core/app/dialogs/PosRulesDlg.h"
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/grid/GridComboCells.h"
#include "FrontEnd/Manager/framework/grid/GridDateTimeCell.h"
#include "FrontEnd/Manager/algo/staged/AoeImportDlg.h"
#include "FrontEnd/Manager/algo/staged/AoeViews.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Gui/CommCtrl.h"
#include "FrontEnd/Manager/framework/grid/InPlaceList.h"
#include "../../framework/FocusWait.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/Document.h"
#include "FrontEnd/Manager/framework/grid/GridTypedCells.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <tuple>

namespace {

using AoeEndToEnd = CAoeWindowTest;

// A trader who may enter locates (Features2 bit 6).
class AoeLocateEndToEnd : public CAoeWindowTest {
protected:
    AoeLocateEndToEnd() : CAoeWindowTest({{1, 0x40u}}) {}
};

// A trader who may send stops (Features bit 8) and server stops (Features5 bit 7).
class AoeStopsEndToEnd : public CAoeWindowTest {
protected:
    AoeStopsEndToEnd() : CAoeWindowTest({{0, 0x100u}, {4, 0x80u}}) {}
};

CStagedOrder Staged(const wchar_t* side, const wchar_t* symbol, int qty)
{
    CStagedOrder order;
    order.Side = side;
    order.Symbol = symbol;
    order.Qty = qty;
    order.Dest = L"ALGOLH"; // VWAP at LHMS: Start, End, Max%Vol and (unsent) Display
    order.Strategy = L"VWAP";
    order.Price = L"MKT";
    order.Account = L"DEMO-A1";
    order.Selected = true;
    return order;
}

// What "Create..." takes for one row of a side, symbol and quantity.
aoe::CreateValues OneRow(const wchar_t* side, const wchar_t* symbol, int qty)
{
    aoe::CreateValues values;
    values.Side = side;
    values.Symbol = symbol;
    values.TotalQty = qty;
    values.Splits = 1;
    return values;
}

// A field of an order as it went on the wire; empty when it was not sent.
std::string Sent(const CPeerFrame& frame, const std::string& name)
{
    const std::string key = " " + name + "=";
    const std::string text = " " + frame.Text;
    const size_t at = text.find(key);
    if (at == std::string::npos)
        return std::string();
    const size_t from = at + key.size();
    return text.substr(from, text.find(' ', from) - from);
}

} // namespace

TEST_F(AoeEndToEnd, OpensOnceFromTheMenuAndKeepsItsStage)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    ASSERT_TRUE(H.PumpUntil([&] {
        return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsOrderListDone('E');
    })) << H.LogText();

    const int before = static_cast<int>(global.Frames.GetCount());
    CAoeFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << "the staged algo order window, not a stand-in";
    EXPECT_EQ(static_cast<int>(global.Frames.GetCount()), before + 1);
    EXPECT_EQ(Open(), frame);
    EXPECT_EQ(static_cast<int>(global.Frames.GetCount()), before + 1) << "a second command only activates it";
    ASSERT_NE(frame->Staged(), nullptr);
    ASSERT_NE(frame->Orders(), nullptr);

    // A fresh section.
    CRect rect;
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(rect.top, 50);
    EXPECT_EQ(rect.Width() + frame->WidthAdjust, 620);
    EXPECT_EQ(rect.Height() + frame->HeightAdjust, 580);
    EXPECT_EQ(frame->StagedHeight, 300);
    EXPECT_EQ(frame->OrdersHeight, 200);
    CAoeStagedView& staged = *frame->Staged();
    EXPECT_EQ(staged.DefPrice, L"MKT");
    EXPECT_EQ(staged.DefAgg, L"Neutral (5)");
    EXPECT_EQ(staged.DefStart, L"000000");
    EXPECT_TRUE(staged.VerifyQty);
    EXPECT_EQ(frame->Orders()->IsDlgButtonChecked(aoe::AllRadio), 1u);
    EXPECT_EQ(frame->Orders()->IsDlgButtonChecked(aoe::OpenRadio), 0u);
    EXPECT_EQ(staged.Grid().GetColumnCount(), aoe::StageColumns) << "every column, hidden ones at width 0";
    EXPECT_EQ(staged.Grid().GetColumnWidth(staged.GetColumnIndex(0)), 24);
    EXPECT_EQ(staged.Grid().GetColumnWidth(staged.GetColumnIndex(6)), 0);
    for (int type : {19, 63})
        EXPECT_NE(global.RegTable->Lookup(L"DEMO-A1", type), nullptr) << type;

    // The title: the trader id, with the label in front when there is one.
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_EQ(caption.Right(global.CmdLine.m_strPid.GetLength()), global.CmdLine.m_strPid) << caption.GetString();
    global.Settings.TitleLabel = L"Desk 4";
    frame->UpdateTitle();
    EXPECT_EQ(frame->GetActiveDocument()->GetTitle(), L"Desk 4 - " + global.CmdLine.m_strPid);
    global.Settings.TitleLabel.Empty();
    frame->UpdateTitle();

    // Rows: the totals by side, every field kept when the columns change.
    staged.AddRowFromStagedOrder(Staged(L"BUY", L"IBM", 100));
    staged.AddRowFromStagedOrder(Staged(L"SSHRT", L"MSFT", 30));
    CStagedOrder wide = Staged(L"SELL", L"AAPL", 70);
    wide.Tilt = 0.5;
    wide.RiskFactor = L"High";
    wide.StartTime = TimeStringToTime("093000");
    wide.EndTime = TimeStringToTime("154500");
    staged.AddRowFromStagedOrder(wide);
    staged.AddRowFromStagedOrder(Staged(L"BUY CVR", L"CSCO", 50));
    staged.UpdateStageTotals();
    EXPECT_EQ(staged.BuyTotal(), 150) << "BUY CVR counts as a buy";
    EXPECT_EQ(staged.OtherTotal(), 100);
    CString shown;
    staged.GetDlgItemText(aoe::BuyTotalId, shown);
    EXPECT_EQ(shown, L"150");
    EXPECT_EQ(staged.Grid().GetItemFgColour(4, staged.GetColumnIndex(1)), CTmView::BuyColour);
    EXPECT_EQ(staged.Grid().GetItemFgColour(2, staged.GetColumnIndex(1)), CTmView::OtherSideColour) << "SSHRT";

    // "Save as Template...": each row's share of the total; a stage of no shares writes nothing.
    const CString templ = L"./aoe-e2e-template.txt";
    DeleteFile(templ);
    ASSERT_TRUE(staged.SaveTemplate(templ));
    EXPECT_EQ(staged.Template, templ);
    std::vector<CString> saved;
    ASSERT_TRUE(ReadUnicodeTextLines(templ, saved));
    ASSERT_EQ(saved.size(), 5u);
    EXPECT_NE(saved[1].Find(L"~32=40.0000~"), -1) << saved[1].GetString(); // 100 of 250
    EXPECT_NE(saved[4].Find(L"~32=20.0000~"), -1) << saved[4].GetString(); // 50 of 250
    // A read-only template is kept as it is, and the trader is told.
    const std::filesystem::path onDisk(qel::ToNativePath(templ));
    std::filesystem::permissions(onDisk, std::filesystem::perms::owner_write | std::filesystem::perms::group_write
                                             | std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    staged.Grid().SetItemText(1, staged.GetColumnIndex(5), L"999");
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(staged.SaveTemplate(templ));
    qel::gui::ClearMessageBoxAnswers();
    const auto refused = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].text, L"Unable to open ./aoe-e2e-template.txt for writing.");
    std::vector<CString> kept;
    ASSERT_TRUE(ReadUnicodeTextLines(templ, kept));
    EXPECT_EQ(kept, saved);
    std::filesystem::permissions(onDisk, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    staged.Grid().SetItemText(1, staged.GetColumnIndex(5), L"100");
    DeleteFile(templ);

    // Sorting by Qty: numbers, not texts; then back to the order they came in.
    staged.Grid().SetSortColumn(staged.GetColumnIndex(5));
    staged.Grid().SetSortAscending(TRUE);
    staged.SortRows();
    EXPECT_EQ(staged.Grid().GetItemText(1, staged.GetColumnIndex(5)), L"30");
    EXPECT_EQ(staged.Grid().GetItemText(4, staged.GetColumnIndex(5)), L"100");
    EXPECT_EQ(staged.Grid().GetItemBkColour(2, 0), RGB(12, 12, 12)) << "rows coloured again";
    staged.Grid().SetSortColumn(-1);
    // "Delete All" asks first.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(staged.OnDeleteAll());
    EXPECT_EQ(staged.RowCount(), 4);
    qel::gui::QueueMessageBoxAnswer(IDYES);
    EXPECT_TRUE(staged.OnDeleteAll());
    EXPECT_EQ(staged.RowCount(), 0);
    EXPECT_FALSE(staged.SaveTemplate(L"./aoe-e2e-empty.txt")) << "nothing to keep";
    staged.AddRowFromStagedOrder(Staged(L"BUY", L"IBM", 100));
    staged.AddRowFromStagedOrder(Staged(L"SSHRT", L"MSFT", 30));
    staged.AddRowFromStagedOrder(wide);
    staged.UpdateStageTotals();
    EXPECT_EQ(staged.BuyTotal(), 100);
    EXPECT_EQ(staged.OtherTotal(), 100);
    staged.BuildColumns(aoe::ReadLayout(aoe::DefaultStagedLayout(), {2, 0, 1}, {}));
    EXPECT_EQ(staged.GetColumnIndex(2), 0);
    EXPECT_EQ(staged.GetColumnIndex(0), 1);
    EXPECT_EQ(staged.GetColumnIndex(1), 2);
    ASSERT_EQ(staged.RowCount(), 3);
    CStagedOrder back;
    staged.RowToStagedOrder(back, 3);
    EXPECT_EQ(back.Symbol, L"AAPL");
    EXPECT_DOUBLE_EQ(back.Tilt, 0.5) << "a hidden column's field survives a rebuild";
    // The Start and End cells are time cells holding the record's times.
    auto* start = dynamic_cast<CGridCellDateTime*>(staged.Grid().GetCell(3, staged.GetColumnIndex(15)));
    ASSERT_NE(start, nullptr) << "Start is a date-time cell";
    EXPECT_EQ(start->GetStyle(), static_cast<DWORD>(DTS_TIMEFORMAT));
    EXPECT_EQ(start->GetTime()->GetHour(), 9);
    EXPECT_EQ(start->GetTime()->GetMinute(), 30);
    EXPECT_EQ(CTime(back.StartTime).GetHour(), 9) << "the time goes back into the record";
    EXPECT_EQ(CTime(back.EndTime).GetMinute(), 45);
    EXPECT_EQ(back.RiskFactor, L"High");
    EXPECT_TRUE(back.Selected);

    frame->MoveWindow(50, 50, 900, 420);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(trading_test::PngNextToTests("algo-staged.png").c_str())));

    // Saved and closed once; the stage comes back with the column order.
    frame->SaveAndClose(0);
    qel::gui::PumpPending();
    ASSERT_EQ(global.FindWindowOfKind(CAoeFrame::Kind), nullptr);
    std::vector<CString> lines;
    ASSERT_TRUE(ReadUnicodeTextLines(CAoeStagedView::StageFile, lines));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].Left(1), L"~");
    EXPECT_NE(lines[3].Find(L"~17=AAPL~"), -1);
    frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Staged()->RowCount(), 3);
    EXPECT_EQ(frame->Staged()->GetColumnIndex(2), 0) << "SliceCols kept";
    frame->Staged()->RowToStagedOrder(back, 1);
    EXPECT_EQ(back.Symbol, L"IBM");
    EXPECT_EQ(back.Side, L"BUY");

    // Logout closes without saving; rows deleted are written at the next save.
    frame->CloseFrame();
    qel::gui::PumpPending();
    EXPECT_EQ(global.FindWindowOfKind(CAoeFrame::Kind), nullptr);
}

TEST_F(AoeEndToEnd, TickedRowsLeaveBottomToTopAndAFailingOneStays)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    ASSERT_TRUE(H.PumpUntil([&] {
        return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsOrderListDone('E');
    })) << H.LogText();
    CAoeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAoeStagedView& staged = *frame->Staged();
    // A row made by "Create..." from the window's defaults.
    staged.DefDest = L"ALGOLH";
    staged.DefStrategy = L"VWAP";
    staged.DefAcct = L"DEMO-A1";
    aoe::CreateValues created;
    created.Side = L"BUY";
    created.Symbol = L"IBM";
    created.TotalQty = 100;
    created.Splits = 1;
    staged.CreateRows(created);
    ASSERT_EQ(staged.RowCount(), 1);
    EXPECT_FALSE(staged.IsRowTicked(1)) << "a created row starts unticked";
    auto* tick = dynamic_cast<CGridCellCheck*>(staged.Grid().GetCell(1, staged.GetColumnIndex(0)));
    ASSERT_NE(tick, nullptr);
    tick->SetCheck(TRUE);
    CStagedOrder failing = Staged(L"SSHRT", L"MSFT", 500);
    failing.DisplayQty = 600;
    staged.AddRowFromStagedOrder(failing);
    CStagedOrder timed = Staged(L"SELL", L"AAPL", 70);
    timed.StartTime = TimeStringToTime("093000");
    staged.AddRowFromStagedOrder(timed);
    CStagedOrder unticked = Staged(L"BUY", L"CSCO", 10);
    unticked.Selected = false;
    staged.AddRowFromStagedOrder(unticked);

    const size_t before = trading_test::ReceivedOrders(Peers).size();
    // DEMO-A1 holds no AAPL and its record leaves the short sale rule unset:
    // the sell asks, and the trader sends it.
    int asked = 0;
    global.ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        if (dynamic_cast<CPosRulesConfirmDlg*>(dialog) == nullptr)
            return dialog->DoModal();
        ++asked;
        return IDOK;
    };
    qel::gui::QueueMessageBoxAnswer(IDYES); // "Send Orders Confirmation"
    qel::gui::QueueMessageBoxAnswer(IDOK);  // the failures
    frame->Staged()->SendMessage(WM_COMMAND, aoe::SendCommand);
    ASSERT_TRUE(H.PumpUntil([&] { return trading_test::ReceivedOrders(Peers).size() >= before + 2; })) << H.LogText();
    global.ModalDialogHook = nullptr;
    EXPECT_EQ(asked, 1);
    const std::vector<CPeerFrame> orders = trading_test::ReceivedOrders(Peers);
    ASSERT_EQ(orders.size(), before + 2);
    const CPeerFrame& first = orders[before];
    const CPeerFrame& second = orders[before + 1];
    EXPECT_EQ(first.Field("Sym"), "AAPL") << "bottom to top";
    EXPECT_EQ(second.Field("Sym"), "IBM");
    // The send path writes its check's figures after the window's mark.
    EXPECT_EQ(first.Field("Tracking").rfind("Order(ClassicAOE)", 0), 0u) << first.Text;
    EXPECT_NE(std::stoi(first.Field("OrderFlags").empty() ? "0" : first.Field("OrderFlags")) & 0x4000, 0) << first.Text;
    EXPECT_EQ(first.Field("Strategy"), "VWAP");
    EXPECT_EQ(first.Field("StartTime").size(), 14u) << first.Text;
    EXPECT_EQ(first.Field("StartTime").substr(8), "093000");
    EXPECT_EQ(second.Field("StartTime"), "") << second.Text;

    // The failing middle row stays ticked with the unticked one; sending
    // leaves the stage file as "Create..." wrote it, the IBM row alone.
    ASSERT_EQ(staged.RowCount(), 2);
    CStagedOrder left;
    staged.RowToStagedOrder(left, 1);
    EXPECT_EQ(left.Symbol, L"MSFT");
    EXPECT_TRUE(left.Selected);
    EXPECT_EQ(staged.SendErrors(), L"- Display quantity cannot be greater than order quantity.\n");
    std::vector<CString> lines;
    ASSERT_TRUE(ReadUnicodeTextLines(CAoeStagedView::StageFile, lines));
    ASSERT_EQ(lines.size(), 2u) << "the stage as it was before the send";
    EXPECT_NE(lines[1].Find(L"~17=IBM~"), -1);

    // The orders the peers took list in the lower pane, the newest on top,
    // whatever became of them (the filter is "All").
    CAoeOrderView& sent = *frame->Orders();
    ASSERT_TRUE(H.PumpUntil([&] { return sent.RowCount() >= 2; })) << H.LogText();
    EXPECT_EQ(sent.RowCount(), 2);
    EXPECT_EQ(sent.Grid().GetItemText(1, sent.ColumnOfCode(3)), L"IBM") << "sent last, on top";
    EXPECT_EQ(sent.Grid().GetItemText(2, sent.ColumnOfCode(3)), L"AAPL");
    EXPECT_EQ(sent.Grid().GetItemText(2, sent.ColumnOfCode(5)), L"VWAP");
    EXPECT_EQ(sent.BuyTotal(), 100);
    EXPECT_EQ(sent.SellTotal(), 70);
    EXPECT_FALSE(sent.Grid().IsCellEditable(1, sent.ColumnOfCode(4))) << "a sent order keeps its destination";

    // An update of an order without the window's flag is no business of the
    // window's; an update of a listed one refills its row only.
    COrderUpdateItem* listed = nullptr;
    auto* cached = global.Cache.GetOrderMap('E');
    for (POSITION pos = cached->GetStartPosition(); pos != nullptr;) {
        CString key;
        COrderUpdateItem* order = nullptr;
        cached->GetNextAssoc(pos, key, order);
        if (order != nullptr && order->Sym == "AAPL" && (order->OrderFlags & 0x4000) != 0)
            listed = order;
    }
    ASSERT_NE(listed, nullptr);
    COrderUpdateMsg plain;
    plain.OrderFlags = 0;
    frame->OnUpdateMsg(&plain, reinterpret_cast<LPARAM>(listed));
    EXPECT_EQ(sent.RowCount(), 2);
    COrderUpdateMsg removed;
    removed.OrderFlags = 0x4000;
    removed.Action = 'D';
    frame->OnUpdateMsg(&removed, reinterpret_cast<LPARAM>(listed));
    EXPECT_EQ(sent.RowCount(), 1) << "a 'D' update removes its row";
    EXPECT_EQ(sent.Grid().GetItemText(1, sent.ColumnOfCode(3)), L"IBM");
    EXPECT_EQ(sent.SellTotal(), 0);

    // Open and Closed both off: no button, no rows.
    sent.ShowOpen = sent.ShowClosed = false;
    sent.SelectFilterButton();
    sent.ResetRows();
    EXPECT_EQ(sent.RowCount(), 0);
    for (UINT id : {aoe::AllRadio, aoe::OpenRadio, aoe::ClosedRadio})
        EXPECT_EQ(sent.IsDlgButtonChecked(id), 0u);
    sent.SendMessage(WM_COMMAND, MAKEWPARAM(aoe::AllRadio, BN_CLICKED), 0);
    EXPECT_EQ(sent.RowCount(), 2) << "All lists both again";

    frame->MoveWindow(50, 50, 900, 420);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(trading_test::PngNextToTests("algo-staged-sent.png").c_str())));
}

// The lower pane listed again while the server still holds the order:
// its row waits under the temporary id, and the acknowledgement refills
// that row instead of adding a second one.
TEST_F(AoeEndToEnd, AnOrderListedBeforeItsAcknowledgementKeepsOneRow)
{
    InstallOrderSend(*H.Global);
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAoeOrderView& sent = *frame->Orders();
    const int listed = sent.RowCount();
    const auto isOrder = [](const CPeerFrame& f) { return f.Type == MsgTypes::OrderMsg && !f.Sent; };
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->HoldRequests(isOrder);
    frame->Staged()->AddRowFromStagedOrder(Staged(L"BUY", L"IBM", 100));
    const size_t before = trading_test::ReceivedOrders(Peers).size();
    qel::gui::QueueMessageBoxAnswer(IDYES); // "Send Orders Confirmation"
    frame->Staged()->SendMessage(WM_COMMAND, aoe::SendCommand);
    ASSERT_TRUE(H.PumpUntil([&] { return trading_test::ReceivedOrders(Peers).size() == before + 1; })) << H.LogText();

    // The filter clicked meanwhile lists the order the cache holds as sent.
    sent.SendMessage(WM_COMMAND, MAKEWPARAM(aoe::AllRadio, BN_CLICKED), 0);
    ASSERT_EQ(sent.RowCount(), listed + 1);
    const int symbol = sent.ColumnOfCode(3);
    ASSERT_EQ(sent.Grid().GetItemText(1, symbol), L"IBM");
    EXPECT_EQ(sent.OrderOfRow(1), nullptr) << "no record id yet";

    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->ReleaseHeldRequests();
    ASSERT_TRUE(H.PumpUntil([&] { return sent.OrderOfRow(1) != nullptr; })) << H.LogText();
    qel::gui::PumpPending();
    EXPECT_EQ(sent.RowCount(), listed + 1) << "the acknowledgement adds no second row";
    const COrderUpdateItem* order = sent.OrderOfRow(1);
    EXPECT_GT(order->RecordId, 0);
    EXPECT_EQ(order->Sym, "IBM");
    EXPECT_EQ(sent.RowOfOrder(order->RecordId), 1);
    EXPECT_EQ(sent.Grid().GetItemText(1, sent.ColumnOfCode(1)), GetOrderStatusText(*order));
    int ibmRows = 0;
    for (int row = 1; row <= sent.RowCount(); ++row)
        ibmRows += sent.Grid().GetItemText(row, symbol) == L"IBM" ? 1 : 0;
    EXPECT_EQ(ibmRows, 1);
    EXPECT_EQ(sent.BuyTotal(), 100);
}

TEST_F(AoeLocateEndToEnd, TheLocateBrokerCellOffersTheDefaultBrokerAndTypesInUpperCase)
{
    WritePrivateProfileString(_T("OES-Misc"), _T("DefLocateBroker"), _T("GSCO"), H.Global->LastStateIni);
    H.Global->Settings.LoadGeneral(false);
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAoeStagedView& staged = *frame->Staged();
    // A short sale of a trader who may enter locates.
    const int row = staged.AddRowFromStagedOrder(Staged(L"SSHRT", L"IBM", 100));
    const int col = staged.GetColumnIndex(47);
    ASSERT_GE(col, 0);
    staged.Grid().SetFocus();
    staged.Grid().OnEditCell(row, col, CPoint(-1, -1), VK_LBUTTON);
    qel::gui::PumpPending();
    auto* list = dynamic_cast<CInPlaceList*>(staged.Grid().GetDlgItem(IDC_INPLACE_CONTROL));
    ASSERT_NE(list, nullptr) << "a click opens the list";
    ASSERT_EQ(list->GetCount(), 1);
    CString entry;
    list->GetLBText(0, entry);
    EXPECT_EQ(entry, L"GSCO");
    // Another broker is typed, and shows in upper case.
    list->ShowDropDown(FALSE);
    ASSERT_NE(list->GetEdit(), nullptr) << "free text";
    ASSERT_TRUE(FocusAndWait(list->GetEdit()->GetSafeHwnd()));
    qel::gui::SimulateKeyStroke('M', 0, _T("m"));
    qel::gui::PumpPending();
    qel::gui::SimulateKeyStroke(VK_RETURN, 0, _T("\r"));
    qel::gui::PumpPending();
    EXPECT_EQ(staged.Grid().GetItemText(row, col), L"M");
    WritePrivateProfileString(_T("OES-Misc"), _T("DefLocateBroker"), nullptr, H.Global->LastStateIni);
    H.Global->Settings.LoadGeneral(false);
}

TEST_F(AoeEndToEnd, AnOrderThePeersRefuseComesBackAsATickedRow)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    ASSERT_TRUE(H.PumpUntil([&] {
        return global.Cache.FindAccount(L"DEMO-A2") != nullptr && global.Cache.IsOrderListDone('E');
    })) << H.LogText();
    CAoeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAoeStagedView& staged = *frame->Staged();
    // DEMO-A2 is not routed to the algo destinations: the peers refuse it.
    CStagedOrder refused = Staged(L"BUY", L"IBM", 300);
    refused.Account = L"DEMO-A2";
    refused.StartTime = TimeStringToTime("100000");
    staged.AddRowFromStagedOrder(refused);
    ASSERT_EQ(staged.RowCount(), 1);

    qel::gui::QueueMessageBoxAnswer(IDYES);
    staged.SendMessage(WM_COMMAND, aoe::SendCommand);
    ASSERT_TRUE(H.PumpUntil([&] { return staged.RowCount() == 1 && staged.IsRowTicked(1); })) << H.LogText();
    CStagedOrder back;
    staged.RowToStagedOrder(back, 1);
    EXPECT_EQ(back.Symbol, L"IBM");
    EXPECT_EQ(back.Account, L"DEMO-A2");
    EXPECT_EQ(back.Dest, L"ALGOLH");
    EXPECT_EQ(back.Strategy, L"VWAP");
    EXPECT_EQ(back.Qty, 300);
    EXPECT_EQ(TimeToTimeString(back.StartTime), "100000");
    EXPECT_TRUE(back.Selected);

    // An order message without reasons is no refusal; other replies are ignored.
    COrderMsg accepted;
    accepted.Sym = "MSFT";
    accepted.Side = 'B';
    accepted.Qty = 5;
    frame->OnReplyMsg(&accepted);
    EXPECT_EQ(staged.RowCount(), 1);
    // A refused order's texts are cleaned of what the file cannot carry;
    // the stage file takes the rows at its next writing, the settings' save.
    DeleteFile(CAoeStagedView::StageFile);
    COrderMsg tilde;
    tilde.Sym = "AB~C";
    tilde.Side = 'S';
    tilde.Qty = 5;
    tilde.Acct = "DEMO-A1";
    tilde.AddRejectReason(MsgRejectReasons::InvalidDest);
    frame->OnReplyMsg(&tilde);
    ASSERT_EQ(staged.RowCount(), 2);
    staged.RowToStagedOrder(back, 2);
    EXPECT_EQ(back.Symbol, L"ABC");
    std::vector<CString> lines;
    EXPECT_FALSE(ReadUnicodeTextLines(CAoeStagedView::StageFile, lines)) << "a refused order writes no file";
    frame->WriteSettings();
    ASSERT_TRUE(ReadUnicodeTextLines(CAoeStagedView::StageFile, lines));
    EXPECT_EQ(lines.size(), 3u) << "the refused rows are in the stage file";

    // Deleting rows leaves the file as it was, with "Delete" and "Delete All".
    ASSERT_TRUE(staged.IsRowTicked(2));
    staged.SendMessage(WM_COMMAND, aoe::DeleteCommand);
    EXPECT_EQ(staged.RowCount(), 0);
    ASSERT_TRUE(ReadUnicodeTextLines(CAoeStagedView::StageFile, lines));
    EXPECT_EQ(lines.size(), 3u);
    staged.AddRowFromStagedOrder(Staged(L"BUY", L"IBM", 100));
    qel::gui::QueueMessageBoxAnswer(IDYES);
    staged.SendMessage(WM_COMMAND, aoe::DeleteAllCommand);
    EXPECT_EQ(staged.RowCount(), 0);
    ASSERT_TRUE(ReadUnicodeTextLines(CAoeStagedView::StageFile, lines));
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(AoeEndToEnd, ARowTheOrderCheckRefusesStaysTickedAndIsReported)
{
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    int reports = 0;
    global.ModalDialogHook = [&](CDialog*) -> INT_PTR {
        ++reports;
        return IDOK;
    };
    CAoeStagedView& staged = *frame->Staged();
    staged.AddRowFromStagedOrder(Staged(L"BUY", L"IBM", 100));
    CStagedOrder unknown = Staged(L"SELL", L"AAPL", 40);
    unknown.Account = L"NO-SUCH";
    staged.AddRowFromStagedOrder(unknown);

    const size_t before = trading_test::ReceivedOrders(Peers).size();
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDYES); // "Send Orders Confirmation"
    qel::gui::QueueMessageBoxAnswer(IDOK);  // the failures
    staged.SendMessage(WM_COMMAND, aoe::SendCommand);
    ASSERT_TRUE(H.PumpUntil([&] { return trading_test::ReceivedOrders(Peers).size() >= before + 1; })) << H.LogText();
    global.ModalDialogHook = nullptr;
    EXPECT_EQ(trading_test::ReceivedOrders(Peers).size(), before + 1);
    EXPECT_GE(reports, 1) << "the common check explained its refusal";

    // The refused row stays, ticked, and the batch's box counts it.
    ASSERT_EQ(staged.RowCount(), 1);
    CStagedOrder left;
    staged.RowToStagedOrder(left, 1);
    EXPECT_EQ(left.Account, L"NO-SUCH");
    EXPECT_TRUE(left.Selected);
    EXPECT_EQ(staged.SendErrors(), L"- SELL 40 AAPL was not sent.\n");
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(CString(boxes.back().caption), L"Aoe Order Transmit Error");
    EXPECT_EQ(CString(boxes.back().text),
              L"1 order(s) were not able to be sent for the following reasons:\n\n- SELL 40 AAPL was not sent.\n");
}

TEST_F(AoeEndToEnd, TextDraggedOntoTheStageShowsCopyAndAddsNoRow)
{
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAoeStagedView& staged = *frame->Staged();
    staged.AddRowFromStagedOrder(Staged(L"BUY", L"IBM", 100));
    staged.UpdateStageTotals();
    frame->MoveWindow(50, 50, 900, 420);
    qel::gui::PumpPending();

    // Over the form beside the grid: the copy effect, and nothing staged.
    CRect grid;
    staged.Grid().GetWindowRect(&grid);
    staged.ScreenToClient(&grid);
    ASSERT_GT(grid.top, 2);
    EXPECT_EQ(qel::gui::DropTextOnWindow(staged.GetSafeHwnd(), POINT{2, 2}, L"MSFT", DROPEFFECT_COPY | DROPEFFECT_MOVE),
              static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_EQ(staged.RowCount(), 1);

    // On an editable cell of the grid the text is put in as an edit would be:
    // a new quantity moves the stage's buy total.
    const int qty = staged.GetColumnIndex(5);
    CRect cell;
    ASSERT_TRUE(staged.Grid().GetCellRect(1, qty, &cell));
    EXPECT_NE(qel::gui::DropTextOnWindow(staged.Grid().GetSafeHwnd(), cell.CenterPoint(), L"250", DROPEFFECT_COPY | DROPEFFECT_MOVE),
              static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    EXPECT_EQ(staged.Grid().GetItemText(1, qty), L"250");
    CString buy;
    staged.GetDlgItemText(aoe::BuyTotalId, buy);
    EXPECT_EQ(buy, L"250");
    // A text the stage file could not carry is refused.
    qel::gui::DropTextOnWindow(staged.Grid().GetSafeHwnd(), cell.CenterPoint(), L"1~2", DROPEFFECT_COPY | DROPEFFECT_MOVE);
    EXPECT_EQ(staged.Grid().GetItemText(1, qty), L"250");
}

// The quantity spins of "Create..." and of the import dialog's display
// quantity step by the trader's quantity step of the settings file.
TEST_F(AoeEndToEnd, QuantitySpinsStepByTheTradersQuantityStep)
{
    CGlobal& global = *H.Global;
    WritePrivateProfileString(L"OES-General", L"QtyInc", L"500", global.LastStateIni);
    global.Settings.LoadGeneral(false);
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAoeStagedView& staged = *frame->Staged();
    const auto spin = [](CDialog& d, UINT id, int delta) {
        NMUPDOWN change{};
        change.hdr = {d.GetDlgItem(static_cast<int>(id))->GetSafeHwnd(), id, UDN_DELTAPOS};
        change.iDelta = delta;
        d.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&change));
    };
    struct Case {
        const char* what;
        UINT command, templateId, edit, spinId;
    };
    const Case cases[] = {
        {"Create...: total quantity", aoe::CreateCommand, CAoeCreateOrderDlg::TemplateId, 1254, 1255},
        {"Import...: display quantity", aoe::ImportCommand, CAoeImportDlg::TemplateId, 1308, 1257},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString up, down;
        bool shown = false;
        global.ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
            if (dialog == nullptr || !dialog->Create(c.templateId, &staged))
                return IDCANCEL;
            shown = true;
            dialog->SetDlgItemText(c.edit, L"1000");
            spin(*dialog, c.spinId, 1);
            dialog->GetDlgItemText(c.edit, up);
            spin(*dialog, c.spinId, -1);
            spin(*dialog, c.spinId, -1);
            dialog->GetDlgItemText(c.edit, down);
            dialog->DestroyWindow();
            return IDCANCEL;
        };
        staged.SendMessage(WM_COMMAND, c.command);
        global.ModalDialogHook = nullptr;
        ASSERT_TRUE(shown);
        EXPECT_EQ(std::wstring(up.GetString()), L"1500");
        EXPECT_EQ(std::wstring(down.GetString()), L"500") << "two steps down from 1500";
    }
}


// West of UTC a row without times is at midnight of today, not at the
// epoch's local time of day, and it sends no received time.
TEST_F(AoeEndToEnd, ARowWithoutTimesHoldsTodaysMidnightAndSendsNoReceivedTime)
{
    const CLocalZone zone("America/New_York");
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    ASSERT_TRUE(H.PumpUntil([&] {
        return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsOrderListDone('E');
    })) << H.LogText();
    CAoeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAoeStagedView& staged = *frame->Staged();
    staged.DefDest = L"ALGOLH";
    staged.DefStrategy = L"VWAP";
    staged.DefAcct = L"DEMO-A1";
    aoe::CreateValues created;
    created.Side = L"BUY";
    created.Symbol = L"IBM";
    created.TotalQty = 100;
    created.Splits = 1;
    staged.CreateRows(created);
    ASSERT_EQ(staged.RowCount(), 1);
    const __time64_t midnight = TimeStringToTime("000000");
    for (int id : {15, 16, 48}) {
        auto* cell = dynamic_cast<CGridCellDateTime*>(staged.Grid().GetCell(1, staged.GetColumnIndex(id)));
        ASSERT_NE(cell, nullptr) << id;
        EXPECT_EQ(cell->GetTime()->GetTime(), midnight) << id;
        EXPECT_EQ(staged.Grid().GetItemText(1, staged.GetColumnIndex(id)).Left(5), CString(L"00:00")) << id;
    }
    CStagedOrder stored;
    staged.RowToStagedOrder(stored, 1);
    EXPECT_EQ(stored.RcvdTime, midnight);

    auto* tick = dynamic_cast<CGridCellCheck*>(staged.Grid().GetCell(1, staged.GetColumnIndex(0)));
    ASSERT_NE(tick, nullptr);
    tick->SetCheck(TRUE);
    const size_t before = trading_test::ReceivedOrders(Peers).size();
    global.ModalDialogHook = [](CDialog*) -> INT_PTR { return IDOK; };
    qel::gui::QueueMessageBoxAnswer(IDYES); // "Send Orders Confirmation"
    frame->Staged()->SendMessage(WM_COMMAND, aoe::SendCommand);
    ASSERT_TRUE(H.PumpUntil([&] { return trading_test::ReceivedOrders(Peers).size() >= before + 1; })) << H.LogText();
    global.ModalDialogHook = nullptr;
    const CPeerFrame sent = trading_test::ReceivedOrders(Peers)[before];
    EXPECT_EQ(sent.Field("OrderRcvdTime"), "") << sent.Text;
    EXPECT_EQ(sent.Field("StartTime"), "") << sent.Text;
    EXPECT_EQ(sent.Field("EndTime"), "") << sent.Text;
}

// A stored row keeps its record's user when the User cell is edited; the
// side colours follow the language module's side words.
TEST_F(AoeEndToEnd, AStoredRowKeepsItsUserAndColoursTheLanguagesSides)
{
    const HINSTANCE english = AfxGetResourceHandle();
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAoeStagedView& staged = *frame->Staged();
    CStagedOrder order = Staged(L"BUY", L"IBM", 100);
    order.User = L"TRADER2";
    const int row = staged.AddRowFromStagedOrder(order);
    ASSERT_GT(row, 0);
    staged.Grid().SetItemText(row, staged.GetColumnIndex(55), L"EDITED");
    CStagedOrder back;
    staged.RowToStagedOrder(back, row);
    EXPECT_EQ(back.User, L"TRADER2");

    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error));
    const std::pair<unsigned, COLORREF> sides[] = {
        {2709, CTmView::BuyColour}, {2710, CTmView::SellColour}, {3232, CTmView::OtherSideColour}};
    for (const auto& [text, colour] : sides) {
        const int added = staged.AddRowFromStagedOrder(Staged(LoadResString(text), L"MSFT", 10));
        EXPECT_EQ(staged.Grid().GetItemFgColour(added, staged.GetColumnIndex(1)), colour)
            << CStringA(LoadResString(text)).GetString();
    }
    AfxSetResourceHandle(english);
}

// Under a language module "Create..." offers the module's side words and
// speaks its checks in the module's language; each side it creates goes to
// the peers with its side code.
TEST_F(AoeEndToEnd, CreatedRowsTakeTheLanguagesSidesAndGoOutWithTheirCodes)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    ASSERT_TRUE(H.PumpUntil([&] {
        return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsOrderListDone('E');
    })) << H.LogText();
    const int features = global.StationCfg.Features;
    global.StationCfg.Features |= 0x80000; // buy to cover offered
    CAoeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAoeStagedView& staged = *frame->Staged();
    staged.DefDest = L"ALGOLH";
    staged.DefStrategy = L"VWAP";
    staged.DefAcct = L"DEMO-A1";
    const HINSTANCE english = AfxGetResourceHandle();
    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error));
    global.SetLanguageCode(L"POR");
    staged.DefPrice = LoadResString(2879); // at the market, in the module's word

    std::function<void(CAoeCreateOrderDlg&)> step;
    global.ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        if (auto* create = dynamic_cast<CAoeCreateOrderDlg*>(dialog))
            return dlgtest::RunModal(*create, [&, create] { step(*create); });
        return IDOK; // the order check's own questions
    };
    const auto chooseSide = [](CAoeCreateOrderDlg& d, int index) {
        d.SendDlgItemMessage(1253, CB_SETCURSEL, index, 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(1253, CBN_SELCHANGE), reinterpret_cast<LPARAM>(d.GetDlgItem(1253)->GetSafeHwnd()));
    };

    // The checks, each met in turn by the trader's next entry.
    std::vector<std::string> boxes, listed;
    step = [&](CAoeCreateOrderDlg& d) {
        for (int i = 0; i < d.m_side.GetCount(); ++i) {
            CString text;
            d.m_side.GetLBText(i, text);
            listed.push_back(dlgtest::Narrow(text));
        }
        const auto ok = [&] {
            qel::gui::QueueMessageBoxAnswer(IDOK);
            dlgtest::Click(d, IDOK);
        };
        ok();
        chooseSide(d, 0);
        ok();
        d.SetDlgItemText(1093, L"IBM");
        ok();
        d.SetDlgItemText(1254, L"100");
        d.SetDlgItemText(1270, L"0");
        ok();
        d.CheckRadioButton(1630, 1631, 1631);
        dlgtest::Click(d, 1631);
        ok();
        boxes = dlgtest::TakeBoxes();
        dlgtest::Click(d, IDCANCEL);
    };
    qel::gui::TakeMessageBoxRecords();
    staged.SendMessage(WM_COMMAND, aoe::CreateCommand);
    EXPECT_EQ(listed, (std::vector<std::string>{"COMPRA", "VENDA", "VDCOB", "VDCUR"}));
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "Criar ordem AOE|Escolha um lado.", "Criar ordem AOE|Informe um simbolo.",
                         "Criar ordem AOE|Informe a quantidade total.", "Criar ordem AOE|Informe o numero de estrategias.",
                         "Criar ordem AOE|Escolha um modelo."}));
    EXPECT_EQ(staged.RowCount(), 0);

    // One row of each side, told apart by its quantity; a buy to cover goes
    // out as a buy marked as entered to cover.
    const struct {
        int index;
        const char *qty, *code;
        bool cover;
    } sides[] = {{0, "100", "B", false}, {1, "200", "S", false}, {2, "300", "T", false}, {3, "400", "B", true}};
    for (const auto& c : sides) {
        step = [&](CAoeCreateOrderDlg& d) {
            d.CheckRadioButton(1630, 1631, 1630);
            dlgtest::Click(d, 1630);
            chooseSide(d, c.index);
            d.SetDlgItemText(1093, L"IBM");
            d.SetDlgItemText(1254, CString(c.qty));
            d.SetDlgItemText(1270, L"1");
            dlgtest::Click(d, IDOK);
        };
        staged.SendMessage(WM_COMMAND, aoe::CreateCommand);
    }
    ASSERT_EQ(staged.RowCount(), 4);
    for (int row = 1; row <= 4; ++row) {
        auto* tick = dynamic_cast<CGridCellCheck*>(staged.Grid().GetCell(row, staged.GetColumnIndex(0)));
        ASSERT_NE(tick, nullptr);
        tick->SetCheck(TRUE);
    }
    const size_t before = trading_test::ReceivedOrders(Peers).size();
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDYES); // send them
    qel::gui::QueueMessageBoxAnswer(IDOK);  // any failures
    staged.SendMessage(WM_COMMAND, aoe::SendCommand);
    ASSERT_TRUE(H.PumpUntil([&] { return trading_test::ReceivedOrders(Peers).size() >= before + 4; }))
        << CStringA(staged.SendErrors()).GetString() << H.LogText();
    global.ModalDialogHook = nullptr;
    AfxSetResourceHandle(english);
    global.SetLanguageCode(L"ENG");
    global.StationCfg.Features = features;
    const std::vector<CPeerFrame> orders = trading_test::ReceivedOrders(Peers);
    for (const auto& c : sides) {
        SCOPED_TRACE(c.qty);
        const auto sent = std::find_if(orders.begin() + static_cast<std::ptrdiff_t>(before), orders.end(),
                                       [&](const CPeerFrame& o) { return o.Field("Qty") == c.qty; });
        ASSERT_NE(sent, orders.end());
        EXPECT_EQ(sent->Field("Side"), c.code) << sent->Text;
        EXPECT_EQ((std::stoi(sent->Field("OrderFlags")) & 0x10000) != 0, c.cover) << sent->Text;
    }
    EXPECT_EQ(staged.RowCount(), 0);
}

// "Send" asks before sending the ticked rows in the language module's
// words; on No nothing leaves.
TEST_F(AoeEndToEnd, SendSelectedAsksInTheLanguageModulesWords)
{
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAoeStagedView& staged = *frame->Staged();
    const HINSTANCE english = AfxGetResourceHandle();
    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error));
    for (const wchar_t* symbol : {L"IBM", L"MSFT"})
        staged.AddRowFromStagedOrder(Staged(L"COMPRA", symbol, 100));
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDNO);
    staged.SendMessage(WM_COMMAND, aoe::SendCommand);
    qel::gui::ClearMessageBoxAnswers();
    AfxSetResourceHandle(english);
    EXPECT_EQ(dlgtest::TakeBoxes(), std::vector<std::string>{"Confirmar envio de ordens|Enviar as 2 ordens selecionadas?"});
    EXPECT_EQ(staged.RowCount(), 2) << "nothing sent";
}

// Both grids take the application's grid font, cells and heading row, and
// the view's client width less 4 pixels.
TEST_F(AoeEndToEnd, BothGridsTakeTheSharedFontAndTheClientWidthLessFour)
{
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_NE(H.Global->Font, nullptr);
    LOGFONT shared{};
    ASSERT_NE(H.Global->Font->GetLogFont(&shared), 0);
    for (CTmView* view : {static_cast<CTmView*>(frame->Staged()), static_cast<CTmView*>(frame->Orders())}) {
        CGridCtrl& grid = view->Grid();
        for (BOOL fixedRow : {FALSE, TRUE}) {
            const LOGFONT* font = grid.GetDefaultCell(fixedRow, FALSE)->GetFont();
            ASSERT_NE(font, nullptr);
            EXPECT_EQ(CString(font->lfFaceName), CString(shared.lfFaceName)) << fixedRow;
            EXPECT_EQ(font->lfHeight, shared.lfHeight) << fixedRow;
        }
        CRect client, area;
        view->GetClientRect(&client);
        grid.GetWindowRect(&area);
        EXPECT_EQ(area.Width(), client.Width() - 4);
    }
}

// A refused order comes back with the price and price type an order form
// shows, so that sending it again gives the same kind of order: a stop
// keeps its stop, a pegged order its peg.
TEST_F(AoeStopsEndToEnd, ARefusedOrderComesBackWithItsPriceTypeAndGoesOutAgainAsItWas)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    ASSERT_TRUE(H.PumpUntil([&] {
        return global.Cache.FindAccount(L"DEMO-A2") != nullptr && global.Cache.IsOrderListDone('E');
    })) << H.LogText();
    CAoeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAoeStagedView& staged = *frame->Staged();
    // Any dialog is a refusal by the order check.
    int dialogs = 0;
    global.ModalDialogHook = [&](CDialog*) -> INT_PTR {
        ++dialogs;
        return IDCANCEL;
    };
    const struct {
        const wchar_t *price, *type, *peg;
        const char *priceType, *lmt, *stp, *execInst; // as sent, both times
    } cases[] = {
        {L"MKT", L"", L"", "1", "", "", ""},
        {L"25.5", L"STP", L"", "7", "", "25.5", ""},
        {L"25.5", L"S-STP", L"", "7", "", "25.5", ""},
        {L"25.5", L"STP LMT", L"", "8", "", "25.5", ""},
        {L"PEG", L"", L"Primary", "14", "", "", "R"}, // SMA at BAML takes a peg
        {L"25.25", L"", L"", "5", "25.25", "", ""},
    };
    const auto sendAndWaitForTheRefusal = [&](bool pegged) -> std::optional<CPeerFrame> {
        const size_t before = trading_test::ReceivedOrders(Peers).size();
        qel::gui::QueueMessageBoxAnswer(IDYES); // "Send Orders Confirmation"
        if (pegged)
            qel::gui::QueueMessageBoxAnswer(IDYES); // no quote to check the price against
        staged.SendMessage(WM_COMMAND, aoe::SendCommand);
        if (!H.PumpUntil([&] {
                return trading_test::ReceivedOrders(Peers).size() > before && staged.RowCount() == 1
                    && staged.IsRowTicked(1);
            }))
            return std::nullopt;
        return trading_test::ReceivedOrders(Peers).back();
    };
    for (const auto& c : cases) {
        const std::string what = CStringA(CString(c.price) + L" " + c.type).GetString();
        // DEMO-A2 is not routed to the algo destinations: the peers refuse it.
        CStagedOrder row = Staged(L"BUY", L"IBM", 300);
        row.Account = L"DEMO-A2";
        row.Price = c.price;
        row.PriceType = c.type;
        row.Peg = c.peg;
        if (*c.peg != 0) {
            row.Dest = L"ALGOML";
            row.Strategy = L"SMA";
        }
        staged.AddRowFromStagedOrder(row);
        ASSERT_EQ(staged.RowCount(), 1);
        for (int sending = 1; sending <= 2; ++sending) {
            const std::optional<CPeerFrame> sent = sendAndWaitForTheRefusal(*c.peg != 0);
            ASSERT_TRUE(sent.has_value()) << what << " sending " << sending << "\n" << H.LogText();
            EXPECT_EQ(Sent(*sent, "PriceType"), c.priceType) << what << " sending " << sending << "\n" << sent->Text;
            EXPECT_EQ(Sent(*sent, "LmtPrice"), c.lmt) << what << " sending " << sending;
            EXPECT_EQ(Sent(*sent, "StpPrice"), c.stp) << what << " sending " << sending;
            EXPECT_EQ(Sent(*sent, "ExecInst"), c.execInst) << what << " sending " << sending;
            CStagedOrder back;
            staged.RowToStagedOrder(back, 1);
            EXPECT_EQ(back.Price, c.price) << what;
            EXPECT_EQ(back.PriceType, c.type) << what;
            EXPECT_EQ(back.Peg, c.peg) << what;
        }
        qel::gui::QueueMessageBoxAnswer(IDYES);
        staged.SendMessage(WM_COMMAND, aoe::DeleteAllCommand);
        ASSERT_EQ(staged.RowCount(), 0);
    }
    EXPECT_EQ(dialogs, 0);
    global.ModalDialogHook = nullptr;
}

// Enter ends an in-place edit with what was typed and Escape puts the first
// value back, in a text, a whole-number, a quantity and a time cell; neither
// key reaches the form's buttons, so the window stays and no row goes.
TEST_F(AoeEndToEnd, EnterCommitsAndEscapeCancelsTheCellBeingEdited)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] {
        return H.Global->Cache.FindAccount(L"DEMO-A1") != nullptr && H.Global->Cache.IsOrderListDone('E');
    })) << H.LogText();
    // Saved columns: S, Side, Sym, Max%Vol, Display, Start, User, Qty.
    ASSERT_TRUE(
        WritePrivateProfileString(CAoeFrame::Section, L"SliceCols", L"0 1 2 11 14 15 55 5", H.Global->LastStateIni));
    ASSERT_TRUE(WritePrivateProfileString(
        CAoeFrame::Section, L"SliceWidths", L"24 60 60 80 80 80 80 60", H.Global->LastStateIni));
    CAoeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAoeStagedView& staged = *frame->Staged();
    const int lh = staged.AddRowFromStagedOrder(Staged(L"BUY", L"IBM", 100));
    CStagedOrder ml = Staged(L"BUY", L"MSFT", 100); // VWAP at ML: the User text opens too
    ml.Dest = L"ALGOML";
    const int mlRow = staged.AddRowFromStagedOrder(ml);
    ASSERT_GE(lh, 0);
    ASSERT_GE(mlRow, 0);
    const int rows = staged.Grid().GetRowCount();

    // A text is typed over a number cell's editor; a time picker steps to
    // its next value. kept is the cell's text after Enter, or
    // nullptr for "another value than before".
    struct Case {
        bool atMl; // the ML row, else the LH one
        int id;    // the stage column
        UINT vk;
        const wchar_t* text;
        const wchar_t* kept;
    };
    const Case cases[] = {
        {true, 55, 'Q', L"q", L"q"},          // User: text
        {false, 11, '7', L"7", L"7"},         // Max%Vol: whole number
        {false, 14, '3', L"3", L"3"},         // Display: quantity
        {false, 15, VK_UP, nullptr, nullptr}, // Start: time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        int row = -1;
        for (int r = staged.Grid().GetFixedRowCount(); r < rows; ++r)
            if (staged.Grid().GetItemText(r, staged.GetColumnIndex(2)) == (c.atMl ? L"MSFT" : L"IBM"))
                row = r;
        ASSERT_GE(row, 0);
        const int col = staged.GetColumnIndex(c.id);
        ASSERT_GE(col, 0);
        const std::wstring before(staged.Grid().GetItemText(row, col));
        for (const bool commit : {false, true}) {
            SCOPED_TRACE(commit ? "Enter" : "Escape");
            // Enter on the grid opens the focus cell.
            staged.Grid().SetFocusCell(row, col);
            ASSERT_TRUE(FocusAndWait(staged.Grid().GetSafeHwnd()));
            qel::gui::SimulateKeyStroke(VK_RETURN, 0, _T("\r"));
            qel::gui::PumpPending();
            CWnd* editor = staged.Grid().GetDlgItem(IDC_INPLACE_CONTROL);
            ASSERT_NE(editor, nullptr) << "Enter opens the cell";
            ASSERT_TRUE(FocusAndWait(editor->GetSafeHwnd()));
            if (c.text != nullptr)
                editor->SetWindowText(_T(""));
            qel::gui::SimulateKeyStroke(c.vk, 0, c.text);
            qel::gui::PumpPending();
            qel::gui::SimulateKeyStroke(commit ? VK_RETURN : VK_ESCAPE, 0, commit ? _T("\r") : _T("\x1b"));
            qel::gui::PumpPending();
            EXPECT_EQ(staged.Grid().GetDlgItem(IDC_INPLACE_CONTROL), nullptr) << "the key ends the edit";
            // Leaving the cell keeps what the key decided.
            staged.Grid().SetFocus();
            qel::gui::PumpPending();
            const std::wstring after(staged.Grid().GetItemText(row, col));
            if (!commit)
                EXPECT_EQ(after, before);
            else if (c.kept != nullptr)
                EXPECT_EQ(after, c.kept);
            else
                EXPECT_NE(after, before);
            EXPECT_TRUE(::IsWindow(frame->GetSafeHwnd())) << "not the form's OK or Cancel";
            EXPECT_EQ(staged.Grid().GetRowCount(), rows);
        }
    }
}

// Rows made by "Create...": the combo choices as the cache holds them when
// the row is made, the parameters the defaults leave unset empty.
TEST_F(AoeEndToEnd, ACreatedRowOffersTheAccountsTheServerAddedSinceTheFirstRow)
{
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CGlobal& global = *H.Global;
    CAoeStagedView& staged = *frame->Staged();
    const aoe::CreateValues created = OneRow(L"BUY", L"IBM", 100);
    const auto offers = [&](int row, const wchar_t* account) {
        const auto* combo = dynamic_cast<CGridCellCombo*>(staged.Grid().GetCell(row, staged.GetColumnIndex(13)));
        if (combo == nullptr)
            return false;
        for (int i = 0; i < combo->GetOptions().GetSize(); ++i)
            if (combo->GetOptions()[i] == account)
                return true;
        return false;
    };
    staged.CreateRows(created);
    ASSERT_EQ(staged.RowCount(), 1);
    EXPECT_TRUE(offers(1, L"DEMO-A1"));
    EXPECT_FALSE(offers(1, L"DEMO-NEW"));

    // The server adds an account, and pushes it to the station.
    CAcctMaintRqstMsg add;
    add.Action = 'A';
    add.Acct = "DEMO-NEW";
    add.Instrument = 'E';
    add.OriginPid = CStringA(global.CmdLine.m_strPid);
    ASSERT_TRUE(global.SendToServer(&add));
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.FindAccount(L"DEMO-NEW") != nullptr; })) << H.LogText();

    staged.CreateRows(created);
    ASSERT_EQ(staged.RowCount(), 2);
    EXPECT_TRUE(offers(1, L"DEMO-NEW") || offers(2, L"DEMO-NEW")) << "the row made after the update offers it";
    EXPECT_TRUE(offers(1, L"DEMO-A1") && offers(2, L"DEMO-A1"));
}

TEST_F(AoeEndToEnd, ACreatedRowLeavesUnsetParametersEmptyAndSendsThemAsZero)
{
    InstallOrderSend(*H.Global);
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_NE(H.Global->Cache.FindAccount(L"DEMO-A2"), nullptr);
    CAoeStagedView& staged = *frame->Staged();
    // DEMO-A2 is not routed to the algo destinations: the peers refuse the
    // order and echo what it carried.
    staged.DefDest = L"ALGOLH";
    staged.DefStrategy = L"VWAP";
    staged.DefAcct = L"DEMO-A2";
    staged.CreateRows(OneRow(L"BUY", L"IBM", 300));
    ASSERT_EQ(staged.RowCount(), 1);
    const int unset[] = {23, 24, 25, 26, 27, 29, 30, 32, 34, 35, 37, 38, 39, 40, 45, 46, 56, 57};
    const auto text = [&](int id) { return staged.Grid().GetItemText(1, staged.GetColumnIndex(id)); };
    for (int id : unset)
        EXPECT_EQ(text(id), L"") << "id " << id;
    for (int id : {7, 8, 50, 54})
        EXPECT_EQ(text(id), L"0") << "id " << id << " holds its \"0\"";
    for (int id : {18, 20})
        EXPECT_EQ(text(id), L"0.00") << "id " << id;

    auto* tick = dynamic_cast<CGridCellCheck*>(staged.Grid().GetCell(1, staged.GetColumnIndex(0)));
    ASSERT_NE(tick, nullptr);
    tick->SetCheck(TRUE);
    qel::gui::QueueMessageBoxAnswer(IDYES);
    staged.SendMessage(WM_COMMAND, aoe::SendCommand);
    ASSERT_TRUE(H.PumpUntil([&] { return staged.RowCount() == 1 && staged.IsRowTicked(1); })) << H.LogText();
    CStagedOrder back;
    staged.RowToStagedOrder(back, 1);
    EXPECT_EQ(back.Symbol, L"IBM");
    EXPECT_EQ(back.Qty, 300);
    EXPECT_EQ(back.PriceTol, 0);
    EXPECT_EQ(back.SizeMax, 0);
    EXPECT_EQ(back.QtyTolPct, 0);
    EXPECT_DOUBLE_EQ(back.Tilt, 0);
    EXPECT_DOUBLE_EQ(back.Discretion, 0);
    EXPECT_DOUBLE_EQ(back.MaxPctDev, 0);
}

// A row made by "Create..." shows each number default of the settings file
// as it stands: an empty key leaves its cell empty, not "0".
TEST_F(AoeEndToEnd, ACreatedRowShowsTheNumberDefaultsAsTheSettingsFileHoldsThem)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] {
        return H.Global->Cache.FindAccount(L"DEMO-A1") != nullptr && H.Global->Cache.IsOrderListDone('E');
    })) << H.LogText();
    const struct {
        const wchar_t* key;
        const wchar_t* value;
        int id;
    } defaults[] = {{L"DefSlices", L"", 9},     {L"DefMinVol", L"", 10},   {L"DefMaxVol", L"", 11},
                    {L"DefDisplay", L"", 14},   {L"DefDuration", L"30", 17}, {L"DefRatio", L"", 19},
                    {L"DefMktStruct", L"", 28}, {L"DefTargetPctVol", L"", 31}};
    const CString& ini = H.Global->LastStateIni;
    for (const auto& [key, value, id] : {std::tuple{L"DefDest", L"ALGOLH", 0}, {L"DefStrategy", L"VWAP", 0},
                                         {L"DefAcct", L"DEMO-A1", 0}})
        ASSERT_TRUE(WritePrivateProfileString(CAoeFrame::Section, key, value, ini));
    for (const auto& d : defaults)
        ASSERT_TRUE(WritePrivateProfileString(CAoeFrame::Section, d.key, d.value, ini));
    CAoeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAoeStagedView& staged = *frame->Staged();

    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* create = dynamic_cast<CAoeCreateOrderDlg*>(dialog);
        if (create == nullptr)
            return IDCANCEL;
        return dlgtest::RunModal(*create, [create] {
            CAoeCreateOrderDlg& d = *create;
            d.CheckRadioButton(1630, 1631, 1630);
            dlgtest::Click(d, 1630);
            d.SendDlgItemMessage(1253, CB_SETCURSEL, 0, 0);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(1253, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(d.GetDlgItem(1253)->GetSafeHwnd()));
            d.SetDlgItemText(1093, L"IBM");
            d.SetDlgItemText(1254, L"500");
            d.SetDlgItemText(1270, L"2");
            dlgtest::Click(d, IDOK);
        });
    };
    staged.SendMessage(WM_COMMAND, aoe::CreateCommand);
    H.Global->ModalDialogHook = nullptr;
    ASSERT_EQ(staged.RowCount(), 2);
    for (int row = 1; row <= 2; ++row)
        for (const auto& d : defaults) {
            const int col = staged.GetColumnIndex(d.id);
            ASSERT_GE(col, 0);
            EXPECT_EQ(dlgtest::Narrow(staged.Grid().GetItemText(row, col)), dlgtest::Narrow(d.value))
                << "row " << row << ", " << dlgtest::Narrow(d.key);
        }
    CStagedOrder back;
    staged.RowToStagedOrder(back, 1);
    EXPECT_EQ(back.Duration, 30);
    EXPECT_EQ(back.DisplayQty, 0);
    EXPECT_DOUBLE_EQ(back.Ratio, 0);
}

// A saved width of -1 is no width: the column keeps the grid's own; 0
// still hides it.
TEST_F(AoeEndToEnd, ASavedWidthOfMinusOneShowsTheColumnAtTheGridsWidth)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(WritePrivateProfileString(CAoeFrame::Section, L"SliceCols", L"0 1 2 3 5", H.Global->LastStateIni));
    ASSERT_TRUE(WritePrivateProfileString(CAoeFrame::Section, L"SliceWidths", L"24 60 -1 0 -5", H.Global->LastStateIni));
    CAoeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGridCtrl& grid = frame->Staged()->Grid();
    for (int id : {2, 5}) {
        const int col = frame->Staged()->GetColumnIndex(id);
        ASSERT_GE(col, 0);
        const CString heading = grid.GetItemText(0, col);
        EXPECT_GT(grid.GetColumnWidth(col), 0) << "id " << id;
        EXPECT_EQ(grid.GetColumnWidth(col), grid.GetCell(0, col)->GetTextExtent(heading).cx) << "id " << id;
    }
    EXPECT_EQ(grid.GetColumnWidth(frame->Staged()->GetColumnIndex(3)), 0);
    EXPECT_EQ(grid.GetColumnWidth(frame->Staged()->GetColumnIndex(1)), 60);
}

// A refused order too long for a stage-file line stays on the stage; the
// file leaves that row out and stays readable.
TEST_F(AoeLocateEndToEnd, ARefusedOrderTooLongForTheStageFileStillComesBack)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    ASSERT_TRUE(H.PumpUntil([&] {
        return global.Cache.FindAccount(L"DEMO-A2") != nullptr && global.Cache.IsOrderListDone('E');
    })) << H.LogText();
    CAoeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAoeStagedView& staged = *frame->Staged();
    // A short sale of a trader who may enter locates, its texts as long as
    // the wire carries them: together too long for one line.
    CStagedOrder refused = Staged(L"SSHRT", L"IBM", 300);
    refused.Account = L"DEMO-A2";
    refused.User = CString(L'U', 250);
    refused.BatchId = CString(L'B', 250);
    refused.LocateBroker = CString(L'L', 250);
    staged.AddRowFromStagedOrder(refused);
    staged.AddRowFromStagedOrder(Staged(L"SELL", L"MSFT", 20));
    ASSERT_EQ(staged.RowCount(), 2);
    // Only the IBM row goes.
    auto* tick = dynamic_cast<CGridCellCheck*>(staged.Grid().GetCell(2, staged.GetColumnIndex(0)));
    ASSERT_NE(tick, nullptr);
    tick->SetCheck(FALSE);

    global.ModalDialogHook = [](CDialog* dialog) -> INT_PTR {
        return dynamic_cast<CPosRulesConfirmDlg*>(dialog) != nullptr ? IDOK : dialog->DoModal();
    };
    qel::gui::QueueMessageBoxAnswer(IDYES);
    staged.SendMessage(WM_COMMAND, aoe::SendCommand);
    const bool back2 = H.PumpUntil([&] { return staged.RowCount() == 2; });
    global.ModalDialogHook = nullptr;
    ASSERT_TRUE(back2) << H.LogText();
    int ibm = 0;
    for (int row = 1; row <= staged.RowCount(); ++row)
        if (staged.Grid().GetItemText(row, staged.GetColumnIndex(2)) == L"IBM")
            ibm = row;
    ASSERT_GT(ibm, 0) << "the refused order is on the stage again";
    CStagedOrder back;
    staged.RowToStagedOrder(back, ibm);
    EXPECT_EQ(back.LocateBroker.GetLength(), 250);
    EXPECT_EQ(back.User.GetLength(), 250);
    EXPECT_EQ(back.BatchId.GetLength(), 250);
    EXPECT_FALSE(back.ReadsBack(qel::stage::MaxStageLine)) << "the row is too long for a stage-file line";
    EXPECT_EQ(back.Account, L"DEMO-A2");
    EXPECT_TRUE(back.Selected);

    // The stage file keeps the rows a line can carry.
    frame->WriteSettings();
    std::vector<CString> lines;
    ASSERT_TRUE(ReadUnicodeTextLines(CAoeStagedView::StageFile, lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].Find(L"~17=MSFT~"), -1) << lines[1].GetString();
}
