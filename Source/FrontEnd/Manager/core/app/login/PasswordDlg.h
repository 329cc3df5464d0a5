// CPasswordDlg: a bare password prompt (masked); the caller compares the
// entry with what it expects.
#pragma once

#include "FrontEnd/Manager/framework/QelEdit.h"
#include "FrontEnd/Manager/core/app/login/SessionDialogIds.h"
#include "Platform/Gui/Dialog.h"

class CPasswordDlg : public CDialog {
public:
    enum { IDD = IDD_PASSWORD };

    explicit CPasswordDlg(CWnd* pParent = nullptr);
    ~CPasswordDlg() override;

    CString Password;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CQelEdit m_edit;
};
