// The trader settings sheet's pages after the demo login as a Super Manager
// against the peers: the page table, the firms' check on OK, and Edit of
// TR1 through the Accounts, Commission, Compliance, Billing, Connections,
// External Quotes, Web/Mobile and Profile pages, each grabbed to PNG beside
// the tests (tl-page-*.png), with what the pages ask and what the change
// carries.
#include "TraderListFixture.h"

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"

QEL_USE_RESOURCES(TraderList);

namespace {

using namespace traderlist_test;

TEST(TlSheetPages, TheTableFollowsTheOwnStation)
{
    struct Case {
        CTlOwnStation own;
        std::vector<int> pages;
    } cases[] = {
        // General, Permissions, Accounts, Traders, Commission, Quotes,
        // External Quotes, Web/Mobile.
        {{_T('M'), 0, 0, false}, {1, 2, 5, 6, 7, 9, 10, 14}},
        {{_T('M'), 0x8000000 | 0x10000, 0x1000 | 0x100000, true}, {1, 2, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15}},
        {{_T('S'), 0, 0, false}, {1, 2, 3, 5, 6, 7, 9, 10, 13, 14}},
        {{_T('S'), 0x8000000 | 0x10000, 0x1000 | 0x100000, true},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        // The login named SUPER sees every page, whatever its station.
        {{_T('T'), 0, 0, false, true}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsPageOrder(c.own), c.pages) << static_cast<char>(c.own.Type);
}

TEST(TlSheetPages, ServerDefaultsAreReadWithLengthChecks)
{
    using traderlist::ParseServerDefaults;
    const auto two = ParseServerDefaults(_T("1.2.3.4:4000,5.6.7.8:4001,"));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(std::wstring(two[1].Address.GetString()), L"5.6.7.8");
    EXPECT_EQ(two[1].Port, 4001);
    EXPECT_EQ(std::wstring(traderlist::FormatServerDefaults(two).GetString()), L"1.2.3.4:4000,5.6.7.8:4001,");
    EXPECT_TRUE(traderlist::FormatServerDefaults({}).IsEmpty());
    // A 60-character address, "host:abc" and a piece without a colon are
    // skipped; a value past 511 characters is not read.
    const CString longAddress(_T('a'), 60);
    const auto kept = ParseServerDefaults(longAddress + _T(":1,host:abc,nocolon,9.9.9.9:99,"));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(std::wstring(kept[0].Address.GetString()), L"9.9.9.9");
    CString huge;
    for (int i = 0; i < 60; ++i)
        huge += _T("10.0.0.1:1,"); // 660 characters
    EXPECT_EQ(ParseServerDefaults(huge).size(), 46u); // 511 / 11 whole pieces
    // The limit falls inside a port ("h:4001" cut to "h:4"): that piece
    // is dropped, not read with a wrong port.
    CString cut = _T("a:1,");
    for (int i = 0; i < 80; ++i)
        cut += _T("h:4001,");
    const auto whole = ParseServerDefaults(cut);
    ASSERT_EQ(whole.size(), 73u);
    for (std::size_t i = 1; i < whole.size(); ++i)
        EXPECT_EQ(whole[i].Port, 4001) << i;
}

class TlSheetWindow : public TraderListWindow {
protected:
    void SetUp() override
    {
        TraderListWindow::SetUp();
        std::string f = qel::ToNativePath(qel::GetModulePath());
        Folder = f.substr(0, f.rfind('/') + 1);
    }
    void Grab(CPropertySheet& sheet, const char* name)
    {
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.GetSafeHwnd(), qel::Utf8ToWide((Folder + name).c_str()))) << name;
    }
    static std::vector<std::wstring> Items(CListBox& list)
    {
        std::vector<std::wstring> items;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            items.emplace_back(text.GetString());
        }
        return items;
    }
    static bool Holds(CListBox& list, const wchar_t* text)
    {
        for (const std::wstring& item : Items(list))
            if (item == text)
                return true;
        return false;
    }
    // The list after the login, TR4 shown, the sheet's pages as a Super
    // Manager with every right sees them.
    CTraderListView* OpenWithTR4()
    {
        CTraderListFrame* frame = LogIn() ? OpenFromMenu() : nullptr;
        if (frame == nullptr || !H.PumpUntil([&] { return RowOf(*frame->View, "TR4") >= 0; }))
            return nullptr;
        frame->View->OwnStationOverride = [] {
            return CTlOwnStation{_T('S'), 0x8000000 | 0x10000, 0x1000 | 0x100000, true};
        };
        return frame->View;
    }
    // Runs the command (the box about a plain session answered Yes) and
    // gives the change it sent; an empty frame when none went out.
    CPeerFrame ChangeSentBy(const std::function<void()>& command)
    {
        const std::size_t before = Sent(MsgTypes::StationMaintRqstMsg).size();
        qel::gui::QueueMessageBoxAnswer(IDYES);
        command();
        const bool sent = H.PumpUntil([&] { return Sent(MsgTypes::StationMaintRqstMsg).size() > before; });
        qel::gui::ClearMessageBoxAnswers();
        return sent ? Sent(MsgTypes::StationMaintRqstMsg).back() : CPeerFrame{};
    }
    // Edits TR1: `edit` on the shown sheet, then OK; true when the change
    // went out.
    bool EditTR1(const std::function<void(CPropertySheet&, CTlPages&)>& edit)
    {
        CTraderListView* view = OpenWithTR4();
        if (view == nullptr)
            return false;
        Select(*view, RowOf(*view, "TR1"));
        OnNextSheet([&](CPropertySheet& sheet) { edit(sheet, *view->Pages()); });
        return !ChangeSentBy([&] { view->OnEditTrader(); }).Fields.empty();
    }
    std::string Folder;
};

