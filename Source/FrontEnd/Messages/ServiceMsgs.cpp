/*
 * Lists, for each service message, which wire tag belongs to which member. Each table is a local
 * static, built on the first call and shared by all objects of its class, so it must hold nothing
 * that belongs to one message. A new field needs both the member and a row here, since the row is
 * what ties it to the wire. CGeneralEventMsg has hand-written rows because ValidFields governs
 * what it sends, and CAckMsg also derives its Object before encoding.
 */
#include "FrontEnd/Messages/ServiceMsgs.h"

// ---------------------------------------------------------------------------
// CGeneralMsg

const CFieldTable& CGeneralMsg::Fields()
{
    // The larger limit for Value comes from the options in the class declaration, not from this
    // row.
    static const CFieldTable table = {
        FieldInt(MsgTags::Action, &CGeneralMsg::Action),
        FieldString(MsgTags::Value, &CGeneralMsg::Value),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CGeneralEventMsg

const CFieldTable& CGeneralEventMsg::Fields()
{
    using M = CGeneralEventMsg;
    // ValidFields must travel even when 0, because the receiver needs it to judge the two optional
    // fields. With ValidFields 3 and both values 0, "108=0~" is sent but no 431; the receiver
    // still ends with a valid trigger price of 0, the value that clearing gives.
    static const CFieldTable table = {
        FieldInt(MsgTags::Event, &M::Event).Always(),
        FieldInt(MsgTags::ValidFields, &M::ValidFields).Always(),
        // 108 travels whenever bit 0 of ValidFields is set, also as "108=0~".
        FieldCustom<M>(MsgTags::OrderRecordId,
                       {+[](const M& m, CFieldWriter& w) {
                            if (m.ValidFields & OrderRecordIdValid)
                                w.Int(MsgTags::OrderRecordId, m.OrderRecordId);
                            // Leaving the field out is a normal outcome, so the result is true in
                            // both cases.
                            return true;
                        },
                        +[](M& m, CFieldCursor& in) {
                            // Stored without a look at ValidFields, so the order of the tags does
                            // not matter here; whoever uses the value has to test the bit.
                            m.OrderRecordId = qel::fields::ParseInt(in.Value());
                            return true;
                        },
                        +[](M& m) { m.OrderRecordId = 0; }}),
        // 431 travels when bit 1 is set and the price is not 0, as the value
        // itself: no 1e-15 is added.
        FieldCustom<M>(MsgTags::TriggerPrice,
                       {+[](const M& m, CFieldWriter& w) {
                            // The bit alone is not enough here, unlike the record id above: a
                            // price of 0 is skipped even when it is marked valid.
                            if ((m.ValidFields & TriggerPriceValid) && m.TriggerPrice != 0)
                                w.Double(MsgTags::TriggerPrice, m.TriggerPrice, Precision::G10, false);
                            return true;
                        },
                        +[](M& m, CFieldCursor& in) {
                            // As with the record id, the bit in ValidFields is neither tested nor
                            // set by reading a price.
                            m.TriggerPrice = qel::fields::ParseDouble(in.Value());
                            return true;
                        },
                        +[](M& m) { m.TriggerPrice = 0; }}),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CAckMsg

const CFieldTable& CAckMsg::Fields()
{
    using M = CAckMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &M::Acct),
        FieldString(MsgTags::Sym, &M::Sym),
        FieldInt(MsgTags::SeqNo, &M::SeqNo),
        FieldString(MsgTags::ClOrdId, &M::ClOrdId),
        FieldString(MsgTags::ParentClOrdId, &M::ParentClOrdId),
        FieldString(MsgTags::OldParentClOrdId, &M::OldParentClOrdId),
        FieldString(MsgTags::OrderId, &M::OrderId),
        FieldString(MsgTags::OrderId2, &M::OrderId2),
        FieldInt(MsgTags::TankIndexRecNo, &M::TankIndexRecNo),
        FieldInt(MsgTags::OrderRecordId, &M::OrderRecordId),
        FieldChar(MsgTags::MsgConfirm, &M::MsgConfirm),
        FieldInt(MsgTags::DbsNo, &M::DbsNo),
        FieldString(MsgTags::Giveup, &M::Giveup),
        FieldString(MsgTags::Time, &M::Time),
        FieldString(MsgTags::Text, &M::Text),
        FieldDouble(MsgTags::LmtPrice, &M::LmtPrice),
        FieldString(MsgTags::OriginPid, &M::OriginPid),
    };
    return table;
}

void CAckMsg::PrepareEncode()
{
    // An Object set by the caller wins, and with an empty Acct it stays empty. The account remains
    // in Object afterwards, so a message reused for another account needs Object emptied or set
    // first.
    if (Object.IsEmpty())
        Object = Acct;
}

// ---------------------------------------------------------------------------
// CStatusMsg

const CFieldTable& CStatusMsg::Fields()
{
    using M = CStatusMsg;
    // LinkState is an enum carried by an integer row, which makes the numbers of LinkStates part
    // of the wire format; renumbering them would change what other programs read.
    static const CFieldTable table = {
        FieldInt(MsgTags::ProcessState, &M::ProcessState),
        FieldInt(MsgTags::LinkState, &M::LinkState),
        FieldString(MsgTags::ProcessStartTime, &M::ProcessStartTime),
        FieldInt(MsgTags::ActiveLinkCount, &M::ActiveLinkCount),
        FieldString(MsgTags::Text, &M::Text),
        FieldInt(MsgTags::Flags, &M::Flags),
        FieldInt(MsgTags::Gaps, &M::Gaps),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CConnectInfoMsg

const CFieldTable& CConnectInfoMsg::Fields()
{
    using M = CConnectInfoMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::CsIp, &M::CsIp),
        FieldInt(MsgTags::CsPort, &M::CsPort),
        FieldString(MsgTags::QcsIp, &M::QcsIp),
        FieldInt(MsgTags::QcsPort, &M::QcsPort),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CLoadInfoMsg

const CFieldTable& CLoadInfoMsg::Fields()
{
    using M = CLoadInfoMsg;
    // Status uses the same constant here and as its member initializer, so the table and a new
    // object agree on 3. A Status of 0 is therefore a value of its own and not the default.
    static const CFieldTable table = {
        FieldString(MsgTags::DbsPid, &M::DbsPid),
        FieldInt(MsgTags::DbsNo, &M::DbsNo),
        FieldInt(MsgTags::ProcessType, &M::ProcessType),
        FieldInt(MsgTags::SubProcessType, &M::SubProcessType),
        FieldString(MsgTags::LocalIp, &M::LocalIp),
        FieldInt(MsgTags::LocalPort, &M::LocalPort),
        FieldInt(MsgTags::DataRate, &M::DataRate),
        FieldInt(MsgTags::Clients, &M::Clients),
        FieldInt(MsgTags::MaxClients, &M::MaxClients),
        FieldInt(MsgTags::RegTableSize, &M::RegTableSize),
        FieldInt(MsgTags::Status, &M::Status).Default(DefaultStatus),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CCryptKeyMsg

const CFieldTable& CCryptKeyMsg::Fields()
{
    static const CFieldTable table = {
        FieldString(MsgTags::CryptKey, &CCryptKeyMsg::CryptKey),
    };
    return table;
}

