/*
 * Checks the functions that turn one-character order, trade, account and origin codes, peg types
 * and numeric price types into words and back, and the predicates over such codes. The fixture
 * switches the word source between the built-in texts and the string table of a loaded Portuguese
 * test module. That choice is process-wide state, so it is undone after each fixture test. The
 * predicate test depends on no words and runs without the fixture.
 */
#include "FrontEnd/Manager/framework/controls/GuiCodes.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

#include "ControlsTestSupport.h"

QEL_USE_RESOURCES(ControlsLang);

namespace {

// The test language module as the GUI resource module, or none at all.
class CodeTablesTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a test that set the module cannot leave Portuguese
    // words to the tests after it.
    void TearDown() override { UseModule(false); }

    // Moves the process into or out of the module state. The assertion on a failed load ends this
    // function only, so the calling test goes on and fails at its first Portuguese word.
    void UseModule(bool set)
    {
        if (set) {
            m_module = LoadLibrary(L"ControlsLang_POR");
            ASSERT_NE(m_module, nullptr);
            AfxSetResourceHandle(m_module);
            SetGuiResourceModuleQuery([] { return true; });
        } else {
            // The query and the resource handle are cleared before the library is freed; in the
            // other order a lookup could still reach an unloaded module.
            SetGuiResourceModuleQuery({});
            AfxSetResourceHandle(nullptr);
            if (m_module != nullptr)
                FreeLibrary(m_module);
            // TearDown calls this again whatever the test did, and the null keeps a library from
            // being freed twice.
            m_module = nullptr;
        }
    }

    HINSTANCE m_module = nullptr;
};

} // namespace

