// CTlQuotePage: the trader settings sheet's "Quotes" page (329): the
// market-data entitlements, the subscriber flags and the vendor account
// numbers; one firm-wide default set in the last-state file. Only a Super
// Manager changes it; for anyone else the entitlement words go back as the
// record has them.
#pragma once

#include "FrontEnd/Manager/admin/traders/TlPageBits.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "Platform/Gui/PropertySheet.h"

#include <array>

class CStationItem;
class CTraderListView;

class CTlQuotePage : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 329;
    enum : int {
        IdSelectAll = 1767, IdClearAll = 1766, IdSaveDefault = 1696, IdRestoreDefaults = 1793,
        IdNyseL1 = 1759, IdNasdaqL1 = 1763, IdNasdaqBasic = 1765, IdNqds = 1764, IdTotalView = 2098,
        IdCme = 1800, IdCmeEMini = 2263, IdBasicNews = 2266, IdComtex = 1797, IdDowJonesNews = 1798,
        IdNyseOpenBook = 1830,
    };
    static constexpr int VanIds[4] = {2383, 2384, 2385, 2386};
    // The 45 entitlements (QuoteEntitlement0 first, then 1), the seven
    // subscriber flags.
    static std::span<const traderlist::CBitBox> Entitlements();
    static std::span<const traderlist::CBitBox> Flags();
    // The flags' places in the saved defaults (1-based).
    static std::span<const int> FlagDefaultNumbers();

    CTlQuotePage(CTraderListView* view, const CStationItem* record);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void LoadFrom(const CStationItem& record);
    void FillRequest(CStationRecordFields& request) const;

    void SetAllEntitlements(int value);
    // The defaults text of the values held ("%d,...", twelve numbers), and
    // the values from such a text (numbers not read count as 0 for the
    // entitlements and leave the flags alone).
    CString DefaultsText() const;
    void ApplyDefaults(const CString& text);
    // NQDS is blocked when the Super Manager page enables web or mobile
    // without Ridge or Summit.
    bool NqdsBlocked() const;

    const CStationItem* Record;
    std::vector<int> Entitled;
    std::vector<int> Flagged;
    CString Van[4];

    afx_msg void OnSelectAll();
    afx_msg void OnClearAll();
    afx_msg void OnSaveAsDefault();
    afx_msg void OnRestoreDefaults();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnTotalView();
    afx_msg void OnNqds();
    afx_msg void OnNasdaqL1();
    afx_msg void OnNasdaqBasic();
    afx_msg void OnCmeFutures();
    afx_msg void OnCmeEMini();
    afx_msg void OnUpdateNews(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNyseOpenBook(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTotalView(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNqds(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    bool Ticked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    CTraderListView* m_view;
    std::array<CQelEdit, 4> m_van;
};
