// CMFCEditBrowseCtrl: an edit control with a push button at its right end,
// in the edit's non-client area, as the class library's browse edit. Only
// the default mode is offered: a click on the button calls OnBrowse, which
// a derived class overrides; the file and folder modes are not built.
//
// The button takes the edit's right end inside its border: the client area
// (the text) ends where the button begins. It shows the image given with
// SetBrowseButtonImage, else the label. A press on the button captures the
// mouse; the release over the button is the click.
#pragma once

#include "Platform/Gui/StdCtrl.h"

class CMFCEditBrowseCtrl : public CEdit {
    DECLARE_DYNAMIC(CMFCEditBrowseCtrl)
public:
    enum BrowseMode { BrowseMode_None, BrowseMode_Default };

    CMFCEditBrowseCtrl() = default;
    ~CMFCEditBrowseCtrl() override;

    // Shows (or hides) the button; the edit's frame is recalculated at once.
    void EnableBrowseButton(BOOL bEnable = TRUE, LPCTSTR szLabel = L"...");
    // The button's image; with bAutoDestroy the edit frees the icon when it
    // gets another one or goes.
    void SetBrowseButtonImage(HICON hIcon, BOOL bAutoDestroy = TRUE);
    BrowseMode GetMode() const { return m_mode; }
    HICON GetBrowseButtonImage() const { return m_icon; }
    // The button in window coordinates; empty while there is none.
    CRect GetButtonRect() const;

    // The button was clicked.
    virtual void OnBrowse() {}

protected:
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnCancelMode();
    DECLARE_MESSAGE_MAP()

private:
    int ButtonWidth() const;
    void FreeIcon();
    void EndPress(CPoint screen);

    BrowseMode m_mode = BrowseMode_None;
    CString m_label;
    HICON m_icon = nullptr;
    bool m_ownsIcon = false;
    bool m_pressed = false;
    CRect m_button;     // window coordinates, set by WM_NCCALCSIZE
};
