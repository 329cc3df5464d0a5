// The list order entry settings dialog: its list shows the grid's columns
// in grid order, OK shows and hides columns and sets the not-sent message
// in the window and its section, Cancel changes nothing, and a new window
// reads the choice back.
#include "LoeFixture.h"

#include "../../core/app/dialogs/DialogTestSupport.h"

#include "FrontEnd/Manager/trading/listoe/LoeIds.h"
#include "FrontEnd/Manager/trading/listoe/LoeSettingsDlg.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WindowTesting.h"

#include <functional>

namespace {

using namespace listoe_test;

class LoeSettings : public LoeWindow {
protected:
    // Runs "Settings..." with `step` inside the dialog; the dialog's result.
    INT_PTR Choose(CLoeFrame& frame, std::function<void(CLoeSettingsDlg&)> step)
    {
        INT_PTR result = -1;
        H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
            auto* settings = dynamic_cast<CLoeSettingsDlg*>(dialog);
            if (settings == nullptr)
                return IDCANCEL;
            result = dlgtest::RunModal(*settings, [&, settings] { step(*settings); });
            return result;
        };
        frame.SendMessage(WM_COMMAND, 32937);
        H.Global->ModalDialogHook = nullptr;
        return result;
    }
    // The list's items as "heading:type:check".
    static std::vector<std::string> Items(CLoeSettingsDlg& dialog)
    {
        std::vector<std::string> items;
        for (int i = 0; i < dialog.m_lbColumns.GetCount(); ++i) {
            CString text;
            dialog.m_lbColumns.GetText(i, text);
            items.push_back(Narrow(text) + ":" + std::to_string(dialog.m_lbColumns.GetItemData(i)) + ":"
                            + std::to_string(dialog.m_lbColumns.GetCheck(i)));
        }
        return items;
    }
    std::vector<int> Widths(CLoeView& view) const
    {
        std::vector<int> widths;
        for (int i = 0; i < view.m_Grid.GetColumnCount(); ++i)
            widths.push_back(view.m_Grid.GetColumnWidth(i));
        return widths;
    }
    std::string Key(const CString& section, LPCTSTR key) const
    {
        return Narrow(GetPrivateProfileString(section, key, _T("<none>"), H.Global->LastStateIni));
    }
};

