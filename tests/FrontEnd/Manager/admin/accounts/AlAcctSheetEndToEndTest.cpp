// The account sheet against the protocol peers, run as the Account List
// runs it (RunAccountSheet, DeleteAccount, RouteSheetReply) from a stand-in
// of the list's frame: the pages a station's rights show, Add with the
// General, Fees and Routing pages filled, Edit's routing from the server,
// Delete, a refusal; the General and Routing pages grabbed.
#include "AlSheetFixture.h"
#include "../../trading/WindowTestSupport.h"
#include <algorithm>
#include <cwctype>
#include "FrontEnd/Manager/admin/accounts/AccountListIds.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "Platform/Gui/Menu.h"


TEST_F(AlAcctSheetEndToEnd, TheStationsRightsChooseThePages)
{
    CGlobal& g = *H.Global;
    struct Case {
        TCHAR type;
        bool maint;
        unsigned features;
        char instrument;
        const char* pages;
    };
    // One equity account opens with ten pages on an 'S' station and with two on an 'M' station.
    // The last row has no maintenance right: feature bit 0x40 alone gives the risk pages and
    // leaves General out.
    const Case cases[] = {
        {'S', true, 0, 'E', "General,Fees,Risk,Risk2,Risk3,Symbol,Options,Routing,Compliance,Trainee"},
        {'S', true, 0, 'F', "General,Fees,Futures,Contract,Routing,Compliance"},
        {'S', true, 0, 'X', "General,Fees,Routing,Compliance"},
        {'M', true, 0, 'E', "General,Risk3"},
        {'M', true, 0, 'F', "General,Futures"},
        {'M', false, 0x40, 'E', "Risk,Risk3"},
    };
    for (const Case& c : cases) {
        // The rights are set before Run, because the pages are chosen as the sheet is put
        // together.
        g.StationType = c.type;
        g.AllowAcctMaint = c.maint;
        g.StationCfg.Features = c.features;
        // The other feature words can grant rights too, as Features2 does further down, so they
        // are cleared to leave each row with just the rights it names.
        g.StationCfg.Features2 = g.StationCfg.Features3 = g.StationCfg.Features4 = g.StationCfg.Features5 = 0;
        // A copy, so that the changed instrument does not reach the account in the cache, which
        // the next row starts from.
        CAcctItem account(g.Cache.FindAccount(L"DEMO-A2"));
        account.Instrument = c.instrument;
        const int runs = Run(&account, [](CAlAcctSheet&) { return IDCANCEL; });
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(Join(Captions), c.pages) << static_cast<char>(c.type) << c.maint << c.features << c.instrument;
    }
    // The commands' enabling.
    g.StationType = 'M';
    g.AllowAcctMaint = true;
    // Maintenance on an 'M' station covers changing an account, not adding or deleting one.
    EXPECT_FALSE(CanAddAccount(g.Family));
    EXPECT_FALSE(CanDeleteAccount(g.Family));
    EXPECT_TRUE(CanEditAccount(g.Family));
    g.AllowAcctMaint = false;
    g.StationCfg.Features = 0;
    EXPECT_FALSE(CanEditAccount(g.Family));
    // A count of 0 means that no sheet was opened, although the function given to Run would have
    // answered OK.
    EXPECT_EQ(Run(nullptr, [](CAlAcctSheet&) { return IDOK; }), 0) << "Add repeats its own test";
    // This single bit gives the right to edit back while AllowAcctMaint stays off.
    g.StationCfg.Features2 = 0x40000000;
    EXPECT_TRUE(CanEditAccount(g.Family));
    g.StationType = 'S';
    g.AllowAcctMaint = true;
    EXPECT_TRUE(CanAddAccount(g.Family));
    EXPECT_TRUE(CanDeleteAccount(g.Family));
    EXPECT_TRUE(Maintenance().empty()) << "Cancel sends nothing";
}

TEST_F(AlAcctSheetEndToEnd, AddWithGeneralFeesAndRoutingFilledAddsTheAccount)
{
    CGlobal& g = *H.Global;
    // Add needs this type of station; on another no sheet would open and the checks inside the
    // function below would not run.
    ASSERT_EQ(g.StationType, _T('S'));
    g.AllowAcctMaint = true;
    // The function runs while the sheet is open and its return value ends the sheet. Inside it the
    // checks are EXPECT ones, because a failing ASSERT returns without a value; where a later step
    // depends on a check, the code tests the condition itself.
    const int runs = Run(nullptr, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlAcctPage& general = *List.Slots.General;
        EXPECT_EQ(SheetCaption, CString(_T("Add Account")));
        // Add's defaults.
        EXPECT_EQ(general.Values.Instrument, CString(_T("Equity/Options")));
        CString text;
        general.GetDlgItemText(IDC_ALG_CLASS, text);
        EXPECT_EQ(text, CString(_T("Margin")));
        general.GetDlgItemText(IDC_ALG_DEPT, text);
        EXPECT_EQ(text, CString(_T("Agency")));
        general.GetDlgItemText(IDC_ALG_CURRENCY, text);
        EXPECT_EQ(text, CString(_T("USD")));

        // Leaving an empty page: the first check.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        // Changing the page first asks the General page whether it may be left. The message box
        // opens within this call, so its answer had to be queued beforehand.
        sheet.SetActivePage(1);
        // Boxes() gives the caption and text of every box since it was last read, each ended by
        // '|', and starts afresh. An unread box would turn up in the next comparison.
        EXPECT_EQ(Boxes(), "Error: Please enter an account|");
        EXPECT_EQ(sheet.GetActivePage(), &general);

        SetText(general, IDC_ALG_NAME, _T("NEW1"));
        SetText(general, IDC_ALG_DESCRIPTION, _T("New, account"));
        SetText(general, IDC_ALG_GROUP, _T("DEMO"));
        SetText(general, IDC_ALG_BO_ACCT, _T("MSTR-9"));
        SetText(general, IDC_ALG_FDID, _T("FD9"));
        Pick(general, IDC_ALG_TYPE, _T("Agency"));
        Pick(general, IDC_ALG_OATS, _T("Individual Customer"));
        Pick(general, IDC_ALG_ACCT_TYPE, _T("Trust"));
        EXPECT_TRUE(qel::gui::GrabWindowToPng(
            sheet.GetSafeHwnd(), qel::Utf8ToWide(trading_test::PngNextToTests("admin-accounts-general.png").c_str())));

        // Fees: an own schedule at 1.5 per order.
        sheet.SetActivePage(List.Slots.Fees);
        EXPECT_EQ(sheet.GetActivePage(), List.Slots.Fees) << Boxes();
        CAlFeesPg& fees = *List.Slots.Fees;
        // Typed with all its zeros, to see them go when the page is shown again.
        SetText(fees, IDC_ALF_RATE, _T("1.500000"));
        Pick(fees, IDC_ALF_UNIT, _T("dollars per order"));

        // Routing: the destinations, no stored defaults, NSDQ ticked.
        sheet.SetActivePage(List.Slots.Routing);
        CAlRoutingPage& routing = *List.Slots.Routing;
        // The rows must be there before one is looked up; RowOf gives a number below 0 for a
        // destination that is not listed.
        EXPECT_TRUE(RoutingRows(routing)) << H.LogText();
        const int nsdq = RowOf(routing, _T("NSDQ"));
        EXPECT_GE(nsdq, 0);
        if (nsdq >= 0) {
            EXPECT_EQ(routing.List.GetItemText(nsdq, 2), CString(_T("NSDQ"))) << "no default: its own name";
            routing.List.SetCheck(nsdq, TRUE);
        }
        EXPECT_GE(RowOf(routing, _T("ARCA=")), 0);
        // An idle message brings the enabled state of the controls up to date before the picture
        // is taken.
        sheet.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(
            sheet.GetSafeHwnd(), qel::Utf8ToWide(trading_test::PngNextToTests("admin-accounts-routing.png").c_str())));
        // Back on Fees the amount shows without its zeros.
        sheet.SetActivePage(List.Slots.Fees);
        // Leaving the page read the text into a number and coming back wrote that number into the
        // field, so the text is no longer the one typed.
        fees.GetDlgItemText(IDC_ALF_RATE, text);
        EXPECT_EQ(text, CString(_T("1.5")));
        sheet.SetActivePage(List.Slots.Routing);
        // OK: no other account uses MSTR-9.
        return sheet.CheckOk() ? IDOK : IDCANCEL;
    });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Boxes(), "");
    // The sheet is closed by now, but the account enters the cache only after the server has
    // answered, so messages are pumped until it appears.
    ASSERT_TRUE(H.PumpUntil([&] { return g.Cache.FindAccount(L"NEW1") != nullptr; })) << H.LogText();
    const std::vector<CPeerFrame> sent = Maintenance();
    // Stops the test here if the count is wrong, as the next line takes the first element.
    ASSERT_EQ(sent.size(), 1u);
    CPeerFrame f = sent[0];
    EXPECT_EQ(f.Fields["Action"], "A");
    EXPECT_EQ(f.Fields["MsgVersion"], "502");
    EXPECT_EQ(f.Fields["Text"], "Manager - Account List");
    EXPECT_EQ(f.Fields["Tracking"], "AcctMaintRqstMsg(Manual Account Add/Edit),NEW1");
    // The list window's id travels with the request, and by it the answer finds its way back: the
    // reply is expected in List.Replies below.
    EXPECT_EQ(f.Fields["SourceThreadId"], std::to_string(List.GetFrameId()));
    EXPECT_EQ(f.Fields["OriginPid"], std::string(CStringA(g.EffectiveTraderId()).GetString()));
    EXPECT_EQ(f.Fields["Routes"], "1");
    const CAcctItem* added = g.Cache.FindAccount(L"NEW1");
    EXPECT_EQ(added->Description, "New account");
    // What was picked by its words arrives as a code: "Trust" as 'E', "Individual Customer" as
    // 'I', "dollars per order" as 'D'.
    EXPECT_EQ(added->AcctType2, 'E');
    EXPECT_EQ(added->OatsAcctType, 'I');
    EXPECT_EQ(added->Unit, 'D');
    EXPECT_DOUBLE_EQ(added->Rate, 1.5);
    EXPECT_EQ(added->AcctClass, 'M');
    ASSERT_TRUE(H.PumpUntil([&] { return !List.Replies.empty(); }));
    EXPECT_EQ(List.Replies.back(), MsgTypes::AcctMaintRplyMsg);

    // The same name again: the sheet's own checks keep it open.
    List.Replies.clear();
    Run(nullptr, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlAcctPage& general = *List.Slots.General;
        SetText(general, IDC_ALG_NAME, _T("NEW1"));
        SetText(general, IDC_ALG_GROUP, _T("DEMO"));
        SetText(general, IDC_ALG_BO_ACCT, _T("MSTR-9"));
        SetText(general, IDC_ALG_FDID, _T("FD9"));
        Pick(general, IDC_ALG_TYPE, _T("Agency"));
        Pick(general, IDC_ALG_OATS, _T("Unknown"));
        // The B.O. account is in use: asked once; No keeps the sheet.
        qel::gui::QueueMessageBoxAnswer(IDNO);
        // The question comes before the request is built, so No ends the check at once and the
        // second message does not appear.
        EXPECT_FALSE(sheet.CheckOk());
        EXPECT_EQ(Boxes(), "Warning: The B.O. account entered is already in use.\n\nWould you like to continue?|");
        // Yes goes on to the exists check, which keeps the sheet open.
        qel::gui::QueueMessageBoxAnswer(IDYES);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(sheet.CheckOk());
        EXPECT_EQ(Boxes(), "Warning: The B.O. account entered is already in use.\n\nWould you like to continue?|"
                           "Failed: Account maintenance failed. Account already exists.|");
        EXPECT_EQ(general.Values.Name, CString(_T("NEW1"))) << "the values stay";
        return IDCANCEL;
    });
    // Still only the request of the first sheet: neither refused OK sent anything.
    EXPECT_EQ(Maintenance().size(), 1u);
}

