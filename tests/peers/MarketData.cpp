/*
 * Turns the text of a market file, one record a line, into the accounts, symbols, positions,
 * routes and limits the test peers work with. Parse splits a line with Words, hands its pairs to
 * Settings, lets the branch for the record's kind read them and then refuses what was left unread.
 * It fills a local object that replaces the current one after the checks across records pass, so a
 * failed parse changes nothing. Symbols, accounts, destinations and risk rows are found by their
 * places in vectors, so index and vector must grow together. Expiries written as +n depend on the
 * day passed in.
 */
#include "peers/MarketData.h"

#include "FrontEnd/Messages/SymInfoMsgs.h"

#include <cstdlib>
#include <algorithm>
#include <ctime>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

static_assert(CMarketData::MaxSymbols == CSymItem::MaxPerList, "one symbol information reply lists them all");

// The text of market.txt, generated into the build tree.
extern const char* const QelPeersMarketText;

namespace {

// A record that cannot be read; the parser adds the file name and line.
struct BadRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A calendar day, as yyyymmdd (so that days compare as numbers).
int DayNumber(const std::tm& day)
{
    // The year weighs most, then the month, then the day, so a plain integer comparison orders
    // days: 15 March 2024 becomes 20240315. tm_year counts from 1900 and tm_mon from 0, hence the
    // two corrections.
    return (day.tm_year + 1900) * 10000 + (day.tm_mon + 1) * 100 + day.tm_mday;
}

// Noon of the day `mday` of the month `month` months after January of
// `year` (both may run over; a day of 0 is the month's eve).
std::tm Noon(int year, int month, int mday)
{
    // mktime brings out-of-range fields back into the calendar and fills in tm_wday, which the
    // callers rely on. Noon(2024, 12, 1) is 1 January 2025 and Noon(2024, 3, 0) is 31 March 2024.
    // Noon keeps the date from slipping when a clock change moves the time by an hour, and
    // tm_isdst = -1 leaves it to the library whether summer time applies.
    std::tm day{};
    day.tm_year = year - 1900;
    day.tm_mon = month;
    day.tm_mday = mday;
    day.tm_hour = 12;
    day.tm_isdst = -1;
    std::mktime(&day);
    return day;
}

// The third Friday of the month `month` months after January of `year`.
std::tm ThirdFriday(int year, int month)
{
    // The weekday of the 1st gives the distance to the first Friday (tm_wday 5), and 14 more days
    // reach the third. April 2024 starts on a Monday: (5 - 1 + 7) % 7 = 4, so the day is 1 + 4 +
    // 14 = 19. Adding 7 before the remainder keeps it from going negative when the 1st is a
    // Saturday.
    const std::tm first = Noon(year, month, 1);
    return Noon(year, month, 1 + (5 - first.tm_wday + 7) % 7 + 14);
}

// The month's last day from Monday to Friday.
std::tm LastWeekday(int year, int month)
{
    // Day 0 of the following month is the last day of the wanted one. March 2024 ends on Sunday
    // the 31st, so the loop steps back twice, to Friday the 29th. It goes back two days at the
    // most, so the result stays in the same month.
    std::tm day = Noon(year, month + 1, 0);
    while (day.tm_wday == 0 || day.tm_wday == 6)
        day = Noon(day.tm_year + 1900, day.tm_mon, day.tm_mday - 1);
    return day;
}

bool QuarterEnd(const std::tm& day)
{
    // tm_mon counts from 0, so the months that pass are 2, 5, 8 and 11: March, June, September and
    // December.
    return day.tm_mon % 3 == 2;
}

// An expiry as a market file gives it, read against `today`: "yyyymmdd" or
// "+n", either followed by W (a weekly series) or Q (a quarterly one).
//   +n   the third Friday n months after the current month's
//   +nQ  the last weekday of the n-th quarter's last month that is still ahead
//   +nW  the n-th Friday after today that is neither of those two
struct Expiry {
    std::string Date; // yyyymmdd
    int Type = CMarketSymbol::StandardExpiry;
};

// Works by calendar days in the local time zone, with the same rules for today and for the
// computed dates. With today on Wednesday 13 March 2024, +0 gives 20240315, +1 gives 20240419, +1Q
// gives 20240329 and +1W gives 20240322, because Friday the 15th is the monthly expiry and is
// passed over. Text of neither form throws BadRecord.
Expiry ReadExpiry(std::string text, std::time_t today)
{
    // Kept for the error messages, since the W or Q is cut off the working copy below.
    const std::string given = text;
    Expiry e;
    if (!text.empty() && (text.back() == 'W' || text.back() == 'Q')) {
        e.Type = text.back() == 'W' ? CMarketSymbol::WeeklyExpiry : CMarketSymbol::QuarterlyExpiry;
        text.pop_back();
    }
    if (text.empty() || text[0] != '+') {
        if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos)
            throw BadRecord("expiry " + given + " is not yyyymmdd or +n, with W or Q after it or not");
        e.Date = text;
        return e;
    }
    // Stays -1 when nothing can be parsed. The bounds also refuse a negative n, which from_chars
    // accepts after the plus sign. Zero is allowed for a standard expiry alone, where it means the
    // current month's third Friday even if that day has passed; the other two kinds count days
    // still ahead and start at 1. The upper bound limits how far the searches below can run.
    int ahead = -1;
    const char* end = text.data() + text.size();
    if (const auto [ptr, ec] = std::from_chars(text.data() + 1, end, ahead);
        ec != std::errc() || ptr != end || ahead < (e.Type == CMarketSymbol::StandardExpiry ? 0 : 1) || ahead > 600)
        throw BadRecord("expiry " + given + " is not +n with n a whole number (from 1 for W and Q, up to 600)");
    std::tm now{};
    localtime_r(&today, &now);
    const int year = now.tm_year + 1900;
    const int todayNumber = DayNumber(now);
    // Walks forward from the current month and counts down at quarter ends later than today. The
    // order of the conditions matters: count is decremented only once the first two hold. On the
    // last weekday of a quarter itself, that day no longer counts and +1Q moves on to the next
    // quarter. The month may run past December, as Noon carries it into the next year.
    const auto quarterly = [&](int count) {
        for (int month = now.tm_mon;; ++month) {
            const std::tm last = LastWeekday(year, month);
            if (QuarterEnd(last) && DayNumber(last) > todayNumber && --count == 0)
                return last;
        }
    };
    std::tm day{};
    if (e.Type == CMarketSymbol::StandardExpiry) {
        day = ThirdFriday(year, now.tm_mon + ahead);
    } else if (e.Type == CMarketSymbol::QuarterlyExpiry) {
        day = quarterly(ahead);
    } else {
        // Fridays after today, less the monthly and quarterly expiries.
        const int toFriday = (5 - now.tm_wday + 7) % 7;
        // When today is a Friday the distance is 0 and a whole week is added, because the series
        // must lie after today.
        day = Noon(year, now.tm_mon, now.tm_mday + (toFriday == 0 ? 7 : toFriday));
        // Steps a week at a time and counts the Fridays that are neither the month's third nor a
        // quarter's last weekday. From 13 March 2024, the 15th is skipped as monthly, the 22nd is
        // +1W, the 29th is skipped as quarterly and 5 April is +2W. Rebuilding the day through
        // Noon renews its weekday and carries it over month and year ends.
        for (int count = ahead;; day = Noon(day.tm_year + 1900, day.tm_mon, day.tm_mday + 7)) {
            const int y = day.tm_year + 1900;
            const bool monthly = DayNumber(ThirdFriday(y, day.tm_mon)) == DayNumber(day);
            const bool quarter = QuarterEnd(day) && DayNumber(LastWeekday(y, day.tm_mon)) == DayNumber(day);
            if (!monthly && !quarter && --count == 0)
                break;
        }
    }
    char out[16] = {};
    std::snprintf(out, sizeof out, "%08d", DayNumber(day));
    e.Date = out;
    return e;
}

