// The monitor's change and replace commands on a fixture: the order change
// dialog as the Change command fills and runs it, the replace it builds, the
// legs of a spread, In Place Cancel Replace, the price changes of selected
// orders with the quotes they wait for, and the change right in every
// handler.
#include "MonitorFixture.h"

#include "../../core/app/dialogs/DialogTestSupport.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "FrontEnd/Manager/trading/monitor/TmOrderChangeDlg.h"
#include "FrontEnd/Manager/trading/monitor/TmQuickChangeDlg.h"
#include "FrontEnd/Manager/trading/monitor/TmChangeSelectedDlg.h"
#include "FrontEnd/Manager/trading/monitor/TmStagecoachDlg.h"
#include "FrontEnd/Manager/trading/monitor/TmQuickFillDlg.h"
#include "FrontEnd/Manager/trading/monitor/TmChgSelectedTradesDlg.h"
#include "FrontEnd/Manager/trading/allocation/NewAllocationDlg.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMaintMsgs.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include <cstdio>
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/Clipboard.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Messages/OrderIdMsg.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cwctype>
#include <functional>

namespace {

using namespace monitor_test;

// The Features4 bit that lets a station change orders. The fixture sets it, and tests clear it to
// see a handler refuse by itself.
constexpr unsigned ChangeRight = 0x40000000;

// Returns the text by value, so that a control's content can stand directly in an expectation.
CString WindowText(const CWnd& control)
{
    CString text;
    control.GetWindowText(text);
    return text;
}

// The fixture for the change commands. A test seeds orders, opens a window with OpenView and runs
// a command; a dialog the command opens is driven through ModalDialogHook. The replaced Submit and
// Pump leave the orders in sent and the total wait in pumped, so nothing reaches a server and no
// time is lost.
class MonitorChanges : public MonitorWindow {
protected:
    void SetUp() override
    {
        MonitorWindow::SetUp();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        // Assigned and not added, so the other Features4 bits are clear in these tests.
        H.Global->StationCfg.Features4 = ChangeRight;
        InstallOrderPriceText(*H.Global);
        // The dialogs offer the times in force of this list; three codes are enough for most
        // tests, and those that test the list itself load it from the settings file.
        H.Global->Settings.TifList.RemoveAll();
        for (LPCTSTR tif : {_T("DAY"), _T("GTC"), _T("IOC")})
            H.Global->Settings.TifList.AddTail(tif);
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        // The hooks capture variables of the test body, so they have to go before the window is
        // torn down, also when an ASSERT has ended the test early.
        H.Global->ModalDialogHook = nullptr;
        H.Global->KeyHeldHook = nullptr;
        H.Global->NumLockHook = nullptr;
        H.Global->NowFn = nullptr;
        MonitorWindow::TearDown();
    }
    // An order of 300 with 100 leaves, limit 10.5, on NSDQ.
    COrderUpdateItem& Order(int id, int qty = 300, int leaves = 100)
    {
        // With the defaults 200 of the 300 are filled. Many expected values below follow from
        // that: a new quantity has to be above 200, and the new leaves are the new quantity minus
        // 200.
        COrderUpdateItem& o = AddOrder(id, "A1", 'E', leaves);
        o.Qty = qty;
        o.LmtPrice = 10.5;
        o.Dest = "NSDQ";
        o.Tif = 'D';
        o.ClOrdId = "C1";
        o.Display = qty;
        return o;
    }
    CSingleMonitorView& OpenView()
    {
        // The member keeps the latest window opened this way. A further window opened with Open
        // alone leaves it pointing at the first.
        frame = Open();
        EXPECT_NE(frame, nullptr);
        CSingleMonitorView& view = ViewOf(*frame);
        view.Submit = [this](COrderMsg& order) {
            sent.push_back(std::make_unique<COrderMsg>());
            // The message belongs to the command that submits it, so its fields are copied for
            // checks made after the command has returned.
            FillCopy(*sent.back(), order);
            // An empty answer is a refusal. With refuseLegs set, only orders marked as spread legs
            // get it and any other order still passes.
            return refuseLegs && (order.OrderFlags2 & 0x10) != 0 ? CString() : CString(_T("OK"));
        };
        // The wait is added up and not carried out, so a test can check that 40 ms were asked for
        // after each send.
        view.Pump = [this](int ms) { pumped += ms; };
        return view;
    }
    // What a command's update handler makes of its menu item.
    static bool Enabled(CSingleMonitorView& view, UINT id, void (CSingleMonitorView::*update)(CCmdUI*))
    {
        // The probe stands in for a menu item and keeps what the handler passes to Enable. It
        // starts as disabled, so a handler that does not call Enable reads as disabled.
        struct Probe : CCmdUI {
            bool on = false;
            void Enable(BOOL b) override { on = b != FALSE; }
        } probe;
        probe.m_nID = id;
        (view.*update)(&probe);
        return probe.on;
    }
    // Copies only the fields that the tests look at. A field that is not listed keeps its initial
    // value in the copy, so a test that checks a further one needs it added here first.
    static void FillCopy(COrderMsg& to, const COrderMsg& from)
    {
        to.Reasons = from.Reasons;
        to.RecordId = from.RecordId;
        to.Qty = from.Qty;
        to.OldQty = from.OldQty;
        to.LvsQty = from.LvsQty;
        to.Display = from.Display;
        to.OldAcct = from.OldAcct;
        to.Acct = from.Acct;
        to.ClOrdId = from.ClOrdId;
        to.Tracking = from.Tracking;
        to.LmtPrice = from.LmtPrice;
        to.StpPrice = from.StpPrice;
        to.PriceType = from.PriceType;
        to.ExecInst = from.ExecInst;
        to.OrderFlags = from.OrderFlags;
        to.OrderFlags2 = from.OrderFlags2;
        to.TrailAmt = from.TrailAmt;
        to.TrailInc = from.TrailInc;
        to.Tif = from.Tif;
        to.ExecBroker = from.ExecBroker;
    }
    // Change on the marked row; `step` runs inside the dialog and ends it.
    void RunChange(CSingleMonitorView& view, std::function<void(CTmOrderChangeDlg&)> step)
    {
        H.Global->ModalDialogHook = [&](CDialog* dialog) {
            auto* change = dynamic_cast<CTmOrderChangeDlg*>(dialog);
            // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
            // give a result.
            EXPECT_NE(change, nullptr);
            const INT_PTR result = dlgtest::RunModal(*dialog, [&] { step(*change); });
            EXPECT_TRUE(result == IDOK || result == IDCANCEL) << "the dialog ran: " << result;
            return result;
        };
        // The dialog opens and closes within this call, so the hook is dropped right after it,
        // before the step it refers to goes away.
        view.ChangeOrder(false, false);
        H.Global->ModalDialogHook = nullptr;
    }
    // Clicks Send and returns the text of the last refusal, or an empty string when no box came
    // up. An unused OK is cleared again so that it cannot answer a later question by accident.
    static CString Send(CTmOrderChangeDlg& d)
    {
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dlgtest::Click(d, IDC_TMOC_SEND);
        qel::gui::ClearMessageBoxAnswers();
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        return boxes.empty() ? CString() : boxes.back().text;
    }
    // Hands the key to PreTranslateMessage directly, where the dialog looks for its keys. An
    // lParam of 1 is a first key press and no auto-repeat.
    static void Key(CTmOrderChangeDlg& d, UINT key, CWnd& at)
    {
        MSG msg{};
        msg.hwnd = at.GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        msg.lParam = 1;
        d.PreTranslateMessage(&msg);
    }
    // Writes a quote whose prices follow from the bid: a bid of 10.2 gives an ask of 10.3 and a
    // last of 10.25. The three valid bits are set, and a test that wants fewer overwrites Valid1
    // afterwards.
    CQuoteInfo& AddQuote(const char* symbol, double bid)
    {
        // The cache owns its records: a symbol's record is written again.
        const CString key = CBaseCache::MakeSymbolKey(CString(symbol), 'E');
        CQuoteInfo* quote = nullptr;
        if (!H.Global->Cache.m_mapQuoteInfo.Lookup(key, quote) || quote == nullptr) {
            quote = new CQuoteInfo;
            H.Global->Cache.m_mapQuoteInfo.SetAt(key, quote);
        }
        quote->Sym = symbol;
        quote->BidPrice = bid;
        quote->AskPrice = bid + 0.1;
        quote->LastPrice = bid + 0.05;
        quote->Valid1 = CQuoteItem::LastValid | CQuoteItem::BidValid | CQuoteItem::AskValid;
        return *quote;
    }
    // The reasons as plain numbers, so that they can be compared with a literal list and are
    // readable when a test fails.
    static std::vector<int> Reasons(const COrderMsg& order)
    {
        std::vector<int> out;
        for (MsgReasons r : order.Reasons)
            out.push_back(static_cast<int>(r));
        return out;
    }

    // Not usable after the window has closed, as the window is then gone; tests that close it open
    // a new one before they use this again.
    CSingleMonitorFrame* frame = nullptr;
    std::vector<std::unique_ptr<COrderMsg>> sent;
    // Makes the replaced Submit refuse spread legs, to see whether the parent still goes.
    bool refuseLegs = false;
    int pumped = 0;
};

// ------------------------------------------------------------- the dialog

// The window closed while its change dialog runs (a layout load, the
// program's exit): the dialog ends with Cancel and nothing is sent.
TEST_F(MonitorChanges, ClosingTheWindowEndsItsOpenChangeDialogWithCancel)
{
    Order(1);
    CSingleMonitorView& view = OpenView();
    SelectOrders(view, {1});
    // Starts as neither OK nor Cancel, so the check below also fails if the dialog was not run.
    INT_PTR result = 0;
    H.Global->ModalDialogHook = [&](CDialog* dialog) {
        result = dlgtest::RunModal(*dialog, [&] {
            auto* change = dynamic_cast<CTmOrderChangeDlg*>(dialog);
            ASSERT_NE(change, nullptr);
            // An unsent change is left in the field, so a replace sent on closing would show in
            // sent.
            change->m_qty.SetWindowText(_T("400"));
            // The step neither sends nor cancels: closing the frame alone has to end the modal
            // run.
            frame->CloseFrame();
        });
        return result;
    };
    view.ChangeOrder(false, false);
    H.Global->ModalDialogHook = nullptr;
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(H.Global->Frames.IsEmpty()) << "the window closed";
}

// The settings file's times in force and prices, as the program loads them
// after the station's configuration: the dialog offers the standard codes in
// their fixed order, and "GTD", "MTL", "CLO" and the good-till date picker
// only with the station's order option (region flag 0x08).
TEST_F(MonitorChanges, TheTifAndPriceListsFollowTheStationsOrderOption)
{
    struct Case {
        unsigned regionFlags;
        const char* tifs;
        const char* prices;
        bool pickerShown;
    };
    // The same settings file is read in both cases, and only the region flags differ.
    const Case cases[] = {
        {0, "DAY,IOC,GTC", "MKT,MKT CLO", false},
        {8, "DAY,IOC,GTC,GTD", "MKT,MKT CLO,MTL,CLO", true},
    };
    // The codes stand in another order than the dialog shows them, and with XYZ among them, which
    // it does not offer. The prices keep the order they have in the file.
    Write(_T("OES-PriceTypes"), _T("Tifs"), _T("IOC,GTD,GTC,DAY,XYZ"));
    Write(_T("OES-PriceTypes"), _T("Prices"), _T("MKT,MKT CLO,MTL,CLO"));
    Order(1);
    CSingleMonitorView& view = OpenView();
    for (const Case& c : cases) {
        CStationConfigMsg config;
        config.Features = 0x20;        // GTC and GTX allowed
        config.Features3 = 0x40000;    // closing prices
        config.Features4 = ChangeRight;
        config.RegionFlags = c.regionFlags;
        // The configuration is loaded before the lists, because which codes are kept depends on
        // the station's options.
        H.Global->StationCfg.LoadFromConfigMsg(config);
        H.Global->Settings.LoadOrderEntryLists();
        SelectOrders(view, {1});
        CString offered, prices;
        bool pickerShown = false, labelShown = false;
        // The controls exist only while the dialog runs, so their content is copied out and
        // compared after it has closed.
        RunChange(view, [&](CTmOrderChangeDlg& d) {
            for (int i = 0; i < d.m_tif.GetCount(); ++i) {
                CString entry;
                d.m_tif.GetLBText(i, entry);
                offered += (i > 0 ? _T(",") : _T("")) + entry;
            }
            for (int i = 0; i < d.m_price.m_combo.GetCount(); ++i) {
                CString entry;
                d.m_price.m_combo.GetLBText(i, entry);
                prices += (i > 0 ? _T(",") : _T("")) + entry;
            }
            pickerShown = d.m_gtd.IsWindowVisible() != FALSE;
            labelShown = d.GetDlgItem(IDC_TMOC_GTD_LABEL)->IsWindowVisible() != FALSE;
            dlgtest::Click(d, IDCANCEL);
        });
        EXPECT_EQ(dlgtest::Narrow(offered), c.tifs) << "region flags " << c.regionFlags;
        EXPECT_EQ(dlgtest::Narrow(prices), c.prices) << "region flags " << c.regionFlags;
        EXPECT_EQ(pickerShown, c.pickerShown) << "region flags " << c.regionFlags;
        EXPECT_EQ(labelShown, c.pickerShown) << "region flags " << c.regionFlags;
    }
    Write(_T("OES-PriceTypes"), _T("Tifs"), nullptr);
    Write(_T("OES-PriceTypes"), _T("Prices"), nullptr);
}

// "GTD" goes only where the order's destination routes equities to BVMF,
// whatever the destination does with the order's own instrument.
TEST_F(MonitorChanges, GtdIsCheckedAgainstTheDestinationsEquitiesRoute)
{
    struct Case {
        const char* equities;   // real destination of "BRF" for equities
        const char* futures;    // and for futures
        const char* message;
    };
    const Case cases[] = {
        {"BVMF", "CME", ""},
        {"NSDQ", "BVMF", "GTD is not a valid Tif for this destination."},
    };
    CStationConfigMsg config;
    config.Features4 = ChangeRight;
    config.RegionFlags = 8;
    H.Global->StationCfg.LoadFromConfigMsg(config);
    Write(_T("OES-PriceTypes"), _T("Tifs"), _T("DAY,GTD"));
    H.Global->Settings.LoadOrderEntryLists();
    // The pointers are kept so that the loop can change the real destinations between the passes
    // without adding new records.
    CPropDestItemEx* routes[2] = {};
    // Two records share the name BRF and differ only in the instrument, so a lookup that leaves
    // the instrument out could pick the wrong one.
    for (const auto& [instrument, slot] : {std::pair{'E', 0}, std::pair{'F', 1}}) {
        auto* record = new CPropDestItemEx;
        record->Dest = "BRF";
        record->Instrument = instrument;
        H.Global->Cache.m_listPropDest.AddTail(record);
        routes[slot] = record;
    }
    // The order is for a future on purpose. If the check followed the order's own instrument, both
    // cases would turn round: CME would be refused and BVMF would pass.
    COrderUpdateItem& o = AddOrder(1, "A1", 'F', 100);
    o.Qty = 100;
    o.LmtPrice = 10.5;
    o.Dest = "BRF";
    o.Tif = 'D';
    o.Display = 100;
    CSingleMonitorView& view = OpenView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equities);
        routes[0]->RealDest = c.equities;
        routes[1]->RealDest = c.futures;
        SelectOrders(view, {1});
        CString message;
        RunChange(view, [&](CTmOrderChangeDlg& d) {
            d.m_tif.SetCurSel(d.m_tif.FindStringExact(-1, _T("GTD")));
            message = Send(d);
            // An accepted Send has already closed the dialog. After a refusal it is still open and
            // has to be cancelled, or the modal run would not end.
            if (d.IsWindowVisible())
                dlgtest::Click(d, IDCANCEL);
        });
        EXPECT_EQ(dlgtest::Narrow(message), c.message);
    }
    Write(_T("OES-PriceTypes"), _T("Tifs"), nullptr);
}

