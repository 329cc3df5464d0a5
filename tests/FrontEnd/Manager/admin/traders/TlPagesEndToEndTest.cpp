// The trader sheet's permissions, super manager, trainee, quote,
// destinations and traders pages after the demo login as a Super Manager
// against the peers (one station a page, so that a Manager's traders come
// page by page): editing Manager MGR1 shows the six pages, the traders page
// asks for MGR1's traders until an empty page, the destinations page for the
// firm's destinations; OK sends one 40 with the pages' fields and the peers'
// 42 brings the row back changed. Each page is grabbed (trader-page-*.png
// beside the tests).
#include "TraderListFixture.h"

#include "FrontEnd/Manager/admin/traders/TlSheet.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Manager/framework/controls/SkinControls.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"

#include <cstdio>
#include <fstream>
#include <unistd.h>

// Drives the real trader list and its sheet against the test peers and checks both the controls on
// screen and the frames the peers received. A test logs in, waits for the rows, selects one, hands
// OnNextSheet a function and then calls OnEditTrader or OnAddTrader. The function runs while the
// sheet is open and the OK that sends the request comes after it, so it must be registered first
// and must leave the pages in a state that OK accepts. Replies and enabled states arrive through
// the message loop, which is why tests pump until a condition holds, or send WM_KICKIDLE, before
// they read a control.
QEL_USE_RESOURCES(TraderList);

namespace {

using namespace traderlist_test;

CPeerOptions OnePerPage()
{
    CPeerOptions options = SuperManager();
    options.GeneratedTraders = 3;
    // One station a page makes the paging visible: a Manager with two traders needs three
    // requests, the last one answered by an empty page.
    options.StationPageSize = 1;
    options.Station.Features[2] |= 1u << 12; // the destinations page
    options.Station.Features[1] |= 1u << 16; // the compliance page
    return options;
}

class TlPagesWindow : public TraderListWindow {
protected:
    // Derived fixtures pass their own options here; they have to be complete before the base class
    // is built.
    explicit TlPagesWindow(CPeerOptions options = OnePerPage()) : TraderListWindow(std::move(options)) {}
    // Looks a page up by its class, since its number depends on which pages the user may see. A
    // result of -1 means that the sheet has no such page, and some tests expect just that.
    template <class P> static int PageOf(CPropertySheet& sheet)
    {
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (dynamic_cast<P*>(sheet.GetPage(i)) != nullptr)
                return i;
        return -1;
    }
    // Keeps the path up to and including its last slash. Without a slash rfind gives npos, npos +
    // 1 wraps to 0 and the folder is empty, so the picture's name is relative.
    static std::string Folder()
    {
        const std::string path = qel::ToNativePath(qel::GetModulePath());
        return path.substr(0, path.rfind('/') + 1);
    }
    // Shows the page, lets the sheet's idle step set its controls, grabs it.
    template <class P> P& Show(CPropertySheet& sheet, const char* png)
    {
        // Only EXPECT macros fit here: the ASSERT ones return without a value, and this function
        // has to return a page.
        const int at = PageOf<P>(sheet);
        EXPECT_GE(at, 0) << png;
        sheet.SetActivePage(at);
        // The first pump lets the activated page handle its messages and the idle message then
        // updates its controls. The second pump lets the changes be painted, so that the picture
        // shows the state the test goes on to check.
        qel::gui::PumpPending();
        sheet.SendMessage(WM_KICKIDLE);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.GetSafeHwnd(),
                                              qel::Utf8ToWide((Folder() + "trader-page-" + png + ".png").c_str())));
        return *static_cast<P*>(sheet.GetPage(at));
    }
    // Keeps the order of the list box, so comparing the result with a vector checks the sorting as
    // well as the content.
    static std::vector<CString> Texts(CListBox& box)
    {
        std::vector<CString> texts;
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            box.GetText(i, text);
            texts.push_back(text);
        }
        return texts;
    }
    // On Windows this search ignores letter case, so "TR1" would also be found through "tr1". A
    // test about letter case has to compare Texts instead.
    static bool Holds(CListBox& box, LPCTSTR text) { return box.FindStringExact(-1, text) >= 0; }
    // A click on a check box or button of a page.
    static void Click(CWnd& page, int id, int check = -1)
    {
        // CheckDlgButton changes the box without telling the page, so the state is set first and
        // the notification sent after it; the handler then sees the new state. With -1 no state is
        // set, as a push button needs. Tests that want the change without the handler call
        // CheckDlgButton alone.
        if (check >= 0)
            page.CheckDlgButton(id, static_cast<UINT>(check));
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(page.GetDlgItem(id)->GetSafeHwnd()));
        qel::gui::PumpPending();
    }
    // Just BST_CHECKED counts, so a box in the third, undetermined state is not ticked.
    static bool Ticked(CWnd& page, int id) { return page.IsDlgButtonChecked(id) == BST_CHECKED; }
    static bool Enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Leaves the shown page for the General page; the texts of the boxes
    // the leave showed (each answered OK).
    static std::vector<std::wstring> Leave(CPropertySheet& sheet, int answers = 1)
    {
        // Drops the records of earlier boxes, so the result holds only what this leave showed. The
        // answers are queued before the page change, because a message box waits for its answer.
        // Those left over are cleared, or they would answer a later box. If the page refuses to be
        // left it stays active, and the test can go on working on it.
        qel::gui::TakeMessageBoxRecords();
        for (int i = 0; i < answers; ++i)
            qel::gui::QueueMessageBoxAnswer(IDOK);
        sheet.SetActivePage(0);
        qel::gui::PumpPending();
        qel::gui::ClearMessageBoxAnswers();
        std::vector<std::wstring> texts;
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            texts.emplace_back(box.text.GetString());
        return texts;
    }
    // The one request the sheet's OK sent.
    bool OneChangeSent(CPeerFrame& change)
    {
        // Waits until one sheet has been shown and one request sent, so this suits tests that open
        // a single sheet. The minimum version test opens four and counts its requests itself. On
        // failure the caller's frame stays untouched.
        if (!H.PumpUntil([&] { return SheetsShown == 1 && Sent(MsgTypes::StationMaintRqstMsg).size() == 1; }))
            return false;
        change = Sent(MsgTypes::StationMaintRqstMsg)[0];
        return true;
    }
    // After the login, the list from the menu with its 11 rows, shown;
    // null when it does not come.
    CTraderListView* OpenShownList()
    {
        if (!LogIn())
            return nullptr;
        CTraderListFrame* frame = OpenFromMenu();
        if (frame == nullptr || !H.PumpUntil([&] { return frame->View->VisibleCount() == 11; }))
            return nullptr;
        frame->ShowWindow(SW_SHOWNORMAL);
        return frame->View;
    }
    // Takes 0 for a Trader, 1 for a Manager and 2 for a Super Manager. SetCurSel sends no
    // CBN_SELCHANGE, so the other pages notice the new category at the next idle step or when they
    // are shown.
    static void SetCategory(CPropertySheet& sheet, int category)
    {
        auto* general = static_cast<CTlGeneralPage*>(sheet.GetPage(0));
        static_cast<CComboBox*>(general->GetDlgItem(CTlGeneralPage::IdCategory))->SetCurSel(category);
    }
};

