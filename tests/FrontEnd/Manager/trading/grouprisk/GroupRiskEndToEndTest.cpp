// The group risk window against the peers: after the demo login "Group
// Risk" opens from "&Windows" and lists master groups made over the demo
// accounts (by trader group, by back-office group and by account) with the
// cache's figures; a fill at the peers moves "$Real" and "Total Qty" in
// the row and "$Real" in the totals. A group made through "Select
// Groups..." and its setup dialog over the peers' back-office groups, the
// settings sheet from "&View" turning the totals row on; the dialogs, the
// sheet's pages and the window grabbed.
#include "../../core/app/session/PeerLogin.h"
#include "../WindowTestSupport.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MasterGroup.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskDialogs.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskFrame.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskView.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using trading_test::FindCommand;
using trading_test::Popup;

class GroupRiskWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallOrderSend(*H.Global);
        InstallGroupRiskWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        // The group file stays out of the folder the tests run in.
        H.Global->Cache.MasterGroupsLoaded = false;
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }
    // The demo accounts, their positions, trades and orders in the cache.
    bool WaitForTheDemoLists()
    {
        CBaseCache& cache = H.Global->Cache;
        return H.PumpUntil([&] {
            return cache.FindAccount(L"DEMO-A4") != nullptr && cache.IsPositionListDone() && cache.IsTradeListDone('E')
                   && cache.IsOrderListDone('E');
        });
    }
    CGroupRiskFrame* OpenFromMenu()
    {
        CMenu* windows = Popup(H.Frame->GetMenu(), _T("&Windows"));
        const UINT command = FindCommand(windows, _T("Group Risk"));
        EXPECT_EQ(command, 33290u);
        const int before = H.Global->Frames.GetCount();
        H.Frame->SendMessage(WM_COMMAND, command);
        if (H.Global->Frames.GetCount() == before)
            return nullptr;
        return dynamic_cast<CGroupRiskFrame*>(H.Global->Frames.GetTail());
    }
    CMasterGroup* Make(const wchar_t* name, int kind, std::initializer_list<const wchar_t*> members, double buyingPower)
    {
        CStringList list;
        for (const wchar_t* member : members)
            list.AddTail(member);
        H.Global->Cache.SetMasterGroup(name, list, kind, buyingPower, 50'000, 50'000, 100'000);
        CMasterGroup* group = nullptr;
        H.Global->Cache.m_mapMasterGroups.Lookup(name, group);
        return group;
    }
    // A marketable order: a buy at 1,000, a sell at 1.
    bool Send(const char* acct, const char* sym, char side, int qty)
    {
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Acct = acct;
        order.Sym = sym;
        order.Side = side;
        order.Qty = qty;
        order.PriceType = PriceTypes::Lmt;
        order.LmtPrice = side == 'B' ? 1000 : 1;
        order.Tif = 'D';
        order.Dest = "NSDQ";
        order.SourceThreadId = CGlobal::FrameIdOf(H.Global->MainFrame);
        return H.Global->SendToServer(&order);
    }

    CWinApp m_app{_T("GroupRisk")};
};

