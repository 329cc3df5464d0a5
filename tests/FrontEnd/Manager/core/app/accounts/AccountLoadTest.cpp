// The account pages the global object asks the connect server for: each a
// page request from the last account received, sent as the core's own
// request; the first one tells the login's progress window and starts the
// list afresh.
#include "FrontEnd/Manager/core/app/Global.h"

#include "../ConnectServerLink.h"
#include "FrontEnd/Manager/core/app/login/LoginProgressDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

namespace {

TEST(AccountLoad, EveryPageIsAPageRequestAndTheFirstTellsTheProgressWindow)
{
    qel::gui::EnsureToolkit();
    CGlobal global;
    ConnectServerLink link{global};
    global.CmdLine.m_strPid = _T("TRADER9");
    global.ShowLoginProgress(_T("Logging in"));
    CLoginProgressDlg* progress = global.LoginProgressDlg;
    ASSERT_NE(progress, nullptr);
    // The list of the previous login was complete.
    global.Cache.m_bAccountListDone = true;

    global.RequestAccount(CString());
    auto sent = link.TakeOf<CAcctRqstMsg>(MsgTypes::AcctRqstMsg);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->Flags, 1) << "a page";
    EXPECT_EQ(sent[0]->Station, CStringA("TRADER9"));
    EXPECT_TRUE(sent[0]->LastAcct.IsEmpty());
    // The connect-server connection is the source, and no window.
    EXPECT_EQ(sent[0]->SourceHostName, CStringA("desk7"));
    EXPECT_EQ(sent[0]->SourceIp, CStringA("10.1.2.3"));
    EXPECT_EQ(sent[0]->SourcePort, 40001);
    EXPECT_EQ(sent[0]->SourceThreadId, 0);
    EXPECT_FALSE(global.Cache.m_bAccountListDone);
    ASSERT_EQ(progress->m_stepList.GetItemCount(), 1);
    EXPECT_GE(progress->m_stepList.GetItemText(0, 0).Find(_T("Requesting initial data...")), 0);
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(progress->GetSafeHwnd(),
                                          qel::Utf8ToWide((folder + "requesting-initial-data.png").c_str())));

    global.RequestAccount(_T("ACC7"));
    sent = link.TakeOf<CAcctRqstMsg>(MsgTypes::AcctRqstMsg);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->Flags, 1);
    EXPECT_EQ(sent[0]->LastAcct, CStringA("ACC7")) << "the next page from the last account";
    EXPECT_EQ(progress->m_stepList.GetItemCount(), 1) << "only the first page is told";
    progress->DestroyWindow();
}

} // namespace
