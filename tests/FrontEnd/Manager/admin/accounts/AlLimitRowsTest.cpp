// The limit lists' rows: the cell texts of a risk record, the defaults
// files' record, and the files as written and read (their mark, the C form
// of their decimals under a comma locale, the lines they skip).
#include "FrontEnd/Manager/admin/accounts/AlLimitRows.h"

#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;
using namespace qel::acctsheet;

namespace {

// Checks the limit rows at three levels: the nine cell texts made from a risk item, the text
// record of one item, and whole defaults files on disk. Item builds the input for all of them, and
// Join turns the cells into one string to compare. The file tests run in a folder of their own,
// which the fixture makes the working folder, because the save and load functions are given just a
// file name.
CRiskItem Item(const char* product, int pos, double posCost, int qty, double dollars, int open, double day, double night,
               int margin)
{
    CRiskItem item;
    item.Product = product;
    item.Type = 'E';
    item.PosLmt = pos;
    item.PositionCostLmt = posCost;
    item.QtyLmt = qty;
    item.DollarLmt = dollars;
    item.OpenOrderLmt = open;
    item.DayMulti = day;
    item.NightMulti = night;
    item.MarginAdj = margin;
    return item;
}

// Puts "|" before each cell once something has been written, so the first cell, here the product,
// must not be empty.
std::string Join(const std::array<CString, 9>& cells)
{
    std::string out;
    for (const CString& cell : cells)
        out += (out.empty() ? "" : "|") + std::string(CStringA(cell).GetString());
    return out;
}

// Gives each test an empty working folder and puts the former one back afterwards.
class AlLimitFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side apart; a folder left over under
        // the same id is cleared first.
        m_folder = fs::temp_directory_path() / ("qel-limit-rows-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_previous = qel::GetWorkingFolder();
        qel::SetWorkingFolder(CString(m_folder.c_str()));
    }
    void TearDown() override
    {
        // Put back before the folder is deleted, so the working folder does not point at a path
        // that is gone.
        qel::SetWorkingFolder(m_previous);
        fs::remove_all(m_folder);
    }
    fs::path File() const { return m_folder / "$QelEquityRisk.dat"; }
    // Read as binary, so the byte order mark and the zero bytes of the UTF-16 text arrive
    // unchanged. A missing file gives an empty string.
    std::string Bytes() const
    {
        std::ifstream in(File(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path m_folder;
    CString m_previous;
};

} // namespace

TEST(AlLimitRows, CellsShowNoneTwoDecimalMultipliersAndMoneyWithTheSeparator)
{
    // The first item has a value in each column, the second has -1, shown as "None", in each
    // limit.
    const struct {
        CRiskItem item;
        const char* cells;
    } cases[] = {
        {Item("AAPL", 500, 1234567.5, 100, 25000, 10, 4, 2.5, 30), "AAPL|500|1,234,567.50|100|25,000.00|10|4.00|2.50|30"},
        {Item("MSFT", -1, -1, -1, -1, -1, -1, -1, -1), "MSFT|None|None|None|None|None|None|None|None"},
        // 0 is a limit everywhere except Margin %, where it means none.
        {Item("IBM", 0, 0, 0, 0, 0, 0, 0, 0), "IBM|0|0.00|0|0.00|0|0.00|0.00|None"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Join(SymbolCells(c.item)), c.cells);
}

TEST(AlLimitRows, ARecordWritesItsFieldsInOrderAndReadsBack)
{
    CRiskRow row;
    row.Clear();
    row.Item = Item("AAPL", -1, 2500.25, 100, -1, 7, 1.5, 0, 0);
    row.Item.Dest = "CME";
    row.Item.Acct = "DEMO-A2";
    // The fields are not in key order: 11 comes before 5. Among them 6 is the quantity (100), 7
    // the position limit (-1), 8 the dollar limit (-1), 9 the day multiplier (1.5), 11 the
    // position cost (2500.25) and 12 the open orders (7).
    EXPECT_EQ(CStringA(row.Text()), CStringA("1=CME~2=AAPL~3=E~4=0~8=-1~9=1.5~10=0~11=2500.25~5=0~6=100~7=-1~12=7~"));

    CRiskRow back;
    back.Clear();
    back.Parse(row.Text());
    EXPECT_EQ(back.Item.Dest, "CME");
    EXPECT_EQ(back.Item.Product, "AAPL");
    EXPECT_EQ(back.Item.Type, 'E');
    EXPECT_TRUE(back.Item.Acct.IsEmpty()) << "Acct is never written";
    EXPECT_EQ(back.Item.PosLmt, -1);
    EXPECT_DOUBLE_EQ(back.Item.DollarLmt, -1);
    EXPECT_DOUBLE_EQ(back.Item.PositionCostLmt, 2500.25);
    EXPECT_DOUBLE_EQ(back.Item.DayMulti, 1.5);
    EXPECT_EQ(back.Item.OpenOrderLmt, 7);

    // Cut before a "~": the fields before it stay, nothing after it.
    CRiskRow cut;
    cut.Clear();
    // "7=12" has no closing "~", so the position limit keeps the 0 from Clear and does not become
    // 12.
    cut.Parse(_T("2=MSFT~6=300~99=skipped~7=12"));
    EXPECT_EQ(cut.Item.Product, "MSFT");
    EXPECT_EQ(cut.Item.QtyLmt, 300);
    EXPECT_EQ(cut.Item.PosLmt, 0);
}

TEST_F(AlLimitFiles, SaveAndRestoreRoundTripUnderACommaLocale)
{
    const CRiskItem none = Item("AAPL", -1, -1, -1, -1, -1, -1, -1, -1);
    const CRiskItem some = Item("MSFT", 10, 1500.75, 20, 999.5, 3, 2.25, 1.5, 40);
    // The user's locale writes decimals with a comma; the file never does.
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string the pointer refers to.
    const std::string saved = before != nullptr ? before : "C";
    // The German locale may not be installed. The round trip is still checked then, but the search
    // for a comma is left out.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    ASSERT_TRUE(SaveRiskDefaults(EquityRiskFile, {&none, &some}));
    const std::vector<CRiskItem> back = LoadRiskDefaults(EquityRiskFile);
    // Set back before the checks, so a failing ASSERT cannot leave the comma locale on for later
    // tests.
    std::setlocale(LC_NUMERIC, saved.c_str());

    const std::string bytes = Bytes();
    ASSERT_GE(bytes.size(), 2u);
    // FF FE is the byte order mark of little-endian UTF-16.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFE);
    if (comma) {
        // Looks for "1," in UTF-16, as a multiplier of 1.5 would give if written "1,5". The length
        // is passed because the pattern contains zero bytes.
        EXPECT_EQ(bytes.find(std::string("1\0,\0", 4)), std::string::npos) << "no decimal comma in the file";
    }
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(Join(SymbolCells(back[0])), Join(SymbolCells(none)));
    EXPECT_EQ(Join(SymbolCells(back[1])), Join(SymbolCells(some)));
    EXPECT_DOUBLE_EQ(back[1].DayMulti, 2.25);
    EXPECT_DOUBLE_EQ(back[1].PositionCostLmt, 1500.75);
}

TEST_F(AlLimitFiles, MissingUnwritableAndOverlongFiles)
{
    EXPECT_TRUE(LoadRiskDefaults(EquityRiskFile).empty()) << "missing file: no rows";

    // A 2,000-character line is skipped whole; the lines around it read.
    const CString longLine = _T("2=LONG~6=") + CString(_T('1'), 1990) + _T("~");
    // Four lines give two rows: the overlong and the empty line add none, while the IBM line
    // counts although its last field is unfinished.
    ASSERT_TRUE(WriteUnicodeTextLines(EquityRiskFile, {_T("2=AAPL~6=5~"), longLine, _T(""), _T("2=IBM~7=9")}));
    const std::vector<CRiskItem> read = LoadRiskDefaults(EquityRiskFile);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].Product, "AAPL");
    EXPECT_EQ(read[0].QtyLmt, 5);
    EXPECT_EQ(read[1].Product, "IBM");
    EXPECT_EQ(read[1].PosLmt, 0) << "the unfinished field is not read";

    // A folder that is a file: no one can write there, not even root.
    const fs::path notAFolder = m_folder / "plain-file";
    // The temporary stream closes at the end of this statement, so the plain file exists before it
    // is used as a folder.
    std::ofstream(notAFolder) << "x";
    qel::SetWorkingFolder(CString(notAFolder.c_str()));
    const CRiskItem one = Item("AAPL", 1, 1, 1, 1, 1, 1, 1, 1);
    EXPECT_FALSE(SaveRiskDefaults(EquityRiskFile, {&one}));
    qel::SetWorkingFolder(CString(m_folder.c_str()));
    // The failed save had one item; two rows show that the earlier file is what is read.
    EXPECT_EQ(LoadRiskDefaults(EquityRiskFile).size(), 2u) << "the old file stays whole";
}
