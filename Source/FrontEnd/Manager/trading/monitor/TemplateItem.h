// CTemplateItem: one order line of a basket file, "tag=text~" fields in a
// fixed order (the empty texts left out), then the three number fields,
// then a newline. The basket export fills one per order row.
#pragma once

#include "Platform/Core/String.h"

#include <cstdint>

class COrderUpdateItem;

class CTemplateItem {
public:
    CTemplateItem() = default;
    virtual ~CTemplateItem() = default;

    // The record's line. A "%" of the price goes as "#". A text holding
    // '~' would end its field early and shift the ones after it: such a
    // field is left out, as an empty one is.
    CString SerializeTemplateItem() const;

    CString Symbol;       // 1
    CString Side;         // 2
    CString Account;      // 3
    CString Destination;  // 4
    CString Tif;          // 5
    CString Price;        // 6
    CString Text7;        // 7
    CString Qty;          // 8
    CString ExecBroker;   // 9
    CString Text15;       // 15
    CString Text16;       // 16
    CString DisplayQty;   // 17
    CString Text18;       // 18
    std::int32_t Value21 = 0;
    std::uint8_t Value20 = 0;
    std::uint8_t Value19 = 0;
};

// The fields the basket export takes from an order: symbol, side and time in
// force as texts, account, destination, price text, quantity, execution
// broker and display quantity; field 7 emptied. The other fields keep what
// they hold.
void FillTemplateItem(CTemplateItem& item, const COrderUpdateItem& order);
