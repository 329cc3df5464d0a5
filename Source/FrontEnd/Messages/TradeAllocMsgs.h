// Trade allocation: moves the executions of some orders of one account to
// other accounts after the fact, one allocation line per target account.
// The routing part's Instrument says whether the lines are equity ('E') or
// option ('O') lines. The protocol has no reply to it.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"

#include <vector>

// One allocation line ("25=32~" ... "26=32~").
class CTradeAllocItem {
public:
    CTradeAllocItem() { Clear(); }
    CTradeAllocItem(const CTradeAllocItem&) = default;
    CTradeAllocItem& operator=(const CTradeAllocItem&) = default;
    virtual ~CTradeAllocItem() = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // Characters appended (-1: a value that cannot travel); characters
    // consumed through the closing 26 field (-1: a malformed field).
    int QelEncode(CStringA& out) const { return EncodeItem(Fields(), *this, out.Std()); }
    int QelDecode(const char* p, const char* end = nullptr) { return DecodeItem(Fields(), *this, p, end); }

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
class CTradeAllocRqstMsg : public CBaseMsg {
public:
    // Frames with more lines or order ids than these are refused rather than
    // allocated.
    static constexpr int MaxItems = 10000;
    static constexpr int MaxOrderIds = 10000;

    CTradeAllocRqstMsg() : CBaseMsg(MsgTypes::TradeAllocRqstMsg) { Clear(); }
    explicit CTradeAllocRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CTradeAllocRqstMsg(const CTradeAllocRqstMsg&) = delete;
    CTradeAllocRqstMsg& operator=(const CTradeAllocRqstMsg&) = delete;
    ~CTradeAllocRqstMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); } // deletes the lines
    // An empty Object is set to Acct.
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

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
