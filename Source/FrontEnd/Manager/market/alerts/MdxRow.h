// CMdxRow: one line of the exchange alerts window, one event an exchange
// published for one symbol (an imbalance, a trading status change, a price
// indication, security information, a trade dissemination time). A row is
// filled from a received alert or from the cache's per-symbol record, and
// builds its Type, Message and Side texts then (BuildTexts); no window is
// involved. The texts come from the string table of Alerts.rc.
//
// An alert's exchange code is the field the cache keys its records by (the
// market text); its halt code the alert's first text.
#pragma once

#include "FrontEnd/Messages/ExchAlertMsgs.h"
#include "Platform/Core/String.h"

class CAlert2Msg;
class CMdxInfo;

namespace mdx {
// The aspects of a cache record a rebuild shows, one row each.
enum Aspect { ImbalanceAspect = 1, IndicationAspect = 2, StatusAspect = 3 };
// The exchange families of the alert types (167, 181, 190, 193; 90 none).
struct Family {
    bool Nasdaq = false, Bovespa = false, Tmx = false, Arca = false;
};
// The family of an alert message type.
Family FamilyOfType(int msgType);
// The family of an exchange code: "Q" Nasdaq, "P" Arca, "BR" Bovespa,
// "TO" or "CA" TMX (exact).
Family FamilyOfCode(const CString& code);
} // namespace mdx

class CMdxRow {
public:
    CMdxRow() = default;
    CMdxRow(const CMdxInfo& record, int aspect) { FillFromInfo(record, aspect); }
    CMdxRow(const CAlert2Msg& alert, const mdx::Family& family) { FillFromAlert(alert, family); }
    virtual ~CMdxRow() = default;

    void Clear();
    void FillFromAlert(const CAlert2Msg& alert, const mdx::Family& family);
    void FillFromInfo(const CMdxInfo& record, int aspect);
    void BuildTexts();

    // A row without an exchange code is free.
    bool IsFree() const { return Exchange.IsEmpty(); }
    // The buy volume when above 0, else the sell volume when above 0, else 0.
    int Quantity() const;

    // The event's data (sequence number Number1, symbol, status and halt
    // codes, prices, volumes, times ...).
    CMdx2Item Item;
    mdx::Family Flags;
    CString Message, Side, Type, Exchange;
    // Beside the item: the time "HH:MM:SS", the Nasdaq halt code, the
    // status bits and the short-sale restriction state.
    CString Time;
    CString HaltCode;
    int MocSide = 0;        // 1 buy, 2 sell, 3 no imbalance
    int TradingStatus = 0;  // 1 open delay ... 5 quotes only
    bool Indication = false;
    bool TradeDissemination = false;
    bool SecurityInfo = false;
    int InfoSide = 0;
    int RestrictionState = 0;
    double ClearingPrice = 0;
    double ReferencePrice = 0;
    int PairedQuantity = 0;
    int ExchangeId = 127;
    // A cache row: the aspect it shows; 0 for a live alert's row.
    int Aspect = 0;
};
