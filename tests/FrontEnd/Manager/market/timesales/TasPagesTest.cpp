// The settings sheet's pages and the list dialogs of the time and sales
// window, worked as a person works them.
#include "TimeSalesFixture.h"

#include "../../core/app/dialogs/DialogTestSupport.h"
#include "../../trading/SheetTesting.h"

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/market/timesales/TasIds.h"
#include "FrontEnd/Manager/market/timesales/TasSettingsPages.h"
#include "Platform/Gui/WindowTesting.h"

#include <map>
#include <tuple>

namespace {

using namespace timesales_test;

// Matches the row's whole text, case included, and returns the first match's check value, or -1
// when no row has that text. Since -1 equals neither 0 nor 1, a row missing from the list fails
// the comparisons below instead of passing for an unchecked one.
int CheckOf(CQelCheckListBox& list, const wchar_t* text)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        CString item;
        list.GetText(i, item);
        if (item == text)
            return list.GetCheck(i);
    }
    return -1;
}

// The settings command runs the hook in place of the sheet's modal loop, so the pages exist only
// inside the lambda. What is read from them is copied to locals there and checked after the sheet
// is gone.
TEST_F(TimeSalesWindow, TheSettingsPagesCheckPresetAndRestore)
{
    CTasFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTasGridView& view = *frame->View;
    // A column counts as shown by its width. These four get 50 before the sheet opens, so an
    // unchecked Bid or Ask later comes from the mode button and not from a column that was hidden
    // all along.
    for (int id : {tas::ColBid, tas::ColAsk, tas::ColSize, tas::ColCond})
        view.Grid.SetColumnWidth(view.GridColumnOf(id), 50);
    // Both flags start as true while a fresh window has GridLines false, so "Restore Defaults" on
    // either page has something to change: the list mode must end, the grid lines must survive.
    view.Settings.MultipleSymbols = true;
    view.Settings.GridLines = true;
    std::vector<CString> refusals;
    // Each flag starts at the value the checks at the end reject, so a hook that returns early
    // cannot pass as a success.
    bool trades = false, restoredList = true, gridKept = false, compare = false;
    H.Global->ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
        sheet->Create();
        sheet->ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        auto* general = dynamic_cast<CTasGeneralPage*>(sheet->GetPage(0));
        auto* colors = dynamic_cast<CTasColorPage*>(sheet->GetPage(1));
        if (general == nullptr || colors == nullptr)
            return IDCANCEL;
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet->m_hWnd, qel::Utf8ToWide(PngPath("time-and-sales-general.png").c_str())));
        // The size filter on with a size of 0 keeps the page.
        sheettest::Check(*general, tasids::SizeFilter, true);
        general->SetDlgItemText(tasids::SizeEdit, _T("0"));
        // The entry is the text the page refuses with, or an empty string when the page lets
        // itself be left. The order of the pushes matters: index 0 is the refused size of 0, index
        // 1 the state after "Restore Defaults".
        refusals.push_back(LeaveActivePage(*sheet, L"Time and Sales Settings"));
        general->SetDlgItemText(tasids::SizeEdit, _T("300"));
        // "Trades only" unchecks Bid, Ask and Size and leaves Cond.
        sheettest::Press(*general, tasids::ModeTrades);
        CQelCheckListBox& columns = general->Columns();
        trades = CheckOf(columns, L"Bid") == 0 && CheckOf(columns, L"Ask") == 0 && CheckOf(columns, L"Size") == 0
                 && CheckOf(columns, L"Cond") == 1 && CheckOf(columns, L"Price") == 1 && CheckOf(columns, L"Time") == 1;
        // "Restore Defaults" ends the list mode.
        sheettest::Press(*general, tasids::RestoreDefaults);
        restoredList = general->IsDlgButtonChecked(tasids::MultipleSymbols) == BST_CHECKED;
        refusals.push_back(LeaveActivePage(*sheet, L"Time and Sales Settings"));
        sheet->SetActivePage(1);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet->m_hWnd, qel::Utf8ToWide(PngPath("time-and-sales-colors.png").c_str())));
        // Picks the last radio button of the range, so that the restored CompareBidAsk read below
        // is a real change and not the button that was checked already.
        colors->CheckRadioButton(tasids::CompareBidAsk, tasids::UseLastTick, tasids::UseLastTick);
        sheettest::Press(*colors, tasids::RestoreDefaults);
        gridKept = colors->IsDlgButtonChecked(tasids::ShowGridLines) == BST_CHECKED;
        compare = colors->IsDlgButtonChecked(tasids::CompareBidAsk) == BST_CHECKED;
        // The active page is asked to give up its values while its controls still exist. Its
        // answer decides between IDOK and IDCANCEL, and only an accepted sheet changes the view's
        // settings, which the last three checks depend on.
        const BOOL left = colors->OnKillActive();
        sheet->DestroyWindow();
        return left ? IDOK : IDCANCEL;
    };
    // SendMessage returns after the hook has finished, so the locals it captures by reference are
    // still alive while it runs, and the hook can be removed right after.
    view.SendMessage(WM_COMMAND, tasids::SettingsCommand);
    H.Global->ModalSheetHook = nullptr;
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0], CString(_T("Please enter a filter size.")));
    EXPECT_EQ(refusals[1], CString(_T(""))) << "after Restore Defaults the page is left";
    EXPECT_TRUE(trades);
    EXPECT_FALSE(restoredList);
    EXPECT_TRUE(gridKept) << "Colors \"Restore Defaults\" keeps \"Show grid lines\"";
    EXPECT_TRUE(compare);
    EXPECT_FALSE(view.Settings.MultipleSymbols);
    EXPECT_EQ(view.Settings.Mode, 2);
    EXPECT_TRUE(view.Settings.GridLines);
}

