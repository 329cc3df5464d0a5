/*
 * Runs the dialogs that question or inform the user about an order and checks their texts, their
 * enabled buttons and the answers they return. Modal dialogs go through RunModal, whose callback
 * reads the controls and clicks while the window exists; the results are compared afterwards. The
 * cancel box and the locate offers are modeless, so those tests create them, pump messages and
 * click directly. FillOrder and LocateUpdate supply fixed messages whose values reappear in the
 * expected strings, so both sides must change together. Clock and sending are set on the dialogs
 * by the tests, while the confirmation also reads the shared Global cache.
 */
#include "FrontEnd/Manager/core/app/dialogs/CancelDialog.h"
#include "FrontEnd/Manager/core/app/dialogs/LocateOfferDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/NysePlus30SecDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/NysePlusCfrmDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/OpenSellConfirmDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/OrderConfirmDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/PosRulesDlg.h"

#include "DialogTestSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WindowTesting.h"

#include <ctime>
#include <cwctype>
#include <string>

namespace {

using dlgtest::Click;
using dlgtest::RunModal;
using dlgtest::TakeBoxes;
using dlgtest::TextOf;

// Keeps the module path up to and including its last slash and appends the name, so the pictures
// land beside the test program. A path without a slash gives the bare name, since npos + 1 is 0.
CString PicturePath(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return qel::Utf8ToWide((folder.substr(0, folder.rfind('/') + 1) + name).c_str());
}

// The dialog as grabbed into its picture, and on a real display as the
// screen shows it.
void Snapshot(CWnd& dialog, const char* name)
{
    // Pending messages run first so that changes made just before, such as a broker filled in, are
    // painted in the picture.
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), PicturePath(name))) << name;
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(dialog.GetSafeHwnd()), 0) << name;
    }
}

// A limit order for 100 at 50, which is where the cost of $5,000.00 in the confirmation test comes
// from. Only the side is left to the caller.
void FillOrder(COrderMsg& order, char side)
{
    order.AddReason(MsgReasons::Create);
    order.Side = side;
    order.Qty = 100;
    order.Sym = "IBM";
    order.PriceType = PriceTypes::Lmt;
    order.LmtPrice = 50;
    order.Acct = "A1";
    order.Dest = "ARCA";
    order.ExecBroker = "GS";
}

class OrderRuleDialogs : public DialogFixture {};