TEST_F(TlPagesWindow, EditingAManagerShowsTheSixPagesAndSendsTheirFields)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 11; })) << view.VisibleCount();
    frame->MoveWindow(20, 20, 760, 420);
    frame->ShowWindow(SW_SHOWNORMAL);
    // OnEditTrader works on the selected row, so the selection comes before it.
    Select(view, RowOf(view, "MGR1"));

    std::vector<int> order;
    // An ASSERT inside this function ends just the function. The test itself goes on after
    // OnEditTrader, so the checks below may fail as well and the first failure is the one to look
    // at.
    OnNextSheet([&](CPropertySheet& sheet) {
        order = {sheet.GetPageCount(),     PageOf<CTlGeneralPage>(sheet), PageOf<CTlMiscPage>(sheet),
                 PageOf<CTlSuperPg>(sheet), PageOf<CTlStationPage>(sheet), PageOf<CTlRoutingPage>(sheet),
                 PageOf<CTlQuotePage>(sheet), PageOf<CTlCompPg>(sheet),    PageOf<CTlTraineePg>(sheet)};

        // Traders: every 'T' but MGR1's own id, MGR1's traders moving
        // across page by page; the empty page after TR4 ends the asking.
        auto& traders = Show<CTlStationPage>(sheet, "traders");
        ASSERT_TRUE(H.PumpUntil([&] { return traders.Complete; })) << H.LogText();
        EXPECT_EQ(Texts(traders.Assigned), (std::vector<CString>{_T("TR3"), _T("TR4")}));
        EXPECT_TRUE(Holds(traders.Available, _T("TR1")));
        EXPECT_FALSE(Holds(traders.Available, _T("TR3")));
        EXPECT_FALSE(Holds(traders.Available, _T("MGR2")));
        // Collects the LastStation of each request for MGR1's traders; the two conditions leave
        // other station list requests out. The first request has none and brings TR3, the one
        // after TR3 brings TR4, and the one after TR4 brings the empty page.
        std::vector<std::string> afters;
        for (const CPeerFrame& f : Sent(MsgTypes::StationListRqstMsg))
            if (f.Field("Station") == "MGR1" && f.Field("Flags") == "1")
                afters.push_back(f.Field("LastStation"));
        EXPECT_EQ(afters, (std::vector<std::string>{"", "TR3", "TR4"}));
        EXPECT_TRUE(traders.GetDlgItem(CTlStationPage::IdAddAll)->IsWindowEnabled());
        EXPECT_FALSE(traders.GetDlgItem(CTlStationPage::IdAdd)->IsWindowEnabled()) << "nothing selected";
        // The handlers are called directly after a selection made by code. MGR1 starts with TR3
        // and TR4, gains TR1 and loses TR4, which leaves TR1 and TR3 in sorted order.
        traders.Available.SetSel(traders.Available.FindStringExact(-1, _T("TR1")));
        traders.OnAdd();
        traders.Assigned.SetSel(traders.Assigned.FindStringExact(-1, _T("TR4")));
        traders.OnRemove();
        EXPECT_EQ(Texts(traders.Assigned), (std::vector<CString>{_T("TR1"), _T("TR3")}));
        Show<CTlStationPage>(sheet, "traders");

        // Destinations: the firm's list, one row per destination and
        // instrument ("ARCA=" twice), none ticked for MGR1.
        auto& routing = Show<CTlRoutingPage>(sheet, "destinations");
        ASSERT_TRUE(H.PumpUntil([&] { return routing.Loaded; })) << H.LogText();
        ASSERT_GT(routing.List.GetItemCount(), 10);
        // nsdq ends as the last NSDQ row found. The request checked below holds NSDQ/E//0, so that
        // row has to be the equity one.
        int arca = 0, nsdq = -1;
        for (int row = 0; row < routing.List.GetItemCount(); ++row) {
            EXPECT_FALSE(routing.List.GetCheck(row));
            arca += routing.List.GetItemText(row, 1) == _T("ARCA=");
            if (routing.List.GetItemText(row, 1) == _T("NSDQ")) {
                nsdq = row;
                EXPECT_EQ(std::wstring(routing.List.GetItemText(row, 0).GetString()), L"Nasdaq");
            }
        }
        EXPECT_EQ(arca, 2);
        ASSERT_GE(nsdq, 0);
        routing.List.SetCheck(nsdq, TRUE);
        Show<CTlRoutingPage>(sheet, "destinations");

        // Quotes: NYSE L1 goes as its two bits.
        auto& quotes = Show<CTlQuotePage>(sheet, "quotes");
        // Ticked without a click. The box writes a mask of 3, which is the value expected in the
        // request.
        quotes.CheckDlgButton(1759, BST_CHECKED);
        // The blanks and the small letters are deliberate input: the request must hold VAN1,
        // trimmed and in capitals.
        quotes.SetDlgItemText(2383, _T(" van1 "));

        // Super Manager: a Manager's list rights follow their titles.
        auto& super = Show<CTlSuperPg>(sheet, "super-manager");
        EXPECT_TRUE(super.GetDlgItem(CTlSuperPg::IdAccountList)->IsWindowEnabled());
        // Compared with the title's own state rather than a fixed value, so the check holds
        // whichever rights MGR1's record has.
        EXPECT_EQ(super.GetDlgItem(1836)->IsWindowEnabled() != FALSE,
                  super.IsDlgButtonChecked(CTlSuperPg::IdAccountList) == BST_CHECKED);
        // This box and 1832 on the permissions page are set without a click. Both have to reach
        // the request, where bits 3 and 12 of Features are checked.
        super.CheckDlgButton(1848, BST_CHECKED);
        EXPECT_EQ(static_cast<CComboBox*>(super.GetDlgItem(CTlSuperPg::IdOptionsMode))->GetCurSel(), 0)
            << "Spreads Disabled";
        EXPECT_FALSE(Enabled(super, CTlSuperPg::IdOptionsMode)) << "options off";

        auto& permissions = Show<CTlMiscPage>(sheet, "permissions");
        permissions.CheckDlgButton(1832, BST_CHECKED);
        EXPECT_FALSE(permissions.GetDlgItem(CTlMiscPage::IdServerStop)->IsWindowVisible())
            << "the peers offer no server stops";
        EXPECT_FALSE(permissions.GetDlgItem(CTlMiscPage::IdLimitsText)->IsWindowEnabled());
        // The limits text is enabled by the idle step and not by the click itself, so each change
        // of the box is followed by WM_KICKIDLE. The box is unticked again at the end, which keeps
        // it out of the request.
        Click(permissions, CTlMiscPage::IdSubscription, BST_CHECKED);
        sheet.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(permissions.GetDlgItem(CTlMiscPage::IdLimitsText)->IsWindowEnabled());
        Click(permissions, CTlMiscPage::IdSubscription, BST_UNCHECKED);
        sheet.SendMessage(WM_KICKIDLE);
        CString limits;
        permissions.GetDlgItemText(CTlMiscPage::IdLimitsText, limits);
        EXPECT_EQ(std::wstring(limits.GetString()),
                  L"- 10 Level II OE's\r\n- 10 Time and Sales\r\n- 10 Charts\r\n- 2 Options Chains");

        auto& trainee = Show<CTlTraineePg>(sheet, "trainee");
        EXPECT_FALSE(trainee.GetDlgItem(CTlTraineePg::IdMode)->IsWindowEnabled()) << "trainee mode off";
        // No click is needed here: the idle step looks at the box's present state and enables the
        // mode list from it.
        trainee.CheckDlgButton(CTlTraineePg::IdTrainee, BST_CHECKED);
        sheet.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(trainee.GetDlgItem(CTlTraineePg::IdMode)->IsWindowEnabled());
        Show<CTlTraineePg>(sheet, "trainee");
    });
    // Opens the sheet and runs the function above. It has to come after OnNextSheet, and the
    // request is checked only after it.
    view.OnEditTrader();
    CPeerFrame change;
    ASSERT_TRUE(OneChangeSent(change)) << H.LogText();
    // General, Permissions, Super Manager, (Accounts), Traders,
    // (Commission), Destinations, Quotes, (External Quotes), Compliance,
    // Trainee, (Web/Mobile).
    EXPECT_EQ(order, (std::vector<int>{12, 0, 1, 2, 4, 6, 7, 9, 10}));

    EXPECT_EQ(change.Field("Action"), "C");
    EXPECT_EQ(change.Field("Station"), "MGR1");
    EXPECT_EQ(change.Field("EntitledStation"), "TR1,TR3");
    EXPECT_EQ(change.Field("NoStation"), "0");
    // An entry reads destination, instrument, give-up and flags. A row ticked by hand has an empty
    // give-up and 0 for its flags.
    EXPECT_EQ(change.Field("Routes"), "NSDQ/E//0");
    EXPECT_EQ(change.Field("NoDest"), "0");
    EXPECT_EQ(change.Field("QuoteEntitlement0"), "3");
    EXPECT_EQ(change.Field("NyseVan"), "VAN1");
    // A word with bit 31 set does not fit std::stoi. std::stoll reads it whether it is written as
    // a negative number or as one above 2147483647, and the cast brings back the same 32 bits.
    const unsigned features = static_cast<unsigned>(std::stoll(change.Field("Features")));
    EXPECT_EQ(features & (1u << 12), 1u << 12) << "Enable futures";
    EXPECT_EQ(features & (1u << 3), 1u << 3) << "trade/order maintenance";
    EXPECT_EQ(features & ((1u << 4) | (1u << 2)), 0u) << "ActiveX and DDE as the record holds them";
    EXPECT_EQ(static_cast<unsigned>(std::stoll(change.Field("Features3"))) & (1u << 5), 1u << 5) << "trainee mode";
    // Ticking trainee mode does not choose a mode. A record without one leaves the list with no
    // selection, which is sent as an empty code.
    EXPECT_EQ(change.Field("LiteMode"), "") << "MGR1 has no mode";
    EXPECT_EQ(change.Field("ExpireDateScanner").size(), 8u);

    // The peers' 42 brings the row back changed, and MGR1 now manages TR1.
    ASSERT_TRUE(H.PumpUntil([&] {
        // Looked up again on each pass, so the test does not hold on to an item that the update
        // may have replaced; the row may also be absent for a moment.
        const CStationItem* row = view.Find("MGR1");
        return row != nullptr && row->QuoteEntitlement0 == 3;
    }));
    EXPECT_EQ(view.Find("MGR1")->NyseVan, "VAN1");
    EXPECT_EQ(view.Find("MGR1")->RoutingItems.GetCount(), 1);
}

