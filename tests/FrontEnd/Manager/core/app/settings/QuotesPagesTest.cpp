// The "Quotes", "Price Types", "Futures OE" and "Messages" pages in an open
// settings sheet: the values shown and read back, the refusals on leaving
// with the focus on the control, the station's entries, Restore Defaults and
// the enabling rules; quotes-page.png, price-types-page.png,
// futures-page.png, futures-page-eng.png, futures-page-por.png, messages-page.png.
#include "SettingsTestHosts.h"
#include "ValuePageFixture.h"

#include "FrontEnd/Manager/core/app/settings/QuotesPages.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

// Values are addressed by section and key, and these are the sections used most below. A page can
// also write elsewhere, as the quotes page does with FullBrazil.
constexpr LPCTSTR Gen = _T("General"), Foe = _T("OES-Foe"), M = _T("OES-Misc");

using ValuePagesTest = ValuePageFixture;

// Takes the texts in box order, which the price type checks depend on because they address entries
// by index.
std::vector<std::wstring> Entries(CListBox& box)
{
    std::vector<std::wstring> entries;
    for (int i = 0; i < box.GetCount(); ++i) {
        CString text;
        box.GetText(i, text);
        entries.push_back(W(text));
    }
    return entries;
}

} // namespace

// Values go in before Open, which shows them; they come back into the page only through Leave.
// Between the two, the test works on the controls alone.
TEST_F(ValuePagesTest, QuotesShowsItsValuesAndReadsThemBack)
{
    CGsQuotesPg page;
    Prepare(page, page);
    page.Value(Gen, _T("Precision")) = CString(_T("4"));
    page.Value(Gen, _T("VolThousands")) = 0;
    page.Value(Gen, _T("VolThreshold")) = CString(_T("1,000,000"));
    page.Value(Gen, _T("GreekModel")) = 0;
    page.Value(Gen, _T("BinomSteps")) = 30;
    page.Value(Gen, _T("ServerIntRates")) = 1;
    // 35 is not one of the combo's entries, so it appears as edit text with no entry selected,
    // hence the index of -1 below.
    page.VolatilityText = _T("35");
    Open(L"quotes-page.png");
    EXPECT_EQ(Text(1116), L"4");
    EXPECT_EQ(Text(1030), L"35") << "a typed volatility shows as typed";
    EXPECT_EQ(Box(1030).GetCurSel(), -1);
    EXPECT_FALSE(Enabled(1100)) << "the threshold follows its check box";
    EXPECT_FALSE(Enabled(2109)) << "steps only for the binomial model";
    EXPECT_FALSE(Enabled(1268)) << "no interest-rate dialog to open";

    // Checks the box and lets the page apply its enabling rule, which opens the threshold for
    // typing.
    Click(1102);
    EXPECT_TRUE(Enabled(1100));
    page.SetDlgItemText(1100, L"2,500,000");
    // Choosing an entry replaces the typed 35, and leaving the page stores the entry's text, not
    // its index.
    Box(1030).SetCurSel(1);
    page.CheckDlgButton(2321, BST_CHECKED);
    ASSERT_EQ(Leave(), L"");
    EXPECT_EQ(W(page.Text(Gen, _T("VolThreshold"))), L"2,500,000");
    EXPECT_EQ(page.Int(Gen, _T("VolThousands")), 1);
    EXPECT_EQ(page.Int(_T("OES-LevelTwo"), _T("FullBrazil")), 1);
    EXPECT_EQ(page.Int(Gen, _T("BinomSteps")), 30) << "kept, and written, under Black Scholes";
    EXPECT_EQ(W(page.VolatilityText), L"Implied Volatility");
}

