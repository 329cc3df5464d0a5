#include "FrontEnd/Messages/TableMsg.h"

#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <string>

// The item classes that offer the pointer forms: a copy from a pointer, a
// default item from a null one, assignment from a pointer, and no change
// from a null one. The forms come from CTableItem, which a class's own copy
// assignment would hide without its using-declaration.
template <class T> class TableItemPointerForms : public ::testing::Test {};

using PointerItems = ::testing::Types<CAcctItem, CAcctGroupIdItem, CRoutingItem, CLogItem, COrderUpdateItem,
                                      CPositionItem, CRiskItem, CMarginTierItem, CLoginServerItem, CTradeUpdateItem>;
TYPED_TEST_SUITE(TableItemPointerForms, PointerItems);

TYPED_TEST(TableItemPointerForms, CopyFromPointerAndKeepOnNull)
{
    using T = TypeParam;
    T filled;
    FillFields(filled, 3);
    const T fresh;
    std::string diff;

    const T copy(&filled);
    EXPECT_TRUE(FieldsEqual(T::Fields(), copy, filled, &diff)) << diff;

    const T fromNull(static_cast<const T*>(nullptr));
    EXPECT_TRUE(FieldsEqual(T::Fields(), fromNull, fresh, &diff)) << diff;

    T assigned;
    assigned = &filled;
    EXPECT_TRUE(FieldsEqual(T::Fields(), assigned, filled, &diff)) << diff;
    assigned = static_cast<const T*>(nullptr);
    EXPECT_TRUE(FieldsEqual(T::Fields(), assigned, filled, &diff)) << diff;

    assigned.Clear();
    EXPECT_TRUE(FieldsEqual(T::Fields(), assigned, fresh, &diff)) << diff;
}
