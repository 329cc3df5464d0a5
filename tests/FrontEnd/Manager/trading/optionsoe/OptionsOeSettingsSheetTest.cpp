// The options order entry window's "Settings..." sheet opened from its View
// menu after the demo login: the theme buttons remembering the shown theme,
// Neon, the columns that cannot be hidden and the widths a shown column
// gets, the exchange-view mode, Restore Defaults, the Level II page's
// exchanges and list, OK asking for the contract again and Cancel changing
// nothing; the hot button slots kept as read with both commands disabled;
// the special hot keys; the status bar's tips; a dropped symbol; the
// Greeks list reordered by dragging; and the pictures of both pages.
#include "OptionsOeFixture.h"

#include "../GridHeadingDrag.h"
#include "../SheetTesting.h"
#include "../TestHotKeys.h"
#include "../../core/app/settings/HotkeyDialogTesting.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/dialogs/DialogTestSupport.h"
#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/framework/SwSettingsSheet.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeAttribDlg.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeGreeksDlg.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeSettingsPages.h"
#include "FrontEnd/Manager/trading/ticket/HighlightListDlg.h"
#include "peers/PeerMarket.h"

#include <cwchar>

#include <functional>

namespace {

using namespace optionsoe_test;

// Rows are found by the column type in their item data because dragging changes their order, so a
// fixed index would point at another column after a drag. A type with no row gives -1, which the
// callers pass straight on to the list.
int ItemOfType(const CCheckListBox& list, int type)
{
    for (int i = 0; i < list.GetCount(); ++i)
        if (static_cast<int>(list.GetItemData(i)) == type)
            return i;
    return -1;
}

// A drag of item `from` of a drag list dropped on item `to`.
template <class List> void Drag(List& list, int from, int to)
{
    // The drop point lies inside the target row, 5 pixels from its left edge and 2 below its top.
    // It is turned into screen coordinates because the drag list's BeginDrag and Dropped take the
    // cursor position on the screen.
    CRect target;
    list.GetItemRect(to, &target);
    CPoint point(target.left + 5, target.top + 2);
    list.ClientToScreen(&point);
    // A real drag starts with a click that selects the row, so the row is selected first. The
    // handlers are then called directly, and no mouse input is needed.
    list.SetCurSel(from);
    list.BeginDrag(point);
    list.Dropped(from, point);
}

// Adds to the ticket fixture the means to run the two-page settings sheet through the real menu
// command. Each test acts on the open sheet in a callback and checks the window after the sheet
// has closed.
class OptionsOeSettingsSheet : public OptionsOeTicket {
protected:
    void SetUp() override
    {
        // The base class opens the environment first. Answers still queued and boxes already
        // recorded are then dropped, so a test sees just the boxes that it causes itself.
        OptionsOeTicket::SetUp();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        // The hooks can hold references to a test's local variables, which are gone once the test
        // body has returned. They are therefore emptied before the base class takes the
        // environment down.
        H.Global->ModalSheetHook = nullptr;
        H.Global->ModalDialogHook = nullptr;
        qel::gui::ClearMessageBoxAnswers();
        OptionsOeTicket::TearDown();
    }

    // "Settings..." from the window's View menu with the sheet shown
    // modeless for `act`, which answers the sheet's result.
    using SheetStep = std::function<INT_PTR(CPropertySheet&, COptionsOeGeneralPg&, COptionsOeL2Pg&)>;
    // Finding the command by its menu text checks the label and its id together. SendMessage
    // returns after the command has been handled, so the sheet is closed and its result applied
    // when this method returns, and callers can look at the settings at once.
    void RunSheet(COptionsOeFrame& frame, const SheetStep& act)
    {
        const auto open = [&] {
            const UINT command = FindCommand(frame.GetMenu(), _T("Settings..."));
            EXPECT_EQ(command, static_cast<UINT>(ID_OOE_SETTINGS));
            frame.SendMessage(WM_COMMAND, command);
        };
        EXPECT_EQ((RunTwoPageSheet<COptionsOeGeneralPg, COptionsOeL2Pg>(H.Global->ModalSheetHook, open, act, m_caption)), 1);
    }
    // OK on the sheet: the active page is left once more.
    static INT_PTR PressOk(CPropertySheet& sheet) { return sheet.GetActivePage()->OnKillActive() ? IDOK : IDCANCEL; }
    // SetCurSel sends no notification, so the parent page is sent CBN_SELENDOK by hand; without it
    // the page would not react to the new choice. A text missing from the box gives -1, which
    // clears the selection.
    static void Select(CComboBox& box, LPCTSTR text)
    {
        box.SetCurSel(box.FindStringExact(-1, text));
        box.GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(box.GetDlgCtrlID(), CBN_SELENDOK),
                                     reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
    }
    // The contract's montage requests so far: "1" a subscription, "0" a
    // release.
    std::string MontageRegistrations(const COptionsOeFrame& frame) const
    {
        // A window that subscribed, let go and subscribed again gives "101". The topic is built
        // from the contract the frame shows at the time of the call, so sequences are comparable
        // just while the contract stays the same.
        std::string sequence;
        for (const SeenRequest& r : RequestsFor(Narrow(frame.ContractSymbol) + "@^"))
            sequence += r.Registration;
        return sequence;
    }

