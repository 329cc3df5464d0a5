// The window's settings sheet against the peers after the demo login:
// opened from the frame's View menu; the General page's checks and enabled
// states, what OK writes back and Cancel leaves; the Display page's column
// lists. Both pages grabbed.
#include "AoeFixture.h"
#include "../../trading/SheetTesting.h"
#include "../../trading/WindowTestSupport.h"
#include "../../trading/PeerWindowSupport.h"

#include "FrontEnd/Manager/algo/staged/AoeIds.h"
#include "FrontEnd/Manager/algo/staged/AoeImportDlg.h"
#include "FrontEnd/Manager/algo/staged/AoeSettingsPages.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/algo/staged/AoeViews.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

namespace {

// Drives the settings sheet and the import dialog through hooks on H.Global that run in place of a
// modal loop. A test hands in a step that works on the live controls and returns the button the
// caller is to see.
class AoeSettings : public CAoeWindowTest {
protected:
    // The hook and any queued message box answers are dropped before the base class tears down, so
    // that nothing left by one test is used up by the next.
    void TearDown() override
    {
        H.Global->ModalSheetHook = nullptr;
        qel::gui::ClearMessageBoxAnswers();
        CAoeWindowTest::TearDown();
    }
    using Step = std::function<INT_PTR(CPropertySheet&, CAoeGeneralPg&, CAoeDisplayPg&)>;
    // Opens the sheet by its menu command, lets `act` work on both pages and checks the caption,
    // which the helper leaves in m_caption. The value `act` returns stands for the button pressed:
    // IDOK saves, IDCANCEL leaves the settings as they were.
    void RunSheet(CAoeFrame& frame, const Step& act, LPCTSTR caption = _T("Algo Order Entry Settings"))
    {
        const auto open = [&] {
            // The command is looked up by its English menu text in the Portuguese test as well;
            // there the frame is opened before the language changes.
            const UINT command = trading_test::FindCommand(frame.GetMenu(), _T("Settin&gs..."));
            EXPECT_EQ(command, 33113u);
            frame.SendMessage(WM_COMMAND, command);
        };
        EXPECT_EQ((RunTwoPageSheet<CAoeGeneralPg, CAoeDisplayPg>(H.Global->ModalSheetHook, open, act, m_caption)), 1);
        EXPECT_EQ(m_caption, CString(caption));
    }
    // A page that refuses in OnKillActive turns the OK into IDCANCEL, so a failed check shows up
    // as settings that were not saved.
    static INT_PTR PressOk(CPropertySheet& sheet) { return sheet.GetActivePage()->OnKillActive() ? IDOK : IDCANCEL; }
    static bool Enabled(CWnd& page, UINT id) { return page.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static void Grab(CPropertySheet& sheet, const char* name)
    {
        // Pending messages are handled first so that the picture shows the controls after their
        // latest changes.
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.GetSafeHwnd(),
                                              qel::Utf8ToWide(trading_test::PngNextToTests(name).c_str())));
    }
    CString m_caption;
};

} // namespace

