/*
 * Checks what Global does to the other windows while a dialog or property sheet runs modally, and
 * which satellite clients a general message reaches. The probes act from WM_KICKIDLE, so the code
 * in OnUp runs inside the modal loop, at a moment the test body can't reach because DoModalDialog
 * or DoModalSheet hasn't returned yet. That code copies the state into locals, and the
 * expectations on them follow once the call is back. Enabled gives the window states for both
 * moments, so during and after can be compared.
 */
#include "../ServicesFixture.h"

#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/PropertySheet.h"

namespace {

// A dialog that, once its modal loop idles, runs the test's look and ends.
class ProbeDialog : public CDialog {
public:
    ProbeDialog() : CDialog(9401) {}
    std::function<void()> OnUp;

protected:
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM)
    {
        if (OnUp) {
            // OnUp is emptied before the call because idle messages can come again: a later one,
            // or one handled while the look still runs, finds nothing to do.
            auto up = std::move(OnUp);
            OnUp = nullptr;
            up();
            EndDialog(IDOK);
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProbeDialog, CDialog)
    ON_MESSAGE(WM_KICKIDLE, &ProbeDialog::OnKickIdle)
END_MESSAGE_MAP()

class ProbePage : public CPropertyPage {
public:
    ProbePage() : CPropertyPage(9402) {}
    std::function<void(CPropertyPage&)> OnUp;

protected:
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM)
    {
        if (OnUp) {
            auto up = std::move(OnUp);
            OnUp = nullptr;
            // Unlike the dialog probe, the page doesn't end its loop; the look it runs has to
            // bring that about.
            up(*this);
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProbePage, CPropertyPage)
    ON_MESSAGE(WM_KICKIDLE, &ProbePage::OnKickIdle)
END_MESSAGE_MAP()

class ModalDialogs : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        ASSERT_TRUE(Main.Create(nullptr, _T("main")));
        Global.MainWnd = Main.GetSafeHwnd();
    }
    void TearDown() override
    {
        ServicesTest::TearDown();
        Global.MainWnd = nullptr;
        Main.DestroyWindow();
    }
    // Whether the main frame and every frame with a window are enabled.
    std::vector<bool> Enabled() const
    {
        // The main window comes first, then the frames in list order. False stands for a disabled
        // window and also for a frame without one.
        std::vector<bool> states{::IsWindowEnabled(Main.GetSafeHwnd()) != FALSE};
        for (const auto& frame : Frames)
            states.push_back(frame->GetSafeHwnd() != nullptr && ::IsWindowEnabled(frame->GetSafeHwnd()));
        return states;
    }
    TestMainWindow Main;
};

TEST_F(ModalDialogs, TheExclusiveFormDisablesEveryWindowAndRecordsTheDialogOnlyWhileItRuns)
{
    AddFrame(101, true);
    AddFrame(106, true);
    AddFrame(150, false);   // no window: left alone
    for (bool exclusive : {false, true}) {
        SCOPED_TRACE(exclusive ? "exclusive" : "plain");
        ProbeDialog dialog;
        std::vector<bool> during;
        CDialog* recorded = nullptr;
        dialog.OnUp = [&] {
            during = Enabled();
            recorded = Global.ModalDialog;
        };
        EXPECT_EQ(Global.DoModalDialog(&dialog, exclusive), IDOK);
        // The plain run expects {true, true, true, false} and the exclusive run four times false.
        // The last entry is frame 150, false in both for want of a window.
        EXPECT_EQ(during, (std::vector<bool>{!exclusive, !exclusive, !exclusive, false}));
        EXPECT_EQ(recorded, exclusive ? &dialog : nullptr);
        EXPECT_EQ(Global.ModalDialog, nullptr);
        EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, false}));
    }
}

TEST_F(ModalDialogs, ASheetRunsExclusiveWithoutApplyAndALogoutEndsIt)
{
    AddFrame(101, true);
    ProbePage page;
    CPropertySheet sheet(_T("Settings"));
    sheet.AddPage(&page);
    std::vector<bool> during;
    CWnd* recorded = nullptr;
    // Starts as true, so the later EXPECT_FALSE also fails if the look never ran.
    bool applyShown = true;
    page.OnUp = [&](CPropertyPage& p) {
        during = Enabled();
        recorded = Global.ModalWindow;
        CWnd* apply = p.GetParent()->GetDlgItem(ID_APPLY_NOW);
        applyShown = apply != nullptr && apply->IsWindowVisible();
        // The logout is sent from inside the sheet's own loop. Nothing else here closes the sheet,
        // so IDCANCEL below is the result of the logout.
        Global.Services.BroadcastLogout();
    };
    EXPECT_EQ(Global.DoModalSheet(sheet), IDCANCEL);
    EXPECT_EQ(during, (std::vector<bool>{false, false}));
    EXPECT_EQ(recorded, &sheet);
    EXPECT_FALSE(applyShown);
    EXPECT_NE(sheet.m_psh.dwFlags & PSH_NOAPPLYNOW, 0u);
    EXPECT_EQ(Global.ModalWindow, nullptr);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true}));
}

} // namespace

namespace {

// Order-entry kinds count as one kind; a client not yet proved gets nothing.
TEST_F(ModalDialogs, SendingToTheOtherKindsOfClients)
{
    const int kinds[] = {101, 102, 124, 132, 135, 136, 141, 5, 162};
    std::vector<CDataSocket*> clients;
    for (int kind : kinds)
        clients.push_back(AddSatellite(kind));
    CDataSocket* waiting = AddSatellite(162);
    // Kind 162 is reached in every case below, so only this state can explain why the waiting
    // client stays empty.
    waiting->State = LinkStates::Connected;
    struct Case {
        const char* what;
        int origin;
        std::vector<bool> reached;   // in the order of `kinds`
    };
    const Case cases[] = {
        {"an order-entry origin skips every order-entry kind", 101,
         {false, false, false, false, false, false, false, true, true}},
        {"another order-entry kind likewise", 141, {false, false, false, false, false, false, false, true, true}},
        {"any other kind skips only its own", 5, {true, true, true, true, true, true, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGeneralMsg msg;
        msg.Action = 21;
        msg.Value = "IBM,,1";
        Global.SendToClientsExceptKind(&msg, c.origin);
        std::vector<bool> reached;
        // The clients are shared by all cases, so Codes must give only what came since its last
        // call: kind 5 is reached twice, then has to be empty in the third case.
        for (CDataSocket* client : clients)
            reached.push_back(!Codes(client).empty());
        EXPECT_EQ(reached, c.reached);
        EXPECT_TRUE(Codes(waiting).empty());
    }
}

} // namespace
