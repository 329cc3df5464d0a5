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
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::Station, &C::Station),
        R::String(MsgTags::Description, &C::Description),
        R::String(MsgTags::ServerId, &C::ServerId),
        R::Char(MsgTags::TraderType, &C::TraderType),
        R::Char(MsgTags::StationType, &C::StationType),
        R::Bool(MsgTags::AllowAcctMaint, &C::AllowAcctMaint).Read(BoolRead::Exactly1),
        R::String(MsgTags::Password, &C::Password),
        R::Int(MsgTags::ShareLimit, &C::ShareLimit),
        R::Double(MsgTags::DollarLimit, &C::DollarLimit),
        R::Int(MsgTags::Status, &C::Status),
    });
}

// The four quote entitlement words and the eight feature words (all three
// tables). The maintenance request writes the feature words as signed
// numbers (a full word as "-1"); the others as unsigned.
template <class C> void AddEntitlementRows(std::vector<CFieldDef>& rows, bool signedFeatures)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::UInt(MsgTags::QuoteEntitlement0, &C::QuoteEntitlement0),
        R::UInt(MsgTags::QuoteEntitlement1, &C::QuoteEntitlement1),
        R::UInt(MsgTags::QuoteEntitlement2, &C::QuoteEntitlement2),
        R::UInt(MsgTags::QuoteEntitlement3, &C::QuoteEntitlement3),
    });
    for (CFieldDef row : {
             R::UInt(MsgTags::Features, &C::Features),
             R::UInt(MsgTags::Features2, &C::Features2),
             R::UInt(MsgTags::Features3, &C::Features3),
             R::UInt(MsgTags::Features4, &C::Features4),
             R::UInt(MsgTags::Features5, &C::Features5),
             R::UInt(MsgTags::Features6, &C::Features6),
             R::UInt(MsgTags::Features7, &C::Features7),
             R::UInt(MsgTags::Features8, &C::Features8),
         })
        rows.push_back(signedFeatures ? row.SignedText() : row);
}

// The three expiry dates (record and maintenance request).
template <class C> void AddExpiryRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::ExpireDate, &C::ExpireDate),
        R::String(MsgTags::ExpireDateLite, &C::ExpireDateLite),
        R::String(MsgTags::ExpireDateScanner, &C::ExpireDateScanner),
    });
}

// Symbol limits and the five firm names (record and maintenance request).
template <class C> void AddFirmRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::Int(MsgTags::SymbolLimit, &C::SymbolLimit),
        R::Int(MsgTags::SymbolLimitLite, &C::SymbolLimitLite),
        R::String(MsgTags::Firm, &C::Firm),
        R::String(MsgTags::Firm2, &C::Firm2),
        R::String(MsgTags::Firm3, &C::Firm3),
        R::String(MsgTags::Firm4, &C::Firm4),
        R::String(MsgTags::Firm5, &C::Firm5),
    });
}

// Large trader id, the five free texts and the lite mode (record and
// maintenance request).
template <class C> void AddTraderUserRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::LargeTraderId, &C::LargeTraderId),
        R::String(MsgTags::User1, &C::User1),
        R::String(MsgTags::User2, &C::User2),
        R::String(MsgTags::User3, &C::User3),
        R::String(MsgTags::User4, &C::User4),
        R::String(MsgTags::User5, &C::User5),
        R::Char(MsgTags::LiteMode, &C::LiteMode),
    });
}

// The holder's name, e-mail and street address (all three tables).
template <class C> void AddAddressRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::Name, &C::Name),
        R::String(MsgTags::Email, &C::Email),
        R::String(MsgTags::Street, &C::Street),
        R::String(MsgTags::City, &C::City),
        R::String(MsgTags::State, &C::State),
        R::String(MsgTags::ZipCode, &C::ZipCode),
        R::String(MsgTags::Country, &C::Country),
    });
}

// Vendor agreements, mail address, phone and the holder's profile, buy-back
// and allowed symbols (record and maintenance request).
template <class C> void AddProfileRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::NyseVan, &C::NyseVan),
        R::String(MsgTags::NsdqVan, &C::NsdqVan),
        R::String(MsgTags::OpraVan, &C::OpraVan),
        R::String(MsgTags::DjiVan, &C::DjiVan),
        R::String(MsgTags::MailStreet, &C::MailStreet),
        R::String(MsgTags::MailCity, &C::MailCity),
        R::String(MsgTags::MailState, &C::MailState),
        R::String(MsgTags::MailZipCode, &C::MailZipCode),
        R::String(MsgTags::MailCountry, &C::MailCountry),
        R::String(MsgTags::Phone, &C::Phone),
        R::String(MsgTags::InvestObj, &C::InvestObj),
        R::String(MsgTags::FinancialInfo, &C::FinancialInfo),
        R::String(MsgTags::EmploymentStatus, &C::EmploymentStatus),
        R::String(MsgTags::Employer, &C::Employer),
        R::String(MsgTags::RelatedAccts, &C::RelatedAccts),
        R::String(MsgTags::RiskTolerance, &C::RiskTolerance),
        R::String(MsgTags::Contact, &C::Contact),
        R::String(MsgTags::MaritalStatus, &C::MaritalStatus),
        R::Int(MsgTags::Dependents, &C::Dependents),
        R::String(MsgTags::LimitedTrader, &C::LimitedTrader),
        R::String(MsgTags::BankRef, &C::BankRef),
        R::String(MsgTags::TimeHorizon, &C::TimeHorizon),
        R::String(MsgTags::BuyBack, &C::BuyBack),
        R::String(MsgTags::AllowedSym, &C::AllowedSym),
    });
}

// The equity platform login (all three tables).
template <class C> void AddEqpRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::EqpUserName, &C::EqpUserName),
        R::String(MsgTags::EqpPassword, &C::EqpPassword),
        R::String(MsgTags::EqpUserGroup, &C::EqpUserGroup),
        R::String(MsgTags::EqpIp, &C::EqpIp),
        R::Int(MsgTags::EqpPort, &C::EqpPort),
    });
}

// Entity, account kind, further contacts, wealth figures, futures login,
// entitlement status, expiry and least program version (record and
// maintenance request).
template <class C> void AddContactRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::Entity, &C::Entity),
        R::String(MsgTags::StationAcctType, &C::StationAcctType),
        R::String(MsgTags::WorkPhone, &C::WorkPhone),
        R::String(MsgTags::MobilePhone, &C::MobilePhone),
        R::String(MsgTags::Email2, &C::Email2),
        R::Double(MsgTags::AnnualIncome, &C::AnnualIncome),
        R::Double(MsgTags::LiquidNetWorth, &C::LiquidNetWorth),
        R::Double(MsgTags::TotalNetWorth, &C::TotalNetWorth),
        R::String(MsgTags::CQGUserName, &C::CQGUserName),
        R::Int(MsgTags::EntitlementStatus, &C::EntitlementStatus),
        R::String(MsgTags::ExpireDateKva, &C::ExpireDateKva),
        R::Int(MsgTags::MinVersion, &C::MinVersion),
    });
}

} // namespace qel::stations
