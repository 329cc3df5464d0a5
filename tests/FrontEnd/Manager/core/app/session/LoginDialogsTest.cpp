// The login and login progress dialogs, offscreen: field checks, focus,
// the progress rows and their colours, and a picture of each.
#include "SessionTestSupport.h"

#include "FrontEnd/Manager/core/app/login/LoginDlg.h"
#include "FrontEnd/Manager/core/app/login/LoginProgressDlg.h"
#include "FrontEnd/Manager/core/app/startup/BrandResources.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/Monitor.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Drives the login dialog, opened modeless, and the login progress window through real window
// messages, then checks fields, focus, colours and pixels. Message boxes never wait for a person:
// answers are queued beforehand, and what was shown is read back as records. The scale test starts
// this same program again as a child, passing the settings through a copied environment and
// getting the layout back through a report file.
extern char** environ;

#include <algorithm>

namespace {

class LoginDialogs : public ::testing::Test {
protected:
    // The login dialog as the login runs it, but modeless, so that the test
    // can act on it.
    void Open(const CString& trader)
    {
        // Set before Create, because the dialog's initialisation runs inside that call and the
        // starting focus depends on whether a trader is known.
        Dialog.m_strTraderId = trader;
        ASSERT_TRUE(Dialog.Create(CLoginDlg::IDD, nullptr));
        Dialog.ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
    }
    void Press(UINT id)
    {
        Dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(Dialog.GetDlgItem(static_cast<int>(id))->GetSafeHwnd()));
        qel::gui::PumpPending();
    }
    void TearDown() override
    {
        // The handle is null in tests that never open the login dialog, such as the progress row
        // test.
        if (Dialog.GetSafeHwnd() != nullptr)
            Dialog.DestroyWindow();
        // Answers that no box consumed are held outside the fixture, so they would otherwise
        // answer a box in a later test.
        qel::gui::ClearMessageBoxAnswers();
    }

    // Declared before the dialog, so the harness is built first and destroyed last.
    CSessionHarness H;
    CLoginDlg Dialog;
};

TEST_F(LoginDialogs, RefusesAnEmptyTraderOrPasswordAndTrimsBoth)
{
    struct Case {
        const wchar_t* trader;
        const wchar_t* password;
        const wchar_t* box; // null: accepted
        // Control that must hold the focus after the refusal; the accepted row leaves it 0 and it
        // is not read.
        int focus;
    };
    // The blank-only rows show that trimming comes before the empty check. The accepted row is
    // last, so no row runs on a dialog that has already ended.
    const Case cases[] = {
        {L"", L"secret1x", L"Trader name needed to login.", IDC_LOGIN_TRADER},
        {L"   ", L"secret1x", L"Trader name needed to login.", IDC_LOGIN_TRADER},
        {L"DEMO1", L"", L"Password needed to login.", IDC_LOGIN_PASSWORD},
        {L"DEMO1", L"    ", L"Password needed to login.", IDC_LOGIN_PASSWORD},
        {L"  DEMO1 ", L" secret1x ", nullptr, 0},
    };
    Open(_T(""));
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.trader).GetString());
        Dialog.ShowWindow(SW_SHOW);
        Dialog.SetDlgItemText(IDC_LOGIN_TRADER, c.trader);
        Dialog.SetDlgItemText(IDC_LOGIN_PASSWORD, c.password);
        // Queued before the click, because SendMessage returns only after the handler is done, box
        // included.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        // Clicking the button takes the focus there first.
        Dialog.GetDlgItem(IDC_LOGIN_OK)->SetFocus();
        Dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LOGIN_OK, BN_CLICKED), 0);
        // Read before pending messages are pumped, so the check sees the focus the handler itself
        // left.
        CWnd* focus = CWnd::GetFocus();
        const HWND FocusAfterBox = focus != nullptr ? focus->GetSafeHwnd() : nullptr;
        qel::gui::PumpPending();
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        if (c.box != nullptr) {
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ(CString(c.box), boxes[0].text);
            EXPECT_EQ(CString(_T("Login")), boxes[0].caption);
            EXPECT_EQ(Dialog.GetDlgItem(c.focus)->GetSafeHwnd(), FocusAfterBox);
        } else {
            // The accepted row shows no box, so the answer queued for it is still waiting.
            qel::gui::ClearMessageBoxAnswers();
            EXPECT_TRUE(boxes.empty());
            EXPECT_FALSE(Dialog.IsWindowVisible()); // ended (a modeless dialog hides)
            EXPECT_EQ(CString(_T("DEMO1")), Dialog.m_strTraderId);
            EXPECT_EQ(CString(_T("secret1x")), Dialog.m_strPassword);
        }
    }
}

