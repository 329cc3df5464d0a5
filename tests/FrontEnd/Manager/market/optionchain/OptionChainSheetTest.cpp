// The window's column lists and font in its section, and its settings
// sheet: the General and Miscellaneous pages filled from the view, their
// checks on leaving, and what OK takes back; option-chain-general.png and
// option-chain-misc.png.
#include "OptionChainFixture.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "FrontEnd/Manager/framework/SwSettingsSheet.h"
#include "FrontEnd/Manager/market/optionchain/OcSettingsPages.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <sstream>

namespace {

using namespace optionchain_test;

// Writes the first `count` columns as "Id:Width" joined by single spaces, so order, kinds and
// widths can be compared in one string: columns {1, 60} and {0, 70} give "1:60 0:70". A count
// larger than the list stops at the list's end, so a missing column shows up as a shorter string.
std::string Kinds(const std::vector<CQelColumn>& columns, std::size_t count)
{
    std::ostringstream out;
    for (std::size_t i = 0; i < count && i < columns.size(); ++i)
        out << (i > 0 ? " " : "") << columns[i].Id << ":" << columns[i].Width;
    return out.str();
}

// Keeps the module's path up to its last slash and appends the name, so the pictures land beside
// the test program. Without a slash rfind gives npos, npos + 1 wraps to 0, and the bare name is
// left.
std::string PngPath(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

TEST_F(OptionChainWindow, SavedColumnListsLoadOverTheDefaultsAndComeBackFromASave)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsChainView* view = frame->ChainView();
    const CString section = frame->SectionName;
    const CString& ini = H.Global->LastStateIni;
    // Kind 1 and 0 first; 200 is no call kind; kind 2 comes back hidden at
    // the end since the list's defaults no longer hold it.
    WritePrivateProfileString(section, _T("CallCols"), _T("1 0 200"), ini);
    // Widths pair with kinds by position: 60 goes to kind 1, 70 to kind 0, and the 5 is dropped
    // together with kind 200.
    WritePrivateProfileString(section, _T("CallWidths"), _T("60 70 5"), ini);
    WritePrivateProfileString(section, _T("PutCols"), _T("105 100"), ini);
    // A saved column width of 0 is kept and hides the column, as "100:0" below shows. The
    // description column differs: its saved 0 is replaced by 80.
    WritePrivateProfileString(section, _T("PutWidths"), _T("44 0"), ini);
    WritePrivateProfileString(section, _T("L1Cols"), _T("9 0 55 0"), ini);
    WritePrivateProfileString(section, _T("L1Widths"), _T("70 40 10 20"), ini);
    WritePrivateProfileString(section, _T("DescWidth"), _T("0"), ini);
    view->LoadSettings(true);

    const std::vector<CQelColumn> call = view->CollectCallColumns();
    // The count is asserted first because index 29 is read below. All 30 call kinds come back
    // whatever the saved list named; the ones without a place are present at width 0.
    ASSERT_EQ(call.size(), 30u);
    // The three saved entries stand in for the first three defaults, 0 1 2, and the defaults go on
    // from the fourth, kind 9. The rejected 200 still uses up the third place, which is how kind 2
    // loses its own.
    EXPECT_EQ(Kinds(call, 4), "1:60 0:70 9:32 3:50");
    EXPECT_EQ(call[29].Id, 2);
    EXPECT_EQ(call[29].Width, 0);
    const std::vector<CQelColumn> put = view->CollectPutColumns();
    EXPECT_EQ(Kinds(put, 4), "105:44 100:0 102:50 109:32");
    EXPECT_EQ(put[29].Id, 101) << "the kind the list lacks, hidden";
    EXPECT_EQ(view->GetChainColumnKind(COptionsChainView::DescColumn), COptionsChainView::DescKind);
    EXPECT_EQ(view->ChainGrid().GetColumnWidth(COptionsChainView::DescColumn), 80) << "a width below 1 is 80";
    // The call columns lie before the description column and the put columns after it, so the
    // first saved put kind, 105, is found directly behind it.
    EXPECT_EQ(view->GetChainColumnIndex(105), COptionsChainView::DescColumn + 1);
    EXPECT_EQ(view->ChainGrid().GetItemText(0, 0), CString(_T("Last")));
    const std::vector<CQelColumn> l1 = view->CollectL1Columns();
    // Four saved entries cover the first four defaults. 9 and 0 survive with 70 and 40, 55 and the
    // second 0 fall out with their widths, and the defaults continue with kind 4.
    EXPECT_EQ(Kinds(l1, 3), "9:70 0:40 4:50") << "an unknown kind and a repeated one make no column";
    EXPECT_EQ(view->L1Grid().GetItemText(0, 0), CString(_T("Vol")));

    // A save writes the lists as they stand; loading them again changes nothing.
    view->L1Grid().SetColumnWidth(1, 33);
    view->WriteSettings(false);
    // Three entries are enough to tell the lists apart: the third is now 9, so the merged list was
    // written and not the "1 0 200" that had been loaded.
    EXPECT_EQ(qel::profile::ReadList(section, _T("CallCols"), _T(""), ini, 3), (std::vector<int>{1, 0, 9}));
    EXPECT_EQ(qel::profile::ReadList(section, _T("L1Widths"), _T(""), ini, 2), (std::vector<int>{70, 33}));
    EXPECT_EQ(GetPrivateProfileInt(section, _T("DescWidth"), 0, ini), 80u);
    view->LoadSettings(true);
    EXPECT_EQ(Kinds(view->CollectCallColumns(), 30), Kinds(call, 30));
    EXPECT_EQ(view->CollectL1Columns()[1].Width, 33);

    // Without the keys the defaults come back.
    for (LPCTSTR key : {_T("CallCols"), _T("CallWidths"), _T("PutCols"), _T("PutWidths"), _T("L1Cols"), _T("L1Widths")})
        WritePrivateProfileString(section, key, nullptr, ini);
    view->LoadSettings(true);
    // Kind 12 has width 0 by default. The settings sheet test below depends on this when it ticks
    // that column.
    EXPECT_EQ(Kinds(view->CollectCallColumns(), 13), "0:50 1:50 2:50 9:32 3:50 4:50 5:50 6:50 10:32 7:50 8:50 11:32 12:0");
    EXPECT_EQ(Kinds(view->CollectL1Columns(), 1), "0:50");
}

TEST_F(OptionChainWindow, TheFontIsSavedAndReadBackAndAMissingOneIsTheDefault)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsChainView* view = frame->ChainView();
    const CString section = frame->SectionName;
    const CString& ini = H.Global->LastStateIni;
    // Removing the key makes the load fall back to the default font, whatever an earlier save had
    // left there.
    WritePrivateProfileString(section, _T("SkinFont"), nullptr, ini);
    view->LoadSettings(true);
    EXPECT_EQ(CString(view->ViewFont().lfFaceName), CString(view->DefaultFont().lfFaceName));

