// The desk as a person types into it on a real X display: every window kind
// of the program installed, the demo login against the peers, windows
// opened from "&Windows", clicks and keys sent through the X server (XTEST)
// to whatever window the server, or the window manager running on it, gave
// the focus. Skipped without a display that has the test extension.
#include "DemoDesk.h"
#include "../core/app/session/PeerLogin.h"
#include "../trading/TradingFixture.h"
#include "../trading/WindowTestSupport.h"
#include "../framework/FocusWait.h"

#include "FrontEnd/Manager/ManagerWindows.h"
#include "FrontEnd/Manager/algo/staged/AoeFrame.h"
#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainFrame.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainView.h"
#include "FrontEnd/Manager/market/stockwatch/StockWatchFrame.h"
#include "FrontEnd/Manager/market/stockwatch/StockWatchView.h"
#include "FrontEnd/Manager/market/timesales/TasFrame.h"
#include "FrontEnd/Manager/market/timesales/TasGridView.h"
#include "FrontEnd/Manager/market/topten/TopTenFrame.h"
#include "FrontEnd/Manager/market/topten/TopTenView.h"
#include "Platform/Gui/CommonDialogs.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Monitor.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr UINT LevelTwoCommand = 32882;
constexpr UINT TimeAndSalesCommand = 32808;
constexpr UINT ChartCommand = 33391;
constexpr UINT OptionsChainCommand = 33167;
constexpr UINT WatchlistCommand = 32781;
constexpr UINT SaveLayoutAsCommand = 33307;
constexpr UINT AlgoOrderEntryCommand = 33990;
constexpr UINT AoeCreateCommand = 1269;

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
// time (counted from the start, then from each run of the steps) is
// cancelled, so that a failing test cannot hang in its loop.
class CModalScript {
public:
    // `runs`: how many dialogs, one after another, the steps run for.
    CModalScript(const wchar_t* caption, std::function<void(HWND)> steps, int runs = 1)
        : m_caption(caption != nullptr ? caption : L""), m_steps(std::move(steps)), m_runs(runs)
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
        if (dialog != nullptr && self->m_count < self->m_runs && dialog != self->m_last && active == dialog) {
            self->m_running = true;
            self->m_ran = true;
            self->m_last = dialog;
            ++self->m_count;
            self->m_steps(dialog);
            self->m_running = false;
            self->m_started = ::GetTickCount();
        }
    }

    static inline CModalScript* s_current = nullptr;
    std::wstring m_caption;
    std::function<void(HWND)> m_steps;
    UINT_PTR m_timer = 0;
    DWORD m_started = 0;
    int m_runs = 1;
    int m_count = 0;
    HWND m_last = nullptr;
    bool m_ran = false;
    bool m_running = false;
    bool m_timedOut = false;
};