TEST_F(LoginDialogs, StartsInThePasswordFieldWhenTheTraderIsKnownAndTypesUpperCase)
{
    // The blanks around the name must not keep it from counting as a known trader.
    Open(_T(" DEMO1 "));
    EXPECT_EQ(Dialog.GetDlgItem(IDC_LOGIN_PASSWORD)->GetSafeHwnd(), CWnd::GetFocus()->GetSafeHwnd());
    CString caption;
    Dialog.GetWindowText(caption);
    EXPECT_EQ(CString(_T("Velmora Login")), caption);
    // Find gives a position, or -1 when absent: above 0 means the path follows something, and 0 in
    // the next check means the address starts with the scheme.
    EXPECT_TRUE(Dialog.m_recoveryLink.GetURL().Find(_T("/recovery?ex=qel")) > 0);
    EXPECT_EQ(0, Dialog.m_recoveryLink.GetURL().Find(_T("https://")));

    // Keystrokes go to the focused control, and at this point that is the password field. The text
    // is typed in lower case, so the capitals must come from the field.
    Dialog.GetDlgItem(IDC_LOGIN_TRADER)->SetFocus();
    Dialog.SetDlgItemText(IDC_LOGIN_TRADER, _T(""));
    qel::gui::SimulateKeyStroke('A', 0, _T("a"));
    qel::gui::SimulateKeyStroke('B', 0, _T("b"));
    qel::gui::PumpPending();
    CString typed;
    Dialog.GetDlgItemText(IDC_LOGIN_TRADER, typed);
    EXPECT_EQ(CString(_T("AB")), typed);
    EXPECT_NE(0u, Dialog.GetDlgItem(IDC_LOGIN_PASSWORD)->GetStyle() & ES_PASSWORD);
    // The banner shows the login picture at its own size, above the fields.
    RECT banner{};
    Dialog.GetDlgItem(IDC_LOGIN_BANNER)->GetWindowRect(&banner);
    EXPECT_EQ(440, banner.right - banner.left);
    EXPECT_EQ(176, banner.bottom - banner.top);
}

TEST_F(LoginDialogs, CarriesTheProgramsOwnIcon)
{
    Open(_T("DEMO1"));
    // The checks below compare handles, not pictures: they hold only if the dialog carries the
    // very handle that LoadIcon returns here.
    const HICON own = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(GetAppIconId()));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(reinterpret_cast<LRESULT>(own), Dialog.SendMessage(WM_GETICON, ICON_BIG));
    EXPECT_EQ(reinterpret_cast<LRESULT>(own), Dialog.SendMessage(WM_GETICON, ICON_SMALL));
}

TEST_F(LoginDialogs, ProgressRowsAreTimedAndSuccessRowsDrawLight)
{
    // The main window moved to a corner: the progress window is centred on
    // its screen, not over it.
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    H.Frame->SetWindowPos(nullptr, work.left + 10, work.top + 10, 500, 300, SWP_NOZORDER | SWP_SHOWWINDOW);
    H.Global->ShowLoginProgress(_T("Please wait... logging in to system."));
    CLoginProgressDlg* progress = H.Global->LoginProgressDlg;
    ASSERT_NE(nullptr, progress);
    // In the middle of the work area of the screen the main window is on.
    RECT placed{}, main{};
    progress->GetWindowRect(&placed);
    H.Frame->GetWindowRect(&main);
    MONITORINFO screen{};
    // GetMonitorInfo needs the size filled in beforehand to know which structure it was given.
    screen.cbSize = sizeof screen;
    ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint({(main.left + main.right) / 2, (main.top + main.bottom) / 2},
                                                MONITOR_DEFAULTTONEAREST),
                               &screen));
    // The tolerance of 1 absorbs integer halving: edges 0 and 1921 give 960, not 960.5.
    EXPECT_NEAR((placed.left + placed.right) / 2, (screen.rcWork.left + screen.rcWork.right) / 2, 1);
    EXPECT_NEAR((placed.top + placed.bottom) / 2, (screen.rcWork.top + screen.rcWork.bottom) / 2, 1);
    H.Global->ReportLoginProgress(_T("Connecting to CS..."), false);
    H.Global->ReportLoginProgress(_T("CS connected"), true);
    ASSERT_EQ(2, progress->m_stepList.GetItemCount());
    const CString row = progress->m_stepList.GetItemText(1, 0);
    EXPECT_EQ(0, row.Find(_T("[")));
    // Position 11 fits a bracketed eight-character clock time and a space: 1 + 8 + 1 + 1 = 11.
    EXPECT_EQ(11, row.Find(_T("CS connected")));
    // The item data carries the success flag passed with the report: 0 for a plain row, 1 for a
    // success row.
    EXPECT_EQ(0u, progress->m_stepList.GetItemData(0));
    EXPECT_EQ(1u, progress->m_stepList.GetItemData(1));

    // The row rectangles below are relative to the list and index this image directly, so the list
    // itself is grabbed, not the whole dialog.
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(progress->m_stepList.GetSafeHwnd(), TRUE);
    ASSERT_FALSE(image.IsNull());
    // The plain row's text is grey; the success row's is light, brighter
    // than any pixel of the plain row.
    RECT first{}, second{};
    ASSERT_TRUE(progress->m_stepList.GetItemRect(0, &first, LVIR_BOUNDS));
    ASSERT_TRUE(progress->m_stepList.GetItemRect(1, &second, LVIR_BOUNDS));
    // Scores a pixel by its weakest channel and keeps the highest score, so only light, nearly
    // neutral colours rate high: (128,128,128) scores 128, while a pure green (0,255,0) scores 0.
    auto brightest = [&](const RECT& r) {
        int most = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                const COLORREF c = image.GetPixel(x, y);
                // CLR_INVALID has all bits set and would score 255, as if the pixel were white.
                if (c != CLR_INVALID)
                    most = std::max(most, static_cast<int>(std::min({GetRValue(c), GetGValue(c), GetBValue(c)})));
            }
        }
        return most;
    };
    EXPECT_GT(image.CountPixels(first, CLoginProgressDlg::StepColour), 0);
    EXPECT_LE(brightest(first), 0x80);
    EXPECT_GE(brightest(second), 0xC0);

    // Enter and the close item leave it open; Cancel ends the program
    // without the save question.
    progress->SendMessage(WM_COMMAND, IDOK, 0);
    progress->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_EQ(progress, H.Global->LoginProgressDlg);
    // Cancel clears the global pointer, so the local one is not used after this.
    progress->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(nullptr, H.Global->LoginProgressDlg);
    EXPECT_TRUE(H.Global->ExitPosted);
    EXPECT_FALSE(H.Global->CloseWithSave);
}

