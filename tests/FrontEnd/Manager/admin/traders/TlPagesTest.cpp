// The trader settings sheet's pages on a host of the tests' own, without a
// login: the Accounts and Commission lists by station type and reply order,
// the Billing and Web/Mobile defaults of Add, and the profile's state rule.
#include "FrontEnd/Manager/admin/traders/TlSheet.h"
#include "FrontEnd/Manager/core/app/login/NewConnectionDlg.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "Platform/Gui/WinUser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Runs single settings pages with no view and no server behind them. A fake host tells each page
// the station type and trader id and notes whom the page asks about. The tests then hand the
// replies to the page themselves and read the result back from its list boxes. A page that needs a
// window is put in a sheet by PageRun. What would be sent is checked with FillRequest, called
// after OnKillActive where the windows hold the newest state, since MFC moves control contents
// into the page's members there.
QEL_USE_RESOURCES(TlPages);

namespace {

// The page keeps a pointer to its host and asks it again later, so a host must be declared before
// its page and outlive it.
class CFakeHost : public CTlSheetHost {
public:
    TCHAR SheetStationType() const override { return Type; }
    CString SheetTraderId() const override { return Trader; }
    CString SheetImportSource() const override { return CString(); }
    bool SheetImporting() const override { return false; }
    bool SheetImported() const override { return false; }
    // Accepts every request but answers none, so a test chooses when and in which order the
    // replies arrive. Commission and account requests leave their station id in Asked, in the
    // order sent; other kinds pass without a trace.
    bool SendSheetRequest(CBaseMsg& request) override
    {
        if (auto* comm = dynamic_cast<CCommListRqstMsg*>(&request))
            Asked.push_back(std::string(comm->Station.GetString()));
        if (auto* acct = dynamic_cast<CAcctRqstMsg*>(&request))
            Asked.push_back(std::string(acct->Station.GetString()));
        return true;
    }
    std::vector<const CStationItem*> ListedRecords() const override { return {}; }
    // Type and Trader are open for tests to change, Type even while a page is alive, as when a
    // trader's category is switched on another page.
    TCHAR Type = _T('T');
    CString Trader = _T("TR9");
    std::vector<std::string> Asked;
};

// Gives the entries in display order, so comparing with an expected vector checks sorting as well
// as content.
std::vector<std::wstring> Items(CListBox& list)
{
    std::vector<std::wstring> items;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        items.emplace_back(text.GetString());
    }
    return items;
}

// A commission list reply for a station (the administrator's own when no
// global is logged in: the empty id).
std::unique_ptr<CCommListRplyMsg> CommReply(const char* station, std::initializer_list<const char*> names)
{
    auto reply = std::make_unique<CCommListRplyMsg>();
    reply->Station = station;
    for (const char* name : names) {
        auto* item = new CCommItem;
        item->CommName = name;
        // One group for every schedule: for station type T the lists are expected to show the
        // names, not this id.
        item->CommGroupId = "G1";
        reply->CommItems.Add(item);
    }
    return reply;
}

// Gives a page a window for the length of a scope. Declare it after the page: locals are destroyed
// in reverse order, so the window goes while the page object still exists.
struct PageRun {
    explicit PageRun(CPropertyPage& page) : sheet(_T("Pages"))
    {
        sheet.AddPage(&page);
        created = sheet.Create() != FALSE;
        qel::gui::PumpPending();
    }
    ~PageRun()
    {
        if (sheet.GetSafeHwnd() != nullptr)
            sheet.DestroyWindow();
    }
    CPropertySheet sheet;
    // GoogleTest's ASSERT macros cannot be used in a constructor, so the outcome is kept here for
    // the test to check first.
    bool created = false;
};

