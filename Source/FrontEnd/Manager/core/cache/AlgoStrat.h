// The parameters a new broker algo order of one strategy starts from. The
// record's text form is tagged text ("tag=value~") with the record's own tag
// numbers, given beside each field; they never travel to a server.
#pragma once

#include "Platform/Core/String.h"

class CAlgoStrat {
public:
    CAlgoStrat() { Reset(); }
    CAlgoStrat(const CAlgoStrat&) = default;
    CAlgoStrat& operator=(const CAlgoStrat&) = default;
    virtual ~CAlgoStrat() = default;
    bool operator==(const CAlgoStrat&) const = default;

    // Start 093000, end 160000, every number and flag 0, every text empty.
    void Reset();
    // Reads tagged text over the current values; unknown tags are skipped.
    // False when a malformed field stopped the reading (the fields before it
    // stay applied).
    bool Decode(const wchar_t* text);
    // Writes the record as tagged text into `text` and returns it: the
    // times, then the integers, decimals and texts that are set, then every
    // flag. Decimals carry four places and a point whatever the locale.
    CString& Encode(CString& text) const;

    // The one name of a strategy's record: "BAML_VWAP", "ITG_DYNAMIC IS"
    // (case kept, spaces kept).
    static CString StrategyKey(const CString& broker, const CString& strategy);

    // Times of day as HHMMSS (0 is midnight); NoTime when none is set, which
    // the text form leaves out.
    static constexpr int NoTime = -1;
    int StartTime = NoTime; // 21
    int EndTime = NoTime;   // 22
    // The time a time picker shows for a record's time: no time as midnight.
    static int PickerTime(int time) { return time < 0 ? 0 : time; }

    // Integers; 0 means not set.
    int MinPctVol = 0;          // 6
    int MaxPctVol = 0;          // 7
    int DisplayQty = 0;         // 8; -1 stands for the order's quantity
    int MinCrossQty = 0;        // 71
    int MinQty = 0;             // 67
    int MinQtyFirst = 0;        // 100
    int FinishUpQty = 0;        // 38
    int OpenQty = 0;            // 106
    int CloseQty = 0;           // 107
    int CleanupQty = 0;         // 111
    int PostQty = 0;            // 112
    int RefillQty = 0;          // 113
    int BlockLimit = 0;         // 114
    int FinishQty = 0;          // 118
    int DarkQty = 0;            // 119
    int AuctionOpenQty = 0;     // 127
    int MinTargetQty = 0;       // 128
    int CloseSizePct = 0;       // 125
    int ParticipationLevel = 0; // 136
    int MinFillQty = 0;         // 144
    int MinFirstFillQty = 0;    // 145

    // Flags, 0 or 1.
    int PreOpenIncluded = 0; // 78
    int CrossingOnly = 0;    // 79
    int AllowPost = 0;       // 80
    int BuyBack = 0;         // 83
    int AuctionOnly = 0;     // 92
    int MustFinish = 0;      // 93
    int SingleFill = 0;      // 84
    int ExcludeBlocks = 0;   // 85
    int Rule10b18 = 0;       // 117
    int BlockReact = 0;      // 131
    int AlphaSeek = 0;       // 132
    int HiddenFlag = 0;      // 135
    int IncludeAllVol = 0;   // 140

    // Decimals.
    double TargetPctVol = 0;     // 44
    double AuctionPct = 0;       // 88
    double LowerPctVol = 0;      // 89
    double UpperPctVol = 0;      // 90
    double PegOffset = 0;        // 68
    double DiscretionOffset = 0; // 69
    double SpeedPrice = 0;       // 72
    double SpeedPct = 0;         // 73
    double WouldPrice = 0;       // 74
    double WouldPct = 0;         // 95
    double LowerPrice = 0;       // 86
    double UpperPrice = 0;       // 87
    double IalOffset = 0;        // 99
    double MaxBuyImbPct = 0;     // 104
    double MaxSellImbPct = 0;    // 105
    double ReferencePrice = 0;   // 110
    double DarkPrice = 0;        // 115
    double FinishPrice = 0;      // 116
    double SlowPrice = 0;        // 142
    double SlowPct = 0;          // 143

    // Texts, as the strategy windows show them (not the brokers' codes).
    CString Reserved23;       // 23, carried through unchanged
    CString CustomText;       // 29
    CString Urgency;          // 63
    CString Scaling;          // 75
    CString PegTo;            // 76
    CString Mode;             // 24
    CString AuctionPart;      // 77
    CString DirectedVenue;    // 81
    CString SettlementType;   // 82
    CString OpenPart;         // 53
    CString ClosePart;        // 54
    CString PositMarketplace; // 91
    CString WouldValueUnit;   // 94
    CString IalIndex;         // 96
    CString IalStart;         // 97
    CString IalOffsetUnit;    // 98
    CString MustFinishBy;     // 101
    CString ResidualsRisk;    // 102
    CString CashConstraints;  // 103
    CString CleanupType;      // 108
    CString Tracking;         // 109
    CString FeeSensitivity;   // 120
    CString MustComplete;     // 126
    CString PriceQtyType;     // 121
    CString PriceQtyUnit;     // 122
    CString SweepStyle;       // 129
    CString ExecutionStyle;   // 141
    CString CloseAggression;  // 123
    CString CloseSizeOption;  // 124
    CString PreOpenAction;    // 130
    CString Aggression;       // 133
    CString DarkPeg;          // 134
    CString ExtOrderType;     // 137
    CString PrimaryExch;      // 138
    CString PostingExch;      // 139
};
