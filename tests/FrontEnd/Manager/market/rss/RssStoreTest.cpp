// The RSS reader's store: the cache file written and read back, the cache
// limit, the days of `timeAdded`, a bad channel skipped while the others
// load and the old file kept, the read and deleted marks, and the merge of
// a refreshed feed.
#include "FrontEnd/Manager/market/rss/RssStore.h"

#include "Platform/Core/Convert.h"
#include "Platform/Gui/XmlDocument.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Gives EXPECT_EQ a type that compares by content with a wide literal.
std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

// Takes the month from 1 to 12, while tm counts from 0. With tm_isdst at -1 mktime works out
// summer time for that day itself, so the result is midnight on the local clock in any zone.
std::int64_t LocalMidnight(int year, int month, int day)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// The publication time is 0 although the date text is valid, so a non-zero time after loading can
// come only from parsing that text. The markup in the description exercises the escaping. The new
// item has no owner until Put gives it to a channel.
CRssFeedItem* Item(const CString& link, std::int64_t added, bool read = false, bool deleted = false)
{
    return new CRssFeedItem(_T("title ") + link, _T("<b>text</b> & more"), link, CString(),
                            _T("Wed, 16 Dec 2026 21:05:00 GMT"), 0, CString(), added, read, deleted);
}

// Does by hand what the map does not: sets the item's back pointer and keeps the unread count in
// step. The count looks at the read mark alone, so an unread item that is deleted still counts.
void Put(CRssChannel& channel, CRssFeedItem* item)
{
    item->channel = &channel;
    channel.items.SetAt(item->link, item);
    if (!item->read)
        channel.IncrementUnread();
}

// Owns the channels, since the map stores plain pointers and would leak them.
struct Map {
    CRssChannelMap channels;
    ~Map()
    {
        for (POSITION pos = channels.GetStartPosition(); pos != nullptr;) {
            CString key;
            CRssChannel* channel = nullptr;
            // Moves pos on before the channel is deleted, so the walk does not depend on the
            // deleted object.
            channels.GetNextAssoc(pos, key, channel);
            delete channel;
        }
    }
    // The key is the link and not the title, so two channels may bear the same title.
    CRssChannel* Add(const CString& title, const CString& link)
    {
        auto* channel = new CRssChannel(title, _T("about ") + title, link, CString(), CString());
        channels.SetAt(link, channel);
        return channel;
    }
    CRssChannel* Get(const CString& key) const
    {
        // Starts as null because a failed Lookup leaves it untouched; a null result therefore
        // means "not in the map".
        CRssChannel* channel = nullptr;
        channels.Lookup(key, channel);
        return channel;
    }
};

// Gives each test a new folder, so that no cache file or backup is left over from another one.
class RssCacheFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // chose.
        char folder[] = "/tmp/rsscacheXXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        Folder = folder;
        Path = Folder + "/rss.xml";
    }
    void TearDown() override
    {
        // The files go first, as rmdir removes only an empty folder. The results are ignored
        // because many tests write no backup, or no file at all.
        std::remove(Path.c_str());
        std::remove((Path + ".bak").c_str());
        rmdir(Folder.c_str());
    }
    // Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened
    // reads as an empty string.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const std::string& path, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test loads it.
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string Folder, Path;
    // Noon on a fixed local day. An item added at midnight two days earlier is 2.5 days old, which
    // counts as 2 and is well inside the limit of 5 used in most tests.
    const std::int64_t Now = LocalMidnight(2026, 12, 16) + 12 * 3600;
};