// Presses OK twice: without a broker the form shows a message box and stays open, with one it
// closes and hands back broker, quantity and time through its members.
TEST_F(OrderRuleDialogs, TheLocateFormWantsABrokerAndReturnsTheLocate)
{
    CNysePlusCfrmDlg dialog(L"Short 300 XYZ 12.50 DEMO-A1 NSDQ", true);
    dialog.LocateMode = true;
    // A fixed clock in seconds, set before the dialog opens, keeps the form independent of the
    // time of the run.
    dialog.ServerNow = 1704465000;
    dialog.LocateQty = 300;
    std::vector<std::string> boxes;
    CString caption, okText;
    const INT_PTR result = RunModal(dialog, [&] {
        dialog.GetWindowText(caption);
        okText = TextOf(dialog, IDOK);
        // The message box opens inside the click, so its answer has to be queued beforehand.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Click(dialog, IDOK); // no broker yet: refused, the dialog stays
        boxes = TakeBoxes();
        EXPECT_TRUE(dialog.IsWindowVisible());
        dialog.SetDlgItemText(IDC_LOCATE_BROKER, L"GSCO");
        qel::gui::PumpPending();
        Snapshot(dialog, "nyseplus-locate.png");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(caption, L"Security Located Confirmation");
    EXPECT_EQ(okText, L"&Send With Info");
    // Each record reads as the box's caption, a bar and its text. Exactly one is expected, taken
    // before the second OK.
    EXPECT_EQ(boxes, (std::vector<std::string>{"Invalid Locate Broker|Please enter a locate broker."}));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.LocateBroker, L"GSCO");
    EXPECT_EQ(dialog.LocateQty, 300);
    EXPECT_NE(dialog.LocateTime, 0);
}

// The locate quantity is a quantity field: typed letters are refused and
// the shortcut letters size it, on a display through the X server, else
// through the toolkit; a quantity past an int's range is kept within it.
TEST_F(OrderRuleDialogs, TheLocateQuantityTakesTheQuantityShortcuts)
{
    struct Case {
        const wchar_t* typed;
        int qty;
    };
    // "k" multiplies the digits by 1000 and "h" by 100, while "m" alone stands for 1000. In "2x0"
    // the x is refused and the digits around it join to 20. 3000000000 exceeds an int and ends as
    // 2147483647.
    const Case cases[] = {{L"5k", 5000}, {L"3h", 300}, {L"m", 1000}, {L"2x0", 20}, {L"3000000000", 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.typed).GetString());
        CNysePlusCfrmDlg dialog(L"Short 300 XYZ 12.50 DEMO-A1 NSDQ", true);
        dialog.LocateMode = true;
        dialog.ServerNow = 1704465000;
        dialog.LocateBroker = L"GSCO";
        dialog.LocateQty = 300;
        const INT_PTR result = RunModal(dialog, [&] {
            CWnd* field = dialog.GetDlgItem(IDC_LOCATE_QTY);
            ASSERT_NE(field, nullptr);
            // Decides how both the focus and the keys are delivered: a real click and real keys on
            // a display, or direct calls and simulated strokes. Either way the field must own the
            // focus before typing starts.
            const bool display = qel::gui::CanTypeOnDisplay();
            if (display) {
                CRect rect;
                field->GetWindowRect(&rect);
                ASSERT_TRUE(qel::gui::ClickThroughDisplay(rect.CenterPoint()));
            } else {
                field->SetFocus();
            }
            ASSERT_EQ(CWnd::GetFocus(), field);
            // Selects the preset 300 so that the Backspace removes it whole; otherwise the typed
            // text would be added to it.
            field->SendMessage(EM_SETSEL, 0, -1);
            if (display) {
                ASSERT_TRUE(qel::gui::PressKeysOnDisplay("BackSpace"));
                ASSERT_TRUE(qel::gui::TypeOnDisplay(c.typed));
            } else {
                qel::gui::SimulateKeyStroke(VK_BACK);
                for (const wchar_t* k = c.typed; *k != 0; ++k) {
                    // The stroke needs two forms of the character: the upper-case one as the key
                    // code and the original, as a terminated string, for the text.
                    const wchar_t typed[2] = {*k, 0};
                    qel::gui::SimulateKeyStroke(static_cast<UINT>(std::towupper(*k)), 0, typed);
                }
            }
            // The field goes on showing the digits of the oversized number; the limit applies to
            // the LocateQty handed back. That row therefore waits for the typed text, the others
            // for the expanded number, "5k" for "5000".
            const CString shown = c.qty == 2147483647 ? CString(c.typed) : CString(std::to_wstring(c.qty).c_str());
            // Gives the keys up to 200 rounds of 10 ms to arrive, about two seconds. Running out
            // of time is no failure here; the quantity check after the dialog decides.
            for (int i = 0; i < 200 && TextOf(dialog, IDC_LOCATE_QTY) != shown; ++i)
                qel::gui::PumpFor(10);
            Click(dialog, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dialog.LocateQty, c.qty);
    }
}

// LocateMode is left alone here, which gives the rules form instead of the locate form. For a
// change OK is disabled, so that pass has to leave through Cancel.
TEST_F(OrderRuleDialogs, TheRulesFormHidesTheBrokerAndOffersNoResendForAChange)
{
    struct Case {
        const char* what;
        bool newOrder;
        bool okEnabled;
    };
    for (const Case& c : {Case{"a new order", true, true}, Case{"a change", false, false}}) {
        SCOPED_TRACE(c.what);
        CNysePlusCfrmDlg dialog(L"Buy 100 IBM 150.25 DEMO-A1 NYSE+", c.newOrder);
        bool okEnabled = false, brokerShown = true;
        const INT_PTR result = RunModal(dialog, [&] {
            okEnabled = dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
            brokerShown = dialog.GetDlgItem(IDC_LOCATE_BROKER)->IsWindowVisible() != FALSE;
            if (c.newOrder) {
                Snapshot(dialog, "nyseplus-rules.png");
            }
            Click(dialog, c.newOrder ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(okEnabled, c.okEnabled);
        EXPECT_FALSE(brokerShown);
        EXPECT_EQ(result, c.newOrder ? IDOK : IDCANCEL);
        EXPECT_TRUE(TakeBoxes().empty()) << "no broker is needed outside the locate form";
    }
}

// Moves a clock held by the test, so the thirty seconds pass without waiting.
TEST_F(OrderRuleDialogs, TheThirtySecondDialogCountsDownBeforeSendAsIs)
{
    std::tm at{};
    at.tm_year = 2026 - 1900;
    at.tm_mon = 11;
    at.tm_mday = 19;
    at.tm_hour = 10;
    at.tm_isdst = -1;
    // The fields spell the same local time as the dialog's text, 20261219100000; tm_mon counts
    // from 0, so 11 is December. With tm_isdst at -1 mktime works out daylight saving itself.
    const __time64_t orderTime = std::mktime(&at);
    // Twelve seconds after the order leaves 30 - 12 = 18 on the countdown.
    __time64_t now = orderTime + 12;
    CNysePlus30SecDlg dialog(L"Buy 100 IBM 150.25 NYSE+", L"20261219100000");
    // Captured by reference, so the later assignment to now is what the dialog reads at its next
    // refresh.
    dialog.ServerNow = [&now] { return now; };
    CString shown;
    bool asIsBefore = true, asIsAfter = false;
    const INT_PTR result = RunModal(dialog, [&] {
        shown = TextOf(dialog, IDC_RULE_COUNTDOWN);
        asIsBefore = dialog.GetDlgItem(IDC_RULE_SEND_AS_IS)->IsWindowEnabled() != FALSE;
        Click(dialog, IDC_RULE_SEND_AS_IS); // refused while the time runs
        Snapshot(dialog, "nyseplus-30sec.png");
        // At exactly 30 seconds the countdown is 0 and the button is enabled, so the limit itself
        // already counts as elapsed. Refresh makes the dialog take up the new time at once.
        now = orderTime + 30;
        dialog.Refresh();
        asIsAfter = dialog.GetDlgItem(IDC_RULE_SEND_AS_IS)->IsWindowEnabled() != FALSE;
        EXPECT_EQ(TextOf(dialog, IDC_RULE_COUNTDOWN), L"0");
        Click(dialog, IDC_RULE_SEND_AS_IS);
    });
    EXPECT_EQ(shown, L"18");
    EXPECT_FALSE(asIsBefore);
    EXPECT_TRUE(asIsAfter);
    EXPECT_EQ(result, CNysePlus30SecDlg::SendAsIs);
}

// The flag decides whether the account stands between price and destination: "A1 ARCA" with it,
// "ARCA" alone without.
TEST_F(OrderRuleDialogs, TheNysePlusOrderLinesCarryThePriceTextAndTheirTails)
{
    COrderMsg order;
    FillOrder(order, 'B');
    EXPECT_EQ(Global->NysePlusOrderLine(order, true), CString(L"BUY 100 IBM 50 A1 ARCA"));
    EXPECT_EQ(Global->NysePlusOrderLine(order, false), CString(L"BUY 100 IBM 50 ARCA"));
}

TEST_F(OrderRuleDialogs, TheConfirmationShowsTheCostAndOnlyAMarginAccountsMargin)
{
    struct Case {
        const char* what;
        int flags;
        double margin;
        const wchar_t* note;
        const wchar_t* shownMargin; // null: hidden
        int answer;
    };
    // The flag bit 0x4000 marks the margin account. The last row has the same margin as the second
    // but no bit, so the hidden line depends on the account and not on the amount. Negative
    // amounts carry a leading minus here.
    const Case cases[] = {
        {"a margin account, negative margin", 0x4000, -1234.5, L"Close", L"-$1,234.50", IDOK},
        {"a margin account", 0x4000, 2500, L"", L"$2,500.00", IDCANCEL},
        {"a cash account shows no margin line", 0, 2500, L"", nullptr, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass needs an A1 with other flags, so the accounts are emptied before the new one
        // is put in. The cache keeps the new account; the test does not delete it.
        Global->Cache.ClearAccounts();
        auto* account = new CAcctItem;
        account->Acct = "A1";
        account->Flags = c.flags;
        Global->Cache.m_mapAccounts.SetAt(L"A1", account);
        // The margin reaches the dialog through the cache's check state and not through its
        // constructor, so it has to be set before the dialog opens.
        Global->Cache.OrderCheckState.OrderMargin = c.margin;
        COrderMsg order;
        FillOrder(order, 'B');
        // A marker that differs from the limit price. The cost shown must be 100 * 50 = 5000, not
        // 700, and the 7 must still be there afterwards.
        order.ApproxPrice = 7;
        COrderConfirmDlg dialog(*Global, order, nullptr, c.note);
        CString caption, line, cost, margin;
        bool marginShown = false, labelShown = false;
        const INT_PTR result = RunModal(dialog, [&] {
            dialog.GetWindowText(caption);
            line = TextOf(dialog, IDC_RULE_ORDER_LINE);
            cost = TextOf(dialog, IDC_ORDER_COST);
            margin = TextOf(dialog, IDC_ORDER_MARGIN);
            marginShown = dialog.GetDlgItem(IDC_ORDER_MARGIN)->IsWindowVisible() != FALSE;
            labelShown = dialog.GetDlgItem(IDC_ORDER_MARGIN_LABEL)->IsWindowVisible() != FALSE;
            if (c.margin < 0)
                Snapshot(dialog, "order-confirm.png");
            Click(dialog, c.answer);
        });
        EXPECT_EQ(caption, L"Order Confirmation");
        // The note goes in parentheses between symbol and price, as in "IBM (Close) 50". An empty
        // note leaves a single blank, with no empty parentheses.
        const CString note = *c.note != 0 ? CString(L" (") + c.note + L") " : CString(L" ");
        EXPECT_EQ(line, CString(L"BUY 100 IBM") + note + L"50 A1 ARCA GS");
        EXPECT_EQ(cost, L"$5,000.00");
        EXPECT_EQ(order.ApproxPrice, 7) << "the estimate leaves the order as it was";
        EXPECT_EQ(marginShown, c.shownMargin != nullptr);
        EXPECT_EQ(labelShown, c.shownMargin != nullptr);
        if (c.shownMargin != nullptr) {
            EXPECT_EQ(margin, c.shownMargin);
        }
        EXPECT_EQ(result, c.answer);
    }
}

TEST_F(OrderRuleDialogs, TheOpenSellQuestionNamesTheSymbolAndAccountWhenAsked)
{
    for (bool wording : {true, false}) {
        SCOPED_TRACE(wording ? "with the wording" : "the template's text");
        COrderMsg order;
        FillOrder(order, 'S');
        COpenSellConfirmDlg dialog(order);
        // Chooses between a question built from the order, naming IBM and A1, and the fixed text
        // that speaks only of "this symbol". It is set before the dialog opens.
        dialog.UseWording = wording;
        CString caption, question, line;
        const INT_PTR result = RunModal(dialog, [&] {
            dialog.GetWindowText(caption);
            question = TextOf(dialog, IDC_OPEN_SELL_TEXT);
            line = TextOf(dialog, IDC_RULE_ORDER_LINE);
            if (wording)
                Snapshot(dialog, "open-sell-confirm.png");
            Click(dialog, wording ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(caption, L"Open Sell Long Orders");
        EXPECT_EQ(line, CString(L"SELL 100 IBM 50 ARCA GS"));
        if (wording) {
            EXPECT_EQ(question, L"There are one or more open sell long orders in IBM (A1).  Continue with the following order?");
        } else {
            EXPECT_EQ(question, L"There are one or more open sell long orders in this symbol.  Continue with the following order?");
        }
        EXPECT_EQ(result, wording ? IDOK : IDCANCEL);
    }
}

TEST_F(OrderRuleDialogs, ThePositionRulesNoticesShowTheCallersTextsAndAnswer)
{
    CString message;
    // String 2822 is used twice: inserted into the message format 3314 and as the start of the
    // caption, with 3315 behind it. The caption is also compared with a literal text, so a wrong
    // resource does not go unnoticed there.
    message.Format(LoadResString(3314), LoadResString(2822).GetString());
    const CString caption = LoadResString(2822) + LoadResString(3315);
    EXPECT_EQ(caption, L"Short Sale Position Rules Violation");
    const CString line = L"SELL 500 IBM 50 ARCA A1";

    for (int answer : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(answer);
        CPosRulesConfirmDlg dialog(caption, message, line);
        CString shownCaption, shownMessage, shownLine;
        HWND focus = nullptr, cancel = nullptr;
        const INT_PTR result = RunModal(dialog, [&] {
            dialog.GetWindowText(shownCaption);
            shownMessage = TextOf(dialog, IDC_RULE_HEADER);
            shownLine = TextOf(dialog, IDC_RULE_ORDER_LINE);
            // Focus and button handle are taken inside the callback, because neither can be asked
            // for once the dialog has closed. The focus on Cancel means that a stray key does not
            // start out on the button that sends.
            focus = ::GetFocus();
            cancel = dialog.GetDlgItem(IDCANCEL)->GetSafeHwnd();
            if (answer == IDOK)
                Snapshot(dialog, "pos-rules-confirm.png");
            Click(dialog, answer);
        });
        EXPECT_EQ(shownCaption, caption);
        EXPECT_EQ(shownMessage, message);
        EXPECT_EQ(shownLine, line);
        EXPECT_EQ(focus, cancel) << "Cancel Order starts with the focus";
        EXPECT_EQ(result, answer);
    }

    // The strict form takes the same three texts but has no Cancel control at all, not merely a
    // hidden one, so OK is the one button left to test.
    CPosRulesStrictDlg strict(caption, message, line);
    bool hasCancel = true;
    CString okText;
    const INT_PTR result = RunModal(strict, [&] {
        hasCancel = strict.GetDlgItem(IDCANCEL) != nullptr;
        okText = TextOf(strict, IDOK);
        Snapshot(strict, "pos-rules-strict.png");
        Click(strict, IDOK);
    });
    EXPECT_FALSE(hasCancel);
    EXPECT_EQ(okText, L"OK");
    EXPECT_EQ(result, IDOK);
}

// The box is modeless and reports through its Stopped flag; closing it is left to the code that
// created it.
TEST_F(OrderRuleDialogs, TheCancelBoxStopSetsItsFlagAndTheBoxStays)
{
    CCancelDialog box;
    ASSERT_TRUE(box.Create(nullptr));
    qel::gui::PumpPending();
    CString caption;
    box.GetWindowText(caption);
    EXPECT_EQ(caption, L"Canceling All Open Orders...");
    EXPECT_EQ(TextOf(box, IDC_RULE_HEADER), L"Please wait... canceling all open SELL and SHORT orders.");
    // Caption and line can be replaced while the box is open, which the picture then shows.
    box.SetWindowText(LoadResString(5065));
    box.SetLine(LoadResString(5066));
    Snapshot(box, "cancel-box.png");
    EXPECT_FALSE(box.Stopped);
    Click(box, IDCANCEL); // "Stop"
    qel::gui::PumpPending();
    EXPECT_TRUE(box.Stopped);
    EXPECT_TRUE(box.GetSafeHwnd() != nullptr && box.IsWindowVisible()) << "the owner closes it";
    // Cleared again so that the next check can tell whether the OK command sets it. The command is
    // sent directly as a button click message.
    box.Stopped = false;
    box.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); // Enter does not close it either
    qel::gui::PumpPending();
    EXPECT_FALSE(box.Stopped);
    EXPECT_TRUE(box.IsWindowVisible());
    box.DestroyWindow();
    EXPECT_EQ(box.GetSafeHwnd(), nullptr);
}

// A locate message with a requested quantity of 400 and the offer left to the caller. An offer of
// another size, such as 1500, shows which of the two quantities an answer carries. The order time
// has fourteen digits, date and then time.
COrderUpdateMsg LocateUpdate(MsgReasons reason, int offerQty, double charge)
{
    COrderUpdateMsg update;
    update.Instrument = 'B';
    update.Acct = "DEMO-A1";
    update.Sym = "XYZ";
    update.Qty = 400;
    update.OfferQty = offerQty;
    update.OfferPrice = charge;
    update.OrderTime = "20261219103000";
    update.AddReason(reason);
    return update;
}

TEST_F(OrderRuleDialogs, ALocateOfferShowsTheOfferAndAcceptSendsTheOfferedQuantity)
{
    // Made with new because it deletes itself with its window; the pointer must not be used after
    // the closing click, so the texts are read before it.
    auto* dialog = new CLocateOfferDlg(LocateUpdate(MsgReasons::LocateOffer, 1500, 0.015), nullptr);
    dialog->FormatCharge = [this](double charge) { return Global->FormatAmount(charge, 2, 6, true); };
    dialog->ServerNow = [] { return static_cast<__time64_t>(1704465000); };
    std::vector<std::pair<int, std::vector<MsgReasons>>> sent;
    // Stores copies of the quantity and the reasons, since the message belongs to the dialog and
    // is only lent to the callback. Returning true reports the answer as sent and lets the dialog
    // close.
    dialog->SendAnswer = [&sent](COrderMsg& answer) {
        sent.emplace_back(answer.Qty, answer.Reasons);
        EXPECT_EQ(answer.Tracking, "Locate");
        return true;
    };
    ASSERT_TRUE(dialog->CreateAndShow());
    qel::gui::PumpPending();
    CString caption;
    dialog->GetWindowText(caption);
    EXPECT_EQ(caption, L"Locate Offer");
    EXPECT_EQ(TextOf(*dialog, IDC_OFFER_QTY), L"1,500");
    EXPECT_EQ(TextOf(*dialog, IDC_OFFER_CHARGE), L"0.015");
    EXPECT_EQ(TextOf(*dialog, IDC_OFFER_REQ_TIME), L"12/19/26 10:30:00");
    // The expected text is built from the same clock value in local time, so the check holds in
    // whatever time zone the test runs.
    EXPECT_EQ(TextOf(*dialog, IDC_OFFER_TIME), CString(ToDateDisplayGui(CTime(1704465000).Format(L"%Y%m%d")) + L" "
                                                       + ToTimeDisplayGui(CTime(1704465000).Format(L"%H%M%S"))));
    EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog->GetSafeHwnd(), PicturePath("locate-offer.png")));
    Click(*dialog, IDOK); // the dialog deletes itself
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 1500);
    EXPECT_EQ(sent[0].second, (std::vector<MsgReasons>{MsgReasons::LocateAccept}));
}

// The requested time is the display date, one blank and the display time;
// a text that is not fourteen long has no time part.
TEST_F(OrderRuleDialogs, TheRequestedTimeShowsTheDisplayDateAndTime)
{
    // Eight digits are enough for a date, and the separating blank stays behind it. Thirteen
    // digits fit neither form, so only the blank remains.
    struct Case {
        const char* orderTime;
        const wchar_t* shown;
    } cases[] = {
        {"20240105093000", L"01/05/24 09:30:00"},
        {"20240105", L"01/05/24 "},
        {"2024010509300", L" "},
    };
    for (const Case& c : cases) {
        COrderUpdateMsg update = LocateUpdate(MsgReasons::LocatePending, 0, 0);
        update.OrderTime = c.orderTime;
        auto* dialog = new CLocateOfferDlg(update, nullptr);
        ASSERT_TRUE(dialog->CreateAndShow());
        qel::gui::PumpPending();
        EXPECT_EQ(std::wstring(TextOf(*dialog, IDC_OFFER_REQ_TIME).GetString()), c.shown) << c.orderTime;
        dialog->DestroyWindow(); // the dialog deletes itself
    }
}

TEST_F(OrderRuleDialogs, AnOfferWhoseAnswerCannotGoStaysOpen)
{
    auto* dialog = new CLocateOfferDlg(LocateUpdate(MsgReasons::LocateOffer, 400, 0.01), nullptr);
    dialog->FormatCharge = [](double) { return CString(_T("0.01")); };
    bool connected = false;
    int tries = 0;
    // The count is raised first and is then above 0, so each call is counted and the result is
    // simply whether the test is connected.
    dialog->SendAnswer = [&](COrderMsg&) { return ++tries > 0 && connected; };
    ASSERT_TRUE(dialog->CreateAndShow());
    qel::gui::PumpPending();
    // The raw handle is kept because the object is gone after the second click, while IsWindow can
    // still be asked about the handle.
    const HWND hwnd = dialog->GetSafeHwnd();
    // Drops records from earlier on, so the single box counted below comes from this click.
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Click(*dialog, IDOK);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    qel::gui::ClearMessageBoxAnswers();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(_T("Not connected to the server: nothing was sent.")));
    EXPECT_TRUE(::IsWindow(hwnd)) << "the offer is not lost";
    // The same open dialog is answered again and now succeeds, which makes two tries in all.
    connected = true;
    Click(*dialog, IDOK); // sent: the dialog deletes itself
    EXPECT_EQ(tries, 2);
    EXPECT_FALSE(::IsWindow(hwnd));
}

// With nothing to accept, the form is reduced to a notice: OK reads "OK", Cancel is hidden and the
// quantity is disabled. Clicking OK must not call SendAnswer, so the counter stays at 0.
TEST_F(OrderRuleDialogs, ARejectedOrPendingLocateOnlyInforms)
{
    struct Case {
        MsgReasons reason;
        const wchar_t* caption;
    };
    for (const Case& c : {Case{MsgReasons::LocateReject, L"Locate Rejection"}, Case{MsgReasons::LocatePending, L"Locating"}}) {
        auto* dialog = new CLocateOfferDlg(LocateUpdate(c.reason, 0, 0), nullptr);
        int sent = 0;
        dialog->SendAnswer = [&sent](COrderMsg&) { return ++sent > 0; };
        ASSERT_TRUE(dialog->CreateAndShow());
        qel::gui::PumpPending();
        CString caption;
        dialog->GetWindowText(caption);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(TextOf(*dialog, IDOK), L"OK");
        EXPECT_FALSE(dialog->GetDlgItem(IDCANCEL)->IsWindowVisible());
        EXPECT_FALSE(dialog->GetDlgItem(IDC_OFFER_QTY)->IsWindowEnabled());
        if (c.reason == MsgReasons::LocateReject) {
            EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog->GetSafeHwnd(), PicturePath("locate-rejected.png")));
        }
        Click(*dialog, IDOK);
        EXPECT_EQ(sent, 0);
    }
}

} // namespace
