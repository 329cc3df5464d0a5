// "Basket" (template 1719): the defaults of basket orders (symbol, side,
// account, destination, quantity, price, price type, stop limit price, time
// in force, multiplier, delta and share rounding) and "Quote all baskets".
// The values are the texts of section "OES-Basket"; the settings dialog
// fills them and writes them back, the page only edits and normalises them.
#pragma once

#include "FrontEnd/Manager/core/app/settings/OeValuePage.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "Platform/Gui/PropertySheet.h"

#include <vector>

class CBasketPg : public CPropertyPage {
    DECLARE_DYNAMIC(CBasketPg)
public:
    static constexpr UINT IDD = 1719;
    CBasketPg();
    ~CBasketPg() override;

    CString Sym, Side, Acct, Dest, Qty, Price, PriceType, StopPrice, Tif, Mult, Delta, Round;
    BOOL QuoteBaskets = FALSE;

    // Set before the sheet opens: what the station allows, the four price
    // steps, the account names and the destination names (no "*", no
    // algorithmic destination).
    COeStationChoices Allowed;
    double PriceIncs[4] = {0.01, 0, 0, 0};
    std::vector<CString> AccountNames;
    std::vector<CString> DestinationNames;

    void FillAccounts();
    void FillDestinations();
    // A price picked from the list that is no number nor bracketed base
    // clears the price type and the stop limit price.
    void OnPriceSelEndOk();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    CSymbolEdit SymEdit;
    CBuySellCombo SideBox;
    CUpperCombo AcctBox;
    CDestCombo DestBox;
    CSkinQtyEdit QtyEdit;
    CTypeCombo TypeBox;
    CTifCombo TifBox;
    CDoubleEdit MultEdit, DeltaEdit;
    CQelCombo RoundBox;
    CPriceSpinCombo PriceBox, StopBox;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnUpdatePriceType(CCmdUI* pCmdUI);
    afx_msg void OnUpdateStopPrice(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    bool Swipe();
    bool PriceHasNumber() const;
    void ShowValues();
};
