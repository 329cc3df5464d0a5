// The window openers on the program's stand-in templates (and two templates
// that fail), the "&Open Windows" menu they fill, and the local clients'
// codes that open windows.
#include "../ConnectServerLink.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "FrontEnd/Manager/core/app/windows/WindowOpeners.h"
#include "FrontEnd/Manager/framework/BaseDoc.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/View.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// The view half of the templates that UseTemplate builds. CView leaves OnDraw pure virtual, so an
// empty body is the least that makes the class creatable.
class CEmptyView : public CView {
    DECLARE_DYNCREATE(CEmptyView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CEmptyView, CView)

// A frame whose window cannot be created.
class CBrokenFrame : public CStandInFrame {
    DECLARE_DYNCREATE(CBrokenFrame)
protected:
    // Returning -1 from WM_CREATE makes Windows destroy the window and the creation fail. The
    // handler is not virtual, so it runs only through the ON_WM_CREATE entry in the message map
    // below.
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CBrokenFrame, CStandInFrame)
BEGIN_MESSAGE_MAP(CBrokenFrame, CStandInFrame)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// A document that will not initialise.
class CBrokenDoc : public CBaseDoc {
    DECLARE_DYNCREATE(CBrokenDoc)
public:
    // Fails one step away from CBrokenFrame: here the document refuses, so a test can pair it with
    // a sound frame and reach the other failure path of an opener.
    BOOL OnNewDocument() override { return FALSE; }
};
IMPLEMENT_DYNCREATE(CBrokenDoc, CBaseDoc)

// A frame without a maximise box.
class CFixedFrame : public CStandInFrame {
    DECLARE_DYNCREATE(CFixedFrame)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        // The style has to go before the window is created, which is why this sits in
        // PreCreateWindow and changes cs before handing it to the base class.
        cs.style &= ~WS_MAXIMIZEBOX;
        return CStandInFrame::PreCreateWindow(cs);
    }
};
IMPLEMENT_DYNCREATE(CFixedFrame, CStandInFrame)

// A frame whose caption is its document's title, as a real window's is.
class CTitledFrame : public CStandInFrame {
    DECLARE_DYNCREATE(CTitledFrame)
public:
    void OnUpdateFrameTitle(BOOL bAddToTitle) override { CBaseFrame::OnUpdateFrameTitle(bAddToTitle); }
};
IMPLEMENT_DYNCREATE(CTitledFrame, CStandInFrame)

// A frame whose list text holds an ampersand, as a caption may.
class CProfitFrame : public CStandInFrame {
    DECLARE_DYNCREATE(CProfitFrame)
public:
    // Returned with a single ampersand. Doubling it for the menu is left to the code that builds
    // the entry, and that is what the tests look for.
    CString GetWindowListText() override { return _T("P&L"); }
};
IMPLEMENT_DYNCREATE(CProfitFrame, CStandInFrame)

constexpr int LevelTwo = 102, TimeAndSales = 105, Chart = 162, Clock = 116, OptionsChain = 139, ListOe = 136;

class WindowOpeners : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // The process id keeps test programs that run at the same time out of each other's ini
        // files.
        m_folder = std::filesystem::temp_directory_path() / ("qel-openers-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        // Set before the main frame and the templates exist, so that the sections written and read
        // by the windows land in the test's folder from the start.
        Global.LastStateIni = CString((m_folder / "$QelLast.ini").c_str());
        Main = new CMainFrame(Global);
        ASSERT_TRUE(Main->CreateMainWindow(_T("Manager")));
        RegisterStandInTemplates(m_app, Global);
        // Drops message boxes recorded earlier in the process; several tests assert that the
        // record is empty.
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        // The loop ends because a destroyed frame takes itself off Global.Frames. A frame that
        // stayed in the list after DestroyWindow would keep it running for good.
        while (!Global.Frames.IsEmpty())
            Global.Frames.GetHead()->DestroyWindow();
        // The sockets in this list are owned by it: whatever a test adds with new is deleted here
        // and must not be deleted by the test as well.
        while (!Global.ClientSockets.IsEmpty())
            delete Global.ClientSockets.RemoveHead();
        Main->DestroyWindow();
        delete Main;
        Main = nullptr;
        qel::gui::ReleaseDocTemplates(&m_app);
        // The test's own templates go after the frames that were opened through them are
        // destroyed.
        for (CDocTemplate* own : m_own)
            delete own;
        m_own.clear();
        // The map still points at templates that have just been released, so it is emptied before
        // another SetUp fills it again.
        Global.WindowTemplates.clear();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        std::filesystem::remove_all(m_folder);
    }

    // Replaces a kind's template by one of the test's classes.
    void UseTemplate(int kind, CRuntimeClass* doc, CRuntimeClass* frame)
    {
        // Adding the kind to 9000 gives each kind a resource id of its own, for example 9116 for
        // the clock.
        auto* own = new CMultiDocTemplate(9000 + static_cast<UINT>(kind), doc, frame, RUNTIME_CLASS(CEmptyView));
        m_own.push_back(own);
        // The openers find their template through this map, so the call has to come before the
        // window is opened. The template displaced here is not deleted; the map does not own it.
        Global.WindowTemplates[kind] = own;
    }
    // Stands for a separate program connected to this one. The process type is what makes it count
    // as a window of that kind, although no frame is added to Global.Frames.
    void AddSatellite(int kind)
    {
        auto* client = new CDataSocket(HWND{});
        client->ProcessType = kind;
        Global.ClientSockets.AddTail(client);
    }
    // Counts the placeholder too: a fresh menu gives 1, and n open windows give n + 1 until the
    // restore is finished.
    int EntryCount()
    {
        return static_cast<int>(Main->GetMenu()->GetSubMenu(Main->FindOpenWindowsMenu())->GetMenuItemCount());
    }
    // The index is a position in the menu. While the placeholder is there it takes position 0 and
    // the first window's entry is at 1.
    CString EntryText(int index)
    {
        CString text;
        Main->GetMenu()->GetSubMenu(Main->FindOpenWindowsMenu())->GetMenuString(index, text, MF_BYPOSITION);
        return text;
    }
    // Lists the command texts in an entry's submenu. Items without text, such as separators, are
    // left out, and an entry without a submenu gives an empty list.
    std::vector<CString> EntryCommands(int index)
    {
        std::vector<CString> texts;
        CMenu* popup = Main->GetMenu()->GetSubMenu(Main->FindOpenWindowsMenu())->GetSubMenu(index);
        for (UINT i = 0; popup != nullptr && i < popup->GetMenuItemCount(); ++i) {
            CString text;
            popup->GetMenuString(i, text, MF_BYPOSITION);
            if (!text.IsEmpty())
                texts.push_back(text);
        }
        return texts;
    }
    // Limit mode with every window right, and the limits of the case.
    void LimitMode(int maxPerKind, bool kindLimits)
    {
        // Bit 0x20 switches the limit mode on; the other bits (21 to 29, and 2 and 3) are window
        // rights. The assignment replaces the whole field, so a test that wants fewer rights
        // changes it after this call.
        Global.StationCfg.Features3 = 0x20 | 0x3FE00000 | 0xC;
        // A value of 0 sets no station limit: four options chains out of four open with it when
        // the kind limits are off.
        Global.StationCfg.MaxWndPerType = maxPerKind;
        // Overwrites the field as well, so rights kept in Features5 have to be granted after
        // LimitMode or they are lost.
        Global.StationCfg.Features5 = kindLimits ? 0x80000 : 0;
    }

    CGlobal Global;
    CMainFrame* Main = nullptr;

