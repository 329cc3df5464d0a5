// CTradeSumTotalView: the trade summary's totals pane, four rows (B, S,
// SS, Total) that show the frame's totals record.
#pragma once

#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"

#include <array>
#include <memory>
#include <vector>

class CTradeSumFrame;

struct CTotalSummaryRow {
    virtual ~CTotalSummaryRow() = default;
    CString Side;
    int Shares = 0;
    double Cost = 0;
    int Orders = 0;
};

class CTradeSumTotalView : public CQelListView {
    DECLARE_DYNCREATE(CTradeSumTotalView)
public:
    static constexpr int Columns = 4;

    CTradeSumTotalView();
    ~CTradeSumTotalView() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}

    void InitColumns();
    void UpdateTotals();
    void SaveColumns();
    void InvalidateRows();
    CString CellText(const CTotalSummaryRow& row, int column) const;
    CString GetSelectedText() const;
    const CTotalSummaryRow* RowAt(int item) const;
    CListCtrl& List() const { return GetListCtrl(); }

    CTradeSumFrame* Frame = nullptr;
    // The list's header, subclassed at the first update.
    CQelHeaderCtrl Header;
    std::array<int, 5> Order{};
    std::array<int, 5> Widths{};

protected:
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnResizeLastColumn(WPARAM, LPARAM);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnCopy();
    afx_msg void OnUpdateCopy(CCmdUI* pCmdUI);
    afx_msg void OnSelectAll();
    afx_msg void OnSwitchToFocusWindow();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    // The four rows, owned here; the items point to them.
    std::vector<std::unique_ptr<CTotalSummaryRow>> m_rows;
    bool m_columnsReady = false;
    CHeaderFrameDrag m_headerDrag;
    CPoint m_headerPress;
};
