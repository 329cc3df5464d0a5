// The broker strategy pages in the algo order form after the demo login:
// the templates against the page tables, every page's controls and spin
// directions, the DASH quantity spins, the CANTOR page's checks, spins,
// saved defaults and its values from a changed order, and its order at the
// broker.
#include "../../core/app/dialogs/DialogTestSupport.h"
#include "AlgoFixture.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoBrokerDlg.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoIds.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/AlgoStrat.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"

#include <functional>

namespace {

using namespace algo_test;

// Helpers for driving a broker page by control id. Show selects destination and strategy, Ready
// fills a whole order and waits for its quote, and Type, TextOf, Spin and Focused act on the page
// that comes back. The ids are used unchecked, so a caller must pass the id of a control on the
// page's template. The page pointer stays with the form: tests don't delete it, and they fetch it
// again from CurrentPage after showing another strategy.
class AlgoBrokerPage : public AlgoWindow {
protected:
    // Calls the form's change handlers directly after setting the combos, destination first and
    // strategy second, so the strategy is handled with its destination already in place. The
    // result is null when the form's current page is not a broker page, so callers assert on it
    // before use.
    static CAlgoBrokerDlg* Show(CAlgoView& form, LPCTSTR dest, LPCTSTR strategy)
    {
        Choose(form.m_cbDest, dest);
        form.OnDestinationChanged();
        Choose(form.m_cbStrategy, strategy);
        form.OnStrategyChanged();
        return dynamic_cast<CAlgoBrokerDlg*>(form.CurrentPage());
    }
    // A day order to buy AAPL at 185 for DEMO-A2 on the pair, its quote in:
    // the page shown, null when the quote did not come.
    CAlgoBrokerDlg* Ready(CAlgoView& form, LPCTSTR dest, LPCTSTR strategy, LPCTSTR qty)
    {
        // Ready can run several times in one test, as in the CLEARPOOL, CITADEL and LIME loop. The
        // lookup keeps a second call from adding another DAY to the shared settings.
        CSettings& settings = H.Global->Settings;
        if (settings.TifList.Find(L"DAY") == nullptr)
            settings.TifList.AddTail(L"DAY");
        Fill(form, dest, strategy, L"BUY", qty, L"AAPL", L"185.00", L"DEMO-A2", L"DAY");
        CAlgoFrame* frame = form.Frame();
        // The quote arrives through the message loop, so the wait has to pump messages instead of
        // sleeping. When the wait gives up, the null page makes the caller's ASSERT_NE stop the
        // test before anything is sent.
        frame->CommitSymbol(CString());
        if (!H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; }))
            return nullptr;
        return dynamic_cast<CAlgoBrokerDlg*>(form.CurrentPage());
    }
    // Replaces the whole text at once, without key strokes. That lets the tests hand Validate text
    // that the boxes refuse from the keyboard, such as a minus in a quantity box; the keyboard
    // rules are tested separately with SimulateKeyStroke.
    static void Type(CDialog& page, int id, LPCTSTR text) { page.GetDlgItem(id)->SetWindowText(text); }
    static CString TextOf(CDialog& page, int id)
    {
        CString text;
        page.GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    // Sends the page the notification an up-down control would send, so the page's own handler
    // does the stepping and no real arrow is pressed. A positive delta raises the value. Only the
    // id, code and delta are filled in: hwndFrom stays null, so this works as long as the handler
    // finds the spin by its id.
    static void Spin(CDialog& page, int spin, int delta)
    {
        NMUPDOWN change = {};
        change.hdr.idFrom = static_cast<UINT_PTR>(spin);
        change.hdr.code = UDN_DELTAPOS;
        change.iDelta = delta;
        page.SendMessage(WM_NOTIFY, static_cast<WPARAM>(spin), reinterpret_cast<LPARAM>(&change));
    }
    // Climbs from the focused window to the direct child of the page that contains it and returns
    // that child's id. With the caret in a combo's inner edit this gives the combo's id, not the
    // edit's. Returns 0 when nothing has the focus or the focus is outside the page.
    static int Focused(CDialog& page)
    {
        // A combo box's focus is on its edit.
        for (CWnd* focus = CWnd::GetFocus(); focus != nullptr; focus = focus->GetParent())
            if (focus->GetParent() == &page)
                return focus->GetDlgCtrlID();
        return 0;
    }
};

// Every template of a table holds each of the page's controls; the
// strategy's own ones are shown and enabled, the others hidden and disabled.
TEST_F(AlgoBrokerPage, EveryTemplateHoldsItsPagesControlsShownOnlyForItsStrategy)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    // Counted so that an empty or shortened table cannot let the nested loops pass without
    // checking anything.
    int templates = 0;
    for (const BrokerPageTable* table : BrokerPageTables()) {
        // A table's name can list several destinations separated by bars, and the first one stands
        // for the table: "X|Y" gives "X". Find returns -1 when there is no bar, and then the whole
        // name is the destination.
        const CString destination = CString(table->name).Left(CString(table->name).Find(L'|') < 0
                                                                  ? CString(table->name).GetLength()
                                                                  : CString(table->name).Find(L'|'));
        for (const BrokerPageTemplate& t : table->templates) {
            ++templates;
            CString strategies = t.strategies;
            int start = 0;
            // Tokenize sets start to -1 only on the call that finds no further token, so testing
            // start after the call still lets the last strategy through. For "A|B" the body runs
            // for A and for B, and the third call ends the loop.
            for (CString strategy = strategies.Tokenize(L"|", start); start >= 0;
                 strategy = strategies.Tokenize(L"|", start)) {
                const std::string where = CStringA(destination + L"_" + strategy).GetString();
                // Checks the lookup in reverse: a strategy listed by a template must lead back to
                // that template's id.
                EXPECT_EQ(BrokerTemplateOf(destination, strategy), t.id) << where;
                // Goes past the destination and strategy combos, so a strategy need not be in
                // their lists to be tested. The null order opens the page as for a new order, not
                // for a change.
                form->ShowStrategyDialog(destination, strategy, nullptr);
                CAlgoBrokerDlg* page = dynamic_cast<CAlgoBrokerDlg*>(form->CurrentPage());
                ASSERT_NE(page, nullptr) << where;
                // Walks the controls of the whole table, not just those the template shows,
                // because a control that belongs to another strategy must still exist here,
                // hidden.
                for (const BrokerPageControl& c : table->controls) {
                    CWnd* control = page->GetDlgItem(c.id);
                    ASSERT_NE(control, nullptr) << where << " control " << c.id;
                    // The visible list decides which controls the strategy owns. IsWindowVisible
                    // also requires the parent windows to be visible, so the comparison needs a
                    // form that is really on screen.
                    const bool own = std::find(t.visible.begin(), t.visible.end(), c.id) != t.visible.end();
                    EXPECT_EQ(control->IsWindowVisible() != FALSE, own) << where << " control " << c.id;
                    // A page's enabling rules may switch off its own controls.
                    if (!own || table->updateRules == nullptr) {
                        EXPECT_EQ(control->IsWindowEnabled() != FALSE, own) << where << " control " << c.id;
                    }
                    if (c.spin != 0) {
                        EXPECT_NE(page->GetDlgItem(c.spin), nullptr) << where << " spin " << c.spin;
                    }
                }
            }
        }
    }
    EXPECT_GE(templates, 5);
}

