// The desk as a person types into it on a real X display: every window kind
// of the program installed, the demo login against the peers, windows
// opened from "&Windows", clicks and keys sent through the X server (XTEST)
// to whatever window the server, or the window manager running on it, gave
// the focus. Skipped without a display that has the test extension.
#include "../core/app/session/PeerLogin.h"
#include "../trading/TradingFixture.h"
#include "../trading/WindowTestSupport.h"

#include "FrontEnd/Manager/ManagerWindows.h"
#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/market/timesales/TasFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT LevelTwoCommand = 32882;
constexpr UINT TimeAndSalesCommand = 32808;
constexpr UINT ChartCommand = 33391;

std::string Narrow(const CString& text) { return qel::WideToUtf8(text); }

std::string TextOf(HWND hwnd)
{
    CString text;
    if (CWnd* wnd = CWnd::FromHandle(hwnd))
        wnd->GetWindowText(text);
    return Narrow(text);
}

std::string PngPath(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    const char* wm = std::getenv("QEL_DESKTOP_WM");
    const std::string suffix = wm != nullptr && *wm != 0 ? std::string("-") + wm : std::string();
    std::string file(name);
    file.insert(file.rfind('.'), suffix);
    return folder.substr(0, folder.rfind('/') + 1) + file;
}

std::wstring ClassOf(HWND hwnd)
{
    wchar_t cls[64] = {};
    ::GetClassName(hwnd, cls, 64);
    return cls;
}

// A window for a failure's message: its class, text and parents' classes.
std::string Describe(HWND hwnd)
{
    if (hwnd == nullptr)
        return "none";
    std::string out = qel::WideToUtf8(CString(ClassOf(hwnd).c_str())) + " '" + TextOf(hwnd) + "'";
    for (HWND up = ::GetParent(hwnd); up != nullptr; up = ::GetParent(up))
        out += " < " + qel::WideToUtf8(CString(ClassOf(up).c_str()));
    return out;
}

