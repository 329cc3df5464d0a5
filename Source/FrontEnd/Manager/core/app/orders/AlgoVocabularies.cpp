/*
 * Translates algo parameter values between the codes an order carries and the words shown for
 * them. Each vocabulary is one constant table read in both directions, by code in ToWord and by
 * word in ToCode, and the public functions mostly just pick the table. A value missing from its
 * table comes back unchanged instead of failing, so callers get no separate sign of a miss.
 * Aggression is the exception to one table per vocabulary: it has two, chosen by strategy or tried
 * in turn.
 */
#include "FrontEnd/Manager/core/app/orders/AlgoVocabularies.h"

#include <span>

namespace {

struct CodeWord {
    LPCTSTR code;
    LPCTSTR word;
};

CString ToWord(std::span<const CodeWord> table, const CString& code)
{
    for (const CodeWord& row : table)
        if (code == row.code)
            return row.word;
    return code;
}

// Handing back an unlisted word lets a text that is already a code, such as "XNYS", pass through
// intact. AlgoAggressionStringToCode also relies on it to notice a miss.
CString ToCode(std::span<const CodeWord> table, const CString& word)
{
    for (const CodeWord& row : table)
        if (word == row.word)
            return row.code;
    return word;
}

const CodeWord Urgencies[] = {{_T("1"), _T("Low")}, {_T("2"), _T("Medium")}, {_T("3"), _T("High")},
                              {_T("4"), _T("Auction Only")}};
const CodeWord Benchmarks[] = {
    {_T("MeanClose"), _T("% of mean close")}, {_T("PctAdv"), _T("% of full day ADV")}, {_T("PctOrder"), _T("% of order size")}};
const CodeWord Openings[] = {{_T("C"), _T("Cancel back")}, {_T("P"), _T("Queue - primary open")},
                             {_T("Q"), _T("Queue - market open")}, {_T("T"), _T("Trade on arrival")}};
// Shares its codes with Aggressions but not all of its words: "3" is "Custom" here and "Normal"
// there, so a code can't be worded without knowing the strategy.
const CodeWord SensorDarkAggressions[] = {{_T("1"), _T("Passive")}, {_T("2"), _T("Medium")}, {_T("3"), _T("Custom")},
                                          {_T("4"), _T("Aggressive")}, {_T("5"), _T("Ultra")}};
const CodeWord Aggressions[] = {{_T("1"), _T("Passive")}, {_T("2"), _T("Mid")}, {_T("3"), _T("Normal")},
                                {_T("4"), _T("Aggressive")}, {_T("5"), _T("Most Aggressive")}};
const CodeWord Prices[] = {{_T("1"), _T("Mid-point")}, {_T("2"), _T("Full spread")}};
const CodeWord Auctions[] = {{_T("D"), _T("D-Quote")}, {_T("I"), _T("Imbalance order")}, {_T("L"), _T("LOO2LMT")}};
const CodeWord Venues[] = {{_T("A"), _T("AMEX")}, {_T("39"), _T("ARCA")}, {_T("54"), _T("BATS")},
                           {_T("IEXG"), _T("IEX")}, {_T("O"), _T("NASDAQ")}, {_T("XNYS"), _T("NYSE")}};
// Repeats the six rows of Venues with the same codes and adds six more; a change to a shared venue
// belongs in both tables.
const CodeWord VenueList[] = {{_T("A"), _T("AMEX")},           {_T("39"), _T("ARCA")},        {_T("54"), _T("BATS")},
                              {_T("85"), _T("BATS BYX")},      {_T("57"), _T("Direct Edge")}, {_T("56"), _T("Direct Edge X")},
                              {_T("IEXG"), _T("IEX")},         {_T("O"), _T("NASDAQ")},       {_T("70"), _T("NASDAQ BX")},
                              {_T("XPSX"), _T("NASDAQ PSX")},  {_T("XNYS"), _T("NYSE")},      {_T("XCHI"), _T("Chicago SE")}};

} // namespace

CString AlgoUrgencyCodeToString(const CString& code) { return ToWord(Urgencies, code); }
CString AlgoUrgencyStringToCode(const CString& text) { return ToCode(Urgencies, text); }
CString AlgoBenchmarkCodeToString(const CString& code) { return ToWord(Benchmarks, code); }
CString AlgoBenchmarkStringToCode(const CString& text) { return ToCode(Benchmarks, text); }
CString AlgoOpeningCodeToString(const CString& code) { return ToWord(Openings, code); }
CString AlgoOpeningStringToCode(const CString& text) { return ToCode(Openings, text); }

CString AlgoAggressionCodeToString(const CString& code, const CString& strategy)
{
    return ToWord(strategy == _T("SENSORDARK") ? std::span<const CodeWord>(SensorDarkAggressions)
                                               : std::span<const CodeWord>(Aggressions),
                  code);
}

// No strategy is needed in this direction: the words found in both tables, "Passive" and
// "Aggressive", have the same codes, 1 and 4, in each.
CString AlgoAggressionStringToCode(const CString& text)
{
    const CString code = ToCode(SensorDarkAggressions, text);
    // No row has a code equal to its word, so an unchanged text means the first table missed.
    // "Mid" misses there and gets "2" from the second; a text in neither comes back as it was.
    return code == text ? ToCode(Aggressions, text) : code;
}

CString AlgoPriceCodeToString(const CString& code) { return ToWord(Prices, code); }
CString AlgoPriceStringToCode(const CString& text) { return ToCode(Prices, text); }
CString AlgoAuctionCodeToString(const CString& code) { return ToWord(Auctions, code); }
CString AlgoAuctionStringToCode(const CString& text) { return ToCode(Auctions, text); }
CString AlgoVenueCodeToString(const CString& code) { return ToWord(Venues, code); }
CString AlgoVenueStringToCode(const CString& text) { return ToCode(Venues, text); }
CString AlgoVenueListCodeToString(const CString& code) { return ToWord(VenueList, code); }
CString AlgoVenueListStringToCode(const CString& text) { return ToCode(VenueList, text); }
