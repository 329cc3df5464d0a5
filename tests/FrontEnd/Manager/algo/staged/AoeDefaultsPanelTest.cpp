/*
 * Checks the default values of the import dialog, first as plain functions and then through the
 * dialog. The function tests cover how a spin steps a text within its bounds and which failing
 * check reports first. The dialog tests run DoModal with a subclass that posts itself a message
 * and calls onShown from the message loop. There they press OK once with a bad duration and once
 * more after a change that lets it pass, and compare what the dialog object holds afterwards.
 */
#include "FrontEnd/Manager/algo/staged/AoeImportDlg.h"

#include "../../trading/PeerWindowSupport.h"

#include "Platform/Core/Convert.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/SpinButtonCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <climits>
#include <functional>

#include <gtest/gtest.h>

namespace {

constexpr UINT Shown = WM_APP + 78;

// Gives a test control of the real dialog while its modal loop runs. Without an onShown the dialog
// behaves as its base class does.
class CTestedImportDlg : public CAoeImportDlg {
public:
    using CAoeImportDlg::CAoeImportDlg;
    std::function<void(CTestedImportDlg&)> onShown;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CAoeImportDlg::OnInitDialog();
        // Posted, so that onShown finds the controls already set up by OnInitDialog.
        PostMessage(Shown);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == Shown && onShown) {
            onShown(*this);
            return 0;
        }
        return CAoeImportDlg::WindowProc(message, wParam, lParam);
    }
};

// Sends the dialog the notification of an up-down control about to move; a positive delta steps
// up. The window handle stays null, so the spin is named by its id alone.
void Spin(CWnd& dialog, UINT spinId, int delta)
{
    NMUPDOWN change{};
    change.hdr.idFrom = spinId;
    change.hdr.code = UDN_DELTAPOS;
    change.iDelta = delta;
    dialog.SendMessage(WM_NOTIFY, spinId, reinterpret_cast<LPARAM>(&change));
}

// A set of values that passes every check in both percent and slices mode. The cases start from a
// fresh copy and spoil one field, so a refusal can be traced to that field. The maximum of 0 below
// the minimum of 30 is intended, since a maximum of 0 does not count as a limit.
aoe::DefaultValues Sound()
{
    aoe::DefaultValues v;
    v.Display = L"100";
    v.Slices = L"10";
    v.Duration = L"30";
    v.TargetPctVol = L"20.5";
    v.Ratio = L"1.5";
    v.MinVol = L"30";
    v.MaxVol = L"0";
    return v;
}

} // namespace

TEST(AoeDefaultsPanel, ASpinStepsWithinItsBounds)
{
    struct Case {
        const wchar_t* text;
        bool up;
        unsigned spin;
        const wchar_t* result;
    };
    // The ceiling depends on the spin: 1000 for 1113, 100 for 1275 and 1277, and 2147483647 for
    // 1162. The floor is 0 for them all. Text is read up to its first character that is no digit,
    // so " 12x " steps to 13 and "abc" counts as 0. Numbers too long for an int end at the nearer
    // bound instead of wrapping.
    const Case cases[] = {
        {L"1000", true, 1113, L"1000"}, {L"0", false, 1113, L"0"},     {L"abc", false, 1113, L"0"},
        {L" 12x ", true, 1113, L"13"},  {L"100", true, 1275, L"100"},  {L"99", true, 1277, L"100"},
        {L"-5", true, 1162, L"0"},      {L"2147483647", true, 1162, L"2147483647"},
        {L"99999999999999999999", true, 1162, L"2147483647"}, {L"-99999999999999999999", false, 1113, L"0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spin << " " << qel::WideToUtf8(c.text));
        EXPECT_EQ(aoe::StepSpinText(c.text, c.up, aoe::SpinCeiling(c.spin)), c.result);
    }
    EXPECT_EQ(aoe::SpinBuddy(1257), 0u) << "the display quantity spin steps as a quantity edit";
}

TEST(AoeDefaultsPanel, TheFirstFailingCheckSpeaksAndFocuses)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*change)(aoe::DefaultValues&);
        // Tells whether Slices is a count or a percentage: 101 passes as a count but fails as a
        // percentage.
        bool slicesMode;
        const wchar_t* text;
        unsigned focus;
    };
    // The comparison of minimum and maximum accepts equal values and skips a maximum of 0; a
    // maximum of 20 under the minimum of 30 fails and sends the focus to the minimum's edit, 1274.
    const Case cases[] = {
        {"sound, minimum 30 with maximum 0", [](aoe::DefaultValues&) {}, false, L"", 0},
        {"minimum and maximum 30", [](aoe::DefaultValues& v) { v.MaxVol = L"30"; }, false, L"", 0},
        {"maximum below the minimum", [](aoe::DefaultValues& v) { v.MaxVol = L"20"; }, false,
         L"Min % target volume cannot be greater than max % target volume.", 1274},
        {"negative display", [](aoe::DefaultValues& v) { v.Display = L"-1"; }, false,
         L"Display quantity cannot be negative.", 1308},
        {"101 in percent mode", [](aoe::DefaultValues& v) { v.Slices = L"101"; }, false,
         L"Percent per slice must be between 0 and 100.", 1161},
        {"101 in slices mode", [](aoe::DefaultValues& v) { v.Slices = L"101"; }, true, L"", 0},
        {"negative slices", [](aoe::DefaultValues& v) { v.Slices = L"-1"; }, true, L"Slices cannot be negative.", 1161},
        {"duration 1200", [](aoe::DefaultValues& v) { v.Duration = L"1200"; }, true,
         L"Duration must be between 0 and 1000.", 1165},
        {"target 150", [](aoe::DefaultValues& v) { v.TargetPctVol = L"150"; }, true,
         L"Target % volume must be between 0 and 100.", 1209},
        {"negative ratio", [](aoe::DefaultValues& v) { v.Ratio = L"-0.5"; }, true, L"Ratio cannot be negative.", 1400},
        {"minimum 101", [](aoe::DefaultValues& v) { v.MinVol = L"101"; }, true,
         L"Min % target volume must be between 0 and 100.", 1274},
        {"maximum 101", [](aoe::DefaultValues& v) { v.MaxVol = L"101"; }, true,
         L"Max % target volume must be between 0 and 100.", 1276},
        {"empty texts read as 0", [](aoe::DefaultValues& v) { v = aoe::DefaultValues(); }, false, L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        aoe::DefaultValues v = Sound();
        c.change(v);
        // Starts at a value that no case expects, so a passing row also proves that the check sets
        // the focus to 0.
        unsigned focus = 99;
        EXPECT_EQ(aoe::CheckDefaultValues(v, c.slicesMode, focus), c.text);
        EXPECT_EQ(focus, c.focus);
    }
}

