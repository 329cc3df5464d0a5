// The colour button and its popup as a settings page meets them: the
// messages of each way to end, in order; where the popup opens; what the
// keyboard reaches with and without the two text boxes.
#include "ControlsTestSupport.h"

#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qel::gui::ColorDialogAnswer;

// Red is cell 16 of the palette and blue cell 13, the indexes the cases hover over.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr int kButtonId = 42;

struct Sent {
    UINT message;
    COLORREF colour;
    bool operator==(const Sent&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Sent& s)
{
    // Prints the message as its offset from WM_USER and the colour in hex for a failed comparison,
    // then puts the stream back to decimal.
    return os << "{" << s.message - WM_USER << ", 0x" << std::hex << s.colour << std::dec << "}";
}

// A settings page: records the colour messages with the button's id.
class RecordingParent : public CWnd {
public:
    std::vector<Sent> sent;
    // Runs parallel to sent, but Open empties only sent, so a test that checks the ids clears them
    // itself.
    std::vector<LPARAM> ids;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The test is a range, so it counts on the colour messages being numbered between these
        // two. They stop here and do not reach CWnd.
        if (message >= WM_COLOUR_SELCHANGE && message <= WM_COLOUR_SELENDCANCEL) {
            sent.push_back({message, static_cast<COLORREF>(wParam)});
            ids.push_back(lParam);
            return TRUE;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Counts live popups. No test deletes one: a popup frees itself when it ends or fails to open, and
// this count shows that it did.
int g_popupsAlive = 0;

// A popup that can fail to make its window, and can be deactivated while its
// colour dialog runs.
class TestPopup : public CColourPopup {
public:
    bool failCreate = false;
    bool deactivateDuringDialog = false;
    COLORREF dialogColour = RGB(1, 2, 3);
    TestPopup() { ++g_popupsAlive; }
    ~TestPopup() override { --g_popupsAlive; }
    void Key(UINT vk) { SendMessage(WM_KEYDOWN, vk, 0); }
    // Moves the mouse to the middle of a cell or box. An index without a rectangle fails the
    // ASSERT, which leaves just this helper and not the test.
    void HoverOver(int index)
    {
        CRect rect;
        ASSERT_TRUE(GetCellRect(index, rect));
        SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override { return failCreate ? FALSE : CColourPopup::PreCreateWindow(cs); }
    // With the flag set, the application loses activation in mid-dialog and the answer is still OK
    // with dialogColour. Otherwise the base class runs its dialog, which the tests answer from a
    // queue.
    bool RunColourDialog(COLORREF& crChosen) override
    {
        if (!deactivateDuringDialog)
            return CColourPopup::RunColourDialog(crChosen);
        SendMessage(WM_ACTIVATEAPP, FALSE, 0);
        crChosen = dialogColour;
        return true;
    }
};

class TestButton : public CColourButton {
public:
    // The popup made last, not owned. It dangles once the popup has ended, so tests set it to null
    // before TearDown looks through it.
    TestPopup* popup = nullptr;
    bool failCreate = false;
    bool deactivateDuringDialog = false;

protected:
    // The button asks here for its popup, which puts a counted one in place of the usual one. The
    // flags are copied at once because the window is created after this returns.
    CColourPopup* NewPopup() override
    {
        popup = new TestPopup;
        popup->failCreate = failCreate;
        popup->deactivateDuringDialog = deactivateDuringDialog;
        return popup;
    }
};

class ColourButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        qel::gui::ClearColorDialogAnswers();
        qel::gui::TakeColorDialogRecords();
        ASSERT_TRUE(page.CreateEx(0, nullptr, L"Page", WS_POPUP | WS_VISIBLE, 60, 60, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 70, 32), &page, kButtonId));
    }
    void TearDown() override
    {
        // Closes a popup still open at the end of a test, as in the palette test. Reading m_hWnd
        // needs a live object, so the pointer must be null once a popup has ended.
        if (button.popup && ::IsWindow(button.popup->m_hWnd))
            button.popup->DestroyWindow();
        page.DestroyWindow();
        qel::gui::PumpPending();
        EXPECT_EQ(g_popupsAlive, 0);
    }
    // The page's click on the button, reflected to it.
    TestPopup& Open()
    {
        page.sent.clear();
        page.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
        EXPECT_NE(button.popup, nullptr);
        return *button.popup;
    }
    RecordingParent page;
    TestButton button;
};

// A choice sends the page DROPDOWN, SELCHANGE for the hover, CLOSEUP, SELENDOK and a last
// SELCHANGE for the colour now stored. A cancel stops after SELENDCANCEL. One button serves all
// cases, so its colour and tracking are set anew for each.
TEST_F(ColourButtonTest, EachEndSendsItsMessagesInOrder)
{
    const COLORREF deflt = button.GetDefaultColor();
    struct Case {
        const char* what;
        COLORREF start;
        bool track;
        int hover;            // cell or box hovered before the end
        UINT key;             // the end
        ColorDialogAnswer answer;
        COLORREF stored;      // the button's colour afterwards
        std::vector<Sent> want;
    };
    const COLORREF custom = RGB(1, 2, 3);
    // Hovering over More Colors reports the colour the popup opened with, here red, because
    // nothing is chosen yet. With Automatic the popup's messages carry CLR_DEFAULT, while the last
    // one carries the actual default colour that the button stores.
    const Case cases[] = {
        {"a cell with Enter", CLR_DEFAULT, false, 16, VK_RETURN, {}, kRed,
            {{WM_COLOUR_DROPDOWN, CLR_DEFAULT}, {WM_COLOUR_SELCHANGE, kRed}, {WM_COLOUR_CLOSEUP, kRed},
                {WM_COLOUR_SELENDOK, kRed}, {WM_COLOUR_SELCHANGE, kRed}}},
        {"Automatic stores the default colour, the parent sees CLR_DEFAULT", kRed, false,
            CColourPopup::kDefaultBox, VK_SPACE, {}, deflt,
            {{WM_COLOUR_DROPDOWN, kRed}, {WM_COLOUR_SELCHANGE, CLR_DEFAULT}, {WM_COLOUR_CLOSEUP, CLR_DEFAULT},
                {WM_COLOUR_SELENDOK, CLR_DEFAULT}, {WM_COLOUR_SELCHANGE, deflt}}},
        {"Esc after tracking restores the colour", kRed, true, 13, VK_ESCAPE, {}, kRed,
            {{WM_COLOUR_DROPDOWN, kRed}, {WM_COLOUR_SELCHANGE, kBlue}, {WM_COLOUR_CLOSEUP, kRed},
                {WM_COLOUR_SELENDCANCEL, kRed}}},
        {"More Colors answered OK", kRed, false, CColourPopup::kCustomBox, VK_RETURN, {true, custom}, custom,
            {{WM_COLOUR_DROPDOWN, kRed}, {WM_COLOUR_SELCHANGE, kRed}, {WM_COLOUR_CLOSEUP, custom},
                {WM_COLOUR_SELENDOK, custom}, {WM_COLOUR_SELCHANGE, custom}}},
        {"More Colors cancelled", kRed, false, CColourPopup::kCustomBox, VK_RETURN, {false, custom}, kRed,
            {{WM_COLOUR_DROPDOWN, kRed}, {WM_COLOUR_SELCHANGE, kRed}, {WM_COLOUR_CLOSEUP, kRed},
                {WM_COLOUR_SELENDCANCEL, kRed}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button.SetColor(c.start);
        button.SetTrackSelection(c.track);
        // An answer is queued just where a dialog will run; an unused one would be left for a
        // later case.
        const bool dialog = c.hover == CColourPopup::kCustomBox;
        if (dialog)
            qel::gui::QueueColorDialogAnswer(c.answer);
        TestPopup& popup = Open();
        EXPECT_TRUE(button.IsPopupOpen());
        // Copied now, because the popup object is gone after the ending key while its handle can
        // still be tested.
        const HWND hwnd = popup.m_hWnd;
        EXPECT_EQ(::GetCapture(), hwnd);
        popup.HoverOver(c.hover);
        if (c.track) {
            EXPECT_EQ(button.GetColor(), kBlue);
        }
        // Ends the popup; from here on the reference must not be used.
        popup.Key(c.key);
        EXPECT_EQ(page.sent, c.want);
        for (LPARAM id : page.ids)
            EXPECT_EQ(id, kButtonId);
        page.ids.clear();
        EXPECT_EQ(button.GetColor(), c.stored);
        EXPECT_FALSE(button.IsPopupOpen());
        EXPECT_FALSE(::IsWindow(hwnd));
        EXPECT_EQ(g_popupsAlive, 0);
        const auto shown = qel::gui::TakeColorDialogRecords();
        ASSERT_EQ(shown.size(), dialog ? 1u : 0u);
        if (dialog) {
            EXPECT_EQ(shown[0].initial, c.start);
            EXPECT_EQ(shown[0].flags & (CC_FULLOPEN | CC_ANYCOLOR), DWORD{CC_FULLOPEN | CC_ANYCOLOR});
            EXPECT_EQ(shown[0].owner, hwnd);
        }
        button.popup = nullptr;
    }
}

// The swatch is found by counting pixels of its colour. CLR_DEFAULT is no colour to paint, so the
// button draws its default colour instead; disabled, it draws neither.
TEST_F(ColourButtonTest, TheButtonShowsItsColourAndNoSwatchWhenDisabled)
{
    CRect client;
    button.GetClientRect(&client);
    button.SetColor(kRed);
    EXPECT_GT(qel::gui::GrabWindow(button.m_hWnd, TRUE).CountPixels(client, kRed), 100);
    button.SetColor(CLR_DEFAULT);
    button.SetDefaultColor(kBlue);
    button.Invalidate();
    EXPECT_GT(qel::gui::GrabWindow(button.m_hWnd, TRUE).CountPixels(client, kBlue), 100) << "the default colour";
    button.EnableWindow(FALSE);
    button.Invalidate();
    EXPECT_EQ(qel::gui::GrabWindow(button.m_hWnd, TRUE).CountPixels(client, kBlue), 0);
}

// Open still gets a pointer from NewPopup, but the object is freed when its window cannot be made.
// The page hears nothing, not even DROPDOWN.
TEST_F(ColourButtonTest, APopupWithoutAWindowIsFreedAndLeavesTheButtonClosed)
{
    button.failCreate = true;
    Open();
    EXPECT_FALSE(button.IsPopupOpen());
    EXPECT_TRUE(page.sent.empty());
    EXPECT_EQ(g_popupsAlive, 0);
    button.popup = nullptr;
}

// Return opens the dialog, and the deactivation arrives inside that call. It must be ignored
// there: handled as usual it would send CLOSEUP and SELENDCANCEL and end the popup under the
// running dialog. The page sees one CLOSEUP and one SELENDOK.
TEST_F(ColourButtonTest, ADeactivationWhileTheDialogRunsDoesNotEndThePopupTwice)
{
    button.SetColor(kRed);
    button.deactivateDuringDialog = true;
    TestPopup& popup = Open();
    const HWND hwnd = popup.m_hWnd;
    popup.HoverOver(CColourPopup::kCustomBox);
    popup.Key(VK_RETURN);
    const COLORREF chosen = RGB(1, 2, 3);
    const std::vector<Sent> want = {{WM_COLOUR_DROPDOWN, kRed}, {WM_COLOUR_SELCHANGE, kRed},
        {WM_COLOUR_CLOSEUP, chosen}, {WM_COLOUR_SELENDOK, chosen}, {WM_COLOUR_SELCHANGE, chosen}};
    EXPECT_EQ(page.sent, want);
    EXPECT_FALSE(::IsWindow(hwnd));
    button.popup = nullptr;
}

TEST_F(ColourButtonTest, DeactivatingTheApplicationCancels)
{
    button.SetColor(kRed);
    TestPopup& popup = Open();
    popup.HoverOver(3);
    popup.SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    // Cell 3 is reported while hovered; the cancel then names the red the popup opened with.
    const std::vector<Sent> want = {{WM_COLOUR_DROPDOWN, kRed}, {WM_COLOUR_SELCHANGE, RGB(0, 85, 0)},
        {WM_COLOUR_CLOSEUP, kRed}, {WM_COLOUR_SELENDCANCEL, kRed}};
    EXPECT_EQ(page.sent, want);
    button.popup = nullptr;
}

// A colour found in the table chooses its cell, 0 to 39. CLR_DEFAULT chooses Automatic if that box
// is shown. What is left goes to More Colors if present, else to none. A null or empty text leaves
// its box out.
TEST_F(ColourButtonTest, TheOpeningColourDecidesTheChosenBox)
{
    struct Case {
        const char* what;
        COLORREF colour;
        const wchar_t* defaultText;
        const wchar_t* customText;
        int chosen;
    };
    const Case cases[] = {
        {"default colour, Automatic shown", CLR_DEFAULT, L"Automatic", L"More Colors...", CColourPopup::kDefaultBox},
        {"default colour, no Automatic", CLR_DEFAULT, L"", L"More Colors...", CColourPopup::kCustomBox},
        {"a table colour", kRed, L"Automatic", L"More Colors...", 16},
        {"the last table colour", RGB(255, 255, 255), nullptr, nullptr, 39},
        {"not in the table", RGB(1, 2, 3), L"Automatic", L"More Colors...", CColourPopup::kCustomBox},
        {"not in the table, no boxes", RGB(1, 2, 3), nullptr, nullptr, CColourPopup::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* popup = new TestPopup;
        ASSERT_TRUE(popup->Create(CPoint(100, 100), c.colour, &button, c.defaultText, c.customText));
        EXPECT_EQ(popup->GetChosenIndex(), c.chosen);
        // Destroying the window frees the object and, as the check after the loop shows, sends the
        // page nothing.
        popup->DestroyWindow();
    }
    EXPECT_TRUE(page.sent.empty());
}

// Once start-up has set the resource module (here the program's own, as for
// English), a new button takes its box texts from the string table: both
// boxes show in its popup.
TEST_F(ColourButtonTest, TheProgramsOwnTextsNameBothBoxes)
{
    // The button reads its texts while it is constructed, so the query is needed for that one line
    // and is cleared right after it.
    SetGuiResourceModuleQuery([] { return true; });
    TestButton own;
    SetGuiResourceModuleQuery({});
    ASSERT_TRUE(own.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(80, 10, 140, 32), &page, kButtonId + 1));
    EXPECT_EQ(W(own.GetDefaultText()), L"Automatic");
    page.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId + 1, BN_CLICKED), reinterpret_cast<LPARAM>(own.m_hWnd));
    ASSERT_NE(own.popup, nullptr);
    CRect box;
    EXPECT_TRUE(own.popup->GetCellRect(CColourPopup::kDefaultBox, box)) << "the Automatic box";
    EXPECT_TRUE(own.popup->GetCellRect(CColourPopup::kCustomBox, box)) << "the More Colors box";
    EXPECT_EQ(own.popup->GetChosenIndex(), CColourPopup::kDefaultBox) << "a button at the default colour";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(own.popup->m_hWnd, GalleryPath(L"colour-popup.png")));
    own.popup->Key(VK_ESCAPE);
    own.popup = nullptr;
}

