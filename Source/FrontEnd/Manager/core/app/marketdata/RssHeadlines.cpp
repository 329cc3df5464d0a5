/*
 * Downloads a symbol's headlines and turns the RSS answer into a channel object with its items.
 * FetchRssHeadlines starts the download and returns at once; the answer arrives later on the same
 * thread, where ParseRssDocument checks and loads the text, ParseRssChannel walks the items and
 * ReadRssItem builds each one with the help of the date readers. RunningFetches is the shared
 * state: it ties an open request to the CGlobal that asked. The callback holds that object's bare
 * address, so AbortHeadlineFetches has to run before the object goes.
 */
#include "FrontEnd/Manager/core/app/marketdata/RssHeadlines.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/HttpRequest.h"
#include "Platform/Gui/XmlDocument.h"

#include <cwctype>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

namespace {

bool AllDigits(const CString& text)
{
    // Nine digits at most keeps the later Number call within an int: 999999999 fits, while ten
    // digits could overflow. An empty text is refused because wcstol would read it as 0.
    if (text.IsEmpty() || text.GetLength() > 9)
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (!std::iswdigit(static_cast<wint_t>(text[i])))
            return false;
    return true;
}

// Checks nothing itself, so callers pass the text through AllDigits first. The fixed base 10 keeps
// "08" from being read as octal.
int Number(const CString& text) { return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)); }

std::vector<CString> Words(const CString& text)
{
    std::vector<CString> words;
    int start = 0;
    for (;;) {
        CString word = text.Tokenize(_T(" \t\r\n"), start);
        if (start < 0)
            return words;
        words.push_back(word);
    }
}

// Seconds east of UTC of a zone text.
int ZoneOffset(const CString& zone)
{
    // Only a sign and exactly four digits count; "+05:30" falls through to the names and ends as
    // 0. "-0530" gives 530, then 5 * 3600 + 30 * 60 = 19800, returned as -19800.
    if ((zone[0] == '+' || zone[0] == '-') && zone.GetLength() == 5 && AllDigits(zone.Mid(1))) {
        const int hhmm = Number(zone.Mid(1));
        const int seconds = (hhmm / 100) * 3600 + (hhmm % 100) * 60;
        return zone[0] == '-' ? -seconds : seconds;
    }
    struct Named {
        LPCTSTR name;
        int hours;
    };
    static constexpr Named names[] = {{_T("EST"), -5}, {_T("EDT"), -4}, {_T("CST"), -6}, {_T("CDT"), -5},
                                      {_T("MST"), -7}, {_T("MDT"), -6}, {_T("PST"), -8}, {_T("PDT"), -7}};
    for (const Named& n : names)
        if (zone == n.name)
            return n.hours * 3600;
    return 0;
}

} // namespace

