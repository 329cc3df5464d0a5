// The algo order window's settings dialog: its lists, the defaults it hands
// back to the form and the quote bar's columns it shows or hides; the
// only account of a one-account trader on every reset of the form.
#include "AlgoFixture.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoQuoteBar.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoSettingsDlg.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"

#include "Platform/Core/Convert.h"

#include <fstream>
#include <functional>

namespace {

using namespace algo_test;

// Runs the settings dialog from the order window's own command and checks what OK and Cancel leave
// in the form's defaults, the profile sections and the quote bar. RunSettings installs a hook that
// stands in for the modal loop: the dialog is created on the frame, changed by the test's
// callback, read if OK is wanted and destroyed, and the hook returns OK or Cancel as its result.
// Since the dialog is gone when RunSettings returns, what is compared later is copied out inside
// the callback. A second fixture repeats the reset with a market of one account.
class AlgoSettings : public AlgoWindow {
protected:
    CAlgoFrame* OpenWindow()
    {
        if (!LogInWithAccounts())
            return nullptr;
        CSettings& settings = H.Global->Settings;
        // These go into the time-in-force list and CLO into the type list; the dialog's own list
        // is later expected to join the two, with CLO last.
        for (const wchar_t* tif : {L"DAY", L"OPG", L"IOC"})
            if (settings.TifList.Find(tif) == nullptr)
                settings.TifList.AddTail(tif);
        if (settings.TypeList.Find(L"CLO") == nullptr)
            settings.TypeList.AddTail(L"CLO");
        return Open();
    }
    // Runs the settings command; `edit` works on the shown dialog, whose
    // values are then read as OK reads them (`ok` false: Cancel).
    void RunSettings(CAlgoFrame& frame, const std::function<void(CAlgoSettingsDlg&)>& edit, bool ok)
    {
        // The lambda refers to this call's arguments. They stay valid because SendMessage returns
        // after the command has been handled and the hook is removed straight after.
        H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
            auto* settings = dynamic_cast<CAlgoSettingsDlg*>(dialog);
            // A dialog of another type, or one that cannot be created, is answered as a Cancel,
            // and the callback is not run.
            if (settings == nullptr || !settings->Create(CAlgoSettingsDlg::TemplateId, &frame))
                return IDCANCEL;
            edit(*settings);
            // A Cancel skips ReadValues, and a failed read ends as IDCANCEL too, so IDOK means
            // that the values were taken.
            const bool read = ok && settings->ReadValues();
            settings->DestroyWindow();
            return read ? IDOK : IDCANCEL;
        };
        frame.View()->SendMessage(WM_COMMAND, 33113);
        H.Global->ModalDialogHook = nullptr;
    }
    static std::vector<std::wstring> Items(CDialog& dialog, UINT id)
    {
        return Entries(*static_cast<CComboBox*>(dialog.GetDlgItem(id)));
    }
    static void Pick(CDialog& dialog, UINT id, LPCTSTR text)
    {
        auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
        // SetCurSel does not notify the parent, so tests call FillStrategies themselves after
        // picking a destination. A text missing from the list gives -1, which clears the
        // selection.
        combo->SetCurSel(combo->FindStringExact(-1, text));
    }
};

