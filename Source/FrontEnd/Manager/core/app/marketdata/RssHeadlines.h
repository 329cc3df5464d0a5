// A symbol's headlines from the news service's RSS feed, and the feed date
// reader the RSS reader shares.
#pragma once

#include "FrontEnd/Manager/core/cache/RssChannel.h"
#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"

class CXmlNode;

// The headline service's time-out: the fetch never waits longer.
constexpr int RssFetchTimeoutMs = 10000;

class CGlobal;
// Ends the headline fetches of `global` that have not answered yet: their
// answers never reach it (the object is going).
void AbortHeadlineFetches(const CGlobal& global);

// Reads "Wed, 16 Dec 2026 21:05:00 GMT" or the same without the weekday
// into the UTC time of the text, and returns the zone text as found. The
// zone counts: GMT, UT and Z, "+hhmm"/"-hhmm", the US names (EST, EDT, CST,
// CDT, MST, MDT, PST, PDT); any other zone is read as GMT. 0 when the text
// is a feed date; -1, with the time 0 (the epoch), when it is not (a year
// before 2000, a field out of range, an unknown month).
int ParseRssDate(const CString& text, __time64_t& time, CString& zone);

// Local midnight of a "month/day/year" day (a year of 1970 or later, a
// month 1 to 12, a day 1 to 31; a day past the month's end rolls over into
// the next month); false for another text.
bool ParseRssDay(const CString& text, __time64_t& time);

// A new item of a feed's (or the cache file's) "item" element: its texts,
// `read` and `deleted` only when exactly "true", `timeAdded` from its day
// (`now` without one; a day that does not read sets `badTimeAdded` and
// gives `now`), and an unreadable date replaced by the channel's
// `pubDate`, else its `lastBuildDate`, its time then the time added. The
// caller sets its channel.
CRssFeedItem* ReadRssItem(const CXmlNode& element, const CRssChannel& channel, __time64_t now, bool* badTimeAdded);

// The channel of a feed's "channel" element with its items in feed order;
// `now` is the time added of items without a "timeAdded" attribute.
CRssChannel* ParseRssChannel(const CXmlNode& channel, __time64_t now);

// The most of a feed's answer that is read (4 MiB).
constexpr int MaxFeedBytes = 4 * 1024 * 1024;
// Whether a downloaded text may be parsed: at most MaxFeedBytes and without
// a document type or entity declarations (which could expand without bound).
bool IsSafeFeedText(const CStringA& text);

// The channel of an RSS document's first channel; null when the text is no
// XML, has no "rss" root, or is not safe to parse (IsSafeFeedText). `logLine` gets the failures' activity-log lines.
CRssChannel* ParseRssDocument(const CStringA& text, __time64_t now, CString* logLine);

// "%XX" for every byte of the UTF-8 text but letters, digits and "-._~".
CString PercentEncode(const CString& text);