// The sheet is run twice on the same view: first cancelled after edits, then accepted. What the
// controls show is collected in locals while the sheet is up and compared once it has closed.
TEST_F(AoeSettings, TheGeneralPageChecksItsDefaultsAndOkWritesThemBack)
{
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAoeStagedView& staged = *frame->Staged();
    // Known values are put straight into the view's fields, so every later difference comes from
    // the sheet: DefSlices, for one, must still be "10" after Cancel and be "25" after OK.
    staged.VerifyQty = false;
    staged.SaveStage = false;
    staged.DefSlices = L"10";
    staged.DefDuration = L"0";
    staged.DefStart = L"093000";
    staged.DefAgg = L"Neutral (4)";

    // Cancel after edits: nothing changes.
    RunSheet(*frame, [&](CPropertySheet&, CAoeGeneralPg& general, CAoeDisplayPg&) -> INT_PTR {
        general.SetDlgItemText(1161, L"55");
        sheettest::Check(general, 1283, true);
        return IDCANCEL;
    });
    EXPECT_EQ(staged.DefSlices, L"10");
    EXPECT_FALSE(staged.SaveStage);

    CString label, start, agg, refusal;
    bool durationOff = false, durationBack = false, slicesOff = false, timesOn = false, verifyHidden = false;
    RunSheet(*frame, [&](CPropertySheet& sheet, CAoeGeneralPg& general, CAoeDisplayPg&) -> INT_PTR {
        general.GetDlgItemText(1282, label);
        general.GetDlgItemText(1261, agg);
        general.GetDlgItemText(1266, start);
        verifyHidden = !general.GetDlgItem(1284)->IsWindowVisible() && !general.GetDlgItem(2165)->IsWindowVisible();
        Grab(sheet, "algo-staged-settings-general.png");
        // "12" per slice disables the duration; "0" gives it back.
        general.SetDlgItemText(1161, L"12");
        // The enabled states are refreshed at idle. No message loop goes idle here, so WM_KICKIDLE
        // is sent by hand after each edit; without it the next check would read the state from
        // before the edit.
        sheet.SendMessage(WM_KICKIDLE);
        durationOff = !Enabled(general, 1165);
        general.SetDlgItemText(1161, L"0");
        sheet.SendMessage(WM_KICKIDLE);
        durationBack = Enabled(general, 1165);
        // The text holds a digit but does not start with a number, and must count as 0: the slices
        // box has to stay enabled, as it would for an empty duration.
        general.SetDlgItemText(1165, L"abc 5");
        sheet.SendMessage(WM_KICKIDLE);
        const bool noNumberCountsAsZero = Enabled(general, 1161);
        // A real duration of 30 now has to disable the slices, the reverse of the "12" per slice
        // above that disabled the duration.
        general.SetDlgItemText(1165, L"30");
        sheet.SendMessage(WM_KICKIDLE);
        slicesOff = noNumberCountsAsZero && !Enabled(general, 1161);
        timesOn = Enabled(general, 1266) && Enabled(general, 1267);
        general.SetDlgItemText(1165, L"0");
        // A percentage of 150 is refused in percent mode.
        general.SetDlgItemText(1161, L"150");
        // The refusal's text is kept for the check below. The page stays up afterwards, so the
        // same run can go on to enter a valid 25 and press OK.
        refusal = LeaveActivePage(sheet, L"Aoe Settings");
        general.SetDlgItemText(1161, L"25");
        general.SetDlgItemText(1308, L"200");
        sheettest::Check(general, 1283, true);
        return PressOk(sheet);
    });
    EXPECT_EQ(label, L"% per slice:");
    EXPECT_EQ(agg, L"Neutral (4)");
    // The view stores the time as 093000 and the page shows it with colons; the check on DefStart
    // further down proves that OK turns it back into the stored form.
    EXPECT_EQ(start, L"09:30:00");
    EXPECT_TRUE(verifyHidden);
    EXPECT_TRUE(durationOff);
    EXPECT_TRUE(durationBack);
    EXPECT_TRUE(slicesOff) << "the slices follow the duration, no number counting as 0";
    EXPECT_TRUE(timesOn);
    EXPECT_EQ(refusal, L"Percent per slice must be between 0 and 100.");
    EXPECT_EQ(staged.DefSlices, L"25");
    EXPECT_EQ(staged.DefDisplay, L"200");
    EXPECT_EQ(staged.DefStart, L"093000");
    EXPECT_EQ(staged.DefAgg, L"Neutral (4)");
    EXPECT_TRUE(staged.SaveStage);
    EXPECT_FALSE(staged.VerifyQty) << "passes through unchanged";
    EXPECT_EQ(frame->SettingsWrites(), 0) << "the sheet writes no section";
}

