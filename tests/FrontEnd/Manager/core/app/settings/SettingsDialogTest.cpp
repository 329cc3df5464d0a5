// The settings sheet's round trip: filled from the settings object, OK
// writes every key in its file, section, form and conversion (compared with
// golden files), Cancel writes nothing; the propagation question, the
// permissions, the notices and the multi-instance title bar.
#include "FrontEnd/Manager/core/app/settings/GsGeneralPg.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/core/app/settings/GsNotifPg.h"
#include "FrontEnd/Manager/core/app/settings/MgrPages.h"
#include "FrontEnd/Manager/core/app/settings/OeSettingsSheet.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPages.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/WindowTesting.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "../CoreTestResources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

void UseSettingsStrings();
void UseCoreStringsForSettings();

namespace {

// The program around the sheet: what a test does while the sheet is open,
// and a record of everything the operation asked for.
class CSheetHost : public CSettingsHost {
public:
    // No window is opened here. The edit callback stands for the user's work and Answer for the
    // button that closes the sheet. A sheet of another class makes the reference cast throw, which
    // fails the test.
    INT_PTR DoModalSheet(CPropertySheet& sheet) override
    {
        auto& s = dynamic_cast<COeSettingsSheet&>(sheet);
        ++Runs;
        // Holds the number of pages at each run, not caption texts.
        Captions.push_back(s.GetPageCount());
        if (Edit)
            Edit(s);
        return Answer;
    }
    int AppMessageBox(const CString& text, const CString& caption, UINT style) override
    {
        // The caption is put in front of the text, so a test can tell this kind of box from
        // PlainMessageBox, which records the bare text, and from ShowError, which puts "Error: "
        // in front.
        Boxes.push_back(caption + _T(": ") + text);
        Styles.push_back(style);
        return BoxAnswer;
    }
    void PlainMessageBox(const CString& text) override { Boxes.push_back(text); }
    void ShowError(const CString& text) override { Boxes.push_back(_T("Error: ") + text); }
    CString ProductTitle() const override { return _T("Qel Manager"); }
    const CStationCfg* Station() const override { return StationRecord; }
    bool OptionsPermission() const override { return Options; }
    bool FuturesPermission() const override { return Futures; }
    bool ListOeSwitch() const override { return ListOe; }
    bool MultiSwitch() const override { return Multi; }
    CString LabelSwitch() const override { return Label; }
    // These two numbers come back in the saved file as Mode=4 and Override=2 of OES-HotKeys, and
    // through SetHotKeyModes as the pair (4, 2).
    void GetHotKeyModes(int& mode, int& number) const override { mode = 4, number = 2; }
    void SetHotKeyModes(int mode, int number) override { HotKeys = {mode, number}; }
    // The letter F has the code 70, which is the ToggleHKCode expected in the saved Dravon
    // section.
    void GetToggleFilterHotKey(WORD& code, WORD& modifiers) const override { code = 'F', modifiers = 2; }
    void ReopenLevelTwoWindows() override { ++Reopened; }
    void RecalcOptionValues() override { ++OptionRecalcs; }
    void RecalcAccountItems(bool delta) override { AccountRecalcs.push_back(delta); }
    CString TraderId() const override { return _T("TR7"); }
    CString LayoutFile() const override { return Layout; }
    void SetMainWindowTitle(const CString& title) override { Titles.push_back(title); }
    // An empty mask is recorded too: a save that propagates nothing gives one empty string, while
    // a cancelled sheet leaves the list empty.
    void BroadcastSettingsChanged(const CString& mask) override { Broadcasts.push_back(mask); }

    // Called at every run of the sheet until a test replaces it or sets it to null, so a second
    // ShowSettingsDialog repeats the same edit.
    std::function<void(COeSettingsSheet&)> Edit;
    const CStationCfg* StationRecord = nullptr;
    INT_PTR Answer = IDOK;
    // Yes by default, so a propagation question does not stop the save unless the test sets
    // another answer.
    int BoxAnswer = IDYES;
    bool Options = true, Futures = true, Multi = false, ListOe = false;
    CString Label, Layout;
    int Runs = 0, Reopened = 0, OptionRecalcs = 0;
    std::vector<int> Captions;
    std::vector<CString> Boxes, Titles, Broadcasts;
    std::vector<UINT> Styles;
    std::vector<bool> AccountRecalcs;
    // The start value differs from the (4, 2) that GetHotKeyModes reports, so a missing
    // SetHotKeyModes call shows.
    std::pair<int, int> HotKeys{-9, -9};
};

// The index is the position in the sheet, such as 2 for the general page and 4 for the
// notifications. If the order changes, the cast throws instead of handing out the wrong page.
template <class PAGE> PAGE& Page(COeSettingsSheet& sheet, int index) { return dynamic_cast<PAGE&>(*sheet.GetPage(index)); }

class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first because some tests create real windows and controls later.
        qel::gui::EnsureToolkit();
        UseSettingsStrings();
        UseCoreStringsForSettings();
        UseSettingsDialogStrings();
        // mkdtemp writes the chosen name over the six X characters, so the pattern has to be an
        // array that can be changed and not a string literal.
        char pattern[] = "/tmp/qel-settings-sheet-XXXXXX";
        Folder = mkdtemp(pattern);
        qel::SetWorkingFolder(qel::FromNativePath(Folder));
        Settings.Host = &Host;
        // The folder is still empty, so this loads the defaults. A test that writes an ini file
        // afterwards has to load again if the members should hold its values.
        Settings.LoadGeneral(false);
    }
    void TearDown() override
    {
        qel::SetWorkingFolder(nullptr);
        std::filesystem::remove_all(Folder);
    }
    std::string File(const char* name)
    {
        // Reads the bytes on disk and not through the profile functions. A missing file gives an
        // empty string, and carriage returns are removed so that the expected texts need only \n.
        std::ifstream in(Folder + "/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        std::erase(s, '\r');
        return s;
    }
    bool Exists(const char* name) { return std::filesystem::exists(Folder + "/" + name); }
    // The lines of one section of a file.
    std::string Section(const char* name, const char* section)
    {
        const std::string text = File(name);
        const std::string head = std::string("[") + section + "]\n";
        const std::size_t at = text.find(head);
        if (at == std::string::npos)
            return "<none>";
        // The section ends at the next line that starts with a bracket, and the +1 keeps its last
        // newline. In "[A]\nk=1\n[B]\n" the head has 4 characters and the break is at 7, so 7 + 1
        // - 0 - 4 = 4 characters come back: "k=1\n".
        const std::size_t end = text.find("\n[", at + head.size());
        return text.substr(at + head.size(), end == std::string::npos ? std::string::npos : end + 1 - at - head.size());
    }

    std::string Folder;
    // Declared before Settings, which holds a pointer to it: members are destroyed in reverse
    // order, so the host outlives the settings object.
    CSheetHost Host;
    CSettings Settings;
};

} // namespace

