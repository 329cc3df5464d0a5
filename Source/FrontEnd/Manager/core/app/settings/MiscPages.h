// "Miscellaneous" (template 176): the smart swipe and multi-destination
// lists, linking, soft share limits, auto hedge and auto locate, and
// several order-handling switches. "Options OE" (template 477): the options
// order entry window's defaults, clicking, Level II and display options and
// its single-click routing table. The pages exchange values only with what
// the settings dialog fills and reads back; the lists and the route table
// are the pages' copies until OK.
#pragma once

#include "FrontEnd/Manager/core/app/settings/OeValuePage.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "Platform/Gui/PropertySheet.h"

#include <functional>
#include <memory>
#include <vector>

class CColourButton;
class CCustomRoutingDlg;
class CSwipeListDlg;

class CMiscOesPage : public CPropertyPage, public COeValuePage {
    DECLARE_DYNAMIC(CMiscOesPage)
public:
    static constexpr UINT IDD = 176;
    CMiscOesPage();
    ~CMiscOesPage() override;

    // Set before the sheet opens: the locate destinations offered (instrument
    // 'B', not algorithmic), the auto-locate feature and the brand.
    std::vector<CString> LocateDestinations;
    // Where the swipe destination editor finds its destinations.
    CSettingsHost* Host = nullptr;
    bool AutoLocateFeature = false;
    bool Norcastle = false;
    // The page's copies of the swipe list table and of the two multi-list
    // tables (only those three members of this object are used).
    CSettings Tables;
    // Runs the swipe list dialog (true after OK); its DoModal by default.
    std::function<bool(CSwipeListDlg& dialog)> RunSwipeListDialog;

    void ClearSwipeLists();
    void ClearMultiLists();
    void RestoreDefaults();
    // Opens the swipe list dialog over the page's tables, in its
    // multi-destination mode or not.
    void ConfigureLists(bool multi);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnRestoreDefaults() { RestoreDefaults(); }
    afx_msg void OnSwipeLists() { ConfigureLists(false); }
    afx_msg void OnMultiLists() { ConfigureLists(true); }
    afx_msg void OnUpdateLocate(CCmdUI* pCmdUI);
    afx_msg void OnUpdateBorderColour(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CColourButton> m_borderColour;
};

class COptionsOePg : public CPropertyPage, public COeValuePage {
    DECLARE_DYNAMIC(COptionsOePg)
public:
    static constexpr UINT IDD = 477;
    COptionsOePg();
    ~COptionsOePg() override;

    // Set before the sheet opens.
    CSettings* Settings = nullptr;
    CSettingsHost* Host = nullptr;
    wchar_t RiskLevel = 0;
    bool ServerStops = false;
    double PriceIncs[4] = {0.01, 0, 0, 0};
    // Whether the options prefill dialog can be opened (while it cannot,
    // the page keeps and writes the five prefill values as they are).
    bool PrefillDialog = true;
    std::function<bool(class COoeMiscDlg& dialog)> RunPrefillDialog;
    // "Prefill Settings...": the five values through COoeMiscDlg.
    void EditPrefill();

    // The single-click route table (maker to route), a copy until OK.
    CMapStringToString Routes;
    // The settings object's entries whose key and value are both set.
    void LoadRoutes();
    // Rewrites section "OES-OoeRoutes" and the settings object's table.
    void SaveRoutes();
    void EditRoutes();
    std::function<bool(CCustomRoutingDlg& dialog)> RunRoutingDialog;
    // The stop-type combos and the price combos follow "Prefill price" and
    // the price texts; the sheet runs it at idle while the page is active.
    void UpdatePriceControls();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    CPriceSpinCombo BuyPrice, SellPrice;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnOpenTas();
    afx_msg void OnUseQty();
    afx_msg void OnRoutes() { EditRoutes(); }
    afx_msg void OnUpdateHilite(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOrderColours(CCmdUI* pCmdUI);
    afx_msg void OnUpdateBorderColour(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRouteType(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRoutes(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePrefill(CCmdUI* pCmdUI);
    afx_msg void OnPrefill() { EditPrefill(); }
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CColourButton> m_colours[3];
};

// "Options OE Prefill Settings" (dialog 11101): what Clear, a send, a
// position change and a symbol or account change do to the options ticket.
class COoeMiscDlg : public CDialog {
    DECLARE_DYNAMIC(COoeMiscDlg)
public:
    static constexpr UINT IDD = 11101;
    explicit COoeMiscDlg(CWnd* owner = nullptr);

    // ClearAction, AfterAction, AfterFocus, PosChg, SymAcctChg; -1 is no
    // selection.
    int Values[5] = {-1, -1, -1, -1, -1};

    BOOL OnInitDialog() override;
    void FillCombos();

protected:
    void OnOK() override;
};

// Copies one list table into another (the lists are copied, the target's
// own lists freed first).
void CopyListMap(const CSettings::CListMap& from, CSettings::CListMap& to);
