/*
 * Lays out the trade allocation request as two field tables, one for the message and one for each
 * allocation line, joined by the FieldItems row of the message.
 */
#include "FrontEnd/Messages/TradeAllocMsgs.h"

// ---------------------------------------------------------------------------
// CTradeAllocItem

const CFieldTable& CTradeAllocItem::Fields()
{
    using I = CTradeAllocItem;
    // The order of these rows, not that of the members in the class, is the order of the fields:
    // OpenClose comes before PutCall here. Only ExecPrice asks for the G15 form; CommRate and
    // StrikePrice keep the default one.
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &I::Acct),
        FieldString(MsgTags::Sym, &I::Sym),
        FieldChar(MsgTags::Side, &I::Side),
        FieldInt(MsgTags::Qty, &I::Qty),
        FieldDouble(MsgTags::ExecPrice, &I::ExecPrice).Form(Precision::G15),
        FieldString(MsgTags::Dest, &I::Dest),
        FieldString(MsgTags::CommName, &I::CommName),
        FieldChar(MsgTags::CommType, &I::CommType),
        FieldDouble(MsgTags::CommRate, &I::CommRate),
        FieldString(MsgTags::BoAcct, &I::BoAcct),
        FieldInt(MsgTags::Flags, &I::Flags),
        FieldString(MsgTags::Currency, &I::Currency),
        FieldString(MsgTags::Underlying, &I::Underlying),
        FieldString(MsgTags::Maturity, &I::Maturity),
        FieldDouble(MsgTags::StrikePrice, &I::StrikePrice),
        FieldChar(MsgTags::OpenClose, &I::OpenClose),
        FieldChar(MsgTags::PutCall, &I::PutCall),
        FieldChar(MsgTags::CoverUncover, &I::CoverUncover),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CTradeAllocRqstMsg

const CFieldTable& CTradeAllocRqstMsg::Fields()
{
    using M = CTradeAllocRqstMsg;
    // The argument in the last row is the class constant MaxItems, 10000, passed to the row's
    // method of the same name.
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &M::Acct),
        FieldBool(MsgTags::OldClear, &M::OldClear), // any value read means set ("394=0~" too)
        FieldBool(MsgTags::NewClear, &M::NewClear),
        FieldString(MsgTags::OriginPid, &M::OriginPid),
        FieldString(MsgTags::OriginHostName, &M::OriginHostName),
        FieldString(MsgTags::OriginIp, &M::OriginIp),
        FieldChar(MsgTags::Source, &M::Source),
        FieldString(MsgTags::Text, &M::Text),
        FieldIntList(MsgTags::OrderRecordId, &M::OrderRecordIds).MaxItems(MaxOrderIds),
        FieldItems(ListTypes::TradeAllocItem, &M::Items).MaxItems(MaxItems),
    };
    return table;
}

void CTradeAllocRqstMsg::PrepareEncode()
{
    // Acct is the account the executions are moved from, not the target account of a line. An
    // Object set by the caller or by an earlier encode is kept, even if Acct has changed since.
    if (Object.IsEmpty())
        Object = Acct;
}
