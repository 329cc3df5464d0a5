// The ladder's settings dialog through "S&ettings...": the column list
// (Bid, Ask and Price always kept, a column checked again at 50), the
// quantity and sound checks with their texts and focus, the themes of the
// book layout (edits kept per theme, Neon storing nothing, Cancel dropping
// everything), the default quantity, the broker columns and the font label;
// both templates grabbed to PNG.
#include "DomeFixture.h"

#include "../ModelessDialogRun.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"
#include "FrontEnd/Manager/trading/ladder/DomeSettingsDlg.h"

#include <cwchar>
#include <functional>
#include <vector>

namespace {

using namespace dome_test;

// Turns dialog text into std::string, so that a failed comparison prints readable text.
std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }

// Drives the real dialog against an open ladder. A test takes the view from Ready, hands Run a
// callback that works the controls, and checks the view once Run is back; a callback that does not
// press OK successfully ends as a Cancel.
class DomeSettings : public DomeWindow {
protected:
    // Null when the window did not open, so callers assert on the result first. The window is
    // shown without taking activation, and its pending messages are handled before the test goes
    // on.
    CDomeView* Ready()
    {
        CDomeFrame* frame = Open();
        if (frame == nullptr || frame->m_View == nullptr)
            return nullptr;
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        qel::gui::PumpPending();
        return frame->m_View;
    }
    // Runs the view's command; the dialog is shown modeless for `act`,
    // which presses OK or leaves it (Cancel).
    void Run(CDomeView& view, const std::function<void(CDomeSettingsDlg&)>& act)
    {
        // The template has to match the view's current mode, since the ladder and book layouts use
        // different dialogs.
        const UINT templateId = view.m_PriceLadderMode ? CDomeSettingsDlg::IDD : CDomeSettingsDlg::IDD_BOOK;
        EXPECT_TRUE(m_run.Run<CDomeSettingsDlg>(*H.Global, view, ID_DOME_SETTINGS, templateId, act));
    }
    // True only if the dialog really closed; a refused OK returns false and leaves it open for
    // further checks.
    bool PressOk(CDialog& dialog) { return m_run.PressOk(dialog); }
    // Finds a column by the kind kept in its item data, because its place in the list follows the
    // ladder's column order. Returns -1 if the kind is not listed.
    static int ItemOfKind(CDomeSettingsDlg& dialog, int kind)
    {
        for (int item = 0; item < dialog.m_ColumnList.GetCount(); ++item)
            if (static_cast<int>(dialog.m_ColumnList.GetItemData(item)) == kind)
                return item;
        return -1;
    }
    // The control must exist in the template being shown, as its pointer is used straight away.
    static CString ItemText(CWnd& dialog, UINT id)
    {
        CString text;
        dialog.GetDlgItem(static_cast<int>(id))->GetWindowText(text);
        return text;
    }
    static void SelectTheme(CDomeSettingsDlg& dialog, LPCTSTR name)
    {
        dialog.m_ThemeCombo.SetCurSel(dialog.m_ThemeCombo.FindStringExact(-1, name));
        // SetCurSel sends no CBN_SELCHANGE to the parent, so the notification a user's pick would
        // cause is sent by hand. Without it the dialog would not learn of the new theme.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1214, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(dialog.m_ThemeCombo.GetSafeHwnd()));
        // A modeless run has no modal loop to send this message, so the idle update of the
        // controls is triggered here.
        dialog.SendMessage(WM_KICKIDLE);
    }
    void Grab(CWnd& dialog, const char* name)
    {
        // Pending paints are handled first, or the picture could show controls that are not drawn
        // yet. The comparison with the screen runs only where there is a real display.
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), qel::Utf8ToWide(PngPath(name).c_str())));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(dialog.GetSafeHwnd()), 0) << name;
        }
    }

    // Shared by Run and PressOk, so PressOk acts on the dialog that Run has open. Its Others hook
    // answers further modal dialogs.
    trading_test::ModelessDialogRun m_run;
};

