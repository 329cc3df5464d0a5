// CQelTreeCtrl and CQelTreeView: the program's trees, used like the
// system's; in the dark skin they draw their own expand buttons on the dark
// background (an outlined right-pointing triangle for a collapsed item, a
// filled lower-right triangle for an expanded one).
#pragma once

#include "Platform/Gui/TreeCtrl.h"

class CQelTreeCtrl : public CTreeCtrl {
    DECLARE_DYNAMIC(CQelTreeCtrl)
public:
    CQelTreeCtrl() = default;
    ~CQelTreeCtrl() override = default;

    // The reflected NM_CUSTOMDRAW handler; a derived tree that answers the
    // notification itself passes the item post-paint stage on.
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);

protected:
    DECLARE_MESSAGE_MAP()
};

class CQelTreeView : public CTreeView {
    DECLARE_DYNCREATE(CQelTreeView)
public:
    CQelTreeView() = default;
    ~CQelTreeView() override = default;

    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);

protected:
    DECLARE_MESSAGE_MAP()
};

namespace qel::skin {
// The expand-button custom draw of both trees, for the tree window.
LRESULT DrawTreeButtons(HWND tree, NMHDR* pNMHDR);
} // namespace qel::skin
