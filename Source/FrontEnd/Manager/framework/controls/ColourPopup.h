// CColourPopup: the palette window of the colour button. Forty named colours
// in eight columns, an optional "Automatic" box above them (the default
// colour) and an optional "More Colors..." box below them (the colour
// dialog). It reports to its button with the messages below, all sent, and
// deletes itself when its window is destroyed.
#pragma once

#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/ToolTip.h"
#include "Platform/Gui/Wnd.h"

#define WM_COLOUR_SELCHANGE (WM_USER + 1001)
#define WM_COLOUR_DROPDOWN (WM_USER + 1002)
#define WM_COLOUR_CLOSEUP (WM_USER + 1003)
#define WM_COLOUR_SELENDOK (WM_USER + 1004)
#define WM_COLOUR_SELENDCANCEL (WM_USER + 1005)

struct ColourTableEntry {
    COLORREF crColour;
    const wchar_t* szName;
};

class CColourPopup : public CWnd {
public:
    // Indexes besides the cells 0 to 39.
    static constexpr int kNone = -1;
    static constexpr int kCustomBox = -2;
    static constexpr int kDefaultBox = -3;
    static const ColourTableEntry m_crColours[40];

    CColourPopup();
    ~CColourPopup() override;

    // Allocate the popup with new: it deletes itself when its window goes,
    // and also when the window cannot be made (FALSE, the object gone).
    BOOL Create(CPoint p, COLORREF crColour, CWnd* pParentWnd, LPCTSTR szDefaultText = nullptr,
        LPCTSTR szCustomText = nullptr);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int GetHotIndex() const { return m_nHotIndex; }
    int GetChosenIndex() const { return m_nChosenIndex; }
    CRect GetWindowRectangle() const { return m_rcWindow; }
    BOOL GetCellRect(int nIndex, RECT& rect) const;

protected:
    void Initialise();
    int GetIndex(int row, int col) const;
    int GetRow(int nIndex) const;
    int GetColumn(int nIndex) const;
    int FindCellFromColour(COLORREF crColour) const;
    void SetWindowSize();
    void CreateToolTips();
    void DrawCell(CDC* pDC, int nIndex);
    void ChangeSelection(int nIndex);
    void EndSelection(int nMessage);
    // Whether a box index stands for a box that is shown.
    bool HasBox(int nIndex) const;
    int KeyTarget(UINT nChar) const;
    // Runs the colour dialog from the initial colour; true with a colour chosen.
    virtual bool RunColourDialog(COLORREF& crChosen);
    // The window's WM_NCDESTROY ends here: the popup deletes itself.
    void PostNcDestroy() override;

    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg BOOL OnQueryNewPalette();
    afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
    DECLARE_MESSAGE_MAP()

    int m_nColourCount = 40;
    int m_nColumns = 8;
    int m_nRows = 5;
    int m_nCellSize = 18;
    int m_nMargin = 2;
    int m_nHotIndex = kNone;
    int m_nChosenIndex = kNone;
    CRect m_rcDefaultBox;
    CRect m_rcCustomBox;
    CRect m_rcWindow;
    CFont m_font;
    // The table colours, realised when drawing on a palette device.
    CPalette m_palette;
    CToolTipCtrl m_toolTip;
    CString m_strDefaultText;
    CString m_strCustomText;
    COLORREF m_crInitialColour = 0;
    COLORREF m_crColour = 0;
    CWnd* m_pButton = nullptr;
    BOOL m_bDialogOpen = FALSE;
    // Set once the end has been reported, so that no second end follows.
    BOOL m_bEnded = FALSE;
};
