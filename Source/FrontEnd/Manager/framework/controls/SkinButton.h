// CSkinButton: a button that paints itself in the skin through an offscreen
// image the size of its client area: push buttons, check boxes, radio
// buttons (anti-aliased) and group boxes, by the low word of its style. The
// image is made again whenever the client size changes. The Classic build
// leaves the button to the system.
#pragma once

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/StdCtrl.h"

class CSkinButton : public CButton {
public:
    CSkinButton();
    ~CSkinButton() override;

    BOOL SubclassDlgItem(UINT nID, CWnd* pParent) { return CButton::SubclassDlgItem(nID, pParent); }

    int m_bMouseOver = 0;
    COLORREF m_crBkgrnd = RGB(68, 68, 68);
    COLORREF m_crText = RGB(230, 230, 230);

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void PaintPush(CDC& dc, const CRect& client, UINT kind, bool enabled, bool down);
    void PaintCheck(CDC& dc, const CRect& client, bool enabled, bool pushed, bool checked);
    void PaintRadio(CDC& dc, const CRect& client, bool enabled, bool checked);
    void PaintGroup(CDC& dc, const CRect& client, bool enabled);
    void PaintLabel(CDC& dc, CRect text, bool enabled);

    CDC m_memDC;
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
    CSize m_imageSize{0, 0};
    bool m_bRebuild = true;
};
