/*
 * Maps the opening position and conversion messages to their wire fields, one static table per
 * message, built on the first call of Fields and shared by all objects of the class. Both requests
 * and the opening position reply fall back on the account as their Object; the conversion reply
 * carries text alone and has no such step.
 */
#include "FrontEnd/Messages/OpeningPositionMsgs.h"

// ---------------------------------------------------------------------------
// COpeningPositionMaintRqstMsg

const CFieldTable& COpeningPositionMaintRqstMsg::Fields()
{
    using M = COpeningPositionMaintRqstMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &M::Acct),
        FieldString(MsgTags::Sym, &M::Sym),
        FieldInt(MsgTags::Position, &M::Position), // a position set to 0 travels as no field
        FieldDouble(MsgTags::ClosePrice, &M::ClosePrice),
        FieldString(MsgTags::OriginPid, &M::OriginPid),
        FieldString(MsgTags::OriginHostName, &M::OriginHostName),
        FieldString(MsgTags::OriginIp, &M::OriginIp),
        FieldDouble(MsgTags::MarkToMkt, &M::MarkToMkt),
    };
    return table;
}

void COpeningPositionMaintRqstMsg::PrepareEncode()
{
    // Acct must be set before this runs. Once filled, Object no longer follows Acct: a message
    // reused for a second account keeps the first one's Object unless it is emptied.
    if (Object.IsEmpty())
        Object = Acct;
}

// ---------------------------------------------------------------------------
// COpeningPositionMaintRplyMsg

const CFieldTable& COpeningPositionMaintRplyMsg::Fields()
{
    using M = COpeningPositionMaintRplyMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &M::Acct),
        FieldString(MsgTags::Sym, &M::Sym),
    };
    return table;
}

void COpeningPositionMaintRplyMsg::PrepareEncode()
{
    // With both Object and Acct empty, Object stays empty.
    if (Object.IsEmpty())
        Object = Acct;
}

// ---------------------------------------------------------------------------
// CConversionMaintRqstMsg

const CFieldTable& CConversionMaintRqstMsg::Fields()
{
    using M = CConversionMaintRqstMsg;
    // A Conversion of 0 travels as no field, like a Position of 0 in the opening position request.
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &M::Acct),
        FieldString(MsgTags::Sym, &M::Sym),
        FieldInt(MsgTags::Conversion, &M::Conversion),
        FieldString(MsgTags::OriginPid, &M::OriginPid),
        FieldString(MsgTags::OriginHostName, &M::OriginHostName),
        FieldString(MsgTags::OriginIp, &M::OriginIp),
    };
    return table;
}

void CConversionMaintRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = Acct;
}

// ---------------------------------------------------------------------------
// CConversionMaintRplyMsg

const CFieldTable& CConversionMaintRplyMsg::Fields()
{
    static const CFieldTable table = {
        FieldString(MsgTags::Text, &CConversionMaintRplyMsg::Text),
    };
    return table;
}

