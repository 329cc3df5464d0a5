// The execution report dialog and the ways the global object shows it.
#include "DialogTestSupport.h"

#include "FrontEnd/Manager/core/app/dialogs/ExeReportDlg.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/WindowTesting.h"

using dlgtest::Click;
using dlgtest::TextOf;

namespace {

// The tests show execution reports and alert boxes through the global object and check the windows
// it keeps. Reports are modeless, so the test presses their buttons directly: with reuse they
// stack in the one window held by ExeReportDlg, without it each window has an entry in
// ExeReportDlgs, and closing a window must clear its place. Alert boxes hold up their caller until
// they end, so a timer set beforehand finds them through ModalDialog, reads them and presses OK.
class ExeReports : public DialogFixture {
protected:
    CExeReportDlg* Report(const wchar_t* second, bool reuse, int icon = 199, COLORREF colour = 0xFF8000)
    {
        return Global->ShowExecutionReport(nullptr, L"Order Rejected", L"Not enough buying power", second, icon,
                                           L'B', colour, reuse);
    }
};

TEST_F(ExeReports, ReuseStacksReportsInOneWindowNewestFirst)
{
    CExeReportDlg* first = Report(L"BUY 100 IBM", true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Report(L"BUY 200 IBM", true), first);
    EXPECT_EQ(Report(L"BUY 300 IBM", true), first);
    EXPECT_EQ(Global->ExeReportDlg, first);
    EXPECT_TRUE(Global->ExeReportDlgs.empty());
    EXPECT_EQ(TextOf(*first, IDC_EXEREPORT_ORDER).Std(), L"BUY 300 IBM");
    EXPECT_EQ(first->Captions().size(), 3u);
    CString caption;
    first->GetWindowText(caption);
    // The 16 characters are "Order Rejected" with the blank and the opening bracket; what follows
    // the bracket is left unchecked.
    EXPECT_EQ(caption.Left(16).Std(), L"Order Rejected (");
    // Shown without taking the focus.
    EXPECT_NE(::GetActiveWindow(), first->GetSafeHwnd());

    // Each OK takes off the newest report and uncovers the one below it. With three stacked, the
    // third OK closes the window.
    Click(*first, IDOK);
    EXPECT_EQ(TextOf(*first, IDC_EXEREPORT_ORDER).Std(), L"BUY 200 IBM");
    Click(*first, IDOK);
    EXPECT_EQ(TextOf(*first, IDC_EXEREPORT_ORDER).Std(), L"BUY 100 IBM");
    Click(*first, IDOK);
    // The window need not be gone when Click returns, so pending messages are run before the
    // pointer is checked.
    qel::gui::PumpPending();
    EXPECT_EQ(Global->ExeReportDlg, nullptr);
}

TEST_F(ExeReports, WithoutReuseEachReportHasItsWindow)
{
    CExeReportDlg* a = Report(L"SELL 100 IBM", false);
    CExeReportDlg* b = Report(L"SELL 200 IBM", false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b);
    ASSERT_EQ(Global->ExeReportDlgs.size(), 2u);
    EXPECT_EQ(Global->ExeReportDlg, nullptr);
    Click(*a, IDCANCEL);
    qel::gui::PumpPending();
    ASSERT_EQ(Global->ExeReportDlgs.size(), 1u);
    EXPECT_EQ(Global->ExeReportDlgs[0], b);
    // Here the entry must go with the call itself, so no messages are pumped before the check.
    b->DestroyWindow();
    EXPECT_TRUE(Global->ExeReportDlgs.empty());
}

TEST_F(ExeReports, IconsColoursAndSides)
{
    // The first two cases have icon and colour translated, the third passes through unchanged. A
    // COLORREF holds blue, green and red from the high byte down, so 0xFF8000 is red 0, green 128,
    // blue 255 and becomes the darker red 0, green 114, blue 198.
    struct Case {
        int icon;
        COLORREF colour;
        int wantIcon;
        COLORREF wantColour;
    };
    const Case cases[] = {
        {199, 0xFF8000, 32515, 0xC67200},
        {170, 0x40FFFF, 32516, 0x006060},
        {32513, 0x123456, 32513, 0x123456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        CExeReportDlg* report = Report(L"x", false, c.icon, c.colour);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->IconId(), c.wantIcon);
        EXPECT_EQ(report->Colour(), c.wantColour);
        report->DestroyWindow();
    }
    EXPECT_EQ(CExeReportDlg::SideColour(L'B'), RGB(88, 184, 254));
    EXPECT_EQ(CExeReportDlg::SideColour(L'T'), RGB(255, 80, 255));
    EXPECT_EQ(CExeReportDlg::SideColour(L'S'), RGB(255, 72, 72));
    EXPECT_EQ(CExeReportDlg::SideColour(L'C'), RGB(230, 230, 230));
}

TEST_F(ExeReports, AlertBoxesAreModalDisableTheWindowsAndAreSuppressedDuringABatch)
{
    // A frame deletes itself when its window goes.
    auto* main = new CFrameWnd;
    ASSERT_TRUE(main->Create(nullptr, L"Main"));
    Global->MainWnd = main->GetSafeHwnd();
    CWnd* owner = main;

    // With the flag set the call has to return at once. No timer is running yet, so a box shown
    // here would have nothing to close it.
    Global->SuppressAlerts = true;
    Global->ShowAlertBox(nullptr, owner, L"Alert", L"Risk limit", L"", 199);
    EXPECT_EQ(Global->ModalDialog, nullptr);
    Global->SuppressAlerts = false;

    // Starts as true, so the check below passes only if the callback ran and saw the main window
    // disabled. It is static because the callback cannot capture.
    static bool enabledMeanwhile = true;
    static CGlobal* global = nullptr;
    global = Global.get();
    SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR id, DWORD) {
        CDialog* up = global->ModalDialog;
        if (up == nullptr || up->GetSafeHwnd() == nullptr)
            return;
        KillTimer(nullptr, id);
        enabledMeanwhile = ::IsWindowEnabled(global->MainWnd) != FALSE;
        auto* report = static_cast<CExeReportDlg*>(up);
        EXPECT_FALSE(report->IsMultiReport());
        EXPECT_EQ(report->Colour(), static_cast<COLORREF>(-1));
        EXPECT_EQ(report->IconId(), 32515);
        Click(*up, IDOK);
    });
    Global->ShowAlertBox(nullptr, owner, L"Alert", L"Risk limit", L"", 199);
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_TRUE(::IsWindowEnabled(main->GetSafeHwnd()));
    EXPECT_EQ(Global->ModalDialog, nullptr);
    // No owner: nothing shown.
    Global->ShowAlertBox(nullptr, nullptr, L"Alert", L"x", L"", 170);
    EXPECT_EQ(Global->GetMessageOwner(nullptr, owner), owner);
    // Cleared before the frame goes, so that the global object is not left with the handle of a
    // destroyed window.
    Global->MainWnd = nullptr;
    main->DestroyWindow();
}