TEST_F(TlPagesWindow, ThePagesFollowTheirRulesWhileShown)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 11; })) << view.VisibleCount();
    frame->ShowWindow(SW_SHOWNORMAL);
    Select(view, RowOf(view, "TR4"));
    OnNextSheet([&](CPropertySheet& sheet) {
        // Super Manager: a Trader's list rights are off and unticked, a
        // Super Manager's all ticked and disabled, a Manager's follow their
        // titles; Ridge and Summit exclude each other.
        auto& super = Show<CTlSuperPg>(sheet, "super-manager-trader");
        // The int casts give the list one element type, since it mixes the page's named ids with
        // plain numbers.
        for (int id : {int(CTlSuperPg::IdAccountList), 1836, int(CTlSuperPg::IdTraderList), 2350}) {
            EXPECT_FALSE(Enabled(super, id)) << id;
            EXPECT_FALSE(Ticked(super, id)) << id;
        }
        // TR4 starts as a Trader with these boxes unticked, so the ticks found after the idle step
        // can only come from the change to Super Manager.
        SetCategory(sheet, 2);
        sheet.SendMessage(WM_KICKIDLE);
        for (int id : {int(CTlSuperPg::IdAccountList), 1773, 2102, int(CTlSuperPg::IdTraderList), 2320}) {
            EXPECT_FALSE(Enabled(super, id)) << id;
            EXPECT_TRUE(Ticked(super, id)) << id;
        }
        // Going back to Manager does not take the granted ticks away. That is why 1836 is still
        // ticked below, although it is disabled once its title has been unticked by the click.
        SetCategory(sheet, 1);
        Click(super, CTlSuperPg::IdAccountList, BST_UNCHECKED);
        sheet.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(Enabled(super, CTlSuperPg::IdAccountList));
        EXPECT_FALSE(Enabled(super, 1836)) << "its title unticked";
        EXPECT_TRUE(Ticked(super, 1836)) << "keeps its tick";
        EXPECT_TRUE(Enabled(super, 2320)) << "the trader list's title is ticked";
        // Ridge goes on, Summit replaces it, Ridge replaces Summit, and then Ridge goes off. Both
        // end unticked, and the quotes page needs that state to disable NQDS further on.
        Click(super, CTlSuperPg::IdRidge, BST_CHECKED);
        Click(super, CTlSuperPg::IdSummit, BST_CHECKED);
        EXPECT_FALSE(Ticked(super, CTlSuperPg::IdRidge));
        Click(super, CTlSuperPg::IdRidge, BST_CHECKED);
        EXPECT_FALSE(Ticked(super, CTlSuperPg::IdSummit));
        Click(super, CTlSuperPg::IdRidge, BST_UNCHECKED);
        EXPECT_FALSE(Ticked(super, CTlSuperPg::IdSummit)) << "unticking changes nothing else";
        Click(super, CTlSuperPg::IdWeb, BST_CHECKED); // blocks NQDS below
        // The record is a Trader's again before the page is left, and no message is expected on
        // leaving.
        SetCategory(sheet, 0);
        Leave(sheet, 0);

        // Quotes: Select All, then leaving, gives the Level II message, then
        // Level I; the CME pair; NQDS disabled by web without Ridge or Summit.
        auto& quotes = Show<CTlQuotePage>(sheet, "quotes-rules");
        // Select All ignores the rules that exclude boxes from one another, so it creates both
        // NASDAQ conflicts at once. Leaving reports the first one it finds and stays on the page,
        // so each conflict is solved in turn.
        Click(quotes, CTlQuotePage::IdSelectAll);
        EXPECT_TRUE(Ticked(quotes, 1763) && Ticked(quotes, 1765) && Ticked(quotes, 2098) && Ticked(quotes, 1764));
        sheet.SendMessage(WM_KICKIDLE);
        EXPECT_FALSE(Enabled(quotes, CTlQuotePage::IdNqds)) << "web without Ridge or Summit";
        EXPECT_TRUE(Enabled(quotes, CTlQuotePage::IdTotalView));
        EXPECT_EQ(Leave(sheet), (std::vector<std::wstring>{L"Only one of the NASDAQ Level II quote entitlements may be "
                                                           L"selected (Total View or Level 2)."}));
        // Set without a click, so no handler touches the other boxes. Total View is now alone in
        // its pair, and the check moves on to Level I.
        quotes.CheckDlgButton(CTlQuotePage::IdNqds, BST_UNCHECKED);
        EXPECT_EQ(Leave(sheet), (std::vector<std::wstring>{L"Only one of the NASDAQ Level I quote entitlements may be "
                                                           L"selected (L1 or Basic)."}));
        // CME depends on E-Mini: unticking E-Mini takes CME with it, and ticking CME brings E-Mini
        // along. Ticking E-Mini alone changes nothing else, so CME is never ticked without it in
        // these steps.
        Click(quotes, CTlQuotePage::IdCmeEMini, BST_UNCHECKED);
        EXPECT_FALSE(Ticked(quotes, CTlQuotePage::IdCme));
        Click(quotes, CTlQuotePage::IdCmeEMini, BST_CHECKED);
        EXPECT_FALSE(Ticked(quotes, CTlQuotePage::IdCme)) << "E-Mini alone leaves CME";
        Click(quotes, CTlQuotePage::IdCme, BST_CHECKED);
        EXPECT_TRUE(Ticked(quotes, CTlQuotePage::IdCmeEMini));
        // The message goes straight to the page, so the box is ticked although it is disabled, and
        // Total View gives way. The request at the end still has bit 6 clear, because web without
        // Ridge or Summit blocks the entitlement.
        Click(quotes, CTlQuotePage::IdNqds, BST_CHECKED);
        EXPECT_FALSE(Ticked(quotes, CTlQuotePage::IdTotalView));
        quotes.CheckDlgButton(CTlQuotePage::IdNasdaqBasic, BST_UNCHECKED);
        // One character over the limit. Text set by code does not pass through the edit control's
        // own limit on typing, so the page's check on leaving has to catch it.
        quotes.SetDlgItemText(2384, CString(_T('N'), 51));
        EXPECT_EQ(Leave(sheet), (std::vector<std::wstring>{L"Enter no more than 50 characters."}));
        quotes.SetDlgItemText(2384, _T(""));
        EXPECT_TRUE(Leave(sheet, 0).empty());
        // Without a message box the page could still have refused; the active index shows that the
        // sheet really moved.
        EXPECT_EQ(sheet.GetActiveIndex(), 0);

        // Trainee: on with both limits bad, only the window message, the
        // focus on the count; off, a count of 0 passes.
        auto& trainee = Show<CTlTraineePg>(sheet, "trainee-rules");
        // Both limits are set to 0, yet one message is expected: the window count is checked first
        // and ends the check. Once trainee mode is off neither limit is looked at, and the same
        // zeros no longer keep the page from being left.
        Click(trainee, CTlTraineePg::IdTrainee, BST_CHECKED);
        trainee.CheckDlgButton(CTlTraineePg::IdMaxWindowsBox, BST_CHECKED);
        trainee.SetDlgItemText(CTlTraineePg::IdMaxWindows, _T("0"));
        trainee.CheckDlgButton(CTlTraineePg::IdSymbolLimitBox, BST_CHECKED);
        trainee.SetDlgItemText(CTlTraineePg::IdSymbolLimit, _T("0"));
        EXPECT_EQ(Leave(sheet), (std::vector<std::wstring>{L"Max windows must be greater than zero."}));
        EXPECT_EQ(CWnd::GetFocus(), trainee.GetDlgItem(CTlTraineePg::IdMaxWindows));
        Click(trainee, CTlTraineePg::IdTrainee, BST_UNCHECKED);
        EXPECT_TRUE(Leave(sheet, 0).empty());

        // Destinations: hiding, clearing, selecting, saving with hiding on,
        // sorting twice.
        auto& routing = Show<CTlRoutingPage>(sheet, "destinations-rules");
        ASSERT_TRUE(H.PumpUntil([&] { return routing.Loaded; })) << H.LogText();
        const int all = routing.List.GetItemCount();
        int checked = 0;
        for (int row = 0; row < all; ++row)
            checked += routing.List.GetCheck(row) ? 1 : 0;
        EXPECT_EQ(checked, 2) << "TR4's NSDQ and NYSE";
        // Remembers the descriptions as first shown, for the comparison after the two column
        // clicks.
        std::vector<CString> first;
        for (int row = 0; row < all; ++row)
            first.push_back(routing.List.GetItemText(row, 0));
        Click(routing, CTlRoutingPage::IdHide, BST_CHECKED);
        EXPECT_EQ(routing.List.GetItemCount(), 2);
        // The row disappears through the list's own notification and the messages that follow, so
        // the test pumps before it counts again.
        routing.List.SetCheck(0, FALSE);
        qel::gui::PumpPending();
        EXPECT_EQ(routing.List.GetItemCount(), 1) << "unticked while hiding: gone";
        // Saving shows a message box, so its answer is queued before the click.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Click(routing, CTlRoutingPage::IdSaveDefault);
        EXPECT_TRUE(Ticked(routing, CTlRoutingPage::IdHide));
        EXPECT_EQ(routing.List.GetItemCount(), 1);
        const CString ini = H.Global->LastStateIni;
        // This row was hidden when the defaults were saved, so a 0 here shows that saving covers
        // the whole list and not just the rows on screen. The key has ARCA+ because a trailing "="
        // is replaced.
        EXPECT_EQ(GetPrivateProfileString(_T("StationManager"), _T("ARCA+,Options"), _T("?"), ini), CString(_T("0")));
        EXPECT_EQ(GetPrivateProfileString(_T("StationManager"), _T("NYSE,Equity"), _T("?"), ini).GetLength(), 1);
        // Hiding is still on, so clearing all ticks empties the list. Select All then has to reach
        // the hidden destinations, or the rows would not come back to the full number.
        Click(routing, CTlRoutingPage::IdClearAll);
        EXPECT_EQ(routing.List.GetItemCount(), 0);
        Click(routing, CTlRoutingPage::IdSelectAll);
        EXPECT_EQ(routing.List.GetItemCount(), all);
        // A header click is imitated with the notification the list would send to its parent;
        // window, id and code are what the page's message map uses to find the handler. The list
        // starts in ascending order of column 0, so the first click turns it round and the second
        // turns it back.
        NMLISTVIEW click{};
        click.hdr.hwndFrom = routing.List.GetSafeHwnd();
        click.hdr.idFrom = CTlRoutingPage::IdList;
        click.hdr.code = LVN_COLUMNCLICK;
        click.iSubItem = 0;
        routing.SendMessage(WM_NOTIFY, CTlRoutingPage::IdList, reinterpret_cast<LPARAM>(&click));
        EXPECT_FALSE(routing.Ascending);
        routing.SendMessage(WM_NOTIFY, CTlRoutingPage::IdList, reinterpret_cast<LPARAM>(&click));
        std::vector<CString> again;
        for (int row = 0; row < routing.List.GetItemCount(); ++row)
            again.push_back(routing.List.GetItemText(row, 0));
        EXPECT_EQ(again, first) << "a column clicked twice restores the order";
        Click(routing, CTlRoutingPage::IdHide, BST_UNCHECKED);

        // Traders: a Trader shows nothing; as a Manager its traders (none)
        // are asked, as a Super Manager "(All traders)".
        auto& traders = Show<CTlStationPage>(sheet, "traders-trader");
        // The sheet edits a Trader at this point, and a Trader has no traders of its own to list.
        EXPECT_EQ(traders.Available.GetCount() + traders.Assigned.GetCount(), 0);
        Leave(sheet, 0);
        SetCategory(sheet, 1);
        Show<CTlStationPage>(sheet, "traders-manager");
        // The page asks the peers only now, with the category changed to Manager, so the list is
        // complete after the reply and not as soon as the page is shown.
        ASSERT_TRUE(H.PumpUntil([&] { return traders.Complete; }))
            << traders.Available.GetCount() << " " << Sent(MsgTypes::StationListRqstMsg).back().Text;
        EXPECT_TRUE(Holds(traders.Available, _T("TR3")));
        EXPECT_FALSE(Holds(traders.Available, _T("TR4"))) << "itself";
        EXPECT_EQ(traders.Assigned.GetCount(), 0);
        Leave(sheet, 0);
        EXPECT_TRUE(traders.NoStations) << "the whole list, and nobody assigned";
        SetCategory(sheet, 2);
        Show<CTlStationPage>(sheet, "traders-super");
        EXPECT_EQ(Texts(traders.Assigned), (std::vector<CString>{_T("(All traders)")}));
        EXPECT_EQ(traders.Available.GetCount(), 0);
        Leave(sheet, 0);
        // The trader is saved with the category it came with. Any traders listed while it was a
        // Manager or a Super Manager must not reach the request.
        SetCategory(sheet, 0);
    });
    view.OnEditTrader();
    CPeerFrame change;
    ASSERT_TRUE(OneChangeSent(change)) << H.LogText();
    EXPECT_EQ(change.Field("Station"), "TR4");
    // Select All and back to one of each pair; NQDS ticked but blocked by
    // web: bit 6 clear.
    const unsigned words0 = static_cast<unsigned>(std::stoll(change.Field("QuoteEntitlement0")));
    // Select All ticked NYSE L1, which writes bits 0 and 1, hence the 3 below. Bit 6 stays clear
    // although its box was ticked.
    EXPECT_EQ(words0 & (1u << 6), 0u);
    EXPECT_EQ(words0 & 3u, 3u);
    EXPECT_EQ(change.Field("EntitledStation"), "") << "a Trader hands over no traders";
    // Every destination, the ones TR4 held keeping their give-up and flags.
    EXPECT_NE(change.Field("Routes").find("NSDQ/E/GUNQ/1"), std::string::npos) << change.Field("Routes");
    // TR4 never held ARCA= options, so this entry has an empty give-up and 0. NSDQ, which it did
    // hold, keeps GUNQ and 1 even though Clear All unticked it before Select All ticked it again.
    EXPECT_NE(change.Field("Routes").find("ARCA=/O//0"), std::string::npos) << change.Field("Routes");
}

