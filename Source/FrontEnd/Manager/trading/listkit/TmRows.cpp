/*
 * Turns the flag words and amounts of order and execution records into the texts and numbers the
 * rows show. Both attribute texts test bits in a fixed order and join the letters through Append.
 * Each method reads the record at the time of the call and caches nothing, and a row without a
 * record gives an empty text or 0.
 */
#include "FrontEnd/Manager/trading/listkit/TmRows.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(TmRows);

namespace {

// Maps one bit of either flag word to its letter. Both words use the same bit values, so `second`
// is what tells 'D' (0x1 in OrderFlags) from 'f' (0x1 in OrderFlags2).
struct FlagLetter {
    TCHAR letter;
    bool second;   // OrderFlags2 rather than OrderFlags
    int bit;
};

// The order of the tests, not the order of the bits: A to C come first.
constexpr FlagLetter OrderLetters[] = {
    {'A', false, 0x40000},    {'B', false, 0x100000},   {'C', false, 0x400000},   {'D', false, 0x1},
    {'E', false, 0x2},        {'F', false, 0x4},        {'G', false, 0x8},        {'H', false, 0x10},
    {'I', false, 0x10000},    {'J', false, 0x20},       {'K', false, 0x40},       {'L', false, 0x80},
    {'M', false, 0x100},      {'N', false, 0x200},      {'O', false, 0x400},      {'P', false, 0x800},
    {'Q', false, 0x1000},     {'R', false, 0x2000},     {'S', false, 0x4000},     {'T', false, 0x8000},
    {'U', false, 0x20000},    {'V', false, 0x80000},    {'W', false, 0x200000},   {'X', false, 0x800000},
    {'Y', false, 0x1000000},  {'Z', false, 0x2000000},  {'a', false, 0x4000000},  {'b', false, 0x8000000},
    {'c', false, 0x10000000}, {'d', false, 0x20000000}, {'e', false, 0x40000000}, {'f', true, 0x1},
    {'g', true, 0x2},         {'h', true, 0x4},         {'i', true, 0x8},         {'j', true, 0x10},
    {'k', true, 0x80},        {'l', true, 0x100},       {'m', true, 0x200},       {'n', true, 0x400},
    {'o', true, 0x800},       {'p', true, 0x1000},      {'q', true, 0x2000},      {'r', true, 0x4000},
    {'s', true, 0x8000},      {'t', true, 0x10000},     {'u', true, 0x20000},     {'v', true, 0x40000},
    {'w', true, 0x80000},     {'x', true, 0x100000},    {'y', true, 0x200000},
};

// D to V of an execution: TradeFlags bits in the order of the letters.
constexpr int TradeLetterBits[] = {0x1,    0x2,    0x20,   0x40,   0x10,    0x400,   0x4,    0x8,    0x80,    0x100,
                                   0x200,  0x800,  0x1000, 0x2000, 0x4000,  0x8000,  0x10000, 0x20000, 0x40000};

// The blank goes before a letter only when text is already there, so the result has no leading or
// trailing blank.
void Append(CString& text, TCHAR letter)
{
    if (!text.IsEmpty())
        text += _T(' ');
    text += letter;
}

} // namespace

CString CTmOrderRow::GetAttributeText() const
{
    CString text;
    if (Record == nullptr)
        return text;
    // Letters appear in table order. OrderFlags 0x40001 with OrderFlags2 0x1 gives "A D f"; a bit
    // without a table entry, such as 0x20 of OrderFlags2, adds nothing.
    for (const FlagLetter& row : OrderLetters)
        if (((row.second ? Record->OrderFlags2 : Record->OrderFlags) & row.bit) != 0)
            Append(text, row.letter);
    return text;
}

CString CTmOrderRow::GetTrailText() const
{
    CString text;
    // This is the bit that also gives the letter 'U' in the attribute text.
    if (Record == nullptr || (Record->OrderFlags & 0x20000) == 0)
        return text;
    // The resource string must keep two %s places, the amount first and the increment second, as
    // the arguments are matched by position alone.
    text.Format(LoadResString(3984).GetString(), DoubleToString(Record->TrailAmt, false).GetString(),
                DoubleToString(Record->TrailInc, false).GetString());
    return text;
}

double CTmOrderRow::GetMarginReq() const
{
    // The divisor is a double so the hundredths survive: 12345 gives 123.45.
    return Record == nullptr ? 0.0 : Record->MarginCents / 100.0;
}

CString CTmTradeRow::GetAttributeText() const
{
    CString text;
    if (Record == nullptr)
        return text;
    // The first three letters come from fields of their own, not from TradeFlags.
    if (Record->EcnFee)
        Append(text, _T('A'));
    if (Record->BillNoBill == 'B')
        Append(text, _T('B'));
    if (Record->ClearFlag)
        Append(text, _T('C'));
    TCHAR letter = _T('D');
    for (int bit : TradeLetterBits) {
        if ((Record->TradeFlags & bit) != 0)
            Append(text, letter);
        // The letter advances for clear bits too, so a bit's place in the table fixes its letter:
        // TradeFlags 0x21 gives "D F". Inserting a bit in the middle would rename the letters
        // after it.
        ++letter;
    }
    return text;
}