// Under a language module the General page's lists show the module's
// words, and those words turn back into the codes the request sends: an
// account can be added in Portuguese, as equity and as futures.
TEST_F(AlAcctSheetEndToEnd, AnAccountIsAddedUnderALanguageModule)
{
    // The language holds for as long as this object lives, so it stands outside the loop and
    // covers both sheets.
    const trading_test::CLanguageScope language(1);
    ASSERT_TRUE(language.Selected());
    // A null instrument keeps Add's own choice, equity. The last three members are the codes
    // expected in the added account, whatever language the words were in.
    struct Case {
        const TCHAR* name;
        const TCHAR* instrument;
        const TCHAR* classText;
        const TCHAR* originText;
        char code, accountClass, origin;
    };
    const Case cases[] = {
        {_T("POR1"), nullptr, _T("Margem"), _T("Cliente/Varejo"), 'E', 'M', 'C'},
        {_T("POR2"), _T("Futuros"), _T("CTI 2 Conta Propria da Firma"), _T("2 - Casa"), 'F', 'H', 'B'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.name).GetString());
        Run(nullptr, [&](CAlAcctSheet& sheet) -> INT_PTR {
            CAlAcctPage& general = *List.Slots.General;
            CString text;
            general.GetDlgItemText(IDC_ALG_INSTRUMENT, text);
            EXPECT_EQ(text, CString(_T("Acoes/Opcoes")));
            general.GetDlgItemText(IDC_ALG_CLASS, text);
            EXPECT_EQ(text, CString(_T("Margem"))) << "Add starts on the margin class";
            // The status and OATS lists and the leave check speak the module's words.
            const auto entry = [&](int id, int row) {
                CString word;
                static_cast<CComboBox*>(general.GetDlgItem(id))->GetLBText(row, word);
                return word;
            };
            EXPECT_EQ(entry(IDC_ALG_STATUS, 3), CString(_T("Desativada para exclusao")));
            EXPECT_EQ(entry(IDC_ALG_OATS, 0), CString(_T("Cliente Institucional")));
            EXPECT_EQ(entry(IDC_ALG_OATS, 6), CString(_T("Desconhecido")));
            SetText(general, IDC_ALG_NAME, c.name);
            qel::gui::QueueMessageBoxAnswer(IDOK);
            // With only the name filled in, the group check is the next to refuse, and its text
            // comes from the language module while the caption stays "Error".
            EXPECT_FALSE(sheet.CheckOk());
            EXPECT_EQ(Boxes(), "Error: Informe o ID do grupo|");
            if (c.instrument != nullptr) {
                Pick(general, IDC_ALG_INSTRUMENT, c.instrument);
                // Selecting an entry from code sends no CBN_SELCHANGE, so the test sends it. The
                // page then exchanges its lists for those of a futures account, which the class
                // and origin picked below belong to.
                general.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALG_INSTRUMENT, CBN_SELCHANGE),
                                    reinterpret_cast<LPARAM>(general.GetDlgItem(IDC_ALG_INSTRUMENT)->GetSafeHwnd()));
            } else {
                Pick(general, IDC_ALG_TYPE, _T("Agencia"));
                Pick(general, IDC_ALG_OATS, _T("Cliente Individual"));
            }
            SetText(general, IDC_ALG_GROUP, _T("DEMO"));
            // A B.O. account of its own for each case, so that the question about one already in
            // use does not come up.
            SetText(general, IDC_ALG_BO_ACCT, CString(_T("BO-")) + c.name);
            SetText(general, IDC_ALG_FDID, _T("FD9"));
            // Picked after the instrument, because the class and origin lists depend on it:
            // "Margem" belongs to equity, the CTI texts to futures.
            Pick(general, IDC_ALG_CLASS, c.classText);
            Pick(general, IDC_ALG_ORIGIN, c.originText);
            general.GetDlgItemText(IDC_ALG_ORIGIN, text);
            EXPECT_EQ(text, CString(c.originText));
            return sheet.CheckOk() ? IDOK : IDCANCEL;
        });
        EXPECT_EQ(Boxes(), "");
        ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(c.name) != nullptr; })) << H.LogText();
        const CAcctItem* added = H.Global->Cache.FindAccount(c.name);
        EXPECT_EQ(added->Instrument, c.code);
        EXPECT_EQ(added->AcctClass, c.accountClass);
        EXPECT_EQ(added->Origin, c.origin);
        // The futures case picks no account type, so there is none to compare.
        if (c.code == 'E') {
            EXPECT_EQ(added->AcctType, 'A');
        }
    }
}

