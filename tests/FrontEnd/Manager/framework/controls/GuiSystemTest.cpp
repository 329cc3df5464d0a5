/*
 * Checks the helpers that deal with the system: ini values, starting programs, private list files,
 * key states, themes and window placement. The file and program tests run in a scratch folder that
 * serves as both working and runtime folder and is removed afterwards. The keyboard tests create
 * real windows, simulate keys, pump the pending messages and then compare what the window saw.
 * Window focus, lock keys, environment variables and the theme setting are shared by the whole
 * process, so the order of steps inside a test matters.
 */
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/PrivateFile.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/UxTheme.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "Platform/Gui/Wnd.h"

#include "ControlsTestSupport.h"

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Reads in binary so that line ends are compared as written. A file that cannot be opened gives an
// empty string, which then fails the comparison in the test.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test in a scratch folder of its own, which is the working folder and
// the runtime folder of the private files.
class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/qel-controls-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        qel::SetWorkingFolder(qel::FromNativePath(m_dir));
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        // An unset variable and an empty one are different states; the flag lets TearDown remove
        // the variable again instead of leaving it set to an empty text.
        m_hadRuntime = runtime != nullptr;
        if (m_hadRuntime)
            m_runtime = runtime;
        ::setenv("XDG_RUNTIME_DIR", m_dir.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_hadRuntime)
            ::setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        // Moves the working folder away before the folder itself is deleted.
        qel::SetWorkingFolder(nullptr);
        fs::remove_all(m_dir);
    }

    std::string m_dir;
    std::string m_runtime;
    bool m_hadRuntime = false;
};

using IniTest = ScratchFolderTest;
using ProgramsTest = ScratchFolderTest;

// Relative to the working folder, so each test gets a fresh file in its own scratch folder.
constexpr const wchar_t* kIni = L".\\$QelTest.ini";

} // namespace

