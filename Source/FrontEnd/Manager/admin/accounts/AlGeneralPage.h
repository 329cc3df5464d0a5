// The account sheet's "General" page (819): the account's identity, its
// back-office ids, user data, notes and five switches, and the import of
// another account's settings into the whole sheet. Its leave check
// validates the page and turns the list choices into the codes the request
// sends.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AlAcctRecords.h"
#include "FrontEnd/Manager/admin/accounts/AlAcctSheetIds.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/ToolTip.h"

#include <array>
#include <memory>
#include <vector>

class CAlSheetHost;
class CFamilyContext;
class CPropDestListRplyMsg;
class CRoutingRplyMsg;

// The import's lists: copies of the source's risk items and margin tiers
// from the data cache into the symbol, contract and risk II records.
void CopyCachedLists(const CFamilyContext& global, const CString& source, const qel::acctsheet::CAlSheetValues& values);
// Copies (without an account) of the cached risk items of one type of an
// account, in the cache's order.
std::vector<std::unique_ptr<CRiskItem>> CachedRiskItems(const CFamilyContext& global, const CString& account, char type);

class CAlAcctPage : public CPropertyPage {
    DECLARE_DYNAMIC(CAlAcctPage)
public:
    static constexpr UINT IDD = IDD_AL_GENERAL_PAGE;
    CAlAcctPage(const CAcctItem* account, CAlSheetHost* host);
    ~CAlAcctPage() override;

    const CAcctItem* Account;
    CAlSheetHost* Host;
    qel::acctsheet::CAlGeneralValues Values;
    CString ImportFrom;
    // The destinations kept while an import waits for the routes.
    std::vector<std::unique_ptr<CPropDestItem>> ImportDests;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The Name edit's tip: its current text.
    CToolTipCtrl ToolTip;

    void ApplyInstrument(bool userChange);
    void FillImportList();
    void OnImportDestList(const CPropDestListRplyMsg& reply);
    void OnImportRouting(const CRoutingRplyMsg& reply);
    // The import's end: cursor back, flag cleared, destinations freed.
    void EndImport();

    afx_msg void OnImport();
    afx_msg void OnSelChangeInstrument();

protected:
    void SelectCodes();
    void ShowOnPage();
    bool BoGroupShown() const;
    afx_msg void OnUpdateCqgAccount(CCmdUI* pCmdUI);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    bool m_waitCursor = false;
    // The page's controls as the program's own: the account name, the
    // currency and import lists, and the skinned edits and lists.
    CAcctEdit m_nameEdit;
    CCurrencyCombo m_currencyList;
    CAcctCombo m_importList;
    std::array<CQelEdit, 10> m_edits;
    std::array<CQelCombo, 11> m_lists;
};
