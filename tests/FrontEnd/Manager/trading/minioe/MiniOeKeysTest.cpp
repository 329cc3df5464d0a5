// The mini order entry window's keyboard, typed into its fields: the
// options of the settings file decide what Enter, the keypad and letters
// do; quick order entry takes every key; the arrow keys step the price.
#include "../TestHotKeys.h"
#include "MiniOeFixture.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/MarketData.h"

#include <cwchar>
#include <string>
#include <tuple>

namespace {

using namespace minioe_test;

// A key pressed and released on the field with the focus; with Ctrl or
// Shift in the modifiers, that key is held down around it.
void Press(UINT vk, UINT modifiers = 0, LPCTSTR text = nullptr)
{
    const UINT held = (modifiers & qel::gui::kInputControl) != 0 ? VK_CONTROL
                      : (modifiers & qel::gui::kInputShift) != 0 ? VK_SHIFT
                                                                   : 0;
    // Each event is handled before the next: the held key's state is read
    // while the key's message is handled.
    if (held != 0) {
        qel::gui::SimulateKey(held, true, modifiers);
        qel::gui::PumpPending();
    }
    qel::gui::SimulateKey(vk, true, modifiers, text);
    qel::gui::PumpPending();
    qel::gui::SimulateKey(vk, false, modifiers);
    qel::gui::PumpPending();
    if (held != 0) {
        qel::gui::SimulateKey(held, false);
        qel::gui::PumpPending();
    }
}

class MiniOeKeys : public MiniOeWindow {
protected:
    void TearDown() override
    {
        m_hotKeys.Uninstall();
        WriteOptions({{_T("OES-Misc"), _T("TransmitKey"), nullptr}, {_T("OES-Misc"), _T("TransmitKeySym"), nullptr},
                      {_T("OES-Misc"), _T("EnterXmit"), nullptr}, {_T("OES-Misc"), _T("EnterXmitSymbol"), nullptr},
                      {_T("OES-Misc"), _T("NumPadQty"), nullptr}, {_T("OES-Misc"), _T("QuickOeQty"), nullptr},
                      {_T("OES-Misc"), _T("AlphaSym"), nullptr}, {_T("OES-QuickOE"), _T("ExactQty"), nullptr},
                      {_T("OES-LevelTwo"), _T("AfterAction"), nullptr}, {_T("OES-LevelTwo"), _T("SymAcctChg"), nullptr},
                      {_T("OES-QuickOE"), _T("ShiftThousands"), nullptr}, {_T("OES-General"), _T("PriceDef"), nullptr}});
        MiniOeWindow::TearDown();
    }
    CMiniOeView* Open()
    {
        // The keys send orders of 100 at the market one after the other,
        // each filled: the account's setting bounds their quantity only, so
        // that no order's value, whatever the fills before it and the walk
        // made of it, meets a dollar limit; and the walk holds still.
        CMarketRisk risk;
        risk.Acct = "DEMO-A1";
        risk.QtyLmt = 5000;
        Peers.SetRisk(risk);
        Peers.HoldMarket(true);
        m_frame = OpenWithAapl();
        if (m_frame == nullptr)
            return nullptr;
        // The login's risk list carried the setting.
        const CRiskItem* setting = H.Global->Cache.FindAcctSymbolSetting("AAPL", _T("DEMO-A1"), 'E', false);
        if (setting == nullptr || setting->DollarLmt >= 0 || setting->QtyLmt != 5000)
            return nullptr;
        CMiniOeView& view = *m_frame->View();
        m_frame->ShowWindow(SW_SHOW);
        m_frame->SetActiveWindow();
        Fill(view);
        qel::gui::TakeMessageBoxRecords();
        return &view;
    }
    // A whole order in the form.
    static void Fill(CMiniOeView& view)
    {
        view.m_edAccount.SetWindowText(_T("DEMO-A1"));
        view.m_edDest.SetWindowText(_T("NSDQ"));
        view.m_edSide.SetWindowText(_T("B"));
        view.m_edQty.SetWindowText(_T("100"));
        view.m_edPrice.SetWindowText(_T("MKT"));
        qel::gui::PumpPending();
    }
    static void Focus(CWnd& field)
    {
        field.SetFocus();
        qel::gui::PumpPending();
    }
    CMiniOeFrame* m_frame = nullptr;
    hotkeytest::CTestHotKeys m_hotKeys;
};

// Enter and keypad Enter by the transmit options, in the field typed in.
TEST_F(MiniOeKeys, EnterSendsOrLoadsTheSymbolByTheOptions)
{
    CMiniOeView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    // The form stays as it is after a send, and a symbol change keeps
    // the fields.
    WriteOptions({{_T("OES-LevelTwo"), _T("AfterAction"), _T("2")}, {_T("OES-LevelTwo"), _T("SymAcctChg"), _T("1")}});
    enum Field { Qty, Symbol };
    enum Result { Nothing, Sends, Loads };
    struct Case {
        const char* what;
        std::initializer_list<Option> options;
        Field field;
        bool keypad, ctrl;
        Result result;
    };
    const Case cases[] = {
        {"Enter, EnterXmit off", {{_T("OES-Misc"), _T("EnterXmit"), _T("0")}}, Qty, false, false, Nothing},
        {"Enter, EnterXmit on", {{_T("OES-Misc"), _T("EnterXmit"), _T("1")}}, Qty, false, false, Sends},
        {"Ctrl+Enter, EnterXmit off", {{_T("OES-Misc"), _T("EnterXmit"), _T("0")}}, Qty, false, true, Sends},
        {"Enter in the symbol, EnterXmit off", {{_T("OES-Misc"), _T("EnterXmit"), _T("0")}}, Symbol, false, false,
         Loads},
        {"Enter in the symbol, EnterXmitSymbol",
         {{_T("OES-Misc"), _T("EnterXmit"), _T("1")}, {_T("OES-Misc"), _T("EnterXmitSymbol"), _T("1")}}, Symbol, false,
         false, Loads},
        {"Enter in the symbol, EnterXmit without EnterXmitSymbol",
         {{_T("OES-Misc"), _T("EnterXmit"), _T("1")}, {_T("OES-Misc"), _T("EnterXmitSymbol"), _T("0")}}, Symbol, false,
         false, Sends},
        {"keypad Enter, TransmitKey off", {{_T("OES-Misc"), _T("TransmitKey"), _T("0")}}, Qty, true, false, Nothing},
        {"keypad Enter, TransmitKey on", {{_T("OES-Misc"), _T("TransmitKey"), _T("1")}}, Qty, true, false, Sends},
        {"keypad Enter in the symbol, TransmitKeySym",
         {{_T("OES-Misc"), _T("TransmitKey"), _T("1")}, {_T("OES-Misc"), _T("TransmitKeySym"), _T("1")}}, Symbol, true,
         false, Loads},
        {"keypad Enter in the symbol, TransmitKey alone",
         {{_T("OES-Misc"), _T("TransmitKey"), _T("1")}, {_T("OES-Misc"), _T("TransmitKeySym"), _T("0")}}, Symbol, true,
         false, Sends},
    };
    const LPCTSTR symbols[] = {_T("IBM"), _T("AAPL")};
    int turn = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteOptions({{_T("OES-Misc"), _T("EnterXmit"), nullptr}, {_T("OES-Misc"), _T("EnterXmitSymbol"), nullptr},
                      {_T("OES-Misc"), _T("TransmitKey"), nullptr}, {_T("OES-Misc"), _T("TransmitKeySym"), nullptr}});
        WriteOptions(c.options);
        // In the symbol field a new symbol is typed over the shown one.
        Fill(*view);
        const CString shown = view->m_pQuoteRow->Symbol;
        const LPCTSTR typed = symbols[turn++ % 2];
        if (c.field == Symbol) {
            Focus(view->m_edSymbol);
            view->m_edSymbol.SetWindowText(typed);
        } else {
            Focus(view->m_edQty);
        }
        const std::size_t before = Orders().size();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Press(VK_RETURN, (c.keypad ? qel::gui::kInputKeypad : 0) | (c.ctrl ? qel::gui::kInputControl : 0));
        switch (c.result) {
        case Sends:
            ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
            EXPECT_EQ(Orders().back().Field("Sym"), Narrow(c.field == Symbol ? CString(typed) : shown));
            break;
        case Loads:
            ASSERT_TRUE(H.PumpUntil([&] {
                return view->m_pQuoteRow->Quote != nullptr && qel::AnsiToWide(view->m_pQuoteRow->Quote->Sym) == typed;
            })) << H.LogText();
            EXPECT_EQ(Orders().size(), before) << "loaded, not sent";
            break;
        case Nothing:
            EXPECT_EQ(Orders().size(), before);
            EXPECT_EQ(view->m_pQuoteRow->Symbol, shown);
            break;
        }
        EXPECT_TRUE(BoxTexts().empty());
        qel::gui::ClearMessageBoxAnswers();
    }
}

