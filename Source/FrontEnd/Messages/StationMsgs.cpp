#include "FrontEnd/Messages/StationMsgs.h"

#include "FrontEnd/Messages/FieldText.h"

using namespace qel::stations;

// ---------------------------------------------------------------------------
// CStationItem

const CFieldTable& CStationItem::Fields()
{
    using I = CStationItem;
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &I::Station),
        FieldString(MsgTags::Description, &I::Description),
        FieldString(MsgTags::ServerId, &I::ServerId),
        FieldChar(MsgTags::TraderType, &I::TraderType),
        FieldChar(MsgTags::StationType, &I::StationType),
        FieldBool(MsgTags::AllowAcctMaint, &I::AllowAcctMaint).Read(BoolRead::Exactly1),
        FieldString(MsgTags::Password, &I::Password),
        FieldInt(MsgTags::ShareLimit, &I::ShareLimit),
        FieldDouble(MsgTags::DollarLimit, &I::DollarLimit),
        FieldInt(MsgTags::Status, &I::Status),
        FieldUInt(MsgTags::QuoteEntitlement0, &I::QuoteEntitlement0),
        FieldUInt(MsgTags::QuoteEntitlement1, &I::QuoteEntitlement1),
        FieldUInt(MsgTags::QuoteEntitlement2, &I::QuoteEntitlement2),
        FieldUInt(MsgTags::QuoteEntitlement3, &I::QuoteEntitlement3),
        FieldUInt(MsgTags::Features, &I::Features),
        FieldUInt(MsgTags::Features2, &I::Features2),
        FieldUInt(MsgTags::Features3, &I::Features3),
        FieldUInt(MsgTags::Features4, &I::Features4),
        FieldUInt(MsgTags::Features5, &I::Features5),
        FieldUInt(MsgTags::Features6, &I::Features6),
        FieldUInt(MsgTags::Features7, &I::Features7),
        FieldUInt(MsgTags::Features8, &I::Features8),
        FieldUInt(MsgTags::RegionFlags, &I::RegionFlags),
        FieldBool(MsgTags::Chart, &I::Chart),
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
        FieldString(MsgTags::ExpireDate, &I::ExpireDate),
        FieldString(MsgTags::ExpireDateLite, &I::ExpireDateLite),
        FieldString(MsgTags::ExpireDateScanner, &I::ExpireDateScanner),
        FieldString(MsgTags::Notes, &I::Notes),
        FieldString(MsgTags::LoginTime, &I::LoginTime),
        FieldInt(MsgTags::SymbolLimit, &I::SymbolLimit),
        FieldInt(MsgTags::SymbolLimitLite, &I::SymbolLimitLite),
        FieldString(MsgTags::Firm, &I::Firm),
        FieldString(MsgTags::Firm2, &I::Firm2),
        FieldString(MsgTags::Firm3, &I::Firm3),
        FieldString(MsgTags::Firm4, &I::Firm4),
        FieldString(MsgTags::Firm5, &I::Firm5),
        FieldString(MsgTags::Brand, &I::Brand),
        FieldString(MsgTags::LargeTraderId, &I::LargeTraderId),
        FieldString(MsgTags::User1, &I::User1),
        FieldString(MsgTags::User2, &I::User2),
        FieldString(MsgTags::User3, &I::User3),
        FieldString(MsgTags::User4, &I::User4),
        FieldString(MsgTags::User5, &I::User5),
        FieldChar(MsgTags::LiteMode, &I::LiteMode),
        FieldInt(MsgTags::MaxWndPerType, &I::MaxWndPerType),
        FieldChar(MsgTags::TaxCode, &I::TaxCode),
        FieldString(MsgTags::Name, &I::Name),
        FieldString(MsgTags::Email, &I::Email),
        FieldString(MsgTags::Street, &I::Street),
        FieldString(MsgTags::City, &I::City),
        FieldString(MsgTags::State, &I::State),
        FieldString(MsgTags::ZipCode, &I::ZipCode),
        FieldString(MsgTags::Country, &I::Country),
        FieldString(MsgTags::NyseVan, &I::NyseVan),
        FieldString(MsgTags::NsdqVan, &I::NsdqVan),
        FieldString(MsgTags::OpraVan, &I::OpraVan),
        FieldString(MsgTags::DjiVan, &I::DjiVan),
        FieldString(MsgTags::MailStreet, &I::MailStreet),
        FieldString(MsgTags::MailCity, &I::MailCity),
        FieldString(MsgTags::MailState, &I::MailState),
        FieldString(MsgTags::MailZipCode, &I::MailZipCode),
        FieldString(MsgTags::MailCountry, &I::MailCountry),
        FieldString(MsgTags::Phone, &I::Phone),
        FieldString(MsgTags::InvestObj, &I::InvestObj),
        FieldString(MsgTags::FinancialInfo, &I::FinancialInfo),
        FieldString(MsgTags::EmploymentStatus, &I::EmploymentStatus),
        FieldString(MsgTags::Employer, &I::Employer),
        FieldString(MsgTags::RelatedAccts, &I::RelatedAccts),
        FieldString(MsgTags::RiskTolerance, &I::RiskTolerance),
        FieldString(MsgTags::Contact, &I::Contact),
        FieldString(MsgTags::MaritalStatus, &I::MaritalStatus),
        FieldInt(MsgTags::Dependents, &I::Dependents),
        FieldString(MsgTags::LimitedTrader, &I::LimitedTrader),
        FieldString(MsgTags::BankRef, &I::BankRef),
        FieldString(MsgTags::TimeHorizon, &I::TimeHorizon),
        FieldString(MsgTags::BuyBack, &I::BuyBack),
        FieldString(MsgTags::AllowedSym, &I::AllowedSym),
        FieldString(MsgTags::EqpUserName, &I::EqpUserName),
        FieldString(MsgTags::EqpPassword, &I::EqpPassword),
        FieldString(MsgTags::EqpUserGroup, &I::EqpUserGroup),
        FieldString(MsgTags::EqpIp, &I::EqpIp),
        FieldInt(MsgTags::EqpPort, &I::EqpPort),
        FieldString(MsgTags::Entity, &I::Entity),
        FieldString(MsgTags::StationAcctType, &I::StationAcctType),
        FieldString(MsgTags::WorkPhone, &I::WorkPhone),
        FieldString(MsgTags::MobilePhone, &I::MobilePhone),
        FieldString(MsgTags::Email2, &I::Email2),
        FieldDouble(MsgTags::AnnualIncome, &I::AnnualIncome),
        FieldDouble(MsgTags::LiquidNetWorth, &I::LiquidNetWorth),
        FieldDouble(MsgTags::TotalNetWorth, &I::TotalNetWorth),
        FieldString(MsgTags::CQGUserName, &I::CQGUserName),
        FieldInt(MsgTags::EntitlementStatus, &I::EntitlementStatus),
        FieldString(MsgTags::ExpireDateKva, &I::ExpireDateKva),
        FieldInt(MsgTags::MinVersion, &I::MinVersion),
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
    };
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

