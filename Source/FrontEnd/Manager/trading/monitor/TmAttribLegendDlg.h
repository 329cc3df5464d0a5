// CTmAttribLegendDlg: the small modeless window that explains the letters of
// the attribute columns, one key and one description a row, either for
// orders ("Order Attributes Legend") or for executions ("Trade Attributes
// Legend"). The letters are those TmRows.cpp writes into the columns; the
// two must stay in step.
//
// The monitor frame opens at most one legend of each kind and remembers it
// (CSingleMonitorFrame::OpenLegend); OK, Cancel and the close box destroy
// the window, which then clears the frame's pointer and deletes itself. A
// frame that closes destroys its legends with it.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Gui/Dialog.h"

#include <vector>

class CSingleMonitorFrame;

// One row of a legend: the key, and the description's string (0: the
// fixed English text).
struct TmLegendEntry {
    LPCTSTR Key;
    UINT StringId;
    LPCTSTR Text;
};
const std::vector<TmLegendEntry>& TmTradeLegend();
const std::vector<TmLegendEntry>& TmOrderLegend();
// The description in the current language.
CString TmLegendDescription(const TmLegendEntry& entry);

class CTmAttribLegendDlg : public CDialog {
public:
    static constexpr UINT IDD = 267;
    static constexpr UINT TradeTitle = 3915, OrderTitle = 3916;

    CTmAttribLegendDlg(CSingleMonitorFrame* frame, bool trade);
    ~CTmAttribLegendDlg() override;

    bool IsTradeLegend() const { return m_trade; }

    CQelListCtrl List;

    BOOL OnInitDialog() override;
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void PostNcDestroy() override;
    afx_msg void OnClose() { DestroyWindow(); }
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CSingleMonitorFrame* m_frame;
    bool m_trade;
    HICON m_icon = nullptr;
};
