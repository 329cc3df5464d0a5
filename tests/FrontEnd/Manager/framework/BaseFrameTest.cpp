// The base frame on its own: the answers of a frame that overrides nothing,
// the size a create asked for, the icons by kind, the sequence numbers and
// the one snapping pass after the create, the window title with its
// prefixes, the close convention and what a destroyed link target leaves.
#include "FrameTestSupport.h"

#include "FrontEnd/Manager/framework/BaseDoc.h"
#include "FrontEnd/Manager/framework/FrameBehaviour.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/View.h"

#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Builds real frame windows and reads back the state they leave in their public members, their
// captions and the installed host. A test makes its frame, creates the window, acts on it by
// messages or direct calls, and destroys the window before the frame object goes out of scope. The
// tests that need titles or a link target install a local host with SetFrameBehaviourHost; that
// call names no frame, so the host serves whatever frame asks, and null must be put back before
// the local ends. Work that a create posts runs only when the messages are pumped.
QEL_USE_RESOURCES(BaseFrameTest);

namespace {

// A frame the test owns.
class COwnedFrame : public CBaseFrame {
public:
    using CBaseFrame::CBaseFrame;

protected:
    // The framework's frame window deletes itself at this point. The empty override leaves
    // ownership with the test, so a frame can live on the stack or in a unique_ptr and can still
    // be read after its window is gone.
    void PostNcDestroy() override {}
};

class BaseFrameTest : public ::testing::Test {
protected:
    void SetUp() override { qel::gui::EnsureToolkit(); }
    // A create posts its snapping pass, and most tests end without pumping. Draining here keeps
    // such messages from running in the next test.
    void TearDown() override { qel::gui::PumpPending(); }
};

TEST_F(BaseFrameTest, TheRunTimeClassMakesFramesAndTellsThemFromOtherFrameWindows)
{
    // CreateObject hands over a heap object. It never gets a window, so nothing but the unique_ptr
    // deletes it.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CBaseFrame)->CreateObject());
    ASSERT_NE(dynamic_cast<CBaseFrame*>(made.get()), nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    COwnedFrame frame;
    EXPECT_TRUE(frame.IsKindOf(RUNTIME_CLASS(CBaseFrame)));
    std::unique_ptr<CFrameWnd> plain(new CFrameWnd);
    EXPECT_FALSE(plain->IsKindOf(RUNTIME_CLASS(CBaseFrame)));
}

TEST_F(BaseFrameTest, ADefaultFrameHasNoSymbolAndListsItsTitle)
{
    COwnedFrame frame(101);
    EXPECT_EQ(W(frame.GetSymbol()), L"");
    EXPECT_EQ(W(frame.GetWindowListText()), L"") << "no window yet";
    ASSERT_TRUE(frame.Create(nullptr, L"Level I"));
    EXPECT_EQ(W(frame.GetSymbol()), L"");
    EXPECT_EQ(W(frame.GetWindowListText()), L"Level I");
    frame.DestroyWindow();
}

TEST_F(BaseFrameTest, ACreateRecordsTheSizeItAskedForOnlyWithBothSides)
{
    struct Case { const char* what; int width, height; bool requested; };
    // One zero side is enough for the create to count as having no requested size. The 1 by 1 case
    // still counts as a request, even though the window may come out larger.
    const Case cases[] = {
        {"width 0", 0, 300, false},
        {"height 0", 400, 0, false},
        {"both", 400, 300, true},
        {"smaller than a window can be", 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COwnedFrame frame(101);
        // The rectangle takes corners, not sizes: 400 by 300 becomes (50, 60, 450, 360), and width
        // 0 makes left and right both 50.
        ASSERT_TRUE(frame.Create(nullptr, L"Sized", WS_OVERLAPPEDWINDOW, CRect(50, 60, 50 + c.width, 60 + c.height)));
        EXPECT_EQ(frame.SizeRequested, c.requested);
        CRect actual;
        frame.GetWindowRect(&actual);
        // WindowRect holds the size the window really got, whether or not a size was requested.
        EXPECT_EQ(frame.WindowRect, actual);
        if (c.requested) {
            EXPECT_EQ(frame.RequestedWidth, c.width);
            EXPECT_EQ(frame.RequestedHeight, c.height);
            // The adjustment is requested minus actual. If a request of 1 produced a window 120
            // wide, it would be 1 - 120 = -119.
            EXPECT_EQ(frame.WidthAdjust, c.width - actual.Width());
            EXPECT_EQ(frame.HeightAdjust, c.height - actual.Height());
        } else {
            // Without a request there is nothing to compare with, so the adjustments stay 0 and do
            // not become the negated window size.
            EXPECT_EQ(frame.WidthAdjust, 0);
            EXPECT_EQ(frame.HeightAdjust, 0);
        }
        frame.DestroyWindow();
    }
}

TEST_F(BaseFrameTest, IconsComeByKindFromTheTableAndFramesAreNumberedInOrder)
{
    struct Case { int kind; int icon; };
    // The last three kinds have no icon of their own and answer 0. Kind 110 is used again below as
    // the frame without icons.
    const Case cases[] = {{101, 376}, {131, 129}, {153, 2308}, {174, 2401}, {109, 256}, {0, 0}, {110, 0}, {175, 0}};
    for (const Case& c : cases) {
        COwnedFrame frame(c.kind);
        EXPECT_EQ(frame.GetKindIconId(), c.icon) << c.kind;
    }

    // The two frames are constructed back to back, because a frame made between them would take a
    // number too. Only the difference is checked, as frames made earlier have already moved the
    // count.
    COwnedFrame level1(101);
    COwnedFrame other(110);
    EXPECT_EQ(other.SequenceNumber, level1.SequenceNumber + 1);
    ASSERT_NE(level1.FocusIcon, nullptr) << "icon 318, whatever the kind";
    EXPECT_NE(other.FocusIcon, nullptr);
    EXPECT_EQ(level1.SmallIcon, nullptr) << "loaded with the window";
    ASSERT_TRUE(level1.Create(nullptr, L"Level I"));
    ASSERT_TRUE(other.Create(nullptr, L"Traders"));
    ASSERT_NE(level1.SmallIcon, nullptr);
    ASSERT_NE(level1.LargeIcon, nullptr);
    EXPECT_NE(level1.SmallIcon, level1.LargeIcon);
    EXPECT_EQ(other.SmallIcon, nullptr) << "a kind without an icon";
    EXPECT_EQ(other.LargeIcon, nullptr);
    level1.DestroyWindow();
    other.DestroyWindow();
}

// Counts the WM_EXITSIZEMOVE messages that reach the frame.
class CSnapCountFrame : public COwnedFrame {
public:
    CSnapCountFrame() : COwnedFrame(101) {}
    int exits = 0;

protected:
    // Counts first and then passes the message on, so the frame's own handling still runs. It is
    // the message map entry below that brings the message here, not a virtual override.
    afx_msg void OnExitSizeMove()
    {
        ++exits;
        CBaseFrame::OnExitSizeMove();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSnapCountFrame, COwnedFrame)
    ON_WM_EXITSIZEMOVE()
END_MESSAGE_MAP()

TEST_F(BaseFrameTest, ANewWindowSnapsOnceAfterItsCreate)
{
    CSnapCountFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, L"Level I"));
    EXPECT_EQ(frame.exits, 0) << "posted, not sent";
    qel::gui::PumpPending();
    // The second pump gives a pass that posts another one the chance to show up as a count of 2.
    qel::gui::PumpPending();
    EXPECT_EQ(frame.exits, 1);
    frame.DestroyWindow();
}

// ComposeTitle is called on the class with plain values, so this test needs neither a window nor
// the fixture.
TEST(WindowTitle, PrefixesThatHoldAreInFrontOnceAndInOrder)
{
    // Serves as an expected result and also as an input, which shows that composing a composed
    // title adds nothing.
    const wchar_t* full = L"DEMO SYSTEM - Market Data Delayed - DESK2 - Level I";
    struct Case { const char* what; const wchar_t* title; const wchar_t* label; bool delayed, demo; const wchar_t* want; };
    // Known prefixes are taken off the front, in whatever order they stand, and those that hold
    // are put back as demo, delayed, label. With the flags cleared, the full title is reduced to
    // "Level I" and becomes "DESK2 - Level I". Stripping ends at the first text that is not a
    // prefix: "TRADER2 - " does not match the label "2", and a "DEMO SYSTEM - " after "Level I" is
    // part of the title.
    const Case cases[] = {
        {"label and both flags", L"Level I", L"DESK2", true, true, full},
        {"composed again: the same", full, L"DESK2", true, true, full},
        {"flags cleared afterwards", full, L"DESK2", false, false, L"DESK2 - Level I"},
        {"no label", L"Level I", L"", true, false, L"Market Data Delayed - Level I"},
        {"demo only, over a delayed title", L"Market Data Delayed - Level I", L"", false, true, L"DEMO SYSTEM - Level I"},
        {"prefixes out of order are put in order", L"DESK2 - DEMO SYSTEM - Level I", L"DESK2", false, true,
         L"DEMO SYSTEM - DESK2 - Level I"},
        {"nothing holds", L"Level I", L"", false, false, L"Level I"},
        {"the label inside the text stays", L"TRADER2 - Notification Log", L"2", false, false,
         L"2 - TRADER2 - Notification Log"},
        {"a prefix text further on stays", L"Market Data Delayed - Level I - DEMO SYSTEM - x", L"", false, false,
         L"Level I - DEMO SYSTEM - x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(W(CBaseFrame::ComposeTitle(c.title, c.label, c.delayed, c.demo)), c.want);
    }
}

class CTitleView : public CView {
    DECLARE_DYNCREATE(CTitleView)
public:
    // OnDraw is pure virtual in CView, so the template could not create the view without this
    // body.
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CTitleView, CView)

class CTitleFrame : public CBaseFrame {
    DECLARE_DYNCREATE(CTitleFrame)
public:
    // Creation by run-time class needs a constructor without arguments, so the kind is fixed here.
    // Unlike COwnedFrame, this class keeps the self-deleting end, which suits a frame the template
    // allocates.
    CTitleFrame() : CBaseFrame(101) {}
};
IMPLEMENT_DYNCREATE(CTitleFrame, CBaseFrame)

class CTitleHost : public CFrameBehaviourHost {
public:
    CString label;
    // Plain fields, so a test can change the answers while a frame is open and then ask for a new
    // caption.
    bool delayed = false, demo = false;
    CString TitleLabel() const override { return label; }
    bool MarketDataDelayed() const override { return delayed; }
    bool DemoSystem() const override { return demo; }
};

TEST_F(BaseFrameTest, TheCaptionFollowsTheDocumentsTitleAndTheSystemsPrefixes)
{
    CTitleHost host;
    host.label = L"DESK2";
    host.delayed = host.demo = true;
    SetFrameBehaviourHost(&host);
    CMultiDocTemplate docTemplate(9376, RUNTIME_CLASS(CBaseDoc), RUNTIME_CLASS(CTitleFrame), RUNTIME_CLASS(CTitleView));
    CDocument* document = docTemplate.CreateNewDocument();
    ASSERT_NE(document, nullptr);
    auto* frame = static_cast<CBaseFrame*>(docTemplate.CreateNewFrame(document, nullptr));
    ASSERT_NE(frame, nullptr);
    // Makes the view active, which gives the frame its active document. The title calls below work
    // on that document's title.
    docTemplate.InitialUpdateFrame(frame, document, TRUE);
    ASSERT_EQ(frame->GetActiveDocument(), document);
    const auto caption = [&] {
        CString text;
        frame->GetWindowText(text);
        return W(text);
    };

    frame->SetWindowTitle(L"Level I");
    const std::wstring full = L"DEMO SYSTEM - Market Data Delayed - DESK2 - Level I";
    EXPECT_EQ(W(document->GetTitle()), full);
    // Looks for the title inside the caption, because the framework may add text of its own around
    // it.
    EXPECT_NE(caption().find(full), std::wstring::npos) << caption();
    // Composes again from a title that already carries its prefixes, and they must not double.
    frame->UpdateCaption();
    EXPECT_EQ(W(document->GetTitle()), full);
    host.delayed = host.demo = false;
    frame->UpdateCaption();
    EXPECT_EQ(W(document->GetTitle()), L"DESK2 - Level I");
    EXPECT_EQ(caption().find(L"DEMO"), std::wstring::npos) << caption();

    // This frame deletes itself with its window, so the pointer is dead from here on. The host is
    // still installed while the window goes down.
    frame->DestroyWindow();
    SetFrameBehaviourHost(nullptr);
}

TEST_F(BaseFrameTest, WithoutADocumentTheTitleCallsChangeNothing)
{
    CTitleHost host;
    // With the demo prefix holding, a title call that did take effect would be visible in the
    // caption.
    host.demo = true;
    SetFrameBehaviourHost(&host);
    COwnedFrame frame(101);
    ASSERT_TRUE(frame.Create(nullptr, L"Plain"));
    frame.SetWindowTitle(L"Level I");
    frame.UpdateCaption();
    CString text;
    frame.GetWindowText(text);
    EXPECT_EQ(W(text), L"Plain");
    frame.DestroyWindow();
    SetFrameBehaviourHost(nullptr);
}

// Records the saves and whether a close came while one ran.
class CClosingFrame : public COwnedFrame {
public:
    // The section name supplies the number of an ordinary close: "Clock-3" is saved under 3.
    CClosingFrame() : COwnedFrame(116) { SectionName = L"Clock-3"; }
    std::vector<int> saves;
    bool closeDuringSave = false;
    void SaveSettings(int number) override
    {
        saves.push_back(number);
        // SendMessage returns only after the close has been handled, so the second close arrives
        // while the first save is still running. If it were not ignored, it would save again and
        // recurse.
        if (closeDuringSave)
            SendMessage(WM_CLOSE);
    }
};

TEST_F(BaseFrameTest, TheCloseConventionSavesOnceAndNeverWhileBlocked)
{
    struct Case {
        const char* what;
        void (*close)(CClosingFrame&);
        bool closeDuringSave;
        std::vector<int> saves;
        bool closed;
    };
    // An ordinary close saves under the section's number 3, while SaveAndClose uses the number it
    // is given, 7. In the nested cases one entry in the list shows that the inner close saved
    // nothing, and the frame must still end up closed.
    const Case cases[] = {
        {"a close writes the section under its number", [](CClosingFrame& f) { f.SendMessage(WM_CLOSE); }, false, {3},
         true},
        {"blocked: nothing", [](CClosingFrame& f) { f.CloseBlocked = true; f.SendMessage(WM_CLOSE); }, false, {}, false},
        {"without save on close", [](CClosingFrame& f) { f.SaveOnClose = false; f.SendMessage(WM_CLOSE); }, false, {},
         true},
        {"CloseFrame does not save", [](CClosingFrame& f) { f.CloseFrame(); }, false, {}, true},
        {"SaveAndClose saves under its layout number once", [](CClosingFrame& f) { f.SaveAndClose(7); }, false, {7},
         true},
        {"a close inside SaveAndClose's save is ignored", [](CClosingFrame& f) { f.SaveAndClose(7); }, true, {7},
         true},
        {"a close inside the close's own save is ignored", [](CClosingFrame& f) { f.SendMessage(WM_CLOSE); }, true,
         {3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CClosingFrame frame;
        ASSERT_TRUE(frame.Create(nullptr, L"Clock"));
        frame.closeDuringSave = c.closeDuringSave;
        c.close(frame);
        EXPECT_EQ(frame.saves, c.saves);
        EXPECT_EQ(frame.GetSafeHwnd() == nullptr, c.closed);
        // Looks only at closed frames, because the blocked case sets the flag itself and stays
        // open.
        EXPECT_FALSE(c.closed && frame.CloseBlocked) << "no flag left blocking";
        // Only the blocked case still has a window here. DestroyWindow does not go through
        // WM_CLOSE, so the block does not hold it up.
        if (frame.GetSafeHwnd() != nullptr)
            frame.DestroyWindow();
    }
}

TEST_F(BaseFrameTest, SectionNumbersAreTheDigitsAfterTheLastDash)
{
    struct Case { const wchar_t* section; int number; };
    // Everything after the last dash must be digits, so "3a" gives 0 and not 3. "L2-Ladder-0"
    // shows that the earlier dash and digit do not count. 99999999999 is beyond a 32-bit int and
    // also gives 0, so 0 can mean either a real number or none.
    const Case cases[] = {{L"Clock-3", 3}, {L"SingleMonitor-12", 12}, {L"L2-Ladder-0", 0}, {L"Clock", 0},
                          {L"Clock-", 0}, {L"Clock-3a", 0}, {L"Clock-99999999999", 0}};
    for (const Case& c : cases) {
        COwnedFrame frame;
        frame.SectionName = c.section;
        EXPECT_EQ(frame.SectionNumber(), c.number) << W(c.section);
    }
}

// A host that keeps the link target the frames set.
class CTargetHost : public CFrameBehaviourHost {
public:
    // A bare pointer that owns nothing, so it would dangle if a frame ended without clearing it.
    CBaseFrame* target = nullptr;
    void SetLinkTarget(CBaseFrame* frame) override { target = frame; }
    CBaseFrame* LinkTargetFrame() const override { return target; }
};

TEST_F(BaseFrameTest, DestroyingTheLinkTargetLeavesNone)
{
    constexpr UINT IdLinkTarget = 59157;
    CTargetHost host;
    SetFrameBehaviourHost(&host);
    auto other = std::make_unique<COwnedFrame>(101);
    {
        // The inner block ends the target's lifetime before the last check. The pointer outlasts
        // DestroyWindow and is cleared only when the frame object itself is destroyed.
        COwnedFrame target(102);
        ASSERT_TRUE(target.Create(nullptr, L"Level II"));
        // The command makes the frame report itself to the host as the link target.
        target.SendMessage(WM_COMMAND, IdLinkTarget);
        ASSERT_EQ(host.target, &target);
        other.reset();
        EXPECT_EQ(host.target, &target) << "another frame's end leaves it";
        target.DestroyWindow();
        EXPECT_EQ(host.target, &target) << "the frame is still there";
    }
    EXPECT_EQ(host.target, nullptr);
    SetFrameBehaviourHost(nullptr);
}

} // namespace