TEST_F(DomeSettings, TheColumnListKeepsBidAskAndPriceAndBringsAColumnBackAt50)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    ASSERT_NE(view->m_Frame, nullptr);
    EXPECT_EQ(FindCommand(Popup(view->m_Frame->GetMenu(), _T("&View")), _T("S&ettings...")),
              static_cast<UINT>(ID_DOME_SETTINGS));
    // The position is kept to show later that hiding the column does not move it.
    const int openCol = view->LadderColumnPos(CDomeView::KindOpen);
    ASSERT_GE(openCol, 0);
    const int columns = view->m_LadderGrid.GetColumnCount();
    Run(*view, [&](CDomeSettingsDlg& dialog) {
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(Narrow(caption), "Futures Order Entry Settings");
        // An ASSERT in a callback returns from the callback only; the test body goes on after Run.
        ASSERT_EQ(dialog.m_ColumnList.GetCount(), columns);
        CString text;
        dialog.m_ColumnList.GetText(ItemOfKind(dialog, CDomeView::KindBid), text);
        EXPECT_EQ(Narrow(text), "Bid");
        EXPECT_EQ(Narrow(ItemText(dialog, 1336)), std::to_string(view->m_QtyButtons.Qty[0]));
        Grab(dialog, "dome-settings.png");
        // All four are unchecked together, so the idle pass must tell the three required columns
        // from Open, the one that may stay off.
        for (int kind : {CDomeView::KindBid, CDomeView::KindAsk, CDomeView::KindPrice, CDomeView::KindOpen})
            dialog.m_ColumnList.SetCheck(ItemOfKind(dialog, kind), 0);
        dialog.SendMessage(WM_KICKIDLE);
        for (int kind : {CDomeView::KindBid, CDomeView::KindAsk, CDomeView::KindPrice}) {
            SCOPED_TRACE(kind);
            EXPECT_EQ(dialog.m_ColumnList.GetCheck(ItemOfKind(dialog, kind)), 1) << "checked again at idle";
        }
        EXPECT_EQ(dialog.m_ColumnList.GetCheck(ItemOfKind(dialog, CDomeView::KindOpen)), 0);
        EXPECT_TRUE(PressOk(dialog));
    });
    ASSERT_EQ(view->m_LadderGrid.GetColumnCount(), columns) << "a hidden column keeps its place";
    EXPECT_EQ(view->LadderColumnPos(CDomeView::KindOpen), openCol);
    // Hiding means width 0, not removal, which is why the count and the position above are
    // unchanged.
    EXPECT_EQ(view->m_LadderGrid.GetColumnWidth(openCol), 0);
    EXPECT_GT(view->m_LadderGrid.GetColumnWidth(view->LadderColumnPos(CDomeView::KindBid)), 0);

    Run(*view, [&](CDomeSettingsDlg& dialog) {
        // The check mark is derived anew when the dialog opens, so a column of width 0 must come
        // up unchecked.
        EXPECT_EQ(dialog.m_ColumnList.GetCheck(ItemOfKind(dialog, CDomeView::KindOpen)), 0) << "shown hidden";
        dialog.m_ColumnList.SetCheck(ItemOfKind(dialog, CDomeView::KindOpen), 1);
        EXPECT_TRUE(PressOk(dialog));
    });
    // The width from before the hiding is not remembered; the column returns at a fixed 50.
    EXPECT_EQ(view->m_LadderGrid.GetColumnWidth(view->LadderColumnPos(CDomeView::KindOpen)), 50);
}

