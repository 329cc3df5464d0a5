// The words of the protocol's one-character codes (order and trade sides,
// account types and classes, order origins, peg types) and of its price
// types, both ways, and predicates over the codes.
//
// The words come from the string table (ControlStrings.rc, translated by the
// language modules). The side, account and origin words are the built-in
// English until start-up sets the GUI resource module; the peg and price-type
// words always come from the table.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

// The price-type words that a price field may hold.
enum : UINT {
    IdsPriceStp = 2823,
    IdsPriceStpLmt = 2712,
    IdsPriceMkt = 2879,
    IdsPricePeg = 2880,
    IdsPriceMktClo = 3063,
    IdsPriceClo = 3064,
    IdsPriceMtl = 3065,
};

// The protocol's price types that have a word or a test here.
enum : int {
    PriceTypeMkt = 1,
    PriceTypeMktClo = 2,
    PriceTypeMktOb = 3,
    PriceTypeMktWow = 4,
    PriceTypeLmtClo = 6,
    PriceTypeLmtStp = 7,
    PriceTypeLmtStpLmt = 8,
    PriceTypeClo = 13,
    PriceTypePegged = 14,
    PriceTypeMtl = 15,
    PriceTypeFunari = 28,
};

// Code to word: "???" for an unknown side or peg code, the empty text for
// an unknown account type, account class or origin.
CString QelGuiOrderSideCodeToString(TCHAR code);
CString QelGuiTradeSideCodeToString(TCHAR code);
CString QelGuiAcctTypeCodeToString(TCHAR code);
CString QelGuiAcctClassCodeToString(TCHAR code);
CString QelGuiOriginCodeToString(TCHAR code);
CString PegTypeToString(TCHAR code);
// The word of a price type; the empty text for one without a word. Its own
// namespace keeps it apart from the protocol's name of a price type
// (protocol/Enums.h), which a program links too; a call that sees both
// does not compile.
namespace qel::controls {
CString PriceTypeToString(int priceType);
} // namespace qel::controls
using qel::controls::PriceTypeToString;

// Word to code, exact and case-sensitive (origins without regard to case):
// "?" for an unknown side word, 0 for any other unknown word.
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);
TCHAR QelGuiTradeSideStringToCode(LPCTSTR text);
TCHAR QelGuiAcctTypeStringToCode(LPCTSTR text);
TCHAR QelGuiAcctClassStringToCode(LPCTSTR text);
TCHAR QelGuiOriginStringToCode(LPCTSTR text);
TCHAR PegTypeToChar(const CString& text);

bool IsBuyOrder(TCHAR side);    // B, C, M
bool IsSellOrder(TCHAR side);   // P, S
bool IsShortOrder(TCHAR side);  // E, T
// Mkt, MktClo, MktOb, MktWow and Mtl.
bool IsMarketOrder(int priceType);
// Station types: T trader, M manager, S super manager, '*' any.
bool IsTrader(TCHAR stationType);
// Whether a station of `stationType` may do what needs `required`.
bool IsValidStationType(TCHAR stationType, TCHAR required);
// The lifetime of the timed time-in-force codes: "3" 180 s, "5" 300 s.
int TifCodeToSeconds(TCHAR tif);
