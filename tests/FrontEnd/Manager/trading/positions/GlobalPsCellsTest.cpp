// The global position summary's cells, its base-currency values, its
// window (size, bars, title, replies, enabling) and the account aliases.
#include "GlobalPsFixture.h"
#include "../ListMouse.h"
#include "../ModelessDialogRun.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/trading/positions/AccountAliasDlg.h"
#include "FrontEnd/Messages/OpeningPositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"

#include <cmath>

namespace {

using pstest::GlobalPsTest;

// Returns null when the account has no entry, because Lookup leaves the pointer as it was. The
// tests dereference the result at once, so the account has to be set up in the cache before this
// is called.
CItemInfo* RiskItem(CGlobal& g, const char* account)
{
    CItemInfo* info = nullptr;
    g.Cache.m_mapItemInfo.Lookup(CString(account), info);
    return info;
}

// Fills the cache first, opens the window, then reads single cells by row and column position. The
// same view is afterwards regrouped by currency for the subtotal, and totalled for the totals row.
TEST_F(GlobalPsTest, CellsOfAccountPositionSubtotalAndTotalsRows)
{
    Account("A2");
    CPositionItemEx& ibm = Position("A2", "IBM", 100);
    ibm.ValueNc = 1234.5;
    ibm.DailyPlNc = -12;
    CPositionItemEx& option = Position("A2", "SPY240119C470", 2, 'O');
    // The option's quote is stored under a key made from the symbol and the instrument type 'O',
    // so the plain symbol alone would not name this record. The values set below are the ones the
    // option row is expected to show in columns 14 and 16 to 18.
    CQuoteInfo& quote = Quote(CStringA(CBaseCache::MakeSymbolKey(CStringA("SPY240119C470"), 'O')));
    quote.Instrument = 'O';
    quote.DaysToExpire = 12;
    qel::quote::PutCall(quote) = 'C';
    qel::quote::StrikePrice(quote) = 470;
    qel::quote::Underlying(quote) = "SPY";
    (void)option;
    // The account's 102 is the sum of its two positions, 100 IBM and 2 options.
    RiskItem(Global, "A2")->SharesBot = 102;
    CGlobalPsView& view = GViewOf(OpenGlobal());
    // Expands the account so that its position rows can be looked up. The call is a toggle, so the
    // row is addressed once only.
    view.ToggleAccount(0);
    const CPosRow* account = view.FindAccountRow(_T("A2"));
    const CPosRow* stock = view.FindPositionRow(CPosRowKey::ForPosition(_T("IBM"), _T("A2"), 'E'));
    const CPosRow* opt = view.FindPositionRow(CPosRowKey::ForPosition(_T("SPY240119C470"), _T("A2"), 'O'));
    // The table below passes these pointers to GetCellText, so a missing row has to stop the test
    // here.
    ASSERT_TRUE(account && stock && opt);
    struct Case {
        const CPosRow* row;
        int position;
        const wchar_t* text;
    };
    // Positions are column numbers. The account name stands on the account row alone, and that row
    // reads "Equity/Options" because it holds both kinds. ValueNc 1234.5 becomes "1,234.50" in
    // column 11, and DailyPlNc -12 becomes "(12.00)" in column 13: negatives go in brackets
    // instead of a minus sign. Columns without a meaning for a stock, such as 16, stay empty.
    const Case cases[] = {
        {account, 1, L"A2"},     {account, 2, L""},   {account, 3, L"Equity/Options"}, {account, 4, L""},
        {account, 6, L""},       {stock, 1, L""},     {stock, 2, L""},                 {stock, 3, L"Equity"},
        {stock, 4, L"EQ"},       {stock, 6, L"IBM"},  {stock, 7, L"100"},              {stock, 8, L"USD"},
        {stock, 11, L"1,234.50"}, {stock, 13, L"(12.00)"}, {stock, 16, L""},            {opt, 3, L"Options"},
        {opt, 4, L"EQ-OPT"},     {opt, 16, L"12"},    {opt, 17, L"C"},                 {opt, 14, L"470"},
        {opt, 18, L"SPY"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.GetCellText(c.row, c.position), CString(c.text)) << c.position << " " << view.GetCellText(c.row, 1).GetString();
    // Long colour on Acct, Alias, Sym and Pos; a day loss in the negative one.
    for (int position : {1, 2, 6, 7})
        EXPECT_EQ(view.GetCellColor(stock, position), view.m_longColor) << position;
    // Column 13 holds the -12 day result and takes the loss colour even though the position itself
    // is long. The currency in column 8 keeps the plain text colour.
    EXPECT_EQ(view.GetCellColor(stock, 13), view.m_negativeColor);
    EXPECT_EQ(view.GetCellColor(stock, 8), view.m_textColor);
    // Subtotals: the label, and under the currency grouping no instrument.
    view.SortByColumn(CGlobalPsView::CurrencyPosition);
    // A subtotal is found by account and currency together. The row pointers taken before the sort
    // are not used from here on.
    const CPosRow* sub = view.FindAccountSubtotal(_T("A2"), _T("USD"));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(view.GetCellText(sub, 1), _T("Total USD"));
    EXPECT_TRUE(view.GetCellText(sub, 3).IsEmpty());
    EXPECT_TRUE(view.GetCellText(sub, 4).IsEmpty());
    EXPECT_TRUE(view.GetCellText(sub, 6).IsEmpty());
    // The totals row shows list positions 10 to 13 only.
    view.ComputeTotals();
    // Comparing the two flags checks both directions: positions 10 to 13 must have text, and every
    // other position must have none.
    for (int position = 0; position < CGlobalPsView::ListColumns; ++position)
        EXPECT_EQ(view.GetCellText(&view.m_totalsRow, position).IsEmpty(), position < 10 || position > 13) << position;
}

// Sets both currencies directly on the record and the view, so that one window serves all the
// pairs.
TEST_F(GlobalPsTest, AccountToBaseRateFollowsPenceAndReadsTheRecordWithoutWritingIt)
{
    struct Case {
        const char* account;
        const wchar_t* base;
        double rate;
    };
    // GBX is pence, so a GBP amount is multiplied by 100 to reach it and by 0.01 on the way back.
    // An empty account currency counts as USD, which gives 1 against a USD base. That case has to
    // come last, because the check after the loop reads what it leaves in the record.
    const Case cases[] = {{"GBP", L"GBX", 100}, {"GBX", L"GBP", 0.01}, {"GBX", L"GBX", 1}, {"", L"USD", 1}};
    Account("ACC");
    CGlobalPsView& view = GViewOf(OpenGlobal());
    for (const Case& c : cases) {
        Account("ACC").BaseCurrency = c.account;
        view.m_baseCurrency = c.base;
        // A new request for each case keeps the count to that case alone. Zero symbols means the
        // rate was settled without asking for a quote.
        CQuoteRqstMsg request;
        EXPECT_DOUBLE_EQ(view.AccountToBaseRate(_T("ACC"), &request), c.rate) << c.account << "->" << CStringA(c.base).GetString();
        EXPECT_EQ(request.GetSymCount(), 0);
    }
    EXPECT_TRUE(Account("ACC").BaseCurrency.IsEmpty()); // not written "USD"
}

// Follows one account through the whole life of a missing rate: no number in the row, a single
// request, no share in the totals, then a converted value once the quote can be used.
TEST_F(GlobalPsTest, AMissingPairIsAskedOnceLeavesTheCellsEmptyThenConverts)
{
    Account("CADACC").BaseCurrency = "CAD";
    Position("CADACC", "SHOP", 10);
    RiskItem(Global, "CADACC")->TotalExposure = 1000;
    RiskItem(Global, "CADACC")->SharesBot = 10;
    // Written before the window opens, since the window takes its base currency from its settings
    // while opening.
    Write(_T("GlobalPosSum-0"), _T("BaseCurrency"), _T("EUR"));
    CGlobalPsFrame* frame = OpenGlobal();
    CGlobalPsView& view = GViewOf(frame);
    EXPECT_EQ(view.m_baseCurrency, _T("EUR"));
    // This pointer is read again after the cache refresh below, so the refresh has to update the
    // row in place and not replace it.
    CPosRow* account = view.FindAccountRow(_T("CADACC"));
    ASSERT_NE(account, nullptr);
    // NaN marks a value still waiting for its rate, which keeps it apart from a true zero. The
    // cell is then left empty.
    EXPECT_TRUE(std::isnan(account->BaseCurValue));
    EXPECT_TRUE(view.GetCellText(account, 10).IsEmpty());
    // One request holds the pair once, however many rows need it.
    CQuoteRqstMsg request;
    view.AccountToBaseRate(_T("CADACC"), &request);
    view.AccountToBaseRate(_T("CADACC"), &request);
    ASSERT_EQ(request.GetSymCount(), 1);
    // The request names the pair as account currency, slash, base currency, with the suffix "@*".
    // The quote that later answers it is stored under "CAD/EUR" without that suffix.
    EXPECT_EQ(request.Syms[0], CStringA("CAD/EUR@*"));
    // The pending row stays out of the totals.
    view.ComputeTotals();
    // Any sum with a NaN in it is NaN, so one pending row would spoil the whole total. Leaving it
    // out gives 0 here, as this account is the only one.
    EXPECT_DOUBLE_EQ(view.m_totalsRow.BaseCurValue, 0);
    // The pair goes live: the next refresh converts at its mid.
    CQuoteInfo& pair = Quote("CAD/EUR");
    // The rate needs a usable quote as well as a mid. With 0.68, the exposure of 1000 becomes 680.
    pair.QuoteUsable = true;
    pair.Mid = 0.68;
    frame->OnCacheRecalculated();
    EXPECT_DOUBLE_EQ(account->BaseCurValue, 680);
    EXPECT_EQ(view.GetCellText(account, 10), _T("680.00"));
    // ComputeTotals is not called again here: the refresh itself must bring the totals row up to
    // date.
    EXPECT_DOUBLE_EQ(view.m_totalsRow.BaseCurValue, 680);
}

// Checks what a window takes from its settings when it opens, then what it writes back, first to
// its own section and then as the default.
TEST_F(GlobalPsTest, OpensAtItsOwnSizeWithTheTitleBarsAndTotalsOfItsSettings)
{
    Account("A1");
    Position("A1", "IBM", 1);
    Write(_T("GlobalPosSum-0"), _T("BaseCurrency"), _T("EUR"));
    CGlobalPsFrame* frame = OpenGlobal();
    ASSERT_NE(frame, nullptr);
    // The size asked for (the offscreen screen may be narrower).
    EXPECT_EQ(frame->RequestedWidth, 1315);
    EXPECT_EQ(frame->RequestedHeight, 540);
    CString title;
    frame->GetWindowText(title);
    EXPECT_NE(title.Find(_T("TR7 - [EUR]")), -1) << CStringA(title).GetString();
    CGlobalPsView& view = GViewOf(frame);
    // 1 puts the totals row at the bottom; -1, used in the copy test, takes it away.
    EXPECT_EQ(view.m_totalRowPos, 1);
    EXPECT_FALSE(frame->StatusBar.IsWindowVisible());
    // Without a base currency the title carries no bracketed part at all, not an empty pair of
    // brackets.
    view.m_baseCurrency.Empty();
    view.ApplyTitle();
    frame->GetWindowText(title);
    EXPECT_EQ(title.Find(_T("[")), -1);
    view.SaveSettings(false);
    const CString bars = Read(frame->SectionName, _T("ControlBars"));
    // The last two values are both 0; the final one belongs to the status bar, which is hidden
    // here.
    EXPECT_EQ(bars.Right(4), _T(",0,0"));
    EXPECT_EQ(Read(frame->SectionName, _T("TotalRowPos")), _T("1"));
    // A save as default is taken only from window 1.
    frame->SectionName = _T("GlobalPosSum-2");
    // A changed theme acts as the marker: were the save as default let through from window 2, this
    // 7 would turn up in section 0.
    view.m_skinTheme = 7;
    view.SaveSettings(true);
    EXPECT_NE(Read(_T("GlobalPosSum-0"), _T("SkinTheme")), _T("7"));
}

// Repair keeps the usable entries in their order and appends the missing columns in ascending
// order.
TEST_F(GlobalPsTest, AColumnOrderThatIsNoPermutationIsRepaired)
{
    Account("A1");
    Position("A1", "IBM", 1);
    Write(_T("GlobalPosSum-0"), _T("TraderCols"), _T("3 0 3 40"));
    CGlobalPsView& view = GViewOf(OpenGlobal());
    // From "3 0 3 40" the 3 and the 0 are kept, while the second 3 is a duplicate and 40 is no
    // column, so both are dropped. The missing 1, 2, 4, 5 and so on follow. From place 4 onwards
    // each column is therefore back at its own index, which the check of place 18 confirms near
    // the end.
    const int expected[] = {3, 0, 1, 2, 4, 5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(view.m_order[static_cast<std::size_t>(i)], expected[i]) << i;
    EXPECT_EQ(view.m_order[18], 18);
}

// "ControlBars" gives the caption and the menu; the status bar stays
// hidden whatever its fourth value says.
TEST_F(GlobalPsTest, ControlBarsHideTheCaptionButNeverShowTheStatusBar)
{
    // Must be in the file before the window opens. Setting the counter to 3 then makes the new
    // window use this section: 0 for the caption, 1 for the menu, and a last 1 for the status bar,
    // which has no effect.
    Write(_T("GlobalPosSum-3"), _T("ControlBars"), _T("0,1,1,1"));
    *Global.KindCounter(173) = 3;
    CGlobalPsFrame* frame = OpenGlobal();
    ASSERT_NE(frame, nullptr);
    // If the window had taken another number, the checks below would test some other section's
    // bars.
    ASSERT_EQ(frame->SectionName, _T("GlobalPosSum-3"));
    EXPECT_EQ(frame->GetStyle() & WS_CAPTION, 0u);
    EXPECT_NE(frame->GetMenu(), nullptr);
    EXPECT_FALSE(frame->ShowStatus);
    EXPECT_FALSE(frame->StatusBar.IsWindowVisible());
}

TEST_F(GlobalPsTest, HandlesOnlyQuoteAndAllocationRepliesAndNoLevelOneOnAnAccountRow)
{
    Account("A1");
    Position("A1", "IBM", 1);
    Position("A1", "MSFT", 2);
    CGlobalPsFrame* frame = OpenGlobal();
    CGlobalPsView& view = GViewOf(frame);
    // Drops boxes recorded earlier, so that the check after the reply sees only what the reply
    // caused. The reply carries a reject reason and still must not raise a box, as this window
    // does not handle its type.
    qel::gui::TakeMessageBoxRecords();
    COpeningPositionMaintRplyMsg reply;
    reply.RejectReasons.push_back(static_cast<MsgRejectReasonsNs::MsgRejectReasons>(1));
    frame->OnReplyMsg(&reply);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    // Records the enabled state instead of changing a menu item. DoUpdate sends the query through
    // the frame, the same way a real menu asks.
    struct Probe : CCmdUI {
        bool on = false;
        void Enable(BOOL bOn) override { on = bOn != FALSE; }
    };
    const auto enabled = [&](UINT id) {
        Probe state;
        state.m_nID = id;
        state.DoUpdate(frame, TRUE);
        return state.on;
    };
    CListCtrl& list = view.GetListCtrl();
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED); // the account row
    EXPECT_FALSE(enabled(gpsum::LevelOneCommand));
    view.ToggleAccount(0);
    // The account row has to be deselected first, because the first selected row decides and the
    // account row stands above its positions.
    list.SetItemState(0, 0, LVIS_SELECTED);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED); // its position
    EXPECT_TRUE(enabled(gpsum::LevelOneCommand));
    // The window's symbol is the first selected row's, with more rows
    // selected too; an account row shows none.
    ASSERT_GE(list.GetItemCount(), 3);
    // The next line reads the symbol through Item, so a null here has to end the test.
    ASSERT_NE(view.RowAt(1)->Item, nullptr);
    const CString first(view.RowAt(1)->Item->Sym);
    EXPECT_EQ(frame->GetSymbol(), first);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(frame->GetSymbol(), first);
    // Rows 0, 1 and 2 are now all selected. The first is the account row, so the symbol is empty
    // although two positions follow it.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(frame->GetSymbol(), CString());
}

// Builds a mix of long, short and foreign-currency positions, shows the window grouped by
// currency, and saves a picture of it.
TEST_F(GlobalPsTest, TheWindowPaintsAccountsSubtotalsPositionsAndTotals)
{
    Account("DEMO-A2");
    Account("DEMO-A3").BaseCurrency = "CAD";
    // Each value is quantity times last price, as in 200 * 185.2 = 37040, and the short position's
    // is negative: -100 * 370.6 = -37060.
    for (const auto& [account, sym, qty, last, value] : std::vector<std::tuple<const char*, const char*, int, double, double>>{
             {"DEMO-A2", "AAPL", 200, 185.2, 37040}, {"DEMO-A2", "MSFT", -100, 370.6, -37060},
             {"DEMO-A3", "SPY", 50, 470.3, 23515}}) {
        CPositionItemEx& p = Position(account, sym, qty);
        p.MarketValue = value;
        p.ValueNc = value;
        p.DailyPl = qty * 0.5;
        p.DailyPlNc = qty * 0.5;
        CQuoteInfo& q = Quote(sym);
        q.QuoteUsable = true;
        q.LastPrice = last;
        q.Description = CString(sym) + _T(" Corp");
    }
    // The exposure adds sizes without their signs, 37040 + 37060 = 74100, while the share count
    // keeps them, 200 - 100 = 100.
    RiskItem(Global, "DEMO-A2")->TotalExposure = 74100;
    RiskItem(Global, "DEMO-A2")->SharesBot = 100;
    RiskItem(Global, "DEMO-A3")->TotalExposure = 23515;
    Global.Settings.AcctAliases.SetAt(_T("DEMO-A3"), _T("Active"));
    CGlobalPsFrame* frame = OpenGlobal();
    ASSERT_NE(frame, nullptr);
    CGlobalPsView& view = GViewOf(frame);
    view.ToggleAccount(0);
    view.SortByColumn(CGlobalPsView::CurrencyPosition);
    frame->MoveWindow(10, 10, 1000, 300);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    // Lets the waiting paint messages run, so that the picture shows a drawn window.
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    // Keeps the path up to and including its last slash, which puts the picture beside the
    // program. With no slash, rfind gives npos, npos + 1 wraps to 0, and the folder is empty.
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide((folder + "global-position-summary.png").c_str())));
    // Comparing with the screen makes sense only where there is a real display; elsewhere the
    // saved picture is the whole check.
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
}

