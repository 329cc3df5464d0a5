// CQelDateTimeCtrl: the skinned date and time field. It paints itself (the
// value, the check box of DTS_SHOWNONE and a strip of buttons at the right)
// and by default works as an up-down field: the calendar is refused and a
// click on the upper or lower half of the strip posts VK_UP or VK_DOWN to
// the field itself, stepping its selected part. With m_bDropDown the
// calendar works and the strip shows a drop-down arrow. The Classic build
// keeps only the calendar refusal.
#pragma once

#include "Platform/Gui/DateTimeCtrl.h"

class CQelDateTimeCtrl : public CDateTimeCtrl {
public:
    CQelDateTimeCtrl() = default;
    ~CQelDateTimeCtrl() override = default;

    // The strip part under a client point: 0 none (outside the strip or on
    // its exact middle row), 1 the lower half, 2 the upper half.
    int HitPart(CPoint point) const;

    bool m_bDropDown = false;
    int m_nHotPart = 0;

protected:
    void PreSubclassWindow() override {}
    afx_msg void OnPaint();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnDropDown(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnDateTimeChange(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
