// Runs of station rows that the station record (CStationItem), the station
// maintenance request (CStationMaintRqstMsg) and the station configuration
// (CStationConfigMsg) share: the same tags, in the same order and form, on
// members of the same names (CStationSettingFields, CStationRecordFields). A
// run holds only rows that are alike in every table that uses it; each table
// puts its own rows between the runs.
#pragma once

#include "FrontEnd/Messages/FieldTable.h"

#include <vector>

// The settings the station record, the station maintenance request and the
// station configuration hold alike.
struct CStationSettingFields {
    CStringA Station;
    unsigned QuoteEntitlement0 = 0;
    unsigned QuoteEntitlement1 = 0;
    unsigned QuoteEntitlement2 = 0;
    unsigned QuoteEntitlement3 = 0;
    unsigned Features = 0;
    unsigned Features2 = 0;
    unsigned Features3 = 0;
    unsigned Features4 = 0;
    unsigned Features5 = 0;
    unsigned Features6 = 0;
    unsigned Features7 = 0;
    unsigned Features8 = 0;
    unsigned RegionFlags = 0;
    bool Chart = false;
    CStringA ExpireDateScanner;
    int SymbolLimit = 0;
    int SymbolLimitLite = 0;
    char LiteMode = 0;
    int MaxWndPerType = 0;
    char TaxCode = 0;
    CStringA Name;
    CStringA Email;
    CStringA Street;
    CStringA City;
    CStringA State;
    CStringA ZipCode;
    CStringA Country;
    CStringA BuyBack;
    CStringA AllowedSym;
    CStringA EqpUserName;
    CStringA EqpPassword;
    CStringA EqpUserGroup;
    CStringA EqpIp;
    int EqpPort = 0;
    CStringA CQGUserName;
};

// The further members the station record and the station maintenance request
// hold alike.
struct CStationRecordFields : CStationSettingFields {
    CStringA Description;
    CStringA ServerId;
    char TraderType = 0;
    char StationType = 0;
    bool AllowAcctMaint = false;
    CStringA Password;
    int ShareLimit = 0;
    double DollarLimit = 0;
    int Status = 0;
    CStringA ExpireDate;
    CStringA ExpireDateLite;
    CStringA Notes;
    CStringA Firm;
    CStringA Firm2;
    CStringA Firm3;
    CStringA Firm4;
    CStringA Firm5;
    CStringA LargeTraderId;
    CStringA User1;
    CStringA User2;
    CStringA User3;
    CStringA User4;
    CStringA User5;
    CStringA NyseVan;
    CStringA NsdqVan;
    CStringA OpraVan;
    CStringA DjiVan;
    CStringA MailStreet;
    CStringA MailCity;
    CStringA MailState;
    CStringA MailZipCode;
    CStringA MailCountry;
    CStringA Phone;
    CStringA InvestObj;
    CStringA FinancialInfo;
    CStringA EmploymentStatus;
    CStringA Employer;
    CStringA RelatedAccts;
    CStringA RiskTolerance;
    CStringA Contact;
    CStringA MaritalStatus;
    int Dependents = 0;
    CStringA LimitedTrader;
    CStringA BankRef;
    CStringA TimeHorizon;
    CStringA Entity;
    CStringA StationAcctType;
    CStringA WorkPhone;
    CStringA MobilePhone;
    CStringA Email2;
    double AnnualIncome = 0;
    double LiquidNetWorth = 0;
    double TotalNetWorth = 0;
    int EntitlementStatus = 0;
    CStringA ExpireDateKva;
    int MinVersion = 0;
};

namespace qel::stations {

// Name, description, server, kinds, password, limits and status (record and
// maintenance request).
template <class C> void AddStationHeadRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Station, OwnMember<C>(&C::Station)),
        FieldString(MsgTags::Description, OwnMember<C>(&C::Description)),
        FieldString(MsgTags::ServerId, OwnMember<C>(&C::ServerId)),
        FieldChar(MsgTags::TraderType, OwnMember<C>(&C::TraderType)),
        FieldChar(MsgTags::StationType, OwnMember<C>(&C::StationType)),
        FieldBool(MsgTags::AllowAcctMaint, OwnMember<C>(&C::AllowAcctMaint)).Read(BoolRead::Exactly1),
        FieldString(MsgTags::Password, OwnMember<C>(&C::Password)),
        FieldInt(MsgTags::ShareLimit, OwnMember<C>(&C::ShareLimit)),
        FieldDouble(MsgTags::DollarLimit, OwnMember<C>(&C::DollarLimit)),
        FieldInt(MsgTags::Status, OwnMember<C>(&C::Status)),
    });
}

