/*
 * Checks the reading and writing of ini files against real files in a temporary folder. Most tests
 * put exact bytes on the disk, call the profile functions and compare both what a read returns and
 * the bytes left behind, so a change in spelling, blanks or line ends shows as well as a wrong
 * value. Tables of cases, each labelled by a trace text, cover parsing, buffer sizes, encodings
 * and edits. Later tests cover changes made by other threads, processes and programs, and batches,
 * which hold a thread's writes in memory until they are committed, flushed or needed by a copy.
 */
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// File names without a folder, or with a leading ".\", refer here to the same files that Put
// writes, Get reads and m_dir holds. The raw side and the profile side of a test must keep to the
// same name.
class ProfileTest : public TempFolderTest {
protected:
    // Goes through the overload that fills a buffer. The marker default lets a test tell a missing
    // key, which gives "<default>", from a key that is there but empty, which gives "".
    static CString Read(LPCTSTR section, LPCTSTR key, LPCTSTR file, LPCTSTR def = L"<default>")
    {
        // Room for 511 characters and the terminator; a longer value would come back cut.
        wchar_t buf[512];
        GetPrivateProfileString(section, key, def, buf, 512, file);
        return buf;
    }
};

// The same settings as 8-bit text with LF, 8-bit with CR LF and UTF-16.
const wchar_t kSample[] =
    L"; leading comment\n"
    L"top=before any section\n"
    L"[General]\n"
    L"  Key1 =  value one  \n"
    L"key2=\"quoted  \"\n"
    L"key3='single'\n"
    L"key4=\"unbalanced\n"
    L"key5=\"\"\n"
    L"Key1=second of the same key\n"
    L"bare line\n"
    L";commented=x\n"
    L"\n"
    L"[general]\n"
    L"dup=from the second section\n"
    L"[ Spaced Section ] trailing text\n"
    L"inner = a=b\n"
    L"last=no line end";

// One set of expectations runs over three encodings of the same text, so neither the line ends nor
// the width of the characters may influence what is found.
TEST_F(ProfileTest, ReadsValuesByWindowsRules)
{
    // Each line feed gets a carriage return in front of it; the last line has no line end and so
    // stays without one in every variant.
    std::wstring crlf;
    for (const wchar_t* c = kSample; *c; ++c) {
        if (*c == L'\n') crlf += L'\r';
        crlf += *c;
    }
    // Narrowing character by character loses nothing because the sample is plain ASCII. A
    // character beyond that in the sample would break the two 8-bit variants.
    std::string lf;
    for (const wchar_t* c = kSample; *c; ++c) lf += static_cast<char>(*c);
    struct File { const char* what; std::string bytes; };
    const File files[] = {
        {"8-bit, LF", lf},
        {"8-bit, CR LF", std::string(crlf.begin(), crlf.end())},
        {"UTF-16, CR LF", Utf16Bytes(crlf)},
    };
    struct Case { const char* what; const wchar_t* section; const wchar_t* key; const wchar_t* want; };
    // Every expected "<default>" stands for a key that must not be found. For example, dup exists,
    // but under the second [general], and the search ends with the first section whose name
    // matches, which has no such key.
    const Case cases[] = {
        {"blanks around key and value go", L"General", L"Key1", L"value one"},
        {"names ignore case and blanks", L" GENERAL ", L"kEY1 ", L"value one"},
        {"double quotes go, blanks inside stay", L"General", L"key2", L"quoted  "},
        {"single quotes go", L"General", L"key3", L"single"},
        {"an unmatched quote stays", L"General", L"key4", L"\"unbalanced"},
        {"empty quotes give empty text", L"General", L"key5", L""},
        {"a line without '=' is no key", L"General", L"bare line", L"<default>"},
        {"a line starting with ';' is a key", L"General", L";commented", L"x"},
        {"only the first of equal sections is read", L"General", L"dup", L"<default>"},
        {"section name trimmed, text after ']' ignored", L"Spaced Section", L"inner", L"a=b"},
        {"last line without line end", L"Spaced Section", L"last", L"no line end"},
        {"lines before any section belong to none", L"", L"top", L"<default>"},
        {"missing section", L"Nowhere", L"Key1", L"<default>"},
        {"missing key", L"General", L"Key9", L"<default>"},
    };
    for (const File& f : files) {
        SCOPED_TRACE(f.what);
        Put("s.ini", f.bytes);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_STREQ(Read(c.section, c.key, L".\\s.ini"), c.want);
        }
        // The overload that returns a string is called with a null default, and the file is named
        // without ".\", which must lead to the same file.
        EXPECT_STREQ(GetPrivateProfileString(L"General", L"key1", nullptr, L"s.ini"), L"value one") << "bare file name";
    }
}

TEST_F(ProfileTest, MissingFileAndDefaults)
{
    wchar_t buf[16];
    // The default has seven characters, four letters and three trailing blanks; the count returned
    // is that of the trimmed text, 4.
    EXPECT_EQ(GetPrivateProfileString(L"S", L"k", L"dflt  \t", buf, 16, L".\\none.ini"), 4u);
    EXPECT_STREQ(buf, L"dflt") << "trailing blanks of the default go";
    // The error belongs to the read above, so it has to be looked at before the next profile call
    // can replace it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // A null default counts as empty text: the buffer is still terminated and the count is 0.
    EXPECT_EQ(GetPrivateProfileString(L"S", L"k", nullptr, buf, 16, L".\\none.ini"), 0u);
    EXPECT_STREQ(buf, L"");
    // The function returns an unsigned number, so a negative default comes back as its unsigned
    // image and is compared in that form.
    EXPECT_EQ(GetPrivateProfileInt(L"S", L"k", -3, L".\\none.ini"), static_cast<UINT>(-3));
    EXPECT_FALSE(PathFileExists(L".\\none.ini")) << "reading creates nothing";
}