// Both replies go through the same handler and differ in Station. With the available list first,
// ACTIVE has to be taken out of it when the assigned list comes; with the assigned list first,
// ACTIVE has to be held back from the later one. Either way STD, ACTIVE, NIGHT less ACTIVE leaves
// NIGHT and STD, sorted.
TEST(TlPages, CommissionRepliesInEitherOrderLeaveNothingInBoth)
{
    for (const bool availableFirst : {true, false}) {
        CFakeHost host;
        CTlCommPage page(&host, nullptr);
        PageRun run(page);
        ASSERT_TRUE(run.created);
        EXPECT_EQ(host.Asked, (std::vector<std::string>{"", "TR9"}));
        auto available = CommReply("", {"STD", "ACTIVE", "NIGHT"});
        auto assigned = CommReply("TR9", {"ACTIVE"});
        if (availableFirst) {
            page.OnCommListReply(*available);
            page.OnCommListReply(*assigned);
        } else {
            page.OnCommListReply(*assigned);
            page.OnCommListReply(*available);
        }
        EXPECT_EQ(Items(page.Assigned), std::vector<std::wstring>{L"ACTIVE"}) << availableFirst;
        EXPECT_EQ(Items(page.Available), (std::vector<std::wstring>{L"NIGHT", L"STD"})) << availableFirst;
    }
}

// The trader's id equals the administrator's, so one request serves both lists. Taking the
// assigned names out of that same reply must not empty the Assigned list.
TEST(TlPages, CommissionOfTheOwnStationAsksOnceAndKeepsItsSchedules)
{
    CFakeHost host;
    host.Trader = CString(); // the administrator's own id (none logged in)
    CTlCommPage page(&host, nullptr);
    PageRun run(page);
    ASSERT_TRUE(run.created);
    EXPECT_EQ(host.Asked, std::vector<std::string>{""});
    // The reply is a temporary, gone at the end of this statement; what the lists show afterwards
    // must be the page's own.
    page.OnCommListReply(*CommReply("", {"STD", "ACTIVE"}));
    EXPECT_EQ(Items(page.Assigned), (std::vector<std::wstring>{L"ACTIVE", L"STD"}));
    EXPECT_TRUE(page.OnKillActive());
    // This one request is filled three times, so FillRequest has to replace what the call before
    // left: two names first, then none with NoComm set, then NoComm clear again.
    CStationMaintRqstMsg request;
    page.FillRequest(request);
    EXPECT_FALSE(request.NoComm);
    ASSERT_EQ(request.CommNames.size(), 2u);
    // Moving all back, then one forward again: NoComm follows the last list.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1105, BN_CLICKED), 0);
    EXPECT_TRUE(page.OnKillActive());
    page.FillRequest(request);
    EXPECT_TRUE(request.NoComm);
    EXPECT_TRUE(request.CommNames.empty());
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1091, BN_CLICKED), 0);
    EXPECT_TRUE(page.OnKillActive());
    page.FillRequest(request);
    EXPECT_FALSE(request.NoComm);
}

