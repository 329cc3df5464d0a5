// The messenger's two panes, edit views over the platform's edit control:
// the read-only in-box of received and sent mail, and the out-box in which
// a message (at most 250 characters) is written.
#pragma once

#include "FrontEnd/Manager/market/messenger/MailFrame.h"
#include "Platform/Gui/EditView.h"
#include "Platform/Gui/GdiObject.h"

// What both panes share: their colours, through the edit's reflected
// control colour.
class CMailPane : public CEditView {
    DECLARE_DYNAMIC(CMailPane)
public:
    // The background brush made again from the colours.
    void SetColours(COLORREF back, COLORREF fore);
    CString Text() const;

    CMailMsgFrame* Frame = nullptr;
    COLORREF Back = RGB(255, 255, 255), Fore = RGB(0, 0, 0);

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    CBrush m_brush;
};

class CMailInView : public CMailPane {
    DECLARE_DYNCREATE(CMailInView)
public:
    void OnInitialUpdate() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The line of a mail at the end of the text.
    void AppendLine(const CString& line);
};

class CMailOutView : public CMailPane {
    DECLARE_DYNCREATE(CMailOutView)
public:
    void OnInitialUpdate() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
};
