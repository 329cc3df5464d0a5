// The Level I window's section "OrderEntry-%d": the keys a full save writes
// and a load reads back, the older format and its migration, the numbers
// inside "DefPrices" under a decimal-comma locale, partial and over-long
// values, what a template section holds, the settings sheet's change mask,
// the highlight options of "StockWatch-0", the saves of closing and layouts,
// and the "Level I Settings" column chooser.
#include "LevelOneFixture.h"

#include "../../core/app/dialogs/DialogTestSupport.h"

#include "FrontEnd/Manager/trading/levelone/LevelOneSettingsDlg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WindowTesting.h"

#include <clocale>
#include <functional>
#include <map>
#include <string>

namespace {

using namespace levelone_test;

// The WM_COMMAND id that the chooser tests send to the frame to open the column dialog, as the
// menu item would.
constexpr UINT ColumnSettingsCommand = 32777;

class LevelOneSettings : public LevelOneWindow {
protected:
    void TearDown() override
    {
        // A hook holds references to locals of the test that installed it. One that is still set
        // must be gone before the base class shuts things down, or a dialog opened there would
        // reach variables that no longer exist.
        H.Global->ModalDialogHook = nullptr;
        LevelOneWindow::TearDown();
    }
    // Returns null when the log-in fails or the restore does not finish in time, so callers assert
    // on the result before they touch the frame.
    CLevelOneFrame* Open()
    {
        // After the start-up's window restore, which renumbers the groups
        // of the windows open by then.
        if (!LogIn() || !H.PumpUntil([&] { return H.Global->RestoreFinished; }))
            return nullptr;
        return OpenFromMenu();
    }
    // Read afresh at each use, so the helpers follow the path the program holds at that moment.
    const CString& Ini() const { return H.Global->LastStateIni; }
    std::string Key(LPCTSTR section, LPCTSTR key) const
    {
        // The default tells a missing key from an empty one: a key with no value comes back as "",
        // a key that is not there as "<absent>". Text is compared as UTF-8.
        return qel::WideToUtf8(GetPrivateProfileString(section, key, _T("<absent>"), Ini()));
    }
    void Write(LPCTSTR section, LPCTSTR key, LPCTSTR value) const
    {
        // A fatal assertion in a helper leaves the helper and not the test. The failure is
        // recorded, but the caller goes on to its next line.
        ASSERT_TRUE(WritePrivateProfileString(section, key, value, Ini()));
    }
    // The section's keys and values.
    std::map<std::string, std::string> Section(LPCTSTR section) const
    {
        return trading_test::ReadSection(section, Ini());
    }
    static std::string PngPath(const char* name)
    {
        // Keeps the folder of the running module up to and including its last slash, so
        // "/a/b/tests" and "x.png" give "/a/b/x.png". Without a slash, rfind gives npos, npos + 1
        // wraps to 0, and the bare name is left.
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        return folder.substr(0, folder.rfind('/') + 1) + name;
    }
};

// What the round trip sets and then expects back.
void SetWindowValues(CLevelOneFrame& frame)
{
    LevelOneOrderSettings& s = frame.OrderSettings;
    s.QtyToOpen = 300;
    s.QtyToClose = 50;
    // A negative increment, to show that the sign survives the text form.
    s.QtyToInc = -1;
    s.QtyIsClose = true;
    s.FlatPrice = _T("Short");
    s.BuyPrice = _T("(Ask)");
    // The two increments have opposite signs and the two stop types differ, so a save or load that
    // swaps the buy and sell sides is noticed.
    s.BuyInc = 0.05;
    s.BuyStp = 1;
    s.SellPrice = _T("(Last)");
    s.SellInc = -0.1;
    s.SellStp = 2;
    s.PriceDef = false;
    s.DefListed = _T("LISTD");
    s.DefOtc = _T("OTCP");
    frame.PriceAsNum = true;
    frame.UpdatePrice = true;
    frame.DefAcct = _T("DEMO-A2");
    frame.DefDest = _T("NSDQ");
    frame.LinkGroup = 3;
    frame.FocusWindow = true;
    frame.TabStop = true;
    frame.Topmost = false;
    // A negative coordinate, which is ordinary on a monitor left of the main one; it has to come
    // back as -40 and not be taken for a missing position.
    frame.AttribDlgPos = POINT{-40, 25};
    frame.AttribDlgPlaced = true;
    // The columns as the trader's header drags and resizes leave them: in
    // reverse, the filler last, the first nine shown.
    CL1QuoteDlgBar& bar = frame.QuoteBar();
    // 27 places: the 26 columns of ColumnCount and the filler. The loop gives order[0] = 25 down
    // to order[25] = 0, and the line after it pins the filler to place 26.
    int order[27];
    for (int i = 0; i < CL1QuoteDlgBar::ColumnCount; ++i)
        order[i] = CL1QuoteDlgBar::ColumnCount - 1 - i;
    order[CL1QuoteDlgBar::FillerColumn] = CL1QuoteDlgBar::FillerColumn;
    // On failure this leaves the helper before the widths are set, and the calling test carries on
    // with the failure recorded.
    ASSERT_TRUE(bar.List().SetColumnOrderArray(27, order));
    // Columns 0 to 8 get 40 to 48, so a width found at the wrong index shows up; width 0 is how a
    // column is hidden.
    for (int i = 0; i < CL1QuoteDlgBar::ColumnCount; ++i)
        bar.SetColumnWidth(i, i < 9 ? 40 + i : 0);
}

void ClearWindowValues(CLevelOneFrame& frame)
{
    // Puts the fields in a state that differs from what SetWindowValues sets, so that a value
    // found after a load must have come from the file. OpenEx and Topmost are not touched.
    frame.OrderSettings = LevelOneOrderSettings{};
    frame.OrderSettings.PriceDef = true;
    frame.PriceAsNum = false;
    frame.UpdatePrice = false;
    frame.DefAcct = frame.DefDest = _T("?");
    frame.LinkGroup = 0;
    frame.FocusWindow = frame.TabStop = false;
    frame.AttribDlgPos = POINT{-1, -1};
    frame.AttribDlgPlaced = false;
    // The list back to the default layout, and arrays that no load leaves.
    CL1QuoteDlgBar& bar = frame.QuoteBar();
    // The order matters: the identity order is applied to the list first, and only then are the
    // arrays overwritten. Reversed, the list would be laid out from the 99s.
    for (int i = 0; i < 27; ++i)
        bar.ColumnOrder[i] = i;
    bar.SetupColumns(true);
    // 99 is no valid column index and no width used here, so an entry that still holds it after a
    // load was not written by that load.
    for (int i = 0; i < 27; ++i)
        bar.ColumnOrder[i] = bar.ColumnWidths[i] = 99;
}

TEST_F(LevelOneSettings, AWindowWithoutASectionOpensOnTheExtendedFormWithTheProgramDefaults)
{
    // Logs in without Open() because the program settings below must be changed before the window
    // is created; the window takes its order values from them at creation.
    ASSERT_TRUE(LogIn()) << H.LogText();
    H.Global->Settings.QtyToOpen = 700;
    H.Global->Settings.BuyPrice = _T("(Last)");
    CLevelOneFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // The cast gives null for any other view class, so this proves which form was created and not
    // merely that a flag is set.
    EXPECT_NE(dynamic_cast<CLevelOneViewEx*>(frame->GetActiveView()), nullptr) << "OpenEx 1";
    EXPECT_EQ(frame->OrderSettings.QtyToOpen, 700);
    EXPECT_EQ(frame->OrderSettings.BuyPrice, CString(_T("(Last)")));
    EXPECT_EQ(frame->DefAcct, CString(_T("*")));
    EXPECT_EQ(frame->DefDest, CString(_T("*")));
    for (int i = 0; i < CL1QuoteDlgBar::ColumnCount; ++i)
        EXPECT_EQ(frame->QuoteBar().ColumnOrder[i], i) << "identity order at " << i;
    EXPECT_EQ(frame->HiliteType, 3);
    EXPECT_FALSE(frame->FiniteHilite);
    EXPECT_EQ(frame->HiliteDuration, 0);
    EXPECT_TRUE(frame->HiliteBidAsk);
    // The defaults save of the creation: nothing of the defaults goes into
    // the template section a command opens the window from.
    EXPECT_EQ(Key(_T("OrderEntry-0"), _T("DefQuantities")), "<absent>");
}

TEST_F(LevelOneSettings, AFullSaveWritesEachKeyAndALoadReadsItBack)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // The section name is assigned by hand, so the save and the load address a section this test
    // alone fills. Number 2 also keeps clear of the first window's number, which has a special
    // part in mirroring.
    frame->SectionName = _T("OrderEntry-2");
    frame->Row().Symbol = _T("IBM@*");
    SetWindowValues(*frame);
    frame->SaveOrderEntrySettings(false, false, false);

