// The frame's window keys, title, keys and links, and the section's values,
// with the window open after the demo login (no underlying unless given).
#include "OptionsOeFixture.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeCells.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "Platform/Gui/WinCtrl.h"
#include "../GridHeadingDrag.h"
#include "../TestHotKeys.h"

#include <tuple>

#include <cstdio>
#include <fstream>
#include <functional>
#include <set>

#include <unistd.h>

// The peers' default market (market.txt), compiled into their library.
extern const char* const QelPeersMarketText;

namespace {

using namespace optionsoe_test;

// The parser takes two stored strings and two flags and returns plain values, so no login or
// window is needed here. It must give a usable result even for text it can't read.
TEST(OptionsOeWindowKeys, WindowPosAndControlBars)
{
    // In the last two rows a rectangle whose fourth part is missing, a bar list of two values and
    // one made of letters count as malformed. They leave the 400 by 324 size and show the caption,
    // menu and status bar.
    struct Case {
        // The text holds left, top, right and bottom, not a width and height: "10 20 510 420" is
        // 510 - 10 = 500 wide and 420 - 20 = 400 high. "10 10 100 100" would be 90 by 90 and comes
        // out as 200 by 140, so a small rectangle is raised to a least size.
        const wchar_t* pos;
        const wchar_t* bars;
        // The place is dropped for one combination: a template section and a window that isn't its
        // first. Otherwise two windows opened from the template would cover each other.
        bool templateSection, first;
        // HasRect tells that a rectangle could be read, TakePlace that its left and top are to be
        // used as well. The third row needs both, since it keeps the size but not the place.
        bool hasRect, takePlace;
        int width, height;
        bool caption, menu, status;
    } cases[] = {
        {L"10 10 100 100", L"", false, false, true, true, 200, 140, true, true, true},
        {L"10 20 510 420", L"1,0,1,0", false, false, true, true, 500, 400, true, false, false},
        // A second window of the template keeps only the size.
        {L"10 20 510 420", L"", true, false, true, false, 500, 400, true, true, true},
        {L"10 20 510 420", L"", true, true, true, true, 500, 400, true, true, true},
        // Malformed values keep the defaults.
        {L"10 20 x", L"1,0", false, false, false, false, 400, 324, true, true, true},
        {L"", L"a,b,c,d", false, false, false, false, 400, 324, true, true, true},
    };
    for (const Case& c : cases) {
        // Three rows share the text "10 20 510 420", so the trace alone doesn't tell them apart;
        // the flags in the row do.
        SCOPED_TRACE(CStringA(c.pos).GetString());
        const COptionsOeWindowKeys keys = ParseOptionsOeWindowKeys(c.pos, c.bars, c.templateSection, c.first);
        EXPECT_EQ(keys.HasRect, c.hasRect);
        EXPECT_EQ(keys.TakePlace, c.takePlace);
        EXPECT_EQ(keys.Width, c.width);
        EXPECT_EQ(keys.Height, c.height);
        EXPECT_EQ(keys.ShowCaption, c.caption);
        EXPECT_EQ(keys.ShowMenu, c.menu);
        EXPECT_EQ(keys.ShowStatus, c.status);
    }
}

// The first argument says whether the price came from the bid; the last two are the words for
// taking and joining. Taking a bid means selling to it and joining it means buying beside it, and
// an offer mirrors both.
TEST(OptionsOeWindowKeys, JoinTakeSides)
{
    EXPECT_EQ(SideFromPrice(true, _T("Takes"), _T("Takes"), _T("Joins")), CString(_T("SELL")));
    EXPECT_EQ(SideFromPrice(true, _T("Joins"), _T("Takes"), _T("Joins")), CString(_T("BUY")));
    EXPECT_EQ(SideFromPrice(false, _T("Takes"), _T("Takes"), _T("Joins")), CString(_T("BUY")));
    EXPECT_EQ(SideFromPrice(false, _T("Joins"), _T("Takes"), _T("Joins")), CString(_T("SELL")));
    // A setting that is neither word gives an empty side, so the choice stays with the trader
    // instead of falling to one of the two.
    EXPECT_TRUE(SideFromPrice(false, _T("Other"), _T("Takes"), _T("Joins")).IsEmpty());
}

// The stored texts are read by the settings object itself, without a window. One object is read
// into again and again, so several checks also show what a second read does to the values of the
// first.
TEST(OptionsOeSettingsValues, BarsExchangesDecimalsAndNames)
{
    COptionsOeSettings s;
    // Desk and hot button bars stay off whatever was stored.
    s.ReadOptionalBars(_T("1,1,1,1,1,1,1,1,1,1"));
    EXPECT_FALSE(s.Bars[5]);
    EXPECT_FALSE(s.Bars[8]);
    EXPECT_TRUE(s.Bars[9]);
    // The two bars that were forced off are written as 0 at places 5 and 8, counted from zero, so
    // the stored 1s don't survive a read and a save.
    EXPECT_EQ(s.WriteOptionalBars(), CString(_T("1,1,1,1,1,0,1,1,0,1")));
    // Fifteen values: EMLD and MEMX on; three values: ISE on are off but
    // EMLD and MEMX.
    s.ReadExchanges(_T("1,1,1,1,1,1,1,1,1,1,1,1,1,1,0"));
    // The fifteenth value is the 0 at index 14. Indexes 15 and 16 lie past the end of the text and
    // still come out on.
    EXPECT_FALSE(s.Exchanges[14]);
    EXPECT_TRUE(s.Exchanges[15] && s.Exchanges[16]);
    s.ReadExchanges(_T("1,0,1"));
    EXPECT_TRUE(s.Exchanges[0] && s.Exchanges[2]);
    // Indexes 1 and 3 were on after the read before this one. Index 1 is now 0 in the text and
    // index 3 is missing from it, so a short list clears what it doesn't name instead of keeping
    // the old value.
    EXPECT_FALSE(s.Exchanges[1] || s.Exchanges[3] || s.Exchanges[14]);
    EXPECT_TRUE(s.Exchanges[15] && s.Exchanges[16]);
    // An empty text, a word and "1" take the fallback given as the second argument, here 3. "8" is
    // cut down to 6, while "4" and "2" are taken as they are.
    struct Decimal {
        const wchar_t* text;
        int decimals;
    } decimals[] = {{L"", 3}, {L"1", 3}, {L"Use Global", 3}, {L"8", 6}, {L"4", 4}, {L"2", 2}};
    for (const Decimal& d : decimals) {
        s.ReadDecimal(d.text, 3);
        EXPECT_EQ(s.Decimals, d.decimals) << CStringA(d.text).GetString();
    }
    s.ReadSpecEcns(_T("CBOE,ISE,CBOE"));
    // The repeated CBOE is dropped and the order of first appearance kept, so three names come
    // back as two.
    EXPECT_EQ(s.SpecEcns.size(), 2u);
    EXPECT_EQ(s.WriteSpecEcns(), CString(_T("CBOE,ISE")));
    // 256 leaves 0, 1 stays 1, and 513 is 2 * 256 + 1 and leaves 1. An oversized part doesn't
    // spill into its neighbour.
    EXPECT_EQ(ParseOptionsOeColour(_T("256 1 513")), RGB(0, 1, 1)) << "each part modulo 256";
    // A fresh object, so that the places the text doesn't reach hold their initial zeros. Two
    // values go in and seven are written back.
    COptionsOeSettings greeks;
    greeks.ReadGreeks(_T("6 7"));
    EXPECT_EQ(greeks.Greeks[0], 6);
    EXPECT_EQ(greeks.Greeks[1], 7);
    EXPECT_EQ(greeks.Greeks[2], 0) << "the other places keep theirs";
    EXPECT_EQ(greeks.WriteGreeks(), CString(_T("6 7 0 0 0 0 0")));
    EXPECT_EQ(ParseOptionsOeColour(_T("")), RGB(0, 0, 0));
}

// A column set is a list whose order is the display order. Each entry carries its type in Id, and
// a width of 0 hides it.
TEST(OptionsOeSettingsValues, ColumnKeysAndDrags)
{
    std::vector<CQelColumn> set(7);
    for (int t = 0; t < 7; ++t)
        set[static_cast<size_t>(t)].Set(t, t < 3 ? 50 : 0);
    // The widths go by position, not by type: 60 belongs to the first column named, which is type
    // 1. Types the key doesn't mention follow after the named ones, so type 3 stands at index 3.
    ReadOptionsOeColumns(set, _T("1 0 2"), _T("60 40 30"), 7);
    EXPECT_EQ(set[0].Id, 1);
    EXPECT_EQ(set[0].Width, 60);
    EXPECT_EQ(set[2].Id, 2);
    EXPECT_EQ(set[3].Id, 3);
    // The set still has type 1 in front from the read above. A reader that fell back to the
    // initial order would put type 0 there.
    ReadOptionsOeColumns(set, _T("x y"), _T(""), 7);
    EXPECT_EQ(set[0].Id, 1) << "a malformed key keeps the set";
    std::vector<CQelColumn> drag(7);
    for (int t = 0; t < 7; ++t)
        drag[static_cast<size_t>(t)].Set(t, 0);
    // Moving to the left, the column lands on the target index itself: 0 1 2 becomes 0 2 1.
    EXPECT_TRUE(MoveOptionsOeColumn(drag, 2, 1));
    EXPECT_EQ(drag[1].Id, 2);
    for (int t = 0; t < 7; ++t)
        drag[static_cast<size_t>(t)].Set(t, 0);
    // Moving to the right, the target counts as a gap in the old order. Taking column 1 out shifts
    // the rest down by one, so target 3 ends as index 2: 0 1 2 3 becomes 0 2 1 3. The ids are set
    // afresh above because the first move changed them.
    EXPECT_TRUE(MoveOptionsOeColumn(drag, 1, 3));
    EXPECT_EQ(drag[2].Id, 1);
    // Index 7 is one past the last of the seven columns and is refused with a false result.
    EXPECT_FALSE(MoveOptionsOeColumn(drag, 7, 0));
}

// Adds the login with the window and a way to hand keys straight to the frame's
// PreTranslateMessage. The key checks therefore depend neither on the message queue nor on which
// control has the focus.
class OptionsOeOpen : public OptionsOeWindow {
protected:
    // Returns null when the login fails or no window appears, so callers assert on the result. A
    // test that must store profile keys or set the counter before the window is made calls LogIn
    // and OpenFromMenu itself.
    COptionsOeFrame* Open()
    {
        if (!LogIn())
            return nullptr;
        return OpenFromMenu();
    }
    // The 1 in lParam is the repeat count of a single press. The flags are the standard key bits:
    // 0x40000000 says the key was already down, which marks an auto-repeat, and 0x01000000 marks
    // an extended key, which for Enter means the one on the keypad.
    MSG Key(COptionsOeFrame& frame, CWnd& target, UINT message, WPARAM key, LPARAM flags = 0)
    {
        MSG msg{};
        msg.hwnd = target.GetSafeHwnd();
        msg.message = message;
        msg.wParam = key;
        msg.lParam = 1 | flags;
        (void)frame;
        return msg;
    }
    // The result tells whether the frame used the key up. A key it leaves alone isn't dispatched
    // to the control afterwards, so the control's own typing doesn't happen here.
    bool Press(COptionsOeFrame& frame, CWnd& target, WPARAM key, LPARAM flags = 0)
    {
        MSG msg = Key(frame, target, WM_KEYDOWN, key, flags);
        return frame.PreTranslateMessage(&msg) != FALSE;
    }
    // Taking the records also empties them, so a call before a step throws away older boxes and an
    // empty result means that none appeared since.
    std::string Boxes()
    {
        std::string texts;
        for (const qel::gui::MessageBoxRecord& box : qel::gui::TakeMessageBoxRecords())
            texts += Narrow(box.text) + "\n";
        return texts;
    }
    // The virtual keys that the KeyHeldHook reports as down. The real keyboard state is not
    // consulted while the hook is set.
    std::set<int> Held;
};

// The kind counter chooses the section: with 3 in it the next window takes "OptionsOe-3". It is
// set before the window is opened and put back to 0 straight after.
TEST_F(OptionsOeOpen, ANumberedSectionPlacesTheWindowAndItsBars)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    *H.Global->KindCounter(141) = 3;
    // The keys have to be stored before the window opens, as it is placed from them while it is
    // being made. This rectangle of 90 by 90 also shows the least size of 200 by 140 on a real
    // window.
    ASSERT_TRUE(WritePrivateProfileString(_T("OptionsOe-3"), _T("WindowPos"), _T("10 10 100 100"), H.Global->LastStateIni));
    ASSERT_TRUE(WritePrivateProfileString(_T("OptionsOe-3"), _T("ControlBars"), _T("1,0,1,0"), H.Global->LastStateIni));
    COptionsOeFrame* frame = OpenFromMenu();
    *H.Global->KindCounter(141) = 0;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->SectionName, CString(_T("OptionsOe-3")));
    CRect rect;
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 10);
    EXPECT_EQ(rect.Width(), 200);
    EXPECT_EQ(rect.Height(), 140);
    // With "1,0,1,0" the menu and the status bar go and the caption stays, as in the parser's own
    // table.
    EXPECT_EQ(frame->GetMenu(), nullptr);
    EXPECT_NE(frame->GetStyle() & WS_CAPTION, 0u);
    EXPECT_FALSE(frame->StatusBarDlg.IsWindowVisible());
    EXPECT_EQ(frame->GetStyle() & WS_MAXIMIZEBOX, 0u) << "maximize disabled";
    // The command is sent directly, without going through a button or the system menu. The missing
    // style alone wouldn't stop it, so this checks that the frame refuses the command itself.
    frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
    EXPECT_FALSE(frame->IsZoomed());
}

