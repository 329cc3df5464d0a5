// The General and Notifications pages in an open settings sheet: their
// checks on leaving, in order, what Restore Defaults changes and keeps, the
// file choices, the enabling; general-page.png and notifications-page.png.
#include "../../../framework/controls/ControlsTestSupport.h"
#include "../CoreTestResources.h"

#include "FrontEnd/Manager/core/app/settings/GsGeneralPg.h"
#include "FrontEnd/Manager/core/app/settings/GsNotifPg.h"
#include "FrontEnd/Manager/core/app/settings/OeSettingsSheet.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "Platform/Gui/HotKeyCtrl.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

// Puts a General and a Notifications page into one settings sheet and works them through their
// controls. SetUp swaps the file dialog for a function that records what the page offered and
// answers with the test's chosen path, so no dialog opens. Tests preset page members, create the
// sheet, then click or change controls by id. Leave switches to the other page, which makes the
// active page run its checks, and returns the message of a refusal or an empty string. The dialog
// function and the message box queue outlive a test, so SetUp clears the queue and TearDown puts
// the real dialog back.
void UseCoreStringsForSettings();

namespace {

class GeneralPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        UseGeneralPagesResources();
        UseSettingsDialogStrings();
        UseCoreStringsForSettings();
        // Answers or records left by an earlier test would be counted as this one's boxes.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        // The function captures this fixture, so it must not outlive it; TearDown replaces it
        // first.
        qel::settings::PageFileDialogRunner() = [this](CFileDialog& dialog) {
            offered.push_back(dialog.m_ofn.lpstrFile ? CString(dialog.m_ofn.lpstrFile) : CString());
            flags.push_back(dialog.m_ofn.Flags);
            // An empty path stands for the trader pressing Cancel.
            if (chosen.IsEmpty())
                return static_cast<INT_PTR>(IDCANCEL);
            // Writes into the dialog's own buffer, where a chosen name is found after IDOK, and at
            // most nMaxFile - 1 characters of it.
            std::wcsncpy(dialog.m_ofn.lpstrFile, chosen.GetString(), dialog.m_ofn.nMaxFile - 1);
            return static_cast<INT_PTR>(IDOK);
        };
        sheet.SetEmptyPageText(L"Please select a subcategory.");
        // The order fixes the indexes: General is 0 and Notifications 1. Leave and the tests that
        // set nStartPage to 1 count on it.
        sheet.AddPage(&general);
        sheet.AddPage(&notif);
    }
    void TearDown() override
    {
        qel::settings::PageFileDialogRunner() = [](CFileDialog& d) { return d.DoModal(); };
        // A test may end before Create, and then there is no window. Otherwise the window must go
        // while the sheet and page objects still exist, and the pump after it handles what is
        // still queued.
        if (sheet.m_hWnd)
            sheet.DestroyWindow();
        qel::gui::PumpPending();
    }
    // Leaves the active page; the box it showed, or empty.
    std::wstring Leave()
    {
        // Queued in advance so that a refusal's box is answered without a user. If the page leaves
        // without a box, the answer is cleared below, or it would answer some later one.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        const int other = sheet.GetActiveIndex() == 0 ? 1 : 0;
        const BOOL left = sheet.SetActivePage(other);
        qel::gui::ClearMessageBoxAnswers();
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        if (left) {
            EXPECT_TRUE(boxes.empty());
            // Going back leaves the other page too, so that page must also pass its checks. Its
            // result is not looked at here; a box from it would be counted by the next Leave.
            sheet.SetActivePage(other == 0 ? 1 : 0);
            return L"";
        }
        EXPECT_EQ(boxes.size(), 1u);
        if (boxes.empty())
            return L"?";
        EXPECT_EQ(std::wstring(boxes[0].caption.GetString()), L"General Settings");
        EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
        return boxes[0].text.GetString();
    }
    int Focused() { return ::GetDlgCtrlID(::GetFocus()); }
    CComboBox& Combo(CWnd& page, int id) { return *static_cast<CComboBox*>(page.GetDlgItem(id)); }
    bool Enabled(CWnd& page, int id) { return ::IsWindowEnabled(::GetDlgItem(page.m_hWnd, id)) != FALSE; }
    // Reads the control's own style bit. IsWindowVisible would also be false whenever a parent is
    // hidden, as on a sheet that was created but not shown.
    bool Shown(CWnd& page, int id) { return (::GetWindowLongPtr(::GetDlgItem(page.m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0; }
    // BM_CLICK makes the button notify its page as a real click does, so the page's handler runs.
    // CheckDlgButton alone changes the mark without that notice.
    void Click(CWnd& page, int id)
    {
        ::SendMessage(::GetDlgItem(page.m_hWnd, id), BM_CLICK, 0, 0);
        qel::gui::PumpPending();
    }

    // Declared before the pages, so it is destroyed after them; TearDown therefore closes the
    // window before any of the three objects goes.
    COeSettingsSheet sheet{L"Qel Manager Settings"};
    CGsGeneralPg general;
    CGsNotifPg notif;
    CString chosen;
    // Grows in step with flags: one entry in each for every file dialog the page runs, cancelled
    // ones included.
    std::vector<CString> offered;
    std::vector<DWORD> flags;
};

} // namespace

TEST_F(GeneralPagesTest, GeneralChecksOnLeavingInTheirOrder)
{
    // Set before Create so that the page opens with Ctrl+F; the end of the test replaces it.
    general.m_wToggleHKCode = 'F';
    general.m_wToggleHKModifier = HOTKEYF_CONTROL;
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.m_hWnd, GalleryPath(L"general-page.png")));
    std::cout << "general page: " << CStringA(GalleryPath(L"general-page.png")).GetString() << '\n';
    EXPECT_EQ(Combo(general, 1264).GetCount(), 1) << "no List without ListOE";
    EXPECT_FALSE(Shown(general, 1217)) << "no title bar colours outside multi-instance mode";
    EXPECT_FALSE(Enabled(general, 1166)) << "the exit time follows Auto shutdown";
    Click(general, 2166);
    EXPECT_TRUE(Enabled(general, 1166));
    // Proves that the page passes as opened, so each refusal below comes from the step that spoilt
    // it.
    EXPECT_EQ(std::wstring(L""), Leave());

    // Each spoil has its own mend, which must put back a valid value: the page has to leave again
    // before the next step starts.
    struct Step {
        const char* what;
        std::function<void()> spoil, mend;
        const wchar_t* text;
        int focus;
    };
    // The rows stand in the order of the page's checks, and the code after the loop picks rows 1
    // and 3 by index, so a new row near the top shifts what it tests.
    const Step steps[] = {
        {"layout chosen without a file", [&] { general.CheckRadioButton(2235, 2258, 2258); },
            [&] { general.CheckRadioButton(2235, 2258, 2235); }, L"Please select a layout file.", 2091},
        {"no click/drag", [&] { Combo(general, 1265).SetCurSel(-1); }, [&] { Combo(general, 1265).SetCurSel(0); },
            L"Please select a click/drag behavior.", 1265},
        {"no row highlight", [&] { Combo(general, 1263).SetCurSel(-1); }, [&] { Combo(general, 1263).SetCurSel(1); },
            L"Please select a row highlight style.", 1263},
        {"no order entry", [&] { Combo(general, 1264).SetCurSel(-1); }, [&] { Combo(general, 1264).SetCurSel(0); },
            L"Please select a single-symbol order entry.", 1264},
        {"no average precision", [&] { Combo(general, 1246).SetCurSel(-1); }, [&] { Combo(general, 1246).SetCurSel(2); },
            L"Please select number of deimcal places.", 1246},
        {"no daily price", [&] { Combo(general, 2111).SetCurSel(-1); }, [&] { Combo(general, 2111).SetCurSel(0); },
            L"Please select an options daily P/L price.", 2111},
        {"no options price", [&] { Combo(general, 1062).SetCurSel(-1); }, [&] { Combo(general, 1062).SetCurSel(0); },
            L"Please select an options unreal price.", 1062},
        {"no market-hours price", [&] { Combo(general, 1060).SetCurSel(-1); }, [&] { Combo(general, 1060).SetCurSel(1); },
            L"Please select an equity market hours price.", 1060},
        {"no pre-market price", [&] { Combo(general, 1061).SetCurSel(-1); }, [&] { Combo(general, 1061).SetCurSel(0); },
            L"Please select an equity pre-mkt unreal price.", 1061},
        {"no post-market price", [&] { Combo(general, 1063).SetCurSel(-1); }, [&] { Combo(general, 1063).SetCurSel(0); },
            L"Please select an equity post-mkt unreal price.", 1063},
        {"no delimiter", [&] { general.SetDlgItemText(1339, L""); }, [&] { general.SetDlgItemText(1339, L";"); },
            L"Please enter a delimiter.", 1339},
        {"delimiter ~", [&] { general.SetDlgItemText(1339, L"~"); }, [&] { general.SetDlgItemText(1339, L","); },
            L"Delimiter cannot be '~' or '='.", 1339},
        {"delimiter =", [&] { general.SetDlgItemText(1339, L"="); }, [&] { general.SetDlgItemText(1339, L","); },
            L"Delimiter cannot be '~' or '='.", 1339},
    };
    // Each check alone, and with all spoilt the first one wins.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.spoil();
        EXPECT_EQ(Leave(), s.text);
        EXPECT_EQ(Focused(), s.focus);
        s.mend();
        EXPECT_EQ(Leave(), L"");
    }
    // The later check is spoilt first, yet the box is about click/drag (row 1) and not order entry
    // (row 3): the page's own order decides, not the order of the changes.
    steps[3].spoil();
    steps[1].spoil();
    EXPECT_EQ(Leave(), steps[1].text);

    // A chosen layout shows its name and leaves the radio buttons alone.
    steps[1].mend();
    steps[3].mend();
    chosen = L"/tmp/Morning.lyt";
    Click(general, 2091);
    ASSERT_EQ(offered.size(), 1u);
    // No layout is chosen yet, so the name between the folder and the extension is empty.
    EXPECT_EQ(std::wstring(offered[0].GetString()), L".\\Layouts\\.lyt");
    // Without this flag, choosing a file could move the program's current folder, and relative
    // paths such as .\Layouts would then lead elsewhere.
    EXPECT_TRUE(flags[0] & OFN_NOCHANGEDIR);
    EXPECT_EQ(std::wstring(general.m_strLayoutPath.GetString()), L"/tmp/Morning.lyt");
    CString name;
    general.GetDlgItemText(2259, name);
    EXPECT_EQ(std::wstring(name.GetString()), L"Morning.lyt");
    // Picking a file does not switch the start-up choice to it; the trader still has to select
    // that radio button.
    EXPECT_EQ(general.IsDlgButtonChecked(2258), static_cast<UINT>(BST_UNCHECKED));

    // Leaving takes the hot key.
    ::SendDlgItemMessage(general.m_hWnd, 1231, HKM_SETHOTKEY, MAKEWORD(VK_F9, HOTKEYF_SHIFT), 0);
    // The control was given the key in the low byte and the modifiers in the high byte: F9 (0x78)
    // with Shift (1) is 0x178. Leaving splits it again into the two members.
    EXPECT_EQ(Leave(), L"");
    EXPECT_EQ(general.m_wToggleHKCode, VK_F9);
    EXPECT_EQ(general.m_wToggleHKModifier, HOTKEYF_SHIFT);
}

