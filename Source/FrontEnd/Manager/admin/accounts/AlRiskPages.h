// The account sheet's risk pages, one header each: Risk (AlRiskPage.h),
// Risk II (AlRisk2Page.h, with the margin tier dialogs of
// AlMarginTiers.h), Risk III (AlRisk3Page.h), Risk (Futures)
// (AlFuturesRiskPage.h), Symbols (AlSymbolPage.h) and Contracts
// (AlContractPage.h); each binds its controls to its value record.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AlContractPage.h"
#include "FrontEnd/Manager/admin/accounts/AlFuturesRiskPage.h"
#include "FrontEnd/Manager/admin/accounts/AlRisk2Page.h"
#include "FrontEnd/Manager/admin/accounts/AlRisk3Page.h"
#include "FrontEnd/Manager/admin/accounts/AlRiskPage.h"
#include "FrontEnd/Manager/admin/accounts/AlSymbolPage.h"