TEST_F(AlgoSettings, OkHandsBackTheDefaultsAndTheColumnsCancelChangesNothing)
{
    CAlgoFrame* frame = OpenWindow();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAlgoQuoteBar& bar = *frame->QuoteBar();
    ASSERT_GT(bar.ColumnWidth(3), 0) << "Bid shows";
    ASSERT_EQ(bar.ColumnWidth(6), 0) << "High starts hidden";

    std::vector<std::wstring> tifs, strategies;
    RunSettings(*frame, [&](CAlgoSettingsDlg& d) {
        tifs = Items(d, 1317);
        Pick(d, 1262, L"ITG");
        d.FillStrategies();
        // Picked under ITG, VWAP must survive the refill for CANTOR, whose list holds it too.
        Pick(d, 1263, L"VWAP");
        Pick(d, 1262, L"CANTOR");
        d.FillStrategies();
        strategies = Items(d, 1263);
        d.GetDlgItem(1607)->SetWindowText(L"700");
        d.Columns().SetCheck(3, 0); // Bid
        d.Columns().SetCheck(6, 1); // High
        d.ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(d.GetSafeHwnd(),
                                              qel::Utf8ToWide(PngNextToTests("algo-oe-settings.png").c_str())));
    }, true);
    EXPECT_EQ(tifs, (std::vector<std::wstring>{L"DAY", L"OPG", L"IOC", L"CLO"}));
    EXPECT_EQ(strategies, (std::vector<std::wstring>{L"CLOSE", L"iSEEK", L"POV", L"SOR", L"TWAP", L"VWAP"}));
    const CAlgoView& view = *frame->View();
    EXPECT_EQ(view.Default.Destination, CString(L"CANTOR"));
    EXPECT_EQ(view.Default.Strategy, CString(L"VWAP")) << "both lists hold it";
    EXPECT_EQ(view.Default.Qty, 700);
    EXPECT_EQ(bar.ColumnWidth(3), 0);
    EXPECT_EQ(bar.ColumnWidth(6), 70);
    // The last column takes up what the shown columns leave of the bar.
    CRect client;
    bar.List().GetClientRect(&client);
    int used = 0;
    for (int i = 0; i <= CAlgoQuoteBar::ColumnCount; ++i)
        used += bar.List().GetColumnWidth(i);
    // With a bar of 500 and shown columns of 430, the last column must be 70 and used 500; with
    // shown columns of 560 it must be 0 and used 560.
    EXPECT_EQ(used, std::max(client.Width(), used - bar.List().GetColumnWidth(CAlgoQuoteBar::ColumnCount)));
    EXPECT_EQ(CAlgoView::TextOf(view.m_edQty), CString(L"700")) << "the form reset to the new defaults";

    // iSEEK is not CITADEL's; Cancel keeps everything.
    RunSettings(*frame, [&](CAlgoSettingsDlg& d) {
        Pick(d, 1263, L"iSEEK");
        Pick(d, 1262, L"CITADEL");
        d.FillStrategies();
        // CITADEL's list has no iSEEK, so the refill leaves nothing selected instead of moving to
        // another strategy.
        EXPECT_EQ(static_cast<CComboBox*>(d.GetDlgItem(1263))->GetCurSel(), -1);
        d.Columns().SetCheck(3, 1);
    }, false);
    EXPECT_EQ(view.Default.Destination, CString(L"CANTOR"));
    EXPECT_EQ(bar.ColumnWidth(3), 0);
}

// OK writes the window's section; window 1 (numbered by a layout save) also
// refreshes the template that a new window starts from.
TEST_F(AlgoSettings, OkOfWindowOneAlsoRefreshesTheTemplate)
{
    CAlgoFrame* frame = OpenWindow();
    ASSERT_NE(frame, nullptr) << H.LogText();
    const CString ini = H.Global->LastStateIni;
    // Saving the layout gives the window its number and with it the section AlgoOE-1, which the
    // case depends on.
    H.Global->SaveOpenWindows(false);
    ASSERT_EQ(frame->SectionName, CString(L"AlgoOE-1"));
    // A null key deletes the whole section, so what is read from the template afterwards was
    // written by the OK.
    WritePrivateProfileString(L"AlgoOE-0", nullptr, nullptr, ini);
    RunSettings(*frame, [&](CAlgoSettingsDlg& d) {
        Pick(d, 1262, L"ITG");
        d.GetDlgItem(1607)->SetWindowText(L"700");
    }, true);
    for (const wchar_t* section : {L"AlgoOE-1", L"AlgoOE-0"}) {
        SCOPED_TRACE(CStringA(section).GetString());
        EXPECT_EQ(GetPrivateProfileString(section, L"DefQty", L"", ini), CString(L"700"));
        EXPECT_EQ(GetPrivateProfileString(section, L"DefDest", L"", ini), CString(L"ITG"));
    }
    // The fallback text comes back because the template has no such key: the refresh writes the
    // defaults but not the link group.
    EXPECT_EQ(GetPrivateProfileString(L"AlgoOE-0", L"LinkGroup", L"none", ini), CString(L"none"));
    const CAlgoFrame* second = Open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->View()->Default.Qty, 700) << "a new window takes the template";
}

TEST_F(AlgoSettings, ADayOnlyStationOffersDayAlone)
{
    CAlgoFrame* frame = OpenWindow();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStationCfg& station = H.Global->StationCfg;
    // With the flag and the mode letter set, the dialog has to leave out OPG, IOC and CLO although
    // the settings still hold them.
    station.Features3 |= CStationCfg::LiteModeFlag;
    station.LiteMode = L'L';
    std::vector<std::wstring> tifs;
    RunSettings(*frame, [&](CAlgoSettingsDlg& d) { tifs = Items(d, 1317); }, false);
    EXPECT_EQ(tifs, (std::vector<std::wstring>{L"DAY"}));
}

