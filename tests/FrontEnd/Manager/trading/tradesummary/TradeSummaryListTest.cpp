// The trade summary's list and frame: cell texts, sorting, the filter, the
// section's keys and the export; the window grabbed.
#include "TradeSummaryFixture.h"

#include "../ModelessDialogRun.h"
#include "../PeerWindowSupport.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/tradesummary/TsSettingsDlg.h"
#include "FrontEnd/Messages/TradeListMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using tradesummary_test::TradeSummaryWindow;

// Each test fills the cache, opens the window and drives it by the messages a user's action would
// cause: commands, header notifications, key strokes and button clicks. Results are read back from
// the list controls, the frame's fields, the state ini and the exported bytes. Dialogs are either
// replaced by a hook (the filter's Editor, ModalDialogHook, the font runner) or really shown
// through ModelessDialogRun, whose callback works on the open dialog. Tests that close and reopen
// the window rely on the ini to carry the settings across.
class TradeSummaryList : public TradeSummaryWindow {
protected:
    // Account AB1 beside the fixture's A1, with 50 IBM bought.
    void AddSecondAccountPosition()
    {
        AddTestAccount(*H.Global, "AB1");
        CItemInfo& other = AddTestRiskItem(*H.Global, "AB1");
        // Built by hand because AddPosition files under A1 only. The share count differs from A1's
        // 100, since Listed leaves out the account and "IBM B 50" must be recognisable as AB1's
        // row.
        auto* position = new CPositionItemEx;
        position->Acct = "AB1";
        position->Sym = "IBM";
        position->SharesBot = 50;
        position->DollarsBot = 500;
        other.Positions.AddTail(position);
    }
    // The window over A1's 100 IBM and AB1's 50.
    CTradeSumFrame* OpenOnTwoAccounts()
    {
        AddSecondAccountPosition();
        AddPosition("IBM", 100, 1000);
        return Open();
    }
};

TEST_F(TradeSummaryList, CellTextsFollowTheDecimalsAndTheRights)
{
    // The separators are fixed so that the expected texts do not depend on the machine's regional
    // settings. The previous format is kept and put back at the end, as it outlives this window.
    const CUserNumberFormat before = SetUserNumberSeparators(L".", L",");
    AddPosition("IBM", 100, 1234.56);
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeSumView& view = *frame->Orders;
    // The key is account, symbol, side and instrument. The row is copied, so the values set below
    // do not touch the one the window shows.
    CTsSummaryRow row(*view.FindRow(L"A1_IBM_B_E"));
    row.BoAcct = L"BO-1";
    row.AvgPrice = 12.5;
    row.NetAmt = -12.5;
    frame->TotalDecimals = false;
    // Without decimals the total is rounded, not cut: 1234.56 becomes 1,235.
    EXPECT_EQ(view.CellText(row, 5), CString(L"1,235"));
    frame->TotalDecimals = true;
    EXPECT_EQ(view.CellText(row, 5), CString(L"1,234.56"));
    // A negative amount is put in parentheses instead of carrying a minus sign.
    EXPECT_EQ(view.CellText(row, 12), CString(L"(12.50)"));
    // The average price has its own precision, four places here, and does not follow
    // TotalDecimals.
    EXPECT_EQ(view.CellText(row, 4), CString(L"12.5000"));
    EXPECT_EQ(view.CellText(row, 3), CString(L"100"));
    EXPECT_TRUE(view.CellText(row, 9).IsEmpty()) << "no back-office right";
    // Only this feature bit changes, not the row: the text of column 9 depends on the right at the
    // moment it is asked for.
    H.Global->StationCfg.Features |= 0x1000000;
    EXPECT_EQ(view.CellText(row, 9), CString(L"BO-1"));
    // A row without a symbol is drawn blank in every column, even though its account, shares and
    // amounts are still set.
    row.Sym.Empty();
    for (int column = 0; column < CTradeSumView::Columns; ++column)
        EXPECT_TRUE(view.CellText(row, column).IsEmpty()) << column;
    SetUserNumberFormat(before);
}