    const LPCTSTR section = _T("OrderEntry-2");
    // The composite values follow a fixed field order. "DefQuantities" is open, close, increment,
    // is-close. "DefPrices" is flat, buy and sell keyword, buy and sell increment with six
    // decimals, buy and sell stop, then PriceAsNum. The two preferences stand behind three "x"
    // placeholders. "Columns" and "ColWidths" have 26 numbers: the filler is not stored.
    const std::map<std::string, std::string> want = {
        {"DefQuantities", "300,50,-1,1"},
        {"DefPrices", "Short, (Ask), (Last),0.050000,-0.100000,1,2,1"},
        {"PriceDef", "0"},
        {"DefListed", "x, x, x, LISTD"},
        {"DefOtc", "x, x, x, OTCP"},
        {"DefAcct", "DEMO-A2"},
        {"DefDest", "NSDQ"},
        {"LinkGroup", "3"},
        {"FocusWnd", "1"},
        {"Tabstop", "1"},
        {"Topmost", "0"},
        {"QuickOeMode", "0"},
        {"RqDlgPos", "-40 25"},
        {"OpenEx", "1"},
        {"ShowQuote", "1"},
        {"UpdatePrice", "1"},
        {"Symbol", "IBM@*"},
        {"Columns", "25 24 23 22 21 20 19 18 17 16 15 14 13 12 11 10 9 8 7 6 5 4 3 2 1 0"},
        {"ColWidths", "40 41 42 43 44 45 46 47 48 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {"WindowPosSaved", "1"},
    };
    // The keys are compared one at a time, so a single wrong format fails under its own name and
    // the rest are still checked.
    for (const auto& [key, value] : want)
        EXPECT_EQ(Key(section, qel::Utf8ToWide(key.c_str())), value) << key;
    // Title bar, menu, a 0 and the status bar.
    EXPECT_EQ(Key(section, _T("ControlBars")), frame->GetMenu() != nullptr ? "1,1,0,1" : "1,0,0,1");

    // Without this the checks below would pass on the values still in memory, even if the load
    // read nothing.
    ClearWindowValues(*frame);
    frame->LoadOrderEntrySettings(true, 0);
    const LevelOneOrderSettings& s = frame->OrderSettings;
    EXPECT_EQ(s.QtyToOpen, 300);
    EXPECT_EQ(s.QtyToClose, 50);
    EXPECT_EQ(s.QtyToInc, -1);
    EXPECT_TRUE(s.QtyIsClose);
    EXPECT_EQ(s.FlatPrice, CString(_T("Short")));
    EXPECT_EQ(s.BuyPrice, CString(_T("(Ask)")));
    EXPECT_EQ(s.SellPrice, CString(_T("(Last)")));
    EXPECT_DOUBLE_EQ(s.BuyInc, 0.05);
    EXPECT_DOUBLE_EQ(s.SellInc, -0.1);
    EXPECT_EQ(s.BuyStp, 1);
    EXPECT_EQ(s.SellStp, 2);
    EXPECT_FALSE(s.PriceDef);
    EXPECT_EQ(s.DefListed, CString(_T("LISTD")));
    EXPECT_EQ(s.DefOtc, CString(_T("OTCP")));
    EXPECT_TRUE(frame->PriceAsNum);
    EXPECT_TRUE(frame->UpdatePrice);
    EXPECT_TRUE(frame->OpenEx);
    EXPECT_EQ(frame->DefAcct, CString(_T("DEMO-A2")));
    EXPECT_EQ(frame->DefDest, CString(_T("NSDQ")));
    EXPECT_EQ(frame->LinkGroup, 3);
    EXPECT_TRUE(frame->FocusWindow);
    EXPECT_TRUE(frame->TabStop);
    EXPECT_EQ(frame->AttribDlgPos.x, -40);
    EXPECT_EQ(frame->AttribDlgPos.y, 25);
    // Place 0 holds column 25 and place 24 holds column 1, the reversed order set before the save.
    EXPECT_EQ(frame->QuoteBar().ColumnOrder[0], 25);
    EXPECT_EQ(frame->QuoteBar().ColumnOrder[24], 1);
    EXPECT_EQ(frame->QuoteBar().ColumnWidths[8], 48);
    EXPECT_EQ(frame->QuoteBar().ColumnWidths[25], 0);
    // The list shows the layout read ("WindowPosSaved" came with the save).
    int shown[27] = {};
    // From here on the list control itself is asked. The arrays above can be right while the
    // control still shows the default layout, so both are checked.
    ASSERT_TRUE(frame->QuoteBar().List().GetColumnOrderArray(shown, 27));
    for (int i = 0; i < CL1QuoteDlgBar::ColumnCount; ++i)
        EXPECT_EQ(shown[i], CL1QuoteDlgBar::ColumnCount - 1 - i) << "place " << i;
    EXPECT_EQ(shown[26], CL1QuoteDlgBar::FillerColumn);
    // ColumnWidth() is compared here, ColumnWidths[] above: 40 + 0, 40 + 8, and 0 for the first
    // hidden column.
    EXPECT_EQ(frame->QuoteBar().ColumnWidth(0), 40);
    EXPECT_EQ(frame->QuoteBar().ColumnWidth(8), 48);
    EXPECT_EQ(frame->QuoteBar().ColumnWidth(9), 0);

    // An attributes dialog never placed leaves no position behind.
    frame->AttribDlgPos = POINT{-1, -1};
    // Position and flag are reset together, which is the state of a window whose attributes dialog
    // was never put anywhere.
    frame->AttribDlgPlaced = false;
    frame->SaveOrderEntrySettings(false, false, false);
    // The first save left "-40 25" in this section, so the key can be absent only if this save
    // removed it. A stale key would bring the old position back at the next load.
    EXPECT_EQ(Key(section, _T("RqDlgPos")), "<absent>");
    frame->LoadOrderEntrySettings(true, 0);
    EXPECT_EQ(frame->AttribDlgPos.x, -1);
    EXPECT_EQ(frame->AttribDlgPos.y, -1);
}

TEST_F(LevelOneSettings, AnOlderSectionLoadsItsKeysAndItsFirstFullSaveMigratesIt)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    const LPCTSTR section = _T("OrderEntry-3");
    // The older format has one key per value where the newer one packs them into lists. The
    // presence of "QtyToOpen" selects it, which is why the "DefQuantities" in the last row must
    // lose: 9,9,9,0 would show in every quantity check below.
    const LPCTSTR older[][2] = {
        {_T("QtyToOpen"), _T("200")},     {_T("QtyToClose"), _T("-300")},  {_T("QtyToInc"), _T("100")},
        {_T("QtyIsClose"), _T("1")},      {_T("BuyStp"), _T("1")},         {_T("SellStp"), _T("0")},
        {_T("PriceAsNum"), _T("0")},      {_T("FlatPrice"), _T("Short")},  {_T("BuyPrice"), _T("(Last)")},
        {_T("SellPrice"), _T("(Bid)")},   {_T("ShowTitle"), _T("1")},      {_T("ShowMenu"), _T("1")},
        {_T("ShowTool"), _T("1")},        {_T("ShowStatus"), _T("1")},     {_T("BuyInc"), _T("0.02")},
        {_T("SellInc"), _T("0.02")},      {_T("ListAcct"), _T("DEMO-A1")}, {_T("ListDest"), _T("NSDQ")},
        {_T("ListTif"), _T("DAY")},       {_T("OtcAcct"), _T("DEMO-A1")},  {_T("OtcDest"), _T("ARCA")},
        {_T("OtcTif"), _T("DAY")},        {_T("Tif"), _T("DAY")},
        // Never read while "QtyToOpen" is there.
        {_T("DefQuantities"), _T("9,9,9,0")},
    };
    for (const auto& pair : older)
        Write(section, pair[0], pair[1]);
    frame->SectionName = section;
    // Set to the opposite of what the load must give, since the older section has no "PriceDef"
    // key to read.
    frame->OrderSettings.PriceDef = false;
    // The older section has separate listed and OTC accounts but no "DefAcct", so the load must
    // leave this marker alone and not take DEMO-A1 from either.
    frame->DefAcct = _T("KEPT");
    frame->LoadOrderEntrySettings(true, 0);
    const LevelOneOrderSettings& s = frame->OrderSettings;
    EXPECT_EQ(s.QtyToOpen, 200);
    EXPECT_EQ(s.QtyToClose, -300);
    EXPECT_EQ(s.QtyToInc, 100);
    EXPECT_TRUE(s.QtyIsClose);
    EXPECT_EQ(s.BuyStp, 1);
    EXPECT_EQ(s.FlatPrice, CString(_T("Short")));
    EXPECT_EQ(s.BuyPrice, CString(_T("(Last)")));
    EXPECT_FALSE(frame->PriceAsNum);
    EXPECT_TRUE(s.PriceDef) << "the older format always prefills a price";
    EXPECT_EQ(frame->DefAcct, CString(_T("KEPT")));