// The General page and the import dialog, each opened as the window opens
// it: the lists are the skinned combo boxes, and the account box completes
// a name of its list as the trader types its first letters.
TEST_F(AoeSettings, BothOwnersSkinTheirListsAndCompleteTheAccountAsTyped)
{
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAoeStagedView& staged = *frame->Staged();
    struct Seen {
        // `skinned` starts true because the loop below ands into it, so it means nothing unless
        // `shown` is set; that is why `shown` is asserted first.
        bool shown = false, skinned = true, accountBox = false;
        CString listed, typed;
    };
    // One routine serves both windows because they share the control ids. An early return leaves
    // `listed` or `typed` empty, which the checks at the end report as a failure.
    const auto look = [](CDialog& owner, Seen& seen) {
        seen.shown = true;
        for (UINT id : {1262u, 1263u, 1261u, 1458u, 1164u})
            seen.skinned = seen.skinned && dynamic_cast<CQelCombo*>(owner.GetDlgItem(static_cast<int>(id))) != nullptr;
        auto* account = dynamic_cast<CAcctCombo*>(owner.GetDlgItem(1260));
        seen.accountBox = account != nullptr;
        // If the box is not a CAcctCombo it is still read as a plain combo box, so the list and
        // the typing are examined even when the type check fails.
        CComboBox* box = account != nullptr ? account : static_cast<CComboBox*>(owner.GetDlgItem(1260));
        if (box == nullptr || box->GetCount() == 0)
            return;
        box->GetLBText(0, seen.listed);
        CWnd* edit = box->GetDlgItem(static_cast<int>(kComboEditId));
        if (edit == nullptr || seen.listed.GetLength() < 2)
            return;
        // Simulated keys go to the window with the focus, so the edit inside the combo box must
        // have it before the first letter.
        edit->SetFocus();
        qel::gui::PumpPending();
        // Types the first two letters of the first list entry. For capital letters the character
        // code is also the virtual key code, so `listed[i]` serves as both; Shift goes with it to
        // give the capital.
        for (int i = 0; i < 2; ++i) {
            const wchar_t typed[2] = {seen.listed[i], 0};
            qel::gui::SimulateKeyStroke(static_cast<UINT>(seen.listed[i]), qel::gui::kInputShift, typed);
            // Each key is handled before the next one is sent, so the second letter meets the text
            // as completed after the first.
            qel::gui::PumpPending();
        }
        // After two letters the box must hold the whole entry, not just the two characters typed.
        box->GetWindowText(seen.typed);
    };
    Seen page, import;
    RunSheet(*frame, [&](CPropertySheet&, CAoeGeneralPg& general, CAoeDisplayPg&) -> INT_PTR {
        look(general, page);
        return IDCANCEL;
    });
    // The hook creates the dialog modeless on the staged view, looks at it and destroys it.
    // Returning IDCANCEL tells the command that the trader gave up, so the import goes no further.
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        if (dialog == nullptr || !dialog->Create(CAoeImportDlg::TemplateId, &staged))
            return IDCANCEL;
        dialog->ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        look(*dialog, import);
        dialog->DestroyWindow();
        return IDCANCEL;
    };
    staged.SendMessage(WM_COMMAND, aoe::ImportCommand);
    // The hook holds references to this test's locals and must not outlive them.
    H.Global->ModalDialogHook = nullptr;
    for (const auto& [what, seen] : {std::pair{"General page", &page}, std::pair{"Import File", &import}}) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(seen->shown);
        EXPECT_TRUE(seen->skinned);
        EXPECT_TRUE(seen->accountBox);
        // Guards the typing check: with an empty list both strings would be empty and compare
        // equal.
        ASSERT_TRUE(seen->listed.Left(2) == L"DE") << qel::WideToUtf8(seen->listed.GetString());
        EXPECT_EQ(std::wstring(seen->typed.GetString()), std::wstring(seen->listed.GetString()))
            << "two letters typed complete the first account";
    }
}