    LOGFONT font = view->DefaultFont();
    wcscpy(font.lfFaceName, L"Courier New");
    // A negative lfHeight asks for a character height of 19 pixels; a positive one would mean the
    // height of the whole cell.
    font.lfHeight = -19;
    view->SetViewFont(font);
    view->ApplyRowHeights();
    // Integer arithmetic decides the expected height: 24 * 144 is 3456, and divided by 100 that
    // gives 34 pixels.
    EXPECT_EQ(view->ChainGrid().GetRowHeight(0), 24 * 144 / 100) << "the heading row follows the font";
    CRect l1;
    view->L1Grid().GetWindowRect(&l1);
    // The bound is 30 for the heading plus 24 for the row, 54 pixels in all. It is a minimum
    // because the window rectangle also takes in any border.
    EXPECT_GE(l1.Height(), 24 * 5 / 4 + 24) << "the level 1 grid shows its heading and its row";
    view->WriteSettings(false);
    EXPECT_FALSE(GetPrivateProfileString(section, _T("SkinFont"), _T(""), ini).IsEmpty());
    // The default font is put back in memory first. Without this step the check for Courier New
    // would pass even if the load read nothing from the file.
    view->SetViewFont(view->DefaultFont());
    view->LoadSettings(true);
    EXPECT_EQ(CString(view->ViewFont().lfFaceName), CString(_T("Courier New")));
    // The magnitude alone is compared, so either sign of the loaded height is accepted.
    EXPECT_EQ(std::abs(view->ViewFont().lfHeight), 19);
}

