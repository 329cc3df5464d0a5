// Bullet routing: the table of (quantity, give-up) pairs, asked for, sent
// back and stored, and the bullet maintenance request (a locate for an
// account and symbol) with its reply.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

// One (quantity, give-up) pair of the bullet routing table.
class CBulletRoutingItem : public CTableItem<CBulletRoutingItem> {
public:
    CBulletRoutingItem() { Clear(); }
    CBulletRoutingItem(const CBulletRoutingItem&) = default;
    CBulletRoutingItem& operator=(const CBulletRoutingItem&) = default;

    // The form inside a table body: a 60 field, always written, starts each
    // pair; there are no list markers.
    static const CFieldTable& Fields();
    // Special: the pair on its own is written by its own rule, and read to
    // the end of the text. The pair on its own: Qty only when above zero, Giveup when not empty.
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

// The table's body, in the reply and in the maintenance request alike.
namespace qel::bullets {
inline constexpr CBodyOptions TableCodec = qel::codec::AdminCompressibleItems(32);
} // namespace qel::bullets

// Asks for the bullet routing table.
class CBulletRoutingListRqstMsg : public CTableMsg<CBulletRoutingListRqstMsg, MsgTypes::BulletRoutingListRqstMsg> {
public:
    CBulletRoutingListRqstMsg() {}
    explicit CBulletRoutingListRqstMsg(CBaseMsg* received) : CTableMsg(received) {}
    CBulletRoutingListRqstMsg(const CBulletRoutingListRqstMsg&) = default;
    CBulletRoutingListRqstMsg& operator=(const CBulletRoutingListRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object
};

// The bullet routing table; its body is compressed when Compressed is set.
class CBulletRoutingListRplyMsg : public CTableMsg<CBulletRoutingListRplyMsg, MsgTypes::BulletRoutingListRplyMsg,
                                                   qel::bullets::TableCodec> {
public:
    CBulletRoutingListRplyMsg() { Clear(); }
    explicit CBulletRoutingListRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CBulletRoutingListRplyMsg(const CBulletRoutingListRplyMsg&) = delete;
    CBulletRoutingListRplyMsg& operator=(const CBulletRoutingListRplyMsg&) = delete;

    static const CFieldTable& Fields();

    CItemList<CBulletRoutingItem> BulletRoutingItems;
};

// A bullet routing table to be stored; the same body as the list reply.
class CBulletRoutingMaintRqstMsg : public CTableMsg<CBulletRoutingMaintRqstMsg, MsgTypes::BulletRoutingMaintRqstMsg,
                                                    qel::bullets::TableCodec> {
public:
    CBulletRoutingMaintRqstMsg() { Clear(); }
    explicit CBulletRoutingMaintRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CBulletRoutingMaintRqstMsg(const CBulletRoutingMaintRqstMsg&) = delete;
    CBulletRoutingMaintRqstMsg& operator=(const CBulletRoutingMaintRqstMsg&) = delete;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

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
