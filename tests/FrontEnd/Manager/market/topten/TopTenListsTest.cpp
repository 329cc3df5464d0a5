// The top ten's list handling and rows: list updates as a table (same,
// reversed, one out one in, 25 symbols, empty), a quote reply that skips a
// symbol the cache lacks, pushed quotes by flag bit, cell colours, custom
// alerts and clicks on the alert icons, "Set Link Symbol" from the menu and
// the hot keys, the sections and the settings dialog's checks.
#include "TopTenFixture.h"
#include "../../trading/listkit/PaintedRow.h"
#include "../../trading/LinkRecorder.h"
#include "../../trading/TestHotKeys.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"

#include <algorithm>
#include <memory>

namespace {

using namespace topten_test;

// Builds the narrow strings that OnListReply and OnListUpdate are given. The frame keeps its
// symbols as CString, so expected values for those come from Strings instead.
std::vector<CStringA> List(std::initializer_list<const char*> symbols)
{
    std::vector<CStringA> list;
    for (const char* s : symbols)
        list.emplace_back(s);
    return list;
}

// Drives the frame's and the view's handlers directly with invented symbols, quotes and messages.
// The login and the menu command are still run for real, so the rows under test belong to a window
// opened the usual way. Several tests link rows to records that live on the test's own stack. Such
// a link must be cut before the test body ends, because TearDown destroys the windows after that.
class TopTenLists : public TopTenWindow {
protected:
    // Null when either the login or the opening fails, so a single ASSERT_NE in the test covers
    // both.
    CTopTenFrame* Open()
    {
        if (!LogIn())
            return nullptr;
        return OpenFromMenu();
    }
    // Rows of the list (as a list reply sets them), each given a symbol and
    // a text as a quote reply would.
    void Show(CTopTenFrame& frame, const std::vector<CStringA>& list)
    {
        // The reply has to come first, since it assigns the rows to the symbols. The loop then
        // fills what a quote reply would have filled, stopping at row 20 however long the list is.
        frame.OnListReply(list);
        for (std::size_t i = 0; i < list.size() && i < 20u; ++i) {
            CSwRow* row = frame.View->RowAt(static_cast<int>(i));
            row->Symbol = CString(list[i]);
            // The text is made from the symbol, as in "A1-last", so a test can later tell whether
            // a row took its contents along when it moved.
            row->SetText(CSwRow::TextLast, CString(list[i]) + _T("-last"));
        }
    }
    // Wide counterpart of List, for comparing with the CString vectors the frame keeps. The
    // vector's range constructor turns each pointer into a CString.
    static std::vector<CString> Strings(std::initializer_list<const wchar_t*> texts)
    {
        return std::vector<CString>(texts.begin(), texts.end());
    }
};

// Checks which rows an update keeps, moves or resets. In "the first out, the rest moved up", A1 B2
// C3 becomes B2 C3 E5: A1 is released, E5 is requested, and positions 0 and 1 show B2 and C3 with
// their old texts. Position 2 is a reset row with no symbol, as no quote reply for E5 has come in
// yet.
TEST_F(TopTenLists, AListUpdateMovesKeepsOrRecyclesRows)
{
    CTopTenFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTopTenView& view = *frame->View;
    struct Case {
        const char* name;
        std::vector<CStringA> update;
        std::vector<CString> released, requested;
        // By position: the symbol shown after the update ("" a reset row).
        std::vector<CString> shown;
    };
    const Case cases[] = {
        {"the same list", List({"A1", "B2", "C3"}), {}, {}, Strings({L"A1", L"B2", L"C3"})},
        {"reversed", List({"C3", "B2", "A1"}), {}, {}, Strings({L"C3", L"B2", L"A1"})},
        {"one out, one in", List({"A1", "D4", "C3"}), Strings({L"B2"}), Strings({L"D4"}), Strings({L"A1", L"", L"C3"})},
        {"the first out, the rest moved up", List({"B2", "C3", "E5"}), Strings({L"A1"}), Strings({L"E5"}),
         Strings({L"B2", L"C3", L""})},
        {"empty", {}, Strings({L"A1", L"B2", L"C3"}), {}, Strings({L"A1", L"B2", L"C3"})},
    };
    for (const Case& c : cases) {
        // Every case starts again from A1, B2, C3, because the case before may have left rows
        // moved or reset.
        Show(*frame, List({"A1", "B2", "C3"}));
        // Emptied after Show, so what these hold later was put there by OnListUpdate. AddedSymbols
        // is left as the reply filled it: "the same list" expects it empty, which holds only if
        // the update starts it afresh.
        frame->RemovedSymbols.clear();
        view.DirtyRows.clear();
        frame->OnListUpdate(c.update);
        if (c.released.empty())
            EXPECT_TRUE(frame->RemovedSymbols.empty() || c.update.empty()) << c.name;
        else
            EXPECT_EQ(frame->RemovedSymbols, c.released) << c.name;
        EXPECT_EQ(frame->AddedSymbols, c.requested) << c.name;
        // Positions are compared one by one. For the empty update they still show A1, B2 and C3
        // with their texts: the symbols are released and frame->Symbols becomes empty, but the
        // rows on screen are not wiped.
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            const CSwRow* row = view.RowAt(static_cast<int>(i));
            EXPECT_EQ(row->Symbol, c.shown[i]) << c.name << " " << i;
            // A row's ListIndex must follow it to its new place. After "reversed" the row holding
            // C3 has moved from 2 to 0 and has to say 0.
            EXPECT_EQ(row->ListIndex, static_cast<int>(i)) << c.name;
            if (!c.shown[i].IsEmpty()) {
                // Matching text shows that the contents moved with the symbol: after "reversed"
                // position 0 must read "C3-last", not "A1-last" under a new symbol.
                EXPECT_EQ(CString(row->GetText(CSwRow::TextLast)), c.shown[i] + _T("-last")) << "kept: " << c.name;
            } else {
                EXPECT_EQ(view.DirtyRows.count(static_cast<int>(i)), 1u) << "a reset row is drawn again: " << c.name;
            }
        }
        EXPECT_EQ(frame->Symbols.size(), std::min<std::size_t>(c.update.size(), 20u)) << c.name;
        // The map from symbol to row has to cover a newly added symbol too. D4 is found through
        // RowOf although its row's Symbol is still empty.
        for (const CString& symbol : frame->Symbols)
            EXPECT_NE(view.RowOf(symbol), nullptr) << c.name;
    }
    // 25 symbols: the first 20 mapped and asked for.
    std::vector<CStringA> many;
    // Gives S00 to S24. S00 to S19 take the 20 rows and S20 is the first one past the limit, which
    // is why it is the symbol looked up at the end.
    for (int i = 0; i < 25; ++i) {
        CStringA s;
        s.Format("S%02d", i);
        many.push_back(s);
    }
    frame->OnListReply(many);
    EXPECT_EQ(frame->Symbols.size(), 20u);
    EXPECT_EQ(frame->AddedSymbols.size(), 20u);
    EXPECT_EQ(view.RowsBySymbol.size(), 20u);
    EXPECT_EQ(view.RowOf(_T("S20")), nullptr);
}

