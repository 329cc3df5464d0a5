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

#include "FrontEnd/Manager/framework/AttribLegendDlg.h"

#include <vector>

class CSingleMonitorFrame;

using TmLegendEntry = LegendEntry;
const std::vector<TmLegendEntry>& TmTradeLegend();
const std::vector<TmLegendEntry>& TmOrderLegend();
// The description in the current language.
inline CString TmLegendDescription(const TmLegendEntry& entry) { return LegendDescription(entry); }

class CTmAttribLegendDlg : public CAttribLegendDlg {
public:
    static constexpr UINT IDD = 267;
    static constexpr UINT TradeTitle = 3915, OrderTitle = 3916;

    CTmAttribLegendDlg(CSingleMonitorFrame* frame, bool trade);

    bool IsTradeLegend() const { return m_trade; }

protected:
    void OnGone() override;

private:
    CSingleMonitorFrame* m_frame;
    bool m_trade;
};