TEST_F(TradeSummaryList, SortingComparesAndAClickTwiceReverses)
{
    AddPosition("AAA", 300, 3000);
    AddPosition("BBB", 100, 1000);
    AddPosition("CCC", 200, 2000);
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeSumView& view = *frame->Orders;
    // The header click is imitated by the notification the list would send, addressed to its
    // parent with the list's own handle and id, so the window's normal message routing is tested
    // too.
    NMLISTVIEW click{};
    click.hdr.code = LVN_COLUMNCLICK;
    click.hdr.hwndFrom = view.GetSafeHwnd();
    const auto clickColumn = [&](int column) {
        click.iSubItem = column;
        click.hdr.idFrom = static_cast<UINT_PTR>(view.GetDlgCtrlID());
        view.GetParent()->SendMessage(WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    };
    // The first click on a column sorts ascending and the next one reverses it. The shares were
    // added as 300, 100, 200, so neither expected order can come from leaving the rows as they
    // were.
    clickColumn(3);
    EXPECT_EQ(Listed(view), (std::vector<std::string>{"BBB B 100", "CCC B 200", "AAA B 300"}));
    clickColumn(3);
    EXPECT_EQ(Listed(view), (std::vector<std::string>{"AAA B 300", "CCC B 200", "BBB B 100"}));
    clickColumn(CTradeSumView::FillerColumn);
    EXPECT_EQ(view.SortColumn, 3) << "the filler sorts nothing";

    // Bo Acct sorts whatever the right; a missing row compares equal; the
    // outcome is -1, 0 or 1 even for large differences.
    CTsSummaryRow a, b;
    a.BoAcct = L"X";
    b.BoAcct = L"Y";
    EXPECT_EQ(CTradeSumView::CompareRows(&a, &b, 9, true), -1);
    EXPECT_EQ(CTradeSumView::CompareRows(&a, &b, 9, false), 1);
    EXPECT_EQ(CTradeSumView::CompareRows(&a, nullptr, 0, true), 0);
    // The difference of these two values is 4294967294, which does not fit in 32 bits and would
    // wrap to -2. A comparison by subtraction would therefore report the wrong order.
    a.Shares = 2147483647;
    b.Shares = -2147483647;
    EXPECT_EQ(CTradeSumView::CompareRows(&a, &b, 3, true), 1);
    // An unknown column compares equal although the two share counts differ.
    EXPECT_EQ(CTradeSumView::CompareRows(&a, &b, 99, true), 0);
}

TEST_F(TradeSummaryList, TheAccountFilterShowsAndCountsOnlyItsRows)
{
    CTradeSumFrame* frame = OpenOnTwoAccounts();
    ASSERT_NE(frame, nullptr);
    CTradeSumView& view = *frame->Orders;
    ASSERT_EQ(view.List().GetItemCount(), 2);

    // The Editor stands in for the dialog: it changes the working condition, and returning true
    // accepts it. Clear comes first so that nothing of an earlier condition is left in it.
    view.Filter.Editor = [](CFilterItem& working) {
        working.Clear();
        working.Kind = CFilterItem::KindText;
        working.Text = L"ab*";
        return true;
    };
    frame->SendMessage(WM_COMMAND, tradesummary::AddEditFilterCommand);
    EXPECT_EQ(Listed(view), (std::vector<std::string>{"IBM B 50"})) << "case does not matter";
    // The sum is 50 and not 150, because A1's 100 shares are filtered out before the totals are
    // made.
    EXPECT_EQ(frame->Sums.SharesAll, 50) << "filtered rows count nowhere";
    EXPECT_EQ(view.List().GetHeaderCtrl() != nullptr, true);

    view.Filter.Editor = [](CFilterItem& working) {
        working.Clear();
        working.Kind = CFilterItem::KindList;
        working.AddListValue(L"A1");
        working.AddListValue(L"AB1");
        return true;
    };
    frame->SendMessage(WM_COMMAND, tradesummary::AddEditFilterCommand);
    // A list of more than one account is shortened to "(...)" for display, while a single account
    // is shown by name, as the header "Acct (AB1)" in the dialog test shows.
    EXPECT_EQ(view.Filter.Condition()->GetDisplayText(), CString(L"(...)"));
    EXPECT_EQ(view.List().GetItemCount(), 2);
    frame->SendMessage(WM_COMMAND, tradesummary::RemoveFilterCommand);
    EXPECT_FALSE(view.Filter.HasCondition());

    // A saved list comes back whole.
    CTsFilter restored;
    restored.RestoreColumnFilter(L"A,B,C", CFilterItem::KindList);
    ASSERT_TRUE(restored.HasCondition());
    EXPECT_EQ(restored.Condition()->Values.size(), 3u);
    EXPECT_EQ(restored.SavedText(), CString(L"A,B,C"));
    CTsFilter empty;
    // The first piece is already empty, so no account is read and no condition is set, rather than
    // an empty list that would hide every row.
    empty.RestoreColumnFilter(L",,", CFilterItem::KindList);
    EXPECT_FALSE(empty.HasCondition());
}

// The filter command's own dialog: a new filter opens on the account list
// (each account once, sorted), an edit opens with the condition's accounts
// checked, and Cancel leaves the rows and the header alone.
TEST_F(TradeSummaryList, TheFilterDialogOpensOnTheAccountList)
{
    AddSecondAccountPosition();
    // AB1 was already added by the line above. Naming it twice must still give a single entry in
    // the dialog's list.
    AddTestAccount(*H.Global, "AB1");
    AddPosition("IBM", 100, 1000);
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeSumView& view = *frame->Orders;
    const auto headerText = [&] {
        // The header copies its text into the caller's buffer. The stated length is one less than
        // the array, so the last element stays zero.
        wchar_t buffer[160] = {};
        HDITEM item{};
        item.mask = HDI_TEXT;
        item.pszText = buffer;
        item.cchTextMax = 159;
        view.List().GetHeaderCtrl()->GetItem(0, &item);
        return CString(buffer);
    };
    // Reads the dialog's list as plain strings, with a "+" after each checked account: "AB1+" is
    // checked, "A1" is not.
    const auto listed = [](CTmFilterColumnDlg& dialog) {
        std::vector<CString> entries;
        for (int i = 0; i < dialog.m_list.GetCount(); ++i) {
            CString text;
            dialog.m_list.GetText(i, text);
            entries.push_back(text + (dialog.m_list.GetCheck(i) == 1 ? L"+" : L""));
        }
        return entries;
    };
    // A right-button press on the header (released away from it, so no
    // menu): the dialog opens at the press point.
    const UINT headerId = static_cast<UINT>(view.Header.GetDlgCtrlID());
    view.SendMessage(WM_COMMAND, MAKEWPARAM(headerId, HeaderRightPress), MAKELPARAM(30, 5));
    view.SendMessage(WM_COMMAND, MAKEWPARAM(headerId, HeaderRightRelease), MAKELPARAM(300, 300));
    // Both rectangles are taken before the dialog opens. The press point is measured across from
    // the header's left edge and down from the pane's top edge, which is why the expected corner
    // mixes the two.
    CRect pane, head;
    view.GetWindowRect(&pane);
    view.Header.GetWindowRect(&head);
    trading_test::ModelessDialogRun run;
    ASSERT_TRUE(run.Run<CTsFilterColumnDlg>(*H.Global, *frame, tradesummary::AddEditFilterCommand,
                                            CTmFilterColumnDlg::IDD, [&](CTsFilterColumnDlg& dialog) {
        CRect placed;
        dialog.GetWindowRect(&placed);
        EXPECT_EQ(placed.TopLeft(), CPoint(head.left + 30, pane.top + 5));
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, CString(L"Add/Edit Filter - Acct"));
        EXPECT_EQ(dialog.m_listMode.GetCheck(), 1) << "a new filter is a list";
        EXPECT_FALSE(dialog.m_value.IsWindowEnabled());
        EXPECT_TRUE(dialog.m_list.IsWindowVisible());
        EXPECT_FALSE(dialog.m_text.IsWindowVisible());
        EXPECT_EQ(listed(dialog), (std::vector<CString>{L"A1", L"AB1"}));
        // The list is sorted, so entry 1 is AB1.
        dialog.m_list.SetCheck(1, 1);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(
            dialog.GetSafeHwnd(), qel::Utf8ToWide(trading_test::PngNextToTests("trade-summary-filter.png").c_str())));
        EXPECT_TRUE(run.PressOk(dialog));
    }));
    EXPECT_EQ(Listed(view), (std::vector<std::string>{"IBM B 50"}));
    EXPECT_EQ(headerText(), CString(L"Acct (AB1)"));

    ASSERT_TRUE(run.Run<CTsFilterColumnDlg>(*H.Global, *frame, tradesummary::AddEditFilterCommand,
                                            CTmFilterColumnDlg::IDD, [&](CTsFilterColumnDlg& dialog) {
        EXPECT_EQ(dialog.m_listMode.GetCheck(), 1);
        EXPECT_EQ(listed(dialog), (std::vector<CString>{L"A1", L"AB1+"}));
        // A1 is checked but OK is not pressed, so this run ends as a cancel and the condition
        // still names AB1 alone.
        dialog.m_list.SetCheck(0, 1);
    }));
    EXPECT_EQ(Listed(view), (std::vector<std::string>{"IBM B 50"})) << "Cancel changes nothing";
    EXPECT_EQ(headerText(), CString(L"Acct (AB1)"));

    // An empty list is refused and the dialog stays.
    ASSERT_TRUE(run.Run<CTsFilterColumnDlg>(*H.Global, *frame, tradesummary::AddEditFilterCommand,
                                            CTmFilterColumnDlg::IDD, [&](CTsFilterColumnDlg& dialog) {
        // With every account unchecked, OK must not close the dialog, and PressOk reports that by
        // returning false. The AB1 filter is still in force afterwards and is taken off by the
        // command below.
        dialog.OnClearAll();
        EXPECT_FALSE(run.PressOk(dialog));
    }));
    frame->SendMessage(WM_COMMAND, tradesummary::RemoveFilterCommand);
    EXPECT_EQ(headerText(), CString(L"Acct"));
    EXPECT_EQ(view.List().GetItemCount(), 2);
}

