// CThemedCbButton: a push button painted, while visual styles are on, as the
// drop-down button of a combo box (border and arrow), without text or image.
#pragma once

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/StdCtrl.h"

class CThemedCbButton : public CButton {
    DECLARE_DYNAMIC(CThemedCbButton)
public:
    CThemedCbButton() = default;
    ~CThemedCbButton() override = default;

    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
