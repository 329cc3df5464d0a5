// CQelStatic: a static text with its own colours, font and alignment, and
// an optional skin border (a dark line at its right, or a full frame).
// DrawSkinBorder repaints it at once in its parent's DC, so a bar shows a
// new value without waiting for the next paint.
//
// CGradStatic: a level meter, a green-to-red gradient filled up to a
// fraction of its width, drawn through an offscreen image the size of its
// client area.
#pragma once

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/StdCtrl.h"

class CQelStatic : public CStatic {
public:
    CQelStatic();
    ~CQelStatic() override = default;

    void SetTextColor(COLORREF colour) { m_crText = colour; }
    COLORREF GetTextColor() const { return m_crText; }
    void SetBkgrndColor(COLORREF colour) { m_crBkgrnd = colour; }
    COLORREF GetBkgrndColor() const { return m_crBkgrnd; }
    // An icon drawn before the text (not owned; null: none).
    void SetFieldIcon(HICON icon) { m_icon = icon; }
    HICON GetFieldIcon() const { return m_icon; }
    // An indicator's look (its icon, colours and text) shown and painted at
    // once; false, with nothing touched, when the field shows that look
    // already.
    bool ShowIndicator(HICON icon, COLORREF back, COLORREF text, const CString& caption);
    void SetFont(LOGFONT& font);
    using CWnd::SetFont;
    void PaintText(CDC* pDC, CRect& rect);
    void DrawSkinBorder();

    int m_nAlign = 1;
    bool m_bRightLine = false;
    bool m_bFrame = false;

protected:
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()

private:
    // The border rings over B (window coordinates of the DC); returns the
    // rectangle left for the text.
    CRect PaintBorder(CDC& dc, CRect bounds, bool always);

    CFont m_font;
    COLORREF m_crText;
    COLORREF m_crBkgrnd;
    HICON m_icon = nullptr;
};

class CGradStatic : public CStatic {
    DECLARE_DYNAMIC(CGradStatic)
public:
    CGradStatic();
    ~CGradStatic() override;

    double m_dLevel = 0.0;
    COLORREF m_crBkgrnd;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CDC m_memDC;
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
    CSize m_imageSize{0, 0};
    bool m_bRebuild = true;
};