TEST(AoeDefaultsPanel, TheImportDialogChecksItsDefaultsUnlessATemplateIsApplied)
{
    CWinApp app(_T("AoeImport"));
    InitCommonControls(); // the spin and time picker classes, as the program's start registers them
    qel::gui::TakeMessageBoxRecords();
    CTestedImportDlg dialog(nullptr);
    dialog.Defaults = Sound();
    // Above the limit of 1000, so the first OK is refused.
    dialog.Defaults.Duration = L"1200";
    dialog.Defaults.Agg = L"Neutral (4)";
    dialog.Defaults.Start = L"093000";
    dialog.Defaults.End = L"";
    // Too large for a percentage but valid as a count, which is how the dialog takes it when it
    // opens with the label "Slices:".
    dialog.Defaults.Slices = L"500";
    dialog.ImpFile = L"/tmp/orders.csv";
    dialog.Defaults.Price = L"MKT";
    CString label, duration, slicesAfterUp, priceShown, displayUp, displayDown;
    // The results are copied into locals because the controls do not outlive DoModal. pegListed
    // and the spin numbers start at values the checks below reject, so a missing control or one of
    // another class fails the test instead of passing unnoticed.
    bool panelOffWithTemplate = true, priceOnWithout = false, priceEditOff = false, pegListed = true;
    int spinLow = -1, spinHigh = -1, spinPos = -1;
    bool decimals = true, displayQtyEdit = false;
    dialog.onShown = [&](CTestedImportDlg& d) {
        d.GetDlgItemText(1282, label);
        priceOnWithout = d.GetDlgItem(1278)->IsWindowEnabled() != FALSE;
        priceEditOff = d.GetDlgItem(1259)->IsWindowEnabled() == FALSE;
        // The control at 1278 wraps a combo box, so its text and its list are read from the inner
        // m_combo.
        if (auto* price = dynamic_cast<CPriceSpinCombo*>(d.GetDlgItem(1278))) {
            price->m_combo.GetWindowText(priceShown);
            pegListed = price->m_combo.FindStringExact(-1, L"PEG") >= 0;
        }
        // Both edits must be of the decimal class and take 4 decimals; one that is not turns the
        // result false for good.
        for (UINT id : {1400u, 1209u})
            if (auto* decimal = dynamic_cast<CDoubleEdit*>(d.GetDlgItem(id)))
                decimals = decimals && decimal->GetPrecision() == 4;
            else
                decimals = false;
        displayQtyEdit = dynamic_cast<CSkinQtyEdit*>(d.GetDlgItem(1308)) != nullptr;
        if (auto* spin = static_cast<CSpinButtonCtrl*>(d.GetDlgItem(1113))) {
            spin->GetRange32(spinLow, spinHigh);
            spinPos = spin->GetPos32();
        }
        d.ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(d.GetSafeHwnd(),
            qel::Utf8ToWide(trading_test::PngNextToTests("algo-staged-import.png").c_str())));
        // Queued before OK is pressed, since the box opens inside that call and needs its answer
        // ready.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        d.SendMessage(WM_COMMAND, IDOK); // refused: the duration is out of bounds
        // Both display steps start from 100: up gives 200, while down would give 0 and is held at
        // 100.
        d.SetDlgItemText(1308, L"100");
        Spin(d, 1257, 1);
        d.GetDlgItemText(1308, displayUp);
        d.SetDlgItemText(1308, L"100");
        Spin(d, 1257, -1);
        d.GetDlgItemText(1308, displayDown);
        d.SetDlgItemText(1308, L"100");
        // The first step up reaches the ceiling of 1000 and the second must leave it there.
        d.SetDlgItemText(1165, L"999");
        Spin(d, 1113, 1);
        Spin(d, 1113, 1);
        d.GetDlgItemText(1165, duration);
        Spin(d, 1162, 1);
        d.GetDlgItemText(1161, slicesAfterUp);
        // Out of bounds again on purpose: the last OK can succeed only if the applied template
        // switches the checks off.
        d.SetDlgItemText(1165, L"1200");
        d.CheckDlgButton(1632, BST_CHECKED);
        // CheckDlgButton ticks the box without telling the parent, so the click is sent by hand to
        // make the dialog disable its panel.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(1632, BN_CLICKED), 0);
        for (UINT id : {1262u, 1278u, 1165u, 1113u, 1266u})
            panelOffWithTemplate = panelOffWithTemplate && !d.GetDlgItem(id)->IsWindowEnabled();
        d.SendMessage(WM_COMMAND, IDOK); // a template: the defaults are not tested
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(label, L"Slices:");
    EXPECT_TRUE(priceOnWithout);
    EXPECT_TRUE(priceEditOff) << "the price combo lies over the disabled edit";
    EXPECT_EQ(priceShown, L"MKT");
    EXPECT_FALSE(pegListed);
    EXPECT_TRUE(decimals) << "ratio and target % volume take 4 decimals";
    EXPECT_TRUE(displayQtyEdit);
    EXPECT_EQ(spinLow, 0);
    EXPECT_EQ(spinHigh, 32767);
    // Half of 32767, rounded down. The spin's own position does not follow the duration, which was
    // 1200 when it was read.
    EXPECT_EQ(spinPos, 16383);
    EXPECT_EQ(displayUp, L"200") << "the display spin steps by the quantity step, 100 unset";
    EXPECT_EQ(displayDown, L"100") << "not below 100";
    EXPECT_EQ(duration, L"1000") << "up at 1000 stays 1000";
    EXPECT_EQ(slicesAfterUp, L"501");
    EXPECT_TRUE(panelOffWithTemplate);
    EXPECT_TRUE(dialog.ApplyTemplate);
    // The unchecked value is still handed back as it stood in the edit.
    EXPECT_EQ(dialog.Defaults.Duration, L"1200");
    EXPECT_EQ(dialog.Defaults.Agg, L"Neutral (4)");
    EXPECT_EQ(dialog.Defaults.Start, L"093000");
    // An empty end time comes back as six zeros, while the start time returns unchanged.
    EXPECT_EQ(dialog.Defaults.End, L"000000");
    EXPECT_EQ(dialog.ImpFile, L"/tmp/orders.csv");
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    // One box for two presses of OK: the second, with the template applied, raised none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(CString(boxes[0].text), L"Duration must be between 0 and 1000.");
    EXPECT_EQ(CString(boxes[0].caption), L"Aoe Import");
}

