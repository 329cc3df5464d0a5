// One-letter codes of orders, accounts, destinations and broker algo orders
// as the words windows show, and back: account holder types (from the
// string table, so that a language module translates them), settlement
// types, algo styles and reference prices, held-order flags and a station's
// optional mode. Every text other than the holder types is fixed.
#pragma once

#include "Platform/Core/String.h"

#include <vector>

class COrderUpdateItem;

// 'A' "Institutional Customer" ... 'X' "Error Account"; empty for any other.
CString AcctHolderTypeCodeToString(TCHAR code);

// '0' "Regular", '1' "Cash", '2' "T+1" ... '5' "T+4", '9' "T+5"; another
// code is shown as itself.
CString SettlementCodeToText(TCHAR code);
// The code of one of those texts (exact case); any other text gives its
// first character, the empty text 0.
TCHAR SettlementTextToCode(const CString& text);
// An order's settlement: a code's text, an eight-digit date in the user's
// short form, or "T+1" for an order marked next-day without either.
CString GetSettlementText(const COrderUpdateItem& order);

// 'B' "Block", 'T' "Targeted", 'P' "Standard"; another code as itself.
CString GetAlgoStyleText(TCHAR code);
TCHAR AlgoStyleTextToCode(const CString& text);
// 'M' "Momentum", 'N' "Neutral", 'R' "Reversion"; empty for any other.
CString AlgoStyleCodeToString(TCHAR code);
// 'B' "BID", 'F' "FAR", 'M' "MID", 'N' "NEAR", 'O' "OFFER", 'P' "MARKET".
CString AlgoRefPriceCodeToString(TCHAR code);

// Bit 1 "Held", bit 2 "NotHeld", comma-separated: 3 gives "Held,NotHeld".
CString FormatHeldFlags(unsigned flags);
// Sets the bits of the comma-separated words "Held" and "NotHeld" (exact);
// other words are ignored and no bit is cleared. At most 255 characters
// are read.
void ParseHeldFlags(const CString& text, unsigned& flags);
// A destination's marking: "Held" (0x10) before "Not Held" (0x20).
CString DestFlagsToText(unsigned flags);
// "Disabled", "Prompt" or "Enabled" for modes 0 to 2 of a station whose
// flags word has 0x400000; otherwise empty.
CString GetStationOptModeText(unsigned stationFlags, int mode);

// "US", "Canada", "Europe", "Latin America", "Japan", "Australia" (from the
// string table), "Hong Kong", "China", "Russia" for regions 0 to 8; empty
// for any other.
CString DestRegionToString(int region);

// The parts of a text between its commas, empty ones included.
std::vector<CString> SplitAtCommas(const CString& text);