// Steps typed under the binomial model stay when the trader goes back to
// Black Scholes: the disabled field still shows them and they are written.
TEST_F(ValuePagesTest, StepsTypedBeforeChoosingBlackScholesAreKept)
{
    CGsQuotesPg page;
    Prepare(page, page);
    // Model 1 is the binomial one, so the steps field starts enabled with 30 in it.
    page.Value(Gen, _T("GreekModel")) = 1;
    page.Value(Gen, _T("BinomSteps")) = 30;
    page.VolatilityText = _T("Server Volatility");
    Open(L"quotes-page.png");
    ASSERT_TRUE(Enabled(2109));
    page.SetDlgItemText(2109, L"50");
    Box(2108).SetCurSel(0);
    // Needed because SetCurSel sends no notice: the enabling rule would not yet have seen the
    // change to model 0.
    page.UpdateDialogControls(&page, FALSE);
    EXPECT_FALSE(Enabled(2109));
    EXPECT_EQ(Text(2109), L"50");
    ASSERT_EQ(Leave(), L"");
    EXPECT_EQ(page.Int(Gen, _T("GreekModel")), 0);
    EXPECT_EQ(page.Int(Gen, _T("BinomSteps")), 50);
}

TEST_F(ValuePagesTest, QuotesShowsTheRestartNoteOnItsOwnLineWithoutCoveringAControl)
{
    CGsQuotesPg page;
    Prepare(page, page);
    page.VolatilityText = _T("Server Volatility");
    Open(L"quotes-page.png");
    // The line break is part of the caption, so the note stays on a line of its own whatever the
    // width.
    EXPECT_EQ(Text(1241), L"Include pre/post-market trades\n(Note: restart required)");
    EXPECT_EQ(OverlappingControls(), std::vector<std::wstring>{});
}

TEST_F(ValuePagesTest, QuotesRefusesAMissingModelStepsOutOfRangeAndNoVolatility)
{
    CGsQuotesPg page;
    Prepare(page, page);
    page.VolatilityText = _T("Server Volatility");
    Open(L"quotes-page.png");
    const std::wstring model = L"General Settings: Please select a Greeks pricing model.";
    const std::wstring steps = L"General Settings: The number of steps must be from 1 to 1,000.";
    const std::wstring volatility = L"General Settings: The volatility must be more than 0.";
    // The page checks the model, then the steps, then the volatility. Steps of 1 and 1000 get
    // through to the volatility refusal, so both ends of the range are accepted, while 0, 1001 and
    // empty are not. In the last case the steps are "abc", yet the volatility is refused: under
    // model 0 the steps are not checked.
    const struct {
        int model;
        const wchar_t *steps, *volatility;
        const std::wstring* refusal;
        UINT focus;
    } cases[] = {
        {-1, L"30", L"Server Volatility", &model, 2108}, {1, L"0", L"20", &steps, 2109},
        {1, L"1001", L"20", &steps, 2109},               {1, L"", L"20", &steps, 2109},
        {1, L"1000", L"0", &volatility, 1030},           {1, L"1", L"-5", &volatility, 1030},
        {0, L"abc", L"x", &volatility, 1030},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << " " << CStringA(c.steps).GetString() << " "
                                        << CStringA(c.volatility).GetString());
        Box(2108).SetCurSel(c.model);
        page.SetDlgItemText(2109, c.steps);
        // Clears any chosen entry first, so that the text set next counts as typed.
        Box(1030).SetCurSel(-1);
        Box(1030).SetWindowText(c.volatility);
        bool focused = false;
        EXPECT_EQ(Leave(c.focus, &focused), *c.refusal);
        EXPECT_TRUE(focused);
    }
    // A refusal leaves the page open and usable, so the same page can now be given valid values
    // and left.
    Box(2108).SetCurSel(1);
    page.SetDlgItemText(2109, L"1000");
    Box(1030).SetWindowText(L"12.5");
    EXPECT_EQ(Leave(), L"");
    EXPECT_EQ(page.Int(Gen, _T("GreekModel")), 1);
    EXPECT_EQ(page.Int(Gen, _T("BinomSteps")), 1000);
    EXPECT_EQ(W(page.VolatilityText), L"12.5");
}

