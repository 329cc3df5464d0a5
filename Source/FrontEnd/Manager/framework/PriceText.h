// Prices typed into and shown by the order-entry controls: a price
// expression split into keyword and offset, and numbers read and written in
// the user's separators.
#pragma once

#include "Platform/Core/String.h"

// "(Bid) + 0.05": when the text begins with '(' and holds a blank, the
// keyword is the text up to the first blank and, when a second blank
// follows, the offset is the number after it, negated when the character
// just before that second blank is '-'. Otherwise the keyword is the whole
// text and the offset 0.
void ParsePriceStr(const CString& text, CString& keyword, double& offset);

// The text with the user's thousands separator removed, read as a number in
// the user's decimal separator; 0 when it is none.
double StringToDouble(const CString& text);

// "%.10lg" in the user's decimal separator, without thousands separators.
CString DoubleToString(double value);
