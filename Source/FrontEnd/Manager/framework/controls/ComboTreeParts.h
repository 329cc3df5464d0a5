// The parts of a ComboTree: its display-only text field, its owner-drawn
// drop-down arrow and the hook on its parent window while the tree is open.
#pragma once

#include "FrontEnd/Manager/framework/controls/CtSubclassWnd.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/StdCtrl.h"

class ComboTree;

// Shows the selected item's text; typing, pasting, cutting and clearing
// change nothing, and a click opens or accepts instead of placing a caret.
// While the focus is on the combo the face shows in the selection colours.
class ComboTreeEdit : public CEdit {
    DECLARE_DYNAMIC(ComboTreeEdit)
public:
    ComboTreeEdit() = default;
    void SetCombo(ComboTree* pCombo) { m_pCombo = pCombo; }

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnNoEdit(WPARAM wParam, LPARAM lParam);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnSetFocusReflect();
    afx_msg void OnKillFocusReflect();
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    static void FaceColours(bool highlighted, COLORREF& back, COLORREF& text);
    ComboTree* m_pCombo = nullptr;
    CBrush m_highlightBrush;
    CBrush m_windowBrush;
};

// The drop-down arrow: the theme's scroll bar down arrow while visual
// styles are on, else the classic frame control.
class ComboTreeButton : public CButton {
    DECLARE_DYNAMIC(ComboTreeButton)
public:
    ComboTreeButton() = default;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()
};

// On the parent window while the tree is open: a click, a move, a system
// key or command, or a menu or accelerator command (WM_COMMAND without a
// control) cancels the tree; a control's notification does not.
class ComboTreeHook : public CCtSubclassWnd {
public:
    ComboTreeHook() = default;
    void SetComboTree(HWND hParent, ComboTree* pCombo)
    {
        m_hParentWnd = hParent;
        m_pCombo = pCombo;
    }
    bool IsSet() const { return m_hParentWnd != nullptr && m_pCombo != nullptr; }
    void HookParent();
    void UnhookParent();
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    static void FaceColours(bool highlighted, COLORREF& back, COLORREF& text);
    ComboTree* m_pCombo = nullptr;
    HWND m_hParentWnd = nullptr;
};