// Nothing is stored for this window, so what it shows are the built-in defaults. Later tests count
// on them when they add bar heights or use a command to toggle.
TEST_F(OptionsOeOpen, AViewWithoutASectionShowsItsDefaultBars)
{
    COptionsOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsOeView& view = *frame->View;
    EXPECT_TRUE(view.BarShown(OptionsOeBar::Symbol));
    EXPECT_TRUE(view.BarShown(OptionsOeBar::OptionsL1));
    EXPECT_TRUE(view.BarShown(OptionsOeBar::UnderlyingL1));
    EXPECT_TRUE(view.BarShown(OptionsOeBar::OrderEntry));
    EXPECT_FALSE(view.BarShown(OptionsOeBar::Greeks) || view.BarShown(OptionsOeBar::ExpandedOe)
                 || view.BarShown(OptionsOeBar::OpenOrders) || view.BarShown(OptionsOeBar::Desk)
                 || view.BarShown(OptionsOeBar::HotButton));
    EXPECT_TRUE(view.m_Level2Bar);
    EXPECT_EQ(view.Settings.Theme, 4);
    // The sum is the top margin of 3, the symbol bar of 36, two level 1 bars of 42, the order
    // entry bar of 72 and a gap of 2, which makes 197.
    EXPECT_EQ(view.GridTop(), 3 + 36 + 42 + 42 + 72 + 2);
    // The bid grid's hidden "Cxl" column first, then Maker, Price, Size.
    EXPECT_EQ(view.ColumnIndex(COptionsOeView::BidGrid, 4), 0);
    EXPECT_EQ(view.ColumnIndex(COptionsOeView::BidGrid, 0), 1);
    EXPECT_EQ(view.Lines(COptionsOeView::BidGrid).size(), 50u);
    // The level 1 fields' tips: a rectangle tool by control id, where the
    // field now stands.
    CToolInfo info;
    // The tool is looked up by the control's id with the view as its owner, and its rectangle is
    // in the view's client coordinates. The field's window rectangle is therefore converted before
    // the two are compared.
    ASSERT_TRUE(view.m_ToolTip.GetToolInfo(info, const_cast<COptionsOeView*>(&view), IDC_OOE_UND_BID));
    CRect field;
    view.GetDlgItem(IDC_OOE_UND_BID)->GetWindowRect(&field);
    view.ScreenToClient(&field);
    EXPECT_EQ(CRect(info.rect), field);
    // The field is a hidden control that only marks the place, so a tip attached to its window
    // would get no mouse. That is why the tool is a rectangle of the view.
    EXPECT_FALSE(view.GetDlgItem(IDC_OOE_UND_BID)->IsWindowVisible());
    // A template never restores a contract.
    EXPECT_TRUE(frame->BookSymbol.IsEmpty());
    // The program's symbol completion, at the start and after a change.
    EXPECT_TRUE(view.m_Underlying.GetAutoComplete());
    H.Global->Settings.SymAutoComplete = false;
    H.Global->Settings.OptPriceInc = 0.10;
    // Writing to the global settings doesn't reach the open window by itself here. This call hands
    // the new completion flag and the price step on to the view.
    frame->OnSettingsChanged(nullptr, 0);
    EXPECT_FALSE(view.m_Underlying.GetAutoComplete());
    EXPECT_DOUBLE_EQ(view.m_OptPriceSteps[0], 0.10);
    H.Global->Settings.SymAutoComplete = true;
    H.Global->Settings.OptPriceInc = 0.05;
}

