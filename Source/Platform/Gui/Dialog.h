// CDialog: the class library's dialog over the dialog manager.
//
// A dialog comes from a template (CDialog(IDD) finds it in the resource
// module, then in the program's own resources) and is laid out in dialog
// units of the template's font. DoModal runs a loop of its own with the owner
// disabled and every other window of the program out of reach (the modal
// rules), and returns the code given to EndDialog; Create makes a modeless
// dialog. OnInitDialog fills the controls from the members (UpdateData
// FALSE); OnOK takes them back (UpdateData TRUE) and ends with IDOK unless a
// check failed; OnCancel ends with IDCANCEL. Enter presses the focused push
// button or the default one, Escape IDCANCEL, Tab walks the WS_TABSTOP
// controls in template order.
#pragma once

#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/Wnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless.
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    // Modal: the dialog's result, -1 when it could not be created.
    virtual INT_PTR DoModal();
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    // Ends the modal loop with nResult (any value); a modeless dialog is hidden.
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnSetFont(CFont* pFont);
    virtual void OnOK();
    virtual void OnCancel();

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    LPCTSTR m_lpszTemplateName;
    UINT m_nIDHelp;
    LPCDLGTEMPLATE m_lpDialogTemplate;
    CWnd* m_pParentWnd;
    HWND m_hWndTop;

protected:
    // The owner a modal dialog disables, found before the dialog exists.
    HWND PreModal();
    void PostModal();
    virtual void PreInitDialog();
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleSetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    LPCDLGTEMPLATE FindTemplate() const;
    BOOL CreateFromTemplate(LPCDLGTEMPLATE lpTemplate, CWnd* pParentWnd);
};

// The dialog procedure of class-library dialogs: WM_INITDIALOG calls
// OnInitDialog of the window's CDialog.
INT_PTR AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
