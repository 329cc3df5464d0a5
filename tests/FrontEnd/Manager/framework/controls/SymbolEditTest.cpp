/*
 * Drives the entry fields and the symbol, trader and upper-case combos with simulated keys, clicks
 * and Ctrl+V pastes, then checks the text, the selection and the messages recorded in
 * parent.posted. Typed keys name no target: they go to the control with the focus, which is the
 * one made last until SetFocus moves it, so the order of the MakeEdit and MakeCombo calls matters.
 * parent.posted keeps growing during a test, so it is cleared before a step whose messages are
 * compared on their own. In the fields the parent gets a WM_CHAR for what was inserted, in the
 * combos a CBN_CHARTYPED command carrying the character.
 */
#include "TradingFieldsTestSupport.h"

#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/PriceEdit.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"

namespace {

using SymbolEditTest = TradingFieldsTest;

// Sets only the toggle bit (1) of the Caps Lock key; the high bit would mean that the key is held
// down. The state stays with the thread after the call, so whoever turns it on has to turn it off
// again.
void SetCapsLock(bool on)
{
    BYTE keys[256] = {};
    // The whole table is written back below, so it is read first to leave the other keys as they
    // are.
    GetKeyboardState(keys);
    keys[VK_CAPITAL] = on ? 1 : 0;
    SetKeyboardState(keys);
}

// Types as a keyboard with Caps Lock on does: plain letters come capital,
// shifted ones small.
void TypeWithCapsLock(const wchar_t* text)
{
    for (const wchar_t* c = text; *c; ++c) {
        bool shift = false;
        // KeyOf sets shift for a keyboard with Caps Lock off. For letters that is turned round
        // below; other characters keep it, as Caps Lock does not affect them.
        const UINT vk = KeyOf(*c, shift);
        if (*c >= L'a' && *c <= L'z')
            shift = true;
        else if (*c >= L'A' && *c <= L'Z')
            shift = false;
        const wchar_t typed[2] = {*c, 0};
        qel::gui::SimulateKeyStroke(vk, shift ? qel::gui::kInputShift : 0, typed);
        // Each key is handled before the next one is sent, so a later key meets the text and caret
        // the earlier one left.
        qel::gui::PumpPending();
    }
}

// Puts the entries in list order into one string, so that one comparison covers order, spelling
// and duplicates. An empty list gives an empty string.
std::wstring Joined(CComboBox& combo)
{
    std::wstring out;
    for (const std::wstring& entry : Entries(combo))
        out += (out.empty() ? L"" : L",") + entry;
    return out;
}

} // namespace

TEST_F(SymbolEditTest, SymbolCaseFollowsTheKeysWithCapsLockOffAndOn)
{
    CSymbolEdit edit;
    MakeEdit(edit);
    // Caps Lock off: a plain key gives a capital, Shift a small letter; a
    // small letter cannot begin a symbol.
    Type(L"B");
    EXPECT_EQ(W(TextOf(edit)), L"") << "Shift+b at the start";
    Type(L"ibm");
    EXPECT_EQ(W(TextOf(edit)), L"IBM");
    Type(L"B");
    EXPECT_EQ(W(TextOf(edit)), L"IBMb") << "Shift+b after the first character";
    // Five keys were pressed but four are echoed: the first Shift+b was dropped. The codes are
    // those of the inserted characters, so the key typed as i arrives as 'I'.
    const std::vector<Posted> echoed = {{WM_CHAR, 'I', 0}, {WM_CHAR, 'B', 0}, {WM_CHAR, 'M', 0}, {WM_CHAR, 'b', 0}};
    EXPECT_EQ(parent.posted, echoed) << "only what was inserted is echoed";

    // Caps Lock on: the keyboard already gives capitals; the case stays.
    edit.SetWindowText(L"");
    SetCapsLock(true);
    // Shift+s is dropped on the empty text, M goes in, the next Shift+s is kept as a small s, then
    // F and T follow: MsFT.
    TypeWithCapsLock(L"sMsFT");
    EXPECT_EQ(W(TextOf(edit)), L"MsFT") << "Shift+s at the start dropped, after it kept";
    // Has to be off again before the next Type calls, which count on a plain letter becoming a
    // capital.
    SetCapsLock(false);

    // A blank or a colon over the whole text (the selection starts at 0).
    edit.SetWindowText(L"IBM");
    // With everything selected an accepted character would replace IBM, so the unchanged text
    // shows that a refused one does not delete the selection either.
    edit.SetSel(0, -1);
    Type(L" :");
    EXPECT_EQ(W(TextOf(edit)), L"IBM");

    // Switches off only the echo to the parent; the x typed below is still made a capital and
    // inserted.
    edit.SetNotifyParent(false);
    parent.posted.clear();
    edit.SetSel(3, 3);
    Type(L"x");
    EXPECT_EQ(W(TextOf(edit)), L"IBMX");
    EXPECT_TRUE(parent.posted.empty());
}

