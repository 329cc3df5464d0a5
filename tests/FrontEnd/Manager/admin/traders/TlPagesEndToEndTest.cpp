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

QEL_USE_RESOURCES(TraderList);

namespace {

using namespace traderlist_test;

CPeerOptions OnePerPage()
{
    CPeerOptions options = SuperManager();
    options.GeneratedTraders = 3;
    options.StationPageSize = 1;
    options.Station.Features[2] |= 1u << 12; // the destinations page
    return options;
}

class TlPagesWindow : public TraderListWindow {
protected:
    TlPagesWindow() : TraderListWindow(OnePerPage()) {}
    template <class P> static int PageOf(CPropertySheet& sheet)
    {
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (dynamic_cast<P*>(sheet.GetPage(i)) != nullptr)
                return i;
        return -1;
    }
    static std::string Folder()
    {
        const std::string path = qel::ToNativePath(qel::GetModulePath());
        return path.substr(0, path.rfind('/') + 1);
    }
    // Shows the page, lets the sheet's idle step set its controls, grabs it.
    template <class P> P& Show(CPropertySheet& sheet, const char* png)
    {
        const int at = PageOf<P>(sheet);
        EXPECT_GE(at, 0) << png;
        sheet.SetActivePage(at);
        qel::gui::PumpPending();
        sheet.SendMessage(WM_KICKIDLE);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.GetSafeHwnd(),
                                              qel::Utf8ToWide((Folder() + "trader-page-" + png + ".png").c_str())));
        return *static_cast<P*>(sheet.GetPage(at));
    }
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
    static bool Holds(CListBox& box, LPCTSTR text) { return box.FindStringExact(-1, text) >= 0; }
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
    Select(view, RowOf(view, "MGR1"));

    std::vector<int> order;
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
        std::vector<std::string> afters;
        for (const CPeerFrame& f : Sent(MsgTypes::StationListRqstMsg))
            if (f.Field("Station") == "MGR1" && f.Field("Flags") == "1")
                afters.push_back(f.Field("LastStation"));
        EXPECT_EQ(afters, (std::vector<std::string>{"", "TR3", "TR4"}));
        EXPECT_TRUE(traders.GetDlgItem(CTlStationPage::IdAddAll)->IsWindowEnabled());
        EXPECT_FALSE(traders.GetDlgItem(CTlStationPage::IdAdd)->IsWindowEnabled()) << "nothing selected";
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
        quotes.CheckDlgButton(1759, BST_CHECKED);
        quotes.SetDlgItemText(2383, _T(" van1 "));

        // Super Manager: a Manager's list rights follow their titles.
        auto& super = Show<CTlSuperPg>(sheet, "super-manager");
        EXPECT_TRUE(super.GetDlgItem(CTlSuperPg::IdAccountList)->IsWindowEnabled());
        EXPECT_EQ(super.GetDlgItem(1836)->IsWindowEnabled() != FALSE,
                  super.IsDlgButtonChecked(CTlSuperPg::IdAccountList) == BST_CHECKED);
        super.CheckDlgButton(1848, BST_CHECKED);

        auto& permissions = Show<CTlMiscPage>(sheet, "permissions");
        permissions.CheckDlgButton(1832, BST_CHECKED);
        EXPECT_FALSE(permissions.GetDlgItem(CTlMiscPage::IdLimitsText)->IsWindowEnabled());

        auto& trainee = Show<CTlTraineePg>(sheet, "trainee");
        EXPECT_FALSE(trainee.GetDlgItem(CTlTraineePg::IdMode)->IsWindowEnabled()) << "trainee mode off";
        trainee.CheckDlgButton(CTlTraineePg::IdTrainee, BST_CHECKED);
        sheet.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(trainee.GetDlgItem(CTlTraineePg::IdMode)->IsWindowEnabled());
        Show<CTlTraineePg>(sheet, "trainee");
    });
    view.OnEditTrader();
    ASSERT_TRUE(H.PumpUntil([&] { return SheetsShown == 1 && Sent(MsgTypes::StationMaintRqstMsg).size() == 1; }))
        << H.LogText();
    // General, Permissions, Super Manager, Traders, Destinations, Quotes,
    // Compliance, Trainee.
    EXPECT_EQ(order, (std::vector<int>{8, 0, 1, 2, 3, 4, 5, 6, 7}));

    const CPeerFrame change = Sent(MsgTypes::StationMaintRqstMsg)[0];
    EXPECT_EQ(change.Field("Action"), "C");
    EXPECT_EQ(change.Field("Station"), "MGR1");
    EXPECT_EQ(change.Field("EntitledStation"), "TR1,TR3");
    EXPECT_EQ(change.Field("NoStation"), "0");
    EXPECT_EQ(change.Field("Routes"), "NSDQ/E//0");
    EXPECT_EQ(change.Field("NoDest"), "0");
    EXPECT_EQ(change.Field("QuoteEntitlement0"), "3");
    EXPECT_EQ(change.Field("NyseVan"), "VAN1");
    const unsigned features = static_cast<unsigned>(std::stoll(change.Field("Features")));
    EXPECT_EQ(features & (1u << 12), 1u << 12) << "Enable futures";
    EXPECT_EQ(features & (1u << 3), 1u << 3) << "trade/order maintenance";
    EXPECT_EQ(features & ((1u << 4) | (1u << 2)), 0u) << "ActiveX and DDE as the record holds them";
    EXPECT_EQ(static_cast<unsigned>(std::stoll(change.Field("Features3"))) & (1u << 5), 1u << 5) << "trainee mode";
    EXPECT_EQ(change.Field("LiteMode"), "") << "MGR1 has no mode";
    EXPECT_EQ(change.Field("ExpireDateScanner").size(), 8u);

    // The peers' 42 brings the row back changed, and MGR1 now manages TR1.
    ASSERT_TRUE(H.PumpUntil([&] {
        const CStationItem* row = view.Find("MGR1");
        return row != nullptr && row->QuoteEntitlement0 == 3;
    }));
    EXPECT_EQ(view.Find("MGR1")->NyseVan, "VAN1");
    EXPECT_EQ(view.Find("MGR1")->RoutingItems.GetCount(), 1);
}

} // namespace
