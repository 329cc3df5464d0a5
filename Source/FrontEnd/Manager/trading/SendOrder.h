// The common order submit routine behind CGlobal::SendOrder.
#pragma once

class CGlobal;

// Points the data cache's orders (cancels, released queued orders) at the
// checked submit routine.
void InstallOrderSend(CGlobal& global);