TEST_F(MonitorChanges, ChangeToFourHundredSendsTheReplaceWithTheQuantityIncrease)
{
    Order(1);
    CSingleMonitorView& view = OpenView();
    SelectOrders(view, {1});
    bool placedOnce = false;
    RunChange(view, [&](CTmOrderChangeDlg& d) {
        EXPECT_EQ(dlgtest::TextOf(d, IDC_TMOC_QTY), CString(_T("300")));
        EXPECT_EQ(dlgtest::TextOf(d, IDC_TMOC_LEAVES), CString(_T("100")));
        EXPECT_EQ(dlgtest::TextOf(d, IDC_TMOC_SIDE), CString(_T("BUY")));
        EXPECT_EQ(WindowText(d.m_price.m_combo), CString(_T("10.5")));
        EXPECT_EQ(WindowText(d.m_display), CString(_T("Ordr qty")));
        // The frame holds the open dialog so that updates of the order and a close of the window
        // can reach it; it is null again once the dialog has ended.
        EXPECT_EQ(frame->ChangeDialog, &d) << "the frame knows the open dialog";
        d.m_qty.SetWindowText(_T("400"));
        EXPECT_EQ(dlgtest::Narrow(Send(d)), "");
        placedOnce = true;
    });
    EXPECT_TRUE(placedOnce);
    EXPECT_EQ(frame->ChangeDialog, nullptr);
    ASSERT_EQ(sent.size(), 1u);
    const COrderMsg& r = *sent[0];
    // Reason 29 comes with the larger quantity; a replace that lowers the quantity carries 5
    // alone. Of the 300 shares 200 are filled, so 400 leaves 200 open.
    EXPECT_EQ(Reasons(r), (std::vector<int>{5, 29}));
    EXPECT_EQ(r.Qty, 400);
    EXPECT_EQ(r.OldQty, 300);
    EXPECT_EQ(r.LvsQty, 200);
    EXPECT_EQ(r.Display, 200) << "Ordr qty goes as the new leaves";
    EXPECT_EQ(r.OldAcct, CStringA("A1"));
    EXPECT_TRUE(r.ClOrdId.IsEmpty());
    EXPECT_EQ(r.Tracking, CStringA("TradingMon-ChangeDialog"));
    EXPECT_DOUBLE_EQ(r.LmtPrice, 10.5);
    // The position is stored when the dialog ends, so it can be read from the view's settings now.
    EXPECT_GE(view.Settings.OcDlgPos.x, 0) << "the view keeps where the dialog was";
}

TEST_F(MonitorChanges, SendRefusesInOrderAndKeepsTheDialogOpenOnTheField)
{
    Order(1);
    CSingleMonitorView& view = OpenView();
    SelectOrders(view, {1});
    RunChange(view, [&](CTmOrderChangeDlg& d) {
        // The steps share one open dialog and their edits add up: the 250 entered in the last step
        // is still there when the order is sent below. Moving a step changes what the later ones
        // test.
        struct Step {
            const char* what;
            std::function<void()> edit;
            const char* message;
            CWnd* focus;
        } const steps[] = {
            {"nothing changed", [] {}, "No changes were made to original order.  Change request not sent.", nullptr},
            {"10.50 is the same price", [&] { d.m_price.m_combo.SetWindowText(_T("10.50")); },
             "No changes were made to original order.  Change request not sent.", nullptr},
            {"150 below the filled 200", [&] { d.m_qty.SetWindowText(_T("150")); },
             "Quantity must be greater than amount already filled.", &d.m_qty},
            {"abc", [&] { d.m_qty.SetWindowText(_T("250")); d.m_price.m_combo.SetWindowText(_T("abc")); },
             "Invalid price.", &d.m_price.m_combo},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.edit();
            EXPECT_EQ(dlgtest::Narrow(Send(d)), step.message);
            EXPECT_TRUE(d.IsWindowVisible());
            if (step.focus != nullptr) {
                CWnd* focus = CWnd::GetFocus();
                // The focus of a combo box is in its edit field, a child window, so a child of the
                // expected control counts as well.
                EXPECT_TRUE(focus != nullptr && (focus->GetSafeHwnd() == step.focus->GetSafeHwnd() ||
                                                 ::IsChild(step.focus->GetSafeHwnd(), focus->GetSafeHwnd())));
            }
        }
        d.m_price.m_combo.SetWindowText(_T("MKT"));
        // 250 ordered less 200 filled leaves 50, so a display of 80 is more than can be shown.
        d.m_display.SetWindowText(_T("80"));
        EXPECT_EQ(dlgtest::Narrow(Send(d)), "") << "MKT with no price type passes";
    });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->Qty, 250);
    EXPECT_EQ(sent[0]->Display, 50) << "80 is cut to the 50 left";
    EXPECT_EQ(sent[0]->PriceType, 1);
    EXPECT_EQ(Reasons(*sent[0]), (std::vector<int>{5}));
}

TEST_F(MonitorChanges, TheDialogOpensWithThePricesOfItsPriceType)
{
    struct Case {
        const char* what;
        int priceType, flags;
        double lmt, stp;
        const wchar_t *price, *stop, *type;
    } const cases[] = {
        {"stop", 7, 0, 0, 10, L"10", L"", L"STP"},
        {"server stop", 7, 0x04, 0, 10, L"10", L"", L"S-STP"},
        {"stop limit", 8, 0, 10.5, 10, L"10", L"10.5", L"STP LMT"},
        {"market", 1, 0, 0, 0, L"MKT", L"", L""},
        {"pegged", 14, 0, 10.2, 0, L"PEG", L"", L""},
    };
    Order(1);
    CSingleMonitorView& view = OpenView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record and the dialog are used without a list row or a window. FillChangeDialog sets
        // the dialog's texts, and those are all that is compared.
        COrderUpdateItem o;
        o.PriceType = c.priceType;
        o.OrderFlags = c.flags;
        o.LmtPrice = c.lmt;
        o.StpPrice = c.stp;
        o.Side = 'S';
        o.Tif = 'D';
        CTmOrderChangeDlg d(0, nullptr);
        view.FillChangeDialog(d, o);
        // For a stop limit order the stop price stands in the price field and the limit price in
        // the second one. A pegged order shows the word PEG and not its limit of 10.2, and bit
        // 0x04 of the flags turns STP into S-STP.
        EXPECT_EQ(d.PriceText, CString(c.price));
        EXPECT_EQ(d.StopLimitText, CString(c.stop));
        EXPECT_EQ(d.PriceTypeText, CString(c.type));
        EXPECT_EQ(d.SideText, CString(_T("SELL")));
    }
}

TEST_F(MonitorChanges, KeypadDigitsSetTheQuantityByTheUnits)
{
    Order(1);
    CSingleMonitorView& view = OpenView();
    SelectOrders(view, {1});
    CSettings& s = H.Global->Settings;
    // The three settings together turn the keypad into a quantity pad.
    s.NumPadQty = s.QuickOeQty = s.QuickOEShiftThousands = true;
    s.QuickOEQtyUnits = 1;
    bool shift = false;
    // The hook reads the variable by reference, so each case can press or release Shift by setting
    // it.
    H.Global->KeyHeldHook = [&](int key) { return key == VK_SHIFT && shift; };
    H.Global->NumLockHook = [] { return false; };
    RunChange(view, [&](CTmOrderChangeDlg& d) {
        struct Case {
            UINT key;
            bool shift;
            const wchar_t* qty;
        } const cases[] = {{VK_NUMPAD3, false, L"3000"}, {VK_NUMPAD3, true, L"300"}, {VK_NUMPAD0, false, L"10000"}};
        for (const Case& c : cases) {
            shift = c.shift;
            Key(d, c.key, d.m_price.m_combo);
            EXPECT_EQ(WindowText(d.m_qty), CString(c.qty));
        }
        shift = false;
        Key(d, VK_NUMPAD4, d.m_display.m_edit);
        EXPECT_EQ(WindowText(d.m_qty), CString(_T("10000"))) << "not from the display field";
        dlgtest::Click(d, IDCANCEL);
    });
    EXPECT_TRUE(sent.empty());
}

// The program's hot key table built from a file of special rows with their
// keys (id 11000 up), set as the program's while it lives.
class SpecialHotKeys {
public:
    // Takes pairs of an action and a key and gives them the ids 11000, 11001 and so on, in the
    // order given.
    explicit SpecialHotKeys(std::initializer_list<std::pair<int, WORD>> actionKeys)
    {
        HotKeyRows rows;
        int id = 11000;
        for (auto [action, key] : actionKeys) {
            auto r = std::make_unique<CHotKeyRow>();
            r->Id = static_cast<std::uint16_t>(id++);
            r->Kind = CHotKeyRow::SpecialKind;
            r->Action = action;
            r->Key = key;
            // The rows and the table are given the same mode, 3.
            r->Mode = 3;
            rows.push_back(std::move(r));
        }
        // The file has to be written before BuildAccelerators runs, because the table takes its
        // rows from it.
        EXPECT_TRUE(WriteHotKeyFile(CHotKeyTable::FileName, rows));
        m_table.Mode = 3;
        m_table.ModeMask = 8;
        m_table.BuildAccelerators(true, false);
        EXPECT_NE(m_table.Accelerators(), nullptr);
        CHotKeyTable::SetInstance(&m_table);
    }
    // The program's pointer leads to the member table, so it is reset here, before the members are
    // destroyed.
    ~SpecialHotKeys() { CHotKeyTable::SetInstance(nullptr); }

private:
    CHotKeyTable m_table;
};