// The titles of a window's list header that its columns cut: each shown
// column's title measured in the header's font against the column less its
// 6-pixel margins, its separator and the sort arrow's room.
std::vector<std::string> CutHeaderTitles(HWND top)
{
    std::vector<std::string> cut;
    std::vector<HWND> headers;
    ::EnumChildWindows(
        top,
        [](HWND h, LPARAM p) -> BOOL {
            if (wcscasecmp(ClassOf(h).c_str(), L"SysHeader32") == 0 && ::IsWindowVisible(h))
                reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&headers));
    for (HWND header : headers) {
        HDC dc = ::GetDC(header);
        HFONT font = reinterpret_cast<HFONT>(::SendMessage(header, WM_GETFONT, 0, 0));
        HFONT old = font != nullptr ? ::SelectObject(dc, font) : nullptr;
        const int count = static_cast<int>(::SendMessage(header, HDM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t text[128] = {};
            HDITEM item{};
            item.mask = HDI_TEXT;
            item.pszText = text;
            item.cchTextMax = 128;
            ::SendMessage(header, HDM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            RECT r{};
            ::SendMessage(header, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
            if (text[0] == 0 || r.right - r.left <= 0)
                continue;
            SIZE extent{};
            ::GetTextExtentPoint32(dc, text, static_cast<int>(std::wcslen(text)), &extent);
            if (extent.cx > r.right - r.left - 12 - 2 - 11)
                cut.push_back(Narrow(CString(text)));
        }
        if (old != nullptr)
            ::SelectObject(dc, old);
        ::ReleaseDC(header, dc);
    }
    return cut;
}

class Desktop : public CDemoDeskTest {
protected:
    Desktop() : CDemoDeskTest(_T("Desktop")) {}
    explicit Desktop(CPeerOptions options) : CDemoDeskTest(_T("Desktop"), std::move(options)) {}
    void BeforeTemplates() override { CModalScript::Global = H.Global.get(); }

    template <class Frame> Frame* Open(UINT command) { return OpenFromMenu<Frame>(command, true); }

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

// A box answered with its Yes button, clicked; with none, Enter.
void AnswerYes(HWND box)
{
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

// An account typed into the Level II entry bar's account box shows whole
// in its field, beside the box's arrow.
TEST_F(Desktop, TheLevelTwoAccountBoxShowsTheAccountWhole)
{
    auto* frame = OpenLevelTwo();
    ASSERT_NE(frame, nullptr);
    const HWND box = frame->OrderEntryBar.AccountBox.GetSafeHwnd();
    const HWND account = ::GetWindow(box, GW_CHILD);
    ASSERT_NE(account, nullptr);
    ASSERT_TRUE(ClickInto(account));
    ::SendMessage(account, EM_SETSEL, 0, -1);
    ASSERT_TRUE(qel::gui::TypeOnDisplay(L"DEMO-A2"));
    ASSERT_TRUE(H.PumpUntil([&] { return TextOf(account) == "DEMO-A2"; }, 2000)) << TextOf(account);
    RECT field{};
    ::GetClientRect(account, &field);
    const LRESULT margins = ::SendMessage(account, EM_GETMARGINS, 0, 0);
    HDC dc = ::GetDC(account);
    HFONT font = reinterpret_cast<HFONT>(::SendMessage(account, WM_GETFONT, 0, 0));
    HFONT old = font != nullptr ? static_cast<HFONT>(::SelectObject(dc, font)) : nullptr;
    SIZE extent{};
    ::GetTextExtentPoint32(dc, L"DEMO-A2", 7, &extent);
    if (old != nullptr)
        ::SelectObject(dc, old);
    ::ReleaseDC(account, dc);
    RECT whole{};
    ::GetClientRect(box, &whole);
    const int room = field.right - field.left - LOWORD(margins) - HIWORD(margins);
    EXPECT_LE(extent.cx, room) << "box " << whole.right << ", field " << field.right - field.left << ", margins "
                               << LOWORD(margins) << "+" << HIWORD(margins);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("desktop-level-two-account.png").c_str()).GetString()));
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

// A market that has not traded yet, moving only when the test steps it.
class DesktopBeforeTheFirstPrint : public Desktop {
protected:
    DesktopBeforeTheFirstPrint() : Desktop(Options()) {}
    static CPeerOptions Options()
    {
        CPeerOptions options;
        options.MarketStepMs = 0;
        return options;
    }
};

// Time and sales opened from the main window's tool bar takes the first
// symbol typed into it: the symbol has no print yet, and its first prints
// show as the market trades.
TEST_F(DesktopBeforeTheFirstPrint, TimeAndSalesFromTheToolBarShowsThePrintsOfItsFirstSymbol)
{
    CQelToolBar& bar = H.Frame->ToolBars[0];
    const int index = bar.CommandToIndex(TimeAndSalesCommand);
    ASSERT_GE(index, 0) << "the tool bar has the time and sales button";
    H.Frame->SetForegroundWindow();
    ASSERT_TRUE(H.PumpUntil([&] { return ::GetActiveWindow() == H.Frame->GetSafeHwnd(); }, 3000));
    CRect button;
    bar.GetItemRect(index, &button);
    bar.ClientToScreen(&button);
    const int before = static_cast<int>(H.Global->Frames.GetCount());
    ASSERT_TRUE(qel::gui::ClickThroughDisplay(button.CenterPoint()));
    ASSERT_TRUE(H.PumpUntil([&] { return static_cast<int>(H.Global->Frames.GetCount()) == before + 1; }, 5000));
    auto* frame = dynamic_cast<CTasFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(80, 80, 420, 360);
    frame->SetForegroundWindow();
    const HWND edit = ::GetWindow(frame->SymbolBar.Combo.GetSafeHwnd(), GW_CHILD);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(ClickInto(edit)) << Describe(::GetFocus());
    ::SendMessage(edit, EM_SETSEL, 0, -1);
    ASSERT_TRUE(qel::gui::TypeOnDisplay(L"aapl"));
    ASSERT_TRUE(H.PumpUntil([&] { return TextOf(edit) == "AAPL"; }, 2000)) << TextOf(edit);
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("Return"));
    ASSERT_TRUE(H.PumpUntil([&] { return frame->GetSymbol() == L"AAPL" && frame->HistoryReceived; })) << H.LogText();

    auto printsShown = [&] {
        int n = 0;
        for (const CTasDataRow* row : frame->View->Intake.DataRows())
            if (row->Row != nullptr && !row->Row->Quote.Sym.IsEmpty())
                ++n;
        return n;
    };
    ASSERT_EQ(printsShown(), 0) << "no print before the market moves";
    EXPECT_TRUE(H.PumpUntil([&] {
        Peers.StepMarket(1);
        return printsShown() > 0;
    }, 30000)) << H.LogText();
}

// The options chain's symbol box keeps the case rule of every symbol box:
// plain letters give capitals and Enter loads the chain of the symbol;
// Shift gives small letters, which never begin a symbol.
TEST_F(Desktop, TheOptionsChainsSymbolBoxTakesPlainLettersAsCapitals)
{
    auto* frame = Open<COptionsChainFrame>(OptionsChainCommand);
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(40, 40, 900, 560);
    qel::gui::PumpFor(100);
    COptionsChainView* view = frame->ChainView();
    ASSERT_NE(view, nullptr);
    const HWND edit = ::GetWindow(view->SymbolBox().GetSafeHwnd(), GW_CHILD);
    ASSERT_NE(edit, nullptr);

    ASSERT_TRUE(ClickInto(edit)) << Describe(::GetFocus());
    ::SendMessage(edit, EM_SETSEL, 0, -1);
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("BackSpace"));
    ASSERT_TRUE(qel::gui::TypeOnDisplay(L"AAPL"));
    EXPECT_TRUE(H.PumpUntil([&] { return TextOf(edit).empty(); }, 2000)) << TextOf(edit);

    ASSERT_TRUE(qel::gui::TypeOnDisplay(L"aapl"));
    EXPECT_TRUE(H.PumpUntil([&] { return TextOf(edit) == "AAPL"; }, 2000)) << TextOf(edit);
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("Return"));
    EXPECT_TRUE(H.PumpUntil([&] { return frame->GetSymbol() == L"AAPL" && view->HasOptionRows(); }))
        << Narrow(frame->GetSymbol());
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("desktop-options-chain.png").c_str()).GetString()));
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
            const HWND from = ::GetFocus();
            qel::gui::PressKeysOnDisplay("Tab");
            // The toolkit moves the focus once it has read the key.
            H.PumpUntil([&] { return ::GetFocus() != from; }, 30000);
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
        // The click gives the edit the focus once the server has it there.
        if (edit != nullptr && ClickInto(edit)) {
            ::SendMessage(edit, EM_SETSEL, 0, -1);
            qel::gui::PressKeysOnDisplay("BackSpace");
            qel::gui::TypeOnDisplay(L"25");
            H.PumpUntil([&] { return TextOf(edit) == "25"; }, 30000);
            typed = TextOf(edit);
        }
        qel::gui::PressKeysOnDisplay("Escape");
    });
    H.Frame->SendMessage(WM_COMMAND, 32848); // Settings...
    ASSERT_TRUE(script.Ran());
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(typed, "25");
}

