// The position summary's rows over a cache of accounts and positions: the
// row keys, the load with its progress repaint, pushed positions, the
// Spreads tab, PosOnly, the quote binding, and the member rows the cache
// frees under an expanded spread.
#include "PositionSummaryFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Manager/core/cache/WideKey.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

namespace {

using pstest::PositionSummaryTest;

TEST(PositionRowKeys, KeepTheirFieldsApartAndReadSpreadAccountsOfAnyLength)
{
    // Joined by "-" these two would be one key.
    EXPECT_FALSE(CPosRowKey::ForPosition(_T("A-B"), _T("C"), 'E') == CPosRowKey::ForPosition(_T("A"), _T("B-C"), 'E'));
    EXPECT_TRUE(CPosRowKey::ForPosition(_T("IBM"), _T("A123"), 'E') == CPosRowKey::ForPosition(_T("IBM"), _T("A123"), 'E'));
    // Even with the same text, an empty account and instrument 0, a spread key and a position key
    // must differ, so the kind of row counts in the comparison.
    EXPECT_FALSE(CPosRowKey::ForSpread(_T("X")) == CPosRowKey::ForPosition(_T("X"), _T(""), 0));
    CString account;
    // The account is what stands between "_C_" and the last underscore: "IBM_C_ACC1_7" gives
    // "ACC1".
    EXPECT_TRUE(SpreadKeyAccount(_T("IBM_C_ACC1_7"), account));
    EXPECT_EQ(account, _T("ACC1"));
    // A root of 200 characters and an account of 120 show that neither part is cut to a fixed
    // length.
    const CString longRoot(_T('R'), 200), longAccount(_T('A'), 120);
    EXPECT_TRUE(SpreadKeyAccount(longRoot + _T("_C_") + longAccount + _T("_1"), account));
    EXPECT_EQ(account, longAccount);
    // A key without an account part, or without any underscore, is reported by the return value.
    // What the output text holds then is not checked, so a caller should not rely on it.
    EXPECT_FALSE(SpreadKeyAccount(_T("IBM_C"), account));
    EXPECT_FALSE(SpreadKeyAccount(CString(_T('R'), 200), account));
}

TEST(PositionColumnOrder, IsRepairedIntoAPermutation)
{
    // Valid entries keep their order at the front, and the columns that are missing follow in
    // ascending order: {3, 0} becomes 3, 0, 1, 2, 4 and so on up to 90.
    const std::array<int, 91> repaired = RepairColumnOrder({3, 0});
    EXPECT_EQ(repaired[0], 3);
    EXPECT_EQ(repaired[1], 0);
    EXPECT_EQ(repaired[2], 1);
    EXPECT_EQ(repaired[3], 2);
    EXPECT_EQ(repaired[4], 4);
    EXPECT_EQ(repaired[90], 90);
    // The second 5 is a duplicate, and 91 and -1 lie outside 0 to 90. That leaves 5 and 2, and the
    // filling then starts with 0.
    const std::array<int, 91> odd = RepairColumnOrder({5, 5, 91, -1, 2});
    EXPECT_EQ(odd[0], 5);
    EXPECT_EQ(odd[1], 2);
    EXPECT_EQ(odd[2], 0);
    // Once sorted, a permutation of 0 to 90 has each value at its own index, so a lost or doubled
    // column would show up here.
    std::array<int, 91> sorted = odd;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i <= 90; ++i)
        EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
}

TEST_F(PositionSummaryTest, LoadsOneRowPerCachedPositionOfACachedAccount)
{
    Account("A123");
    Position("A123", "IBM", 100);
    Position("A123", "MSFT", -50);
    Position("NOACCT", "AAPL", 10); // an account the cache does not hold
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    EXPECT_EQ(view.RowCount(), 2);
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 2);
    // Rows are looked up by symbol, account and instrument together; 'E' is the instrument of
    // positions cached without naming one.
    const CPosRow* ibm = view.FindRow(CPosRowKey::ForPosition(_T("IBM"), _T("A123"), 'E'));
    ASSERT_NE(ibm, nullptr);
    EXPECT_EQ(ibm->AcctGroup, _T("G1"));
    EXPECT_EQ(ibm->AcctDesc, _T("Desc"));
    EXPECT_TRUE(ibm->Visible);
    // ListIndex and RowAt have to stay the inverse of each other, because code goes from a row to
    // its line and back through them.
    EXPECT_EQ(view.RowAt(ibm->ListIndex), ibm);
    EXPECT_EQ(view.FindRow(CPosRowKey::ForPosition(_T("AAPL"), _T("NOACCT"), 'E')), nullptr);
    // The shown symbols are asked for by symbol and instrument joined with a dash, not by the bare
    // symbol.
    EXPECT_TRUE(view.IsSymbolShown(_T("IBM-E")));
    // Sorted by "Acct" ascending from the start.
    EXPECT_EQ(view.m_sortColumn, 2);
    EXPECT_TRUE(view.m_sortAscending);
}

