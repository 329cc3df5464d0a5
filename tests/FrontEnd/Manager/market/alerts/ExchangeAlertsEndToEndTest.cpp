// The exchange alerts window after the demo login against the peers:
// "Exchange Alerts" opens it (no stand-in), its registration reaches the
// "NA" quote peer, the cycle's halt, resumption, indication and imbalance
// rows show at the next 2-second tick with their Type and Message (the halt
// of feed 40, which the station lacks, never), a filter change clears the
// stored rows, a typed symbol asks its quote and names the Window-menu
// entry (exchange-alerts.png beside the tests).
#include "../../core/app/session/PeerLogin.h"
#include "../../trading/ListMouse.h"
#include "../../trading/TestHotKeys.h"

#include "FrontEnd/Manager/core/app/settings/GsGeneralPg.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/market/alerts/MdxFrame.h"
#include "FrontEnd/Manager/market/alerts/MdxSettingsDlg.h"
#include "FrontEnd/Manager/market/alerts/MdxView.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "peers/PeerServers.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr UINT ExchangeAlertsCommand = 32847, SettingsCommand = 32848;
constexpr int AutoCompleteBoxId = 1120; // the General page's "auto-complete symbols"

std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

class ExchangeAlertsWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallExchangeAlertsWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        H.Global->ModalDialogHook = nullptr;
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }
    CMdxFrame* OpenFromMenu()
    {
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, ExchangeAlertsCommand);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        auto* frame = dynamic_cast<CMdxFrame*>(H.Global->Frames.GetTail());
        return frame != nullptr && frame->View != nullptr ? frame : nullptr;
    }
    std::vector<CPeerFrame> AlertRegistrations() const
    {
        std::vector<CPeerFrame> seen;
        if (CPeerServer* server = Peers.QuoteServer("NA"))
            for (const CPeerFrame& f : server->FramesOfType(MsgTypes::RegisterMsg))
                if (f.Field("Objects").find("-ALERT-") != std::string::npos && f.Field("Types").find("167") != std::string::npos)
                    seen.push_back(f);
        return seen;
    }
    std::set<std::wstring> ShownTypes(CMdxView& view) const
    {
        std::set<std::wstring> types;
        for (const CMdxRow* row : view.Rows.Slots())
            if (row != nullptr)
                types.insert(W(row->Type));
        return types;
    }
    static std::string Folder()
    {
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        return folder.substr(0, folder.rfind('/') + 1);
    }
    CWinApp m_app{_T("ExchangeAlerts")};
};

