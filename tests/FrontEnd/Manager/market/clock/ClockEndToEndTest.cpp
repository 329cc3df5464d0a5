// The clock after the demo login against the peers: "&Clock" opens it with
// the frame rules of the utility windows (size, bars, menu bar toggle, the
// place written before a minimise, the save protocol, the window-cycling
// keys, the mail pane), its settings round-trip through "Clock-0", the
// settings dialog's "Restore Defaults" and a server time and zone offset
// that shift the shown time live (clock.png beside the tests).
#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/market/clock/ClockFrame.h"
#include "FrontEnd/Manager/market/clock/ClockSettings.h"
#include "FrontEnd/Manager/market/clock/ClockView.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <cwchar>
#include <functional>
#include <string>

namespace {

constexpr UINT ClockCommand = 32812, MessengerKind = 108;

std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

// Seconds of the day of a read-out "HH:MM:SS".
int SecondsOfDay(const CString& text)
{
    int h = -1, m = -1, s = -1;
    if (std::swscanf(text.GetString(), L"%d:%d:%d", &h, &m, &s) != 3)
        return -1;
    return h * 3600 + m * 60 + s;
}

// The distance of two times of day, round the clock.
int DayDistance(int a, int b)
{
    const int d = std::abs(a - b) % 86400;
    return std::min(d, 86400 - d);
}

// Seconds the peers' clock runs ahead of this machine's (read on the
// peers' thread).
std::atomic<int> PeerClockAhead{0};

CPeerOptions PeersAhead()
{
    CPeerOptions options;
    options.Clock = [] { return std::time(nullptr) + PeerClockAhead.load(); };
    return options;
}

class ClockWindow : public CPeerLoginTest {
protected:
    ClockWindow() : CPeerLoginTest(PeersAhead()) { PeerClockAhead = 0; }
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        CClockView::TimeFormatSource() = [this] { return TimeFormat; };
        InstallClockWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        H.Global->ModalDialogHook = nullptr;
        H.Global->KeyHeldHook = nullptr;
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CClockView::TimeFormatSource() = nullptr;
        CPeerLoginTest::TearDown();
    }
    CClockFrame* OpenFromMenu()
    {
        H.Frame->SendMessage(WM_COMMAND, ClockCommand);
        for (POSITION pos = H.Global->Frames.GetHeadPosition(); pos != nullptr;)
            if (auto* frame = dynamic_cast<CClockFrame*>(H.Global->Frames.GetNext(pos)))
                return frame->View != nullptr ? frame : nullptr;
        return nullptr;
    }
    CString Key(LPCTSTR key) { return GetPrivateProfileString(_T("Clock-0"), key, _T(""), H.Global->LastStateIni); }
    void SetKey(LPCTSTR key, LPCTSTR value)
    {
        WritePrivateProfileString(_T("Clock-0"), key, value, H.Global->LastStateIni);
    }
    int CountKind(int kind) const { return H.Global->CountWindowsOfKind(kind); }
    template <class D> void OnNextDialog(std::function<bool(D&)> act)
    {
        H.Global->ModalDialogHook = [this, act](CDialog* dialog) -> INT_PTR {
            auto* up = dynamic_cast<D*>(dialog);
            if (up == nullptr || !up->Create(clockwindow::SettingsDialog, H.Frame.get()))
                return IDCANCEL;
            up->ShowWindow(SW_SHOW);
            const bool ok = act(*up);
            if (ok)
                up->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            if (up->GetSafeHwnd() != nullptr)
                up->DestroyWindow();
            return ok ? IDOK : IDCANCEL;
        };
    }
    static std::string Folder()
    {
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        return folder.substr(0, folder.rfind('/') + 1);
    }
    CString TimeFormat = _T("HH:mm:ss");
    CWinApp m_app{_T("Clock")};
};

