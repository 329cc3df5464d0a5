// A working Smart Swipe parent order: the order as sent, with the swipe's
// state in order fields the parent itself never sends (TempId and BatchId
// the swipe id, DbsNo whom to tell at the end, ExecBroker the swipe list,
// Qty what is left, OldQty the trader's quantity, OldLvsQty the quantity
// before the last finished child, OldOrigLvsQty the children in a row
// without an execution, LmtPrice the delta, StpPrice the thru price once
// PossDupe is cleared) and three fields of its own.
#pragma once

#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Collections.h"

#include <cstdint>

class CSwipeOrder : public COrderMsg {
public:
    CSwipeOrder() : AwaitedBooks(10) { COrderMsg::Clear(); }
    CSwipeOrder(const CSwipeOrder&) = delete;
    CSwipeOrder& operator=(const CSwipeOrder&) = delete;
    ~CSwipeOrder() override = default;

    // Set when the first child goes out; from then on only a finished
    // child moves the swipe on.
    bool ChildSent = false;
    // When the venue books were asked for, in seconds; 0 when none were.
    std::int64_t BooksRequestedAt = 0;
    // The book sources the swipe waits for ("2", "NSDQ", venue book codes).
    CMapStringToString AwaitedBooks;
};
