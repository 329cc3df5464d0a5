/*
 * Checks a counter that keeps its value in a small text file and writes it again on each change.
 * Open either continues from the file or creates it with the initial value; if it fails, the
 * counter goes on in memory only. Each test has a temporary folder and reads the file back
 * directly, so what is stored is checked apart from what the counter reports. Copies of a counter
 * have values of their own but write to the same file.
 */
#include "FrontEnd/Manager/protocol/SeqNo.h"

#include "Platform/Core/Paths.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class SeqNoFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/seqno-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // Only the name is set here; the file does not exist until a test stores something or
        // opens a counter.
        path = dir + "/counter.seq";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Contents() const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Store(const std::string& text) const
    {
        // The temporary stream truncates the file and closes it at the end of the statement, so
        // the text is on hand for the next Open.
        std::ofstream(path, std::ios::binary) << text;
    }
    int FilesInDir() const
    {
        return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir), {}));
    }

    std::string dir;
    std::string path;
};

} // namespace

TEST_F(SeqNoFile, AbsentFileStartsAtTheInitialValue)
{
    CSeqNo seq;
    ASSERT_TRUE(seq.Open(path.c_str(), 5));
    EXPECT_EQ(seq, 5);
    // Opening already writes the file, before any change, as ten characters padded with zeros.
    EXPECT_EQ(Contents(), "0000000005");
}

TEST_F(SeqNoFile, ExistingFileContinuesAndIgnoresTheInitialValue)
{
    Store("0000000041");
    CSeqNo seq;
    ASSERT_TRUE(seq.Open(path.c_str(), 5));
    EXPECT_EQ(++seq, 42);
    EXPECT_EQ(Contents(), "0000000042");
    // The postfix form returns the old value, but the file gets the new one.
    EXPECT_EQ(seq++, 42);
    EXPECT_EQ(Contents(), "0000000043");
    EXPECT_EQ(--seq, 42);
    EXPECT_EQ(seq--, 42);
    EXPECT_EQ(seq += 10, 51);
    EXPECT_EQ(seq -= 1, 50);
    EXPECT_EQ(Contents(), "0000000050");
    EXPECT_EQ(FilesInDir(), 1);  // no temporary file left behind
    EXPECT_TRUE(seq == 50 && seq != 49 && seq < 51 && seq <= 50 && seq > 49 && seq >= 50);
}

