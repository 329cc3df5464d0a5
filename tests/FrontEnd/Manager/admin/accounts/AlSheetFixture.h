// The account sheet against the protocol peers: a stand-in of the Account
// List's frame (the sheet's host) and the fixture that logs in as a super
// manager with account maintenance and runs the sheet modeless.
#pragma once

#include "../../core/app/session/PeerLogin.h"
#include "../../trading/PeerWindowSupport.h"

#include "FrontEnd/Manager/admin/accounts/AlAcctSheet.h"
#include "FrontEnd/Manager/admin/accounts/AlCompliancePages.h"
#include "FrontEnd/Manager/admin/accounts/AlFeesPage.h"
#include "FrontEnd/Manager/admin/accounts/AlGeneralPage.h"
#include "FrontEnd/Manager/admin/accounts/AlRiskPages.h"
#include "FrontEnd/Manager/admin/accounts/AlRoutingPage.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace alsheet_test {

// The list's frame as the sheet sees it: the requests carry its id, and
// its replies go to RouteSheetReply.
class CListStandIn : public CBaseFrame, public CAlSheetHost {
public:
    CWnd* Parent = nullptr;
    std::vector<int> Replies;
    CWnd* SheetParent() override { return Parent; }
    const CBaseFrame* ReplyFrame() const override { return this; }
    std::vector<CString> CommissionSchedules() const override { return {_T("ACTIVE"), _T("STD")}; }
    void OnReplyMsg(CBaseMsg* reply) override
    {
        Replies.push_back(reply->MsgType);
        RouteSheetReply(*this, *reply);
    }
};

inline std::string Boxes()
{
    std::string texts;
    for (const qel::gui::MessageBoxRecord& box : qel::gui::TakeMessageBoxRecords())
        texts += CStringA(box.caption).GetString() + std::string(": ") + CStringA(box.text).GetString() + "|";
    return texts;
}

inline void SetText(CWnd& page, int id, const TCHAR* text) { page.SetDlgItemText(id, text); }
inline void Pick(CWnd& page, int id, const TCHAR* text)
{
    if (auto* combo = static_cast<CComboBox*>(page.GetDlgItem(id)))
        combo->SetCurSel(combo->FindStringExact(-1, text));
}

// Gives the market's account what the General page asks for on leaving
// (an FDID, a B.O. account and a group where empty, each empty list its
// first entry: the class and origin lists
// follow the instrument), and goes to page `to`.
inline void LeaveGeneralPage(CAlSheetSlots& slots, CAlAcctSheet& sheet, CPropertyPage* to)
{
    CAlAcctPage& general = *slots.General;
    const std::pair<int, const TCHAR*> texts[3] = {
        {IDC_ALG_FDID, _T("FD2")}, {IDC_ALG_BO_ACCT, _T("MSTR-9")}, {IDC_ALG_GROUP, _T("DEMO")}};
    for (const auto& [id, text] : texts) {
        CString shown;
        general.GetDlgItemText(id, shown);
        if (shown.IsEmpty())
            SetText(general, id, text);
    }
    for (int id : {IDC_ALG_TYPE, IDC_ALG_OATS, IDC_ALG_CLASS, IDC_ALG_ORIGIN}) {
        CString shown;
        general.GetDlgItemText(id, shown);
        if (auto* list = static_cast<CComboBox*>(general.GetDlgItem(id)); list != nullptr && shown.IsEmpty())
            list->SetCurSel(0);
    }
    qel::gui::QueueMessageBoxAnswer(IDOK);
    sheet.SetActivePage(to);
    EXPECT_EQ(Boxes(), "");
    qel::gui::ClearMessageBoxAnswers();
}

