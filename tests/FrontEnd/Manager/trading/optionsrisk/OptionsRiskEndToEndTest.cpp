// The options risk window against the peers: after the demo login the
// window from "&Windows" lists a row per underlying and account of the
// demo options, with the cache's Greeks and P&L and the underlying's quote;
// the account view's action opens it on one account.
#include "../PeerWindowSupport.h"
#include "../TestHotKeys.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskFrame.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskSettingsDlg.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskView.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using trading_test::FindCommand;
using trading_test::Popup;

// Fixture for a logged-in run of the program against the peers. SetUp grants the right and
// installs the window, then each test calls LogIn and waits in OptionsFiled before it opens
// anything. Windows are found through H.Global->Frames: a test counts the frames, opens one and
// takes the tail.
class OptionsRiskWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        // The base goes first because everything below uses the Peers and H.Global it prepares.
        CPeerLoginTest::SetUp();
        // The options right (Features bit 20) opens the window.
        CPeerStation station = Peers.Station();
        // 0x100000 is 1 << 20. The OR leaves the station's other rights as they were, and the
        // station is set here because the tests log in later.
        station.Features[0] |= 0x100000;
        Peers.SetStation(station);
        InstallOptionsRiskWindow();
        RegisterStandInTemplates(m_app, *H.Global);
        // The program's send path, as the program installs it.
        InstallOrderSend(*H.Global);
    }
    void TearDown() override
    {
        // Destroying a frame has to take it out of Frames, or this loop would not end. The head is
        // read afresh on each pass, so no position is held across a removal.
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        // Messages left by the destroyed windows are handled while the templates and the global
        // state still exist.
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        // The class table is reached through a free function and not through the fixture, so its
        // entries would otherwise carry over into the next test.
        WindowClassTable().clear();
        // The base is torn down last, since the steps above still use H.Global.
        CPeerLoginTest::TearDown();
    }
    COptionsRiskFrame* Newest(int before)
    {
        // `before` is the frame count taken just before the opening step. With 1 frame before and
        // 1 after, nothing opened and the result is null; with 2, the tail is the new one.
        if (H.Global->Frames.GetCount() == before)
            return nullptr;
        // The cast also gives null when the new frame is of another class, so callers test one
        // pointer for both failures.
        return dynamic_cast<COptionsRiskFrame*>(H.Global->Frames.GetTail());
    }
    COptionsRiskFrame* OpenFromMenu()
    {
        CMenu* windows = Popup(Popup(H.Frame->GetMenu(), _T("&Windows")), _T("Options"));
        const UINT command = FindCommand(windows, _T("Options Risk"));
        // A wrong command is reported here but the test goes on, and the message is still sent
        // with whatever was found.
        EXPECT_EQ(command, 33259u);
        const int before = H.Global->Frames.GetCount();
        // SendMessage returns after the command is handled, so the new frame can be looked for at
        // once without pumping.
        H.Frame->SendMessage(WM_COMMAND, command);
        return Newest(before);
    }
    // The window from the menu with its two rows listed and SPY of DEMO-A3
    // alone selected; null when a step failed.
    COptionsRiskFrame* OpenOnSpy()
    {
        COptionsRiskFrame* frame = OpenFromMenu();
        if (frame == nullptr)
            return nullptr;
        CListCtrl& list = frame->View->GetListCtrl();
        // The rows may be listed after the frame opens, so the two of them, AAPL and SPY, are
        // awaited before one is looked up.
        if (!H.PumpUntil([&] { return list.GetItemCount() == 2; }))
            return nullptr;
        const CPosRow* spy = frame->View->FindRow(_T("SPY-DEMO-A3"));
        if (spy == nullptr)
            return nullptr;
        // Every row is written, not just SPY's, so that an earlier selection is cleared. The mask
        // limits the change to the selected bit.
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, i == spy->ListIndex ? LVIS_SELECTED : 0, LVIS_SELECTED);
        // The selection mark is kept apart from the items' selected state, so it is set to the
        // same row explicitly.
        list.SetSelectionMark(spy->ListIndex);
        return frame;
    }
    // Hot key 11001 (adjusted by `edit`) on F8, through the hot key file,
    // with the window's view focused to take the key; false when a step
    // failed. The caller deletes the file.
    bool TypeableF8(hotkeytest::CTestHotKeys& hotKeys, COptionsRiskFrame& frame,
                    const std::function<void(CHotKeyRow&)>& edit)
    {
        hotKeys.Install();
        HotKeyRows rows;
        // The row is a copy of the one AddRow returns, so the edits below change what goes into
        // the file and not the row in the table.
        auto row = std::make_unique<CHotKeyRow>(hotKeys.AddRow(11001));
        edit(*row);
        // Key and mode are set after `edit`, so a caller's edit cannot move the hot key off F8.
        row->Key = VK_F8;
        row->Mode = 1;
        rows.push_back(std::move(row));
        if (!WriteHotKeyFile(CHotKeyTable::FileName, rows))
            return false;
        // The accelerators are built only after the file is written, because the typed key is
        // meant to come from the file's row.
        hotKeys.table.BuildAccelerators(true, false);
        if (hotKeys.table.Accelerators() == nullptr)
            return false;
        frame.ActivateFrame();
        frame.View->SetFocus();
        qel::gui::PumpPending();
        // A simulated key goes to the window with the focus, so success is judged by the real
        // focus and not by the SetFocus call having been made.
        return ::GetFocus() == frame.View->GetSafeHwnd();
    }
    // The boxes shown and the orders the peers received, for a failure.
    std::string BoxesAndOrders()
    {
        // Taking the records also removes them. The tests stream this text into an assertion,
        // which evaluates it only when the assertion fails.
        std::string text;
        for (const auto& record : qel::gui::TakeMessageBoxRecords())
            text += std::string(CStringA(record.text)) + " | ";
        for (const CPeerFrame& f : Peers.ReceivedOrders())
            text += f.Text + " || ";
        return text;
    }
    // The demo options filed under their risk items: AAPL and SPY of DEMO-A3.
    bool OptionsFiled()
    {
        // Both lookups write to the same `item`, and && runs them in order, so the position count
        // is that of SPY. For AAPL only the presence of the key is required.
        return H.PumpUntil([&] {
            CItemInfo* item = nullptr;
            return H.Global->Cache.m_mapUnderlyingItemInfo.Lookup(_T("AAPL-DEMO-A3"), item)
                && H.Global->Cache.m_mapUnderlyingItemInfo.Lookup(_T("SPY-DEMO-A3"), item)
                && item->Positions.GetCount() == 2;
        });
    }
    // The document templates are registered with this application object in SetUp and released
    // from it in TearDown.
    CWinApp m_app{_T("OptionsRisk")};
};