// The symbol of an option series: root, yymmdd, C or P, strike.
// The same text as "%s%s%c%g" printed into 64 characters (the strike to
// six significant digits), made without printf.
std::string OptionSymbol(const std::string& root, const std::string& date, char putCall, double strike)
{
    // A buffer of 64 characters holds 63 and the terminating null.
    constexpr std::size_t Longest = 63;
    // Going through c_str() ends the root at an embedded null character, as %s would.
    std::string text(root.c_str());
    // Skips the century, so 20240419 becomes 240419. The minimum keeps the pointer inside a date
    // of fewer than two characters.
    text += date.c_str() + std::min<std::size_t>(2, date.size());
    // Printing a null character with %c would end the C string at that point, so the strike is
    // left out as well.
    if (putCall == 0)
        return text.substr(0, Longest);
    text += putCall;
    char number[32];
    // Gives the shortest of fixed and scientific form, like %g, without trailing zeros and
    // whatever the locale: 185 stays "185" and 187.5 stays "187.5", so the whole symbol reads
    // AAPL240419C185. Strikes that agree to six digits, such as 1234.56 and 1234.561, give the
    // same symbol.
    const auto [end, ec] = std::to_chars(number, number + sizeof number, strike, std::chars_format::general, 6);
    text.append(number, ec == std::errc() ? end : number);
    if (text.size() > Longest)
        text.resize(Longest);
    return text;
}

// A position's symbol: as it stands, or a series named by its expiry as an
// option line gives it ("AAPL+1C185", "SPY+2WP470": root, expiry, C or P,
// strike), as the series is listed.
std::string OpeningSymbol(const std::string& sym, std::time_t today)
{
    // A plus sign marks the relative form; a symbol without one is returned unchanged and
    // unchecked, and whether it is listed is settled by Parse after the last record.
    const std::size_t plus = sym.find('+');
    if (plus == std::string::npos)
        return sym;
    // The search starts at the plus sign so that a C or P in the root, as in SPY, is not taken for
    // the side. W and Q of the expiry cannot be mistaken for it either. For SPY+2WP470 the pieces
    // are the root SPY, the expiry +2W, the side P and the strike 470.
    const std::size_t side = sym.find_first_of("CP", plus);
    const std::string bad = "position symbol " + sym + " is not root+n, W or Q or none, C or P and a strike";
    if (plus == 0 || side == std::string::npos || side + 1 == sym.size())
        throw BadRecord(bad);
    // The strike must use up the rest of the text. Writing the test as !(strike > 0) refuses zero,
    // negative values and a NaN together.
    double strike = 0;
    const char* end = sym.data() + sym.size();
    if (const auto [ptr, ec] = std::from_chars(sym.data() + side + 1, end, strike);
        ec != std::errc() || ptr != end || !(strike > 0))
        throw BadRecord(bad);
    // Uses the same two functions as the option branch of Parse, with the same today, so the text
    // matches the symbol of the listed series. A position would miss its series if one side
    // formatted the date or strike differently.
    return OptionSymbol(sym.substr(0, plus), ReadExpiry(sym.substr(plus, side - plus), today).Date, sym[side], strike);
}

// Splits a line into words; a double-quoted word may hold spaces.
std::vector<std::string> Words(const std::string& line)
{
    // A quote may open in the middle of a word and is itself dropped, so name="Big Co" becomes the
    // one word name=Big Co. A carriage return counts as a blank, which lets files with CRLF line
    // ends read the same. There is no escape for a quote character, and a pair of quotes alone
    // gives an empty word.
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size())
            break;
        std::string word;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t' && line[i] != '\r'))) {
            if (line[i] == '"')
                quoted = !quoted;
            else
                word += line[i];
            ++i;
        }
        if (quoted)
            throw BadRecord("a quote is not closed");
        words.push_back(word);
    }
    return words;
}

double Number(const std::string& key, const std::string& text)
{
    // from_chars ignores the locale and takes no leading blank or plus sign. It does read "inf"
    // and "nan", which the isfinite test turns away, and the pointer comparison refuses trailing
    // characters such as the x in 12x.
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        throw BadRecord(key + "=" + text + " is not a number");
    return value;
}

int Whole(const std::string& key, const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        throw BadRecord(key + "=" + text + " is not a whole number");
    return value;
}

// A flag word: decimal, or hexadecimal after 0x.
int Bits(const std::string& key, const std::string& text)
{
    // A bare "0x" is too short to count as hexadecimal; it is read as decimal, stops at the x and
    // is refused.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    // Read as unsigned so that a word with the top bit set, such as 0x80000000, is accepted and
    // its bits are kept in the int that is returned.
    unsigned value = 0;
    const char* begin = text.data() + (hex ? 2 : 0);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value, hex ? 16 : 10);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw BadRecord(key + "=" + text + " is not a flag word");
    return static_cast<int>(value);
}

std::vector<std::string> List(const std::string& text)
{
    // Empty items are dropped, so "a,,b" and "a,b," both give two items and an empty text gives
    // none. Callers that need at least one item test for that themselves.
    std::vector<std::string> items;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty())
            items.push_back(item);
    return items;
}