// A typed text pattern is upper case in the box and in the condition.
TEST_F(TradeSummaryList, TheFilterTextIsTypedInUpperCase)
{
    CTradeSumFrame* frame = OpenOnTwoAccounts();
    ASSERT_NE(frame, nullptr);
    CTradeSumView& view = *frame->Orders;
    trading_test::ModelessDialogRun run;
    ASSERT_TRUE(run.Run<CTsFilterColumnDlg>(*H.Global, *frame, tradesummary::AddEditFilterCommand,
                                            CTmFilterColumnDlg::IDD, [&](CTsFilterColumnDlg& dialog) {
        // A real click on the radio button swaps the account list for the text box. The box must
        // be visible before it can take the focus and the keys.
        CRect radio;
        dialog.m_textMode.GetWindowRect(&radio);
        qel::gui::SimulateClick(radio.CenterPoint());
        qel::gui::PumpPending();
        ASSERT_TRUE(dialog.m_text.IsWindowVisible());
        dialog.m_text.SetFocus();
        for (const wchar_t c : std::wstring(L"ab1")) {
            // The virtual key of a letter is its upper-case code, so 'b' gives 'B', while a digit
            // is its own code. The character sent along stays lower case, which leaves the
            // upper-casing to the text box.
            const UINT vk = c >= L'a' ? static_cast<UINT>(c - L'a' + 'A') : static_cast<UINT>(c);
            qel::gui::SimulateKeyStroke(vk, 0, CString(c));
        }
        qel::gui::SimulateKeyStroke('8', qel::gui::kInputShift, _T("*"));
        qel::gui::PumpPending();
        CString typed;
        dialog.m_text.GetWindowText(typed);
        EXPECT_EQ(typed, CString(L"AB1*"));
        EXPECT_TRUE(run.PressOk(dialog));
    }));
    ASSERT_TRUE(view.Filter.HasCondition());
    EXPECT_EQ(view.Filter.Condition()->Text, CString(L"AB1*"));
    EXPECT_EQ(Listed(view), (std::vector<std::string>{"IBM B 50"}));
}

// Needs no window and no fixture: a CTsFilter can parse a saved text by itself.
TEST(TradeSummaryFilterRestore, ListPiecesEndAtTheFirstEmptyOne)
{
    // A case with a pattern expects a text condition, one with accepted names expects a list, and
    // one with neither expects no condition at all. In "A,B,,C" the empty third piece ends the
    // reading, so C is lost and A and B remain.
    const struct {
        const wchar_t* text;
        int type;
        std::vector<CString> accepted;
        const wchar_t* pattern;
    } cases[] = {
        {L"A,B,C", CFilterItem::KindList, {L"A", L"B", L"C"}, nullptr},
        {L"A,B,,C", CFilterItem::KindList, {L"A", L"B"}, nullptr},
        {L"A,", CFilterItem::KindList, {L"A"}, nullptr},
        {L",,", CFilterItem::KindList, {}, nullptr},
        {L"AB*", CFilterItem::KindText, {}, L"AB*"},
    };
    for (const auto& c : cases) {
        CTsFilter filter;
        filter.RestoreColumnFilter(c.text, c.type);
        if (c.pattern == nullptr && c.accepted.empty()) {
            EXPECT_FALSE(filter.HasCondition()) << CStringA(c.text).GetString();
            continue;
        }
        ASSERT_TRUE(filter.HasCondition()) << CStringA(c.text).GetString();
        EXPECT_EQ(filter.Condition()->Kind, c.type);
        if (c.pattern != nullptr) {
            EXPECT_EQ(filter.Condition()->Text, CString(c.pattern));
            continue;
        }
        // The count is compared as well as the names, since the names alone would not show an
        // extra entry such as C in "A,B,,C".
        EXPECT_EQ(filter.Condition()->Values.size(), c.accepted.size()) << CStringA(c.text).GetString();
        for (const CString& account : c.accepted)
            EXPECT_TRUE(filter.Condition()->HasListValue(account)) << CStringA(c.text).GetString();
    }
}

