/*
 * Holds the field tables of the order list and order query messages and the handling of the
 * account list in a query reply. Encoding goes through the tables after PrepareEncode has filled
 * an empty Object in the requests. A query reply can be read in full through its table, or only up
 * to its lists by DecodeMainBody, which uses MainBodyEnd to find where to stop.
 */
#include "FrontEnd/Messages/OrderListMsgs.h"

namespace qel::orderlists {

// The accounts "A1" and "" give "54=A1~54=~24=20~". The result is true in every case, so a failure
// here is not reported through it.
bool EncodeAcctList(const std::vector<CStringA>& accounts, CFieldWriter& out)
{
    if (accounts.empty())
        return true;
    for (const CStringA& acct : accounts)
        out.String(MsgTags::Acct, acct.Std()); // an empty account too ("54=~"), to keep the count
    out.Int(MsgTags::EndList, ListTypes::AcctList);
    return true;
}

// Returns the start of the stopping field, so that the field itself lies outside the span: in
// "54=A1~24=20~" the result points at "24". Without such a field the span is the whole body.
const char* MainBodyEnd(const char* begin, const char* end, bool& malformed)
{
    CFieldCursor in(begin, end);
    malformed = false;
    for (;;) {
        // Taken before Next moves the cursor, since both early returns need the start of the
        // field, not its end.
        const char* at = in.Pos();
        const int r = in.Next();
        if (r == 0)
            return in.Pos();
        // The fields in front of the malformed one remain in the span, and the flag makes the
        // caller fail.
        if (r < 0) {
            malformed = true;
            return at;
        }
        if (in.Tag() == MsgTags::EndList || in.Tag() == MsgTags::BeginListItem)
            return at;
    }
}

} // namespace qel::orderlists

// ---------------------------------------------------------------------------
// COrderListRqstMsg

const CFieldTable& COrderListRqstMsg::Fields()
{
    using M = COrderListRqstMsg;
    // The defaults must match the member initializers, because a value equal to its default is not
    // written: a RecordCnt of AllRecords is left out, while 0 is sent.
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldChar(MsgTags::RqstType, &M::RqstType).Default('>'),
        FieldInt(MsgTags::RecordId, &M::RecordId),
        FieldInt(MsgTags::RecordCnt, &M::RecordCnt).Default(AllRecords),
        FieldString(MsgTags::Date, &M::Date),
        FieldInt(MsgTags::Flags, &M::Flags),
    };
    return table;
}

void COrderListRqstMsg::PrepareEncode()
{
    // Station "T1" gives "T1-S"; an empty Station still gives "-S".
    if (Object.IsEmpty())
        Object = Station + "-S";
}

// ---------------------------------------------------------------------------
// COrderListRplyMsg

const CFieldTable& COrderListRplyMsg::Fields()
{
    using M = COrderListRplyMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldChar(MsgTags::RqstType, &M::RqstType).Default('>'),
        FieldInt(MsgTags::RqstRecordId, &M::RqstRecordId),
        FieldInt(MsgTags::RqstRecordCnt, &M::RqstRecordCnt).Default(COrderListRqstMsg::AllRecords),
        FieldString(MsgTags::Date, &M::Date),
        FieldInt(MsgTags::Flags, &M::Flags),
        FieldString(MsgTags::FileName, &M::FileName),
        FieldInt(MsgTags::DbsNo, &M::DbsNo),
        // A 25 field of any value starts an order ("25=14~" too).
        FieldItems(ListTypes::OrderUpdateItem, &M::OrderUpdateList).MaxItems(qel::orderlists::MaxListItems),
    };
    return table;
}

// ---------------------------------------------------------------------------
// COrderQueryRqstMsg

const CFieldTable& COrderQueryRqstMsg::Fields()
{
    using M = COrderQueryRqstMsg;
    // Registering defaults to 1, so a 0 has to travel explicitly.
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &M::Acct),
        FieldString(MsgTags::Sym, &M::Sym),
        FieldString(MsgTags::Dest, &M::Dest),
        FieldString(MsgTags::Time, &M::Time),
        FieldInt(MsgTags::RecordId, &M::RecordId),
        FieldInt(MsgTags::RecordCnt, &M::RecordCnt),
        FieldChar(MsgTags::RqstType, &M::RqstType).Default('>'),
        FieldInt(MsgTags::Registering, &M::Registering).Default(1),
        FieldString(MsgTags::Id, &M::Id),
        // Read true whatever the value, as in the reply: unlike the order
        // records (OrderRows.h), where only "197=1~" is true.
        FieldBool(MsgTags::Open, &M::Open),
    };
    return table;
}

void COrderQueryRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = Acct;
}

// ---------------------------------------------------------------------------
// COrderQueryRplyMsg

const CFieldTable& COrderQueryRplyMsg::Fields()
{
    using M = COrderQueryRplyMsg;
    // New criteria belong above the account rows: DecodeMainBody stops at the first 24 or 25 field
    // and would miss anything written after it.
    static const CFieldTable table = {
        FieldInt(MsgTags::RqstRecordId, &M::RqstRecordId),
        FieldInt(MsgTags::RqstRecordCnt, &M::RqstRecordCnt),
        FieldChar(MsgTags::RqstType, &M::RqstType).Default('>'),
        FieldInt(MsgTags::Registering, &M::Registering).Default(1),
        FieldString(MsgTags::Id, &M::Id),
        // The query's flag, true whatever the value (the order records read "1" only).
        FieldBool(MsgTags::Open, &M::Open),
        // Each 54 read appends an account; the list is written by the row
        // below, with its closing 24 (which the decoder leaves unclaimed).
        FieldStringList(MsgTags::Acct, &M::AcctList).DecodeOnly(),
        FieldCustom<M>(0, {+[](const M& m, CFieldWriter& w) { return qel::orderlists::EncodeAcctList(m.AcctList, w); },
                           nullptr, nullptr}),
        FieldItems(ListTypes::OrderUpdateItem, &M::OrderUpdateList).MaxItems(qel::orderlists::MaxListItems),
    };
    return table;
}

bool COrderQueryRplyMsg::DecodeMainBody()
{
    // On false the criteria and accounts ahead of a malformed field may already be stored, so the
    // members are not to be relied on.
    return qel::orderlists::DecodeMainBody(*this, CodecOptions);
}
