/*
 * Turns the channel map into XML text and back, and adds downloaded items to it. Loading parses
 * the file, builds each channel with LoadChannelFromXml and puts it into the map under its link;
 * saving runs the other way through WriteRssCacheText. Items from the file and from a merge alike
 * reach their channel through Store, which keeps the item's back pointer, the link key and the
 * unread count in step. The map holds raw owning pointers, so a channel or item that is replaced
 * is deleted first.
 */
#include "FrontEnd/Manager/market/rss/RssStore.h"

#include "FrontEnd/Manager/core/app/marketdata/RssHeadlines.h"
#include "Platform/Core/PosixFile.h"
#include "Platform/Gui/XmlDocument.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// The largest cache file read.
constexpr std::size_t MaxCacheBytes = 256u * 1024 * 1024;

// The null test stands before the title test, so the writer also skips a map entry without a
// channel.
bool IsPseudo(const CString& key, const CRssChannel* channel)
{
    return key == rss::AllChannels || channel == nullptr || channel->title == rss::AllChannels;
}

// Gives the local calendar day, such as 12/30/2026; the time of day is dropped. A time that cannot
// be converted gives an empty text.
CString DayText(std::int64_t time)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr)
        return CString();
    wchar_t text[32] = {};
    if (std::wcsftime(text, 32, L"%m/%d/%Y", &local) == 0)
        return CString();
    return CString(text);
}

// Stores an item under its link, freeing one it replaces, and keeps the
// unread count.
void Store(CRssChannel& channel, CRssFeedItem* item)
{
    // A merged copy still points to the downloaded channel here, so the pointer is set anew;
    // otherwise later read marks would change the wrong channel's count.
    item->channel = &channel;
    CRssFeedItem* old = nullptr;
    if (channel.items.Lookup(item->link, old) && old != nullptr) {
        // An unread item replaced by an unread one takes the count from 4 to 3 here and back to 4
        // below.
        if (!old->read)
            channel.DecrementUnread();
        delete old;
    }
    channel.items.SetAt(item->link, item);
    if (!item->read)
        channel.IncrementUnread();
}

} // namespace

// An item of 5 days and 23 hours has age 5 and passes a limit of 5; one of exactly 6 days does
// not. A time in the future gives 0 or less and so passes any limit from 0 up.
std::int64_t RssItemAgeDays(std::int64_t timeAdded, std::int64_t now) { return (now - timeAdded) / 86400; }

CRssChannel* LoadChannelFromXml(const CXmlNode& node, const CString& address, int cacheLimit, std::int64_t now)
{
    auto channel = std::make_unique<CRssChannel>(node.ChildText(_T("title")), node.ChildText(_T("description")),
                                                 address.IsEmpty() ? node.ChildText(_T("link")) : address,
                                                 node.ChildText(_T("pubDate")), node.ChildText(_T("lastBuildDate")));
    for (const CXmlNode& element : node.Children(_T("item"))) {
        bool badDay = false;
        std::unique_ptr<CRssFeedItem> item(ReadRssItem(element, *channel, now, &badDay));
        // One bad day drops the whole channel, which its unique_ptr frees; the test comes before
        // the item is used.
        if (badDay)
            return nullptr;
        if (RssItemAgeDays(item->timeAdded, now) > cacheLimit)
            continue;
        Store(*channel, item.release());
    }
    return channel.release();
}

CStringA WriteRssCacheText(const CRssChannelMap& channels, int cacheLimit, std::int64_t now)
{
    CXmlWriter writer;
    writer.StartElement(_T("rss"));
    for (POSITION pos = channels.GetStartPosition(); pos != nullptr;) {
        CString key;
        CRssChannel* channel = nullptr;
        channels.GetNextAssoc(pos, key, channel);
        if (IsPseudo(key, channel))
            continue;
        writer.Text(_T("\n\t"));
        writer.StartElement(_T("channel"));
        writer.Text(_T("\n\t\t"));
        writer.TextElement(_T("title"), channel->title);
        writer.Text(_T("\n\t\t"));
        writer.TextElement(_T("link"), channel->link);
        writer.Text(_T("\n\t\t"));
        writer.TextElement(_T("description"), channel->description);
        for (POSITION at = channel->items.GetStartPosition(); at != nullptr;) {
            CString link;
            CRssFeedItem* item = nullptr;
            channel->items.GetNextAssoc(at, link, item);
            // The same limit applies when loading, so an item that expires during a run leaves the
            // file at the next save. Deleted items are written too, with their mark.
            if (item == nullptr || RssItemAgeDays(item->timeAdded, now) > cacheLimit)
                continue;
            writer.Text(_T("\n\t\t"));
            writer.StartElement(_T("item"));
            writer.Attribute(_T("timeAdded"), DayText(item->timeAdded));
            writer.Attribute(_T("read"), item->read ? _T("true") : _T("false"));
            writer.Attribute(_T("deleted"), item->deleted ? _T("true") : _T("false"));
            writer.Text(_T("\n\t\t\t"));
            writer.TextElement(_T("title"), item->title);
            writer.Text(_T("\n\t\t\t"));
            writer.TextElement(_T("description"), item->description);
            writer.Text(_T("\n\t\t\t"));
            writer.TextElement(_T("link"), item->link);
            writer.Text(_T("\n\t\t\t"));
            writer.TextElement(_T("pubDate"), item->pubDate);
            writer.EndElement();
        }
        writer.EndElement();
    }
    writer.Text(_T("\n"));
    writer.EndElement();
    return writer.Result();
}

