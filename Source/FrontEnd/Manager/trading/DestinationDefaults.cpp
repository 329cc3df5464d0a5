/*
 * Leaves the order and the check state exactly as passed.
 */
#include "FrontEnd/Manager/trading/DestinationDefaults.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Messages/OrderMsgs.h"

void ApplyDestinationDefaults(CGlobal&, COrderCheckState&, COrderMsg&) {}