TEST_F(AlgoBrokerPage, TheBrokerPagesChecksStopAtTheFirstFaultOverItsControl)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    // One row: the page to open, what to type into it, and the refusal expected. Boxes that set
    // does not touch keep the values the page opens with. The trailing members have defaults, so a
    // short row means CANTOR, a BUY side, and no order at all.
    struct Case {
        const char* what;
        LPCTSTR strategy;
        std::function<void(CDialog&)> set;
        const char* box; // null: accepted
        int focus;
        LPCTSTR dest = L"CANTOR";
        // Decides whether Validate gets an order or null. A minimum quantity of 500 is refused for
        // an order of 300 shares but accepted as a default, since there is then no order quantity
        // to compare it with.
        int orderQty = 0; // 0: no order (saving defaults)
        char side = 'B';
        double limit = 0;
    };
    // Many rows come in pairs on both sides of a limit, such as 1000 accepted and 1001 refused, or
    // 0.99 accepted and 1.00 refused. When a limit changes, both rows have to move together or the
    // edge is no longer pinned.
    const Case cases[] = {
        {"POV target 0", L"POV", [](CDialog& p) { Type(p, 1209, L"0"); },
         "Target %% Volume must be between 1 and 100.", 1209},
        {"POV target empty", L"POV", [](CDialog& p) { Type(p, 1209, L""); },
         "Target %% Volume must be between 1 and 100.", 1209},
        {"POV target 100", L"POV", [](CDialog& p) { Type(p, 1209, L"100"); }, nullptr, 0},
        {"VWAP has no target check", L"VWAP", [](CDialog&) {}, nullptr, 0},
        {"CLOSE auction 1000 kept", L"CLOSE", [](CDialog& p) { Type(p, 1185, L"1000"); }, nullptr, 0},
        {"CLOSE auction 1001", L"CLOSE", [](CDialog& p) { Type(p, 1185, L"1001"); },
         "Target % Auction must be between 0 and 1000.", 1185},
        {"lower % vol 101", L"POV",
         [](CDialog& p) {
             // The target gets a valid 10 first. An empty or zero target is refused by itself on
             // this page, and that box would appear in place of the one about the lower bound.
             Type(p, 1209, L"10");
             Type(p, 1183, L"101");
         },
         "Lower Target %% Volume must be between 0 and 100.", 1183},
        {"upper % vol -1", L"POV",
         [](CDialog& p) {
             Type(p, 1209, L"10");
             Type(p, 1181, L"-1");
         },
         "Upper Target %% Volume must be between 0 and 100.", 1181},
        {"min 30 max 20", L"iSEEK",
         [](CDialog& p) {
             // Both numbers are valid percentages on their own, so it is the comparison that
             // fails. The focus goes to the minimum, 1274, not to the maximum.
             Type(p, 1274, L"30");
             Type(p, 1276, L"20");
         },
         "Min % target volume cannot be greater than max % target volume.", 1274},
        {"min 30 max 0", L"iSEEK",
         [](CDialog& p) {
             // A maximum of 0 counts as no maximum: 30 against 0 passes, while 30 against 20 in
             // the row above is refused.
             Type(p, 1274, L"30");
             Type(p, 1276, L"0");
         },
         nullptr, 0},
        {"max 101", L"iSEEK", [](CDialog& p) { Type(p, 1276, L"101"); },
         "Max % target volume must be between 0 and 100.", 1276},
        {"I would 101", L"VWAP", [](CDialog& p) { Type(p, 1210, L"101"); },
         "I Would % must be between 0 and 100.", 1210},
        {"display -5", L"SOR", [](CDialog& p) { Type(p, 1880, L"-5"); }, "Invalid Max Floor", 1880},
        {"display Order Qty", L"SOR", [](CDialog& p) { Type(p, 1880, L"Order Qty"); }, nullptr, 0},
        {"a config with a separator", L"SOR", [](CDialog& p) { Type(p, 1023, L"a=b"); },
         "Custom text cannot contain \"~\", \"|\", \"=\" or control characters.", 1023},
        // CLEARPOOL
        {"SOR min qty 500 on 300 shares", L"SOR", [](CDialog& p) { Type(p, 1002, L"500"); },
         "Invalid Minimum Qty.", 1002, L"CLEARPOOL", 300},
        {"SOR min qty 500 as a default", L"SOR", [](CDialog& p) { Type(p, 1002, L"500"); }, nullptr, 0, L"CLEARPOOL"},
        {"SOR min qty 300 on 300 shares", L"SOR", [](CDialog& p) { Type(p, 1002, L"300"); }, nullptr, 0, L"CLEARPOOL",
         300},
        {"AUCTION 1000", L"AUCTION", [](CDialog& p) { Type(p, 1185, L"1000"); }, nullptr, 0, L"CLEARPOOL"},
        {"AUCTION 1001", L"AUCTION", [](CDialog& p) { Type(p, 1185, L"1001"); },
         "Target % Auction must be between 0 and 1000.", 1185, L"CLEARPOOL"},
        {"POV target 0", L"POV", [](CDialog& p) { Type(p, 1209, L"0"); },
         "Target %% Volume must be between 1 and 100.", 1209, L"CLEARPOOL"},
        {"DARKAGG max floor -1", L"DARKAGG", [](CDialog& p) { Type(p, 1880, L"-1"); }, "Invalid Max Floor", 1880,
         L"CLEARPOOL"},
        {"AP min above max", L"AP",
         [](CDialog& p) {
             Type(p, 1274, L"40");
             Type(p, 1276, L"10");
         },
         "Min % target volume cannot be greater than max % target volume.", 1274, L"CLEARPOOL"},
        // CITADEL
        {"POV target 0", L"POV", [](CDialog& p) { Type(p, 1209, L"0"); }, "Please enter a valid Target %% Volume.",
         1209, L"CITADEL"},
        {"POV target 100.5", L"POV", [](CDialog& p) { Type(p, 1209, L"100.5"); },
         "Please enter a valid Target %% Volume.", 1209, L"CITADEL"},
        {"POV target 100", L"POV", [](CDialog& p) { Type(p, 1209, L"100"); }, nullptr, 0, L"CITADEL"},
        {"VWAP max 101", L"VWAP", [](CDialog& p) { Type(p, 1276, L"101"); },
         "Max % target volume must be between 0 and 100.", 1276, L"CITADEL"},
        // DASH
        {"speed price 0 with 50 %", L"POV",
         [](CDialog& p) {
             // The speed price (1210) and speed target (1211) are checked as a pair. Both at 0
             // pass; a percentage without a price is refused at the price, and a price without a
             // percentage is refused at the percentage. The slow pair, 1212 and 1213, follows the
             // same pattern.
             Type(p, 1209, L"10");
             Type(p, 1210, L"0");
             Type(p, 1211, L"50");
         },
         "Speed Price must be greater than zero.", 1210, L"DASH"},
        {"speed pair both 0", L"POV", [](CDialog& p) { Type(p, 1209, L"10"); }, nullptr, 0, L"DASH"},
        {"speed price 10.5 with 0 %", L"POV",
         [](CDialog& p) {
             Type(p, 1209, L"10");
             Type(p, 1210, L"10.5");
         },
         "Speed Target must be between 1 and 100.", 1211, L"DASH"},
        {"slow price 0 with 20 %", L"POV",
         [](CDialog& p) {
             Type(p, 1209, L"10");
             Type(p, 1213, L"20");
         },
         "Slow Price must be greater than zero.", 1212, L"DASH"},
        {"slow 101 %", L"POV",
         [](CDialog& p) {
             // A valid target and a slow price of 9.5 get past the earlier checks, so 101 is
             // judged by its own range and the focus lands on 1213.
             Type(p, 1209, L"10");
             Type(p, 1212, L"9.5");
             Type(p, 1213, L"101");
         },
         "Slow Target must be between 1 and 100.", 1213, L"DASH"},
        {"POV target 0", L"POV", [](CDialog& p) { Type(p, 1209, L""); }, "Please enter a valid Target %% Volume.",
         1209, L"DASH"},
        {"CLOSE size 101", L"CLOSE", [](CDialog& p) { Type(p, 1278, L"101"); },
         "Close Sz Pct must be between 0 and 100.", 1278, L"DASH"},
        {"an empty discretion offset reads as 0", L"SENSOR", [](CDialog& p) { Type(p, 1355, L""); }, nullptr, 0,
         L"DASH"},
        {"VWAP min above max", L"VWAP",
         [](CDialog& p) {
             Type(p, 1276, L"20");
             Type(p, 1274, L"30");
         },
         "Min % target volume cannot be greater than max % target volume.", 1274, L"DASH"},
        // ITG
        {"VWAP MOO 150", L"VWAP", [](CDialog& p) { Type(p, 1729, L"150"); },
         "MOO Participation must be between 0 and 100.", 1729, L"ITG"},
        {"VWAP MOO -5", L"VWAP", [](CDialog& p) { Type(p, 1729, L"-5"); },
         "MOO Participation must be between 0 and 100.", 1729, L"ITG"},
        {"VWAP MOO Optimal, MOC empty", L"VWAP",
         [](CDialog& p) {
             // The MOO and MOC boxes take the word "Optimal" or nothing at all as well as a number
             // from 0 to 100, so the range check must not read such text as a faulty number.
             Type(p, 1729, L"Optimal");
             Type(p, 1746, L"");
         },
         nullptr, 0, L"ITG"},
        {"VWAP MOC 101", L"VWAP", [](CDialog& p) { Type(p, 1746, L"101"); },
         "MOC Participation must be between 0 and 100.", 1746, L"ITG"},
        {"CLOSE auction 101", L"CLOSE", [](CDialog& p) { Type(p, 1730, L"101"); },
         "Auction Vol % must be between 0 and 100.", 1730, L"ITG"},
        {"VOL PARTICIPATION cap 0", L"VOL PARTICIPATION", [](CDialog& p) { Type(p, 1209, L"0"); },
         "Target % Volume must be between 1 and 100.", 1209, L"ITG"},
        {"VWAP cap 0", L"VWAP", [](CDialog& p) { Type(p, 1209, L"0"); }, nullptr, 0, L"ITG"},
        {"SLIMIT buy secondary at the limit", L"SLIMIT", [](CDialog& p) { Type(p, 1213, L"10.00"); },
         "Secondary Limit must be less than Limit Price for BUY orders.", 1213, L"ITG", 100, 'B', 10.0},
        {"SLIMIT sell secondary at the limit", L"SLIMIT", [](CDialog& p) { Type(p, 1213, L"10.00"); },
         "Secondary Limit must be greater than Limit Price for SELL orders.", 1213, L"ITG", 100, 'S', 10.0},
        {"SLIMIT sell secondary above", L"SLIMIT", [](CDialog& p) { Type(p, 1213, L"10.05"); }, nullptr, 0, L"ITG",
         100, 'S', 10.0},
        {"POSIT min qty all 200 on 100", L"POSIT MKTPLACE", [](CDialog& p) { Type(p, 1002, L"200"); },
         "Invalid Minimum Qty All.", 1002, L"ITG", 100},
        {"POSIT min qty first -1", L"POSIT MKTPLACE", [](CDialog& p) { Type(p, 1004, L"-1"); },
         "Invalid Minimum Qty First.", 1004, L"ITG"},
        {"IAL -30 and 30", L"RAIDER", [](CDialog& p) { Type(p, 1211, L"-30"); }, nullptr, 0, L"ITG"},
        {"IAL 30", L"RAIDER", [](CDialog& p) { Type(p, 1211, L"30"); }, nullptr, 0, L"ITG"},
        {"IAL -30.01", L"RAIDER", [](CDialog& p) { Type(p, 1211, L"-30.01"); },
         "IAL Offset must be between -30 and 30", 1211, L"ITG"},
        {"buy imbalance 0.99", L"DYNAMIC IS", [](CDialog& p) { Type(p, 1214, L"0.99"); }, nullptr, 0, L"ITG"},
        {"buy imbalance 1.00", L"DYNAMIC IS", [](CDialog& p) { Type(p, 1214, L"1.00"); },
         "Buy Imb % must be between 0 and 0.99", 1214, L"ITG"},
        {"sell imbalance 1", L"DYNAMIC IS", [](CDialog& p) { Type(p, 1212, L"1"); },
         "Sell Imb % must be between 0 and 0.99", 1212, L"ITG"},
        {"I would 101", L"ACTIVE", [](CDialog& p) { Type(p, 1210, L"101"); },
         "I Would % must be between 0 and 100.", 1210, L"ITG"},
    };
    // All rows share one form and count on Show bringing the page back to its opening values.
    // "speed price 0 with 50 %" leaves 50 in 1211, and the row after it expects that box to be 0
    // again.
    for (const Case& c : cases) {
        CAlgoBrokerDlg* page = Show(*form, c.dest, c.strategy);
        ASSERT_NE(page, nullptr) << c.what;
        c.set(*page);
        // Queued before Validate because a refusal opens a message box that waits for its answer
        // inside the call. An accepted row leaves the answer unused, which is why the queue is
        // cleared at the end of the row; otherwise it could answer a box in a later row.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        COrderMsg order;
        order.Qty = c.orderQty;
        order.Side = c.side;
        order.LmtPrice = c.limit;
        const bool passed = page->Validate(c.orderQty != 0 ? &order : nullptr);
        // Read once into a variable. Reading takes the collected texts away, as the exact
        // comparison in row after row requires, so a second call for the failure message would
        // come back empty.
        const std::string box = BoxTexts();
        if (c.box == nullptr) {
            EXPECT_TRUE(passed) << c.what << ": " << box;
            EXPECT_EQ(box, "") << c.what;
        } else {
            EXPECT_FALSE(passed) << c.what;
            // The text is compared character by character and is not run through a format
            // function, so a doubled percent sign in a row stands for two characters in the box.
            EXPECT_EQ(box, std::string("Algo Order Entry: ") + c.box + "\n") << c.what;
            EXPECT_EQ(Focused(*page), c.focus) << c.what;
        }
        qel::gui::ClearMessageBoxAnswers();
    }
}