TEST_F(TlSheetWindow, EditsATraderThroughEveryPage)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 250; })) << view.VisibleCount();
    // The demo login's Flags carry 0x20: Add starts with both fees clear.
    const CTlBillingPg added(nullptr);
    EXPECT_EQ(added.PlatformFee, 0);
    EXPECT_EQ(added.MarketDataFee, 0);
    view.OwnStationOverride = [] { return CTlOwnStation{_T('S'), 0x8000000 | 0x10000, 0x1000 | 0x100000, true}; };
    const std::string window = std::to_string(frame->GetFrameId());

    Select(view, RowOf(view, "TR1"));
    OnNextSheet([&](CPropertySheet& shown) {
        auto& sheet = static_cast<CTlSettingsSheet&>(shown);
        CTlPages& pages = *view.Pages();
        // Every page is in the table's order.
        const std::vector<CPropertyPage*> expected = {
            pages.General.get(), &pages.Permissions, &pages.Super,    &pages.Connections, &pages.Account,
            &pages.Station,      &pages.Commission,  &pages.Routing,  &pages.Quote,       &pages.ExtQuote,
            &pages.Billing,      &pages.Compliance,  &pages.Trainee,  &pages.WebMobile,   &pages.Profile};
        ASSERT_EQ(sheet.GetPageCount(), static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(sheet.GetPage(static_cast<int>(i)), expected[i]) << i;
        EXPECT_EQ(sheet.CompliancePage, sheet.GetPageIndex(&pages.Compliance));

        // Accounts: the cache's accounts, then TR1's two move to assigned.
        sheet.SetActivePage(&pages.Account);
        ASSERT_TRUE(H.PumpUntil([&] { return pages.Account.Assigned.GetCount() == 2; })) << H.LogText();
        EXPECT_EQ(Items(pages.Account.Assigned), (std::vector<std::wstring>{L"DEMO-A1", L"DEMO-A3"}));
        EXPECT_FALSE(Holds(pages.Account.Available, L"DEMO-A1"));
        EXPECT_TRUE(Holds(pages.Account.Available, L"DEMO-A2"));
        const auto accountAsks = Sent(MsgTypes::AcctRqstMsg);
        ASSERT_FALSE(accountAsks.empty());
        EXPECT_EQ(accountAsks.back().Field("Station"), "TR1");
        EXPECT_EQ(accountAsks.back().Field("SourceThreadId"), window);
        sheet.SendMessage(WM_KICKIDLE);
        CString label;
        pages.Account.GetDlgItemText(CTlAssignPage::IdAvailableLabel, label);
        EXPECT_EQ(std::wstring(label.GetString()), L"Available:");
        Grab(sheet, "tl-page-accounts.png");
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(sheet.GetSafeHwnd()), 0) << "the display shows the sheet as drawn";
        }
        // "<<" of all: nothing assigned goes as NoAcct.
        pages.Account.SendMessage(WM_COMMAND, MAKEWPARAM(1781, BN_CLICKED), 0);
        EXPECT_EQ(pages.Account.Assigned.GetCount(), 0);

        // Commission: two asks (the own station's for available, TR1's for
        // assigned); what is assigned is not available.
        sheet.SetActivePage(&pages.Commission);
        ASSERT_TRUE(H.PumpUntil([&] {
            return pages.Commission.Assigned.GetCount() == 1 && pages.Commission.Available.GetCount() == 1;
        })) << H.LogText();
        EXPECT_EQ(Items(pages.Commission.Assigned), std::vector<std::wstring>{L"ACTIVE"});
        EXPECT_EQ(Items(pages.Commission.Available), std::vector<std::wstring>{L"STD"});
        std::vector<std::string> commStations;
        for (const CPeerFrame& f : Sent(MsgTypes::CommListRqstMsg))
            if (f.Field("SourceThreadId") == window)
                commStations.push_back(f.Field("Station"));
        EXPECT_EQ(commStations, (std::vector<std::string>{"DEMO1", "TR1"}));
        Grab(sheet, "tl-page-commission.png");

        // Connections: each region in its list, sorted by address value.
        sheet.SetActivePage(&pages.Connections);
        CListCtrl& cs = pages.Connections.List(0);
        ASSERT_EQ(cs.GetItemCount(), 3);
        EXPECT_EQ(std::wstring(cs.GetItemText(0, 0).GetString()), L"0.0.0.0");
        EXPECT_EQ(std::wstring(cs.GetItemText(1, 0).GetString()), L"10.0.0.2");
        EXPECT_EQ(std::wstring(cs.GetItemText(2, 0).GetString()), L"192.168.1.1");
        EXPECT_EQ(pages.Connections.List(1).GetItemCount(), 1);
        EXPECT_EQ(pages.Connections.List(4).GetItemCount(), 1);
        // Delete All asks with the list's question; No keeps the rows.
        pages.Connections.SetCurrentList(4);
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDNO);
        pages.Connections.OnDeleteAll();
        const auto asked = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(std::wstring(asked[0].text.GetString()),
                  L"Are you sure you want to delete all of the QCS (Europe) connections?");
        EXPECT_EQ(pages.Connections.List(4).GetItemCount(), 1);
        Grab(sheet, "tl-page-connections.png");

        // External Quotes: Select All then Clear All keep the typed fields.
        sheet.SetActivePage(&pages.ExtQuote);
        pages.ExtQuote.SetDlgItemText(CTlExtQuotePg::IdUserName, _T(" quoteuser "));
        pages.ExtQuote.SetDlgItemText(CTlExtQuotePg::IdPassword, _T(" p w "));
        pages.ExtQuote.SendMessage(WM_COMMAND, MAKEWPARAM(CTlExtQuotePg::IdSelectAll, BN_CLICKED), 0);
        EXPECT_EQ(pages.ExtQuote.IsDlgButtonChecked(2350), 1u);
        Grab(sheet, "tl-page-extquotes.png");
        pages.ExtQuote.SendMessage(WM_COMMAND, MAKEWPARAM(CTlExtQuotePg::IdClearAll, BN_CLICKED), 0);
        EXPECT_EQ(pages.ExtQuote.IsDlgButtonChecked(2350), 0u);
        CString typed;
        pages.ExtQuote.GetDlgItemText(CTlExtQuotePg::IdUserName, typed);
        EXPECT_EQ(std::wstring(typed.GetString()), L" quoteuser ");
        pages.ExtQuote.CheckDlgButton(2350, BST_CHECKED); // Japan (Tokyo): Features3 bit 30

        // Billing: the stored '#' is shown as no choice and stays.
        sheet.SetActivePage(&pages.Billing);
        EXPECT_EQ(static_cast<CComboBox*>(pages.Billing.GetDlgItem(CTlBillingPg::IdTaxCode))->GetCurSel(), -1);
        Grab(sheet, "tl-page-billing.png");

        // Web/Mobile.
        sheet.SetActivePage(&pages.WebMobile);
        Grab(sheet, "tl-page-webmobile.png");

        // Profile: Canada shows the free-text state and no zip code; the
        // mailing set shows the United States codes with NY.
        sheet.SetActivePage(&pages.Profile);
        CWnd* stateText = pages.Profile.GetDlgItem(CTlProfilePg::Physical.StateText);
        CString state;
        stateText->GetWindowText(state);
        EXPECT_EQ(std::wstring(state.GetString()), L"Ontario");
        EXPECT_TRUE(stateText->IsWindowVisible());
        EXPECT_FALSE(pages.Profile.GetDlgItem(CTlProfilePg::Physical.Zip)->IsWindowEnabled());
        Grab(sheet, "tl-page-profile.png");
        pages.Profile.CheckRadioButton(CTlProfilePg::IdPhysical, CTlProfilePg::IdMailing, CTlProfilePg::IdMailing);
        pages.Profile.SendMessage(WM_COMMAND, MAKEWPARAM(CTlProfilePg::IdMailing, BN_CLICKED), 0);
        auto* mailCodes = static_cast<CComboBox*>(pages.Profile.GetDlgItem(CTlProfilePg::Mailing.StateList));
        EXPECT_TRUE(mailCodes->IsWindowVisible());
        EXPECT_FALSE(stateText->IsWindowVisible());
        CString code;
        ASSERT_GE(mailCodes->GetCurSel(), 0);
        mailCodes->GetLBText(mailCodes->GetCurSel(), code);
        EXPECT_EQ(std::wstring(code.GetString()), L"NY");
        EXPECT_TRUE(pages.Profile.GetDlgItem(CTlProfilePg::Mailing.Zip)->IsWindowEnabled());

        // Compliance: each listed trader's value once, case kept; OK with
        // Firm ", , " brings the page forward with Firm focused, no box, as
        // often as pressed.
        sheet.SetActivePage(&pages.Compliance);
        auto* firm3 = static_cast<CComboBox*>(pages.Compliance.GetDlgItem(1775));
        int bills = 0;
        for (int i = 0; i < firm3->GetCount(); ++i) {
            CString entry;
            firm3->GetLBText(i, entry);
            bills += entry == _T("bill");
        }
        EXPECT_EQ(bills, 1);
        Grab(sheet, "tl-page-compliance.png");
        pages.Compliance.SetDlgItemText(1773, _T(", , "));
        // Leaving the page with it empty: the page's box, and it stays.
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        sheet.SetActivePage(pages.General.get());
        qel::gui::ClearMessageBoxAnswers();
        const auto refused = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(std::wstring(refused[0].text.GetString()), L"Please enter a Firm");
        EXPECT_EQ(sheet.GetActivePage(), &pages.Compliance);
        for (int press = 0; press < 2; ++press) {
            qel::gui::TakeMessageBoxRecords();
            sheet.SendMessage(WM_COMMAND, IDOK);
            EXPECT_EQ(sheet.GetActivePage(), &pages.Compliance);
            // The focus is in the Firm combo (its edit).
            const HWND firm = pages.Compliance.GetDlgItem(1773)->GetSafeHwnd();
            const CWnd* focus = CWnd::GetFocus();
            ASSERT_NE(focus, nullptr);
            EXPECT_TRUE(focus->GetSafeHwnd() == firm || ::GetParent(focus->GetSafeHwnd()) == firm);
            EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty()) << "no box";
        }
        pages.Compliance.SetDlgItemText(1773, _T("A,B C "));
    });
    view.OnEditTrader();
    ASSERT_TRUE(H.PumpUntil([&] { return SheetsShown == 1 && !Sent(MsgTypes::StationMaintRqstMsg).empty(); }))
        << H.LogText();
    const CPeerFrame change = Sent(MsgTypes::StationMaintRqstMsg).back();
    EXPECT_EQ(change.Field("Action"), "C");
    EXPECT_EQ(change.Field("NoAcct"), "1");
    EXPECT_EQ(change.Field("Accts"), "");
    EXPECT_EQ(change.Field("CommNames"), "ACTIVE");
    EXPECT_EQ(change.Field("NoComm"), "0");
    EXPECT_EQ(change.Field("Firm"), "AB C");
    EXPECT_EQ(change.Field("Firm3"), "bill") << "a stored value goes back as stored";
    EXPECT_EQ(change.Field("TaxCode"), "#");
    // Features4 bit 1 is no box's and stays; Japan is Features3's.
    EXPECT_EQ(std::stoul(change.Field("Features4")) & 0x2u, 0x2u);
    EXPECT_EQ(std::stoul(change.Field("Features3")) & 0x40000000u, 0x40000000u);
    EXPECT_EQ(change.Field("EqpUserName"), "quoteuser");
    EXPECT_EQ(change.Secret, "p w") << "the password loses its outer blanks, not its inner one";
    EXPECT_EQ(change.Text.find("p w"), std::string::npos) << "the readable text masks it";
    // The region the page does not show goes back unchanged.
    EXPECT_NE(change.Field("Servers").find("QCS/XX/10.0.0.7/5002,"), std::string::npos) << change.Field("Servers");
    EXPECT_NE(change.Field("Servers").find("CS//0.0.0.0/4000,"), std::string::npos);
    EXPECT_EQ(change.Field("NoLoginServer"), "0");
    EXPECT_EQ(change.Field("State"), "Ontario");
    EXPECT_EQ(change.Field("MailState"), "NY");
    EXPECT_EQ(change.Field("BuyBack"), "Hide");

    // A reply after the sheet closed reaches no page.
    CAcctRplyMsg late;
    late.AcctItems.Add(new CAcctItem);
    view.OnAccountReply(late);
    CCommListRplyMsg lateComm;
    view.OnCommissionListReply(lateComm);
}