TEST_F(OptionChainWindow, TheSettingsSheetShowsTheViewsValuesAndOkTakesThemBack)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsChainView* view = frame->ChainView();
    view->Settings.HiliteDuration = 1;
    view->Settings.SortTabs = false;
    // Both tabs are added while sorting is off, so ZZZ stands before AAA. Finding AAA at index 0
    // at the end therefore proves that the sheet's sort setting reordered them.
    view->AddSymbolTab(_T("ZZZ"));
    view->AddSymbolTab(_T("AAA"));
    const int delta = view->GetChainColumnIndex(12);
    ASSERT_GE(delta, 0);
    // Width 0 is the precondition for the tick made in the sheet: a column that already had a
    // width would not show that ticking gives it 50.
    ASSERT_EQ(view->ChainGrid().GetColumnWidth(delta), 0);
    CString shownDuration, fontLabel;
    int listed[3] = {};
    CString caption;
    // The hook runs in place of the sheet's modal loop while the menu command is being handled,
    // and its return value is the sheet's result. It stores what it reads in the locals above,
    // because the sheet's window is gone by the time they are checked.
    H.Global->ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
        sheet->Create();
        sheet->ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        sheet->GetWindowText(caption);
        auto* general = dynamic_cast<COcGeneralPg*>(sheet->GetPage(0));
        auto* misc = dynamic_cast<COcMiscPg*>(sheet->GetPage(1));
        if (general == nullptr || misc == nullptr)
            return IDCANCEL;
        for (int i = 0; i < 3; ++i)
            listed[i] = general->ColumnList(i).GetCount();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet->m_hWnd, qel::Utf8ToWide(PngPath("option-chain-general.png").c_str())));
        // "Font...": the dialog's choice is described and kept.
        ChooseSheetFont(*general, L"Courier New", -16, 120, FW_BOLD);
        general->GetDlgItemText(1219, fontLabel);
        // Tick Delta, a call column of width 0.
        CQelCheckListBox& calls = general->ColumnList(1);
        // The entry is looked up by its item data, which holds the column kind, so neither the
        // list's order nor its wording matters.
        for (int i = 0; i < calls.GetCount(); ++i)
            if (static_cast<int>(calls.GetItemData(i)) == 12)
                calls.SetCheck(i, 1);
        // Switching pages leaves the General page, with its own checks, and brings up the
        // Miscellaneous page. That page's controls are read after the switch because a property
        // page's window is created when it is first shown.
        sheet->SetActivePage(1);
        qel::gui::PumpPending();
        misc->GetDlgItemText(1165, shownDuration);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet->m_hWnd, qel::Utf8ToWide(PngPath("option-chain-misc.png").c_str())));
        static_cast<CComboBox*>(misc->GetDlgItem(1070))->SetCurSel(1);
        misc->SetDlgItemText(1165, _T("5"));
        auto* strikes = static_cast<CComboBox*>(misc->GetDlgItem(1263));
        // The search with -1 covers the whole list. If "All" were missing, the result would be -1
        // as well and SetCurSel would clear the selection.
        strikes->SetCurSel(strikes->FindStringExact(-1, _T("All")));
        misc->CheckDlgButton(2162, BST_CHECKED);
        // OK: the active page is left once more.
        const BOOL left = misc->OnKillActive();
        sheet->DestroyWindow();
        return left ? IDOK : IDCANCEL;
    };
    view->SendMessage(WM_COMMAND, ID_OC_SETTINGS);
    // The hook refers to locals of this test and must not outlive them.
    H.Global->ModalSheetHook = nullptr;
    EXPECT_EQ(caption, CString(_T("Options Chain Settings")));
    EXPECT_EQ(listed[0], 22);
    EXPECT_EQ(listed[1], 30);
    EXPECT_EQ(listed[2], 30);
    EXPECT_EQ(shownDuration, CString(_T("0"))) << "a stored duration of 1 shows 0";
    EXPECT_EQ(view->Settings.HiliteDuration, 6) << "5 entered stores 6";
    EXPECT_TRUE(view->Settings.FiniteHilite);
    EXPECT_EQ(view->Settings.Strikes, -1) << "\"All\" strikes";
    EXPECT_EQ(view->ChainGrid().GetColumnWidth(delta), 50) << "a ticked column of width 0 gets 50";
    EXPECT_TRUE(view->Settings.SortTabs);
    EXPECT_EQ(fontLabel, CString(_T("Courier New 12 pt Bold")));
    EXPECT_EQ(CString(view->ViewFont().lfFaceName), CString(_T("Courier New"))) << "the chosen font is the view's";
    // 21 * 144 is 3024, so the heading row is expected to be 30 pixels high.
    EXPECT_EQ(view->ChainGrid().GetRowHeight(0), 21 * 144 / 100) << "and the rows follow it";
    EXPECT_EQ(view->TabText(0), CString(_T("AAA"))) << "switching sorting on sorts the tabs at once";
}

