/*
 * Maps order, broker and station codes to the words shown in the windows, and maps chosen words
 * back to codes. Most pairs of functions read one table in both directions, so a row added there
 * serves display and parsing alike. Words from the string table are loaded at each comparison,
 * while the algorithmic brokers' words are fixed. RuleFor first picks a table from strategy and
 * broker, then a search by code or by word runs over it, and a miss hands the input back
 * unchanged. The station parsers answer a miss with 0 instead.
 */
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <cwctype>
#include <span>

namespace {

// The program's version: major, minor, build, revision.
constexpr int AppVersion[4] = {1, 0, 0, 0};

enum StringIds : UINT {
    IdStpLmt = 2712,
    IdSStpLmt = 2713,
    IdTrailingStop = 2714,
    IdTrader = 2730,
    IdStp = 2823,
    IdSStp = 2824,
    IdHigh = 2838,
    IdLow = 2839,
    IdMkt = 2879,
    IdPeg = 2880,
    IdUnknownMonth = 2886,
    IdPassive = 3047,
    IdNeutral = 3048,
    IdAggressive = 3049,
    IdMedium = 3050,
    IdExtreme = 3051,
    IdMktClo = 3063,
    IdClo = 3064,
    IdMtl = 3065,
    IdBacked = 3066,
    IdProprietary = 3067,
    // Base of twelve consecutive ids, 3068 to 3079: FuturesMonthCodeToString adds 0 to 11 to it,
    // so the month strings must stay together and in calendar order.
    IdJanuary = 3068,
    IdSuperManager = 3456,
    IdManager = 6606,
};

// OrderFlags: the order is a trailing stop; its stop shows as "S-".
constexpr int TrailingStopFlag = 0x20000;
// Read only for the two stop price types, where it selects the IdSStp or IdSStpLmt text in place
// of the plain one.
constexpr int SStopFlag = 0x4;

// A template because the two order classes have the same field names but are separate types; the
// GetPriceTypeText overloads instantiate it. All three outputs are reset first, so a caller can
// reuse its variables from row to row, and an unlisted price type leaves two empty texts and 0.
template <class Order> void PriceTypeText(const Order& o, CString& price, double& second, CString& type)
{
    price.Empty();
    type.Empty();
    second = 0;
    const bool sStop = (o.OrderFlags & SStopFlag) != 0;
    switch (o.PriceType) {
    case PriceTypes::Mkt:
        // The trailing flag counts only on a market order. The price column then holds the trail
        // amount, not a price, and the increment goes to the second value.
        if (o.OrderFlags & TrailingStopFlag) {
            price = DoubleToString(o.TrailAmt, false);
            second = o.TrailInc;
            type = LoadResString(IdTrailingStop);
        } else {
            price = LoadResString(IdMkt);
        }
        break;
    case PriceTypes::MktClo: price = LoadResString(IdMktClo); break;
    case PriceTypes::Lmt: price = DoubleToString(o.LmtPrice, false); break;
    case PriceTypes::LmtClo:
        price = DoubleToString(o.LmtPrice, false);
        type = LoadResString(IdClo);
        break;
    case PriceTypes::LmtStp:
        price = DoubleToString(o.StpPrice, false);
        type = LoadResString(sStop ? IdSStp : IdStp);
        break;
    case PriceTypes::LmtStpLmt:
        price = DoubleToString(o.StpPrice, false);
        // The stop price takes the main column and the limit the second: a stop at 10 with a limit
        // of 10.5 gives price 10 and second 10.5.
        second = o.LmtPrice;
        type = LoadResString(sStop ? IdSStpLmt : IdStpLmt);
        break;
    case PriceTypes::Clo: price = LoadResString(IdClo); break;
    case PriceTypes::Pegged: price = LoadResString(IdPeg); break;
    case PriceTypes::Mtl: price = LoadResString(IdMtl); break;
    case PriceTypes::Funari:
        price = DoubleToString(o.LmtPrice, false);
        type = _T("FUNARI");
        break;
    default: break;
    }
}

// A code and its word, for the algorithmic brokers' tables.
struct CodeWord {
    LPCTSTR code;
    LPCTSTR word;
};

// Which table serves a strategy and broker; the two directions differ only
// in the brokers that take codes as they stand and in "High", which the
// "GETDONE" strategy sends as "G".
enum class AlgoRule { Qmoc, Itg, Dash, Verbatim, Other };

// The order of the tests matters: the QMOC strategy wins over every broker, so QMOC sent to ITG
// uses QmocWords, not ItgWords.
AlgoRule RuleFor(const CString& strategy, const CString& dest, bool toCode)
{
    if (strategy == _T("QMOC"))
        return AlgoRule::Qmoc;
    if (dest == _T("ITG"))
        return AlgoRule::Itg;
    if (dest == _T("DASH"))
        return AlgoRule::Dash;
    if (dest == _T("CLEARPOOL") || dest == _T("CANTOR"))
        return AlgoRule::Verbatim;
    // These two brokers show codes as they stand, but a chosen word is still translated when sent:
    // for LIME the code "M" is displayed as "M", while the text "Medium" becomes "M" through
    // OtherWords.
    if (!toCode && (dest == _T("LIME") || dest == _T("WEDBUSH")))
        return AlgoRule::Verbatim;
    return AlgoRule::Other;
}

const CodeWord QmocWords[] = {{_T("L"), _T("Start Earlier")}, {_T("M"), _T("Standard")}, {_T("H"), _T("Start Later")}};
const CodeWord ItgWords[] = {
    {_T("0"), _T("Zero")}, {_T("2"), _T("Low")}, {_T("5"), _T("Medium")}, {_T("8"), _T("High")}, {_T("15"), _T("Extreme")}};
const CodeWord DashWords[] = {{_T("1"), _T("Low")}, {_T("2"), _T("Medium")}, {_T("3"), _T("High")}};
// Codes read by the other brokers; the first code of a word is the one sent.
const CodeWord OtherWords[] = {
    {_T("L"), _T("Low")},          {_T("M"), _T("Medium")},        {_T("S"), _T("Medium")},
    {_T("H"), _T("High")},         {_T("G"), _T("High")},          {_T("I"), _T("Extreme")},
    {_T("1"), _T("Super Passive")}, {_T("2"), _T("Passive")},      {_T("3"), _T("Moderate")},
    {_T("4"), _T("Aggressive")},   {_T("5"), _T("Super Aggressive")},
};

// The words of a rule; none for the brokers that take codes as they stand.
std::span<const CodeWord> WordsOf(AlgoRule rule)
{
    switch (rule) {
    case AlgoRule::Qmoc: return QmocWords;
    case AlgoRule::Itg: return ItgWords;
    case AlgoRule::Dash: return DashWords;
    case AlgoRule::Other: return OtherWords;
    case AlgoRule::Verbatim: break;
    }
    // An empty span makes both searches return null, and that is how verbatim codes pass through
    // the callers unchanged.
    return {};
}

const CodeWord* FindByCode(AlgoRule rule, const CString& code)
{
    for (const CodeWord& row : WordsOf(rule))
        if (code == row.code)
            return &row;
    return nullptr;
}

const CodeWord* FindByWord(AlgoRule rule, const CString& word)
{
    for (const CodeWord& row : WordsOf(rule))
        if (word == row.word)
            return &row;
    return nullptr;
}

// A letter and the string id of its word.
struct LetterText {
    TCHAR letter;
    UINT id;
};
// In the order the parsers compare.
const LetterText StationTypes[] = {{_T('T'), IdTrader}, {_T('M'), IdManager}, {_T('S'), IdSuperManager}};
const LetterText StationBackings[] = {{_T('B'), IdBacked}, {_T('P'), IdProprietary}};

template <std::size_t N> CString TextOf(const LetterText (&table)[N], TCHAR letter)
{
    for (const LetterText& row : table)
        if (row.letter == letter)
            return LoadResString(row.id);
    return CString();
}

// The inverse of TextOf. The first row whose loaded word matches wins, so if a translation gave
// two rows the same word, the later letter could not be reached.
template <std::size_t N> TCHAR LetterOf(const LetterText (&table)[N], const CString& text)
{
    for (const LetterText& row : table)
        if (text == LoadResString(row.id))
            return row.letter;
    return 0;
}

} // namespace

