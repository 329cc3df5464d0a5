// The hot key file through the program after the demo login: "Settings..."
// opens the sheet with its Hot Keys page, a row added there in the order
// hot key dialog reaches ".\$QelHotKey.dat" on OK (and only then), and the
// program started again in the same folder lists it.
#include "../settings/HotkeyDialogTesting.h"
#include "PeerLogin.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/settings/AddEditHotkeyDlg.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/core/app/settings/HotkeysPage.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr UINT SettingsCommand = 32848;

class HotKeysEndToEnd : public CPeerLoginTest {
protected:
    // Runs "Settings..." with `onPage` on the Hot Keys page; OK or Cancel
    // ends the sheet. Whether the sheet opened with the page.
    bool RunSettings(const std::function<void(CHotkeysPage&)>& onPage, bool ok)
    {
        bool found = false;
        H.Global->ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
            EXPECT_TRUE(sheet->Create());
            sheet->ShowWindow(SW_SHOW);
            for (int i = 0; i < sheet->GetPageCount() && !found; ++i) {
                auto* page = dynamic_cast<CHotkeysPage*>(sheet->GetPage(i));
                if (page == nullptr)
                    continue;
                found = true;
                sheet->SetActivePage(i);
                qel::gui::PumpPending();
                onPage(*page);
            }
            if (ok)
                sheet->PressButton(PSBTN_OK);
            sheet->DestroyWindow();
            return ok ? IDOK : IDCANCEL;
        };
        qel::gui::QueueMessageBoxAnswer(IDNO); // a propagation question, were one asked
        H.Frame->SendMessage(WM_COMMAND, SettingsCommand, 0);
        qel::gui::ClearMessageBoxAnswers();
        H.Global->ModalSheetHook = nullptr;
        return found;
    }
    static const CHotKeyRow* Named(const HotKeyRows& rows, const wchar_t* name)
    {
        for (const auto& row : rows)
            if (row->Name == name)
                return row.get();
        return nullptr;
    }
};

} // namespace

TEST_F(HotKeysEndToEnd, ARowAddedInSettingsSurvivesOkAndARestart)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // Cancel: the row is gone, no file is written.
    ASSERT_TRUE(RunSettings([](CHotkeysPage& page) {
        page.EditOrderRow = [](CHotkeysPage& p, CHotKeyRow*) {
            CTested<CAddEditHotkeyDlg> dialog(nullptr, &p);
            dialog.onShown = [](CTested<CAddEditHotkeyDlg>& d) {
                d.SetDlgItemText(1142, L"Dropped");
                d.Field().SendMessage(HKM_SETHOTKEY, MAKEWORD(VK_F8, 0), 0);
                d.Ok();
                d.EndDialog(IDCANCEL);
            };
            return dialog.DoModal() == IDOK;
        };
        page.SendMessage(WM_COMMAND, 1090, 0);
        EXPECT_NE(Named(page.Rows(), L"Dropped"), nullptr);
    }, false));
    HotKeyRows read;
    EXPECT_FALSE(ReadHotKeyFile(CHotkeysPage::FileName, read)) << "Cancel writes no hot key file";

    // OK: the row reaches the file.
    ASSERT_TRUE(RunSettings([](CHotkeysPage& page) {
        EXPECT_EQ(page.IsDlgButtonChecked(1603), static_cast<UINT>(BST_UNCHECKED)) << "Manager keeps hot keys off";
        EXPECT_TRUE(page.GetDlgItem(1090)->IsWindowEnabled()) << "and still edits the file";
        page.EditOrderRow = [](CHotkeysPage& p, CHotKeyRow*) {
            CTested<CAddEditHotkeyDlg> dialog(nullptr, &p);
            dialog.onShown = [](CTested<CAddEditHotkeyDlg>& d) {
                d.SetDlgItemText(1529, L"200");
                d.m_price.m_combo.SetWindowText(L"(Bid) + .01");
                d.OnPriceChange();
                d.SetDlgItemText(1142, L"Buy the bid");
                d.Field().SendMessage(HKM_SETHOTKEY, MAKEWORD(VK_F8, HOTKEYF_SHIFT), 0);
                d.Ok();
                d.EndDialog(IDCANCEL);
            };
            return dialog.DoModal() == IDOK;
        };
        page.SendMessage(WM_COMMAND, 1090, 0);
    }, true));
    read.clear();
    ASSERT_TRUE(ReadHotKeyFile(CHotkeysPage::FileName, read));
    const CHotKeyRow* saved = Named(read, L"Buy the bid");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Qty, 200);
    EXPECT_GE(saved->Id, CHotKeyRow::FirstId) << "the save gives it an id";
    EXPECT_EQ(DeleteFile(CHotkeysPage::TempFileName), FALSE) << "the temporary file is gone";

    ASSERT_TRUE(RestartAndLogIn()) << H.LogText();
    ASSERT_TRUE(RunSettings([](CHotkeysPage& page) {
        const CHotKeyRow* listed = Named(page.Rows(), L"Buy the bid");
        ASSERT_NE(listed, nullptr);
        EXPECT_EQ(listed->Key, VK_F8);
        EXPECT_EQ(listed->Modifiers, HOTKEYF_SHIFT);
        EXPECT_EQ(std::wstring(listed->PriceBase.GetString()), L"(Bid)");
        EXPECT_DOUBLE_EQ(listed->PriceOffset, 0.01);
        EXPECT_EQ(Named(page.Rows(), L"Dropped"), nullptr);
    }, false));
}
