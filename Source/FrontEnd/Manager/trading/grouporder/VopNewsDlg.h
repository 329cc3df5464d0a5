// The newsletter maintenance dialogs: the list `CVopNewsDlg` (832,
// "Newsletters") that the main frame's "Newsletters..." runs, refilled from
// the cache by each newsletter update while it is open, and the editor
// `CAddEditVopNewsDlg` (149, "Add/Edit Newsletter") of one newsletter's
// sub-accounts with their import and export. Neither changes local data:
// each change is a request to the connect server, routed back to the main
// frame, whose update (202) changes the cache.
#pragma once

#include "FrontEnd/Manager/core/app/dispatch/AdminReplyDlg.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/trading/grouporder/NewsletterRows.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/Dialog.h"

#include <functional>
#include <vector>

class CCmdUI;
class CVopPartItem;

namespace qel::news {
// The requests (tests take them in place of the connect server); false
// when nothing could be sent.
using RequestSender = std::function<bool(CVopNewsMaintRqstMsg&)>;
RequestSender& SenderHook();
bool SendRequest(CVopNewsMaintRqstMsg& request);
// Whether the connect server's login stands (or a test takes the requests).
bool CanSend();
// The import and export file dialogs; tests answer them.
std::function<bool(bool open, CString& path)>& FileHook();
} // namespace qel::news

class CVopNewsDlg : public CDialog, public CAdminReplyDlg {
public:
    enum { IDD = 832 };
    static constexpr UINT NewsList = 1807, AddButton = 1090, EditButton = 1091, CopyButton = 33479,
                          DeleteButton = 1092, DeleteAllCommand = 1105;
    explicit CVopNewsDlg(CWnd* parent = nullptr);

    void FillList();
    void TakeReply(CBaseMsg& reply) override;
    CString SelectedName() const;

    CQelListCtrl m_list;

    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnCopy();
    afx_msg void OnDelete();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateNeedsSelection(CCmdUI* pCmdUI);
    afx_msg void OnListDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteAll();
    DECLARE_MESSAGE_MAP()

private:
    void OpenEditor(bool copy);
};

class CAddEditVopNewsDlg : public CDialog {
public:
    enum { IDD = 149 };
    static constexpr UINT NameEdit = 1066, Grid = 1065, AddButton = 1090, DeleteButton = 1092,
                          DeleteAllButton = 1105, ImportButton = 1101, ExportButton = 1102;
    enum Column { AccountColumn, EqPartColumn, EqUnitColumn, OptPartColumn, OptUnitColumn, ColumnCount };
    // `items` (or null when adding) is copied at once: the cache may
    // replace it while the dialog runs.
    CAddEditVopNewsDlg(const CList<CVopPartItem*, CVopPartItem*>* items, CWnd* parent);

    CString m_name, m_previousName;
    bool m_copy = false;

    // The data rows as the grid shows them.
    std::vector<qel::news::CNewsRow> Rows() const;
    void SetRows(const std::vector<qel::news::CNewsRow>& rows);
    void AddRow(const qel::news::CNewsRow& row = {});
    void Import(const CString& path);
    void Export(const CString& path);

    CGridCtrl m_grid;
    CQelEdit m_nameEdit;

    afx_msg void OnAdd();
    afx_msg void OnDeleteRow();
    afx_msg void OnDeleteAll();
    afx_msg void OnImport();
    afx_msg void OnExport();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Enter and Escape go to the grid first while it has the focus (its
    // cell editors end on them).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateDelete(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedsRows(CCmdUI* pCmdUI);
    afx_msg void OnGridRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void Warn(const CString& text, const CString& caption);
    std::vector<qel::news::CNewsRow> m_initial;
    bool m_adding = true;
};

// Installs the main frame's "Newsletters..." (main.cpp).
void InstallNewsletterDialogs();
