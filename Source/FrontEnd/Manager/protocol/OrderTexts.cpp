/*
 * Translates the codes of an order into the texts shown to a user, and where a form has a way
 * back, the texts into codes. Most pairs of functions share one table and the two searches
 * CodeToText and TextToCode, so a new row works in both directions at once. Order prices, option
 * symbols and time-in-force need more than a lookup, since flags or other fields change the
 * wording. Unknown input yields a fallback value rather than an error.
 */
#include "FrontEnd/Manager/protocol/OrderTexts.h"

#include "FrontEnd/Manager/protocol/Price.h"

#include <cstring>

namespace {

struct CodeText {
    char code;
    const char* text;
};

// The table size is deduced from the array, so rows can be added without keeping a count. The
// first matching row wins.
template <std::size_t N> const char* CodeToText(const CodeText (&table)[N], char code, const char* fallback)
{
    for (const CodeText& row : table)
        if (row.code == code)
            return row.text;
    return fallback;
}

// The text must match exactly, case and blanks included. Null is searched as an empty text, which
// none of the tables holds, and so gives the fallback.
template <std::size_t N> char TextToCode(const CodeText (&table)[N], const char* text, char fallback)
{
    if (!text)
        text = "";
    for (const CodeText& row : table)
        if (std::strcmp(row.text, text) == 0)
            return row.code;
    return fallback;
}

const CodeText kTifs[] = {
    {'D', "DAY"}, {'A', "AEX"}, {'G', "GTC"}, {'X', "GTX"}, {'F', "FOK"}, {'I', "IOC"},
    {'O', "OPG"}, {'1', "OS"}, {'E', "EXT"}, {'N', "NOW"}, {'C', "CHXP"}, {'T', "GTD"},
};

// Uses the same seven codes as kTradeSides; the two differ in wording, an order to be done against
// a trade done. A new side needs a row in both.
const CodeText kOrderSides[] = {
    {'B', "BUY"}, {'C', "BUY CVR"}, {'E', "SSHRT EX"}, {'M', "BUY-"},
    {'P', "SELL+"}, {'S', "SELL"}, {'T', "SSHRT"},
};

const CodeText kTradeSides[] = {
    {'B', "BOT"}, {'C', "BOT CVR"}, {'E', "SLD SHRT EX"}, {'M', "BOT-"},
    {'P', "SLD+"}, {'S', "SLD"}, {'T', "SLD SHRT"},
};

const CodeText kAcctTypes[] = {
    {'A', "Individual"}, {'B', "Joint Tenancy WROS"}, {'C', "Joint Tenants in Common"},
    {'D', "Joint Tenants by the Entirety"}, {'E', "Trust"}, {'F', "IRA Traditional"},
    {'G', "IRA Roth"}, {'H', "IRA Rollover"}, {'I', "IRA SEP"}, {'J', "IRA Simple"},
    {'K', "IRA Beneficiary"}, {'L', "LLC"}, {'M', "Corporate"}, {'N', "Partnership"},
    {'O', "UGMA"}, {'P', "UTMA"},
};

const CodeText kAcctCapacities[] = {{'A', "Agency"}, {'P', "Principal"}};

const CodeText kAcctClasses[] = {
    {'A', "CTI 3 Other Member"}, {'B', "CTI 4 Non-Member"}, {'C', "Cash"}, {'D', "DVP/RVP"},
    {'F', "Firm"}, {'H', "CTI 2 Firm's Prop Acct"}, {'I', "Cash When Issued"}, {'M', "Margin"},
    {'O', "CTI 1 Member's Own Acct"}, {'P', "Portfolio Margin"}, {'S', "Short Sale"},
};

const CodeText kOrigins[] = {
    {'A', "1 - Customer"}, {'B', "2 - House"}, {'C', "Customer/Retail"}, {'E', "FINRA Member"},
    {'F', "Firm/Proprietary"}, {'L', "Affiliate"}, {'M', "MarketMaker/Wholesale"}, {'N', "ECN"},
    {'P', "Professional"},
};

struct DestRow {
    const char* name;
    const char* code;
};

// Searched in both directions, so order matters for repeated names: "Archipelago ECN" stands for
// ARCA and ARCA=, and looking up the name returns ARCA, the earlier row. ARCA= therefore does not
// survive a trip to its name and back.
const DestRow kDests[] = {
    {"NYSE", "NYSE"}, {"AMEX", "AMEX"}, {"NYSE/AMEX", "NY/AM"}, {"NYSE Direct Plus", "NYSE+"},
    {"Island ECN", "ISLD"}, {"Archipelago ECN", "ARCA"}, {"Archipelago ECN", "ARCA="},
    {"Instinet ECN", "INCA"}, {"RediBook ECN", "REDI"}, {"BTrade ECN", "BTRD"},
    {"SelectNet", "SNET"}, {"Chicago Stock Exch", "CHX"}, {"NexTrade", "NTRD"},
    {"Attain ECN", "ATTN"}, {"Herzog", "HRZG"}, {"Track ECN", "TRAC"}, {"Knight", "NITE"},
    {"NASDAQ", "NASDAQ"}, {"Brut ECN", "BRUT"}, {"Noci ECN", "NOCI"},
};

// Peg kinds by execution-instruction code; the first code of this list that
// the instructions hold decides.
const CodeText kPegKinds[] = {
    {'R', " PRIM"}, {'P', " MKT"}, {'L', " LAST"}, {'M', " MID"},
    {'O', " OPG"}, {'T', " BEST"}, {'W', " VWAP"},
};

// Null instructions hold nothing. The code looked for must not be 0, because strchr finds the
// terminator and would report it as held.
bool Holds(const char* codes, char code)
{
    return codes && std::strchr(codes, code) != nullptr;
}

// The one place that sets how prices and amounts are formatted in these texts.
CStringA Num(double value)
{
    return ToString(value, true, 10);
}

} // namespace