// The four quote entitlement words and the eight feature words (all three
// tables). The maintenance request writes the feature words as signed
// numbers (a full word as "-1"); the others as unsigned.
template <class C> void AddEntitlementRows(std::vector<CFieldDef>& rows, bool signedFeatures)
{
    rows.insert(rows.end(), {
        FieldUInt(MsgTags::QuoteEntitlement0, OwnMember<C>(&C::QuoteEntitlement0)),
        FieldUInt(MsgTags::QuoteEntitlement1, OwnMember<C>(&C::QuoteEntitlement1)),
        FieldUInt(MsgTags::QuoteEntitlement2, OwnMember<C>(&C::QuoteEntitlement2)),
        FieldUInt(MsgTags::QuoteEntitlement3, OwnMember<C>(&C::QuoteEntitlement3)),
    });
    for (CFieldDef row : {
             FieldUInt(MsgTags::Features, OwnMember<C>(&C::Features)),
             FieldUInt(MsgTags::Features2, OwnMember<C>(&C::Features2)),
             FieldUInt(MsgTags::Features3, OwnMember<C>(&C::Features3)),
             FieldUInt(MsgTags::Features4, OwnMember<C>(&C::Features4)),
             FieldUInt(MsgTags::Features5, OwnMember<C>(&C::Features5)),
             FieldUInt(MsgTags::Features6, OwnMember<C>(&C::Features6)),
             FieldUInt(MsgTags::Features7, OwnMember<C>(&C::Features7)),
             FieldUInt(MsgTags::Features8, OwnMember<C>(&C::Features8)),
         })
        rows.push_back(signedFeatures ? row.SignedText() : row);
}

// The three expiry dates (record and maintenance request).
template <class C> void AddExpiryRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::ExpireDate, OwnMember<C>(&C::ExpireDate)),
        FieldString(MsgTags::ExpireDateLite, OwnMember<C>(&C::ExpireDateLite)),
        FieldString(MsgTags::ExpireDateScanner, OwnMember<C>(&C::ExpireDateScanner)),
    });
}

// Symbol limits and the five firm names (record and maintenance request).
template <class C> void AddFirmRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldInt(MsgTags::SymbolLimit, OwnMember<C>(&C::SymbolLimit)),
        FieldInt(MsgTags::SymbolLimitLite, OwnMember<C>(&C::SymbolLimitLite)),
        FieldString(MsgTags::Firm, OwnMember<C>(&C::Firm)),
        FieldString(MsgTags::Firm2, OwnMember<C>(&C::Firm2)),
        FieldString(MsgTags::Firm3, OwnMember<C>(&C::Firm3)),
        FieldString(MsgTags::Firm4, OwnMember<C>(&C::Firm4)),
        FieldString(MsgTags::Firm5, OwnMember<C>(&C::Firm5)),
    });
}

// Large trader id, the five free texts and the lite mode (record and
// maintenance request).
template <class C> void AddTraderUserRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::LargeTraderId, OwnMember<C>(&C::LargeTraderId)),
        FieldString(MsgTags::User1, OwnMember<C>(&C::User1)),
        FieldString(MsgTags::User2, OwnMember<C>(&C::User2)),
        FieldString(MsgTags::User3, OwnMember<C>(&C::User3)),
        FieldString(MsgTags::User4, OwnMember<C>(&C::User4)),
        FieldString(MsgTags::User5, OwnMember<C>(&C::User5)),
        FieldChar(MsgTags::LiteMode, OwnMember<C>(&C::LiteMode)),
    });
}

// The holder's name, e-mail and street address (all three tables).
template <class C> void AddAddressRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Name, OwnMember<C>(&C::Name)),
        FieldString(MsgTags::Email, OwnMember<C>(&C::Email)),
        FieldString(MsgTags::Street, OwnMember<C>(&C::Street)),
        FieldString(MsgTags::City, OwnMember<C>(&C::City)),
        FieldString(MsgTags::State, OwnMember<C>(&C::State)),
        FieldString(MsgTags::ZipCode, OwnMember<C>(&C::ZipCode)),
        FieldString(MsgTags::Country, OwnMember<C>(&C::Country)),
    });
}