// The keypad, the arrow keys, Backspace and the letters of the form's
// fields.
TEST_F(MiniOeKeys, KeypadDigitsArrowsAndLettersFillTheFields)
{
    CMiniOeView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    constexpr UINT Keypad = qel::gui::kInputKeypad;

    // Keypad digits as quantity steps; keypad 0 counts ten.
    WriteOptions({{_T("OES-Misc"), _T("NumPadQty"), _T("1")}, {_T("OES-Misc"), _T("QuickOeQty"), _T("1")}});
    Focus(view->m_edPrice);
    Press(VK_NUMPAD3, Keypad, _T("3"));
    EXPECT_EQ(Narrow(Text(view->m_edQty)), Narrow(H.Global->GetQtyStepText(3, false)));
    Press(VK_NUMPAD0, Keypad, _T("0"));
    EXPECT_EQ(Narrow(Text(view->m_edQty)), Narrow(H.Global->GetQtyStepText(10, false)));
    EXPECT_EQ(Narrow(Text(view->m_edPrice)), "MKT") << "the digits reach no field";

    // ExactQty: Ctrl alone empties the quantity, with Ctrl held the keypad
    // digits are typed in.
    WriteOptions({{_T("OES-QuickOE"), _T("ExactQty"), _T("1")}});
    qel::gui::SimulateKey(VK_CONTROL, true, qel::gui::kInputControl);
    qel::gui::PumpPending();
    EXPECT_EQ(Narrow(Text(view->m_edQty)), "");
    for (const auto& [key, text] : {std::pair{VK_NUMPAD4, _T("4")}, std::pair{VK_NUMPAD0, _T("0")}}) {
        qel::gui::SimulateKey(key, true, Keypad | qel::gui::kInputControl, text);
        qel::gui::PumpPending();
        qel::gui::SimulateKey(key, false, Keypad | qel::gui::kInputControl);
        qel::gui::PumpPending();
    }
    qel::gui::SimulateKey(VK_CONTROL, false);
    qel::gui::PumpPending();
    EXPECT_EQ(Narrow(Text(view->m_edQty)), "40");

    // Without QuickOeQty a keypad digit elsewhere starts the quantity and
    // the next one is typed after it.
    WriteOptions({{_T("OES-Misc"), _T("QuickOeQty"), _T("0")}, {_T("OES-QuickOE"), _T("ExactQty"), nullptr}});
    Focus(view->m_edPrice);
    Press(VK_NUMPAD5, Keypad, _T("5"));
    EXPECT_EQ(::GetFocus(), view->m_edQty.GetSafeHwnd());
    Press(VK_NUMPAD0, Keypad, _T("0"));
    EXPECT_EQ(Narrow(Text(view->m_edQty)), "50");

    // The arrow keys step the quantity in its field.
    view->m_edQty.SetWindowText(_T("100"));
    Press(VK_UP);
    const int up = std::stoi(Narrow(Text(view->m_edQty)));
    EXPECT_GT(up, 100);
    Press(VK_DOWN);
    EXPECT_EQ(Narrow(Text(view->m_edQty)), "100");

    // Backspace in the symbol field empties it.
    Focus(view->m_edSymbol);
    view->m_edSymbol.SetSel(-1, -1);
    Press(VK_BACK, 0, _T("\b"));
    EXPECT_EQ(Narrow(Text(view->m_edSymbol)), "");
    view->m_edSymbol.SetWindowText(_T("AAPL"));

    // C, M and P put the price words into the price field.
    Focus(view->m_edPrice);
    for (const auto& [key, text, word] : {std::tuple{UINT('C'), _T("c"), "MKT CLO"}, std::tuple{UINT('P'), _T("p"), "PEG"},
                                          std::tuple{UINT('M'), _T("m"), "MKT"}}) {
        Press(key, 0, text);
        EXPECT_EQ(Narrow(Text(view->m_edPrice)), word);
    }

    // AlphaSym: a letter in the price field starts a symbol instead; Enter
    // goes back to the price, and the symbol typed loads.
    WriteOptions({{_T("OES-Misc"), _T("AlphaSym"), _T("1")}});
    view->m_edPrice.SetWindowText(_T("12.50"));
    Focus(view->m_edPrice);
    Press('I', 0, _T("i"));
    EXPECT_EQ(::GetFocus(), view->m_edSymbol.GetSafeHwnd());
    EXPECT_EQ(Narrow(Text(view->m_edSymbol)), "I");
    Press('B', 0, _T("b"));
    Press('M', 0, _T("m"));
    EXPECT_EQ(Narrow(Text(view->m_edSymbol)), "IBM");
    EXPECT_EQ(Narrow(Text(view->m_edPrice)), "12.50") << "the price keeps its text";
    Press(VK_RETURN);
    EXPECT_EQ(::GetFocus(), view->m_edPrice.GetSafeHwnd());
    ASSERT_TRUE(H.PumpUntil([&] {
        return view->m_pQuoteRow->Quote != nullptr && view->m_pQuoteRow->Quote->Sym == "IBM";
    })) << H.LogText();
}

