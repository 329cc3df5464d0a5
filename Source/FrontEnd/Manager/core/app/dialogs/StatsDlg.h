// CStatsDlg: the modeless statistics window ("Stats"): processor and memory
// use of the machine and the program, the number of windows, the quote and
// refresh rates and the windows' subscriptions by kind. At most one is open;
// CGlobal::StatsDlg names it while it is, and the main frame's timer and the
// usage sampler write into it through the Show operations. It makes no
// figures of its own.
#pragma once

#include "FrontEnd/Manager/core/app/dialogs/WindowToolDialogIds.h"
#include "Platform/Gui/Dialog.h"

class CGlobal;
struct CSubscriptionCounts;

class CStatsDlg : public CDialog {
public:
    enum { IDD = IDD_STATS };

    explicit CStatsDlg(CGlobal& global);

    // The quote rate per second of the messages queued in the last five
    // seconds ("%d/s").
    void ShowQuoteRate(UINT queuedInFiveSeconds);
    void ShowRefreshRate(UINT periodMs);
    void ShowUsage(int processCpu, int systemCpu, int memoryLoad);
    void ShowCounts(int windows, const CSubscriptionCounts& counts);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override;
    afx_msg void OnClose() { DestroyWindow(); }
    DECLARE_MESSAGE_MAP()

private:
    void SetNumber(UINT id, LPCTSTR format, int value);
    CGlobal& m_global;
};

// The "Stats" command: brings the open statistics window to the top, else
// opens one and names it in the global object.
void ShowStatisticsDialog(CGlobal& global);
