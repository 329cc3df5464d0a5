// CQELChartToolBar: the main frame's toolbar (resource 129): the chart-kind
// box (0 line, 1 bars, 2 days) on its placeholder, then the zoom buttons and
// the buttons of the mouse modes, which show pressed while their mode is on.
#pragma once

#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/ToolBar.h"

class CQELChartToolBar : public CToolBar {
public:
    static constexpr int KindBoxWidth = 84;
    // The box on its placeholder, filled with the three kinds, "Line"
    // selected.
    bool CreateKindBox();
    CComboBox m_kindBox;

protected:
    int ItemWidth(int index, int standard) const override;
};
