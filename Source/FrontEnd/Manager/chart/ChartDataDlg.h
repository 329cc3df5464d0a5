// CChartDataDlg (template 576): the chart's bars as a table in which the
// trader corrects high, low, open, close and volume by hand. OK writes the
// corrections into the chart, keeps them in the program's edited-bars map
// (later chart data of the symbol and period shows them) and tells the
// other chart windows of the symbol and period, which reload; "Clear
// Changes" drops the symbol and period's corrections.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/Dialog.h"

#include <map>
#include <set>

class CChartItem;
class CChartView;

class CChartDataDlg : public CDialog {
public:
    static constexpr UINT GridId = 1007, ClearId = 1020;
    static constexpr COLORREF EditedColour = RGB(64, 255, 64);

    explicit CChartDataDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void SetupGrid();
    void FillGrid();
    int InsertBarRow(const CChartItem& bar, int record);
    // The edit of a value cell: 0 taken, -1 refused (the old text back).
    LRESULT EndLabelEdit(int row, int column);
    void OnClearChanges();
    // "%s_%d_" of the view's symbol and period.
    CString NotificationKey() const;

    // The rows edited (keys only).
    std::set<int> EditedRows;
    CGridCtrl Grid;
    int AllRecords = 0;
    CChartView* View = nullptr;
    // Each listed record's time key ("YYYYMMDDHHMMSS"), from its date.
    std::map<int, CStringA> RecordKeys;

protected:
    afx_msg void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    afx_msg void OnClearButton() { OnClearChanges(); }
    DECLARE_MESSAGE_MAP()

private:
    bool HasVolume() const;
};
