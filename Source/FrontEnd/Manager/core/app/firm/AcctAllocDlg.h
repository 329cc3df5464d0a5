// The station's account allocations: the tree `CAcctAllocDlg` (228,
// "Account Allocation") of parent accounts and their children with their
// percentages, run by the main frame's command 32873, and the form
// `CAddEditAcctAllocDlg` (229) of one parent or child. OK replaces the
// station's allocations on the connect server with the tree.
#pragma once

#include "FrontEnd/Manager/core/app/dispatch/AdminReplyDlg.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Messages/AcctAllocMsgs.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/ImageList.h"
#include "Platform/Gui/TreeCtrl.h"

#include <memory>
#include <vector>

class CCmdUI;

class CAcctAllocDlg : public CDialog, public CAdminReplyDlg {
public:
    enum { IDD = 228 };
    static constexpr UINT Tree = 1200, AddParentButton = 1198, AddChildButton = 1199, EditButton = 1091,
                          DeleteButton = 1092, DeleteAllButton = 1105;
    // The tree's pictures (bitmaps 230 and 231) and their places in its
    // image list.
    static constexpr UINT ParentBitmap = 230, ChildBitmap = 231;
    enum { ParentImage = 0, ChildImage = 1 };

    CAcctAllocDlg();

    // The list reply: fills the tree (a second reply replaces it).
    void OnAllocListReply(const CAcctAllocListRplyMsg& reply);
    void TakeReply(CBaseMsg& reply) override;
    bool IsParentUnique(const CString& account, HTREEITEM excluded) const;
    bool IsChildUnique(const CString& account, HTREEITEM parent, HTREEITEM excluded) const;
    // 100 less the children's rates (never below 0); 100 without children.
    double RemainingPercent(HTREEITEM parent) const;
    // The first parent whose children do not total exactly 100 (in whole
    // ten-thousandths of a percent), or null.
    HTREEITEM FirstUnbalancedParent() const;

    // The child's account: its text up to the first blank.
    static CString ChildAccount(const CString& text);
    static CString ChildText(const CString& account, double rate);
    CAcctAllocItem* Record(HTREEITEM item) const;

    CTreeCtrl m_tree;

    afx_msg void OnAddParent();
    afx_msg void OnAddChild();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateAddChild(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedsSelection(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDeleteAll(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOk(CCmdUI* pCmdUI);
    afx_msg void OnTreeDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    HTREEITEM AddChild(HTREEITEM parent, const CAcctAllocItem& record);
    HTREEITEM AddParent(const CString& account);
    HTREEITEM FindParent(const CString& account) const;
    // The records the child items point to; the dialog owns them.
    std::vector<std::unique_ptr<CAcctAllocItem>> m_records;
    CImageList m_images;
    bool m_asked = false;
    bool m_listArrived = false;
};

class CAddEditAcctAllocDlg : public CDialog {
public:
    enum { IDD = 229 };
    static constexpr UINT ParentCombo = 1201, ChildCombo = 1202, AllocationEdit = 1203, Spin = 1204;

    explicit CAddEditAcctAllocDlg(CAcctAllocDlg* owner);

    // One step of the spin: +1 or -1 on the typed allocation, kept within
    // 0 and 100.
    void Step(int delta);

    CString m_parent, m_child;
    double m_allocation = 0;
    bool m_parentMode = true;
    HTREEITEM m_edited = nullptr;
    HTREEITEM m_parentItem = nullptr;

    CQelCombo m_parentCombo, m_childCombo;
    CDoubleEdit m_allocationEdit;
    CQelSpinButtonCtrl m_spin;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnSpin(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void Refuse(UINT id, const wchar_t* text, UINT focus);
    CAcctAllocDlg* m_owner;
};
