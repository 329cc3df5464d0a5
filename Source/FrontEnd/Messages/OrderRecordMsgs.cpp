#include "FrontEnd/Messages/OrderRecordMsgs.h"

#include "FrontEnd/Messages/OrderRows.h"

using namespace qel::order;

// ---------------------------------------------------------------------------
// COrderRecordRqstMsg

const CFieldTable& COrderRecordRqstMsg::Fields()
{
    using M = COrderRecordRqstMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &M::Acct),
        FieldInt(MsgTags::RecordId, &M::RecordId),
    };
    return table;
}

void COrderRecordRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = Acct;
}

// ---------------------------------------------------------------------------
// COrderRecordRplyMsg

const CFieldTable& COrderRecordRplyMsg::Fields()
{
    using M = COrderRecordRplyMsg;
    // A record fresh from Clear writes no field: the three members that
    // default to -1 are exactly the ones left out at -1.
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows;
        AddOrderIdRows<M>(rows);
        AddStoredOrderRows<M>(rows);
        rows.insert(rows.end(), {
            FieldInt(MsgTags::ParentRecordId, &M::ParentRecordId),
            FieldChar(MsgTags::CommType, &M::CommType),
            FieldDouble(MsgTags::CommRate, &M::CommRate),
        });
        AddOrderFlagRows<M>(rows);
        rows.insert(rows.end(), {
            FieldDouble(MsgTags::Discretion, &M::Discretion),
            FieldDouble(MsgTags::PegDiff, &M::PegDiff),
            FieldString(MsgTags::CommName, &M::CommName),
            FieldString(MsgTags::Station, &M::Station),
            FieldString(MsgTags::BatchId, &M::BatchId),
            FieldInt(MsgTags::AllocId, &M::AllocId),
        });
        AddTrailRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::LocateBroker, &M::LocateBroker),
            FieldString(MsgTags::AdvName, &M::AdvName),
        });
        AddAlgoRows<M>(rows);
        AddOptionRows<M>(rows);
        AddLegAndCurrencyRows<M>(rows);
        AddBasketToOcoRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::GoodTilDate, &M::GoodTilDate),
            FieldString(MsgTags::SettlementDate, &M::SettlementDate),
            FieldString(MsgTags::Fix1, &M::Fix1),
            FieldString(MsgTags::Fix2, &M::Fix2),
        });
        return CFieldTable(std::move(rows));
    }();
    return table;
}

