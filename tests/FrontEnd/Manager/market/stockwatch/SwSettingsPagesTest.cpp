// The stock watch's settings sheet: its two pages over the window's list
// of 64 columns (schemes, picked colours, Defaults, the decimal places, the
// leaving checks, the spin and the double-click list), OK through the
// window (a column shown again is 70 wide); both pages and the alert
// legend grabbed.
#include "StockWatchFixture.h"
#include "../../trading/SheetTesting.h"

#include "FrontEnd/Manager/core/app/marketdata/SwSettingsPages.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/StdCtrl.h"

#include <array>
#include <utility>

namespace {

using namespace stockwatch_test;
using sheettest::Check;
using sheettest::ComboOf;
using sheettest::ComboText;
using sheettest::Press;

// SetCurSel sends no notification, unlike a choice made by a user, so CBN_SELCHANGE is sent to the
// page by hand. Tests that want the selection changed without the page hearing of it call
// SetCurSel alone.
void Choose(CWnd& page, int id, int index)
{
    ComboOf(page, id).SetCurSel(index);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(id)->GetSafeHwnd()));
}

// An arrow of the seconds' up-down control clicked (delta 1 up, -1 down).
void StepSeconds(CWnd& misc, int delta)
{
    // The page is handed the notification itself, filled in as the control would send it, so its
    // handler runs without a mouse click. SendMessage returns after the handler has finished, and
    // the edit can be read at once.
    NMUPDOWN step{};
    step.hdr.hwndFrom = misc.GetDlgItem(CSwMiscPg::SpinId)->GetSafeHwnd();
    step.hdr.idFrom = CSwMiscPg::SpinId;
    step.hdr.code = UDN_DELTAPOS;
    step.iDelta = delta;
    misc.SendMessage(WM_NOTIFY, CSwMiscPg::SpinId, reinterpret_cast<LPARAM>(&step));
}

COLORREF ButtonColour(CWnd& page, int id)
{
    // The cast holds only while the page has its own CColourButton attached to the control,
    // because FromHandle then returns that very object. The page must therefore have been created
    // already.
    return static_cast<CColourButton*>(CWnd::FromHandle(::GetDlgItem(page.m_hWnd, id)))->GetColor();
}

std::string Picture(const char* name)
{
    // The path is cut after its last slash, so "/build/tests" with "a.png" gives "/build/a.png".
    // Without a slash rfind gives npos, npos + 1 wraps to 0, and the name stands alone.
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

constexpr UINT SettingsCommand = 32919; // View > "Settin&gs..."

// RunSheet drives the real menu command but takes the place of the modal loop, so a test can work
// on the open sheet in a callback and look at the window's settings afterwards. Open must have
// succeeded, or a window must have been opened in another way, before RunSheet is called.
class SwSettingsPages : public StockWatchWindow {
protected:
    // The window's "Settin&gs..." command with the sheet open modeless:
    // `edit` on the open sheet, then OK (when `ok`) or Cancel.
    void RunSheet(CStockWatchView& view, const std::function<void(CPropertySheet&)>& edit, bool ok = true)
    {
        int runs = 0;
        // The hook stands in for the modal run: it gets the finished sheet, creates it as an
        // ordinary window and returns the code a modal run would have given. It captures locals by
        // reference, so it must not outlive this call.
        H.Global->ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
            ++runs;
            EXPECT_TRUE(sheet->Create(H.Frame.get()));
            sheet->ShowWindow(SW_SHOW);
            // A property page gets its window when it is first activated. Visiting page 1 and then
            // page 0 makes the controls of both exist before `edit` runs, and leaves the general
            // page in front.
            sheet->SetActivePage(1);
            sheet->SetActivePage(0);
            qel::gui::PumpPending();
            // The title is copied while the sheet's window exists, so a test can compare it after
            // the sheet has gone.
            sheet->GetWindowText(Caption);
            if (edit)
                edit(*sheet);
            if (!ok)
                return IDCANCEL;
            // The button is pressed before IDOK is returned, so the pages check and store their
            // values first. The cancel path above returns without pressing anything, so edits made
            // in such a run do not reach the window.
            sheet->PressButton(PSBTN_OK);
            return IDOK;
        };
        view.GetParentFrame()->SendMessage(WM_COMMAND, SettingsCommand);
        // SendMessage has returned by now, so the hook has run if it was going to; it is cleared
        // before the locals it refers to go out of scope.
        H.Global->ModalSheetHook = nullptr;
        EXPECT_EQ(runs, 1) << "the menu command runs the sheet";
    }
    CString Caption;
    template <class Page> static Page& PageOf(CPropertySheet& sheet, int index)
    {
        // The result of the cast is not tested, so index and type must belong together: 0 is
        // CSwGeneralPg and 1 is CSwMiscPg.
        return *dynamic_cast<Page*>(sheet.GetPage(index));
    }
    // The result is the text of the box the page raised when asked to let go, or empty when it
    // raised none.
    static CString Leave(CPropertySheet& sheet) { return LeaveActivePage(sheet, CSwMiscPg::Caption); }
    CStockWatchFrame* Open()
    {
        CStockWatchFrame* frame = OpenOnList({_T("AAPL"), _T("IBM")});
        // A frame without a view also counts as a failure, so the tests need to check one pointer
        // only.
        return frame != nullptr && frame->View != nullptr ? frame : nullptr;
    }
};

