// A symbol's level 2 book: bid and ask levels, best price first, and the set
// of sources received. Prices are ten-thousandths. The level 2 window grows
// the updates.
#pragma once

#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"

struct CLevelTwoItem {
    CString ParticipantId;
    int Price = 0;
    int Size = 0;
    bool Taken = false;
};

class CLevelTwoInfo {
public:
    CLevelTwoInfo() = default;
    CLevelTwoInfo(const CLevelTwoInfo&) = delete;
    CLevelTwoInfo& operator=(const CLevelTwoInfo&) = delete;
    virtual ~CLevelTwoInfo()
    {
        while (!Bids.IsEmpty())
            delete Bids.RemoveHead();
        while (!Asks.IsEmpty())
            delete Asks.RemoveHead();
    }

    double BestBid() const { return Bids.IsEmpty() ? 0 : Bids.GetHead()->Price / 10000.0; }
    double BestAsk() const { return Asks.IsEmpty() ? 0 : Asks.GetHead()->Price / 10000.0; }

    CList<CLevelTwoItem*, CLevelTwoItem*> Bids;
    CList<CLevelTwoItem*, CLevelTwoItem*> Asks;
    CMapStringToString Sources;
};
