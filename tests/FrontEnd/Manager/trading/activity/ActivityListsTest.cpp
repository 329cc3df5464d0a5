// The activity monitor's two order lists: the newest orders (recycled at
// the limit), the unconfirmed ones (shown after their seconds), the keys,
// the id messages and events, pausing and the window's settings.
#include "ActivityFixture.h"

#include "../../core/app/dialogs/DialogTestSupport.h"
#include "../WindowTestSupport.h"

#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/trading/activity/AmSettingsDlg.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Clipboard.h"

namespace {

using activity_test::Ids;
using activity_test::ShownIds;
using activity_test::Update;

class ActivityLists : public activity_test::ActivityWindow {};

TEST_F(ActivityLists, TheTopListRecyclesItsOldestEntryAtTheLimitAndKeepsPlaceAndStampOfAnUpdate)
{
    CAmFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->TopNumOrders, 50);
    for (int id = 1; id <= 51; ++id)
        Push(*frame, Update(id));
    CAmTopView& top = *frame->top;
    EXPECT_EQ(top.Orders().size(), 50u);
    EXPECT_EQ(top.FindRecord(1), nullptr) << "the 51st order took the oldest entry";
    EXPECT_EQ(Ids(top).front(), 51);
    EXPECT_EQ(top.Rows().size(), 50u);

    // An update in place: its position and its stamp stay.
    const CStringA stamp = top.FindRecord(20)->item->OrderTime;
    EXPECT_EQ(stamp, CStringA("20240105093000"));
    Now += 7;
    COrderUpdateMsg changed = Update(20);
    changed.Qty = 300;
    changed.OrderTime = "20240105080000";
    Push(*frame, changed);
    EXPECT_EQ(top.FindRecord(20)->item->Qty, 300);
    EXPECT_EQ(top.FindRecord(20)->item->OrderTime, stamp);
    EXPECT_EQ(Ids(top)[31], 20);

    // A 'D' of a listed order frees it and its rows show nothing at once;
    // a 'D' of an unknown one makes an entry.
    frame->OnBlinkTimer();
    Push(*frame, Update(51, 0, 'D'));
    EXPECT_EQ(top.FindRecord(51), nullptr);
    for (const auto& row : top.Rows())
        EXPECT_TRUE(row->data == nullptr || row->data->item->RecordId != 51);
    Push(*frame, Update(900, 0, 'D'));
    EXPECT_NE(top.FindRecord(900), nullptr);
}

TEST_F(ActivityLists, TheTopLimitReadsZeroAsOneAndEveryNegativeAsNone)
{
    CAmFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    const struct {
        int stored;
        std::size_t kept;
    } cases[] = {{0, 1}, {3, 3}, {-5, 8}, {-1, 13}};
    int id = 100;
    for (const auto& c : cases) {
        frame->TopNumOrders = c.stored;
        frame->top->TrimToLimit();
        frame->ApplyColumns(CAmFrame::DefaultColumns());
        for (int i = 0; i < 5; ++i)
            Push(*frame, Update(++id));
        EXPECT_EQ(frame->top->Orders().size(), c.kept) << c.stored;
        EXPECT_EQ(Ids(*frame->top).front(), id) << c.stored;
    }
}

// A hand-edited negative limit in the settings file: the dialog offers
// "All" and the top pane keeps every order.
TEST_F(ActivityLists, ANegativeStoredLimitKeepsEveryOrderAndShowsAsAll)
{
    WriteProfileValue(CAmFrame::Section, _T("TopNumOrders"), _T("-5"), H.Global->LastStateIni);
    CAmFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    for (int id = 1; id <= 60; ++id)
        Push(*frame, Update(id));
    frame->OnBlinkTimer();
    EXPECT_EQ(frame->top->Orders().size(), 60u);
    EXPECT_EQ(frame->top->Grid().GetRowCount(), 61);
    CString offered;
    H.Global->ModalDialogHook = [&](CDialog* shown) {
        if (auto* dialog = dynamic_cast<CAmSettingsDlg*>(shown))
            offered = dialog->ordersText;
        return static_cast<INT_PTR>(IDCANCEL);
    };
    frame->SendMessage(WM_COMMAND, activity::SettingsCommand);
    H.Global->ModalDialogHook = nullptr;
    EXPECT_EQ(offered, CString(_T("All")));
}