// The defaults of an empty folder, written back by an OK that changes
// nothing: every key in its section and form.
TEST_F(SettingsDialogTest, OkWritesEveryKeyWithItsConversion)
{
    Settings.ShowSettingsDialog();
    ASSERT_EQ(Host.Runs, 1);
    EXPECT_EQ(Host.Captions, std::vector<int>{18}) << "every page but the basket page of manager mode";
    // The text is compared as a whole, so the order of the keys counts as well as their values. A
    // new key has to be added here at the place where it is written.
    EXPECT_EQ(Section("$QelLast.ini", "OES-General"),
        "QtyToClose=-1000\nQtyToInc=1000\nQtyIsClose=0\nQtyToOpen=1000\nPropagate=1\nBuyStp=0\nSellStp=0\n"
        "BuyStpPre=0\nSellStpPre=0\nPriceAsNum=1\nPriceDef=1\nAcctByPos=-1\nTakeJoin=1\nQtyPerSym=0\n"
        "FlatPrice=Long\nBuyInc=0\nSellInc=0\nBuyIncPre=0\nSellIncPre=0\nBuyPrice=(Ask)\nSellPrice=(Bid)\n"
        "BuyPricePre=(Ask)\nSellPricePre=(Bid)\nSoftLmt=10000\nSoftLmtOpt=10000\nQtyInc=100\nPriceInc=0.01\n"
        "PriceIncLR=0\nPriceIncShift=0\nPriceIncLRShift=0\nOptQtyInc=1\nOptPriceInc=0.05\nOptPriceIncLR=0\n"
        "OptPriceIncShift=0\nOptPriceIncLRShift=0\n");
    EXPECT_EQ(Section("$QelLast.ini", "OES-HotKeys"), "Enable=0\nLevelOne=0\nMode=4\nOverride=2\n");
    EXPECT_EQ(Host.HotKeys, std::make_pair(4, 2));
    EXPECT_EQ(Section("$QelLast.ini", "General"),
        "MailSound=0\nMailPopup=0\nMailBeep=0\nMsgWavFile=\nTradeSound=0\nTradePopup=0\nTradeBeep=0\n"
        "TradeWavFile=\nRejectSound=0\nRejectBeep=0\nRejectWavFile=\nAcctStatusSound=0\nAcctStatusBeep=0\n"
        "AcctStatusWavFile=\nMarketOpenSounds=1\nMarketCloseSounds=1\nMarketOpenWavFile=\nMarketCloseWavFile=\n"
        "Precision=2\nShowLastTick=1\nSizeHundreds=1\nVolThousands=1\nVolThreshold=1000000\nParentheses=0\n"
        "MinPrecision=0\nPrePostTrades=1\nL1OddLotTrades=1\nL2Aggregate=0\nBreakOpgHourBar=1\nGreekModel=0\n"
        "BinomSteps=30\nServerIntRates=1\nVolType=1\nVolatility=0\nUnrealPrice=2\nUnrealPrePost=2\nUnrealPost=2\n"
        "UnrealOpt=1\nSymAutoComplete=1\nSymOnLeft=0\nBringToFront=0\nMainWndCtrl=1\nSnapPos=0\nClickDrag=0\n"
        "OeWnd=0\nRowHilite=0\nExitConfirm=1\nAvgPricePrec=4\nUnrealNoQuote=0\nNoOutsideLast=0\nOppDailyPnl=0\n"
        "SaveExitLayout=0\nAutoExit=0\nExitTime=170000\nDeskSound=0\nDeskBox=0\nDeskBeep=0\nDeskWavFile=\n");
    EXPECT_EQ(Section("$QelLast.ini", "Dravon"), "Decimals=1\nToggleHKCode=70\nToggleHKModifier=2\n");
    EXPECT_EQ(Section("$QelLast.ini", "OES-Basket"), "Sym=\nSide=\nAcct=\nDest=\nPrice=\nTif=\nMult=1.00\nDelta=100\n"
        "Round=1\nQuoteBaskets=0\nPriceType=\nStopPrice=\nQty=1\n") << "written in its order, though manager mode never shows the page";
    EXPECT_EQ(Section("$QelLast.ini", "PositionSummary-0"), "RealTime=0\n");
    EXPECT_EQ(Section("$QelGlobal.ini", "General"), "ClassicMode=1\nLanguage=0\nCountryCode=\nDelimiter=,\n");
    EXPECT_EQ(Section("$QelGlobal.ini", "OES-QuickKeys"), "PriceIncs=0.01,0,0,0\nQtyIncs=100,0,0,0\n");
    EXPECT_EQ(Section("$QelValues.ini", "General"), "StartingLayout=\n");
    EXPECT_NE(Section("$QelLast.ini", "OES-Foe"), "<none>");
    EXPECT_NE(Section("$QelLast.ini", "OES-Ooe"), "<none>");
    // One broadcast with an empty mask: the save is announced, but without a changed default
    // nothing is propagated and no question is asked, although Propagate is 1.
    EXPECT_EQ(Host.Broadcasts, std::vector<CString>{CString()});
    EXPECT_TRUE(Host.Boxes.empty());
    EXPECT_EQ(Host.OptionRecalcs, 0);
    EXPECT_TRUE(Host.AccountRecalcs.empty());
}

