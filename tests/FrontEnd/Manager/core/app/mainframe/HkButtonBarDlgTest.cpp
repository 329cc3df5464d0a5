// The hot key button bar setup: the hot key list from the file (comments,
// blank lines, the algo filter, keys already on the bar), the 24-button
// limit, moving and removing, the arrow icons, "Default" on a colour button,
// the rows clamped to the buttons (never below one), the empty bar with and without fixed rows; hot-key-bar.png.
#include "../../../framework/controls/ControlsTestSupport.h"
#include "../CoreTestResources.h"

#include "FrontEnd/Manager/core/app/mainframe/HkButtonBarDlg.h"
#include "FrontEnd/Manager/framework/ArrowIcons.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/ColourPopup.h"
#include "Platform/Core/File.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>

void UseHkButtonBarResources() { QEL_USE_RESOURCES(HkButtonBarDlg); }

namespace {

// A private message that tells the dialog to run the test's callback.
constexpr UINT kShown = WM_APP + 78;

// Lets a test act on the dialog while DoModal is running: the callback runs inside the modal loop,
// reads the lists through the helpers, drives the controls and finally sends IDOK or IDCANCEL.
class CTestedBarDlg : public CHkButtonBarDlg {
public:
    using CHkButtonBarDlg::CHkButtonBarDlg;
    // Has to end the dialog itself, otherwise DoModal does not return and the test hangs.
    std::function<void(CTestedBarDlg&)> onShown;

    CListBox& HotKeys() { return *static_cast<CListBox*>(GetDlgItem(2095)); }
    CListCtrl& Bar() { return *static_cast<CListCtrl*>(GetDlgItem(2098)); }
    std::vector<std::wstring> HotKeyNames()
    {
        std::vector<std::wstring> names;
        for (int i = 0; i < HotKeys().GetCount(); ++i) {
            CString text;
            HotKeys().GetText(i, text);
            names.push_back(text.GetString());
        }
        return names;
    }
    std::vector<std::wstring> BarNames()
    {
        std::vector<std::wstring> names;
        for (int i = 0; i < Bar().GetItemCount(); ++i)
            names.push_back(Bar().GetItemText(i, 0).GetString());
        return names;
    }
    // The same flags serve as state and mask, so the item gets both selection and focus and no
    // other state bit changes.
    void Select(int item) { Bar().SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); }
    bool Enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(m_hWnd, id)) != FALSE; }
    // The buttons' enabled state is refreshed on this idle message, which the modal loop can't
    // send while the callback runs. Tests send it by hand before they ask Enabled.
    void Kick() { SendMessage(WM_KICKIDLE); }
    // A click on colour button id, then the pointer over the popup's cell
    // (or its "Default" box) and Enter.
    void PickColour(int id, int cell)
    {
        CWnd* button = GetDlgItem(id);
        SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button->m_hWnd));
        // The popup has no control id to look up; while open it holds the mouse capture, and that
        // is how it is found.
        auto* popup = static_cast<CColourPopup*>(CWnd::FromHandlePermanent(::GetCapture()));
        ASSERT_NE(popup, nullptr) << "the popup is open";
        CRect rect;
        ASSERT_TRUE(popup->GetCellRect(cell, rect));
        const LPARAM at = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
        // The pointer move makes the cell current and Enter then accepts it, so the order matters.
        // The coordinates are the centre of the cell in the popup's client area.
        popup->SendMessage(WM_MOUSEMOVE, 0, at);
        popup->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        qel::gui::PumpPending();
    }

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CHkButtonBarDlg::OnInitDialog();
        // Posted, not sent, so the callback runs only after OnInitDialog has returned and the
        // modal loop has begun to take messages.
        PostMessage(kShown);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kShown && onShown) {
            onShown(*this);
            return 0;
        }
        return CHkButtonBarDlg::WindowProc(message, wParam, lParam);
    }
};

class HkButtonBarDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        InitCommonControls(); // as the program does at start
        UseHkButtonBarResources();
        UseSettingsDialogStrings();
        // Answers and records of message boxes outlive a test; both are dropped so that an earlier
        // test can't answer or add to the boxes of this one.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        // mkdtemp replaces the XXXXXX in place, which is why this is a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/qel-hkbar-XXXXXX";
        Folder = mkdtemp(pattern);
        // The data file is named relative to the working folder, so the folder has to be set
        // before the file is written and before a dialog reads it.
        qel::SetWorkingFolder(qel::FromNativePath(Folder));
        // Each line feeds one rule: the comment and the blank line are skipped, 14 has an empty
        // name and is never listed, and only 12 and 13 carry 25=1, which the algo filter keeps.
        ASSERT_TRUE(WriteUnicodeTextLines(_T(".\\$QelHotKey.dat"), {
            _T("* saved hot keys"),
            _T("1=11~21=Buy 100~"),
            _T(""),
            _T("1=12~21=Sell 100~25=1~"),
            _T("1=13~21=Algo VWAP~25=1~"),
            _T("1=14~21=~"),
            _T("1=15~21=Cancel All~"),
        }));
        // The names for buttons on the bar come from here, not from the file. Ids 14 and 99 are
        // left out on purpose of the lookup, so they resolve to an empty name.
        Names = {{11, L"Buy 100"}, {12, L"Sell 100"}, {13, L"Algo VWAP"}, {15, L"Cancel All"}};
    }
    void TearDown() override
    {
        // The working folder is reset first, so it doesn't point at a folder that has been
        // removed.
        qel::SetWorkingFolder(nullptr);
        std::filesystem::remove_all(Folder);
    }
    void Prepare(CTestedBarDlg& dlg)
    {
        dlg.m_nameOfId = [this](UINT id) {
            auto it = Names.find(id);
            return it == Names.end() ? CString() : it->second;
        };
    }
    std::string Folder;
    std::map<UINT, CString> Names;
};

} // namespace

TEST_F(HkButtonBarDlgTest, ListsTheFileAndBuildsTheBar)
{
    CTestedBarDlg dlg;
    Prepare(dlg);
    // Slots 1 and 2 stay empty and are skipped: the bar shows two rows, not four. Id 15 is on the
    // bar, so "Cancel All" is missing from the hot key list.
    dlg.m_buttons[0] = {15, RGB(1, 2, 3), RGB(4, 5, 6)};
    dlg.m_buttons[3] = {99, RGB(7, 8, 9), RGB(0, 0, 0)}; // no longer in the table
    dlg.m_nRows = 4;
    dlg.onShown = [&](CTestedBarDlg& d) {
        EXPECT_EQ(d.HotKeyNames(), (std::vector<std::wstring>{L"Algo VWAP", L"Buy 100", L"Sell 100"}));
        EXPECT_EQ(d.BarNames(), (std::vector<std::wstring>{L"Cancel All", L""}));
        d.Kick();
        EXPECT_FALSE(d.Enabled(1090)) << "nothing chosen to add";
        // The list is sorted, so index 1 is "Buy 100", although it comes first in the file.
        d.HotKeys().SetCurSel(1);
        d.Kick();
        EXPECT_TRUE(d.Enabled(1090));
        d.AddSelected();
        EXPECT_EQ(d.BarNames(), (std::vector<std::wstring>{L"Cancel All", L"", L"Buy 100"}));
        EXPECT_EQ(d.HotKeyNames(), (std::vector<std::wstring>{L"Algo VWAP", L"Sell 100"}));
        // The new button takes the colours shown: the defaults.
        d.Select(2);
        // The selection moves with the button: after one Select(2), two moves bring "Buy 100" from
        // row 2 to row 0, and the third changes nothing.
        d.MoveSelected(-1);
        EXPECT_EQ(d.BarNames(), (std::vector<std::wstring>{L"Cancel All", L"Buy 100", L""}));
        d.MoveSelected(-1);
        d.MoveSelected(-1); // at the top already
        EXPECT_EQ(d.BarNames(), (std::vector<std::wstring>{L"Buy 100", L"Cancel All", L""}));
        d.Kick();
        // 1291 is the up button and 1292 the down button; in the top row of three only down is
        // possible.
        EXPECT_FALSE(d.Enabled(1291));
        EXPECT_TRUE(d.Enabled(1292));
        // The id without a name goes back without one... and is removed.
        d.Select(2);
        d.RemoveSelected();
        EXPECT_EQ(d.BarNames(), (std::vector<std::wstring>{L"Buy 100", L"Cancel All"}));
        d.ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(d.m_hWnd, GalleryPath(L"hot-key-bar.png")));
        d.SendMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_buttons[0].Id, 11u);
    // The default colours have three equal bytes, so the plain hex value equals the COLORREF
    // whatever the order of red and blue.
    EXPECT_EQ(dlg.m_buttons[0].Back, 0x2D2D2Du);
    EXPECT_EQ(dlg.m_buttons[0].Text, 0xE6E6E6u);
    EXPECT_EQ(dlg.m_buttons[1].Id, 15u);
    EXPECT_EQ(dlg.m_buttons[1].Back, RGB(1, 2, 3));
    // Slot 3 held id 99 before. OK packs the remaining buttons from slot 0 and clears the rest, so
    // no old entry is left behind.
    EXPECT_EQ(dlg.m_buttons[3].Id, 0u) << "every entry is rewritten";
    EXPECT_EQ(dlg.m_nRows, 2) << "4 rows chosen for 2 buttons";
    std::cout << "hot key bar: " << CStringA(GalleryPath(L"hot-key-bar.png")).GetString() << '\n';
}

