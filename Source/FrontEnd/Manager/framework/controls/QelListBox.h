// CQelListBox and CQelCheckListBox: the program's list and check-list
// boxes, used like the system's; in the dark skin they paint the skin
// border over the system's (inner frame: window background, button face
// while disabled).
#pragma once

#include "Platform/Gui/StdCtrl.h"

class CQelListBox : public CListBox {
public:
    CQelListBox() = default;
    ~CQelListBox() override = default;

protected:
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()
};

class CQelCheckListBox : public CCheckListBox {
public:
    CQelCheckListBox() = default;
    ~CQelCheckListBox() override = default;

    // Every item gets the check (the "Select All" and "Clear All" buttons).
    void CheckAll(int check);

protected:
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()
};

namespace qel::skin {
// The border of the lists and the address field: Default, then the skin
// frames by the enabled state.
void PaintListBorder(CWnd& wnd);
} // namespace qel::skin