TEST_F(GeneralPagesTest, ListOeStoredValueWithoutTheSwitchMustBeChosenAgain)
{
    // Without ListOE the combo has one entry, index 0, so the stored 1 selects nothing. The page
    // then refuses to leave instead of quietly taking another order entry.
    general.m_nOeWnd = 1;
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(Combo(general, 1264).GetCurSel(), -1);
    EXPECT_EQ(Leave(), L"Please select a single-symbol order entry.");
}

TEST_F(GeneralPagesTest, NotificationsChecksRestoreAndSoundFiles)
{
    notif.m_strAcctStatusWav = L"/snd/status.wav";
    notif.m_strMarketOpenWav = L"/snd/open.wav";
    // 3 is the choice that plays a file, so the market open file button is enabled; the 1 for
    // market close leaves its button disabled.
    notif.m_nMarketOpen = 3;
    notif.m_nMarketClose = 1;
    notif.m_bAcctStatusBeep = TRUE;
    notif.m_bMailSound = TRUE;
    notif.m_strMailWav = L"/snd/mail.wav";
    // Has to be set before Create, which opens the sheet on this page.
    sheet.m_psh.nStartPage = 1;
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.m_hWnd, GalleryPath(L"notifications-page.png")));
    EXPECT_FALSE(Shown(notif, 1629)) << "the desk group stays hidden";
    EXPECT_TRUE(Enabled(notif, 1155)) << "market open plays its file";
    EXPECT_FALSE(Enabled(notif, 1154));
    EXPECT_TRUE(Enabled(notif, 1216));
    CString text;
    notif.GetDlgItemText(1087, text);
    EXPECT_EQ(std::wstring(text.GetString()), L"open.wav");

    // Choosing the market open sound starts in the system's sounds.
    chosen = L"/usr/share/sounds/bell.wav";
    Click(notif, 1155);
    ASSERT_EQ(offered.size(), 1u);
    // The folder is the system's sounds and the name is empty, although /snd/open.wav was already
    // set: the old file does not steer where this dialog starts.
    EXPECT_EQ(std::wstring(offered[0].GetString()), L"/usr/share/sounds\\.wav");
    EXPECT_EQ(std::wstring(notif.m_strMarketOpenWav.GetString()), L"/usr/share/sounds/bell.wav");

    const struct {
        int sound, file;
        const wchar_t* text;
    } checks[] = {
        {1070, 1216, L"Please select a sound file for new messages."},
        {1067, 1152, L"Please select a sound file for new executions."},
        {1068, 1153, L"Please select a sound file for rejected orders."},
    };
    // The preset mail file would satisfy the first check. The execution and reject files were
    // never set, so they need no clearing.
    notif.m_strMailWav.Empty();
    for (const auto& c : checks) {
        SCOPED_TRACE(testing::Message() << c.sound);
        notif.CheckDlgButton(c.sound, BST_CHECKED);
        EXPECT_EQ(Leave(), c.text);
        EXPECT_EQ(Focused(), c.file);
        // Switched off again so that the next row's message can come only from its own sound.
        notif.CheckDlgButton(c.sound, BST_UNCHECKED);
    }
    notif.CheckDlgButton(1079, BST_CHECKED);
    EXPECT_EQ(Leave(), L"") << "the account status sound may go without a file";

    // Presses Restore Defaults. Market open is treated in two parts: its file is cleared and the
    // name on the page emptied, while the choice to play a file stays. Account status keeps both
    // its file and its beep.
    Click(notif, 1041);
    EXPECT_FALSE(notif.m_bMailSound);
    EXPECT_TRUE(notif.m_bRejectBox);
    EXPECT_TRUE(notif.m_bAlertBox);
    EXPECT_TRUE(notif.m_bPriceChangeBox);
    EXPECT_TRUE(notif.m_strMarketOpenWav.IsEmpty());
    EXPECT_EQ(std::wstring(notif.m_strAcctStatusWav.GetString()), L"/snd/status.wav");
    EXPECT_TRUE(notif.m_bAcctStatusBeep) << "the account status choices stay";
    EXPECT_EQ(notif.IsDlgButtonChecked(1076), static_cast<UINT>(BST_CHECKED)) << "market open keeps its choice";
    EXPECT_EQ(notif.IsDlgButtonChecked(1177), static_cast<UINT>(BST_CHECKED));
    notif.GetDlgItemText(1087, text);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(GeneralPagesTest, EverySoundButtonChoosesItsOwnFile)
{
    sheet.m_psh.nStartPage = 1;
    ASSERT_TRUE(sheet.Create());
    // The member pointer ties each button to the string it must fill. Since the chosen path is
    // built from the button's id, such as /snd/1155.wav, a button writing to another's member
    // shows up as a wrong number.
    const struct {
        int sound, button, name;
        CString CGsNotifPg::*path;
    } files[] = {
        {1070, 1216, 1073, &CGsNotifPg::m_strMailWav},
        {1067, 1152, 1069, &CGsNotifPg::m_strTradeWav},
        {1068, 1153, 1075, &CGsNotifPg::m_strRejectWav},
        {1079, 1080, 1083, &CGsNotifPg::m_strAcctStatusWav},
        {1076, 1155, 1087, &CGsNotifPg::m_strMarketOpenWav},
        {1081, 1154, 1086, &CGsNotifPg::m_strMarketCloseWav},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(testing::Message() << f.button);
        // A real click, because the page enables the file button in answer to it. The assertion
        // after it matters: a disabled button would ignore the next click and no dialog would run.
        Click(notif, f.sound);
        ASSERT_TRUE(Enabled(notif, f.button));
        chosen.Format(L"/snd/%d.wav", f.button);
        // Emptied for each row so that the count of 1 belongs to this button alone.
        offered.clear();
        Click(notif, f.button);
        EXPECT_EQ(offered.size(), 1u) << "the button opens the file dialog";
        EXPECT_EQ(std::wstring((notif.*f.path).GetString()), std::wstring(chosen.GetString()));
        CString text;
        notif.GetDlgItemText(f.name, text);
        EXPECT_EQ(std::wstring(text.GetString()), std::to_wstring(f.button) + L".wav");
    }
    // A cancelled dialog keeps the file.
    chosen.Empty();
    // The mail file still holds the path from its own row of the loop, so a cancel that cleared or
    // replaced it would show.
    Click(notif, 1216);
    EXPECT_EQ(std::wstring(notif.m_strMailWav.GetString()), L"/snd/1216.wav");
}