// The default quantity and price step as the form's own fields do: the
// quantity spin by its step, never below the settings' smallest quantity;
// the price (a price
// combo with its own spin buttons, "MKT" in its list) by the price
// increments; OK hands the stepped values back.
TEST_F(AlgoSettings, TheDefaultQuantityAndPriceStepByTheSettingsIncrements)
{
    CAlgoFrame* frame = OpenWindow();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CSettings& settings = H.Global->Settings;
    // Starting from 200, the up arrow gives 300 and the down arrow 200, 100 and then 50: another
    // full step of 100 would reach 0, and the quantity is held at this value.
    settings.QtyInc = 50;
    settings.PriceInc = 0.05;
    settings.PriceIncShift = 0.25;
    if (settings.PriceList.Find(L"MKT") == nullptr)
        settings.PriceList.AddTail(L"MKT");
    frame->View()->Default.Qty = 200;
    frame->View()->Default.Price = L"10.00";
    std::vector<std::wstring> prices, quantities;
    std::vector<double> stepped;
    RunSettings(*frame, [&](CAlgoSettingsDlg& d) {
        d.ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        CPriceSpinCombo& price = d.PriceField();
        // A failed assertion here leaves the callback, not the test; the size check on stepped
        // after the run then stops the test before the vector is indexed.
        ASSERT_NE(price.GetSafeHwnd(), nullptr);
        EXPECT_EQ(price.GetDlgCtrlID(), 1278);
        EXPECT_FALSE(d.GetDlgItem(1259)->IsWindowVisible()) << "the placeholder is hidden";
        prices = Entries(price.m_combo);
        CRect spin;
        d.GetDlgItem(1620)->GetWindowRect(&spin);
        // One point lies just inside the top edge of the spin control and one just inside the
        // bottom edge, so they hit the up and the down arrow.
        const CPoint up(spin.CenterPoint().x, spin.top + 2), down(spin.CenterPoint().x, spin.bottom - 3);
        for (const CPoint& at : {up, down, down, down}) {
            qel::gui::SimulateClick(at);
            qel::gui::PumpPending();
            CString text;
            d.GetDlgItem(1607)->GetWindowText(text);
            quantities.push_back(text.GetString());
        }
        price.m_combo.m_edit.SetFocus();
        qel::gui::PumpPending();
        struct Key {
            UINT key, modifiers;
        };
        // From 10.00, Up adds 0.05 for 10.05, Shift+Up adds 0.25 for 10.30 and Down takes off 0.05
        // for 10.25.
        for (const Key& k : {Key{VK_UP, 0}, Key{VK_UP, qel::gui::kInputShift}, Key{VK_DOWN, 0}}) {
            qel::gui::SimulateKeyStroke(k.key, k.modifiers);
            qel::gui::PumpPending();
            CString text;
            price.m_combo.GetWindowText(text);
            stepped.push_back(std::wcstod(text.GetString(), nullptr));
        }
    }, true);
    EXPECT_EQ(prices, (std::vector<std::wstring>{L"MKT"}));
    EXPECT_EQ(quantities, (std::vector<std::wstring>{L"300", L"200", L"100", L"50"})) << "never below the smallest";
    ASSERT_EQ(stepped.size(), 3u);
    EXPECT_NEAR(stepped[0], 10.05, 1e-9);
    EXPECT_NEAR(stepped[1], 10.30, 1e-9);
    EXPECT_NEAR(stepped[2], 10.25, 1e-9);
    const CAlgoView& view = *frame->View();
    EXPECT_EQ(view.Default.Qty, 50);
    EXPECT_NEAR(std::wcstod(view.Default.Price.GetString(), nullptr), 10.25, 1e-9)
        << CStringA(view.Default.Price).GetString();
}