// A new trader: the destinations get the saved defaults (a missing key
// ticked); after importing Manager MGR1 the traders page lists the traders
// but asks for none, and the destinations page asks again.
// The General page's two expiry fields open their calendars, and the KVA
// expiry cannot be stepped to before now: every field stepped down, the
// request still carries today or later. The share limit takes digits only,
// the dollar limit cents as well.
TEST_F(TlPagesWindow, TheGeneralDatesDropDownTheKvaExpiryStartsNowAndLimitsTakeTheirNumbers)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 11; })) << view.VisibleCount();
    frame->ShowWindow(SW_SHOWNORMAL);
    Select(view, RowOf(view, "TR4"));
    // Taken before the sheet opens. If midnight passes during the test, the date sent is later
    // than this one and the check still holds.
    const CStringA today = TimeToDateString(CTime::GetCurrentTime().GetTime());
    OnNextSheet([&](CPropertySheet& sheet) {
        auto& general = Show<CTlGeneralPage>(sheet, "general");
        Click(general, CTlGeneralPage::IdKva, BST_CHECKED);
        // Selecting by code sends no CBN_SELCHANGE, so the test sends it. The expiry field is
        // enabled only for a status that prompts, and only after the idle step.
        static_cast<CComboBox*>(general.GetDlgItem(CTlGeneralPage::IdKvaStatus))->SetCurSel(1);
        general.SendMessage(WM_COMMAND, MAKEWPARAM(CTlGeneralPage::IdKvaStatus, CBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(general.GetDlgItem(CTlGeneralPage::IdKvaStatus)->GetSafeHwnd()));
        sheet.SendMessage(WM_KICKIDLE);
        qel::gui::PumpPending();
        for (int id : {int(CTlGeneralPage::IdExpires), int(CTlGeneralPage::IdKvaExpires)}) {
            CWnd* picker = general.GetDlgItem(id);
            ASSERT_TRUE(picker->IsWindowEnabled()) << id;
            CRect client;
            picker->GetClientRect(&client);
            const CPoint strip(client.right - 3, client.bottom - 3); // the strip's lower half
            picker->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(strip.x, strip.y));
            picker->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(strip.x, strip.y));
            qel::gui::PumpPending();
            // DTM_GETMONTHCAL returns the window of the open calendar, or 0 when none is open. It
            // is closed again before the next field gets its turn.
            EXPECT_NE(picker->SendMessage(DTM_GETMONTHCAL), 0) << id << ": the calendar opens";
            picker->SendMessage(DTM_CLOSEMONTHCAL);
            qel::gui::PumpPending();
        }
        // Both limits typed: the dollar limit takes cents.
        for (const auto& [id, typed] : {std::pair{int(CTlGeneralPage::IdShareLimit), L"1.5"},
                                        std::pair{int(CTlGeneralPage::IdDollarLimit), L"2500.75"}}) {
            CWnd* edit = general.GetDlgItem(id);
            edit->SetFocus();
            // Selects the whole text, so the first character typed replaces what the field held.
            edit->SendMessage(EM_SETSEL, 0, -1);
            // Typed one character at a time so that the field's own filter sees each of them. In
            // the share limit the point of "1.5" is refused and 15 remains, while the dollar limit
            // takes its point.
            for (const wchar_t* c = typed; *c != 0; ++c)
                edit->SendMessage(WM_CHAR, *c, 0);
        }
        CWnd* kva = general.GetDlgItem(CTlGeneralPage::IdKvaExpires);
        kva->SetFocus();
        // Steps the present field down and moves to the next one, six times. Each step would take
        // the time below now, so the field has to hold at its lower limit.
        for (int field = 0; field < 6; ++field) {
            kva->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
            kva->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
        }
        qel::gui::PumpPending();
        Leave(sheet, 0);
    });
    view.OnEditTrader();
    CPeerFrame change;
    ASSERT_TRUE(OneChangeSent(change)) << H.LogText();
    EXPECT_EQ(change.Field("EntitlementStatus"), "1");
    EXPECT_GE(change.Field("ExpireDateKva"), std::string(today.GetString())) << "not before today";
    EXPECT_EQ(change.Field("ShareLimit"), "15") << "whole shares: digits only";
    // Compared as a number, because the text may be written with a different number of decimals.
    EXPECT_EQ(std::stod(change.Field("DollarLimit")), 2500.75);
}

