// The algo window's hot button bar: its positional "HkButtons" text, the
// layout arithmetic, and the bar after the demo login with the manager flag
// cleared (Manager's own flag keeps it empty).
#include "AlgoFixture.h"

#include "../../trading/TestHotKeys.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoHkButtonBar.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoIds.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/HkButtonBarDlg.h"
#include "FrontEnd/Manager/framework/controls/QelButton.h"
#include "Platform/Core/Profile.h"

namespace {

using namespace algo_test;

TEST(AlgoHkButtonText, IsReadStrictlyByPosition)
{
    struct Case {
        const wchar_t* text;
        std::vector<AlgoHkSlot> first; // the first slots
    };
    const COLORREF red = RGB(255, 0, 0), white = RGB(255, 255, 255);
    CString redWhite;
    redWhite.Format(L"~12,%ld,%ld,", static_cast<long>(red), static_cast<long>(white));
    const Case cases[] = {
        {redWhite.GetString(), {{12, static_cast<long>(red), static_cast<long>(white)}, {}}},
        // Two "~" with one number between: the second row, the two numbers
        // after it; slot 1 empty.
        {L"~12,5,~13,6,7,", {{13, 6, 7}, {}}},
        {L"~3,1,2,~4,5,6,", {{3, 1, 2}, {4, 5, 6}, {}}},
        {L"", {{}}},
        {L"garbage", {{0, 0, 0}, {}}},
        {L"~x,y,z,", {{0, 0, 0}, {}}},
        {L",,,,", {{}, {}, {}}},
    };
    for (const Case& c : cases) {
        const AlgoHkSlots slots = ParseAlgoHkButtons(c.text);
        for (std::size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(slots[i], c.first[i]) << CStringA(c.text).GetString() << " slot " << i;
    }
    // 25 groups: the 25th is left out.
    CString many;
    for (int i = 1; i <= 25; ++i)
        many.AppendFormat(L"~%d,1,2,", i);
    EXPECT_EQ(ParseAlgoHkButtons(many)[23].RowId, 24);
    AlgoHkSlots slots{};
    slots[0] = {12, 255, 16777215};
    const CString text = FormatAlgoHkButtons(slots);
    EXPECT_EQ(text.Left(25), CString(L"~12,255,16777215,~0,0,0,~"));
    EXPECT_EQ(ParseAlgoHkButtons(text), slots);
}

TEST(AlgoHkButtonLayout, RowsTakeTheButtonsLeftOverFirst)
{
    auto widths = [](const std::vector<CRect>& places) {
        std::vector<int> w;
        for (const CRect& r : places)
            w.push_back(r.right - r.left + 1);
        return w;
    };
    // 5 in 2 rows of 301: 3 then 2, the last of a row takes the rest.
    const std::vector<CRect> five = AlgoHotButtonPlaces(5, 2, 301, 20);
    EXPECT_EQ(widths(five), (std::vector<int>{100, 100, 101, 150, 151}));
    EXPECT_EQ(five[0].top, 1);
    EXPECT_EQ(five[3].top, 23);
    EXPECT_EQ(five[3].left, 0);
    EXPECT_EQ(five[0].bottom, 22);
    // 24 in a row of 480: 20 each.
    const std::vector<CRect> row = AlgoHotButtonPlaces(24, 1, 480, 20);
    EXPECT_EQ(widths(row), std::vector<int>(24, 20));
    // No rows counts as one; none to place, none placed.
    EXPECT_EQ(widths(AlgoHotButtonPlaces(2, 0, 100, 20)), (std::vector<int>{50, 50}));
    EXPECT_TRUE(AlgoHotButtonPlaces(0, 3, 100, 20).empty());
    EXPECT_EQ(AlgoHotButtonCommand(0), 2168);
    EXPECT_EQ(AlgoHotButtonCommand(9), 2177);
    EXPECT_EQ(AlgoHotButtonCommand(10), 1878);
    EXPECT_EQ(AlgoHotButtonCommand(23), 1891);
}

// The program's settings host with the manager flag cleared.
class ClearedManagerHost : public CSettingsHost {
public:
    bool ManagerFlag() const override { return false; }
    CString LastStateIni() const override { return Inner != nullptr ? Inner->LastStateIni() : CSettingsHost::LastStateIni(); }
    CSettingsHost* Inner = nullptr;
};

class AlgoHkBar : public AlgoWindow {
protected:
    void SetUp() override
    {
        AlgoWindow::SetUp();
        Keys.Install();
    }
    void TearDown() override
    {
        H.Global->Settings.Host = m_savedHost;
        Keys.Uninstall();
        AlgoWindow::TearDown();
    }
    void ClearManagerFlag()
    {
        m_savedHost = H.Global->Settings.Host;
        m_host.Inner = m_savedHost;
        H.Global->Settings.Host = &m_host;
    }
    // `count` "Clear Wnd" rows from `firstId`, named "Key 1"...; the slots
    // that hold them one after the other.
    AlgoHkSlots ClearWindowRows(int firstId, int count, COLORREF text, COLORREF back)
    {
        AlgoHkSlots slots{};
        for (int i = 0; i < count; ++i) {
            CHotKeyRow& row = Keys.AddRow(firstId + i);
            row.Name.Format(L"Key %d", i + 1);
            row.Kind = CHotKeyRow::SpecialKind;
            row.Action = 32;
            slots[static_cast<std::size_t>(i)] = {static_cast<short>(firstId + i), static_cast<long>(text),
                                                  static_cast<long>(back)};
        }
        return slots;
    }
    hotkeytest::CTestHotKeys Keys;
    ClearedManagerHost m_host;
    CSettingsHost* m_savedHost = nullptr;
};

TEST_F(AlgoHkBar, WithTheManagerFlagClearedTheButtonsRunTheirRows)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    m_savedHost = H.Global->Settings.Host;
    const CString ini = H.Global->LastStateIni;
    AlgoHkSlots slots{};
    for (int i = 0; i < 5; ++i) {
        CHotKeyRow& row = Keys.AddRow(11001 + i);
        row.Name.Format(L"Key %d", i + 1);
        row.Kind = CHotKeyRow::SpecialKind;
        row.Action = 32; // "Clear Wnd"
        slots[static_cast<std::size_t>(i * 2)] = {static_cast<short>(11001 + i), RGB(255, 255, 255), RGB(0, 0, 160)};
    }
    WritePrivateProfileString(L"AlgoOE-0", L"HkButtons", FormatAlgoHkButtons(slots), ini);
    WritePrivateProfileString(L"AlgoOE-0", L"NumHkButtonRows", L"0", ini);
    WritePrivateProfileString(L"AlgoOE-0", L"ControlBars", L"1,1,1,0,0", ini);

    // The manager flag set: no button whatever the section holds.
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAlgoHkButtonBar* bar = frame->HotButtonBar();
    for (int k = 0; k < CAlgoHkButtonBar::Slots; ++k)
        EXPECT_EQ(bar->Button(k), nullptr);
    EXPECT_FALSE(bar->IsWindowVisible());
    // Its menu command is disabled under the flag.
    frame->SendMessage(WM_COMMAND, ID_ALGO_HOT_BUTTON_BAR_COMMAND);
    EXPECT_FALSE(bar->IsWindowVisible());
    frame->DestroyWindow();
    qel::gui::PumpPending();

    ClearManagerFlag();
    frame = Open();
    ASSERT_NE(frame, nullptr);
    bar = frame->HotButtonBar();
    EXPECT_TRUE(bar->IsWindowVisible());
    int made = 0;
    for (int k = 0; k < CAlgoHkButtonBar::Slots; ++k)
        made += bar->Button(k) != nullptr ? 1 : 0;
    EXPECT_EQ(made, 5);
    ASSERT_NE(bar->Button(2), nullptr);
    EXPECT_EQ(bar->Button(2)->GetDlgCtrlID(), 2170);
    CString text;
    bar->Button(2)->GetWindowText(text);
    EXPECT_EQ(text, CString(L"Key 2"));
    EXPECT_EQ(bar->Button(2)->m_crBkgrnd, RGB(0, 0, 160));
    EXPECT_EQ(bar->RowCount, 1) << "0 rows read as 1";

    // A press runs the row: "Clear Wnd" resets the form.
    CAlgoView* view = frame->View();
    view->m_edQty.SetWindowText(L"777");
    bar->SendMessage(WM_COMMAND, MAKEWPARAM(2170, BN_CLICKED), 0);
    EXPECT_EQ(CAlgoView::TextOf(view->m_edQty), CString(L"100"));

    // The window's menu command hides and shows the bar.
    frame->SendMessage(WM_COMMAND, ID_ALGO_HOT_BUTTON_BAR_COMMAND);
    EXPECT_FALSE(bar->IsWindowVisible());
    frame->SendMessage(WM_COMMAND, ID_ALGO_HOT_BUTTON_BAR_COMMAND);
    EXPECT_TRUE(bar->IsWindowVisible());
    // The setup dialog's OK shows the bar with the buttons it keeps.
    frame->ShowControlBar(bar, FALSE, FALSE);
    view->SendMessage(WM_COMMAND, ID_ALGO_HOT_BUTTON_SETUP);
    EXPECT_TRUE(bar->IsWindowVisible());
    EXPECT_EQ(bar->SlotValues, slots);

    // Two rows of 5.
    bar->RowCount = 2;
    bar->RebuildButtons();
    qel::gui::PumpPending();
    CRect first, third, fourth;
    bar->Button(0)->GetWindowRect(&first);
    bar->Button(4)->GetWindowRect(&third);
    bar->Button(6)->GetWindowRect(&fourth);
    EXPECT_EQ(first.top, third.top);
    EXPECT_GT(fourth.top, first.top);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(PngNextToTests("algo-oe-hot-buttons.png").c_str())));

    // The section keeps the slots and the count.
    bar->RowCount = 0;
    frame->SaveWindowSettings(false, false);
    EXPECT_EQ(GetPrivateProfileString(frame->SectionName, L"HkButtons", L"", ini), FormatAlgoHkButtons(slots));
    EXPECT_EQ(GetPrivateProfileInt(frame->SectionName, L"NumHkButtonRows", -1, ini), 1);
    EXPECT_EQ(BoxTexts(), "");
}