// A plain field selects 0 to 4 of SPXW when the focus comes; after SetIndex(true) it selects 1 to
// 4, so typing replaces the rest and leaves the first character.
TEST_F(SymbolEditTest, FocusSelectsAllOrAllButTheFirstCharacter)
{
    CSymbolEdit edit, index;
    CEdit other;
    MakeEdit(other, 102, 200, 10);
    MakeEdit(edit, 100, 10, 10);
    MakeEdit(index, 101, 10, 40);
    index.SetIndex(true);
    for (CSymbolEdit* e : {&edit, &index}) {
        e->SetWindowText(L"SPXW");
        // The focus goes elsewhere first, so that the SetFocus below is a real change even for the
        // field that already had it.
        other.SetFocus();
        Pump();
        e->SetFocus();
        Pump();
        int start = 0, end = 0;
        e->GetSel(start, end);
        EXPECT_EQ(start, e == &index ? 1 : 0);
        EXPECT_EQ(end, 4);
    }
}

TEST_F(SymbolEditTest, TheOtherFieldsSelectTheirWholeTextAfterTheFocusComes)
{
    CPriceEdit price;
    CSkinQtyEdit qty;
    CUpperEdit upper;
    CAcctEdit account;
    CEdit other;
    MakeEdit(other, 110, 200, 10);
    int y = 0;
    // y gives each field its own id and row. It is raised before the checks, so a failure message
    // counts from 1: 1 is the price field, 4 the account field.
    for (CEdit* e : std::initializer_list<CEdit*>{&price, &qty, &upper, &account}) {
        MakeEdit(*e, static_cast<UINT>(100 + y), 10, 10 + 30 * y);
        ++y;
        e->SetWindowText(L"1234");
        other.SetFocus();
        Pump();
        e->SetFocus();
        e->SetSel(2, 2); // the posted selection comes after whatever the focus change did
        Pump();
        int start = -1, end = -1;
        e->GetSel(start, end);
        EXPECT_EQ(start, 0) << y;
        EXPECT_EQ(end, 4) << y;
    }
}

// The edit sits in bar and bar in parent, so the press has to travel two levels up. The point must
// be converted to the parent's client area on the way: 7, 4 inside the edit is 20 + 15 + 7 = 42
// across and 30 + 5 + 4 = 39 down in the parent.
TEST_F(SymbolEditTest, AClickReachesTheGrandparentAtTheSamePoint)
{
    CWnd bar;
    ASSERT_TRUE(bar.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(20, 30, 300, 80), &parent, 500));
    CSymbolEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(15, 5, 115, 25), &bar, 501));
    Pump();
    CRect box;
    edit.GetWindowRect(&box);
    const CPoint screen(box.left + 7, box.top + 4);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, screen, MK_LBUTTON);
    Pump();
    qel::gui::SimulateMouse(WM_LBUTTONUP, screen, 0);
    Pump();
    CPoint inParent = screen;
    parent.ScreenToClient(&inParent);
    // One message only: the press is passed on, the release adds nothing.
    const std::vector<Posted> want = {{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inParent.x, inParent.y)}};
    EXPECT_EQ(parent.posted, want);
}

TEST_F(SymbolEditTest, TraderAndUpperCaseFields)
{
    CTraderEdit trader;
    CUpperEdit upper;
    MakeEdit(upper, 101, 10, 40);
    // Made last so that it has the focus for the first Type; upper gets it later by SetFocus.
    MakeEdit(trader, 100);
    Type(L"jd 7-.x");
    EXPECT_EQ(W(TextOf(trader)), L"jd7x") << "only letters and digits, the case as typed";
    const std::vector<Posted> echoed = {{WM_CHAR, 'j', 0}, {WM_CHAR, 'd', 0}, {WM_CHAR, '7', 0}, {WM_CHAR, 'x', 0}};
    EXPECT_EQ(parent.posted, echoed);

    upper.SetFocus();
    Pump();
    parent.posted.clear();
    // Unlike the trader field this one takes the hyphen, so all four characters are echoed.
    Type(L"ab-1");
    EXPECT_EQ(W(TextOf(upper)), L"AB-1");
    EXPECT_EQ(parent.posted.size(), 4u);
}