// Draws a text far wider than its column and looks for ink where the cell should be blank. The
// column width must be set before the row is painted, since the measured ranges are computed from
// it.
TEST_F(TopTenLists, TextsStopAtTheCellsInsets)
{
    CTopTenFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTopTenView& view = *frame->View;
    Show(*frame, List({"WWWWWWWWWWWWWWWWWWWWWWWW", "IBM"}));
    frame->MoveWindow(20, 20, 600, 200);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    CListCtrl& list = view.GetListCtrl();
    // "Sym" first, narrower than its text.
    constexpr int Width = 60;
    // Asks for the column drawn first, which need not be the column with index 0. The ink is
    // measured from the left edge of the row, so the narrowed column has to be the leftmost one.
    const int sym = list.GetHeaderCtrl()->OrderToIndex(0);
    list.SetColumnWidth(sym, Width);
    // The first row drawn off the screen; any ink on the even row's ground.
    swtest::CPaintedRow row(view);
    ASSERT_TRUE(row.Painted());
    // Row 0 counts as an even row and so has FirstColor as its ground. Ink is looked for against
    // that colour.
    const COLORREF ground = view.Settings.FirstColor;
    // With a width of 60 and insets of 6, the text belongs between 6 and 54, and the strip from 54
    // to 60 has to stay bare. The first check keeps the second from passing on a row where no text
    // was drawn.
    EXPECT_GT(row.Ink(6, Width - 6, ground), 0) << "the text inside the insets";
    EXPECT_EQ(row.Ink(Width - 6, Width, ground), 0) << "nothing in the right inset";

    // The window as it is drawn, the long symbol cut short of the next cell.
    view.Invalidate();
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    // Keeps the path up to and including its last slash, so the picture lands beside the test
    // program. Without a slash, rfind gives npos, adding 1 wraps to 0, and the folder is empty:
    // the picture then goes to the current directory.
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(
        qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "top-ten-insets.png").c_str())));
}

// Feeds a quote reply in which usable items alternate with ones that cannot be matched, to show
// that one failed lookup does not end the loop over the reply.
TEST_F(TopTenLists, AReplyFillsItsRowsPastASymbolTheCacheLacks)
{
    CTopTenFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTopTenView& view = *frame->View;
    frame->OnListReply(List({"SYA", "SYB", "NOPE", "SYC", "SYD"}));
    // The cache is given raw pointers, so these records must stay alive and in place for as long
    // as it holds them. Being held by unique_ptr, they keep their addresses when the vector grows.
    std::vector<std::unique_ptr<CQuoteInfo>> records;
    // NOPE gets no record although it is on the list. From there on row and record numbers differ
    // by one: row 3 is SYC, whose record is number 2.
    for (const char* sym : {"SYA", "SYB", "SYC", "SYD"}) {
        auto record = std::make_unique<CQuoteInfo>();
        record->Sym = sym;
        record->LastPrice = 10;
        record->Change = -1;
        H.Global->Cache.m_mapQuoteInfo.SetAt(CString(sym), record.get());
        records.push_back(std::move(record));
    }
    CQuoteRplyMsg reply;
    // Three items lead nowhere: the empty symbol, NOPE, which is on the list but not cached, and
    // ZZZ, which is neither. Each is followed by a good one that must still be filled.
    for (const char* sym : {"SYA", "", "SYB", "NOPE", "SYC", "ZZZ", "SYD"}) {
        auto* item = new CQuoteItem;
        item->Sym = sym;
        // SYD's exchange is one the station may not show.
        item->ExchangeId = CStringA(sym) == "SYD" ? 5 : 127;
        reply.AddQuoteItem(item);
    }
    view.OnQuoteReply(&reply);
    EXPECT_EQ(view.RowAt(0)->Quote, records[0].get());
    EXPECT_EQ(view.RowAt(1)->Quote, records[1].get());
    EXPECT_EQ(view.RowAt(2)->Quote, nullptr) << "the cache lacks it";
    EXPECT_EQ(view.RowAt(3)->Quote, records[2].get()) << "the rest of the reply still fills";
    // The record's Change of -1 is what makes the direction 'D'.
    EXPECT_EQ(view.RowAt(3)->DirChg, 'D');
    EXPECT_FALSE(CString(view.RowAt(3)->GetText(CSwRow::TextLast)).IsEmpty());
    EXPECT_TRUE(view.RowAt(3)->QuotesPermitted && view.RowAt(3)->BidAskPermitted);
    // Not entitled: linked, its texts left empty, its bid and ask not shown.
    const CSwRow& barred = *view.RowAt(4);
    EXPECT_EQ(barred.Quote, records[3].get());
    EXPECT_FALSE(barred.QuotesPermitted || barred.BidAskPermitted);
    EXPECT_TRUE(CString(barred.GetText(CSwRow::TextLast)).IsEmpty());
    EXPECT_TRUE(view.GetCellText(&barred, 4).IsEmpty()) << "no bid";
    // The records die with this test body, while the cache and the window live on until TearDown.
    // Both the cache entries and the rows' Quote pointers have to go first, or they would point at
    // freed memory.
    for (const char* sym : {"SYA", "SYB", "SYC", "SYD"})
        H.Global->Cache.m_mapQuoteInfo.RemoveKey(CString(sym));
    for (int i = 0; i < view.RowCount(); ++i)
        view.RowAt(i)->Quote = nullptr;
}

