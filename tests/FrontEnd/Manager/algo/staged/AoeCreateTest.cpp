/*
 * Checks the rules behind the create dialog and then the dialog itself. The first three tests call
 * functions that need no open window: the input check, the division of a quantity into splits, the
 * side colours and the stepping of the split count. The last one runs the real modal dialog and
 * drives it from inside its message loop, through a message that the test subclass posts to
 * itself. It enters a symbol that is refused, corrects it, and then reads the accepted values from
 * the dialog object.
 */
#include "FrontEnd/Manager/algo/staged/AoeCreateOrderDlg.h"

#include "../../trading/PeerWindowSupport.h"

#include "Platform/Core/Convert.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// Lies in the WM_APP range, which Windows leaves to applications, so no system message can start
// the test step by accident.
constexpr UINT Shown = WM_APP + 77;

// The dialog with a step of the test run once it shows.
class CTestedCreateDlg : public CAoeCreateOrderDlg {
public:
    using CAoeCreateOrderDlg::CAoeCreateOrderDlg;
    // Runs inside DoModal, so it has to end the dialog itself or the test never returns.
    std::function<void(CTestedCreateDlg&)> onShown;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CAoeCreateOrderDlg::OnInitDialog();
        // Posted rather than sent, so the step runs from the message loop after OnInitDialog has
        // returned.
        PostMessage(Shown);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == Shown && onShown) {
            onShown(*this);
            return 0;
        }
        return CAoeCreateOrderDlg::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST(AoeCreate, TheFirstFailingCheckSpeaks)
{
    struct Case {
        const char* what;
        aoe::CreateValues values;
        const wchar_t* text;
        // The id of the control that should receive the focus, or 0 when the values pass.
        unsigned focus;
    };
    // The order of the checks matters where a row breaks two rules: mode 1 with no file and 0
    // splits reports the missing file. In mode 0 a path is ignored and the splits must be given,
    // while in mode 1 with a file 0 splits pass.
    const Case cases[] = {
        {"whole", {L"IBM", L"BUY", 1000, 3, 0, L""}, L"", 0},
        {"no side", {L"IBM", L"", 1000, 3, 0, L""}, L"Please select a side.", 1253},
        {"no symbol", {L"", L"BUY", 1000, 3, 0, L""}, L"Please enter a symbol.", 1093},
        {"no quantity", {L"IBM", L"BUY", 0, 3, 0, L""}, L"Please enter a total quantity.", 1254},
        {"a template without its file, even with 0 splits", {L"IBM", L"BUY", 100, 0, 1, L""},
         L"Please select a template.", 1365},
        {"0 splits", {L"IBM", L"BUY", 100, 0, 0, L"t.txt"}, L"Please enter number of strategies.", 1270},
        {"a template ignores the splits", {L"IBM", L"BUY", 100, 0, 1, L"t.txt"}, L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unsigned focus = 0;
        EXPECT_EQ(aoe::CheckCreateValues(c.values, focus), c.text);
        EXPECT_EQ(focus, c.focus);
    }
}

TEST(AoeCreate, TheFirstSplitTakesTheRemainder)
{
    // 1000 / 3 is 333 with 1 left over, so the first share is 334 and the sum stays 1000. A count
    // of 0 or less gives no shares instead of a division by zero.
    EXPECT_EQ(aoe::SplitShares(1000, 3), (std::vector<int>{334, 333, 333}));
    EXPECT_EQ(aoe::SplitShares(10, 1), (std::vector<int>{10}));
    EXPECT_TRUE(aoe::SplitShares(10, 0).empty());
    EXPECT_TRUE(aoe::SplitShares(10, -2).empty());
}

TEST(AoeCreate, SideColoursAndSplitsSteps)
{
    struct Side {
        const wchar_t* side;
        COLORREF back, text;
    };
    for (const Side& c : {Side{L"BUY", RGB(0, 0, 255), RGB(255, 255, 255)}, Side{L"BUY CVR", RGB(0, 0, 255), RGB(255, 255, 255)},
                          Side{L"SELL", RGB(255, 0, 0), RGB(255, 255, 255)}, Side{L"SSHRT", RGB(192, 0, 192), RGB(255, 255, 255)},
                          Side{L"", RGB(24, 24, 24), RGB(230, 230, 230)}}) {
        COLORREF back = 0, text = 0;
        CAoeCreateOrderDlg::SideColors(c.side, back, text);
        EXPECT_EQ(back, c.back) << CStringA(c.side).GetString();
        EXPECT_EQ(text, c.text) << CStringA(c.side).GetString();
    }
    struct Step {
        const wchar_t* text;
        int delta, result;
    };
    // The leading number counts and the rest of the text is ignored, so "3x" steps down to 2. The
    // bounds apply after the step: "-5" up is -4 and becomes 0, and "99999999999" down is still
    // too large, so it ends at 2147483647 and not one below it.
    for (const Step& c : {Step{L" 3 ", 1, 4}, Step{L"3x", -1, 2}, Step{L"", 1, 1}, Step{L"0", -1, 0}, Step{L"1", -1, 0},
                          Step{L"-5", 1, 0}, Step{L"40000", 1, 40001}, Step{L"2147483647", 1, 2147483647},
                          Step{L"99999999999", -1, 2147483647}})
        EXPECT_EQ(CAoeCreateOrderDlg::StepSplits(c.text, c.delta), c.result) << CStringA(c.text).GetString() << " " << c.delta;
}

TEST(AoeCreate, TheDialogRefusesALongSymbolFirstAndKeepsItsValues)
{
    CWinApp app(_T("AoeCreate"));
    InitCommonControls(); // the spin class, as the program's start registers it
    // Drops the records of earlier message boxes, so the count at the end covers this test alone.
    qel::gui::TakeMessageBoxRecords();
    CTestedCreateDlg dialog(nullptr);
    // The dialog opens with a template chosen, which is why it shows the bare file name and has
    // its splits edit disabled.
    dialog.Values.Mode = 1;
    dialog.Values.TemplatePath = L"/tmp/stages/basket.txt";
    int step = 0;
    // Copied out while the dialog is open, since its controls are gone once DoModal returns.
    CString shownName;
    dialog.onShown = [&](CTestedCreateDlg& d) {
        if (step++ == 0) {
            d.GetDlgItemText(1368, shownName);
            EXPECT_EQ(d.SendDlgItemMessage(1253, CB_GETCURSEL, 0, 0), CB_ERR) << "no side before one is chosen";
            EXPECT_EQ(d.BackColor, RGB(24, 24, 24)) << "and the side box dark grey";
            // One character more than the 50 the symbol may have.
            d.SetDlgItemText(1093, CString(L'A', 51));
            d.SetDlgItemText(1254, L"1000");
            d.SendDlgItemMessage(1253, CB_SETCURSEL, 2, 0); // SSHRT
            // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand;
            // without it the side box would not be recoloured.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(1253, CBN_SELCHANGE), reinterpret_cast<LPARAM>(d.GetDlgItem(1253)->GetSafeHwnd()));
            EXPECT_EQ(d.BackColor, RGB(192, 0, 192)) << "a short sale paints the side purple";
            EXPECT_EQ(d.TextColor, RGB(255, 255, 255));
            EXPECT_FALSE(d.GetDlgItem(1262)->IsWindowVisible()) << "the height combo is hidden";
            // The spins step the quantity by 100 and the splits by one, not below 0.
            const auto spin = [&](UINT id, int delta) {
                // Imitates the notification an up-down control sends its parent before it moves,
                // so the step needs no mouse.
                NMUPDOWN change{};
                change.hdr = {d.GetDlgItem(static_cast<int>(id))->GetSafeHwnd(), id, UDN_DELTAPOS};
                change.iDelta = delta;
                d.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&change));
            };
            spin(1255, 1);
            CString qty;
            d.GetDlgItemText(1254, qty);
            EXPECT_EQ(qty, L"1100");
            // Brings the quantity back from 1100 to the 1000 expected after the dialog closes.
            spin(1255, -1);
            EXPECT_FALSE(d.GetDlgItem(1270)->IsWindowEnabled()) << "splits off while a template is chosen";
            d.ShowWindow(SW_SHOW);
            // Lets the pending paint messages run before the window is captured.
            qel::gui::PumpPending();
            EXPECT_TRUE(qel::gui::GrabWindowToPng(d.GetSafeHwnd(),
                qel::Utf8ToWide(trading_test::PngNextToTests("algo-staged-create.png").c_str())));
            // The answer must be queued first, because the message box opens inside the next
            // SendMessage and would otherwise wait for a user.
            qel::gui::QueueMessageBoxAnswer(IDOK);
            d.SendMessage(WM_COMMAND, IDOK); // refused: the symbol is too long
            // Only the symbol is corrected, so the second OK also shows that the refusal kept the
            // side and the quantity.
            d.SetDlgItemText(1093, L"IBM");
            d.SendMessage(WM_COMMAND, IDOK);
        }
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shownName, L"basket.txt");
    EXPECT_EQ(dialog.Values.Symbol, L"IBM");
    EXPECT_EQ(dialog.Values.Side, L"SSHRT");
    EXPECT_EQ(dialog.Values.TotalQty, 1000);
    EXPECT_EQ(dialog.Values.Mode, 1);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u) << "the length check speaks before the dialog's own";
    EXPECT_EQ(CString(boxes[0].text), L"Enter no more than 50 characters.");
}
