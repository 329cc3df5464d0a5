// Account and station status texts, and the account limits read through the
// lite-mode rules: a lite account's limit is the lower of its lite value and
// its ordinary one.
#pragma once

#include "FrontEnd/Manager/core/cache/ItemInfo.h" // the account limit helpers
#include "Platform/Core/String.h"

class CAcctItem;
class CStationItem;

CString GetAccountStatusText(const CAcctItem& acct);
// Status 0 "Enabled", 2 "Suspended"; 1 "Disabled/delete" (Features2 bit
// 8), "Disabled/logins" (Features2 bit 18), "Pending" (Features4 bit 20) or
// "Disabled"; any other "???".
CString GetStationStatusText(const CStationItem& station);
// The maximum loss as the account list shows and sorts it ("Max Loss").
inline double GetAccountMargin(const CAcctItem& acct) { return GetAccountMaxLoss(acct); }
