// Trade lists and queries: the trade twins of the order lists, each trade
// as a trade update item. The requests announce compression so that a reply
// built from one compresses its body; their own bodies are never
// compressed.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <vector>

// The trades of `Station` (optionally of one account and symbol):
// RecordCnt records after RecordId ('>').
class CTradeListRqstMsg : public CTableMsg<CTradeListRqstMsg, MsgTypes::TradeListRqstMsg, qel::codec::FromFrameStart> {
public:
    static constexpr int AllRecords = 2147483647;

    CTradeListRqstMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CTradeListRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CTradeListRqstMsg(const CTradeListRqstMsg&) = default;
    CTradeListRqstMsg& operator=(const CTradeListRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Station;
    CStringA Acct;
    CStringA Sym;
    CStringA Date; // "%Y%m%d"
    bool PriorTradingDate = false;
    char RqstType = '>'; // '>': the records with a greater record id
    int RecordId = 0;
    int RecordCnt = AllRecords;
};

// One page of trades, with the request's criteria repeated (all but
// PriorTradingDate).
class CTradeListRplyMsg : public CTableMsg<CTradeListRplyMsg, MsgTypes::TradeListRplyMsg,
                                           qel::codec::CompressibleItems(256)> {
public:
    CTradeListRplyMsg() { Clear(); }
    // Compressed is taken over too: the answer to a request compresses.
    explicit CTradeListRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CTradeListRplyMsg(const CTradeListRplyMsg&) = delete;
    CTradeListRplyMsg& operator=(const CTradeListRplyMsg&) = delete;

    static const CFieldTable& Fields();

    void AddTradeUpdateItem(CTradeUpdateItem* item) { TradeUpdateList.Add(item); } // takes ownership
    CTradeUpdateItem* GetFirstTradeUpdateItem() const { return TradeUpdateList.GetFirst(); }
    CTradeUpdateItem* GetNextTradeUpdateItem() const { return TradeUpdateList.GetNext(); }
    int GetTradeUpdateItemCount() const { return TradeUpdateList.GetCount(); }

    CStringA Station;
    CStringA Acct;
    CStringA Sym;
    CStringA Date;
    char RqstType = '>';
    int RqstRecordId = 0;
    int RqstRecordCnt = CTradeListRqstMsg::AllRecords;
    int DbsNo = 0; // the body's 239, apart from the routing part's
    CItemList<CTradeUpdateItem> TradeUpdateList;
};

// The trades that match the criteria; Registering and Id come back in the
// reply.
class CTradeQueryRqstMsg : public CTableMsg<CTradeQueryRqstMsg, MsgTypes::TradeQueryRqstMsg,
                                            qel::codec::FromFrameStart> {
public:
    CTradeQueryRqstMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CTradeQueryRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CTradeQueryRqstMsg(const CTradeQueryRqstMsg&) = default;
    CTradeQueryRqstMsg& operator=(const CTradeQueryRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Date;
    CStringA Time;
    CStringA Acct;
    CStringA Sym;
    CStringA Dest;
    int RecordId = 0;
    int RecordCnt = 0;
    char RqstType = '>';
    int Registering = 1;
    CStringA Id;
};

// The query's criteria, the accounts the reply covers, then the trades.
class CTradeQueryRplyMsg : public CTableMsg<CTradeQueryRplyMsg, MsgTypes::TradeQueryRplyMsg,
                                            qel::codec::CompressibleItems(220)> {
public:
    CTradeQueryRplyMsg() { Clear(); }
    explicit CTradeQueryRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CTradeQueryRplyMsg(const CTradeQueryRplyMsg&) = delete;
    CTradeQueryRplyMsg& operator=(const CTradeQueryRplyMsg&) = delete;

    static const CFieldTable& Fields();
    // The criteria and the accounts only: stops at the end of the account
    // list or at the first trade, whichever comes first; creates no item.
    bool DecodeMainBody();

    CStringA Date;
    int RqstRecordId = 0;
    int RqstRecordCnt = 0;
    char RqstType = '>';
    int Registering = 1;
    CStringA Id;
    std::vector<CStringA> AcctList;
    CItemList<CTradeUpdateItem> TradeUpdateList;
};