// Every page's controls are the program's own: lists, time pickers, edits and
// spins; and each spin raises its box on its upper arrow and lowers it on the
// lower one.
TEST_F(AlgoBrokerPage, EveryPagesControlsAreTheProgramsOwnAndTheirSpinsRaiseOnTheUpperArrow)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    // Quantity boxes can show a thousands separator, and wcstod would stop at it: "1,000" would
    // read as 1. Without the commas it reads as 1000. An empty box gives 0.
    const auto number = [](CDialog& page, int id) {
        CString text = TextOf(page, id);
        text.Remove(L',');
        return std::wcstod(text.GetString(), nullptr);
    };
    int spins = 0;
    for (const BrokerPageTable* table : BrokerPageTables()) {
        const CString name = table->name;
        const CString destination = name.Find(L'|') < 0 ? name : name.Left(name.Find(L'|'));
        for (const BrokerPageTemplate& t : table->templates) {
            CString strategies = t.strategies;
            int start = 0;
            // The first strategy is enough here, because the classes of the controls belong to the
            // template and not to the strategy. The template test above goes through every
            // strategy.
            const CString strategy = strategies.Tokenize(L"|", start);
            const std::string where = CStringA(destination + L"_" + strategy).GetString();
            form->ShowStrategyDialog(destination, strategy, nullptr);
            CAlgoBrokerDlg* page = dynamic_cast<CAlgoBrokerDlg*>(form->CurrentPage());
            ASSERT_NE(page, nullptr) << where;
            for (const BrokerPageControl& c : table->controls) {
                // GetDlgItem may return a temporary CWnd wrapper whose C++ type says nothing about
                // the control. FromHandlePermanent returns just the object attached to the window,
                // or null, so the casts below fail for a control that was never given its own
                // class.
                CWnd* control = CWnd::FromHandlePermanent(page->GetDlgItem(c.id)->GetSafeHwnd());
                switch (c.kind) {
                case PageControlKind::List:
                    EXPECT_NE(dynamic_cast<CQelCombo*>(control), nullptr) << where << " " << c.id;
                    break;
                case PageControlKind::Time:
                    EXPECT_NE(dynamic_cast<CQelDateTimeCtrl*>(control), nullptr) << where << " " << c.id;
                    break;
                case PageControlKind::Quantity:
                    EXPECT_NE(dynamic_cast<CSkinQtyEdit*>(control), nullptr) << where << " " << c.id;
                    break;
                case PageControlKind::QtyCombo:
                    EXPECT_NE(dynamic_cast<CQtyCombo*>(control), nullptr) << where << " " << c.id;
                    break;
                case PageControlKind::Check: break;
                default: EXPECT_NE(dynamic_cast<CQelEdit*>(control), nullptr) << where << " " << c.id; break;
                }
                // Boxes without a spin are done once their class has been checked.
                if (c.spin == 0)
                    continue;
                CWnd* spin = CWnd::FromHandlePermanent(page->GetDlgItem(c.spin)->GetSafeHwnd());
                EXPECT_NE(dynamic_cast<CQelSpinButtonCtrl*>(spin), nullptr) << where << " spin " << c.spin;
                // A spin is pressed only when its box is shown and enabled for this strategy. The
                // class of the spin has already been checked for the hidden ones too.
                const bool own = std::find(t.visible.begin(), t.visible.end(), c.id) != t.visible.end();
                if (!own || !page->GetDlgItem(c.id)->IsWindowEnabled())
                    continue;
                // A value with room either way within the spin's range.
                const LPCTSTR before = c.priceSpin                          ? L"2"
                                       : c.kind == PageControlKind::Quantity ? L"1000"
                                                                             : (c.low + 1 < c.high ? L"1" : L"0");
                CString typed = before;
                // With a low end of 1 or more, the "1" chosen above would sit at or below the
                // bottom of the range. For 1 to 100 this types 2, which goes 2, 3, 2.
                if (!c.priceSpin && c.kind != PageControlKind::Quantity && c.low >= 1)
                    typed.Format(L"%d", c.low + 1);
                Type(*page, c.id, typed);
                const double start = number(*page, c.id);
                // The step size is left open: up must raise the value, and down must bring back
                // exactly the starting value. A swapped pair of arrows fails at the first of the
                // two checks.
                dlgtest::PressSpin(*page, c.spin, true);
                EXPECT_GT(number(*page, c.id), start) << where << " spin " << c.spin << " up";
                dlgtest::PressSpin(*page, c.spin, false);
                EXPECT_DOUBLE_EQ(number(*page, c.id), start) << where << " spin " << c.spin << " down";
                ++spins;
            }
        }
    }
    // Rows are skipped when a box is hidden, disabled or has no spin, so a lower bound on the
    // spins really pressed keeps the test from passing on skips alone.
    EXPECT_GE(spins, 20);
    form->ShowStrategyDialog(L"DASH", L"POV", nullptr);
    // Lets the page handle its waiting messages, painting included, before the window is copied
    // into the picture.
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(form->Frame()->GetSafeHwnd(),
                                          qel::Utf8ToWide(PngNextToTests("algo-oe-dash-pov.png").c_str())));
}

