// The firm's execution destinations: the list `CPropDestDlg` (188,
// "Execution Destinations") that the main frame's "Execution
// Destinations..." runs for a super manager, filtered by instrument and
// sorted by a column, and the form `CAddEditPropDestDlg` (189, "Add/Edit
// Destination") of one record. OK sends the whole list back to the connect
// server as one maintenance request.
#pragma once

#include "FrontEnd/Manager/core/app/dispatch/AdminReplyDlg.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/Dialog.h"

#include <memory>
#include <vector>

class CCmdUI;
class CPropDestListRplyMsg;

class CPropDestDlg : public CDialog, public CAdminReplyDlg {
public:
    enum { IDD = 188 };
    static constexpr UINT FilterCombo = 1159, DestList = 1141, AddButton = 1090, EditButton = 1091,
                          DeleteButton = 1092;
    enum Column {
        DescriptionColumn, DestColumn, ProcessAsColumn, InstColumn, TypeColumn, AlgColumn, CurrencyColumn,
        RegionColumn, TimeColumn, HeldColumn, WashColumn, NyseColumn, WebColumn, CommentsColumn, ColumnCount
    };

    CPropDestDlg();

    // The list reply: replaces the records and shows them, unless the
    // dialog did not ask yet or the user already added or edited a record.
    void OnPropDestListRply(const CPropDestListRplyMsg& reply);
    void TakeReply(CBaseMsg& reply) override;
    // Deletes the records (the opener, after the run).
    void ClearList();

    // The text of a record's column as the list shows it.
    static CString ColumnText(const CPropDestItem& record, int column);
    // Whether a record other than `excluded` has this Dest and Instrument.
    bool HasDest(const CString& dest, char instrument, const CPropDestItem* excluded) const;
    const std::vector<std::unique_ptr<CPropDestItem>>& Records() const { return m_records; }
    // Every DestType of the records that is not empty.
    std::vector<CString> DestTypes() const;

    CString m_filter;
    CQelCombo m_filterCombo;
    CQelListCtrl m_list;

    afx_msg void OnAdd();
    afx_msg void OnEdit();
    void Refill();
    void SortBy(int column); // as a click on the column's header

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnDelete() {}
    afx_msg void OnUpdateEdit(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDelete(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOk(CCmdUI* pCmdUI);
    afx_msg void OnFilterChange();
    afx_msg void OnListDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    DECLARE_MESSAGE_MAP()

private:
    void Sort();
    void SelectRecord(const CPropDestItem* record);
    static int CALLBACK Compare(LPARAM a, LPARAM b, LPARAM dialog);

    std::vector<std::unique_ptr<CPropDestItem>> m_records;
    int m_sortColumn = 0;
    bool m_ascending = true;
    bool m_listReceived = false;
    bool m_asked = false;   // the list request went out
    bool m_changed = false; // a record was added or edited
    int m_lastWidth = 0;
    int m_lastHeight = 0;
};

class CAddEditPropDestDlg : public CDialog {
public:
    enum { IDD = 189 };
    static constexpr UINT DescriptionEdit = 1142, DestEdit = 1143, ProcessAsEdit = 1144, InstrumentCombo = 1159,
                          TypeCombo = 1160, CurrencyCombo = 1161, RegionCombo = 1162, HeldCombo = 1163,
                          TimePicker = 1944, AlgorithmicCheck = 1947, WashCheck = 2266, NyseCheck = 1961,
                          WebCheck = 2372, CommentsCheck = 2350;

    explicit CAddEditPropDestDlg(CPropDestDlg* owner);

    // The values of a record, and back: `record` keeps the flags bits
    // this dialog does not govern.
    void LoadFrom(const CPropDestItem& record);
    void StoreTo(CPropDestItem& record) const;

    CString m_description, m_dest, m_instrument, m_processAs, m_type, m_currency;
    CTime m_time;
    int m_algorithmic = 0, m_wash = 0, m_nyse = 0, m_web = 0, m_comments = 0;
    int m_region = 0, m_held = 0;
    bool m_adding = true;
    // The record being edited (left out of the duplicate test).
    const CPropDestItem* m_edited = nullptr;

    CQelEdit m_descriptionEdit, m_destEdit, m_processAsEdit;
    CQelCombo m_instrumentCombo, m_typeCombo, m_regionCombo, m_heldCombo;
    CCurrencyCombo m_currencyCombo;
    CQelDateTimeCtrl m_timePicker;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateTime(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    bool Refuse(const wchar_t* text, UINT focus);
    CPropDestDlg* m_owner;
};
