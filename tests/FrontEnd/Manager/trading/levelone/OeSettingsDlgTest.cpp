// "Level I Order Entry Settings": the window's values in and out through
// "&Local Order Entry Settings...", the OK checks in order with their focus,
// the stop lists by the station's rights, the idle enabling, "Set to
// Global", the account and destination lists, and oe-settings.png.
#include "LevelOneFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "FrontEnd/Manager/trading/ticket/OeSettingsDlg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/Skin.h"

#include <functional>

namespace {

using namespace levelone_test;

constexpr UINT LocalOeSettingsCommand = 32906;
const CString Caption = _T("Level I Order Entry Settings");

class OeSettings : public LevelOneFormTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first. The answers and box records are then emptied, because the
        // tests count boxes exactly and one left from earlier would be taken for a refusal of this
        // dialog.
        LevelOneFormTest::SetUp();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        LevelOneFormTest::TearDown();
    }

    CLevelOneFrame* Open()
    {
        // A failed login ends here without waiting for the account. The wait matters because the
        // dialog's account list is tested with DEMO accounts, and the window must not be opened
        // before the first of them is in the cache. Callers get null on failure and must assert on
        // it.
        if (!LogIn() || !H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A1") != nullptr; }))
            return nullptr;
        CLevelOneFrame* frame = OpenFromMenu();
        // A side to open into and prices, whatever the window's section held.
        if (frame != nullptr) {
            frame->OrderSettings.FlatPrice = _T("Long");
            frame->OrderSettings.BuyPrice = _T("(Ask)");
            frame->OrderSettings.SellPrice = _T("(Bid)");
        }
        return frame;
    }

    // Runs the window's command; the dialog is shown modeless for `act`,
    // which ends it (OK or Cancel) or leaves it open. The command's result
    // is OK when the dialog closed with OK.
    void RunCommand(CLevelOneFrame& frame, const std::function<void(COeSettingsDlg&)>& act)
    {
        // The hook holds references to `act` and `frame`, which live only as long as this call. It
        // is installed just before the command and removed right after it, so no later dialog can
        // run a callback whose captures are gone.
        H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
            auto* settings = dynamic_cast<COeSettingsDlg*>(dialog);
            // A dialog of another class, or one that cannot be created, counts as cancelled. `act`
            // does not run then, so expectations inside the callback are skipped and only checks
            // made after RunCommand can notice.
            if (settings == nullptr || !settings->Create(COeSettingsDlg::IDD, &frame))
                return IDCANCEL;
            settings->ShowWindow(SW_SHOW);
            // MFC's modal loop sends WM_KICKIDLE when it runs out of messages. No such loop runs
            // here, so the message is sent by hand; the enabling of the controls would otherwise
            // not be up to date when `act` starts.
            settings->SendMessage(WM_KICKIDLE);
            // Reset for each dialog, since one test may run the command many times. A callback
            // that cancels, or leaves the dialog open, never touches the flag and so yields
            // IDCANCEL.
            m_endedWithOk = false;
            act(*settings);
            const INT_PTR result = m_endedWithOk ? IDOK : IDCANCEL;
            // The handle is tested because `act` may already have destroyed the dialog, for
            // instance by destroying the frame that is its parent. A dialog that was merely ended
            // is hidden but still exists, and is destroyed here.
            if (settings->GetSafeHwnd() != nullptr)
                settings->DestroyWindow();
            return result;
        };
        frame.SendMessage(WM_COMMAND, LocalOeSettingsCommand);
        H.Global->ModalDialogHook = nullptr;
    }
    // OK pressed; true when the dialog closed. A refusal's box is answered
    // and kept for TakeMessageBoxRecords.
    bool PressOk(COeSettingsDlg& dialog)
    {
        // The answer is queued before the click, since a refusal's box opens while SendMessage is
        // still running. It is cleared afterwards because an accepted dialog shows no box and
        // would leave the answer for a later one.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        qel::gui::ClearMessageBoxAnswers();
        // EndDialog on a dialog created modeless hides the window but does not destroy it, so
        // being hidden is the sign that OK was accepted. A refused dialog is still visible.
        m_endedWithOk = !dialog.IsWindowVisible();
        return m_endedWithOk;
    }
    // OK pressed where every check should pass.
    void PressOkExpectingNoRefusal(COeSettingsDlg& dialog)
    {
        // A refusal's text is added to the failure output, so a broken check shows which rule
        // stopped the dialog and not just that it stayed open.
        EXPECT_TRUE(PressOk(dialog));
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            ADD_FAILURE() << "refused: " << CStringA(box.text).GetString();
    }

    static CString Text(CWnd& dialog, UINT id)
    {
        CString text;
        dialog.GetDlgItem(static_cast<int>(id))->GetWindowText(text);
        return text;
    }
    static void SetText(CWnd& dialog, UINT id, LPCTSTR text) { dialog.GetDlgItem(static_cast<int>(id))->SetWindowText(text); }
    static CComboBox& List(CWnd& dialog, UINT id) { return *static_cast<CComboBox*>(dialog.GetDlgItem(static_cast<int>(id))); }
    // The result is empty both when nothing is selected and when the selected entry is the empty
    // one. Tests that must tell these apart look at GetCurSel, which is -1 only for no selection.
    static CString Selected(CWnd& dialog, UINT id)
    {
        CComboBox& box = List(dialog, id);
        CString text;
        if (box.GetCurSel() >= 0)
            box.GetLBText(box.GetCurSel(), text);
        return text;
    }
    // A text that is not in the list makes FindStringExact return -1, and SetCurSel(-1) then
    // clears the selection. SetCurSel sends no CBN_SELCHANGE, so a handler for the user's choice
    // does not run.
    static void Select(CWnd& dialog, UINT id, LPCTSTR text)
    {
        CComboBox& box = List(dialog, id);
        box.SetCurSel(box.FindStringExact(-1, text));
    }
    static std::vector<CString> Items(CWnd& dialog, UINT id) { return LevelOneFormTest::Items(List(dialog, id)); }
    static bool Enabled(CWnd& dialog, UINT id) { return dialog.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }
    static void Check(CWnd& dialog, UINT id, bool on) { dialog.CheckDlgButton(static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED); }
    // A valid dialog: every check passes.
    static void FillValid(COeSettingsDlg& dialog)
    {
        // These values are the common starting point of the refusal cases, which then spoil one or
        // two of them. The closing quantity is 50 with "%", inside the 1 to 100 range. Account,
        // destination and stops are left as the dialog loaded them.
        SetText(dialog, IDC_OES_QTY_TO_OPEN, _T("200"));
        Select(dialog, IDC_OES_FLAT_PRICE, _T("Long"));
        SetText(dialog, IDC_OES_QTY_TO_INC, _T("300"));
        SetText(dialog, IDC_OES_QTY_TO_CLOSE, _T("50"));
        Select(dialog, IDC_OES_CLOSE_UNIT, _T("%"));
        Select(dialog, IDC_OES_PREFILL, _T("Qty if increasing pos"));
        SetText(dialog, IDC_OES_LISTED, _T(""));
        SetText(dialog, IDC_OES_OTC, _T(""));
        // The price fields are compound controls with a combo and a spin inside. The text goes to
        // the inner combo, not to the control that carries the dialog id.
        dialog.BuyPriceCombo.m_combo.SetWindowText(_T("(Ask)"));
        dialog.SellPriceCombo.m_combo.SetWindowText(_T("(Bid)"));
    }
    // The station's risk level letter and S-STP rights.
    void SetStation(wchar_t riskLevel, bool stopRight, bool serverStop)
    {
        // Only the bits concerned are changed and the other features stay as the login left them.
        // A risk level of 0 clears the flag as well as the letter, so a case does not inherit the
        // level of the one before. Call this before RunCommand: the stop lists are expected to
        // show the rights held when the dialog opens.
        CStationCfg& station = H.Global->StationCfg;
        station.Features3 = riskLevel != 0 ? (station.Features3 | CStationCfg::LiteModeFlag)
                                           : (station.Features3 & ~CStationCfg::LiteModeFlag);
        station.LiteMode = riskLevel;
        station.Features = stopRight ? (station.Features | 0x100) : (station.Features & ~0x100u);
        H.Global->ServerStop = serverStop;
    }
    static std::string PngPath(const char* name)
    {
        // The picture goes next to the test program. For a path "/out/tests" the last slash is at
        // 4, substr(0, 5) gives "/out/", and the name is appended. With no slash, npos + 1 wraps
        // to 0 and the bare name is returned.
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        return folder.substr(0, folder.rfind('/') + 1) + name;
    }

    // Written by PressOk and read by the hook in RunCommand once the callback is done; this is how
    // a press of OK reaches the command's result.
    bool m_endedWithOk = false;
};