    // Filled by RunSheet with the sheet's caption, since the sheet itself is gone by the time a
    // test checks it.
    CString m_caption;
};

// ------------------------------------------------------------------ sheet

TEST_F(OptionsOeSettingsSheet, ThemeButtonsKeepEditsAcrossThemesAndOkAsksForTheContractAgain)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    // The stored theme number is neither the position in the combo nor the row of the colour
    // table: 4 is shown as "Soft", and its colours are in row 1 of m_ThemeColours.
    view.Settings.Theme = 4;
    const COLORREF soft1 = view.m_ThemeColours[1][0];
    // Opening the window has already asked for the montage, so later checks compare with this
    // sequence plus what the sheet adds.
    const std::string before = MontageRegistrations(*frame);
    std::string shown;
    bool neonEnabled = true, neonLabel = true;
    RunSheet(*frame, [&](CPropertySheet& sheet, COptionsOeGeneralPg& general, COptionsOeL2Pg&) -> INT_PTR {
        // Read before anything is selected, so these are the values the page loaded from the
        // window's settings.
        shown = Narrow(sheettest::ComboText(general, IDC_OOEG_THEME)) + "," +
                Narrow(sheettest::ComboText(general, IDC_OOEG_DECIMALS)) + "," +
                Narrow(sheettest::ComboText(general, IDC_OOEG_DESTINATION));
        EXPECT_EQ(general.Level1Button.GetColor(), soft1);
        // Custom, colour 1 changed, Ocean, back to Custom: the change stays.
        Select(general.ThemeCombo, _T("Custom"));
        // The new colour is at first held by the button alone. The page has to take it over when
        // the theme changes to Ocean, or it would be lost when Ocean's colours fill the same
        // buttons.
        general.Level1Button.SetColor(RGB(1, 2, 3));
        Select(general.ThemeCombo, _T("Ocean"));
        EXPECT_EQ(general.Level1Button.GetColor(), CLevelTwoTheme::Ocean[0]);
        // The button's default colour follows the theme as well. Under Custom the two differ: the
        // current colour is the user's own, while the default is Soft's.
        EXPECT_EQ(general.Level1Button.GetDefaultColor(), CLevelTwoTheme::Ocean[0]);
        Select(general.ThemeCombo, _T("Custom"));
        EXPECT_EQ(general.Level1Button.GetColor(), RGB(1, 2, 3));
        EXPECT_EQ(general.Level1Button.GetDefaultColor(), CLevelTwoTheme::Soft[0]) << "Custom's defaults: Soft";
        // Neon disables the seven buttons and their labels; back again.
        Select(general.ThemeCombo, _T("Neon"));
        // The first and last kinds of button stand for all seven; the result is false when both
        // are disabled. The flags start as true, so a callback that never ran would fail the
        // checks below.
        neonEnabled = general.TextButton.IsWindowEnabled() != FALSE || general.Level6Button.IsWindowEnabled() != FALSE;
        neonLabel = general.GetDlgItem(IDC_OOEG_LABEL1)->IsWindowEnabled() != FALSE;
        // Custom is selected again before OK, so the sheet saves theme 0 and the edited colours
        // rather than Neon.
        Select(general.ThemeCombo, _T("Custom"));
        EXPECT_TRUE(general.Level1Button.IsWindowEnabled());
        sheettest::Check(general, IDC_OOEG_NO_CHAIN, true);
        Select(general.DecimalsCombo, _T("3"));
        return PressOk(sheet);
    });
    EXPECT_EQ(m_caption, CString(_T("Options Order Entry")));
    EXPECT_EQ(shown, "Soft,Use Global,*");
    EXPECT_FALSE(neonEnabled);
    EXPECT_FALSE(neonLabel);
    EXPECT_EQ(view.Settings.Theme, 0);
    // The edit goes into the window's custom set and leaves the Soft row as it was, which the next
    // check compares with the value taken before the sheet opened.
    EXPECT_EQ(view.m_CustomColours[0], RGB(1, 2, 3)) << "kept in the custom set";
    EXPECT_EQ(view.m_ThemeColours[1][0], soft1);
    EXPECT_TRUE(view.Settings.NoChain);
    // The idle step follows it: no chain, no contract lists.
    view.SendMessage(WM_KICKIDLE);
    EXPECT_FALSE(view.m_Expiration.IsWindowEnabled());
    // Changing the flag directly does not touch the combo. The window enables it again on its next
    // idle message, which is sent by hand here.
    view.Settings.NoChain = false;
    view.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(view.m_Expiration.IsWindowEnabled());
    // The combo's text "3" ends as the number 3 in two places, the view's own precision and the
    // router's decimals.
    EXPECT_EQ(view.PricePrecision(), 3);
    EXPECT_EQ(frame->Router.Decimals, 3);
    // OK let the montage go and asked for it again.
    std::string sequence;
    // The requests cross to the peer, so they are waited for. The release has to come before the
    // new subscription: "1" before the sheet becomes "101" after it.
    ASSERT_TRUE(H.PumpUntil([&] {
        sequence = MontageRegistrations(*frame);
        return sequence == before + "01";
    })) << before << " then " << sequence;
    EXPECT_TRUE(H.PumpUntil([&] { return !frame->Montage.Rows(COptionsOeMontage::Ask).empty(); }))
        << "the montage filled again";