// The message says what changed and the linked record holds the new values. Each step therefore
// alters the record first, sends the message, and looks at which texts were rewritten.
TEST_F(TopTenLists, PushedQuotesRewriteWhatTheirFlagsNameAndCellsTakeTheirColours)
{
    CTopTenFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTopTenView& view = *frame->View;
    frame->OnListReply(List({"SYN"}));
    CQuoteInfo record;
    record.Sym = "SYN";
    record.LastPrice = 10;
    record.Change = 1;
    record.OpenPrice = 9;
    record.BidTick = 'D';
    // The row is linked by hand rather than through OnQuoteReply, so the symbol, the record and
    // both permissions must be set here before any update is sent.
    CSwRow& row = *view.RowAt(0);
    row.Symbol = _T("SYN");
    row.Quote = &record;
    row.QuotesPermitted = 1;
    row.BidAskPermitted = 1;

    // A last size without the trade flag: Last, not Chg.
    CQuoteMsg msg;
    msg.Sym = "SYN";
    msg.ExchangeId = 127;
    msg.LastSize = 100;
    record.LastPrice = 11;
    record.Change = 2;
    // A marker that no price formatting would produce. The record's Change has already moved to 2,
    // so a rewritten Chg cell could no longer read "old".
    row.SetText(CSwRow::TextChg, _T("old"));
    view.OnQuoteUpdate(msg);
    EXPECT_NE(CString(row.GetText(CSwRow::TextLast)).Find(_T("11")), -1);
    EXPECT_EQ(CString(row.GetText(CSwRow::TextChg)), CString(_T("old")));
    // An exchange the station does not permit changes nothing.
    msg.ExchangeId = 5;
    msg.LastSize = -1;
    msg.Valid1 = 0x01;
    record.Change = 3;
    view.OnQuoteUpdate(msg);
    EXPECT_EQ(CString(row.GetText(CSwRow::TextChg)), CString(_T("old")));

    // A new high: 5 seconds for durations 0 to 5, the duration above, none
    // under a Specific duration.
    view.Settings.HiliteHiLow = true;
    view.Settings.HiliteType = 3;
    struct High {
        // Input and result of one case: the stored HiliteDuration, whether the duration is
        // Specific (FiniteHilite), and the count HighHilite should start with.
        int duration;
        bool specific;
        int expected;
    };
    // Without a Specific duration the count is the larger of 5 and the setting: 0 and 5 both give
    // 5, and 8 gives 8. The last case repeats 8 with Specific on and expects the count to stay at
    // 0.
    for (const High& h : {High{0, false, 5}, High{5, false, 5}, High{8, false, 8}, High{8, true, 0}}) {
        view.Settings.HiliteDuration = h.duration;
        view.Settings.FiniteHilite = h.specific;
        // Reset before each message, so a count left by the case before cannot pass for a new one.
        // The last case would otherwise still find the 8 of its predecessor.
        row.HighHilite = 0;
        msg.ExchangeId = 127;
        msg.Valid1 = 0x10;
        view.OnQuoteUpdate(msg);
        EXPECT_EQ(row.HighHilite, h.expected) << h.duration << " " << h.specific;
    }
    // An alert highlight until cleared survives the ticks.
    row.AlertHilite = CSwRow::UntilCleared;
    // A count of 1 ends at 0 after a single tick, which shows that TickHighlights did run while
    // the alert beside it stayed as it was.
    row.LastHilite = 1;
    view.Settings.FiniteHilite = true;
    view.TickHighlights();
    EXPECT_EQ(row.AlertHilite, CSwRow::UntilCleared);
    EXPECT_EQ(row.LastHilite, 0);

    // Cell colours.
    struct Colour {
        const char* name;
        // The type is stored in HiliteType (1 None, 2 Row, 3 Column) and the style in Hilite. The
        // column is the cell asked about: 2 is Chg and 4 is Bid.
        int type, style, column;
        bool running;
        COLORREF text, background;
    };
    // The background is passed in and changed only when a highlight fills the cell. This
    // near-black matches none of the expected fills, so an untouched background is easy to
    // recognise.
    const COLORREF back = RGB(1, 1, 1);
    CSwSettings& s = view.Settings;
    // The first two cases differ only in the running count. The falling bid (BidTick 'D') is white
    // on red while it runs and goes back to plain text on the given background afterwards. In the
    // last case the whole row is coloured by its change, so even column 7 turns white on dark
    // green for a DirChg of 'U'.
    const Colour colours[] = {
        {"Column, Solid, a falling bid in its duration", 3, 2, 4, true, RGB(255, 255, 255), RGB(255, 0, 0)},
        {"Column, Solid, after the duration", 3, 2, 4, false, s.TextColor, back},
        {"Column: Chg keeps its direction", 3, 2, 2, false, s.PosColor, back},
        {"None: Chg coloured", 1, 3, 2, false, s.PosColor, back},
        {"None: Bid plain", 1, 3, 4, true, s.TextColor, back},
        {"Row, Border, by change", 2, 1, 7, false, RGB(255, 255, 255), RGB(0, 64, 0)},
    };
    s.HiliteHiLow = false;
    s.HiliteBidAsk = true;
    // With a Specific duration a BidHilite of 0 means the highlight has run out, which is what the
    // cases with running set to false rely on.
    s.FiniteHilite = true;
    s.BasedOn = 3;
    row.DirChg = 'U';
    for (const Colour& c : colours) {
        s.HiliteType = c.type;
        s.Hilite = c.style;
        row.BidHilite = c.running ? 2 : 0;
        COLORREF background = back;
        EXPECT_EQ(view.GetCellColours(&row, c.column, background), c.text) << c.name;
        EXPECT_EQ(background, c.background) << c.name;
    }
    // The record is a local of this test and the row outlives it until TearDown, so the link is
    // cut here.
    row.Quote = nullptr;
}