// The View menu's bars stack from the top in their order and the grids take
// what is left; without the Level II bar the view's background shows there.
TEST_F(OptionsOeOpen, TheBarCommandsStackTheBarsAboveTheGrids)
{
    COptionsOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsOeView& view = *frame->View;
    // The commands go to the frame and the view's state changes, so the routing from frame to view
    // is covered too.
    auto command = [&](UINT id) { frame->SendMessage(WM_COMMAND, id); };
    for (UINT id : {ID_OOE_GREEKS_BAR, ID_OOE_EXPANDED_OE_BAR, ID_OOE_OPEN_ORDERS_BAR})
        command(id);
    // Against the default 197 the three bars add 21, 36 and 22, which makes 276. The Greeks' 21
    // comes between the level 1 bars and the order entry bar; the other two come below it.
    EXPECT_EQ(view.GridTop(), 3 + 36 + 42 + 42 + 21 + 72 + 36 + 22 + 2) << "every bar the trader can show";
    for (UINT id : {ID_OOE_DESK_BAR, ID_OOE_HOT_BUTTON_BAR}) {
        // Asks the command handlers for the state a menu item would get. These two bars can be
        // neither shown nor ticked, which matches the settings reader forcing them off.
        const auto ui = trading_test::UpdateOf(view, id);
        EXPECT_EQ(ui.enabled, 0) << id;
        EXPECT_EQ(ui.checked, 0) << id;
    }
    EXPECT_EQ(trading_test::UpdateOf(view, ID_OOE_GREEKS_BAR).checked, 1);
    // Each command is a toggle. The seven bars are showing at this point, so one command for each
    // hides them; a bar left out of the first loop would be switched on here instead.
    for (UINT id : {ID_OOE_SYMBOL_BAR, ID_OOE_OPTIONS_L1_BAR, ID_OOE_UNDERLYING_L1_BAR, ID_OOE_GREEKS_BAR, ID_OOE_OE_BAR,
                    ID_OOE_EXPANDED_OE_BAR, ID_OOE_OPEN_ORDERS_BAR})
        command(id);
    // Only the margin of 3 and the gap of 2 are left.
    EXPECT_EQ(view.GridTop(), 5) << "no bar";
    EXPECT_FALSE(view.m_Underlying.IsWindowVisible());
    CGridCtrl& bids = view.m_Grids[COptionsOeView::BidGrid];
    CGridCtrl& asks = view.m_Grids[COptionsOeView::AskGrid];
    EXPECT_TRUE(bids.IsWindowVisible() && asks.IsWindowVisible());
    // The two grids side by side, 2 pixels apart; with the scroll bar the
    // offer grid is the wider by the bar's width.
    CRect client;
    view.GetClientRect(&client);
    // Half the scroll bar's width goes from one grid to the other. With a client width of 400 and
    // a bar of 16, the bids get 200 - 8 - 1 = 191 and the offers 200 + 8 - 1 = 207. That is 16
    // apart, and with the gap of 2 they fill the 400.
    const int half = GetSystemMetrics(SM_CXVSCROLL) / 2;
    for (const bool scroll : {false, true}) {
        SCOPED_TRACE(scroll);
        // The command toggles, so it is sent in the second pass alone. The first pass checks the
        // layout as the window opened.
        if (scroll)
            command(ID_OOE_SCROLL_BAR);
        EXPECT_EQ(trading_test::UpdateOf(view, ID_OOE_SCROLL_BAR).checked, scroll ? 1 : 0);
        CRect bid, ask;
        bids.GetWindowRect(&bid);
        asks.GetWindowRect(&ask);
        view.ScreenToClient(&bid);
        view.ScreenToClient(&ask);
        EXPECT_EQ(bid.top, 5);
        EXPECT_EQ(bid.bottom, client.bottom);
        EXPECT_EQ(bid.Width(), client.Width() / 2 - (scroll ? half : 0) - 1);
        EXPECT_EQ(ask.Width(), client.Width() / 2 + (scroll ? half : 0) - 1);
        EXPECT_EQ(ask.left - bid.right, 2);
    }
    command(ID_OOE_LEVEL2_BAR);
    EXPECT_FALSE(bids.IsWindowVisible() || asks.IsWindowVisible()
                 || view.m_Grids[COptionsOeView::ExchGrid].IsWindowVisible());
    // Erases and paints at once, children included. Without this the image could still hold the
    // pixels of the grids that have just been hidden.
    view.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    qel::gui::PumpPending();
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(view.GetSafeHwnd(), TRUE);
    ASSERT_FALSE(image.IsNull());
    // Starts at 10, below the grids' old top of 5, to keep clear of the edge above them. The count
    // must equal the whole area, so a single pixel left from a grid fails the check.
    const CRect below(0, 10, client.Width(), client.Height());
    EXPECT_EQ(image.CountPixels(below, 0x2D2D2D), below.Width() * below.Height()) << "the background where the grids were";
    EXPECT_TRUE(image.SavePng(qel::Utf8ToWide(PngPath("options-oe-no-bars.png").c_str())));
}

// Each level 1 bar carries its vertical label where the bar stands.
TEST_F(OptionsOeOpen, TheLevelOneBarsShowTheirLabels)
{
    COptionsOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsOeView& view = *frame->View;
    // The second pass hides the symbol bar, and both labels must move up by its 36 pixels with the
    // bars they belong to.
    for (const bool symbolBar : {true, false}) {
        SCOPED_TRACE(symbolBar);
        if (!symbolBar)
            frame->SendMessage(WM_COMMAND, ID_OOE_SYMBOL_BAR);
        view.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        qel::gui::PumpPending();
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(view.GetSafeHwnd(), TRUE);
        ASSERT_FALSE(image.IsNull());
        // The expected tops are 39 and 81 with the symbol bar and 3 and 45 without it. The ids in
        // the loop below must stay in stacking order, since 42 is added after each one.
        int top = symbolBar ? 3 + 36 : 3;
        for (UINT id : {IDC_OOE_OPT_L1_IMAGE, IDC_OOE_UND_L1_IMAGE}) {
            CWnd* label = view.GetDlgItem(static_cast<int>(id));
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->IsWindowVisible());
            CRect rect;
            label->GetWindowRect(&rect);
            view.ScreenToClient(&rect);
            EXPECT_EQ(rect.top, top) << id;
            // Counting pixels of the letters' colour proves that text was painted without tying
            // the check to the exact shapes of a font.
            EXPECT_GT(image.CountPixels(rect, RGB(0xE6, 0xE6, 0xE6)), 20) << "the label's letters, " << id;
            top += 42;
        }
        if (symbolBar) {
            EXPECT_TRUE(image.SavePng(qel::Utf8ToWide(PngPath("options-oe-level1-labels.png").c_str())));
        }
    }
}

