/*
 * Turns a market index list entry or an exchange alert into the fields of one record. The two
 * update methods copy texts and quantities directly, then unpack their differing flag layouts into
 * a Source, which Apply merges into the record by one set of rules. A side code or status of zero,
 * or a price not marked present, leaves the earlier value standing, so the record builds up over
 * successive messages until Clear resets it. Apply depends on its own order: sides first, then the
 * trading status that may cancel them, the percentage last.
 */
#include "FrontEnd/Manager/core/cache/MdxInfo.h"

#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/ExchAlertMsgs.h"
#include "FrontEnd/Messages/QuoteItem.h"
#include "Platform/Core/Convert.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"

#include <cstdlib>

void CMdxInfo::Clear()
{
    Symbol.Empty();
    MarketText.Empty();
    TextA.Empty();
    StatusText.Empty();
    Time.Empty();
    HaltCode.Empty();
    HaltReason = 0;
    PairedQuantity = 0;
    ClearingPrice = ReferencePrice = 0;
    MarketCode = NetImbalance = MocImbalance = InfoImbalance = MarketStatusCode = QuantityA = 0;
    QuantityB = 0;
    ImbalancePct = 0;
    TradingStatus = StatusDetail = MocSide = InfoSide = ImbalanceSide = ImbalanceKind = 0;
    MocPrice1 = MocPrice2 = InfoPrice1 = InfoPrice2 = PriceE = PriceF = PriceG = PriceH = 0;
}

void CMdxInfo::UpdateFromListItem(const CMdx2Item& item, CString marketText, int marketCode)
{
    MarketCode = marketCode;
    Symbol = qel::AnsiToWide(item.Sym.GetString());
    MarketText = marketText;
    TextA = qel::AnsiToWide(item.Text.GetString());
    Time = qel::AnsiToWide(item.Time2.GetString());
    HaltCode = TextA;
    HaltReason = item.HaltReason;
    PairedQuantity = item.Number4 > 0 ? item.Number4 : 0;
    ClearingPrice = item.Price4;
    ReferencePrice = item.Price5;
    Source s;
    // The low byte of FlagBits becomes flagsA and the next eight bits flagsB: 0x0409 gives 0x09
    // and 0x04, which Apply reads as MOC side 1, status 2 and info prices flagged.
    s.flagsA = static_cast<BYTE>(item.FlagBits & 0xFF);
    s.flagsB = static_cast<BYTE>(item.FlagBits >> 8);
    s.infoShift = 4;
    s.infoPriceBit = 0x04;
    s.buy = item.BuyVolume;
    s.sell = item.SellVolume;
    s.quantityA = item.Number2;
    s.quantityB = static_cast<unsigned>(item.Number3);
    s.side = static_cast<BYTE>(item.ImbalanceSide);
    s.kind = static_cast<BYTE>(item.CrossType);
    s.statusDetail = static_cast<WORD>(item.StatusCode);
    s.statusText = qel::AnsiToWide(item.FinancialStatus.GetString());
    s.price1 = item.HighPrice;
    s.price2 = item.LowPrice;
    // No validity bits are read from a list entry, so these prices count as present when above 0.
    // The high and low prices keep Source's default of present.
    const double prices[4] = {item.Price3, item.Price4, item.Price5, item.Price6};
    for (int i = 0; i < 4; ++i) {
        s.prices[i] = prices[i];
        s.pricePresent[i] = prices[i] > 0;
    }
    Apply(s);
}