TEST_F(SettingsDialogTest, PageValuesGoBackThroughTheirConversions)
{
    Host.Edit = [](COeSettingsSheet& sheet) {
        CSettingsValuePages& v = *sheet.m_pValuePages;
        // The number and its unit are two fields on the page but one stored value: 50 with unit 1
        // is saved as -50.
        v.equities.Value(_T("OES-General"), _T("QtyToClose")) = 50;
        v.equities.CloseUnit = 1;
        // The cleared box wins over the selection set in the next line: AcctByPos is saved as -1,
        // not 3.
        v.equities.AcctByPosChecked = FALSE;
        v.equities.Value(_T("OES-General"), _T("AcctByPos")) = 3;
        v.equities.Value(_T("OES-General"), _T("TakeJoin")) = 2;
        // The chosen text is saved as a flag: this one gives QtyIsClose=1, while the default save
        // above writes 0.
        v.equities.PrefillText = _T("Qty if closing pos");
        v.levelTwo.RouteTypeChecked = FALSE;
        v.options.Value(_T("OES-Ooe"), _T("RouteType")) = 4; // ClickUseDest is off
        v.messages.Value(_T("OES-Misc"), _T("BidUnit")) = 2;
        // The thousands separators are dropped on saving, which gives 2500000. The precision below
        // is no number and is saved as 0.
        v.quotes.Value(_T("General"), _T("VolThreshold")) = CString(_T("2,500,000"));
        v.quotes.Value(_T("General"), _T("Precision")) = CString(_T("x"));
        // A typed percentage is saved as a fraction together with a type of its own: 25 gives
        // Volatility=0.25 and VolType=-1.
        v.quotes.VolatilityText = _T("25");
        auto& general = Page<CGsGeneralPg>(sheet, 2);
        // The page counts from 0 and the file from 1, so the first choice is saved as 1.
        general.m_nUnrealPrice = 0;
        general.m_strAvgPricePrec = _T("8");
        auto& notif = Page<CGsNotifPg>(sheet, 4);
        // Selection 3 is saved as 8, which is 1 << 3, and the -1 in the next line, no selection,
        // as 1.
        notif.m_nMarketOpen = 3;
        notif.m_nMarketClose = -1;
    };
    Settings.ShowSettingsDialog();
    const struct {
        const char* file;
        LPCTSTR section;
        LPCTSTR key;
        LPCTSTR want;
    } cases[] = {
        {"$QelLast.ini", _T("OES-General"), _T("QtyToClose"), _T("-50")},
        {"$QelLast.ini", _T("OES-General"), _T("AcctByPos"), _T("-1")},
        {"$QelLast.ini", _T("OES-General"), _T("TakeJoin"), _T("2")},
        {"$QelLast.ini", _T("OES-General"), _T("QtyIsClose"), _T("1")},
        {"$QelLast.ini", _T("OES-LevelTwo"), _T("RouteType"), _T("-1")},
        {"$QelLast.ini", _T("OES-Ooe"), _T("RouteType"), _T("-1")},
        {"$QelLast.ini", _T("OES-Misc"), _T("BidUnit"), _T("2")},
        {"$QelLast.ini", _T("General"), _T("VolThreshold"), _T("2500000")},
        {"$QelLast.ini", _T("General"), _T("Precision"), _T("0")},
        {"$QelLast.ini", _T("General"), _T("VolType"), _T("-1")},
        {"$QelLast.ini", _T("General"), _T("Volatility"), _T("0.25")},
        {"$QelLast.ini", _T("General"), _T("UnrealPrice"), _T("1")},
        {"$QelLast.ini", _T("General"), _T("AvgPricePrec"), _T("8")},
        {"$QelLast.ini", _T("General"), _T("MarketOpenSounds"), _T("8")},
        {"$QelLast.ini", _T("General"), _T("MarketCloseSounds"), _T("1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << CStringA(c.key).GetString());
        // The leading ".\" makes the path relative to the working folder, which SetUp has set to
        // the temporary one.
        const CString file = qel::AnsiToWide((std::string(".\\") + c.file).c_str());
        EXPECT_EQ(std::wstring(GetPrivateProfileString(c.section, c.key, _T("<none>"), file).GetString()),
            std::wstring(c.want));
    }
    // The members took the same values.
    EXPECT_EQ(Settings.QtyToClose, -50);
    EXPECT_EQ(Settings.AcctByPos, -1);
    // File and member differ here on purpose: the file keeps selection 2, while the member is a
    // flag that 2 leaves off.
    EXPECT_FALSE(Settings.TakeJoin) << "only selection 1 sets the flag";
    EXPECT_TRUE(Settings.QtyIsClose);
    EXPECT_EQ(Settings.VolThreshold, 2500000u);
    EXPECT_EQ(Settings.VolType, -1);
    EXPECT_DOUBLE_EQ(Settings.Volatility, 0.25);
    EXPECT_EQ(Settings.UnrealPrice, 1);
    EXPECT_EQ(Settings.AvgPricePrec, 8);
    EXPECT_EQ(Settings.MarketOpenSounds, 8);
    EXPECT_EQ(Host.OptionRecalcs, 1) << "the volatility text changed";
    EXPECT_EQ(Host.AccountRecalcs, std::vector<bool>{false}) << "the unrealised price changed";

    // Shown again: "25" as typed; the server's volatility reads back as type 0.
    CString shown;
    // The text is read before it is overwritten, so it shows what the page was filled with from
    // the saved 0.25 and type -1.
    Host.Edit = [&](COeSettingsSheet& sheet) {
        shown = sheet.m_pValuePages->quotes.VolatilityText;
        sheet.m_pValuePages->quotes.VolatilityText = _T("Server Volatility");
    };
    Settings.ShowSettingsDialog();
    EXPECT_EQ(std::wstring(shown.GetString()), L"25");
    EXPECT_EQ(Settings.VolType, 0);
    EXPECT_EQ(Settings.Volatility, 0);
}

TEST_F(SettingsDialogTest, CancelWritesNothingAndDeletesTheHotKeyCopy)
{
    // Stands for the copy a visited Hot Keys page leaves behind. Only its existence matters in
    // this test, not its content.
    ASSERT_TRUE(WritePrivateProfileString(_T("X"), _T("Y"), _T("1"), _T(".\\$QelHotKey.tmp")));
    Host.Answer = IDCANCEL;
    Host.Edit = [](COeSettingsSheet& sheet) {
        sheet.m_pValuePages->equities.Value(_T("OES-General"), _T("QtyToOpen")) = 5;
        Page<CGsGeneralPg>(sheet, 2).m_nLanguage = 2;
    };
    Settings.ShowSettingsDialog();
    EXPECT_FALSE(Exists("$QelLast.ini"));
    EXPECT_FALSE(Exists("$QelGlobal.ini"));
    EXPECT_FALSE(Exists("$QelValues.ini"));
    EXPECT_FALSE(Exists("$QelHotKey.tmp"));
    EXPECT_EQ(Settings.QtyToOpen, 1000);
    EXPECT_EQ(Settings.Language, 0);
    EXPECT_TRUE(Host.Broadcasts.empty());
    // QtyToOpen was changed and Propagate is on, yet no question appears: Cancel ends the
    // operation before the changes are looked at.
    EXPECT_TRUE(Host.Boxes.empty());
}

// A hot key file that already holds the last command id: the special rows
// the page adds when it opens stay in the file after a Cancel, each with a
// free id of its own.
TEST_F(SettingsDialogTest, CancelKeepsTheAddedSpecialHotKeysWithIdsOfTheirOwn)
{
    HotKeyRows rows;
    // With 12999 in use, taking the highest id plus one would leave the valid range, so the added
    // rows have to be given free ids below it.
    for (int id : {11000, 12999}) {
        auto row = std::make_unique<CHotKeyRow>();
        row->Id = static_cast<std::uint16_t>(id);
        row->Kind = CHotKeyRow::OrderKind;
        row->Key = static_cast<std::uint16_t>(id == 11000 ? 0x70 : 0x71);
        row->Action = 1;
        row->Qty = 100;
        row->PriceBase = _T("MKT");
        rows.push_back(std::move(row));
    }
    ASSERT_TRUE(WriteHotKeyFile(_T(".\\$QelHotKey.dat"), rows));
    Host.Answer = IDCANCEL;
    Host.Edit = [](COeSettingsSheet& sheet) {
        // The windows are really created here, because the special rows are added when the page
        // opens and not when the sheet object is made. A failed ASSERT leaves only this lambda,
        // not the test.
        ASSERT_TRUE(sheet.Create());
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_pValuePages->hotKeys));
        sheet.DestroyWindow();
    };
    Settings.ShowSettingsDialog();
    EXPECT_FALSE(Exists("$QelHotKey.tmp"));
    HotKeyRows kept;
    ASSERT_TRUE(ReadHotKeyFile(_T(".\\$QelHotKey.dat"), kept));
    // More than the two rows written above must be there; otherwise the id checks below would pass
    // without looking at an added row.
    ASSERT_GT(kept.size(), 2u) << "the special rows were added";
    std::set<int> ids;
    for (const auto& row : kept) {
        EXPECT_GE(row->Id, CHotKeyRow::FirstId) << "action " << row->Action;
        EXPECT_LE(row->Id, CHotKeyRow::LastId) << "action " << row->Action;
        // insert reports false in second when the id is already in the set, so a duplicate is
        // caught at its second row.
        EXPECT_TRUE(ids.insert(row->Id).second) << "id " << row->Id << " twice";
    }
}

