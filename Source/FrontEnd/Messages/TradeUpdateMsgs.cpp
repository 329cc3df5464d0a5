/*
 * Lays out a trade twice, as a list entry and as a message of its own. Both tables string the same
 * shared runs in the same order and differ in the rows between them: the entry adds its
 * instrument, the message its action, log, origin, account texts and share counts. Each table is
 * built once, on the first Fields() call, and PrepareEncode fills in the message's Object when it
 * has none.
 */
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include "FrontEnd/Messages/TradeRows.h"

#include <utility>
#include <vector>

using namespace qel::trade;

// ---------------------------------------------------------------------------
// CTradeUpdateItem

const CFieldTable& CTradeUpdateItem::Fields()
{
    using M = CTradeUpdateItem;
    using R = OwnRows<M>;
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows = {
            // The message carries the instrument in its routing part; the item
            // carries it itself, left out for equities and for no code at all.
            FieldCustom<M>(MsgTags::Instrument, {+[](const M& m, CFieldWriter& w) {
                                                     // Neither 'E' nor '\0' produces a tag, and the reset
                                                     // function below sets 'E', so an entry that had '\0'
                                                     // is read back as 'E'. An 'F' is written and comes
                                                     // back as 'F'.
                                                     if (m.Instrument != 'E' && m.Instrument != '\0')
                                                         w.Char(MsgTags::Instrument, m.Instrument);
                                                     return true;
                                                 },
                                                 +[](M& m, CFieldCursor& in) {
                                                     // Just the first character of the value counts: "FX"
                                                     // would give 'F'.
                                                     m.Instrument = in.Value()[0];
                                                     return true;
                                                 },
                                                 +[](M& m) { m.Instrument = 'E'; }}),
        };
        AddUpdateHeadRows<M>(rows);
        AddRecordIdRows<M>(rows);
        rows.insert(rows.end(), {
            R::Char(MsgTags::BillNoBill, &M::BillNoBill),
            R::Int(MsgTags::TradeFlags, &M::TradeFlags),
            R::Double(MsgTags::Discretion, &M::Discretion),
            R::Double(MsgTags::PegDiff, &M::PegDiff),
        });
        AddUpdateCommissionRows<M>(rows);
        AddFlagWordRows<M>(rows);
        // Giveup has its place here, after the flag words; the stored record carries it among its
        // routing rows instead, so it belongs to no run that both use.
        rows.push_back(R::String(MsgTags::Giveup, &M::Giveup));
        AddContractRows<M>(rows);
        rows.push_back(R::String(MsgTags::LastMkt, &M::LastMkt));
        return CFieldTable(std::move(rows));
    }();
    return table;
}

// ---------------------------------------------------------------------------
// CTradeUpdateMsg

const CFieldTable& CTradeUpdateMsg::Fields()
{
    using M = CTradeUpdateMsg;
    using R = OwnRows<M>;
    static const CFieldTable table = [] {
        // The default is not the omitted value: 'C' is sent like any other code and just 0 leaves
        // the tag out. A frame without the tag leaves a fresh message at 'C'.
        std::vector<CFieldDef> rows = {
            FieldChar(MsgTags::Action, &M::Action).Default('C').OmitWhen(0),
        };
        AddUpdateHeadRows<M>(rows);
        // The log rows fall between the head and the record ids, so those two runs must stay
        // separate for the entry to go without them.
        rows.insert(rows.end(), {
            FieldString(MsgTags::LogMsg, &M::LogMsg),
            FieldInt(MsgTags::LogRecordId, &M::LogRecordId),
        });
        AddRecordIdRows<M>(rows);
        // Reading starts at the frame's header, so a row whose tag also occurs in the header or
        // routing part takes that value too, as DbsNo does. Check for such a clash before adding a
        // row.
        rows.insert(rows.end(), {
            FieldInt(MsgTags::DbsNo, &M::DbsNo),
            R::Char(MsgTags::BillNoBill, &M::BillNoBill),
            FieldChar(MsgTags::Type, &M::Type),
            FieldChar(MsgTags::SubType, &M::SubType),
            FieldInt(MsgTags::Flags, &M::Flags),
            R::Int(MsgTags::TradeFlags, &M::TradeFlags),
            R::Double(MsgTags::Discretion, &M::Discretion),
            R::Double(MsgTags::PegDiff, &M::PegDiff),
            FieldString(MsgTags::OriginPid, &M::OriginPid),
            FieldString(MsgTags::OriginHostName, &M::OriginHostName),
            FieldString(MsgTags::OriginIp, &M::OriginIp),
        });
        AddUpdateCommissionRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::AcctUser1, &M::AcctUser1),
            FieldString(MsgTags::AcctUser2, &M::AcctUser2),
            FieldString(MsgTags::AcctUser3, &M::AcctUser3),
            FieldString(MsgTags::AcctUser4, &M::AcctUser4),
            FieldString(MsgTags::AcctUser5, &M::AcctUser5),
        });
        AddFlagWordRows<M>(rows);
        rows.push_back(R::String(MsgTags::Giveup, &M::Giveup));
        AddContractRows<M>(rows);
        // The entry's table ends with LastMkt; the two share counts follow it in the message
        // alone.
        rows.insert(rows.end(), {
            R::String(MsgTags::LastMkt, &M::LastMkt),
            FieldInt(MsgTags::SharesBot, &M::SharesBot),
            FieldInt(MsgTags::SharesSld, &M::SharesSld),
        });
        return CFieldTable(std::move(rows));
    }();
    return table;
}

void CTradeUpdateMsg::PrepareEncode()
{
    // An Object the caller has set is kept; with Acct empty as well, it stays empty.
    if (Object.IsEmpty())
        Object = Acct;
}
