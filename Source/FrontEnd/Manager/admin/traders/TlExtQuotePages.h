// The trader settings sheet's "External Quotes" page (1968: the external
// quote service's login and eighteen markets, each a feature bit) and
// "Web/Mobile" page (854: buy back, allowed symbol, allow buy and sell).
#pragma once

#include "FrontEnd/Manager/admin/traders/TlSheetHost.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/StdCtrl.h"

#include <array>

class CStationItem;
class CStationMaintRqstMsg;

namespace traderlist {

// One market check box of the External Quotes page: its id and its bit of
// Features3 (word 3) or Features4 (word 4).
struct MarketBit {
    UINT Id;
    int Word;
    unsigned Mask;
};
constexpr int MarketCount = 18;
extern const std::array<MarketBit, MarketCount> Markets;

} // namespace traderlist

class CTlExtQuotePg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 1968;
    enum : UINT { IdUserName = 2361, IdPassword = 2362, IdUserGroup = 2363, IdIp = 2364, IdPort = 2365,
                  IdSelectAll = 1767, IdClearAll = 1766 };
    CTlExtQuotePg(CTlSheetHost* host, const CStationItem* record);
    ~CTlExtQuotePg() override;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    // The login fields, Features3 bit 30
    // and the seventeen Features4 bits.
    void FillRequest(CStationMaintRqstMsg& request) const;
    void SetAllMarkets(bool on);
    // The record's values (construction and the General page's import).
    void LoadFrom(const CStationItem& record);

    // The login fields start as the record holds them, the password too.
    CString UserName, Password, UserGroup, Ip;
    int Port = 0;
    std::array<int, traderlist::MarketCount> Market{};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The four login texts and the port.
    std::array<CQelEdit, 5> m_edits;
};

class CTlWebMobilePg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 854;
    enum : UINT { IdBuyBack = 1100, IdAllowedSym = 2387, IdAllowBuy = 2350, IdAllowSell = 2351 };
    CTlWebMobilePg(CTlSheetHost* host, const CStationItem* record);

    BOOL OnInitDialog() override;
    // BuyBack, AllowedSym and Features5 bits 9 and 10.
    void FillRequest(CStationMaintRqstMsg& request) const;
    // The record's values (construction and the General page's import).
    void LoadFrom(const CStationItem& record);

    CString BuyBack = _T("Hide"), AllowedSym;
    int AllowBuy = 1, AllowSell = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    CSymbolEdit m_symbol;
    CQelCombo m_buyBack;
};
