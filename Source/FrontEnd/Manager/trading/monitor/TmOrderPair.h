// CTmOrderPair: an order prepared from an existing order (a child of it:
// the parent's record id, no record id of its own, no destination for desk
// orders) together with a snapshot of how it stood, and its text form: the
// order's own frame followed by the fields 10000, 10001 (ParentRecordId)
// and 10002, in UTF-16.
#pragma once

#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/String.h"

class COrderUpdateItem;

class CTmOrderPair {
public:
    CTmOrderPair() = default;
    CTmOrderPair(const COrderUpdateItem& record, int qty, const CString& batchId, int locateQty,
                 const CString& locateTime, const CString& priceText);

    // The prepared order and its extras into the snapshot.
    void Snapshot();
    // The text form; it is as long as the order's fields make it.
    CString ToText();
    // Reads a text form of any length; false for a missing text (nothing
    // changes) or a malformed field (the fields before it are kept).
    bool FromText(const CString& text);

    COrderMsg Order;
    int Value10002 = 0;
    bool Flag10000 = false;
    bool ForwardDeskFills = false;
    double Price = 0;
    CString PriceTypeText, PriceText;

    COrderMsg SnapshotOrder;
    bool SnapshotForwardDeskFills = false;
    double SnapshotPrice = 0;
    CString SnapshotPriceTypeText, SnapshotPriceText;

private:
    void Complete(const COrderUpdateItem& record, const CString& priceText);
};
