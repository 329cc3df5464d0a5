// The carded trade entry's pick list files: the entries a file gives, the
// lines it skips, and what a write leaves on disk.
#include "FrontEnd/Manager/trading/carded/CteListFile.h"

#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs each test in a folder of its own. The list file names are relative to the working folder,
// so that folder is switched to keep the files apart from real ones; the process id in the name
// separates test processes running at once.
class CteListFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("qel-cte-lists-" + std::to_string(::getpid()));
        // An earlier run with the same process id may have left files behind, and the missing file
        // test needs an empty folder.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_previous = qel::GetWorkingFolder();
        qel::SetWorkingFolder(CString(m_folder.c_str()));
    }
    void TearDown() override
    {
        // The old working folder is restored before the temporary one is deleted, so the process
        // never points at a folder that is gone.
        qel::SetWorkingFolder(m_previous);
        fs::remove_all(m_folder);
    }
    // Mid(2) drops the leading ".\", so ".\$QelCteSym.dat" is looked up as "$QelCteSym.dat" in the
    // test folder. Binary mode keeps the bytes as they are on disk. A file that cannot be opened
    // gives an empty string.
    std::string Bytes(const wchar_t* name) const
    {
        std::ifstream in(m_folder / CStringA(CString(name).Mid(2)).GetString(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path m_folder;
    CString m_previous;
};

TEST_F(CteListFileTest, EachKindHasItsFile)
{
    EXPECT_EQ(CteListFileName(1), L".\\$QelCteSym.dat");
    EXPECT_EQ(CteListFileName(2), L".\\$QelCteContra.dat");
    EXPECT_TRUE(CteListFileName(3).IsEmpty());
}

TEST_F(CteListFileTest, LinesGiveTheirTextAndFlagOrAreSkipped)
{
    // The last line ends without a newline and must still count. It also follows the overlong
    // line, so the reader has to skip all of that line and not take its tail for an entry.
    const CString text = L"ABC,1\n"
                         L"DEF,0\n"
                         L"GHI\n"          // no flag
                         L",1\n"           // no text
                         L"JKL,x\n"        // no number
                         L"  MNO,7\n"      // any flag but 0; blanks before a line go
                         L"PQR, -0 rest\n" // a number after blanks, then anything
                         + CString(L'S', 600) + L",1\n" // longer than a line may be
                         + L"TUV,1";
    ASSERT_TRUE(WriteUnicodeTextFile(CteListFileName(1), text));
    std::vector<CCteListEntry> entries;
    ASSERT_TRUE(ReadCteListFile(CteListFileName(1), entries));
    const std::vector<CCteListEntry> expected = {
        {L"ABC", true}, {L"DEF", false}, {L"MNO", true}, {L"PQR", false}, {L"TUV", true},
    };
    EXPECT_EQ(entries, expected);

    // A missing file: nothing, and it says so.
    EXPECT_FALSE(ReadCteListFile(CteListFileName(2), entries));
    EXPECT_TRUE(entries.empty());
}

TEST_F(CteListFileTest, AWriteReadsBackAndAnEmptyListLeavesTheMarkAlone)
{
    const std::vector<CCteListEntry> entries = {{L"IBM", true}, {L"AB/12", false}, {L"A,B", true}, {L"", true}};
    ASSERT_TRUE(WriteCteListFile(CteListFileName(2), entries));
    std::vector<CCteListEntry> back;
    ASSERT_TRUE(ReadCteListFile(CteListFileName(2), back));
    EXPECT_EQ(back, (std::vector<CCteListEntry>{{L"IBM", true}, {L"AB/12", false}}))
        << "a text with a comma, or none, would not read back: left out";
    const std::string bytes = Bytes(CteListFileName(2));
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2)) << "UTF-16 with its mark";

    // The file held two entries until now, so finding just the two mark bytes proves that a write
    // replaces the old content.
    ASSERT_TRUE(WriteCteListFile(CteListFileName(2), {}));
    EXPECT_EQ(Bytes(CteListFileName(2)), std::string("\xFF\xFE", 2));
    EXPECT_TRUE(ReadCteListFile(CteListFileName(2), back));
    EXPECT_TRUE(back.empty());
}

} // namespace
