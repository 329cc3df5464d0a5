/*
 * Checks that the lookup tables give each protocol value its own name and answer "Unknown" outside
 * their range. One test expands the same list macros that hold the names and values, and compares
 * every entry with its lookup. Since an error in a list would pass there unseen, other tests state
 * chosen numbers and names as literals, at the ends and in the middle of the tables. The last test
 * covers the order check on which position-based tables depend: entry i must have the value i.
 */
#include "FrontEnd/Manager/protocol/Enums.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

TEST(EnumNames, LookupsAtAndPastTheEnds)
{
    struct Case { const char* what; const char* got; const char* want; };
    // The literals mark where each table stops: 208 is the last message type and 802 the last tag,
    // and the number after each gives the fallback. For reason 0 the text "Unknown" is the entry's
    // own name, although it reads like the fallback. List type 0 is spelled "Unknow", and the test
    // holds that spelling fixed.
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
    // Plain integers are printed as decimal digits. 4000000000 lies above the signed 32-bit range,
    // so passing through an int would show it as -294967296.
    EXPECT_STREQ(ToString(-42), "-42");
    EXPECT_STREQ(ToString(4000000000u), "4000000000");
}

namespace {

// One list entry as text and number; the text is the identifier as the list writes it, which can
// differ from the name displayed.
struct NamedValue {
    const char* identifier;
    int value;
};

// Every entry of every list, each with the lookup that names it; `Last` is
// left out where it names nothing.
#define QEL_ENTRY(name, value) {#name, value},
// Goes through a whole list and then asks for the first value without a name. N is taken from the
// array, so the check follows a list that grows. The list has to run from 0 without gaps and,
// unless lastIsName is set, to end with `Last`; otherwise the final lookup would hit a real name.
template <std::size_t N>
void ExpectEveryNameAtItsValue(const char* what, const NamedValue (&entries)[N], const char* (*lookup)(int),
                               bool lastIsName = false)
{
    SCOPED_TRACE(what);
    for (const NamedValue& e : entries) {
        SCOPED_TRACE(e.identifier);
        const bool named = std::string_view(e.identifier) != "Last" || lastIsName;
        // The identifier goes through Spelling first because some names cannot be written as
        // identifiers: _52WeekHigh is displayed as "52WeekHigh".
        EXPECT_STREQ(lookup(e.value), named ? qel::enums::Spelling(e.identifier) : "Unknown");
    }
    // Where `Last` names nothing, it sits at N - 1 and that is the first unnamed value. For
    // connect states it is a real name at 6, so with N = 7 the first unnamed value is 7.
    EXPECT_STREQ(lookup(static_cast<int>(N) + (lastIsName ? 0 : -1)), "Unknown");
}

// Makes an int-taking lookup out of the ToString overload for E, so that scoped enums fit the same
// helper as the functions that take an int. The lambda captures nothing, which is what lets it
// become a plain function pointer.
template <class E> const char* (*Named())(int)
{
    return +[](int v) { return ToString(static_cast<E>(v)); };
}

} // namespace

