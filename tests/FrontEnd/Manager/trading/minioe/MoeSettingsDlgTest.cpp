// The mini order entry window's two settings dialogs: the order defaults
// (220) in and out through "&Local Order Entry Settings...", its OK checks
// with their texts and focus, the idle enabling and label colours, and the
// colours dialog (155) through "&Settings..."; both grabbed to PNG.
#include "MiniOeFixture.h"

#include "../ModelessDialogRun.h"

#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/minioe/MiniOeIds.h"
#include "FrontEnd/Manager/trading/minioe/MoeOeSettingsDlg.h"
#include "FrontEnd/Manager/trading/minioe/MoeSettingsDlg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"

#include <functional>

namespace {

using namespace minioe_test;

// Run hands these ids to the view as the command that opens a dialog. They are written as plain
// numbers, so they have to stay equal to the ids the view answers to.
constexpr UINT LocalOeSettingsCommand = 33145;
constexpr UINT ColoursCommand = 32785;

// Each test follows one pattern: Open gives a window with known values, Run shows a dialog and
// lets a lambda read or edit it, and the checks after Run read the view to see what OK wrote back.
class MoeDialogs : public MiniOeWindow {
protected:
    // Gives null when the login fails or no window opens, so a test has to assert on the result
    // before it uses the view.
    CMiniOeFrame* Open()
    {
        if (!LogInWithAccounts())
            return nullptr;
        CMiniOeFrame* frame = OpenMini();
        if (frame != nullptr) {
            // Ini later reads from the section of this name, so it has to be set before a dialog's
            // OK saves anything.
            frame->SectionName = _T("MiniOe-1");
            CMiniOeView& view = *frame->View();
            // The sign of the closing quantity carries its unit: -300 is shown as "300" with
            // "shares", while a positive 40 is shown as "40" with "%". An increasing quantity of
            // -1 is shown as the word "Balance".
            view.m_nQtyToOpen = 200;
            view.m_nQtyToClose = -300;
            view.m_nQtyToInc = -1;
            // True selects the rule "Qty if closing pos", false "Qty if increasing pos".
            view.m_bQtyIsClose = true;
            view.m_strFlatSide = _T("Short");
            view.m_strBuyPrice = _T("(Ask)");
            view.m_strSellPrice = _T("(Bid)");
            view.m_dBuyInc = 0.05;
            view.m_dSellInc = 0;
            view.m_bPriceDef = true;
        }
        return frame;
    }
    // Runs `command` on the view; the dialog is shown modeless for `act`,
    // which presses OK or leaves it.
    template <class Dialog>
    void Run(CMiniOeView& view, UINT command, const std::function<void(Dialog&)>& act)
    {
        // Dialog::IDD comes from the type argument, so the class named in the call also decides
        // which dialog is expected. The lambdas capture locals by reference and the tests read the
        // view straight afterwards, so act has to be finished when this returns.
        m_run.Run<Dialog>(*H.Global, view, command, Dialog::IDD, act);
    }
    // True means the dialog accepted its values, false that one of its checks refused them.
    bool PressOk(CDialog& dialog) { return m_run.PressOk(dialog); }
    // The id must exist in the dialog, because GetDlgItem gives null for an unknown one and the
    // result is used directly.
    static CString ItemText(CWnd& dialog, UINT id)
    {
        CString text;
        dialog.GetDlgItem(static_cast<int>(id))->GetWindowText(text);
        return text;
    }
    static void SetItem(CWnd& dialog, UINT id, LPCTSTR text) { dialog.GetDlgItem(static_cast<int>(id))->SetWindowText(text); }
    // The cast is not checked at run time, so the id must belong to a combo box.
    static CComboBox& List(CWnd& dialog, UINT id) { return *static_cast<CComboBox*>(dialog.GetDlgItem(static_cast<int>(id))); }
    // Reads the chosen list entry, not the window text. With nothing selected GetCurSel is -1 and
    // the result is an empty string.
    static CString Selected(CWnd& dialog, UINT id)
    {
        CComboBox& box = List(dialog, id);
        CString text;
        if (box.GetCurSel() >= 0)
            box.GetLBText(box.GetCurSel(), text);
        return text;
    }
    // Searching from -1 covers the whole list, and the entire entry has to match. An unknown text
    // gives -1, which clears the selection, so a misspelt entry shows up later as an empty choice.
    // SetCurSel sends the dialog no selection-change notice.
    static void Select(CWnd& dialog, UINT id, LPCTSTR text) { List(dialog, id).SetCurSel(List(dialog, id).FindStringExact(-1, text)); }
    void Grab(CWnd& dialog, const char* name)
    {
        // Pending messages, paints among them, are handled first so that the picture shows the
        // finished dialog.
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(),
                                              qel::Utf8ToWide(trading_test::PngNextToTests(name).c_str())));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(dialog.GetSafeHwnd()), 0) << name;
        }
    }
    CString Ini(const CMiniOeFrame& frame, LPCTSTR key) const
    {
        // A missing key reads as an empty string, and a value longer than 255 characters is cut
        // off.
        TCHAR value[256] = {};
        GetPrivateProfileString(frame.SectionName, key, _T(""), value, 256, H.Global->LastStateIni);
        return value;
    }

    // Run and PressOk share this one object, so PressOk belongs inside the lambda given to Run.
    trading_test::ModelessDialogRun m_run;
};

