/*
 * Translates the one-letter and numeric codes of orders and quotes into display texts or other
 * codes, and answers small questions about symbols, accounts and stations. Plain functions work
 * from their arguments, with fixed tables or string resources behind them; the CGlobal methods
 * also use the shared Cache, Settings and CmdLine. Letter flags go both ways, so the letters
 * written by one function must stay those the others look for.
 */
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Gui/Resource.h"

#include <algorithm>

QEL_USE_RESOURCES(SymbolHelpers);

namespace {

// `equity` is the name for instrument 'E', `other` the name for every other instrument.
struct ExchangeName {
    char code;
    const wchar_t* equity;
    const wchar_t* other;
};

// Codes are case-sensitive: 'V' is IEX but 'v' is MEMX. The instrument matters for some rows: 'W'
// is CBOE for 'E' and C2 otherwise.
constexpr ExchangeName Exchanges[] = {
    {'A', L"AMEX", L"AMEX"}, {'B', L"NQBX", L"NQBX"},   {'C', L"NSX", L"CBOE"},
    {'D', L"ADFN", L"ADFN"}, {'E', L"EDGO", L"EDGO"},   {'F', L"MCRY", L"MCRY"},
    {'G', L"MIAX", L"MIAX"}, {'H', L"GEM", L"GEM"},     {'I', L"ISE", L"ISE"},
    {'J', L"EDGA", L"MCRY"}, {'K', L"EDGX", L"EDGX"},   {'L', L"LTSE", L"LTSE"},
    {'M', L"CHX", L"MIAX"},  {'N', L"NYSE", L"PSEX"},   {'O', L"MEMX", L"MEMX"},
    {'v', L"MEMX", L"MEMX"}, {'P', L"ARCA", L"ARCA"},   {'Q', L"NASD", L"NASD"},
    {'U', L"NASD", L"NASD"}, {'u', L"NASD", L"NASD"},   {'R', L"NQBX Options", L"NQBX Options"},
    {'S', L"MPRL", L"MPRL"}, {'T', L"NASD", L"NQBX"},   {'V', L"IEX", L"IEX"},
    {'W', L"CBOE", L"C2"},   {'X', L"NQPX", L"PHLX"},   {'Y', L"BYX", L"BYX"},
    {'Z', L"BATS", L"BATS"}, {'c', L"CBOE", L"CBOE"},   {'d', L"EMLD", L"EMLD"},
};

CString TextOr(UINT id, const wchar_t* fallback)
{
    // The fallback keeps a label visible when the current resource module lacks the string.
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(fallback) : text;
}

} // namespace

CString GetExchangeName(char exchange, char instrument)
{
    for (const ExchangeName& e : Exchanges)
        if (e.code == exchange)
            return instrument == 'E' ? e.equity : e.other;
    // An unknown code is shown as itself. Going through unsigned char keeps a code above 127 from
    // being sign-extended into a different wide character.
    return CString(static_cast<wchar_t>(static_cast<unsigned char>(exchange)));
}

CString GetIntlExchangeName(char exchange)
{
    // Kept apart from the Exchanges table because the letters overlap: 'A' is ASX here and AMEX
    // there.
    switch (exchange) {
    case 'A': return TextOr(3457, L"ASX");
    case 'M': return TextOr(3244, L"MEX");
    case 'T': return TextOr(3245, L"TSX");
    case 'V': return TextOr(3246, L"VSX");
    default: return CString(static_cast<wchar_t>(static_cast<unsigned char>(exchange)));
    }
}

bool IsOrderBeingReplaced(const COrderUpdateItem& order, const COrderMsg& message)
{
    return CBaseCache::IsReplacedOrder(order, &message);
}

bool CheckInstrumentCode(int value, char instrument)
{
    // For 'O' any positive value passes; for other instruments 70 and 78 are refused as well, so
    // 70 is accepted with 'O' but not with 'E'.
    if (instrument == 'O')
        return value > 0;
    return value > 0 && value != 70 && value != 78;
}

