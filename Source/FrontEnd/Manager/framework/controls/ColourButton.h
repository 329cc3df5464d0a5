// CColourButton: the colour picker of the settings dialogs. An owner-drawn
// push button showing the chosen colour as a swatch beside a drop arrow;
// a click opens a CColourPopup under it. The button stores what the popup
// reports, redraws and tells its parent (WM_COLOUR_* with its control id).
#pragma once

#include "FrontEnd/Manager/framework/controls/ColourPopup.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/StdCtrl.h"

class CDataExchange;

class CColourButton : public CButton {
    DECLARE_DYNCREATE(CColourButton)
public:
    CColourButton();
    ~CColourButton() override;

    COLORREF GetColor() const { return m_crColour; }
    void SetColor(COLORREF crColour);
    COLORREF GetDefaultColor() const { return m_crDefaultColour; }
    void SetDefaultColor(COLORREF crColour) { m_crDefaultColour = crColour; }
    const CString& GetDefaultText() const { return m_strDefaultText; }
    void SetDefaultText(LPCTSTR szDefaultText) { m_strDefaultText = szDefaultText ? szDefaultText : L""; }
    void SetCustomText(LPCTSTR szCustomText) { m_strCustomText = szCustomText ? szCustomText : L""; }
    BOOL GetTrackSelection() const { return m_bTrackSelection; }
    void SetTrackSelection(BOOL bTracking) { m_bTrackSelection = bTracking; }
    BOOL IsPopupOpen() const { return m_bPopupOpen; }

    // Fills and outlines in the colour the triangle (left, top), (right, top),
    // (centre, bottom); the integer has no effect.
    static void DrawArrow(CDC* pDC, RECT* pRect, int iDirection = 0, COLORREF clrArrow = RGB(0, 0, 0));

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // A button made in code is owner-drawn too, as one taken from a template.
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;

protected:
    void PreSubclassWindow() override;
    // The popup of one opening, without its window yet.
    virtual CColourPopup* NewPopup() { return new CColourPopup; }
    void SendToParent(UINT message, COLORREF crColour);
    void RedrawNow();

    afx_msg BOOL OnClicked();
    afx_msg LRESULT OnSelEndOK(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelEndCancel(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    COLORREF m_crColour = CLR_DEFAULT;
    COLORREF m_crDefaultColour;
    CString m_strDefaultText;
    CString m_strCustomText;
    BOOL m_bPopupOpen = FALSE;
    BOOL m_bTrackSelection = FALSE;
};

// Saving copies the button's colour into `crColour`; loading stores it in
// the button and redraws.
void DDX_ColourButton(CDataExchange* pDX, int nIDC, COLORREF& crColour);
