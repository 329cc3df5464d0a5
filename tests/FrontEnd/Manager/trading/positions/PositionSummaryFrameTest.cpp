// The position summary frame: its place and bars from its section, the
// answers to maintenance requests, the re-sort tick, the row commands'
// enabling and targets, the window-cycling keys and its menu.
#include "PositionSummaryFixture.h"
#include "TicketProbe.h"
#include "../WindowTestSupport.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"

#include "FrontEnd/Messages/BulletRoutingMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/OpeningPositionMsgs.h"
#include "FrontEnd/Messages/TradeAllocMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WindowTesting.h"

#include <functional>
#include <vector>

namespace {

using pstest::PositionSummaryTest;

// The settings are written before Open, since the frame takes its place and bars from the section
// while it is being created.
TEST_F(PositionSummaryTest, TakesItsSavedPlaceAndBarsFromItsSection)
{
    // The four numbers are left, top, right and bottom, not a size: 810 - 10 gives the width of
    // 800 and 620 - 20 the height of 600 checked below.
    Write(_T("PositionSummary-3"), _T("WindowPos"), _T("10 20 810 620"));
    Write(_T("PositionSummary-3"), _T("ControlBars"), _T("0,1,0,1"));
    *Global.KindCounter(106) = 3; // as a layout numbers it
    // The counter set above decides the section name: with 3 in it, the opened window reads
    // PositionSummary-3, the section filled here.
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // This stops the test on a mismatch, because with another section the checks below would
    // measure default values and say nothing about the saved ones.
    ASSERT_EQ(frame->SectionName, _T("PositionSummary-3"));
    CRect rect;
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 800);
    EXPECT_EQ(rect.Height(), 600);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_FALSE(frame->ShowTitle);
    EXPECT_EQ(frame->GetStyle() & WS_CAPTION, 0u);
    EXPECT_TRUE(frame->ShowMenu);
    EXPECT_NE(frame->GetMenu(), nullptr);
    EXPECT_TRUE(frame->ShowStatus);

    // "&Status Bar" hides and shows the status bar.
    frame->SendMessage(WM_COMMAND, psum::StatusBarCommand);
    // The window and the flag are checked as a pair: the command has to change both, or the
    // frame's ShowStatus would disagree with what the user sees.
    EXPECT_FALSE(frame->StatusBar.IsWindowVisible());
    EXPECT_FALSE(frame->ShowStatus);
    // The command is a toggle, so the same message sent again brings the bar back.
    frame->SendMessage(WM_COMMAND, psum::StatusBarCommand);
    EXPECT_TRUE(frame->StatusBar.IsWindowVisible());
}

TEST_F(PositionSummaryTest, ASecondWindowFromTheTemplateKeepsTheDefaultPlace)
{
    CPositionSummaryFrame* first = Open();
    ASSERT_NE(first, nullptr);
    // The next window's section is the template's when the opener says so.
    Write(_T("PositionSummary-0"), _T("WindowPos"), _T("10 20 810 620"));
    Write(_T("PositionSummary-2"), _T("WindowPos"), _T(""));
    // The probe never gets a window. PreCreateWindow is called on it directly, so what it writes
    // into the CREATESTRUCT can be read without opening anything.
    CPositionSummaryFrame probe;
    probe.SectionName = _T("PositionSummary-0");
    // The probe is not the first of its kind. In that state the saved rectangle gives only the
    // size, and the position has to stay at CW_USEDEFAULT.
    EXPECT_FALSE(probe.FirstOfKind);
    CREATESTRUCT cs{};
    cs.x = cs.y = CW_USEDEFAULT;
    probe.PreCreateWindow(cs);
    EXPECT_EQ(cs.cx, 800);
    EXPECT_EQ(cs.cy, 600);
    EXPECT_EQ(cs.x, static_cast<int>(CW_USEDEFAULT));
    // A malformed value leaves the defaults.
    Write(_T("PositionSummary-0"), _T("WindowPos"), _T("10 20"));
    // The structure starts zeroed, so cx still being 0 shows that a value with two numbers instead
    // of four was dropped whole, not half applied.
    CREATESTRUCT plain{};
    probe.PreCreateWindow(plain);
    EXPECT_EQ(plain.cx, 0);
}