// The stored keys name three columns, while the window keeps seven and puts the hidden one of type
// 4 in front. Reading, showing and saving must agree on that shift.
TEST_F(OptionsOeOpen, ColumnKeysAreAppliedAndSavedWithTheHiddenCxlColumn)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    *H.Global->KindCounter(141) = 4;
    WritePrivateProfileString(_T("OptionsOe-4"), _T("BidCols"), _T("1 0 2"), H.Global->LastStateIni);
    WritePrivateProfileString(_T("OptionsOe-4"), _T("BidWidths"), _T("60 40 30"), H.Global->LastStateIni);
    // Automatic sizing is off, as it would replace the stored widths that are checked below.
    WritePrivateProfileString(_T("OptionsOe-4"), _T("AutosizeCols"), _T("0"), H.Global->LastStateIni);
    COptionsOeFrame* frame = OpenFromMenu();
    *H.Global->KindCounter(141) = 0;
    ASSERT_NE(frame, nullptr);
    COptionsOeView& view = *frame->View;
    // Behind the hidden column at index 0, the stored order 1 0 2 starts at index 1. The first
    // stored width, 60, goes to type 1 there.
    EXPECT_EQ(view.ColumnIndex(COptionsOeView::BidGrid, 1), 1);
    EXPECT_EQ(view.ColumnIndex(COptionsOeView::BidGrid, 0), 2);
    EXPECT_EQ(view.m_Grids[COptionsOeView::BidGrid].GetColumnWidth(1), 60);
    frame->SaveSettings(4);
    auto key = [&](LPCTSTR name) {
        return Narrow(GetPrivateProfileString(_T("OptionsOe-4"), name, _T(""), H.Global->LastStateIni));
    };
    // The saved key lists the seven types in display order, the hidden ones too, and the widths
    // follow the same order with 0 for a hidden column. Both have to be written together, as a
    // width is matched to its type by position.
    EXPECT_EQ(key(_T("BidCols")), "4 1 0 2 3 5 6");
    EXPECT_EQ(key(_T("BidWidths")), "0 60 40 30 0 0 0");
    EXPECT_EQ(key(_T("LinkGroup")), "0") << "a numbered section keeps the frame's keys";
    // Save Current as Default writes the template without them and keeps
    // the window's own section.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.OnSaveCurrentAsDefault();
    // Saving the defaults writes to another section and another file. If the window kept that
    // name, its next save would overwrite the template instead of its own state.
    EXPECT_EQ(frame->SectionName, CString(_T("OptionsOe-4")));
    // The default text "<absent>" tells a missing key from one that is stored empty. The link
    // group belongs to a single window, so the template must not hand it on.
    EXPECT_EQ(Narrow(GetPrivateProfileString(_T("OptionsOe-0"), _T("LinkGroup"), _T("<absent>"), _T(".\\$QelDef.ini"))),
              "<absent>");
    EXPECT_EQ(Narrow(GetPrivateProfileString(_T("OptionsOe-0"), _T("BidCols"), _T(""), _T(".\\$QelDef.ini"))),
              "4 1 0 2 3 5 6");
    EXPECT_NE(Boxes().find("Defaults saved."), std::string::npos);
}

TEST_F(OptionsOeOpen, AHeaderDraggedWithTheMouseMovesItsColumn)
{
    COptionsOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsOeView& view = *frame->View;
    // Gives the window a known place and size before the mouse drag, which needs real header cells
    // to press and release on.
    frame->MoveWindow(10, 10, 420, 420);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    // The command toggles the header row, which is off until now; the assertion after it guards
    // against that default changing.
    view.SendMessage(WM_COMMAND, ID_OOE_COLUMN_HEADERS);
    ASSERT_TRUE(view.Settings.ShowHeader);
    qel::gui::PumpPending();
    CGridCtrl& bids = view.m_Grids[COptionsOeView::BidGrid];
    ASSERT_GT(bids.GetRowHeight(0), 0) << "the header row shows";
    // Hidden Cxl, Maker, Price, Size: Size's header dropped on Price's.
    const int size = view.GetBidColumnIndex(2), price = view.GetBidColumnIndex(1);
    // The two columns must be neighbours for the expected result, in which they simply change
    // places.
    ASSERT_EQ(size, price + 1);
    ASSERT_TRUE(gridtest::DragHeading(bids, size, price));
    EXPECT_EQ(view.GetBidColumnIndex(2), price) << "Size now stands before Price";
    EXPECT_EQ(view.GetBidColumnIndex(1), price + 1);
    EXPECT_EQ(view.GetBidColumnType(price), 2);
    // A lookup that finds nothing answers -1, for an unknown type as well as for an index outside
    // the columns. Callers have to check for it before they use the result as an index.
    EXPECT_EQ(view.GetBidColumnIndex(7), -1) << "no such type";
    EXPECT_EQ(view.GetExchColumnType(-1), -1);
    EXPECT_EQ(view.Lines(COptionsOeView::BidGrid).size(), 50u) << "the lines made again";
}