TEST_F(PositionSummaryTest, ABulkLoadRepaintsOnceAfterThe101stRow)
{
    Account("A1");
    // The symbols are the numbers 0 to 99, so the hundred positions have different keys and none
    // replaces another.
    for (int i = 0; i < 100; ++i)
        Position("A1", CStringA(std::to_string(i).c_str()), 1);
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // Exactly a hundred rows is still below the limit, and no repaint happens.
    EXPECT_EQ(ViewOf(frame).m_progressPaints, 0);
    // Only cached, with no update message sent, so the open window learns of it through the
    // reload.
    Position("A1", "ONEMORE", 1);
    ViewOf(frame).LoadRows(0);
    EXPECT_EQ(ViewOf(frame).m_progressPaints, 1);
    // The load builds the rows anew: 101 in all, not 101 on top of the earlier hundred.
    EXPECT_EQ(ViewOf(frame).RowCount(), 101);
}

TEST_F(PositionSummaryTest, APushedPositionAppendsANewRowAndSwapsTheRecordOfAKnownOne)
{
    Account("A1");
    Position("A1", "IBM", 100);
    // The quote is cached before the position arrives, so the new row can be bound to it at once.
    CQuoteInfo& quote = Quote("MSFT");
    quote.QuoteUsable = true;
    quote.LastPrice = 20;
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    ASSERT_EQ(view.RowCount(), 1);

    CPositionMsg msg;
    msg.Sym = "MSFT";
    msg.Acct = "A1";
    msg.Instrument = 'E';
    CPositionItemEx& record = Position("A1", "MSFT", 5);
    // The message carries the key fields and LPARAM the address of the record itself. The row
    // keeps that address, so the record has to live at least as long as the row points to it.
    frame->OnUpdateMsg(&msg, reinterpret_cast<LPARAM>(&record));
    ASSERT_EQ(view.RowCount(), 2);
    const CPosRow* row = view.FindRow(CPosRowKey::ForPosition(_T("MSFT"), _T("A1"), 'E'));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ListIndex, 1); // appended, numbered
    EXPECT_EQ(row->Item, &record);
    EXPECT_EQ(row->SymbolKey, _T("MSFT"));
    EXPECT_EQ(row->QuoteRecord, &quote);
    // Its one symbol was asked for under the window's id: answered from
    // the cache, the window is registered for the symbol's quotes.
    bool registered = false;
    // A registration matches if its key begins with the symbol and its type is the quote message;
    // the rest of the key is left open.
    for (const CRegEntry* entry : Global.RegTable->RegistrationsOf(frame->GetFrameId()))
        registered = registered || (entry->Key.Find(_T("MSFT")) == 0 && entry->Type == MsgTypes::QuoteMsg);
    EXPECT_TRUE(registered);

    // The same key again: the record is swapped, nothing else.
    CPositionItemEx& newer = Position("A1", "MSFT", 6);
    frame->OnUpdateMsg(&msg, reinterpret_cast<LPARAM>(&newer));
    EXPECT_EQ(view.RowCount(), 2);
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 2);
    // Read through the pointer taken before the second update: the row object stayed the same and
    // only its record was exchanged.
    EXPECT_EQ(row->Item, &newer);

    // No symbol or no account: no row; an uncached account: no row.
    CPositionMsg blank;
    blank.Acct = "A1";
    // The record passed along is a good one for MSFT, so it is the empty symbol of the message
    // that keeps a row from being made.
    frame->OnUpdateMsg(&blank, reinterpret_cast<LPARAM>(&newer));
    CPositionMsg stranger;
    stranger.Sym = "ZZZ";
    stranger.Acct = "NOBODY";
    // The position itself is cached; only its account is missing from the cache.
    CPositionItemEx& strangers = Position("NOBODY", "ZZZ", 1);
    frame->OnUpdateMsg(&stranger, reinterpret_cast<LPARAM>(&strangers));
    EXPECT_EQ(view.RowCount(), 2);

    // The Spreads tab ignores positions.
    view.LoadRows(1);
    CPositionMsg later;
    later.Sym = "DELL";
    later.Acct = "A1";
    CPositionItemEx& dell = Position("A1", "DELL", 1);
    // The position is in the cache by now, but the window must not add a position row while it
    // lists spreads.
    frame->OnUpdateMsg(&later, reinterpret_cast<LPARAM>(&dell));
    EXPECT_EQ(view.FindRow(CPosRowKey::ForPosition(_T("DELL"), _T("A1"), 'E')), nullptr);
    view.LoadRows(0);
    // The ignored update is not lost: the cache has kept the position, and loading tab 0 again
    // finds it.
    EXPECT_NE(view.FindRow(CPosRowKey::ForPosition(_T("DELL"), _T("A1"), 'E')), nullptr);
}