// The minimum version field is a skinned address field: its frame is the
// skin's outer grey around the dark window background.
TEST_F(TlPagesWindow, TheMinimumVersionFieldHasTheSkinBorder)
{
    CTraderListView* view = OpenShownList();
    ASSERT_NE(view, nullptr) << H.LogText();
    Select(*view, RowOf(*view, "TR4"));
    OnNextSheet([&](CPropertySheet& sheet) {
        auto& general = Show<CTlGeneralPage>(sheet, "general");
        CWnd* field = general.GetDlgItem(CTlGeneralPage::IdMinVersion);
        ASSERT_NE(field, nullptr);
        EXPECT_NE(dynamic_cast<CQelIPAddressCtrl*>(field), nullptr);
        // With classic controls there is no skin frame to look at. The return leaves only this
        // function, so the sheet is still confirmed and the request below still expected.
        if (qel::skin::kClassicControls)
            return;
        // Its frame drawn: the skin's outer grey, then the window background
        // of an enabled field.
        ASSERT_TRUE(field->IsWindowEnabled());
        // A region of 1 asks for the whole frame to be drawn. SendMessage returns after the
        // drawing, so the pixels can be read at once.
        field->SendMessage(WM_NCPAINT, 1, 0);
        // A window DC starts at the window's outer corner and includes the frame, so (0, 0) is a
        // frame pixel. The three parts of each grey are equal, so the byte order of the colour
        // value does not matter.
        CWindowDC dc(field);
        CRect box;
        field->GetWindowRect(&box);
        EXPECT_EQ(dc.GetPixel(0, 0), 0x5C5C5Cu);
        EXPECT_EQ(dc.GetPixel(box.Width() - 1, box.Height() - 1), 0x5C5C5Cu);
        EXPECT_EQ(dc.GetPixel(1, 1), 0x181818u);
    });
    view->OnEditTrader();
    CPeerFrame change;
    EXPECT_TRUE(OneChangeSent(change)) << H.LogText();
}