TEST_F(ExchangeAlertsWindow, ShowsTheCyclesAlertsAtTheTick)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMdxFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CMdxView& view = *frame->View;
    // A new window takes the template section until a layout numbers it.
    EXPECT_EQ(W(frame->SectionName), L"MdxStatus-0");
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 1000);
    ASSERT_TRUE(H.PumpUntil([&] { return !AlertRegistrations().empty(); })) << H.LogText();
    EXPECT_EQ(AlertRegistrations().front().Field("Types"), "90,167,181,190,193");
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_NE(W(caption).find(L"[All Symbols]"), std::wstring::npos) << W(caption);

    // A full cycle of the walk: halt, resumption, indication, imbalance.
    for (int i = 0; i < 2 * AlertCycleSteps; ++i) {
        Peers.StepMarket();
        H.PumpUntil([&] { return false; }, 30);
        frame->OnTick2s();
    }
    // What the cycle sent, once it is in (a loaded machine may lag behind it).
    std::set<std::wstring> types;
    H.PumpUntil([&] {
        frame->OnTick2s();
        types = ShownTypes(view);
        return types.count(L"Halt") && types.count(L"Ind") && types.count(L"Reg");
    });
    EXPECT_TRUE(types.count(L"Halt")) << H.LogText();
    EXPECT_TRUE(types.count(L"Ind"));
    EXPECT_TRUE(types.count(L"Reg"));
    bool halt = false, lacking = false;
    for (std::size_t i = 0; i < view.Rows.UsedCount(); ++i) {
        const CMdxRow& row = view.Rows.Row(i);
        lacking = lacking || row.Item.Sym == "LACK";
        if (row.Type == L"Halt" && row.Message.Find(L"Trading Halt:") == 0)
            halt = true;
    }
    EXPECT_TRUE(halt);
    EXPECT_FALSE(lacking) << "feed 40 is not the station's";
    // Every shown row says what happened (the Nasdaq type carries no
    // market-on-close imbalances or indications), and each event shows
    // once, though every quote server of the login took the registration.
    std::set<std::wstring> events;
    for (const CMdxRow* row : view.Rows.Slots()) {
        if (row != nullptr) {
            EXPECT_FALSE(row->Type.IsEmpty()) << row->Item.Sym.GetString() << " " << W(row->Message);
            const std::wstring event = W(qel::Utf8ToWide(row->Item.Sym.GetString())) + L" " + W(row->Type) + L" " +
                                       W(row->Message) + L" " + W(row->Time);
            EXPECT_TRUE(events.insert(event).second) << "shown twice: " << event;
        }
    }
    EXPECT_GE(events.size(), 4u);
    // The Exchange column shows the exchange code the alert carries, and
    // the cache keeps the symbol's state under that code; a Nasdaq halt
    // names its halt code's text.
    bool nasdaqHalt = false;
    for (std::size_t item = 0; item < view.Rows.Slots().size(); ++item) {
        const CMdxRow* row = view.Rows.Slots()[item];
        if (row == nullptr)
            continue;
        std::string listing;
        for (const CMarketSymbol& s : Peers.Market().Data().Symbols)
            if (s.Sym == row->Item.Sym.GetString())
                listing = std::string(1, s.ListingExch);
        const CString shown = view.GetListCtrl().GetItemText(static_cast<int>(item), 6);
        EXPECT_EQ(W(shown), W(qel::Utf8ToWide(listing.c_str()))) << row->Item.Sym.GetString();
        const CString key = qel::Utf8ToWide(row->Item.Sym.GetString()) + _T("_") + shown;
        EXPECT_NE(H.Global->Cache.FindMdxInfo(key), nullptr) << W(key);
        if (row->Flags.Nasdaq && row->Type == L"Halt" && row->Message.Find(L"Trading Halt: ") == 0) {
            EXPECT_EQ(W(row->Message), L"Trading Halt: Halt - News Pending");
            nasdaqHalt = true;
        }
    }
    EXPECT_TRUE(nasdaqHalt) << "the cycle halts a Nasdaq symbol on its own feed";

    // The security and information alerts are off by default and never
    // stored; a filter change clears the rows, and the next cycle's
    // security alerts show.
    EXPECT_FALSE(ShownTypes(view).count(L"Sec"));
    EXPECT_GT(view.Rows.UsedCount(), 0u);
    frame->FilterBar.CheckDlgButton(2165, BST_CHECKED);
    frame->FilterBar.CheckDlgButton(1752, BST_CHECKED);
    frame->FilterBar.SendMessage(WM_COMMAND, MAKEWPARAM(1752, BN_CLICKED), 0);
    EXPECT_EQ(view.Rows.UsedCount(), 0u) << "the alerts received earlier are gone";
    EXPECT_TRUE(view.Rows.Filter.SecurityInfo);
    for (int i = 0; i < 2 * AlertCycleSteps; ++i) {
        Peers.StepMarket();
        H.PumpUntil([&] { return false; }, 30);
        frame->OnTick2s();
    }
    EXPECT_TRUE(H.PumpUntil([&] {
        frame->OnTick2s();
        return ShownTypes(view).count(L"Sec") != 0;
    }));
    // The security alert's short-sale state (the second status word) names
    // its Message, as the list shows it.
    bool restriction = false;
    for (std::size_t item = 0; item < view.Rows.Slots().size(); ++item) {
        const CMdxRow* row = view.Rows.Slots()[item];
        if (row == nullptr || row->Type != L"Sec")
            continue;
        const CString shown = view.GetListCtrl().GetItemText(static_cast<int>(item), 3);
        EXPECT_EQ(W(shown).find(L"SSR: Activated, Price="), 0u) << W(shown);
        restriction = true;
    }
    EXPECT_TRUE(restriction);

    // A shown status bar has the totals, buys blue, sells red.
    frame->StatusBar.ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    frame->UpdateImbalanceTotals();
    CString pane;
    frame->StatusBar.GetPaneText(3, pane);
    EXPECT_EQ(W(pane).find(L"NY MOC Buy:  "), 0u) << W(pane);
    EXPECT_EQ(frame->StatusBar.GetTextColor(1), RGB(88, 184, 254));
    EXPECT_EQ(frame->StatusBar.GetTextColor(2), RGB(255, 72, 72));
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((Folder() + "exchange-alerts.png").c_str())));

    // A typed symbol turns the box blue until applied; then its quote is
    // asked, the set holds it, the menu entry names it.
    frame->FilterBar.SymbolBox.SetWindowText(_T("IBM"));
    frame->FilterBar.UpdateStateColor();
    EXPECT_EQ(frame->FilterBar.m_crEdit, CMdxFilterBar::PendingColor);
    frame->ChangeSymbol(_T("IBM"), true, false);
    EXPECT_EQ(W(view.GetFirstSymbol()), L"IBM");
    // A symbol leaves the set without its exchange suffix.
    EXPECT_TRUE(view.AddSymbol(_T("AAA")));
    view.RemoveSymbol(_T("AAA.N"));
    EXPECT_EQ(view.Rows.Symbols, std::set<CString>{_T("IBM")});
    frame->FilterBar.UpdateStateColor();
    EXPECT_EQ(frame->FilterBar.m_crEdit, CMdxFilterBar::AppliedColor);
    H.PumpUntil([&] { return !frame->CompanyName.IsEmpty(); });
    frame->GetWindowText(caption);
    EXPECT_EQ(W(caption).find(L"[All Symbols]"), std::wstring::npos) << W(caption);
}

