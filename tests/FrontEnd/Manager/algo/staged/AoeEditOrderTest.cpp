// "Edit Order...": the form of a strategy at a broker, the checks of the
// dialog, and against the peers after the demo login the row edited in its
// form (Cancel, Save, Send) and a pair without a form opening nothing.
#include "AoeFixture.h"
#include "../../core/app/dialogs/DialogTestSupport.h"
#include "../../trading/PeerWindowSupport.h"

#include "FrontEnd/Manager/algo/staged/AoeEditOrderDlg.h"
#include "FrontEnd/Manager/algo/staged/AoeViews.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/framework/grid/GridDateTimeCell.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <functional>

// Two plain tests call the dialog's lookup and check functions directly; the others stage rows in
// a logged-in window and drive the dialog itself. For that they install a hook in the global state
// that stands in for the modal run: it recognises the edit dialog and runs a step inside it, and
// the step ends it with a button or EndDialog. Message box answers are queued before the command
// that raises the box, and the records are read once it returns. Hook, resource handle and
// language code are shared state, so they are reset at the end.
TEST(AoeEditOrder, AFormBelongsToAStrategyAtItsBroker)
{
    // A result of 0 means the pair has no form. The strategy alone does not decide: VWAP gives 451
    // at FBCO, 461 at BEST and 0 at ML. Two strategies may share a form, as STRIKE and PATHFINDER
    // do with 468, and the names match by case, so vwap finds nothing.
    const struct {
        const wchar_t* strategy;
        const wchar_t* broker;
        UINT form;
    } cases[] = {
        {L"VWAP", L"FBCO", 451}, {L"VWAP", L"BEST", 461}, {L"STRIKE", L"FBCO", 468}, {L"PATHFINDER", L"FBCO", 468},
        {L"SOR", L"BEST", 453},  {L"CROSSFINDER", L"FBCO", 535}, {L"VWAP", L"ML", 0}, {L"QMOC", L"MLEU", 0},
        {L"VWAP", L"", 0},       {L"vwap", L"FBCO", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(aoe::EditFormOf(c.strategy, c.broker), c.form) << CStringA(c.strategy).GetString();
    EXPECT_EQ(aoe::EditFieldsOf(453) & (aoe::EditStart | aoe::EditEnd | aoe::EditMinPct | aoe::EditMaxPct), 0u);
    EXPECT_EQ(aoe::EditFieldsOf(0), 0u);
}

TEST(AoeEditOrder, OnlyTheShownFieldsAreChecked)
{
    const unsigned withPct = aoe::EditFieldsOf(455); // start, end, min %, max %, aggression
    const unsigned sor = aoe::EditFieldsOf(453);     // no time, no percentage
    // An accepted row expects an empty refusal and focus 0; a refused one expects the id of the
    // control to return to. A maximum of 0 is not compared with the minimum, so 20 and 0 pass
    // while 20 and 10 do not. The sor row with 500, 10 and a duration of 5000 passes because those
    // fields are not checked for it, while form 460 refuses a duration of 1001.
    const struct {
        unsigned fields;
        const wchar_t *qty, *price, *account, *minPct, *maxPct, *duration;
        const wchar_t* refusal;
        UINT focus;
    } cases[] = {
        {withPct, L"100", L"MKT", L"DEMO-A1", L"20", L"20", L"", L"", 0},
        {withPct, L"100", L"MKT", L"DEMO-A1", L"20", L"0", L"", L"", 0},
        {withPct, L"100", L"MKT", L"DEMO-A1", L"20", L"10", L"",
         L"Min % target volume cannot be greater than max % target volume.", 1274},
        {withPct, L"100", L"MKT", L"DEMO-A1", L"101", L"0", L"", L"Min % target volume must be between 0 and 100.", 1274},
        {sor, L"100", L"MKT", L"DEMO-A1", L"500", L"10", L"5000", L"", 0},
        {sor, L"100", L"", L"DEMO-A1", L"", L"", L"", L"Please enter a price.", 1259},
        {sor, L"100", L"MKT", L"", L"", L"", L"", L"Please select an account.", 1260},
        {sor, L"0", L"MKT", L"DEMO-A1", L"", L"", L"", L"Please enter a quantity.", 1254},
        {aoe::EditFieldsOf(460), L"100", L"MKT", L"DEMO-A1", L"", L"", L"1001", L"Duration must be between 0 and 1000.", 1165},
    };
    for (const auto& c : cases) {
        aoe::EditOrderValues v;
        v.Qty = c.qty, v.Price = c.price, v.Account = c.account, v.MinPctVol = c.minPct, v.MaxPctVol = c.maxPct;
        v.Duration = c.duration;
        // 99 is no expected value in the table, so an accepted row passes only if CheckEditValues
        // itself writes 0 to focus.
        UINT focus = 99;
        EXPECT_EQ(aoe::CheckEditValues(v, c.fields, true, focus), c.refusal) << CStringA(c.refusal).GetString();
        EXPECT_EQ(focus, c.focus);
    }
}

namespace {

using AoeEditOrderWindow = CAoeWindowTest;

// With the strategy fixed at VWAP, the destination decides whether the row has a form: ALGOFB
// leads to form 451, ALGOML to none. The market price can be sent; tests that need a refusal
// overwrite it.
CStagedOrder Row(const wchar_t* side, const wchar_t* dest, int qty)
{
    CStagedOrder order;
    order.Side = side;
    order.Symbol = L"IBM";
    order.Qty = qty;
    order.Dest = dest;
    order.Strategy = L"VWAP";
    order.Price = L"MKT";
    order.Account = L"DEMO-A1";
    order.MaxPctVol = 10;
    order.StartTime = TimeStringToTime("093000");
    return order;
}

// A failure message in each language: the program's own texts ("ENG"),
// then the Portuguese module's ("POR").
struct CLanguageTexts {
    // The text is a format string for CString::Format: it takes the window's send errors as %s,
    // and in the Send Selected test a %d count in front of them. Both languages must keep the same
    // order of arguments.
    const wchar_t *language, *text, *caption;
};

// Runs `check` under each language in turn (the second under the first
// language module); the program's texts and "ENG" again after.
void InEachLanguage(CGlobal& global, const CLanguageTexts (&cases)[2], const std::function<void(const CLanguageTexts&)>& check)
{
    const HINSTANCE english = AfxGetResourceHandle();
    // The position in the array is also the module number. Module 0 needs no selection, because
    // the first pass runs on the resources in use at entry.
    for (int module = 0; module < 2; ++module) {
        DWORD error = 0;
        // A missing module is recorded without leaving the function, so that the break still
        // reaches the lines that restore the handle and the code.
        if (module != 0 && !SelectResourceModule(module, error)) {
            ADD_FAILURE() << "no language module";
            break;
        }
        global.SetLanguageCode(cases[module].language);
        check(cases[module]);
        // An ASSERT inside the check returns from the lambda only. Without this test the second
        // language would start on the rows the first one left behind.
        if (::testing::Test::HasFatalFailure())
            break;
    }
    AfxSetResourceHandle(english);
    global.SetLanguageCode(L"ENG");
}

} // namespace

TEST_F(AoeEditOrderWindow, TheRowIsEditedInItsFormAndSentOnSend)
{
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAoeStagedView& staged = *frame->Staged();
    CGridCtrl& grid = staged.Grid();
    staged.AddRowFromStagedOrder(Row(L"SSHRT", L"ALGOFB", 500)); // VWAP at FBCO: form 451
    staged.AddRowFromStagedOrder(Row(L"BUY", L"ALGOML", 300));   // VWAP at BAML: no form
    ASSERT_EQ(staged.RowCount(), 2);
    const auto cell = [&](int row, int id) { return grid.GetItemText(row, staged.GetColumnIndex(id)); };

    int shown = 0;
    UINT form = 0;
    // The controls exist only while the dialog is open, so the step copies their state out here
    // and the checks follow after the call. Each flag starts at the opposite of what is expected,
    // so a step that never ran, or a cast that met another class, fails the test.
    bool locateOn = false, endShown = true, maxShown = false;
    CString startShown, priceShown;
    bool priceEditOff = false, pegListed = true, qtyEdits = false, accountWide = false;
    std::function<void(CAoeEditOrderDlg&)> step;
    // Captures by reference: each part of the test assigns a new step, and the same hook runs it
    // at the next opening. Any other dialog is cancelled and not counted.
    global.ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* edit = dynamic_cast<CAoeEditOrderDlg*>(dialog);
        if (edit == nullptr)
            return IDCANCEL;
        ++shown;
        return dlgtest::RunModal(*edit, [&, edit] { step(*edit); });
    };

    // A buy's locate broker is off.
    bool buyLocateOff = false;
    staged.AddRowFromStagedOrder(Row(L"BUY", L"ALGOFB", 100));
    step = [&](CAoeEditOrderDlg& d) {
        buyLocateOff = d.GetDlgItem(1458)->IsWindowEnabled() == FALSE;
        d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(frame->EditOrderRow(3, grid, staged), IDCANCEL);
    EXPECT_TRUE(buyLocateOff);
    grid.DeleteRow(3);

    // No form: nothing shows, 0 comes back.
    step = [](CAoeEditOrderDlg& d) { d.EndDialog(IDCANCEL); };
    shown = 0;
    EXPECT_EQ(frame->EditOrderRow(2, grid, staged), 0);
    EXPECT_EQ(shown, 0);

    // Cancel: 2, the row as it was.
    step = [&](CAoeEditOrderDlg& d) {
        form = d.FormId();
        locateOn = d.GetDlgItem(1458)->IsWindowEnabled() != FALSE;
        maxShown = d.GetDlgItem(1276)->IsWindowVisible() != FALSE && d.GetDlgItem(1276)->IsWindowEnabled() != FALSE;
        // The two tests are joined by OR, unlike those of the maximum above: the display quantity
        // has to be both hidden and disabled for endShown to become false.
        endShown = d.GetDlgItem(1308)->IsWindowVisible() != FALSE || d.GetDlgItem(1308)->IsWindowEnabled() != FALSE;
        d.GetDlgItemText(1266, startShown);
        priceEditOff = d.GetDlgItem(1259)->IsWindowEnabled() == FALSE;
        if (auto* price = dynamic_cast<CPriceSpinCombo*>(d.GetDlgItem(1278))) {
            price->m_combo.GetWindowText(priceShown);
            pegListed = price->m_combo.FindStringExact(-1, L"PEG") >= 0;
        }
        qtyEdits = dynamic_cast<CSkinQtyEdit*>(d.GetDlgItem(1254)) != nullptr &&
                   dynamic_cast<CSkinQtyEdit*>(d.GetDlgItem(1210)) != nullptr;
        // The names are measured in the combo's own font, because a device context starts with a
        // default one. If the widest name takes 90 pixels and a scroll bar 17, the list has to
        // drop at least 107 wide. An empty list counts as a failure, since its widest name of 0
        // would prove nothing.
        if (auto* account = static_cast<CComboBox*>(d.GetDlgItem(1260))) {
            CDC* dc = account->GetDC();
            CFont* old = dc->SelectObject(account->GetFont());
            int widest = 0;
            for (int i = 0; i < account->GetCount(); ++i) {
                CString name;
                account->GetLBText(i, name);
                widest = std::max(widest, static_cast<int>(dc->GetTextExtent(name).cx));
            }
            dc->SelectObject(old);
            account->ReleaseDC(dc);
            accountWide = account->GetCount() > 0 && account->GetDroppedWidth() >= widest + GetSystemMetrics(SM_CXVSCROLL);
        }
        // Typed so that Cancel has something to discard: the cell is expected to hold 500
        // afterwards.
        d.SetDlgItemText(1254, L"999");
        d.ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(d.GetSafeHwnd(),
                                              qel::Utf8ToWide(trading_test::PngNextToTests("algo-staged-edit.png").c_str())));
        dlgtest::Click(d, IDCANCEL);
    };
    EXPECT_EQ(frame->EditOrderRow(1, grid, staged), IDCANCEL);
    EXPECT_EQ(form, 451u);
    EXPECT_TRUE(locateOn) << "a short sale's locate broker";
    EXPECT_TRUE(maxShown);
    EXPECT_FALSE(endShown) << "form 451 takes no display quantity";
    EXPECT_EQ(startShown, L"09:30:00");
    EXPECT_TRUE(priceEditOff) << "the price combo lies over the disabled edit";
    EXPECT_EQ(priceShown, L"MKT");
    EXPECT_FALSE(pegListed);
    EXPECT_TRUE(qtyEdits) << "quantity and minimum quantity are quantity edits";
    EXPECT_TRUE(accountWide) << "the accounts' list is as wide as the widest name and a scroll bar";
    EXPECT_EQ(cell(1, 5), L"500");

    // Save: every value back but the side; a refused maximum first.
    step = [&](CAoeEditOrderDlg& d) {
        // Changed in the dialog object so that the check after Save can tell that the side is not
        // written back: the cell still reads SSHRT.
        d.Side = L"BUY";
        d.SetDlgItemText(1254, L"250");
        d.SetDlgItemText(1276, L"150");
        // The box is modal, so its answer has to be waiting before the click. The refused 150
        // leaves the dialog open, which lets the second click save 15.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dlgtest::Click(d, aoe::EditSaveResult);
        d.SetDlgItemText(1276, L"15");
        dlgtest::Click(d, aoe::EditSaveResult);
    };
    qel::gui::TakeMessageBoxRecords();
    EXPECT_EQ(frame->EditOrderRow(1, grid, staged), static_cast<int>(aoe::EditSaveResult));
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(CString(boxes[0].text), L"Max % target volume must be between 0 and 100.");
    EXPECT_EQ(CString(boxes[0].caption), L"Edit Order");
    EXPECT_EQ(cell(1, 5), L"250");
    EXPECT_EQ(cell(1, 11), L"15");
    EXPECT_EQ(cell(1, 1), L"SSHRT") << "the side stays";
    EXPECT_EQ(cell(1, 15).Left(5), L"09:30");

    // Send from the stage's command on the focus row: the row goes to the peers.
    step = [&](CAoeEditOrderDlg& d) {
        d.SetDlgItemText(1254, L"200");
        dlgtest::Click(d, aoe::EditSendResult);
    };
    grid.SetFocusCell(1, staged.GetColumnIndex(2));
    const size_t before = trading_test::ReceivedOrders(Peers).size();
    staged.SendMessage(WM_COMMAND, aoe::EditOrderCommand);
    // The order may reach the peers only after the command has returned, so messages are pumped
    // until the count passes the one taken before.
    ASSERT_TRUE(H.PumpUntil([&] { return trading_test::ReceivedOrders(Peers).size() >= before + 1; })) << H.LogText();
    const CPeerFrame sent = trading_test::ReceivedOrders(Peers).back();
    EXPECT_EQ(sent.Field("Qty"), "200") << sent.Text;
    EXPECT_EQ(sent.Field("Strategy"), "VWAP");
    EXPECT_EQ(sent.Field("MaxPctVol").empty() ? "15" : sent.Field("MaxPctVol"), "15") << sent.Text;
    ASSERT_EQ(staged.RowCount(), 1) << "the sent row leaves";
    EXPECT_EQ(cell(1, 3), L"ALGOML");
    // The hook refers to locals of this test, so it goes before they do.
    global.ModalDialogHook = nullptr;
}

// A row the window's own checks refuse after "Send" in its form stays, and
// the trader reads why in the window's message, in the language in use.
TEST_F(AoeEditOrderWindow, ARowThatCannotBeSentStaysAndTheMessageSpeaksTheLanguage)
{
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAoeStagedView& staged = *frame->Staged();
    global.ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* edit = dynamic_cast<CAoeEditOrderDlg*>(dialog);
        if (edit == nullptr)
            return IDCANCEL;
        return dlgtest::RunModal(*edit, [edit] { dlgtest::Click(*edit, aoe::EditSendResult); });
    };
    const CLanguageTexts cases[] = {
        {L"ENG", L"Unable to send order for the following reason:\n\n%s", L"Aoe Order Transmit Error"},
        {L"POR", L"Nao foi possivel enviar a ordem:\n\n%s", L"Erro de transmissao Aoe"},
    };
    InEachLanguage(global, cases, [&](const CLanguageTexts& c) {
        CStagedOrder row = Row(L"BUY", L"ALGOFB", 500); // VWAP at FBCO: form 451
        row.Price = L"0"; // a limit at 0
        staged.AddRowFromStagedOrder(row);
        ASSERT_EQ(staged.RowCount(), 1);
        staged.Grid().SetFocusCell(1, staged.GetColumnIndex(2));
        const size_t before = trading_test::ReceivedOrders(Peers).size();
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        staged.SendMessage(WM_COMMAND, aoe::EditOrderCommand);
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u) << CStringA(c.language).GetString();
        EXPECT_FALSE(staged.SendErrors().IsEmpty());
        CString expected;
        // The reasons are taken from the view itself, so only the sentence around them and the
        // caption are compared by language. The check above that they are not empty keeps a blank
        // %s from matching a blank.
        expected.Format(c.text, staged.SendErrors().GetString());
        EXPECT_EQ(CString(boxes[0].text), expected) << CStringA(CString(boxes[0].text)).GetString();
        EXPECT_EQ(CString(boxes[0].caption), c.caption) << CStringA(CString(boxes[0].caption)).GetString();
        EXPECT_EQ(staged.RowCount(), 1) << "the row stays";
        EXPECT_EQ(trading_test::ReceivedOrders(Peers).size(), before);
        staged.Grid().DeleteRow(1);
    });
    global.ModalDialogHook = nullptr;
}