// The sheet is opened four times on one window: twice cancelled to see how odd stored values are
// shown, once with OK after a scheme and a colour, and once with OK after Defaults. Each later run
// starts from what the one before it stored.
TEST_F(SwSettingsPages, TheGeneralPageSchemesColoursDefaultsAndColumns)
{
    CStockWatchFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    // A scheme outside 0 to 10 opens as "Dark"; an unknown precision as
    // "Use Global".
    for (int theme : {100, 57}) {
        // 100 is the code that Defaults stores for "Dark", as the end of this test shows, while 57
        // belongs to no scheme; both have to be shown under the same name.
        view.Settings.SkinTheme = theme;
        view.LocalPrec = _T("9");
        RunSheet(view, [&](CPropertySheet& sheet) {
            CSwGeneralPg& general = PageOf<CSwGeneralPg>(sheet, 0);
            EXPECT_EQ(std::wstring(ComboText(general, CSwGeneralPg::SchemeId).GetString()), L"Dark") << theme;
            CString precision;
            general.GetDlgItemText(CSwGeneralPg::PrecisionId, precision);
            EXPECT_EQ(std::wstring(precision.GetString()), L"Use Global");
            // The column list is the window's: 64 lines, the shown ones checked.
            CCheckListBox& columns = *static_cast<CCheckListBox*>(general.GetDlgItem(CSwGeneralPg::ColumnsId));
            EXPECT_EQ(columns.GetCount(), 64);
            CString title;
            columns.GetText(1, title);
            EXPECT_EQ(title, CStockWatchView::ColumnTitle(1));
            // A hidden column is one with a width of 0, so the check marks are compared with the
            // widths.
            EXPECT_EQ(columns.GetCheck(3), view.GetListCtrl().GetColumnWidth(3) > 0 ? 1 : 0);
        }, false);
    }

    EXPECT_EQ(std::wstring(Caption.GetString()), L"Watchlist Settings");

    // "Snow" paints the buttons; a colour picked by hand makes it "Custom",
    // stored as 10.
    view.GetListCtrl().SetColumnWidth(12, 0);
    // 83 differs from the 70 given to a column shown again, so a width that was reset by mistake
    // would be noticed.
    view.GetListCtrl().SetColumnWidth(1, 83);
    RunSheet(view, [&](CPropertySheet& sheet) {
        CSwGeneralPg& general = PageOf<CSwGeneralPg>(sheet, 0);
        // This is the position in the list, not the stored code: "Snow" is entry 2 here, and the
        // propagation test finds it stored as 7.
        Choose(general, CSwGeneralPg::SchemeId, 2);
        EXPECT_EQ(std::wstring(ComboText(general, CSwGeneralPg::SchemeId).GetString()), L"Snow");
        EXPECT_EQ(ButtonColour(general, 1024), RGB(255, 255, 255));
        EXPECT_EQ(ButtonColour(general, 1005), RGB(192, 0, 0));
        EXPECT_EQ(ButtonColour(general, 1003), RGB(0, 0, 0));
        static_cast<CColourButton*>(CWnd::FromHandle(::GetDlgItem(general.m_hWnd, 1003)))->SetColor(RGB(1, 2, 3));
        // Setting the button's colour does not tell the page, so the message a real pick sends
        // follows, with the colour in its first parameter and the control's id in its second. It
        // is this message that turns the scheme to "Custom".
        general.SendMessage(WM_COLOUR_SELENDOK, RGB(1, 2, 3), 1003);
        EXPECT_EQ(std::wstring(ComboText(general, CSwGeneralPg::SchemeId).GetString()), L"Custom");
        CCheckListBox& columns = *static_cast<CCheckListBox*>(general.GetDlgItem(CSwGeneralPg::ColumnsId));
        // Column 12 was given a width of 0 above, so checking it here is what has to bring it
        // back.
        columns.SetCheck(12, 1);
        ComboOf(general, CSwGeneralPg::PrecisionId).SetCurSel(2);
    });
    EXPECT_EQ(view.Settings.SkinTheme, 10);
    EXPECT_EQ(view.Settings.TextColor, RGB(1, 2, 3));
    // Only the picked colour leaves the scheme; the others keep what "Snow" painted, here white.
    EXPECT_EQ(view.Settings.FirstColor, RGB(255, 255, 255));
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(12), 70) << "a column shown again";
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(1), 83) << "a shown column keeps its width";
    EXPECT_EQ(std::wstring(view.LocalPrec.GetString()), L"4");
    // The value is looked up in the stored settings too, under the window's own section, so OK
    // must both apply and save it.
    EXPECT_EQ(std::wstring(GetKey(frame->SectionName, _T("SkinTheme")).GetString()), L"10");

    // Defaults: "Dark", "Use Global", no grid lines, column 3 unchecked;
    // the propagation mode follows its box.
    RunSheet(view, [&](CPropertySheet& sheet) {
        CSwGeneralPg& general = PageOf<CSwGeneralPg>(sheet, 0);
        EXPECT_FALSE(general.GetDlgItem(CSwGeneralPg::PropagateModeId)->IsWindowEnabled());
        // The box is ticked for the first press of Defaults, to show that the propagation choice
        // and its mode survive it.
        Check(general, CSwGeneralPg::PropagateId, true);
        EXPECT_TRUE(general.GetDlgItem(CSwGeneralPg::PropagateModeId)->IsWindowEnabled());
        Choose(general, CSwGeneralPg::PropagateModeId, 1);
        Press(general, CSwGeneralPg::DefaultsId);
        EXPECT_EQ(general.IsDlgButtonChecked(CSwGeneralPg::PropagateId), 1u) << "the propagation choice stays";
        EXPECT_EQ(std::wstring(ComboText(general, CSwGeneralPg::PropagateModeId).GetString()), L"Changes only");
        // The box is cleared again before OK, because a ticked box would send the settings on to
        // other watch lists.
        Check(general, CSwGeneralPg::PropagateId, false);
        Press(general, CSwGeneralPg::DefaultsId);
        EXPECT_EQ(std::wstring(ComboText(general, CSwGeneralPg::SchemeId).GetString()), L"Dark");
        EXPECT_EQ(ButtonColour(general, 1003), RGB(230, 230, 230));
        EXPECT_EQ(general.IsDlgButtonChecked(CSwGeneralPg::GridLinesId), 0u);
        CCheckListBox& columns = *static_cast<CCheckListBox*>(general.GetDlgItem(CSwGeneralPg::ColumnsId));
        for (int column = 0; column < 64; ++column) {
            // This gives columns 0 to 2, 4 to 9 and 14, ten in all: column 3 falls out by the
            // second condition, and beyond 9 only 14 is shown.
            const bool shown = column <= 9 && column != 3 ? true : column == 14;
            EXPECT_EQ(columns.GetCheck(column), shown ? 1 : 0) << column;
        }
        EXPECT_FALSE(general.FontText().IsEmpty());
    });
    EXPECT_EQ(view.Settings.SkinTheme, 100);
    EXPECT_FALSE(view.Settings.GridLines);
    // OK turns the unchecked entry into a width of 0, while column 4, still checked, stays
    // visible.
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(3), 0);
    EXPECT_GT(view.GetListCtrl().GetColumnWidth(4), 0);
}