    // This save is the migration: it writes the packed keys from the members and drops the single
    // ones. Were "QtyToOpen" left behind, the next load would take the older branch again and
    // ignore what was saved.
    frame->SaveOrderEntrySettings(false, false, false);
    const std::map<std::string, std::string> keys = Section(section);
    for (const char* key : {"DefQuantities", "DefPrices", "PriceDef", "DefListed", "DefOtc"})
        EXPECT_EQ(keys.count(key), 1u) << key;
    // Built from the single keys 200, -300, 100 and 1, not from the 9,9,9,0 that stood under this
    // name before.
    EXPECT_EQ(keys.at("DefQuantities"), "200,-300,100,1");
    EXPECT_EQ(keys.at("PriceDef"), "1");
    for (const auto& pair : older) {
        const std::string key = qel::WideToUtf8(pair[0]);
        // This name belongs to both formats. It was in the table as a decoy and is now a real key,
        // so it is left out of the check for removal.
        if (key != "DefQuantities") {
            EXPECT_EQ(keys.count(key), 0u) << key << " is gone";
        }
    }

    // The migrated section takes the new branch; -99999 counts as absent.
    Write(section, _T("DefQuantities"), _T("400,-100,200,0"));
    // With "QtyToOpen" gone, the same call now reads the packed list, so 400 replaces 200.
    frame->LoadOrderEntrySettings(true, 0);
    EXPECT_EQ(frame->OrderSettings.QtyToOpen, 400);
    // A "QtyToOpen" that exists but holds -99999 must not select the older branch. If it did, the
    // quantity would become -99999 or stay at 400, and not turn into 500.
    Write(section, _T("QtyToOpen"), _T("-99999"));
    Write(section, _T("DefQuantities"), _T("500,-100,200,0"));
    frame->LoadOrderEntrySettings(true, 0);
    EXPECT_EQ(frame->OrderSettings.QtyToOpen, 500);
    EXPECT_FALSE(frame->OrderSettings.QtyIsClose);
}

