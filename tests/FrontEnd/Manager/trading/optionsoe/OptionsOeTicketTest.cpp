// The options order ticket: the form's plain rules, its checks, the order
// it builds and sends (to one destination or each of a list's), a montage
// click filling it, and against the peers after the demo login an order
// of the nearest SPY call sent, answered, filled and shown.
#include "OptionsOeFixture.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeAttribDlg.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeTicket.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Manager/trading/ticket/DeskOrderRecord.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "peers/PeerMarket.h"
#include "../TestHotKeys.h"
#include "../../core/app/settings/HotkeyDialogTesting.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeGreeksDlg.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeHistoryDlg.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/ArrowIcons.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "Platform/Gui/Ole.h"

#include <cmath>
#include <optional>
#include <cstring>
#include <set>

namespace {

using namespace optionsoe_test;

TEST(OptionsOeTicketRules, OpenCloseByPositionAndSide)
{
    // An order against the held position closes it, anything else with a side opens: SELL with 5
    // held and BUY with 5 short give CLOSE, while BUY with 5 held and SELL with 5 short give OPEN.
    // With no side a flat position still gives OPEN, but 3 held gives an empty text, because the
    // side alone would decide there.
    struct Case {
        const wchar_t* Side;
        int Position;
        const wchar_t* Expected;
    };
    const Case cases[] = {
        {L"BUY", 0, L"OPEN"},   {L"BUY", 5, L"OPEN"},   {L"BUY", -5, L"CLOSE"}, {L"SELL", 0, L"OPEN"},
        {L"SELL", 5, L"CLOSE"}, {L"SELL", -5, L"OPEN"}, {L"", 0, L"OPEN"},      {L"", 3, L""},
    };
    // The texts for open and close are passed in and come back as they are, so the rule itself
    // holds no wording and the table can compare whole strings.
    for (const Case& c : cases)
        EXPECT_EQ(OptionsOeDefaultOpenClose(c.Side, c.Position, L"OPEN", L"CLOSE"), CString(c.Expected))
            << CStringA(c.Side).GetString() << " " << c.Position;
}

TEST(OptionsOeTicketRules, ListEntriesDeskQuantitiesTipsAndGreekPlaces)
{
    // Seven entries with one empty. The empty one sits second, so that counting it by mistake
    // would show both in the total and in which entry comes fourth.
    CStringList list;
    for (const wchar_t* entry : {L"A", L"", L"B", L"C", L"D", L"E", L"F"})
        list.AddTail(entry);
    EXPECT_EQ(OptionsOeListEntries(list, false).size(), 6u) << "empty entries skipped, not counted";
    // With the flag set the result stops at four. Empty entries are dropped before the count, so
    // the fourth is D; a limit applied first would have ended at C.
    const std::vector<CString> four = OptionsOeListEntries(list, true);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[3], CString(L"D"));

    // DragQty: 1 leaves, 2 quantity less the open children, else the
    // default; never above the leaves nor below 1.
    EXPECT_EQ(OptionsOeDeskQuantity(1, 500, 300, 0, 10), 300);
    // Mode 2 works from the whole quantity: 500 less 400 in open children gives 100, which is
    // below the 300 leaves and stands. In the next row 500 less 600 is negative, so the leaves are
    // used instead of a quantity no order could carry.
    EXPECT_EQ(OptionsOeDeskQuantity(2, 500, 300, 400, 10), 100);
    EXPECT_EQ(OptionsOeDeskQuantity(2, 500, 300, 600, 10), 300) << "not positive: the leaves";
    // A mode other than 1 and 2 takes the last argument, the default quantity. 10 passes as it is,
    // while 900 is brought down to the 300 still open.
    EXPECT_EQ(OptionsOeDeskQuantity(0, 500, 300, 0, 10), 10);
    EXPECT_EQ(OptionsOeDeskQuantity(0, 500, 300, 0, 900), 300) << "above the leaves";

    // The tip is looked up by field code. A code with no tip, such as 4242, gives an empty text
    // and not an error, so callers can pass codes without checking them first.
    EXPECT_EQ(OptionsOeFieldTip(1696), CString(L"Position Delta"));
    EXPECT_EQ(OptionsOeFieldTip(1163), CString(L"SWIPE_LIST"));
    EXPECT_TRUE(OptionsOeFieldTip(4242).IsEmpty());
    // 120 characters come back as 79, and a text within the limit comes back unchanged.
    EXPECT_EQ(OptionsOeCutTip(CString(L'x', 120)).GetLength(), 79);
    EXPECT_EQ(OptionsOeCutTip(L"DEMO-A2"), CString(L"DEMO-A2"));

    // Five equal fields, the last stretched to the edge.
    const auto five = LayoutOptionsOeGreeks({1, 2, 3, 4, 5, 0, 0}, 253);
    // The bar starts at 3, so 253 leaves 250 pixels, 50 for each of five fields. One pixel
    // separates neighbours, which puts the second field at 3 + 50 + 1 = 54. The last field is
    // checked by its right edge because it takes whatever is left up to 253.
    EXPECT_EQ(five[0].Left, 3);
    EXPECT_EQ(five[0].Width, 50);
    EXPECT_EQ(five[1].Left, 54);
    EXPECT_EQ(five[4].Left + five[4].Width, 253);
    EXPECT_EQ(five[5].Code, 0);
    // PosDelta in the middle: one and a half fields, later ones half a
    // field further.
    const auto delta = LayoutOptionsOeGreeks({1, 8, 2, 0, 0, 0, 0}, 253);
    // Code 8 counts as one and a half fields, so three codes share the 250 pixels as 3.5 fields:
    // 71 after truncation. The wide field is then 3 * 71 / 2 = 106, and the third starts at 2 * 72
    // + 3 + 35 = 182, which leaves it 71 pixels to end at 253.
    const int width = static_cast<int>(250 / 3.5);
    EXPECT_EQ(delta[1].Width, 3 * width / 2);
    EXPECT_EQ(delta[2].Left, 2 * (width + 1) + 3 + width / 2);
    EXPECT_EQ(delta[2].Left + delta[2].Width, 253);
    // With no code in use there is nothing to share the width among; the layout must still return,
    // with fields of width 0.
    EXPECT_EQ(LayoutOptionsOeGreeks({0, 0, 0, 0, 0, 0, 0}, 253)[0].Width, 0);
}

TEST(OptionsOeTicketRules, ADeskRecordNeedsNineFieldsAndNumbersAndIsCut)
{
    // The strict reading: all fields have to be there and text fields are cut at 63 characters.
    // The last check of this test leaves these rules out and gets the loose reading.
    const DeskOrderRecordRules options{true, 63};
    struct Case {
        const char* What;
        CString Text;
        bool Taken;
    };
    // Fields are numbered with the mark "_QEL" as field 0, so field 4 is the 0 after the price,
    // field 6 the record number and field 7 the flag. Apart from the first, each row breaks one
    // thing in the same record, so a refusal can be laid to that one change. "1 7" shows that a
    // number with a space inside is no number.
    const Case cases[] = {
        {"whole", L"_QEL~a~b~1.25~0~DEMO-A2~17~1~DAY~OPTX~", true},
        {"eight fields", L"_QEL~a~b~1.25~0~DEMO-A2~17~1~DAY~", false},
        {"field 4 not a number", L"_QEL~a~b~1.25~x~DEMO-A2~17~1~DAY~OPTX~", false},
        {"field 6 not a number", L"_QEL~a~b~1.25~0~DEMO-A2~1 7~1~DAY~OPTX~", false},
        {"field 7 not a number", L"_QEL~a~b~1.25~0~DEMO-A2~17~-~DAY~OPTX~", false},
        {"an empty text field", L"_QEL~a~~1.25~0~DEMO-A2~17~1~DAY~OPTX~", false},
        {"no mark", L"QEL~a~b~1.25~0~DEMO-A2~17~1~DAY~OPTX~", false},
    };
    for (const Case& c : cases) {
        CDeskOrderRecord record;
        EXPECT_EQ(ReadDeskOrderRecord(c.Text, record, options), c.Taken) << c.What;
    }
    // A fresh record, since the loop's records went out of scope and the values read are wanted
    // here, not just the answer.
    CDeskOrderRecord record;
    ASSERT_TRUE(ReadDeskOrderRecord(L"_QEL~a~b~1.25~0~" + CString(L'A', 200) + L"~17~1~DAY~OPTX~", record, options));
    // Texts does not hold the mark, so its index is one less than the field number: the account,
    // field 5, is Texts[4], and the destination, field 9, is Texts[8]. Cutting the account from
    // 200 to 63 must not shift the fields after it, which the next checks confirm.
    EXPECT_EQ(record.Texts[4].GetLength(), 63) << "an over-long field is cut";
    EXPECT_EQ(record.RecordId, 17);
    EXPECT_TRUE(record.Flag);
    EXPECT_EQ(record.Texts[8], CString(L"OPTX"));
    // Read loosely (as the Level 2 window does), missing fields at the end
    // stay empty.
    EXPECT_TRUE(ReadDeskOrderRecord(L"_QEL~a~b~1.25~0~DEMO-A2~17", record));
}

TEST(OptionsOeTicketRules, TheHistoryPopUpOpensBelowTheButtonOrAboveItNearTheBottom)
{
    // The pop-up hangs from the button's bottom left corner, so a button ending at 112 and a
    // height of 80 give 112 to 192.
    const CRect screen(0, 0, 1000, 800);
    EXPECT_EQ(PlaceOptionsOeHistory(CRect(100, 100, 112, 112), CSize(90, 80), screen), CRect(100, 112, 190, 192));
    // Below the button the pop-up would end at 762 + 80 = 842, past the screen's 800, so its
    // bottom goes to the button's top: 750 - 80 = 670. The button itself stays uncovered.
    EXPECT_EQ(PlaceOptionsOeHistory(CRect(100, 750, 112, 762), CSize(90, 80), screen), CRect(100, 670, 190, 750))
        << "near the bottom: above the button";
    // From 950 a width of 90 would reach 1040, so the left edge moves to 1000 - 90 = 910. The
    // vertical place is settled separately and stays below the button.
    EXPECT_EQ(PlaceOptionsOeHistory(CRect(950, 100, 962, 112), CSize(90, 80), screen), CRect(910, 112, 1000, 192))
        << "moved left to end at the right edge";
}

TEST_F(OptionsOeTicket, TheFormsChecksRefuseInOrderAndFocusTheirField)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    // Boxes hands over the message boxes shown so far. Calling it here drops what opening the
    // window may have shown, so that the exact comparisons below see this test's boxes alone.
    Boxes();
    // The account is the cache's own item and not a copy, so changing its flags below changes what
    // the form's check sees.
    CAcctItem* account = H.Global->Cache.FindAccount(_T("DEMO-A2"));
    ASSERT_NE(account, nullptr);
    struct Case {
        const char* What;
        std::function<void()> Spoil;
        const char* Message;
        CWnd* Focus;
    };
    // Each Spoil damages one field of a form that would otherwise pass, and the row names the
    // message and the control that must have the focus afterwards. The first row spoils nothing:
    // its fault is the empty side passed to the check.
    const std::vector<Case> cases = {
        {"no side", [] {}, "Please select Buy/Sell.", &view.m_SideCombo},
        {"quantity 0", [&] { view.m_Qty.SetWindowText(_T("0")); }, "Quantity must be greater than zero.", &view.m_Qty},
        {"negative display", [&] { view.m_DisplayQty.SetWindowText(_T("-1")); }, "Display quantity cannot be negative.",
         &view.m_DisplayQty},
        {"No Delta", [&] { view.m_Price.m_combo.SetWindowText(_T("No Delta")); },
         "'No Delta' is only valid for destination 'SWIPE'.", &view.m_Price.m_combo},
        {"bad price", [&] { view.m_Price.m_combo.SetWindowText(_T("abc")); }, "Invalid price.", &view.m_Price.m_combo},
        {"no tif", [&] { view.m_Tif.SetCurSel(-1); }, "Please select Tif.", &view.m_Tif},
        {"no account", [&] { view.m_Account.SetWindowText(_T(" ")); }, "Please enter or select an account.",
         &view.m_Account},
        {"unknown account", [&] { view.m_Account.SetWindowText(_T("NOBODY")); },
         "Entered account is not valid for this trader.", &view.m_Account},
        {"no destination", [&] { view.m_Dest.SetCurSel(-1); }, "Please select a destination.", &view.m_Dest},
        {"open/close required", [&] {
             // The 0x200 flag on the account makes open/close the trader's own choice, so an empty
             // selection is refused. Without it the form fills the choice in by itself and this
             // row would pass.
             account->Flags2 |= 0x200;
             view.m_OpenClose.SetCurSel(-1);
         },
         "Please select Open/Close.", &view.m_OpenClose},
    };
    for (const Case& c : cases) {
        // The form is filled again for every row, so the damage of the row before cannot cause the
        // refusal. The account flag lies outside the form and has to be taken off separately.
        Fill(view);
        account->Flags2 &= ~0x200;
        c.Spoil();
        // The refusal shows its box from inside ValidateForm, so the answer must be waiting before
        // the call.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        const CString side = std::string(c.What) == "no side" ? CString() : CString(_T("BUY"));
        EXPECT_FALSE(view.ValidateForm(side)) << c.What;
        EXPECT_EQ(Boxes(), std::string(c.Message) + "\n") << c.What;
        CWnd* focus = CWnd::GetFocus();
        // A combo box that can be typed in gives the focus to its inner edit control, so a child
        // of the expected control counts as well.
        EXPECT_TRUE(focus == c.Focus || (focus != nullptr && c.Focus->IsChild(focus))) << c.What;
    }
    // The last row set the flag again after the loop cleared it, so it is cleared once more before
    // the form is checked without the right.
    account->Flags2 &= ~0x200;
    // Without the open/close right the side's default goes in; SWIPE takes
    // any price text.
    Fill(view);
    EXPECT_TRUE(view.ValidateForm(_T("BUY")));
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_OPEN_CLOSE)), "OPEN");
    EXPECT_TRUE(Boxes().empty());
    // ButtonHilite other than 3: no side is highlighted, Send is refused.
    H.Global->Settings.OoeButtonHilite = 1;
    // The side is set but cannot be read back as highlighted. The Send button has no side of its
    // own and relies on the highlight, so it is refused, whereas the BUY and SELL buttons bring
    // their side with them.
    view.SetSide(_T("BUY"));
    EXPECT_TRUE(view.GetHighlightedSide().IsEmpty());
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Click(*view.GetDlgItem(IDC_OOE_SEND));
    EXPECT_EQ(Boxes(), "Please select Buy/Sell.\n");
    EXPECT_TRUE(Peers.ReceivedOrders().empty());
    // Back to the mode in which the highlight is shown.
    H.Global->Settings.OoeButtonHilite = 3;
}

