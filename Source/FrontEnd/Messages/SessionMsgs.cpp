/*
 * Defines the wire fields of the session messages and completes the few that need more than a
 * table. Two messages carry lists whose items have tables of their own: login servers travel under
 * a list type, while login states follow one another without brackets and rely on their first
 * field to separate them. Before encoding, the two login messages can derive a missing Object from
 * a Pid or a station. Ping has no table and builds its frame directly through the base class.
 */
#include "FrontEnd/Messages/SessionMsgs.h"

// ---------------------------------------------------------------------------
// CLoginServerItem

const CFieldTable& CLoginServerItem::Fields()
{
    // Because RecordId is only encoded, a newly decoded item holds 0 there, whatever the sender
    // had; do not use it to match servers on the receiving side.
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &CLoginServerItem::Station),
        FieldString(MsgTags::ServerType, &CLoginServerItem::ServerType),
        FieldString(MsgTags::Region, &CLoginServerItem::Region),
        FieldString(MsgTags::Ip, &CLoginServerItem::Ip),
        FieldInt(MsgTags::Port, &CLoginServerItem::Port),
        FieldInt(MsgTags::PingTime, &CLoginServerItem::PingTime),
        // Sent, but receivers have never read it back.
        FieldInt(MsgTags::RecordId, &CLoginServerItem::RecordId).EncodeOnly(),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CLoginMsg

const CFieldTable& CLoginMsg::Fields()
{
    using M = CLoginMsg;
    // One table serves both the request and the reply, so each side simply leaves the other's
    // members at their defaults. AllowAcctMaint has its own reading rule, BoolRead::Exactly1,
    // where the other flags use the standard one; dropping it would change which received values
    // switch the flag on. The entitlement words are unsigned rows to match their members: with
    // only the top bit set the value is 2147483648, which a signed int would show as -2147483648.
    static const CFieldTable table = {
        FieldString(MsgTags::Pid, &M::Pid),
        FieldString(MsgTags::Password, &M::Password),
        FieldInt(MsgTags::ProcessType, &M::ProcessType),
        FieldString(MsgTags::LocalHostName, &M::LocalHostName),
        FieldString(MsgTags::LocalIp, &M::LocalIp),
        FieldInt(MsgTags::LocalPort, &M::LocalPort),
        FieldString(MsgTags::PeerIp, &M::PeerIp),
        FieldBool(MsgTags::Chart, &M::Chart),
        FieldChar(MsgTags::QuoteProvider, &M::QuoteProvider),
        FieldChar(MsgTags::StationType, &M::StationType),
        FieldBool(MsgTags::AllowAcctMaint, &M::AllowAcctMaint).Read(BoolRead::Exactly1),
        FieldString(MsgTags::Time, &M::Time),
        FieldString(MsgTags::PriorTradingDate, &M::PriorTradingDate),
        FieldString(MsgTags::Text, &M::Text),
        FieldInt(MsgTags::Version, &M::Version),
        FieldBool(MsgTags::SuperUser, &M::SuperUser),
        FieldBool(MsgTags::IniDataXch, &M::IniDataXch),
        FieldString(MsgTags::QcsIp, &M::QcsIp),
        FieldBool(MsgTags::ReplaceLogin, &M::ReplaceLogin),
        FieldInt(MsgTags::LoginFlags, &M::LoginFlags),
        FieldString(MsgTags::Brand, &M::Brand),
        FieldString(MsgTags::MarketOpenTime, &M::MarketOpenTime),
        FieldString(MsgTags::MarketCloseTime, &M::MarketCloseTime),
        FieldInt(MsgTags::Flags, &M::Flags),
        FieldString(MsgTags::Text1, &M::Text1),
        FieldString(MsgTags::DownloadUrl, &M::DownloadUrl),
        FieldString(MsgTags::DownloadUrl64, &M::DownloadUrl64),
        FieldString(MsgTags::SettlementDate, &M::SettlementDate),
        FieldString(MsgTags::SsoPayload, &M::SsoPayload),
        FieldString(MsgTags::SsoSignature, &M::SsoSignature),
        FieldString(MsgTags::SsoBrowserSignature, &M::SsoBrowserSignature),
        FieldInt(MsgTags::Features, &M::Features),
        FieldInt(MsgTags::Features2, &M::Features2),
        FieldInt(MsgTags::Features3, &M::Features3),
        FieldInt(MsgTags::Features4, &M::Features4),
        FieldInt(MsgTags::Features5, &M::Features5),
        FieldInt(MsgTags::Features6, &M::Features6),
        FieldInt(MsgTags::Features7, &M::Features7),
        FieldInt(MsgTags::Features8, &M::Features8),
        FieldUInt(MsgTags::QuoteEntitlement0, &M::QuoteEntitlement0),
        FieldUInt(MsgTags::QuoteEntitlement1, &M::QuoteEntitlement1),
        FieldUInt(MsgTags::QuoteEntitlement2, &M::QuoteEntitlement2),
        FieldUInt(MsgTags::QuoteEntitlement3, &M::QuoteEntitlement3),
        FieldUInt(MsgTags::EntitlementStatus, &M::EntitlementStatus),
        FieldString(MsgTags::ExpireDateKva, &M::ExpireDateKva),
        FieldItems(ListTypes::LoginServerItem, &M::Servers),
    };
    return table;
}

