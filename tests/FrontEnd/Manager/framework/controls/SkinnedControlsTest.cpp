/*
 * Checks the skinned controls mostly by what they draw: each test creates a control on a shared
 * popup parent, brings it into a state, grabs its window as an image and compares single pixels or
 * counts. Other tests call helpers directly or read back texts, widths and item data. Where the
 * look depends on the build, kClassicControls decides between the skin's colours and the system's.
 * Controls made in a loop are destroyed at the end of their round, so the next one starts on an
 * empty parent.
 */
#include "FrontEnd/Manager/framework/controls/DragCheckListBox.h"
#include "FrontEnd/Manager/framework/controls/ProgressWnd.h"
#include "FrontEnd/Manager/framework/controls/QelButton.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelStatusBar.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Manager/framework/controls/SkinControls.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

using namespace qel::skin;

class SkinnedControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        qel::gui::PumpPending();
    }
    CWnd parent;
};

TEST_F(SkinnedControlsTest, EditBorderPairFollowsStateStyleAndNoBorder)
{
    // Inner and outer are the colours of the two one-pixel rings of the border, at rows 0 and 1 of
    // the grabbed window.
    struct Case {
        const char* what;
        DWORD style;
        DWORD exStyle;
        bool enabled;
        bool noBorder;
        COLORREF inner;
        COLORREF outer;
    };
    const Case cases[] = {
        {"enabled, client edge", 0, WS_EX_CLIENTEDGE, true, false, Window, Border},
        {"read-only", ES_READONLY, WS_EX_CLIENTEDGE, true, false, Face, Border},
        {"disabled, client edge", 0, WS_EX_CLIENTEDGE, false, false, Face, Border},
    };
    // With WS_BORDER alone the ring is one pixel: the outer frame shows, and
    // without a border or with m_bNoBorder the system's ring stays.
    struct Plain {
        const char* what;
        DWORD style;
        bool noBorder;
        bool skinned;
    };
    // The skin draws its frame only if there is a border style and m_bNoBorder is off; the other
    // two cases must not show the Border colour.
    const Plain plain[] = {{"WS_BORDER", WS_BORDER, false, true}, {"no border style", 0, false, false},
        {"m_bNoBorder", WS_BORDER, true, false}};
    for (const Plain& c : plain) {
        SCOPED_TRACE(c.what);
        CQelEdit edit;
        // Set before creation, so the flag already holds when the frame is first drawn.
        edit.m_bNoBorder = c.noBorder;
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | c.style, CRect(10, 40, 150, 64), &parent, 51));
        // Moves and sizes nothing; SWP_FRAMECHANGED makes the window work out its frame again, so
        // the grab shows the border for the current state.
        edit.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(edit.m_hWnd);
        EXPECT_EQ(image.GetPixel(5, 0) == Border, c.skinned && !kClassicControls);
        edit.DestroyWindow();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQelEdit edit;
        edit.m_bNoBorder = c.noBorder;
        ASSERT_TRUE(edit.CreateEx(c.exStyle, L"EDIT", L"x", WS_CHILD | WS_VISIBLE | c.style, CRect(10, 10, 150, 34),
            &parent, 50));
        // Comes before the frame refresh, because a disabled edit has a different inner colour.
        edit.EnableWindow(c.enabled);
        edit.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(edit.m_hWnd);
        if (kClassicControls) {
            EXPECT_NE(image.GetPixel(5, 0), Border) << "the Classic build leaves the system's border";
        } else {
            EXPECT_EQ(image.GetPixel(5, 0), c.outer);
            EXPECT_EQ(image.GetPixel(5, 1), c.inner);
            // The second column from the right belongs to the inner ring too, so the ring is
            // checked on another side than the top.
            EXPECT_EQ(image.GetPixel(image.Width() - 2, 10), c.inner);
        }
        edit.DestroyWindow();
    }
}