// A visited Hot Keys page left its rows in the temporary file: OK copies it
// over the hot key file and deletes it; a copy that fails is named.
TEST_F(SettingsDialogTest, OkCommitsTheHotKeyCopyOfAVisitedPageAndNamesAFailedOne)
{
    ASSERT_TRUE(WritePrivateProfileString(_T("X"), _T("Y"), _T("1"), _T(".\\$QelHotKey.tmp")));
    // Setting the flag stands for opening the page. OK goes by this flag and not by whether the
    // temporary file exists, as the second run below shows.
    Host.Edit = [](COeSettingsSheet& sheet) { sheet.m_pValuePages->hotKeys.Visited = true; };
    Settings.ShowSettingsDialog();
    EXPECT_TRUE(Exists("$QelHotKey.dat"));
    EXPECT_FALSE(Exists("$QelHotKey.tmp"));
    EXPECT_TRUE(Host.Boxes.empty());

    std::filesystem::remove(Folder + "/$QelHotKey.dat");
    // The edit still marks the page as visited, but the first OK has deleted the temporary file,
    // so the copy has no source and fails.
    Settings.ShowSettingsDialog(); // no temporary file this time
    EXPECT_FALSE(Exists("$QelHotKey.dat"));
    ASSERT_EQ(Host.Boxes.size(), 1u);
    EXPECT_EQ(std::wstring(Host.Boxes[0].GetString()), L"Error: Could not open .\\$QelHotKey.dat for writing");

    // A page never opened leaves the hot key file alone.
    Host.Boxes.clear();
    // Without the edit the page stays unvisited. The temporary file is still missing, and now that
    // is no error.
    Host.Edit = nullptr;
    Settings.ShowSettingsDialog();
    EXPECT_TRUE(Host.Boxes.empty());
}

TEST_F(SettingsDialogTest, WithoutThePermissionsTheirSectionsStayUntouched)
{
    // The stored 7 is loaded before the permissions are taken away, so the test can tell a section
    // left alone from one written with defaults.
    ASSERT_TRUE(WritePrivateProfileString(_T("OES-Foe"), _T("DefQty"), _T("7"), _T(".\\$QelLast.ini")));
    Settings.LoadGeneral(false);
    Host.Futures = Host.Options = false;
    Host.Edit = [](COeSettingsSheet& sheet) {
        // The page object takes the value even without the permission; the save is what has to
        // leave it out.
        sheet.m_pValuePages->futures.Value(_T("OES-Foe"), _T("DefQty")) = 9;
    };
    Settings.ShowSettingsDialog();
    EXPECT_EQ(Section("$QelLast.ini", "OES-Foe"), "DefQty=7\n");
    // This section was never in the file, so any write without the options permission would create
    // it.
    EXPECT_EQ(Section("$QelLast.ini", "OES-Ooe"), "<none>");
    EXPECT_EQ(Settings.FoeDefQty, 7);
}

