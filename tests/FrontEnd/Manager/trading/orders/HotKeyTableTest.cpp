/*
 * Checks how hot key rows become accelerator entries, command ids and id ranges, and how a row's
 * quantity and price are worked out. The build tests write rows to a file in a folder of their
 * own, then let the table read it back: BuildAccelerators(true, ...) loads the rows, gives them
 * ids and makes the handle, while a first argument of false drops the rows' keys again. Mode and
 * ModeMask must be set before a build, because they decide which id the plain key gets and whether
 * a second key is made. The program's own keys are held apart from the rows' and outlast both
 * kinds of build.
 */
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "Platform/Core/Paths.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// The masks are the Win32 accelerator bits: 4 is Shift, 8 Ctrl, 16 Alt. Keys other than 2 and 3
// fall back to Ctrl, so 0 and -5 give mask 8 and read back as mode 1.
TEST(HotKeyTable, OverrideKeysMapToMasksAndMasksBackToModes)
{
    struct Case {
        int overrideKey, mask, mode;
    };
    const Case cases[] = {{2, 4, 2}, {3, 16, 3}, {1, 8, 1}, {0, 8, 1}, {-5, 8, 1}};
    for (const Case& c : cases) {
        CHotKeyTable table;
        table.SetModeMask(c.overrideKey);
        EXPECT_EQ(table.ModeMask, c.mask) << c.overrideKey;
        EXPECT_EQ(table.GetModeMaskNumber(), c.mode) << c.overrideKey;
    }
    CHotKeyTable table;
    // Not one of the three masks, so there is no mode to name and the answer is -1.
    table.ModeMask = 5;
    EXPECT_EQ(table.GetModeMaskNumber(), -1);
}

// Action 7 takes the size of the whole position and ignores the quantity code: -300 gives 300.
// Code -4 takes half, 301 giving 150 when not rounding up. -1 says the quantity does not come from
// the position. INT_MIN has no positive int, so the result stops at INT_MAX.
TEST(HotKeyTable, PositionQuantitiesOfCloseActionsAndQuantityCodes)
{
    struct Case {
        const char* what;
        int action, qtyCode, position;
        bool roundUp;
        int want;
    };
    const Case cases[] = {
        {"close all of a short", 7, 100, -300, false, 300},
        {"quantity code -4: half", 1, -4, 301, false, 150},
        {"a plain quantity is none of them", 1, 500, 300, false, -1},
        {"the most negative position does not overflow", 7, 0, INT_MIN, false, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GetHotkeyPositionQty(c.action, c.qtyCode, c.position, c.roundUp), c.want);
    }
}

