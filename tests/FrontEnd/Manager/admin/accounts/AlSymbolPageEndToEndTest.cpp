// The Symbols page against the peers: its rows from the cache, the symbol
// control dialog's checks in their order, Add and Edit, Del All, the
// request's risk items, and the pushed update that the next Edit shows.
#include "AlSheetFixture.h"

#include "FrontEnd/Manager/admin/accounts/AlSymbolPage.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "Platform/Core/Paths.h"

#include <fstream>

namespace {

// Joins the nine columns with bars, so one comparison covers a whole row and a failure prints it
// in full. An unset limit reads "None", which keeps it apart from a limit of zero.
std::string Cells(const CListCtrl& list, int row)
{
    std::string out;
    for (int column = 0; column < 9; ++column)
        out += (column == 0 ? "" : "|") + std::string(CStringA(list.GetItemText(row, column)).GetString());
    return out;
}

// Compares the first column exactly, so "TSLA" is found only if the dialog dropped the blanks
// typed around it. Gives the first match, or -1 when no row has the symbol.
int RowOfSymbol(const CListCtrl& list, const TCHAR* symbol)
{
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, 0) == symbol)
            return row;
    return -1;
}

// Writes the state of every row, not just the wanted one: the mask names both bits, so rows
// selected earlier lose them. The selection mark is kept apart from the item states and needs its
// own call.
void SelectOnly(CListCtrl& list, int row)
{
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, i == row ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(row);
}

// Runs the dialog modeless: each step fills it and presses OK; the boxes
// each press showed are kept. The answer is IDOK once a press shows none.
INT_PTR Drive(CAddEditSymCtrlDlg& dialog, CWnd* owner, const std::vector<std::function<void(CAddEditSymCtrlDlg&)>>& steps,
              std::vector<std::string>& boxes)
{
    dialog.Create(CAddEditSymCtrlDlg::IDD, owner);
    // Set to IDOK by a press without a box and not taken back by a later press that shows one, so
    // the accepted press belongs last in the steps.
    INT_PTR answer = IDCANCEL;
    for (const auto& step : steps) {
        step(dialog);
        // The answer has to be queued before OnOK, since the box opens inside that call. A press
        // without a box leaves the answer unused, and it is cleared below so that it cannot answer
        // some later box.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dialog.OnOK();
        std::string shown = Boxes();
        qel::gui::ClearMessageBoxAnswers();
        if (shown.empty())
            answer = IDOK;
        // Accepted presses are kept too, as empty strings, so the entries match the steps one for
        // one.
        boxes.push_back(shown);
    }
    dialog.DestroyWindow();
    return answer;
}

} // namespace