// Offered is static and depends only on the list number and the flags, so no page or window is
// needed, just the strings.
TEST(PriceTypesOffered, FollowTheStation)
{
    using A = CPriceTypesPg::CAllowed;
    A all;
    all.Closing = all.Region = all.Stops = all.ServerStops = all.TrailingStops = all.Opening = all.GoodTill = true;
    // Differs from all in a single flag, so the missing EXT can be put down to that flag.
    A norcastle = all;
    norcastle.Norcastle = true;
    const A none;
    // Ends each entry with a comma, so an empty list gives an empty text and both order and
    // content are compared at once.
    const auto joined = [](const A& a, int list) {
        std::wstring text;
        for (const CString& e : CPriceTypesPg::Offered(list, a))
            text += W(e) + L",";
        return text;
    };
    UseSettingsDialogStrings();
    UseCoreStringsForSettings();
    EXPECT_EQ(joined(all, 0), L"(Last),(Bid),(Ask),(MidBA),MKT,MKT CLO,PEG,(YClo),(OpB),(OpA),MTL,CLO,");
    // Without any flags the list loses MKT CLO, MTL and CLO, and the rest keep their order.
    EXPECT_EQ(joined(none, 0), L"(Last),(Bid),(Ask),(MidBA),MKT,PEG,(YClo),(OpB),(OpA),");
    EXPECT_EQ(joined(all, 1), L"STP,STP LMT,CLO,S-STP,S-STP LMT,T-STP,");
    // Every entry of list 1 depends on a flag, so this list can be empty.
    EXPECT_EQ(joined(none, 1), L"");
    EXPECT_EQ(joined(all, 2), L"DAY,OPG,IOC,GTC,GTX,EXT,NOW,FOK,GTD,");
    EXPECT_EQ(joined(norcastle, 2), L"DAY,OPG,IOC,GTC,GTX,NOW,FOK,GTD,") << "no EXT in the brand";
    EXPECT_EQ(joined(none, 2), L"DAY,IOC,EXT,NOW,FOK,");
}

TEST_F(ValuePagesTest, PriceTypesChecksWhatItsListsHoldAndDropsWhatIsNotOffered)
{
    CPriceTypesPg page;
    // Only plain stops are allowed here. T-STP in list 1 and MTL in list 0 are therefore stored
    // but not offered, and they disappear when the page is left.
    page.Allowed.Stops = true;
    page.Lists[0] = {_T("(Bid)"), _T("MKT"), _T("MTL")};
    page.Lists[1] = {_T("STP LMT"), _T("T-STP")};
    page.Lists[2] = {_T("DAY"), _T("IOC")};
    AddPage(page);
    Open(L"price-types-page.png");
    EXPECT_EQ(Entries(page.Boxes[1]), (std::vector<std::wstring>{L"STP", L"STP LMT"}));
    // Index 1 is (Bid), which was stored, and index 0 is (Last), which was not: checks are matched
    // by text, not by position in the stored list.
    EXPECT_EQ(page.Boxes[0].GetCheck(1), 1);
    EXPECT_EQ(page.Boxes[0].GetCheck(0), 0);
    for (int i = 0; i < page.Boxes[2].GetCount(); ++i)
        page.Boxes[2].SetCheck(i, 0);
    // (Last) is ticked after the others but comes out first, because the list is rebuilt from the
    // box from top to bottom.
    page.Boxes[0].SetCheck(0, 1);
    ASSERT_EQ(Leave(), L"");
    const auto texts = [](const std::vector<CString>& list) {
        std::vector<std::wstring> out;
        for (const CString& e : list)
            out.push_back(W(e));
        return out;
    };
    EXPECT_EQ(texts(page.Lists[0]), (std::vector<std::wstring>{L"(Last)", L"(Bid)", L"MKT"})) << "in box order; MTL not offered";
    EXPECT_EQ(texts(page.Lists[1]), (std::vector<std::wstring>{L"STP LMT"}));
    EXPECT_TRUE(page.Lists[2].empty()) << "no time in force ticked";
}