// The slices label is the language module's word in both owners: percent
// on the General page, slices in the import dialog.
TEST_F(AoeSettings, TheSlicesLabelIsTheLanguageModulesInBothOwners)
{
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAoeStagedView& staged = *frame->Staged();
    // Switched after the frame is open; the sheet and the dialog are created later and so take
    // their texts from the Portuguese module.
    ASSERT_TRUE(UsePortuguese());
    CString pageLabel, importLabel;
    RunSheet(*frame, [&](CPropertySheet&, CAoeGeneralPg& general, CAoeDisplayPg&) -> INT_PTR {
        general.GetDlgItemText(1282, pageLabel);
        return IDCANCEL;
    }, L"Configuracoes da entrada de ordens algo");
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        if (dialog == nullptr || !dialog->Create(CAoeImportDlg::TemplateId, &staged))
            return IDCANCEL;
        dialog->GetDlgItemText(1282, importLabel);
        dialog->DestroyWindow();
        return IDCANCEL;
    };
    staged.SendMessage(WM_COMMAND, aoe::ImportCommand);
    H.Global->ModalDialogHook = nullptr;
    EXPECT_EQ(pageLabel, L"% por fatia:");
    EXPECT_EQ(importLabel, L"Fatias:");
}

// Ticking "Apply template:" greys the whole defaults panel, the combo and
// spin inside the price box included; unticking gives them back.
TEST_F(AoeSettings, ApplyTemplateGreysThePriceBoxsOwnControlsToo)
{
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAoeStagedView& staged = *frame->Staged();
    // One snapshot of the template tick and of the price box with its inner controls.
    // IsWindowEnabled reports a window's own flag and not its parent's, so disabling the outer box
    // alone would leave combo, spin and edit reading as enabled.
    struct State {
        bool ticked, outer, combo, spin, edit;
    };
    std::vector<State> seen;
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        if (dialog == nullptr || !dialog->Create(CAoeImportDlg::TemplateId, &staged))
            return IDCANCEL;
        dialog->ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        auto* price = dynamic_cast<CPriceSpinCombo*>(dialog->GetDlgItem(1278));
        const auto look = [&] {
            seen.push_back({dialog->IsDlgButtonChecked(1632) != 0, Enabled(*dialog, 1278),
                            price->m_combo.IsWindowEnabled() != FALSE, price->m_spin.IsWindowEnabled() != FALSE,
                            price->m_combo.m_edit.IsWindowEnabled() != FALSE});
        };
        // Without the price control nothing is recorded, and the size check after the command
        // fails instead of a null pointer being used.
        if (price != nullptr) {
            // The state before any click, which becomes entry 0.
            look();
            CRect box;
            dialog->GetDlgItem(1632)->GetWindowRect(&box);
            for (int click = 0; click < 2; ++click) {
                // A real click at screen coordinates, 6 pixels in from the left edge and at half
                // height, where the check mark is. The dialog's own click handling runs, which
                // CheckDlgButton would bypass.
                qel::gui::SimulateClick(CPoint(box.left + 6, box.CenterPoint().y));
                qel::gui::PumpPending();
                look();
            }
        }
        dialog->DestroyWindow();
        return IDCANCEL;
    };
    staged.SendMessage(WM_COMMAND, aoe::ImportCommand);
    H.Global->ModalDialogHook = nullptr;
    ASSERT_EQ(seen.size(), 3u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        // Entry 0 is the untouched dialog, entry 1 follows the click that ticks the box and entry
        // 2 the click that clears it.
        const bool ticked = i == 1;
        EXPECT_EQ(seen[i].ticked, ticked);
        EXPECT_EQ(seen[i].outer, !ticked);
        EXPECT_EQ(seen[i].combo, !ticked);
        EXPECT_EQ(seen[i].spin, !ticked);
        EXPECT_EQ(seen[i].edit, !ticked);
    }
}