// A window opened for a symbol (a row's or a local client's request) shows
// that symbol, not its saved one, and asks its quote; a second request
// only brings it forward.
TEST_F(ExchangeAlertsWindow, OpenedForASymbolItShowsThatSymbol)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    WritePrivateProfileString(_T("MdxStatus-0"), _T("Symbol"), _T("MSFT"), H.Global->LastStateIni);
    H.Global->OpenIndexWindow(_T("IBM"));
    ASSERT_EQ(H.Global->CountWindowsOfKind(122), 1);
    auto* frame = dynamic_cast<CMdxFrame*>(H.Global->FindWindowOfKind(122));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->View, nullptr);
    CString box;
    frame->FilterBar.SymbolBox.GetWindowText(box);
    EXPECT_EQ(W(box), L"IBM");
    EXPECT_EQ(W(frame->View->GetFirstSymbol()), L"IBM");
    EXPECT_TRUE(H.PumpUntil([&] {
        if (CPeerServer* server = Peers.QuoteServer("NA"))
            for (const CPeerFrame& f : server->FramesOfType(MsgTypes::QuoteRqstMsg))
                if (!f.Sent && f.Field("Syms").find("IBM") != std::string::npos)
                    return true;
        return false;
    }, 30000)) << H.LogText();
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide((Folder() + "exchange-alerts-for-symbol.png").c_str())));

    H.Global->OpenIndexWindow(_T("AAPL"));
    EXPECT_EQ(H.Global->CountWindowsOfKind(122), 1);
    frame->FilterBar.SymbolBox.GetWindowText(box);
    EXPECT_EQ(W(box), L"IBM") << "the open window keeps its symbol";
}

// Ticking a time picker's box takes the stored time ("Times", 06:00:00 and
// 18:00:00 by default), not the clock's.
TEST_F(ExchangeAlertsWindow, TickingATimeTakesTheStoredTime)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMdxFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    const mdx::TimeWindow& times = frame->View->Rows.Filter.Times;
    ASSERT_FALSE(times.FromOn);
    ASSERT_FALSE(times.ToOn);
    struct Case {
        CDateTimeCtrl* picker;
        const bool* on;
        const CString* text;
        const wchar_t* stored;
    } cases[] = {{&frame->FilterBar.FromPicker, &times.FromOn, &times.From, L"060000"},
                 {&frame->FilterBar.ToPicker, &times.ToOn, &times.To, L"180000"}};
    for (const Case& c : cases) {
        c.picker->SetFocus();
        c.picker->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
        EXPECT_TRUE(*c.on);
        EXPECT_EQ(W(*c.text), c.stored);
    }
}

TEST_F(ExchangeAlertsWindow, ShiftTabInTheListFocusesTheSymbolBox)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMdxFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->ShowWindow(SW_SHOWNORMAL);
    CMdxView& view = *frame->View;
    HWND box = frame->FilterBar.SymbolBox.GetSafeHwnd();
    const auto inBox = [box] { return ::GetFocus() == box || ::GetParent(::GetFocus()) == box; };
    bool shift = false;
    H.Global->KeyHeldHook = [&shift](int key) { return key == VK_SHIFT && shift; };
    MSG tab{view.GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    view.SetFocus();
    // Tab alone is the list's.
    EXPECT_FALSE(view.PreTranslateMessage(&tab));
    EXPECT_FALSE(inBox());
    shift = true;
    EXPECT_TRUE(view.PreTranslateMessage(&tab));
    EXPECT_TRUE(inBox());
    H.Global->KeyHeldHook = nullptr;
}

TEST_F(ExchangeAlertsWindow, SecondWindowsTemplateWriteWritesNothing)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMdxFrame* first = OpenFromMenu();
    CMdxFrame* second = OpenFromMenu();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->SectionName = _T("MdxStatus-1");
    second->SectionName = _T("MdxStatus-2");
    WritePrivateProfileString(_T("MdxStatus-0"), nullptr, nullptr, H.Global->LastStateIni);
    second->View->WriteSettings(true);
    EXPECT_EQ(W(GetPrivateProfileString(_T("MdxStatus-0"), _T("LiveSort"), _T("none"), H.Global->LastStateIni)), L"none");
    first->View->WriteSettings(true);
    EXPECT_EQ(W(GetPrivateProfileString(_T("MdxStatus-0"), _T("LiveSort"), _T("none"), H.Global->LastStateIni)), L"0");
    EXPECT_EQ(W(GetPrivateProfileString(_T("MdxStatus-0"), _T("LinkGroup"), _T("none"), H.Global->LastStateIni)), L"none");
}

