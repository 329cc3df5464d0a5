#include "peers/MarketData.h"

#include "FrontEnd/Messages/SymInfoMsgs.h"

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

// The third Friday of the month `ahead` months after today's (local time),
// as "yyyymmdd".
std::string ThirdFridayAhead(int ahead)
{
    const std::time_t now = std::time(nullptr);
    std::tm day{};
    localtime_r(&now, &day);
    day.tm_mon += ahead;
    day.tm_mday = 1;
    day.tm_hour = 12;
    std::mktime(&day);
    const int firstFriday = 1 + (5 - day.tm_wday + 7) % 7;
    day.tm_mday = firstFriday + 14;
    std::mktime(&day);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y%m%d", &day);
    return text;
}


// A record that cannot be read; the parser adds the file name and line.
struct BadRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits a line into words; a double-quoted word may hold spaces.
std::vector<std::string> Words(const std::string& line)
{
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
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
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
    std::vector<std::string> items;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty())
            items.push_back(item);
    return items;
}

// The name=value pairs of a record after its kind and name; each key may
// be read once, and a key no one read is an error (a misspelt setting must
// not pass unnoticed).
class Settings {
public:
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
    std::string Text(const std::string& key, const std::string& fallback = {})
    {
        m_used.insert(key);
        const auto it = m_values.find(key);
        return it == m_values.end() ? fallback : it->second;
    }
    std::string Required(const std::string& key)
    {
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
        const int value = Int(key, fallback);
        if (Has(key) && (value < low || value > high))
            throw BadRecord(key + "=" + std::to_string(value) + " is not from " + std::to_string(low) + " to " +
                            std::to_string(high));
        return value;
    }
    // One letter of `letters`.
    char Letter(const std::string& key, char fallback, const std::string& letters)
    {
        if (!Has(key))
            return m_used.insert(key), fallback;
        const std::string value = Text(key);
        if (value.size() != 1 || letters.find(value[0]) == std::string::npos)
            throw BadRecord(key + "=" + value + " is not one of the letters " + letters);
        return value[0];
    }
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
    if (!(price > 0))
        throw BadRecord(what + " must be above 0");
}

} // namespace

int CMarketSymbol::Decimals() const
{
    int decimals = 0;
    for (double t = Tick; decimals < 8 && std::fabs(t - std::round(t)) > 1e-9; t *= 10)
        ++decimals;
    return decimals;
}