TEST_F(DomeSettings, OkAppliesColoursAndQuantitiesToTheOpenLadderAndCancelAppliesNothing)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    const COLORREF back = view->m_SkinGridBack1, bid = view->m_SkinGridBidBack;
    const int qty = view->m_QtyButtons.Qty[0];
    // One set of edits serves both runs, so the only difference between them is whether OK is
    // pressed.
    const auto edit = [&](CDomeSettingsDlg& dialog) {
        dialog.m_SkinButtons[0].SetColor(RGB(10, 20, 30));  // grid back
        dialog.m_SkinButtons[2].SetColor(RGB(40, 50, 60));  // grid lines
        dialog.m_SkinButtons[5].SetColor(RGB(0, 0, 200));   // bid back
        dialog.GetDlgItem(1336)->SetWindowText(_T("250"));
    };
    // The callback ends without OK, which makes this the Cancel run; the view must still hold the
    // values saved above.
    Run(*view, edit);
    EXPECT_EQ(view->m_SkinGridBack1, back);
    EXPECT_EQ(view->m_SkinGridBidBack, bid);
    EXPECT_EQ(view->m_QtyButtons.Qty[0], qty);

    Run(*view, [&](CDomeSettingsDlg& dialog) {
        // The button opens with the view's colour, while its default is the built-in one,
        // independent of what the view uses now.
        EXPECT_EQ(dialog.m_SkinButtons[0].GetColor(), back);
        EXPECT_EQ(dialog.m_SkinButtons[0].GetDefaultColor(), static_cast<COLORREF>(0x181818));
        edit(dialog);
        EXPECT_TRUE(PressOk(dialog));
    });
    EXPECT_EQ(view->m_SkinGridBack1, RGB(10, 20, 30));
    // OK has to reach the live grid as well as the stored colours, otherwise the open ladder would
    // keep its old look.
    EXPECT_EQ(view->m_LadderGrid.GetBkColor(), RGB(10, 20, 30));
    EXPECT_EQ(view->m_LadderGrid.GetGridLineColor(), RGB(40, 50, 60));
    EXPECT_EQ(view->m_LadderGrid.GetGridLines(), 3);
    EXPECT_EQ(view->m_SkinGridBidBack, RGB(0, 0, 200));
    // The dark shade is derived from the bid colour, so it must be computed again whenever that
    // colour changes.
    EXPECT_EQ(view->m_BidBackDark, DarkenColor(RGB(0, 0, 200)));
    EXPECT_EQ(view->m_QtyButtons.Qty[0], 250);
    CString text;
    view->GetDlgItem(IDC_DOME_QTY_BUTTON1)->GetWindowText(text);
    EXPECT_EQ(Narrow(text), "250") << "the button shows its new quantity";
}

TEST_F(DomeSettings, OkRefusesANegativeQuantityAndASoundWithoutAFile)
{
    struct Case {
        const char* what;
        UINT edit;
        LPCTSTR qty;
        bool sound;
        const char* message; // null: accepted
        const char* caption;
        UINT focus;
    };
    // The last case carries a valid quantity of 5 and fails on the sound alone, which shows that
    // the quantity is not applied when a later check refuses OK.
    const Case cases[] = {
        {"0 is a quantity", 1339, _T("0"), false, nullptr, nullptr, 0},
        {"-1 in the first edit", 1336, _T("-1"), false, "Quantity cannot be less than zero.", "Dome Settings", 1336},
        {"-1 in the last edit", 1242, _T("-1"), false, "Quantity cannot be less than zero.", "Dome Settings", 1242},
        {"a sound without a file", 1336, _T("5"), true, "Please select a sound file for new executions.",
         "General Settings", 1152},
    };
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    // With a file name left in the view, the sound case would be accepted.
    view->m_TradeWavFile.Empty();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 7 occurs in none of the cases, so an untouched quantity can be told from an applied one.
        std::fill(std::begin(view->m_QtyButtons.Qty), std::end(view->m_QtyButtons.Qty), 7);
        // Drops boxes recorded earlier, so that those read after OK belong to this case.
        qel::gui::TakeMessageBoxRecords();
        Run(*view, [&](CDomeSettingsDlg& dialog) {
            dialog.GetDlgItem(static_cast<int>(c.edit))->SetWindowText(c.qty);
            dialog.CheckDlgButton(1067, c.sound ? BST_CHECKED : BST_UNCHECKED);
            dialog.SendMessage(WM_KICKIDLE);
            const bool closed = PressOk(dialog);
            const auto boxes = qel::gui::TakeMessageBoxRecords();
            if (c.message == nullptr) {
                EXPECT_TRUE(closed);
                EXPECT_TRUE(boxes.empty());
                // Leaves the callback only; the check of the stored quantity after Run still takes
                // place.
                return;
            }
            EXPECT_FALSE(closed);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(Narrow(boxes[0].text), c.message);
            EXPECT_EQ(Narrow(boxes[0].caption), c.caption);
            // Focus goes to the control to correct: the offending edit, or the browse button 1152
            // when the file is missing.
            EXPECT_EQ(::GetFocus(), dialog.GetDlgItem(static_cast<int>(c.focus))->GetSafeHwnd());
            EXPECT_EQ(Narrow(ItemText(dialog, c.edit)), Narrow(c.qty)) << "the typed value stays";
        });
        // Maps the edit's id to its button: 1339 is the third quantity, 1242 the sixth and 1336
        // the first. The ids do not run in step with the indexes, so they cannot be subtracted.
        const int index = c.edit == 1339 ? 2 : c.edit == 1242 ? 5 : 0;
        EXPECT_EQ(view->m_QtyButtons.Qty[index], c.message == nullptr ? 0 : 7);
    }
}

