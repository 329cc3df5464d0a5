// The position summary's close-outs over a recording send: quantities by
// percentage and RoundUp, the question and its caption, the rows skipped,
// the station bar on "All Visible" and the orders' fields.
#include "PositionSummaryFixture.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"

#include <memory>

namespace {

using pstest::PositionSummaryTest;

// One order copied out by value, since the send hook only gets a reference and the tests read the
// fields after the command has returned. The hook fills it by position, so a new member must go in
// the same place in both.
struct Sent {
    CStringA sym, acct, dest, tracking;
    char side;
    int qty;
    int priceType;
    int tif;
};

class PositionCloseOutTest : public PositionSummaryTest {
protected:
    void SetUp() override
    {
        PositionSummaryTest::SetUp();
        Global.Settings.MultiCoverConfirm = true;
        // Orders end in this hook instead of going out, so no fill changes a position and the
        // table below can close the same IBM row three times.
        Global.Cache.PositionOrders.CheckAndSend = [this](COrderMsg& order, CBaseFrame*, const CQuoteInfo*) {
            sent.push_back({order.Sym, order.Acct, order.Dest, order.Tracking, order.Side, order.Qty,
                            static_cast<int>(order.PriceType), static_cast<int>(order.Tif)});
        };
    }
    // A position with its quote bound to its row.
    CPositionItemEx& Held(const char* acct, const char* sym, int qty, char instrument = 'E', char putCall = 0)
    {
        Account(acct);
        CPositionItemEx& item = Position(acct, sym, qty, instrument);
        // Rows keep raw pointers to these records, so each is allocated on its own and keeps its
        // address when the vector grows.
        quotes.push_back(std::make_unique<CQuoteInfo>());
        quotes.back()->Sym = sym;
        quotes.back()->Instrument = instrument;
        qel::quote::PutCall(*quotes.back()) = putCall;
        return item;
    }
    // Call it after the last Held: only quotes that exist by then are bound. The match is by
    // symbol alone, not by account or instrument, so a test must not hold one symbol twice with
    // different quotes.
    CPositionSummaryView& OpenAndBind()
    {
        CPositionSummaryFrame* frame = Open();
        EXPECT_NE(frame, nullptr);
        CPositionSummaryView& view = ViewOf(frame);
        for (CPosRow* row : view.Rows())
            for (const auto& quote : quotes)
                if (row->Item != nullptr && CString(row->Item->Sym) == CString(quote->Sym))
                    row->QuoteRecord = quote.get();
        return view;
    }
    // Sets the state of every row, so an earlier selection is dropped. A symbol that is not listed
    // is passed over without an error.
    static void Select(CPositionSummaryView& view, std::initializer_list<const char*> symbols)
    {
        CListCtrl& list = view.GetListCtrl();
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const CPosRow* row = view.RowAt(i);
            bool chosen = false;
            for (const char* s : symbols)
                chosen = chosen || (row != nullptr && row->Item != nullptr && row->Item->Sym == s);
            list.SetItemState(i, chosen ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
    }
    std::vector<Sent> sent;
    std::vector<std::unique_ptr<CQuoteInfo>> quotes;
};

TEST_F(PositionCloseOutTest, APercentOfEachSelectedPositionByRoundUp)
{
    Held("A1", "IBM", 450);
    Held("A1", "MSFT", 400);
    Held("A1", "DELL", 250);
    Held("A1", "AAPL", -300);
    CPositionSummaryView& view = OpenAndBind();
    struct Case {
        const char* what;
        const char* sym;
        UINT command;
        bool roundUp;
        char side;
        int qty;
    };
    // A long is sold and a short bought, with the quantity positive either way: -300 gives 'B'
    // 300. Without RoundUp the fraction is dropped, so 25% of 450 is 112.5 and sends 112. With it
    // the result goes up to the next hundred: 225 becomes 300 and 187.5 becomes 200, while 200
    // stays.
    const Case cases[] = {
        {"450 at 50%", "IBM", 33126, false, 'S', 225},
        {"450 at 50% rounded up", "IBM", 33126, true, 'S', 300},
        {"400 at 50%, whole lots", "MSFT", 33126, true, 'S', 200},
        {"250 at 75% rounded up", "DELL", 33124, true, 'S', 200},
        {"a short whole", "AAPL", 33122, true, 'B', 300},
        {"a quarter of 450", "IBM", 33128, false, 'S', 112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.Settings.RoundUp = c.roundUp;
        Select(view, {c.sym});
        sent.clear();
        // Queued first because SendMessage returns only after the command has run, question
        // included.
        qel::gui::QueueMessageBoxAnswer(IDYES);
        view.SendMessage(WM_COMMAND, c.command);
        // An assertion that stops the test, as sent[0] is read next.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].sym, c.sym);
        EXPECT_EQ(sent[0].side, c.side);
        EXPECT_EQ(sent[0].qty, c.qty);
        EXPECT_EQ(sent[0].priceType, static_cast<int>(PriceTypes::Mkt));
        EXPECT_EQ(sent[0].tracking, "PosSum");
        EXPECT_EQ(sent[0].tif, static_cast<int>(TifStringToCode("DAY")));
    }
}

TEST_F(PositionCloseOutTest, TheQuestionNamesTheKindAndPercentAndNoSendsNothing)
{
    Held("A1", "IBM", 100);
    Held("A1", "MSFT", -50);
    CPositionSummaryView& view = OpenAndBind();
    // Drops boxes recorded so far, so that the count of one in the loop belongs to the command
    // just sent.
    qel::gui::TakeMessageBoxRecords();
    struct Case {
        UINT command;
        const wchar_t* question;
        const wchar_t* caption;
    };
    const Case cases[] = {
        {33142, L"Are you sure you want to cover all of the LONG positions for the selected positions?",
         L"Cover All LONG Positions Confirmation"},
        {33128, L"Are you sure you want to cover all of the positions (25%) for the selected positions?",
         L"Cover All Positions Confirmation (25%)"},
    };
    for (const Case& c : cases) {
        Select(view, {"IBM"});
        qel::gui::QueueMessageBoxAnswer(IDNO);
        view.SendMessage(WM_COMMAND, c.command);
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(std::wstring(boxes[0].text.GetString()), c.question);
        EXPECT_EQ(std::wstring(boxes[0].caption.GetString()), c.caption);
        // The second button is the default, so Enter alone does not confirm the close-out.
        EXPECT_EQ(boxes[0].type & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
    }
    // Nothing clears the list inside the loop, so this covers both refused commands.
    EXPECT_TRUE(sent.empty());

    // "All Visible SHORTs" selects every row and closes the short only.
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.SendMessage(WM_COMMAND, 33159);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sym, "MSFT");
    // Only IBM was selected before, so a count of two shows that the command itself selected the
    // rows.
    EXPECT_EQ(view.GetListCtrl().GetSelectedCount(), 2u);

    // A station of type 'S' closes nothing from "All Visible".
    sent.clear();
    Global.StationType = _T('S');
    // With Yes waiting, an empty list cannot come from a refused question.
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.SendMessage(WM_COMMAND, 33139);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(view.IsCloseOutEnabled(33139));
    EXPECT_TRUE(view.IsCloseOutEnabled(33122));
}

TEST_F(PositionCloseOutTest, RowsThatNeverClose)
{
    Held("A1", "IBM", 100).Flags = 1;      // flagged
    Held("A1", "FLAT", 0);                 // already flat
    Held("A1", "ES", 2, 'F');              // not an equity for the default price
    Held("A1", "IBMP", 5, 'O', 'P');       // a put
    Held("A1", "IBMC", 5, 'O', 'C');       // a call
    Held("A1", "NOQ", 10);
    CPositionSummaryView& view = OpenAndBind();
    // Done after OpenAndBind, which would otherwise bind the quote again.
    for (CPosRow* row : view.Rows())
        if (row->Item != nullptr && row->Item->Sym == "NOQ")
            row->QuoteRecord = nullptr;

    Select(view, {"IBM", "FLAT", "NOQ"});
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.SendMessage(WM_COMMAND, 33122);
    EXPECT_TRUE(sent.empty()) << "flagged, flat and unquoted rows are skipped";

    // Both rows are unflagged, quoted and not flat, which leaves the instrument as the reason they
    // are skipped.
    Select(view, {"ES", "IBMP"});
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.SendMessage(WM_COMMAND, 33337);
    EXPECT_TRUE(sent.empty()) << "the default price closes equities only";

    qel::gui::QueueMessageBoxAnswer(IDYES);
    // IBMC has the same quantity and instrument as IBMP, so the put/call letter on the quote
    // decides which one closes.
    view.SendMessage(WM_COMMAND, 33320);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sym, "IBMP");

    // Without the question when MultiCoverConfirm is off.
    sent.clear();
    Global.Settings.MultiCoverConfirm = false;
    // Empties the earlier questions, so the last check sees only boxes from this command. No
    // answer is queued because none should be asked for.
    qel::gui::TakeMessageBoxRecords();
    view.SendMessage(WM_COMMAND, 33319);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sym, "IBMC");
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
}

} // namespace
