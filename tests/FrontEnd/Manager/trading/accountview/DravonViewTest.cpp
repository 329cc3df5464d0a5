// The main window's account list: one row per account of the cache with its
// figures, the status bar's entry count and exposure totals, the row filter
// with its commands and start-up file, the sort, the two timers on the main
// frame's window, the close and an account reply; the cells' warning and
// critical colours, and the settings sheet's Manager and Highlighting pages
// filled from the view and taken back into section "Dravon".
#include "FrontEnd/Manager/trading/accountview/DravonView.h"

#include "../ListMouse.h"
#include "FrontEnd/Manager/framework/TmFilterColumnDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/accounts/AccountActions.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/settings/MgrPages.h"
#include "FrontEnd/Manager/core/app/settings/OeSettingsSheet.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyTable.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/PrivateFile.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Manager/framework/FilterItem.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Core/GlobalMemory.h"
#include "Platform/Core/NamedMutex.h"
#include "Platform/Core/Profile.h"
#include "Platform/Core/Sync.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/WindowTesting.h"

#include "../../core/app/ConnectServerLink.h"
#include "../../framework/controls/ControlsTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <memory>
#include <string>
#include <set>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Fixture for the account list's tests. Each test gets its own CGlobal, a working folder of its
// own and a cache of two accounts, but no window. The window opens when the test calls Create, so
// a test can first write ini keys, replace accounts or set marks for the view to find at start-up.
// Item, State, Accounts and Pane then read back the cache, the settings section, the rows and the
// status bar.
class DravonViewTest : public ::testing::Test {
protected:
    // The steps run in a fixed order. The toolkit comes first, then the working folder, because
    // the ini name set afterwards is relative to it. The account view is installed before any
    // Create, and the accounts are in the cache before a window can list them.
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // The process id in the name keeps test programs that run side by side out of each other's
        // folder. The folder is emptied before use, because an earlier run that ended early may
        // have left files under the same id.
        m_folder = fs::temp_directory_path() / ("qel-dravon-view-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        // The working folder belongs to the whole process, so the previous one is kept for
        // TearDown to put back.
        m_previous = qel::GetWorkingFolder();
        qel::SetWorkingFolder(CString(m_folder.c_str()));
        // A relative name, so every ini access of a test ends up in the temporary folder and no
        // real settings are read or changed.
        Global.LastStateIni = _T(".\\$QelLast.ini");
        // The station id of this program. Later tests depend on it: requests it sends are expected
        // to carry TR7 as OriginPid, and a position request that names station TR8 counts as
        // another trader's.
        Global.CmdLine.m_strPid = _T("TR7");
        Global.ProductTitle = _T("Velmora Trader(R) Manager");
        // With the exit question off, the close test can expect exactly one message box, the one
        // about the changed filter.
        Global.Settings.ExitConfirm = false;
        // The position records are in: names show without the marker.
        Global.Cache.m_cPositionListState[1] = true;
        InstallAccountView(Global);
        // The two accounts differ in sign on purpose. ACC1 is long 100 with a gain of 12.5, ACC2
        // is short 50 with a loss of 3. Sorting by $Real therefore gives the reverse of the order
        // by name, and a filter on the sign of $Real keeps exactly one row.
        AddAccount(_T("ACC1"), "Growth", 12.5, 100, 5000);
        AddAccount(_T("ACC2"), "Income", -3, -50, 2000);
        // Queued answers and recorded boxes are shared by the process. Both are emptied here so
        // that a test counts only the boxes it raised itself.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    // The window goes before the cache, because the rows' item data are pointers to the cache's
    // CItemInfo records. The working folder is put back before the temporary one is removed, so
    // the process is not left with a deleted folder as its working folder.
    void TearDown() override
    {
        if (Main != nullptr && Main->GetSafeHwnd() != nullptr)
            Main->DestroyWindow();
        // Messages still queued for the destroyed window are handled while the CMainFrame object
        // exists; the object is released on the next line.
        qel::gui::PumpPending();
        Main.reset();
        // The view factory is static, so it would outlive this fixture's CGlobal and reach the
        // next test if it were not cleared.
        CMainFrame::AccountViewFactory() = nullptr;
        // The records by symbol list positions of the accounts too, so they are cleared before the
        // records by account.
        Global.Cache.ClearSymbolItemInfo();
        Global.Cache.ClearItemInfo();
        Global.Cache.ClearAccounts();
        qel::gui::ClearMessageBoxAnswers();
        qel::SetWorkingFolder(m_previous);
        fs::remove_all(m_folder);
    }
    // An account with one position of `quantity` and its exposure; the
    // records the cache holds under the name already are deleted.
    void AddAccount(LPCTSTR name, const char* description, double realPl, int quantity, double exposure)
    {
        // The maps hold plain pointers, so an existing record is taken out and deleted here; SetAt
        // alone would lose the pointer. This lets a test call AddAccount again for ACC1 or ACC2 to
        // give it other figures. It is to be done before rows are built on the old record, or
        // after they have let go of it.
        CItemInfo* held = nullptr;
        if (Global.Cache.m_mapItemInfo.Lookup(name, held)) {
            Global.Cache.m_mapItemInfo.RemoveKey(name);
            delete held;
        }
        CAcctItem* heldAccount = nullptr;
        if (Global.Cache.m_mapAccounts.Lookup(name, heldAccount)) {
            Global.Cache.m_mapAccounts.RemoveKey(name);
            delete heldAccount;
        }
        auto* account = new CAcctItem;
        account->Acct = CStringA(name);
        account->Description = description;
        Global.Cache.m_mapAccounts.SetAt(name, account);
        auto* item = new CItemInfo;
        item->Acct = name;
        // The item points to the account record put into the other map just above. The view needs
        // both: an item without an account record shows empty cells.
        item->Account = account;
        item->RealPl = realPl;
        item->TotalExposure = exposure;
        item->QuotesComplete = true;
        auto* position = new CPositionItemEx;
        position->Acct = CStringA(name);
        position->Sym = "IBM";
        position->Position = quantity;
        // The price per share that gives the exposure back: 5000 over 100 shares is 50, and 2000
        // over 50 short shares is 40. The quantity is a divisor, so it should not be 0; the one
        // test that passes 0 takes the position out again at once.
        position->ClosePrice = exposure / std::abs(quantity);
        // Valued at its cost by the recalculation, with its realized P&L.
        position->PositionCost = position->NativePositionCost = quantity < 0 ? exposure : -exposure;
        // The cost set above is negative for a long position and positive for a short one: -5000
        // for ACC1, 2000 for ACC2. The native fields get the same values because the recalculation
        // works from them. The update tick test changes NativeReal alone and sees the new figure
        // in the list.
        position->Real = position->NativeReal = realPl;
        position->Exposure = exposure;
        item->Positions.AddTail(position);
        Global.Cache.m_mapItemInfo.SetAt(name, item);
    }
    // Finds the cache's own record, or null when the account is not there. The pointer is borrowed
    // and is good until the cache clears or replaces that record, so tests ask again after such a
    // step.
    CItemInfo* Item(LPCTSTR name)
    {
        // Starts as null because a failed Lookup leaves it untouched, and that null is then the
        // answer.
        CItemInfo* item = nullptr;
        Global.Cache.m_mapItemInfo.Lookup(name, item);
        return item;
    }
    void WriteState(LPCTSTR key, LPCTSTR value)
    {
        // A null value removes the key, which is how the bar test gets back to the defaults. The
        // flush makes the change visible to whoever reads the file next. Keys the view reads at
        // start-up have to be written before Create.
        WritePrivateProfileString(_T("Dravon"), key, value, Global.LastStateIni);
        qel::FlushProfile(Global.LastStateIni);
    }
    // The default "-" tells a key that is absent from one that is saved as an empty text.
    CString State(LPCTSTR key) const { return GetPrivateProfileString(_T("Dravon"), key, _T("-"), Global.LastStateIni); }
    // A filter file of one condition: "$Real" (column 4) below 0.
    static bool SaveNegativeRealFilter(const CString& file)
    {
        // Among the fixture's accounts the saved condition keeps ACC2 with -3 and drops ACC1 with
        // 12.5, so one look at the rows tells whether the file was loaded.
        CWvFilter filter;
        auto condition = std::make_unique<CFilterItem>();
        condition->Kind = CFilterItem::KindNumber;
        condition->Operator = CFilterItem::OpLess;
        condition->Number = 0;
        filter.SetCondition(4, std::move(condition));
        return filter.SaveToFile(file);
    }
    // Opens the main window and returns the account view it made. The reference is good until the
    // window is destroyed. A test that opens a second window first destroys the old one and resets
    // Main. The checks are EXPECT because the ASSERT macros can be used only in functions that
    // return nothing.
    CDravonView& Create()
    {
        Main = std::make_unique<CMainFrame>(Global);
        EXPECT_TRUE(Main->CreateMainWindow(_T("Manager")));
        // A fixed size makes the column layout, the stretch of the trailing column and the saved
        // pictures independent of the display's default window size.
        Main->MoveWindow(0, 0, 1000, 320);
        Main->ShowWindow(SW_SHOW);
        auto* view = dynamic_cast<CDravonView*>(Main->AccountView);
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // The account names in row order, each without one trailing star. An account whose real name
    // ends in a star would lose part of its name here, so the test with "AB*" reads the cells
    // directly.
    std::vector<CString> Accounts(CDravonView& view) const
    {
        std::vector<CString> names;
        CListCtrl& list = view.GetListCtrl();
        // Without quotes the recalculation leaves the figures incomplete:
        // the names carry the marker, which this helper leaves out.
        for (int row = 0; row < list.GetItemCount(); ++row) {
            CString name = list.GetItemText(row, 0);
            if (name.GetLength() > 0 && name[name.GetLength() - 1] == _T('*'))
                name = name.Left(name.GetLength() - 1);
            names.push_back(name);
        }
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
        // Has the shape of a control's WM_COMMAND: the low word of wParam is the header's id, the
        // high word the mouse message it passes on, and lParam the point in the header's own
        // coordinates. The view works out the clicked column from that point.
        view.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(header->GetDlgCtrlID()), 0x0204),
                         MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    }

    // Declared before Main and so destroyed after it, since the frame is built on a reference to
    // this object.
    CGlobal Global;
    std::unique_ptr<CMainFrame> Main;
    fs::path m_folder;
    CString m_previous;
};

// Checks the freshly opened window as a whole: rows, number formats, default columns, status bar
// and selection. A loss is shown in parentheses, so -3 appears as (3.00).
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
    EXPECT_EQ(list.GetItemText(1, 4), _T("(3.00)"));
    EXPECT_EQ(list.GetItemText(1, 17), _T("2,000.00")) << "a short position's exposure";
    EXPECT_EQ(list.GetItemText(1, 16), _T("0.00"));
    // A fresh settings file: columns 0-18 and Status shown, Status fourth.
    int shown = 0;
    // A hidden column is one of width 0; there is no separate flag. Counting the widths above 0
    // therefore counts the shown columns.
    for (int column = 0; column < CDravonView::ColumnCount; ++column)
        shown += list.GetColumnWidth(column) > 0 ? 1 : 0;
    EXPECT_EQ(shown, 20);
    // One entry more than ColumnCount, because the list has an empty trailing column after the
    // account columns. The array is indexed by display position and holds column numbers, so
    // order[3] being 34 means that Status stands fourth.
    int order[CDravonView::ColumnCount + 1] = {};
    ASSERT_TRUE(list.GetColumnOrderArray(order, CDravonView::ColumnCount + 1));
    EXPECT_EQ(order[3], 34);
    EXPECT_EQ(order[CDravonView::ColumnCount], CDravonView::ColumnCount) << "the empty column last";

    EXPECT_EQ(Pane(3), _T("2 Entries"));
    EXPECT_EQ(Pane(2), _T("All Accts"));
    // Long and short exposure are added up separately and then together: 5,000 from ACC1, 2,000
    // from ACC2, 7,000 in total. The short side counts as a positive amount.
    EXPECT_EQ(Pane(4), _T("Exp(L):  5,000.00"));
    EXPECT_EQ(Pane(5), _T("Exp(S):  2,000.00"));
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
    EXPECT_EQ(view.GetSelectedAccount(), _T(""));
    // Takes ACC1 out of the selection again, which leaves ACC2 alone selected for the picture.
    list.SetItemState(0, 0, LVIS_SELECTED);

    Main->RecalcLayout();
    // The idle update normally runs from the message loop. Sending it by hand lets the update
    // handlers set the states of the tool bar and status bar before the window is grabbed.
    Main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    qel::gui::PumpFor(50);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(Main->GetSafeHwnd(), GalleryPath(L"main-frame-accounts.png")));
}

// Fills the two settings pages from the view and applies them three times without opening a sheet:
// once unchanged, once with new choices, and once with active-only and auto-sort off again. The
// unchanged round shows that filling and applying lose nothing.
TEST_F(DravonViewTest, TheManagerPagesRoundTripThroughTheViewAndItsSection)
{
    AddAccount(_T("ACC1"), "busy", 10, 100, 5000);
    AddAccount(_T("ACC2"), "idle", 0, 0, 0);
    // RemoveHead takes the position out of the list and hands the pointer back, so it is deleted
    // here. It happens before Create, while no row refers to it, and leaves ACC2 as the account
    // without positions that ActiveOnly drops.
    delete Item(_T("ACC2"))->Positions.RemoveHead(); // its one position
    CDravonView& view = Create();
    ASSERT_EQ(Accounts(view).size(), 2u);
    CListCtrl& list = view.GetListCtrl();
    const int hidden = 1, shown = 3;
    // Width 0 hides the column; FillSettingsPages is expected to report that as state 0.
    list.SetColumnWidth(hidden, 0);
    ASSERT_GT(list.GetColumnWidth(shown), 0);

    // A sheet closed at once gives the view back what it had.
    CMgrGeneralPg general;
    CMgrHilitePg hilite;
    view.FillSettingsPages(general, hilite);
    EXPECT_EQ(general.m_columnStates[hidden], 0);
    EXPECT_EQ(general.m_columnStates[shown], 1);
    EXPECT_FALSE(general.m_bAutoSort);
    // Applying the pages as they were filled must leave a hidden column at 0 and a shown one open.
    view.ApplySettingsPages(general, hilite);
    EXPECT_EQ(list.GetColumnWidth(hidden), 0);
    EXPECT_GT(list.GetColumnWidth(shown), 0);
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
    // With auto-sort off, the interval 2 still held by the page is not what gets saved: the key
    // becomes -1, the value for no automatic sort.
    general.m_bAutoSort = FALSE;
    view.ApplySettingsPages(general, hilite);
    EXPECT_EQ(Accounts(view).size(), 2u) << "every account comes back";
    EXPECT_EQ(State(_T("SortInterval")), _T("-1"));
}

// The font is saved before the window opens, and the header is then asked for its font. Every
// header item must also be marked owner-drawn, because the view's header control paints the titles
// itself.
TEST_F(DravonViewTest, TheHeaderDrawsItsColumnsInTheListsFont)
{
    LOGFONT saved{};
    std::wcscpy(saved.lfFaceName, L"Arial");
    saved.lfHeight = 15;
    WriteProfileFont(_T("Dravon"), Global.LastStateIni, saved, 96, _T(""));
    qel::FlushProfile(Global.LastStateIni);
    CDravonView& view = Create();
    CHeaderCtrl* header = view.GetListCtrl().GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    ASSERT_GT(header->GetItemCount(), 1);
    for (int i = 0; i < header->GetItemCount(); ++i) {
        HDITEM item{};
        item.mask = HDI_FORMAT;
        header->GetItem(i, &item);
        EXPECT_NE(item.fmt & HDF_OWNERDRAW, 0) << "column " << i;
    }
    LOGFONT font{};
    ASSERT_NE(header->GetFont(), nullptr);
    header->GetFont()->GetLogFont(&font);
    EXPECT_EQ(std::wstring(font.lfFaceName), L"Arial") << "the header has no font of its own";
}

TEST_F(DravonViewTest, TheBarStateShowsTheToolBarAndTheStatusBarByTheSection)
{
    CDravonView& view = Create();
    struct Case { LPCTSTR tool; LPCTSTR status; bool toolShown; bool statusShown; };
    const Case cases[] = {
        {nullptr, nullptr, false, true},   // the defaults
        {_T("1"), _T("0"), true, false},
        {_T("0"), _T("1"), false, true},
    };
    // ApplyBarVisibility reads the section each time it is called, so one window can go through
    // all the cases. The first case passes null for both keys and so tests the defaults: tool bar
    // off, status bar on.
    for (const Case& c : cases) {
        WriteState(_T("ShowTool"), c.tool);
        WriteState(_T("ShowStatus"), c.status);
        view.ApplyBarVisibility();
        EXPECT_EQ(Main->ToolBars[0].IsWindowVisible() != FALSE, c.toolShown);
        EXPECT_EQ(Main->StatusBar.IsWindowVisible() != FALSE, c.statusShown);
    }
}

