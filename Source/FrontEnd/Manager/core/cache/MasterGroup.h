// A master group of accounts (named by account group, back-office group or
// account id) with its risk limits, the sums over its member risk items
// (pointers into the cache's per-account map) and the day's maxima, which
// its file line keeps.
#pragma once

#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"

class CMasterGroup {
public:
    CMasterGroup() = default;
    CMasterGroup(const CMasterGroup&) = delete;
    CMasterGroup& operator=(const CMasterGroup&) = delete;
    virtual ~CMasterGroup() = default;

    // Name empty, flag 1, kind 0, every number 0, both lists emptied.
    void Clear();
    // The file line: "tag=value~" with 1 name, 8 kind, the limits and
    // maxima ("%.2lf"), then 4 once per member.
    CString Encode() const;
    // False on a malformed line.
    bool Decode(const wchar_t* text);
    void ResetMaxima() { MaxBpUsed = MaxUnrealUsed = MaxRealUsed = MaxTotalUsed = 0; }

    enum Kinds { ByGroupId = 0, ByBoGroupId = 1, ByAccount = 2 };

    CString Name;
    int TotalQty = 0;
    int Kind = 0;
    // Set (1) by every clear, so a record fresh from the constructor or
    // from Clear carries it; the file does not keep it.
    int Flag = 1;
    double BuyingPower = 0;
    double BpUsed = 0;
    double Real = 0;
    double MaxBpUsed = 0;
    double PctBpUsed = 0;
    double Balance = 0;
    double DailyPl = 0;
    double TotalExp = 0;
    double UnrealRisk = 0;
    double RealRisk = 0;
    double TotalRisk = 0;
    double UnrealUsed = 0;
    double MaxUnrealUsed = 0;
    double PctUnrealUsed = 0;
    double RealUsed = 0;
    double MaxRealUsed = 0;
    double PctRealUsed = 0;
    double TotalUsed = 0;
    double MaxTotalUsed = 0;
    double PctTotalUsed = 0;
    CStringList MemberNames;
    CList<CItemInfo*, CItemInfo*> MemberItems; // not owned
};

// The sums, percentages and maxima of one group over its member items.
void ComputeMasterGroupTotals(CMasterGroup& group);