TEST_F(MonitorChanges, TheChangeDialogsHotKeyFocusesTheQuantityAndCtrlTabMovesOn)
{
    // F9 "Switch focus to the quantity field", F8 another special action.
    SpecialHotKeys keys{{CTmOrderChangeDlg::QtyFocusAction, VK_F9}, {35, VK_F8}};
    Order(1);
    CSingleMonitorView& view = OpenView();
    // Opened with Open, so that frame still means the first window. Ctrl+Tab needs a second window
    // to move to.
    CSingleMonitorFrame* second = Open();
    ASSERT_NE(second, nullptr);
    SelectOrders(view, {1});
    bool ctrl = false, shift = false;
    H.Global->KeyHeldHook = [&](int key) { return (key == VK_CONTROL && ctrl) || (key == VK_SHIFT && shift); };
    RunChange(view, [&](CTmOrderChangeDlg& d) {
        // The focus is put on the price first, so that a key which does nothing can be told from
        // one that moves it to the quantity.
        d.m_price.m_combo.SetFocus();
        Key(d, VK_F8, d.m_price.m_combo);
        EXPECT_NE(CWnd::GetFocus(), &d.m_qty) << "not the quantity's hot key";
        Key(d, VK_F9, d.m_price.m_combo);
        EXPECT_EQ(CWnd::GetFocus(), &d.m_qty);
        MSG repeat{};
        d.m_price.m_combo.SetFocus();
        repeat.hwnd = d.m_price.m_combo.GetSafeHwnd();
        repeat.message = WM_KEYDOWN;
        repeat.wParam = VK_F9;
        // Bit 30 says that the key was already down, which is how Windows marks the messages of a
        // held key.
        repeat.lParam = 1 | (1 << 30);
        d.PreTranslateMessage(&repeat);
        EXPECT_NE(CWnd::GetFocus(), &d.m_qty) << "an auto-repeat is not offered";

        ctrl = true;
        Key(d, VK_TAB, d.m_qty);
        EXPECT_EQ(::GetForegroundWindow(), second->GetSafeHwnd()) << "Ctrl+Tab: the next trading window";
        // The first window is brought back to the front. Otherwise the second would still be there
        // from Ctrl+Tab and the next check would prove nothing.
        frame->SetForegroundWindow();
        Key(d, VK_RIGHT, d.m_qty);
        EXPECT_EQ(::GetForegroundWindow(), second->GetSafeHwnd()) << "Ctrl+Right";
        ctrl = false;
        dlgtest::Click(d, IDCANCEL);
    });
    EXPECT_TRUE(sent.empty());
}

TEST_F(MonitorChanges, AnUpdateForTheOrderClosesTheDialogAndNothingIsSent)
{
    Order(1);
    CSingleMonitorView& view = OpenView();
    SelectOrders(view, {1});
    RunChange(view, [&](CTmOrderChangeDlg& d) {
        d.m_qty.SetWindowText(_T("400"));
        COrderUpdateMsg other;
        other.RecordId = 2;
        // The dialog is compared with the record id of the message: 2 is not the order being
        // changed.
        frame->OnUpdateMsg(&other, 0);
        EXPECT_TRUE(d.IsWindowVisible()) << "another order's update leaves it";
        COrderUpdateMsg update;
        update.RecordId = 1;
        update.Acct = "A1";
        update.Sym = "IBM";
        // The step ends without a click, so the modal run returns only because this update closed
        // the dialog. The 400 typed before is lost.
        frame->OnUpdateMsg(&update, 0);
    });
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(frame->ChangeDialog, nullptr);
}

TEST_F(MonitorChanges, OrderChangePicture)
{
    Order(1).Side = 'S';
    CSingleMonitorView& view = OpenView();
    SelectOrders(view, {1});
    RunChange(view, [&](CTmOrderChangeDlg& d) {
        qel::gui::PumpPending();
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        folder = folder.substr(0, folder.rfind('/') + 1);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(d.GetSafeHwnd(), qel::Utf8ToWide((folder + "order-change.png").c_str())));
        // What the screen really shows can be compared only on a real display, so elsewhere the
        // saved picture is the whole test.
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(d.GetSafeHwnd()), 0);
        }
        dlgtest::Click(d, IDCANCEL);
    });
}

// ------------------------------------------------------------- the replace

TEST_F(MonitorChanges, TheReplaceAddsAndRemovesInstructionsAndKeepsAPegsLimit)
{
    COrderUpdateItem& o = Order(1);
    // Two instructions, separated by a space. The dialog's boxes take out the G and add an E.
    o.ExecInst = "F G";
    o.PriceType = 14;
    o.LmtPrice = 10.2;
    H.Global->StationCfg.Features = 0x10000;
    CSingleMonitorView& view = OpenView();
    SelectOrders(view, {1});
    RunChange(view, [&](CTmOrderChangeDlg& d) {
        EXPECT_EQ(WindowText(d.m_price.m_combo), CString(_T("PEG")));
        d.m_aon.SetCheck(BST_UNCHECKED);
        d.m_dni.SetCheck(BST_CHECKED);
        d.m_autoTstp.SetCheck(BST_CHECKED);
        // SetCheck changes the box without telling the dialog. The click brings the notification,
        // so that the handler behind the box runs as well.
        dlgtest::Click(d, IDC_TMOC_AUTO_TSTP);
        d.m_trailAmt.SetWindowText(_T("0.25"));
        d.m_trailInc.SetWindowText(_T("0.05"));
        EXPECT_EQ(dlgtest::Narrow(Send(d)), "");
    });
    ASSERT_EQ(sent.size(), 1u);
    const COrderMsg& r = *sent[0];
    // Taking G out of "F G" leaves "F " with its space, and adding " E" gives the two spaces in
    // the middle.
    EXPECT_EQ(r.ExecInst, CStringA("F  E")) << "G removed, E added";
    EXPECT_EQ(r.PriceType, 14);
    EXPECT_DOUBLE_EQ(r.LmtPrice, 10.2) << "the peg keeps its own limit";
    EXPECT_NE(r.OrderFlags & 0x40000, 0) << "Auto T-STP";
    EXPECT_DOUBLE_EQ(r.TrailAmt, 0.25);
    EXPECT_DOUBLE_EQ(r.TrailInc, 0.05);
}

TEST_F(MonitorChanges, SpreadLegsGoFirstAndARefusedLegStopsTheParent)
{
    COrderUpdateItem& parent = AddOrder(10, "A1", 'O', 10);
    // Bit 0x08 marks the spread itself and 0x10 a leg of it. The common BatchId is what ties the
    // three records together.
    parent.OrderFlags2 = 0x08;
    parent.BatchId = "B1";
    parent.LmtPrice = 1.5;
    parent.Qty = 10;
    for (int id : {11, 12}) {
        COrderUpdateItem& leg = AddOrder(id, "A1", 'O', 10);
        leg.OrderFlags2 = 0x10;
        leg.BatchId = "B1";
        // Ratios of 1 and 2. With 10 spreads open the first leg has 10 contracts to go and the
        // second 20.
        leg.LegRatioQty = id - 10;
    }
    CSingleMonitorView& view = OpenView();
    view.SetAllSpreads(true);
    SelectOrders(view, {10});
    view.InPlaceCancelReplace();
    ASSERT_EQ(sent.size(), 3u);
    // Only the two legs are sorted, since either may go first. Order 10 has the lowest id, so
    // sorting all three would move the parent to the front and hide whether it went last.
    std::sort(sent.begin(), sent.begin() + 2, [](const auto& a, const auto& b) { return a->RecordId < b->RecordId; });
    EXPECT_EQ(sent[0]->LvsQty, 10);
    EXPECT_EQ(sent[1]->LvsQty, 20);
    for (int i : {0, 1}) {
        EXPECT_NE(sent[i]->OrderFlags2 & 0x10, 0);
        EXPECT_EQ(Reasons(*sent[i]), (std::vector<int>{5}));
    }
    EXPECT_EQ(sent[2]->RecordId, 10);
    EXPECT_EQ(sent[2]->Tracking, CStringA("TradingMon-InPlaceCxlRep"));
    EXPECT_TRUE(sent[2]->OldAcct.IsEmpty()) << "In Place sets no OldAcct";

    sent.clear();
    refuseLegs = true;
    view.InPlaceCancelReplace();
    // The one order is a leg. The second leg and the parent stay back, so the spread is not
    // changed in part after a refusal.
    EXPECT_EQ(sent.size(), 1u) << "the first leg refused: nothing more";
}

TEST_F(MonitorChanges, TheChangeRightIsTestedInEveryHandler)
{
    Order(1);
    CSingleMonitorView& view = OpenView();
    SelectOrders(view, {1});
    // The right is taken away after the window is open and the order selected, so nothing but the
    // handlers' own test can stop the commands.
    H.Global->StationCfg.Features4 = 0;
    bool opened = false;
    H.Global->ModalDialogHook = [&](CDialog*) {
        opened = true;
        return IDCANCEL;
    };
    view.ChangeOrder(false, false);
    view.InPlaceCancelReplace();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(sent.empty());
    H.Global->StationCfg.Features4 = ChangeRight;
    // The same call with the right given back, to show that the right was the only thing missing.
    view.ChangeOrder(false, false);
    EXPECT_TRUE(opened);
}

TEST_F(MonitorChanges, TheLatestOpenOrderSkipsPendingOrdersAndLegs)
{
    // Each higher id is ruled out for a reason of its own: 5 is pending, 6 is a leg and 4 has no
    // leaves. That leaves 3 and 1, and 3 is the later one.
    Order(1);
    Order(5).Status = 1;
    Order(6).OrderFlags2 = 0x10;
    Order(4, 300, 0);
    Order(3);
    CSingleMonitorView& view = OpenView();
    const int item = view.FindLatestOpenOrderRow();
    ASSERT_GE(item, 0);
    EXPECT_EQ(view.OrderRowOfItem(item)->Record->RecordId, 3);
}

// ------------------------------------------------------------- price changes

TEST_F(MonitorChanges, OwnPricePlusAnIncrementMovesLimitAndStopLimitPrices)
{
    Order(1).LmtPrice = 10;
    COrderUpdateItem& stopLimit = Order(2);
    stopLimit.PriceType = 8;
    stopLimit.LmtPrice = 10.5;
    stopLimit.StpPrice = 10;
    COrderUpdateItem& market = Order(3);
    market.PriceType = 1;
    market.LmtPrice = 0;
    CSingleMonitorView& view = OpenView();
    // Action 0 takes the order's own price as the base and needs no quote, so the changes go out
    // during the call below.
    view.PriceAction = 0;
    view.PriceIncrement = 0.05;
    // Queued before the call because the failure message comes up inside it, after the last order.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.QueueSelectedPriceChanges({1, 2, 3});
    ASSERT_EQ(sent.size(), 2u);
    std::sort(sent.begin(), sent.end(), [](const auto& a, const auto& b) { return a->RecordId < b->RecordId; });
    EXPECT_DOUBLE_EQ(sent[0]->LmtPrice, 10.05);
    EXPECT_DOUBLE_EQ(sent[1]->LmtPrice, 10.55);
    // A stop limit order moves as a whole: limit and stop price both go up by 0.05, from 10.5 to
    // 10.55 and from 10 to 10.05.
    EXPECT_DOUBLE_EQ(sent[1]->StpPrice, 10.05);
    EXPECT_EQ(sent[0]->Tracking, CStringA("TradingMon-ChangeSelected"));
    // Price type 1 has no price to add an increment to, so the order is counted and not sent.
    EXPECT_EQ(view.FailedChanges, 1) << "the market order";
    EXPECT_EQ(dlgtest::TakeBoxes(), (std::vector<std::string>{"Trading Monitor|Unable to change 1 of the orders."}));
    EXPECT_EQ(pumped, 80) << "40 ms after each send";
    EXPECT_TRUE(view.PendingPriceChanges.empty());
}

TEST_F(MonitorChanges, BidWaitsForTheQuoteAndDropsGoneOrdersOrTimesOut)
{
    __time64_t now = 1'800'000'000;
    // The hook reads the variable by reference, so the test can move the clock forward without
    // waiting.
    H.Global->NowFn = [&] { return now; };
    Order(1);
    COrderUpdateItem& other = Order(2);
    other.Sym = "MSFT";
    COrderUpdateItem& third = Order(3);
    third.Sym = "ORCL";
    CSingleMonitorView& view = OpenView();
    // Action 2 takes the bid as the base, with nothing added.
    view.PriceAction = 2;
    view.PriceIncrement = 0;
    view.QueueSelectedPriceChanges({1, 2, 3});
    EXPECT_TRUE(sent.empty()) << "waiting for the RqstId -1 reply";
    EXPECT_EQ(view.PendingPriceChanges.size(), 3u);

    // The order of MSFT goes from the cache and the view meanwhile.
    COrderUpdateMsg gone;
    gone.RecordId = 2;
    gone.Action = 'D';
    gone.Acct = "A1";
    frame->OnUpdateMsg(&gone, 0);
    // The row is removed from the view too, so that the waiting change finds no order when its
    // turn comes.
    view.TodayOrders.erase(TmRecordKey(2));
    // Only the quote of IBM has arrived when the reply comes. The three waiting changes now go
    // three ways: IBM is sent, MSFT is dropped because its order is gone, and ORCL goes on
    // waiting.
    AddQuote("IBM", 10.2);
    CQuoteRplyMsg reply;
    reply.RqstId = -1;
    frame->OnReplyMsg(&reply);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->RecordId, 1);
    EXPECT_DOUBLE_EQ(sent[0]->LmtPrice, 10.2);
    ASSERT_EQ(view.PendingPriceChanges.size(), 1u) << "ORCL's quote has not come";
    EXPECT_EQ(view.PendingPriceChanges[0].RecordId, 3);
    EXPECT_TRUE(dlgtest::TakeBoxes().empty());

    // The clock moves on by exactly the timeout, so the limit itself already counts as expired.
    now += CSingleMonitorView::PriceQuoteTimeout;
    qel::gui::QueueMessageBoxAnswer(IDOK);
    frame->OnTick2s();
    EXPECT_TRUE(view.PendingPriceChanges.empty());
    // Only ORCL is counted. The order that disappeared is no failure.
    EXPECT_EQ(view.FailedChanges, 1);
    EXPECT_EQ(dlgtest::TakeBoxes(), (std::vector<std::string>{"Trading Monitor|Unable to change 1 of the orders."}));
}