TEST_F(ClockWindow, OpensWithTheDefaultsAndTheFrameRules)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CClockFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CClockView& view = *frame->View;
    EXPECT_EQ(W(frame->SectionName), L"Clock-0");

    // An empty file: 400 x 200 with caption and menu, no status bar.
    CRect rect;
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width() + frame->WidthAdjust, 400);
    EXPECT_EQ(rect.Height() + frame->HeightAdjust, 200);
    EXPECT_NE(frame->GetStyle() & WS_CAPTION, 0u);
    EXPECT_NE(frame->GetMenu(), nullptr);
    EXPECT_FALSE(frame->StatusBar.IsWindowVisible());
    EXPECT_FALSE(frame->LinkBoxShown);

    // The locale's "H": a 24-hour read-out with seconds, 24 points, the
    // clock's colours.
    EXPECT_TRUE(view.Digital && view.ShowSeconds && view.Hour24 && !view.ServerTime);
    EXPECT_TRUE(view.DigitalClock.IsWindowVisible());
    EXPECT_FALSE(view.AnalogueClock.IsWindowVisible());
    EXPECT_EQ(view.BackColour, RGB(24, 24, 24));
    EXPECT_EQ(view.TextColour, RGB(88, 184, 254));
    const CString text = view.DigitalClock.GetTimeText();
    EXPECT_EQ(text.GetLength(), 8) << W(text);
    EXPECT_LE(DayDistance(SecondsOfDay(text), SecondsOfDay(CQelDigitalClock::FormatClockText(_time64(nullptr), true, true))), 2);
    ASSERT_NE(view.Font, nullptr);
    LOGFONT lf{};
    view.Font->GetLogFont(&lf);
    EXPECT_EQ(W(lf.lfFaceName), L"Microsoft Sans Serif");
    EXPECT_LT(lf.lfHeight, 0);

    frame->ShowWindow(SW_SHOWNORMAL);
    frame->Active = true;
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((Folder() + "clock.png").c_str())));

    // "&Menu Bar" twice: away and back.
    frame->SendMessage(WM_COMMAND, utility::MenuBarCommand);
    EXPECT_EQ(frame->GetMenu(), nullptr);
    frame->SendMessage(WM_COMMAND, utility::MenuBarCommand);
    EXPECT_NE(frame->GetMenu(), nullptr);

    // Ctrl+Tab and Ctrl+Shift+Tab go to the next and the previous window.
    bool shift = false;
    H.Global->KeyHeldHook = [&](int key) { return key == VK_CONTROL || (key == VK_SHIFT && shift); };
    MSG tab{};
    tab.hwnd = view.GetSafeHwnd();
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    EXPECT_TRUE(frame->PreTranslateMessage(&tab));
    shift = true;
    EXPECT_TRUE(frame->PreTranslateMessage(&tab));
    H.Global->KeyHeldHook = nullptr;

    // A double click on the mail pane opens the messenger.
    frame->StatusBar.ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    CRect pane;
    frame->StatusBar.GetItemRect(1, &pane);
    const int messengers = CountKind(MessengerKind);
    frame->StatusBar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(pane.CenterPoint().x, pane.CenterPoint().y));
    qel::gui::PumpPending();
    EXPECT_EQ(CountKind(MessengerKind), messengers + 1);

    // Minimising writes the restored place with the compensation.
    frame->MoveWindow(30, 40, 410, 210);
    frame->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    frame->GetWindowRect(&rect);
    int l = 0, t = 0, r = 0, b = 0;
    ASSERT_EQ(std::swscanf(Key(_T("WindowPos")).GetString(), L"%d %d %d %d", &l, &t, &r, &b), 4) << W(Key(_T("WindowPos")));
    EXPECT_EQ(l, 30);
    EXPECT_EQ(t, 40);
    EXPECT_EQ(r - l, 410 + frame->WidthAdjust);
    EXPECT_EQ(b - t, 210 + frame->HeightAdjust);
    // Maximising from minimised writes nothing.
    SetKey(_T("WindowPos"), _T("1 2 3 4"));
    frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_EQ(W(Key(_T("WindowPos"))), L"1 2 3 4");
}

