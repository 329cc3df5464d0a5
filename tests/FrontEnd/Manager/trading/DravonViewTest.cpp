// The main window's account list: one row per account of the cache with its
// figures, the status bar's entry count and exposure totals, the row filter
// with its commands and start-up file, the sort, the two timers on the main
// frame's window, the close and an account reply.
#include "FrontEnd/Manager/trading/DravonView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/settings/MgrPages.h"
#include "Platform/Core/Paths.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/WindowTesting.h"

#include "../framework/controls/ControlsTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each test has its own globals, main frame and working folder. Settings that the view reads while
// it is created must be written with WriteState before Create; changes to the cache after that
// show up with a timer message.
class DravonViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // The process id keeps test runs side by side out of each other's folder; a leftover
        // folder with the same id is emptied first.
        m_folder = fs::temp_directory_path() / ("qel-dravon-view-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        // The working folder belongs to the whole process, so the old one is kept for TearDown.
        m_previous = qel::GetWorkingFolder();
        qel::SetWorkingFolder(CString(m_folder.c_str()));
        // A relative path, so the settings land in the temporary folder and vanish with it.
        Global.LastStateIni = _T(".\\$QelLast.ini");
        Global.CmdLine.m_strPid = _T("TR7");
        Global.ProductTitle = _T("Velmora Trader(R) Manager");
        // Without the exit question, the close test can count exactly one message box, the one
        // about the filter.
        Global.Settings.ExitConfirm = false;
        // Must come before Create, because the main frame gets its account view from what is
        // installed here.
        InstallAccountView(Global);
        AddAccount(_T("ACC1"), "Growth", 12.5, 100, 5000);
        AddAccount(_T("ACC2"), "Income", -3, -50, 2000);
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        // Some tests close or reset the frame themselves, so both the object and its window are
        // checked. The window goes before the cache is cleared, since its rows refer to cache
        // records.
        if (Main != nullptr && Main->GetSafeHwnd() != nullptr)
            Main->DestroyWindow();
        // Messages still posted are handled while the frame object exists.
        qel::gui::PumpPending();
        Main.reset();
        CMainFrame::AccountViewFactory() = nullptr;
        // The item records point to the accounts, so the accounts are cleared last.
        Global.Cache.ClearSymbolItemInfo();
        Global.Cache.ClearItemInfo();
        Global.Cache.ClearAccounts();
        qel::gui::ClearMessageBoxAnswers();
        qel::SetWorkingFolder(m_previous);
        fs::remove_all(m_folder);
    }
    // An account with one position of `quantity` and its exposure.
    void AddAccount(LPCTSTR name, const char* description, double realPl, int quantity, double exposure)
    {
        // The account and its figures go into two maps under the same name, and the item points to
        // the account. Adding a name again replaces what the maps hold for it.
        auto* account = new CAcctItem;
        account->Acct = CStringA(name);
        account->Description = description;
        Global.Cache.m_mapAccounts.SetAt(name, account);
        auto* item = new CItemInfo;
        item->Acct = name;
        item->Account = account;
        item->RealPl = realPl;
        item->TotalExposure = exposure;
        auto* position = new CPositionItemEx;
        position->Sym = "IBM";
        position->Position = quantity;
        // The quantity is negative for a short position, so its absolute value is used: ACC2 gets
        // 2000 / 50 = 40.
        position->ClosePrice = exposure / std::abs(quantity); // the recalculation's price without a quote
        position->Exposure = exposure;
        item->Positions.AddTail(position);
        Global.Cache.m_mapItemInfo.SetAt(name, item);
    }
    // Null when the cache has no item of that name.
    CItemInfo* Item(LPCTSTR name)
    {
        CItemInfo* item = nullptr;
        Global.Cache.m_mapItemInfo.Lookup(name, item);
        return item;
    }
    // A null value deletes the key, which lets a test go back to the default.
    void WriteState(LPCTSTR key, LPCTSTR value)
    {
        WritePrivateProfileString(_T("Dravon"), key, value, Global.LastStateIni);
        qel::FlushProfile(Global.LastStateIni);
    }
    // A dash stands for a key that was not written.
    CString State(LPCTSTR key) const { return GetPrivateProfileString(_T("Dravon"), key, _T("-"), Global.LastStateIni); }
    // A second call in one test needs the first frame destroyed and reset before it. The checks
    // are EXPECT because gtest's ASSERT macros work only in functions that return void.
    CDravonView& Create()
    {
        Main = std::make_unique<CMainFrame>(Global);
        EXPECT_TRUE(Main->CreateMainWindow(_T("Manager")));
        Main->MoveWindow(0, 0, 1000, 320);
        Main->ShowWindow(SW_SHOW);
        auto* view = dynamic_cast<CDravonView*>(Main->AccountView);
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Names come in row order, so comparing the result checks the sort as well as the set of rows.
    std::vector<CString> Accounts(CDravonView& view) const
    {
        std::vector<CString> names;
        CListCtrl& list = view.GetListCtrl();
        for (int row = 0; row < list.GetItemCount(); ++row)
            names.push_back(list.GetItemText(row, 0));
        return names;
    }
    CString Pane(int pane) const { return Main->StatusBar.GetPaneText(pane); }
    // A right-click on the header over the column's middle, as the header
    // reports it.
    void RightClickHeader(CDravonView& view, int column)
    {
        CHeaderCtrl* header = view.GetListCtrl().GetHeaderCtrl();
        CRect rect;
        header->GetItemRect(column, &rect);
        // The header's control id is in the low word and the code 0x0204 in the high word; the
        // point is in the header's own coordinates, as GetItemRect gives them.
        view.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(header->GetDlgCtrlID()), 0x0204),
                         MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    }

    // Declared before Main, so it is destroyed after the frame that was constructed with it.
    CGlobal Global;
    std::unique_ptr<CMainFrame> Main;
    fs::path m_folder;
    CString m_previous;
};