TEST_F(PositionSummaryTest, PosOnlyTakesAFlatRowOffAtTheNextMarkedRecalculation)
{
    Account("A1");
    CPositionItemEx& ibm = Position("A1", "IBM", 100);
    Position("A1", "MSFT", 10);
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    view.m_positionsOnly = true;
    ibm.Position = 0;
    // A position of 0 is not enough to hide the row. While the record is not marked as calculated
    // the row stays, so the first pass below still counts two.
    ibm.Calculated = false;
    frame->OnCacheRecalculated(); // not marked: stays
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 2);
    ibm.Calculated = true;
    frame->OnCacheRecalculated();
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 1);
    const CPosRow* row = view.FindRow(CPosRowKey::ForPosition(_T("IBM"), _T("A1"), 'E'));
    ASSERT_NE(row, nullptr); // still in the map
    // A hidden row leaves the list control but keeps its row object, so a pointer to it stays good
    // and the row can come back later.
    EXPECT_FALSE(row->Visible);
    // A position other than zero puts the same row object back into the list, which is why the old
    // pointer can be checked again.
    ibm.Position = 5;
    frame->OnCacheRecalculated();
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 2);
    EXPECT_TRUE(row->Visible);
}

TEST_F(PositionSummaryTest, AnAccountUpdateRefreshesTheTextsOfItsRowsOnly)
{
    CAcctItem& account = Account("A1");
    Account("A2");
    Position("A1", "IBM", 100);
    Position("A2", "IBM", 100);
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // The cached record is changed in place; the message after it tells the window to take the new
    // texts over into the rows.
    account.GroupId = "NEWGROUP";
    account.Description = "New";
    CBaseMsg msg;
    msg.MsgType = static_cast<int>(MsgTypes::AcctUpdateMsg);
    // LPARAM carries the account record, and MsgType tells the window to read it as one and not as
    // a position.
    frame->OnUpdateMsg(&msg, reinterpret_cast<LPARAM>(&account));
    CPositionSummaryView& view = ViewOf(frame);
    EXPECT_EQ(view.FindRow(CPosRowKey::ForPosition(_T("IBM"), _T("A1"), 'E'))->AcctGroup, _T("NEWGROUP"));
    EXPECT_EQ(view.FindRow(CPosRowKey::ForPosition(_T("IBM"), _T("A1"), 'E'))->AcctDesc, _T("New"));
    // Both rows have the symbol IBM, so this catches an update that picks rows by anything but the
    // account.
    EXPECT_EQ(view.FindRow(CPosRowKey::ForPosition(_T("IBM"), _T("A2"), 'E'))->AcctGroup, _T("G1"));
}