// The steps build on one another in a single window: settings, held keys and the view's fields
// carry over from one block to the next. A block moved or added must restore what the following
// ones expect.
TEST_F(OptionsOeOpen, KeysRunTheSendActionAndStepTheQuantity)
{
    COptionsOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsOeView& view = *frame->View;
    // The hook holds a pointer to this fixture, so it is cleared at the end; left in place it
    // would be called after the fixture has gone.
    H.Global->KeyHeldHook = [this](int key) { return Held.count(key) != 0; };
    CSettings& s = H.Global->Settings;
    // With both Enter settings off, only the held Ctrl can be the reason for the first send.
    s.TransmitKey = false;
    s.EnterXmit = false;
    Boxes();
    // Ctrl+Enter sends whatever the settings: no underlying, a warning.
    Held = {VK_CONTROL};
    qel::gui::QueueMessageBoxAnswer(IDOK);
    // The message box opens while the key is being handled, so its answer has to be queued before
    // the press. Without one the box would have nobody to close it.
    EXPECT_TRUE(Press(*frame, view.m_Qty, VK_RETURN));
    EXPECT_NE(Boxes().find("Incomplete order information. Order not sent."), std::string::npos);
    Held.clear();
    // An auto-repeated Enter is ignored; the keypad Enter without
    // TransmitKey goes on as any key.
    EXPECT_TRUE(Press(*frame, view.m_Qty, VK_RETURN, 0x40000000));
    // False means the frame leaves the key to the control, in contrast to the repeated Enter
    // above, which it swallows without acting on it.
    EXPECT_FALSE(Press(*frame, view.m_Qty, VK_RETURN, 0x01000000));
    EXPECT_TRUE(Boxes().empty());
    s.TransmitKey = true;
    s.TransmitKeySym = true;
    // The same key in the quantity field does send a few lines below. The setting makes the
    // difference only while a contract is being typed.
    EXPECT_FALSE(Press(*frame, view.m_Expiration, VK_RETURN, 0x01000000)) << "TransmitKeySym in a contract field";
    // An underlying whose contract fields do not match: the second warning.
    view.m_UnderlyingRow.Symbol = _T("SPY");
    qel::gui::QueueMessageBoxAnswer(IDOK);
    // The symbol was put straight into the row, so no quote was asked for and no contract was
    // found. The first check now passes and the second one stops the order, which fixes the order
    // of the two checks.
    EXPECT_TRUE(Press(*frame, view.m_Qty, VK_RETURN, 0x01000000));
    EXPECT_NE(Boxes().find("Invalid contract information. Order not sent."), std::string::npos);
    // Taken out again, so that the quantity and symbol steps below start without an underlying.
    view.m_UnderlyingRow.Symbol.Empty();
    // The keypad digits: Ctrl+2 then Ctrl+5 gives 25; keypad 0 ten steps.
    s.NumPadQty = s.QuickOeQty = s.QuickOEExactQty = true;
    // Ctrl with a digit appends to what the field holds, so it has to start empty: 2 gives "2" and
    // 5 makes it "25".
    view.m_Qty.SetWindowText(CString());
    Held = {VK_CONTROL};
    EXPECT_TRUE(Press(*frame, view.m_Qty, VK_NUMPAD2));
    EXPECT_TRUE(Press(*frame, view.m_Qty, VK_NUMPAD5));
    EXPECT_EQ(view.ControlText(IDC_OOE_QTY), CString(_T("25")));
    Held.clear();
    EXPECT_TRUE(Press(*frame, view.m_Qty, VK_NUMPAD0));
    // Without Ctrl a digit means a number of steps, and 0 stands for ten. The expected text comes
    // from the program's own step function, so it follows the step settings.
    EXPECT_EQ(view.ControlText(IDC_OOE_QTY), H.Global->GetQtyStepText(10, false));
    // AlphaSym: a letter in the quantity field starts a symbol; Enter
    // there goes back to the quantity field.
    s.AlphaSym = true;
    // Sent as a character message, since a letter to be typed arrives as WM_CHAR and not as a key
    // press. The small q is put in as a capital Q.
    MSG letter = Key(*frame, view.m_Qty, WM_CHAR, L'q');
    EXPECT_TRUE(frame->PreTranslateMessage(&letter));
    EXPECT_EQ(view.ControlText(IDC_OOE_UNDERLYING), CString(_T("Q")));
    // The frame remembers the field the typing started in, to give the focus back on Enter. The
    // pointer must be cleared once it has been used, or a later Enter would jump to a field of
    // long ago.
    EXPECT_EQ(frame->SymbolTypingOrigin, &view.m_Qty);
    s.NumPadQty = false;
    Press(*frame, view.m_Underlying, VK_RETURN);
    EXPECT_EQ(frame->SymbolTypingOrigin, nullptr);
    // From the limit price field (the "Sym" kind, which a leaving focus
    // does not apply): Enter gives it back with its whole text selected.
    view.CheckRadioButton(IDC_OOE_SYM_RADIO, IDC_OOE_UNDER_RADIO, IDC_OOE_SYM_RADIO);
    CComboBox& price = view.m_Price.m_combo;
    price.SetWindowText(_T("1.25"));
    MSG priceLetter = Key(*frame, price, WM_CHAR, L'x');
    EXPECT_TRUE(frame->PreTranslateMessage(&priceLetter));
    EXPECT_EQ(view.ControlText(IDC_OOE_UNDERLYING), CString(_T("X")));
    Press(*frame, view.m_Underlying, VK_RETURN);
    CWnd* focus = CWnd::GetFocus();
    // The focus in an editable combo box usually sits in its edit child, so either window counts
    // as the price field.
    EXPECT_TRUE(focus != nullptr && (focus == &price || price.IsChild(focus)));
    // The start of the selection is in the low word and its end in the high word. 0 and 4 cover
    // the four characters of "1.25".
    const DWORD selection = price.GetEditSel();
    CString priceText;
    price.GetWindowText(priceText);
    EXPECT_EQ(Narrow(priceText), "1.25");
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), 4) << "the price's whole text";
    H.Global->KeyHeldHook = nullptr;
}