TEST_F(LoeSettings, OkShowsAndHidesColumnsAndSetsTheMessageInTheWindowAndItsSection)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CLoeFrame* frame = OpenByCode69("BUY,100,100,AAPL,MSFT");
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    const CString section = frame->SectionName;
    ASSERT_EQ(Widths(view), (std::vector<int>{70, 70, 121, 0}));

    // Checking "S" shows it at 60; the message box is asked for.
    std::vector<std::string> opened;
    EXPECT_EQ(Choose(*frame,
                     [&](CLoeSettingsDlg& dialog) {
                         CString caption;
                         dialog.GetWindowText(caption);
                         EXPECT_EQ(caption, CString(_T("List Order Entry Settings")));
                         opened = Items(dialog);
                         EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_LOE_NOT_SENT_BOX), 0u);
                         dialog.m_lbColumns.SetCheck(3, 1);
                         dialog.CheckDlgButton(IDC_LOE_NOT_SENT_BOX, BST_CHECKED);
                         dlgtest::Click(dialog, IDOK);
                     }),
              IDOK);
    EXPECT_EQ(opened, (std::vector<std::string>{"Sym:0:1", "Qty:1:1", "Price:2:1", "S:3:0"}));
    EXPECT_EQ(Widths(view), (std::vector<int>{70, 70, 121, 60}));
    EXPECT_TRUE(view.m_bNotSentBox);
    EXPECT_EQ(Key(section, _T("NotSentBox")), "1");
    EXPECT_EQ(Key(section, _T("Cols")), "0 1 2 3");
    EXPECT_EQ(Key(section, _T("Widths")), "70 70 121 60");

    // Reopened it shows what OK left; unchecking "Sym" hides it and a
    // column that keeps its check keeps its width.
    view.m_Grid.SetColumnWidth(1, 90);
    Choose(*frame, [&](CLoeSettingsDlg& dialog) {
        EXPECT_EQ(Items(dialog), (std::vector<std::string>{"Sym:0:1", "Qty:1:1", "Price:2:1", "S:3:1"}));
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_LOE_NOT_SENT_BOX), 1u);
        dialog.m_lbColumns.SetCheck(0, 0);
        dlgtest::Click(dialog, IDOK);
    });
    EXPECT_EQ(Widths(view), (std::vector<int>{0, 90, 121, 60}));

    // Cancel after "Clear All": nothing changes, nothing is written.
    WritePrivateProfileString(section, nullptr, nullptr, H.Global->LastStateIni);
    EXPECT_EQ(Choose(*frame,
                     [&](CLoeSettingsDlg& dialog) {
                         dlgtest::Click(dialog, IDC_LOE_CLEAR_ALL);
                         dialog.CheckDlgButton(IDC_LOE_NOT_SENT_BOX, BST_UNCHECKED);
                         dlgtest::Click(dialog, IDCANCEL);
                     }),
              IDCANCEL);
    EXPECT_EQ(Widths(view), (std::vector<int>{0, 90, 121, 60}));
    EXPECT_TRUE(view.m_bNotSentBox);
    EXPECT_EQ(Key(section, _T("Widths")), "<none>");

    // "Select All" shows the hidden "Sym" again at 60; the order of the
    // columns is the grid's, and the dialog does not change it.
    view.MoveColumn(2, 0);
    Choose(*frame, [&](CLoeSettingsDlg& dialog) {
        EXPECT_EQ(Items(dialog), (std::vector<std::string>{"Price:2:1", "Sym:0:0", "Qty:1:1", "S:3:1"}));
        dlgtest::Click(dialog, IDC_LOE_SELECT_ALL);
        dlgtest::Click(dialog, IDOK);
    });
    EXPECT_EQ(Widths(view), (std::vector<int>{121, 60, 90, 60}));
    EXPECT_EQ(view.GetColumnType(0), 2);
    EXPECT_EQ(Key(section, _T("Cols")), "2 0 1 3");
    EXPECT_EQ(Narrow(view.RowSymbol(2)), "MSFT") << "the rows keep their values";
}

TEST_F(LoeSettings, ANewWindowReadsTheChoiceBackFromTheTemplate)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CLoeFrame* frame = OpenByCode69("BUY,100,100,AAPL");
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->SectionName, CString(_T("Loe-0")));
    Choose(*frame, [&](CLoeSettingsDlg& dialog) {
        dialog.m_lbColumns.SetCheck(1, 0);
        dialog.m_lbColumns.SetCheck(3, 1);
        dialog.CheckDlgButton(IDC_LOE_NOT_SENT_BOX, BST_CHECKED);
        dlgtest::Click(dialog, IDOK);
    });
    // Closed by hand, the window writes its template; the next one reads it.
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    CLoeFrame* next = OpenByCode69("SELL,100,100,MSFT");
    ASSERT_NE(next, nullptr);
    CLoeView& view = *next->View();
    EXPECT_EQ(Widths(view), (std::vector<int>{70, 0, 121, 60}));
    EXPECT_TRUE(view.m_bNotSentBox);
}

TEST_F(LoeSettings, TheDialogIsPictured)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CLoeFrame* frame = OpenByCode69("BUY,100,100,AAPL");
    ASSERT_NE(frame, nullptr);
    Choose(*frame, [&](CLoeSettingsDlg& dialog) {
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(
            dialog.GetSafeHwnd(), qel::Utf8ToWide(trading_test::PngNextToTests("list-oe-settings.png").c_str())));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(dialog.GetSafeHwnd()), 0) << "the display shows it as drawn";
        }
        dlgtest::Click(dialog, IDCANCEL);
    });
}

} // namespace