// A stop choice with the default price picks the stop price type; the time
// in force stays the destination's, so the cleared form sends as it stands.
TEST_F(OptionsOeTicket, AStopDefaultPicksThePriceTypeAndTheClearedFormSends)
{
    // The desk's saved order defaults: every destination's time in force DAY.
    std::string error;
    // The saved defaults and the changed station must be in place before the window is opened,
    // since the time in force expected below comes from those defaults.
    ASSERT_TRUE(Peers.WriteDeskDefaults(H.Folder, &error)) << error;
    // A station with the stop right.
    CPeerStation station = Peers.Station();
    // Index 4 counts from zero: it is the fifth word, the one the program holds as Features5 and
    // where it looks for the stop right.
    station.Features[4] |= 0x80;
    Peers.SetStation(station);
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    CSettings& s = H.Global->Settings;
    // The trader's price types, as a settings change hands them round.
    for (LPCTSTR type : {_T("STP"), _T("STP LMT")})
        s.TypeList.AddTail(type);
    // The price type combo was filled when the window opened, so the types just added appear in it
    // after the window is told of the change.
    frame->OnSettingsChanged(nullptr, 0);
    // A clear action other than 0 keeps the contract and resets the order fields, which is what
    // lets the form be sent after Clear. The default price is the bid with no increment, and buy
    // and sell are set alike, so the result does not hang on the side.
    s.OoeClearAction = 1;
    s.OoePriceDef = 1;
    s.OoeBuyPrice = s.OoeSellPrice = _T("(Bid)");
    s.OoeBuyInc = s.OoeSellInc = 0;
    frame->PreFilled = false;
    struct Case {
        const char* What;
        int Stop;
        const char* Type;
    };
    // The order of the rows matters twice. The row without a stop must come first because it
    // records the time in force the others are compared with, and STP must come last because the
    // form it leaves behind is the one sent below. S-STP was not added to the type list, so there
    // is nothing to select and the type stays empty.
    const Case cases[] = {
        {"no stop", 0, ""},
        {"S-STP, not a price type of the list", 2, ""},
        {"STP", 1, "STP"},
    };
    std::string tif;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        s.OoeBuyStp = s.OoeSellStp = c.Stop;
        // Clear applies the defaults anew, so the stop setting changed just above takes effect
        // here.
        Click(*view.GetDlgItem(IDC_OOE_CLEAR));
        EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_PRICE_TYPE)), c.Type);
        if (c.Stop == 0)
            tif = Narrow(view.ControlText(IDC_OOE_TIF));
        EXPECT_EQ(tif, "DAY");
        EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_TIF)), tif);
    }
    // Just the quantity, the account and the destination are given by hand. The price, the price
    // type and the time in force stay as Clear left them, which is the point of sending this form.
    view.m_Qty.SetWindowText(_T("2"));
    view.m_Account.SetWindowText(_T("DEMO-A2"));
    view.m_Dest.SetCurSel(view.m_Dest.FindStringExact(-1, _T("OPTX")));
    Boxes();
    // An answer is queued although no box is expected: a surprising box is then answered and
    // reported by the comparison below, and does not hold up the test.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Click(view.m_Buy);
    EXPECT_EQ(Boxes(), "");
    ASSERT_TRUE(H.PumpUntil([&] { return !Peers.ReceivedOrders().empty(); })) << H.LogText();
    // The queued answer was not used and would otherwise go to some later box.
    qel::gui::ClearMessageBoxAnswers();
    const CPeerFrame sent = Peers.ReceivedOrders()[0];
    EXPECT_EQ(TextField(sent.Text, "Side"), "B");
    // The form's DAY travels as D in the order.
    EXPECT_EQ(TextField(sent.Text, "Tif"), "D") << sent.Text;
    // The default price "(Bid)" with increment 0 has become the stop price, so the field holds the
    // contract's bid as a number and not the expression. Comparing numbers avoids depending on how
    // many decimals are written.
    EXPECT_DOUBLE_EQ(std::stod(TextField(sent.Text, "StpPrice")), view.m_ContractRow.Quote->BidPrice) << sent.Text;
}

// Enter on the BUY button reached with Tab sends a buy, whether or not the
// buttons show the chosen side.
TEST_F(OptionsOeTicket, EnterOnTheFocusedBuyButtonSendsABuy)
{
    // The keys below go to whatever control has the focus, so the window has to be in front and
    // not merely open.
    COptionsOeFrame* frame = OpenOnSpyInFront();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    struct Case {
        int Hilite;
        CWnd* Button;
        const char* Side;
        LPCTSTR Price; // away from the market: no price check asks
    };
    // Highlight 1 shows no side on the buttons and 3 does. Enter on the button must send a buy in
    // both, so the side has to come from the button and not from the highlight.
    const Case cases[] = {{1, &view.m_Buy, "B", _T("1.25")}, {3, &view.m_Buy, "B", _T("1.30")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Side) + " with highlight " + std::to_string(c.Hilite));
        H.Global->Settings.OoeButtonHilite = c.Hilite;
        Fill(view);
        view.m_Price.m_combo.SetWindowText(c.Price);
        // The chosen side is emptied, so a "B" in the order can come from the pressed button
        // alone.
        view.SetSide(CString());
        view.m_Qty.SetFocus();
        // Tab is pressed until the button has the focus and not a fixed number of times, so the
        // test does not depend on which controls are enabled. Sixty is the limit that ends the
        // loop if the button cannot be reached.
        for (int i = 0; i < 60 && CWnd::GetFocus() != c.Button; ++i) {
            qel::gui::SimulateKeyStroke(VK_TAB);
            qel::gui::PumpPending();
        }
        ASSERT_EQ(CWnd::GetFocus(), c.Button) << "Tab reaches the button";
        Boxes();
        // The orders of both rows collect in the same list, so the wait is for one more than
        // before and the last one is examined.
        const size_t before = Peers.ReceivedOrders().size();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        qel::gui::SimulateKeyStroke(VK_RETURN);
        ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() > before; })) << Boxes() << H.LogText();
        qel::gui::ClearMessageBoxAnswers();
        EXPECT_EQ(Boxes(), "");
        EXPECT_EQ(TextField(Peers.ReceivedOrders().back().Text, "Side"), c.Side);
    }
}

TEST(OptionsOeTicketRules, AttributeMinimumTexts)
{
    // -1 stands for all or none and 0 for no minimum of its own. The whole text must be a number:
    // "12x" gives 0 and not 12, so a half-typed value does not become a minimum.
    EXPECT_EQ(COptOrderAttribDlg::MinQtyOfText(L"All or None"), -1);
    EXPECT_EQ(COptOrderAttribDlg::MinQtyOfText(L"300"), 300);
    EXPECT_EQ(COptOrderAttribDlg::MinQtyOfText(L"abc"), 0) << "not a number: the order keeps its minimum";
    EXPECT_EQ(COptOrderAttribDlg::MinQtyOfText(L"12x"), 0);
    EXPECT_EQ(COptOrderAttribDlg::MinQtyOfText(L""), 0);
}

TEST_F(OptionsOeTicket, AttributesGoWithOneOrderAndAreClearedEvenWhenNothingIsSent)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    COrderCheckState& state = H.Global->Cache.OrderCheckState;
    H.Global->Settings.OoeButtonHilite = 3;
    Fill(view);
    view.SetSide(_T("BUY"));
    int shownSide = 0;
    // The hook stands in for the modal dialog. It gets the dialog as the ticket prepared it, fills
    // in the results as the trader would, and its return value is the button pressed.
    view.RunAttributesDialog = [&](COptOrderAttribDlg& dialog) -> INT_PTR {
        shownSide = dialog.SideCode;
        dialog.MinQty = -1;
        dialog.ReceivedTimeSet = true;
        dialog.ReceivedTime = CTime(2026, 12, 30, 9, 41, 7);
        return COptOrderAttribDlg::SideBuy;
    };
    // Command 18 takes the same path as OpenOrderAttributes, which is called directly further
    // down.
    view.SendMessage(WM_COMMAND, 18);
    EXPECT_EQ(shownSide, COptOrderAttribDlg::SideBuy) << "BUY highlighted: BUY is the default button";
    ASSERT_TRUE(H.PumpUntil([&] { return !Peers.ReceivedOrders().empty(); })) << H.LogText();
    const CPeerFrame sent = Peers.ReceivedOrders()[0];
    // All or none is carried in two fields: the minimum equals the order's whole quantity, here 2,
    // and ExecInst has G. The typed minimum test shows the same with 5000.
    EXPECT_EQ(TextField(sent.Text, "MinQty"), "2") << sent.Text;
    EXPECT_EQ(TextField(sent.Text, "ExecInst"), "G");
    // Just the time of day goes into this field: 9:41:07 becomes "094107", with leading zeros and
    // without the date.
    EXPECT_EQ(TextField(sent.Text, "OrderRcvdTime"), "094107");
    // The attributes lie in the cache's shared check state. Left there, they would also apply to
    // the next order, whichever way it is sent, so both the mark and the override must be reset
    // once the order is out.
    EXPECT_FALSE(state.AttributesPending);
    EXPECT_EQ(state.MinQtyOverride, COrderCheckState::NoOverride);

    // "Do Not Send": nothing goes, the attributes are cleared all the same.
    view.RunAttributesDialog = [&](COptOrderAttribDlg& dialog) -> INT_PTR {
        dialog.MinQty = 50;
        return IDCANCEL;
    };
    view.OpenOrderAttributes();
    // A condition that stays false makes this a plain wait. It gives an order sent by mistake the
    // time to arrive before the count is checked.
    H.PumpUntil([] { return false; }, 300);
    EXPECT_EQ(Peers.ReceivedOrders().size(), 1u);
    EXPECT_FALSE(state.AttributesPending);
    EXPECT_EQ(state.MinQtyOverride, COrderCheckState::NoOverride);
}