TEST_F(SymbolEditTest, HistoryIsMostRecentFirstWithoutDuplicates)
{
    CSymbolCombo symbols;
    CTraderCombo traders;
    MakeCombo(traders, CBS_DROPDOWN, 201, 10, 80);
    MakeCombo(symbols, CBS_DROPDOWN, 200);
    EXPECT_TRUE(symbols.m_bFrameColor);
    symbols.AddString(L"IBM");
    symbols.AddString(L"Msft");
    // Differs from the entry Msft only in case. The history must treat both as one symbol: the old
    // entry goes and MSFT is put in front, instead of standing in the list twice.
    symbols.SetWindowText(L"msft");
    // Small letters are made capitals as soon as they are set.
    EXPECT_EQ(W(TextOf(symbols)), L"MSFT");
    symbols.AddStringToHistory();
    EXPECT_EQ(Joined(symbols), L"MSFT,IBM");
    EXPECT_EQ(symbols.GetCurSel(), 0);
    symbols.SetWindowText(L"AAPL");
    symbols.AddStringToHistory();
    EXPECT_EQ(Joined(symbols), L"AAPL,MSFT,IBM");
    // An empty field adds no entry and leaves the order alone.
    symbols.SetWindowText(L"");
    symbols.AddStringToHistory();
    EXPECT_EQ(Joined(symbols), L"AAPL,MSFT,IBM");

    traders.SetWindowText(L"7TRADER");
    traders.AddStringToHistory();
    EXPECT_EQ(traders.GetCount(), 0) << "a trader begins with a capital";
    traders.SetWindowText(L"JDOE");
    traders.AddStringToHistory();
    EXPECT_EQ(Joined(traders), L"JDOE");
}

TEST_F(SymbolEditTest, CompletionSelectsTheTailAndEveryCharacterIsPosted)
{
    CSymbolCombo symbols;
    MakeCombo(symbols, CBS_DROPDOWN);
    symbols.SetAutoComplete(true);
    symbols.AddString(L"AAPL");
    symbols.AddString(L"AMZN");
    parent.posted.clear();
    // The small a becomes A and the first entry that begins with it fills the field. Only the
    // added APL is selected, 1 to 4, so that the next key replaces it.
    Type(L"a");
    EXPECT_EQ(W(TextOf(symbols)), L"AAPL");
    int start = 0, end = 0;
    symbols.m_edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 4);
    Type(L"\b");
    EXPECT_EQ(W(TextOf(symbols)), L"A") << "backspace takes the tail and completes nothing";
    // Typed after the A that backspace left, it makes AM, which passes over AAPL and finds AMZN.
    Type(L"m");
    EXPECT_EQ(W(TextOf(symbols)), L"AMZN");
    const HWND h = symbols.m_hWnd;
    // The low word, where a combo notification has the control's id, holds the character instead:
    // the capital after conversion, or 8 for backspace.
    const std::vector<Posted> typed = {Command(h, 'A', CBN_CHARTYPED), Command(h, 8, CBN_CHARTYPED),
        Command(h, 'M', CBN_CHARTYPED)};
    EXPECT_EQ(parent.Commands(CBN_CHARTYPED), typed);

    // Without auto-complete the characters are still posted.
    symbols.SetAutoComplete(false);
    // Emptied by code, and posted cleared after it, so that just the one typed character is
    // counted.
    symbols.SetWindowText(L"");
    parent.posted.clear();
    Type(L"a");
    EXPECT_EQ(W(TextOf(symbols)), L"A");
    EXPECT_EQ(parent.Commands(CBN_CHARTYPED).size(), 1u);

    // The upper-case combo always completes.
    CUpperCombo upper;
    // Making it moves the focus here, and SetAutoComplete is not called before typing.
    MakeCombo(upper, CBS_DROPDOWN, 202, 10, 100);
    upper.AddString(L"NYSE");
    Type(L"n");
    EXPECT_EQ(W(TextOf(upper)), L"NYSE");
}

