// The stock watch's settings sheet: its two pages over the window's list
// of 64 columns (schemes, picked colours, Defaults, the decimal places, the
// leaving checks, the spin and the double-click list), OK through the
// window (a column shown again is 70 wide); both pages and the alert
// legend grabbed.
#include "StockWatchFixture.h"
#include "../../trading/SheetTesting.h"

#include "FrontEnd/Manager/core/app/marketdata/SwSettingsPages.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/StdCtrl.h"

namespace {

using namespace stockwatch_test;
using sheettest::Check;
using sheettest::ComboOf;
using sheettest::ComboText;
using sheettest::Press;

void Choose(CWnd& page, int id, int index)
{
    ComboOf(page, id).SetCurSel(index);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(id)->GetSafeHwnd()));
}

COLORREF ButtonColour(CWnd& page, int id)
{
    return static_cast<CColourButton*>(CWnd::FromHandle(::GetDlgItem(page.m_hWnd, id)))->GetColor();
}

std::string Picture(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

class SwSettingsPages : public StockWatchWindow {
protected:
    // The window's settings command with the sheet open modeless: `edit`
    // on the open sheet, then OK (when `ok`) or Cancel.
    void RunSheet(CStockWatchView& view, const std::function<void(CPropertySheet&)>& edit, bool ok = true)
    {
        H.Global->ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
            EXPECT_TRUE(sheet->Create(H.Frame.get()));
            sheet->ShowWindow(SW_SHOW);
            sheet->SetActivePage(1);
            sheet->SetActivePage(0);
            qel::gui::PumpPending();
            if (edit)
                edit(*sheet);
            if (!ok)
                return IDCANCEL;
            sheet->PressButton(PSBTN_OK);
            return IDOK;
        };
        view.OnSettings();
        H.Global->ModalSheetHook = nullptr;
    }
    template <class Page> static Page& PageOf(CPropertySheet& sheet, int index)
    {
        return *dynamic_cast<Page*>(sheet.GetPage(index));
    }
    static CString Leave(CPropertySheet& sheet) { return LeaveActivePage(sheet, CSwMiscPg::Caption); }
    CStockWatchFrame* Open()
    {
        CStockWatchFrame* frame = OpenOnList({_T("AAPL"), _T("IBM")});
        return frame != nullptr && frame->View != nullptr ? frame : nullptr;
    }
};

