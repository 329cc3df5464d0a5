/*
 * Defines the field tables for account records and for the messages that ask for them, list them
 * and update their balances. CAcctRplyMsg carries full records and group records in two separately
 * bracketed lists, while CAcctListRplyMsg carries group records without brackets, so one group
 * record table serves both layouts. The PrepareEncode methods fill an empty Object from Station
 * before sending; the requests add a suffix and the list reply does not.
 */
#include "FrontEnd/Messages/AcctMsgs.h"

#include "FrontEnd/Messages/AcctSettingRows.h"

using namespace qel::acct;

// ---------------------------------------------------------------------------
// CAcctItem

const CFieldTable& CAcctItem::Fields()
{
    using I = CAcctItem;
    // Built once by the lambda, on the first call, because the shared setting rows are appended by
    // helpers and cannot stand in a braced list.
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows = {
            FieldString(MsgTags::Acct, &I::Acct),
            FieldString(MsgTags::Description, &I::Description),
            FieldString(MsgTags::GroupId, &I::GroupId),
        };
        // The record's two commission flags are true only for "1".
        AddServerAndCommissionRows<I>(rows, BoolRead::Exactly1);
        // ClearId follows the commission rows here, whereas CAcctMaintRqstMsg::Fields lists it
        // before them.
        rows.push_back(FieldString(MsgTags::ClearId, &I::ClearId));
        // The back office, user, limit and P&L blocks also go into the account maintenance
        // request, so editing a helper changes both tables.
        AddBackOfficeRows<I>(rows);
        AddUserRows<I>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::UpdatePid, &I::UpdatePid),
            FieldString(MsgTags::UpdateIp, &I::UpdateIp),
            FieldInt(MsgTags::SeqNo, &I::SeqNo),
        });
        AddLimitRows<I>(rows);
        // The same G12 form as in the maintenance request, so that an amount is treated alike in a
        // record and in a change to it.
        rows.insert(rows.end(), {
            FieldDouble(MsgTags::SMA, &I::SMA).Form(Precision::G12),
            FieldDouble(MsgTags::CashAvailable, &I::CashAvailable).Form(Precision::G12),
        });
        AddPlRows<I>(rows);
        // The record holds the eight flag words alone; the masks that go with them exist only in
        // the maintenance request, where they say which bits to change.
        rows.insert(rows.end(), {
            FieldInt(MsgTags::Flags, &I::Flags),
            FieldInt(MsgTags::Flags2, &I::Flags2),
            FieldInt(MsgTags::Flags3, &I::Flags3),
            FieldInt(MsgTags::Flags4, &I::Flags4),
            FieldInt(MsgTags::Flags5, &I::Flags5),
            FieldInt(MsgTags::Flags6, &I::Flags6),
            FieldInt(MsgTags::Flags7, &I::Flags7),
            FieldInt(MsgTags::Flags8, &I::Flags8),
            FieldItemEnd<I>(MsgTags::EndListItem2),
        });
        return CFieldTable(std::move(rows));
    }();
    return table;
}

// ---------------------------------------------------------------------------
// CAcctGroupIdItem

const CFieldTable& CAcctGroupIdItem::Fields()
{
    using I = CAcctGroupIdItem;
    // Serves two layouts. In CAcctRplyMsg the closing EndListItem2 row matches the tag given to
    // Brackets, and the two must agree. In CAcctListRplyMsg there are no brackets, so Acct has to
    // stay the first row. Equity keeps the default number form, while the other amounts ask for
    // G12.
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &I::Acct), // first: starts a record of an unmarked list
        FieldString(MsgTags::Description, &I::Description),
        FieldString(MsgTags::GroupId, &I::GroupId),
        FieldString(MsgTags::BoGroupId, &I::BoGroupId),
        FieldDouble(MsgTags::NetLiq, &I::NetLiq).Form(Precision::G12),
        FieldDouble(MsgTags::MaintExcess, &I::MaintExcess).Form(Precision::G12),
        FieldInt(MsgTags::SeqNo, &I::SeqNo),
        FieldString(MsgTags::CommName, &I::CommName),
        FieldDouble(MsgTags::Equity, &I::Equity),
        FieldDouble(MsgTags::SMA, &I::SMA).Form(Precision::G12),
        FieldDouble(MsgTags::CashAvailable, &I::CashAvailable).Form(Precision::G12),
        FieldItemEnd<I>(MsgTags::EndListItem2),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CAcctRqstMsg