RssCacheLoad LoadRssCacheFile(const std::string& path, CRssChannelMap& channels, int cacheLimit, std::int64_t now)
{
    RssCacheLoad load;
    // The pseudo channel goes in before anything can fail, so each early return still leaves a
    // root for the tree.
    auto* pseudo = new CRssChannel();
    pseudo->title = rss::AllChannels;
    CRssChannel* old = nullptr;
    if (channels.Lookup(rss::AllChannels, old))
        delete old;
    channels.SetAt(rss::AllChannels, pseudo);
    std::string text;
    struct stat st {};
    // The file is read as defensively as a download: bounded, and no
    // document type or entities. A file that is there but is refused or
    // does not parse is unreadable, and the next save keeps it aside.
    if (::stat(path.c_str(), &st) != 0)
        return load;
    // Set before the checks and cleared only after a successful parse, so the returns in between
    // report the file as unreadable.
    load.Unreadable = true;
    // The size is tested again after reading, because the file can grow after stat.
    if (static_cast<std::uint64_t>(st.st_size) > MaxCacheBytes || qel::detail::ReadWholeFile(path, text, st) != 0
        || text.size() > MaxCacheBytes || text.find("<!DOCTYPE") != std::string::npos
        || text.find("<!ENTITY") != std::string::npos)
        return load;
    const CStringA bytes(text.data(), static_cast<int>(text.size()));
    CXmlDocument document;
    if (!document.Load(bytes))
        return load;
    load.Unreadable = false;
    const CXmlNode root = document.Root();
    if (root.IsNull() || root.Name() != _T("rss")) {
        load.NotRss = true;
        return load;
    }
    load.Read = true;
    int position = 0;
    for (const CXmlNode& node : root.Children(_T("channel"))) {
        // Skipped channels count too: if the second of three is bad, Skipped holds 2 and Channels
        // ends at 2.
        ++position;
        CRssChannel* channel = LoadChannelFromXml(node, CString(), cacheLimit, now);
        if (channel == nullptr) {
            load.Skipped.push_back(position);
            continue;
        }
        CRssChannel* replaced = nullptr;
        if (channels.Lookup(channel->link, replaced) && replaced != channel)
            delete replaced;
        channels.SetAt(channel->link, channel);
        ++load.Channels;
    }
    return load;
}

bool SaveRssCacheFile(const std::string& path, const CRssChannelMap& channels, int cacheLimit, std::int64_t now,
                      bool keepBackup)
{
    const CStringA text = WriteRssCacheText(channels, cacheLimit, now);
    const std::string target = qel::detail::ResolveForReplace(path);
    // The backup is finished before the target is touched, and a failed backup stops the save. An
    // old file that cannot be read gets no backup, and the save goes on.
    if (keepBackup) {
        std::string old;
        struct stat st {};
        if (qel::detail::ReadWholeFile(target, old, st) == 0) {
            qel::detail::TempFile backup;
            if (backup.Create(target + ".bak") != 0 || qel::detail::WriteAll(backup.Fd(), old.data(), old.size()) != 0
                || backup.Commit(target + ".bak") != 0)
                return false;
        }
    }
    qel::detail::TempFile file;
    if (file.Create(target) != 0
        || qel::detail::WriteAll(file.Fd(), text.GetString(), static_cast<std::size_t>(text.GetLength())) != 0)
        return false;
    return file.Commit(target) == 0;
}

int MergeRssChannel(CRssChannel& stored, const CRssChannel& fetched, std::vector<CRssFeedItem*>* added)
{
    int count = 0;
    for (POSITION pos = fetched.items.GetStartPosition(); pos != nullptr;) {
        CString link;
        CRssFeedItem* item = nullptr;
        fetched.items.GetNextAssoc(pos, link, item);
        CRssFeedItem* known = nullptr;
        if (item == nullptr || stored.items.Lookup(item->link, known))
            continue;
        // The downloaded channel keeps its own items, so the stored one needs a copy; `added` only
        // borrows it.
        auto* copy = new CRssFeedItem(*item);
        Store(stored, copy);
        if (added != nullptr)
            added->push_back(copy);
        ++count;
    }
    return count;
}