TEST_F(SwSettingsPages, DecimalPlacesAndTheFontAsTheGeneralPageLeavesThem)
{
    CStockWatchFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    // The program's precision is fixed at 2, so the cases that end in "Use Global" have a known
    // number to fall back on.
    H.Global->Settings.Precision = 2;
    // The peers' ticks may mark the last price as up or down meanwhile.
    H.Global->Settings.ShowLastTick = false;
    // What the list shows is what OK keeps: "Use Global" over a text that
    // gives more is the program's precision; over an empty one it changes
    // nothing. A number typed counts (six places at most).
    struct Case {
        // `kept` is expected both in the window and in its stored key, and `precision` is the
        // number of places in force after OK. A case with a choice of -1 and nothing typed presses
        // OK on the sheet as it opened.
        const char* what;
        const wchar_t* before;
        int choice;           // the list entry picked; -1 none
        const wchar_t* typed; // or typed into its edit
        const wchar_t* kept;
        int precision;
    };
    // The text and the number in force can differ: "10" is kept as typed, but prices are printed
    // with 6 places. In the first case the unknown "9" is replaced by "Use Global" merely because
    // OK was pressed.
    const Case cases[] = {
        {"a text the list lacks shown as Use Global", L"9", -1, nullptr, L"Use Global", 2},
        {"Use Global over an empty text", L"", -1, nullptr, L"", 2},
        {"a number picked", L"", 1, nullptr, L"3", 3},
        {"Use Global picked", L"4", 5, nullptr, L"Use Global", 2},
        {"six", L"Use Global", 4, nullptr, L"6", 6},
        {"ten typed", L"", -1, L"10", L"10", 6},
    };
    // The first row's last price is formatted again with the places.
    CSwRow* row = view.RowAt(0);
    ASSERT_NE(row, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.LocalPrec = c.before;
        // LocalPrec was set directly, so the number of places is worked out again first and the
        // texts are formatted with it second; the reverse order would format with the previous
        // case's places.
        view.ComputePrecision();
        view.RefreshRowTexts();
        RunSheet(view, [&](CPropertySheet& sheet) {
            CSwGeneralPg& general = PageOf<CSwGeneralPg>(sheet, 0);
            if (c.choice >= 0)
                Choose(general, CSwGeneralPg::PrecisionId, c.choice);
            if (c.typed != nullptr)
                general.SetDlgItemText(CSwGeneralPg::PrecisionId, c.typed);
        });
        EXPECT_EQ(std::wstring(view.LocalPrec.GetString()), c.kept);
        EXPECT_EQ(view.Precision, c.precision);
        EXPECT_EQ(std::wstring(GetKey(frame->SectionName, _T("LocalPrec")).GetString()), c.kept);
        // The expected text is built from the row's current price, not a fixed one, so the row
        // must be linked to a quote before it is read.
        ASSERT_NE(row->Quote, nullptr);
        CString last;
        last.Format(_T("%.*f"), c.precision, row->Quote->LastPrice);
        EXPECT_EQ(std::wstring(row->GetText(CSwRow::TextLast)), std::wstring(last.GetString()));
    }

    // "Font...": screen fonts that exist, no effects, no script; the label
    // and then the list take the choice. "Defaults" shows the program's.
    auto& fonts = qel::settings::PageFontDialogRunner();
    // `fonts` refers to a runner shared by the whole program, so the old one is copied here and
    // put back once the sheet has closed.
    const auto savedFonts = fonts;
    DWORD flags = 0;
    fonts = [&](CFontDialog& dialog) -> INT_PTR {
        flags = dialog.m_cf.Flags;
        // The replacement fills in the dialog as a user's choice would. iPointSize counts tenths
        // of a point, so 120 is the "12 pt" expected in the label.
        std::wcscpy(dialog.m_lf.lfFaceName, L"Courier New");
        dialog.m_lf.lfHeight = -16;
        dialog.m_lf.lfWeight = FW_BOLD;
        dialog.m_lf.lfItalic = TRUE;
        dialog.m_cf.iPointSize = 120;
        return IDOK;
    };
    RunSheet(view, [&](CPropertySheet& sheet) {
        CSwGeneralPg& general = PageOf<CSwGeneralPg>(sheet, 0);
        Press(general, CSwGeneralPg::FontId);
        CString label;
        general.GetDlgItemText(CSwGeneralPg::FontTextId, label);
        EXPECT_EQ(std::wstring(label.GetString()), L"Courier New 12 pt Bold Italic");
    });
    fonts = savedFonts;
    // The flags were noted while the dialog was being run and are checked only now, after the
    // runner has been restored.
    EXPECT_NE(flags & CF_SCREENFONTS, 0u);
    EXPECT_NE(flags & CF_FORCEFONTEXIST, 0u);
    EXPECT_NE(flags & CF_NOSCRIPTSEL, 0u);
    EXPECT_EQ(flags & CF_EFFECTS, 0u);
    // The label showed the choice while the sheet was open; this looks at the font the list really
    // uses after OK.
    LOGFONT shown{};
    ASSERT_NE(view.ListFont, nullptr);
    view.ListFont->GetLogFont(&shown);
    EXPECT_EQ(std::wstring(shown.lfFaceName), L"Courier New");
    EXPECT_EQ(shown.lfWeight, FW_BOLD);
    // This run is cancelled: it only reads the label that Defaults puts up, and the window keeps
    // its chosen font.
    RunSheet(view, [&](CPropertySheet& sheet) {
        CSwGeneralPg& general = PageOf<CSwGeneralPg>(sheet, 0);
        Press(general, CSwGeneralPg::DefaultsId);
        CString label;
        general.GetDlgItemText(CSwGeneralPg::FontTextId, label);
        EXPECT_EQ(label, qel::settings::DescribeScreenFont(H.Global->Font));
    }, false);
}