// ------------------------------------------------------------- aliases

TEST_F(GlobalPsTest, TheAliasDialogTrimsAndRefusesEmptyTexts)
{
    // The alias is a CString and not a plain pointer because some cases contain NUL characters,
    // which only a string with a stored length can carry.
    struct Case {
        const wchar_t* account;
        CString alias;
        bool ok;
        const wchar_t* message;
    };
    // What the settings file could not give back as it stands.
    const wchar_t* const unstorable = L"An alias cannot hold line breaks or NUL characters.";
    // The explicit length 4 keeps the NUL in the text; built from the bare literal, the string
    // would end before it and pass as "Bo" or "Bob". The case with NUL at the very end shows that
    // trimming must not quietly remove it. Blanks alone count as empty, for the account as for the
    // alias.
    const Case cases[] = {{L"A1", L" Bob ", true, L""},
                          {L"  ", L"Bob", false, L"Missing account name."},
                          {L"A1", L"   ", false, L"Please enter an alias."},
                          {L"A1", CString(L"Bo\0b", 4), false, unstorable},
                          {L"A1", CString(L"Bob\0", 4), false, unstorable},
                          {L"A1", L"Bo\nb", false, unstorable},
                          {L"A1", L"Bo\rb", false, unstorable}};
    for (const Case& c : cases) {
        CAccountAliasDlg dialog;
        dialog.m_account = c.account;
        dialog.m_alias = c.alias;
        qel::gui::TakeMessageBoxRecords();
        // Queued before Validate, so that a message box is answered at once and does not wait for
        // a user.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        EXPECT_EQ(dialog.Validate(), c.ok);
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        if (c.ok) {
            EXPECT_EQ(dialog.m_alias, _T("Bob"));
            EXPECT_TRUE(boxes.empty());
            // An accepted alias raises no box, which leaves the queued answer unused. It is
            // dropped here so that it cannot pile up with the next case's answer.
            qel::gui::ClearMessageBoxAnswers();
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, CString(c.message));
            EXPECT_EQ(boxes[0].caption, _T("Assign Alias"));
        }
    }
}