TEST_F(SettingsDialogTest, PagesComeInTheTreeOrderWithQuickKeysOnlyWithListOeAndFuturesByTheStation)
{
    for (bool listOe : {false, true})
        for (bool futures : {false, true}) {
            SCOPED_TRACE(testing::Message() << (listOe ? "ListOE" : "no ListOE") << (futures ? ", futures" : ""));
            Host.ListOe = listOe;
            Host.Futures = futures;
            std::vector<std::string> kinds;
            Host.Edit = [&](COeSettingsSheet& sheet) {
                for (int i = 0; i < sheet.GetPageCount(); ++i) {
                    CPropertyPage* page = sheet.GetPage(i);
                    // The first cast that succeeds names the page. A class derived from another
                    // one in this chain would have to be tested before its base, or it would get
                    // the base's name.
                    kinds.push_back(dynamic_cast<CMgrGeneralPg*>(page)    ? "manager"
                                    : dynamic_cast<CMgrHilitePg*>(page)   ? "highlighting"
                                    : dynamic_cast<CGsGeneralPg*>(page)   ? "general"
                                    : dynamic_cast<CGsQuotesPg*>(page)    ? "quotes"
                                    : dynamic_cast<CGsNotifPg*>(page)     ? "notifications"
                                    : dynamic_cast<CGenOesPage*>(page)    ? "equities"
                                    : dynamic_cast<CHotkeysPage*>(page)   ? "hot keys"
                                    : dynamic_cast<COesListingExchPg*>(page) ? "listing exchanges"
                                    : dynamic_cast<COesDestPg*>(page)     ? "destinations"
                                    : dynamic_cast<CPriceTypesPg*>(page)  ? "price types"
                                    : dynamic_cast<CLevelOnePg*>(page)    ? "level one"
                                    : dynamic_cast<CLevelTwoPg*>(page)    ? "level two"
                                    : dynamic_cast<CFoePg*>(page)         ? "futures"
                                    : dynamic_cast<COptionsOePg*>(page)   ? "options"
                                    : dynamic_cast<CQuickOePage*>(page)   ? "quick oe"
                                    : dynamic_cast<COesQuickKeysPg*>(page) ? "quick keys"
                                    : dynamic_cast<COesKeyboardPg*>(page) ? "keyboard"
                                    : dynamic_cast<CMessagesPage*>(page)  ? "messages"
                                    : dynamic_cast<CMiscOesPage*>(page)   ? "miscellaneous"
                                                                          : "other");
                }
            };
            Settings.ShowSettingsDialog();
            // The expected list is built in tree order: futures goes between level two and
            // options, and quick keys between quick oe and keyboard. That gives 17 pages with
            // neither and 19 with both.
            std::vector<std::string> want{"manager", "highlighting", "general", "quotes", "notifications", "equities",
                "hot keys", "listing exchanges", "destinations", "price types", "level one", "level two"};
            if (futures)
                want.push_back("futures");
            want.insert(want.end(), {"options", "quick oe"});
            if (listOe)
                want.push_back("quick keys");
            want.insert(want.end(), {"keyboard", "messages", "miscellaneous"});
            EXPECT_EQ(kinds, want);
        }
}

TEST_F(SettingsDialogTest, DestMapIsLeftAloneWhenTheQuickOePageWasNotShown)
{
    WritePrivateProfileString(_T("OES-QuickOE"), _T("DestMap"), _T("E_NSDQ,"), _T(".\\$QelLast.ini"));
    // Section reads the file from disk, so what the profile functions hold is written out first;
    // the same is done again after the save.
    qel::FlushProfile(_T(".\\$QelLast.ini"));
    // The text is changed on the page object alone. As the page was never opened, the save must
    // not take it, and the stored map has to stay.
    Host.Edit = [](COeSettingsSheet& sheet) { sheet.m_pValuePages->quickOe.DestKeyText = _T("Z_ARCA,"); };
    Settings.ShowSettingsDialog();
    qel::FlushProfile(_T(".\\$QelLast.ini"));
    EXPECT_EQ(Section("$QelLast.ini", "OES-QuickOE").find("DestMap=E_NSDQ,\n") != std::string::npos, true)
        << Section("$QelLast.ini", "OES-QuickOE");
}

// A swipe list made on the sheet routes by market code from the OK on.
TEST_F(SettingsDialogTest, ASwipeListMadeOnTheSheetGetsItsMarketCodes)
{
    Host.Edit = [](COeSettingsSheet& sheet) {
        // The list is handed over to the page's table, so the test does not delete it.
        auto* list = new CStringList;
        list->AddTail(_T("NSDQ"));
        sheet.m_pValuePages->misc.Tables.SwipeLists.SetAt(_T("FAST"), list);
    };
    Settings.ShowSettingsDialog();
    CMapStringToString* codes = nullptr;
    // The map belongs to Settings; the lookup only gives a pointer to it, so nothing is deleted
    // here.
    ASSERT_TRUE(Settings.SwipeDestMaps.Lookup(_T("FAST"), codes));
    CString dest;
    // CINX is not the name in the list: the market code is looked up and leads to the listed
    // destination NSDQ.
    EXPECT_TRUE(codes->Lookup(_T("CINX"), dest));
    EXPECT_EQ(dest, _T("NSDQ"));
}

TEST_F(SettingsDialogTest, QuickKeyIncrementsAreWrittenWithAPointUnderACommaLocale)
{
    // Sets the comma as the decimal sign and the point as the thousands separator. The former
    // format is kept to be put back.
    const CUserNumberFormat saved = SetUserNumberSeparators(_T(","), _T("."));
    CString shown;
    Host.Edit = [&](COeSettingsSheet& sheet) {
        COesQuickKeysPg& keys = sheet.m_pValuePages->quickKeys;
        shown = keys.PriceIncs[0];
        keys.PriceIncs[1] = _T("0,125");
        keys.QtyIncs[2] = 500;
    };
    Settings.ShowSettingsDialog();
    // Put back before the checks, so that reading the results and the tests that follow run under
    // the former format.
    SetUserNumberFormat(saved);
    EXPECT_EQ(std::wstring(shown.GetString()), L"0,01");
    // The file separates the four increments with commas, so a decimal comma would turn 0,125 into
    // two entries. The typed value is therefore written as 0.125, whatever the user's format is.
    EXPECT_EQ(Section("$QelGlobal.ini", "OES-QuickKeys"), "PriceIncs=0.01,0.125,0,0\nQtyIncs=100,0,500,0\n");
    EXPECT_DOUBLE_EQ(Settings.PriceIncs[1], 0.125);
}