// The DASH quantity spins step their boxes as the quantity fields do: by the
// field's step, never below its minimum.
TEST_F(AlgoBrokerPage, DashQuantitySpinsStepTheirFieldsWithinTheFieldsLimits)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    struct Case {
        LPCTSTR strategy;
        int edit, spin;
    };
    const Case cases[] = {{L"VWAP", 1003, 1103}, {L"VWAP", 1004, 1086}, {L"SMOKE", 1282, 1265},
                          {L"SENSORDARK", 1284, 1268}, {L"SENSORDARK", 1285, 1269}};
    for (const Case& c : cases) {
        CAlgoBrokerDlg* page = Show(*form, L"DASH", c.strategy);
        ASSERT_NE(page, nullptr);
        // From 100 a step down stays at 100, the minimum, and a step up gives 200. From 150 a full
        // step of 100 down would be 50, below the minimum, so the box shows 100.
        Type(*page, c.edit, L"100");
        dlgtest::PressSpin(*page, c.spin, false);
        EXPECT_EQ(dlgtest::Narrow(TextOf(*page, c.edit)), "100") << c.edit << ": the field's minimum";
        dlgtest::PressSpin(*page, c.spin, true);
        EXPECT_EQ(dlgtest::Narrow(TextOf(*page, c.edit)), "200") << c.edit;
        Type(*page, c.edit, L"150");
        dlgtest::PressSpin(*page, c.spin, false);
        EXPECT_EQ(dlgtest::Narrow(TextOf(*page, c.edit)), "100") << c.edit;
    }
}

TEST_F(AlgoBrokerPage, TheCantorSpinsStopAtTheirEnds)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    struct Case {
        LPCTSTR strategy;
        int edit, spin;
        LPCTSTR before;
        int delta;
        LPCTSTR after;
    };
    // The first row shows that blanks around a number are ignored: " 7 " becomes "8". The rows at
    // an end keep their value for a step outwards. The price row also shows that the text is
    // rewritten even when the value cannot move: "0" becomes "0.0".
    const Case cases[] = {
        {L"iSEEK", 1276, 1277, L" 7 ", 1, L"8"},   {L"iSEEK", 1276, 1277, L"100", 1, L"100"},
        {L"POV", 1209, 1179, L"1", -1, L"1"},       {L"CLOSE", 1185, 1186, L"100", 1, L"100"},
        {L"VWAP", 1213, 1032, L"0", -1, L"0.0"},    {L"VWAP", 1210, 1178, L"40", -1, L"39"},
    };
    for (const Case& c : cases) {
        CAlgoBrokerDlg* page = Show(*form, L"CANTOR", c.strategy);
        ASSERT_NE(page, nullptr);
        Type(*page, c.edit, c.before);
        Spin(*page, c.spin, c.delta);
        EXPECT_EQ(TextOf(*page, c.edit), CString(c.after)) << CStringA(c.before).GetString() << " on " << c.edit;
    }
}

TEST_F(AlgoBrokerPage, SaveAsDefaultKeepsOrderQtyAndTheTrimmedConfigAndRestoreShowsThem)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    const CString ini = H.Global->Cache.GlobalIni;
    // A null value deletes the key. The page must open without defaults left by an earlier run,
    // and the same call at the end keeps this test's defaults from reaching later ones.
    WritePrivateProfileString(L"AlgoOE", L"CANTOR_SOR", nullptr, ini);
    CAlgoBrokerDlg* page = Show(*form, L"CANTOR", L"SOR");
    ASSERT_NE(page, nullptr);
    Type(*page, 1880, L"Order Qty");
    Type(*page, 1023, L"  slice  ");
    // SetCurSel sends no change notification, so no handler of the page runs. The save has to read
    // the selection from the combo itself: index 2 is found in the saved text as 63=3.
    static_cast<CComboBox*>(page->GetDlgItem(1168))->SetCurSel(2);
    // The save confirms with a message box from inside SendMessage, so its answer must be waiting
    // before the click. When SendMessage returns, the box is closed and the defaults are written.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALGO_SAVE_DEFAULT, BN_CLICKED));
    EXPECT_EQ(BoxTexts(), "Algo Order Entry: CANTOR/SOR defaults saved.\n");
    const CString saved = GetPrivateProfileString(L"AlgoOE", L"CANTOR_SOR", L"", ini);
    // "Order Qty" is stored as -1, which keeps it apart from a real display quantity of 0. The
    // closing "~" belongs to the search: without it, 63=3 would also be found in 63=30.
    EXPECT_NE(saved.Find(L"8=-1~"), -1) << CStringA(saved).GetString();
    EXPECT_NE(saved.Find(L"29=slice~"), -1) << CStringA(saved).GetString();
    EXPECT_NE(saved.Find(L"63=3~"), -1) << CStringA(saved).GetString();

    // Puts a different value in the box first, so that finding "Order Qty" afterwards proves the
    // restore wrote it.
    Type(*page, 1880, L"700");
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALGO_RESTORE_DEFAULTS, BN_CLICKED));
    EXPECT_EQ(TextOf(*page, 1880), CString(L"Order Qty"));
    EXPECT_EQ(TextOf(*page, 1023), CString(L"slice"));

    // A text without digits is saved as 0 and shows the digit zero.
    Type(*page, 1880, L"abc");
    qel::gui::QueueMessageBoxAnswer(IDOK);
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALGO_SAVE_DEFAULT, BN_CLICKED));
    (void)BoxTexts();
    // Reads the cache and not the file: a save must update the strategy record in memory as well,
    // because that record supplies the page's defaults without a restart.
    EXPECT_EQ(H.Global->Cache.GetAlgoStrategy(L"CANTOR", L"SOR")->DisplayQty, 0);
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALGO_RESTORE_DEFAULTS, BN_CLICKED));
    EXPECT_EQ(TextOf(*page, 1880), CString(L"0"));
    WritePrivateProfileString(L"AlgoOE", L"CANTOR_SOR", nullptr, ini);
}

TEST_F(AlgoBrokerPage, CitadelKeepsEightCharactersOfItsCustomTextAndSmartsVenuesInUpperCase)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    struct Case {
        LPCTSTR strategy;
        LPCTSTR typed;
        LPCTSTR stored;
    };
    // The blanks go first and the cut to eight characters comes after: " abcdefghijk " becomes
    // "abcdefgh", where cutting first would have lost the h. SMART's venue list is trimmed and put
    // in upper case but not cut, as "ARCA, EDGX" has ten characters.
    const Case cases[] = {{L"VWAP", L" abcdefghijk ", L"abcdefgh"}, {L"SMART", L"  arca, edgx ", L"ARCA, EDGX"}};
    for (const Case& c : cases) {
        CAlgoBrokerDlg* page = Show(*form, L"CITADEL", c.strategy);
        ASSERT_NE(page, nullptr);
        Type(*page, 1023, c.typed);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALGO_SAVE_DEFAULT, BN_CLICKED));
        EXPECT_EQ(BoxTexts(), "Algo Order Entry: CITADEL/" + std::string(CStringA(c.strategy).GetString())
                                  + " defaults saved.\n");
        EXPECT_EQ(H.Global->Cache.GetAlgoStrategy(L"CITADEL", c.strategy)->CustomText, CString(c.stored));
        EXPECT_EQ(TextOf(*page, 1023), CString(c.typed)) << "the page keeps its text";
        // Removes the saved key inside the loop, so that neither strategy's text is left in the
        // shared ini file as a default for other tests.
        WritePrivateProfileString(L"AlgoOE", CAlgoStrat::StrategyKey(L"CITADEL", c.strategy), nullptr,
                                  H.Global->Cache.GlobalIni);
    }
}

TEST_F(AlgoBrokerPage, ChangedClearpoolAndCitadelOrdersShowTheirAuctionsAndFlags)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    // One order record serves both pages. It is built by hand and no tag text is stored for it, so
    // what the pages show comes from the fields set here.
    COrderUpdateItem order;
    order.RecordId = 987655;
    order.Qty = 500;
    order.Moo = true;
    order.Moc = true;
    order.OrderFlags2 = 0x4000 | 0x1000 | 0x800;
    order.RiskFactor = "4";
    // The same Moo and Moc are shown differently by each broker. CLEARPOOL leaves 1703 empty
    // despite Moo and puts "Y" in 1245 for Moc, while CITADEL has the single list 1460, which
    // shows "Both".
    form->ShowStrategyDialog(L"CLEARPOOL", L"VWAP", &order);
    CAlgoBrokerDlg* page = dynamic_cast<CAlgoBrokerDlg*>(form->CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(*page, 1703), CString(L"")) << "OPG left to the broker whatever Moo holds";
    EXPECT_EQ(TextOf(*page, 1245), CString(L"Y"));
    EXPECT_EQ(TextOf(*page, 1168), CString(L"4"));
    EXPECT_EQ(page->GetDlgItem(1033)->SendMessage(BM_GETCHECK), BST_CHECKED);
    form->ShowStrategyDialog(L"CITADEL", L"VWAP", &order);
    page = dynamic_cast<CAlgoBrokerDlg*>(form->CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(*page, 1460), CString(L"Both"));
    EXPECT_EQ(page->GetDlgItem(1034)->SendMessage(BM_GETCHECK), BST_CHECKED);
}