    // Neon saved as theme 3, its buttons' colours stored nowhere; Cancel
    // changes nothing and asks for nothing.
    const COLORREF custom1 = view.m_CustomColours[0];
    const std::string beforeNeon = MontageRegistrations(*frame);
    RunSheet(*frame, [&](CPropertySheet& sheet, COptionsOeGeneralPg& general, COptionsOeL2Pg&) -> INT_PTR {
        Select(general.ThemeCombo, _T("Neon"));
        // SetColor works on the disabled button too. OK has to drop this colour, since Neon has no
        // colours of its own to save; the custom set compared below would show it if it were kept.
        general.Level1Button.SetColor(RGB(9, 9, 9));
        return PressOk(sheet);
    });
    EXPECT_EQ(view.Settings.Theme, 3);
    EXPECT_EQ(view.m_CustomColours[0], custom1);
    // This OK asks for the montage again too; its requests reach the peer
    // after the sheet has closed.
    ASSERT_TRUE(H.PumpUntil([&] { return MontageRegistrations(*frame) == beforeNeon + "01"; }))
        << beforeNeon << " then " << MontageRegistrations(*frame);
    // Taken after the requests of the last OK have arrived; otherwise their late "01" would look
    // like something that Cancel had sent.
    const std::string afterOk = MontageRegistrations(*frame);
    RunSheet(*frame, [&](CPropertySheet&, COptionsOeGeneralPg& general, COptionsOeL2Pg&) -> INT_PTR {
        Select(general.ThemeCombo, _T("Lava"));
        return IDCANCEL;
    });
    // The condition never holds, so this just keeps messages running until the timeout. A request
    // wrongly sent by Cancel would arrive in that time and show in the comparison below.
    H.PumpUntil([] { return false; }, 100);
    EXPECT_EQ(view.Settings.Theme, 3);
    EXPECT_EQ(MontageRegistrations(*frame), afterOk) << "Cancel touches no subscription";
}

// A window cleared of its contract stays empty through OK on the sheet:
// the contract and underlying its section still holds from the last save
// came back only when the window opened.
TEST_F(OptionsOeSettingsSheet, OkOnAWindowWithNoContractBringsNoSavedContractBack)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    // Copied now because the clear below empties the frame's own symbol, and the saved one is
    // still needed to look for requests.
    const CString saved = frame->ContractSymbol;
    // The desk saved: the window writes its own numbered section.
    frame->SaveSettings(4);
    ASSERT_FALSE(frame->IsTemplateSection()) << Narrow(frame->SectionName);
    // Proves that the file does hold a contract that could come back. Without it the test would
    // also pass when nothing had been saved.
    ASSERT_EQ(GetPrivateProfileString(frame->SectionName, _T("ContractSymbol"), _T(""), frame->SettingsFile()), saved);
    // Clear set to empty the whole window.
    H.Global->Settings.OoeClearAction = 0;
    Click(*view.GetDlgItem(IDC_OOE_CLEAR));
    // Both symbols have to be empty before the sheet opens, or the checks after OK would say
    // nothing.
    ASSERT_TRUE(frame->ContractSymbol.IsEmpty());
    ASSERT_TRUE(view.m_UnderlyingRow.Symbol.IsEmpty());
    // The subscriptions asked for the saved contract or SPY, once the
    // releases of the clear have reached the server.
    const auto subscriptions = [&] {
        // Counts subscriptions and leaves releases out, so a release from the clear that arrives
        // late cannot change the figure compared later.
        size_t count = 0;
        for (const std::string& sym : {Narrow(saved), std::string("SPY@")})
            for (const SeenRequest& r : RequestsFor(sym))
                count += r.Registration == "1" ? 1 : 0;
        return count;
    };
    H.PumpUntil([] { return false; }, 200);
    const size_t asked = subscriptions();
    // Nothing is edited: pressing OK alone makes the window take its settings again, and that is
    // the step that must not reload the symbols.
    RunSheet(*frame, [&](CPropertySheet& sheet, COptionsOeGeneralPg&, COptionsOeL2Pg&) -> INT_PTR { return PressOk(sheet); });
    H.PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(frame->ContractSymbol.IsEmpty()) << Narrow(frame->ContractSymbol);
    EXPECT_TRUE(frame->BookSymbol.IsEmpty()) << Narrow(frame->BookSymbol);
    EXPECT_TRUE(view.m_UnderlyingRow.Symbol.IsEmpty()) << Narrow(view.m_UnderlyingRow.Symbol);
    EXPECT_EQ(subscriptions(), asked) << "nothing asked for";
    // A column dragged by its heading takes the same way back.
    frame->MoveWindow(10, 10, 420, 420);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    // The heading drag needs a heading row on the screen, so the window is shown and the column
    // headers command is sent before the pending messages are handled.
    view.SendMessage(WM_COMMAND, ID_OOE_COLUMN_HEADERS);
    qel::gui::PumpPending();
    CGridCtrl& bids = view.m_Grids[COptionsOeView::BidGrid];
    // Column types 2 and 1 are Size and Price; the values are their grid positions before the
    // drag. With Price at 1 and Size at 2, Size has to be found at 1 afterwards.
    const int size = view.GetBidColumnIndex(2), price = view.GetBidColumnIndex(1);
    ASSERT_TRUE(gridtest::DragHeading(bids, size, price));
    ASSERT_EQ(view.GetBidColumnIndex(2), price) << "the column moved";
    H.PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(frame->ContractSymbol.IsEmpty()) << Narrow(frame->ContractSymbol);
    EXPECT_TRUE(view.m_UnderlyingRow.Symbol.IsEmpty()) << Narrow(view.m_UnderlyingRow.Symbol);
}

