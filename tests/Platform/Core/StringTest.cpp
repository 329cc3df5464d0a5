/*
 * Runs CString, CStringA and the qel conversion functions through small tables of cases that fix
 * how they treat odd arguments, foreign characters and broken encodings. In many tests the result
 * is worked out while the table is built, and the loop below only compares it; tests of calls that
 * change a text store a function instead and run it on a fresh string per row. SCOPED_TRACE puts
 * the row's label into a failure message. The helpers W and A turn results into standard strings
 * by length. The process locale is the one state that outlives a test, so the test that changes it
 * also puts it back.
 */
#include "Platform/Core/String.h"

#include <gtest/gtest.h>

TEST(StringFormat, WindowsStringWidths)
{
    // The strings are formatted before the table is filled, so a row only carries a finished copy
    // and the text it should equal.
    struct Case { const char* what; CString got; const wchar_t* want; };
    CString s1, s2, s3, s4, s5;
    s1.Format(_T("%s|%S"), _T("wide"), "narrow");
    s2.Format(_T("%hs|%ls"), "narrow", _T("wide"));
    CString arg(_T("obj"));
    // CString objects go straight in as arguments for %s. With "obj", a width of 5 pads on the
    // left, -5 pads on the right, and the precision .2 cuts to "ob".
    s3.Format(_T("[%5s][%-5s][%.2s]"), arg, arg, arg);
    // The casts fix the size and sign each conversion has to read: -9000000000 needs 64 bits, and
    // 4000000000 is above the signed 32-bit limit of 2147483647, so reading it as signed would
    // print a negative number.
    s4.Format(_T("%I64d %ld %lu %03d %c"), static_cast<__int64>(-9000000000LL), static_cast<LONG>(-5), static_cast<DWORD>(4000000000u), 7, L'x');
    // Ten significant digits round the added 1e-15 away, and %g drops trailing zeros, so 12.5 is
    // left. The l in %lg must not change how the double is read.
    s5.Format(_T("%.10lg|%6.2f|%x|%X"), 12.5 + 1e-15, 3.14159, 255u, 255u);
    const Case cases[] = {
        {"%s is wide and %S is narrow in a wide format", s1, L"wide|narrow"},
        {"explicit widths", s2, L"narrow|wide"},
        {"CString arguments with width and precision", s3, L"[  obj][obj  ][ob]"},
        {"integer sizes", s4, L"-9000000000 -5 4000000000 007 x"},
        {"doubles and hex", s5, L"12.5|  3.14|ff|FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(c.got.GetString(), c.want);
    }
}

// In a narrow format the plain %s takes 8-bit text and %S takes wide text, the reverse of the wide
// format above.
TEST(StringFormat, NarrowFormatSwapsWidths)
{
    CStringA a;
    a.Format("%d=%s~%S", 3, "IBM", L"x");
    EXPECT_STREQ(a, "3=IBM~x");
}

#include "Platform/Core/Convert.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Copies by pointer and length, not up to the first zero, so a zero inside the text or a wrong
// length shows up in the comparison. The UTF-8 case with an embedded zero depends on this.
std::wstring W(const CString& s) { return std::wstring(s.GetString(), static_cast<std::size_t>(s.GetLength())); }
std::string A(const CStringA& s) { return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

} // namespace

// Positions and counts beyond the six characters are cut to what exists and never raise an error.
// Mid(-2, 3) moves the start to 0 but keeps the count of 3, so it gives "abc" and not "a".
TEST(StringExtract, ArgumentsOutsideTheTextAreClamped)
{
    const CString s(L"abcdef");
    struct Case { const char* what; CString got; const wchar_t* want; };
    const Case cases[] = {
        {"Mid inside", s.Mid(1, 3), L"bcd"},
        {"Mid to the end", s.Mid(4), L"ef"},
        {"Mid negative first counts from 0", s.Mid(-2, 3), L"abc"},
        {"Mid count past the end", s.Mid(4, 10), L"ef"},
        {"Mid first past the end", s.Mid(10), L""},
        {"Mid first at the end", s.Mid(6, 1), L""},
        {"Mid negative count", s.Mid(2, -1), L""},
        {"Left", s.Left(2), L"ab"},
        {"Left too many", s.Left(99), L"abcdef"},
        {"Left negative", s.Left(-1), L""},
        {"Right", s.Right(2), L"ef"},
        {"Right too many", s.Right(99), L"abcdef"},
        {"Right negative", s.Right(-3), L""},
        {"SpanIncluding", s.SpanIncluding(L"bac"), L"abc"},
        {"SpanIncluding no match", s.SpanIncluding(L"x"), L""},
        {"SpanExcluding", s.SpanExcluding(L"dx"), L"abc"},
        {"SpanExcluding no match", s.SpanExcluding(L"x"), L"abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(W(c.got), c.want);
    }
}

// The text has seven characters, with commas at 1 and 5 and the semicolon at 3. A start equal to
// the length is still valid: an empty search text is found there, at 7, while a start of 8 gives
// -1. Unlike Mid, Find does not move a negative start to 0 but reports -1.
TEST(StringSearch, IndexesOrMinusOne)
{
    const CString s(L"a,b;c,d");
    struct Case { const char* what; int got; int want; };
    // FindOneOf returns the earliest place in the text, whatever the order of the set: "dc" gives
    // 4, where c stands, although d comes first in the set.
    const Case cases[] = {
        {"Find char", s.Find(L','), 1},
        {"Find char from start", s.Find(L',', 2), 5},
        {"Find char from the match itself", s.Find(L',', 5), 5},
        {"Find char absent", s.Find(L'x'), -1},
        {"Find char start negative", s.Find(L'a', -1), -1},
        {"Find char start at end", s.Find(L'd', 7), -1},
        {"Find text", s.Find(L"c,d"), 4},
        {"Find text from start", s.Find(L",", 3), 5},
        {"Find text absent", s.Find(L"b,"), -1},
        {"Find empty text gives the start", s.Find(L"", 3), 3},
        {"Find text start at end", s.Find(L"", 7), 7},
        {"Find text start past end", s.Find(L"a", 8), -1},
        {"Find null text", s.Find(static_cast<LPCWSTR>(nullptr)), -1},
        {"ReverseFind", s.ReverseFind(L','), 5},
        {"ReverseFind absent", s.ReverseFind(L'x'), -1},
        {"FindOneOf", s.FindOneOf(L";x"), 3},
        {"FindOneOf first of several", s.FindOneOf(L"dc"), 4},
        {"FindOneOf none", s.FindOneOf(L"xyz"), -1},
        {"FindOneOf empty set", s.FindOneOf(L""), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.want);
    }
}

// The return values have two meanings: Replace and Remove give the number of matches, Insert and
// Delete give the new length. A replacement is not searched again, so "aXa" with a turned into aa
// ends as "aaXaa", and after a match the search goes on behind it, so "aaa" holds "aa" once.
TEST(StringEdit, ReplaceRemoveInsertDelete)
{
    struct Case {
        const char* what;
        const wchar_t* text;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        // Storing the edit instead of its result lets the loop check both the return value and the
        // changed text.
        int (*edit)(CString&);
        const wchar_t* want;
        int wantReturn;
    };
    const Case cases[] = {
        {"Replace char", L"a.b.c", [](CString& s) { return s.Replace(L'.', L','); }, L"a,b,c", 2},
        {"Replace char by itself counts", L"a.b.c", [](CString& s) { return s.Replace(L'.', L'.'); }, L"a.b.c", 2},
        {"Replace char absent", L"abc", [](CString& s) { return s.Replace(L'x', L'y'); }, L"abc", 0},
        {"Replace text", L"one two one", [](CString& s) { return s.Replace(L"one", L"1"); }, L"1 two 1", 2},
        {"Replace overlapping matches left to right", L"aaa", [](CString& s) { return s.Replace(L"aa", L"b"); }, L"ba", 1},
        {"Replace with text containing the old", L"aXa", [](CString& s) { return s.Replace(L"a", L"aa"); }, L"aaXaa", 2},
        {"Replace with empty deletes", L"a--b--", [](CString& s) { return s.Replace(L"--", L""); }, L"ab", 2},
        {"Replace with null deletes", L"a--b", [](CString& s) { return s.Replace(L"--", nullptr); }, L"ab", 1},
        {"Replace empty old does nothing", L"abc", [](CString& s) { return s.Replace(L"", L"x"); }, L"abc", 0},
        {"Replace in empty", L"", [](CString& s) { return s.Replace(L"a", L"b"); }, L"", 0},
        {"Remove", L"a b  c ", [](CString& s) { return s.Remove(L' '); }, L"abc", 4},
        {"Remove absent", L"abc", [](CString& s) { return s.Remove(L'x'); }, L"abc", 0},
        {"Insert char", L"ac", [](CString& s) { return s.Insert(1, L'b'); }, L"abc", 3},
        {"Insert text at end", L"ab", [](CString& s) { return s.Insert(2, L"cd"); }, L"abcd", 4},
        {"Insert past end appends", L"ab", [](CString& s) { return s.Insert(10, L"c"); }, L"abc", 3},
        {"Insert negative prepends", L"bc", [](CString& s) { return s.Insert(-4, L'a'); }, L"abc", 3},
        {"Delete one", L"abc", [](CString& s) { return s.Delete(1); }, L"ac", 2},
        {"Delete count past end", L"abcdef", [](CString& s) { return s.Delete(3, 100); }, L"abc", 3},
        {"Delete index past end", L"abc", [](CString& s) { return s.Delete(3, 1); }, L"abc", 3},
        {"Delete negative index from 0", L"abc", [](CString& s) { return s.Delete(-1, 2); }, L"c", 1},
        {"Delete negative count", L"abc", [](CString& s) { return s.Delete(0, -1); }, L"abc", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString s(c.text);
        // The edit has to run before the text is compared below. For Delete(-1, 2) on "abc" the
        // index counts as 0, two characters go, and the return value 1 is the length of the
        // remaining "c".
        EXPECT_EQ(c.edit(s), c.wantReturn);
        EXPECT_EQ(W(s), c.want);
    }
}

TEST(StringEdit, TrimVariants)
{
    // The lambdas in the table spell out the CString& return type, since a deduced one would be a
    // copy and would not match this pointer. A text argument to Trim is a set of characters, not a
    // prefix: "yx" strips a leading "xy".
    struct Case { const char* what; const wchar_t* text; CString& (*trim)(CString&); const wchar_t* want; };
    const Case cases[] = {
        {"Trim white space", L" \t\r\n x y \v\f", [](CString& s) -> CString& { return s.Trim(); }, L"x y"},
        {"TrimLeft white space", L"  x  ", [](CString& s) -> CString& { return s.TrimLeft(); }, L"x  "},
        {"TrimRight white space", L"  x  ", [](CString& s) -> CString& { return s.TrimRight(); }, L"  x"},
        {"Trim all white", L" \t ", [](CString& s) -> CString& { return s.Trim(); }, L""},
        {"Trim char", L"00100", [](CString& s) -> CString& { return s.Trim(L'0'); }, L"1"},
        {"TrimLeft char", L"--a-", [](CString& s) -> CString& { return s.TrimLeft(L'-'); }, L"a-"},
        {"TrimRight char", L"--a-", [](CString& s) -> CString& { return s.TrimRight(L'-'); }, L"--a"},
        {"Trim set", L"<[a]>", [](CString& s) -> CString& { return s.Trim(L"<>[]"); }, L"a"},
        {"TrimLeft set", L"xyaxy", [](CString& s) -> CString& { return s.TrimLeft(L"yx"); }, L"axy"},
        {"TrimRight set", L"xyaxy", [](CString& s) -> CString& { return s.TrimRight(L"yx"); }, L"xya"},
        {"Trim set that covers everything", L"abab", [](CString& s) -> CString& { return s.Trim(L"ab"); }, L""},
        {"Trim empty set does nothing", L" a ", [](CString& s) -> CString& { return s.Trim(L""); }, L" a "},
        {"Trim leaves inner characters", L"a  b", [](CString& s) -> CString& { return s.Trim(); }, L"a  b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString s(c.text);
        // Compares addresses: trimming must return the very string it was called on, so that calls
        // can be chained and act on the same object.
        EXPECT_EQ(&c.trim(s), &s);
        EXPECT_EQ(W(s), c.want);
    }
}

// Runs of delimiters count as one and those at the ends give no empty tokens. With an empty
// delimiter set the rest of the text comes back once, so "a,b" from position 1 gives ",b".
TEST(StringTokenize, SkipsRunsOfDelimitersAndEndsWithMinusOne)
{
    struct Case { const char* what; const wchar_t* text; const wchar_t* delims; int start; std::vector<std::wstring> want; };
    const Case cases[] = {
        {"simple", L"a,b,c", L",", 0, {L"a", L"b", L"c"}},
        {"runs of several delimiters", L"a,,;b;;c", L",;", 0, {L"a", L"b", L"c"}},
        {"leading and trailing delimiters", L";;a;b;;", L";", 0, {L"a", L"b"}},
        {"only delimiters", L",,,", L",", 0, {}},
        {"empty text", L"", L",", 0, {}},
        {"from a later start", L"a,b,c", L",", 2, {L"b", L"c"}},
        {"start past the end", L"a,b", L",", 9, {}},
        {"no delimiters given: the rest once", L"a,b", L"", 1, {L",b"}},
        {"no delimiter in the text", L"abc", L",", 0, {L"abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CString s(c.text);
        // Tokenize reads its starting place from this variable and writes back where the next call
        // goes on, so the same variable must be passed through the whole loop.
        int pos = c.start;
        std::vector<std::wstring> got;
        // The bound keeps the test from hanging if -1 never comes. The longest row has three
        // tokens, so twenty rounds are plenty, and running out of them fails the check of pos
        // after the loop.
        for (int guard = 0; guard < 20; ++guard) {
            const CString token = s.Tokenize(c.delims, pos);
            // The end is told by the position, not by the token. The last real token must
            // therefore come with a position other than -1: "abc" is returned first, and only the
            // following call reports the end.
            if (pos == -1) {
                EXPECT_TRUE(token.IsEmpty());
                break;
            }
            got.push_back(W(token));
        }
        EXPECT_EQ(pos, -1);
        EXPECT_EQ(got, c.want);
    }
}

TEST(StringCase, LettersBeyondAsciiWhateverTheLocale)
{
    // The process runs in the "C" locale here, where the C library maps only
    // ASCII; the toolkit later switches to the user's locale. Both must agree.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    struct Case { const char* what; const wchar_t* lower; const wchar_t* upper; };
    const Case cases[] = {
        {"ASCII", L"abc xyz 09", L"ABC XYZ 09"},
        {"Latin-1", L"\u00e9cole \u00e0 \u00fe\u00f8\u00e6", L"\u00c9COLE \u00c0 \u00de\u00d8\u00c6"},
        {"y with diaeresis pairs with Latin Extended-A", L"\u00ff", L"\u0178"},
        {"Latin Extended-A", L"\u0101\u0107\u010d\u0142\u0144\u0151\u0161\u017a\u017e", L"\u0100\u0106\u010c\u0141\u0143\u0150\u0160\u0179\u017d"},
        {"Greek", L"\u03b1\u03b2\u03b3\u03ac", L"\u0391\u0392\u0393\u0386"},
        {"Cyrillic", L"\u043f\u0440\u0438\u0432\u0435\u0442 \u0451", L"\u041f\u0420\u0418\u0412\u0415\u0422 \u0401"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // MakeUpper and MakeLower change the string in place, so each direction starts from its
        // own copy.
        CString up(c.lower), down(c.upper);
        EXPECT_EQ(W(up.MakeUpper()), c.upper);
        EXPECT_EQ(W(down.MakeLower()), c.lower);
        EXPECT_EQ(CString(c.lower).CompareNoCase(c.upper), 0);
    }
    // Every Latin-1 small letter from 0xE0 has its capital 0x20 below; 0xF7
    // is the division sign.
    for (wchar_t c = 0xE0; c <= 0xFE; ++c) {
        CString s(c, 1);
        s.MakeUpper();
        EXPECT_EQ(s[0], c == 0xF7 ? c : c - 0x20) << std::hex << static_cast<int>(c);
    }
    // Characters that must come through both case changes untouched. The micro sign is here
    // because its Unicode capital is a Greek letter outside Latin-1, and the sharp s because its
    // usual capital form is two letters.
    struct Kept { const char* what; wchar_t c; };
    for (const Kept& k : {Kept{"sharp s", 0xDF}, Kept{"micro sign stays in Latin-1", 0xB5}, Kept{"division sign", 0xF7}, Kept{"CJK", 0x4E2D}}) {
        SCOPED_TRACE(k.what);
        CString s(k.c, 1);
        EXPECT_EQ(s.MakeUpper()[0], k.c);
        EXPECT_EQ(s.MakeLower()[0], k.c);
    }
    // Puts the locale back for the tests that follow in the same process. The checks above are
    // EXPECTs, which do not leave the test on a mismatch, so this line is still reached.
    std::setlocale(LC_ALL, saved.c_str());

    // 8-bit text is protocol text: only ASCII letters change.
    CStringA narrow("abc\xe9\xff");
    // The string is upper-cased in place, so the next line lowers this result, not the original
    // text. Bytes 0xE9 and 0xFF must survive both.
    EXPECT_EQ(A(narrow.MakeUpper()), "ABC\xe9\xff");
    EXPECT_EQ(A(narrow.MakeLower()), "abc\xe9\xff");
}

// Bytes are ordered as unsigned values: 0x80 comes after 0x7F, although as a signed char it would
// be -128 and come first. Ignoring case folds to lower, which shows with '_' (0x5F): it sorts
// before 'a' (0x61) but would sort after 'A' (0x41).
TEST(StringCompare, ByCodeUnitUnsigned)
{
    struct Case { const char* what; int got; int wantSign; };
    const Case cases[] = {
        {"equal", CStringA("abc").Compare("abc"), 0},
        {"less", CStringA("abc").Compare("abd"), -1},
        {"prefix is less", CStringA("ab").Compare("abc"), -1},
        {"empty is less", CStringA("").Compare("a"), -1},
        {"null is empty", CStringA("").Compare(static_cast<LPCSTR>(nullptr)), 0},
        {"8-bit above 0x7F is greater than ASCII", CStringA("\xe9").Compare("z"), 1},
        {"8-bit compares bytes unsigned", CStringA("\x80").Compare("\x7f"), 1},
        {"case matters", CStringA("a").Compare("A"), 1},
        {"no case", CStringA("ABC").CompareNoCase("abc"), 0},
        {"no case still orders", CStringA("ABC").CompareNoCase("abd"), -1},
        {"no case folds to lower: '_' sorts before letters", CStringA("_").CompareNoCase("A"), -1},
        {"wide above 0x7F", CString(L"\u00e9").Compare(L"z"), 1},
        {"wide no case beyond ASCII", CString(L"\u00c9T\u00c9").CompareNoCase(L"\u00e9t\u00e9"), 0},
    };
    // Reduces a result to -1, 0 or 1, as only the sign of Compare is fixed here: 5 gives 1 - 0 and
    // -3 gives 0 - 1.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sign(c.got), c.wantSign);
    }
    EXPECT_TRUE(CStringA("\xe9") > CStringA("z"));
    EXPECT_TRUE(CString(L"a") < CString(L"b"));
}

TEST(StringCompare, CompositeKeysOrderByTheText)
{
    // Pairs, tuples and sets of them order their strings by text, whatever
    // the strings' addresses.
    const CString b = L"b", a = L"a";
    // The texts decide before the numbers are looked at; the numbers are chosen the other way
    // round, so comparing them first would fail here and in the next line.
    EXPECT_TRUE((std::pair{b, 1}) > (std::pair{a, 2}));
    EXPECT_TRUE((std::tuple{CStringA("x"), 1}) < (std::tuple{CStringA("y"), 0}));
    EXPECT_TRUE(std::is_eq(CString(L"same") <=> CString(L"same")));
    EXPECT_TRUE(std::is_lt(CString(L"abc") <=> L"abd"));
    std::set<std::pair<CString, char>> keys;
    // Each round builds new string objects with the same texts. Six inserts must end as two keys,
    // which works only if equal texts at different addresses count as the same key.
    for (int i = 0; i < 3; ++i) {
        keys.insert({CString(L"IBM"), 'E'});
        keys.insert({CString(L"AAPL"), 'E'});
    }
    // An ASSERT, because the next line dereferences begin() and needs a set that is not empty.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys.begin()->first, CString(L"AAPL"));
    std::vector<std::pair<CString, int>> rows{{L"c", 0}, {L"a", 1}, {L"b", 2}};
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows[0].first + rows[1].first + rows[2].first, CString(L"abc"));
}

TEST(StringBuffer, GetBufferAndReleaseBuffer)
{
    CString s(L"old");
    // Between GetBuffer and ReleaseBuffer the characters are written directly, behind the string's
    // back. ReleaseBuffer without a length then takes the text up to the terminator, here five
    // characters of the ten asked for.
    wchar_t* p = s.GetBuffer(10);
    std::wcscpy(p, L"hello");
    s.ReleaseBuffer();
    EXPECT_EQ(W(s), L"hello");

    // A buffer filled to the length asked for, without a terminator.
    p = s.GetBuffer(8);
    // Fills all eight places and writes no zero. The length found by ReleaseBuffer(-1) must still
    // be 8, so a terminator has to stand right behind the requested room.
    std::wmemcpy(p, L"12345678", 8);
    s.ReleaseBuffer(-1);
    EXPECT_EQ(W(s), L"12345678");

    // An explicit length cuts, and may cut before a written terminator.
    p = s.GetBuffer(20);
    std::wcscpy(p, L"abcdef");
    s.ReleaseBuffer(3);
    EXPECT_EQ(W(s), L"abc");

    // Asking for less than the length keeps the text.
    CString t(L"abcdef");
    // Asking for room for 2 must not shorten the six characters: after one is changed,
    // ReleaseBuffer still finds "Xbcdef".
    t.GetBuffer(2)[0] = L'X';
    t.ReleaseBuffer();
    EXPECT_EQ(W(t), L"Xbcdef");

    // -1 stops at the first zero written into the text.
    t.GetBuffer()[2] = 0;
    t.ReleaseBuffer(-1);
    EXPECT_EQ(W(t), L"Xb");

    CStringA a;
    // The length is set to 4 at once, and memcpy brings no terminator of its own, so the release
    // has to find exactly these four characters.
    std::memcpy(a.GetBufferSetLength(4), "wxyz", 4);
    a.ReleaseBuffer();
    EXPECT_EQ(A(a), "wxyz");
    a.ReleaseBufferSetLength(2);
    EXPECT_EQ(A(a), "wx");
}

TEST(StringAccess, IndexesOutsideAreRefused)
{
    CString s(L"ab");
    EXPECT_EQ(s.GetAt(1), L'b');
    EXPECT_EQ(s[2], 0);  // the terminator may be read
    s.SetAt(0, L'A');
    EXPECT_EQ(W(s), L"Ab");
    // In a debug build the statement must end the process, which the macro tries out in a child.
    // With NDEBUG it runs here instead, and the inner EXPECT_THROW then asks for the exception.
    // The empty pattern accepts whatever is printed.
    EXPECT_DEBUG_DEATH(EXPECT_THROW(s.GetAt(3), std::out_of_range), "");
    EXPECT_DEBUG_DEATH(EXPECT_THROW(s[-1], std::out_of_range), "");
    // Index 2 may be read, as shown above, but not written: overwriting the terminator would leave
    // the text without an end.
    EXPECT_DEBUG_DEATH(EXPECT_THROW(s.SetAt(2, L'x'), std::out_of_range), "");
    EXPECT_EQ(W(s), L"Ab");
}

namespace {
// A scoped enum does not turn into an int by itself, so passing one to Format shows that its
// underlying value is taken: Sell prints as 2.
enum class Side { Buy = 1, Sell = 2 };
}

TEST(StringFormat, WindowsDialectEdgeCases)
{
    // Takes the arguments by value, so literals arrive as plain pointers, and returns the text in
    // a form that fits into a table row.
    auto fmt = [](const wchar_t* f, auto... args) {
        CString s;
        s.Format(f, args...);
        return W(s);
    };
    // Typed null pointers, since a bare nullptr passed through the auto parameters would have a
    // type of its own and not say which character width is meant.
    const wchar_t* nullWide = nullptr;
    const char* nullNarrow = nullptr;
    struct Case { const char* what; std::wstring got; const wchar_t* want; };
    // Sizes follow Windows, where %ld is 32 bits: 0x100000005 keeps its low half and prints 5, and
    // %hd turns 70000 into 70000 - 65536 = 4464. A null string prints as (null), which precision
    // cuts like other text. An unknown conversion is copied as it stands and takes no argument, so
    // in the row with %y and %5k the 7 is left for %d.
    const Case cases[] = {
        {"%s wide, %S narrow", fmt(L"%s|%S", L"w", "n"), L"w|n"},
        {"%hs and %ls name the width", fmt(L"%hs|%ls|%ws", "n", L"w", L"w2"), L"n|w|w2"},
        {"%S converts through the code page", fmt(L"%S", "\x80\xe9"), L"\u20ac\u00e9"},
        {"%c is wide, %C narrow", fmt(L"%c%C", L'\u00e9', 'x'), L"\u00e9x"},
        {"%hc narrow, %lc wide", fmt(L"%hc%lc", '\x80', L'\u0142'), L"\u20ac\u0142"},
        {"%c padded", fmt(L"[%3c|%-3c]", L'a', L'b'), L"[  a|b  ]"},
        {"%I64d", fmt(L"%I64d", static_cast<__int64>(INT64_MIN)), L"-9223372036854775808"},
        {"%I64u and %I64X", fmt(L"%I64u %I64X", UINT64_MAX, static_cast<ULONGLONG>(0xABCDEF0123ULL)), L"18446744073709551615 ABCDEF0123"},
        {"%I32d and %I32u", fmt(L"%I32d %I32u", -1, 4294967295u), L"-1 4294967295"},
        {"%ld and %lu are 32-bit", fmt(L"%ld %lu %lx", static_cast<LONG>(-2), static_cast<DWORD>(0xFFFFFFFFu), static_cast<DWORD>(0xBEEF)), L"-2 4294967295 beef"},
        {"%ld takes the low half of a 64-bit long", fmt(L"%ld", static_cast<long>(0x100000005L)), L"5"},
        {"%Id and %Iu are pointer-sized", fmt(L"%Id %Iu", static_cast<INT_PTR>(-5000000000LL), static_cast<SIZE_T>(5000000000ULL)), L"-5000000000 5000000000"},
        {"%hd truncates to short", fmt(L"%hd", 70000), L"4464"},
        {"%lld", fmt(L"%lld", -1LL), L"-1"},
        {"%*d", fmt(L"[%*d]", 5, 42), L"[   42]"},
        {"%*d negative width pads on the right", fmt(L"[%*d]", -5, 42), L"[42   ]"},
        {"%-*s", fmt(L"[%-*s]", 4, L"ab"), L"[ab  ]"},
        {"%.*s", fmt(L"[%.*s]", 3, L"abcdef"), L"[abc]"},
        {"%.*s negative precision is none", fmt(L"[%.*s]", -1, L"abc"), L"[abc]"},
        {"%.2S counts characters", fmt(L"[%.2S]", "xyz"), L"[xy]"},
        {"%%", fmt(L"100%% of %d", 5), L"100% of 5"},
        {"a lone % at the end stays", fmt(L"50%"), L"50%"},
        {"null wide string", fmt(L"[%s]", nullWide), L"[(null)]"},
        {"null narrow string", fmt(L"[%S|%hs]", nullNarrow, nullNarrow), L"[(null)|(null)]"},
        {"null with precision", fmt(L"[%.3s]", nullWide), L"[(nu]"},
        {"unknown conversion kept and no argument taken", fmt(L"%y %5k %d", 7), L"%y %5k 7"},
        {"flags and precision on numbers", fmt(L"%+d|%05d|%-4d|%.3d|%#x", 5, -42, 7, 9, 255u), L"+5|-0042|7   |009|0xff"},
        {"doubles", fmt(L"%.2f|%8.3f|%g|%e", 2.345, -1.5, 0.0001, 12345.678), L"2.35|  -1.500|0.0001|1.234568e+04"},
        {"enum arguments are ints", fmt(L"%d", Side::Sell), L"2"},
        {"CString arguments", fmt(L"%s/%S", CString(L"w"), CStringA("n")), L"w/n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(StringFormat, HugeWidthsAreClamped)
{
    CString s;
    // The width does not even fit into an int. The output may be padded to at most 1 << 20 =
    // 1048576 characters, and the number must still stand at the right end.
    s.Format(L"%99999999999d", 1);
    EXPECT_GT(s.GetLength(), 1000);
    EXPECT_LE(s.GetLength(), 1 << 20);
    EXPECT_EQ(s.Right(2), L" 1");
    s.Format(L"%*s|", 2147483647, L"x");
    // The extra 1 is for the '|' after the padded field; the width itself, this time taken from an
    // argument, has the same limit.
    EXPECT_LE(s.GetLength(), (1 << 20) + 1);
    // A precision is only an upper limit for a string, so a huge one must neither pad nor cut the
    // three characters.
    s.Format(L"%.99999999999s", L"abc");
    EXPECT_EQ(W(s), L"abc");
}

TEST(StringFormat, PercentNWritesNothing)
{
    // In standard C, %n would store the count of characters written so far, here 1. The odd
    // starting value shows whether anything was stored, and the 2 printed by the last %d shows
    // that the pointer was still consumed as an argument.
    int written = -7;
    CString s;
    s.Format(L"%d%n|%d", 1, &written, 2);
    EXPECT_EQ(W(s), L"1|2");
    EXPECT_EQ(written, -7);
}

// The target is also read as the format or as an argument, so its old text has to stay readable
// until the output is complete.
TEST(StringFormat, OwnTextAsFormatOrArgument)
{
    CString s(L"abc");
    s.Format(L"%s!", s);
    EXPECT_EQ(W(s), L"abc!");
    s.AppendFormat(L"%s", s);
    EXPECT_EQ(W(s), L"abc!abc!");
    CString f(L"<%d>");
    f.Format(f, 5);
    EXPECT_EQ(W(f), L"<5>");
    // Long enough that appending must reallocate while the argument is read.
    CStringA big(std::string(1000, 'x').c_str());
    // The 1000 characters already there plus two more copies make 3000. Reading the arguments
    // after the text has grown would give another length or use freed storage.
    big.AppendFormat("%s%s", big, big);
    EXPECT_EQ(big.GetLength(), 3000);
}

TEST(StringFormat, NarrowFormats)
{
    auto fmt = [](const char* f, auto... args) {
        CStringA s;
        s.Format(f, args...);
        return A(s);
    };
    struct Case { const char* what; std::string got; const char* want; };
    // Wide text is converted to code page bytes on its way into a narrow result: the euro sign
    // becomes the single byte 0x80, and a character without a byte becomes one question mark.
    const Case cases[] = {
        {"%s narrow, %S wide", fmt("%s|%S", "n", L"w"), "n|w"},
        {"%S converts to the code page", fmt("%S", L"\u20ac\u00e9"), "\x80\xe9"},
        {"unmappable wide text becomes ?", fmt("%S|%ls", L"\u4e2d", L"a\u0100"), "?|a?"},
        {"%c narrow, %C wide", fmt("%c%C", 'n', L'\u00e9'), "n\xe9"},
        {"%ld 32-bit", fmt("%ld", static_cast<LONG>(-1)), "-1"},
        {"null", fmt("%s", static_cast<const char*>(nullptr)), "(null)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(StringConvert, ConvertingIntoATextReplacesItAndKeepsItsStorage)
{
    // Forty characters are more than any row needs, so no conversion has a reason to allocate. The
    // pointer taken below must stay the buffer's address through all rows, with each row writing
    // over the text the previous one left.
    std::wstring out(40, L'x');
    const wchar_t* storage = out.data();
    struct Case { const char* what; const char* bytes; std::size_t n; std::wstring want; };
    const Case cases[] = {
        {"shorter than before", "IBM", 3, L"IBM"},
        {"code page bytes", "\x80\xe9", 2, L"\u20ac\u00e9"},
        {"only the first n", "ABCDEF", 2, L"AB"},
        {"empty", "", 0, L""},
        {"null", nullptr, 5, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qel::AnsiToWideInto(c.bytes, c.n, out);
        EXPECT_EQ(out, c.want);
        EXPECT_EQ(out.data(), storage);
        // The null row is checked only against the empty text, even though its count is 5; the
        // other rows must also agree with the function that returns a new string.
        if (c.bytes != nullptr) {
            EXPECT_EQ(out, qel::AnsiToWide(c.bytes, c.n).Std());
        }
    }
}

TEST(StringConvert, ATextIsTheSameWidenedOnlyAsAnsiToWideWidensIt)
{
    // Every byte is the same as its own widening and as no other character:
    // 0x80 is the euro sign, not U+0080.
    for (int i = 0; i < 256; ++i) {
        const char b = static_cast<char>(i);
        const CString wide = qel::AnsiToWide(&b, 1);
        EXPECT_TRUE(qel::SameWidened(&b, 1, wide.GetString(), 1)) << i;
        // The character with the same number as the byte. It matches for 0x41 but not for 0x80,
        // which widens to 0x20AC, so the expected answer is taken from the real conversion and not
        // from the number.
        const wchar_t own = static_cast<wchar_t>(i);
        EXPECT_EQ(qel::SameWidened(&b, 1, &own, 1), wide[0] == own) << i;
        const wchar_t next = static_cast<wchar_t>(wide[0] + 1);
        EXPECT_FALSE(qel::SameWidened(&b, 1, &next, 1)) << i;
    }
    struct Case { const char* what; CStringA bytes; CString wide; bool same; };
    const Case cases[] = {
        {"equal", "GLDX", L"GLDX", true},
        {"a prefix", "GLD", L"GLDX", false},
        {"longer", "GLDXY", L"GLDX", false},
        {"the last differs", "GLDY", L"GLDX", false},
        {"both empty", "", L"", true},
        {"one empty", "", L"A", false},
        {"code page bytes", "\x80\xe9", L"\u20ac\u00e9", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qel::SameWidened(c.bytes, c.wide), c.same);
        // The direct comparison must give the same answer as converting first and comparing
        // afterwards, including for texts of different lengths.
        EXPECT_EQ(qel::SameWidened(c.bytes, c.wide), qel::AnsiToWide(c.bytes.GetString()) == c.wide);
    }
}

TEST(StringConvert, AnsiCodePageRoundTripsEveryByte)
{
    // Starts with a zero byte and has no terminator, so both conversions below have to work from
    // the length alone.
    char bytes[256];
    for (int i = 0; i < 256; ++i) bytes[i] = static_cast<char>(i);
    const CString wide = qel::AnsiToWide(bytes, sizeof bytes);
    // Later lines index this text by byte value up to 0xFF, so a wrong length must stop the test
    // here.
    ASSERT_EQ(wide.GetLength(), 256);
    const CStringA back = qel::WideToAnsi(wide.GetString(), 256);
    ASSERT_EQ(back.GetLength(), 256);
    EXPECT_EQ(std::memcmp(back.GetString(), bytes, 256), 0);

    struct Case { unsigned char byte; wchar_t wide; };
    const Case cases[] = {
        {0x41, L'A'}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x99, 0x2122},
        {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(wide[c.byte], c.wide);
    }
    // The string classes convert the same way.
    EXPECT_EQ(W(CString("\x80")), L"\u20ac");
    EXPECT_EQ(A(CStringA(CString(L"\u20ac\u00e9"))), "\x80\xe9");

    // Characters for which no byte exists. U+0080 is one of them because byte 0x80 stands for the
    // euro sign. Each gives exactly one question mark, also the one beyond 16 bits.
    struct Unmappable { const char* what; wchar_t c; };
    for (const Unmappable& u : {Unmappable{"C1 control without a byte", 0x0080}, Unmappable{"Latin Extended-A", 0x0100},
                                Unmappable{"CJK", 0x4E2D}, Unmappable{"lone surrogate", 0xD800}, Unmappable{"beyond the BMP", 0x1F600}}) {
        SCOPED_TRACE(u.what);
        EXPECT_EQ(A(qel::WideToAnsi(&u.c, 1)), "?");
    }
}

TEST(StringConvert, Utf8)
{
    struct Case { const char* what; std::string utf8; std::wstring want; };
    // One broken sequence gives one U+FFFD, however many bytes it has: the cut-off E2 82 gives
    // one, while two stray continuation bytes give two. A valid character after the break is kept.
    // The literal before "A" is split because A is a hex digit and would otherwise be read as part
    // of the escape.
    const Case cases[] = {
        {"ASCII", "abc", L"abc"},
        {"two bytes", "h\xc3\xa9", L"h\u00e9"},
        {"three bytes", "\xe2\x82\xac", L"\u20ac"},
        {"four bytes", "\xf0\x9f\x98\x80", std::wstring(1, static_cast<wchar_t>(0x1F600))},
        {"embedded zero kept", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
        {"lone continuation byte", "a\x80z", L"a\ufffdz"},
        {"invalid lead byte", "\xff", L"\ufffd"},
        {"truncated at the end", "a\xe2\x82", L"a\ufffd"},
        {"truncated before ASCII keeps the ASCII", "\xe2\x82" "A", L"\ufffd" "A"},
        {"overlong encoding", "\xc0\x80", L"\ufffd"},
        {"encoded surrogate", "\xed\xa0\x80", L"\ufffd"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", L"\ufffd"},
        {"two bad sequences", "\x80\x80", L"\ufffd\ufffd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(W(qel::Utf8ToWide(c.utf8.data(), c.utf8.size())), c.want);
    }

    // Four characters that take one, two, three and four bytes in UTF-8, ten in all. The last is a
    // single wchar_t, so these tests count on wchar_t being wider than 16 bits.
    const std::wstring text = L"a\u00e9\u20ac" + std::wstring(1, static_cast<wchar_t>(0x1F600));
    const std::string utf8 = qel::WideToUtf8(text.data(), text.size());
    EXPECT_EQ(utf8, "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
    EXPECT_EQ(W(qel::Utf8ToWide(utf8.c_str())), text);
    // A low surrogate on its own and the first value above the Unicode range. Neither can be
    // encoded, and each becomes EF BF BD, the UTF-8 form of U+FFFD.
    const wchar_t bad[] = {L'a', static_cast<wchar_t>(0xDC00), static_cast<wchar_t>(0x110000)};
    EXPECT_EQ(qel::WideToUtf8(bad, 3), "a\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(qel::WideToUtf8(nullptr), "");
    EXPECT_TRUE(qel::Utf8ToWide(nullptr).IsEmpty());
}

TEST(StringConvert, Utf16SurrogatePairs)
{
    struct Case { const char* what; std::u16string utf16; std::wstring want; };
    // For U+1F600, subtracting 0x10000 leaves 0xF600; its upper ten bits, 0x3D, give D83D and its
    // lower ten, 0x200, give DE00. A half without its partner becomes one U+FFFD, and the ordinary
    // character next to it is kept.
    const Case cases[] = {
        {"pair", u"\xd83d\xde00", std::wstring(1, static_cast<wchar_t>(0x1F600))},
        {"highest pair", u"\xdbff\xdfff", std::wstring(1, static_cast<wchar_t>(0x10FFFF))},
        {"lone high at the end", u"a\xd800", L"a\ufffd"},
        {"lone low", u"\xdc00" "b", L"\ufffd" "b"},
        {"high then not low", u"\xd800" "A", L"\ufffd" "A"},
        {"reversed pair", u"\xde00\xd83d", L"\ufffd\ufffd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(W(qel::Utf16ToWide(c.utf16.data(), c.utf16.size())), c.want);
    }
    const wchar_t wide[] = {L'a', static_cast<wchar_t>(0x1F600), static_cast<wchar_t>(0x10FFFF),
                            static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000)};
    // Five characters become seven units: the two above U+FFFF take a pair each, and the lone
    // surrogate and the value out of range take one replacement each.
    EXPECT_EQ(qel::WideToUtf16(wide, 5), (std::u16string{u'a', 0xD83D, 0xDE00, 0xDBFF, 0xDFFF, 0xFFFD, 0xFFFD}));
    const std::u16string round = qel::WideToUtf16(CString(L"x\u00e9"));
    EXPECT_EQ(W(qel::Utf16ToWide(round.data(), round.size())), L"x\u00e9");
}

TEST(StringAssign, ATextOfTheSameLengthIsCopiedWhereverItDiffers)
{
    // A copy over a text of the same length is left out only when the two
    // are the same: a difference at any position of texts of every length,
    // short and past sixteen bytes, 8-bit and wide, still copies.
    const auto check = [](auto make) {
        for (std::size_t n = 0; n <= 20; ++n) {
            SCOPED_TRACE(n);
            const auto held = make(n, n);
            // Runs up to and including n, so each length is also tried with an identical text,
            // where leaving out the copy is allowed.
            for (std::size_t at = 0; at <= n; ++at) {
                const auto other = make(n, at); // differs at `at` (the same text when at == n)
                // A fresh copy for each position, so the target always starts with the same length
                // as the new text and differs from it in one place at most.
                auto target = held;
                target = other;
                EXPECT_TRUE(target == other) << "differs at " << at;
            }
            auto longer = make(n + 1, n + 1);
            // Here the old text is one character longer and begins with the same characters.
            // Comparing only the shared part would wrongly keep it, so the length is checked as
            // well.
            longer = held;
            EXPECT_TRUE(longer == held);
            EXPECT_EQ(longer.GetLength(), static_cast<int>(n));
        }
    };
    // n characters, with one of them changed at `at` (none when at == n).
    check([](std::size_t n, std::size_t at) {
        // The letters rise from 'a' and, with at most 21 of them, end at 'u'. The 'Z' put in below
        // therefore differs from whatever letter it replaces.
        std::string s(n, 'a');
        for (std::size_t i = 0; i < n; ++i)
            s[i] = static_cast<char>('a' + i);
        if (at < n)
            s[at] = 'Z';
        return CStringA(s.c_str());
    });
    check([](std::size_t n, std::size_t at) {
        std::wstring s(n, L'a');
        for (std::size_t i = 0; i < n; ++i)
            s[i] = static_cast<wchar_t>(L'a' + i);
        // The replacement character does not fit into 8 bits, so it differs from the small letters
        // in more than the lowest byte.
        if (at < n)
            s[at] = L'\x263A';
        return CString(s.c_str());
    });
}
