/*
 * Checks the global object's defaults, what its destructor frees and leaves alone, and the
 * services that it lends to the cache, the controls and the language helpers. Ownership is tested
 * with subclasses that count their destructions per tag in one shared map, which the fixture
 * empties before a test. Drawing objects are followed by their raw handles, which can still be
 * queried once the wrappers are gone. Several tests touch state that outlives the global object,
 * such as the language map and the message box records, and clear it themselves.
 */
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/startup/SystemVersion.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/ProgressWnd.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Manager/protocol/UiLanguage.h"
#include "FrontEnd/Messages/BaseMsg.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/Wnd.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Counts destructions per tag, so that a leak or a second free shows.
std::map<int, int> g_freed;

// The tag tells the instances apart in g_freed: a missing tag is a leak, and a count above 1 a
// second free.
class CountedMsg : public CBaseMsg {
public:
    explicit CountedMsg(int tag) : CBaseMsg(MsgTypes::QuoteMsg), m_tag(tag) {}
    ~CountedMsg() override { ++g_freed[m_tag]; }

private:
    int m_tag;
};

class CountedThread : public CSocketThread {
public:
    // The thread is built without a window and is not started here; only its destruction matters.
    CountedThread(CInboundQueue& queue, int tag) : CSocketThread(HWND{}, queue), m_tag(tag) {}
    ~CountedThread() override { ++g_freed[m_tag]; }

private:
    int m_tag;
};

// Adds the same counting to any class that has a default constructor and a virtual destructor.
template <class Base> class Counted : public Base {
public:
    explicit Counted(int tag) : m_tag(tag) {}
    ~Counted() override { ++g_freed[m_tag]; }

private:
    int m_tag;
};

class GlobalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // The map is shared by the whole program, so counts left by an earlier test would break
        // the comparison of the full map.
        g_freed.clear();
    }
};

TEST_F(GlobalTest, StartsWithItsDefaults)
{
    const __time64_t before = _time64(nullptr);
    CGlobal global;
    // The start time is bracketed by two clock readings, so the check holds even if the second
    // changes in between.
    EXPECT_GE(global.StartTime, before);
    EXPECT_LE(global.StartTime, _time64(nullptr));
    EXPECT_EQ(global.RefreshPeriod, 250u);
    EXPECT_EQ(global.BannerColour, 0x2D2D2Du);
    EXPECT_EQ(global.LastStateIni, L".\\$QelLast.ini");
    EXPECT_TRUE(global.DayBuyingPower);
    EXPECT_TRUE(global.GroupMoveEnabled);
    EXPECT_TRUE(global.EditionFlag);
    EXPECT_FALSE(global.LoginComplete);
    EXPECT_EQ(global.InboundQueue.GetCount(), 0);
    for (const ServerEndpoint& endpoint : global.ChosenEndpoints) {
        EXPECT_FALSE(endpoint.IsSet());
        EXPECT_EQ(endpoint.Port, 0);
    }
    // The system is not Windows: neither of its looks.
    EXPECT_FALSE(global.IsWindows10);
    EXPECT_FALSE(global.IsWindows11);
}

TEST_F(GlobalTest, DestroysCleanlyBeforeAnyLogin)
{
    // No handle, worker or connection exists; every step meets nulls.
    auto global = std::make_unique<CGlobal>();
    global.reset();
    SUCCEED();
}

// Gives the global object one or more items by each owning route: the queue, the thread list and
// the single pointers. The tags are grouped by kind, so a failure points at the route.
TEST_F(GlobalTest, DestructionFreesQueuedMessagesAndOwnedObjectsOnce)
{
    auto global = std::make_unique<CGlobal>();
    for (int tag = 1; tag <= 3; ++tag)
        global->InboundQueue.QueueInboundMsg(std::make_unique<CountedMsg>(tag), 7);
    global->SocketThreads.AddTail(new CountedThread(global->InboundQueue, 10));
    global->SocketThreads.AddTail(new CountedThread(global->InboundQueue, 11));
    global->BridgeThread = new CountedThread(global->InboundQueue, 12);
    global->LayoutProgress = new Counted<CProgressWnd>(20);
    global->RegistrationDlg = new Counted<CWnd>(21);
    global->StatsDlg = new Counted<CWnd>(22);
    // Frames are the main frame's to close; the destructor leaves them.
    Counted<CWnd> frameStandIn(30);
    // This window lives on the stack. If the destructor deleted it, tag 30 would turn up in the
    // map.
    global->ModalWindow = &frameStandIn;

    global.reset();
    const std::map<int, int> want = {{1, 1}, {2, 1}, {3, 1}, {10, 1}, {11, 1}, {12, 1}, {20, 1}, {21, 1}, {22, 1}};
    EXPECT_EQ(g_freed, want);
}

