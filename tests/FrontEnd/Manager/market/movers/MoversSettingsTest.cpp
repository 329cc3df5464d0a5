// The movers windows' sections and settings dialog: the template rules,
// the keys read back, malformed keys, the width tables of most active, and
// the dialog's schemes, defaults, refresh choice and refusals (grabbed).
#include "MoversFixture.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"

#include <array>

namespace {

using namespace movers_test;

// Stored keys, the open window and its dialog are checked against one another through the settings
// file H.Global->LastStateIni. A section ending in "-0" is the template that a new window starts
// from, and a saved window has a section with its own number. Tests therefore log in, write keys
// and then open the window, since keys written later would miss the opening. Dialog tests set the
// script with OnNextDialog and then send the settings command, so the script's checks run inside
// that command and the effects on view, list and file are checked after it.
TEST_F(MoversWindow, SectionsKeepTheirKeys)
{
    // The login is done by hand because the template must be written before the window opens.
    ASSERT_TRUE(EnsureLoggedIn()) << H.LogText();
    const CString& ini = H.Global->LastStateIni;
    WritePrivateProfileString(_T("RisersAndFallers-0"), _T("MinPrice"), _T("2.75"), ini);
    WritePrivateProfileString(_T("RisersAndFallers-0"), _T("LocalPrec"), _T("5"), ini);
    WritePrivateProfileString(_T("RisersAndFallers-0"), _T("Columns"),
                              _T("16 15 14 13 12 11 10 9 8 7 6 5 4 3 2 1 0"), ini);
    // Stored choice 5 takes the global precision, which is capped at 6 places; the 8 here shows
    // the cap.
    H.Global->Settings.Precision = 8;
    CRisersAndFallersFrame* first = OpenRisersAndFallers();
    CRisersAndFallersFrame* second = OpenRisersAndFallers();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto& view = static_cast<CRisersAndFallersView&>(*first->View);
    EXPECT_FLOAT_EQ(view.Filter.MinPrice, 2.75f);
    EXPECT_EQ(view.Decimals, 6) << "LocalPrec 5 with Precision 8";
    // Element i is the column shown at position i, so the reversed key puts column 16 first and
    // column 0 last.
    std::array<int, movers::ListColumns> order{};
    ASSERT_TRUE(view.GetListCtrl().GetColumnOrderArray(order.data(), movers::ListColumns));
    EXPECT_EQ(order[0], 16) << "reversed Columns put 16 first";
    EXPECT_EQ(order[16], 0);

    // Window 1 writes its section and the template, without the frame keys
    // there; window 2 its own only.
    first->LinkGroup = 3;
    // The two windows get different values, 4 and 2, so that the template shows which of them
    // wrote it.
    view.SearchType = 4;
    static_cast<CRisersAndFallersView&>(*second->View).SearchType = 2;
    first->SaveSettings(1);
    EXPECT_EQ(std::wstring(GetKey(_T("RisersAndFallers-1"), _T("LinkGroup")).GetString()), L"3");
    EXPECT_EQ(std::wstring(GetKey(_T("RisersAndFallers-0"), _T("SearchType")).GetString()), L"4");
    // The link group belongs to one window; in the template it would be passed on to new ones.
    EXPECT_TRUE(GetKey(_T("RisersAndFallers-0"), _T("LinkGroup")).IsEmpty());
    // The value came from the template, went through the filter and was written out again, so this
    // covers reading and writing together.
    EXPECT_EQ(std::wstring(GetKey(_T("RisersAndFallers-1"), _T("MinPrice")).GetString()), L"2.75")
        << "a float bound keeps its fraction";
    // Saving the second window must leave the template at the first one's 4.
    second->SaveSettings(2);
    EXPECT_EQ(std::wstring(GetKey(_T("RisersAndFallers-0"), _T("SearchType")).GetString()), L"4");
    EXPECT_EQ(std::wstring(GetKey(_T("RisersAndFallers-2"), _T("SearchType")).GetString()), L"2");
}

TEST_F(MoversWindow, MalformedKeysAreSkipped)
{
    ASSERT_TRUE(EnsureLoggedIn()) << H.LogText();
    const CString& ini = H.Global->LastStateIni;
    for (LPCTSTR section : {_T("RisersAndFallers-0"), _T("OptionsMostActive-0")}) {
        // Too few numbers for a window position.
        WritePrivateProfileString(section, _T("WindowPos"), _T("1 2"), ini);
        // One value mixes a word, a column out of range, a negative number and a repeated column.
        // A list control needs each column once in its order, so the key is dropped as a whole and
        // not used in part.
        WritePrivateProfileString(section, _T("Columns"), _T("x 99 -3 2 2 1"), ini);
        WritePrivateProfileString(section, _T("ColWidths"), _T("a b 40"), ini);
        WritePrivateProfileString(section, _T("ColWidthsOptions"), _T("1 x"), ini);
        // Neither the comma price nor the negative volume is taken; the bounds stay at their
        // defaults, 0 and 999999999.
        WritePrivateProfileString(section, _T("MinPrice"), _T("1,5"), ini);
        WritePrivateProfileString(section, _T("MaxVolume"), _T("-4"), ini);
    }
    // One width for each of the 17 list columns, with 200 at index 3.
    WritePrivateProfileString(_T("OptionsMostActive-0"), _T("ColWidthsUnderliers"),
                              _T("0 0 0 200 0 0 0 0 0 0 0 0 0 0 0 0 0"), ini);
    CRisersAndFallersFrame* rnf = OpenRisersAndFallers();
    ASSERT_NE(rnf, nullptr) << H.LogText();
    std::array<int, movers::ListColumns> order{};
    ASSERT_TRUE(rnf->View->GetListCtrl().GetColumnOrderArray(order.data(), movers::ListColumns));
    EXPECT_EQ(order[0], 0) << "a value with a non-number: the default order";
    // The 40 in "a b 40" isn't used on its own; the column keeps its default width.
    EXPECT_EQ(rnf->View->GetListCtrl().GetColumnWidth(0), 60);
    EXPECT_FLOAT_EQ(rnf->View->Filter.MinPrice, 0);
    EXPECT_EQ(rnf->View->Filter.MaxVolume, 999999999u);

    // Most active: "ColWidthsUnderliers" 200 for column 3 shows Last for
    // the underliers only.
    COptionsMostActiveFrame* oma = OpenMostActive();
    ASSERT_NE(oma, nullptr) << H.LogText();
    auto& view = static_cast<COptionsMostActiveView&>(*oma->View);
    // The malformed "1 x" leaves the options list at its default widths.
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(0), 145);
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(3), 60);
    // Switching to the underliers loads the other width table: column 3 takes the stored 200.
    // Column 0 shows 50 although its stored width is 0, so the symbol column stays visible.
    oma->SendMessage(WM_COMMAND, 32984);
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(3), 200);
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(0), 50);
    // Back on the options list, column 3 is 60 again, so the 200 didn't leak into the other table.
    oma->SendMessage(WM_COMMAND, 32983);
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(3), 60);
}