// Double-click action 9: the Bid/Ask rule (swapped by "TakeJoin"), else the
// side a flat position opens into ("FlatPrice"); the rows hold no position.
TEST_F(TopTenLists, TheDoubleClickSideFollowsTheBidAskRuleOrTheFlatSide)
{
    CTopTenFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTopTenView& view = *frame->View;
    // A row that belongs to no list is enough, because the side is worked out from the settings,
    // the column and the row's position, which is flat here.
    CSwRow row;
    struct Case {
        bool colDblClk, takeJoin;
        int column;
        const wchar_t* flat;
        const wchar_t* side;
    };
    // Column 5 buys and column 4 sells short under ColDblClk, and TakeJoin exchanges the two. The
    // second and third cases name a flat side that disagrees with the result, so they show the
    // column rule winning. With ColDblClk off, or on columns 0 and 1, the flat side decides: Long
    // gives BUY and Short gives SSHRT.
    const Case cases[] = {
        {true, false, 5, L"Long", L"BUY"},    {true, false, 4, L"Long", L"SSHRT"},
        {true, true, 4, L"Short", L"BUY"},    {true, true, 5, L"Long", L"SSHRT"},
        {false, false, 5, L"Long", L"BUY"},   {false, false, 4, L"Short", L"SSHRT"},
        {true, false, 0, L"Short", L"SSHRT"}, {true, true, 1, L"Long", L"BUY"},
    };
    for (const Case& c : cases) {
        view.Settings.ColDblClk = c.colDblClk;
        H.Global->Settings.TakeJoin = c.takeJoin;
        H.Global->Settings.FlatPrice = c.flat;
        EXPECT_EQ(std::wstring(view.DoubleClickSide(row, c.column).GetString()), c.side)
            << c.colDblClk << c.takeJoin << " column " << c.column;
    }
}