// A long account list saved with the window comes back whole when the window
// is opened again; past the longest value read back, whole accounts are
// dropped, never a part of a name kept.
TEST_F(TradeSummaryList, ALongSavedAccountListComesBackAfterARestart)
{
    const CString& ini = H.Global->LastStateIni;
    const struct {
        int accounts; // listed in the filter, each with a row
        int restored; // the first ones that come back
    } cases[] = {
        {150, 150},
        {400, 372}, // 372 names of ten characters and their commas fill 4092 of 4095
    };
    // Every name is ten characters long, eleven with its comma, so after 372 names a further one
    // would need 4102 characters and does not fit. The zero padding makes text order the same as
    // number order.
    const auto name = [](int i) {
        CString text;
        text.Format(_T("ACCT%06d"), i);
        return text;
    };
    // Lives outside the loop because both cases share one cache: the second adds only accounts 150
    // to 399 and does not file the first 150 again.
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accounts);
        for (; made < c.accounts; ++made) {
            const CString account = name(made);
            AddTestAccount(*H.Global, CStringA(account).GetString());
            CItemInfo& risk = AddTestRiskItem(*H.Global, CStringA(account).GetString());
            auto* position = new CPositionItemEx;
            position->Acct = account;
            position->Sym = "IBM";
            position->SharesBot = 10;
            position->DollarsBot = 100;
            risk.Positions.AddTail(position);
        }
        // The saved filter is read back only where RestoreFilter is 1. It is set both in the
        // template section 0 and in the section of window 1.
        for (const wchar_t* section : {L"TradeSummary-0", L"TradeSummary-1"})
            WritePrivateProfileString(section, _T("RestoreFilter"), _T("1"), ini);
        CTradeSumFrame* frame = Open();
        ASSERT_NE(frame, nullptr);
        frame->Orders->Filter.Editor = [&](CFilterItem& working) {
            // In the second case the window opens with the 150 names saved by the first, which
            // must go before the new list is built.
            working.Clear();
            working.Kind = CFilterItem::KindList;
            for (int i = 0; i < c.accounts; ++i)
                working.AddListValue(name(i));
            return true;
        };
        frame->SendMessage(WM_COMMAND, tradesummary::AddEditFilterCommand);
        // Writes the settings of window 1 and closes it. The pump lets the close finish before the
        // next window is opened.
        frame->SaveAndClose(1);
        qel::gui::PumpPending();

        frame = Open();
        ASSERT_NE(frame, nullptr);
        const CTsFilter& filter = frame->Orders->Filter;
        ASSERT_TRUE(filter.HasCondition());
        EXPECT_EQ(filter.Condition()->Values.size(), static_cast<std::size_t>(c.restored));
        for (int i = 0; i < c.restored; ++i)
            EXPECT_TRUE(filter.Condition()->HasListValue(name(i))) << CStringA(name(i)).GetString();
        std::vector<CString> shown;
        for (int i = 0; i < frame->Orders->List().GetItemCount(); ++i)
            shown.push_back(frame->Orders->RowAt(i)->Acct);
        // The order of the rows on screen does not matter here, only which accounts are shown, so
        // they are sorted before the comparison.
        std::sort(shown.begin(), shown.end());
        std::vector<CString> expected;
        for (int i = 0; i < c.restored; ++i)
            expected.push_back(name(i));
        EXPECT_EQ(shown, expected) << "A1 and the accounts left out are hidden";
        // Closes without saving, so the next case starts from what SaveAndClose wrote.
        frame->CloseFrame();
        qel::gui::PumpPending();
    }
}

TEST_F(TradeSummaryList, TheCloseBoxWritesTheTemplateAndALayoutOfWindowOneBoth)
{
    const CString& ini = H.Global->LastStateIni;
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->AvgDecimals = 3;
    // Saving as window 1 also writes the template section 0. The reads below use 0 as their
    // default, so a missing key cannot pass for the expected 3.
    frame->SaveSettings(1);
    EXPECT_EQ(GetPrivateProfileInt(_T("TradeSummary-1"), _T("AvgDecimals"), 0, ini), 3u);
    EXPECT_EQ(GetPrivateProfileInt(_T("TradeSummary-0"), _T("AvgDecimals"), 0, ini), 3u);
    frame->SaveSettings(2);
    EXPECT_EQ(GetPrivateProfileInt(_T("TradeSummary-2"), _T("AvgDecimals"), 0, ini), 3u);
    // An absent key gives the empty default, so a length above zero would mean that Topmost had
    // been written.
    EXPECT_FALSE(GetPrivateProfileString(_T("TradeSummary-0"), _T("Topmost"), _T(""), ini).GetLength() > 0)
        << "no Topmost in a template";

    // A value other than the 3 already saved, so the check after the close proves a new write to
    // the template.
    frame->AvgDecimals = 6;
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(GetPrivateProfileInt(_T("TradeSummary-0"), _T("AvgDecimals"), 0, ini), 6u);

    // Closing without saving writes nothing.
    frame = Open();
    ASSERT_NE(frame, nullptr);
    // The new window takes its precision from what the close box saved. The 2 set next must be
    // lost, because CloseFrame does not save.
    EXPECT_EQ(frame->AvgDecimals, 6);
    frame->AvgDecimals = 2;
    frame->CloseFrame();
    qel::gui::PumpPending();
    EXPECT_EQ(GetPrivateProfileInt(_T("TradeSummary-0"), _T("AvgDecimals"), 0, ini), 6u);
}

TEST_F(TradeSummaryList, TheExportIsUtf16WithoutAMarkAndWithoutCommas)
{
    // The thousands separator is set to a comma on purpose: one leaking into the file would split
    // a number into two fields.
    const CUserNumberFormat before = SetUserNumberSeparators(L".", L",");
    AddPosition("IBM", 1000, 12345.5);
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    const std::string path = H.Folder + "/export.txt";
    // The answer is queued before the call, so a message box shown by the export is closed without
    // a user. Anything left over is cleared afterwards so that it cannot answer a later box.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    ASSERT_TRUE(frame->ExportToFile(qel::Utf8ToWide(path.c_str())));
    qel::gui::ClearMessageBoxAnswers();
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_NE(static_cast<unsigned char>(bytes[0]), 0xFF) << "no byte-order mark";
    // The last character is a NUL, two bytes wide in UTF-16. The line-end check below therefore
    // looks at the four bytes before it.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string(2, '\0')) << "a closing NUL";
    EXPECT_NE(bytes.substr(bytes.size() - 6, 4), std::string("\r\0\n\0", 4)) << "no line end after the last row";
    std::wstring text;
    // Joins the bytes in pairs, low byte first: 0x41 0x00 becomes 'A'. The loop stops before the
    // closing NUL.
    for (std::size_t i = 0; i + 1 < bytes.size() - 2; i += 2)
        text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
    // The average is 12345.5 / 1000 = 12.3455. Commission is written too, although its column is
    // hidden in a new window.
    EXPECT_EQ(text.substr(0, text.find(L"\r\n")), std::wstring(L"A1,B,IBM,1000,12.3455,12345.50,,,,,0.00,0.00,12345.50,,,0"))
        << "every column, the hidden ones too, and no thousands comma";
    // The totals follow the rows as one line for each side and one for the sum, again without
    // thousands commas. The Total line leaves its amount empty and gives only shares and orders.
    EXPECT_NE(text.find(L"\r\nB,1000,12345.50,0\r\nS,0,0.00,0\r\nSS,0,0.00,0\r\nTotal,1000,,0"), std::wstring::npos)
        << qel::WideToUtf8(CString(text.c_str()));

    // A folder that does not exist: told, nothing written.
    const auto records = qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(frame->ExportToFile(qel::Utf8ToWide((H.Folder + "/none/x.txt").c_str())));
    qel::gui::ClearMessageBoxAnswers();
    SetUserNumberFormat(before);
    (void)records;
}