// Vendor agreements, mail address, phone and the holder's profile, buy-back
// and allowed symbols (record and maintenance request).
template <class C> void AddProfileRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::NyseVan, OwnMember<C>(&C::NyseVan)),
        FieldString(MsgTags::NsdqVan, OwnMember<C>(&C::NsdqVan)),
        FieldString(MsgTags::OpraVan, OwnMember<C>(&C::OpraVan)),
        FieldString(MsgTags::DjiVan, OwnMember<C>(&C::DjiVan)),
        FieldString(MsgTags::MailStreet, OwnMember<C>(&C::MailStreet)),
        FieldString(MsgTags::MailCity, OwnMember<C>(&C::MailCity)),
        FieldString(MsgTags::MailState, OwnMember<C>(&C::MailState)),
        FieldString(MsgTags::MailZipCode, OwnMember<C>(&C::MailZipCode)),
        FieldString(MsgTags::MailCountry, OwnMember<C>(&C::MailCountry)),
        FieldString(MsgTags::Phone, OwnMember<C>(&C::Phone)),
        FieldString(MsgTags::InvestObj, OwnMember<C>(&C::InvestObj)),
        FieldString(MsgTags::FinancialInfo, OwnMember<C>(&C::FinancialInfo)),
        FieldString(MsgTags::EmploymentStatus, OwnMember<C>(&C::EmploymentStatus)),
        FieldString(MsgTags::Employer, OwnMember<C>(&C::Employer)),
        FieldString(MsgTags::RelatedAccts, OwnMember<C>(&C::RelatedAccts)),
        FieldString(MsgTags::RiskTolerance, OwnMember<C>(&C::RiskTolerance)),
        FieldString(MsgTags::Contact, OwnMember<C>(&C::Contact)),
        FieldString(MsgTags::MaritalStatus, OwnMember<C>(&C::MaritalStatus)),
        FieldInt(MsgTags::Dependents, OwnMember<C>(&C::Dependents)),
        FieldString(MsgTags::LimitedTrader, OwnMember<C>(&C::LimitedTrader)),
        FieldString(MsgTags::BankRef, OwnMember<C>(&C::BankRef)),
        FieldString(MsgTags::TimeHorizon, OwnMember<C>(&C::TimeHorizon)),
        FieldString(MsgTags::BuyBack, OwnMember<C>(&C::BuyBack)),
        FieldString(MsgTags::AllowedSym, OwnMember<C>(&C::AllowedSym)),
    });
}

// The equity platform login (all three tables).
template <class C> void AddEqpRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::EqpUserName, OwnMember<C>(&C::EqpUserName)),
        FieldString(MsgTags::EqpPassword, OwnMember<C>(&C::EqpPassword)),
        FieldString(MsgTags::EqpUserGroup, OwnMember<C>(&C::EqpUserGroup)),
        FieldString(MsgTags::EqpIp, OwnMember<C>(&C::EqpIp)),
        FieldInt(MsgTags::EqpPort, OwnMember<C>(&C::EqpPort)),
    });
}

// Entity, account kind, further contacts, wealth figures, futures login,
// entitlement status, expiry and least program version (record and
// maintenance request).
template <class C> void AddContactRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Entity, OwnMember<C>(&C::Entity)),
        FieldString(MsgTags::StationAcctType, OwnMember<C>(&C::StationAcctType)),
        FieldString(MsgTags::WorkPhone, OwnMember<C>(&C::WorkPhone)),
        FieldString(MsgTags::MobilePhone, OwnMember<C>(&C::MobilePhone)),
        FieldString(MsgTags::Email2, OwnMember<C>(&C::Email2)),
        FieldDouble(MsgTags::AnnualIncome, OwnMember<C>(&C::AnnualIncome)),
        FieldDouble(MsgTags::LiquidNetWorth, OwnMember<C>(&C::LiquidNetWorth)),
        FieldDouble(MsgTags::TotalNetWorth, OwnMember<C>(&C::TotalNetWorth)),
        FieldString(MsgTags::CQGUserName, OwnMember<C>(&C::CQGUserName)),
        FieldInt(MsgTags::EntitlementStatus, OwnMember<C>(&C::EntitlementStatus)),
        FieldString(MsgTags::ExpireDateKva, OwnMember<C>(&C::ExpireDateKva)),
        FieldInt(MsgTags::MinVersion, OwnMember<C>(&C::MinVersion)),
    });
}

} // namespace qel::stations