// Drives the commands through the view with a replaced dialog, and checks the settings in memory,
// the file and a second open window after the change.
TEST_F(GlobalPsTest, SettingAndRemovingAnAliasRewritesTheSectionAndShowsInEveryWindow)
{
    Account("A1");
    Account("B1");
    Position("A1", "IBM", 1);
    Position("B1", "MSFT", 1);
    CGlobalPsFrame* first = OpenGlobal();
    CGlobalPsFrame* second = OpenGlobal();
    ASSERT_TRUE(first && second && first != second);
    CGlobalPsView& view = GViewOf(first);
    // Takes the place of showing the dialog: it fills in the alias and reports OK, so the command
    // goes on as if the user had confirmed.
    view.DialogRunner = [](CDialog& dialog) {
        static_cast<CAccountAliasDlg&>(dialog).m_alias = _T("Bob");
        return static_cast<INT_PTR>(IDOK);
    };
    // These three members are what a right click leaves behind. Both the enabling and the alias
    // commands work from them, so setting them replaces the mouse.
    view.m_rightClickItem = 0;
    view.m_rightClickSubItem = 1;
    view.m_rightClickAccount = _T("A1");
    EXPECT_TRUE(view.IsAliasCommandEnabled());
    view.OnSetAccountAlias();
    EXPECT_EQ(Global.Settings.GetAccountAlias(_T("A1")), _T("Bob"));
    EXPECT_EQ(GetPrivateProfileString(_T("AcctAlias"), _T("A1"), _T(""), _T(".\\$QelGlobal.ini")), _T("Bob"));
    // The command ran in the first window only, so a correct cell here shows that the change
    // reached the other window.
    const CPosRow* other = GViewOf(second).FindAccountRow(_T("A1"));
    EXPECT_EQ(GViewOf(second).GetCellText(other, 2), _T("Bob"));
    // Sorting and filtering by "Alias".
    view.SortByColumn(2);
    EXPECT_EQ(Listed(view), (std::vector<std::wstring>{L"B1", L"A1"})); // "" before "Bob"
    auto condition = std::make_unique<CFilterItem>();
    condition->Kind = CFilterItem::KindText;
    condition->Text = _T("Bob");
    // The filter takes ownership of the condition. The rows follow it only after RebuildRows, and
    // the same holds when the conditions are deleted below.
    view.Filter.SetCondition(2, std::move(condition));
    view.RebuildRows();
    EXPECT_EQ(Listed(view), (std::vector<std::wstring>{L"A1"}));
    view.Filter.DeleteAllConditions();
    view.RebuildRows();
    view.OnRemoveAccountAlias();
    EXPECT_TRUE(Global.Settings.GetAccountAlias(_T("A1")).IsEmpty());
    EXPECT_EQ(GetPrivateProfileString(_T("AcctAlias"), _T("A1"), _T("<none>"), _T(".\\$QelGlobal.ini")),
              _T("<none>"));
    // Without a right-clicked cell both commands are disabled.
    view.m_rightClickSubItem = -1;
    EXPECT_FALSE(view.IsAliasCommandEnabled());
}

