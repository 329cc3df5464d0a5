// CPositionItemEx: the data cache's position record, a position as the server
// sends it and the figures worked out from it. Only the average price is
// kept yet.
#pragma once

#include "FrontEnd/Messages/PositionMsgs.h"

class CPositionItemEx : public CPositionItem {
public:
    double AvgPrice = 0;
};