// A price the quote record does not mark valid is no base for a change to
// the last, bid or ask: the order is not changed and counts as failed.
TEST_F(MonitorChanges, AQuotePriceNotMarkedValidIsNoBaseForTheChange)
{
    struct Case {
        const char* what;
        int action;
        BYTE valid;
        double price; // the limit sent; 0: nothing sent
    };
    // Actions 1, 2 and 3 take the last, the bid and the ask. The cases show that bid and ask each
    // need both bits, while the last needs only its own.
    constexpr BYTE last = CQuoteItem::LastValid, bid = CQuoteItem::BidValid, ask = CQuoteItem::AskValid;
    const Case cases[] = {
        {"last valid", 1, last, 10.25},
        {"last not valid", 1, bid | ask, 0},
        {"bid and ask valid", 2, bid | ask, 10.2},
        {"bid without the ask", 2, last | bid, 0},
        {"ask and bid valid", 3, bid | ask, 10.3},
        {"ask without the bid", 3, last | ask, 0},
        {"nothing valid", 2, 0, 0},
    };
    Order(1);
    CSingleMonitorView& view = OpenView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        view.PriceAction = c.action;
        view.PriceIncrement = 0;
        // The changes wait for the reply even when an earlier pass has left a quote in the cache.
        // Otherwise the second case would be sent at once with the last price of the first.
        view.QueueSelectedPriceChanges({1});
        // AddQuote marks the prices as valid, so the bits of the case are written over that before
        // the reply is handled.
        AddQuote("IBM", 10.2).Valid1 = c.valid;
        if (c.price == 0)
            qel::gui::QueueMessageBoxAnswer(IDOK);
        CQuoteRplyMsg reply;
        reply.RqstId = -1;
        frame->OnReplyMsg(&reply);
        if (c.price == 0) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(dlgtest::TakeBoxes(),
                      (std::vector<std::string>{"Trading Monitor|Unable to change 1 of the orders."}));
        } else {
            ASSERT_EQ(sent.size(), 1u);
            // The ask is computed as 10.2 plus 0.1, so it is compared with a tolerance.
            EXPECT_NEAR(sent[0]->LmtPrice, c.price, 1e-9);
            EXPECT_TRUE(dlgtest::TakeBoxes().empty());
        }
        EXPECT_TRUE(view.PendingPriceChanges.empty());
    }
}

} // namespace

namespace {

using namespace monitor_test;

// ------------------------------------------------------------- quick change

TEST_F(MonitorChanges, QuickChangeStepsQuantityAndPrice)
{
    // The steps of the arrow keys: 100 for the quantity, and 0.05 for the price of both equities
    // and options.
    H.Global->Settings.QtyInc = 100;
    H.Global->Settings.PriceInc = 0.05;
    H.Global->Settings.OptPriceInc = 0.05;
    struct Case {
        const char* what;
        char instrument;
        int flags2;
        std::vector<UINT> keys;
        int qty;
        double price;
    } const cases[] = {
        {"Left three times from 200", 'E', 0, {VK_LEFT, VK_LEFT, VK_LEFT}, 0, 0.01},
        {"Right", 'E', 0, {VK_RIGHT}, 300, 0.01},
        {"Down below 0 stops at 0", 'E', 0, {VK_DOWN}, 200, 0},
        {"a spread price goes negative", 'O', 0x08, {VK_DOWN}, 200, -0.04},
        {"Up", 'E', 0, {VK_UP, VK_UP}, 200, 0.11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderUpdateItem o;
        o.Instrument = c.instrument;
        o.OrderFlags2 = c.flags2;
        o.Sym = "XYZ";
        // The pop-up is used without a window: StepByKey changes Qty and Price directly, so the
        // step rules can be tested without messages.
        CTmQuickChangeDlg popup(nullptr, H.Global.get());
        popup.Order = &o;
        popup.Qty = 200;
        popup.Price = 0.01;
        for (UINT key : c.keys)
            EXPECT_TRUE(popup.StepByKey(key));
        // Three steps of 100 down from 200 would give -100 and stop at 0. One step of 0.05 down
        // from 0.01 gives -0.04, which only the option spread keeps; the equity order stops at 0.
        EXPECT_EQ(popup.Qty, c.qty);
        EXPECT_DOUBLE_EQ(popup.Price, c.price);
    }
    CTmQuickChangeDlg popup(nullptr, H.Global.get());
    popup.Qty = 100;
    popup.Price = 10.5;
    EXPECT_EQ(popup.Text(), CString(_T("Qty = 100, Price = 10.5")));
}

// Quick Change takes orders with a limit price only, and none with bit
// 0x400000 of OrderFlags2: the menu item is disabled and the command opens
// no pop-up for the others.
TEST_F(MonitorChanges, QuickChangeIsOfferedForLimitPriceTypesOnly)
{
    struct Case {
        int priceType;
        int flags2;
        bool offered;
    } cases[] = {{5, 0, true},  {6, 0, true},  {7, 0, true},  {9, 0, true},         {11, 0, true},
                 {28, 0, true}, {1, 0, false}, {8, 0, false}, {14, 0, false},       {5, 0x400000, false}};
    for (const Case& c : cases) {
        COrderUpdateItem& o = Order(1);
        o.PriceType = c.priceType;
        o.OrderFlags2 = c.flags2;
        CSingleMonitorView& view = OpenView();
        SelectOrders(view, {1});
        // The menu state and the command are checked apart, because the command can also be called
        // without its menu item and has to refuse by itself.
        EXPECT_EQ(Enabled(view, 33348, &CSingleMonitorView::OnUpdateQuickChange), c.offered) << "price type " << c.priceType << " flags2 " << c.flags2;
        bool opened = false;
        H.Global->ModalDialogHook = [&](CDialog*) {
            opened = true;
            return static_cast<INT_PTR>(IDCANCEL);
        };
        view.QuickChangeOrder();
        H.Global->ModalDialogHook = nullptr;
        EXPECT_EQ(opened, c.offered) << "price type " << c.priceType << " flags2 " << c.flags2;
        // Each pass opens its own window for the changed record, so this one is closed before the
        // next.
        frame->CloseFrame();
    }
}

TEST_F(MonitorChanges, QuickChangeSendsTheReplaceOrRefusesNoChangeAndZero)
{
    H.Global->Settings.QtyInc = 100;
    COrderUpdateItem& stop = Order(1);
    // For a stop order the pop-up works on the stop price. The order also has a limit of 10.5,
    // which shows below that the other price stays as it was.
    stop.PriceType = 7;
    stop.StpPrice = 9.5;
    CSingleMonitorView& view = OpenView();
    SelectOrders(view, {1});
    // Opens the pop-up and plays the given keys into it. The last key has to end it: Return sends
    // or refuses, Escape leaves.
    const auto run = [&](std::vector<UINT> keys) {
        H.Global->ModalDialogHook = [&, keys](CDialog* dialog) {
            auto* popup = dynamic_cast<CTmQuickChangeDlg*>(dialog);
            EXPECT_NE(popup, nullptr);
            return dlgtest::RunModal(*dialog, [popup, keys] {
                EXPECT_EQ(popup->Price, 9.5) << "the stop price";
                for (UINT key : keys) {
                    MSG msg{};
                    msg.hwnd = popup->GetSafeHwnd();
                    msg.message = WM_KEYDOWN;
                    msg.wParam = key;
                    msg.lParam = 1;
                    popup->PreTranslateMessage(&msg);
                }
            });
        };
        // A refusal comes up as a message box. The answer is cleared again afterwards because the
        // runs that send or cancel leave it unused.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        view.QuickChangeOrder();
        qel::gui::ClearMessageBoxAnswers();
        H.Global->ModalDialogHook = nullptr;
        EXPECT_EQ(view.QuickChange, nullptr);
    };
    run({VK_RETURN});
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(dlgtest::TakeBoxes(),
              (std::vector<std::string>{"Quick Change|Change request not sent -- no change to original order."}));
    // Three steps of 100 take the quantity from 300 to 0, which the pop-up can show but does not
    // send.
    run({VK_LEFT, VK_LEFT, VK_LEFT, VK_RETURN});
    EXPECT_TRUE(sent.empty()) << "0 is refused";
    EXPECT_EQ(dlgtest::TakeBoxes(), (std::vector<std::string>{"Quick Change|Quantity must be greater than zero."}));
    // One step each: 300 becomes 400, and the 100 open become 200. The stop price goes from 9.5 to
    // 9.51.
    run({VK_RIGHT, VK_UP, VK_RETURN});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->Qty, 400);
    EXPECT_EQ(sent[0]->LvsQty, 200);
    EXPECT_DOUBLE_EQ(sent[0]->StpPrice, 9.51);
    EXPECT_DOUBLE_EQ(sent[0]->LmtPrice, 10.5) << "the limit stays";
    EXPECT_EQ(sent[0]->Tracking, CStringA("TradingMon-QuickChange"));
    sent.clear();
    run({VK_ESCAPE});
    EXPECT_TRUE(sent.empty());
}

TEST_F(MonitorChanges, AnOrderIdMessageClosesTheQuickChangePopUp)
{
    Order(1);
    CSingleMonitorView& view = OpenView();
    SelectOrders(view, {1});
    H.Global->ModalDialogHook = [&](CDialog* dialog) {
        return dlgtest::RunModal(*dialog, [&] {
            COrderIdMsg id;
            id.RecordId = 1;
            // No key is pressed, so the modal run ends only because the message for this order
            // closes the pop-up.
            frame->OnUpdateMsg(&id, 0);
        });
    };
    view.QuickChangeOrder();
    EXPECT_TRUE(sent.empty());
}

TEST_F(MonitorChanges, TheQuickChangeHotKeyClosesThePopUpItOpened)
{
    // F8: another special action.
    SpecialHotKeys keys{{CTmQuickChangeDlg::QuickChangeAction, VK_F7}, {35, VK_F8}};
    Order(1);
    CSingleMonitorView& view = OpenView();
    SelectOrders(view, {1});
    struct Case {
        const char* what;
        std::vector<std::pair<UINT, LPARAM>> keys;
        bool closed;
    } const cases[] = {
        {"the quick change key", {{VK_F7, 1}}, true},
        {"an auto-repeat of it", {{VK_F7, 1 | (1 << 30)}}, false},
        {"another hot key", {{VK_F8, 1}}, false},
        {"Right, then the key: nothing sent", {{VK_RIGHT, 1}, {VK_F7, 1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool open = false;
        H.Global->ModalDialogHook = [&](CDialog* dialog) {
            return dlgtest::RunModal(*dialog, [&, dialog] {
                for (auto [key, lParam] : c.keys) {
                    MSG msg{};
                    msg.hwnd = dialog->GetSafeHwnd();
                    msg.message = WM_KEYDOWN;
                    msg.wParam = key;
                    msg.lParam = lParam;
                    dialog->PreTranslateMessage(&msg);
                }
                // ContinueModal turns false as soon as something has ended the dialog, which tells
                // whether the keys closed it. If they did not, it is ended here so that the run
                // can return.
                open = dialog->ContinueModal() != FALSE;
                if (open)
                    dialog->EndDialog(IDCANCEL);
            });
        };
        view.QuickChangeOrder();
        EXPECT_EQ(!open, c.closed);
        EXPECT_TRUE(sent.empty());
    }
    H.Global->ModalDialogHook = nullptr;
}

// ------------------------------------------------------------- price action bar

TEST_F(MonitorChanges, TheActionBarEnablesByTheOrderAndActsOnIt)
{
    Order(1).LmtPrice = 10;
    COrderUpdateItem& market = Order(2);
    market.PriceType = 1;
    CSingleMonitorView& view = OpenView();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    SelectOrders(view, {2});
    // The bar comes up only for a single selected order; otherwise the result is null.
    ASSERT_NE(view.ShowActionBar(CPoint(300, 300)), nullptr);
    // The frame keeps one bar and shows it again for later orders, as the address check further
    // down confirms, so this reference stays good throughout the test.
    CTmActionDlg& bar = *frame->ActionBar;
    EXPECT_TRUE(bar.IsWindowVisible());
    CRect rect;
    bar.GetWindowRect(&rect);
    EXPECT_EQ(rect.bottom, 300 - 6) << "above the click";
    // A market order has no price to move, so the offsets and Bid are off while Cancel remains.
    EXPECT_FALSE(bar.m_offsets[0].IsWindowEnabled()) << "a market order";
    EXPECT_FALSE(bar.m_bid.IsWindowEnabled());
    EXPECT_TRUE(bar.m_cancel.IsWindowEnabled());

    SelectOrders(view, {1, 2});
    EXPECT_EQ(view.ShowActionBar(CPoint(300, 300)), nullptr) << "two rows selected";

    SelectOrders(view, {1});
    ASSERT_NE(view.ShowActionBar(CPoint(300, 300)), nullptr);
    EXPECT_TRUE(bar.m_offsets[0].IsWindowEnabled());
    // The button adds 0.05 to the order's own price of 10 without waiting for a quote, and the bar
    // hides once it is used.
    dlgtest::Click(bar, IDC_TMAB_PLUS_05);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_DOUBLE_EQ(sent[0]->LmtPrice, 10.05);
    EXPECT_FALSE(bar.IsWindowVisible());

    sent.clear();
    view.ShowActionBar(CPoint(300, 300));
    dlgtest::Click(bar, IDC_TMAB_BID);
    EXPECT_TRUE(sent.empty()) << "Bid waits for the quote";
    ASSERT_EQ(view.PendingPriceChanges.size(), 1u);
    EXPECT_EQ(view.ShowActionBar(CPoint(300, 300)), &bar);
    EXPECT_FALSE(bar.m_offsets[0].IsWindowEnabled()) << "refused while a change waits";
    H.Global->StationCfg.Features4 = 0;
    // The waiting change is removed first, so that the missing right is the only thing left that
    // can stop the click.
    view.PendingPriceChanges.clear();
    dlgtest::Click(bar, IDC_TMAB_PLUS_01);
    EXPECT_TRUE(sent.empty()) << "the handler tests the change right";
}

} // namespace

namespace {

using namespace monitor_test;

// ------------------------------------------------------------- change selected

TEST_F(MonitorChanges, ChangeSelectedDialogRefusesNoChangeAndDisablesTheIncrementForMarket)
{
    struct Case {
        const char* what;
        int choice;
        const wchar_t* increment;
        const char* box; // empty: OK
    } const cases[] = {
        {"Current and 0", 0, L"0", "Change Selected Orders|The current selections would result in no change to the current orders."},
        {"Current and -0.05", 0, L"-0.05", ""},
        {"(Bid) and 0", 2, L"0", ""},
        {"nothing chosen", -1, L"0.05", "Change Selected Orders|Please select a price."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each case, so no choice carries over from the case before.
        CTmChangeSelectedDlg dialog(0.01);
        const INT_PTR result = dlgtest::RunModal(dialog, [&] {
            dialog.m_price.SetCurSel(c.choice);
            // SetCurSel does not notify the parent, so the message a user's choice would cause is
            // sent by hand, with the control id and the code packed into one value.
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TMCS_PRICE, CBN_SELCHANGE),
                               reinterpret_cast<LPARAM>(dialog.m_price.GetSafeHwnd()));
            dialog.m_increment.SetWindowText(c.increment);
            qel::gui::QueueMessageBoxAnswer(IDOK);
            dlgtest::Click(dialog, IDOK);
            qel::gui::ClearMessageBoxAnswers();
            const auto boxes = dlgtest::TakeBoxes();
            EXPECT_EQ(boxes.empty() ? std::string() : boxes.back(), c.box);
            // After a refusal the dialog is still open and is cancelled here, so that the modal
            // run can end. After an accepted OK it has closed itself.
            if (!boxes.empty()) {
                EXPECT_TRUE(dialog.IsWindowVisible()) << "a refusal keeps it open";
                dlgtest::Click(dialog, IDCANCEL);
            }
        });
        EXPECT_EQ(result, *c.box == 0 ? IDOK : IDCANCEL);
    }
    CTmChangeSelectedDlg dialog(0.01);
    dlgtest::RunModal(dialog, [&] {
        EXPECT_EQ(dialog.m_price.GetCurSel(), 0) << "Current to start with";
        // Entry 4 is the market price, to which no increment can be added, so that field is
        // switched off and OK passes without it.
        dialog.m_price.SetCurSel(4);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TMCS_PRICE, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(dialog.m_price.GetSafeHwnd()));
        EXPECT_FALSE(dialog.m_increment.IsWindowEnabled()) << "MKT";
        dlgtest::Click(dialog, IDOK);
    });
    EXPECT_EQ(dialog.PriceChoice, 4);
}

TEST_F(MonitorChanges, ChangeSelectedAppliesTheDialogsRuleToTheSelectedOpenOrders)
{
    Order(1).LmtPrice = 10;
    Order(2, 300, 0); // filled
    CSingleMonitorView& view = OpenView();
    SelectOrders(view, {2});
    qel::gui::QueueMessageBoxAnswer(IDOK);
    // With only a filled order selected the command says so and opens no dialog.
    view.ChangeSelectedOrders();
    EXPECT_EQ(dlgtest::TakeBoxes(), (std::vector<std::string>{"Trading Monitor|There are no open orders currently selected."}));
    SelectOrders(view, {1, 2});
    H.Global->ModalDialogHook = [&](CDialog* dialog) {
        auto* change = dynamic_cast<CTmChangeSelectedDlg*>(dialog);
        EXPECT_NE(change, nullptr);
        return dlgtest::RunModal(*dialog, [change] {
            // The price choice is left at Current, so the order's own 10 goes up by 0.05.
            change->m_increment.SetWindowText(_T("0.05"));
            dlgtest::Click(*change, IDOK);
        });
    };
    view.ChangeSelectedOrders();
    ASSERT_EQ(sent.size(), 1u);
    // The filled order 2 was selected too and is passed over without a message.
    EXPECT_EQ(sent[0]->RecordId, 1);
    EXPECT_DOUBLE_EQ(sent[0]->LmtPrice, 10.05);
}

// ------------------------------------------------------------- status and history

TEST_F(MonitorChanges, StatusOfOneOrOfEverySelectedOrderOnASuperManagerStation)
{
    for (int id : {1, 2, 3})
        Order(id);
    Order(2, 300, 0); // a filled order is statused too
    CSingleMonitorView& view = OpenView();
    SelectOrders(view, {1, 2, 3});
    // Station type T may ask for the status of a single order only, and type S for several at
    // once.
    H.Global->StationType = _T('T');
    EXPECT_FALSE(Enabled(view, 33382, &CSingleMonitorView::OnUpdateStatus)) << "a trader with three rows";
    H.Global->StationType = _T('S');
    EXPECT_TRUE(Enabled(view, 33382, &CSingleMonitorView::OnUpdateStatus));
    H.Global->Settings.StatusConfirm = true;
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.OnStatus();
    EXPECT_EQ(dlgtest::TakeBoxes(),
              (std::vector<std::string>{"Status Mulitple Orders Confirmation|Are you sure you want to status the 3 currently selected orders?"}));
    ASSERT_EQ(sent.size(), 3u);
    // The ids are read in the order the list shows them, since that is the order the requests have
    // to follow.
    std::vector<int> listed;
    for (int id : ListedOrders(view))
        listed.push_back(id);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sent[i]->RecordId, listed[i]) << "in list order";
        EXPECT_EQ(Reasons(*sent[i]), (std::vector<int>{8}));
        EXPECT_EQ(sent[i]->Tracking, CStringA("TradingMon-Multi"));
    }
    sent.clear();
    H.Global->Settings.StatusConfirm = false;
    // With one order selected the request carries the tracking text of the single command.
    SelectOrders(view, {2});
    view.OnStatus();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->RecordId, 2);
    EXPECT_EQ(sent[0]->Tracking, CStringA("TradingMon-Single"));
}