// A spread of the cache with two member rows, as the trades file them.
class SpreadRows : public PositionSummaryTest {
protected:
    // Files a spread under its key with two option members of one execution each. The map, the
    // rows and their items are allocated here and handed to the cache; the tests do not delete
    // them.
    void AddSpread(const CString& key)
    {
        auto* rows = new CBaseCache::CStringMap<CPosRow>;
        Global.Cache.m_mapPosRows.SetAt(key, rows);
        for (const char* sym : {"IBM C100", "IBM C110"}) {
            auto* member = new CPosRow;
            // Marks the row as a member listed under its spread. The tests use this flag to tell
            // member rows from the spread's own row.
            member->FilterExempt = true;
            member->SpreadKey = key;
            member->Item = new CPositionItemEx;
            member->Item->Sym = sym;
            member->Item->Acct = "A1";
            member->Item->Instrument = 'O';
            member->Item->Executions = 1;
            rows->SetAt(CString(sym), member);
        }
        // This name appears as the symbol of the spread's row, while the key stays the means of
        // finding its members.
        Global.Cache.m_mapSpreadIdSymbols.SetAt(key, _T("IBM SPREAD"));
    }
};

TEST_F(SpreadRows, TheSpreadsTabListsSpreadsAndExpandsTheirMembersUnderThem)
{
    Account("A1");
    AddSpread(_T("IBM_C_A1_1"));
    AddSpread(_T("MSFT_C_NOACCT_1")); // an account the cache does not hold
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    view.LoadRows(1);
    // The account is read out of the spread key. NOACCT is not cached, so one of the two spreads
    // is left out.
    ASSERT_EQ(view.GetListCtrl().GetItemCount(), 1);
    CPosRow* spread = view.RowAt(0);
    ASSERT_NE(spread, nullptr);
    EXPECT_TRUE(spread->IsSpread);
    EXPECT_EQ(CString(spread->Item->Sym), _T("IBM SPREAD"));
    // The sum over the two members, one execution each.
    EXPECT_EQ(spread->Item->Executions, 2);
    // ToggleSpread goes by the selection mark, so setting that is enough and the row need not be
    // selected.
    view.GetListCtrl().SetSelectionMark(0);
    view.ToggleSpread();
    // The spread's row and its two members; they take the lines right after it.
    ASSERT_EQ(view.GetListCtrl().GetItemCount(), 3);
    EXPECT_TRUE(view.RowAt(1)->FilterExempt);
    EXPECT_TRUE(view.RowAt(2)->FilterExempt);
    // A sort keeps the members under their spread.
    view.SortRows(1, false);
    ASSERT_EQ(view.GetListCtrl().GetItemCount(), 3);
    EXPECT_TRUE(view.RowAt(0)->IsSpread);
    // Only the spread counts in the totals.
    view.ComputeTotals();
    // The members are listed too but must not be added again: counting them would give 4 instead
    // of 2.
    EXPECT_EQ(view.m_totalsRow.Item->Executions, 2);
    view.GetListCtrl().SetSelectionMark(0);
    // The mark is back on the spread, and a second toggle takes its members off the list.
    view.ToggleSpread();
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 1);
}

TEST_F(SpreadRows, ASortAsksForTheMembersQuotesOfEveryExpandedSpreadInOneRequest)
{
    Account("A1");
    AddSpread(_T("IBM_C_A1_1"));
    AddSpread(_T("IBM_C_A1_2"));
    // A quote server for every service a request may go to.
    auto* worker = new CSocketThread(HWND{}, Global.InboundQueue);
    // From here the global lists hold a plain pointer to the worker, so it has to come out of them
    // before it is deleted at the end.
    Global.SocketThreads.AddTail(worker);
    for (LPCTSTR object : {_T("-QUOTES-"), _T("-QUOTES.OPT-"), _T("-QUOTES.FUT-"), _T("-QUOTES.FOR-")})
        Global.QuoteSockets[object] = {worker};
    std::vector<std::vector<std::string>> requests;
    // Collects the symbols of each quote request, one list per request. The hook writes into a
    // local variable by reference, so it must be removed before the test returns.
    Global.QuoteSendHook = [&](const CSocketThread*, const CBaseMsg& msg) {
        if (msg.MsgType != MsgTypes::QuoteRqstMsg)
            return;
        std::vector<std::string> syms;
        for (const CStringA& sym : static_cast<const CQuoteRqstMsg&>(msg).Syms)
            syms.push_back(sym.GetString());
        requests.push_back(syms);
    };
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    view.LoadRows(1);
    ASSERT_EQ(view.GetListCtrl().GetItemCount(), 2);
    // Drops whatever the opening and the load have asked for, so only the expansions are counted.
    requests.clear();
    // The lower spread goes first. Expanding row 0 would put its two members under it and push the
    // other spread from index 1 to 3.
    for (int spread : {1, 0}) {
        view.GetListCtrl().SetSelectionMark(spread);
        view.ToggleSpread();
    }
    // Two spreads with two members each make six lines.
    ASSERT_EQ(view.GetListCtrl().GetItemCount(), 6);
    EXPECT_EQ(requests.size(), 2u) << "one request for each spread expanded";

    requests.clear();
    view.SortRows(1, false);
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 6);
    ASSERT_EQ(requests.size(), 1u) << "one request for the members of both spreads";
    // Both spreads have the same two option symbols, so four member rows come down to two keys.
    EXPECT_EQ(requests[0].size(), 2u) << "each member's key once";

    // The hook and both lists are cleared before the worker is deleted, so nothing global is left
    // pointing to it.
    Global.QuoteSendHook = nullptr;
    Global.QuoteSockets.clear();
    Global.SocketThreads.RemoveAll();
    delete worker;
}