TEST_F(OptionsOeSettingsSheet, ColumnsPriceAndExchStayShownAndAShownColumnGetsItsWidth)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    // With auto-sizing on, the grid would fit the columns itself, and the width of 50 checked
    // further down could not be relied on.
    view.Settings.AutosizeCols = 0;
    RunSheet(*frame, [&](CPropertySheet& sheet, COptionsOeGeneralPg& general, COptionsOeL2Pg&) -> INT_PTR {
        EXPECT_TRUE(general.BidList.IsWindowVisible());
        EXPECT_FALSE(general.ExchList.IsWindowVisible());
        EXPECT_EQ(general.BidList.GetCount(), 6) << "no item for the Cxl column";
        // Price cannot be hidden; Maker can.
        general.BidList.SetCheck(ItemOfType(general.BidList, 1), 0);
        general.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OOEG_BID_COLUMNS, CLBN_CHKCHANGE),
                            reinterpret_cast<LPARAM>(general.BidList.GetSafeHwnd()));
        EXPECT_EQ(general.BidList.GetCheck(ItemOfType(general.BidList, 1)), 1);
        // Maker may be hidden, so no notification is needed here: the page reads the check marks
        // when it is left on OK.
        general.BidList.SetCheck(ItemOfType(general.BidList, 0), 0);
        // Size dragged above Price in the ask list.
        Drag(general.AskList, ItemOfType(general.AskList, 2), ItemOfType(general.AskList, 1));
        EXPECT_EQ(ItemOfType(general.AskList, 2), ItemOfType(general.AskList, 1) - 1);
        return PressOk(sheet);
    });
    // Hiding sets the column's width to 0 and does not remove the column, so looking it up by type
    // still has to find a position.
    const int maker = view.ColumnIndex(COptionsOeView::BidGrid, 0);
    ASSERT_GE(maker, 0) << "the hidden Maker column stays in the grid";
    EXPECT_EQ(view.GridOf(COptionsOeView::BidGrid).GetColumnWidth(maker), 0);
    EXPECT_LT(view.ColumnIndex(COptionsOeView::AskGrid, 2), view.ColumnIndex(COptionsOeView::AskGrid, 1))
        << "Size now before Price";
    // Shown again: its grid width (0) is below 1, so 50; Price keeps its own.
    const int priceWidth = view.GridOf(COptionsOeView::BidGrid).GetColumnWidth(view.ColumnIndex(COptionsOeView::BidGrid, 1));
    std::vector<CQelColumn> taken;
    RunSheet(*frame, [&](CPropertySheet& sheet, COptionsOeGeneralPg& general, COptionsOeL2Pg&) -> INT_PTR {
        EXPECT_EQ(general.BidList.GetCheck(ItemOfType(general.BidList, 0)), 0);
        general.BidList.SetCheck(ItemOfType(general.BidList, 0), 1);
        const INT_PTR answer = PressOk(sheet);
        // Copied after PressOk, because leaving the page is what fills in the widths, and inside
        // the callback, because the page can be used just while the sheet is running.
        taken = general.BidColumns;
        return answer;
    });
    ASSERT_FALSE(taken.empty());
    for (const CQelColumn& column : taken) {
        if (column.Id == 0 || column.Id == 1) {
            EXPECT_EQ(column.Width, column.Id == 0 ? 50 : priceWidth) << column.Id;
        }
    }
    EXPECT_EQ(view.GridOf(COptionsOeView::BidGrid).GetColumnWidth(view.ColumnIndex(COptionsOeView::BidGrid, 0)), 50)
        << "without auto-sizing the grid keeps it";
    // The exchange layout shows the exchange list alone; Exch stays shown.
    frame->ExchangeView = true;
    RunSheet(*frame, [&](CPropertySheet&, COptionsOeGeneralPg& general, COptionsOeL2Pg&) -> INT_PTR {
        EXPECT_FALSE(general.BidList.IsWindowVisible());
        EXPECT_FALSE(general.AskList.IsWindowVisible());
        EXPECT_FALSE(general.GetDlgItem(IDC_OOEG_BID_LABEL)->IsWindowVisible());
        EXPECT_TRUE(general.ExchList.IsWindowVisible());
        // Types are counted separately for each list: 0 is Exch here, but Maker in the bid list.
        general.ExchList.SetCheck(ItemOfType(general.ExchList, 0), 0);
        general.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OOEG_EXCH_COLUMNS, CLBN_CHKCHANGE),
                            reinterpret_cast<LPARAM>(general.ExchList.GetSafeHwnd()));
        EXPECT_EQ(general.ExchList.GetCheck(ItemOfType(general.ExchList, 0)), 1);
        return IDCANCEL;
    });
    frame->ExchangeView = false;
}