TEST(TlPages, AccountsByStationType)
{
    CFakeHost host;
    host.Type = _T('S');
    CTlAcctPage super(&host, nullptr);
    {
        // The inner block takes the first sheet down before the host's type changes for the second
        // page.
        PageRun run(super);
        ASSERT_TRUE(run.created);
        EXPECT_EQ(Items(super.Assigned), std::vector<std::wstring>{L"(All groups)"});
        EXPECT_TRUE(host.Asked.empty());
        // Runs the command update pass by hand, as no idle loop does it here; the lists are greyed
        // in it.
        super.UpdateDialogControls(&super, FALSE);
        EXPECT_FALSE(super.Assigned.IsWindowEnabled());
        EXPECT_TRUE(super.OnKillActive());
        CStationMaintRqstMsg request;
        super.FillRequest(request);
        // "(All groups)" is there to be read and must not go out as an account entry.
        EXPECT_TRUE(request.Accts.empty());
    }
    // A manager's reply: each group once.
    host.Type = _T('M');
    CTlAcctPage manager(&host, nullptr);
    PageRun run(manager);
    ASSERT_TRUE(run.created);
    EXPECT_EQ(host.Asked, std::vector<std::string>{"TR9"});
    CAcctRplyMsg reply;
    // Three accounts in two groups: the second G1 must add no row, so G1 and G2 remain.
    for (const char* group : {"G1", "G2", "G1"}) {
        auto* account = new CAcctItem;
        account->Acct = "A";
        account->GroupId = group;
        reply.AcctItems.Add(account);
    }
    manager.OnAcctReply(reply);
    EXPECT_EQ(Items(manager.Assigned), (std::vector<std::wstring>{L"G1", L"G2"}));
    manager.SendMessage(WM_COMMAND, MAKEWPARAM(CTlAssignPage::IdAvailable, LBN_DBLCLK), 0); // nothing there
    EXPECT_EQ(manager.Assigned.GetCount(), 2);
    // The same type asks nothing; switching it refills and asks again.
    manager.OnSetActive();
    EXPECT_EQ(host.Asked.size(), 1u);
    host.Type = _T('T');
    manager.OnSetActive();
    EXPECT_EQ(host.Asked, (std::vector<std::string>{"TR9", "TR9"}));
    // ListType follows the type the lists were last filled for, which tells a mere return to the
    // page from a switch of type.
    EXPECT_EQ(manager.ListType, _T('T'));
}

// The connection dialog over a page's current list: an address and port
// the list holds are refused, for the row being edited too when it is
// confirmed unchanged; another port, or another list, is taken.
class CConnectionDlgProbe : public CNewConnectionDlg {
public:
    using CNewConnectionDlg::CNewConnectionDlg;
    using CNewConnectionDlg::OnOK;
};

TEST(TlPages, TheConnectionDialogRefusesWhatTheCurrentListHolds)
{
    CTlConnectionsPg page(nullptr);
    PageRun run(page);
    ASSERT_TRUE(run.created);
    CListCtrl& list = page.List(0);
    page.AddRow(list, _T("10.0.0.2"), 4000);
    page.AddRow(list, _T("10.0.0.3"), 4000);
    struct Case {
        const char* what;
        int current;
        bool adding;
        const wchar_t* port;
        bool refused;
    };
    for (const Case& c : {Case{"add of a pair the list holds", 0, true, L"4000", true},
                          Case{"an edit confirmed unchanged", 0, false, L"4000", true},
                          Case{"another port", 0, true, L"4001", false},
                          Case{"the pair in another list", 1, true, L"4000", false}}) {
        SCOPED_TRACE(c.what);
        page.SetCurrentList(c.current);
        CConnectionDlgProbe dialog(&page, &page);
        dialog.AddMode = c.adding;
        ASSERT_TRUE(dialog.Create(CNewConnectionDlg::IDD, &page));
        dialog.SetDlgItemText(IDC_CONNECTION_ADDRESS, _T("10.0.0.2"));
        dialog.SetDlgItemText(IDC_CONNECTION_PORT, c.port);
        // Drops earlier records, so that the boxes counted below come from this OnOK alone.
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dialog.OnOK();
        // A case that is taken shows no box and leaves its answer queued; it would otherwise
        // answer a box of the next case.
        qel::gui::ClearMessageBoxAnswers();
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        if (c.refused) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(std::wstring(boxes[0].text.GetString()), L"Connection already exists.");
            EXPECT_EQ(std::wstring(boxes[0].caption.GetString()), L"Add/Edit Connection");
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        // The dialog is modeless, so a window that OnOK left open has to be destroyed here.
        if (dialog.GetSafeHwnd() != nullptr)
            dialog.DestroyWindow();
    }
}

