// CMFCButton: a push button whose face is filled with a chosen colour (the
// colour swatches of the pickers). It draws itself (BS_OWNERDRAW, also when
// it takes over a template's button): the face colour, a raised edge, sunken
// while pressed, the caption centred and the focus rectangle. The process's
// button theming switch is kept for callers that turn it off; the face shows
// either way.
#pragma once

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/StdCtrl.h"

class CMFCButton : public CButton {
    DECLARE_DYNAMIC(CMFCButton)
public:
    CMFCButton() = default;

    // CLR_DEFAULT: the system's button face.
    void SetFaceColor(COLORREF colour, BOOL redraw = TRUE);
    COLORREF GetFaceColor() const { return m_face; }

    static void EnableWindowsTheming(BOOL enable) { s_theming = enable != FALSE; }
    static BOOL IsWindowsThemingEnabled() { return s_theming ? TRUE : FALSE; }

    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;

private:
    COLORREF m_face = CLR_DEFAULT;
    static inline bool s_theming = true;
};