// An import sets the KVA box without a click: the sheet's idle step still
// disables the KVA status and expiry when the imported trader has no KVA.
TEST_F(TlPagesWindow, AnImportedTraderWithoutKvaLeavesTheKvaFieldsDisabled)
{
    CTraderListView* list = OpenShownList();
    ASSERT_NE(list, nullptr) << H.LogText();
    CTraderListView& view = *list;
    OnNextSheet([&](CPropertySheet& sheet) {
        auto& general = Show<CTlGeneralPage>(sheet, "general-new");
        EXPECT_TRUE(Ticked(general, CTlGeneralPage::IdKva)) << "a new trader has KVA";
        EXPECT_TRUE(Enabled(general, CTlGeneralPage::IdKvaStatus));
        EXPECT_FALSE(Enabled(general, CTlGeneralPage::IdKvaExpires)) << "without a prompt no expiry";
        // A new trader starts with KVA ticked, so the box found unticked below was changed by the
        // import, which sends no click.
        general.SetDlgItemText(CTlGeneralPage::IdImportFrom, _T("TR1"));
        general.SendMessage(WM_COMMAND, MAKEWPARAM(CTlGeneralPage::IdImport, BN_CLICKED), 0);
        // Both conditions are needed: the import has been taken over, and nothing of it is still
        // outstanding.
        ASSERT_TRUE(H.PumpUntil([&] { return view.Imported && !view.ImportPending(); })) << H.LogText();
        sheet.SendMessage(WM_KICKIDLE);
        EXPECT_FALSE(Ticked(general, CTlGeneralPage::IdKva));
        EXPECT_FALSE(Enabled(general, CTlGeneralPage::IdKvaStatus));
        EXPECT_FALSE(Enabled(general, CTlGeneralPage::IdKvaExpires));
        // Filled in after the import, so whatever the import puts into these fields is replaced.
        general.SetDlgItemText(CTlGeneralPage::IdTrader, _T("NEWTR"));
        general.SetDlgItemText(CTlGeneralPage::IdPassword, _T("abcd1234"));
    });
    view.OnAddTrader();
    CPeerFrame add;
    ASSERT_TRUE(OneChangeSent(add)) << H.LogText();
    // Bit 22 of Features5 is the KVA flag. It would be set from the new trader's own default, so a
    // 0 shows that the imported value was sent.
    EXPECT_EQ(static_cast<unsigned>(std::stoll(add.Field("Features5"))) & (1u << 22), 0u) << "no KVA";
    EXPECT_EQ(add.Field("ExpireDateKva"), "");
}