const char* TifCodeToString(char code, int orderFlags, int flags2)
{
    // Flags override the code, and this test comes first: code 'D' with orderFlags 0x81 gives
    // "NOW", with 0x80 "CHXP" and with 0 "DAY". The bits 0x1 and 0x4 each count in one flag word
    // alone, while 0x80 counts in either.
    if ((orderFlags & 0x1) || (flags2 & 0x4))
        return "NOW";
    if ((orderFlags | flags2) & 0x80)
        return "CHXP";
    return CodeToText(kTifs, code, "???");
}

// The way back sees the text alone: "NOW" gives 'N' even when it came from a flag on an order with
// another code.
char TifStringToCode(const char* text) { return TextToCode(kTifs, text, '?'); }
const char* OrderSideCodeToString(char code) { return CodeToText(kOrderSides, code, "???"); }
char OrderSideStringToCode(const char* text) { return TextToCode(kOrderSides, text, '?'); }
const char* TradeSideCodeToString(char code) { return CodeToText(kTradeSides, code, "???"); }
char TradeSideStringToCode(const char* text) { return TextToCode(kTradeSides, text, '?'); }
const char* AcctTypeCodeToString(char code) { return CodeToText(kAcctTypes, code, "???"); }
char AcctTypeStringToCode(const char* text) { return TextToCode(kAcctTypes, text, '?'); }
const char* AcctCapacityCodeToString(char code) { return CodeToText(kAcctCapacities, code, ""); }
char AcctCapacityStringToCode(const char* text) { return TextToCode(kAcctCapacities, text, 0); }
const char* AcctClassCodeToString(char code) { return CodeToText(kAcctClasses, code, ""); }
char AcctClassStringToCode(const char* text) { return TextToCode(kAcctClasses, text, 0); }
const char* OriginCodeToString(char code) { return CodeToText(kOrigins, code, ""); }
char OriginStringToCode(const char* text) { return TextToCode(kOrigins, text, 0); }

CStringA ExecInstCodeToString(const char* codes)
{
    static const CodeText parts[] = {{'G', "AON"}, {'E', "DNI"}, {'F', "DNR"}, {'1', "NOT HELD"}};
    CStringA text;
    // The output follows this table and not the order of the instructions: "FG" gives "AON DNR".
    // Codes outside the table are passed over.
    for (const CodeText& part : parts) {
        if (!Holds(codes, part.code))
            continue;
        if (!text.IsEmpty())
            text += ' ';
        text += part.text;
    }
    return text;
}