// The settings sheet comes up whole on the screen, though it is centred on
// a main window that sits at the top of the screen (its caption would be
// above it) or at the bottom (its buttons below it).
TEST_F(Desktop, TheSettingsSheetComesUpOnTheScreen)
{
    // The program's main window is its application's (the fixture's
    // application comes after the main window it would have taken).
    m_app.m_pMainWnd = H.Frame.get();
    RECT work{};
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    for (const bool top : {true, false}) {
        SCOPED_TRACE(top ? "main window at the top" : "main window at the bottom");
        H.Frame->MoveWindow(work.left + 20, top ? work.top : work.bottom - 120, 500, 120);
        qel::gui::PumpFor(100);
        RECT sheetRect{};
        CModalScript script(nullptr, [&](HWND sheet) {
            ::GetWindowRect(sheet, &sheetRect);
            if (top)
                qel::gui::GrabWindowToPng(sheet, qel::Utf8ToWide(PngPath("settings-sheet-on-screen.png").c_str()));
            qel::gui::PressKeysOnDisplay("Escape");
        });
        H.Frame->SendMessage(WM_COMMAND, 32848); // Settings...
        ASSERT_TRUE(script.Ran());
        EXPECT_FALSE(script.TimedOut());
        EXPECT_GE(sheetRect.top, work.top) << "the caption is on the screen";
        EXPECT_LE(sheetRect.bottom, work.bottom) << "OK and Cancel are on the screen";
        EXPECT_GE(sheetRect.left, work.left);
        EXPECT_LE(sheetRect.right, work.right);
    }
}

