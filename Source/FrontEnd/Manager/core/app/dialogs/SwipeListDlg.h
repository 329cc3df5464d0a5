// CSwipeListDlg: "Smart Swipe Destination Lists", where the user adds,
// edits and deletes the named destination lists of the SWIPE destination
// and chooses the default Equity and Options list; with m_bMulti set it
// keeps the multi-destination lists instead ("Multi Destination Lists",
// names in square brackets, no defaults).
//
// It edits the lists the settings hold (`SwipeLists`, keyed by the name, an
// options list's name followed by "_^"; `MultiLists` and `OptMultiLists`)
// and changes them only on OK. The opener hands the two default names in
// and, after OK, takes them back; a default name stays when its list is
// deleted with "Delete All" (Delete of a marked row clears it). One list's
// destinations are entered in the destination list editor, which the opener
// provides as m_runDestDlg.
#pragma once

#include "FrontEnd/Manager/core/app/dialogs/SwipeListDlgIds.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Gui/Dialog.h"

#include <functional>
#include <vector>

class CSettings;
class CSwipeListDlg;

// What the destination list editor is given and gives back.
struct SwipeDestEdit {
    bool add = true;   // Add (true) or Edit (false)
    bool multi = false;
    CString name;      // Edit: the row's; after OK: the list's
    CString inst;      // "Equity" or "Options"
    std::vector<CString> dests;
};
// Runs the editor modally; true when it ended with OK. The dialog is given
// so that the editor can ask ListExists.
using SwipeDestRunner = std::function<bool(CSwipeListDlg&, SwipeDestEdit&)>;

class CSwipeListDlg : public CDialog {
public:
    enum { IDD = IDD_SWIPE_LISTS };
    enum Column { ColDef, ColName, ColInst, ColDests };

    explicit CSwipeListDlg(CSettings& lists, CWnd* parent = nullptr);

    // Whether a row has the name (put in brackets in multi-destination mode)
    // and the instrument text.
    bool ListExists(const CString& name, const CString& inst) const;
    // Appends a row; in smart swipe mode it is marked "*" when its name is
    // the default Equity or the default Options name.
    void AddRow(const CString& name, const CString& inst, const CString& dests);
    // The order of the rows: the names without "[" and "]", code unit by
    // code unit.
    static int CompareNames(const CString& a, const CString& b);

    bool m_bMulti = false;
    CString m_strDefEquity, m_strDefOptions;
    SwipeDestRunner m_runDestDlg;
    CQelListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnSetEquityDefault();
    afx_msg void OnSetOptionsDefault();
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void SetUpColumns();
    void LoadRows();
    void SortRows();
    void UpdateButtons();
    void ShowContextMenu(CPoint screen);
    // The one selected row, or -1 unless exactly one row is selected.
    int SelectedRow() const;
    bool IsOptions(int row) const;
    CString& DefaultOf(bool options) { return options ? m_strDefOptions : m_strDefEquity; }
    void SetDefault(bool options);
    // The row's name becomes the default of its instrument: it is marked
    // "*" and the other rows of its instrument lose their mark.
    void MakeDefault(int row);
    bool Ask(UINT text, UINT caption);
    void StoreSwipeLists();
    void StoreMultiLists();

    CSettings& m_lists;
};
