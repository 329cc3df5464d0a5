// Property sheets: a dialog with a row of tabs, one page (a child dialog
// from a template) per tab, and the OK, Cancel, Apply and Help buttons.
//
// The sheet is a dialog window whose dialog procedure does what the
// Windows sheet does, through its PSM_* messages (so that a class derived
// from CPropertySheet can take one in its message map and pass it on with
// Default()). Pages are created the first time they are shown. Every change
// of page asks the page being left first (PSN_KILLACTIVE: a non-zero answer
// keeps it, the tab selection and the sheet stay where they are) and tells
// the new one (PSN_SETACTIVE). OK asks the active page to let go, sends
// PSN_APPLY to every page created so far and closes; Apply does the same
// without closing; Cancel asks the active page (PSN_QUERYCANCEL) and sends
// PSN_RESET to every created page. Idle time of the sheet's modal loop
// (WM_KICKIDLE) goes on to the active page unless the sheet's own message
// map takes it.
//
// CPropertySheet and CPropertyPage are the class library's wrappers: a
// page's PSN_* notifications become its virtual OnSetActive, OnKillActive,
// OnApply, OnReset and OnQueryCancel.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/TabCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <vector>


// ------------------------------------------------------------ Windows API
struct _PSP;
using HPROPSHEETPAGE = _PSP*;
struct PROPSHEETPAGE;
using LPFNPSPCALLBACK = UINT (*)(HWND hwnd, UINT uMsg, PROPSHEETPAGE* ppsp);

#define PSP_DEFAULT 0x00000000
#define PSP_DLGINDIRECT 0x00000001
#define PSP_USEHICON 0x00000002
#define PSP_USEICONID 0x00000004
#define PSP_USETITLE 0x00000008
#define PSP_RTLREADING 0x00000010
#define PSP_HASHELP 0x00000020
#define PSP_USEREFPARENT 0x00000040
#define PSP_USECALLBACK 0x00000080
#define PSP_PREMATURE 0x00000400

#define PSPCB_ADDREF 0
#define PSPCB_RELEASE 1
#define PSPCB_CREATE 2

struct PROPSHEETPAGE {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    LPCTSTR pszTemplate;
    LPCDLGTEMPLATE pResource;  // PSP_DLGINDIRECT
    HICON hIcon;               // PSP_USEHICON
    LPCTSTR pszIcon;           // PSP_USEICONID
    LPCTSTR pszTitle;          // PSP_USETITLE: the tab's text instead of the template's caption
    DLGPROC pfnDlgProc;
    LPARAM lParam;
    LPFNPSPCALLBACK pfnCallback;
    UINT* pcRefParent;
};
using LPPROPSHEETPAGE = PROPSHEETPAGE*;
using LPCPROPSHEETPAGE = const PROPSHEETPAGE*;
using PROPSHEETPAGEW = PROPSHEETPAGE;

#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_USEICONID 0x00000004
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_WIZARDHASFINISH 0x00000010
#define PSH_WIZARD 0x00000020
#define PSH_USEPSTARTPAGE 0x00000040
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_USECALLBACK 0x00000100
#define PSH_HASHELP 0x00000200
#define PSH_MODELESS 0x00000400
#define PSH_RTLREADING 0x00000800
#define PSH_WIZARDCONTEXTHELP 0x00001000
#define PSH_NOCONTEXTHELP 0x02000000

struct PROPSHEETHEADER {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    HICON hIcon;
    LPCTSTR pszCaption;   // a text, or a string resource id (MAKEINTRESOURCE)
    UINT nPages;
    UINT nStartPage;
    HPROPSHEETPAGE* phpage;
};
using LPPROPSHEETHEADER = PROPSHEETHEADER*;
using LPCPROPSHEETHEADER = const PROPSHEETHEADER*;

#define PSN_FIRST QEL_NM(-200)
#define PSN_SETACTIVE QEL_NM(-200)
#define PSN_KILLACTIVE QEL_NM(-201)
#define PSN_APPLY QEL_NM(-202)
#define PSN_RESET QEL_NM(-203)
#define PSN_HELP QEL_NM(-205)
#define PSN_WIZBACK QEL_NM(-206)
#define PSN_WIZNEXT QEL_NM(-207)
#define PSN_WIZFINISH QEL_NM(-208)
#define PSN_QUERYCANCEL QEL_NM(-209)
#define PSN_LAST QEL_NM(-299)

#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

// PSN_APPLY's lParam is TRUE when OK (not Apply) was pressed.
struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;
};
using LPPSHNOTIFY = PSHNOTIFY*;

