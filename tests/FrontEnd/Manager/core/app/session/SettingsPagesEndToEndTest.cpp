// The settings sheet through the program after the demo login: "Settings..."
// shows every page of manager mode, the Destinations page lists the peers'
// destinations, and a row changed there survives OK and a restart (through
// ".\$QelDestInfo.dat"); the General page shows the main frame's
// toggle-filter hot key and an OK arms the automatic shutdown again; outside
// manager mode the Basket page shows with the program's own field classes.
#include "PeerLogin.h"
#include "FrontEnd/Manager/framework/controls/ControlsTestSupport.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/settings/BasketPage.h"
#include "FrontEnd/Manager/core/app/settings/GsGeneralPg.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPages.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/framework/grid/GridTypedCells.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/HotKeyCtrl.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT SettingsCommand = 32848;

// Opens the settings sheet as the program does, by sending the main frame its menu command, but
// lets a callback act on the pages in place of a person. RunSettings installs that callback,
// ShowPage brings up a page by its class and RowOf finds a destination in the grid. The tests
// change something on a page, end the sheet with OK, and look for the effect in the main frame, in
// the files, or on a sheet opened later. Each test logs in first.
class SettingsPagesEndToEnd : public CPeerLoginTest {
protected:
    // Runs "Settings..." with `onSheet`; OK or Cancel ends the sheet.
    void RunSettings(const std::function<void(CPropertySheet&)>& onSheet, bool ok)
    {
        // The hook takes the place of the sheet's modal loop: it creates the sheet, lets the
        // callback work on it and returns the result itself. It captures the parameters by
        // reference, so it must not outlive this call and is removed at the end.
        H.Global->ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
            EXPECT_TRUE(sheet->Create());
            sheet->ShowWindow(SW_SHOW);
            onSheet(*sheet);
            if (ok)
                sheet->PressButton(PSBTN_OK);
            // The window goes only after OK has been pressed, since the pages still need their
            // controls to be read. For a cancel no button is pressed: the sheet is just destroyed
            // and IDCANCEL returned.
            sheet->DestroyWindow();
            return ok ? IDOK : IDCANCEL;
        };
        qel::gui::QueueMessageBoxAnswer(IDNO); // a propagation question, were one asked
        // SendMessage returns only after the command has been handled, so the callback has
        // finished before the clean-up below.
        H.Frame->SendMessage(WM_COMMAND, SettingsCommand, 0);
        // If no question was asked the queued "No" is still there, and it would answer some later
        // box.
        qel::gui::ClearMessageBoxAnswers();
        H.Global->ModalSheetHook = nullptr;
    }
    // The sheet's page of a class, shown.
    template <class PAGE> static PAGE* ShowPage(CPropertySheet& sheet)
    {
        // Pages are found by class and not by position, because which pages the sheet holds
        // depends on the mode. Callers must check for null.
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (auto* page = dynamic_cast<PAGE*>(sheet.GetPage(i))) {
                sheet.SetActivePage(i);
                // Messages are run so that the page has handled its activation before the caller
                // touches its controls.
                qel::gui::PumpPending();
                return page;
            }
        return nullptr;
    }
    // Row 0 holds the headings, so the search starts at 1 and callers can treat any result above 0
    // as found. -1 means that the destination is not listed.
    static int RowOf(const COesDestPg& page, const std::wstring& name)
    {
        for (int row = 1; row < page.Grid.GetRowCount(); ++row)
            if (std::wstring(page.Grid.GetItemText(row, COesDestPg::ColDest).GetString()) == name)
                return row;
        return -1;
    }
};

} // namespace

