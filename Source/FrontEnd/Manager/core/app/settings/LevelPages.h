// "Level I OE" (template 124) and "Level II OE" (template 126): what the
// order fields of the Level I window and of the Level 2 window's order bar
// do after a send, on a position, symbol or account change and on "Clear";
// the tab order of their fields; the Level 2 window's display options and
// its single-click routing table. The Level II prefill choices sit in a
// small dialog (template 672). The pages exchange values with what the
// settings dialog fills and reads back; the tab orders and the route table
// are read from and saved into the settings object by the calls below.
#pragma once

#include "FrontEnd/Manager/core/app/settings/OeValuePage.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/PropertySheet.h"

#include <functional>
#include <memory>

class CColourButton;
class CSettings;
class CSettingsHost;
class CTabOrderDlg;
class CCustomRoutingDlg;

// The 30 (field code, enabled) pairs a page edits, with the settings
// object's table they come from and go back to.
class CTabOrderPairs {
public:
    static constexpr int Count = 30;
    int TabOrder[Count][2];

    // Set before the sheet opens.
    CSettings* Settings = nullptr;
    CSettingsHost* Host = nullptr;
    // Runs the tab order dialog (true after OK); the dialog's DoModal by default.
    std::function<bool(CTabOrderDlg& dialog)> RunTabOrderDialog;

    // Every pair free (-1, -1).
    void ClearTabOrder();
    // Clears the pairs, then copies the settings object's table.
    void LoadTabOrder();
    // Copies the pairs into the settings object's table and writes the
    // "TabOrder" key of the page's section.
    void SaveTabOrder();
    // Clears the pairs, then reads the Restore Defaults text into them.
    void SetDefaultTabOrder();
    // Opens the tab order dialog over the pairs; takes them back on OK.
    void EditTabOrder(CWnd* owner);

protected:
    CTabOrderPairs(int windowKind, LPCTSTR section, LPCTSTR defaultText);

private:
    int m_windowKind;
    LPCTSTR m_section, m_defaultText;
};

// The route tables (maker to route) of the Level II and Options OE pages:
// the entries of `from` whose key and value are both set; a rewrite of
// `section` and of the settings object's table `target`; an edit of a copy
// in the custom routing dialog for an instrument ('E', 'O'), taken back on OK.
void LoadRouteTable(const CMapStringToString& from, CMapStringToString& routes);
void SaveRouteTable(const CMapStringToString& routes, CMapStringToString& target, LPCTSTR section, const CString& file);
void EditRouteTable(CWnd* owner, CSettingsHost* host, wchar_t instrument, CMapStringToString& routes,
    const std::function<bool(CCustomRoutingDlg&)>& run);

class CLevelOnePg : public CPropertyPage, public COeValuePage, public CTabOrderPairs {
    DECLARE_DYNAMIC(CLevelOnePg)
public:
    static constexpr UINT IDD = 124;
    CLevelOnePg();
    ~CLevelOnePg() override;

    void RestoreDefaults();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    afx_msg void OnRestoreDefaults() { RestoreDefaults(); }
    afx_msg void OnOpenCompanions();
    afx_msg void OnTabOrder() { EditTabOrder(this); }
    DECLARE_MESSAGE_MAP()

private:
    void ShowValues();
};

class CLevelTwoPg : public CPropertyPage, public COeValuePage, public CTabOrderPairs {
    DECLARE_DYNAMIC(CLevelTwoPg)
public:
    static constexpr UINT IDD = 126;
    CLevelTwoPg();
    ~CLevelTwoPg() override;

    // Whether single-click routing is on ("RouteType" is -1 when it is not).
    BOOL RouteTypeChecked = FALSE;
    // The single-click route table (maker to route), a copy until OK.
    CMapStringToString Routes;

    // Copies the settings object's entries whose key and value are both set.
    void LoadRoutes();
    // Rewrites section "OES-Routes" from the page's table, and the settings
    // object's table with it.
    void SaveRoutes();

    // The commands, also for a test. The routing dialog runs through
    // RunRoutingDialog (true after OK).
    void EditRoutes();
    void EditPrefill();
    std::function<bool(CCustomRoutingDlg& dialog)> RunRoutingDialog;
    std::function<bool(class CLevelTwoMiscDlg& dialog)> RunPrefillDialog;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    afx_msg void OnOpenCompanions();
    afx_msg void OnLevelTwoBbo();
    afx_msg void OnPreOpening();
    afx_msg void OnTabOrder() { EditTabOrder(this); }
    afx_msg void OnRoutes() { EditRoutes(); }
    afx_msg void OnPrefill() { EditPrefill(); }
    afx_msg void OnUpdateClicking(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRouteType(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRoutes(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    bool Checked(UINT id) const;
    std::unique_ptr<CColourButton> m_colours[4];
};

class CLevelTwoMiscDlg : public CDialog {
    DECLARE_DYNAMIC(CLevelTwoMiscDlg)
public:
    static constexpr UINT IDD = 672;
    explicit CLevelTwoMiscDlg(CWnd* owner = nullptr);

    // Clear, after send, after-send focus, position change, symbol or
    // account change; -1 is no selection.
    int Values[5] = {-1, -1, -1, -1, -1};

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
};