// The pictures go beside the test program, whatever folder it runs in.
std::string PicturePath(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    // Keeps the last slash: "/build/bin/tests" has it at 10, so 11 characters, "/build/bin/",
    // remain. Without a slash, npos + 1 wraps to 0 and the folder is empty.
    folder = folder.substr(0, folder.rfind('/') + 1);
    return folder + name;
}

TEST_F(LoginDialogs, PicturesOfBothDialogs)
{
    Open(_T("DEMO1"));
    const std::string loginPicture = PicturePath("login-dialog.png");
    const std::string progressPicture = PicturePath("login-progress.png");
    ASSERT_TRUE(qel::gui::GrabWindowToPng(Dialog.GetSafeHwnd(), qel::Utf8ToWide(loginPicture.c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(0, qel::gui::WaitUntilScreenShows(Dialog.GetSafeHwnd())) << "login dialog";
    }
    H.Global->ShowLoginProgress(_T("Please wait... logging in to system."));
    H.Global->ReportLoginProgress(_T("Starting login process..."), false);
    H.Global->ReportLoginProgress(_T("Connecting to CSD..."), false);
    H.Global->ReportLoginProgress(_T("CSD connected"), true);
    ASSERT_NE(nullptr, H.Global->LoginProgressDlg);
    ASSERT_TRUE(
        qel::gui::GrabWindowToPng(H.Global->LoginProgressDlg->GetSafeHwnd(), qel::Utf8ToWide(progressPicture.c_str())));
    // On a real display the screen shows it as drawn.
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(0, qel::gui::WaitUntilScreenShows(H.Global->LoginProgressDlg->GetSafeHwnd())) << "login progress";
    }
    for (const std::string& name : {loginPicture, progressPicture}) {
        struct stat info {};
        ASSERT_EQ(0, stat(name.c_str(), &info)) << name;
        EXPECT_GT(info.st_size, 1000) << name;
    }
    // The dialogs keep their template sizes in dialog units.
    RECT login{};
    Dialog.GetClientRect(&login);
    RECT units{0, 0, 293, 188};
    // Converts the units to pixels in place, using the dialog's font. A client rectangle starts at
    // 0,0, so right and bottom can be compared as width and height.
    Dialog.MapDialogRect(&units);
    EXPECT_EQ(units.right, login.right);
    EXPECT_EQ(units.bottom, login.bottom);
}

// The login dialog's picture size and its controls' places, one per line.
std::string LayoutReport(CDialog& dialog)
{
    std::ostringstream out;
    const qel::gui::CWindowImage picture = qel::gui::GrabWindow(dialog.GetSafeHwnd());
    CRect window;
    dialog.GetWindowRect(&window);
    // This must stay the first line: the scale test parses it separately and compares everything
    // after it as plain text.
    out << "picture " << picture.Width() << ' ' << picture.Height() << '\n';
    out << "window " << window.Width() << ' ' << window.Height() << '\n';
    for (CWnd* child = dialog.GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        CRect r;
        child->GetWindowRect(&r);
        // Places are relative to the window, so its position on the screen drops out: a control at
        // 112 in a window at 100 is reported at 12.
        out << "control " << child->GetDlgCtrlID() << ' ' << r.left - window.left << ' ' << r.top - window.top << ' '
            << r.Width() << ' ' << r.Height() << '\n';
    }
    return out.str();
}

// Run by the next test in a program of its own, started with the scale
// factor in its environment: writes the layout report where it is told.
TEST_F(LoginDialogs, ScaledLayoutReport)
{
    const char* reportPath = std::getenv("QEL_LAYOUT_REPORT");
    if (reportPath == nullptr)
        GTEST_SKIP() << "run by AtScaleFactorTwoTheLayoutIsTheSameAtTwiceTheSize";
    Open(_T("DEMO1"));
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // report.
    std::ofstream(reportPath) << LayoutReport(Dialog);
    qel::gui::GrabWindowToPng(Dialog.GetSafeHwnd(), qel::Utf8ToWide(PicturePath("login-dialog-x2.png").c_str()));
}

TEST_F(LoginDialogs, AtScaleFactorTwoTheLayoutIsTheSameAtTwiceTheSize)
{
    // Keeps a program started as the child from starting another child in turn.
    if (std::getenv("QEL_LAYOUT_REPORT") != nullptr)
        GTEST_SKIP();
    Open(_T("DEMO1"));
    const std::string here = LayoutReport(Dialog);

    const std::string reportPath = PicturePath("login-layout-x2.txt");
    // Removes an earlier run's report, so that it cannot pass for this child's result.
    std::remove(reportPath.c_str());
    const std::string program = qel::ToNativePath(qel::GetModulePath());
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        // An inherited scale factor is dropped, since with two entries of the same name it would
        // be unclear which one counts. The prefix with its equals sign is 16 characters.
        if (std::strncmp(*e, "QT_SCALE_FACTOR=", 16) != 0)
            env.emplace_back(*e);
    }
    env.emplace_back("QT_SCALE_FACTOR=2");
    env.emplace_back("QEL_LAYOUT_REPORT=" + reportPath);
    // Holds pointers into the strings of env, so it is filled only once env is complete; adding to
    // env afterwards could move them.
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    // The null pointer marks the end of the list for posix_spawn.
    envp.push_back(nullptr);
    std::string filter = "--gtest_filter=LoginDialogs.ScaledLayoutReport";
    char* argv[] = {const_cast<char*>(program.c_str()), filter.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(0, posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()));
    int status = 0;
    // Blocks until the child has ended, so the report is complete before it is read.
    ASSERT_EQ(child, waitpid(child, &status, 0));
    // An exit status of zero is not proof of a report, because a skipped test also ends with zero;
    // the parsing below catches an empty one.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::ifstream in(reportPath);
    // The extra parentheses keep this from being read as a function declaration.
    const std::string scaled((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The same window and controls in the program's units; the picture in
    // the screen's pixels, twice as wide and high.
    std::istringstream a(here), b(scaled);
    std::string lineA, lineB;
    std::getline(a, lineA);
    std::getline(b, lineB);
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    ASSERT_EQ(2, std::sscanf(lineA.c_str(), "picture %d %d", &w1, &h1));
    ASSERT_EQ(2, std::sscanf(lineB.c_str(), "picture %d %d", &w2, &h2));
    EXPECT_EQ(2 * w1, w2);
    EXPECT_EQ(2 * h1, h2);
    const std::string restA((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
    const std::string restB((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
    EXPECT_EQ(restA, restB);
    // Two reports without controls could also be equal, so at least one control line is required.
    EXPECT_NE(std::string::npos, restA.find("control"));
}

TEST_F(LoginDialogs, AMessageBoxWithATimeOutClosesByItself)
{
    AppMessageBoxExtra extra;
    extra.TimeoutSeconds = 1;
    // No answer is queued, so only the time-out can end the call. The lower bound lets the timer
    // fire slightly early, and the upper one leaves room for a busy machine.
    const ULONGLONG start = GetTickCount64();
    ShowAppMessageBox(nullptr, _T("Unable to connect."), _T("Error"), MB_ICONERROR, &extra);
    const ULONGLONG elapsed = GetTickCount64() - start;
    EXPECT_GE(elapsed, 900u);
    EXPECT_LT(elapsed, 3000u);
    // A box that closes by itself is still recorded like an answered one.
    ASSERT_EQ(1u, qel::gui::TakeMessageBoxRecords().size());
}

} // namespace