TEST_F(ValuePagesTest, FuturesDefaultQuantityAndTheMineColumns)
{
    CFoePg page;
    Prepare(page, page);
    page.Value(Foe, _T("AfterAction")) = 2;
    page.Value(Foe, _T("PosChg")) = 1;
    // A quantity of 0 stands for the current position and is shown as that text, not as a digit.
    page.Value(Foe, _T("DefQty")) = 0;
    page.Value(Foe, _T("MineCxl")) = 1;
    page.Value(Foe, _T("DisplayOrders")) = 1;
    page.Value(Foe, _T("LastSzDisplay")) = 2;
    // Records the quantity before the page opens. The later leaves store 25, 0 and 7, yet
    // OriginalQty stays 0.
    page.SaveOriginalQty();
    Open(L"futures-page.png");
    EXPECT_EQ(Text(2262), L"(Current Pos)");
    EXPECT_EQ(Text(1451), L"Leave all fields unchanged");
    EXPECT_FALSE(Enabled(1575));
    EXPECT_FALSE(Enabled(1576));
    ASSERT_EQ(Leave(), L"");
    EXPECT_EQ(page.Int(Foe, _T("DefQty")), 0);
    EXPECT_EQ(page.Int(Foe, _T("MineCxl")), 0) << "set to 0 when the page opens";
    EXPECT_EQ(page.Int(Foe, _T("DisplayOrders")), 0);
    EXPECT_EQ(page.Int(Foe, _T("LastSzDisplay")), 2) << "a hidden control's value travels";

    // Blanks round a number are dropped, and the current position text turns back into 0. The
    // sheet stays open between the rounds.
    const struct {
        const wchar_t* typed;
        int stored;
    } quantities[] = {{L" 25 ", 25}, {L"(Current Pos)", 0}, {L"7", 7}};
    for (const auto& q : quantities) {
        Box(2262).SetWindowText(q.typed);
        ASSERT_EQ(Leave(), L"") << CStringA(q.typed).GetString();
        EXPECT_EQ(page.Int(Foe, _T("DefQty")), q.stored);
    }
    EXPECT_EQ(page.OriginalQty, 0);
    bool focused = false;
    // A number followed by other characters is refused as a whole; it is not cut down to 2.
    Box(2262).SetWindowText(L"2x");
    EXPECT_EQ(Leave(2262, &focused),
        L"Order Entry Settings - Level II: The default quantity must be a whole number or (Current Pos).");
    EXPECT_TRUE(focused);

    // Sends the button's click straight to the page. SendMessage returns only after the handler
    // has run, so the next lines can check the result.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1041, BN_CLICKED), 0);
    EXPECT_EQ(Text(2262), L"10");
    EXPECT_EQ(page.Int(Foe, _T("MineCxl")), 1) << "Restore Defaults, though its box stays disabled";
    ASSERT_EQ(Leave(), L"");
    // Opening the page sets MineCxl to 0, but leaving it does not, so the restored 1 is kept.
    EXPECT_EQ(page.Int(Foe, _T("MineCxl")), 1);
    EXPECT_EQ(page.Int(Foe, _T("AfterAction")), 3);
    EXPECT_EQ(page.Int(Foe, _T("DefQty")), 10);
}

