// The cache's texts in the user's forms, through the hooks the global
// object fills.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <gtest/gtest.h>

namespace {

// Both separators differ from the C locale's, so a rate formatted without the user's settings
// would read 0.005 and fail.
TEST(CacheForms, CommissionRatesUseTheUsersDecimalSeparatorAndTheCacheLogsToTheActivityLog)
{
    CGlobal global;
    global.DecimalSeparator = L",";
    global.ThousandsSeparator = L".";
    CTradeUpdateItem trade;
    trade.CommType = 'C';
    trade.CommRate = 0.005;
    EXPECT_EQ(global.Cache.GetTradeCommissionText(trade), CString(L"0,005 /shr"));

    std::vector<CString> lines;
    global.ActivityLogHook = [&](const CString& line) { lines.push_back(line); };
    // The cache holds no order here, so the call returns false and must leave exactly one line in
    // the log.
    EXPECT_FALSE(global.Cache.CancelFirstLastOrder(L"IBM", 'E', false));
    ASSERT_EQ(lines.size(), 1u);
    // Find gives -1 when the text is absent.
    EXPECT_NE(lines[0].Find(L"first"), -1);
}

} // namespace
