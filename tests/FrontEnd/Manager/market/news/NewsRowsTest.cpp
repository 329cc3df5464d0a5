// The news window's pieces without a window: the rows of a headline
// channel (newest first, at most 500), their comparison, the column order
// of `NewsColumns`, the title, `SymbolList`, the story text and its links,
// the page count of a print.
#include "FrontEnd/Manager/core/cache/RssChannel.h"
#include "FrontEnd/Manager/market/news/NewsArticleView.h"
#include "FrontEnd/Manager/market/news/NewsFilterBar.h"
#include "FrontEnd/Manager/market/news/NewsFrame.h"
#include "FrontEnd/Manager/market/news/NewsHeadlineView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies up to the first null character, so EXPECT_EQ compares by content and a failure prints
// both texts.
std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

// Items go to the tail, so the order of the calls is the feed order that the sequence numbers are
// checked against.
void AddItem(CRssChannel& channel, const CString& title, __time64_t time, const CString& link = CString())
{
    auto* item = new CRssFeedItem(title, _T("body of ") + title, link, CString(), CString(), time, CString(), 0, false,
                                  false);
    item->channel = &channel;
    channel.itemList.AddTail(item);
}

TEST(NewsRows, NewestFirstAndAtMostFiveHundred)
{
    CRssChannel channel;
    // 600 items, oldest first: the 500 newest stay.
    for (int i = 0; i < 600; ++i) {
        CString title;
        title.Format(_T("item %d"), i);
        // The times are a minute apart, so no two items tie and the time alone fixes the order.
        AddItem(channel, title, 1'700'000'000 + i * 60);
    }
    // A null entry in the feed must yield no row and must not disturb the order or the count.
    channel.itemList.AddTail(static_cast<CRssFeedItem*>(nullptr));
    const std::vector<CNewsRow> rows = NewsRowsOf(channel, _T("IBM"));
    // Stops the test here on a wrong count, since front() and back() on an empty vector are
    // undefined.
    ASSERT_EQ(rows.size(), 500u);
    EXPECT_EQ(W(rows.front().Headline), L"item 599");
    // 600 items less the 500 kept drops items 0 to 99, so item 100 is the oldest left.
    EXPECT_EQ(W(rows.back().Headline), L"item 100");
    // Item 599 was added as the 600th, so numbering starts at 1 and comes before sorting; numbered
    // afterwards, this row would be 1.
    EXPECT_EQ(W(rows.front().Sequence), L"600") << "the sequence is the feed position";
    EXPECT_EQ(W(rows.front().Service), L"YAHOO");
    EXPECT_EQ(W(rows.front().SymbolsText), L"IBM");
    // Only the length is checked, so the time zone of the machine does not matter.
    EXPECT_EQ(rows.front().DateTime.GetLength(), 14);
}

TEST(NewsRows, ComparesTextsAndMissingRows)
{
    CNewsRow nine, ten;
    nine.Sequence = _T("9");
    ten.Sequence = _T("10");
    // "10" sorts before "9" because '1' is less than '9'. The last argument false reverses the
    // sign.
    EXPECT_EQ(CNewsHeadlineView::CompareRows(&ten, &nine, newswnd::SeqColumn, true), -1) << "texts, not numbers";
    EXPECT_EQ(CNewsHeadlineView::CompareRows(&ten, &nine, newswnd::SeqColumn, false), 1);
    // A missing row compares as equal, and so does a column number outside the known ones, as 7
    // below.
    EXPECT_EQ(CNewsHeadlineView::CompareRows(&ten, nullptr, newswnd::SeqColumn, true), 0);
    EXPECT_EQ(CNewsHeadlineView::CompareRows(&ten, &nine, 7, true), 0);
}

TEST(NewsRows, ZeroTimeHasNoDate)
{
    EXPECT_TRUE(NewsDateTime(0).IsEmpty());
    EXPECT_TRUE(NewsDisplayDateTime(CString()).IsEmpty());
}

TEST(NewsColumns, MissingPositionsTakeTheirOwnIndex)
{
    // Positions the text leaves out are filled with their own index before anything is dropped. "1
    // 1 9" becomes 1 1 9 3 4, loses the second 1 and the 9 to leave 1 3 4, then gets the unused 0
    // and 2 at the end.
    struct Case {
        const wchar_t* value;
        std::array<int, 5> order;
    } cases[] = {
        {L"", {0, 1, 2, 3, 4}},
        {L"2 0 1", {2, 0, 1, 3, 4}},
        {L"4 3 2 1 0", {4, 3, 2, 1, 0}},
        {L"1 1 9", {1, 3, 4, 0, 2}}, // a repeat and an unknown dropped, the rest after
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewsColumnOrder(c.value), c.order) << c.value;
}

TEST(NewsFrameTexts, TitleAndSymbolList)
{
    EXPECT_EQ(W(NewsTitle(_T("IBM"), _T("Blue Ledger Machines"), true)), L"[IBM] Blue Ledger Machines");
    EXPECT_EQ(W(NewsTitle(_T("IBM"), _T("Blue Ledger Machines"), false)), L"Blue Ledger Machines [IBM]");
    // A comma ends a symbol rather than separating two, so a list needs one after its last symbol
    // too.
    const std::vector<CString> symbols = ParseNewsSymbolList(_T("IBM,MSFT"));
    ASSERT_EQ(symbols.size(), 1u) << "text after the last comma is not taken";
    EXPECT_EQ(W(symbols[0]), L"IBM");
    // A list longer than 4,096 characters is read whole.
    CString many;
    // Each entry takes 5 characters, so the list is 5,000 long and a cut at 4,096 would lose
    // symbols.
    for (int i = 0; i < 1000; ++i)
        many.AppendFormat(_T("S%03d,"), i);
    EXPECT_EQ(ParseNewsSymbolList(many).size(), 1000u);
}

TEST(NewsSymbolBar, StateColours)
{
    // The symbols match here, so the failure flag has to win over the loaded colour.
    EXPECT_EQ(NewsStateColour(true, _T("IBM"), _T("IBM")), newswnd::FailedColour);
    EXPECT_EQ(NewsStateColour(false, _T("IBM"), _T("IBM")), newswnd::LoadedColour);
    EXPECT_EQ(NewsStateColour(false, _T("IBM"), _T("MSFT")), newswnd::PendingColour);
    EXPECT_EQ(NewsStateColour(false, _T("ibm"), _T("IBM")), newswnd::PendingColour) << "exact comparison";
}

TEST(NewsStory, TextLinksAndPages)
{
    CNewsRow row;
    row.Service = _T("YAHOO");
    row.Headline = _T("Headline");
    row.Link = _T("https://news.example/a?b=1");
    const CString text = NewsStoryText(row);
    EXPECT_EQ(W(text), L" YAHOO\r\n\r\nHeadline\r\n\r\n-------\r\n\r\n\r\n\r\nhttps://news.example/a?b=1")
        << "no description: header, separator and link still apart";
    // This position is the 'b' of "b=1", so the link must be found backwards to its start and
    // forwards to its end.
    EXPECT_EQ(W(NewsLinkAt(text, text.GetLength() - 3)), L"https://news.example/a?b=1");
    // Position 8 lies in the line breaks between the header and the headline.
    EXPECT_TRUE(NewsLinkAt(text, 8).IsEmpty());
    EXPECT_TRUE(NewsLinkAt(_T("see file:///etc/passwd now"), 6).IsEmpty()) << "only http and https";
    EXPECT_EQ(NewsPageCount(120, 50), 3);
    // An exact fit adds no blank page, and zero for both values still gives one page without
    // dividing by zero.
    EXPECT_EQ(NewsPageCount(50, 50), 1);
    EXPECT_EQ(NewsPageCount(0, 0), 1);
}

} // namespace
