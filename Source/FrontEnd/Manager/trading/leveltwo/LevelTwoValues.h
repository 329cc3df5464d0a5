// The value forms of a Level 2 window's section: number lists, the
// specific-ECN and ECN-colour records, the default prices, the maker filter
// name. Reading never trusts the text: a short list leaves the rest 0, a
// long value is read whole, a bad name opens no file.
#pragma once

#include "FrontEnd/Manager/core/app/text/NumberLists.h"
#include "FrontEnd/Manager/core/cache/LevelTwoRows.h"
#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"

using SymbolMakerMap = CMap<CString, LPCTSTR, CStringList*, CStringList*>;
using MakerColorMap = CMap<CString, LPCTSTR, COLORPAIR*, COLORPAIR*>;


// SpecEcns: "~key,id,id,~key,..." into `map` (emptied first, lists freed).
// Returns true when the text was the older plain list (ids for "*"), which
// the caller writes back in the new form.
bool ParseSpecEcns(const CString& value, SymbolMakerMap& map);
CString FormatSpecEcns(const SymbolMakerMap& map);
void FreeSymbolMakers(SymbolMakerMap& map);
// EcnColors: "~id,back,text,..."; with more numbers the last is the text
// colour, missing ones are black.
void ParseEcnColors(const CString& value, MakerColorMap& map);
CString FormatEcnColors(const MakerColorMap& map);
void FreeMakerColors(MakerColorMap& map);

// DefPrices: " %s, %s, %s,%.6lf,%.6lf,%d,%d,%d" in the "C" locale. Texts
// are read up to their comma (so "MKT CLO" stays whole), trimmed and cut at
// 15 characters.
struct CDefPrices {
    CString FlatPrice, BuyPrice, SellPrice;
    double BuyInc = 0, SellInc = 0;
    int BuyStp = 0, SellStp = 0;
    bool PriceAsNum = false;
};
CString FormatDefPrices(const CDefPrices& prices);
// False (and `prices` unchanged) for a value with fewer than eight fields.
bool ParseDefPrices(const CString& value, CDefPrices& prices);

// A filter name that names a file directly under .\Filters: not empty, no
// "/", "\", ":", "..", no control characters.
bool IsPlainFilterName(const CString& name);

// A colour "r g b"; an empty or unreadable value is black.
COLORREF ParseColorText(const CString& text);