TEST_F(DravonViewTest, OneRowPerAccountWithItsFiguresAndTheTotalsInTheStatusBar)
{
    CDravonView& view = Create();
    EXPECT_EQ(Main->GetActiveView(), &view);
    EXPECT_EQ(Global.MainView, &view);
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC1"), _T("ACC2")})) << "sorted by account";
    CListCtrl& list = view.GetListCtrl();
    EXPECT_EQ(list.GetItemText(0, 2), _T("Growth"));
    EXPECT_EQ(list.GetItemText(0, 3), _T("100"));
    EXPECT_EQ(list.GetItemText(0, 4), _T("12.50"));
    // Negative amounts are shown in parentheses.
    EXPECT_EQ(list.GetItemText(1, 4), _T("(3.00)"));
    EXPECT_EQ(list.GetItemText(1, 17), _T("2,000.00")) << "a short position's exposure";
    EXPECT_EQ(list.GetItemText(1, 16), _T("0.00"));
    // A fresh settings file: columns 0-18 and Status shown, Status fourth.
    int shown = 0;
    for (int column = 0; column < CDravonView::ColumnCount; ++column)
        shown += list.GetColumnWidth(column) > 0 ? 1 : 0;
    // Columns 0 to 18 make 19, and Status is the twentieth. A width of 0 means hidden.
    EXPECT_EQ(shown, 20);
    // One place more than ColumnCount, because the list has an extra empty column after the real
    // ones.
    int order[CDravonView::ColumnCount + 1] = {};
    ASSERT_TRUE(list.GetColumnOrderArray(order, CDravonView::ColumnCount + 1));
    EXPECT_EQ(order[3], 34);
    EXPECT_EQ(order[CDravonView::ColumnCount], CDravonView::ColumnCount) << "the empty column last";

    EXPECT_EQ(Pane(3), _T("2 Entries"));
    EXPECT_EQ(Pane(2), _T("All Accts"));
    EXPECT_EQ(Pane(4), _T("Exp(L):  5,000.00"));
    EXPECT_EQ(Pane(5), _T("Exp(S):  2,000.00"));
    // Long and short exposure are added, not netted: 5,000 + 2,000.
    EXPECT_EQ(Pane(6), _T("Exp(Tot):  7,000.00"));
    EXPECT_EQ(Main->StatusBar.GetBkgrndColor(6), RGB(45, 45, 45));

    // Selecting one row names its account; two name none.
    EXPECT_EQ(view.GetSelectedCount(), 0);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(view.GetSelectedCount(), 1);
    EXPECT_EQ(view.GetSelectedAccount(), _T("ACC2"));
    EXPECT_EQ(Main->SelectedAccounts(), std::vector<CString>{_T("ACC2")});
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(view.GetSelectedCount(), 2);
    // An empty name means that no single account is selected, so callers must check the count to
    // tell none from several.
    EXPECT_EQ(view.GetSelectedAccount(), _T(""));
    list.SetItemState(0, 0, LVIS_SELECTED);

    Main->RecalcLayout();
    Main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    qel::gui::PumpFor(50);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(Main->GetSafeHwnd(), GalleryPath(L"main-frame-accounts.png")));
}