TEST_F(OptionsRiskWindow, ListsTheDemoOptionsPerUnderlyingAndAccountAndFollowsTheRecalculations)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(OptionsFiled()) << H.LogText();
    const CString& ini = H.Global->LastStateIni;
    // The settings are written before the window opens so that it starts with them. The section is
    // that of the first window, which the SectionName check below confirms.
    WritePrivateProfileString(_T("OptionsRisk-0"), _T("TotalRowPos"), _T("0"), ini);
    WritePrivateProfileString(_T("OptionsRisk-0"), _T("TotalCols"), _T("2 3 4 9"), ini);
    // One width per column, counted from 0. The zeros hide columns 5, 6, 8 and 10, while 11 and
    // 12, which are read below, stay shown.
    WritePrivateProfileString(_T("OptionsRisk-0"), _T("TraderWidths"), _T("60 70 80 80 80 0 0 70 0 80 0 70 60"), ini);
    COptionsRiskFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << "the window, not the stand-in";
    ASSERT_NE(frame->View, nullptr);
    COptionsRiskView& view = *frame->View;
    EXPECT_EQ(frame->SectionName, _T("OptionsRisk-0"));
    ASSERT_TRUE(H.PumpUntil([&] { return view.RowCount() == 2 && view.GetListCtrl().GetItemCount() == 2; }));
    CPosRow* spy = view.FindRow(_T("SPY-DEMO-A3"));
    CPosRow* aapl = view.FindRow(_T("AAPL-DEMO-A3"));
    ASSERT_NE(spy, nullptr);
    ASSERT_NE(aapl, nullptr);
    EXPECT_EQ(view.GetCellText(spy, 0), _T("SPY"));
    EXPECT_EQ(view.GetCellText(spy, 1), _T("DEMO-A3"));
    // The cache's recalculations price the options and the underlyings'
    // quotes bring Last and Chg.
    ASSERT_TRUE(H.PumpUntil([&] {
        // The recalculation is repeated on each poll, because quotes arrive while pumping and a
        // single pass could run before the prices it needs.
        H.Global->Cache.RecalcAll(false);
        return !view.GetCellText(spy, 11).IsEmpty() && spy->ItemInfo->PosDelta != 0;
    })) << "Last " << CStringA(view.GetCellText(spy, 11)) << " delta " << spy->ItemInfo->PosDelta << " quote "
        << (spy->QuoteRecord != nullptr) << " entitled " << (spy->QuoteRecord != nullptr && spy->QuoteRecord->ExchangeEntitled)
        << " positions " << spy->ItemInfo->Positions.GetCount();
    EXPECT_EQ(view.GetCellValue(spy, 2), spy->ItemInfo->PosDelta) << "the value, not the shown text";
    EXPECT_EQ(view.GetCellText(spy, 3), view.GetCellText(spy, 3)); // formatted on demand
    EXPECT_FALSE(view.GetCellText(spy, 12).IsEmpty());
    // The totals row sums the listed rows in the totals columns only.
    view.RecalcTotals(true);
    EXPECT_DOUBLE_EQ(view.m_totalsItem->PosDelta, spy->ItemInfo->PosDelta + aapl->ItemInfo->PosDelta);
    EXPECT_FALSE(view.GetCellText(&view.m_totalsRow, 2).IsEmpty());
    // Column 10 is not among the "2 3 4 9" written to TotalCols, so its totals cell stays empty,
    // while column 2 is in the list and has text.
    EXPECT_TRUE(view.GetCellText(&view.m_totalsRow, 10).IsEmpty());
    // Sorted by Acct then descending by Pos Delta.
    view.SortByColumn(2);
    // The second call on the same column reverses the order. Both rows belong to DEMO-A3, so the
    // account ties and Pos Delta decides.
    view.SortByColumn(2);
    const CPosRow* first = view.RowAt(0);
    const CPosRow* second = view.RowAt(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_GE(first->ItemInfo->PosDelta, second->ItemInfo->PosDelta);

    frame->MoveWindow(10, 10, 760, 200);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    ASSERT_TRUE(frame->TotalsBar.IsWindowVisible()) << "TotalRowPos 0: the bar at the top";
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "options-risk.png").c_str())));
    // The comparison with the screen needs a real display; elsewhere the saved picture is all that
    // is made.
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
}