TEST_F(PositionSummaryTest, ShowsTheAnswersToMaintenanceRequests)
{
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // Records left from opening the window are dropped, so that boxes[0] below is the first box
    // raised by a reply.
    qel::gui::TakeMessageBoxRecords();
    // The answers are queued ahead so that no box waits for a user. Four are queued and three
    // boxes are expected; TearDown clears what is left over.
    for (int i = 0; i < 4; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);

    // A rejected request comes back as a plain message that still carries the request's own type,
    // and the frame has to recognise it by MsgType alone.
    CBaseMsg rejected;
    rejected.MsgType = static_cast<int>(MsgTypes::OpeningPositionMaintRqstMsg);
    frame->OnReplyMsg(&rejected);
    COpeningPositionMaintRplyMsg reply;
    // One reject reason turns the reply into a refusal shown in a box. The same message type
    // without a reason, sent next, counts as success and only writes to the status bar.
    reply.AddRejectReason(static_cast<MsgRejectReasons>(1));
    frame->OnReplyMsg(&reply);
    COpeningPositionMaintRplyMsg accepted;
    frame->OnReplyMsg(&accepted);
    EXPECT_EQ(frame->StatusBar.GetPaneText(0), _T("Opening position adjusted successfully"));
    CBulletMaintRplyMsg bullet;
    frame->OnReplyMsg(&bullet);
    EXPECT_EQ(frame->StatusBar.GetPaneText(0), _T("Locate adjusted successfully"));
    CTradeAllocRqstMsg alloc;
    alloc.Text = "Too many";
    frame->OnReplyMsg(&alloc);

    const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
    // Five replies give three boxes: the returned request, the reply with a reason and the
    // allocation. The two accepted replies must raise none.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, _T("Opening position adjustment request rejected."));
    EXPECT_EQ(boxes[0].caption, _T("Position Summary"));
    EXPECT_EQ(boxes[1].text, _T("Opening position adjustment request rejected."));
    EXPECT_EQ(boxes[2].text, _T("Too many"));
    EXPECT_EQ(boxes[2].caption, _T("Allocate"));
    EXPECT_NE(boxes[2].type & MB_ICONERROR, 0u);
}

// The answers come from the string table, so the language module
// translates the status bar's as well as the boxes'.
TEST_F(PositionSummaryTest, TheAnswersFollowTheLanguageModule)
{
    // The window is opened before the language changes, so the translated texts below prove that
    // the frame looks them up when a reply arrives and not when it is created.
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // The resource handle is shared by the whole process and the fixture's TearDown does not reset
    // it, so the test keeps the old one and puts it back at its end.
    const HINSTANCE english = AfxGetResourceHandle();
    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error));
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    CBaseMsg rejected;
    rejected.MsgType = static_cast<int>(MsgTypes::OpeningPositionMaintRqstMsg);
    frame->OnReplyMsg(&rejected);
    const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, _T("Ajuste de posicao de abertura rejeitado."));
    EXPECT_EQ(boxes[0].caption, _T("Resumo de Posicoes"));
    // The accepted replies are of different types, so each case builds and sends its own inside a
    // function. None carries a reject reason, which makes the frame answer in the status bar.
    struct Case {
        const char* what;
        std::function<void()> reply;
        const wchar_t* pane;
    } const cases[] = {
        {"opening position", [&] { COpeningPositionMaintRplyMsg m; frame->OnReplyMsg(&m); }, L"Posicao de abertura ajustada"},
        {"conversion", [&] { CConversionMaintRplyMsg m; frame->OnReplyMsg(&m); }, L"Conversao ajustada"},
        {"locate", [&] { CBulletMaintRplyMsg m; frame->OnReplyMsg(&m); }, L"Locate ajustado"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.reply();
        EXPECT_EQ(frame->StatusBar.GetPaneText(0), CString(c.pane));
    }
    AfxSetResourceHandle(english);
}