// The pieces of a text between `separator`s, empty ones kept.
std::vector<std::string> Parts(const std::string& text, char separator)
{
    // The result has at least one element, since an empty text gives one empty part; callers may
    // therefore use parts[0] without a test. Keeping empty pieces holds the later ones in their
    // positions: "A//B/1" split at the slash gives four parts, the second empty.
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const std::size_t next = text.find(separator, at);
        parts.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos)
            return parts;
        at = next + 1;
    }
}

// The name=value pairs of a record after its kind and name; each key may
// be read once, and a key no one read is an error (a misspelt setting must
// not pass unnoticed).
class Settings {
public:
    // Starts at the word `first`, after the kind and the names. A word is split at its first
    // equals sign, so a value may contain more of them. The value may be empty, but the key may
    // not.
    Settings(const std::vector<std::string>& words, std::size_t first)
    {
        for (std::size_t i = first; i < words.size(); ++i) {
            const std::size_t eq = words[i].find('=');
            if (eq == std::string::npos || eq == 0)
                throw BadRecord("\"" + words[i] + "\" is not name=value");
            if (!m_values.emplace(words[i].substr(0, eq), words[i].substr(eq + 1)).second)
                throw BadRecord(words[i].substr(0, eq) + " is given twice");
        }
    }
    bool Has(const std::string& key) const { return m_values.count(key) != 0; }
    // The fallback stands in for a missing key only; a key given with nothing after the equals
    // sign returns the empty text. Every getter that finds its key comes through here, which is
    // how m_used learns of it. That is a set, so reading a key twice, as the etb record does, does
    // no harm.
    std::string Text(const std::string& key, const std::string& fallback = {})
    {
        m_used.insert(key);
        const auto it = m_values.find(key);
        return it == m_values.end() ? fallback : it->second;
    }
    std::string Required(const std::string& key)
    {
        // Tests that the key is present, not that it has a value. An empty number is refused later
        // by the conversion.
        if (!Has(key))
            throw BadRecord(key + "= is missing");
        return Text(key);
    }
    double Num(const std::string& key, double fallback)
    {
        return Has(key) ? Number(key, Text(key)) : (m_used.insert(key), fallback);
    }
    double RequiredNum(const std::string& key) { return Number(key, Required(key)); }
    int Int(const std::string& key, int fallback) { return Has(key) ? Whole(key, Text(key)) : (m_used.insert(key), fallback); }
    int Flags(const std::string& key) { return Has(key) ? Bits(key, Text(key)) : (m_used.insert(key), 0); }
    // A whole number from `low` to `high`.
    int Between(const std::string& key, int fallback, int low, int high)
    {
        // The range applies to a value that was given, so a fallback may lie outside it: sse and
        // lse use -1 for "not given" while accepting 0 to 3.
        const int value = Int(key, fallback);
        if (Has(key) && (value < low || value > high))
            throw BadRecord(key + "=" + std::to_string(value) + " is not from " + std::to_string(low) + " to " +
                            std::to_string(high));
        return value;
    }
    // One letter of `letters`.
    char Letter(const std::string& key, char fallback, const std::string& letters)
    {
        // The fallback is not checked against the letters, which lets a caller use 0 for "none". A
        // key given with an empty value is an error here.
        if (!Has(key))
            return m_used.insert(key), fallback;
        const std::string value = Text(key);
        if (value.size() != 1 || letters.find(value[0]) == std::string::npos)
            throw BadRecord(key + "=" + value + " is not one of the letters " + letters);
        return value[0];
    }
    // Has to run after the record's branch has made all its reads, as it compares the keys given
    // with those asked for. A setting that a branch reads under some condition is refused as
    // unknown whenever that condition does not hold.
    void Done() const
    {
        for (const auto& [key, value] : m_values)
            if (!m_used.count(key))
                throw BadRecord("unknown setting " + key);
    }

private:
    std::map<std::string, std::string> m_values;
    std::set<std::string> m_used;
};

double RoundToTick(double price, double tick)
{
    // Rounds to the nearest multiple: 12.34 at a tick of 0.05 is 246.8 ticks, rounded to 247, or
    // 12.35. The tick must not be 0; the future branch checks it beforehand and the option branch
    // passes 0.05.
    return std::round(price / tick) * tick;
}

// A currency code: three capital letters.
std::string CurrencyCode(const std::string& text)
{
    if (text.size() != 3 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        throw BadRecord("currency=" + text + " is not three capital letters");
    return text;
}

void CheckPrice(double price, const std::string& what)
{
    // Written as a negation so that a NaN fails too.
    if (!(price > 0))
        throw BadRecord(what + " must be above 0");
}

} // namespace

int CMarketSymbol::Decimals() const
{
    // Counts how often the tick must be multiplied by 10 to become whole: 0.01 takes two steps,
    // 0.25 goes through 2.5 to 25 and takes two, and a tick of 1 takes none. The tolerance absorbs
    // the binary error of fractions such as 0.01, and the limit of 8 ends the loop for a tick that
    // never comes out whole.
    int decimals = 0;
    for (double t = Tick; decimals < 8 && std::fabs(t - std::round(t)) > 1e-9; t *= 10)
        ++decimals;
    return decimals;
}

std::uint32_t CMarketSymbolIndex::HashOf(std::string_view sym)
{
    // Folds the upper half into the lower, so that both affect the 32 bits kept in a slot. The
    // shift presumes a 64-bit size_t. Find, Add and Rehash depend on the same value for the same
    // text.
    const std::size_t hash = std::hash<std::string_view>()(sym);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::size_t CMarketSymbolIndex::Find(const std::vector<CMarketSymbol>& symbols, std::string_view sym) const
{
    // No table exists before the first Reserve, and a mask taken from a size of 0 would be
    // useless.
    if (m_slots.empty())
        return None;
    const std::uint32_t hash = HashOf(sym);
    const std::size_t mask = m_slots.size() - 1;
    // Probes slot after slot, wrapping at the end. The mask works because the table size is a
    // power of two, and the loop ends because Reserve keeps at least half of the slots empty. An
    // empty slot means the symbol is absent, which holds as long as slots are not cleared one by
    // one.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.Place == 0)
            return None;
        // Comparing the stored hashes first spares most string comparisons. The bound protects the
        // access when the list passed in is shorter than the one that was indexed. Places are
        // stored plus one so that 0 can mark an empty slot.
        if (slot.Hash == hash && slot.Place <= symbols.size() && symbols[slot.Place - 1].Sym == sym)
            return slot.Place - 1;
    }
}

