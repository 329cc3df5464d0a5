// The preview page of an item: the colours as "rgb(...)", the title, date
// and link escaped, the description as the feed gave it, and the pieces
// left out when the item lacks them.
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/market/rss/RssViews.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

TEST(RssPreviewPage, EscapesTheItemsTextsAndKeepsItsDescription)
{
    const CRssFeedItem item(_T("<script>alert(1)</script> & co"), _T("<b>bold</b> text"),
                            _T("https://feeds.example/a?x=1&y=\"2\""), CString(), _T("Wed, 30 Dec 2026 14:05:00 GMT"),
                            0, _T("GMT"), 0, false, false);
    EXPECT_EQ(W(RssPreviewPage(item, RGB(230, 230, 230), RGB(60, 60, 60))),
              L"<font color=\"rgb(230,230,230)\"> <body bgcolor=\"rgb(60,60,60)\">"
              L"<b>&lt;script&gt;alert(1)&lt;/script&gt; &amp; co</b>"
              L"<br><font size=\"1\">Wed, 30 Dec 2026 14:05:00 GMT</font>"
              L"<br><br><b>bold</b> text"
              L"<br><br><a href=\"https://feeds.example/a?x=1&amp;y=&quot;2&quot;\" target=\"_new\">View full "
              L"article...</a></body></font>");

    const CRssFeedItem bare(_T("t"), CString(), CString(), CString(), CString(), 0, CString(), 0, false, false);
    EXPECT_EQ(W(RssPreviewPage(bare, RGB(1, 2, 3), RGB(4, 5, 6))),
              L"<font color=\"rgb(1,2,3)\"> <body bgcolor=\"rgb(4,5,6)\"><b>t</b>"
              L"<br><br><a href=\"\" target=\"_new\">View full article...</a></body></font>")
        << "no date, no description";
    EXPECT_EQ(W(RssEmptyPage(RGB(60, 60, 60))), L"<body bgcolor=\"rgb(60,60,60)\"></body>");
}

// The strings Rss.rc shares with other resource files, and the tree root's
// name, are found.
TEST(RssStrings, TheSharedOnesAreFound)
{
    const struct {
        UINT id;
        const wchar_t* text;
    } cases[] = {{641, L"RSS Feeds"}, {6693, L"RSS Feeds"}, {2923, L"Error"}, {2792, L"Name"},
                 {6488, L"5 minutes"}, {2600, L"Default"}, {2601, L" Bold"}, {2602, L" Italic"},
                 {2603, L"%s %d pt"}, {3918, L"Description"}, {6676, L"View full article..."},
                 {6696, L"All Channels"}};
    for (const auto& c : cases)
        EXPECT_EQ(W(LoadResString(c.id)), c.text) << c.id;
}

} // namespace