// The vendor login comes with the record: the External Quotes page shows
// its password, and a change that leaves it alone sends it back as held;
// cleared, the change carries none.
TEST_F(TlSheetWindow, TheVendorPasswordComesWithTheRecord)
{
    CTraderListView* opened = OpenWithTR4();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CTraderListView& view = *opened;
    for (const bool clear : {false, true}) {
        const std::size_t before = Sent(MsgTypes::StationMaintRqstMsg).size();
        Select(view, RowOf(view, "TR4"));
        CString shown;
        OnNextSheet([&](CPropertySheet& shown_sheet) {
            CTlPages& pages = *view.Pages();
            shown_sheet.SetActivePage(&pages.ExtQuote);
            pages.ExtQuote.GetDlgItemText(CTlExtQuotePg::IdPassword, shown);
            if (!clear)
                Grab(shown_sheet, "tl-page-external-quotes-loaded.png");
            if (clear)
                pages.ExtQuote.SetDlgItemText(CTlExtQuotePg::IdPassword, _T(""));
        });
        // A vendor password over a plain session: the administrator agrees.
        qel::gui::QueueMessageBoxAnswer(IDYES);
        view.OnEditTrader();
        ASSERT_TRUE(H.PumpUntil([&] { return Sent(MsgTypes::StationMaintRqstMsg).size() == before + 1; }))
            << H.LogText();
        qel::gui::ClearMessageBoxAnswers();
        EXPECT_EQ(std::wstring(shown.GetString()), L"v3ndor pw") << "the page starts with the record's password";
        const CPeerFrame change = Sent(MsgTypes::StationMaintRqstMsg).back();
        EXPECT_EQ(change.Field("EqpUserName"), "vendor4");
        EXPECT_EQ(change.Secret, clear ? "" : "v3ndor pw") << clear;
        EXPECT_EQ(change.Field("HasEqpPassword"), clear ? "0" : "1");
        // The peers' update brings the record back: the next edit shows
        // what the change left.
        ASSERT_TRUE(H.PumpUntil([&] { return RowOf(view, "TR4") >= 0; }));
        if (clear)
            break;
    }
}

// Add with an import: the record's billing, firms, web and mobile values
// and vendor login (its password too) reach their pages, the General page
// takes the login password; the quote page keeps what it showed.
TEST_F(TlSheetWindow, AnImportFillsThePagesItNames)
{
    CTraderListView* opened = OpenWithTR4();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CTraderListView& view = *opened;
    OnNextSheet([&](CPropertySheet& sheet) {
        CTlPages& pages = *view.Pages();
        auto* general = pages.General.get();
        // Shown before the import: the pages' windows take the values too.
        general->SetDlgItemText(CTlGeneralPage::IdTrader, _T("NEW4"));
        general->SetDlgItemText(CTlGeneralPage::IdPassword, _T("abcd1234"));
        for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&pages.Billing, &pages.WebMobile,
                                                                          &pages.ExtQuote, &pages.Compliance})
            sheet.SetActivePage(page);
        pages.Compliance.SetDlgItemText(1773, _T("DEMO"));
        pages.Compliance.SetDlgItemText(1774, _T("DEMO"));
        pages.Quote.Entitled[0] = 1;
        sheet.SetActivePage(general);
        const auto import = [&](LPCTSTR name) {
            general->SetDlgItemText(CTlGeneralPage::IdImportFrom, name);
            general->SendMessage(WM_COMMAND, MAKEWPARAM(CTlGeneralPage::IdImport, BN_CLICKED), 0);
            ASSERT_TRUE(H.PumpUntil([&] { return view.Imported && !view.ImportPending(); })) << H.LogText();
            view.Imported = false;
        };
        import(_T("TR1"));
        EXPECT_EQ(pages.Billing.TaxCode, '#');
        EXPECT_EQ(pages.Billing.PlatformFee, 0) << "TR1's Features2 has neither fee bit";
        EXPECT_EQ(std::wstring(pages.Compliance.Firm[2].GetString()), L"bill");
        CString firm3;
        pages.Compliance.GetDlgItemText(1775, firm3);
        EXPECT_EQ(std::wstring(firm3.GetString()), L"bill") << "the shown page shows it";
        EXPECT_EQ(pages.WebMobile.AllowBuy, 0) << "TR1's Features5 has neither bit";
        EXPECT_EQ(pages.WebMobile.IsDlgButtonChecked(CTlWebMobilePg::IdAllowBuy), 0u);
        EXPECT_EQ(pages.ExtQuote.Market[15], 0) << "Features4 bit 0 is clear";
        EXPECT_EQ(pages.Quote.Entitled[0], 1) << "the quote page is left as it was";
        import(_T("TR4"));
        EXPECT_EQ(std::wstring(pages.ExtQuote.UserName.GetString()), L"vendor4");
        CString shown;
        pages.ExtQuote.GetDlgItemText(CTlExtQuotePg::IdPassword, shown);
        EXPECT_EQ(std::wstring(shown.GetString()), L"v3ndor pw");
        general->GetDlgItemText(CTlGeneralPage::IdPassword, shown);
        EXPECT_EQ(std::wstring(shown.GetString()), L"trader4pw");
        EXPECT_EQ(std::wstring(general->Trader.GetString()), L"NEW4") << "the import leaves the id";
    });
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.OnAddTrader();
    ASSERT_TRUE(H.PumpUntil([&] { return !Sent(MsgTypes::StationMaintRqstMsg).empty(); })) << H.LogText();
    qel::gui::ClearMessageBoxAnswers();
    const CPeerFrame add = Sent(MsgTypes::StationMaintRqstMsg).back();
    EXPECT_EQ(add.Field("Action"), "A");
    EXPECT_EQ(add.Field("HasPassword"), "1");
    EXPECT_EQ(add.Secret, "v3ndor pw");
    EXPECT_EQ(add.Field("Firm3"), "") << "TR4's firms replaced TR1's";
}

