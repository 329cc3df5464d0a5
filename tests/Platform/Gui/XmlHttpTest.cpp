/*
 * Checks how an XML document is read from literal strings, then how the asynchronous HTTP getter
 * turns down requests it cannot accept. Each test calls EnsureToolkit first, and the HTTP tests
 * turn the message loop themselves, since an answer comes from the loop and not from inside the
 * call. The callbacks write to locals of the test by reference, so each request is waited for or
 * aborted before those locals go away.
 */
#include "Platform/Gui/HttpRequest.h"
#include "Platform/Gui/XmlDocument.h"

#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

TEST(XmlDocument, ElementsAttributesAndTexts)
{
    qel::gui::EnsureToolkit();
    CXmlDocument doc;
    ASSERT_TRUE(doc.Load("<a x=\"1\"><b>one</b><c/><b>t<i>w</i>o</b></a>"));
    const CXmlNode root = doc.Root();
    EXPECT_EQ(root.Name(), L"a");
    EXPECT_TRUE(root.HasAttribute(L"x"));
    EXPECT_EQ(root.Attribute(L"x"), L"1");
    EXPECT_FALSE(root.HasAttribute(L"y"));
    // Two children are named b; ChildText gives the text of the first.
    EXPECT_EQ(root.ChildText(L"b"), L"one");
    ASSERT_EQ(root.Children(L"b").size(), 2u);
    // Text joins the nested texts in document order: "t", "w" from the inner element and "o" give
    // "two".
    EXPECT_EQ(root.Children(L"b")[1].Text(), L"two");
    EXPECT_TRUE(root.Child(L"d").IsNull());
    EXPECT_TRUE(root.ChildText(L"d").IsEmpty());

    CString error;
    // The end tag of a comes while b is still open, so the load fails and fills the error.
    EXPECT_FALSE(doc.Load("<a><b></a>", &error));
    EXPECT_FALSE(error.IsEmpty());
}

TEST(HttpRequest, OnlyHttpsAndAlwaysLater)
{
    qel::gui::EnsureToolkit();
    for (const wchar_t* url : {L"http://127.0.0.1/feed", L"ftp://127.0.0.1/", L"https://"}) {
        SCOPED_TRACE(CStringA(url).GetString());
        bool called = false;
        CHttpResult got;
        HttpGetAsync(url, L"", 1000, [&](const CHttpResult& result) {
            called = true;
            got = result;
        });
        EXPECT_FALSE(called) << "the answer comes from the loop";
        EXPECT_TRUE(qel::gui::PumpUntil([&] { return called; }, 30000));
        EXPECT_FALSE(got.Ok);
        EXPECT_FALSE(got.Error.IsEmpty());
    }
}

// A refused request aborted before the loop turns never answers: its owner
// may be gone with it.
TEST(HttpRequest, AnAbortedRefusalNeverAnswers)
{
    qel::gui::EnsureToolkit();
    CHttpGetOptions options;
    options.AllowPlainHttp = true;
    const std::string noCertificates = testing::TempDir() + "no-certificates.pem";
    std::ofstream(noCertificates) << "not a certificate\n";
    const CString emptyCa(noCertificates.c_str());
    struct Refused {
        const wchar_t* url;
        CString ca;
    };
    int aborted = 0;
    int kept = 0;
    for (const Refused& refused : {Refused{L"ftp://127.0.0.1/", L""}, Refused{L"", L""}, Refused{L"https://", L""},
                                   Refused{L"https://127.0.0.1:1/feed", emptyCa}})
        HttpAbort(HttpGetAsync(refused.url, refused.ca, 1000, options, [&](const CHttpResult&) { ++aborted; }));
    // The loop has to turn for this request to answer, which gives the aborted ones their chance
    // to call back wrongly.
    HttpGetAsync(L"ftp://127.0.0.1/", L"", 1000, options, [&](const CHttpResult&) { ++kept; });
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return kept == 1; }, 30000)) << "a refusal not aborted still answers";
    qel::gui::PumpPending();
    EXPECT_EQ(aborted, 0);
    std::remove(noCertificates.c_str());
}

} // namespace
