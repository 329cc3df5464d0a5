// The "Quick OE" page in an open settings sheet: the destination key list
// from the settings object, its editing through the destination key dialog
// (duplicate keys and destinations refused, the offered destinations), the
// text it saves, the unit labels; and the tab order dialog's slots;
// quick-oe-page.png.
#include "../../../framework/controls/ControlsTestSupport.h"
#include "HotkeyDialogTesting.h"
#include "SettingsTestHosts.h"
#include "SheetPageFixture.h"

#include "FrontEnd/Manager/core/app/settings/QuickOePage.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/framework/controls/ThemedImageButton.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

using KeyDialog = CTested<CAddEditDestKeyDlg>;

// SetUp fills the profile, the settings object and the page in that order, but does not open the
// page. A test calls OpenPage first and then works through the page's own commands. The dialog
// hook stores what it saw in boxes and offered.
class QuickOePageTest : public SheetPageFixture {
protected:
    void SetUp() override
    {
        SheetPageFixture::SetUp();
        settings.Host = &host;
        // Written before LoadDestMap so that the load finds it. An entry is key, underscore,
        // destination and a closing comma, so this text gives the two rows E_NSDQ and A_ARCA.
        WritePrivateProfileString(_T("OES-QuickOE"), _T("DestMap"), _T("E_NSDQ,A_ARCA,"), _T(".\\$QelLast.ini"));
        settings.LoadDestMap();
        // Gives every value the page keeps a known start of 0, so that no test depends on the
        // page's own defaults.
        for (const auto& k : page.Keys)
            page.Value(k.Section, k.Key) = 0;
        page.Settings = &settings;
        page.Host = &host;
        AddPage(page);
    }
    // Valid only while the page is open: before OpenPage there is no control 1141 to find, and the
    // dereference would fail.
    CListCtrl& List() { return *static_cast<CListCtrl*>(page.GetDlgItem(1141)); }
    // Joins the two columns the way the saved text does, so E and NSDQ read E_NSDQ. The order is
    // the order on screen, which the move tests rely on.
    std::vector<std::wstring> Rows()
    {
        std::vector<std::wstring> rows;
        for (int i = 0; i < List().GetItemCount(); ++i)
            rows.push_back(W(List().GetItemText(i, 0) + L"_" + List().GetItemText(i, 1)));
        return rows;
    }
    void Select(int item)
    {
        // Item -1 addresses all rows, so any earlier selection is cleared first and exactly one
        // row ends up selected. The selection mark is separate from the item states and is set as
        // well.
        List().SetItemState(-1, 0, LVIS_SELECTED);
        List().SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        List().SetSelectionMark(item);
    }
    // The key dialog as the page runs it, picking `key` and `dest`; the
    // boxes its OK showed go to `boxes`.
    std::vector<std::wstring> boxes;
    // Only installs the hook; the dialog runs when the test calls AddDestKey or EditDestKey. The
    // two pointers are kept, not the text, so they must stay valid until then, as string literals
    // do.
    void DriveKeyDialog(const wchar_t* key, const wchar_t* dest)
    {
        // k and d carry values both ways: they prefill the dialog and are written back only after
        // an accepted OK. A refusal or cancel returns false and leaves them as they were.
        page.RunDestKeyDialog = [this, key, dest](CQuickOePage& p, bool adding, CString& k, CString& d) {
            KeyDialog dialog(&p);
            dialog.Adding = adding;
            dialog.Key = k;
            dialog.Dest = d;
            dialog.onShown = [&](KeyDialog& dlg) {
                offered = Entries(*static_cast<CComboBox*>(dlg.GetDlgItem(1262)));
                qel::settings::SelectExact(*static_cast<CComboBox*>(dlg.GetDlgItem(1564)), key);
                qel::settings::SelectExact(*static_cast<CComboBox*>(dlg.GetDlgItem(1262)), dest);
                // Queued before Ok, because a refusal opens a message box inside that call and
                // nobody is there to close it. If OK is accepted the answer goes unused, so the
                // queue is cleared afterwards to keep it from answering a later box.
                qel::gui::QueueMessageBoxAnswer(IDOK);
                dlg.Ok();
                qel::gui::ClearMessageBoxAnswers();
                const auto shown = qel::gui::TakeMessageBoxRecords();
                for (const auto& b : shown)
                    boxes.push_back(W(b.text));
                if (!shown.empty())
                    dlg.EndDialog(IDCANCEL); // refused: the dialog is still open
            };
            if (dialog.DoModal() != IDOK)
                return false;
            k = dialog.Key;
            d = dialog.Dest;
            return true;
        };
    }

    // Three of the six should reach the dialog's list. CITADEL differs from them in the second
    // field, CBOE in the third, and "*" in its name.
    CDestHost host{{"NSDQ", 0, 'E'}, {"ARCA", 0, 'E'}, {"EDGX", 0, 'E'}, {"CITADEL", 'A', 'E'}, {"CBOE", 0, 'O'},
                   {"*", 0, 'E'}};
    // Declared after host and before page, so the page is destroyed first and the objects it
    // points to outlive it.
    CSettings settings;
    CQuickOePage page;
    // Replaced each time the driven dialog is shown, before a key or destination is picked.
    std::vector<std::wstring> offered;
};

} // namespace

