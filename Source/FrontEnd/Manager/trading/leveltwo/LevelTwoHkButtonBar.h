// The Level 2 window's hot button bar. Manager runs in manager mode, so the
// bar never makes a button: it answers a size of 0 by 0 and stays hidden.
// It carries the window's hot button settings (HkButtons, NumHkButtonRows)
// so that a load and a save keep them as they were, and passes its right
// button and mouse moves on to the view.
//
// Included by LevelTwoBars.h after CL2DialogBar.
#pragma once

#include "FrontEnd/Manager/trading/ticket/HkButtonRecords.h"

class CL2HkButtonBar : public CL2DialogBar {
public:
    static constexpr int MaxKeyText = 4096;

    // The section's HkButtons and NumHkButtonRows (default 1).
    void LoadSettings(const CString& fileName);
    void SaveSettings(const CString& fileName) const;
    // No buttons in manager mode.
    void BuildButtons() {}
    // 0 by 0 unless stretched: then the long side 32767 and the other the
    // bar's own size (which stays 0).
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;

    HkButtonEntries Buttons{};
    int NumRows = 1;
    int BarWidth = 0, BarHeight = 0;

protected:
    afx_msg void OnRButtonDown(UINT flags, CPoint point) { ForwardMouse(WM_RBUTTONDOWN, flags, point); }
    afx_msg void OnMouseMove(UINT flags, CPoint point) { ForwardMouse(WM_MOUSEMOVE, flags, point); }
    afx_msg void OnRButtonUp(UINT flags, CPoint point) { ForwardMouse(WM_RBUTTONUP, flags, point); }
    DECLARE_MESSAGE_MAP()
};