TEST_F(AlgoBrokerPage, DashListsAndAChangedOrdersTagRecordInWords)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    // Joins the entries with a bar after each one, so a single comparison checks their number,
    // order and wording.
    auto entries = [](CDialog& page, int id) {
        std::wstring all;
        auto* combo = static_cast<CComboBox*>(page.GetDlgItem(id));
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            all += std::wstring(text.GetString()) + L"|";
        }
        return all;
    };
    CAlgoBrokerDlg* sensor = Show(*form, L"DASH", L"SENSOR");
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(entries(*sensor, 1174), L"Passive|Mid|Normal|Aggressive|Most Aggressive|");
    CAlgoBrokerDlg* dark = Show(*form, L"DASH", L"SENSORDARK");
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(entries(*dark, 1174), L"Passive|Medium|Custom|Aggressive|Ultra|");
    // The discretion offset keeps a typed 0.
    sensor = Show(*form, L"DASH", L"SENSOR");
    // Zero is a real offset here, not an empty box. Validate must leave the typed "0" in place and
    // not blank it.
    Type(*sensor, 1355, L"0");
    ASSERT_TRUE(sensor->Validate(nullptr)) << BoxTexts();
    EXPECT_EQ(TextOf(*sensor, 1355), CString(L"0"));

    struct Case {
        LPCTSTR strategy;
        const char* fix; // the order's tag text, null: no record
        int control;
        LPCTSTR shown;
    };
    // The same code can mean different words on different pages: 9150=3 is the third entry of each
    // list, "Normal" on SENSOR and "Custom" on SENSORDARK. A destination code that is not known,
    // such as QQ, is shown as it came. For 9253 just an exact "B" gives "BPS"; "BX" falls to
    // "Price".
    const Case cases[] = {
        {L"SENSOR", "9150=3|", 1174, L"Normal"},
        {L"SENSORDARK", "9150=3|", 1174, L"Custom"},
        {L"SENSOR", "9154=85|", 1176, L"BATS BYX"},
        {L"SENSOR", "9154=QQ|", 1176, L"QQ"},
        {L"SENSOR", "9171=40|", 1264, L"40"},
        {L"VWAP", "9253=B|", 2287, L"BPS"},
        {L"VWAP", "9253=BX|", 2287, L"Price"},
        {L"VWAP", "9252=P|", 1087, L"Pct"},
        {L"VWAP", "9019=12.5|9018=300|", 1083, L"12.5"},
        {L"VWAP", "9032=1|", 1082, nullptr},
        {L"CLOSE", "9126=4|9128=35|", 1170, L"Auction Only"},
        {L"SENSOR", nullptr, 1176, L""},
    };
    int record = 777000;
    for (const Case& c : cases) {
        COrderUpdateItem order;
        // A new id for each row keeps the tag texts apart in the cache. With a repeated id, the
        // last row, which is about an order without a tag record, would find the record stored by
        // the row before it.
        order.RecordId = ++record;
        order.Qty = 100;
        if (c.fix != nullptr) {
            order.Fix1 = c.fix;
            // The record must be in the cache before the page opens, because the page looks the
            // tags up while it fills its controls.
            H.Global->Cache.UpdateOrderFix(order);
        }
        form->ShowStrategyDialog(L"DASH", c.strategy, &order);
        CAlgoBrokerDlg* page = dynamic_cast<CAlgoBrokerDlg*>(form->CurrentPage());
        ASSERT_NE(page, nullptr);
        const std::string where = std::string(CStringA(c.strategy).GetString()) + " " + (c.fix ? c.fix : "none");
        // A row without expected words is about a check box, whose state is not in its window
        // text.
        if (c.shown == nullptr)
            EXPECT_EQ(page->GetDlgItem(c.control)->SendMessage(BM_GETCHECK), BST_CHECKED) << where;
        else
            EXPECT_EQ(TextOf(*page, c.control), CString(c.shown)) << where;
    }
}

TEST_F(AlgoBrokerPage, LimesPartsSwitchTheirQuantitiesAndWedbushKeepsItsOwnDefaults)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    CAlgoBrokerDlg* page = Show(*form, L"LIME", L"VWAP");
    ASSERT_NE(page, nullptr);
    struct Case {
        int part, qty;
        LPCTSTR text;
        bool enabled;
    };
    // The rows run in order on one page and cover both directions for each part: 1049 goes from
    // disabled to enabled, and 1050 from enabled to disabled.
    const Case cases[] = {{1703, 1049, L"N", false}, {1703, 1049, L"Y", true}, {1245, 1050, L"Y", true},
                          {1245, 1050, L"N", false}};
    for (const Case& c : cases) {
        auto* combo = static_cast<CComboBox*>(page->GetDlgItem(c.part));
        combo->SetCurSel(combo->FindStringExact(-1, c.text));
        // SetCurSel does not tell the parent that the selection changed, so the notification is
        // sent by hand. Without it the page would not run the rule that switches the quantity on
        // or off.
        page->SendMessage(WM_COMMAND, MAKEWPARAM(c.part, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
        EXPECT_EQ(page->IsEnabledControl(c.qty), c.enabled) << c.part << " " << CStringA(c.text).GetString();
    }
    // A disabled quantity is not checked nor saved: 1049 holds a value while "N".
    Type(*page, 1276, L"25");
    qel::gui::QueueMessageBoxAnswer(IDOK);
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALGO_SAVE_DEFAULT, BN_CLICKED));
    EXPECT_EQ(BoxTexts(), "Algo Order Entry: LIME/VWAP defaults saved.\n");
    EXPECT_EQ(H.Global->Cache.GetAlgoStrategy(L"LIME", L"VWAP")->MaxPctVol, 25);
    // WEDBUSH is opened while LIME's saved 25 is still in place. An empty box shows that the two
    // destinations do not share defaults; deleting the LIME key any earlier would make the check
    // prove nothing.
    page = Show(*form, L"WEDBUSH", L"VWAP");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(*page, 1276), CString(L"")) << "WEDBUSH_VWAP is a record of its own";
    WritePrivateProfileString(L"AlgoOE", L"LIME_VWAP", nullptr, H.Global->Cache.GlobalIni);

    auto count = [](CDialog& p, int id) { return static_cast<CComboBox*>(p.GetDlgItem(id))->GetCount(); };
    // The list behind id 1168 is filled per strategy: the same control holds 2, 10 or 11 entries.
    // Code that reads an index from it has to know the strategy.
    EXPECT_EQ(count(*Show(*form, L"LIME", L"DARKSWEEP"), 1168), 2);
    EXPECT_EQ(count(*Show(*form, L"LIME", L"JUICE"), 1168), 10);
    EXPECT_EQ(count(*Show(*form, L"LIME", L"POV"), 1168), 11);
    EXPECT_EQ(count(*Show(*form, L"LIME", L"IS"), 1169), 24);

    // From a changed order's tag record: codes by position, unknown ones
    // leaving the lists alone.
    struct FixCase {
        const char* fix;
        LPCTSTR tracking, cleanup;
    };
    // The tracking codes count from 1. The list has 24 entries, so 24 picks the last one and 25 is
    // past the end. Both 25 and the non-number "x" leave the list empty instead of falling back to
    // some entry.
    const FixCase fixes[] = {{"9145=3|9312=2|", L"AP-Revert-High", L"CONTRA"},
                             {"9145=24|9312=1|", L"RefPx-Trend-High", L"MKT"},
                             {"9145=25|9312=9|", L"", L""},
                             {"9145=x|", L"", L""}};
    int record = 778000;
    for (const FixCase& f : fixes) {
        COrderUpdateItem order;
        order.RecordId = ++record;
        order.Moo = true;
        order.Fix1 = f.fix;
        H.Global->Cache.UpdateOrderFix(order);
        form->ShowStrategyDialog(L"LIME", L"IS", &order);
        page = dynamic_cast<CAlgoBrokerDlg*>(form->CurrentPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(TextOf(*page, 1169), CString(f.tracking)) << f.fix;
        EXPECT_EQ(TextOf(*page, 1055), CString(f.cleanup)) << f.fix;
        // The open part becomes "Y" from Moo, and its quantity must be enabled too. No selection
        // message is sent here, so loading an order has to apply the enabling rules itself.
        EXPECT_EQ(TextOf(*page, 1703), CString(L"Y")) << f.fix;
        EXPECT_TRUE(page->IsEnabledControl(1049)) << "open part Y";
    }
}