TEST_F(LevelOneSettings, DefPricesKeepsAPointUnderADecimalCommaLocale)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // Copied into a string because setlocale may reuse the buffer it returns, and the call below
    // changes the locale.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A call that fails leaves the locale as it was, so the skip has nothing to restore.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/deps.sh makes it)";
    frame->SectionName = _T("OrderEntry-2");
    frame->OrderSettings.FlatPrice = _T("Long");
    frame->OrderSettings.BuyPrice = _T("(Ask)");
    frame->OrderSettings.SellPrice = _T("(Bid)");
    frame->OrderSettings.BuyInc = 0.05;
    frame->OrderSettings.SellInc = 1.25;
    // Both the save and the load run under the comma locale. If numbers followed the locale, 0.05
    // would be written as "0,050000", and its comma would split it into two fields of the list.
    frame->SaveOrderEntrySettings(false, false, true);
    const std::string prices = Key(_T("OrderEntry-2"), _T("DefPrices"));
    // Zeroed so that the values checked at the end must come from the file.
    frame->OrderSettings.BuyInc = frame->OrderSettings.SellInc = 0;
    frame->LoadOrderEntrySettings(true, 0);
    // Restored before the first check, and no assertion that could leave the test stands between
    // the change and this line; otherwise later tests would run under the German locale.
    std::setlocale(LC_ALL, saved.c_str());
    // The commas on both sides make this match two whole fields, not part of a longer number.
    EXPECT_NE(prices.find(",0.050000,1.250000,"), std::string::npos) << prices;
    EXPECT_DOUBLE_EQ(frame->OrderSettings.BuyInc, 0.05);
    EXPECT_DOUBLE_EQ(frame->OrderSettings.SellInc, 1.25);
}

