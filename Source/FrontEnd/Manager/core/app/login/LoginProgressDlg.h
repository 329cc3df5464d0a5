// CLoginProgressDlg: the modeless window that lists the steps of a login or
// reconnection while it runs, one row each with its time; success steps are
// drawn light, the others grey. Cancel closes the program without asking;
// Enter and the (greyed) close item do nothing. It deletes itself when its
// window goes and clears the global object's pointer to it.
#pragma once

#include "FrontEnd/Manager/framework/QelListCtrl.h"
#include "FrontEnd/Manager/core/app/login/LoginDialogIds.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/StdCtrl.h"

class CLoginProgressDlg : public CDialog {
public:
    enum { IDD = IDD_LOGIN_PROGRESS };

    static constexpr COLORREF SuccessColour = RGB(230, 230, 230);
    static constexpr COLORREF StepColour = RGB(128, 128, 128);

    CLoginProgressDlg(CWnd* pOwner, LPCTSTR heading);
    ~CLoginProgressDlg() override;

    void AddStep(LPCTSTR text, bool success);
    // The global object is going: the dialog no longer reports to it.
    void DetachFromGlobal() { m_detached = true; }
    // The local time as "[HH:MM:SS] "; tests replace the clock.
    static CString StepPrefix(__time64_t now);

    bool m_bCancelled = false;
    CString m_strHeading;
    CQelListCtrl m_stepList;
    CStatic m_headingLabel;
    CFont m_normalFont;
    CFont m_boldFont;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    afx_msg void OnViewLog();
    afx_msg void OnClose();
    afx_msg void OnCustomDrawSteps(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    bool m_detached = false;
};
