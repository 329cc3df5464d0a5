// A prepared order: one row of the staged algo order entry and of the list
// order entry window, with every parameter an algorithmic strategy may take.
// Its text form is tagged text ("tag=value~") with the record's own tag
// numbers (1 to 70, given beside each field; they are not wire tags): numbers
// always, texts and times only when set, decimals with a point whatever the
// locale. Times travel as their local time of day "HHMMSS" and read back as
// that time today.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"

class CStagedOrder {
public:
    CStagedOrder() { Reset(); }
    CStagedOrder(const CStagedOrder&) = default;
    CStagedOrder& operator=(const CStagedOrder&) = default;
    virtual ~CStagedOrder() = default;
    bool operator==(const CStagedOrder&) const = default;

    // Numbers and flags 0, times none, texts empty, then `Tif` "DAY".
    void Reset();
    // The record as tagged text.
    void ToText(CString& out) const;
    // Reads tagged text over the current values (callers Reset first);
    // tags outside 1 to 70 are skipped, an empty time value is no time.
    // False when a malformed field (a value over 1024 characters among them)
    // stopped the reading; the fields before it stay applied.
    bool FromText(const wchar_t* text);
    // Whether the record's text reads back as the same text from a file
    // whose lines hold at most `maxLength` characters (no "~", NUL or line
    // break in a text, the line short enough).
    bool ReadsBack(int maxLength) const;

    bool Selected = false;   // 1: the row is ticked for sending
    int Qty = 0;             // 2
    int RefreshInt = 0;      // 3
    int PingInt = 0;         // 4
    int PctPerSlice = 0;     // 5
    int MinPctVol = 0;       // 6
    int MaxPctVol = 0;       // 7
    int DisplayQty = 0;      // 8
    int Duration = 0;        // 9: minutes
    int PriceTol = 0;        // 33
    int IgPrintSize = 0;     // 34
    int IgPrintPct = 0;      // 35
    int LocateQty = 0;       // 65
    long Extra31 = 0;        // 31: carried unchanged
    double Premium = 0;      // 10
    double Ratio = 0;        // 11
    double CashComp = 0;     // 12
    double PctOfTotal = 0;   // 32: share of a template's total quantity, percent
    CString Price;           // 13: a number, "MKT" or a list order entry price expression
    CString Account;         // 14
    CString PairId;          // 15
    CString Side;            // 16: "BUY", "SELL", "SSHRT", "BUY CVR"
    CString Symbol;          // 17
    CString Dest;            // 18
    CString Strategy;        // 19
    CString Aggression;      // 20
    CString Peg;             // 23
    CString User;            // 29
    CString Extra30;         // 30: carried unchanged
    __time64_t StartTime = 0;  // 21
    __time64_t EndTime = 0;    // 22
    __time64_t RcvdTime = 0;   // 58
    __time64_t LocateTime = 0; // 64
    int QtyToSize = 0;       // 36
    int MktStruct = 0;       // 37: 0 to 3
    int OrderComp = 0;       // 38
    int Auction = 0;         // 39
    int QtyTolPct = 0;       // 40
    int SizeLow = 0;         // 41
    int SizeMax = 0;         // 42
    int MinQty = 0;          // 67
    double Tilt = 0;         // 43
    double TargetPctVol = 0; // 44
    double TargetPrice = 0;  // 45
    double ReactPrice = 0;   // 46
    double MaxPctDev = 0;    // 47
    double MaxLowPctDev = 0; // 48
    double ExecPriceLmt = 0; // 49
    double AvgPriceLmt = 0;  // 50
    double PegDiff = 0;      // 68
    double Discretion = 0;   // 69
    CString PType;           // 51
    CString SorPref;         // 52: "POST", "NOPOST"
    CString Moo;             // 53: "Y", "N"
    CString Moc;             // 54
    CString OppTrade;        // 55
    CString TakeLiq;         // 56
    CString LocateBroker;    // 57
    CString RiskFactor;      // 63
    CString PriceType;       // 66
    int ParentRecordId = 0;  // 59
    bool FlagBit8 = false;   // 60: order flag 0x100 of the order the row came from
    bool FlagBit24 = false;  // 70: order flag 0x1000000
    double Extra61 = 0;      // 61: carried unchanged
    CString BatchId;         // 62
    // The list order entry window's price expression; the staged window
    // leaves these at their reset values.
    int PriceBase = 0;       // 24: the market price the expression starts from
    double PriceOffset = 0;  // 25
    double PriceValue2 = 0;  // 26: the stop price passed with the price texts
    CString Price2;          // 27: the stop type code as that window writes it
    CString Tif;             // 28: "DAY" after a reset
};

// The item data of a row of the two algo order grids; the row owns it.
struct CAoeRowData {
    // The record id of the order a sent row shows, 0 for a staged row; the
    // cache's order is looked up through it, so that no row keeps a pointer
    // into records the cache replaces.
    int OrderRecordId = 0;
    // A sent order the server has not acknowledged yet has no record id:
    // its row holds the order's temporary id until the acknowledgement.
    CStringA OrderTempId;
    CString User;
    CString BatchId;
    int ParentRecordId = 0;
    bool FlagBit8 = false;  // OrderFlags 0x100
    bool FlagBit24 = false; // OrderFlags 0x1000000
};