TEST_F(AlAcctSheetEndToEnd, EditShowsTheServersRoutingAndDeleteAsks)
{
    CGlobal& g = *H.Global;
    g.AllowAcctMaint = true;
    const CAcctItem* a2 = g.Cache.FindAccount(L"DEMO-A2");
    Run(a2, [&](CAlAcctSheet& sheet) -> INT_PTR {
        EXPECT_EQ(SheetCaption, CString(_T("Edit Account [DEMO-A2]")));
        CAlAcctPage& general = *List.Slots.General;
        // An edit keeps the account's name; the request carries it as OldAcct as well.
        EXPECT_EQ((general.GetDlgItem(IDC_ALG_NAME)->GetStyle() & ES_READONLY) != 0, true);
        // The instrument switched to futures exchanges the pages behind.
        Pick(general, IDC_ALG_INSTRUMENT, _T("Futures"));
        // Called directly, since picking the entry from code does not notify the page.
        general.OnSelChangeInstrument();
        std::vector<std::string> pages;
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            pages.push_back(Caption(sheet.GetPage(i)));
        EXPECT_EQ(Join(pages), "General,Fees,Futures,Contract,Routing,Compliance");
        EXPECT_EQ(sheet.GetActivePage(), &general);
        EXPECT_FALSE(general.GetDlgItem(IDC_ALG_OATS)->IsWindowEnabled());
        Pick(general, IDC_ALG_INSTRUMENT, _T("Equity/Options"));
        // Back to equity before the fields are filled: the OATS list is disabled for futures, and
        // the routes checked below are those of an equity account.
        general.OnSelChangeInstrument();
        // What the demo account lacks for the page's checks.
        SetText(general, IDC_ALG_FDID, _T("FD2"));
        Pick(general, IDC_ALG_TYPE, _T("Agency"));
        Pick(general, IDC_ALG_OATS, _T("Unknown"));
        Pick(general, IDC_ALG_CLASS, _T("Margin"));
        Pick(general, IDC_ALG_ORIGIN, _T("Customer/Retail"));

        CAlRoutingPage& routing = *List.Slots.Routing;
        sheet.SetActivePage(&routing);
        EXPECT_EQ(sheet.GetActivePage(), &routing) << Boxes();
        // Two waits are needed: first for the rows of the destinations, then for the account's
        // routes, which put the ticks on them.
        EXPECT_TRUE(RoutingRows(routing));
        EXPECT_TRUE(H.PumpUntil([&] {
            // Looked up anew at each try, as a row can change its place while the list is being
            // filled.
            const int arca = RowOf(routing, _T("ARCA"));
            return arca >= 0 && routing.List.GetCheck(arca);
        })) << "the account's routes came";
        const int arca = RowOf(routing, _T("ARCA"));
        const int nyse = RowOf(routing, _T("NYSE"));
        const int nsdq = RowOf(routing, _T("NSDQ"));
        EXPECT_EQ(routing.List.GetItemText(arca, 2), CString(_T("ARCX")));
        EXPECT_EQ(routing.List.GetItemText(arca, 4), CString(_T("Held,NotHeld")));
        // The code kept as "<BRT>" is shown under its full name.
        EXPECT_EQ(routing.List.GetItemText(nyse, 2), CString(_T("<Bullet Routing Table>")));
        EXPECT_EQ(routing.List.GetItemText(nsdq, 4), CString(_T("Held")));
        // "ARCA" and "ARCA=" are two destinations; the account's route to the first must not tick
        // the second.
        EXPECT_FALSE(routing.List.GetCheck(RowOf(routing, _T("ARCA="))));
        // None on two rows, from the row menu's "Held / Not Held" pop-up,
        // clears their held bits.
        for (int row = 0; row < routing.List.GetItemCount(); ++row)
            routing.List.SetItemState(row, (row == arca || row == nsdq) ? LVIS_SELECTED : 0, LVIS_SELECTED);
        // The right click is handed to the page as the notification its list would send, which
        // leads to the same handler without a mouse.
        NMITEMACTIVATE click{};
        click.hdr.hwndFrom = routing.List.GetSafeHwnd();
        click.hdr.idFrom = IDC_ALR_LIST;
        click.hdr.code = NM_RCLICK;
        // Takes away records of earlier menus, so that the count of 1 below is about this click.
        qel::gui::TakePopupMenuRecords();
        qel::gui::QueuePopupMenuAnswer(ID_ALR_NONE);
        routing.SendMessage(WM_NOTIFY, IDC_ALR_LIST, reinterpret_cast<LPARAM>(&click));
        // The menu's command may arrive as a posted message, so it is pumped before the rows are
        // read.
        qel::gui::PumpPending();
        qel::gui::ClearPopupMenuAnswers();
        const auto menus = qel::gui::TakePopupMenuRecords();
        // The outer menu holds only the "Held / Not Held" entry; the three commands are in the
        // pop-up nested in it.
        EXPECT_EQ(menus.size(), 1u);
        std::vector<std::wstring> outer;
        std::vector<UINT> inner;
        for (const auto& menu : menus) {
            for (const auto& item : menu.items)
                outer.push_back(item.text.GetString());
            for (const auto& item : menu.nested)
                inner.push_back(item.id);
        }
        EXPECT_EQ(outer, std::vector<std::wstring>{L"Held / Not Held"});
        EXPECT_EQ(inner, (std::vector<UINT>{ID_ALR_HELD, ID_ALR_NOT_HELD, ID_ALR_NONE}));
        EXPECT_EQ(routing.List.GetItemText(RowOf(routing, _T("ARCA")), 4), CString());
        EXPECT_EQ(routing.List.GetItemText(RowOf(routing, _T("NSDQ")), 4), CString());
        // The bullet routing table typed in any case: shown as written, sent
        // as "<BRT>"; an empty code keeps the dialog open.
        const int arcaRow = RowOf(routing, _T("ARCA"));
        for (int row = 0; row < routing.List.GetItemCount(); ++row)
            routing.List.SetItemState(row, row == arcaRow ? LVIS_SELECTED : 0, LVIS_SELECTED);
        // A click would set the selection mark together with the selected state, so both are put
        // on the ARCA row.
        routing.List.SetSelectionMark(arcaRow);
        // The hook is called in place of the modal loop: it gets the dialog and its return value
        // becomes the dialog's result.
        g.ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
            auto* code = dynamic_cast<CChangeRoutingCodeDlg*>(dialog);
            EXPECT_NE(code, nullptr);
            if (code == nullptr)
                return IDCANCEL;
            EXPECT_EQ(code->Destination, CString(_T("ARCA")));
            EXPECT_EQ(code->RoutingCode, CString(_T("ARCX")));
            // The dialog gets its window without a modal loop, so that its field can be filled and
            // OnOK called from here.
            code->Create(CChangeRoutingCodeDlg::IDD, &routing);
            code->SetDlgItemText(IDC_ALR_CODE, _T("  "));
            qel::gui::QueueMessageBoxAnswer(IDOK);
            code->OnOK();
            EXPECT_EQ(Boxes(), "Change Routing Code: Please enter a routing code|");
            code->SetDlgItemText(IDC_ALR_CODE, _T(" <bullet ROUTING table> "));
            code->UpdateData(TRUE);
            // The hook reads and trims the field itself and returns IDOK, so the page gets the
            // code just as an accepted dialog would leave it.
            code->RoutingCode.Trim();
            code->DestroyWindow();
            return IDOK;
        };
        routing.OnEditCode();
        // The hook holds references to this function's variables, so it is removed before they
        // end.
        g.ModalDialogHook = nullptr;
        EXPECT_EQ(routing.List.GetItemText(RowOf(routing, _T("ARCA")), 2), CString(_T("<Bullet Routing Table>")));
        // Leaving the page turns the ticked rows into Values.Routes; before this call the list
        // below would not show the new code.
        EXPECT_TRUE(routing.OnKillActive());
        bool bullet = false;
        for (const auto& route : routing.Values.Routes)
            bullet = bullet || (route->Dest == "ARCA" && route->BulletDest == "<BRT>");
        EXPECT_TRUE(bullet);
        // A second click on a header reverses.
        routing.ClickColumn(1);
        // The first click sorts by destination. The names differ, so after the reversal another
        // one must be at the top.
        const CString first = routing.List.GetItemText(0, 1);
        routing.ClickColumn(1);
        EXPECT_NE(routing.List.GetItemText(0, 1), first);
        return sheet.CheckOk() ? IDOK : IDCANCEL;
    });
    ASSERT_TRUE(H.PumpUntil([&] { return Maintenance().size() == 1; }));
    CPeerFrame f = Maintenance()[0];
    EXPECT_EQ(f.Fields["Action"], "C");
    EXPECT_EQ(f.Fields["OldAcct"], "DEMO-A2");
    EXPECT_NE(f.Text.find(" AcctType2=? "), std::string::npos) << "the empty \"Account type:\" entry goes as '?'";

    // Delete: No sends nothing, Yes sends 'D' and the account goes.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    DeleteAccount(List, *g.Cache.FindAccount(L"DEMO-A3"));
    // Still the one request of the edit: the answer No sent nothing.
    EXPECT_EQ(Maintenance().size(), 1u);
    qel::gui::QueueMessageBoxAnswer(IDYES);
    DeleteAccount(List, *g.Cache.FindAccount(L"DEMO-A3"));
    ASSERT_TRUE(H.PumpUntil([&] { return g.Cache.FindAccount(L"DEMO-A3") == nullptr; })) << H.LogText();
    f = Maintenance().back();
    EXPECT_EQ(f.Fields["Action"], "D");
    EXPECT_EQ(f.Fields["Tracking"], "AcctMaintRqstMsg(Manual Account Deletion),DEMO-A3");
    EXPECT_EQ(f.Fields["MsgVersion"], "502");
    EXPECT_EQ(f.Fields["Text"], "Manager - Account List");
    // Drops the two delete questions, so that the comparison below sees only the server's refusal.
    Boxes();

    // What the server refuses shows the failure box with the reasons.
    CAcctMaintRqstMsg unknown;
    unknown.Action = 'C';
    unknown.Acct = "NOPE";
    unknown.OldAcct = "NOPE";
    List.Replies.clear();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    // Sent without the sheet, whose checks would not let it get this far. True means only that the
    // request went out; the refusal comes later as a reply.
    EXPECT_TRUE(SendAccountRequest(g.Family, unknown, &List));
    ASSERT_TRUE(H.PumpUntil([&] { return !List.Replies.empty(); }));
    EXPECT_EQ(Boxes(), "Failed: Account maintenance failed.\n*InvalidAcct*|");

    // No socket: nothing sent, nothing shown.
    CAcctMaintRqstMsg request;
    request.Action = 'C';
    CDataSocket* socket = g.ServerSocket;
    // The socket is taken away just for the one call and put back before anything else can need
    // it.
    g.ServerSocket = nullptr;
    EXPECT_FALSE(SendAccountRequest(g.Family, request, &List));
    g.ServerSocket = socket;

    // A reply after the sheet closed reaches nobody.
    CRoutingRplyMsg late;
    late.MsgType = MsgTypes::RoutingRplyMsg;
    // No sheet is open any more, and false tells the caller that the reply was not taken.
    EXPECT_FALSE(RouteSheetReply(List, late));
}

