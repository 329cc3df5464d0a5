// CNysePlus30SecDlg: an order the connect server returned for the NYSE+
// 30-second rule (an order of the trader's on the same symbol and side went
// to NYSE+ less than 30 seconds ago). "Send As NYSE" ends with 101, "Send
// as Is" (only once the 30 seconds are over) with 100, "Do Not Send" with
// IDCANCEL. The countdown follows the server's clock.
#pragma once

#include "FrontEnd/Manager/core/app/dialogs/OrderRuleDlgIds.h"
#include "FrontEnd/Manager/framework/controls/QelStatic.h"
#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

#include <functional>

class CNysePlus30SecDlg : public CDialog {
public:
    enum { IDD = IDD_NYSEPLUS_30SEC };
    static constexpr INT_PTR SendAsIs = 100;
    static constexpr INT_PTR SendAsNyse = 101;
    static constexpr UINT_PTR CountdownTimer = 4;

    // `earlierOrderTime`: the earlier order's OrderTime, "YYYYMMDDHHMMSS".
    CNysePlus30SecDlg(const CString& orderLine, const CString& earlierOrderTime, CWnd* parent = nullptr);

    // The server's clock (seconds, as local calendar time); tests set it.
    std::function<__time64_t()> ServerNow;
    // Seconds left until the order may go as is; 0 or less: it may.
    long long SecondsLeft() const;
    // Shows the seconds left and enables "Send as Is" once they are over.
    void Refresh();

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnSendAsIs();
    afx_msg void OnSendAsNyse();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CString m_orderLine;
    __time64_t m_earlier = 0;
    CFont m_bold;
    CQelStatic m_countdown;
};