// The totals pane's share column is titled from the string table, and a
// file that cannot take the export's place says so in its own words.
TEST_F(TradeSummaryList, TheTotalsHeaderAndTheExportFailureHaveTheirOwnTexts)
{
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->Totals, nullptr);
    wchar_t buffer[80] = {};
    // A header's text is read by handing the control a buffer to fill. The column is checked
    // against both the resource and the literal text, so a change on either side is noticed.
    HDITEM item{};
    item.mask = HDI_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 79;
    frame->Totals->List().GetHeaderCtrl()->GetItem(1, &item);
    EXPECT_EQ(CString(buffer), LoadResString(3750));
    EXPECT_EQ(CString(buffer), CString(_T("Ttl Shares")));

    // The target is a folder: the temporary file is written, the rename fails.
    const std::string folder = H.Folder + "/taken";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    // Throws away earlier records, so that the count of one below belongs to this export alone.
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(frame->ExportToFile(qel::Utf8ToWide(folder.c_str())));
    qel::gui::ClearMessageBoxAnswers();
    const auto records = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, CString(_T("The export failed: the file was not written.")));
    // The temporary file has the target's name with ".tmp" added. It must be gone after the failed
    // rename, not left beside the folder.
    EXPECT_FALSE(std::filesystem::exists(folder + ".tmp"));
}

TEST_F(TradeSummaryList, CopyTakesTheVisibleCellsOfTheSelectedRows)
{
    AddPosition("AAA", 300, 3000);
    AddPosition("BBB", 100, 1000);
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeSumView& view = *frame->Orders;
    // Sorted by symbol, so that AAA comes before BBB in the copied text whatever order the rows
    // were built in.
    view.SetSort(2);
    frame->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
    for (int i = 0; i < view.List().GetItemCount(); ++i)
        view.List().SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    // A width of zero is how a column is hidden, and the copy leaves out the account accordingly.
    // The line still begins with a tab, and columns that are hidden or empty at the end add none.
    view.List().SetColumnWidth(0, 0);
    EXPECT_EQ(view.GetSelectedText(), CString(L"\tB\tAAA\t300\t10.0000\t3,000.00\r\n\tB\tBBB\t100\t10.0000\t1,000.00"));
    // A drag carries symbol, account and, without a cached order, the symbol again.
    CDragAndDropInfo dragged;
    ASSERT_TRUE(dragged.DecodeFixString(view.GetDragText()));
    ASSERT_EQ(dragged.m_SymList.GetCount(), 2);
    EXPECT_EQ(dragged.m_SymList.GetHead(), CString(L"AAA"));
    EXPECT_EQ(dragged.m_ExtraList.GetHead(), CString(L"AAA"));
    EXPECT_EQ(dragged.m_AcctList.GetHead(), CString(L"A1"));
    // The totals pane copies the same way, "Ttl Shares" hidden.
    CTradeSumTotalView& totals = *frame->Totals;
    totals.List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    totals.List().SetColumnWidth(1, 0);
    // The bought amounts add up to 3000 + 1000 = 4000. The hidden share column leaves neither a
    // value nor a second tab between its neighbours.
    EXPECT_EQ(totals.GetSelectedText(), CString(L"B\t4,000.00"));
}

TEST_F(TradeSummaryList, SettingsShowAndHideColumnsAndAreSaved)
{
    AddPosition("AAA", 300, 3000);
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeSumView& view = *frame->Orders;
    EXPECT_EQ(view.List().GetColumnWidth(10), 0) << "Commission hidden in a new window";
    // The hook receives the dialog in place of a modal run, edits its fields directly and returns
    // the button that ends it. A dialog of any other class is cancelled.
    H.Global->ModalDialogHook = [](CDialog* shown) {
        auto* dialog = dynamic_cast<CTsSettingsDlg*>(shown);
        if (dialog == nullptr)
            return IDCANCEL;
        dialog->Colours[0] = RGB(1, 2, 3);
        dialog->AvgDecimals = 2;
        // Every column is first marked as shown and then column 5 taken out, so the same run tests
        // a column that appears (10) and one that disappears.
        dialog->OrderColumnsShown.assign(CTsSettingsDlg::OrderColumns, 1);
        dialog->OrderColumnsShown[5] = 0;
        dialog->TotalColumnsShown.assign(CTsSettingsDlg::TotalColumns, 1);
        return IDOK;
    };
    frame->SendMessage(WM_COMMAND, tradesummary::SettingsCommand);
    H.Global->ModalDialogHook = nullptr;
    EXPECT_EQ(frame->FirstColor, RGB(1, 2, 3));
    EXPECT_EQ(frame->AvgDecimals, 2);
    EXPECT_EQ(view.List().GetColumnWidth(10), 70) << "a hidden column comes back at 70";
    EXPECT_EQ(view.List().GetColumnWidth(5), 0);
    EXPECT_EQ(frame->Totals->List().GetColumnWidth(3), 70) << "Ttl Orders shown";
    // OK alone writes the settings to the window's own section, without the window being closed.
    EXPECT_EQ(GetPrivateProfileInt(frame->SectionName, _T("AvgDecimals"), 0, H.Global->LastStateIni), 2u);
}