TEST_F(AlgoBrokerPage, AChangedCantorOrderFillsThePageAndAMissingTagRecordKeepsIWouldAt100)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    COrderUpdateItem order;
    order.RecordId = 987654; // no tag record in the cache
    order.Qty = 500;
    // Equal to Qty on purpose: the SOR page shows "Order Qty" for this and a number for any other
    // display, which the change to 200 checks at the end.
    order.Display = 500;
    order.TargetPctVolume = 12;
    order.SizeLow = 5;
    order.SizeMax = 30;
    order.GetDonePrice = 185.25;
    order.RiskFactor = "3";
    order.OrderFlags2 = 0x4000;
    order.Moc = true;
    order.User = "desk";
    // The date comes first, then hour, minute and second. The page keeps the time alone, as a
    // number: 20261230100000 gives 100000, which is ten o'clock.
    order.StartTime = "20261230100000";
    order.EndTime = "20261230153000";
    form->ShowStrategyDialog(L"CANTOR", L"POV", &order);
    CAlgoBrokerDlg* page = dynamic_cast<CAlgoBrokerDlg*>(form->CurrentPage());
    ASSERT_NE(page, nullptr);
    // Takes the current values out of the controls. Number is asked afterwards, so that it answers
    // with what the time pickers hold now.
    page->ReadControls();
    EXPECT_EQ(page->Number(1266), 100000);
    EXPECT_EQ(page->Number(1267), 153000);
    EXPECT_EQ(TextOf(*page, 1209), CString(L"12"));
    EXPECT_EQ(TextOf(*page, 1183), CString(L"5"));
    EXPECT_EQ(TextOf(*page, 1181), CString(L"30"));
    EXPECT_EQ(TextOf(*page, 1213), CString(L"185.25"));
    EXPECT_EQ(TextOf(*page, 1210), CString(L"100")) << "no tag record: the page's own value";
    EXPECT_EQ(TextOf(*page, 1168), CString(L"3"));
    EXPECT_EQ(TextOf(*page, 1703), CString(L"")) << "the open left to the broker";
    EXPECT_EQ(TextOf(*page, 1023), CString(L"desk"));
    // SOR: the display equal to the quantity shows "Order Qty".
    form->ShowStrategyDialog(L"CANTOR", L"SOR", &order);
    page = dynamic_cast<CAlgoBrokerDlg*>(form->CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(*page, 1880), CString(L"Order Qty"));
    order.Display = 200;
    form->ShowStrategyDialog(L"CANTOR", L"SOR", &order);
    EXPECT_EQ(TextOf(*dynamic_cast<CAlgoBrokerDlg*>(form->CurrentPage()), 1880), CString(L"200"));
}

TEST_F(AlgoBrokerPage, ADashOrderReachesTheBrokerWithItsTagsAndAChangeShowsThem)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    CAlgoFrame* frame = form->Frame();
    CAlgoBrokerDlg* page = Ready(*form, L"DASH", L"SENSOR", L"200");
    ASSERT_NE(page, nullptr);
    // A text that is not in the list makes FindStringExact return -1, and SetCurSel(-1) clears the
    // selection. A misspelt entry therefore shows up later as a missing tag, not as a failure
    // here. The page is captured by reference, so it must be set when pick is called.
    auto pick = [&](int id, LPCTSTR text) {
        auto* combo = static_cast<CComboBox*>(page->GetDlgItem(id));
        combo->SetCurSel(combo->FindStringExact(-1, text));
    };
    pick(1174, L"Most Aggressive");
    pick(1176, L"BATS BYX");
    pick(1177, L"NYSE");
    Type(*page, 1264, L"40");
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(PngNextToTests("algo-oe-dash-sensor.png").c_str())));
    // The orders already received are counted first, because the peer gets the new one
    // asynchronously. Once the count has grown, the last entry is the order just sent.
    const std::size_t before = Orders().size();
    ASSERT_TRUE(form->SendAlgoOrder()) << BoxTexts();
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
    const CPeerFrame sent = Orders().back();
    // The spaces around a field and the bar after a tag are part of the search, so 9150=5 cannot
    // match 9150=50. "Most Aggressive" is the fifth entry of SENSOR's list and goes out as 5, and
    // the exchange names go out as codes.
    for (const char* field : {" Dest=DASH ", " Strategy=SENSOR ", "9150=5|", "9154=85|", "9153=XNYS|", "9171=40|"})
        EXPECT_NE(sent.Text.find(field), std::string::npos) << field << " in " << sent.Text;

    // The order's update brings the tag text back: a change shows the words.
    COrderUpdateItem* record = nullptr;
    // Finding the order is not enough. The page needs a positive record id to look up the tag
    // text, and that text has to be in the cache as well; opening the change earlier would show
    // blank lists.
    ASSERT_TRUE(H.PumpUntil([&] {
        record = H.Global->Cache.FindFirstOrderForSymbol("AAPL", 'E');
        return record != nullptr && record->RecordId > 0 && H.Global->Cache.FindOrderFix(record->RecordId) != nullptr;
    })) << H.LogText();
    form->ShowStrategyDialog(L"DASH", L"SENSOR", record);
    page = dynamic_cast<CAlgoBrokerDlg*>(form->CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(*page, 1174), CString(L"Most Aggressive"));
    EXPECT_EQ(TextOf(*page, 1176), CString(L"BATS BYX"));
    EXPECT_EQ(TextOf(*page, 1177), CString(L"NYSE"));
    EXPECT_EQ(TextOf(*page, 1264), CString(L"40"));
}

// One order per remaining page at the peers, with a value of the page.
TEST_F(AlgoBrokerPage, ClearpoolCitadelAndLimeOrdersReachTheBrokerWithTheirPagesValues)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    struct Case {
        LPCTSTR dest, strategy;
        int control;
        LPCTSTR typed;
        const char* field;
    };
    const Case cases[] = {{L"CLEARPOOL", L"SOR", 1002, L"100", " MinQty=100 "},
                          {L"CITADEL", L"VWAP", 1276, L"35", " MaxPctVolume=35 "},
                          {L"LIME", L"POV", 1060, L"700", "9117=700|"}};
    // Ready refills the whole form for each row, so the three orders do not depend on what the
    // previous one left behind. The typing comes after Ready, since switching pages would replace
    // the value.
    for (const Case& c : cases) {
        CAlgoBrokerDlg* page = Ready(*form, c.dest, c.strategy, L"300");
        ASSERT_NE(page, nullptr) << CStringA(c.dest).GetString();
        Type(*page, c.control, c.typed);
        const std::size_t before = Orders().size();
        ASSERT_TRUE(form->SendAlgoOrder()) << BoxTexts();
        ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
        const std::string text = Orders().back().Text;
        EXPECT_NE(text.find(" Dest=" + std::string(CStringA(c.dest).GetString()) + " "), std::string::npos) << text;
        EXPECT_NE(text.find(c.field), std::string::npos) << c.field << " in " << text;
    }
}

TEST_F(AlgoBrokerPage, ACantorOrderReachesTheBrokerWithItsTagsAndThePagesArePictured)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    CAlgoFrame* frame = form->Frame();
    CAlgoBrokerDlg* page = Ready(*form, L"CANTOR", L"POV", L"400");
    ASSERT_NE(page, nullptr);
    Type(*page, 1209, L"15");
    Type(*page, 1210, L"60");
    Type(*page, 1023, L"note");
    static_cast<CComboBox*>(page->GetDlgItem(1703))->SetCurSel(0); // "Y"
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(PngNextToTests("algo-oe-cantor-pov.png").c_str())));

    const std::size_t before = Orders().size();
    ASSERT_TRUE(form->SendAlgoOrder()) << BoxTexts();
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
    const CPeerFrame order = Orders().back();
    // Each typed value is traced to its field: 1209 to TargetPctVolume, the "Y" in 1703 to Moo,
    // the custom text to User. The percentage 60 from 1210 has no field of its own and travels as
    // a tag inside Fix1.
    for (const char* field : {" Dest=CANTOR ", " Strategy=POV ", " TargetPctVolume=15 ", " Moo=1 ", " User=note ",
                              " Fix1=11003=60|"})
        EXPECT_NE(order.Text.find(field), std::string::npos) << field << " in " << order.Text;

    Show(*form, L"CANTOR", L"SOR");
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(PngNextToTests("algo-oe-cantor-sor.png").c_str())));
}