// Send Selected's report of the rows that did not go counts them, and its
// text and caption come from the language module in use.
TEST_F(AoeEditOrderWindow, SendSelectedReportsItsFailuresInTheLanguage)
{
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAoeStagedView& staged = *frame->Staged();
    global.ModalDialogHook = [](CDialog*) -> INT_PTR { return IDCANCEL; };
    const CLanguageTexts cases[] = {
        {L"ENG", L"%d order(s) were not able to be sent for the following reasons:\n\n%s", L"Aoe Order Transmit Error"},
        {L"POR", L"%d ordem(ns) nao foram enviadas pelos motivos:\n\n%s", L"Erro de transmissao Aoe"},
    };
    InEachLanguage(global, cases, [&](const CLanguageTexts& c) {
        for (int i = 0; i < 2; ++i) {
            CStagedOrder row = Row(L"BUY", L"ALGOFB", 500);
            row.Price = L"0"; // a limit at 0
            // Send Selected goes by the tick, not by the focus row, so both rows need it.
            row.Selected = true;
            staged.AddRowFromStagedOrder(row);
        }
        ASSERT_EQ(staged.RowCount(), 2);
        const size_t before = trading_test::ReceivedOrders(Peers).size();
        qel::gui::TakeMessageBoxRecords();
        // The answers are used in the order queued: the confirmation first, then the report, which
        // is therefore the second record, boxes[1].
        qel::gui::QueueMessageBoxAnswer(IDYES); // "Send Orders Confirmation"
        qel::gui::QueueMessageBoxAnswer(IDOK);
        staged.SendMessage(WM_COMMAND, aoe::SendCommand);
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 2u) << CStringA(c.language).GetString();
        EXPECT_FALSE(staged.SendErrors().IsEmpty());
        CString expected;
        expected.Format(c.text, 2, staged.SendErrors().GetString());
        EXPECT_EQ(CString(boxes[1].text), expected) << CStringA(CString(boxes[1].text)).GetString();
        EXPECT_EQ(CString(boxes[1].caption), c.caption) << CStringA(CString(boxes[1].caption)).GetString();
        EXPECT_EQ(staged.RowCount(), 2) << "the rows stay";
        EXPECT_EQ(trading_test::ReceivedOrders(Peers).size(), before);
        // From the bottom up: deleting row 1 first would turn row 2 into row 1.
        staged.Grid().DeleteRow(2);
        staged.Grid().DeleteRow(1);
    });
    global.ModalDialogHook = nullptr;
}