TEST_F(LevelOneSettings, AScanStoppedEarlyKeepsTheLaterValuesAndLongFieldsAreCut)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    const LPCTSTR section = _T("OrderEntry-4");
    frame->SectionName = section;
    // 26 letters, 10 digits and 4 more letters. The cut comes after 25 characters, so the expected
    // text ends at "Y".
    const CString forty = _T("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd");
    const CString first25 = forty.Left(25);
    // One bad or partial value for one key, and what the window must hold after loading it.
    struct Case {
        const char* what;
        LPCTSTR key, value;
        std::function<void(const CLevelOneFrame&)> check;
    };
    const Case cases[] = {
        {"an increment that is no number", _T("DefPrices"), _T(" Short, (Last), (Bid),abc,0.2,2,2,1"),
         [](const CLevelOneFrame& f) {
             // Three fields are read before "abc" stops the scan. The valid 0.2,2,2,1 behind it is
             // not used, so the seeded 0.7, 0.8 and 9 remain.
             EXPECT_EQ(f.OrderSettings.FlatPrice, CString(_T("Short")));
             EXPECT_EQ(f.OrderSettings.SellPrice, CString(_T("(Bid)")));
             EXPECT_DOUBLE_EQ(f.OrderSettings.BuyInc, 0.7) << "kept";
             EXPECT_DOUBLE_EQ(f.OrderSettings.SellInc, 0.8) << "kept";
             EXPECT_EQ(f.OrderSettings.BuyStp, 9) << "kept";
             // Seeded true. Unlike the other fields, the flag is not kept when the scan does not
             // reach it: it becomes false.
             EXPECT_FALSE(f.PriceAsNum);
         }},
        {"an empty first field stops at once", _T("DefPrices"), _T(" , (Last), (Bid),0.3,0.2,2,2,1"),
         [](const CLevelOneFrame& f) {
             // Nothing stands before the first comma, so no field matches and even the good
             // keywords after it are ignored.
             EXPECT_EQ(f.OrderSettings.FlatPrice, CString(_T("Long")));
             EXPECT_EQ(f.OrderSettings.BuyPrice, CString(_T("(Ask)")));
             EXPECT_FALSE(f.PriceAsNum);
         }},
        {"the stop types read, the flag missing", _T("DefPrices"), _T(" Short, (Last), (Bid),0.3,0.2,2,1"),
         [](const CLevelOneFrame& f) {
             // The last two numbers go to the stop types, buy 2 and sell 1; the 1 is not taken for
             // the missing flag.
             EXPECT_DOUBLE_EQ(f.OrderSettings.SellInc, 0.2);
             EXPECT_EQ(f.OrderSettings.SellStp, 1);
             EXPECT_FALSE(f.PriceAsNum);
         }},
        {"a 40-character price keyword", _T("DefPrices"),
         _T(" Long, ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd, (Bid),0.3,0.2,2,1,1"),
         [&](const CLevelOneFrame& f) {
             // The cut text fills one field and the other 15 characters are skipped up to the
             // comma. If they were not, the next field would start in the middle of the keyword
             // and shift everything after it.
             EXPECT_EQ(f.OrderSettings.BuyPrice, first25);
             EXPECT_DOUBLE_EQ(f.OrderSettings.BuyInc, 0.3) << "the scan goes on after the cut";
             EXPECT_TRUE(f.PriceAsNum);
         }},
        {"a 40-character listed preference", _T("DefListed"), _T(" x, x, x, ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"),
         [&](const CLevelOneFrame& f) { EXPECT_EQ(f.OrderSettings.DefListed, first25); }},
        {"an OTC preference without its placeholders", _T("DefOtc"), _T("OTCX"),
         [](const CLevelOneFrame& f) { EXPECT_EQ(f.OrderSettings.DefOtc, CString(_T("OTC0"))); }},
        {"a quantity that is no number", _T("DefQuantities"), _T("500,x,7,1"),
         [](const CLevelOneFrame& f) {
             // The first number counts although the second is unreadable: what was read before the
             // stop is applied, not thrown away.
             EXPECT_EQ(f.OrderSettings.QtyToOpen, 500);
             EXPECT_EQ(f.OrderSettings.QtyToClose, -900) << "kept";
             EXPECT_EQ(f.OrderSettings.QtyToInc, 900) << "kept";
             EXPECT_FALSE(f.OrderSettings.QtyIsClose) << "kept";
         }},
        {"an attributes position of one number", _T("RqDlgPos"), _T("120"),
         [](const CLevelOneFrame& f) {
             // The two coordinates are taken one by one, so a lone number sets x and leaves y at
             // its seed.
             EXPECT_EQ(f.AttribDlgPos.x, 120);
             EXPECT_EQ(f.AttribDlgPos.y, -1) << "kept";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null key name deletes the whole section, so a case never sees what an earlier one
        // wrote.
        WritePrivateProfileString(section, nullptr, nullptr, Ini());
        LevelOneOrderSettings& s = frame->OrderSettings;
        s.FlatPrice = _T("Long");
        s.BuyPrice = _T("(Ask)");
        s.SellPrice = _T("(Ask)");
        // Seeds that appear in none of the values under test, so "kept" cannot be confused with
        // "read".
        s.BuyInc = 0.7;
        s.SellInc = 0.8;
        s.BuyStp = s.SellStp = 9;
        s.QtyToOpen = 900;
        s.QtyToClose = -900;
        s.QtyToInc = 900;
        s.QtyIsClose = false;
        s.DefListed = _T("LST0");
        s.DefOtc = _T("OTC0");
        frame->PriceAsNum = true;
        frame->AttribDlgPos = POINT{-1, -1};
        frame->AttribDlgPlaced = false;
        // Writes a complete section from the seeds first; the next line then spoils one key of it.
        // The load thus sees a normal section with a single fault.
        frame->SaveOrderEntrySettings(false, false, true);
        Write(section, c.key, c.value);
        frame->LoadOrderEntrySettings(true, 0);
        c.check(*frame);
    }
}

TEST_F(LevelOneSettings, TemplateSectionsHoldAndGiveOnlyWhatANewWindowInherits)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    const LPCTSTR templ = _T("OrderEntry-0");
    // Drops whatever opening the window left in the template, so it holds exactly the keys written
    // below.
    WritePrivateProfileString(templ, nullptr, nullptr, Ini());
    // The map is keyed by pointer, so it is walked in the order of addresses and not of text. That
    // is harmless because the names differ and no key depends on another.
    for (const auto& pair : std::map<LPCTSTR, LPCTSTR>{
             {_T("OpenEx"), _T("0")}, {_T("UpdatePrice"), _T("1")}, {_T("Columns"), _T("3 2 1 0")},
             {_T("ColWidths"), _T("10 20")}, {_T("LinkGroup"), _T("4")}, {_T("DefAcct"), _T("DEMO-A3")},
             {_T("DefQuantities"), _T("1,2,3,1")}, {_T("RqDlgPos"), _T("5 5")},
             // As a close by the trader leaves it: the widths count.
             {_T("WindowPosSaved"), _T("1")}})
        Write(templ, pair.first, pair.second);
    frame->SectionName = templ;
    ClearWindowValues(*frame);
    // Neither the program's 700-style defaults nor the template's 1: if the template's quantities
    // were read, this would change.
    frame->OrderSettings.QtyToOpen = 800;
    frame->LoadOrderEntrySettings(true, 0);
    EXPECT_FALSE(frame->OpenEx);
    EXPECT_TRUE(frame->UpdatePrice);
    // The file names four places. The array held 99 throughout before the load, so the 4 and 5 at
    // the end show that the load fills unnamed places with their own index, where unnamed widths
    // are left as they are.
    const int order[] = {3, 2, 1, 0, 4, 5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(frame->QuoteBar().ColumnOrder[i], order[i]) << i;
    EXPECT_EQ(frame->QuoteBar().ColumnWidths[1], 20);
    EXPECT_EQ(frame->QuoteBar().ColumnWidths[2], 99) << "past the widths read: unchanged";
    EXPECT_EQ(frame->QuoteBar().ColumnWidth(1), 20) << "and the list shows them";
    // From here on the template does hold keys for these values (4, DEMO-A3, 1,2,3,1 and 5 5), and
    // the load must pass over them because they belong to one window and not to new ones.
    EXPECT_EQ(frame->LinkGroup, 0);
    EXPECT_EQ(frame->DefAcct, CString(_T("?")));
    EXPECT_EQ(frame->OrderSettings.QtyToOpen, 800);
    EXPECT_EQ(frame->AttribDlgPos.x, -1);

    // Mirrored into the template only from the first window of a layout.
    WritePrivateProfileString(templ, nullptr, nullptr, Ini());
    SetWindowValues(*frame);
    frame->SectionName = _T("OrderEntry-2");
    // With the second argument true the save is aimed at the template. From section number 2
    // nothing may arrive there; from number 1, below, it does.
    frame->SaveOrderEntrySettings(false, true, false);
    EXPECT_TRUE(Section(templ).empty());
    frame->SectionName = _T("OrderEntry-1");
    frame->SaveOrderEntrySettings(false, true, false);
    const std::map<std::string, std::string> keys = Section(templ);
    for (const char* key : {"DefAcct", "DefDest", "ControlBars", "OpenEx", "ShowQuote", "UpdatePrice", "Columns",
                            "ColWidths", "WindowPos"})
        EXPECT_EQ(keys.count(key), 1u) << key;
    // Values of a single window. In the template they would give each new window the same link
    // group, dialog position and order defaults.
    for (const char* key : {"LinkGroup", "FocusWnd", "Tabstop", "Topmost", "QuickOeMode", "RqDlgPos",
                            "DefQuantities", "DefPrices", "PriceDef", "DefListed", "DefOtc"})
        EXPECT_EQ(keys.count(key), 0u) << key;
    EXPECT_EQ(Section(_T("OrderEntry-1")).count("LinkGroup"), 0u) << "the window's own section is not written";
}

TEST_F(LevelOneSettings, ASettingsChangeCopiesTheDefaultsOfItsMaskBits)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->SectionName = _T("OrderEntry-2");
    // A third set of numbers in the window's own section. A change handler that reloaded the
    // section would produce 5, and neither the window's 1 nor the program's 111.
    Write(_T("OrderEntry-2"), _T("DefQuantities"), _T("5,5,5,1"));
    CSettings& global = H.Global->Settings;
    // These differ from the values the loop gives the window, so a member shows which side it came
    // from.
    global.QtyToOpen = 111;
    global.FlatPrice = _T("Short");
    global.QtyToInc = 333;
    global.QtyToClose = 444;
    global.QtyIsClose = true;
    global.BuyPrice = _T("(Last)");
    global.BuyInc = 0.5;
    global.BuyStp = 2;
    global.SellPrice = _T("(Last)");
    global.SellInc = 0.25;
    global.SellStp = 1;
    global.PriceAsNum = false;
    global.PriceDef = false;
    struct Case {
        const char* what;
        const TCHAR* mask;
        std::function<void(const CLevelOneFrame&)> check;
    };
    // The mask is decimal text: "30" is 2 + 4 + 8 + 16, "16576" is 16384 + 128 + 64 (0x4000, 0x80,
    // 0x40), and "229376" is 131072 + 65536 + 32768 (0x20000, 0x10000, 0x8000). A null pointer and
    // an empty string both mean that nothing changed.
    const Case cases[] = {
        {"no text", nullptr, [](const CLevelOneFrame& f) { EXPECT_EQ(f.OrderSettings.QtyToOpen, 1); }},
        {"empty text", _T(""), [](const CLevelOneFrame& f) { EXPECT_EQ(f.OrderSettings.QtyToOpen, 1); }},
        {"0x1", _T("1"),
         [](const CLevelOneFrame& f) {
             EXPECT_EQ(f.OrderSettings.QtyToOpen, 111);
             EXPECT_EQ(f.OrderSettings.QtyToInc, 1) << "not its bit";
         }},
        {"0x2 0x4 0x8 0x10", _T("30"),
         [](const CLevelOneFrame& f) {
             EXPECT_EQ(f.OrderSettings.QtyToOpen, 1);
             EXPECT_EQ(f.OrderSettings.FlatPrice, CString(_T("Short")));
             EXPECT_EQ(f.OrderSettings.QtyToInc, 333);
             EXPECT_EQ(f.OrderSettings.QtyToClose, 444);
             EXPECT_TRUE(f.OrderSettings.QtyIsClose);
         }},
        {"0x20: the buy price, its increment and stop", _T("32"),
         [](const CLevelOneFrame& f) {
             EXPECT_EQ(f.OrderSettings.BuyPrice, CString(_T("(Last)")));
             EXPECT_DOUBLE_EQ(f.OrderSettings.BuyInc, 0.5);
             EXPECT_EQ(f.OrderSettings.BuyStp, 2);
             // The sell side has a bit of its own and stays at its seed although the program's
             // sell price differs too.
             EXPECT_EQ(f.OrderSettings.SellPrice, CString(_T("(Bid)")));
         }},
        {"0x40 0x80 0x4000", _T("16576"),
         [](const CLevelOneFrame& f) {
             EXPECT_EQ(f.OrderSettings.SellPrice, CString(_T("(Last)")));
             EXPECT_DOUBLE_EQ(f.OrderSettings.SellInc, 0.25);
             EXPECT_EQ(f.OrderSettings.SellStp, 1);
             EXPECT_FALSE(f.PriceAsNum);
             EXPECT_FALSE(f.OrderSettings.PriceDef);
             EXPECT_EQ(f.OrderSettings.BuyPrice, CString(_T("(Ask)")));
         }},
        {"the pre-open prices and futures bits copy nothing here", _T("229376"),
         [](const CLevelOneFrame& f) {
             EXPECT_EQ(f.OrderSettings.BuyPrice, CString(_T("(Ask)")));
             EXPECT_TRUE(f.PriceAsNum);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset before each case, since an earlier copy would otherwise satisfy a later check.
        LevelOneOrderSettings& s = frame->OrderSettings;
        s.QtyToOpen = s.QtyToInc = s.QtyToClose = 1;
        s.QtyIsClose = false;
        s.FlatPrice = _T("Long");
        s.BuyPrice = _T("(Ask)");
        s.SellPrice = _T("(Bid)");
        s.BuyInc = s.SellInc = 0;
        s.BuyStp = s.SellStp = 0;
        s.PriceDef = true;
        frame->PriceAsNum = true;
        // The handler is called directly with the text's address in the LPARAM, as the message
        // carries it.
        frame->OnSettingsChanged(nullptr, reinterpret_cast<LPARAM>(c.mask));
        c.check(*frame);
    }
}

TEST_F(LevelOneSettings, TheHighlightOptionsComeFromTheStockWatchTemplateWithEveryLoad)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    for (const auto& pair : std::map<LPCTSTR, LPCTSTR>{
             {_T("HiliteType"), _T("2")}, {_T("FiniteHilite"), _T("1")}, {_T("HiliteDuration"), _T("4")},
             {_T("HiliteBidAsk"), _T("0")}, {_T("BasedOn"), _T("22")}, {_T("HiliteSellDay"), _T("7")}})
        Write(_T("StockWatch-0"), pair.first, pair.second);
    // These options belong to another window kind's template and are read even when the first
    // argument is false. The values written differ from the defaults a new window starts with.
    frame->LoadOrderEntrySettings(false, 0);
    EXPECT_EQ(frame->HiliteType, 2);
    EXPECT_TRUE(frame->FiniteHilite);
    EXPECT_EQ(frame->HiliteDuration, 4);
    EXPECT_FALSE(frame->HiliteBidAsk);
    EXPECT_EQ(frame->BasedOn, 22);
    // A flag stored as 7 counts as set: it is tested for being non-zero, not for being 1.
    EXPECT_TRUE(frame->HiliteSellDay);
    EXPECT_EQ(frame->Hilite, 3) << "absent: its default";
}

TEST_F(LevelOneSettings, ClosingByTheTraderSavesIntoTheTemplateAndALayoutSaveIntoItsNumber)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    SetWindowValues(*frame);
    // The number passed picks the section: 1 renames the window's section to "OrderEntry-1" and,
    // as the first of a layout, also fills the template.
    frame->SaveSettings(1);
    EXPECT_EQ(frame->SectionName, CString(_T("OrderEntry-1")));
    EXPECT_EQ(Key(_T("OrderEntry-1"), _T("LinkGroup")), "3");
    EXPECT_EQ(Key(_T("OrderEntry-0"), _T("DefAcct")), "DEMO-A2") << "mirrored from the first window";

    // Emptied so that the absent key below proves that saving as number 2 does not mirror.
    WritePrivateProfileString(_T("OrderEntry-0"), nullptr, nullptr, Ini());
    frame->SaveSettings(2);
    EXPECT_EQ(Key(_T("OrderEntry-2"), _T("DefQuantities")), "300,50,-1,1");
    EXPECT_EQ(Key(_T("OrderEntry-0"), _T("DefAcct")), "<absent>");

    CLevelOneFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    // Cleared after the second window is open, so that the template then holds only what its
    // closing writes.
    WritePrivateProfileString(_T("OrderEntry-0"), nullptr, nullptr, Ini());
    second->SectionName = _T("OrderEntry-5");
    second->DefDest = _T("ARCA");
    second->LinkGroup = 6;
    // The window may be gone once this returns and the pending messages are handled, so what
    // follows looks at the file and not at the pointer.
    second->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(Key(_T("OrderEntry-0"), _T("DefDest")), "ARCA");
    EXPECT_EQ(Key(_T("OrderEntry-0"), _T("LinkGroup")), "<absent>");
    // A trader's close updates what new windows inherit; it does not write the section of the
    // window being closed.
    EXPECT_EQ(Key(_T("OrderEntry-5"), _T("DefDest")), "<absent>");

    // A save and close writes its number and its mirror, and the close then
    // leaves the template as the save made it.
    WritePrivateProfileString(_T("OrderEntry-0"), nullptr, nullptr, Ini());
    // Changed after the earlier saves, so finding EDGX under both names shows that this save wrote
    // them.
    frame->DefDest = _T("EDGX");
    frame->SaveAndClose(1);
    qel::gui::PumpPending();
    EXPECT_EQ(Key(_T("OrderEntry-1"), _T("DefDest")), "EDGX");
    EXPECT_EQ(Key(_T("OrderEntry-0"), _T("DefDest")), "EDGX");
    EXPECT_EQ(Key(_T("OrderEntry-1"), _T("LinkGroup")), "3");
}