// Set Account Alias from a right-clicked position row: the dialog shows the
// row's account read-only, and the alias typed between blanks is stored and
// shown on the account row without them.
TEST_F(GlobalPsTest, TheAliasDialogOfAPositionRowNamesItsAccountAndStoresTheTrimmedAlias)
{
    Account("A1");
    Position("A1", "IBM", 100);
    CGlobalPsFrame* frame = OpenGlobal();
    ASSERT_NE(frame, nullptr);
    CGlobalPsView& view = GViewOf(frame);
    view.ToggleAccount(0);
    const CPosRow* ibm = view.FindPositionRow(CPosRowKey::ForPosition(_T("IBM"), _T("A1"), 'E'));
    ASSERT_NE(ibm, nullptr);
    // The click goes to the centre of the row as it is listed now, so the account has to be
    // expanded before this.
    const CPoint at = pstest::ItemCentre(view.GetListCtrl(), ibm->ListIndex);
    // Answers the popup menu without choosing a command, and has to be queued before the clicks
    // that open it. The clicked cell stays remembered, which is what enables the alias command
    // afterwards.
    qel::gui::QueuePopupMenuAnswer(0);
    view.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    view.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    qel::gui::ClearPopupMenuAnswers();
    qel::gui::TakePopupMenuRecords();
    ASSERT_TRUE(view.IsAliasCommandEnabled());

    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    trading_test::ModelessDialogRun run;
    // The lambda runs against the open dialog, so the checks and the typing use its real controls.
    // It ends with OK, after which the command stores the alias.
    ASSERT_TRUE(run.Run<CAccountAliasDlg>(Global, view, CGlobalPsView::IdSetAlias, CAccountAliasDlg::IDD,
                                          [&](CAccountAliasDlg& dialog) {
        CString caption, account;
        dialog.GetWindowText(caption);
        dialog.m_accountEdit.GetWindowText(account);
        EXPECT_EQ(caption, _T("Account Alias"));
        EXPECT_EQ(account, _T("A1"));
        EXPECT_NE(dialog.m_accountEdit.GetStyle() & ES_READONLY, 0u);
        dialog.m_aliasEdit.SetWindowText(_T("  Desk One  "));
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(),
                                              qel::Utf8ToWide((folder + "account-alias-dialog.png").c_str())));
        EXPECT_TRUE(run.PressOk(dialog));
    }));
    EXPECT_EQ(view.GetCellText(view.FindAccountRow(_T("A1")), 2), _T("Desk One"));
    EXPECT_TRUE(view.GetCellText(ibm, 2).IsEmpty()) << "the alias shows on the account row only";
    // The file holds the trimmed text as well, so a later start reads the alias without the
    // blanks.
    EXPECT_EQ(GetPrivateProfileString(_T("AcctAlias"), _T("A1"), _T("<none>"), _T(".\\$QelGlobal.ini")),
              _T("Desk One"));
}