TEST_F(ClockWindow, SettingsRoundTripThroughItsSection)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    SetKey(_T("ShowTitle"), _T("1"));
    SetKey(_T("ShowStatus"), _T("1"));
    CClockFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CClockView& view = *frame->View;
    view.Digital = false;
    view.ShowSeconds = false;
    view.Hour24 = false;
    view.ServerTime = true;
    view.BackColour = RGB(1, 2, 3);
    view.TextColour = RGB(200, 100, 50);
    view.ApplySettings();
    EXPECT_TRUE(view.AnalogueClock.IsWindowVisible());
    EXPECT_FALSE(view.DigitalClock.IsWindowVisible());

    // A layout save writes every key, and the old bar keys go.
    frame->SaveSettings(0);
    EXPECT_EQ(W(Key(_T("Digital"))), L"0");
    EXPECT_EQ(W(Key(_T("ShowSecs"))), L"0");
    EXPECT_EQ(W(Key(_T("24Hour"))), L"0");
    EXPECT_EQ(W(Key(_T("ServerTime"))), L"1");
    EXPECT_EQ(W(Key(_T("SkinBackColor"))), L"1 2 3");
    EXPECT_EQ(W(Key(_T("SkinForeColor"))), L"200 100 50");
    EXPECT_EQ(W(Key(_T("SkinFontName"))), L"Microsoft Sans Serif");
    EXPECT_EQ(W(Key(_T("SkinFontSize"))), L"24");
    EXPECT_EQ(W(Key(_T("ControlBars"))), L"1,1,0,1") << "ShowStatus read without ControlBars";
    EXPECT_TRUE(Key(_T("ShowTitle")).IsEmpty());
    EXPECT_TRUE(Key(_T("ShowStatus")).IsEmpty());
    EXPECT_FALSE(Key(_T("WindowPos")).IsEmpty());

    // "Close All" writes nothing; the user's close the window keys only.
    SetKey(_T("Digital"), _T("7"));
    SetKey(_T("ControlBars"), _T("0,1,0,1"));
    SetKey(_T("ShowMenu"), _T("0"));
    frame->CloseFrame();
    qel::gui::PumpPending();
    EXPECT_EQ(CountKind(clockwindow::Kind), 0);
    EXPECT_EQ(W(Key(_T("ControlBars"))), L"0,1,0,1");

    // "0,1,0,1": no caption, a menu (ShowMenu not read), a status bar.
    SetKey(_T("Digital"), _T("0"));
    frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetStyle() & WS_CAPTION, 0u);
    EXPECT_NE(frame->GetMenu(), nullptr);
    EXPECT_TRUE(frame->StatusBar.IsWindowVisible());
    EXPECT_FALSE(frame->View->Digital);
    EXPECT_FALSE(frame->View->Hour24);
    EXPECT_TRUE(frame->View->ServerTime);
    EXPECT_EQ(frame->View->BackColour, RGB(1, 2, 3));
    frame->View->Digital = true;
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(W(Key(_T("ControlBars"))), L"0,1,0,1");
    EXPECT_EQ(W(Key(_T("Digital"))), L"0") << "the user's close writes the window keys only";
}

TEST_F(ClockWindow, TwelveHourDefaultAndServerTimeShiftLive)
{
    TimeFormat = _T("h:mm:ss tt");
    ASSERT_TRUE(LogIn()) << H.LogText();
    H.Global->ServerTimeDelta = 0;
    H.Global->TimeZoneOffset = 0;
    CClockFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CClockView& view = *frame->View;
    EXPECT_FALSE(view.Hour24) << "a locale without \"H\"";
    view.Hour24 = true;
    view.ServerTime = true;
    view.ApplySettings();
    const int before = SecondsOfDay(view.DigitalClock.GetTimeText());

    // A server 90 s ahead, then a zone 2 hours on: the shown time moves
    // without reopening the window.
    H.Global->ServerTimeDelta = 90;
    frame->OnServerTimeDelta();
    EXPECT_LE(DayDistance(SecondsOfDay(view.DigitalClock.GetTimeText()), before + 90), 2)
        << W(view.DigitalClock.GetTimeText());
    H.Global->Services.SetTimeZoneOffset(_T("2"));
    EXPECT_EQ(H.Global->TimeZoneOffset, 7200);
    EXPECT_LE(DayDistance(SecondsOfDay(view.DigitalClock.GetTimeText()), before + 90 + 7200), 2)
        << W(view.DigitalClock.GetTimeText());
}