// A null record means Add. These pages never get a window: the defaults come from the
// constructors, and FillRequest works from the members.
TEST(TlPages, AddStartsWithTheDefaults)
{
    CTlBillingPg billing(nullptr);
    EXPECT_EQ(billing.PlatformFee, 1) << "no login: no 0x20 in Flags";
    EXPECT_EQ(billing.MarketDataFee, 1);
    CTlWebMobilePg web(nullptr, nullptr);
    EXPECT_EQ(std::wstring(web.BuyBack.GetString()), L"Hide");
    EXPECT_EQ(web.AllowBuy, 1);
    EXPECT_EQ(web.AllowSell, 1);
    CStationMaintRqstMsg request;
    // A bit set beforehand shows that FillRequest adds to Features5 and does not overwrite it: 0x1
    // with the buy and sell bits gives 0x601.
    request.Features5 = 0x1;
    web.FillRequest(request);
    EXPECT_EQ(request.Features5, 0x1u | 0x200u | 0x400u);
    CTlExtQuotePg quotes(nullptr, nullptr);
    request.Features4 = 0x2;
    // With every market on, FillRequest sets their bits in Features4; with every market off, the
    // second call on the same request must clear them again and leave the 0x2 from before.
    quotes.Market.fill(1);
    quotes.FillRequest(request);
    EXPECT_TRUE(request.EqpPassword.IsEmpty()) << "no password typed: none sent";
    quotes.Market.fill(0);
    quotes.FillRequest(request);
    EXPECT_EQ(request.Features4, 0x2u) << "the bit no box shows stays";
}

// The United States uses a list of state codes, Canada a free text, and a change of country
// carries the state from one to the other where it can.
TEST(TlPages, TheStateFollowsTheCountry)
{
    CStationItem record;
    record.Country = "Canada";
    record.State = "NY";
    CTlProfilePg page(nullptr, &record);
    PageRun run(page);
    ASSERT_TRUE(run.created);
    auto* country = static_cast<CComboBox*>(page.GetDlgItem(CTlProfilePg::Physical.Country));
    ASSERT_EQ(country->GetCount(), 243);
    CString first;
    country->GetLBText(0, first);
    EXPECT_EQ(std::wstring(first.GetString()), L"United States");
    // "NY" typed as free text is selected once the United States is chosen.
    country->SetCurSel(0);
    // SetCurSel sends the parent no notification, so the message a user's choice would cause is
    // sent by hand, here and after each later change.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CTlProfilePg::Physical.Country, CBN_SELENDOK), 0);
    auto* codes = static_cast<CComboBox*>(page.GetDlgItem(CTlProfilePg::Physical.StateList));
    ASSERT_GE(codes->GetCurSel(), 0);
    CString code;
    codes->GetLBText(codes->GetCurSel(), code);
    EXPECT_EQ(std::wstring(code.GetString()), L"NY");
    CWnd* zip = page.GetDlgItem(CTlProfilePg::Physical.Zip);
    EXPECT_TRUE(zip->IsWindowEnabled());
    EXPECT_EQ(static_cast<CEdit*>(zip)->GetLimitText(), 5u) << "five digits at most";
    EXPECT_NE(zip->GetStyle() & ES_NUMBER, 0u) << "digits only";
    // Back to Canada: NY in the free text again; "Ontario" gives no code.
    country->SetCurSel(country->FindStringExact(-1, _T("Canada")));
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CTlProfilePg::Physical.Country, CBN_SELENDOK), 0);
    CString state;
    page.GetDlgItemText(CTlProfilePg::Physical.StateText, state);
    EXPECT_EQ(std::wstring(state.GetString()), L"NY");
    page.SetDlgItemText(CTlProfilePg::Physical.StateText, _T("Ontario"));
    country->SetCurSel(0);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CTlProfilePg::Physical.Country, CBN_SELENDOK), 0);
    // "Ontario" matches no code, so nothing is selected, and leaving the page must store an empty
    // state, not the old text.
    EXPECT_EQ(codes->GetCurSel(), -1);
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_TRUE(page.State.IsEmpty());
}

} // namespace