// A layout that puts windows outside the desktop (a desk saved on a larger
// screen) is followed by the question whether to bring them back; Yes moves
// the layout's window and the main window into view at their sizes.
TEST_F(Desktop, ALayoutOffTheScreenOffersToBringItsWindowsBack)
{
    // A window manager keeps windows partly on the screen itself, so the
    // layout's places are not where the program put them.
    if (const char* wm = std::getenv("QEL_DESKTOP_WM"); wm != nullptr && *wm != 0)
        GTEST_SKIP() << "the window manager places the windows";
    const CRect desk(CPoint(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN)),
                     CSize(::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)));
    H.Frame->SendMessage(WM_COMMAND, 32847); // Exchange Alerts
    ASSERT_FALSE(H.Global->Frames.IsEmpty());
    H.Global->Frames.GetTail()->MoveWindow(desk.left + 100, desk.bottom + 200, 650, 400);
    H.Frame->MoveWindow(desk.left - 2000, desk.top + 100, 800, 300);
    qel::gui::PumpPending();
    const CString layout = qel::Utf8ToWide((H.Folder + "/off-screen.lyt").c_str());
    H.Global->SaveLayout(layout, false);

    std::string question;
    RECT boxRect{};
    CModalScript script(L"Off-screen Windows", [&](HWND box) {
        ::GetWindowRect(box, &boxRect);
        qel::gui::GrabWindowToPng(box, qel::Utf8ToWide(PngPath("off-screen-question.png").c_str()).GetString());
        ::EnumChildWindows(
            box,
            [](HWND h, LPARAM p) -> BOOL {
                *reinterpret_cast<std::string*>(p) += TextOf(h) + "|";
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&question));
        // Return answers Yes once the box has the keyboard.
        H.PumpUntil([&] {
            const HWND focus = ::GetFocus();
            return focus != nullptr && (focus == box || ::IsChild(box, focus));
        }, 30000);
        qel::gui::PressKeysOnDisplay("Return"); // Yes
    });
    H.Global->LoadLayout(layout);
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->RestoreFinished && !H.Global->Frames.IsEmpty(); }, 10000));
    ASSERT_TRUE(script.Ran()) << "no question";
    EXPECT_FALSE(script.TimedOut());
    EXPECT_NE(question.find("2 windows opened off-screen.  Relocate on-screen?"), std::string::npos) << question;
    // The main window is among them, so the question is not centred on it
    // but put near the middle of the monitor under the mouse.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ASSERT_TRUE(::GetMonitorInfo(::MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &monitor));
    const CPoint middle = CRect(monitor.rcMonitor).CenterPoint();
    EXPECT_EQ(CPoint(boxRect.left, boxRect.top), CPoint(middle.x - 180, middle.y - 65));
    CRect alerts, main;
    H.Global->Frames.GetTail()->GetWindowRect(&alerts);
    H.Frame->GetWindowRect(&main);
    EXPECT_EQ(alerts.TopLeft(), CPoint(desk.left + 100, desk.bottom - 400)) << "the bottom in view";
    EXPECT_EQ(alerts.Size(), CSize(650, 400));
    EXPECT_EQ(main.TopLeft(), CPoint(desk.left, desk.top + 100)) << "the left edge in view";
    EXPECT_EQ(main.Size(), CSize(800, 300));
}

