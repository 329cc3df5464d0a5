// CRegistrationTableDlg: an administrator's view of the hub's subscription
// state as one tree: the satellite programs' registrations
// (COldRegistration), the windows' (CRegTable), the windows of each spread
// and the quote server connections of each object key. It only reads the
// tables; the tree is a snapshot until Refresh.
//
// Modeless: the menu command makes one on the heap, keeps its pointer in
// CGlobal::RegistrationDlg and shows it; when its window is destroyed it
// clears that pointer and deletes itself.
#pragma once

#include "FrontEnd/Manager/framework/QelTreeCtrl.h"
#include "FrontEnd/Manager/core/app/login/SessionDialogIds.h"
#include "Platform/Gui/Dialog.h"

#include <functional>

class COldRegistration;
class CRegTable;

class CRegistrationTableDlg : public CDialog {
public:
    enum { IDD = IDD_REGISTRATION_TABLE };

    CRegistrationTableDlg();

    // Makes the modeless window (no parent) and shows it.
    BOOL CreateAndShow();

    // The tables shown; by default those of the global object.
    const COldRegistration* Sockets = nullptr;
    const CRegTable* Frames = nullptr;
    // The window kind of a window token (0 when the window is unknown).
    std::function<int(int windowToken)> FrameKindOf;

    CQelTreeCtrl& Tree() { return m_tree; }
    void FillRegistrationTree();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    afx_msg void OnRefresh();
    afx_msg void OnExpandAll();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CQelTreeCtrl m_tree;
    CRect m_clientRect;
    CRect m_treeRect;
    CRect m_expandRect;
    CRect m_closeRect;
    CRect m_refreshRect;
};