TEST_F(MoversWindow, TheSettingsDialogsEditCopiesAndApplyOnOk)
{
    COptionsMostActiveFrame* frame = OpenMostActive();
    ASSERT_NE(frame, nullptr) << H.LogText();
    auto& view = static_cast<COptionsMostActiveView&>(*frame->View);
    // 45 isn't one of the choices the dialog offers; it opens on "1 minute", and OK then stores
    // 60. The price bound of 1.5 is there to show that Restore Defaults leaves the filters alone.
    view.RefreshInterval = 45;
    view.Filter.MinPrice = 1.5f;
    // The script captures the test's locals by reference and doesn't run until OnSettings below
    // opens the dialog.
    OnNextDialog<COMASettingsDlg>(movers::SettingsDialog, [&](COMASettingsDlg& dialog) {
        EXPECT_EQ(Title(dialog), L"Options Most Active");
        auto combo = [&](int id) { return static_cast<CComboBox*>(dialog.GetDlgItem(id)); };
        CString text;
        combo(CMoversSettingsDlg::SchemeId)->GetLBText(combo(CMoversSettingsDlg::SchemeId)->GetCurSel(), text);
        EXPECT_EQ(std::wstring(text.GetString()), L"Dark");
        combo(CMoversSettingsDlg::RefreshId)->GetLBText(combo(CMoversSettingsDlg::RefreshId)->GetCurSel(), text);
        EXPECT_EQ(std::wstring(text.GetString()), L"1 minute") << "45 opens on one minute";
        EXPECT_EQ(combo(CMoversSettingsDlg::DoubleClickId)->GetCount(), 8) << "no list order entry choice";
        auto* edit = static_cast<CEdit*>(dialog.GetDlgItem(CMoversSettingsDlg::MaxVolumeId));
        // Nine digits hold the default maximum of 999999999. The limit applies to typing; text set
        // from code may be longer.
        EXPECT_EQ(edit->GetLimitText(), 9u);
        // Restore Defaults: Sym, Vol and Last; the filters kept.
        Click(dialog, CMoversSettingsDlg::DefaultsId);
        // A picked colour makes the scheme "Custom".
        dialog.SendMessage(WM_COLOUR_SELENDOK, RGB(1, 2, 3), CMoversSettingsDlg::ColourIds[3]);
        // With no action selected OK is refused and the dialog stays open, so the same dialog can
        // be corrected and accepted below.
        combo(CMoversSettingsDlg::DoubleClickId)->SetCurSel(-1);
        EXPECT_EQ(std::wstring(PressOk(dialog).GetString()), L"Please select a double-click action.");
        combo(CMoversSettingsDlg::DoubleClickId)->SetCurSel(1);
        // Outstanding paint messages are handled first so that the picture shows the finished
        // controls.
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(),
                                              qel::Utf8ToWide((PictureFolder() + "movers-settings.png").c_str())));
        // No message box means that OK was accepted, and the true returned here becomes IDOK for
        // OnSettings.
        return PressOk(dialog).IsEmpty();
    });
    view.OnSettings();
    // Shows that the script really ran; without it the EXPECT lines inside would pass unnoticed.
    EXPECT_EQ(DialogsShown, 1);
    // 10 is stored for "Custom", which the picked colour selected.
    EXPECT_EQ(view.Settings.SkinTheme, 10);
    EXPECT_EQ(view.RefreshInterval, 60);
    EXPECT_FLOAT_EQ(view.Filter.MinPrice, 1.5f) << "the filters stay";
    EXPECT_EQ(view.Settings.DoubleClkAct, 1);
    // A hidden column is one of width 0. Here columns 0, 2 and 3 are Sym, Vol and Last.
    for (int c = 0; c < movers::DataColumns; ++c)
        EXPECT_EQ(view.GetListCtrl().GetColumnWidth(c) > 0, c == 0 || c == 2 || c == 3) << c;

    // Risers and fallers: "Snow" stores 7; Restore Defaults leaves Sym,
    // Change, Last, Open and Vol and puts the opening values back.
    CRisersAndFallersFrame* rnf = OpenRisersAndFallers();
    ASSERT_NE(rnf, nullptr);
    auto& rview = *rnf->View;
    // 500 differs from the default of 10000, so the check below can tell the opening value from
    // the default one.
    rview.Filter.MaxPrice = 500;
    OnNextDialog<CRnFSettingsDlg>(movers::SettingsDialog, [&](CRnFSettingsDlg& dialog) {
        EXPECT_EQ(Title(dialog), L"Risers and Fallers Settings");
        // An edit made in the dialog and not yet applied, for Restore Defaults to throw away.
        dialog.SetDlgItemText(CMoversSettingsDlg::MaxPriceId, _T("77"));
        Click(dialog, CMoversSettingsDlg::DefaultsId);
        CString text;
        dialog.GetDlgItemText(CMoversSettingsDlg::MaxPriceId, text);
        EXPECT_EQ(std::wstring(text.GetString()), L"500") << "the opening value back";
        // The scheme is chosen after Restore Defaults so that the click can't replace it.
        Choose(dialog, CMoversSettingsDlg::SchemeId, L"Snow");
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(
            dialog.GetSafeHwnd(), qel::Utf8ToWide((PictureFolder() + "risers-and-fallers-settings.png").c_str())));
        return PressOk(dialog).IsEmpty(); // Restore Defaults chose "None"
    });
    rview.OnSettings();
    EXPECT_EQ(rview.Settings.SkinTheme, 7);
    EXPECT_EQ(rview.Settings.TextColor, RGB(0, 0, 0));
    // The column numbers differ from the other window's: Vol is 9 here and 2 there, and columns 0,
    // 1, 3, 5 and 9 are Sym, Change, Last, Open and Vol.
    for (int c = 0; c < movers::DataColumns; ++c)
        EXPECT_EQ(rview.GetListCtrl().GetColumnWidth(c) > 0, c == 0 || c == 1 || c == 3 || c == 5 || c == 9) << c;
}