TEST_F(QuickOePageTest, ListsTheKeysEditsThemWithoutDuplicatesAndSavesTheText)
{
    OpenPage();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.m_hWnd, GalleryPath(L"quick-oe-page.png")));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(sheet.m_hWnd), 0) << "the display shows it as drawn";
    }
    std::cout << "quick oe page: " << CStringA(GalleryPath(L"quick-oe-page.png")).GetString() << '\n';
    EXPECT_EQ(page.Shown, 1);
    ExpectMoveArrows(page);
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"E_NSDQ", L"A_ARCA"}));

    // E already belongs to NSDQ while EDGX is free, so only the key can cause the refusal. The
    // next attempt turns this round: D is free and ARCA is taken by A.
    DriveKeyDialog(L"E", L"EDGX");
    page.AddDestKey();
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"Selected key is already assigned to a destination."});
    EXPECT_EQ(offered, (std::vector<std::wstring>{L"ARCA", L"EDGX", L"NSDQ"}))
        << "no algorithmic, options or \"*\" destination";
    boxes.clear();
    DriveKeyDialog(L"D", L"ARCA");
    page.AddDestKey();
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"Selected destination already has a key assigned to it."});
    boxes.clear();
    // Neither D nor EDGX is in use, so this entry is accepted and becomes the third row.
    DriveKeyDialog(L"D", L"EDGX");
    page.AddDestKey();
    EXPECT_TRUE(boxes.empty());
    // Editing an entry to its own key passes the duplicate test.
    Select(0);
    DriveKeyDialog(L"E", L"NSDQ");
    page.EditDestKey();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"E_NSDQ", L"A_ARCA", L"D_EDGX"}));

    // Moves: up on the first does nothing, down swaps.
    page.MoveDestKey(-1);
    // The moves act on the selected row, which is still row 0 from the edit above. The move down
    // then takes E_NSDQ to row 1.
    EXPECT_EQ(Rows().front(), L"E_NSDQ");
    page.MoveDestKey(1);
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"A_ARCA", L"E_NSDQ", L"D_EDGX"}));
    Select(2);
    page.MoveDestKey(1);
    EXPECT_EQ(Rows().back(), L"D_EDGX");
    // An entry without its key is left out of the text.
    List().SetItemText(2, 0, L"");

    std::vector<qel::gui::MessageBoxRecord> left;
    ASSERT_TRUE(LeavePage(left));
    // Leaving the page builds this text from the rows, so it must come before SaveDestMap. Row 2
    // lost its key, so D_EDGX is missing and two entries remain, each with its comma.
    EXPECT_EQ(W(page.DestKeyText), L"A_ARCA,E_NSDQ,");
    page.SaveDestMap();
    qel::FlushProfile(_T(".\\$QelLast.ini"));
    CString value;
    settings.DestMap.Lookup(_T("A"), value);
    EXPECT_EQ(W(value), L"ARCA") << "the settings object reloaded the map";
    EXPECT_EQ(settings.DestMapList.GetCount(), 2);
}

TEST_F(QuickOePageTest, TheShiftAndAltLabelsFollowTheUnit)
{
    OpenPage();
    CComboBox& units = *static_cast<CComboBox*>(page.GetDlgItem(1596));
    const struct {
        int unit;
        const wchar_t *shift, *alt;
    } cases[] = {
        {0, L"Quantity in thousands *", L"Display quantity in hundreds *"},
        {1, L"Quantity in hundreds *", L"Display quantity in thousands *"},
        {2, L"Quantity in thousands *", L"Display quantity in ten thousands *"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        units.SetCurSel(c.unit);
        // SetCurSel sends no selection change notice, so the labels are brought up to date by an
        // explicit update pass.
        page.UpdateDialogControls(&page, FALSE);
        EXPECT_EQ(W(qel::settings::WindowTextOf(*page.GetDlgItem(1566))), c.shift);
        EXPECT_EQ(W(qel::settings::WindowTextOf(*page.GetDlgItem(1567))), c.alt);
    }
    std::vector<qel::gui::MessageBoxRecord> left;
    ASSERT_TRUE(LeavePage(left));
    // The last case left unit 2 selected, and that is what leaving the page stores.
    EXPECT_EQ(page.Int(_T("OES-QuickOE"), _T("QtyUnits")), 2);
}

TEST_F(QuickOePageTest, ItsListComboAndMoveButtonsAreTheProgramsOwn)
{
    OpenPage();
    EXPECT_TRUE(ControlIs<CQelListCtrl>(page, 1141));
    EXPECT_TRUE(HeaderIsTakenOver(page, 1141));
    EXPECT_TRUE(ControlIs<CQelCombo>(page, 1596));
    for (int id : {1291, 1292}) {
        EXPECT_TRUE(ControlIs<CThemedImageButton>(page, id)) << id;
        EXPECT_NE(page.GetDlgItem(id)->GetStyle() & BS_ICON, 0u) << id << " draws its arrow";
    }
    ExpectMoveArrows(page);
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"E_NSDQ", L"A_ARCA"}));
    EXPECT_EQ(static_cast<CComboBox*>(page.GetDlgItem(1596))->GetCount(), 3);
}