TEST_F(OptionsOeOpen, LinksOfAnotherGroupOnlySetThePriceAndAnOptionLinkSwitchesTheContract)
{
    COptionsOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsOeView& view = *frame->View;
    // The window listens to group 2, while the notices in the loop go out for group 3.
    frame->LinkGroup = 2;
    // Another group's notice changes no subscription; a positive price in
    // it still becomes the limit price and clears the pre-fill, a zero one
    // leaves both.
    struct Case {
        double price;
        const wchar_t* shown;
        bool preFilled;
    } cases[] = {{0, L"9.99", true}, {1.25, nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        double price = c.price;
        view.m_Price.SetWindowText(_T("9.99"));
        // Both values are planted again for each row. Otherwise the second row couldn't show that
        // the notice itself cleared the flag.
        frame->PreFilled = true;
        H.Global->Services.BroadcastLinkSymbol(_T("SPY270115C470.O"), CString(), 3, nullptr, nullptr, 1, &price, 'C');
        EXPECT_EQ(view.ControlText(IDC_OOE_PRICE),
                  c.shown != nullptr ? CString(c.shown) : H.Global->FormatPriceEx(c.price, view.PricePrecision()));
        EXPECT_EQ(frame->PreFilled, c.preFilled);
        EXPECT_TRUE(frame->BookSymbol.IsEmpty());
        EXPECT_FALSE(frame->ContractFocused) << "no contract asked for";
    }
    double price = 1.25;
    // The same group: the contract switches, the side from JoinTake.
    H.Global->Settings.OoeJoinTake = _T("Takes");
    frame->LinkSymbol(_T("SPY270115C470.O"), CString(), 2, 1, &price, 'C');
    // The ".O" at the end of the linked symbol marks an option and is not part of the book symbol.
    EXPECT_EQ(frame->BookSymbol, CString(_T("SPY270115C470")));
    EXPECT_TRUE(frame->ContractFocused);
    EXPECT_EQ(view.Side(), CString(_T("SELL"))) << "a bid price taken";
    // The loop above left this flag false. A link of the window's own group sets it, while one of
    // another group clears it.
    EXPECT_TRUE(frame->PreFilled);
    // The request travels to the peers over the connection, so it is waited for and not looked up
    // at once.
    ASSERT_TRUE(H.PumpUntil([&] { return !RequestsFor("SPY270115C470@^").empty(); }));
}

TEST_F(OptionsOeOpen, AStationConfigurationEmptiesTheMarketFieldAndGrantsTheCurrencyList)
{
    // The grant is bit 0x8000 of Features2. The test sets it in the global station data before it
    // delivers the message, and the frame takes the rights from there.
    COptionsOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsOeView& view = *frame->View;
    CStationCfg& station = H.Global->StationCfg;
    const unsigned features2 = station.Features2;
    // With an empty list there would be no entry to select, and the selection check below could
    // not tell granted from not granted.
    ASSERT_GT(view.m_Currency.GetCount(), 0);
    for (const bool granted : {false, true}) {
        SCOPED_TRACE(granted ? "granted" : "not granted");
        station.Features2 = granted ? features2 | 0x8000u : features2 & ~0x8000u;
        // Plants a selection, a market, a position and two sizes in each pass, so that what is
        // empty afterwards was emptied by the message.
        view.m_Currency.SetCurSel(0);
        frame->StatusBarDlg.ShowMarket(_T("C"));
        frame->ContractPosition = 5;
        view.m_LastBidSize[0] = view.m_LastAskSize[1] = 40;
        CStationConfigMsg config;
        frame->OnUpdateMsg(&config, 0);
        EXPECT_EQ(view.m_Currency.IsWindowEnabled() != FALSE, granted);
        EXPECT_EQ(view.m_Currency.GetCurSel() == 0, granted) << "the selection goes without the grant";
        CString market;
        frame->StatusBarDlg.m_Market.GetWindowText(market);
        EXPECT_TRUE(market.IsEmpty());
        EXPECT_EQ(frame->ContractPosition, 0);
        EXPECT_EQ(view.m_LastBidSize[0] + view.m_LastAskSize[1], 0) << "the sizes are compared afresh";
    }
    station.Features2 = features2;
}

TEST_F(OptionsOeOpen, TheSystemCommandsFollowTheWindowStateAndMaximizeNeverIsOffered)
{
    COptionsOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    // The expected enabled state of each system command in a normal and in a minimized window.
    // Restore is of use only when minimized, the others only when normal, and maximize in neither.
    struct Case {
        UINT command;
        int normal, minimized;
    } cases[] = {{SC_RESTORE, 0, 1}, {SC_MOVE, 1, 0}, {SC_SIZE, 1, 0}, {SC_MINIMIZE, 1, 0}, {SC_MAXIMIZE, 0, 0}};
    for (const bool minimized : {false, true}) {
        frame->ShowWindow(minimized ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
        for (const Case& c : cases)
            EXPECT_EQ(trading_test::UpdateOf(*frame, c.command).enabled, minimized ? c.minimized : c.normal)
                << c.command << (minimized ? " minimized" : " normal");
    }
    frame->ShowWindow(SW_RESTORE);
}

TEST_F(OptionsOeOpen, TheTitleFollowsSymOnLeft)
{
    COptionsOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // Set directly, because the title needs just the name and no quotes.
    frame->ContractSymbol = _T("SPY270115C470");
    H.Global->Settings.AcctInTitle = true;
    for (bool left : {false, true}) {
        H.Global->Settings.SymOnLeft = left;
        frame->UpdateTitle(_T("DEMO-A1"));
        CString title;
        frame->GetWindowText(title);
        const std::string text = Narrow(title);
        // The blank tells the two layouts apart: it follows the bracket when the symbol stands on
        // the left and comes before it when it stands on the right.
        EXPECT_NE(text.find(left ? "[SPY270115C470-DEMO-A1] " : " [SPY270115C470-DEMO-A1]"), std::string::npos) << text;
    }
    // The flags are global, so they are switched off again and don't stay on with the settings.
    H.Global->Settings.SymOnLeft = false;
    H.Global->Settings.AcctInTitle = false;
}

TEST_F(OptionsOeOpen, ABlankOrOverLongSymbolIsNeverAsked)
{
    COptionsOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // The condition is never true, so this simply runs the message loop for 300 milliseconds.
    // Requests made by the opening itself arrive in that time and are in the count taken next.
    H.PumpUntil([] { return false; }, 300);
    const size_t before = Requests().size();
    frame->RequestContractMontage(_T("   "), true);
    frame->RequestUnderlyingQuote(CString(), true, true);
    // The three calls cover a text of blanks, an empty one and one of 200 characters, through
    // three different entry points.
    frame->View->EnterContractSymbol(CString(_T('X'), 200));
    // Gives a request sent by mistake the time to reach the peers. Counting at once would pass
    // even if one were on its way.
    H.PumpUntil([] { return false; }, 200);
    EXPECT_EQ(Requests().size(), before);
}

} // namespace

namespace {

using namespace optionsoe_test;

class OptionsOeBook : public OptionsOeWindow {};

// Follows a contract that is shown as an order book instead of exchange quotes: the request, the
// first reply, updates and a restart. The replies are handed straight to the frame, so the rows
// don't depend on what the peers would send.
TEST_F(OptionsOeBook, ABrazilianContractAsksForItsBookAndShowsItInItsDecimals)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsOeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsOeView& view = *frame->View;
    view.EnterContractSymbol(_T("PETRA10.BR"));
    EXPECT_TRUE(frame->BrazilContract);
    EXPECT_FALSE(frame->ExchangeView);
    // The book request: "-BOOKBMFB.OPT-" of origin BMFBO, display type 4,
    // under the frame's token.
    const std::string token = std::to_string(frame->GetFrameId());
    bool asked = false;
    // The condition runs again on each turn of the loop, so the checks inside may run several
    // times on the same frame. The servers of the regions are searched in turn, as the test
    // doesn't say which one gets the request.
    ASSERT_TRUE(H.PumpUntil([&] {
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
            if (CPeerServer* server = Peers.QuoteServer(region))
                for (const CPeerFrame& f : server->FramesOfType(MsgTypes::BookRqstMsg))
                    if (f.Text.find("PETRA10.BR") != std::string::npos) {
                        asked = true;
                        EXPECT_NE(f.Text.find("BMFBO"), std::string::npos) << f.Text;
                        EXPECT_EQ(TextField(f.Text, "DisplayType"), "4") << f.Text;
                        EXPECT_EQ(f.Field("SourceThreadId"), token) << f.Text;
                    }
        return asked;
    })) << "no book request";
    EXPECT_TRUE(RequestsFor("PETRA10.BR").empty()) << "no level 2 quotes for a book";

    // The book's reply in two decimals (format 12), then an update.
    CBookRplyMsg reply;
    reply.Sym = "PETRA10.BR";
    reply.DisplayType = 4;
    reply.PriceDisplay = 12;
    // Number is the line within its own side, so the first bid and the first offer both have 0.
    for (auto [side, price, size, line] : {std::tuple{'B', 1.23, 100, 0}, std::tuple{'S', 1.27, 200, 0}}) {
        auto* item = new CBookItem;
        item->Side = side;
        item->Price = price;
        item->Size = size;
        item->Number = line;
        item->Origin = "XP";
        item->Time = "101500";
        reply.AddBookItem(item);
    }
    frame->OnReplyMsg(&reply);
    ASSERT_EQ(frame->Montage.Rows(COptionsOeMontage::Bid).size(), 1u);
    COptionsOeBidAskRow& bid = *frame->Montage.Rows(COptionsOeMontage::Bid).front();
    // A row keeps its price as a whole number together with its count of decimals: 1.23 in two
    // decimals is 123.
    EXPECT_EQ(bid.Price, 123);
    EXPECT_EQ(bid.Decimals, 2);
    COptionsOePriceCell cell;
    cell.View = &view;
    cell.BidSide = true;
    // The cell has to divide by the row's own scale: 123 / 100 is 1.23. Dividing by a fixed 10,000
    // would give 0.0123, which shows as 0.01.
    EXPECT_EQ(cell.FieldText(bid), H.Global->FormatPriceEx(1.23, view.PricePrecision())) << "not 0.01";
    CBookUpdateMsg update;
    update.Sym = "PETRA10.BR";
    update.DisplayType = 4;
    update.Action = 'A';
    update.Side = 'B';
    update.Price = 1.24;
    update.Size = 300;
    update.Number = 0;
    update.PriceDisplay = 12;
    update.Origin = "BTG";
    frame->OnUpdateMsg(&update, 0);
    ASSERT_EQ(frame->Montage.Rows(COptionsOeMontage::Bid).size(), 2u);
    EXPECT_EQ(frame->Montage.Rows(COptionsOeMontage::Bid)[0]->Name, CString(_T("BTG")));
    EXPECT_DOUBLE_EQ(COptionsOeMontage::RowPrice(*frame->Montage.Rows(COptionsOeMontage::Bid)[0], false), 1.24);
    // Another display type, another symbol: nothing.
    update.DisplayType = 2;
    // Each of the two updates differs in one thing only: the display type is put back to 4 before
    // the symbol is changed. So each filter is checked by itself.
    frame->OnUpdateMsg(&update, 0);
    update.DisplayType = 4;
    update.Sym = "OTHER.BR";
    frame->OnUpdateMsg(&update, 0);
    EXPECT_EQ(frame->Montage.Rows(COptionsOeMontage::Bid).size(), 2u);

    // The book starts again ('X'): its rows and the grids' lines go
    // together, and the row under the right button with them.
    frame->OnBlinkTimer();
    // The tick before this connects the grid's lines to the montage's rows. Without this check the
    // null lines expected after the restart would prove nothing.
    ASSERT_NE(view.Lines(COptionsOeView::BidGrid).front()->Row, nullptr);
    // Stands for a right click on the row. The pointer leads into the book's rows, so it has to be
    // dropped together with them, or the highlight command would work on a row that no longer
    // exists.
    view.m_RightRow = frame->Montage.Rows(COptionsOeMontage::Bid).front();
    update.Sym = "PETRA10.BR";
    update.Action = 'X';
    frame->OnUpdateMsg(&update, 0);
    EXPECT_TRUE(frame->Montage.Rows(COptionsOeMontage::Bid).empty());
    // The lines stay at 50 and lose their rows; the grid isn't made shorter when the book is
    // emptied.
    EXPECT_EQ(view.Lines(COptionsOeView::BidGrid).size(), 50u);
    for (const auto grid : {COptionsOeView::BidGrid, COptionsOeView::AskGrid})
        for (const auto& line : view.Lines(grid))
            EXPECT_EQ(line->Row, nullptr);
    EXPECT_EQ(view.m_RightRow, nullptr);
    EXPECT_EQ(trading_test::UpdateOf(view, ID_OOE_HIGHLIGHT).enabled, 0);
    // Paints once more without rows. There is nothing to compare: the point is that drawing the
    // emptied lines reaches no row of the old book.
    view.m_Grids[COptionsOeView::BidGrid].RedrawWindow();
}

// The aggregation key: the next refresh shows one row a price, named after
// the Brazilian exchange of the underlying, and measures the columns again
// although they are not sized by themselves.
TEST_F(OptionsOeBook, TheAggregationKeyMergesPricesUnderTheBrazilianNameAndResizesTheColumns)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    hotkeytest::CTestHotKeys keys;
    keys.Install();
    // Binds command 11001 to the aggregation action, so that sending that command later stands for
    // pressing the key.
    keys.AddWindowCommand(11001, 62);
    *H.Global->KindCounter(141) = 5;
    // With automatic sizing off, a change of the widths can come only from the aggregation toggle.
    WritePrivateProfileString(_T("OptionsOe-5"), _T("AutosizeCols"), _T("0"), H.Global->LastStateIni);
    COptionsOeFrame* frame = OpenFromMenu();
    *H.Global->KindCounter(141) = 0;
    ASSERT_NE(frame, nullptr);
    COptionsOeView& view = *frame->View;
    view.EnterContractSymbol(_T("PETRA10.BR"));
    ASSERT_TRUE(frame->BrazilContract);
    CBookRplyMsg reply;
    reply.Sym = "PETRA10.BR";
    reply.Underlying = "PETR4.BR";
    reply.DisplayType = 4;
    reply.PriceDisplay = 12;
    // Two bids share the price 1.23 with sizes 100 and 50, and a third stands at 1.20 with 10.
    // Merged by price they make two rows, of 150 and 10.
    for (auto [side, price, size, line, origin] :
         {std::tuple{'B', 1.23, 100, 0, "XP"}, std::tuple{'B', 1.23, 50, 1, "BTG"}, std::tuple{'B', 1.20, 10, 2, "XP"},
          std::tuple{'S', 1.27, 200, 0, "XP"}}) {
        auto* item = new CBookItem;
        item->Side = side;
        item->Price = price;
        item->Size = size;
        item->Number = line;
        item->Origin = origin;
        item->Time = "101500";
        reply.AddBookItem(item);
    }
    frame->OnReplyMsg(&reply);
    // The underlying comes from the reply and not from the contract typed. The merged rows take
    // their name from its exchange, so it must be known before the key is used.
    ASSERT_EQ(view.m_UnderlyingRow.Symbol, CString(_T("PETR4.BR")));
    CGridCtrl& bids = view.m_Grids[COptionsOeView::BidGrid];
    const int fixed = bids.GetFixedRowCount();
    const int maker = view.ColumnIndex(COptionsOeView::BidGrid, 0);
    const int size = view.ColumnIndex(COptionsOeView::BidGrid, 2);
    // Repaints before it reads, so that the text returned is that of the rows as they are now.
    auto painted = [&](int line, int column) {
        bids.RedrawWindow();
        return Narrow(bids.GetItemText(fixed + line, column));
    };
    auto widths = [&] {
        std::vector<int> out;
        for (int c = 0; c < bids.GetColumnCount(); ++c)
            out.push_back(bids.GetColumnWidth(c));
        return out;
    };
    EXPECT_EQ(painted(0, maker), "XP");
    EXPECT_EQ(painted(1, maker), "BTG");
    const std::vector<int> before = widths();
    EXPECT_EQ(before[static_cast<size_t>(maker)], 50) << "the columns keep their widths";

    // The command only switches the mode; the tick after it merges the rows and measures the
    // columns. Both are needed before the grid is read.
    view.SendMessage(WM_COMMAND, 11001);
    frame->OnBlinkTimer();
    EXPECT_EQ(painted(0, maker), "BVMF");
    EXPECT_EQ(painted(0, size), "150");
    EXPECT_EQ(painted(1, maker), "BVMF");
    EXPECT_EQ(painted(1, size), "10");
    // Three lines have become two, and the third must be blank instead of keeping its old text.
    EXPECT_EQ(painted(2, maker), "");
    const std::vector<int> after = widths();
    EXPECT_NE(after, before) << "the columns are measured again";
    CRect client;
    bids.GetClientRect(&client);
    int sum = 0;
    for (int width : after)
        sum += width;
    EXPECT_EQ(sum, client.Width()) << "the measured columns fill the grid";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("options-oe-aggregated.png").c_str())));
    // A second tick without a toggle leaves the widths as they are.
    bids.SetColumnWidth(maker, 33);
    // Marks the montage as changed, so that the tick has a refresh to do although no message came
    // in.
    frame->MontageDirty = true;
    frame->OnBlinkTimer();
    EXPECT_EQ(bids.GetColumnWidth(maker), 33);
    keys.Uninstall();
}