TEST_F(GroupRiskWindow, ListsTheMasterGroupsOfTheDemoAccountsAndFollowsAFill)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CBaseCache& cache = H.Global->Cache;
    ASSERT_TRUE(WaitForTheDemoLists()) << H.LogText();
    CGroupRiskFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->View, nullptr);
    CGroupRiskView& view = *frame->View;

    // What the setup dialog makes: a group by trader group, one by
    // back-office group and one by account, each with its own members.
    CMasterGroup* byGroup = Make(L"Desk", CMasterGroup::ByGroupId, {L"DEMO"}, 2'000'000);
    CMasterGroup* byBo = Make(L"East", CMasterGroup::ByBoGroupId, {L"BO-EAST"}, 500'000);
    CMasterGroup* byAcct = Make(L"Cash", CMasterGroup::ByAccount, {L"DEMO-A1"}, 100'000);
    ASSERT_TRUE(byGroup && byBo && byAcct);
    const auto members = [](const CMasterGroup* group) {
        std::vector<std::wstring> names;
        for (POSITION at = group->MemberItems.GetHeadPosition(); at != nullptr;)
            names.push_back(group->MemberItems.GetNext(at)->Acct.GetString());
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(members(byGroup), (std::vector<std::wstring>{L"DEMO-A1", L"DEMO-A2"}));
    EXPECT_EQ(members(byBo), (std::vector<std::wstring>{L"DEMO-A1", L"DEMO-A3"}));
    EXPECT_EQ(members(byAcct), (std::vector<std::wstring>{L"DEMO-A1"}));
    ASSERT_EQ(view.GetListCtrl().GetItemCount(), 3);
    EXPECT_EQ(view.GetCellText(view.RowAt(0), 0), _T("Cash"));
    EXPECT_EQ(view.GetCellText(view.RowAt(1), 0), _T("Desk"));
    EXPECT_EQ(view.GetCellText(view.RowAt(2), 0), _T("East"));
    EXPECT_EQ(frame->StatusBar.GetPaneText(1), _T("3 Entries"));
    const bool cents = H.Global->Settings.Decimals;
    EXPECT_EQ(view.GetCellText(view.FindRow(L"Desk"), 1), FormatCurrency(2'000'000, false, cents));
    EXPECT_EQ(view.GetCellText(view.FindRow(L"Desk"), 2), FormatCurrency(byGroup->BpUsed, false, cents));
    view.m_totalCols = {2, 5, -1};

    // A sale of DEMO-A2's AAPL at the peers: the realized money and the
    // shares traded of its groups move with the cache's recalculation, in the
    // rows and the totals.
    const double realBefore = byGroup->Real;
    const int qtyBefore = byGroup->TotalQty;
    const CString totalBefore = view.GetTotalsCellText(5);
    ASSERT_TRUE(Send("DEMO-A2", "AAPL", 'S', 50));
    // The realized use comes of the trade lists once each is whole, and of
    // the main window's rebuild of the totals every 30 seconds: a fill that
    // comes after the last list is counted by that rebuild only, which the
    // wait runs as the timer does (as it runs the refresh's recalculation).
    ASSERT_TRUE(H.PumpUntil([&] {
        cache.RecalcAll(false);
        cache.RebuildTotals(true, true);
        return byGroup->Real != realBefore && byGroup->TotalQty == qtyBefore + 50 && byGroup->RealUsed > 0;
    })) << H.LogText();
    EXPECT_EQ(view.GetCellText(view.FindRow(L"Desk"), 5), FormatCurrency(byGroup->Real, false, cents));
    EXPECT_EQ(view.GetCellText(view.FindRow(L"Desk"), 6), FormatQty(qtyBefore + 50, true, false));
    EXPECT_EQ(view.GetCellText(view.FindRow(L"Desk"), 2), FormatCurrency(byGroup->BpUsed, false, cents));
    EXPECT_EQ(view.GetTotalsCellText(5), FormatCurrency(byAcct->Real + byGroup->Real + byBo->Real, false, cents));
    EXPECT_NE(view.GetTotalsCellText(5), totalBefore);
    EXPECT_EQ(view.GetTotalsCellText(2), FormatCurrency(byAcct->BpUsed + byGroup->BpUsed + byBo->BpUsed, false, cents));
    EXPECT_GT(byGroup->RealUsed, 0) << "the trade counts against the realized limit";

    // Deleted in the setup: its row goes, the others stay.
    cache.DeleteMasterGroup(L"Desk");
    ASSERT_EQ(view.GetListCtrl().GetItemCount(), 2);
    EXPECT_EQ(view.FindRow(L"Desk"), nullptr);

    view.Look.HiliteBp = true;
    view.m_totalRowPos = 1;
    view.PositionTotalsBar();
    frame->MoveWindow(30, 30, 620, 200);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpFor(100);
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "group-risk-peers.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
}

std::string Picture(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

void Press(CWnd& window, int id) { window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

TEST_F(GroupRiskWindow, AGroupMadeInTheSetupDialogShowsTheCachesFiguresAndTheSettingsShowTheTotals)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CBaseCache& cache = H.Global->Cache;
    ASSERT_TRUE(WaitForTheDemoLists()) << H.LogText();
    CGroupRiskFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    const UINT selectGroups = FindCommand(Popup(frame->GetMenu(), _T("&Actions")), _T("Select Groups..."));
    ASSERT_EQ(selectGroups, 33368u);

    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        if (auto* setup = dynamic_cast<CGrGroupSetupDlg*>(dialog)) {
            EXPECT_TRUE(setup->Create(CGrGroupSetupDlg::IDD, frame));
            ::SendMessage(::GetDlgItem(setup->m_hWnd, CGrGroupSetupDlg::BoGroupsId), BM_CLICK, 0, 0);
            auto& members = *static_cast<CCheckListBox*>(setup->GetDlgItem(CGrGroupSetupDlg::MembersId));
            EXPECT_EQ(members.GetCount(), 2) << "the peers' two back-office groups";
            members.SetCheck(members.FindStringExact(-1, _T("BO-EAST")), 1);
            setup->SetDlgItemText(CGrGroupSetupDlg::NameId, _T("East"));
            setup->SetDlgItemText(CGrGroupSetupDlg::BuyingPowerId, _T("500000"));
            setup->SetDlgItemText(CGrGroupSetupDlg::TotalId, _T("100000"));
            setup->ShowWindow(SW_SHOWNOACTIVATE);
            qel::gui::PumpFor(100);
            EXPECT_TRUE(qel::gui::GrabWindowToPng(setup->GetSafeHwnd(),
                                                  qel::Utf8ToWide(Picture("group-risk-setup-peers.png").c_str())));
            qel::gui::TakeMessageBoxRecords();
            Press(*setup, IDOK);
            const bool refused = !qel::gui::TakeMessageBoxRecords().empty();
            setup->DestroyWindow();
            return refused ? IDCANCEL : IDOK;
        }
        auto* select = dynamic_cast<CGrSelectGroupsDlg*>(dialog);
        if (select == nullptr)
            return IDCANCEL;
        EXPECT_TRUE(select->Create(CGrSelectGroupsDlg::IDD, frame));
        Press(*select, CGrSelectGroupsDlg::AddId);
        select->ShowWindow(SW_SHOWNOACTIVATE);
        qel::gui::PumpFor(100);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(select->GetSafeHwnd(),
                                              qel::Utf8ToWide(Picture("group-risk-select-peers.png").c_str())));
        Press(*select, IDOK);
        select->DestroyWindow();
        return IDOK;
    };
    frame->SendMessage(WM_COMMAND, selectGroups);
    H.Global->ModalDialogHook = nullptr;
    CMasterGroup* east = nullptr;
    ASSERT_TRUE(cache.m_mapMasterGroups.Lookup(_T("East"), east));
    EXPECT_EQ(east->Kind, CMasterGroup::ByBoGroupId);
    EXPECT_EQ(east->MemberItems.GetCount(), 2) << "DEMO-A1 and DEMO-A3";
    ASSERT_EQ(view.GetListCtrl().GetItemCount(), 1);
    const bool cents = H.Global->Settings.Decimals;
    EXPECT_EQ(view.GetCellText(view.RowAt(0), 1), FormatCurrency(500'000, false, cents));
    EXPECT_EQ(view.GetCellText(view.RowAt(0), 5), FormatCurrency(east->Real, false, cents));
    EXPECT_EQ(view.GetCellText(view.RowAt(0), 6), FormatQty(east->TotalQty, true, false));

    // "Settin&gs..." from "&View": the totals row at the bottom of the window.
    const UINT settings = FindCommand(Popup(frame->GetMenu(), _T("&View")), _T("Settin&gs..."));
    ASSERT_EQ(settings, 33175u);
    H.Global->ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
        EXPECT_TRUE(sheet->Create(frame));
        sheet->ShowWindow(SW_SHOW);
        sheet->SetActivePage(1);
        sheet->SetActivePage(0);
        qel::gui::PumpFor(100);
        auto& general = *dynamic_cast<CGrSettingsDlg*>(sheet->GetPage(0));
        ::SendMessage(::GetDlgItem(general.m_hWnd, CGrSettingsDlg::TotalRowId), BM_CLICK, 0, 0);
        auto& position = *static_cast<CComboBox*>(general.GetDlgItem(CGrSettingsDlg::TotalPosId));
        position.SetCurSel(1);
        general.m_totalCols = {1, 5, 6};
        std::fill(general.m_totalCols.begin() + 3, general.m_totalCols.end(), -1);
        qel::gui::PumpFor(50);
        EXPECT_TRUE(
            qel::gui::GrabWindowToPng(sheet->GetSafeHwnd(), qel::Utf8ToWide(Picture("group-risk-settings-peers.png").c_str())));
        sheet->SetActivePage(1);
        sheet->SendMessage(WM_KICKIDLE, 0, 0);
        qel::gui::PumpFor(50);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(
            sheet->GetSafeHwnd(), qel::Utf8ToWide(Picture("group-risk-highlighting-peers.png").c_str())));
        sheet->PressButton(PSBTN_OK);
        return IDOK;
    };
    frame->SendMessage(WM_COMMAND, settings);
    H.Global->ModalSheetHook = nullptr;
    EXPECT_EQ(view.m_totalRowPos, 1);
    EXPECT_EQ(view.GetTotalsCellText(1), FormatCurrency(500'000, false, cents));
    EXPECT_EQ(view.GetTotalsCellText(5), FormatCurrency(east->Real, false, cents));
    EXPECT_TRUE(frame->TotalsBar.IsWindowVisible());
    frame->MoveWindow(30, 30, 620, 180);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpFor(100);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(Picture("group-risk-totals-peers.png").c_str())));

    // A double-click on the mail pane opens the messenger (kind 108).
    CRect mail;
    frame->StatusBar.GetItemRect(2, &mail);
    const int before = H.Global->Frames.GetCount();
    frame->StatusBar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(mail.CenterPoint().x, mail.CenterPoint().y));
    qel::gui::PumpPending();
    ASSERT_EQ(H.Global->Frames.GetCount(), before + 1);
    EXPECT_EQ(H.Global->Frames.GetTail()->WindowKind, 108);
}

} // namespace