TEST_F(IniTest, ColoursPairsAndFlagsRoundTripThroughTheFile)
{
    struct Case {
        const wchar_t* text;
        COLORREF want;
    };
    // Missing parts count as 0, and each part keeps only its low byte: 300 is 256 + 44 and gives
    // 44, -1 gives 255 and 256 gives 0. A key that is present but empty is black; the default "1 2
    // 3" is not used for it.
    const Case cases[] = {
        {L"255 0", RGB(255, 0, 0)},
        {L"300 0 0", RGB(44, 0, 0)},
        {L"", RGB(0, 0, 0)},
        {L"0 114 198", RGB(0, 114, 198)},
        {L"-1 256 7", RGB(255, 0, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(W(c.text));
        ASSERT_TRUE(WritePrivateProfileString(L"Colours", L"Key", c.text, kIni));
        TCHAR buffer[64];
        EXPECT_EQ(GetPrivateProfileColor(L"Colours", L"Key", L"1 2 3", buffer, 64, kIni), c.want);
    }
    EXPECT_EQ(GetPrivateProfileColor(L"Colours", L"Missing", RGB(1, 2, 3), kIni), RGB(1, 2, 3));
    ASSERT_TRUE(WritePrivateProfileColor(L"Colours", L"Mark", RGB(0, 114, 198), kIni));
    EXPECT_EQ(W(GetPrivateProfileString(L"Colours", L"Mark", L"", kIni)), L"0 114 198");
    EXPECT_EQ(GetPrivateProfileColor(L"Colours", L"Mark", RGB(9, 9, 9), kIni), RGB(0, 114, 198));

    // A pair is written as six numbers with commas, unlike the blanks of a single colour.
    ASSERT_TRUE(WritePrivateProfileColorPair(L"Colours", L"Pair", RGB(1, 2, 3), RGB(250, 251, 252), kIni));
    EXPECT_EQ(W(GetPrivateProfileString(L"Colours", L"Pair", L"", kIni)), L"1,2,3,250,251,252");
    COLORREF first = 7, second = 7;
    TCHAR buffer[64];
    GetPrivateProfileColorPair(L"Colours", L"Pair", L"", buffer, 64, kIni, first, second);
    EXPECT_EQ(first, RGB(1, 2, 3));
    EXPECT_EQ(second, RGB(250, 251, 252));
    // Both variables still hold the pair read above, so the zeros show that a missing key with an
    // empty default overwrites them.
    GetPrivateProfileColorPair(L"Colours", L"None", L"", buffer, 64, kIni, first, second);
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(second, 0u);

    ASSERT_TRUE(WritePrivateProfileIntGui(L"Flags", L"On", -12, kIni));
    EXPECT_EQ(W(GetPrivateProfileString(L"Flags", L"On", L"", kIni)), L"-12");
    // Any value other than zero counts as true, here -12.
    EXPECT_TRUE(GetPrivateProfileBool(L"Flags", L"On", 0, kIni));
    EXPECT_FALSE(GetPrivateProfileBool(L"Flags", L"Missing", 0, kIni));
}

// Ini decimals must use a point even while shown numbers use a comma. A second thread formats
// numbers during the writes and would notice if the writer reached that point by switching the
// locale of the whole process for a moment.
TEST_F(IniTest, DecimalsUseAPointWhileOtherThreadsKeepTheirNumbers)
{
    ScopedSeparators comma(L",", L".");
    const std::string processLocale = std::setlocale(LC_ALL, nullptr);
    std::atomic<bool> stop{false};
    // The thread counts mismatches instead of asserting, and the test checks the count once the
    // thread has ended.
    std::atomic<int> changes{0};
    std::atomic<int> rounds{0};
    std::thread formatter([&] {
        while (!stop.load()) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", 1.5);
            // Covers both kinds of number at once: shown text follows the separators set above,
            // while the C library must keep its point.
            if (W(DoubleToString(1234.5, true)) != L"1.234,5" || std::string(text) != "1.50" ||
                std::string(std::localeconv()->decimal_point) != ".")
                ++changes;
            ++rounds;
        }
    });
    for (int i = 0; i < 50; ++i) {
        // Eighths are exact in binary and need at most three decimals, so the value read back can
        // equal the one written; the last is 1234.5 + 49 / 8 = 1240.625.
        const double value = 1234.5 + i / 8.0;
        ASSERT_TRUE(WritePrivateProfileDouble(L"Numbers", L"Value", value, kIni));
        EXPECT_EQ(ReadBytes(m_dir + "/$QelTest.ini").find(','), std::string::npos);
        TCHAR buffer[64];
        EXPECT_DOUBLE_EQ(GetPrivateProfileDouble(L"Numbers", L"Value", 0.0, buffer, 64, kIni), value);
        EXPECT_DOUBLE_EQ(GetPrivateProfileDouble(L"Numbers", L"Missing", 2.25, buffer, 64, kIni), 2.25);
        EXPECT_EQ(W(buffer), L"2.25") << "the default is written with a point too";
    }
    ASSERT_TRUE(WritePrivateProfileDouble(L"Numbers", L"Value", 1234.5, kIni));
    EXPECT_NE(ReadBytes(m_dir + "/$QelTest.ini").find("Value=1234.5"), std::string::npos);
    // The fifty writes may be over before the thread has done much, so this waits for a minimum of
    // work before the count means anything.
    while (rounds.load() < 100)
        std::this_thread::yield();
    // Has to come before the join, because the thread's loop ends on nothing else.
    stop = true;
    formatter.join();
    EXPECT_EQ(changes.load(), 0);
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), processLocale);
    TCHAR buffer[64];
    ASSERT_TRUE(WritePrivateProfileString(L"Numbers", L"Typed", L"2,5", kIni));
    EXPECT_DOUBLE_EQ(GetPrivateProfileDouble(L"Numbers", L"Typed", L"0", buffer, 64, kIni), 2)
        << "ini decimals are read with a point only";
}

