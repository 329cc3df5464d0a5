// The opener of an algo order window on an existing order.
#pragma once

class CGlobal;
class COrderUpdateItem;

// An algo order window (kind 163) on an existing order, to change it: the
// new frame gets the order's account, symbol and record number (as text)
// through its opener values before its initial update. False when the
// station may not change orders or nothing opened.
bool OpenAlgoChangeWindow(CGlobal& global, const COrderUpdateItem& order);
