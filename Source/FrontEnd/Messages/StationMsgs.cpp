#include "FrontEnd/Messages/StationMsgs.h"

#include "FrontEnd/Messages/FieldText.h"
#include "FrontEnd/Messages/StationRows.h"

#include <utility>
#include <vector>

using namespace qel::stations;

// ---------------------------------------------------------------------------
// CStationItem

const CFieldTable& CStationItem::Fields()
{
    using I = CStationItem;
    using R = OwnRows<I>;
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows;
        AddStationHeadRows<I>(rows);
        AddEntitlementRows<I>(rows, false);
        rows.insert(rows.end(), {
            R::UInt(MsgTags::RegionFlags, &I::RegionFlags),
            R::Bool(MsgTags::Chart, &I::Chart),
            FieldBool(MsgTags::LoggedIn, &I::LoggedIn),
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
        });
        AddExpiryRows<I>(rows);
        rows.insert(rows.end(), {
            R::String(MsgTags::Notes, &I::Notes),
            FieldString(MsgTags::LoginTime, &I::LoginTime),
        });
        AddFirmRows<I>(rows);
        rows.push_back(FieldString(MsgTags::Brand, &I::Brand));
        AddTraderUserRows<I>(rows);
        rows.insert(rows.end(), {
            R::Int(MsgTags::MaxWndPerType, &I::MaxWndPerType),
            R::Char(MsgTags::TaxCode, &I::TaxCode),
        });
        AddAddressRows<I>(rows);
        AddProfileRows<I>(rows);
        AddEqpRows<I>(rows);
        AddContactRows<I>(rows);
        rows.insert(rows.end(), {
            // Routing entries: whole and framed from FullRoutingVersion on, before
            // it only each destination as a 68 field, which the record does not
            // read back (such a record arrives without routing entries).
            FieldCustom<I>(0, {+[](const I& s, CFieldWriter& w) {
                                   for (const auto& r : s.RoutingItems) {
                                       if (s.MsgVersion >= FullRoutingVersion) {
                                           w.Int(MsgTags::BeginListItem, ListTypes::RoutingItem);
                                           if (!EncodeFields(CRoutingItem::Fields(), *r, w))
                                               return false;
                                           w.Int(MsgTags::EndListItem, ListTypes::RoutingItem);
                                       } else if (!r->Dest.IsEmpty()) {
                                           // "68=~" would not read back: an entry without
                                           // a destination is left out.
                                           w.String(MsgTags::Dest, r->Dest.Std());
                                       }
                                   }
                                   return w.Ok();
                               }}),
            FieldItems(ListTypes::RoutingItem, &I::RoutingItems)
                .DecodeOnly()
                .ExactListType()
                .MaxItems(qel::dests::MaxRoutingItems),
            FieldItems(ListTypes::LoginServerItem, &I::LoginServerItems).ExactListType().MaxItems(MaxLoginServers),
        });
        return CFieldTable(std::move(rows));
    }();
    return table;
}

CStringA CStationItem::ToString() const
{
    return FieldsText(Fields(), *this);
}

// ---------------------------------------------------------------------------
// CStationListRqstMsg

const CFieldTable& CStationListRqstMsg::Fields()
{
    using M = CStationListRqstMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &M::Acct),
        FieldString(MsgTags::Station, &M::Station),
        // Always sent as "1" or "0"; only "1" reads as true.
        FieldBool(MsgTags::Trader, &M::Trader).Default(true).Always().Read(BoolRead::Exactly1),
        FieldBool(MsgTags::Manager, &M::Manager).Default(true).Always().Read(BoolRead::Exactly1),
        FieldBool(MsgTags::SuperManager, &M::SuperManager).Default(true).Always().Read(BoolRead::Exactly1),
        FieldBool(MsgTags::FullRecord, &M::FullRecord).Default(true).Always().Read(BoolRead::Exactly1),
        FieldBool(MsgTags::Csd, &M::Csd).Always().Read(BoolRead::Exactly1),
        FieldInt(MsgTags::Flags, &M::Flags),
        FieldString(MsgTags::LastStation, &M::LastStation),
        FieldInt(MsgTags::RecordCnt, &M::RecordCnt),
    };
    return table;
}

void CStationListRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = "-ALLSTATIONS-";
}

// ---------------------------------------------------------------------------
// CStationListRplyMsg

const CFieldTable& CStationListRplyMsg::Fields()
{
    using M = CStationListRplyMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &M::Acct),
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::DbsPid, &M::DbsPid),
        FieldInt(MsgTags::DbsNo, &M::DbsNo),
        FieldBool(MsgTags::Trader, &M::Trader).Default(true).Always().Read(BoolRead::Exactly1),
        FieldBool(MsgTags::Manager, &M::Manager).Default(true).Always().Read(BoolRead::Exactly1),
        FieldBool(MsgTags::SuperManager, &M::SuperManager).Default(true).Always().Read(BoolRead::Exactly1),
        FieldBool(MsgTags::FullRecord, &M::FullRecord).Default(true).Always().Read(BoolRead::Exactly1),
        FieldInt(MsgTags::Flags, &M::Flags),
        FieldString(MsgTags::LastStation, &M::LastStation),
        FieldInt(MsgTags::RecordCnt, &M::RecordCnt),
        FieldItems(ListTypes::StationItem, &M::StationItems).ExactListType().MaxItems(MaxStationItems),
    };
    return table;
}

void CStationListRplyMsg::PrepareEncode()
{
    for (const auto& item : StationItems)
        item->MsgVersion = MsgVersion;
}

// ---------------------------------------------------------------------------
// CStationMaintRqstMsg