TEST(EnumNames, EveryEntryOfEveryTableNamesItsOwnValue)
{
    // Each list macro applies QEL_ENTRY to its entries, which turns the list into the initializer
    // of an array. An entry added to a list is therefore tested without a change here.
    const NamedValue types[] = {QEL_MSG_TYPES(QEL_ENTRY)};
    const NamedValue tags[] = {QEL_MSG_TAGS(QEL_ENTRY)};
    const NamedValue reasons[] = {QEL_MSG_REASONS(QEL_ENTRY)};
    const NamedValue rejects[] = {QEL_MSG_REJECT_REASONS(QEL_ENTRY)};
    const NamedValue states[] = {QEL_ORDER_STATUS(QEL_ENTRY)};
    const NamedValue prices[] = {QEL_PRICE_TYPES(QEL_ENTRY)};
    const NamedValue processes[] = {QEL_PROCESS_TYPES(QEL_ENTRY)};
    const NamedValue links[] = {QEL_LINK_STATES(QEL_ENTRY)};
    const NamedValue connects[] = {QEL_CONNECT_STATES(QEL_ENTRY)};
    const NamedValue feeds[] = {QEL_QUOTE_FEEDS(QEL_ENTRY)};
    const NamedValue lists[] = {QEL_LIST_TYPES(QEL_ENTRY)};
    const NamedValue admin[] = {QEL_UDP_ADMIN_CMDS(QEL_ENTRY)};
    const NamedValue exch[] = {QEL_EXCH_MSG_TYPES(QEL_ENTRY)};
    ExpectEveryNameAtItsValue("MsgTypes", types, &MsgTypeToString);
    ExpectEveryNameAtItsValue("MsgTags", tags, &MsgTagToString);
    ExpectEveryNameAtItsValue("MsgReasons", reasons, Named<MsgReasons>());
    ExpectEveryNameAtItsValue("MsgRejectReasons", rejects, Named<MsgRejectReasons>());
    ExpectEveryNameAtItsValue("OrderStatus", states, Named<OrderStatus>());
    ExpectEveryNameAtItsValue("PriceTypes", prices, &PriceTypeToString);
    ExpectEveryNameAtItsValue("ProcessTypes", processes, &ProcessTypeToString);
    ExpectEveryNameAtItsValue("LinkStates", links, &LinkStateToString);
    // The only list whose `Last` is a displayed name, hence the extra argument.
    ExpectEveryNameAtItsValue("ConnectStates", connects, &ConnectStateToString, true);
    ExpectEveryNameAtItsValue("QuoteFeeds", feeds, &QuoteFeedToString);
    ExpectEveryNameAtItsValue("ListTypes", lists, &ListTypeToString);
    ExpectEveryNameAtItsValue("UdpAdminCmds", admin, &UdpAdminCmdToString);
    ExpectEveryNameAtItsValue("ExchMsgTypes", exch, &ExchMsgTypeToString);
}

// Values and names fixed by the wire from the middle of the tables, where a
// name shifted by one entry would show.
TEST(EnumNames, NamesInsideTheTables)
{
    struct Case { const char* what; const char* got; const char* want; };
    // Two rows guard the treatment of leading underscores: the tag _52WeekHigh loses its
    // underscore, but feed 33 keeps the one in "_LseIntlEquityL1". Removing it from every name, or
    // from none, would break one of them.
    const Case cases[] = {
        {"type 74 is reserved", MsgTypeToString(74), "Reserved74"},
        {"type 100", MsgTypeToString(100), "LoginStatusRplyMsg"},
        {"type 170", MsgTypeToString(170), "CompressionMsg"},
        {"tag 3", MsgTagToString(3), "Object"},
        {"tag 12", MsgTagToString(12), "EndOfRoutingInfo"},
        {"tag 168", MsgTagToString(168), "Max"},
        {"a tag spelt with a digit first", MsgTagToString(MsgTags::_52WeekHigh), "52WeekHigh"},
        {"tag 330", MsgTagToString(330), "CountryCode"},
        {"tag 774", MsgTagToString(774), "PdtCount"},
        {"reject 40", ToString(static_cast<MsgRejectReasons>(40)), "MaxFailedLogins"},
        {"order status 5", ToString(static_cast<OrderStatus>(5)), "Filled"},
        {"price type 28", PriceTypeToString(28), "Funari"},
        {"process type 8", ProcessTypeToString(8), "Station"},
        {"link state 6", LinkStateToString(6), "Disconnecting"},
        {"feed 33 keeps its underscore", QuoteFeedToString(33), "_LseIntlEquityL1"},
        {"list type 37", ListTypeToString(37), "OrderLegItem"},
        {"exchange message 8", ExchMsgTypeToString(8), "Trade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(c.got, c.want);
    }
}

TEST(EnumNames, ValueOrderCheckRefusesShiftedLists)
{
    struct Case { const char* what; std::vector<int> values; bool inOrder; };
    // Each false row breaks the rule in its own way. In {0, 1, 3, 4} position 2 holds 3, so a
    // table indexed by value would name everything from there on wrongly; in {0, 1, 1, 2} the
    // repeated 1 has the same effect.
    const Case cases[] = {
        {"0 to 3", {0, 1, 2, 3}, true},
        {"a value missing shifts the rest", {0, 1, 3, 4}, false},
        {"two entries swapped", {0, 2, 1, 3}, false},
        {"a value twice", {0, 1, 1, 2}, false},
        {"not starting at 0", {1, 2, 3, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A plain array is needed because its size is part of what the check receives. Every row
        // must have exactly four values: fewer would leave elements unset, and more would be
        // copied past the end.
        int values[4];
        std::copy(c.values.begin(), c.values.end(), values);
        EXPECT_EQ(qel::enums::InValueOrder(values), c.inOrder);
    }
}