// The status requests of the selected orders go through the program's own
// submit and wait; a close of the window during a wait ends the command.
TEST_F(MonitorChanges, AWindowClosedWhileSelectedOrdersAreStatusedEndsTheRequests)
{
    for (int id : {1, 2, 3})
        Order(id);
    CSingleMonitorView& view = OpenView();
    SelectOrders(view, {1, 2, 3});
    H.Global->StationType = _T('S');
    H.Global->Settings.StatusConfirm = false;
    // With Pump and Submit empty the view's own functions run. Only its own wait dispatches
    // messages, and the posted close needs that.
    view.Pump = nullptr;
    view.Submit = nullptr;
    const auto step = H.Global->CheckOrderBeforeSendStep;
    int sends = 0;
    H.Global->CheckOrderBeforeSendStep = [&](COrderMsg& order, CWnd*, const CQuoteInfo*, bool) {
        EXPECT_TRUE(order.IsReason(MsgReasons::Status));
        // The close is posted during the first request and handled in the wait after it, so the
        // requests for the two other orders are not made.
        if (++sends == 1)
            frame->PostMessage(WM_CLOSE);
        return CString(_T("OK"));
    };
    view.OnStatus();
    // The window is gone by now, so only the hook and the counter are touched from here on.
    H.Global->CheckOrderBeforeSendStep = step;
    EXPECT_EQ(sends, 1);
    EXPECT_TRUE(H.Global->Frames.IsEmpty()) << "the window closed";
}

TEST_F(MonitorChanges, HistoryOnAnExecutionOpensTheOrderItFilled)
{
    Order(1);
    // The execution's own id is 50 and it belongs to order 1. The history has to be opened with
    // the order's id from both tabs.
    AddTrade(50).OrderRecordId = 1;
    CSingleMonitorView& view = OpenView();
    std::vector<int> opened;
    // Replaced so that the ids are noted and no history window opens.
    frame->OpenHistory = [&](int id, char) { opened.push_back(id); };
    SelectOrders(view, {1});
    view.ShowMarkedOrderHistory();
    view.ShowTab(2);
    CListCtrl& list = view.List();
    ASSERT_EQ(list.GetItemCount(), 1);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetSelectionMark(0);
    view.ShowMarkedOrderHistory();
    EXPECT_EQ(opened, (std::vector<int>{1, 1}));
}

// ------------------------------------------------------------- indication of interest

TEST_F(MonitorChanges, AnIoiRunsTheDialogAndAcceptSendsTheOrderAsFirm)
{
    COrderUpdateItem& o = Order(1);
    o.ExecBroker = "X";
    // A pending cancel, for which no indication is shown.
    Order(2).Status = 1;
    CSingleMonitorView& view = OpenView();
    struct Case {
        const char* what;
        int recordId;
        int answer;         // 0: no dialog expected
        bool deleteMeanwhile;
        bool sends;
    } const cases[] = {
        {"Accept", 1, IDOK, false, true},
        {"Esc declines", 1, IDCANCEL, false, false},
        {"deleted meanwhile", 1, IDOK, true, false},
        {"pending cancel opens none", 2, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        bool shown = false;
        // Holds the removed row for as long as the command runs, so that the record survives until
        // it is put back.
        std::unique_ptr<CTmOrderRow> removed;
        H.Global->ModalDialogHook = [&](CDialog* dialog) {
            shown = true;
            EXPECT_NE(dynamic_cast<CTmStagecoachDlg*>(dialog), nullptr);
            // The order disappears while the user is deciding, so the command has to look it up
            // again after the dialog before it sends anything.
            if (c.deleteMeanwhile) {
                auto it = view.TodayOrders.find(TmRecordKey(c.recordId));
                // The list item goes before the row is moved out of the map, because the item
                // refers to that row.
                view.RemoveOrderItem(it->second.get());
                removed = std::move(it->second);
                view.TodayOrders.erase(it);
            }
            return static_cast<INT_PTR>(c.answer);
        };
        COrderIdMsg msg;
        msg.RecordId = c.recordId;
        // The reason that turns an order id message into an indication of interest.
        msg.AddReason(static_cast<MsgReasons>(35));
        frame->OnUpdateMsg(&msg, 0);
        EXPECT_EQ(shown, c.answer != 0);
        ASSERT_EQ(sent.size(), c.sends ? 1u : 0u);
        if (c.sends) {
            EXPECT_EQ(Reasons(*sent[0]), (std::vector<int>{5}));
            // The replace takes no client order id, and its ExecBroker is F whatever the order had
            // before, here X.
            EXPECT_TRUE(sent[0]->ClOrdId.IsEmpty());
            EXPECT_EQ(sent[0]->Tracking, CStringA("TradingMon-IOI"));
            EXPECT_EQ(sent[0]->ExecBroker, CStringA("F"));
        }
        if (removed != nullptr) {
            // The row is put back so that the next case finds order 1 again, and the list is
            // rebuilt from the map.
            view.TodayOrders[TmRecordKey(c.recordId)] = std::move(removed);
            view.ReloadRows();
        }
    }
    COrderIdMsg plain;
    plain.RecordId = 1;
    bool shown = false;
    H.Global->ModalDialogHook = [&](CDialog*) {
        shown = true;
        return IDOK;
    };
    frame->OnUpdateMsg(&plain, 0);
    EXPECT_FALSE(shown) << "no IOI reason";
}

// Without the cache's order lists the window keeps the exchange's ids
// from the order-id message; with them the cache's record is left alone.
TEST_F(MonitorChanges, AnOrderIdMessageFillsTheIdsOnlyWithoutOrderLists)
{
    COrderUpdateItem& o = Order(1);
    o.ExchOrderId = "OLD";
    OpenView();
    // The pass that must leave the record alone comes first. After the other one the record holds
    // the new ids, and "OLD" could no longer be seen to survive.
    for (const bool noLists : {false, true}) {
        SCOPED_TRACE(noLists ? "no order lists" : "order lists");
        H.Global->NoOrderListMode = noLists;
        COrderIdMsg msg;
        msg.RecordId = 1;
        msg.ExchClOrdId = "XC1";
        msg.ExchOrderId = "XO1";
        msg.ExchOrderId2 = "XO2";
        msg.MsgConfirm = 'Y';
        msg.SenderPid = "P7";
        // The message is the same in both passes, so the mode alone decides whether its ids are
        // stored.
        frame->OnUpdateMsg(&msg, 0);
        EXPECT_EQ(o.ExchOrderId, CStringA(noLists ? "XO1" : "OLD"));
        EXPECT_EQ(o.ExchClOrdId, CStringA(noLists ? "XC1" : ""));
        EXPECT_EQ(o.ExchOrderId2, CStringA(noLists ? "XO2" : ""));
        EXPECT_EQ(o.MsgConfirm, noLists ? 'Y' : 0);
        EXPECT_EQ(o.SenderPid, CStringA(noLists ? "P7" : ""));
    }
    H.Global->NoOrderListMode = false;
}

TEST_F(MonitorChanges, TheIoiDialogShowsTheOrderLine)
{
    COrderUpdateItem o;
    o.Side = 'B';
    o.Qty = 1100;
    o.Sym = "XYZ";
    o.PriceType = 1;
    o.Acct = "A1";
    o.Dest = "D1";
    const CString line = CTmStagecoachDlg::OrderLine(o);
    // Only the ends of the line are compared: side, quantity and symbol in front, account and
    // destination at the back. The price text between them is left open.
    EXPECT_EQ(line.Left(13), CString(_T("BUY 1100 XYZ ")));
    EXPECT_EQ(line.Right(6), CString(_T(" A1 D1")));
    CTmStagecoachDlg dialog(o);
    EXPECT_EQ(dlgtest::RunModal(dialog, [&] {
        EXPECT_EQ(dlgtest::TextOf(dialog, IDC_TMIOI_ORDER), line);
        // The icon beside the texts is painted.
        qel::gui::PumpPending();
        CWnd* icon = dialog.GetDlgItem(IDC_TMIOI_ICON);
        ASSERT_NE(icon, nullptr);
        CRect at;
        icon->GetWindowRect(&at);
        // The picture is cut by the dialog's own coordinates, so the icon's screen rectangle is
        // converted first.
        dialog.ScreenToClient(&at);
        const qel::gui::CWindowImage picture = qel::gui::GrabWindow(dialog.GetSafeHwnd(), TRUE);
        // An area of a single colour would mean that the icon was not drawn.
        EXPECT_FALSE(picture.Part(at).IsOneColour());
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        folder = folder.substr(0, folder.rfind('/') + 1);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), qel::Utf8ToWide((folder + "monitor-ioi.png").c_str())));
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    }), IDCANCEL);
}

} // namespace