// The key dialog the page's Add opens: both of its lists are the program's
// own combo boxes.
TEST_F(QuickOePageTest, TheKeyDialogsListsAreTheProgramsOwn)
{
    OpenPage();
    bool shown = false;
    // This hook replaces DriveKeyDialog because the test must look at the controls and then
    // cancel. The flag shown proves that the dialog really ran; without it the checks inside could
    // be skipped unnoticed.
    page.RunDestKeyDialog = [&](CQuickOePage& p, bool adding, CString& k, CString& d) {
        KeyDialog dialog(&p);
        dialog.Adding = adding;
        dialog.Key = k;
        dialog.Dest = d;
        dialog.onShown = [&](KeyDialog& dlg) {
            shown = true;
            EXPECT_TRUE(ControlIs<CQelCombo>(dlg, 1564));
            EXPECT_TRUE(ControlIs<CQelCombo>(dlg, 1262));
            EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(1262))->GetCount(), 3) << "filled as before";
            dlg.EndDialog(IDCANCEL);
        };
        return dialog.DoModal() == IDOK;
    };
    page.AddDestKey();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"E_NSDQ", L"A_ARCA"})) << "a cancelled dialog adds nothing";
}

TEST_F(QuickOePageTest, TheKeyAndDestColumnsAreBothCentredAndShareTheWidthByThirds)
{
    OpenPage();
    CListCtrl& list = List();
    ASSERT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
    CRect client;
    list.GetClientRect(&client);
    // Room for a vertical scroll bar is set aside, and the rounding remainder goes to Dest. With
    // 200 usable pixels, Key gets 66 and Dest 132 + 2 = 134, which fills the width exactly.
    const int usable = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL), third = usable / 3;
    const struct {
        const wchar_t* heading;
        int width;
    } expected[] = {{L"Key", third}, {L"Dest", 2 * third + usable % 3}};
    for (int column = 0; column < 2; ++column) {
        TCHAR text[32] = {};
        LVCOLUMN lvc{};
        // GetColumn fills only the fields named in the mask, and the text needs a buffer and its
        // length supplied by the caller.
        lvc.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        lvc.pszText = text;
        lvc.cchTextMax = 32;
        ASSERT_TRUE(list.GetColumn(column, &lvc)) << column;
        // The mask removes the other format bits, so only the alignment is compared.
        EXPECT_EQ(lvc.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_CENTER) << column;
        EXPECT_EQ(lvc.cx, expected[column].width) << column;
        EXPECT_EQ(W(CString(text)), expected[column].heading) << column;
    }
}

TEST(TabOrderDlg, MovesKeepTheirChecksAndOkRewritesTheSlots)
{
    // This test has no fixture, so it sets up the toolkit, resources and strings itself before it
    // asks for any text.
    qel::gui::EnsureToolkit();
    UseGeneralPagesResources();
    UseCoreStringsForSettings();
    EXPECT_EQ(W(GetTabOrderControlText(30)), L"???");
    EXPECT_EQ(W(GetTabOrderControlText(15)), L"Lock");
    CTested<CTabOrderDlg> dlg;
    dlg.WindowKind = 101;
    // Each pair is a control number and its check. Moving the first entry down swaps whole pairs,
    // so {0,1},{1,0} becomes {1,0},{0,1}: the check travels with its control.
    const int filled[3][2] = {{0, 1}, {1, 0}, {2, 1}};
    for (int i = 0; i < 3; ++i) {
        dlg.Slots[i][0] = filled[i][0];
        dlg.Slots[i][1] = filled[i][1];
    }
    dlg.onShown = [](CTested<CTabOrderDlg>& d) {
        EXPECT_EQ(W(qel::settings::WindowTextOf(d)), L"Level One Tab Order");
        ASSERT_EQ(d.m_list.GetCount(), 3);
        EXPECT_EQ(d.m_list.GetCheck(1), 0);
        d.m_list.SetCurSel(0);
        d.MoveSelected(1);
        // The selection follows the moved entry, so a further move would act on the same one.
        EXPECT_EQ(d.m_list.GetCurSel(), 1);
        d.Ok();
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    const int want[3][2] = {{1, 0}, {0, 1}, {2, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dlg.Slots[i][0], want[i][0]) << i;
        EXPECT_EQ(dlg.Slots[i][1], want[i][1]) << i;
    }
    // Slots past the three listed entries must hold -1 after OK.
    for (int i = 3; i < CTabOrderDlg::SlotCount; ++i)
        EXPECT_EQ(dlg.Slots[i][0], -1) << i;
}