private:
    CWinApp m_app{_T("Openers")};
    std::vector<CDocTemplate*> m_own;
    std::filesystem::path m_folder;
};

TEST_F(WindowOpeners, CountLimitsAllowTheirNumberAndThenBringTheFirstWindowForward)
{
    struct Case {
        const char* what;
        int maxPerKind;   // -1: not in limit mode
        bool kindLimits;
        int kind;
        int chartPrograms;
        int tries;
        int opened;
    };
    // Each row tries to open more windows than its limit allows, except where no limit applies. In
    // the chart row the station limit is 3 and two chart programs already count, so of three tries
    // 3 - 2 = 1 window opens.
    const Case cases[] = {
        {"no limit mode: 99999 for every kind", -1, false, LevelTwo, 0, 12, 12},
        {"station limit 3", 3, false, LevelTwo, 0, 5, 3},
        {"kind limit 10 for Level II", 0, true, LevelTwo, 0, 12, 10},
        {"kind limit 2 for the options chain", 0, true, OptionsChain, 0, 4, 2},
        {"the kind limits need their flag", 0, false, OptionsChain, 0, 4, 4},
        {"chart programs count against the chart windows", 3, false, Chart, 2, 3, 1},
        {"a single-window kind", -1, false, Clock, 0, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.maxPerKind >= 0) {
            LimitMode(c.maxPerKind, c.kindLimits);
        } else {
            // The flags of the previous row survive the renewal of the fixture, so a row without
            // limit mode has to clear them. MaxWndPerType may keep its old value, since it does
            // not count without the mode.
            Global.StationCfg.Features3 = 0;
            Global.StationCfg.Features5 = 0;
        }
        // The programs carry kind 118 while the chart windows are kind 162. They share one limit,
        // yet CountWindowsOfKind keeps them apart, as the checks below show.
        for (int i = 0; i < c.chartPrograms; ++i)
            AddSatellite(118);
        for (int i = 0; i < c.tries; ++i)
            Global.OpenWindow(c.kind, {});
        EXPECT_EQ(Global.CountWindowsOfKind(c.kind) - (c.kind == 118 ? c.chartPrograms : 0), c.opened);
        EXPECT_EQ(Global.CountWindowsOfKind(118), c.chartPrograms);
        EXPECT_EQ(EntryCount() - 1, c.opened) << "one menu entry a window, after the placeholder";
        // Renews the fixture inside the test, so the next row starts with no windows, no sockets
        // and a menu that holds just the placeholder.
        TearDown();
        SetUp();
    }
}

TEST_F(WindowOpeners, AtItsLimitAKindRaisesItsFirstWindowButTheChartStaysPut)
{
    Global.OpenClock(false);
    CBaseFrame* clock = Global.Frames.GetHead();
    Global.OpenWatchlist(false);
    // Moves the foreground away from the clock first. Without this the later check could pass
    // although the second OpenClock had raised nothing.
    ReallySetForegroundWindow(Global.Frames.GetTail());
    qel::gui::PumpPending();
    ASSERT_NE(CWnd::GetForegroundWindow(), static_cast<CWnd*>(clock));
    Global.OpenClock(false);
    qel::gui::PumpPending();
    EXPECT_EQ(CWnd::GetForegroundWindow(), static_cast<CWnd*>(clock));

    // Set after the clock and the watchlist are open. With a limit of 1 the first chart still
    // opens and the second meets the limit.
    LimitMode(1, false);
    Global.OpenChart(0, _T("IBM"));
    CBaseFrame* chart = Global.Frames.GetTail();
    ASSERT_EQ(chart->WindowKind, Chart);
    qel::gui::PumpPending();
    // The clock is brought forward again so that a raised chart would show up as a change of the
    // foreground window.
    ReallySetForegroundWindow(clock);
    qel::gui::PumpPending();
    ASSERT_EQ(CWnd::GetForegroundWindow(), static_cast<CWnd*>(clock));
    Global.OpenChart(0, _T("MSFT"));
    qel::gui::PumpPending();
    EXPECT_EQ(CWnd::GetForegroundWindow(), static_cast<CWnd*>(clock)) << "the station limit raises no chart";
    EXPECT_EQ(Global.CountWindowsOfKind(Chart), 1);
}

