// The chart objects' own texts: the same text as a CString gives, on both
// sides of the inline length, through every way one is assigned.
#include "FrontEnd/Manager/chartengine/objects/ObjectText.h"

#include "Platform/Core/Convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Lengths around the inline capacity, and a long one.
const int kLengths[] = {0, 1, CObjectText::kInline - 1, CObjectText::kInline, CObjectText::kInline + 1, 40};

CString Sample(int length, wchar_t first)
{
    CString s;
    for (int i = 0; i < length; ++i)
        s += static_cast<wchar_t>(first + i % 26);
    return s;
}

void ExpectSame(const CObjectText& t, const CString& want)
{
    EXPECT_EQ(t.GetLength(), want.GetLength());
    EXPECT_EQ(t.IsEmpty(), want.IsEmpty());
    EXPECT_EQ(std::wstring(t.GetString()), want.Std()) << "terminated where it ends";
    EXPECT_EQ(t.Text(), want);
    EXPECT_TRUE(t == want);
    EXPECT_TRUE(want == t);
    EXPECT_FALSE(t != want);
    EXPECT_TRUE(t == want.GetString());
    EXPECT_FALSE(t == (want + L"x"));
}

TEST(ObjectText, HoldsTheTextOnBothSidesOfTheInlineLength)
{
    for (const int from : kLengths) {
        for (const int to : kLengths) {
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            const CString a = Sample(from, L'a'), b = Sample(to, L'A');
            CObjectText t(a);
            ExpectSame(t, a);
            CObjectText copy(t);
            t = b;
            ExpectSame(t, b);
            ExpectSame(copy, a);
            copy = t;
            ExpectSame(copy, b);
            t = L"";
            ExpectSame(t, CString());
            // Narrow digits and letters widen one for one.
            t.AssignAscii(qel::WideToUtf8(b.GetString()));
            ExpectSame(t, b);
            CString into(L"old text that is longer");
            t.CopyTo(into);
            EXPECT_EQ(into, b);
        }
    }
}

TEST(ObjectText, ATextAssignedFromItselfOrItsOwnTailStaysWhole)
{
    for (const int length : kLengths) {
        SCOPED_TRACE(length);
        const CString s = Sample(length, L'k');
        CObjectText t(s);
        const CObjectText& same = t;
        t = same;
        ExpectSame(t, s);
        // From inside its own characters: the heap text goes only after the copy.
        t.Assign(t.View().substr(length / 2));
        ExpectSame(t, s.Mid(length / 2));
    }
}

TEST(ObjectText, FindsAsCStringFinds)
{
    const CString s(L"100 @ 17.90 and 100 @ 18.00");
    const CObjectText t(s);
    const struct {
        const wchar_t* what;
        int start;
    } cases[] = {{L"100 @ ", 0}, {L"100 @ ", 1}, {L"18.00", 0}, {L"", 0}, {L"", s.GetLength()}, {L"x", 0},
        {L"0", -1}, {L"0", s.GetLength() + 1}, {nullptr, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.what != nullptr ? qel::WideToUtf8(c.what) : "null") << " @ " << c.start);
        EXPECT_EQ(t.Find(c.what, c.start), s.Find(c.what, c.start));
    }
    EXPECT_EQ(CObjectText(CString(L"Trade_12")).Find(L"Trade_"), 0);
}

TEST(ObjectText, NarrowTextsOfEveryLengthWidenWhole)
{
    // Every length up to past the inline capacity, over an old text of
    // every kind (empty, inline, on the heap), from a buffer whose bytes
    // past the text differ from it, and the high half of the 8-bit range.
    char bytes[64];
    for (int i = 0; i < 64; ++i)
        bytes[i] = static_cast<char>(i % 2 == 0 ? '0' + i % 10 : 0xC0 + i);
    for (int length = 0; length <= CObjectText::kInline + 2; ++length) {
        for (const int old : {0, 3, 40}) {
            SCOPED_TRACE(testing::Message() << length << " over " << old);
            CObjectText t(Sample(old, L'a'));
            t.AssignAscii({bytes + 1, static_cast<size_t>(length)});
            CString want;
            for (int i = 0; i < length; ++i)
                want += static_cast<wchar_t>(static_cast<unsigned char>(bytes[1 + i]));
            ExpectSame(t, want);
        }
    }
}

// Writes Sample(length, 'a') for the length in its bytes, counting its runs.
int g_made = 0;
void MakeSample(CObjectText& into, const unsigned char* bytes)
{
    int length = 0;
    std::memcpy(&length, bytes, sizeof length);
    ++g_made;
    into = Sample(length, L'a');
}

TEST(ObjectText, ATextMadeLaterReadsAsItsMakerWritesItOnce)
{
    // Each way of reading one, as the first read, over an old text of every
    // kind (empty, inline, on the heap).
    const std::function<void(const CObjectText&, const CString&)> reads[] = {
        [](const CObjectText& t, const CString& want) { EXPECT_EQ(t.GetLength(), want.GetLength()); },
        [](const CObjectText& t, const CString& want) { EXPECT_EQ(t.IsEmpty(), want.IsEmpty()); },
        [](const CObjectText& t, const CString& want) { EXPECT_EQ(std::wstring(t.GetString()), want.Std()); },
        [](const CObjectText& t, const CString& want) { EXPECT_EQ(t.View(), std::wstring_view(want.Std())); },
        [](const CObjectText& t, const CString& want) { EXPECT_EQ(t.Text(), want); },
        [](const CObjectText& t, const CString& want) { EXPECT_TRUE(t == want); },
        [](const CObjectText& t, const CString& want) { EXPECT_EQ(t.Find(L"c", 1), want.Find(L"c", 1)); },
        [](const CObjectText& t, const CString& want) {
            CString into(L"old text that is longer");
            t.CopyTo(into);
            EXPECT_EQ(into, want);
        },
    };
    for (const int length : kLengths) {
        for (const int old : {0, 3, 40}) {
            for (size_t r = 0; r < std::size(reads); ++r) {
                SCOPED_TRACE(testing::Message() << length << " over " << old << ", read " << r);
                const CString want = Sample(length, L'a');
                CObjectText t(Sample(old, L'A'));
                g_made = 0;
                t.AssignLater(MakeSample, length);
                EXPECT_EQ(g_made, 0) << "not made before it is read";
                reads[r](t, want);
                ExpectSame(t, want);
                EXPECT_EQ(g_made, 1);
            }
            SCOPED_TRACE(testing::Message() << length << " over " << old);
            // Copied before it is made, into texts of every kind: each
            // reads the same; one assigned over is never made.
            CObjectText t;
            t.AssignLater(MakeSample, length);
            CObjectText copy(t), into(Sample(old, L'A'));
            into = t;
            ExpectSame(copy, Sample(length, L'a'));
            ExpectSame(into, Sample(length, L'a'));
            ExpectSame(t, Sample(length, L'a'));
            g_made = 0;
            t.AssignLater(MakeSample, length);
            t = Sample(old, L'A');
            ExpectSame(t, Sample(old, L'A'));
            t.AssignLater(MakeSample, length);
            t.AssignAscii("12");
            ExpectSame(t, CString(L"12"));
            EXPECT_EQ(g_made, 0);
        }
    }
}

} // namespace