// The attributes dialog as the ticket opens it, its minimum quantity typed
// through the keyboard: the box takes digits only and its shortcut letters;
// the order that reaches the peers carries the typed minimum,
// and a typed 0 leaves the order's own minimum (no destination default over
// it).
TEST_F(OptionsOeTicket, TheTypedMinimumQuantityIsTheOneTheOrderCarries)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    frame->ShowWindow(SW_SHOWNORMAL);
    H.Global->Settings.OoeButtonHilite = 3;
    CPropDestItemEx* optx = nullptr;
    // The destination's record for options is wanted, as records are told apart by instrument as
    // well as by name. The pointer leads to the cache's own record, so the loop below can change
    // the default minimum in place.
    for (POSITION pos = H.Global->Cache.m_listPropDest.GetHeadPosition(); pos != nullptr;) {
        CPropDestItemEx* record = H.Global->Cache.m_listPropDest.GetNext(pos);
        if (record != nullptr && record->Dest == "OPTX" && record->Instrument == 'O')
            optx = record;
    }
    ASSERT_NE(optx, nullptr) << "the destination's options record came with the login";
    // Capital letters and digits are sent with their own key codes, which equal the characters.
    // Anything else, such as the small x, the minus and the point, is sent as VK_PACKET, a key
    // that carries just its text. Both ways must pass the box's filter.
    const auto type = [](const wchar_t* keys) {
        for (const wchar_t* k = keys; *k != 0; ++k) {
            const wchar_t one[2] = {*k, 0};
            const UINT vk = (*k >= L'A' && *k <= L'Z') || (*k >= L'0' && *k <= L'9') ? UINT(*k) : UINT(VK_PACKET);
            qel::gui::SimulateKeyStroke(vk, 0, one);
            qel::gui::PumpPending();
        }
    };
    const struct Case {
        const char* what;
        int destMinQty;         // the destination's default minimum
        const wchar_t* keys;    // typed over the whole text
        const wchar_t* shown;   // the box's text before BUY
        const char* minQty;     // MinQty of the order sent
        bool allOrNone;         // ExecInst G
    } cases[] = {
        {"digits only", 300, L"2x-5.0", L"250", "250", false},
        {"K appends three zeros", 300, L"2K", L"2000", "2000", false},
        {"All or None", 300, L"", L"All or None", "5000", true},
        // 0 is no minimum of the order's own: none is sent.
        {"0 over a default minimum", 300, L"0", L"0", "", false},
        {"0 over an all-or-none default", -1, L"0", L"0", "", false},
    };
    // The list of received orders grows over all rows, so the count is carried along and each row
    // waits for it to rise.
    std::size_t sent = Peers.ReceivedOrders().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        optx->MinQty = c.destMinQty;
        Fill(view);
        // 5000 is above the largest typed minimum, 2000, and differs from it, so the all-or-none
        // row can be told from the others by its number.
        view.m_Qty.SetWindowText(_T("5000"));
        view.SetSide(_T("BUY"));
        CString shown;
        // The hook creates the real dialog as a modeless window, so that the keys can be typed
        // from here with no modal loop in the way. Another kind of dialog, or one that cannot be
        // created, is answered with Cancel, and then the wait for the order fails.
        H.Global->ModalDialogHook = [&](CDialog* d) -> INT_PTR {
            auto* dialog = dynamic_cast<COptOrderAttribDlg*>(d);
            if (dialog == nullptr || !dialog->Create(IDD_OOE_ATTRIB, frame))
                return IDCANCEL;
            dialog->ShowWindow(SW_SHOW);
            dialog->m_MinQty.SetFocus();
            qel::gui::PumpPending();
            // The whole text is selected so that the first key replaces the default minimum;
            // otherwise the digits would be added to it.
            dialog->m_MinQty.m_edit.SetSel(0, -1);
            type(c.keys);
            if (*c.keys == 0)
                dialog->m_MinQty.SetCurSel(0);
            // The text is read before BUY is pressed, so it shows what the box itself made of the
            // keys and not what the order made of the box.
            dialog->m_MinQty.GetWindowText(shown);
            // The button's handler has to run so that the dialog takes the text into its result.
            // Returning SideBuy alone would report the button without the minimum.
            dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OOE_ATTR_BUY, BN_CLICKED),
                                reinterpret_cast<LPARAM>(dialog->GetDlgItem(IDC_OOE_ATTR_BUY)->GetSafeHwnd()));
            return COptOrderAttribDlg::SideBuy;
        };
        view.SendMessage(WM_COMMAND, 18);
        // The hook refers to variables of this pass of the loop, so it must not outlast it.
        H.Global->ModalDialogHook = nullptr;
        EXPECT_STREQ(shown.GetString(), c.shown);
        ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() > sent; })) << H.LogText();
        const CPeerFrame order = Peers.ReceivedOrders().back();
        sent = Peers.ReceivedOrders().size();
        EXPECT_EQ(TextField(order.Text, "MinQty"), c.minQty) << order.Text;
        // ExecInst may hold other letters too, so G is looked for and the field is not compared as
        // a whole.
        EXPECT_EQ(TextField(order.Text, "ExecInst").find('G') != std::string::npos, c.allOrNone) << order.Text;
    }
    // The last row left the destination's default at all or none, in the cache's own record.
    optx->MinQty = 0;
}

TEST_F(OptionsOeTicket, HotKeysSendOnACopyWaitForTheirContractAndAreCancelledByAnother)
{
    hotkeytest::CTestHotKeys hotKeys;
    hotKeys.Install();
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    CSettings& s = H.Global->Settings;
    s.HkRepeatBox = false;
    // Without the repeat right a row's Repeat must not multiply the order, whatever the row says.
    H.Global->StationCfg.Features &= ~0x2000000u; // no repeat right
    // The rows share destination, account, quantity and price base; what a step needs to differ is
    // set on the returned row, which is the table's own.
    const auto addRow = [&](int id) -> CHotKeyRow& {
        CHotKeyRow& row = hotKeys.AddRow(id);
        row.Dest = _T("OPTX");
        row.Account = _T("DEMO-A2");
        row.Qty = 3;
        row.PriceBase = _T("(Ask)");
        return row;
    };
    CHotKeyRow& go = addRow(11001);
    go.Repeat = 3;
    // The row's number plus the secondary offset sends the row here, while the plain number
    // further down loads one into the form.
    view.SendMessage(WM_COMMAND, 11001 + CHotKeyTable::SecondaryOffset);
    ASSERT_TRUE(H.PumpUntil([&] { return !Peers.ReceivedOrders().empty(); })) << H.LogText();
    // The first order ends the wait above, so a second or third would arrive later. The pause
    // gives them time before the count is required to be exactly one.
    H.PumpUntil([] { return false; }, 200);
    ASSERT_EQ(Peers.ReceivedOrders().size(), 1u) << "once without the repeat right";
    const CPeerFrame sent = Peers.ReceivedOrders()[0];
    EXPECT_NE(TextField(sent.Text, "Tracking").find("OptionsOE-Hotkey"), std::string::npos);
    EXPECT_EQ(TextField(sent.Text, "Qty"), "3");
    EXPECT_EQ(TextField(sent.Text, "Sym"), Narrow(frame->ContractSymbol));
    EXPECT_EQ(TextField(sent.Text, "Source"), "C");
    // The repeat was cut to one for this sending, yet the row still says 3. The ticket must change
    // its own copy, since the table's row serves later presses and other windows.
    EXPECT_EQ(go.Repeat, 3) << "the table keeps its row";

    // Load: the row into the form.
    CHotKeyRow& load = addRow(11002);
    // Action 2 is a sell: loading the row highlights SELL and puts its 7 in the quantity, and
    // nothing is sent.
    load.Action = 2;
    load.Qty = 7;
    view.SendMessage(WM_COMMAND, 11002);
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_QTY)), "7");
    EXPECT_EQ(Narrow(view.GetHighlightedSide()), "SELL");

    // A percentage of buying power without a price is refused.
    CHotKeyRow& percent = addRow(11003);
    // A quantity below zero marks the percentage. The base MKT yields no price, so the percentage
    // cannot be turned into a number of contracts, and the row is refused with a message.
    percent.Qty = -6;
    percent.PriceBase = _T("MKT");
    Boxes();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.OnSendHotKey(11003);
    EXPECT_NE(Boxes().find("buying power"), std::string::npos);

    // A row of another contract waits for it; a Load in between cancels it.
    CString other;
    // The first SPY put with strike 465 is taken; once one is found, the empty check keeps later
    // matches from replacing it. It differs from the window's own contract, a call with strike
    // 470.
    for (const CMarketSymbol& symbol : Peers.Market().Data().Symbols)
        if (symbol.Underlying == "SPY" && symbol.PutCall == 'P' && symbol.Strike == 465 && other.IsEmpty())
            other = CString(symbol.Sym.c_str());
    ASSERT_FALSE(other.IsEmpty());
    CHotKeyRow& elsewhere = addRow(11004);
    elsewhere.Symbol = other;
    const size_t before = Peers.ReceivedOrders().size();
    // The contract's data is not there yet, so nothing can be sent at this moment. The row is kept
    // as pending and goes out once the window has switched and the data has come.
    view.OnSendHotKey(11004);
    EXPECT_TRUE(view.HotKeyPending());
    // Loading another row replaces what the trader wants, so the waiting one must be dropped;
    // otherwise an order would go out after the form had changed.
    view.OnLoadHotKey(11002);
    EXPECT_FALSE(view.HotKeyPending());
    EXPECT_NE(frame->StatusMessage.Find(_T("cancelled")), -1) << Narrow(frame->StatusMessage);
    // Long enough for the contract's data to arrive, which is the moment a row not properly
    // cancelled would be sent.
    H.PumpUntil([] { return false; }, 500);
    EXPECT_EQ(Peers.ReceivedOrders().size(), before) << "the cancelled row sent nothing";
    // Pressed again: sent once, after the contract's data.
    view.OnSendHotKey(11004);
    // The wait is longer here because the window has to switch contracts and get the data before
    // the row may go.
    EXPECT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() > before; }, 10000)) << H.LogText();
    H.PumpUntil([] { return false; }, 300);
    // Exactly one more: the cancelled press must not come back to life together with the second
    // one.
    ASSERT_EQ(Peers.ReceivedOrders().size(), before + 1);
    EXPECT_EQ(TextField(Peers.ReceivedOrders().back().Text, "Sym"), Narrow(other));
    EXPECT_FALSE(view.HotKeyPending());
    hotKeys.Uninstall();
}

TEST_F(OptionsOeTicket, TheGreeksSetupTakesSevenAtMostRefusesNoneAndLaysTheBarOut)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    // Two of the nine Greeks are shown, so the dialog starts with two displayed and seven
    // available. The unused places of the seven hold 0.
    view.Settings.Greeks = {1, 2, 0, 0, 0, 0, 0};
    view.OnCmdMsg(ID_OOE_GREEKS_BAR, CN_COMMAND, nullptr, nullptr);
    std::string refusal;
    int displayedAfterEight = 0;
    // The ticket's hook runs a test dialog that is really modal. It starts from the Greeks the
    // ticket prepared, and its result is copied back into the ticket's dialog, where the ticket
    // picks it up after the answer.
    view.RunGreeksDialog = [&](COoeGreekBarDlg& given) -> INT_PTR {
        CTested<COoeGreekBarDlg> dialog(&view);
        dialog.Greeks = given.Greeks;
        dialog.onShown = [&](CTested<COoeGreekBarDlg>& d) {
            EXPECT_EQ(d.m_Displayed.GetCount(), 2);
            EXPECT_EQ(d.m_Available.GetCount(), 7);
            // Empty the displayed list: OK refuses.
            while (d.m_Displayed.GetCount() > 0) {
                d.m_Displayed.SetCurSel(0);
                d.MoveToAvailable();
            }
            // With nothing displayed OK shows its refusal and must leave the dialog open, as the
            // script goes on working with the same dialog.
            qel::gui::QueueMessageBoxAnswer(IDOK);
            d.Ok();
            for (const auto& b : qel::gui::TakeMessageBoxRecords())
                refusal += Narrow(b.caption) + ": " + Narrow(b.text);
            // Eight tries: seven at most.
            for (int i = 0; i < 8; ++i) {
                // The first available entry is moved each time. All nine are available at the
                // start, so an eighth try has something to move and fails on the limit alone.
                d.m_Available.SetCurSel(0);
                d.MoveToDisplayed();
            }
            displayedAfterEight = d.m_Displayed.GetCount();
            d.Ok();
        };
        const INT_PTR answer = dialog.DoModal();
        given.Greeks = dialog.Greeks;
        return answer;
    };
    view.SendMessage(WM_COMMAND, ID_OOE_GREEKS_SETUP);
    EXPECT_EQ(refusal, "Greek Bar Setup: Please select at least one Greek.");
    EXPECT_EQ(displayedAfterEight, 7);
    int used = 0;
    for (int code : view.Settings.Greeks)
        used += code > 0 ? 1 : 0;
    EXPECT_EQ(used, 7);
    // The last used field reaches the call/put box's right edge.
    CRect callPut, last;
    view.m_CallPut.GetWindowRect(&callPut);
    // Seven codes are in use, so the seventh place holds the last field of the bar.
    int lastCode = view.Settings.Greeks[6];
    // Index by Greek code, with 0 for none. The last two are crossed: code 8 belongs to the
    // control GREEK9 and code 9 to GREEK8, so a control's number must not be worked out from the
    // code.
    const UINT controls[10] = {0, IDC_OOE_GREEK1, IDC_OOE_GREEK2, IDC_OOE_GREEK3, IDC_OOE_GREEK4, IDC_OOE_GREEK5,
                               IDC_OOE_GREEK6, IDC_OOE_GREEK7, IDC_OOE_GREEK9, IDC_OOE_GREEK8};
    view.GetDlgItem(static_cast<int>(controls[lastCode]))->GetWindowRect(&last);
    EXPECT_EQ(last.right, callPut.right);
    EXPECT_TRUE(view.GetDlgItem(static_cast<int>(controls[lastCode]))->IsWindowVisible());
}