// The table holds one broken field per row, applied on top of FillValid, so the box that appears
// can only come from that field. The last row breaks two fields to show which check runs first.
TEST_F(OeSettings, OkRefusesTheFirstFaultInOrderAndFocusesItsField)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    struct Case {
        const char* what;
        std::function<void(COeSettingsDlg&)> spoil;
        const wchar_t* text;
        UINT focus;
    };
    // The percent rows rely on FillValid's "%" unit and try both sides of the range, 0 and 101.
    // The zero row for shares changes the unit too, because the message depends on it. The
    // "balance" row shows that the word is matched with its case; in lower case it is treated as a
    // quantity that is not above zero.
    const Case cases[] = {
        {"no quantity to open is the data exchange's", [](COeSettingsDlg& d) { SetText(d, IDC_OES_QTY_TO_OPEN, _T("")); },
         L"Enter an integer.", IDC_OES_QTY_TO_OPEN},
        {"quantity to open 0", [](COeSettingsDlg& d) { SetText(d, IDC_OES_QTY_TO_OPEN, _T("0")); },
         L"Default quantity to open position must be greater than zero.", IDC_OES_QTY_TO_OPEN},
        {"0 shares to close",
         [](COeSettingsDlg& d) {
             SetText(d, IDC_OES_QTY_TO_CLOSE, _T("0"));
             Select(d, IDC_OES_CLOSE_UNIT, _T("shares"));
         },
         L"Default quantity to close position must be greater than zero.", IDC_OES_QTY_TO_CLOSE},
        {"0 percent", [](COeSettingsDlg& d) { SetText(d, IDC_OES_QTY_TO_CLOSE, _T("0")); },
         L"Default percent quantity to close position must be between 1 and 100.", IDC_OES_QTY_TO_CLOSE},
        {"101 percent", [](COeSettingsDlg& d) { SetText(d, IDC_OES_QTY_TO_CLOSE, _T("101")); },
         L"Default percent quantity to close position must be between 1 and 100.", IDC_OES_QTY_TO_CLOSE},
        {"\"balance\" is not \"Balance\"", [](COeSettingsDlg& d) { SetText(d, IDC_OES_QTY_TO_INC, _T("balance")); },
         L"Default quantity to increase position must be greater than zero.", IDC_OES_QTY_TO_INC},
        {"increasing 0", [](COeSettingsDlg& d) { SetText(d, IDC_OES_QTY_TO_INC, _T("0")); },
         L"Default quantity to increase position must be greater than zero.", IDC_OES_QTY_TO_INC},
        {"no prefill choice", [](COeSettingsDlg& d) { List(d, IDC_OES_PREFILL).SetCurSel(-1); },
         L"Please select a default quantity if not flat.", IDC_OES_PREFILL},
        {"no side to open into", [](COeSettingsDlg& d) { List(d, IDC_OES_FLAT_PRICE).SetCurSel(-1); },
         L"Please select a default position to open into.", IDC_OES_FLAT_PRICE},
        {"listed preference with a dash", [](COeSettingsDlg& d) { SetText(d, IDC_OES_LISTED, _T("AB-1")); },
         L"Preference can only contain alphanumeric characters.", IDC_OES_LISTED},
        {"OTC preference with a blank", [](COeSettingsDlg& d) { SetText(d, IDC_OES_OTC, _T("AB 1")); },
         L"Preference can only contain alphanumeric characters.", IDC_OES_OTC},
        {"blank buy price", [](COeSettingsDlg& d) { d.BuyPriceCombo.m_combo.SetWindowText(_T("  ")); },
         L"Please select a default Buy price.", IDC_OES_BUY_PRICE},
        {"empty sell price", [](COeSettingsDlg& d) { d.SellPriceCombo.m_combo.SetWindowText(_T("")); },
         L"Please select a default Sell price.", IDC_OES_SELL_PRICE},
        {"the earliest of two faults",
         [](COeSettingsDlg& d) {
             // Faults in the last and the first field together: the sell price is emptied first,
             // yet the box must speak of the quantity to open. The order of the checks decides,
             // not the order of the edits.
             d.SellPriceCombo.m_combo.SetWindowText(_T(""));
             SetText(d, IDC_OES_QTY_TO_OPEN, _T("0"));
         },
         L"Default quantity to open position must be greater than zero.", IDC_OES_QTY_TO_OPEN},
    };
    // A copy, not a reference, since it has to keep the values from before the refused dialogs.
    const LevelOneOrderSettings before = frame->OrderSettings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunCommand(*frame, [&](COeSettingsDlg& dialog) {
            FillValid(dialog);
            c.spoil(dialog);
            EXPECT_FALSE(PressOk(dialog)) << "the dialog stays open";
            const auto boxes = qel::gui::TakeMessageBoxRecords();
            // A fatal assertion in the lambda leaves only the lambda. RunCommand still destroys
            // the dialog and the loop goes on with the next case.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, CString(c.text));
            CWnd* focus = CWnd::GetFocus();
            CWnd* field = dialog.GetDlgItem(static_cast<int>(c.focus));
            ASSERT_NE(focus, nullptr);
            // For the price fields the focus lands on a window inside the compound control, so a
            // child of the field counts as well as the field itself.
            EXPECT_TRUE(focus == field || field->IsChild(focus)) << "the focus is on the field at fault";
            // The empty quantity is caught by MFC's data exchange before the dialog's own checks,
            // and that box is MFC's, so caption and icon are compared only for the others.
            if (boxes[0].text != CString(_T("Enter an integer."))) {
                EXPECT_EQ(boxes[0].caption, Caption);
                EXPECT_NE(boxes[0].type & MB_ICONWARNING, 0u);
            }
        });
    }
    EXPECT_EQ(frame->OrderSettings.QtyToOpen, before.QtyToOpen) << "a refused dialog changes nothing";

    // The untouched base values must be accepted. Without this, a fault in FillValid itself could
    // be behind the refusals above.
    RunCommand(*frame, [&](COeSettingsDlg& dialog) {
        FillValid(dialog);
        PressOkExpectingNoRefusal(dialog);
    });
    EXPECT_EQ(frame->OrderSettings.QtyToOpen, 200);
}