// A language module's watermark shows below the rows of both position
// windows, centred sideways and halfway down from the header; the
// program's own resources have none.
TEST_F(PositionSummaryTest, TheLanguageModulesWatermarkShowsBelowTheRows)
{
    const HINSTANCE english = AfxGetResourceHandle();
    const COLORREF magenta = RGB(255, 0, 255);
    struct Case {
        const char* what;
        bool language, global;
    };
    // The order of the cases matters. Nothing resets the language between rounds, so the case with
    // the program's own resources has to run before the first one that selects the module.
    for (const Case& c : {Case{"own resources", false, false}, Case{"language module", true, false},
                          Case{"global window, language module", true, true}}) {
        SCOPED_TRACE(c.what);
        DWORD error = 0;
        if (c.language) {
            ASSERT_TRUE(SelectResourceModule(1, error));
        }
        if (c.global)
            Global.OpenGlobalPositionSummary();
        else
            Open();
        ASSERT_FALSE(Global.Frames.IsEmpty());
        CFrameWnd* frame = Global.Frames.GetTail();
        // The active view may be missing or may not be a list; the cast then gives null and the
        // frame's first pane is looked up by its id instead.
        CListView* view = dynamic_cast<CListView*>(frame->GetActiveView());
        if (view == nullptr)
            view = dynamic_cast<CListView*>(frame->GetDescendantWindow(AFX_IDW_PANE_FIRST));
        ASSERT_NE(view, nullptr);
        // The fixed size leaves room for the whole picture of 254 by 254 pixels, with a margin
        // around it that can be checked for stray paint.
        frame->MoveWindow(0, 0, 800, 700);
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        qel::gui::PumpPending();
        view->Invalidate();
        view->UpdateWindow();
        qel::gui::PumpPending();
        CRect client, first;
        view->GetClientRect(&client);
        view->GetListCtrl().GetHeaderCtrl()->GetItemRect(0, &first);
        // The header's lower edge is where the rows start, so the middle is taken between it and
        // the client's bottom: with a header 20 high and a client 620 high, y is 320.
        const CPoint centre(client.Width() / 2, (first.bottom + client.bottom) / 2);
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(view->GetSafeHwnd(), TRUE);
        ASSERT_FALSE(image.IsNull());
        // The square reaches 127 pixels to each side of the centre, which makes it 254 wide and
        // 254 high.
        const int painted = image.CountPixels(CRect(centre.x - 127, centre.y - 127, centre.x + 127, centre.y + 127), magenta);
        // Two strips are searched, one below the picture and one to its left, both starting 130
        // pixels from the centre. They overlap in the lower left corner, which does no harm as the
        // sum must be 0.
        const int around = image.CountPixels(CRect(0, centre.y + 130, client.right, client.bottom), magenta) +
                           image.CountPixels(CRect(0, first.bottom, centre.x - 130, client.bottom), magenta);
        // With the module every pixel of the square has to be magenta, 64516 in all, so a shift of
        // a single pixel already fails the check.
        EXPECT_EQ(painted, c.language ? 254 * 254 : 0);
        EXPECT_EQ(around, 0) << "the picture stays where it belongs";
        if (c.language && !c.global) {
            std::string folder = qel::ToNativePath(qel::GetModulePath());
            folder = folder.substr(0, folder.rfind('/') + 1);
            EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                                  qel::Utf8ToWide((folder + "position-summary-watermark.png").c_str())));
        }
        // The loop ends only because a destroyed window leaves Global.Frames. The next round also
        // needs the list emptied, as it takes its window from there.
        while (!Global.Frames.IsEmpty())
            Global.Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
    }
    AfxSetResourceHandle(english);
}

// With quotes off the rows show the quote records the cache makes for the
// replies that come in.
TEST_F(PositionSummaryTest, WithQuotesOffARowTakesTheRecordOfAReply)
{
    // This comes before the position is cached and the window opened, so that the row starts
    // without a quote record, as checked below.
    Global.Cache.NoQuote = true;
    Account("A1");
    Position("A1", "IBM", 100);
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    // The same row pointer is read before and after the reply, so the test shows that the existing
    // row is updated in place.
    const CPosRow* row = view.RowAt(0);
    ASSERT_NE(row, nullptr);
    constexpr int LastPosition = 13; // column 12, "Last"
    EXPECT_EQ(row->QuoteRecord, nullptr);
    EXPECT_TRUE(view.GetCellText(row, LastPosition).IsEmpty());
    CQuoteRplyMsg reply;
    auto* item = new CQuoteItem;
    item->Sym = "IBM";
    item->LastPrice = 12.5;
    // The price counts only with its valid bit set, so the flag goes with LastPrice.
    item->Valid1 = CQuoteItem::LastValid;
    reply.AddQuoteItem(item);
    Global.Cache.StoreQuoteReply(reply, nullptr);
    EXPECT_EQ(row->QuoteRecord, Global.Cache.FindQuoteInfo(_T("IBM")));
    EXPECT_EQ(view.GetCellText(row, LastPosition), _T("12.50")) << CStringA(view.GetCellText(row, LastPosition)).GetString();
}