// Two windows start with different places and highlight lengths, so a value that travels can be
// told from one that stays. "Changes only" is tried first, because "All settings" would make the
// two alike and leave nothing to compare.
TEST_F(SwSettingsPages, PropagatedFromTheSheetToTheOtherWatchLists)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CStockWatchFrame* first = OpenFromMenu();
    // The key is written after the first window has opened and before the second does, so only the
    // second starts with a length of 6.
    SetKey(_T("StockWatch-0"), _T("HiliteDuration"), _T("6"));
    CStockWatchFrame* second = OpenFromMenu();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->View->LocalPrec = _T("");
    second->View->LocalPrec = _T("4");
    // LocalPrec was assigned directly, so Precision has to be computed from it before it can serve
    // as the value that must not change.
    second->View->ComputePrecision();
    // "Changes only": the scheme picked goes, the decimal places left at
    // "Use Global" do not.
    RunSheet(*first->View, [&](CPropertySheet& sheet) {
        CSwGeneralPg& general = PageOf<CSwGeneralPg>(sheet, 0);
        Choose(general, CSwGeneralPg::SchemeId, 2); // "Snow"
        Check(general, CSwGeneralPg::PropagateId, true);
        Choose(general, CSwGeneralPg::PropagateModeId, 1);
    });
    // Messages still waiting are handled before the second window is looked at.
    qel::gui::PumpPending();
    // Entry 2 of the scheme list arrives as its stored code, 7.
    EXPECT_EQ(second->View->Settings.SkinTheme, 7);
    EXPECT_EQ(second->View->Settings.FirstColor, RGB(255, 255, 255));
    EXPECT_EQ(std::wstring(second->View->LocalPrec.GetString()), L"4");
    EXPECT_EQ(second->View->Precision, 4);
    // The first window's highlight length (0, shown as 0 seconds) was left
    // alone: the other keeps its own.
    EXPECT_TRUE(GetPrivateProfileString(_T("StockWatch-Prop"), _T("HiliteDuration"), _T(""), _T(".\\$QelDef.ini"))
                    .IsEmpty());
    EXPECT_EQ(second->View->Settings.HiliteDuration, 6);
    // "All settings": everything, the decimal places too.
    RunSheet(*first->View, [&](CPropertySheet& sheet) {
        CSwGeneralPg& general = PageOf<CSwGeneralPg>(sheet, 0);
        // Entry 3 was picked here and the scheme was not touched; the mode below sends the places
        // because it sends everything.
        Choose(general, CSwGeneralPg::PrecisionId, 3); // "5"
        Check(general, CSwGeneralPg::PropagateId, true);
        Choose(general, CSwGeneralPg::PropagateModeId, 0);
    });
    qel::gui::PumpPending();
    EXPECT_EQ(std::wstring(second->View->LocalPrec.GetString()), L"5");
    EXPECT_EQ(second->View->Precision, 5);
}

// "All settings" makes every other watch list like this one in scheme,
// sort interval and columns (display order and widths), and leaves each its
// own list file and link group.
TEST_F(SwSettingsPages, AllSettingsCopyTheColumnsAndTheSortButNotTheListOrTheLink)
{
    CStockWatchFrame* first = Open();
    ASSERT_NE(first, nullptr) << H.LogText();
    // The second window needs a list of its own. Its key has to be stored before the window opens,
    // since the window takes its file from there.
    const CString otherList = WriteList({_T("MSFT")}, "other.stk");
    SetKey(_T("StockWatch-0"), _T("StockFile"), otherList);
    CStockWatchFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr) << H.LogText();
    // A link colour of its own, as the link colour list gives one.
    const int link = H.Global->Settings.GetFreeWindowGroup();
    // The second window gets a group that differs from the first one's, and the next line insists
    // on it; with equal groups the check at the end would prove nothing.
    second->LinkGroup = link;
    ASSERT_NE(link, first->LinkGroup);
    // The first window's columns as its header was left: Last dragged
    // before Sym and widened.
    CListCtrl& list = first->View->GetListCtrl();
    // The order array covers ListColumns entries, the full number the list control holds, whereas
    // the widths below are compared for DataColumns only. The control needs the array and the
    // count to match.
    std::array<int, CStockWatchView::ListColumns> order{};
    list.GetColumnOrderArray(order.data(), CStockWatchView::ListColumns);
    // The array holds column numbers by position, so swapping the first two entries puts column 1
    // in front; the check for secondOrder[0] == 1 below reads the same thing back.
    std::swap(order[0], order[1]);
    list.SetColumnOrderArray(CStockWatchView::ListColumns, order.data());
    list.SetColumnWidth(1, 91);
    RunSheet(*first->View, [&](CPropertySheet& sheet) {
        CSwGeneralPg& general = PageOf<CSwGeneralPg>(sheet, 0);
        Choose(general, CSwGeneralPg::SchemeId, 2); // "Snow"
        CCheckListBox& columns = *static_cast<CCheckListBox*>(general.GetDlgItem(CSwGeneralPg::ColumnsId));
        // One column is turned on and one off, so both directions are seen to travel: 10 must
        // arrive with the width of a column shown again and 7 with 0.
        columns.SetCheck(10, 1); // Open shown
        columns.SetCheck(7, 0);  // Vol hidden
        Check(general, CSwGeneralPg::PropagateId, true);
        Choose(general, CSwGeneralPg::PropagateModeId, 0);
        sheet.SetActivePage(1);
        CSwMiscPg& misc = PageOf<CSwMiscPg>(sheet, 1);
        // Ticking the box picks "10 seconds" by itself, so the interval is chosen after it; the
        // other way round the choice could be replaced.
        Check(misc, CSwMiscPg::AutoSortId, true);
        Choose(misc, CSwMiscPg::IntervalId, 4); // 30 seconds
    });
    qel::gui::PumpPending();
    CListCtrl& other = second->View->GetListCtrl();
    std::array<int, CStockWatchView::ListColumns> firstOrder{}, secondOrder{};
    list.GetColumnOrderArray(firstOrder.data(), CStockWatchView::ListColumns);
    other.GetColumnOrderArray(secondOrder.data(), CStockWatchView::ListColumns);
    // The orders are compared whole, and then the first entry by itself, so two windows that both
    // kept the old order would not pass.
    EXPECT_EQ(secondOrder, firstOrder);
    EXPECT_EQ(secondOrder[0], 1) << "Last first";
    for (int column = 0; column < CStockWatchView::DataColumns; ++column)
        EXPECT_EQ(other.GetColumnWidth(column), list.GetColumnWidth(column)) << column;
    EXPECT_EQ(other.GetColumnWidth(1), 91);
    EXPECT_EQ(other.GetColumnWidth(10), 70);
    EXPECT_EQ(other.GetColumnWidth(7), 0);
    EXPECT_EQ(second->View->Settings.SkinTheme, first->View->Settings.SkinTheme);
    EXPECT_EQ(other.GetBkColor(), RGB(255, 255, 255)) << "the scheme's first colour";
    EXPECT_EQ(second->View->Settings.SortInterval, 4);
    // The setting alone would not sort anything: the frame's mask must also have the bit for the
    // 30-second tick, here bit 7.
    EXPECT_NE(second->TickMask & (1 << 7), 0) << "sorted every 30 seconds";
    // Even "All settings" stops at what makes the window a list of its own: its file and its link
    // group.
    EXPECT_EQ(second->View->ListFile, otherList);
    EXPECT_EQ(second->LinkGroup, link);
    // The shared values are the receiving window's own now.
    EXPECT_EQ(GetKey(second->SectionName, _T("SortInterval")), CString(_T("4")));
}

