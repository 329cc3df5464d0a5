// Account allocation messages: a station's table of parent accounts whose
// trades are shared among child accounts, each with a rate; listed by a
// request and reply, and changed by maintenance requests.
//
// These lists carry no 25/26 markers: the fields of one allocation follow
// those of the previous one, and a fixed tag starts the next (333 Parent in
// the list reply, 334 Child in the maintenance request).
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

// One allocation: parent account, child account, the child's rate.
class CAcctAllocItem {
public:
    CAcctAllocItem() { Clear(); }
    CAcctAllocItem(const CAcctAllocItem&) = default;
    CAcctAllocItem& operator=(const CAcctAllocItem&) = default;
    virtual ~CAcctAllocItem() = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // Characters appended (-1: a value that cannot travel).
    int QelEncode(CStringA& out) const { return EncodeItem(Fields(), *this, out.Std()); }
    // Reads 333, 334 and 165 to the end of the text (no field ends the item
    // early); characters consumed, -1 after a malformed field.
    int QelDecode(const char* p, const char* end = nullptr);

    CStringA Parent;
    CStringA Child;
    double Rate = 0;
};

class CAcctAllocListRqstMsg : public CBaseMsg {
public:
    CAcctAllocListRqstMsg() : CBaseMsg(MsgTypes::AcctAllocListRqstMsg) { Clear(); }
    explicit CAcctAllocListRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CAcctAllocListRqstMsg(const CAcctAllocListRqstMsg&) = default;
    CAcctAllocListRqstMsg& operator=(const CAcctAllocListRqstMsg&) = default;
    ~CAcctAllocListRqstMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // An empty Object is set to Station followed by "-S".
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Station;
};

// The allocations of a station; compresses its body when Compressed is set
// (it is not by default).
class CAcctAllocListRplyMsg : public CBaseMsg {
public:
    // A frame with more allocations than this is refused rather than allocated.
    static constexpr int MaxItems = 100000;

    CAcctAllocListRplyMsg() : CBaseMsg(MsgTypes::AcctAllocListRplyMsg) { Clear(); }
    explicit CAcctAllocListRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CAcctAllocListRplyMsg(const CAcctAllocListRplyMsg&) = delete;
    CAcctAllocListRplyMsg& operator=(const CAcctAllocListRplyMsg&) = delete;
    ~CAcctAllocListRplyMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    // An item with an empty Parent writes no 333, so on receipt its Child
    // and Rate land in the item before it.
    CItemList<CAcctAllocItem> Items;
};

// Adds ('A') or deletes ('D') allocations: the children of one parent with
// their rates. Compresses its body when Compressed is set (not by default).
class CAcctAllocMaintRqstMsg : public CBaseMsg {
public:
    // A frame with more children than this is refused rather than allocated.
    static constexpr int MaxItems = 10000;

    CAcctAllocMaintRqstMsg() : CBaseMsg(MsgTypes::AcctAllocMaintRqstMsg) { Clear(); }
    explicit CAcctAllocMaintRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CAcctAllocMaintRqstMsg(const CAcctAllocMaintRqstMsg&) = delete;
    CAcctAllocMaintRqstMsg& operator=(const CAcctAllocMaintRqstMsg&) = delete;
    ~CAcctAllocMaintRqstMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); } // deletes the items
    // An empty Object is set to Parent.
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    char Action = 0;
    CStringA Station;
    CStringA Parent;
    // Children with their rates; the items' own Parent does not travel: a
    // received item takes the message's Parent as read before its 334.
    CItemList<CAcctAllocItem> Items;
};

class CAcctAllocMaintRplyMsg : public CTableMsg<CAcctAllocMaintRplyMsg, MsgTypes::AcctAllocMaintRplyMsg> {
public:
    CAcctAllocMaintRplyMsg() { Clear(); }
    explicit CAcctAllocMaintRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CAcctAllocMaintRplyMsg(const CAcctAllocMaintRplyMsg&) = default;
    CAcctAllocMaintRplyMsg& operator=(const CAcctAllocMaintRplyMsg&) = default;

    static const CFieldTable& Fields();

    int Result = 0;
    CStringA Text;
};
