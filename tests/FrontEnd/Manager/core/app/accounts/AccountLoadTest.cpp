// The account pages the global object asks the connect server for: each a
// page request from the last account received, sent as the core's own
// request; the first one tells the login's progress window and starts the
// list afresh. The complete list gives the cache the station's type and the
// trader's own account, which decide what a pushed position recalculates.
#include "FrontEnd/Manager/core/app/Global.h"

#include "../ConnectServerLink.h"
#include "../ReceivedFrames.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/login/LoginProgressDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

// A pushed position recalculates its account's figures at once; a super
// manager's station does so only for the trader's own account, the one named
// as the login.
TEST(AccountLoad, APushedPositionIsRecalculatedUnlessASuperManagerWatchesAnotherAccount)
{
    qel::gui::EnsureToolkit();
    struct Case {
        char stationType;
        const char* acct;
        bool recalculated;
    };
    const Case cases[] = {
        {'S', "SUPER1", true},
        {'S', "CLIENT7", false},
        {'M', "CLIENT7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.stationType) + " " + c.acct);
        char pattern[] = "/tmp/qel-own-account-XXXXXX";
        const std::string folder = mkdtemp(pattern);
        qel::SetWorkingFolder(qel::FromNativePath(folder));
        {
            CGlobal global;
            ConnectServerLink link{global};
            global.CmdLine.m_strPid = _T("SUPER1");
            CLoginMsg login;
            login.StationType = c.stationType;
            login.Time = "20261219093000";
            global.ApplyLoginValues(login);
            auto fromServer = [&](CBaseMsg& msg) {
                auto frame = Receive(msg);
                ASSERT_TRUE(frame);
                global.MsgHandler->HandleMsg(frame.get(), global.ServerSocket);
            };
            CAcctRplyMsg accounts;
            for (const char* acct : {"SUPER1", "CLIENT7"}) {
                auto* account = new CAcctItem;
                account->Acct = acct;
                accounts.AcctItems.Add(account);
            }
            fromServer(accounts);
            CPositionRplyMsg positions;
            positions.RqstRecordCnt = 500;
            fromServer(positions);

            CPositionMsg pushed;
            pushed.Acct = c.acct;
            pushed.Sym = "IBM";
            pushed.Instrument = 'E';
            pushed.RecordId = 1;
            pushed.SharesBot = 100;
            fromServer(pushed);
            CItemInfo* item = nullptr;
            ASSERT_TRUE(global.Cache.m_mapItemInfo.Lookup(CString(c.acct), item));
            ASSERT_NE(global.Cache.FindPosition(CString(c.acct), "IBM", 'E'), nullptr);
            EXPECT_EQ(item->SharesBot, c.recalculated ? 100 : 0);
        }
        qel::SetWorkingFolder(nullptr);
        std::filesystem::remove_all(folder);
    }
}

} // namespace