const CFieldTable& CStationMaintRqstMsg::Fields()
{
    using M = CStationMaintRqstMsg;
    using R = OwnRows<M>;
    // The feature words travel as signed text here ("%d"), the masks are
    // always sent, zero included.
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows = {
            FieldString(MsgTags::RqstId, &M::RqstId),
            FieldChar(MsgTags::Action, &M::Action),
        };
        AddStationHeadRows<M>(rows);
        AddEntitlementRows<M>(rows, true);
        rows.insert(rows.end(), {
            R::UInt(MsgTags::RegionFlags, &M::RegionFlags).SignedText(),
            R::Bool(MsgTags::Chart, &M::Chart),
            FieldBool(MsgTags::NoAcct, &M::NoAcct).Read(BoolRead::Exactly1),
            FieldBool(MsgTags::NoStation, &M::NoStation).Read(BoolRead::Exactly1),
            FieldBool(MsgTags::NoDest, &M::NoDest).Read(BoolRead::Exactly1),
            FieldBool(MsgTags::NoComm, &M::NoComm).Read(BoolRead::Exactly1),
            FieldBool(MsgTags::NoLoginServer, &M::NoLoginServer).Read(BoolRead::Exactly1),
            FieldUInt(MsgTags::FieldMask, &M::FieldMask).SignedText().Default(0x1FFFFF).Always(),
            FieldUInt(MsgTags::FeaturesMask, &M::FeaturesMask).SignedText().Default(0x7FFFFFFF).Always(),
            FieldUInt(MsgTags::FeaturesMask2, &M::FeaturesMask2).SignedText().Default(0x7FFFFFFF).Always(),
            FieldUInt(MsgTags::FeaturesMask3, &M::FeaturesMask3).SignedText().Default(0x7FFFFFFF).Always(),
            FieldUInt(MsgTags::FeaturesMask4, &M::FeaturesMask4).SignedText().Default(0x7FFFFFFF).Always(),
            FieldUInt(MsgTags::FeaturesMask5, &M::FeaturesMask5).SignedText().Default(0x1FFFFFFF).Always(),
            FieldUInt(MsgTags::FeaturesMask6, &M::FeaturesMask6).SignedText().Default(1).Always(),
            FieldUInt(MsgTags::FeaturesMask7, &M::FeaturesMask7).SignedText().Default(1).Always(),
            FieldUInt(MsgTags::FeaturesMask8, &M::FeaturesMask8).SignedText().Default(1).Always(),
            FieldUInt(MsgTags::RegionFlagsMask, &M::RegionFlagsMask).SignedText().Default(511).Always(),
            FieldUInt(MsgTags::QeMask0, &M::QeMask0).Default(0xFFFFFFFF).OmitWhen(0),
            FieldUInt(MsgTags::QeMask1, &M::QeMask1).Default(0x1FFFFFFF).OmitWhen(0),
            FieldUInt(MsgTags::QeMask2, &M::QeMask2),
            FieldUInt(MsgTags::QeMask3, &M::QeMask3),
            R::String(MsgTags::Notes, &M::Notes),
        });
        AddFirmRows<M>(rows);
        AddTraderUserRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::OriginPid, &M::OriginPid),
            FieldString(MsgTags::OriginHostName, &M::OriginHostName),
            FieldString(MsgTags::OriginIp, &M::OriginIp),
        });
        AddExpiryRows<M>(rows);
        rows.insert(rows.end(), {
            R::Int(MsgTags::MaxWndPerType, &M::MaxWndPerType),
            R::Char(MsgTags::TaxCode, &M::TaxCode),
        });
        AddAddressRows<M>(rows);
        AddProfileRows<M>(rows);
        AddEqpRows<M>(rows);
        rows.push_back(FieldInt(MsgTags::UpdateFields, &M::UpdateFields));
        AddContactRows<M>(rows);
        rows.insert(rows.end(), {
            FieldStringList(MsgTags::Acct, &M::Accts).MaxItems(MaxNames),
            FieldStringList(MsgTags::EntitledStation, &M::EntitledStations).MaxItems(MaxNames),
            FieldItems(ListTypes::RoutingItem, &M::RoutingItems).ExactListType().MaxItems(qel::dests::MaxRoutingItems),
            FieldStringList(MsgTags::CommName, &M::CommNames).MaxItems(MaxNames),
            FieldItems(ListTypes::LoginServerItem, &M::LoginServerItems).ExactListType().MaxItems(MaxLoginServers),
        });
        return CFieldTable(std::move(rows));
    }();
    return table;
}

void CStationMaintRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = "-ALLSTATIONS-";
}

void CStationMaintRqstMsg::PrepareDecode()
{
    FieldMask = 0;
    FeaturesMask = FeaturesMask2 = FeaturesMask3 = FeaturesMask4 = 0;
    FeaturesMask5 = FeaturesMask6 = FeaturesMask7 = FeaturesMask8 = 0;
    RegionFlagsMask = 0;
    QeMask0 = QeMask1 = QeMask2 = QeMask3 = 0;
}

bool CStationMaintRqstMsg::QelDecode(const char* text)
{
    if (!CTableMsg::QelDecode(text))
        return false;
    if (FeaturesMask == 0)
        FeaturesMask = 1;
    return true;
}

CStringA CStationMaintRqstMsg::ToString() const
{
    return FieldsText(Fields(), *this);
}

// ---------------------------------------------------------------------------
// CStationMaintRplyMsg

const CFieldTable& CStationMaintRplyMsg::Fields()
{
    using M = CStationMaintRplyMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::RqstId, &M::RqstId),
        FieldChar(MsgTags::Action, &M::Action),
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::Text, &M::Text),
    };
    return table;
}

void CStationMaintRplyMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = Station + "-S";
}