// A trader's click opens the palette; the keys typed then walk it and Enter
// takes the colour under the cursor.
TEST_F(ColourButtonTest, AClickOpensThePaletteAndTypedKeysPickAColour)
{
    button.SetColor(kRed);
    CRect rect;
    button.GetWindowRect(&rect);
    qel::gui::SimulateClick(rect.CenterPoint());
    qel::gui::PumpPending();
    ASSERT_NE(button.popup, nullptr);
    ASSERT_TRUE(button.IsPopupOpen());
    EXPECT_EQ(button.popup->GetChosenIndex(), 16) << "red";
    // The hot cell starts at none although red is the chosen cell, so Left begins at the edge of
    // the walk and not beside cell 16.
    qel::gui::SimulateKeyStroke(VK_LEFT);
    qel::gui::PumpPending();
    EXPECT_EQ(button.popup->GetHotIndex(), CColourPopup::kDefaultBox) << "from nothing, Left goes to Automatic";
    qel::gui::SimulateKeyStroke(VK_RIGHT);
    qel::gui::SimulateKeyStroke(VK_RIGHT);
    qel::gui::PumpPending();
    EXPECT_EQ(button.popup->GetHotIndex(), 1);
    qel::gui::SimulateKeyStroke(VK_RETURN);
    qel::gui::PumpPending();
    EXPECT_FALSE(button.IsPopupOpen());
    EXPECT_EQ(button.GetColor(), RGB(165, 42, 0)) << "Brown";
    button.popup = nullptr;
}

