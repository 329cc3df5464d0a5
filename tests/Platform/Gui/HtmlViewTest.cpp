// The HTML view: a page built in memory shown as rich text, its colours
// through the palette, links opened only through OpenLink, nothing loaded
// from a file or the network and nothing run.
#include "GuiTest.h"

#include "Platform/Gui/HtmlView.h"
#include "Platform/Gui/OpenLink.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdio>
#include <string>
#include <vector>

namespace {

class HtmlViewTest : public GuiTest {
protected:
    void TearDown() override
    {
        // The hook set in a test refers to that test's local variables, so it must go before
        // another test runs. TearDown also runs after a failed ASSERT.
        qel::gui::SetOpenLinkHook(nullptr);
        GuiTest::TearDown();
    }
    // Returns null if the window cannot be created, and only then deletes the view. The tests do
    // not delete the view they get.
    CHtmlView* Make(CWnd& parent)
    {
        auto* view = new CHtmlView;
        if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 300, nullptr)) {
            delete view;
            return nullptr;
        }
        return view;
    }
};

// Pixels of a picture near `colour`.
int Near(const qel::gui::CWindowImage& image, COLORREF colour)
{
    int count = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const COLORREF c = image.GetPixel(x, y);
            // Each channel may differ by less than 30, because smoothed text has few pixels of the
            // exact colour. For yellow that means red and green above 225 and blue below 30.
            count += std::abs(GetRValue(c) - GetRValue(colour)) < 30 && std::abs(GetGValue(c) - GetGValue(colour)) < 30
                    && std::abs(GetBValue(c) - GetBValue(colour)) < 30
                ? 1
                : 0;
        }
    return count;
}

TEST_F(HtmlViewTest, ShowsThePageInItsColoursAndOpensOnlyWebLinks)
{
    CWnd parent;
    ASSERT_TRUE(CreateTop(parent, 40, 40, 320, 220));
    CHtmlView* view = Make(parent);
    ASSERT_NE(view, nullptr);
    view->SetColours(RGB(0, 0, 0), RGB(255, 255, 255));
    // The view's own colours are black on white, so the yellow and dark blue found below can only
    // come from the page. The font tag stands outside the body and one rgb() has spaces in it;
    // both must still be understood.
    view->ShowHtml(L"<font color=\"rgb(255,255,0)\"> <body bgcolor=\"rgb( 20, 20, 90 )\"><b>Bold title</b><br>plain <i>text</i>"
                   L"<script>document.write('ran')</script>"
                   L"<br><a href=\"https://example.com/a\">WWWWWWWWWW</a>"
                   L"<br><a href=\"file:///etc/passwd\">MMMMMMMMMM</a></body></font>");
    Pump();
    const CString shown = view->ShownText();
    EXPECT_NE(shown.Find(L"Bold title"), -1);
    EXPECT_NE(shown.Find(L"plain text"), -1) << "markup is rendered, not shown";
    EXPECT_EQ(shown.Find(L"<b>"), -1);
    // Holds only as long as no visible text of the page contains "ran".
    EXPECT_EQ(shown.Find(L"ran"), -1) << "no script runs";

    const qel::gui::CWindowImage image = qel::gui::GrabWindow(view->m_hWnd, TRUE);
    // Five pixels in from the bottom right corner there is background and no text.
    EXPECT_EQ(image.GetPixel(image.Width() - 5, image.Height() - 5), RGB(20, 20, 90)) << "the page's rgb() background";
    EXPECT_GT(Near(image, RGB(255, 255, 0)), 20) << "the page's rgb() text colour";

    // A page without colours takes the palette's.
    view->SetColours(RGB(255, 255, 0), RGB(90, 20, 20));
    view->ShowHtml(L"<p>WWWWWWWWWWWWWWWW</p>");
    Pump();
    const qel::gui::CWindowImage plain = qel::gui::GrabWindow(view->m_hWnd, TRUE);
    EXPECT_EQ(plain.GetPixel(plain.Width() - 5, plain.Height() - 5), RGB(90, 20, 20));
    EXPECT_GT(Near(plain, RGB(255, 255, 0)), 20);
    view->ShowHtml(L"<br><a href=\"https://example.com/a\">WWWWWWWWWW</a>"
                   L"<br><a href=\"file:///etc/passwd\">MMMMMMMMMM</a>");
    Pump();

    std::vector<CString> opened;
    // Collects the addresses handed to it, so the test can count what was let through.
    qel::gui::SetOpenLinkHook([&](const CString& url) {
        opened.push_back(url);
        return true;
    });
    // Find the two links' lines by asking down the left edge.
    CString web, file;
    CPoint webAt, fileAt;
    // Tries every row and every eighth column, so the test does not depend on the font's line
    // height. The first point found on each link is kept.
    for (int y = 0; y < 200; ++y)
        for (int x = 2; x < 60; x += 8) {
            const CString link = view->LinkAt(CPoint(x, y));
            // A find at 0 means that the address starts with the scheme.
            if (link.Find(L"https:") == 0 && web.IsEmpty()) {
                web = link;
                webAt = CPoint(x, y);
            }
            if (link.Find(L"file:") == 0 && file.IsEmpty()) {
                file = link;
                fileAt = CPoint(x, y);
            }
        }
    ASSERT_EQ(std::wstring(web.GetString()), L"https://example.com/a");
    ASSERT_FALSE(file.IsEmpty());
    EXPECT_TRUE(view->ClickAt(webAt));
    EXPECT_FALSE(view->ClickAt(fileAt)) << "a file address is never opened";
    EXPECT_FALSE(view->ClickAt(CPoint(290, 190))) << "no link there";
    // One entry after three clicks: neither the file link nor the empty spot reached the hook.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(std::wstring(opened[0].GetString()), L"https://example.com/a");
    // A click of the mouse on the link opens it too.
    CPoint screen = webAt;
    view->ClientToScreen(&screen);
    // SimulateClick takes a screen point, while LinkAt and ClickAt take client ones.
    qel::gui::SimulateClick(screen);
    Pump();
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(HtmlViewTest, LoadsNoResourceOfThePage)
{
    // A red picture on the disk that the page names, by a file address and
    // by a plain path: neither is read.
    const std::string png = testing::TempDir() + "qel-html-view.png";
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    // Without the file on the disk, finding no red below would prove nothing.
    ASSERT_TRUE(red.save(QString::fromStdString(png)));
    CWnd parent;
    ASSERT_TRUE(CreateTop(parent, 40, 40, 320, 220));
    CHtmlView* view = Make(parent);
    ASSERT_NE(view, nullptr);
    view->SetColours(RGB(0, 0, 0), RGB(255, 255, 255));
    const CString path(png.c_str());
    // The palette is black on white, so any red in the picture would have to come from the image
    // file.
    view->ShowHtml(L"<body><img src=\"file://" + path + L"\"><img src=\"" + path
                   + L"\"><img src=\"https://example.com/p.png\"></body>");
    Pump();
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(view->m_hWnd, TRUE);
    EXPECT_EQ(Near(image, RGB(255, 0, 0)), 0) << "no picture was read";
    std::remove(png.c_str());

    // The ampersands that the escapes bring in must not be escaped again: "<" becomes "&lt;", not
    // "&amp;lt;".
    EXPECT_EQ(std::wstring(EscapeHtml(L"<script>a & \"b\" 'c'</script>").GetString()),
              L"&lt;script&gt;a &amp; &quot;b&quot; &#39;c&#39;&lt;/script&gt;");
}

} // namespace