TEST_F(OptionsOeTicket, ARightDragMovesTheWindowAndTheHighlightCommandsFollowTheRightClickedRow)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    frame->MoveWindow(10, 10, 420, 420);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    // The timer brings the montage lines up to date. Without it the grid might have no row for the
    // press to hit.
    frame->OnBlinkTimer();
    qel::gui::PumpPending();
    CGridCtrl& bids = view.m_Grids[COptionsOeView::BidGrid];
    CRect cell;
    ASSERT_TRUE(bids.GetCellRect(bids.GetFixedRowCount(), view.ColumnIndex(COptionsOeView::BidGrid, 0), &cell));
    const CPoint at = cell.CenterPoint();
    // The messages go straight to the view's pre-translation, where the right button is handled.
    // The point is in the grid's client coordinates, as a real mouse message has it.
    const auto mouse = [&](UINT message, CPoint point) {
        MSG msg{};
        msg.hwnd = bids.GetSafeHwnd();
        msg.message = message;
        msg.lParam = MAKELPARAM(point.x, point.y);
        return view.PreTranslateMessage(&msg) != FALSE;
    };
    CRect before;
    frame->GetWindowRect(&before);
    EXPECT_TRUE(mouse(WM_RBUTTONDOWN, at));
    COptionsOeBidAskRow* row = view.m_RightRow;
    ASSERT_NE(row, nullptr) << "the row under the press";
    EXPECT_TRUE(mouse(WM_MOUSEMOVE, at + CPoint(40, 30)));
    // The release carries the same point as the move before it. The window has already moved by 40
    // and 30, and the release must not move it a second time, which the exact differences below
    // would show.
    EXPECT_TRUE(mouse(WM_RBUTTONUP, at + CPoint(40, 30)));
    CRect after;
    frame->GetWindowRect(&after);
    EXPECT_EQ(after.left - before.left, 40) << "a drag moves the window, no menu";
    EXPECT_EQ(after.top - before.top, 30);
    EXPECT_EQ(after.Width(), before.Width());

    // Highlight the right-clicked row's exchange, then remove it.
    view.Settings.HiliteSpecEcn = true;
    view.Settings.SpecEcns.clear();
    // The list of highlighted exchanges was emptied by hand, so the rows' flags are brought into
    // line first. Otherwise the row could be highlighted from before and the command would prove
    // nothing.
    frame->Montage.UpdateHighlightFlags(row->Name, false);
    view.SendMessage(WM_COMMAND, ID_OOE_HIGHLIGHT);
    EXPECT_TRUE(row->Highlighted);
    ASSERT_EQ(view.Settings.SpecEcns.size(), 1u);
    EXPECT_EQ(view.Settings.SpecEcns[0], row->Name);
    // The command works on the row remembered from the right press, so it can be sent again
    // without another click.
    view.SendMessage(WM_COMMAND, ID_OOE_HIGHLIGHT);
    EXPECT_EQ(view.Settings.SpecEcns.size(), 1u) << "an exchange already listed is not added again";
    view.SendMessage(WM_COMMAND, ID_OOE_REMOVE_HIGHLIGHT);
    EXPECT_FALSE(row->Highlighted);
    EXPECT_TRUE(view.Settings.SpecEcns.empty());
    // A press on the view's background forgets the row.
    MSG press{};
    press.hwnd = view.GetSafeHwnd();
    press.message = WM_RBUTTONDOWN;
    view.PreTranslateMessage(&press);
    EXPECT_EQ(view.m_RightRow, nullptr);
    press.message = WM_RBUTTONUP;
    press.lParam = MAKELPARAM(300, 300);
    view.PreTranslateMessage(&press);
}

// The montage entries of the right-click menu are the string table's texts,
// so a language module translates them with the rest of the menu.
TEST_F(OptionsOeTicket, TheMontageMenuEntriesComeFromTheStringTable)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    frame->MoveWindow(10, 10, 420, 420);
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->OnBlinkTimer();
    qel::gui::PumpPending();
    CGridCtrl& bids = view.m_Grids[COptionsOeView::BidGrid];
    CRect cell;
    ASSERT_TRUE(bids.GetCellRect(bids.GetFixedRowCount(), view.ColumnIndex(COptionsOeView::BidGrid, 0), &cell));
    // The simulated mouse takes screen coordinates, unlike the messages of the drag test, so the
    // cell's centre is converted.
    CPoint at = cell.CenterPoint();
    bids.ClientToScreen(&at);
    // Menus recorded earlier are dropped, so that exactly one must be found below. The queued
    // answer 0 closes the menu with nothing chosen.
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    // Press and release at the same point: without a move in between this is a click and opens the
    // menu, where a drag would move the window.
    qel::gui::SimulateMouse(WM_RBUTTONDOWN, at, MK_RBUTTON);
    qel::gui::SimulateMouse(WM_RBUTTONUP, at);
    qel::gui::PumpPending();
    qel::gui::ClearPopupMenuAnswers();
    const std::vector<qel::gui::PopupMenuRecord> menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    ASSERT_GE(menus[0].items.size(), 4u);
    const struct {
        UINT id;
        const char* text;
    } entries[] = {{3551, "Quick Change"}, {3540, "Highlight"}, {3541, "Remove Highlight"}, {8, "Resize Columns"}};
    // Both sides are compared with the same text: the string table's entry and the menu's item at
    // that place. The montage entries must be the menu's first four, in this order.
    for (size_t i = 0; i < std::size(entries); ++i) {
        EXPECT_EQ(Narrow(LoadResString(entries[i].id)), entries[i].text) << entries[i].id;
        EXPECT_EQ(Narrow(menus[0].items[i].text), entries[i].text);
    }
}

// A record dropped on the window names its underlying by its first symbol
// field, or by its first account field when that symbol is empty.
TEST_F(OptionsOeTicket, ADroppedRecordWithAnEmptySymbolNamesItsUnderlyingByItsAccountField)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    // The drag driver takes the place of the mouse: it drops the data on the view at once and
    // notes the effect the view answers. An effect other than none means that the view took the
    // record. The driver refers to local variables and is removed before the function returns.
    const auto drop = [&](LPCTSTR text) {
        DROPEFFECT answer = DROPEFFECT_NONE;
        qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT allowed) {
            answer = qel::gui::DropOnWindow(view.GetSafeHwnd(), POINT{20, 20}, data, allowed);
            return answer;
        });
        DragUnicodeText(text);
        qel::gui::SetDragDriver(nullptr);
        qel::gui::PumpPending();
        return answer != DROPEFFECT_NONE;
    };
    // Field 1 is the symbol and field 2 the account. The rows share one window, so each starts
    // from the underlying the row before left: SPY in the second row makes the AAPL of the third a
    // real change, and the last two are refused and must leave that AAPL in place.
    const struct {
        LPCTSTR text;
        bool taken;
        const char* underlying;
    } cases[] = {
        {_T("1=~2=AAPL~"), true, "AAPL"},
        {_T("1=SPY~2=AAPL~"), true, "SPY"},
        {_T("2=AAPL~"), true, "AAPL"},
        {_T("1=~2=~"), false, "AAPL"},
        {_T("1=~2=BAD SYM~"), false, "AAPL"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drop(c.text), c.taken) << Narrow(CString(c.text));
        // The window's own symbol and the text in the box are compared separately, since a drop
        // that changed just one of them would leave the ticket at odds with itself.
        EXPECT_EQ(Narrow(view.m_UnderlyingRow.Symbol), c.underlying) << Narrow(CString(c.text));
        EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_UNDERLYING)), c.underlying) << Narrow(CString(c.text));
    }
}

// The level 1 bars show the arrow of their net change where the bar keeps
// its place for it; the history button shows its down arrow.
TEST_F(OptionsOeTicket, TheLevelOneBarsShowTheirChangeArrowsAndTheHistoryButtonItsArrow)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    frame->MoveWindow(20, 20, 640, 420);
    frame->ShowWindow(SW_SHOWNORMAL);
    ASSERT_TRUE(H.PumpUntil([&] { return view.m_UnderlyingRow.Quote != nullptr; })) << H.LogText();
    // The market moves until both quotes carry a net change.
    const auto moved = [&] {
        return view.m_ContractRow.Quote != nullptr && view.m_ContractRow.Quote->Change != 0
               && view.m_UnderlyingRow.Quote != nullptr && view.m_UnderlyingRow.Quote->Change != 0;
    };
    // How many steps it takes depends on the market's walk, so the test tries up to forty and then
    // requires the result.
    for (int step = 0; step < 40 && !moved(); ++step) {
        Peers.StepMarket(1);
        H.PumpUntil(moved, 500);
    }
    ASSERT_TRUE(moved());
    frame->OnBlinkTimer();
    qel::gui::PumpPending();
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(view.GetSafeHwnd(), TRUE);
    ASSERT_FALSE(image.IsNull());
    for (const auto& [id, quote] : {std::pair{IDC_OOE_OPT_L1_TICK, view.m_ContractRow.Quote},
                                    std::pair{IDC_OOE_UND_L1_TICK, view.m_UnderlyingRow.Quote}}) {
        ASSERT_NE(quote, nullptr);
        ASSERT_NE(quote->Change, 0) << id;
        CWnd* place = view.GetDlgItem(static_cast<int>(id));
        ASSERT_NE(place, nullptr);
        CRect rect;
        // The control's rectangle is read in screen coordinates and brought into the view's, where
        // the pixels of the view's picture are counted.
        place->GetWindowRect(&rect);
        view.ScreenToClient(&rect);
        // Up is green and down is red. The sign comes from the live quote, so the test holds
        // whichever way the market went, and an arrow in the wrong direction's colour is not
        // counted.
        const COLORREF arrow = quote->Change > 0 ? RGB(64, 255, 64) : RGB(255, 72, 72);
        EXPECT_GT(image.CountPixels(rect, arrow), 4) << id;
    }
    EXPECT_NE(view.m_HistoryButton.GetIcon(), nullptr);
    // Comparing the icon with the one from the loader shows that it is the down arrow and not
    // merely some icon.
    EXPECT_EQ(view.m_HistoryButton.GetIcon(), LoadSmallIcon(IconArrowDown));
}

TEST_F(OptionsOeTicket, AClickedLineIsFramedAndTheKeyboardStaysInThePrice)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    CSettings& s = H.Global->Settings;
    frame->MoveWindow(10, 10, 420, 420);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->OnBlinkTimer();
    qel::gui::PumpPending();
    CGridCtrl& bids = view.m_Grids[COptionsOeView::BidGrid];
    // The second line below the headings, so that a handler which always took the first would be
    // noticed. It is the line read as index 1 further down.
    const int line = bids.GetFixedRowCount() + 1;
    CRect cell;
    ASSERT_TRUE(bids.GetCellRect(line, view.ColumnIndex(COptionsOeView::BidGrid, 1), &cell));
    const LPARAM at = MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y);
    // The press as the trader makes it: the view's pre-translation, then
    // the grid's own press and release.
    MSG press{};
    press.hwnd = bids.GetSafeHwnd();
    press.message = WM_LBUTTONDOWN;
    press.lParam = at;
    // SendMessage calls the window procedure directly and passes by the message loop, so the
    // view's pre-translation has to be called by hand to get the order of a real press.
    view.PreTranslateMessage(&press);
    bids.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    bids.SendMessage(WM_LBUTTONUP, 0, at);
    // The price field is a combo box whose inner edit may hold the focus, so a child window counts
    // as well.
    const auto inPrice = [&] {
        const CWnd* focus = CWnd::GetFocus();
        return focus != nullptr
               && (focus == &view.m_Price.m_combo || ::IsChild(view.m_Price.m_combo.GetSafeHwnd(), focus->GetSafeHwnd()));
    };
    EXPECT_TRUE(inPrice()) << "a click leaves the keyboard in the price field";
    // The focus is put into the grid first; left in the price field by the click, it would make
    // the double click's check pass without any effect.
    bids.SetFocus();
    bids.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    EXPECT_TRUE(inPrice()) << "so does a double click on a row";
    const COptionsOeBidAskRow* row = view.Lines(COptionsOeView::BidGrid)[1]->Row;
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->Selected);

    // The selected line is framed in "HiliteBorderClr" while "HiliteBorder"
    // is on: the top edge runs along every shown column.
    const COLORREF frameColour = RGB(255, 0, 255);
    s.OoeHiliteBorderClr = frameColour;
    CRect lineRect;
    ASSERT_TRUE(bids.GetCellRect(line, 0, &lineRect));
    CRect client;
    bids.GetClientRect(&client);
    // One pixel high, along the line's upper border and over the whole width of the grid.
    const CRect topEdge(0, lineRect.top, client.right, lineRect.top + 1);
    // The same line is drawn without and with the frame. The count of 0 when off shows that
    // nothing else on that edge has the colour, so the pixels counted when on belong to the frame.
    for (const bool on : {false, true}) {
        s.OoeHiliteBorder = on;
        bids.Invalidate();
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(bids.GetSafeHwnd(), TRUE);
        const int framed = image.CountPixels(topEdge, frameColour);
        if (on)
            EXPECT_GT(framed, client.Width() / 2) << "the frame's top edge";
        else
            EXPECT_EQ(framed, 0);
    }
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("options-oe-framed.png").c_str())));
    s.OoeHiliteBorder = false;

    // The history button and the hidden symbol field follow the desk bar.
    for (const bool desk : {true, false}) {
        // The bar's flag is set directly and the idle message then runs the update handlers, which
        // is where the controls are enabled or disabled. Both directions are tested, so a control
        // must also come back when the desk bar goes.
        view.m_Bars[static_cast<size_t>(OptionsOeBar::Desk)] = desk;
        view.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        EXPECT_EQ(view.GetDlgItem(IDC_OOE_HISTORY)->IsWindowEnabled() != FALSE, !desk);
        EXPECT_EQ(view.GetDlgItem(IDC_OOE_SYMBOL)->IsWindowEnabled() != FALSE, !desk);
    }
}

