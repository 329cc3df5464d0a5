// Runs of station rows that the station record (CStationItem), the station
// maintenance request (CStationMaintRqstMsg) and the station configuration
// (CStationConfigMsg) share: the same tags, in the same order and form, on
// members of the same names. A run holds only rows that are alike in every
// table that uses it; each table puts its own rows between the runs.
#pragma once

#include "FrontEnd/Messages/FieldTable.h"

#include <vector>

namespace qel::stations {

// Name, description, server, kinds, password, limits and status (record and
// maintenance request).
template <class C> void AddStationHeadRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Station, &C::Station),
        FieldString(MsgTags::Description, &C::Description),
        FieldString(MsgTags::ServerId, &C::ServerId),
        FieldChar(MsgTags::TraderType, &C::TraderType),
        FieldChar(MsgTags::StationType, &C::StationType),
        FieldBool(MsgTags::AllowAcctMaint, &C::AllowAcctMaint).Read(BoolRead::Exactly1),
        FieldString(MsgTags::Password, &C::Password),
        FieldInt(MsgTags::ShareLimit, &C::ShareLimit),
        FieldDouble(MsgTags::DollarLimit, &C::DollarLimit),
        FieldInt(MsgTags::Status, &C::Status),
    });
}

// The four quote entitlement words and the eight feature words (all three
// tables). The maintenance request writes the feature words as signed
// numbers (a full word as "-1"); the others as unsigned.
template <class C> void AddEntitlementRows(std::vector<CFieldDef>& rows, bool signedFeatures)
{
    rows.insert(rows.end(), {
        FieldUInt(MsgTags::QuoteEntitlement0, &C::QuoteEntitlement0),
        FieldUInt(MsgTags::QuoteEntitlement1, &C::QuoteEntitlement1),
        FieldUInt(MsgTags::QuoteEntitlement2, &C::QuoteEntitlement2),
        FieldUInt(MsgTags::QuoteEntitlement3, &C::QuoteEntitlement3),
    });
    for (CFieldDef row : {
             FieldUInt(MsgTags::Features, &C::Features),
             FieldUInt(MsgTags::Features2, &C::Features2),
             FieldUInt(MsgTags::Features3, &C::Features3),
             FieldUInt(MsgTags::Features4, &C::Features4),
             FieldUInt(MsgTags::Features5, &C::Features5),
             FieldUInt(MsgTags::Features6, &C::Features6),
             FieldUInt(MsgTags::Features7, &C::Features7),
             FieldUInt(MsgTags::Features8, &C::Features8),
         })
        rows.push_back(signedFeatures ? row.SignedText() : row);
}

// The three expiry dates (record and maintenance request).
template <class C> void AddExpiryRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::ExpireDate, &C::ExpireDate),
        FieldString(MsgTags::ExpireDateLite, &C::ExpireDateLite),
        FieldString(MsgTags::ExpireDateScanner, &C::ExpireDateScanner),
    });
}

// Symbol limits and the five firm names (record and maintenance request).
template <class C> void AddFirmRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldInt(MsgTags::SymbolLimit, &C::SymbolLimit),
        FieldInt(MsgTags::SymbolLimitLite, &C::SymbolLimitLite),
        FieldString(MsgTags::Firm, &C::Firm),
        FieldString(MsgTags::Firm2, &C::Firm2),
        FieldString(MsgTags::Firm3, &C::Firm3),
        FieldString(MsgTags::Firm4, &C::Firm4),
        FieldString(MsgTags::Firm5, &C::Firm5),
    });
}

// Large trader id, the five free texts and the lite mode (record and
// maintenance request).
template <class C> void AddTraderUserRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::LargeTraderId, &C::LargeTraderId),
        FieldString(MsgTags::User1, &C::User1),
        FieldString(MsgTags::User2, &C::User2),
        FieldString(MsgTags::User3, &C::User3),
        FieldString(MsgTags::User4, &C::User4),
        FieldString(MsgTags::User5, &C::User5),
        FieldChar(MsgTags::LiteMode, &C::LiteMode),
    });
}

