// The positions of one symbol over all the cache's accounts.
#pragma once

#include "Platform/Core/String.h"

#include <vector>

class CBaseCache;
class CPositionItemEx;

// Every account's position in the symbol and instrument (0: any), in the
// order of the accounts' items (none: empty).
std::vector<CPositionItemEx*> FindPositionsForSymbol(const CBaseCache& cache, const CStringA& symbol, char instrument);