TEST_F(SwSettingsPages, TheGeneralPageSchemesColoursDefaultsAndColumns)
{
    CStockWatchFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    // A scheme outside 0 to 10 opens as "Dark"; an unknown precision as
    // "Use Global".
    for (int theme : {100, 57}) {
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
            EXPECT_EQ(columns.GetCheck(3), view.GetListCtrl().GetColumnWidth(3) > 0 ? 1 : 0);
        }, false);
    }

    // "Snow" paints the buttons; a colour picked by hand makes it "Custom",
    // stored as 10.
    view.GetListCtrl().SetColumnWidth(12, 0);
    RunSheet(view, [&](CPropertySheet& sheet) {
        CSwGeneralPg& general = PageOf<CSwGeneralPg>(sheet, 0);
        Choose(general, CSwGeneralPg::SchemeId, 2);
        EXPECT_EQ(std::wstring(ComboText(general, CSwGeneralPg::SchemeId).GetString()), L"Snow");
        EXPECT_EQ(ButtonColour(general, 1024), RGB(255, 255, 255));
        EXPECT_EQ(ButtonColour(general, 1005), RGB(192, 0, 0));
        EXPECT_EQ(ButtonColour(general, 1003), RGB(0, 0, 0));
        static_cast<CColourButton*>(CWnd::FromHandle(::GetDlgItem(general.m_hWnd, 1003)))->SetColor(RGB(1, 2, 3));
        general.SendMessage(WM_COLOUR_SELENDOK, RGB(1, 2, 3), 1003);
        EXPECT_EQ(std::wstring(ComboText(general, CSwGeneralPg::SchemeId).GetString()), L"Custom");
        CCheckListBox& columns = *static_cast<CCheckListBox*>(general.GetDlgItem(CSwGeneralPg::ColumnsId));
        columns.SetCheck(12, 1);
        ComboOf(general, CSwGeneralPg::PrecisionId).SetCurSel(2);
    });
    EXPECT_EQ(view.Settings.SkinTheme, 10);
    EXPECT_EQ(view.Settings.TextColor, RGB(1, 2, 3));
    EXPECT_EQ(view.Settings.FirstColor, RGB(255, 255, 255));
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(12), 70) << "a column shown again";
    EXPECT_EQ(std::wstring(view.LocalPrec.GetString()), L"4");
    EXPECT_EQ(std::wstring(GetKey(frame->SectionName, _T("SkinTheme")).GetString()), L"10");

    // Defaults: "Dark", "Use Global", no grid lines, column 3 unchecked;
    // the propagation mode follows its box.
    RunSheet(view, [&](CPropertySheet& sheet) {
        CSwGeneralPg& general = PageOf<CSwGeneralPg>(sheet, 0);
        EXPECT_FALSE(general.GetDlgItem(CSwGeneralPg::PropagateModeId)->IsWindowEnabled());
        Check(general, CSwGeneralPg::PropagateId, true);
        EXPECT_TRUE(general.GetDlgItem(CSwGeneralPg::PropagateModeId)->IsWindowEnabled());
        Check(general, CSwGeneralPg::PropagateId, false);
        Press(general, CSwGeneralPg::DefaultsId);
        EXPECT_EQ(std::wstring(ComboText(general, CSwGeneralPg::SchemeId).GetString()), L"Dark");
        EXPECT_EQ(ButtonColour(general, 1003), RGB(230, 230, 230));
        EXPECT_EQ(general.IsDlgButtonChecked(CSwGeneralPg::GridLinesId), 0u);
        CCheckListBox& columns = *static_cast<CCheckListBox*>(general.GetDlgItem(CSwGeneralPg::ColumnsId));
        for (int column = 0; column < 64; ++column) {
            const bool shown = column <= 9 && column != 3 ? true : column == 14;
            EXPECT_EQ(columns.GetCheck(column), shown ? 1 : 0) << column;
        }
        EXPECT_FALSE(general.FontText().IsEmpty());
    });
    EXPECT_EQ(view.Settings.SkinTheme, 100);
    EXPECT_FALSE(view.Settings.GridLines);
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(3), 0);
    EXPECT_GT(view.GetListCtrl().GetColumnWidth(4), 0);
}