#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_REMOVEPAGE (WM_USER + 102)
#define PSM_ADDPAGE (WM_USER + 103)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_RESTARTWINDOWS (WM_USER + 105)
#define PSM_REBOOTSYSTEM (WM_USER + 106)
#define PSM_CANCELTOCLOSE (WM_USER + 107)
#define PSM_QUERYSIBLINGS (WM_USER + 108)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_APPLY (WM_USER + 110)
#define PSM_SETWIZBUTTONS (WM_USER + 112)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_SETCURSELID (WM_USER + 114)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_ISDIALOGMESSAGE (WM_USER + 117)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)
#define PSM_INSERTPAGE (WM_USER + 119)
#define PSM_SETTITLE (WM_USER + 120)
#define PSM_SETFINISHTEXT (WM_USER + 121)
#define PSM_HWNDTOINDEX (WM_USER + 129)
#define PSM_INDEXTOHWND (WM_USER + 130)
#define PSM_PAGETOINDEX (WM_USER + 131)
#define PSM_INDEXTOPAGE (WM_USER + 132)
#define PSM_IDTOINDEX (WM_USER + 133)
#define PSM_INDEXTOID (WM_USER + 134)
// The button that closed the sheet (IDOK, IDCANCEL), 0 while it is open.
#define PSM_GETRESULT (WM_USER + 135)

#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

// The sheet's own controls.
#define AFX_IDC_TAB_CONTROL 0x3020
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025

// A page handle owns a copy of the description (PSM_ADDPAGE hands it to a
// sheet, which destroys the pages it holds when it goes).
HPROPSHEETPAGE CreatePropertySheetPage(LPCPROPSHEETPAGE lppsp);
BOOL DestroyPropertySheetPage(HPROPSHEETPAGE hPage);

// -------------------------------------------------------- class library
class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0, DWORD dwSize = sizeof(PROPSHEETPAGE));
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0, DWORD dwSize = sizeof(PROPSHEETPAGE));
    ~CPropertyPage() override;

    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
    void Construct(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);

    // The page's description; a sheet copies it when the page is added.
    PROPSHEETPAGE m_psp;

    // Tells the sheet the page has changes to apply (enables Apply).
    void SetModified(BOOL bChanged = TRUE);
    // After a change that cannot be undone: Cancel goes, OK reads "Close".
    void CancelToClose();
    // PSM_QUERYSIBLINGS to the sheet: the first non-zero answer of a page.
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);

    // FALSE keeps the sheet from showing the page (another stays active).
    virtual BOOL OnSetActive();
    // FALSE keeps the page active (and the sheet open); the base takes the
    // controls' data back (UpdateData) and answers whether that worked.
    virtual BOOL OnKillActive();
    // OK or Apply: FALSE keeps the sheet open on this page; the base calls OnOK.
    virtual BOOL OnApply();
    virtual void OnOK() override;
    // Cancel: the base calls OnCancel.
    virtual void OnReset();
    virtual void OnCancel() override;
    // FALSE refuses Cancel.
    virtual BOOL OnQueryCancel();

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // A page is not run on its own.
    INT_PTR DoModal() override { return -1; }

protected:
    CString m_strCaption;
    BOOL m_bFirstSetActive;
    DECLARE_MESSAGE_MAP()

private:
    void CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption);
    friend class CPropertySheet;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void Construct(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    void Construct(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    // The sheet's description: dwFlags (PSH_NOAPPLYNOW, PSH_NOCONTEXTHELP,
    // PSH_PROPTITLE, PSH_HASHELP ...), the caption and the start page are
    // read when the window is made.
    PROPSHEETHEADER m_psh;

    // The answer of the modal loop: IDOK or IDCANCEL (-1 when the sheet
    // could not be made).
    virtual INT_PTR DoModal();
    // Modeless; dwStyle -1 takes the standard pop-up styles.
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage);
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // FALSE when the page being left refuses.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    // nStyle PSH_PROPTITLE shows "Properties for <text>".
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    CTabCtrl* GetTabControl() const;
    void EnableStackedTabs(BOOL bStacked);
    // Presses PSBTN_OK, PSBTN_CANCEL, PSBTN_APPLYNOW or PSBTN_HELP.
    BOOL PressButton(int nButton);
    // Closes the sheet with the result as if a button ended it.
    void EndDialog(int nEndID);

    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL ContinueModal() override;

    CWnd* m_pParentWnd;
    BOOL m_bStacked;
    BOOL m_bModeless;

protected:
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void CommonConstruct(CWnd* pParentWnd, UINT iSelectPage);
    HWND BuildSheet(HWND hWndParent, DWORD dwStyle, DWORD dwExStyle, bool modeless);
    std::vector<CPropertyPage*> m_pages;
    CString m_strCaption;
    // The object handed out for the tab control when its window has no
    // permanent object of its class: not attached, it only carries the handle.
    mutable CTabCtrl m_tabCarrier;
};