// The bars come up as the section saved them when the window opens.
TEST_F(DravonViewTest, TheWindowOpensWithTheBarsItsSectionSaved)
{
    // The saved bar states are to take effect when the window is created, so each round needs a
    // new frame. The old window is destroyed and its messages drained before the object goes, and
    // then Create builds the next one.
    const auto reopen = [&] {
        if (Main != nullptr && Main->GetSafeHwnd() != nullptr)
            Main->DestroyWindow();
        qel::gui::PumpPending();
        Main.reset();
        Create();
        qel::gui::PumpPending();
    };
    reopen();
    EXPECT_FALSE(Main->ToolBars[0].IsWindowVisible()) << "no tool bar by default";
    EXPECT_TRUE(Main->StatusBar.IsWindowVisible());

    WriteState(_T("ShowTool"), _T("1"));
    WriteState(_T("ShowStatus"), _T("0"));
    reopen();
    EXPECT_TRUE(Main->ToolBars[0].IsWindowVisible());
    EXPECT_FALSE(Main->StatusBar.IsWindowVisible());
    EXPECT_TRUE(qel::gui::GrabWindowToPng(Main->GetSafeHwnd(), GalleryPath(L"main-frame-saved-bars.png")));
}

// Changes the cache behind the open window and sends one update tick by hand. The tick has to
// recalculate, refresh the cells, add the row of the new account and colour the total pane.
TEST_F(DravonViewTest, TheUpdateTickRefreshesFiguresRowsAndTotalsAndHighlightsTheTotal)
{
    // Both keys are written before Create, which reads them: the total pane is to be highlighted
    // from 8000 upwards.
    WriteState(_T("HiliteExpStat"), _T("1"));
    WriteState(_T("MaxTotalExp"), _T("8000"));
    CDravonView& view = Create();
    CPositionItemEx* position = Item(_T("ACC1"))->Positions.GetHead();
    // Set on the position and not on the CItemInfo, because the tick's recalculation derives the
    // account's figures from its positions and would overwrite a value put into the item.
    position->NativeReal = 40;
    position->NativePositionCost = -9000; // 100 now held at 90
    AddAccount(_T("ACC3"), "New", 1, 10, 100);
    Main->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC1"), _T("ACC2"), _T("ACC3")}));
    EXPECT_EQ(view.GetListCtrl().GetItemText(0, 4), _T("40.00"));
    EXPECT_EQ(Pane(3), _T("3 Entries"));
    // With no quotes the exposure follows the cost: 9,000 for ACC1, 2,000 for ACC2 and 100 for
    // ACC3 make 11,100. That is above the 8,000 of MaxTotalExp, so the pane turns from its grey to
    // the highlight colours.
    EXPECT_EQ(Pane(6), _T("Exp(Tot):  11,100.00"));
    EXPECT_EQ(Main->StatusBar.GetBkgrndColor(6), RGB(128, 0, 0)) << "at least MaxTotalExp";
    EXPECT_EQ(Main->StatusBar.GetTextColor(6), RGB(255, 255, 255));
}

// Checks first the two static functions that turn a saved choice into milliseconds, then which
// timers really run on the frame. A sort period of 0 means that there is no sort timer. The choice
// 8 falls back to the default update period of 4000.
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
    // KillTimer succeeds only for a timer that exists, so here it serves as the question whether
    // the timer runs. It also stops the timer, which is why each timer is asked about once per
    // window.
    EXPECT_TRUE(Main->KillTimer(CMainFrame::AccountUpdateTimer));
    EXPECT_FALSE(Main->KillTimer(CMainFrame::AccountSortTimer));
    Main->DestroyWindow();
    Main.reset();

    WriteState(_T("SortInterval"), _T("2"));
    CDravonView& view = Create();
    EXPECT_EQ(view.SortInterval, 2);
    EXPECT_TRUE(Main->KillTimer(CMainFrame::AccountSortTimer));
    EXPECT_TRUE(Main->KillTimer(CMainFrame::AccountUpdateTimer));
}

// Calling SetSortColumn for the current column turns the direction round; for another column it
// starts ascending. The sort tick sorts by the current column and direction without changing
// either.
TEST_F(DravonViewTest, SortingByAColumnAndTheSortTickWhileTheColumnIsShown)
{
    CDravonView& view = Create();
    view.SetSortColumn(4);
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC2"), _T("ACC1")})) << "$Real ascending";
    view.SetSortColumn(4);
    EXPECT_FALSE(view.Ascending);
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC1"), _T("ACC2")})) << "the same column turns round";

    // The sort tick sorts again by the column while it is shown.
    Item(_T("ACC2"))->RealPl = 100;
    Main->SendMessage(WM_TIMER, CMainFrame::AccountSortTimer);
    // The direction is still descending, so ACC2 with its new 100 comes before ACC1 with 12.5.
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC2"), _T("ACC1")}));
    Item(_T("ACC1"))->RealPl = 500;
    // Width 0 hides $Real. ACC1 now has 500 and would come first in descending order, so the
    // unchanged order shows that the tick did not sort.
    view.GetListCtrl().SetColumnWidth(4, 0);
    Main->SendMessage(WM_TIMER, CMainFrame::AccountSortTimer);
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC2"), _T("ACC1")})) << "a hidden column sorts nothing";

    view.SetSortColumn(0);
    EXPECT_TRUE(view.Ascending) << "another column starts ascending";
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC1"), _T("ACC2")}));
}

// The sort column's header shows the auto-sort mark whenever automatic
// sorting is on: from the saved state once the list is built, and as the
// settings sheet switches it.
TEST_F(DravonViewTest, TheSortColumnsAutoSortMarkFollowsTheSavedStateAndTheSheet)
{
    // $Real, descending, with a sort interval: written before Create so that the view starts out
    // with them.
    WriteState(_T("SortColumn"), _T("4"));
    WriteState(_T("Ascending"), _T("0"));
    WriteState(_T("SortInterval"), _T("2"));
    CDravonView& view = Create();
    auto* header = dynamic_cast<CQelHeaderCtrl*>(view.GetListCtrl().GetHeaderCtrl());
    ASSERT_NE(header, nullptr);
    // The mark's green over the column's header item, against its plain face.
    const auto markedPixels = [&](int column) {
        // The layout is brought up to date and the header repainted at once, so that the picture
        // shows the present state and not an earlier one.
        Main->RecalcLayout();
        header->Invalidate();
        header->UpdateWindow();
        const auto image = qel::gui::GrabWindow(header->GetSafeHwnd(), TRUE);
        CRect item;
        header->GetItemRect(column, &item);
        int count = 0;
        for (int y = item.top; y < item.bottom; ++y)
            for (int x = item.left; x < item.right; ++x) {
                const COLORREF p = image.GetPixel(x, y);
                // Each comparison gives 0 or 1, so the sum counts the pixels in the mark's range
                // of green. The range, rather than one colour, allows for shading in the drawing.
                count += GetRValue(p) < 24 && GetGValue(p) >= 110 && GetBValue(p) >= 50 && GetBValue(p) <= 140;
            }
        // The column counts as marked when more than a quarter of its area is green. In an item of
        // 80 by 20 pixels, which is 1600, that takes more than 400 green ones, so a few stray
        // pixels do not count.
        return count * 4 > item.Width() * item.Height();
    };
    CPositionRplyMsg last;
    // The reply holds no records although 100 were asked for. Fewer than asked for marks the last
    // batch, and the last batch makes the view build and sort its list.
    last.RqstRecordCnt = 100;
    Global.MsgHandler->HandlePositionRply(&last, CMsgOrigin());
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC1"), _T("ACC2")})) << "$Real descending, as saved";
    EXPECT_FALSE(view.Ascending);
    EXPECT_TRUE(header->GetAutoSort(4));
    EXPECT_TRUE(markedPixels(4));
    EXPECT_FALSE(markedPixels(3));
    EXPECT_TRUE(qel::gui::GrabWindowToPng(header->GetSafeHwnd(), GalleryPath(L"account-header-auto-sort.png")));

    // The sheet switches automatic sorting off, then on again at 5 seconds.
    const auto applySheet = [&](bool autoSort) {
        // Takes the place of the sheet's modal loop. The sheet is created as an ordinary window,
        // the page's controls are set as a user would set them, OK is pressed, and IDOK goes back
        // to ShowSettingsDialog as if the dialog had ended that way.
        Global.ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
            EXPECT_TRUE(sheet->Create());
            sheet->ShowWindow(SW_SHOW);
            auto& manager = dynamic_cast<CMgrGeneralPg&>(*sheet->GetPage(0));
            sheet->SetActivePage(0);
            qel::gui::PumpPending();
            manager.CheckDlgButton(1103, autoSort ? BST_CHECKED : BST_UNCHECKED);
            // The interval is chosen only when sorting is switched on. Entry 0 is the 5000 ms
            // choice of AccountSortPeriod, and the view then shows SortInterval 0, which differs
            // from the -1 for off.
            if (autoSort)
                static_cast<CComboBox*>(manager.GetDlgItem(1097))->SetCurSel(0);
            sheet->PressButton(PSBTN_OK);
            sheet->DestroyWindow();
            return IDOK;
        };
        // Queued in case the sheet raises a question, so that the test cannot hang on a box. An
        // answer that was not used is cleared afterwards so that it does not reach a later box.
        qel::gui::QueueMessageBoxAnswer(IDNO);
        Global.Settings.ShowSettingsDialog();
        qel::gui::ClearMessageBoxAnswers();
        Global.ModalSheetHook = nullptr;
    };
    applySheet(false);
    EXPECT_EQ(view.SortInterval, -1);
    EXPECT_FALSE(header->GetAutoSort(4));
    EXPECT_FALSE(markedPixels(4));
    EXPECT_FALSE(view.Ascending) << "the sheet's re-sort keeps the direction";
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC1"), _T("ACC2")}));
    applySheet(true);
    EXPECT_EQ(view.SortInterval, 0);
    EXPECT_TRUE(header->GetAutoSort(4));
    EXPECT_TRUE(markedPixels(4));
    // A mark a column click set goes when the sheet switches sorting off.
    view.SetSortColumn(4);
    ASSERT_TRUE(header->GetAutoSort(4));
    applySheet(false);
    EXPECT_FALSE(header->GetAutoSort(4));
    EXPECT_FALSE(markedPixels(4));
}

// A right-click on the header stores the column key, and the filter commands then act on it. The
// commands are sent to the main window, which also tests that they find their way to the view.
TEST_F(DravonViewTest, FilterCommandsTakeTheRightClickedColumnAndDecideTheRows)
{
    CDravonView& view = Create();
    std::vector<FilterEditRequest> asked;
    // Stands in for the condition dialog: it records what was asked, fills in the working
    // condition and returns true as OK would. Here it makes the condition "greater than 0".
    view.ConditionEditor = [&](const FilterEditRequest& request, CFilterItem& working) {
        asked.push_back(request);
        working.Kind = CFilterItem::KindNumber;
        working.Operator = CFilterItem::OpGreater;
        working.Number = 0;
        return true;
    };
    EXPECT_EQ(view.GetClickedColumnKey(), -1) << "before any right-click";
    RightClickHeader(view, 4);
    EXPECT_EQ(view.GetClickedColumnKey(), 4);

    // Through the main window, as the menu and the header's menu send them.
    Main->SendMessage(WM_COMMAND, 32845);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Title, _T("$Real"));
    // ACC1 with 12.5 passes and ACC2 with -3 does not. The title of the request shows that the
    // condition went to column 4, the one clicked.
    EXPECT_EQ(Accounts(view), std::vector<CString>{_T("ACC1")}) << "$Real > 0";
    EXPECT_EQ(view.GetListCtrl().GetHeaderCtrl() != nullptr, true);
    EXPECT_EQ(Pane(3), _T("1 Entries"));
    // The tick brings rows into line with the cache and could add ACC2 again if it did not ask the
    // filter.
    Main->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
    EXPECT_EQ(Accounts(view), std::vector<CString>{_T("ACC1")}) << "the update tick keeps to the filter";

    // The answer has to be waiting before the command is sent, because removing the changed filter
    // asks whether to save it while SendMessage is still running.
    qel::gui::QueueMessageBoxAnswer(IDNO); // not saving the changed filter
    Main->SendMessage(WM_COMMAND, 32841);
    EXPECT_TRUE(view.Filter.Conditions().empty());
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC1"), _T("ACC2")}));
}

// EditCondition is given a request for the list editor and has to open CTmFilterColumnDlg with the
// cached accounts to choose from. DialogRunner replaces the modal run, so the test can look into
// the dialog and decide how it ends.
TEST_F(DravonViewTest, AConditionForTheMonitorsColumnDialogOpensItOverTheProgramsAccounts)
{
    CDravonView& view = Create();
    std::vector<CString> listed;
    std::vector<bool> exclusive;
    view.DialogRunner = [&](CDialog& dialog, bool modalRunner) -> INT_PTR {
        auto* column = dynamic_cast<CTmFilterColumnDlg*>(&dialog);
        if (column == nullptr)
            return IDCANCEL;
        exclusive.push_back(modalRunner);
        EXPECT_EQ(column->ColumnKind, CFilterItem::KindList);
        EXPECT_EQ(column->ListKind, 1);
        EXPECT_EQ(column->ColumnTitle, _T("Acct"));
        // Creating the window runs the dialog's set-up, which fills m_list. No modal loop is
        // needed to read the entries.
        EXPECT_TRUE(column->Create(CTmFilterColumnDlg::IDD, nullptr));
        for (int i = 0; i < column->m_list.GetCount(); ++i) {
            CString text;
            column->m_list.GetText(i, text);
            listed.push_back(text);
        }
        column->DestroyWindow();
        // The condition is replaced as if the user had picked ACC2 alone. IDOK then makes
        // EditCondition copy it into the caller's working condition.
        column->Condition.Clear();
        column->Condition.Kind = CFilterItem::KindList;
        column->Condition.AddListValue(_T("ACC2"));
        return IDOK;
    };
    FilterEditRequest request;
    request.Editor = FilterEditor::TmColumn;
    request.ColumnKind = CFilterItem::KindList;
    request.ValueList = 1;
    request.Title = _T("Acct");
    request.Exclusive = true;
    CFilterItem working;
    working.Kind = CFilterItem::KindList;
    ASSERT_TRUE(view.EditCondition(request, working));
    EXPECT_EQ(exclusive, std::vector<bool>{true});
    EXPECT_EQ(listed, (std::vector<CString>{_T("ACC1"), _T("ACC2")})) << "the cached accounts";
    EXPECT_EQ(working.Kind, CFilterItem::KindList);
    EXPECT_TRUE(working.HasListValue(_T("ACC2")));
    EXPECT_FALSE(working.HasListValue(_T("ACC1")));

    // Cancel leaves the condition as it was.
    view.DialogRunner = [](CDialog&, bool) -> INT_PTR { return IDCANCEL; };
    EXPECT_FALSE(view.EditCondition(request, working));
    EXPECT_TRUE(working.HasListValue(_T("ACC2")));
}

// Opens the window twice with the same start-up filter, first without RestoreFilter and then with
// it, and finally closes it to see what is saved. Without RestoreFilter the last path is
// remembered but no condition is loaded.
TEST_F(DravonViewTest, TheStartupFilterLoadsWithRestoreFilterAndTheCloseSavesTheState)
{
    const CString file = _T(".\\Positive.ftr");
    ASSERT_TRUE(SaveNegativeRealFilter(file));
    WriteState(_T("LastFilter"), _T("Last.ftr"));
    WriteState(_T("StartupFilter"), file);
    {
        // The view belongs to the window, so the reference lives in a block that ends with the
        // window. The second Create then gives another view.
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
    // For the text of a header item the caller supplies the buffer and its size; GetItem copies
    // the title into it.
    title.mask = HDI_TEXT;
    title.pszText = text;
    title.cchTextMax = 64;
    ASSERT_TRUE(view.GetListCtrl().GetHeaderCtrl()->GetItem(4, &title));
    EXPECT_EQ(CString(text), _T("$Real (< 0)")) << "the column shows its condition";
    view.SetSortColumn(4);
    // Makes the filter count as changed without touching its conditions, which is enough for the
    // close to ask about saving.
    view.Filter.SetModified(true);
    // Read before the close, so that the later comparison with the ini file needs nothing from the
    // view.
    const CString inUse = view.Filter.GetFilePath();
    ASSERT_FALSE(inUse.IsEmpty());

    // The close asks about the changed filter without a Cancel and saves.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    Main->SendMessage(WM_CLOSE);
    const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(State(_T("SortColumn")), _T("4"));
    EXPECT_EQ(State(_T("Ascending")), _T("1"));
    EXPECT_EQ(State(_T("StartupFilter")), inUse) << "RestoreFilter on: the file in use";
    // The first nine characters are the columns 0, 1, 2 and 34 with their blanks: the default
    // order with Status in fourth place, saved as column numbers in display order.
    EXPECT_EQ(State(_T("ColumnOrder")).Left(9), _T("0 1 2 34 "));
    EXPECT_EQ(GetPrivateProfileString(_T("General"), _T("LinksConverted"), _T(""), Global.LastStateIni), _T("1"));
}

// The filter's toggle key of the settings, typed on the keyboard into the
// account list, takes the loaded filter off and the next press loads it
// again.
TEST_F(DravonViewTest, TheToggleKeyTakesTheFilterOffAndTheNextPressBackOn)
{
    // Keys are typed through the display itself here, so the test cannot run where the display
    // does not take typed input.
    if (!qel::gui::CanTypeOnDisplay())
        GTEST_SKIP() << "no X display with the test extension";
    const CString file = _T(".\\Negative.ftr");
    ASSERT_TRUE(SaveNegativeRealFilter(file));
    WriteState(_T("StartupFilter"), file);
    WriteState(_T("RestoreFilter"), _T("1"));
    WriteState(_T("ToggleHKCode"), _T("70")); // F
    WriteState(_T("ToggleHKModifier"), _T("2")); // Ctrl
    CDravonView& view = Create();
    // As the start-up continuation builds them, into the program's hot key
    // table.
    CHotKeyTable hotKeys;
    // The table is a local object while the instance pointer is static. The guard that follows
    // sets the pointer back to null when the test ends, also when an ASSERT leaves early. It is
    // declared after the table, so it runs before the table is destroyed.
    CHotKeyTable::SetInstance(&hotKeys);
    struct Uninstall {
        ~Uninstall() { CHotKeyTable::SetInstance(nullptr); }
    } uninstall;
    // Builds the accelerators from the settings the view has read, among them the toggle key. It
    // has to come after Create and after the table is installed.
    Main->BuildBaseAccelerators();
    ASSERT_EQ(Accounts(view), std::vector<CString>{_T("ACC2")});
    CRect list;
    view.GetWindowRect(&list);
    // Clicks ten pixels above the lower edge, below the two rows at most this list can have, so
    // the click gives the view the focus without selecting a row.
    ASSERT_TRUE(qel::gui::ClickThroughDisplay(CPoint(list.CenterPoint().x, list.bottom - 10)));
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return ::GetFocus() == view.GetSafeHwnd(); }, 30000)) << ::GetFocus();

    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("ctrl+f"));
    // The key travels through the display and arrives some time later, so the result is waited for
    // instead of being checked at once.
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return Accounts(view).size() == 2; }, 30000)) << "the filter is off";
    EXPECT_TRUE(view.Filter.Conditions().empty());
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("ctrl+f"));
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return Accounts(view) == std::vector<CString>{_T("ACC2")}; }, 30000))
        << "the same file again";
}

