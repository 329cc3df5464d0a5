// The login status maintenance dialog: the station list page by page, the
// manager's filter, the columns, sorting, the commands and copying.
#include "../dialogs/DialogTestSupport.h"

#include "FrontEnd/Manager/core/app/login/LoginStatusMaintDlg.h"
#include "FrontEnd/Manager/protocol/Version.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/WindowTesting.h"

using dlgtest::Narrow;
using dlgtest::RunModal;
using dlgtest::TakeBoxes;
using dlgtest::TextOf;

namespace {

// What the dialog sent, read back while the message lived.
struct Sent {
    int type = 0;
    std::string station, lastStation;
    int flags = 0;
    // Starts at a value no test expects, so the 0 checked for list requests can come just from a
    // message that was really sent.
    int sourceThread = -1;
    std::vector<int> reasons;
    std::vector<std::string> stations;
};

// One station of a reply, written by position in the tests. The defaults describe an offline
// trader with an ordinary login time, so most rows need only the leading members; a new member
// belongs at the end, or existing rows would shift.
struct StationSpec {
    const char* name;
    char type = 'T';
    bool online = false;
    const char* brand = "";
    int version = 0;
    int process = 0;
    const char* loginTime = "20260105093015";
    int csPort = 0;
    char liteMode = 0;
    unsigned features3 = 0;
};

// Builds a reply as the server would send it. The record count is given apart from the items,
// because the dialog compares the two: 2 with two items is a full page and leads to another
// request, while 9 with three items is a short page and ends the paging.
std::unique_ptr<CStationListRplyMsg> Page(const char* login, int recordCount, const std::vector<StationSpec>& specs)
{
    auto reply = std::make_unique<CStationListRplyMsg>();
    reply->Station = login;
    reply->RecordCnt = recordCount;
    for (const StationSpec& s : specs) {
        // Allocated here and handed to the reply by AddStationItem; this function keeps no pointer
        // and deletes nothing.
        auto* item = new CStationItem;
        item->Station = s.name;
        item->StationType = s.type;
        item->LoggedIn = s.online;
        item->Brand = s.brand;
        item->Version = s.version;
        item->ProcessType = s.process;
        item->LoginTime = s.loginTime;
        item->CsPort = s.csPort;
        item->LiteMode = s.liteMode;
        item->Features3 = s.features3;
        item->Password = "never-shown";
        reply->AddStationItem(item);
    }
    return reply;
}

// Reads one column from top to bottom in the order the list shows, so column 0 doubles as a check
// of the sort order. Empty cells are kept as empty strings, and the result's index is the row.
std::vector<std::string> Column(CQelListCtrl& list, int column)
{
    std::vector<std::string> cells;
    for (int row = 0; row < list.GetItemCount(); ++row)
        cells.push_back(Narrow(list.GetItemText(row, column)));
    return cells;
}

// Gives each test a fresh dialog, logged in as BOSS, whose outgoing messages end up in `sends`
// instead of on a connection. Replies don't come by themselves: a test feeds them in by calling
// OnStationListReply inside the RunModal callback.
class LoginStatusTest : public DialogFixture {
protected:
    void SetUp() override
    {
        // The base class goes first, since the lines after it change the session through Global.
        DialogFixture::SetUp();
        Global->LoginId = L"BOSS";
        // With this type the list shows every station type. The manager test replaces it before
        // opening its dialog.
        Global->StationType = _T('S');
        // Installed before any dialog opens, because opening already sends the first list request.
        // The message is only borrowed during the call, so each value that a test wants later is
        // copied into a Sent.
        dialog.SendOverride = [this](CBaseMsg& msg) {
            Sent sent;
            sent.type = msg.MsgType;
            sent.sourceThread = msg.SourceThreadId;
            for (MsgReasons r : msg.Reasons)
                sent.reasons.push_back(static_cast<int>(r));
            // The message's class decides which further fields are read. A message of neither
            // class is still recorded, with its type, thread and reasons.
            if (auto* request = dynamic_cast<CStationListRqstMsg*>(&msg)) {
                sent.station = request->Station.GetString();
                sent.lastStation = request->LastStation.GetString();
                sent.flags = request->Flags;
            } else if (auto* command = dynamic_cast<CLoginStatusMsg*>(&msg)) {
                // The message hands out its items through a first/next cursor, ending with null,
                // so the stations are recorded in the order in which they were added.
                for (CLoginStatusItem* item = command->GetFirstLoginStatusItem(); item != nullptr;
                     item = command->GetNextLoginStatusItem()) {
                    sent.stations.push_back(item->Station.GetString());
                    // Holds for both commands: shutdown and reconnect alike send their stations
                    // marked as logged out.
                    EXPECT_FALSE(item->LoggedIn);
                }
            }
            sends.push_back(sent);
        };
    }