TEST_F(AlAcctSheetEndToEnd, RoutingDefaultsRoundTripAndHiding)
{
    CGlobal& g = *H.Global;
    // A file in the test's own folder, so the defaults start empty and are kept apart from those
    // of other tests.
    g.LastStateIni = CString((H.Folder + "/routing.ini").c_str());
    // A retired "ARCA" key of an older release.
    WriteProfileValue(_T("AcctMaint"), _T("ARCA"), _T("ARCX,1"), g.LastStateIni);
    // The key written above has no instrument part, unlike the keys saved now, and has to be in
    // the file before the sheet opens, because the page reads its defaults when it starts.
    Run(nullptr, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlRoutingPage& routing = *List.Slots.Routing;
        // The General page may be left only when filled: go round it.
        List.Slots.Rebuilding = false;
        CAlAcctPage& general = *List.Slots.General;
        SetText(general, IDC_ALG_NAME, _T("NEW2"));
        SetText(general, IDC_ALG_GROUP, _T("DEMO"));
        SetText(general, IDC_ALG_BO_ACCT, _T("MSTR-8"));
        SetText(general, IDC_ALG_FDID, _T("FD8"));
        Pick(general, IDC_ALG_TYPE, _T("Agency"));
        Pick(general, IDC_ALG_OATS, _T("Unknown"));
        // Leaving General runs all its checks, so its required fields had to be filled first.
        sheet.SetActivePage(&routing);
        EXPECT_TRUE(RoutingRows(routing, 10));
        const int nsdq = RowOf(routing, _T("NSDQ"));
        // A code unlike the destination's name, so that its return shows that it came from the
        // saved default and not from the row's name.
        routing.List.SetItemText(nsdq, 2, _T("NSQX"));
        routing.List.SetCheck(nsdq, TRUE);
        routing.List.SetCheck(RowOf(routing, _T("ARCA=")), TRUE);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        routing.OnSaveDefaults();
        EXPECT_EQ(Boxes(), "Account List - Routing: Defaults saved.|");
        TCHAR value[256] = {};
        ReadProfileValue(_T("AcctMaint"), _T("ARCA+,Equity"), _T(""), value, 256, g.LastStateIni);
        // The key has '+' for '=', but the value keeps the name as it is: code "ARCA=", ticked, no
        // execution instructions.
        EXPECT_EQ(CString(value), CString(_T("ARCA=,1,")));
        ReadProfileValue(_T("AcctMaint"), _T("ARCA"), _T(""), value, 256, g.LastStateIni);
        EXPECT_EQ(CString(value), CString(_T("ARCX,1"))) << "the restore at start wrote the retired key back once";

        // Takes the ticks off, so that those found after the restore can only come from the file.
        routing.OnClearAll();
        EXPECT_FALSE(routing.List.GetCheck(RowOf(routing, _T("NSDQ"))));
        // A broken default is skipped; the row keeps its own name.
        WriteProfileValue(_T("AcctMaint"), _T("NYSE,Equity"), _T("x,y"), g.LastStateIni);
        routing.OnRestoreDefaults();
        EXPECT_TRUE(routing.List.GetCheck(RowOf(routing, _T("NSDQ"))));
        EXPECT_EQ(routing.List.GetItemText(RowOf(routing, _T("NSDQ")), 2), CString(_T("NSQX")));
        EXPECT_TRUE(routing.List.GetCheck(RowOf(routing, _T("ARCA="))));
        EXPECT_EQ(routing.List.GetItemText(RowOf(routing, _T("NYSE")), 2), CString(_T("NYSE")));

        // Hiding shows the ticked rows; Clear All then leaves none.
        routing.CheckDlgButton(IDC_ALR_HIDE, BST_CHECKED);
        // Setting the check from code sends no click, so the handler is called as well; this holds
        // for each use of the box below.
        routing.OnHide();
        // The two ticked rows are NSDQ and "ARCA=".
        EXPECT_EQ(routing.List.GetItemCount(), 2);
        // Unticking a shown row takes it away at once.
        const CString unticked = routing.List.GetItemText(0, 1);
        routing.List.SetCheck(0, FALSE);
        // Pumped before counting, so that a removal left in the message queue has been done.
        qel::gui::PumpPending();
        EXPECT_EQ(routing.List.GetItemCount(), 1);
        EXPECT_NE(routing.List.GetItemText(0, 1), unticked);
        // Back as saved for what follows.
        routing.CheckDlgButton(IDC_ALR_HIDE, BST_UNCHECKED);
        routing.OnHide();
        routing.OnRestoreDefaults();
        routing.CheckDlgButton(IDC_ALR_HIDE, BST_CHECKED);
        routing.OnHide();
        EXPECT_EQ(routing.List.GetItemCount(), 2);
        routing.CheckDlgButton(IDC_ALR_HIDE, BST_UNCHECKED);
        routing.OnHide();
        EXPECT_GE(routing.List.GetItemCount(), 10) << "every destination back";
        // The changed code comes through hiding and showing, though the rows were built again in
        // between.
        EXPECT_EQ(routing.List.GetItemText(RowOf(routing, _T("NSDQ")), 2), CString(_T("NSQX")));
        routing.CheckDlgButton(IDC_ALR_HIDE, BST_CHECKED);
        routing.OnHide();
        routing.OnClearAll();
        EXPECT_EQ(routing.List.GetItemCount(), 0);
        EXPECT_TRUE(routing.OnKillActive());
        // An empty list alone would not tell "no routes" from "not said"; the mark does, and the
        // request sends it as NoRouting.
        EXPECT_TRUE(routing.Values.NoRoutes);
        EXPECT_TRUE(routing.Values.Routes.empty());

        // With an ini that cannot be written Restore Def still ends.
        g.LastStateIni = CString((H.Folder + "/no-such-folder/routing.ini").c_str());
        // Coming back from the call is the whole check here; nothing is compared.
        routing.OnRestoreDefaults();
        return IDCANCEL;
    });
    EXPECT_TRUE(Maintenance().empty());
}

TEST_F(AlAcctSheetEndToEnd, ImportFromAFuturesAccount)
{
    CGlobal& g = *H.Global;
    CAcctItem* source = g.Cache.FindAccount(L"DEMO-A2");
    // Changed in the cache itself and not in a copy, because the import looks the source up there
    // by its name.
    source->Instrument = 'F';
    Run(nullptr, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlAcctPage& general = *List.Slots.General;
        SetText(general, IDC_ALG_NAME, _T("NEW3"));
        SetText(general, IDC_ALG_BO_ACCT, _T("KEEP"));
        // No source: the message, nothing changes.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        general.OnImport();
        EXPECT_EQ(Boxes(), "Error: Please select an account.|");
        SetText(general, IDC_ALG_FROM, _T("DEMO-A2"));
        general.OnImport();
        // OnImport returns before the import is over: the fields and pages are filled at once,
        // while the routes wait for the server's answers.
        EXPECT_TRUE(List.Slots.Importing);
        EXPECT_EQ(general.Values.Instrument, CString(_T("Futures")));
        EXPECT_EQ(general.Values.Name, CString(_T("NEW3")));
        // Emptied by the import, although "KEEP" was typed before and the name next to it stays.
        EXPECT_TRUE(general.Values.BoAcct.IsEmpty());
        EXPECT_TRUE(general.Values.FdId.IsEmpty());
        EXPECT_EQ(general.Values.GroupId, CString(_T("DEMO")));
        std::vector<std::string> pages;
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            pages.push_back(Caption(sheet.GetPage(i)));
        EXPECT_EQ(Join(pages), "General,Fees,Futures,Contract,Routing,Compliance");
        // The source's margin tiers from the cache, without its name.
        const auto& buy = List.Slots.Risk2->Values.BuyTiers;
        const auto& sell = List.Slots.Risk2->Values.SellTiers;
        // Risk II is not among the pages of a futures account, yet its values are filled: the
        // slots hold the values of pages the sheet does not show.
        EXPECT_EQ(buy.size(), 2u);
        EXPECT_EQ(sell.size(), 2u);
        for (const auto& tier : buy)
            EXPECT_TRUE(tier->Acct.IsEmpty() && tier->Side == 'B');
        EXPECT_TRUE(H.PumpUntil([&] { return !List.Slots.Importing; })) << "the destinations, then the routes";
        const auto& routes = List.Slots.Routing->Values.Routes;
        EXPECT_FALSE(routes.empty());
        // Routes are taken over only for destinations in the list; ALGOFB is the one that must
        // have been left out.
        for (const auto& route : routes)
            EXPECT_NE(route->Dest, "ALGOFB");
        return IDCANCEL;
    });
    // 94 then 50 for the source, each with the window's id.
    std::vector<std::string> asked;
    // Only requests with the list window's id count, so others made on the same connection do not
    // disturb the order.
    for (const CPeerFrame& f : LoggedInConnectServer()->Frames()) {
        CPeerFrame copy = f;
        if (f.Type == MsgTypes::PropDestListRqstMsg && copy.Fields["SourceThreadId"] == std::to_string(List.GetFrameId()))
            asked.push_back("94");
        if (f.Type == MsgTypes::RoutingRqstMsg && copy.Fields["SourceThreadId"] == std::to_string(List.GetFrameId()))
            asked.push_back("50:" + copy.Fields["Acct"]);
    }
    // The destinations are asked for first, because the routes are filtered by them, and the
    // routes are those of the source and not of the new account.
    EXPECT_EQ(Join(asked), "94,50:DEMO-A2");
    EXPECT_TRUE(Maintenance().empty()) << "Cancel sends nothing";
}