bool CMarketSymbolIndex::Add(const std::vector<CMarketSymbol>& symbols, std::size_t place)
{
    // The symbol must already be in the list, with its final text. The second bound leaves room
    // for the plus one in a 32-bit slot.
    if (place >= symbols.size() || place >= UINT32_MAX)
        return false;
    if (Find(symbols, symbols[place].Sym) != None)
        return false;
    // Must come before the mask and the start slot are computed, since growing the table changes
    // both.
    Reserve(m_count + 1);
    const std::uint32_t hash = HashOf(symbols[place].Sym);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = hash & mask;
    while (m_slots[i].Place != 0)
        i = (i + 1) & mask;
    m_slots[i] = {hash, static_cast<std::uint32_t>(place + 1)};
    ++m_count;
    return true;
}

void CMarketSymbolIndex::Reserve(std::size_t count)
{
    // Starts at 16 and doubles, so the size stays a power of two, and it does not shrink. With 16
    // slots, 8 symbols fit; the ninth needs 18 slots and takes the table to 32. Reserving for a
    // whole chain at once avoids repeated rehashing while it is added.
    std::size_t slots = m_slots.empty() ? 16 : m_slots.size();
    while (slots < 2 * count)
        slots *= 2;
    if (slots != m_slots.size())
        Rehash(slots);
}