// A click on the part of the main window that another window leaves
// uncovered brings the main window to the front, with or without a window
// manager.
TEST_F(Desktop, AClickRaisesTheCoveredMainWindow)
{
    RECT work{};
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    H.Frame->MoveWindow(work.left + 10, work.top + 10, 800, 500);
    H.Frame->SetForegroundWindow();
    qel::gui::PumpFor(100);
    H.Frame->SendMessage(WM_COMMAND, 32847); // Exchange Alerts
    ASSERT_FALSE(H.Global->Frames.IsEmpty());
    CWnd* alerts = H.Global->Frames.GetTail();
    alerts->MoveWindow(work.left + 200, work.top + 150, 650, 400);
    alerts->ShowWindow(SW_SHOW);
    // The main window active under it, as when the desk's windows come back
    // at start-up without taking the activation.
    H.Frame->SetForegroundWindow();
    alerts->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    qel::gui::PumpFor(200);
    ASSERT_NE(qel::gui::WaitUntilScreenShows(H.Frame->GetSafeHwnd(), 500), 0) << "the main window is covered";
    ASSERT_TRUE(qel::gui::ClickThroughDisplay(POINT{work.left + 100, work.top + 250}));
    EXPECT_EQ(qel::gui::WaitUntilScreenShows(H.Frame->GetSafeHwnd(), 3000), 0) << "the main window is in front";
    EXPECT_EQ(::GetActiveWindow(), H.Frame->GetSafeHwnd());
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
        AnswerYes(box);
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

// A new watch list: Enter starts a row, the symbol typed and Enter again
// add it. "Save Layout As..." then asks whether to save the list; the box
// has the keyboard, so Enter answers it with its default button (Yes), the
// list is saved where the trader chose, and Enter closes the box that says
// the layout is saved. Under a window manager the boxes coming and going
// leave no activation bouncing between a box and the window below it.
TEST_F(Desktop, TheSaveListPromptOfSaveLayoutAsTakesEnter)
{
    auto* frame = Open<CStockWatchFrame>(WatchlistCommand);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->View, nullptr);
    frame->MoveWindow(60, 60, 560, 320);
    qel::gui::PumpFor(100);
    const HWND list = frame->View->GetSafeHwnd();
    ASSERT_TRUE(ClickInto(list)) << Describe(::GetFocus());
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("Return"));
    ASSERT_TRUE(H.PumpUntil([&] { return ::GetFocus() != list && ::IsChild(list, ::GetFocus()); }, 3000))
        << "Enter starts the new row's edit; focus on " << Describe(::GetFocus());
    ASSERT_TRUE(qel::gui::TypeOnDisplay(L"ibm"));
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("Return"));
    ASSERT_TRUE(H.PumpUntil([&] {
        const CSwRow* row = frame->View->RowAt(0);
        return row != nullptr && row->QuoteKey == L"IBM";
    })) << "the typed symbol is the first row";
    ASSERT_TRUE(H.PumpUntil([&] { return ::GetFocus() == list || !::IsChild(list, ::GetFocus()); }, 3000));
    qel::gui::PressKeysOnDisplay("Escape"); // the next row's edit, if one started

    const CString layout = qel::Utf8ToWide((H.Folder + "/Desk.lay").c_str());
    const CString stocks = qel::Utf8ToWide((H.Folder + "/Desk.stk").c_str());
    qel::gui::QueueFileDialogAnswer({true, {layout}});
    qel::gui::QueueFileDialogAnswer({true, {stocks}});
    std::vector<std::string> boxes;
    std::vector<bool> focused;
    CModalScript script(
        nullptr,
        [&](HWND box) {
            const HWND text = ::GetDlgItem(box, 0xFFFF);
            boxes.push_back(TextOf(box) + ": " + (text != nullptr ? TextOf(text) : std::string()));
            focused.push_back(::IsChild(box, ::GetFocus()) != FALSE);
            qel::gui::PressKeysOnDisplay("Return");
        },
        2);
    const unsigned long requestsBefore = qel::gui::DisplayActivationRequests();
    H.Frame->SendMessage(WM_COMMAND, SaveLayoutAsCommand);
    EXPECT_FALSE(script.TimedOut()) << "Enter did not answer a box";
    // Each box and the window below it are activated a few times; a window
    // manager's reports are not answered with requests of their own, which
    // would come back as reports again, for ever.
    EXPECT_LT(qel::gui::DisplayActivationRequests() - requestsBefore, 40u);
    std::vector<std::string> answered;
    for (const qel::gui::MessageBoxRecord& r : qel::gui::TakeMessageBoxRecords())
        answered.push_back(Narrow(r.text) + " -> " + std::to_string(r.answer));
    EXPECT_EQ(answered, (std::vector<std::string>{"Do you want to save the current stock list? -> 6",
                                                  "Layout Desk.lay saved successfully. -> 1"}));
    EXPECT_EQ(focused, (std::vector<bool>{true, true})) << "each box opens with the keyboard focus";
    EXPECT_TRUE(H.PumpUntil([&] { return frame->View->ListFile.Right(9) == L"\\Desk.stk"; }))
        << Narrow(frame->View->ListFile);
    EXPECT_TRUE(std::filesystem::exists(qel::ToNativePath(stocks))) << "the list is saved";
}

// With a menu of the main window's menu bar open, Right opens the next
// title's menu and Left the one before, as on any desktop; Escape closes it.
TEST_F(Desktop, RightAndLeftInAnOpenMenuSwitchToTheNeighbouringMenu)
{
    H.Frame->SetForegroundWindow();
    ASSERT_TRUE(H.PumpUntil([&] { return ::GetActiveWindow() == H.Frame->GetSafeHwnd(); }, 3000));
    qel::gui::TakePopupMenuRecords();
    static std::vector<const char*> keys;
    keys = {"Right", "Left", "Escape"};
    static std::size_t pressed = 0;
    pressed = 0;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        static bool running = false;
        if (running || pressed >= keys.size() || !qel::gui::PopupMenuIsOpen())
            return;
        running = true;
        qel::gui::PressKeysOnDisplay(keys[pressed++]);
        running = false;
    });
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("alt+a"));
    EXPECT_TRUE(H.PumpUntil([&] { return pressed == keys.size() && !qel::gui::PopupMenuIsOpen(); }, 10000));
    ::KillTimer(nullptr, timer);
    HMENU bar = ::GetMenu(H.Frame->GetSafeHwnd());
    ASSERT_NE(bar, nullptr);
    const auto firstId = [&](int title) { return ::GetMenuItemID(::GetSubMenu(bar, title), 0); };
    std::vector<UINT> opened;
    for (const qel::gui::PopupMenuRecord& r : qel::gui::TakePopupMenuRecords())
        opened.push_back(r.items.empty() ? 0 : r.items.front().id);
    EXPECT_EQ(opened, (std::vector<UINT>{firstId(0), firstId(1), firstId(0)})) << "Actions, Filter, Actions";
}

