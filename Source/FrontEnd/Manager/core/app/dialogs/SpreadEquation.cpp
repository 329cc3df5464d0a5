/*
 * Turns a spread definition into one line of text: each leg with its symbol, price word and
 * constant, the two legs joined by the operator, and the result operation around them. The short
 * FormatSpreadEquation looks up the price words and hands over to the long one, which puts the
 * line together. Nothing is stored, and unknown codes give blanks or empty words instead of
 * errors.
 */
#include "FrontEnd/Manager/core/app/dialogs/SpreadEquation.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"

#include <iterator>

namespace {

// "%.9lg", with '.' as decimal point whatever the user's locale.
CString Number(double value)
{
    // Nine significant digits: 2.50 becomes "2.5" and 1234567891 becomes "1.23456789e+09".
    char text[64];
    FormatDouble(text, value, 9, 'g');
    return qel::AnsiToWide(text);
}

// " x 2" after a leg's price; nothing when the constant leaves it as it is.
CString LegSuffix(int op, double constant)
{
    // A constant is left out when it is neutral for its operator: 1 for "x" and "/", 0 for "+" and
    // "-". A "x 0" is still shown.
    const bool scales = op == CSpreadRow::Times || op == CSpreadRow::DividedBy;
    const bool shifts = op == CSpreadRow::Minus || op == CSpreadRow::Plus;
    if ((scales && constant == 1) || (shifts && constant == 0))
        return CString();
    CString suffix;
    suffix.Format(L" %c ", SpreadOperatorChar(op));
    return suffix + Number(constant);
}

} // namespace

CString SpreadDataName(int data)
{
    // Indexed by the price code, so the order of the ids must not change.
    static const UINT ids[] = {2834, 2836, 2837, 2838, 2839, 2842, 2612};
    if (data < 0 || data >= static_cast<int>(std::size(ids)))
        return CString();
    return LoadResString(ids[data]);
}

wchar_t SpreadOperatorChar(int op)
{
    switch (op) {
    case CSpreadRow::Minus: return L'-';
    case CSpreadRow::Plus: return L'+';
    case CSpreadRow::Times: return L'x';
    case CSpreadRow::DividedBy: return L'/';
    default: return L' ';
    }
}

wchar_t SpreadResultOperatorChar(int result)
{
    switch (result) {
    case CSpreadRow::MultiplyBy: return L'x';
    case CSpreadRow::MultiplyReciprocalBy: return L'/';
    case CSpreadRow::Add: return L'+';
    case CSpreadRow::Subtract: return L'-';
    default: return L' ';
    }
}

CString FormatSpreadEquation(const CSpreadRow& row)
{
    return FormatSpreadEquation(row, SpreadDataName(row.Data1), SpreadDataName(row.Data2));
}

CString FormatSpreadEquation(const CSpreadRow& row, const CString& dataName1, const CString& dataName2)
{
    CString core;
    core.Format(L"[(<%s %s>%s) %c (<%s %s>%s)]", row.Symbol1.GetString(), dataName1.GetString(),
                LegSuffix(row.Operator1, row.Constant1).GetString(), SpreadOperatorChar(row.Operator),
                row.Symbol2.GetString(), dataName2.GetString(), LegSuffix(row.Operator2, row.Constant2).GetString());
    const int r = row.ResultOperation;
    const double k = row.Constant;
    // The constant is the dividend here, so it stands in front and is shown even when it is 1.
    if (r == CSpreadRow::MultiplyReciprocalBy)
        return Number(k) + L" / " + core;
    // With MultiplyBy, 100 gives "[...] x 100", while 1 drops both the ending and the brackets. An
    // unknown result code is treated the same way.
    const bool identity = (r == CSpreadRow::MultiplyBy && k == 1)
        || ((r == CSpreadRow::Add || r == CSpreadRow::Subtract) && k == 0) || r < 0 || r > CSpreadRow::Subtract;
    if (identity) {
        core.Remove(L'[');
        core.Remove(L']');
        return core;
    }
    CString result;
    result.Format(L" %c ", SpreadResultOperatorChar(r));
    return core + result + Number(k);
}
