// "Quotes" (template 1963): how prices, sizes and volumes show, which trades
// feed the level 1 data, the option pricing model and volatility.
// "Price Types" (1724): the prices, price types and times in force the order
// windows may offer. "Futures OE" (1718): the futures ladder's order fields
// and default quantity. "Messages" (172): the warnings and confirmations
// shown before orders go out. The pages exchange values only with what the
// settings dialog fills and reads back.
#pragma once

#include "FrontEnd/Manager/core/app/settings/OeValuePage.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "Platform/Gui/PropertySheet.h"

#include <map>
#include <vector>

class CGsQuotesPg : public CPropertyPage, public COeValuePage {
    DECLARE_DYNAMIC(CGsQuotesPg)
public:
    static constexpr UINT IDD = 1963;
    CGsQuotesPg();
    ~CGsQuotesPg() override;

    // The volatility as the combo shows it ("Server Volatility",
    // "Implied Volatility" or the typed percentage), and as the sheet opened.
    CString VolatilityText, ShownVolatilityText;
    // Whether the local interest-rate dialog can be opened (it keeps the
    // settings object's table as it is while it cannot).
    bool InterestRateDialog = false;
    // The local interest rates (month key "YYYYMM" to the rate as a
    // fraction) that "Configure..." edits, and whether it changed them.
    std::map<CString, double> LocalRates;
    bool LocalRatesChanged = false;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    afx_msg void OnVolThousands();
    afx_msg void OnConfigure();
    afx_msg void OnUpdateConfigure(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSteps(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

class CPriceTypesPg : public CPropertyPage {
    DECLARE_DYNAMIC(CPriceTypesPg)
public:
    static constexpr UINT IDD = 1724;
    CPriceTypesPg();
    ~CPriceTypesPg() override;

    // What the station allows (set before the sheet opens).
    using CAllowed = COeStationChoices;
    CAllowed Allowed;
    enum { Prices, Types, Tifs };
    // The three lists (prices, price types, times in force): the checked
    // entries, in box order.
    std::vector<CString> Lists[3];

    // The entries offered in a box, in order.
    static std::vector<CString> Offered(int list, const CAllowed& allowed);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    CQelCheckListBox Boxes[3];
};

class CFoePg : public CPropertyPage, public COeValuePage {
    DECLARE_DYNAMIC(CFoePg)
public:
    static constexpr UINT IDD = 1718;
    CFoePg();
    ~CFoePg() override;

    // The default quantity as loaded, for the propagation question.
    int OriginalQty = 1;
    void SaveOriginalQty();
    void RestoreDefaults();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    afx_msg void OnRestoreDefaults() { RestoreDefaults(); }
    DECLARE_MESSAGE_MAP()

private:
    void ShowValues();
};

class CMessagesPage : public CPropertyPage, public COeValuePage {
    DECLARE_DYNAMIC(CMessagesPage)
public:
    static constexpr UINT IDD = 172;
    CMessagesPage();
    ~CMessagesPage() override;

    // The arrow step of the warning amounts: the equity price increment.
    double PriceInc = 0.01;
    void RestoreDefaults();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    CDoubleEdit Amounts[8];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnRestoreDefaults() { RestoreDefaults(); }
    afx_msg void OnCheckClicked() { ApplyEnableRules(); }
    DECLARE_MESSAGE_MAP()

private:
    void ApplyEnableRules();
};