TEST_F(OptionChainWindow, TheMiscellaneousPageRefusesToBeLeftByItsChecksInOrder)
{
    struct Case {
        const char* what;
        bool last;
        int duration;   // list index
        int seconds;
        int doubleClick;
        LPCTSTR months, strikes;
        const wchar_t* message; // empty: the page may be left
        int focus;
    };
    // In the first row both the choice and the seconds are missing, yet the message is about the
    // choice: the selection is checked before the number. The third row has the same gaps with
    // highlighting off and passes.
    const Case cases[] = {
        {"no duration while highlighting", true, -1, 0, 3, _T("1"), _T("5"), L"Please select a highlight duration.", 1070},
        {"a specific duration of 0", true, 1, 0, 3, _T("1"), _T("5"), L"Please enter a highlight duration.", 1165},
        {"no duration needed without highlighting", false, -1, 0, 3, _T("1"), _T("5"), L"", 0},
        {"no double-click action", false, 0, 0, -1, _T("1"), _T("5"), L"Please select a double-click action.", 1130},
        {"a stored strikes count not in the list", false, 0, 0, 3, _T("1"), _T("3"), L"Please enter number of strikes.", 1263},
        {"all months with five strikes", false, 0, 0, 3, _T("All"), _T("5"), L"", 0},
        {"all months and all strikes", false, 0, 0, 3, _T("All"), _T("All"),
         L"Months and strikes cannot both be set to 'All'.", 1262},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSwSettingsSheet sheet(_T("Options Chain Settings"));
        COcGeneralPg general;
        COcMiscPg misc;
        misc.HiliteLast = c.last ? TRUE : FALSE;
        // With bid/ask highlighting off, the case's `last` alone decides whether highlighting is
        // on and a duration is needed.
        misc.HiliteBidAsk = FALSE;
        misc.DurationIndex = c.duration;
        misc.HiliteDuration = c.seconds;
        misc.DoubleClickIndex = c.doubleClick;
        misc.MonthsText = c.months;
        misc.StrikesText = c.strikes;
        sheet.AddPage(&general);
        sheet.AddPage(&misc);
        ASSERT_TRUE(sheet.Create());
        ASSERT_TRUE(sheet.SetActivePage(1));
        qel::gui::TakeMessageBoxRecords();
        // The answer is queued before the page is left because the message box opens inside
        // SetActivePage. A case without a box would leave it unused, so it is cleared afterwards
        // and cannot answer the next case's box.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        // Activating the other page makes the current one run its checks; a refusal comes back as
        // FALSE and the page stays.
        const BOOL left = sheet.SetActivePage(0);
        qel::gui::ClearMessageBoxAnswers();
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        if (*c.message == 0) {
            EXPECT_TRUE(left);
            EXPECT_TRUE(boxes.empty());
        } else {
            EXPECT_FALSE(left);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(std::wstring(boxes[0].text.GetString()), std::wstring(c.message));
            EXPECT_EQ(std::wstring(boxes[0].caption.GetString()), L"Options Chain Settings");
            // A refusal also moves the focus to the control that needs correcting. It is read
            // here, before the sheet is destroyed.
            EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), c.focus);
        }
        sheet.DestroyWindow();
        qel::gui::PumpPending();
    }
}