// Works two dialogs that hold their result in Codes in different ways: the markets as one string
// of letters taken from the ticked rows, the exceptions as numbers behind a list of texts.
TEST_F(TimeSalesWindow, TheMarketsAndExceptionDialogs)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTasMarketsDlg markets;
    // One letter stands for one market and its case counts: "Nc" ticks the rows that begin with N
    // and c, and leaves the row with the capital C alone.
    markets.Codes = _T("Nc");
    int n = -1, c = -1, capital = -1;
    dlgtest::RunModal(markets, [&] {
        n = CheckOf(markets.List(), L"N - NYSE EURONEXT");
        c = CheckOf(markets.List(), L"c - CBOE");
        capital = CheckOf(markets.List(), L"C - NSX/ /CHI");
        dlgtest::Click(markets, tasids::ClearAll);
        // Z is ticked before A. Codes built in the order of ticking would be "ZA"; read from the
        // top of the list they are "AZ".
        for (const wchar_t* row : {L"Z - BATS/ /AQN", L"A - AMEX/ /ALP"})
            for (int i = 0; i < markets.List().GetCount(); ++i) {
                CString text;
                markets.List().GetText(i, text);
                if (text == row)
                    markets.List().SetCheck(i, 1);
            }
        dlgtest::Click(markets, IDOK);
    });
    EXPECT_EQ(n, 1);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(capital, 0) << "C and c are different markets";
    EXPECT_EQ(markets.Codes, CString(_T("AZ"))) << "list order, not click order";

    CTasExceptionListDlg exceptions;
    // Sorted as text the rows are 100, 20, 7, because '1' comes before '2' and '2' before '7';
    // sorted as numbers 7 would be first. Codes itself keeps the order given here, and an added
    // code goes to its end.
    exceptions.Codes = {20, 100, 7};
    CString first;
    std::vector<std::string> boxes;
    dlgtest::RunModal(exceptions, [&] {
        exceptions.List().GetText(0, first);
        // The duplicate test compares texts, so "007" is not taken for the listed "7" and is added
        // without a box. As a number it is 7 again, which gives Codes its second 7.
        exceptions.SetDlgItemText(tasids::ExceptionEdit, _T("007"));
        dlgtest::Click(exceptions, tasids::AddButton);
        // Drops the boxes recorded so far, so that the one counted below belongs to the second
        // "20". Its answer is queued first because the box opens while the click is still being
        // handled.
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        exceptions.SetDlgItemText(tasids::ExceptionEdit, _T("20"));
        dlgtest::Click(exceptions, tasids::AddButton);
        boxes = dlgtest::TakeBoxes();
        // The dialog ends with Cancel and Codes still has the added 7: Add writes to Codes at
        // once, and Cancel does not take it back.
        dlgtest::Click(exceptions, IDCANCEL);
    });
    EXPECT_EQ(first, CString(_T("100"))) << "the list is in text order";
    EXPECT_EQ(exceptions.Codes, (std::vector<int>{20, 100, 7, 7})) << "007 is a text of its own";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Exception List|Exception is already on list.");
}

