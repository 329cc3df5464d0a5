// CQelHyperLink: a static text that shows a link. Clicking it sends the
// registered window message "WM_QELHYPERLINK_CLICKED" to the parent and
// opens the target; only secure web addresses (https) are ever opened, since
// the target may come from a server.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/ToolTip.h"

class CQelHyperLink : public CStatic {
public:
    CQelHyperLink() = default;

    // The registered message sent to the parent on a click (wParam: the
    // control's id).
    static UINT ClickedMessage();
    // Whether a target may be opened: an absolute https address.
    static bool IsSafeUrl(const CString& url);

    // Sets the target; when the window exists the control is sized to its
    // text and its tooltip shows the target.
    void SetURL(const CString& url);
    CString GetURL() const { return m_url; }
    // What the tooltip shows (the target once SetURL ran on the window).
    CString GetToolTipText() const;
    // Sizes the control to its text.
    void PositionWindow();
    // What a click does: tells the parent, then opens the target when it is
    // safe. False when the target was not opened.
    bool Follow();

    // Opens a safe target; tests replace it. The default hands the address to
    // the desktop's opener.
    static bool (*OpenUrl)(const CString& url);

    // The colour of the link's text.
    static constexpr COLORREF LinkColour = RGB(0, 102, 204);

protected:
    void PreSubclassWindow() override;
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    CString m_url;
    CToolTipCtrl m_tip;
    CFont m_underlined;
};
