// Order lists and queries: many orders at once, each as an order update
// item. The list pair pages through the orders of one trading station; the
// query pair selects orders by criteria and also names the accounts its
// reply covers. The requests announce compression so that a reply built
// from one compresses its body; their own bodies are never compressed.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TableMsg.h"

#include <string>
#include <vector>

// The orders of `Station`: RecordCnt records after RecordId ('>').
class COrderListRqstMsg : public CTableMsg<COrderListRqstMsg, MsgTypes::OrderListRqstMsg, qel::codec::FromFrameStart> {
public:
    static constexpr int AllRecords = 2147483647;

    COrderListRqstMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit COrderListRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    COrderListRqstMsg(const COrderListRqstMsg&) = default;
    COrderListRqstMsg& operator=(const COrderListRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Station;
    char RqstType = '>'; // '>': the records with a greater record id
    int RecordId = 0;
    int RecordCnt = AllRecords;
    CStringA Date; // "%Y%m%d"
    int Flags = 0;
};

// One page of orders, with the request's criteria repeated. A page shorter
// than RqstRecordCnt is the last one. The largest reply of the order family
// compresses at zlib's default level, not at 9 like the other lists.
class COrderListRplyMsg : public CTableMsg<COrderListRplyMsg, MsgTypes::OrderListRplyMsg,
                                           CBodyOptions{.compressible = true, .zlibLevel = -1, .itemReserve = 256}> {
public:
    COrderListRplyMsg() { Clear(); }
    // Compressed is taken over too: the answer to a request compresses.
    explicit COrderListRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    COrderListRplyMsg(const COrderListRplyMsg&) = delete;
    COrderListRplyMsg& operator=(const COrderListRplyMsg&) = delete;

    static const CFieldTable& Fields();

    void AddOrderUpdateItem(COrderUpdateItem* item) { OrderUpdateList.Add(item); } // takes ownership
    COrderUpdateItem* GetFirstOrderUpdateItem() const { return OrderUpdateList.GetFirst(); }
    COrderUpdateItem* GetNextOrderUpdateItem() const { return OrderUpdateList.GetNext(); }
    int GetOrderUpdateItemCount() const { return OrderUpdateList.GetCount(); }

    CStringA Station;
    char RqstType = '>';
    int RqstRecordId = 0;
    int RqstRecordCnt = COrderListRqstMsg::AllRecords;
    CStringA Date;
    int Flags = 0;
    CStringA FileName;
    int DbsNo = 0; // the body's 239, apart from the routing part's
    CItemList<COrderUpdateItem> OrderUpdateList;
};

// The orders that match the criteria; Registering and Id come back in the
// reply.
class COrderQueryRqstMsg : public CTableMsg<COrderQueryRqstMsg, MsgTypes::OrderQueryRqstMsg,
                                            qel::codec::FromFrameStart> {
public:
    COrderQueryRqstMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit COrderQueryRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    COrderQueryRqstMsg(const COrderQueryRqstMsg&) = default;
    COrderQueryRqstMsg& operator=(const COrderQueryRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Acct;
    CStringA Sym;
    CStringA Dest;
    CStringA Time;
    int RecordId = 0;
    int RecordCnt = 0;
    char RqstType = '>';
    int Registering = 1;
    CStringA Id;
    bool Open = false; // open orders only
};

// The query's criteria, the accounts the reply covers, then the orders.
class COrderQueryRplyMsg : public CTableMsg<COrderQueryRplyMsg, MsgTypes::OrderQueryRplyMsg,
                                            qel::codec::CompressibleItems(200)> {
public:
    COrderQueryRplyMsg() { Clear(); }
    explicit COrderQueryRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    COrderQueryRplyMsg(const COrderQueryRplyMsg&) = delete;
    COrderQueryRplyMsg& operator=(const COrderQueryRplyMsg&) = delete;

    static const CFieldTable& Fields();
    // The criteria and the accounts only: stops at the end of the account
    // list or at the first order, whichever comes first; creates no item.
    bool DecodeMainBody();

    int RqstRecordId = 0;
    int RqstRecordCnt = 0;
    char RqstType = '>';
    int Registering = 1;
    CStringA Id;
    bool Open = false;
    std::vector<CStringA> AcctList;
    CItemList<COrderUpdateItem> OrderUpdateList;
};

namespace qel::orderlists {
// Items a list or query reply may carry: a few characters of text make an
// item of kilobytes, so a hostile count must not be allocated.
constexpr int MaxListItems = 100000;

// Rows and decoding shared by the order and trade query replies: the
// account list travels as one "54=%s~" per account and a closing "24=20~",
// and nothing at all when it is empty.
bool EncodeAcctList(const std::vector<CStringA>& accounts, CFieldWriter& out);
// The end of the part of a body [begin, end) in front of its first 24 or
// 25 field; `malformed` tells whether a malformed field ended it instead.
const char* MainBodyEnd(const char* begin, const char* end, bool& malformed);

// DecodeMainBody of a query reply: decoding only the span in front of the
// first 24 or 25 field reads the criteria and the accounts and never
// reaches an item.
template <class M> bool DecodeMainBody(M& m, const CBodyOptions& codec)
{
    std::string inflated;
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!m.BodyText(inflated, begin, end, codec))
        return false;
    bool malformed = false;
    CFieldCursor in(begin, MainBodyEnd(begin, end, malformed));
    return DecodeFields(M::Fields(), m, in, &m) && !malformed;
}
} // namespace qel::orderlists