// The skinned fields of the General page, the exception codes dialog it
// opens and the symbol list dialog of a listing window, each opened the way
// the window opens it; the symbol field takes the symbols' case rule (a
// plain key a capital, Shift a small letter after the first character).
TEST_F(TimeSalesWindow, ThePagesAndDialogsUseTheSkinnedFields)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // The window reads its section while it is created, so the value must be in the file before
    // OpenFromMenu. With 8 the window comes up in list mode, which the assertion after opening
    // confirms.
    WritePrivateProfileString(_T("TimeAndSales-1"), _T("TasSettings"), _T("8"), H.Global->LastStateIni);
    *H.Global->KindCounter(105) = 1; // as a layout numbers it
    CTasFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTasGridView& view = *frame->View;
    ASSERT_TRUE(view.Settings.MultipleSymbols);
    // FromHandlePermanent gives only a C++ object attached to the handle and never makes a
    // temporary one. A control without such an object is therefore a null pointer here, each cast
    // fails, and the answer is "plain". The first cast that fits names the class, so the symbol
    // field is tried before the general edit.
    auto classOf = [](CWnd& parent, UINT id) -> std::string {
        HWND handle = ::GetDlgItem(parent.GetSafeHwnd(), static_cast<int>(id));
        if (handle == nullptr)
            return "none";
        CWnd* control = CWnd::FromHandlePermanent(handle);
        if (dynamic_cast<CSymbolEdit*>(control) != nullptr)
            return "symbol edit";
        if (dynamic_cast<CQelEdit*>(control) != nullptr)
            return "edit";
        if (dynamic_cast<CQelCombo*>(control) != nullptr)
            return "combo";
        return "plain";
    };
    // Each dialog the window runs: the template it was made from, its
    // field's class, and what typing made of the field.
    struct Shown {
        std::string field;
        CString typed;
    };
    std::map<UINT, Shown> dialogs;
    // Runs in place of each dialog's modal loop and tells the dialogs apart by their type. The
    // exception dialog arrives while the sheet's hook is still running, because the Codes button
    // is pressed there. A dialog that cannot be created leaves no entry in the map, so its field
    // reads as an empty string below and the comparison fails.
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        if (auto* codes = dynamic_cast<CTasExceptionListDlg*>(dialog)) {
            if (!codes->Create(tasids::ExceptionDialog, frame))
                return IDCANCEL;
            dialogs[tasids::ExceptionDialog].field = classOf(*codes, tasids::ExceptionEdit);
        } else if (auto* symbols = dynamic_cast<CTasSymbolListDlg*>(dialog)) {
            if (!symbols->Create(tasids::SymbolListDialog, frame))
                return IDCANCEL;
            symbols->ShowWindow(SW_SHOW);
            CWnd* edit = symbols->GetDlgItem(tasids::SymbolEdit);
            // Simulated keys go to the window with the focus, so the dialog is shown and its field
            // focused before the first stroke.
            edit->SetFocus();
            // Five strokes, four characters: the leading blank is dropped, plain i, b and m become
            // capitals, and Shift+B gives a small b. The queue is pumped after each stroke so that
            // the field has its text before the next rule is applied.
            for (const auto& [vk, shift, text] : {std::tuple{UINT(' '), false, L" "}, {UINT('I'), false, L"i"},
                                                  {UINT('B'), false, L"b"}, {UINT('M'), false, L"m"},
                                                  {UINT('B'), true, L"B"}}) {
                qel::gui::SimulateKeyStroke(vk, shift ? qel::gui::kInputShift : 0, text);
                qel::gui::PumpPending();
            }
            Shown& shown = dialogs[tasids::SymbolListDialog];
            shown.field = classOf(*symbols, tasids::SymbolEdit);
            edit->GetWindowText(shown.typed);
            EXPECT_TRUE(qel::gui::GrabWindowToPng(symbols->m_hWnd,
                                                  qel::Utf8ToWide(PngPath("time-and-sales-symbol-list.png").c_str())));
        } else {
            return IDCANCEL;
        }
        dialog->DestroyWindow();
        return IDCANCEL;
    };
    std::string combo, sizeEdit;
    H.Global->ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
        sheet->Create();
        sheet->ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        auto* general = dynamic_cast<CTasGeneralPage*>(sheet->GetPage(0));
        if (general == nullptr)
            return IDCANCEL;
        combo = classOf(*general, tasids::LinkSymCombo);
        sizeEdit = classOf(*general, tasids::SizeEdit);
        sheettest::Press(*general, tasids::CodesButton);
        sheet->DestroyWindow();
        return IDCANCEL;
    };
    // This command needs both hooks, since the sheet opens the exception dialog. The dialog hook
    // therefore stays in place until the symbol list command below has run too.
    view.SendMessage(WM_COMMAND, tasids::SettingsCommand);
    H.Global->ModalSheetHook = nullptr;
    frame->SendMessage(WM_COMMAND, tasids::SymbolListCommand);
    H.Global->ModalDialogHook = nullptr;
    EXPECT_EQ(combo, "combo");
    EXPECT_EQ(sizeEdit, "edit");
    EXPECT_EQ(dialogs[tasids::ExceptionDialog].field, "edit");
    EXPECT_EQ(dialogs[tasids::SymbolListDialog].field, "symbol edit");
    EXPECT_EQ(std::wstring(dialogs[tasids::SymbolListDialog].typed.GetString()), L"IBMb")
        << "no leading blank; plain keys capitals, Shift a small letter";
}

} // namespace