// Add: the Connections page starts with the defaults of the settings file,
// each list sorted by address value; "Save as Default" writes every list
// (an emptied one as an empty value), "Restore Defaults" brings them back,
// and a trader added with every list empty goes without servers.
TEST_F(TlSheetWindow, AddStartsWithTheSavedConnectionDefaults)
{
    CTraderListView* opened = OpenWithTR4();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CTraderListView& view = *opened;
    const CString ini = H.Global->LastStateIni;
    WritePrivateProfileString(_T("StationManager"), _T("CS_"), _T("10.0.0.9:4000,10.0.0.2:4001,"), ini);
    WritePrivateProfileString(_T("StationManager"), _T("QCS_EUROPE"), _T("10.1.1.1:5000,"), ini);
    const auto rows = [](CListCtrl& list) {
        std::vector<std::wstring> shown;
        for (int row = 0; row < list.GetItemCount(); ++row)
            shown.push_back(std::wstring(list.GetItemText(row, 0).GetString()) + L":"
                            + list.GetItemText(row, 1).GetString());
        return shown;
    };
    using Rows = std::vector<std::wstring>;
    std::vector<qel::gui::MessageBoxRecord> saved;
    OnNextSheet([&](CPropertySheet& sheet) {
        CTlPages& pages = *view.Pages();
        pages.General->SetDlgItemText(CTlGeneralPage::IdTrader, _T("NEW5"));
        pages.General->SetDlgItemText(CTlGeneralPage::IdPassword, _T("abcd1234"));
        sheet.SetActivePage(&pages.Compliance);
        pages.Compliance.SetDlgItemText(1773, _T("DEMO"));
        pages.Compliance.SetDlgItemText(1774, _T("DEMO"));
        sheet.SetActivePage(&pages.Connections);
        CTlConnectionsPg& page = pages.Connections;
        EXPECT_EQ(rows(page.List(0)), (Rows{L"10.0.0.2:4001", L"10.0.0.9:4000"}));
        EXPECT_EQ(rows(page.List(4)), (Rows{L"10.1.1.1:5000"}));
        for (int list : {1, 2, 3, 5})
            EXPECT_EQ(page.List(list).GetItemCount(), 0) << list;
        const auto deleteAll = [&](int list) {
            page.SetCurrentList(list);
            qel::gui::QueueMessageBoxAnswer(IDYES);
            page.SendMessage(WM_COMMAND, CTlConnectionsPg::IdDeleteAll, 0);
            qel::gui::ClearMessageBoxAnswers();
        };
        const auto click = [&](UINT id) {
            page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                             reinterpret_cast<LPARAM>(page.GetDlgItem(static_cast<int>(id))->GetSafeHwnd()));
        };
        deleteAll(4);
        EXPECT_EQ(page.List(4).GetItemCount(), 0);
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        click(CTlConnectionsPg::IdSaveDefaults);
        qel::gui::ClearMessageBoxAnswers();
        saved = qel::gui::TakeMessageBoxRecords();
        deleteAll(0);
        EXPECT_EQ(page.List(0).GetItemCount(), 0);
        click(CTlConnectionsPg::IdRestoreDefaults);
        EXPECT_EQ(rows(page.List(0)), (Rows{L"10.0.0.2:4001", L"10.0.0.9:4000"}));
        EXPECT_EQ(page.List(4).GetItemCount(), 0) << "the saved empty value";
        Grab(sheet, "tl-page-connections-defaults.png");
        deleteAll(0);
    });
    view.OnAddTrader();
    ASSERT_TRUE(H.PumpUntil([&] { return !Sent(MsgTypes::StationMaintRqstMsg).empty(); })) << H.LogText();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(std::wstring(saved[0].text.GetString()), L"Defaults saved.");
    EXPECT_EQ(std::wstring(saved[0].caption.GetString()), L"Trader List - Connections");
    EXPECT_EQ(GetPrivateProfileString(_T("StationManager"), _T("CS_"), _T("?"), ini),
              CString(_T("10.0.0.2:4001,10.0.0.9:4000,")));
    EXPECT_EQ(GetPrivateProfileString(_T("StationManager"), _T("QCS_EUROPE"), _T("?"), ini), CString());
    EXPECT_EQ(GetPrivateProfileString(_T("StationManager"), _T("QCS_NA"), _T("?"), ini), CString());
    const CPeerFrame add = Sent(MsgTypes::StationMaintRqstMsg).back();
    EXPECT_EQ(add.Field("Action"), "A");
    EXPECT_EQ(add.Field("Station"), "NEW5");
    EXPECT_EQ(add.Field("NoLoginServer"), "1");
    EXPECT_EQ(add.Field("Servers"), "");
}

// An edited trader's record holds its login password: the General page
// shows it and a change sends it back; emptied, the page stays with
// "Please enter a password.".
TEST_F(TlSheetWindow, TheLoginPasswordComesWithTheRecord)
{
    CTraderListView* opened = OpenWithTR4();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CTraderListView& view = *opened;
    Select(view, RowOf(view, "TR4"));
    CString shown;
    std::vector<qel::gui::MessageBoxRecord> refused;
    OnNextSheet([&](CPropertySheet& sheet) {
        CTlPages& pages = *view.Pages();
        auto* general = pages.General.get();
        general->GetDlgItemText(CTlGeneralPage::IdPassword, shown);
        general->SetDlgItemText(CTlGeneralPage::IdPassword, _T(""));
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        sheet.SetActivePage(&pages.Quote);
        qel::gui::ClearMessageBoxAnswers();
        refused = qel::gui::TakeMessageBoxRecords();
        EXPECT_EQ(sheet.GetActivePage(), general) << "the page stays";
        general->SetDlgItemText(CTlGeneralPage::IdPassword, _T("trader4pw"));
    });
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.OnEditTrader();
    ASSERT_TRUE(H.PumpUntil([&] { return !Sent(MsgTypes::StationMaintRqstMsg).empty(); })) << H.LogText();
    qel::gui::ClearMessageBoxAnswers();
    EXPECT_EQ(std::wstring(shown.GetString()), L"trader4pw");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(std::wstring(refused[0].text.GetString()), L"Please enter a password.");
    EXPECT_EQ(Sent(MsgTypes::StationMaintRqstMsg).back().Field("HasPassword"), "1");
}