TEST_F(DravonViewTest, TheManagerPagesRoundTripThroughTheViewAndItsSection)
{
    AddAccount(_T("ACC1"), "busy", 10, 100, 5000);
    AddAccount(_T("ACC2"), "idle", 0, 0, 0);
    // An account without positions counts as inactive, which the ActiveOnly step below depends on.
    Item(_T("ACC2"))->Positions.RemoveAll();
    CDravonView& view = Create();
    ASSERT_EQ(Accounts(view).size(), 2u);
    CListCtrl& list = view.GetListCtrl();
    const int hidden = 1, shown = 3;
    // Hiding a column means setting its width to 0; the pages derive their column states from
    // that.
    list.SetColumnWidth(hidden, 0);
    ASSERT_GT(list.GetColumnWidth(shown), 0);

    // A sheet closed at once gives the view back what it had.
    CMgrGeneralPg general;
    CMgrHilitePg hilite;
    view.FillSettingsPages(general, hilite);
    EXPECT_EQ(general.m_columnStates[hidden], 0);
    EXPECT_EQ(general.m_columnStates[shown], 1);
    EXPECT_FALSE(general.m_bAutoSort);
    view.ApplySettingsPages(general, hilite);
    EXPECT_EQ(list.GetColumnWidth(hidden), 0);
    EXPECT_GT(list.GetColumnWidth(shown), 0);
    // -1 is the value for automatic sorting switched off.
    EXPECT_EQ(view.SortInterval, -1);

    // Changed on the pages: the columns, the intervals, active accounts only.
    general.m_columnStates[hidden] = 1;
    general.m_columnStates[shown] = 0;
    general.m_bAutoSort = TRUE;
    general.m_nSortInterval = 2;
    general.m_nUpdateInterval = 5;
    general.m_bRestoreFilter = TRUE;
    general.m_bActiveOnly = TRUE;
    view.ApplySettingsPages(general, hilite);
    EXPECT_GT(list.GetColumnWidth(hidden), 0) << "sized to its header";
    EXPECT_EQ(list.GetColumnWidth(shown), 0);
    EXPECT_EQ(Accounts(view), std::vector<CString>{_T("ACC1")}) << "the account without positions goes";
    struct Key { LPCTSTR key; LPCTSTR value; };
    for (const Key& k : {Key{_T("ActiveOnly"), _T("1")}, Key{_T("SortInterval"), _T("2")},
                         Key{_T("UpdateInterval"), _T("5")}, Key{_T("RestoreFilter"), _T("1")}})
        EXPECT_EQ(State(k.key), k.value) << CStringA(k.key).GetString();
    general.m_bActiveOnly = FALSE;
    general.m_bAutoSort = FALSE;
    view.ApplySettingsPages(general, hilite);
    EXPECT_EQ(Accounts(view).size(), 2u) << "every account comes back";
    // The page still holds interval 2, but with automatic sorting off -1 is stored in its place.
    EXPECT_EQ(State(_T("SortInterval")), _T("-1"));
}

// ApplyBarState reads the section again at each call, so one view can go through all the cases.
// Null removes the keys and shows the defaults: no tool bar, but a status bar.
TEST_F(DravonViewTest, TheBarStateShowsTheToolBarAndTheStatusBarByTheSection)
{
    CDravonView& view = Create();
    struct Case { LPCTSTR tool; LPCTSTR status; bool toolShown; bool statusShown; };
    const Case cases[] = {
        {nullptr, nullptr, false, true},   // the defaults
        {_T("1"), _T("0"), true, false},
        {_T("0"), _T("1"), false, true},
    };
    for (const Case& c : cases) {
        WriteState(_T("ShowTool"), c.tool);
        WriteState(_T("ShowStatus"), c.status);
        view.ApplyBarState();
        EXPECT_EQ(Main->ToolBars[0].IsWindowVisible() != FALSE, c.toolShown);
        EXPECT_EQ(Main->StatusBar.IsWindowVisible() != FALSE, c.statusShown);
    }
}