TEST_F(SpreadRows, TheCacheFreeingItsMemberRowsLeavesNothingPointingToThem)
{
    Account("A1");
    AddSpread(_T("IBM_C_A1_1"));
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    view.LoadRows(1);
    view.GetListCtrl().SetSelectionMark(0);
    view.ToggleSpread();
    ASSERT_EQ(view.GetListCtrl().GetItemCount(), 3);
    // The view has two of these rows in its list at this moment, and it must let go of them as
    // part of this call, before anything reads them again.
    Global.Cache.ClearPosRows(); // the members are freed
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 1);
    for (const CPosRow* row : view.Rows())
        EXPECT_FALSE(row->FilterExempt);
    // Painting and the periodic upkeep touch no freed row.
    frame->ShowWindow(SW_SHOW);
    // UpdateWindow paints at once instead of waiting for the message loop, so a stale row pointer
    // would be used here and not after the test.
    view.Invalidate();
    view.UpdateWindow();
    frame->OnCacheRecalculated();
    view.SortRows(2, true);
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 1);
}

} // namespace

namespace {

TEST_F(PositionSummaryTest, HeaderSortsToggleTheirDirectionAndKeepFlatsLast)
{
    Account("A1");
    // Cached in mixed order with one flat position, so neither the order of adding nor a plain
    // numeric sort gives the expected result.
    for (const auto& [sym, pos] : std::vector<std::pair<const char*, int>>{{"B", 0}, {"C", 3}, {"A", -5}, {"D", 10}})
        Position("A1", sym, pos);
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    const auto positions = [&] {
        std::vector<int> out;
        for (int i = 0; i < view.GetListCtrl().GetItemCount(); ++i)
            out.push_back(view.RowAt(i)->Item->Position);
        return out;
    };
    view.SortByColumn(5); // "Pos"
    EXPECT_TRUE(view.m_sortAscending);
    // The flat row stays at the end in both directions; by value alone, 0 would stand between -5
    // and 3.
    EXPECT_EQ(positions(), (std::vector<int>{-5, 3, 10, 0}));
    view.SortByColumn(5);
    EXPECT_FALSE(view.m_sortAscending);
    EXPECT_EQ(positions(), (std::vector<int>{10, 3, -5, 0}));
    // Without an automatic re-sort the header marks no sort column.
    EXPECT_FALSE(view.m_header.GetAutoSort(5));
    // An interval other than zero turns on the repeated sort, and from then on the header marks
    // the column it works on.
    view.m_sortInterval = 2;
    view.SortByColumn(1); // "Sym", a new column: ascending
    EXPECT_TRUE(view.m_sortAscending);
    EXPECT_TRUE(view.m_header.GetAutoSort(1));
    // The mark belongs to the current sort column only, so column 5 must not carry one.
    EXPECT_FALSE(view.m_header.GetAutoSort(5));
    EXPECT_EQ(CString(view.RowAt(0)->Item->Sym), _T("A"));
    // The rows are numbered as listed after every sort.
    for (int i = 0; i < view.GetListCtrl().GetItemCount(); ++i)
        EXPECT_EQ(view.RowAt(i)->ListIndex, i);
}

} // namespace

