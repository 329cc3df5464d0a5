// CQelSpinButtonCtrl: the up-down control painted in the skin: a bordered
// dark field with two small arrows, the half under the pointer filled with
// the hot colour. The Classic build leaves it to the system.
#pragma once

#include "Platform/Gui/SpinButtonCtrl.h"

class CQelSpinButtonCtrl : public CSpinButtonCtrl {
public:
    CQelSpinButtonCtrl() = default;
    ~CQelSpinButtonCtrl() override = default;

    BOOL SubclassDlgItem(UINT nID, CWnd* pParent) { return CSpinButtonCtrl::SubclassDlgItem(nID, pParent); }
    // The half under a client point: 0 none (outside, or exactly on the
    // middle line), 1 the lower (left) half, 2 the upper (right) half.
    int HitPart(CPoint point) const;

    int m_nHotPart = 0;

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// The step of a UDN_DELTAPOS notification signed so that the up (or right)
// arrow, and the Up key in an arrow-keys buddy, give a positive value
// whichever way the sending control's range runs (the default range runs
// from 100 down to 0, where the up arrow reports a negative iDelta).
int SpinUpDelta(const NMHDR* header);
// The same as a direction: 1 up, -1 down, 0 for no step.
int SpinUpDirection(const NMHDR* header);

namespace qel::skin {
// The small arrows of the spin and picker strips: rows of 5, 3 and 1 pixels
// centred on cx, the widest at y0 (up, narrowing upwards) or y1 (down).
void DrawUpArrow(CDC& dc, int cx, int y0, COLORREF colour);
void DrawDownArrow(CDC& dc, int cx, int y1, COLORREF colour);
} // namespace qel::skin