TEST_F(DravonViewTest, TheUpdateTickRefreshesFiguresRowsAndTotalsAndHighlightsTheTotal)
{
    WriteState(_T("HiliteExpStat"), _T("1"));
    WriteState(_T("MaxTotalExp"), _T("8000"));
    CDravonView& view = Create();
    Item(_T("ACC1"))->RealPl = 40;
    // The tick recalculates exposure from the price: 100 x 90 = 9,000 for ACC1, with 2,000 for
    // ACC2 and 100 for ACC3 makes 11,100, which is above the limit of 8,000.
    Item(_T("ACC1"))->Positions.GetHead()->ClosePrice = 90;
    AddAccount(_T("ACC3"), "New", 1, 10, 100);
    // Sending the timer message directly runs the tick at once, without waiting for the real
    // interval.
    Main->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC1"), _T("ACC2"), _T("ACC3")}));
    EXPECT_EQ(view.GetListCtrl().GetItemText(0, 4), _T("40.00"));
    EXPECT_EQ(Pane(3), _T("3 Entries"));
    EXPECT_EQ(Pane(6), _T("Exp(Tot):  11,100.00"));
    EXPECT_EQ(Main->StatusBar.GetBkgrndColor(6), RGB(128, 0, 0)) << "at least MaxTotalExp";
    EXPECT_EQ(Main->StatusBar.GetTextColor(6), RGB(255, 255, 255));
}

// The saved choice is an index into fixed periods. Outside the list, as with -1 and 8, the update
// falls back to 4000 ms, while the sort gives 0, which means no timer; choices 6 and 7 have an
// update period but no sort period.
TEST_F(DravonViewTest, TimersRunOnTheMainFramesWindowAtTheirIntervals)
{
    struct Case {
        int choice;
        UINT updateMs;
        UINT sortMs;
    };
    const Case cases[] = {
        {-1, 4000, 0}, {0, 4000, 5000}, {1, 7000, 10000}, {3, 15000, 30000},
        {5, 30000, 300000}, {6, 60000, 0}, {7, 300000, 0}, {8, 4000, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMainFrame::AccountUpdatePeriod(c.choice), c.updateMs) << c.choice;
        EXPECT_EQ(CMainFrame::AccountSortPeriod(c.choice), c.sortMs) << c.choice;
    }

    // No sort interval saved: only the update timer runs.
    Create();
    // KillTimer succeeds only for a timer that exists, so its result tells whether the timer was
    // running.
    EXPECT_TRUE(Main->KillTimer(CMainFrame::AccountUpdateTimer));
    EXPECT_FALSE(Main->KillTimer(CMainFrame::AccountSortTimer));
    // The frame is built anew so that the interval written next is picked up at creation.
    Main->DestroyWindow();
    Main.reset();

    WriteState(_T("SortInterval"), _T("2"));
    CDravonView& view = Create();
    EXPECT_EQ(view.SortInterval, 2);
    EXPECT_TRUE(Main->KillTimer(CMainFrame::AccountSortTimer));
    EXPECT_TRUE(Main->KillTimer(CMainFrame::AccountUpdateTimer));
}

TEST_F(DravonViewTest, SortingByAColumnAndTheSortTickWhileTheColumnIsShown)
{
    CDravonView& view = Create();
    // A newly chosen column sorts ascending, so -3 comes before 12.50.
    view.SetSortColumn(4);
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC2"), _T("ACC1")})) << "$Real ascending";
    view.SetSortColumn(4);
    EXPECT_FALSE(view.Ascending);
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC1"), _T("ACC2")})) << "the same column turns round";

    // The sort tick sorts again by the column while it is shown.
    Item(_T("ACC2"))->RealPl = 100;
    Main->SendMessage(WM_TIMER, CMainFrame::AccountSortTimer);
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC2"), _T("ACC1")}));
    // With 500, ACC1 would move to the top if the tick sorted; the unchanged order proves that it
    // did not.
    Item(_T("ACC1"))->RealPl = 500;
    view.GetListCtrl().SetColumnWidth(4, 0);
    Main->SendMessage(WM_TIMER, CMainFrame::AccountSortTimer);
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC2"), _T("ACC1")})) << "a hidden column sorts nothing";

    view.SetSortColumn(0);
    EXPECT_TRUE(view.Ascending) << "another column starts ascending";
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC1"), _T("ACC2")}));
}