TEST_F(ProgramsTest, StartAppPassesArgumentsWholeAndOnlyStartsProgramsBesideThisOne)
{
    // A program of the system, in this program's folder.
    const std::string module = qel::ToNativePath(qel::GetModulePath());
    const std::string folder = module.substr(0, module.rfind('/'));
    // The process id keeps test runs that share this folder from overwriting each other's script.
    const std::string probe = "qel_startapp_probe_" + std::to_string(::getpid());
    const std::string probePath = folder + "/" + probe;
    {
        std::ofstream script(probePath);
        // The script writes one argument per line, then a value from its environment. It collects
        // everything in a side file and renames that at the end, so the waiting loop never sees a
        // half-written result.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$QEL_PROBE_OUT.part\"\n"
                  "printf '%s\\n' \"$QEL_PROBE_SECRET\" >> \"$QEL_PROBE_OUT.part\"\n"
                  "mv \"$QEL_PROBE_OUT.part\" \"$QEL_PROBE_OUT\"\n";
    }
    ::chmod(probePath.c_str(), 0700);
    const std::string out = m_dir + "/out.txt";
    const ProgramEnvironment environment = {
        {L"QEL_PROBE_OUT", qel::Utf8ToWide(out.c_str())}, {L"QEL_PROBE_SECRET", L"s3cret"}};
    // The name is asked for with .exe although the script has no such ending, so StartApp has to
    // find the program without it.
    const CString name = qel::Utf8ToWide((probe + ".exe").c_str());
    // Blanks, a slash and both kinds of quotes must arrive unchanged; a command line joined
    // together and split again by a shell would break them.
    const DWORD pid = StartApp({name, L"/Sym:BRK A/B", L"/Acct:MY ACCT", L"/Pid:o'neil \"x\""}, false, environment);
    EXPECT_NE(pid, 0u);
    // One limit of ten seconds covers this wait and the second one below.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(out) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ReadBytes(out), "/Sym:BRK A/B\n/Acct:MY ACCT\n/Pid:o'neil \"x\"\ns3cret\n");
    // Otherwise the next wait would end at once on the output of the first start.
    fs::remove(out);

    const CString line = name + L" /Sym:IBM";
    EXPECT_NE(StartApp(line, false, environment), 0u) << "the command-line form";
    while (!fs::exists(out) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ReadBytes(out), "/Sym:IBM\ns3cret\n");

    EXPECT_EQ(StartApp(L"/bin/sh -c true"), 0u);
    // Read straight after the refused start, before another call can replace the last error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(StartApp(L"..\\sh"), 0u);
    EXPECT_EQ(StartApp(L"sh -c true"), 0u) << "not in this program's folder; PATH is not searched";
    EXPECT_EQ(StartApp(std::vector<CString>{}), 0u);
    fs::remove(probePath);
}