// Restore Defaults and the Bid/Ask side rule, from the settings file through
// the window's settings command and back: the risers and fallers dialog
// turns it off, the most active options dialog leaves it as it stands.
TEST_F(MoversWindow, RestoreDefaultsTurnsTheSideRuleOffForRisersAndFallersOnly)
{
    ASSERT_TRUE(EnsureLoggedIn()) << H.LogText();
    const CString& ini = H.Global->LastStateIni;
    // Both windows start with the rule on, so a saved "0" can come from nothing but the dialog.
    for (LPCTSTR section : {_T("RisersAndFallers-0"), _T("OptionsMostActive-0")})
        WritePrivateProfileString(section, _T("ColDblClk"), _T("1"), ini);
    struct Case {
        const wchar_t* window;
        CMoversFrame* frame;
        const wchar_t* saved;
    };
    // The windows open while this array is being filled, so the keys above must already be in the
    // file.
    const Case cases[] = {
        {L"risers and fallers", OpenRisersAndFallers(), L"0"},
        {L"options most active", OpenMostActive(), L"1"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.frame, nullptr) << c.window << H.LogText();
        bool opened = false;
        // The base class is named because the hook matches with dynamic_cast, so one script serves
        // both windows' dialogs.
        OnNextDialog<CMoversSettingsDlg>(movers::SettingsDialog, [&](CMoversSettingsDlg& dialog) {
            // Read before Restore Defaults is clicked, since that click may change the box.
            opened = dialog.IsDlgButtonChecked(CMoversSettingsDlg::ColDblClkId) == BST_CHECKED;
            Click(dialog, CMoversSettingsDlg::DefaultsId);
            Choose(dialog, CMoversSettingsDlg::DoubleClickId, L"Set link symbol");
            return PressOk(dialog).IsEmpty();
        });
        c.frame->SendMessage(WM_COMMAND, movers::SettingsCommand);
        EXPECT_TRUE(opened) << c.window << ": the stored rule shows";
        // OK has written the window's own section by the time the command returns, so the file is
        // read without a separate save.
        EXPECT_EQ(std::wstring(GetKey(c.frame->SectionName, _T("ColDblClk")).GetString()), c.saved) << c.window;
    }
}

