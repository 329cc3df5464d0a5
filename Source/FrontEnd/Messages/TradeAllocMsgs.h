// Trade allocation: moves the executions of some orders of one account to
// other accounts after the fact, one allocation line per target account.
// The routing part's Instrument says whether the lines are equity ('E') or
// option ('O') lines. The protocol has no reply to it.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

#include <vector>

// One allocation line ("25=32~" ... "26=32~").
class CTradeAllocItem : public CTableItem<CTradeAllocItem> {
public:
    CTradeAllocItem() { Clear(); }
    CTradeAllocItem(const CTradeAllocItem&) = default;
    CTradeAllocItem& operator=(const CTradeAllocItem&) = default;

    static const CFieldTable& Fields();

    CStringA Acct;
    CStringA Sym;
    char Side = 0;
    int Qty = 0;
    double ExecPrice = 0; // fifteen digits on the wire
    CStringA Dest;
    CStringA CommName;
    char CommType = 0;
    double CommRate = 0;
    CStringA BoAcct;
    int Flags = 0;
    CStringA Currency;
    CStringA Underlying;
    CStringA Maturity;
    double StrikePrice = 0;
    char PutCall = 0;
    char OpenClose = 0;
    char CoverUncover = 0;
};

// Compresses its body when Compressed is set (it is not by default).
class CTradeAllocRqstMsg : public CTableMsg<CTradeAllocRqstMsg, MsgTypes::TradeAllocRqstMsg,
                                            qel::codec::CompressibleItems(128)> {
public:
    // Frames with more lines or order ids than these are refused rather than
    // allocated.
    static constexpr int MaxItems = 10000;
    static constexpr int MaxOrderIds = 10000;

    CTradeAllocRqstMsg() { Clear(); }
    explicit CTradeAllocRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CTradeAllocRqstMsg(const CTradeAllocRqstMsg&) = delete;
    CTradeAllocRqstMsg& operator=(const CTradeAllocRqstMsg&) = delete;

    static const CFieldTable& Fields();
    // An empty Object is set to Acct.
    void PrepareEncode();

    CStringA Acct;
    bool OldClear = false;
    bool NewClear = false;
    std::vector<int> OrderRecordIds; // one 108 field each, 0 included
    CItemList<CTradeAllocItem> Items;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
    char Source = 0;
    CStringA Text;
};
