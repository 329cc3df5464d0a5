// Field-by-field copies between the order, trade, position, account, log,
// login and quote request records.
//
// A field is named by its wire tag: two records' members of the same tag have
// the same meaning and type, so a copy moves each named tag's value from the
// source's member to the destination's (a text as an independent copy), and
// leaves every other member of the destination as it was. Each operation's
// field list is data (RecordCopy.cpp); the operations take the destination
// first and do nothing when either record is missing.
//
// The members of CGlobal among them (CopyQuoteRequest, QuoteRequestFromReply,
// CopyLoginMsg, FillOrderMsg, CopyOrderUpdateMsg, FillOrderFromLeg) are
// declared in Global.h; the others are here.
#pragma once

#include <span>

class CAcctItem;
class CAcctMaintRqstMsg;
class CFieldTable;
class CLogItem;
class CLogMsg;
class CLoginMsg;
class COrderLegItem;
class COrderMaintRqstMsg;
class COrderMsg;
class COrderRecordRplyMsg;
class COrderUpdateItem;
class COrderUpdateMsg;
class CPositionItem;
class CPositionMsg;
class CTradeMaintRqstMsg;
class CTradeRecordRplyMsg;
class CTradeUpdateItem;
class CTradeUpdateMsg;

void FillOrderFromUpdateItem(COrderMsg* order, const COrderUpdateItem* item);
// The same copy, as the trade monitor and the ladder name it when they start a
// replace from a listed order.
void CopyOrderToMsg(COrderMsg* order, const COrderUpdateItem* item);
void FillOrderFromUpdateMsg(COrderMsg* order, const COrderUpdateMsg* update);
void CopyOrderToItem(COrderUpdateItem* item, const COrderMsg* order);
// The update field set both ways; OrderFlags3 and OrderFlags4 do not travel.
void CopyOrderFields(COrderUpdateItem* item, const COrderUpdateMsg* update);
void FillUpdateMsgFromItem(COrderUpdateMsg* update, const COrderUpdateItem* item);
void CopyLegToItem(COrderUpdateItem* item, const COrderLegItem* leg);
void FillOrderMaintFromUpdate(COrderMaintRqstMsg* request, const COrderUpdateItem* item);
void FillOrderMaintFromRecord(COrderMaintRqstMsg* request, const COrderRecordRplyMsg* record);
void CopyOrderRecord(COrderRecordRplyMsg* to, const COrderRecordRplyMsg* from);
void FillTradeMaintFromItem(CTradeMaintRqstMsg* request, const CTradeUpdateItem* item);
// The same copy, as the trade monitor's execution commands name it.
void CopyTradeToMaint(CTradeMaintRqstMsg* request, const CTradeUpdateItem* item);
void FillTradeMaintFromRecord(CTradeMaintRqstMsg* request, const CTradeRecordRplyMsg* record);
void CopyTradeRecord(CTradeRecordRplyMsg* to, const CTradeRecordRplyMsg* from);
void CopyTradeToItem(CTradeUpdateItem* item, const CTradeUpdateMsg* update);
// The account record's fields; the risk alerts are re-armed by
// CGlobal::CopyAcctToItem, which calls this.
void CopyAcctFields(CAcctItem* account, const CAcctMaintRqstMsg* update);
void CopyPositionToItem(CPositionItem* position, const CPositionMsg* msg);
void CopyLogToItem(CLogItem* log, const CLogMsg* msg);
// A login's own fields (every one but the password and the server's download
// and sign-on data); the routing part, the frame and the server list stay.
void CopyLoginFields(CLoginMsg* to, const CLoginMsg* from);

namespace qel::copy {

// A destination tag and the source tag it takes its value from.
struct TagPair {
    int to;
    int from;
};

// Moves the listed tags' values from `from` (rows of `fromTable`) to `to`
// (rows of `toTable`). Tags that one of the tables lacks are passed over.
void CopyTags(const CFieldTable& toTable, void* to, const CFieldTable& fromTable, const void* from,
              std::span<const int> tags);
void CopyPairs(const CFieldTable& toTable, void* to, const CFieldTable& fromTable, const void* from,
               std::span<const TagPair> pairs);
// Every scalar and text row of the table except the listed tags.
void CopyAllBut(const CFieldTable& table, void* to, const void* from, std::span<const int> except);

// The field lists, for the tests that check them against the tables.
std::span<const int> OrderFieldSet();   // the 108 fields of COrderMsg <-> update
std::span<const int> UpdateFieldSet();  // the 122 fields of update message <-> item

} // namespace qel::copy