// The middle of a window on the screen.
POINT Middle(HWND hwnd)
{
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A top-level window of this program by its exact caption, visible; null
// when there is none. `count` gets how many there are.
HWND FindDialog(const wchar_t* caption, int* count = nullptr)
{
    struct Search {
        const wchar_t* caption;
        HWND found = nullptr;
        int count = 0;
    } search{caption};
    ::EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            wchar_t text[128] = {};
            ::GetWindowText(h, text, 128);
            if (::IsWindowVisible(h) && std::wcscmp(text, s->caption) == 0) {
                s->found = h;
                ++s->count;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (count != nullptr)
        *count = search.count;
    return search.found;
}

// Steps run inside a modal loop the program starts: once a visible window
// with the caption is active (with no caption: any window that is not one of
// the program's frames), the steps run from a timer of the loop; they end
// the dialog themselves (a key, a button). A dialog still open after the
// time is cancelled, so that a failing test cannot hang in its loop.
class CModalScript {
public:
    CModalScript(const wchar_t* caption, std::function<void(HWND)> steps)
        : m_caption(caption != nullptr ? caption : L""), m_steps(std::move(steps))
    {
        s_current = this;
        m_started = ::GetTickCount();
        m_timer = ::SetTimer(nullptr, 0, 50, &CModalScript::Tick);
    }
    ~CModalScript()
    {
        if (m_timer != 0)
            ::KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    bool Ran() const { return m_ran; }
    bool TimedOut() const { return m_timedOut; }
    // The program's frames: never taken for the dialog.
    static inline CGlobal* Global = nullptr;

private:
    static bool IsFrame(HWND h)
    {
        if (Global == nullptr || h == nullptr)
            return false;
        if (Global->MainFrame != nullptr && Global->MainFrame->GetSafeHwnd() == h)
            return true;
        for (POSITION pos = Global->Frames.GetHeadPosition(); pos != nullptr;)
            if (Global->Frames.GetNext(pos)->GetSafeHwnd() == h)
                return true;
        return false;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        CModalScript* self = s_current;
        if (self == nullptr)
            return;
        const HWND active = ::GetActiveWindow();
        // Past the time, whatever is open over the frames is cancelled, also
        // from a loop the steps themselves started.
        if (::GetTickCount() - self->m_started > 20000) {
            if (active != nullptr && !IsFrame(active)) {
                self->m_timedOut = true;
                ::PostMessage(active, WM_COMMAND, IDCANCEL, 0);
            }
            return;
        }
        if (self->m_running)
            return;
        const HWND dialog = self->m_caption.empty() ? (active != nullptr && !IsFrame(active) ? active : nullptr)
                                                    : FindDialog(self->m_caption.c_str());
        if (dialog != nullptr && !self->m_ran && active == dialog) {
            self->m_running = true;
            self->m_ran = true;
            self->m_steps(dialog);
            self->m_running = false;
        }
    }

    static inline CModalScript* s_current = nullptr;
    std::wstring m_caption;
    std::function<void(HWND)> m_steps;
    UINT_PTR m_timer = 0;
    DWORD m_started = 0;
    bool m_ran = false;
    bool m_running = false;
    bool m_timedOut = false;
};

class Desktop : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        if (!qel::gui::CanTypeOnDisplay())
            GTEST_SKIP() << "no X display with the test extension";
        CPeerLoginTest::SetUp();
        std::string error;
        ASSERT_TRUE(Peers.WriteDeskDefaults(H.Folder, &error)) << error;
        H.Global->Settings.LoadGeneral(false);
        InstallManagerWindows(*H.Global);
        CModalScript::Global = H.Global.get();
        RegisterStandInTemplates(m_app, *H.Global);
        ASSERT_TRUE(LogIn()) << H.LogText();
        ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A2") != nullptr; })) << H.LogText();
        H.Frame->ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
    }
    void TearDown() override
    {
        if (H.Global)
            CloseTestWindows(m_app, *H.Global);
        // The next test's main window comes before its global object's
        // services are installed: it must not make an account view of
        // this test's global object.
        CMainFrame::AccountViewFactory() = nullptr;
        CPeerLoginTest::TearDown();
    }

    // A window of "&Windows" by its command, shown where the tests type.
    template <class Frame> Frame* Open(UINT command)
    {
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, command);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        auto* frame = dynamic_cast<Frame*>(H.Global->Frames.GetTail());
        if (frame == nullptr)
            return nullptr;
        frame->ShowWindow(SW_SHOW);
        frame->SetForegroundWindow();
        qel::gui::PumpFor(100);
        return frame;
    }

    // "Level II Order Entry" with its order entry bar, at a place of the screen.
    CLevelTwoFrame* OpenLevelTwo(int x = 40, int y = 40)
    {
        auto* frame = Open<CLevelTwoFrame>(LevelTwoCommand);
        if (frame == nullptr)
            return nullptr;
        frame->ShowControlBar(&frame->OrderEntryBar, TRUE, FALSE);
        frame->MoveWindow(x, y, 620, 420);
        qel::gui::PumpFor(100);
        return frame;
    }

    // A click into a box, then the box has the focus of the program.
    bool ClickInto(HWND box)
    {
        if (!qel::gui::ClickThroughDisplay(Middle(box)))
            return false;
        return H.PumpUntil([&] { return ::GetFocus() == box; }, 30000);
    }

    CWinApp m_app{_T("Desktop")};
};

// The orders the connect peers have received.
std::size_t ReceivedOrders(const CQelPeers& peers)
{
    std::size_t n = 0;
    for (int i = 0; i < peers.ConnectCount(); ++i)
        for (const CPeerFrame& f : peers.ConnectServer(i)->FramesOfType(MsgTypes::OrderMsg))
            n += f.Sent ? 0 : 1;
    return n;
}