// Import pressed twice before the server answers: one import runs, its
// wait cursor goes when the routes come, and the routing page holds the
// source's routes for the listed destinations only.
TEST_F(AlAcctSheetEndToEnd, ASecondImportPressWhileOneRunsIsIgnored)
{
    // An application object whose wait cursor calls can be counted. It has to exist before the
    // sheet opens, since the framework passes wait cursor calls to the current application.
    struct CountingApp : CWinApp {
        CountingApp() : CWinApp(_T("AlAcctSheetImport")) {}
        void DoWaitCursor(int code) override
        {
            // The framework passes 1 to begin, -1 to end and 0 to restore the cursor, so Waits is
            // the number of wait cursors still open. The base class is called too and keeps its
            // own count.
            Waits += code > 0 ? 1 : code < 0 ? -1 : 0;
            CWinApp::DoWaitCursor(code);
        }
        int Waits = 0;
    } app;
    CGlobal& g = *H.Global;
    g.Cache.FindAccount(L"DEMO-A2")->Instrument = 'F';
    // Counts the requests of one type the server got, leaving out the frames marked as sent.
    const auto asked = [&](int type) {
        int count = 0;
        for (const CPeerFrame& f : LoggedInConnectServer()->Frames())
            if (f.Type == type && !f.Sent)
                ++count;
        return count;
    };
    const auto answered = [&](int type) {
        return static_cast<int>(std::count(List.Replies.begin(), List.Replies.end(), type));
    };
    Run(nullptr, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlAcctPage& general = *List.Slots.General;
        SetText(general, IDC_ALG_NAME, _T("NEW4"));
        SetText(general, IDC_ALG_FROM, _T("DEMO-A2"));
        // Requests made before the click are counted first, so the checks below use differences
        // and opening the sheet does not disturb them.
        const int dests = asked(MsgTypes::PropDestListRqstMsg), routings = asked(MsgTypes::RoutingRqstMsg);
        CWnd& button = *general.GetDlgItem(IDC_ALG_IMPORT);
        // The button is pressed instead of calling OnImport, so that its enabled state takes part
        // as it would for a user.
        button.SendMessage(BM_CLICK);
        EXPECT_TRUE(List.Slots.Importing);
        EXPECT_EQ(app.Waits, 1);
        button.SendMessage(BM_CLICK);
        EXPECT_EQ(app.Waits, 1) << "one wait cursor for the one import";
        EXPECT_TRUE(H.PumpUntil([&] { return !List.Slots.Importing; })) << H.LogText();
        // Every routing request answered and its answer taken.
        EXPECT_TRUE(H.PumpUntil([&] {
            return answered(MsgTypes::RoutingRplyMsg) >= asked(MsgTypes::RoutingRqstMsg) - routings;
        })) << H.LogText();
        // By now there are as many answers as requests, so a second import, had one started, would
        // show in the counts that follow.
        qel::gui::PumpPending();
        EXPECT_EQ(app.Waits, 0) << "the wait cursor is gone";
        EXPECT_EQ(asked(MsgTypes::PropDestListRqstMsg) - dests, 1);
        EXPECT_EQ(asked(MsgTypes::RoutingRqstMsg) - routings, 1);
        EXPECT_TRUE(button.IsWindowEnabled()) << "Import again once it ended";
        const auto& routes = List.Slots.Routing->Values.Routes;
        EXPECT_FALSE(routes.empty());
        for (const auto& route : routes)
            EXPECT_NE(route->Dest, "ALGOFB");
        return IDCANCEL;
    });
    // Closing the sheet must not end a wait cursor a second time, which would leave -1.
    EXPECT_EQ(app.Waits, 0);
}

TEST_F(AlAcctSheetEndToEnd, TraineeAndCompliancePages)
{
    CGlobal& g = *H.Global;
    CAcctItem equity(g.Cache.FindAccount(L"DEMO-A2"));
    Run(&equity, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlTraineePg& trainee = *List.Slots.Trainee;
        // The page is created directly, without turning to its tab, so General's checks do not
        // come into it; it is destroyed by hand again below.
        trainee.Create(CAlTraineePg::IDD, &sheet);
        trainee.CheckDlgButton(IDC_ALT_ENABLE, BST_UNCHECKED);
        trainee.SendMessage(WM_KICKIDLE);
        // The enabled states are set by the update handlers, which run at idle time. The call runs
        // them now; without it the controls would still show the state before the change.
        trainee.UpdateDialogControls(&trainee, FALSE);
        EXPECT_FALSE(trainee.GetDlgItem(IDC_ALT_MODE)->IsWindowEnabled());
        trainee.CheckDlgButton(IDC_ALT_ENABLE, BST_CHECKED);
        trainee.UpdateDialogControls(&trainee, FALSE);
        EXPECT_TRUE(trainee.GetDlgItem(IDC_ALT_MODE)->IsWindowEnabled());
        trainee.CheckDlgButton(IDC_ALT_MAX_OPEN_ON, BST_CHECKED);
        trainee.SetDlgItemText(IDC_ALT_MAX_OPEN, _T("0"));
        qel::gui::QueueMessageBoxAnswer(IDOK);
        // With the box ticked 0 is refused. No limit is expressed by taking the box off, and the
        // request then carries 0.
        EXPECT_FALSE(trainee.OnKillActive());
        EXPECT_EQ(Boxes(), "Error: Max Open Orders must be greater than zero.|");
        trainee.DestroyWindow();

        CAlCompliancePg& compliance = *List.Slots.Compliance;
        // Set before the page is created, as the page disables the field while it starts. The
        // account itself is still an equity account.
        sheet.Instrument = 'F';
        compliance.Create(CAlCompliancePg::IDD, &sheet);
        EXPECT_FALSE(compliance.GetDlgItem(IDC_ALC_DUPLICATE)->IsWindowEnabled()) << "disabled for futures";
        compliance.DestroyWindow();
        return IDCANCEL;
    });
}

// Text typed into a field of a page as the administrator types it: through
// the X server where the display has the test extension, else through the
// toolkit; the field clicked (or focused) and emptied first.
static CString TypeInto(CWnd& page, int id, const wchar_t* typed)
{
    CWnd* field = page.GetSafeHwnd() != nullptr ? page.GetDlgItem(id) : nullptr;
    // Without a window or field the text returned matches no expected value, so the caller's
    // comparison fails readably instead of using a null pointer.
    if (field == nullptr)
        return _T("<no field>");
    field->SetWindowText(_T(""));
    if (qel::gui::CanTypeOnDisplay()) {
        CRect rect;
        field->GetWindowRect(&rect);
        EXPECT_TRUE(qel::gui::ClickThroughDisplay(rect.CenterPoint()));
    } else {
        field->SetFocus();
    }
    // On a real display the focus arrives some time after the click, and keys sent before it would
    // go elsewhere; the wait allows ten seconds.
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return ::GetFocus() == field->GetSafeHwnd(); }, 10000));
    if (qel::gui::CanTypeOnDisplay()) {
        EXPECT_TRUE(qel::gui::TypeOnDisplay(typed));
    } else {
        for (const wchar_t* c = typed; *c; ++c) {
            // The minus sign and the dot have key codes of their own. For letters the key code is
            // the capital letter and for digits the digit itself, while the character as typed
            // goes along as text.
            const UINT vk = *c == L'-' ? VK_OEM_MINUS : *c == L'.' ? VK_OEM_PERIOD : static_cast<UINT>(towupper(*c));
            const wchar_t text[2] = {*c, 0};
            qel::gui::SimulateKeyStroke(vk, 0, text);
        }
    }
    // The keys are handled as messages, so the text is read only after they have been worked off.
    qel::gui::PumpPending();
    CString shown;
    field->GetWindowText(shown);
    return shown;
}