// A chart showing a symbol: a letter typed over it opens "Edit Symbol" with
// that letter, and the symbol entered there replaces the chart's symbol;
// the new symbol gets its tab beside the old one's.
TEST_F(Desktop, EditSymbolOnAChartChangesItsSymbol)
{
    std::vector<std::string> typed;
    CModalScript script(
        L"Edit Symbol",
        [&](HWND dialog) {
            // The box has the keyboard focus, its dialog active through the
            // display, before a key is sent.
            qel::gui::PumpUntil([&] { return ::IsChild(dialog, ::GetFocus()); }, 10000);
            const HWND edit = ::GetFocus();
            FocusAndWait(edit, 10000);
            qel::gui::TypeOnDisplay(typed.empty() ? L"aapl" : L"sft");
            typed.push_back(TextOf(edit));
            qel::gui::PressKeysOnDisplay("Return");
        },
        2);
    auto* frame = Open<CChartFrame>(ChartCommand);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return frame->GetSymbol() == L"AAPL"; })) << Narrow(frame->GetSymbol());
    auto* view = dynamic_cast<CChartView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return view->TabBar.GetItemCount() == 1; }));
    // The first dialog gone and the chart active again through the display
    // before the click: a click sent earlier lands where the dialog was.
    ASSERT_TRUE(H.PumpUntil([&] {
        return FindDialog(L"Edit Symbol") == nullptr && ::GetActiveWindow() == frame->GetSafeHwnd();
    }));
    // The click gives the keyboard to the chart's plot inside the view.
    const HWND viewWindow = view->GetSafeHwnd();
    ASSERT_TRUE(qel::gui::ClickThroughDisplay(Middle(viewWindow)));
    ASSERT_TRUE(H.PumpUntil([&] {
        const HWND focus = ::GetFocus();
        return (focus == viewWindow || ::IsChild(viewWindow, focus)) && ::GetActiveWindow() == frame->GetSafeHwnd();
    })) << Describe(::GetFocus());
    ASSERT_TRUE(qel::gui::TypeOnDisplay(L"m"));
    EXPECT_TRUE(H.PumpUntil([&] { return frame->GetSymbol() == L"MSFT"; })) << Narrow(frame->GetSymbol());
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(typed, (std::vector<std::string>{"AAPL", "MSFT"}));
    EXPECT_TRUE(H.PumpUntil([&] { return view->TabBar.GetItemCount() == 2; })) << view->TabBar.GetItemCount();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("desktop-chart-edit-symbol.png").c_str()).GetString()));
}

// A new trader's list windows, opened from "&Windows" with their default
// columns: every column's title shows whole in its header (the sort arrow's
// room kept).
TEST_F(Desktop, TheListWindowsShowTheirColumnTitlesWhole)
{
    const struct {
        UINT command;
        const char* png;
    } windows[] = {{32823, "desktop-position-summary.png"},
                   {33497, "desktop-global-position-summary.png"},
                   {33290, "desktop-group-risk.png"},
                   {32874, "desktop-top-ten.png"},
                   {33971, "desktop-risers-and-fallers.png"},
                   {33329, "desktop-locate-monitor.png"}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.png);
        auto* frame = Open<CFrameWnd>(w.command);
        ASSERT_NE(frame, nullptr);
        frame->MoveWindow(20, 20, 1200, 400);
        qel::gui::PumpPending();
        EXPECT_EQ(CutHeaderTitles(frame->GetSafeHwnd()), std::vector<std::string>());
        EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath(w.png).c_str()).GetString()));
    }
}

// A new top ten shows no list until the trader picks one; "Most Active" >
// "US" of its row menu fills its rows from the market's list.
TEST_F(Desktop, TheTopTenFillsWithTheListTheTraderPicks)
{
    auto* frame = Open<CTopTenFrame>(32874);
    ASSERT_NE(frame, nullptr);
    auto* view = dynamic_cast<CTopTenView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    frame->MoveWindow(20, 20, 1200, 400);
    EXPECT_TRUE(view->RowsBySymbol.empty());
    frame->SendMessage(WM_COMMAND, 32985);
    EXPECT_TRUE(H.PumpUntil([&] { return view->RowsBySymbol.size() >= 5; })) << view->RowsBySymbol.size();
    EXPECT_TRUE(H.PumpUntil([&] { return !view->GetCellText(view->RowOf(L"AAPL"), 1).IsEmpty(); }));
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("desktop-top-ten-most-active.png").c_str()).GetString()));
}