TEST_F(DravonViewTest, AccountAndGroupConditionsTestTheAccountsOwnIdAndGroup)
{
    // While a quote is missing the name shows a marker, and without the
    // group right the Group column shows nothing: the conditions still see
    // the account's id and group.
    CAcctItem* second = nullptr;
    ASSERT_TRUE(Global.Cache.m_mapAccounts.Lookup(_T("ACC2"), second));
    // Only ACC2 gets this group, so the group condition below keeps exactly that row.
    second->GroupId = "DESK2";
    // Writes a filter file with one list condition that holds a single value. The two files differ
    // in their column: 0 for the account id, 1 for the group.
    const auto listFile = [](LPCTSTR name, int column, LPCTSTR value) {
        CWvFilter filter;
        auto condition = std::make_unique<CFilterItem>();
        condition->Kind = CFilterItem::KindList;
        condition->AddListValue(value);
        filter.SetCondition(column, std::move(condition));
        EXPECT_TRUE(filter.SaveToFile(name));
    };
    listFile(_T(".\\Acct.ftr"), 0, _T("ACC1"));
    listFile(_T(".\\Group.ftr"), 1, _T("DESK2"));
    WriteState(_T("RestoreFilter"), _T("1"));
    WriteState(_T("StartupFilter"), _T(".\\Acct.ftr"));
    CDravonView& view = Create();
    // Marks ACC1 as lacking a quote after the filter has been loaded. The cell then reads "ACC1*",
    // which is not in the list condition, yet the row has to stay because the test uses the id.
    Item(_T("ACC1"))->QuotesComplete = false;
    view.RefreshAll();
    CListCtrl& list = view.GetListCtrl();
    ASSERT_EQ(list.GetItemCount(), 1) << "Acct (ACC1) from the start-up file";
    EXPECT_EQ(list.GetItemText(0, 0), _T("ACC1*"));

    // Loading a file into the view's filter replaces the account condition and rebuilds the rows
    // at once; no tick is sent in between.
    ASSERT_TRUE(view.Filter.LoadFromFile(_T(".\\Group.ftr")));
    EXPECT_EQ(Accounts(view), std::vector<CString>{_T("ACC2")});
    EXPECT_EQ(list.GetItemText(0, 1), _T("")) << "the station has no group right";
}

TEST_F(DravonViewTest, ALayoutSaveTakesTheViewsState)
{
    CDravonView& view = Create();
    view.SetSortColumn(4);
    view.SetSortColumn(4);
    // The second sort call has turned the direction to descending, so 0 is expected for Ascending.
    // Saving a layout has to write the view's present state both to the last-state file and to the
    // named layout file.
    Global.SaveLayout(_T(".\\Desk.lyt"), false);
    EXPECT_EQ(State(_T("SortColumn")), _T("4"));
    EXPECT_EQ(State(_T("Ascending")), _T("0"));
    EXPECT_EQ(GetPrivateProfileString(_T("Dravon"), _T("SortColumn"), _T("-"), _T(".\\Desk.lyt")), _T("4"));
}

TEST_F(DravonViewTest, AnAccountReplyDetachesEveryRowUntilTheNextUpdate)
{
    CDravonView& view = Create();
    CListCtrl& list = view.GetListCtrl();
    // The account reply announces that the cache will replace its records. Each row gives up its
    // pointer by setting its item data to 0, while the rows themselves stay until a tick builds
    // the list again.
    Main->OnAccountReply();
    for (int row = 0; row < list.GetItemCount(); ++row)
        EXPECT_EQ(list.GetItemData(row), 0u) << row;
    // The cache rebuilds its records; the next tick lists the accounts again.
    Global.Cache.ClearSymbolItemInfo();
    Global.Cache.ClearItemInfo();
    AddAccount(_T("ACC9"), "Rebuilt", 1, 1, 1);
    Main->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
    EXPECT_EQ(Accounts(view), std::vector<CString>{_T("ACC9")});
}

TEST_F(DravonViewTest, ANewAccountListLetsGoOfTheRowsBeforeTheCacheDeletesTheRecords)
{
    CDravonView& view = Create();
    CAcctRplyMsg first; // an empty LastAcct: the first chunk of a new list
    // The handler clears the cache's item records as it runs. The rows must let go of them first,
    // since a repaint or a sort in between would otherwise read deleted records.
    Global.MsgHandler->HandleAcctRply(&first, CMsgOrigin());
    CListCtrl& list = view.GetListCtrl();
    for (int row = 0; row < list.GetItemCount(); ++row)
        EXPECT_EQ(list.GetItemData(row), 0u) << row;
    EXPECT_EQ(Global.Cache.m_mapItemInfo.GetCount(), 0);
    Main->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
    EXPECT_TRUE(Accounts(view).empty());
}

// A menu opened on a cell before a new account list arrives adds no
// condition from whatever row later stands at that place.
TEST_F(DravonViewTest, ANewAccountListForgetsTheRightClickedCell)
{
    CDravonView& view = Create();
    CListCtrl& list = view.GetListCtrl();
    CRect cell;
    // Column 2 is the description, a cell with text. A condition can be made from such a cell, so
    // the menu entry is enabled to begin with.
    ASSERT_TRUE(list.GetSubItemRect(0, 2, LVIR_BOUNDS, cell));
    const auto menus = pstest::RightClickMenus(list, cell.CenterPoint());
    ASSERT_EQ(menus.size(), 1u);
    const auto& items = menus[0].items;
    const auto filterItem = std::find_if(items.begin(), items.end(), [](const auto& i) { return i.id == 33168u; });
    ASSERT_NE(filterItem, items.end());
    EXPECT_EQ(filterItem->state & MF_GRAYED, 0u) << "a cell was right-clicked";

    CAcctRplyMsg first; // the first chunk of a new list
    // Clears the records and with them the clicked cell the view had remembered. The two accounts
    // added below end up at the same row positions as the old ones, which is the situation being
    // tested.
    Global.MsgHandler->HandleAcctRply(&first, CMsgOrigin());
    AddAccount(_T("ACC3"), "Value", 1, 10, 100);
    AddAccount(_T("ACC4"), "Yield", 2, 20, 200);
    CPositionRplyMsg lastBatch; // fewer records than asked for: the last
    lastBatch.RqstRecordCnt = 100;
    Global.MsgHandler->HandlePositionRply(&lastBatch, CMsgOrigin());
    ASSERT_EQ(list.GetItemCount(), 2);
    // The same command as the menu entry. The cell it was meant for has gone, so the filter has to
    // stay empty although a row now stands at the clicked place.
    Main->SendMessage(WM_COMMAND, 33168, 0);
    EXPECT_TRUE(view.Filter.Conditions().empty());
    EXPECT_EQ(list.GetItemCount(), 2);
}

TEST_F(DravonViewTest, RowsOnlyReadRecordsTheCacheStillHoldsForTheirAccount)
{
    // A new login empties the cache without telling the windows; a new
    // record of the same account comes in at another address.
    CDravonView& view = Create();
    // The rows still carry the addresses of the deleted records. The view therefore has to check a
    // stored pointer against the cache before it reads through it; the selection query and both
    // ticks below go through that check.
    Global.Cache.ResetLoginData();
    AddAccount(_T("ACC2"), "Again", 7, -10, 300);
    EXPECT_EQ(view.GetSelectedAccount(), _T(""));
    // Sorting compares rows through their stored records, so it is a likely place for reading a
    // record that no longer exists.
    Main->SendMessage(WM_TIMER, CMainFrame::AccountSortTimer);
    Main->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
    // Until the position records are in again the tick keeps the rows: the
    // old account's row reads nothing and shows empty.
    ASSERT_EQ(view.GetListCtrl().GetItemCount(), 2);
    EXPECT_EQ(view.GetListCtrl().GetItemText(0, 4), _T(""));
    Global.Cache.m_cPositionListState[1] = true;
    Main->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
    EXPECT_EQ(Accounts(view), std::vector<CString>{_T("ACC2")});
    EXPECT_EQ(view.GetListCtrl().GetItemText(0, 4), _T("7.00"));
    // One account is left, with 300 of short exposure, so the total is 300 and nothing of the old
    // accounts is counted.
    EXPECT_EQ(Pane(6), _T("Exp(Tot):  300.00"));
}

// The default theme's colours and the Highlighting page's defaults.
constexpr COLORREF Text = RGB(230, 230, 230), Up = RGB(64, 255, 64), Down = RGB(255, 72, 72);
constexpr COLORREF Yellow = RGB(255, 255, 0), Red = RGB(255, 0, 0), Black = RGB(0, 0, 0), White = RGB(255, 255, 255);
constexpr COLORREF Row = RGB(1, 2, 3); // a background no rule gives

// Sets the item's marks and the view's highlight switches directly and asks GetCellColors for one
// cell at a time. Type 0 colours the whole row, type 1 only the column that belongs to the mark.
// Where no highlight applies, the text colour follows the sign or the status and the background
// stays untouched.
TEST_F(DravonViewTest, CellColoursFollowTheMarksInTheirOrderAndTheHighlightType)
{
    CDravonView& view = Create();
    CItemInfo& item = *Item(_T("ACC1"));
    // The marks come first, then the three switches, the type shared by all three kinds, the
    // column asked for and the expected colours. When exposure warning and P&L critical are both
    // set, the exposure colours win, although the other mark is the more severe.
    struct Case {
        const char* what;
        bool exp, expCritical, pnlCritical, balance; // the item's marks
        bool hiliteExp, hilitePnl, hiliteBal;
        int type; // every highlight type
        int column;
        COLORREF text, back;
    };
    const Case cases[] = {
        {"balance, whole row", false, false, false, true, false, false, true, 0, 3, White, Red},
        {"balance, its cell", false, false, false, true, false, false, true, 1, 33, White, Red},
        {"balance, cell type: another column", false, false, false, true, false, false, true, 1, 4, Up, Row},
        {"balance mark, highlighting off: sign", false, false, false, true, false, false, false, 0, 33, Up, Row},
        {"exposure warning before P&L critical", true, false, true, false, true, true, false, 0, 7, Black, Yellow},
        {"P&L critical alone", false, false, true, false, true, true, false, 0, 7, White, Red},
        {"exposure critical", false, true, false, false, true, false, false, 0, 2, White, Red},
        {"exposure, cell type: $Total Exp", true, false, false, false, true, false, false, 1, 18, Black, Yellow},
        {"exposure, cell type: $Real keeps its sign", true, false, false, false, true, false, false, 1, 4, Up, Row},
        {"P&L, cell type: $Total P/L", false, false, true, false, false, true, false, 1, 6, White, Red},
        {"no marks: $Total Exp in the text colour", false, false, false, false, true, true, true, 0, 18, Text, Row},
        {"no marks: $Total P/L by its sign", false, false, false, false, true, true, true, 0, 6, Down, Row},
        {"$Net P/L of 0", false, false, false, false, false, false, false, 0, 57, Text, Row},
        {"status 0", false, false, false, false, false, false, false, 0, 34, Up, Row},
    };
    // A positive balance and a negative total P&L, so the cases without a highlight expect the up
    // colour in the balance column and the down colour in the $Total P/L column.
    item.Balance = 2500;
    item.TotalPl = -10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        item.ExpWarning = c.exp;
        item.ExpCritical = c.expCritical;
        item.PnlCritical = c.pnlCritical;
        item.BelowMinBalance = c.balance;
        view.HiliteTotalExp = c.hiliteExp;
        view.HilitePnl = c.hilitePnl;
        view.HiliteBal = c.hiliteBal;
        view.HiliteType = view.PnlHiliteType = view.BalHiliteType = c.type;
        // GetCellColors changes the background only when a highlight applies. Starting from a
        // colour that no rule uses makes an untouched background recognisable, so it is set anew
        // for each case.
        COLORREF back = Row;
        EXPECT_EQ(view.GetCellColors(&item, c.column, back), c.text);
        EXPECT_EQ(back, c.back);
    }
    COLORREF back = Row;
    EXPECT_EQ(view.GetCellColors(nullptr, 4, back), Text) << "a detached row";
    Item(_T("ACC1"))->Account->AcctStatus = 2;
    EXPECT_EQ(view.GetCellColors(&item, 34, back), RGB(255, 255, 64)) << "close only";
    // $Balance less the commissions, its colour by the balance itself.
    item.Commissions = 3000;
    view.IncludeCommissionInBalance = true;
    item.BelowMinBalance = false;
    // 2500 less 3000 of commissions is -500, shown as (500.00). The number behind the cell and its
    // colour still use the 2500, so the text shows a loss in the up colour.
    EXPECT_EQ(view.GetCellText(&item, 33), _T("(500.00)"));
    EXPECT_EQ(view.GetCellNumber(&item, 33), 2500) << "a filter's operand: the balance itself";
    EXPECT_EQ(view.GetCellColors(&item, 33, back), Up);
}

TEST_F(DravonViewTest, ABalanceBelowItsMinimumDrawsTheRowInTheCriticalColours)
{
    WriteState(_T("HiliteBal"), _T("1"));
    WriteState(_T("BalCritBack"), _T("200 0 40"));
    CAcctItem& account = *Item(_T("ACC2"))->Account;
    // The flag makes the minimum balance count: with MinBal 10000 the balance of 2500 is too low.
    // ACC1 gets no flag, so its balance is not tested and its row stays as the plain one for
    // comparison.
    account.Flags = 0x800000;
    account.MinBal = 10000;
    Item(_T("ACC2"))->Balance = 2500;
    Item(_T("ACC1"))->Balance = 25000;
    CDravonView& view = Create();
    // The update tick's recalculation sets the marks; the rows repaint.
    Main->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
    ASSERT_TRUE(Item(_T("ACC2"))->BelowMinBalance);
    ASSERT_EQ(Accounts(view), (std::vector<CString>{_T("ACC1"), _T("ACC2")}));
    Main->RecalcLayout();
    // Gives the list time to repaint, since the tick only asks for new drawing and does not paint
    // at once.
    qel::gui::PumpFor(50);

    CListCtrl& list = view.GetListCtrl();
    const auto image = qel::gui::GrabWindow(list.GetSafeHwnd(), TRUE);
    CRect critical, plain;
    ASSERT_TRUE(list.GetSubItemRect(1, 2, LVIR_BOUNDS, critical));
    ASSERT_TRUE(list.GetSubItemRect(0, 2, LVIR_BOUNDS, plain));
    const int cell = critical.Width() * critical.Height();
    // More than half the cell is asked for rather than all of it, because the text and the grid
    // lines cover some of the background.
    EXPECT_GT(image.CountPixels(critical, RGB(200, 0, 40)), cell / 2) << "ACC2's row on the critical background";
    // The text in the critical text colour (white, its edges smoothed).
    int brightest = 0;
    for (int y = critical.top; y < critical.bottom; ++y)
        for (int x = critical.left; x < critical.right; ++x) {
            const COLORREF p = image.GetPixel(x, y);
            // The smallest of the three channels is high only for a pixel near white; the
            // background 200, 0, 40 gives 0. The "+ 0" turns the byte into an int, so both
            // arguments of std::max have the same type.
            brightest = std::max(brightest, std::min({GetRValue(p), GetGValue(p), GetBValue(p)}) + 0);
        }
    EXPECT_GE(brightest, 240) << "white text on the critical row";
    EXPECT_EQ(image.CountPixels(plain, RGB(200, 0, 40)), 0) << "ACC1 keeps its colours";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(Main->GetSafeHwnd(), GalleryPath(L"main-frame-balance-critical.png")));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(Main->GetSafeHwnd()), 0) << "the display shows it as drawn";
    }
}