// Works on the live grids: list entries are matched to grid columns by index, a width of 0 means
// hidden, and OK turns the check marks back into widths.
TEST_F(AoeSettings, TheDisplayPageKeepsTheStatusColumnAndWidensACheckedHiddenColumn)
{
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CGridCtrl& stageGrid = frame->Staged()->Grid();
    CGridCtrl& orderGrid = frame->Orders()->Grid();
    int hidden = -1;
    // Stops at the first column of width 0; that same index is used for the check list later.
    for (int c = 0; c < stageGrid.GetColumnCount() && hidden < 0; ++c)
        if (stageGrid.GetColumnWidth(c) == 0)
            hidden = c;
    ASSERT_GE(hidden, 0) << "a fresh section hides some stage columns";
    const int firstWidth = stageGrid.GetColumnWidth(0);
    int stageItems = 0, orderItems = 0, status = -1;
    bool statusBack = false, firstKept = false, othersCleared = true;
    RunSheet(*frame, [&](CPropertySheet& sheet, CAoeGeneralPg&, CAoeDisplayPg& display) -> INT_PTR {
        // A property page's window is created when the page is first activated, so its lists
        // cannot be fetched before this call.
        sheet.SetActivePage(1);
        auto& stage = *static_cast<CCheckListBox*>(display.GetDlgItem(1244));
        auto& orders = *static_cast<CCheckListBox*>(display.GetDlgItem(1036));
        stageItems = stage.GetCount();
        orderItems = orders.GetCount();
        // The S column is found by its text, so the test does not depend on where it stands in the
        // order grid.
        for (int i = 0; i < orders.GetCount() && status < 0; ++i) {
            CString text;
            orders.GetText(i, text);
            if (text == L"S")
                status = i;
        }
        Grab(sheet, "algo-staged-settings-display.png");
        if (status >= 0) {
            orders.SetCheck(status, 0);
            // The rule that keeps S checked is applied at idle, so the check mark returns only
            // after this message.
            sheet.SendMessage(WM_KICKIDLE);
            statusBack = orders.GetCheck(status) == 1;
        }
        const int firstBefore = orders.GetCheck(0);
        // This button clears the order list except for its first entry. No idle message is sent
        // between the press and the loop, so S is expected to be clear at that moment as well.
        sheettest::Press(display, 1243);
        firstKept = orders.GetCheck(0) == firstBefore;
        for (int i = 1; i < orders.GetCount(); ++i)
            othersCleared = othersCleared && orders.GetCheck(i) == 0;
        // Checking a column of width 0 must give it a usable width on OK, 60 in the check below,
        // while columns already shown keep theirs.
        stage.SetCheck(hidden, 1);
        return PressOk(sheet);
    });
    EXPECT_EQ(stageItems, stageGrid.GetColumnCount());
    EXPECT_EQ(orderItems, orderGrid.GetColumnCount());
    ASSERT_GE(status, 0);
    EXPECT_TRUE(statusBack) << "unchecking S is undone at idle";
    EXPECT_TRUE(firstKept);
    EXPECT_TRUE(othersCleared);
    EXPECT_EQ(stageGrid.GetColumnWidth(hidden), 60);
    EXPECT_EQ(stageGrid.GetColumnWidth(0), firstWidth) << "a shown column keeps its width";
    for (int c = 1; c < orderGrid.GetColumnCount(); ++c) {
        // S is left out because the idle rule keeps it; the other cleared columns must have gone
        // to width 0.
        if (c != status) {
            EXPECT_EQ(orderGrid.GetColumnWidth(c), 0) << c;
        }
    }
}