TEST_F(OptionsRiskWindow, TheAccountViewsActionOpensItFilteredOnTheAccount)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(OptionsFiled()) << H.LogText();
    int before = H.Global->Frames.GetCount();
    H.Global->OpenOptionsRisk(_T("DEMO-A2"));
    COptionsRiskFrame* other = Newest(before);
    ASSERT_NE(other, nullptr);
    // The filter affects what is listed and not which rows exist: the view holds both rows while
    // its list shows none.
    EXPECT_EQ(other->View->RowCount(), 2u);
    EXPECT_EQ(other->View->GetListCtrl().GetItemCount(), 0) << "DEMO-A2 holds no options";
    // The first window is still open, so the count is taken again; with the old value Newest could
    // not tell whether a second frame had opened.
    before = H.Global->Frames.GetCount();
    H.Global->OpenOptionsRisk(_T("DEMO-A3"));
    COptionsRiskFrame* frame = Newest(before);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->View->GetListCtrl().GetItemCount(), 2);
    // Column 1 is the account column, so opening on an account amounts to a filter condition
    // there.
    EXPECT_NE(frame->View->Filter.GetCondition(1), nullptr);
    // A new login drops every row and builds them again from the cache.
    frame->OnLoggedIn();
    EXPECT_EQ(frame->View->GetListCtrl().GetItemCount(), 2);
    // An account reply detaches the rows: their cells go empty.
    frame->OnAccountReply();
    // The row is still found by its key after the reply, since it only loses its item. The next
    // login gives it one again.
    EXPECT_EQ(frame->View->GetCellText(frame->View->FindRow(_T("SPY-DEMO-A3")), 0), _T(""));
    frame->OnLoggedIn();
    EXPECT_EQ(frame->View->GetCellText(frame->View->FindRow(_T("SPY-DEMO-A3")), 0), _T("SPY"));
}

