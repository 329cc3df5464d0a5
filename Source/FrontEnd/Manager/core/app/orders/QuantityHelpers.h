// Quantities derived from another quantity: half, a quarter or three
// quarters of a position or a default size, rounded up to round lots of 100
// where the caller asks, never above the whole and never negative.
#pragma once

int CalcHalfQty(int qty, bool roundLots);
int CalcQuarterQty(int qty, bool roundLots);
int CalcThreeQuarterQty(int qty, bool roundLots);