TEST_F(SkinnedControlsTest, ProgressBarFillsItsShareOfTheTrough)
{
    struct Case {
        const char* what;
        int low, high, pos;
        int filled; // of the 100-pixel area inside the frame and margin
    };
    // The bar is 106 wide and loses 3 pixels on each side, which leaves 100, so the filled count
    // equals the percentage: 100 of 0 to 200 fills 50. A range from 5 to 5 has no length to divide
    // by and fills nothing.
    const Case cases[] = {
        {"empty range", 5, 5, 5, 0},
        {"at the low end", 0, 100, 0, 0},
        {"middle", 0, 200, 100, 50},
        {"at the high end", 0, 100, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQelProgressCtrl bar;
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 106, 20), &parent, 12));
        bar.SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(c.low), c.high);
        bar.SendMessage(PBM_SETPOS, static_cast<WPARAM>(c.pos));
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(bar.m_hWnd, TRUE);
        if (!kClassicControls) {
            EXPECT_EQ(image.GetPixel(0, 0), Border);
            EXPECT_EQ(image.GetPixel(1, 10), Window);
            EXPECT_EQ(image.GetPixel(2, 10), Window) << "the dark margin stays";
            // The strip is one pixel high, so the number of coloured pixels is the length of the
            // bar.
            EXPECT_EQ(image.CountPixels(CRect(3, 10, 103, 11), CQelProgressCtrl::BarColour), c.filled);
        }
        bar.DestroyWindow();
    }
}

TEST_F(SkinnedControlsTest, StatusBarHistogramLengthAndGradient)
{
    CQelStatusBar bar;
    ASSERT_TRUE(bar.Create(&parent));
    bar.SetHistogram(0, true, true, RGB(0, 0, 0), RGB(255, 0, 0));
    bar.SetHistogramValues(0, 50, 200);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(120, 20, 1, 32, nullptr);
    // The old bitmap is kept so that it can be selected back at the end; a bitmap cannot be
    // deleted while it is selected into a device context.
    CBitmap* old = dc.SelectObject(&bitmap);
    CRect pane(0, 0, 101, 20), barRect = pane;
    bar.DrawHistogram(&dc, pane, 0, barRect);
    // 50 of 200 is a quarter, and a quarter of the 101-pixel pane is 25 with the fraction dropped.
    EXPECT_EQ(barRect.Width(), 25);
    bar.SetHistogramValues(0, 4, 4);
    CRect narrow(0, 0, 4, 20), narrowBar = narrow;
    bar.DrawHistogram(&dc, narrow, 0, narrowBar);
    EXPECT_EQ(GetRValue(dc.GetPixel(0, 5)), 0);
    // Red grows by a quarter of 255 per pixel over the 4-pixel bar, rounded down: 63.75 gives 63,
    // 127.5 gives 127 and 191.25 gives 191. The end colour itself is not reached.
    EXPECT_EQ(GetRValue(dc.GetPixel(1, 5)), 63);
    EXPECT_EQ(GetRValue(dc.GetPixel(2, 5)), 127);
    EXPECT_EQ(GetRValue(dc.GetPixel(3, 5)), 191);
    dc.SelectObject(old);

    // The valid indices end at 19, so this call must change nothing. Reading an index outside the
    // range gives the default colour and does not fail.
    bar.SetTextColor(20, RGB(1, 2, 3));
    EXPECT_EQ(bar.GetTextColor(20), bar.GetTextColor(19)) << "index 20 is ignored and reads the default";
    EXPECT_EQ(bar.GetBkgrndColor(-1), bar.GetBkgrndColor(0));
}

TEST_F(SkinnedControlsTest, HeaderKeepsTheLastColumnStretched)
{
    CWnd holder;
    ASSERT_TRUE(holder.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 100, parent.m_hWnd, nullptr));
    CQelHeaderCtrl header;
    ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 20), &holder, 7));
    HDITEM item{};
    item.mask = HDI_WIDTH | HDI_TEXT;
    // The column asks for 120 pixels but has the 300-pixel header to itself, so ResizeLastColumn
    // must widen it.
    item.cxy = 120;
    item.pszText = const_cast<LPTSTR>(L"A");
    header.InsertItem(0, &item);
    EXPECT_TRUE(header.ResizeLastColumn());
    CRect only;
    header.GetItemRect(0, &only);
    EXPECT_EQ(only.Width(), 300) << "one column takes the whole width";
    header.InsertItem(1, &item);
    // Narrowing the mask makes SetItem change the width and leave the text alone.
    item.mask = HDI_WIDTH;
    item.cxy = 400;
    header.SetItem(0, &item);
    // The first column's 400 already exceeds the 300 available, so nothing is left for the last
    // one. The width is held at 0 and the result is FALSE.
    EXPECT_FALSE(header.ResizeLastColumn()) << "too wide: the last column gets 0";
    CRect last;
    header.GetItemRect(1, &last);
    EXPECT_EQ(last.Width(), 0);
}