TEST_F(ActivityLists, TheBottomListHoldsUnconfirmedOrdersAndShowsThemAfterTheirSeconds)
{
    CAmFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->UnconfirmedSec, 5);
    CAmBotView& bottom = *frame->bottom;

    // Confirmed in its first update: in the top list only.
    Push(*frame, Update(1, 'X'));
    EXPECT_NE(frame->top->FindRecord(1), nullptr);
    EXPECT_EQ(bottom.FindRecord(1), nullptr);

    // Seen at 09:30:15, shown from 09:30:20 on.
    Now = DateTimeStringToTime("20240105093015");
    Push(*frame, Update(2, 'N'));
    Now = DateTimeStringToTime("20240105093019");
    frame->OnTick1s();
    EXPECT_TRUE(ShownIds(bottom).empty());
    Now = DateTimeStringToTime("20240105093020");
    frame->OnTick1s();
    EXPECT_EQ(ShownIds(bottom), std::vector<int>({2}));

    // 'X' takes it out; a later unconfirmed update brings it back stamped anew.
    Push(*frame, Update(2, 'X'));
    EXPECT_EQ(bottom.FindRecord(2), nullptr);
    EXPECT_EQ(bottom.Spare(), 1u);
    frame->OnTick1s();
    EXPECT_TRUE(ShownIds(bottom).empty());
    Now = DateTimeStringToTime("20240105093100");
    Push(*frame, Update(2, 'N'));
    EXPECT_EQ(bottom.Spare(), 0u) << "the spare entry serves again";
    EXPECT_EQ(bottom.FindRecord(2)->item->OrderTime, CStringA("20240105093100"));
    frame->OnTick1s();
    EXPECT_TRUE(ShownIds(bottom).empty());

    // An order id message 'X' confirms it.
    COrderIdMsg ids;
    ids.RecordId = 2;
    ids.MsgConfirm = 'X';
    ids.SenderPid = "P7";
    Push(*frame, ids);
    EXPECT_EQ(bottom.FindRecord(2), nullptr);
    EXPECT_EQ(frame->top->FindRecord(2)->item->SenderPid, CStringA("P7"));
}

TEST_F(ActivityLists, ExcludedDismissedAndEventsDecideWhatTheBottomShows)
{
    CAmFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAmBotView& bottom = *frame->bottom;
    Push(*frame, Update(1, 'N', 'C', "ARCA"));
    Push(*frame, Update(2, 'N', 'C', "NSDQ"));
    frame->excludedDests.AddTail(_T("ARCA"));
    Now += 10;
    frame->OnTick1s();
    EXPECT_EQ(ShownIds(bottom), std::vector<int>({2}));
    frame->excludedDests.RemoveAll();
    frame->OnTick1s();
    EXPECT_EQ(ShownIds(bottom), std::vector<int>({2, 1}));

    // Dismissed stays hidden, also after its next update.
    bottom.FindRecord(1)->selected = true;
    frame->DismissSelected();
    Push(*frame, Update(1, 'N'));
    frame->OnTick1s();
    EXPECT_EQ(ShownIds(bottom), std::vector<int>({2}));

    // The trigger price only with both bits of ValidFields.
    CGeneralEventMsg event;
    event.OrderRecordId = 2;
    event.TriggerPrice = 12.5;
    event.ValidFields = 1;
    Push(*frame, event);
    EXPECT_EQ(frame->top->FindRecord(2)->item->TriggerPrice, 0.0);
    event.ValidFields = 3;
    Push(*frame, event);
    EXPECT_EQ(frame->top->FindRecord(2)->item->TriggerPrice, 12.5);
    EXPECT_EQ(bottom.FindRecord(2)->item->TriggerPrice, 12.5);
}