bool ParseRssDay(const CString& text, __time64_t& time)
{
    const std::vector<CString> parts = [&] {
        std::vector<CString> p;
        int start = 0;
        for (;;) {
            const CString part = text.Tokenize(_T("/"), start);
            if (start < 0)
                return p;
            p.push_back(part);
        }
    }();
    if (parts.size() != 3 || !AllDigits(parts[0]) || !AllDigits(parts[1]) || !AllDigits(parts[2]))
        return false;
    const int month = Number(parts[0]), day = Number(parts[1]), year = Number(parts[2]);
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    std::tm local = {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    // -1 lets mktime work out whether daylight saving applies on that day; a fixed 0 would put
    // summer days an hour off.
    local.tm_isdst = -1;
    time = std::mktime(&local);
    return time != -1;
}

namespace {
// Splits "Wed, 16 Dec 2026 21:05:00 -0500" after the comma into 16, Dec, 2026, 21:05:00 and -0500.
// ZoneOffset gives -18000, and subtracting it yields 02:05 on 17 December UTC. On failure the time
// is 0 and the zone is left as it was.
int ParseRssDateFields(const CString& text, __time64_t& time, CString& zone)
{
    time = 0;
    if (text.IsEmpty())
        return -1;
    // With a weekday the fields follow its comma.
    CString rest = text;
    const int comma = text.Find(_T(','));
    if (comma >= 0) {
        if (comma == 0)
            return -1;
        rest = text.Mid(comma + 1);
    }
    const std::vector<CString> words = Words(rest);
    if (words.size() < 5)
        return -1;
    const CString& monthName = words[1];
    std::vector<CString> clock;
    for (int start = 0;;) {
        const CString part = words[3].Tokenize(_T(":"), start);
        if (start < 0)
            break;
        clock.push_back(part);
    }
    if (!AllDigits(words[0]) || !AllDigits(words[2]) || clock.size() != 3 || !AllDigits(clock[0])
        || !AllDigits(clock[1]) || !AllDigits(clock[2]))
        return -1;
    const int day = Number(words[0]), year = Number(words[2]);
    const int hour = Number(clock[0]), minute = Number(clock[1]), second = Number(clock[2]);
    // A leap second written as 60 is refused. Day 31 passes for every month, and timegm carries
    // the excess over: 31 April becomes 1 May.
    if (year < 2000 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return -1;
    static constexpr LPCTSTR months[] = {_T("Jan"), _T("Feb"), _T("Mar"), _T("Apr"), _T("May"), _T("Jun"),
                                         _T("Jul"), _T("Aug"), _T("Sep"), _T("Oct"), _T("Nov"), _T("Dec")};
    int month = 0;
    for (int m = 0; m < 12 && month == 0; ++m)
        if (monthName.Left(3) == months[m])
            month = m + 1;
    if (month == 0)
        return -1;
    zone = words[4];
    std::tm utc = {};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    // timegm takes the fields as UTC whatever the machine's own zone is, unlike the mktime used
    // for plain days.
    time = static_cast<__time64_t>(timegm(&utc)) - ZoneOffset(zone);
    return 0;
}

// 1 January 1970, 00:00 local time: a failed date's time.
__time64_t LocalEpoch()
{
    std::tm local = {};
    local.tm_year = 70;
    local.tm_mday = 1;
    local.tm_isdst = -1;
    return static_cast<__time64_t>(std::mktime(&local));
}
} // namespace

int ParseRssDate(const CString& text, __time64_t& time, CString& zone)
{
    const int result = ParseRssDateFields(text, time, zone);
    if (result != 0)
        time = LocalEpoch();
    return result;
}

CRssFeedItem* ReadRssItem(const CXmlNode& element, const CRssChannel& channel, __time64_t now, bool* badTimeAdded)
{
    if (badTimeAdded != nullptr)
        *badTimeAdded = false;
    const bool read = element.Attribute(_T("read")) == _T("true");
    const bool deleted = element.Attribute(_T("deleted")) == _T("true");
    __time64_t added = now;
    if (element.HasAttribute(_T("timeAdded")) && !ParseRssDay(element.Attribute(_T("timeAdded")), added)) {
        if (badTimeAdded != nullptr)
            *badTimeAdded = true;
        // Needed because ParseRssDay stores mktime's result before testing it, so a failed call
        // may already have changed the value.
        added = now;
    }
    // The presence of pubDate decides, not its content: an empty pubDate still keeps datePosted
    // from being read.
    CString date = element.Child(_T("pubDate")).IsNull() ? element.ChildText(_T("datePosted"))
                                                         : element.ChildText(_T("pubDate"));
    __time64_t time = 0;
    CString zone;
    if (ParseRssDate(date, time, zone) != 0) {
        // Dated when it arrived, not at the epoch.
        time = added;
        zone.Empty();
        // Only the date text is borrowed from the channel; the time stays the time added. With
        // both channel dates empty, the item keeps its own unreadable text.
        if (!channel.pubDate.IsEmpty())
            date = channel.pubDate;
        else if (!channel.lastBuildDate.IsEmpty())
            date = channel.lastBuildDate;
    }
    return new CRssFeedItem(element.ChildText(_T("title")), element.ChildText(_T("description")),
                            element.ChildText(_T("link")), element.ChildText(_T("author")), date, time, zone, added,
                            read, deleted);
}

CRssChannel* ParseRssChannel(const CXmlNode& node, __time64_t now)
{
    auto* channel = new CRssChannel(node.ChildText(_T("title")), node.ChildText(_T("description")),
                                    node.ChildText(_T("link")), node.ChildText(_T("pubDate")),
                                    node.ChildText(_T("lastBuildDate")));
    for (const CXmlNode& element : node.Children(_T("item"))) {
        CRssFeedItem* item = ReadRssItem(element, *channel, now, nullptr);
        if (!item->read)
            channel->IncrementUnread();
        item->channel = channel;
        channel->itemList.AddTail(item);
    }
    return channel;
}

bool IsSafeFeedText(const CStringA& text)
{
    if (text.GetLength() > MaxFeedBytes)
        return false;
    // A document type may declare entities that expand without bound.
    CStringA upper(text);
    // Upper-casing a copy catches the declarations in any letter case. The search covers the whole
    // text, so the same words inside a CDATA section also get the feed refused.
    upper.MakeUpper();
    return upper.Find("<!DOCTYPE") < 0 && upper.Find("<!ENTITY") < 0;
}

CRssChannel* ParseRssDocument(const CStringA& text, __time64_t now, CString* logLine)
{
    if (!IsSafeFeedText(text)) {
        if (logLine)
            *logLine = _T("Failed to get_responseXML");
        return nullptr;
    }
    CXmlDocument document;
    if (!document.Load(text)) {
        if (logLine)
            *logLine = _T("Failed to get_responseXML");
        return nullptr;
    }
    const CXmlNode root = document.Root();
    // A document that loads but is not RSS gives null without a log line, unlike the two failures
    // above.
    if (root.IsNull() || root.Name() != _T("rss"))
        return nullptr;
    const CXmlNode channel = root.Child(_T("channel"));
    return channel.IsNull() ? nullptr : ParseRssChannel(channel, now);
}

CString PercentEncode(const CString& text)
{
    const std::string utf8 = qel::WideToUtf8(text.GetString());
    CString out;
    // unsigned char keeps bytes above 0x7F positive, so each prints as two hex digits. "BRK B"
    // becomes "BRK%20B", and a two-byte letter such as é becomes "%C3%A9".
    for (const unsigned char c : utf8) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
            || c == '_' || c == '~')
            out.AppendChar(static_cast<wchar_t>(c));
        else
            out.AppendFormat(_T("%%%02X"), static_cast<unsigned>(c));
    }
    return out;
}