// Under a language module the texts read back as they stand come back
// unchanged after a save and a reopening, however the language names them;
// the price and aggression words are stored as their keywords.
TEST_F(AoeSettings, TextsComeBackAsTheyWereWrittenUnderALanguageModule)
{
    CAoeFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // Kept so that the end of the test can put the English resources back; the handle is shared by
    // everything that loads a resource in this process.
    const HINSTANCE english = AfxGetResourceHandle();
    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error));
    H.Global->SetLanguageCode(L"POR");
    CAoeStagedView& staged = *frame->Staged();
    // Texts that are also the module's words for "Market" and "Open".
    staged.DefDest = L"Mercado";
    staged.DefStrategy = L"Abrir";
    staged.DefPairID = L"Mercado";
    staged.DefLocateBroker = L"Abrir";
    staged.Template = L"Mercado";
    staged.ImpFile = L"Abrir";
    staged.DefPrice = L"MERC";
    // Saving writes the section, and the window must be gone before Open is called, so that the
    // second frame has to read its fields from the file.
    frame->SaveAndClose(0);
    qel::gui::PumpPending();
    ASSERT_EQ(H.Global->FindWindowOfKind(CAoeFrame::Kind), nullptr);

    frame = Open();
    ASSERT_NE(frame, nullptr);
    CAoeStagedView& back = *frame->Staged();
    EXPECT_EQ(back.DefDest, L"Mercado");
    EXPECT_EQ(back.DefStrategy, L"Abrir");
    EXPECT_EQ(back.DefPairID, L"Mercado");
    EXPECT_EQ(back.DefLocateBroker, L"Abrir");
    EXPECT_EQ(back.Template, L"Mercado");
    EXPECT_EQ(back.ImpFile, L"Abrir");
    EXPECT_EQ(back.DefPrice, L"MERC") << "the price word goes through the keyword both ways";
    // Reads the file itself: "MERC" went in, MKT is stored, and the reopened view shows "MERC"
    // again. A file saved under one language can thus be read under another.
    EXPECT_EQ(GetPrivateProfileString(CAoeFrame::Section, L"DefPrice", L"", H.Global->LastStateIni), CString(L"MKT"));
    AfxSetResourceHandle(english);
    H.Global->SetLanguageCode(L"ENG");
}

// The pane sizes the window opens with: "width height", of which the height
// sizes the pane; a value that is not two numbers takes the default's
// height, an empty one starts the pane closed.
TEST_F(AoeSettings, ThePanesOpenWithTheirSavedHeightsOrTheDefaults)
{
    // Only logs in. Each case writes its keys before it opens the window, because the heights are
    // read on opening.
    ASSERT_TRUE(LogIn()) << H.LogText();
    const CString& ini = H.Global->LastStateIni;
    // A null differs from an empty string: WritePrivateProfileString deletes the key for null and
    // stores an empty value for "". The first gives the defaults 300 and 200, the second gives 0
    // and 0.
    struct Case {
        const wchar_t* slice; // null: no key
        const wchar_t* stage;
        int staged, orders;
    } cases[] = {
        {nullptr, nullptr, 300, 200},   {L"250 240", L"250 150", 240, 150}, {L"abc", L"x y", 300, 200},
        {L"250", L"250 ", 300, 200},    {L"", L"", 0, 0},
    };
    for (const Case& c : cases) {
        const std::string name = CStringA(c.slice ? c.slice : L"(none)").GetString() + std::string(" / ") +
                                 CStringA(c.stage ? c.stage : L"(none)").GetString();
        ASSERT_TRUE(WritePrivateProfileString(CAoeFrame::Section, L"SliceSize", c.slice, ini));
        ASSERT_TRUE(WritePrivateProfileString(CAoeFrame::Section, L"StageSize", c.stage, ini));
        CAoeFrame* frame = Open();
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(frame->StagedHeight, c.staged) << name;
        EXPECT_EQ(frame->OrdersHeight, c.orders) << name;
        // The upper pane is as high as asked: the window has the room.
        CRect pane;
        frame->Staged()->GetWindowRect(&pane);
        // Measures the real window as well as the stored field, so a height that is read but never
        // applied is caught.
        EXPECT_EQ(pane.Height(), c.staged) << name;
        // The frame must be fully gone before the next case, or Open could not be relied on to
        // build a new window from the new keys.
        frame->CloseFrame();
        qel::gui::PumpPending();
        ASSERT_EQ(H.Global->FindWindowOfKind(CAoeFrame::Kind), nullptr) << name;
    }
}