// Window 1 of a restored layout without keys of its own starts from the
// template; a layout save makes window 1's bars, filters and font the
// template's.
TEST_F(ExchangeAlertsWindow, WindowOneStartsFromTheTemplateAndSavesIntoIt)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_NE(OpenFromMenu(), nullptr) << H.LogText();
    const CString layout = qel::Utf8ToWide((Folder() + "mdx-template.lyt").c_str());
    H.Global->SaveLayout(layout, false);
    // A layout that lists the window but holds no section of its own.
    WritePrivateProfileString(_T("MdxStatus-1"), nullptr, nullptr, layout);
    WritePrivateProfileString(_T("MdxStatus-0"), _T("DelayHalt"), _T("0"), layout);
    WritePrivateProfileString(_T("MdxStatus-0"), _T("ControlBars"), _T("1,1,0,1"), layout);
    H.Global->LoadLayout(layout);
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->RestoreFinished && H.Global->CountWindowsOfKind(122) == 1; }, 10000));
    auto* frame = dynamic_cast<CMdxFrame*>(H.Global->FindWindowOfKind(122));
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(W(frame->SectionName), L"MdxStatus-1");
    EXPECT_EQ(frame->FilterBar.IsDlgButtonChecked(1951), static_cast<UINT>(BST_UNCHECKED)) << "the template's halts box";
    EXPECT_TRUE(frame->ShowStatus) << "the template's status bar";
    CString pane;
    frame->StatusBar.GetPaneText(1, pane);
    EXPECT_EQ(W(pane).find(L"NY Info Buy:  "), 0u) << "the totals at once: " << W(pane);

    const CString ini = H.Global->LastStateIni;
    auto key = [&](LPCTSTR section, LPCTSTR name) { return W(GetPrivateProfileString(section, name, _T("none"), ini)); };
    WritePrivateProfileString(_T("MdxStatus-0"), nullptr, nullptr, ini);
    frame->SendMessage(WM_COMMAND, 59393); // "&Status Bar": hidden now
    frame->FilterBar.CheckDlgButton(1961, BST_UNCHECKED);
    frame->FilterBar.SendMessage(WM_COMMAND, MAKEWPARAM(1961, BN_CLICKED), 0);
    H.Global->SaveLayout(layout, false);
    EXPECT_EQ(key(_T("MdxStatus-0"), _T("ControlBars")), L"1,1,0,0");
    EXPECT_EQ(key(_T("MdxStatus-0"), _T("NYSE")), L"0");
    EXPECT_EQ(key(_T("MdxStatus-0"), _T("DelayHalt")), L"0");
    EXPECT_EQ(key(_T("MdxStatus-0"), _T("Times")), key(_T("MdxStatus-1"), _T("Times")));
    EXPECT_NE(key(_T("MdxStatus-0"), _T("MdxStatusSkinFont")), L"none");
    EXPECT_EQ(key(_T("MdxStatus-0"), _T("MdxStatusSkinFont")), key(_T("MdxStatus-1"), _T("MdxStatusSkinFont")));
    ::DeleteFile(layout);
}

// What reaches the frame: a type-90 alert needs something to show (a
// Nasdaq one does not), an exchange the station lacks is dropped unless it
// is 127, and a station configuration discards the stored alerts. Two
// windows of link group 2 from a layout: a symbol typed in one reaches the
// other, and an option's link brings its second text.
TEST_F(ExchangeAlertsWindow, AlertsTheFrameTakesAndTheSymbolsItLinks)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_NE(OpenFromMenu(), nullptr) << H.LogText();
    ASSERT_NE(OpenFromMenu(), nullptr) << H.LogText();
    const CString layout = qel::Utf8ToWide((Folder() + "mdx-links.lyt").c_str());
    H.Global->SaveLayout(layout, false);
    WritePrivateProfileString(_T("MdxStatus-1"), _T("LinkGroup"), _T("2"), layout);
    WritePrivateProfileString(_T("MdxStatus-2"), _T("LinkGroup"), _T("2"), layout);
    H.Global->LoadLayout(layout);
    ::DeleteFile(layout);
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->RestoreFinished && H.Global->CountWindowsOfKind(122) == 2; }, 10000));
    auto* first = dynamic_cast<CMdxFrame*>(H.Global->Frames.GetHead());
    auto* second = dynamic_cast<CMdxFrame*>(H.Global->Frames.GetTail());
    ASSERT_TRUE(first != nullptr && second != nullptr && first->View != nullptr && second->View != nullptr);
    // The restore renumbers the saved groups; both windows share one.
    ASSERT_GT(first->LinkGroup, 0);
    ASSERT_EQ(second->LinkGroup, first->LinkGroup);
    CMdxView& view = *first->View;
    ASSERT_FALSE(H.Global->StationCfg.GetExchangeAccess(40)) << "the station lacks feed 40";

    struct Case {
        const char* name;
        MsgTypes type;
        int exchange;
        BYTE content;
        bool stored;
    } cases[] = {
        {"an imbalance", MsgTypes::Alert2Msg, 127, 1, true},
        {"nothing to show", MsgTypes::Alert2Msg, 127, 0, false},
        {"nothing to show, Nasdaq", MsgTypes::NasdaqAlertMsg, 127, 0, true},
        {"an exchange the station lacks", MsgTypes::Alert2Msg, 40, 1, false},
    };
    for (const Case& c : cases) {
        CAlert2Msg alert;
        alert.MsgType = static_cast<int>(c.type);
        alert.SourceCode = c.exchange;
        alert.Sym = "ZZT";
        alert.Time2 = "093000";
        alert.FlagBytes[0] = c.content;
        first->Updated = false;
        const std::size_t before = view.Rows.UsedCount();
        first->OnUpdateMsg(&alert, 0);
        EXPECT_TRUE(first->Updated) << c.name;
        EXPECT_EQ(view.Rows.UsedCount(), before + (c.stored ? 1 : 0)) << c.name;
    }
    ASSERT_GT(view.Rows.UsedCount(), 0u);
    CStationConfigMsg config;
    first->OnUpdateMsg(&config, 0);
    EXPECT_EQ(view.Rows.UsedCount(), 0u) << "a new station configuration starts again";

    // A symbol typed and entered in the first window links to the second.
    first->ShowWindow(SW_SHOWNORMAL);
    first->SetActiveWindow();
    first->FilterBar.SymbolBox.SetFocus();
    qel::gui::PumpPending();
    for (const wchar_t* key : {L"I", L"B", L"M"})
        qel::gui::SimulateKeyStroke(static_cast<UINT>(key[0]), 0, key);
    qel::gui::SimulateKeyStroke(VK_RETURN);
    qel::gui::PumpPending();
    EXPECT_EQ(W(first->View->GetFirstSymbol()), L"IBM");
    EXPECT_EQ(W(second->View->GetFirstSymbol()), L"IBM") << "linked";
    CString box;
    second->FilterBar.SymbolBox.GetWindowText(box);
    EXPECT_EQ(W(box), L"IBM");
    // An option's link names its underlying in the second text.
    H.Global->Services.BroadcastLinkSymbol(_T("MSFT.O 250117C400"), _T("MSFT"), first->LinkGroup, nullptr, nullptr);
    EXPECT_EQ(W(second->View->GetFirstSymbol()), L"MSFT");
    EXPECT_EQ(W(first->View->GetFirstSymbol()), L"MSFT");
}