// The trailing amount and increment of the Equities page show a stored
// value at six decimals and take typed decimals only, six at most.
TEST_F(SettingsDialogTest, TrailingEditsShowAndTakeAtMostSixDecimals)
{
    WritePrivateProfileString(_T("OES-Misc"), _T("TrailAmt"), _T("0.12345678"), _T(".\\$QelLast.ini"));
    qel::FlushProfile(_T(".\\$QelLast.ini"));
    // SetUp loaded the settings before this file existed, so the stored amount reaches the members
    // only through this second load.
    Settings.LoadGeneral(false);
    // The host keeps just a pointer to it, so it has to live until ShowSettingsDialog has
    // returned.
    CStationCfg station;
    station.Features = 0x10000; // trailing stops
    Host.StationRecord = &station;
    CString shownAmt, typedInc;
    bool left = false;
    std::vector<std::wstring> refusals;
    Host.Edit = [&](COeSettingsSheet& sheet) {
        CGenOesPage& page = sheet.m_pValuePages->equities;
        ASSERT_TRUE(sheet.Create());
        // The window has to be visible, because the keys below go to the control that has the
        // focus.
        sheet.ShowWindow(SW_SHOW);
        ASSERT_TRUE(sheet.SetActivePage(&page));
        page.GetDlgItemText(1336, shownAmt);
        CWnd& inc = *page.GetDlgItem(1360);
        inc.SetFocus();
        // Selects the whole text, so that the first accepted key replaces the old value instead of
        // adding to it.
        inc.SendMessage(EM_SETSEL, 0, -1);
        // The focus may arrive only after some messages have been handled. Typing before that
        // would send the keys elsewhere.
        ASSERT_TRUE(qel::gui::PumpUntil([&] { return ::GetFocus() == inc.m_hWnd; }, 5000));
        // The minus sign and the x are refused, the point is taken once, and of the eight decimals
        // the last two are dropped: 1.234567 remains.
        for (const wchar_t* c = L"-1x.23456789"; *c != 0; ++c) {
            const wchar_t one[2] = {*c, 0};
            // Point and minus are sent as the keys of the number pad. For digits and letters the
            // upper-case character is the key code, so x is sent as X.
            const UINT vk = *c == L'.' ? VK_DECIMAL : *c == L'-' ? VK_SUBTRACT : static_cast<UINT>(std::towupper(*c));
            qel::gui::SimulateKeyStroke(vk, 0, one);
        }
        qel::gui::PumpPending();
        page.GetDlgItemText(1360, typedInc);
        qel::gui::QueueMessageBoxAnswer(IDOK); // a refusal is answered, not waited for
        // Leaving the page makes it check its fields, and the result tells whether it let go. The
        // answer queued above closes a refusal box that would otherwise block the test.
        left = sheet.SetActivePage(0) != FALSE;
        qel::gui::ClearMessageBoxAnswers();
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            refusals.push_back(std::wstring(box.text.GetString()));
        sheet.DestroyWindow();
    };
    Settings.ShowSettingsDialog();
    EXPECT_EQ(std::wstring(shownAmt.GetString()), L"0.123457");
    EXPECT_EQ(std::wstring(typedInc.GetString()), L"1.234567");
    EXPECT_TRUE(left);
    EXPECT_EQ(refusals, std::vector<std::wstring>{});
    EXPECT_DOUBLE_EQ(Settings.TrailInc, 1.234567);
    // The amount was never typed, but the opened page shows it rounded to six decimals and OK
    // takes what is shown: 0.12345678 becomes 0.123457.
    EXPECT_DOUBLE_EQ(Settings.TrailAmt, 0.123457);
    qel::FlushProfile(_T(".\\$QelLast.ini"));
    const std::string misc = Section("$QelLast.ini", "OES-Misc");
    EXPECT_NE(misc.find("TrailInc=1.234567\n"), std::string::npos) << misc;
    EXPECT_NE(misc.find("TrailAmt=0.123457\n"), std::string::npos) << misc;
}

TEST_F(SettingsDialogTest, AChangedLevelTwoPlacementReopensTheLevelTwoWindows)
{
    Host.Edit = [](COeSettingsSheet& sheet) {
        // BuyOnLeft belongs to the same page and section as L2AtTop, so this run shows that the
        // windows are reopened for the placement and not for every Level II change.
        sheet.m_pValuePages->levelTwo.Value(_T("OES-LevelTwo"), _T("BuyOnLeft")) = 1;
    };
    Settings.ShowSettingsDialog();
    EXPECT_EQ(Host.Reopened, 0) << "other Level II options are only broadcast";
    Host.Edit = [](COeSettingsSheet& sheet) {
        sheet.m_pValuePages->levelTwo.Value(_T("OES-LevelTwo"), _T("L2AtTop")) = 1;
    };
    Settings.ShowSettingsDialog();
    // The counter runs over both dialogs, so 1 means that the second one alone reopened the
    // windows.
    EXPECT_EQ(Host.Reopened, 1);
    EXPECT_TRUE(Settings.LevelTwoL2AtTop);
}

// Single-click routing saved off leaves the route type unchosen on the
// Level II page: ticking the box without choosing one keeps the page, and
// the type chosen then is what OK writes.
TEST_F(SettingsDialogTest, RoutingTurnedOnAgainAsksForItsRouteType)
{
    WritePrivateProfileString(_T("OES-LevelTwo"), _T("RouteType"), _T("-1"), _T(".\\$QelLast.ini"));
    qel::FlushProfile(_T(".\\$QelLast.ini"));
    Settings.LoadGeneral(false);
    ASSERT_EQ(Settings.LevelTwoRouteType, -1);
    std::vector<std::wstring> refusals;
    Host.Edit = [&](COeSettingsSheet& sheet) {
        CLevelTwoPg& page = sheet.m_pValuePages->levelTwo;
        ASSERT_TRUE(sheet.Create());
        ASSERT_TRUE(sheet.SetActivePage(&page));
        auto& routeType = *static_cast<CComboBox*>(page.GetDlgItem(1482));
        // The stored -1 shows in two controls: the box is not ticked and the list has no
        // selection. A list left at its first entry would hide that a choice is still missing.
        EXPECT_FALSE(page.IsDlgButtonChecked(1481));
        EXPECT_EQ(routeType.GetCurSel(), -1) << "no route type while routing is off";
        page.CheckDlgButton(1481, BST_CHECKED);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        // The page refuses to be left while the box is ticked without a type, so the sheet stays
        // on it and the choice can be made afterwards.
        EXPECT_FALSE(sheet.SetActivePage(0)) << "the page is kept";
        qel::gui::ClearMessageBoxAnswers();
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            refusals.push_back(std::wstring((box.caption + _T(": ") + box.text).GetString()));
        routeType.SetCurSel(1);
        EXPECT_TRUE(sheet.SetActivePage(0));
        sheet.DestroyWindow();
    };
    Settings.ShowSettingsDialog();
    // Exactly one refusal is expected, so the second attempt, with a type selected, must pass
    // without a box.
    EXPECT_EQ(refusals,
        (std::vector<std::wstring>{L"Order Entry Settings - Level II: Please select single-click route type."}));
    // The saved type is the position in the list, counted from 0: selection 1 is saved as 1, and
    // -1 remains for routing turned off.
    EXPECT_EQ(Settings.LevelTwoRouteType, 1);
    qel::FlushProfile(_T(".\\$QelLast.ini"));
    EXPECT_NE(Section("$QelLast.ini", "OES-LevelTwo").find("RouteType=1\n"), std::string::npos);
}

