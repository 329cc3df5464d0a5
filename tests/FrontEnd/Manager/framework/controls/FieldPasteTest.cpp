// Pasting into every trading field: what each takes whole, what it puts into
// its form, what it refuses (a refused paste changes nothing).
#include "TradingFieldsTestSupport.h"

#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/PriceEdit.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"

namespace {

// The ways a paste can arrive: two key strokes, and the message sent directly without any key.
enum class Via { CtrlV, ShiftInsert, Message };

class FieldPasteTest : public TradingFieldsTest {
protected:
    CPriceEdit price;
    CPriceEdit fixedPrice; // editing not allowed
    CQtyEdit qty;
    CQtyEdit groupedQty;
    CDoubleEdit amount;
    CSymbolEdit symbol;
    CUpperEdit upper;
    CTraderEdit trader;

    void SetUp() override
    {
        TradingFieldsTest::SetUp();
        int y = 0;
        // y counts the fields and gives each its own number and place: the first gets 100 and 5,
        // the eighth 107 and 5 + 28 * 7 = 201.
        for (CEdit* e : std::initializer_list<CEdit*>{&price, &fixedPrice, &qty, &groupedQty, &amount, &symbol, &upper, &trader})
            MakeEdit(*e, static_cast<UINT>(100 + y), 10, 5 + 28 * y), ++y;
        // The table's cases depend on these settings, such as the two decimals that make 12.255
        // too long; fields not named here keep their defaults.
        price.SetPrecision(2);
        fixedPrice.SetAllowEdit(false);
        groupedQty.SetCommas(true);
        amount.SetPrecision(2);
    }
};

void Paste(CEdit& edit, Via via)
{
    // Simulated keys go to the window with the focus, so the focus change is handled before the
    // stroke.
    edit.SetFocus();
    qel::gui::PumpPending();
    switch (via) {
    // \x16 is the control character that Ctrl+V produces along with the key.
    case Via::CtrlV: qel::gui::SimulateKeyStroke('V', qel::gui::kInputControl, L"\x16"); break;
    case Via::ShiftInsert: qel::gui::SimulateKeyStroke(VK_INSERT, qel::gui::kInputShift); break;
    case Via::Message: edit.SendMessage(WM_PASTE); break;
    }
    // Pumped twice, so that work still waiting after the first round is done before the text is
    // read.
    qel::gui::PumpPending();
    qel::gui::PumpPending();
}

} // namespace

TEST_F(FieldPasteTest, AFieldTakesAPasteOnlyWhenItAcceptsTheWholeText)
{
    struct Case {
        const char* what;
        CEdit* field;
        // The fields are shared by the rows, so each row sets its starting text. Where the paste
        // is refused, want repeats this text.
        const wchar_t* text; // before, with the caret at its end
        const wchar_t* clipboard;
        Via via;
        const wchar_t* want;
    };
    // What counts is the text the paste would leave, not the clipboard alone: "1." with "25" makes
    // 1.25 and is taken, "1.2" with "55" makes 1.255 and is refused. Likewise 999999999 fits an
    // int by itself, but after "12" it makes 12999999999, which does not.
    const Case cases[] = {
        {"price: a number", &price, L"", L"12.25", Via::CtrlV, L"12.25"},
        {"price: beyond the precision", &price, L"", L"12.255", Via::CtrlV, L""},
        {"price: a fraction", &price, L"", L"12 1/4", Via::ShiftInsert, L"12 1/4"},
        {"price: a bad fraction", &price, L"", L"12 1/", Via::Message, L""},
        {"price: a price word", &price, L"", L"MKT", Via::Message, L"MKT"},
        {"price: an expression", &price, L"", L"(Bid) + .05", Via::CtrlV, L"(Bid) + .05"},
        {"price: digits then letters", &price, L"", L"12abc", Via::CtrlV, L""},
        {"price: digits joined to the text", &price, L"1.", L"25", Via::CtrlV, L"1.25"},
        {"price: joined beyond the precision", &price, L"1.2", L"55", Via::CtrlV, L"1.2"},
        {"price: no negatives", &price, L"", L"-2", Via::CtrlV, L""},
        {"price: editing not allowed", &fixedPrice, L"", L"12", Via::Message, L""},
        {"quantity: separators removed", &qty, L"", L"1,500", Via::CtrlV, L"1500"},
        {"quantity: letters", &qty, L"", L"15a", Via::ShiftInsert, L""},
        {"quantity: beyond an int", &qty, L"12", L"999999999", Via::CtrlV, L"12"},
        {"quantity: grouped after the paste", &groupedQty, L"", L"1234", Via::CtrlV, L"1,234"},
        {"decimal: within the precision", &amount, L"", L"3.14", Via::CtrlV, L"3.14"},
        {"decimal: beyond it", &amount, L"", L"3.14159", Via::CtrlV, L""},
        {"decimal: separators removed", &amount, L"", L"1,234.5", Via::Message, L"1234.5"},
        {"decimal: no negatives", &amount, L"", L"-1", Via::CtrlV, L""},
        {"symbol: upper-cased", &symbol, L"", L"msft", Via::CtrlV, L"MSFT"},
        {"symbol: the first line only", &symbol, L"", L"ibm\r\nmsft", Via::CtrlV, L"IBM"},
        {"symbol: a tab", &symbol, L"", L"ibm\tx", Via::Message, L""},
        {"symbol: a leading blank", &symbol, L"", L" IBM", Via::CtrlV, L""},
        {"symbol: a leading colon", &symbol, L"", L":X", Via::CtrlV, L""},
        {"upper: upper-cased", &upper, L"", L"abc-1", Via::ShiftInsert, L"ABC-1"},
        {"trader: letters and digits", &trader, L"", L"jdoe7", Via::CtrlV, L"jdoe7"},
        {"trader: a period", &trader, L"", L"j.doe", Via::CtrlV, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.field->SetWindowText(c.text);
        c.field->SetFocus();
        // Messages left by the new text and focus are handled first, so they cannot disturb the
        // caret set next.
        Pump();
        // 99 lies beyond every text in the table, and the edit control limits it to the end.
        c.field->SetSel(99, 99);
        // If this failed, the field would be given the previous row's clipboard, so the test
        // stops.
        ASSERT_TRUE(qel::gui::SetClipboardText(c.clipboard));
        Paste(*c.field, c.via);
        EXPECT_EQ(W(TextOf(*c.field)), c.want);
    }
}
