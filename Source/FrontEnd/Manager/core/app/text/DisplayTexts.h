// Protocol codes shown as words and read back from the controls: price
// types, order states, algorithmic urgency and risk settings, station types
// and backing, futures months; and the program's version text.
//
// The words come from the string table at each call, so that a language
// module's translations serve both directions; the algorithmic brokers'
// words are fixed English texts, as the brokers' codes are tied to them.
#pragma once

#include "Platform/Core/String.h"

class COrderMsg;
class COrderUpdateItem;

// The program's version, "%d.%d.%d.%d 64-bit" of the numbers compiled in:
// the one text that the about box, the log's head line and the login's
// Version (VersionToNumber of it) use.
CString GetAppVersionText();

// The price column of an order: the price text, a second value (the trail
// increment or the limit of a stop limit) and the type text.
void GetPriceTypeText(const COrderUpdateItem& order, CString& price, double& second, CString& type);
void GetPriceTypeText(const COrderMsg& order, CString& price, double& second, CString& type);

// Whether an order of this status still works; a pending cancel does not.
bool IsOpenOrderStatus(int status);

// "Passive (1)" to "Aggressive (10)"; empty outside 1 to 10.
CString GetUrgencyText(int level);
// The level whose text equals `text`, else 0.
int ParseUrgencyText(const CString& text);
// "Low" 1, "Medium" 5, "High" and "Extreme" 10, else 0.
int ParseAlgoLevelText(const CString& text);
// The display text of a risk code, by strategy and broker; a code the rule
// has no word for is shown as it stands.
CString GetAlgoParamText(const CString& code, const CString& strategy, const CString& dest);
// The code to send for a display text; a text without a code is sent as it
// stands.
CString GetAlgoParamCode(const CString& text, const CString& strategy, const CString& dest);

CString GetStationTypeText(TCHAR type);
TCHAR ParseStationTypeText(const CString& text);
CString StationBackingCodeToString(TCHAR code);
TCHAR ParseStationBackingText(const CString& text);

// "Jan" to "Dec" for the month letters "FGHJKMNQUVXZ" (either case); "???"
// for any other.
CString FuturesMonthCodeToString(TCHAR letter);