// A column rebuild (a column dragged, a dismiss) empties the bottom grid:
// its rows come back in order, each drawing the entry the pane shows there,
// and no cell is left drawing a row object the pane has let go since.
TEST_F(ActivityLists, TheBottomGridDrawsTheShownEntriesAfterAColumnRebuild)
{
    CAmFrame* frame = OpenWithRoom();
    ASSERT_NE(frame, nullptr);
    CAmBotView& bottom = *frame->bottom;
    // The record ids the grid's rows draw, after a tick and a paint.
    const auto drawn = [&] { return DrawnBottomIds(*frame); };
    using Ids = std::vector<std::string>;
    Push(*frame, Update(1, 'N'));
    Push(*frame, Update(2, 'N'));
    Now += 10;
    EXPECT_EQ(drawn(), Ids({"2", "1"}));

    // The record id column dragged to the front rebuilds both grids.
    frame->MoveColumn(9, 0);
    ASSERT_EQ(frame->GetColumnType(0), 9);
    EXPECT_EQ(drawn(), Ids({"2", "1"}));

    Push(*frame, Update(3, 'N'));
    Now += 10;
    EXPECT_EQ(drawn(), Ids({"3", "2", "1"}));

    // Two confirmed: the pane keeps one row object, the grid one row.
    Push(*frame, Update(3, 'X'));
    Push(*frame, Update(2, 'X'));
    EXPECT_EQ(drawn(), Ids({"1"}));
    EXPECT_EQ(ShownIds(bottom), std::vector<int>({1}));
}

// The trader's rebuilds of the bottom grid (Dismiss from the menu, the
// settings dialog's OK): each grid row draws the order the pane shows there,
// a later order takes its place in arrival order, and a shrinking list
// leaves no row drawing a row object the pane let go.
TEST_F(ActivityLists, TheBottomGridFollowsDismissAndSettingsOk)
{
    CAmFrame* frame = OpenWithRoom();
    ASSERT_NE(frame, nullptr);
    CAmBotView& bottom = *frame->bottom;
    using Ids = std::vector<std::string>;
    const auto drawn = [&] { return DrawnBottomIds(*frame); };
    for (int id : {1, 2, 3})
        Push(*frame, Update(id, 'N'));
    Now += 10;
    ASSERT_EQ(drawn(), Ids({"3", "2", "1"}));

    // The middle order dismissed from the menu.
    bottom.FindRecord(2)->selected = true;
    frame->SendMessage(WM_COMMAND, activity::DismissCommand);
    EXPECT_EQ(drawn(), Ids({"3", "1"}));
    Push(*frame, Update(4, 'N'));
    Now += 10;
    EXPECT_EQ(drawn(), Ids({"4", "3", "1"}));

    // The settings dialog's OK rebuilds both grids.
    dlgtest::WhenUp(L"Activity Monitor Settings", [](CWnd& dialog) { dlgtest::Click(dialog, IDOK); });
    frame->SendMessage(WM_COMMAND, activity::SettingsCommand);
    qel::gui::PumpPending();
    EXPECT_EQ(drawn(), Ids({"4", "3", "1"}));

    // Confirmed orders leave; the grid shrinks with the list.
    Push(*frame, Update(4, 'X'));
    Push(*frame, Update(1, 'X'));
    EXPECT_EQ(drawn(), Ids({"3"}));
    Push(*frame, Update(3, 'X'));
    EXPECT_EQ(drawn(), Ids({}));
}

// The header row's menu: the window's pop-ups, its own System pop-up and the
// exit items; the data rows' menu, with Dismiss and Maint Close Selected in
// the bottom pane only.
TEST_F(ActivityLists, TheContextMenusOfTheHeaderAndTheRows)
{
    CAmFrame* frame = OpenWithRoom();
    ASSERT_NE(frame, nullptr);
    const auto menuAt = [&](CAmView& pane, int row) {
        CRect cell;
        pane.Grid().GetCellRect(row, 1, &cell);
        CPoint at = cell.CenterPoint();
        pane.Grid().ClientToScreen(&at);
        ::SetCursorPos(at.x, at.y);
        qel::gui::TakePopupMenuRecords();
        qel::gui::QueuePopupMenuAnswer(0);
        pane.ShowContextMenu();
        qel::gui::ClearPopupMenuAnswers();
        auto menus = qel::gui::TakePopupMenuRecords();
        return menus.empty() ? qel::gui::PopupMenuRecord{} : menus.front();
    };
    const auto texts = [](const std::vector<qel::gui::PopupMenuItemRecord>& items) {
        std::vector<std::string> out;
        for (const auto& item : items)
            out.push_back(qel::WideToUtf8(item.text.GetString()));
        return out;
    };
    using Texts = std::vector<std::string>;
    const qel::gui::PopupMenuRecord header = menuAt(*frame->bottom, 0);
    EXPECT_EQ(texts(header.items), Texts({"&Actions", "&Edit", "&View", "S&ystem", "E&xit", "Exit All"}));
    const Texts nested = texts(header.nested);
    const Texts system(nested.end() - std::min<std::size_t>(7, nested.size()), nested.end());
    EXPECT_EQ(system, Texts({"Restore", "Move", "Size", "Mi&nimize", "Ma&ximize", "", "&Close"}));

    Push(*frame, Update(1, 'N'));
    Now += 10;
    frame->OnTick1s();
    frame->OnBlinkTimer();
    EXPECT_EQ(texts(menuAt(*frame->bottom, 1).items),
              Texts({"&Pause", "", "&History...", "&Dismiss", "Maint Close Selected", "", "&Copy", "Select All"}));
    EXPECT_EQ(texts(menuAt(*frame->top, 1).items),
              Texts({"&Pause", "", "&History...", "", "&Copy", "Select All"}));
}