TEST_F(GlobalPsTest, AnAliasEntryWithoutAnAccountIsSkippedAndTheOthersShow)
{
    // A profile section is a list of entries ended by an extra NUL. The literal writes one after
    // "A1=Bob", and the one that C++ adds to every string literal closes the list. The first entry
    // has nothing before its "=".
    ASSERT_TRUE(WritePrivateProfileSection(_T("AcctAlias"), L"=Nobody\0A1=Bob\0", _T(".\\$QelGlobal.ini")));
    Global.Settings.LoadAccountAliases();
    EXPECT_EQ(Global.Settings.AcctAliases.GetCount(), 1);
    Account("A1");
    Position("A1", "IBM", 1);
    CGlobalPsView& view = GViewOf(OpenGlobal());
    EXPECT_EQ(view.GetCellText(view.FindAccountRow(_T("A1")), 2), _T("Bob"));
}

TEST_F(GlobalPsTest, ALongAliasShowsItsFirst255Characters)
{
    Account("A1");
    Position("A1", "IBM", 1);
    // Put straight into the map, past the dialog and the file, so the cut to 255 is made when the
    // cell text is produced.
    Global.Settings.AcctAliases.SetAt(_T("A1"), CString(_T('x'), 300));
    CGlobalPsView& view = GViewOf(OpenGlobal());
    EXPECT_EQ(view.GetCellText(view.FindAccountRow(_T("A1")), 2).GetLength(), 255);
}

} // namespace