TEST_F(SettingsPagesEndToEnd, EveryPageShowsAndADestinationRowSurvivesOkAndARestart)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // A destination of the peers that the page edits: an equity one, not "*".
    std::wstring name;
    // Used as the condition of a wait: each call goes through the cache again until a suitable
    // destination turns up, and then keeps the first one found. Once the name is set the call
    // returns true without looking at the cache.
    const auto findName = [&] {
        for (POSITION pos = H.Global->Cache.m_listPropDest.GetHeadPosition(); pos != nullptr && name.empty();) {
            const CPropDestItemEx* record = H.Global->Cache.m_listPropDest.GetNext(pos);
            if (record != nullptr && record->InstrumentType() == L'E' && record->Dest != "*")
                name = qel::AnsiToWide(record->Dest.GetString()).GetString();
        }
        return !name.empty();
    };
    // The login can finish before the destinations have arrived, so the test waits for one.
    H.PumpUntil(findName);
    ASSERT_FALSE(name.empty()) << "the peers list destinations";

    RunSettings([&](CPropertySheet& sheet) {
        // Each flag is ORed over all the pages, so neither the order of the pages nor further
        // pages matter to the check.
        bool quotes = false, priceTypes = false, listing = false, messages = false, misc = false, quickKeys = false;
        bool basket = false;
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            CPropertyPage* page = sheet.GetPage(i);
            quotes = quotes || dynamic_cast<CGsQuotesPg*>(page) != nullptr;
            priceTypes = priceTypes || dynamic_cast<CPriceTypesPg*>(page) != nullptr;
            listing = listing || dynamic_cast<COesListingExchPg*>(page) != nullptr;
            messages = messages || dynamic_cast<CMessagesPage*>(page) != nullptr;
            misc = misc || dynamic_cast<CMiscOesPage*>(page) != nullptr;
            quickKeys = quickKeys || dynamic_cast<COesQuickKeysPg*>(page) != nullptr;
            basket = basket || dynamic_cast<CBasketPg*>(page) != nullptr;
        }
        EXPECT_TRUE(quotes && priceTypes && listing && messages && misc);
        EXPECT_FALSE(quickKeys) << "only with ListOE";
        EXPECT_FALSE(basket) << "manager mode";
        COesDestPg* page = ShowPage<COesDestPg>(sheet);
        ASSERT_NE(page, nullptr);
        const int row = RowOf(*page, name);
        ASSERT_GT(row, 0) << "the page lists the peers' destinations";
        page->Grid.SetItemText(row, COesDestPg::ColMinQty, L"150");
        if (auto* view = dynamic_cast<CGridCellCheck*>(page->Grid.GetCell(row, COesDestPg::ColView)))
            view->SetCheck(FALSE);
        // The box was unticked by code, not by a click, so the page's click handler is called by
        // hand to let it take in the change.
        page->ViewClicked(row);
    }, true);
    // Checked before the restart, so a failure here points to the saving and not to the loading.
    EXPECT_TRUE(std::filesystem::exists(qel::ToNativePath(_T(".\\$QelDestInfo.dat"))));

    ASSERT_TRUE(RestartAndLogIn()) << H.LogText();
    // The name is put aside and cleared because findName is satisfied by any name already set.
    // Only with an empty one does the wait below show that the new session's list has been filled;
    // the edited destination is then put back.
    const std::wstring changed = name;
    name.clear();
    ASSERT_TRUE(H.PumpUntil(findName));
    name = changed;
    RunSettings([&](CPropertySheet& sheet) {
        COesDestPg* page = ShowPage<COesDestPg>(sheet);
        ASSERT_NE(page, nullptr);
        const int row = RowOf(*page, name);
        ASSERT_GT(row, 0);
        EXPECT_EQ(std::wstring(page->Grid.GetItemText(row, COesDestPg::ColMinQty).GetString()), L"150");
        const auto* view = dynamic_cast<CGridCellCheck*>(page->Grid.GetCell(row, COesDestPg::ColView));
        ASSERT_NE(view, nullptr);
        // This sheet ends with a cancel: the second look reads what was restored and is not meant
        // to save anything.
        EXPECT_FALSE(view->GetCheck()) << "View stays unchecked";
    }, false);
}