TEST_F(ActivityLists, OrdersWithoutARecordIdAreKeptApartByTheirTemporaryIds)
{
    CAmFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COrderUpdateMsg first = Update(0, 'N');
    first.TempId = "T1";
    COrderUpdateMsg second = Update(0, 'N');
    second.TempId = "T2";
    Push(*frame, first);
    Push(*frame, second);
    EXPECT_EQ(frame->top->Orders().size(), 2u);
    EXPECT_EQ(frame->bottom->Orders().size(), 2u);
    // The record id arrives: the entry moves to it.
    first.RecordId = 40;
    Push(*frame, first);
    EXPECT_EQ(frame->top->Orders().size(), 2u);
    ASSERT_NE(frame->top->FindRecord(40), nullptr);
    EXPECT_EQ(frame->top->FindRecord(40)->item->TempId, CStringA("T1"));
    EXPECT_NE(frame->bottom->FindRecord(40), nullptr);
}

TEST_F(ActivityLists, BadMessagesAreSkipped)
{
    CAmFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    Push(*frame, Update(77, 0, 'D'));
    frame->bottom->RemoveOrder(12345);
    COrderIdMsg ids;
    ids.RecordId = 999;
    ids.MsgConfirm = 'X';
    Push(*frame, ids);
    COrderUpdateMsg empty;
    empty.MsgType = 19;
    empty.Acct = "";
    Push(*frame, empty);
    EXPECT_EQ(frame->bottom->Orders().size(), 0u);
    frame->OnTick1s();
    frame->OnBlinkTimer();
}

TEST_F(ActivityLists, PausedMessagesReplayKindByKind)
{
    CAmFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    Push(*frame, Update(5, 'N'));
    frame->SendMessage(WM_COMMAND, activity::PauseCommand);
    ASSERT_TRUE(frame->Paused());
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_GE(caption.Find(_T("(Paused)")), 0) << qel::WideToUtf8(caption.GetString());
    // The confirmation arrives before the newer updates.
    COrderIdMsg ids;
    ids.RecordId = 5;
    ids.MsgConfirm = 'X';
    Push(*frame, ids);
    Push(*frame, Update(5, 'N'));
    Push(*frame, Update(6, 'N'));
    EXPECT_EQ(frame->Queued(), 3u);
    EXPECT_EQ(frame->top->Orders().size(), 1u) << "nothing changes while paused";
    frame->SendMessage(WM_COMMAND, activity::PauseCommand);
    EXPECT_FALSE(frame->Paused());
    EXPECT_EQ(frame->Queued(), 0u);
    frame->GetWindowText(caption);
    EXPECT_LT(caption.Find(_T("(Paused)")), 0);
    // Both updates are applied first, then the id message, which confirms 5
    // last: it leaves the unconfirmed pane while 6 stays.
    EXPECT_EQ(Ids(*frame->top), std::vector<int>({6, 5}));
    EXPECT_EQ(frame->bottom->FindRecord(5), nullptr);
    EXPECT_NE(frame->bottom->FindRecord(6), nullptr);
    // Closing while paused with messages queued frees them.
    frame->SendMessage(WM_COMMAND, activity::PauseCommand);
    Push(*frame, Update(7, 'N'));
    EXPECT_EQ(frame->Queued(), 1u);
}