TEST_F(DomeSettings, TheSoundBrowserRunsAsTheProgramsDialogInTheSystemsSoundsAndShowsTheFilesName)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    // Collects the initial file name of each browse. `chosen` steers the answer: empty cancels the
    // browser, anything else is picked.
    std::vector<CString> offered;
    CString chosen;
    // The browser must come through the program's modal runner, as the
    // settings dialog does.
    m_run.Others = [&](CDialog* modal) -> INT_PTR {
        // A dialog other than the file browser is cancelled, so an unexpected one neither blocks
        // the test nor gets counted.
        auto* files = dynamic_cast<CFileDialog*>(modal);
        if (files == nullptr)
            return IDCANCEL;
        // Read before the choice is written, because both use the same buffer.
        offered.push_back(files->m_ofn.lpstrFile != nullptr ? CString(files->m_ofn.lpstrFile) : CString());
        if (chosen.IsEmpty())
            return IDCANCEL;
        // The choice goes into the dialog's own buffer, from which the path is read after IDOK.
        // The limit of nMaxFile - 1 keeps the copy inside it.
        std::wcsncpy(files->m_ofn.lpstrFile, chosen.GetString(), files->m_ofn.nMaxFile - 1);
        return IDOK;
    };
    Run(*view, [&](CDomeSettingsDlg& dialog) {
        dialog.CheckDlgButton(1067, BST_CHECKED);
        // The browse button follows the sound check only at idle, so the message must come before
        // its state is tested.
        dialog.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(dialog.GetDlgItem(1152)->IsWindowEnabled());
        const CString before = dialog.m_TradeWavFile;
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1152, BN_CLICKED), 0);
        EXPECT_EQ(Narrow(dialog.m_TradeWavFile), Narrow(before)) << "a cancelled browser changes nothing";
        chosen = L"/usr/share/sounds/fill.wav";
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1152, BN_CLICKED), 0);
        EXPECT_EQ(Narrow(dialog.m_TradeWavFile), "/usr/share/sounds/fill.wav");
        // The member holds the full path, the label just the last part of it.
        EXPECT_EQ(Narrow(ItemText(dialog, 1069)), "fill.wav");
        // A third browse, cancelled again, records which initial name is offered once a file has
        // been chosen.
        chosen.Empty();
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1152, BN_CLICKED), 0);
        dialog.CheckDlgButton(1067, BST_UNCHECKED);
        dialog.SendMessage(WM_KICKIDLE);
        EXPECT_FALSE(dialog.GetDlgItem(1152)->IsWindowEnabled());
    });
    // The hook captures locals of this test by reference while m_run belongs to the fixture, so it
    // is removed before they go out of scope.
    m_run.Others = nullptr;
    ASSERT_EQ(offered.size(), 3u) << "every browse goes through the program's modal runner";
    // The literal holds a single backslash. All three browses start from the same name, so the
    // initial name does not follow the chosen file.
    for (const CString& initial : offered)
        EXPECT_EQ(Narrow(initial), "/usr/share/sounds\\.wav") << "the system's sounds, also after a choice";
}