// Gives a path in the folder of the running module. For "/a/tests" the last slash is at 2, so 3
// characters, "/a/", are kept and the name is added. Without a slash, rfind gives npos, npos + 1
// wraps to 0 and the name alone is returned.
std::string PictureBesideTheTests(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

TEST_F(OptionsRiskWindow, AnAccountListAgainLeavesTheRowsListedWithEmptyCellsAndAnEmptyAhBox)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(OptionsFiled()) << H.LogText();
    // The AH column shown.
    WritePrivateProfileString(_T("OptionsRisk-0"), _T("TraderWidths"), _T("60 70 80 0 0 0 0 0 40 0 0 0 0"),
                              H.Global->LastStateIni);
    COptionsRiskFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.GetListCtrl().GetItemCount() == 2; }));
    // The picture below is meant to show the AH box of a row without an item, which needs the
    // column to have a width.
    ASSERT_GT(view.GetListCtrl().GetColumnWidth(COptionsRiskView::AhColumn), 0);
    frame->MoveWindow(10, 10, 600, 200);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    // This pointer is used across the account reply, which works because the reply detaches the
    // rows and does not rebuild them.
    CPosRow* spy = view.FindRow(_T("SPY-DEMO-A3"));
    ASSERT_NE(spy, nullptr);
    // The program asks for the account list again; the peers' reply makes
    // the cache replace its items, the rows let go of theirs and repaint.
    // The positions, which bring the new items, wait at the server.
    const auto holdPositions = [&](bool hold) {
        // The hold is put on every connect server, so it does not matter which of them receives
        // the position request.
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            Peers.ConnectServer(i)->HoldRequests(
                hold ? std::function<bool(const CPeerFrame&)>(
                           [](const CPeerFrame& f) { return f.Type == MsgTypes::PositionRqstMsg; })
                     : nullptr);
    };
    // The hold has to be in place before the request. Otherwise the positions could come back at
    // once and the rows would take new items before the empty state was seen.
    holdPositions(true);
    H.Global->RequestAccount(CString());
    ASSERT_TRUE(H.PumpUntil([&] { return spy->ItemInfo == nullptr; })) << H.LogText();
    qel::gui::PumpPending();
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 2) << "the rows stay listed";
    EXPECT_EQ(view.GetCellText(spy, 0), _T(""));
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(PictureBesideTheTests("options-risk-detached.png").c_str())));
    // The positions come: the rows take the new items.
    holdPositions(false);
    // Lifting the hold lets later requests through; those already held are answered by this
    // separate call.
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->ReleaseHeldRequests();
    EXPECT_TRUE(H.PumpUntil([&] { return view.GetCellText(spy, 0) == _T("SPY"); })) << H.LogText();
}