CStringA ToString(PriceTypes priceType, double lmtPrice, double stpPrice, bool flag,
                  double discretion, double pegDiff, const char* execInst, int orderFlags,
                  double trailAmt, double trailInc, double triggerPrice)
{
    (void)flag;
    // Bit 0x4 is read from orderFlags here; the 0x4 that TifCodeToString tests belongs to the
    // other flag word.
    const bool stopOnStop = (orderFlags & 0x4) != 0;
    CStringA text;
    switch (priceType) {
    case PriceTypes::Mkt:
        // A trailing stop arrives as a market order with this flag. Once a trigger price is known
        // it is shown alone; until then the trail amount and increment are.
        if (orderFlags & 0x20000) {
            if (triggerPrice != 0.0)
                text.Format("T-STP %s", Num(triggerPrice));
            else
                text.Format("T-STP %s Inc %s", Num(trailAmt), Num(trailInc));
        } else {
            text = "MKT";
        }
        break;
    case PriceTypes::MktClo: text = "MKT CLO"; break;
    case PriceTypes::MktOb: text = "MKT OB"; break;
    case PriceTypes::MktWow: text = "MKT WOW"; break;
    case PriceTypes::Lmt: text = Num(lmtPrice); break;
    case PriceTypes::LmtClo: text.Format("%s CLO", Num(lmtPrice)); break;
    // Shows the stop price; the limit price passed in is not used for this type.
    case PriceTypes::LmtStp:
        text.Format(stopOnStop ? "%s S-STP" : "%s STP", Num(stpPrice));
        break;
    case PriceTypes::LmtStpLmt:
        // The stop price goes before the word and the limit price after it. Both formats take the
        // two values in that order.
        text.Format(stopOnStop ? "%s S-STP %s" : "%s STP %s", Num(stpPrice), Num(lmtPrice));
        break;
    case PriceTypes::LmtOb: text.Format("%s OB", Num(lmtPrice)); break;
    case PriceTypes::Wow: text = "WOW"; break;
    case PriceTypes::LmtWow: text.Format("%s WOW", Num(lmtPrice)); break;
    case PriceTypes::Bas: text = "BAS"; break;
    case PriceTypes::Clo: text = "CLO"; break;
    case PriceTypes::Pegged:
        text = "PEG";
        for (const CodeText& kind : kPegKinds) {
            // The table order decides when several codes are present: "MP" gives " MKT", because P
            // stands before M in kPegKinds. With none of them the text stays "PEG".
            if (Holds(execInst, kind.code)) {
                text += kind.text;
                break;
            }
        }
        if (pegDiff != 0.0) {
            // A plus is added for a positive offset; a negative one goes to Num as it is, and an
            // offset of 0 is not shown.
            if (pegDiff > 0)
                text += '+';
            text += Num(pegDiff);
        }
        // A limit price of 0 means that the peg has no limit to show.
        if (lmtPrice != 0.0)
            text += " LMT " + Num(lmtPrice);
        break;
    case PriceTypes::Mtl: text = "MTL"; break;
    case PriceTypes::Funari: text.Format("%s FUNARI", Num(lmtPrice)); break;
    // A type not listed leaves the text empty, though a discretion amount is still appended below.
    default:
        break;
    }
    if (discretion != 0.0)
        text += " D:" + Num(discretion);
    return text;
}

CStringA OptionsSymDesc(const char* optionSym, const char* underlying, const char* expiry,
                        double strikePrice, char putCall)
{
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // Without an underlying or a put/call code there is nothing to describe, so the raw option
    // symbol is returned instead.
    if (!underlying || !*underlying || putCall == 0)
        return CStringA(optionSym);
    if (!expiry || std::strlen(expiry) != 8)
        return "???";
    // All eight characters are checked before the arithmetic below, which relies on digits. The
    // day must be numeric too, although it is not shown.
    for (int i = 0; i < 8; ++i)
        if (expiry[i] < '0' || expiry[i] > '9')
            return "???";
    // "20240315" gives 0 * 10 + 3 = 3, so MAR, and characters 2 and 3 supply the year: "MAR-24".
    // The range check keeps the index within the 12 names.
    const int month = (expiry[4] - '0') * 10 + (expiry[5] - '0');
    if (month < 1 || month > 12)
        return "???";
    CStringA text;
    // Any code other than 'P' reads as CALL.
    text.Format("%s %s-%c%c %s %s", underlying, months[month - 1], expiry[2], expiry[3],
                Num(strikePrice), putCall == 'P' ? "PUT" : "CALL");
    return text;
}

const char* DestCodeToName(const char* code)
{
    // Compares the whole code with case, so "ARCA" and "ARCA=" are separate rows. Null and unknown
    // codes both give an empty text.
    if (code)
        for (const DestRow& row : kDests)
            if (std::strcmp(row.code, code) == 0)
                return row.name;
    return "";
}

const char* DestNameToCode(const char* name)
{
    if (name)
        for (const DestRow& row : kDests)
            if (std::strcmp(row.name, name) == 0)
                return row.code;
    return "";
}

CStringA TradingStateToString(int state)
{
    static const char* const names[] = {"Enabled", "Disabled", "Cover/Cxl only"};
    // The cast turns a negative state into a large number, so one comparison covers both ends. The
    // 3 must match the number of names.
    return static_cast<unsigned>(state) < 3 ? names[state] : "Unknown";
}