TEST_F(DomeSettings, TheFontLabelSaysBoldOnlyAtWeight700)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    // The two weights sit on either side of the limit: 600 must not be called bold, 700 must.
    for (LONG weight : {600L, 700L}) {
        SCOPED_TRACE(weight);
        view->m_FontLog.lfWeight = weight;
        view->m_FontLog.lfItalic = TRUE;
        // The font is rebuilt from the changed LOGFONT, so the view's font and its description
        // agree when the dialog opens.
        view->m_Font = std::make_unique<CFont>();
        ASSERT_TRUE(view->m_Font->CreateFontIndirect(&view->m_FontLog));
        std::string label;
        Run(*view, [&](CDomeSettingsDlg& dialog) { label = Narrow(ItemText(dialog, 1219)); });
        // rfind with position 0 can match only at the start, so this tests that the label begins
        // with the face name.
        EXPECT_EQ(label.rfind(Narrow(view->m_FontLog.lfFaceName), 0), 0u) << label;
        EXPECT_NE(label.find(" pt"), std::string::npos) << label;
        EXPECT_EQ(label.find(" Bold") != std::string::npos, weight == 700) << label;
        EXPECT_NE(label.find(" Italic"), std::string::npos) << label;
    }
}

// Leading blanks are skipped and reading stops at the first character that is not a digit, so "12
// lots" gives 12. Text without a leading number gives 0, the value that the dialog shows as
// "(Current Pos)".
TEST(DomeSettingsText, TheDefaultQuantityIsTheTextsLeadingNumber)
{
    struct QtyCase {
        LPCTSTR text;
        int want;
    };
    for (const QtyCase& c : {QtyCase{_T("(Current Pos)"), 0}, QtyCase{_T(" 25 "), 25}, QtyCase{_T("12 lots"), 12},
                             QtyCase{_T("lots"), 0}, QtyCase{_T(""), 0}}) {
        SCOPED_TRACE(Narrow(c.text));
        EXPECT_EQ(CDomeSettingsDlg::DefaultQtyOfText(c.text), c.want);
    }
}

class DomeBookSettings : public DomeSettings {
protected:
    // Set in the constructor because GoogleTest calls SetUp after it, so the choice is in place
    // before any window opens.
    DomeBookSettings() { PriceLadder = false; }
};