TEST_F(SkinnedControlsTest, ButtonLighterColourSharesOutTheBudget)
{
    // Each part gets 64, 192 in all. What a full part cannot take goes to the others: with red at
    // 255 its 64 is split, and green and blue get 64 + 32 = 96. Three times 200 + 64 would be 264
    // and stops at 255.
    EXPECT_EQ(CQelButton::LighterColour(RGB(0, 0, 128)), RGB(64, 64, 192));
    EXPECT_EQ(CQelButton::LighterColour(RGB(255, 0, 0)), RGB(255, 96, 96));
    EXPECT_EQ(CQelButton::LighterColour(RGB(200, 200, 200)), RGB(255, 255, 255));
    // Counts the parts that are 255 or more: 255 and 300 do, 254 does not.
    EXPECT_EQ(CQelButton::ColorsAtMax(255, 254, 300), 2);
}

TEST_F(SkinnedControlsTest, KeyFiltersOfTheAccountAndAlphanumericFields)
{
    EXPECT_TRUE(CAcctEdit::Accepts('_'));
    // The two fields differ on code 13, the Enter key: the account field lets it pass, the
    // alphanumeric one refuses it.
    EXPECT_TRUE(CAcctEdit::Accepts(13));
    EXPECT_FALSE(CAcctEdit::Accepts('-'));
    EXPECT_FALSE(CAcctEdit::Accepts(233));
    // This filter needs an object, since m_bAllowDot belongs to the single field.
    CAlNumEdit field;
    EXPECT_TRUE(field.Accepts('x'));
    EXPECT_TRUE(field.Accepts('7'));
    EXPECT_FALSE(field.Accepts('.'));
    EXPECT_FALSE(field.Accepts(13));
    field.m_bAllowDot = true;
    EXPECT_TRUE(field.Accepts('.'));
}

// The alphanumeric field takes the letters and digits of the locale the
// program runs in, typed into it character by character.
TEST_F(SkinnedControlsTest, AlphanumericFieldTakesTheLettersOfTheLocale)
{
    // Copied into a string, because the buffer setlocale returns may be overwritten by the later
    // calls.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    struct Case {
        const char* locale;
        wchar_t typed;
        bool kept;
    };
    const Case cases[] = {
        {"C", L'e', true},
        {"C", 0x00E9, false},    // e acute: no letter of the plain C locale
        {"C.UTF-8", 0x00E9, true},
        {"C.UTF-8", 0x20AC, false}, // the euro sign
        {"C.UTF-8", 0x0416, true},  // Cyrillic Zhe
        {"C.UTF-8", 0x4E2D, true},  // a CJK ideograph
        {"C.UTF-8", 0x0663, true},  // Arabic-Indic digit three
        {"C.UTF-8", L'-', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(static_cast<int>(c.typed)));
        // A locale missing on the machine counts as a failure, but the remaining cases still run.
        if (std::setlocale(LC_ALL, c.locale) == nullptr) {
            ADD_FAILURE() << "no locale " << c.locale;
            continue;
        }
        CAlNumEdit field;
        ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 120, 20), &parent, 40));
        // Posted and not sent, so the character takes the way of real typing through the message
        // queue; it arrives during the pump.
        field.PostMessage(WM_CHAR, c.typed, 1);
        qel::gui::PumpPending();
        CString text;
        field.GetWindowText(text);
        EXPECT_EQ(text == CString(c.typed), c.kept) << CStringA(text).GetString();
        field.DestroyWindow();
    }
    // The locale belongs to the whole process, so later tests would otherwise run with the last
    // one set here.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(SkinnedControlsTest, DragListMovesKeepCheckAndData)
{
    struct Case {
        const char* what;
        int source, target;
        int landed; // -1: nothing moved
    };
    // A drop inserts before the target. Item 2 dropped on item 3 is already there and stays.
    // Dropped on item 5 it lands at 4, because taking it out moves the items after it up by one.
    const Case cases[] = {
        {"onto its successor", 2, 3, -1},
        {"onto the top", 2, 0, 0},
        {"onto item 5 of 6", 2, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDragCheckListBox list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 0, 200, 200),
            &parent, 30));
        for (int i = 0; i < 6; ++i) {
            CString text;
            text.Format(L"Item %d", i);
            list.AddString(text);
            // The data numbers the items 100 to 105, so an item can be recognised wherever it ends
            // up.
            list.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
        }
        list.SetCheck(c.source, 1);
        CRect target;
        list.GetItemRect(c.target, &target);
        // Two pixels below the target's top edge, so the point lies clearly inside that item.
        CPoint point(target.left + 5, target.top + 2);
        // The drag calls take screen coordinates, while GetItemRect gives client ones.
        list.ClientToScreen(&point);
        // Taken after the check mark is set and before the drag, so any later difference can only
        // come from the drag.
        const qel::gui::CWindowImage before = qel::gui::GrabWindow(list.m_hWnd, TRUE);
        list.BeginDrag(point);
        list.Dropped(c.source, point);
        EXPECT_EQ(list.GetInsertIndex(), -1);
        if (c.landed < 0) {
            EXPECT_EQ(list.GetItemData(c.source), static_cast<DWORD_PTR>(100 + c.source));
            EXPECT_EQ(qel::gui::GrabWindow(list.m_hWnd, TRUE).CountDifferences(before), 0) << "no mark left";
        } else {
            // The data and the check must travel with the text, and the moved item becomes the
            // selected one.
            EXPECT_EQ(list.GetItemData(c.landed), static_cast<DWORD_PTR>(100 + c.source));
            EXPECT_EQ(list.GetCheck(c.landed), 1);
            EXPECT_EQ(list.GetCurSel(), c.landed);
        }
        list.DestroyWindow();
    }
}