TEST_F(SeqNoFile, DamagedFileIsAReadErrorAndStaysUntouched)
{
    struct Case { const char* what; std::string text; };
    // An unreadable file must not be taken for an absent one, since starting again at the initial
    // value would repeat numbers already used. The last row gives its length explicitly because
    // the text begins with a zero byte.
    const Case cases[] = {
        {"letters", "abc"},
        {"empty", ""},
        {"blanks only", "   \n"},
        {"a sign without digits", "-"},
        {"past 32 bits", "99999999999"},
        {"oversized run of digits", std::string(200, '1')},
        {"binary junk", std::string("\0\x01\x02", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.text);
        CSeqNo seq;
        // After the failure the counter holds the initial value and has no file, so the increment
        // below leaves the damaged text as it was and Write reports false.
        EXPECT_FALSE(seq.Open(path.c_str(), 5));
        EXPECT_STREQ(seq.GetErrorString(), _T("File read error"));
        EXPECT_EQ(seq, 5);
        EXPECT_EQ(++seq, 6);  // in memory only
        EXPECT_EQ(Contents(), c.text);
        EXPECT_FALSE(seq.Write(1));
    }
}

TEST_F(SeqNoFile, ReadsWhatOthersMayHaveWritten)
{
    struct Case { const char* what; const char* text; int want; };
    // The reader does not insist on the written layout: missing padding and a line end are
    // accepted, and both ends of the int range can be read.
    const Case cases[] = {
        {"no leading zeros, a line end", "42\n", 42},
        {"negative", "-000000007", -7},
        {"lowest value", "-2147483648", INT_MIN},
        {"highest value", "2147483647", INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.text);
        CSeqNo seq;
        ASSERT_TRUE(seq.Open(path.c_str(), 0));
        EXPECT_EQ(seq, c.want);
    }
}

TEST_F(SeqNoFile, ShorterValueLeavesNoDigitsOfALongerOne)
{
    CSeqNo seq;
    ASSERT_TRUE(seq.Open(path.c_str(), 0));
    // Plain assignment writes as well. The sign counts towards the ten characters, leaving nine
    // digits.
    seq = -7;
    EXPECT_EQ(Contents(), "-000000007");
    // The lowest value needs eleven characters, one more than the usual ten, so the 5 that follows
    // would show a leftover digit if the file were not cut.
    seq = INT_MIN;
    EXPECT_EQ(Contents(), "-2147483648");
    seq = 5;
    EXPECT_EQ(Contents(), "0000000005");
}

TEST_F(SeqNoFile, WriteDoesNotChangeTheCounter)
{
    CSeqNo seq;
    ASSERT_TRUE(seq.Open(path.c_str(), 3));
    // Write stores a given number without adopting it, so afterwards the file says 99 while the
    // counter stays at 3.
    EXPECT_TRUE(seq.Write(99));
    EXPECT_EQ(Contents(), "0000000099");
    EXPECT_EQ(seq, 3);
}

TEST_F(SeqNoFile, ClosedCounterWorksInMemory)
{
    CSeqNo seq;
    // Without an open file Write fails, yet it sets no error text, as the empty string below
    // shows.
    EXPECT_FALSE(seq.Write(1));
    EXPECT_EQ(seq++, 0);
    EXPECT_EQ(seq, 1);
    EXPECT_STREQ(seq.GetErrorString(), _T(""));
    // Open does not create missing folders; this fails as a write error, not as a read error.
    EXPECT_FALSE(seq.Open((dir + "/missing/counter.seq").c_str(), 1));
    EXPECT_STREQ(seq.GetErrorString(), _T("Cannot open file in write mode"));
    EXPECT_EQ(seq, 1);
}

TEST_F(SeqNoFile, CopiesShareTheFile)
{
    CSeqNo copy;
    {
        CSeqNo seq;
        ASSERT_TRUE(seq.Open(path.c_str(), 10));
        copy = seq;
        ++seq;
        EXPECT_EQ(Contents(), "0000000011");
    }
    EXPECT_EQ(copy, 10);  // the value was copied, not shared
    ++copy;               // still writes after the original is gone
    EXPECT_EQ(Contents(), "0000000011");
    // The original had already put 11 in the file, so it is the 16 that shows the copy's own
    // write.
    copy += 5;
    EXPECT_EQ(Contents(), "0000000016");
}

TEST_F(SeqNoFile, NamesAreTakenInTheWorkingFolder)
{
    qel::SetWorkingFolder(CString(dir.c_str()));
    CSeqNo seq;
    const bool opened = seq.Open(".\\counter.seq", 4);
    // The working folder belongs to the whole process, and a failed ASSERT leaves the test at
    // once. Resetting the folder before the check keeps it from reaching later tests.
    qel::SetWorkingFolder(nullptr);
    ASSERT_TRUE(opened);
    EXPECT_EQ(Contents(), "0000000004");
}

TEST_F(SeqNoFile, ReopenMovesToTheNewFile)
{
    const std::string other = dir + "/other.seq";
    CSeqNo seq;
    ASSERT_TRUE(seq.Open(path.c_str(), 1));
    // The second Open takes the initial value 7 because its file is new; the 1 from the first file
    // is not carried over. The old file then keeps its 1 while the increment goes to the new one.
    ASSERT_TRUE(seq.Open(other.c_str(), 7));
    ++seq;
    EXPECT_EQ(Contents(), "0000000001");
    std::ifstream in(other);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "0000000008");
}
