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

class CQelListView : public CListView {
    DECLARE_DYNCREATE(CQelListView)
public:
    CQelListView() = default;
    ~CQelListView() override = default;

protected:
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()
};