    // Makes the selection exactly the given rows. All rows are cleared first because setting a
    // state leaves the others alone; an empty list therefore deselects everything. Rows are
    // display positions, which sorting can change.
    void Select(std::initializer_list<int> rows)
    {
        CQelListCtrl& list = dialog.StationList();
        for (int row = 0; row < list.GetItemCount(); ++row)
            list.SetItemState(row, 0, LVIS_SELECTED);
        for (int row : rows)
            list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }

    CLoginStatusMaintDlg dialog;
    std::vector<Sent> sends;
};

} // namespace

// Follows the paging through a foreign reply, a full page, a short page and a refresh. The full
// page's items arrive as B1, A1, so the next request must name A1 even though the sorted list ends
// with B1.
TEST_F(LoginStatusTest, PagesArriveUntilOneIsShortAndOtherLoginsAreIgnored)
{
    std::vector<std::string> names;
    CString stations, loggedIn, countsBeforeFirstPage;
    std::vector<Sent> requests;
    RunModal(dialog, [&] {
        // Read before any reply is fed in, to show that the count starts as 0 and not as an empty
        // label.
        countsBeforeFirstPage = TextOf(dialog, IDC_STATUS_STATIONS);
        // Addressed to a different login. If it were taken, X1 would turn up in the names and its
        // count of one full page would trigger another request.
        dialog.OnStationListReply(Page("OTHER", 1, {{"X1"}}).get());
        dialog.OnStationListReply(Page("BOSS", 2, {{"B1", 'T', true}, {"A1"}}).get());
        dialog.OnStationListReply(Page("BOSS", 2, {{"C1", 'M', true}}).get());
        names = Column(dialog.StationList(), 0);
        stations = TextOf(dialog, IDC_STATUS_STATIONS);
        loggedIn = TextOf(dialog, IDC_STATUS_LOGGEDIN);
        // Copied before Refresh, which adds a third message to `sends`; the checks on the paging
        // are for the first two.
        requests = sends;
        // Refresh starts over.
        dialog.SendMessage(WM_COMMAND, ID_LOGINSTATUS_REFRESH);
        EXPECT_EQ(dialog.StationList().GetItemCount(), 0);
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(countsBeforeFirstPage, L"0");
    EXPECT_EQ(names, (std::vector<std::string>{"A1", "B1", "C1"})) << "the control keeps name order";
    EXPECT_EQ(stations, L"3");
    EXPECT_EQ(loggedIn, L"2");
    ASSERT_EQ(requests.size(), 2u) << "the first page, then the one after its last item; the short page ends it";
    EXPECT_EQ(requests[0].type, MsgTypes::StationListRqstMsg);
    EXPECT_EQ(requests[0].station, "BOSS");
    EXPECT_EQ(requests[0].lastStation, "");
    EXPECT_EQ(requests[0].flags, 1);
    EXPECT_EQ(requests[0].sourceThread, 0);
    EXPECT_EQ(requests[1].lastStation, "A1") << "the page's last item, wherever the list shows it";
    ASSERT_EQ(sends.size(), 3u);
    EXPECT_EQ(sends[2].lastStation, "") << "Refresh asks for the first page again";
}

// The filter works on what is shown, not on how paging counts. Three items out of three make a
// full page although just T1 is listed, and the next request continues after M1, a station that
// was skipped. Continuing after T1 would fetch S1 and M1 again.
TEST_F(LoginStatusTest, AManagerSeesTradersOnlyAndPagingGoesOnPastASkippedStation)
{
    // Set before RunModal, so the dialog runs as a manager's from its first request on.
    Global->StationType = _T('M');
    std::vector<std::string> names;
    RunModal(dialog, [&] {
        dialog.OnStationListReply(Page("BOSS", 3, {{"T1"}, {"S1", 'S'}, {"M1", 'M'}}).get());
        dialog.OnStationListReply(Page("BOSS", 0, {}).get()); // an empty page ends the paging
        names = Column(dialog.StationList(), 0);
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(names, (std::vector<std::string>{"T1"}));
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[1].lastStation, "M1");
}

TEST_F(LoginStatusTest, ColumnsShowTheStationsFields)
{
    std::vector<std::string> type, process, version, brand, lang, lastLogin, online, port;
    RunModal(dialog, [&] {
        // The names are in sorted order, so row n is the nth station here. The rows pair up cases:
        // the same 'L' with and without feature bit 0x20, an 'L' and a 'T' with the bit, brands
        // with and without an underscore, and a station type that has no name.
        dialog.OnStationListReply(Page("BOSS", 9, {
            {"A", 'M', true, "Velmora_POR", 10010000, 7, "20000101000000", 19050},
            {"B", 'S', false, "Velmora", 0, 0, "20260105093015", 0, 'L', 0x20},
            {"C", 'T', false, "Tamberlyn_ENG", 0, 30, "20260105093015", 0, 'T', 0x20},
            {"D", 'X', false, "Plain", 0, 0, "20260105093015", 0, 'L', 0},
        }).get());
        CQelListCtrl& list = dialog.StationList();
        type = Column(list, 1);
        process = Column(list, 2);
        version = Column(list, 3);
        brand = Column(list, 4);
        lang = Column(list, 5);
        lastLogin = Column(list, 6);
        online = Column(list, 7);
        port = Column(list, 11);
        dialog.EndDialog(IDCANCEL);
    });
    // The unknown type 'X' gives an empty cell, not a fallback text.
    EXPECT_EQ(type, (std::vector<std::string>{"Manager", "Super Manager", "Trader", ""}));
    // Compared with the conversion function's own result, so a new wording there doesn't break
    // this test. The next two lines fix the edges: process 0 shows nothing, while 30, which has no
    // name, shows "Unknown".
    EXPECT_EQ(process[0], ProcessTypeToString(7));
    EXPECT_EQ(process[1], "");
    EXPECT_EQ(process[2], "Unknown");
    EXPECT_EQ(version[0], NumberToVersion(10010000).GetString());
    // The part after the underscore moves to the language column. The Lite and Trainee endings
    // need both the mode letter and the feature bit: D has 'L' without the bit and stays plain.
    EXPECT_EQ(brand, (std::vector<std::string>{"Velmora", "Velmora Lite", "Tamberlyn Trainee", "Plain"}));
    EXPECT_EQ(lang, (std::vector<std::string>{"POR", "", "ENG", ""}));
    EXPECT_EQ(lastLogin[0], "") << "the 2000 stamp means never";
    // Looks for the time alone, because the way the date is written is not part of this test. The
    // stamp's last six digits, 093015, become 09:30:15.
    EXPECT_NE(lastLogin[1].find("09:30:15"), std::string::npos) << lastLogin[1];
    EXPECT_EQ(online, (std::vector<std::string>{"Yes", "", "", ""}));
    EXPECT_EQ(port[0], "19050");
}

// Choosing a new column sorts it ascending; choosing the current one again turns the order round.
// Each result is read from column 0, where the names A, B and C identify the rows.
TEST_F(LoginStatusTest, SortingByColumnsAsTextOrNumber)
{
    std::vector<std::string> byStationFirst, byVersion, byVersionAgain, byPort, byLastLogin;
    RunModal(dialog, [&] {
        dialog.OnStationListReply(Page("BOSS", 9, {
            {"A", 'T', false, "", 9000000, 0, "20260105093015", 80},
            {"B", 'T', false, "", 10010000, 0, "20000101000000", 9},
            {"C", 'T', false, "", 9050000, 0, "20250105093015", 100},
        }).get());
        CQelListCtrl& list = dialog.StationList();
        dialog.SortByColumn(0); // already the sort column: descending
        byStationFirst = Column(list, 0);
        dialog.SortByColumn(3);
        byVersion = Column(list, 0);
        // The second call on the same column reverses the order, from B, A, C to C, A, B.
        dialog.SortByColumn(3);
        byVersionAgain = Column(list, 0);
        // The ports 80, 9 and 100 tell the two comparisons apart: as numbers they give 9, 80, 100
        // and so B, A, C, while as text 100 would come first.
        dialog.SortByColumn(11);
        byPort = Column(list, 0);
        // B carries the 2000 stamp, which the column shows as empty, and comes first; C from 2025
        // and A from 2026 follow.
        dialog.SortByColumn(6);
        byLastLogin = Column(list, 0);
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(byStationFirst, (std::vector<std::string>{"C", "B", "A"}));
    // Versions compare as text: "10..." before "9...".
    EXPECT_EQ(byVersion, (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(byVersionAgain, (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(byPort, (std::vector<std::string>{"B", "A", "C"})) << "ports compare as numbers";
    EXPECT_EQ(byLastLogin, (std::vector<std::string>{"B", "C", "A"})) << "never sorts as empty";
}

// Issues four commands: one without a selection, one declined and two confirmed. Just the last two
// may send anything. The selected pair mixes an online and an offline station, to separate what is
// sent from what changes the count.
TEST_F(LoginStatusTest, ShutdownAsksThenSendsEverySelectedStationAndCountsTheOnlineOnes)
{
    CString loggedInAfter, onlineOfA, onlineOfB;
    std::vector<std::string> noSelectionBoxes, confirmBoxes, declinedBoxes;
    size_t sentBeforeCommands = 0;
    RunModal(dialog, [&] {
        dialog.OnStationListReply(Page("BOSS", 9, {{"A", 'T', true}, {"B", 'T', false}, {"C", 'T', true}}).get());
        // Marks where the commands begin in `sends`, so the checks don't depend on how many list
        // requests came before.
        sentBeforeCommands = sends.size();

        // The box's answer has to be waiting before the command is sent, as SendMessage doesn't
        // return until the box has been answered.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dialog.SendMessage(WM_COMMAND, ID_LOGINSTATUS_SHUTDOWN);
        noSelectionBoxes = TakeBoxes();

        // A is online and B is not. The selection is made once and serves all three commands
        // below, so neither declining nor a shutdown may clear it.
        Select({0, 1});
        qel::gui::QueueMessageBoxAnswer(IDNO);
        dialog.SendMessage(WM_COMMAND, ID_LOGINSTATUS_RECONNECT);
        declinedBoxes = TakeBoxes();

        qel::gui::QueueMessageBoxAnswer(IDYES);
        dialog.SendMessage(WM_COMMAND, ID_LOGINSTATUS_SHUTDOWN);
        confirmBoxes = TakeBoxes();
        loggedInAfter = TextOf(dialog, IDC_STATUS_LOGGEDIN);
        onlineOfA = dialog.StationList().GetItemText(0, 7);
        // Row 2 holds C, which is online and not selected, so its cell has to keep its "Yes" after
        // the shutdown.
        onlineOfB = dialog.StationList().GetItemText(2, 7);

        // By now A is shown as offline too, yet both stations are expected in the reconnect
        // message: the selection decides what is sent, not the online state.
        qel::gui::QueueMessageBoxAnswer(IDYES);
        dialog.SendMessage(WM_COMMAND, ID_LOGINSTATUS_RECONNECT);
        // Empties the record of boxes; the wording of the reconnect question was already captured
        // when it was declined.
        TakeBoxes();
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(noSelectionBoxes,
        (std::vector<std::string>{"Login Status Maintenance|No stations are currently selected."}));
    EXPECT_EQ(declinedBoxes, (std::vector<std::string>{
                                 "Reconnect Confirmation|Are you sure you want to reconnect the 2 currently selected station(s)?"}));
    EXPECT_EQ(confirmBoxes, (std::vector<std::string>{
                                "Shutdown Confirmation|Are you sure you want to shutdown the 2 currently selected station(s)?"}));
    // Two stations were online before, A and C. B was already offline and must not be subtracted,
    // so the count falls from 2 to 1 and not to 0.
    EXPECT_EQ(loggedInAfter, L"1") << "A went offline, B was offline, C stays";
    EXPECT_EQ(onlineOfA, L"");
    EXPECT_EQ(onlineOfB, L"Yes");
    ASSERT_EQ(sends.size(), sentBeforeCommands + 2) << "nothing for no selection or No";
    const Sent& shutdown = sends[sentBeforeCommands];
    EXPECT_EQ(shutdown.type, MsgTypes::LoginStatusMaintMsg);
    EXPECT_EQ(shutdown.reasons, (std::vector<int>{MsgReasons::Shutdown}));
    EXPECT_EQ(shutdown.stations, (std::vector<std::string>{"A", "B"}));
    // List requests carry thread 0, whereas commands carry one that isn't 0.
    EXPECT_NE(shutdown.sourceThread, 0);
    const Sent& reconnect = sends[sentBeforeCommands + 1];
    EXPECT_EQ(reconnect.reasons, (std::vector<int>{MsgReasons::Reconnect}));
    EXPECT_EQ(reconnect.stations, (std::vector<std::string>{"A", "B"}));
}

TEST_F(LoginStatusTest, CopyWritesTheSelectedRowsInDisplayOrderWithoutHiddenColumns)
{
    CString copied;
    RunModal(dialog, [&] {
        dialog.OnStationListReply(Page("BOSS", 9, {{"A", 'T', true, "V_POR"}, {"B"}, {"C", 'M'}}).get());
        CQelListCtrl& list = dialog.StationList();
        // Only the first three columns keep a width; Type goes first.
        for (int column = 3; column < CLoginStatusMaintDlg::ColumnCount; ++column)
            list.SetColumnWidth(column, 0);
        // The array maps positions to columns: order[0] = 1 puts column 1, the type, in front, and
        // order[1] = 0 puts the station name second. It starts as the identity so that each column
        // appears exactly once.
        int order[CLoginStatusMaintDlg::ColumnCount];
        for (int i = 0; i < CLoginStatusMaintDlg::ColumnCount; ++i)
            order[i] = i;
        order[0] = 1;
        order[1] = 0;
        list.SetColumnOrderArray(CLoginStatusMaintDlg::ColumnCount, order);
        Select({0, 2});
        copied = dialog.CopySelectedRows();
        dialog.EndDialog(IDCANCEL);
    });
    // Cells are joined by tabs in display order, and the process cell is empty as both stations
    // have process 0, which leaves the tab at the end. Rows are parted by a line break with none
    // after the last, and the unselected B is missing.
    EXPECT_EQ(Narrow(copied), "Trader\tA\t\r\nManager\tC\t");
}

// Right-clicks in the empty space under the rows, where nothing gets selected. Copy is therefore
// expected to be grayed, while Shutdown and Reconnect remain enabled, and Select All is picked
// through the queued answer.
TEST_F(LoginStatusTest, ARightClickOpensTheMenuWhoseCommandsFollowTheSelection)
{
    std::vector<qel::gui::PopupMenuRecord> menus;
    UINT selectedAfter = 0;
    HWND dialogWindow = nullptr;
    RunModal(dialog, [&] {
        dialogWindow = dialog.GetSafeHwnd();
        dialog.OnStationListReply(Page("BOSS", 9, {{"A"}, {"B"}, {"C"}}).get());
        Select({});
        CQelListCtrl& list = dialog.StationList();
        // The row's rectangle comes in the list's client coordinates and is converted to screen
        // coordinates, from which the click's point is taken.
        CRect row;
        list.GetItemRect(1, &row, LVIR_BOUNDS);
        list.ClientToScreen(&row);
        // A click on a row selects it before the menu opens; empty space below the rows does not.
        const CPoint below(row.left + 5, row.bottom + 60);
        // Queued before the click, since the menu needs its answer at the moment it opens.
        qel::gui::QueuePopupMenuAnswer(ID_EDIT_SELECT_ALL);
        qel::gui::SimulateMouse(WM_RBUTTONDOWN, below, MK_RBUTTON);
        qel::gui::SimulateMouse(WM_RBUTTONUP, below, 0);
        qel::gui::PumpPending();
        menus = qel::gui::TakePopupMenuRecords();
        selectedAfter = list.GetSelectedCount();
        dialog.EndDialog(IDCANCEL);
    });
    // Drops an answer that was not used, so that a menu which failed to open here can't affect a
    // later test.
    qel::gui::ClearPopupMenuAnswers();
    ASSERT_EQ(menus.size(), 1u);
    std::vector<std::string> items;
    // Separators have no text and appear as empty strings, so the comparison covers the grouping
    // of the menu as well as its commands.
    for (const auto& item : menus[0].items)
        items.push_back(Narrow(item.text) + ((item.state & MF_GRAYED) != 0 ? " (grayed)" : ""));
    EXPECT_EQ(items, (std::vector<std::string>{"Shutdown", "Reconnect", "", "Refresh", "", "&Copy (grayed)", "",
                         "Select A&ll"}));
    EXPECT_EQ(menus[0].owner, dialogWindow);
    EXPECT_EQ(selectedAfter, 3u) << "Select All chose from the menu";
}

TEST_F(LoginStatusTest, CopyPutsTheRowsOnTheClipboardAsText)
{
    CString onClipboard;
    RunModal(dialog, [&] {
        dialog.OnStationListReply(Page("BOSS", 9, {{"A", 'T', true}}).get());
        Select({0});
        dialog.SendMessage(WM_COMMAND, ID_EDIT_COPY);
        // If the clipboard can't be opened or holds no text, the string stays empty and the
        // comparisons below fail instead of passing unnoticed.
        if (OpenClipboard(dialog.GetSafeHwnd())) {
            if (HANDLE block = GetClipboardData(CF_UNICODETEXT); block != nullptr) {
                // The text is copied into the CString while the block is locked. The block belongs
                // to the clipboard, so it is unlocked but not freed.
                onClipboard = static_cast<LPCTSTR>(GlobalLock(block));
                GlobalUnlock(block);
            }
            CloseClipboard();
        }
        // Compared inside the callback because CopySelectedRows reads the list, which is gone once
        // the dialog has closed.
        EXPECT_EQ(onClipboard, dialog.CopySelectedRows());
        dialog.EndDialog(IDCANCEL);
    });
    // Eight characters cover the name, the tab and "Trader". The columns after that are left out
    // of this check.
    EXPECT_EQ(onClipboard.Left(8), L"A\tTrader");
}

TEST_F(LoginStatusTest, ResizingSizesTheListAndMovesTheLabelsBelowIt)
{
    CRect listBefore, listAfter, noteBefore, noteAfter;
    MINMAXINFO limits{};
    RunModal(dialog, [&] {
        // Converts each control's rectangle to the dialog's client coordinates, so positions
        // before and after the resize can be compared directly.
        auto place = [&](int id, CRect& rect) {
            dialog.GetDlgItem(id)->GetWindowRect(&rect);
            dialog.ScreenToClient(&rect);
        };
        place(IDC_STATUS_LIST, listBefore);
        place(IDC_STATUS_NOTE, noteBefore);
        CRect window;
        dialog.GetWindowRect(&window);
        // Makes the window 60 narrower and 50 taller. Using opposite directions shows that width
        // and height are followed independently; SWP_NOMOVE makes the two zeros for the position
        // irrelevant.
        dialog.SetWindowPos(nullptr, 0, 0, window.Width() - 60, window.Height() + 50, SWP_NOMOVE | SWP_NOZORDER);
        qel::gui::PumpPending();
        place(IDC_STATUS_LIST, listAfter);
        place(IDC_STATUS_NOTE, noteAfter);
        // Asks the dialog for its limits directly. The structure was zeroed, so the 540 by 300
        // expected below can't be left over from anything else.
        dialog.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(listAfter.TopLeft(), listBefore.TopLeft());
    EXPECT_EQ(listAfter.Width(), listBefore.Width() - 60);
    EXPECT_EQ(listAfter.Height(), listBefore.Height() + 50);
    EXPECT_EQ(noteAfter.left, noteBefore.left);
    // A control below the list moves down by just the height gained and keeps its left edge,
    // although the window became narrower.
    EXPECT_EQ(noteAfter.top, noteBefore.top + 50);
    EXPECT_EQ(limits.ptMinTrackSize.x, 540);
    EXPECT_EQ(limits.ptMinTrackSize.y, 300);
}