// Quick order entry takes every key: B, S and T choose the side, the rest
// is the order hot key map's; the arrow keys step the price only once it
// is a number.
TEST_F(MiniOeKeys, QuickOrderEntryTakesEveryKey)
{
    CMiniOeView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    m_hotKeys.Install();
    m_hotKeys.AddWindowCommand(11031, 31);   // quick order entry on and off
    view->SendMessage(WM_COMMAND, 11031);
    ASSERT_TRUE(view->m_bQuickOeMode);
    qel::gui::PumpPending();
    EXPECT_EQ(::GetFocus(), view->m_edPrice.GetSafeHwnd());

    for (const auto& [key, side] : {std::pair{UINT('S'), "S"}, std::pair{UINT('T'), "T"}, std::pair{UINT('B'), "B"}}) {
        Press(key, 0, CString(static_cast<TCHAR>(key + 32)));
        EXPECT_EQ(Narrow(Text(view->m_edSide)), side);
    }
    EXPECT_EQ(Narrow(Text(view->m_edPrice)), "MKT") << "no letter reached the price";
    view->m_edQty.SetWindowText(_T("100"));
    Press('3', 0, _T("3"));
    EXPECT_EQ(Narrow(Text(view->m_edQty)), Narrow(H.Global->GetQtyStepText(3, false)))
        << "a digit is a quantity step, not typed";

    // A price word without the price defaults: the arrows leave it.
    WriteOptions({{_T("OES-General"), _T("PriceDef"), _T("0")}});
    H.Global->Services.BroadcastSettingsChanged(reinterpret_cast<LPARAM>(_T("16384")));
    ASSERT_FALSE(view->m_bPriceDef);
    Press(VK_UP);
    EXPECT_EQ(Narrow(Text(view->m_edPrice)), "MKT");

    // With them, the side's default word becomes the number it stands for
    // before the step (the buy word here: SymAcctChg keeps the side chosen
    // when the settings change asks for the quote again).
    WriteOptions({{_T("OES-LevelTwo"), _T("SymAcctChg"), _T("1")}, {_T("OES-General"), _T("PriceDef"), _T("1")}, {_T("OES-General"), _T("BuyPrice"), _T("(Ask)")},
                  {_T("OES-General"), _T("BuyInc"), _T("0")}, {_T("OES-General"), _T("BuyPricePre"), _T("(Ask)")},
                  {_T("OES-General"), _T("BuyIncPre"), _T("0")}});
    H.Global->Services.BroadcastSettingsChanged(reinterpret_cast<LPARAM>(_T("114784")));
    ASSERT_TRUE(view->m_bPriceDef);
    const double ask = view->m_pQuoteRow->Quote->AskPrice;
    ASSERT_GT(ask, 0);
    Press('B', 0, _T("b"));
    qel::gui::PumpPending();
    ASSERT_EQ(Narrow(Text(view->m_edSide)), "B");
    Press(VK_UP);
    const double stepped = std::wcstod(Text(view->m_edPrice).GetString(), nullptr);
    EXPECT_GT(stepped, ask) << Narrow(Text(view->m_edPrice));
    EXPECT_LT(stepped, ask + 1);

    view->SendMessage(WM_COMMAND, 11031);
    EXPECT_FALSE(view->m_bQuickOeMode);
    WriteOptions({{_T("OES-General"), _T("PriceDef"), nullptr}, {_T("OES-General"), _T("BuyPrice"), nullptr},
                  {_T("OES-General"), _T("BuyInc"), nullptr}, {_T("OES-General"), _T("BuyPricePre"), nullptr},
                  {_T("OES-General"), _T("BuyIncPre"), nullptr}});
}

