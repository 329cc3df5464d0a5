#include "FrontEnd/Manager/algo/staged/AoeCreateOrderDlg.h"

#include "../../trading/levelone/LevelOneFixture.h"

#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

constexpr UINT Shown = WM_APP + 77;

// The dialog with a step of the test run once it shows.
class CTestedCreateDlg : public CAoeCreateOrderDlg {
public:
    using CAoeCreateOrderDlg::CAoeCreateOrderDlg;
    std::function<void(CTestedCreateDlg&)> onShown;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CAoeCreateOrderDlg::OnInitDialog();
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
        unsigned focus;
    };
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
    EXPECT_EQ(aoe::SplitShares(1000, 3), (std::vector<int>{334, 333, 333}));
    EXPECT_EQ(aoe::SplitShares(10, 1), (std::vector<int>{10}));
    EXPECT_TRUE(aoe::SplitShares(10, 0).empty());
    EXPECT_TRUE(aoe::SplitShares(10, -2).empty());
}

TEST(AoeCreate, TheDialogRefusesALongSymbolFirstAndKeepsItsValues)
{
    CWinApp app(_T("AoeCreate"));
    qel::gui::TakeMessageBoxRecords();
    CTestedCreateDlg dialog(nullptr);
    dialog.Values.Mode = 1;
    dialog.Values.TemplatePath = L"/tmp/stages/basket.txt";
    int step = 0;
    CString shownName;
    dialog.onShown = [&](CTestedCreateDlg& d) {
        if (step++ == 0) {
            d.GetDlgItemText(1368, shownName);
            d.SetDlgItemText(1093, CString(L'A', 51));
            d.SetDlgItemText(1254, L"1000");
            d.SendDlgItemMessage(1253, CB_SETCURSEL, 2, 0); // SSHRT
            EXPECT_FALSE(d.GetDlgItem(1270)->IsWindowEnabled()) << "splits off while a template is chosen";
            d.ShowWindow(SW_SHOW);
            qel::gui::PumpPending();
            EXPECT_TRUE(qel::gui::GrabWindowToPng(d.GetSafeHwnd(),
                qel::Utf8ToWide(levelone_test::PngNextToTests("algo-staged-create.png").c_str())));
            qel::gui::QueueMessageBoxAnswer(IDOK);
            d.SendMessage(WM_COMMAND, IDOK); // refused: the symbol is too long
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
    EXPECT_EQ(CString(boxes[0].text), L"Please enter no more than 50 characters.");
}
