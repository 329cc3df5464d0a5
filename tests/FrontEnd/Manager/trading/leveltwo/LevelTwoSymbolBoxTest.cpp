// The Level 2 window's symbol box: Backspace, Enter and Tab, and the drag of
// its symbol.
#include "LevelTwoFixture.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "Platform/Gui/Ole.h"

#include <array>
#include <utility>
#include <vector>

namespace {

using namespace leveltwo_test;

class LevelTwoSymbolBox : public LevelTwoWindow {
protected:
    // A key press in the symbol box's edit field as the bar sees it first.
    static BOOL Key(CLevelTwoFrame& frame, WPARAM key, HWND target = nullptr)
    {
        CWnd* edit = frame.LevelOneBar.GetDlgItem(IDC_L2_SYMBOL)->GetWindow(GW_CHILD);
        MSG msg{target != nullptr ? target : edit->GetSafeHwnd(), WM_KEYDOWN, key, 1, 0, {0, 0}};
        return frame.LevelOneBar.PreTranslateMessage(&msg);
    }
    static CString BoxText(CLevelTwoFrame& frame)
    {
        CString text;
        frame.LevelOneBar.GetDlgItemText(IDC_L2_SYMBOL, text);
        return text;
    }
};

TEST_F(LevelTwoSymbolBox, EnterLoadsTheTypedSymbolAndBackspaceEmptiesTheBox)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    ASSERT_NE(frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL)->GetWindow(GW_CHILD), nullptr);
    frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, L"MSFT");
    EXPECT_TRUE(Key(*frame, VK_RETURN));
    EXPECT_EQ(view.QuoteRow->Symbol, CString(L"MSFT"));

    // With one highlighted side button a transmit key is the order entry's:
    // a typed symbol loads first, the order waiting for its reply.
    H.Global->Settings.EnterXmit = true;
    view.ButtonHilite = 3;
    frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, L"IBM");
    Key(*frame, VK_RETURN);
    EXPECT_EQ(view.QuoteRow->Symbol, CString(L"IBM"));
    EXPECT_EQ(view.PendingFrameAction.Symbol, CString(L"IBM"));
    H.Global->Settings.EnterXmit = false;
    view.ButtonHilite = 0;
    view.PendingFrameAction.Set = false;
    view.ChangeSymbol(L"MSFT", false, false);

    // A control waiting for a symbol takes the focus back instead (leaving
    // the box loads what it holds, here the window's symbol).
    CWnd* quantity = frame->OrderEntryBar.GetDlgItem(IDC_L2_QTY);
    ASSERT_NE(quantity, nullptr);
    frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, L"MSFT");
    frame->ReturnFocusWnd = quantity;
    EXPECT_TRUE(Key(*frame, VK_RETURN));
    EXPECT_EQ(CWnd::GetFocus(), quantity);
    EXPECT_EQ(view.QuoteRow->Symbol, CString(L"MSFT"));
    frame->ReturnFocusWnd = nullptr;

    // Backspace empties the whole box; in quick order entry the keys are
    // the order entry's.
    // (the bar's dialog keys then hand the key on to the edit itself).
    Key(*frame, VK_BACK);
    EXPECT_TRUE(BoxText(*frame).IsEmpty());
    frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, L"IBM");
    view.QuickOeMode = true;
    EXPECT_TRUE(Key(*frame, VK_BACK)) << "the order key filter takes it";
    EXPECT_EQ(BoxText(*frame), CString(L"IBM"));
    Key(*frame, VK_RETURN);
    EXPECT_EQ(BoxText(*frame), CString(L"IBM"));
    EXPECT_EQ(view.QuoteRow->Symbol, CString(L"MSFT"));
    view.QuickOeMode = false;
}