// The toggle-filter hot key and the automatic shutdown live in the main
// frame: the sheet shows the key in force, an OK that changes nothing keeps
// it, and an OK arms the shutdown again after the trader declined it.
TEST_F(SettingsPagesEndToEnd, TheGeneralPageKeepsTheToggleKeyAndAnOkRearmsTheShutdown)
{
    // The ids of the hot key control and of the shutdown check box on the General page.
    constexpr int ToggleKey = 1231, AutoShutdown = 2166;
    ASSERT_TRUE(LogIn()) << H.LogText();
    RunSettings([&](CPropertySheet& sheet) {
        CGsGeneralPg* page = ShowPage<CGsGeneralPg>(sheet);
        ASSERT_NE(page, nullptr);
        ::SendDlgItemMessage(page->GetSafeHwnd(), ToggleKey, HKM_SETHOTKEY, MAKEWORD('F', HOTKEYF_CONTROL), 0);
        page->CheckDlgButton(AutoShutdown, BST_CHECKED);
    }, true);
    // The hot key message packs the key into the low byte and the modifiers into the high byte;
    // the OK has to split them into these two fields.
    EXPECT_EQ(H.Frame->ToggleKeyCode, 'F');
    EXPECT_EQ(H.Frame->ToggleKeyModifier, HOTKEYF_CONTROL);
    ASSERT_TRUE(H.Global->Settings.AutoExit);

    // At the exit time the trader keeps the program open.
    const __time64_t exitTime = H.Global->Settings.ExitTime.GetTime();
    qel::gui::TakeMessageBoxRecords();
    // Yes keeps the program open, and that answer also has to stop the question from coming back.
    qel::gui::QueueMessageBoxAnswer(IDYES);
    // The time is passed in, so the test can jump to the exit time without waiting for the clock.
    H.Frame->CheckAutoShutdown(exitTime);
    ASSERT_EQ(qel::gui::TakeMessageBoxRecords().size(), 1u);
    // Neither a check 90 seconds later nor another at the exit time itself may ask again. The
    // records are looked at once, after both.
    H.Frame->CheckAutoShutdown(exitTime + 90);
    H.Frame->CheckAutoShutdown(exitTime);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty()) << "declined for the run";

    // The second sheet reads the key and changes nothing before its OK, which covers both the
    // display of the key and its survival of an unchanged OK.
    WORD shown = 0;
    RunSettings([&](CPropertySheet& sheet) {
        CGsGeneralPg* page = ShowPage<CGsGeneralPg>(sheet);
        ASSERT_NE(page, nullptr);
        shown = static_cast<WORD>(::SendDlgItemMessage(page->GetSafeHwnd(), ToggleKey, HKM_GETHOTKEY, 0, 0));
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.m_hWnd, GalleryPath(L"settings-general-toggle-key.png")));
    }, true);
    EXPECT_EQ(shown, MAKEWORD('F', HOTKEYF_CONTROL)) << "the key in force";
    EXPECT_EQ(H.Frame->ToggleKeyCode, 'F') << "an OK without a change keeps the key";
    // The default of 0 is no key code, so a missing entry could not pass for the saved key.
    EXPECT_EQ(GetPrivateProfileInt(_T("Dravon"), _T("ToggleHKCode"), 0, H.Global->LastStateIni), UINT('F'));

    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDYES);
    H.Frame->CheckAutoShutdown(exitTime);
    // The same exit time that was passed over in silence above now raises the question once more;
    // all that lies between is the OK.
    EXPECT_EQ(qel::gui::TakeMessageBoxRecords().size(), 1u) << "armed again by the OK";
    qel::gui::ClearMessageBoxAnswers();
}