TEST_F(TradeSummaryList, ClearAllKeepsTheSymbolAndSideEntries)
{
    AddPosition("AAA", 300, 3000);
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    trading_test::ModelessDialogRun run;
    ASSERT_TRUE(run.Run<CTsSettingsDlg>(*H.Global, *frame, tradesummary::SettingsCommand, 213, [&](CTsSettingsDlg& dialog) {
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(),
                                              qel::Utf8ToWide(trading_test::PngNextToTests("trade-summary-settings.png").c_str())));
        // Every colour button offers its factory colour under "Default".
        for (UINT id : {1024u, 1025u, 1409u, 1319u, 1320u, 1438u, 1060u, 1410u}) {
            // The cast succeeds only if the dialog has attached its own button class to the
            // control. A plain button would give nullptr and stop the callback with the id in the
            // message.
            auto* button = dynamic_cast<CColourButton*>(dialog.GetDlgItem(id));
            ASSERT_NE(button, nullptr) << id;
            EXPECT_EQ(button->GetDefaultText(), CString(L"Default")) << id;
        }
        // The two buttons clear the column lists of the two panes. The symbol (column 2) in the
        // orders pane and the side (column 0) in the totals pane must survive, as the loops after
        // the dialog check.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1153, BN_CLICKED), 0);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1298, BN_CLICKED), 0);
        EXPECT_TRUE(run.PressOk(dialog));
    }));
    for (int c = 0; c < CTradeSumView::Columns; ++c)
        EXPECT_EQ(frame->Orders->List().GetColumnWidth(c) > 0, c == 2) << c;
    for (int c = 0; c < CTradeSumTotalView::Columns; ++c)
        EXPECT_EQ(frame->Totals->List().GetColumnWidth(c) > 0, c == 0) << c;
}

TEST_F(TradeSummaryList, TheHeaderMenusOfBothPanes)
{
    AddPosition("AAA", 300, 3000);
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // A right-button click on each pane's header: the orders pane's menu has
    // the menu bar's Filter pop-up as it stands, the totals pane's none.
    struct Case {
        // What is expected for one pane: the top-level texts in order, and the filter commands
        // found inside pop-ups. An empty filterItems means that the menu must not offer them at
        // all.
        const char* pane;
        CTsPane* view;
        std::vector<std::wstring> texts;
        std::vector<UINT> filterItems;
    };
    const std::vector<Case> cases = {
        {"orders", frame->Orders, {L"Actions", L"Filter", L"Edit", L"View", L"System", L"Exit", L"Exit All"},
         {tradesummary::AddEditFilterCommand, tradesummary::RemoveFilterCommand}},
        {"totals", frame->Totals, {L"Actions", L"Edit", L"View", L"System", L"Exit", L"Exit All"}, {}},
    };
    for (const Case& c : cases) {
        qel::gui::TakePopupMenuRecords();
        // Answer 0 picks nothing, so the menu is recorded and closed without running a command.
        qel::gui::QueuePopupMenuAnswer(0);
        const UINT headerId = static_cast<UINT>(c.view->Header.GetDlgCtrlID());
        c.view->SendMessage(WM_COMMAND, MAKEWPARAM(headerId, HeaderRightPress), MAKELPARAM(30, 5));
        // The release is one pixel away from the press and still counts as a click. In the filter
        // dialog test it is far away, and no menu opens.
        c.view->SendMessage(WM_COMMAND, MAKEWPARAM(headerId, HeaderRightRelease), MAKELPARAM(31, 6));
        const auto menus = qel::gui::TakePopupMenuRecords();
        ASSERT_EQ(menus.size(), 1u) << c.pane;
        std::vector<std::wstring> texts;
        for (const auto& item : menus[0].items)
            if (!item.text.IsEmpty())
                texts.push_back(std::wstring(item.text.GetString()));
        EXPECT_EQ(texts, c.texts) << c.pane;
        std::vector<UINT> filterItems;
        // Collects every occurrence in order, so a command listed twice makes the vectors differ
        // just as a missing one does.
        for (const auto& item : menus[0].nested)
            if (item.id == tradesummary::AddEditFilterCommand || item.id == tradesummary::RemoveFilterCommand)
                filterItems.push_back(item.id);
        EXPECT_EQ(filterItems, c.filterItems) << c.pane << ": each filter command once";
    }
}

TEST_F(TradeSummaryList, TheWindowShowsIcon800)
{
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // Checked first because two null icons would also compare equal below.
    ASSERT_NE(frame->SmallIcon, nullptr);
    ASSERT_NE(frame->LargeIcon, nullptr);
    EXPECT_EQ(frame->GetIcon(TRUE), frame->LargeIcon);
    EXPECT_EQ(frame->GetIcon(FALSE), frame->SmallIcon);
}