TEST_F(ActivityLists, TheColumnsTheirTextsColoursAndTheCopyText)
{
    CAmFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGridCtrl& grid = frame->top->Grid();
    ASSERT_EQ(grid.GetColumnCount(), 15);
    const int widths[] = {70, 70, 70, 70, 70, 70, 70, 70, 70, 90, 90, 70, 0, 0, 0};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(grid.GetColumnWidth(i), widths[i]) << i;

    const struct {
        char side;
        COLORREF colour;
    } sides[] = {{'B', CAmFrame::BuyColour},   {'M', CAmFrame::BuyColour},   {'C', CAmFrame::PlainColour},
                 {'S', CAmFrame::SellColour},  {'P', CAmFrame::SellColour},  {'T', CAmFrame::ShortColour},
                 {'E', CAmFrame::ShortColour}, {'Z', CAmFrame::PlainColour}};
    for (const auto& s : sides) {
        COrderUpdateItem order;
        order.Side = s.side;
        EXPECT_EQ(frame->GetSideColor(&order), s.colour) << s.side;
    }
    EXPECT_EQ(frame->GetSideColor(nullptr), CAmFrame::PlainColour);

    COrderUpdateMsg order = Update(31);
    order.LmtPrice = 10.5;
    order.PriceType = 5;
    Push(*frame, order);
    frame->top->Orders().front()->selected = true;
    const CString text = frame->top->BuildCopyText();
    const int lineEnd = text.Find(_T("\r\n"));
    EXPECT_EQ(text.Left(lineEnd),
              CString(_T("Status\tTime\tSide\tQty\tSym\tPrice\tAcct\tDest\tTrader\tOrderRecId\tExchClOrdId\tInst")));
    const CString line = text.Mid(lineEnd + 2);
    EXPECT_EQ(line.Right(2), CString(_T("\r\n")));
    int tabs = 0;
    for (int i = 0; i < line.GetLength(); ++i)
        tabs += line[i] == _T('\t') ? 1 : 0;
    EXPECT_EQ(tabs, 11);
    EXPECT_GE(line.Find(_T("09:30:00\tBUY\t100\tIBM\t")), 0) << qel::WideToUtf8(line.GetString());

    // A column dragged in one pane moves in both; a bottom width snaps back.
    frame->MoveColumn(4, 0);
    EXPECT_EQ(frame->GetColumnType(0), 4);
    EXPECT_EQ(frame->bottom->Grid().GetItemText(0, 0), CString(_T("Sym")));
    EXPECT_EQ(grid.GetItemText(0, 0), CString(_T("Sym")));
    frame->bottom->Grid().SetColumnWidth(2, 200);
    frame->SyncColumnWidths();
    EXPECT_EQ(frame->bottom->Grid().GetColumnWidth(2), grid.GetColumnWidth(2));
}

// Under a language module the Side cells and the copied lines take the
// module's words.
TEST_F(ActivityLists, TheSideTextFollowsTheLanguageModuleInTheCellsAndTheCopy)
{
    const trading_test::CLanguageScope portuguese(1);
    ASSERT_TRUE(portuguese.Selected());
    CAmFrame* frame = OpenWithRoom();
    ASSERT_NE(frame, nullptr);
    for (const auto& [id, side] : std::vector<std::pair<int, char>>{{31, 'B'}, {32, 'S'}, {33, 'T'}}) {
        COrderUpdateMsg order = Update(id);
        order.Side = side;
        Push(*frame, order);
    }
    CGridCtrl& grid = frame->top->Grid();
    frame->OnBlinkTimer();
    grid.RedrawWindow();
    qel::gui::PumpPending();
    const int column = frame->GetColumnIndex(2);
    ASSERT_GE(grid.GetRowCount(), 4);
    EXPECT_EQ(grid.GetItemText(1, column), CString(_T("VENDA CURTA")));
    EXPECT_EQ(grid.GetItemText(2, column), CString(_T("VENDA")));
    EXPECT_EQ(grid.GetItemText(3, column), CString(_T("COMPRA")));

    qel::gui::SetClipboardText(CString());
    frame->top->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
    frame->top->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    const CString copied = qel::gui::GetClipboardText();
    for (const wchar_t* word : {L"\tVENDA CURTA\t", L"\tVENDA\t", L"\tCOMPRA\t"})
        EXPECT_GE(copied.Find(word), 0) << qel::WideToUtf8(word) << " in " << qel::WideToUtf8(copied.GetString());
    EXPECT_LT(copied.Find(_T("BUY")), 0);
}