TEST_F(OptionsOeSettingsSheet, RestoreDefaultsAndTheLevelTwoPageChangeTheWindowOnlyOnOk)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    // These values all differ from what Restore Defaults gives, so each one shows whether it was
    // reset.
    view.Settings.Theme = 6;
    view.Settings.Decimal = _T("4");
    view.m_DefAcct = _T("DEMO-A2");
    view.Settings.SpecEcns = {_T("ISE")};
    view.Settings.ShowSeconds = true;
    std::string restored, levelTwoShown;
    bool exchangesEnabled = true;
    int dialogs = 0;
    // Pressing "Exchanges..." would open a modal dialog and block the test; the hook runs it with
    // scripted input instead. A dialog of another type is cancelled and not counted, so the count
    // of 1 below belongs to the exchange list.
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* list = dynamic_cast<CSpecificEcnsDlg*>(dialog);
        if (list == nullptr)
            return IDCANCEL;
        ++dialogs;
        EXPECT_EQ(list->Instrument, _T('O'));
        EXPECT_FALSE(list->DestinationsMode);
        return dlgtest::RunModal(*list, [&] {
            // The dialog starts with the single ISE entry set above. Adding CBOE makes two, and
            // CBOE comes first in the result because the list is sorted.
            EXPECT_EQ(list->List.GetCount(), 1);
            list->MakerBox.SetWindowText(_T("CBOE"));
            dlgtest::Click(*list, IDC_SE_ADD);
            dlgtest::Click(*list, IDOK);
        });
    };
    RunSheet(*frame, [&](CPropertySheet& sheet, COptionsOeGeneralPg& general, COptionsOeL2Pg& levelTwo) -> INT_PTR {
        // Restoring changes the controls alone. The settings are read again a few lines down,
        // still with theme 6, to show that the window has not been touched.
        sheettest::Press(general, IDC_OOEG_RESTORE);
        restored = Narrow(sheettest::ComboText(general, IDC_OOEG_THEME)) + "," +
                   Narrow(sheettest::ComboText(general, IDC_OOEG_DECIMALS)) + "," +
                   Narrow(sheettest::ComboText(general, IDC_OOEG_ACCOUNT)) + "," +
                   Narrow(sheettest::ComboText(general, IDC_OOEG_DESTINATION)) + "," +
                   (general.IsDlgButtonChecked(IDC_OOEG_ASK_PRICE) ? "ask" : "") +
                   (general.IsDlgButtonChecked(IDC_OOEG_BID_SIZE) ? "bidsize" : "");
        EXPECT_EQ(general.Level1Button.GetColor(), CLevelTwoTheme::Soft[0]);
        EXPECT_EQ(general.TextButton.GetColor(), RGB(0, 0, 0));
        EXPECT_EQ(view.Settings.Theme, 6) << "the window waits for OK";
        // A property page gets its window when it is first activated, so the Level II controls
        // cannot be used before this. Switching also leaves the General page, which has to accept
        // its values for the switch to succeed.
        EXPECT_TRUE(sheet.SetActivePage(1));
        qel::gui::PumpPending();
        // Read before anything on this page is pressed, so it shows what the page loaded from the
        // window.
        levelTwoShown = std::string(levelTwo.IsDlgButtonChecked(IDC_OOEL_SECONDS) ? "seconds" : "") +
                        (levelTwo.IsDlgButtonChecked(IDC_OOEL_ISE) ? ",ise" : "");
        // Highlighting off: "Exchanges..." and the colours disabled.
        sheettest::Check(levelTwo, IDC_OOEL_HILITE, false);
        exchangesEnabled = levelTwo.GetDlgItem(IDC_OOEL_EXCHANGES)->IsWindowEnabled() != FALSE;
        sheettest::Check(levelTwo, IDC_OOEL_HILITE, true);
        EXPECT_TRUE(levelTwo.GetDlgItem(IDC_OOEL_EXCHANGES)->IsWindowEnabled());
        sheettest::Press(levelTwo, IDC_OOEL_EXCHANGES);
        sheettest::Check(levelTwo, IDC_OOEL_ISE, false);
        return PressOk(sheet);
    });
    EXPECT_EQ(restored, "Soft,Use Global,*,*,ask");
    EXPECT_EQ(levelTwoShown, "seconds,ise");
    EXPECT_FALSE(exchangesEnabled);
    EXPECT_EQ(dialogs, 1);
    // After OK the restored values reach the window: "Soft" is stored as number 4, while decimals
    // and account are stored as the texts shown in their combos.
    EXPECT_EQ(view.Settings.Theme, 4);
    EXPECT_EQ(view.Settings.Decimal, CString(_T("Use Global")));
    EXPECT_EQ(view.m_DefAcct, CString(_T("*")));
    EXPECT_TRUE(view.Settings.HiliteSpecEcn);
    ASSERT_EQ(view.Settings.SpecEcns.size(), 2u);
    EXPECT_EQ(view.Settings.SpecEcns[0], CString(_T("CBOE"))) << "the dialog's sorted list";
    // The montage has to receive the same list as the settings, since it works from its own
    // options.
    EXPECT_EQ(frame->Montage.Options.Highlighted, view.Settings.SpecEcns);
    EXPECT_FALSE(view.Settings.Exchanges[3]) << "ISE off";
    // The router keeps its own exchange flags, which OK has to update along with the settings.
    EXPECT_FALSE(frame->Router.Exchanges.Shown[3]);
    EXPECT_TRUE(view.Settings.Exchanges[2]) << "CBOE on";
}

TEST_F(OptionsOeSettingsSheet, BothPagesArePictured)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // Highlighting is on so that the picture of the second page shows its dependent controls
    // enabled.
    frame->View->Settings.HiliteSpecEcn = true;
    RunSheet(*frame, [&](CPropertySheet& sheet, COptionsOeGeneralPg&, COptionsOeL2Pg&) -> INT_PTR {
        // Pending paint messages are handled before each picture, so that the page is drawn
        // completely when it is grabbed.
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.GetSafeHwnd(),
                                              qel::Utf8ToWide(PngPath("options-oe-settings-general.png").c_str())));
        EXPECT_TRUE(sheet.SetActivePage(1));
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.GetSafeHwnd(),
                                              qel::Utf8ToWide(PngPath("options-oe-settings-level2.png").c_str())));
        return IDCANCEL;
    });
}

// ------------------------------------------------------------ hot buttons

