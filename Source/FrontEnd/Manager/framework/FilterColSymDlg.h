// CFilterColSymDlg: the modal "Add/Edit Filter" dialog of a symbol-like
// column of a list window's row filter: a text (an optional trailing "*"
// as the wildcard) or a list of values typed one by one.
//
// The caller sets m_mode to the column's condition kind (1 value, 2 text,
// 3 value list: which "Filter column by" buttons can be chosen), m_title to
// the column's header text and copies the condition into m_item; after OK
// it reads m_item back. Cancel leaves the caller's condition alone.
#pragma once

#include "FrontEnd/Manager/framework/FilterColSymDlgIds.h"
#include "FrontEnd/Manager/framework/FilterItem.h"
#include "FrontEnd/Manager/framework/RowFilter.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/QelButton.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "Platform/Gui/Dialog.h"

#include <functional>

class CCmdUI;

class CFilterColSymDlg : public CDialog {
public:
    enum { IDD = IDD_FILTER_COL_SYM };

    explicit CFilterColSymDlg(CWnd* pParent = nullptr);
    ~CFilterColSymDlg() override = default;

    CButton m_delete;
    CButton m_deleteAll;
    CButton m_add;
    CQelListBox m_list;
    CButton m_group;
    CFilterEdit m_edit;
    CString m_text;
    CStatic m_note;
    int m_mode = 0;
    CString m_title;
    CFilterItem m_item;

    // Puts the condition into the controls and chooses the layout.
    void InitControls();
    // The list box holds the condition's non-empty values.
    void FillList();
    // The list layout when "List" is checked, else the text layout.
    void ApplyMode();
    bool IsListChecked() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnModeClicked();
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateAdd(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDelete(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDeleteAll(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void Warn(UINT textId);
    CString TrimmedEditText() const;
};

// Runs the dialog (`run`) on a symbol column's condition as a filter asks
// for it: the column kind and title of `request`, `working` as the start;
// after OK the dialog's condition in `working`.
inline bool EditSymbolCondition(CFilterColSymDlg& dialog, const FilterEditRequest& request, CFilterItem& working,
                                const std::function<INT_PTR(CDialog&)>& run)
{
    dialog.m_mode = request.ColumnKind;
    dialog.m_title = request.Title;
    dialog.m_item.Clear();
    dialog.m_item = working;
    if (run(dialog) != IDOK)
        return false;
    working.Clear();
    working = dialog.m_item;
    return true;
}
