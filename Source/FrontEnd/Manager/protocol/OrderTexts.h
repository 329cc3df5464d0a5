// The short texts of order and execution fields that traders read in
// confirmations, logs and grids, and the way back from a chosen text to its
// code. Codes are the one-character values the protocol carries.
//
// Functions that return `const char*` return constant texts (never null);
// the others build a new text. Every lookup is exact and case-sensitive, and
// an absent text is treated as empty.
#pragma once

#include "FrontEnd/Manager/protocol/Enums.h"
#include "Platform/Core/String.h"

// Time in force. Bit 0 of the order flags or bit 2 of the second flags makes
// any order "NOW"; bit 7 of either makes it "CHXP". An unknown code is "???".
const char* TifCodeToString(char code, int orderFlags, int flags2);
char TifStringToCode(const char* text);            // '?' when unknown

// Order sides (present tense) and trade sides (past tense); "???" / '?'.
const char* OrderSideCodeToString(char code);
char OrderSideStringToCode(const char* text);
const char* TradeSideCodeToString(char code);
char TradeSideStringToCode(const char* text);

// "AON DNI DNR NOT HELD" or the part of it whose codes (G, E, F, 1) occur,
// always in that order.
CStringA ExecInstCodeToString(const char* codes);

// The one-line price text of an order ("1.3 STP 1.25", "PEG PRIM+0.05",
// "20 D:0.1"). Bit 17 of the order flags marks a trailing stop, bit 2 a
// stop whose trigger is the stop price ("S-STP"). The flag is not used.
CStringA ToString(PriceTypes priceType, double lmtPrice, double stpPrice, bool flag,
                  double discretion, double pegDiff, const char* execInst, int orderFlags,
                  double trailAmt, double trailInc, double triggerPrice);

// "IBM JAN-24 150 CALL" from the underlying, the expiry "YYYYMMDD", the strike
// and the put/call code; the option symbol itself when there is no underlying
// or no put/call code; "???" for an expiry that is not a date.
CStringA OptionsSymDesc(const char* optionSym, const char* underlying, const char* expiry,
                        double strikePrice, char putCall);

// Account ownership types 'A'-'P' ("???" / '?' when unknown).
const char* AcctTypeCodeToString(char code);
char AcctTypeStringToCode(const char* text);

// Account capacity of tag 67 `AcctType`, account class and order origin:
// an empty text / code 0 when unknown.
const char* AcctCapacityCodeToString(char code);
char AcctCapacityStringToCode(const char* text);
const char* AcctClassCodeToString(char code);
char AcctClassStringToCode(const char* text);
const char* OriginCodeToString(char code);
char OriginStringToCode(const char* text);

// Market centre names; the first match of the table wins, so two codes may
// share a name and the name gives the first of them. Empty when not found.
const char* DestCodeToName(const char* code);
const char* DestNameToCode(const char* name);

// 0 "Enabled", 1 "Disabled", 2 "Cover/Cxl only", else "Unknown".
CStringA TradingStateToString(int state);
