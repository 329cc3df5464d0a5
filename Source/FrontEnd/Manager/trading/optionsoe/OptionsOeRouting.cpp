/*
 * Translates exchange letters to names and back, and steers one contract's messages into its
 * montage. A level 2 quote passes the symbol compare, the entitlement and the name lookup, and is
 * then copied into the shared `Work` message that updates the rows; a level 1 quote is merely
 * classified for the caller. An empty name is the sign to skip a side, whether the code is unknown
 * or the exchange is switched off. Book updates are filtered and copied into `BookWork` here, and
 * the header's template applies them. `Work` and `BookWork` are overwritten by later messages, so
 * their contents hold just for the current one.
 */
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeRouting.h"

#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"

const std::array<COptionsExchange, COptionsOeExchanges::Count>& COptionsOeExchanges::Table()
{
    // In the order of the "Exchanges" key.
    static const std::array<COptionsExchange, Count> table = {{
        {L'A', 3233, nullptr, 0},  {L'B', 3243, nullptr, 1}, {L'C', 3239, nullptr, 2},   {L'I', 3242, nullptr, 3},
        {L'N', 3237, nullptr, 4},  {L'X', 3238, nullptr, 5}, {L'Q', 3236, nullptr, 6},   {L'Z', 2960, nullptr, 7},
        {L'W', 0, L"C2", 8},       {L'T', 0, L"NQBX", 9},    {L'M', 0, L"MIAX", 10},     {L'H', 0, L"GEM", 11},
        {L'J', 0, L"MCRY", 12},    {L'E', 0, L"EDGO", 13},   {L'S', 0, L"MPRL", 14},     {L'd', 0, L"EMLD", 15},
        {L'v', 0, L"MEMX", 16},
    }};
    return table;
}

COptionsOeExchanges::COptionsOeExchanges()
{
    Shown.fill(true);
    // Until the resource texts are loaded, the names of the table's
    // English texts.
    static const wchar_t* const english[] = {L"AMEX", L"BOSX", L"CBOE", L"ISE", L"PSEX", L"PHLX", L"NASD", L"BATS"};
    // `english` has eight texts for the eight rows with a `NameId`, which therefore have to stay
    // first in the table. Row 8 has id 0 and takes its literal, "C2".
    for (size_t i = 0; i < Count; ++i)
        m_names[i] = Table()[i].NameId != 0 ? CString(english[i]) : CString(Table()[i].Literal);
}

// Returns a reference to a member, so a lookup copies no string; the reference is good as long as
// this object lives and its names are not reloaded.
const CString& COptionsOeExchanges::CodeToName(wchar_t code) const
{
    for (size_t i = 0; i < Count; ++i) {
        if (Table()[i].Code != code)
            continue;
        if (code == L'B' && Brazil)
            return m_brazil;
        // The name goes by table position, the switch by `Flag`: 'C' sits at position 2 with flag
        // 2 and gives `m_names[2]` while `Shown[2]` is on.
        return Shown[static_cast<size_t>(Table()[i].Flag)] ? m_names[i] : m_none;
    }
    return m_none;
}

// Ignores `Shown`, so the name of a switched-off exchange still gives its code.
wchar_t COptionsOeExchanges::NameToCode(const CString& name) const
{
    if (name == m_brazil)
        return L'B';
    for (size_t i = 0; i < Count; ++i)
        if (m_names[i] == name)
            return Table()[i].Code;
    return 0;
}

void COptionsOeRouter::SetBookSymbol(const CString& symbol)
{
    // Converted once here, so that the compare made for each message needs no conversion.
    m_book = qel::WideToAnsi(symbol);
}

void COptionsOeRouter::SetUnderlyingBase(const CString& symbol)
{
    m_underlying = qel::WideToAnsi(symbol);
}

OptionsOeRoute COptionsOeRouter::OnQuote(const CQuoteMsg& quote)
{
    if (quote.Level == 2) {
        // The contract's exchanges: the one compare that turns other
        // symbols away comes first.
        if (!IsBookSymbol(quote.Sym) || !Entitlements.IsEntitled(quote.ExchangeId))
            return OptionsOeRoute::Ignored;
        // Through unsigned char, so that a code above 0x7F is not sign-extended into a different
        // wide character.
        const CString& bidName = Exchanges.CodeToName(static_cast<unsigned char>(quote.BidMarket));
        const CString& askName = Exchanges.CodeToName(static_cast<unsigned char>(quote.AskMarket));
        if (bidName.IsEmpty() && askName.IsEmpty())
            return OptionsOeRoute::Ignored;
        // The copy comes first; the price keys below then replace the bid and ask it carries.
        Work.SetFromQuote(quote);
        COptionsOeMontage::Row* rows[2] = {};
        if (!bidName.IsEmpty()) {
            Work.BidPrice = qel::optionsoe::BidKey(quote.BidPrice, RoundBidAskPrice, Decimals);
            if (ExchangeView)
                rows[0] = m_montage.UpdateExchRowFromQuote(Work, bidName, true);
            else
                m_montage.UpdateBidFromQuote(Work, bidName);
        }
        if (!askName.IsEmpty()) {
            Work.AskPrice = qel::optionsoe::AskKey(quote.AskPrice, RoundBidAskPrice, Decimals);
            if (ExchangeView)
                rows[1] = m_montage.UpdateExchRowFromQuote(Work, askName, false);
            else
                m_montage.UpdateAskFromQuote(Work, askName);
        }
        // Empty rows are dropped after both sides are in, since a row whose bid has just gone may
        // still have an ask. Both sides can share one row, and the compare keeps it from being
        // dropped twice.
        if (ExchangeView) {
            m_montage.DropEmptyExchRow(rows[0]);
            if (rows[1] != rows[0])
                m_montage.DropEmptyExchRow(rows[1]);
        }
        return OptionsOeRoute::Montage;
    }
    if (quote.Level != 1 || !Entitlements.IsEntitled(quote.ExchangeId))
        return OptionsOeRoute::Ignored;
    // The underlying is tested first and so wins if both symbols are the same.
    if (!m_underlying.IsEmpty() && quote.Sym == m_underlying)
        return OptionsOeRoute::UnderlyingQuote;
    if (IsBookSymbol(quote.Sym))
        return OptionsOeRoute::ContractQuote;
    return OptionsOeRoute::Ignored;
}

bool COptionsOeRouter::TakeBookUpdate(const CBookUpdateMsg& update)
{
    if (!IsBookSymbol(update.Sym))
        return false;
    // `BookWork` is filled for other display types too; the result alone tells the caller whether
    // to apply it.
    BookWork.SetFromBookUpdate(update, true);
    BookWork.LevelPrice = BookWork.Price;
    return update.DisplayType == 4;
}
