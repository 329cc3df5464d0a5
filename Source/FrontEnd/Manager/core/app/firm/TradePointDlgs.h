// The trade points: the list `CTradePointListDlg` (181) that the main
// frame's "Trade Points..." runs, and the form `CAddEditTpDlg` (183) that
// adds trade points one after the other or changes one, sending each to the
// connect server itself (CGlobal::OpenTradePointEditor); the list changes
// only with the server's updates. `CAdjNetLiq` (223) asks for an account's
// new maintenance excess or, in max-loss mode, its max loss in dollars or
// percent (the account view's adjustment commands).
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/core/app/dispatch/AdminReplyDlg.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Gui/Dialog.h"

class CCmdUI;
class CSorlListRplyMsg;
class CSorlUpdateMsg;

class CTradePointListDlg : public CDialog, public CAdminReplyDlg {
public:
    enum { IDD = 181 };
    static constexpr UINT PointList = 1096, AddButton = 1090, EditButton = 1091, DeleteButton = 1092;
    enum Column { SymColumn, PriceColumn, TypeColumn, SectorColumn, SubsectorColumn, CommentColumn, ColumnCount };

    CTradePointListDlg();

    // The server's points: the rows (each keyed by the point's id in its
    // item data), replaced by each list reply.
    void OnListReply(const CSorlListRplyMsg& reply);
    // A point the server added, changed or deleted ('X': every point).
    void OnUpdate(const CSorlUpdateMsg& update);
    void TakeReply(CBaseMsg& reply) override;
    // The row of the point `id`, or -1.
    int FindRow(int id) const;

    CQelListCtrl m_list;

    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateNeedsOne(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    template <class Point> void WriteRow(int row, const Point& point);
    // The one selected row, or -1 (none or several selected).
    int SelectedRow() const;
    bool m_asked = false;
};

class CAddEditTpDlg : public CDialog {
public:
    enum { IDD = 183 };
    static constexpr UINT SymbolEdit = 1093, PriceEdit = 1106, TypeEdit = 1095, SectorEdit = 1104,
                          SubsectorEdit = 1097, CommentEdit = 1098;

    CAddEditTpDlg();

    CString m_symbol, m_type, m_sector, m_subsector, m_comment;
    double m_price = 0;
    bool m_adding = false;
    int m_id = 0;

    CSymbolEdit m_symbolEdit;
    CDoubleEdit m_priceEdit;
    CQelEdit m_typeEdit, m_sectorEdit, m_subsectorEdit, m_commentEdit;

    // The sector and subsector of the typed symbol's last line in the
    // sectors file (the symbol edit losing the focus).
    afx_msg void OnSymbolKillFocus();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    void Refuse(UINT id, const wchar_t* text, CWnd& focus);
};

class CAdjNetLiq : public CDialog {
public:
    enum { IDD = 223 };
    static constexpr UINT AccountEdit = 1047, ValueLabel = 1760, ValueEdit = 1168, UnitCombo = 2187;

    CAdjNetLiq();

    CString m_account;
    double m_value = 0;
    int m_unit = 0; // 0 dollars, 1 percent
    bool m_maxLossMode = false;

    CQelEdit m_accountEdit;
    CDoubleEdit m_valueEdit;
    CQelCombo m_unitCombo;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()
};