TEST_F(ProgramsTest, ListFilesAreTheUsersAloneAndGoAtExitCleanUp)
{
    CStringList accounts;
    accounts.AddTail(L"DEMO-A1");
    // An empty account writes no line: the file checked below has two lines for three entries.
    accounts.AddTail(L"");
    // The accented letter is expected as the single byte E9, so the file is not written in UTF-8,
    // which would need two bytes.
    accounts.AddTail(L"Caf\u00e9");
    const CString path = CreateAcctDestFile(accounts, true);
    ASSERT_FALSE(path.IsEmpty());
    const std::string native = qel::ToNativePath(path);
    EXPECT_EQ(native.rfind(m_dir + "/qel/Acc", 0), 0u) << native;
    EXPECT_EQ(ReadBytes(native), "DEMO-A1\r\nCaf\xe9\r\n");
    // The modes are compared exactly: the file may be read and written by its owner alone, and the
    // folder entered by its owner alone.
    struct stat st {};
    ASSERT_EQ(::stat(native.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((m_dir + "/qel").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    CMapStringToPtr map;
    // The account is the key of the map; the pointer stored with it may be null.
    map.SetAt(L"ACC9", nullptr);
    const CString fromMap = CreateAcctFile(map);
    EXPECT_EQ(ReadBytes(qel::ToNativePath(fromMap)), "ACC9\r\n");
    // An empty list still yields a file, and the false flag changes the start of its name from Acc
    // to Des.
    const CString dest = CreateAcctDestFile(CStringList(), false);
    EXPECT_NE(qel::ToNativePath(dest).find("/Des"), std::string::npos);
    EXPECT_NE(path, fromMap);

    qel::RemovePrivateFiles();
    EXPECT_FALSE(fs::exists(native));
    EXPECT_FALSE(fs::exists(qel::ToNativePath(fromMap)));

    // A folder that is not a directory of the user's is refused.
    fs::remove_all(m_dir + "/qel");
    fs::create_symlink("/tmp", m_dir + "/qel");
    // A refusal shows as an empty path, for the same accounts that were written without trouble
    // above.
    EXPECT_TRUE(CreateAcctDestFile(accounts, true).IsEmpty());
}

TEST(GuiSystem, TransmitKeysKeyStatesAndTheVersionTests)
{
    qel::gui::EnsureToolkit();
    // Bit 24 of lParam is the extended-key flag, which tells the keypad's Enter from the main one;
    // the low bits hold the repeat count, 1. Only the key-down message counts as a transmit key.
    MSG keypad{nullptr, WM_KEYDOWN, VK_RETURN, 1 | (1 << 24)};
    MSG mainEnter{nullptr, WM_KEYDOWN, VK_RETURN, 1};
    MSG keyUp{nullptr, WM_KEYUP, VK_RETURN, 1 | (1 << 24)};
    EXPECT_TRUE(IsTransmitKey(&keypad));
    EXPECT_FALSE(IsTransmitKey(&mainEnter));
    EXPECT_FALSE(IsTransmitKey(&keyUp));
    EXPECT_FALSE(IsAltTransmitKey(&mainEnter));
    EXPECT_FALSE(IsKeyDown(VK_CONTROL));

    EXPECT_TRUE(Is2000OrLater() && IsXPOrLater() && IsVistaOrLater());
    // The version tests above do not depend on the theme, but both theme tests follow this switch.
    // It is left on at the end.
    qel::gui::SetThemeActive(false);
    EXPECT_FALSE(IsXPTheme());
    EXPECT_FALSE(IsVistaTheme());
    qel::gui::SetThemeActive(true);
    EXPECT_TRUE(IsXPTheme());
    EXPECT_TRUE(IsVistaTheme());

    // The skin has dark colours of its own for these system indexes, while index 0 comes out
    // white.
    EXPECT_EQ(GetSkinColor(COLOR_HIGHLIGHT), RGB(0, 114, 198));
    EXPECT_EQ(GetSkinColor(COLOR_WINDOW), RGB(24, 24, 24));
    EXPECT_EQ(GetSkinColor(COLOR_3DLIGHT), RGB(60, 60, 60));
    EXPECT_EQ(GetSkinColor(0), RGB(255, 255, 255));
}

namespace {

// What the transmit tests answer for each Enter key press the window's
// pre-translation sees, as an order ticket asks them.
class CEnterProbe : public CWnd {
public:
    struct Answer {
        bool transmit;
        bool altTransmit;
        // Lets the test compare whole lists of answers, so an extra or a missing key press fails
        // as well.
        bool operator==(const Answer&) const = default;
    };
    std::vector<Answer> answers;

    // The questions are asked while the key message is being handled, because the Ctrl test
    // depends on the key state at that moment. The message then goes on to the base class as
    // usual.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
            answers.push_back({IsTransmitKey(pMsg), IsAltTransmitKey(pMsg)});
        return CWnd::PreTranslateMessage(pMsg);
    }
};

} // namespace

TEST(GuiSystem, TheKeypadEnterTransmitsAndCtrlMakesEitherEnterTheOtherTransmitKey)
{
    qel::gui::EnsureToolkit();
    CEnterProbe window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"Ticket", WS_POPUP | WS_VISIBLE, 50, 50, 120, 80, nullptr, nullptr));
    // Simulated keys go to the focus window, so the probe must be active and focused before the
    // first case.
    window.SetActiveWindow();
    window.SetFocus();
    using qel::gui::kInputControl;
    using qel::gui::kInputKeypad;
    struct Case {
        const char* what;
        UINT modifiers;
        CEnterProbe::Answer want;
    };
    // The expected pair is transmit, then alternative transmit. Ctrl does not cancel the keypad's
    // own meaning, so Ctrl with the keypad Enter answers yes to both.
    const Case cases[] = {
        {"main Enter", 0, {false, false}},
        {"keypad Enter", kInputKeypad, {true, false}},
        {"Ctrl+Enter", kInputControl, {false, true}},
        {"Ctrl with the keypad Enter", kInputControl | kInputKeypad, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.answers.clear();
        // Ctrl is pressed as a key of its own, before the stroke and released after it, so that
        // IsKeyDown sees it held and not merely named as a modifier.
        if (c.modifiers & kInputControl)
            qel::gui::SimulateKey(VK_CONTROL, true, kInputControl);
        qel::gui::SimulateKeyStroke(VK_RETURN, c.modifiers, L"\r");
        // Simulated keys wait in the queue; without pumping, the window would have seen nothing by
        // the time of the checks.
        qel::gui::PumpPending();
        if (c.modifiers & kInputControl) {
            EXPECT_TRUE(IsKeyDown(VK_CONTROL));
            qel::gui::SimulateKey(VK_CONTROL, false);
            qel::gui::PumpPending();
        }
        EXPECT_FALSE(IsKeyDown(VK_CONTROL));
        EXPECT_EQ(window.answers, std::vector<CEnterProbe::Answer>{c.want});
    }
    window.DestroyWindow();
}

namespace {

// The Num Lock key messages the focus window gets.
class CLockKeyProbe : public CWnd {
public:
    // Whole lParam values are kept, so the test can check the scan code and the flags as well as
    // the number of presses.
    std::vector<std::pair<UINT, LPARAM>> keys;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) && pMsg->wParam == VK_NUMLOCK)
            keys.emplace_back(pMsg->message, pMsg->lParam);
        return CWnd::PreTranslateMessage(pMsg);
    }
};

} // namespace