// The interval is an index into the masks: interval 3, for example, has to give 0x080. TickMask is
// compared whole, so a bit left over from the previous interval would fail.
TEST_F(PositionSummaryTest, TheSortIntervalSetsOneTickBitAndSortsAtOnce)
{
    Account("A1");
    Position("A1", "IBM", 1);
    Position("A1", "AAPL", 2);
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    const int masks[] = {0x008, 0x010, 0x020, 0x080, 0x100, 0x200};
    view.m_sortColumn = 1; // "Sym"
    view.m_sortAscending = true;
    for (int interval = 0; interval <= 5; ++interval) {
        view.m_sortInterval = interval;
        // This comparison calls every pair equal, so it brings no order by symbol of its own; that
        // is left to ApplySortInterval.
        view.GetListCtrl().SortItems([](LPARAM, LPARAM, LPARAM) { return 0; }, 0);
        frame->ApplySortInterval();
        EXPECT_EQ(frame->TickMask, masks[interval]) << interval;
    }
    // IBM was cached first, so AAPL in the top row is what an ascending sort on the symbol gives.
    EXPECT_EQ(CString(view.RowAt(0)->Item->Sym), _T("AAPL")); // sorted at once
    // A negative interval means no timed sorting: the mask becomes 0 and the bit of the last
    // interval has to go.
    view.m_sortInterval = -1;
    frame->ApplySortInterval();
    EXPECT_EQ(frame->TickMask, 0);
}

TEST_F(PositionSummaryTest, RowCommandsNeedExactlyOneSelectedPosition)
{
    Account("A1");
    Position("A1", "IBM", 1);
    Position("A1", "ESZ4", 2, 'F');
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    CListCtrl& list = view.GetListCtrl();
    // The probe takes the place of a menu item: Enable only notes the answer. It starts at false,
    // so true is reported only after a handler has called Enable with a true value.
    struct Probe : CCmdUI {
        bool on = false;
        void Enable(BOOL bOn) override { on = bOn != FALSE; }
    };
    const auto enabled = [&](UINT id) {
        Probe state;
        state.m_nID = id;
        state.DoUpdate(frame, TRUE);
        return state.on;
    };
    EXPECT_FALSE(enabled(psum::LevelOneCommand));
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(enabled(psum::LevelOneCommand));
    EXPECT_TRUE(enabled(psum::ChartCommand));
    // This adds to the selection, as row 0 stays selected. Two selected rows must switch the
    // commands off again.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_FALSE(enabled(psum::ChartCommand));
    EXPECT_FALSE(enabled(psum::LevelOneCommand));
    // Even with two rows selected GetSymbol still answers, with the symbol of the first one.
    EXPECT_EQ(frame->GetSymbol(), CString(view.RowAt(0)->Item->Sym));
}

TEST_F(PositionSummaryTest, LevelTwoOnAFuturesRowOpensTheLadder)
{
    Account("A1");
    Position("A1", "ESZ4", 2, 'F');
    Global.StationCfg.Features |= 0x1000; // the futures right
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ViewOf(frame).GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // Windows are counted before and after the command, so the check holds whatever number was
    // open at the start.
    const int before = Global.CountWindowsOfKind(135);
    frame->SendMessage(WM_COMMAND, psum::LevelTwoCommand);
    EXPECT_EQ(Global.CountWindowsOfKind(135), before + 1);
    EXPECT_EQ(Global.CountWindowsOfKind(102), 0);
}