// The sheet grabbed to `png`, then its OK; a field a page cannot read stops
// the OK with a box, which is answered (and left in Boxes()).
static bool GrabThenOk(CAlAcctSheet& sheet, const char* png)
{
    qel::gui::PumpPending();
    EXPECT_TRUE(
        qel::gui::GrabWindowToPng(sheet.GetSafeHwnd(), qel::Utf8ToWide(trading_test::PngNextToTests(png).c_str())));
    // More answers than an OK should need; those left over are cleared afterwards, or they would
    // answer a box of a later step.
    for (int i = 0; i < 4; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    const bool ok = sheet.CheckOk();
    qel::gui::ClearMessageBoxAnswers();
    return ok;
}

TEST_F(AlAcctSheetEndToEnd, TheSmallPagesNumberFieldsTakeWhatTheirValuesAllow)
{
    CGlobal& g = *H.Global;
    CAcctItem equity(g.Cache.FindAccount(L"DEMO-A2"));
    Run(&equity, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlTraineePg& trainee = *List.Slots.Trainee;
        CAlCompliancePg& compliance = *List.Slots.Compliance;
        CAlOptionsRiskPg& options = *List.Slots.OptionsRisk;
        LeaveGeneral(sheet, &trainee);
        EXPECT_EQ(sheet.GetActivePage(), &trainee);
        // Without trainee mode the page's controls are disabled and would take no typing, so it is
        // switched on and the states are updated first.
        trainee.CheckDlgButton(IDC_ALT_ENABLE, BST_CHECKED);
        trainee.UpdateDialogControls(&trainee, FALSE);
        // A value the page refuses keeps it, with a message.
        const auto go = [&](CPropertyPage* page) {
            for (int i = 0; i < 4; ++i)
                qel::gui::QueueMessageBoxAnswer(IDOK);
            // Turning to another page makes the current one read its fields, so an empty Boxes()
            // also shows that what was typed there was accepted.
            EXPECT_TRUE(sheet.SetActivePage(page));
            qel::gui::ClearMessageBoxAnswers();
            EXPECT_EQ(Boxes(), "");
        };
        // The fields judge each key on its own: a refused one is left out, the next is still
        // taken, and nothing is rounded. "-25x.755" loses the sign, the letter and the third
        // decimal and shows 25.75; "1500.75" loses only its dot and becomes 150075.
        const struct {
            CPropertyPage* page;
            int id;
            const wchar_t* typed;
            const char* shown;
        } cases[] = {
            // Buying power may go below 0; two decimals at most.
            {&trainee, IDC_ALT_DAY_BP, L"-1234.567", "-1234.56"},
            {&trainee, IDC_ALT_NIGHT_BP, L"-5.5", "-5.5"},
            // A loss limit takes no sign and no letters.
            {&trainee, IDC_ALT_MAX_LOSS, L"-25x.755", "25.75"},
            // The thresholds: six decimals, no sign.
            {&compliance, IDC_ALC_AWAY, L"-0.12345678", "0.123456"},
            {&options, IDC_ALO_AWAY, L"2.5000009", "2.500000"},
            // The dollar limits: digits only.
            {&compliance, IDC_ALC_MAX_DOLLAR, L"1500.75", "150075"},
            {&options, IDC_ALO_MAX_DOLLAR, L"-20a0", "200"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.shown);
            // Turns the page only when the row needs another one, so the first three rows stay on
            // the trainee page.
            if (sheet.GetActivePage() != c.page)
                go(c.page);
            EXPECT_EQ(std::string(CStringA(TypeInto(*c.page, c.id, c.typed)).GetString()), c.shown);
        }
        // Leaving the last page has it read as well, and the picture is to show the trainee page.
        go(&trainee);
        const bool ok = GrabThenOk(sheet, "admin-accounts-trainee.png");
        EXPECT_EQ(Boxes(), "");
        return ok ? IDOK : IDCANCEL;
    });
    ASSERT_TRUE(H.PumpUntil([&] { return Maintenance().size() == 1; }));
    // The request carries numbers and not the field's text, so 2.500000 is looked for as 2.5.
    CPeerFrame f = Maintenance()[0];
    // What was typed is what goes to the server.
    for (const char* sent : {" DayBuyPowerLite=-1234.56 ", " NightBuyPowerLite=-5.5 ", " MaxLossLite=25.75 ",
                             " AwayValue=0.123456 ", " OptionsAwayValue=2.5 ", " MaxDollar=150075 ",
                             " MaxOptionsDollar=200 "})
        EXPECT_NE(f.Text.find(sent), std::string::npos) << sent << " in " << f.Text;
}

// The sheet of an edited account moved from its General page to Fees.
static CAlFeesPg& OnFees(CAlSheetSlots& slots, CAlAcctSheet& sheet)
{
    CAlFeesPg& fees = *slots.Fees;
    // General must accept its fields before another page can be shown, so the move goes through
    // the helper and the result is checked.
    LeaveGeneralPage(slots, sheet, &fees);
    EXPECT_EQ(sheet.GetActivePage(), &fees);
    return fees;
}

TEST_F(AlAcctSheetEndToEnd, TheFeesAmountsTakeSixDecimalsAndGoOutAsTyped)
{
    CGlobal& g = *H.Global;
    CAcctItem account(g.Cache.FindAccount(L"DEMO-A2"));
    Run(&account, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlFeesPg& fees = OnFees(List.Slots, sheet);
        // The account's own schedule in both groups, so that every amount
        // field takes typing.
        fees.CheckRadioButton(IDC_ALF_USE_SCHED, IDC_ALF_USE_BELOW, IDC_ALF_USE_BELOW);
        fees.CheckRadioButton(IDC_ALF_OPT_USE_SCHED, IDC_ALF_OPT_USE_BELOW, IDC_ALF_OPT_USE_BELOW);
        // The radio buttons were set from code; this makes the amount fields follow them before
        // anything is typed.
        fees.UpdateDialogControls(&fees, FALSE);
        // The second dot of "-250.1.25" is refused like the minus sign, which leaves 250.125.
        // "0.0000005" loses its seventh decimal and with it its whole value, and the unfinished
        // "2." is allowed to stand and is sent as 2.
        const struct {
            int id;
            const wchar_t* typed;
            const char* shown;
        } cases[] = {
            {IDC_ALF_RATE, L"0.00123456789", "0.001234"},
            {IDC_ALF_MIN, L"1x.5", "1.5"},
            {IDC_ALF_MAX, L"-250.1.25", "250.125"},
            {IDC_ALF_ADD, L"0.0000005", "0.000000"},
            {IDC_ALF_OPT_RATE, L"0.65a", "0.65"},
            {IDC_ALF_OPT_MIN, L"-1", "1"},
            {IDC_ALF_OPT_MAX, L"12.3456789", "12.345678"},
            {IDC_ALF_OPT_ADD, L"2.", "2."},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.shown);
            EXPECT_EQ(std::string(CStringA(TypeInto(fees, c.id, c.typed)).GetString()), c.shown);
        }
        const bool ok = GrabThenOk(sheet, "admin-accounts-fees.png");
        EXPECT_EQ(Boxes(), "");
        return ok ? IDOK : IDCANCEL;
    });
    ASSERT_TRUE(H.PumpUntil([&] { return Maintenance().size() == 1; })) << Boxes();
    const CPeerFrame f = Maintenance()[0];
    // The blanks around each text matter: the first keeps " Rate=" from being found inside
    // "OptionsRate=", the last keeps 1.5 from matching the start of a longer number.
    for (const char* sent : {" Rate=0.001234 ", " Min=1.5 ", " Max=250.125 ", " OptionsRate=0.65 ", " OptionsMin=1 ",
                             " OptionsMax=12.345678 ", " OptionsAddition=2 "})
        EXPECT_NE(f.Text.find(sent), std::string::npos) << sent << " in " << f.Text;
    // Six zero decimals are 0, which the request leaves out; the own
    // schedule sends no schedule name.
    EXPECT_EQ(f.Text.find(" Addition="), std::string::npos) << f.Text;
    EXPECT_EQ(f.Text.find(" CommName="), std::string::npos) << f.Text;
}

TEST_F(AlAcctSheetEndToEnd, AnAccountWithoutAKnownUnitShowsAndSendsTheFirstUnit)
{
    CGlobal& g = *H.Global;
    // The server's DEMO-A2 carries no unit letter.
    CAcctItem account(g.Cache.FindAccount(L"DEMO-A2"));
    // The test means something only if the server's account really has no known unit, so this is
    // made sure of first.
    ASSERT_EQ(qel::acctsheet::UnitLetterToIndex(account.Unit), -1);
    Run(&account, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlFeesPg& fees = *List.Slots.Fees;
        LeaveGeneralPage(List.Slots, sheet, &fees);
        EXPECT_EQ(sheet.GetActivePage(), &fees) << Boxes();
        CString text;
        fees.GetDlgItemText(IDC_ALF_UNIT, text);
        // The index -1 shows as the first row once the page is open. An unknown letter goes back
        // unchanged only from records whose page was not shown.
        EXPECT_EQ(text, CString(_T("dollars per share")));
        fees.GetDlgItemText(IDC_ALF_OPT_UNIT, text);
        EXPECT_EQ(text, CString(_T("dollars per contract")));
        return sheet.CheckOk() ? IDOK : IDCANCEL;
    });
    ASSERT_TRUE(H.PumpUntil([&] { return Maintenance().size() == 1; })) << Boxes();
    const CPeerFrame f = Maintenance()[0];
    // 'C' is the letter of row 0, the one the page showed in both groups.
    EXPECT_NE(f.Text.find(" Unit=C "), std::string::npos) << f.Text;
    EXPECT_NE(f.Text.find(" OptionsUnit=C "), std::string::npos) << f.Text;
}

