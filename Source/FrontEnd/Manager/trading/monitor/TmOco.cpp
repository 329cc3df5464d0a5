/*
 * Checks the selected orders and fills the request that creates or removes an OCO group. Both
 * builders return 0 for a complete request or the id of the message text to show. After an error
 * the request may be partly filled, so callers must test the result before using it.
 */
#include "FrontEnd/Manager/trading/monitor/TmOco.h"

#include "FrontEnd/Manager/trading/listkit/TmRows.h"
#include "FrontEnd/Messages/OcoMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

namespace {

// Counts only together with instrument 'O'; on other orders this bit does not bar a new group.
constexpr int SpreadParent = 0x08; // OrderFlags2, on option orders
constexpr int SpreadLeg = 0x10;
constexpr int Held = 0x800000;

bool IsOpenOrder(const CTmOrderRow* row)
{
    return row != nullptr && row->Record != nullptr && row->Record->LvsQty > 0;
}

} // namespace

// Accepts an open order that is in no group yet and is neither held, a spread leg nor an option
// spread's parent.
bool IsValidForNewGroup(const CTmOrderRow* row)
{
    if (!IsOpenOrder(row))
        return false;
    const COrderUpdateItem& o = *row->Record;
    const bool parent = o.Instrument == 'O' && (o.OrderFlags2 & SpreadParent) != 0;
    return o.OcoId <= 0 && (o.OrderFlags2 & (SpreadLeg | Held)) == 0 && !parent;
}

bool IsValidForRemoval(const CTmOrderRow* row, int ocoId)
{
    if (!IsOpenOrder(row))
        return false;
    const COrderUpdateItem& o = *row->Record;
    // The test for a positive id keeps ungrouped orders out even when `ocoId` is 0.
    return o.OcoId > 0 && o.OcoId == ocoId && (o.OrderFlags2 & (SpreadLeg | Held)) == 0;
}

unsigned BuildCreateGroup(const std::vector<const CTmOrderRow*>& selected, int ocoPartFill, COcoMaintRqstMsg& msg)
{
    msg.Action = 'C';
    if (ocoPartFill == 1)
        msg.Flags |= 0x01;
    for (const CTmOrderRow* row : selected) {
        if (!IsValidForNewGroup(row))
            return IDS_TM_OCO_NOT_VALID;
        auto* item = new COcoItem;
        item->Instrument = row->Record->Instrument;
        item->OrderRecordId = row->Record->RecordId;
        msg.Items.Add(item);
        // The request names one account: the bottom-most row's stands.
        msg.Acct = row->Record->Acct;
    }
    // A group needs two orders; an empty selection ends here too.
    if (msg.Items.GetCount() < 2)
        return IDS_TM_OCO_TWO_OR_MORE;
    return 0;
}

unsigned BuildRemoveGroup(const std::vector<const CTmOrderRow*>& selected, COcoMaintRqstMsg& msg)
{
    msg.Action = 'D';
    if (selected.empty() || selected.front() == nullptr || selected.front()->Record == nullptr)
        return IDS_TM_OCO_NOT_VALID_REMOVE;
    // The first row sets the group, and a row of another group fails the whole request.
    const int group = selected.front()->Record->OcoId;
    for (const CTmOrderRow* row : selected)
        if (!IsValidForRemoval(row, group))
            return IDS_TM_OCO_NOT_VALID_REMOVE;
    const COrderUpdateItem& first = *selected.front()->Record;
    // One item naming the group is enough, however many of its rows are selected.
    auto* item = new COcoItem;
    item->Instrument = first.Instrument;
    item->OcoId = group;
    msg.Items.Add(item);
    msg.Acct = first.Acct;
    return 0;
}
