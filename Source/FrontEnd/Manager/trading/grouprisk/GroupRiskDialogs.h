// The group risk window's dialogs.
//
// The settings sheet ("Group Risk Settings"): CGrSettingsDlg ("General",
// 565), the position windows' general page with the totals row, its
// columns (CGrTotalColsDlg, 389) and the filter restore; CGrNotifPg
// ("Highlighting", 569), the highlight switches, levels and colours. The
// view fills the pages before the sheet runs and takes the values back
// after OK; the pages touch no file.
//
// The master groups: CGrGroupSetupDlg ("Master Group Setup", 568) enters
// or changes one group; CGrSelectGroupsDlg ("Select Groups", 650) lists
// every group with the check that shows it in the view and adds, edits and
// deletes groups in the cache.
#pragma once

#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/trading/listkit/PsSettingsPages.h"
#include "FrontEnd/Manager/trading/listkit/TotalColsDlg.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/PropertySheet.h"

#include <array>
#include <functional>
#include <memory>

class CBaseCache;
class CColourButton;
class CGroupRiskView;

namespace grouprisk {
constexpr UINT SettingsCaption = 7281; // "Group Risk Settings"
constexpr int TotalsSet = 22;
} // namespace grouprisk

// The totals row columns of the group risk window: 17 of its columns (the
// name and the percentages are never summed), a set of 22.
class CGrTotalColsDlg : public CTotalColsDlg {
public:
    explicit CGrTotalColsDlg(CWnd* parentPage = nullptr);
    bool IsTotalColumn(int columnId) const { return IsInSet(columnId); }
};

class CGrSettingsDlg : public CPsGeneralPg {
    DECLARE_DYNAMIC(CGrSettingsDlg)
public:
    static constexpr UINT IDD = 565;
    static constexpr UINT TotalRowId = 1791, TotalPosId = 1780, ColsId = 1777, RestoreFilterId = 2266;

    CGrSettingsDlg();

    int FirstColumn() const override { return 0; }
    int LastColumn() const override { return 21; }

    BOOL m_totalRow = FALSE;
    int m_totalRowPos = -1;
    BOOL m_restoreFilter = FALSE;
    std::array<int, grouprisk::TotalsSet> m_totalCols{};
    // Runs the totals columns dialog; none: DoModal.
    std::function<INT_PTR(CDialog&)> DialogRunner;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool SchemeSetsDefaultColours() const override { return true; }
    afx_msg void OnTotalsRow();
    afx_msg void OnTotalCols();
    DECLARE_MESSAGE_MAP()
};

class CGrNotifPg : public CPropertyPage {
    DECLARE_DYNAMIC(CGrNotifPg)
public:
    static constexpr UINT IDD = 569;
    static constexpr UINT HiliteBpId = 1177, HiliteUnrealId = 1178, HiliteRealId = 1185, HiliteTotalId = 1186,
                          HiliteBalanceId = 1189;
    static constexpr UINT InitialId = 1187, WarningId = 1179, CriticalId = 1184;
    static constexpr UINT InitialSpinId = 1199, WarningSpinId = 1195, CriticalSpinId = 1188;
    static constexpr UINT BalWarningId = 1193, BalCriticalId = 1206, BalWarningSpinId = 1205, BalCriticalSpinId = 1207;
    // The colour buttons by CGrLook's order: initial, warning, critical,
    // balance warning, balance critical; background then text.
    static constexpr UINT ColourIds[10] = {1222, 1200, 1181, 1180, 1183, 1182, 1210, 1211, 1212, 1213};

    CGrNotifPg();
    ~CGrNotifPg() override;

    BOOL m_hiliteBp = FALSE, m_hiliteUnreal = FALSE, m_hiliteReal = FALSE, m_hiliteTotal = FALSE,
         m_hiliteBalance = FALSE;
    int m_initial = 0, m_warning = 0, m_critical = 0;
    double m_balWarning = 0, m_balCritical = 0;
    std::array<COLORREF, 10> m_colours{};

    static COLORREF DefaultColour(int index);
    bool AnyPercentSwitch() const;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    // An arrow of a spin: -1 up, 1 down, as the spin reports it.
    void PercentSpin(UINT editId, int delta);
    void BalanceSpin(UINT editId, int delta);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnUpdateLevelControls(CCmdUI* pCmdUI);
    afx_msg void OnUpdateBalanceControls(CCmdUI* pCmdUI);
    afx_msg void OnPercentSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBalanceSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CDoubleEdit& BalanceEdit(UINT id) { return id == BalWarningId ? m_balWarningEdit : m_balCriticalEdit; }
    CQelEdit m_initialEdit, m_warningEdit, m_criticalEdit;
    CDoubleEdit m_balWarningEdit, m_balCriticalEdit;
    std::array<std::unique_ptr<CColourButton>, 10> m_buttons;
};

class CGrGroupSetupDlg : public CDialog {
public:
    enum { IDD = 568 };
    static constexpr UINT NameId = 2191, MembersId = 2192, BuyingPowerId = 2193, UnrealId = 2194, RealId = 2195,
                          TotalId = 2196, GroupsId = 2235, BoGroupsId = 2330, AccountsId = 2331;

    explicit CGrGroupSetupDlg(CBaseCache& cache, CWnd* parent = nullptr);

    bool m_adding = false;
    int m_kind = 0;
    double m_buyingPower = 0, m_unrealRisk = 0, m_realRisk = 0, m_totalRisk = 0;
    CString m_name;
    CStringList m_members;

    void FillMemberList();
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnKind();
    DECLARE_MESSAGE_MAP()

private:
    BOOL Refuse(UINT text, UINT focus);
    CBaseCache& m_cache;
    CQelEdit m_nameEdit, m_bpEdit, m_unrealEdit, m_realEdit, m_totalEdit;
    CQelCheckListBox m_list;
};

class CGrSelectGroupsDlg : public CDialog {
public:
    enum { IDD = 650 };
    static constexpr UINT ListId = 2282, AddId = 1090, EditId = 1091, DeleteId = 1092, DeleteAllId = 1105,
                          SelectAllId = 1151, ClearAllId = 1153;

    explicit CGrSelectGroupsDlg(CGroupRiskView& view, CWnd* parent = nullptr);

    // Runs the setup dialog; none: through the application's modal runner.
    std::function<INT_PTR(CGrGroupSetupDlg&)> SetupRunner;

    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnSelectAll();
    afx_msg void OnClearAll();
    CQelCheckListBox m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnListDoubleClick();
    DECLARE_MESSAGE_MAP()

private:
    INT_PTR RunSetup(CGrGroupSetupDlg& dialog);
    CString SelectedName() const;
    CGroupRiskView& m_view;
};