namespace {

using GlobalPsCopyTest = pstest::GlobalPsTest;

// Both accounts stay collapsed, so the list has exactly two rows, one of which is then left out of
// the selection.
TEST_F(GlobalPsCopyTest, CopyTakesTheTitlesTheTotalsAndTheSelectedRowsOfTheShownColumns)
{
    Account("A2");
    Account("A3");
    Position("A2", "IBM", 100);
    Position("A3", "MSFT", -50);
    CGlobalPsView& view = GViewOf(OpenGlobal());
    CListCtrl& list = view.GetListCtrl();
    ASSERT_EQ(list.GetItemCount(), 2);
    list.SetColumnWidth(2, 0); // "Alias" hidden
    view.SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    list.SetItemState(0, 0, LVIS_SELECTED);
    const CString text = view.CopyText();
    std::vector<CString> lines;
    // Splits the text at each line break. When no further break is found, the rest becomes the
    // last line and -1 ends the loop. A break at the very end would add an empty line, so the
    // count of three also shows that there is none.
    for (int at = 0; at >= 0;) {
        const int end = text.Find(_T("\r\n"), at);
        lines.push_back(end < 0 ? text.Mid(at) : text.Mid(at, end - at));
        at = end < 0 ? -1 : end + 2;
    }
    ASSERT_EQ(lines.size(), 3u); // titles, totals (shown at the bottom by default), one row
    EXPECT_GE(lines[0].Find(_T("Acct\t")), 0);
    EXPECT_LT(lines[0].Find(_T("Alias")), 0);
    EXPECT_GE(lines[2].Find(view.GetCellText(view.RowAt(1), 1)), 0);
    // The tab after the name stops it from matching merely the start of a longer text.
    EXPECT_LT(lines[2].Find(view.GetCellText(view.RowAt(0), 1) + _T("\t")), 0);
    view.m_totalRowPos = -1;
    // Replacing the break with itself changes nothing but returns how many there are. One break
    // means two lines, the titles and the selected row, now that the totals are off.
    EXPECT_EQ(view.CopyText().Replace(_T("\r\n"), _T("\r\n")), 1);
}

} // namespace