TEST_F(SettingsDialogTest, MultiInstanceCaptionColoursGoToTheLabelSection)
{
    Host.Multi = true;
    Host.Label = _T("Desk2");
    // The label is set on the host before this call, since the settings ask the host for it. Desk2
    // then becomes the section for the colours and the starting layout.
    Settings.LoadTitleLabel();
    Host.Layout = _T(".\\Layouts\\Morning.lyt");
    Host.Edit = [](COeSettingsSheet& sheet) {
        auto& general = Page<CGsGeneralPg>(sheet, 2);
        general.m_clrActive = RGB(1, 2, 3);
        general.m_clrInactive = RGB(4, 5, 6);
        general.m_nStartChoice = 1;
        general.m_strLayoutPath = _T(".\\Layouts\\Morning.lyt");
    };
    Settings.ShowSettingsDialog();
    // Colours are saved as decimal red, green and blue with spaces between them, so RGB(1, 2, 3)
    // gives "1 2 3".
    EXPECT_EQ(Section("$QelValues.ini", "Desk2"),
        "ActiveColor=1 2 3\nInactiveColor=4 5 6\nStartingLayout=.\\Layouts\\Morning.lyt\n");
    // Without a label the starting layout goes to General. Here that section must not even be
    // created, or instances would share one layout.
    EXPECT_EQ(Section("$QelValues.ini", "General"), "<none>");
    EXPECT_EQ(Settings.ActiveColor, RGB(1, 2, 3));
    ASSERT_EQ(Host.Titles.size(), 1u);
    // The title joins the trader id and the layout's file name without its folder. The space at
    // its end belongs to the expected text.
    EXPECT_EQ(std::wstring(Host.Titles[0].GetString()), L"TR7 - [Morning.lyt] ");
}

TEST_F(SettingsDialogTest, RestartAndCountryCodeNotices)
{
    Host.Edit = [](COeSettingsSheet& sheet) {
        auto& general = Page<CGsGeneralPg>(sheet, 2);
        general.m_nLanguage = 1;
        general.m_strCountryCode = _T("CA");
    };
    Settings.ShowSettingsDialog();
    ASSERT_EQ(Host.Boxes.size(), 2u);
    // This notice comes without a caption and the next one with the product title, so they take
    // different ways through the host.
    EXPECT_EQ(std::wstring(Host.Boxes[0].GetString()),
        L"The application must be restarted for the language change to take effect.");
    EXPECT_EQ(std::wstring(Host.Boxes[1].GetString()),
        L"Qel Manager: New country code will take effect the next time the application is run.");
    EXPECT_EQ(Settings.Language, 1);
    EXPECT_EQ(std::wstring(Settings.CountryCode.GetString()), L"") << "the code in force stays for this run";
    // The file holds CA while the member stays empty: the new code is kept for the next start and
    // not used in this run.
    EXPECT_EQ(Section("$QelGlobal.ini", "General"), "ClassicMode=1\nLanguage=1\nCountryCode=CA\nDelimiter=,\n");

    // Opened again: the page shows the code of the next start, and OK
    // without a change shows nothing and keeps it.
    Host.Boxes.clear();
    CString shown;
    // Reads the field without changing it. The page has to show the waiting CA and not the empty
    // code in force; otherwise this OK would write the empty one back.
    Host.Edit = [&](COeSettingsSheet& sheet) { shown = Page<CGsGeneralPg>(sheet, 2).m_strCountryCode; };
    Settings.ShowSettingsDialog();
    EXPECT_EQ(std::wstring(shown.GetString()), L"CA");
    EXPECT_TRUE(Host.Boxes.empty());
    EXPECT_EQ(Section("$QelGlobal.ini", "General"), "ClassicMode=1\nLanguage=1\nCountryCode=CA\nDelimiter=,\n");
}

TEST_F(SettingsDialogTest, AFileThatCannotBeWrittenIsNamedOnce)
{
    // A folder with the file's name makes every attempt to write the file fail, without any change
    // of permissions.
    std::filesystem::create_directory(Folder + "/$QelValues.ini");
    Settings.ShowSettingsDialog();
    ASSERT_EQ(Host.Boxes.size(), 1u);
    EXPECT_EQ(std::wstring(Host.Boxes[0].GetString()), L"Error: Could not open .\\$QelValues.ini for writing");
    EXPECT_NE(Section("$QelLast.ini", "OES-General"), "<none>") << "the other files are written";
    // The failed file does not hold back the broadcast, since the other settings were saved and
    // are in force.
    EXPECT_EQ(Host.Broadcasts.size(), 1u);
}