// A custom alert marks its symbol's line. A click on the "Alerts" cell, by
// the mouse: the icons sit 14 pixels apart
// from the cell's left edge plus 3, one for each flag that is set (news,
// custom alert, then the exchange indicators). A held custom alert stays;
// the opening imbalance has no icon here and is left as it is.
TEST_F(TopTenLists, CustomAlertsAndClicksOnTheAlertsIcons)
{
    CTopTenFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTopTenView& view = *frame->View;
    frame->OnListReply(List({"SYN"}));
    // The "Alerts" column, number 12, has no width in a fresh window. It is widened below, and the
    // window made wide enough, so that the cell has a place on the screen where a click can land.
    frame->MoveWindow(20, 20, 1200, 300);
    frame->ShowWindow(SW_SHOWNORMAL);
    CListCtrl& list = view.GetListCtrl();
    list.SetColumnWidth(12, 120);
    qel::gui::PumpPending();
    CQuoteInfo record;
    record.Sym = "SYN";
    CSwRow& row = *view.RowAt(0);
    // A custom alert (general text 41) marks the line of its symbol only.
    view.DirtyRows.clear();
    frame->OnGeneralText41(_T("ZZZ"));
    EXPECT_FALSE(row.CustomAlert);
    EXPECT_TRUE(view.DirtyRows.empty()) << "a symbol not on the list changes nothing";
    frame->OnGeneralText41(_T("SYN"));
    EXPECT_TRUE(row.CustomAlert);
    EXPECT_EQ(view.DirtyRows.count(0), 1u);
    // Counts the open frames of one kind. The cases compare the count before and after a click, so
    // windows that were already open do not disturb the result.
    const auto windowsOf = [&](int kind) {
        int n = 0;
        // GetNext moves pos on as it returns the frame, which is why the loop has no step of its
        // own.
        for (POSITION pos = H.Global->Frames.GetHeadPosition(); pos != nullptr;)
            if (H.Global->Frames.GetNext(pos)->WindowKind == kind)
                ++n;
        return n;
    };
    constexpr int News = 120, ExchangeAlerts = 122;
    struct Case {
        const char* name;
        bool news, custom, hold;
        // The slot is the icon's place from the left, counted over the icons drawn at that moment.
        // The custom alert is at slot 0 when it stands alone and at slot 1 when news precedes it.
        int moc, openImbalance, slot;
        // After the click.
        bool newsAfter, customAfter;
        int mocAfter, openImbalanceAfter;
        int newsWindows, alertWindows;
    };
    // In "the custom alert after the news" the click falls at 3 + 14 + 6 = 23 pixels from the
    // cell's left edge, inside the second icon, so the news flag survives. A click on the
    // imbalance icon turns MocImbalance from 1 into 7 and opens one alerts window, while
    // OpenImbalance keeps its 2. With only an opening imbalance there is nothing to hit and
    // nothing changes.
    const Case cases[] = {
        {"the news icon", true, false, true, 0, 0, 0, false, false, 0, 0, 1, 0},
        {"a held custom alert", false, true, true, 0, 0, 0, false, true, 0, 0, 0, 0},
        {"a custom alert let go", false, true, false, 0, 0, 0, false, false, 0, 0, 0, 0},
        {"the custom alert after the news", true, true, false, 0, 0, 1, true, false, 0, 0, 0, 0},
        {"an imbalance icon", false, false, true, 1, 2, 0, false, false, 7, 2, 0, 1},
        {"only an opening imbalance", false, false, true, 0, 2, 0, false, false, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        row.Quote = &record;
        row.Symbol = _T("SYN");
        // The flags are set afresh for every case, since the click before has changed some of
        // them.
        row.News = c.news;
        row.CustomAlert = c.custom;
        row.MocImbalance = static_cast<WORD>(c.moc);
        row.OpenImbalance = static_cast<WORD>(c.openImbalance);
        H.Global->CustomAlertHold = c.hold;
        const int news = windowsOf(News), alerts = windowsOf(ExchangeAlerts);
        CRect cell;
        // The cell's rectangle is taken from the list itself, so the click follows wherever the
        // column lies in the current order and widths.
        ASSERT_TRUE(list.GetSubItemRect(0, 12, LVIR_BOUNDS, cell));
        // The extra 6 pixels put the click inside the 14-pixel slot instead of on its edge.
        const LPARAM at = MAKELPARAM(cell.left + 3 + 14 * c.slot + 6, (cell.top + cell.bottom) / 2);
        view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        view.SendMessage(WM_LBUTTONUP, 0, at);
        qel::gui::PumpPending();
        EXPECT_EQ(row.News != 0, c.newsAfter) << c.name;
        EXPECT_EQ(row.CustomAlert != 0, c.customAfter) << c.name;
        EXPECT_EQ(static_cast<int>(row.MocImbalance), c.mocAfter) << c.name;
        EXPECT_EQ(static_cast<int>(row.OpenImbalance), c.openImbalanceAfter) << c.name;
        EXPECT_EQ(windowsOf(News) - news, c.newsWindows) << c.name;
        EXPECT_EQ(windowsOf(ExchangeAlerts) - alerts, c.alertWindows) << c.name;
        // The next case finds no window of these kinds to bring forward.
        for (POSITION pos = H.Global->Frames.GetHeadPosition(); pos != nullptr;)
            if (CBaseFrame* other = H.Global->Frames.GetNext(pos);
                other->WindowKind == News || other->WindowKind == ExchangeAlerts)
                other->DestroyWindow();
        qel::gui::PumpPending();
    }
    H.Global->CustomAlertHold = true;
    row.Quote = nullptr;
}

// "Tabbed Window" and "Link Color..." of the window's "Actions" menu do what
// they do in every window, although their ids lie among the list choices.
TEST_F(TopTenLists, TabbedWindowAndLinkColorWorkFromTheMenu)
{
    CTopTenFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->ShowWindow(SW_SHOWNORMAL);
    // Remembered because the two commands share an id range with the list choices. If the handler
    // for the choices took one of them, the type or the market would come out different at the
    // end.
    const int type = frame->View->SearchType, market = frame->View->MarketSearch;
    const bool tabbed = frame->TabStop;
    // The command toggles, so sending it twice has to show the flag changed and then back at its
    // first value.
    frame->SendMessage(WM_COMMAND, 33118);
    EXPECT_NE(frame->TabStop, tabbed);
    frame->SendMessage(WM_COMMAND, 33118);
    EXPECT_EQ(frame->TabStop, tabbed);

    frame->SendMessage(WM_COMMAND, 33482);
    ASSERT_NE(frame->LinkColorDialog(), nullptr);
    EXPECT_TRUE(frame->LinkColorDialog()->IsWindowVisible());
    frame->LinkColorDialog()->ShowWindow(SW_HIDE);
    EXPECT_EQ(frame->View->SearchType, type) << "neither chose another list";
    EXPECT_EQ(frame->View->MarketSearch, market);
}

using linktest::CLinkRecorder;

// "Set Link Symbol" from the row menu (the frame its target) and from the
// window-command hot keys of both id ranges sends the selected line's
// symbol to the link group; nothing goes without a group or a selected
// quoted line, and an order hot key does nothing here.
TEST_F(TopTenLists, SetLinkSymbolFromTheMenuAndTheHotKeys)
{
    // Two rows are on the list but only SYN is given a record. OTH stays without one, for the case
    // where a line is selected and still has nothing to link.
    CTopTenFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTopTenView& view = *frame->View;
    frame->OnListReply(List({"SYN", "OTH"}));
    CQuoteInfo record;
    record.Sym = "SYN";
    CSwRow& row = *view.RowAt(0);
    row.Symbol = _T("SYN");
    row.Quote = &record;
    // Stands in the frame list like another window and notes what reaches it as "symbol@group". It
    // lives on the stack, so it must be taken out of the list again before the test returns:
    // TearDown calls DestroyWindow on whatever it finds there.
    CLinkRecorder other;
    H.Global->Frames.AddTail(&other);
    hotkeytest::CTestHotKeys hotKeys;
    hotKeys.Install();
    hotKeys.AddWindowCommand(11001, 27);
    hotKeys.AddRow(11002); // an order hot key
    CListCtrl& list = view.GetListCtrl();
    struct Case {
        const char* name;
        int group, selected;
        UINT command;
        bool toView;
        std::vector<std::wstring> links;
    };
    const Case cases[] = {
        {"the row menu", 2, 0, 32913, false, {L"SYN@2"}},
        {"the hot key", 3, 0, 11001, true, {L"SYN@3"}},
        {"the hot key's second id", 3, 0, 11001 + CHotKeyTable::SecondaryOffset, true, {L"SYN@3"}},
        {"an order hot key", 3, 0, 11002, true, {}},
        {"no link group", 0, 0, 32913, false, {}},
        {"a line without a quote", 2, 1, 32913, false, {}},
    };
    for (const Case& c : cases) {
        other.Links.clear();
        frame->LinkGroup = c.group;
        // Index -1 addresses all the lines and clears the selection left by the case before. The
        // selection and the selection mark are then set to the same line, so a handler reading
        // either one finds the same row.
        list.SetItemState(-1, 0, LVIS_SELECTED);
        list.SetItemState(c.selected, LVIS_SELECTED, LVIS_SELECTED);
        list.SetSelectionMark(c.selected);
        // Hot key commands go to the view and the row menu's command goes to the frame, so both
        // routes to the link are covered.
        if (c.toView)
            view.SendMessage(WM_COMMAND, c.command);
        else
            frame->SendMessage(WM_COMMAND, c.command);
        EXPECT_EQ(other.Links, c.links) << c.name;
    }
    // Undone together with the frame entry below, since the hot keys and the recorder are locals
    // of this test.
    hotKeys.Uninstall();
    if (POSITION at = H.Global->Frames.Find(&other))
        H.Global->Frames.RemoveAt(at);
    row.Quote = nullptr;
}

// Writes broken values into the template section before the window is opened, because a window
// reads its settings while it is being created. The window has to open anyway, with the default
// taking the place of each value that cannot be used.
TEST_F(TopTenLists, MalformedKeysAreSkipped)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const CString& ini = H.Global->LastStateIni;
    WritePrivateProfileString(_T("TopTen-0"), _T("WindowPos"), _T("1 2"), ini);
    // The "x" spoils the whole value, so even the usable 2 and 1 behind it are ignored and the
    // default order applies. The same numbers without the "x" are tried further down.
    WritePrivateProfileString(_T("TopTen-0"), _T("Columns"), _T("x 99 -3 2 2 1"), ini);
    WritePrivateProfileString(_T("TopTen-0"), _T("ColWidths"), _T("a b 40"), ini);
    WritePrivateProfileString(_T("TopTen-0"), _T("SkinTextColor"), _T("abc"), ini);
    WritePrivateProfileString(_T("TopTen-0"), _T("SkinFont"), _T("garbage"), ini);
    WritePrivateProfileString(_T("TopTen-0"), _T("SearchType"), _T("17"), ini);
    CTopTenFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    std::array<int, topten::ListColumns> order{};
    ASSERT_TRUE(frame->View->GetListCtrl().GetColumnOrderArray(order.data(), topten::ListColumns));
    EXPECT_EQ(order[0], 0) << "a value with a non-number: the default order";
    EXPECT_EQ(order[10], 14);
    EXPECT_EQ(frame->View->GetListCtrl().GetColumnWidth(0), 60) << "widths that do not parse: the defaults";
    EXPECT_TRUE(frame->ListCode.IsEmpty()) << "a type outside the table names no list";
    EXPECT_NE(frame->View->ListFont, nullptr);
    // Numbers outside the ids and repeats are dropped.
    WritePrivateProfileString(_T("TopTen-0"), _T("Columns"), _T("99 -3 2 2 1"), ini);
    // A new window is needed to have the changed key read. Of "99 -3 2 2 1", the 99 and the -3 are
    // no columns and the second 2 is a repeat, which leaves 2 and 1. The columns not named follow,
    // beginning with 0.
    CTopTenFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->View->GetListCtrl().GetColumnOrderArray(order.data(), topten::ListColumns));
    EXPECT_EQ(order[0], 2);
    EXPECT_EQ(order[1], 1);
    EXPECT_EQ(order[2], 0);
}