namespace {

// Shared start for the filter and command tests: two listed accounts, and a way to ask the view
// whether a command is enabled.
class GlobalPsFilterCommandTest : public pstest::GlobalPsTest {
protected:
    // Accounts A2 (long IBM) and A3 (short MSFT), both listed.
    CGlobalPsView& OpenTwoAccounts()
    {
        Account("A2");
        Account("A3");
        Position("A2", "IBM", 100);
        Position("A3", "MSFT", -50);
        CGlobalPsFrame* frame = OpenGlobal();
        EXPECT_NE(frame, nullptr);
        CGlobalPsView& view = GViewOf(frame);
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_EQ(Listed(view).size(), 2u);
        return view;
    }
    // The command's enabled state as the view's update handler sets it.
    static bool Enabled(CGlobalPsView& view, UINT id)
    {
        struct Probe : CCmdUI {
            bool on = false;
            void Enable(BOOL bOn) override { on = bOn != FALSE; }
        } state;
        state.m_nID = id;
        // Asks the view directly, not the frame. With FALSE, a command that has no update handler
        // is left alone, so it reads as disabled because the flag starts as false.
        state.DoUpdate(&view, FALSE);
        return state.on;
    }
};

TEST_F(GlobalPsFilterCommandTest, AddReplaceFilterTakesAnAccountRowsCellAndDetailsOpensTheMonitorOfAPosition)
{
    CGlobalPsView& view = OpenTwoAccounts();
    // Sets all four right-click members together, so that no field of an earlier click remains. A
    // null row stands for a click outside the rows.
    const auto rightClick = [&](const CPosRow* row, int position) {
        view.m_rightClickItem = row != nullptr ? row->ListIndex : -1;
        view.m_rightClickSubItem = position;
        view.m_rightClickAccount = row != nullptr ? CString(row->Item->Acct) : CString();
        view.m_rightClickOnAccount = row != nullptr && row->IsAccountRow;
    };
    const auto enabled = [&](UINT id) { return Enabled(view, id); };

    // A position row's cell offers no condition.
    view.ToggleAccount(view.FindAccountRow(_T("A3"))->ListIndex);
    const CPosRow* msft = view.FindPositionRow(CPosRowKey::ForPosition(_T("MSFT"), _T("A3"), 'E'));
    ASSERT_NE(msft, nullptr);
    rightClick(msft, 1);
    EXPECT_FALSE(enabled(CGlobalPsView::IdAddReplaceFilter));
    // Called although the command is disabled, to show that the handler itself also refuses a
    // position row.
    view.OnAddReplaceFilter();
    EXPECT_TRUE(view.Filter.Conditions().empty());

    // Details of the selected position opens a trade monitor from its template.
    const int frames = static_cast<int>(Global.Frames.GetCount());
    view.GetListCtrl().SetItemState(msft->ListIndex, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(enabled(CGlobalPsView::IdDetails));
    view.OnDetails();
    EXPECT_EQ(static_cast<int>(Global.Frames.GetCount()), frames + 1);
    // The position is deselected first, so that the account row is the only one left to decide
    // whether Details is enabled.
    view.GetListCtrl().SetItemState(msft->ListIndex, 0, LVIS_SELECTED);
    view.GetListCtrl().SetItemState(view.FindAccountRow(_T("A2"))->ListIndex, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_FALSE(enabled(CGlobalPsView::IdDetails)); // an account row has no symbol

    // The "Acct" cell of A2's row: only A2 stays listed.
    rightClick(view.FindAccountRow(_T("A2")), 1);
    EXPECT_TRUE(enabled(CGlobalPsView::IdAddReplaceFilter));
    view.OnAddReplaceFilter();
    ASSERT_NE(view.Filter.GetCondition(1), nullptr);
    EXPECT_TRUE(view.Filter.IsModified());
    const auto rows = Listed(view);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], std::wstring(view.GetCellText(view.FindAccountRow(_T("A2")), 1).GetString()));
}

TEST_F(GlobalPsFilterCommandTest, AddEditFilterEditsTheOfferedColumnsInTheConditionDialog)
{
    CGlobalPsView& view = OpenTwoAccounts();
    // Places the remembered click two pixels inside the header item, which is how the filter
    // commands learn the column they apply to.
    const auto clickHeader = [&](int position) {
        CRect item;
        view.m_header.GetItemRect(position, &item);
        view.HeaderClick = CPoint(item.left + 2, item.top + 2);
    };
    const auto enabled = [&](UINT id) { return Enabled(view, id); };
    std::vector<CString> titles;
    pstest::ConditionDialogInput input{CString(), CString(), _T("A3")};
    // The dialog is run with prepared input and its title is collected, so an empty list of titles
    // proves that no dialog was opened.
    view.DialogRunner = [&](CDialog& dialog) { return pstest::RunConditionDialog(dialog, &view, input, titles); };

    // Which columns the menu edits.
    for (int position = 0; position <= CGlobalPsView::FillerPosition; ++position) {
        clickHeader(position);
        const bool offered = position == 1 || position == 2 || position == 3 || position == 5 || position == 7
                             || position == 8 || (position >= 10 && position <= 13);
        EXPECT_EQ(enabled(ID_FILTER_ADD_EDIT), offered) << position;
    }
    clickHeader(6);
    // Sent past the disabled menu item: the command must do nothing for column 6 even then.
    view.SendMessage(WM_COMMAND, ID_FILTER_ADD_EDIT);
    EXPECT_TRUE(titles.empty()) << "Sym is not edited from the menu";

    // Acct offers the accounts: ticking A3 lists its row alone.
    clickHeader(1);
    view.SendMessage(WM_COMMAND, ID_FILTER_ADD_EDIT);
    ASSERT_EQ(titles.size(), 1u) << "the dialog is shown";
    EXPECT_EQ(titles[0], _T("Acct"));
    const CFilterItem* acct = view.Filter.GetCondition(1);
    ASSERT_NE(acct, nullptr);
    EXPECT_TRUE(acct->HasListValue(_T("A3")));
    EXPECT_EQ(Listed(view), std::vector<std::wstring>{L"A3"});
    EXPECT_TRUE(enabled(ID_FILTER_REMOVE));
    // The header click still points at Acct, so this removes the condition just made and both
    // accounts are listed again.
    view.SendMessage(WM_COMMAND, ID_FILTER_REMOVE);
    EXPECT_EQ(Listed(view).size(), 2u);
}

} // namespace

