// CNeedCalcDlg: for an account whose need is positive, how many of each
// open position would have to be sold (long) or bought back (short) to
// raise the need at the current bid or ask, and a ticket prefilled to do
// it. Modal; its rows are built once, "Update" recomputes them from the
// quote records as they stand.
#pragma once

#include "FrontEnd/Manager/core/cache/PosRow.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/trading/accountview/NeedCalcDlgIds.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

#include <functional>
#include <memory>
#include <vector>

class CGlobal;
class CItemInfo;
class CQuoteInfo;

// A row: the position (`Item`, the cache's, not owned), its symbol
// (`Text`) and symbol key (`SymbolKey`), the quote record found under it at
// start (or none) and the need quantity.
class CNeedRow : public CPosRow {
public:
    CQuoteInfo* Quote = nullptr; // the cache's
    int NeedQty = 0;
};

class CNeedCalcDlg : public CDialog {
public:
    enum { IDD = IDD_NEED_CALC };

    CNeedCalcDlg(CGlobal& global, CItemInfo* item);
    ~CNeedCalcDlg() override;

    BOOL OnInitDialog() override;
    void SetupColumns();
    void FillRows();
    void FillRow(int row);
    void ComputeNeedQty(CNeedRow& row);
    void SortRows();
    void Update();
    // The selected row's ticket: side and the smaller of the need and the
    // position, by the instrument's opener.
    void Cover();
    bool CanCover() const;

    // The ticket's opener: position, side text, quantity and quote record.
    // Empty: the global's openers.
    std::function<void(const CPositionItemEx& position, const CString& side, int qty, CQuoteInfo* quote)> OpenTicket;

    CQelListCtrl& List() { return m_list; }
    CNeedRow* Row(int row) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnUpdate();
    afx_msg void OnCover();
    afx_msg void OnUpdateCover(CCmdUI* pCmdUI);
    afx_msg void OnListDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    // The idle pass of the modal run: the controls' update handlers.
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CGlobal& m_global;
    int m_lastWidth = 0, m_lastHeight = 0;
    CItemInfo* m_item; // not owned
    CButton m_update, m_close;
    CQelListCtrl m_list;
    std::vector<std::unique_ptr<CNeedRow>> m_rows;
};