TEST_F(MoeDialogs, OrderDefaultsShowTheWindowsValuesAndOkWithoutChangesKeepsAndSavesThem)
{
    CMiniOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CMiniOeView& view = *frame->View();
    // Without this flag a dialog that never opened would pass: the checks in the lambda would be
    // skipped and the view would still hold the values from Open.
    bool shown = false;
    Run<CMoeOeSettingsDlg>(view, LocalOeSettingsCommand, [&](CMoeOeSettingsDlg& dialog) {
        shown = true;
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(Narrow(caption), "Mini Order Entry Settings");
        EXPECT_EQ(Narrow(ItemText(dialog, IDC_MOE_QTY_OPEN)), "200");
        EXPECT_EQ(Narrow(ItemText(dialog, IDC_MOE_QTY_CLOSE)), "300");
        EXPECT_EQ(Narrow(Selected(dialog, IDC_MOE_CLOSE_UNIT)), "shares");
        EXPECT_EQ(Narrow(ItemText(dialog, IDC_MOE_QTY_INC)), "Balance");
        EXPECT_EQ(Narrow(Selected(dialog, IDC_MOE_QTY_RULE)), "Qty if closing pos");
        EXPECT_EQ(Narrow(Selected(dialog, IDC_MOE_FLAT_SIDE)), "Short");
        // The expected text is built with the program's own formatter, so the test does not fix
        // how a price and its increment are written.
        EXPECT_EQ(Narrow(Text(dialog.m_cbBuyPrice.m_combo)), Narrow(PriceAndIncToStr(_T("(Ask)"), 0.05)));
        EXPECT_EQ(Narrow(Text(dialog.m_cbSellPrice.m_combo)), Narrow(PriceAndIncToStr(_T("(Bid)"), 0)));
        // The chosen rule's label is blue, the other light.
        EXPECT_EQ(dialog.m_clrCloseLabel, CMoeOeSettingsDlg::ChosenLabel);
        EXPECT_EQ(dialog.m_clrIncLabel, CMoeOeSettingsDlg::OtherLabel);
        Grab(dialog, "mini-oe-order-settings.png");
        EXPECT_TRUE(PressOk(dialog)) << BoxTexts();
    });
    ASSERT_TRUE(shown);
    // The dialog showed "300" and "Balance", so getting -300 and -1 back proves that unit and word
    // are turned into the stored form again.
    EXPECT_EQ(view.m_nQtyToClose, -300);
    EXPECT_EQ(view.m_nQtyToInc, -1);
    EXPECT_EQ(view.m_nQtyToOpen, 200);
    EXPECT_TRUE(view.m_bQtyIsClose);
    EXPECT_EQ(Narrow(view.m_strFlatSide), "Short");
    EXPECT_EQ(Narrow(view.m_strBuyPrice), "(Ask)");
    EXPECT_DOUBLE_EQ(view.m_dBuyInc, 0.05);
    // The four parts are the opening, closing and increasing quantities and the rule flag, 1 for
    // closing. The window is still open here, so the values must have been written by OK itself.
    EXPECT_EQ(Narrow(Ini(*frame, _T("DefQuantities"))), "200,-300,-1,1") << "saved at once";
}

