// CMakerFiltersDlg: "Market Maker Filters" (445), the list of a Level 2
// window's maker filters: "<Default>", the window's own (its SelectedEcns
// and RemoveEcns), and every filter file of the Filters folder; add, edit,
// delete, and activate one, whose name the caller then reads.
//
// CAddRemoveEcnsDlg: "Add/Edit Filter" (446), one filter's name, action and
// makers. OK writes the filter file and tells every window, or, for
// "<Default>", replaces the window's own list.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoMakerDlgIds.h"
#include "Platform/Gui/Dialog.h"

#include <vector>

class CCmdUI;
class CLevelTwoView;

class CMakerFiltersDlg : public CDialog {
public:
    enum { IDD = IDD_L2_MAKER_FILTERS };
    // The control of the opening page that shows the window's filter name;
    // a deleted filter of that name empties it.
    static constexpr int PageFilterNameId = 2036;

    // `parent` is the settings page that opens the dialog (or null),
    // `view` the window being configured.
    CMakerFiltersDlg(CWnd* parent, CLevelTwoView* view);

    // The name "Activate" chose (empty before).
    const CString& GetChosenName() const { return ChosenName; }

    void FillFilterList();
    // The entry of this name, letter case ignored; -1 when none.
    int FindFilter(const CString& name) const;

    CQelListBox FilterList;
    CString ChosenName;
    CWnd* Page = nullptr;
    CLevelTwoView* View = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg void OnActivate();
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateSelected(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDelete(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CString SelectedName() const;
};

class CAddRemoveEcnsDlg : public CDialog {
public:
    enum { IDD = IDD_L2_ADD_FILTER };

    CAddRemoveEcnsDlg(CMakerFiltersDlg* parent, CLevelTwoView* view);

    // Set by the caller before DoModal: a new filter, or the name to edit.
    bool NewFilter = false;
    CString FilterName;
    int ActionIndex = -1; // 0 show, anything else hide
    CString MakerText;

    void LoadFilter();

    CQelEdit NameBox;
    CQelCombo ActionBox;
    CQelEdit MakerBox;
    CQelListBox MakerList;
    CMakerFiltersDlg* Filters = nullptr;
    CLevelTwoView* View = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAddMaker();
    afx_msg void OnDeleteMaker();
    afx_msg void OnDeleteAllMakers();
    afx_msg void OnMakerDblClk();
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateAdd(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDelete(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void Warn(UINT text, UINT caption, const CString& argument = CString());
    std::vector<CString> Makers() const;
};
