// Vop news messages: named entries made of per-account parts, listed for a
// station and created, changed or removed by maintenance requests. The
// requests go to the service object "-VOP-".
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

// Both requests put this into Object when it is still empty, so changing it redirects list and
// maintenance requests alike.
inline constexpr const char* VopServiceObject = "-VOP-";

// One part of an entry: an account with its quantities and dollar amounts.
class CVopPartItem : public CTableItem<CVopPartItem> {
public:
    // Clear is called in this body because the members below exist by then; during the base
    // constructor they would not yet be constructed.
    CVopPartItem() { Clear(); }
    // A part holds plain values and owns nothing further, so copying member by member is enough.
    CVopPartItem(const CVopPartItem&) = default;
    CVopPartItem& operator=(const CVopPartItem&) = default;

    static const CFieldTable& Fields();

    CStringA Acct;
    int Qty = 0;
    // A double cannot hold many decimal amounts exactly, 0.10 for example, so sums are poorly
    // compared with ==.
    double Dollar = 0;
    int OptQty = 0;
    double OptDollar = 0;
};

// One entry: a news name and its parts (owned).
class CVopNewsItem : public CTableItem<CVopNewsItem> {
public:
    CVopNewsItem() { Clear(); }
    // The entry owns its parts, so it is handed around by pointer or reference instead of being
    // copied.
    CVopNewsItem(const CVopNewsItem&) = delete;
    CVopNewsItem& operator=(const CVopNewsItem&) = delete;

    static const CFieldTable& Fields();

    // The part passes to the owning list: the caller must not delete it afterwards or add it to a
    // second entry.
    void AddVopPartItem(CVopPartItem* part) { Parts.Add(part); }
    CVopPartItem* GetFirstVopPartItem() const { return Parts.GetFirst(); }
    // Takes no position, so the list itself keeps the place. Call GetFirstVopPartItem to start a
    // walk, and do not run two walks over one entry at the same time.
    CVopPartItem* GetNextVopPartItem() const { return Parts.GetNext(); }
    int GetVopPartItemCount() const { return Parts.GetCount(); }

    CStringA NewsName;
    CItemList<CVopPartItem> Parts;
};

// Asks for the entries of one station; CVopNewsListRplyMsg brings them back. It holds no owned
// list and can therefore be copied, unlike that reply.
class CVopNewsListRqstMsg : public CTableMsg<CVopNewsListRqstMsg, MsgTypes::VopNewsListRqstMsg> {
public:
    CVopNewsListRqstMsg() { Clear(); }
    // Being explicit, this keeps a CBaseMsg pointer from turning into a request unnoticed in a
    // call.
    explicit CVopNewsListRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CVopNewsListRqstMsg(const CVopNewsListRqstMsg&) = default;
    CVopNewsListRqstMsg& operator=(const CVopNewsListRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Station;
};

// Answers a list request with the station and its entries, each entry carrying its own parts. The
// reply owns the entries, which is why copying is disabled, and walks over them share one position
// as in CVopNewsItem.
class CVopNewsListRplyMsg : public CTableMsg<CVopNewsListRplyMsg, MsgTypes::VopNewsListRplyMsg,
                                             CBodyOptions{.itemReserve = 512}> {
public:
    CVopNewsListRplyMsg() { Clear(); }
    explicit CVopNewsListRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CVopNewsListRplyMsg(const CVopNewsListRplyMsg&) = delete;
    CVopNewsListRplyMsg& operator=(const CVopNewsListRplyMsg&) = delete;

    static const CFieldTable& Fields();

    void AddVopNewsItem(CVopNewsItem* item) { Items.Add(item); }
    CVopNewsItem* GetFirstVopNewsItem() const { return Items.GetFirst(); }
    CVopNewsItem* GetNextVopNewsItem() const { return Items.GetNext(); }
    int GetVopNewsItemCount() const { return Items.GetCount(); }

    CStringA Station;
    CItemList<CVopNewsItem> Items;
};

// Creates, changes or removes an entry (Action), with the parts it is to hold.
class CVopNewsMaintRqstMsg : public CTableMsg<CVopNewsMaintRqstMsg, MsgTypes::VopNewsMaintRqstMsg,
                                              CBodyOptions{.itemReserve = 128}> {
public:
    CVopNewsMaintRqstMsg() { Clear(); }
    explicit CVopNewsMaintRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CVopNewsMaintRqstMsg(const CVopNewsMaintRqstMsg&) = delete;
    CVopNewsMaintRqstMsg& operator=(const CVopNewsMaintRqstMsg&) = delete;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    void AddVopPartItem(CVopPartItem* part) { Parts.Add(part); }
    CVopPartItem* GetFirstVopPartItem() const { return Parts.GetFirst(); }
    CVopPartItem* GetNextVopPartItem() const { return Parts.GetNext(); }
    int GetVopPartItemCount() const { return Parts.GetCount(); }

    char Action = 0;
    CStringA NewsName;
    CItemList<CVopPartItem> Parts;
};

// Answers a maintenance request with an outcome, as a number and a text, beside the action and
// entry name it concerns. With no list to own, it stays copyable.
class CVopNewsMaintRplyMsg : public CTableMsg<CVopNewsMaintRplyMsg, MsgTypes::VopNewsMaintRplyMsg> {
public:
    CVopNewsMaintRplyMsg() { Clear(); }
    explicit CVopNewsMaintRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CVopNewsMaintRplyMsg(const CVopNewsMaintRplyMsg&) = default;
    CVopNewsMaintRplyMsg& operator=(const CVopNewsMaintRplyMsg&) = default;

    static const CFieldTable& Fields();

    char Action = 0;
    CStringA NewsName;
    int Result = 0;
    CStringA Text;
};