TEST_F(AlAcctSheetEndToEnd, TheSymbolsPageEditsTheAccountsRiskRows)
{
    CGlobal& g = *H.Global;
    // SetUp has already waited until the cache holds DEMO-A2, so this lookup finds the account.
    CAcctItem equity(g.Cache.FindAccount(L"DEMO-A2"));
    std::vector<std::string> boxes;
    Run(&equity, [&](CAlAcctSheet& sheet) -> INT_PTR {
        LeaveGeneral(sheet, List.Slots.Symbol);
        CAlSymbolPg& page = *List.Slots.Symbol;
        EXPECT_EQ(sheet.GetActivePage(), &page);
        // The cache's one equity row of DEMO-A2: every symbol, no margin.
        EXPECT_EQ(page.List.GetItemCount(), 1);
        EXPECT_EQ(Cells(page.List, 0), "*|50000|None|20000|1,000,000.00|200|None|None|None");

        // Add: the checks in their order, then " TSLA " trimmed.
        g.ModalDialogHook = [&](CDialog* d) -> INT_PTR {
            // A dialog of another type gives null here. The expectation short-circuits before
            // reading AddMode, and the cancel below keeps Drive from using the null pointer.
            auto* dialog = dynamic_cast<CAddEditSymCtrlDlg*>(d);
            EXPECT_TRUE(dialog != nullptr && dialog->AddMode);
            if (dialog == nullptr)
                return IDCANCEL;
            // The steps share one window, so what a step fills in stays for the next. Step three
            // enters -5 and -1.00 together and only the quantity is complained about; with 500 in
            // its place the dollar message appears. Each later step likewise mends just what the
            // last box named, which shows the order of the checks.
            return Drive(*dialog, &page,
                         {[](auto& dl) { dl.SetDlgItemText(IDC_ALSD_SYMBOL, _T("   ")); },
                          [](auto& dl) { dl.SetDlgItemText(IDC_ALSD_SYMBOL, _T("BRK~B")); },
                          [](auto& dl) {
                              // Already in the list, yet the duplicate message comes only at the
                              // sixth press, once quantity, dollar and margin have passed.
                              dl.SetDlgItemText(IDC_ALSD_SYMBOL, _T("*"));
                              dl.CheckDlgButton(IDC_ALSD_QTY_ON, BST_CHECKED);
                              dl.SetDlgItemText(IDC_ALSD_QTY, _T("-5"));
                              dl.CheckDlgButton(IDC_ALSD_DOLLAR_ON, BST_CHECKED);
                              dl.SetDlgItemText(IDC_ALSD_DOLLAR, _T("-1.00"));
                          },
                          [](auto& dl) { dl.SetDlgItemText(IDC_ALSD_QTY, _T("500")); },
                          [](auto& dl) {
                              // Zero is accepted here, as only a negative dollar limit is refused,
                              // while the margin switched on next must be above zero.
                              dl.SetDlgItemText(IDC_ALSD_DOLLAR, _T("0.00"));
                              dl.CheckDlgButton(IDC_ALSD_MARGIN_ON, BST_CHECKED);
                          },
                          [](auto& dl) { dl.SetDlgItemText(IDC_ALSD_MARGIN, _T("25")); },
                          [](auto& dl) { dl.SetDlgItemText(IDC_ALSD_SYMBOL, _T(" TSLA ")); }},
                         boxes);
        };
        page.OnAdd();
        // The hook refers to locals of this scope, so it is removed as soon as the dialog has run.
        g.ModalDialogHook = nullptr;
        EXPECT_EQ(boxes, (std::vector<std::string>{
                             "Add/Edit Symbol Control: Please enter symbol.|",
                             "Add/Edit Symbol Control: A text holds a character that cannot be sent ('~').|",
                             "Add/Edit Symbol Control: Max Order Qty cannot be negative.|",
                             "Add/Edit Symbol Control: Max Order Dollar cannot be negative.|",
                             "Add/Edit Symbol Control: Margin Percent must be greater than zero.|",
                             "Add/Edit Symbol Control: Symbol is already in list.|",
                             "",
                         }));
        // The index is used again after the edit, which must change the row in place rather than
        // move it or add another.
        const int tsla = RowOfSymbol(page.List, _T("TSLA"));
        EXPECT_EQ(tsla, 1);
        EXPECT_EQ(Cells(page.List, tsla), "TSLA|None|None|500|0.00|None|None|None|25");

        // Edit: the symbol fixed, the boxes from the values, a new quantity.
        SelectOnly(page.List, tsla);
        // A modal loop would send this message when idle, and the buttons are enabled in response.
        // No such loop runs here, so the test sends it after each change of selection.
        sheet.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(page.GetDlgItem(IDC_ALS_EDIT)->IsWindowEnabled());
        // Drive appends to the vector, so the messages of the Add run have to go first.
        boxes.clear();
        g.ModalDialogHook = [&](CDialog* d) -> INT_PTR {
            auto* dialog = dynamic_cast<CAddEditSymCtrlDlg*>(d);
            // A wrong dialog is not reported here, but it leaves the vector empty, and the check
            // after OnEdit wants exactly one empty entry.
            if (dialog == nullptr || dialog->AddMode)
                return IDCANCEL;
            return Drive(*dialog, &page,
                         {[](CAddEditSymCtrlDlg& dl) {
                             CString text;
                             dl.GetWindowText(text);
                             EXPECT_EQ(text, CString(_T("Edit Symbol Control")));
                             EXPECT_TRUE(dl.GetDlgItem(IDC_ALSD_SYMBOL)->GetStyle() & ES_READONLY);
                             // The check box, not the number, tells whether a limit is set: an
                             // unset position limit still shows 0 in its field.
                             EXPECT_EQ(dl.IsDlgButtonChecked(IDC_ALSD_POS_ON), BST_UNCHECKED);
                             dl.GetDlgItemText(IDC_ALSD_POS, text);
                             EXPECT_EQ(text, CString(_T("0"))) << "None shows 0";
                             EXPECT_EQ(dl.IsDlgButtonChecked(IDC_ALSD_QTY_ON), BST_CHECKED);
                             EXPECT_EQ(dl.IsDlgButtonChecked(IDC_ALSD_MARGIN_ON), BST_CHECKED);
                             // The fields follow their check boxes only on the idle message, so it
                             // is sent before their enabled state is read.
                             dl.SendMessage(WM_KICKIDLE);
                             EXPECT_FALSE(dl.GetDlgItem(IDC_ALSD_POS)->IsWindowEnabled());
                             EXPECT_TRUE(dl.GetDlgItem(IDC_ALSD_QTY)->IsWindowEnabled());
                             dl.SetDlgItemText(IDC_ALSD_QTY, _T("600"));
                         }},
                         boxes);
        };
        page.OnEdit();
        g.ModalDialogHook = nullptr;
        EXPECT_EQ(boxes, std::vector<std::string>{""});
        EXPECT_EQ(Cells(page.List, tsla), "TSLA|None|None|600|0.00|None|None|None|25");

        // Two rows selected: Edit and Delete are off, a double click does nothing.
        SelectOnly(page.List, 0);
        // Adds to the selection instead of replacing it, so rows 0 and 1 are now both selected.
        page.List.SetItemState(tsla, LVIS_SELECTED, LVIS_SELECTED);
        sheet.SendMessage(WM_KICKIDLE);
        EXPECT_FALSE(page.GetDlgItem(IDC_ALS_EDIT)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(IDC_ALS_DELETE)->IsWindowEnabled());
        g.ModalDialogHook = [&](CDialog*) -> INT_PTR {
            ADD_FAILURE() << "no dialog with two rows";
            return IDCANCEL;
        };
        // The notification is built by hand and sent to the page, the list's parent. The item
        // index stays 0, which is a real row, so it is the double selection that must stop the
        // dialog.
        NMITEMACTIVATE click{};
        click.hdr.idFrom = IDC_ALS_LIST;
        click.hdr.code = NM_DBLCLK;
        click.hdr.hwndFrom = page.List.GetSafeHwnd();
        page.SendMessage(WM_NOTIFY, IDC_ALS_LIST, reinterpret_cast<LPARAM>(&click));
        g.ModalDialogHook = nullptr;
        // Back to one selected row, so that the picture is taken with the page in its usual
        // editing state.
        SelectOnly(page.List, tsla);
        sheet.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(
            sheet.GetSafeHwnd(), qel::Utf8ToWide(trading_test::PngNextToTests("admin-accounts-symbols.png").c_str())));

        // Save as Default where the file cannot be written says so.
        const CString folder = qel::GetWorkingFolder();
        // A plain file is made the working folder. Nothing can be opened beneath a file, so the
        // save fails whatever rights the user running the test has.
        const std::string plain = H.Folder + "/plain-file";
        std::ofstream(plain) << "x";
        qel::SetWorkingFolder(CString(plain.c_str()));
        qel::gui::QueueMessageBoxAnswer(IDOK);
        page.OnSaveDefaults();
        // Restored before the check, so that a failed expectation cannot leave later file access
        // in the wrong folder.
        qel::SetWorkingFolder(folder);
        EXPECT_EQ(Boxes(), "Error: Unable to open .\\$QelEquityRisk.dat.|");

        // Del All asks: No keeps the rows.
        qel::gui::QueueMessageBoxAnswer(IDNO);
        page.OnDeleteAll();
        EXPECT_EQ(Boxes(), "Delete All Symbols Confirmation: Are you sure you want to delete all of the symbols?|");
        EXPECT_EQ(page.List.GetItemCount(), 2);
        // The rows kept by the No answer are the two items expected in the request below.
        return sheet.CheckOk() ? IDOK : IDCANCEL;
    });
    EXPECT_EQ(Boxes(), "");
    ASSERT_TRUE(H.PumpUntil([&] { return Maintenance().size() == 1; })) << H.LogText();
    const std::vector<CPeerFrame> sent = Maintenance();
    // The items put the order quantity before the limit of the list's second column: "*" shows
    // 50000 there and 20000 as quantity, and is sent as 20000:50000. A limit shown as None goes
    // out as -1, as in TSLA's 600:-1:25.
    ASSERT_EQ(sent.size(), 1u);
    // The stored Margin % of 0 goes back as 0, the edited row as edited.
    EXPECT_EQ(sent[0].Field("RiskItems"), "DEMO-A2:*:E:20000:50000:0;DEMO-A2:TSLA:E:600:-1:25");
    EXPECT_EQ(sent[0].Field("NoRisk"), "0");

    // The pushed update replaces the cache's list; the next Edit shows it.
    ASSERT_TRUE(H.PumpUntil([&] {
        // Looked up again on every turn, so that a list replaced by the update is not read through
        // an old pointer. TSLA at the tail tells the new content from the old single row.
        CList<CRiskItem*, CRiskItem*>* list = nullptr;
        return g.Cache.m_mapRiskItemLists.Lookup(_T("DEMO-A2"), list) && list != nullptr && list->GetCount() >= 2
               && list->GetTail()->Product == "TSLA";
    })) << H.LogText();
    CAcctItem again(g.Cache.FindAccount(L"DEMO-A2"));
    Run(&again, [&](CAlAcctSheet& sheet) -> INT_PTR {
        LeaveGeneral(sheet, List.Slots.Symbol);
        CAlSymbolPg& page = *List.Slots.Symbol;
        EXPECT_EQ(page.List.GetItemCount(), 2);
        // The dollar limit of 0.00 has come back from the peers as zero and has not turned into
        // None.
        EXPECT_EQ(Cells(page.List, 1), "TSLA|None|None|600|0.00|None|None|None|25");
        // Del All, Yes: leaving sends "no items".
        qel::gui::QueueMessageBoxAnswer(IDYES);
        page.OnDeleteAll();
        // Called only to take the confirmation's record away, so that it is not mistaken for a box
        // of a later step.
        Boxes();
        EXPECT_EQ(page.List.GetItemCount(), 0);
        // Called directly, so that what the page hands over in Values can be checked while the
        // sheet is still open.
        EXPECT_TRUE(page.OnKillActive());
        EXPECT_TRUE(page.Values.NoRisk);
        EXPECT_TRUE(page.Values.Items.empty());
        return sheet.CheckOk() ? IDOK : IDCANCEL;
    });
    // Maintenance() gathers the requests of the whole login, so the first run's request is still
    // counted and the new one is at index 1.
    ASSERT_TRUE(H.PumpUntil([&] { return Maintenance().size() == 2; })) << H.LogText();
    const std::vector<CPeerFrame> second = Maintenance();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1].Field("NoRisk"), "1");
    EXPECT_EQ(second[1].Field("RiskItems"), "");
    EXPECT_TRUE(H.PumpUntil([&] {
        CList<CRiskItem*, CRiskItem*>* list = nullptr;
        // The account must keep its entry with an empty list; a missing entry would not satisfy
        // the wait.
        return g.Cache.m_mapRiskItemLists.Lookup(_T("DEMO-A2"), list) && list != nullptr && list->IsEmpty();
    })) << "the emptied list reaches the cache";
}