TEST_F(TopTenLists, SectionsAndTheSettingsDialog)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTopTenFrame* first = OpenFromMenu();
    CTopTenFrame* second = OpenFromMenu();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A fresh section: columns 0 to 9 and 14 at 60 pixels (wider where the
    // title needs it), in that order.
    CListCtrl& list = first->View->GetListCtrl();
    std::array<int, topten::ListColumns> order{};
    ASSERT_TRUE(list.GetColumnOrderArray(order.data(), topten::ListColumns));
    // Column 14 stands directly after 9 because it is one of those shown. The hidden ones follow
    // with a width of 0, as the check on column 10 confirms.
    const int expected[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 10, 11, 12, 13, 15};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(order[i], expected[i]) << i;
    EXPECT_GE(list.GetColumnWidth(14), 60);
    EXPECT_EQ(list.GetColumnWidth(10), 0);

    // "TopTen-1" also writes the template, without the frame keys;
    // "TopTen-2" never does.
    first->SectionName = _T("TopTen-1");
    second->SectionName = _T("TopTen-2");
    // The link group belongs to the frame, so it may appear in "TopTen-1" but not in the template.
    // SearchType belongs to the view and goes to both.
    first->LinkGroup = 3;
    first->View->SearchType = 4;
    second->View->SearchType = 2;
    first->SaveSettings(1);
    EXPECT_EQ(std::wstring(GetKey(_T("TopTen-0"), _T("SearchType")).GetString()), L"4");
    EXPECT_TRUE(GetKey(_T("TopTen-0"), _T("LinkGroup")).IsEmpty());
    EXPECT_EQ(std::wstring(GetKey(_T("TopTen-1"), _T("LinkGroup")).GetString()), L"3");
    // The second window's type is 2. The template still reading 4 shows that this save did not
    // touch it.
    second->SaveSettings(2);
    EXPECT_EQ(std::wstring(GetKey(_T("TopTen-0"), _T("SearchType")).GetString()), L"4");

    // Decimals: LocalPrec 5 takes the program's precision, at most 6.
    H.Global->Settings.Precision = 8;
    first->View->LocalPrec = 5;
    first->View->ComputeDecimals();
    EXPECT_EQ(first->View->PriceDecimals, 6);

    // The dialog: 3 seconds stored as 4 and shown as 3; an unchecked column
    // hidden, checked again 70 wide; the refusals.
    CTopTenView& view = *first->View;
    view.Settings.HiliteDuration = 4;
    view.Settings.FiniteHilite = true;
    list.SetColumnWidth(3, 0);
    // The hook must be in place before the command is sent, as the whole dialog runs inside
    // SendMessage. Each refusal leaves the dialog open for the next attempt, and the last PressOk
    // returns empty because the dialog accepted the values.
    OnNextDialog<CTtSettingsDlg>(topten::SettingsDialog, [&](CTtSettingsDlg& dialog) {
        CString seconds;
        dialog.GetDlgItemText(CTtSettingsDlg::SecondsId, seconds);
        EXPECT_EQ(std::wstring(seconds.GetString()), L"3");
        dialog.SetDlgItemText(CTtSettingsDlg::SecondsId, _T("0"));
        EXPECT_EQ(std::wstring(PressOk(dialog).GetString()), L"Please enter a highlight duration.");
        // Clears the choice with the seconds still at "0". That the message now asks for the
        // duration shows that the missing choice is reported ahead of the seconds.
        static_cast<CComboBox*>(dialog.GetDlgItem(CTtSettingsDlg::DurationId))->SetCurSel(-1);
        EXPECT_EQ(std::wstring(PressOk(dialog).GetString()), L"Please select a highlight duration.");
        Choose(dialog, CTtSettingsDlg::DurationId, L"Specific");
        dialog.SetDlgItemText(CTtSettingsDlg::SecondsId, _T("3"));
        static_cast<CComboBox*>(dialog.GetDlgItem(CTtSettingsDlg::DoubleClickId))->SetCurSel(-1);
        EXPECT_EQ(std::wstring(PressOk(dialog).GetString()), L"Please select a double-click action.");
        Choose(dialog, CTtSettingsDlg::DoubleClickId, L"Set link symbol");
        // "Snow", then a colour picked: "Custom".
        Choose(dialog, CTtSettingsDlg::SchemeId, L"Snow");
        // Sent the way a colour button reports a pick. It turns the scheme into a custom one,
        // stored as theme 10, while FirstColor still ends up white.
        dialog.SendMessage(WM_COLOUR_SELENDOK, RGB(1, 2, 3), 1003);
        auto& columns = *static_cast<CCheckListBox*>(dialog.GetDlgItem(CTtSettingsDlg::ColumnsId));
        // Column 3 was hidden before the dialog and comes back 70 pixels wide. Column 4 was
        // visible and goes to 0.
        columns.SetCheck(3, 1);
        columns.SetCheck(4, 0);
        return PressOk(dialog).IsEmpty();
    });
    view.SendMessage(WM_COMMAND, topten::SettingsCommand);
    EXPECT_EQ(DialogsShown, 1);
    EXPECT_EQ(view.Settings.HiliteDuration, 4);
    EXPECT_EQ(view.Settings.SkinTheme, 10);
    EXPECT_EQ(view.Settings.FirstColor, RGB(255, 255, 255));
    EXPECT_EQ(list.GetColumnWidth(3), 70);
    EXPECT_EQ(list.GetColumnWidth(4), 0);
    // OK also saves at once: the 3 seconds typed are found as 4 in the window's own section
    // without the window being closed.
    EXPECT_EQ(std::wstring(GetKey(_T("TopTen-1"), _T("HiliteDuration")).GetString()), L"4");

    // A user close writes the template section.
    second->View->SearchType = 1;
    // The section of this window is still "TopTen-2", whose plain save left the template alone.
    // Closing it writes the template all the same, replacing the 4 with this window's 1.
    second->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(std::wstring(GetKey(_T("TopTen-0"), _T("SearchType")).GetString()), L"1");
}