TEST_F(HkButtonBarDlgTest, TwentyFourButtonsIsTheLimit)
{
    CTestedBarDlg dlg;
    Prepare(dlg);
    // Ids 100 to 123 fill all 24 slots. None of them has a name, but they count towards the limit
    // all the same.
    for (int i = 0; i < CHkButtonBarDlg::MaxButtons; ++i)
        dlg.m_buttons[i] = {static_cast<UINT>(100 + i), 0, 0};
    dlg.onShown = [&](CTestedBarDlg& d) {
        d.HotKeys().SetCurSel(0);
        d.Kick();
        EXPECT_FALSE(d.Enabled(1090));
        // A double click in the list is a second way to add, which the disabled button doesn't
        // cover, so the limit has to hold here too.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(2095, LBN_DBLCLK), reinterpret_cast<LPARAM>(d.HotKeys().m_hWnd));
        EXPECT_EQ(d.BarCount(), 24);
        d.SendMessage(WM_COMMAND, IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_buttons[23].Id, 123u) << "Cancel leaves the array";
}

TEST_F(HkButtonBarDlgTest, AlgoFilterAndTheEmptyBar)
{
    struct Case {
        const char* what;
        BOOL fixed, algo;
        std::vector<std::wstring> listed;
        INT_PTR result;
        int rows;
        size_t boxes;
    };
    // All cases start with an empty bar and 3 rows. A refused OK shows one box and leaves the 3;
    // an accepted one shows none and clamps the rows to 1, not to 0.
    const Case cases[] = {
        {"empty bar refused", FALSE, FALSE, {L"Algo VWAP", L"Buy 100", L"Cancel All", L"Sell 100"}, IDCANCEL, 3, 1},
        {"fixed rows accept an empty bar, with one row", TRUE, FALSE, {L"Algo VWAP", L"Buy 100", L"Cancel All", L"Sell 100"}, IDOK, 1, 0},
        {"algo filter", TRUE, TRUE, {L"Algo VWAP", L"Sell 100"}, IDOK, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qel::gui::TakeMessageBoxRecords();
        CTestedBarDlg dlg;
        Prepare(dlg);
        dlg.m_bFixedRows = c.fixed;
        dlg.m_bAlgoFilter = c.algo;
        dlg.m_nRows = 3;
        bool rowsEnabled = true;
        dlg.onShown = [&](CTestedBarDlg& d) {
            EXPECT_EQ(d.HotKeyNames(), c.listed);
            // Stored in a local, since the control no longer exists once DoModal has returned.
            rowsEnabled = d.Enabled(2282);
            // Queued before OK is sent, because the message box opens within that call and needs
            // its answer ready.
            qel::gui::QueueMessageBoxAnswer(IDOK);
            d.SendMessage(WM_COMMAND, IDOK);
            // Still true only if OK was refused. The focus must then be on the hot key list, and
            // Cancel is needed to let DoModal return.
            if (d.ContinueModal()) {
                EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), 2095);
                d.SendMessage(WM_COMMAND, IDCANCEL);
            }
        };
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(rowsEnabled, !c.fixed);
        EXPECT_EQ(dlg.m_nRows, c.rows);
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        // An ASSERT, so a wrong count stops the test before the boxes are looked at.
        ASSERT_EQ(boxes.size(), c.boxes);
        if (!boxes.empty()) {
            EXPECT_EQ(std::wstring(boxes[0].text.GetString()), L"Please select at least one hot key.");
            EXPECT_EQ(std::wstring(boxes[0].caption.GetString()), L"Hot Key Button Bar Setup");
        }
    }
    // With the algo filter, a button already on the bar stays.
    CTestedBarDlg dlg;
    Prepare(dlg);
    dlg.m_bAlgoFilter = TRUE;
    // Id 11 has no 25=1 in the file, so the filter would drop it from the list; on the bar it is
    // kept, and one button gives one row.
    dlg.m_buttons[0] = {11, 0, 0};
    dlg.onShown = [](CTestedBarDlg& d) {
        EXPECT_EQ(d.BarNames(), std::vector<std::wstring>{L"Buy 100"});
        d.SendMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nRows, 1);
}