// An import while the Symbols page has been shown: the page shows the
// source's equity rows when it comes back, and keeps them when left.
TEST_F(AlAcctSheetEndToEnd, AnImportReachesASymbolsPageAlreadyShown)
{
    CGlobal& g = *H.Global;
    CList<CRiskItem*, CRiskItem*>* rows = nullptr;
    // The cache may hold no list for the source account, in which case an empty one is entered for
    // the row added below.
    if (!g.Cache.m_mapRiskItemLists.Lookup(_T("DEMO-A1"), rows) || rows == nullptr) {
        rows = new CList<CRiskItem*, CRiskItem*>;
        g.Cache.m_mapRiskItemLists.SetAt(_T("DEMO-A1"), rows);
    }
    auto* ibm = new CRiskItem;
    ibm->Acct = "DEMO-A1";
    ibm->Product = "IBM";
    ibm->Type = 'E';
    ibm->PosLmt = 700;
    rows->AddTail(ibm);
    CAcctItem equity(g.Cache.FindAccount(L"DEMO-A2"));
    Run(&equity, [&](CAlAcctSheet& sheet) -> INT_PTR {
        LeaveGeneral(sheet, List.Slots.Symbol);
        CAlSymbolPg& page = *List.Slots.Symbol;
        // Only DEMO-A2's own "*" row is there before the import, so an IBM row seen later must
        // come from the source account.
        EXPECT_EQ(page.List.GetItemCount(), 1);
        EXPECT_EQ(page.List.GetItemText(0, 0), CString(_T("*")));
        CAlAcctPage& general = *List.Slots.General;
        sheet.SetActivePage(&general);
        EXPECT_EQ(sheet.GetActivePage(), &general);
        SetText(general, IDC_ALG_FROM, _T("DEMO-A1"));
        general.OnImport();
        // The import ends only when its replies have come, so the messages are pumped until the
        // flag falls before the page is left.
        EXPECT_TRUE(H.PumpUntil([&] { return !List.Slots.Importing; }));
        LeaveGeneral(sheet, List.Slots.Symbol);
        EXPECT_EQ(sheet.GetActivePage(), List.Slots.Symbol);
        CAlSymbolPg& shown = *List.Slots.Symbol;
        // The same symbols at three places: the source's cached equity rows, the rows on the page,
        // and the values kept on leaving. Compared as vectors, they must agree in order and number
        // too.
        std::vector<std::string> source, listed, kept;
        for (POSITION pos = rows->GetHeadPosition(); pos != nullptr;)
            if (const CRiskItem* item = rows->GetNext(pos); item != nullptr && item->Type == 'E')
                source.push_back(std::string(item->Product.GetString()));
        for (int row = 0; row < shown.List.GetItemCount(); ++row)
            listed.push_back(std::string(CStringA(shown.List.GetItemText(row, 0)).GetString()));
        EXPECT_EQ(listed, source);
        // Without this, the comparison above would also pass if both lists lacked the imported
        // row.
        EXPECT_NE(std::find(listed.begin(), listed.end(), "IBM"), listed.end());
        sheet.SetActivePage(&general);
        for (const auto& item : shown.Values.Items)
            kept.push_back(std::string(item->Product.GetString()));
        EXPECT_EQ(kept, source);
        return IDCANCEL;
    });
}