// The first run walks through the page's checks in a fixed order, and each step relies on the
// values the last one left in the controls. Its last values are then read back from the window,
// and a second run tries Defaults with the ListOE switch on.
TEST_F(SwSettingsPages, TheMiscellaneousPageChecksWhatItIsLeftWith)
{
    CStockWatchFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    view.Settings.AlertDuration = 0;
    // The stored highlight length is one more than the seconds shown, so 4 opens as "3".
    view.Settings.HiliteDuration = 4;
    view.Settings.FiniteHilite = true;
    RunSheet(view, [&](CPropertySheet& sheet) {
        sheet.SetActivePage(1);
        CSwMiscPg& misc = PageOf<CSwMiscPg>(sheet, 1);
        EXPECT_EQ(std::wstring(ComboText(misc, CSwMiscPg::AlertDurationId).GetString()), L"Infinite");
        CString seconds;
        misc.GetDlgItemText(CSwMiscPg::SecondsId, seconds);
        EXPECT_EQ(std::wstring(seconds.GetString()), L"3");
        // Without the ListOE switch ten actions; the side box only for
        // "Open Level I".
        EXPECT_EQ(ComboOf(misc, CSwMiscPg::DoubleClickId).GetCount(), 10);
        // The side box has to follow each choice at once, so the loop goes through the whole list;
        // only entry 4, "Open Level I", may enable it.
        for (int action = 0; action < 10; ++action) {
            Choose(misc, CSwMiscPg::DoubleClickId, action);
            EXPECT_EQ(misc.GetDlgItem(CSwMiscPg::ColDblClkId)->IsWindowEnabled() != FALSE, action == 4) << action;
        }
        // A valid action is left selected, because the page refuses to be left without one and the
        // checks below expect other messages.
        Choose(misc, CSwMiscPg::DoubleClickId, 1);

        // The alert duration as typed.
        struct Case {
            const wchar_t* text;
            bool refused;
        };
        // The cases stand on both sides of the limits 1 and 5000, with an empty text and a text
        // with a letter between them. The accepted 5000 comes last, so its value can be read from
        // the page afterwards.
        for (const Case& c : {Case{L"0", true}, Case{L"5001", true}, Case{L"", true}, Case{L"12a", true},
                              Case{L"5000", false}}) {
            // The selection is cleared first, so the page has to read the typed text and not a
            // list entry that is still selected.
            ComboOf(misc, CSwMiscPg::AlertDurationId).SetCurSel(-1);
            misc.SetDlgItemText(CSwMiscPg::AlertDurationId, c.text);
            const CString box = Leave(sheet);
            EXPECT_EQ(!box.IsEmpty(), c.refused) << std::wstring(c.text);
            // An empty text is refused with a different message, so it is left out of the check
            // for the range.
            if (c.refused && std::wstring(c.text) != L"") {
                EXPECT_NE(std::wstring(box.GetString()).find(L"from 1 to 5000"), std::wstring::npos);
            }
        }
        EXPECT_EQ(misc.m_alertDuration, 5000);
        // Entry 0 is "Infinite", which the page keeps as 0 even though a typed "0" is refused.
        ComboOf(misc, CSwMiscPg::AlertDurationId).SetCurSel(0);
        EXPECT_TRUE(Leave(sheet).IsEmpty());
        EXPECT_EQ(misc.m_alertDuration, 0) << "\"Infinite\"";

        // "Specific" needs a second; type "None" skips the duration checks.
        misc.SetDlgItemText(CSwMiscPg::SecondsId, _T("0"));
        EXPECT_EQ(std::wstring(Leave(sheet).GetString()), L"Please enter a highlight duration.");
        // The seconds still read "0" here, yet the message asks for a selection, so the choice of
        // a duration is checked before its number.
        ComboOf(misc, CSwMiscPg::DurationId).SetCurSel(-1);
        EXPECT_EQ(std::wstring(Leave(sheet).GetString()), L"Please select a highlight duration.");
        // The duration is still unselected, and the page can be left all the same because nothing
        // is highlighted.
        Choose(misc, CSwMiscPg::TypeId, 0);
        EXPECT_FALSE(misc.GetDlgItem(CSwMiscPg::StyleId)->IsWindowEnabled());
        EXPECT_TRUE(Leave(sheet).IsEmpty());
        // "Column" and "Specific" are put back, so the page can be left again when OK is pressed.
        Choose(misc, CSwMiscPg::TypeId, 2);
        Choose(misc, CSwMiscPg::DurationId, 1);

        // The spin never goes below 0 and steps a number.
        StepSeconds(misc, -1);
        misc.GetDlgItemText(CSwMiscPg::SecondsId, seconds);
        EXPECT_EQ(std::wstring(seconds.GetString()), L"0");
        StepSeconds(misc, 1);
        StepSeconds(misc, 1);
        misc.GetDlgItemText(CSwMiscPg::SecondsId, seconds);
        EXPECT_EQ(std::wstring(seconds.GetString()), L"2");

        // Auto-sort checked picks "10 seconds"; the imbalance colours follow
        // their boxes.
        Check(misc, CSwMiscPg::AutoSortId, true);
        // This entry is the source of the SortInterval of 2 read after OK.
        EXPECT_EQ(std::wstring(ComboText(misc, CSwMiscPg::IntervalId).GetString()), L"10 seconds");
        EXPECT_FALSE(misc.GetDlgItem(1010)->IsWindowEnabled());
        Check(misc, 1235, true);
        EXPECT_TRUE(misc.GetDlgItem(1010)->IsWindowEnabled());
    });
    EXPECT_EQ(view.Settings.SortInterval, 2);
    // The spin left "2" in the edit, which is stored as 3.
    EXPECT_EQ(view.Settings.HiliteDuration, 3);
    EXPECT_EQ(view.Settings.AlertDuration, 0);
    EXPECT_TRUE(view.Settings.HiliteBuy);

    // With the switch the list has "Open List OE"; Defaults resets the
    // choices but not the alert duration's text.
    H.Global->CmdLine.ListOe = true;
    view.Settings.AlertDuration = 30;
    RunSheet(view, [&](CPropertySheet& sheet) {
        sheet.SetActivePage(1);
        CSwMiscPg& misc = PageOf<CSwMiscPg>(sheet, 1);
        EXPECT_EQ(ComboOf(misc, CSwMiscPg::DoubleClickId).GetCount(), 11);
        // Defaults over a cleared seconds edit raises no box; the interval
        // shown stays.
        Choose(misc, CSwMiscPg::DurationId, 1);
        // An empty seconds edit cannot be read as a number, so Defaults has to overwrite it
        // without first reading it in a way that raises a box.
        misc.SetDlgItemText(CSwMiscPg::SecondsId, _T(""));
        Check(misc, CSwMiscPg::AutoSortId, true);
        Choose(misc, CSwMiscPg::IntervalId, 4);
        // Boxes recorded earlier are thrown away, so that the empty list checked below speaks for
        // this press alone. The answer queued next is there in case a box does come up, and is
        // cleared afterwards so that no later box takes it.
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Press(misc, CSwMiscPg::DefaultsId);
        qel::gui::ClearMessageBoxAnswers();
        EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
        EXPECT_EQ(std::wstring(ComboText(misc, CSwMiscPg::IntervalId).GetString()), L"30 seconds");
        CString seconds;
        misc.GetDlgItemText(CSwMiscPg::SecondsId, seconds);
        EXPECT_EQ(std::wstring(seconds.GetString()), L"0");
        // The text "30 seconds" stays visible but is disabled and no longer counts: with auto-sort
        // off, OK stores -1.
        EXPECT_FALSE(misc.GetDlgItem(CSwMiscPg::IntervalId)->IsWindowEnabled());
        EXPECT_EQ(std::wstring(ComboText(misc, CSwMiscPg::TypeId).GetString()), L"Column");
        EXPECT_EQ(std::wstring(ComboText(misc, CSwMiscPg::StyleId).GetString()), L"Text");
        EXPECT_EQ(misc.IsDlgButtonChecked(CSwMiscPg::BidAskId), 1u);
        EXPECT_EQ(misc.IsDlgButtonChecked(CSwMiscPg::AutoSortId), 0u);
        EXPECT_EQ(ButtonColour(misc, CSwMiscPg::HighColourId), RGB(255, 255, 0));
        CString alert;
        misc.GetDlgItemText(CSwMiscPg::AlertDurationId, alert);
        EXPECT_EQ(std::wstring(alert.GetString()), L"30");
    });
    H.Global->CmdLine.ListOe = false;
    EXPECT_EQ(view.Settings.SortInterval, -1);
    EXPECT_EQ(view.Settings.HighColor, RGB(255, 255, 0));
    // The stored code is one more than the list index: "Column" is entry 2 and is kept as 3.
    EXPECT_EQ(view.Settings.HiliteType, 3);
}