TEST_F(WindowOpeners, AnOpenWindowTakesAndDropsTheDemoPrefixWithTheLogin)
{
    UseTemplate(Clock, RUNTIME_CLASS(CBaseDoc), RUNTIME_CLASS(CTitledFrame));
    Global.OpenClock(false);
    ASSERT_FALSE(Global.Frames.IsEmpty());
    CBaseFrame* frame = Global.Frames.GetHead();
    // Reads the text from the window on each call, so the same lambda shows the caption before and
    // after each login.
    auto caption = [&] {
        CString text;
        frame->GetWindowText(text);
        return std::wstring(text.GetString());
    };
    const std::wstring plain = caption();
    // An empty caption, or one that already had the prefix, would make the comparisons below prove
    // nothing.
    ASSERT_FALSE(plain.empty());
    ASSERT_EQ(plain.find(L"DEMO SYSTEM - "), std::wstring::npos) << plain;
    // A login to a demo system (bit 5 of the reply's flags), then to a live
    // one; the login's special values go to the test's folder.
    const CString previousFolder = qel::GetWorkingFolder();
    // The folder is taken from the ini path because the fixture's m_folder is private and a test
    // body, being a derived class, cannot reach it.
    qel::SetWorkingFolder(CString(std::filesystem::path(Global.LastStateIni.GetString()).parent_path().c_str()));
    CLoginMsg login;
    login.Flags = 0x20;
    Global.ApplyLoginValues(login);
    EXPECT_EQ(caption(), L"DEMO SYSTEM - " + plain);
    login.Flags = 0;
    Global.ApplyLoginValues(login);
    EXPECT_EQ(caption(), plain);
    // The working folder belongs to the process, and TearDown removes the test's folder, so the
    // old one is put back first.
    qel::SetWorkingFolder(previousFolder);
}

TEST_F(WindowOpeners, RightsDecideSilently)
{
    LimitMode(0, false);
    // Clears bit 22 after LimitMode has set it together with the other rights, so this one right
    // is missing and nothing else.
    Global.StationCfg.Features3 &= ~0x400000u;   // no Level II
    Global.OpenLevelTwo(false, _T("IBM"), _T(""));
    OpenTraderList();                             // no right
    EXPECT_EQ(Global.Frames.GetCount(), 0);
    // With station type S both lists open although neither TraderListRight nor AccountListRight
    // has been set.
    Global.StationType = _T('S');
    OpenTraderList();
    OpenAccountList();
    EXPECT_EQ(Global.Frames.GetCount(), 2);
    // Covers the refused tries above as well as the two that opened: a missing right shows no
    // message.
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
}