TEST_F(DravonViewTest, FilterCommandsTakeTheRightClickedColumnAndDecideTheRows)
{
    CDravonView& view = Create();
    std::vector<FilterEditRequest> asked;
    // Takes the place of the condition dialog: it fills in the working condition and returns true
    // to accept it.
    view.ConditionEditor = [&](const FilterEditRequest& request, CFilterItem& working) {
        asked.push_back(request);
        working.Kind = CFilterItem::KindNumber;
        working.Operator = CFilterItem::OpGreater;
        working.Number = 0;
        return true;
    };
    EXPECT_EQ(view.GetClickedColumnKey(), -1) << "before any right-click";
    // The filter command carries no column of its own; it takes the one remembered from this
    // click.
    RightClickHeader(view, 4);
    EXPECT_EQ(view.GetClickedColumnKey(), 4);

    // Through the main window, as the menu and the header's menu send them.
    Main->SendMessage(WM_COMMAND, 32845);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Title, _T("$Real"));
    // 12.50 passes the condition and -3 does not.
    EXPECT_EQ(Accounts(view), std::vector<CString>{_T("ACC1")}) << "$Real > 0";
    EXPECT_EQ(view.GetListCtrl().GetHeaderCtrl() != nullptr, true);
    EXPECT_EQ(Pane(3), _T("1 Entries"));
    Main->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
    EXPECT_EQ(Accounts(view), std::vector<CString>{_T("ACC1")}) << "the update tick keeps to the filter";

    // The answer must be queued before the command, because the question comes up while
    // SendMessage is still running.
    qel::gui::QueueMessageBoxAnswer(IDNO); // not saving the changed filter
    Main->SendMessage(WM_COMMAND, 32841);
    // Command 32841 drops the conditions even though saving was declined, and both rows return.
    EXPECT_TRUE(view.Filter.Conditions().empty());
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC1"), _T("ACC2")}));
}

