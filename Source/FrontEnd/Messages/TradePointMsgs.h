// Trade points: a price for a symbol with a type, sector, subsector and
// comment, identified by a number. The list request and reply, the
// maintenance request and reply and the updates the server pushes.
//
// Their bodies are binary behind the text header and routing part: a count
// of presence-mask bytes, the mask (bit i: field i present) and the present
// fields in bit order. Texts travel with a length byte (at most 255
// characters), numbers as 32-bit little-endian words, prices as the integer
// of their price display type.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/BinFields.h"

// One trade point of the list reply: a record with its own 16-bit length.
class CSorlItem {
public:
    CSorlItem() = default;
    CSorlItem(const CSorlItem&) = default;
    CSorlItem& operator=(const CSorlItem&) = default;
    virtual ~CSorlItem() = default;

    static const CBinFieldTable& Fields();
    void Clear() { *this = CSorlItem(); }
    // Appends the record, its price in `priceDisplay`; its length, or -1
    // with nothing appended.
    int QelEncode(std::string& out, int priceDisplay) const;
    int QelEncode(CStringA& out, int priceDisplay) const { return QelEncode(out.Std(), priceDisplay); }
    // Reads the record at `p` (never at or past `end`): its length, by which
    // the caller steps on, or -1 when it is malformed or runs past `end`.
    int QelDecode(const BYTE* p, const BYTE* end, int priceDisplay);

    CStringA Sym;
    double Price = 0;
    CStringA Type;
    CStringA Sector;
    CStringA Subsector;
    CStringA Comment;
    int Id = 0;
};

class CSorlListRqstMsg : public CBaseMsg {
public:
    CSorlListRqstMsg() : CBaseMsg(MsgTypes::EpListRqstMsg) { Binary = true; }
    explicit CSorlListRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown) { TransferData(received); }
    CSorlListRqstMsg(const CSorlListRqstMsg&) = default;
    CSorlListRqstMsg& operator=(const CSorlListRqstMsg&) = delete;
    ~CSorlListRqstMsg() override = default;

    // The body is always an empty mask (1, 0); an empty Object becomes "-SORL-".
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override; // reads nothing (false without a frame)
};

class CSorlListRplyMsg : public CBaseMsg {
public:
    static constexpr int MaxItems = 65535; // what the count field can say

    CSorlListRplyMsg() : CBaseMsg(MsgTypes::EpListRplyMsg)
    {
        Clear();
        Compressed = true;
    }
    explicit CSorlListRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CSorlListRplyMsg(const CSorlListRplyMsg&) = delete;
    CSorlListRplyMsg& operator=(const CSorlListRplyMsg&) = delete;
    ~CSorlListRplyMsg() override = default;

    static const CBinFieldTable& Fields();
    void Clear()
    {
        PriceDisplay = 14;
        SorlItems.RemoveAll();
    }
    // False with more than MaxItems items.
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    void AddItem(CSorlItem* item) { SorlItems.Add(item); } // takes ownership

    int PriceDisplay = 14; // of the items' prices
    CItemList<CSorlItem> SorlItems;
};

// The fields of a trade point change: the maintenance request and the update
// carry the same ones.
class CSorlPoint {
public:
    int PriceDisplay = 14;
    char Action = 0; // 'A' add, 'C' change, 'D' delete; an update's 'X' removes all points
    CStringA Sym;
    double Price = 0;
    CStringA Type;
    CStringA Sector;
    CStringA Subsector;
    CStringA Comment;
    int Id = 0;
};

// Its price always travels in ten-thousandths, whatever PriceDisplay says.
class CSorlMaintRqstMsg : public CBaseMsg, public CSorlPoint {
public:
    CSorlMaintRqstMsg() : CBaseMsg(MsgTypes::EpMaintRqstMsg)
    {
        Clear();
        Binary = true;
    }
    explicit CSorlMaintRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CSorlMaintRqstMsg(const CSorlMaintRqstMsg&) = default;
    CSorlMaintRqstMsg& operator=(const CSorlMaintRqstMsg&) = default;
    ~CSorlMaintRqstMsg() override = default;

    static const CBinFieldTable& Fields();
    void Clear() { static_cast<CSorlPoint&>(*this) = CSorlPoint(); }
    bool QelEncode(CStringA& frame) override; // an empty Object becomes "-SORL-"
    bool QelDecode(const char* text = nullptr) override;
};

// Its price travels in its own PriceDisplay.
class CSorlUpdateMsg : public CBaseMsg, public CSorlPoint {
public:
    CSorlUpdateMsg() : CBaseMsg(MsgTypes::EpUpdateMsg)
    {
        Clear();
        Binary = true;
    }
    explicit CSorlUpdateMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CSorlUpdateMsg(const CSorlUpdateMsg&) = default;
    CSorlUpdateMsg& operator=(const CSorlUpdateMsg&) = default;
    ~CSorlUpdateMsg() override = default;

    static const CBinFieldTable& Fields();
    void Clear() { static_cast<CSorlPoint&>(*this) = CSorlPoint(); }
    bool QelEncode(CStringA& frame) override; // an empty Object becomes "-SORL-"
    bool QelDecode(const char* text = nullptr) override;
};

class CSorlMaintRplyMsg : public CBaseMsg {
public:
    CSorlMaintRplyMsg() : CBaseMsg(MsgTypes::EpMaintRplyMsg)
    {
        Clear();
        Binary = true;
    }
    explicit CSorlMaintRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CSorlMaintRplyMsg(const CSorlMaintRplyMsg&) = default;
    CSorlMaintRplyMsg& operator=(const CSorlMaintRplyMsg&) = default;
    ~CSorlMaintRplyMsg() override = default;

    static const CBinFieldTable& Fields();
    void Clear()
    {
        PriceDisplay = 0;
        Action = 0;
    }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    int PriceDisplay = 0;
    char Action = 0;
};