void CMdxInfo::UpdateFromAlert(const CAlert2Msg& alert)
{
    MarketCode = alert.SourceCode;
    Symbol = qel::AnsiToWide(alert.Sym.GetString());
    MarketText = qel::AnsiToWide(alert.ExchangeCode().GetString());
    TextA = qel::AnsiToWide(alert.HaltCode().GetString());
    Time = qel::AnsiToWide(alert.Time2.GetString());
    HaltCode = TextA;
    HaltReason = alert.HaltReason;
    PairedQuantity = alert.Number4 > 0 ? alert.Number4 : 0;
    // An alert tells which prices it carries; without the bit, the record keeps the price of an
    // earlier message.
    if ((alert.PriceFlags & CAlert2Data::Price4Valid) != 0)
        ClearingPrice = alert.Price4;
    if ((alert.PriceFlags & CAlert2Data::Price5Valid) != 0)
        ReferencePrice = alert.Price5;
    Source s;
    s.flagsA = alert.FlagBytes[0];
    s.flagsB = alert.FlagBytes[1];
    // In an alert the info side sits in bits 6 and 7 of the second byte and its price bit is 0x10.
    s.infoShift = 6;
    s.infoPriceBit = 0x10;
    s.buy = alert.BuyVolume;
    s.sell = alert.SellVolume;
    s.quantityA = alert.Number2;
    s.quantityB = static_cast<unsigned>(alert.Number3);
    s.side = static_cast<BYTE>(alert.Char3);
    s.kind = static_cast<BYTE>(alert.Char4);
    s.statusDetail = static_cast<WORD>(alert.StatusCode);
    s.statusText = qel::AnsiToWide(alert.FinancialStatus.GetString());
    s.price1 = alert.HighPrice;
    s.price2 = alert.LowPrice;
    s.price1Present = (alert.PriceFlags & CAlert2Data::HighValid) != 0;
    s.price2Present = (alert.PriceFlags & CAlert2Data::LowValid) != 0;
    const double prices[4] = {alert.Price3, alert.Price4, alert.Price5, alert.Price6};
    const BYTE bits[4] = {CAlert2Data::Price3Valid, CAlert2Data::Price4Valid, CAlert2Data::Price5Valid,
                          CAlert2Data::Price6Valid};
    for (int i = 0; i < 4; ++i) {
        s.prices[i] = prices[i];
        s.pricePresent[i] = (alert.PriceFlags & bits[i]) != 0;
    }
    Apply(s);
    // The alert's 3-bit short-sale restriction code.
    SetShortSaleCode(alert.RestrictionState());
}

void CMdxInfo::SetShortSaleCode(const CQuoteItem& quote) { SetShortSaleCode(qel::quote::MarketStatus(quote)); }

void CMdxInfo::Apply(const Source& s)
{
    ImbalanceSide = s.side;
    ImbalanceKind = s.kind;
    QuantityA = s.quantityA;
    QuantityB = s.quantityB;

    auto side = [this, &s](WORD code, WORD& sideField, int& imbalance) {
        if (code == 0)
            return;
        sideField = code;
        if (code == SideBuy)
            imbalance = NetImbalance = s.buy;
        else if (code == SideSell)
            imbalance = NetImbalance = -s.sell;
        else if (code == SideNone)
            imbalance = NetImbalance = 0;
    };
    // Both calls write NetImbalance, so when a message carries both sides the info imbalance,
    // applied second, is the one that stays and feeds the percentage.
    side(s.flagsA & 3, MocSide, MocImbalance);
    side((s.flagsB >> s.infoShift) & 3, InfoSide, InfoImbalance);

    // Bits 2 to 4 hold the status. With flagsA 0x0D the side is 1 and the status 3, resumed, so
    // the buy imbalance just stored is wiped again. A status above 5 leaves StatusDetail as it
    // was.
    if (const WORD status = (s.flagsA >> 2) & 7) {
        TradingStatus = status;
        StatusText = s.statusText;
        if (status == StatusResumed) {
            StatusDetail = 0;
            MocSide = InfoSide = SideNone;
            NetImbalance = MocImbalance = InfoImbalance = 0;
        } else if (status <= 5) {
            StatusDetail = s.statusDetail;
        }
    }

    if (s.flagsA & 0x20) {
        if (s.price1Present)
            MocPrice1 = s.price1;
        if (s.price2Present)
            MocPrice2 = s.price2;
    }
    if (s.flagsB & s.infoPriceBit) {
        if (s.price1Present)
            InfoPrice1 = s.price1;
        if (s.price2Present)
            InfoPrice2 = s.price2;
    }
    double* targets[4] = {&PriceE, &PriceF, &PriceG, &PriceH};
    for (int i = 0; i < 4; ++i)
        if (s.pricePresent[i])
            *targets[i] = s.prices[i];

    // The test avoids a division by zero. A net of -3000 against a QuantityB of 12000 gives 25.0;
    // the sign is dropped because the side fields carry it.
    if (QuantityB != 0)
        ImbalancePct = std::abs(static_cast<double>(NetImbalance)) / QuantityB * 100.0;
}