TEST_F(AlgoBrokerPage, ItgRulesFollowThePriceAndTheUrgency)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    // SLIMIT: a market order has no secondary limit, neither checked nor sent.
    CAlgoBrokerDlg* page = Show(*form, L"ITG", L"SLIMIT");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(static_cast<CComboBox*>(page->GetDlgItem(1462))->GetCount(), 2);
    // The price box belongs to the form, not to the page. Pumping gives the form's reaction time
    // to reach the page before the state of 1213 is read.
    form->m_cbPrice.SetWindowText(L"MKT");
    qel::gui::PumpPending();
    EXPECT_FALSE(page->GetDlgItem(1213)->IsWindowEnabled());
    // For a BUY at 10, a secondary limit of 10.00 is refused when the box is enabled, as the
    // SLIMIT rows of the checks test show. It passes here purely because the box is disabled, and
    // the missing entry in Enabled keeps it out of the order.
    Type(*page, 1213, L"10.00");
    COrderMsg order;
    order.Qty = 100;
    order.Side = 'B';
    order.LmtPrice = 10;
    EXPECT_TRUE(page->Validate(&order)) << BoxTexts();
    EXPECT_EQ(page->PageValues().Enabled.count(1213), 0u);
    form->m_cbPrice.SetWindowText(L"10.00");
    qel::gui::PumpPending();
    EXPECT_TRUE(page->GetDlgItem(1213)->IsWindowEnabled());

    // DYNAMIC IS: a zero urgency resets the residuals risk and disables it.
    page = Show(*form, L"ITG", L"DYNAMIC IS");
    ASSERT_NE(page, nullptr);
    // Sends the selection message as well, unlike the pick of the order tests, because the urgency
    // rule runs when the page is told about the change.
    auto pick = [&](int id, LPCTSTR text) {
        auto* combo = static_cast<CComboBox*>(page->GetDlgItem(id));
        combo->SetCurSel(combo->FindStringExact(-1, text));
        page->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
    };
    // A selectable urgency and a risk other than "Disabled" are needed first; otherwise the reset
    // to "Disabled" further down could not be told from the opening state.
    pick(1168, L"Low");
    pick(1170, L"Min cash risk");
    EXPECT_TRUE(page->GetDlgItem(1170)->IsWindowEnabled());
    pick(1168, L"Zero");
    EXPECT_EQ(TextOf(*page, 1170), CString(L"Disabled"));
    EXPECT_FALSE(page->GetDlgItem(1170)->IsWindowEnabled());
    // Going back to "Low" enables the list again but does not bring back "Min cash risk". The
    // reset has overwritten that choice, and the page keeps no copy.
    pick(1168, L"Low");
    EXPECT_TRUE(page->GetDlgItem(1170)->IsWindowEnabled());
    EXPECT_EQ(TextOf(*page, 1170), CString(L"Disabled"));
}

TEST_F(AlgoBrokerPage, ItgSavesTheAuctionVolumeAndLoadsAChangedOrder)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    const CString ini = H.Global->Cache.GlobalIni;
    WritePrivateProfileString(L"AlgoOE", L"ITG_CLOSE", nullptr, ini);
    CAlgoBrokerDlg* page = Show(*form, L"ITG", L"CLOSE");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(*page, 1730), CString(L"Optimal")) << "nothing saved: 0";
    // A number and the word both have to survive the round trip. The 60 typed between save and
    // restore makes sure the box is really rewritten.
    for (LPCTSTR typed : {L"25", L"Optimal"}) {
        Type(*page, 1730, typed);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALGO_SAVE_DEFAULT, BN_CLICKED));
        EXPECT_EQ(BoxTexts(), "Algo Order Entry: ITG/CLOSE defaults saved.\n");
        Type(*page, 1730, L"60");
        form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALGO_RESTORE_DEFAULTS, BN_CLICKED));
        EXPECT_EQ(TextOf(*page, 1730), CString(typed));
    }
    // The participation combos step 1 to 100 by their arrow keys.
    struct Step {
        int id;
        LPCTSTR before;
        UINT key;
        LPCTSTR after;
    };
    // "Optimal" counts as 0, so a step up gives 1. Going down stops at 1 and does not return to
    // the word. The rows at either end still expect StepByKey to return true, since the key was
    // handled although the value stayed.
    for (const Step& c : {Step{1730, L"Optimal", VK_UP, L"1"}, Step{1730, L"100", VK_UP, L"100"},
                          Step{1730, L"5", VK_DOWN, L"4"}, Step{1730, L"1", VK_DOWN, L"1"}}) {
        Type(*page, c.id, c.before);
        EXPECT_TRUE(page->StepByKey(c.id, c.key));
        EXPECT_EQ(TextOf(*page, c.id), CString(c.after)) << CStringA(c.before).GetString();
    }
    // False means that the key is not a stepping key or the control is not one of these combos, so
    // the key is left to its usual handling.
    EXPECT_FALSE(page->StepByKey(1730, VK_LEFT));
    EXPECT_FALSE(page->StepByKey(1209, VK_UP)) << "an edit with its own spin";
    WritePrivateProfileString(L"AlgoOE", L"ITG_CLOSE", nullptr, ini);

    COrderUpdateItem order;
    order.RecordId = 987655; // no tag record
    order.Qty = 500;
    // The two sizes carry the MOO and MOC participation: -1 is shown as "Optimal" and 0 as "No". A
    // positive number is shown as it is, which the later 35 checks.
    order.SizeLow = -1;
    order.SizeMax = 0;
    order.TargetPctVolume = 12;
    order.GetDonePrice = 185.5;
    order.OrderFlags2 = 0x80000;
    // Set before the page opens, because the page locks the index list for a live order while
    // loading. It is switched off again at the end so the form does not stay in change mode.
    form->Frame()->ChangeMode = true;
    form->ShowStrategyDialog(L"ITG", L"VWAP", &order);
    page = dynamic_cast<CAlgoBrokerDlg*>(form->CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(*page, 1729), CString(L"Optimal"));
    EXPECT_EQ(TextOf(*page, 1746), CString(L"No"));
    EXPECT_EQ(TextOf(*page, 1462), CString(L"All Residuals"));
    EXPECT_EQ(TextOf(*page, 1209), CString(L"12.0"));
    EXPECT_EQ(TextOf(*page, 1705), CString(L"Disabled"));
    EXPECT_FALSE(page->GetDlgItem(1705)->IsWindowEnabled()) << "a live order's index stays";
    EXPECT_EQ(TextOf(*page, 1704), CString(L"$"));
    EXPECT_EQ(TextOf(*page, 1707), CString(L"%"));
    order.SizeLow = 35;
    form->ShowStrategyDialog(L"ITG", L"VWAP", &order);
    EXPECT_EQ(TextOf(*dynamic_cast<CAlgoBrokerDlg*>(form->CurrentPage()), 1729), CString(L"35"));
    // The urgency's codes, an unknown one shown as it came.
    order.RiskFactor = "8";
    form->ShowStrategyDialog(L"ITG", L"ACTIVE", &order);
    EXPECT_EQ(TextOf(*dynamic_cast<CAlgoBrokerDlg*>(form->CurrentPage()), 1168), CString(L"High"));
    order.RiskFactor = "7";
    form->ShowStrategyDialog(L"ITG", L"ACTIVE", &order);
    EXPECT_EQ(TextOf(*dynamic_cast<CAlgoBrokerDlg*>(form->CurrentPage()), 1168), CString(L"7"));
    form->Frame()->ChangeMode = false;
}

// Keys typed into the ITG page's number boxes: a box without negatives
// drops the minus, each box keeps to its places, a quantity box takes
// digits only; the order carries what the boxes show.
TEST_F(AlgoBrokerPage, ItgNumberBoxesTakeOnlyWhatTheirFieldsHold)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    CAlgoFrame* frame = form->Frame();
    // The keys go to the focused control, so the window has to be shown before SetFocus can take
    // effect.
    frame->ShowWindow(SW_SHOWNORMAL);
    CAlgoBrokerDlg* page = Ready(*form, L"ITG", L"VWAP", L"400");
    ASSERT_NE(page, nullptr);
    // Surplus characters are dropped as they are typed and nothing is rounded: "-1.255" loses its
    // last 5 and stays at -1.25, and "12.55" stays at 12.5. A refused minus does not stop the
    // digits after it, so "-40" becomes 40.
    const struct {
        int id;
        const wchar_t* keys;
        const wchar_t* shown;
    } cases[] = {
        {1210, L"-40", L"40"},        // "I Would %": no negatives
        {1213, L"-1.5", L"1.5"},      // "I Would Value": no negatives
        {1211, L"-1.255", L"-1.25"},  // "IAL Offset": negatives, 2 places
        {1209, L"12.55", L"12.5"},    // "Volume Cap %": 1 place
    };
    for (const auto& c : cases) {
        page->GetDlgItem(c.id)->SetWindowText(CString());
        page->GetDlgItem(c.id)->SetFocus();
        qel::gui::PumpPending();
        for (const wchar_t* k = c.keys; *k != 0; ++k) {
            const wchar_t one[2] = {*k, 0};
            // The virtual-key codes of the digits equal their characters, so digits go in as real
            // keys. The minus and the period have no such code and are sent through VK_PACKET,
            // which carries the character in the text argument.
            qel::gui::SimulateKeyStroke(*k >= L'0' && *k <= L'9' ? UINT(*k) : UINT(VK_PACKET), 0, one);
            // Pumped after every key, so the box has accepted or refused one character before the
            // next arrives; its decision depends on the text already there.
            qel::gui::PumpPending();
        }
        EXPECT_STREQ(TextOf(*page, c.id).GetString(), c.shown) << c.id;
    }
    const std::size_t before = Orders().size();
    qel::gui::QueueMessageBoxAnswer(IDOK); // answers a refusal, should one come
    const bool sent = form->SendAlgoOrder();
    qel::gui::ClearMessageBoxAnswers();
    ASSERT_TRUE(sent) << BoxTexts();
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
    const std::string text = Orders().back().Text;
    // Looks for the filtered values in the order and then makes sure the refused ones are absent.
    // Together the checks show that the order carries what the boxes display and not the raw keys.
    for (const char* field : {"6035=40|", "6028=-1.25|"})
        EXPECT_NE(text.find(field), std::string::npos) << field << " in " << text;
    EXPECT_EQ(text.find("=-40"), std::string::npos) << text;
    EXPECT_EQ(text.find("=-1.5"), std::string::npos) << text;

    // "Min Quantity" of POSIT MKTPLACE, a quantity box: digits only.
    page = Show(*form, L"ITG", L"POSIT MKTPLACE");
    ASSERT_NE(page, nullptr);
    page->GetDlgItem(1002)->SetWindowText(CString());
    page->GetDlgItem(1002)->SetFocus();
    qel::gui::PumpPending();
    for (const wchar_t* k = L"-1"; *k != 0; ++k) {
        const wchar_t one[2] = {*k, 0};
        qel::gui::SimulateKeyStroke(*k >= L'0' && *k <= L'9' ? UINT(*k) : UINT(VK_PACKET), 0, one);
        qel::gui::PumpPending();
    }
    EXPECT_STREQ(TextOf(*page, 1002).GetString(), L"1");
}