// The symbol box of a Level 2 window and its edit field.
HWND SymbolEditOf(CLevelTwoFrame& frame)
{
    CWnd* box = frame.LevelOneBar.GetDlgItem(IDC_L2_SYMBOL);
    return box != nullptr ? ::GetWindow(box->GetSafeHwnd(), GW_CHILD) : nullptr;
}

// What a person types into the boxes of Level 2, each box emptied first:
// the symbol box gives capitals for plain letters and with Caps Lock, Shift
// with a letter a small letter, which never begins a symbol (and which the
// box, a capitals-only box, shows as a capital after the first); the
// account box takes the account in capitals however it is typed.
TEST_F(Desktop, TheLevelTwoBoxesHoldWhatIsTyped)
{
    auto* frame = OpenLevelTwo();
    ASSERT_NE(frame, nullptr);
    const HWND symbol = SymbolEditOf(*frame);
    const HWND account = ::GetWindow(frame->OrderEntryBar.AccountBox.GetSafeHwnd(), GW_CHILD);
    ASSERT_NE(symbol, nullptr);
    ASSERT_NE(account, nullptr);

    struct Case {
        HWND box;
        const char* keys; // typed, or a chord with '+' pressed before
        const char* chord;
        const char* holds;
    };
    const Case cases[] = {
        {symbol, "aapl", nullptr, "AAPL"},
        {symbol, "brk-b", nullptr, "BRK-B"},
        {symbol, "ibm2", nullptr, "IBM2"},
        {symbol, "AAPL", nullptr, ""},   // Shift gives small letters; none begins a symbol
        {symbol, "bRK", nullptr, "BRK"}, // the box holds capitals only
        {symbol, nullptr, "shift+m", ""},
        {account, "DEMO-A2", nullptr, "DEMO-A2"},
        {account, "demo-a2", nullptr, "DEMO-A2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys != nullptr ? c.keys : c.chord);
        ASSERT_TRUE(ClickInto(c.box)) << "focus on " << ::GetFocus();
        ::SendMessage(c.box, EM_SETSEL, 0, -1);
        ASSERT_TRUE(qel::gui::PressKeysOnDisplay("BackSpace"));
        ASSERT_EQ(TextOf(c.box), "");
        if (c.keys != nullptr)
            ASSERT_TRUE(qel::gui::TypeOnDisplay(qel::Utf8ToWide(c.keys).GetString()));
        else
            ASSERT_TRUE(qel::gui::PressKeysOnDisplay(c.chord));
        EXPECT_TRUE(H.PumpUntil([&] { return TextOf(c.box) == c.holds; }, 30000)) << TextOf(c.box);
    }

    // With Caps Lock on, the letters come as capitals and stay so.
    ASSERT_TRUE(ClickInto(symbol));
    ::SendMessage(symbol, EM_SETSEL, 0, -1);
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("BackSpace"));
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("Caps_Lock"));
    ASSERT_TRUE(qel::gui::TypeOnDisplay(L"msft"));
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("Caps_Lock"));
    EXPECT_TRUE(H.PumpUntil([&] { return TextOf(symbol) == "MSFT"; }, 30000)) << TextOf(symbol);

    // The keypad's digits with Num Lock on type the quantity.
    const HWND qty = frame->OrderEntryBar.QtyBox.GetSafeHwnd();
    ASSERT_TRUE(ClickInto(qty));
    ::SendMessage(qty, EM_SETSEL, 0, -1);
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("Num_Lock"));
    for (const char* key : {"KP_3", "KP_0", "KP_0"})
        ASSERT_TRUE(qel::gui::PressKeysOnDisplay(key));
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("Num_Lock"));
    EXPECT_TRUE(H.PumpUntil([&] { return TextOf(qty) == "300"; }, 30000)) << TextOf(qty);

    // Enter loads the symbol typed.
    ASSERT_TRUE(ClickInto(symbol));
    ::SendMessage(symbol, EM_SETSEL, 0, -1);
    ASSERT_TRUE(qel::gui::TypeOnDisplay(L"ibm"));
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("Return"));
    EXPECT_TRUE(H.PumpUntil([&] { return frame->GetSymbol() == L"IBM"; })) << Narrow(frame->GetSymbol());
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("desktop-level-two.png").c_str()).GetString()));
}