// Takes every setting through the whole path: ini section, view, pages, controls, OK, view and ini
// section again. Since each key starts away from its default, a setting that is dropped on the way
// and falls back to its default shows up as a wrong value at the end.
TEST_F(DravonViewTest, TheManagerPagesShowTheViewsSettingsAndOkWritesThemBack)
{
    // Every key away from its default.
    const struct {
        LPCTSTR key, value;
    } keys[] = {
        {_T("SkinTheme"), _T("5")}, {_T("SkinGridLines"), _T("0")}, {_T("IncludeCommissionInBalance"), _T("1")},
        {_T("MgrDoubleClk"), _T("3")}, {_T("ActiveOnly"), _T("0")}, {_T("RestoreFilter"), _T("1")},
        {_T("SortInterval"), _T("2")}, {_T("UpdateInterval"), _T("4")}, {_T("HiliteExpStat"), _T("1")},
        {_T("MaxTotalExp"), _T("250000")}, {_T("HiliteTotalExp"), _T("1")}, {_T("HiliteType"), _T("1")},
        {_T("ExpWarningLevel"), _T("60")}, {_T("ExpCriticalLevel"), _T("80")}, {_T("HilitePnl"), _T("1")},
        {_T("PnlHiliteType"), _T("1")}, {_T("PnlWarningLevel"), _T("50")}, {_T("PnlCriticalLevel"), _T("70")},
        {_T("HiliteBal"), _T("1")}, {_T("BalHiliteType"), _T("1")}, {_T("ExpWarnBack"), _T("1 2 3")},
        {_T("ExpWarnText"), _T("4 5 6")}, {_T("ExpCritBack"), _T("7 8 9")}, {_T("ExpCritText"), _T("10 11 12")},
        {_T("PnlWarnBack"), _T("13 14 15")}, {_T("PnlWarnText"), _T("16 17 18")}, {_T("PnlCritBack"), _T("19 20 21")},
        {_T("PnlCritText"), _T("22 23 24")}, {_T("BalCritBack"), _T("25 26 27")}, {_T("BalCritText"), _T("28 29 30")},
    };
    for (const auto& k : keys)
        WriteState(k.key, k.value);
    CDravonView& view = Create();
    // The levels are needed by the cache as well, since it sets the warning and critical marks
    // when it recalculates. The view has to hand them over when it reads its section.
    EXPECT_EQ(Global.Cache.RiskLevels.PnlCriticalLevel, 70) << "the cache's marks take the view's levels";
    EXPECT_FALSE(view.SkinGridLines);

    int sheets = 0;
    Global.ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
        // Counted because the checks stand inside the hook: had the hook never run, none of them
        // would have failed.
        ++sheets;
        EXPECT_TRUE(sheet->Create());
        sheet->ShowWindow(SW_SHOW);
        auto& manager = dynamic_cast<CMgrGeneralPg&>(*sheet->GetPage(0));
        auto& hilite = dynamic_cast<CMgrHilitePg&>(*sheet->GetPage(1));
        // A property page gets its window when it is first activated. Visiting both pages makes
        // sure that the controls of each exist before they are read.
        sheet->SetActivePage(1);
        sheet->SetActivePage(0);
        qel::gui::PumpPending();
        // Looks up a combo box on either page and gives the index of its chosen entry. For these
        // settings the saved number is that index.
        const auto selection = [](CWnd& page, int id) {
            return static_cast<CComboBox*>(page.GetDlgItem(id))->GetCurSel();
        };
        EXPECT_EQ(selection(manager, 1214), 5) << "Money";
        EXPECT_EQ(manager.IsDlgButtonChecked(1064), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(manager.IsDlgButtonChecked(1079), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(manager.IsDlgButtonChecked(1078), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(manager.IsDlgButtonChecked(1103), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(selection(manager, 1097), 2);
        EXPECT_EQ(selection(manager, 1100), 4);
        EXPECT_EQ(selection(manager, 1779), 3) << "Activity Log";
        EXPECT_EQ(manager.m_columnNames.at(33), _T("$Balance"));
        EXPECT_EQ(manager.m_columnWidths.at(33), 0) << "a hidden column";
        EXPECT_EQ(manager.m_columnWidths.at(0) > 0, true);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet->m_hWnd, GalleryPath(L"manager-page-filled.png")));
        sheet->SetActivePage(1);
        qel::gui::PumpPending();
        for (int id : {1185, 1177, 1178, 1943})
            EXPECT_EQ(hilite.IsDlgButtonChecked(id), static_cast<UINT>(BST_CHECKED)) << id;
        for (int id : {1159, 1160, 1161})
            EXPECT_EQ(selection(hilite, id), 1) << "Column, " << id;
        EXPECT_EQ(hilite.GetDlgItemInt(1186, nullptr, TRUE), 250000u);
        EXPECT_EQ(hilite.GetDlgItemInt(1179, nullptr, TRUE), 60u);
        EXPECT_EQ(hilite.GetDlgItemInt(1184, nullptr, TRUE), 80u);
        EXPECT_EQ(hilite.GetDlgItemInt(2108, nullptr, TRUE), 50u);
        EXPECT_EQ(hilite.GetDlgItemInt(1205, nullptr, TRUE), 70u);
        const struct {
            int id;
            COLORREF colour;
        } buttons[] = {{1181, RGB(1, 2, 3)}, {1182, RGB(10, 11, 12)}, {1207, RGB(22, 23, 24)}, {1220, RGB(25, 26, 27)}};
        for (const auto& b : buttons) {
            // FromHandlePermanent gives the C++ object that the page attached to the control, so
            // the cast to CColourButton can succeed. The null check keeps a missing button from
            // being read and reports its id instead.
            auto* button = dynamic_cast<CColourButton*>(CWnd::FromHandlePermanent(::GetDlgItem(hilite.m_hWnd, b.id)));
            EXPECT_TRUE(button != nullptr && button->GetColor() == b.colour) << b.id;
        }
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet->m_hWnd, GalleryPath(L"highlighting-page-filled.png")));
        // The user turns the grid lines on and lowers the balance type to the row.
        sheet->SetActivePage(0);
        // Two settings are changed, one on each page. Everything else has to come back exactly as
        // it was written, which the loop after the sheet checks key by key.
        manager.CheckDlgButton(1064, BST_CHECKED);
        sheet->SetActivePage(1);
        static_cast<CComboBox*>(hilite.GetDlgItem(1161))->SetCurSel(0);
        sheet->PressButton(PSBTN_OK);
        sheet->DestroyWindow();
        return IDOK;
    };
    qel::gui::QueueMessageBoxAnswer(IDNO); // no propagation question expected; any other box says no
    Global.Settings.ShowSettingsDialog();
    qel::gui::ClearMessageBoxAnswers();
    Global.ModalSheetHook = nullptr;
    ASSERT_EQ(sheets, 1);

    qel::FlushProfile(Global.LastStateIni);
    for (const auto& k : keys) {
        // The expected value is the one written at the start, except for the two keys changed on
        // the sheet: SkinGridLines went from 0 to 1 and BalHiliteType from 1 to 0.
        const CString want = CString(k.key) == _T("SkinGridLines") ? CString(_T("1"))
            : CString(k.key) == _T("BalHiliteType")                 ? CString(_T("0"))
                                                                    : CString(k.value);
        EXPECT_EQ(State(k.key), want) << CStringA(k.key).GetString();
    }
    EXPECT_TRUE(view.SkinGridLines);
    EXPECT_EQ(view.GetListCtrl().GetExtendedStyle() & LVS_EX_GRIDLINES, 0u) << "the rows draw their own lines";
    EXPECT_EQ(view.BalHiliteType, 0);
    EXPECT_EQ(view.PnlCritText, RGB(22, 23, 24));
}

TEST_F(DravonViewTest, TheManagerPageTakesColumnsActiveOnlyAndTheSortSwitch)
{
    CDravonView& view = Create();
    // A quantity of 1 avoids a division by 0 in AddAccount. The position is then removed and
    // deleted, before the account has a row, which leaves an account without positions.
    AddAccount(_T("ACC3"), "Idle", 0, 1, 0);
    delete Item(_T("ACC3"))->Positions.RemoveHead();
    Main->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
    ASSERT_EQ(Accounts(view).size(), 3u);
    CMgrGeneralPg general;
    CMgrHilitePg hilite;
    view.FillSettingsPages(general, hilite);
    // The column states are set from the widths the page was filled with, so the pages ask for
    // exactly the columns now shown. The two changes below are then the only ones.
    for (int i = 0; i < CMgrGeneralPg::ColumnCount; ++i)
        general.m_columnStates[i] = general.m_columnWidths[static_cast<std::size_t>(i)] > 0 ? 1 : 0;
    general.m_columnStates[4] = 0;  // $Real hidden
    general.m_columnStates[33] = 1; // $Balance shown
    general.m_bActiveOnly = TRUE;
    general.m_bAutoSort = FALSE;
    std::wcscpy(general.m_font.lfFaceName, L"Arial");
    general.m_font.lfHeight = -16;
    // The interval is set to a real choice although auto-sort is off. The switch must win, so that
    // the view ends with -1 and no sort timer.
    general.m_nSortInterval = 3;
    view.ApplySettingsPages(general, hilite);
    CListCtrl& list = view.GetListCtrl();
    EXPECT_EQ(list.GetColumnWidth(4), 0);
    EXPECT_GT(list.GetColumnWidth(33), 0) << "fitted to its header";
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC1"), _T("ACC2")})) << "ACC3 holds no position";
    LOGFONT font{};
    ASSERT_NE(list.GetFont(), nullptr);
    list.GetFont()->GetLogFont(&font);
    EXPECT_EQ(std::wstring(font.lfFaceName), L"Arial") << "the chosen font";
    EXPECT_EQ(State(_T("SkinFont")).Left(6), _T("Arial,"));
    EXPECT_EQ(view.SortInterval, -1) << "auto-sort off whatever the interval";
    EXPECT_EQ(State(_T("SortInterval")), _T("-1"));
    // KillTimer fails because no sort timer is running.
    EXPECT_FALSE(Main->KillTimer(CMainFrame::AccountSortTimer));
    general.m_bActiveOnly = FALSE;
    view.ApplySettingsPages(general, hilite);
    EXPECT_EQ(Accounts(view).size(), 3u) << "switched off, the account comes back";

    // Only "Acct" left: the trailing column stretches to the list's edge.
    for (int i = 1; i < CMgrGeneralPg::ColumnCount; ++i)
        general.m_columnStates[i] = 0;
    view.ApplySettingsPages(general, hilite);
    CRect client;
    list.GetClientRect(&client);
    ASSERT_GT(client.Width(), list.GetColumnWidth(0));
    // The account column and the empty last one together take up the whole client width, so the
    // header has no bare strip at its right end.
    EXPECT_EQ(list.GetColumnWidth(0) + list.GetColumnWidth(CDravonView::ColumnCount), client.Width());
}

} // namespace