TEST_F(DomeBookSettings, ThemeEditsStayWithTheirThemeNeonStoresNothingAndCancelDropsThem)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    ASSERT_FALSE(view->m_PriceLadderMode);
    // Theme numbers and colour rows are separate: Ocean is theme 6 but keeps its colours in row 3,
    // and Lava's are in row 8.
    view->m_Theme = 6; // Ocean
    COLORREF before[9][7];
    // Nine rows of seven colours, copied as one run of 63.
    std::copy(&view->m_ThemeColours[0][0], &view->m_ThemeColours[0][0] + 63, &before[0][0]);
    const auto edit = [&](CDomeSettingsDlg& dialog) {
        EXPECT_EQ(dialog.TemplateId(), static_cast<UINT>(CDomeSettingsDlg::IDD_BOOK));
        EXPECT_EQ(Narrow(qel::settings::ComboText(dialog.m_ThemeCombo)), "Ocean");
        EXPECT_EQ(dialog.m_ThemeButtons[1].GetColor(), view->m_ThemeColours[3][1]);
        EXPECT_EQ(dialog.m_ThemeButtons[1].GetDefaultColor(), CLevelTwoTheme::Ocean[1]);
        dialog.m_ThemeButtons[1].SetColor(RGB(1, 2, 3));
        dialog.SendMessage(WM_KICKIDLE);
        // Leaving Ocean and coming back shows that the dialog holds an edit per theme while it is
        // open, before anything reaches the view.
        SelectTheme(dialog, _T("Lava"));
        EXPECT_EQ(dialog.m_ThemeButtons[1].GetColor(), view->m_ThemeColours[8][1]);
        SelectTheme(dialog, _T("Ocean"));
        EXPECT_EQ(dialog.m_ThemeButtons[1].GetColor(), RGB(1, 2, 3)) << "the edit came back";
    };
    Run(*view, [&](CDomeSettingsDlg& dialog) {
        edit(dialog);
        Grab(dialog, "dome-book-settings.png");
    });
    EXPECT_EQ(view->m_Theme, 6);
    EXPECT_TRUE(std::equal(&before[0][0], &before[0][0] + 63, &view->m_ThemeColours[0][0])) << "Cancel drops the edits";

    Run(*view, [&](CDomeSettingsDlg& dialog) {
        edit(dialog);
        SelectTheme(dialog, _T("Neon"));
        for (CColourButton& button : dialog.m_ThemeButtons)
            EXPECT_FALSE(button.IsWindowEnabled());
        EXPECT_EQ(dialog.m_ThemeButtons[1].GetColor(), RGB(1, 2, 3)) << "Neon keeps the buttons' colours";
        // A colour is forced in while Neon is chosen. If Neon stored its buttons, this value would
        // turn up in one of the rows checked below.
        dialog.m_ThemeButtons[1].SetColor(RGB(9, 9, 9));
        dialog.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(PressOk(dialog));
    });
    // Neon is theme 3, the same number as Ocean's colour row. Storing by theme number would
    // therefore overwrite Ocean's edit with RGB(9, 9, 9).
    EXPECT_EQ(view->m_Theme, 3);
    EXPECT_EQ(view->m_ThemeColours[3][1], RGB(1, 2, 3)) << "Ocean kept its edit, Neon stored nothing";
    for (int s = 0; s < 9; ++s) {
        if (s != 3) {
            EXPECT_TRUE(std::equal(before[s], before[s] + 7, view->m_ThemeColours[s])) << s;
        }
    }
}