TEST_F(ExchangeAlertsWindow, SettingsHideShowRestoreAndCancel)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMdxFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CMdxView& view = *frame->View;
    CListCtrl& list = view.GetListCtrl();
    // The dialog runs modeless here; `act` works it and says OK or Cancel.
    auto run = [&](std::function<bool(CMdxSettingsDlg&)> act) {
        H.Global->ModalDialogHook = [&, act](CDialog* dialog) -> INT_PTR {
            auto* up = dynamic_cast<CMdxSettingsDlg*>(dialog);
            if (up == nullptr || !up->Create(CMdxSettingsDlg::FormId, H.Frame.get()))
                return IDCANCEL;
            up->ShowWindow(SW_SHOW);
            const bool ok = act(*up);
            if (ok)
                up->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            if (up->GetSafeHwnd() != nullptr)
                up->DestroyWindow();
            return ok ? IDOK : IDCANCEL;
        };
        frame->SendMessage(WM_COMMAND, mdxwindow::SettingsCommand);
    };
    auto columns = [](CMdxSettingsDlg& d) {
        return static_cast<CQelCheckListBox*>(CWnd::FromHandlePermanent(d.GetDlgItem(CMdxSettingsDlg::ColumnsId)->GetSafeHwnd()));
    };
    EXPECT_EQ(list.GetColumnWidth(3), 450);
    run([&](CMdxSettingsDlg& d) {
        columns(d)->SetCheck(3, 0);
        d.CheckDlgButton(CMdxSettingsDlg::LiveSortId, BST_CHECKED);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(d.GetSafeHwnd(), qel::Utf8ToWide((Folder() + "exchange-alerts-settings.png").c_str())));
        return true;
    });
    EXPECT_EQ(list.GetColumnWidth(3), 0);
    EXPECT_TRUE(view.LiveSort);
    run([&](CMdxSettingsDlg& d) {
        columns(d)->SetCheck(3, 1);
        return true;
    });
    EXPECT_EQ(list.GetColumnWidth(3), 70) << "shown again at 70, not its old width";
    view.Back = RGB(1, 2, 3);
    run([&](CMdxSettingsDlg& d) {
        d.RestoreDefaults();
        return true;
    });
    EXPECT_EQ(view.Back, RGB(24, 24, 24));
    EXPECT_FALSE(view.LiveSort);
    for (int column = 0; column < mdx::ColumnCount; ++column)
        EXPECT_GT(list.GetColumnWidth(column), 0) << column;
    run([&](CMdxSettingsDlg& d) {
        d.RestoreDefaults();
        d.CheckDlgButton(CMdxSettingsDlg::LiveSortId, BST_CHECKED);
        return false;
    });
    EXPECT_FALSE(view.LiveSort) << "Cancel changes nothing";
}

TEST_F(ExchangeAlertsWindow, HeaderMovesTheWindowAndOpensItsMenu)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMdxFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CMdxView& view = *frame->View;
    frame->MoveWindow(100, 100, 650, 400);
    CRect before;
    frame->GetWindowRect(&before);
    qel::gui::TakePopupMenuRecords();
    view.OnHeaderMouse(HeaderRightPress, CPoint(20, 5));
    view.OnHeaderMouse(HeaderPointerMove, CPoint(30, 9));
    view.OnHeaderMouse(HeaderRightRelease, CPoint(30, 9));
    CRect after;
    frame->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), CPoint(before.left + 10, before.top + 4)) << "the frame follows the pointer";
    EXPECT_EQ(after.Size(), before.Size());
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty()) << "a drag opens no menu";

    // A press and release within the click box: the window menu.
    qel::gui::QueuePopupMenuAnswer(0);
    view.OnHeaderMouse(HeaderRightPress, CPoint(20, 5));
    view.OnHeaderMouse(HeaderRightRelease, CPoint(22, 7));
    const auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    std::vector<std::wstring> texts;
    for (const auto& item : menus[0].items)
        if (!item.text.IsEmpty())
            texts.push_back(W(item.text));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Actions", L"View", L"System", L"Exit", L"Exit All"}));
    std::set<UINT> nested;
    for (const auto& item : menus[0].nested)
        nested.insert(item.id);
    for (UINT id : {33482u, 32816u, 33133u, 61728u, 61456u, 61440u, 61472u, 61488u, 61536u})
        EXPECT_TRUE(nested.count(id)) << id;
    EXPECT_EQ(menus[0].owner, frame->GetSafeHwnd()) << "the commands go to the frame";
    frame->GetWindowRect(&before);
    EXPECT_EQ(before, after) << "a click does not move the window";
}