// A hot key's keystroke is the hot key's before any field sees it; a
// key held down (auto-repeat) runs no hot key.
TEST_F(MiniOeKeys, AHotKeysKeystrokeRunsTheHotKeyBeforeTheField)
{
    CMiniOeView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    HotKeyRows rows;
    auto row = std::make_unique<CHotKeyRow>();
    row->Id = 11000;
    row->Kind = CHotKeyRow::SpecialKind;
    row->Action = 31;   // quick order entry on and off
    row->Key = 'Q';
    rows.push_back(std::move(row));
    ASSERT_TRUE(WriteHotKeyFile(CHotKeyTable::FileName, rows));
    CHotKeyTable table;
    table.Mode = 2;
    table.ModeMask = 8;
    table.BuildAccelerators(true, false);
    ::DeleteFile(CHotKeyTable::FileName);
    ASSERT_NE(table.Accelerators(), nullptr);
    CHotKeyTable::SetInstance(&table);

    Focus(view->m_edQty);
    Press('Q', 0, _T("q"));
    EXPECT_TRUE(view->m_bQuickOeMode) << "the hot key ran";
    EXPECT_EQ(Narrow(Text(view->m_edQty)), "100") << "the letter reached no field";
    qel::gui::SimulateKey('Q', true, 0, _T("q"), true);
    qel::gui::PumpPending();
    qel::gui::SimulateKey('Q', false);
    qel::gui::PumpPending();
    EXPECT_TRUE(view->m_bQuickOeMode) << "a held key is no second press";
    Press('Q', 0, _T("q"));
    EXPECT_FALSE(view->m_bQuickOeMode);
    CHotKeyTable::SetInstance(nullptr);
}

// ShiftThousands: the keypad's quantity steps are the larger ones only
// while Shift is held.
TEST_F(MiniOeKeys, ShiftThousandsTakesTheLargerStepOnlyWithShift)
{
    CMiniOeView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    WriteOptions({{_T("OES-Misc"), _T("NumPadQty"), _T("1")}, {_T("OES-Misc"), _T("QuickOeQty"), _T("1")},
                  {_T("OES-QuickOE"), _T("ShiftThousands"), _T("1")}});
    Focus(view->m_edPrice);
    Press(VK_NUMPAD3, qel::gui::kInputKeypad, _T("3"));
    EXPECT_EQ(Narrow(Text(view->m_edQty)), Narrow(H.Global->GetQtyStepText(3, false)));
    Press(VK_NUMPAD3, qel::gui::kInputKeypad | qel::gui::kInputShift, _T("3"));
    EXPECT_EQ(Narrow(Text(view->m_edQty)), Narrow(H.Global->GetQtyStepText(3, true)));
    EXPECT_NE(H.Global->GetQtyStepText(3, true), H.Global->GetQtyStepText(3, false));
    WriteOptions({{_T("OES-QuickOE"), _T("ShiftThousands"), nullptr}});
}

} // namespace