bool CStationListRqstMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = "-ALLSTATIONS-";
    return EncodeMessage(frame, *this);
}

bool CStationListRqstMsg::QelDecode(const char*)
{
    return DecodeMessage(*this);
}

// ---------------------------------------------------------------------------
// CStationListRplyMsg

static constexpr CBodyOptions StationListRplyCodec{.compressible = true, .itemReserve = 1536};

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

bool CStationListRplyMsg::QelEncode(CStringA& frame)
{
    for (const auto& item : StationItems)
        item->MsgVersion = MsgVersion;
    return EncodeMessage(frame, *this, StationListRplyCodec);
}

bool CStationListRplyMsg::QelDecode(const char*)
{
    return DecodeMessage(*this, StationListRplyCodec);
}

// ---------------------------------------------------------------------------
// CStationMaintRqstMsg

const CFieldTable& CStationMaintRqstMsg::Fields()
{
    using M = CStationMaintRqstMsg;
    // The feature words travel as signed text here ("%d"), the masks are
    // always sent, zero included.
    static const CFieldTable table = {
        FieldString(MsgTags::RqstId, &M::RqstId),
        FieldChar(MsgTags::Action, &M::Action),
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::Description, &M::Description),
        FieldString(MsgTags::ServerId, &M::ServerId),
        FieldChar(MsgTags::TraderType, &M::TraderType),
        FieldChar(MsgTags::StationType, &M::StationType),
        FieldBool(MsgTags::AllowAcctMaint, &M::AllowAcctMaint).Read(BoolRead::Exactly1),
        FieldString(MsgTags::Password, &M::Password),
        FieldInt(MsgTags::ShareLimit, &M::ShareLimit),
        FieldDouble(MsgTags::DollarLimit, &M::DollarLimit),
        FieldInt(MsgTags::Status, &M::Status),
        FieldUInt(MsgTags::QuoteEntitlement0, &M::QuoteEntitlement0),
        FieldUInt(MsgTags::QuoteEntitlement1, &M::QuoteEntitlement1),
        FieldUInt(MsgTags::QuoteEntitlement2, &M::QuoteEntitlement2),
        FieldUInt(MsgTags::QuoteEntitlement3, &M::QuoteEntitlement3),
        FieldUInt(MsgTags::Features, &M::Features).SignedText(),
        FieldUInt(MsgTags::Features2, &M::Features2).SignedText(),
        FieldUInt(MsgTags::Features3, &M::Features3).SignedText(),
        FieldUInt(MsgTags::Features4, &M::Features4).SignedText(),
        FieldUInt(MsgTags::Features5, &M::Features5).SignedText(),
        FieldUInt(MsgTags::Features6, &M::Features6).SignedText(),
        FieldUInt(MsgTags::Features7, &M::Features7).SignedText(),
        FieldUInt(MsgTags::Features8, &M::Features8).SignedText(),
        FieldUInt(MsgTags::RegionFlags, &M::RegionFlags).SignedText(),
        FieldBool(MsgTags::Chart, &M::Chart),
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
        FieldString(MsgTags::Notes, &M::Notes),
        FieldInt(MsgTags::SymbolLimit, &M::SymbolLimit),
        FieldInt(MsgTags::SymbolLimitLite, &M::SymbolLimitLite),
        FieldString(MsgTags::Firm, &M::Firm),
        FieldString(MsgTags::Firm2, &M::Firm2),
        FieldString(MsgTags::Firm3, &M::Firm3),
        FieldString(MsgTags::Firm4, &M::Firm4),
        FieldString(MsgTags::Firm5, &M::Firm5),
        FieldString(MsgTags::LargeTraderId, &M::LargeTraderId),
        FieldString(MsgTags::User1, &M::User1),
        FieldString(MsgTags::User2, &M::User2),
        FieldString(MsgTags::User3, &M::User3),
        FieldString(MsgTags::User4, &M::User4),
        FieldString(MsgTags::User5, &M::User5),
        FieldChar(MsgTags::LiteMode, &M::LiteMode),
        FieldString(MsgTags::OriginPid, &M::OriginPid),
        FieldString(MsgTags::OriginHostName, &M::OriginHostName),
        FieldString(MsgTags::OriginIp, &M::OriginIp),
        FieldString(MsgTags::ExpireDate, &M::ExpireDate),
        FieldString(MsgTags::ExpireDateLite, &M::ExpireDateLite),
        FieldString(MsgTags::ExpireDateScanner, &M::ExpireDateScanner),
        FieldInt(MsgTags::MaxWndPerType, &M::MaxWndPerType),
        FieldChar(MsgTags::TaxCode, &M::TaxCode),
        FieldString(MsgTags::Name, &M::Name),
        FieldString(MsgTags::Email, &M::Email),
        FieldString(MsgTags::Street, &M::Street),
        FieldString(MsgTags::City, &M::City),
        FieldString(MsgTags::State, &M::State),
        FieldString(MsgTags::ZipCode, &M::ZipCode),
        FieldString(MsgTags::Country, &M::Country),
        FieldString(MsgTags::NyseVan, &M::NyseVan),
        FieldString(MsgTags::NsdqVan, &M::NsdqVan),
        FieldString(MsgTags::OpraVan, &M::OpraVan),
        FieldString(MsgTags::DjiVan, &M::DjiVan),
        FieldString(MsgTags::MailStreet, &M::MailStreet),
        FieldString(MsgTags::MailCity, &M::MailCity),
        FieldString(MsgTags::MailState, &M::MailState),
        FieldString(MsgTags::MailZipCode, &M::MailZipCode),
        FieldString(MsgTags::MailCountry, &M::MailCountry),
        FieldString(MsgTags::Phone, &M::Phone),
        FieldString(MsgTags::InvestObj, &M::InvestObj),
        FieldString(MsgTags::FinancialInfo, &M::FinancialInfo),
        FieldString(MsgTags::EmploymentStatus, &M::EmploymentStatus),
        FieldString(MsgTags::Employer, &M::Employer),
        FieldString(MsgTags::RelatedAccts, &M::RelatedAccts),
        FieldString(MsgTags::RiskTolerance, &M::RiskTolerance),
        FieldString(MsgTags::Contact, &M::Contact),
        FieldString(MsgTags::MaritalStatus, &M::MaritalStatus),
        FieldInt(MsgTags::Dependents, &M::Dependents),
        FieldString(MsgTags::LimitedTrader, &M::LimitedTrader),
        FieldString(MsgTags::BankRef, &M::BankRef),
        FieldString(MsgTags::TimeHorizon, &M::TimeHorizon),
        FieldString(MsgTags::BuyBack, &M::BuyBack),
        FieldString(MsgTags::AllowedSym, &M::AllowedSym),
        FieldString(MsgTags::EqpUserName, &M::EqpUserName),
        FieldString(MsgTags::EqpPassword, &M::EqpPassword),
        FieldString(MsgTags::EqpUserGroup, &M::EqpUserGroup),
        FieldString(MsgTags::EqpIp, &M::EqpIp),
        FieldInt(MsgTags::EqpPort, &M::EqpPort),
        FieldInt(MsgTags::UpdateFields, &M::UpdateFields),
        FieldString(MsgTags::Entity, &M::Entity),
        FieldString(MsgTags::StationAcctType, &M::StationAcctType),
        FieldString(MsgTags::WorkPhone, &M::WorkPhone),
        FieldString(MsgTags::MobilePhone, &M::MobilePhone),
        FieldString(MsgTags::Email2, &M::Email2),
        FieldDouble(MsgTags::AnnualIncome, &M::AnnualIncome),
        FieldDouble(MsgTags::LiquidNetWorth, &M::LiquidNetWorth),
        FieldDouble(MsgTags::TotalNetWorth, &M::TotalNetWorth),
        FieldString(MsgTags::CQGUserName, &M::CQGUserName),
        FieldInt(MsgTags::EntitlementStatus, &M::EntitlementStatus),
        FieldString(MsgTags::ExpireDateKva, &M::ExpireDateKva),
        FieldInt(MsgTags::MinVersion, &M::MinVersion),
        FieldStringList(MsgTags::Acct, &M::Accts).MaxItems(MaxNames),
        FieldStringList(MsgTags::EntitledStation, &M::EntitledStations).MaxItems(MaxNames),
        FieldItems(ListTypes::RoutingItem, &M::RoutingItems).ExactListType().MaxItems(qel::dests::MaxRoutingItems),
        FieldStringList(MsgTags::CommName, &M::CommNames).MaxItems(MaxNames),
        FieldItems(ListTypes::LoginServerItem, &M::LoginServerItems).ExactListType().MaxItems(MaxLoginServers),
    };
    return table;
}

bool CStationMaintRqstMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = "-ALLSTATIONS-";
    return EncodeMessage(frame, *this, {.areaReserve = 4096});
}

bool CStationMaintRqstMsg::QelDecode(const char*)
{
    // Only the masks the frame carries cover the change.
    FieldMask = 0;
    FeaturesMask = FeaturesMask2 = FeaturesMask3 = FeaturesMask4 = 0;
    FeaturesMask5 = FeaturesMask6 = FeaturesMask7 = FeaturesMask8 = 0;
    RegionFlagsMask = 0;
    QeMask0 = QeMask1 = QeMask2 = QeMask3 = 0;
    if (!DecodeMessage(*this))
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

bool CStationMaintRplyMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = Station + "-S";
    return EncodeMessage(frame, *this);
}

bool CStationMaintRplyMsg::QelDecode(const char*)
{
    return DecodeMessage(*this);
}