CString GetOpenCloseText(TCHAR c)
{
    if (c == _T('C'))
        return TextOr(6543, L"CLOSE");
    if (c == _T('O'))
        return TextOr(6542, L"OPEN");
    return CString();
}

char SideToChar(int side)
{
    switch (side) {
    case 1: return 'B';
    case 2: return 'S';
    case 3: return 'T';
    case 4: return 'M';
    case 5: return 'P';
    case 6: return 'E';
    case 57: return 'C';
    // Zero means that the side has no letter; it is the NUL character, so test for it before
    // adding the result to a text.
    default: return 0;
    }
}

char PriceTypeToPegChar(int priceType)
{
    // These letters overlap those of SideToChar: 'M' is price type 8 here but side 4 there, so the
    // two results must not be mixed.
    switch (priceType) {
    case 6: return 'R';
    case 7: return 'P';
    case 8: return 'M';
    case 9: return 'T';
    default: return 0;
    }
}

CString FormatLetterFlags(bool allOrNone, bool doNotReduce, bool doNotIncrease)
{
    CString text;
    if (doNotIncrease)
        text += L"E ";
    if (doNotReduce)
        text += L"F ";
    if (allOrNone)
        text += L"G";
    // Removes the blank left behind when G is not set: E alone is built as "E " and becomes "E".
    text.Trim();
    return text;
}

void ParseLetterFlags(const CString& letters, bool& allOrNone, bool& doNotReduce, bool& doNotIncrease)
{
    // Only the presence of each capital letter counts, so order and blanks do not matter.
    allOrNone = letters.Find(L'G') >= 0;
    doNotReduce = letters.Find(L'F') >= 0;
    doNotIncrease = letters.Find(L'E') >= 0;
}

void SetLetterFlag(CString& letters, TCHAR letter, bool on)
{
    if (!on) {
        letters.Remove(letter);
    } else if (letters.Find(letter) < 0) {
        // The letter is added once, at the end, so the order can differ from FormatLetterFlags. On
        // an empty text this gives " G", which the final Trim turns into "G".
        letters += L' ';
        letters += letter;
    }
    letters.Trim();
}

// ------------------------------------------------------------ the global object

CString CGlobal::GetUnderlyingRoot(const CString& symbol) const
{
    const int blank = symbol.Find(L' ');
    if (blank >= 0)
        return symbol.Left(blank);
    const int dot = symbol.Find(L'.');
    const CString before = dot >= 0 ? symbol.Left(dot) : symbol;
    // Tested on the whole symbol, because the suffix cut from `before` is what decides.
    if (IsBrazilSymbol(symbol))
        return before;
    // Drops the last three characters before the dot, so "ABCZ24.XX" gives "ABC"; three or fewer
    // leave nothing and give an empty text.
    return before.GetLength() > 3 ? before.Left(before.GetLength() - 3) : CString();
}

double CGlobal::GetFxRate(const CString& symbol, char instrument, CAcctItem& account, CQuoteInfo* quote,
                          CQuoteRqstMsg* request, bool* ok, const CString& defaultCurrency)
{
    return Cache.GetFxRate(symbol, instrument, account, quote, request, ok, defaultCurrency);
}

double CGlobal::GetSymbolFxRate(const CString& symbol, char instrument, const CString& account, CQuoteInfo* quote,
                                const CString& defaultCurrency)
{
    CAcctItem* record = Cache.FindAccount(account);
    // An account the cache does not know gives 1.0, which leaves amounts unconverted.
    return record != nullptr ? GetFxRate(symbol, instrument, *record, quote, nullptr, nullptr, defaultCurrency) : 1.0;
}

bool CGlobal::MatchesCxlAllByTrader(const CString& station) const
{
    // With the setting off every station matches; with it on, only the one equal to this program's
    // m_strPid.
    return !Settings.CxlAllByTrader || station == CString(CmdLine.m_strPid);
}