TEST_F(SymbolEditTest, TheTraderComboTakesOnlyWhatItsEditLetsThrough)
{
    CTraderCombo traders;
    MakeCombo(traders, CBS_DROPDOWN);
    parent.posted.clear();
    Type(L"j d-.7");
    EXPECT_EQ(W(TextOf(traders)), L"jd7");
    const HWND h = traders.m_hWnd;
    const std::vector<Posted> typed = {Command(h, 'j', CBN_CHARTYPED), Command(h, 'd', CBN_CHARTYPED),
        Command(h, '7', CBN_CHARTYPED)};
    EXPECT_EQ(parent.Commands(CBN_CHARTYPED), typed) << "a swallowed character never reaches the combo";

    // Taken into the history, the trader's caret stays where it was.
    traders.AddStringToHistory();
    EXPECT_EQ(traders.GetCount(), 0) << "a trader begins with a capital";
    traders.SetWindowText(L"JDOE");
    // A caret in the middle shows any movement: selecting the new entry in the list could
    // otherwise leave the whole text selected or the caret at one end.
    traders.m_edit.SetSel(2, 2);
    traders.AddStringToHistory();
    EXPECT_EQ(Joined(traders), L"JDOE");
    EXPECT_EQ(traders.GetCurSel(), 0);
    int start = -1, end = -1;
    traders.m_edit.GetSel(start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 2);
}

// Ctrl+V pastes as one character: what a typed character does in the
// combos (the completion, CBN_CHARTYPED) a paste by Ctrl+V does too. A
// refused paste is no character taken.
TEST_F(SymbolEditTest, APasteByCtrlVCompletesAndIsPostedAsItsCharacter)
{
    // The third argument is the control character that Ctrl+V gives, 0x16. An ASSERT inside the
    // lambda leaves only the lambda, so the calling test goes on after a clipboard failure.
    const auto pasteByCtrlV = [](const wchar_t* clipboard) {
        ASSERT_TRUE(qel::gui::SetClipboardText(clipboard));
        qel::gui::SimulateKeyStroke('V', qel::gui::kInputControl, L"\x16");
        qel::gui::PumpPending();
        qel::gui::PumpPending();
    };
    CSymbolCombo symbols;
    MakeCombo(symbols, CBS_DROPDOWN);
    symbols.SetAutoComplete(true);
    symbols.AddString(L"AAPL");
    symbols.AddString(L"AMZN");
    parent.posted.clear();
    // The paste becomes AA and is completed to AAPL; the selected tail starts after the two pasted
    // characters, at 2.
    pasteByCtrlV(L"aa");
    EXPECT_EQ(W(TextOf(symbols)), L"AAPL");
    int start = 0, end = 0;
    symbols.m_edit.GetSel(start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 4);
    // 22 is 0x16, the character of Ctrl+V. The two pasted letters count as one character, and
    // their own codes are not posted.
    const std::vector<Posted> pasted = {Command(symbols.m_hWnd, 22, CBN_CHARTYPED)};
    EXPECT_EQ(parent.Commands(CBN_CHARTYPED), pasted);

    symbols.SetWindowText(L"");
    parent.posted.clear();
    // The leading blank refuses the whole paste; AM is not taken without it, so there is nothing
    // to complete to AMZN.
    pasteByCtrlV(L" AM");
    EXPECT_EQ(W(TextOf(symbols)), L"");
    EXPECT_TRUE(parent.Commands(CBN_CHARTYPED).empty()) << "a refused paste";

    CTraderCombo traders;
    MakeCombo(traders, CBS_DROPDOWN, 201, 10, 70);
    traders.SetAutoComplete(true);
    traders.AddString(L"JDOE");
    parent.posted.clear();
    pasteByCtrlV(L"JD");
    EXPECT_EQ(W(TextOf(traders)), L"JDOE");
    EXPECT_EQ(parent.Commands(CBN_CHARTYPED).size(), 1u);

    // Completes without SetAutoComplete here too, and the pasted small letters match NYSE.
    CUpperCombo upper;
    MakeCombo(upper, CBS_DROPDOWN, 202, 10, 100);
    upper.AddString(L"NYSE");
    parent.posted.clear();
    pasteByCtrlV(L"ny");
    EXPECT_EQ(W(TextOf(upper)), L"NYSE");
    EXPECT_EQ(parent.Commands(CBN_CHARTYPED).size(), 1u);
}