TEST_F(ClockWindow, RestoreDefaultsKeepsTheHourFormatAndServerTime)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CClockFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CClockView& view = *frame->View;
    view.Digital = false;
    view.Hour24 = false;
    view.ServerTime = true;
    view.BackColour = RGB(9, 9, 9);
    bool grabbed = false;
    OnNextDialog<CClockSettings>([&](CClockSettings& dialog) {
        EXPECT_EQ(dialog.GetDlgItem(CClockSettings::FontTextId) != nullptr, true);
        CString described;
        dialog.GetDlgItemText(CClockSettings::FontTextId, described);
        EXPECT_EQ(W(described), L"Microsoft Sans Serif 24 pt");
        dialog.SendMessage(WM_KICKIDLE, 0, 0);
        EXPECT_FALSE(dialog.GetDlgItem(CClockSettings::Hour24Id)->IsWindowEnabled()) << "only with Digital";
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CClockSettings::DefaultsId, BN_CLICKED), 0);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CClockSettings::DigitalId), BST_CHECKED);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CClockSettings::SecondsId), BST_CHECKED);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CClockSettings::Hour24Id), BST_UNCHECKED);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CClockSettings::ServerTimeId), BST_CHECKED);
        dialog.GetDlgItemText(CClockSettings::FontTextId, described);
        EXPECT_EQ(W(described), L"Microsoft Sans Serif 36") << "the restored font is named without \" pt\"";
        grabbed = qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), qel::Utf8ToWide((Folder() + "clock-settings.png").c_str()));
        return true;
    });
    frame->View->SendMessage(WM_COMMAND, clockwindow::SettingsCommand);
    EXPECT_TRUE(grabbed);
    EXPECT_TRUE(view.Digital);
    EXPECT_FALSE(view.Hour24);
    EXPECT_TRUE(view.ServerTime);
    EXPECT_EQ(view.BackColour, RGB(24, 24, 24));
    EXPECT_EQ(W(Key(_T("SkinFontSize"))), L"36") << "OK writes every key";
    EXPECT_EQ(W(Key(_T("24Hour"))), L"0");
}

// A right-button release near its press is a click that opens the window
// menu: up to 3 pixels left of or above the press, up to 2 right of or
// below it. Further away the press was a drag.
TEST_F(ClockWindow, ARightClickOpensTheMenuOnlyInsideItsBox)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CClockFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CClockView& view = *frame->View;
    const CPoint press(60, 40);
    const struct {
        CPoint release;
        bool menu;
    } cases[] = {
        {{0, 0}, true},   {{-3, -3}, true},  {{2, 2}, true},   {{-3, 2}, true},
        {{3, 0}, false},  {{0, 3}, false},   {{-4, 0}, false}, {{0, -4}, false},
    };
    for (const auto& c : cases) {
        qel::gui::TakePopupMenuRecords();
        qel::gui::QueuePopupMenuAnswer(0);
        const CPoint release = press + c.release;
        view.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(press.x, press.y));
        view.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(release.x, release.y));
        const auto menus = qel::gui::TakePopupMenuRecords();
        EXPECT_EQ(menus.size(), c.menu ? 1u : 0u) << "released at " << c.release.x << "," << c.release.y;
        if (c.menu && !menus.empty()) {
            ASSERT_FALSE(menus[0].items.empty());
            EXPECT_EQ(W(menus[0].items[0].text), L"Actions");
        }
        qel::gui::TakePopupMenuRecords();
    }
}