// The cells lie in five rows of eight. Left and Right follow the ring Automatic, 0 to 39, More
// Colors, skipping absent boxes. Up and Down move by eight, so 39 goes to 31 and 0 to 8, and step
// onto a box or the far end when they leave the cells. With nothing hot and both boxes shown, Left
// and Up begin at Automatic, Right and Down at More Colors.
TEST_F(ColourButtonTest, ArrowKeysWalkTheCellsAndThePresentBoxes)
{
    const int D = CColourPopup::kDefaultBox;
    const int C = CColourPopup::kCustomBox;
    struct Case {
        const char* what;
        bool withDefault;
        bool withCustom;
        std::vector<UINT> keys;
        std::vector<int> hot; // after each key
    };
    const Case cases[] = {
        {"both boxes, leftwards from nothing", true, true, {VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT},
            {D, C, 39, 38, 37}},
        {"both boxes, rightwards round the end", true, true, {VK_UP, VK_UP, VK_RIGHT, VK_RIGHT, VK_RIGHT},
            {D, C, D, 0, 1}},
        {"both boxes, right from the last cell and down the last row", true, true,
            {VK_LEFT, VK_LEFT, VK_LEFT, VK_RIGHT, VK_LEFT, VK_DOWN}, {D, C, 39, C, 39, C}},
        {"both boxes, row ends", true, true, {VK_RIGHT, VK_DOWN, VK_DOWN, VK_LEFT, VK_UP, VK_UP}, {C, D, 0, D, C, 39}},
        {"cells walk rows", true, true, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_LEFT, VK_LEFT, VK_UP},
            {C, D, 0, 1, 0, D, C}},
        {"only Automatic", true, false, {VK_LEFT, VK_LEFT, VK_RIGHT, VK_UP, VK_UP, VK_DOWN},
            {D, 39, D, 39, 31, 39}},
        {"only More Colors", false, true, {VK_LEFT, VK_RIGHT, VK_RIGHT, VK_UP, VK_UP}, {C, 0, 1, C, 39}},
        {"no boxes: the cells wrap", false, false, {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_DOWN, VK_LEFT},
            {39, 0, 39, 0, 8, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.keys.size(), c.hot.size());
        auto* popup = new TestPopup;
        ASSERT_TRUE(popup->Create(CPoint(100, 100), RGB(1, 2, 3), &button, c.withDefault ? L"Automatic" : nullptr,
            c.withCustom ? L"More Colors..." : nullptr));
        std::vector<int> got;
        for (UINT key : c.keys) {
            popup->Key(key);
            got.push_back(popup->GetHotIndex());
        }
        EXPECT_EQ(got, c.hot);
        popup->DestroyWindow();
    }
}

