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
} // namespace qel::dests

// One routing entry: a destination, an optional bullet destination, the
// instrument routed and routing flags.
class CRoutingItem {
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
    explicit CRoutingItem(const CRoutingItem* other)
    {
        Clear();
        if (other)
            *this = *other;
    }
    CRoutingItem& operator=(const CRoutingItem&) = default;
    CRoutingItem& operator=(const CRoutingItem* other)
    {
        if (other)
            *this = *other;
        return *this;
    }
    virtual ~CRoutingItem() = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // Characters appended (-1: a value refused, nothing appended); characters
    // consumed through the closing 26 (-1: a malformed field).
    int QelEncode(CStringA& out) const { return EncodeItem(Fields(), *this, out.Std(), 256); }
    int QelDecode(const char* p, const char* end = nullptr) { return DecodeItem(Fields(), *this, p, end); }

    CStringA Dest;
    CStringA BulletDest;
    char Instrument = 'E'; // neither 'E' nor a zero character is sent
    int RoutingFlags = 0;
};

// One of the firm's own destinations.
class CPropDestItem {
public:
    CPropDestItem() { Clear(); }
    CPropDestItem(const CPropDestItem&) = default;
    CPropDestItem& operator=(const CPropDestItem&) = default;
    virtual ~CPropDestItem() = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    int QelEncode(CStringA& out) const { return EncodeItem(Fields(), *this, out.Std(), 1024); }
    int QelDecode(const char* p, const char* end = nullptr) { return DecodeItem(Fields(), *this, p, end); }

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

class CDestListRplyMsg : public CBaseMsg {
public:
    CDestListRplyMsg() : CBaseMsg(MsgTypes::DestListRplyMsg) { Clear(); }
    explicit CDestListRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CDestListRplyMsg(const CDestListRplyMsg&) = delete;
    CDestListRplyMsg& operator=(const CDestListRplyMsg&) = delete;
    ~CDestListRplyMsg() override = default;

    static const CFieldTable& Fields();
    void Clear()
    {
        ResetFields(Fields(), *this);
        m_cursor = 0;
    }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override; // no duplicate check on receipt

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

class CPropDestListRplyMsg : public CBaseMsg {
public:
    CPropDestListRplyMsg() : CBaseMsg(MsgTypes::PropDestListRplyMsg) { ResetFields(Fields(), *this); }
    explicit CPropDestListRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        ResetFields(Fields(), *this);
    }
    CPropDestListRplyMsg(const CPropDestListRplyMsg&) = delete;
    CPropDestListRplyMsg& operator=(const CPropDestListRplyMsg&) = delete;
    ~CPropDestListRplyMsg() override = default;

    static const CFieldTable& Fields();
    // Deletes the items; Station stays.
    void Clear() { PropDestItems.RemoveAll(); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Station;
    CItemList<CPropDestItem> PropDestItems;
};

class CPropDestListMaintRqstMsg : public CBaseMsg {
public:
    static constexpr int DefaultFlagsMask = 63;
    static constexpr int ReceivedFlagsMask = 3; // what a frame without 302 stands for

    CPropDestListMaintRqstMsg() : CBaseMsg(MsgTypes::PropDestListMaintRqstMsg)
    {
        ResetFields(Fields(), *this);
        MsgVersion = 502;
    }
    explicit CPropDestListMaintRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        ResetFields(Fields(), *this);
    }
    CPropDestListMaintRqstMsg(const CPropDestListMaintRqstMsg&) = delete;
    CPropDestListMaintRqstMsg& operator=(const CPropDestListMaintRqstMsg&) = delete;
    ~CPropDestListMaintRqstMsg() override = default;

    static const CFieldTable& Fields();
    // Deletes the items; FlagsMask stays.
    void Clear() { PropDestItems.RemoveAll(); }
    bool QelEncode(CStringA& frame) override;
    // A frame without FlagsMask (or with 0) gives ReceivedFlagsMask.
    bool QelDecode(const char* text = nullptr) override;

    int FlagsMask = DefaultFlagsMask;
    CItemList<CPropDestItem> PropDestItems;
};
