// CMailRecipientDlgBar: the messenger's recipient bar (dialog 243): the
// recipient kind (1004: "All", "Managers", "Super Managers", "Specific";
// a trader station sees only "Specific", disabled), the trader (1011,
// enabled with "Specific"), "Send" (1002) and "Clear" (1206). A
// right-button drag on the bar moves the messenger; a right click opens
// its window menu.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/QelDlgBar.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"

class CMailMsgFrame;

class CMailRecipientDlgBar : public CQelDlgBar {
public:
    static constexpr UINT KindId = 1004, TraderLabelId = 1026, TraderId = 1011, SendId = 1002, ClearId = 1206;

    explicit CMailRecipientDlgBar(CMailMsgFrame& frame);
    // After the bar's window exists: the kinds by the station's type.
    void InitRecipients();
    CString KindText() const;
    CString TraderText() const;
    // The StationType code of a kind text; 0 for another text.
    static char KindCode(const CString& kind);

    CQelCombo Kinds;
    CTraderCombo Trader;

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg void OnUpdateTrader(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAlways(CCmdUI* pCmdUI);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CMailMsgFrame& m_frame;
    CHeaderFrameDrag m_drag{CHeaderFrameDrag::ClickBox::OpenRightBottom};
};