// The minimum version goes as its number and comes back as the version
// text of that number reads: 1.2.3.4 stays 1.2.3.4, while 0.9.9.0 (90900,
// six digits: a three-part version) shows as 9.9.0.0 when the trader is
// edited again after the peers' update.
TEST_F(TlPagesWindow, TheMinimumVersionShowsAsItsNumberReads)
{
    CTraderListView* list = OpenShownList();
    ASSERT_NE(list, nullptr) << H.LogText();
    CTraderListView& view = *list;
    // The control writes the address through the pointer in the message, with the first part in
    // the top byte.
    const auto shown = [](CPropertySheet& sheet) {
        auto& general = *static_cast<CTlGeneralPage*>(sheet.GetPage(0));
        DWORD address = 0;
        general.GetDlgItem(CTlGeneralPage::IdMinVersion)->SendMessage(IPM_GETADDRESS, 0,
                                                                      reinterpret_cast<LPARAM>(&address));
        return address;
    };
    struct Case {
        DWORD typed;          // a.b.c.d, a in the top byte
        const char* sent;     // MinVersion of the request
        DWORD shownAgain;     // the control on the next edit
        const char* sentAgain;
    };
    const Case cases[] = {
        {0x01020304, "1020304", 0x01020304, "1020304"},
        {0x00090900, "90900", 0x09090000, "9090000"},
    };
    // Sent keeps all requests of the test, so this counts those already checked and is also the
    // index of the next one.
    std::size_t changes = 0;
    for (const Case& c : cases) {
        Select(view, RowOf(view, "TR4"));
        OnNextSheet([&](CPropertySheet& sheet) {
            auto& general = Show<CTlGeneralPage>(sheet, "general");
            general.GetDlgItem(CTlGeneralPage::IdMinVersion)->SendMessage(IPM_SETADDRESS, 0, c.typed);
            Leave(sheet, 0);
        });
        view.OnEditTrader();
        ASSERT_TRUE(H.PumpUntil([&] { return Sent(MsgTypes::StationMaintRqstMsg).size() == changes + 1; }));
        EXPECT_EQ(Sent(MsgTypes::StationMaintRqstMsg)[changes++].Field("MinVersion"), c.sent);
        // The next edit reads the trader from the list, so the peers' update has to be there
        // first. Otherwise the sheet would open with the number from before.
        ASSERT_TRUE(H.PumpUntil([&] {
            const CStationItem* row = view.Find("TR4");
            return row != nullptr && row->MinVersion == std::stoi(c.sent);
        }));

        DWORD again = 0;
        Select(view, RowOf(view, "TR4"));
        // Changes nothing and just reads the field. The OK still sends the number the field now
        // shows, which is what sentAgain checks.
        OnNextSheet([&](CPropertySheet& sheet) { again = shown(sheet); });
        view.OnEditTrader();
        ASSERT_TRUE(H.PumpUntil([&] { return Sent(MsgTypes::StationMaintRqstMsg).size() == changes + 1; }));
        EXPECT_EQ(again, c.shownAgain) << c.sent;
        EXPECT_EQ(Sent(MsgTypes::StationMaintRqstMsg)[changes++].Field("MinVersion"), c.sentAgain) << c.sent;
        // Lets the second update arrive as well, so that the next case does not mistake it for its
        // own.
        ASSERT_TRUE(H.PumpUntil([&] { return view.Find("TR4")->MinVersion == std::stoi(c.sentAgain); }));
    }
}

TEST_F(TlPagesWindow, ANewTraderTakesTheDefaultsAndAnImportAsksNothing)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 11; })) << view.VisibleCount();
    const CString ini = H.Global->LastStateIni;
    // The keys are written before the sheet opens, since the page reads them when its list
    // arrives. The ARCA= row is stored under ARCA+, with the trailing "=" replaced.
    WriteProfileValue(_T("StationManager"), _T("NSDQ,Equity"), _T("0"), ini);
    WriteProfileValue(_T("StationManager"), _T("ARCA+,Options"), _T("0"), ini);
    WriteProfileValue(_T("StationManager"), _T("NYSE,Equity"), _T("x1"), ini); // no number: 0
    OnNextSheet([&](CPropertySheet& sheet) {
        auto* general = static_cast<CTlGeneralPage*>(sheet.GetPage(0));
        general->SetDlgItemText(CTlGeneralPage::IdTrader, _T("NEWMGR"));
        general->SetDlgItemText(CTlGeneralPage::IdPassword, _T("abcd1234"));
        auto& routing = Show<CTlRoutingPage>(sheet, "destinations-new");
        ASSERT_TRUE(H.PumpUntil([&] { return routing.Loaded; })) << H.LogText();
        // Only the Equity keys of NSDQ and NYSE were written, while the test expects each of their
        // rows to be off, so it relies on the firm's list offering them for equities alone. ARCA=
        // needs the instrument too: its equity row has no key and stays ticked.
        for (int row = 0; row < routing.List.GetItemCount(); ++row) {
            const CString dest = routing.List.GetItemText(row, 1), inst = routing.List.GetItemText(row, 2);
            const bool off = dest == _T("NSDQ") || dest == _T("NYSE") || (dest == _T("ARCA=") && inst == _T("Options"));
            EXPECT_EQ(routing.List.GetCheck(row) != FALSE, !off) << dest.GetString() << " " << inst.GetString();
        }
        // The count before the import, against which the import's request and the page's own are
        // told apart below.
        const std::size_t asked = Sent(MsgTypes::PropDestListRqstMsg).size();

        // The import of MGR1 (a Manager): nothing asked for its traders.
        Leave(sheet, 0);
        general->SetDlgItemText(CTlGeneralPage::IdImportFrom, _T("MGR1"));
        general->SendMessage(WM_COMMAND, MAKEWPARAM(CTlGeneralPage::IdImport, BN_CLICKED), 0);
        ASSERT_TRUE(H.PumpUntil([&] { return view.Imported && !view.ImportPending(); })) << H.LogText();
        EXPECT_EQ(general->StationTypeCode, _T('M'));
        // Entered a second time once the import is done, so the new trader goes out with this
        // password whatever the import left in the field.
        general->SetDlgItemText(CTlGeneralPage::IdPassword, _T("abcd1234"));
        // Taken after the import has finished, so its own requests do not count. The pump below
        // gives the page the chance to send one before the numbers are compared.
        const std::size_t lists = Sent(MsgTypes::StationListRqstMsg).size();
        auto& traders = Show<CTlStationPage>(sheet, "traders-imported");
        qel::gui::PumpPending();
        EXPECT_TRUE(Holds(traders.Available, _T("TR3")));
        EXPECT_EQ(Sent(MsgTypes::StationListRqstMsg).size(), lists) << "after an import nothing is asked";
        Show<CTlRoutingPage>(sheet, "destinations-imported");
        EXPECT_TRUE(H.PumpUntil([&] { return Sent(MsgTypes::PropDestListRqstMsg).size() > asked + 1; }))
            << "the import's own ask, then the page's";
        Leave(sheet, 0);
        sheet.SetActivePage(PageOf<CTlCompPg>(sheet));
        // Control ids are unique only within one page: 1773 is a text field here, but a check box
        // on the Super Manager page.
        sheet.GetPage(PageOf<CTlCompPg>(sheet))->SetDlgItemText(1773, _T("DEMO"));
        sheet.GetPage(PageOf<CTlCompPg>(sheet))->SetDlgItemText(1774, _T("DEMO"));
    });
    view.OnAddTrader();
    CPeerFrame add;
    ASSERT_TRUE(OneChangeSent(add)) << H.LogText();
    EXPECT_EQ(add.Field("Action"), "A");
    EXPECT_EQ(add.Field("StationType"), "M");
    // The list was never asked for: no traders and no "none".
    EXPECT_EQ(add.Field("NoStation"), "0");
    // The traders page never received a list, so it can say neither who is assigned nor that
    // nobody is. The destinations differ: "no destinations" is sent for them as 1.
    EXPECT_EQ(add.Field("EntitledStation"), "");
    EXPECT_EQ(add.Field("Routes"), "") << "MGR1 routes nowhere";
    EXPECT_EQ(add.Field("NoDest"), "1");
}

// A Manager administrator: the quotes page shows the entitlements but
// changes none, the traders page moves nothing; the words go back as they
// were, which the peers accept, and a changed word they refuse.
CPeerOptions AManager()
{
    CPeerOptions options = OnePerPage();
    options.Station.StationType = 'M';
    // An assignment and not an addition: it drops the bit that OnePerPage set for the compliance
    // page and leaves this word with bit 10 alone. The destinations bit is in another word and
    // stays.
    options.Station.Features[1] = 1u << 10;
    return options;
}