// A trader without a profile: the Profile page's lists select nothing, the
// state is free text without a zip code, and OK after showing the page
// invents no country, marital status, employment or time horizon.
TEST_F(TlSheetWindow, AnEmptyProfileStaysEmpty)
{
    CTraderListView* opened = OpenWithTR4();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CTraderListView& view = *opened;
    ASSERT_GE(RowOf(view, "TR2"), 0);
    Select(view, RowOf(view, "TR2"));
    OnNextSheet([&](CPropertySheet& sheet) {
        CTlProfilePg& page = view.Pages()->Profile;
        sheet.SetActivePage(&page);
        qel::gui::PumpPending();
        for (UINT id : {CTlProfilePg::Physical.Country, CTlProfilePg::Mailing.Country, +CTlProfilePg::IdMaritalStatus,
                        +CTlProfilePg::IdEmployment, +CTlProfilePg::IdTimeHorizon}) {
            auto* list = static_cast<CComboBox*>(page.GetDlgItem(id));
            ASSERT_NE(list, nullptr) << id;
            EXPECT_EQ(list->GetCurSel(), -1) << id;
            CString shown;
            list->GetWindowText(shown);
            EXPECT_TRUE(shown.IsEmpty()) << id;
        }
        for (const CTlProfilePg::AddressSet* set : {&CTlProfilePg::Physical, &CTlProfilePg::Mailing}) {
            const bool mailing = set == &CTlProfilePg::Mailing;
            if (mailing) {
                page.CheckRadioButton(CTlProfilePg::IdPhysical, CTlProfilePg::IdMailing, CTlProfilePg::IdMailing);
                page.SendMessage(WM_COMMAND, MAKEWPARAM(CTlProfilePg::IdMailing, BN_CLICKED), 0);
            }
            EXPECT_TRUE(page.GetDlgItem(set->StateText)->IsWindowVisible()) << mailing;
            EXPECT_FALSE(page.GetDlgItem(set->StateList)->IsWindowVisible()) << mailing;
            EXPECT_FALSE(page.GetDlgItem(set->Zip)->IsWindowEnabled()) << mailing;
            if (!mailing)
                Grab(sheet, "tl-page-profile-empty.png");
        }
    });
    const CPeerFrame change = ChangeSentBy([&] { view.OnEditTrader(); });
    ASSERT_FALSE(change.Fields.empty()) << H.LogText();
    EXPECT_EQ(change.Field("Station"), "TR2");
    for (const char* field : {"Country", "MailCountry", "MaritalStatus", "EmploymentStatus", "TimeHorizon"})
        EXPECT_EQ(change.Field(field), "") << field;
}

// A new trader: the Commission page asks for the administrator's schedules
// and for the id typed on the General page, the Accounts page for that id's
// accounts; the server knows none for it, so both assigned lists stay empty
// and the Add carries NoAcct and NoComm without entries.
TEST_F(TlSheetWindow, ANewTraderStartsWithNoAccountsAndNoSchedules)
{
    CTraderListView* opened = OpenWithTR4();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CTraderListView& view = *opened;
    const std::string window = std::to_string(view.Frame->GetFrameId());
    OnNextSheet([&](CPropertySheet& sheet) {
        CTlPages& pages = *view.Pages();
        pages.General->SetDlgItemText(CTlGeneralPage::IdTrader, _T("NEWTR"));
        pages.General->SetDlgItemText(CTlGeneralPage::IdPassword, _T("abcd1234"));
        sheet.SetActivePage(&pages.Commission);
        // The account request goes after the two commission requests, so
        // its reply comes after theirs.
        sheet.SetActivePage(&pages.Account);
        ASSERT_TRUE(H.PumpUntil([&] { return pages.Account.ReplyReceived; })) << H.LogText();
        std::vector<std::string> asked;
        for (MsgTypes type : {MsgTypes::CommListRqstMsg, MsgTypes::AcctRqstMsg})
            for (const CPeerFrame& f : Sent(type))
                if (f.Field("SourceThreadId") == window)
                    asked.push_back(f.Field("Station"));
        EXPECT_EQ(asked, (std::vector<std::string>{"DEMO1", "NEWTR", "NEWTR"}));
        EXPECT_EQ(pages.Account.Assigned.GetCount(), 0);
        EXPECT_EQ(Items(pages.Account.Available),
                  (std::vector<std::wstring>{L"DEMO-A1", L"DEMO-A2", L"DEMO-A3", L"DEMO-A4"}));
        EXPECT_EQ(pages.Commission.Assigned.GetCount(), 0);
        EXPECT_EQ(Items(pages.Commission.Available), (std::vector<std::wstring>{L"ACTIVE", L"STD"}));
        sheet.SetActivePage(&pages.Commission);
        sheet.SetActivePage(&pages.Compliance);
        pages.Compliance.SetDlgItemText(1773, _T("DEMO"));
        pages.Compliance.SetDlgItemText(1774, _T("DEMO"));
    });
    const CPeerFrame add = ChangeSentBy([&] { view.OnAddTrader(); });
    ASSERT_FALSE(add.Fields.empty()) << H.LogText();
    EXPECT_EQ(add.Field("Action"), "A");
    EXPECT_EQ(add.Field("Station"), "NEWTR");
    EXPECT_EQ(add.Field("NoAcct"), "1");
    EXPECT_EQ(add.Field("Accts"), "");
    EXPECT_EQ(add.Field("NoComm"), "1");
    EXPECT_EQ(add.Field("CommNames"), "");
}

// An OK refused while the type read Super Manager ('~' in the description)
// grants nothing for good: with the type set back to Trader and OK pressed
// on the General page, the change carries the rights a plain edit sends.
TEST_F(TlSheetWindow, ARefusedSuperManagerOkLeavesNoRightsForATrader)
{
    CTraderListView* view = OpenWithTR4();
    ASSERT_NE(view, nullptr) << H.LogText();
    const auto edit = [&](bool refusedAsSuper) {
        Select(*view, RowOf(*view, "TR1"));
        OnNextSheet([&](CPropertySheet& sheet) {
            CTlPages& pages = *view->Pages();
            CTlGeneralPage& general = *pages.General;
            auto* category = static_cast<CComboBox*>(general.GetDlgItem(CTlGeneralPage::IdCategory));
            if (refusedAsSuper) {
                category->SetCurSel(2); // Super Manager
                general.SetDlgItemText(CTlGeneralPage::IdDescription, _T("Desk~one"));
                qel::gui::QueueMessageBoxAnswer(IDOK);
                sheet.PressButton(PSBTN_OK);
                qel::gui::PumpPending();
                ASSERT_NE(sheet.GetSafeHwnd(), nullptr) << "the refused OK keeps the sheet";
                EXPECT_EQ(general.StationTypeCode, _T('S'));
            }
            category->SetCurSel(0); // Trader
            general.SetDlgItemText(CTlGeneralPage::IdDescription, _T("Desk one"));
            qel::gui::QueueMessageBoxAnswer(IDYES);
        });
        return ChangeSentBy([&] { view->OnEditTrader(); });
    };
    const CPeerFrame plain = edit(false);
    ASSERT_FALSE(plain.Fields.empty()) << H.LogText();
    const CPeerFrame afterRefusal = edit(true);
    ASSERT_FALSE(afterRefusal.Fields.empty()) << H.LogText();
    EXPECT_EQ(afterRefusal.Field("StationType"), "T");
    for (const char* field : {"Features", "Features2", "Features3", "Features4", "Features5", "RegionFlags",
                              "AllowAcctMaint"})
        EXPECT_EQ(afterRefusal.Field(field), plain.Field(field)) << field;
}

// The edits and lists of the sheet's pages are the program's own, so that
// the skin draws them; the General page's import list is the account list
// (typed letters complete from it).
TEST_F(TlSheetWindow, TheTextAndListFieldsAreTheProgramsOwnControls)
{
    const bool sent = EditTR1([&](CPropertySheet& sheet, CTlPages& pages) {
        const struct {
            const char* name;
            CPropertyPage* page;
            int edits, lists;
            int accountList = 0;
        } cases[] = {
            {"Billing", &pages.Billing, 0, 1},    {"Compliance", &pages.Compliance, 0, 5},
            {"Profile", &pages.Profile, 28, 7},   {"External Quotes", &pages.ExtQuote, 5, 0},
            {"Web/Mobile", &pages.WebMobile, 1, 1},
            {"General", pages.General.get(), 12, 5, CTlGeneralPage::IdImportFrom},
            {"Permissions", &pages.Permissions, 1, 0}, {"Super Manager", &pages.Super, 2, 1},
            {"Trainee", &pages.Trainee, 2, 1},         {"Quotes", &pages.Quote, 4, 0},
        };
        for (const auto& c : cases) {
            sheet.SetActivePage(c.page);
            qel::gui::PumpPending();
            int edits = 0, lists = 0;
            for (CWnd* child = c.page->GetWindow(GW_CHILD); child != nullptr; child = child->GetNextWindow()) {
                TCHAR name[32] = {};
                ::GetClassName(child->GetSafeHwnd(), name, 32);
                CWnd* owner = CWnd::FromHandlePermanent(child->GetSafeHwnd());
                if (CString(name).CompareNoCase(_T("Edit")) == 0) {
                    ++edits;
                    EXPECT_NE(dynamic_cast<CQelEdit*>(owner), nullptr) << c.name << " edit " << child->GetDlgCtrlID();
                } else if (CString(name).CompareNoCase(_T("ComboBox")) == 0) {
                    ++lists;
                    if (child->GetDlgCtrlID() == c.accountList)
                        EXPECT_NE(dynamic_cast<CAcctCombo*>(owner), nullptr) << c.name << " list " << c.accountList;
                    else
                        EXPECT_NE(dynamic_cast<CQelCombo*>(owner), nullptr) << c.name << " list " << child->GetDlgCtrlID();
                }
            }
            EXPECT_EQ(edits, c.edits) << c.name;
            EXPECT_EQ(lists, c.lists) << c.name;
        }
        sheet.SetActivePage(pages.General.get());
    });
    EXPECT_TRUE(sent) << H.LogText();
}