// A single value is cut to size-1 characters and one zero, a list to size-2 characters and two
// zeros. The count returned leaves out the closing zero, and in a cut list both of them.
TEST_F(ProfileTest, BuffersAreCutAsWindowsCutsThem)
{
    Put("t.ini", "[Alpha]\r\nk=abcdef\r\nsecond=2\r\n[Beta]\r\n[Gamma]\r\nx=1\r\n");
    // The expected text is a std::wstring because lists contain zeros; the s suffix on the
    // literals keeps those, where a plain pointer would end at the first one.
    struct Case { const char* what; const wchar_t* section; const wchar_t* key; DWORD size; DWORD want; std::wstring text; };
    using namespace std::string_literals;
    // With size 10 the section names give 8 characters, "Alpha", a zero and "Be", then two zeros.
    // With size 8 the cut falls just after Alpha's own zero, so 6 characters count and three zeros
    // stand in a row.
    const Case cases[] = {
        {"value fits", L"Alpha", L"k", 7, 6, L"abcdef"},
        {"value cut to size-1", L"Alpha", L"k", 4, 3, L"abc"},
        {"size 1 holds the terminator only", L"Alpha", L"k", 1, 0, L""},
        {"default cut too", L"Alpha", L"none", 3, 2, L"de"},
        {"section names fit", nullptr, nullptr, 19, 17, L"Alpha\0Beta\0Gamma\0\0"s},
        {"section names cut: size-2, two zeros", nullptr, nullptr, 10, 8, L"Alpha\0Be\0\0"s},
        {"section names cut at a boundary", nullptr, nullptr, 8, 6, L"Alpha\0\0\0"s},
        {"key names", L"alpha", nullptr, 20, 9, L"k\0second\0\0"s},
        {"key names cut", L"alpha", nullptr, 6, 4, L"k\0se\0\0"s},
        {"keys of an empty section", L"Beta", nullptr, 8, 0, L"\0\0"s},
        {"keys of a missing section", L"Nope", nullptr, 8, 0, L"\0\0"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Four characters more than the call is told about, all '#', so that a write past the
        // stated size leaves a trace.
        std::vector<wchar_t> buf(c.size + 4, L'#');
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, L"default", buf.data(), c.size, L"t.ini"), c.want);
        // An empty expectation still compares one character, the terminator, since the buffer must
        // not be left as it was.
        const std::size_t shown = c.text.size() ? c.text.size() : 1;
        EXPECT_EQ(std::wstring(buf.data(), shown), c.text.size() ? c.text : std::wstring(1, L'\0'));
        EXPECT_EQ(buf[c.size], L'#') << "nothing written past the buffer";
    }
    // The function made for section names must count like the call with null section and null key:
    // 6 + 5 + 6 = 17, each name with its zero.
    std::vector<wchar_t> names(64, L'#');
    EXPECT_EQ(GetPrivateProfileSectionNames(names.data(), 64, L"t.ini"), 17u);
}

// Profiles have no comments on Windows: a ';' line is a key that reads and
// writes by its name and that no list shows; sections that differ only in
// case are one for reading, and each header is a name of its own.
TEST_F(ProfileTest, SemicolonLinesAndSectionCaseAsWindowsHasThem)
{
    const std::string file = "[Sec]\n;note=kept\n ; spaced = s\n;bare\na=1\n[sec]\nb=2\n[SEC]\nc=3\n[Other]\n";
    using namespace std::string_literals;
    // The count leaves out the final zero of a list, so one character more is taken to compare
    // that zero too. An empty list thus comes back as a single zero.
    const auto list = [](auto call) {
        std::vector<wchar_t> buf(64, L'#');
        const DWORD n = call(buf.data());
        return std::wstring(buf.data(), n + 1);
    };
    // The reads are stored as functions because the table is built before the file is written;
    // they run only in the loop below.
    struct Case { const char* what; std::function<std::wstring()> read; std::wstring want; };
    const Case cases[] = {
        {"a ';' key gives its value", [] { return Read(L"Sec", L";note", L"c.ini").Std(); }, L"kept"},
        {"its name is trimmed like any", [] { return Read(L"sec", L"; spaced", L"c.ini").Std(); }, L"s"},
        {"a ';' line without '=' is no key either", [] { return Read(L"Sec", L";bare", L"c.ini").Std(); },
         L"<default>"},
        {"the list of keys leaves ';' keys out",
         [&] { return list([](wchar_t* b) { return GetPrivateProfileString(L"Sec", nullptr, L"", b, 64, L"c.ini"); }); },
         L"a\0\0"s},
        {"so does the section's content",
         [&] { return list([](wchar_t* b) { return GetPrivateProfileSection(L"Sec", b, 64, L"c.ini"); }); },
         L"a=1\0\0"s},
        {"section names: every header as written",
         [&] { return list([](wchar_t* b) { return GetPrivateProfileSectionNames(b, 64, L"c.ini"); }); },
         L"Sec\0sec\0SEC\0Other\0\0"s},
        {"reading a name finds its first section only", [] { return Read(L"SEC", L"b", L"c.ini").Std(); }, L"<default>"},
    };
    Put("c.ini", file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.read(), c.want);
    }
    // The key is found although the lists leave it out. Were it not, the write would add a second
    // ;note line at the end of the section.
    EXPECT_TRUE(WritePrivateProfileString(L"Sec", L";note", L"new", L"c.ini"));
    EXPECT_EQ(Get("c.ini"), "[Sec]\n;note=new\n ; spaced = s\n;bare\na=1\n[sec]\nb=2\n[SEC]\nc=3\n[Other]\n")
        << "a ';' key is written in its place";
}