TEST_F(OptionsOeSettingsSheet, HotButtonSlotsAreSavedBackAsReadAndBothCommandsStayDisabled)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    HkButtonEntries entries{};
    // Slots 0 and 5 are filled and the others stay zero. The gap makes sure that the round trip
    // keeps each entry's position as well as its three numbers.
    entries[0] = {11001, 2960685, 15132390};
    entries[5] = {11003, 255, 65280};
    // The same text is written to the file and later compared with what the window saves, so
    // reading and writing have to agree exactly.
    const CString stored = FormatHkButtons(entries);
    const CString file = qel::Utf8ToWide(PngPath("ooe-hot-buttons.ini").c_str());
    ::DeleteFile(file);
    WritePrivateProfileString(frame->SectionName, _T("HkButtons"), stored, file);
    WritePrivateProfileString(frame->SectionName, _T("HkButtonRows"), _T("2"), file);
    view.LoadHotButtons(file);
    EXPECT_EQ(view.m_HkButtons, entries);
    EXPECT_EQ(view.m_HkButtonRows, 2);
    view.BuildHotButtons();
    EXPECT_FALSE(view.m_HkButton.IsWindowVisible()) << "no buttons on a manager station";
    // Saving goes to a second file, deleted beforehand, so that the values found there can come
    // from SaveHotButtons alone and not from the file that was read.
    const CString saved = qel::Utf8ToWide(PngPath("ooe-hot-buttons-saved.ini").c_str());
    ::DeleteFile(saved);
    view.SaveHotButtons(saved);
    EXPECT_EQ(GetPrivateProfileString(frame->SectionName, _T("HkButtons"), _T(""), saved), stored);
    EXPECT_EQ(GetPrivateProfileInt(frame->SectionName, _T("HkButtonRows"), 0, saved), 2u);
    ::DeleteFile(file);
    ::DeleteFile(saved);
    // Both commands on the View menu, both disabled.
    EXPECT_EQ(FindCommand(frame->GetMenu(), _T("Hot Button Bar Setup...")), static_cast<UINT>(ID_OOE_HOT_BUTTON_SETUP));
    EXPECT_EQ(FindCommand(frame->GetMenu(), _T("Hot Button Bar")), static_cast<UINT>(ID_OOE_HOT_BUTTON_BAR));
    // The state is asked of the update handlers, because MFC refreshes the menu items themselves
    // when the menu opens.
    EXPECT_EQ(trading_test::UpdateOf(view, ID_OOE_HOT_BUTTON_SETUP).enabled, 0);
    EXPECT_EQ(trading_test::UpdateOf(view, ID_OOE_HOT_BUTTON_BAR).enabled, 0);
    // The form without a hot button band.
    frame->MoveWindow(10, 10, 440, 470);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("options-oe-hot-buttons.png").c_str())));
}

// --------------------------------------------------------- special hot keys

TEST_F(OptionsOeSettingsSheet, SpecialHotKeysStepTheFormAndCancelOnlyTheirOwnFamilies)
{
    hotkeytest::CTestHotKeys hotKeys;
    hotKeys.Install();
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    H.Global->Settings.MultiCxlConfirm = true;
    // Adds a hot key row with the given id and action code, then sends the id to the view as a
    // command, as pressing the key would. Each call uses a new id, so every step runs its own row.
    const auto special = [&](int id, int code) {
        CHotKeyRow& row = hotKeys.AddRow(id);
        row.Kind = CHotKeyRow::SpecialKind;
        row.Action = code;
        view.SendMessage(WM_COMMAND, static_cast<WPARAM>(id));
    };
    // Quantity steps.
    view.m_Qty.SetWindowText(_T("5"));
    special(11101, 48);
    // The size of the step is not assumed. The test checks that one key raises 5 and that the
    // other brings the result down again.
    const int up = static_cast<int>(std::wcstol(view.ControlText(IDC_OOE_QTY).GetString(), nullptr, 10));
    EXPECT_GT(up, 5);
    special(11102, 49);
    EXPECT_LT(static_cast<int>(std::wcstol(view.ControlText(IDC_OOE_QTY).GetString(), nullptr, 10)), up);
    // Destinations step round.
    ASSERT_GT(view.m_Dest.GetCount(), 1);
    view.m_Dest.SetCurSel(view.m_Dest.GetCount() - 1);
    special(11103, 52);
    EXPECT_EQ(view.m_Dest.GetCurSel(), 0) << "after the last: the first";
    special(11104, 53);
    EXPECT_EQ(view.m_Dest.GetCurSel(), view.m_Dest.GetCount() - 1) << "before the first: the last";
    // Aggregation toggles and asks for a rebuild.
    const bool aggregate = frame->Montage.Options.Aggregate;
    // Cleared first, so that a true value afterwards can come from the key alone.
    frame->MontageDirty = false;
    special(11105, 62);
    EXPECT_NE(frame->Montage.Options.Aggregate, aggregate);
    EXPECT_TRUE(frame->MontageDirty);
    // The short-sale cancels ask nothing here; "Cxl All" asks about the
    // contract.
    Boxes();
    // The answer is queued in case one of the two short-sale cancels does ask; the empty record
    // then shows that neither did. It is cleared before the next step, so "Cxl All" meets exactly
    // one answer, No.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    special(11106, 25);
    special(11107, 26);
    EXPECT_EQ(Boxes(), "");
    qel::gui::ClearMessageBoxAnswers();
    qel::gui::QueueMessageBoxAnswer(IDNO);
    special(11108, 22);
    EXPECT_EQ(Boxes(), "Are you sure you want to cancel all of the open orders for " + Narrow(frame->ContractSymbol) + "?\n");
    // "Order Attrib" opens the attributes dialog.
    int attributes = 0;
    // Stands in for the modal dialog, which would otherwise wait for a user, and counts how often
    // the key opens it.
    view.RunAttributesDialog = [&](COptOrderAttribDlg&) -> INT_PTR {
        ++attributes;
        return IDCANCEL;
    };
    special(11109, 18);
    EXPECT_EQ(attributes, 1);
    qel::gui::ClearMessageBoxAnswers();
    hotKeys.Uninstall();
}

// ------------------------------------------------------------- status bar