namespace {

// A hot key file of the given rows in a folder of its own, made the working
// folder for the table's load.
class HotKeyBuild : public ::testing::Test {
protected:
    // The process id in the name keeps test programs that run at the same time out of each other's
    // files.
    HotKeyBuild() : m_folder(std::filesystem::temp_directory_path() / ("qel-hotkey-build-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_folder);
        qel::SetWorkingFolder(CString(m_folder.string().c_str()) + L"/");
    }
    ~HotKeyBuild() override
    {
        // With an error code, a failed removal is ignored instead of thrown out of the destructor,
        // which would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    // Kind 4 is an order row and 3 a special row. Modifiers are not accelerator flags: Ctrl is 2
    // here and 8 in the finished entry. Mode 0 leaves the choice to the table's mode.
    static std::unique_ptr<CHotKeyRow> Row(int id, int kind, WORD key, int modifiers = 0, int mode = 0)
    {
        auto row = std::make_unique<CHotKeyRow>();
        row->Id = static_cast<std::uint16_t>(id);
        row->Kind = kind;
        row->Key = key;
        row->Modifiers = static_cast<std::uint16_t>(modifiers);
        row->Mode = mode;
        return row;
    }
    static void Write(HotKeyRows rows) { ASSERT_TRUE(WriteHotKeyFile(CHotKeyTable::FileName, rows)); }
    // The entries as "flags/key/command".
    static std::vector<std::string> Entries(const CHotKeyTable& table)
    {
        std::vector<std::string> out;
        for (const ACCEL& a : table.AccelEntries())
            out.push_back(std::to_string(a.fVirt) + "/" + std::to_string(a.key) + "/" + std::to_string(a.cmd));
        return out;
    }

    std::filesystem::path m_folder;
};

} // namespace

// The load id is the row's own, 11000, and the load and go id lies 2000 above it. Mode 2 puts load
// on the plain key and load and go on the override; mode 1 swaps the keys but not the ranges. Mode
// 3 makes no second key.
TEST_F(HotKeyBuild, EachTableModeGivesTheLoadAndLoadAndGoKeysTheirRanges)
{
    constexpr WORD F3 = VK_F3;
    struct Case {
        int mode;
        std::vector<std::string> entries;
        // The pair 16000 and 0 is an empty range: its low end is above its high end, so no id can
        // fall inside.
        int primaryLow, primaryHigh, secondaryLow, secondaryHigh;
    };
    // F3 (flags 3) and, with the Ctrl override (8), Ctrl+F3 (11).
    const Case cases[] = {
        {2, {"3/114/11000", "11/114/13000"}, 11000, 11000, 13000, 13000},
        {1, {"3/114/13000", "11/114/11000"}, 11000, 11000, 13000, 13000},
        {3, {"3/114/11000"}, 11000, 11000, 16000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        HotKeyRows rows;
        rows.push_back(Row(11000, 4, F3));
        Write(std::move(rows));
        CHotKeyTable table;
        table.Mode = c.mode;
        table.ModeMask = 8;
        table.BuildAccelerators(true, false);
        EXPECT_EQ(Entries(table), c.entries);
        EXPECT_EQ(table.PrimaryLow, c.primaryLow);
        EXPECT_EQ(table.PrimaryHigh, c.primaryHigh);
        EXPECT_EQ(table.SecondaryLow, c.secondaryLow);
        EXPECT_EQ(table.SecondaryHigh, c.secondaryHigh);
        EXPECT_NE(table.Accelerators(), nullptr);
        EXPECT_TRUE(table.InPrimaryRange(11000));
        EXPECT_TRUE(table.InPrimaryRange(11000 + 65536)) << "ids are taken as 16 bits";
        EXPECT_EQ(table.InSecondaryRange(13000), c.mode != 3);
        table.BuildAccelerators(false, false);
        EXPECT_EQ(table.Accelerators(), nullptr);
        EXPECT_TRUE(table.AccelEntries().empty());
    }
}

// The program's own keys (Alt+R, the filter toggle) stay in the table
// whatever the rows' builds do, and translate ahead of the rows' keys.
TEST_F(HotKeyBuild, TheProgramsOwnKeysOutliveEveryBuild)
{
    HotKeyRows rows;
    rows.push_back(Row(11000, 3, VK_F3));
    Write(std::move(rows));
    CHotKeyTable table;
    table.Mode = 3;
    const std::vector<ACCEL> own = {{FVIRTKEY | FALT | FNOINVERT, 'R', 18}, {FVIRTKEY | FNOINVERT, VK_F9, 32880}};
    const auto translated = [&](int count) {
        // CopyAcceleratorTable returns how many entries it copied, and the buffer is cut to that.
        // Eight places are more than the three entries a step here can have.
        std::vector<ACCEL> held(8);
        held.resize(static_cast<std::size_t>(CopyAcceleratorTable(table.Accelerators(), held.data(), 8)));
        std::vector<int> commands;
        for (const ACCEL& a : held)
            commands.push_back(a.cmd);
        EXPECT_EQ(static_cast<int>(commands.size()), count);
        return commands;
    };
    table.SetBaseAccelerators(own);
    EXPECT_EQ(translated(2), (std::vector<int>{18, 32880})) << "before any build";
    table.BuildAccelerators(true, false);
    EXPECT_EQ(translated(3), (std::vector<int>{18, 32880, 11000}));
    EXPECT_EQ(Entries(table), std::vector<std::string>{"3/114/11000"}) << "the rows' entries alone";
    // A new list replaces the earlier one and remakes the handle at once, without a new build of
    // the rows.
    table.SetBaseAccelerators({own[0]});
    EXPECT_EQ(translated(2), (std::vector<int>{18, 11000})) << "the rows' keys stay";
    table.BuildAccelerators(false, false);
    EXPECT_EQ(translated(1), std::vector<int>{18});
    // With neither own keys nor rows' keys left, the handle is null rather than an empty table.
    table.SetBaseAccelerators({});
    EXPECT_EQ(table.Accelerators(), nullptr);
}

// A second entry is made only for an order row that follows the table's mode and does not already
// hold the override key. Row 11002 has its own mode, so its plain key gets the load and go id
// 13002 and nothing else.
TEST_F(HotKeyBuild, OnlyOrderRowsOfTheTablesModeWithoutTheOverrideGetASecondKey)
{
    HotKeyRows rows;
    rows.push_back(Row(11000, 4, VK_F4, 2));       // Ctrl already held: no override
    rows.push_back(Row(11001, 3, VK_F5));          // a special row
    rows.push_back(Row(11002, 4, VK_F6, 0, 1));    // its own mode: load and go
    rows.push_back(Row(11003, 4, 0));              // no key, an entry all the same
    Write(std::move(rows));
    CHotKeyTable table;
    table.Mode = 2;
    table.ModeMask = 8;
    table.BuildAccelerators(true, false);
    EXPECT_EQ(Entries(table), (std::vector<std::string>{"11/115/11000", "3/116/11001", "3/117/13002", "3/0/11003",
                                                        "11/0/13003"}));
    // A range runs from the lowest to the highest id given out, gaps included: 11002 has no entry
    // but lies between 11000 and 11003.
    EXPECT_EQ(table.PrimaryLow, 11000);
    EXPECT_EQ(table.PrimaryHigh, 11003);
    EXPECT_EQ(table.SecondaryLow, 13002);
    EXPECT_EQ(table.SecondaryHigh, 13003);
}

TEST_F(HotKeyBuild, WithoutRowsNoHandleIsMadeAndNoIdIsInARange)
{
    CHotKeyTable table;
    table.BuildAccelerators(true, false); // no file
    EXPECT_EQ(table.Accelerators(), nullptr);
    // Id 0 is tried too, since ranges that merely started at 0 and 0 would take it in.
    for (int id : {0, 11000, 13000, 16000})
        EXPECT_FALSE(table.InPrimaryRange(id) || table.InSecondaryRange(id)) << id;

    EXPECT_EQ(table.Mode, 0) << "0 until the settings set it";
    EXPECT_EQ(table.ModeMask, 0);

    // More rows than the table holds: the entries stop at its size, and the
    // rows left without keys are named.
    table.Mode = 2;
    table.ModeMask = 8;
    std::vector<CString> told;
    // Set before the build, which reports the rows it left out in a single line, however many they
    // are.
    table.LogLine = [&](const CString& line) { told.push_back(line); };
    HotKeyRows rows;
    for (int i = 0; i < 1002; ++i)
        rows.push_back(Row(11000 + i, 4, VK_F2));
    // The report gives a row's name, or its id if it has none: row 12000 is listed by number and
    // row 12001 as "Last one".
    rows.back()->Name = L"Last one";
    Write(std::move(rows));
    table.BuildAccelerators(true, false);
    EXPECT_EQ(table.AccelEntries().size(), static_cast<std::size_t>(CHotKeyTable::MaxAccelEntries));
    // Given no buffer, CopyAcceleratorTable returns the number of entries in the handle, so this
    // checks the handle itself and not just the table's own list.
    EXPECT_EQ(CopyAcceleratorTable(table.Accelerators(), nullptr, 0), CHotKeyTable::MaxAccelEntries);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(std::wstring(told[0].GetString()).find(L"12000, Last one"), std::wstring::npos) << told[0].GetString();

    // A smaller build right over it (no clear first) leaves nothing of the
    // larger one.
    HotKeyRows one;
    one.push_back(Row(11000, 3, VK_F9));
    Write(std::move(one));
    table.BuildAccelerators(true, false);
    EXPECT_EQ(Entries(table), (std::vector<std::string>{"3/120/11000"}));
    EXPECT_EQ(CopyAcceleratorTable(table.Accelerators(), nullptr, 0), 1);
}

// A lookup compares the low 16 bits and returns the first row that matches. Loading with true
// leaves out rows whose price base is a quote keyword: "(Bid)" goes, "MKT" stays.
TEST_F(HotKeyBuild, LoadsTheFileAndFindsRowsByTheirLowBits)
{
    HotKeyRows rows;
    rows.push_back(Row(11000, 4, VK_F3));
    rows.back()->PriceBase = L"(Bid)";
    rows.push_back(Row(11001, 4, VK_F4));
    rows.back()->PriceBase = L"MKT";
    rows.push_back(Row(11001, 3, VK_F5)); // a second row of the same id is never found
    Write(std::move(rows));
    CHotKeyTable table;
    table.LoadHotKeys(false);
    EXPECT_EQ(table.Rows.size(), 3u);
    EXPECT_EQ(table.GetRowById(76536), table.Rows[0].get()) << "11000 + 65536";
    EXPECT_EQ(table.GetRowById(11001), table.Rows[1].get());
    // A second load replaces the rows instead of adding to them, so 2 are left and not 5. Row
    // pointers obtained before it should not be kept.
    table.LoadHotKeys(true);
    ASSERT_EQ(table.Rows.size(), 2u) << "rows priced from a quote left out";
    EXPECT_EQ(table.GetRowById(11000), nullptr);
}

// A quote keyword comes back without its offset, and the two offsets are added in the increment:
// 0.05 + 0.02 = 0.07. A number takes the offset into its text instead, 12.5 becoming 12.6, and its
// increment is 0.
TEST(HotKeyPrices, ACurrentPriceTakesTheShownPriceWithTheRowsOffset)
{
    const struct {
        const wchar_t* shown;
        double offset;
        const wchar_t* price;
        double increment;
    } cases[] = {
        {L"(Bid) + 0.05", 0.02, L"(Bid)", 0.07}, // the keyword keeps its own offset and adds the row's
        {L"(Ask)", -0.02, L"(Ask)", -0.02},
        {L"12.5", 0.1, L"12.6", 0},              // a number is moved and fixed
        {L"", 0.25, L"0.25", 0},                 // nothing shown: the offset alone
        {L"MKT", 0.1, L"MKT", 0},                // a price word stays
        {L"MTL", -0.1, L"MTL", 0},
    };
    for (const auto& c : cases) {
        // Both results start with values that no case expects, so an output the function failed to
        // write would show.
        CString price = L"<unset>";
        double increment = 99;
        ResolveCurrentHotKeyPrice(c.shown, c.offset, price, increment);
        EXPECT_EQ(price, CString(c.price)) << CStringA(c.shown).GetString();
        EXPECT_NEAR(increment, c.increment, 1e-9) << CStringA(c.shown).GetString();
    }
}
