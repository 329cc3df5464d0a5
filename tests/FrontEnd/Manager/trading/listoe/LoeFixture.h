// The list order entry tests' fixture: the demo login against the peers
// with the ListOE switch, the window's classes installed, and windows
// opened by a hub client's code 69.
#pragma once

#include "../PeerWindowSupport.h"

#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/listoe/LoeFrame.h"
#include "FrontEnd/Manager/trading/listoe/LoePriceCell.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Core/Convert.h"

namespace listoe_test {

class LoeWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because everything below works on H.Global.
        CPeerLoginTest::SetUp();
        InstallListOeWindow();
        RegisterStandInTemplates(m_app, *H.Global);
        InstallOrderSend(*H.Global);
        // A modal dialog opened through the hook is not shown but answered with IDOK and counted
        // in Dialogs, so no test waits for a user.
        H.Global->ModalDialogHook = [this](CDialog*) {
            ++Dialogs;
            return IDOK;
        };
        // Tests may queue more answers than they use, so leftovers are cleared on both sides of a
        // test.
        qel::gui::ClearMessageBoxAnswers();
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        // Destroying a frame takes it out of Frames, so the loop takes the head anew each time.
        // The windows go before their templates and class table are released.
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }

    bool LogInWithAccounts()
    {
        if (!LogIn() || !H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A3") != nullptr; }))
            return false;
        // The switch is set only after the login and the arrival of the accounts, so call this
        // before opening a window.
        H.Global->CmdLine.ListOe = true;
        return true;
    }
    // A hub client's code 69: side, screen position, symbols.
    CLoeFrame* OpenByCode69(const char* value)
    {
        CGeneralMsg msg;
        msg.Action = 69;
        msg.Value = value;
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Global->MsgHandler->HandleClientGeneralCode(msg, nullptr);
        // Exactly one new frame must have appeared. The tail is then that frame, and the cast
        // gives null if it is of another kind.
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        return dynamic_cast<CLoeFrame*>(H.Global->Frames.GetTail());
    }
    // Every row takes the destination NSDQ (its TIF DAY) and the account.
    static void RouteRows(CLoeView& view, CGlobal& global, LPCTSTR account)
    {
        CPropDestItemEx& dest = trading_test::DestRecord(global, "NSDQ", "NSDQ");
        dest.Tif = _T("DAY");
        dest.View = true;
        // The record is marked for view before the list is filled, so that NSDQ can be found in
        // it. SetCurSel sends no notice, so each choice is followed by its handler. The handlers
        // reach every row only while no row is selected.
        view.FillDestinations(false);
        view.m_cbDest.SetCurSel(view.m_cbDest.FindStringExact(-1, _T("NSDQ")));
        view.OnDestChange();
        view.m_cbTif.SetCurSel(view.m_cbTif.FindStringExact(-1, _T("DAY")));
        view.OnTifChange();
        view.m_cbAcct.SetCurSel(view.m_cbAcct.FindStringExact(-1, account));
        view.OnAcctChange();
    }
    // The list window opened anew, as the first of its kind: it takes the
    // kept section "Loe-1".
    CLoeFrame* OpenKeptFirstWindow()
    {
        // The earlier window must have been saved with "Keep" checked through SaveSettings(1) and
        // then destroyed, or there is no section to take.
        H.Global->KindCounters[0] = 0;
        int* counter = H.Global->KindCounter(CLoeFrame::Kind);
        if (counter == nullptr)
            return nullptr;
        *counter = 1;
        return dynamic_cast<CLoeFrame*>(H.Global->OpenListOrderEntry(CString(), nullptr, nullptr));
    }
    std::vector<std::string> QuoteRequests(int token = 0) const { return trading_test::QuoteRequestsOf(Peers, token); }
    std::vector<CPeerFrame> Orders() const { return trading_test::ReceivedOrders(Peers); }
    static std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }
    std::string BoxTexts()
    {
        // The boxes' texts are joined one per line for failure messages. Streamed after an EXPECT,
        // the call runs only when the check fails.
        std::string texts;
        for (const qel::gui::MessageBoxRecord& box : qel::gui::TakeMessageBoxRecords())
            texts += Narrow(box.text) + "\n";
        return texts;
    }
    bool IsOpen(int token) const { return H.Global->FindFrameById(token) != nullptr; }

    int Dialogs = 0;
    CWinApp m_app{_T("ListOe")};
};

} // namespace listoe_test