CString GetAppVersionText()
{
    CString text;
    text.Format(_T("%d.%d.%d.%d"), AppVersion[0], AppVersion[1], AppVersion[2], AppVersion[3]);
    if constexpr (sizeof(void*) == 8)
        text += _T(" 64-bit");
    return text;
}

void GetPriceTypeText(const COrderUpdateItem& order, CString& price, double& second, CString& type)
{
    PriceTypeText(order, price, second, type);
}

void GetPriceTypeText(const COrderMsg& order, CString& price, double& second, CString& type)
{
    PriceTypeText(order, price, second, type);
}

bool IsOpenOrderStatus(int status)
{
    // PendingReplace, Calculated, Stopped, Suspended, PartiallyFilled,
    // Replaced, New, PendingNew, AcceptedForBidding, Adjusted, Statused.
    constexpr unsigned OpenStates = 0x3ECD4;
    // The range test comes before the shift because shifting by a negative count or by the type's
    // full width is undefined. Status 4 finds its bit set and is open; status 5 finds a clear bit
    // and is not.
    return status >= 0 && status <= 17 && ((OpenStates >> status) & 1) != 0;
}

CString GetUrgencyText(int level)
{
    if (level < 1 || level > 10)
        return CString();
    // Levels 1 to 3 are passive, 4 to 6 neutral and 7 to 10 aggressive.
    const UINT id = level <= 3 ? IdPassive : (level <= 6 ? IdNeutral : IdAggressive);
    CString text;
    text.Format(_T("%s (%d)"), LoadResString(id).GetString(), level);
    return text;
}

