#include "FrontEnd/Manager/protocol/Enums.h"

#include <gtest/gtest.h>

TEST(EnumNames, LookupsAtAndPastTheEnds)
{
    struct Case { const char* what; const char* got; const char* want; };
    const Case cases[] = {
        {"last message type", MsgTypeToString(208), "MostActiveRplyMsg"},
        {"table end is not a type", MsgTypeToString(209), "Unknown"},
        {"negative type", MsgTypeToString(-1), "Unknown"},
        {"far past the end", MsgTypeToString(1000), "Unknown"},
        {"order message", MsgTypeToString(MsgTypes::OrderMsg), "OrderMsg"},
        {"last tag", MsgTagToString(802), "DjiVan"},
        {"past last tag", MsgTagToString(803), "Unknown"},
        {"connect state Last is a name", ConnectStateToString(6), "Last"},
        {"past connect states", ConnectStateToString(7), "Unknown"},
        {"reason 0", ToString(MsgReasons::Unknown), "Unknown"},
        {"last reason", ToString(static_cast<MsgReasons>(55)), "ComplexOptionLeg"},
        {"past reasons", ToString(static_cast<MsgReasons>(56)), "Unknown"},
        {"list type 0 is spelled short", ListTypeToString(0), "Unknow"},
        {"quote feed 0", QuoteFeedToString(0), "First"},
        {"order status", ToString(OrderStatus::Filled), "Filled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(c.got, c.want);
    }
    EXPECT_STREQ(ToString(-42), "-42");
    EXPECT_STREQ(ToString(4000000000u), "4000000000");
}
