/*
 * Translates between one-character codes and display words, with one table per code family read in
 * both directions. CodeToWord searches by code and WordToCode by word; both take a row's word from
 * WordOf, so what one writes the other recognises while the language stays the same. The exported
 * functions choose the table, the text source, the case rule and the answer for an unknown value.
 * Price types go through a switch, and one way only.
 */
#include "FrontEnd/Manager/framework/controls/GuiCodes.h"

#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/Resource.h"

#include <span>

QEL_USE_RESOURCES(ControlStrings);

namespace {

// One code and its word; id 0: the English word in every language.
struct CodeRow {
    TCHAR code;
    // Handed to LoadControlText along with the id, and the word itself when the id is 0.
    const wchar_t* english;
    UINT id;
};

// Rows in the order in which a word is looked up.
constexpr CodeRow kOrderSides[] = {
    {'B', L"BUY", 2709}, {'S', L"SELL", 2710}, {'T', L"SSHRT", 2711}, {'C', L"BUY CVR", 3232},
    {'E', L"SSHRT EX", 2908}, {'M', L"BUY-", 2906}, {'P', L"SELL+", 2907},
};
// The codes match those of kOrderSides but the words differ, so a word must be looked up in the
// table it came from: "BUY" is unknown here.
constexpr CodeRow kTradeSides[] = {
    {'B', L"BOT", 3791}, {'S', L"SLD", 3792}, {'T', L"SLD SHRT", 3793}, {'C', L"BOT CVR", 3797},
    {'E', L"SLD SHRT EX", 3796}, {'M', L"BOT-", 3794}, {'P', L"SLD+", 3795},
};
constexpr CodeRow kAcctTypes[] = {{'A', L"Agency", 6610}, {'P', L"Principal", 6611}};
constexpr CodeRow kAcctClasses[] = {
    {'A', L"CTI 3 Other Member", 6619}, {'B', L"CTI 4 Non-Member", 6620}, {'C', L"Cash", 6612},
    {'D', L"DVP/RVP", 6614}, {'F', L"Firm", 6613}, {'H', L"CTI 2 Firm's Prop Acct", 6618},
    {'I', L"Cash When Issued", 6616}, {'M', L"Margin", 3599}, {'N', L"Inventory", 7379},
    {'O', L"CTI 1 Member's Own Acct", 6617}, {'P', L"Portfolio Margin", 0}, {'S', L"Short Sale", 6615},
};
constexpr CodeRow kOrigins[] = {
    {'A', L"1 - Customer", 6625}, {'B', L"2 - House", 6626}, {'C', L"Customer/Retail", 6621},
    {'E', L"FINRA Member", 7412}, {'F', L"Firm/Proprietary", 6623}, {'L', L"Affiliate", 7413},
    {'M', L"MarketMaker/Wholesale", 6622}, {'N', L"ECN", 6899}, {'P', L"Professional", 6624},
};
// The letter is not always the word's initial: 'P' is Market, 'M' is Mid Market and 'R' is
// Primary.
constexpr CodeRow kPegTypes[] = {
    {'R', L"Primary", 6538}, {'P', L"Market", 6539}, {'M', L"Mid Market", 6540}, {'T', L"Best", 6541},
};

// Which texts a table's words come from.
enum class Source { ModuleWhenSet, StringTable };

// The id is tested first, because a row with id 0 has no string to load; "Portfolio Margin" is
// such a row and stays English under either source.
CString WordOf(const CodeRow& row, Source source)
{
    if (row.id == 0)
        return row.english;
    if (source == Source::StringTable)
        return LoadResString(row.id);
    return LoadControlText(row.id, row.english);
}

CString CodeToWord(std::span<const CodeRow> table, TCHAR code, Source source, LPCTSTR unknown)
{
    for (const CodeRow& row : table)
        if (row.code == code)
            return WordOf(row, source);
    return unknown;
}

// Words are fetched again on each call, so the text is compared with the words of the current
// language. A null text is compared as an empty one.
TCHAR WordToCode(std::span<const CodeRow> table, LPCTSTR text, Source source, bool anyCase, TCHAR unknown)
{
    const CString wanted = text != nullptr ? text : L"";
    for (const CodeRow& row : table) {
        const CString word = WordOf(row, source);
        // The whole word must match, blanks and signs included: "BUY" finds 'B' and "BUY-" finds
        // 'M'.
        if (anyCase ? word.CompareNoCase(wanted) == 0 : word == wanted)
            return row.code;
    }
    return unknown;
}

} // namespace