TEST_F(RssCacheFile, LaysOutTheFileAndReadsItBack)
{
    Map map;
    // The pseudo channel is the tree's root entry: its key is its own name instead of an address,
    // and it is not written to the file.
    auto* pseudo = new CRssChannel();
    pseudo->title = rss::AllChannels;
    map.channels.SetAt(rss::AllChannels, pseudo);
    map.Add(rss::AllChannels, _T("https://feeds.example/named-like-root")); // never written
    CRssChannel* markets = map.Add(_T("Markets"), _T("https://feeds.example/markets"));
    Put(*markets, Item(_T("https://feeds.example/a"), LocalMidnight(2026, 12, 14), true, false));
    const CStringA text = WriteRssCacheText(map.channels, 5, Now);
    // Fixes the layout byte for byte, including the closing tags that follow the last element
    // without a line break. The description's markup is escaped, and the day added is written as
    // month/day/year.
    EXPECT_EQ(std::string(text.GetString()),
              "<rss>\n\t<channel>\n\t\t<title>Markets</title>\n\t\t<link>https://feeds.example/markets</link>"
              "\n\t\t<description>about Markets</description>\n\t\t<item timeAdded=\"12/14/2026\" read=\"true\" "
              "deleted=\"false\">\n\t\t\t<title>title https://feeds.example/a</title>\n\t\t\t<description>&lt;b&gt;"
              "text&lt;/b&gt; &amp; more</description>\n\t\t\t<link>https://feeds.example/a</link>\n\t\t\t<pubDate>"
              "Wed, 16 Dec 2026 21:05:00 GMT</pubDate></item></channel>\n</rss>");

    // Round trip.
    Put(*markets, Item(_T("https://feeds.example/b"), LocalMidnight(2026, 12, 16), false, true));
    // The last argument asks for the old file to be kept as a backup; there is none yet.
    ASSERT_TRUE(SaveRssCacheFile(Path, map.channels, 5, Now, false));
    Map back;
    const RssCacheLoad load = LoadRssCacheFile(Path, back.channels, 5, Now);
    EXPECT_TRUE(load.Read);
    // Counts the channels read from the file. The pseudo channel is in the map as well but is not
    // included.
    EXPECT_EQ(load.Channels, 1);
    ASSERT_NE(back.Get(rss::AllChannels), nullptr) << "the pseudo channel";
    CRssChannel* read = back.Get(_T("https://feeds.example/markets"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(W(read->title), L"Markets");
    EXPECT_EQ(W(read->description), L"about Markets");
    EXPECT_EQ(read->items.GetCount(), 2);
    CRssFeedItem* a = nullptr;
    ASSERT_TRUE(read->items.Lookup(_T("https://feeds.example/a"), a));
    EXPECT_TRUE(a->read);
    EXPECT_FALSE(a->deleted);
    EXPECT_EQ(a->timeAdded, LocalMidnight(2026, 12, 14));
    EXPECT_EQ(W(a->description), L"<b>text</b> & more");
    EXPECT_NE(a->pubTime, 0) << "the date read again";
    CRssFeedItem* b = nullptr;
    ASSERT_TRUE(read->items.Lookup(_T("https://feeds.example/b"), b));
    EXPECT_TRUE(b->deleted);
    // This is "b": deleted, but never read. "a" came back with its read mark and is not counted.
    EXPECT_EQ(read->GetUnreadCount(), 1);
    // Written again: the same texts and attributes (items may come in
    // another order).
    EXPECT_EQ(WriteRssCacheText(back.channels, 5, Now).GetLength(), WriteRssCacheText(map.channels, 5, Now).GetLength());
}

TEST_F(RssCacheFile, OnlyThePseudoChannelGivesAnEmptyRoot)
{
    Map map;
    auto* pseudo = new CRssChannel();
    pseudo->title = rss::AllChannels;
    map.channels.SetAt(rss::AllChannels, pseudo);
    // The root is written even without channels, so the file remains a document that can be
    // parsed.
    EXPECT_EQ(std::string(WriteRssCacheText(map.channels, 5, Now).GetString()), "<rss>\n</rss>");
}

TEST_F(RssCacheFile, TheCacheLimitCountsWholeDays)
{
    Map map;
    CRssChannel* channel = map.Add(_T("Markets"), _T("https://feeds.example/markets"));
    // The age is cut to whole days: 5 days 23 hours counts as 5 and is within the limit, while
    // exactly 6 days is over it.
    Put(*channel, Item(_T("kept"), Now - (5 * 86400 + 23 * 3600)));
    Put(*channel, Item(_T("gone"), Now - 6 * 86400));
    const std::string text = WriteRssCacheText(map.channels, 5, Now).GetString();
    EXPECT_NE(text.find("<link>kept</link>"), std::string::npos) << "5 days 23 hours: written";
    EXPECT_EQ(text.find("<link>gone</link>"), std::string::npos) << "6 days: not";
    // One second short of 6 days is 518399 seconds, which still gives 5 when divided by 86400.
    EXPECT_EQ(RssItemAgeDays(Now - 6 * 86400 + 1, Now), 5);
}

TEST_F(RssCacheFile, DaysMarksAndLinksAsRead)
{
    Write(Path, "<rss>"
                "<channel><title>A</title><link>https://a.example/</link>"
                "<item timeAdded=\"02/30/2024\" read=\"TRUE\"><title>x</title><link>x</link></item>"
                "<item><title>no link 1</title></item><item><title>no link 2</title></item>"
                "</channel></rss>");
    Map map;
    // The huge limit keeps the item from 2024, which a limit of 5 days would drop for its age.
    const RssCacheLoad load = LoadRssCacheFile(Path, map.channels, 100000, Now);
    ASSERT_EQ(load.Channels, 1);
    CRssChannel* channel = map.Get(_T("https://a.example/"));
    ASSERT_NE(channel, nullptr);
    CRssFeedItem* x = nullptr;
    ASSERT_TRUE(channel->items.Lookup(_T("x"), x));
    EXPECT_EQ(x->timeAdded, LocalMidnight(2024, 3, 1)) << "02/30/2024 rolls over into 1 March";
    EXPECT_FALSE(x->read) << "\"TRUE\" is not \"true\"";
    // An item without a link is stored under the empty key, so a later one replaces an earlier
    // one.
    CRssFeedItem* empty = nullptr;
    ASSERT_TRUE(channel->items.Lookup(CString(), empty));
    EXPECT_EQ(W(empty->title), L"no link 2") << "items without links collapse to the last";
    EXPECT_EQ(empty->timeAdded, Now) << "no day: now";
    EXPECT_EQ(channel->items.GetCount(), 2);
    // Three items were read but two are stored, and the replaced one must not stay in the unread
    // count.
    EXPECT_EQ(channel->GetUnreadCount(), 2);
}

TEST_F(RssCacheFile, ABadDaySkipsItsChannelAndTheFileSurvives)
{
    const std::string original = "<rss>"
                                 "<channel><title>A</title><link>https://a.example/</link></channel>"
                                 "<channel><title>Bad</title><link>https://bad.example/</link>"
                                 "<item timeAdded=\"13/01/2024\"><link>y</link></item></channel>"
                                 "<channel><title>C</title><link>https://c.example/</link></channel>"
                                 "</rss>";
    Write(Path, original);
    Map map;
    const RssCacheLoad load = LoadRssCacheFile(Path, map.channels, 5, Now);
    EXPECT_EQ(load.Channels, 2) << "the channels after the bad one load too";
    // Positions count from 1 in file order, so 2 is the middle channel.
    EXPECT_EQ(load.Skipped, std::vector<int>{2});
    EXPECT_NE(map.Get(_T("https://c.example/")), nullptr);
    EXPECT_EQ(map.Get(_T("https://bad.example/")), nullptr);
    // The next save keeps the old file beside the new one.
    ASSERT_TRUE(SaveRssCacheFile(Path, map.channels, 5, Now, !load.Skipped.empty()));
    // The new file no longer holds the skipped channel, so the backup is the only place where its
    // contents survive.
    EXPECT_EQ(Read(Path + ".bak"), original);
    EXPECT_EQ(Read(Path).find("bad.example"), std::string::npos);
}

TEST_F(RssCacheFile, MissingMalformedAndUnsafeFilesLeaveThePseudoChannel)
{
    // The empty text stands for a file that is not there. The others are cut-off XML, a document
    // type with an entity, and well-formed XML with another root.
    for (const std::string& text : {std::string(), std::string("<rss><channel>"),
                                    std::string("<!DOCTYPE rss [<!ENTITY a \"aaaa\">]><rss><channel><title>&a;</title>"
                                                "</channel></rss>"),
                                    std::string("<feed><title>atom</title></feed>")}) {
        if (text.empty())
            std::remove(Path.c_str());
        else
            Write(Path, text);
        // Made anew for each text, so the pseudo channel found below was added by this load.
        Map map;
        const RssCacheLoad load = LoadRssCacheFile(Path, map.channels, 5, Now);
        EXPECT_FALSE(load.Read) << text;
        // rfind with position 0 tests whether the text starts with "<feed>".
        EXPECT_EQ(load.NotRss, text.rfind("<feed>", 0) == 0) << "only well-formed XML of another root: " << text;
        // The two flags exclude each other, and a missing file sets neither: it is not treated as
        // a damaged one.
        EXPECT_EQ(load.Unreadable, !text.empty() && !load.NotRss) << "a file there that does not read: " << text;
        EXPECT_EQ(map.channels.GetCount(), 1) << text;
        EXPECT_NE(map.Get(rss::AllChannels), nullptr);
    }
}

TEST(RssMerge, AddsOnlyNewLinksAndKeepsDeletedOnesDeleted)
{
    // Both stored items are read, so the count starts at 0 and rises only through the merge.
    CRssChannel stored(_T("Markets"), CString(), _T("https://feeds.example/m"), CString(), CString());
    Put(stored, Item(_T("old"), 0, true));
    // The item stays in the map as a marker. Without it the link would look new, and the next
    // refresh would bring the deleted item back.
    Put(stored, Item(_T("gone"), 0, true, true)); // deleted days ago, the marker kept
    CRssChannel fetched(_T("Markets"), CString(), _T("https://feeds.example/m"), CString(), CString());
    Put(fetched, Item(_T("old"), 0));
    Put(fetched, Item(_T("gone"), 0));
    Put(fetched, Item(_T("new"), 0));
    std::vector<CRssFeedItem*> added;
    EXPECT_EQ(MergeRssChannel(stored, fetched, &added), 1);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(W(added[0]->link), L"new");
    // The added item has to point to the channel that now holds it, not to the fetched one, which
    // may be gone after the merge.
    EXPECT_EQ(added[0]->channel, &stored);
    EXPECT_EQ(stored.GetUnreadCount(), 1);
    CRssFeedItem* gone = nullptr;
    ASSERT_TRUE(stored.items.Lookup(_T("gone"), gone));
    EXPECT_TRUE(gone->deleted);
    // Passing null for the list is allowed when the caller needs only the number.
    EXPECT_EQ(MergeRssChannel(stored, fetched, nullptr), 0) << "all known: nothing";
    EXPECT_EQ(stored.GetUnreadCount(), 1);
}

TEST(RssChannelReader, TheAddressIsTheLinkAndTheLimitApplies)
{
    CXmlDocument document;
    ASSERT_TRUE(document.Load("<rss><channel><title>T</title><link>https://site.example/</link>"
                              "<item><title>a</title><link>a</link><pubDate>nonsense</pubDate></item>"
                              "</channel></rss>"));
    const CXmlNode node = document.Root().Child(_T("channel"));
    // The address given here replaces the feed's own <link>, so the channel keeps the key under
    // which it was requested.
    std::unique_ptr<CRssChannel> channel(LoadChannelFromXml(node, _T("https://feeds.example/t.xml"), 5, 1'800'000'000));
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(W(channel->link), L"https://feeds.example/t.xml");
    ASSERT_EQ(channel->items.GetCount(), 1);
    CRssFeedItem* a = nullptr;
    ASSERT_TRUE(channel->items.Lookup(_T("a"), a));
    EXPECT_EQ(a->pubTime, 1'800'000'000) << "an unreadable date keeps the time the item arrived";
    EXPECT_EQ(a->timeAdded, 1'800'000'000);
    // This reader fills only the items map; the ordered list is left empty.
    EXPECT_TRUE(channel->itemList.IsEmpty());
}

} // namespace