// Goes through the text of the columns with rules of their own. Each case sets the fields it needs
// on the same item and account and then asks for one cell. Earlier settings stay in force, so a
// new case should set whatever flag, instrument or amount it depends on.
TEST_F(DravonViewTest, CellTextsFollowEachColumnsFormatAndItsNotAvailableRules)
{
    CDravonView& view = Create();
    CItemInfo& item = *Item(_T("ACC1"));
    CAcctItem& account = *item.Account;
    struct Case {
        const char* what;
        int column;
        // A function instead of a value, because the cases change different fields of the item or
        // the account. It is called just before the cell is read.
        std::function<void()> set;
        bool decimals;
        LPCTSTR want;
    };
    const Case cases[] = {
        {"$Real without decimals", 4, [&] { item.RealPl = -1234.6; }, false, _T("(1,235)")},
        {"$Real with decimals", 4, [&] { item.RealPl = -1234.6; }, true, _T("(1,234.60)")},
        {"Qty Bot with separators", 7, [&] { item.SharesBot = 123456; }, true, _T("123,456")},
        {"Ttl Opg Pos not positive", 13, [&] { item.TotalAbsOpening = -5; }, true, _T("0")},
        {"Leverage of exactly 0", 28, [&] { item.GrossToBalance = 0; }, true, _T("N/A")},
        {"Leverage", 28, [&] { item.GrossToBalance = 2.5; }, true, _T("2.50")},
        {"Eq% two places", 30, [&] { item.EquityPctOfGross = 12.345; }, true, _T("12.35")},
        {"Inst", 32, [&] { account.Instrument = 'F'; }, true, _T("Futures")},
        {"Status", 34, [&] { account.AcctStatus = 2; }, true, _T("Close/cxl only")},
        {"Day BP without the right", 35, [&] { account.Instrument = 'E'; account.Flags = 0; }, true, _T("N/A")},
        {"Day BP of an equity account", 35,
         [&] { account.Instrument = 'E'; account.Flags = 0x40000000; item.DayBuyingPower = 1000; }, true,
         _T("1,000.00")},
        {"Night BP of a futures account", 36,
         [&] { account.Instrument = 'F'; account.Flags = 0x4000; item.NightBuyingPower = 20; }, true, _T("20.00")},
        {"BP Used when BP Left < 0", 37, [&] { item.BpUsed = 500; item.Available = -1; }, true, _T("N/A")},
        {"BP Used", 37, [&] { item.BpUsed = 500; item.Available = 10; }, true, _T("500.00")},
        {"BP Left negative", 38, [&] { item.Available = -1; }, true, _T("N/A")},
        {"Max BP Used when BP Left < 0", 47, [&] { item.MaxBpUsed = 9; item.Available = -1; }, true, _T("N/A")},
        {"Margin, equity with 0x4000", 42,
         [&] { account.Instrument = 'E'; account.Flags = 0x4000; item.Margin = 75; }, true, _T("75.00")},
        {"Margin, futures", 42, [&] { account.Instrument = 'F'; account.Flags = 0x4000; }, true, _T("N/A")},
        {"Max loss without its flag", 43, [&] { account.Flags = 0; account.MaxLoss = 100; }, true, _T("N/A")},
        {"Max loss in dollars", 43,
         [&] { account.Flags = 0x40000; account.Flags3 = 0; account.MaxLoss = 1500; }, true, _T("$1,500.00")},
        {"Max loss in per cent", 43,
         [&] { account.Flags = 0x40000; account.Flags3 = 0x400; account.MaxLossPct = 2.5; }, true, _T("2.50%")},
        {"Max loss, lite: the smaller", 43,
         [&] {
             // With Flags3 0x4000 the account has two limits and the lower one is shown: of 1500
             // and 900 it is 900.
             account.Flags = 0x40000;
             account.Flags3 = 0x4000;
             account.MaxLoss = 1500;
             account.MaxLossLite = 900;
         },
         true, _T("$900.00")},
        {"Max loss, lite per cent", 43,
         [&] {
             account.Flags = 0x40000;
             // The additional bit makes the lite limits percentages. The lower one is shown again,
             // here the 3 and not the 4.
             account.Flags3 = 0x4000 | 0x2000;
             account.MaxLossPct = 3;
             account.MaxLossPctLite = 4;
         },
         true, _T("3.00%")},
        {"Mrgn Rel without Flags3 0x40", 44, [&] { account.Flags3 = 0; }, true, _T("N/A")},
        {"Float BP with Flags3 0x100", 46, [&] { account.Flags3 = 0x100; item.FloatBuyingPower = 5; }, true,
         _T("5.00")},
        {"BP Bar has no text", 48, [&] { item.BpUsage = 0.5; }, true, _T("")},
        {"$Need at 0", 56, [&] { item.Need = 0; }, true, _T("")},
        {"$Need negative", 56, [&] { item.Need = -3; }, true, _T("")},
        {"$Need", 56, [&] { item.Need = 10000; }, true, _T("10,000.00")},
        {"Base Cur", 45, [&] { account.BaseCurrency = "CAD"; }, true, _T("CAD")},
        {"beyond the account columns", 58, [] {}, true, _T("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The setting counts for the $Real column, where -1234.6 is rounded to (1,235) without
        // decimals and shown as (1,234.60) with them.
        Global.Settings.Decimals = c.decimals;
        c.set();
        EXPECT_EQ(view.GetCellText(&item, c.column), c.want);
    }
    Global.Settings.Decimals = true;
    account.Flags = 0x40000;
    account.Flags3 = 0x400;
    account.MaxLossPct = 3;
    // The text of this column turns to N/A without the flag, but the number a filter or a
    // calculation reads stays at 3 in both cases.
    EXPECT_EQ(view.GetCellNumber(&item, 43), 3) << "the limit, whatever the flag";
    account.Flags = 0;
    EXPECT_EQ(view.GetCellNumber(&item, 43), 3);

    // A row without a record or without an account record: empty and 0.
    EXPECT_EQ(view.GetCellText(nullptr, 4), _T(""));
    // A record that no account record belongs to. Its RealPl of 7 must not come through: the text
    // is empty and the number 0.
    CItemInfo orphan;
    orphan.Acct = _T("NONE");
    orphan.RealPl = 7;
    EXPECT_EQ(view.GetCellText(&orphan, 0), _T(""));
    EXPECT_EQ(view.GetCellNumber(&orphan, 4), 0);

    // Group only with the station right.
    account.GroupId = "WEST";
    // The right decides only what is shown. The group id is set in both checks, and the account
    // conditions and the sort use it without asking for the right.
    Global.StationCfg.Features = 0;
    EXPECT_EQ(view.GetCellText(&item, 1), _T(""));
    Global.StationCfg.Features = 0x1000000;
    EXPECT_EQ(view.GetCellText(&item, 1), _T("WEST"));
}

// The star means that the figures may still change. It appears when a quote is missing or the
// positions are still loading, and it is left out when the program runs with NoQuote, since no
// quotes are expected then.
TEST_F(DravonViewTest, TheAccountNameCarriesAStarUntilQuotesAndPositionsAreComplete)
{
    CDravonView& view = Create();
    CItemInfo& item = *Item(_T("ACC1"));
    struct Case {
        const char* what;
        bool noQuote, quotesComplete, positionsLoaded;
        LPCTSTR want;
    };
    const Case cases[] = {
        {"complete", false, true, true, _T("ACC1")},
        {"a quote missing", false, false, true, _T("ACC1*")},
        {"positions still loading", false, true, false, _T("ACC1*")},
        {"NoQuote: never marked", true, false, false, _T("ACC1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.Cache.NoQuote = c.noQuote;
        item.QuotesComplete = c.quotesComplete;
        Global.Cache.m_cPositionListState[1] = c.positionsLoaded;
        EXPECT_EQ(view.GetCellText(&item, 0), c.want);
    }
    // A marked row still finds its record.
    Global.Cache.NoQuote = false;
    // Loading starts again after the cases, so both names carry the star when the list is
    // refreshed. The figure in column 4 shows that the row is still tied to its record and is not
    // looked up by the marked text.
    Global.Cache.m_cPositionListState[1] = false;
    view.RefreshAll();
    CListCtrl& list = view.GetListCtrl();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(0, 0), _T("ACC1*"));
    EXPECT_EQ(list.GetItemText(0, 4), _T("12.50"));
}

// Calls the list's compare function directly. It returns -1, 0 or 1, and the direction swaps the
// sign of an unequal result while 0 stays 0. A row without a record compares as equal to any other
// here.
TEST_F(DravonViewTest, RowsCompareByTheirColumnDirectionAndMissingRecords)
{
    CDravonView& view = Create();
    CItemInfo& a = *Item(_T("ACC1"));
    CItemInfo& b = *Item(_T("ACC2"));
    const auto param = [](int column, bool ascending) {
        // Packs the sort into one value as the list passes it: the column in the low 16 bits and
        // the direction in bit 16. Column 4 ascending is 4 + 65536 = 65540, and descending it is
        // just 4.
        return static_cast<LPARAM>(column | ((ascending ? 1 : 0) << 16));
    };
    EXPECT_EQ(view.CompareRows(&a, &b, param(0, true)), -1);
    EXPECT_EQ(view.CompareRows(&a, &b, param(0, false)), 1);
    EXPECT_EQ(view.CompareRows(&a, &b, param(4, true)), 1) << "12.5 against -3";
    EXPECT_EQ(view.CompareRows(&a, nullptr, param(4, true)), 0) << "a detached row";
    EXPECT_EQ(view.CompareRows(&a, &b, param(58, true)), 0) << "the trailing column";
    a.TotalPl = b.TotalPl = 4;
    EXPECT_EQ(view.CompareRows(&a, &b, param(6, true)), 0);
    EXPECT_EQ(view.CompareRows(&a, &b, param(6, false)), 0) << "equal stays equal descending";
    // Group by its text whatever the station right; code units, not locale.
    Global.StationCfg.Features = 0;
    a.Account->GroupId = "b";
    b.Account->GroupId = "B";
    // In code units "b" is 98 and "B" is 66, so the small letter comes later. A comparison by
    // locale could order them differently or treat them as equal.
    EXPECT_EQ(view.CompareRows(&a, &b, param(1, true)), 1);
    // Max loss: whole units, an account without the flag counting 0.
    a.Account->Flags = b.Account->Flags = 0x40000;
    a.Account->MaxLoss = 100.4;
    b.Account->MaxLoss = 100.9;
    // Compared as whole units, 100.4 and 100.9 are both 100 and so equal. Once the second account
    // loses the flag it counts as 0, and the first one is the larger.
    EXPECT_EQ(view.CompareRows(&a, &b, param(43, true)), 0);
    b.Account->Flags = 0;
    EXPECT_EQ(view.CompareRows(&a, &b, param(43, true)), 1);
    // The balance column sorts the balance before the commission.
    view.IncludeCommissionInBalance = true;
    a.Balance = 100;
    a.Commissions = 500;
    b.Balance = 50;
    // The balances 100 and 50 decide. With the commission taken off, the first would be -400 and
    // the result would turn round, although -400 is close to what the cell shows.
    EXPECT_EQ(view.CompareRows(&a, &b, param(33, true)), 1);
}

// ReadColumnOrder has to return each column exactly once, whatever the file holds. The saved
// numbers keep their places and the columns not named follow in ascending order. "1 0" gives 1, 0,
// 2, 3 and so on, and "5" gives 5, 0, 1, 2.
TEST_F(DravonViewTest, AShortColumnOrderKeepsItsPositionsAndFillsTheRest)
{
    struct Case {
        const char* what;
        LPCTSTR saved;
        std::vector<int> head;
    };
    const Case cases[] = {
        {"missing: the default, Status fourth", nullptr, {0, 1, 2, 34, 3, 4}},
        {"two given", _T("1 0"), {1, 0, 2, 3, 4, 5}},
        {"one out of place: no column twice", _T("5"), {5, 0, 1, 2, 3, 4}},
        {"a bad number: the identity", _T("0 99"), {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null text removes the key, which is the first case. The value is written directly here
        // and the function is static, so no window is needed.
        WritePrivateProfileString(_T("Dravon"), _T("ColumnOrder"), c.saved, Global.LastStateIni);
        qel::FlushProfile(Global.LastStateIni);
        const std::vector<int> order = CDravonView::ReadColumnOrder(Global.LastStateIni);
        ASSERT_EQ(order.size(), static_cast<std::size_t>(CDravonView::ColumnCount));
        EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 6), c.head);
        // Sorted, the order must be 0, 1, 2 and so on up to the last column. That holds only if no
        // column is missing and none appears twice.
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < CDravonView::ColumnCount; ++i)
            EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
    }
    // The file still holds "0 99" from the last case. One number out of range makes the whole
    // saved order unusable, so the plain order is returned and ends with column 57.
    EXPECT_EQ(CDravonView::ReadColumnOrder(Global.LastStateIni).back(), 57);
}

// ColumnWidths is the view's own copy of the header's widths and is read when the rows are drawn.
// Every way a width can change has to reach it: start-up, a call on the list, the stretch and a
// double-click on a divider.
TEST_F(DravonViewTest, TheWidthTableFollowsTheHeaderAndADividerDoubleClickFitsTheCells)
{
    CDravonView& view = Create();
    CListCtrl& list = view.GetListCtrl();
    EXPECT_TRUE(view.ColumnsReady());
    EXPECT_EQ(view.ColumnWidths[CDravonView::ColumnCount], list.GetColumnWidth(CDravonView::ColumnCount))
        << "the trailing column, stretched to the window";
    EXPECT_EQ(view.ColumnWidths[19], 0) << "hidden by default";
    EXPECT_EQ(view.ColumnWidths[0], list.GetColumnWidth(0));
    EXPECT_EQ(view.ColumnWidths[0], view.MeasureHeaderText(_T("ACCTACCT")));
    list.SetColumnWidth(4, 133);
    EXPECT_EQ(view.ColumnWidths[4], 133);

    Item(_T("ACC2"))->Account->Description = "A much longer description than any other";
    NMHEADER notice{};
    // Builds the notification the header sends when its divider is double-clicked. The item index
    // 2 names the column to fit.
    notice.hdr.hwndFrom = list.GetHeaderCtrl()->GetSafeHwnd();
    notice.hdr.idFrom = 0;
    notice.hdr.code = HDN_DIVIDERDBLCLICKW;
    notice.iItem = 2;
    // The cells are refreshed first, since the fit measures the texts in the list and would
    // otherwise still find the old, short description.
    view.RefreshAll();
    view.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
    // The width of the longest text plus 12 pixels of margin.
    EXPECT_EQ(list.GetColumnWidth(2), list.GetStringWidth(_T("A much longer description than any other")) + 12);
    EXPECT_EQ(view.ColumnWidths[2], list.GetColumnWidth(2));
}

// A frame change of the view re-lays the list out once it has rows: the
// trailing column stretches to the client width again.
TEST_F(DravonViewTest, AFrameChangeWithRowsStretchesTheTrailingColumnAgain)
{
    CDravonView& view = Create();
    CListCtrl& list = view.GetListCtrl();
    // Hides the columns from 3 on, which leaves plenty of free width. Otherwise the stretched
    // column could be no wider than the 5 pixels used as the starting mark.
    for (int column = 3; column < CDravonView::ColumnCount; ++column)
        list.SetColumnWidth(column, 0);
    qel::gui::PumpPending();
    struct Case {
        const char* what;
        bool rows;
        UINT flags;
        bool stretched;
    };
    const Case cases[] = {
        {"a frame change with rows", true, SWP_FRAMECHANGED, true},
        {"a plain move with rows", true, 0, false},
        {"a frame change of an empty list", false, SWP_FRAMECHANGED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rows)
            view.RebuildList();
        else
            list.DeleteAllItems();
        ASSERT_EQ(list.GetItemCount() > 0, c.rows);
        // A narrow start value shows whether the layout ran: afterwards the column is either still
        // 5 or as wide as the free space.
        list.SetColumnWidth(CDravonView::ColumnCount, 5);
        // The call keeps position, size and order, so SWP_FRAMECHANGED is the only thing that
        // differs between the cases that have rows.
        view.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | c.flags);
        qel::gui::PumpPending();
        CRect client, before;
        list.GetClientRect(&client);
        // The last account column in display order, found by position and not by number because
        // columns can be moved. From its right edge to the edge of the client area is the width
        // the trailing column should get.
        list.GetHeaderCtrl()->GetItemRect(list.GetHeaderCtrl()->OrderToIndex(CDravonView::ColumnCount - 1), &before);
        const int stretch = static_cast<int>(client.right - before.right);
        ASSERT_GT(stretch, 5);
        EXPECT_EQ(list.GetColumnWidth(CDravonView::ColumnCount), c.stretched ? stretch : 5);
        EXPECT_EQ(view.ColumnWidths[CDravonView::ColumnCount], list.GetColumnWidth(CDravonView::ColumnCount));
    }
}

// Sets each theme number and applies it to the open view. The number 10 is expected to give the
// same colours as the default theme 100.
TEST_F(DravonViewTest, ThemesSetTheRowTextAndGridColours)
{
    CDravonView& view = Create();
    struct Case {
        int theme;
        COLORREF rowA, rowB, text, down, grid, background;
    };
    const Case cases[] = {
        {100, RGB(12, 12, 12), RGB(24, 24, 24), RGB(230, 230, 230), RGB(255, 72, 72), RGB(45, 45, 45), RGB(12, 12, 12)},
        {0, RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 96, 96), RGB(64, 64, 64), RGB(0, 0, 0)},
        {1, RGB(35, 66, 101), RGB(58, 110, 165), RGB(255, 255, 255), RGB(255, 192, 192), RGB(0, 0, 0), RGB(35, 66, 101)},
        {6, RGB(0, 0, 0), RGB(0, 64, 0), RGB(255, 255, 255), RGB(255, 192, 192), RGB(80, 80, 80), RGB(0, 0, 0)},
        {7, RGB(224, 224, 224), RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 0, 0), RGB(192, 192, 192), RGB(255, 255, 255)},
        {11, RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 0, 0), RGB(192, 192, 192), RGB(255, 255, 255)},
        {10, RGB(12, 12, 12), RGB(24, 24, 24), RGB(230, 230, 230), RGB(255, 72, 72), RGB(45, 45, 45), RGB(12, 12, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        view.SkinTheme = c.theme;
        view.ApplyTheme();
        EXPECT_EQ(view.RowColorA, c.rowA);
        EXPECT_EQ(view.RowColorB, c.rowB);
        EXPECT_EQ(view.TextColor, c.text);
        EXPECT_EQ(view.DownColor, c.down);
        EXPECT_EQ(view.GridColor, c.grid);
        EXPECT_EQ(view.GetListCtrl().GetBkColor(), c.background);
        // Rows are counted from 0, so index 1 takes colour A, and indices 0 and 2 take colour B.
        // The first row on the screen therefore has colour B.
        EXPECT_EQ(view.RowBackground(1, false), c.rowA) << "odd rows";
        EXPECT_EQ(view.RowBackground(2, false), c.rowB) << "even rows";
    }
    // The selection's blue only while the main window is active.
    Main->SetActiveWindow();
    qel::gui::PumpFor(20);
    // Whether the window really becomes active is up to the display, so each colour is checked
    // only when the state it belongs to has been reached.
    if (::GetActiveWindow() == Main->GetSafeHwnd()) {
        EXPECT_EQ(view.RowBackground(0, true), CDravonView::SelectedBack);
    }
    ::SetActiveWindow(nullptr);
    if (::GetActiveWindow() != Main->GetSafeHwnd()) {
        EXPECT_EQ(view.RowBackground(0, true), view.RowColorB);
    }
}

namespace {

void SendAccountMaint(CGlobal& global, char action, const char* account)
{
    // Delivers an account change as if it had come from the server, through the message handler,
    // so that cache and window react as they do when the program runs. 'A' adds an account and 'D'
    // deletes one.
    CAcctMaintRqstMsg update;
    update.Action = action;
    update.Acct = account;
    update.OriginPid = "TR7";
    global.MsgHandler->HandleAcctUpdate(&update, CMsgOrigin());
}

// A pushed equity position of `quantity`, filed by the cache.
bool StoreEquityPosition(CGlobal& global, const char* account, const char* symbol, int quantity)
{
    // Unlike AddAccount this goes through the cache's own filing, which links the position to its
    // account, tells the windows and makes it findable by account, symbol and instrument.
    CPositionMsg position;
    position.Acct = account;
    position.Sym = symbol;
    position.Instrument = 'E';
    position.OpeningPosition = quantity;
    return global.Cache.StorePosition(position) != nullptr;
}

} // namespace

// An account whose name, marked for incomplete figures, reads like another
// account's: each row keeps showing, sorting and acting on its own account.
TEST_F(DravonViewTest, AMarkedNameKeepsItsRowBesideAnAccountNamedWithTheMarker)
{
    CDravonView& view = Create();
    CListCtrl& list = view.GetListCtrl();
    // The second name is the first one with the marker at its end. Both get the marker while
    // quotes are missing, so "AB" is shown as "AB*", which is the other account's real name.
    SendAccountMaint(Global, 'A', "AB");
    SendAccountMaint(Global, 'A', "AB*");
    ASSERT_TRUE(StoreEquityPosition(Global, "AB", "MSFT", 5));
    ASSERT_TRUE(StoreEquityPosition(Global, "AB*", "IBM", 7));
    // Without quotes both stay incomplete; the second tick reads the rows
    // by their marked names.
    Main->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
    Main->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
    view.SetSortColumn(3); // "Net Qty", ascending
    Main->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
    ASSERT_EQ(list.GetItemCount(), 4);
    struct Shown {
        CString name, netQty;
        DWORD_PTR data;
    };
    // Reads the raw cell texts, because Accounts would take the star away that matters here. The
    // item data tell which record the row stands for, whatever its text says.
    const auto shown = [&](int row) { return Shown{list.GetItemText(row, 0), list.GetItemText(row, 3), list.GetItemData(row)}; };
    const Shown first = shown(0), second = shown(1);
    EXPECT_EQ(first.name, _T("AB*"));
    EXPECT_EQ(first.netQty, _T("5"));
    // The row shown as "AB*" has to belong to AB with its 5 shares. A lookup by the shown text
    // would have found the other account, with 7.
    EXPECT_EQ(first.data, reinterpret_cast<DWORD_PTR>(Item(_T("AB"))));
    EXPECT_EQ(second.name, _T("AB**"));
    EXPECT_EQ(second.netQty, _T("7"));
    EXPECT_EQ(second.data, reinterpret_cast<DWORD_PTR>(Item(_T("AB*"))));
}

