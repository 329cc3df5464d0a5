// The trader settings sheet's "Billing" page (1965: the platform and market
// data fees and the tax code) and "Compliance" page (1209: the five firms,
// the first two required; the choices are the values the listed traders
// use).
#pragma once

#include "FrontEnd/Manager/admin/traders/TlSheetHost.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/StdCtrl.h"

#include <array>

class CStationItem;
class CStationMaintRqstMsg;

class CTlBillingPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 1965;
    enum : UINT { IdPlatformFee = 1947, IdMarketDataFee = 2098, IdTaxCode = 1877 };
    explicit CTlBillingPg(const CStationItem* record);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    // Features2 bits 28 and 29 and TaxCode.
    void FillRequest(CStationMaintRqstMsg& request) const;
    // The record's values (construction and the General page's import).
    void LoadFrom(const CStationItem& record);

    const CStationItem* Record;
    int PlatformFee = 0, MarketDataFee = 0;
    // The stored code as it came; a code that is no letter stays as stored
    // unless another one is chosen.
    char TaxCode = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ShowTaxCode();
    CQelCombo m_taxCode;
};

class CTlCompPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 1209;
    static constexpr UINT FirmIds[5] = {1773, 1774, 1775, 1776, 1777};
    CTlCompPg(CTlSheetHost* host, const CStationItem* record);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    // The five firms, commas removed and trimmed.
    void FillRequest(CStationMaintRqstMsg& request) const;
    // The record's five firms (construction and the General page's import).
    void LoadFrom(const CStationItem& record);
    // Removes the commas of a firm and trims it.
    static CString Cleaned(const CString& firm);

    CString Firm[5];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    CTlSheetHost* m_host;
    std::array<CQelCombo, 5> m_firms;
};