// The holder's name, e-mail and street address (all three tables).
template <class C> void AddAddressRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Name, &C::Name),
        FieldString(MsgTags::Email, &C::Email),
        FieldString(MsgTags::Street, &C::Street),
        FieldString(MsgTags::City, &C::City),
        FieldString(MsgTags::State, &C::State),
        FieldString(MsgTags::ZipCode, &C::ZipCode),
        FieldString(MsgTags::Country, &C::Country),
    });
}

// Vendor agreements, mail address, phone and the holder's profile, buy-back
// and allowed symbols (record and maintenance request).
template <class C> void AddProfileRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::NyseVan, &C::NyseVan),
        FieldString(MsgTags::NsdqVan, &C::NsdqVan),
        FieldString(MsgTags::OpraVan, &C::OpraVan),
        FieldString(MsgTags::DjiVan, &C::DjiVan),
        FieldString(MsgTags::MailStreet, &C::MailStreet),
        FieldString(MsgTags::MailCity, &C::MailCity),
        FieldString(MsgTags::MailState, &C::MailState),
        FieldString(MsgTags::MailZipCode, &C::MailZipCode),
        FieldString(MsgTags::MailCountry, &C::MailCountry),
        FieldString(MsgTags::Phone, &C::Phone),
        FieldString(MsgTags::InvestObj, &C::InvestObj),
        FieldString(MsgTags::FinancialInfo, &C::FinancialInfo),
        FieldString(MsgTags::EmploymentStatus, &C::EmploymentStatus),
        FieldString(MsgTags::Employer, &C::Employer),
        FieldString(MsgTags::RelatedAccts, &C::RelatedAccts),
        FieldString(MsgTags::RiskTolerance, &C::RiskTolerance),
        FieldString(MsgTags::Contact, &C::Contact),
        FieldString(MsgTags::MaritalStatus, &C::MaritalStatus),
        FieldInt(MsgTags::Dependents, &C::Dependents),
        FieldString(MsgTags::LimitedTrader, &C::LimitedTrader),
        FieldString(MsgTags::BankRef, &C::BankRef),
        FieldString(MsgTags::TimeHorizon, &C::TimeHorizon),
        FieldString(MsgTags::BuyBack, &C::BuyBack),
        FieldString(MsgTags::AllowedSym, &C::AllowedSym),
    });
}

// The equity platform login (all three tables).
template <class C> void AddEqpRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::EqpUserName, &C::EqpUserName),
        FieldString(MsgTags::EqpPassword, &C::EqpPassword),
        FieldString(MsgTags::EqpUserGroup, &C::EqpUserGroup),
        FieldString(MsgTags::EqpIp, &C::EqpIp),
        FieldInt(MsgTags::EqpPort, &C::EqpPort),
    });
}

// Entity, account kind, further contacts, wealth figures, futures login,
// entitlement status, expiry and least program version (record and
// maintenance request).
template <class C> void AddContactRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Entity, &C::Entity),
        FieldString(MsgTags::StationAcctType, &C::StationAcctType),
        FieldString(MsgTags::WorkPhone, &C::WorkPhone),
        FieldString(MsgTags::MobilePhone, &C::MobilePhone),
        FieldString(MsgTags::Email2, &C::Email2),
        FieldDouble(MsgTags::AnnualIncome, &C::AnnualIncome),
        FieldDouble(MsgTags::LiquidNetWorth, &C::LiquidNetWorth),
        FieldDouble(MsgTags::TotalNetWorth, &C::TotalNetWorth),
        FieldString(MsgTags::CQGUserName, &C::CQGUserName),
        FieldInt(MsgTags::EntitlementStatus, &C::EntitlementStatus),
        FieldString(MsgTags::ExpireDateKva, &C::ExpireDateKva),
        FieldInt(MsgTags::MinVersion, &C::MinVersion),
    });
}

} // namespace qel::stations