TEST_F(TradeSummaryList, TheFontGoesToTheDialogAndTheChoiceComesBack)
{
    AddPosition("AAA", 300, 3000);
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->Font, nullptr) << "the default SkinFont";
    const CString before = qel::settings::DescribeScreenFont(frame->Font.get());
    ASSERT_FALSE(before.IsEmpty());
    // This is a reference to the shared runner itself, so assigning to it replaces the font dialog
    // everywhere. The old runner is copied and must be put back, since the replacement refers to
    // local variables of this test.
    auto& fonts = qel::settings::PageFontDialogRunner();
    const auto saved = fonts;
    // Captured by reference: the first click on the font button is answered with Cancel, and the
    // second, after the callback sets it to true, with OK.
    bool choose = false;
    DWORD flags = 0;
    fonts = [&](CFontDialog& dialog) -> INT_PTR {
        flags = dialog.m_cf.Flags;
        if (!choose)
            return IDCANCEL;
        // Fills in what the dialog would hold after a choice. The point size counts in tenths, so
        // 120 is the 12 pt expected in the description.
        std::wcscpy(dialog.m_lf.lfFaceName, L"Courier New");
        dialog.m_lf.lfHeight = -16;
        dialog.m_lf.lfWeight = FW_BOLD;
        dialog.m_lf.lfItalic = TRUE;
        dialog.m_cf.iPointSize = 120;
        return IDOK;
    };
    trading_test::ModelessDialogRun run;
    ASSERT_TRUE(run.Run<CTsSettingsDlg>(*H.Global, *frame, tradesummary::SettingsCommand, 213, [&](CTsSettingsDlg& dialog) {
        CString text;
        dialog.GetDlgItemText(1219, text);
        EXPECT_EQ(text, before) << "the frame's font described";
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1065, BN_CLICKED), 0);
        dialog.GetDlgItemText(1219, text);
        EXPECT_EQ(text, before) << "a cancelled font dialog changes nothing";
        // These flags were stored during the cancelled run, so they show how the dialog was set up
        // and not what was chosen in it.
        EXPECT_NE(flags & CF_SCREENFONTS, 0u);
        EXPECT_NE(flags & CF_FORCEFONTEXIST, 0u);
        EXPECT_EQ(flags & CF_EFFECTS, 0u);
        choose = true;
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1065, BN_CLICKED), 0);
        dialog.GetDlgItemText(1219, text);
        EXPECT_EQ(text, CString(L"Courier New 12 pt Bold Italic"));
        EXPECT_TRUE(run.PressOk(dialog));
    }));
    fonts = saved;
    LOGFONT font{};
    ASSERT_NE(frame->Font, nullptr);
    ASSERT_TRUE(frame->Font->GetLogFont(&font));
    EXPECT_STREQ(font.lfFaceName, L"Courier New");
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    // Both panes hold the same font object, owned by the frame, and not copies of it.
    EXPECT_EQ(frame->Orders->GetFont(), frame->Font.get()) << "both panes take it";
    EXPECT_EQ(frame->Totals->GetFont(), frame->Font.get());
    wchar_t written[128]{};
    GetPrivateProfileString(frame->SectionName, _T("SkinFont"), _T(""), written, 128, H.Global->LastStateIni);
    // Only the face name and its comma are compared, twelve characters in all. The rest of the
    // saved value is left open.
    EXPECT_EQ(CString(written).Left(12), CString(L"Courier New,")) << "saved with the settings";
}

TEST_F(TradeSummaryList, RestoreDefaultsTakesTheDefaultListFont)
{
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->Font, nullptr);
    // The frame first gets a bold Courier New, so that restoring the defaults has a visible
    // difference to undo.
    LOGFONT other{};
    frame->Font->GetLogFont(&other);
    std::wcscpy(other.lfFaceName, L"Courier New");
    other.lfWeight = FW_BOLD;
    frame->SetPaneFont(other);
    std::unique_ptr<CFont> listFont;
    // Restoring takes the program's list font, and one is supplied only if the program has none.
    // The global pointer does not own it, so it is set back to null below, before listFont is
    // destroyed.
    if (H.Global->Font == nullptr) {
        listFont = std::make_unique<CFont>();
        listFont->CreatePointFont(80, L"Microsoft Sans Serif");
        H.Global->Font = listFont.get();
    }
    const CString expected = qel::settings::DescribeScreenFont(H.Global->Font);
    trading_test::ModelessDialogRun run;
    ASSERT_TRUE(run.Run<CTsSettingsDlg>(*H.Global, *frame, tradesummary::SettingsCommand, 213, [&](CTsSettingsDlg& dialog) {
        CString text;
        dialog.GetDlgItemText(1219, text);
        // The position must be 0: the description starts with the face name, which proves that the
        // dialog opened with the changed font.
        EXPECT_EQ(text.Find(L"Courier New"), 0) << text.GetString();
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1041, BN_CLICKED), 0);
        dialog.GetDlgItemText(1219, text);
        EXPECT_EQ(text, expected);
        EXPECT_TRUE(run.PressOk(dialog));
    }));
    if (listFont != nullptr)
        H.Global->Font = nullptr;
    LOGFONT font{};
    ASSERT_TRUE(frame->Font->GetLogFont(&font));
    EXPECT_STRNE(font.lfFaceName, L"Courier New");
}

TEST_F(TradeSummaryList, TheWindowDrawsItsRowsAndTotals)
{
    // Together the two positions fill all three sides: AAPL bought at 150 and sold at 152.50, MSFT
    // sold short at 400.
    AddPosition("AAPL", 100, 15000, 40, 6100);
    AddPosition("MSFT", 0, 0, 0, 0, 25, 10000);
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(40, 40, 650, 400);
    qel::gui::PumpPending();
    // Forces both panes to paint now, so the picture does not catch them half drawn.
    frame->Orders->UpdateWindow();
    frame->Totals->UpdateWindow();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(trading_test::PngNextToTests("trade-summary.png").c_str())));
}


// The bars, Topmost and Tabstop as a window's section holds them when a
// layout opens the window: Topmost and Tabstop come back only with the filter.
TEST_F(TradeSummaryList, ASectionsBarsAndStackingAreTakenAsItIsOpened)
{
    const CString& ini = H.Global->LastStateIni;
    struct Case {
        const wchar_t* section;
        const wchar_t* controlBars; // nullptr: no key
        bool restoreFilter;
        bool caption, menu, status, topmost, tabStop, filter;
    };
    // The first case has no ControlBars key and must show every bar. It also has Topmost, Tabstop
    // and a filter saved, but RestoreFilter is 0, so none of the three may come back. The second
    // turns both around: zeros hide the bars, and RestoreFilter brings the rest.
    const Case cases[] = {
        {L"TradeSummary-1", nullptr, false, true, true, true, false, false, false},
        {L"TradeSummary-2", L"0,0,0,0", true, false, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.section).GetString());
        // Written only when the case has a value, because a missing key and a key of zeros must
        // give opposite results.
        if (c.controlBars != nullptr)
            WritePrivateProfileString(c.section, _T("ControlBars"), c.controlBars, ini);
        WritePrivateProfileString(c.section, _T("RestoreFilter"), c.restoreFilter ? _T("1") : _T("0"), ini);
        WritePrivateProfileString(c.section, _T("Topmost"), _T("1"), ini);
        WritePrivateProfileString(c.section, _T("Tabstop"), _T("1"), ini);
        WritePrivateProfileString(c.section, _T("FilterCol0"), _T("A1"), ini);
        WritePrivateProfileString(c.section, _T("FilterTypeCol0"), _T("3"), ini);
        H.Global->OpenWindowOfKind(CTradeSumFrame::Kind);
        auto* frame = dynamic_cast<CTradeSumFrame*>(H.Global->Frames.IsEmpty() ? nullptr : H.Global->Frames.GetTail());
        ASSERT_NE(frame, nullptr);
        qel::gui::PumpPending();
        // The second window takes section 2 although the first is already closed. If the numbering
        // differed, the checks below would read the wrong case, hence the ASSERT.
        ASSERT_EQ(frame->SectionName, CString(c.section));
        EXPECT_EQ((frame->GetStyle() & WS_CAPTION) != 0, c.caption);
        EXPECT_EQ(frame->GetMenu() != nullptr, c.menu);
        EXPECT_EQ(frame->StatusBar.GetSafeHwnd() != nullptr && frame->StatusBar.IsWindowVisible(), c.status);
        EXPECT_EQ(frame->Topmost, c.topmost);
        // The field alone could be set without effect, so the real window style is compared too.
        EXPECT_EQ((frame->GetExStyle() & WS_EX_TOPMOST) != 0, c.topmost);
        EXPECT_EQ(frame->TabStop, c.tabStop);
        ASSERT_NE(frame->Orders, nullptr);
        EXPECT_EQ(frame->Orders->Filter.HasCondition(), c.filter);
        frame->CloseFrame();
        qel::gui::PumpPending();
    }
}