TEST_F(OptionsOeBook, AMalformedReplyOrAnEmptyMontageIsSkipped)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsOeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    frame->BookSymbol = _T("SPY270115C470");
    // The frame and its router each hold the symbol. Both are set here by hand, as no contract is
    // entered that would do it.
    frame->Router.SetBookSymbol(frame->BookSymbol);
    // A level 2 reply without items, one of another symbol, a level 1 reply
    // without items: nothing happens.
    CQuoteRplyMsg empty;
    empty.Level = 2;
    frame->OnReplyMsg(&empty);
    CQuoteRplyMsg other;
    other.Level = 2;
    auto* item = new CQuoteItem;
    // The item carries a bid marked as valid, so the symbol is the reason for it to be turned
    // down. An item without a valid price would be no proof of that.
    item->Sym = "QQQ270115C400";
    item->BidMarket = 'C';
    item->BidPrice = 1;
    item->Valid1 = CQuoteItem::BidValid;
    other.AddQuoteItem(item);
    frame->OnReplyMsg(&other);
    CQuoteRplyMsg level1;
    frame->OnReplyMsg(&level1);
    EXPECT_TRUE(frame->Montage.Rows(COptionsOeMontage::Bid).empty());
    // A montage column set with no visible column is left unsized.
    for (CQelColumn& column : frame->View->m_Columns[COptionsOeView::ExchGrid])
        column.Width = 0;
    // With the widths at 0 there is no column to share the grid's width among, and the forced
    // sizing has to return without dividing it.
    frame->View->AutoSizeColumns(true);
    // Reaching this line is the check for the sizing call, which has no result to compare.
    SUCCEED();
}

} // namespace

namespace {

using namespace optionsoe_test;

class OptionsOeState : public OptionsOeWindow {};

TEST_F(OptionsOeState, RegistrationsThemesAndContractColours)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // The frame registers for the accounts known when it opens. Waiting for DEMO-A3 makes sure
    // that the three names checked below are in the cache by then.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A3") != nullptr; }));
    COptionsOeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsOeView& view = *frame->View;
    // The account messages under the frame's token, for every account.
    std::set<std::pair<std::string, int>> held;
    // Collected into a set of key and type, so the order of the registrations doesn't matter.
    // Three accounts with four types make twelve pairs to find.
    for (const CRegEntry* entry : H.Global->RegTable->RegistrationsOf(frame->GetFrameId()))
        held.insert({Narrow(entry->Key), entry->Type});
    for (const char* account : {"DEMO-A1", "DEMO-A2", "DEMO-A3"})
        for (int type : {25, 35, 144, 145})
            EXPECT_EQ(held.count({account, type}), 1u) << account << " " << type;
    // Neon ignores the stored colours; 11 and -1 are Soft.
    view.Settings.Theme = 3;
    view.ApplyTheme();
    EXPECT_EQ(frame->Montage.LevelBack[0], CLevelTwoTheme::NeonBack[0]);
    EXPECT_EQ(frame->Montage.LevelText[1], CLevelTwoTheme::NeonText[1]);
    for (int theme : {11, -1}) {
        view.Settings.Theme = theme;
        view.ApplyTheme();
        // Both numbers lie outside the themes and fall back to the colours at index 1, so an odd
        // stored value doesn't index past the table.
        EXPECT_EQ(frame->Montage.LevelBack[0], view.m_ThemeColours[1][0]) << theme;
    }
    // The contract controls: in sync grey, pending blue.
    view.UpdateContractColors();
    EXPECT_EQ(view.m_ContractBack, 0x181818u);
    // The text is changed without being applied, so the field no longer agrees with the contract
    // shown. That difference is what turns the colour to pending.
    view.m_Underlying.SetWindowText(_T("QQQ"));
    view.UpdateContractColors();
    // Colours are stored with blue in the high byte: 0xC67200 is blue C6, green 72 and red 00.
    EXPECT_EQ(view.m_ContractBack, 0xC67200u);
    EXPECT_EQ(view.m_ContractText, 0xFFFFFFu);
}

} // namespace

