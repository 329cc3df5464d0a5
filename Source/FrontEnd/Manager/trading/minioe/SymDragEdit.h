// CSymDragEdit: the symbol and side fields of the mini order entry form. A
// symbol edit whose left-button press also reaches its parent, at the same
// screen point, so that the form starts its mouse gestures from these
// fields as from any other place.
#pragma once

#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"

class CSymDragEdit : public CSymbolEdit {
public:
    CSymDragEdit() = default;
    ~CSymDragEdit() override = default;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
