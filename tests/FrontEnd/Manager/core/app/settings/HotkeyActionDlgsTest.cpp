// The special hot key dialogs over an open Hot Keys page: the keys the hot
// key field takes from them, the key and name checks of OK, Delete clearing
// the key, and "Cxl Last"'s cancel sequence; hotkey-action.png.
#include "../../../framework/controls/ControlsTestSupport.h"
#include "HotkeyDialogTesting.h"
#include "SheetPageFixture.h"

#include "FrontEnd/Manager/core/app/settings/HotkeysPage.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/settings/HotkeyActionDlgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/HotKeyCtrl.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

namespace {

// Opens the Hot Keys page over its built-in rows, because the dialogs work on a row of an open
// page and compare their key and name with the page's other rows. The values are set before the
// page is added and opened, so that it starts from them.
class HotkeyActionDlgsTest : public SheetPageFixture {
protected:
    void SetUp() override
    {
        SheetPageFixture::SetUp();
        for (LPCTSTR key : {_T("Enable"), _T("LevelOne")})
            page.Value(_T("OES-HotKeys"), key) = 0;
        page.Value(_T("OES-HotKeys"), _T("Mode")) = 2;
        page.Value(_T("OES-HotKeys"), _T("Override")) = 1;
        // This is what "Cxl Last" shows as its sequence when it opens: 1 is LIFO, the first entry
        // of the combo box.
        page.Value(_T("OES-LevelTwo"), _T("CxlSeqLifo")) = 1;
        AddPage(page);
        OpenPage();
    }
    // Falls back to the first row when no special row has the action, so the page must hold at
    // least one row. A test that depends on the right row checks something of it, as the Alt+X
    // test does with its key.
    CHotKeyRow& Special(int action)
    {
        for (const auto& row : page.Rows())
            if (row->Kind == CHotKeyRow::SpecialKind && row->Action == action)
                return *row;
        return *page.Rows().front();
    }

    CHotkeysPage page; // no file: the built-in defaults
};

} // namespace

TEST_F(HotkeyActionDlgsTest, TheFieldTakesTabEscAndSpaceAndOkChecksKeyAndName)
{
    CHotKeyRow& row = Special(10); // Cxl Specific on Alt+X
    ASSERT_EQ(row.Key, 'X');
    // Gives another row a known name, so that the name check has something to collide with.
    Special(11).Name = L"Replace qty";
    CTested<CEditSpecialHotkeyDlg> dlg(row, page);
    std::vector<std::wstring> boxes;
    // The steps run inside DoModal, while the dialog has its windows. A refused OK leaves the
    // dialog open, so one handler can try several bad entries in turn and end with a good one.
    dlg.onShown = [&](CTested<CEditSpecialHotkeyDlg>& d) {
        d.ShowWindow(SW_SHOW);
        d.UpdateWindow();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(d.m_hWnd, GalleryPath(L"hotkey-action.png")));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(d.m_hWnd), 0) << "the display shows it as drawn";
        }
        std::cout << "special hot key: " << CStringA(GalleryPath(L"hotkey-action.png")).GetString() << '\n';
        // The low byte is the key and the high byte its modifiers: 'X' is 0x58 and Alt is 4, so
        // the field holds 0x0458.
        EXPECT_EQ(d.Value(), MAKEWORD('X', HOTKEYF_ALT));
        d.Press(VK_TAB);
        EXPECT_EQ(d.Value(), MAKEWORD(VK_TAB, 0)) << "Tab is a key here";
        d.Press(VK_SPACE);
        EXPECT_EQ(d.Value(), MAKEWORD(VK_SPACE, 0));
        d.Press(VK_ESCAPE);
        EXPECT_EQ(d.Value(), MAKEWORD(VK_ESCAPE, 0)) << "Esc is a key, not a clear";
        d.Field().SendMessage(HKM_SETHOTKEY, MAKEWORD('B', HOTKEYF_ALT), 0); // Buy's key
        // The answer is queued before OK is sent, because the message box opens inside that call
        // and there is nobody to close it.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        d.Ok();
        // The row being edited has to be left out of the comparison, or a dialog opened and
        // confirmed unchanged would refuse its own key.
        d.Field().SendMessage(HKM_SETHOTKEY, MAKEWORD('X', HOTKEYF_ALT), 0); // its own key passes
        d.SetDlgItemText(1142, L"Replace qty");
        qel::gui::QueueMessageBoxAnswer(IDOK);
        d.Ok();
        // In the hot key file '~' ends a field, so a name with one in it could not be read back
        // whole.
        d.SetDlgItemText(1142, L"Replace~qty");
        qel::gui::QueueMessageBoxAnswer(IDOK);
        d.Ok();
        for (const auto& b : qel::gui::TakeMessageBoxRecords())
            boxes.push_back(b.caption.GetString() + std::wstring(L": ") + b.text.GetString());
        // Names are compared exactly, so this one does not collide with "Replace qty". It is
        // accepted, and this OK is the one that closes the dialog.
        d.SetDlgItemText(1142, L"REPLACE QTY"); // differs in case only
        d.Ok();
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], L"Edit Special Hot Key: Proposed hot key already exists or is invalid.  Please enter a different one.");
    EXPECT_EQ(boxes[1], L"Edit Special Hot Key: Proposed hot key name already exists.  Please enter a different one.");
    EXPECT_EQ(boxes[2], L"Edit Special Hot Key: A hot key's texts cannot hold '~'.  Please enter a different one.");
    EXPECT_EQ(row.Key, 'X');
    EXPECT_EQ(row.Modifiers, HOTKEYF_ALT);
    EXPECT_EQ(std::wstring(row.Name.GetString()), L"REPLACE QTY");
}