TEST_F(SettingsDialogTest, PropagationAsksAndPassesTheMask)
{
    const auto changeQty = [](COeSettingsSheet& sheet) {
        sheet.m_pValuePages->equities.Value(_T("OES-General"), _T("QtyToOpen")) = 200;
    };
    struct Case {
        const char* what;
        int answer;
        bool saved;
        std::vector<CString> broadcasts;
    };
    const Case cases[] = {
        {"Yes saves and propagates", IDYES, true, {CString(_T("1"))}},
        {"No saves without propagating", IDNO, true, {CString()}},
        {"Cancel saves nothing", IDCANCEL, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file of the case before is removed and the member set back, so each case starts with
        // 1000 and the existence of the file speaks for this case alone.
        std::filesystem::remove(Folder + "/$QelLast.ini");
        Settings.QtyToOpen = 1000;
        Host.Boxes.clear();
        Host.Broadcasts.clear();
        Host.BoxAnswer = c.answer;
        Host.Edit = changeQty;
        Settings.ShowSettingsDialog();
        ASSERT_EQ(Host.Boxes.size(), 1u);
        EXPECT_EQ(std::wstring(Host.Boxes[0].GetString()),
            L"Propagation Confirmation: Are you sure you want to propagate the following changes\nto the Order Entry "
            L"windows, overriding their local settings?\n\nQty to open position:  200\n\nChoose 'Yes' to save the "
            L"settings and propagate.\nChoose 'No' to save the settings without propagating.\nChoose 'Cancel' to "
            L"exit without saving.");
        // The low byte of the style holds the buttons and the icon; higher flags, such as the
        // default button, are left open.
        EXPECT_EQ(Host.Styles[0] & 0xFFu, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
        EXPECT_EQ(Exists("$QelLast.ini"), c.saved);
        EXPECT_EQ(Settings.QtyToOpen, c.saved ? 200 : 1000);
        EXPECT_EQ(Host.Broadcasts, c.broadcasts);
    }
    // Without the "Propagate changes" box nothing is asked.
    Host.Boxes.clear();
    Host.Edit = [](COeSettingsSheet& sheet) {
        // The box is turned off in the same run as the quantity changes, so the page's new value
        // of Propagate decides and not the saved one.
        sheet.m_pValuePages->equities.Value(_T("OES-General"), _T("Propagate")) = 0;
        sheet.m_pValuePages->equities.Value(_T("OES-General"), _T("QtyToOpen")) = 300;
    };
    Settings.ShowSettingsDialog();
    EXPECT_TRUE(Host.Boxes.empty());
}

TEST_F(SettingsDialogTest, DescribesEachChangedDefault)
{
    struct Case {
        const char* what;
        std::function<void(CGenOesPage&, CFoePg&)> edit;
        bool futures;
        const wchar_t* line;
        const wchar_t* mask;
    };
    const Case cases[] = {
        {"nothing", [](CGenOesPage&, CFoePg&) {}, true, L"", L""},
        {"closing quantity and unit", [](CGenOesPage& e, CFoePg&) { e.Value(_T("OES-General"), _T("QtyToClose")) = 50; e.CloseUnit = CGenOesPage::UnitPercent; },
            true, L"Qty if closing position:  50 %\n", L"8"},
        {"closing unit", [](CGenOesPage& e, CFoePg&) { e.Value(_T("OES-General"), _T("QtyToClose")) = 50; e.Shown = e.Values; e.ShownCloseUnit = CGenOesPage::UnitPercent; e.CloseUnit = CGenOesPage::UnitShares; },
            true, L"Qty if closing position:  50 shares\n", L"8"},
        {"quantity to open and buy price", [](CGenOesPage& e, CFoePg&) { e.Value(_T("OES-General"), _T("QtyToOpen")) = 200; e.Value(_T("OES-General"), _T("BuyPrice")) = CString(_T("(Bid)")); },
            true, L"Qty to open position:  200\nPrice if buying:  (Bid)\n", L"33"},
        {"increase to balance", [](CGenOesPage& e, CFoePg&) { e.Value(_T("OES-General"), _T("QtyToInc")) = -1; },
            true, L"Qty if increasing pos:  Balance\n", L"4"},
        {"buy stop", [](CGenOesPage& e, CFoePg&) { e.Value(_T("OES-General"), _T("BuyStp")) = 1; e.Value(_T("OES-General"), _T("BuyInc")) = 0.01; e.Value(_T("OES-General"), _T("BuyPrice")) = CString(_T("(Bid)")); },
            true, L"Price if buying:  (Bid) + .01 STP\n", L"32"},
        {"pre-market sell stop of another kind", [](CGenOesPage& e, CFoePg&) { e.Value(_T("OES-General"), _T("SellStpPre")) = 2; },
            true, L"Pre-mkt price if selling:  (Bid) S-STP\n", L"65536"},
        {"prices as numbers", [](CGenOesPage& e, CFoePg&) { e.Value(_T("OES-General"), _T("PriceAsNum")) = 0; },
            true, L"Display price as a number:  No\n", L"128"},
        {"futures quantity", [](CGenOesPage&, CFoePg& f) { f.Value(_T("OES-Foe"), _T("DefQty")) = 5; },
            true, L"Futures quantity:  5\n", L"131072"},
        {"futures quantity without the permission", [](CGenOesPage&, CFoePg& f) { f.Value(_T("OES-Foe"), _T("DefQty")) = 5; },
            false, L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host.Futures = c.futures;
        CString text, mask;
        Host.Edit = [&](COeSettingsSheet& sheet) {
            CSettingsValuePages& v = *sheet.m_pValuePages;
            // The edit runs before the two calls, which compare the page's present values with
            // those it was shown with. That is why the closing unit case first sets Shown to the
            // edited values: only the unit is then left as a difference.
            c.edit(v.equities, v.futures);
            text = Settings.DescribeOeDefaultChanges(v.equities, v.futures);
            mask = Settings.GetOeDefaultChangeMask(v.equities, v.futures);
        };
        // Cancel keeps the edits out of the settings, so every case starts from the same defaults.
        Host.Answer = IDCANCEL;
        Settings.ShowSettingsDialog();
        const std::wstring got = text.GetString();
        if (*c.line == 0) {
            EXPECT_EQ(got, L"");
        } else {
            // The line is searched together with the text before and after it, so an additional
            // changed default in the message would break the match.
            EXPECT_NE(got.find(std::wstring(L"?\n\n") + c.line + L"\nChoose"), std::wstring::npos) << CStringA(text).GetString();
        }
        EXPECT_EQ(std::wstring(mask.GetString()), c.mask);
    }
}

TEST_F(SettingsDialogTest, SwipeListsEditedInTheSheetRebuildTheirDestinationMaps)
{
    // A section is passed as strings that each end with a zero, with one more zero at the end. The
    // \0 written here ends the entry and the literal's own zero ends the list.
    ASSERT_TRUE(WritePrivateProfileSection(_T("OES-SwipeLists"), L"OLD=EDGX\0", _T(".\\$QelGlobal.ini")));
    Settings.LoadSwipeLists();
    CMapStringToString* map = nullptr;
    // Makes sure the map for OLD exists before the sheet runs, so that its absence afterwards is
    // the work of the save.
    ASSERT_TRUE(Settings.SwipeDestMaps.Lookup(L"OLD", map));

    Host.Edit = [](COeSettingsSheet& sheet) {
        auto& lists = sheet.m_pValuePages->misc.Tables.SwipeLists;
        CSettings::CListMap edited;
        auto* fast = new CStringList;
        fast->AddTail(L"ARCA");
        fast->AddTail(L"BATS");
        edited.SetAt(L"FAST", fast);
        // The sheet's table must get lists of its own, because fast is deleted right after this
        // while the table is read later, on OK. The copy also replaces the former content, which
        // removes OLD.
        CopyListMap(edited, lists);
        delete fast;
    };
    Settings.ShowSettingsDialog();
    EXPECT_FALSE(Settings.SwipeDestMaps.Lookup(L"OLD", map)) << "the removed list's map is gone";
    ASSERT_TRUE(Settings.SwipeDestMaps.Lookup(L"FAST", map));
    CString dest;
    // PSEX is not in the list and goes to ARCA, its first entry, while BATS is listed and goes to
    // itself.
    EXPECT_TRUE(map->Lookup(L"PSEX", dest) && dest == L"ARCA");
    EXPECT_TRUE(map->Lookup(L"BATS", dest) && dest == L"BATS");
    EXPECT_EQ(Section("$QelGlobal.ini", "OES-SwipeLists"), "FAST=ARCA,BATS\n");
}