// The "Encrypt CS connection" tip: 40 lower-case hex digits while the box is
// ticked, nothing while it is not; another box gets nothing from the page.
TEST_F(TlSheetWindow, TheEncryptionTipIsFortyHexDigitsWhileTicked)
{
    const bool sent = EditTR1([&](CPropertySheet& sheet, CTlPages& pages) {
        CTlSuperPg& page = pages.Super;
        sheet.SetActivePage(&page);
        qel::gui::PumpPending();
        const auto tip = [&](int id) {
            NMTTDISPINFO info{};
            info.hdr.idFrom = reinterpret_cast<UINT_PTR>(page.GetDlgItem(id)->GetSafeHwnd());
            info.hdr.code = TTN_NEEDTEXTW;
            info.uFlags = TTF_IDISHWND;
            page.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
            return qel::WideToUtf8(CString(info.szText));
        };
        page.CheckDlgButton(CTlSuperPg::IdEncrypt, BST_CHECKED);
        const std::string ticked = tip(CTlSuperPg::IdEncrypt);
        EXPECT_EQ(ticked.size(), 40u) << ticked;
        EXPECT_EQ(ticked.find_first_not_of("0123456789abcdef"), std::string::npos) << ticked;
        EXPECT_EQ(tip(CTlSuperPg::IdMulti), "");
        page.CheckDlgButton(CTlSuperPg::IdEncrypt, BST_UNCHECKED);
        EXPECT_EQ(tip(CTlSuperPg::IdEncrypt), "");
        sheet.SetActivePage(pages.General.get());
    });
    EXPECT_TRUE(sent) << H.LogText();
}

// Under a language module the Accounts page's entry and labels and the
// Compliance page's box come in its language.
TEST_F(TlSheetWindow, TheAccountsAndComplianceTextsComeFromTheLanguageModule)
{
    const HINSTANCE english = AfxGetResourceHandle();
    const HINSTANCE portuguese = LoadLibrary(L"Verbis_POR");
    ASSERT_NE(portuguese, nullptr);
    const bool sent = EditTR1([&](CPropertySheet& sheet, CTlPages& pages) {
        auto* category = static_cast<CComboBox*>(pages.General->GetDlgItem(CTlGeneralPage::IdCategory));
        const int before = category->GetCurSel();
        CString firm;
        sheet.SetActivePage(&pages.Compliance);
        pages.Compliance.GetDlgItemText(1773, firm);
        sheet.SetActivePage(pages.General.get());
        AfxSetResourceHandle(portuguese);
        category->SetCurSel(2); // Super Manager
        sheet.SetActivePage(&pages.Account);
        sheet.SendMessage(WM_KICKIDLE);
        CString available, assigned;
        pages.Account.GetDlgItemText(CTlAssignPage::IdAvailableLabel, available);
        pages.Account.GetDlgItemText(CTlAssignPage::IdAssignedLabel, assigned);
        const std::vector<std::wstring> entries = Items(pages.Account.Assigned);
        sheet.SetActivePage(&pages.Compliance);
        pages.Compliance.SetDlgItemText(1773, _T(", "));
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        sheet.SetActivePage(pages.General.get());
        qel::gui::PumpPending();
        qel::gui::ClearMessageBoxAnswers();
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        AfxSetResourceHandle(english);

        EXPECT_EQ(entries, std::vector<std::wstring>{L"(Todos os grupos)"});
        EXPECT_EQ(std::wstring(available.GetString()), L"Grupos disponiveis:");
        EXPECT_EQ(std::wstring(assigned.GetString()), L"Grupos atribuidos:");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(std::wstring(boxes[0].text.GetString()), L"Informe a Firma");
        EXPECT_EQ(std::wstring(boxes[0].caption.GetString()), L"Erro");
        // Back as it was, so that OK goes through.
        pages.Compliance.SetDlgItemText(1773, firm);
        sheet.SetActivePage(pages.General.get());
        category->SetCurSel(before);
    });
    EXPECT_TRUE(sent) << H.LogText();
}

// The Connections page under a language module: its Port column, its row
// menu (the shared list menus' "CONNECTIONS") and the Delete All box are
// the module's.
TEST_F(TlSheetWindow, TheConnectionsTextsAndRowMenuComeFromTheLanguageModule)
{
    const HINSTANCE english = AfxGetResourceHandle();
    const HINSTANCE portuguese = LoadLibrary(L"Verbis_POR");
    ASSERT_NE(portuguese, nullptr);
    const bool sent = EditTR1([&](CPropertySheet& sheet, CTlPages& pages) {
        CTlConnectionsPg& page = pages.Connections;
        AfxSetResourceHandle(portuguese);
        sheet.SetActivePage(&page);
        CListCtrl& europe = page.List(4);
        HDITEM column{};
        TCHAR heading[64] = {};
        column.mask = HDI_TEXT;
        column.pszText = heading;
        column.cchTextMax = 64;
        europe.GetHeaderCtrl()->GetItem(1, &column);
        // A right-click below the rows, through the list itself; Delete All
        // is chosen and its question refused.
        CRect client;
        europe.GetClientRect(&client);
        const LPARAM below = MAKELPARAM(5, client.bottom - 3);
        qel::gui::TakePopupMenuRecords();
        qel::gui::TakeMessageBoxRecords();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::QueuePopupMenuAnswer(CTlConnectionsPg::IdDeleteAll);
        qel::gui::QueueMessageBoxAnswer(IDNO);
        europe.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, below);
        europe.SendMessage(WM_RBUTTONUP, 0, below);
        qel::gui::PumpPending();
        qel::gui::ClearPopupMenuAnswers();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::QueueMessageBoxAnswer(IDYES); // the send's own question, as before
        const auto menus = qel::gui::TakePopupMenuRecords();
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        AfxSetResourceHandle(english);

        EXPECT_EQ(std::wstring(heading), L"Porta");
        ASSERT_EQ(menus.size(), 1u);
        EXPECT_EQ(menus[0].owner, page.GetSafeHwnd());
        std::vector<std::wstring> items;
        for (const auto& item : menus[0].items)
            items.push_back(std::wstring(item.text.GetString()) + ((item.state & MF_GRAYED) ? L" (grey)" : L""));
        EXPECT_EQ(items, (std::vector<std::wstring>{L"Adicionar...", L"Editar... (grey)", L"Apagar (grey)",
                                                    L"Apagar tudo"}));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(std::wstring(boxes[0].text.GetString()),
                  L"Tem certeza de que deseja apagar todas as conexoes QCS (Europa)?");
        EXPECT_EQ(std::wstring(boxes[0].caption.GetString()), L"Confirmar apagar todas as conexoes");
        EXPECT_EQ(europe.GetItemCount(), 1) << "refused: the row stays";
        sheet.SetActivePage(pages.General.get());
    });
    EXPECT_TRUE(sent) << H.LogText();
}