// The end of the equity trade list charges the rows; another kind's end does not.
TEST_F(TradeSummaryList, OnlyTheEquityTradeListsEndAttachesTheCachedTrades)
{
    // The account names this schedule, and its rate of 0.01 on 100 shares gives the commission of
    // 1.0 expected at the end.
    AddSchedule("SCHED", 'C', 0.01);
    AddTestAccount(*H.Global, "A1").CommName = "SCHED";
    AddPosition("IBM", 100, 1000);
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // Filed after the window is open, so the trade waits in the cache. The row has no trade ids
    // until a list end arrives.
    AddTrade(21, 'B', 100, 10.0, 7);
    const CTsSummaryRow* row = frame->Orders->FindRow(L"A1_IBM_B_E");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->TradeIds.GetCount(), 0);

    CTradeListRplyMsg options;
    // The end of a list of another instrument must leave the row alone, although the equity trade
    // is already in the cache.
    options.Instrument = 'O';
    H.Global->Services.BroadcastTradeListEnd(&options);
    EXPECT_EQ(row->TradeIds.GetCount(), 0);
    EXPECT_DOUBLE_EQ(row->Commission, 0);

    CTradeListRplyMsg equities;
    equities.Instrument = 'E';
    H.Global->Services.BroadcastTradeListEnd(&equities);
    // The same row object is read again: the broadcast updates it in place, and one trade of 100
    // shares at 0.01 each charges 1.0.
    EXPECT_EQ(row->TradeIds.GetCount(), 1);
    EXPECT_DOUBLE_EQ(row->Commission, 1.0);
}

// The settings dialog opens with the hidden columns unchecked; "Restore
// Defaults" brings back the factory look and every column; a precision
// typed into the box is taken though the list does not offer it.
TEST_F(TradeSummaryList, RestoreDefaultsShowsEveryColumnAndATypedPrecisionIsTaken)
{
    AddPosition("AAA", 300, 3012.5);
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    trading_test::ModelessDialogRun run;
    ASSERT_TRUE(run.Run<CTsSettingsDlg>(*H.Global, *frame, tradesummary::SettingsCommand, 213, [&](CTsSettingsDlg& dialog) {
        auto* orders = static_cast<CCheckListBox*>(dialog.GetDlgItem(1013));
        auto* totals = static_cast<CCheckListBox*>(dialog.GetDlgItem(1437));
        ASSERT_NE(orders, nullptr);
        ASSERT_NE(totals, nullptr);
        EXPECT_EQ(orders->GetCheck(10), 0) << "Commission is hidden";
        EXPECT_EQ(orders->GetCheck(0), 1);
        EXPECT_EQ(totals->GetCheck(3), 0) << "Ttl Orders is hidden";
        // Two boxes and a colour are changed first, so that the default values found after OK
        // prove a reset and not merely an untouched dialog.
        dialog.CheckDlgButton(1064, BST_CHECKED);
        dialog.CheckDlgButton(1411, BST_CHECKED);
        auto* first = dynamic_cast<CColourButton*>(dialog.GetDlgItem(1024));
        ASSERT_NE(first, nullptr);
        first->SetColor(RGB(1, 2, 3));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1041, BN_CLICKED), 0);
        EXPECT_TRUE(run.PressOk(dialog));
    }));
    EXPECT_EQ(frame->FirstColor, RGB(24, 24, 24));
    EXPECT_EQ(frame->GridLines, 0);
    EXPECT_FALSE(frame->SameExpFile);
    EXPECT_TRUE(frame->TotalDecimals);
    EXPECT_EQ(frame->AvgDecimals, 4);
    for (int c = 0; c < CTradeSumView::Columns; ++c)
        EXPECT_GT(frame->Orders->List().GetColumnWidth(c), 0) << c;
    // Columns that were hidden have no earlier width to return to and come back at 70.
    EXPECT_EQ(frame->Orders->List().GetColumnWidth(10), 70);
    EXPECT_EQ(frame->Totals->List().GetColumnWidth(3), 70);

    ASSERT_TRUE(run.Run<CTsSettingsDlg>(*H.Global, *frame, tradesummary::SettingsCommand, 213, [&](CTsSettingsDlg& dialog) {
        CString shown;
        dialog.GetDlgItemText(1408, shown);
        EXPECT_EQ(shown, CString(L"4"));
        // Sets the text of the box directly, as typing would, without choosing an entry from its
        // list.
        dialog.SetDlgItemText(1408, L"5");
        EXPECT_TRUE(run.PressOk(dialog));
    }));
    EXPECT_EQ(frame->AvgDecimals, 5);
    const CTsSummaryRow* row = frame->Orders->FindRow(L"A1_AAA_B_E");
    ASSERT_NE(row, nullptr);
    // 3012.5 / 300 is 10.041666..., which is rounded to 10.04167 at five places. The cell follows
    // the new precision without the window being reopened.
    EXPECT_EQ(frame->Orders->CellText(*row, 4), CString(L"10.04167"));
}

} // namespace
