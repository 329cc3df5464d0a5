// Exchange names of one-character codes, the order tests of a cancel-all,
// and the small code-to-text helpers the windows share.
#pragma once

#include "FrontEnd/Manager/protocol/Price.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

class COrderMsg;
class COrderUpdateItem;

// The equity name of an exchange code for instrument 'E', the option name
// for any other; an unknown code gives the code itself.
CString GetExchangeName(char exchange, char instrument);
// The exchanges of other markets: ASX, MEX, TSX, VSX; else the code itself.
CString GetIntlExchangeName(char exchange);

// Whether `order` is the open order that `message` replaces (its reasons
// hold Replace): by ClOrdId when the message has both ids, else by RecordId,
// else by TempId.
bool IsOrderBeingReplaced(const COrderUpdateItem& order, const COrderMsg& message);

// For options a positive value; for other instruments one that is neither
// 70 nor 78.
bool CheckInstrumentCode(int value, char instrument);
// "CLOSE" for 'C', "OPEN" for 'O', else empty.
CString GetOpenCloseText(TCHAR c);
inline bool IsStatusOne(int value) { return value == 1; }
inline bool IsOptModePrompt(int value) { return value == 1; }
// 1 'B', 2 'S', 3 'T', 4 'M', 5 'P', 6 'E', 57 'C'; any other 0.
char SideToChar(int side);
// 6 'R', 7 'P', 8 'M', 9 'T'; any other 0.
char PriceTypeToPegChar(int priceType);

// The ExecInst letters: 'E' do not increase, 'F' do not reduce, 'G' all or
// none ("E F G", "E G", "F").
CString FormatLetterFlags(bool allOrNone, bool doNotReduce, bool doNotIncrease);
void ParseLetterFlags(const CString& letters, bool& allOrNone, bool& doNotReduce, bool& doNotIncrease);
// Off removes every occurrence of the letter; on appends a blank and the
// letter when it is missing; then the text is trimmed.
void SetLetterFlag(CString& letters, TCHAR letter, bool on);