// Each opener without start-up values opens its own kind, into the lists
// its kind belongs to; those with a right open only with it.
TEST_F(WindowOpeners, EachNamedOpenerOpensItsKindWhereItsRightAllows)
{
    using Grant = void (*)(CGlobal&);
    // The openers and grants are plain function pointers, which lambdas without captures convert
    // to; that is why Global is passed in as an argument.
    struct Case {
        const char* what;
        void (*open)(CGlobal&);
        int kind;
        bool refreshList;
        Grant grant;   // null: no right needed
    };
    const Case cases[] = {
        {"imbalance monitor", [](CGlobal& g) { g.OpenImbalanceMonitor(); }, 158, false,
         [](CGlobal& g) { g.StationCfg.Features3 |= 0x10000000; }},
        {"scanner", [](CGlobal& g) { g.OpenScanner(); }, 161, true, nullptr},
        {"RSS feeds", [](CGlobal& g) { g.OpenRssFeeds(); }, 152, false, nullptr},
        {"book of brokers", [](CGlobal& g) { g.OpenBookOfBrokers(); }, 153, false, nullptr},
        {"locate monitor", [](CGlobal& g) { g.OpenLocateMonitor(_T("IBM")); }, 150, true,
         [](CGlobal& g) { g.StationCfg.Features2 |= CGlobal::LocateMonitorRight; }},
        {"global position summary", [](CGlobal& g) { g.OpenGlobalPositionSummary(); }, 173, false, nullptr},
        {"options chain", [](CGlobal& g) { g.OpenOptionsChain(_T("IBM")); }, 139, true,
         [](CGlobal& g) { g.StationCfg.Features3 |= 0x4; }},
        {"risers and fallers", [](CGlobal& g) { g.OpenRisersAndFallers(); }, 171, true, nullptr},
        {"options most active", [](CGlobal& g) { g.OpenOptionsMostActive(); }, 174, true,
         [](CGlobal& g) { g.StationCfg.Features3 |= 0x4; }},
        {"carded trade entry", [](CGlobal& g) { g.OpenCardedTradeEntry(); }, 138, false,
         [](CGlobal& g) { g.StationCfg.Features5 |= CGlobal::CardedTradeRight; }},
        {"fundamental data", [](CGlobal& g) { g.OpenFundamentalData(); }, 125, true, nullptr},
        {"top ten", [](CGlobal& g) { g.OpenTopTen(); }, 126, true, nullptr},
        {"group risk", [](CGlobal& g) { g.OpenGroupRisk(); }, 146, false, nullptr},
        {"activity monitor", [](CGlobal& g) { g.OpenActivityMonitor(); }, 142, true, nullptr},
        {"trade summary: its stand-in", [](CGlobal& g) { g.OpenTradeSummary(); }, 129, false, nullptr},
        {"VOP group order", [](CGlobal& g) { g.OpenVopGroupOrder(); }, 166, true,
         [](CGlobal& g) { g.ProductTitle = _T("Brindlecourt Trader"); }},
        {"trader list", [](CGlobal&) { OpenTraderList(); }, 110, false,
         [](CGlobal& g) { g.StationCfg.Features2 |= CGlobal::TraderListRight; }},
        {"account list", [](CGlobal&) { OpenAccountList(); }, 117, false,
         [](CGlobal& g) { g.StationCfg.Features2 |= CGlobal::AccountListRight; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LimitMode(0, false);
        // Takes back the window rights that LimitMode has just given. Otherwise the try before the
        // grant would open a window and the refusal could not be seen.
        Global.StationCfg.Features3 = 0x20;   // limit mode, no window right
        // For a guarded kind the opener runs twice, first without and then with its right. The
        // refused try leaves no frame, so a count of exactly 1 holds afterwards in both branches.
        if (c.grant != nullptr) {
            c.open(Global);
            EXPECT_TRUE(Global.Frames.IsEmpty()) << "not without its right";
            c.grant(Global);
        }
        c.open(Global);
        ASSERT_EQ(Global.Frames.GetCount(), 1);
        EXPECT_EQ(Global.Frames.GetHead()->WindowKind, c.kind);
        // Frames always holds the new window; BlinkFrames holds it only for the kinds marked
        // refreshList.
        EXPECT_EQ(Global.BlinkFrames.GetCount(), c.refreshList ? 1 : 0);
        EXPECT_EQ(EntryText(1), GetWindowKindName(c.kind));
        EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
        // LimitMode rewrites Features3 and Features5 for the next case, but grants in Features2
        // and the product title stay. A new row that needs a right already granted there by an
        // earlier row would fail its refusal check.
        TearDown();
        SetUp();
    }
}

TEST_F(WindowOpeners, ALevelOneFromTheMenuBringsItsCompanionsInOneGroup)
{
    Global.Settings.LevelOneOpenTasChart = true;
    // The first argument marks a window that comes from a saved layout; the companion windows are
    // then not opened although the setting is on.
    Global.OpenLevelOne(true, _T("IBM"), _T(""));
    EXPECT_EQ(Global.Frames.GetCount(), 1) << "never from a layout";

    Global.OpenLevelOne(false, _T("IBM"), _T(""));
    ASSERT_EQ(Global.Frames.GetCount(), 4);
    EXPECT_EQ(Global.Frames.GetAt(Global.Frames.FindIndex(2))->WindowKind, Chart);
    EXPECT_EQ(Global.Frames.GetAt(Global.Frames.FindIndex(3))->WindowKind, TimeAndSales);
    EXPECT_EQ(Global.Frames.GetTail()->LinkGroup, 0) << "without AutoLink the Level I's own group";
    // The companions' entries come before the window that brought them.
    EXPECT_EQ(EntryText(2), GetWindowKindName(Chart));
    EXPECT_EQ(EntryText(3), GetWindowKindName(TimeAndSales));
    EXPECT_EQ(EntryText(4), GetWindowKindName(KindLevelOneOe));

    Global.Settings.LevelOneAutoLink = true;
    // Gives an open frame a group other than 0 before the next group is chosen, so the choice is
    // made with a group already in use.
    Global.Frames.GetHead()->LinkGroup = 1;
    Global.OpenLevelOne(false, _T("MSFT"), _T(""));
    ASSERT_EQ(Global.Frames.GetCount(), 7);
    // Index 4 is the new Level I, after the four frames from above; its chart and its time and
    // sales follow at 5 and 6. The three must carry the same group.
    const int group = Global.Frames.GetAt(Global.Frames.FindIndex(4))->LinkGroup;
    EXPECT_EQ(group, static_cast<int>(RGB(255, 255, 64))) << "the first pool colour no open frame carries";
    EXPECT_EQ(Global.Frames.GetAt(Global.Frames.FindIndex(5))->LinkGroup, group);
    EXPECT_EQ(Global.Frames.GetTail()->LinkGroup, group);
}

TEST_F(WindowOpeners, AListOrderEntryOutsideItsTemplateSectionNeedsKeep)
{
    EXPECT_EQ(Global.OpenListOrderEntry(_T("Basket"), nullptr, nullptr), nullptr) << "only with the ListOE switch";
    Global.CmdLine.ListOe = true;
    *Global.KindCounter(ListOe) = 2;
    // With the counter at 2 the window would use section Loe-2. That section has no Keep entry
    // yet, so the opener gives null, without a message box or a menu entry.
    EXPECT_EQ(Global.OpenListOrderEntry(_T("Basket"), nullptr, nullptr), nullptr);
    EXPECT_EQ(Global.Frames.GetCount(), 0);
    EXPECT_EQ(EntryCount(), 1);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());

    WritePrivateProfileString(_T("Loe-2"), _T("Keep"), _T("1"), Global.LastStateIni);
    // The refused try did not use up the number: the counter still stands at 2, so this window
    // gets the very section that has just been marked.
    CBaseFrame* kept = Global.OpenListOrderEntry(_T("Basket"), nullptr, nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->SectionName, CString(_T("Loe-2")));
    *Global.KindCounter(ListOe) = 0;
    // The counter at 0 leads to the template section, which opens without a Keep entry.
    EXPECT_NE(Global.OpenListOrderEntry(_T("Basket"), nullptr, nullptr), nullptr) << "the template section stays";
}

TEST_F(WindowOpeners, AFailedCreationLeavesNothingRegistered)
{
    // One kind fails in its frame and the other in its document, so both ways out of a failed
    // creation are covered by the same checks.
    UseTemplate(Clock, RUNTIME_CLASS(CBaseDoc), RUNTIME_CLASS(CBrokenFrame));
    UseTemplate(LevelTwo, RUNTIME_CLASS(CBrokenDoc), RUNTIME_CLASS(CStandInFrame));
    // One queued answer for each message box expected below.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Global.OpenClock(false);
    Global.OpenLevelTwo(false, _T("IBM"), _T(""));
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes)
        EXPECT_EQ(box.text, CString(_T("Failed to create empty document.")));
    EXPECT_EQ(Global.Frames.GetCount(), 0);
    EXPECT_EQ(Global.BlinkFrames.GetCount(), 0);
    // Just the placeholder is left, so neither failed window added an entry before it failed.
    EXPECT_EQ(EntryCount(), 1);
}