namespace {

using namespace monitor_test;

// ------------------------------------------------------------- executions

class MonitorExecutions : public MonitorChanges {
protected:
    void SetUp() override
    {
        MonitorChanges::SetUp();
        H.Global->StationCfg.Features = 0x08 | 0x4000; // maintenance and allocation rights
    }
    CSingleMonitorView& OpenWithRequests()
    {
        CSingleMonitorView& view = OpenView();
        // The requests are kept by their type: trades as whole messages, order maintenance only as
        // record ids. A request of a third type would pass unrecorded.
        view.SendRequest = [this](CBaseMsg& msg) {
            if (msg.MsgType == MsgTypes::TradeMaintRqstMsg)
                trades.push_back(static_cast<CTradeMaintRqstMsg&>(msg));
            else if (msg.MsgType == MsgTypes::OrderMaintRqstMsg)
                orders.push_back(static_cast<COrderMaintRqstMsg&>(msg).RecordId);
        };
        return view;
    }
    // Selects each row of the tab shown, trades or orders, and puts the mark on the first. It
    // needs at least one row to make sense of the mark.
    static void SelectTrades(CSingleMonitorView& view)
    {
        CListCtrl& list = view.List();
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        list.SetSelectionMark(0);
    }
    std::vector<CTradeMaintRqstMsg> trades;
    std::vector<int> orders;
};

TEST_F(MonitorExecutions, QuickFillRefusesImpossibleFillsAndSendsTheExecution)
{
    // The clock stands at 14:30 and the order is from 14:00, which leaves half an hour in which a
    // fill is possible.
    __time64_t now = CTime(2026, 12, 29, 14, 30, 0).GetTime();
    H.Global->NowFn = [&] { return now; };
    COrderUpdateItem& o = Order(1, 300, 300);
    o.OrderTime = "20261229140000";
    o.LmtPrice = 10.05;
    CSingleMonitorView& view = OpenWithRequests();
    SelectOrders(view, {1});
    H.Global->ModalDialogHook = [&](CDialog* dialog) {
        auto* fill = dynamic_cast<CTmQuickFillDlg*>(dialog);
        EXPECT_NE(fill, nullptr);
        return dlgtest::RunModal(*dialog, [&, fill] {
            CTmQuickFillDlg& d = *fill;
            EXPECT_EQ(dlgtest::TextOf(d, IDC_TMQF_QTY), CString(_T("300")));
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, CString(_T("[IBM] - Quick Fill")));
            const CTime at = [](int h, int m) { return CTime(2026, 12, 29, h, m, 0); }(14, 29);
            struct Step {
                const char* what;
                std::function<void()> edit;
                // The steps run in one dialog and correct each other: 301 is replaced by 100, the
                // price 0 by 10.05, and the two impossible times by 14:29. The last step leaves
                // nothing to refuse and closes the dialog.
                const char* box;
            } const steps[] = {
                {"301", [&] { d.m_qty.SetWindowText(_T("301")); },
                 "Quick Fill|Quantity cannot be greater than the original order's open quantity."},
                {"price 0", [&] { d.m_qty.SetWindowText(_T("100")); d.m_price.SetWindowText(_T("0")); },
                 "Quick Fill|Invalid price."},
                {"in the future", [&] { d.m_price.SetWindowText(_T("10.05")); d.m_time.SetTime(CTime(2026, 12, 29, 14, 31, 0)); },
                 "Quick Fill|Trade cannot take place in the future."},
                {"before the order", [&] { d.m_time.SetTime(CTime(2026, 12, 29, 13, 59, 0)); },
                 "Quick Fill|Trade date/time must be more recent than order date/time."},
                {"passes", [&] { d.m_time.SetTime(at); }, ""},
            };
            for (const Step& step : steps) {
                SCOPED_TRACE(step.what);
                step.edit();
                qel::gui::QueueMessageBoxAnswer(IDOK);
                dlgtest::Click(d, IDOK);
                qel::gui::ClearMessageBoxAnswers();
                const auto boxes = dlgtest::TakeBoxes();
                EXPECT_EQ(boxes.empty() ? std::string() : boxes.back(), step.box);
            }
        });
    };
    view.QuickFillOrder();
    ASSERT_EQ(trades.size(), 1u);
    const CTradeMaintRqstMsg& t = trades[0];
    EXPECT_EQ(t.Action, 'A');
    EXPECT_EQ(t.Qty, 100);
    // 100 of the 300 open are filled, so 200 remain.
    EXPECT_EQ(t.LvsQty, 200);
    EXPECT_DOUBLE_EQ(t.ExecPrice, 10.05);
    EXPECT_EQ(t.TradeTime, CStringA("20261229142900"));
    EXPECT_NE(t.Flags & 0x1000, 0);
    EXPECT_EQ(t.Source, 'T');
    EXPECT_EQ(t.OrderRecordId, 1);
    // An added execution has no id of its own yet, only that of its order.
    EXPECT_EQ(t.RecordId, 0);
    EXPECT_TRUE(t.ClearFlag);

    trades.clear();
    H.Global->StationCfg.Features = 0;
    view.QuickFillOrder();
    EXPECT_TRUE(trades.empty()) << "the maintenance right is tested in the handler";
}

TEST_F(MonitorExecutions, QuickFillsQuantityArrowsStepBetweenOneAndTheLeaves)
{
    Order(1, 300, 300);
    CSingleMonitorView& view = OpenWithRequests();
    SelectOrders(view, {1});
    std::vector<std::string> shown;
    H.Global->ModalDialogHook = [&](CDialog* dialog) {
        auto* fill = dynamic_cast<CTmQuickFillDlg*>(dialog);
        EXPECT_NE(fill, nullptr);
        return dlgtest::RunModal(*dialog, [&, fill] {
            CRect arrows;
            fill->m_qtySpin.GetWindowRect(&arrows);
            // Three pixels inside the upper and the lower edge, so that each click falls on its
            // own arrow.
            const CPoint up(arrows.CenterPoint().x, arrows.top + 3), down(arrows.CenterPoint().x, arrows.bottom - 3);
            // The field starts at 300. Up stays at the leaves of 300, then 200 and 100 follow; the
            // next step would give 0 and stops at 1, where it stays. Up from there gives 101.
            for (const CPoint& at : {up, down, down, down, down, up}) {
                qel::gui::SimulateClick(at);
                qel::gui::PumpPending();
                shown.push_back(dlgtest::Narrow(dlgtest::TextOf(*fill, IDC_TMQF_QTY)));
            }
            dlgtest::Click(*fill, IDCANCEL);
        });
    };
    view.QuickFillOrder();
    EXPECT_EQ(shown, (std::vector<std::string>{"300", "200", "100", "1", "1", "101"}))
        << "up to the leaves, down by the step to the minimum of 1";
    EXPECT_TRUE(trades.empty());
}

TEST_F(MonitorExecutions, MaintainSelectedSendsOnlyWhatDiffersAndMapsTheContra)
{
    for (int id : {1, 2, 3}) {
        CTradeUpdateItem& t = AddTrade(id);
        t.Contra = "ABC1";
        t.CommName = "";
    }
    const std::string file = H.Folder + "/contra.txt";
    {
        FILE* f = std::fopen(file.c_str(), "wb");
        // Written in binary mode so that the line ends stay as they are. The file has an empty
        // line and a comma with and without a space after it, and neither may produce an odd
        // entry.
        std::fputs("abc1, first broker\r\n\r\nxyz9,second\r\n", f);
        std::fclose(f);
    }
    Write(_T("TradeMaint"), _T("LoadContra"), _T("1"));
    Write(_T("TradeMaint"), _T("ContraFile"), CString(file.c_str()));
    Section = _T("SingleMonitor-0");
    CSingleMonitorView& view = OpenWithRequests();
    view.ShowTab(2);
    SelectTrades(view);
    // Runs the command with one set of choices and presses OK. The queued answer is for the
    // message about trades that could not be maintained.
    const auto run = [&](std::function<void(CTmChgSelectedTradesDlg&)> step) {
        H.Global->ModalDialogHook = [&](CDialog* dialog) {
            auto* d = dynamic_cast<CTmChgSelectedTradesDlg*>(dialog);
            EXPECT_NE(d, nullptr);
            return dlgtest::RunModal(*dialog, [d, step] {
                step(*d);
                dlgtest::Click(*d, IDOK);
            });
        };
        qel::gui::QueueMessageBoxAnswer(IDOK);
        view.MaintainSelectedTrades();
        qel::gui::ClearMessageBoxAnswers();
    };
    run([](CTmChgSelectedTradesDlg& d) {
        std::vector<std::string> listed;
        for (int i = 0; i < d.m_contra.GetCount(); ++i) {
            CString text;
            d.m_contra.GetLBText(i, text);
            listed.push_back(dlgtest::Narrow(text));
        }
        // The list shows the names after the comma in upper case. The code before it is what is
        // sent, so a chosen name has to be mapped back.
        EXPECT_EQ(listed, (std::vector<std::string>{"FIRST BROKER", "SECOND"}));
        d.CheckDlgButton(IDC_TMMS_CONTRA_ON, BST_CHECKED);
        d.m_contra.SetWindowText(_T("FIRST BROKER"));
    });
    // FIRST BROKER stands for ABC1, which the three trades already have. Nothing would change, so
    // no request goes out and they are counted as not maintained.
    EXPECT_TRUE(trades.empty()) << "ABC1 already";
    EXPECT_EQ(dlgtest::TakeBoxes(), (std::vector<std::string>{"Trading Monitor|Unable to maintain 3 of the trades."}));

    run([](CTmChgSelectedTradesDlg& d) {
        d.CheckDlgButton(IDC_TMMS_CONTRA_ON, BST_CHECKED);
        d.m_contra.SetWindowText(_T("SECOND"));
        d.CheckDlgButton(IDC_TMMS_COMM_ON, BST_CHECKED);
        // The default choice means an empty commission name, which the trades have already. They
        // are sent all the same, because the contra differs.
        d.m_comm.SetCurSel(d.m_comm.FindStringExact(-1, _T("(Default)")));
    });
    ASSERT_EQ(trades.size(), 3u);
    for (const CTradeMaintRqstMsg& t : trades) {
        EXPECT_EQ(t.Action, 'C');
        EXPECT_EQ(t.Source, 'M');
        EXPECT_EQ(t.Contra, CStringA("XYZ9"));
        EXPECT_TRUE(t.CommName.IsEmpty()) << "(Default)";
    }
    // Three sends with 40 ms each. The first run sent nothing and so added no wait.
    EXPECT_EQ(pumped, 120);
}