// Closing a watch list with an unsaved row asks whether to save the list;
// Enter answers Yes, and the list is saved where the trader chose.
TEST_F(Desktop, TheWatchListsClosePromptTakesEnter)
{
    auto* frame = Open<CStockWatchFrame>(WatchlistCommand);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->View, nullptr);
    frame->MoveWindow(60, 60, 560, 320);
    qel::gui::PumpPending();
    const HWND list = frame->View->GetSafeHwnd();
    ASSERT_TRUE(ClickInto(list)) << Describe(::GetFocus());
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("Return"));
    ASSERT_TRUE(H.PumpUntil([&] { return ::IsChild(list, ::GetFocus()) != FALSE; }, 3000));
    ASSERT_TRUE(qel::gui::TypeOnDisplay(L"ibm"));
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("Return"));
    ASSERT_TRUE(H.PumpUntil([&] {
        const CSwRow* row = frame->View->RowAt(0);
        return row != nullptr && row->QuoteKey == L"IBM";
    }));
    const CString stocks = qel::Utf8ToWide((H.Folder + "/Closed.stk").c_str());
    qel::gui::QueueFileDialogAnswer({true, {stocks}});
    bool focused = false;
    CModalScript script(nullptr, [&](HWND box) {
        focused = ::IsChild(box, ::GetFocus()) != FALSE;
        qel::gui::PressKeysOnDisplay("Return");
    });
    const int before = static_cast<int>(H.Global->Frames.GetCount());
    frame->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
    EXPECT_TRUE(H.PumpUntil([&] { return static_cast<int>(H.Global->Frames.GetCount()) == before - 1; }))
        << "the window closes";
    EXPECT_TRUE(script.Ran());
    EXPECT_FALSE(script.TimedOut()) << "Enter did not answer the box";
    EXPECT_TRUE(focused) << "the box opened without the keyboard focus";
    EXPECT_TRUE(std::filesystem::exists(qel::ToNativePath(stocks))) << "the list is saved";
}

// "Create..." of Algo Order Entry opens its dialog with the sides listed; a
// symbol typed into it lands in its box, Escape and Cancel each end it, and
// the desk takes commands again afterwards.
TEST_F(Desktop, AlgoOrderEntrysCreateDialogTakesASymbolAndClosesOnEscapeAndCancel)
{
    auto* frame = Open<CAoeFrame>(AlgoOrderEntryCommand);
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(40, 40, 900, 560);
    qel::gui::PumpPending();
    const char* endings[] = {"Escape", "Cancel"};
    for (const char* ending : endings) {
        SCOPED_TRACE(ending);
        int sides = -1;
        std::string typed;
        bool enabled = false;
        CModalScript script(L"Create Order", [&](HWND dialog) {
            enabled = ::IsWindowEnabled(dialog) != FALSE;
            sides = static_cast<int>(::SendDlgItemMessage(dialog, 1253, CB_GETCOUNT, 0, 0));
            const HWND symbol = ::GetDlgItem(dialog, 1093);
            qel::gui::ClickThroughDisplay(Middle(symbol));
            qel::gui::PumpUntil([&] { return ::GetFocus() == symbol; }, 5000);
            qel::gui::TypeOnDisplay(L"aapl");
            qel::gui::PumpUntil([&] { return TextOf(symbol) == "AAPL"; }, 5000);
            typed = TextOf(symbol);
            qel::gui::GrabWindowToPng(dialog, qel::Utf8ToWide(PngPath("desktop-aoe-create.png").c_str()).GetString());
            if (std::string(ending) == "Escape")
                qel::gui::PressKeysOnDisplay("Escape");
            else
                qel::gui::ClickThroughDisplay(Middle(::GetDlgItem(dialog, IDCANCEL)));
        });
        // The stage's "Create..." button, clicked.
        HWND button = nullptr;
        ::EnumChildWindows(
            frame->GetSafeHwnd(),
            [](HWND h, LPARAM p) -> BOOL {
                if (::GetDlgCtrlID(h) == static_cast<int>(AoeCreateCommand) && ::IsWindowVisible(h))
                    *reinterpret_cast<HWND*>(p) = h;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&button));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(qel::gui::ClickThroughDisplay(Middle(button)));
        EXPECT_TRUE(H.PumpUntil([&] { return script.Ran() && FindDialog(L"Create Order") == nullptr; }, 30000));
        EXPECT_FALSE(script.TimedOut()) << ending << " did not end the dialog";
        EXPECT_TRUE(enabled) << "the dialog opened disabled";
        EXPECT_GE(sides, 3) << "the side list is empty";
        EXPECT_EQ(typed, "AAPL");
        EXPECT_TRUE(frame->IsWindowEnabled());
        EXPECT_TRUE(H.Frame->IsWindowEnabled()) << "the main window stays locked";
    }
    // The desk takes a command after the dialog: another window opens.
    EXPECT_NE(Open<CLevelTwoFrame>(LevelTwoCommand), nullptr);
}

