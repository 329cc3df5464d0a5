/*
 * Prepares a new order message from an existing order record, holds it beside a second copy, and
 * turns it into text and back. The constructor copies the record and overwrites the fields that
 * must differ, then Complete derives the price, the desk flag, the destination and the locate
 * time. FromText reads the same fields from text and then runs both Complete and Snapshot. After
 * the constructor the snapshot members stay at their defaults until Snapshot is called.
 */
#include "FrontEnd/Manager/trading/monitor/TmOrderPair.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Messages/FieldTable.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"
#include "Platform/Core/Time.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int ForwardDeskFillsBit = 0x100; // OrderFlags
constexpr int TagFlag10000 = 10000, TagParent = 10001, TagValue10002 = 10002;

} // namespace

CTmOrderPair::CTmOrderPair(const COrderUpdateItem& record, int qty, const CString& batchId, int locateQty,
                           const CString& locateTime, const CString& priceText)
{
    CopyOrderToMsg(&Order, &record);
    // An order that already has a parent passes that parent on, so the new order becomes its
    // sibling. A record 70 without a parent gives 70; a record 70 with parent 50 gives 50.
    if (Order.ParentRecordId <= 0)
        Order.ParentRecordId = record.RecordId;
    Order.RecordId = 0;
    Order.TempId.Empty();
    Order.Station.Empty();
    Order.Qty = qty;
    Order.BatchId = qel::WideToAnsi(batchId);
    Order.LocateQty = locateQty;
    Order.LocateTime = qel::WideToAnsi(locateTime);
    Complete(record, priceText);
}

void CTmOrderPair::Complete(const COrderUpdateItem& record, const CString& priceText)
{
    // A given price text is taken as it stands. An empty one has text and number both derived from
    // the record, so Price and PriceText agree.
    if (priceText.IsEmpty()) {
        CString price;
        double second = 0;
        GetPriceTypeText(record, price, second, PriceTypeText);
        PriceText = price;
        Price = StringToDouble(price);
    } else {
        PriceText = priceText;
    }
    ForwardDeskFills = (Order.OrderFlags & ForwardDeskFillsBit) != 0;
    CGlobal* global = CGlobal::Instance();
    // The lookup goes by the record's destination and instrument. Without the global object the
    // copied destination stays.
    if (global != nullptr && global->GetRealDestination(CString(record.Dest), record.Instrument) == _T("DESK"))
        Order.Dest.Empty();
    // A locate time handed in is kept; otherwise the current time is used, 09:05:07 becoming
    // "090507".
    if (Order.LocateTime.IsEmpty())
        Order.LocateTime = qel::WideToAnsi(CTime::GetCurrentTime().Format(_T("%H%M%S")));
}

void CTmOrderPair::Snapshot()
{
    if (CGlobal* global = CGlobal::Instance())
        global->FillOrderMsg(&SnapshotOrder, &Order);
    else
        qel::copy::CopyAllBut(COrderMsg::Fields(), &SnapshotOrder, &Order, {});
    SnapshotForwardDeskFills = ForwardDeskFills;
    SnapshotPrice = Price;
    SnapshotPriceTypeText = PriceTypeText;
    SnapshotPriceText = PriceText;
}

CString CTmOrderPair::ToText()
{
    CStringA frame;
    // A failure in either step drops the whole frame, so no half-encoded order precedes the three
    // fields added below.
    if (!Order.QelEncode(frame) || !Order.QelFinalEncode(frame))
        frame.Empty();
    // FromText reads these tags in cases of its own and takes any value but "1" as false for
    // Flag10000.
    frame.AppendFormat("%d=%d~%d=%d~%d=%d~", TagFlag10000, Flag10000 ? 1 : 0, TagParent, Order.ParentRecordId,
                       TagValue10002, Value10002);
    return qel::AnsiToWide(frame.GetString(), static_cast<std::size_t>(frame.GetLength()));
}

bool CTmOrderPair::FromText(const CString& text)
{
    if (text.IsEmpty())
        return false;
    // The "C" locale for this thread alone while the record is read and
    // completed (the field reader and the table's decoders are locale-free
    // already); the thread's own locale comes back at the end.
    const CCLocaleScope cLocale;
    const CStringA ansi = qel::WideToAnsi(text.GetString());
    const char* p = ansi.GetString();
    bool whole = true;
    for (;;) {
        MsgTags tag{};
        CStringA value;
        // A positive result is the length consumed, zero ends the loop, and a negative one marks
        // the text as malformed.
        const int used = CBaseMsg::QelFieldParse(p, tag, value, 1 << 30);
        if (used == 0)
            break;
        if (used < 0) {
            whole = false;
            break;
        }
        p += used;
        const int number = static_cast<int>(tag);
        switch (number) {
        case 27: Order.AddReason(static_cast<MsgReasons>(std::atoi(value.GetString()))); break;
        case 28: Order.AddRejectReason(static_cast<MsgRejectReasons>(std::atoi(value.GetString()))); break;
        case TagFlag10000: Flag10000 = value == "1"; break;
        case TagParent: Order.ParentRecordId = std::atoi(value.GetString()); break;
        case TagValue10002: Value10002 = std::atoi(value.GetString()); break;
        default: {
            // One field through the order's own table: the decoder of its
            // type; tags the table does not know are passed over.
            const std::string field = std::to_string(number) + "=" + value.GetString() + "~";
            // The field is put back into raw form for the decoder: number 38 with value "500"
            // becomes "38=500~".
            if (DecodeItem(COrderMsg::Fields(), Order, field.data(), field.data() + field.size(), 1 << 30) < 0)
                whole = false;
            break;
        }
        }
        if (!whole)
            break;
    }
    // Complete needs a record, so the order is copied back into one. This also runs after a
    // malformed field, so what was read before it still gets its derived values and snapshot.
    COrderUpdateItem record;
    CopyOrderToItem(&record, &Order);
    Complete(record, CString());
    Snapshot();
    return whole;
}
