// CToolBar: a row of buttons with images from one bitmap (a TOOLBAR
// resource and the BITMAP of the same id). A click sends the button's
// command to the owner frame like a menu command; on idle the buttons take
// their states from the update handlers (a command nobody handles is
// disabled).
#pragma once

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ControlBar.h"

#include <vector>

#define TBBS_BUTTON 0x0000
#define TBBS_SEPARATOR 0x0001
#define TBBS_CHECKBOX 0x0002
#define TBBS_GROUP 0x0004
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_CHECKED 0x0100
#define TBBS_PRESSED 0x0200
#define TBBS_DISABLED 0x0400
#define TBBS_INDETERMINATE 0x0800
// A button TB_HIDEBUTTON hid: it takes no room and cannot be clicked.
#define TBBS_HIDDEN 0x1000
// wParam the command, LOWORD(lParam) TRUE to hide, FALSE to show; TRUE when
// the toolbar has the button.
#ifndef TB_HIDEBUTTON
#define TB_HIDEBUTTON (WM_USER + 4)
#endif
// Control styles of CreateEx (kept in the window's style). A flat bar draws
// its buttons without edges and raises the one under the mouse; a
// custom-erase bar asks its parent at CDDS_PREERASE before it fills its
// background (CDRF_SKIPDEFAULT: the parent painted it).
#ifndef TBSTYLE_FLAT
#define TBSTYLE_FLAT 0x0800
#endif
#ifndef TBSTYLE_CUSTOMERASE
#define TBSTYLE_CUSTOMERASE 0x2000
#endif

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
        CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);
    BOOL LoadToolBar(LPCTSTR lpszResourceName);
    BOOL LoadToolBar(UINT nIDResource);
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource);
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // The buttons' images from an image list that stays the caller's (null:
    // the bar's bitmap again); button image i is image i of the list. The
    // previous list.
    HIMAGELIST SetImageList(HIMAGELIST list);
    HIMAGELIST GetImageList() const { return m_hImageList; }

protected:
    // The width of item `index` (not hidden); `standard` is the separator's
    // or the button size's. A bar with buttons of their own widths
    // overrides it.
    virtual int ItemWidth(int index, int standard) const { return standard; }
    // Button `index` under the mouse of a flat bar.
    bool IsButtonHot(int index) const { return index >= 0 && index == m_hot; }
    // Button `index` pushed in: checked, or held down by the mouse.
    bool IsButtonPushed(int index) const;
    // The frame of button `index` in `r` for its state, as the bar draws it:
    // sunken while pushed in, raised while hot and enabled, none otherwise.
    void DrawButtonFrame(CDC& dc, int index, const RECT& r) const;
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnHideButton(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    struct Button {
        UINT id = 0;
        UINT style = 0;
        int image = -1;
    };
    std::vector<Button> m_buttons;
    CSize m_sizeButton;
    CSize m_sizeImage;
    HBITMAP m_hBitmap;
    int m_pressed;
    // The button under the mouse of a flat bar, or -1.
    int m_hot = -1;
    HIMAGELIST m_hImageList = nullptr;
    int HitTest(CPoint point) const;
    LRESULT CustomDraw(HDC dc, DWORD stage, const RECT& rect);
};