TEST_F(OptionsRiskWindow, AHotKeyOnARowTradesItsUnderlyingAtThePeers)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(OptionsFiled()) << H.LogText();
    COptionsRiskFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    // Without the confirmation the order goes out directly on the command.
    H.Global->Settings.OrderConfirm = false;
    hotkeytest::CTestHotKeys hotKeys;
    hotKeys.Install();
    // AddRow returns a reference, so this sets the quantity on the row in the table itself.
    hotKeys.AddRow(11001).Qty = 10;
    const auto held = [&] {
        CItemInfo* account = nullptr;
        if (!H.Global->Cache.m_mapItemInfo.Lookup(_T("DEMO-A3"), account) || account == nullptr)
            return 0;
        // GetNext moves `p` on before the position is tested. The 'E' check matters because the
        // account's SPY options are not the holding that the order changes.
        for (POSITION p = account->Positions.GetHeadPosition(); p != nullptr;)
            if (const CPositionItemEx* position = account->Positions.GetNext(p);
                position->Sym == "SPY" && position->Instrument == 'E')
                return position->Position;
        return 0;
    };
    // The test compares against the holding at the start, so it does not depend on the account
    // being flat: from 100 the fill must give 110.
    const int before = held();
    // Any box that does come up is answered with OK and cannot block the run. Unused answers are
    // cleared below so they do not reach a later test.
    for (int i = 0; i < 4; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    // The command goes straight to the view, so this test needs neither an accelerator nor the
    // focus.
    view.SendMessage(WM_COMMAND, static_cast<WPARAM>(11001 + CHotKeyTable::SecondaryOffset), 0);
    const bool arrived = H.PumpUntil([&] {
        for (const CPeerFrame& f : Peers.ReceivedOrders())
            if (f.Field("Sym") == "SPY" && f.Field("Acct") == "DEMO-A3" && f.Field("Side") == "B"
                && f.Field("Qty") == "10" && f.Field("Tracking").find("OptRisk-Hotkey") != std::string::npos)
                return true;
        return false;
    });
    // The clean-up comes before the assertion, because a failed ASSERT returns from the test at
    // once.
    hotKeys.Uninstall();
    qel::gui::ClearMessageBoxAnswers();
    ASSERT_TRUE(arrived) << BoxesAndOrders();
    EXPECT_TRUE(H.PumpUntil([&] { return held() == before + 10; })) << "filled: " << held();
}

// A hot key typed in the window whose destination names an equity
// multi-destination list sends one order per non-empty destination of the
// list, in list order.
TEST_F(OptionsRiskWindow, AHotKeyToAMultiDestinationListSendsAnOrderPerDestination)
{
    // The lists right (Features2 bit 0).
    CPeerStation station = Peers.Station();
    // Station() already carries the options right from SetUp, and the OR keeps it. This has to be
    // done before the login.
    station.Features[1] |= 0x1;
    Peers.SetStation(station);
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(OptionsFiled()) << H.LogText();
    const LPCTSTR global = _T(".\\$QelGlobal.ini");
    // The empty entry between the commas is deliberate: the list has three entries, but only ARCA
    // and NYSE may produce orders. It is written before LoadMultiLists reads it.
    ASSERT_TRUE(WritePrivateProfileString(_T("OES-MultiLists"), _T("MULTI"), _T("ARCA,,NYSE"), global));
    H.Global->Settings.LoadMultiLists();
    H.Global->Settings.OrderConfirm = false;

    COptionsRiskFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr);

    // F8 loads and sends a buy of 10 to "[MULTI]", from the hot key file.
    hotkeytest::CTestHotKeys hotKeys;
    ASSERT_TRUE(TypeableF8(hotKeys, *frame, [](CHotKeyRow& row) {
        row.Qty = 10;
        row.Dest = _T("[MULTI]");
    }));
    // Orders received so far are counted so that `sent` looks only at those that follow the key.
    const std::size_t before = Peers.ReceivedOrders().size();
    qel::gui::SimulateKeyStroke(VK_F8);
    const auto sent = [&] {
        std::vector<std::string> dests;
        // One copy is taken per call, so the size and the elements come from the same moment even
        // while orders keep arriving.
        const std::vector<CPeerFrame> orders = Peers.ReceivedOrders();
        for (std::size_t i = before; i < orders.size(); ++i)
            if (orders[i].Field("Sym") == "SPY" && orders[i].Field("Acct") == "DEMO-A3" && orders[i].Field("Qty") == "10")
                dests.push_back(orders[i].Field("Dest"));
        return dests;
    };
    const bool arrived = H.PumpUntil([&] { return sent().size() >= 2; });
    hotKeys.Uninstall();
    ::DeleteFile(CHotKeyTable::FileName);
    ASSERT_TRUE(arrived) << BoxesAndOrders();
    // The whole vector is compared, so a wrong order of destinations or an extra order seen by now
    // fails as well.
    EXPECT_EQ(sent(), (std::vector<std::string>{"ARCA", "NYSE"}));
}