// The same through the grids' mouse: a divider dragged in the bottom pane
// snaps back, one dragged in the top pane sizes both, and a heading
// dragged in the bottom pane moves the column in both.
TEST_F(ActivityLists, DraggedDividersAndHeadingsReachBothPanes)
{
    CAmFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGridCtrl& upper = frame->top->Grid();
    CGridCtrl& lower = frame->bottom->Grid();
    const auto drag = [](CGridCtrl& grid, CPoint from, CPoint to) {
        grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(from.x, from.y));
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        qel::gui::PumpPending();
    };
    ASSERT_EQ(upper.GetColumnWidth(1), 70);
    drag(lower, CPoint(140, 5), CPoint(110, 5)); // Time's right divider
    EXPECT_EQ(lower.GetColumnWidth(1), 70) << "back to the top pane's width";
    drag(upper, CPoint(140, 5), CPoint(110, 5));
    EXPECT_EQ(upper.GetColumnWidth(1), 40);
    EXPECT_EQ(lower.GetColumnWidth(1), 40);

    // Sym (position 4, from 250 to 320) before Status.
    drag(lower, CPoint(285, 5), CPoint(5, 5));
    EXPECT_EQ(frame->GetColumnType(0), 4);
    EXPECT_EQ(upper.GetItemText(0, 0), CString(_T("Sym")));
    EXPECT_EQ(lower.GetItemText(0, 0), CString(_T("Sym")));
    EXPECT_EQ(lower.GetItemText(0, 1), CString(_T("Status")));
}

TEST_F(ActivityLists, OnAnSStationAnUnconfirmedOrderIsDrawnInItalics)
{
    CAmFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    Push(*frame, Update(1, 'N'));
    CGridCtrl& grid = frame->top->Grid();
    const auto grab = [&] {
        frame->top->MarkChanged();
        frame->OnBlinkTimer();
        grid.RedrawWindow();
        qel::gui::PumpPending();
        return qel::gui::GrabWindow(grid.GetSafeHwnd());
    };
    const qel::gui::CWindowImage upright = grab();
    ASSERT_FALSE(upright.IsNull());
    H.Global->StationType = _T('S');
    const qel::gui::CWindowImage unconfirmed = grab();
    EXPECT_GT(unconfirmed.CountDifferences(upright), 0) << "italics";
    Push(*frame, Update(1, 'X'));
    EXPECT_EQ(grab().CountDifferences(upright), 0) << "upright once confirmed";
    H.Global->StationType = 0;
}

TEST_F(ActivityLists, AFreshSectionOpensAtItsDefaultsAndBrokenValuesAreSkipped)
{
    CAmFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CRect rect;
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(rect.top, 50);
    EXPECT_EQ(frame->RequestedWidth, 844);
    EXPECT_EQ(frame->RequestedHeight, 610);
    CRect pane;
    frame->top->GetWindowRect(&pane);
    EXPECT_EQ(pane.Height(), 545);
    frame->CloseFrame();
    qel::gui::PumpPending();

    const CString& ini = H.Global->LastStateIni;
    WriteProfileValue(CAmFrame::Section, _T("WindowPos"), _T("10 x"), ini);
    WriteProfileValue(CAmFrame::Section, _T("TopCols"), _T("4 99 -3 4"), ini);
    WriteProfileValue(CAmFrame::Section, _T("TopWidths"), _T("abc"), ini);
    WriteProfileValue(CAmFrame::Section, _T("BotExcludeDests"), _T("ARCA,,NSDQ"), ini);
    frame = Open();
    ASSERT_NE(frame, nullptr);
    // Each type once: 4 first, the others in catalogue order.
    EXPECT_EQ(frame->top->Grid().GetColumnCount(), 15);
    EXPECT_EQ(frame->GetColumnType(0), 4);
    EXPECT_EQ(frame->GetColumnType(1), 0);
    EXPECT_EQ(frame->GetColumnType(5), 5);
    EXPECT_EQ(frame->top->Grid().GetColumnWidth(1), 70);
    EXPECT_EQ(frame->excludedDests.GetCount(), 2);
}

