// The one-line text under which a spread definition is shown: the
// "Equation" column of the spread list and the spread editor's preview,
// e.g. "[(<IBM Last> x 2) - (<MSFT Last>)] x 100".
#pragma once

#include "FrontEnd/Manager/net/SpreadRow.h"
#include "Platform/Core/String.h"

// The price word of a price code ("Last" ... "Close"); empty outside 0 to 6.
CString SpreadDataName(int data);
// '-', '+', 'x', '/' for the operator codes; a blank for any other value.
wchar_t SpreadOperatorChar(int op);
// 'x', '/', '+', '-' for the result codes; a blank for any other value.
wchar_t SpreadResultOperatorChar(int result);

// The equation text of a definition, its price words from the string table.
CString FormatSpreadEquation(const CSpreadRow& row);
// The same with the price words given: the editor shows the words of its
// lists as they stand.
CString FormatSpreadEquation(const CSpreadRow& row, const CString& dataName1, const CString& dataName2);