TEST_F(OeSettings, OkTakesTheValuesBackIntoTheWindowAndTheyShowAgain)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    SetStation(0, true, true);
    // A positive closing quantity is a percentage, so 50 must show as "50" with "%", and a false
    // QtyIsClose as "Qty if increasing pos". Both are changed in the dialog, so the values read
    // back cannot be the old ones.
    frame->OrderSettings.QtyToClose = 50;
    frame->OrderSettings.QtyIsClose = false;
    frame->UpdatePrice = false;
    RunCommand(*frame, [&](COeSettingsDlg& dialog) {
        EXPECT_EQ(Selected(dialog, IDC_OES_CLOSE_UNIT), CString(_T("%")));
        EXPECT_EQ(Selected(dialog, IDC_OES_PREFILL), CString(_T("Qty if increasing pos")));
        FillValid(dialog);
        // 500 is valid only together with "shares", since as a percentage it would exceed 100.
        // Both controls are set before OK, which judges the pair.
        SetText(dialog, IDC_OES_QTY_TO_CLOSE, _T("500"));
        Select(dialog, IDC_OES_CLOSE_UNIT, _T("shares"));
        Select(dialog, IDC_OES_PREFILL, _T("Qty if closing pos"));
        Select(dialog, IDC_OES_FLAT_PRICE, _T("Short"));
        SetText(dialog, IDC_OES_QTY_TO_INC, _T("Balance"));
        Check(dialog, IDC_OES_PRICE_DEF, true);
        Check(dialog, IDC_OES_PRICE_AS_NUM, true);
        Check(dialog, IDC_OES_UPDATE_PRICE, true);
        dialog.BuyPriceCombo.m_combo.SetWindowText(_T("(Ask) + .05"));
        dialog.SellPriceCombo.m_combo.SetWindowText(_T("(Bid) - .1"));
        // The idle cycle decides from "Price" and the price texts whether the stop lists are
        // enabled, and clears the stop of a plain price. It runs after those are set and before
        // the stops are chosen.
        dialog.SendMessage(WM_KICKIDLE);
        Select(dialog, IDC_OES_BUY_STOP, _T("S-STP"));
        Select(dialog, IDC_OES_SELL_STOP, _T(""));
        SetText(dialog, IDC_OES_LISTED, _T("ABC1"));
        SetText(dialog, IDC_OES_OTC, _T("XYZ"));
        Select(dialog, IDC_OES_ACCOUNT, _T("DEMO-A2"));
        Select(dialog, IDC_OES_DEST, _T(""));
        PressOkExpectingNoRefusal(dialog);
    });
    const LevelOneOrderSettings& s = frame->OrderSettings;
    EXPECT_EQ(s.QtyToOpen, 200);
    // One integer holds quantity and unit: 50 means 50 percent, -500 means 500 shares. The dialog
    // shows the amount without its sign and puts the unit in the list beside it.
    EXPECT_EQ(s.QtyToClose, -500) << "shares are stored negative";
    EXPECT_EQ(s.QtyToInc, -1) << "\"Balance\"";
    EXPECT_TRUE(s.QtyIsClose);
    EXPECT_EQ(s.FlatPrice, CString(_T("Short")));
    // The price text is split on OK: "(Ask) + .05" becomes the name "(Ask)" and the increment
    // 0.05, and "(Bid) - .1" becomes "(Bid)" and -0.1. On reopening the two are joined again into
    // the same text.
    EXPECT_EQ(s.BuyPrice, CString(_T("(Ask)")));
    EXPECT_NEAR(s.BuyInc, 0.05, 1e-10);
    EXPECT_EQ(s.SellPrice, CString(_T("(Bid)")));
    EXPECT_NEAR(s.SellInc, -0.1, 1e-10);
    EXPECT_EQ(s.BuyStp, 2);
    EXPECT_EQ(s.SellStp, 0);
    EXPECT_TRUE(s.PriceDef);
    EXPECT_TRUE(frame->PriceAsNum);
    EXPECT_TRUE(frame->UpdatePrice);
    EXPECT_EQ(s.DefListed, CString(_T("ABC1")));
    EXPECT_EQ(s.DefOtc, CString(_T("XYZ")));
    EXPECT_EQ(frame->DefAcct, CString(_T("DEMO-A2")));
    EXPECT_EQ(frame->DefDest, CString());

    // Opened again: the stored values, the closing quantity in shares.
    RunCommand(*frame, [&](COeSettingsDlg& dialog) {
        EXPECT_EQ(Text(dialog, IDC_OES_QTY_TO_CLOSE), CString(_T("500")));
        EXPECT_EQ(Selected(dialog, IDC_OES_CLOSE_UNIT), CString(_T("shares")));
        EXPECT_EQ(Text(dialog, IDC_OES_QTY_TO_INC), CString(_T("Balance")));
        EXPECT_EQ(Selected(dialog, IDC_OES_PREFILL), CString(_T("Qty if closing pos")));
        EXPECT_EQ(Selected(dialog, IDC_OES_FLAT_PRICE), CString(_T("Short")));
        CString buy;
        dialog.BuyPriceCombo.m_combo.GetWindowText(buy);
        EXPECT_EQ(buy, CString(_T("(Ask) + .05")));
        EXPECT_EQ(Selected(dialog, IDC_OES_BUY_STOP), CString(_T("S-STP")));
        EXPECT_EQ(Selected(dialog, IDC_OES_ACCOUNT), CString(_T("DEMO-A2")));
        // The index is compared because Selected would return an empty text for no selection too.
        // Entry 0 is "*", entry 1 the empty destination.
        EXPECT_EQ(List(dialog, IDC_OES_DEST).GetCurSel(), 1) << "the empty destination";
        EXPECT_EQ(Text(dialog, IDC_OES_LISTED), CString(_T("ABC1")));
        // Cancel leaves the window alone, whatever the dialog holds.
        SetText(dialog, IDC_OES_QTY_TO_OPEN, _T("999"));
        // PressOk is not used, so the result stays IDCANCEL, and the 999 typed just before must
        // not reach the window.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    EXPECT_EQ(frame->OrderSettings.QtyToOpen, 200);
}

TEST_F(OeSettings, StopListsFollowTheRiskLevelAndTheStopRights)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    struct Case {
        const char* what;
        wchar_t risk;
        bool right, server;
        std::vector<CString> want;
    };
    // "S-STP" is offered where both the station's right and the server's permission are given; the
    // second row lacks only the latter. "STP" is missing on the 'L' rows and present on 'T' and
    // with no level. The empty entry heads each list.
    const Case cases[] = {
        {"'L' with S-STP", L'L', true, true, {_T(""), _T("S-STP")}},
        {"'L' without the server's permission", L'L', true, false, {_T("")}},
        {"'T' with S-STP", L'T', true, true, {_T(""), _T("STP"), _T("S-STP")}},
        {"no risk level, no right", 0, false, true, {_T(""), _T("STP")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetStation(c.risk, c.right, c.server);
        RunCommand(*frame, [&](COeSettingsDlg& dialog) {
            EXPECT_EQ(Items(dialog, IDC_OES_BUY_STOP), c.want);
            EXPECT_EQ(Items(dialog, IDC_OES_SELL_STOP), c.want);
        });
    }

    // On an 'L' station a stored "STP" selects nothing and reads -1 after
    // OK; "S-STP" stores 2.
    SetStation(L'L', true, true);
    frame->OrderSettings.BuyStp = 1;
    frame->OrderSettings.SellStp = 2;
    frame->OrderSettings.BuyPrice = _T("(Ask)");
    frame->OrderSettings.SellPrice = _T("(Bid)");
    frame->OrderSettings.PriceDef = true;
    RunCommand(*frame, [&](COeSettingsDlg& dialog) {
        EXPECT_EQ(List(dialog, IDC_OES_BUY_STOP).GetCurSel(), -1);
        EXPECT_EQ(Selected(dialog, IDC_OES_SELL_STOP), CString(_T("S-STP")));
        PressOkExpectingNoRefusal(dialog);
    });
    // The stored number is not the position in the list. Here the list is "", "S-STP", so "S-STP"
    // is at index 1 yet stores 2, the same value as on a station that also offers "STP". Storing
    // the index would turn it into "STP" elsewhere.
    EXPECT_EQ(frame->OrderSettings.BuyStp, -1);
    EXPECT_EQ(frame->OrderSettings.SellStp, 2);
}

TEST_F(OeSettings, TheIdleCycleEnablesByPriceAndClearsTheStopOfAPlainPrice)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    SetStation(0, true, true);
    frame->OrderSettings.BuyStp = 1;
    frame->OrderSettings.SellStp = 1;
    frame->OrderSettings.BuyPrice = _T("(Ask)");
    frame->OrderSettings.SellPrice = _T("(Bid)");
    RunCommand(*frame, [&](COeSettingsDlg& dialog) {
        // With "Price" unchecked the whole price group is disabled, but the chosen stop must
        // survive. Disabling alone does not clear a selection; a plain price does.
        Check(dialog, IDC_OES_PRICE_DEF, false);
        dialog.SendMessage(WM_KICKIDLE);
        EXPECT_FALSE(Enabled(dialog, IDC_OES_PRICE_AS_NUM));
        EXPECT_FALSE(Enabled(dialog, IDC_OES_UPDATE_PRICE));
        EXPECT_FALSE(Enabled(dialog, IDC_OES_BUY_PRICE));
        EXPECT_FALSE(dialog.SellPriceCombo.m_spin.IsWindowEnabled());
        EXPECT_FALSE(Enabled(dialog, IDC_OES_BUY_STOP));
        EXPECT_EQ(Selected(dialog, IDC_OES_BUY_STOP), CString(_T("STP"))) << "disabled, kept";

        Check(dialog, IDC_OES_PRICE_DEF, true);
        Check(dialog, IDC_OES_PRICE_AS_NUM, false);
        dialog.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(Enabled(dialog, IDC_OES_PRICE_AS_NUM));
        EXPECT_FALSE(Enabled(dialog, IDC_OES_UPDATE_PRICE)) << "needs the number display too";
        EXPECT_TRUE(Enabled(dialog, IDC_OES_BUY_PRICE));
        EXPECT_TRUE(Enabled(dialog, IDC_OES_BUY_STOP));

        Check(dialog, IDC_OES_PRICE_AS_NUM, true);
        // "12.50" names no quote such as (Ask), so the idle cycle disables the buy stop and drops
        // its "STP". The sell side still holds "(Bid)" and must stay enabled, which shows that the
        // two sides are judged separately.
        dialog.BuyPriceCombo.m_combo.SetWindowText(_T("12.50"));
        dialog.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(Enabled(dialog, IDC_OES_UPDATE_PRICE));
        EXPECT_FALSE(Enabled(dialog, IDC_OES_BUY_STOP)) << "a plain number takes no stop";
        EXPECT_EQ(List(dialog, IDC_OES_BUY_STOP).GetCurSel(), -1);
        EXPECT_TRUE(Enabled(dialog, IDC_OES_SELL_STOP));

        // A named price with an increment takes a stop again. Only the enabling is checked here,
        // not which stop is selected.
        dialog.BuyPriceCombo.m_combo.SetWindowText(_T("(Last) - .02"));
        dialog.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(Enabled(dialog, IDC_OES_BUY_STOP));
    });
}

TEST_F(OeSettings, SetToGlobalTakesTheProgramDefaultsAndEmptiesThePreferences)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CSettings& global = H.Global->Settings;
    // The defaults differ from what the window holds, and they use the special stored forms: -300
    // for 300 shares and -1 for "Balance".
    global.QtyToOpen = 700;
    global.QtyToClose = -300;
    global.QtyToInc = -1;
    global.QtyIsClose = true;
    global.FlatPrice = _T("Short");
    global.BuyPrice = _T("(Last)");
    global.BuyInc = 0.02;
    global.SellPrice = _T("(Bid)");
    global.SellInc = 0;
    global.PriceAsNum = false;
    global.PriceDef = true;
    // These window values are set so that the button has something to replace: the preferences
    // must become empty, account and destination "*", and the price update unchecked.
    frame->OrderSettings.DefListed = _T("LST");
    frame->OrderSettings.DefOtc = _T("OTC");
    frame->DefAcct = _T("DEMO-A1");
    frame->DefDest = _T("");
    frame->UpdatePrice = true;
    RunCommand(*frame, [&](COeSettingsDlg& dialog) {
        // The message carries the button's handle in LPARAM, as the WM_COMMAND of a real click
        // does.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OES_SET_GLOBAL, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_OES_SET_GLOBAL)->GetSafeHwnd()));
        EXPECT_EQ(Text(dialog, IDC_OES_QTY_TO_OPEN), CString(_T("700")));
        EXPECT_EQ(Text(dialog, IDC_OES_QTY_TO_CLOSE), CString(_T("300")));
        EXPECT_EQ(Selected(dialog, IDC_OES_CLOSE_UNIT), CString(_T("shares")));
        EXPECT_EQ(Text(dialog, IDC_OES_QTY_TO_INC), CString(_T("Balance")));
        EXPECT_EQ(Selected(dialog, IDC_OES_PREFILL), CString(_T("Qty if closing pos")));
        EXPECT_EQ(Selected(dialog, IDC_OES_FLAT_PRICE), CString(_T("Short")));
        CString buy;
        dialog.BuyPriceCombo.m_combo.GetWindowText(buy);
        EXPECT_EQ(buy, CString(_T("(Last) + .02")));
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_OES_PRICE_AS_NUM), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_OES_UPDATE_PRICE), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(Text(dialog, IDC_OES_LISTED), CString());
        EXPECT_EQ(Text(dialog, IDC_OES_OTC), CString());
        EXPECT_EQ(Selected(dialog, IDC_OES_ACCOUNT), CString(_T("*")));
        EXPECT_EQ(Selected(dialog, IDC_OES_DEST), CString(_T("*")));
        PressOkExpectingNoRefusal(dialog);
    });
    // The window is compared after OK, so this covers the way back too: the 300 shares shown in
    // the dialog are stored as -300 again.
    EXPECT_EQ(frame->OrderSettings.QtyToClose, -300);
    EXPECT_EQ(frame->OrderSettings.DefListed, CString());
    EXPECT_EQ(frame->DefAcct, CString(_T("*")));
    EXPECT_EQ(frame->DefDest, CString(_T("*")));
    EXPECT_FALSE(frame->UpdatePrice);
}