// The settings command of the menu: a bound that is no number is refused
// with the framework's message and the dialog stays open; the marked
// columns are shown, an unmarked one hidden and marked again at 70 pixels.
TEST_F(MoversWindow, TheSettingsCommandChecksTheBoundsAndShowsTheMarkedColumns)
{
    CRisersAndFallersFrame* frame = OpenRisersAndFallers();
    ASSERT_NE(frame, nullptr) << H.LogText();
    auto& view = *frame->View;
    CListCtrl& list = view.GetListCtrl();
    ASSERT_GT(list.GetColumnWidth(0), 0);
    struct Refusal {
        UINT edit;
        const wchar_t* text;
        const wchar_t* message;
    };
    // Each text fails in its own way: a comma, a word, a sign, and 4294967296, which is one more
    // than 32 bits can hold.
    const Refusal refusals[] = {
        {CMoversSettingsDlg::MinPriceId, L"1,5", L"Enter a number."},
        {CMoversSettingsDlg::MaxPriceId, L"ten", L"Enter a number."},
        {CMoversSettingsDlg::MinVolumeId, L"-4", L"Enter a positive integer."},
        {CMoversSettingsDlg::MaxVolumeId, L"4294967296", L"Enter a positive integer."},
    };
    // Takes the dialog as an argument because the second opening has a new dialog with a new list
    // box.
    const auto columns = [](CDialog& dialog) {
        return static_cast<CQelCheckListBox*>(dialog.GetDlgItem(CMoversSettingsDlg::ColumnsId));
    };
    OnNextDialog<CRnFSettingsDlg>(movers::SettingsDialog, [&](CRnFSettingsDlg& dialog) {
        EXPECT_FALSE(dialog.GetDlgItem(CMoversSettingsDlg::ColDblClkId)->IsWindowEnabled())
            << "the side rule waits for \"Open List OE\"";
        // The sorted decimal places list keeps its order (index = "LocalPrec").
        auto& decimals = *static_cast<CComboBox*>(dialog.GetDlgItem(CMoversSettingsDlg::DecimalsId));
        std::wstring entries;
        for (int i = 0; i < decimals.GetCount(); ++i) {
            CString entry;
            decimals.GetLBText(i, entry);
            entries += std::wstring(entry.GetString()) + L"|";
        }
        // The position is the stored value: index 0 is 2 places, and index 5 is "Use Global", the
        // choice that takes the global precision.
        EXPECT_EQ(entries, L"2|3|4|5|6|Use Global|");
        for (const Refusal& r : refusals) {
            // The opening text is put back after a refusal, so the next message can come from the
            // next field alone and the final OK isn't blocked.
            CString opening;
            dialog.GetDlgItemText(r.edit, opening);
            dialog.SetDlgItemText(r.edit, r.text);
            EXPECT_EQ(std::wstring(PressOk(dialog).GetString()), r.message) << r.text;
            dialog.SetDlgItemText(r.edit, opening);
        }
        // Spaces around a number are accepted, and 4294967295 is the largest volume that fits in
        // 32 bits.
        dialog.SetDlgItemText(CMoversSettingsDlg::MinPriceId, _T(" 2.5 "));
        dialog.SetDlgItemText(CMoversSettingsDlg::MaxVolumeId, _T("4294967295"));
        columns(dialog)->SetCheck(0, 0);
        Choose(dialog, CMoversSettingsDlg::SchemeId, L"Snow");
        return PressOk(dialog).IsEmpty();
    });
    frame->SendMessage(WM_COMMAND, movers::SettingsCommand);
    // One dialog took four refusals and the final OK, so a refused press neither closed nor
    // reopened it.
    ASSERT_EQ(DialogsShown, 1);
    EXPECT_FLOAT_EQ(view.Filter.MinPrice, 2.5f);
    EXPECT_FLOAT_EQ(view.Filter.MaxPrice, 10000.0f) << "the refused texts left nothing behind";
    // Still the default of 10; the refused "-4" didn't reach the filter.
    EXPECT_EQ(view.Filter.MinVolume, 10u);
    EXPECT_EQ(view.Filter.MaxVolume, 4294967295u);
    EXPECT_EQ(list.GetColumnWidth(0), 0) << "\"Sym\" unmarked";
    // The bound is stored without the spaces it was typed with.
    EXPECT_EQ(std::wstring(GetKey(frame->SectionName, _T("MinPrice")).GetString()), L"2.5");

    // Reopened: "Snow" and "Sym" unmarked; marked again it comes back at 70.
    OnNextDialog<CRnFSettingsDlg>(movers::SettingsDialog, [&](CRnFSettingsDlg& dialog) {
        auto& schemes = *static_cast<CComboBox*>(dialog.GetDlgItem(CMoversSettingsDlg::SchemeId));
        CString scheme;
        schemes.GetLBText(schemes.GetCurSel(), scheme);
        EXPECT_EQ(std::wstring(scheme.GetString()), L"Snow");
        EXPECT_EQ(columns(dialog)->GetCheck(0), 0);
        columns(dialog)->SetCheck(0, 1);
        return PressOk(dialog).IsEmpty();
    });
    frame->SendMessage(WM_COMMAND, movers::SettingsCommand);
    EXPECT_EQ(DialogsShown, 2);
    // Hiding set the width to 0, so there is no former width to return to and the column gets 70.
    EXPECT_EQ(list.GetColumnWidth(0), 70);
}

