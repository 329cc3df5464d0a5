// CToolbarButtonsDlg: which window buttons the main window's tool bars show
// ("Toolbar Buttons...", View menu). One check per window button the
// station may use, checked while the button shows; OK shows and hides the
// buttons on both tool bars and keeps the hidden ones under "HiddenButtons"
// of the main window's section in ".\$QelGlobal.ini" ("%d," each, in list
// order). Buttons the station may not use are not listed and not written.
#pragma once

#include "FrontEnd/Manager/core/app/dialogs/WindowToolDialogIds.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

class CGlobal;

class CToolbarButtonsDlg : public CDialog {
public:
    enum { IDD = IDD_TOOLBAR_BUTTONS };
    static constexpr UINT_PTR RedrawTimer = 1;

    explicit CToolbarButtonsDlg(CGlobal& global, CWnd* parent = nullptr);

    CCheckListBox m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    bool IsShown(UINT command) const;
    CGlobal& m_global;
};

// The "Toolbar Buttons..." command: the choice, modally.
void ShowToolbarButtonsDialog(CGlobal& global);
