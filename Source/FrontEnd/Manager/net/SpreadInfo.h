// CSpreadInfo: a synthetic instrument the trader defines from two legs. One
// price of each leg's quote is adjusted by an operator and a constant, the
// two are combined by a third operator, and the result is taken once more
// with a final operation and constant. The definition comes from the file
// ".\$QelSpreads.dat"; the value, the close value, the change and the tick
// direction are computed from the legs' quote records in the data cache.
//
// The definition and its file are CSpreadRow's.
// User-interface thread only.
#pragma once

#include "FrontEnd/Manager/core/base/QuoteEntitlements.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/net/SpreadRow.h"
#include "Platform/Core/String.h"

#include <functional>
#include <vector>

class CBaseFrame;

class CSpreadInfo : public CSpreadRow {
public:
    // A change within this distance of zero shows no direction.
    static constexpr double TickBand = 1e-10;

    CSpreadInfo() = default;
    CSpreadInfo(const CSpreadInfo&) = delete;
    CSpreadInfo& operator=(const CSpreadInfo&) = delete;
    // Neither the quote records nor the windows are touched.
    ~CSpreadInfo() override = default;

    // The definition and the computed figures back to nothing (the legs
    // and the windows stay).
    void Clear();
    // Reads the definition of that name (matched exactly, case and all)
    // from the spread file. False, with the definition cleared, when the
    // file cannot be read or holds no readable line of that name.
    bool LoadByName(const wchar_t* name);
    // Reads one line of the spread file into `out` (its definition only);
    // false, with `out` unchanged, when the line does not read as the
    // twelve fields.
    static bool ParseLine(const CString& line, CSpreadInfo& out);
    // Hands each definition of the file, in file order, to `take`, which
    // answers true to stop. False when the file cannot be read.
    static bool ReadDefinitions(const std::function<bool(const CSpreadInfo&)>& take);

    // Value and change from the legs' chosen prices; both 0, and the tick
    // unchanged, without both legs or while a leg is not entitled.
    void CalcValue(const CQuoteEntitlements& entitlements);
    // The close value from the legs' close prices, whatever Data1 and Data2
    // say; then change and tick as above.
    void CalcCloseValue(const CQuoteEntitlements& entitlements);

    char Tick = 0; // 'U', 'D' or '?'; 0 before the first computation
    double Value = 0;
    double CloseValue = 0;
    double Change = 0;
    CQuoteInfo* Leg1Quote = nullptr; // the cache's; not owned
    CQuoteInfo* Leg2Quote = nullptr;
    std::vector<CBaseFrame*> Windows; // that show this spread; not owned

private:
    void TakeDefinition(const CSpreadRow& from); // the twelve fields
    bool LegsUsable(const CQuoteEntitlements& entitlements) const;
    void UpdateChange();
};