// Each case stores codes in the window, opens the sheet, reads the texts shown and presses OK
// without an edit. Apart from an interval that the list cannot show, the codes must come back
// unchanged.
TEST_F(SwSettingsPages, TheMiscellaneousPageOpensOnTheWindowsCodesAndGivesThemBack)
{
    CStockWatchFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    struct Case {
        const char* what;
        int type, style, basedOn, sortInterval;
        const wchar_t *typeText, *styleText, *basedOnText, *interval;
        bool autoSort;
        int keptInterval; // SortInterval after OK
    };
    // Type codes run 1, 2, 3 for "None", "Row" and "Column", while the basis codes have gaps: 22
    // is "Open Chg". An interval of 9 has no entry, so auto-sort opens unchecked and OK turns the
    // 9 into -1, the code for no sorting.
    const Case cases[] = {
        {"row, border, open change", 2, 1, 22, 3, L"Row", L"Border", L"Open Chg", L"15 seconds", true, 3},
        {"none, solid, last", 1, 2, 2, -1, L"None", L"Solid", L"Last", L"", false, -1},
        {"column, text, change", 3, 3, 3, 5, L"Column", L"Text", L"Change", L"60 seconds", true, 5},
        {"an interval outside the list", 3, 3, 3, 9, L"Column", L"Text", L"Change", L"", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.Settings.HiliteType = c.type;
        view.Settings.Hilite = c.style;
        view.Settings.BasedOn = c.basedOn;
        view.Settings.SortInterval = c.sortInterval;
        RunSheet(view, [&](CPropertySheet& sheet) {
            sheet.SetActivePage(1);
            CSwMiscPg& misc = PageOf<CSwMiscPg>(sheet, 1);
            EXPECT_EQ(std::wstring(ComboText(misc, CSwMiscPg::TypeId).GetString()), c.typeText);
            EXPECT_EQ(std::wstring(ComboText(misc, CSwMiscPg::StyleId).GetString()), c.styleText);
            EXPECT_EQ(std::wstring(ComboText(misc, CSwMiscPg::BasedOnId).GetString()), c.basedOnText);
            EXPECT_EQ(std::wstring(ComboText(misc, CSwMiscPg::IntervalId).GetString()), c.interval);
            // The box has no setting of its own: it is checked when SortInterval names an entry of
            // the list, and the interval's control is enabled along with it.
            EXPECT_EQ(misc.IsDlgButtonChecked(CSwMiscPg::AutoSortId) == BST_CHECKED, c.autoSort);
            EXPECT_EQ(misc.GetDlgItem(CSwMiscPg::IntervalId)->IsWindowEnabled() != FALSE, c.autoSort);
        });
        EXPECT_EQ(view.Settings.HiliteType, c.type);
        EXPECT_EQ(view.Settings.Hilite, c.style);
        EXPECT_EQ(view.Settings.BasedOn, c.basedOn);
        EXPECT_EQ(view.Settings.SortInterval, c.keptInterval);
    }
}

// Each case starts from a page that can be left, spoils one control and expects that control's
// message and the focus on it. An accepted page at the end shows that the refusals leave nothing
// behind.
TEST_F(SwSettingsPages, EachRefusalOfTheMiscellaneousPageNamesItsControl)
{
    CStockWatchFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    view.Settings.AlertDuration = 5;
    RunSheet(view, [&](CPropertySheet& sheet) {
        sheet.SetActivePage(1);
        CSwMiscPg& misc = PageOf<CSwMiscPg>(sheet, 1);
        // A page that leaves: highlighting by column for 3 seconds.
        const auto good = [&] {
            // These lines set back each control that a case below spoils. A case added for another
            // control needs its own line here, or its spoiled value would carry over into the next
            // case.
            Choose(misc, CSwMiscPg::TypeId, 2);
            Choose(misc, CSwMiscPg::DurationId, 1);
            misc.SetDlgItemText(CSwMiscPg::SecondsId, _T("3"));
            Choose(misc, CSwMiscPg::SymbolsId, 0);
            Check(misc, CSwMiscPg::AutoSortId, false);
            Choose(misc, CSwMiscPg::DoubleClickId, 1);
            misc.SetDlgItemText(CSwMiscPg::AlertDurationId, _T("5"));
        };
        struct Case {
            const char* what;
            // The callback changes the open page, so the cases are built inside the sheet's run,
            // where `misc` can be captured.
            std::function<void()> spoil;
            const wchar_t* text;
            int focus;
        };
        const Case cases[] = {
            {"auto-sort without an interval",
             [&] {
                 // CheckDlgButton ticks the box without notifying the page, so the page does not
                 // pick an interval in answer; the selection is then cleared to leave the box
                 // ticked with nothing chosen.
                 misc.CheckDlgButton(CSwMiscPg::AutoSortId, BST_CHECKED);
                 ComboOf(misc, CSwMiscPg::IntervalId).SetCurSel(-1);
             },
             L"Please select an auto-sort interval.", CSwMiscPg::IntervalId},
            {"no double-click action", [&] { ComboOf(misc, CSwMiscPg::DoubleClickId).SetCurSel(-1); },
             L"Please select a double-click action.", CSwMiscPg::DoubleClickId},
            {"no highlight duration", [&] { ComboOf(misc, CSwMiscPg::DurationId).SetCurSel(-1); },
             L"Please select a highlight duration.", CSwMiscPg::DurationId},
            {"a specific duration of 0 seconds", [&] { misc.SetDlgItemText(CSwMiscPg::SecondsId, _T("0")); },
             L"Please enter a highlight duration.", CSwMiscPg::SecondsId},
            {"no symbols choice", [&] { ComboOf(misc, CSwMiscPg::SymbolsId).SetCurSel(-1); },
             L"Please select the symbols to highlight.", CSwMiscPg::SymbolsId},
            {"no alert duration", [&] { misc.SetDlgItemText(CSwMiscPg::AlertDurationId, _T("  ")); },
             L"Please enter or select an alert duration.", CSwMiscPg::AlertDurationId},
            {"an alert duration of 0", [&] { misc.SetDlgItemText(CSwMiscPg::AlertDurationId, _T("0")); },
             L"Invalid alert duration.  Please enter a number from 1 to 5000, or choose \"Infinite\".",
             CSwMiscPg::AlertDurationId},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // The page is repaired before it is spoiled, so just one control is wrong and the
            // message cannot come from an earlier case.
            good();
            c.spoil();
            EXPECT_EQ(std::wstring(Leave(sheet).GetString()), c.text);
            // A refusal must also keep the sheet on this page, since the control at fault is on
            // it.
            EXPECT_EQ(sheet.GetActiveIndex(), 1);
            const HWND focus = ::GetFocus();
            const HWND control = misc.GetDlgItem(c.focus)->GetSafeHwnd();
            // In a combo box with an edit the focus lies on the edit inside, whose parent is the
            // control, so either window is accepted.
            EXPECT_TRUE(focus == control || ::GetParent(focus) == control) << "the focus is on the control";
        }
        good();
        EXPECT_TRUE(Leave(sheet).IsEmpty());

        // "Infinite" chosen, then a number typed over it: the number counts,
        // and the edit takes digits only.
        Choose(misc, CSwMiscPg::AlertDurationId, 0);
        // The edit inside the combo box is its child window; the characters have to go there to
        // pass its filter.
        CWnd* edit = misc.GetDlgItem(CSwMiscPg::AlertDurationId)->GetWindow(GW_CHILD);
        ASSERT_NE(edit, nullptr);
        // Selecting the whole text makes the first digit replace "Infinite" instead of being added
        // to it.
        static_cast<CEdit*>(edit)->SetSel(0, -1);
        // Of the four characters the letter and the minus are dropped, which leaves "30".
        for (wchar_t ch : std::wstring(L"3x0-"))
            edit->SendMessage(WM_CHAR, ch, 0);
        CString typed;
        edit->GetWindowText(typed);
        EXPECT_EQ(std::wstring(typed.GetString()), L"30");
        EXPECT_TRUE(Leave(sheet).IsEmpty());
        // The number typed wins over the entry chosen before it, which would have given 0.
        EXPECT_EQ(misc.m_alertDuration, 30);
    });
    EXPECT_EQ(view.Settings.AlertDuration, 30);
    EXPECT_EQ(view.Settings.HiliteDuration, 4) << "3 seconds shown, stored plus one";
    EXPECT_TRUE(view.Settings.FiniteHilite);
    // Entry 0 of the symbols list, set by `good`, is the one stored as HiliteAll.
    EXPECT_TRUE(view.Settings.HiliteAll);
}

// Both runs are cancelled, so the window's settings play no part afterwards. The first covers the
// enable rules and the arrows, the second the side box with the longer action list.
TEST_F(SwSettingsPages, TheMiscellaneousPageFollowsItsControlsWhenIdleAndStepsItsSeconds)
{
    CStockWatchFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    RunSheet(*frame->View, [&](CPropertySheet& sheet) {
        sheet.SetActivePage(1);
        CSwMiscPg& misc = PageOf<CSwMiscPg>(sheet, 1);
        // The sheet's idle pass applies the enable rules to a choice made
        // without a notification.
        struct Rule {
            int type; // list index: "None", "Row", "Column"
            bool style, basedOn, bidAsk;
        };
        // "None" disables all three controls. "Row" enables the style and the basis, "Column" the
        // style and the bid/ask box, so the basis and the bid/ask box are never enabled together.
        for (const Rule& r : {Rule{0, false, false, false}, Rule{1, true, true, false}, Rule{2, true, false, true}}) {
            SCOPED_TRACE(r.type);
            // SetCurSel alone leaves the page unaware of the change, so the idle message sent next
            // is what has to bring the controls into line.
            ComboOf(misc, CSwMiscPg::TypeId).SetCurSel(r.type);
            sheet.SendMessage(WM_KICKIDLE, 0, 0);
            EXPECT_EQ(misc.GetDlgItem(CSwMiscPg::StyleId)->IsWindowEnabled() != FALSE, r.style);
            EXPECT_EQ(misc.GetDlgItem(CSwMiscPg::BasedOnId)->IsWindowEnabled() != FALSE, r.basedOn);
            EXPECT_EQ(misc.GetDlgItem(CSwMiscPg::BidAskId)->IsWindowEnabled() != FALSE, r.bidAsk);
        }
        // H and L with "Row" and "High Price, Low Price".
        Choose(misc, CSwMiscPg::TypeId, 1);
        // Ticking the box enables the high colour, and clearing it disables the low one: the two
        // checks take one button each way.
        Check(misc, CSwMiscPg::HighLowId, true);
        EXPECT_TRUE(misc.GetDlgItem(CSwMiscPg::HighColourId)->IsWindowEnabled());
        Check(misc, CSwMiscPg::HighLowId, false);
        EXPECT_FALSE(misc.GetDlgItem(CSwMiscPg::LowColourId)->IsWindowEnabled());

        // The arrows: the number (trailing blanks ignored) one up or down,
        // never below 0, all of it selected.
        struct Step {
            const wchar_t* before;
            int delta;
            const wchar_t* after;
        };
        // An empty edit counts as 0, so one step up gives "1" and one step down stays at "0". "7
        // " is read as 7 and becomes "8", without the blanks.
        for (const Step& c : {Step{L"", -1, L"0"}, Step{L"0", -1, L"0"}, Step{L"7  ", 1, L"8"}, Step{L"12", -1, L"11"},
                              Step{L"", 1, L"1"}}) {
            SCOPED_TRACE(std::wstring(c.before));
            misc.SetDlgItemText(CSwMiscPg::SecondsId, c.before);
            StepSeconds(misc, c.delta);
            CString seconds;
            misc.GetDlgItemText(CSwMiscPg::SecondsId, seconds);
            EXPECT_EQ(std::wstring(seconds.GetString()), c.after);
            // Both ends start at -1, which no selection of a filled edit returns, so the values
            // compared must come from GetSel.
            int from = -1, to = -1;
            static_cast<CEdit*>(misc.GetDlgItem(CSwMiscPg::SecondsId))->GetSel(from, to);
            EXPECT_EQ(from, 0);
            // The selection has to end at the text's length, so that typing after a click on an
            // arrow replaces the number.
            EXPECT_EQ(to, seconds.GetLength());
        }
    }, false);

    // With the ListOE switch the side box also follows "Open List OE".
    H.Global->CmdLine.ListOe = true;
    RunSheet(*frame->View, [&](CPropertySheet& sheet) {
        sheet.SetActivePage(1);
        CSwMiscPg& misc = PageOf<CSwMiscPg>(sheet, 1);
        // The switch adds entry 10, so the loop runs over eleven entries; entry 4 keeps its effect
        // and the new one shares it.
        for (int action = 0; action <= 10; ++action) {
            Choose(misc, CSwMiscPg::DoubleClickId, action);
            EXPECT_EQ(misc.GetDlgItem(CSwMiscPg::ColDblClkId)->IsWindowEnabled() != FALSE, action == 4 || action == 10)
                << action;
        }
        CString last;
        ComboOf(misc, CSwMiscPg::DoubleClickId).GetLBText(10, last);
        EXPECT_EQ(std::wstring(last.GetString()), L"Open List OE");
    }, false);
    H.Global->CmdLine.ListOe = false;
}

// The checks ask only that each picture could be taken and written beside the test program; the
// pictures are not compared with stored ones.
TEST_F(SwSettingsPages, BothPagesAndTheAlertLegendAsDrawn)
{
    CStockWatchFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // The legend: each row's icon drawn in its first cell.
    frame->SendMessage(WM_COMMAND, stockwatch::AlertLegendCommand);
    // Waiting messages are handled before the window is looked at, and again after the move, so
    // the picture shows it laid out and painted at its new size.
    qel::gui::PumpPending();
    ASSERT_NE(frame->Legend(), nullptr);
    frame->Legend()->MoveWindow(40, 40, 260, 380);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->Legend()->GetSafeHwnd(),
                                          qel::Utf8ToWide(Picture("stock-watch-legend.png").c_str())));
    // The legend is closed before the sheet opens, because both are moved to the same corner and
    // one could cover the other.
    frame->Legend()->DestroyWindow();
    qel::gui::PumpPending();
    RunSheet(*frame->View, [&](CPropertySheet& sheet) {
        sheet.MoveWindow(40, 40, 520, 460);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.GetSafeHwnd(),
                                              qel::Utf8ToWide(Picture("stock-watch-settings.png").c_str())));
        // The second page is brought forward and painted before it is grabbed, as the picture
        // shows the sheet with its active page only.
        sheet.SetActivePage(1);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.GetSafeHwnd(),
                                              qel::Utf8ToWide(Picture("stock-watch-settings-misc.png").c_str())));
    }, false);
}

} // namespace
