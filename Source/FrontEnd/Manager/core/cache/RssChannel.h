// The RSS reader's records: a channel and its feed items. A subscribed
// feed's channel keeps its items by link (`items`); a headline channel built
// for the news window keeps them in feed order (`itemList`). The channel
// owns its items; each item points back to its channel.
#pragma once

#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"

#include <cstdint>
#include <mutex>

class CRssChannel;

class CRssFeedItem {
public:
    CRssFeedItem(const CString& title, const CString& description, const CString& link, const CString& author,
                 const CString& pubDate, std::int64_t pubTime, const CString& zone, std::int64_t timeAdded, bool read,
                 bool deleted)
        : title(title), description(description), link(link), pubDate(pubDate), zone(zone), author(author),
          pubTime(pubTime), timeAdded(timeAdded), deleted(deleted), read(read)
    {
    }
    CRssFeedItem(const CRssFeedItem&) = default;
    CRssFeedItem& operator=(const CRssFeedItem&) = delete;

    CString title;
    CString description;
    CString link;
    CString pubDate;
    CString zone;
    CString author;
    std::int64_t pubTime = 0;   // seconds since 1970 (UTC)
    std::int64_t timeAdded = 0;
    bool deleted = false;
    CRssChannel* channel = nullptr; // not owned
    bool read = false;
};

class CRssChannel {
public:
    CRssChannel() = default;
    CRssChannel(const CString& title, const CString& description, const CString& link, const CString& pubDate,
                const CString& lastBuildDate)
        : title(title), description(description), link(link), pubDate(pubDate), lastBuildDate(lastBuildDate)
    {
    }
    CRssChannel(const CRssChannel&) = delete;
    CRssChannel& operator=(const CRssChannel&) = delete;
    ~CRssChannel()
    {
        for (POSITION pos = items.GetStartPosition(); pos;) {
            CString key;
            CRssFeedItem* item = nullptr;
            items.GetNextAssoc(pos, key, item);
            delete item;
        }
        items.RemoveAll();
        while (!itemList.IsEmpty())
            delete itemList.RemoveHead();
    }

    void IncrementUnread()
    {
        std::lock_guard<std::mutex> lock(unreadLock);
        ++unreadCount;
    }
    void DecrementUnread()
    {
        std::lock_guard<std::mutex> lock(unreadLock);
        --unreadCount;
    }
    void SetUnreadCount(int count)
    {
        std::lock_guard<std::mutex> lock(unreadLock);
        unreadCount = count;
    }
    int GetUnreadCount() const { return unreadCount; }

    CString title;
    CString description;
    CString link;
    CString pubDate;
    CString lastBuildDate;
    int unreadCount = 0;
    std::mutex unreadLock;
    CMap<CString, LPCWSTR, CRssFeedItem*, CRssFeedItem*> items; // owned, by link
    CList<CRssFeedItem*, CRssFeedItem*> itemList;               // owned, in feed order
};
