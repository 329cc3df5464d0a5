/*
 * Drives real message boxes from inside, through the hook that ShowAppMessageBox calls once a box
 * is up. A hook reads the box's controls, sends it timer ticks or commands, and usually posts the
 * message that closes it; the test body then checks the returned answer, the box records and the
 * owner's state. Timer ticks are sent by hand, so countdowns and delays run without waiting. The
 * hook, queued answers and records outlast a box, and the fixture clears them around each test.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BoxDialogTemplate.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "Platform/Gui/Wnd.h"
#include "../controls/ControlsTestSupport.h"

namespace {

// Returns at most 255 characters; the zeroed buffer makes the result empty when there is no text
// to read.
CString TextOf(HWND hWnd)
{
    wchar_t text[256] = {};
    GetWindowText(hWnd, text, 256);
    return text;
}

// Walks the box's children in sibling order and keeps those of class Button. Check boxes share
// that class, so a box with one lists 5555 as well, while the icon and message statics are
// skipped.
std::wstring ButtonIds(HWND box)
{
    std::wstring out;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassName(child, name, 16);
        if (CString(name).CompareNoCase(L"Button") != 0)
            continue;
        if (!out.empty()) out += L' ';
        out += std::to_wstring(GetDlgCtrlID(child));
    }
    return out;
}

// Each test acts on its box from the open hook, while the box is up.
class AppMessageBoxWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The toolkit has to be up before the owner window is created below.
        qel::gui::EnsureToolkit();
        m_dir = std::filesystem::temp_directory_path() / ("qel-boxwnd-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        ::setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, L"Owner", WS_POPUP | WS_VISIBLE, 40, 40, 400, 300, nullptr, nullptr));
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        // Hooks capture locals of the test body by reference, so the hook must go before another
        // box could call it.
        SetAppMessageBoxOpenHook(nullptr);
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        m_owner.DestroyWindow();
        // Handles what destroying the owner left in the queue, so the next test starts without it.
        qel::gui::PumpPending();
        ::unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(m_dir);
    }
    // Shows the box over m_owner, which lets tests see the owner disabled while the box is up and
    // enabled afterwards.
    int Show(LPCTSTR text, LPCTSTR caption, UINT type, MessageBoxParams* params = nullptr)
    {
        return ShowAppMessageBox(&m_owner, text, caption, type, params);
    }
    CWnd m_owner;
    std::filesystem::path m_dir;
};

TEST_F(AppMessageBoxWindowTest, EachSetShowsItsButtonsFocusesTheDefaultAndEscapeAnswers)
{
    struct Case { const char* what; UINT type; const wchar_t* ids; int focus; int escape; };
    // 0x1000001 is OK/Cancel with a check box, which comes after the buttons as 5555 and does not
    // take the focus from OK.
    const Case cases[] = {
        {"question Yes/No: Escape gives 8",  0x24,  L"6 7",   6, 8},
        {"OK only: Escape gives OK",         0x30,  L"1",     1, 1},
        {"second button default",            0x134, L"6 7",   7, 8},
        {"Yes/No/Cancel: Escape is Cancel",  0x03,  L"6 7 2", 6, 2},
        {"check box follows the buttons",    0x1000001, L"1 2 5555", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring ids;
        int focus = 0;
        HWND recorded = nullptr;
        BOOL ownerEnabled = TRUE;
        // Runs before Show returns, so the captured locals are still alive. What can only be seen
        // while the box is up is copied out here and compared once it has closed.
        SetAppMessageBoxOpenHook([&](HWND box) {
            ids = ButtonIds(box);
            focus = GetDlgCtrlID(GetFocus());
            recorded = AppMessageBoxWindow() == box ? box : nullptr;
            ownerEnabled = m_owner.IsWindowEnabled();
            // Posted to the focused control, as a real key press would be, and handled by the
            // box's own loop after the hook has returned.
            PostMessage(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
        });
        EXPECT_EQ(Show(L"Cancel all orders?", L"Orders", c.type), c.escape);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(focus, c.focus);
        EXPECT_NE(recorded, nullptr) << "the box's window is known while it is up";
        EXPECT_FALSE(ownerEnabled);
        // Once the box has closed, its window is no longer reported and the owner takes input
        // again.
        EXPECT_EQ(AppMessageBoxWindow(), nullptr);
        EXPECT_TRUE(m_owner.IsWindowEnabled());
        const auto records = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_STREQ(records[0].caption, L"Orders");
        EXPECT_EQ(records[0].answer, c.escape);
    }
}

TEST_F(AppMessageBoxWindowTest, QueuedAnswerClosesTheBoxAndTheSystemTypeUsesThePlatformBox)
{
    int opened = 0;
    SetAppMessageBoxOpenHook([&](HWND) { ++opened; });
    // A queued answer does not skip the box: it still opens, runs the hook once, and then closes
    // with that answer.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_EQ(Show(L"Replace?", nullptr, MB_YESNO), IDNO);
    EXPECT_EQ(opened, 1);
    auto records = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].caption, L"Error") << "a null caption";
    EXPECT_STREQ(records[0].text, L"Replace?");

    qel::gui::QueueMessageBoxAnswer(IDOK);
    // MB_ICONHAND (0x10) with MB_SYSTEMMODAL (0x1000) goes to the platform's box. That one never
    // reaches the hook, so opened stays 1, yet it takes the queued answer and leaves a record.
    EXPECT_EQ(Show(L"Disk full.", L"Manager", MB_ICONHAND | MB_SYSTEMMODAL), IDOK);
    EXPECT_EQ(opened, 1) << "0x1010 is the system's box";
    EXPECT_EQ(qel::gui::TakeMessageBoxRecords().size(), 1u);
}

TEST_F(AppMessageBoxWindowTest, TimeOutCountsDownOnTheDefaultButtonThenPressesIt)
{
    struct Case { const char* what; int timeout; std::vector<CString> captions; };
    // The first tick shows the full count instead of one less: a timeout of 3 gives captions 3, 2
    // and 1, and the fourth tick presses the button. 5000 is cut to 10, so its first tick shows
    // "OK = 10".
    const Case cases[] = {
        {"three seconds", 3, {L"OK = 3", L"OK = 2", L"OK = 1"}},
        {"5000 seconds count from 10", 5000, {L"OK = 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CString> seen;
        SetAppMessageBoxOpenHook([&](HWND box) {
            for (std::size_t i = 0; i < c.captions.size(); ++i) {
                // Timer 1 is the timeout countdown; the delay test below uses timer 2.
                SendMessage(box, WM_TIMER, 1, 0);
                seen.push_back(TextOf(GetDlgItem(box, IDOK)));
            }
            // The long case is closed by a plain OK after one tick, so its answer must lack
            // kTimedOut. The short case gets the final tick, which adds that flag.
            if (c.timeout > 10)
                PostMessage(box, WM_COMMAND, IDOK, 0);
            else
                SendMessage(box, WM_TIMER, 1, 0);
        });
        MessageBoxParams params;
        params.Timeout = c.timeout;
        const int answer = Show(L"Shutting down.", L"Auto Shutdown", MB_OK, &params);
        EXPECT_EQ(seen, c.captions);
        EXPECT_EQ(answer, c.timeout > 10 ? IDOK : static_cast<int>(IDOK | box::kTimedOut));
    }
}

TEST_F(AppMessageBoxWindowTest, DelayDisablesTheButtonsAndCloseWhileTheCaptionCountsDown)
{
    struct Case { const char* what; UINT type; bool closeAfter; };
    const Case cases[] = {
        {"a set with Cancel gets Close back", MB_OKCANCEL, true},
        {"Yes/No keeps Close grey", MB_YESNO, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CString> captions;
        BOOL enabledDuring = TRUE, enabledAfter = FALSE;
        UINT closeDuring = 0, closeAfter = 0;
        // Static, so that the report function below can count without capturing anything; it
        // therefore has to be set back to 0 for each case.
        static int reports;
        reports = 0;
        bool reportEnabled = false;
        SetAppMessageBoxOpenHook([&](HWND box) {
            HWND button = GetDlgItem(box, c.type == MB_OKCANCEL ? IDOK : IDYES);
            enabledDuring = IsWindowEnabled(button);
            HWND report = GetDlgItem(box, box::kReportId);
            reportEnabled = report != nullptr && IsWindowEnabled(report);
            SendMessage(report, BM_CLICK, 0, 0); // Report works during the delay
            // FALSE reads the window's own system menu as the box has changed it; TRUE would reset
            // the menu to its default.
            closeDuring = GetMenuState(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND);
            SendMessage(box, WM_COMMAND, IDCANCEL, 0); // ignored while the delay runs
            // With IDCANCEL above, this covers an early answer for both sets. Had either been
            // accepted, Show would return it instead of the OK or Yes posted at the end.
            SendMessage(box, WM_COMMAND, IDNO, 0);
            for (int i = 0; i < 3; ++i) {
                // With a delay of 2 the ticks give "Notice 2", "Notice 1" and then the bare
                // caption; the third one also enables the buttons.
                SendMessage(box, WM_TIMER, 2, 0);
                captions.push_back(TextOf(box));
            }
            enabledAfter = IsWindowEnabled(button);
            closeAfter = GetMenuState(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND);
            PostMessage(box, WM_COMMAND, GetDlgCtrlID(button), 0);
        });
        MessageBoxParams params;
        params.Delay = 2;
        params.ReportFunction = [](LPCTSTR, UINT) { ++reports; };
        const int answer = Show(L"Read this first.", L"Notice", c.type, &params);
        EXPECT_TRUE(reportEnabled);
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(answer, c.type == MB_OKCANCEL ? IDOK : IDYES) << "the early commands were ignored";
        EXPECT_FALSE(enabledDuring);
        EXPECT_TRUE(enabledAfter);
        EXPECT_NE(closeDuring & MF_GRAYED, 0u);
        // Close comes back only for the set with a Cancel button; for Yes/No it stays grey after
        // the delay.
        EXPECT_EQ((closeAfter & MF_GRAYED) == 0, c.closeAfter);
        EXPECT_EQ(captions, (std::vector<CString>{L"Notice 2", L"Notice 1", L"Notice"}));
    }
}

TEST_F(AppMessageBoxWindowTest, EscapeAnswerHelpReportAndTheRememberedCheckBox)
{
    // Static for the same reason as a counter would be: the report function captures nothing.
    // Emptied first, because a static keeps its text when the test is repeated in one process.
    static CString reported;
    reported.Empty();
    MessageBoxParams params;
    // Replaces the answer Escape would give by itself, which for OK/Cancel is 2.
    params.EscapeAnswer = 42;
    params.ReportFunction = [](LPCTSTR message, UINT data) { reported.Format(L"%s/%u", message, data); };
    params.ReportData = 7;
    bool openAfterHelp = false;
    SetAppMessageBoxOpenHook([&](HWND box) {
        // Sent rather than posted, so both commands are finished before the next line asks whether
        // the box is still open.
        SendMessage(box, WM_COMMAND, box::kHelpId, 0);
        SendMessage(box, WM_COMMAND, box::kReportId, 0);
        openAfterHelp = IsWindow(box) && AppMessageBoxWindow() == box;
        PostMessage(box, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_EQ(Show(L"Route down.", L"Orders", MB_OKCANCEL | MB_HELP, &params), 42);
    EXPECT_TRUE(openAfterHelp) << "Help and Report leave the box open";
    EXPECT_STREQ(reported, L"Route down./7");

    MessageBoxParams ask;
    ask.AnswerKey = L"Replace the layout?";
    ask.AnswerNumber = 3;
    SetAppMessageBoxOpenHook([&](HWND box) {
        // Ticking the box makes the answer Yes with the kCheckAsk bit, and that whole value is
        // stored under the key and number and returned by the second call.
        CheckDlgButton(box, box::kCheckBoxId, BST_CHECKED);
        PostMessage(box, WM_COMMAND, IDYES, 0);
    });
    const int ticked = IDYES | static_cast<int>(box::kCheckAsk);
    EXPECT_EQ(Show(L"Replace the layout?", L"Layouts", MB_YESNO | box::kCheckAsk, &ask), ticked);
    // Drops the record of the first box, so the empty check at the end covers only the second
    // call.
    qel::gui::TakeMessageBoxRecords();
    SetAppMessageBoxOpenHook([&](HWND) { ADD_FAILURE() << "a remembered answer shows nothing"; });
    EXPECT_EQ(Show(L"Replace the layout?", L"Layouts", MB_YESNO | box::kCheckAsk, &ask), ticked);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
}

TEST_F(AppMessageBoxWindowTest, CtrlCPutsTheBoxOnTheClipboard)
{
    SetAppMessageBoxOpenHook([&](HWND box) {
        qel::gui::SimulateKeyStroke('C', qel::gui::kInputControl);
        PostMessage(box, WM_COMMAND, IDOK, 0);
    });
    // Puts known text on the clipboard first, so a box that copies nothing cannot pass on old
    // contents.
    qel::gui::SetClipboardText(L"before");
    EXPECT_EQ(Show(L"Saved.", L"Manager", MB_OK), IDOK);
    const CString dashes = L"---------------------------\r\n";
    EXPECT_STREQ(qel::gui::GetClipboardText(),
                 dashes + L"Manager\r\n" + dashes + L"Saved.\r\n" + dashes + L"OK   \r\n" + dashes);
}

TEST_F(AppMessageBoxWindowTest, BoxesShownFromABoxStackAndTheOuterIsKnownAgain)
{
    HWND outer = nullptr, inner = nullptr, afterInner = nullptr;
    // The hook runs for the outer box and again for the inner one shown from within it; outer is
    // null only on the first run.
    SetAppMessageBoxOpenHook([&](HWND box) {
        if (outer == nullptr) {
            outer = box;
            // Queued only now that the outer box is up, so the inner box is the one that takes it
            // and closes by itself.
            qel::gui::QueueMessageBoxAnswer(IDOK);
            ShowAppMessageBox(nullptr, L"Inner", L"Inner", MB_OK, static_cast<MessageBoxParams*>(nullptr));
            // After the inner box closes, the reported window must go back to the outer one, not
            // to null.
            afterInner = AppMessageBoxWindow();
            PostMessage(box, WM_COMMAND, IDOK, 0);
        } else {
            inner = AppMessageBoxWindow();
        }
    });
    EXPECT_EQ(Show(L"Outer", L"Outer", MB_OK), IDOK);
    EXPECT_NE(inner, nullptr);
    EXPECT_NE(inner, outer);
    EXPECT_EQ(afterInner, outer);
    EXPECT_EQ(AppMessageBoxWindow(), nullptr);
}

} // namespace

namespace {

TEST_F(AppMessageBoxWindowTest, DarkStylePaintsTheMessageAreaAndTheFrameInItsColours)
{
    qel::gui::CWindowImage plain, dark;
    // One hook serves both calls: the first picture goes to plain while that is still empty, the
    // second to dark.
    SetAppMessageBoxOpenHook([&](HWND box) {
        // Lets pending paint messages run, so the picture shows the finished box.
        qel::gui::PumpPending();
        (plain.IsNull() ? plain : dark) = qel::gui::GrabWindow(box, TRUE);
        PostMessage(box, WM_COMMAND, IDOK, 0);
    });
    Show(L"The order was sent.", L"Orders", MB_OK | MB_ICONINFORMATION);
    MessageBoxParams params;
    params.Options = box::kDarkStyle;
    Show(L"The order was sent.", L"Orders", MB_OK, &params);
    ASSERT_FALSE(plain.IsNull());
    ASSERT_FALSE(dark.IsNull());
    // Both colours are greys with three equal bytes, so COLORREF's blue-green-red order makes no
    // difference.
    EXPECT_EQ(dark.GetPixel(4, 4), static_cast<COLORREF>(0x181818)) << "the message area";
    EXPECT_EQ(dark.GetPixel(4, dark.Height() - 4), static_cast<COLORREF>(0x2D2D2D)) << "below it";
    EXPECT_NE(plain.GetPixel(4, 4), static_cast<COLORREF>(0x181818));
}

// Saves a picture of each box and checks only that saving worked; how the boxes look is not
// compared with anything.
TEST_F(AppMessageBoxWindowTest, GalleryOfBoxes)
{
    struct Case { const wchar_t* file; const wchar_t* text; UINT type; UINT options; int timeout; };
    const Case cases[] = {
        {L"message-box-plain.png", L"The layout was saved.", MB_OK | MB_ICONINFORMATION, 0, 0},
        {L"message-box-dark.png", L"The connection to the quote server was lost.\nReconnecting in the background.",
         MB_OKCANCEL | MB_ICONEXCLAMATION, box::kDarkStyle, 0},
        {L"message-box-check.png", L"Cancel all open orders of the account?", MB_YESNO | MB_ICONQUESTION | box::kCheckAsk,
         0, 0},
        {L"message-box-countdown.png", L"Manager shuts down at the exit time.", MB_OKCANCEL | MB_ICONEXCLAMATION, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.file).GetString());
        bool saved = false;
        SetAppMessageBoxOpenHook([&](HWND box) {
            // One tick puts the count on the default button, so the picture shows "OK = 10".
            if (c.timeout > 0)
                SendMessage(box, WM_TIMER, 1, 0);
            qel::gui::PumpPending();
            saved = qel::gui::GrabWindowToPng(box, GalleryPath(c.file)) != FALSE;
            // Closes every box alike, with or without a Cancel button, since the answer is not
            // checked here.
            PostMessage(box, WM_COMMAND, IDCANCEL, 0);
        });
        MessageBoxParams params;
        params.Options = c.options;
        params.Timeout = c.timeout;
        Show(c.text, L"Manager", c.type, &params);
        EXPECT_TRUE(saved);
    }
}

} // namespace

namespace {

TEST_F(AppMessageBoxWindowTest, TheCloseItemAnswersAsEscapeDoes)
{
    struct Case { const char* what; UINT type; int want; };
    const Case cases[] = {
        {"OK only: OK", MB_OK | MB_ICONEXCLAMATION, IDOK},
        {"with Cancel: Cancel", MB_RETRYCANCEL, IDCANCEL},
        {"neither: 8", MB_ABORTRETRYIGNORE, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same message the title bar's close button produces, so this takes the system menu
        // route rather than the Escape key.
        SetAppMessageBoxOpenHook([](HWND box) { PostMessage(box, WM_SYSCOMMAND, SC_CLOSE, 0); });
        EXPECT_EQ(Show(L"Printer not ready.", L"Print", c.type), c.want);
    }
}

TEST_F(AppMessageBoxWindowTest, QuitEndsTheBoxAndIsPostedAgainForTheProgramsLoop)
{
    // The box's loop meets the quit message, ends the box with IDCANCEL and posts the quit again
    // with its code, 3.
    SetAppMessageBoxOpenHook([](HWND) { PostQuitMessage(3); });
    EXPECT_EQ(Show(L"Saving the layout.", L"Layouts", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(AppMessageBoxWindow(), nullptr);
    MSG msg{};
    // PM_REMOVE also takes the quit out of the queue; left there, it would end the next test's box
    // at once.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(AppMessageBoxWindowTest, StringIdsAreLoadedForTheMessageAndTheCaption)
{
    struct Case { const char* what; LPCTSTR text; LPCTSTR caption; const wchar_t* wantText; const wchar_t* wantCaption; };
    // MAKEINTRESOURCE puts an id where a text pointer is expected, so message and caption must
    // each be recognised as an id or a string. The second case mixes the two.
    const Case cases[] = {
        {"both from the string table", MAKEINTRESOURCE(QEL_IDS_MB_OK), MAKEINTRESOURCE(QEL_IDS_MB_CAPTION_ERROR), L"OK",
         L"Error"},
        {"a missing id is empty", MAKEINTRESOURCE(0x7777), L"Manager", L"", L"Manager"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        EXPECT_EQ(Show(c.text, c.caption, MB_OK), IDOK);
        const auto records = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_STREQ(records[0].text, c.wantText);
        EXPECT_STREQ(records[0].caption, c.wantCaption);
    }
    // The quiet flag's log line reads the ids too.
    static CString logged;
    SetAppMessageBoxLog([](LPCTSTR line) { logged = line; });
    SuppressAppMessageBoxes(true);
    EXPECT_EQ(Show(MAKEINTRESOURCE(QEL_IDS_MB_OK), MAKEINTRESOURCE(QEL_IDS_MB_CAPTION_ERROR), MB_OK), IDCANCEL);
    // Undone here because this fixture's TearDown resets neither the quiet flag nor the log; later
    // tests would otherwise get Cancel without a box.
    SuppressAppMessageBoxes(false);
    SetAppMessageBoxLog(nullptr);
    // The line gives the caption first and then the message, both already loaded from their ids.
    EXPECT_STREQ(logged, L"Message box answered Cancel while quiet: Error: OK");
}

// A caller's modules: the ids of the message and the caption come from the
// strings module's table, the custom icon from the icon module; without
// them the program's own resources hold neither.
TEST_F(AppMessageBoxWindowTest, TheStringsAndIconModulesServeTheIdsAndTheIcon)
{
    const HINSTANCE module = LoadLibrary(L"BoxLang_POR");
    ASSERT_NE(module, nullptr);
    struct Case { const char* what; HINSTANCE strings, icons; const wchar_t* text; const wchar_t* caption; bool icon; };
    // Each hex escape ends at the next character that is no hex digit. The o after 00E3 is none; a
    // letter from a to f there would be read as part of the code.
    const Case cases[] = {
        {"the modules", module, module, L"Conex\x00E3o perdida.", L"Liga\x00E7\x00E3o", true},
        {"the program's own", nullptr, nullptr, L"", L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageBoxParams params;
        params.StringsModule = c.strings;
        params.IconModule = c.icons;
        // The icon id is the same in both cases, so only the module decides whether an icon is
        // found.
        params.IconId = 30703;
        CString text, caption;
        bool icon = false;
        SetAppMessageBoxOpenHook([&](HWND box) {
            // Copied while the box is up, because its controls are gone once Show returns.
            text = TextOf(GetDlgItem(box, box::kMessageId));
            caption = TextOf(box);
            icon = SendDlgItemMessage(box, box::kIconStaticId, STM_GETICON, 0, 0) != 0;
            PostMessage(box, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(Show(MAKEINTRESOURCE(30701), MAKEINTRESOURCE(30702), MB_OK, &params), IDOK);
        EXPECT_STREQ(text, c.text);
        EXPECT_STREQ(caption, c.caption);
        EXPECT_EQ(icon, c.icon);
    }
    SetAppMessageBoxOpenHook({});
    // Released only after the last box that loads from it has closed.
    FreeLibrary(module);
}

} // namespace