// A line without '=' is no key: reads give the default and the key list
// leaves it out, while the section's lines keep it; writing its name gives
// that line a value in its place.
TEST_F(ProfileTest, ALineWithoutEqualsIsNoKey)
{
    using namespace std::string_literals;
    Put("b.ini", "[S]\njustakey\nk=1\nempty=\n[T]\nx=2\n");
    // Takes one character beyond the count, so that the zero closing the list is part of the
    // comparison.
    const auto list = [](auto call) {
        std::vector<wchar_t> buf(64, L'#');
        const DWORD n = call(buf.data());
        return std::wstring(buf.data(), n + 1);
    };
    wchar_t buf[16];
    EXPECT_EQ(GetPrivateProfileString(L"S", L"justakey", L"dflt", buf, 16, L"b.ini"), 4u);
    EXPECT_STREQ(buf, L"dflt");
    // A different case of the name must not turn the line into a key either.
    EXPECT_STREQ(GetPrivateProfileString(L"S", L"JustAKey", L"dflt", L"b.ini"), L"dflt");
    // The integer read falls back to its default 7 here; a key with text that is no number would
    // give 0 instead.
    EXPECT_EQ(GetPrivateProfileInt(L"S", L"justakey", 7, L"b.ini"), 7u);
    EXPECT_STREQ(Read(L"S", L"empty", L"b.ini"), L"") << "a key with '=' and nothing after it is empty";
    EXPECT_EQ(list([](wchar_t* b) { return GetPrivateProfileString(L"S", nullptr, L"", b, 64, L"b.ini"); }),
              L"k\0empty\0\0"s);
    EXPECT_EQ(list([](wchar_t* b) { return GetPrivateProfileSection(L"S", b, 64, L"b.ini"); }),
              L"justakey\0k=1\0empty=\0\0"s);

    // The writer does match a line without '=' by its name, unlike the reader. It fills that line
    // instead of adding a second one, and from then on the key can be read.
    EXPECT_TRUE(WritePrivateProfileString(L"S", L"justakey", L"5", L"b.ini"));
    EXPECT_EQ(Get("b.ini"), "[S]\njustakey=5\nk=1\nempty=\n[T]\nx=2\n");
    EXPECT_EQ(GetPrivateProfileInt(L"S", L"justakey", 7, L"b.ini"), 5u);
    Put("b.ini", "[S]\njustakey\nk=1\n");
    EXPECT_TRUE(WritePrivateProfileString(L"S", L"justakey", nullptr, L"b.ini"));
    EXPECT_EQ(Get("b.ini"), "[S]\nk=1\n") << "deleting its name removes the line";
}

// Lines come back with the blanks around key and value removed but with their quotes, unlike a
// read of a single value. Comment lines and empty lines are left out; lines without '=' and
// repeated keys stay, in file order.
TEST_F(ProfileTest, SectionReadGivesLinesAsWritten)
{
    Put("r.ini", "[Routes]\n ARCA = \"X\" \n; note\n\nNSDQ=Y=Z\nlonely\nARCA=dup\n[Next]\nz=1\n");
    std::vector<wchar_t> buf(64);
    using namespace std::string_literals;
    const std::wstring want = L"ARCA=\"X\"\0NSDQ=Y=Z\0lonely\0ARCA=dup\0\0"s;
    // The four lines take 9 + 9 + 7 + 9 = 34 characters with their zeros. The wanted text has one
    // more, the closing zero, which is not counted.
    EXPECT_EQ(GetPrivateProfileSection(L"routes", buf.data(), 64, L"r.ini"), want.size() - 1);
    EXPECT_EQ(std::wstring(buf.data(), want.size()), want);
    // What does not fit is not read.
    EXPECT_EQ(GetPrivateProfileSection(L"Routes", buf.data(), 12, L"r.ini"), 10u);
    // Of 12 characters two go to the closing zeros, leaving 10: the eight of the first line, its
    // zero, and the N that starts the next line.
    EXPECT_EQ(std::wstring(buf.data(), 12), L"ARCA=\"X\"\0N\0\0"s);
}