// A layout restores each window's own default destination: the restored
// window offers it for its symbol.
TEST_F(LevelOneSettings, ARestoredWindowSelectsTheDefaultDestinationItsLayoutKeeps)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    DestRecord(*H.Global, "ZDEF", "ZDEF");
    // Refills the box so that it offers the destination just added; it must be there to be
    // selected.
    frame->FillDestinationBox(CString());
    ASSERT_TRUE(LoadSymbol(*frame, _T("MSFT"))) << H.LogText();
    // A precondition: if the symbol already led to ZDEF, the last check would prove nothing about
    // the layout.
    ASSERT_NE(frame->Form()->GetDestText(), CString(_T("ZDEF")));
    const CString layout = _T("levelone-defdest.lyt");
    H.Global->SaveLayout(layout, false);
    ASSERT_EQ(qel::WideToUtf8(GetPrivateProfileString(_T("OrderEntry-1"), _T("Symbol"), _T(""), layout)), "MSFT");
    // The destination the trader chose for this window, as its file keeps it.
    ASSERT_TRUE(WritePrivateProfileString(_T("OrderEntry-1"), _T("DefDest"), _T("ZDEF"), layout));
    // Taken before the load, which replaces the window that this pointer refers to.
    const int first = frame->SequenceNumber;
    H.Global->LoadLayout(layout);
    CLevelOneFrame* again = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        // The search may still return the old window, so a different sequence number is required.
        // The quote, the form and the destination text come in later steps; waiting for all of
        // them keeps the checks below from running too soon.
        again = dynamic_cast<CLevelOneFrame*>(H.Global->FindWindowOfKind(CLevelOneFrame::Kind));
        return again != nullptr && again->SequenceNumber != first && again->Row().Quote != nullptr
               && again->Form() != nullptr && !again->Form()->GetDestText().IsEmpty();
    })) << H.LogText();
    EXPECT_EQ(again->SectionName, CString(_T("OrderEntry-1")));
    EXPECT_EQ(again->Form()->GetSymbolText(), CString(_T("MSFT")));
    EXPECT_EQ(again->Form()->GetDestText(), CString(_T("ZDEF")));
    DeleteFile(layout);
}

