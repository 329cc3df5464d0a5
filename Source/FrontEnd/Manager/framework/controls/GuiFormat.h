// Display text of numbers, prices, sizes, quantities, volumes and money
// amounts, and the reading of typed numbers, prices and lists.
//
// Shown numbers carry the user's thousands separator where grouping is
// asked for and the user's decimal separator always, and typed numbers are
// read with that decimal separator, so that a shown value reads back
// (UserLocale.h). Grouping goes into the integer digits only: a sign, a
// currency sign or an exponent is never split from its digits. None of the
// functions consults a locale or keeps state; they are safe in any thread.
#pragma once

#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"

// A typed number: a decimal number (what follows it is ignored), a fraction
// "3/8" or a whole number and a fraction "1 1/2". Empty text or text that
// begins with a letter gives 0; a malformed fraction, and one whose
// denominator is 0, gives -1.
double StringToDouble(const CString& text);
// The leading decimal number of a text in the user's form (blanks and a
// sign may come first, what follows is ignored); 0, with `found` false,
// when the text does not begin with a number.
double LeadingUserNumber(const CString& text, bool* found = nullptr);
// A shown number in the user's form, its digits grouped by the user's
// thousands separator ("1,234.50", "1.234,50"): LeadingUserNumber of the
// text without the separators.
double GroupedUserNumber(const CString& text, bool* found = nullptr);
// A number as CGlobal::FormatFixed shows it: the user's decimal separator,
// a negative one in parentheses when that setting is on.
double ShownPrice(CString text);
// "%.10lg" of the value moved 1e-15 away from zero.
CString DoubleToString(double value, bool commas);
// DoubleToString's text as ini files hold it: "." as decimal separator
// and no grouping, whatever the user's separators.
CString DoubleToIniString(double value);
// "%.*lf" with `precision`; with `trimZeros` "%.6lf" losing up to
// 6 - precision trailing zeros. The second, fourth and fifth arguments have
// no effect.
CString QuoteToString(double value, bool unused1, int precision, int unused2, bool unused3, bool trimZeros);
// A size in shares as lots of 100 ("%d", or "%d*" for a size in shares
// that is no whole number of lots) or as shares (rounded down to lots with
// `roundLots`).
CString ConvertSize(int size, bool lots, bool roundLots);
// Whole lots as "5s", other sizes in shares.
CString ConvertSizeWithS(int size);
// "%d", a negative value as "(%d)" of its magnitude.
CString FormatInteger(int value);
CString FormatQty(int qty, bool commas, bool negativeInParentheses);
// Always grouped; from `threshold` up (with `abbreviate`) in thousands
// followed by "k".
CString FormatVolume(unsigned volume, bool abbreviate, unsigned threshold);
// Always grouped; a negative amount in parentheses: ($1,234.50).
CString FormatCurrency(double amount, bool dollarSign, bool cents);

// Whether a price field's text may be sent: a price-type word (string
// table), a reference word in parentheses with an optional " + n" or " - n"
// offset, or wholly a number above zero (zero too with `allowZero`).
bool IsValidPrice(const CString& text, bool allowZero);
// Splits "(Bid) + .05" into the base "(Bid)" and the increment 0.05; any
// other text is its own base with increment 0.
void ParsePriceStr(const CString& expression, CString& base, double& increment);
// The base with " + n" or " - n" for an increment beyond 1e-10; a leading
// zero before the decimal separator is dropped (.05).
CString PriceAndIncToStr(const CString& base, double increment);

// Non-empty entries joined with ",".
CString ArrayToString(const CStringArray& array);
CString ListToString(const CStringList& list);
// The container is emptied, then gets each non-empty piece between commas
// that it does not hold yet.
void StringToArray(const CString& text, CStringArray& array);
void StringToList(const CString& text, CStringList& list);
bool StringInArray(const CString& text, const CStringArray& array);
// CR LF and tabs become blanks.
void ReplaceNonPrintables(CString& text);
// Whether a symbol has the form of a listed equity: one to three capitals,
// optionally followed by ".", "/", "p", "r" or "w" and anything after it;
// not a currency pair ("EUR/USD").
bool IsSymListedGui(const CString& symbol);
