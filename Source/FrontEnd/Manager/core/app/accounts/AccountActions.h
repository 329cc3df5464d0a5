// Account and station status texts, and the account limits read through the
// lite-mode rules: a lite account's limit is the lower of its lite value and
// its ordinary one.
#pragma once

#include "FrontEnd/Manager/core/cache/ItemInfo.h" // the account limit helpers
#include "Platform/Core/String.h"

class CAcctItem;
class CStationItem;

CString GetAccountStatusText(const CAcctItem& acct);
CString GetStationStatusText(const CStationItem& station);
// The maximum loss as the account list shows and sorts it ("Max Loss").
inline double GetAccountMargin(const CAcctItem& acct) { return GetAccountMaxLoss(acct); }