TEST_F(ActivityLists, MaintCloseSelectedQueuesIdsOldestFirstAndSendsOneEvery40Ms)
{
    CAmFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->CloseSpacing = 5;
    for (int id = 1; id <= 3; ++id) {
        COrderUpdateMsg order = Update(id, 'N');
        order.LvsQty = id == 2 ? 0 : 100; // nothing left to close
        Push(*frame, order);
    }
    Now += 10;
    frame->OnTick1s();
    ASSERT_EQ(ShownIds(*frame->bottom), std::vector<int>({3, 2, 1}));
    const auto markAll = [&] {
        for (auto& entry : frame->bottom->Orders())
            entry->selected = true;
    };

    // Nothing marked; then without the maintenance right nothing is asked.
    qel::gui::TakeMessageBoxRecords();
    H.Global->StationCfg.Features |= CGlobal::MaintenanceRight;
    qel::gui::QueueMessageBoxAnswer(IDOK);
    frame->MaintCloseSelected();
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(_T("There are no orders currently selected.")));
    markAll();
    H.Global->StationCfg.Features &= ~CGlobal::MaintenanceRight;
    frame->MaintCloseSelected();
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    H.Global->StationCfg.Features |= CGlobal::MaintenanceRight;

    // No connection: told that nothing went.
    qel::gui::QueueMessageBoxAnswer(IDYES);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    frame->MaintCloseSelected();
    qel::gui::ClearMessageBoxAnswers();
    boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, CString(_T("Are you sure you want to Maintenance Close the 3 currently selected orders?")));
    EXPECT_EQ(boxes[1].text, CString(_T("Not connected to the server: nothing was sent.")));
    EXPECT_EQ(frame->PendingCloses(), 0u);

    // Connected (not logged in: each send is logged as not sent).
    CDataSocket socket(static_cast<HWND>(nullptr));
    H.Global->ServerSocket = &socket;
    const auto sent = [&] { return H.CountLog("Not sent to CS (OrderMaintRqstMsg)"); };
    qel::gui::QueueMessageBoxAnswer(IDYES);
    frame->MaintCloseSelected();
    qel::gui::ClearMessageBoxAnswers();
    EXPECT_EQ(frame->PendingCloses(), 3u) << "the ids wait, none sent at once";
    EXPECT_EQ(sent(), 0);
    EXPECT_TRUE(H.PumpUntil([&] { return frame->PendingCloses() == 0; }));
    EXPECT_EQ(sent(), 2) << "the order without leaves is passed over";

    // The window closed during the waits drops the queue.
    markAll();
    qel::gui::QueueMessageBoxAnswer(IDYES);
    frame->MaintCloseSelected();
    qel::gui::ClearMessageBoxAnswers();
    EXPECT_EQ(frame->PendingCloses(), 3u);
    frame->SendNextClose();
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    H.PumpUntil([] { return false; }, 50);
    EXPECT_EQ(sent(), 3);
    H.Global->ServerSocket = nullptr;
}

TEST(ActivitySettings, TheChecksOfOkAndTheFontText)
{
    EXPECT_EQ(CAmSettingsDlg::CheckValues(_T("0"), 5), activity::IdsNoOrders);
    EXPECT_EQ(CAmSettingsDlg::CheckValues(_T("abc"), 5), activity::IdsNoOrders);
    EXPECT_EQ(CAmSettingsDlg::CheckValues(_T("All"), 5), 0u);
    EXPECT_EQ(CAmSettingsDlg::CheckValues(_T("25"), 0), activity::IdsNoSeconds);
    EXPECT_EQ(CAmSettingsDlg::CheckValues(_T("25"), 1), 0u);
    EXPECT_EQ(CAmSettingsDlg::FontText(_T("Arial"), 8, false, false), CString(_T("Arial 8 pt")));
    EXPECT_EQ(CAmSettingsDlg::FontText(_T("Arial"), 10, true, true), CString(_T("Arial 10 pt Bold Italic")));
}

} // namespace