// The window shown with its expanded order bar at a station with the stop
// order right (the lists follow it).
void ShowWithStopOrders(CGlobal& global, COptionsOeFrame& frame)
{
    COptionsOeView& view = *frame.View;
    // The right is given to a program already running, so the order lists built without the stop
    // types must be loaded again, and after that the view's combos filled from them. The other way
    // round the combos would keep the old types.
    global.StationCfg.Features5 |= 0x80;
    global.Settings.LoadOrderEntryLists();
    view.RefillLists();
    frame.MoveWindow(10, 10, 420, 420);
    frame.ShowWindow(SW_SHOWNORMAL);
    // The command switches the bar over, so it is sent just when the bar is hidden; sent blindly
    // it could hide it.
    if (!view.BarShown(OptionsOeBar::ExpandedOe))
        view.SendMessage(WM_COMMAND, ID_OOE_EXPANDED_OE_BAR);
}

// The stop price takes only what makes a price; its spin steps it by the
// field's step, not below the smallest price, an expression by its offset.
TEST_F(OptionsOeTicket, TheStopPriceTakesPriceKeysAndStepsWithItsSpin)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    ShowWithStopOrders(*H.Global, *frame);
    view.m_Price.m_combo.SetWindowText(_T("1.20"));
    // A selection made by code sends no change notice, so the idle update after it is what enables
    // the stop price and its spin.
    view.m_PriceType.SelectString(-1, _T("STP LMT"));
    view.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    qel::gui::PumpPending();
    CWnd* stop = view.GetDlgItem(IDC_OOE_STOP_LIMIT);
    CWnd* spin = view.GetDlgItem(IDC_OOE_STOP_LIMIT_SPIN);
    ASSERT_TRUE(stop != nullptr && spin != nullptr);
    ASSERT_TRUE(stop->IsWindowEnabled() && spin->IsWindowEnabled())
        << "a stop limit type enables both; type \"" << Narrow(view.ControlText(IDC_OOE_PRICE_TYPE)) << "\"";

    stop->SetWindowText(CString());
    stop->SetFocus();
    qel::gui::PumpPending();
    // The keys are typed as a trader would: 1, the point and 5 make a price, while q and a minus
    // after "1.5" do not and must be turned away one by one, leaving the text before them.
    const std::pair<UINT, const wchar_t*> keys[] = {
        {'1', L"1"}, {VK_OEM_PERIOD, L"."}, {'5', L"5"}, {'Q', L"q"}, {VK_OEM_MINUS, L"-"},
    };
    for (const auto& [vk, text] : keys)
        qel::gui::SimulateKeyStroke(vk, 0, text);
    qel::gui::PumpPending();
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_STOP_LIMIT)), "1.5") << "a letter or a sign that is no price is not taken";
    EXPECT_TRUE(
        qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("options-oe-stop-price.png").c_str())));

    CRect rect;
    spin->GetClientRect(&rect);
    // A quarter of the height from the top lies on the upper arrow and three quarters on the
    // lower, well clear of the line between them. Press and release make one step, and the field's
    // text after it is returned.
    const auto click = [&](bool up) {
        const LPARAM at = MAKELPARAM(rect.Width() / 2, up ? rect.Height() / 4 : rect.Height() * 3 / 4);
        spin->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        spin->SendMessage(WM_LBUTTONUP, 0, at);
        return Narrow(view.ControlText(IDC_OOE_STOP_LIMIT));
    };
    struct Case {
        const wchar_t* Before;
        bool Up;
        std::string After;
    };
    // The field's step is 0.01. Stepping 0.01 down would give 0, which is no price, so it stays,
    // and an empty field starts from the smallest price. For an expression the base remains and
    // its offset goes from 0.05 to 0.06; the expected text is built with the program's own
    // function, so the spacing need not be repeated here.
    const Case cases[] = {
        {L"1.5", true, "1.51"},
        {L"1.51", false, "1.5"},
        {L"0.01", false, "0.01"},              // no lower than the smallest price
        {L"", true, "0.01"},
        {L"(Bid) + 0.05", true, Narrow(PriceAndIncToStr(L"(Bid)", 0.06))}, // the offset steps
    };
    for (const Case& c : cases) {
        stop->SetWindowText(c.Before);
        EXPECT_EQ(click(c.Up), c.After) << Narrow(c.Before) << (c.Up ? " up" : " down");
    }
}

// The quantity and stop price spins are the skin's spins, and a click on the
// upper arrow raises their field, on the lower one lowers it; the open
// orders list is the open orders bars' list.
TEST_F(OptionsOeTicket, TheSpinsAndTheOpenOrdersListAreSkinnedAndUpRaisesTheField)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    ShowWithStopOrders(*H.Global, *frame);
    view.m_PriceType.SelectString(-1, _T("STP LMT"));
    view.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    qel::gui::PumpPending();
    struct Case {
        const char* What;
        UINT Spin, Field;
        const wchar_t* Before;
        const char* Up;
        const char* Down;
    };
    // Each row goes up and then down from where the first click left the field, so the second
    // value must be the starting one again: 200, 300, 200, a step of 100.
    const Case cases[] = {
        {"quantity", IDC_OOE_QTY_SPIN, IDC_OOE_QTY, L"200", "300", "200"}, // by the options quantity step
        {"stop price", IDC_OOE_STOP_LIMIT_SPIN, IDC_OOE_STOP_LIMIT, L"1.5", "1.51", "1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CWnd* spin = view.GetDlgItem(c.Spin);
        ASSERT_NE(spin, nullptr);
        // The cast tests the real class of the control the window created, which the resource's
        // number alone would not tell.
        EXPECT_NE(dynamic_cast<CQelSpinButtonCtrl*>(spin), nullptr) << "drawn in the skin";
        ASSERT_TRUE(spin->IsWindowVisible() && spin->IsWindowEnabled());
        view.GetDlgItem(c.Field)->SetWindowText(c.Before);
        CRect rect;
        spin->GetWindowRect(&rect);
        // Unlike the messages sent in the test before, these are simulated clicks at screen
        // points, so they also depend on the spin being visible and on nothing covering it.
        qel::gui::SimulateClick(POINT{rect.left + rect.Width() / 2, rect.top + rect.Height() / 4});
        qel::gui::PumpPending();
        EXPECT_EQ(Narrow(view.ControlText(c.Field)), c.Up) << "the upper arrow";
        qel::gui::SimulateClick(POINT{rect.left + rect.Width() / 2, rect.bottom - 1 - rect.Height() / 4});
        qel::gui::PumpPending();
        EXPECT_EQ(Narrow(view.ControlText(c.Field)), c.Down) << "the lower arrow";
    }
    EXPECT_NE(dynamic_cast<COoListCtrl*>(view.GetDlgItem(IDC_OOE_OPEN_ORDERS)), nullptr);
}

TEST_F(OptionsOeTicket, TheHistoryButtonListsTheRecentContractsAndAPickSwitchesToIt)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    const CString current = frame->ContractSymbol;
    // Position -1 puts the text at the end without sorting, so the window's own contract keeps its
    // place and the list has at least two entries.
    view.m_History.InsertString(-1, _T("SPY270115P465"));
    ASSERT_GE(view.m_History.GetCount(), 2);
    CWnd* button = view.GetDlgItem(IDC_OOE_HISTORY);
    view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OOE_HISTORY, BN_CLICKED), reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
    // The pop-up is a window of its own that the view keeps a pointer to; the pointer is null
    // while it is closed, which is how this test tells open from closed.
    COoeHistoryDlg* popup = view.m_HistoryPopup;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_List.GetItemCount(), view.m_History.GetCount());
    EXPECT_EQ(popup->m_List.GetSelectionMark(), view.m_History.FindStringExact(-1, current));
    EXPECT_EQ(popup->m_List.GetItemState(popup->m_List.GetSelectionMark(), LVIS_SELECTED), UINT{LVIS_SELECTED});
    CRect below, buttonRect;
    popup->GetWindowRect(&below);
    button->GetWindowRect(&buttonRect);
    EXPECT_EQ(below.left, buttonRect.left);
    // The current contract: closed, nothing reloaded.
    const size_t requests = Requests().size();
    popup->Choose(current);
    qel::gui::PumpPending();
    EXPECT_EQ(view.m_HistoryPopup, nullptr);
    EXPECT_EQ(frame->ContractSymbol, current);
    EXPECT_EQ(Requests().size(), requests);
    // Just after it closed by losing activation: the click does not reopen it.
    view.m_HistoryClosedAt = ::GetTickCount64();
    view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OOE_HISTORY, BN_CLICKED), reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
    EXPECT_EQ(view.m_HistoryPopup, nullptr);
    // Another: the window switches to it.
    view.m_HistoryClosedAt = 0;
    view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OOE_HISTORY, BN_CLICKED), reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
    ASSERT_NE(view.m_HistoryPopup, nullptr);
    view.m_HistoryPopup->Choose(_T("SPY270115P465"));
    EXPECT_EQ(view.m_HistoryPopup, nullptr);
    EXPECT_EQ(frame->BookSymbol, CString(_T("SPY270115P465")));
    // Switching must also ask for data: a request for the contract's montage symbol with
    // registration 1, so that later changes are pushed to the window.
    EXPECT_TRUE(H.PumpUntil([&] {
        for (const SeenRequest& r : RequestsFor("SPY270115P465@^"))
            if (r.Registration == "1")
                return true;
        return false;
    })) << "the picked contract's montage is asked for";
}

// The pop-up's height follows its rows up to its own; Enter in its list takes
// the row the arrow keys marked, a click the row clicked.
TEST_F(OptionsOeTicket, TheHistoryPopUpFitsItsRowsAndEnterOrAClickTakesARow)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    const CString current = frame->ContractSymbol;
    CWnd* button = view.GetDlgItem(IDC_OOE_HISTORY);
    const auto open = [&] {
        // The pop-up is opened many times in quick succession here, so the time of the last
        // closing is reset; otherwise a click soon after would be ignored.
        view.m_HistoryClosedAt = 0;
        view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OOE_HISTORY, BN_CLICKED),
                         reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
        return view.m_HistoryPopup;
    };
    // Fills the history with the given number of rows, opens the pop-up, measures it and closes it
    // again. -1 means that it did not open, which the first assertion after the measurements
    // catches for the one-row case.
    const auto heightWith = [&](int rows) {
        view.m_History.ResetContent();
        for (int i = 0; i < rows; ++i) {
            CString text;
            text.Format(_T("SPY2701%02dC470"), i);
            view.m_History.AddString(text);
        }
        COoeHistoryDlg* popup = open();
        if (popup == nullptr)
            return -1;
        CRect rect, list;
        popup->GetWindowRect(&rect);
        popup->m_List.GetWindowRect(&list);
        // The list must fill the pop-up whatever its height, or rows would be hidden behind the
        // border or a strip left empty.
        EXPECT_EQ(list.Height(), rect.Height()) << rows << " rows";
        popup->SendMessage(WM_COMMAND, IDCANCEL);
        qel::gui::PumpPending();
        EXPECT_EQ(view.m_HistoryPopup, nullptr);
        return rect.Height();
    };
    const int empty = heightWith(0), one = heightWith(1), two = heightWith(2), many = heightWith(40);
    ASSERT_GT(one, 0);
    EXPECT_EQ(empty, many) << "an empty list opens at the pop-up's own height";
    EXPECT_LT(one, two);
    // One row makes the pop-up a row's height plus 2, so a second row must add exactly the first
    // height less 2.
    EXPECT_EQ(two - one, one - 2) << "a row's height a row, and 2 pixels";
    EXPECT_LT(two, many);

    // The current contract first, two others below it.
    view.m_History.ResetContent();
    for (const TCHAR* text : {static_cast<LPCTSTR>(current), _T("SPY270115P465"), _T("SPY270115C475")})
        view.m_History.AddString(text);
    COoeHistoryDlg* popup = open();
    ASSERT_NE(popup, nullptr);
    // The window's contract is the first row and comes up marked, so one press of the down arrow
    // leads to the second row.
    EXPECT_EQ(popup->m_List.GetSelectionMark(), 0);
    popup->m_List.SetFocus();
    popup->m_List.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    popup->m_List.SendMessage(WM_KEYUP, VK_DOWN, 0);
    EXPECT_EQ(popup->m_List.GetSelectionMark(), 1);
    // In a dialog Enter arrives as the command IDOK, and with it the marked row is taken, not the
    // row marked at opening.
    popup->SendMessage(WM_COMMAND, IDOK);
    qel::gui::PumpPending();
    EXPECT_EQ(view.m_HistoryPopup, nullptr);
    EXPECT_EQ(frame->BookSymbol, CString(_T("SPY270115P465")));

    // A click on the third row: every row shows, without scroll bars.
    popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_List.GetStyle() & (WS_VSCROLL | WS_HSCROLL), 0u);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(popup->GetSafeHwnd(), qel::Utf8ToWide(PngPath("options-oe-history-rows.png").c_str())));
    CRect row;
    ASSERT_TRUE(popup->m_List.GetItemRect(2, row, LVIR_BOUNDS));
    // A point inside the third row, a little in from its left edge. The list's coordinates are
    // turned into screen coordinates for the simulated mouse.
    CPoint at(row.left + 5, row.CenterPoint().y);
    popup->m_List.ClientToScreen(&at);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, at);
    qel::gui::PumpPending();
    EXPECT_EQ(view.m_HistoryPopup, nullptr);
    EXPECT_EQ(frame->BookSymbol, CString(_T("SPY270115C475")));
}

