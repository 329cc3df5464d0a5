// CQelListCtrl: the program's list control in report view, with its header
// control CQelHeaderCtrl, used like the system's (columns, items, item data,
// states and a sort callback). Taking over a template's control also takes
// over its header, so that both draw in the application's theme; in the
// dark skin the list paints the skin border over the system's.
//
// CQelListView: the base of the list windows, a list view with the same
// border.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "Platform/Gui/ListCtrl.h"

class CQelListCtrl : public CListCtrl {
public:
    CQelListCtrl() = default;
    ~CQelListCtrl() override = default;

    CQelHeaderCtrl& Header() { return m_header; }
    // A list made here takes over its header as a template's list does.
    BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;
    using CListCtrl::CreateEx;

protected:
    void PreSubclassWindow() override;
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()

private:
    void TakeOver();
    CQelHeaderCtrl m_header;
};

// The bottom of a list's last row in its client area; without rows the
// bottom of its header (0 without a shown header).
int ListRowsBottom(CListCtrl& list, CWnd* header);
// The background of a list whose rows paint themselves: a 2-pixel strip
// along the left edge and one under the header, and all below the last
// row, in the list's background colour.
void EraseListMargins(CDC& dc, CListCtrl& list, CWnd* header);

class CQelListView : public CListView {
    DECLARE_DYNCREATE(CQelListView)
public:
    CQelListView() = default;
    ~CQelListView() override = default;

protected:
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()
};
