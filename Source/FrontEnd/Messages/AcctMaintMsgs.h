// Account maintenance: the request that adds ('A'), changes ('C') or deletes
// ('D') one account, and its reply.
//
// The request carries the account's settings as fields of its own (the tags
// and forms of CAcctItem), the mask words that say which settings and flag
// bits it touches, and three framed item lists: routing entries 25=23~,
// risk limits 25=31~ and margin tiers 25=38~.
#pragma once

#include "FrontEnd/Messages/AcctSettingRows.h"
#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/TableMsg.h"

class CAcctMaintRqstMsg : public CTableMsg<CAcctMaintRqstMsg, MsgTypes::AcctMaintRqstMsg,
                                           qel::codec::AdminCompressible>,
                          public CAcctSettingFields {
public:
    // Every bit in use marked as touched.
    static constexpr unsigned DefaultFieldMask = 0xFFFFFFFFu;
    static constexpr unsigned DefaultFieldMask2 = 0x1F;
    static constexpr unsigned DefaultFlagsMask = 0x7FFFFFFF;
    static constexpr unsigned DefaultFlags2Mask = 0x7FFFFFFF;
    static constexpr unsigned DefaultFlags3Mask = 0x7FFFFFFF;
    static constexpr unsigned DefaultFlags4Mask = 0x7FFFFF;
    static constexpr int Version = 502;
    // Items of one list a request may hold; a frame with more is refused.
    static constexpr int MaxItems = 1000;

    CAcctMaintRqstMsg()
    {
        Clear();
        Compressed = true;
        MsgVersion = Version;
    }
    // Compression flag and MsgVersion are those of the received message.
    explicit CAcctMaintRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CAcctMaintRqstMsg(const CAcctMaintRqstMsg&) = delete;
    CAcctMaintRqstMsg& operator=(const CAcctMaintRqstMsg&) = delete;

    static const CFieldTable& Fields();
    // An empty Object becomes "-ALLACCTS-"; short-sale enforcement 3 sets
    // bit 0 of Flags.
    void PrepareEncode();
    void PrepareDecode(); // the masks to 0: only those the frame carries touch anything

    // The request
    CStringA RqstId;
    char Action = 0;
    CStringA Acct;
    CStringA OldAcct; // the account's name before a rename

    // The account's settings, as CAcctItem holds them, are CAcctSettingFields
    // (a ShortSaleEnforcement of 3 also sets bit 0 of Flags when sent).
    CStringA Description;
    CStringA GroupId;
    CStringA ClearId;
    bool NoRouting = false;
    CItemList<CRoutingItem> RoutingItems;
    bool NoRisk = false;
    CItemList<CRiskItem> RiskItems;
    // Who asked
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;

    char Instrument = 'E';

    CStringA Text;
    double SMA = 0;
    double CashAvailable = 0;
    CStringA Tracking;

    // Flag words, each with the mask of the bits the request touches. A
    // received request holds only the masks its frame carries (0 otherwise).
    unsigned FieldMask = DefaultFieldMask;
    unsigned FieldMask2 = DefaultFieldMask2;
    int Flags = 0;
    unsigned FlagsMask = DefaultFlagsMask;
    int Flags2 = 0;
    unsigned Flags2Mask = DefaultFlags2Mask;
    int Flags3 = 0;
    unsigned Flags3Mask = DefaultFlags3Mask;
    int Flags4 = 0;
    unsigned Flags4Mask = DefaultFlags4Mask;
    int Flags5 = 0;
    unsigned Flags5Mask = 0;
    int Flags6 = 0;
    unsigned Flags6Mask = 0;
    int Flags7 = 0;
    unsigned Flags7Mask = 0;
    int Flags8 = 0;
    unsigned Flags8Mask = 0;
    CItemList<CMarginTierItem> MarginTierItems;
    int UpdateFields = 0;
};

// The answer to an account maintenance request.
class CAcctMaintRplyMsg : public CTableMsg<CAcctMaintRplyMsg, MsgTypes::AcctMaintRplyMsg> {
public:
    CAcctMaintRplyMsg() { Clear(); }
    explicit CAcctMaintRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CAcctMaintRplyMsg(const CAcctMaintRplyMsg&) = default;
    CAcctMaintRplyMsg& operator=(const CAcctMaintRplyMsg&) = default;

    static const CFieldTable& Fields();
    // Action, Acct and Text to their defaults; RqstId is kept.
    void Clear()
    {
        Action = 0;
        Acct.Empty();
        Text.Empty();
    }

    CStringA RqstId;
    char Action = 0;
    CStringA Acct;
    CStringA Text;
};