TEST_F(LevelTwoSymbolBox, AHotKeyOnEnterOrTabComesBeforeTheBoxsOwnKeys)
{
    // Enter and Tab as special hot keys "Switch focus to the quantity field".
    HotKeyRows rows;
    int id = 11000;
    for (WORD key : {static_cast<WORD>(VK_RETURN), static_cast<WORD>(VK_TAB)}) {
        auto row = std::make_unique<CHotKeyRow>();
        row->Id = static_cast<std::uint16_t>(id++);
        row->Kind = CHotKeyRow::SpecialKind;
        row->Action = 17;
        row->Key = key;
        row->Mode = 3;
        rows.push_back(std::move(row));
    }
    ASSERT_TRUE(WriteHotKeyFile(CHotKeyTable::FileName, rows));
    CHotKeyTable table;
    table.Mode = 3;
    table.ModeMask = 8;
    table.BuildAccelerators(true, false);
    ASSERT_NE(table.Accelerators(), nullptr);
    CHotKeyTable::SetInstance(&table);

    CLevelTwoFrame* frame = OpenOnIbm();
    if (frame != nullptr) {
        CLevelTwoView& view = *frame->View;
        frame->ShowControlBar(&frame->OrderEntryBar, TRUE, FALSE);
        qel::gui::PumpPending();
        // Without the hot keys neither key would move the focus here: Enter
        // loads the box, Tab finds no tab stop.
        view.FirstTabWnd = view.LastTabWnd = nullptr;
        view.HasTabStops = false;
        CWnd* edit = frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL)->GetWindow(GW_CHILD);
        for (WORD key : {static_cast<WORD>(VK_RETURN), static_cast<WORD>(VK_TAB)}) {
            SCOPED_TRACE(key);
            edit->SetFocus();
            ASSERT_EQ(CWnd::GetFocus(), edit);
            EXPECT_TRUE(Key(*frame, key));
            EXPECT_EQ(CWnd::GetFocus(), &frame->OrderEntryBar.QtyBox) << "the hot key ran";
        }
    }
    CHotKeyTable::SetInstance(nullptr);
    ASSERT_NE(frame, nullptr) << H.LogText();
}

// With AutoEnable a window opened with a symbol starts in quick order
// entry; a layout's window keeps its mode.
TEST_F(LevelTwoSymbolBox, ALoadedSymbolEntersTheBoxsHistoryAndTheSettingsSwitchCompletion)
{
    CLevelTwoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    CSymbolCombo& box = frame->LevelOneBar.SymbolBox;
    ASSERT_NE(box.GetSafeHwnd(), nullptr);
    auto entries = [&] {
        std::vector<std::string> seen;
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            box.GetLBText(i, text);
            seen.push_back(CStringA(text).GetString());
        }
        return seen;
    };
    EXPECT_EQ(entries(), (std::vector<std::string>{"IBM"}));
    // Each change waits for its own quote reply (FirstQuotePending tells the
    // window's first reply only).
    view.ChangeSymbol(L"MSFT", false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return entries().front() == "MSFT"; })) << H.LogText();
    view.ChangeSymbol(L"IBM", false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return entries().front() == "IBM"; })) << H.LogText();
    EXPECT_EQ(entries(), (std::vector<std::string>{"IBM", "MSFT"})) << "the newest first, once";
    // The program-wide SymAutoComplete reaches the box with the settings.
    CSettings& s = H.Global->Settings;
    const bool saved = s.SymAutoComplete;
    for (const bool complete : {false, true}) {
        s.SymAutoComplete = complete;
        s.Host->BroadcastSettingsChanged(CString()); // as the settings sheet's OK
        EXPECT_EQ(box.GetAutoComplete(), complete);
    }
    s.SymAutoComplete = saved;
}

TEST_F(LevelTwoSymbolBox, QuickOrderEntryStartsWithAutoEnableAndTogglesBack)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    frame->ShowControlBar(&frame->OrderEntryBar, TRUE, FALSE);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    H.Global->Settings.QuickOEAutoEnable = true;
    view.QuickOeMode = false;
    frame->InitialSymbol = L"IBM";
    view.ShowInitialSymbol();
    EXPECT_TRUE(view.QuickOeMode);
    {
        // The keys go to the price box, not to the spin box holding it.
        CPriceSpinCombo& price = frame->OrderEntryBar.PriceControl;
        CWnd* focus = CWnd::GetFocus();
        EXPECT_TRUE(focus == &price.m_combo || (focus != nullptr && focus->GetParent() == &price.m_combo))
            << "the price box has the focus";
    }
    EXPECT_EQ(view.QuoteRow->Symbol, CString(L"IBM")) << "the typed symbol loads";
    EXPECT_EQ(frame->LevelOneBar.SymbolColours.Back, RGB(192, 192, 0));
    view.ToggleQuickOeMode();
    EXPECT_FALSE(view.QuickOeMode);
    CWnd* box = frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL);
    CWnd* focus = CWnd::GetFocus();
    EXPECT_TRUE(focus != nullptr && (focus == box || focus->GetParent() == box)) << "the symbol box has the focus";
    EXPECT_NE(frame->LevelOneBar.SymbolColours.Back, RGB(192, 192, 0));

    H.Global->LayoutOpening = true;
    frame->InitialSymbol = L"MSFT";
    view.ShowInitialSymbol();
    H.Global->LayoutOpening = false;
    H.Global->Settings.QuickOEAutoEnable = false;
    EXPECT_FALSE(view.QuickOeMode);
    EXPECT_EQ(view.QuoteRow->Symbol, CString(L"MSFT"));
}