TEST_F(DravonViewTest, TheStartupFilterLoadsWithRestoreFilterAndTheCloseSavesTheState)
{
    const CString file = _T(".\\Positive.ftr");
    {
        // Writes a filter file that keeps accounts with column 4 below 0, which fits ACC2 with its
        // -3.
        CWvFilter filter;
        auto condition = std::make_unique<CFilterItem>();
        condition->Kind = CFilterItem::KindNumber;
        condition->Operator = CFilterItem::OpLess;
        condition->Number = 0;
        filter.SetCondition(4, std::move(condition));
        ASSERT_TRUE(filter.SaveToFile(file));
    }
    WriteState(_T("LastFilter"), _T("Last.ftr"));
    WriteState(_T("StartupFilter"), file);
    {
        // The first start has RestoreFilter unset: the name of the last filter is taken over, but
        // the start-up file is left alone and no condition applies.
        CDravonView& view = Create();
        EXPECT_EQ(view.Filter.GetLastLoadedPath(), _T("Last.ftr"));
        EXPECT_TRUE(view.Filter.Conditions().empty()) << "RestoreFilter off: no file";
        Main->DestroyWindow();
        Main.reset();
    }
    WriteState(_T("RestoreFilter"), _T("1"));
    CDravonView& view = Create();
    EXPECT_EQ(Accounts(view), std::vector<CString>{_T("ACC2")}) << "$Real < 0 from the file";
    HDITEM title{};
    TCHAR text[64] = {};
    title.mask = HDI_TEXT;
    // The header copies its title into the caller's buffer, so the pointer and the size must both
    // be set before GetItem.
    title.pszText = text;
    title.cchTextMax = 64;
    ASSERT_TRUE(view.GetListCtrl().GetHeaderCtrl()->GetItem(4, &title));
    EXPECT_EQ(CString(text), _T("$Real (< 0)")) << "the column shows its condition";
    view.SetSortColumn(4);
    // Marked as changed so that the close has something to ask about.
    view.Filter.SetModified(true);
    // Copied before the close, so the check further down does not have to read the view
    // afterwards.
    const CString inUse = view.Filter.GetFilePath();
    ASSERT_FALSE(inUse.IsEmpty());

    // The close asks about the changed filter without a Cancel and saves.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    Main->SendMessage(WM_CLOSE);
    const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    // The mask leaves only the button set, so an icon flag in the type does not disturb the
    // comparison.
    EXPECT_EQ(boxes[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(State(_T("SortColumn")), _T("4"));
    EXPECT_EQ(State(_T("Ascending")), _T("1"));
    EXPECT_EQ(State(_T("StartupFilter")), inUse) << "RestoreFilter on: the file in use";
    // The first nine characters cover the first four places, with column 34 in the fourth.
    EXPECT_EQ(State(_T("ColumnOrder")).Left(9), _T("0 1 2 34 "));
    EXPECT_EQ(GetPrivateProfileString(_T("General"), _T("LinksConverted"), _T(""), Global.LastStateIni), _T("1"));
}

TEST_F(DravonViewTest, ALayoutSaveTakesTheViewsState)
{
    CDravonView& view = Create();
    view.SetSortColumn(4);
    // The second call on the same column turns the order to descending, which is saved as
    // Ascending 0.
    view.SetSortColumn(4);
    Global.SaveLayout(_T(".\\Desk.lyt"), false);
    // The save writes the view's state to the last-state file as well as to the named layout file.
    EXPECT_EQ(State(_T("SortColumn")), _T("4"));
    EXPECT_EQ(State(_T("Ascending")), _T("0"));
    EXPECT_EQ(GetPrivateProfileString(_T("Dravon"), _T("SortColumn"), _T("-"), _T(".\\Desk.lyt")), _T("4"));
}

TEST_F(DravonViewTest, AnAccountReplyDetachesEveryRowUntilTheNextUpdate)
{
    CDravonView& view = Create();
    CListCtrl& list = view.GetListCtrl();
    // After the reply the rows stay in the list, but their item data is 0, so they no longer refer
    // to records that the cache is about to replace.
    Main->OnAccountReply();
    for (int row = 0; row < list.GetItemCount(); ++row)
        EXPECT_EQ(list.GetItemData(row), 0u) << row;
    // The cache rebuilds its records; the next tick lists the accounts again.
    Global.Cache.ClearSymbolItemInfo();
    // The accounts map is not cleared here, yet the list ends with ACC9 alone: the rows follow the
    // item records, not the accounts.
    Global.Cache.ClearItemInfo();
    AddAccount(_T("ACC9"), "Rebuilt", 1, 1, 1);
    Main->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
    EXPECT_EQ(Accounts(view), std::vector<CString>{_T("ACC9")});
}

TEST_F(DravonViewTest, ANewAccountListLetsGoOfTheRowsBeforeTheCacheDeletesTheRecords)
{
    CDravonView& view = Create();
    CAcctRplyMsg first; // an empty LastAcct: the first chunk of a new list
    // Goes through the real message handler, which has to detach the rows and empty the item map
    // in one call. If the rows kept their data, they would point at deleted records.
    Global.MsgHandler->HandleAcctRply(&first, CMsgOrigin());
    CListCtrl& list = view.GetListCtrl();
    for (int row = 0; row < list.GetItemCount(); ++row)
        EXPECT_EQ(list.GetItemData(row), 0u) << row;
    EXPECT_EQ(Global.Cache.m_mapItemInfo.GetCount(), 0);
    Main->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
    EXPECT_TRUE(Accounts(view).empty());
}

TEST_F(DravonViewTest, RowsOnlyReadRecordsTheCacheStillHoldsForTheirAccount)
{
    // A new login empties the cache without telling the windows; a new
    // record of the same account comes in at another address.
    CDravonView& view = Create();
    // No reply reaches the view here, so its rows still carry what they were given before the
    // reset and have to be checked against the cache before they are read.
    Global.Cache.ResetLoginData();
    AddAccount(_T("ACC2"), "Again", 7, -10, 300);
    EXPECT_EQ(view.GetSelectedAccount(), _T(""));
    // The sort tick comes first on purpose: it meets the old rows before the update tick has
    // rebuilt them.
    Main->SendMessage(WM_TIMER, CMainFrame::AccountSortTimer);
    Main->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
    EXPECT_EQ(Accounts(view), std::vector<CString>{_T("ACC2")});
    EXPECT_EQ(view.GetListCtrl().GetItemText(0, 4), _T("7.00"));
    // The new short position has a price of 300 / 10 = 30, and 10 x 30 gives the whole total;
    // nothing of the earlier accounts is left in it.
    EXPECT_EQ(Pane(6), _T("Exp(Tot):  300.00"));
}

} // namespace