TEST_F(AlgoHkBar, APressAddsTheSendOffsetByTheRowsModeAndTheTables)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAlgoView* view = frame->View();
    struct Case {
        int rowMode, tableMode;
        bool sends;
    };
    const Case cases[] = {{1, 0, true}, {2, 1, false}, {3, 1, false}, {0, 1, true}, {0, 0, false}};
    for (const Case& c : cases) {
        Keys.table.Rows.clear();
        CHotKeyRow& row = Keys.AddRow(11001);
        row.Algo = true;
        row.Mode = c.rowMode;
        Keys.table.Mode = c.tableMode;
        // In change mode both entries answer with their message: which one ran
        // shows in the pending flag staying clear; the send entry is told
        // apart by a pending send, which blocks it.
        view->SecondaryPending = true;
        frame->ChangeMode = true;
        qel::gui::QueueMessageBoxAnswer(IDOK);
        frame->HotButtonBar()->PressButton(11001);
        const std::string box = BoxTexts();
        // A blocked send shows nothing; a load shows the change-mode text.
        EXPECT_EQ(box.empty(), c.sends) << c.rowMode << " " << c.tableMode << ": " << box;
        qel::gui::ClearMessageBoxAnswers();
        frame->ChangeMode = false;
        view->SecondaryPending = false;
    }
    // An unknown row passes its id unchanged, in the load range: nothing.
    frame->HotButtonBar()->PressButton(11999);
    EXPECT_EQ(BoxTexts(), "");
}