TEST_F(ExchangeAlertsWindow, HotKeysRunWindowCommands)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMdxFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->ShowWindow(SW_SHOWNORMAL);
    hotkeytest::CTestHotKeys hotKeys;
    hotKeys.Install();
    CHotKeyRow& order = hotKeys.AddRow(11001);
    CHotKeyRow& minimize = hotKeys.AddRow(11002);
    minimize.Kind = CHotKeyRow::SpecialKind;
    minimize.Action = 37;
    // An order hot key does nothing here; the window command of the second
    // range runs for the frame.
    frame->View->SendMessage(WM_COMMAND, static_cast<WPARAM>(order.Id));
    EXPECT_FALSE(frame->IsIconic());
    frame->View->SendMessage(WM_COMMAND, static_cast<WPARAM>(11002 + CHotKeyTable::SecondaryOffset));
    qel::gui::PumpPending();
    EXPECT_TRUE(frame->IsIconic()) << "Minimize All";
    hotKeys.Uninstall();
}

TEST_F(ExchangeAlertsWindow, QuoteFollowUpEndsTheSymbolsSubscription)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMdxFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->FilterBar.SymbolBox.SetWindowText(_T("IBM"));
    frame->ChangeSymbol(_T("IBM"), false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return !frame->CompanyName.IsEmpty(); }, 30000)) << H.LogText();
    auto requests = [&] {
        std::vector<std::string> seen;
        if (CPeerServer* server = Peers.QuoteServer("NA"))
            for (const CPeerFrame& f : server->FramesOfType(MsgTypes::QuoteRqstMsg))
                if (!f.Sent && f.Field("Syms").find("IBM") != std::string::npos)
                    seen.push_back(f.Field("Registering") + " " + f.Field("SnapQuote"));
        return seen;
    };
    // The quote reply's follow-up drops the symbol's quotes: no call by hand.
    EXPECT_TRUE(H.PumpUntil([&] {
        const auto seen = requests();
        return !seen.empty() && seen.back().rfind("0", 0) == 0;
    }, 30000)) << ::testing::PrintToString(requests());
    // The release's answer names no company: the title keeps it.
    H.PumpUntil([] { return false; }, 300);
    EXPECT_FALSE(frame->CompanyName.IsEmpty());
    // Nor does it ask for anything more: the release is sent once.
    const std::size_t asked = requests().size();
    qel::gui::PumpFor(1000);
    EXPECT_EQ(requests().size(), asked) << ::testing::PrintToString(requests());
}

} // namespace

namespace {

// The symbol box completes symbols as the window-state file's program-wide
// "SymAutoComplete" says: on by default, off once a layout holding it 0 is
// loaded.
TEST_F(ExchangeAlertsWindow, TheSymbolBoxFollowsTheAutoCompleteSetting)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMdxFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    EXPECT_TRUE(frame->FilterBar.SymbolBox.GetAutoComplete());
    const CString layout = _T(".\\NoCompletion.lay");
    ASSERT_TRUE(WritePrivateProfileString(_T("General"), _T("SymAutoComplete"), _T("0"), layout));
    H.Global->LoadLayout(layout);
    frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    EXPECT_FALSE(frame->FilterBar.SymbolBox.GetAutoComplete());

    // The settings sheet's General page turns it on again for the open window.
    H.Global->ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
        EXPECT_TRUE(sheet->Create());
        sheet->ShowWindow(SW_SHOW);
        bool ticked = false;
        for (int i = 0; i < sheet->GetPageCount() && !ticked; ++i)
            if (auto* page = dynamic_cast<CGsGeneralPg*>(sheet->GetPage(i))) {
                sheet->SetActivePage(i);
                qel::gui::PumpPending();
                page->CheckDlgButton(AutoCompleteBoxId, BST_CHECKED);
                ticked = true;
            }
        EXPECT_TRUE(ticked) << "the General page";
        sheet->PressButton(PSBTN_OK);
        sheet->DestroyWindow();
        return IDOK;
    };
    qel::gui::QueueMessageBoxAnswer(IDNO); // a propagation question, were one asked
    H.Frame->SendMessage(WM_COMMAND, SettingsCommand, 0);
    qel::gui::ClearMessageBoxAnswers();
    H.Global->ModalSheetHook = nullptr;
    EXPECT_TRUE(H.Global->Settings.SymAutoComplete);
    EXPECT_TRUE(frame->FilterBar.SymbolBox.GetAutoComplete());
}

} // namespace

namespace {

// "Multiple symbols" leaves the typed symbol in the box, focused and
// selected, so that the next one typed replaces it; switched off, the set
// is saved to the window's section, and switched on again it comes back.
TEST_F(ExchangeAlertsWindow, MultipleSymbolsKeepsTheBoxsTextSelectedAndItsList)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMdxFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    CMdxFilterBar& bar = frame->FilterBar;
    CMdxView& view = *frame->View;
    CWnd* multiple = bar.GetDlgItem(mdxwindow::MultiSymId);
    ASSERT_NE(multiple, nullptr);
    const auto click = [&] {
        multiple->SendMessage(BM_CLICK);
        qel::gui::PumpPending();
    };
    const auto selectedWhole = [&] {
        CString text;
        bar.SymbolBox.GetWindowText(text);
        const DWORD sel = bar.SymbolBox.GetEditSel();
        return LOWORD(sel) == 0 && HIWORD(sel) == text.GetLength() && !text.IsEmpty();
    };
    const auto focused = [&] {
        const HWND focus = ::GetFocus();
        return focus == bar.SymbolBox.GetSafeHwnd() || ::IsChild(bar.SymbolBox.GetSafeHwnd(), focus);
    };

