// Destinations and routing: the destination names a station may use, the
// routing entries of an account (also carried by station and account
// records), and the firm's own destinations.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

#include <cstddef>
#include <vector>

// Far more than any firm routes to, and few enough that a forged frame
// cannot make the receiver allocate without bound.
namespace qel::dests {
constexpr int MaxNames = 1 << 16;
constexpr int MaxRoutingItems = 1 << 16;
constexpr int MaxPropDestItems = 1 << 16;
// The body of the firm's destination list, in the reply and in the
// maintenance request alike.
inline constexpr CBodyOptions PropDestListCodec = qel::codec::AdminCompressibleItems(150);
} // namespace qel::dests

// One routing entry: a destination, an optional bullet destination, the
// instrument routed and routing flags.
class CRoutingItem : public CTableItem<CRoutingItem, 256> {
public:
    explicit CRoutingItem(const char* dest = nullptr, const char* bulletDest = nullptr, char instrument = 'E')
    {
        Clear();
        if (dest)
            Dest = dest;
        if (bulletDest)
            BulletDest = bulletDest;
        Instrument = instrument;
    }
    CRoutingItem(const CRoutingItem&) = default;
    explicit CRoutingItem(const CRoutingItem* other) : CRoutingItem() { *this = other; }
    CRoutingItem& operator=(const CRoutingItem&) = default;
    using CTableItem::operator=;

    static const CFieldTable& Fields();

    CStringA Dest;
    CStringA BulletDest;
    char Instrument = 'E'; // neither 'E' nor a zero character is sent
    int RoutingFlags = 0;
};

// One of the firm's own destinations.
class CPropDestItem : public CTableItem<CPropDestItem, 1024> {
public:
    CPropDestItem() { Clear(); }
    CPropDestItem(const CPropDestItem&) = default;
    CPropDestItem& operator=(const CPropDestItem&) = default;

    static const CFieldTable& Fields();

    CStringA Dest;
    CStringA Description;
    char Type = 0;
    char Instrument = 0;
    CStringA RealDest;
    CStringA OrderTime;
    CStringA DestType;
    CStringA Currency;
    int Flags = 0;
    int Region = 0;
};

// The destinations a station may use.
class CDestListRqstMsg : public CTableMsg<CDestListRqstMsg, MsgTypes::DestListRqstMsg> {
public:
    CDestListRqstMsg() { Clear(); }
    explicit CDestListRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CDestListRqstMsg(const CDestListRqstMsg&) = default;
    CDestListRqstMsg& operator=(const CDestListRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // an empty Object becomes Station + "-S"

    CStringA Station;
};

class CDestListRplyMsg : public CTableMsg<CDestListRplyMsg, MsgTypes::DestListRplyMsg> {
public:
    CDestListRplyMsg() { Clear(); }
    explicit CDestListRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CDestListRplyMsg(const CDestListRplyMsg&) = delete;
    CDestListRplyMsg& operator=(const CDestListRplyMsg&) = delete;

    static const CFieldTable& Fields();
    void Clear()
    {
        CTableMsg::Clear();
        m_cursor = 0;
    }
    // QelDecode takes the names as they come: no duplicate check on receipt.

    // Appends `dest` unless an equal name (case-sensitive) is there; true
    // either way.
    bool AddDest(const char* dest);
    int GetDestCount() const { return static_cast<int>(Dests.size()); }
    // Copies of the names; an empty name past the end.
    CStringA GetFirstDest() const
    {
        m_cursor = 0;
        return GetNextDest();
    }
    CStringA GetNextDest() const { return m_cursor < Dests.size() ? Dests[m_cursor++] : CStringA(); }

    CStringA Station;
    std::vector<CStringA> Dests;
    std::vector<CStringA> BulletDests;

private:
    mutable std::size_t m_cursor = 0;
};

// The routing table of an account.
class CRoutingRqstMsg : public CTableMsg<CRoutingRqstMsg, MsgTypes::RoutingRqstMsg> {
public:
    CRoutingRqstMsg() { Clear(); }
    explicit CRoutingRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CRoutingRqstMsg(const CRoutingRqstMsg&) = default;
    CRoutingRqstMsg& operator=(const CRoutingRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // an empty Object becomes Acct

    CStringA Acct;
};

class CRoutingRplyMsg : public CTableMsg<CRoutingRplyMsg, MsgTypes::RoutingRplyMsg> {
public:
    CRoutingRplyMsg() { Clear(); }
    explicit CRoutingRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CRoutingRplyMsg(const CRoutingRplyMsg&) = delete;
    CRoutingRplyMsg& operator=(const CRoutingRplyMsg&) = delete;

    static const CFieldTable& Fields();

    void AddRouting(CRoutingItem* item) { RoutingItems.Add(item); } // takes ownership
    int GetRoutingCount() const { return RoutingItems.GetCount(); }
    CRoutingItem* GetFirstRouting() const { return RoutingItems.GetFirst(); }
    CRoutingItem* GetNextRouting() const { return RoutingItems.GetNext(); }

    CStringA Acct;
    CItemList<CRoutingItem> RoutingItems;
};

// The firm's own destinations: request, reply and a changed list sent back.
class CPropDestListRqstMsg : public CTableMsg<CPropDestListRqstMsg, MsgTypes::PropDestListRqstMsg> {
public:
    CPropDestListRqstMsg() { Clear(); }
    explicit CPropDestListRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CPropDestListRqstMsg(const CPropDestListRqstMsg&) = default;
    CPropDestListRqstMsg& operator=(const CPropDestListRqstMsg&) = default;

    static const CFieldTable& Fields();

    CStringA Station;
};

class CPropDestListRplyMsg : public CTableMsg<CPropDestListRplyMsg, MsgTypes::PropDestListRplyMsg,
                                              qel::dests::PropDestListCodec> {
public:
    CPropDestListRplyMsg() { Clear(); }
    explicit CPropDestListRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CPropDestListRplyMsg(const CPropDestListRplyMsg&) = delete;
    CPropDestListRplyMsg& operator=(const CPropDestListRplyMsg&) = delete;

    static const CFieldTable& Fields();
    // Deletes the items; Station stays.
    void Clear() { PropDestItems.RemoveAll(); }

    CStringA Station;
    CItemList<CPropDestItem> PropDestItems;
};

class CPropDestListMaintRqstMsg : public CTableMsg<CPropDestListMaintRqstMsg, MsgTypes::PropDestListMaintRqstMsg,
                                                   qel::dests::PropDestListCodec> {
public:
    static constexpr int DefaultFlagsMask = 63;
    static constexpr int ReceivedFlagsMask = 3; // what a frame without 302 stands for

    CPropDestListMaintRqstMsg()
    {
        CTableMsg::Clear();
        MsgVersion = 502;
    }
    explicit CPropDestListMaintRqstMsg(CBaseMsg* received) : CTableMsg(received) { CTableMsg::Clear(); }
    CPropDestListMaintRqstMsg(const CPropDestListMaintRqstMsg&) = delete;
    CPropDestListMaintRqstMsg& operator=(const CPropDestListMaintRqstMsg&) = delete;

    static const CFieldTable& Fields();
    // Special: Clear deletes the items only; FlagsMask stays.
    void Clear() { PropDestItems.RemoveAll(); }
    // Special: a frame without FlagsMask (or with 0) gives ReceivedFlagsMask.
    bool QelDecode(const char* text = nullptr) override;

    int FlagsMask = DefaultFlagsMask;
    CItemList<CPropDestItem> PropDestItems;
};
