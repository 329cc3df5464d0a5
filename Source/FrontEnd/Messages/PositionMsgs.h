// Position messages: one account's holding in one symbol for the trading
// day, as a list entry of the position reply and as a message of its own,
// and the paged request and reply that load a station's positions.
//
// Paging: the request names a page by RqstType ('>' records after RecordId),
// RecordId and RecordCnt; the reply echoes them as RqstRecordId and
// RqstRecordCnt. A reply with fewer items than asked ends the sequence; a
// full one is followed by a request from its last item's RecordId.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

#include <climits>

// The members the position entry and the position message hold alike; the
// rows of both tables name them as members of their own class.
struct CPositionFields {
    CStringA Acct;
    CStringA Sym;
    int SharesBot = 0;
    int SharesSld = 0;
    int TicketsBot = 0;
    int TicketsSld = 0;
    double DollarsBot = 0;
    double DollarsSld = 0;
    double Real = 0;
    double PositionCost = 0;
    double DayPositionCost = 0;
    int RecordId = 0;
    int OpeningPosition = 0;
    int DayOpeningPos = 0;
    double ClosePrice = 0;
    int SharesSldLong = 0;
    int SharesSldShort = 0;
    int TicketsSldLong = 0;
    int TicketsSldShort = 0;
    double DollarsSldLong = 0;
    double DollarsSldShort = 0;
    int Locate = 0;
    CStringA LocateBroker;
    double MarkToMkt = 0;
    double MarginReq = 0;
    double MarginRelease = 0;
    int Flags = 0;
};

// One position ("25=17~" ... "26=17~").
class CPositionItem : public CTableItem<CPositionItem>, public CPositionFields {
public:
    CPositionItem() { Clear(); }
    CPositionItem(const CPositionItem&) = default;
    explicit CPositionItem(const CPositionItem* other) : CPositionItem() { *this = other; }
    CPositionItem& operator=(const CPositionItem&) = default;
    using CTableItem::operator=;

    static const CFieldTable& Fields();

    char Instrument = 'E';
};

// One position as a message; its instrument is the routing part's.
class CPositionMsg : public CTableMsg<CPositionMsg, MsgTypes::PositionMsg>, public CPositionFields {
public:
    CPositionMsg() { Clear(); }
    explicit CPositionMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CPositionMsg(const CPositionMsg&) = default;
    CPositionMsg& operator=(const CPositionMsg&) = default;

    static const CFieldTable& Fields();
    // An empty Object is set to Acct.
    void PrepareEncode();
};

// Asks for the positions of a station (optionally one account and symbol),
// one page at a time. Its routing part announces compression so that the
// reply built from it compresses; its own body is never compressed.
class CPositionRqstMsg : public CTableMsg<CPositionRqstMsg, MsgTypes::PositionRqstMsg> {
public:
    static constexpr char DefaultRqstType = '>';
    static constexpr int AllRecords = INT_MAX;

    CPositionRqstMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CPositionRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CPositionRqstMsg(const CPositionRqstMsg&) = default;
    CPositionRqstMsg& operator=(const CPositionRqstMsg&) = default;

    static const CFieldTable& Fields();
    // An empty Object is set to Station followed by "-S".
    void PrepareEncode();

    CStringA Station;
    CStringA Acct;
    CStringA Sym;
    char RqstType = DefaultRqstType;
    int RecordId = 0;
    int RecordCnt = AllRecords;
};

// The positions of one page (or, with the reason File, the name of a file
// that holds a whole reply frame); compresses its body when Compressed is
// set.
class CPositionRplyMsg : public CTableMsg<CPositionRplyMsg, MsgTypes::PositionRplyMsg,
                                          qel::codec::CompressibleItems(140)> {
public:
    // A frame with more positions than this is refused rather than allocated.
    static constexpr int MaxItems = 100000;

    CPositionRplyMsg() { Clear(); }
    explicit CPositionRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CPositionRplyMsg(const CPositionRplyMsg&) = delete;
    CPositionRplyMsg& operator=(const CPositionRplyMsg&) = delete;

    static const CFieldTable& Fields();

    void AddPositionItem(CPositionItem* item) { Items.Add(item); } // takes ownership
    CPositionItem* GetFirstPositionItem() const { return Items.GetFirst(); }
    CPositionItem* GetNextPositionItem() const { return Items.GetNext(); }
    int GetPositionItemCount() const { return Items.GetCount(); }

    CStringA Station;
    CStringA Acct;
    CStringA Sym;
    char RqstType = CPositionRqstMsg::DefaultRqstType;
    int RqstRecordId = 0;
    int RqstRecordCnt = CPositionRqstMsg::AllRecords;
    CStringA FileName;
    CItemList<CPositionItem> Items;
};