class TlPagesManager : public TlPagesWindow {
protected:
    // Inherits the helpers and the paging of the base fixture; only the logged-in user differs.
    TlPagesManager() : TlPagesWindow(AManager()) {}
};

TEST_F(TlPagesManager, SeesTheEntitlementsChangesNoneAndThePeersRefuseAChange)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    // Waits for the row itself instead of a total of 11, so the test does not depend on how many
    // traders a Manager gets to see.
    ASSERT_TRUE(H.PumpUntil([&] { return RowOf(view, "TR1") >= 0 && !view.EditPending(); })) << H.LogText();
    Select(view, RowOf(view, "TR1"));
    OnNextSheet([&](CPropertySheet& sheet) {
        // PageOf gives -1 for a page the sheet was built without.
        EXPECT_LT(PageOf<CTlSuperPg>(sheet), 0) << "only for a Super Manager";
        EXPECT_LT(PageOf<CTlTraineePg>(sheet), 0);
        auto& quotes = Show<CTlQuotePage>(sheet, "quotes-manager");
        for (int id : {1759, 1764, 2098, 1797, 1835, 2383, int(CTlQuotePage::IdSelectAll), int(CTlQuotePage::IdSaveDefault)})
            EXPECT_FALSE(Enabled(quotes, id)) << id;
        // The idle step enables and disables boxes by its own rules, such as the one for NQDS. It
        // must not switch anything back on for a Manager.
        sheet.SendMessage(WM_KICKIDLE);
        for (int id : {1764, 2098, 1797, 1798, 1830})
            EXPECT_FALSE(Enabled(quotes, id)) << id << " stays off while idle";
        Leave(sheet, 0);
        // As a Manager's page: the traders show, but none moves.
        SetCategory(sheet, 1);
        auto& traders = Show<CTlStationPage>(sheet, "traders-by-a-manager");
        ASSERT_TRUE(H.PumpUntil([&] { return traders.Complete; })) << H.LogText();
        const int available = traders.Available.GetCount();
        ASSERT_GT(available, 0);
        EXPECT_FALSE(Enabled(traders, CTlStationPage::IdAddAll));
        // The button is disabled, so the handler is called directly, and the double click on an
        // entry is tried in the same way. Both have to refuse by themselves, which the unchanged
        // counts show.
        traders.OnAddAll();
        traders.Available.SetCaretIndex(0);
        traders.OnAvailableDblClk();
        EXPECT_EQ(traders.Available.GetCount(), available);
        EXPECT_EQ(traders.Assigned.GetCount(), 0);
        Leave(sheet, 0);
        SetCategory(sheet, 0);
    });
    view.OnEditTrader();
    CPeerFrame change;
    ASSERT_TRUE(OneChangeSent(change)) << H.LogText();
    EXPECT_EQ(change.Field("QuoteEntitlement0"), "0") << "TR1's words as they were";
    EXPECT_TRUE(H.PumpUntil([&] { return PaneText(*frame, 0) == _T("Trader TR1 change successfully"); }));

    // A change of the words from a Manager: refused by the server.
    CStationMaintRqstMsg forged;
    // Built straight from the row, without the pages, which would have kept the words as they
    // were. This is the way to get a changed word as far as the server.
    static_cast<CStationRecordFields&>(forged) = *view.Find("TR1");
    forged.Action = 'C';
    forged.QuoteEntitlement0 = 3;
    // Empties the records, so that a box found below can only come from the reply to this request.
    // The answer has to be waiting before the box appears.
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    ASSERT_TRUE(view.SendMaintRequest(forged));
    // Taking the records also empties them, so the condition holds just once, on the pass that
    // finds the box.
    ASSERT_TRUE(H.PumpUntil([&] { return !qel::gui::TakeMessageBoxRecords().empty(); })) << H.LogText();
    qel::gui::ClearMessageBoxAnswers();
    // The row in the list changes with an accepted update and not with the request, so after a
    // refusal it still has the old word.
    EXPECT_EQ(view.Find("TR1")->QuoteEntitlement0, 0u);
}

// A market whose Manager MGR1 manages "tr1", while "TR1" is another trader.
class TlPagesCaseWindow : public TlPagesWindow {
protected:
    // Options is static, so it can run before the base class is built; it also writes the market
    // file the peers are to load.
    TlPagesCaseWindow() : TlPagesWindow(Options()) {}
    ~TlPagesCaseWindow() override { std::remove(MarketPath().c_str()); }
    // The process id in the name keeps test runs that go on at the same time from sharing one
    // file.
    static std::string MarketPath() { return "/tmp/qel-trader-case-market-" + std::to_string(::getpid()) + ".txt"; }
    static CPeerOptions Options()
    {
        // The stream is a temporary that ends with this statement, so the file is written and
        // closed before the options are returned. MGR1 is given "tr1" alone; "TR1" differs from it
        // by letter case only.
        std::ofstream(MarketPath()) << "seed 11\n"
                                       "account DEMO-A1 type=cash cash=100000 bp=100000\n"
                                       "equity IBM exch=N price=162.40\n"
                                       "station TR1 type=T desc=\"Desk trader\" firm=DEMO firm2=DEMO\n"
                                       "station tr1 type=T desc=\"Lower case trader\" firm=DEMO firm2=DEMO\n"
                                       "station MGR1 type=M desc=\"First desk\" firm=DEMO firm2=DEMO traders=tr1\n";
        CPeerOptions options = OnePerPage();
        // No generated traders, so the three stations of the file are the only ones and both lists
        // can be compared in full.
        options.GeneratedTraders = 0;
        options.MarketFile = MarketPath();
        return options;
    }
};

// The server's "tr1" moves only "tr1" across; "TR1" stays available.
TEST_F(TlPagesCaseWindow, AnAssignedIdTakesOnlyTheAvailableEntryInItsOwnLetterCase)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return RowOf(view, "MGR1") >= 0 && RowOf(view, "tr1") >= 0; })) << H.LogText();
    Select(view, RowOf(view, "MGR1"));
    OnNextSheet([&](CPropertySheet& sheet) {
        const int at = PageOf<CTlStationPage>(sheet);
        ASSERT_GE(at, 0);
        sheet.SetActivePage(at);
        auto& traders = *static_cast<CTlStationPage*>(sheet.GetPage(at));
        ASSERT_TRUE(H.PumpUntil([&] { return traders.Complete; })) << H.LogText();
        // The lists are compared entry by entry, since a search that ignores letter case would
        // accept either id in either list.
        EXPECT_EQ(Texts(traders.Assigned), std::vector<CString>{_T("tr1")});
        EXPECT_EQ(Texts(traders.Available), std::vector<CString>{_T("TR1")});
    });
    view.OnEditTrader();
    CPeerFrame change;
    ASSERT_TRUE(OneChangeSent(change)) << H.LogText();
    // The request carries the id exactly as the server spelled it, so the save does not hand MGR1
    // the other trader.
    EXPECT_EQ(change.Field("EntitledStation"), "tr1");
}

} // namespace