TEST_F(ProfileTest, IntegersParseAsWindowsParsesThem)
{
    Put("i.ini", "[N]\na=42\nb=-7\nc=  12abc\nd=abc\ne=\nf=0x1F\ng=+5\nh=\"9\"\ni=4294967297\nj=-0x10\n");
    struct Case { const wchar_t* key; INT want; };
    // Digits are read up to the first character that does not fit, so "  12abc" gives 12 and "abc"
    // gives 0. The default 99 is only for a missing or empty value. 4294967297 is 2^32 + 1 and
    // wraps to 1, and a sign may stand before a hexadecimal number.
    const Case cases[] = {
        {L"a", 42}, {L"b", -7}, {L"c", 12}, {L"d", 0}, {L"e", 99}, {L"f", 31},
        {L"g", 5}, {L"h", 9}, {L"i", 1}, {L"j", -16}, {L"missing", 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qel::WideToUtf8(c.key));
        EXPECT_EQ(static_cast<INT>(GetPrivateProfileInt(L"N", c.key, 99, L"i.ini")), c.want);
    }
}

TEST_F(ProfileTest, WritesChangeOnlyWhatTheyMust)
{
    // Holds [A] and [a], equal when case is ignored, and [B] with both x and X. This shows which
    // edits touch only the first match and which touch all of them.
    const std::string base = "; keep me\r\n[A]\r\nx = 1\r\n;inner\r\ny=2\r\n\r\n[B]\r\nx=3\r\nX=4\r\n[a]\r\nx=5\r\n";
    // An empty before means that the file does not exist when the write runs, not that it is
    // empty.
    struct Case {
        const char* what;
        std::string before;
        std::function<BOOL()> write;
        std::string after;
    };
    // Setting or deleting a key stays within the first matching section, while a null key removes
    // both [A] and [a]. Added lines take the line end the file already uses, LF in "[A]\nx=1", and
    // CR LF in a new file. In the value with line breaks each CR and each LF becomes one blank,
    // hence the two blanks before [Evil], and no second section comes into being.
    const Case cases[] = {
        {"an existing key is rewritten in its line, in its spelling", base,
         [] { return WritePrivateProfileString(L"a", L"X", L"new", L"w.ini"); },
         "; keep me\r\n[A]\r\nx=new\r\n;inner\r\ny=2\r\n\r\n[B]\r\nx=3\r\nX=4\r\n[a]\r\nx=5\r\n"},
        {"a new key goes after the section's last line, before its blank lines", base,
         [] { return WritePrivateProfileString(L"A", L"z", L"9", L"w.ini"); },
         "; keep me\r\n[A]\r\nx = 1\r\n;inner\r\ny=2\r\nz=9\r\n\r\n[B]\r\nx=3\r\nX=4\r\n[a]\r\nx=5\r\n"},
        {"a null value deletes every line of the key in the first section", base,
         [] { return WritePrivateProfileString(L"B", L"x", nullptr, L"w.ini"); },
         "; keep me\r\n[A]\r\nx = 1\r\n;inner\r\ny=2\r\n\r\n[B]\r\n[a]\r\nx=5\r\n"},
        {"a null key deletes every section of the name", base,
         [] { return WritePrivateProfileString(L"A", nullptr, nullptr, L"w.ini"); },
         "; keep me\r\n[B]\r\nx=3\r\nX=4\r\n"},
        {"a new section goes at the end, a missing last line end is added", "[A]\nx=1",
         [] { return WritePrivateProfileString(L"New", L"k", L"v", L"w.ini"); },
         "[A]\nx=1\n[New]\nk=v\n"},
        {"a key into a last section without line end", "[A]\nx=1",
         [] { return WritePrivateProfileString(L"A", L"y", L"2", L"w.ini"); },
         "[A]\nx=1\ny=2\n"},
        {"rewriting the last line keeps it without line end", "[A]\nx=1",
         [] { return WritePrivateProfileString(L"A", L"x", L"22", L"w.ini"); },
         "[A]\nx=22"},
        {"line breaks in what is written become blanks", "",
         [] { return WritePrivateProfileString(L"A", L"k", L"one\r\n[Evil]\nx=1", L"w.ini"); },
         "[A]\r\nk=one  [Evil] x=1\r\n"},
        {"a section is replaced whole, its blank lines kept", base,
         [] { return WritePrivateProfileSection(L"A", L"p=1\0q\0", L"w.ini"); },
         "; keep me\r\n[A]\r\np=1\r\nq\r\n\r\n[B]\r\nx=3\r\nX=4\r\n[a]\r\nx=5\r\n"},
        {"a missing section is appended", base,
         [] { return WritePrivateProfileSection(L"C", L"p=1\0", L"w.ini"); },
         base + "[C]\r\np=1\r\n"},
        {"a new file is 8-bit with CR LF", "",
         [] { return WritePrivateProfileString(L"S", L"k", L"caf\u00e9", L"w.ini"); },
         "[S]\r\nk=caf\xe9\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the result of the previous case, so that the cases with an empty before really
        // start without a file. It is no error if there is nothing to remove.
        std::filesystem::remove(m_dir + "/w.ini");
        if (!c.before.empty()) Put("w.ini", c.before);
        EXPECT_TRUE(c.write());
        EXPECT_EQ(Get("w.ini"), c.after);
    }
}

// These calls succeed although there is nothing to change. Equal inode numbers before and after
// show that the file was not replaced by a new one.
TEST_F(ProfileTest, DeletingWhatIsNotThereLeavesTheFileAlone)
{
    Put("d.ini", "[A]\nx=1\n");
    struct stat before;
    ASSERT_EQ(::stat((m_dir + "/d.ini").c_str(), &before), 0);
    EXPECT_TRUE(WritePrivateProfileString(L"A", L"nokey", nullptr, L"d.ini"));
    EXPECT_TRUE(WritePrivateProfileString(L"NoSection", nullptr, nullptr, L"d.ini"));
    // Writing the value that is already there must not replace the file either.
    EXPECT_TRUE(WritePrivateProfileString(L"A", L"x", L"1", L"d.ini")) << "the same value";
    struct stat after;
    ASSERT_EQ(::stat((m_dir + "/d.ini").c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    // Deleting from a file that does not exist succeeds as well and must not create it.
    EXPECT_TRUE(WritePrivateProfileString(L"A", L"k", nullptr, L"absent.ini"));
    EXPECT_FALSE(PathFileExists(L"absent.ini"));
}

// A write creates a missing file but not a missing folder, and the error names the path, not the
// file.
TEST_F(ProfileTest, WriteIntoMissingFolderFails)
{
    EXPECT_FALSE(WritePrivateProfileString(L"A", L"k", L"v", L".\\NoSuchFolder\\w.ini"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// One UTF-16 and one 8-bit file, several sections and text beyond ASCII:
// read, write a key, read again; every other byte stays.
TEST_F(ProfileTest, RoundTripsBothEncodingsByteForByte)
{
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    };
    // The two texts differ only in the value of Key. The rest includes a blank at the end of a
    // line and a character beyond the 16-bit range, which UTF-16 stores as two units; both must
    // survive the rewrite.
    const std::wstring u16Before =
        L"[General]\r\nLanguage=POR\r\nTitle = Cota\u00e7\u00f5es \u20ac \r\n; coment\u00e1rio\r\n\r\n"
        L"[Acct \u4e2d\u6587]\r\nAlias=\u0421\u0447\u0451\u0442 \U0001F600\r\nKey=old\r\n[Last]\r\nz=1";
    const std::wstring u16After =
        L"[General]\r\nLanguage=POR\r\nTitle = Cota\u00e7\u00f5es \u20ac \r\n; coment\u00e1rio\r\n\r\n"
        L"[Acct \u4e2d\u6587]\r\nAlias=\u0421\u0447\u0451\u0442 \U0001F600\r\nKey=\u65b0\u20ac\r\n[Last]\r\nz=1";
    // In the 8-bit file the byte 0x80 stands for the euro sign and 0xe9 for an e with acute, as
    // the reads below expect. The literal is split after \xdc because the letters b and e are
    // hexadecimal digits and would otherwise join the escape.
    const Case cases[] = {
        {"UTF-16", Utf16Bytes(u16Before), Utf16Bytes(u16After)},
        {"8-bit", "[General]\nTitle = Caf\xe9 \x80 \n; na\xefve\n\n[Acct \xc4\xd6]\nAlias=\xdc" "ber\nKey=old\n[Last]\nz=1",
         "[General]\nTitle = Caf\xe9 \x80 \n; na\xefve\n\n[Acct \xc4\xd6]\nAlias=\xdc" "ber\nKey=\xe9\x80\n[Last]\nz=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("rt.ini", c.before);
        // Taken from the first letter of the label, so renaming a case can switch which
        // expectations it gets.
        const bool wide = c.what[0] == 'U';
        // The section is asked for in another case than the file has it. In the 8-bit file that
        // includes the umlauts, so ignoring case has to work beyond ASCII.
        const CString acct = wide ? L"acct \u4e2d\u6587" : L"ACCT \u00e4\u00f6";
        EXPECT_STREQ(Read(L"general", L"title", L"rt.ini"), wide ? L"Cota\u00e7\u00f5es \u20ac" : L"Caf\u00e9 \u20ac");
        EXPECT_STREQ(Read(acct, L"alias", L"rt.ini"), wide ? L"\u0421\u0447\u0451\u0442 \U0001F600" : L"\u00dcber");
        const wchar_t* value = wide ? L"\u65b0\u20ac" : L"\u00e9\u20ac";
        ASSERT_TRUE(WritePrivateProfileString(acct, L"Key", value, L"rt.ini"));
        EXPECT_STREQ(Read(acct, L"key", L"rt.ini"), value);
        EXPECT_STREQ(Read(L"Last", L"z", L"rt.ini"), L"1");
        EXPECT_EQ(Get("rt.ini"), c.after);
    }
}

TEST_F(ProfileTest, UnicodeProfileStaysUnicode)
{
    // The new file holds just the two bytes of the UTF-16 mark. They make the later write UTF-16,
    // where a file created by the write itself would be 8-bit.
    ASSERT_TRUE(qel::CreateUnicodeProfile(L".\\u.ini"));
    EXPECT_EQ(Get("u.ini"), std::string("\xFF\xFE", 2));
    ASSERT_TRUE(WritePrivateProfileString(L"S", L"k", L"\u00fc\u4e2d", L".\\u.ini"));
    EXPECT_EQ(Get("u.ini"), Utf16Bytes(L"[S]\r\nk=\u00fc\u4e2d\r\n"));
    // A file with content is left alone.
    Put("a.ini", "[S]\nk=1\n");
    ASSERT_TRUE(qel::CreateUnicodeProfile(L"a.ini"));
    EXPECT_EQ(Get("a.ini"), "[S]\nk=1\n");
}

TEST_F(ProfileTest, ReadsSeeChangesMadeBehindTheirBack)
{
    Put("c.ini", "[S]\nk=1\n");
    EXPECT_STREQ(Read(L"S", L"k", L"c.ini"), L"1");
    // Reads again with nothing changed, so that an answer remembered from the first read may be
    // used; the steps below make sure that it is dropped in time.
    EXPECT_STREQ(Read(L"S", L"k", L"c.ini"), L"1");
    // Rewritten in place with the same size; only the time of last write
    // tells the change.
    Put("c.ini", "[S]\nk=2\n");
    // Leaves the access time alone and sets the write time to a fixed moment far in the past. A
    // reader that looked only for a newer time would miss this change; any difference has to
    // count.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (m_dir + "/c.ini").c_str(), times, 0), 0);
    EXPECT_STREQ(Read(L"S", L"k", L"c.ini"), L"2");
    // Replaced by another program.
    Put("other.ini", "[S]\nk=three\n");
    // The rename puts a different file under the same name, without any write to the old one.
    std::filesystem::rename(m_dir + "/other.ini", m_dir + "/c.ini");
    EXPECT_STREQ(Read(L"S", L"k", L"c.ini"), L"three");
    ASSERT_TRUE(WritePrivateProfileString(L"S", L"k", L"4", L"c.ini"));
    EXPECT_STREQ(Read(L"S", L"k", L"c.ini"), L"4");
    // Once the file is gone the read must give the default, not the last value known.
    std::filesystem::remove(m_dir + "/c.ini");
    EXPECT_STREQ(Read(L"S", L"k", L"c.ini"), L"<default>");
}

TEST_F(ProfileTest, WriteThroughLinkKeepsTheLink)
{
    Put("real.ini", "[S]\nk=1\n");
    // If the write replaced the name it was given, the link would turn into a plain file and
    // real.ini would keep k=1. The write has to follow the link to its target.
    std::filesystem::create_symlink(m_dir + "/real.ini", m_dir + "/link.ini");
    ASSERT_TRUE(WritePrivateProfileString(L"S", L"k", L"2", L"link.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir + "/link.ini"));
    EXPECT_EQ(Get("real.ini"), "[S]\nk=2\n");
}

// Two writers each set 200 keys of their own while a reader polls the file:
// no key is lost and the reader never sees a partial file.
TEST_F(ProfileTest, ConcurrentWritersLoseNothing)
{
    constexpr int kKeys = 200;
    const CString file = L".\\$QelShared.ini";
    // Stops at the first write that fails and reports it by its result only, since it also runs in
    // forked children, whose test assertions would not reach the parent. The prefix keeps the keys
    // of the two writers apart: A0 to A199 and B0 to B199.
    auto writer = [file](wchar_t prefix) {
        for (int i = 0; i < kKeys; ++i) {
            CString key, value;
            key.Format(L"%c%d", prefix, i);
            value.Format(L"value %c %d", prefix, i);
            if (!WritePrivateProfileString(L"Shared", key, value, file)) return false;
        }
        return true;
    };
    struct Mode { const char* what; bool processes; };
    for (const Mode mode : {Mode{"threads", false}, Mode{"processes", true}}) {
        SCOPED_TRACE(mode.what);
        std::filesystem::remove(m_dir + "/$QelShared.ini");
        // Written before any writer or reader starts, so that the file exists and begins with the
        // two lines the reader checks for.
        ASSERT_TRUE(WritePrivateProfileString(L"Shared", L"start", L"1", file));
        // The writing processes are forked before the reader thread starts:
        // a child forked while another thread holds a lock would start with
        // that lock held for ever. They wait for the pipe to close.
        std::vector<pid_t> children;
        // The pipe is a starting signal and carries no data. A read on it ends only when every
        // copy of its write end is closed, which is why each child closes its own copy first.
        int go[2] = {-1, -1};
        if (mode.processes) {
            ASSERT_EQ(0, ::pipe(go));
            for (wchar_t prefix : {L'A', L'B'}) {
                const pid_t pid = ::fork();
                // The child must not return into the test; it leaves through _exit with 0 or 1 as
                // its verdict, without running the parent's exit handlers.
                if (pid == 0) {
                    ::close(go[1]);
                    char c = 0;
                    // Blocks until the parent closes its write end after the reader thread has
                    // started; read then returns 0.
                    while (::read(go[0], &c, 1) > 0) {}
                    ::_exit(writer(prefix) ? 0 : 1);
                }
                children.push_back(pid);
            }
            ::close(go[0]);
        }
        std::atomic<bool> done{false};
        // The reader only counts, and the counters are judged after it has been joined.
        std::atomic<int> badReads{0}, shrinks{0}, polls{0};
        std::thread reader([&] {
            std::size_t lastCount = 0;
            while (!done) {
                // Reads the raw bytes without the profile functions, so that a half written file
                // shows even if those functions would hide it.
                std::ifstream in(m_dir + "/$QelShared.ini", std::ios::binary);
                std::ostringstream s;
                s << in.rdbuf();
                const std::string bytes = s.str();
                // A whole file starts with its header and ends with a line end.
                if (bytes.rfind("[Shared]\r\nstart=1\r\n", 0) != 0 || bytes.back() != '\n') ++badReads;
                // Ample room: the longest line, such as "A199=value A 199", takes 17 characters
                // with its zero, so 400 of them stay below 7000 and a drop in the count cannot
                // come from cutting.
                std::vector<wchar_t> buf(65536);
                const DWORD n = GetPrivateProfileSection(L"Shared", buf.data(), 65536, file);
                std::size_t count = 0;
                // Each line in the result ends with one zero and the closing zero is not part of
                // n, so the number of zeros is the number of lines.
                for (DWORD i = 0; i < n; ++i) count += buf[i] == 0;
                // The writers only add keys, so a smaller count than before would mean that a
                // write was lost or that an incomplete file was read.
                if (count < lastCount) ++shrinks;
                lastCount = count;
                ++polls;
            }
        });
        bool ok = true;
        if (mode.processes) {
            ::close(go[1]);
            for (pid_t pid : children) {
                int status = 0;
                ::waitpid(pid, &status, 0);
                // The exit code means something only for a child that ended by itself; one ended
                // by a signal counts as a failure.
                ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
        } else {
            std::atomic<bool> a{false}, b{false};
            std::thread ta([&] { a = writer(L'A'); });
            std::thread tb([&] { b = writer(L'B'); });
            ta.join();
            tb.join();
            ok = a && b;
        }
        // Set only after both writers have finished, so the reader polls during all of their work.
        // The join comes before the counters are read.
        done = true;
        reader.join();
        EXPECT_TRUE(ok);
        EXPECT_EQ(badReads.load(), 0);
        EXPECT_EQ(shrinks.load(), 0);
        // Without a single poll the two zero counts above would prove nothing.
        EXPECT_GT(polls.load(), 0);
        int missing = 0;
        for (wchar_t prefix : {L'A', L'B'})
            for (int i = 0; i < kKeys; ++i) {
                CString key, want;
                key.Format(L"%c%d", prefix, i);
                want.Format(L"value %c %d", prefix, i);
                // The empty default differs from every wanted value, so a lost key and a wrong
                // value both count.
                missing += GetPrivateProfileString(L"Shared", key, L"", file) != want;
            }
        EXPECT_EQ(missing, 0);
        // No temporary files left behind.
        int others = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir)) {
            const std::string name = entry.path().filename().string();
            // The .lock file beside the ini file may stay; anything else in the folder would be a
            // leftover of a write.
            others += name != "$QelShared.ini" && name != "$QelShared.ini.lock";
        }
        EXPECT_EQ(others, 0);
    }
}

} // namespace

namespace {

// The inode of a file, which every replacement of it changes.
ino_t Inode(const std::string& path)
{
    struct stat st {};
    // Gives 0 for a file that cannot be examined, such as a missing one.
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

// A write inside a batch returns success while the disk stays as it is. Only the thread that
// opened the batch sees the new values before the commit.
TEST_F(ProfileTest, BatchReplacesEachFileOnceAndItsReadsSeeTheWrites)
{
    Put("a.ini", "[S]\r\nold=1\r\n\r\n[T]\r\nx=1\r\n");
    const ino_t before = Inode(m_dir + "/a.ini");
    {
        qel::CProfileBatch batch;
        for (int i = 0; i < 50; ++i) {
            CString key;
            key.Format(L"k%d", i);
            ASSERT_TRUE(WritePrivateProfileString(L"S", key, L"v", L"a.ini"));
        }
        EXPECT_TRUE(WritePrivateProfileString(L"T", L"x", L"2", L"a.ini"));
        EXPECT_TRUE(WritePrivateProfileString(L"New", L"n", L"3", L"b.ini"));
        // Nothing on the disk yet, but the thread reads what it wrote.
        EXPECT_EQ(Inode(m_dir + "/a.ini"), before);
        EXPECT_FALSE(std::filesystem::exists(m_dir + "/b.ini"));
        EXPECT_EQ(Read(L"S", L"k49", L"a.ini"), L"v");
        EXPECT_EQ(Read(L"T", L"x", L"a.ini"), L"2");
        EXPECT_EQ(Read(L"New", L"n", L"b.ini"), L"3");
        // Another thread reads the file as it is on the disk.
        CString seen;
        // The join comes before seen is compared, so the thread has finished its read while the
        // batch is still open.
        std::thread([&] { seen = Read(L"T", L"x", L"a.ini"); }).join();
        EXPECT_EQ(seen, L"1");
        // Deleting and rewriting a section inside the batch keeps the index whole.
        EXPECT_TRUE(WritePrivateProfileString(L"S", nullptr, nullptr, L"a.ini"));
        // [S] no longer exists at this point, so this write creates it anew at the end, behind
        // [T]. That is why the file compared below has its sections in the opposite order, and
        // none of the 50 keys.
        EXPECT_TRUE(WritePrivateProfileString(L"S", L"only", L"1", L"a.ini"));
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(Get("a.ini"), "[T]\r\nx=2\r\n[S]\r\nonly=1\r\n");
    EXPECT_EQ(Get("b.ini"), "[New]\r\nn=3\r\n");
}

// Commit must apply the batch's own changes to the file as it is by then. Writing back the content
// seen at the first write would drop the key of the other thread.
TEST_F(ProfileTest, BatchKeepsWhatAnotherWriterChangedMeanwhile)
{
    Put("a.ini", "[S]\r\na=1\r\n");
    qel::CProfileBatch batch;
    EXPECT_TRUE(WritePrivateProfileString(L"S", L"mine", L"1", L"a.ini"));
    // Joined at once, so this write falls between the batch's write and its commit.
    std::thread([] { WritePrivateProfileString(L"S", L"theirs", L"2", L"a.ini"); }).join();
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(Read(L"S", L"mine", L"a.ini"), L"1");
    EXPECT_EQ(Read(L"S", L"theirs", L"a.ini"), L"2");
}

TEST_F(ProfileTest, CopyAndFlushWriteWhatTheBatchHolds)
{
    qel::CProfileBatch batch;
    EXPECT_TRUE(WritePrivateProfileString(L"S", L"k", L"1", L"last.ini"));
    // So far last.ini exists only in the batch, so the copy can succeed only if the pending
    // content counts as the source.
    ASSERT_TRUE(CopyFile(L"last.ini", L"layout.lyt", FALSE));
    EXPECT_EQ(Get("layout.lyt"), "[S]\r\nk=1\r\n");
    EXPECT_TRUE(WritePrivateProfileString(L"S", L"k", L"2", L"last.ini"));
    // A call with section, key and value all null writes out what is pending for the file while
    // the batch stays open.
    EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, L"last.ini"));
    EXPECT_EQ(Get("last.ini"), "[S]\r\nk=2\r\n");
    // A commit with nothing left to write still reports success.
    EXPECT_TRUE(batch.Commit());
}

TEST_F(ProfileTest, BatchReportsAFileItCouldNotWrite)
{
    std::filesystem::create_directory(m_dir + "/gone");
    {
        qel::CProfileBatch batch;
        // Succeeds because the folder still exists and the text is only held. The failure can show
        // no earlier than at the commit, whose result therefore matters.
        EXPECT_TRUE(WritePrivateProfileString(L"S", L"k", L"1", L"gone/a.ini"));
        EXPECT_TRUE(WritePrivateProfileString(L"S", L"k", L"1", L"ok.ini"));
        // Taking the folder away makes just this one of the two pending files impossible to write.
        std::filesystem::remove_all(m_dir + "/gone");
        EXPECT_FALSE(batch.Commit());
    }
    // The other file was written all the same.
    EXPECT_EQ(Get("ok.ini"), "[S]\r\nk=1\r\n");
}

TEST_F(ProfileTest, NestedBatchCommitsWithTheOutermost)
{
    qel::CProfileBatch outer;
    {
        // Ends without a commit of its own. Its write must neither reach the disk at that point
        // nor get lost, but pass to the outer batch.
        qel::CProfileBatch inner;
        EXPECT_TRUE(WritePrivateProfileString(L"S", L"k", L"1", L"a.ini"));
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/a.ini"));
    EXPECT_TRUE(outer.Commit());
    EXPECT_EQ(Get("a.ini"), "[S]\r\nk=1\r\n");
}

namespace {

// What the reader gives and the writer leaves agree on the odd shapes of a
// file: a lone CR inside a line, and a section header given again.
TEST_F(ProfileTest, ReaderAndWriterAgreeOnALoneCrAndARepeatedSection)
{
    struct Case {
        const char* what;
        std::string before;
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* read;    // before the write
        const wchar_t* written; // the value written
        std::string after;      // the file after the write
        const wchar_t* other;   // a further key of the file, read after the write
        const wchar_t* otherValue;
    };
    // In the first case the value of k ends at the lone CR, so only "a" is replaced and b=2
    // remains a line of its own. In the last case m exists only under the later [s]: the read
    // gives the default, the write adds m=4 to the first section, and the next read finds 4 while
    // m=3 stays where it was.
    const Case cases[] = {
        {"a lone CR ends the line before it", "[S]\r\nk=a\rb=2\r\nj=1\r\n", L"S", L"k", L"a", L"x",
         "[S]\r\nk=x\rb=2\r\nj=1\r\n", L"b", L"2"},
        {"a value with a CR is written on one line", "[S]\r\nk=1\r\n", L"S", L"k", L"1", L"p\rq",
         "[S]\r\nk=p q\r\n", L"k", L"p q"},
        {"a repeated section: the first one's key is read and written", "[S]\r\nk=1\r\n[T]\r\nt=1\r\n[s]\r\nk=2\r\nm=3\r\n",
         L"S", L"k", L"1", L"9", "[S]\r\nk=9\r\n[T]\r\nt=1\r\n[s]\r\nk=2\r\nm=3\r\n", L"m", L"<default>"},
        {"a repeated section: a key of the later one only is new in the first", "[S]\r\nk=1\r\n[s]\r\nm=3\r\n", L"S",
         L"m", L"<default>", L"4", "[S]\r\nk=1\r\nm=4\r\n[s]\r\nm=3\r\n", L"m", L"4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("a.ini", c.before);
        EXPECT_STREQ(Read(c.section, c.key, L"a.ini"), c.read);
        ASSERT_TRUE(WritePrivateProfileString(c.section, c.key, c.written, L"a.ini"));
        EXPECT_EQ(Get("a.ini"), c.after);
        // Reads after the write, to show that the neighbouring line is still found or that the new
        // value is the one a read now gives.
        EXPECT_STREQ(Read(c.section, c.other, L"a.ini"), c.otherValue);
    }
}

} // namespace
