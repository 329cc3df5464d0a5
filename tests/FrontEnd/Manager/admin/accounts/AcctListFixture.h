// The account list tests' fixture: a program without a login whose cache
// the test fills with accounts, the window's classes installed and the
// window opened through its opener.
#pragma once

#include "../../core/app/session/SessionTestSupport.h"
#include "../../trading/TradingFixture.h"

#include "FrontEnd/Manager/admin/accounts/AcctListFrame.h"
#include "FrontEnd/Manager/admin/accounts/AcctListView.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/app/windows/WindowOpeners.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace acctlist_test {

inline void InstallAccountList(CWinApp& app, CGlobal& global)
{
    InstallAccountListWindow();
    RegisterStandInTemplates(app, global);
}

// The account names of the shown rows, top to bottom.
inline std::vector<std::string> Shown(const CAcctListView& view)
{
    std::vector<std::string> names;
    for (const CAcctItem* account : view.ShownRows())
        names.emplace_back(account->Acct.GetString());
    return names;
}

class AcctListWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallAccountList(m_app, *H.Global);
        H.Global->StationCfg.Features2 |= CGlobal::AccountListRight;
    }
    void TearDown() override { CloseTestWindows(m_app, *H.Global); }

    CAcctListFrame* Open()
    {
        OpenAccountList();
        auto* frame = dynamic_cast<CAcctListFrame*>(H.Global->Frames.IsEmpty() ? nullptr : H.Global->Frames.GetTail());
        if (frame == nullptr || frame->View == nullptr)
            return nullptr;
        qel::gui::PumpPending();
        return frame;
    }

    CSessionHarness H;
    CWinApp m_app{_T("AcctListWindow")};
};

} // namespace acctlist_test
