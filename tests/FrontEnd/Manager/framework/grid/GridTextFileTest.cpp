/*
 * Runs the grid's text file Save and Load against real files and compares both the bytes on disk
 * and the cell texts. The fixture makes a temporary folder for the test, and Grid() puts a new
 * window on Owner whose error reports are collected in a list. A test fills the grid or writes a
 * file, calls Save or Load with a path from PathOf, then looks at the result through Read,
 * Contents and the error list. Failures are provoked with missing paths, file modes, and folders
 * standing where a file is expected.
 */
#include "GridTestSupport.h"

#include "Platform/Core/Convert.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace {

class CFileGrid : public CGridCtrl {
public:
    // In the order reported, so a test can check both the count and the latest text. The list
    // belongs to one grid and starts empty with a new one.
    std::vector<CString> errors;
    void ShowFileError(LPCTSTR text) override { errors.emplace_back(text); }
};

class GridTextFileTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // The process id keeps test programs that run at the same time out of one another's
        // folder. Tests in one process share the name, which works because TearDown removes the
        // folder after each.
        folder = std::filesystem::temp_directory_path() / ("grid-files-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // The grid window is a child of Owner, so it goes before the base class tears down.
        file.reset();
        std::filesystem::remove_all(folder);
        GridTest::TearDown();
    }

    // Replaces the grid of an earlier call, so a reference kept from that call no longer points to
    // a live object.
    CFileGrid& Grid()
    {
        file = std::make_unique<CFileGrid>();
        file->Create(CRect(0, 0, 300, 200), &Owner, kGridId, WS_CHILD | WS_VISIBLE);
        return *file;
    }

    CString PathOf(const char* name) const { return qel::Utf8ToWide((folder / name).string().c_str()); }

    // A file that cannot be opened gives an empty string, not a failure, so compare with an
    // expected text.
    std::string Read(const char* name) const
    {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    void Write(const char* name, const std::string& bytes) const
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the caller loads it.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    // Takes the fixed rows as well as the others, so the heading row comes first in the expected
    // tables.
    std::vector<std::vector<CString>> Contents(CGridCtrl& grid) const
    {
        std::vector<std::vector<CString>> rows;
        for (int row = 0; row < grid.GetRowCount(); ++row) {
            rows.emplace_back();
            for (int col = 0; col < grid.GetColumnCount(); ++col)
                rows.back().push_back(grid.GetItemText(row, col));
        }
        return rows;
    }

    std::filesystem::path folder;
    std::unique_ptr<CFileGrid> file;
};

} // namespace