TEST_F(MonitorExecutions, MaintainSelectedOpensWithNothingChosenAndDropsEachNameWhole)
{
    CAcctRplyMsg reply;
    auto* account = new CAcctItem;
    // A name longer than the closed box, to see the dropped list grow with it.
    account->Acct = "ACCOUNT-WITH-A-RATHER-LONG-NAME-0123456789";
    reply.AcctItems.Add(account);
    H.Global->Cache.LoadAccounts(reply);
    AddTrade(1);
    // Without LoadContra the list is the Contra key of the global settings.
    WritePrivateProfileString(_T("TradeMaint"), _T("Contra"), _T("ABC,DEF,,A CONTRA WITH A RATHER LONG NAME"),
                              _T(".\\$QelGlobal.ini"));
    CSingleMonitorView& view = OpenWithRequests();
    view.ShowTab(2);
    SelectTrades(view);
    bool shown = false;
    H.Global->ModalDialogHook = [&](CDialog* dialog) {
        auto* d = dynamic_cast<CTmChgSelectedTradesDlg*>(dialog);
        EXPECT_NE(d, nullptr);
        return dlgtest::RunModal(*dialog, [&, d] {
            shown = true;
            std::vector<std::string> contras;
            for (int i = 0; i < d->m_contra.GetCount(); ++i) {
                CString text;
                d->m_contra.GetLBText(i, text);
                contras.push_back(dlgtest::Narrow(text));
            }
            // The empty entry between the two commas is left out and the others are sorted.
            EXPECT_EQ(contras, (std::vector<std::string>{"A CONTRA WITH A RATHER LONG NAME", "ABC", "DEF"}));
            EXPECT_GE(d->m_account.FindStringExact(-1, _T("ACCOUNT-WITH-A-RATHER-LONG-NAME-0123456789")), 0);
            for (CComboBox* box : std::initializer_list<CComboBox*>{&d->m_account, &d->m_contra}) {
                CRect shape;
                box->GetWindowRect(&shape);
                EXPECT_GT(box->GetDroppedWidth(), shape.Width()) << "the longest name drops whole";
            }
            // Nothing is chosen yet: a ticked account or contra box
            // without a choice re-books nothing.
            for (CComboBox* box : std::initializer_list<CComboBox*>{&d->m_account, &d->m_comm, &d->m_contra}) {
                EXPECT_EQ(box->GetCurSel(), -1);
                EXPECT_EQ(dlgtest::Narrow(dlgtest::TextOf(*d, box->GetDlgCtrlID())), "");
            }
            d->CheckDlgButton(IDC_TMMS_ACCOUNT_ON, BST_CHECKED);
            dlgtest::Click(*d, IDC_TMMS_ACCOUNT_ON);
            qel::gui::QueueMessageBoxAnswer(IDOK);
            // The account box is ticked but no account is chosen, so OK has to refuse and leave
            // the dialog open.
            dlgtest::Click(*d, IDOK);
            qel::gui::ClearMessageBoxAnswers();
            EXPECT_EQ(dlgtest::TakeBoxes(), (std::vector<std::string>{"Maintain Selected|Please select an account."}));
            qel::gui::PumpPending();
            std::string folder = qel::ToNativePath(qel::GetModulePath());
            folder = folder.substr(0, folder.rfind('/') + 1);
            EXPECT_TRUE(qel::gui::GrabWindowToPng(d->GetSafeHwnd(),
                                                  qel::Utf8ToWide((folder + "monitor-maintain-selected.png").c_str())));
            dlgtest::Click(*d, IDCANCEL);
        });
    };
    // The dialog is cancelled after its refusal, so no trade is sent although rows were selected.
    view.MaintainSelectedTrades();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(trades.empty());
}

// The account field is the program's account combo: letters typed into it
// complete from the listed accounts; the contra field keeps to upper case.
TEST_F(MonitorExecutions, MaintainSelectedCompletesTypedAccountsFromTheList)
{
    CAcctRplyMsg reply;
    for (const char* name : {"DEMO-A1", "ZED9"}) {
        auto* account = new CAcctItem;
        account->Acct = name;
        reply.AcctItems.Add(account);
    }
    H.Global->Cache.LoadAccounts(reply);
    AddTrade(1);
    CSingleMonitorView& view = OpenWithRequests();
    view.ShowTab(2);
    SelectTrades(view);
    // Types the text key by key and lets the messages run after each one, because the field
    // completes or converts its text as each character arrives. For letters the key code is the
    // upper case character.
    const auto type = [](HWND field, const wchar_t* text) {
        ::SetFocus(field);
        qel::gui::PumpPending();
        for (const wchar_t* c = text; *c != 0; ++c) {
            const wchar_t typed[2] = {*c, 0};
            qel::gui::SimulateKeyStroke(static_cast<UINT>(std::towupper(*c)), 0, typed);
            qel::gui::PumpPending();
        }
    };
    CString account, contra;
    H.Global->ModalDialogHook = [&](CDialog* dialog) {
        auto* d = dynamic_cast<CTmChgSelectedTradesDlg*>(dialog);
        EXPECT_NE(d, nullptr);
        return dlgtest::RunModal(*dialog, [&, d] {
            // Both fields have to be switched on by their boxes before they take any typing.
            for (UINT box : {IDC_TMMS_ACCOUNT_ON, IDC_TMMS_CONTRA_ON}) {
                d->CheckDlgButton(box, BST_CHECKED);
                dlgtest::Click(*d, box);
            }
            qel::gui::PumpPending();
            // 1001 is the id Windows gives to the edit field inside a combo box. The keys have to
            // go there and not to the box.
            type(::GetDlgItem(d->m_account.GetSafeHwnd(), 1001), L"de");
            account = dlgtest::TextOf(*d, IDC_TMMS_ACCOUNT);
            type(::GetDlgItem(d->m_contra.GetSafeHwnd(), 1001), L"xy");
            contra = dlgtest::TextOf(*d, IDC_TMMS_CONTRA);
            dlgtest::Click(*d, IDCANCEL);
        });
    };
    view.MaintainSelectedTrades();
    // "de" is completed to the one listed account that starts with it; the contra has nothing to
    // complete and only turns to upper case.
    EXPECT_EQ(dlgtest::Narrow(account), "DEMO-A1");
    EXPECT_EQ(dlgtest::Narrow(contra), "XY");
}

TEST_F(MonitorExecutions, MaintainSelectedChecksItsChoices)
{
    CTmChgSelectedTradesDlg dialog(H.Global.get(), nullptr);
    dlgtest::RunModal(dialog, [&] {
        struct Step {
            // A box of 0 means that nothing is ticked, which is refused with a message of its own.
            UINT box;
            const char* message;
        } const steps[] = {
            {0, "Maintain Selected|Please enable a value."},
            {IDC_TMMS_CLEAR_ON, "Maintain Selected|Please select a clearable state."},
        };
        for (const Step& step : steps) {
            if (step.box != 0) {
                dialog.CheckDlgButton(step.box, BST_CHECKED);
                dlgtest::Click(dialog, static_cast<int>(step.box));
                // Ticking the box is what enables the field beside it.
                EXPECT_TRUE(dialog.m_clear.IsWindowEnabled());
            }
            qel::gui::QueueMessageBoxAnswer(IDOK);
            dlgtest::Click(dialog, IDOK);
            qel::gui::ClearMessageBoxAnswers();
            const auto boxes = dlgtest::TakeBoxes();
            EXPECT_EQ(boxes.empty() ? std::string() : boxes.back(), step.message);
        }
        dlgtest::Click(dialog, IDCANCEL);
    });
    TmContraList one;
    const std::string file = H.Folder + "/one.txt";
    FILE* f = std::fopen(file.c_str(), "wb");
    // The two bytes mark the file as UTF-16 with the low byte first. That is why a zero follows
    // each character below.
    std::fputs("\xFF\xFE", f);
    for (const char* c = "abc1, first broker\r\n"; *c != 0; ++c) {
        std::fputc(*c, f);
        std::fputc(0, f);
    }
    std::fclose(f);
    // With the second argument true the whole line is one entry. With false, as in the long file
    // further down, only the part after the comma is.
    one = ReadContraFile(CString(file.c_str()), true);
    EXPECT_EQ(one.Entries, (std::vector<CString>{_T("ABC1, FIRST BROKER")})) << "UTF-16, one field";
    // A file that cannot be opened gives an empty list and no message.
    EXPECT_TRUE(ReadContraFile(_T("/no/such/file"), false).Entries.empty());
    const std::string longFile = H.Folder + "/long.txt";
    f = std::fopen(longFile.c_str(), "wb");
    // A field of 300 characters, well over the limit, with no carriage return before the line end.
    std::fputs(("c," + std::string(300, 'x') + "\n").c_str(), f);
    std::fclose(f);
    const TmContraList cut = ReadContraFile(CString(longFile.c_str()), false);
    ASSERT_EQ(cut.Entries.size(), 1u);
    EXPECT_EQ(cut.Entries[0].GetLength(), 127) << "fields cut at 127";
}

TEST_F(MonitorExecutions, CloseSelectedAsksForEveryRowAndLeavesHeldStopsOut)
{
    for (int id : {1, 2, 3, 4, 5})
        Order(id);
    // Orders 2 and 4 each carry a flag that keeps them out. The question still names all 5
    // selected rows, and the requests go for 1, 3 and 5.
    Order(2).OrderFlags = 0x04;
    Order(4).OrderFlags = 0x20000;
    CSingleMonitorView& view = OpenWithRequests();
    SelectOrders(view, {1, 2, 3, 4, 5});
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.CloseSelectedOrders();
    EXPECT_EQ(dlgtest::TakeBoxes(),
              (std::vector<std::string>{"Maintenance Close Mulitple Orders Confirmation|Are you sure you want to Maintenance Close the 5 currently selected orders?"}));
    std::sort(orders.begin(), orders.end());
    EXPECT_EQ(orders, (std::vector<int>{1, 3, 5}));
}

TEST_F(MonitorExecutions, AllocateGathersTheExecutionsOfTheSelectedOrders)
{
    Order(1).CumExecQty = 200;
    // A future with an execution quantity, which is still no valid order for an allocation.
    AddOrder(9, "A1", 'F').CumExecQty = 5;
    AddOrder(3, "A1", 'O').CumExecQty = 2;
    AddTrade(50).OrderRecordId = 1;
    AddTrade(51).OrderRecordId = 1;
    // This execution belongs to order 7, which is not selected, so it must not be among the fills.
    AddTrade(52).OrderRecordId = 7;
    AddTrade(60, "A1", 'O').OrderRecordId = 3;
    CSingleMonitorView& view = OpenWithRequests();
    const std::vector<int> listed = Listed<CTmOrderRow>(view);
    // The list itself puts the option order first. That the equity fills come first below is
    // therefore the command's doing and not the list's.
    ASSERT_LT(std::find(listed.begin(), listed.end(), 3), std::find(listed.begin(), listed.end(), 1))
        << "the option order stands above the equity order";
    std::vector<int> fills;
    // Replaced so that the fills are noted instead of a dialog being opened with them.
    view.AllocateFills = [&](const std::vector<CTradeUpdateItem*>& given) {
        for (const CTradeUpdateItem* t : given)
            fills.push_back(t->RecordId);
    };
    SelectOrders(view, {9});
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.AllocateSelectedOrders();
    EXPECT_EQ(dlgtest::TakeBoxes(), (std::vector<std::string>{"Trading Monitor|No valid orders selected for allocation."}));
    // The equity orders' executions come first, then the option orders'.
    SelectOrders(view, {1, 3, 9});
    view.AllocateSelectedOrders();
    ASSERT_EQ(fills.size(), 3u);
    // Only the two equity fills are sorted, as either may come first. The option fill 60 has to be
    // last without any help.
    std::sort(fills.begin(), fills.begin() + 2);
    EXPECT_EQ(fills, (std::vector<int>{50, 51, 60}));
}

// While Maintain Selected's dialog or the allocation dialog runs, the frame
// knows it; the window closed meanwhile (a layout load, the program's exit)
// ends it with Cancel, and nothing is sent or saved by the gone view.
TEST_F(MonitorExecutions, TheFrameKnowsItsOpenExecutionDialogsAndAClosingEndsThem)
{
    Order(1).CumExecQty = 200;
    AddTrade(50).OrderRecordId = 1;
    // Each command runs twice, once with the dialog cancelled and once with the window closed
    // under it. The tab is 2 for the executions and 0 for the orders.
    struct Case {
        const char* what;
        int tab;
        bool close;
        void (CSingleMonitorView::*command)();
    } const cases[] = {
        {"maintain selected", 2, false, &CSingleMonitorView::MaintainSelectedTrades},
        {"allocate", 0, false, &CSingleMonitorView::AllocateSelectedOrders},
        {"maintain selected, closed", 2, true, &CSingleMonitorView::MaintainSelectedTrades},
        {"allocate, closed", 0, true, &CSingleMonitorView::AllocateSelectedOrders},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSingleMonitorView& view = OpenWithRequests();
        view.ShowTab(c.tab);
        SelectTrades(view);
        // The handle is copied because the frame itself cannot be asked once it is closed.
        const HWND window = frame->GetSafeHwnd();
        INT_PTR result = 0;
        bool registered = false;
        H.Global->ModalDialogHook = [&](CDialog* dialog) {
            result = dlgtest::RunModal(*dialog, [&] {
                registered = frame->SelectedTradesDialog == dialog || frame->AllocationDialog == dialog;
                if (c.close) {
                    // The dialog is not ended here: closing the frame has to end it, and the
                    // result is then Cancel just as in the other cases.
                    frame->CloseFrame();
                    return;
                }
                dialog->EndDialog(IDCANCEL);
            });
            return result;
        };
        (view.*c.command)();
        H.Global->ModalDialogHook = nullptr;
        EXPECT_TRUE(registered) << "the frame holds the open dialog";
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(trades.empty());
        // After a close neither the frame nor the view may be touched, so this branch checks the
        // copied handle and goes on to the next case before the lines that read the frame.
        if (c.close) {
            EXPECT_FALSE(::IsWindow(window)) << "the window closed";
            EXPECT_TRUE(H.Global->Frames.IsEmpty());
            continue;
        }
        EXPECT_EQ(frame->SelectedTradesDialog, nullptr) << "forgotten once the dialog closed";
        EXPECT_EQ(frame->AllocationDialog, nullptr);
        frame->CloseFrame();
    }
}