// The futures page's combos, hidden ones too, list their choices, in their
// order, in the language of the resources in use.
TEST_F(ValuePagesTest, FuturesChoicesComeFromTheLanguageModule)
{
    // Each row holds a combo's id and its choices in English and Portuguese. The order matters as
    // much as the words, since the pages store a choice by its index.
    const CComboChoices cases[] = {
        {1573, {L"Joins Bid/Ask", L"Takes Bid/Ask", L"Does Nothing"}, {L"Junta Compra/Venda", L"Toma Compra/Venda", L"Nada"}},
        {1578, {L"Nowhere", L"After the last price", L"In the column header"},
            {L"Em lugar nenhum", L"Apos o ultimo preco", L"No cabecalho da coluna"}},
        {1451, {L"Clear all fields", L"Clear Quantity and Price fields only", L"Leave all fields unchanged",
                   L"Initialize all fields based on default settings"},
            {L"Limpar todos os campos", L"Limpar Quantidade e Preco", L"Deixar todos os campos",
                L"Iniciar todos os campos pelo padrao"}},
        {1453, {L"Symbol field", L"Price field"}, {L"Campo Simbolo", L"Campo Preco"}},
        {1454, {L"Update Quantity field", L"Leave all fields unchanged"}, {L"Atualizar Quantidade", L"Deixar todos os campos"}},
        {1455, {L"Update affected fields", L"Leave all fields unchanged"},
            {L"Atualizar campos afetados", L"Deixar todos os campos"}},
        {2262, {L"(Current Pos)"}, {L"(Pos Atual)"}},
    };
    // Kept before the switch so that it can be put back after each opening.
    const HINSTANCE english = AfxGetResourceHandle();
    const HINSTANCE portuguese = LoadLibrary(L"Verbis_POR");
    ASSERT_NE(portuguese, nullptr);
    CFoePg page;
    Prepare(page, page);
    page.Value(Foe, _T("DefQty")) = 0;
    for (const bool translated : {false, true}) {
        SCOPED_TRACE(translated ? "portuguese" : "english");
        // The second round opens the same page again, so the first sheet is destroyed and its
        // pending messages are handled before the resources change.
        if (sheet.m_hWnd)
            sheet.DestroyWindow();
        qel::gui::PumpPending();
        AfxSetResourceHandle(translated ? portuguese : english);
        Open(translated ? L"futures-page-por.png" : L"futures-page-eng.png");
        // Put back straight after opening: the combos are filled by then, and a failing check
        // below cannot leave the wrong language set for later tests.
        AfxSetResourceHandle(english);
        for (const auto& c : cases)
            EXPECT_EQ(Entries(Box(c.combo)), translated ? c.portuguese : c.english) << c.combo;
        EXPECT_EQ(Text(2262), translated ? L"(Pos Atual)" : L"(Current Pos)") << "no default quantity";
    }
}

TEST_F(ValuePagesTest, FuturesRefusesEachUnchosenComboInOrder)
{
    CFoePg page;
    Prepare(page, page);
    Open(L"futures-page.png");
    const struct {
        UINT id;
        const wchar_t* text;
    } combos[] = {
        {1451, L"Please select action to perform after sending order."},
        {1453, L"Please select field to set focus to after sending order."},
        {1454, L"Please select action to perform when position changes."},
        {1455, L"Please select action to perform when Symbol or Account changes."},
    };
    // All four are cleared at once, so each attempt to leave shows which one is checked first.
    // Choosing an entry in that combo lets the next attempt reach the following one, and after the
    // fourth the page can be left.
    for (const auto& c : combos)
        Box(c.id).SetCurSel(-1);
    for (const auto& c : combos) {
        bool focused = false;
        EXPECT_EQ(Leave(c.id, &focused), std::wstring(L"Order Entry Settings - Level II: ") + c.text);
        EXPECT_TRUE(focused) << c.id;
        Box(c.id).SetCurSel(0);
    }
    EXPECT_EQ(Leave(), L"");
}