const CFieldTable& CAcctRqstMsg::Fields()
{
    using M = CAcctRqstMsg;
    // CAcctRplyMsg starts with the same five rows, so a field changed here usually has to change
    // there too.
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::Acct, &M::Acct),
        FieldInt(MsgTags::Flags, &M::Flags),
        FieldString(MsgTags::LastAcct, &M::LastAcct),
        FieldInt(MsgTags::RecordCnt, &M::RecordCnt),
    };
    return table;
}

// Station "AB" gives Object "AB-S", and an empty Station gives "-S". Once filled, Object is no
// longer empty, so a later change of Station does not alter it unless Object is emptied first.
void CAcctRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = Station + "-S";
}

// ---------------------------------------------------------------------------
// CAcctRplyMsg

const CFieldTable& CAcctRplyMsg::Fields()
{
    using M = CAcctRplyMsg;
    // The two lists use different brackets, which keeps their records apart in one frame.
    // MaxAcctItems is given to each list separately, not to their sum.
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldString(MsgTags::Acct, &M::Acct),
        FieldInt(MsgTags::Flags, &M::Flags),
        FieldString(MsgTags::LastAcct, &M::LastAcct),
        FieldInt(MsgTags::RecordCnt, &M::RecordCnt),
        // A 25 or 656 of another list kind opens nothing; what follows it is
        // read as message fields.
        FieldItems(ListTypes::AcctItem, &M::AcctItems).ExactListType().MaxItems(MaxAcctItems),
        FieldItems(ListTypes::AcctGroupIdItem, &M::AcctGroupIdItems)
            .Brackets(MsgTags::BeginListItem2, MsgTags::EndListItem2)
            .ExactListType()
            .MaxItems(MaxAcctItems),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CAcctListRqstMsg

const CFieldTable& CAcctListRqstMsg::Fields()
{
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &CAcctListRqstMsg::Station),
    };
    return table;
}

// Same rule as in CAcctRqstMsg: an Object already set wins over the one made from Station.
void CAcctListRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = Station + "-S";
}

// ---------------------------------------------------------------------------
// CAcctListRplyMsg

const CFieldTable& CAcctListRplyMsg::Fields()
{
    using M = CAcctListRplyMsg;
    // Without brackets, a record's Acct field is what separates it from the record before, so each
    // record needs a non-empty Acct.
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldItems(ListTypes::AcctGroupIdItem, &M::AcctItems).Unbracketed().MaxItems(MaxAcctItems),
    };
    return table;
}

// Appends one record with just these two members set. A null argument is stored as an empty
// string, and an account added twice gives two records. The result is always true.
bool CAcctListRplyMsg::AddAcct(const char* acct, const char* groupId)
{
    auto* item = new CAcctGroupIdItem;
    item->Acct = acct ? acct : "";
    item->GroupId = groupId ? groupId : "";
    // The list takes over the pointer; nothing here deletes the item.
    AcctItems.Add(item);
    return true;
}

void CAcctListRplyMsg::PrepareEncode()
{
    // Station "AB" gives "AB"; an empty Station leaves Object empty.
    if (Object.IsEmpty())
        Object = Station; // no "-S" here, unlike the requests
}

// ---------------------------------------------------------------------------
// CAcctBalanceUpdateMsg

const CFieldTable& CAcctBalanceUpdateMsg::Fields()
{
    using M = CAcctBalanceUpdateMsg;
    // One account per message, so there is no item list. The amounts use the default number form,
    // even MaintExcess and CashAvailable, which ask for G12 in the group records above.
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &M::Acct),
        FieldString(MsgTags::GroupId, &M::GroupId),
        FieldDouble(MsgTags::MaintExcess, &M::MaintExcess),
        FieldDouble(MsgTags::Equity, &M::Equity),
        FieldDouble(MsgTags::MaintReq, &M::MaintReq),
        FieldDouble(MsgTags::MktValue, &M::MktValue),
        FieldDouble(MsgTags::CreditRemaining, &M::CreditRemaining),
        FieldDouble(MsgTags::Margin, &M::Margin),
        FieldDouble(MsgTags::CashAvailable, &M::CashAvailable),
    };
    return table;
}