// An order typed into the Level II entry bar is sent as typed: after the
// symbol entered the account box lists the trader's
// accounts; an account chosen from the list, then the whole quantity and
// price selected (Ctrl+A) and typed over, go out in the order.
TEST_F(Desktop, TheLevelTwoEntryBarSendsTheAccountQuantityAndPriceTyped)
{
    auto* frame = OpenLevelTwo();
    ASSERT_NE(frame, nullptr);
    COrderEntryDlgBar& bar = frame->OrderEntryBar;
    const HWND symbol = SymbolEditOf(*frame);
    ASSERT_TRUE(ClickInto(symbol));
    ::SendMessage(symbol, EM_SETSEL, 0, -1);
    ASSERT_TRUE(qel::gui::TypeOnDisplay(L"aapl"));
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("Return"));
    ASSERT_TRUE(H.PumpUntil([&] { return frame->GetSymbol() == L"AAPL" && !frame->View->FirstQuotePending; }));

    const HWND accountBox = bar.AccountBox.GetSafeHwnd();
    const HWND account = ::GetWindow(accountBox, GW_CHILD);
    ASSERT_NE(account, nullptr);
    EXPECT_GT(::SendMessage(accountBox, CB_GETCOUNT, 0, 0), 1) << "the account list is empty";
    // The default account, when the symbol has none, is no account: never
    // a blank that the account typed would follow.
    const auto noBlanks = [](const std::string& text) {
        return text.find_first_of(' ') == std::string::npos;
    };
    EXPECT_TRUE(noBlanks(TextOf(account))) << "'" << TextOf(account) << "'";

    // An account chosen from the list, with the keyboard.
    const std::string first = TextOf(account);
    ASSERT_TRUE(ClickInto(account));
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("Down"));
    ASSERT_TRUE(H.PumpUntil([&] { return TextOf(account) != first && noBlanks(TextOf(account)) && !TextOf(account).empty(); }, 5000))
        << TextOf(account);
    const std::string chosen = TextOf(account);

    const HWND qty = bar.QtyBox.GetSafeHwnd();
    ASSERT_TRUE(ClickInto(qty));
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("ctrl+a"));
    ASSERT_TRUE(qel::gui::TypeOnDisplay(L"100"));
    EXPECT_TRUE(H.PumpUntil([&] { return TextOf(qty) == "100"; }, 5000)) << TextOf(qty);
    ASSERT_NE(bar.PriceBox(), nullptr);
    const HWND price = ::GetWindow(bar.PriceBox()->GetSafeHwnd(), GW_CHILD);
    ASSERT_NE(price, nullptr);
    ASSERT_TRUE(ClickInto(price));
    ASSERT_TRUE(qel::gui::PressKeysOnDisplay("ctrl+a"));
    ASSERT_TRUE(qel::gui::TypeOnDisplay(L"180"));
    EXPECT_TRUE(H.PumpUntil([&] { return TextOf(price) == "180"; }, 5000)) << TextOf(price);
    EXPECT_EQ(TextOf(account), chosen);

    // Warnings (a price away from the market) are answered Yes.
    CModalScript warning(nullptr, AnswerYes, 5);
    const std::size_t before = ReceivedOrders(Peers);
    ASSERT_TRUE(qel::gui::ClickThroughDisplay(Middle(::GetDlgItem(bar.GetSafeHwnd(), IDC_L2_BUY))));
    ASSERT_TRUE(H.PumpUntil([&] { return ReceivedOrders(Peers) > before; })) << H.LogText();
    // A copy: the frames listed are gone with the list.
    std::optional<CPeerFrame> order;
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        for (const CPeerFrame& f : Peers.ConnectServer(i)->FramesOfType(MsgTypes::OrderMsg))
            if (!f.Sent)
                order = f;
    ASSERT_TRUE(order.has_value());
    EXPECT_EQ(order->Field("Acct"), chosen) << order->Text;
    EXPECT_EQ(order->Field("Qty"), "100") << order->Text;
    EXPECT_EQ(std::atof(order->Field("LmtPrice").c_str()), 180.0) << order->Text;
    // Once the order is acknowledged the bar is set up for the next order.
    EXPECT_TRUE(H.PumpUntil([&] {
        for (const std::string& line : H.Log)
            if (line.find("AAPL") != std::string::npos && line.find(chosen) != std::string::npos
                && (line.find("Ack") != std::string::npos || line.find("ack") != std::string::npos))
                return true;
        return false;
    })) << H.LogText();
    qel::gui::PumpPending();
    EXPECT_TRUE(noBlanks(TextOf(account))) << "'" << TextOf(account) << "'";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("desktop-level-two-entry.png").c_str()).GetString()));
}

} // namespace