TEST_F(WindowOpeners, TheBlankFrameIsNeitherListedCountedNorInTheMenu)
{
    CBaseFrame* blank = Global.OpenBlankFrame();
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->WindowKind, 154);
    EXPECT_EQ(Global.BlankFrame, blank);
    EXPECT_FALSE(blank->IsWindowVisible());
    // The frame is reachable through Global.BlankFrame and not through the list, so TearDown's
    // loop would not close it. The test has to destroy it itself.
    EXPECT_TRUE(Global.Frames.IsEmpty());
    EXPECT_EQ(Global.CountWindowsOfKind(116), 0);
    EXPECT_EQ(EntryCount(), 1);
    // The clock allows a single window, so a blank frame wrongly counted as one would keep it from
    // opening.
    Global.OpenClock(false);
    EXPECT_EQ(Global.Frames.GetCount(), 1) << "the clock's single window is not the blank frame";
    blank->DestroyWindow();
    EXPECT_EQ(Global.BlankFrame, nullptr);
}

TEST_F(WindowOpeners, AStandInFrameKeepsItsPlacementInItsSection)
{
    Global.OpenWindow(104, {});
    CBaseFrame* frame = Global.Frames.GetHead();
    EXPECT_EQ(frame->SectionName, CString(_T("StockWatch-0")));
    EXPECT_EQ(EntryText(1), CString(_T("Watchlist")));
    // MoveWindow takes a width and a height, while the ini entry holds the right and bottom edges:
    // 40 + 300 = 340 and 50 + 200 = 250.
    frame->MoveWindow(40, 50, 300, 200);
    // The number chooses the section to write, so the placement goes to StockWatch-1 although the
    // frame was opened on StockWatch-0.
    frame->SaveSettings(1);
    EXPECT_EQ(GetPrivateProfileString(_T("StockWatch-1"), _T("WindowPos"), _T(""), Global.LastStateIni),
              CString(_T("40 50 340 250")));
    const std::filesystem::path png = std::filesystem::temp_directory_path() / ("qel-stand-in-frame-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), CString(png.c_str())));
    // Closing the first frame makes the next one the head of the list, which the code below relies
    // on.
    frame->DestroyWindow();

    *Global.KindCounter(104) = 1;
    // The counter at 1 ties this window to StockWatch-1, the section saved above, so it opens at
    // the stored rectangle.
    Global.OpenWindow(104, {});
    CRect rect;
    Global.Frames.GetHead()->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(40, 50, 340, 250));
    // Setting QEL_KEEP_PNG to some value leaves the picture in the temporary folder for a look by
    // eye.
    if (!std::getenv("QEL_KEEP_PNG"))
        std::filesystem::remove(png);
}