TEST_F(HkButtonBarDlgTest, ArrowButtonsAndTheDefaultColourChoice)
{
    CTestedBarDlg dlg;
    Prepare(dlg);
    dlg.m_buttons[0] = {15, RGB(1, 2, 3), RGB(4, 5, 6)};
    dlg.m_buttons[1] = {11, RGB(1, 2, 3), RGB(4, 5, 6)};
    dlg.onShown = [&](CTestedBarDlg& d) {
        for (const auto& [id, icon] : {std::pair<int, UINT>{1291, IconArrowUp}, {1292, IconArrowDown}}) {
            auto* button = static_cast<CButton*>(d.GetDlgItem(id));
            // Checked for null first, since two failed loads would compare equal in the next line.
            // That comparison relies on LoadSmallIcon giving the same handle for each call with
            // one id.
            EXPECT_NE(LoadSmallIcon(icon), nullptr) << id;
            EXPECT_EQ(button->GetIcon(), LoadSmallIcon(icon)) << id;
        }
        // "Default" on Back for the first button, on Text for the second:
        // the record takes the default colour, not the popup's marker.
        d.Select(0);
        // 1022 sets the background and 1003 the text of the selected button. Each is used on a
        // different row, so the checks after OK also show that the other colour and the other
        // button keep their values.
        d.PickColour(1022, CColourPopup::kDefaultBox);
        d.Select(1);
        d.PickColour(1003, CColourPopup::kDefaultBox);
        d.SendMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_buttons[0].Back, 0x2D2D2Du);
    EXPECT_EQ(dlg.m_buttons[0].Text, RGB(4, 5, 6));
    EXPECT_EQ(dlg.m_buttons[1].Back, RGB(1, 2, 3));
    EXPECT_EQ(dlg.m_buttons[1].Text, 0xE6E6E6u);
}
