// CQelButton: an owner-drawn push button with a hover highlight (a light
// blue rim around a blue face while the pointer is over it), drawn in the
// visual style's frame when themes are active. The Classic build follows
// no pointer and fills a coloured button with a lighter gradient at the top.
#pragma once

#include "Platform/Gui/StdCtrl.h"

class CQelButton : public CButton {
public:
    CQelButton();
    ~CQelButton() override = default;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // How many of the three values are above 254.
    static int ColorsAtMax(int r, int g, int b);
    // The Classic gradient's light colour: 192 shared out among the channels
    // below 255, pass by pass, each raised at most to 255.
    static COLORREF LighterColour(COLORREF colour);

    int m_bMouseOver = 0;
    COLORREF m_crBkgrnd;
    COLORREF m_crText;

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void FillClassicFace(CDC& dc, const CRect& rect, bool themed);
};

namespace qel::skin {
// The hover rule of the buttons: whether the point lies in the client area,
// stored and repainted only when that changes.
void TrackButtonHover(CWnd& wnd, int& over, CPoint point);
} // namespace qel::skin