// A row count the bar cannot lay out, from a hand-edited section, lays the
// buttons out in one row of the usual height.
// The program's settings changed: the bar reads its buttons and rows from
// the window's section again and builds them.
TEST_F(AlgoHkBar, TheSettingsChangeReloadsTheButtonsOfTheSection)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    ClearManagerFlag();
    const CString ini = H.Global->LastStateIni;
    WritePrivateProfileString(L"AlgoOE-0", L"ControlBars", L"1,1,1,0,0", ini);
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAlgoHkButtonBar* bar = frame->HotButtonBar();
    ASSERT_EQ(bar->Button(0), nullptr) << "the section holds no buttons yet";

    const AlgoHkSlots slots = ClearWindowRows(11201, 2, RGB(255, 255, 255), RGB(160, 0, 0));
    WritePrivateProfileString(frame->SectionName, L"HkButtons", FormatAlgoHkButtons(slots), ini);
    WritePrivateProfileString(frame->SectionName, L"NumHkButtonRows", L"2", ini);
    H.Global->Services.BroadcastSettingsChanged(0);
    qel::gui::PumpPending();

    EXPECT_EQ(bar->SlotValues, slots);
    EXPECT_EQ(bar->RowCount, 2);
    ASSERT_NE(bar->Button(1), nullptr);
    CString text;
    bar->Button(1)->GetWindowText(text);
    EXPECT_EQ(text, CString(L"Key 2"));
    CRect first, second;
    bar->Button(0)->GetWindowRect(&first);
    bar->Button(1)->GetWindowRect(&second);
    EXPECT_GT(second.top, first.top) << "one button a row";
}