TEST_F(GridTextFileTest, SaveWritesShownRowsInUtf8AndLoadReadsThemBack)
{
    CFileGrid& grid = Grid();
    grid.SetRowCount(4);
    grid.SetColumnCount(3);
    grid.SetFixedRowCount(1);
    const TCHAR* texts[4][3] = {{_T("Sym"), _T("Px"), _T("Note")}, {_T("ABC"), _T("1,000"), _T("größer")},
        {_T("HID"), _T("0"), _T("hidden")}, {_T("XYZ"), _T(""), _T("a\tb")}};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            grid.SetItemText(row, col, texts[row][col]);
    // A height of 0 hides the row, so "HID" is expected neither in the file nor after loading.
    grid.SetRowHeight(2, 0);
    // The copy text goes to the file in place of the shown "1,000", so the reloaded cell reads
    // "1000".
    grid.GetCell(1, 1)->SetCopyText(_T("1000"));
    ASSERT_TRUE(grid.Save(PathOf("out.txt")));
    // The literal is split before "er" because a hex escape takes every hex digit that follows,
    // and "\x9Fe" would swallow the "e". The tab inside "a\tb" is written as a space; kept as a
    // tab, it would give the last row four fields.
    EXPECT_EQ("Sym\tPx\tNote\nABC\t1000\tgr\xC3\xB6\xC3\x9F" "er\nXYZ\t\ta b\n", Read("out.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "out.txt.saving"));

    ASSERT_TRUE(grid.Load(PathOf("out.txt")));
    EXPECT_EQ((std::vector<std::vector<CString>>{{_T("Sym"), _T("Px"), _T("Note")},
                  {_T("ABC"), _T("1000"), _T("größer")}, {_T("XYZ"), _T(""), _T("a b")}}),
        Contents(grid));
    EXPECT_TRUE(grid.errors.empty());
}

TEST_F(GridTextFileTest, LoadSplitsLinesAndFieldsAsWritten)
{
    const std::string longLine(2000, 'w');
    struct Case {
        const char* what;
        // A std::string because the UTF-16 case holds zero bytes. Its length is passed as 12, the
        // 2 bytes of the mark and 5 units of 2 bytes; without it the text would end at the first
        // zero.
        std::string bytes;
        // The first line settles the number of columns: "a\tb\t" gives two, so the "1" below it
        // gets an empty second cell, while under a lone "a" the "2" has no column to go to.
        std::vector<std::vector<CString>> want;
    };
    const Case cases[] = {
        {"an empty field between two separators counts", "a\t\tb\n1\t2\t3\n",
            {{_T("a"), _T(""), _T("b")}, {_T("1"), _T("2"), _T("3")}}},
        {"nothing after a final separator; short lines leave cells empty", "a\tb\t\r\n1\r\n",
            {{_T("a"), _T("b")}, {_T("1"), _T("")}}},
        {"a 2,000-character line stays one row", "h\n" + longLine + "\n",
            {{_T("h")}, {qel::Utf8ToWide(longLine.c_str())}}},
        {"UTF-16 with a byte-order mark", std::string("\xFF\xFE" "a\0\t\0\xE9\0\r\0\n\0", 12),
            {{_T("a"), _T("\u00E9")}}},
        {"fields past the last column dropped", "a\n1\t2\n", {{_T("a")}, {_T("1")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFileGrid& grid = Grid();
        Write("in.txt", c.bytes);
        ASSERT_TRUE(grid.Load(PathOf("in.txt")));
        EXPECT_EQ(c.want, Contents(grid));
    }
}

TEST_F(GridTextFileTest, FailuresReportAndLeaveTheGridAndFileAlone)
{
    CFileGrid& grid = Grid();
    grid.SetRowCount(2);
    grid.SetColumnCount(2);
    // A known text in one cell shows whether a failed load has already cleared or resized the
    // grid.
    grid.SetItemText(1, 1, _T("kept"));
    EXPECT_FALSE(grid.Load(PathOf("missing.txt")));
    EXPECT_EQ(CString(_T("kept")), grid.GetItemText(1, 1));
    ASSERT_EQ(1u, grid.errors.size());
    EXPECT_NE(-1, grid.errors[0].Find(_T("missing.txt")));

    // A folder opens but cannot be read.
    std::filesystem::create_directories(folder / "folder.txt");
    EXPECT_FALSE(grid.Load(PathOf("folder.txt")));
    EXPECT_EQ(CString(_T("kept")), grid.GetItemText(1, 1));
    EXPECT_EQ(2u, grid.errors.size());

    EXPECT_FALSE(grid.Save(PathOf("no-such-folder/out.txt")));
    EXPECT_EQ(3u, grid.errors.size());
    // The text can still be written beside the target as "folder.txt.saving"; it is the rename
    // that fails, so the leftover must be cleaned up too.
    EXPECT_FALSE(grid.Save(PathOf("folder.txt")));
    EXPECT_EQ(CString(_T("Unable to save grid list")), grid.errors.back()) << "the rename over a folder fails";
    EXPECT_FALSE(std::filesystem::exists(folder / "folder.txt.saving"));

    grid.SetVirtualMode(TRUE);
    EXPECT_FALSE(grid.Load(PathOf("missing.txt")));
    // Two failed loads and two failed saves make four; the refusal in virtual mode adds none.
    EXPECT_EQ(4u, grid.errors.size()) << "virtual mode refuses quietly";
}

TEST_F(GridTextFileTest, SavingOverAReadOnlyFileReportsItAndLeavesTheFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes any file";
    CFileGrid& grid = Grid();
    grid.SetRowCount(1);
    grid.SetColumnCount(1);
    grid.SetItemText(0, 0, _T("new"));
    Write("locked.txt", "old\n");
    // The folder stays writable, so a rename could replace the file in spite of its mode. The save
    // has to respect the mode of the file itself.
    std::filesystem::permissions(folder / "locked.txt", std::filesystem::perms::owner_read);
    EXPECT_FALSE(grid.Save(PathOf("locked.txt")));
    EXPECT_EQ("old\n", Read("locked.txt"));
    ASSERT_EQ(1u, grid.errors.size());
    EXPECT_NE(-1, grid.errors[0].Find(_T("locked.txt"))) << "the file's own error report";
}

// A writable file whose folder takes no new file: the save writes the file
// itself. The folder is made read-only where that binds; for root (whom no
// mode stops) a folder in the temporary file's place stops its creation.
TEST_F(GridTextFileTest, AWritableFileInAFolderThatTakesNoNewFileIsSavedInPlace)
{
    CFileGrid& grid = Grid();
    grid.SetRowCount(2);
    grid.SetColumnCount(2);
    grid.SetItemText(0, 0, _T("Sym"));
    grid.SetItemText(0, 1, _T("Qty"));
    grid.SetItemText(1, 0, _T("IBM"));
    grid.SetItemText(1, 1, _T("100"));
    const std::filesystem::path shut = folder / "shut";
    std::filesystem::create_directories(shut);
    // These 25 bytes are longer than the 16 of the new list, so a save in place that did not cut
    // the file would leave a tail of old text.
    std::ofstream(shut / "list.txt", std::ios::binary) << "an older and longer list\n";
    std::filesystem::create_directories(shut / "list.txt.saving");
    std::filesystem::permissions(shut, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const CString path = qel::Utf8ToWide((shut / "list.txt").string().c_str());
    EXPECT_TRUE(grid.Save(path, _T(',')));
    EXPECT_TRUE(grid.errors.empty());
    // Write permission comes back before the checks, as the lines below create folders here and
    // TearDown must be able to delete the contents.
    std::filesystem::permissions(shut, std::filesystem::perms::owner_all);
    std::ifstream in(shut / "list.txt", std::ios::binary);
    EXPECT_EQ("Sym,Qty\nIBM,100\n", std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    EXPECT_TRUE(std::filesystem::is_directory(shut / "list.txt.saving")) << "nothing of another's removed";

    // Neither a file beside it nor the file itself: one clear error.
    std::filesystem::create_directories(shut / "folder.txt");
    std::filesystem::create_directories(shut / "folder.txt.saving");
    EXPECT_FALSE(grid.Save(qel::Utf8ToWide((shut / "folder.txt").string().c_str()), _T(',')));
    // The list was empty until now, so a count of one shows that the two failed attempts are
    // reported together.
    ASSERT_EQ(1u, grid.errors.size());
    EXPECT_NE(-1, grid.errors[0].Find(_T("folder.txt")));
}
