// CAlgoDeskBar: the algo window's desk order bar (template 619 of the
// order-ticket parts, bar 503, under the quote bar): the desk orders dropped
// on the window, in a sorted list (trading/ticket/DeskOrderList.h). The
// chosen one drives the form: its symbol and side must match an order's
// (AlgoSend.cpp), and the list follows its fills.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "Platform/Gui/ControlBar.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/ToolTip.h"

class CAlgoFrame;
class COrderUpdateItem;
class COrderUpdateMsg;

class CAlgoDeskBar : public CDialogBar {
public:
    BOOL Create(CAlgoFrame* frame, UINT id);
    CComboBox* Box();
    // The cache's order of the number listed and chosen (added when it is
    // not listed yet); the form fills from it and the window takes its
    // symbol. Refused with a message for an unknown or non-equity order.
    void SelectDeskOrder(int number);
    void OnDeskOrderSelChange();
    // A listed order's fill: the entry shows its new figures, or goes when
    // nothing is left (the chosen one's end lets the symbol go).
    void OnDeskOrderUpdate(const COrderUpdateMsg& msg, const COrderUpdateItem* item);
    static CString ToolTipFor(UINT id);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    // Steps 4 and 5 of a choice: the frame's desk order, the form, the
    // symbol.
    void TakeDeskOrder(COrderUpdateItem& order);
    CAlgoFrame* m_frame = nullptr;
    // The program's skinned list on the template's control.
    CQelCombo m_box;
    CToolTipCtrl m_toolTip;
};
