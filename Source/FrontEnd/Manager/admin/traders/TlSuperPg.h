// CTlSuperPg: the trader settings sheet's "Super Manager" page (1959): the
// account list's and the trader list's rights, the platforms, the trading
// regions, the widgets and further switches. The list rights follow the
// category the General page's list shows, while idle; a Super Manager is
// sent with every list right, currency selection and every region.
#pragma once

#include "FrontEnd/Manager/admin/traders/TlPageBits.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/ToolTip.h"

class CStationItem;
class CTraderListView;

class CTlSuperPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 1959;
    // The "Encrypt CS connection" tip while the box is ticked: a fixed mark
    // of 40 lower-case hex digits (the SHA-1 of the box's caption). No
    // connection is keyed with it, so showing it gives nothing away.
    static constexpr const TCHAR* EncryptTip = _T("8cef532e8605c932b07a3684e18fba70b68e2974");
    enum : int {
        IdAccountList = 2271, IdGeneral = 1773, IdTraderList = 2266, IdRidge = 2277, IdSummit = 2276,
        IdWeb = 2372, IdMobile = 2373, IdQelFutures = 1856, IdCashTransfer = 2010, IdCqgUser = 2195,
        IdOptions = 1849, IdOptionsMode = 2351, IdEncrypt = 2366, IdMulti = 2324, IdFourDest = 2383,
        IdSymbolLimitBox = 2193, IdSymbolLimit = 2194,
    };
    // The table's rows: the account list group (its title first), the
    // trader list group (its title first), then the others.
    static std::span<const traderlist::CBitBox> Boxes();
    // The account list group's boxes after its title, "General" not among
    // them (it is AllowAcctMaint); the trader list group's after its title.
    static std::span<const int> AccountRights();
    static std::span<const int> TraderRights();

    CTlSuperPg(CTraderListView* view, const CStationItem* record);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Every value a record gives but the scanner expiry (the import).
    void LoadFrom(const CStationItem& record);
    // A Super Manager's rights: every list right, currency selection and
    // every region, whatever the boxes show.
    void GrantAll();
    void FillRequest(CStationSettingFields& request, bool& allowAcctMaint) const;
    // The current value of a box of the table (the quote page's edition rule).
    bool Checked(int id) const;

    const CStationItem* Record;
    std::vector<int> Checks;
    int AllowAcctMaint = 0;
    int SymbolLimit = 0;
    CString CqgUserName;
    int OptionsMode = 0; // 0 spreads disabled, 1 covered calls only, 2 spreads enabled
    __time64_t ScannerExpiry = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnRidge();
    afx_msg void OnSummit();
    afx_msg void OnUpdateListRight(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFollower(CCmdUI* pCmdUI);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // The General page's category list selection (0 Trader, 1 Manager,
    // 2 Super Manager), -1 when it has none.
    int Category() const;
    CTraderListView* m_view;
    CQelEdit m_symbolLimit, m_cqgUser;
    CQelCombo m_optionsMode;
    CToolTipCtrl m_tip;
};