TEST_F(MoeDialogs, OrderDefaultsTakeEditedValuesBack)
{
    CMiniOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CMiniOeView& view = *frame->View();
    Run<CMoeOeSettingsDlg>(view, LocalOeSettingsCommand, [&](CMoeOeSettingsDlg& dialog) {
        SetItem(dialog, IDC_MOE_QTY_OPEN, _T("500"));
        // With "%" this is the upper edge of the allowed range; the refusal test uses 101.
        SetItem(dialog, IDC_MOE_QTY_CLOSE, _T("100"));
        Select(dialog, IDC_MOE_CLOSE_UNIT, _T("%"));
        SetItem(dialog, IDC_MOE_QTY_INC, _T("250"));
        Select(dialog, IDC_MOE_QTY_RULE, _T("Qty if increasing pos"));
        Select(dialog, IDC_MOE_FLAT_SIDE, _T("Long"));
        // CheckDlgButton sends no click notice, so the dialog learns of the change only at its
        // next idle update.
        dialog.CheckDlgButton(IDC_MOE_PRICE_CHECK, BST_UNCHECKED);
        dialog.m_cbBuyPrice.m_combo.SetWindowText(PriceAndIncToStr(_T("(Bid)"), 0.10));
        // MFC's idle message is sent by hand to run the update of enabling and label colours.
        // SendMessage returns after it is handled, so the checks below see the new state.
        dialog.SendMessage(WM_KICKIDLE);
        // Unchecked "Price": both price fields off, the rule labels swapped.
        EXPECT_FALSE(dialog.m_cbBuyPrice.m_combo.IsWindowEnabled());
        EXPECT_FALSE(dialog.m_cbSellPrice.m_combo.IsWindowEnabled());
        EXPECT_EQ(dialog.m_clrIncLabel, CMoeOeSettingsDlg::ChosenLabel);
        EXPECT_EQ(dialog.m_clrCloseLabel, CMoeOeSettingsDlg::OtherLabel);
        EXPECT_TRUE(PressOk(dialog)) << BoxTexts();
    });
    EXPECT_EQ(view.m_nQtyToOpen, 500);
    EXPECT_EQ(view.m_nQtyToClose, 100) << "100 per cent passes";
    EXPECT_EQ(view.m_nQtyToInc, 250);
    EXPECT_FALSE(view.m_bQtyIsClose);
    EXPECT_EQ(Narrow(view.m_strFlatSide), "Long");
    EXPECT_FALSE(view.m_bPriceDef);
    // The buy price is taken over although its field was disabled when OK was pressed.
    EXPECT_EQ(Narrow(view.m_strBuyPrice), "(Bid)");
    // The increment has passed through text, hence the small tolerance.
    EXPECT_NEAR(view.m_dBuyInc, 0.10, 1e-9);
}

TEST_F(MoeDialogs, OrderDefaultsOkRefusesBadValuesWithTheirTextAndFocusAndKeepsTheWindowsValues)
{
    // One bad entry per case: the text goes into control, and focus names the field that must hold
    // the focus after the refusal. A null unit leaves the closing unit as the dialog opened with
    // it.
    struct Case {
        UINT control;
        LPCTSTR text;
        LPCTSTR unit;
        const char* message;
        UINT focus;
    };
    const Case cases[] = {
        {IDC_MOE_QTY_OPEN, _T("0"), nullptr, "Default quantity to open position must be greater than zero.",
         IDC_MOE_QTY_OPEN},
        {IDC_MOE_QTY_CLOSE, _T("101"), _T("%"),
         "Default percent quantity to close position must be between 1 and 100.", IDC_MOE_QTY_CLOSE},
        {IDC_MOE_QTY_CLOSE, _T("0"), _T("shares"), "Default quantity to close position must be greater than zero.",
         IDC_MOE_QTY_CLOSE},
        {IDC_MOE_QTY_INC, _T("0"), nullptr, "Default quantity to increase position must be greater than zero.",
         IDC_MOE_QTY_INC},
        {IDC_MOE_QTY_INC, _T("abc"), nullptr, "Default quantity to increase position must be greater than zero.",
         IDC_MOE_QTY_INC},
        {IDC_MOE_BUY_PRICE, _T("  "), nullptr, "Please select a default Buy price.", IDC_MOE_BUY_PRICE},
        {IDC_MOE_SELL_PRICE, _T(""), nullptr, "Please select a default Sell price.", IDC_MOE_SELL_PRICE},
    };
    CMiniOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CMiniOeView& view = *frame->View();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Drops boxes recorded earlier, so that the count of one below belongs to this case alone.
        qel::gui::TakeMessageBoxRecords();
        Run<CMoeOeSettingsDlg>(view, LocalOeSettingsCommand, [&](CMoeOeSettingsDlg& dialog) {
            // The price fields take their text through the inner m_combo, the others by id.
            if (c.control == IDC_MOE_BUY_PRICE || c.control == IDC_MOE_SELL_PRICE)
                (c.control == IDC_MOE_BUY_PRICE ? dialog.m_cbBuyPrice : dialog.m_cbSellPrice).m_combo.SetWindowText(c.text);
            else
                SetItem(dialog, c.control, c.text);
            if (c.unit != nullptr)
                Select(dialog, IDC_MOE_CLOSE_UNIT, c.unit);
            EXPECT_FALSE(PressOk(dialog));
            const auto boxes = qel::gui::TakeMessageBoxRecords();
            // A failed ASSERT leaves only the lambda, which keeps boxes[0] from being read when
            // empty; the checks after Run still happen.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(Narrow(boxes[0].text), c.message);
            EXPECT_EQ(Narrow(boxes[0].caption), "Mini Order Entry Settings");
            // The focus is in the field named (a combo's own edit counts).
            const HWND focus = ::GetFocus();
            CWnd* field = c.focus == IDC_MOE_BUY_PRICE    ? &dialog.m_cbBuyPrice.m_combo
                          : c.focus == IDC_MOE_SELL_PRICE ? &dialog.m_cbSellPrice.m_combo
                                                          : dialog.GetDlgItem(static_cast<int>(c.focus));
            ASSERT_NE(field, nullptr);
            // An editable combo box keeps the focus in its child edit, a plain edit holds it
            // itself, so either counts.
            EXPECT_TRUE(focus == field->GetSafeHwnd() || ::IsChild(field->GetSafeHwnd(), focus));
        });
        // Every case opens a new dialog on the same view, so a refused OK must write nothing, or
        // the next case would start with more than one bad field.
        EXPECT_EQ(view.m_nQtyToClose, -300);
        EXPECT_EQ(view.m_nQtyToOpen, 200);
    }
}

