// Bullet routing: the table of (quantity, give-up) pairs, asked for, sent
// back and stored, and the bullet maintenance request (a locate for an
// account and symbol) with its reply.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

// One (quantity, give-up) pair of the bullet routing table.
class CBulletRoutingItem {
public:
    CBulletRoutingItem() { Clear(); }
    CBulletRoutingItem(const CBulletRoutingItem&) = default;
    CBulletRoutingItem& operator=(const CBulletRoutingItem&) = default;
    virtual ~CBulletRoutingItem() = default;

    // The form inside a table body: a 60 field, always written, starts each
    // pair; there are no list markers.
    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // The pair on its own: Qty only when above zero, Giveup when not empty.
    // Returns the characters appended (-1: a give-up holding "~" or a zero
    // byte).
    int QelEncode(CStringA& out) const;
    // Reads 60 and 69 to the end of the text, skipping every other tag (26
    // ends nothing here); characters consumed, -1 on a malformed field.
    int QelDecode(const char* p, const char* end = nullptr) { return DecodeItemToEnd(Fields(), *this, p, end); }

    int Qty = 0;
    CStringA Giveup;
};

// A table holds at most this many pairs; a frame with more is refused.
constexpr int MaxBulletRoutingItems = 10000;

// Asks for the bullet routing table.
class CBulletRoutingListRqstMsg : public CBaseMsg {
public:
    CBulletRoutingListRqstMsg() : CBaseMsg(MsgTypes::BulletRoutingListRqstMsg) {}
    explicit CBulletRoutingListRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown) { TransferData(received); }
    CBulletRoutingListRqstMsg(const CBulletRoutingListRqstMsg&) = default;
    CBulletRoutingListRqstMsg& operator=(const CBulletRoutingListRqstMsg&) = default;
    ~CBulletRoutingListRqstMsg() override = default;

    static const CFieldTable& Fields();
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;
};

// The bullet routing table; its body is compressed when Compressed is set.
class CBulletRoutingListRplyMsg : public CBaseMsg {
public:
    CBulletRoutingListRplyMsg() : CBaseMsg(MsgTypes::BulletRoutingListRplyMsg) { Clear(); }
    explicit CBulletRoutingListRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CBulletRoutingListRplyMsg(const CBulletRoutingListRplyMsg&) = delete;
    CBulletRoutingListRplyMsg& operator=(const CBulletRoutingListRplyMsg&) = delete;
    ~CBulletRoutingListRplyMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CItemList<CBulletRoutingItem> BulletRoutingItems;
};

// A bullet routing table to be stored; the same body as the list reply.
class CBulletRoutingMaintRqstMsg : public CBaseMsg {
public:
    CBulletRoutingMaintRqstMsg() : CBaseMsg(MsgTypes::BulletRoutingMaintRqstMsg) { Clear(); }
    explicit CBulletRoutingMaintRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CBulletRoutingMaintRqstMsg(const CBulletRoutingMaintRqstMsg&) = delete;
    CBulletRoutingMaintRqstMsg& operator=(const CBulletRoutingMaintRqstMsg&) = delete;
    ~CBulletRoutingMaintRqstMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CItemList<CBulletRoutingItem> BulletRoutingItems;
};

// The answer to a stored table: a text.
class CBulletRoutingMaintRplyMsg : public CTableMsg<CBulletRoutingMaintRplyMsg, MsgTypes::BulletRoutingMaintRplyMsg> {
public:
    CBulletRoutingMaintRplyMsg() { Clear(); }
    explicit CBulletRoutingMaintRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CBulletRoutingMaintRplyMsg(const CBulletRoutingMaintRplyMsg&) = default;
    CBulletRoutingMaintRplyMsg& operator=(const CBulletRoutingMaintRplyMsg&) = default;

    static const CFieldTable& Fields();

    CStringA Text;
};

// A locate quantity and broker for an account and symbol, with the origin
// of the request.
class CBulletMaintRqstMsg : public CTableMsg<CBulletMaintRqstMsg, MsgTypes::BulletMaintRqstMsg> {
public:
    CBulletMaintRqstMsg() { Clear(); }
    explicit CBulletMaintRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CBulletMaintRqstMsg(const CBulletMaintRqstMsg&) = default;
    CBulletMaintRqstMsg& operator=(const CBulletMaintRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Acct;
    CStringA Sym;
    int Locate = 0;
    CStringA LocateBroker;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
};

// The answer to a bullet maintenance request: a text.
class CBulletMaintRplyMsg : public CTableMsg<CBulletMaintRplyMsg, MsgTypes::BulletMaintRplyMsg> {
public:
    CBulletMaintRplyMsg() { Clear(); }
    explicit CBulletMaintRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CBulletMaintRplyMsg(const CBulletMaintRplyMsg&) = default;
    CBulletMaintRplyMsg& operator=(const CBulletMaintRplyMsg&) = default;

    static const CFieldTable& Fields();

    CStringA Text;
};
