// The firm's commission schedules: the list `CCommissionDlg` (237) that the
// main frame's "Commission Schedules..." runs, and the form
// `CAddEditCommDlg` (238) of one schedule. Every change is a request to the
// connect server; the list changes only when the server's reply comes.
#pragma once

#include "FrontEnd/Manager/core/app/dispatch/AdminReplyDlg.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "Platform/Gui/Dialog.h"

#include <vector>

class CCmdUI;
class CCommListRplyMsg;
class CCommMaintRplyMsg;

// The unit characters in the form's box order ('C' per share, 'D' per
// order, 'E' per execution, 'Y' per day, 'N' of notional) and the text
// that follows a rate in the list.
namespace qel::firm {
constexpr char CommUnits[] = {'C', 'D', 'E', 'Y', 'N'};
int CommUnitPosition(char unit); // 0 for a character not listed
CString CommUnitSuffix(char unit);
} // namespace qel::firm

class CCommissionDlg : public CDialog, public CAdminReplyDlg {
public:
    enum { IDD = 237 };
    static constexpr UINT CommList = 1211, AddButton = 1090, EditButton = 1091, DeleteButton = 1092;
    enum Column {
        NameColumn, DescColumn, GroupColumn, RateColumn, MinColumn, MaxColumn, AddColumn, EcnColumn, BillColumn,
        SlipColumn, ColumnCount
    };

    CCommissionDlg();

    // The station's schedules: the rows, replaced by each reply.
    void OnCommListReply(const CCommListRplyMsg& reply);
    // A maintenance result: the refusal's text, or the row added, changed
    // or deleted.
    void OnCommMaintReply(const CCommMaintRplyMsg& reply);
    void TakeReply(CBaseMsg& reply) override;
    bool IsScheduleInList(const CString& name) const;
    // The distinct group ids of the rows.
    std::vector<CString> Groups() const;

    CQelListCtrl m_list;

    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateNeedsOne(CCmdUI* pCmdUI);
    afx_msg void OnListDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    template <class Schedule> void WriteRow(int row, const Schedule& schedule);
    int FindRow(const CString& name) const;
    int MarkedRow() const;
    bool m_asked = false;
};

class CAddEditCommDlg : public CDialog {
public:
    enum { IDD = 238 };
    static constexpr UINT NameEdit = 1142, DescriptionEdit = 1051, GroupCombo = 1227, RateEdit = 1062,
                          UnitCombo = 1063, MinEdit = 1064, MaxEdit = 1171, AdditionalEdit = 1220, EcnCheck = 1067,
                          BillCheck = 1232, SlipCheck = 1068;

    explicit CAddEditCommDlg(CCommissionDlg* owner);

    CString m_name, m_description, m_group;
    double m_rate = 0, m_min = 0, m_max = 0, m_additional = 0;
    int m_unit = 0, m_ecn = 0, m_bill = 0, m_slip = 0;
    bool m_adding = true;

    CAcctEdit m_nameEdit;
    CQelEdit m_descriptionEdit;
    CAcctCombo m_groupCombo;
    CQelCombo m_unitCombo;
    CDoubleEdit m_rateEdit, m_minEdit, m_maxEdit, m_additionalEdit;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    void Refuse(const CString& text, UINT focus);
    CCommissionDlg* m_owner;
};