// The time and sales symbol box takes the typed symbol; each window
// activated again has the focus in its symbol box.
TEST_F(Desktop, TheTimeAndSalesSymbolBoxTakesTheTypedSymbol)
{
    auto* levelTwo = OpenLevelTwo(520, 40);
    ASSERT_NE(levelTwo, nullptr);
    const HWND account = ::GetWindow(levelTwo->OrderEntryBar.AccountBox.GetSafeHwnd(), GW_CHILD);
    ASSERT_TRUE(ClickInto(account));

    auto* frame = Open<CTasFrame>(TimeAndSalesCommand);
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(80, 80, 420, 360);
    qel::gui::PumpFor(100);
    const HWND edit = ::GetWindow(frame->SymbolBar.Combo.GetSafeHwnd(), GW_CHILD);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(ClickInto(edit));
    ::SendMessage(edit, EM_SETSEL, 0, -1);
    ASSERT_TRUE(qel::gui::TypeOnDisplay(L"aapl"));
    EXPECT_TRUE(H.PumpUntil([&] { return TextOf(edit) == "AAPL"; }, 30000)) << TextOf(edit);
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("Return"));
    EXPECT_TRUE(H.PumpUntil([&] { return frame->GetSymbol() == L"AAPL"; })) << Narrow(frame->GetSymbol());

    levelTwo->SetForegroundWindow();
    EXPECT_TRUE(H.PumpUntil([&] { return ::GetActiveWindow() == levelTwo->GetSafeHwnd(); }, 30000));
    EXPECT_TRUE(H.PumpUntil([&] { return ::GetFocus() == SymbolEditOf(*levelTwo); }, 30000))
        << "Level 2 activated puts the focus into its symbol box; now " << Describe(::GetFocus());
    frame->SetForegroundWindow();
    EXPECT_TRUE(H.PumpUntil([&] { return ::GetFocus() == edit; }, 30000)) << Describe(::GetFocus());
}

// The chart opens its "Edit Symbol" dialog; what is typed there goes into
// the dialog's box and nowhere else, Enter ends the one dialog and the
// chart shows the symbol.
TEST_F(Desktop, TheChartsEditSymbolDialogTakesEveryKeyTyped)
{
    int dialogs = 0;
    std::string typed;
    CModalScript script(L"Edit Symbol", [&](HWND dialog) {
        const HWND edit = ::GetFocus();
        qel::gui::TypeOnDisplay(L"aapl");
        typed = TextOf(edit);
        FindDialog(L"Edit Symbol", &dialogs);
        qel::gui::PressKeysOnDisplay("Return");
        (void)dialog;
    });
    auto* frame = Open<CChartFrame>(ChartCommand);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(H.PumpUntil([&] { return script.Ran() && FindDialog(L"Edit Symbol") == nullptr; }));
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(typed, "AAPL");
    EXPECT_EQ(dialogs, 1);
    qel::gui::PumpFor(200);
    EXPECT_EQ(FindDialog(L"Edit Symbol"), nullptr) << "no dialog opened after the first";
    EXPECT_TRUE(H.PumpUntil([&] { return frame->GetSymbol() == L"AAPL"; })) << Narrow(frame->GetSymbol());
}

