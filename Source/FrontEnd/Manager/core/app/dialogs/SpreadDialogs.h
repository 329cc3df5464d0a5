// The spread dialogs, which keep the user's spread definitions: the list
// (CSpreadListDlg, "Spreads"), which shows each definition with its equation
// and rewrites the spread file on OK; the editor of one definition
// (CSpreadDlg, "Add Spread" / "Edit Spread"), which previews the equation as
// the user types; and the name editor (CSpreadNameDlg), which edits a name as
// a prefix and a suffix around a colon. The three always work together, so
// they share this file.
//
// The list opens in edit mode (the main frame's "Spreads...") or, with a
// pick-mode owner set, read-only for choosing one spread by name.
#pragma once

#include "FrontEnd/Manager/core/app/dialogs/SpreadDlgIds.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/net/SpreadRow.h"
#include "Platform/Gui/Dialog.h"

#include <functional>

class CBaseCache;

// A symbol field of a spread: neither a comma nor a control character can be
// typed or pasted into it, since either would break the spread file's line.
class CSpreadTextEdit : public CSymbolEdit {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    bool AcceptsPastedText(const CString& text) const override;
};

class CSpreadListDlg : public CDialog {
public:
    enum { IDD = IDD_SPREAD_LIST };

    // `cache` has its spread names re-read after the file is written; null
    // for none.
    explicit CSpreadListDlg(CBaseCache* cache = nullptr, CWnd* parent = nullptr);

    bool HasSpread(const CString& name) const;
    void AddRow(const CSpreadRow& row);
    void LoadSpreads();
    // False when the file could not be written; the warning is shown.
    bool SaveSpreads();
    bool PickSelected();
    bool IsPickMode() const { return PickModeOwner != nullptr; }
    // The rows in list order.
    std::vector<CSpreadRow> Rows() const;
    // The buttons' states for the list as it stands (run when idle).
    void UpdateButtons();

    CWnd* PickModeOwner = nullptr;
    CString PickedName;
    CQelListCtrl m_list;
    // Runs the editor for "Add..." and "Edit..."; the dialog itself when
    // empty. Tests answer it.
    std::function<INT_PTR(CDialog&)> RunChild;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // The row at the selection mark when exactly one row is selected, else -1.
    int SelectedRow() const;
    CSpreadRow* RowAt(int item) const;
    INT_PTR Run(CDialog& dialog);

    CBaseCache* m_cache;
};

class CSpreadDlg : public CDialog {
public:
    enum { IDD = IDD_SPREAD };

    explicit CSpreadDlg(CWnd* parent = nullptr);

    bool AddMode = true;
    bool NameChangedByHand = false;
    const CSpreadListDlg* OwnerList = nullptr;
    CSpreadRow Row;
    // Runs the name editor; the dialog itself when empty. Tests answer it.
    std::function<INT_PTR(CDialog&)> RunChild;

    // The equation of the controls as they stand.
    CString Preview() const;
    // The idle update: preview and, while automatic, the name.
    void UpdateFromControls();

    CSpreadTextEdit m_symbol1;
    CSpreadTextEdit m_symbol2;
    CDoubleEdit m_constant1;
    CDoubleEdit m_constant2;
    CDoubleEdit m_constant;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnChangeName();
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // The first failing check's message and control; false when all pass.
    bool FailedCheck(CString& message, int& control) const;
};

class CSpreadNameDlg : public CDialog {
public:
    enum { IDD = IDD_SPREAD_NAME };

    explicit CSpreadNameDlg(CWnd* parent = nullptr);

    CString FullName;
    CString Prefix;
    CString Suffix;

    CSpreadTextEdit m_prefix;
    CSpreadTextEdit m_suffix;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
