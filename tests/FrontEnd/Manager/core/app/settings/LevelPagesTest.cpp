// The "Level I OE" and "Level II OE" pages in an open settings sheet and the
// Level II prefill dialog: the tab order texts read and written, the
// refusals on leaving, the check boxes that follow others, the enabling of
// the clicking options, the route table saved over the old one;
// level-one-page.png and level-two-page.png.
#include "../../../framework/controls/ControlsTestSupport.h"
#include "HotkeyDialogTesting.h"
#include "SettingsTestHosts.h"
#include "SheetPageFixture.h"

#include "FrontEnd/Manager/core/app/settings/LevelPages.h"
#include "FrontEnd/Manager/core/app/settings/QuickOePage.h"
#include "FrontEnd/Manager/core/app/settings/RoutingDlgs.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/app/settings/TabOrderText.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

// Checks the two Level pages and the helper that turns tab orders into text and back. Some tests
// open a page in a sheet, click its controls and try to leave. Others open no sheet and call the
// page's load, edit and save methods directly, with a callback standing in for the modal dialog.
// In both cases the page works on the fixture's settings object, and the tab order and route tests
// also follow the data into the ini file. Settings and host must be assigned to the page before it
// loads or saves.
constexpr LPCTSTR L1 = _T("OES-LevelOne"), L2 = _T("OES-LevelTwo");
// Relative to the current directory, so these tests read and write the file in the folder they run
// from.
constexpr LPCTSTR Ini = _T(".\\$QelLast.ini");

// The default text tells a missing key from one stored with an empty value.
std::wstring Profile(LPCTSTR section, LPCTSTR key)
{
    return W(GetPrivateProfileString(section, key, _T("<absent>"), Ini));
}

// The used pairs of a table as "code_flag" words.
std::vector<std::wstring> Pairs(const int (&table)[CSettings::TabOrderEntries][2])
{
    std::vector<std::wstring> pairs;
    // Both halves must be -1 for a slot to count as unused; a pair such as -1_1 is still listed.
    for (const auto& p : table)
        if (p[0] != -1 || p[1] != -1)
            pairs.push_back(std::to_wstring(p[0]) + L"_" + std::to_wstring(p[1]));
    return pairs;
}

// A page of the two in the sheet, with the settings object and host it saves into.
class LevelPageTest : public SheetPageFixture {
protected:
    void SetUp() override
    {
        SheetPageFixture::SetUp();
        settings.Host = &host;
    }
    // Seeds every key with empty text or 0, then connects the page to the fixture's settings and
    // host and adds it to the sheet. Tests set their own values after this call and before
    // OpenPage, otherwise the loop would overwrite them.
    template <class PAGE> void Prepare(PAGE& page)
    {
        for (const auto& k : page.Keys)
            page.Value(k.Section, k.Key) = k.Form == EKeyForm::Text ? CKeyValue(CString()) : CKeyValue(0);
        page.Settings = &settings;
        page.Host = &host;
        AddPage(page);
    }
    CComboBox& Box(CWnd& page, UINT id) { return *static_cast<CComboBox*>(page.GetDlgItem(static_cast<int>(id))); }
    bool Enabled(CWnd& page, UINT id) { return page.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }
    bool Checked(CWnd& page, UINT id) { return page.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }
    // Toggles the box first and then sends the notification, since the message alone would reach
    // the page's handler with the check mark unchanged.
    void Click(CWnd& page, UINT id)
    {
        CButton& button = *static_cast<CButton*>(page.GetDlgItem(static_cast<int>(id)));
        button.SetCheck(button.GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
    }
    // The refusal leaving showed ("caption: text", empty when it left) and
    // the control then holding the focus.
    std::wstring Leave(UINT* focus = nullptr)
    {
        std::vector<qel::gui::MessageBoxRecord> boxes;
        const bool left = LeavePage(boxes);
        // Written on a refusal only; after a successful leave the caller's variable keeps its old
        // value. 0 means that no window had the focus.
        if (focus != nullptr && !left) {
            CWnd* f = CWnd::GetFocus();
            *focus = f != nullptr ? static_cast<UINT>(f->GetDlgCtrlID()) : 0;
        }
        // "?" marks a refusal that showed no message, so it cannot pass for a successful leave.
        if (boxes.empty())
            return left ? L"" : L"?";
        return (left ? L"left with: " : L"") + W(boxes[0].caption) + L": " + W(boxes[0].text);
    }

    // Declared before the settings that point to it, so it is destroyed after them.
    CSettingsHost host;
    CSettings settings;
};

class LevelOnePageTest : public LevelPageTest {
protected:
    CLevelOnePg page;
};
class LevelTwoPageTest : public LevelPageTest {
protected:
    CLevelTwoPg page;
};

using PrefillDialog = CTested<CLevelTwoMiscDlg>;

} // namespace