// ------------------------------------------------------ the column chooser

class LevelOneColumnChooser : public LevelOneSettings {
protected:
    // The titles of the quote bar's columns, for a bar that has none yet.
    static void Title(CL1Settings& dialog)
    {
        // In column index order, 26 entries. Entry 5 is "Size", which a test below expects in row
        // 5 of the dialog's list.
        static const LPCTSTR titles[] = {
            _T("Sym"),   _T("Last"),    _T("Chg"),        _T("Bid"),         _T("Ask"),      _T("Size"),
            _T("High"),  _T("Low"),     _T("Vol"),        _T("% Chg"),       _T("Open"),     _T("Last Sz"),
            _T("Alerts"), _T("Updated"), _T("Last Trend"), _T("Quote Trend"), _T("Close"),    _T("Trd/Sz 1"),
            _T("Trd/Sz 2"), _T("Spread"), _T("OpnChg"),   _T("% OpnChg"),    _T("Opg Bid"),  _T("Opg Ask"),
            _T("Bid Sz"), _T("Ask Sz"),
        };
        // Fills gaps only; a title the bar already supplied is kept.
        for (std::size_t i = 0; i < dialog.Titles.size(); ++i)
            if (dialog.Titles[i].IsEmpty())
                dialog.Titles[i] = titles[i];
    }
    // Runs the command with `step` inside the dialog; the dialog's result.
    INT_PTR Choose(CLevelOneFrame& frame, std::function<void(CL1Settings&)> step)
    {
        // Stays -1 if the command never brings up the settings dialog, which tells that apart from
        // a cancel.
        INT_PTR result = -1;
        // Stands in for the modal loop: the program's dialog arrives here, is run with the test's
        // step inside it, and its result goes back to the program as if the user had answered. Any
        // other dialog is cancelled.
        H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
            auto* settings = dynamic_cast<CL1Settings*>(dialog);
            if (settings == nullptr)
                return IDCANCEL;
            Title(*settings);
            result = dlgtest::RunModal(*settings, [&, settings] { step(*settings); });
            return result;
        };
        // SendMessage returns after the command has been handled, and so after the dialog has
        // ended. Only then are the result final and the hook free to go.
        frame.SendMessage(WM_COMMAND, ColumnSettingsCommand);
        H.Global->ModalDialogHook = nullptr;
        return result;
    }
    // The widths of the first columns set on the list, the others hidden.
    static void SetWidths(CLevelOneFrame& frame, std::initializer_list<int> first)
    {
        // The index runs on from the list into the second loop: {60} gives column 0 a width of 60
        // and columns 1 to 25 a width of 0.
        int i = 0;
        for (int width : first)
            frame.QuoteBar().SetColumnWidth(i++, width);
        for (; i < CL1QuoteDlgBar::ColumnCount; ++i)
            frame.QuoteBar().SetColumnWidth(i, 0);
    }
};