// The settings sheet open on its Miscellaneous page with a "Specific"
// duration of `seconds`.
struct SpecificDurationSheet {
    CSwSettingsSheet sheet{_T("Options Chain Settings")};
    COcGeneralPg general;
    COcMiscPg misc;
    bool Show(int seconds)
    {
        // The fields are set before the sheet is created because the page fills its controls from
        // them when its window is made. A failed Create stops the && and no page is activated.
        misc.DurationIndex = 1;
        misc.HiliteDuration = seconds;
        sheet.AddPage(&general);
        sheet.AddPage(&misc);
        return sheet.Create() && sheet.SetActivePage(1);
    }
    // A destructor's body runs before the members are destroyed, so the windows go while the page
    // objects still exist. This also holds when an ASSERT leaves the test early.
    ~SpecificDurationSheet() { sheet.DestroyWindow(); }
};

TEST_F(OptionChainWindow, TheDurationSpinStepsTheEditAndNeverBelowZero)
{
    SpecificDurationSheet open;
    ASSERT_TRUE(open.Show(0));
    COcMiscPg& misc = open.misc;
    // Sends the page the notification an up-down control gives its parent before it moves, with
    // the step in iDelta, and returns the duration edit's text afterwards.
    const auto spin = [&](int delta) {
        NMUPDOWN change{};
        change.hdr.hwndFrom = ::GetDlgItem(misc.m_hWnd, 1113);
        change.hdr.idFrom = 1113;
        change.hdr.code = UDN_DELTAPOS;
        change.iDelta = delta;
        misc.SendMessage(WM_NOTIFY, 1113, reinterpret_cast<LPARAM>(&change));
        CString text;
        misc.GetDlgItemText(1165, text);
        return text;
    };
    EXPECT_EQ(spin(-1), CString(_T("0")));
    EXPECT_EQ(spin(1), CString(_T("1")));
    EXPECT_EQ(spin(1), CString(_T("2")));
    EXPECT_EQ(spin(-1), CString(_T("1")));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(misc.m_hWnd, 1165))) << "enabled while \"Specific\" is chosen";
}

// The page's controls are the skinned ones, and the arrow keys on the spin
// step the duration the way they point.
TEST_F(OptionChainWindow, TheMiscellaneousPageUsesTheSkinnedControlsAndItsSpinKeysStepTheDuration)
{
    SpecificDurationSheet open;
    ASSERT_TRUE(open.Show(3));
    COcMiscPg& misc = open.misc;
    // FromHandlePermanent returns just the objects already attached to a handle and makes no
    // temporary wrapper, so the casts below see the class the page itself put on the control.
    const auto of = [&](int id) { return CWnd::FromHandlePermanent(::GetDlgItem(misc.m_hWnd, id)); };
    for (int id : {1066, 1070, 1130, 1262, 1263})
        EXPECT_NE(dynamic_cast<CQelCombo*>(of(id)), nullptr) << "combo " << id;
    EXPECT_NE(dynamic_cast<CQelEdit*>(of(1165)), nullptr) << "duration edit";
    auto* spin = dynamic_cast<CQelSpinButtonCtrl*>(of(1113));
    ASSERT_NE(spin, nullptr) << "duration spin";
    const auto key = [&](UINT vk) {
        spin->SendMessage(WM_KEYDOWN, vk, 0);
        CString text;
        misc.GetDlgItemText(1165, text);
        return text;
    };
    EXPECT_EQ(key(VK_UP), CString(_T("4")));
    EXPECT_EQ(key(VK_UP), CString(_T("5")));
    EXPECT_EQ(key(VK_DOWN), CString(_T("4")));
    // After three key presses the position still reads 16383, so the seconds have to be taken from
    // the edit and not from the spin.
    EXPECT_EQ(spin->GetPos32(), 16383) << "the spin gives only the direction";
}

} // namespace