int ParseUrgencyText(const CString& text)
{
    // Builds the text of each level and compares it whole, number included, so this follows any
    // change to the format or the translation in GetUrgencyText.
    for (int level = 1; level <= 10; ++level)
        if (text == GetUrgencyText(level))
            return level;
    return 0;
}

int ParseAlgoLevelText(const CString& text)
{
    // The letter field carries a number here, not a character. High and Extreme share 10, so the
    // level alone cannot tell which word was chosen.
    const LetterText levels[] = {{1, IdLow}, {5, IdMedium}, {10, IdHigh}, {10, IdExtreme}};
    for (const LetterText& row : levels)
        if (text == LoadResString(row.id))
            return row.letter;
    return 0;
}

CString GetAlgoParamText(const CString& code, const CString& strategy, const CString& dest)
{
    const CodeWord* row = FindByCode(RuleFor(strategy, dest, false), code);
    return row ? CString(row->word) : code;
}

CString GetAlgoParamCode(const CString& text, const CString& strategy, const CString& dest)
{
    const AlgoRule rule = RuleFor(strategy, dest, true);
    // Tested ahead of the table, where "High" would always find "H" first. Other rules keep their
    // own code for the same word: ITG sends "8" and DASH sends "3".
    if (rule == AlgoRule::Other && text == _T("High"))
        return strategy == _T("GETDONE") ? _T("G") : _T("H");
    // The first matching row decides, so "Medium" under the Other rule is sent as "M", although
    // "S" is also displayed as "Medium".
    const CodeWord* row = FindByWord(rule, text);
    return row ? CString(row->code) : text;
}

CString GetStationTypeText(TCHAR type)
{
    return TextOf(StationTypes, type);
}

TCHAR ParseStationTypeText(const CString& text)
{
    return LetterOf(StationTypes, text);
}

CString StationBackingCodeToString(TCHAR code)
{
    return TextOf(StationBackings, code);
}

TCHAR ParseStationBackingText(const CString& text)
{
    return LetterOf(StationBackings, text);
}

CString FuturesMonthCodeToString(TCHAR letter)
{
    static constexpr TCHAR Months[] = _T("FGHJKMNQUVXZ");
    const TCHAR upper = static_cast<TCHAR>(std::towupper(static_cast<wint_t>(letter)));
    // Stops at 12 so that the array's terminating null is not compared; a zero letter therefore
    // gives the unknown text. For 'h', the upper-case 'H' is at index 2 and loads id 3070.
    for (UINT month = 0; month < 12; ++month)
        if (upper == Months[month])
            return LoadResString(IdJanuary + month);
    return LoadResString(IdUnknownMonth);
}