TEST_F(ColourButtonTest, ThePopupStaysOnTheVirtualScreen)
{
    // The virtual screen spans all monitors; its origin is negative when one lies left of or above
    // the primary.
    const int vx = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int vy = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int vright = vx + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int vbottom = vy + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    CRect buttonRect;
    button.GetWindowRect(&buttonRect);
    const int m = ::GetSystemMetrics(SM_CXEDGE);
    // Eight by five cells of 18 pixels plus an edge on both sides: with a 2-pixel edge 148 by 94.
    // This holds without the two text boxes, hence the null texts below.
    const int w = 8 * 18 + 2 * m;
    const int h = 5 * 18 + 2 * m;
    struct Case {
        const char* what;
        CPoint origin;
        CPoint topLeft;
    };
    // Near the bottom the popup moves up by its own height and the button's: with h = 94 and a
    // button 22 high, from vbottom - 10 to vbottom - 126.
    const Case cases[] = {
        {"inside", CPoint(vx + 100, vy + 100), CPoint(vx + 100, vy + 100)},
        {"past the right edge", CPoint(vright - 20, vy + 100), CPoint(vright - w, vy + 100)},
        {"past the left edge", CPoint(vx - 30, vy + 100), CPoint(vx, vy + 100)},
        {"past the bottom: above the button", CPoint(vx + 100, vbottom - 10),
            CPoint(vx + 100, vbottom - 10 - h - buttonRect.Height())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* popup = new TestPopup;
        ASSERT_TRUE(popup->Create(c.origin, kRed, &button, nullptr, nullptr));
        CRect rect;
        popup->GetWindowRect(&rect);
        EXPECT_EQ(rect.TopLeft(), c.topLeft);
        EXPECT_EQ(rect.Size(), CSize(w, h));
        EXPECT_EQ(popup->GetWindowRectangle(), rect);
        popup->DestroyWindow();
    }
}

} // namespace

