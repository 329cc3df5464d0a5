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
class CAcctAllocItem : public CTableItem<CAcctAllocItem> {
public:
    // Characters reserved for one allocation when a list is written.
    static constexpr int ReserveChars = 50;

    CAcctAllocItem() { Clear(); }
    CAcctAllocItem(const CAcctAllocItem&) = default;
    CAcctAllocItem& operator=(const CAcctAllocItem&) = default;

    static const CFieldTable& Fields();
    // Reads 333, 334 and 165 to the end of the text (no field ends the item
    // early); characters consumed, -1 after a malformed field.
    int QelDecode(const char* p, const char* end = nullptr);

    CStringA Parent;
    CStringA Child;
    double Rate = 0;
};

class CAcctAllocListRqstMsg : public CTableMsg<CAcctAllocListRqstMsg, MsgTypes::AcctAllocListRqstMsg> {
public:
    CAcctAllocListRqstMsg() { Clear(); }
    explicit CAcctAllocListRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CAcctAllocListRqstMsg(const CAcctAllocListRqstMsg&) = default;
    CAcctAllocListRqstMsg& operator=(const CAcctAllocListRqstMsg&) = default;

    static const CFieldTable& Fields();
    // An empty Object is set to Station followed by "-S".
    void PrepareEncode();

    CStringA Station;
};

// The allocations of a station; compresses its body when Compressed is set
// (it is not by default).
class CAcctAllocListRplyMsg : public CTableMsg<CAcctAllocListRplyMsg, MsgTypes::AcctAllocListRplyMsg,
                                               qel::codec::CompressibleItems(CAcctAllocItem::ReserveChars)> {
public:
    // A frame with more allocations than this is refused rather than allocated.
    static constexpr int MaxItems = 100000;

    CAcctAllocListRplyMsg() { Clear(); }
    explicit CAcctAllocListRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CAcctAllocListRplyMsg(const CAcctAllocListRplyMsg&) = delete;
    CAcctAllocListRplyMsg& operator=(const CAcctAllocListRplyMsg&) = delete;

    static const CFieldTable& Fields();

    // An item with an empty Parent writes no 333, so on receipt its Child
    // and Rate land in the item before it.
    CItemList<CAcctAllocItem> Items;
};

// Adds ('A') or deletes ('D') allocations: the children of one parent with
// their rates. Compresses its body when Compressed is set (not by default).
class CAcctAllocMaintRqstMsg : public CTableMsg<CAcctAllocMaintRqstMsg, MsgTypes::AcctAllocMaintRqstMsg,
                                                qel::codec::Compressible> {
public:
    // A frame with more children than this is refused rather than allocated.
    static constexpr int MaxItems = 10000;

    CAcctAllocMaintRqstMsg() { Clear(); }
    explicit CAcctAllocMaintRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CAcctAllocMaintRqstMsg(const CAcctAllocMaintRqstMsg&) = delete;
    CAcctAllocMaintRqstMsg& operator=(const CAcctAllocMaintRqstMsg&) = delete;

    static const CFieldTable& Fields();
    // An empty Object is set to Parent.
    void PrepareEncode();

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