// Restoring the saved connections sorts each list under the wait cursor.
TEST_F(TlSheetWindow, RestoringTheConnectionDefaultsSortsUnderTheWaitCursor)
{
    const bool sent = EditTR1([&](CPropertySheet& sheet, CTlPages& pages) {
        CTlConnectionsPg& page = pages.Connections;
        sheet.SetActivePage(&page);
        const int before = m_app.WaitCursorsShown;
        page.SendMessage(WM_COMMAND, MAKEWPARAM(CTlConnectionsPg::IdRestoreDefaults, BN_CLICKED),
                         reinterpret_cast<LPARAM>(page.GetDlgItem(CTlConnectionsPg::IdRestoreDefaults)->GetSafeHwnd()));
        qel::gui::PumpPending();
        EXPECT_EQ(m_app.WaitCursorsShown - before, traderlist::ServerListCount);
        sheet.SetActivePage(pages.General.get());
    });
    EXPECT_TRUE(sent) << H.LogText();
}

// A new trader first typed Super Manager, then Trader: the server knows no
// accounts and no schedules for the id, so nothing refills the assigned
// lists; "(All groups)" must not stay behind and go out as an entry.
TEST_F(TlSheetWindow, SuperManagerThenTraderSendsNoAllGroupsEntry)
{
    CTraderListView* opened = OpenWithTR4();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CTraderListView& view = *opened;
    OnNextSheet([&](CPropertySheet& sheet) {
        CTlPages& pages = *view.Pages();
        auto category = [&](int index) {
            sheet.SetActivePage(pages.General.get());
            static_cast<CComboBox*>(pages.General->GetDlgItem(CTlGeneralPage::IdCategory))->SetCurSel(index);
        };
        pages.General->SetDlgItemText(CTlGeneralPage::IdTrader, _T("NEWTR"));
        pages.General->SetDlgItemText(CTlGeneralPage::IdPassword, _T("abcd1234"));
        category(2); // Super Manager
        sheet.SetActivePage(&pages.Commission);
        sheet.SetActivePage(&pages.Account);
        EXPECT_EQ(Items(pages.Account.Assigned), std::vector<std::wstring>{L"(All groups)"});
        category(0); // Trader
        sheet.SetActivePage(&pages.Commission);
        sheet.SetActivePage(&pages.Account);
        ASSERT_TRUE(H.PumpUntil([&] { return pages.Account.ReplyReceived && pages.Commission.Available.GetCount() == 2; }))
            << H.LogText();
        EXPECT_EQ(pages.Account.Assigned.GetCount(), 0);
        EXPECT_EQ(pages.Commission.Assigned.GetCount(), 0);
        sheet.SetActivePage(&pages.Commission);
        sheet.SetActivePage(&pages.Compliance);
        pages.Compliance.SetDlgItemText(1773, _T("DEMO"));
        pages.Compliance.SetDlgItemText(1774, _T("DEMO"));
    });
    const CPeerFrame add = ChangeSentBy([&] { view.OnAddTrader(); });
    ASSERT_FALSE(add.Fields.empty()) << H.LogText();
    EXPECT_EQ(add.Field("StationType"), "T");
    EXPECT_EQ(add.Field("NoAcct"), "1");
    EXPECT_EQ(add.Field("Accts"), "");
    EXPECT_EQ(add.Field("NoComm"), "1");
    EXPECT_EQ(add.Field("CommNames"), "");
}

// The General page's category decides both lists: a Manager sees each
// account group and commission group once, asked again for the edited
// trader; a Super Manager sees "(All groups)" alone in lists that are off
// (a double-click moves nothing), and the change carries no entries.
TEST_F(TlSheetWindow, TheCategoryDecidesTheAccountsAndCommissionLists)
{
    CTraderListView* opened = OpenWithTR4();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CTraderListView& view = *opened;
    Select(view, RowOf(view, "TR1"));
    OnNextSheet([&](CPropertySheet& sheet) {
        CTlPages& pages = *view.Pages();
        auto category = [&](int index) {
            sheet.SetActivePage(pages.General.get());
            static_cast<CComboBox*>(pages.General->GetDlgItem(CTlGeneralPage::IdCategory))->SetCurSel(index);
        };
        sheet.SetActivePage(&pages.Account);
        ASSERT_TRUE(H.PumpUntil([&] { return pages.Account.Assigned.GetCount() == 2; })) << H.LogText();
        const std::size_t accountAsks = Sent(MsgTypes::AcctRqstMsg).size();

        category(1); // Manager
        sheet.SetActivePage(&pages.Commission);
        sheet.SetActivePage(&pages.Account);
        ASSERT_TRUE(H.PumpUntil([&] { return Sent(MsgTypes::AcctRqstMsg).size() == accountAsks + 1; }));
        EXPECT_EQ(Sent(MsgTypes::AcctRqstMsg).back().Field("Station"), "TR1");
        ASSERT_TRUE(H.PumpUntil([&] { return pages.Account.Available.GetCount() == 0; })) << H.LogText();
        EXPECT_EQ(Items(pages.Account.Assigned), (std::vector<std::wstring>{L"ACTIVE", L"DEMO"}));
        sheet.SendMessage(WM_KICKIDLE);
        CString label;
        pages.Account.GetDlgItemText(CTlAssignPage::IdAssignedLabel, label);
        EXPECT_EQ(std::wstring(label.GetString()), L"Assigned groups:");
        sheet.SetActivePage(&pages.Commission);
        EXPECT_EQ(Items(pages.Commission.Assigned), std::vector<std::wstring>{L"DEMO"});
        EXPECT_EQ(pages.Commission.Available.GetCount(), 0);

        category(2); // Super Manager
        for (CTlAssignPage* page : {static_cast<CTlAssignPage*>(&pages.Account), static_cast<CTlAssignPage*>(&pages.Commission)}) {
            sheet.SetActivePage(page);
            sheet.SendMessage(WM_KICKIDLE);
            EXPECT_EQ(Items(page->Assigned), std::vector<std::wstring>{L"(All groups)"});
            EXPECT_EQ(page->Available.GetCount(), 0);
            EXPECT_FALSE(page->Assigned.IsWindowEnabled());
            EXPECT_FALSE(page->Available.IsWindowEnabled());
            page->Assigned.SetCaretIndex(0);
            page->SendMessage(WM_COMMAND, MAKEWPARAM(CTlAssignPage::IdAssigned, LBN_DBLCLK),
                              reinterpret_cast<LPARAM>(page->Assigned.GetSafeHwnd()));
            EXPECT_EQ(page->Available.GetCount(), 0) << "a disabled list moves nothing";
        }
        Grab(sheet, "tl-page-commission-super.png");
        sheet.SetActivePage(pages.General.get());
    });
    const CPeerFrame change = ChangeSentBy([&] { view.OnEditTrader(); });
    ASSERT_FALSE(change.Fields.empty()) << H.LogText();
    EXPECT_EQ(change.Field("StationType"), "S");
    EXPECT_EQ(change.Field("Accts"), "");
    EXPECT_EQ(change.Field("CommNames"), "");
}