// A palette change by another window invalidates the popup; its own change does not, as reacting
// to it could repeat without end.
TEST_F(ColourButtonTest, APaletteChangeRepaintsThePopupUnlessItMadeTheChange)
{
    TestPopup& popup = Open();
    CRect red;
    ASSERT_TRUE(popup.GetCellRect(16, red));
    EXPECT_GT(qel::gui::GrabWindow(popup.m_hWnd, TRUE).CountPixels(red, kRed), 20) << "the Red cell's swatch";

    struct Case {
        const char* name;
        UINT message;
        HWND from;
        bool repaints;
    };
    const Case cases[] = {
        {"another window changed the palette", WM_PALETTECHANGED, page.m_hWnd, true},
        {"the popup changed it itself", WM_PALETTECHANGED, popup.m_hWnd, false},
        {"the popup may realise its palette", WM_QUERYNEWPALETTE, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Paints what is pending, so that an update region found afterwards comes from the message
        // alone.
        popup.UpdateWindow();
        ASSERT_FALSE(::GetUpdateRect(popup.m_hWnd, nullptr, FALSE));
        popup.SendMessage(c.message, reinterpret_cast<WPARAM>(c.from), 0);
        EXPECT_EQ(::GetUpdateRect(popup.m_hWnd, nullptr, FALSE) != FALSE, c.repaints);
    }
    EXPECT_TRUE(button.IsPopupOpen()) << "a palette message does not end the popup";
}
