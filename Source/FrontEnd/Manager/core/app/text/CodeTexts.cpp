/*
 * Maps one-letter codes to display words and back through tables that ByCode, WordOf and CodeOf
 * search, and turns flag words into text. Some lookups echo an unknown code as itself, so that its
 * text leads back to the same code, while others leave it empty. The account holder types alone
 * take their words from the string table. SplitAtCommas serves the parsing of the held flags.
 */
#include "FrontEnd/Manager/core/app/text/CodeTexts.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(CoreStrings);

#include <span>

namespace {

struct LetterWord {
    TCHAR code;
    LPCTSTR word;
};

const LetterWord Settlements[] = {{'0', _T("Regular")}, {'1', _T("Cash")}, {'2', _T("T+1")}, {'3', _T("T+2")},
                                  {'4', _T("T+3")},     {'5', _T("T+4")},  {'9', _T("T+5")}};
const LetterWord AlgoStyles[] = {{'B', _T("Block")}, {'T', _T("Targeted")}, {'P', _T("Standard")}};
const LetterWord AlgoStyleNames[] = {{'M', _T("Momentum")}, {'N', _T("Neutral")}, {'R', _T("Reversion")}};
const LetterWord RefPrices[] = {{'B', _T("BID")},  {'F', _T("FAR")},   {'M', _T("MID")},
                                {'N', _T("NEAR")}, {'O', _T("OFFER")}, {'P', _T("MARKET")}};

// Returns a pointer into the table, or null for a code it lacks.
const LetterWord* ByCode(std::span<const LetterWord> table, TCHAR code)
{
    for (const LetterWord& row : table)
        if (row.code == code)
            return &row;
    return nullptr;
}

// The word of a code; a code without one is shown as itself when `echo`.
CString WordOf(std::span<const LetterWord> table, TCHAR code, bool echo)
{
    // Code 0 gives an empty text even with `echo`, so an unset code never shows as a character.
    if (const LetterWord* row = ByCode(table, code))
        return row->word;
    return echo && code ? CString(code, 1) : CString();
}

// The code of a word; any other text stands for its first character.
TCHAR CodeOf(std::span<const LetterWord> table, const CString& text)
{
    // Whole words are compared before the first-character rule applies: "Cash" gives '1', but
    // "cash" gives 'c'. An echoed code such as "Z" comes back as 'Z'.
    for (const LetterWord& row : table)
        if (text == row.word)
            return row.code;
    return text.IsEmpty() ? 0 : text[0];
}

// OrderFlags2: the order settles the next day.
constexpr int NextDayFlag = 0x40;

} // namespace

CString AcctHolderTypeCodeToString(TCHAR code)
{
    struct Row {
        TCHAR code;
        UINT id;
    };
    // The ids don't run in step with the letters ('U' lies apart and 7349 is skipped), so each is
    // listed by itself.
    static constexpr Row rows[] = {{'A', 7343}, {'C', 7344}, {'E', 7345}, {'I', 7346},
                                   {'O', 7347}, {'P', 7348}, {'U', 6535}, {'X', 7350}};
    for (const Row& row : rows)
        if (row.code == code)
            return LoadResString(row.id);
    return CString();
}

CString SettlementCodeToText(TCHAR code) { return WordOf(Settlements, code, true); }

TCHAR SettlementTextToCode(const CString& text) { return CodeOf(Settlements, text); }

CString GetSettlementText(const COrderUpdateItem& order)
{
    // The field holds either a one-character code or a date, and the length tells them apart. The
    // next-day flag counts only when the field is empty, so an explicit settlement wins.
    const CString date(order.SettlementDate);
    if (date.GetLength() == 1)
        return SettlementCodeToText(date[0]);
    if (!date.IsEmpty())
        return ToDateDisplayGui(date);
    return (order.OrderFlags2 & NextDayFlag) ? CString(_T("T+1")) : CString();
}

CString GetAlgoStyleText(TCHAR code) { return WordOf(AlgoStyles, code, true); }

TCHAR AlgoStyleTextToCode(const CString& text) { return CodeOf(AlgoStyles, text); }

CString AlgoStyleCodeToString(TCHAR code) { return WordOf(AlgoStyleNames, code, false); }

CString AlgoRefPriceCodeToString(TCHAR code) { return WordOf(RefPrices, code, false); }

CString FormatHeldFlags(unsigned flags)
{
    CString text;
    if (flags & 1)
        text += _T("Held,");
    if (flags & 2)
        text += _T("NotHeld,");
    // Each word adds its own comma, so the last one has to go: flags 3 build "Held,NotHeld,"
    // first.
    if (!text.IsEmpty())
        text.Delete(text.GetLength() - 1);
    return text;
}

void ParseHeldFlags(const CString& text, unsigned& flags)
{
    // Parts aren't trimmed, so in "Held, NotHeld" the second part begins with a blank and sets
    // nothing. Bits are only added; a caller that wants exactly the text's flags starts from 0.
    for (const CString& part : SplitAtCommas(text.Left(255))) {
        if (part == _T("Held"))
            flags |= 1;
        else if (part == _T("NotHeld"))
            flags |= 2;
    }
}

CString DestFlagsToText(unsigned flags)
{
    // With both bits set the answer is "Held". The other word is written with a blank here, unlike
    // the "NotHeld" that ParseHeldFlags reads.
    if (flags & 0x10)
        return _T("Held");
    if (flags & 0x20)
        return _T("Not Held");
    return CString();
}

CString GetStationOptModeText(unsigned stationFlags, int mode)
{
    static constexpr LPCTSTR modes[] = {_T("Disabled"), _T("Prompt"), _T("Enabled")};
    // The range test also keeps `mode` within the three entries of the array.
    if (!(stationFlags & 0x400000) || mode < 0 || mode > 2)
        return CString();
    return modes[mode];
}

std::vector<CString> SplitAtCommas(const CString& text)
{
    std::vector<CString> parts;
    int start = 0;
    for (;;) {
        const int comma = text.Find(_T(','), start);
        // Without a further comma the part runs to the end of the text. "a,,b" gives "a", "" and
        // "b", and an empty text gives one empty part, so the result is never empty.
        parts.push_back(text.Mid(start, (comma < 0 ? text.GetLength() : comma) - start));
        if (comma < 0)
            return parts;
        start = comma + 1;
    }
}