TEST_F(ExeReports, ALossLimitAlertSaysItsVerdictAfterTheLimitText)
{
    auto* main = new CFrameWnd;
    ASSERT_TRUE(main->Create(nullptr, L"Main"));
    Global->MainWnd = main->GetSafeHwnd();
    CAcctItem acct;
    acct.Acct = "ACC1";
    // With N the order goes on despite the breach: the call returns true and the alert ends with
    // "has continued processing".
    acct.MaxLossAction = 'N';
    COrderMsg order;
    order.Acct = "ACC1";
    order.Sym = "IBM";
    order.Side = 'B';
    order.Qty = 100;
    order.Dest = "NSDQ";
    order.PriceType = 1; // market
    order.Tif = 'D';
    order.AddReason(MsgReasons::Create);
    static CGlobal* global = nullptr;
    static std::wstring message;
    global = Global.get();
    // The static outlives the test, so it is emptied first; on a repeated run an old text could
    // otherwise pass for a new one.
    message.clear();
    SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR id, DWORD) {
        CDialog* up = global->ModalDialog;
        if (up == nullptr || up->GetSafeHwnd() == nullptr)
            return;
        KillTimer(nullptr, id);
        auto* report = static_cast<CExeReportDlg*>(up);
        message = report->Message().Std();
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        folder = folder.substr(0, folder.rfind('/') + 1);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(up->GetSafeHwnd(),
                                              qel::Utf8ToWide((folder + "loss-limit-alert.png").c_str())));
        Click(*up, IDOK);
    });
    EXPECT_TRUE(Global->ApplyOrderLimitBreach(order, acct, nullptr, main,
                                              L"The maximimum loss for account ACC1 has been exceeded: ($1,500.00).  ",
                                              CString(), 0, 0));
    // The verdict follows the limit text directly. The two blanks that part the sentences are the
    // ones at the end of the text passed in.
    EXPECT_EQ(message, L"The maximimum loss for account ACC1 has been exceeded: ($1,500.00).  "
                       L"The following order has continued processing:");
    Global->MainWnd = nullptr;
    main->DestroyWindow();
}

TEST_F(ExeReports, AReportWithoutOrderTextAndItsPicture)
{
    CExeReportDlg* plain = Report(L"", false);
    ASSERT_NE(plain, nullptr);
    CWnd* order = plain->GetDlgItem(IDC_EXEREPORT_ORDER);
    ASSERT_NE(order, nullptr);
    // With an empty order text the control still exists but is hidden, hence the separate check
    // for null above.
    EXPECT_FALSE(order->IsWindowVisible());
    plain->DestroyWindow();

    CExeReportDlg* report = Report(L"BUY 100 IBM @ 10.25 DAY", false);
    ASSERT_NE(report, nullptr);
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    const std::string picture = folder + "exe-report.png";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(report->GetSafeHwnd(), qel::Utf8ToWide(picture.c_str())));
    report->DestroyWindow();
}

} // namespace