// Buttons set up through the setup dialog survive a later settings change,
// which reads them from the window's section again.
TEST_F(AlgoHkBar, ButtonsSetUpInTheDialogOutliveTheNextSettingsChange)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    ClearManagerFlag();
    WritePrivateProfileString(L"AlgoOE-0", L"ControlBars", L"1,1,1,0,0", H.Global->LastStateIni);
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAlgoHkButtonBar* bar = frame->HotButtonBar();
    const AlgoHkSlots slots = ClearWindowRows(11201, 2, RGB(255, 255, 255), RGB(160, 0, 0));
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* setup = dynamic_cast<CHkButtonBarDlg*>(dialog);
        if (setup == nullptr)
            return IDCANCEL;
        for (int k = 0; k < CAlgoHkButtonBar::Slots; ++k) {
            const AlgoHkSlot& slot = slots[static_cast<size_t>(k)];
            setup->m_buttons[k] = CHkButton{static_cast<UINT>(static_cast<unsigned short>(slot.RowId)),
                                            static_cast<COLORREF>(slot.BackColour),
                                            static_cast<COLORREF>(slot.TextColour)};
        }
        setup->m_nRows = 2;
        return IDOK;
    };
    frame->View()->SendMessage(WM_COMMAND, ID_ALGO_HOT_BUTTON_SETUP);
    H.Global->ModalDialogHook = nullptr;
    ASSERT_EQ(bar->SlotValues, slots);

    H.Global->Services.BroadcastSettingsChanged(0);
    qel::gui::PumpPending();
    EXPECT_EQ(bar->SlotValues, slots);
    EXPECT_EQ(bar->RowCount, 2);
    ASSERT_NE(bar->Button(1), nullptr);
}

TEST_F(AlgoHkBar, ARowCountOutOfRangeIsOneRow)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    ClearManagerFlag();
    const CString ini = H.Global->LastStateIni;
    const AlgoHkSlots slots = ClearWindowRows(11101, 3, RGB(0, 0, 0), RGB(255, 255, 255));
    WritePrivateProfileString(L"AlgoOE-0", L"HkButtons", FormatAlgoHkButtons(slots), ini);
    WritePrivateProfileString(L"AlgoOE-0", L"ControlBars", L"1,1,1,0,0", ini);
    int oneRow = 0;
    for (LPCTSTR count : {L"1", L"-2", L"25", L"100000"}) {
        SCOPED_TRACE(CStringA(count).GetString());
        WritePrivateProfileString(L"AlgoOE-0", L"NumHkButtonRows", count, ini);
        CAlgoFrame* frame = Open();
        ASSERT_NE(frame, nullptr);
        CAlgoHkButtonBar* bar = frame->HotButtonBar();
        EXPECT_EQ(bar->RowCount, 1);
        if (oneRow == 0)
            oneRow = bar->BarHeight;
        EXPECT_EQ(bar->BarHeight, oneRow);
        EXPECT_GT(bar->BarHeight, 1);
        CRect first, last;
        ASSERT_NE(bar->Button(0), nullptr);
        ASSERT_NE(bar->Button(2), nullptr);
        bar->Button(0)->GetWindowRect(&first);
        bar->Button(2)->GetWindowRect(&last);
        EXPECT_EQ(first.top, last.top);
        frame->DestroyWindow();
        qel::gui::PumpPending();
    }
}

} // namespace