void CMarketSymbolIndex::Rehash(std::size_t slots)
{
    // After the swap, m_slots is the new empty table and old holds the former entries. The hash
    // kept in each slot is enough to place it again, so the symbol texts are not needed. There is
    // no search for duplicates, as Add has kept them out.
    std::vector<Slot> old(slots);
    old.swap(m_slots);
    const std::size_t mask = slots - 1;
    for (const Slot& slot : old) {
        if (slot.Place == 0)
            continue;
        std::size_t i = slot.Hash & mask;
        while (m_slots[i].Place != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

const CMarketSymbol* CMarketData::FindSymbol(const std::string& sym) const
{
    const std::size_t place = SymbolIndex.Find(Symbols, sym);
    // The pointer leads into the vector and is good until Symbols grows or is replaced.
    return place == CMarketSymbolIndex::None ? nullptr : &Symbols[place];
}

const CMarketAccount* CMarketData::FindAccount(const std::string& acct) const
{
    const auto it = AccountIndex.find(acct);
    return it == AccountIndex.end() ? nullptr : &Accounts[it->second];
}

const CMarketDest* CMarketData::FindDest(const std::string& name) const
{
    const auto it = DestIndex.find(name);
    return it == DestIndex.end() ? nullptr : &Dests[it->second];
}

const CMarketRisk* CMarketData::FindRisk(const std::string& acct, const std::string& sym, char instrument) const
{
    // Looks in order for the exact symbol, then a suffix pattern, then the bare "*", so a special
    // rule beats a general one wherever it stands in the file. For WINJ24.BR, a row for *.BR is
    // taken before one for *. Rows of another instrument type are passed over, and an account
    // without rows gives null.
    const auto own = RiskIndex.find(acct);
    if (own == RiskIndex.end())
        return nullptr;
    const auto first = [&](auto matches) -> const CMarketRisk* {
        // Goes through the account's rows in the order they were added, so when two suffix
        // patterns fit, the earlier one wins, not the longer one.
        for (const std::size_t i : own->second)
            if (const CMarketRisk& r = Risks[i]; r.Type == instrument && matches(r.Product))
                return &r;
        return nullptr;
    };
    if (const CMarketRisk* exact = first([&](const std::string& p) { return p == sym; }))
        return exact;
    if (const CMarketRisk* suffix = first([&](const std::string& p) {
            return p.size() >= 2 && p[0] == '*' && sym.size() >= p.size() - 1 &&
                   sym.compare(sym.size() - (p.size() - 1), std::string::npos, p, 1) == 0;
        }))
        return suffix;
    return first([](const std::string& p) { return p == "*"; });
}

void CMarketData::SetRisk(const CMarketRisk& risk)
{
    // Replaces the row with the same product and type where it stands, which keeps its rank among
    // the suffix patterns; otherwise it appends one. Parse, by contrast, treats such a repeat as
    // an error. The account is not looked up here.
    std::vector<std::size_t>& own = RiskIndex[risk.Acct];
    for (const std::size_t i : own) {
        if (Risks[i].Product == risk.Product && Risks[i].Type == risk.Type) {
            Risks[i] = risk;
            return;
        }
    }
    // The place is noted before the push, while the size still equals the place the new row will
    // get.
    own.push_back(Risks.size());
    Risks.push_back(risk);
}

bool CMarketData::Parse(const std::string& text, const std::string& name, std::string* error, std::time_t today)
{
    CMarketData data;
    std::stringstream in(text);
    std::string line;
    int number = 0;
    // A symbol is made at the end of the list, filled in there and then
    // indexed (a symbol given twice is a bad record, and a bad record
    // leaves nothing of the text kept).
    const auto newSymbol = [&data]() -> CMarketSymbol& {
        if (data.Symbols.size() >= MaxSymbols)
            throw BadRecord("more than " + std::to_string(MaxSymbols) + " symbols, more than the peers can serve");
        return data.Symbols.emplace_back();
    };
    // Called once Sym is final, because the index hashes that text. A later change of the symbol
    // would make it impossible to find. The text of an option does not hold the expiry's type, so
    // 20240315 and 20240315W in one chain collide here.
    const auto indexNewest = [&data] {
        if (!data.SymbolIndex.Add(data.Symbols, data.Symbols.size() - 1))
            throw BadRecord("symbol " + data.Symbols.back().Sym + " is given twice");
    };
    const auto addSymbol = [&](CMarketSymbol s) {
        newSymbol() = std::move(s);
        indexNewest();
    };
    try {
        while (std::getline(in, line)) {
            // Counts blank and comment lines too, so the number in an error matches the one an
            // editor shows.
            ++number;
            const std::vector<std::string> words = Words(line);
            // A comment is recognised by its first word alone; a # further along a line is
            // ordinary text. An empty first word, from a pair of quotes, has a null character at
            // [0], so the access is still valid.
            if (words.empty() || words[0][0] == '#')
                continue;
            const std::string& kind = words[0];
            if (words.size() < 2)
                throw BadRecord(kind + " needs a name");
            const std::string& id = words[1];
            const bool position = kind == "position";
            // Without the test for an equals sign, a position that lacks its symbol would have its
            // first setting, such as qty=100, taken for one.
            if (position && (words.size() < 3 || words[2].find('=') != std::string::npos))
                throw BadRecord("position needs an account and a symbol");
            Settings set(words, position ? 3 : 2);
            if (kind == "seed") {
                unsigned long long seed = 0;
                const auto [ptr, ec] = std::from_chars(id.data(), id.data() + id.size(), seed);
                if (ec != std::errc() || ptr != id.data() + id.size())
                    throw BadRecord("seed " + id + " is not a whole number");
                data.Seed = seed;
            } else if (kind == "account") {
                CMarketAccount a;
                a.Acct = id;
                const std::string type = set.Required("type");
                if (type != "cash" && type != "margin")
                    throw BadRecord("type=" + type + " is neither cash nor margin");
                a.Margin = type == "margin";
                a.Cash = set.RequiredNum("cash");
                a.BuyingPower = set.RequiredNum("bp");
                // The default depends on the type read above: 4 for a margin account, 1 for a cash
                // account.
                a.Multiplier = set.Num("multi", a.Margin ? 4 : 1);
                a.Group = set.Text("group", "DEMO");
                a.BoGroup = set.Text("bogroup", a.Group);
                a.BoAcct = set.Text("bo");
                a.CommName = set.Text("comm");
                a.Description = set.Text("desc");
                a.Currency = CurrencyCode(set.Text("currency", "USD"));
                a.Status = set.Int("status", 0);
                if (a.Status < 0 || a.Status > 2)
                    throw BadRecord("status=" + std::to_string(a.Status) + " is none of 0, 1 and 2");
                a.Flags4 = set.Flags("flags4");
                a.MinSymPrice = set.Num("minsymprice", 0);
                a.MaxSymPrice = set.Num("maxsymprice", 0);
                a.MinAvgDailyVol = set.Int("minadv", 0);
                a.Flags = set.Flags("flags");
                a.Flags2 = set.Flags("flags2");
                a.Flags3 = set.Flags("flags3");
                a.ShortSaleEnforcement = set.Between("sse", -1, 0, 3);
                a.LongSaleEnforcement = set.Between("lse", -1, 0, 3);
                a.MaxLoss = set.Num("maxloss", 0);
                a.MaxLossPct = set.Num("maxlosspct", 0);
                a.MaxLossAction = set.Letter("maxlossaction", 'N', "NMCDL");
                a.MinBal = set.Num("minbal", 0);
                a.MinBalAction = set.Letter("minbalaction", 'N', "NMCDL");
                a.MaxOptionsQty = set.Int("maxoptqty", 0);
                a.MaxOptionsPos = set.Int("maxoptpos", 0);
                a.ClearId = set.Text("clear");
                a.Instrument = set.Letter("instrument", 'E', "EF");
                a.Rate = set.Num("rate", 0);
                a.Unit = set.Letter("unit", 0, "CDENY");
                a.Addition = set.Num("add", 0);
                for (const auto& [key, value] : {std::pair{"maxoptqty", a.MaxOptionsQty}, {"maxoptpos", a.MaxOptionsPos}})
                    if (value < 0)
                        throw BadRecord(std::string(key) + "=" + std::to_string(value) + " is negative");
                // emplace leaves an existing entry alone and reports it, which is how a second
                // account of the same name is caught. The stored place is right because the push
                // follows directly.
                if (!data.AccountIndex.emplace(id, data.Accounts.size()).second)
                    throw BadRecord("account " + id + " is given twice");
                data.Accounts.push_back(a);
            } else if (kind == "position") {
                // The symbol is resolved now, but its existence is checked after the last line, so
                // a position may stand before its account or symbol. The quantity may be negative.
                data.Openings.push_back(
                    {id, OpeningSymbol(words[2], today), Whole("qty", set.Required("qty")), set.RequiredNum("cost")});
            } else if (kind == "equity") {
                CMarketSymbol s;
                s.Sym = id;
                const std::string exch = set.Required("exch");
                if (exch.size() != 1)
                    throw BadRecord("exch=" + exch + " is not one letter");
                s.ListingExch = exch[0];
                s.Price = set.RequiredNum("price");
                s.Tick = set.Num("tick", 0.01);
                s.Every = set.Int("every", 1);
                s.Name = set.Text("name");
                s.AvgVolume = set.Int("adv", 0);
                // An equity without a currency keeps the default of its type, whereas an account
                // falls back to USD and refuses an empty value.
                if (const std::string currency = set.Text("currency"); !currency.empty())
                    s.Currency = CurrencyCode(currency);
                if (s.AvgVolume < 0)
                    throw BadRecord("adv=" + std::to_string(s.AvgVolume) + " is negative");
                s.SharesOut = set.Int("shares", 0);
                s.DivDate = set.Text("divdate");
                s.DivFreq = set.Int("divfreq", 0);
                s.DivAmount = set.Num("div", 0);
                s.ShortInterest = set.Num("short", 0);
                s.High52 = set.Num("hi52", 0);
                s.Low52 = set.Num("lo52", 0);
                s.Cusip = set.Text("cusip");
                if (!s.Cusip.empty()
                    && (s.Cusip.size() != 9
                        || s.Cusip.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos))
                    throw BadRecord("cusip=" + s.Cusip + " is not nine capital letters and digits");
                if (s.SharesOut < 0 || s.DivFreq < 0 || s.DivAmount < 0 || s.ShortInterest < 0)
                    throw BadRecord("a negative fundamental of " + id);
                if (!s.DivDate.empty()
                    && (s.DivDate.size() != 8 || s.DivDate.find_first_not_of("0123456789") != std::string::npos))
                    throw BadRecord("divdate=" + s.DivDate + " is not yyyymmdd");
                CheckPrice(s.Price, "price");
                addSymbol(std::move(s));
            } else if (kind == "option") {
                const CMarketSymbol* under = data.FindSymbol(id);
                if (!under || under->Instrument != 'E')
                    throw BadRecord("option root " + id + " is not an equity given before it");
                // Copied because the reserve and the new symbols below may move the vector, which
                // would leave the pointer from FindSymbol dangling.
                const CMarketSymbol root = *under;
                const std::vector<std::string> expiries = List(set.Required("expiries"));
                const std::vector<std::string> strikes = List(set.Required("strikes"));
                if (expiries.empty() || strikes.empty())
                    throw BadRecord("an option chain needs expiries and strikes");
                // A mini chain's contracts stand for fewer shares.
                const int shares = set.Int("shares", 100);
                if (shares <= 0)
                    throw BadRecord("shares=" + std::to_string(shares) + " is not positive");
                const bool untraded = set.Int("untraded", 0) != 0;
                // Room for the chain (as far as the limit lets it grow).
                const std::size_t chain = std::min(expiries.size() * strikes.size() * 2, MaxSymbols);
                // Each expiry and strike gives a call and a put, so 4 expiries with 10 strikes ask
                // for 80 places. Both sums are capped, because newSymbol refuses anything beyond
                // MaxSymbols anyway.
                data.Symbols.reserve(std::min(data.Symbols.size() + chain, MaxSymbols));
                data.SymbolIndex.Reserve(std::min(data.SymbolIndex.Size() + chain, MaxSymbols));
                // The strikes are read once, with the first expiry (whose
                // fault, if it has one, is found first).
                std::vector<double> strikeValues;
                // The place of the expiry in the given list, from 1, not a calendar month. It
                // scales the price and the open interest, so expiries are best listed from near to
                // far.
                int month = 0;
                for (const std::string& given : expiries) {
                    const Expiry expiry = ReadExpiry(given, today);
                    ++month;
                    if (strikeValues.empty()) {
                        strikeValues.reserve(strikes.size());
                        for (const std::string& strikeText : strikes) {
                            strikeValues.push_back(Number("strikes", strikeText));
                            CheckPrice(strikeValues.back(), "a strike");
                        }
                    }
                    for (const double strike : strikeValues) {
                        for (char pc : {'C', 'P'}) {
                            // The reference is good until the next call of newSymbol. If something
                            // throws before the symbol is complete, the half-filled entry goes
                            // away with the local data.
                            CMarketSymbol& s = newSymbol();
                            s.Sym = OptionSymbol(id, expiry.Date, pc, strike);
                            s.Instrument = 'O';
                            s.ListingExch = 'O';
                            s.Underlying = id;
                            s.Maturity = expiry.Date;
                            s.ExpiryType = expiry.Type;
                            s.Strike = strike;
                            s.PutCall = pc;
                            s.PointValue = shares;
                            s.Untraded = untraded;
                            s.Every = 2;
                            // Made-up but plausible prices: the intrinsic value plus 1.2% of the
                            // root's price for each step in the expiry list. With the root at 185,
                            // the first expiry and a strike of 190, the call is 0 + 2.22, rounded
                            // to 2.20, and the put 5 + 2.22, rounded to 7.20. The floor of 0.05
                            // keeps the price above zero.
                            const double intrinsic = std::max(0.0, pc == 'C' ? root.Price - strike : strike - root.Price);
                            s.Price = std::max(0.05, RoundToTick(intrinsic + root.Price * 0.012 * month, 0.05));
                            s.Tick = 0.05;
                            // The distance clamped first: a far strike's is no int.
                            const double away = std::min(std::fabs(strike - root.Price) * 100, 5000.0);
                            // Falls with the distance from the root's price and with the expiry's
                            // place. A strike 5 away in the second expiry gives (5000 - 500) / 2 =
                            // 2250. The floor of 10 applies before the integer division, so a far
                            // strike comes to 5 in the second expiry and to 0 from the eleventh
                            // on.
                            s.OpenInterest = std::max(10, 5000 - static_cast<int>(away)) / month;
                            indexNewest();
                        }
                    }
                }
            } else if (kind == "future") {
                const std::vector<std::string> months = List(set.Required("months"));
                const double price = set.RequiredNum("price");
                const double tick = set.RequiredNum("tick");
                const double point = set.RequiredNum("point");
                const std::string title = set.Text("name");
                const std::string category = set.Text("category");
                // A suffixed market (".BR") names its contracts by month and
                // two year digits before the suffix: WINJ24.BR of root WIN.BR.
                const std::string suffix = set.Text("suffix");
                const double margin = set.Num("margin", 0);
                if (margin < 0)
                    throw BadRecord("margin " + std::to_string(margin) + " is negative");
                CheckPrice(price, "price");
                CheckPrice(tick, "tick");
                // Numbers the contracts in listed order for the price. Each one lies 0.4% of the
                // base price above the one before, without compounding: a price of 5000 gives
                // 5000, 5020 and 5040, each rounded to the tick. The tick was checked above
                // because that rounding divides by it.
                int i = 0;
                for (const std::string& m : months) {
                    // Without a suffix a month looks like J4, with one like J24; the length test
                    // must come first, as m[0] and the digits are read after it.
                    const std::size_t digits = suffix.empty() ? 1 : 2;
                    if (m.size() != 1 + digits || std::string("FGHJKMNQUVXZ").find(m[0]) == std::string::npos ||
                        !std::all_of(m.begin() + 1, m.end(), [](char c) { return c >= '0' && c <= '9'; }))
                        throw BadRecord("month " + m + (suffix.empty() ? " is not a month code and a year digit"
                                                                       : " is not a month code and two year digits"));
                    CMarketSymbol s;
                    s.Sym = id + m + suffix;
                    if (!suffix.empty())
                        s.Root = id + suffix;
                    s.Instrument = 'F';
                    s.ListingExch = 'F';
                    s.Price = RoundToTick(price * (1 + 0.004 * i++), tick);
                    s.Tick = tick;
                    s.PointValue = point;
                    s.Margin = margin;
                    s.Name = title;
                    s.Category = category;
                    addSymbol(std::move(s));
                }
            } else if (kind == "forex") {
                // Checks the shape only: seven characters with a slash in the middle, as in
                // EUR/USD. The tick is checked with those of the other symbols after the last
                // line.
                if (id.size() != 7 || id[3] != '/')
                    throw BadRecord("forex pair " + id + " is not AAA/BBB");
                CMarketSymbol s;
                s.Sym = id;
                s.Instrument = 'X';
                s.ListingExch = 'X';
                s.Price = set.RequiredNum("price");
                s.Tick = set.RequiredNum("tick");
                CheckPrice(s.Price, "price");
                addSymbol(std::move(s));
            } else if (kind == "dest") {
                CMarketDest d{id, set.Required("instruments")};
                // One letter of the given choices, or none.
                auto flag = [&set](const std::string& key, const std::string& choices) {
                    // A missing key and an empty value both come out as a null character, meaning
                    // none, unlike in Settings::Letter, where an empty value is an error.
                    const std::string value = set.Text(key);
                    if (value.empty())
                        return '\0';
                    if (value.size() != 1 || choices.find(value[0]) == std::string::npos)
                        throw BadRecord(key + "=" + value + " is none of " + choices);
                    return value[0];
                };
                d.Billable = flag("billable", "BN");
                d.Liquidity = flag("liquidity", "ARX");
                d.Type = flag("type", "A");
                d.Real = set.Text("real");
                d.Description = set.Text("desc");
                data.DestIndex.emplace(id, data.Dests.size()); // the first of a name is found
                data.Dests.push_back(d);
            } else if (kind == "route") {
                // A second route record for an account replaces its destinations, while the codes
                // and held flags below are merged into those already there. Destinations may be
                // defined later in the text, since they are looked up after the last line.
                data.Routes[id] = List(set.Required("dests"));
                for (const std::string& pair : List(set.Text("codes"))) {
                    // Splits at the first colon, so the code may be empty or contain colons
                    // itself; the destination before it may not be empty.
                    const std::size_t colon = pair.find(':');
                    if (colon == std::string::npos || colon == 0)
                        throw BadRecord("codes=" + pair + " is not DEST:CODE");
                    data.RouteCodes[id][pair.substr(0, colon)] = pair.substr(colon + 1);
                }
                for (const std::string& pair : List(set.Text("held"))) {
                    const std::size_t colon = pair.find(':');
                    if (colon == std::string::npos || colon == 0)
                        throw BadRecord("held=" + pair + " is not DEST:FLAGS");
                    data.RouteFlags[id][pair.substr(0, colon)] = std::atoi(pair.substr(colon + 1).c_str());
                }
            } else if (kind == "comm") {
                CMarketComm c;
                c.Name = id;
                c.Rate = set.RequiredNum("rate");
                const std::string unit = set.Required("unit");
                if (unit != "S" && unit != "T")
                    throw BadRecord("unit=" + unit + " is neither S nor T");
                // On the wire: 'C' a rate per share or contract, 'E' per execution.
                c.Unit = unit == "S" ? 'C' : 'E';
                c.Min = set.Num("min", 0);
                c.Max = set.Num("max", 0);
                c.Description = set.Text("desc");
                data.Comms.push_back(c);
            } else if (kind == "station") {
                CMarketStation st;
                st.Id = id;
                const std::string type = set.Text("type", "T");
                if (type.size() != 1 || std::string("TMS").find(type[0]) == std::string::npos)
                    throw BadRecord("type=" + type + " is none of T, M, S");
                st.Type = type[0];
                st.Description = set.Text("desc");
                st.Status = set.Int("status", 0);
                st.Firm = set.Text("firm");
                st.Firm2 = set.Text("firm2");
                st.Firm3 = set.Text("firm3");
                st.Firm4 = set.Text("firm4");
                st.Firm5 = set.Text("firm5");
                st.Features[0] = static_cast<unsigned>(set.Flags("features"));
                st.Features[1] = static_cast<unsigned>(set.Flags("features2"));
                st.Features[2] = static_cast<unsigned>(set.Flags("features3"));
                st.Features[3] = static_cast<unsigned>(set.Flags("features4"));
                st.Features[4] = static_cast<unsigned>(set.Flags("features5"));
                st.Accts = List(set.Text("accts"));
                st.Comms = List(set.Text("comms"));
                const std::string tax = set.Text("taxcode");
                if (tax.size() > 1)
                    throw BadRecord("taxcode=" + tax + " is more than one character");
                st.TaxCode = tax.empty() ? 0 : tax[0];
                st.Name = set.Text("name");
                st.Email = set.Text("email");
                st.City = set.Text("city");
                st.State = set.Text("state");
                st.Country = set.Text("country");
                st.MailState = set.Text("mailstate");
                st.MailCountry = set.Text("mailcountry");
                st.EqpUserName = set.Text("eqpuser");
                st.EqpPassword = set.Text("eqppassword");
                st.Password = set.Text("password");
                // servers=TYPE/REGION/ADDRESS/PORT,...
                for (const std::string& server : List(set.Text("servers"))) {
                    // Parts keeps empty pieces, so the region may be left empty and the entry
                    // still counts four parts.
                    const std::vector<std::string> parts = Parts(server, '/');
                    if (parts.size() != 4 || parts[0].empty() || parts[2].empty())
                        throw BadRecord("servers entry " + server + " is not TYPE/REGION/ADDRESS/PORT");
                    char* end = nullptr;
                    const long port = std::strtol(parts[3].c_str(), &end, 10);
                    // The first test catches a port without digits, the second anything after
                    // them. The range is checked while the value is still a long, before it is
                    // narrowed to int.
                    if (end == parts[3].c_str() || *end != 0 || port < 1 || port > 65535)
                        throw BadRecord("servers entry " + server + " has no port");
                    st.Servers.push_back({parts[0], parts[1], parts[2], static_cast<int>(port)});
                }
                // DEST, DEST:INST or DEST:INST:GIVEUP:FLAGS.
                for (const std::string& route : List(set.Text("routes"))) {
                    const std::vector<std::string> parts = Parts(route, ':');
                    // Routes and RouteExtras grow by one element each time, so entries with the
                    // same index belong together. DEST alone gives the instrument E, no give-up
                    // text and flags 0; DEST::G1:2 gives E, G1 and 2, since an empty instrument
                    // also means E.
                    st.Routes.emplace_back(parts[0], parts.size() < 2 || parts[1].empty() ? 'E' : parts[1][0]);
                    st.RouteExtras.emplace_back(parts.size() > 2 ? parts[2] : std::string(),
                                                parts.size() > 3 ? std::atoi(parts[3].c_str()) : 0);
                }
                st.Traders = List(set.Text("traders"));
                data.Stations.push_back(std::move(st));
            } else if (kind == "alloc") {
                CMarketAlloc a;
                a.Parent = id;
                a.Child = set.Required("child");
                a.Rate = set.RequiredNum("rate");
                data.Allocs.push_back(a);
            } else if (kind == "newsletter") {
                CMarketNewsletter n;
                n.Name = id;
                const std::string subs = set.Required("subs");
                std::size_t start = 0;
                // Splits by hand where List would drop empty entries: here an empty entry between
                // two commas has one part and is refused below. A comma at the very end is
                // accepted, because start then equals the size and the loop stops.
                while (start < subs.size()) {
                    std::size_t comma = subs.find(',', start);
                    if (comma == std::string::npos)
                        comma = subs.size();
                    const std::string one = subs.substr(start, comma - start);
                    start = comma + 1;
                    CMarketParticipation p;
                    std::vector<std::string> parts;
                    for (std::size_t at = 0;;) {
                        const std::size_t colon = one.find(':', at);
                        parts.push_back(one.substr(at, colon == std::string::npos ? std::string::npos : colon - at));
                        if (colon == std::string::npos)
                            break;
                        at = colon + 1;
                    }
                    // The account is looked up at once, so account records must stand before the
                    // newsletters that name them.
                    if (parts.size() != 5 || data.AccountIndex.count(parts[0]) == 0)
                        throw BadRecord("subs entry " + one + " is not acct:qty:dollar:optqty:optdollar of a listed account");
                    p.Acct = parts[0];
                    p.Qty = Whole("qty", parts[1]);
                    p.Dollar = std::strtod(parts[2].c_str(), nullptr);
                    p.OptQty = Whole("optqty", parts[3]);
                    p.OptDollar = std::strtod(parts[4].c_str(), nullptr);
                    n.Subs.push_back(p);
                }
                data.Newsletters.push_back(n);
            } else if (kind == "etb") {
                // An empty value is treated like a missing one and becomes N, which a plain
                // fallback would not do. A second record for the same name replaces the first.
                data.Etb[id] = {set.Text("etb").empty() ? "N" : set.Text("etb"),
                                set.Text("tpp").empty() ? "N" : set.Text("tpp"), set.Int("shares", 0),
                                set.Text("broker")};
            } else if (kind == "risk") {
                CMarketRisk r;
                r.Acct = id;
                r.Product = set.Text("sym", "*");
                if (r.Product.empty() || r.Product.find_first_of(" \t") != std::string::npos)
                    throw BadRecord("sym=" + r.Product + " is neither a symbol, *SUFFIX nor *");
                r.Type = set.Letter("type", 'E', "EOFX");
                // The limits use -1 for "not given", so writing -1 in the file has the same effect
                // as leaving the setting out.
                r.QtyLmt = set.Int("qty", -1);
                r.DollarLmt = set.Num("dollars", -1);
                r.PosLmt = set.Int("positions", -1);
                r.OpenOrderLmt = set.Int("orders", -1);
                r.PositionCostLmt = set.Num("posvalue", -1);
                // The record leaves a position value of 0 out, and a reader
                // takes a missing one for no limit.
                if (r.PositionCostLmt == 0)
                    throw BadRecord("posvalue=0 cannot be sent; give a limit above 0, or none");
                r.DayMulti = set.Num("daymulti", -1);
                r.NightMulti = set.Num("nightmulti", -1);
                r.MarginAdj = set.Int("marginadj", 0);
                if (r.MarginAdj < 0)
                    throw BadRecord("marginadj=" + std::to_string(r.MarginAdj) + " is negative");
                // Only the rows of this account are compared, and the same product may appear once
                // for each type. The place is stored before the push, as in SetRisk.
                std::vector<std::size_t>& own = data.RiskIndex[r.Acct];
                for (const std::size_t i : own)
                    if (const CMarketRisk& other = data.Risks[i]; other.Product == r.Product && other.Type == r.Type)
                        throw BadRecord("risk " + id + " sym=" + r.Product + " type=" + r.Type + " is given twice");
                own.push_back(data.Risks.size());
                data.Risks.push_back(r);
            } else {
                throw BadRecord("unknown record kind " + kind);
            }
            // Reached after the branch has stored its record; if a setting is refused, the
            // exception discards all the data, that record included.
            set.Done();
        }
        // The checks below concern the text as a whole, so their errors carry the file name
        // without a line number. They run last so that positions, risk rows and routes may refer
        // to records further down.
        number = 0;
        for (const CMarketSymbol& s : data.Symbols)
            if (!(s.Tick > 0) || s.Every < 1)
                throw BadRecord(s.Sym + ": the tick must be above 0 and every= at least 1");
        for (const CMarketOpening& o : data.Openings)
            if (!data.FindAccount(o.Acct) || !data.FindSymbol(o.Sym))
                throw BadRecord("the position " + o.Acct + " " + o.Sym + " names an unknown account or symbol");
        for (const CMarketRisk& r : data.Risks)
            if (!data.FindAccount(r.Acct))
                throw BadRecord("the risk setting of " + r.Acct + " names an unknown account");
        for (const auto& [acct, dests] : data.Routes)
            for (const std::string& d : dests)
                if (!data.FindAccount(acct) || !data.FindDest(d))
                    throw BadRecord("the route of " + acct + " names an unknown account or destination");
    } catch (const BadRecord& bad) {
        // Gives "market.txt:12: ..." for a bad line and "market.txt: ..." for a check after the
        // last one. The caller may pass null for the error and learn of the failure from the
        // result alone.
        if (error)
            *error = name + (number ? ":" + std::to_string(number) : std::string()) + ": " + bad.what();
        return false;
    }
    if (data.Accounts.empty()) {
        if (error)
            *error = name + ": no account";
        return false;
    }
    *this = std::move(data);
    return true;
}

bool CMarketData::Load(const std::string& path, std::string* error, std::time_t today)
{
    // The stream is opened as binary, so line ends arrive as they are and Words drops the carriage
    // returns. The path serves as the name in error messages. An empty file can be opened and then
    // fails in Parse for want of an account.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error)
            *error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, error, today);
}

CMarketData CMarketData::Demo(std::time_t today)
{
    CMarketData d;
    std::string error;
    // The built-in text is expected to parse, so a failure is thrown with the parser's message
    // instead of being returned. The caller gets a copy of its own that it may change.
    if (!d.Parse(QelPeersMarketText, "market.txt", &error, today))
        throw std::runtime_error(error);
    return d;
}

std::string CMarketData::SeriesSymbol(const std::string& sym, std::time_t today)
{
    try {
        // Lets code outside name a series as a market file does. Bad notation gives an empty
        // string instead of an exception, as BadRecord is private to this source. A symbol without
        // a plus sign comes back as it is, and nothing checks that the series is listed.
        return OpeningSymbol(sym, today);
    } catch (const BadRecord&) {
        return {};
    }
}

const CMarketData& CMarketData::Default()
{
    // Built at the first call and then shared; the language makes that initialisation happen once
    // even when several threads arrive together. The relative expiries stay fixed to the day of
    // that call, so a run past midnight keeps its symbols. If Demo throws, the next call tries
    // again.
    static const CMarketData data = Demo(std::time(nullptr));
    return data;
}