TEST_F(PositionSummaryTest, ControlArrowsAndTabsCycleTheWindows)
{
    CPositionSummaryFrame* first = Open();
    CPositionSummaryFrame* second = Open();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->ShowWindow(SW_SHOW);
    second->ShowWindow(SW_SHOW);
    // The hook below reads these two variables in place of the keyboard, so changing them changes
    // which keys seem to be held.
    bool shift = false, control = true;
    Global.KeyHeldHook = [&](int key) { return (key == VK_CONTROL && control) || (key == VK_SHIFT && shift); };
    const auto press = [&](CPositionSummaryFrame* frame, UINT key, UINT modifiers) {
        // Bit 0 of the modifiers stands for Shift, so the call with VK_TAB and 1 is
        // Ctrl+Shift+Tab. It is set before the message goes out because the hook is asked during
        // the call.
        shift = (modifiers & 1) != 0;
        MSG msg{};
        msg.hwnd = frame->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        return frame->PreTranslateMessage(&msg) != FALSE;
    };
    EXPECT_TRUE(press(first, VK_RIGHT, 0));
    EXPECT_TRUE(press(first, VK_TAB, 1));
    EXPECT_TRUE(press(first, VK_LEFT, 0));
    // Without Ctrl the arrow key must come back untranslated, so that it still reaches the list
    // for moving between rows.
    control = false;
    MSG plain{};
    plain.hwnd = first->GetSafeHwnd();
    plain.message = WM_KEYDOWN;
    plain.wParam = VK_RIGHT;
    EXPECT_FALSE(first->PreTranslateMessage(&plain));
}

// A double click on the status bar's last pane opens the messenger, with
// the four totals panes and without them; the other panes do not.
TEST_F(PositionSummaryTest, TheLastStatusPaneOpensTheMessenger)
{
    Global.LoggedIn = Global.DataReady = true;
    struct Case {
        LPCTSTR totalStatus;
        int panes;
    };
    // With the totals the bar has six panes and the last is number 5; without them it has two and
    // the last is number 1. A pane number fixed in the code would fail one of the cases.
    for (const Case& c : {Case{_T("1"), 6}, Case{_T("0"), 2}}) {
        SCOPED_TRACE(c.panes);
        // The setting is written before the window opens, because the number of panes is checked
        // right after Open.
        Write(_T("PositionSummary-0"), _T("TotalStatus"), c.totalStatus);
        CPositionSummaryFrame* frame = Open();
        ASSERT_NE(frame, nullptr);
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        qel::gui::PumpPending();
        CQelStatusBar& bar = frame->StatusBar;
        ASSERT_EQ(bar.GetCount(), c.panes);
        for (int pane = 0; pane < c.panes; ++pane) {
            // The count is taken anew for each pane, so a messenger opened by the wrong pane is
            // reported under that pane's number.
            const int before = Global.CountWindowsOfKind(108);
            CRect rect;
            bar.GetItemRect(pane, &rect);
            bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
            qel::gui::PumpPending();
            EXPECT_EQ(Global.CountWindowsOfKind(108), before + (pane == c.panes - 1 ? 1 : 0)) << "pane " << pane;
        }
        while (!Global.Frames.IsEmpty())
            Global.Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
    }
    Global.LoggedIn = Global.DataReady = false;
}

// The window commands follow the window's state in both position windows.
TEST_F(PositionSummaryTest, TheWindowCommandsFollowTheWindowsState)
{
    CPositionSummaryFrame* summary = Open();
    ASSERT_NE(summary, nullptr);
    Global.OpenGlobalPositionSummary();
    auto* global = dynamic_cast<CGlobalPsFrame*>(Global.Frames.GetTail());
    ASSERT_NE(global, nullptr);
    struct Case {
        UINT id;
        int normal, maximised;
    };
    // Each row gives the expected state in a normal and in a maximised window. Minimising works in
    // both, restoring only when maximised, and the other three only when normal.
    const Case cases[] = {{SC_SIZE, 1, 0}, {SC_MOVE, 1, 0}, {SC_MINIMIZE, 1, 1}, {SC_MAXIMIZE, 1, 0}, {SC_RESTORE, 0, 1}};
    for (CFrameWnd* frame : {static_cast<CFrameWnd*>(summary), static_cast<CFrameWnd*>(global)}) {
        for (const Case& c : cases)
            EXPECT_EQ(trading_test::UpdateOf(*frame, c.id).enabled, c.normal) << c.id;
        frame->ShowWindow(SW_MAXIMIZE);
        qel::gui::PumpPending();
        // Where the display does not really maximise the window, the second column does not apply
        // and is skipped.
        if (frame->IsZoomed()) {
            for (const Case& c : cases)
                EXPECT_EQ(trading_test::UpdateOf(*frame, c.id).enabled, c.maximised) << c.id;
        }
        frame->ShowWindow(SW_RESTORE);
    }
}