// The pop-up closed by the trader going to another window leaves the focus
// there; closed by Esc it gives the focus back to the options window.
TEST_F(OptionsOeTicket, TheHistoryPopUpLeftForAnotherWindowKeepsTheFocusThere)
{
    if (!qel::gui::OnRealDisplay())
        GTEST_SKIP() << "a shown window takes the activation only on a real display (the Xvfb run)";
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    frame->ShowWindow(SW_SHOW);
    H.Frame->ShowWindow(SW_SHOW);
    CWnd* button = view.GetDlgItem(IDC_OOE_HISTORY);
    // The time of closing is left alone here, unlike in the tests before, because this test is
    // about what really happens when the activation changes.
    const auto open = [&] {
        view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OOE_HISTORY, BN_CLICKED), reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
        return view.m_HistoryPopup;
    };
    const auto inFrame = [&](CWnd* focus) {
        return focus != nullptr && (focus == frame || frame->IsChild(focus));
    };
    COoeHistoryDlg* popup = open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return CWnd::GetActiveWindow() == popup; }, 5000));
    EXPECT_TRUE(qel::gui::GrabWindowToPng(popup->GetSafeHwnd(), qel::Utf8ToWide(PngPath("options-oe-history.png").c_str())));
    // Activating the main window is what closes the pop-up. The close must not hand the focus back
    // to the options window then, as that would pull the trader away from the window just chosen.
    H.Frame->SetActiveWindow();
    ASSERT_TRUE(H.PumpUntil([&] { return view.m_HistoryPopup == nullptr; }, 5000));
    qel::gui::PumpPending();
    EXPECT_FALSE(inFrame(CWnd::GetFocus())) << "the focus stays in the main window";
    EXPECT_EQ(CWnd::GetActiveWindow(), H.Frame.get());

    // Once the click that closed it is past, Esc closes it with the focus
    // back in the window.
    ASSERT_TRUE(H.PumpUntil([&] { return ::GetTickCount64() - view.m_HistoryClosedAt > 250; }, 5000));
    popup = open();
    ASSERT_NE(popup, nullptr);
    // Esc reaches a dialog as the command IDCANCEL. The trader went to no other window, so here
    // the focus does go back.
    popup->SendMessage(WM_COMMAND, IDCANCEL);
    qel::gui::PumpPending();
    EXPECT_EQ(view.m_HistoryPopup, nullptr);
    EXPECT_TRUE(inFrame(CWnd::GetFocus()));
}

TEST_F(OptionsOeTicket, TheStatusBarShowsThePositionAClickTakesItAndTheFieldsFollowTheWidth)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeStatusBar& bar = frame->StatusBarDlg;
    frame->MoveWindow(10, 10, 420, 420);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    // A short position is negative: the sign becomes the word, the number is shown without it, and
    // the field has a dark red background.
    bar.ShowPosition(-300);
    CString text;
    bar.m_Position.GetWindowText(text);
    EXPECT_EQ(Narrow(text), "Short 300");
    EXPECT_EQ(bar.m_Position.GetBkgrndColor(), RGB(128, 0, 0));
    // A click on the position puts its size into the quantity field, without the sign, since an
    // order's quantity is positive: -300 gives 300.
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OOE_STATUS_POSITION, STN_CLICKED),
                    reinterpret_cast<LPARAM>(bar.m_Position.GetSafeHwnd()));
    EXPECT_EQ(Narrow(frame->View->ControlText(IDC_OOE_QTY)), "300");
    bar.ShowPosition(0);
    bar.m_Position.GetWindowText(text);
    EXPECT_EQ(Narrow(text), "Flat");
    // 100 pixels wider: the message field widens by 100, the others move.
    CRect message, position, barRect;
    bar.m_Text.GetWindowRect(&message);
    bar.m_Position.GetWindowRect(&position);
    bar.GetClientRect(&barRect);
    // The layout is called with a width 100 above the real one, and the window itself is not
    // resized. The differences below are therefore the layout's doing alone.
    bar.LayoutFields(barRect.Width() + 100);
    CRect message2, position2;
    bar.m_Text.GetWindowRect(&message2);
    bar.m_Position.GetWindowRect(&position2);
    EXPECT_EQ(message2.Width() - message.Width(), 100);
    EXPECT_EQ(position2.left - position.left, 100);
    EXPECT_EQ(position2.Width(), position.Width());
    bar.UpdateMail(true);
    bar.m_Mail.GetWindowText(text);
    EXPECT_EQ(Narrow(text), "M");
    bar.UpdateMail(false);
}

// The Actions menu's Clear does what the Clear button does: ClearAction 0
// (from the settings file) drops the contract, any other value empties the
// order fields; either way the underlying box takes the focus.
TEST_F(OptionsOeTicket, TheClearCommandRunsTheClearButtonsActionByClearAction)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    const CString contract = frame->ContractSymbol;
    // The command is looked up by the menu entry's text and then compared with the Clear command,
    // so an entry wired to something else fails here before any of it runs.
    const UINT command = FindCommand(frame->GetMenu(), _T("Clear"));
    const auto text = [](const CWnd& control) {
        CString shown;
        control.GetWindowText(shown);
        return Narrow(shown);
    };
    ASSERT_EQ(command, static_cast<UINT>(ID_OOE_CLEAR));
    const auto clearWith = [&](LPCTSTR action) {
        // The action goes the way of a real settings file: written, loaded, and announced to the
        // windows. The form is filled after that, so that Clear has something to remove.
        WritePrivateProfileString(_T("OES-Ooe"), _T("ClearAction"), action, H.Global->LastStateIni);
        H.Global->Settings.LoadGeneral(false);
        H.Global->Services.BroadcastSettingsChanged(0);
        qel::gui::PumpPending();
        Fill(view);
        // The focus starts in the quantity field; were it already in the underlying box, the check
        // after the command could not fail.
        view.m_Qty.SetFocus();
        frame->SendMessage(WM_COMMAND, command);
        qel::gui::PumpPending();
        CWnd* focus = CWnd::GetFocus();
        EXPECT_TRUE(focus == &view.m_Underlying || (focus != nullptr && view.m_Underlying.IsChild(focus)))
            << "the underlying box has the focus";
    };

    // The order fields go back to their defaults; the contract stays.
    clearWith(_T("1"));
    EXPECT_EQ(Narrow(frame->ContractSymbol), Narrow(contract));
    EXPECT_EQ(text(view.m_Underlying), "SPY");
    // Clearing does not empty the quantity but sets the default, which is asked of the view and
    // not written down here.
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_QTY)), std::to_string(view.GetDefaultQuantity()));

    // The contract goes: the symbol field, the underlying and the montage.
    clearWith(_T("0"));
    // Dropping the contract has to reach every place that shows it: both symbol boxes, the frame's
    // own symbol and the montage rows. One left behind would show prices of a contract the ticket
    // no longer has.
    EXPECT_EQ(text(view.m_SymbolField), "");
    EXPECT_EQ(text(view.m_Underlying), "");
    EXPECT_TRUE(frame->ContractSymbol.IsEmpty());
    EXPECT_TRUE(frame->Montage.Rows(COptionsOeMontage::Ask).empty());

    // Writing a null value removes the key, and the reload brings the setting in memory back into
    // line with the file.
    WritePrivateProfileString(_T("OES-Ooe"), _T("ClearAction"), nullptr, H.Global->LastStateIni);
    H.Global->Settings.LoadGeneral(false);
}

TEST_F(OptionsOeTicket, TheGridFontIsWrittenAsSkinFontAndReadBack)
{
    // A value that is no font.
    WritePrivateProfileString(_T("OptionsOe-0"), _T("SkinFont"), _T("Arial,0,0"), _T(".\\$QelDef.ini"));
    COptionsOeFrame* frame = OpenOnSpy();
    // Removed straight after the window has read it, before an assertion can end the test, so that
    // the value does not stay in the defaults file for later tests.
    WritePrivateProfileString(_T("OptionsOe-0"), _T("SkinFont"), nullptr, _T(".\\$QelDef.ini"));
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    ASSERT_NE(view.m_GridFont, nullptr) << "a font even without a readable value";
    // The grids then take the application's shared font as it is, its
    // character set and quality too.
    ASSERT_NE(H.Global->Font, nullptr);
    // Cleared first, because the whole structure is compared byte by byte below, including what
    // follows the end of the face name.
    LOGFONT shared{};
    ASSERT_NE(H.Global->Font->GetLogFont(&shared), 0);
    EXPECT_EQ(view.m_GridLogFont.lfCharSet, shared.lfCharSet);
    EXPECT_EQ(view.m_GridLogFont.lfQuality, shared.lfQuality);
    EXPECT_EQ(std::memcmp(&view.m_GridLogFont, &shared, sizeof shared), 0) << "the whole description";
    LOGFONT font = view.m_GridLogFont;
    wcscpy(font.lfFaceName, L"Courier New");
    font.lfWeight = FW_BOLD;
    view.m_GridLogFont = font;
    // A CFont must let go of its font before it can create another one.
    view.m_GridFont->DeleteObject();
    view.m_GridFont->CreateFontIndirect(&font);
    view.SaveSettings(false);
    const CString file = frame->SettingsFile();
    const CString stored = GetPrivateProfileString(frame->SectionName, _T("SkinFont"), _T(""), file);
    EXPECT_NE(stored.Find(_T("Courier New")), -1) << Narrow(stored);
    // The description is blanked, so Courier New and bold can come from the file alone and not
    // from what was set above.
    view.m_GridLogFont = LOGFONT{};
    view.LoadGridFont(frame->SectionName, file);
    EXPECT_EQ(std::wstring(view.m_GridLogFont.lfFaceName), L"Courier New");
    EXPECT_EQ(view.m_GridLogFont.lfWeight, FW_BOLD);
}

// The montage's columns are measured in the font its cells are drawn in: a
// large grid font from the settings file still fits every painted text.
TEST_F(OptionsOeTicket, ResizedColumnsFitTheTextsPaintedInTheGridFont)
{
    WritePrivateProfileString(_T("OptionsOe-0"), _T("SkinFont"), _T("DejaVu Sans,28,1,0,0,0,0,0,0,0,0,0,0,0"),
                              _T(".\\$QelDef.ini"));
    COptionsOeFrame* frame = OpenOnSpy();
    WritePrivateProfileString(_T("OptionsOe-0"), _T("SkinFont"), nullptr, _T(".\\$QelDef.ini"));
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    // The bold weight shows that the font value was read and not replaced by the fallback; a
    // fallback in a small size would make the widths below prove little.
    ASSERT_EQ(view.m_GridLogFont.lfWeight, FW_BOLD);
    // Wide enough for the large texts.
    frame->SetWindowPos(nullptr, 0, 0, 1400, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CGridCtrl& asks = view.m_Grids[COptionsOeView::AskGrid];
    // The grid is painted before the command so that its cells hold texts to measure, and again
    // afterwards so that the texts compared are those shown in the new widths.
    asks.RedrawWindow();
    frame->SendMessage(WM_COMMAND, ID_OOE_RESIZE_COLUMNS);
    asks.RedrawWindow();
    CClientDC dc(&asks);
    // A device context measures text in the font selected into it. The grid's own font has to go
    // in, or the extents would be those of the default font and too small for this one.
    CFont* old = dc.SelectObject(asks.GetFont());
    const int fixed = asks.GetFixedRowCount();
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        const int column = view.ColumnIndex(COptionsOeView::AskGrid, type);
        const CString painted = asks.GetItemText(fixed, column);
        ASSERT_FALSE(painted.IsEmpty());
        // The width must exceed the text and not just equal it. The column is found by its type,
        // since its place in the grid may differ.
        EXPECT_GT(asks.GetColumnWidth(column), dc.GetTextExtent(painted).cx) << Narrow(painted);
    }
    // The font belongs to the grid, so it is taken out of the device context before that goes
    // away.
    dc.SelectObject(old);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("options-oe-large-font.png").c_str())));
}