TEST_F(ValuePagesTest, MessagesEnableRulesUnitsAndRestoreDefaults)
{
    // Changed before Open so that the label picks it up. The symbol has five characters, one more
    // than the label shows.
    const CUserNumberFormat saved = SetUserCurrencySymbol(_T("EURO€"));
    CMessagesPage page;
    Prepare(page, page);
    page.Value(M, _T("PriceWarnConfirm")) = 1;
    page.Value(M, _T("BelowBid")) = 0.25;
    page.Value(M, _T("AskUnit")) = 1;
    page.PriceInc = 0.05;
    Open(L"messages-page.png");
    // Restored as soon as the page is open, so that the number format does not carry over into
    // other tests.
    SetUserNumberFormat(saved);
    EXPECT_EQ(Text(1262), L"EURO") << "the currency symbol, cut to four characters";
    EXPECT_EQ(Text(1263), L"%");
    EXPECT_NEAR(page.Amounts[0].GetValue(), 0.25, 1e-12);
    EXPECT_DOUBLE_EQ(page.Amounts[0].GetIncAmt(), 0.05);
    // Each row is a check box and the controls that follow it. 1606 starts checked from
    // PriceWarnConfirm, so its four controls are enabled at first and disabled after the click.
    const struct {
        UINT check;
        std::vector<UINT> controls;
    } rules[] = {{1606, {1423, 1424, 1262, 1263}}, {1307, {1425, 1426, 1265, 1266, 1021}}, {1492, {1432, 1264}},
        {1493, {1435, 1267}}, {2167, {2268}}, {2166, {2269}}};
    for (const auto& r : rules) {
        // Read from the page instead of assumed, so the loop tests both directions whether a box
        // starts checked or not. Every box ends up opposite to its start.
        const bool on = page.IsDlgButtonChecked(static_cast<int>(r.check)) == BST_CHECKED;
        for (UINT id : r.controls)
            EXPECT_EQ(page.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE, on) << id;
        Click(r.check);
        for (UINT id : r.controls)
            EXPECT_EQ(page.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE, !on) << id;
    }
    // 1606 is now unchecked: its amounts stay and are written.
    ASSERT_EQ(Leave(), L"");
    EXPECT_EQ(page.Int(M, _T("PriceWarnConfirm")), 0);
    EXPECT_DOUBLE_EQ(page.Double(M, _T("BelowBid")), 0.25);
    EXPECT_EQ(page.Int(M, _T("AskUnit")), 1);

    // 1424 is disabled at this point because 1606 is unchecked, yet its text is still read and
    // refused on leaving.
    page.SetDlgItemText(1424, L"1.5x");
    std::vector<qel::gui::MessageBoxRecord> boxes;
    EXPECT_FALSE(LeavePage(boxes)) << "an amount that is no number";
    page.SetDlgItemText(1424, L"1.5");
    ASSERT_EQ(Leave(), L"");
    EXPECT_DOUBLE_EQ(page.Double(M, _T("AboveAsk")), 1.5);

    // Returns both the check boxes and the amounts to their defaults; the new values are read
    // after the next leave.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1041, BN_CLICKED), 0);
    ASSERT_EQ(Leave(), L"");
    const struct {
        LPCTSTR key;
        int want;
    } defaults[] = {{_T("PriceWarnConfirm"), 1}, {_T("PriceWarnConfirmOpt"), 1}, {_T("TradeMaintCfrm"), 1},
        {_T("MultiCoverConfirm"), 1}, {_T("CxlBox"), 1}, {_T("OrderConfirm"), 0}, {_T("EnableMultOverCfrm"), 0},
        {_T("AskUnit"), 0}};
    for (const auto& d : defaults)
        EXPECT_EQ(page.Int(M, d.key), d.want) << CStringA(d.key).GetString();
    EXPECT_DOUBLE_EQ(page.Double(M, _T("BelowBid")), 0);
    // The loop left 1606 unchecked and 1423 disabled. Restoring PriceWarnConfirm to 1 must enable
    // it again without a click on the box.
    EXPECT_TRUE(page.GetDlgItem(1423)->IsWindowEnabled()) << "the rules follow Restore Defaults";
}