TEST_F(LevelOneColumnChooser, CheckingAColumnOfWidthZeroGivesItSeventyAndOkSavesTwice)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // Number 1, so that the save on OK also reaches the template, the second of the two saves
    // checked at the end.
    frame->SectionName = _T("OrderEntry-1");
    // Covers a visible column, a hidden one and a negative width, which must count as hidden as
    // well.
    SetWidths(*frame, {60, 0, 50, -3});
    std::vector<int> opened;
    const INT_PTR result = Choose(*frame, [&](CL1Settings& dialog) {
        // The check marks are noted before any is changed; widths 60, 0, 50, -3 and 0 must open as
        // 1, 0, 1, 0, 0.
        for (int i = 0; i < dialog.m_columns.GetCount(); ++i)
            opened.push_back(dialog.m_columns.GetCheck(i));
        CString title;
        dialog.m_columns.GetText(5, title);
        EXPECT_EQ(title, CString(_T("Size"))) << "in index order";
        dialog.m_columns.SetCheck(1, 1);
        dialog.m_columns.SetCheck(2, 0);
        dialog.m_columns.SetCheck(3, 1);
        dlgtest::Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(opened.size(), 26u);
    EXPECT_EQ(std::vector<int>(opened.begin(), opened.begin() + 5), (std::vector<int>{1, 0, 1, 0, 0}));
    const CL1QuoteDlgBar& bar = frame->QuoteBar();
    EXPECT_EQ(bar.ColumnWidths[0], 60) << "checked with a width: kept";
    EXPECT_EQ(bar.ColumnWidths[1], 70) << "checked with none: 70";
    EXPECT_EQ(bar.ColumnWidths[2], 0) << "unchecked: hidden";
    EXPECT_EQ(bar.ColumnWidths[3], 70);
    EXPECT_TRUE(bar.LayoutChanged);
    // rfind with position 0 finds the text only at the very start, so this is a "starts with"
    // test. The space at its end keeps the last 0 from matching the start of a longer number.
    EXPECT_EQ(Key(_T("OrderEntry-1"), _T("ColWidths")).rfind("60 70 0 70 0 ", 0), 0u);
    EXPECT_EQ(Key(_T("OrderEntry-0"), _T("ColWidths")).rfind("60 70 0 70 0 ", 0), 0u) << "and its mirror";
}

TEST_F(LevelOneColumnChooser, SelectAllClearAllAndCancel)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->SectionName = _T("OrderEntry-2");
    SetWidths(*frame, {60, 0, 50});

    Choose(*frame, [](CL1Settings& dialog) {
        dlgtest::Click(dialog, IDC_L1_SETTINGS_SELECT_ALL);
        dlgtest::Click(dialog, IDOK);
    });
    // Columns 0 and 2 had widths and keep 60 and 50; the hidden ones get 70.
    for (int i = 0; i < CL1QuoteDlgBar::ColumnCount; ++i)
        EXPECT_EQ(frame->QuoteBar().ColumnWidths[i], i == 0 ? 60 : i == 2 ? 50 : 70) << i;

    Choose(*frame, [](CL1Settings& dialog) {
        dlgtest::Click(dialog, IDC_L1_SETTINGS_CLEAR_ALL);
        dlgtest::Click(dialog, IDOK);
    });
    for (int i = 0; i < CL1QuoteDlgBar::ColumnCount; ++i)
        EXPECT_EQ(frame->QuoteBar().ColumnWidths[i], 0) << i;
    EXPECT_GT(frame->QuoteBar().List().GetColumnWidth(CL1QuoteDlgBar::FillerColumn), 0) << "the filler stays";

    // The two OKs above saved into this section and marked the layout as changed. Both traces are
    // removed so that the checks after the cancel speak for the cancel alone.
    WritePrivateProfileString(_T("OrderEntry-2"), nullptr, nullptr, Ini());
    SetWidths(*frame, {60});
    frame->QuoteBar().LayoutChanged = false;
    EXPECT_EQ(Choose(*frame,
                     [](CL1Settings& dialog) {
                         dlgtest::Click(dialog, IDC_L1_SETTINGS_SELECT_ALL);
                         dlgtest::Click(dialog, IDCANCEL);
                     }),
              IDCANCEL);
    EXPECT_EQ(frame->QuoteBar().ColumnWidths[1], 0);
    EXPECT_FALSE(frame->QuoteBar().LayoutChanged);
    EXPECT_TRUE(Section(_T("OrderEntry-2")).empty()) << "nothing saved";
}

// The window may close while its dialog is open (a shutdown): the dialog's
// OK then changes and saves nothing.
TEST_F(LevelOneColumnChooser, AWindowClosedWhileTheDialogIsOpenSavesNothing)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->SectionName = _T("OrderEntry-3");
    WritePrivateProfileString(_T("OrderEntry-3"), nullptr, nullptr, Ini());
    // The id outlives the window. After the hook has run, the frame pointer must not be used, so
    // the lookup below goes by this number.
    const int token = frame->GetFrameId();
    H.Global->ModalDialogHook = [&](CDialog*) -> INT_PTR {
        // Destroys the window from inside its own command and then answers OK, so the command
        // resumes with its frame gone and has to notice that before it applies or saves anything.
        frame->DestroyWindow();
        return IDOK;
    };
    frame->SendMessage(WM_COMMAND, ColumnSettingsCommand);
    H.Global->ModalDialogHook = nullptr;
    EXPECT_EQ(H.Global->FindFrameById(token), nullptr);
    EXPECT_TRUE(Section(_T("OrderEntry-3")).empty());
}

TEST_F(LevelOneColumnChooser, TheDialogIsPictured)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    SetWidths(*frame, {60, 60, 56, 59, 59, 64, 59, 59, 62});
    Choose(*frame, [&](CL1Settings& dialog) {
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, CString(_T("Level I Settings")));
        // Lets pending paint messages run first, so the picture shows the finished dialog.
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(),
                                              qel::Utf8ToWide(PngPath("level-one-settings.png").c_str())));
        // Comparing with the screen makes sense only where a real display shows the window.
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(dialog.GetSafeHwnd()), 0) << "the display shows it as drawn";
        }
        // Cancel, so that taking the picture changes no widths and saves nothing.
        dlgtest::Click(dialog, IDCANCEL);
    });
}

} // namespace
