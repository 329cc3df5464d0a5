#include "FrontEnd/Manager/protocol/Enums.h"

#include <iterator>

namespace {

#define QEL_NAME(name, value) qel::enums::Spelling(#name),
#define QEL_VALUE(name, value) value,

// One name table per enumeration, from its list in Enums.h: the names in value
// order, `Last` included, checked to sit at the index of their values.
#define QEL_NAME_TABLE(Enum, LIST)                                                                      \
    constexpr const char* k##Enum##Names[] = {LIST(QEL_NAME)};                                          \
    constexpr int k##Enum##Values[] = {LIST(QEL_VALUE)};                                                \
    static_assert(qel::enums::InValueOrder(k##Enum##Values), #Enum " lists its values out of order");   \
    static_assert(std::size(k##Enum##Names) == static_cast<std::size_t>(Enum::Last) + 1,                \
                  #Enum " ends with Last");

QEL_NAME_TABLE(MsgTypes, QEL_MSG_TYPES)
QEL_NAME_TABLE(MsgTags, QEL_MSG_TAGS)
QEL_NAME_TABLE(MsgReasons, QEL_MSG_REASONS)
QEL_NAME_TABLE(MsgRejectReasons, QEL_MSG_REJECT_REASONS)
QEL_NAME_TABLE(OrderStatus, QEL_ORDER_STATUS)
QEL_NAME_TABLE(PriceTypes, QEL_PRICE_TYPES)
QEL_NAME_TABLE(ProcessTypes, QEL_PROCESS_TYPES)
QEL_NAME_TABLE(LinkStates, QEL_LINK_STATES)
QEL_NAME_TABLE(ConnectStates, QEL_CONNECT_STATES)
QEL_NAME_TABLE(QuoteFeeds, QEL_QUOTE_FEEDS)
QEL_NAME_TABLE(ListTypes, QEL_LIST_TYPES)
QEL_NAME_TABLE(UdpAdminCmds, QEL_UDP_ADMIN_CMDS)
QEL_NAME_TABLE(ExchMsgTypes, QEL_EXCH_MSG_TYPES)

// Names indexed by value; values above `highest` (negative values included,
// compared as unsigned) name nothing. `highest` is the value before `Last`:
// `Last` only marks the end of a table, except in ConnectStates, where it is
// itself a state with a name.
template <unsigned Highest, std::size_t N> const char* Lookup(const char* const (&table)[N], int value)
{
    static_assert(Highest < N);
    return static_cast<unsigned>(value) > Highest ? "Unknown" : table[value];
}

} // namespace

const char* ToString(MsgReasons value) { return Lookup<MsgReasons::Last - 1>(kMsgReasonsNames, value); }
const char* ToString(MsgRejectReasons value) { return Lookup<MsgRejectReasons::Last - 1>(kMsgRejectReasonsNames, value); }
const char* ToString(OrderStatus value) { return Lookup<OrderStatus::Last - 1>(kOrderStatusNames, value); }
const char* MsgTypeToString(int value) { return Lookup<MsgTypes::Last - 1>(kMsgTypesNames, value); }
const char* MsgTagToString(int value) { return Lookup<MsgTags::Last - 1>(kMsgTagsNames, value); }
const char* PriceTypeToString(int value) { return Lookup<PriceTypes::Last - 1>(kPriceTypesNames, value); }
const char* ProcessTypeToString(int value) { return Lookup<ProcessTypes::Last - 1>(kProcessTypesNames, value); }
const char* LinkStateToString(int value) { return Lookup<LinkStates::Last - 1>(kLinkStatesNames, value); }
const char* ConnectStateToString(int value) { return Lookup<ConnectStates::Last>(kConnectStatesNames, value); }
const char* QuoteFeedToString(int value) { return Lookup<QuoteFeeds::Last - 1>(kQuoteFeedsNames, value); }
const char* ListTypeToString(int value) { return Lookup<ListTypes::Last - 1>(kListTypesNames, value); }
const char* UdpAdminCmdToString(int value) { return Lookup<UdpAdminCmds::Last - 1>(kUdpAdminCmdsNames, value); }
const char* ExchMsgTypeToString(int value) { return Lookup<ExchMsgTypes::Last - 1>(kExchMsgTypesNames, value); }

CStringA ToString(int value)
{
    CStringA s;
    s.Format("%d", value);
    return s;
}

CStringA ToString(unsigned value)
{
    CStringA s;
    s.Format("%u", value);
    return s;
}