TEST_F(OptionsOeSettingsSheet, TheStatusBarHasItsTipsAndRightButtonAndAPlainSymbolDropSwitchesTheWindow)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeStatusBar& bar = frame->StatusBarDlg;
    // Sends the notification a tooltip control sends when it needs a text, and returns what the
    // bar wrote into the buffer. For a child window the id is its handle and the flag says so;
    // otherwise it is the plain id of an area. The structure starts zeroed, so an unknown id such
    // as 4242 leaves the text empty.
    const auto tip = [&](UINT_PTR id, bool window) {
        NMTTDISPINFO info{};
        info.hdr.hwndFrom = bar.m_ToolTip.GetSafeHwnd();
        info.hdr.idFrom = id;
        info.hdr.code = TTN_NEEDTEXTW;
        info.uFlags = window ? TTF_IDISHWND : 0;
        bar.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        return Narrow(CString(info.szText));
    };
    // Three tools are child windows, and the fourth is the position area, which has an id but no
    // window.
    EXPECT_EQ(bar.m_ToolTip.GetToolCount(), 4);
    EXPECT_EQ(tip(reinterpret_cast<UINT_PTR>(bar.m_Text.GetSafeHwnd()), true), "Most Recent Log Message");
    EXPECT_EQ(tip(reinterpret_cast<UINT_PTR>(bar.m_Market.GetSafeHwnd()), true), "Primary Market");
    EXPECT_EQ(tip(reinterpret_cast<UINT_PTR>(bar.m_Mail.GetSafeHwnd()), true), "Mail Message");
    EXPECT_EQ(tip(IDC_OOE_STATUS_POSITION, false), "Position");
    EXPECT_EQ(tip(4242, false), "");

    // A right drag over the bar moves the window as over the view.
    frame->MoveWindow(10, 10, 420, 420);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    // Hands the message to the bar before it is dispatched, addressed to the text field, since
    // that child would otherwise receive it. True means that the bar used the message itself.
    const auto mouse = [&](UINT message, CPoint point) {
        MSG msg{};
        msg.hwnd = bar.m_Text.GetSafeHwnd();
        msg.message = message;
        msg.lParam = MAKELPARAM(point.x, point.y);
        return bar.PreTranslateMessage(&msg) != FALSE;
    };
    CRect before;
    frame->GetWindowRect(&before);
    EXPECT_TRUE(mouse(WM_RBUTTONDOWN, CPoint(5, 5)));
    EXPECT_TRUE(mouse(WM_MOUSEMOVE, CPoint(25, 15)));
    EXPECT_TRUE(mouse(WM_RBUTTONUP, CPoint(25, 15)));
    CRect after;
    frame->GetWindowRect(&after);
    // The window moves by the distance between press and move: 25 - 5 = 20 across and 15 - 5 = 10
    // down.
    EXPECT_EQ(after.TopLeft() - before.TopLeft(), CSize(20, 10));

    // A plain symbol: the same underlying changes nothing, another one is
    // loaded, an option contract is switched to; a malformed one is ignored.
    COptionsOeView& view = *frame->View;
    // Builds the text that a dragged symbol carries, so DropText can be called without a drag
    // between windows.
    const auto record = [](LPCTSTR symbol) {
        CDragAndDropInfo info;
        info.m_SymList.AddTail(symbol);
        return info.IncodeFixString();
    };
    EXPECT_TRUE(view.DropText(record(_T("SPY"))));
    EXPECT_EQ(view.m_UnderlyingRow.Symbol, CString(_T("SPY")));
    // False tells the caller that nothing was taken from the text, either because the symbol is
    // malformed or because there is no record in it.
    EXPECT_FALSE(view.DropText(_T("1=BAD SYM~")));
    EXPECT_FALSE(view.DropText(_T("no record at all")));
    CString other;
    // The test for an empty result keeps the first match, a SPY put with strike 465, even if the
    // market data holds several.
    for (const CMarketSymbol& symbol : Peers.Market().Data().Symbols)
        if (symbol.Underlying == "SPY" && symbol.PutCall == 'P' && symbol.Strike == 465 && other.IsEmpty())
            other = CString(symbol.Sym.c_str());
    ASSERT_FALSE(other.IsEmpty());
    EXPECT_TRUE(view.DropText(record(other + _T(".O"))));
    // The book symbol changes at once and without the ".O" ending that was dropped. The contract
    // symbol follows once the peer has answered, so it is waited for.
    EXPECT_EQ(frame->BookSymbol, other);
    ASSERT_TRUE(H.PumpUntil([&] { return frame->ContractSymbol == other; })) << H.LogText();
    EXPECT_TRUE(view.DropText(record(_T("AAPL"))));
    EXPECT_EQ(view.m_UnderlyingRow.Symbol, CString(_T("AAPL")));
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_UNDERLYING)), "AAPL");
}

// ----------------------------------------------------------------- Greeks

TEST_F(OptionsOeSettingsSheet, TheDisplayedGreeksAreReorderedByDragging)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    // Zeros are free places, so three Greeks are displayed here, in this order.
    view.Settings.Greeks = {1, 2, 3, 0, 0, 0, 0};
    // The view hands over its prepared dialog. The test runs a testable one with the same list and
    // copies the result back, because the view reads it from the dialog it passed in.
    view.RunGreeksDialog = [&](COoeGreekBarDlg& given) -> INT_PTR {
        CTested<COoeGreekBarDlg> dialog(&view);
        dialog.Greeks = given.Greeks;
        dialog.onShown = [&](CTested<COoeGreekBarDlg>& d) {
            // Theta dragged to the top.
            Drag(d.m_Displayed, 2, 0);
            EXPECT_EQ(d.m_Displayed.GetCurSel(), 0);
            d.Ok();
        };
        const INT_PTR answer = dialog.DoModal();
        given.Greeks = dialog.Greeks;
        return answer;
    };
    view.SendMessage(WM_COMMAND, ID_OOE_GREEKS_SETUP);
    EXPECT_EQ(view.Settings.Greeks, (std::array<int, 7>{3, 1, 2, 0, 0, 0, 0}));
}

