/*
 * Checks the question asked before an order is sent: first its text, built by
 * OrderConfirmationText from the order, the cost and the account's margin flag, then the real box
 * that ShowOrderConfirmation opens. The box blocks its caller, so a timer started beforehand finds
 * it, takes a picture and answers Yes. The fixture supplies one order and fixed number separators,
 * and resets the shared message box state around each test.
 */
#include "../ServicesFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/WindowTesting.h"

#include <filesystem>
#include <unistd.h>

namespace {

class OrderConfirmation : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // Fixed separators, so that "$1,234.50" does not hang on the machine's settings.
        Global.DecimalSeparator = L".";
        Global.ThousandsSeparator = L",";
        Order.Side = 'B';
        // 500 at the limit of 2.469 comes to 1234.5, the estimate expected when no cost is given.
        Order.Qty = 500;
        Order.Sym = "IBM";
        Order.PriceType = PriceTypes::Lmt;
        Order.LmtPrice = 2.469;
        Order.Acct = "ACC1";
        Order.Dest = "ARCA";
        Order.ExecBroker = "GS";
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        // Done here and not at the end of the test, so that suppression is lifted even when an
        // ASSERT leaves early.
        SuppressAppMessageBoxes(false);
        qel::gui::ClearMessageBoxAnswers();
        ServicesTest::TearDown();
    }
    void AddAccount(const char* name, int flags)
    {
        auto* account = new CAcctItem;
        account->Acct = name;
        account->Flags = flags;
        Global.Cache.m_mapAccounts.SetAt(CString(name), account);
    }
    COrderMsg Order;
};

TEST_F(OrderConfirmation, TheQuestionNamesTheOrderItsCostAndForMarginAccountsItsMargin)
{
    AddAccount("ACC1", 0);
    // The 0x4000 bit is what brings in the margin line; the amount in it comes from
    // OrderCheckState.
    AddAccount("MRG1", 0x4000);
    Global.Cache.OrderCheckState.OrderMargin = 617.25;
    struct Case {
        const char* what;
        const char* account;
        const wchar_t* extra;
        double cost;
        // Tells a cost of 0 from no cost: with true, 0 prints as $0.00; with false, the estimate
        // takes its place.
        bool costGiven;
        const wchar_t* want;
    };
    const Case cases[] = {
        {"a given cost, grouped with two decimals; no margin flag: an empty margin line", "ACC1", L"", 1234.5, true,
         L"Send this order?\n\nBUY 500 IBM 2.469 ACC1 ARCA GS\n\nEstimated cost:\t\t$1,234.50\n"},
        {"a negative cost puts the minus before the dollar", "ACC1", L"", -1234.5, true,
         L"Send this order?\n\nBUY 500 IBM 2.469 ACC1 ARCA GS\n\nEstimated cost:\t\t-$1,234.50\n"},
        {"no cost: the estimate of the order's amount", "ACC1", L"", 0, false,
         L"Send this order?\n\nBUY 500 IBM 2.469 ACC1 ARCA GS\n\nEstimated cost:\t\t$1,234.50\n"},
        {"a cost of 0 given stays 0", "ACC1", L"", 0, true,
         L"Send this order?\n\nBUY 500 IBM 2.469 ACC1 ARCA GS\n\nEstimated cost:\t\t$0.00\n"},
        {"extra text in brackets after the symbol; a margin account", "MRG1", L"Close", 1000000, true,
         L"Send this order?\n\nBUY 500 IBM (Close) 2.469 MRG1 ARCA GS\n\nEstimated cost:\t\t$1,000,000.00\n"
         L"Estimated margin:\t$617.25"},
        {"an account the cache does not know has no margin line", "NONE", L"", 10, true,
         L"Send this order?\n\nBUY 500 IBM 2.469 NONE ARCA GS\n\nEstimated cost:\t\t$10.00\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Order.Acct = c.account;
        Order.ApproxPrice = 0;
        EXPECT_EQ(Global.OrderConfirmationText(&Order, c.extra, c.cost, c.costGiven), CString(c.want));
    }
    // Without an order its line stays empty but keeps its breaks, and there is no margin line.
    EXPECT_EQ(Global.OrderConfirmationText(nullptr, L"", 5, true), CString(L"Send this order?\n\n\n\nEstimated cost:\t\t$5.00\n"));
}

TEST_F(OrderConfirmation, TheBoxAsksWithEveryWindowDisabledAndTheyComeBackEvenWhenBoxesAreSuppressed)
{
    TestMainWindow main;
    ASSERT_TRUE(main.Create(nullptr, _T("main")));
    main.ShowWindow(SW_SHOW);
    Global.MainWnd = main.GetSafeHwnd();
    TestFrame& frame = AddFrame(101, true);
    AddAccount("ACC1", 0x4000);
    Global.Cache.OrderCheckState.OrderMargin = 250;

    // The box as the trader sees it: grabbed, then answered Yes.
    static bool disabledMeanwhile = false;
    // Static, because the timer callback is a plain function pointer and its lambda can capture
    // nothing. Statics keep their values between runs in one process, so they are set again below.
    static HWND mainWindow = nullptr;
    static HWND grabbed = nullptr;
    static std::filesystem::path png;
    mainWindow = main.GetSafeHwnd();
    grabbed = nullptr;
    disabledMeanwhile = false;
    png = std::filesystem::temp_directory_path() / ("qel-order-confirmation-" + std::to_string(::getpid()) + ".png");
    const char* gallery = std::getenv("QEL_GALLERY_DIR");
    if (gallery != nullptr && *gallery != 0)
        png = std::filesystem::path(gallery) / "qel-order-confirmation.png";
    SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
        HWND box = ::GetActiveWindow();
        // No box yet: the timer stays alive and looks again 20 ms later.
        if (box == nullptr || box == mainWindow)
            return;
        // Stopped first, so that a further tick cannot answer the box a second time.
        KillTimer(nullptr, id);
        grabbed = box;
        // Read while the box is open; once the call returns the windows are enabled again.
        disabledMeanwhile = !::IsWindowEnabled(mainWindow);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(box, CString(png.c_str())));
        ::PostMessage(box, WM_COMMAND, IDYES, 0);
    });
    EXPECT_EQ(Global.ShowOrderConfirmation(&Order, &frame, L"", 1234.5, true), IDYES);
    EXPECT_NE(grabbed, nullptr);
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(std::filesystem::exists(png));
    EXPECT_TRUE(::IsWindowEnabled(main.GetSafeHwnd()));
    EXPECT_TRUE(::IsWindowEnabled(frame.GetSafeHwnd()));
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString(L"Order Confirmation"));
    EXPECT_EQ(boxes[0].type & (MB_ICONMASK | MB_TYPEMASK), static_cast<UINT>(MB_ICONQUESTION | MB_YESNO));

    SuppressAppMessageBoxes(true);
    // A suppressed box must not count as consent, and this path has to leave the windows enabled
    // too.
    EXPECT_NE(Global.ShowOrderConfirmation(&Order, &frame, L"", 1, true), IDYES);
    EXPECT_TRUE(::IsWindowEnabled(main.GetSafeHwnd()));
    EXPECT_TRUE(::IsWindowEnabled(frame.GetSafeHwnd()));
    // Cleared before the window goes, so Global keeps no handle to a destroyed window.
    Global.MainWnd = nullptr;
    main.DestroyWindow();
}

} // namespace