namespace {
// The headline fetches that have not answered: request number, the object
// whose answer it is.
std::map<int, const CGlobal*>& RunningFetches()
{
    static std::map<int, const CGlobal*> running;
    return running;
}
} // namespace

void CGlobal::FetchRssHeadlines(const CString& symbol, std::function<void(CRssChannel*)> done)
{
    const CString url = _T("https://") + Settings.HeadlineHost + _T("/rss/headline?s=") + PercentEncode(symbol);
    const CString caFile(CDataSocket::GetCaFile());
    const __time64_t now = Now();
    // The answer comes on this (the user-interface) thread's loop: waiting
    // for the service here would hang every window.
    auto request = std::make_shared<int>(0);
    // A body past the feed limit ends the download: a server that keeps
    // sending holds no more than that.
    CHttpGetOptions options;
    options.MaxBodyBytes = MaxFeedBytes;
    *request = HttpGetAsync(url, caFile, RssFetchTimeoutMs, options,
                            [this, now, request, done = std::move(done)](const CHttpResult& result) {
        // The request number is known only once HttpGetAsync has returned, so the callback reads
        // it through the shared int filled at that point. The entry goes before done is called, so
        // an abort made from there no longer finds this request.
        RunningFetches().erase(*request);
        if (!result.Ok) {
            // An error page is no feed.
            CString line;
            line.Format(_T("HTTP request error: %d"), result.Status);
            WriteActivityLog(line);
            WriteActivityLog(_T("Failed to get_responseXML"));
            done(nullptr);
            return;
        }
        CString failure;
        CRssChannel* channel = result.Body.IsEmpty() ? nullptr : ParseRssDocument(result.Body, now, &failure);
        if (result.Body.IsEmpty())
            failure = _T("Failed to get_responseXML");
        if (!failure.IsEmpty())
            WriteActivityLog(failure);
        // Nothing here deletes the channel, so it passes to done, which must also accept null: an
        // empty body, a failed load or a document without a channel ends that way.
        done(channel);
    });
    RunningFetches()[*request] = this;
}

void AbortHeadlineFetches(const CGlobal& global)
{
    auto& running = RunningFetches();
    for (auto it = running.begin(); it != running.end();) {
        // The map serves every CGlobal, so fetches of other objects stay. erase returns the
        // following entry, which lets the walk go on past the removed one.
        if (it->second == &global) {
            HttpAbort(it->first);
            it = running.erase(it);
        } else {
            ++it;
        }
    }
}