TEST(TabOrderTextTest, ReadsAtMostThirtyCommaEndedPairsAndWritesTheUsedOnes)
{
    // Input text, the pairs expected in the table, and the text written back from that table.
    const struct {
        const wchar_t* text;
        std::vector<std::wstring> pairs;
        const wchar_t* written;
    } cases[] = {
        {L"3_1,", {L"3_1"}, L"3_1,"},
        {L"3_1,4_0", {L"3_1"}, L"3_1,"}, // the last item lacks its comma
        {L"3_1,-1_1,5_0,", {L"3_1", L"-1_1", L"5_0"}, L"3_1,5_0,"}, // a negative pair is not written
        {L"", {}, L""},
        {L"3_1,,5_0,", {L"3_1"}, L"3_1,"}, // an empty item ends the list
        {L",3_1,", {}, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CStringA(c.text).GetString());
        // Left uninitialised on purpose of the check: ParseTabOrder has to fill unused slots with
        // -1, or Pairs would list stray numbers.
        int table[CSettings::TabOrderEntries][2];
        qel::settings::ParseTabOrder(c.text, table);
        EXPECT_EQ(Pairs(table), c.pairs);
        EXPECT_EQ(W(qel::settings::TabOrderToText(table)), c.written);
    }
    // More items than the table holds: the first 30, nothing past the table.
    CString many;
    // Builds "0_1," to "39_1,", ten items more than the table can hold.
    for (int i = 0; i < 40; ++i)
        many.AppendFormat(_T("%d_1,"), i);
    // The second array lies right behind the table, so a 31st item would overwrite its first 77
    // with 30.
    struct {
        int table[CSettings::TabOrderEntries][2];
        int after[2] = {77, 77};
    } guarded;
    qel::settings::ParseTabOrder(many, guarded.table);
    // Items count from 0, so the thirtieth and last slot holds 29.
    EXPECT_EQ(guarded.table[CSettings::TabOrderEntries - 1][0], 29);
    EXPECT_EQ(guarded.after[0], 77);
}

TEST_F(LevelOnePageTest, RefusesAMissingChoiceFollowsTheStartupBoxAndRestoresDefaults)
{
    Prepare(page);
    // The value is the index of the combo's choice: 2 selects the third entry of 1451.
    page.Value(L1, _T("AfterAction")) = 2;
    page.Value(L1, _T("OpenTasChart")) = 1;
    page.Value(L1, _T("AutoLink")) = 1;
    page.Value(L1, _T("ColorCtrls")) = 1;
    OpenPage();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.m_hWnd, GalleryPath(L"level-one-page.png")));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(sheet.m_hWnd), 0) << "the display shows it as drawn";
    }
    std::cout << "level one page: " << CStringA(GalleryPath(L"level-one-page.png")).GetString() << '\n';
    EXPECT_EQ(Entries(Box(page, 1453)), (std::vector<std::wstring>{L"Side field", L"Price field", L"Symbol field"}));
    EXPECT_EQ(Box(page, 1451).GetCurSel(), 2);
    EXPECT_TRUE(Checked(page, 1464));

    // Unchecking the start-up box clears and disables the link box.
    Click(page, 1463);
    EXPECT_FALSE(Checked(page, 1464));
    EXPECT_FALSE(Enabled(page, 1464));
    // Checking the start-up box again brings back the link box's mark as well as enabling it.
    Click(page, 1463);
    EXPECT_TRUE(Checked(page, 1464));
    EXPECT_TRUE(Enabled(page, 1464));

    // Each combo without a choice is refused with its message, in order.
    const struct {
        UINT combo;
        const wchar_t* message;
    } cases[] = {
        {1456, L"Please select 'Clear' action."},
        {1451, L"Please select action to perform after sending order."},
        {1453, L"Please select field to set focus to after sending order."},
        {1454, L"Please select action to perform when position changes."},
        {1455, L"Please select action to perform when Symbol or Account changes."},
    };
    // All five are cleared up front, so the order of the refusals shows the order in which the
    // page validates.
    for (const auto& c : cases)
        Box(page, c.combo).SetCurSel(-1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.combo);
        UINT focus = 0;
        EXPECT_EQ(Leave(&focus), std::wstring(L"Order Entry Settings - Level I: ") + c.message);
        EXPECT_EQ(focus, c.combo);
        // Repairs this combo, so the next leave gets one step further and stops at the following
        // case.
        Box(page, c.combo).SetCurSel(1);
    }
    EXPECT_EQ(Leave(), L"");
    EXPECT_EQ(page.Int(L1, _T("PosChg")), 1);
    EXPECT_EQ(page.Int(L1, _T("AutoLink")), 1);

    // Restore Defaults: the values of the loader, the tab order without field 20.
    page.TabOrder[0][0] = 9;
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1041, BN_CLICKED), 0);
    EXPECT_EQ(Box(page, 1451).GetCurSel(), 1);
    EXPECT_EQ(Box(page, 1454).GetCurSel(), 1);
    EXPECT_FALSE(Checked(page, 1463));
    EXPECT_FALSE(Enabled(page, 1464));
    // Not in numeric order: 19 stands seventh, where 6 might be expected, and 6 follows 10.
    EXPECT_EQ(W(qel::settings::TabOrderToText(page.TabOrder)), L"0_1,1_1,2_1,3_1,4_1,5_1,19_1,7_1,8_1,9_1,10_1,6_1,11_1,12_1,");
}