TEST_F(OeSettings, TheListsOfferTheTradersAccountsAndTheStockDestinations)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // The station's own destinations must have arrived before the list is emptied; records coming
    // in later would mix with those of the test.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->FindPropDest(_T("NSDQ"), _T('E')) != nullptr; })) << H.LogText();
    // The cache owns its records.
    auto& list = H.Global->Cache.m_listPropDest;
    while (!list.IsEmpty())
        delete list.RemoveHead();
    struct Dest { const char* name; char instrument; char type; bool available; };
    // Each record that must be left out fails for one reason: OPTX by its instrument, ALGO by its
    // type, OFF by not being available. The "*" record must not add a second "*", and FXD shows
    // that instrument 'X' is accepted.
    const Dest dests[] = {
        {"NSDQ", 'E', 'E', true}, {"OPTX", 'O', 'E', true}, {"ALGO", 'E', 'A', true},
        {"OFF", 'E', 'E', false}, {"*", 'E', 'E', true}, {"FXD", 'X', 'E', true},
    };
    for (const Dest& d : dests) {
        // The record is handed over to the cache's list and must not be deleted here.
        auto* record = new CPropDestItemEx;
        record->Dest = d.name;
        record->Instrument = d.instrument;
        record->Type = d.type;
        record->View = d.available;
        list.AddTail(record);
    }
    // A default no list offers now (an account not loaded yet) is kept.
    frame->DefAcct = _T("LATE-ACCT");
    frame->DefDest = _T("*");
    RunCommand(*frame, [&](COeSettingsDlg& dialog) {
        const std::vector<CString> accounts = Items(dialog, IDC_OES_ACCOUNT);
        // Fatal, because the lines below index the first two entries and sort-check from the
        // third; a shorter list would be read past its end.
        ASSERT_GE(accounts.size(), 4u);
        EXPECT_EQ(accounts[0], CString(_T("*")));
        EXPECT_EQ(accounts[1], CString());
        EXPECT_TRUE(std::is_sorted(accounts.begin() + 2, accounts.end()));
        EXPECT_NE(std::find(accounts.begin(), accounts.end(), CString(_T("DEMO-A1"))), accounts.end());
        EXPECT_EQ(Selected(dialog, IDC_OES_ACCOUNT), CString(_T("LATE-ACCT")));
        // The destinations keep the order of their records: NSDQ stays before FXD, unlike the
        // accounts, which are sorted after the first two entries.
        EXPECT_EQ(Items(dialog, IDC_OES_DEST), (std::vector<CString>{_T("*"), _T(""), _T("NSDQ"), _T("FXD")}));
        EXPECT_EQ(Selected(dialog, IDC_OES_DEST), CString(_T("*")));
        PressOkExpectingNoRefusal(dialog);
    });
    EXPECT_EQ(frame->DefAcct, CString(_T("LATE-ACCT")));
}

