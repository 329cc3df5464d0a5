// Dialogs from templates: layout in dialog units, the modal loop answered
// by the test, the keyboard interface, data exchange and message boxes.
#include "GuiTest.h"
#include "TestResourceIds.h"

#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/StdCtrl.h"

#include <functional>
#include <memory>

namespace {

// The order dialog of TestResources.rc with its members.
class COrderDlg : public CDialog {
public:
    // Names the template; the window itself is made later by DoModal or Create, so tests can
    // change the members first.
    COrderDlg() : CDialog(IDD_ORDER) {}

    // The starting values are the ones the tests expect to see in the controls. m_aon is a check
    // state, while m_tif and m_side are positions that count from 0: m_tif 1 is the second radio
    // button and m_side 0 is "Buy".
    CString m_symbol = L"IBM";
    int m_qty = 100;
    double m_price = 12.5;
    UINT m_display = 7;
    int m_aon = 1;
    int m_tif = 1;
    int m_side = 0;
    CString m_route = L"ARCA";
    // The step a test wants to run inside the modal loop. It has to end the dialog itself,
    // directly or through a key or message, or DoModal does not return.
    std::function<void(COrderDlg&)> onShown;
    int initCalls = 0;

protected:
    // Runs in both directions: UpdateData(FALSE) fills the controls and UpdateData(TRUE) reads
    // them. A failure breaks off the exchange at that point, so members listed earlier already
    // hold new values and later ones keep their old ones.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_SYMBOL, m_symbol);
        // A check has to follow the exchange of its own control directly, because a failed check
        // puts the focus on the control exchanged last.
        DDV_MaxChars(pDX, m_symbol, 8);
        DDX_Text(pDX, IDC_QTY, m_qty);
        DDV_MinMaxInt(pDX, m_qty, 1, 1000000);
        DDX_Text(pDX, IDC_PRICE, m_price);
        // An unsigned member, so this control refuses negative numbers where the quantity edit
        // would read them.
        DDX_Text(pDX, IDC_NOTE, m_display);
        DDX_Check(pDX, IDC_AON, m_aon);
        // Names the first button of the group; the member receives the position of the checked one
        // within it.
        DDX_Radio(pDX, IDC_DAY, m_tif);
        DDX_CBIndex(pDX, IDC_SIDE, m_side);
        DDX_CBString(pDX, IDC_ROUTE, m_route);
    }

    BOOL OnInitDialog() override
    {
        ++initCalls;
        // The lists are filled before the base class is called, because the base call runs the
        // exchange that selects by position and by text. With empty lists there would be nothing
        // to select.
        for (const wchar_t* side : {L"Buy", L"Sell", L"Short"})
            SendDlgItemMessage(IDC_SIDE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(side));
        for (const wchar_t* route : {L"ARCA", L"BATS", L"NSDQ"})
            SendDlgItemMessage(IDC_ROUTE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(route));
        return CDialog::OnInitDialog();
    }

    // The test's step runs once the modal loop has shown the dialog and gone idle.
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM)
    {
        // The flag is set before the step runs: a step may pump messages, which can bring the
        // dialog back here, and the step must not start twice.
        if (onShown && !m_stepped) {
            m_stepped = true;
            onShown(*this);
        }
        return 0;
    }
    bool m_stepped = false;
    DECLARE_MESSAGE_MAP()
};

// Hooks the idle message that the modal loop sends to the dialog; without the entry onShown would
// never run.
BEGIN_MESSAGE_MAP(COrderDlg, CDialog)
    ON_MESSAGE(WM_KICKIDLE, &COrderDlg::OnKickIdle)
END_MESSAGE_MAP()

CString TextOf(CWnd& dlg, int id)
{
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
}

class DialogTest : public GuiTest {
protected:
    // Message boxes are answered from a queue that outlives the test, so unused answers and unread
    // records are dropped here.
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        GuiTest::TearDown();
    }
};

