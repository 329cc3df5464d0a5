/*
 * Maps the trade list and trade query messages to field tables. Each reply repeats criteria of its
 * request, with the record id and count under separate Rqst tags, and then carries the trades as
 * nested items. The number of trades is capped by the limit the order lists use. The query reply
 * also borrows the order list helpers to write its accounts and to decode its main body without
 * the trades.
 */
#include "FrontEnd/Messages/TradeListMsgs.h"

#include "FrontEnd/Messages/OrderListMsgs.h" // the account list of the query replies

// ---------------------------------------------------------------------------
// CTradeListRqstMsg

const CFieldTable& CTradeListRqstMsg::Fields()
{
    using M = CTradeListRqstMsg;
    // A request for all records leaves RecordCnt out, and a frame without it reads as AllRecords,
    // the largest 32-bit int. A count of 0 is not the default here, so it does travel.
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::Acct, &M::Acct),
        FieldString(MsgTags::Sym, &M::Sym),
        FieldString(MsgTags::Date, &M::Date),
        FieldBool(MsgTags::PriorTradingDate, &M::PriorTradingDate).Read(BoolRead::Exactly1),
        FieldChar(MsgTags::RqstType, &M::RqstType).Default('>'),
        FieldInt(MsgTags::RecordId, &M::RecordId),
        FieldInt(MsgTags::RecordCnt, &M::RecordCnt).Default(AllRecords),
    };
    return table;
}

void CTradeListRqstMsg::PrepareEncode()
{
    // A Station of "X1" gives "X1-S". With no Station the result is "-S", so Object is never empty
    // after this step.
    if (Object.IsEmpty())
        Object = Station + "-S";
}

// ---------------------------------------------------------------------------
// CTradeListRplyMsg

const CFieldTable& CTradeListRplyMsg::Fields()
{
    using M = CTradeListRplyMsg;
    // RqstRecordCnt shares the request's default. An omitted count thus means AllRecords in both
    // directions, and the two have to change together.
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::Acct, &M::Acct),
        FieldString(MsgTags::Sym, &M::Sym),
        FieldString(MsgTags::Date, &M::Date),
        FieldChar(MsgTags::RqstType, &M::RqstType).Default('>'),
        FieldInt(MsgTags::RqstRecordId, &M::RqstRecordId),
        FieldInt(MsgTags::RqstRecordCnt, &M::RqstRecordCnt).Default(CTradeListRqstMsg::AllRecords),
        FieldInt(MsgTags::DbsNo, &M::DbsNo),
        // A 25 field of any value starts a trade ("25=12~" too).
        FieldItems(ListTypes::TradeUpdateItem, &M::TradeUpdateList).MaxItems(qel::orderlists::MaxListItems),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CTradeQueryRqstMsg

const CFieldTable& CTradeQueryRqstMsg::Fields()
{
    using M = CTradeQueryRqstMsg;
    // Unlike in the list request, a RecordCnt left out reads as 0, not as all records. Registering
    // defaults to 1, so it is the 0 that has to travel.
    static const CFieldTable table = {
        FieldString(MsgTags::Date, &M::Date),
        FieldString(MsgTags::Time, &M::Time),
        FieldString(MsgTags::Acct, &M::Acct),
        FieldString(MsgTags::Sym, &M::Sym),
        FieldString(MsgTags::Dest, &M::Dest),
        FieldInt(MsgTags::RecordId, &M::RecordId),
        FieldInt(MsgTags::RecordCnt, &M::RecordCnt),
        FieldChar(MsgTags::RqstType, &M::RqstType).Default('>'),
        FieldInt(MsgTags::Registering, &M::Registering).Default(1),
        FieldString(MsgTags::Id, &M::Id),
    };
    return table;
}

void CTradeQueryRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = Acct;
}

// ---------------------------------------------------------------------------
// CTradeQueryRplyMsg

const CFieldTable& CTradeQueryRplyMsg::Fields()
{
    using M = CTradeQueryRplyMsg;
    // Reading and writing the accounts are split over two rows. The custom row has tag 0 and no
    // reader, so it takes part in encoding only. Both stand before the trades because
    // DecodeMainBody stops at the first trade and would miss any account after it.
    static const CFieldTable table = {
        FieldString(MsgTags::Date, &M::Date),
        FieldInt(MsgTags::RqstRecordId, &M::RqstRecordId),
        FieldInt(MsgTags::RqstRecordCnt, &M::RqstRecordCnt),
        FieldChar(MsgTags::RqstType, &M::RqstType).Default('>'),
        FieldInt(MsgTags::Registering, &M::Registering).Default(1),
        FieldString(MsgTags::Id, &M::Id),
        // Each 54 read appends an account; the list is written by the row
        // below, with its closing 24 (which the decoder leaves unclaimed).
        FieldStringList(MsgTags::Acct, &M::AcctList).DecodeOnly(),
        FieldCustom<M>(0, {+[](const M& m, CFieldWriter& w) { return qel::orderlists::EncodeAcctList(m.AcctList, w); },
                           nullptr, nullptr}),
        FieldItems(ListTypes::TradeUpdateItem, &M::TradeUpdateList).MaxItems(qel::orderlists::MaxListItems),
    };
    return table;
}

bool CTradeQueryRplyMsg::DecodeMainBody()
{
    // TradeUpdateList is not filled on this path; a caller that needs the trades has to run the
    // full decode.
    return qel::orderlists::DecodeMainBody(*this, CodecOptions);
}