TEST_F(SwSettingsPages, TheMiscellaneousPageChecksWhatItIsLeftWith)
{
    CStockWatchFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    view.Settings.AlertDuration = 0;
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
        for (int action = 0; action < 10; ++action) {
            Choose(misc, CSwMiscPg::DoubleClickId, action);
            EXPECT_EQ(misc.GetDlgItem(CSwMiscPg::ColDblClkId)->IsWindowEnabled() != FALSE, action == 4) << action;
        }
        Choose(misc, CSwMiscPg::DoubleClickId, 1);

        // The alert duration as typed.
        struct Case {
            const wchar_t* text;
            bool refused;
        };
        for (const Case& c : {Case{L"0", true}, Case{L"5001", true}, Case{L"", true}, Case{L"12a", true},
                              Case{L"5000", false}}) {
            ComboOf(misc, CSwMiscPg::AlertDurationId).SetCurSel(-1);
            misc.SetDlgItemText(CSwMiscPg::AlertDurationId, c.text);
            const CString box = Leave(sheet);
            EXPECT_EQ(!box.IsEmpty(), c.refused) << std::wstring(c.text);
            if (c.refused && std::wstring(c.text) != L"") {
                EXPECT_NE(std::wstring(box.GetString()).find(L"from 1 to 5000"), std::wstring::npos);
            }
        }
        EXPECT_EQ(misc.m_alertDuration, 5000);
        ComboOf(misc, CSwMiscPg::AlertDurationId).SetCurSel(0);
        EXPECT_TRUE(Leave(sheet).IsEmpty());
        EXPECT_EQ(misc.m_alertDuration, 0) << "\"Infinite\"";

        // "Specific" needs a second; type "None" skips the duration checks.
        misc.SetDlgItemText(CSwMiscPg::SecondsId, _T("0"));
        EXPECT_EQ(std::wstring(Leave(sheet).GetString()), L"Please enter a highlight duration.");
        ComboOf(misc, CSwMiscPg::DurationId).SetCurSel(-1);
        EXPECT_EQ(std::wstring(Leave(sheet).GetString()), L"Please select a highlight duration.");
        Choose(misc, CSwMiscPg::TypeId, 0);
        EXPECT_FALSE(misc.GetDlgItem(CSwMiscPg::StyleId)->IsWindowEnabled());
        EXPECT_TRUE(Leave(sheet).IsEmpty());
        Choose(misc, CSwMiscPg::TypeId, 2);
        Choose(misc, CSwMiscPg::DurationId, 1);

        // The spin never goes below 0 and steps a number.
        NMUPDOWN step{};
        step.hdr.hwndFrom = misc.GetDlgItem(CSwMiscPg::SpinId)->GetSafeHwnd();
        step.hdr.idFrom = CSwMiscPg::SpinId;
        step.hdr.code = UDN_DELTAPOS;
        step.iDelta = -1;
        misc.SendMessage(WM_NOTIFY, CSwMiscPg::SpinId, reinterpret_cast<LPARAM>(&step));
        misc.GetDlgItemText(CSwMiscPg::SecondsId, seconds);
        EXPECT_EQ(std::wstring(seconds.GetString()), L"0");
        step.iDelta = 1;
        misc.SendMessage(WM_NOTIFY, CSwMiscPg::SpinId, reinterpret_cast<LPARAM>(&step));
        misc.SendMessage(WM_NOTIFY, CSwMiscPg::SpinId, reinterpret_cast<LPARAM>(&step));
        misc.GetDlgItemText(CSwMiscPg::SecondsId, seconds);
        EXPECT_EQ(std::wstring(seconds.GetString()), L"2");

        // Auto-sort checked picks "10 seconds"; the imbalance colours follow
        // their boxes.
        Check(misc, CSwMiscPg::AutoSortId, true);
        EXPECT_EQ(std::wstring(ComboText(misc, CSwMiscPg::IntervalId).GetString()), L"10 seconds");
        EXPECT_FALSE(misc.GetDlgItem(1010)->IsWindowEnabled());
        Check(misc, 1235, true);
        EXPECT_TRUE(misc.GetDlgItem(1010)->IsWindowEnabled());
    });
    EXPECT_EQ(view.Settings.SortInterval, 2);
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
        Press(misc, CSwMiscPg::DefaultsId);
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
    EXPECT_EQ(view.Settings.HiliteType, 3);
}

TEST_F(SwSettingsPages, BothPagesAndTheAlertLegendAsDrawn)
{
    CStockWatchFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // The legend: each row's icon drawn in its first cell.
    frame->SendMessage(WM_COMMAND, stockwatch::AlertLegendCommand);
    qel::gui::PumpPending();
    ASSERT_NE(frame->Legend(), nullptr);
    frame->Legend()->MoveWindow(40, 40, 260, 380);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->Legend()->GetSafeHwnd(),
                                          qel::Utf8ToWide(Picture("stock-watch-legend.png").c_str())));
    frame->Legend()->DestroyWindow();
    qel::gui::PumpPending();
    RunSheet(*frame->View, [&](CPropertySheet& sheet) {
        sheet.MoveWindow(40, 40, 520, 460);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.GetSafeHwnd(),
                                              qel::Utf8ToWide(Picture("stock-watch-settings.png").c_str())));
        sheet.SetActivePage(1);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.GetSafeHwnd(),
                                              qel::Utf8ToWide(Picture("stock-watch-settings-misc.png").c_str())));
    }, false);
}

} // namespace