TEST_F(MonitorExecutions, AllocateOpensTheAllocationDialogWithTheFills)
{
    Order(1).CumExecQty = 200;
    AddTrade(50).OrderRecordId = 1;
    AddTrade(51).OrderRecordId = 1;
    CSingleMonitorView& view = OpenWithRequests();
    std::vector<int> handed;
    std::size_t positions = 0;
    const CBaseFrame* owner = nullptr;
    // The return type is written out because the lambda returns both a plain constant and the
    // dialog's result.
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* allocation = dynamic_cast<CNewAllocationDlg*>(dialog);
        EXPECT_NE(allocation, nullptr);
        if (allocation == nullptr)
            return IDCANCEL;
        owner = allocation->m_owner;
        for (const CTradeUpdateItem* t : allocation->m_trades)
            handed.push_back(t->RecordId);
        return dlgtest::RunModal(*dialog, [&] {
            // The positions are read while the dialog runs, since it builds them from the fills
            // when it starts.
            positions = allocation->OriginalPositions().size();
            dialog->EndDialog(IDCANCEL);
        });
    };
    SelectOrders(view, {1});
    view.AllocateSelectedOrders();
    H.Global->ModalDialogHook = nullptr;
    std::sort(handed.begin(), handed.end());
    EXPECT_EQ(handed, (std::vector<int>{50, 51}));
    EXPECT_EQ(owner, view.Frame);
    EXPECT_EQ(positions, 1u) << "both fills of one order make one original position";
}

} // namespace

namespace {

using namespace monitor_test;

// ------------------------------------------------------------- copy, drag, link

TEST_F(MonitorChanges, CopyLeavesZeroWidthColumnsOutOfTheHeaderLineOnly)
{
    Order(1);
    Order(2).Sym = "MSFT";
    CSingleMonitorView& view = OpenView();
    CListCtrl& list = view.List();
    const int columns = view.Header.GetItemCount();
    ASSERT_GT(columns, 3);
    // A width of 0 is how a column is hidden; the column itself stays in the list.
    list.SetColumnWidth(2, 0);
    SelectOrders(view, {1});
    // Fields are separated by tabs, so a line has one field more than it has tabs.
    const auto fields = [](const CString& line) {
        int n = 1;
        for (int i = 0; i < line.GetLength(); ++i)
            n += line[i] == _T('\t') ? 1 : 0;
        return n;
    };
    CString one = view.BuildCopyText();
    // The first line end separates the header from the data, and a single selected row has none
    // after it.
    const int end = one.Find(_T("\r\n"));
    ASSERT_GT(end, 0);
    const CString header = one.Left(end);
    const CString data = one.Mid(end + 2);
    EXPECT_EQ(data.Find(_T("\r\n")), -1) << "no line end after the last row";
    int wide = 0;
    for (int i = 0; i < columns; ++i)
        wide += list.GetColumnWidth(i) > 0 ? 1 : 0;
    EXPECT_LT(wide, columns);
    EXPECT_EQ(fields(header), wide) << "zero-width columns are left out";
    EXPECT_EQ(fields(data), columns) << "the data lines keep every column";
    EXPECT_NE(data.Find(_T("IBM")), -1);

    SelectOrders(view, {1, 2});
    CListCtrl& l = view.List();
    for (int i = 0; i < l.GetItemCount(); ++i)
        l.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    const CString two = view.BuildCopyText();
    // Starts at 1 because the last line has no line end: a header and two rows contain two of them
    // and make three lines.
    int lines = 1;
    for (int i = 0; i + 1 < two.GetLength(); ++i)
        lines += two.Mid(i, 2) == _T("\r\n") ? 1 : 0;
    EXPECT_EQ(lines, 3);
    view.OnCopyRows();
    // The command puts the same text on the clipboard that BuildCopyText returns.
    EXPECT_EQ(qel::gui::GetClipboardText(), two);

    view.OnSelectAllRows();
    EXPECT_EQ(view.SelectedItems().size(), 2u);
}

TEST_F(MonitorChanges, TheDragRecordAndTheLinkSymbol)
{
    COrderUpdateItem& a = AddOrder(7, "A1", 'O');
    a.Sym = "IBM 261218C00150000";
    a.Underlying = "IBM";
    COrderUpdateItem& b = AddOrder(8, "A1", 'O');
    b.Sym = "IBM 261218C00150000";
    b.Underlying = "IBM";
    Order(1);
    CSingleMonitorView& view = OpenView();
    CListCtrl& list = view.List();
    // The selection is cleared row by row, then the two option orders are selected and their ids
    // noted in list order, which is the order of the records in the drag text.
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, 0, LVIS_SELECTED);
    std::vector<int> ids;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const auto* row = reinterpret_cast<const CTmOrderRow*>(list.GetItemData(i));
        if (row->Record->Instrument == 'O') {
            list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
            ids.push_back(row->Record->RecordId);
        }
    }
    ASSERT_EQ(ids.size(), 2u);
    // Both orders have the same symbol and so the same key; only the record id tells their parts
    // apart.
    const CString key = CBaseCache::MakeSymbolKey(CString(a.Sym), 'O');
    CString want;
    for (int id : ids)
        want.AppendFormat(_T("1=%s~2=IBM~4=%d~"), static_cast<LPCTSTR>(key), id);
    EXPECT_EQ(view.BuildDragText(), want);

    SelectOrders(view, {1});
    view.SetLinkSymbol();
    EXPECT_TRUE(view.Filter.IsEmpty()) << "no link colour: nothing";
    // Group 0 means not linked, so the symbol is taken as a condition only from here on.
    frame->LinkGroup = 2;
    view.SetLinkSymbol();
    EXPECT_FALSE(view.Filter.IsEmpty()) << "the linked-symbol condition";

    // Unlinking takes the condition away as Remove Filter does: the last
    // one gone, no file is in force any more.
    view.Filter.AppliedFilter = _T("links.ftr");
    frame->LinkGroup = 0;
    frame->OnLinkColorChanged();
    EXPECT_TRUE(view.Filter.IsEmpty());
    EXPECT_TRUE(view.Filter.AppliedFilter.IsEmpty());
}

} // namespace

namespace {

using namespace monitor_test;

TEST_F(MonitorChanges, GeneralEventsNineAndTenChangeTheLatestOpenOrder)
{
    Order(1);
    // Added between 1 and 2, so that being the latest depends on the highest id and not on the
    // order of adding. The selected order 1 is not the one that is changed either.
    Order(3);
    Order(2);
    CSingleMonitorView& view = OpenView();
    SelectOrders(view, {1});
    std::vector<std::pair<int, bool>> opened;
    H.Global->ModalDialogHook = [&](CDialog* dialog) {
        auto* change = dynamic_cast<CTmOrderChangeDlg*>(dialog);
        EXPECT_NE(change, nullptr);
        return dlgtest::RunModal(*dialog, [&, change] {
            // The focus may be on the combo box or on the edit field inside it.
            const auto onPrice = [change] {
                CWnd* focus = CWnd::GetFocus();
                return focus != nullptr && (focus->GetSafeHwnd() == change->m_price.m_combo.GetSafeHwnd() ||
                                            ::IsChild(change->m_price.m_combo.GetSafeHwnd(), focus->GetSafeHwnd()));
            };
            // On a display the focus comes with the window's activation,
            // which a loaded X server may bring a little after the window.
            // Only the first change puts it on the price.
            opened.emplace_back(change->RecordId, opened.empty() ? H.PumpUntil(onPrice, 30000) : onPrice());
            dlgtest::Click(*change, IDCANCEL);
        });
    };
    frame->OnGeneralEvent9();
    frame->OnGeneralEvent10();
    // For the second event only the order is checked; where the focus goes is left open.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], std::make_pair(3, true));
    EXPECT_EQ(opened[1].first, 3);
    EXPECT_TRUE(sent.empty());
}

} // namespace

namespace {

using namespace monitor_test;

// ------------------------------------------------------------- hot keys

class MonitorHotKeys : public MonitorChanges {
protected:
    void SetUp() override
    {
        MonitorChanges::SetUp();
        CHotKeyTable::SetInstance(&table);
        // The ranges are equally long, and a secondary id stands for the primary one 2000 below
        // it: 13001 means row 11001.
        table.PrimaryLow = 11000;
        table.PrimaryHigh = 12999;
        table.SecondaryLow = 13000;
        table.SecondaryHigh = 14999;
        H.Global->Settings.CxlConfirm = false;
    }
    void TearDown() override
    {
        // The table is a member of the fixture, so the program's pointer to it is taken away
        // before it is destroyed.
        CHotKeyTable::SetInstance(nullptr);
        MonitorChanges::TearDown();
    }
    // Adds a row directly to the table. The id has to lie in the primary range for the view to
    // find it.
    void AddRow(int id, int kind, int action)
    {
        auto row = std::make_unique<CHotKeyRow>();
        row->Id = static_cast<std::uint16_t>(id);
        row->Kind = kind;
        row->Action = action;
        table.Rows.push_back(std::move(row));
    }
    CHotKeyTable table;
};

TEST_F(MonitorHotKeys, TheActionTableActsOnOneOpenOrderOfSpecialRowsOnly)
{
    Order(1);
    Order(2);
    Order(3).Status = 2; // pending replace
    CSingleMonitorView& view = OpenView();
    AddRow(11001, CHotKeyRow::SpecialKind, 9);   // Cxl Last
    AddRow(11002, CHotKeyRow::OrderKind, 9);     // not mode 3
    AddRow(11003, CHotKeyRow::SpecialKind, 12);  // CxlRep Price
    int dialogs = 0;
    // Dialogs are counted and cancelled at once, so a case shows whether its command sent an
    // order, opened a dialog or did nothing.
    H.Global->ModalDialogHook = [&](CDialog*) {
        ++dialogs;
        return static_cast<INT_PTR>(IDCANCEL);
    };
    // Each refusal has a case: a row of another kind, two selected orders, and a pending replace.
    // The same row 11001 that works on one order does nothing on two.
    struct Case {
        const char* what;
        std::initializer_list<int> selected;
        int command;
        std::size_t sent;
        int dialogs;
    } const cases[] = {
        {"Cxl Last on one open order", {1}, 11001, 1, 0},
        {"through the secondary range", {1}, 13001, 1, 0},
        {"an order row of the table does nothing", {1}, 11002, 0, 0},
        {"two rows selected", {1, 2}, 11001, 0, 0},
        {"CxlRep Price opens the change dialog", {2}, 11003, 0, 1},
        {"CxlRep Price on a pending replace does nothing", {3}, 11003, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        dialogs = 0;
        SelectOrders(view, c.selected);
        view.SendMessage(WM_COMMAND, static_cast<WPARAM>(c.command));
        EXPECT_EQ(sent.size(), c.sent);
        EXPECT_EQ(dialogs, c.dialogs);
    }
}

} // namespace

namespace {

using namespace monitor_test;

// The price list's "MKT" as the trader picks it: the price type and the
// stop limit price are cleared, and the price type stays disabled until a
// number is typed into the price.
TEST_F(MonitorChanges, ChoosingMktClearsThePriceTypeUntilANumberIsTyped)
{
    H.Global->Settings.LoadOrderEntryLists();
    Order(1);
    CSingleMonitorView& view = OpenView();
    SelectOrders(view, {1});
    RunChange(view, [&](CTmOrderChangeDlg& d) {
        qel::gui::PumpPending();
        // A type and a second price are set first, so that clearing them can be seen.
        d.m_type.SetCurSel(d.m_type.FindStringExact(-1, _T("None")));
        d.m_stopLimit.SetWindowText(_T("9"));
        EXPECT_TRUE(d.m_type.IsWindowEnabled());
        CComboBox& box = d.m_price.m_combo;
        const int mkt = box.FindStringExact(-1, _T("MKT"));
        EXPECT_GE(mkt, 0);
        box.SetCurSel(mkt);
        // Setting the selection in code sends no notification, so the message that a choice by
        // hand would cause is sent to the box's parent.
        box.GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(box.GetDlgCtrlID(), CBN_SELCHANGE),
                                     reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
        // The pending messages are handled before the fields are read.
        qel::gui::PumpPending();
        EXPECT_EQ(d.m_type.GetCurSel(), -1);
        EXPECT_EQ(dlgtest::Narrow(WindowText(d.m_stopLimit)), "");
        EXPECT_FALSE(d.m_type.IsWindowEnabled()) << "a price word";

        CEdit& edit = d.m_price.m_combo.m_edit;
        edit.SetFocus();
        // The whole text is selected, so that the typed digit replaces MKT and is not added to it.
        edit.SetSel(0, -1);
        // A simulated key and not SetWindowText, because the type has to be enabled by typing.
        qel::gui::SimulateKeyStroke('1', 0, _T("1"));
        qel::gui::PumpPending();
        EXPECT_EQ(dlgtest::Narrow(WindowText(box)), "1");
        EXPECT_TRUE(d.m_type.IsWindowEnabled()) << "a number";
        dlgtest::Click(d, IDCANCEL);
    });
}

} // namespace
