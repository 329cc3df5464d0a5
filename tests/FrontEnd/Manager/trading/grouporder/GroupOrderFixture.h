// The group order tests' fixture: the demo login against the peers under a
// product title whose brand offers newsletters, the window's classes
// installed and windows opened from "&Windows"; what the peers were sent.
#pragma once

#include "../../core/app/session/PeerLogin.h"
#include "../WindowTestSupport.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderFrame.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderIds.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderView.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace grouporder_test {

constexpr UINT VopGroupOrderCommand = 33392;

using trading_test::FindCommand;
using trading_test::Popup;

inline std::string PngPath(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

inline std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }

class GroupOrderWindow : public CPeerLoginTest {
protected:
    GroupOrderWindow() = default;
    // Peers of the test's own (a market file of its own).
    explicit GroupOrderWindow(CPeerOptions options) : CPeerLoginTest(std::move(options)) {}
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        H.Global->ProductTitle = _T("Brindlecourt Trader");
        InstallOrderSend(*H.Global);
        InstallVopGroupOrderWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }
    // The demo login and the day's data, the newsletters among it.
    bool LogInWithNewsletters()
    {
        if (!LogIn())
            return false;
        CBaseCache& cache = H.Global->Cache;
        return H.PumpUntil([&] {
            CBaseCache::CPtrList<CVopPartItem>* list = nullptr;
            return cache.FindAccount(L"DEMO-A4") != nullptr && cache.IsPositionListDone()
                   && cache.IsOrderListDone('E') && cache.m_mapVopPartLists.Lookup(L"GROWTH", list);
        });
    }
    CVopGroupOrderFrame* OpenFromMenu()
    {
        CMenu* windows = Popup(H.Frame->GetMenu(), _T("&Windows"));
        EXPECT_NE(windows, nullptr);
        EXPECT_EQ(FindCommand(windows, _T("VOP Group Order")), VopGroupOrderCommand);
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, VopGroupOrderCommand);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        return dynamic_cast<CVopGroupOrderFrame*>(H.Global->Frames.GetTail());
    }
    // After the login, a window from the menu with "Multi-leg" checked;
    // null when either did not come.
    // The window opened from the menu after the login, shown.
    CVopGroupOrderFrame* OpenShown()
    {
        if (!LogInWithNewsletters())
            return nullptr;
        CVopGroupOrderFrame* frame = OpenFromMenu();
        if (frame == nullptr)
            return nullptr;
        frame->ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        return frame;
    }
    CVopGroupOrderFrame* OpenMultiLeg()
    {
        if (!LogInWithNewsletters())
            return nullptr;
        CVopGroupOrderFrame* frame = OpenFromMenu();
        if (frame == nullptr)
            return nullptr;
        frame->View->m_MultiLegBox.SetCheck(BST_CHECKED);
        frame->View->OnMultiLeg();
        return frame;
    }
    // The order messages the connect peers took, oldest first.
    std::vector<CPeerFrame> OrdersAtPeers() const
    {
        std::vector<CPeerFrame> seen;
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            for (const CPeerFrame& f : Peers.ConnectServer(i)->FramesOfType(MsgTypes::OrderMsg))
                seen.push_back(f);
        return seen;
    }
    std::vector<CPeerFrame> FramesAtPeers(int type) const
    {
        std::vector<CPeerFrame> seen;
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            for (const CPeerFrame& f : Peers.ConnectServer(i)->FramesOfType(type))
                seen.push_back(f);
        return seen;
    }
    // The quote requests the quote servers took that name `sym` ("SYM@x").
    int QuoteRequestsFor(const std::string& sym, const char* registering = nullptr) const
    {
        int count = 0;
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
            if (CPeerServer* server = Peers.QuoteServer(region))
                for (const CPeerFrame& f : server->FramesOfType(MsgTypes::QuoteRqstMsg))
                    if (f.Field("Syms") == sym && (registering == nullptr || f.Field("Registering") == registering))
                        ++count;
        return count;
    }
    // The cells of the accounts grid, a row a line: "acct qty [violations]".
    static std::vector<std::string> AccountRows(CVopGroupOrderView& view)
    {
        std::vector<std::string> rows;
        for (int r = 1; r < view.m_Accounts.GetRowCount(); ++r) {
            std::string row = Narrow(view.m_Accounts.GetItemText(r, CVopGroupOrderView::AcctName)) + " "
                              + Narrow(view.m_Accounts.GetItemText(r, CVopGroupOrderView::AcctQty));
            const CString violations = view.m_Accounts.GetItemText(r, CVopGroupOrderView::AcctViolations);
            if (!violations.IsEmpty())
                row += " [" + Narrow(violations) + "]";
            rows.push_back(row);
        }
        return rows;
    }
    // Types a symbol and leaves the field, as the trader does.
    void EnterSymbol(CVopGroupOrderFrame& frame, LPCTSTR symbol)
    {
        frame.View->SetText(IDC_GO_SYMBOL, symbol);
        frame.OnSymbolChanged(true, false);
    }
    static bool Grab(CWnd& window, const char* name)
    {
        window.ShowWindow(SW_SHOWNOACTIVATE);
        qel::gui::PumpFor(150);
        return qel::gui::GrabWindowToPng(window.GetSafeHwnd(), qel::Utf8ToWide(PngPath(name).c_str()));
    }

    CWinApp m_app{_T("VopGroupOrder")};
};

} // namespace grouporder_test