TEST_F(PositionSummaryTest, ItsMenuHoldsTheFourPopupsAndTogglesOff)
{
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CMenu* menu = frame->GetMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetMenuItemCount(), 4u);
    const LPCTSTR popups[] = {_T("&Actions"), _T("&Filter"), _T("&Edit"), _T("&View")};
    for (UINT i = 0; i < 4; ++i) {
        CString text;
        menu->GetMenuString(i, text, MF_BYPOSITION);
        EXPECT_EQ(text, popups[i]);
    }
    CMenu* view = menu->GetSubMenu(3);
    ASSERT_NE(view, nullptr);
    // Menu positions count from 0, so the last entry is at the item count less one.
    EXPECT_EQ(view->GetMenuItemID(static_cast<int>(view->GetMenuItemCount()) - 1), 33175u);
    // Commands that cannot run now stay disabled; the settings and the menu bar's work.
    struct Probe : CCmdUI {
        // This probe starts at true. A command with a handler but no update handler never gets an
        // Enable call and must read as enabled, while DoUpdate's TRUE disables commands that have
        // no handler.
        bool on = true;
        void Enable(BOOL bOn) override { on = bOn != FALSE; }
    };
    for (const auto& [id, expected] : {std::pair{33175u, true}, std::pair{32841u, false}, std::pair{57634u, false},
                                       std::pair{static_cast<UINT>(psum::MenuBarCommand), true}}) {
        Probe state;
        state.m_nID = id;
        state.DoUpdate(frame, TRUE);
        EXPECT_EQ(state.on, expected) << id;
    }
    // Hiding takes the menu off the window, so GetMenu gives null; the second command has to
    // attach it again.
    frame->SendMessage(WM_COMMAND, psum::MenuBarCommand);
    EXPECT_EQ(frame->GetMenu(), nullptr);
    frame->SendMessage(WM_COMMAND, psum::MenuBarCommand);
    EXPECT_NE(frame->GetMenu(), nullptr);
}

class PositionSummaryTicketTest : public PositionSummaryTest {
protected:
    void SetUp() override
    {
        // The probe classes are set before the base SetUp, so they are already in place when it
        // creates the main window and registers the templates.
        SetWindowKindClasses(KindLevelOneOe, RUNTIME_CLASS(CTicketProbeFrame), RUNTIME_CLASS(CTicketProbeView));
        // The record list is static and outlives a single test, so it is emptied at the start as
        // well as at the end.
        CTicketProbeFrame::Tickets().clear();
        PositionSummaryTest::SetUp();
    }
    void TearDown() override
    {
        // The records hold pointers to quotes of the cache, so they are dropped while the
        // fixture's Global still exists.
        CTicketProbeFrame::Tickets().clear();
        PositionSummaryTest::TearDown();
    }
};

// "Level I Order Entry" hands the new window the row's quote record and
// makes this window its origin, so that the next one opens where the last
// one was closed.
TEST_F(PositionSummaryTicketTest, LevelOneTakesTheRowsQuoteAndThisWindowAsItsOrigin)
{
    Account("A1");
    Position("A1", "IBM", 100);
    CQuoteInfo& quote = Quote("IBM");
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // The reply carries no quote items; after it the row has to point at the record already cached
    // for IBM.
    CQuoteRplyMsg reply;
    frame->OnReplyMsg(&reply);
    CPositionSummaryView& view = ViewOf(frame);
    // This has to hold first: the command can pass on the row's record only if the row has one.
    ASSERT_EQ(view.RowAt(0)->QuoteRecord, &quote);
    view.GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    frame->SendMessage(WM_COMMAND, psum::LevelOneCommand);
    // The test stops here on any other count, because front() on an empty list is not allowed.
    ASSERT_EQ(CTicketProbeFrame::Tickets().size(), 1u);
    const CGlobal::LevelOneOpening& ticket = CTicketProbeFrame::Tickets().front();
    EXPECT_EQ(ticket.Symbol, _T("IBM"));
    EXPECT_EQ(ticket.Account, _T("A1"));
    // Pointers are compared, so the new window must get the cached record itself and not a copy
    // with the same symbol.
    EXPECT_EQ(ticket.Quote, &quote);
    EXPECT_EQ(ticket.PositionSummaryToken, frame->GetFrameId());
}

} // namespace