    bar.SymbolBox.SetWindowText(_T("IBM"));
    click();
    ASSERT_TRUE(view.Rows.Filter.MultiSym);
    EXPECT_TRUE(focused());
    EXPECT_TRUE(selectedWhole()) << "on";
    EXPECT_TRUE(view.AddSymbol(_T("MSFT")));
    const std::set<CString> both = view.Rows.Symbols;
    ASSERT_GE(both.size(), 2u);

    click();
    ASSERT_FALSE(view.Rows.Filter.MultiSym);
    EXPECT_TRUE(focused());
    EXPECT_TRUE(selectedWhole()) << "off";

    click();
    ASSERT_TRUE(view.Rows.Filter.MultiSym);
    for (const CString& symbol : both)
        EXPECT_TRUE(view.Rows.Symbols.count(symbol)) << qel::WideToUtf8(symbol.GetString());
}

} // namespace

namespace {

// A window made topmost, saved in a layout and opened again by the layout
// stays above the others: its section's Topmost is applied as it is read.
TEST_F(ExchangeAlertsWindow, ALayoutsTopmostWindowOpensTopmost)
{
    constexpr UINT TopmostCommand = 32923;
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMdxFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->SendMessage(WM_COMMAND, TopmostCommand);
    ASSERT_TRUE(frame->Topmost);
    const CString layout = _T(".\\TopmostAlerts.lay");
    H.Global->SaveLayout(layout, false);
    // The save ends once every satellite program has answered.
    ASSERT_TRUE(H.PumpUntil([&] { return !H.Global->LayoutBusy; }));
    frame->SendMessage(WM_COMMAND, TopmostCommand);
    ASSERT_FALSE(frame->Topmost);
    H.Global->LoadLayout(layout);
    qel::gui::PumpPending();
    CMdxFrame* opened = nullptr;
    for (POSITION pos = H.Global->Frames.GetHeadPosition(); pos != nullptr;)
        if (auto* f = dynamic_cast<CMdxFrame*>(H.Global->Frames.GetNext(pos)))
            opened = f;
    ASSERT_NE(opened, nullptr) << H.LogText();
    EXPECT_EQ(W(opened->SectionName).find(L"-0"), std::wstring::npos) << W(opened->SectionName);
    EXPECT_TRUE(opened->Topmost);
    EXPECT_NE(opened->GetExStyle() & WS_EX_TOPMOST, 0u);
}

} // namespace

namespace {

// Dragging selected rows out of the list offers their symbols as the record
// the other windows' drop targets read: the first one dropped is the first
// selected row's symbol, every selected row's symbol in list order.
TEST_F(ExchangeAlertsWindow, DraggedRowsCarryTheirSymbolsAsADropRecord)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMdxFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CMdxView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return !AlertRegistrations().empty(); })) << H.LogText();
    auto shown = [&] {
        std::vector<int> items;
        for (std::size_t i = 0; i < view.Rows.Slots().size(); ++i)
            if (view.Rows.Slots()[i] != nullptr && !view.Rows.Slots()[i]->Item.Sym.IsEmpty())
                items.push_back(static_cast<int>(i));
        return items;
    };
    ASSERT_TRUE(H.PumpUntil([&] {
        Peers.StepMarket();
        frame->OnTick2s();
        return shown().size() >= 2;
    })) << H.LogText();
    const std::vector<int> items = shown();
    CListCtrl& list = view.GetListCtrl();
    pstest::SelectItems(list, {items[0], items[1]});
    std::vector<CString> dragged;
    qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT) -> DROPEFFECT {
        dragged.push_back(pstest::DraggedText(data));
        return DROPEFFECT_COPY;
    });
    NMLISTVIEW info{};
    info.hdr.hwndFrom = list.GetSafeHwnd();
    info.hdr.idFrom = static_cast<UINT_PTR>(list.GetDlgCtrlID());
    info.hdr.code = LVN_BEGINDRAG;
    info.iItem = items[0];
    frame->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    qel::gui::SetDragDriver(nullptr);
    ASSERT_EQ(dragged.size(), 1u);
    const CString first = qel::AnsiToWide(view.Rows.Slots()[static_cast<std::size_t>(items[0])]->Item.Sym.GetString());
    const CString second = qel::AnsiToWide(view.Rows.Slots()[static_cast<std::size_t>(items[1])]->Item.Sym.GetString());
    EXPECT_EQ(W(DroppedSymbol(dragged.front())), W(first)) << W(dragged.front());
    CDragAndDropInfo record;
    ASSERT_TRUE(record.DecodeFixString(dragged.front()));
    ASSERT_EQ(record.m_SymList.GetCount(), 2);
    EXPECT_EQ(W(record.m_SymList.GetHead()), W(first));
    EXPECT_EQ(W(record.m_SymList.GetTail()), W(second));
}

} // namespace

