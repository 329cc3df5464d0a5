// The allocation template dialogs: the editor `CAllocTemplateDlg` (558,
// "Add/Edit Allocation Template") with its entry dialog
// `CAllocTemplateEntryDlg` (559), and the load template dialog
// `CLoadAllocTemplateDlg` (284, "Load Template"). The editor's rows hold
// the texts of the entries; OK saves them to a file of the trader's choice.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/PriceEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

#include <vector>

class CCmdUI;
class CNewAllocationDlg;

class CAllocTemplateDlg : public CDialog {
public:
    enum { IDD = 558 };
    static constexpr UINT ModeList = 2286, TotalLabel = 2287, TotalValue = 2176, EntryList = 2095, AddButton = 1090,
                          EditButton = 1091, DeleteButton = 1092, DeleteAllButton = 1105, LoadButton = 1775,
                          ApplyCheck = 1752;
    explicit CAllocTemplateDlg(CNewAllocationDlg* owner);

    CNewAllocationDlg* m_owner;
    CString m_templatePath;
    int m_apply = 1;

    bool PercentMode() const;
    void AddEntryRow(const CString& account, double value, const CString& boAccount, int mode,
                     const CString& scheduleName, double rate, const CString& typeText, bool solicited);
    double UpdateTotal();
    void LoadTemplate();
    // The value "Add..." presets in percent mode: 100 minus the total (below
    // 0 past 100); the entry dialog's own next preset stops at 0.
    double PresetValue();
    // The row as a template entry.
    struct CEntry {
        CString account, boAccount, scheduleName, typeText;
        double value = 0, rate = 0;
        bool solicited = false;
    };
    CEntry EntryOfRow(int row) const;

    CQelListCtrl m_list;
    CComboBox m_modeList;

    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnLoad();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnModeChanged();
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateNeedsRow(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedsSelection(CCmdUI* pCmdUI);
    afx_msg void OnListDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void ApplyMode();
    int SelectedRow() const;
    void WriteRow(int row, const CEntry& entry);
};

class CAllocTemplateEntryDlg : public CDialog {
public:
    enum { IDD = 559 };
    static constexpr UINT AccountList = 1260, QtyLabel = 1156, QtyEdit = 1254, BoAccountList = 2176,
                          ScheduleList = 2177, SolicitedCheck = 1004, AddButton = 1090, CloseButton = 1003;
    explicit CAllocTemplateEntryDlg(CAllocTemplateDlg* editor);

    CAllocTemplateDlg* m_editor;
    bool m_edit = false, m_percent = true;
    CString m_account = _T("<SAME>"), m_boAccount = _T("<Default>"), m_scheduleName, m_commType;
    double m_value = 100, m_rate = 0;
    int m_commissionMode = 2091, m_solicited = 0;

    bool FindRefusal(CString& text, CString& caption, UINT& control) const;
    afx_msg void OnAddOrChange();

    CComboBox m_accountList, m_scheduleList, m_typeList;
    CAcctCombo m_boAccountList;
    // The quantity: 4 decimals, no negative values.
    CDoubleEdit m_qtyEdit;
    CPriceEdit m_rateEdit;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnClose();
    afx_msg void OnModeClicked(UINT id);
    afx_msg void OnSpin(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

class CLoadAllocTemplateDlg : public CDialog {
public:
    enum { IDD = 284 };
    static constexpr UINT FileName = 1761, BrowseButton = 1365, DestinationList = 1262;
    explicit CLoadAllocTemplateDlg(CWnd* parent = nullptr);

    CString m_templatePath, m_destination;
    CComboBox m_destinationList;
    afx_msg void OnBrowse();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()
};

// The part of a path after its last backslash (or slash), the whole path
// when there is none.
CString TemplateFileName(const CString& path);