TEST_F(AlAcctSheetEndToEnd, TheFeesPageAsksForAScheduleEquityFirstAndSendsNoneForTheOwn)
{
    CGlobal& g = *H.Global;
    // DEMO-A2: the server's schedule STD for equities, its own for options.
    CAcctItem account(g.Cache.FindAccount(L"DEMO-A2"));
    Run(&account, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlFeesPg& fees = OnFees(List.Slots, sheet);
        // The click sets the radio button, and the idle message then brings the fields' enabled
        // states in line, which the checks below read.
        const auto click = [&](int id) {
            fees.GetDlgItem(id)->SendMessage(BM_CLICK);
            sheet.SendMessage(WM_KICKIDLE);
        };
        const auto enabled = [&](int id) { return fees.GetDlgItem(id)->IsWindowEnabled() != FALSE; };
        // Tries to leave for the routing page and returns the boxes this brought up; an empty text
        // means that the page let go. An answer is queued in case a box opens and cleared if none
        // did.
        const auto leave = [&] {
            qel::gui::QueueMessageBoxAnswer(IDOK);
            sheet.SetActivePage(List.Slots.Routing);
            qel::gui::ClearMessageBoxAnswers();
            return Boxes();
        };
        click(IDC_ALF_OPT_USE_SCHED);
        // Only the options group was clicked: the equity group already uses the schedule STD, so
        // its amounts are disabled from the start.
        EXPECT_TRUE(enabled(IDC_ALF_OPT_SCHED));
        EXPECT_FALSE(enabled(IDC_ALF_OPT_RATE));
        EXPECT_FALSE(enabled(IDC_ALF_OPT_ADD));
        EXPECT_TRUE(enabled(IDC_ALF_SCHED));
        EXPECT_FALSE(enabled(IDC_ALF_RATE));
        EXPECT_FALSE(enabled(IDC_ALF_SLP));
        // Both groups without a schedule: the equity one is named first.
        static_cast<CComboBox*>(fees.GetDlgItem(IDC_ALF_SCHED))->SetCurSel(-1);
        // Both groups lack a schedule now, but an attempt to leave shows one box and puts the
        // focus on the list it names. The options group gets its turn only after the equity one is
        // filled.
        EXPECT_EQ(leave(), "Error: Please select an equity/futures commission schedule|");
        EXPECT_EQ(sheet.GetActivePage(), &fees);
        EXPECT_EQ(::GetFocus(), fees.GetDlgItem(IDC_ALF_SCHED)->GetSafeHwnd());
        Pick(fees, IDC_ALF_SCHED, _T("STD"));
        EXPECT_EQ(leave(), "Error: Please select an options commission schedule|");
        EXPECT_EQ(sheet.GetActivePage(), &fees);
        EXPECT_EQ(::GetFocus(), fees.GetDlgItem(IDC_ALF_OPT_SCHED)->GetSafeHwnd());
        Pick(fees, IDC_ALF_OPT_SCHED, _T("STD"));
        // The equities go back to their own schedule with STD still chosen;
        // the rate typed before the switch is kept and sent.
        click(IDC_ALF_USE_BELOW);
        TypeInto(fees, IDC_ALF_RATE, L"0.004");
        // Over to the named schedule and back: the disabled rate field must keep its text.
        click(IDC_ALF_USE_SCHED);
        EXPECT_FALSE(enabled(IDC_ALF_RATE));
        click(IDC_ALF_USE_BELOW);
        EXPECT_TRUE(enabled(IDC_ALF_RATE));
        EXPECT_FALSE(enabled(IDC_ALF_SCHED));
        EXPECT_EQ(leave(), "");
        return sheet.CheckOk() ? IDOK : IDCANCEL;
    });
    ASSERT_TRUE(H.PumpUntil([&] { return Maintenance().size() == 1; })) << Boxes();
    const CPeerFrame f = Maintenance()[0];
    // STD is still selected in the disabled list, so its absence here comes from the radio button.
    EXPECT_EQ(f.Text.find(" CommName="), std::string::npos) << f.Text;
    EXPECT_NE(f.Text.find(" OptionsCommName=STD "), std::string::npos) << f.Text;
    EXPECT_NE(f.Text.find(" Rate=0.004 "), std::string::npos) << f.Text;
}

TEST_F(AlAcctSheetEndToEnd, TheGeneralPagesLeaveChecksInTheirOrder)
{
    Run(nullptr, [&](CAlAcctSheet&) -> INT_PTR {
        CAlAcctPage& general = *List.Slots.General;
        // Each step: what is filled before the check, its message, the focus.
        struct Step {
            std::function<void()> fill;
            const char* text;
            int focus;
        };
        // Each step builds on the fields filled before it, so the rows must stay in the order of
        // the page's checks. The blanks around "NEW4" are typed on purpose: the value read at the
        // end has none.
        const Step steps[] = {
            {[] {}, "Please enter an account", IDC_ALG_NAME},
            {[&] { SetText(general, IDC_ALG_NAME, _T("  NEW4 ")); }, "Please enter a group ID", IDC_ALG_GROUP},
            {[&] { SetText(general, IDC_ALG_GROUP, _T("DEMO")); }, "Please enter a BO account", IDC_ALG_BO_ACCT},
            {[&] { SetText(general, IDC_ALG_BO_ACCT, _T("MSTR-7")); }, "Please enter a FDID.", IDC_ALG_FDID},
            {[&] {
                 SetText(general, IDC_ALG_FDID, _T("FD7"));
                 // The pairing account is asked for only while this box is ticked, so ticking it
                 // adds one more check before the account type.
                 general.CheckDlgButton(IDC_ALG_CQG, BST_CHECKED);
             },
             "Please enter a CQG Pairing Account.", IDC_ALG_CQG_ACCT},
            {[&] { SetText(general, IDC_ALG_CQG_ACCT, _T("CQG1")); }, "Please select an account type", IDC_ALG_TYPE},
            {[&] { Pick(general, IDC_ALG_TYPE, _T("Principal")); }, "Please select an OATS account type", IDC_ALG_OATS},
            {[&] {
                 Pick(general, IDC_ALG_OATS, _T("Error Account"));
                 Pick(general, IDC_ALG_CLASS, _T(""));
                 // Add starts with a class chosen, so the selection has to be removed for the
                 // check to have something to refuse.
                 static_cast<CComboBox*>(general.GetDlgItem(IDC_ALG_CLASS))->SetCurSel(-1);
             },
             "Please select an account class", IDC_ALG_CLASS},
            {[&] {
                 Pick(general, IDC_ALG_CLASS, _T("Cash"));
                 static_cast<CComboBox*>(general.GetDlgItem(IDC_ALG_ORIGIN))->SetCurSel(-1);
             },
             "Please select an origin", IDC_ALG_ORIGIN},
        };
        for (const Step& step : steps) {
            step.fill();
            qel::gui::QueueMessageBoxAnswer(IDOK);
            // The handler is called directly, as no other page is needed to see whether this one
            // may be left.
            EXPECT_FALSE(general.OnKillActive()) << step.text;
            EXPECT_EQ(Boxes(), std::string("Error: ") + step.text + "|");
            CWnd* focus = CWnd::GetFocus();
            int id = focus != nullptr ? focus->GetDlgCtrlID() : 0;
            // A field of the page has the page as its parent. In a combo box with an edit the
            // focus is one level deeper, so the id is taken from the combo around it.
            if (focus != nullptr && focus->GetParent() != nullptr && focus->GetParent() != &general)
                id = focus->GetParent()->GetDlgCtrlID(); // a combo's edit
            EXPECT_EQ(id, step.focus) << step.text;
        }
        Pick(general, IDC_ALG_ORIGIN, _T("ECN"));
        EXPECT_TRUE(general.OnKillActive()) << Boxes();
        // The codes the request sends.
        EXPECT_EQ(general.Values.Name, CString(_T("NEW4")));
        // The words picked above have become codes: "Principal" is 'P' and "Error Account" is 'X'.
        EXPECT_EQ(general.Values.Type, 'P');
        EXPECT_EQ(general.Values.OatsType, 'X');
        EXPECT_EQ(general.Values.AcctType2, '?') << "the empty entry: no account type";
        // Unchecking CQG pairing disables its edit at the next idle moment.
        general.CheckDlgButton(IDC_ALG_CQG, BST_UNCHECKED);
        // Runs the update handlers at once instead of waiting for an idle moment.
        general.UpdateDialogControls(&general, FALSE);
        EXPECT_FALSE(general.GetDlgItem(IDC_ALG_CQG_ACCT)->IsWindowEnabled());
        return IDCANCEL;
    });
}

TEST_F(AlAcctSheetEndToEnd, AnAccountTypeChosenBeforeTheSwitchToFuturesIsNotSent)
{
    CGlobal& g = *H.Global;
    g.AllowAcctMaint = true;
    Run(nullptr, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlAcctPage& general = *List.Slots.General;
        SetText(general, IDC_ALG_NAME, _T("NEW5"));
        SetText(general, IDC_ALG_GROUP, _T("DEMO"));
        SetText(general, IDC_ALG_BO_ACCT, _T("MSTR-5"));
        SetText(general, IDC_ALG_FDID, _T("FD5"));
        Pick(general, IDC_ALG_TYPE, _T("Agency"));
        Pick(general, IDC_ALG_OATS, _T("Unknown"));
        Pick(general, IDC_ALG_ACCT_TYPE, _T("Trust"));
        // Left as an equity account: the page holds the code of "Trust".
        sheet.SetActivePage(List.Slots.Fees);
        EXPECT_EQ(sheet.GetActivePage(), List.Slots.Fees) << Boxes();
        sheet.SetActivePage(&general);
        Pick(general, IDC_ALG_INSTRUMENT, _T("Futures"));
        general.OnSelChangeInstrument();
        // Disabling the list does not by itself remove the code the page read on the way to Fees;
        // the checks at the end see that it is not sent.
        EXPECT_FALSE(general.GetDlgItem(IDC_ALG_ACCT_TYPE)->IsWindowEnabled());
        Pick(general, IDC_ALG_CLASS, _T("CTI 1 Member's Own Acct"));
        Pick(general, IDC_ALG_ORIGIN, _T("1 - Customer"));
        return sheet.CheckOk() ? IDOK : IDCANCEL;
    });
    EXPECT_EQ(Boxes(), "");
    ASSERT_TRUE(H.PumpUntil([&] { return g.Cache.FindAccount(L"NEW5") != nullptr; })) << H.LogText();
    const CPeerFrame f = Maintenance().back();
    // The field is left out altogether, which is how a value of 0 travels.
    EXPECT_EQ(f.Text.find(" AcctType2="), std::string::npos) << f.Text;
    const CAcctItem* added = g.Cache.FindAccount(L"NEW5");
    EXPECT_EQ(added->Instrument, 'F');
    EXPECT_EQ(added->AcctType2, 0) << "a futures account has no account type";
    // "CTI 1 Member's Own Acct" is sent as 'O', a code from the futures list of classes.
    EXPECT_EQ(added->AcctClass, 'O');
}