// The five prefill combos list their choices, in their order, in the
// language of the resources in use.
TEST_F(LevelOnePageTest, PrefillChoicesComeFromTheLanguageModule)
{
    const CComboChoices cases[] = {
        {1456, {L"Clear all fields", L"Initialize all fields based on local Order Entry settings"},
            {L"Limpar todos os campos", L"Iniciar todos os campos pelas configuracoes locais"}},
        {1451, {L"Clear all fields", L"Clear Side, Quantity, and Price fields only", L"Leave all fields unchanged",
                   L"Initialize all fields based on local Order Entry settings"},
            {L"Limpar todos os campos", L"Limpar Lado, Quantidade e Preco", L"Deixar todos os campos",
                L"Iniciar todos os campos pelas configuracoes locais"}},
        {1453, {L"Side field", L"Price field", L"Symbol field"}, {L"Campo Lado", L"Campo Preco", L"Campo Simbolo"}},
        {1454, {L"Update Side, Quantity, and Price fields", L"Leave all fields unchanged"},
            {L"Atualizar Lado, Quantidade e Preco", L"Deixar todos os campos"}},
        {1455, {L"Update affected fields", L"Leave all fields unchanged"},
            {L"Atualizar campos afetados", L"Deixar todos os campos"}},
    };
    Prepare(page);
    OpenPage();
    for (const auto& c : cases)
        EXPECT_EQ(Entries(Box(page, c.combo)), c.english) << c.combo;
    // The old windows must be gone before the same page is opened again, because the combos are
    // filled when the page is created.
    sheet.DestroyWindow();
    qel::gui::PumpPending();

    const HINSTANCE english = AfxGetResourceHandle();
    const HINSTANCE portuguese = LoadLibrary(L"Verbis_POR");
    // Checked before the switch, so a failed load ends the test with the English resources still
    // in use.
    ASSERT_NE(portuguese, nullptr);
    AfxSetResourceHandle(portuguese);
    OpenPage();
    // The switch covers just the opening. Going back at once keeps later tests on English, while
    // the open page keeps the texts it was filled with.
    AfxSetResourceHandle(english);
    for (const auto& c : cases)
        EXPECT_EQ(Entries(Box(page, c.combo)), c.portuguese) << c.combo;
}

TEST_F(LevelOnePageTest, TabOrderTravelsFromTheSettingsThroughTheDialogAndBack)
{
    // Starts from the file, so the pair passes through text, settings object and page table before
    // the dialog sees it.
    WritePrivateProfileString(L1, _T("TabOrder"), _T("3_1,"), Ini);
    settings.LoadLevelOneTabOrder();
    // No sheet is opened here, so Prepare is not used and the two pointers are set by hand.
    page.Settings = &settings;
    page.Host = &host;
    page.LoadTabOrder();
    EXPECT_EQ(Pairs(page.TabOrder).front(), L"3_1");
    // The dialog gets the kind and the pairs; its OK hands them back, Cancel not.
    int kind = 0;
    // Takes the place of the modal dialog; the returned true stands for OK and makes the page take
    // over the edited slots.
    page.RunTabOrderDialog = [&](CTabOrderDlg& dialog) {
        kind = dialog.WindowKind;
        EXPECT_EQ(dialog.Slots[0][0], 3);
        dialog.Slots[0][1] = 0;
        return true;
    };
    page.EditTabOrder(nullptr);
    EXPECT_EQ(kind, 101);
    // Returns false as Cancel does, so the 8 written into the dialog's slots must not reach the
    // page.
    page.RunTabOrderDialog = [](CTabOrderDlg& dialog) {
        dialog.Slots[0][0] = 8;
        return false;
    };
    page.EditTabOrder(nullptr);
    EXPECT_EQ(page.TabOrder[0][0], 3);
    // Writes to both places: the settings object and the ini file.
    page.SaveTabOrder();
    EXPECT_EQ(settings.LevelOneTabOrder[0][1], 0);
    // Compares the first pair only, so the check does not depend on what follows it.
    EXPECT_EQ(Profile(L1, _T("TabOrder")).substr(0, 4), L"3_0,");
}

