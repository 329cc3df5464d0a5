// CQelDlgBar: a dialog bar whose value field (the edit id, and the edit
// part 1001 of a combo box) is drawn on the edit colour; a click on the bar
// is posted on to the parent.
#pragma once

#include "Platform/Gui/ControlBar.h"
#include "Platform/Gui/GdiObject.h"

class CQelDlgBar : public CDialogBar {
public:
    CQelDlgBar();
    ~CQelDlgBar() override;

    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID, int editId);
    using CDialogBar::Create;
    // Makes the brush again after the owner changed the edit colour.
    void UpdateEditBrush();

    int m_nEditId = -1;
    COLORREF m_crEdit;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    HBRUSH m_hEditBrush = nullptr;
};