TEST_F(HotkeyActionDlgsTest, DeleteClearsTheKeyWithoutAConflictTest)
{
    CHotKeyRow& row = Special(10);
    CTested<CEditSpecialHotkeyDlg> dlg(row, page);
    dlg.onShown = [](CTested<CEditSpecialHotkeyDlg>& d) {
        // With no key there is nothing to collide with, so OK passes at once. No answer is queued
        // for a message box, and the check after DoModal finds that none was shown.
        d.Press(VK_DELETE);
        d.Ok();
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(row.Key, 0);
    EXPECT_EQ(row.Modifiers, 0);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
}

TEST_F(HotkeyActionDlgsTest, CxlLastKeepsTabForTheFocusAndHandsBackTheSequence)
{
    CHotKeyRow& row = Special(9);
    // The last argument is the present sequence, true for LIFO. The dialog keeps the choice in its
    // own Lifo member and not in the row, so the caller reads it after DoModal.
    CTested<CEditSpecialHotkeyExDlg> dlg(row, page, true);
    dlg.onShown = [](CTested<CEditSpecialHotkeyExDlg>& d) {
        EXPECT_EQ(std::wstring(qel::settings::WindowTextOf(*d.GetDlgItem(1527)).GetString()),
            L"Cancel first or last order sent (Level I, Level II, Mini)");
        auto& sequence = *static_cast<CComboBox*>(d.GetDlgItem(1651));
        EXPECT_EQ(sequence.GetCurSel(), 0) << "LIFO";
        // The message goes to PreTranslateMessage alone. Press would hand an untaken key on to the
        // field itself, which is not what a Tab that moves the focus does.
        MSG tab{d.Field().m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
        d.PreTranslateMessage(&tab);
        EXPECT_EQ(d.Value(), MAKEWORD(VK_ESCAPE, 0)) << "Tab is not taken";
        // -1 leaves the combo box without a selection. OK must then refuse and stay open, so that
        // the second try with entry 1 can end the dialog with Lifo false.
        sequence.SetCurSel(-1);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        d.Ok();
        sequence.SetCurSel(1);
        d.Ok();
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(std::wstring(boxes[0].text.GetString()), L"Please select order cancel sequence.");
    EXPECT_FALSE(dlg.Lifo);
}

// Keys pressed on the keyboard while the hot key field has the focus: Esc
// and Shift+Esc become the key instead of closing the dialog, Space with
// Ctrl held becomes Ctrl+Space, and Tab is a key in the plain dialog but
// moves the focus on in "Cxl Last"'s.
TEST_F(HotkeyActionDlgsTest, KeysTypedInTheFieldBecomeTheKey)
{
    // A window just shown may not be active yet, and a focus set too early can be lost. The focus
    // is therefore set again until the field has it and the dialog is the active window, for up to
    // ten seconds.
    const auto focusField = [](CWnd& dialog, CWnd& field) {
        field.SetFocus();
        return qel::gui::PumpUntil(
                   [&] {
                       if (::GetFocus() != field.m_hWnd)
                           field.SetFocus();
                       return ::GetFocus() == field.m_hWnd && ::GetActiveWindow() == dialog.m_hWnd;
                   },
                   10000)
               != FALSE;
    };
    // Real key presses are used where the display takes them, simulated ones elsewhere. The chord
    // and the key code with its modifiers must name the same keys, or the two ways would test
    // different things.
    const auto press = [](const char* chord, UINT vk, UINT modifiers) {
        if (qel::gui::CanTypeOnDisplay())
            return qel::gui::PressKeysOnDisplay(chord) != FALSE;
        qel::gui::SimulateKeyStroke(vk, modifiers);
        return true;
    };
    // A key typed on the display arrives some time later as a message, so the value is waited for
    // instead of read once. Each key tried gives a value different from the one before (0x001B,
    // 0x011B, 0x0220, 0x0009), so an old value cannot satisfy the wait.
    const auto holds = [](CTested<CEditSpecialHotkeyDlg>& d, WORD value) {
        return qel::gui::PumpUntil([&] { return d.Value() == value; }, 5000) != FALSE;
    };
    CTested<CEditSpecialHotkeyDlg> plain(Special(10), page);
    plain.onShown = [&](CTested<CEditSpecialHotkeyDlg>& d) {
        d.ShowWindow(SW_SHOW);
        ASSERT_TRUE(focusField(d, d.Field()));
        ASSERT_TRUE(press("Escape", VK_ESCAPE, 0));
        EXPECT_TRUE(holds(d, MAKEWORD(VK_ESCAPE, 0)));
        EXPECT_TRUE(d.IsWindowVisible()) << "Esc does not close the dialog";
        ASSERT_TRUE(press("shift+Escape", VK_ESCAPE, qel::gui::kInputShift));
        EXPECT_TRUE(holds(d, MAKEWORD(VK_ESCAPE, HOTKEYF_SHIFT)));
        ASSERT_TRUE(press("ctrl+space", VK_SPACE, qel::gui::kInputControl));
        EXPECT_TRUE(holds(d, MAKEWORD(VK_SPACE, HOTKEYF_CONTROL)));
        ASSERT_TRUE(press("Tab", VK_TAB, 0));
        EXPECT_TRUE(holds(d, MAKEWORD(VK_TAB, 0)));
        EXPECT_EQ(::GetFocus(), d.Field().m_hWnd);
        d.Ok();
    };
    ASSERT_EQ(plain.DoModal(), IDOK);
    EXPECT_EQ(Special(10).Key, VK_TAB);
    EXPECT_EQ(Special(10).Modifiers, 0);

    CTested<CEditSpecialHotkeyExDlg> cxlLast(Special(9), page, true);
    cxlLast.onShown = [&](CTested<CEditSpecialHotkeyExDlg>& d) {
        d.ShowWindow(SW_SHOW);
        ASSERT_TRUE(focusField(d, d.Field()));
        ASSERT_TRUE(press("Tab", VK_TAB, 0));
        // Here the lost focus is waited for first. Only then does an unchanged value show that the
        // Tab passed the field by.
        EXPECT_TRUE(qel::gui::PumpUntil([&] { return ::GetFocus() != d.Field().m_hWnd; }, 5000))
            << "Tab moves the focus on";
        EXPECT_EQ(d.Value(), MAKEWORD(VK_ESCAPE, 0)) << "the key stays Esc";
        // Cancel ends the modal loop without the checks of OK; nothing after it depends on the
        // result.
        d.EndDialog(IDCANCEL);
    };
    cxlLast.DoModal();
}