TEST_F(GlobalTest, DestructionReleasesTheSharedDrawingObjects)
{
    auto global = std::make_unique<CGlobal>();
    ASSERT_TRUE(global->Pens[0].CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    // The brushes are held by pointer and the pens by value. Slots 0 and 10 are both filled, so
    // that a release loop that stops short shows.
    global->Brushes[0] = new CBrush;
    ASSERT_TRUE(global->Brushes[0]->CreateSolidBrush(global->BannerColour));
    global->Brushes[10] = new CBrush;
    ASSERT_TRUE(global->Brushes[10]->CreateSolidBrush(RGB(255, 255, 255)));
    global->Font = new CFont;
    ASSERT_TRUE(global->Font->CreatePointFont(80, L"Microsoft Sans Serif"));
    ASSERT_TRUE(global->MemoryDCs[4].CreateCompatibleDC(nullptr));
    ASSERT_TRUE(global->WindowMenu.CreatePopupMenu());

    // The handles are copied out first, because the wrappers can't be asked after the reset.
    const HGDIOBJ pen = global->Pens[0].GetSafeHandle();
    const HGDIOBJ firstBrush = global->Brushes[0]->GetSafeHandle();
    const HGDIOBJ lastBrush = global->Brushes[10]->GetSafeHandle();
    const HGDIOBJ font = global->Font->GetSafeHandle();
    const HMENU menu = global->WindowMenu.GetSafeHmenu();
    // Proves that the handle is live beforehand; otherwise the zero expected after the reset would
    // show nothing.
    ASSERT_NE(GetObjectType(pen), 0u);

    global.reset();
    EXPECT_EQ(GetObjectType(pen), 0u);
    EXPECT_EQ(GetObjectType(firstBrush), 0u);
    EXPECT_EQ(GetObjectType(lastBrush), 0u);
    EXPECT_EQ(GetObjectType(font), 0u);
    EXPECT_FALSE(IsMenu(menu));
}

TEST_F(GlobalTest, KindCountersCoverEveryKindAndNothingElse)
{
    CGlobal global;
    ASSERT_NE(global.KindCounter(101), nullptr);
    ASSERT_NE(global.KindCounter(175), nullptr);
    // The two pointers lie 175 - 101 = 74 counters apart, so the kinds map to consecutive slots of
    // one array.
    EXPECT_EQ(global.KindCounter(175) - global.KindCounter(101), 74);
    EXPECT_EQ(*global.KindCounter(156), 0);
    EXPECT_EQ(global.KindCounter(100), nullptr);
    EXPECT_EQ(global.KindCounter(176), nullptr);
}

TEST_F(GlobalTest, TheLanguageCodeIsTheOneTheProfileHelpersRead)
{
    CGlobal global;
    global.SetLanguageCode(L"POR");
    EXPECT_EQ(GetUiLanguage(), L"POR");
    // The label is set through the member and looked up through the free helper, which shows that
    // both use the same map.
    global.m_mapKeywordToLabel.SetAt(L"Buy", L"Compra");
    CString display;
    EXPECT_TRUE(LanguageReadMap().Lookup(L"Buy", display));
    EXPECT_EQ(display, L"Compra");
    // The code and the map outlive this object, so both are put back for the tests that follow.
    global.SetLanguageCode(L"ENG");
    LanguageReadMap().RemoveAll();
}

// Major version 10 covers both systems, and the build number decides: 21999 is still 10, 22000 is
// 11. A major version of 11 counts as both whatever its build.
TEST(SystemVersion, Windows11StartsAtBuild22000)
{
    struct Case {
        unsigned major, build;
        bool ten, eleven;
    };
    const Case cases[] = {
        {6, 9600, false, false},
        {10, 19045, true, false},
        {10, 21999, true, false},
        {10, 22000, true, true},
        {11, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.build);
        EXPECT_EQ(IsWindows10OrLater(c.major), c.ten);
        EXPECT_EQ(IsWindows11OrLater(c.major, c.build), c.eleven);
    }
}

TEST_F(GlobalTest, TheCacheReportsAnUnwritableFileInAMessageBox)
{
    auto global = std::make_unique<CGlobal>();
    qel::gui::ClearMessageBoxAnswers();
    qel::gui::TakeMessageBoxRecords();
    // The answer is queued beforehand so that the box closes without a user.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    global->Cache.ReportUnwritableFile(L".\\$QelSymInfo.dat");
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_STREQ(boxes[0].text, L"Unable to open .\\$QelSymInfo.dat.");
    // The mask drops the button bits, so only the icon is compared.
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));

    global->ServerTimeDelta = 3600;
    const __time64_t now = _time64(nullptr);
    // The clock may tick between the two readings, hence the tolerance of 2 s.
    EXPECT_NEAR(static_cast<double>(global->Cache.ServerNow()), static_cast<double>(now + 3600), 2);
}

} // namespace

TEST_F(GlobalTest, AnswersTheControlsLinkGroupsAndQuantityShortcuts)
{
    {
        CGlobal global;
        // Declared after the global object, the frames are destroyed before it at the end of the
        // block.
        CBaseFrame unlinked, red, blue, alsoRed;
        red.LinkGroup = 2;
        blue.LinkGroup = 5;
        alsoRed.LinkGroup = 2;
        for (CBaseFrame* frame : {&red, &unlinked, &blue, &alsoRed})
            global.Frames.AddTail(frame);
        // Groups come out in frame order with repeats kept and a space after each; the unlinked
        // frame adds nothing.
        EXPECT_EQ(GetOpenLinkGroups(), L"2 5 2 ");
        global.Settings.QtyShortcuts = false;
        EXPECT_FALSE(QtyShortcuts());
        // The list holds plain pointers to stack objects, so emptying it destroys no frame.
        global.Frames.RemoveAll();
        EXPECT_EQ(GetOpenLinkGroups(), L"");
    }
    EXPECT_TRUE(QtyShortcuts()) << "the default once the global object is gone";
}