TEST_F(OptionsOeTicket, AListSendsEachEntryOnceAndSkipsAMissingOne)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    CSettings& s = H.Global->Settings;
    // The destination lists depend on this right; it is taken off again at the end of the test.
    H.Global->StationCfg.Features2 |= 0x1;
    // The settings' map keeps the pointer it is given, so the list is made with new and is not
    // deleted here.
    const auto makeList = [&](const CString& name, std::initializer_list<const wchar_t*> entries) {
        auto* list = new CStringList;
        for (const wchar_t* entry : entries)
            list->AddTail(entry);
        s.OptMultiLists.SetAt(name, list);
    };
    // The three lists each test one thing: an empty entry between others, the same destinations
    // named twice, and a name that is no destination. The repeats in the second list are wanted
    // orders, six for six entries.
    makeList(_T("[THREE]"), {L"OPTX", L"", L"OCBOE", L"OISE"});
    makeList(_T("[SIX]"), {L"OPTX", L"OCBOE", L"OISE", L"OPTX", L"OCBOE", L"OISE"});
    makeList(_T("[GAP]"), {L"OPTX", L"NOPE", L"OISE"});
    // The lists came after the window was opened, so the destination combo has to be filled again
    // before a list can be chosen.
    view.FillDestinationCombo();
    ASSERT_GE(view.m_Dest.FindStringExact(-1, _T("[THREE]")), 0);
    s.OoeAfterAction = 1; // after the last order: quantity, price and side reset
    Boxes();

    // Sends the form to the named list and returns the destinations of the orders that came in, in
    // order. It waits for the expected number and then a little longer, so an order too many
    // appears in the result and is not missed.
    const auto sendList = [&](LPCTSTR name, size_t expected) {
        const size_t before = Peers.ReceivedOrders().size();
        Fill(view, name);
        view.SetSide(_T("BUY"));
        view.SendOrder(_T("BUY"));
        EXPECT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() >= before + expected; }))
            << Narrow(name) << H.LogText();
        H.PumpUntil([] { return false; }, 200);
        std::vector<std::string> dests;
        const auto received = Peers.ReceivedOrders();
        for (size_t i = before; i < received.size(); ++i)
            dests.push_back(received[i].Field("Dest"));
        return dests;
    };
    EXPECT_EQ(sendList(_T("[THREE]"), 3), (std::vector<std::string>{"OPTX", "OCBOE", "OISE"}));
    // The reset after sending must wait for the last order. Done after the first, it would have
    // left the other entries a quantity of 0 to send.
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_QTY)), "0") << "one after-send step, after the last";
    EXPECT_EQ(sendList(_T("[SIX]"), 6).size(), 6u);
    // With this right at most four entries of a list are sent: the six shrink to the first four,
    // the limit shown above by OptionsOeListEntries.
    H.Global->StationCfg.Features5 |= 0x10;
    EXPECT_EQ(sendList(_T("[SIX]"), 4).size(), 4u) << "four at most";
    H.Global->StationCfg.Features5 &= ~0x10;
    qel::gui::QueueMessageBoxAnswer(IDOK);
    // The unknown name shows one message and is skipped; the entry after it is still sent, and the
    // one before it is not sent again.
    EXPECT_EQ(sendList(_T("[GAP]"), 2), (std::vector<std::string>{"OPTX", "OISE"})) << "never sent twice";
    EXPECT_NE(Boxes().find("'NOPE'"), std::string::npos);
    H.Global->StationCfg.Features2 &= ~0x1;
}

// The montage follows the market after its first reply: the reply
// registered the window for the contract's pushed level 2 quotes.
TEST_F(OptionsOeTicket, TheMontageFollowsTheMarketAfterItsFirstReply)
{
    // The held market moves just when it is stepped, so a difference between window and market
    // means the window is behind and not that the market ran on.
    Peers.HoldMarket(true);
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    const std::string contract = Narrow(frame->ContractSymbol);
    // The window's best ask, once its lines are drawn again (null: none).
    const auto shownAsk = [&]() -> std::optional<double> {
        frame->OnBlinkTimer();
        const auto& lines = view.Lines(COptionsOeView::AskGrid);
        const COptionsOeBidAskRow* top = lines.empty() ? nullptr : lines[0]->Row;
        if (top == nullptr)
            return std::nullopt;
        return COptionsOeMontage::RowPrice(*top, true);
    };
    const auto showsMarket = [&] {
        CWalkQuote market;
        const std::optional<double> ask = shownAsk();
        // Prices are compared within a tiny margin, as they are floating-point numbers that came
        // by different ways.
        return ask.has_value() && Peers.WalkQuote(contract, market) && std::fabs(*ask - market.Ask) < 1e-9;
    };
    // The window must agree with the market before the step, otherwise the change checked below
    // could be the first reply arriving late.
    ASSERT_TRUE(H.PumpUntil(showsMarket)) << "the first reply's best ask is the market's";
    CWalkQuote before;
    ASSERT_TRUE(Peers.WalkQuote(contract, before));
    // The market stepped until its ask moves, then the window follows.
    CWalkQuote now = before;
    // A step need not move this contract's ask, so the market is stepped until it does, with a
    // limit of 200.
    for (int step = 0; step < 200 && std::fabs(now.Ask - before.Ask) < 1e-9; ++step) {
        Peers.StepMarket(1);
        ASSERT_TRUE(Peers.WalkQuote(contract, now));
    }
    ASSERT_GT(std::fabs(now.Ask - before.Ask), 1e-9) << "the walk moved the contract's ask";
    // No new request is made here, so the new ask can come in through the registration alone.
    EXPECT_TRUE(H.PumpUntil(showsMarket)) << "the window's best ask follows the market";
}

TEST_F(OptionsOeTicket, AnAskClickFillsTheFormAndBuyOfTwoIsSentAnsweredAndFilled)
{
    // The market held still from before the window asks for its montage,
    // so that the ask it shows is the market's when the order comes.
    Peers.HoldMarket(true);
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    CSettings& s = H.Global->Settings;
    s.OoeClickUsePrice = true;
    s.OoeClickUseDest = true;
    s.OoeRouteType = 0;
    // With "Takes" a click trades against the quote: a click on an ask gives BUY.
    s.OoeJoinTake = _T("Takes");
    s.OoeButtonHilite = 3;
    // The options destinations by exchange; "SWIPE" only with its right.
    for (LPCTSTR dest : {_T("OPTX"), _T("OCBOE"), _T("OISE")})
        EXPECT_GE(view.m_Dest.FindStringExact(-1, dest), 0) << Narrow(dest);
    EXPECT_LT(view.m_Dest.FindStringExact(-1, _T("SWIPE")), 0);

    ASSERT_TRUE(H.PumpUntil([&] {
        CWalkQuote market;
        frame->OnBlinkTimer();
        const auto& lines = view.Lines(COptionsOeView::AskGrid);
        const COptionsOeBidAskRow* top = lines.empty() ? nullptr : lines[0]->Row;
        return top != nullptr && Peers.WalkQuote(Narrow(frame->ContractSymbol), market)
               && std::fabs(COptionsOeMontage::RowPrice(*top, true) - market.Ask) < 1e-9;
    })) << "the window's best ask is the market's";

    // A click on the best ask's price cell: BUY, its price, and for a CBOE
    // or ISE row the destination routing there.
    frame->OnBlinkTimer();
    CGridCtrl& asks = view.m_Grids[COptionsOeView::AskGrid];
    const COptionsOeBidAskRow* best = view.Lines(COptionsOeView::AskGrid)[0]->Row;
    ASSERT_NE(best, nullptr);
    CRect cell;
    ASSERT_TRUE(asks.GetCellRect(asks.GetFixedRowCount(), view.ColumnIndex(COptionsOeView::AskGrid, 1), &cell));
    MSG press{};
    press.hwnd = asks.GetSafeHwnd();
    press.message = WM_LBUTTONDOWN;
    press.lParam = MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y);
    view.PreTranslateMessage(&press);
    EXPECT_EQ(Narrow(view.GetHighlightedSide()), "BUY");
    EXPECT_TRUE(best->Selected);
    // The expected text is formatted with the program's own function and precision, so the
    // comparison is of the price and not of the number of decimals.
    const CString askText = H.Global->FormatPriceEx(COptionsOeMontage::RowPrice(*best, true), view.PricePrecision());
    CString price;
    view.m_Price.m_combo.GetWindowText(price);
    EXPECT_EQ(Narrow(price), Narrow(askText));
    // Which exchange has the best ask depends on the market, so the routing is checked just when
    // it is one of the two with a destination of its own.
    if (best->Name == _T("CBOE") || best->Name == _T("ISE")) {
        EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_DEST)), best->Name == _T("CBOE") ? "OCBOE" : "OISE");
    }

    // BUY of 2 at the ask, to OPTX.
    view.m_Qty.SetWindowText(_T("2"));
    view.m_Dest.SetCurSel(view.m_Dest.FindStringExact(-1, _T("OPTX")));
    view.m_Account.SetWindowText(_T("DEMO-A2"));
    view.m_Tif.SetCurSel(view.m_Tif.FindStringExact(-1, _T("DAY")));
    view.Settings.Greeks = {1, 2, 3, 7, 8, 9, 0};
    view.OnCmdMsg(ID_OOE_EXPANDED_OE_BAR, CN_COMMAND, nullptr, nullptr);
    view.OnCmdMsg(ID_OOE_GREEKS_BAR, CN_COMMAND, nullptr, nullptr);
    ASSERT_TRUE(view.BarShown(OptionsOeBar::ExpandedOe));
    // All or none counts while the expanded bar is shown, so the box is checked after the bar has
    // been opened and confirmed.
    view.CheckDlgButton(IDC_OOE_AON, BST_CHECKED);
    Boxes();
    Click(view.m_Buy);
    EXPECT_TRUE(Boxes().empty());
    ASSERT_TRUE(H.PumpUntil([&] { return !Peers.ReceivedOrders().empty(); })) << H.LogText();
    const CPeerFrame sent = Peers.ReceivedOrders()[0];
    // The contract's quote supplies the maturity to compare with, so the test does not repeat the
    // date.
    const CQuoteInfo* contract = view.m_ContractRow.Quote;
    ASSERT_NE(contract, nullptr);
    EXPECT_NE(TextField(sent.Text, "Tracking").find(",O,"), std::string::npos) << "an options order";
    EXPECT_EQ(TextField(sent.Text, "Sym"), Narrow(frame->ContractSymbol));
    EXPECT_EQ(TextField(sent.Text, "Side"), "B");
    EXPECT_EQ(TextField(sent.Text, "Qty"), "2");
    EXPECT_EQ(TextField(sent.Text, "Display"), "2") << "Ordr qty sends the quantity";
    EXPECT_EQ(TextField(sent.Text, "Dest"), "OPTX");
    EXPECT_EQ(TextField(sent.Text, "Acct"), "DEMO-A2");
    EXPECT_EQ(TextField(sent.Text, "Underlying"), "SPY") << sent.Text;
    EXPECT_EQ(TextField(sent.Text, "Maturity"), std::string(contract->Date2.GetString()));
    EXPECT_EQ(TextField(sent.Text, "StrikePrice"), "470");
    EXPECT_EQ(TextField(sent.Text, "PutCall"), "C");
    EXPECT_EQ(TextField(sent.Text, "OpenClose"), "O");
    EXPECT_EQ(TextField(sent.Text, "CoverUncover"), "U");
    EXPECT_EQ(TextField(sent.Text, "ExecInst"), "G") << "AON with the expanded bar";
    EXPECT_NE(TextField(sent.Text, "Tracking").find("OptionsOE"), std::string::npos) << TextField(sent.Text, "Tracking");
    // Compared as numbers, since the form's text and the order's field may write the same price
    // with different decimals.
    EXPECT_DOUBLE_EQ(std::stod(TextField(sent.Text, "LmtPrice")), std::stod(Narrow(askText)));

    // The update comes back: the log text in the message pane, the fill
    // as the position. What the ask held fills at once; the rest, if any,
    // works at the limit until the held market, stepped, offers there again.
    const auto filled = [&] { return frame->ContractPosition == 2; };
    // Each pass first waits for the fill and steps the market just when it has not come, so an
    // order filled at once sees no step at all.
    for (int step = 0; step < 400 && !H.PumpUntil(filled, 500); ++step)
        Peers.StepMarket(1);
    EXPECT_TRUE(filled()) << H.LogText();
    Peers.HoldMarket(false);
    EXPECT_NE(frame->StatusBarDlg.Message.Find(_T(" ") + frame->ContractSymbol + _T(" ")), -1)
        << Narrow(frame->StatusBarDlg.Message);
    CString position;
    frame->StatusBarDlg.m_Position.GetWindowText(position);
    EXPECT_EQ(Narrow(position), "Long 2");
    // A position notice of the contract gives the Greeks bar its position
    // delta (field 1696) at once, without waiting for a quote.
    view.Field(IDC_OOE_GREEK9).Text.Empty();
    CPositionMsg notice;
    notice.Sym = qel::WideToAnsi(frame->ContractSymbol);
    notice.Acct = "DEMO-A2";
    frame->OnUpdateMsg(&notice, 0);
    EXPECT_FALSE(view.Field(IDC_OOE_GREEK9).Text.IsEmpty());

    // The order dropped as a desk order, twice: one entry; the desk bar
    // shows; an unknown number is refused with its message.
    const COrderUpdateItem* own = nullptr;
    // The order gets its record number with an update, and a desk record needs that number. The
    // search is repeated until an options order with a number above zero is in the cache.
    ASSERT_TRUE(H.PumpUntil([&] {
        CBaseCache::CStringMap<COrderUpdateItem>* orders = H.Global->Cache.GetOrderMap('O');
        for (POSITION pos = orders != nullptr ? orders->GetStartPosition() : nullptr; pos != nullptr;) {
            CString key;
            COrderUpdateItem* order = nullptr;
            orders->GetNextAssoc(pos, key, order);
            if (order != nullptr && order->RecordId > 0)
                own = order;
        }
        return own != nullptr;
    }));
    CString desk;
    // The record carries the real number of the order just sent, so the drop finds an order in the
    // cache.
    desk.Format(_T("_QEL~a~b~6.00~0~DEMO-A2~%d~1~DAY~OPTX~"), own->RecordId);
    EXPECT_TRUE(view.DropText(desk));
    EXPECT_TRUE(view.DropText(desk));
    EXPECT_EQ(view.m_Desk.GetCount(), 1);
    EXPECT_TRUE(view.BarShown(OptionsOeBar::Desk));
    EXPECT_EQ(frame->DeskOrderNumber, own->RecordId);
    EXPECT_EQ(view.m_DeskDetails[own->RecordId].Flag, 1);
    // A record that cannot be read is not taken and the drop returns false. The next one is well
    // formed, so it counts as taken although its number is unknown, and the trader gets a message
    // instead.
    EXPECT_FALSE(view.DropText(_T("_QEL~a~b~6.00~0~DEMO-A2~x~1~DAY~OPTX~"))) << "a malformed drop is ignored";
    Boxes();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_TRUE(view.DropText(_T("_QEL~a~b~6.00~0~DEMO-A2~99999~1~DAY~OPTX~")));
    EXPECT_EQ(Boxes(), "Cannot find desk order record.\n");
    // An update with something open rebuilds the entry; open quantity 0
    // removes it and the chosen one clears the form's symbol.
    COrderUpdateMsg update;
    // The message and the cached item share the same base of order fields, so copying through that
    // base fills both from the real order. The leaves are set in both, as the view receives the
    // two together.
    static_cast<COrderUpdateFields&>(update) = *own;
    COrderUpdateItem record;
    static_cast<COrderUpdateFields&>(record) = *own;
    record.LvsQty = update.LvsQty = 5;
    view.OnDeskOrderUpdate(update, &record);
    ASSERT_EQ(view.m_Desk.GetCount(), 1);
    CString entry;
    view.m_Desk.GetLBText(0, entry);
    EXPECT_NE(entry.Find(_T("(5)")), -1) << Narrow(entry);
    // The order's price as its price type says, as the other desk lists show it.
    EXPECT_NE(entry.Find(FormatOrderText(record)), -1) << Narrow(entry);
    EXPECT_EQ(view.m_Desk.GetCurSel(), 0);
    // Nothing open any more: the entry goes, and because it was the chosen one, the ticket lets go
    // of its desk order number and contract too. Otherwise the next order could be sent as the
    // child of a finished order.
    record.LvsQty = update.LvsQty = 0;
    view.OnDeskOrderUpdate(update, &record);
    EXPECT_EQ(view.m_Desk.GetCount(), 0);
    EXPECT_EQ(frame->DeskOrderNumber, 0);
    EXPECT_TRUE(view.ControlText(IDC_OOE_SYMBOL).IsEmpty());
    // The form is loaded again with no symbol: the contract is let go.
    EXPECT_TRUE(view.ControlText(IDC_OOE_UNDERLYING).IsEmpty());
    EXPECT_TRUE(frame->ContractSymbol.IsEmpty());
    view.OnCmdMsg(ID_OOE_DESK_BAR, CN_COMMAND, nullptr, nullptr);

    // The ticket with the expanded and Greeks bars.
    frame->MoveWindow(10, 10, 440, 470);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->OnBlinkTimer();
    view.RefreshLevelOneBars();
    view.RefreshGreeksBar();
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("options-oe-ticket.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0);
    }
}

