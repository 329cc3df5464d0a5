/*
 * Holds an order back until 30 seconds have passed since an earlier one, while letting it go as a
 * NYSE order at any moment. The constructor turns the earlier order's time text into seconds; a
 * one-second timer then drives Refresh, which updates the countdown and the button from
 * SecondsLeft. ServerNow should be set before the dialog runs, or the local clock is used.
 */
#include "FrontEnd/Manager/core/app/dialogs/NysePlus30SecDlg.h"

#include "FrontEnd/Manager/core/app/dialogs/OrderRuleDlgSupport.h"

#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <ctime>

namespace {
// A COLORREF is 0x00BBGGRR, so this is red 0x58, green 0xB8, blue 0xFE: a light blue.
constexpr COLORREF CountdownText = 0xFEB858;
constexpr COLORREF CountdownBack = 0x2D2D2D;

// "YYYYMMDDHHMMSS" as local calendar time; 0 for another text.
__time64_t ParseOrderTime(const CString& text)
{
    if (text.GetLength() != 14)
        return 0;
    std::tm parts{};
    const CStringA digits(text);
    if (std::sscanf(digits.GetString(), "%4d%2d%2d%2d%2d%2d", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                    &parts.tm_hour, &parts.tm_min, &parts.tm_sec) != 6)
        return 0;
    // std::tm counts years from 1900 and months from 0: "20240305093015" gives year 124 and month
    // 2. The -1 lets mktime work out daylight saving time for that date.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    parts.tm_isdst = -1;
    return static_cast<__time64_t>(std::mktime(&parts));
}
} // namespace

CNysePlus30SecDlg::CNysePlus30SecDlg(const CString& orderLine, const CString& earlierOrderTime, CWnd* parent)
    : CDialog(IDD, parent), m_orderLine(orderLine), m_earlier(ParseOrderTime(earlierOrderTime))
{
}

BEGIN_MESSAGE_MAP(CNysePlus30SecDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_COMMAND(IDC_RULE_SEND_AS_IS, &CNysePlus30SecDlg::OnSendAsIs)
    ON_COMMAND(IDC_RULE_SEND_AS_NYSE, &CNysePlus30SecDlg::OnSendAsNyse)
END_MESSAGE_MAP()

long long CNysePlus30SecDlg::SecondsLeft() const
{
    const __time64_t now = ServerNow ? ServerNow() : _time64(nullptr);
    // With the earlier order at 09:30:00 and the clock at 09:30:12, 18 seconds are left; at
    // 09:30:30 the result is 0 and the order may go.
    return static_cast<long long>(m_earlier + 30 - now);
}

void CNysePlus30SecDlg::Refresh()
{
    const long long left = SecondsLeft();
    CString text;
    text.Format(L"%lld", left > 0 ? left : 0LL);
    SetDlgItemText(IDC_RULE_COUNTDOWN, text);
    if (CWnd* asIs = GetDlgItem(IDC_RULE_SEND_AS_IS))
        asIs->EnableWindow(left <= 0);
}

BOOL CNysePlus30SecDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowRuleIconAndOrderLine(*this, IDI_WARNING, m_orderLine, m_bold);
    m_countdown.SubclassDlgItem(IDC_RULE_COUNTDOWN, this);
    m_countdown.SetTextColor(CountdownText);
    m_countdown.SetBkgrndColor(CountdownBack);
    // Shown at once, because the first timer message comes a second later.
    Refresh();
    SetTimer(CountdownTimer, 1000, nullptr);
    return TRUE;
}

void CNysePlus30SecDlg::OnTimer(UINT_PTR id)
{
    if (id == CountdownTimer)
        Refresh();
    else
        CDialog::OnTimer(id);
}

void CNysePlus30SecDlg::OnSendAsIs()
{
    // The button is enabled only once the time is up; a click that raced
    // the last refresh is checked again.
    if (SecondsLeft() <= 0)
        EndDialog(SendAsIs);
}

void CNysePlus30SecDlg::OnSendAsNyse() { EndDialog(SendAsNyse); }

void CNysePlus30SecDlg::OnDestroy()
{
    KillTimer(CountdownTimer);
    CDialog::OnDestroy();
}