TEST_F(WindowOpeners, TheTradeSummaryOpensItsStandInUntilItsWindowComes)
{
    Global.OpenTradeSummary();
    ASSERT_EQ(Global.Frames.GetCount(), 1);
    CBaseFrame* frame = Global.Frames.GetHead();
    EXPECT_EQ(frame->SectionName, CString(_T("TradeSummary-0")));
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_EQ(caption, CString(_T("Trade Summary")));
    EXPECT_EQ(EntryText(1), CString(_T("Trade Summary")));
    // The frame is shown before it is grabbed, so that the picture is of a visible window.
    frame->ShowWindow(SW_SHOW);
    const std::filesystem::path png = std::filesystem::temp_directory_path() / ("qel-trade-summary-stand-in-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), CString(png.c_str())));
    if (!std::getenv("QEL_KEEP_PNG"))
        std::filesystem::remove(png);
}

TEST_F(WindowOpeners, EachWindowCommandReachesItsWindowAfterMoreThan200Frames)
{
    // Runs past the 199 slots there are. If closing a window did not give its slot back, the
    // windows opened after the loop would be left without one.
    for (int i = 0; i < 205; ++i) {
        Global.OpenWindow(LevelTwo, {});
        Global.Frames.GetTail()->DestroyWindow();
    }
    EXPECT_EQ(EntryCount(), 1) << "closed windows leave the menu";
    Global.OpenWindow(LevelTwo, {});
    Global.OpenWindow(TimeAndSales, {});
    // The tests below reach the frames through their slots, so it matters that the list keeps the
    // order of opening: first has slot 1 and second has slot 2.
    CBaseFrame* first = Global.Frames.GetHead();
    CBaseFrame* second = Global.Frames.GetTail();
    EXPECT_EQ(first->WindowId, 1) << "slots are reused";
    EXPECT_EQ(second->WindowId, 2);

    // A command id is the base of the command plus the window's slot. The bases for Close and
    // Restore, 1424 and 1624, lie 200 apart, so slots 1 to 199 stay inside their own block; 2424 +
    // 2 minimises the window in slot 2.
    Main->OnCmdMsg(2424 + 2, CN_COMMAND, nullptr, nullptr);   // Minimize
    EXPECT_TRUE(second->IsIconic());
    EXPECT_FALSE(first->IsIconic());
    Main->OnCmdMsg(1624 + 2, CN_COMMAND, nullptr, nullptr);   // Restore
    EXPECT_FALSE(second->IsIconic());
    Main->OnCmdMsg(1424 + 1, CN_COMMAND, nullptr, nullptr);   // Close
    // After Close the pointer is just compared against the open frames, not followed.
    EXPECT_FALSE(Global.IsFrameOpen(first));
    EXPECT_EQ(Global.Frames.GetCount(), 1);
    EXPECT_EQ(EntryCount(), 2);
    // The command counts as handled even though slot 1 is empty by now, and the remaining window
    // is not touched.
    EXPECT_TRUE(Main->OnCmdMsg(1424 + 1, CN_COMMAND, nullptr, nullptr)) << "a free slot does nothing";
}

TEST_F(WindowOpeners, AFreshMenuOfALoginListsTheOpenWindowsAgain)
{
    Global.OpenWatchlist(false);
    Global.OpenClock(false);
    // Has to be set before the menus are loaded, because the fresh menu leaves out its placeholder
    // once the restore is finished. From then on the entries start at position 0.
    Global.RestoreFinished = true;
    Main->LoadMenusAndToolBars();
    ASSERT_EQ(EntryCount(), 2) << "the placeholder went with the restore";
    EXPECT_EQ(EntryText(0), CString(_T("Watchlist")));
    CBaseFrame* clock = Global.Frames.GetTail();
    // Uses the slot the clock had before the reload, which shows that the fresh menu did not hand
    // out new numbers.
    Main->OnCmdMsg(1424 + static_cast<UINT>(clock->WindowId), CN_COMMAND, nullptr, nullptr);
    EXPECT_FALSE(Global.IsFrameOpen(clock));
    EXPECT_EQ(EntryCount(), 1);
}

TEST_F(WindowOpeners, EntriesDoubleAmpersandsAndFollowTheWindowsCaption)
{
    UseTemplate(Clock, RUNTIME_CLASS(CBaseDoc), RUNTIME_CLASS(CFixedFrame));
    Global.OpenClock(false);
    Global.OpenWindow(LevelTwo, {});
    // Without a maximise box the entry offers no Restore, Size or Maximize, while the ordinary
    // Level II frame below offers the full list.
    EXPECT_EQ(EntryCommands(1), (std::vector<CString>{_T("Bring To Front"), _T("Move"), _T("Minimize"), _T("Close")}));
    EXPECT_EQ(EntryCommands(2), (std::vector<CString>{_T("Bring To Front"), _T("Restore"), _T("Move"), _T("Size"),
                                                      _T("Minimize"), _T("Maximize"), _T("Close")}));
    Main->SetWindowMenuText(Global.Frames.GetTail(), _T("P&L"));
    EXPECT_EQ(EntryText(2), CString(_T("P&&L")));

    // A list text with an ampersand, as the opener lists it and as the
    // fresh menu of a later login lists it again.
    UseTemplate(TimeAndSales, RUNTIME_CLASS(CBaseDoc), RUNTIME_CLASS(CProfitFrame));
    // The third window, so its entry is at position 3 behind the placeholder. After the reload the
    // placeholder is gone and the same entry is read at position 2.
    Global.OpenWindow(TimeAndSales, {});
    EXPECT_EQ(EntryText(3), CString(_T("P&&L")));
    Global.RestoreFinished = true;
    Main->LoadMenusAndToolBars();
    EXPECT_EQ(EntryText(2), CString(_T("P&&L")));
}

// Every window's "&Open Windows" entry shows the image that the main menu
// shows on the command that opens its kind.
TEST_F(WindowOpeners, EachOpenWindowsEntryShowsTheImageOfItsKindsMenuCommand)
{
    LimitMode(0, false);
    // These rights are added after LimitMode, which would otherwise wipe the ones in Features5.
    Global.StationCfg.Features |= CGlobal::MaintenanceRight;
    Global.StationCfg.Features2 |= CGlobal::LocateMonitorRight | CGlobal::TraderListRight | CGlobal::AccountListRight;
    Global.StationCfg.Features5 |= CGlobal::CardedTradeRight | 0x2; // and every account's orders
    Global.StationCfg.RegionFlags |= 0x8;
    Global.ProductTitle = _T("Brindlecourt Trader");
    // Comes after the flags and the product title are set, because the station menus are built
    // from them. The lookups by command id further down need the items to be in the menu.
    Global.ApplyStationMenus();

    // The algo window's command is a tool bar button only: no menu item.
    const std::map<int, UINT> commandOfKind = {
        {101, 32892}, {102, 32882}, {104, 32781}, {105, 32808}, {106, 32823}, {108, 32775}, {110, 32825},
        {111, 32829}, {116, 32812}, {117, 32836}, {120, 32858}, {122, 32847}, {124, 32881}, {125, 32864},
        {126, 32874}, {129, 32875}, {135, 32929}, {138, 33141}, {139, 33167}, {141, 33169}, {142, 33207},
        {143, 33222}, {145, 33259}, {146, 33290}, {150, 33329}, {152, 33373}, {153, 33359}, {156, 32774},
        {158, 33471}, {161, 33475}, {162, 33391}, {166, 33392}, {171, 33971}, {173, 33497},
        {174, 33972},
    };
    // The opening order below is free, since the check goes by the kind of each frame; what counts
    // is that the kinds in the map are opened at least once.
    Global.OpenLevelOne(false, CString(), CString());
    Global.OpenLevelTwo(false, CString(), CString());
    Global.OpenTimeAndSales(0, CString());
    Global.OpenChart(0, CString());
    Global.OpenOptionsOrderEntry(false, CString(), CString());
    Global.OpenMiniOrderEntry(CString(), CString());
    Global.OpenDome(CString(), CString(), CString());
    Global.OpenWatchlist(false);
    Global.OpenTradingMonitor(CString(), CString(), 0);
    Global.OpenPositionSummary(nullptr);
    Global.OpenGlobalPositionSummary();
    Global.OpenGroupRisk();
    Global.OpenOptionsRisk(CString());
    Global.OpenOptionsChain();
    Global.OpenOptionsMostActive();
    Global.OpenRisersAndFallers();
    Global.OpenScanner();
    Global.OpenTopTen();
    Global.OpenFundamentalData();
    Global.OpenNews(CString());
    Global.OpenExchangeAlerts(CString());
    Global.OpenImbalanceMonitor();
    Global.OpenCardedTradeEntry();
    Global.OpenTradeSummary();
    Global.OpenTradeMaintenance(0, CString(), 0);
    Global.OpenAlgoOrderEntry(nullptr);
    Global.OpenActivityMonitor();
    Global.OpenLocateMonitor();
    Global.OpenRssFeeds();
    Global.OpenBookOfBrokers();
    Global.OpenMessenger(false);
    Global.OpenClock(false);
    Global.OpenNotificationLog(false);
    Global.OpenVopGroupOrder();
    OpenTraderList();
    OpenAccountList();

    // Gives the image of a menu item, or null when the item does not exist or has no image. The
    // item argument is a position or a command id, depending on byPosition; cbSize must be filled
    // in for the call to succeed.
    const auto imageOf = [](CMenu* menu, UINT item, bool byPosition) -> HBITMAP {
        MENUITEMINFO info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_BITMAP;
        return menu->GetMenuItemInfo(item, &info, byPosition ? TRUE : FALSE) ? info.hbmpItem : nullptr;
    };
    CMenu* entries = Main->GetMenu()->GetSubMenu(Main->FindOpenWindowsMenu());
    std::set<int> seen;
    int entry = 1; // after the placeholder
    for (POSITION pos = Global.Frames.GetHeadPosition(); pos != nullptr; ++entry) {
        const int kind = Global.Frames.GetNext(pos)->WindowKind;
        SCOPED_TRACE(GetWindowKindName(kind).GetString());
        seen.insert(kind);
        const auto command = commandOfKind.find(kind);
        // A kind without a command in the map is passed over, but entry still moves on in the loop
        // header, so the later pairs stay in step.
        if (command == commandOfKind.end())
            continue;
        const HBITMAP expected = imageOf(Main->GetMenu(), command->second, false);
        // Two missing images would compare as equal, so the command's image has to exist before
        // the comparison means something.
        ASSERT_NE(expected, nullptr) << "the menu's command " << command->second << " shows an image";
        EXPECT_EQ(imageOf(entries, static_cast<UINT>(entry), true), expected);
    }
    // Catches an opener that was silently refused: its kind would have no frame, and the loop
    // above would not notice the gap.
    for (const auto& [kind, command] : commandOfKind)
        EXPECT_EQ(seen.count(kind), 1u) << "a window of kind " << kind;
}

TEST_F(WindowOpeners, PastSlot199AnEntryListsItsCommandsDisabled)
{
    // Slots run from 1 to 199, so the 200th window gets none and its WindowId is 0.
    for (int i = 0; i < 200; ++i)
        Global.OpenWindow(LevelTwo, {});
    ASSERT_EQ(Global.Frames.GetCount(), 200);
    CBaseFrame* last = Global.Frames.GetTail();
    EXPECT_EQ(last->WindowId, 0);
    // Position 200 is the last entry: the placeholder at 0, then the 200 windows at 1 to 200.
    CMenu* popup = Main->GetMenu()->GetSubMenu(Main->FindOpenWindowsMenu())->GetSubMenu(200);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->GetMenuState(0, MF_BYPOSITION) & MF_GRAYED, 0u);
    // Closing one frees its slot for the next window.
    Global.Frames.GetHead()->DestroyWindow();
    // The head of the list had slot 1, so the new window takes that one. The window without a slot
    // is still open at this point.
    Global.OpenWindow(LevelTwo, {});
    EXPECT_EQ(Global.Frames.GetTail()->WindowId, 1);
}

} // namespace