TEST_F(MoeDialogs, RestoreToGlobalShowsTheProgramsDefaults)
{
    CMiniOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CSettings& s = H.Global->Settings;
    // Set after Open and different from the window's own values, so the texts checked below can
    // only come from the restore button.
    s.QtyToOpen = 700;
    s.QtyToClose = 40;
    s.QtyToInc = 150;
    s.QtyIsClose = false;
    s.FlatPrice = _T("Long");
    s.BuyPrice = _T("(Bid)");
    s.SellPrice = _T("(Ask)");
    s.BuyInc = s.SellInc = 0;
    Run<CMoeOeSettingsDlg>(*frame->View(), LocalOeSettingsCommand, [&](CMoeOeSettingsDlg& dialog) {
        // This is the message a click on the button sends. It is handled before the call returns,
        // so the fields can be read at once; OK is not pressed here.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MOE_RESTORE, BN_CLICKED), 0);
        EXPECT_EQ(Narrow(ItemText(dialog, IDC_MOE_QTY_OPEN)), "700");
        EXPECT_EQ(Narrow(ItemText(dialog, IDC_MOE_QTY_CLOSE)), "40");
        EXPECT_EQ(Narrow(Selected(dialog, IDC_MOE_CLOSE_UNIT)), "%");
        EXPECT_EQ(Narrow(ItemText(dialog, IDC_MOE_QTY_INC)), "150");
        EXPECT_EQ(Narrow(Selected(dialog, IDC_MOE_QTY_RULE)), "Qty if increasing pos");
        EXPECT_EQ(Narrow(Selected(dialog, IDC_MOE_FLAT_SIDE)), "Long");
        EXPECT_EQ(Narrow(Text(dialog.m_cbBuyPrice.m_combo)), Narrow(PriceAndIncToStr(_T("(Bid)"), 0)));
    });
}

TEST_F(MoeDialogs, ColoursDialogRestoresDefaultsAndTheWindowTakesThem)
{
    CMiniOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CMiniOeView& view = *frame->View();
    // Both values differ from the defaults expected at the end, (45, 45, 45) and no commas, so the
    // restore has a visible effect.
    view.m_clrQuotesBack = RGB(1, 2, 3);
    view.m_bCommas = true;
    Run<CMoeSettingsDlg>(view, ColoursCommand, [&](CMoeSettingsDlg& dialog) {
        EXPECT_EQ(dialog.m_btQuotesBack.GetColor(), RGB(1, 2, 3));
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_MOE_COMMAS), static_cast<UINT>(BST_CHECKED));
        Grab(dialog, "mini-oe-colours.png");
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MOE_RESTORE, BN_CLICKED), 0);
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_MOE_COMMAS), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_TRUE(PressOk(dialog));
    });
    EXPECT_EQ(view.m_clrQuotesBack, RGB(45, 45, 45));
    EXPECT_EQ(view.m_clrSkinSymBack, RGB(24, 24, 24));
    EXPECT_EQ(view.m_clrQuotesText, RGB(230, 230, 230));
    EXPECT_FALSE(view.m_bCommas);
}

} // namespace