namespace {

TEST_F(GlobalPsTest, AWheelScrollAsksForTheTotalsListsResync)
{
    for (const char* account : {"A1", "A2", "A3"}) {
        Account(account);
        Position(account, "IBM", 100);
    }
    CGlobalPsFrame* frame = OpenGlobal();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(20, 20, 500, 260);
    frame->ShowWindow(SW_SHOW);
    CGlobalPsView& view = GViewOf(frame);
    ASSERT_GT(view.GetListCtrl().GetItemCount(), 0);
    // The braces make a list of one element with the value 1: exactly one resync request is
    // expected from the wheel, carrying that parameter.
    EXPECT_EQ(pstest::ResyncsAfterWheel(view), std::vector<WPARAM>{1});
}

TEST_F(GlobalPsTest, TheTotalsRowScrollsSidewaysWithTheRows)
{
    for (const char* account : {"A1", "A2", "A3"}) {
        Account(account);
        Position(account, "IBM", 100);
    }
    // The columns add up to 14 + 7 * 150 = 1064 pixels, more than the 500 of the window, so there
    // is something to scroll sideways. Written before opening, as the widths are read then.
    Write(_T("GlobalPosSum-0"), _T("TraderWidths"), _T("14 150 150 150 150 150 150 150"));
    CGlobalPsFrame* frame = OpenGlobal();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(20, 20, 500, 260);
    frame->ShowWindow(SW_SHOW);
    qel::gui::PumpPending();
    CGlobalPsView& view = GViewOf(frame);
    ASSERT_GT(view.GetListCtrl().GetItemCount(), 0);
    ASSERT_NE(frame->TotalsBar.List.GetSafeHwnd(), nullptr);
    pstest::ExpectTotalsFollowSidewaysScroll(view, view.GetListCtrl(), frame->TotalsBar.List, 4);
}

} // namespace

namespace {

// A double click on a divider fits the column to its widest cell text in
// either window (the rows are painted by the view, so the list itself has
// no texts to size by), and the totals row's column follows.
TEST_F(GlobalPsTest, ADividerDoubleClickFitsTheColumnToItsTextsInBothWindows)
{
    Account("A1");
    Position("A1", "IBM", 100);
    Account("ACCOUNT-OF-A-LONG-NAME");
    Position("ACCOUNT-OF-A-LONG-NAME", "A-SYMBOL-OF-A-LONG-NAME", 100);
    // Column 1 starts at 20 pixels in both windows, too narrow for the long names, so that fitting
    // has to widen it.
    Write(_T("PositionSummary-0"), _T("TraderWidths"), _T("20 20"));
    Write(_T("GlobalPosSum-0"), _T("TraderWidths"), _T("14 20"));
    CPositionSummaryFrame* summary = Open();
    CGlobalPsFrame* global = OpenGlobal();
    ASSERT_NE(summary, nullptr);
    ASSERT_NE(global, nullptr);
    // The lists are held by reference and the fitted width as a function, so that it is measured
    // after the window is shown and clicked, not when the table is built.
    struct Case {
        const char* window;
        const char* picture;
        CFrameWnd* frame;
        CListCtrl& list;
        CListCtrl& totals;
        std::function<int()> fitted;
    };
    CPositionSummaryView& own = ViewOf(summary);
    CGlobalPsView& all = GViewOf(global);
    const Case cases[] = {
        {"position summary, Sym", "PositionSummaryFittedColumn.png", summary, own.GetListCtrl(), summary->TotalsBar.List,
         [&] { return own.GetAutoColumnWidth(1); }},
        {"global position summary, Acct", "GlobalPsFittedColumn.png", global, all.GetListCtrl(), global->TotalsBar.List,
         [&] { return all.GetAutoColumnWidth(1); }},
    };
    int top = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        c.frame->MoveWindow(20, top, 700, 300);
        top += 320;
        // Raises the window above the others without moving or resizing it, before the double
        // click.
        c.frame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        c.frame->ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        ASSERT_EQ(c.list.GetColumnWidth(1), 20);
        pstest::DoubleClickDivider(c.list, 1);
        const int fitted = c.fitted();
        // Well above the 20 the column started with, so a measurement that found no texts would
        // not pass.
        EXPECT_GT(fitted, 100) << "the long text measured";
        EXPECT_TRUE(qel::gui::PumpUntil([&] { return c.list.GetColumnWidth(1) == fitted; }, 3000))
            << "the column is " << c.list.GetColumnWidth(1) << " pixels wide, " << fitted << " fit its texts";
        ASSERT_NE(c.totals.GetSafeHwnd(), nullptr);
        // The totals are a list of their own and take over the width separately, so this waits for
        // them in turn instead of reading the width once.
        EXPECT_TRUE(qel::gui::PumpUntil([&] { return c.totals.GetColumnWidth(1) == fitted; }, 3000))
            << "the totals row's column follows";
        EXPECT_TRUE(pstest::Grab(*c.frame, c.picture));
    }
}

} // namespace