namespace {

// The open menu on the screen, grabbed from inside its loop, then closed.
POINT g_menuAt{0, 0};
// A timer procedure gets no user data, so its input and its result pass through these two
// variables.
bool g_menuGrabbed = false;
void GrabOpenMenu(HWND, UINT, UINT_PTR, DWORD)
{
    // A small margin to the left and above, and room for the menu to the right and below, measured
    // from the point where the menu opens.
    const RECT area{g_menuAt.x - 4, g_menuAt.y - 4, g_menuAt.x + 260, g_menuAt.y + 120};
    const qel::gui::CWindowImage image = qel::gui::GrabScreen(area);
    const std::filesystem::path png = std::filesystem::temp_directory_path() / ("qel-open-windows-menu-" + std::to_string(::getpid()) + ".png");
    g_menuGrabbed = !image.IsNull() && image.SavePng(CString(png.c_str()));
    // Ends the menu's own loop, so that TrackPopupMenu returns; without it the test would wait
    // there for input that does not come.
    EndMenu();
}

TEST_F(WindowOpeners, TheOpenWindowsMenuListsEachWindowOnTheScreen)
{
    if (!qel::gui::OnRealDisplay())
        GTEST_SKIP() << "the menu is grabbed from a real display (the Xvfb run)";
    Main->MoveWindow(0, 0, 640, 200);
    Main->ShowWindow(SW_SHOW);
    Global.OpenWatchlist(false);
    Global.OpenLevelOne(false, _T("IBM"), CString());
    Global.OpenClock(false);
    Main->SetWindowMenuText(Global.Frames.GetTail(), _T("P&L Clock"));
    CMenu* windows = Main->GetMenu()->GetSubMenu(Main->FindOpenWindowsMenu());
    // The position must be set before the timer starts, since the timer procedure reads it to
    // choose the area to grab.
    g_menuAt = {100, 60};
    g_menuGrabbed = false;
    ::SetTimer(Main->GetSafeHwnd(), 77, 400, GrabOpenMenu);
    // Blocks in a message loop of its own until the menu is closed. The timer still fires in that
    // loop, which is how the menu can be grabbed while it is open. The timer is repeating, so it
    // is stopped straight afterwards.
    windows->TrackPopupMenu(TPM_LEFTALIGN, g_menuAt.x, g_menuAt.y, Main);
    ::KillTimer(Main->GetSafeHwnd(), 77);
    EXPECT_TRUE(g_menuGrabbed);
}

// The general codes with which a local client opens windows.
class ClientWindowCodes : public WindowOpeners {
protected:
    // Replaces the base class's SetUp in the test bodies too, so renewing the fixture by hand also
    // brings a new client with its socket.
    void SetUp() override
    {
        WindowOpeners::SetUp();
        // Every window right, no count limit.
        Global.StationCfg.Features = CGlobal::MaintenanceRight;
        Global.StationCfg.Features2 = CGlobal::LocateMonitorRight;
        Global.StationCfg.Features3 = 0x20 | 0x3FE00000 | 0xC;
        Global.CmdLine.ListOe = true;
        // A new one each time: the openers' TearDown deletes its socket.
        Client = std::make_unique<FramePeer>();
        Client->Socket->State = LinkStates::Ok;
        Client->Socket->ProcessType = 118;
        // Deliver puts the same number in SourceThreadId, so a message names the thread of the
        // client that sends it.
        Client->Socket->ThreadId = 77;
        // From here on TearDown deletes the socket through the list, and it must not be used after
        // that.
        Global.ClientSockets.AddTail(Client->Socket);
    }
    // Passes a general message through Receive first, so the handler gets it as a received frame
    // and not as the object built here.
    void Deliver(int code, const std::string& text)
    {
        CGeneralMsg msg;
        msg.Action = code;
        msg.Value = text.c_str();
        msg.SourceThreadId = 77;
        auto frame = Receive(msg);
        // ASSERT_TRUE returns from Deliver alone; the calling test goes on and fails at its own
        // checks.
        ASSERT_TRUE(frame);
        Global.MsgHandler->HandleMsg(frame.get(), Client->Socket);
    }
    // The kinds stand in the order of Global.Frames, so a comparison with a list checks the order
    // of opening as well as the number of windows.
    std::vector<int> OpenKinds() const
    {
        std::vector<int> kinds;
        for (POSITION pos = Global.Frames.GetHeadPosition(); pos != nullptr;)
            kinds.push_back(Global.Frames.GetNext(pos)->WindowKind);
        return kinds;
    }