TEST(GuiSystem, SetKeyStatePressesTheLockKeyOnlyWhenItsStateDiffers)
{
    qel::gui::EnsureToolkit();
    CLockKeyProbe window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"Keys", WS_POPUP | WS_VISIBLE, 50, 50, 120, 80, nullptr, nullptr));
    window.SetActiveWindow();
    window.SetFocus();
    // Handles what creating and focusing the window left pending before the lock state is read.
    qel::gui::PumpPending();
    // Bit 0 of GetKeyState is the toggle state; whether the key is held down is in the high bit.
    const bool wasOn = (GetKeyState(VK_NUMLOCK) & 1) != 0;
    // A real Num Lock press: repeat count 1, scan code 0x45 from bit 16 and the extended-key flag
    // in bit 24.
    const LPARAM pressed = 1 | (0x45 << 16) | (1 << 24);
    using Keys = std::vector<std::pair<UINT, LPARAM>>;
    // The release also carries bits 30 and 31, for a key that was down and is now going up. The
    // shift is done unsigned because 3 << 30 does not fit in an int.
    const Keys onePress = {{WM_KEYDOWN, pressed}, {WM_KEYUP, pressed | static_cast<LPARAM>(3u << 30)}};
    struct Case {
        const char* what;
        bool on;
        bool presses;
    };
    // Written relative to the state found at the start, so the test works whether Num Lock was on
    // or off, and the last row puts it back.
    const Case cases[] = {
        {"switched to the other state", !wasOn, true},
        {"asked again for the state it now has", !wasOn, false},
        {"switched back", wasOn, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.keys.clear();
        SetKeyState(VK_NUMLOCK, c.on);
        qel::gui::PumpPending();
        EXPECT_EQ(window.keys, c.presses ? onePress : Keys());
        EXPECT_EQ((GetKeyState(VK_NUMLOCK) & 1) != 0, c.on);
    }
    window.DestroyWindow();
}

TEST(GuiSystem, ScreenPointsAndForegroundWindows)
{
    qel::gui::EnsureToolkit();
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"Probe", WS_POPUP | WS_VISIBLE, 100, 200, 120, 80, nullptr, nullptr));
    // The client point (10, 20) of a window at (100, 200) is (110, 220) on the screen; the
    // rectangle reaches 3 pixels from it to each side.
    EXPECT_EQ(MakeScreenRect(window.GetSafeHwnd(), MAKELPARAM(10, 20)), CRect(107, 217, 113, 223));
    // The packed coordinates are signed 16-bit values: -5 must give 100 - 5 = 95, where an
    // unsigned reading would give 65631.
    EXPECT_EQ(MakeScreenPoint(window.GetSafeHwnd(), MAKELPARAM(-5, 3)), CPoint(95, 203));

    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"Other", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, nullptr, nullptr));
    // With another window open and this one minimized, the call has to restore the window as well
    // as bring it to the front and activate it.
    window.ShowWindow(SW_MINIMIZE);
    ReallySetForegroundWindow(&window);
    EXPECT_FALSE(window.IsIconic());
    EXPECT_EQ(GetForegroundWindow(), window.GetSafeHwnd());
    EXPECT_EQ(GetActiveWindow(), window.GetSafeHwnd());
    // A null window must be accepted; the call has nothing to bring forward.
    ReallySetForegroundWindow(static_cast<CWnd*>(nullptr));
    other.DestroyWindow();
    window.DestroyWindow();
}
