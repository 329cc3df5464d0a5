// The exchange status of one symbol on one market: trading halt, short-sale
// restriction, the market-on-close (MOC) and informational imbalances with
// their sides and percentage, reference prices and their texts. Filled from
// market index list entries, exchange alerts and quotes.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

class CMdx2Item;
class CAlert2Msg;
class CQuoteItem;

class CMdxInfo {
public:
    // Side codes of the imbalances.
    static constexpr WORD SideBuy = 1;
    static constexpr WORD SideSell = 2;
    static constexpr WORD SideNone = 3;
    static constexpr WORD StatusResumed = 3;

    CMdxInfo() = default;
    CMdxInfo(const CMdxInfo&) = delete;
    CMdxInfo& operator=(const CMdxInfo&) = delete;
    virtual ~CMdxInfo() = default;

    void Clear();
    void UpdateFromListItem(const CMdx2Item& item, CString marketText, int marketCode);
    void UpdateFromAlert(const CAlert2Msg& alert);
    // A quote's market status above 0 replaces the record's.
    void SetShortSaleCode(const CQuoteItem& quote);
    void SetShortSaleCode(int marketStatus)
    {
        if (marketStatus > 0)
            MarketStatusCode = marketStatus;
    }

    bool IsHalted() const { return TradingStatus != 0 && TradingStatus != StatusResumed; }
    bool IsShortSaleRestricted() const { return MarketStatusCode == 2 || MarketStatusCode == 3 || MarketStatusCode == 5; }

    int MarketCode = 0;
    int NetImbalance = 0;  // + buy side, - sell side
    int MocImbalance = 0;
    int InfoImbalance = 0;
    int MarketStatusCode = 0;
    int QuantityA = 0;
    unsigned QuantityB = 0; // divides the imbalance percentage
    double ImbalancePct = 0;
    WORD TradingStatus = 0; // 0 none, 3 resumed, any other halted
    WORD StatusDetail = 0;
    WORD MocSide = 0;
    WORD InfoSide = 0;
    // The imbalance's side ('B', 'S', 'N') and kind ('O' an opening
    // imbalance) characters.
    WORD ImbalanceSide = 0;
    WORD ImbalanceKind = 0;
    // The alert's first two prices, taken while it flags an indication:
    // the first (the indication's high) is the indicative opening ask, the
    // second (its low) the indicative opening bid. Read them through
    // OpeningAsk and OpeningBid.
    double MocPrice1 = 0;
    double MocPrice2 = 0;
    double OpeningAsk() const { return MocPrice1; }
    double OpeningBid() const { return MocPrice2; }
    double OpeningPrice(bool bid) const { return bid ? OpeningBid() : OpeningAsk(); }
    double InfoPrice1 = 0;
    double InfoPrice2 = 0;
    double PriceE = 0;
    double PriceF = 0;
    double PriceG = 0;
    double PriceH = 0;
    CString Symbol;
    CString MarketText;
    CString TextA;
    CString StatusText;
    // What the exchange alerts window reads of the last event besides the
    // above: its time ("HHMMSS"), the halt's reason and Nasdaq halt code,
    // the paired quantity and the clearing and reference prices (the cross
    // type and imbalance side are ImbalanceKind and ImbalanceSide).
    CString Time;
    CString HaltCode;
    char HaltReason = 0;
    int PairedQuantity = 0;
    double ClearingPrice = 0;
    double ReferencePrice = 0;

private:
    // What a list entry and an alert both carry, read into one shape.
    struct Source {
        BYTE flagsA = 0;
        BYTE flagsB = 0;
        int infoShift = 4; // bits of the info side in flag byte B
        BYTE infoPriceBit = 0x04;
        int buy = 0;
        int sell = 0;
        int quantityA = 0;
        unsigned quantityB = 0;
        WORD side = 0;
        WORD kind = 0;
        WORD statusDetail = 0;
        CString statusText;
        double price1 = 0;
        double price2 = 0;
        bool price1Present = true;
        bool price2Present = true;
        double prices[4] = {};
        bool pricePresent[4] = {};
    };
    void Apply(const Source& s);
};
