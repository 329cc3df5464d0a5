// The smaller skinned wrappers: the progress bar (a bordered dark trough
// with a green bar), the tool bar (buttons over the button face), the
// address field (the skin border) and the property sheet (its tab strip
// taken over by a skinned tab control). The Classic build leaves the first
// three to the system and makes the sheet a plain one.
#pragma once

#include "Platform/Gui/IPAddressCtrl.h"
#include "Platform/Gui/ProgressCtrl.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/ToolBar.h"

#if !defined(QEL_CLASSIC)
#include "FrontEnd/Manager/framework/controls/QelTabCtrl.h"
#endif

class CQelProgressCtrl : public CProgressCtrl {
public:
    static constexpr COLORREF BarColour = RGB(64, 255, 64);

    CQelProgressCtrl() = default;
    ~CQelProgressCtrl() override = default;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CQelToolBar : public CToolBar {
public:
    CQelToolBar() = default;
    ~CQelToolBar() override = default;

protected:
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

class CQelIPAddressCtrl : public CIPAddressCtrl {
public:
    CQelIPAddressCtrl() = default;
    ~CQelIPAddressCtrl() override = default;

protected:
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()
};

class CQelPropertySheet : public CPropertySheet {
public:
    explicit CQelPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CQelPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CQelPropertySheet() override = default;

    BOOL OnInitDialog() override;

protected:
    DECLARE_MESSAGE_MAP()

#if !defined(QEL_CLASSIC)
public:
    CQelTabCtrl& Tabs() { return m_tab; }

private:
    CQelTabCtrl m_tab;
#endif
};