// The box is dark while it shows the window's loaded symbol and blue while
// it holds a typed text; a symbol given with its exchange shows its base.
TEST_F(LevelTwoSymbolBox, TheBoxColourTellsALoadedSymbolFromATypedOne)
{
    constexpr COLORREF Loaded = RGB(24, 24, 24), Typed = RGB(0, 114, 198);
    CLevelTwoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    // The box's colour as the frame's idle update leaves it.
    const auto idle = [&] {
        frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        frame->LevelOneBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        return frame->LevelOneBar.SymbolColours.Back;
    };
    const struct {
        const wchar_t* entered;
        const wchar_t* shown;
    } cases[] = {{L"MSFT", L"MSFT"}, {L"IBM.N", L"IBM"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(CStringA(c.entered).GetString());
        frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, c.entered);
        EXPECT_EQ(idle(), Typed) << "typed, not loaded yet";
        Key(*frame, VK_RETURN);
        ASSERT_TRUE(H.PumpUntil([&] {
            return view.QuoteRow->Symbol == c.entered && view.QuoteRow->Quote != nullptr && !view.FirstQuotePending
                   && BoxText(*frame) == c.shown;
        })) << H.LogText();
        EXPECT_EQ(idle(), Loaded) << "the loaded symbol";
    }
    // The exchange's symbol typed in full names the same window symbol.
    frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, L"IBM.N");
    EXPECT_EQ(idle(), Loaded);
    frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, L"IBM.Q");
    EXPECT_EQ(idle(), Typed);
}

// Resting the pointer on the symbol box shows its tip.
TEST_F(LevelTwoSymbolBox, TheSymbolBoxHasItsToolTip)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // Tool tips on in the defaults a new window reads, loaded again.
    Write(frame->SectionName, _T("ToolTips"), _T("1"), DefIni());
    frame->View->LoadSettings(true, 0);
    WritePrivateProfileString(frame->SectionName, _T("ToolTips"), nullptr, DefIni());
    ASSERT_TRUE(frame->View->ToolTips);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    CWnd& bar = frame->LevelOneBar;
    CWnd* box = bar.GetDlgItem(IDC_L2_SYMBOL);
    ASSERT_NE(box, nullptr);
    // The tip window that shows.
    const auto shownTip = [] {
        HWND tip = nullptr;
        EnumWindows(
            [](HWND h, LPARAM p) -> BOOL {
                wchar_t name[64] = {};
                ::GetClassName(h, name, 63);
                if (CString(name) != TOOLTIPS_CLASS || !::IsWindowVisible(h))
                    return TRUE;
                *reinterpret_cast<HWND*>(p) = h;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&tip));
        return tip;
    };
    CRect rect;
    box->GetWindowRect(&rect);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, rect.CenterPoint());
    HWND tip = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] { return (tip = shownTip()) != nullptr; })) << "the tip shows";
    TOOLINFO current{};
    current.cbSize = sizeof current;
    ASSERT_TRUE(::SendMessage(tip, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&current)));
    ASSERT_TRUE((current.uFlags & TTF_IDISHWND) != 0);
    EXPECT_EQ(reinterpret_cast<HWND>(current.uId), box->GetSafeHwnd());
    // Its text as the bar gives it.
    NMTTDISPINFO info{};
    info.hdr.hwndFrom = tip;
    info.hdr.idFrom = current.uId;
    info.hdr.code = TTN_NEEDTEXTW;
    info.uFlags = current.uFlags;
    bar.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(CString(info.lpszText != nullptr ? info.lpszText : info.szText), CString(L"Symbol"));
    qel::gui::SimulateMouse(WM_MOUSEMOVE, CPoint(rect.right + 400, rect.bottom + 400));
    qel::gui::PumpPending();
}

TEST_F(LevelTwoSymbolBox, TabGoesToTheViewsTabStopsPastADisabledLock)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    frame->ShowControlBar(&frame->OrderEntryBar, TRUE, FALSE);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    CWnd* lock = frame->OrderEntryBar.GetDlgItem(IDC_L2_LOCK);
    CWnd* quantity = frame->OrderEntryBar.GetDlgItem(IDC_L2_QTY);
    ASSERT_NE(lock, nullptr);
    ASSERT_NE(quantity, nullptr);
    view.LastTabWnd = quantity;
    EXPECT_TRUE(frame->LevelOneBar.TabFromSymbol(false));
    EXPECT_EQ(CWnd::GetFocus(), quantity);
    lock->EnableWindow(FALSE);
    view.LastTabWnd = lock;
    EXPECT_TRUE(frame->LevelOneBar.TabFromSymbol(false));
    EXPECT_EQ(CWnd::GetFocus(), frame->OrderEntryBar.GetNextDlgTabItem(lock, FALSE));
    EXPECT_NE(CWnd::GetFocus(), lock);
    // The price spin box gives the focus to its price box.
    CPriceSpinCombo& price = frame->OrderEntryBar.PriceControl;
    view.LastTabWnd = &price;
    EXPECT_TRUE(frame->LevelOneBar.TabFromSymbol(false));
    CWnd* focus = CWnd::GetFocus();
    EXPECT_TRUE(focus == &price.m_combo || (focus != nullptr && focus->GetParent() == &price.m_combo));
    // No tab stop and none set up: nothing moves.
    view.LastTabWnd = nullptr;
    view.HasTabStops = false;
    EXPECT_FALSE(frame->LevelOneBar.TabFromSymbol(false));
    // The key itself is consumed while the order entry bar shows.
    view.LastTabWnd = quantity;
    EXPECT_TRUE(Key(*frame, VK_TAB));
}