TEST_F(DravonViewTest, AccountMaintenanceAddsOneItemAndOneRowAndDeletesBoth)
{
    CDravonView& view = Create();
    CListCtrl& list = view.GetListCtrl();
    SendAccountMaint(Global, 'A', "NEW1");
    CItemInfo* first = Item(_T("NEW1"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->Account, nullptr) << "linked to its record";
    EXPECT_EQ(first->Account->Acct, "NEW1");
    // Adding an account again must find the existing item. A second one would leave rows and
    // positions attached to the first.
    SendAccountMaint(Global, 'A', "NEW1");
    EXPECT_EQ(Item(_T("NEW1")), first) << "a second 'A' keeps the item";
    EXPECT_EQ(Global.Cache.m_mapItemInfo.GetCount(), 3);
    // The view already sorts by column 0, so SetSortColumn would turn the direction round. Setting
    // it to descending beforehand makes the call end in ascending order.
    view.Ascending = false; // sorts again by the account, ascending
    view.SetSortColumn(0);
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC1"), _T("ACC2"), _T("NEW1")})) << "one row";

    // A deleted account with a position: the row goes, then the item with
    // its position, and nothing else lists the position any more.
    ASSERT_TRUE(StoreEquityPosition(Global, "NEW1", "MSFT", 10));
    // Recalculates before the delete, so that the position has been taken into the cache's totals
    // and can be missed from them afterwards.
    Global.Cache.RecalcAll(false);
    Main->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
    // A position window's row points to the position, as it did before.
    const CPositionItemEx* shown = Global.Cache.FindPosition(_T("NEW1"), "MSFT", 'E');
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->Position, 10);
    // The delete removes the row before the item, as the row points to it. The position is taken
    // out of every list but its memory stays readable with cleared fields, so a window that still
    // holds the pointer reads 0 and an empty symbol.
    SendAccountMaint(Global, 'D', "NEW1");
    EXPECT_EQ(Item(_T("NEW1")), nullptr);
    // The row reads a cleared record until the next account list.
    EXPECT_EQ(shown->Position, 0);
    EXPECT_TRUE(shown->Sym.IsEmpty());
    EXPECT_EQ(Global.Cache.FindPosition(_T("NEW1"), "MSFT", 'E'), nullptr);
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC1"), _T("ACC2")}));
    // Goes through all records by symbol, since the position was listed there as well as under its
    // account.
    for (POSITION pos = Global.Cache.m_mapSymbolItemInfo.GetStartPosition(); pos != nullptr;) {
        CString key;
        CItemInfo* symbol = nullptr;
        Global.Cache.m_mapSymbolItemInfo.GetNextAssoc(pos, key, symbol);
        for (POSITION p = symbol->Positions.GetHeadPosition(); p != nullptr;)
            EXPECT_NE(symbol->Positions.GetNext(p)->Acct, "NEW1");
    }
    Main->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
    EXPECT_EQ(list.GetItemCount(), 2);
    SendAccountMaint(Global, 'D', "NEW1"); // again: nothing to delete
    EXPECT_EQ(list.GetItemCount(), 2);
}

TEST_F(DravonViewTest, TheLastPositionBatchBuildsTheListAndActiveOnlyWaitsForAFirstPosition)
{
    WriteState(_T("ActiveOnly"), _T("1"));
    CDravonView& view = Create();
    CListCtrl& list = view.GetListCtrl();
    // Empties the list by hand, so that the rows seen later come from the last batch and not from
    // the start-up.
    list.DeleteAllItems();
    SendAccountMaint(Global, 'A', "IDLE");
    EXPECT_EQ(list.GetItemCount(), 0) << "no row for an added account under ActiveOnly";

    // An empty last batch still builds and sorts.
    CPositionRplyMsg empty;
    // None of the 100 records asked for arrives, which makes this the last batch. The list has to
    // be built all the same.
    empty.RqstRecordCnt = 100;
    Global.MsgHandler->HandlePositionRply(&empty, CMsgOrigin());
    EXPECT_TRUE(Global.Cache.IsPositionListDone());
    EXPECT_EQ(Accounts(view), (std::vector<CString>{_T("ACC1"), _T("ACC2")}));

    // The first position brings the row; a tick keeps it.
    ASSERT_TRUE(StoreEquityPosition(Global, "IDLE", "MSFT", 5));
    EXPECT_EQ(list.GetItemCount(), 3);
    Main->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
    EXPECT_EQ(list.GetItemCount(), 3);

    // A batch with an unknown instrument loads the others and says so.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    CPositionRplyMsg batch;
    batch.RqstRecordCnt = 100;
    // One record with a known instrument and one with 'Q', which the cache does not accept. The
    // bad one is counted and reported in one box and does not stop the other from being loaded.
    for (const auto& [symbol, instrument] : {std::pair{"AAPL", 'E'}, std::pair{"ZZZ", 'Q'}}) {
        auto* record = new CPositionItem;
        record->Acct = "ACC1";
        record->Sym = symbol;
        record->Instrument = instrument;
        record->OpeningPosition = 3;
        batch.AddPositionItem(record);
    }
    Global.MsgHandler->HandlePositionRply(&batch, CMsgOrigin());
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, _T("1 positions not loaded due to invalid instrument."));
    EXPECT_EQ(boxes[0].caption, _T("Error Loading Position Records"));
    // The position of the fixture and AAPL; ZZZ was left out.
    EXPECT_EQ(Item(_T("ACC1"))->Positions.GetCount(), 2);
    EXPECT_EQ(list.GetItemCount(), 3) << "check-listed: no second row";
}

// A nearly empty section: one colour is set, and it has a channel beyond the range of a byte. All
// other fields have to come up with the defaults listed here.
TEST_F(DravonViewTest, AnEmptyFileGivesTheDefaultsAndColoursKeepTheirLowEightBits)
{
    WriteState(_T("ExpCritBack"), _T("300 0 0"));
    CDravonView& view = Create();
    EXPECT_EQ(view.SkinTheme, 100);
    EXPECT_TRUE(view.SkinGridLines);
    EXPECT_EQ(view.SortInterval, -1);
    EXPECT_EQ(view.UpdateInterval, 0);
    EXPECT_EQ(view.ExpWarningLevel, 75);
    EXPECT_EQ(view.PnlCriticalLevel, 95);
    EXPECT_EQ(view.ExpWarnBack, RGB(255, 255, 0));
    EXPECT_EQ(view.PnlCritBack, RGB(255, 0, 0));
    // Each channel keeps its low eight bits, and 300 less 256 is 44.
    EXPECT_EQ(view.ExpCritBack, RGB(44, 0, 0)) << "300 modulo 256";
    EXPECT_EQ(view.RowColorA, RGB(12, 12, 12));
}

TEST_F(DravonViewTest, TheCloseWritesStartDdeByTheServersLockAndTheFramesFlags)
{
    // This key lives in another file than the view's section, so it needs a flush and a read of
    // its own.
    const auto startDde = [] {
        qel::FlushProfile(_T(".\\$QelValues.ini"));
        return GetPrivateProfileString(_T("General"), _T("StartDDE"), _T("-"), _T(".\\$QelValues.ini"));
    };
    CDravonView& view = Create();
    Main->Topmost = false;
    Main->TabStop = true;
    view.SaveViewState();
    EXPECT_EQ(startDde(), _T("0")) << "no DDE server";
    EXPECT_EQ(State(_T("Tabstop")), _T("1"));
    EXPECT_EQ(State(_T("Topmost")), _T("0"));
    EXPECT_EQ(State(_T("ShowStatus")), _T("1"));

    // Stands in for a running DDE server, which is recognised by this mutex name. The handle is
    // not owned; that the name exists is enough.
    HANDLE server = ::CreateMutex(nullptr, FALSE, _T("Velmora DDE Server"));
    ASSERT_NE(server, nullptr);
    view.SaveViewState();
    EXPECT_EQ(startDde(), _T("1"));
    // Asking must neither create the mutex nor hold on to it. If it kept a handle, the name would
    // outlive the server and the last save below would still write 1.
    EXPECT_TRUE(IsNamedMutexHeld(_T("Velmora DDE Server"))) << "the probe takes nothing";
    ::CloseHandle(server);
    view.SaveViewState();
    EXPECT_EQ(startDde(), _T("0"));
}

namespace {

// The view's row of the account, selected alone.
void SelectOnly(CDravonView& view, LPCTSTR account)
{
    // Sets the state of every row, so rows selected earlier are released in the same pass. All
    // trailing stars are cut from the name, which suits accounts whose own names do not end in
    // one.
    CListCtrl& list = view.GetListCtrl();
    for (int row = 0; row < list.GetItemCount(); ++row) {
        CString name = list.GetItemText(row, 0);
        name.TrimRight(_T('*'));
        list.SetItemState(row, name == account ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
}

} // namespace

// A status command sends a maintenance request when it changes something and the station may do
// so. The handler checks the rights itself and does not depend on the menu having greyed the
// entry.
TEST_F(DravonViewTest, StatusCommandsSendOnlyAChangeAndOnlyWithTheRights)
{
    // Gives the program a connected link whose outgoing messages the test can take out. It comes
    // before the view and stays until the end of the test.
    ConnectServerLink link{Global};
    CDravonView& view = Create();
    CAcctItem& account = *Item(_T("ACC1"))->Account;
    SelectOnly(view, _T("ACC1"));
    Global.AllowAcctMaint = true;
    Global.StationCfg.Features2 = 0x200;

    // Disabled for deletion, then "Disabled": status 1 without the flag.
    account.AcctStatus = 1;
    // Status 1 together with bit 0x8 is "disabled for deletion"; bit 0x40 stands for anything else
    // the account may have set. The command has to remove the first and keep the second, although
    // the status number itself does not change.
    account.Flags3 = 0x8 | 0x40;
    EXPECT_TRUE(view.IsAccountCommandChecked(CDravonView::IdStatusDelete));
    EXPECT_FALSE(view.IsAccountCommandChecked(CDravonView::IdStatusDisabled));
    view.OnAccountCommand(CDravonView::IdStatusDisabled);
    // TakeOf removes what it returns, so the next check sees only what was sent since.
    auto sent = link.TakeOf<CAcctMaintRqstMsg>(MsgTypes::AcctMaintRqstMsg);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->AcctStatus, 1);
    EXPECT_EQ(sent[0]->Flags3 & 0x8, 0);
    EXPECT_EQ(sent[0]->Flags3 & 0x40, 0x40) << "the other bits kept";
    EXPECT_EQ(sent[0]->Text, "Manual Account Disable");

    // Simply disabled: nothing to send.
    account.Flags3 = 0;
    view.OnAccountCommand(CDravonView::IdStatusDisabled);
    EXPECT_TRUE(link.TakeOf<CAcctMaintRqstMsg>(MsgTypes::AcctMaintRqstMsg).empty());

    // Without the right, or with two rows, the handler itself does nothing.
    struct Case {
        const char* what;
        bool allow;
        unsigned rights2;
        bool two;
    };
    const Case refused[] = {
        {"no AllowAcctMaint", false, 0x200, false},
        {"no maintenance right", true, 0, false},
        {"two rows", true, 0x200, true},
    };
    // Each case lacks exactly one of the three conditions. Both the enabled state and the command
    // itself are tried, so a command sent without a menu is covered too.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        Global.AllowAcctMaint = c.allow;
        Global.StationCfg.Features2 = c.rights2;
        SelectOnly(view, _T("ACC1"));
        if (c.two)
            view.GetListCtrl().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_FALSE(view.IsAccountCommandEnabled(CDravonView::IdStatusEnabled));
        view.OnAccountCommand(CDravonView::IdStatusEnabled);
        EXPECT_TRUE(link.TakeOf<CAcctMaintRqstMsg>(MsgTypes::AcctMaintRqstMsg).empty());
    }
}

// Changes a dollar limit into a percentage and looks at the whole request. The masks and
// UpdateFields name the parts the server is to change, so they must cover the limit and nothing
// else.
TEST_F(DravonViewTest, AMaxLossInPerCentTouchesOnlyItsBitAndTheFieldsItNames)
{
    ConnectServerLink link{Global};
    CDravonView& view = Create();
    CAcctItem& account = *Item(_T("ACC1"))->Account;
    account.Flags = 0x40000;
    account.Flags3 = 0x40 | 0x100;
    account.MaxLoss = 1000;
    SelectOnly(view, _T("ACC1"));
    Global.StationCfg.Features2 = 0x200 | 0x4;
    std::vector<CDravonView::CAccountAdjustment> asked;
    // Stands in for the dialog. It keeps a copy of what the dialog would have shown, the 1000
    // dollars in force, and returns 2.5 per cent.
    view.AdjustmentEditor = [&](CDravonView::CAccountAdjustment& adjustment) {
        asked.push_back(adjustment);
        adjustment.Value = 2.5;
        adjustment.Percent = true;
        return true;
    };
    ASSERT_TRUE(view.IsAccountCommandEnabled(CDravonView::IdAdjustMaxLoss));
    view.OnAccountCommand(CDravonView::IdAdjustMaxLoss);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].MaxLoss);
    EXPECT_FALSE(asked[0].Percent);
    EXPECT_EQ(asked[0].Value, 1000);
    auto sent = link.TakeOf<CAcctMaintRqstMsg>(MsgTypes::AcctMaintRqstMsg);
    ASSERT_EQ(sent.size(), 1u);
    const CAcctMaintRqstMsg& request = *sent[0];
    EXPECT_EQ(request.Action, 'C');
    EXPECT_EQ(request.MaxLoss, 0);
    EXPECT_EQ(request.MaxLossPct, 2.5);
    // The account had 0x40 and 0x100, and 0x400 for "per cent" is added. The mask on the next line
    // holds 0x400 alone, so the other two bits are sent but not changed.
    EXPECT_EQ(request.Flags3, 0x40 | 0x100 | 0x400) << "the account's other bits as they are";
    EXPECT_EQ(request.Flags3Mask, 0x400u);
    EXPECT_EQ(request.FlagsMask, 0u);
    EXPECT_EQ(request.Flags2Mask, 0u);
    EXPECT_EQ(request.Flags4Mask, 0u);
    EXPECT_EQ(request.UpdateFields, 0x4);
    EXPECT_EQ(request.Tracking, "AcctMaintRqstMsg(Manual MaxLoss Adjustment),ACC1,2.50%");
    EXPECT_EQ(request.OriginPid, "TR7");

    // Cancel sends nothing; a lite account and a lost connection grey it.
    view.AdjustmentEditor = [](CDravonView::CAccountAdjustment&) { return false; };
    view.OnAccountCommand(CDravonView::IdAdjustMaxLoss);
    EXPECT_TRUE(link.TakeOf<CAcctMaintRqstMsg>(MsgTypes::AcctMaintRqstMsg).empty());
    // Each reason is tried alone: the lite bit is set, checked and taken off again before the
    // connection is marked as lost.
    account.Flags3 |= 0x4000;
    EXPECT_FALSE(view.IsAccountCommandEnabled(CDravonView::IdAdjustMaxLoss));
    account.Flags3 &= ~0x4000;
    Global.LoggedIn = false;
    EXPECT_FALSE(view.IsAccountCommandEnabled(CDravonView::IdAdjustMaxLoss));
}

// Covers two commands on the selected account. The excess can be adjusted for an equity account
// while connected; the calculator opens when the account has a need above 0.
TEST_F(DravonViewTest, MaintExcessIsForConnectedEquityAccountsAndTheNeedCalculatorForANeed)
{
    ConnectServerLink link{Global};
    CDravonView& view = Create();
    CItemInfo& item = *Item(_T("ACC1"));
    CAcctItem& account = *item.Account;
    SelectOnly(view, _T("ACC1"));
    Global.StationCfg.Features = 0x400000;
    Global.StationCfg.Features2 = 0x200;
    // The same editor hook serves both adjustments, and MaxLoss tells them apart. Here it has to
    // be false.
    view.AdjustmentEditor = [](CDravonView::CAccountAdjustment& adjustment) {
        EXPECT_FALSE(adjustment.MaxLoss);
        adjustment.Value = 1234.5;
        return true;
    };
    account.Instrument = 'F';
    EXPECT_FALSE(view.IsAccountCommandEnabled(CDravonView::IdAdjustMaintExcess)) << "a futures account";
    account.Instrument = 'E';
    ASSERT_TRUE(view.IsAccountCommandEnabled(CDravonView::IdAdjustMaintExcess));
    view.OnAccountCommand(CDravonView::IdAdjustMaintExcess);
    auto sent = link.TakeOf<CAcctMaintRqstMsg>(MsgTypes::AcctMaintRqstMsg);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->MaintExcess, 1234.5);
    EXPECT_EQ(sent[0]->UpdateFields, 0x10);
    EXPECT_EQ(sent[0]->Flags3Mask, 0u);
    EXPECT_EQ(sent[0]->Tracking, "AcctMaintRqstMsg(Manual MaintExcess Adjustment),ACC1,1234.50");
    Global.LoggedIn = false;
    EXPECT_FALSE(view.IsAccountCommandEnabled(CDravonView::IdAdjustMaintExcess)) << "offline";

    int opened = 0;
    // The calculator finds its account through NeedCalcAcct, which is set while it is open and
    // empty again afterwards.
    view.NeedCalculator = [&](CItemInfo& shown) {
        EXPECT_EQ(&shown, &item);
        EXPECT_EQ(Global.NeedCalcAcct, _T("ACC1"));
        ++opened;
    };
    item.Need = 0;
    view.OnAccountCommand(CDravonView::IdNeedCalculator);
    EXPECT_EQ(opened, 0) << "no need";
    item.Need = 10;
    view.OnAccountCommand(CDravonView::IdNeedCalculator);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Global.NeedCalcAcct, _T(""));
}