namespace {

// Header clicks as the mouse makes them: a click on "Sym" sorts it
// ascending, a second one descending, "Acct" then ascending; "Size" and
// the filler column sort nothing.
TEST_F(PositionSummaryTest, HeaderClicksSortByTheirColumnButNotBySizeOrTheFiller)
{
    Account("A1");
    Account("A2");
    Position("A2", "AAA", 1);
    Position("A1", "CCC", 2);
    Position("A1", "BBB", 3);
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    frame->MoveWindow(0, 0, 900, 300);
    CListCtrl& list = view.GetListCtrl();
    const auto click = [&](int position) { pstest::ClickHeader(view, position); };
    // Joins the list from top to bottom as "account/symbol " so that a whole order can be compared
    // as one text.
    const auto order = [&] {
        std::string out;
        for (int i = 0; i < list.GetItemCount(); ++i)
            out += std::string(view.RowAt(i)->Item->Acct) + "/" + std::string(view.RowAt(i)->Item->Sym) + " ";
        return out;
    };
    struct Case {
        const char* what;
        int position;
        int sortColumn;
        const char* rows;   // null: only the last row checked
    };
    // The cases build on each other: each starts from the order the one before has left. The
    // clicks on "Size" and the filler must therefore leave the descending symbol sort untouched.
    const Case cases[] = {
        {"Sym", 1, 1, "A2/AAA A1/BBB A1/CCC "},
        {"Sym again", 1, 1, "A1/CCC A1/BBB A2/AAA "},
        {"Size", 43, 1, "A1/CCC A1/BBB A2/AAA "},
        {"the filler", CPositionSummaryView::FillerPosition, 1, "A1/CCC A1/BBB A2/AAA "},
        {"Acct: A2 last", 2, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        click(c.position);
        EXPECT_EQ(view.m_sortColumn, c.sortColumn);
        // By account the two rows of A1 are equal, so their order is left open and only the last
        // place is checked. "A2/AAA " is seven characters long, which is the 7 below.
        if (c.rows != nullptr)
            EXPECT_EQ(order(), c.rows);
        else
            EXPECT_EQ(order().substr(order().size() - 7), "A2/AAA ") << order();
    }
}

// With SortInterval 2 the main window's 15th second sorts the list again
// by the clicked column: a row pushed in between moves into its place then,
// not before; the header marks the column.
TEST_F(PositionSummaryTest, TheFifteenSecondTickSortsAPushedRowIntoPlace)
{
    // Written and flushed before the window opens, because the window takes its sort interval from
    // this section of the profile.
    Write(_T("PositionSummary-0"), _T("SortInterval"), _T("2"));
    qel::FlushProfile(Global.LastStateIni);
    Account("A1");
    Position("A1", "CCC", 2);
    Position("A1", "BBB", 3);
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    frame->MoveWindow(0, 0, 900, 300);
    ASSERT_EQ(view.SortInterval(), 2);
    // Selects the column that the timed sort will use again later.
    pstest::ClickHeader(view, 1);   // "Sym"
    EXPECT_TRUE(view.m_header.GetAutoSort(1));

    CPositionMsg msg;
    msg.Sym = "AAA";
    msg.Acct = "A1";
    msg.Instrument = 'E';
    CPositionItemEx& record = Position("A1", "AAA", 1);
    frame->OnUpdateMsg(&msg, reinterpret_cast<LPARAM>(&record));
    const auto first = [&] { return std::string(view.RowAt(0)->Item->Sym); };
    const auto last = [&] { return std::string(view.RowAt(view.GetListCtrl().GetItemCount() - 1)->Item->Sym); };
    // By symbol AAA belongs at the top. That it stands last proves the push only appended it, and
    // without that the later check would show nothing.
    ASSERT_EQ(last(), "AAA");
    Main->RunFrameTicks(14);
    EXPECT_EQ(last(), "AAA") << "no sort before the 15th second";
    Main->RunFrameTicks(15);
    // Sorted again the list reads AAA, BBB, CCC, so the pushed row has moved from the last place
    // to the first.
    EXPECT_EQ(first(), "AAA");
    EXPECT_EQ(last(), "CCC");
}

} // namespace