// Outside manager mode "Settings..." adds the Basket page. Its fields are the
// program's own classes, so they behave as in the order windows: the
// quantity field takes the size shortcuts. An OK writes the section, with
// "<NONE>" for a price type left unchosen.
TEST_F(SettingsPagesEndToEnd, OutsideManagerModeTheBasketPageUsesTheProgramsFields)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // Set before the sheet is opened, since the mode decides whether the Basket page is in it, and
    // put back once the sheet has closed.
    H.Global->ManagerMode = false;
    // One control of the page: its id, a name for the failure trace, and a test of its class. The
    // lambdas in the table capture nothing, which is what lets them convert to plain function
    // pointers.
    struct Field {
        UINT id;
        const char* what;
        bool (*ofClass)(CWnd*);
    };
    const Field fields[] = {
        {1093, "symbol", [](CWnd* w) { return dynamic_cast<CSymbolEdit*>(w) != nullptr; }},
        {1253, "side", [](CWnd* w) { return dynamic_cast<CBuySellCombo*>(w) != nullptr; }},
        {1260, "account", [](CWnd* w) { return dynamic_cast<CUpperCombo*>(w) != nullptr; }},
        {1262, "destination", [](CWnd* w) { return dynamic_cast<CDestCombo*>(w) != nullptr; }},
        {1747, "quantity", [](CWnd* w) { return dynamic_cast<CSkinQtyEdit*>(w) != nullptr; }},
        {1139, "price type", [](CWnd* w) { return dynamic_cast<CTypeCombo*>(w) != nullptr; }},
        {1317, "time in force", [](CWnd* w) { return dynamic_cast<CTifCombo*>(w) != nullptr; }},
        {2125, "multiplier", [](CWnd* w) { return dynamic_cast<CDoubleEdit*>(w) != nullptr; }},
        {2135, "delta", [](CWnd* w) { return dynamic_cast<CDoubleEdit*>(w) != nullptr; }},
        {1259, "share rounding", [](CWnd* w) { return dynamic_cast<CQelCombo*>(w) != nullptr; }},
        {1278, "price", [](CWnd* w) { return dynamic_cast<CPriceSpinCombo*>(w) != nullptr; }},
        {1243, "stop limit price", [](CWnd* w) { return dynamic_cast<CPriceSpinCombo*>(w) != nullptr; }},
    };
    // Declared outside the callback because the sheet and its controls are gone by the time the
    // text is checked.
    CString typedQty;
    RunSettings([&](CPropertySheet& sheet) {
        CBasketPg* page = ShowPage<CBasketPg>(sheet);
        ASSERT_NE(page, nullptr) << "outside manager mode the sheet has the page";
        for (const Field& field : fields) {
            SCOPED_TRACE(field.what);
            HWND control = ::GetDlgItem(page->GetSafeHwnd(), static_cast<int>(field.id));
            ASSERT_NE(control, nullptr);
            // FromHandlePermanent gives only an object that is really attached to the window,
            // never a temporary wrapper. A control without its own class therefore yields null,
            // the cast fails and the check reports it.
            EXPECT_TRUE(field.ofClass(CWnd::FromHandlePermanent(control)));
        }
        CWnd* qty = page->GetDlgItem(1747);
        // A simulated key goes to the window with the focus, so the field has to have it first.
        // Selecting all of the text then makes the key act on the whole content and not add to a
        // quantity already there.
        qty->SetFocus();
        qty->SendMessage(EM_SETSEL, 0, -1);
        qel::gui::SimulateKeyStroke('M', 0, L"M");
        qel::gui::PumpPending();
        qty->GetWindowText(typedQty);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.m_hWnd, GalleryPath(L"settings-basket.png")));
    }, true);
    H.Global->ManagerMode = true;
    EXPECT_EQ(std::wstring(typedQty.GetString()), L"1000") << "M is the shortcut of a thousand";
    const CString ini = H.Global->LastStateIni;
    // What was typed as M is saved as the full number, so a reader of the file needs no knowledge
    // of the shortcut.
    EXPECT_EQ(std::wstring(GetPrivateProfileString(_T("OES-Basket"), _T("Qty"), _T(""), ini).GetString()), L"1000");
    // The test never touches the price type, so the entry shows what an OK stores for a field left
    // without a choice.
    EXPECT_EQ(std::wstring(GetPrivateProfileString(_T("OES-Basket"), _T("PriceType"), _T(""), ini).GetString()),
        L"<NONE>");
}