// The price the trader typed reaches the owner only when every check passes.
TEST(AoeDefaultsPanel, ARefusedCheckLeavesTheOwnersPriceAsItWas)
{
    CWinApp app(_T("AoeImportPrice"));
    InitCommonControls();
    qel::gui::TakeMessageBoxRecords();
    CTestedImportDlg dialog(nullptr);
    dialog.Defaults = Sound();
    dialog.Defaults.Price = L"MKT";
    dialog.ImpFile = L"/tmp/orders.csv";
    CString priceAfterRefusal;
    bool typed = false;
    dialog.onShown = [&](CTestedImportDlg& d) {
        auto* price = dynamic_cast<CPriceSpinCombo*>(d.GetDlgItem(1278));
        typed = price != nullptr;
        if (!typed) {
            // Without the price control the step cannot go on, and nothing else would end the
            // modal loop. Cancelling makes the check on DoModal fail instead of leaving the test
            // hanging.
            d.EndDialog(IDCANCEL);
            return;
        }
        // Typed into the inner combo box, so the new price exists in the control but not yet in
        // Defaults.
        price->m_combo.SetWindowText(L"25.10");
        d.SetDlgItemText(1165, L"1200");
        qel::gui::QueueMessageBoxAnswer(IDOK);
        d.SendMessage(WM_COMMAND, IDOK); // refused: the duration is out of bounds
        // Read between the two presses of OK, while the dialog is still open; afterwards the
        // accepted price would hide an early write.
        priceAfterRefusal = d.Defaults.Price;
        // Only the duration is corrected. The price is not typed again, so the 25.10 found at the
        // end also shows that the refusal left the control's text alone.
        d.SetDlgItemText(1165, L"30");
        d.SendMessage(WM_COMMAND, IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(typed);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Duration must be between 0 and 1000.");
    EXPECT_EQ(priceAfterRefusal, L"MKT");
    EXPECT_EQ(dialog.Defaults.Price, L"25.10") << "taken once the checks pass";
}