// A quantity that does not read keeps the dialog open with the standard
// message over the quantity; the defaults stay as they were.
TEST_F(AlgoSettings, AnUnreadableQuantityKeepsTheDialogWithItsMessage)
{
    CAlgoFrame* frame = OpenWindow();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->View()->Default.Qty = 300;
    // Called for its effect: it takes the boxes recorded so far, so the searches below see those
    // of this test.
    BoxTexts();
    for (const wchar_t* typed : {L"12x", L"", L"-5"}) {
        bool stayed = false, focused = false;
        // Run as a Cancel because the callback calls ReadValues itself; an OK would read the bad
        // text again and raise a second box with no answer queued.
        RunSettings(*frame, [&](CAlgoSettingsDlg& d) {
            d.ShowWindow(SW_SHOW);
            d.GetDlgItem(1607)->SetWindowText(typed);
            qel::gui::QueueMessageBoxAnswer(IDOK);
            stayed = !d.ReadValues();
            focused = CWnd::GetFocus() == d.GetDlgItem(1607);
        }, false);
        EXPECT_TRUE(stayed) << CStringA(typed).GetString();
        EXPECT_TRUE(focused) << CStringA(typed).GetString();
        EXPECT_NE(BoxTexts().find(": Enter an integer.\n"), std::string::npos) << CStringA(typed).GetString();
    }
    EXPECT_EQ(frame->View()->Default.Qty, 300);
}

// A trader with one account: a market of DEMO-A1 alone.
CPeerOptions OneAccountMarket()
{
    CPeerOptions options = AlgoMarket();
    // Written after AlgoMarket has returned, and ofstream truncates, so this text is what
    // MarketPath holds in the end. The temporary stream is closed when the statement ends, before
    // the options are returned.
    std::ofstream(MarketPath()) << "seed 7\n"
                                   "account DEMO-A1 type=cash cash=100000 bp=100000 comm=STD\n"
                                   "equity IBM exch=N price=162.40\n"
                                   "dest NSDQ instruments=E\n"
                                   "dest BAML instruments=E type=A\n"
                                   "route DEMO-A1 dests=NSDQ,BAML\n"
                                   "comm STD rate=0.005 unit=S min=1 max=25\n";
    return options;
}

class AlgoOneAccount : public AlgoWindow {
protected:
    // The argument is evaluated before the base class is constructed, so the market file is in
    // place by then.
    AlgoOneAccount() : AlgoWindow(OneAccountMarket()) {}
};

// The only account of the trader fills the account field on every reset:
// at the start and after the settings, whatever the default account says.
TEST_F(AlgoOneAccount, TheTradersOnlyAccountIsTheAccountOfEveryReset)
{
    // Waits for the two destinations of the market text as well as the account, so the window
    // opens on complete lists.
    ASSERT_TRUE(LogIn() && H.PumpUntil([&] {
        return H.Global->Cache.FindAccount(L"DEMO-A1") != nullptr && H.Global->Cache.m_listPropDest.GetCount() >= 2;
    })) << H.LogText();
    ASSERT_EQ(H.Global->Cache.m_mapAccounts.GetCount(), 1);
    // The market has no account of this name, so the form shows DEMO-A1 by overriding the default,
    // while Default.Account keeps what was read.
    WritePrivateProfileString(L"AlgoOE-0", L"DefAcct", L"DEMO-ZZ", H.Global->LastStateIni);
    const int before = static_cast<int>(H.Global->Frames.GetCount());
    H.Frame->SendMessage(WM_COMMAND, AlgoCommand);
    ASSERT_EQ(static_cast<int>(H.Global->Frames.GetCount()), before + 1);
    auto* frame = dynamic_cast<CAlgoFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(frame, nullptr);
    CAlgoView& view = *frame->View();
    EXPECT_EQ(view.Default.Account, CString(L"DEMO-ZZ")) << "the section's default is read";
    EXPECT_EQ(CAlgoView::TextOf(view.m_cbAccount), CString(L"DEMO-A1"));

    // The settings' OK resets the form: still the only account.
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* settings = dynamic_cast<CAlgoSettingsDlg*>(dialog);
        if (settings == nullptr || !settings->Create(CAlgoSettingsDlg::TemplateId, frame))
            return IDCANCEL;
        settings->GetDlgItem(1260)->SetWindowText(L"DEMO-YY");
        const bool read = settings->ReadValues();
        settings->DestroyWindow();
        return read ? IDOK : IDCANCEL;
    };
    // Emptied beforehand, so the account found afterwards must have been put there by the reset.
    view.m_cbAccount.SetWindowText(L"");
    view.SendMessage(WM_COMMAND, 33113);
    H.Global->ModalDialogHook = nullptr;
    EXPECT_EQ(view.Default.Account, CString(L"DEMO-YY"));
    EXPECT_EQ(CAlgoView::TextOf(view.m_cbAccount), CString(L"DEMO-A1"));
}

} // namespace
