// The broker FIX tags of one algo order, in the form the broker expects
// (codes and plain numbers). The order carries them as text of "tag=value|"
// fields in its Fix1 and Fix2; the FIX tag of each field is given beside it.
#pragma once

#include "Platform/Core/String.h"

class COrderFix {
public:
    // The first part of an encoded text holds at most this many characters.
    static constexpr int FirstPartLength = 250;

    COrderFix() = default;
    COrderFix(const COrderFix&) = default;
    COrderFix& operator=(const COrderFix&) = default;
    virtual ~COrderFix() = default;

    // Every number, flag and text 0 or empty, HasIalOffset false.
    void Reset() { *this = COrderFix(); }
    // Writes the fields into first; when the text is longer than
    // FirstPartLength, first gets that many characters and second the rest,
    // else second is left as it was.
    void Encode(CStringA& first, CStringA& second) const;
    // Reads the fields over the current values (the caller joins Fix1 and
    // Fix2); unknown tags are skipped. False when a malformed field stopped
    // the reading (the fields before it stay applied).
    bool Decode(const char* text);

    bool HasIalOffset = false; // writes 6028, also when IalOffset is 0

    int Rule10b18 = 0;     // 9032, 0 or 1
    int BlockReact = 0;    // 9192, 0 or 1, written "Y"/"N"
    int AlphaSeek = 0;     // 9193, 0 or 1, written "Y"/"N"
    int HiddenFlag = 0;    // 9151, 0 or 1, written "Y"/"N"
    int IncludeAllVol = 0; // 9255, 0 or 1

    int MinQtyFirst = 0;        // 6019
    int OpenQty = 0;            // 9310
    int CloseQty = 0;           // 9311
    int CleanupQty = 0;         // 9313
    int PostQty = 0;            // 9144
    int RefillQty = 0;          // 9116
    int BlockLimit = 0;         // 9117
    int FinishQty = 0;          // 9018
    int DarkQty = 0;            // 9250
    int AuctionOpenQty = 0;     // 9262
    int CloseSizePct = 0;       // 9128
    int MinTargetQty = 0;       // 9091
    int ParticipationLevel = 0; // 9171
    int MinFillQty = 0;         // 9130
    int MinFirstFillQty = 0;    // 9132

    double ItgWouldPct = 0;    // 6035
    double CantorWouldPct = 0; // 11003
    double IalOffset = 0;      // 6028
    double MaxBuyImbPct = 0;   // 6040
    double MaxSellImbPct = 0;  // 6039
    double ReferencePrice = 0; // 9146
    double DarkPrice = 0;      // 9251
    double FinishPrice = 0;    // 9019
    double SlowPrice = 0;      // 9028
    double SlowPct = 0;        // 9027

    CStringA WouldValueUnit;  // 6033
    CStringA IalIndex;        // 6022
    CStringA IalStart;        // 6027
    CStringA IalOffsetUnit;   // 6029
    CStringA MustFinishBy;    // 6021
    CStringA ResidualsRisk;   // 6137
    CStringA CashConstraints; // 6037
    CStringA CleanupType;     // 9312
    CStringA Tracking;        // 9145
    CStringA FeeSensitivity;  // 9090
    CStringA MustComplete;    // 9134
    CStringA PriceQtyType;    // 9253
    CStringA PriceQtyUnit;    // 9252
    CStringA SweepStyle;      // 9158
    CStringA ExecutionStyle;  // 9259
    CStringA CloseAggression; // 9126
    CStringA CloseSizeOption; // 9127
    CStringA PreOpenAction;   // 9105
    CStringA Aggression;      // 9150
    CStringA DarkPeg;         // 9191
    CStringA ExtOrderType;    // 9152
    CStringA PrimaryExch;     // 9153
    CStringA PostingExch;     // 9154
};