namespace {

std::string FileBytes(const CString& path)
{
    // Read in binary so that the frame comes back byte for byte. The program's path is turned into
    // one of the platform first. A file that cannot be opened gives an empty string, and the
    // decoding after it then fails.
    std::ifstream in(qel::ToNativePath(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

// A local client may have the positions as a file instead of a long message. The test covers three
// cases: a proved client of this station gets the file, a request for another station goes on to
// the connect server, and an unproved client gets no answer.
TEST_F(DravonViewTest, AProvedLocalClientGetsEveryPositionInAPrivateFileOfItsOwn)
{
    ConnectServerLink link{Global};
    Create();
    FramePeer client;
    // The state Ok marks the client as proved; the last part of the test puts it back to Connected
    // to take that away.
    client.Socket->State = LinkStates::Ok;
    CMsgOrigin origin;
    origin.From = CMsgOrigin::Client;
    origin.Socket = client.Socket;
    CPositionRqstMsg request;
    request.SourceThreadId = 77;
    std::vector<CString> files;
    for (int i = 0; i < 2; ++i) {
        Global.MsgHandler->HandlePositionRqst(&request, origin);
        auto replies = client.TakeOf<CPositionRplyMsg>(MsgTypes::PositionRplyMsg);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_TRUE(replies[0]->IsReason(MsgReasons::File));
        EXPECT_EQ(replies[0]->DestThreadId, 77);
        files.push_back(CString(replies[0]->FileName));
        ASSERT_FALSE(files.back().IsEmpty());
        const fs::path path(qel::ToNativePath(files.back()));
        EXPECT_EQ(path.filename().string().rfind("POS", 0), 0u);
        // Masked to the permission bits, the file may be read and written by its owner and by
        // nobody else.
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        auto frame = ReceiveText(CStringA(FileBytes(files.back()).c_str()));
        ASSERT_TRUE(frame);
        CPositionRplyMsg decoded(frame.get());
        ASSERT_TRUE(decoded.QelDecode());
        // One position for each of the two accounts. The file is the same kind of frame that would
        // go over the connection, so it can be read back with the ordinary decoder.
        EXPECT_EQ(decoded.GetPositionItemCount(), 2) << "every position of every account";
    }
    EXPECT_NE(files[0], files[1]) << "two requests, two files";
    // Removes the files this program made, which would otherwise stay behind in the private
    // folder.
    qel::RemovePrivateFiles();
    EXPECT_FALSE(fs::exists(qel::ToNativePath(files[0])));

    // Another trader's station: the connect server's, and no file. The
    // answer finds the client by the thread id it proved, not by the one the
    // request names (another client's).
    client.Socket->ThreadId = 77;
    CPositionRqstMsg other;
    // The program itself is TR7, so the cache has no answer for this request. The source fields
    // are filled with the client's own data to show that they are not passed on as they stand.
    other.Station = "TR8";
    other.SourceHostName = "client-host";
    other.SourceIp = "127.0.0.1";
    other.SourcePort = 5555;
    other.SourceThreadId = 78;
    Global.MsgHandler->HandlePositionRqst(&other, origin);
    const auto sent = link.TakeOf<CPositionRqstMsg>(MsgTypes::PositionRqstMsg);
    ASSERT_EQ(sent.size(), 1u);
    // Asked from this program's end of the connection, answered to the client.
    EXPECT_EQ(sent[0]->SourceHostName, "desk7");
    EXPECT_EQ(sent[0]->SourceIp, "10.1.2.3");
    EXPECT_EQ(sent[0]->SourcePort, 40001);
    // 77 comes from the client's connection and not from the request, which says 78. Otherwise a
    // client could name another one's thread and have the answer delivered there.
    EXPECT_EQ(sent[0]->SourceThreadId, 77);
    EXPECT_TRUE(client.TakeOf<CPositionRplyMsg>(MsgTypes::PositionRplyMsg).empty());

    // A client that has not proved itself gets nothing.
    client.Socket->State = LinkStates::Connected;
    Global.MsgHandler->HandlePositionRqst(&request, origin);
    EXPECT_TRUE(client.TakeOf<CPositionRplyMsg>(MsgTypes::PositionRplyMsg).empty());
}

// The recalculation values a future's money fields at its point value; the
// snapshot a client reads carries them as the server sent them.
TEST_F(DravonViewTest, TheSnapshotFileCarriesAFuturesAmountsAsTheServerSentThem)
{
    Create();
    CQuoteRplyMsg quote;
    quote.Level = 1;
    auto* item = new CQuoteItem;
    item->Sym = "ESZ6";
    item->Instrument = 'F';
    item->ExchangeId = 127;
    item->LastPrice = 4510;
    item->Valid1 = 0x01;
    // The multiplier comes with the quote, so the quote has to be stored before the recalculation
    // that uses it.
    qel::quote::Multiplier(*item) = 50;
    quote.AddQuoteItem(item);
    Global.Cache.StoreQuoteReply(quote, nullptr);
    CPositionMsg position;
    position.Acct = "ACC1";
    position.Sym = "ESZ6";
    position.Instrument = 'F';
    position.SharesBot = 2;
    position.TicketsBot = 1;
    position.DollarsBot = 9000;
    position.PositionCost = -9000;
    position.Real = 125;
    ASSERT_NE(Global.Cache.StorePosition(position), nullptr);
    Global.Cache.RecalcAll(false);
    const CPositionItemEx* cached = Global.Cache.FindPosition(_T("ACC1"), "ESZ6", 'F');
    ASSERT_NE(cached, nullptr);
    // 9000 times the point value of 50 is 450000. The check makes sure that the cached amount
    // really differs from the one sent, as the comparison with the file would prove nothing
    // otherwise.
    ASSERT_DOUBLE_EQ(cached->DollarsBot, 450000) << "valued at the point value";

    FramePeer client;
    client.Socket->State = LinkStates::Ok;
    CMsgOrigin origin;
    origin.From = CMsgOrigin::Client;
    origin.Socket = client.Socket;
    CPositionRqstMsg request;
    Global.MsgHandler->HandlePositionRqst(&request, origin);
    auto replies = client.TakeOf<CPositionRplyMsg>(MsgTypes::PositionRplyMsg);
    ASSERT_EQ(replies.size(), 1u);
    auto frame = ReceiveText(CStringA(FileBytes(CString(replies[0]->FileName)).c_str()));
    ASSERT_TRUE(frame);
    CPositionRplyMsg decoded(frame.get());
    ASSERT_TRUE(decoded.QelDecode());
    const CPositionItem* written = nullptr;
    // The file also holds the positions of the fixture, so the future is looked for by its symbol.
    for (const CPositionItem* p = decoded.GetFirstPositionItem(); p != nullptr; p = decoded.GetNextPositionItem())
        if (p->Sym == "ESZ6")
            written = p;
    ASSERT_NE(written, nullptr);
    EXPECT_DOUBLE_EQ(written->DollarsBot, 9000);
    EXPECT_DOUBLE_EQ(written->PositionCost, -9000);
    EXPECT_DOUBLE_EQ(written->Real, 125);
    EXPECT_EQ(written->SharesBot, 2);
    EXPECT_DOUBLE_EQ(cached->DollarsBot, 450000) << "the cached record keeps its values";
    qel::RemovePrivateFiles();
}

// Makes the private file impossible to create and checks the three results: an answer of the file
// kind without a name, a warning box and a line in the activity log. The client gets its answer
// either way and does not wait for one that never comes.
TEST_F(DravonViewTest, AFailedSnapshotFileIsReportedAndTheClientStillGetsAFileAnswerWithoutAName)
{
    Create();
    std::vector<CString> log;
    Global.ActivityLogHook = [&](const CString& line) { log.push_back(line); };
    FramePeer client;
    client.Socket->State = LinkStates::Ok;
    CMsgOrigin origin;
    origin.From = CMsgOrigin::Client;
    origin.Socket = client.Socket;
    // The private folder cannot be made under a plain file.
    const fs::path blocker = m_folder / "not-a-folder";
    // The stream is a temporary, so the file is written and closed by the end of this line.
    std::ofstream(blocker.string()) << "x";
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied into a string, because the pointer from getenv need not stay valid once setenv
    // changes the variable.
    const std::string previous = saved != nullptr ? saved : "";
    ::setenv("XDG_RUNTIME_DIR", blocker.c_str(), 1);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    CPositionRqstMsg request;
    Global.MsgHandler->HandlePositionRqst(&request, origin);
    // The environment is put back right after the call and before the first ASSERT, so that a
    // failed check cannot leave later tests with the blocked folder.
    if (saved != nullptr)
        ::setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    // The hook refers to the local log, while Global lives on into TearDown.
    Global.ActivityLogHook = nullptr;
    auto replies = client.TakeOf<CPositionRplyMsg>(MsgTypes::PositionRplyMsg);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(replies[0]->IsReason(MsgReasons::File));
    EXPECT_FALSE(replies[0]->IsReason(MsgReasons::Reject));
    EXPECT_TRUE(replies[0]->FileName.IsEmpty());
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, _T("Unable to create positions file."));
    EXPECT_EQ(boxes[0].caption, Global.ProductTitle);
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_NE(std::find(log.begin(), log.end(), CString(_T("Unable to create positions file."))), log.end());
}

TEST_F(DravonViewTest, CopyTakesTheShownCellsInDisplayOrderAndTypeAheadFindsAnAccount)
{
    CDravonView& view = Create();
    CListCtrl& list = view.GetListCtrl();
    // Column 0 is already the sort column, so the call below turns the direction round. Starting
    // from false makes it end ascending.
    view.Ascending = false;
    view.SetSortColumn(0);
    EXPECT_EQ(view.BuildCopyText(), nullptr) << "no row selected";
    // Only Acct and Status shown.
    for (int column = 0; column < CDravonView::ColumnCount; ++column)
        if (column != 0 && column != 34)
            list.SetColumnWidth(column, 0);
    view.SelectAllRows();
    const CString status = GetAccountStatusText(*Item(_T("ACC1"))->Account);
    const CString a1 = list.GetItemText(0, 0), a2 = list.GetItemText(1, 0);
    // The cells of a row are separated by tabs and the rows by a line end, with none after the
    // last row. Both rows have the same status, so one text serves for both.
    EXPECT_EQ(view.CopyText(), a1 + _T("\t") + status + _T("\r\n") + a2 + _T("\t") + status);
    // The block belongs to the caller, who frees it after use; the clipboard would take it over in
    // the same way.
    HGLOBAL block = view.BuildCopyText();
    ASSERT_NE(block, nullptr);
    const auto* chars = static_cast<const wchar_t*>(::GlobalLock(block));
    EXPECT_EQ(CString(chars), view.CopyText()) << "UTF-16 with one zero at the end";
    ::GlobalUnlock(block);
    ::GlobalFree(block);

    // A hidden column at display position 0: each row starts with a tab.
    int order[CDravonView::ColumnCount + 1];
    for (int i = 0; i <= CDravonView::ColumnCount; ++i)
        order[i] = i;
    order[0] = 1;
    order[1] = 0;
    list.SetColumnOrderArray(CDravonView::ColumnCount + 1, order);
    // A hidden column adds no text, but the separator is left out only before display position 0.
    // With the hidden column in that place, the first shown cell gets a tab before it.
    EXPECT_EQ(view.CopyText().Left(1), _T("\t"));

    // Type-ahead: within a second the text grows; after a pause it starts again.
    SendAccountMaint(Global, 'A', "ABC");
    SendAccountMaint(Global, 'A', "BXY");
    view.Ascending = false;
    view.SetSortColumn(0);
    const auto selected = [&] { return view.GetSelectedAccount(); };
    // The second argument is the time in milliseconds. "A" finds ABC as the first match in the
    // list. 500 ms later the "c" is added and "AC" finds ACC1. After another 1500 ms the "b"
    // starts a new text.
    view.TypeAhead(_T('a'), 10000);
    EXPECT_EQ(selected(), _T("ABC"));
    view.TypeAhead(_T('c'), 10500);
    EXPECT_EQ(selected(), _T("ACC1")) << "\"AC\" typed fast";
    view.TypeAhead(_T('b'), 12000);
    EXPECT_EQ(selected(), _T("BXY")) << "after a pause: \"B\"";
    // The typed letters were small and still found their accounts, so TypeAhead raises them first.
    // The search itself compares exactly and finds nothing for "abc".
    EXPECT_FALSE(view.SelectAccountByPrefix(_T("abc"))) << "names compare as they are";
}

// Pressing and releasing the right button on the header means two things, decided by the distance
// moved: up to 3 pixels opens the filter menu, and a longer way moves the main window with the
// mouse.
TEST_F(DravonViewTest, ARightClickOnTheHeaderOpensTheFilterMenuAndARightDragMovesTheWindow)
{
    CDravonView& view = Create();
    CHeaderCtrl* header = view.GetListCtrl().GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    CRect item;
    header->GetItemRect(4, &item);
    const CPoint at = item.CenterPoint();
    qel::gui::TakePopupMenuRecords();
    // The answer 0 closes the menu without choosing a command, so the test can go on.
    qel::gui::QueuePopupMenuAnswer(0);
    view.OnHeaderMouse(0x0204, at);
    view.OnHeaderMouse(0x8204, at + CPoint(3, -3));
    auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u) << "within 3 pixels: the filter menu";
    ASSERT_EQ(menus[0].items.size(), 7u);
    EXPECT_EQ(menus[0].items[0].id, 32845u);
    EXPECT_EQ(menus[0].items[0].text, _T("Add/Edit &Filter..."));
    EXPECT_EQ(menus[0].items[6].id, 32844u);
    // The menu belongs to the main window, so its commands take the same way as those of the menu
    // bar.
    EXPECT_EQ(menus[0].owner, Main->GetSafeHwnd());
    EXPECT_EQ(view.GetClickedColumnKey(), 4);

    CRect before;
    Main->GetWindowRect(&before);
    view.OnHeaderMouse(0x0204, at);
    // The window has to move by the distance between press and pointer, 40 to the right and 25
    // down, and keep its size.
    view.OnHeaderMouse(0x0200, at + CPoint(40, 25));
    view.OnHeaderMouse(0x8204, at + CPoint(40, 25));
    CRect after;
    Main->GetWindowRect(&after);
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 25);
    EXPECT_EQ(after.Size(), before.Size());
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty()) << "a drag opens no menu";
    // During the drag the header holds the mouse capture. If it kept it after the release, later
    // clicks elsewhere would still go to the header.
    EXPECT_NE(::GetCapture(), header->GetSafeHwnd());
}

TEST_F(DravonViewTest, TheContextMenuOffersThePositionQuoteCommandsOnlyWithoutQuotes)
{
    CDravonView& view = Create();
    // Opens the context menu with nothing chosen and returns the ids it offered. When not exactly
    // one menu came up the result is empty, which the check after the first call reports.
    const auto ids = [&] {
        qel::gui::QueuePopupMenuAnswer(0);
        view.ShowContextMenu(CPoint(50, 50));
        auto menus = qel::gui::TakePopupMenuRecords();
        std::vector<UINT> out;
        if (menus.size() == 1) {
            EXPECT_EQ(menus[0].owner, Main->GetSafeHwnd());
            for (const auto& item : menus[0].items)
                out.push_back(item.id);
        }
        return out;
    };
    qel::gui::TakePopupMenuRecords();
    Global.Cache.NoQuote = false;
    const std::vector<UINT> normal = ids();
    ASSERT_FALSE(normal.empty());
    EXPECT_EQ(std::count(normal.begin(), normal.end(), 33286u), 0);
    EXPECT_EQ(normal.back(), 33477u) << "the need calculator last";
    Global.Cache.NoQuote = true;
    const std::vector<UINT> noQuote = ids();
    EXPECT_EQ(std::count(noQuote.begin(), noQuote.end(), 33286u), 1);
    EXPECT_EQ(std::count(noQuote.begin(), noQuote.end(), 33285u), 1);
    EXPECT_EQ(noQuote.size(), normal.size() + 3) << "the two commands and their separator";
}

