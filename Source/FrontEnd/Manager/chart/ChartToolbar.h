// CChartToolbar: the chart frame's dark toolbar (control 3333, toolbar
// 1476): the "Actions" and "Chart" buttons with their pop-ups of menu 573,
// the period box (40604) with the eight quick period buttons, the
// indicator box (40693) with "Add Indicator", and the navigation buttons.
// Filled with RGB(45, 45, 45); button texts RGB(230, 230, 230).
#pragma once

#include "Platform/Gui/ToolBar.h"

class CChartFrame;

class CChartToolbar : public CToolBar {
public:
    static constexpr int PeriodBoxWidth = 77, IndicatorBoxWidth = 191, ImageButtonWidth = 23;
    // The two boxes on their placeholders, the period box filled with the
    // fifteen periods and its first entry selected.
    void CreateBoxes(CChartFrame& frame);
    // The index of the item of command `id` (buttons and placeholders).
    int IndexOf(UINT id) const;
    // Where the box of placeholder `id` goes, in the toolbar's coordinates.
    CRect BoxRect(UINT id, int dropHeight) const;
    // The index of the image of an image button, -1 for a text button.
    int ImageIndexOf(UINT id) const;
    static constexpr COLORREF Fill = RGB(45, 45, 45), Text = RGB(230, 230, 230), HotText = RGB(30, 30, 30);
    // The text of a text button ("Actions", "Chart", "1" ... "W"); null for
    // an image button.
    static LPCTSTR ButtonText(UINT id);
    // The dark text of a hot or pressed button needs the newer system (the
    // application core's operating-system flag).
    static bool NewerSystem();
    // The pop-up of menu 573 a drop-down button opens: 0 "Actions", 1
    // "Chart", -1 none.
    static int PopupOf(UINT id);
    // Shows the pop-up of `id` under its button, owned by the frame.
    void DropDown(UINT id);
    // Shows or hides the eight quick period buttons.
    void ShowPeriodButtons(bool show);
    // The tooltip of an image button: the part after "\n" of the string
    // with the command's id; empty for the other buttons.
    static CString TipText(UINT id);
    // The image button under `point` (client coordinates) as a tool of its
    // own rectangle; -1 elsewhere.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The buttons' states, then the two boxes' (enabled while the chart
    // holds records).
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    int Paints = 0;

protected:
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    int ItemWidth(int index, int standard) const override;
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    // The toolbar does not read the system's settings again.
    afx_msg LRESULT OnWinIniChange(WPARAM, LPARAM) { return 0; }
    DECLARE_MESSAGE_MAP()
};