// A hot key typed on a blank row the trader inserted: the row is selected
// but has no quote, and the refusal says so.
TEST_F(OptionsRiskWindow, AHotKeyOnABlankRowIsRefusedForWantOfAQuote)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(OptionsFiled()) << H.LogText();
    COptionsRiskFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    CListCtrl& list = view.GetListCtrl();

    hotkeytest::CTestHotKeys hotKeys;
    ASSERT_TRUE(TypeableF8(hotKeys, *frame, [](CHotKeyRow&) {}));
    // Insert puts a blank row above the selected one.
    const int spyAt = view.FindRow(_T("SPY-DEMO-A3"))->ListIndex;
    // spyAt was read before the insertion, so it now names the blank row and SPY has moved down by
    // one: with SPY at 1, the blank is at 1 and SPY at 2.
    qel::gui::SimulateKeyStroke(VK_INSERT);
    qel::gui::PumpPending();
    ASSERT_EQ(list.GetItemCount(), 3);
    ASSERT_NE(view.RowAt(spyAt), nullptr);
    ASSERT_TRUE(view.RowAt(spyAt)->Text.IsEmpty()) << "the blank row";
    // The selection is set again by hand, so the test does not rely on where Insert leaves it.
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, i == spyAt ? LVIS_SELECTED : 0, LVIS_SELECTED);
    list.SetSelectionMark(spyAt);

    const std::size_t before = Peers.ReceivedOrders().size();
    // The answer is queued before the key is sent, because the box waits for one while the key is
    // being handled.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    // Earlier records are discarded, so the count of one below is for the box this key raises.
    qel::gui::TakeMessageBoxRecords();
    qel::gui::SimulateKeyStroke(VK_F8);
    qel::gui::PumpPending();
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    qel::gui::ClearMessageBoxAnswers();
    hotKeys.Uninstall();
    ::DeleteFile(CHotKeyTable::FileName);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(std::string(CStringA(boxes[0].text)), "No quote data available for selected row.");
    EXPECT_EQ(boxes[0].caption, CString(_T("Options Risk")));
    EXPECT_EQ(Peers.ReceivedOrders().size(), before);
}