TEST_F(LevelTwoPageTest, RefusalsRouteTypeAndTheClickingOptionsAtIdle)
{
    Prepare(page);
    page.Value(L2, _T("MdxText")) = static_cast<int>(RGB(255, 255, 0));
    page.Value(L2, _T("BookPrefix")) = CString(_T("["));
    // Whether click routing is on is kept apart from the route type, so the check box and the
    // combo index are both seeded.
    page.RouteTypeChecked = TRUE;
    page.Value(L2, _T("RouteType")) = 1;
    OpenPage();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.m_hWnd, GalleryPath(L"level-two-page.png")));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(sheet.m_hWnd), 0) << "the display shows it as drawn";
    }
    std::cout << "level two page: " << CStringA(GalleryPath(L"level-two-page.png")).GetString() << '\n';
    EXPECT_EQ(Box(page, 1482).GetCurSel(), 1);
    EXPECT_FALSE(Enabled(page, 1670)) << "BBO unchecked";
    EXPECT_FALSE(Enabled(page, 1671)) << "pre-opening prices unchecked";
    // The "..." button is enabled by the update pass, and neither opening the page nor SetCurSel
    // is relied on to run it. The pass is therefore repeated after each change.
    page.UpdateDialogControls(&page, FALSE);
    EXPECT_TRUE(Enabled(page, 1474));
    Box(page, 1482).SetCurSel(0);
    page.UpdateDialogControls(&page, FALSE);
    EXPECT_FALSE(Enabled(page, 1474)) << "\"...\" only for custom routing";

    // Opening Level I by clicking disables the clicking options, keeping their values.
    Click(page, 1019);
    Click(page, 1020);
    page.UpdateDialogControls(&page, FALSE);
    for (UINT id : {1488u, 1487u, 1019u, 1481u, 1482u, 1474u})
        EXPECT_FALSE(Enabled(page, id)) << id;
    EXPECT_TRUE(Checked(page, 1019));
    Click(page, 1020);
    page.UpdateDialogControls(&page, FALSE);
    EXPECT_TRUE(Enabled(page, 1482));

    // Removes the choice while the route type is still valid, so this refusal comes from the
    // double-click combo alone.
    Box(page, 1779).SetCurSel(-1);
    UINT focus = 0;
    EXPECT_EQ(Leave(&focus), L"Order Entry Settings - Level II: Please select a double-click action.");
    EXPECT_EQ(focus, 1779u);
    Box(page, 1779).SetCurSel(1);
    Box(page, 1482).SetCurSel(-1);
    EXPECT_EQ(Leave(&focus), L"Order Entry Settings - Level II: Please select single-click route type.");
    EXPECT_EQ(focus, 1482u);
    // Unchecked routing stores -1 whatever the combo shows.
    Click(page, 1481);
    EXPECT_EQ(Leave(), L"");
    EXPECT_EQ(page.Int(L2, _T("RouteType")), -1);
    EXPECT_FALSE(page.RouteTypeChecked);
    EXPECT_EQ(page.Int(L2, _T("DoubleClickAct")), 1);
    // Comes from the one click on 1019, whose mark survived being disabled and enabled again.
    EXPECT_EQ(page.Int(L2, _T("DisableQty")), 1);
    // Neither value was touched on the page; both must come through the opening and leaving
    // unchanged.
    EXPECT_EQ(page.Int(L2, _T("MdxText")), static_cast<int>(RGB(255, 255, 0)));
    EXPECT_EQ(W(page.Text(L2, _T("BookPrefix"))), L"[");
}