const CMarketSymbol* CMarketData::FindSymbol(const std::string& sym) const
{
    const auto it = SymbolIndex.find(sym);
    return it == SymbolIndex.end() ? nullptr : &Symbols[it->second];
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
    const auto own = RiskIndex.find(acct);
    if (own == RiskIndex.end())
        return nullptr;
    const auto first = [&](auto matches) -> const CMarketRisk* {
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

bool CMarketData::Parse(const std::string& text, const std::string& name, std::string* error)
{
    CMarketData data;
    std::stringstream in(text);
    std::string line;
    int number = 0;
    const auto addSymbol = [&data](CMarketSymbol s) {
        if (data.Symbols.size() >= MaxSymbols)
            throw BadRecord("more than " + std::to_string(MaxSymbols) + " symbols, more than the peers can serve");
        if (!data.SymbolIndex.emplace(s.Sym, data.Symbols.size()).second)
            throw BadRecord("symbol " + s.Sym + " is given twice");
        data.Symbols.push_back(std::move(s));
    };
    try {
        while (std::getline(in, line)) {
            ++number;
            const std::vector<std::string> words = Words(line);
            if (words.empty() || words[0][0] == '#')
                continue;
            const std::string& kind = words[0];
            if (words.size() < 2)
                throw BadRecord(kind + " needs a name");
            const std::string& id = words[1];
            const bool position = kind == "position";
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
                a.Multiplier = set.Num("multi", a.Margin ? 4 : 1);
                a.Group = set.Text("group", "DEMO");
                a.BoGroup = set.Text("bogroup", a.Group);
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
                for (const auto& [key, value] : {std::pair{"maxoptqty", a.MaxOptionsQty}, {"maxoptpos", a.MaxOptionsPos}})
                    if (value < 0)
                        throw BadRecord(std::string(key) + "=" + std::to_string(value) + " is negative");
                if (!data.AccountIndex.emplace(id, data.Accounts.size()).second)
                    throw BadRecord("account " + id + " is given twice");
                data.Accounts.push_back(a);
            } else if (kind == "position") {
                data.Openings.push_back({id, words[2], Whole("qty", set.Required("qty")), set.RequiredNum("cost")});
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
                if (const std::string currency = set.Text("currency"); !currency.empty())
                    s.Currency = CurrencyCode(currency);
                if (s.AvgVolume < 0)
                    throw BadRecord("adv=" + std::to_string(s.AvgVolume) + " is negative");
                CheckPrice(s.Price, "price");
                addSymbol(std::move(s));
            } else if (kind == "option") {
                const CMarketSymbol* under = data.FindSymbol(id);
                if (!under || under->Instrument != 'E')
                    throw BadRecord("option root " + id + " is not an equity given before it");
                const CMarketSymbol root = *under;
                const std::vector<std::string> expiries = List(set.Required("expiries"));
                const std::vector<std::string> strikes = List(set.Required("strikes"));
                if (expiries.empty() || strikes.empty())
                    throw BadRecord("an option chain needs expiries and strikes");
                // Room for the chain (as far as the limit lets it grow).
                const std::size_t chain = std::min(expiries.size() * strikes.size() * 2, MaxSymbols);
                data.Symbols.reserve(std::min(data.Symbols.size() + chain, MaxSymbols));
                data.SymbolIndex.reserve(std::min(data.SymbolIndex.size() + chain, MaxSymbols));
                // The strikes are read once, with the first expiry (whose
                // fault, if it has one, is found first).
                std::vector<double> strikeValues;
                int month = 0;
                for (std::string expiry : expiries) {
                    // "+n": the third Friday n months after the current one.
                    if (!expiry.empty() && expiry[0] == '+')
                        expiry = ThirdFridayAhead(static_cast<int>(Number("expiries", expiry.substr(1))));
                    if (expiry.size() != 8 || expiry.find_first_not_of("0123456789") != std::string::npos)
                        throw BadRecord("expiry " + expiry + " is not yyyymmdd");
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
                            CMarketSymbol s;
                            char text[64];
                            std::snprintf(text, sizeof text, "%s%s%c%g", id.c_str(), expiry.c_str() + 2, pc, strike);
                            s.Sym = text;
                            s.Instrument = 'O';
                            s.ListingExch = 'O';
                            s.Underlying = id;
                            s.Maturity = expiry;
                            s.Strike = strike;
                            s.PutCall = pc;
                            s.PointValue = 100;
                            s.Every = 2;
                            const double intrinsic = std::max(0.0, pc == 'C' ? root.Price - strike : strike - root.Price);
                            s.Price = std::max(0.05, RoundToTick(intrinsic + root.Price * 0.012 * month, 0.05));
                            s.Tick = 0.05;
                            s.OpenInterest =
                                std::max(10, 5000 - static_cast<int>(std::fabs(strike - root.Price) * 100)) / month;
                            addSymbol(std::move(s));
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
                CheckPrice(price, "price");
                CheckPrice(tick, "tick");
                int i = 0;
                for (const std::string& m : months) {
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
                    s.Name = title;
                    s.Category = category;
                    addSymbol(std::move(s));
                }
            } else if (kind == "forex") {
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
                    const std::string value = set.Text(key);
                    if (value.empty())
                        return '\0';
                    if (value.size() != 1 || choices.find(value[0]) == std::string::npos)
                        throw BadRecord(key + "=" + value + " is none of " + choices);
                    return value[0];
                };
                d.Billable = flag("billable", "BN");
                d.Liquidity = flag("liquidity", "ARX");
                data.DestIndex.emplace(id, data.Dests.size()); // the first of a name is found
                data.Dests.push_back(d);
            } else if (kind == "route") {
                data.Routes[id] = List(set.Required("dests"));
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
            } else if (kind == "etb") {
                data.Etb[id] = {set.Text("etb").empty() ? "N" : set.Text("etb"),
                                set.Text("tpp").empty() ? "N" : set.Text("tpp")};
            } else if (kind == "risk") {
                CMarketRisk r;
                r.Acct = id;
                r.Product = set.Text("sym", "*");
                if (r.Product.empty() || r.Product.find_first_of(" \t") != std::string::npos)
                    throw BadRecord("sym=" + r.Product + " is neither a symbol, *SUFFIX nor *");
                r.Type = set.Letter("type", 'E', "EOFX");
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
                std::vector<std::size_t>& own = data.RiskIndex[r.Acct];
                for (const std::size_t i : own)
                    if (const CMarketRisk& other = data.Risks[i]; other.Product == r.Product && other.Type == r.Type)
                        throw BadRecord("risk " + id + " sym=" + r.Product + " type=" + r.Type + " is given twice");
                own.push_back(data.Risks.size());
                data.Risks.push_back(r);
            } else {
                throw BadRecord("unknown record kind " + kind);
            }
            set.Done();
        }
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

bool CMarketData::Load(const std::string& path, std::string* error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error)
            *error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, error);
}

const CMarketData& CMarketData::Default()
{
    static const CMarketData data = [] {
        CMarketData d;
        std::string error;
        if (!d.Parse(QelPeersMarketText, "market.txt", &error))
            throw std::runtime_error(error);
        return d;
    }();
    return data;
}