// A desk order of the contract fills the form when dropped; an order sent
// while the desk bar shows must have the desk order's side and goes as its
// child.
TEST_F(OptionsOeTicket, ADeskOrderFillsTheFormAndItsChildMustMatchItsSide)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    CSettings& s = H.Global->Settings;
    s.OoeButtonHilite = 3;
    // Mode 1 of the desk quantity rule: the form gets the 6 still open and not the order's 10.
    s.DeskDragQty = 1; // the desk order's open quantity
    COrderUpdateMsg update;
    update.RecordId = 4712;
    update.Sym = qel::WideToAnsi(frame->ContractSymbol);
    update.Underlying = "SPY";
    update.Side = 'B';
    update.Qty = 10;
    update.LvsQty = 6;
    update.Acct = "DEMO-A2";
    update.Dest = "OPTX";
    update.PriceType = 5;
    update.LmtPrice = 1.25;
    update.Instrument = 'O';
    // The order must be in the cache before the drop, since the record text names it by number and
    // the details come from there.
    ASSERT_NE(H.Global->Cache.StoreOrderUpdate(update, 'O'), nullptr);
    // The desk's price: the contract's ask, the market held still.
    Peers.HoldMarket(true);
    const CQuoteInfo* contract = view.m_ContractRow.Quote;
    ASSERT_NE(contract, nullptr);
    const CString ask = H.Global->FormatPriceEx(contract->AskPrice, view.PricePrecision());
    Boxes();
    // The price in the record, the current ask, goes before the order's own limit of 1.25. The
    // quantity, 6, is in no field of the text and comes from the cached order.
    ASSERT_TRUE(view.DropText(_T("_QEL~a~b~") + ask + _T("~0~DEMO-A2~4712~1~DAY~OPTX~")));
    EXPECT_EQ(frame->DeskOrderNumber, 4712);
    CString price;
    view.m_Price.m_combo.GetWindowText(price);
    EXPECT_EQ(Narrow(price), Narrow(ask));
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_QTY)), "6");
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_DEST)), "OPTX");
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_UNDERLYING)), "SPY");
    EXPECT_EQ(Narrow(view.GetHighlightedSide()), "BUY");

    // SELL against the BUY desk order: refused, the desk list focused.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Click(view.m_Sell);
    // Answers are cleared after each click, so that one left over cannot answer a box of the next
    // click.
    qel::gui::ClearMessageBoxAnswers();
    EXPECT_EQ(Boxes(), "Side does not match currently selected desk order.\n");
    EXPECT_EQ(CWnd::GetFocus(), static_cast<CWnd*>(&view.m_Desk));
    EXPECT_TRUE(Peers.ReceivedOrders().empty());

    // BUY: the desk order's child, with its flag.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Click(view.m_Buy);
    qel::gui::ClearMessageBoxAnswers();
    // The desk order is a buy, so this side passes the check and the order goes out with the desk
    // order's number as its parent.
    ASSERT_TRUE(H.PumpUntil([&] { return !Peers.ReceivedOrders().empty(); })) << Boxes() << H.LogText();
    const CPeerFrame sent = Peers.ReceivedOrders()[0];
    EXPECT_EQ(TextField(sent.Text, "Side"), "B") << sent.Text;
    EXPECT_EQ(TextField(sent.Text, "Qty"), "6");
    EXPECT_EQ(TextField(sent.Text, "ParentRecordId"), "4712") << sent.Text;
    const std::string flagsText = TextField(sent.Text, "OrderFlags");
    // An empty field is read as 0, since stoul throws on an empty text; the check below then
    // reports the missing flags.
    const unsigned long flags = flagsText.empty() ? 0 : std::stoul(flagsText);
    // Both bits must be set together, while other flags may be set as well, so the value is masked
    // before it is compared.
    EXPECT_EQ(flags & 0x1000100ul, 0x1000100ul) << sent.Text;
    // A matching desk order keeps the form as it is after the send.
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_QTY)), "6");
    Peers.HoldMarket(false);
}

// In the exchange layout a click on a bid column takes the bid, on an ask
// column the ask, and on the exchange's name neither side nor price.
TEST_F(OptionsOeTicket, AnExchangeRowClickTakesTheSideOfItsColumn)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    CSettings& s = H.Global->Settings;
    s.OoeButtonHilite = 3;
    s.OoeJoinTake = _T("Takes");
    s.OoeClickUsePrice = true;
    // The second setting limits the quantity to a clicked size: a click on a price leaves the 7
    // that was typed, and a click on a size takes that size.
    s.OoeClickUseQty = true;
    s.OoeClickUseQtyClicked = true;
    Peers.HoldMarket(true);
    // The layout changes when the window is told of the new setting, and the exchange grid has its
    // lines after the next timer run.
    s.OoeExchView = true;
    frame->OnSettingsChanged(nullptr, 0);
    ASSERT_TRUE(H.PumpUntil([&] {
        frame->OnBlinkTimer();
        const auto& lines = view.Lines(COptionsOeView::ExchGrid);
        const COptionsOeBidAskRow* top = lines.empty() ? nullptr : lines[0]->Row;
        // Both sides of the row need a price, because the cases click the bid and the ask of the
        // same row.
        return top != nullptr && top->Price > 0 && top->AskPrice > 0 && top->AskPrice < 999990000;
    })) << frame->Montage.ExchRows().size();
    frame->OnBlinkTimer();
    CGridCtrl& grid = view.m_Grids[COptionsOeView::ExchGrid];
    COptionsOeBidAskRow* row = view.Lines(COptionsOeView::ExchGrid)[0]->Row;
    // Picks the row's bid or ask as the click should, and formats it the way the form shows it.
    const auto priceOf = [&](bool ask) {
        return Narrow(H.Global->FormatPriceEx(COptionsOeMontage::RowPrice(*row, ask, ask), view.PricePrecision()));
    };
    struct Case {
        const char* What;
        int Column; // 0 exchange, 1 bid price, 2 ask price, 3 bid size, 4 ask size
        // The expected values are worked out once from the row before any click. The held market
        // keeps the row from changing between then and the last case.
        std::string Side, Price, Qty;
    } const cases[] = {
        {"the bid price: a sell at the bid", 1, "SELL", priceOf(false), "7"},
        {"the ask size: a buy at the ask of its size", 4, "BUY", priceOf(true), std::to_string(row->AskSize)},
        {"the bid size: a sell of the bid's size", 3, "SELL", priceOf(false), std::to_string(row->Size)},
        {"the exchange's name: the form stays", 0, "", "9.99", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Side, price, quantity and the row's mark are set back before every click. The price 9.99
        // and the quantity 7 stand for an untouched form, so what a column does not change can be
        // seen as well.
        view.SetSide(CString());
        view.m_Price.m_combo.SetWindowText(_T("9.99"));
        view.m_Qty.SetWindowText(_T("7"));
        row->Selected = false;
        CRect cell;
        ASSERT_TRUE(grid.GetCellRect(grid.GetFixedRowCount(), view.ColumnIndex(COptionsOeView::ExchGrid, c.Column), &cell));
        MSG press{};
        press.hwnd = grid.GetSafeHwnd();
        press.message = WM_LBUTTONDOWN;
        press.lParam = MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y);
        view.PreTranslateMessage(&press);
        // The row is selected in all four cases, also by the click on the exchange's name that
        // leaves the form alone: selecting a row and filling the form are separate steps.
        EXPECT_TRUE(row->Selected);
        EXPECT_EQ(Narrow(view.GetHighlightedSide()), c.Side);
        CString price;
        view.m_Price.m_combo.GetWindowText(price);
        EXPECT_EQ(Narrow(price), c.Price);
        EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_QTY)), c.Qty);
    }
    Peers.HoldMarket(false);
}

} // namespace
