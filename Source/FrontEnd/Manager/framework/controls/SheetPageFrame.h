// The page area of a tree property sheet: an optional caption bar with the
// selected node's text and icon, and a message (the empty-page text) drawn
// where no page shows. CSheetPageFrame holds and draws them into a window a
// derived class supplies; CSheetPageFrameDefault is that window.
#pragma once

#include "Platform/Gui/Afx.h"
#include "Platform/Gui/ImageList.h"

class CSheetPageFrame {
public:
    CSheetPageFrame() = default;
    virtual ~CSheetPageFrame() = default;
    CSheetPageFrame(const CSheetPageFrame&) = delete;
    CSheetPageFrame& operator=(const CSheetPageFrame&) = delete;

    virtual BOOL CreateFrameWnd(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) = 0;
    virtual CWnd* GetFrameWnd() = 0;

    // Each setter stores its value and, once the window exists, repaints
    // (with erase) the part it affects.
    virtual void SetCaptionVisible(BOOL bVisible);
    virtual void SetCaptionHeight(int nHeight);
    virtual void SetCaption(LPCTSTR lpszCaption, HICON hIcon = nullptr);
    virtual void SetMessageText(LPCTSTR lpszText);
    virtual DWORD SetMessageFormat(DWORD dwFormat);

    virtual void Paint(CDC* pDC);
    virtual CRect GetMessageRect();
    virtual void DrawMessage(CDC* pDC, CRect rect, LPCTSTR lpszMsg, DWORD dwFormat);
    virtual CRect GetCaptionRect();
    virtual void DrawCaption(CDC* pDC, CRect rect, LPCTSTR lpszCaption, HICON hIcon);

    BOOL IsCaptionVisible() const { return m_bShowCaption; }
    int GetCaptionHeight() const { return m_nCaptionHeight; }
    CString GetCaption(HICON* pIcon = nullptr) const
    {
        if (pIcon != nullptr)
            *pIcon = m_hCaptionIcon;
        return m_strCaption;
    }
    CString GetMessageText() const { return m_strMsg; }
    DWORD GetMessageFormat() const { return m_dwMsgFormat; }

protected:
    // The client rectangle of the frame window (empty without one).
    CRect FrameClientRect();
    void InvalidateFrame(const CRect& rect);

    BOOL m_bShowCaption = FALSE;
    int m_nCaptionHeight = 0;
    CString m_strCaption;
    HICON m_hCaptionIcon = nullptr; // not owned
    CString m_strMsg;
    DWORD m_dwMsgFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
};

class CSheetPageFrameDefault : public CWnd, public CSheetPageFrame {
public:
    CSheetPageFrameDefault() = default;
    ~CSheetPageFrameDefault() override;

    BOOL CreateFrameWnd(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;
    CWnd* GetFrameWnd() override { return this; }
    void SetCaption(LPCTSTR lpszCaption, HICON hIcon = nullptr) override;
    CRect GetMessageRect() override;
    CRect GetCaptionRect() override;
    void DrawCaption(CDC* pDC, CRect rect, LPCTSTR lpszCaption, HICON hIcon) override;

    // Vertical 1-pixel lines from left to right inclusive, each channel
    // moving linearly from `clrFrom` towards `clrTo` (truncated).
    static void FillGradientH(CDC* pDC, const CRect& rect, COLORREF clrFrom, COLORREF clrTo);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    // The caption icon, one image.
    CImageList m_ilCaption;
};