// Each "Level I bar highlighting" box alone colours its own header label,
// in the window and in its picture, and no other.
TEST_F(DomeBookSettings, EachHighlightBoxColoursItsOwnHeaderLabel)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    ASSERT_NE(view->m_Frame, nullptr);
    SetContract(*view->m_Frame, _T("ESH4"), 0.25, 2, 4742.25, 'U');
    m_quote->OpenPrice = 4740;
    m_quote->BidTick = m_quote->AskTick = 'U';
    // Pairs each check box with the label it governs. The ids do not follow the order of the
    // labels: 2000 is the bid size, 1999 the ask size.
    const struct {
        UINT box;
        UINT label;
        const char* name;
    } cases[] = {
        {1999, IDC_DOME_ASK_SIZE_LABEL, "ask size"}, {1998, IDC_DOME_ASK_LABEL, "ask"},
        {1997, IDC_DOME_LAST_LABEL, "last"},         {1996, IDC_DOME_BID_LABEL, "bid"},
        {2000, IDC_DOME_BID_SIZE_LABEL, "bid size"},
    };
    constexpr UINT labels[5] = {IDC_DOME_ASK_SIZE_LABEL, IDC_DOME_ASK_LABEL, IDC_DOME_LAST_LABEL,
                                IDC_DOME_BID_LABEL, IDC_DOME_BID_SIZE_LABEL};
    // Finds the label object by window handle, so nothing depends on the order of m_HeaderLabel.
    // Labels without a window are passed over first, as a null handle could match a missing
    // control.
    const auto labelOf = [&](UINT id) -> CQelStatic* {
        for (CQelStatic& label : view->m_HeaderLabel)
            if (label.GetSafeHwnd() != nullptr
                && label.GetSafeHwnd() == view->GetDlgItem(static_cast<int>(id))->GetSafeHwnd())
                return &label;
        return nullptr;
    };
    int size = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Run(*view, [&](CDomeSettingsDlg& dialog) {
            // All five boxes are set each time, because OK keeps the previous case's choice in the
            // view.
            for (const auto& other : cases)
                dialog.CheckDlgButton(static_cast<int>(other.box), other.box == c.box ? BST_CHECKED : BST_UNCHECKED);
            EXPECT_TRUE(PressOk(dialog));
        });
        // Both sizes rise, every tick is up: a highlighted label turns green.
        size += 10;
        m_quote->BidSize = m_quote->AskSize = size;
        view->UpdateHeaderLabels();
        view->Invalidate();
        // Grabbed after the labels are updated and the view invalidated, so the picture shows this
        // case's colours and not the last one's.
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(view->GetSafeHwnd(), TRUE);
        for (UINT id : labels) {
            CQelStatic* label = labelOf(id);
            ASSERT_NE(label, nullptr) << id;
            // Both the label's stored colour and the painted pixels are checked, since a label
            // could hold the right colour without being redrawn.
            const int green = image.CountPixels(view->ChildRect(id), 0x008000);
            if (id == c.label) {
                EXPECT_EQ(label->GetBkgrndColor(), 0x008000u) << id;
                EXPECT_GT(green, 0) << id;
            } else {
                EXPECT_EQ(label->GetBkgrndColor(), CDomeView::DefaultLabelBack) << id;
                EXPECT_EQ(green, 0) << id;
            }
        }
        if (c.box == 1999) {
            EXPECT_TRUE(qel::gui::GrabWindowToPng(view->m_Frame->GetSafeHwnd(),
                                                  qel::Utf8ToWide(PngPath("dome-ask-size-hilite.png").c_str())));
        }
    }
}

TEST_F(DomeBookSettings, TheDefaultQuantityAndTheBrokerColumns)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    const int ladderColumns = view->m_LadderGrid.GetColumnCount();
    // Fixed starting values, so the result does not depend on the settings the window opened with.
    view->m_DefQty = 0;
    view->m_AutosizeCols = false;
    view->m_ShowBrokerCode = false;
    Run(*view, [&](CDomeSettingsDlg& dialog) {
        // A default quantity of 0 is shown as text, and OK has to turn that text back into 0.
        EXPECT_EQ(Narrow(qel::settings::WindowTextOf(dialog.m_DefQtyCombo)), "(Current Pos)");
        EXPECT_TRUE(PressOk(dialog));
    });
    EXPECT_EQ(view->m_DefQty, 0);
    EXPECT_EQ(view->m_LadderGrid.GetColumnCount(), ladderColumns) << "the book layout keeps the ladder's columns";

    Run(*view, [&](CDomeSettingsDlg& dialog) {
        dialog.m_DefQtyCombo.SetWindowText(_T("25"));
        dialog.CheckDlgButton(1002, BST_CHECKED);
        EXPECT_TRUE(PressOk(dialog));
    });
    EXPECT_EQ(view->m_DefQty, 25);
    EXPECT_TRUE(view->m_ShowBrokerCode);
    for (CGridCtrl* grid : {&view->m_BidGrid, &view->m_AskGrid}) {
        // The column is looked up by its kind, 3, separately in each grid, as each has its own
        // column order.
        const int col = grid == &view->m_BidGrid ? view->BidColumnPos(3) : view->AskColumnPos(3);
        ASSERT_GE(col, 0);
        EXPECT_EQ(grid->GetColumnWidth(col), 40);
    }
    Run(*view, [&](CDomeSettingsDlg& dialog) {
        dialog.CheckDlgButton(1002, BST_UNCHECKED);
        EXPECT_TRUE(PressOk(dialog));
    });
    // Switching the broker code off hides the column at width 0; it can still be found by its
    // kind.
    EXPECT_EQ(view->m_BidGrid.GetColumnWidth(view->BidColumnPos(3)), 0);
}

} // namespace