TEST_F(DialogTest, AModalDialogIsLaidOutInDialogUnitsOfItsFontAndEndsWithEnter)
{
    COrderDlg dlg;
    SIZE base{};
    RECT symbol{}, ok{}, client{};
    bool visible = false;
    int focusAtStart = 0;
    // All measuring happens inside the step, since the windows are gone once DoModal returns.
    dlg.onShown = [&](COrderDlg& d) {
        visible = d.IsWindowVisible() != FALSE;
        focusAtStart = ::GetDlgCtrlID(::GetFocus());
        // The base units come from the font the dialog really uses, so the expected positions
        // below hold whatever font the system supplies.
        base = qel::gui::GetFontDialogBaseUnits(reinterpret_cast<HFONT>(d.SendMessage(WM_GETFONT)));
        d.GetDlgItem(IDC_SYMBOL)->GetWindowRect(&symbol);
        // GetWindowRect gives screen coordinates, while the template counts from the client area's
        // corner.
        d.ScreenToClient(&symbol);
        d.GetDlgItem(IDOK)->GetWindowRect(&ok);
        d.ScreenToClient(&ok);
        d.GetClientRect(&client);
        d.SetDlgItemText(IDC_SYMBOL, L"MSFT");
        // The blanks around the number must not keep it from being read as 250.
        d.SetDlgItemText(IDC_QTY, L" 250 ");
        // Enter in an edit presses the default button.
        qel::gui::SimulateKeyStroke(VK_RETURN, 0, L"\r");
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);

    EXPECT_TRUE(visible);
    // The first control with WS_TABSTOP has the focus.
    EXPECT_EQ(focusAtStart, IDC_SYMBOL);
    // 8 point MS Shell Dlg at 96 dots an inch: a plausible average character.
    EXPECT_GE(base.cx, 5);
    EXPECT_LE(base.cx, 8);
    EXPECT_GE(base.cy, 12);
    EXPECT_LE(base.cy, 16);
    // Horizontal units are quarters of the base width and vertical ones eighths of the base
    // height. With a base of 6 by 13, left is 40 * 6 / 4 = 60 and top is 7 * 13 / 8 = 11.4,
    // rounded to 11.
    EXPECT_EQ(symbol.left, MulDiv(40, base.cx, 4));
    EXPECT_EQ(symbol.top, MulDiv(7, base.cy, 8));
    EXPECT_EQ(symbol.right, MulDiv(100, base.cx, 4));
    EXPECT_EQ(symbol.bottom, MulDiv(19, base.cy, 8));
    EXPECT_EQ(ok.left, MulDiv(75, base.cx, 4));
    EXPECT_EQ(ok.bottom, MulDiv(88, base.cy, 8));
    EXPECT_EQ(client.right, MulDiv(186, base.cx, 4));
    EXPECT_EQ(client.bottom, MulDiv(95, base.cy, 8));

    EXPECT_EQ(dlg.m_symbol, L"MSFT");
    EXPECT_EQ(dlg.m_qty, 250);
    EXPECT_EQ(dlg.initCalls, 1);
    // The dialog object outlives its window, and its handle is cleared when the window goes.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(DialogTest, EscapeCancelsAndEndDialogTakesAnyCode)
{
    COrderDlg cancelled;
    // The key is just simulated here; the modal loop handles it after the step and turns it into
    // Cancel.
    cancelled.onShown = [](COrderDlg&) { qel::gui::SimulateKeyStroke(VK_ESCAPE, 0, L"\x1b"); };
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    // Cancel keeps the members as they were.
    EXPECT_EQ(cancelled.m_symbol, L"IBM");

    COrderDlg ended;
    // The code given to EndDialog comes back from DoModal unchanged, even if it is no button's ID.
    ended.onShown = [](COrderDlg& d) { d.EndDialog(4242); };
    EXPECT_EQ(ended.DoModal(), 4242);

    COrderDlg closed;
    closed.onShown = [](COrderDlg& d) { d.SendMessage(WM_CLOSE); };
    EXPECT_EQ(closed.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, DataExchangeRoundTripsEveryKindOfControl)
{
    COrderDlg dlg;
    struct Seen {
        CString symbol, qty, price, display, route;
        UINT aon = 0, day = 0, gtc = 0;
        // Starts at -2 because CB_ERR is -1: a step that never ran can be told from a list without
        // a selection.
        LRESULT side = -2;
    } seen;
    dlg.m_tif = 1;
    dlg.m_side = 2;
    // Not a full entry of the list, so the exchange has to find the route by its beginning.
    dlg.m_route = L"NS";
    dlg.onShown = [&](COrderDlg& d) {
        seen.symbol = TextOf(d, IDC_SYMBOL);
        seen.qty = TextOf(d, IDC_QTY);
        seen.price = TextOf(d, IDC_PRICE);
        seen.display = TextOf(d, IDC_NOTE);
        seen.aon = d.IsDlgButtonChecked(IDC_AON);
        seen.day = d.IsDlgButtonChecked(IDC_DAY);
        seen.gtc = d.IsDlgButtonChecked(IDC_GTC);
        seen.side = d.SendDlgItemMessage(IDC_SIDE, CB_GETCURSEL);
        seen.route = TextOf(d, IDC_ROUTE);
        // The user changes every control.
        d.SetDlgItemText(IDC_SYMBOL, L"QQQ");
        d.SetDlgItemText(IDC_QTY, L"-30");
        d.SetDlgItemText(IDC_PRICE, L"1e3");
        d.SetDlgItemText(IDC_NOTE, L"42");
        // The box starts checked, so one click clears it.
        d.SendDlgItemMessage(IDC_AON, BM_CLICK);
        d.SendDlgItemMessage(IDC_IOC, BM_CLICK);
        d.SendDlgItemMessage(IDC_SIDE, CB_SETCURSEL, 1);
        d.SetDlgItemText(IDC_ROUTE, L"EDGX");
        // Turns the result of the exchange into the dialog's code, so the test can see the failure
        // from outside.
        d.EndDialog(d.UpdateData(TRUE) ? IDOK : IDABORT);
    };
    // Queued before DoModal, because the range message opens while the exchange is running inside
    // the step.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDABORT); // -30 is out of range
    EXPECT_EQ(seen.symbol, L"IBM");
    EXPECT_EQ(seen.qty, L"100");
    EXPECT_EQ(seen.price, L"12.5");
    EXPECT_EQ(seen.display, L"7");
    EXPECT_EQ(seen.aon, 1u);
    EXPECT_EQ(seen.day, 0u);
    EXPECT_EQ(seen.gtc, 1u);
    EXPECT_EQ(seen.side, 2);
    // "NS" selects the first route that begins with it.
    EXPECT_EQ(seen.route, L"NSDQ");
    // The range check stops the exchange at the quantity with a message.
    EXPECT_EQ(dlg.m_symbol, L"QQQ");
    // The number is stored first and checked afterwards, so the member keeps the refused value.
    EXPECT_EQ(dlg.m_qty, -30);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Enter an integer between 1 and 1000000.");
    // The price comes after the quantity in the exchange and was never reached, although its edit
    // held "1e3".
    EXPECT_EQ(dlg.m_price, 12.5);

    // The same changes with a quantity in range, this time through OnOK, which runs the exchange
    // and closes the dialog when it succeeds.
    COrderDlg fixed;
    fixed.onShown = [](COrderDlg& d) {
        d.SetDlgItemText(IDC_QTY, L"30");
        d.SetDlgItemText(IDC_PRICE, L"1e3");
        d.SendDlgItemMessage(IDC_AON, BM_CLICK);
        d.SendDlgItemMessage(IDC_IOC, BM_CLICK);
        d.SendDlgItemMessage(IDC_SIDE, CB_SETCURSEL, 1);
        d.SetDlgItemText(IDC_ROUTE, L"EDGX");
        d.OnOK();
    };
    ASSERT_EQ(fixed.DoModal(), IDOK);
    EXPECT_EQ(fixed.m_qty, 30);
    EXPECT_EQ(fixed.m_price, 1000.0);
    EXPECT_EQ(fixed.m_aon, 0);
    // The third button of the group, IDC_IOC, has position 2.
    EXPECT_EQ(fixed.m_tif, 2);
    EXPECT_EQ(fixed.m_side, 1);
    EXPECT_EQ(fixed.m_route, L"EDGX");
}

TEST_F(DialogTest, TextThatIsNoNumberIsRefusedWithTheStandardMessage)
{
    struct Case {
        const char* what;
        int control;
        const wchar_t* text;
        const wchar_t* message; // nullptr: accepted
    };
    // The limits lie just where parsing stops: 99999999999 exceeds the largest int, 2147483647,
    // and "ABCDEFGHI" is nine characters against the eight allowed. "+2.5e-1" shows that a sign
    // and an exponent are part of a number.
    const Case cases[] = {
        {"blanks around an integer", IDC_QTY, L"  42  ", nullptr},
        {"trailing letters", IDC_QTY, L"42x", L"Enter an integer."},
        {"empty integer", IDC_QTY, L"", L"Enter an integer."},
        {"integer beyond int", IDC_QTY, L"99999999999", L"Enter an integer."},
        {"negative unsigned", IDC_NOTE, L"-1", L"Enter a positive integer."},
        {"decimal comma", IDC_PRICE, L"12,5", L"Enter a number."},
        {"signed exponent", IDC_PRICE, L"+2.5e-1", nullptr},
        {"too long a symbol", IDC_SYMBOL, L"ABCDEFGHI", L"Enter no more than 8 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh dialog for each case, so that the bad text of one cannot affect the next.
        COrderDlg dlg;
        int focus = 0;
        BOOL ok = FALSE;
        dlg.onShown = [&](COrderDlg& d) {
            d.SetDlgItemText(c.control, c.text);
            // An answer is queued for accepted texts too, where no box opens; the leftover is
            // cleared after DoModal.
            qel::gui::QueueMessageBoxAnswer(IDOK);
            ok = d.UpdateData(TRUE);
            // Read before EndDialog, while the control that was refused still has the focus.
            focus = ::GetDlgCtrlID(::GetFocus());
            d.EndDialog(IDCANCEL);
        };
        dlg.DoModal();
        qel::gui::ClearMessageBoxAnswers();
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        if (c.message == nullptr) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        EXPECT_FALSE(ok);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
        // The control that failed gets the focus back.
        EXPECT_EQ(focus, c.control);
    }
}

TEST_F(DialogTest, TabOrderFollowsTheTemplateAndSkipsWhatCannotTakeTheFocus)
{
    COrderDlg dlg;
    std::vector<int> order;
    std::vector<int> group;
    dlg.onShown = [&](COrderDlg& d) {
        // The price edit is disabled so that the walk has a control to pass over.
        d.GetDlgItem(IDC_PRICE)->EnableWindow(FALSE);
        HWND start = ::GetNextDlgTabItem(d.m_hWnd, nullptr, FALSE);
        HWND h = start;
        // Follows the tab order until it is back at the start. The limit of 20 ends the walk if it
        // never gets there, and the comparison below then fails instead of the test hanging.
        do {
            order.push_back(::GetDlgCtrlID(h));
            h = ::GetNextDlgTabItem(d.m_hWnd, h, FALSE);
        } while (h != start && order.size() < 20);
        // Shift+Tab goes back from the first to the last.
        order.push_back(::GetDlgCtrlID(::GetNextDlgTabItem(d.m_hWnd, start, TRUE)));
        HWND r = d.GetDlgItem(IDC_DAY)->m_hWnd;
        // Four steps over three buttons, so the last one shows that the group wraps round to its
        // start.
        for (int i = 0; i < 4; ++i) {
            group.push_back(::GetDlgCtrlID(r));
            r = ::GetNextDlgGroupItem(d.m_hWnd, r, FALSE);
        }
        d.EndDialog(IDCANCEL);
    };
    dlg.DoModal();
    // IDC_PRICE is left out as disabled, and the radio group appears once, through IDC_DAY.
    // IDCANCEL stands twice: as the end of the walk and as the control before the first one.
    const std::vector<int> wantOrder{IDC_SYMBOL, IDC_QTY, IDC_AON, IDC_DAY, IDC_SIDE, IDC_ROUTE, IDOK, IDCANCEL, IDCANCEL};
    EXPECT_EQ(order, wantOrder);
    const std::vector<int> wantGroup{IDC_DAY, IDC_GTC, IDC_IOC, IDC_DAY};
    EXPECT_EQ(group, wantGroup);
}

TEST_F(DialogTest, TabAndArrowsMoveTheFocusTheWayTheDialogManagerDoes)
{
    COrderDlg dlg;
    std::vector<int> focus;
    UINT gtcChecked = 0;
    dlg.onShown = [&](COrderDlg& d) {
        focus.push_back(::GetDlgCtrlID(::GetFocus()));
        qel::gui::SimulateKeyStroke(VK_TAB, 0, L"\t");
        // The key has to be dispatched before the focus is read, so each stroke is followed by a
        // pump.
        qel::gui::PumpPending();
        focus.push_back(::GetDlgCtrlID(::GetFocus()));
        qel::gui::SimulateKeyStroke(VK_TAB, qel::gui::kInputShift, L"\t");
        qel::gui::PumpPending();
        focus.push_back(::GetDlgCtrlID(::GetFocus()));
        // Arrows walk a radio group and check the button they reach.
        d.GotoDlgCtrl(d.GetDlgItem(IDC_DAY));
        qel::gui::SimulateKeyStroke(VK_DOWN);
        qel::gui::PumpPending();
        focus.push_back(::GetDlgCtrlID(::GetFocus()));
        // The group started with IDC_GTC checked, but the focus was put on IDC_DAY first, so the
        // arrow has a step to make.
        gtcChecked = d.IsDlgButtonChecked(IDC_GTC);
        d.EndDialog(IDCANCEL);
    };
    dlg.DoModal();
    const std::vector<int> want{IDC_SYMBOL, IDC_QTY, IDC_SYMBOL, IDC_GTC};
    EXPECT_EQ(focus, want);
    EXPECT_EQ(gtcChecked, 1u);
}

TEST_F(DialogTest, TheDefaultButtonCanMoveAndADisabledOneIsNotPressed)
{
    COrderDlg dlg;
    DWORD defBefore = 0, defAfter = 0;
    int pressedCancel = 0;
    dlg.onShown = [&](COrderDlg& d) {
        // The result packs two things: the button's ID in the low word and DC_HASDEFID in the high
        // word.
        defBefore = d.GetDefID();
        d.SetDefID(IDCANCEL);
        defAfter = d.GetDefID();
        // Enter now means Cancel; with Cancel disabled nothing happens.
        d.GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
        d.GotoDlgCtrl(d.GetDlgItem(IDC_SYMBOL));
        qel::gui::SimulateKeyStroke(VK_RETURN, 0, L"\r");
        qel::gui::PumpPending();
        // Stays 0 while the dialog is still up, which means that Enter did not press the disabled
        // button.
        pressedCancel = d.m_hWnd && d.IsWindowVisible() ? 0 : 1;
        // A code no button uses, so the result shows that this call ended the dialog.
        d.EndDialog(77);
    };
    EXPECT_EQ(dlg.DoModal(), 77);
    EXPECT_EQ(defBefore, static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));
    EXPECT_EQ(defAfter, static_cast<DWORD>(MAKELONG(IDCANCEL, DC_HASDEFID)));
    EXPECT_EQ(pressedCancel, 0);
}

TEST_F(DialogTest, ControlsNotifyTheirDialogButNotWhileDataIsExchanged)
{
    // Logs the notifications that reach the dialog as pairs of control and code, then passes them
    // on so that the dialog behaves as usual.
    class CNotifyDlg : public COrderDlg {
    public:
        std::vector<std::pair<int, int>> notes;
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
        {
            // WM_COMMAND carries the code in the high word and the control's ID in the low word; a
            // non-zero lParam is the control's window, which leaves out menus and accelerators.
            const int code = HIWORD(wParam);
            // The focus notifications are not what this test is about.
            if (lParam != 0 && code != EN_SETFOCUS && code != EN_KILLFOCUS)
                notes.emplace_back(LOWORD(wParam), code);
            return COrderDlg::OnCommand(wParam, lParam);
        }
    } dlg;
    size_t afterInit = 0;
    dlg.onShown = [&](COrderDlg& d) {
        // The cast holds because the step receives the very object DoModal was called on. What was
        // logged up to here came from the initial filling.
        afterInit = static_cast<CNotifyDlg&>(d).notes.size();
        d.SetDlgItemText(IDC_SYMBOL, L"X");
        d.SendDlgItemMessage(IDC_AON, BM_CLICK);
        d.EndDialog(IDCANCEL);
    };
    dlg.DoModal();
    // UpdateData(FALSE) filled the edits without a word.
    EXPECT_EQ(afterInit, 0u);
    // Setting the text of an edit reports twice, EN_UPDATE before EN_CHANGE, and a click on the
    // check box reports once.
    const std::vector<std::pair<int, int>> want{{IDC_SYMBOL, EN_UPDATE}, {IDC_SYMBOL, EN_CHANGE}, {IDC_AON, BN_CLICKED}};
    EXPECT_EQ(dlg.notes, want);
}

TEST_F(DialogTest, AModelessDialogLivesBesideTheProgram)
{
    COrderDlg dlg;
    // Create returns at once with the controls already filled by OnInitDialog; there is no modal
    // loop, so onShown is not used.
    ASSERT_TRUE(dlg.Create(IDD_ORDER));
    EXPECT_FALSE(dlg.IsWindowVisible()); // the template has no WS_VISIBLE
    dlg.ShowWindow(SW_SHOW);
    Pump();
    EXPECT_EQ(TextOf(dlg, IDC_SYMBOL), L"IBM");
    dlg.SetDlgItemText(IDC_SYMBOL, L"AAPL");
    // The message a click on OK would send. For a modeless dialog this reads the controls and
    // hides the window but leaves it in existence, so DestroyWindow is still needed.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(dlg.GetDlgItem(IDOK)->m_hWnd));
    EXPECT_EQ(dlg.m_symbol, L"AAPL");
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_TRUE(dlg.DestroyWindow());
}

TEST_F(DialogTest, AMessageBoxIsAnsweredByTheTestAndRecordsWhatItShowed)
{
    // Answers are used in the order they were queued: IDNO for the first box and IDRETRY for the
    // second.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    qel::gui::QueueMessageBoxAnswer(IDRETRY);
    EXPECT_EQ(AfxMessageBox(L"Cancel all open orders?", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox(nullptr, L"Connection lost.", L"Manager", MB_RETRYCANCEL | MB_ICONSTOP), IDRETRY);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, L"Cancel all open orders?");
    // The class library gives a question its icon.
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(boxes[0].answer, IDNO);
    EXPECT_EQ(boxes[1].caption, L"Manager");
    EXPECT_EQ(boxes[1].answer, IDRETRY);
    // Taking the records has emptied them, so a second call finds none.
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
}

TEST_F(DialogTest, WhileAModalDialogIsUpClicksOnOtherWindowsAreEaten)
{
    CLogWnd other;
    other.only = {WM_LBUTTONDOWN, WM_MOUSEACTIVATE};
    // The window covers x 500 to 700 and y 400 to 550, so a click at (600, 470) falls well inside
    // it.
    ASSERT_TRUE(CreateTop(other, 500, 400, 200, 150, WS_POPUP | WS_VISIBLE));
    Pump();
    COrderDlg dlg;
    HWND activeAfterClick = nullptr;
    dlg.onShown = [&](COrderDlg& d) {
        qel::gui::SimulateClick(POINT{600, 470});
        qel::gui::PumpPending();
        activeAfterClick = ::GetActiveWindow();
        d.EndDialog(IDOK);
    };
    dlg.DoModal();
    EXPECT_EQ(other.Count(WM_LBUTTONDOWN), 0);
    // Not even the activation request arrives, so the click cannot bring the window to the front
    // either.
    EXPECT_EQ(other.Count(WM_MOUSEACTIVATE), 0);
    EXPECT_NE(activeAfterClick, other.m_hWnd);
    // Once the dialog is gone the window takes clicks again.
    qel::gui::SimulateClick(POINT{600, 470});
    Pump();
    EXPECT_EQ(other.Count(WM_LBUTTONDOWN), 1);
}

// A window that watches the keys its pre-translation sees, as a frame's key
// filters (hot keys) do.
class CKeyFilterWnd : public CWnd {
public:
    int keys = 0;
    // Counts and returns FALSE, so the key goes on its way and the filter does not alter what the
    // test observes.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
            ++keys;
        return FALSE;
    }
};

TEST_F(DialogTest, EveryKeyForAModalDialogEndsAtTheDialogAndNotInItsOwner)
{
    CKeyFilterWnd owner;
    ASSERT_TRUE(CreateTop(owner, 40, 40, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    Pump();
    COrderDlg dlg;
    // Makes the window the dialog's owner, which the dialog disables while it is up.
    dlg.m_pParentWnd = &owner;
    CString typed;
    // Starts at -1, so a 0 afterwards proves that the step ran and counted no keys.
    int ownerKeys = -1;
    bool ownerEnabled = true;
    dlg.onShown = [&](COrderDlg& d) {
        ownerEnabled = owner.IsWindowEnabled() != FALSE;
        CWnd* symbol = d.GetDlgItem(IDC_SYMBOL);
        symbol->SetFocus();
        // Selects the whole text, so the typed letters replace "IBM" instead of joining it.
        symbol->SendMessage(EM_SETSEL, 0, -1);
        for (const wchar_t* c : {L"M", L"S", L"F", L"T"})
            qel::gui::SimulateKeyStroke(static_cast<UINT>(*c), 0, c);
        qel::gui::PumpPending();
        symbol->GetWindowText(typed);
        ownerKeys = owner.keys;
        d.EndDialog(IDOK);
    };
    dlg.DoModal();
    EXPECT_EQ(typed, L"MSFT");
    EXPECT_EQ(ownerKeys, 0) << "the owner's key filter saw keys meant for the dialog";
    EXPECT_FALSE(ownerEnabled);
    // Leaving the modal loop enables the owner again and makes it the active window.
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(::GetActiveWindow(), owner.m_hWnd);
}

TEST_F(DialogTest, AWindowActivatedAgainGivesTheFocusBackToTheControlThatHadIt)
{
    // Frames delete themselves when they go (the fixture destroys them).
    auto* firstFrame = new CFrameWnd;
    auto* secondFrame = new CFrameWnd;
    CFrameWnd& first = *firstFrame;
    CFrameWnd& second = *secondFrame;
    ASSERT_TRUE(first.Create(nullptr, L"First", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 320, 220)));
    ASSERT_TRUE(second.Create(nullptr, L"Second", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(360, 20, 660, 220)));
    auto* edits = new CEdit[3]; // the frames' children, deleted after them
    // Holds the edits until the end of the test, so the CEdit objects are still alive when the
    // frames destroy their windows.
    std::unique_ptr<CEdit[]> owned(edits);
    CEdit& a1 = edits[0];
    CEdit& a2 = edits[1];
    CEdit& b1 = edits[2];
    ASSERT_TRUE(a1.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 110, 30), &first, 101));
    ASSERT_TRUE(a2.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 40, 110, 60), &first, 102));
    ASSERT_TRUE(b1.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 110, 30), &second, 101));
    first.SetActiveWindow();
    // The second edit is chosen, not the first, so that finding it again later cannot be put down
    // to the tab order.
    a2.SetFocus();
    Pump();
    second.SetActiveWindow();
    b1.SetFocus();
    Pump();
    // Makes sure the focus has really left the first frame, otherwise the check after reactivation
    // would prove nothing.
    ASSERT_EQ(::GetFocus(), b1.m_hWnd);
    first.SetActiveWindow();
    Pump();
    EXPECT_EQ(::GetFocus(), a2.m_hWnd);
    second.SetActiveWindow();
    Pump();
    EXPECT_EQ(::GetFocus(), b1.m_hWnd);
    // A control gone (or hidden) meanwhile leaves the focus to the window.
    a2.ShowWindow(SW_HIDE);
    // The first frame still remembers a2, but a hidden control cannot take the focus, so the frame
    // keeps it for itself.
    first.SetActiveWindow();
    Pump();
    EXPECT_EQ(::GetFocus(), first.m_hWnd);
    first.DestroyWindow();
    second.DestroyWindow();
}

} // namespace
