// The options exchanges by code letter and by name, and the routing of the
// pushed quotes and book entries of one contract into its montage.
// Toolkit-free: the frame owns one router and hands it every QuoteMsg and
// BookUpdateMsg; a quote of another symbol is refused by one compare.
#pragma once

#include "FrontEnd/Manager/core/base/QuoteEntitlements.h"
#include "FrontEnd/Manager/core/cache/LevelTwoInfo.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeMontage.h"

#include <array>

class CBookUpdateMsg;

// The seventeen options exchanges. `Flag` is the exchange's place in the
// window's "Exchanges" key; a name shows only while its flag is on.
struct COptionsExchange {
    wchar_t Code;
    UINT NameId; // 0: `Literal`
    const wchar_t* Literal;
    int Flag;
};

class COptionsOeExchanges {
public:
    static constexpr int Count = 17;
    static const std::array<COptionsExchange, Count>& Table();

    // The names as shown: the resource texts `load` gives, the literals.
    template <class Load> void LoadNames(Load&& load)
    {
        for (size_t i = 0; i < Count; ++i)
            m_names[i] = Table()[i].NameId != 0 ? CString(load(Table()[i].NameId)) : CString(Table()[i].Literal);
    }
    // The flags in the order of the "Exchanges" key.
    std::array<bool, Count> Shown{};
    bool Brazil = false;

    COptionsOeExchanges();
    // Empty for an unknown code or an exchange switched off; "BVMF" for
    // B on a Brazilian contract, whatever its flag.
    const CString& CodeToName(wchar_t code) const;
    // Every name of the table ("BVMF" and the B name give B); 0 for others.
    wchar_t NameToCode(const CString& name) const;

private:
    std::array<CString, Count> m_names;
    CString m_brazil = L"BVMF";
    CString m_none;
};

// What the router did with a message.
enum class OptionsOeRoute { Ignored, UnderlyingQuote, ContractQuote, Montage };

class COptionsOeRouter {
public:
    explicit COptionsOeRouter(COptionsOeMontage& montage) : m_montage(montage) {}

    // The symbols compared (kept as the messages carry them).
    void SetBookSymbol(const CString& symbol);
    void SetUnderlyingBase(const CString& symbol);
    const CStringA& BookSymbol() const { return m_book; }

    CQuoteEntitlements Entitlements;
    COptionsOeExchanges Exchanges;
    bool ExchangeView = false;
    bool RoundBidAskPrice = false;
    int Decimals = 2;

    OptionsOeRoute OnQuote(const CQuoteMsg& quote);
    // Display type 4 entries of the book symbol; `broker` names the entry's
    // participant on the underlying's market.
    template <class Broker> OptionsOeRoute OnBookUpdate(const CBookUpdateMsg& update, Broker&& broker);
    bool IsBookSymbol(const CStringA& symbol) const { return !m_book.IsEmpty() && symbol == m_book; }

    COptionsOeQuoteMsg Work;
    CL2BookMsg BookWork;

private:
    bool TakeBookUpdate(const CBookUpdateMsg& update);
    COptionsOeMontage& m_montage;
    CStringA m_book;
    CStringA m_underlying;
};

template <class Broker> OptionsOeRoute COptionsOeRouter::OnBookUpdate(const CBookUpdateMsg& update, Broker&& broker)
{
    if (!TakeBookUpdate(update))
        return OptionsOeRoute::Ignored;
    if (BookWork.Side == 'S')
        m_montage.ApplyAskBookUpdate(BookWork, broker(BookWork.ParticipantId));
    else
        m_montage.ApplyBidBookUpdate(BookWork, broker(BookWork.ParticipantId));
    return OptionsOeRoute::Montage;
}
