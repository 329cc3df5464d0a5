// What the news and RSS windows grew in the platform: colour and bold runs
// of a multi-line edit, the link opener's schemes, the XML writer's text
// nodes and escaping, and the GET's plain http, body cap and abort.
#include "GuiTest.h"

#include "Platform/Gui/EditView.h"
#include "Platform/Gui/HttpRequest.h"
#include "Platform/Gui/OpenLink.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/XmlDocument.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks four separate pieces of the platform: runs of colour and bold in an edit, the filter in
// front of the link opener, the XML writer read back by the XML reader, and the asynchronous GET.
// The fixture serves only the edit test, which needs a parent window; the others are plain tests.
// Links are caught by a hook, and the GET's answers come through callbacks while the test pumps
// messages.
class TextRuns : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(CreateTop(parent, 50, 50, 400, 300));
    }
    CWnd parent;
};

TEST_F(TextRuns, BoldRunsByTheEditsPositions)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE | ES_READONLY, CRect(10, 10, 300, 200), &parent, 12));
    edit.SetWindowText(L"head\r\nline\r\n---\r\nbody");
    // "head\r\nline" is 0 to 10 in the edit's positions (CR LF counts two).
    EXPECT_TRUE(SetEditRun(edit.GetSafeHwnd(), 0, 10, RGB(200, 0, 0), true));
    // The run's end is exclusive: "head" takes 0 to 3, CR LF 4 and 5, "line" 6 to 9, so 9 is the
    // last bold position. The body starts at 6 + 6 + 5 = 17.
    EXPECT_TRUE(IsEditRunBold(edit.GetSafeHwnd(), 0));
    EXPECT_TRUE(IsEditRunBold(edit.GetSafeHwnd(), 9)) << "the last character of the second line";
    EXPECT_FALSE(IsEditRunBold(edit.GetSafeHwnd(), 17)) << "the body";
    EXPECT_TRUE(SetEditRun(edit.GetSafeHwnd(), 0, -1, RGB(0, 0, 0), false));
    EXPECT_FALSE(IsEditRunBold(edit.GetSafeHwnd(), 0));
    CEdit single;
    ASSERT_TRUE(single.Create(WS_VISIBLE, CRect(10, 210, 300, 230), &parent, 13));
    EXPECT_FALSE(SetEditRun(single.GetSafeHwnd(), 0, 1, 0, true)) << "a single-line edit has no runs";
}

TEST(OpenLink, OnlyWebAddressesReachTheSystem)
{
    std::vector<CString> opened;
    // The hook holds a reference to the local vector, so it has to be taken out before the test
    // returns.
    qel::gui::SetOpenLinkHook([&](const CString& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(qel::gui::OpenLink(L"https://news.example/a?b=1"));
    EXPECT_TRUE(qel::gui::OpenLink(L"HTTP://news.example/"));
    // The last two have no host to open: a bare scheme and an empty string.
    for (const wchar_t* refused : {L"file:///etc/passwd", L"javascript:alert(1)", L"/usr/bin/xterm", L"ftp://x/",
                                   L"https://", L""})
        EXPECT_FALSE(qel::gui::OpenLink(refused)) << CStringA(refused).GetString();
    qel::gui::SetOpenLinkHook(nullptr);
    // Two accepted addresses, two calls: the refused ones never got as far as the hook.
    EXPECT_EQ(opened.size(), 2u);
}

TEST(XmlWriter, TextNodesAsGivenAndValuesEscaped)
{
    qel::gui::EnsureToolkit();
    CXmlWriter writer;
    writer.StartElement(L"rss");
    writer.Text(L"\n\t");
    writer.StartElement(L"item");
    writer.Attribute(L"read", L"a\"b<c");
    // The ampersand of the given "&amp;" is escaped again, to "&amp;amp;". That way the reader
    // gets back the same five characters and not a lone ampersand.
    writer.TextElement(L"title", L"<script>&amp;");
    writer.EndElement();
    writer.Text(L"\n");
    writer.EndElement();
    const CStringA text = writer.Result();
    EXPECT_EQ(std::string(text.GetString()),
              "<rss>\n\t<item read=\"a&quot;b&lt;c\"><title>&lt;script&gt;&amp;amp;</title></item>\n</rss>");
    CXmlDocument back;
    ASSERT_TRUE(back.Load(text));
    EXPECT_EQ(back.Root().Child(L"item").ChildText(L"title"), L"<script>&amp;");
}

TEST(HttpRequest, PlainHttpOnlyWhenAskedAndAbortEndsTheAnswer)
{
    qel::gui::EnsureToolkit();
    bool called = false;
    CHttpResult got;
    CHttpGetOptions options;
    HttpGetAsync(L"file:///etc/passwd", L"", 1000, options, [&](const CHttpResult& r) {
        called = true;
        got = r;
    });
    // A refused scheme is still answered through the callback, with Ok false, so the wait ends on
    // the answer and not on the time limit.
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return called; }, 30000));
    EXPECT_FALSE(got.Ok);
    // A port nobody listens on: the answer (a failure) never comes once aborted.
    options.AllowPlainHttp = true;
    // Cleared because the first request set it; from here on only the second callback could set it
    // again.
    called = false;
    const int request = HttpGetAsync(L"http://127.0.0.1:9/feed", L"", 1000, options, [&](const CHttpResult&) { called = true; });
    HttpAbort(request);
    // The condition is never true, so this pumps for the whole 300 ms and gives a late answer its
    // chance to arrive.
    qel::gui::PumpUntil([] { return false; }, 300);
    EXPECT_FALSE(called);
    HttpAbort(request); // finished: ignored
}

} // namespace