TEST_F(ClockWindow, TheRightClickMenuHoldsThePopupsThenTheExitItemsWithoutSeparators)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CClockFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CClockView& view = *frame->View;
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    view.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(50, 30));
    view.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(50, 30));
    const auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    std::vector<std::wstring> items;
    for (const auto& item : menus[0].items)
        items.push_back((item.state & MF_SEPARATOR) != 0 ? L"-" : W(item.text) + L" " + std::to_wstring(item.id));
    // The pop-ups have no command id.
    EXPECT_EQ(items, (std::vector<std::wstring>{L"Actions 0", L"View 0", L"System 0", L"Exit 32905", L"Exit All 57665"}));
}

// A login again against a server whose clock has moved: the open clock
// shows the new server time from the login reply, before any time update.
TEST_F(ClockWindow, ALoginAgainShiftsTheOpenClockToTheNewServerTime)
{
    SetKey(_T("ServerTime"), _T("1"));
    ASSERT_TRUE(LogIn()) << H.LogText();
    H.Global->TimeZoneOffset = 0;
    CClockFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CClockView& view = *frame->View;
    ASSERT_TRUE(view.ServerTime);
    const int before = SecondsOfDay(view.DigitalClock.GetTimeText());
    ASSERT_GE(before, 0) << W(view.DigitalClock.GetTimeText());

    PeerClockAhead = 5400;
    LoggedInConnectServer()->SendLogout({MsgReasons::Reconnect});
    ASSERT_TRUE(H.PumpUntil([&] { return !H.Global->LoggedIn; })) << H.LogText();
    H.Global->OnLoginTimer();
    ASSERT_TRUE(QuoteServersConnected(5)) << H.LogText();
    H.Global->OnQuoteServerTimer();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->LoggedIn; })) << H.LogText();
    ASSERT_NEAR(static_cast<double>(H.Global->ServerTimeDelta), 5400.0, 5.0);
    EXPECT_LE(DayDistance(SecondsOfDay(view.DigitalClock.GetTimeText()), before + 5400), 10)
        << W(view.DigitalClock.GetTimeText());
}

} // namespace

namespace {

// The section's Topmost and Tabstop count only for a clock opened by a
// layout: opened from the menu the clock stays an ordinary window; a
// layout that saved it topmost and tabbed brings it back so, above the
// others at once.
TEST_F(ClockWindow, TopmostAndTabbedComeBackOnlyWithALayout)
{
    constexpr UINT TopmostCommand = 32923, TabbedCommand = 33118;
    ASSERT_TRUE(LogIn()) << H.LogText();
    SetKey(_T("Topmost"), _T("1"));
    SetKey(_T("Tabstop"), _T("1"));
    CClockFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    EXPECT_FALSE(frame->Topmost) << "from the menu";
    EXPECT_FALSE(frame->TabStop);
    EXPECT_EQ(frame->GetExStyle() & WS_EX_TOPMOST, 0u);

    frame->SendMessage(WM_COMMAND, TopmostCommand);
    frame->SendMessage(WM_COMMAND, TabbedCommand);
    ASSERT_TRUE(frame->Topmost);
    ASSERT_TRUE(frame->TabStop);
    const CString layout = _T(".\\TopmostClock.lay");
    H.Global->SaveLayout(layout, false);
    // The save ends once every satellite program has answered.
    ASSERT_TRUE(H.PumpUntil([&] { return !H.Global->LayoutBusy; }));
    frame->SendMessage(WM_COMMAND, TopmostCommand);
    frame->SendMessage(WM_COMMAND, TabbedCommand);
    ASSERT_FALSE(frame->Topmost);
    H.Global->LoadLayout(layout);
    qel::gui::PumpPending();
    frame = nullptr;
    for (POSITION pos = H.Global->Frames.GetHeadPosition(); pos != nullptr;)
        if (auto* f = dynamic_cast<CClockFrame*>(H.Global->Frames.GetNext(pos)))
            frame = f;
    ASSERT_NE(frame, nullptr) << H.LogText();
    EXPECT_TRUE(frame->Topmost) << "from the layout";
    EXPECT_TRUE(frame->TabStop);
    EXPECT_NE(frame->GetExStyle() & WS_EX_TOPMOST, 0u);
}

} // namespace