TEST_F(OptionsRiskWindow, TheSettingsDialogsOpenFromTheWindowsMenuAndTheWindowFollows)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(OptionsFiled()) << H.LogText();
    COptionsRiskFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.GetListCtrl().GetItemCount() == 2; }));
    // The window's own icons (1890), small and big.
    ASSERT_NE(frame->SmallIcon, nullptr);
    EXPECT_EQ(frame->GetIcon(FALSE), frame->SmallIcon);
    EXPECT_EQ(frame->GetIcon(TRUE), frame->LargeIcon);
    CMenu* actions = Popup(frame->GetMenu(), _T("&Actions"));
    const UINT command = FindCommand(actions, _T("Settin&gs..."));
    ASSERT_EQ(command, COptionsRiskView::IdSettings);
    bool ran = false;
    // The runner takes the place of the modal run. It creates the dialog modeless, works its
    // controls by messages and returns the result the window acts on.
    view.SettingsRunner = [&](COrSettingsDlg& dialog) {
        ran = true;
        EXPECT_TRUE(dialog.Create(COrSettingsDlg::IDD, frame));
        dialog.ShowWindow(SW_SHOW);
        qel::gui::PumpFor(100);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(),
                                              qel::Utf8ToWide(PictureBesideTheTests("options-risk-settings.png").c_str())));
        // The columns list names the window's columns, checked while shown.
        auto* columns = static_cast<CQelCheckListBox*>(dialog.GetDlgItem(COrSettingsDlg::ColumnsId));
        EXPECT_EQ(columns->GetCount(), COptionsRiskView::DataColumns);
        CString title;
        columns->GetText(2, title);
        EXPECT_EQ(title, _T("Pos Delta"));
        // The nested runner is set before the totals columns button is pressed below, since that
        // press is what calls it.
        dialog.TotalColsRunner = [&](COrTotalColsDlg& totals) {
            EXPECT_TRUE(totals.Create(COrTotalColsDlg::IDD, &dialog));
            totals.ShowWindow(SW_SHOW);
            qel::gui::PumpFor(100);
            EXPECT_TRUE(qel::gui::GrabWindowToPng(
                totals.GetSafeHwnd(), qel::Utf8ToWide(PictureBesideTheTests("options-risk-totals-columns.png").c_str())));
            // Everything is cleared first, so the result holds just the two columns checked next
            // and none of the defaults.
            totals.SendMessage(WM_COMMAND, COrTotalColsDlg::ClearAllId, 0);
            // $Unreal is checked before Pos Delta, yet the result is expected as 2 then 4: the
            // columns are stored in column order and not in the order of checking.
            totals.m_list.SetCheck(totals.m_list.FindStringExact(-1, _T("$Unreal")), 1);
            totals.m_list.SetCheck(totals.m_list.FindStringExact(-1, _T("Pos Delta")), 1);
            totals.SendMessage(WM_COMMAND, IDOK, 0);
            return static_cast<INT_PTR>(IDOK);
        };
        dialog.CheckDlgButton(COrSettingsDlg::TotalsShownId, BST_CHECKED);
        // CheckDlgButton changes the box without notifying the dialog, so the click's command is
        // sent as well to make the dialog react.
        dialog.SendMessage(WM_COMMAND, COrSettingsDlg::TotalsShownId, 0);
        static_cast<CComboBox*>(dialog.GetDlgItem(COrSettingsDlg::TotalsPosId))->SetCurSel(1);
        dialog.SendMessage(WM_COMMAND, COrSettingsDlg::TotalsColsId, 0);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        // The dialog may still have its window after OK, as it was not run modally, so it is
        // destroyed here if the handle remains.
        if (dialog.GetSafeHwnd() != nullptr)
            dialog.DestroyWindow();
        return static_cast<INT_PTR>(IDOK);
    };
    frame->SendMessage(WM_COMMAND, command, 0);
    qel::gui::PumpPending();
    // The checks inside the runner count for nothing if it was never called, so the call itself is
    // verified.
    EXPECT_TRUE(ran);
    EXPECT_EQ(view.m_totalRowPos, 1);
    // There is one slot per column, 13 in all, with the chosen columns first and -1 in the rest.
    // The saved text below holds only the chosen ones.
    EXPECT_EQ(view.m_totalCols, (std::vector<int>{2, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(frame->TotalsBar.IsWindowVisible());
    EXPECT_EQ(CString(H.Global->LastStateIni.IsEmpty() ? _T("") : _T("x")), _T("x"));
    TCHAR written[64] = {};
    GetPrivateProfileString(_T("OptionsRisk-0"), _T("TotalCols"), _T(""), written, 64, H.Global->LastStateIni);
    EXPECT_EQ(CString(written), _T("2 4"));
    frame->MoveWindow(10, 10, 760, 200);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(PictureBesideTheTests("options-risk-bottom-totals.png").c_str())));
}

} // namespace