TEST_F(SkinnedControlsTest, ProgressCaptionChangesOnlyWithThePercentage)
{
    CProgressWnd none;
    EXPECT_EQ(none.SetPos(40), 0) << "no window: nothing changes";
    CProgressWnd progress(&parent, L"Progress");
    ASSERT_NE(progress.m_hWnd, nullptr);
    progress.SetRange(0, 200);
    progress.SetPos(50);
    CString caption;
    progress.GetWindowText(caption);
    EXPECT_EQ(std::wstring(caption.GetString()), L"Progress [25%]");
    // The marker shows whether the caption is written again. 51 of 200 is 25.5, still shown as
    // 25%, so the marker must survive the next SetPos.
    progress.SetWindowText(L"marker");
    progress.SetPos(51);
    progress.GetWindowText(caption);
    EXPECT_EQ(std::wstring(caption.GetString()), L"marker");
    // From 10 to 10 there is no length to divide by, so the percentage is taken as 0. That differs
    // from the 25 shown before, so the caption is rewritten and the marker goes.
    progress.SetRange(10, 10);
    progress.SetPos(10);
    progress.GetWindowText(caption);
    EXPECT_EQ(std::wstring(caption.GetString()), L"Progress [0%]") << "an empty range is 0%";
    const CString longText(L'x', 2000);
    progress.SetText(longText);
    CString shown;
    progress.TextArea().GetWindowText(shown);
    EXPECT_EQ(shown.GetLength(), 2000) << "long texts are kept whole";
    progress.SetTextFormat<int>(L"%d%% done", 40);
    progress.TextArea().GetWindowText(shown);
    EXPECT_EQ(std::wstring(shown.GetString()), L"40% done");
}

TEST_F(SkinnedControlsTest, DialogColourHandlerFollowsTheBuild)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    for (const UINT kind : {static_cast<UINT>(CTLCOLOR_EDIT), static_cast<UINT>(CTLCOLOR_STATIC)}) {
        SCOPED_TRACE(kind);
        // The handler does two things: it returns the background brush and sets the text and
        // background colours in the device context, which are read back below.
        const HBRUSH brush = QelCtlColor(&dc, &parent, kind);
        EXPECT_NE(brush, nullptr);
        if (kClassicControls) {
            EXPECT_EQ(dc.GetTextColor(), GetSysColor(COLOR_WINDOWTEXT));
            // The Classic build uses a different system background for edits and for statics; the
            // skinned one uses the same theme colours for both.
            EXPECT_EQ(dc.GetBkColor(), GetSysColor(kind == CTLCOLOR_EDIT ? COLOR_WINDOW : COLOR_BTNFACE));
        } else {
            EXPECT_EQ(dc.GetTextColor(), qel::theme::Text);
            EXPECT_EQ(dc.GetBkColor(), qel::theme::Background);
        }
    }
}

} // namespace