// Draws three rows and compares single pixels and counts with the colours the view says it uses.
// Since no rule of the list control does this drawing, background, bar, highlight and grid each
// need a check of their own.
TEST_F(DravonViewTest, RowsArePaintedByTheViewWithTheBpBarTheHighlightAndTheGrid)
{
    WriteState(_T("HiliteTotalExp"), _T("1"));
    WriteState(_T("HiliteType"), _T("1"));
    AddAccount(_T("ACC3"), "Third", 4, 10, 1000);
    // The three usages cover the edges of the bar: nothing at 0, half at 0.5, and 1.7 to show that
    // a value above 1 is drawn as a full bar.
    Item(_T("ACC1"))->BpUsage = 0;
    Item(_T("ACC2"))->BpUsage = 0.5;
    Item(_T("ACC3"))->BpUsage = 1.7; // beyond its buying power: the whole bar
    Item(_T("ACC2"))->ExpWarning = true;
    CDravonView& view = Create();
    CListCtrl& list = view.GetListCtrl();
    ASSERT_EQ(Accounts(view), (std::vector<CString>{_T("ACC1"), _T("ACC2"), _T("ACC3")}));
    // Acct, $Total P/L, $Total Exp, Status and the BP bar.
    for (int column = 0; column < CDravonView::ColumnCount; ++column)
        list.SetColumnWidth(column, 0);
    for (const int column : {0, 6, 18, 34})
        list.SetColumnWidth(column, 90);
    list.SetColumnWidth(48, 120);
    ASSERT_EQ(view.ColumnWidths[48], 120) << "the width table follows the header";
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    Main->RecalcLayout();
    Main->SetActiveWindow();
    qel::gui::PumpFor(50);

    // The label part of a cell is asked for because LVIR_BOUNDS on column 0 means the whole row,
    // which would mix the other cells into the count.
    const auto cell = [&](int row, int column) {
        CRect rect;
        EXPECT_TRUE(list.GetSubItemRect(row, column, LVIR_LABEL, rect));
        return rect;
    };
    const auto inner = [](CRect rect) {
        rect.DeflateRect(2, 2); // off the grid lines
        return rect;
    };
    const auto image = qel::gui::GrabWindow(list.GetSafeHwnd(), TRUE);
    // The rows with index 1 and 2 are used, ACC2 and ACC3. Index 0 is selected and may be painted
    // in the selection's colour.
    const CRect acct2 = inner(cell(1, 0)), exposure2 = inner(cell(1, 18)), exposure3 = inner(cell(2, 18));
    const int area = exposure2.Width() * exposure2.Height();
    EXPECT_GT(image.CountPixels(exposure2, view.ExpWarnBack), area / 2) << "$Total Exp alone takes the warning";
    EXPECT_EQ(image.CountPixels(acct2, view.ExpWarnBack), 0) << "the rest of the row keeps its colours";
    EXPECT_GT(image.CountPixels(acct2, view.RowColorA), area / 2) << "odd rows in row colour A";
    EXPECT_GT(image.CountPixels(exposure3, view.RowColorB), area / 2) << "even rows in row colour B";

    // The bar: none at 0, the left half at 0.5, the whole gradient at 1 and
    // above, green at its left end and dark red at its right.
    const auto barRow = [&](int row) { return inner(cell(row, 48)); };
    const auto pixel = [&](int row, double at) {
        // The position runs from 0 to 1 over the width of the cell. The "- 1" keeps position 1 on
        // the last pixel; with a width of 116, for example, it is pixel 115 and not one beyond the
        // cell.
        const CRect bar = barRow(row);
        return image.GetPixel(bar.left + static_cast<int>((bar.Width() - 1) * at), bar.CenterPoint().y);
    };
    const CRect empty = barRow(1);
    if (::GetActiveWindow() == Main->GetSafeHwnd()) {
        const CRect selected = barRow(0);
        EXPECT_EQ(image.CountPixels(selected, CDravonView::SelectedBack), selected.Width() * selected.Height())
            << "the selected row at 0 shows no bar";
        EXPECT_GT(image.CountPixels(inner(cell(0, 6)), CDravonView::SelectedBack), 0);
    }
    EXPECT_EQ(pixel(1, 0.25) == view.RowColorA, false) << "half: the left half shows the gradient";
    // At a usage of 0.5 the gradient ends in the middle. A quarter of the way in there is bar,
    // three quarters in there is the plain row.
    EXPECT_EQ(pixel(1, 0.75), view.RowColorA) << "half: the right half the row";
    EXPECT_GT(image.CountPixels(empty, view.RowColorA), 0);
    const COLORREF left = pixel(2, 0), right = pixel(2, 1);
    EXPECT_GT(GetGValue(left), 100);
    EXPECT_LT(GetRValue(left), 40);
    EXPECT_GT(GetRValue(right), 100);
    EXPECT_LT(GetGValue(right), 40);
    EXPECT_NE(pixel(2, 0.5), view.RowColorB);

    // The grid: a line at each shown column's left edge and under each row.
    const CRect row1 = cell(1, 18);
    EXPECT_EQ(image.GetPixel(row1.left, row1.CenterPoint().y), view.GridColor);
    // The lowest line of pixels in the cell is the grid line under the row. The point lies to the
    // right of the middle but still inside the column, which is 90 wide.
    EXPECT_EQ(image.GetPixel(row1.CenterPoint().x + 20, row1.bottom - 1), view.GridColor);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(Main->GetSafeHwnd(), GalleryPath(L"main-frame-rows-drawn.png")));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(Main->GetSafeHwnd()), 0) << "the display shows it as drawn";
    }

    // Inactive, the selected row shows its own colours; without grid lines
    // no line is drawn.
    ::SetActiveWindow(nullptr);
    view.SkinGridLines = false;
    list.Invalidate();
    qel::gui::PumpFor(20);
    if (::GetActiveWindow() != Main->GetSafeHwnd()) {
        const auto after = qel::gui::GrabWindow(list.GetSafeHwnd(), TRUE);
        EXPECT_EQ(after.CountPixels(inner(cell(0, 6)), CDravonView::SelectedBack), 0);
        EXPECT_NE(after.GetPixel(row1.left, row1.CenterPoint().y), view.GridColor);
    }
}

// In NoQuote mode the positions' symbols are not quoted unless the account is registered for it.
// The test registers and deregisters ACC1 and each time files a new position to see whether its
// symbol is asked for.
TEST_F(DravonViewTest, ThePositionQuoteCommandsAskForTheAccountsSymbolsWithoutQuotesOnly)
{
    ConnectServerLink link{Global};
    // A quote server that serves the quotes, and what it is asked for,
    // symbol by symbol.
    auto* worker = new CSocketThread(HWND{}, Global.InboundQueue);
    Global.SocketThreads.AddTail(worker);
    CRegisterMsg serves;
    serves.Registering = true;
    serves.ObjectList = {"-QUOTES-"};
    auto frame = Receive(serves);
    ASSERT_TRUE(frame);
    Global.MsgHandler->HandleQuoteMsg(frame.get(), worker);
    std::vector<std::string> asked;
    // Catches what would be sent to the quote server and keeps the symbols of the quote requests.
    Global.QuoteSendHook = [&](const CSocketThread*, const CBaseMsg& msg) {
        if (msg.MsgType == MsgTypes::QuoteRqstMsg)
            for (const CStringA& sym : static_cast<const CQuoteRqstMsg&>(msg).Syms)
                asked.push_back(sym.GetString());
    };
    // A new position of the account, as the position updates file it.
    const auto newPosition = [&](const char* sym) {
        // Emptied for each new position, so that the question asks for the symbol just filed and
        // not for an earlier one.
        asked.clear();
        CPositionMsg position;
        position.Acct = "ACC1";
        position.Sym = sym;
        position.OpeningPosition = 100;
        return Global.Cache.StorePosition(position) != nullptr;
    };
    const auto asks = [&](const char* sym) {
        // The request carries the symbol with "@*" after it, so "BBB" is looked for as "BBB@*".
        return std::find(asked.begin(), asked.end(), std::string(sym) + "@*") != asked.end();
    };
    CDravonView& view = Create();
    SelectOnly(view, _T("ACC1"));
    Global.Cache.NoQuote = false;
    EXPECT_FALSE(view.IsAccountCommandEnabled(CDravonView::IdRegisterQuotes)) << "the program has quotes";
    view.OnAccountCommand(CDravonView::IdRegisterQuotes);
    // The program has its own quotes at this point. The command is sent in spite of its greyed
    // state and still must not register the account.
    EXPECT_TRUE(Global.Cache.m_mapQuotedAccounts.IsEmpty());
    Global.Cache.NoQuote = true;
    ASSERT_TRUE(newPosition("AAA"));
    EXPECT_FALSE(asks("AAA")) << "without quotes an account's positions are not quoted";
    ASSERT_TRUE(view.IsAccountCommandEnabled(CDravonView::IdRegisterQuotes));
    ASSERT_TRUE(view.IsAccountCommandEnabled(CDravonView::IdDeregisterQuotes));
    view.OnAccountCommand(CDravonView::IdRegisterQuotes);
    // Registered, the account's next position is quoted as it arrives.
    ASSERT_TRUE(newPosition("BBB"));
    EXPECT_TRUE(asks("BBB"));
    view.OnAccountCommand(CDravonView::IdDeregisterQuotes);
    ASSERT_TRUE(newPosition("CCC"));
    EXPECT_FALSE(asks("CCC"));
    // Two rows, or offline: the handler does nothing.
    view.GetListCtrl().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    link.Take();
    view.OnAccountCommand(CDravonView::IdRegisterQuotes);
    EXPECT_TRUE(Global.Cache.m_mapQuotedAccounts.IsEmpty());
    SelectOnly(view, _T("ACC1"));
    Global.LoggedIn = false;
    EXPECT_FALSE(view.IsAccountCommandEnabled(CDravonView::IdRegisterQuotes)) << "offline";
    // The hook refers to the local list of symbols, which ends with this test while Global goes on
    // into TearDown.
    Global.QuoteSendHook = nullptr;
}

// Makes a filter condition from the cell a user right-clicked. The kind follows the column: a
// number for $Real, a text for the description and a list value for the account. The tests set
// ClickedRow and ClickedColumn themselves instead of clicking.
TEST_F(DravonViewTest, AddReplaceFilterMakesTheRightClickedCellItsColumnsCondition)
{
    CDravonView& view = Create();
    CListCtrl& list = view.GetListCtrl();
    ASSERT_EQ(list.GetItemCount(), 2);
    // Finds the row of an account without regard to the marker, or -1. It is called again after
    // every rebuild, because the rows may stand elsewhere by then.
    const auto rowOf = [&](LPCTSTR account) {
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0).TrimRight(_T('*')) == account)
                return row;
        return -1;
    };
    // An empty cell (column 1, the group) changes nothing.
    view.ClickedRow = rowOf(_T("ACC1"));
    view.ClickedColumn = 1;
    ASSERT_TRUE(list.GetItemText(view.ClickedRow, 1).IsEmpty());
    view.AddReplaceFilter();
    EXPECT_TRUE(view.Filter.Conditions().empty());
    EXPECT_FALSE(view.Filter.IsModified());

    struct Case {
        LPCTSTR account;
        int column;
        int kind;
    };
    const Case cases[] = {
        {_T("ACC2"), 4, CFilterItem::KindNumber}, // $Real, its number
        {_T("ACC1"), 2, CFilterItem::KindText},   // the description, its text
        {_T("ACC1"), 0, CFilterItem::KindList},   // the account id, without the name's marker
    };
    // A quote missing: the name shows its marker.
    Item(_T("ACC1"))->QuotesComplete = false;
    view.RefreshAll();
    ASSERT_EQ(list.GetItemText(rowOf(_T("ACC1")), 0), _T("ACC1*"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Each case starts without conditions and with both rows; the condition of the case before
        // would otherwise have hidden the account needed next.
        view.Filter.DeleteAllConditions();
        view.RebuildList();
        view.ClickedRow = rowOf(c.account);
        view.ClickedColumn = c.column;
        const CString cell = list.GetItemText(view.ClickedRow, c.column);
        view.AddReplaceFilter();
        const CFilterItem* condition = view.Filter.GetCondition(c.column);
        ASSERT_NE(condition, nullptr);
        EXPECT_EQ(condition->Kind, c.kind);
        if (c.kind == CFilterItem::KindList) {
            // The cell reads "ACC1*" at this point. The condition has to hold the id itself, since
            // a value with the star would match no account once the quotes are there.
            EXPECT_TRUE(condition->HasListValue(c.account));
        }
        EXPECT_TRUE(view.Filter.IsModified());
        EXPECT_EQ(Accounts(view), std::vector<CString>{c.account}) << "the list built again";
        CHeaderCtrl* header = list.GetHeaderCtrl();
        HDITEM item{};
        TCHAR text[128] = {};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = 128;
        header->GetItem(c.column, &item);
        EXPECT_NE(CString(text).Find(condition->GetDisplayText()), -1) << CStringA(text).GetString();
        // A second opening bracket would mean that a description was put around an older one,
        // where the title is to be the column's name followed by one description.
        EXPECT_EQ(CString(text).Find(_T("((")), -1);
    }
    // A second cell of the same column replaces the condition; the header
    // keeps one description.
    view.Filter.DeleteAllConditions();
    view.RebuildList();
    view.ClickedRow = rowOf(_T("ACC1"));
    view.ClickedColumn = 2;
    view.AddReplaceFilter();
    view.Filter.DeleteAllConditions();
    view.RebuildList();
    view.ClickedRow = rowOf(_T("ACC2"));
    view.AddReplaceFilter();
    EXPECT_EQ(Accounts(view), std::vector<CString>{_T("ACC2")});
    // The clicked column is still 2, so the condition now comes from ACC2's description and holds
    // nothing of ACC1's.
    EXPECT_EQ(view.Filter.GetCondition(2)->Text, _T("Income"));
}

// Sends the list's drag notification and looks at what is offered, by way of a driver that plays
// the receiving program. The data are the same text that a copy would give, and copying is the one
// effect allowed.
TEST_F(DravonViewTest, DraggingRowsOffersTheirCopyTextOnlyToCopy)
{
    CDravonView& view = Create();
    CListCtrl& list = view.GetListCtrl();
    CString dragged;
    DROPEFFECT allowed = 0;
    int drags = 0;
    qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT effects) {
        ++drags;
        allowed = effects;
        // Reads the data as a drop target would. The text is copied into the CString before the
        // block is unlocked and freed.
        COleDataObject object;
        object.AttachMime(&data);
        if (HGLOBAL block = object.GetGlobalData(CF_UNICODETEXT)) {
            dragged = static_cast<const wchar_t*>(::GlobalLock(block));
            ::GlobalUnlock(block);
            ::GlobalFree(block);
        }
        return DROPEFFECT_COPY;
    });
    NMLISTVIEW begin{};
    begin.hdr.hwndFrom = list.GetSafeHwnd();
    begin.hdr.idFrom = static_cast<UINT_PTR>(list.GetDlgCtrlID());
    begin.hdr.code = LVN_BEGINDRAG;
    begin.iItem = 0;
    const auto drag = [&] { Main->SendMessage(WM_NOTIFY, begin.hdr.idFrom, reinterpret_cast<LPARAM>(&begin)); };
    drag();
    EXPECT_EQ(drags, 0) << "no row selected";
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    drag();
    // The driver refers to local variables and is set for the whole process, so it is removed
    // before the test ends.
    qel::gui::SetDragDriver(nullptr);
    ASSERT_EQ(drags, 1);
    EXPECT_EQ(allowed, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_EQ(dragged, view.CopyText());
    EXPECT_EQ(dragged.Left(4), _T("ACC2"));
}

// Offers single key messages to the view before they are dispatched. The result true means the
// view has used the key for changing windows; false lets it go on to the list, so that the plain
// arrow keys keep moving the selection.
TEST_F(DravonViewTest, CtrlTabAndCtrlArrowsAreTheWindowKeysAndOtherKeysGoOnToTheList)
{
    CDravonView& view = Create();
    bool control = false, shift = false;
    // Answers the question whether a key is held from the two flags, so no real keyboard is needed
    // and each case can set its own combination.
    Global.KeyHeldHook = [&](int key) { return (key == VK_CONTROL && control) || (key == VK_SHIFT && shift); };
    const auto offer = [&](UINT message, WPARAM key) {
        MSG msg{};
        msg.hwnd = view.GetSafeHwnd();
        msg.message = message;
        msg.wParam = key;
        return view.PreTranslateMessage(&msg) != FALSE;
    };
    struct Case {
        bool control, shift;
        WPARAM key;
        bool consumed;
    };
    const Case cases[] = {
        {true, false, VK_TAB, true},  {true, true, VK_TAB, true},    {true, false, VK_LEFT, true},
        {true, false, VK_RIGHT, true}, {false, false, VK_TAB, false}, {true, false, VK_DOWN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        control = c.control;
        shift = c.shift;
        EXPECT_EQ(offer(WM_KEYDOWN, c.key), c.consumed);
    }
    // A typed character selects by type-ahead and still reaches the list.
    control = false;
    // The view acts on the character and still returns false. The selection and the passing on are
    // two separate results, and both are checked.
    EXPECT_FALSE(offer(WM_CHAR, L'A'));
    EXPECT_EQ(view.GetSelectedAccount(), _T("ACC1"));
    Global.KeyHeldHook = nullptr;
}

// The tab-stop cycling of the hot keys ends on the main frame only when its
// saved "Tabstop" flag is on.
TEST_F(DravonViewTest, TheSavedTabStopFlagPutsTheMainFrameInTabStopCycling)
{
    class PlainFrame : public CBaseFrame {
    public:
        PlainFrame() : CBaseFrame(150) {}

    protected:
        // The frame is a local object here. A frame window normally deletes itself in this
        // function, which must not happen to an object on the stack.
        void PostNcDestroy() override {}
    };
    for (const bool tabStop : {true, false}) {
        SCOPED_TRACE(tabStop ? "Tabstop=1" : "Tabstop=0");
        WriteState(_T("Tabstop"), tabStop ? _T("1") : _T("0"));
        Create();
        PlainFrame frame;
        ASSERT_TRUE(frame.Create(nullptr, _T("other")));
        frame.ShowWindow(SW_SHOW);
        // The cycling goes through the frames in this list and then, if its flag allows it, the
        // main frame. With this frame the only one listed, the next window is the main frame or
        // this one again.
        Global.Frames.AddTail(&frame);
        frame.SetForegroundWindow();
        Global.Services.FocusNextWindow(nullptr, &frame, 0, true);
        // With the flag on, the main frame comes to the front. With it off there is no other
        // window to go to, so the foreground stays where it was.
        EXPECT_EQ(::GetForegroundWindow(), tabStop ? Main->GetSafeHwnd() : frame.GetSafeHwnd());
        frame.DestroyWindow();
        Main->DestroyWindow();
        qel::gui::PumpPending();
        // The next round reads the other value of the key, and it is read when the window is
        // created, so the old frame has to be gone before Create runs again.
        Main.reset();
    }
}