TEST_F(AlAcctSheetEndToEnd, TheAccountTypesShowSortedAndKeepTheirCodes)
{
    CGlobal& g = *H.Global;
    g.AllowAcctMaint = true;
    CAcctItem account(g.Cache.FindAccount(L"DEMO-A2"));
    account.AcctType2 = 'M'; // Corporate
    Run(&account, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlAcctPage& general = *List.Slots.General;
        auto* types = static_cast<CComboBox*>(general.GetDlgItem(IDC_ALG_ACCT_TYPE));
        std::vector<std::wstring> shown;
        for (int row = 0; row < types->GetCount(); ++row) {
            CString text;
            types->GetLBText(row, text);
            shown.push_back(text.GetString());
        }
        // The empty entry and the sixteen types with the codes 'A' to 'P'.
        EXPECT_EQ(shown.size(), 17u);
        // The lines below index into the vector, and a failed EXPECT would not keep them from
        // running.
        if (shown.size() != 17u)
            return IDCANCEL;
        EXPECT_EQ(shown[0], L"") << "the empty entry first";
        // A list box sorts without regard to case.
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](const std::wstring& a, const std::wstring& b) {
            return CString(a.c_str()).CompareNoCase(b.c_str()) < 0;
        }));
        // Sorting parts the row from the code: Corporate is in row 1, while its code 'M' is the
        // thirteenth letter. The code must therefore come from the entry and not from its
        // position.
        EXPECT_EQ(shown[1], L"Corporate");
        CString text;
        general.GetDlgItemText(IDC_ALG_ACCT_TYPE, text);
        EXPECT_EQ(text, CString(_T("Corporate"))) << "the stored code's name";
        // Left unchanged it goes back as stored; another name sends its code.
        LeaveGeneralPage(List.Slots, sheet, List.Slots.Fees);
        EXPECT_EQ(general.Values.AcctType2, 'M') << Boxes();
        sheet.SetActivePage(&general);
        Pick(general, IDC_ALG_ACCT_TYPE, _T("UGMA"));
        return sheet.CheckOk() ? IDOK : IDCANCEL;
    });
    ASSERT_TRUE(H.PumpUntil([&] { return Maintenance().size() == 1; })) << Boxes();
    const CPeerFrame f = Maintenance()[0];
    // "UGMA" is sent as 'O', the fifteenth code, wherever sorting has put it in the list.
    EXPECT_NE(f.Text.find(" AcctType2=O "), std::string::npos) << f.Text;
}

TEST_F(AlAcctSheetEndToEnd, ATextThatCannotBeSentKeepsTheSheetOpen)
{
    EditOnSymbols([&](CAlAcctSheet& sheet, CAlAcctPage& general, CAlSymbolPg&) -> INT_PTR {
        sheet.SetActivePage(&general);
        SetText(general, IDC_ALG_NOTES, _T("call ~ back"));
        qel::gui::QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(sheet.CheckOk());
        EXPECT_EQ(Boxes(), "Account Maintenance Error: A text holds a character that cannot be sent ('~').|");
        // Building a request can move rows out of the page's values, as it does with the routes.
        // After a refusal they must be in place, or the second OK would send the account without
        // its RiskItem.
        EXPECT_EQ(List.Slots.Symbol->Values.Items.size(), 1u) << "the page keeps its rows for the next OK";
        SetText(general, IDC_ALG_NOTES, _T("call back"));
        const bool ok = sheet.CheckOk();
        EXPECT_EQ(Boxes(), "");
        return ok ? IDOK : IDCANCEL;
    });
    ASSERT_TRUE(H.PumpUntil([&] { return Maintenance().size() == 1; })) << H.LogText();
    const CPeerFrame f = Maintenance()[0];
    EXPECT_NE(f.Text.find(" Notes=call back "), std::string::npos) << f.Text;
    EXPECT_NE(f.Text.find("RiskItem{"), std::string::npos) << f.Text;
}

// Restore Def gives the rows the stored execution instructions, and a later
// rebuild of the rows (Hide toggled) keeps them: they are what goes out.
TEST_F(AlAcctSheetEndToEnd, RestoredExecInstsSurviveHidingAndGoOut)
{
    CGlobal& g = *H.Global;
    g.AllowAcctMaint = true;
    g.LastStateIni = CString((H.Folder + "/routing-flags.ini").c_str());
    // The server routes ARCA "Held,NotHeld" and NSDQ "Held"; flags of 0
    // are not written out.
    WriteProfileValue(_T("AcctMaint"), _T("ARCA,Equity"), _T("ARCX,1,NotHeld"), g.LastStateIni);
    // Both defaults differ from the server's instructions: ARCA loses "Held" and NSDQ loses its
    // only one, so what is sent shows which of the two won.
    WriteProfileValue(_T("AcctMaint"), _T("NSDQ,Equity"), _T("NSDQ,1,"), g.LastStateIni);
    Run(g.Cache.FindAccount(L"DEMO-A2"), [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlRoutingPage& routing = *List.Slots.Routing;
        LeaveGeneral(sheet, &routing);
        EXPECT_EQ(sheet.GetActivePage(), &routing) << Boxes();
        // Waits for the server's instructions before restoring; routes that came in later would
        // write over the restored ones.
        EXPECT_TRUE(H.PumpUntil([&] {
            const int arca = RowOf(routing, _T("ARCA"));
            return arca >= 0 && routing.List.GetCheck(arca) && routing.List.GetItemText(arca, 4) == _T("Held,NotHeld");
        })) << "the account's routes came";
        routing.OnRestoreDefaults();
        EXPECT_EQ(routing.List.GetItemText(RowOf(routing, _T("ARCA")), 4), CString(_T("NotHeld")));
        // Hiding and showing builds the rows again, and the instructions must not fall back to
        // those the server sent.
        routing.CheckDlgButton(IDC_ALR_HIDE, BST_CHECKED);
        routing.OnHide();
        routing.CheckDlgButton(IDC_ALR_HIDE, BST_UNCHECKED);
        routing.OnHide();
        EXPECT_EQ(routing.List.GetItemText(RowOf(routing, _T("ARCA")), 4), CString(_T("NotHeld")));
        EXPECT_EQ(routing.List.GetItemText(RowOf(routing, _T("NSDQ")), 4), CString());
        EXPECT_TRUE(routing.OnKillActive());
        return sheet.CheckOk() ? IDOK : IDCANCEL;
    });
    ASSERT_TRUE(H.PumpUntil([&] { return Maintenance().size() == 1; })) << H.LogText();
    const std::string sent = Maintenance()[0].Text;
    // "NotHeld" alone goes out as flag 2. For NSDQ the text ends right after the code, so a flags
    // field would make the search fail.
    for (const char* route : {"RoutingItem{Dest=ARCA Giveup=ARCX RoutingFlags=2}", "RoutingItem{Dest=NSDQ Giveup=NSDQ}"})
        EXPECT_NE(sent.find(route), std::string::npos) << route << " in " << sent;
}

// The routing page's column headings are the language module's, and its
// row menu is the "AL_ROUTING" pop-up of the shared list menus.
TEST_F(AlAcctSheetEndToEnd, TheRoutingPagesTextsAndMenuComeFromTheResources)
{
    CGlobal& g = *H.Global;
    // Kept in order to put the English resources back once the page exists.
    const HINSTANCE english = AfxGetResourceHandle();
    const HINSTANCE portuguese = LoadLibrary(L"Verbis_POR");
    ASSERT_NE(portuguese, nullptr);
    CString heading;
    Run(g.Cache.FindAccount(L"DEMO-A2"), [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlRoutingPage& routing = *List.Slots.Routing;
        AfxSetResourceHandle(portuguese);
        // The page is created when it is first turned to and loads its headings then, so the
        // Portuguese module has to be the current one during this call only.
        LeaveGeneral(sheet, &routing);
        AfxSetResourceHandle(english);
        EXPECT_EQ(sheet.GetActivePage(), &routing) << Boxes();
        if (routing.List.GetSafeHwnd() != nullptr) {
            HDITEM item{};
            TCHAR text[64] = {};
            item.mask = HDI_TEXT;
            item.pszText = text;
            // The header writes into the buffer given here and needs its size to know where to
            // stop.
            item.cchTextMax = 64;
            routing.List.GetHeaderCtrl()->GetItem(1, &item);
            heading = text;
        }
        return IDCANCEL;
    });
    // Compared outside the function: if the list was never created the heading is still empty and
    // the test fails here.
    EXPECT_EQ(heading, CString(_T("Destino")));

    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(acctlist::ListMenus));
    std::vector<UINT> held;
    for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i) {
        CString name;
        menu.GetMenuString(static_cast<UINT>(i), name, MF_BYPOSITION);
        // The pop-up is found by its name and not by its position, so other menus can be added to
        // the resource without upsetting this. Without a match both pointers stay null and nothing
        // is collected.
        CMenu* popup = name == _T("AL_ROUTING") ? menu.GetSubMenu(i) : nullptr;
        CMenu* inner = popup != nullptr ? popup->GetSubMenu(0) : nullptr;
        for (int j = 0; inner != nullptr && j < static_cast<int>(inner->GetMenuItemCount()); ++j)
            held.push_back(inner->GetMenuItemID(j));
    }
    // The same three commands in the same order as the row menu offers in the edit test.
    EXPECT_EQ(held, (std::vector<UINT>{ID_ALR_HELD, ID_ALR_NOT_HELD, ID_ALR_NONE}));
}