// ">>" is enabled with a row to move while fewer than seven are displayed,
// "<<" with a displayed row selected, as the dialog's idle time sets them.
TEST_F(OptionsOeSettingsSheet, TheGreeksArrowsFollowTheSelectionAndTheSevenPlaces)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    // Six places are taken and one is free, so a single move fills the list and reaches the limit.
    view.Settings.Greeks = {1, 2, 3, 4, 5, 6, 0};
    view.RunGreeksDialog = [&](COoeGreekBarDlg& given) -> INT_PTR {
        CTested<COoeGreekBarDlg> dialog(&view);
        dialog.Greeks = given.Greeks;
        dialog.onShown = [&](CTested<COoeGreekBarDlg>& d) {
            const auto enabled = [&](UINT id) {
                // The modal loop's idle turn.
                d.SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0);
                return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE;
            };
            d.m_Available.SetCurSel(-1);
            d.m_Displayed.SetCurSel(-1);
            EXPECT_FALSE(enabled(IDC_OOE_GREEK_ADD)) << "nothing to move";
            EXPECT_FALSE(enabled(IDC_OOE_GREEK_REMOVE)) << "nothing to move back";
            d.m_Available.SetCurSel(0);
            EXPECT_TRUE(enabled(IDC_OOE_GREEK_ADD)) << "six displayed";
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OOE_GREEK_ADD, BN_CLICKED), 0);
            ASSERT_EQ(d.m_Displayed.GetCount(), 7);
            // A row is selected again, so the full list is the one reason left for the arrow to be
            // disabled.
            d.m_Available.SetCurSel(0);
            EXPECT_FALSE(enabled(IDC_OOE_GREEK_ADD)) << "seven displayed";
            // Index 6 is the last of the seven rows, the one just added.
            d.m_Displayed.SetCurSel(6);
            EXPECT_TRUE(enabled(IDC_OOE_GREEK_REMOVE));
            EXPECT_TRUE(qel::gui::GrabWindowToPng(d.GetSafeHwnd(),
                qel::Utf8ToWide(PngPath("options-oe-greeks-setup.png").c_str())));
            d.Ok();
        };
        const INT_PTR answer = dialog.DoModal();
        given.Greeks = dialog.Greeks;
        return answer;
    };
    view.SendMessage(WM_COMMAND, ID_OOE_GREEKS_SETUP);
    // The available list is sorted: "Change" (9) came first.
    EXPECT_EQ(view.Settings.Greeks, (std::array<int, 7>{1, 2, 3, 4, 5, 6, 9}));
}

} // namespace

namespace {

// ------------------------------------------------------ level 1 highlights

TEST_F(OptionsOeSettingsSheet, TheLevelOneFlagsColourTheFieldsTheyName)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    // The test writes into the quote that the contract row points to, in place of updates from the
    // server, so the pointer must be set.
    CQuoteInfo* quote = view.m_ContractRow.Quote;
    ASSERT_NE(quote, nullptr);
    // The defaults: ask, last, bid and change on, the sizes and % change off.
    view.Settings.LevelOneHilite = COptionsOeSettings().LevelOneHilite;
    quote->AskTick = quote->BidTick = 'U';
    // A size is coloured by comparing it with the one shown before, so two refreshes are needed:
    // the first shows 200, the second 300, which is a rise.
    quote->BidSize = 200;
    view.RefreshLevelOneBar(0);
    quote->BidSize = 300;
    view.RefreshLevelOneBar(0);
    const COLORREF up = RGB(0, 128, 0);
    EXPECT_EQ(view.FindField(IDC_OOE_OPT_ASK)->Back, up) << "the ask price is highlighted";
    EXPECT_EQ(view.FindField(IDC_OOE_OPT_BID)->Back, up);
    EXPECT_NE(view.FindField(IDC_OOE_OPT_BID_SIZE)->Back, up) << "the bid size is not";
    // The bid size flag on: 300 after 200 is green.
    view.Settings.LevelOneHilite[COptionsOeSettings::HiliteBidSize] = true;
    // The size goes back to 200 first, because refreshing with 300 again would be no change. The
    // flag is now on, so the rise to 300 colours the field.
    quote->BidSize = 200;
    view.RefreshLevelOneBar(0);
    quote->BidSize = 300;
    view.RefreshLevelOneBar(0);
    EXPECT_EQ(view.FindField(IDC_OOE_OPT_BID_SIZE)->Back, up);
}

} // namespace

namespace {

// ---------------------------------------------------------------- lists

TEST_F(OptionsOeSettingsSheet, ARiskLevelLStationGetsNoPriceTypesAndOnlyDay)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    // Joins a combo's entries with commas, so a whole list can be compared in one check; an empty
    // box gives an empty text.
    const auto texts = [](const CComboBox& box) {
        std::string all;
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            box.GetLBText(i, text);
            all += (all.empty() ? "" : ",") + Narrow(text);
        }
        return all;
    };
    // Shows that the list is filled under the normal configuration, so the empty list below is the
    // effect of the changed settings.
    ASSERT_NE(texts(view.m_PriceType), "");
    const unsigned features3 = H.Global->StationCfg.Features3;
    const TCHAR lite = H.Global->StationCfg.LiteMode;
    // The bit is added without touching the other features, and the mode letter is set with it.
    // The combos do not follow by themselves, so both are filled again.
    H.Global->StationCfg.Features3 |= 0x20;
    H.Global->StationCfg.LiteMode = _T('L');
    view.FillPriceTypeCombo();
    view.FillTifCombo();
    EXPECT_EQ(texts(view.m_PriceType), "");
    EXPECT_EQ(texts(view.m_Tif), "DAY");
    // The configuration is put back before the last fill, which shows that the price types return
    // with it.
    H.Global->StationCfg.Features3 = features3;
    H.Global->StationCfg.LiteMode = lite;
    view.FillPriceTypeCombo();
    EXPECT_NE(texts(view.m_PriceType).find("None"), std::string::npos);
}

} // namespace