TEST_F(LevelTwoPageTest, SavedRoutesReplaceTheSectionAndTheSettingsTable)
{
    WritePrivateProfileString(_T("OES-Routes"), _T("NSDQ"), _T("ARCA"), Ini);
    WritePrivateProfileString(_T("OES-Routes"), _T("GSCO"), _T("EDGX"), Ini);
    settings.LoadRoutes();
    // Put straight into the settings table after loading, so that the page's own LoadRoutes is
    // what has to skip it.
    settings.LevelTwoRoutes.SetAt(_T("EMPTY"), _T(""));
    page.Settings = &settings;
    page.Host = &host;
    page.LoadRoutes();
    EXPECT_EQ(page.Routes.GetCount(), 2) << "an entry without a value is not taken";
    // The routing dialog removes one route and adds another.
    page.RunRoutingDialog = [](CCustomRoutingDlg& dialog) {
        EXPECT_EQ(dialog.Routes.GetCount(), 2);
        dialog.Routes.RemoveKey(_T("GSCO"));
        dialog.Routes.SetAt(_T("BTRD"), _T("BATS"));
        return true;
    };
    page.EditRoutes();
    page.SaveRoutes();
    // Writing the remaining routes would not remove an old key; its absence shows that the section
    // was cleared first.
    EXPECT_EQ(Profile(_T("OES-Routes"), _T("GSCO")), L"<absent>");
    EXPECT_EQ(Profile(_T("OES-Routes"), _T("NSDQ")), L"ARCA");
    EXPECT_EQ(Profile(_T("OES-Routes"), _T("BTRD")), L"BATS");
    CString route;
    EXPECT_FALSE(settings.LevelTwoRoutes.Lookup(_T("GSCO"), route)) << "gone from the settings object at once";
    EXPECT_TRUE(settings.LevelTwoRoutes.Lookup(_T("BTRD"), route));
    EXPECT_EQ(W(route), L"BATS");
    // The kept route and the added one. The EMPTY entry has gone too, since the table is replaced
    // and not merged.
    EXPECT_EQ(settings.LevelTwoRoutes.GetCount(), 2);
}

TEST_F(LevelTwoPageTest, PrefillDialogOffersTwoFocusFieldsAndRefusesAMissingChoice)
{
    page.Value(L2, _T("ClearAction")) = 1;
    page.Value(L2, _T("AfterAction")) = 3;
    // -1 is no choice, which makes the first OK fail.
    page.Value(L2, _T("AfterFocus")) = -1;
    page.Value(L2, _T("PosChg")) = 0;
    page.Value(L2, _T("SymAcctChg")) = 0;
    std::vector<std::wstring> refusals;
    // The page hands over its own dialog object, which is never shown. Its values are copied into
    // a testable dialog that runs modally, and copied back after OK.
    page.RunPrefillDialog = [&](CLevelTwoMiscDlg& given) {
        PrefillDialog dialog;
        std::copy(std::begin(given.Values), std::end(given.Values), std::begin(dialog.Values));
        // Runs while the dialog is open, since DoModal does not return until it closes.
        dialog.onShown = [&](PrefillDialog& d) {
            auto& focus = *static_cast<CComboBox*>(d.GetDlgItem(1453));
            EXPECT_EQ(Entries(focus), (std::vector<std::wstring>{L"Symbol field", L"Price field"}));
            // Queued before OK is pressed, so the refusal's message box is answered without a
            // user.
            qel::gui::QueueMessageBoxAnswer(IDOK);
            d.Ok();
            // Drops an answer that was not used, so it cannot answer a later message box.
            qel::gui::ClearMessageBoxAnswers();
            for (const auto& b : qel::gui::TakeMessageBoxRecords())
                refusals.push_back(W(b.caption) + L": " + W(b.text));
            focus.SetCurSel(1);
            d.Ok();
        };
        // Any other ending returns false before the copy back, leaving the page's values as they
        // were.
        if (dialog.DoModal() != IDOK)
            return false;
        std::copy(std::begin(dialog.Values), std::end(dialog.Values), std::begin(given.Values));
        return true;
    };
    page.EditPrefill();
    // Exactly one message: the second OK, with a field chosen, passes without one.
    EXPECT_EQ(refusals, (std::vector<std::wstring>{
                            L"Order Entry Settings - Level II: Please select field to set focus to after sending order."}));
    EXPECT_EQ(page.Int(L2, _T("AfterFocus")), 1);
    EXPECT_EQ(page.Int(L2, _T("AfterAction")), 3);
}