TEST_F(AlAcctSheetEndToEnd, RowsDeletedStayDeletedWhenTheInstrumentGoesAndComesBack)
{
    EditOnSymbols([&](CAlAcctSheet& sheet, CAlAcctPage& general, CAlSymbolPg& page) -> INT_PTR {
        qel::gui::QueueMessageBoxAnswer(IDYES);
        page.OnDeleteAll();
        EXPECT_EQ(Boxes(), "Delete All Symbols Confirmation: Are you sure you want to delete all of the symbols?|");
        sheet.SetActivePage(&general);
        // Futures and back: the Symbols page is taken away and shown again.
        for (const TCHAR* instrument : {_T("Futures"), _T("Equity/Options")}) {
            // Setting a combo box's selection from code sends no change notification, so the
            // handler is called by hand after each pick.
            Pick(general, IDC_ALG_INSTRUMENT, instrument);
            general.OnSelChangeInstrument();
        }
        // The class and origin lists follow the instrument, so both are chosen again before the
        // General page is left.
        Pick(general, IDC_ALG_CLASS, _T("Margin"));
        Pick(general, IDC_ALG_ORIGIN, _T("Customer/Retail"));
        sheet.SetActivePage(&page);
        EXPECT_EQ(sheet.GetActivePage(), &page) << Boxes();
        EXPECT_EQ(page.List.GetItemCount(), 0) << "the deleted row does not come back from the cache";
        return sheet.CheckOk() ? IDOK : IDCANCEL;
    });
    ASSERT_TRUE(H.PumpUntil([&] { return Maintenance().size() == 1; })) << H.LogText();
    const CPeerFrame f = Maintenance()[0];
    // Searched in the raw text, to show that no item was sent at all. The blanks around NoRisk=1
    // keep a longer name or number from matching.
    EXPECT_EQ(f.Text.find("RiskItem{"), std::string::npos) << f.Text;
    EXPECT_NE(f.Text.find(" NoRisk=1 "), std::string::npos) << f.Text;
}