class AlAcctSheetEndToEnd : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        ASSERT_TRUE(LogIn()) << H.LogText();
        ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A2") != nullptr; }));
        // A super manager with account maintenance.
        H.Global->StationType = _T('S');
        H.Global->AllowAcctMaint = true;
        List.Parent = H.Frame.get();
        H.Global->Frames.AddTail(&List);
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        H.Global->ModalSheetHook = nullptr;
        H.Global->ModalDialogHook = nullptr;
        if (POSITION at = H.Global->Frames.Find(&List))
            H.Global->Frames.RemoveAt(at);
        qel::gui::ClearMessageBoxAnswers();
        CPeerLoginTest::TearDown();
    }

    // Runs the sheet modeless for `act`, which answers its result; the page
    // captions the sheet showed first are kept.
    using Act = std::function<INT_PTR(CAlAcctSheet&)>;
    int Run(const CAcctItem* account, const Act& act)
    {
        int runs = 0;
        H.Global->ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
            ++runs;
            auto* accounts = dynamic_cast<CAlAcctSheet*>(sheet);
            if (accounts == nullptr) {
                ADD_FAILURE() << "not the account sheet";
                return IDCANCEL;
            }
            Captions.clear();
            for (int i = 0; i < sheet->GetPageCount(); ++i)
                Captions.push_back(Caption(sheet->GetPage(i)));
            sheet->Create();
            sheet->ShowWindow(SW_SHOW);
            qel::gui::PumpPending();
            sheet->GetWindowText(SheetCaption);
            sheet->SendMessage(WM_KICKIDLE);
            const INT_PTR answer = act(*accounts);
            if (sheet->GetSafeHwnd() != nullptr)
                sheet->DestroyWindow();
            return answer;
        };
        RunAccountSheet(List, account);
        H.Global->ModalSheetHook = nullptr;
        return runs;
    }
    static std::string Caption(CPropertyPage* page)
    {
        if (dynamic_cast<CAlAcctPage*>(page)) return "General";
        if (dynamic_cast<CAlFeesPg*>(page)) return "Fees";
        if (dynamic_cast<CAlRiskPage*>(page)) return "Risk";
        if (dynamic_cast<CAlRisk2Page*>(page)) return "Risk2";
        if (dynamic_cast<CAlRisk3Pg*>(page)) return "Risk3";
        if (dynamic_cast<CAlSymbolPg*>(page)) return "Symbol";
        if (dynamic_cast<CAlOptionsRiskPg*>(page)) return "Options";
        if (dynamic_cast<CAlFuturesRiskPg*>(page)) return "Futures";
        if (dynamic_cast<CAlContractPg*>(page)) return "Contract";
        if (dynamic_cast<CAlRoutingPage*>(page)) return "Routing";
        if (dynamic_cast<CAlCompliancePg*>(page)) return "Compliance";
        if (dynamic_cast<CAlTraineePg*>(page)) return "Trainee";
        return "?";
    }
    static std::string Join(const std::vector<std::string>& items)
    {
        std::string out;
        for (const std::string& i : items)
            out += (out.empty() ? "" : ",") + i;
        return out;
    }
    std::vector<CPeerFrame> Maintenance() const
    {
        std::vector<CPeerFrame> out;
        if (CPeerServer* cs = LoggedInConnectServer())
            for (const CPeerFrame& f : cs->Frames())
                if (f.Type == MsgTypes::AcctMaintRqstMsg)
                    out.push_back(f);
        return out;
    }
    // The routing page's rows, once the destinations came.
    bool RoutingRows(CAlRoutingPage& routing, int at_least = 1)
    {
        return H.PumpUntil([&] { return routing.List.GetSafeHwnd() != nullptr && routing.List.GetItemCount() >= at_least; });
    }
    static int RowOf(CAlRoutingPage& routing, const TCHAR* dest, const TCHAR* inst = _T("Equity"))
    {
        for (int row = 0; row < routing.List.GetItemCount(); ++row)
            if (routing.List.GetItemText(row, 1) == dest && routing.List.GetItemText(row, 3) == inst)
                return row;
        return -1;
    }

    // Gives the market's account what the General page asks for on
    // leaving, and goes to page `to`.
    void LeaveGeneral(CAlAcctSheet& sheet, CPropertyPage* to) { LeaveGeneralPage(List.Slots, sheet, to); }

    // Edits DEMO-A2 from its Symbols page, which shows the cache's one
    // equity row, for `act`.
    using SymbolsAct = std::function<INT_PTR(CAlAcctSheet&, CAlAcctPage&, CAlSymbolPg&)>;
    void EditOnSymbols(const SymbolsAct& act)
    {
        CAcctItem equity(H.Global->Cache.FindAccount(L"DEMO-A2"));
        Run(&equity, [&](CAlAcctSheet& sheet) -> INT_PTR {
            CAlSymbolPg& symbols = *List.Slots.Symbol;
            LeaveGeneral(sheet, &symbols);
            EXPECT_EQ(symbols.List.GetItemCount(), 1) << "the cache's one equity row";
            return act(sheet, *List.Slots.General, symbols);
        });
    }

    CListStandIn List;
    std::vector<std::string> Captions;
    CString SheetCaption;
};

} // namespace alsheet_test
using namespace alsheet_test;