// Add with TR1's settings imported: its schedule goes with the Add whether
// or not the Commission page was opened; opened, the page asks for TR1's
// list and shows it assigned.
TEST_F(TlSheetWindow, AnImportedTradersSchedulesGoWithTheAdd)
{
    CTraderListView* opened = OpenWithTR4();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CTraderListView& view = *opened;
    const std::string window = std::to_string(view.Frame->GetFrameId());
    for (const bool open : {false, true}) {
        OnNextSheet([&](CPropertySheet& sheet) {
            CTlPages& pages = *view.Pages();
            auto* general = pages.General.get();
            general->SetDlgItemText(CTlGeneralPage::IdTrader, open ? _T("NEWC1") : _T("NEWC0"));
            general->SetDlgItemText(CTlGeneralPage::IdImportFrom, _T("TR1"));
            general->SendMessage(WM_COMMAND, MAKEWPARAM(CTlGeneralPage::IdImport, BN_CLICKED), 0);
            ASSERT_TRUE(H.PumpUntil([&] { return view.Imported && !view.ImportPending(); })) << H.LogText();
            general->SetDlgItemText(CTlGeneralPage::IdPassword, _T("abcd1234"));
            if (!open)
                return;
            std::size_t asked = 0;
            for (const CPeerFrame& f : Sent(MsgTypes::CommListRqstMsg))
                asked += f.Field("SourceThreadId") == window;
            sheet.SetActivePage(&pages.Commission);
            ASSERT_TRUE(H.PumpUntil([&] { return pages.Commission.Assigned.GetCount() == 1; })) << H.LogText();
            EXPECT_EQ(Items(pages.Commission.Assigned), std::vector<std::wstring>{L"ACTIVE"});
            std::vector<std::string> stations;
            std::size_t seen = 0;
            for (const CPeerFrame& f : Sent(MsgTypes::CommListRqstMsg))
                if (f.Field("SourceThreadId") == window && seen++ >= asked)
                    stations.push_back(f.Field("Station"));
            EXPECT_EQ(stations, (std::vector<std::string>{"DEMO1", "TR1"})) << "the import source's list";
        });
        const CPeerFrame add = ChangeSentBy([&] { view.OnAddTrader(); });
        ASSERT_FALSE(add.Fields.empty()) << H.LogText();
        EXPECT_EQ(add.Field("Action"), "A") << open;
        EXPECT_EQ(add.Field("CommNames"), "ACTIVE") << open;
        EXPECT_EQ(add.Field("NoComm"), "0") << open;
    }
}

// The id typed while the imported record is on its way is the one the Add
// carries; the rest of the page comes from the record.
TEST_F(TlSheetWindow, AnIdTypedWhileTheImportWaitsStays)
{
    CTraderListView* opened = OpenWithTR4();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CTraderListView& view = *opened;
    OnNextSheet([&](CPropertySheet&) {
        CTlGeneralPage* general = view.Pages()->General.get();
        general->SetDlgItemText(CTlGeneralPage::IdTrader, _T("NEWA"));
        general->SetDlgItemText(CTlGeneralPage::IdImportFrom, _T("TR1"));
        general->SendMessage(WM_COMMAND, MAKEWPARAM(CTlGeneralPage::IdImport, BN_CLICKED), 0);
        ASSERT_TRUE(view.ImportPending());
        general->SetDlgItemText(CTlGeneralPage::IdTrader, _T("NEWB"));
        ASSERT_TRUE(H.PumpUntil([&] { return view.Imported && !view.ImportPending(); })) << H.LogText();
        CString id, description;
        general->GetDlgItemText(CTlGeneralPage::IdTrader, id);
        general->GetDlgItemText(CTlGeneralPage::IdDescription, description);
        EXPECT_EQ(std::wstring(id.GetString()), L"NEWB");
        EXPECT_EQ(std::wstring(description.GetString()), L"Desk trader");
        general->SetDlgItemText(CTlGeneralPage::IdPassword, _T("abcd1234"));
    });
    const CPeerFrame add = ChangeSentBy([&] { view.OnAddTrader(); });
    ASSERT_FALSE(add.Fields.empty()) << H.LogText();
    EXPECT_EQ(add.Field("Action"), "A");
    EXPECT_EQ(add.Field("Station"), "NEWB");
}

// The Compliance choices come from the traders the list shows: with the
// quick search down to TR4, TR1's "bill" is not offered and DEMO is offered
// once. Typed letters come out in upper case; the commas and the outer
// blanks go.
TEST_F(TlSheetWindow, TheComplianceChoicesComeFromTheListedTradersAndTypingIsUpperCase)
{
    CTraderListView* opened = OpenWithTR4();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CTraderListView& view = *opened;
    view.Frame->QuickSearchBox.SetWindowText(_T("TR4"));
    qel::gui::PumpPending();
    ASSERT_EQ(RowOf(view, "TR1"), -1);
    ASSERT_GE(RowOf(view, "TR4"), 0);
    Select(view, RowOf(view, "TR4"));
    OnNextSheet([&](CPropertySheet& sheet) {
        CTlCompPg& page = view.Pages()->Compliance;
        sheet.SetActivePage(&page);
        const auto entries = [&](UINT id) {
            std::vector<std::wstring> texts;
            auto* combo = static_cast<CComboBox*>(page.GetDlgItem(id));
            for (int i = 0; i < combo->GetCount(); ++i) {
                CString text;
                combo->GetLBText(i, text);
                texts.emplace_back(text.GetString());
            }
            return texts;
        };
        EXPECT_EQ(entries(1773), std::vector<std::wstring>{L"DEMO"});
        EXPECT_TRUE(entries(1775).empty()) << "a trader the list hides offers nothing";
        page.SetDlgItemText(1775, _T(""));
        page.GetDlgItem(1775)->SetFocus();
        for (const wchar_t c : std::wstring(L"x,y z ")) {
            const UINT vk = c == L',' ? VK_OEM_COMMA : c == L' ' ? VK_SPACE : static_cast<UINT>(c - L'a' + 'A');
            qel::gui::SimulateKeyStroke(vk, 0, CString(c));
        }
        qel::gui::PumpPending();
        CString typed;
        page.GetDlgItemText(1775, typed);
        EXPECT_EQ(std::wstring(typed.GetString()), L"X,Y Z ");
        sheet.SetActivePage(view.Pages()->General.get());
    });
    const CPeerFrame change = ChangeSentBy([&] { view.OnEditTrader(); });
    ASSERT_FALSE(change.Fields.empty()) << H.LogText();
    EXPECT_EQ(change.Field("Firm3"), "XY Z");
}

// Edit: the fee boxes show bits 28 and 29 of the record's Features2; a
// ticked box sets its bit, a cleared one clears it, and Features2 holds
// nothing else the record did not; a chosen letter replaces the stored
// tax code.
TEST_F(TlSheetWindow, TheFeeBoxesSetTheirBitsAndAChosenTaxCodeReplacesTheStoredOne)
{
    CTraderListView* opened = OpenWithTR4();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CTraderListView& view = *opened;
    ASSERT_NE(view.Find("TR1"), nullptr);
    const unsigned stored = view.Find("TR1")->Features2;
    Select(view, RowOf(view, "TR1"));
    OnNextSheet([&](CPropertySheet& sheet) {
        CTlBillingPg& page = view.Pages()->Billing;
        sheet.SetActivePage(&page);
        EXPECT_EQ(page.IsDlgButtonChecked(CTlBillingPg::IdPlatformFee) != 0, (stored & 0x10000000u) != 0);
        EXPECT_EQ(page.IsDlgButtonChecked(CTlBillingPg::IdMarketDataFee) != 0, (stored & 0x20000000u) != 0);
        page.CheckDlgButton(CTlBillingPg::IdPlatformFee, BST_CHECKED);
        page.CheckDlgButton(CTlBillingPg::IdMarketDataFee, BST_UNCHECKED);
        auto* code = static_cast<CComboBox*>(page.GetDlgItem(CTlBillingPg::IdTaxCode));
        ASSERT_EQ(code->GetCount(), 27) << "an empty entry and A to Z";
        code->SetCurSel(code->FindStringExact(-1, _T("B")));
        sheet.SetActivePage(view.Pages()->General.get());
    });
    const CPeerFrame change = ChangeSentBy([&] { view.OnEditTrader(); });
    ASSERT_FALSE(change.Fields.empty()) << H.LogText();
    EXPECT_EQ(std::stoul(change.Field("Features2")), (stored | 0x10000000u) & ~0x20000000u);
    EXPECT_EQ(change.Field("TaxCode"), "B");
}

} // namespace
