// The RSS reader's store between runs and its merge of downloaded feeds:
// the cache file "rss.xml" (one "channel" per subscribed feed, each item
// with the day it was first seen and its read and deleted marks), the
// channel reader that keeps a feed's items by link, and the merge of a
// refreshed feed into its stored channel. The channel map is the data
// cache's (channels outlive the window); the pseudo channel "All Channels"
// stands for the tree's root and is never written.
#pragma once

#include "FrontEnd/Manager/core/cache/RssChannel.h"
#include "Platform/Core/String.h"

#include <string>
#include <vector>

class CXmlNode;

namespace rss {
constexpr LPCTSTR AllChannels = _T("All Channels");
constexpr LPCTSTR CacheFile = _T("rss.xml");
// "Error loading rss feeds from XML file"
constexpr UINT LoadErrorText = 6681;
// "All Channels", the tree root's name
constexpr UINT AllChannelsText = 6696;
} // namespace rss

using CRssChannelMap = CMap<CString, LPCWSTR, CRssChannel*, CRssChannel*>;

// Whole days from `timeAdded` to `now` (truncated).
std::int64_t RssItemAgeDays(std::int64_t timeAdded, std::int64_t now);

// The channel of a "channel" element, its items in `items` by link (a later
// item replaces an earlier one of the same link), items older than
// `cacheLimit` whole days left out, the unread count that of the unread
// items kept. `address`, when not empty, is the channel's link. Null when an
// item's "timeAdded" does not read.
CRssChannel* LoadChannelFromXml(const CXmlNode& channel, const CString& address, int cacheLimit, std::int64_t now);

// The text of "rss.xml" for the channels of the map (the pseudo channel and
// any channel titled "All Channels" left out), items older than
// `cacheLimit` days left out.
CStringA WriteRssCacheText(const CRssChannelMap& channels, int cacheLimit, std::int64_t now);

// What a load of the cache file found.
struct RssCacheLoad {
    bool Read = false;            // a file that is XML with an "rss" root
    bool NotRss = false;          // well-formed XML without an "rss" root
    bool Unreadable = false;      // a file that is there but refused or malformed
    int Channels = 0;             // channels put into the map
    std::vector<int> Skipped;     // 1-based positions of the channels skipped
};
// Puts the pseudo channel and the file's channels into an empty map. A
// channel that does not read is skipped and the others are read on. A
// missing or malformed file leaves only the pseudo channel, and so does a
// well-formed one of another root (`NotRss`). A file over 256 MiB or with a
// document type or entities is refused (`Unreadable`, as a malformed one).
RssCacheLoad LoadRssCacheFile(const std::string& path, CRssChannelMap& channels, int cacheLimit, std::int64_t now);
// Writes the map through a temporary file renamed over `path`; with
// `keepBackup` the old file is kept as "<path>.bak" first. False when the
// file could not be written (the old file stays).
bool SaveRssCacheFile(const std::string& path, const CRssChannelMap& channels, int cacheLimit, std::int64_t now,
                      bool keepBackup);

// Merges a downloaded channel into the stored one: each item whose link the
// stored channel does not hold yet is copied in (the unread count raised
// for an unread one); known links, deleted ones too, are skipped. The new
// copies go into `added` when given. Returns how many were added.
int MergeRssChannel(CRssChannel& stored, const CRssChannel& fetched, std::vector<CRssFeedItem*>* added);