// A modal sheet over Level 2 owns the keyboard and the mouse: Tab walks its
// controls, the window's keys (the keypad
// quantity, window cycling) and a click on its BUY button do nothing below
// it, Escape and Enter end it, and the window comes back active with its
// focus where it was.
TEST_F(Desktop, AModalSheetOverLevelTwoOwnsTheKeyboard)
{
    H.Global->Settings.NumPadQty = true;
    auto* frame = OpenLevelTwo();
    ASSERT_NE(frame, nullptr);
    const HWND symbol = SymbolEditOf(*frame);
    ASSERT_TRUE(ClickInto(symbol));
    const HWND qty = frame->OrderEntryBar.QtyBox.GetSafeHwnd();
    const std::string qtyBefore = TextOf(qty);
    const std::size_t ordersBefore = ReceivedOrders(Peers);

    std::vector<HWND> tabbed;
    bool frameEnabled = true;
    HWND activeAfterKeys = nullptr;
    CModalScript script(nullptr, [&](HWND sheet) {
        frameEnabled = frame->IsWindowEnabled() != FALSE;
        qel::gui::PressKeysOnDisplay("KP_5");
        qel::gui::PressKeysOnDisplay("ctrl+Right");
        qel::gui::TypeOnDisplay(L"x");
        qel::gui::ClickThroughDisplay(Middle(::GetDlgItem(frame->OrderEntryBar.GetSafeHwnd(), IDC_L2_BUY)));
        activeAfterKeys = ::GetActiveWindow();
        for (int i = 0; i < 3; ++i) {
            qel::gui::PressKeysOnDisplay("Tab");
            const HWND focus = ::GetFocus();
            tabbed.push_back(focus != nullptr && ::IsChild(sheet, focus) ? focus : nullptr);
        }
        qel::gui::PressKeysOnDisplay("Escape");
    });
    frame->SendMessage(WM_COMMAND, 32956); // View > Settings...
    ASSERT_TRUE(script.Ran());
    EXPECT_FALSE(script.TimedOut());
    EXPECT_FALSE(frameEnabled) << "the window below waits for the sheet";
    EXPECT_NE(activeAfterKeys, frame->GetSafeHwnd());
    EXPECT_NE(activeAfterKeys, nullptr);
    EXPECT_EQ(TextOf(qty), qtyBefore) << "the keypad quantity key did nothing below the sheet";
    qel::gui::PumpFor(200);
    EXPECT_EQ(ReceivedOrders(Peers), ordersBefore) << "the click on BUY below the sheet did nothing";
    ASSERT_EQ(tabbed.size(), 3u);
    for (HWND h : tabbed)
        EXPECT_NE(h, nullptr) << "Tab stays in the sheet";
    EXPECT_NE(tabbed[0], tabbed[1]);

    EXPECT_TRUE(H.PumpUntil([&] { return ::GetActiveWindow() == frame->GetSafeHwnd(); }, 30000));
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_TRUE(H.PumpUntil([&] { return ::GetFocus() == symbol; }, 30000)) << "the focus comes back where it was";

    // Enter ends the sheet too.
    CModalScript enter(nullptr, [&](HWND) { qel::gui::PressKeysOnDisplay("Return"); });
    frame->SendMessage(WM_COMMAND, 32956);
    EXPECT_TRUE(enter.Ran());
    EXPECT_FALSE(enter.TimedOut());
    EXPECT_TRUE(H.PumpUntil([&] { return ::GetActiveWindow() == frame->GetSafeHwnd(); }, 30000));
}