// The form's account box is the program's account combo: two letters typed
// into it complete the first account of its list.
TEST_F(AoeEditOrderWindow, TheAccountBoxCompletesANameAsTyped)
{
    CGlobal& global = *H.Global;
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAoeStagedView& staged = *frame->Staged();
    staged.AddRowFromStagedOrder(Row(L"BUY", L"ALGOFB", 100)); // VWAP at FBCO: form 451
    staged.Grid().SetFocusCell(1, staged.GetColumnIndex(2));
    bool shown = false, accountBox = false;
    CString listed, typed;
    global.ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* edit = dynamic_cast<CAoeEditOrderDlg*>(dialog);
        if (edit == nullptr)
            return IDCANCEL;
        return dlgtest::RunModal(*edit, [&, edit] {
            shown = true;
            auto* account = dynamic_cast<CAcctCombo*>(edit->GetDlgItem(1260));
            accountBox = account != nullptr;
            auto* box = static_cast<CComboBox*>(edit->GetDlgItem(1260));
            CWnd* text = box != nullptr ? box->GetDlgItem(static_cast<int>(kComboEditId)) : nullptr;
            if (text != nullptr && box->GetCount() > 0) {
                box->GetLBText(0, listed);
                // Starts from an empty box with the focus in its edit child, because simulated
                // keys go to the window with the focus.
                box->SetWindowText(L"");
                text->SetFocus();
                qel::gui::PumpPending();
                for (int i = 0; i < 2 && i < listed.GetLength(); ++i) {
                    // A capital letter's character code is also its virtual key code, so D and E
                    // serve as both; shift goes with them because they are capitals. The second
                    // array element ends the string.
                    const wchar_t key[2] = {listed[i], 0};
                    qel::gui::SimulateKeyStroke(static_cast<UINT>(listed[i]), qel::gui::kInputShift, key);
                    qel::gui::PumpPending();
                }
                box->GetWindowText(typed);
            }
            edit->EndDialog(IDCANCEL);
        });
    };
    staged.SendMessage(WM_COMMAND, aoe::EditOrderCommand);
    global.ModalDialogHook = nullptr;
    ASSERT_TRUE(shown);
    EXPECT_TRUE(accountBox);
    // Stops here unless the first name begins with DE. If that name is DEMO-A1, typing D and E has
    // to leave all of DEMO-A1 in the box.
    ASSERT_EQ(listed.Left(2), L"DE") << qel::WideToUtf8(listed.GetString());
    EXPECT_EQ(std::wstring(typed.GetString()), std::wstring(listed.GetString()))
        << "two letters typed complete the first account";
    EXPECT_EQ(staged.RowCount(), 1);
}