// Both windows' dialogs: the filter edits and the lists are the skinned
// controls, the double-click choices are the language module's, and a
// fractional price bound keeps the text it was typed with through OK, the
// section and the next opening.
TEST_F(MoversWindow, TheDialogsControlsActionTextsAndFractionalBounds)
{
    // Both windows stay open through the loop, so the cases also show that their sections don't
    // mix.
    CRisersAndFallersFrame* risers = OpenRisersAndFallers();
    COptionsMostActiveFrame* options = OpenMostActive();
    ASSERT_NE(risers, nullptr) << H.LogText();
    ASSERT_NE(options, nullptr) << H.LogText();
    struct Case {
        CFrameWnd* frame;
        CString section;
        const wchar_t* minPrice;
        // These fractions have no exact binary form: as a float 12345.67 is 12345.669921875. The
        // stored text must still be the short one that was typed.
        const wchar_t* maxPrice;
    } cases[] = {
        {risers, risers->SectionName, L"0.1", L"2.3"},
        {options, options->SectionName, L"1.1", L"12345.67"},
    };
    // Kept so that the language switched on for the first dialog can be undone.
    const HINSTANCE english = AfxGetResourceHandle();
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.section).GetString());
        // Filled inside the script and checked after the command, because a fatal ASSERT can't be
        // used in a lambda that returns a value.
        std::vector<std::wstring> actions;
        OnNextDialog<CMoversSettingsDlg>(movers::SettingsDialog, [&](CMoversSettingsDlg& dialog) {
            // The cast looks at the class of the attached C++ object, so a plain edit control in
            // place of the skinned one gives null.
            for (UINT id : {CMoversSettingsDlg::MinPriceId, CMoversSettingsDlg::MaxPriceId,
                            CMoversSettingsDlg::MinVolumeId, CMoversSettingsDlg::MaxVolumeId})
                EXPECT_NE(dynamic_cast<CQelEdit*>(dialog.GetDlgItem(static_cast<int>(id))), nullptr) << id;
            for (UINT id : {CMoversSettingsDlg::SchemeId, CMoversSettingsDlg::DoubleClickId,
                            CMoversSettingsDlg::DecimalsId, CMoversSettingsDlg::RefreshId})
                EXPECT_NE(dynamic_cast<CQelCombo*>(dialog.GetDlgItem(static_cast<int>(id))), nullptr) << id;
            auto& list = *static_cast<CComboBox*>(dialog.GetDlgItem(CMoversSettingsDlg::DoubleClickId));
            for (int i = 0; i < list.GetCount(); ++i) {
                CString entry;
                list.GetLBText(i, entry);
                actions.push_back(entry.GetString());
            }
            dialog.SetDlgItemText(CMoversSettingsDlg::MinPriceId, c.minPrice);
            dialog.SetDlgItemText(CMoversSettingsDlg::MaxPriceId, c.maxPrice);
            return PressOk(dialog).IsEmpty();
        });
        DWORD error = 0;
        // The module is switched before the command because the dialog loads its texts while it is
        // being created.
        ASSERT_TRUE(SelectResourceModule(1, error)) << error;
        c.frame->SendMessage(WM_COMMAND, movers::SettingsCommand);
        // Put back at once so that the second opening and the next case run in the starting
        // language.
        AfxSetResourceHandle(english);
        // Checked as an ASSERT because the next two lines index into the vector.
        ASSERT_EQ(actions.size(), 8u);
        EXPECT_EQ(actions[1], L"Definir simbolo de link");
        EXPECT_EQ(actions[6], L"Abrir Grafico");
        EXPECT_EQ(std::wstring(GetKey(c.section, _T("MinPrice")).GetString()), c.minPrice);
        EXPECT_EQ(std::wstring(GetKey(c.section, _T("MaxPrice")).GetString()), c.maxPrice);

        CString shownMin, shownMax;
        OnNextDialog<CMoversSettingsDlg>(movers::SettingsDialog, [&](CMoversSettingsDlg& dialog) {
            dialog.GetDlgItemText(CMoversSettingsDlg::MinPriceId, shownMin);
            dialog.GetDlgItemText(CMoversSettingsDlg::MaxPriceId, shownMax);
            // This opening is for reading the texts; false ends it as Cancel, so nothing is
            // applied.
            return false;
        });
        c.frame->SendMessage(WM_COMMAND, movers::SettingsCommand);
        // The full round trip: typed text to number, to the section, and back to the same text in
        // a new dialog.
        EXPECT_EQ(std::wstring(shownMin.GetString()), c.minPrice);
        EXPECT_EQ(std::wstring(shownMax.GetString()), c.maxPrice);
    }
}

} // namespace