void CLoginMsg::PrepareEncode()
{
    // Pid "ABC" gives "ABC-S". Pid has to be filled before encoding, since an empty one leaves
    // just "-S"; an Object that is already set is kept.
    if (Object.IsEmpty())
        Object = Pid + "-S";
}

// ---------------------------------------------------------------------------
// CLoginStatusMsg

const CFieldTable& CLoginStatusItem::Fields()
{
    using I = CLoginStatusItem;
    // Station has to stay the first row and be written every time. For stations "A" and "B", the
    // second Station tag is what ends A's item and opens B's; without it, B's fields would run on
    // into A's. LoggedIn is also sent each time, so a logged-out station is reported explicitly.
    static const CFieldTable table = {
        // The first row starts a new item on decode (the list has no brackets).
        FieldString(MsgTags::Station, &I::Station).Always(),
        FieldBool(MsgTags::LoggedIn, &I::LoggedIn).Always().Read(BoolRead::First1),
        FieldInt(MsgTags::Version, &I::Version),
        FieldInt(MsgTags::ProcessType, &I::ProcessType),
        FieldString(MsgTags::CsPid, &I::CsPid),
        FieldString(MsgTags::CsHost, &I::CsHost),
        FieldString(MsgTags::CsIp, &I::CsIp),
        FieldInt(MsgTags::CsPort, &I::CsPort),
        FieldString(MsgTags::QcsPid, &I::QcsPid),
        FieldString(MsgTags::QcsHost, &I::QcsHost),
        FieldString(MsgTags::QcsIp, &I::QcsIp),
        FieldInt(MsgTags::QcsPort, &I::QcsPort),
        FieldString(MsgTags::Brand, &I::Brand),
    };
    return table;
}

const CFieldTable& CLoginStatusMsg::Fields()
{
    // Reconcile stands ahead of the list on purpose of order: with no bracket to mark where the
    // list ends, a message field written after it would directly follow the last item's fields.
    static const CFieldTable table = {
        FieldBool(MsgTags::Reconcile, &CLoginStatusMsg::Reconcile).Always().Read(BoolRead::First1),
        FieldItems(0, &CLoginStatusMsg::Items).Unbracketed(),
    };
    return table;
}

void CLoginStatusMsg::PrepareEncode()
{
    // The emptiness test protects At(0); a message without items keeps its empty Object. Only the
    // first item counts, so a list of "T1" and "T2" gets "T1-S".
    if (Object.IsEmpty() && !Items.IsEmpty())
        Object = Items.At(0)->Station + "-S";
}

// ---------------------------------------------------------------------------
// CLogoutMsg

const CFieldTable& CLogoutMsg::Fields()
{
    static const CFieldTable table = {
        FieldInt(MsgTags::LogoutReason, &CLogoutMsg::LogoutReason),
        FieldString(MsgTags::Station, &CLogoutMsg::Station),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CIdentifyMsg

const CFieldTable& CIdentifyMsg::Fields()
{
    using M = CIdentifyMsg;
    // ProcessType is a plain integer row, so it also carries the satellite programs' numbers,
    // which lie outside ProcessTypes. FastServer is an integer too, although it stands among
    // flags, and can hold more than 0 and 1. CompressMsgs reads by BoolRead::First1, unlike the
    // other flags here.
    static const CFieldTable table = {
        FieldString(MsgTags::Pid, &M::Pid),
        FieldInt(MsgTags::ProcessType, &M::ProcessType),
        FieldInt(MsgTags::SubProcessType, &M::SubProcessType),
        FieldInt(MsgTags::ThreadId, &M::ThreadId),
        FieldString(MsgTags::LocalHostName, &M::LocalHostName),
        FieldString(MsgTags::LocalIp, &M::LocalIp),
        FieldInt(MsgTags::LocalPort, &M::LocalPort),
        FieldInt(MsgTags::DbsNo, &M::DbsNo),
        FieldChar(MsgTags::QuoteProvider, &M::QuoteProvider),
        FieldInt(MsgTags::Version, &M::Version),
        FieldBool(MsgTags::SuperUser, &M::SuperUser),
        FieldInt(MsgTags::FastServer, &M::FastServer),
        FieldBool(MsgTags::CompressMsgs, &M::CompressMsgs).Read(BoolRead::First1),
        FieldString(MsgTags::QuoteId, &M::QuoteId),
        FieldBool(MsgTags::Multicast, &M::Multicast),
        FieldChar(MsgTags::QuoteSource, &M::QuoteSource),
        FieldBool(MsgTags::OneQuoteOneMsg, &M::OneQuoteOneMsg),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CPingMsg

bool CPingMsg::QelEncode(CStringA& frame)
{
    // The order matters: the base class writes the header into the frame, then QelFinalEncode
    // finishes that same frame. If the first step fails, the second is not run and the result is
    // false. No fields are added in between, and the decoder accordingly reads nothing and returns
    // true.
    return CBaseMsg::QelEncode(frame) && QelFinalEncode(frame);
}