namespace {

using namespace optionsoe_test;

class OptionsOePresets : public OptionsOeWindow {};

// The window is opened by the program with presets instead of from the menu. The four rows are the
// table of SideFromPrice, followed from the opening through to the side shown in the view.
TEST_F(OptionsOePresets, APriceFromTheMarketChoosesTheSideByJoinTake)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    struct Case {
        bool fromBid;
        const wchar_t* joinTake;
        const char* side;
    } cases[] = {{true, L"Takes", "SELL"}, {true, L"Joins", "BUY"}, {false, L"Takes", "BUY"}, {false, L"Joins", "SELL"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side) + (c.fromBid ? " from the bid" : " from the offer"));
        H.Global->Settings.OoeJoinTake = c.joinTake;
        CGlobal::OptionsOeOpening opening;
        opening.FromBid = c.fromBid;
        opening.Price = 1.25;
        opening.Exchange = L'C';
        H.Global->OpenOptionsOrderEntry(false, opening);
        // A new frame is added at the end of the list, so the tail is the window just opened.
        auto* frame = dynamic_cast<COptionsOeFrame*>(H.Global->Frames.GetTail());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(Narrow(frame->View->Side()), c.side);
        EXPECT_TRUE(frame->PreFilled);
        EXPECT_EQ(frame->PresetExchange, L'C');
        EXPECT_EQ(frame->View->ControlText(IDC_OOE_PRICE), H.Global->FormatPriceEx(1.25, frame->View->PricePrecision()));
        // Closed before the next row, so that the rows don't influence one another and the tail
        // can't be the window of an earlier one.
        frame->DestroyWindow();
        qel::gui::PumpPending();
    }
    // The presets live for the opening only.
    EXPECT_EQ(H.Global->PendingOptionsOe.Price, 0.0);
    // A side text wins; order text alone marks the window pre-filled.
    CGlobal::OptionsOeOpening side;
    side.Side = _T("BUY");
    side.Price = 2;
    H.Global->OpenOptionsOrderEntry(false, side);
    auto* frame = dynamic_cast<COptionsOeFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Narrow(frame->View->Side()), "BUY");
    CGlobal::OptionsOeOpening text;
    // Neither a price nor a side is given, so there is nothing to derive a side from: the window
    // counts as pre-filled while the side stays empty.
    text.OrderText = _T("note");
    H.Global->OpenOptionsOrderEntry(false, text);
    frame = dynamic_cast<COptionsOeFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->PreFilled);
    EXPECT_TRUE(frame->View->Side().IsEmpty());
}

// The firm's options destinations include some whose names begin with an
// exchange's name ("CBOE2" before "CBOE", "ISEX" with no "ISE"): the
// exchange of a preset or a link notice picks the destination of exactly its
// name, never a look-alike.
class OptionsOeLookalikeDestinations : public OptionsOeWindow {
protected:
    // The options are made before the base class is built, so Options must be static and can't use
    // members of this object. The market file is thereby written before the base receives its
    // path.
    OptionsOeLookalikeDestinations() : OptionsOeWindow(Options()) {}
    ~OptionsOeLookalikeDestinations() override { std::remove(MarketPath().c_str()); }

    // The process id keeps test processes running side by side apart. The name is worked out again
    // on each call and stays the same within a process, so the destructor removes the file that
    // was written.
    static std::string MarketPath() { return "/tmp/qel-ooe-dests-market-" + std::to_string(::getpid()) + ".txt"; }
    static CPeerOptions Options()
    {
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before its path is passed on. CBOE2 is listed before CBOE on purpose: a search
        // by beginning would stop at it.
        std::ofstream(MarketPath()) << QelPeersMarketText << "\ndest CBOE2 instruments=O\ndest CBOE instruments=O\n"
                                    << "dest ISEX instruments=O\n";
        CPeerOptions options;
        options.MarketFile = MarketPath();
        return options;
    }
    static std::string Dest(const COptionsOeView& view) { return Narrow(view.ControlText(IDC_OOE_DEST)); }
};

TEST_F(OptionsOeLookalikeDestinations, TheExchangeOfAPresetOrALinkPicksTheDestinationOfItsExactName)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // The destinations arrive after the login. A window opened earlier could have an incomplete
    // list to choose from.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.m_listPropDest.GetCount() > 0; })) << H.LogText();
    // 'C' must lead to CBOE although CBOE2 comes first. For 'I' there is no destination ISE, so
    // the choice must stay as it was and not go to ISEX.
    struct Case {
        wchar_t exchange;
        const char* dest; // null: the choice the window had without an exchange
    } const cases[] = {{L'C', "CBOE"}, {L'I', nullptr}};
    // Opened without an exchange to learn which destination the window picks by itself. That is
    // the expected value for the row without a match.
    CGlobal::OptionsOeOpening plain;
    plain.Price = 1.25;
    H.Global->OpenOptionsOrderEntry(false, plain);
    auto* frame = dynamic_cast<COptionsOeFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(frame, nullptr);
    // Without the look-alike in the list the checks below would pass for the wrong reason.
    ASSERT_GE(frame->View->m_Dest.FindStringExact(-1, _T("CBOE2")), 0) << "the look-alikes are listed";
    const std::string unchosen = Dest(*frame->View);
    frame->DestroyWindow();
    qel::gui::PumpPending();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.exchange));
        const std::string expected = c.dest != nullptr ? c.dest : unchosen;
        CGlobal::OptionsOeOpening opening;
        opening.Price = 1.25;
        opening.Exchange = c.exchange;
        H.Global->OpenOptionsOrderEntry(false, opening);
        frame = dynamic_cast<COptionsOeFrame*>(H.Global->Frames.GetTail());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(Dest(*frame->View), expected) << "opened with the exchange";
        // A link notice of the window's group for another contract, with
        // the same exchange, after another destination was chosen.
        frame->LinkGroup = 2;
        COptionsOeView& view = *frame->View;
        // Goes back to the choice made without an exchange, so that in the CBOE row the link has
        // to pick the destination itself and can't profit from the opening.
        view.m_Dest.SetCurSel(view.m_Dest.FindStringExact(-1, CString(unchosen.c_str())));
        double price = 1.30;
        H.Global->Services.BroadcastLinkSymbol(_T("SPY270115C470.O"), CString(), 2, nullptr, nullptr, 1, &price,
                                               static_cast<WORD>(c.exchange));
        // Shows that the notice was taken by the window, which matters most for 'I', where the
        // destination isn't expected to change.
        EXPECT_EQ(frame->BookSymbol, CString(_T("SPY270115C470")));
        EXPECT_EQ(Dest(view), expected) << "linked with the exchange";
        // The window must be gone before the next notice goes out, since it would still be
        // listening to group 2.
        frame->DestroyWindow();
        qel::gui::PumpPending();
    }
}

} // namespace
