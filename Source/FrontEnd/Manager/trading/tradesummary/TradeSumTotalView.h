// CTradeSumTotalView: the trade summary's totals pane, four rows (B, S,
// SS, Total) that show the frame's totals record.
#pragma once

#include "FrontEnd/Manager/trading/tradesummary/TsPane.h"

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

class CTradeSumTotalView : public CTsPane {
    DECLARE_DYNCREATE(CTradeSumTotalView)
public:
    static constexpr int Columns = 4;

    CTradeSumTotalView();
    ~CTradeSumTotalView() override;

    void OnInitialUpdate() override;
    CString ItemCellText(LPARAM row, int column) const override;

    void InitColumns();
    void UpdateTotals();
    void SaveColumns();
    void InvalidateRows();
    CString CellText(const CTotalSummaryRow& row, int column) const;
    const CTotalSummaryRow* RowAt(int item) const;

    std::array<int, 5> Order{};
    std::array<int, 5> Widths{};

protected:
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // The four rows, owned here; the items point to them.
    std::vector<std::unique_ptr<CTotalSummaryRow>> m_rows;
};