CString QelGuiOrderSideCodeToString(TCHAR code) { return CodeToWord(kOrderSides, code, Source::ModuleWhenSet, L"???"); }
CString QelGuiTradeSideCodeToString(TCHAR code) { return CodeToWord(kTradeSides, code, Source::ModuleWhenSet, L"???"); }
CString QelGuiAcctTypeCodeToString(TCHAR code) { return CodeToWord(kAcctTypes, code, Source::ModuleWhenSet, L""); }
CString QelGuiAcctClassCodeToString(TCHAR code) { return CodeToWord(kAcctClasses, code, Source::ModuleWhenSet, L""); }
CString QelGuiOriginCodeToString(TCHAR code) { return CodeToWord(kOrigins, code, Source::ModuleWhenSet, L""); }
CString PegTypeToString(TCHAR code) { return CodeToWord(kPegTypes, code, Source::StringTable, L"???"); }

TCHAR QelGuiOrderSideStringToCode(LPCTSTR text) { return WordToCode(kOrderSides, text, Source::ModuleWhenSet, false, '?'); }
TCHAR QelGuiTradeSideStringToCode(LPCTSTR text) { return WordToCode(kTradeSides, text, Source::ModuleWhenSet, false, '?'); }
TCHAR QelGuiAcctTypeStringToCode(LPCTSTR text) { return WordToCode(kAcctTypes, text, Source::ModuleWhenSet, false, 0); }
TCHAR QelGuiAcctClassStringToCode(LPCTSTR text) { return WordToCode(kAcctClasses, text, Source::ModuleWhenSet, false, 0); }
TCHAR QelGuiOriginStringToCode(LPCTSTR text) { return WordToCode(kOrigins, text, Source::ModuleWhenSet, true, 0); }
TCHAR PegTypeToChar(const CString& text) { return WordToCode(kPegTypes, text, Source::StringTable, false, 0); }

CString qel::controls::PriceTypeToString(int priceType)
{
    switch (priceType) {
    case PriceTypeMkt: return LoadResString(IdsPriceMkt);
    case PriceTypeMktClo: return LoadResString(IdsPriceMktClo);
    // Two price types share this word, so the type cannot be recovered from the text alone.
    case PriceTypeLmtClo:
    case PriceTypeClo: return LoadResString(IdsPriceClo);
    case PriceTypeLmtStp: return LoadResString(IdsPriceStp);
    case PriceTypeLmtStpLmt: return LoadResString(IdsPriceStpLmt);
    case PriceTypePegged: return LoadResString(IdsPricePeg);
    case PriceTypeMtl: return LoadResString(IdsPriceMtl);
    case PriceTypeFunari: return L"FUNARI";
    // PriceTypeMktOb and PriceTypeMktWow end here too, although IsMarketOrder accepts them.
    default: return CString();
    }
}

// The three side tests split the seven side codes without overlap: a short sale is not a sell
// order here, so code that means both must ask both.
bool IsBuyOrder(TCHAR side) { return side == 'B' || side == 'C' || side == 'M'; }
bool IsSellOrder(TCHAR side) { return side == 'P' || side == 'S'; }
bool IsShortOrder(TCHAR side) { return side == 'E' || side == 'T'; }

bool IsMarketOrder(int priceType)
{
    // The range test relies on the four market types having the adjacent values 1 to 4; Mtl lies
    // outside and is tested by itself.
    return (priceType >= PriceTypeMkt && priceType <= PriceTypeMktWow) || priceType == PriceTypeMtl;
}

bool IsTrader(TCHAR stationType) { return stationType == 'T'; }

bool IsValidStationType(TCHAR stationType, TCHAR required)
{
    switch (required) {
    case 'M': return stationType == '*' || stationType == 'M';
    case 'S': return true;
    case 'T': return stationType == '*';
    default: return false;
    }
}

int TifCodeToSeconds(TCHAR tif)
{
    switch (tif) {
    case '3': return 180;
    case '5': return 300;
    // 0 says that the code has no lifetime in this table; it is not a duration to count down from.
    default: return 0;
    }
}