namespace {

// Typed into the symbol box, a symbol not yet applied paints the box blue;
// Enter applies it, the box is painted dark again and its text selected, so
// that the next symbol typed replaces it; Backspace empties the box at once.
TEST_F(ExchangeAlertsWindow, TheSymbolBoxPaintsWhetherItsSymbolIsApplied)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMdxFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    CMdxFilterBar& bar = frame->FilterBar;
    bar.SymbolBox.SetFocus();
    qel::gui::PumpPending();
    const auto idle = [&] {
        frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        qel::gui::PumpPending();
    };
    // The colour behind the text, right of it, in the box's edit.
    const auto painted = [&] {
        HWND edit = bar.SymbolBox.m_edit.GetSafeHwnd() != nullptr ? bar.SymbolBox.m_edit.GetSafeHwnd()
                                                                 : bar.SymbolBox.GetSafeHwnd();
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(edit, TRUE);
        return image.GetPixel(image.Width() - 4, image.Height() / 2);
    };
    const auto typed = [&] {
        CString text;
        bar.SymbolBox.GetWindowText(text);
        return W(text);
    };
    painted();
    for (const wchar_t* key : {L"I", L"B", L"M"})
        qel::gui::SimulateKeyStroke(key[0], 0, key);
    qel::gui::PumpPending();
    ASSERT_EQ(typed(), L"IBM");
    idle();
    EXPECT_TRUE(H.PumpUntil([&] { return painted() == CMdxFilterBar::PendingColor; })) << "typed, not applied " << painted();

    qel::gui::SimulateKeyStroke(VK_RETURN);
    qel::gui::PumpPending();
    EXPECT_EQ(W(frame->View->GetFirstSymbol()), L"IBM");
    idle();
    EXPECT_TRUE(H.PumpUntil([&] { return painted() == CMdxFilterBar::AppliedColor; })) << "applied " << painted();
    // Applied, the text is selected: the next symbol typed replaces it.
    qel::gui::SimulateKeyStroke('M', 0, L"M");
    qel::gui::PumpPending();
    EXPECT_EQ(typed(), L"M");

    bar.SymbolBox.SetEditSel(3, 3);
    qel::gui::SimulateKeyStroke(VK_BACK);
    qel::gui::PumpPending();
    EXPECT_EQ(typed(), L"");
}

} // namespace

namespace {

// A layout save writes the window's place into the template as well; a
// window closed by the trader leaves its state as the template, but never
// its topmost, tabbed or link settings.
TEST_F(ExchangeAlertsWindow, TheTemplateTakesThePlaceButNotTopmostTabbedOrLink)
{
    constexpr UINT TopmostCommand = 32923, TabbedCommand = 33118;
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMdxFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->MoveWindow(130, 90, 640, 380);
    frame->SendMessage(WM_COMMAND, TopmostCommand);
    frame->SendMessage(WM_COMMAND, TabbedCommand);
    ASSERT_TRUE(frame->Topmost);
    ASSERT_TRUE(frame->TabStop);
    const CString ini = H.Global->LastStateIni;
    auto key = [&](LPCTSTR section, LPCTSTR name) { return W(GetPrivateProfileString(section, name, _T("none"), ini)); };
    WritePrivateProfileString(_T("MdxStatus-0"), nullptr, nullptr, ini);

    const CString layout = _T(".\\TemplatePlaceAlerts.lay");
    H.Global->SaveLayout(layout, false);
    ASSERT_TRUE(H.PumpUntil([&] { return !H.Global->LayoutBusy; }));
    const std::wstring section = W(frame->SectionName);
    ASSERT_NE(key(section.c_str(), _T("WindowPos")), L"none") << section;
    EXPECT_EQ(key(_T("MdxStatus-0"), _T("WindowPos")), key(section.c_str(), _T("WindowPos")));
    EXPECT_EQ(key(section.c_str(), _T("Topmost")), L"1");
    EXPECT_EQ(key(section.c_str(), _T("Tabstop")), L"1");

    WritePrivateProfileString(_T("MdxStatus-0"), nullptr, nullptr, ini);
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_NE(key(_T("MdxStatus-0"), _T("Times")), L"none") << "the closed window's state is the template";
    for (LPCTSTR name : {_T("Topmost"), _T("Tabstop"), _T("LinkGroup")})
        EXPECT_EQ(key(_T("MdxStatus-0"), name), L"none") << W(name);
    ::DeleteFile(layout);
}

} // namespace

namespace {

// The status bar follows the window's ControlBars (none by default), a
// close writes back what the window showed, and the caption is the
// window's own title alone.
TEST_F(ExchangeAlertsWindow, TheStatusBarFollowsControlBars)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const CString ini = H.Global->LastStateIni;
    auto bars = [&] { return W(GetPrivateProfileString(_T("MdxStatus-0"), _T("ControlBars"), _T("none"), ini)); };
    auto closeIt = [](CMdxFrame* frame) {
        frame->SendMessage(WM_CLOSE);
        qel::gui::PumpPending();
    };
    CMdxFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_NE(frame->StatusBar.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(frame->StatusBar.IsWindowVisible()) << "no status bar by default";
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_EQ(W(caption), L"[All Symbols]");
    closeIt(frame);
    EXPECT_EQ(bars().substr(bars().rfind(L',') + 1), L"0") << bars();

    frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->StatusBar.IsWindowVisible()) << "the saved ControlBars keeps it off";
    closeIt(frame);
    EXPECT_EQ(bars().substr(bars().rfind(L',') + 1), L"0") << bars();

    WritePrivateProfileString(_T("MdxStatus-0"), _T("ControlBars"), _T("1,1,0,1"), ini);
    frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->StatusBar.IsWindowVisible()) << "shown when ControlBars says so";
    closeIt(frame);
    EXPECT_EQ(bars(), L"1,1,0,1");
}

} // namespace
