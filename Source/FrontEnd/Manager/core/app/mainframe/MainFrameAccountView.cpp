// The main frame's account view: made in the client area when the window is
// created, its update and sort timers (9 and 10) on the frame's window, its
// part of the close and of an account reply.
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"

#include "FrontEnd/Manager/core/app/accounts/AccountView.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"

namespace {

// Arms two timers from an update choice and a sort code and passes their ticks to the account
// view. An update tick recalculates the cache before it refreshes the view; a sort tick just asks
// the view to resort. The view comes from a replaceable factory, and while there is none the
// pointer stays null and the handlers skip it.
constexpr UINT UpdateSeconds[] = {7, 10, 15, 20, 30, 60, 300}; // choices 1 to 7
constexpr UINT DefaultUpdateSeconds = 4;
constexpr UINT SortSeconds[] = {5, 10, 15, 30, 60, 300};       // codes 0 to 5

} // namespace

std::function<CAccountView*(CMainFrame& frame)>& CMainFrame::AccountViewFactory()
{
    static std::function<CAccountView*(CMainFrame&)> factory;
    return factory;
}

void CMainFrame::CreateAccountView()
{
    if (AccountView == nullptr && AccountViewFactory())
        AccountView = AccountViewFactory()(*this);
}

// Milliseconds for SetTimer: choice 1 gives 7000, choice 7 gives 300000, and 0 or 8 falls back to
// 4000.
UINT CMainFrame::AccountUpdatePeriod(int choice)
{
    const bool listed = choice >= 1 && choice <= static_cast<int>(std::size(UpdateSeconds));
    return (listed ? UpdateSeconds[choice - 1] : DefaultUpdateSeconds) * 1000;
}

// Zero means no sort timer: code 0 gives 5000, code 6 gives 0.
UINT CMainFrame::AccountSortPeriod(int code)
{
    const bool listed = code >= 0 && code < static_cast<int>(std::size(SortSeconds));
    return listed ? SortSeconds[code] * 1000 : 0;
}

void CMainFrame::ArmAccountTimers(int updateChoice, int sortCode)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Both timers go first, so a code without a period leaves no earlier sort timer running.
    KillTimer(AccountSortTimer);
    KillTimer(AccountUpdateTimer);
    if (const UINT sort = AccountSortPeriod(sortCode); sort != 0)
        SetTimer(AccountSortTimer, sort, nullptr);
    SetTimer(AccountUpdateTimer, AccountUpdatePeriod(updateChoice), nullptr);
}

void CMainFrame::OnAccountTimer(UINT_PTR id)
{
    if (id == AccountUpdateTimer) {
        m_global.Cache.RecalcAll(false);
        if (AccountView != nullptr)
            AccountView->RefreshAll();
    } else if (AccountView != nullptr) {
        AccountView->ResortIfVisible();
    }
}

void CMainFrame::CloseAccountView()
{
    KillTimer(AccountUpdateTimer);
    KillTimer(AccountSortTimer);
    if (AccountView != nullptr) {
        AccountView->PromptSaveFilter();
        AccountView->SaveState();
    }
}

void CMainFrame::OnAccountReply()
{
    if (AccountView != nullptr)
        AccountView->DetachRows();
}