// The program's settings sheet ("Settings..." of the main window): an edit
// of one of its pages, clicked into, takes the digits typed; Escape ends
// the sheet.
TEST_F(Desktop, AnEditOfTheSettingsSheetTakesWhatIsTyped)
{
    std::string typed;
    CModalScript script(nullptr, [&](HWND sheet) {
        // The first edit of the sheet's pages (Ctrl+Tab turns them), typed
        // into after a click.
        HWND edit = nullptr;
        for (int page = 0; page < 8 && edit == nullptr; ++page) {
            ::EnumChildWindows(
                sheet,
                [](HWND h, LPARAM p) -> BOOL {
                    wchar_t cls[32] = {};
                    ::GetClassName(h, cls, 32);
                    if (wcscasecmp(cls, L"Edit") == 0 && ::IsWindowVisible(h) && ::IsWindowEnabled(h)
                        && (::GetWindowLong(h, GWL_STYLE) & ES_READONLY) == 0
                        && wcscasecmp(ClassOf(::GetParent(h)).c_str(), L"ComboBox") != 0) {
                        *reinterpret_cast<HWND*>(p) = h;
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&edit));
            if (edit == nullptr)
                qel::gui::PressKeysOnDisplay("ctrl+Tab");
        }
        if (edit != nullptr && qel::gui::ClickThroughDisplay(Middle(edit))) {
            ::SendMessage(edit, EM_SETSEL, 0, -1);
            qel::gui::PressKeysOnDisplay("BackSpace");
            qel::gui::TypeOnDisplay(L"25");
            typed = TextOf(edit);
        }
        qel::gui::PressKeysOnDisplay("Escape");
    });
    H.Frame->SendMessage(WM_COMMAND, 32848); // Settings...
    ASSERT_TRUE(script.Ran());
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(typed, "25");
}

// A new trader's first order, typed in capitals: the symbol with Caps Lock
// on, the account with Shift, BUY clicked, Yes to the price warning; the
// order reaches the peers and its acknowledgement shows in the activity log.
TEST_F(Desktop, TheFirstOrderTypedInCapitalsIsSentAndAcknowledged)
{
    auto* frame = OpenLevelTwo();
    ASSERT_NE(frame, nullptr);
    const HWND symbol = SymbolEditOf(*frame);
    ASSERT_TRUE(ClickInto(symbol));
    ::SendMessage(symbol, EM_SETSEL, 0, -1);
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("Caps_Lock"));
    ASSERT_TRUE(qel::gui::TypeOnDisplay(L"aapl"));
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("Caps_Lock"));
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("Return"));
    ASSERT_TRUE(H.PumpUntil([&] { return frame->GetSymbol() == L"AAPL" && !frame->View->FirstQuotePending; }))
        << TextOf(symbol);

    const HWND account = ::GetWindow(frame->OrderEntryBar.AccountBox.GetSafeHwnd(), GW_CHILD);
    ASSERT_TRUE(ClickInto(account));
    ::SendMessage(account, EM_SETSEL, 0, -1);
    ASSERT_TRUE(qel::gui::TypeOnDisplay(L"DEMO-A2"));
    EXPECT_TRUE(H.PumpUntil([&] { return TextOf(account) == "DEMO-A2"; }, 30000)) << TextOf(account);

    std::vector<std::string> boxes;
    CModalScript warning(nullptr, [&](HWND box) {
        boxes.push_back(TextOf(box));
        HWND yes = nullptr;
        ::EnumChildWindows(
            box,
            [](HWND h, LPARAM p) -> BOOL {
                wchar_t text[32] = {};
                ::GetWindowText(h, text, 32);
                if (std::wcscmp(text, L"&Yes") == 0 || std::wcscmp(text, L"Yes") == 0) {
                    *reinterpret_cast<HWND*>(p) = h;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&yes));
        if (yes != nullptr)
            qel::gui::ClickThroughDisplay(Middle(yes));
        else
            qel::gui::PressKeysOnDisplay("Return");
    });
    const std::size_t before = ReceivedOrders(Peers);
    ASSERT_TRUE(qel::gui::ClickThroughDisplay(Middle(::GetDlgItem(frame->OrderEntryBar.GetSafeHwnd(), IDC_L2_BUY))));
    ASSERT_TRUE(H.PumpUntil([&] { return ReceivedOrders(Peers) > before; })) << H.LogText();
    EXPECT_FALSE(warning.TimedOut());
    EXPECT_TRUE(H.PumpUntil([&] {
        for (const std::string& line : H.Log)
            if (line.find("AAPL") != std::string::npos && line.find("DEMO-A2") != std::string::npos
                && (line.find("Ack") != std::string::npos || line.find("ack") != std::string::npos))
                return true;
        return false;
    })) << H.LogText();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("desktop-first-order.png").c_str()).GetString()));
}

} // namespace