TEST_F(OeSettings, TheDialogIsPictured)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    SetStation(0, true, true);
    frame->OrderSettings.QtyToOpen = 500;
    frame->OrderSettings.QtyToClose = -200;
    frame->OrderSettings.QtyToInc = -1;
    frame->OrderSettings.FlatPrice = _T("Long");
    frame->OrderSettings.BuyPrice = _T("(Ask)");
    frame->OrderSettings.BuyInc = 0.05;
    frame->OrderSettings.SellPrice = _T("(Bid)");
    frame->OrderSettings.BuyStp = 1;
    frame->OrderSettings.PriceDef = true;
    frame->OrderSettings.DefListed = _T("ARCA");
    frame->DefAcct = _T("DEMO-A1");
    RunCommand(*frame, [&](COeSettingsDlg& dialog) {
        // The price fields sit in the tab order after "Price" and after the
        // buy stop list.
        const auto within = [](CWnd* control, CWnd& field) {
            return control != nullptr && (control == &field || field.IsChild(control));
        };
        EXPECT_TRUE(within(dialog.GetNextDlgTabItem(dialog.GetDlgItem(IDC_OES_PRICE_DEF)), dialog.BuyPriceCombo));
        EXPECT_TRUE(within(dialog.GetNextDlgTabItem(dialog.GetDlgItem(IDC_OES_BUY_STOP)), dialog.SellPriceCombo));
        dialog.CenterWindow();
        dialog.SendMessage(WM_KICKIDLE);
        // Pending messages, painting among them, are handled before the picture is taken, so that
        // it shows the state after the idle cycle.
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), qel::Utf8ToWide(PngPath("oe-settings.png").c_str())));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(dialog.GetSafeHwnd()), 0) << "the display shows the dialog as drawn";
        }
    });
}

} // namespace

// A shutdown that closes the window while its dialog is up: OK then writes
// nothing into the window that is gone.
TEST_F(OeSettings, AWindowClosedWhileItsDialogIsUpIsLeftAlone)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // The id is read while the window still exists. Afterwards the frame pointer must not be used,
    // and the lookup by id is the way to ask whether the window is still there.
    const int id = CGlobal::FrameIdOf(frame);
    RunCommand(*frame, [&](COeSettingsDlg& dialog) {
        FillValid(dialog);
        PressOkExpectingNoRefusal(dialog);
        // The frame goes after OK was accepted but before its command handler has got the result.
        // The handler then resumes with IDOK for a window that no longer exists. The dialog,
        // created with the frame as parent, is destroyed along with it.
        frame->DestroyWindow();
    });
    qel::gui::PumpPending();
    EXPECT_EQ(H.Global->FindFrameById(id), nullptr);
    CLevelOneFrame* next = OpenFromMenu();
    ASSERT_NE(next, nullptr) << "the program goes on";
}