TEST_F(LevelTwoSymbolBox, APressInTheBoxDragsItsSymbolForCopy)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CWnd* edit = frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL)->GetWindow(GW_CHILD);
    ASSERT_NE(edit, nullptr);
    int drags = 0;
    DROPEFFECT offered = DROPEFFECT_NONE;
    CString text;
    qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT allowed) {
        ++drags;
        offered = allowed;
        COleDataObject object;
        object.AttachMime(&data);
        ReadDroppedText(&object, text);
        return DROPEFFECT_NONE;
    });
    MSG press{edit->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3), 0, {0, 0}};
    frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, CString());
    frame->LevelOneBar.PreTranslateMessage(&press);
    const int emptyDrags = drags;
    frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, L"IBM");
    frame->LevelOneBar.PreTranslateMessage(&press);
    qel::gui::SetDragDriver(nullptr);
    EXPECT_EQ(emptyDrags, 0) << "an empty box starts no drag";
    ASSERT_EQ(drags, 1);
    EXPECT_EQ(offered, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    CDragAndDropInfo record;
    ASSERT_TRUE(record.DecodeFixString(text)) << CStringA(text).GetString();
    ASSERT_EQ(record.m_SymList.GetCount(), 1);
    EXPECT_EQ(record.m_SymList.GetHead(), CString(L"IBM"));
}

// The tab order setting: the tab stops around the symbol box, wrapping
// around, and the style of each control.
TEST_F(LevelTwoSymbolBox, TheTabOrderSettingPlacesTheTabStopsAroundTheSymbolBox)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    CDialogBar& entry = frame->OrderEntryBar;
    CWnd* quantity = entry.GetDlgItem(IDC_L2_QTY);
    CWnd* account = entry.GetDlgItem(IDC_L2_ACCOUNT);
    CWnd* dest = entry.GetDlgItem(IDC_L2_DEST);
    ASSERT_TRUE(quantity != nullptr && account != nullptr && dest != nullptr);
    auto& table = H.Global->Settings.LevelTwoTabOrder;
    std::vector<std::array<int, 2>> saved;
    for (const auto& pair : table)
        saved.push_back({pair[0], pair[1]});
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> pairs;
        CWnd* first;
        CWnd* last;
        bool hasStops, wrap;
    } cases[] = {
        {"around", {{4, 1}, {2, 1}, {1, 1}, {5, 1}}, account, quantity, true, false},
        {"symbol first", {{2, 1}, {1, 1}, {0, 1}, {5, 1}}, dest, quantity, true, false},
        {"symbol last", {{1, 1}, {5, 0}, {4, 1}, {2, 1}}, account, quantity, true, false},
        {"symbol only", {{1, 0}, {2, 1}, {-1, 1}, {4, -1}}, nullptr, nullptr, false, true},
        {"symbol no stop", {{4, 1}, {2, 0}, {1, 1}}, nullptr, nullptr, true, false},
    };
    for (const auto& c : cases) {
        for (auto& pair : table)
            pair[0] = pair[1] = -1;
        for (std::size_t i = 0; i < c.pairs.size(); ++i) {
            table[i][0] = c.pairs[i].first;
            table[i][1] = c.pairs[i].second;
        }
        view.ApplyTabOrder();
        EXPECT_EQ(view.FirstTabWnd, c.first) << c.what;
        EXPECT_EQ(view.LastTabWnd, c.last) << c.what;
        EXPECT_EQ(view.HasTabStops, c.hasStops) << c.what;
        EXPECT_EQ(view.TabStopWrap, c.wrap) << c.what;
    }
    // "symbol no stop" set the quantity's tab stop; "symbol last" took the
    // destination's away.
    EXPECT_NE(quantity->GetStyle() & WS_TABSTOP, 0u);
    for (auto& pair : table)
        pair[0] = pair[1] = -1;
    table[0][0] = 5;
    table[0][1] = 0;
    view.ApplyTabOrder();
    EXPECT_EQ(dest->GetStyle() & WS_TABSTOP, 0u);
    for (std::size_t i = 0; i < saved.size(); ++i) {
        table[i][0] = saved[i][0];
        table[i][1] = saved[i][1];
    }
}

} // namespace
