// The carded trade entry's two dialogs: the pick list editor CCteListDlg
// (template 417) of a list kind (1 symbols, 2 contras), and the settings
// dialog CCteSettings (template 418) of the window's five defaults.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/trading/carded/CardedTeIds.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

class CCardedTeView;

class CCteListDlg : public CDialog {
public:
    enum { IDD = IDD_CTE_LIST };
    CCteListDlg(int kind, CCardedTeView* parent);

    BOOL OnInitDialog() override;
    // The entries of a list file, checked by their flags (the list emptied
    // first); a file that cannot be read leaves the list empty.
    void LoadFile(const CString& path);
    // Every entry in list order with its check; a box when the file
    // cannot be written.
    void SaveFile(const CString& path);
    // The edit's text added unchecked, unless empty or listed already in
    // any case.
    void OnAdd();
    void OnKeypad();
    void OnRemove();
    void OnRemoveAll();
    void OnLoad();
    void OnSave();
    void OnListOk();

    CSymbolEdit m_Edit;
    CQelCheckListBox m_List;
    CButton m_KeypadButton;
    int m_Kind;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter runs the default button "Add" and never closes the dialog.
    void OnOK() override {}
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateAdd(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRemove(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRemoveAll(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CString TrimmedEditText() const;
    CCardedTeView* m_pView;
};

class CCteSettings : public CDialog {
public:
    enum { IDD = IDD_CTE_SETTINGS };
    explicit CCteSettings(CCardedTeView* view);

    BOOL OnInitDialog() override;

    CSkinQtyEdit m_QtyEdit;
    CString m_QtyText;
    CSymbolCombo m_SymbolCombo;
    CString m_SymbolText;
    CQelCombo m_ContraCombo;
    CString m_ContraText;
    CQelCombo m_AcronymCombo;
    CString m_AcronymText;
    CAcctCombo m_AccountCombo;
    CString m_AccountText;
    CCardedTeView* m_pView;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