TEST_F(AlgoBrokerPage, AnItgOrderReachesTheBrokerWithItsTagsAndAChangeShowsThem)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    CAlgoFrame* frame = form->Frame();
    CAlgoBrokerDlg* page = Ready(*form, L"ITG", L"VWAP", L"400");
    ASSERT_NE(page, nullptr);
    auto pick = [&](int id, LPCTSTR text) {
        auto* combo = static_cast<CComboBox*>(page->GetDlgItem(id));
        combo->SetCurSel(combo->FindStringExact(-1, text));
    };
    Type(*page, 1209, L"12.5");
    Type(*page, 1729, L"25");
    Type(*page, 1746, L"Optimal");
    Type(*page, 1210, L"40");
    Type(*page, 1211, L"-1.25");
    pick(1704, L"BPS");
    pick(1705, L"Sector");
    pick(1706, L"Open");
    pick(1707, L"SD");
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(PngNextToTests("algo-oe-itg-vwap.png").c_str())));
    const std::size_t before = Orders().size();
    ASSERT_TRUE(form->SendAlgoOrder()) << BoxTexts();
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
    const std::string sent = Orders().back().Text;
    // "Optimal" in the MOC box leaves as SizeMax=-1, the value the loading test turns back into
    // the word. The index and the start price go out as negative codes: "Sector" as -11 and "Open"
    // as -2, against -10 for "Country" and -3 for "Previous Close" in the replace test.
    for (const char* field : {" Dest=ITG ", " Strategy=VWAP ", " SizeLow=25 ", " SizeMax=-1 ", "6035=40|", "6033=1|",
                              "6022=-11|", "6027=-2|", "6028=-1.25|", "6029=2|"})
        EXPECT_NE(sent.find(field), std::string::npos) << field << " in " << sent;

    COrderUpdateItem* record = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        record = H.Global->Cache.FindFirstOrderForSymbol("AAPL", 'E');
        return record != nullptr && record->RecordId > 0 && H.Global->Cache.FindOrderFix(record->RecordId) != nullptr;
    })) << H.LogText();
    form->ShowStrategyDialog(L"ITG", L"VWAP", record);
    page = dynamic_cast<CAlgoBrokerDlg*>(form->CurrentPage());
    ASSERT_NE(page, nullptr);
    // Compares the reopened page with what was entered, so a code that is written one way and read
    // another fails here even if the order itself looked right.
    for (auto [id, text] : {std::pair{1729, L"25"}, std::pair{1746, L"Optimal"}, std::pair{1210, L"40"},
                            std::pair{1211, L"-1.25"}, std::pair{1704, L"BPS"}, std::pair{1705, L"Sector"},
                            std::pair{1706, L"Open"}, std::pair{1707, L"SD"}, std::pair{1209, L"12.5"}})
        EXPECT_EQ(TextOf(*page, id), CString(text)) << id;
}

// A change of an ITG order locks the IAL index on its page, but the replace
// still carries the index the order had while the IAL start is open.
// A changed order's start and end whose hour, minute or second is out of
// range open on a broker page with those fields at 0, as on the BAML page.
TEST_F(AlgoBrokerPage, AChangedOrdersOutOfRangeTimesOpenWithThoseFieldsAtZero)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    // The expected pair is the start and the end as hour-minute-second numbers: 0 is midnight and
    // 90000 is 09:00:00.
    CAlgoBrokerDlg* page = Ready(*form, L"CANTOR", L"VWAP", L"400");
    ASSERT_NE(page, nullptr);
    // A picker refuses an out-of-range field; the page reads those fields as 0.
    EXPECT_EQ(ChangedOrderTimesWithFieldsOutOfRange(*form), std::make_pair(0, 90000)) << BoxTexts() << H.LogText();
}

TEST_F(AlgoBrokerPage, AnItgReplaceKeepsTheOrdersIalIndex)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    CAlgoBrokerDlg* page = Ready(*form, L"ITG", L"VWAP", L"400");
    ASSERT_NE(page, nullptr);
    for (auto [id, text] : {std::pair{1705, L"Country"}, std::pair{1706, L"Previous Close"}}) {
        auto* combo = static_cast<CComboBox*>(page->GetDlgItem(id));
        combo->SetCurSel(combo->FindStringExact(-1, text));
    }
    const std::size_t before = Orders().size();
    ASSERT_TRUE(form->SendAlgoOrder()) << BoxTexts();
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
    COrderUpdateItem* record = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        record = H.Global->Cache.FindFirstOrderForSymbol("AAPL", 'E');
        return record != nullptr && record->RecordId > 0 && H.Global->Cache.FindOrderFix(record->RecordId) != nullptr;
    })) << H.LogText();

    ASSERT_TRUE(H.Global->OpenAlgoChangeWindow(*record));
    // The change opens in a frame of its own, added at the end of the frame list. From here on the
    // steps must use this frame's view; the first form still holds the original order.
    auto* change = dynamic_cast<CAlgoFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(change, nullptr);
    // The new window waits for its own quote. The one that arrived for the first form does not
    // fill this frame's row.
    ASSERT_TRUE(H.PumpUntil([&] { return change->QuoteRow().Quote != nullptr; }));
    CAlgoView& again = *change->View();
    ASSERT_NE(again.CurrentPage(), nullptr);
    EXPECT_FALSE(again.CurrentPage()->GetDlgItem(1705)->IsWindowEnabled());
    EXPECT_EQ(TextOf(*again.CurrentPage(), 1705), CString(L"Country"));
    // Only the quantity changes, from 400 to 600. Whatever else the replace carries has to come
    // from the original order as loaded into the page.
    again.m_edQty.SetWindowText(L"600");
    const std::size_t sentBefore = Orders().size();
    ASSERT_TRUE(again.SendAlgoOrder()) << BoxTexts();
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > sentBefore; })) << BoxTexts() << H.LogText();
    EXPECT_EQ(Orders().back().Field("Reasons"), "5");
    const std::string sent = Orders().back().Text;
    // The index list is disabled on this page, yet 6022=-10 for "Country" must be in the replace.
    // This differs from SLIMIT, where a disabled secondary limit is left out of the order.
    for (const char* field : {" Qty=600 ", "6022=-10|", "6027=-3|"})
        EXPECT_NE(sent.find(field), std::string::npos) << field << " in " << sent;
}

} // namespace

// The ITG page's participation combos are quantity combos: typed letters,
// signs and the period are refused, digits pass.
TEST_F(AlgoBrokerPage, ItgParticipationCombosTakeDigitsOnly)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    form->Frame()->ShowWindow(SW_SHOWNORMAL);
    CAlgoBrokerDlg* page = Ready(*form, L"ITG", L"VWAP", L"400");
    ASSERT_NE(page, nullptr);
    qel::gui::PumpPending();
    for (const int id : {1729, 1746}) {
        page->GetDlgItem(id)->SetWindowText(CString());
        page->GetDlgItem(id)->SetFocus();
        qel::gui::PumpPending();
        // The unwanted characters are mixed in between the digits: x, the minus and the period are
        // dropped, 2 and 5 stay, and the box shows 25. The filter works on keys alone, so the word
        // "Optimal" can still be set as text.
        for (const wchar_t* k = L"x2-5."; *k != 0; ++k) {
            const wchar_t one[2] = {*k, 0};
            qel::gui::SimulateKeyStroke(*k >= L'0' && *k <= L'9' ? UINT(*k) : UINT(VK_PACKET), 0, one);
            qel::gui::PumpPending();
        }
        EXPECT_STREQ(TextOf(*page, id).GetString(), L"25") << id;
    }
}