TEST_F(CodeTablesTest, EnglishWordsWithoutAResourceModule)
{
    // Each row is checked in both directions, so a pair of functions that disagree on a code fails
    // even if one of them has the right word.
    struct Case {
        CString (*toText)(TCHAR);
        TCHAR (*toCode)(LPCTSTR);
        TCHAR code;
        const wchar_t* word;
    };
    const Case cases[] = {
        {QelGuiOrderSideCodeToString, QelGuiOrderSideStringToCode, 'E', L"SSHRT EX"},
        {QelGuiOrderSideCodeToString, QelGuiOrderSideStringToCode, 'P', L"SELL+"},
        {QelGuiTradeSideCodeToString, QelGuiTradeSideStringToCode, 'C', L"BOT CVR"},
        {QelGuiAcctTypeCodeToString, QelGuiAcctTypeStringToCode, 'P', L"Principal"},
        {QelGuiAcctClassCodeToString, QelGuiAcctClassStringToCode, 'O', L"CTI 1 Member's Own Acct"},
        {QelGuiAcctClassCodeToString, QelGuiAcctClassStringToCode, 'P', L"Portfolio Margin"},
        {QelGuiOriginCodeToString, QelGuiOriginStringToCode, 'N', L"ECN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(W(c.word));
        EXPECT_EQ(W(c.toText(c.code)), c.word);
        EXPECT_EQ(c.toCode(c.word), c.code);
    }
    EXPECT_EQ(W(QelGuiOrderSideCodeToString('X')), L"???");
    EXPECT_EQ(W(QelGuiTradeSideCodeToString('X')), L"???");
    EXPECT_EQ(W(PegTypeToString('X')), L"???");
    EXPECT_EQ(W(QelGuiAcctTypeCodeToString('X')), L"");
    EXPECT_EQ(W(QelGuiAcctClassCodeToString('X')), L"");
    EXPECT_EQ(W(QelGuiOriginCodeToString('X')), L"");
    EXPECT_EQ(QelGuiOrderSideStringToCode(L"buy"), '?') << "sides compare with case";
    EXPECT_EQ(QelGuiTradeSideStringToCode(L"nothing"), '?');
    EXPECT_EQ(QelGuiAcctTypeStringToCode(L""), 0);
    EXPECT_EQ(QelGuiAcctClassStringToCode(L"cash"), 0);
    EXPECT_EQ(QelGuiOriginStringToCode(L"ecn"), 'N') << "origins compare without case";
    EXPECT_EQ(QelGuiOriginStringToCode(L"mARKETmAKER/wHOLESALE"), 'M');
    EXPECT_EQ(PegTypeToChar(L"Mid Market"), 'M');
    EXPECT_EQ(PegTypeToChar(L"mid market"), 0);
}

TEST_F(CodeTablesTest, StringTableWordsWithATestModule)
{
    UseModule(true);
    EXPECT_EQ(W(QelGuiOrderSideCodeToString('B')), L"COMPRA");
    EXPECT_EQ(QelGuiOrderSideStringToCode(L"COMPRA"), 'B');
    EXPECT_EQ(QelGuiOrderSideStringToCode(L"BUY"), '?') << "the English word is not the module's";
    EXPECT_EQ(W(QelGuiOrderSideCodeToString('S')), L"") << "a word the module lacks is empty";
    EXPECT_EQ(QelGuiOrderSideStringToCode(L""), 'S') << "and only the empty text matches it";
    EXPECT_EQ(W(QelGuiTradeSideCodeToString('B')), L"COMPRADO");
    EXPECT_EQ(W(QelGuiAcctClassCodeToString('C')), L"Dinheiro");
    // This class reads the same with the module set as without it, and still maps back to 'P'.
    EXPECT_EQ(W(QelGuiAcctClassCodeToString('P')), L"Portfolio Margin");
    EXPECT_EQ(QelGuiAcctClassStringToCode(L"Portfolio Margin"), 'P');
    EXPECT_EQ(QelGuiOriginStringToCode(L"rede ecn"), 'N');
    EXPECT_EQ(W(PegTypeToString('R')), L"Prim\u00e1rio");
    EXPECT_EQ(W(PriceTypeToString(PriceTypeMkt)), L"MERC");
    // The market word accepted as a typed price is the one PriceTypeToString shows, so it changes
    // with the module and the English MKT stops being valid.
    EXPECT_TRUE(IsValidPrice(L"MERC", false));
    EXPECT_FALSE(IsValidPrice(L"MKT", false));
    EXPECT_EQ(W(QelGuiOriginCodeToString('X')), L"");
}

TEST_F(CodeTablesTest, PegAndPriceWordsAlwaysComeFromTheStringTable)
{
    // No module set: the program's own table, which is English.
    EXPECT_EQ(W(PegTypeToString('T')), L"Best");
    struct Case {
        int priceType;
        const wchar_t* word;
    };
    // The words are not unique: PriceTypeLmtClo and PriceTypeClo both show CLO, so a price type
    // cannot be recovered from its word. Types 0 and 5 have no word and give an empty text.
    const Case cases[] = {
        {PriceTypeMkt, L"MKT"}, {PriceTypeMktClo, L"MKT CLO"}, {5, L""}, {PriceTypeLmtClo, L"CLO"},
        {PriceTypeClo, L"CLO"}, {PriceTypeLmtStp, L"STP"}, {PriceTypeLmtStpLmt, L"STP LMT"},
        {PriceTypePegged, L"PEG"}, {PriceTypeMtl, L"MTL"}, {PriceTypeFunari, L"FUNARI"}, {0, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(W(PriceTypeToString(c.priceType)), c.word) << c.priceType;
    UseModule(true);
    EXPECT_EQ(W(PriceTypeToString(PriceTypeFunari)), L"FUNARI");
    // There is no fall-back to the English word once a module is set.
    EXPECT_EQ(W(PriceTypeToString(PriceTypeMtl)), L"") << "missing in the module";
}

TEST(CodePredicates, SidesPriceTypesStationsAndTimesInForce)
{
    const CString sides = L"BSTCEMPX";
    // The three groups do not overlap, so a short sale (E or T) does not count as a sell. X is in
    // none of them and must fail all three tests.
    const CString buy = L"BCM", sell = L"PS", shorts = L"ET";
    for (int i = 0; i < sides.GetLength(); ++i) {
        const TCHAR side = sides[i];
        EXPECT_EQ(IsBuyOrder(side), buy.Find(side) >= 0) << static_cast<char>(side);
        EXPECT_EQ(IsSellOrder(side), sell.Find(side) >= 0) << static_cast<char>(side);
        EXPECT_EQ(IsShortOrder(side), shorts.Find(side) >= 0) << static_cast<char>(side);
    }
    // Going through the whole range 0 to 30 also catches a type wrongly added to the market group,
    // which is 1 to 4 and 15.
    for (int type = 0; type <= 30; ++type)
        EXPECT_EQ(IsMarketOrder(type), (type >= 1 && type <= 4) || type == 15) << type;
    EXPECT_TRUE(IsTrader('T'));
    EXPECT_FALSE(IsTrader('M'));
    struct Case {
        TCHAR station, required;
        bool valid;
    };
    // Station '*' meets the requirements M and T but not the unknown X. Requirement S is met even
    // by the unknown station X, while T is not met by station T itself.
    const Case cases[] = {
        {'M', 'M', true}, {'*', 'M', true}, {'T', 'M', false}, {'M', 'T', false}, {'*', 'T', true},
        {'T', 'T', false}, {'T', 'S', true}, {'X', 'S', true}, {'*', 'X', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidStationType(c.station, c.required), c.valid)
            << static_cast<char>(c.station) << " for " << static_cast<char>(c.required);
    // The digit counts minutes: '3' gives 3 * 60 = 180 seconds, and '0' gives none.
    EXPECT_EQ(TifCodeToSeconds('3'), 180);
    EXPECT_EQ(TifCodeToSeconds('5'), 300);
    EXPECT_EQ(TifCodeToSeconds('0'), 0);
}