    std::unique_ptr<FramePeer> Client;
};

TEST_F(ClientWindowCodes, EachCodeOpensItsWindow)
{
    struct Case {
        int code;
        const char* text;
        int kind;
    };
    // The rows also show what the field readers accept: blanks around ACC1 in code 66 and a
    // negative number in code 67. Code 69 takes a side, x, y and then one or more symbols.
    const Case cases[] = {
        {24, "IBM", 101},
        {25, "IBM", 102},
        {33, "IBM", 120},
        {34, "IBM", 122},
        {35, "IBM", 105},
        {36, "IBM", 141},
        {39, "", 150},
        {42, "", 108},
        {66, "1234, ACC1 ,E", 112},
        {67, "-5,ACC1,O", 111},
        {68, "1234,E", 109},
        {69, "BUY,10,20,IBM,MSFT", 136},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Deliver(c.code, c.text);
        // Compares the whole list, so a code that opened its window and a second one would fail
        // too.
        EXPECT_EQ(OpenKinds(), std::vector<int>{c.kind});
        TearDown();
        SetUp();
    }
}

TEST_F(ClientWindowCodes, AMissingMalformedOrOverLongFieldOpensNothing)
{
    // 256 characters are longer than the fields accept; the text is used for a symbol and for an
    // account.
    const std::string longText(256, 'X');
    struct Case {
        int code;
        std::string text;
    };
    // Numbers must be numbers from end to end: 12x is not read as 12, and 99999999999 does not fit
    // in 32 bits. A field that is there but empty is refused like a missing one.
    const Case cases[] = {
        {24, ""},
        {24, longText},
        {66, "1234,ACC1"},
        {66, "12x,ACC1,E"},
        {66, "1234,,E"},
        {66, "1234," + longText + ",E"},
        {67, "99999999999,ACC1,E"},
        {68, "1234"},
        {68, ",E"},
        {69, "BUY,10,20"},
        {69, "BUY,ten,20,IBM"},
    };
    // The fixture is not renewed here, since no row may open a window. One opened by mistake would
    // make the later rows fail as well, so the first failure is the one to look at.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SCOPED_TRACE(c.text.substr(0, 20));
        Deliver(c.code, c.text);
        EXPECT_TRUE(OpenKinds().empty());
    }
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
}

TEST_F(ClientWindowCodes, OpenSingleWindowsAreRaisedOrLeftAlone)
{
    // The exchange alerts window for a second symbol comes forward; the
    // locate monitor opens once, and not without the station's right.
    Deliver(34, "IBM");
    // The messenger opens second and gives the alerts window something to come in front of.
    Deliver(42, "");
    ASSERT_EQ(OpenKinds(), (std::vector<int>{122, 108}));
    // Window activation goes through pending messages, so they are handled before and after the
    // next code; otherwise the foreground check might see an old state.
    qel::gui::PumpPending();
    Deliver(34, "MSFT");
    qel::gui::PumpPending();
    // The head of the list is the alerts window from the first message, now raised for a second
    // symbol, and no third window has appeared.
    EXPECT_EQ(CWnd::GetForegroundWindow(), static_cast<CWnd*>(Global.Frames.GetHead()));
    EXPECT_EQ(OpenKinds().size(), 2u);

    Deliver(39, "");
    Deliver(39, "");
    EXPECT_EQ(Global.CountWindowsOfKind(150), 1);
    TearDown();
    SetUp();
    // SetUp grants LocateMonitorRight each time, so the flags are cleared after it and not before.
    Global.StationCfg.Features2 = 0;
    Deliver(39, "");
    EXPECT_TRUE(OpenKinds().empty());
}

TEST_F(ClientWindowCodes, AListOrderEntryComesToTheFrontAtTheClientsPoint)
{
    // Opens another window first, so that the list order entry has to take the foreground from it.
    Deliver(42, "");
    qel::gui::PumpPending();
    Deliver(69, "SELL,-3,40,IBM,MSFT,AAPL");
    qel::gui::PumpPending();
    ASSERT_EQ(OpenKinds(), (std::vector<int>{108, 136}));
    EXPECT_EQ(CWnd::GetForegroundWindow(), static_cast<CWnd*>(Global.Frames.GetTail()));
    // The point from the message is kept in Global as it came; x may be negative, and -3 is
    // neither refused nor raised to 0.
    EXPECT_EQ(Global.PendingListPosition.x, -3);
    EXPECT_EQ(Global.PendingListPosition.y, 40);
}

} // namespace
