// The margin price tiers of an equity account: their texts and order, and
// the two dialogs of the Risk II page that edit them: the set-up dialog
// (2361, the buying and selling tiers side by side with the tier switch and
// threshold) and the tier dialog (857, one tier). The set-up dialog works
// on copies; the page's lists change only at its OK.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AlAcctSheetIds.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "Platform/Gui/Dialog.h"

#include <memory>
#include <vector>

class CAlRisk2Page;

namespace qel::acctsheet {
using TierList = std::vector<std::unique_ptr<CMarginTierItem>>;
// 'P' 0 ("% of market value"), 'D' 1 ("$ per share"); -1 and 0 otherwise.
int TierTypeIndex(char type);
char TierTypeOfIndex(int index);
// The table's texts: the instrument, "1,250.00", "30% of MV plus 0.5 $/share".
CString TierInstText(char instrument);
CString TierPriceText(double price);
CString TierMarginText(const CMarginTierItem& tier);
// By instrument text, then the highest price first.
void SortTiers(TierList& tiers);
// A tier of the instrument within 1e-10 of the price, other than `except`.
bool HasTierAt(const TierList& tiers, char instrument, double price, const CMarginTierItem* except);
} // namespace qel::acctsheet

class CMarginTierSetupDlg;

class CMarginTierDlg : public CDialog {
public:
    static constexpr UINT IDD = IDD_AL_TIER;
    explicit CMarginTierDlg(CMarginTierSetupDlg* owner);

    CMarginTierSetupDlg* Owner;
    bool AddMode = true, Buying = true;
    CString Instrument;
    double Price = 0, Value1 = 100, Value2 = 0;
    int Type1 = -1, Type2 = -1;
    BOOL Plus = FALSE;
    // The price (two decimals) and the two requirements (four decimals).
    CDoubleEdit PriceEdit, Value1Edit, Value2Edit;
    CQelCombo InstList, TypeList1, TypeList2;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

protected:
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateSecond(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

class CMarginTierSetupDlg : public CDialog {
public:
    static constexpr UINT IDD = IDD_AL_TIER_SETUP;
    explicit CMarginTierSetupDlg(CAlRisk2Page* page);

    CAlRisk2Page* Page;
    BOOL Switch = FALSE;
    double Threshold = 0;
    CQelListCtrl BuyList, SellList;
    // Two decimals.
    CDoubleEdit ThresholdEdit;
    // The rows' tiers, in row order: [0] buying, [1] selling.
    qel::acctsheet::TierList Rows[2];

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    void AddTier(bool buying);
    void EditTier(bool buying);
    void DeleteTier(bool buying);

protected:
    CListCtrl& ListOf(bool buying) { return buying ? BuyList : SellList; }
    bool OneSelected(bool buying) { return ListOf(buying).GetSelectedCount() == 1 && ListOf(buying).GetSelectionMark() >= 0; }
    void ShowRows(bool buying);
    // The one selected row of a list (its selection mark), -1 for none.
    int SelectedRow(bool buying);
    void TakeTier(CMarginTierItem& tier, const CMarginTierDlg& dialog, bool buying) const;

    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnBuyAdd() { AddTier(true); }
    afx_msg void OnBuyEdit() { EditTier(true); }
    afx_msg void OnBuyDelete() { DeleteTier(true); }
    afx_msg void OnSellAdd() { AddTier(false); }
    afx_msg void OnSellEdit() { EditTier(false); }
    afx_msg void OnSellDelete() { DeleteTier(false); }
    afx_msg void OnUpdateBuyOne(CCmdUI* pCmdUI) { pCmdUI->Enable(OneSelected(true)); }
    afx_msg void OnUpdateSellOne(CCmdUI* pCmdUI) { pCmdUI->Enable(OneSelected(false)); }
    afx_msg void OnUpdateThreshold(CCmdUI* pCmdUI);
    afx_msg void OnBuyDblClk(NMHDR*, LRESULT* pResult);
    afx_msg void OnSellDblClk(NMHDR*, LRESULT* pResult);
    afx_msg void OnBuyKey(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSellKey(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
