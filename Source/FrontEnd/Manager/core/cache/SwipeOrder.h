// A working Smart Swipe parent order: the order as sent, with the cache's
// bookkeeping of its child orders.
#pragma once

#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Collections.h"

#include <cstdint>

class CSwipeOrder : public COrderMsg {
public:
    CSwipeOrder() : ChildTexts(10) { COrderMsg::Clear(); }
    CSwipeOrder(const CSwipeOrder&) = delete;
    CSwipeOrder& operator=(const CSwipeOrder&) = delete;
    ~CSwipeOrder() override = default;

    std::int64_t Value64 = 0;
    int Value32 = 0;
    CMapStringToString ChildTexts;
};