// The settings dialog run from "Settin&gs...": the seconds it shows, the
// enable rules, the spin, a scheme's colours and "Restore Defaults".
TEST_F(TopTenLists, TheSettingsDialogShowsEnablesAndRestoresItsValues)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    H.Global->CmdLine.ListOe = true;
    CTopTenFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTopTenView& view = *frame->View;
    const auto text = [](CWnd& dialog, UINT id) {
        CString value;
        dialog.GetDlgItemText(static_cast<int>(id), value);
        return std::wstring(value.GetString());
    };
    // Gives an empty string when nothing is chosen, as GetLBText needs a valid index.
    const auto choice = [](CWnd& dialog, UINT id) {
        auto* box = static_cast<CComboBox*>(dialog.GetDlgItem(static_cast<int>(id)));
        CString value;
        if (box->GetCurSel() >= 0)
            box->GetLBText(box->GetCurSel(), value);
        return std::wstring(value.GetString());
    };
    // Sets the hook for one dialog and then sends the command, which returns once the dialog has
    // ended. A callback that returns false counts as Cancel, so the runs that merely look at the
    // controls are not taken as an OK.
    const auto run = [&](std::function<bool(CTtSettingsDlg&)> act) {
        OnNextDialog<CTtSettingsDlg>(topten::SettingsDialog, act);
        frame->SendMessage(WM_COMMAND, topten::SettingsCommand); // View > "Settin&gs..."
    };

    // "HiliteDuration" 1 or 0 shows 0 seconds; 4 shows 3.
    for (const auto& [stored, shown] : {std::pair{0, L"0"}, std::pair{1, L"0"}, std::pair{4, L"3"}}) {
        view.Settings.HiliteDuration = stored;
        // The two values are copied by name in the capture, since C++17 does not let a lambda
        // capture structured bindings directly.
        run([&, shown = shown, stored = stored](CTtSettingsDlg& dialog) {
            EXPECT_EQ(text(dialog, CTtSettingsDlg::SecondsId), shown) << stored;
            return false;
        });
    }

    // The enable rules by type, duration and double-click action.
    struct Enabling {
        // The type, the duration and the index in the double-click box go in. The five flags are
        // the expected state of the control groups that depend on them.
        const wchar_t *type, *duration;
        int action;
        bool style, seconds, basedOn, columnBoxes, side;
    };
    // "None" switches the seconds off even though the duration is Specific. "Row" opens the basis
    // and the H and L colours, "Column" the three column boxes instead, and the seconds need
    // Specific. The Bid/Ask side box depends on action 9 alone: action 8 leaves it off.
    const Enabling rules[] = {
        {L"None", L"Specific", 0, false, false, false, false, false},
        {L"Row", L"Infinite", 1, true, false, true, false, false},
        {L"Row", L"Specific", 9, true, true, true, false, true},
        {L"Column", L"Specific", 8, true, true, false, true, false},
    };
    run([&](CTtSettingsDlg& dialog) {
        for (const Enabling& r : rules) {
            Choose(dialog, CTtSettingsDlg::TypeId, r.type);
            Choose(dialog, CTtSettingsDlg::DurationId, r.duration);
            // SetCurSel sends no notification, unlike Choose. The WM_KICKIDLE that follows makes
            // the dialog bring its controls up to date before they are checked.
            static_cast<CComboBox*>(dialog.GetDlgItem(CTtSettingsDlg::DoubleClickId))->SetCurSel(r.action);
            dialog.SendMessage(WM_KICKIDLE);
            const auto on = [&](UINT id) { return dialog.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; };
            const std::wstring name = std::wstring(r.type) + L" " + r.duration + L" " + std::to_wstring(r.action);
            for (UINT id : {CTtSettingsDlg::StyleId, CTtSettingsDlg::DurationId, CTtSettingsDlg::HighLowId})
                EXPECT_EQ(on(id), r.style) << id << " " << name;
            EXPECT_EQ(on(CTtSettingsDlg::SecondsId), r.seconds) << name;
            for (UINT id : {CTtSettingsDlg::BasedOnId, CTtSettingsDlg::HighColourId, CTtSettingsDlg::LowColourId})
                EXPECT_EQ(on(id), r.basedOn) << id << " " << name;
            for (UINT id : {CTtSettingsDlg::LastId, CTtSettingsDlg::BidAskId, CTtSettingsDlg::SymbolId})
                EXPECT_EQ(on(id), r.columnBoxes) << id << " " << name;
            EXPECT_EQ(on(CTtSettingsDlg::ColDblClkId), r.side) << name;
        }
        return false;
    });

    // The spin steps the seconds by one, trailing blanks cut, never below 0.
    run([&](CTtSettingsDlg& dialog) {
        // Sends the notification a spin control would send, with the step in iDelta, and returns
        // what the seconds box reads afterwards. "5  " with +1 becomes "6", and "0" with -1 stays
        // "0".
        const auto spin = [&](const wchar_t* before, int delta) {
            dialog.SetDlgItemText(CTtSettingsDlg::SecondsId, before);
            NMUPDOWN step{};
            step.hdr.hwndFrom = dialog.GetDlgItem(CTtSettingsDlg::SpinId)->GetSafeHwnd();
            step.hdr.idFrom = CTtSettingsDlg::SpinId;
            step.hdr.code = UDN_DELTAPOS;
            step.iDelta = delta;
            dialog.SendMessage(WM_NOTIFY, CTtSettingsDlg::SpinId, reinterpret_cast<LPARAM>(&step));
            return text(dialog, CTtSettingsDlg::SecondsId);
        };
        EXPECT_EQ(spin(L"5  ", 1), L"6");
        EXPECT_EQ(spin(L"5", -1), L"4");
        EXPECT_EQ(spin(L"0", -1), L"0");
        return false;
    });

    // "Storm" sets its colours and the H and L of every scheme; with type
    // "Row" the column boxes, disabled, keep their values.
    view.Settings.HiliteLast = view.Settings.HiliteSymbol = true;
    run([&](CTtSettingsDlg& dialog) {
        Choose(dialog, CTtSettingsDlg::TypeId, L"Row");
        Choose(dialog, CTtSettingsDlg::DurationId, L"Infinite");
        Choose(dialog, CTtSettingsDlg::SchemeId, L"Storm");
        return PressOk(dialog).IsEmpty();
    });
    EXPECT_EQ(view.Settings.SkinTheme, 1);
    EXPECT_EQ(view.Settings.FirstColor, RGB(58, 110, 165));
    EXPECT_EQ(view.Settings.NegColor, RGB(255, 192, 192));
    EXPECT_EQ(view.Settings.HighColor, RGB(255, 255, 0));
    EXPECT_EQ(view.Settings.LowColor, RGB(0, 128, 255));
    EXPECT_EQ(view.Settings.HiliteType, 2);
    // The boxes for these three are disabled under "Row", and an OK must not take that for
    // unchecked. Last and Symbol were switched on before the dialog opened to make this visible.
    EXPECT_TRUE(view.Settings.HiliteLast && view.Settings.HiliteSymbol && view.Settings.HiliteBidAsk);

    // "Restore Defaults": every value of the list but the duration choice,
    // "Dark" applied as if chosen (H and L included), seven columns.
    view.Settings.HighColor = RGB(1, 2, 3);
    // These values are moved away from the defaults first, so that a field "Restore Defaults"
    // forgets shows up in the checks after the dialog.
    view.Settings.LowColor = RGB(4, 5, 6);
    view.Settings.GridLines = true;
    view.Settings.ColDblClk = true;
    view.Settings.HiliteType = 2;
    view.Settings.Hilite = 1;
    view.Settings.BasedOn = 22;
    view.Settings.DoubleClkAct = 9;
    view.Settings.FiniteHilite = true;
    view.Settings.HiliteDuration = 8;
    view.LocalPrec = 1;
    run([&](CTtSettingsDlg& dialog) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CTtSettingsDlg::DefaultsId, BN_CLICKED), 0);
        EXPECT_EQ(choice(dialog, CTtSettingsDlg::SchemeId), L"Dark");
        EXPECT_EQ(choice(dialog, CTtSettingsDlg::TypeId), L"Column");
        EXPECT_EQ(choice(dialog, CTtSettingsDlg::StyleId), L"Text");
        EXPECT_EQ(choice(dialog, CTtSettingsDlg::BasedOnId), L"Change");
        EXPECT_EQ(choice(dialog, CTtSettingsDlg::DoubleClickId), L"None");
        EXPECT_EQ(choice(dialog, CTtSettingsDlg::DecimalsId), L"Use Global");
        EXPECT_EQ(choice(dialog, CTtSettingsDlg::DurationId), L"Specific") << "the duration keeps its choice";
        EXPECT_EQ(text(dialog, CTtSettingsDlg::SecondsId), L"0");
        EXPECT_EQ(dialog.IsDlgButtonChecked(CTtSettingsDlg::GridLinesId), 0u);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CTtSettingsDlg::BidAskId), 1u);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CTtSettingsDlg::LastId), 0u);
        auto& columns = *static_cast<CCheckListBox*>(dialog.GetDlgItem(CTtSettingsDlg::ColumnsId));
        // Columns 0 to 2 and 7 to 10 are checked, seven altogether.
        for (int column = 0; column < CTtSettingsDlg::Columns; ++column) {
            const bool shown = column <= 2 || (column >= 7 && column <= 10);
            EXPECT_EQ(columns.GetCheck(column), shown ? 1 : 0) << column;
        }
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        folder = folder.substr(0, folder.rfind('/') + 1);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(),
                                              qel::Utf8ToWide((folder + "top-ten-settings.png").c_str())));
        // OK with the kept "Specific" asks for seconds first.
        EXPECT_EQ(std::wstring(PressOk(dialog).GetString()), L"Please enter a highlight duration.");
        // The restored "0" is refused while Specific is still chosen. Typing 2 lets the dialog
        // close, and the setting then holds 3, one more than was typed.
        dialog.SetDlgItemText(CTtSettingsDlg::SecondsId, _T("2"));
        return PressOk(dialog).IsEmpty();
    });
    // A newly built settings object supplies the expected colours, so "Dark" has to agree with
    // what the type starts out with.
    const CSwSettings defaults;
    EXPECT_EQ(view.Settings.SkinTheme, 100);
    EXPECT_EQ(view.Settings.FirstColor, defaults.FirstColor);
    EXPECT_EQ(view.Settings.NegColor, defaults.NegColor);
    EXPECT_EQ(view.Settings.HighColor, RGB(255, 255, 0));
    EXPECT_EQ(view.Settings.LowColor, RGB(0, 128, 255));
    EXPECT_FALSE(view.Settings.GridLines);
    EXPECT_FALSE(view.Settings.ColDblClk);
    EXPECT_EQ(view.Settings.HiliteType, 3);
    EXPECT_EQ(view.Settings.Hilite, 3);
    EXPECT_EQ(view.Settings.BasedOn, 3);
    EXPECT_EQ(view.Settings.DoubleClkAct, 0);
    EXPECT_TRUE(view.Settings.FiniteHilite);
    EXPECT_EQ(view.Settings.HiliteDuration, 3);
    EXPECT_EQ(view.LocalPrec, 5);
    CListCtrl& list = view.GetListCtrl();
    // Column 3 lost its check and is hidden. Column 10 was hidden before and appears at 70 pixels,
    // whereas column 1 was already visible and keeps its 60.
    EXPECT_EQ(list.GetColumnWidth(3), 0);
    EXPECT_EQ(list.GetColumnWidth(10), 70);
    EXPECT_EQ(list.GetColumnWidth(1), 60);
    EXPECT_EQ(std::wstring(GetKey(frame->SectionName, _T("SkinHighColor")).GetString()), L"255 255 0");

    // "LocalPrec" 4 gives 6 decimals.
    view.LocalPrec = 4;
    view.ComputeDecimals();
    EXPECT_EQ(view.PriceDecimals, 6);
}

} // namespace
