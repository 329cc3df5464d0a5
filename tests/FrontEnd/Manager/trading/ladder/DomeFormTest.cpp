// The ladder form after the demo login: the bars laid out by their
// options, the order form after a symbol change, the link price, the keys
// that move a typed letter into the symbol box, and the book layout's
// participant rows from book entries.
#include "../TestHotKeys.h"
#include "DomeFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/core/cache/ListExchInfo.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/ArrowIcons.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <cstring>

namespace {

using namespace dome_test;

std::string Text(const CString& text)
{
    return qel::WideToUtf8(text);
}

std::string WindowText(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return Text(text);
}

class DomeForm : public DomeWindow {
protected:
    void SetUp() override
    {
        DomeWindow::SetUp();
        SuppressAppMessageBoxes(true);
    }
    void TearDown() override
    {
        SuppressAppMessageBoxes(false);
        DomeWindow::TearDown();
    }
    CDomeView* OpenView()
    {
        CDomeFrame* frame = Open();
        if (frame == nullptr || frame->m_View == nullptr
            || !H.PumpUntil([&] { return H.Global->FindPropDest(_T("FUTX"), _T('F')) != nullptr; }))
            return nullptr;
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        qel::gui::PumpPending();
        frame->OnDestinationsChanged();
        return frame->m_View;
    }
    static void Command(CDomeView& view, UINT id) { view.SendMessage(WM_COMMAND, id); }
    static MSG KeyMsg(UINT message, WPARAM key, HWND hwnd)
    {
        MSG msg{};
        msg.hwnd = hwnd;
        msg.message = message;
        msg.wParam = key;
        return msg;
    }
};

TEST_F(DomeForm, BarsHiddenOrShownMoveTheGrid)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CRect client;
    view->GetClientRect(&client);
    const auto gridBottom = [&] { return static_cast<int>(view->ChildRect(IDC_DOME_LADDER_GRID).bottom); };
    const auto top = [&](UINT id) { return static_cast<int>(view->ChildRect(id).top); };
    const auto shown = [&](UINT id) { return view->GetDlgItem(static_cast<int>(id))->IsWindowVisible() != FALSE; };

    // Both bars: the position bar's sold row ends 3 pixels above the
    // bottom, the order entry bar stands above it, the grid above that.
    EXPECT_EQ(view->ChildRect(IDC_DOME_POS_PNL).bottom, client.bottom - 3);
    EXPECT_LT(view->ChildRect(IDC_DOME_BUY).bottom, top(IDC_DOME_POS_LINE));
    EXPECT_EQ(view->ChildRect(IDC_DOME_BUY).bottom, top(IDC_DOME_POS_LINE) - 4);
    EXPECT_EQ(view->ChildRect(IDC_DOME_QTY_LABEL).bottom, top(IDC_DOME_QTY));
    EXPECT_EQ(gridBottom(), top(IDC_DOME_OE_LINE) - 4);

    struct Case {
        bool oe, pos;
    };
    for (const Case c : {Case{false, true}, Case{false, false}, Case{true, false}, Case{true, true}}) {
        if (view->m_ShowOeBar != c.oe)
            Command(*view, ID_DOME_OE_BAR);
        if (view->m_ShowPosBar != c.pos)
            Command(*view, ID_DOME_POS_BAR);
        SCOPED_TRACE(testing::Message() << "order entry bar " << c.oe << ", position bar " << c.pos);
        const int limit = c.oe ? top(IDC_DOME_OE_LINE) : c.pos ? top(IDC_DOME_POS_LINE) : client.bottom - 1;
        EXPECT_EQ(gridBottom(), limit - 4);
        EXPECT_EQ(shown(IDC_DOME_QTY), c.oe);
        EXPECT_EQ(shown(IDC_DOME_BUY), c.oe);
        EXPECT_EQ(shown(IDC_DOME_POS), c.pos);
        EXPECT_EQ(shown(IDC_DOME_SLD_LABEL), c.pos);
        if (c.oe) {
            EXPECT_EQ(view->ChildRect(IDC_DOME_BUY).bottom, (c.pos ? top(IDC_DOME_POS_LINE) : client.bottom - 1) - 4);
        }
        EXPECT_TRUE(shown(IDC_DOME_ACCOUNT2)) << "the left column stays";
    }
    EXPECT_FALSE(shown(IDC_DOME_PRICE_PLACE)) << "the form's price placeholder stays hidden";

    // The position bar starts at zero; the quantity buttons show the
    // template's quantities with the sixth selected.
    EXPECT_EQ(WindowText(*view->GetDlgItem(IDC_DOME_POS)), "0");
    EXPECT_EQ(WindowText(*view->GetDlgItem(IDC_DOME_POS_BOT_AVG)), "0.00");
    EXPECT_EQ(WindowText(*view->GetDlgItem(IDC_DOME_QTY_BUTTON1)), "100");
    EXPECT_EQ(view->GetDlgItem(IDC_DOME_QTY_BUTTON6)->SendMessage(BM_GETCHECK), BST_CHECKED);
    // Picking the second button makes its quantity the default.
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOME_QTY_BUTTON2, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetDlgItem(IDC_DOME_QTY_BUTTON2)->GetSafeHwnd()));
    EXPECT_EQ(view->DefaultQuantity(), 50);
    EXPECT_EQ(WindowText(view->m_QtyEdit), "50");
}

TEST_F(DomeForm, TheDataExchangeReadsAndShowsTheBar)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    const auto checked = [view](UINT id) {
        return ::SendMessage(view->GetDlgItem(static_cast<int>(id))->GetSafeHwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
    };

    // Towards the controls: the quantity, the stop-limit price in fifteen
    // digits and the selected quantity button.
    view->m_Qty = 7;
    view->m_StopLimitPrice = 4741.25;
    view->m_QtyButtons.Selected = 2;
    view->UpdateData(FALSE);
    EXPECT_EQ(WindowText(view->m_QtyEdit), "7");
    EXPECT_EQ(WindowText(view->m_StopLimitEdit), "4741.25");
    EXPECT_TRUE(checked(IDC_DOME_QTY_BUTTON3));
    EXPECT_FALSE(checked(IDC_DOME_QTY_BUTTON1));

    // From the controls: what the trader typed and checked.
    view->m_QtyEdit.SetWindowText(_T("12"));
    view->m_StopLimitEdit.SetWindowText(_T("4740.5"));
    ::SendMessage(view->GetDlgItem(IDC_DOME_QTY_BUTTON3)->GetSafeHwnd(), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessage(view->GetDlgItem(IDC_DOME_QTY_BUTTON5)->GetSafeHwnd(), BM_SETCHECK, BST_CHECKED, 0);
    ASSERT_TRUE(view->UpdateData(TRUE));
    EXPECT_EQ(view->m_Qty, 12);
    EXPECT_DOUBLE_EQ(view->m_StopLimitPrice, 4740.5);
    EXPECT_EQ(view->m_QtyButtons.Selected, 4);
}

TEST_F(DomeForm, ASymbolChangeResetsTheOrderFormToItsDefaults)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeFrame& frame = *view->m_Frame;
    // The listing-exchange file's "*" record names the futures default.
    auto* record = new CListExchInfo;
    record->ListExch = _T("*");
    record->InstType = _T('F');
    record->Dest = _T("FUTX");
    H.Global->Cache.m_mapListExchInfo.SetAt(record->Key(), record);
    const CString dest = view->GetDefaultFuturesDest();
    ASSERT_EQ(Text(dest), "FUTX");
    const CString account = H.Global->GetDestInfoField3(dest, _T('F'));

    view->m_QtyEdit.SetWindowText(_T("77"));
    view->m_PriceSpinCombo.m_combo.SetWindowText(_T("101.50"));
    view->m_StopLimitEdit.SetWindowText(_T("3"));
    view->ResetOrderForm(true);
    EXPECT_EQ(WindowText(view->m_DestCombo), Text(dest));
    EXPECT_EQ(WindowText(view->m_DestCombo2), Text(dest));
    EXPECT_EQ(Text(view->GetAccountText()), Text(account));
    EXPECT_EQ(WindowText(view->m_AccountCombo2), Text(account));
    EXPECT_EQ(WindowText(view->m_QtyEdit), "1") << "the selected quantity button";
    EXPECT_EQ(Text(view->PriceText()), "");
    EXPECT_EQ(WindowText(view->m_StopLimitEdit), "0");

    // An account handed over by the opener comes first; a link price keeps
    // the price box.
    frame.m_OpenAccount = _T("DEMO-A2");
    frame.m_LinkPrice = 101.5;
    view->m_PriceSpinCombo.m_combo.SetWindowText(_T("101.5"));
    view->ResetOrderForm(true);
    EXPECT_EQ(Text(view->GetAccountText()), "DEMO-A2");
    EXPECT_EQ(Text(view->PriceText()), "101.5");

    // Without defaults the form is only emptied (the account's position
    // step then shows the default quantity); while a reconnect holds the
    // form nothing is emptied.
    frame.m_LinkPrice = 0;
    view->ResetOrderForm(false);
    EXPECT_EQ(view->m_DestCombo.GetCurSel(), -1);
    EXPECT_EQ(Text(view->PriceText()), "");
    EXPECT_EQ(WindowText(view->m_QtyEdit), "1");
    view->ResetOrderForm(true);
    frame.m_FormFillAllowed = false;
    view->ResetOrderForm(false);
    EXPECT_EQ(WindowText(view->m_DestCombo), "FUTX");
}

TEST_F(DomeForm, ALinkChangesTheSymbolAndTakesItsPrice)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeFrame& frame = *view->m_Frame;
    frame.LinkGroup = 2;
    double price = 4743.25;
    frame.LinkSymbol(_T("ESH4"), CString(), 3, 0, &price, 0);
    EXPECT_TRUE(frame.m_Symbol.IsEmpty()) << "another group's link is ignored";

    frame.LinkSymbol(_T("ESH4"), CString(), 2, 0, &price, 0);
    EXPECT_EQ(Text(frame.m_Symbol), "ESH4");
    EXPECT_EQ(frame.m_LinkPrice, 4743.25);
    EXPECT_EQ(Text(view->PriceText()), "4743.25");

    price = 0;
    frame.LinkSymbol(_T("ESM4"), CString(), 2, 0, &price, 0);
    EXPECT_EQ(frame.m_LinkPrice, 0);
    frame.LinkSymbol(_T("ESH4"), CString(), 2, 0, nullptr, 0);
    EXPECT_EQ(Text(frame.m_Symbol), "ESH4") << "a link without a price changes the symbol only";

    // A picked symbol reaches only a FocusWnd window, which notes who sent it.
    frame.FocusWindow = false;
    frame.OnSymbolPicked(nullptr, H.Global->Frames.GetHead(), _T("ESM4"));
    EXPECT_EQ(Text(frame.m_Symbol), "ESH4");
    frame.FocusWindow = true;
    frame.OnSymbolPicked(nullptr, H.Global->Frames.GetHead(), _T("ESM4"));
    EXPECT_EQ(Text(frame.m_Symbol), "ESM4");
    EXPECT_EQ(frame.SymbolSource, CGlobal::FrameIdOf(H.Global->Frames.GetHead()));
    EXPECT_NE(frame.SymbolSource, 0);
}

// A settings change reaches the ladder through the program's broadcast:
// the grids' title tips, the hot key buttons and the bar's lists follow.
TEST_F(DomeForm, ASettingsChangeRefreshesTipsButtonsAndTheBarsLists)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CStringList& prices = H.Global->Settings.PriceList;
    const auto holds = [&](const CString& text) {
        return view->m_PriceSpinCombo.m_combo.FindStringExact(-1, text) >= 0;
    };
    ASSERT_GT(view->m_PriceSpinCombo.m_combo.GetCount(), 1);
    CString word;
    view->m_PriceSpinCombo.m_combo.GetLBText(0, word);
    CString kept;
    view->m_PriceSpinCombo.m_combo.GetLBText(1, kept);
    CStringList saved;
    saved.AddTail(&prices);
    for (POSITION pos = prices.GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        if (prices.GetNext(pos).CompareNoCase(word) == 0)
            prices.RemoveAt(at);
    }
    H.Global->Settings.LevelTwoTextTips = false;
    view->m_HkButtonInfo[0].Id = 16000;
    ASSERT_FALSE(view->m_HkButton[0].IsWindowVisible());
    // The symbol box completes symbols by the General option.
    const bool complete = H.Global->Settings.SymAutoComplete;
    EXPECT_EQ(view->m_SymbolCombo.GetAutoComplete(), complete);
    H.Global->Settings.SymAutoComplete = !complete;

    H.Global->Services.BroadcastSettingsChanged(0);
    EXPECT_EQ(view->m_SymbolCombo.GetAutoComplete(), !complete);
    H.Global->Settings.SymAutoComplete = complete;
    EXPECT_FALSE(holds(word)) << Text(word);
    EXPECT_TRUE(holds(kept)) << Text(kept);
    for (CGridCtrl* grid : {&view->m_LadderGrid, &view->m_BidGrid, &view->m_AskGrid}) {
        if (grid->GetSafeHwnd() != nullptr) {
            EXPECT_FALSE(grid->GetTitleTips());
        }
    }
    EXPECT_TRUE(view->m_HkButton[0].IsWindowVisible());

    prices.RemoveAll();
    prices.AddTail(&saved);
    H.Global->Settings.LevelTwoTextTips = true;
    view->m_HkButtonInfo[0].Id = 0;
    H.Global->Services.BroadcastSettingsChanged(0);
    EXPECT_TRUE(holds(word));
    EXPECT_FALSE(view->m_HkButton[0].IsWindowVisible());
}

// The futures default quantity's change bit reaches a layout's window too;
// a window section's Topmost is the frame's and goes back from the frame.
TEST_F(DomeForm, TheDefaultQuantityChangeAndTheWindowsTopmost)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeFrame& frame = *view->m_Frame;
    frame.SectionName = _T("Dome-3");
    view->m_DefQty = 5;
    H.Global->Settings.FoeDefQty = 8;
    // As the settings sheet hands its change mask on: the decimal text.
    H.Global->Settings.Host->BroadcastSettingsChanged(CString());
    EXPECT_EQ(view->m_DefQty, 5) << "without the change bit";
    H.Global->Settings.Host->BroadcastSettingsChanged(_T("131072")); // 0x20000
    EXPECT_EQ(view->m_DefQty, 8);

    Write(_T("Dome-3"), _T("Topmost"), _T("1"));
    Write(_T("Dome-3"), _T("DefQty"), _T("4"));
    view->LoadSettings(true, 0);
    EXPECT_TRUE(frame.Topmost);
    EXPECT_EQ(view->m_DefQty, 4);
    frame.Topmost = false; // the window menu's Topmost
    view->SaveSettings(false);
    EXPECT_EQ(Key(_T("Dome-3"), _T("Topmost")), "0");
}

// A press on a price label over the ladder takes its price into the price
// field; without a quote record only the focus moves there.
TEST_F(DomeForm, APressOnALabelTakesItsPrice)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeFrame& frame = *view->m_Frame;
    SetContract(frame, _T("ESH4"), 0.25, 2, 4742.25);
    m_quote->BidPrice = 4742.0;
    m_quote->AskPrice = 4742.5;
    const auto press = [&](UINT id) {
        CWnd* label = view->GetDlgItem(static_cast<int>(id));
        CRect rect;
        label->GetWindowRect(&rect);
        view->ScreenToClient(&rect);
        const CPoint centre = rect.CenterPoint();
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
        return Text(view->PriceText());
    };
    struct Case {
        UINT id;
        const char* price;
    };
    for (const Case& c : {Case{IDC_DOME_BID_LABEL, "4742.00"}, Case{IDC_DOME_ASK_LABEL, "4742.50"},
                          Case{IDC_DOME_LAST_LABEL, "4742.25"}}) {
        SCOPED_TRACE(c.id);
        view->m_PriceSpinCombo.m_combo.SetWindowText(CString());
        EXPECT_EQ(press(c.id), c.price);
    }
    // The label's own click notification does the same.
    view->m_PriceSpinCombo.m_combo.SetWindowText(CString());
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOME_ASK_LABEL, STN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetDlgItem(IDC_DOME_ASK_LABEL)->GetSafeHwnd()));
    EXPECT_EQ(Text(view->PriceText()), "4742.50");
    view->m_Quote = nullptr;
    view->m_PriceSpinCombo.m_combo.SetWindowText(_T("1"));
    EXPECT_EQ(press(IDC_DOME_BID_LABEL), "1");
}

TEST_F(DomeForm, ALetterInTheQuantityStartsASymbolThatEnterTakes)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeFrame& frame = *view->m_Frame;
    const HWND symbolBox = view->m_SymbolCombo.GetSafeHwnd();

    // Without AlphaSym a letter stays where it is typed.
    H.Global->Settings.AlphaSym = false;
    MSG letter = KeyMsg(WM_CHAR, 'e', view->m_QtyEdit.GetSafeHwnd());
    EXPECT_FALSE(frame.PreTranslateMessage(&letter));
    EXPECT_EQ(frame.m_SymbolTypingReturn, nullptr);

    H.Global->Settings.AlphaSym = true;
    EXPECT_TRUE(frame.PreTranslateMessage(&letter));
    EXPECT_EQ(frame.m_SymbolTypingReturn, &view->m_QtyEdit);
    EXPECT_EQ(WindowText(view->m_SymbolCombo), "E");
    view->m_SymbolCombo.SetWindowText(_T("ESH4"));

    // Enter hands the focus back; the box losing it takes the symbol.
    MSG enter = KeyMsg(WM_KEYDOWN, VK_RETURN, symbolBox);
    EXPECT_TRUE(frame.PreTranslateMessage(&enter));
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOME_SYMBOL, CBN_KILLFOCUS), reinterpret_cast<LPARAM>(symbolBox));
    EXPECT_EQ(frame.m_SymbolTypingReturn, nullptr);
    EXPECT_EQ(Text(frame.m_Symbol), "ESH4");

    // Backspace in the box empties it; a plain Enter takes the box's text.
    MSG back = KeyMsg(WM_KEYDOWN, VK_BACK, symbolBox);
    frame.PreTranslateMessage(&back);
    EXPECT_EQ(WindowText(view->m_SymbolCombo), "");
    view->m_SymbolCombo.SetWindowText(_T("ESM4"));
    EXPECT_TRUE(frame.PreTranslateMessage(&enter));
    EXPECT_EQ(Text(frame.m_Symbol), "ESM4");
    H.Global->Settings.AlphaSym = false;
}

class DomeBookForm : public DomeForm {
protected:
    DomeBookForm() { PriceLadder = false; }
    static std::unique_ptr<CBookUpdateMsg> Entry(char action, char side, const char* who, int number, double price,
                                                 int size, const char* time = "100000")
    {
        auto msg = std::make_unique<CBookUpdateMsg>();
        msg->Sym = "WINZ5.BR";
        msg->ExchangeId = 127;
        msg->Action = action;
        msg->Side = side;
        msg->Origin = who;
        msg->Number = number;
        msg->Price = price;
        msg->Size = size;
        msg->Time = time;
        msg->DisplayType = 4;
        return msg;
    }
    // The book of the Brazilian contract of Entry, shown wide enough for
    // every column, with its column headings on.
    CDomeView* OpenWideBook()
    {
        CDomeView* view = OpenView();
        if (view == nullptr)
            return nullptr;
        CDomeFrame& frame = *view->m_Frame;
        frame.m_Symbol = _T("WINZ5.BR");
        view->m_SymbolCombo.SetWindowText(frame.m_Symbol);
        view->m_PriceDecimals = 2;
        view->m_HasL2Access = true;
        frame.MoveWindow(0, 0, 1000, 500);
        qel::gui::PumpPending();
        Command(*view, ID_DOME_COLUMN_HEADERS);
        return view;
    }
    // A book entry as the quote server pushes it, then the refresh tick.
    static void Tick(CDomeFrame& frame, char action, const char* who, int number, int size)
    {
        auto msg = Entry(action, 'B', who, number, 125.50, size);
        frame.OnUpdateMsg(msg.get(), 0);
        frame.OnBlinkTimer();
    }
};

// In the book layout a default quantity of 0 is the position's: a position
// message of the bar's account shows the new position as the quantity, one
// of another account changes nothing, and a cache recalculation takes the
// bar's account.
TEST_F(DomeBookForm, PositionsOfTheBarsAccountSetTheDefaultQuantity)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeFrame& frame = *view->m_Frame;
    SetContract(frame, _T("ESH4"), 0.25, 2, 4742.25);
    view->m_DefQty = 0;
    H.Global->Settings.FoePosChg = 0;
    view->m_AccountCombo.SetWindowText(_T("DEMO-A2"));
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOME_ACCOUNT, CBN_EDITCHANGE),
                      reinterpret_cast<LPARAM>(view->m_AccountCombo.GetSafeHwnd()));
    ASSERT_EQ(Text(view->GetAccountText()), "DEMO-A2");
    frame.m_OpenAccount.Empty();

    const auto position = [&](const char* account, int bought) {
        auto msg = std::make_unique<CPositionMsg>();
        msg->Acct = account;
        msg->Sym = "ESH4";
        msg->Instrument = 'F';
        msg->SharesBot = bought;
        H.Global->Cache.StorePosition(*msg);
        return msg;
    };
    auto mine = position("DEMO-A2", 6);
    const CPositionItemEx* record = H.Global->Cache.FindPosition(_T("DEMO-A2"), CStringA("ESH4"), 'F');
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->Position, 0);
    frame.OnUpdateMsg(mine.get(), 0);
    EXPECT_EQ(frame.m_PositionQty, record->Position);
    EXPECT_EQ(WindowText(view->m_QtyEdit), std::to_string(std::abs(record->Position)));

    view->m_QtyEdit.SetWindowText(_T("3"));
    auto other = position("DEMO-A3", 9);
    frame.OnUpdateMsg(other.get(), 0);
    EXPECT_EQ(WindowText(view->m_QtyEdit), "3") << "another account's position";
    EXPECT_EQ(frame.m_PositionQty, record->Position);

    frame.m_PositionQty = 0;
    frame.OnCacheRecalculated();
    EXPECT_EQ(frame.m_PositionQty, record->Position);
}

// An account without a position in the symbol shows a flat position bar:
// zeros, not the previous account's figures and not empty fields.
TEST_F(DomeBookForm, AnAccountWithoutAPositionShowsAFlatBar)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeFrame& frame = *view->m_Frame;
    SetContract(frame, _T("ESH4"), 0.25, 2, 4742.25);
    H.Global->Settings.Decimals = true;
    H.Global->Settings.Precision = 2;
    const auto chooseAccount = [&](LPCTSTR account) {
        view->m_AccountCombo.SetCurSel(-1);
        view->m_AccountCombo.SetWindowText(account);
        view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOME_ACCOUNT, CBN_EDITCHANGE),
                          reinterpret_cast<LPARAM>(view->m_AccountCombo.GetSafeHwnd()));
    };
    const auto field = [&](UINT id) { return WindowText(*view->GetDlgItem(static_cast<int>(id))); };
    // The text colour the field is painted with.
    const auto colour = [&](UINT id) {
        CClientDC dc(view);
        view->SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.m_hDC),
                          reinterpret_cast<LPARAM>(view->GetDlgItem(static_cast<int>(id))->m_hWnd));
        return dc.GetTextColor();
    };
    CPositionMsg msg;
    msg.Acct = "DEMO-A2";
    msg.Sym = "ESH4";
    msg.Instrument = 'F';
    msg.SharesSld = 4;
    H.Global->Cache.StorePosition(msg);
    chooseAccount(_T("DEMO-A2"));
    ASSERT_EQ(field(IDC_DOME_POS_SLD), "4");
    ASSERT_EQ(colour(IDC_DOME_POS), 0x4848FFu) << "short";

    chooseAccount(_T("DEMO-A9"));
    ASSERT_EQ(Text(view->GetAccountText()), "DEMO-A9");
    struct Case {
        UINT id;
        const char* text;
    };
    for (const Case c : {Case{IDC_DOME_POS_BOT, "0"}, Case{IDC_DOME_POS_SLD, "0"}, Case{IDC_DOME_POS, "0"},
                         Case{IDC_DOME_POS_PNL, "0.00"}, Case{IDC_DOME_POS_BOT_AVG, "0.00"},
                         Case{IDC_DOME_POS_SLD_AVG, "0.00"}})
        EXPECT_EQ(field(c.id), c.text) << c.id;
    EXPECT_EQ(colour(IDC_DOME_POS), 0xE6E6E6u);
    EXPECT_EQ(colour(IDC_DOME_POS_PNL), 0xE6E6E6u);
}

// The book layout confirms its orders by the order-entry pages' OrderConfirm,
// the price ladder by DomeConfirm.
TEST_F(DomeBookForm, TheBookLayoutConfirmsByOrderConfirm)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    for (const bool confirm : {true, false}) {
        H.Global->Settings.OrderConfirm = confirm;
        H.Global->Settings.FoeDomeConfirm = !confirm;
        H.Global->Services.BroadcastSettingsChanged(0);
        EXPECT_EQ(view->m_ConfirmOrders, confirm);
    }
}

// A right press in a book grid and its release open the window menu, with
// separators before System and before Exit in this layout.
TEST_F(DomeBookForm, ARightClickInABookGridOpensTheWindowMenu)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    H.Global->Settings.FoeRClickCursor = false;
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOME_BID_GRID, WM_RBUTTONDOWN),
                      reinterpret_cast<LPARAM>(view->m_BidGrid.GetSafeHwnd()));
    EXPECT_TRUE(view->m_FrameDragging);
    GV_CELLNOTIFY click{};
    click.hdr.hwndFrom = view->m_BidGrid.GetSafeHwnd();
    click.hdr.idFrom = IDC_DOME_BID_GRID;
    click.hdr.code = NM_RCLICK;
    click.row = 1;
    click.column = 0;
    view->SendMessage(WM_NOTIFY, IDC_DOME_BID_GRID, reinterpret_cast<LPARAM>(&click));
    EXPECT_FALSE(view->m_FrameDragging);
    const std::vector<qel::gui::PopupMenuRecord> menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    std::vector<std::string> top;
    for (const auto& item : menus[0].items)
        top.push_back(item.text.IsEmpty() ? "-" : Text(item.text));
    const std::vector<std::string> want = {"Actions", "View", "-", "System", "-", "Exit", "Exit All"};
    EXPECT_EQ(top, want);
}

// The window menu's System entries follow the window's state: a right
// click in a book grid opens it, and an entry the state does not allow is
// disabled there (chosen, it does nothing).
TEST_F(DomeBookForm, TheWindowMenuOffersOnlyTheSystemCommandsTheWindowsStateAllows)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    H.Global->Settings.FoeRClickCursor = false;
    CDomeFrame& frame = *view->m_Frame;
    frame.ShowWindow(SW_SHOWNORMAL);
    frame.SetForegroundWindow();
    frame.BringWindowToTop();
    qel::gui::PumpPending();
    const auto chooseFromWindowMenu = [&](UINT id) {
        CRect grid;
        view->m_BidGrid.GetWindowRect(&grid);
        const CPoint at = grid.CenterPoint();
        qel::gui::ClearPopupMenuAnswers();
        qel::gui::TakePopupMenuRecords();
        qel::gui::QueuePopupMenuAnswer(id);
        qel::gui::SimulateMouse(WM_RBUTTONDOWN, at, MK_RBUTTON);
        qel::gui::PumpPending();
        qel::gui::SimulateMouse(WM_RBUTTONUP, at, 0);
        qel::gui::PumpPending();
        qel::gui::ClearPopupMenuAnswers();
        const std::vector<qel::gui::PopupMenuRecord> menus = qel::gui::TakePopupMenuRecords();
        return menus.size() == 1 ? menus[0].chosen : UINT(-1);
    };
    struct Case {
        UINT id;
        bool normal, maximised;
    };
    const Case cases[] = {{SC_RESTORE, false, true}, {SC_MOVE, true, false}, {SC_SIZE, true, false},
                          {SC_MINIMIZE, true, true}, {SC_MAXIMIZE, true, false}};
    const auto check = [&](bool maximised) {
        for (const Case& c : cases) {
            const bool enabled = maximised ? c.maximised : c.normal;
            EXPECT_EQ(trading_test::UpdateOf(frame, c.id).enabled, enabled ? 1 : 0) << std::hex << c.id;
            if (!enabled) {
                EXPECT_EQ(chooseFromWindowMenu(c.id), 0u) << std::hex << c.id;
            }
        }
    };
    {
        SCOPED_TRACE("normal");
        check(false);
    }
    EXPECT_EQ(chooseFromWindowMenu(SC_MAXIMIZE), static_cast<UINT>(SC_MAXIMIZE));
    ASSERT_TRUE(H.PumpUntil([&] { return frame.IsZoomed() != FALSE; }));
    {
        SCOPED_TRACE("maximised");
        check(true);
    }
    EXPECT_EQ(chooseFromWindowMenu(SC_RESTORE), static_cast<UINT>(SC_RESTORE));
    EXPECT_TRUE(H.PumpUntil([&] { return frame.IsZoomed() == FALSE; }));
}

TEST_F(DomeBookForm, BookEntriesAddChangeAndDeleteParticipantRows)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeFrame& frame = *view->m_Frame;
    frame.m_Symbol = _T("WINZ5.BR");
    view->m_SymbolCombo.SetWindowText(frame.m_Symbol);
    view->m_PriceDecimals = 2;
    view->m_HasL2Access = true;
    // The first two bids share a price; the later one stands second.
    for (auto& msg : {Entry('A', 'B', "ITAU", 1, 125.50, 10, "100002"), Entry('A', 'B', "XP", 2, 125.50, 5, "100001"),
                      Entry('A', 'B', "BTG", 3, 125.25, 7), Entry('A', 'S', "ITAU", 4, 125.75, 4)})
        view->OnBookUpdate(*msg);
    ASSERT_EQ(view->m_BidDepth.Rows().size(), 3u);
    EXPECT_EQ(Text(view->m_BidDepth.Rows()[0]->Participant), "XP");
    EXPECT_EQ(view->m_AskDepth.Rows().size(), 1u);

    // Bad entries change nothing: another exchange, another book kind, a
    // negative key, another symbol.
    auto other = Entry('A', 'B', "UBS", 5, 125.0, 1);
    other->ExchangeId = 9999;
    auto kind = Entry('A', 'B', "UBS", 6, 125.0, 1);
    kind->DisplayType = 3;
    auto negative = Entry('A', 'B', "UBS", -7, 125.0, 1);
    auto symbol = Entry('A', 'B', "UBS", 8, 125.0, 1);
    symbol->Sym = "INDZ5.BR";
    for (auto* msg : {other.get(), kind.get(), negative.get(), symbol.get()})
        view->OnBookUpdate(*msg);
    EXPECT_EQ(view->m_BidDepth.Rows().size(), 3u);

    // A change keeps the row's place and a negative size; a delete pools it.
    auto change = Entry('C', 'B', "XP", 2, -1, 9);
    view->OnBookUpdate(*change);
    EXPECT_EQ(view->m_BidDepth.Rows()[0]->Size, 9);
    EXPECT_EQ(view->m_BidDepth.Rows()[0]->Price, 12550);
    view->OnBookUpdate(*Entry('D', 'B', "BTG", 3, 0, 0));
    EXPECT_EQ(view->m_BidDepth.Rows().size(), 2u);

    // Aggregated, one price is one "BVMF" row; the ladder's levels of a
    // Brazilian contract come from the same rows.
    view->m_Aggregate = true;
    view->RefreshDepthGrids();
    ASSERT_NE(view->m_BidGridLines[0].Row, nullptr);
    EXPECT_EQ(Text(view->m_BidGridLines[0].Row->Participant), "BVMF");
    EXPECT_EQ(view->m_BidGridLines[0].Row->Size, 19);
    EXPECT_EQ(view->m_BidGridLines[1].Row, nullptr);
    view->ConvertBookToLevels();
    ASSERT_EQ(view->m_BidLevels.size(), 1u);
    EXPECT_EQ(view->m_BidLevels[0].m_Price, 12550);
    EXPECT_EQ(view->m_BidLevels[0].m_Qty, 19);
    EXPECT_EQ(view->m_AskLevels[0].m_Qty, 4);

    // A click on a row takes its price; a line without one does nothing.
    CRect cell;
    view->m_BidGrid.GetCellRect(1, 0, &cell);
    EXPECT_TRUE(view->TakeDepthRowPrice(view->m_BidGrid, true, cell.CenterPoint()));
    EXPECT_EQ(Text(view->PriceText()), "125.50");
    view->m_BidGrid.GetCellRect(2, 0, &cell);
    EXPECT_FALSE(view->TakeDepthRowPrice(view->m_BidGrid, true, cell.CenterPoint()));
    // A left press in a book grid takes its row's price the same way.
    view->m_PriceSpinCombo.m_combo.SetWindowText(_T(""));
    view->m_BidGrid.GetCellRect(1, 0, &cell);
    view->OnGridMouse(IDC_DOME_BID_GRID, WM_LBUTTONDOWN, cell.CenterPoint());
    EXPECT_EQ(Text(view->PriceText()), "125.50");

    // Clear empties both sides.
    view->OnBookUpdate(*Entry('X', 'B', "", 0, 0, 0));
    EXPECT_TRUE(view->m_BidDepth.Rows().empty());
    EXPECT_TRUE(view->m_AskDepth.Rows().empty());
}

// The Code and Broker Name columns show each row's participant and broker
// name when the grid paints them.
TEST_F(DomeBookForm, BookCellsShowTheParticipantAndItsBrokerName)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeFrame& frame = *view->m_Frame;
    frame.m_Symbol = _T("WINZ5.BR");
    view->m_PriceDecimals = 2;
    view->m_HasL2Access = true;
    auto bid = Entry('A', 'B', "ITAU", 1, 125.50, 10);
    bid->Text = "Itau Corretora";
    auto ask = Entry('A', 'S', "XP", 2, 125.75, 4);
    ask->Text = "XP Investimentos";
    view->OnBookUpdate(*bid);
    view->OnBookUpdate(*ask);
    view->m_ShowBrokerCode = view->m_ShowBrokerName = true;
    // Wide enough for every column of both grids.
    frame.MoveWindow(0, 0, 1000, 500);
    qel::gui::PumpPending();
    view->RefreshDepthGrids();
    view->AutoSizeBookColumns(true);
    struct Case {
        CGridCtrl& grid;
        int code, name;
        const char* participant;
        const char* broker;
    };
    for (const Case& c : {Case{view->m_BidGrid, view->BidColumnPos(3), view->BidColumnPos(4), "ITAU", "Itau Corretora"},
                          Case{view->m_AskGrid, view->AskColumnPos(3), view->AskColumnPos(4), "XP", "XP Investimentos"}}) {
        SCOPED_TRACE(c.participant);
        ASSERT_GE(c.code, 0);
        ASSERT_GE(c.name, 0);
        c.grid.Invalidate();
        c.grid.UpdateWindow();
        EXPECT_EQ(Text(c.grid.GetItemText(1, c.code)), c.participant);
        EXPECT_EQ(Text(c.grid.GetItemText(1, c.name)), c.broker);
    }
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame.GetSafeHwnd(), qel::Utf8ToWide(PngPath("dome-book-codes.png").c_str())));
}

// Aggregated, a Brazilian book's columns are sized to the rows it shows:
// the summed size and "BVMF", not the participants' own rows.
TEST_F(DomeBookForm, AggregatedBookColumnsFitTheRowsShown)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeFrame& frame = *view->m_Frame;
    frame.m_Symbol = _T("WINZ5.BR");
    view->m_PriceDecimals = 2;
    view->m_HasL2Access = true;
    view->m_ShowBrokerCode = view->m_ShowBrokerName = true;
    view->m_AutosizeCols = true;
    frame.MoveWindow(0, 0, 1000, 500);
    qel::gui::PumpPending();
    for (auto& msg : {Entry('A', 'B', "PARTICIPANT-ONE", 1, 125.50, 600000),
                      Entry('A', 'B', "PARTICIPANT-TWO", 2, 125.50, 600000)})
        view->OnBookUpdate(*msg);
    const int size = view->BidColumnPos(1), code = view->BidColumnPos(3);
    ASSERT_GE(size, 0);
    ASSERT_GE(code, 0);
    ASSERT_GT(view->BidColumnPos(4), code) << "the broker name takes up the rest, not the code";
    const auto refresh = [&] {
        frame.m_QuoteDirty = true;
        frame.OnBlinkTimer();
    };
    refresh();
    view->AutoSizeBookColumns(false);
    const int codeApart = view->m_BidGrid.GetColumnWidth(code);
    const int sizeApart = view->m_BidGrid.GetColumnWidth(size);

    // The "Aggregate" hot key's toggle, then the frame's next refresh.
    view->m_Aggregate = true;
    view->m_AggregateChanged = true;
    refresh();
    ASSERT_NE(view->m_BidGridLines[0].Row, nullptr);
    ASSERT_EQ(view->m_BidGridLines[0].Row->Size, 1200000);
    EXPECT_LT(view->m_BidGrid.GetColumnWidth(code), codeApart) << "\"BVMF\" is narrower than the participants";
    EXPECT_GT(view->m_BidGrid.GetColumnWidth(size), sizeApart) << "1200000 is wider than 600000";
}

// With auto-size on (the default), a book column width the user drags
// lasts through the data ticks; the "Aggregate" hot key's toggle fits the
// columns to the rows again at the next refresh.
TEST_F(DomeBookForm, ADraggedBookColumnWidthLastsUntilTheAggregateToggle)
{
    hotkeytest::CTestHotKeys hotKeys;
    hotKeys.Install();
    struct Uninstall {
        hotkeytest::CTestHotKeys& keys;
        ~Uninstall() { keys.Uninstall(); }
    } uninstall{hotKeys};
    CHotKeyRow& aggregate = hotKeys.AddRow(11005);
    aggregate.Kind = CHotKeyRow::SpecialKind;
    aggregate.Action = 62;

    CDomeView* view = OpenWideBook();
    ASSERT_NE(view, nullptr) << H.LogText();
    ASSERT_TRUE(view->m_AutosizeCols) << "on by default";
    CDomeFrame& frame = *view->m_Frame;
    const auto tick = [&](char action, const char* who, int number, int size) { Tick(frame, action, who, number, size); };
    tick('A', "ITAU", 1, 10);
    tick('A', "XP", 2, 5);

    CGridCtrl& grid = view->m_BidGrid;
    const int size = view->BidColumnPos(1);
    ASSERT_GE(size, 0);
    ASSERT_GT(grid.GetRowHeight(0), 0) << "the headings are shown";
    CRect heading;
    ASSERT_TRUE(grid.GetCellRect(0, size, &heading));
    const int fitted = grid.GetColumnWidth(size);
    const CPoint from(heading.right - 1, heading.CenterPoint().y), to(from.x + 30, from.y);
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(from.x, from.y));
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    qel::gui::PumpPending();
    const int dragged = grid.GetColumnWidth(size);
    ASSERT_GT(dragged, fitted + 20) << "the divider dragged 30 pixels right";

    // A changed size, then a much wider one: the dragged width stays.
    tick('C', "XP", 2, 7);
    tick('A', "BTG", 3, 1234567);
    EXPECT_EQ(grid.GetColumnWidth(size), dragged) << "a data tick keeps the dragged width";

    // The toggle takes effect at the next refresh, which fits the columns
    // to the aggregated rows.
    Command(*view, 11005);
    ASSERT_TRUE(view->m_Aggregate);
    frame.OnBlinkTimer();
    ASSERT_NE(view->m_BidGridLines[0].Row, nullptr);
    EXPECT_EQ(Text(view->m_BidGridLines[0].Row->Participant), "BVMF");
    EXPECT_NE(grid.GetColumnWidth(size), dragged) << "the toggle fits the columns again";
}

// "Scroll Bar" in the book layout: the ask grid shows its scroll bar and
// takes that much more of the width than the bid grid, and scrolling it
// scrolls the bid grid along.
TEST_F(DomeBookForm, TheScrollBarWidensTheAskGridAndScrollsBothSides)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeFrame& frame = *view->m_Frame;
    frame.MoveWindow(0, 0, 600, 540);
    qel::gui::PumpPending();
    const auto width = [&](UINT id) { return static_cast<int>(view->ChildRect(id).Width()); };
    ASSERT_FALSE(view->m_ShowScroll);
    const int apart = width(IDC_DOME_ASK_GRID) - width(IDC_DOME_BID_GRID);
    EXPECT_LE(std::abs(apart), 1) << "without the bar the grids share the width evenly";

    Command(*view, ID_DOME_SCROLL_BAR);
    ASSERT_TRUE(view->m_ShowScroll);
    const int s = ::GetSystemMetrics(SM_CXVSCROLL) / 2;
    EXPECT_EQ(width(IDC_DOME_ASK_GRID) - width(IDC_DOME_BID_GRID), apart + 2 * s);
    EXPECT_EQ(view->ChildRect(IDC_DOME_ASK_GRID).left, view->ChildRect(IDC_DOME_BID_GRID).right + 2);

    // Each scroll of the ask grid's own moves the bid grid the same.
    for (const UINT code : {SB_LINEDOWN, SB_PAGEDOWN, SB_TOP}) {
        SCOPED_TRACE(code);
        const int before = view->m_AskGrid.GetScrollPos32(SB_VERT);
        view->m_AskGrid.SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
        const int now = view->m_AskGrid.GetScrollPos32(SB_VERT);
        ASSERT_NE(now, before) << "the ask grid scrolls by its bar";
        EXPECT_TRUE(H.PumpUntil([&] { return view->m_BidGrid.GetScrollPos32(SB_VERT) == now; }))
            << view->m_BidGrid.GetScrollPos32(SB_VERT) << " vs " << now;
        if (code == SB_PAGEDOWN) {
            EXPECT_TRUE(qel::gui::GrabWindowToPng(frame.GetSafeHwnd(),
                                                  qel::Utf8ToWide(PngPath("dome-book-scroll.png").c_str())));
        }
    }
}

// The book grids' header rows follow "Column Headers" from the start and
// after the grids are made anew.
TEST_F(DomeBookForm, BookHeaderRowsFollowColumnHeaders)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    ASSERT_FALSE(view->m_ShowHeader);
    for (CGridCtrl* grid : {&view->m_BidGrid, &view->m_AskGrid})
        EXPECT_EQ(grid->GetRowHeight(0), 0) << "hidden while the option is off";
    Command(*view, ID_DOME_COLUMN_HEADERS);
    view->ResetDepthGrids(true);
    for (CGridCtrl* grid : {&view->m_BidGrid, &view->m_AskGrid})
        EXPECT_EQ(grid->GetRowHeight(0), grid->GetRowHeight(1) * 144 / 100);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(view->m_Frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(PngPath("dome-book-headers.png").c_str())));
}

// Settings read from the section recolour the rows already in the book by
// the section's theme.
TEST_F(DomeBookForm, SettingsReadAgainRecolourTheBookRows)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeFrame& frame = *view->m_Frame;
    frame.m_Symbol = _T("WINZ5.BR");
    view->m_PriceDecimals = 2;
    view->OnBookUpdate(*Entry('A', 'B', "ITAU", 1, 125.50, 10));
    view->RefreshDepthGrids();
    ASSERT_NE(view->m_BidGridLines[0].Row, nullptr);
    EXPECT_EQ(view->m_BidGridLines[0].Row->BackColor, CLevelTwoTheme::Soft[0]);
    Write(frame.SectionName, _T("Theme"), _T("2"));
    view->LoadSettings(true, 0);
    EXPECT_EQ(view->m_BidGridLines[0].Row->BackColor, CLevelTwoTheme::Dark[0]);
    EXPECT_EQ(view->m_BidGridLines[0].Row->TextColor, CLevelTwoTheme::Dark[6]);
}

// Setting up the book grids' columns sizes them to the grid when the
// columns size themselves.
TEST_F(DomeBookForm, BookColumnsSetUpFitTheGridWhenTheySizeThemselves)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeView::ColumnArray columns;
    for (int kind = 0; kind < CDomeView::BookKinds; ++kind) {
        CQelColumn column;
        column.Set(kind, 5);
        columns.Add(column);
    }
    for (const bool autosize : {false, true}) {
        SCOPED_TRACE(autosize);
        view->m_AutosizeCols = autosize;
        view->SetupBookColumns(columns, columns);
        CRect client;
        view->m_BidGrid.GetClientRect(&client);
        int sum = 0;
        for (int col = 0; col < view->m_BidGrid.GetColumnCount(); ++col)
            sum += view->m_BidGrid.GetColumnWidth(col);
        if (autosize)
            EXPECT_EQ(sum, client.Width());
        else
            EXPECT_EQ(sum, 5 * CDomeView::BookKinds) << "the saved widths";
    }
    view->ResetDepthGrids(false);
}

// A change of a book entry takes its new broker name and time; a level 2
// quote level takes the quote's time, as a new row and as a moved one.
TEST_F(DomeBookForm, ABookChangeTakesItsBrokerNameAndALevelItsTime)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeFrame& frame = *view->m_Frame;
    frame.m_Symbol = frame.m_SubscribedSymbol = _T("WINZ5.BR");
    view->m_SymbolCombo.SetWindowText(frame.m_Symbol);
    view->m_PriceDecimals = 2;
    view->m_HasL2Access = true;
    auto add = Entry('A', 'B', "QQ", 1, 125.50, 10, "100002");
    add->Text = "Old Name";
    view->OnBookUpdate(*add);
    ASSERT_EQ(view->m_BidDepth.Rows().size(), 1u);
    EXPECT_EQ(Text(view->m_BidDepth.Rows()[0]->BrokerName), "Old Name");
    auto change = Entry('C', 'B', "QQ", 1, -1, -1, "100500");
    change->Text = "New Name";
    view->OnBookUpdate(*change);
    ASSERT_EQ(view->m_BidDepth.Rows().size(), 1u);
    EXPECT_EQ(Text(view->m_BidDepth.Rows()[0]->BrokerName), "New Name");
    EXPECT_EQ(Text(view->m_BidDepth.Rows()[0]->Time), "100500");
    EXPECT_EQ(view->m_BidDepth.Rows()[0]->Size, 10) << "a negative size keeps the old one";

    view->OnBookUpdate(*Entry('X', 'B', "", 0, 0, 0));
    ASSERT_TRUE(view->m_BidDepth.Rows().empty());
    frame.m_Symbol = frame.m_SubscribedSymbol = _T("ESH4");
    CQuoteMsg level;
    level.Sym = "ESH4";
    level.ExchangeId = 127;
    level.Level = 2;
    level.Int4 = 0;
    level.BidPrice = 100.00;
    level.BidSize = 5;
    level.AskPrice = 100.25;
    level.AskSize = 6;
    level.Valid1 = CQuoteMsg::BidValid | CQuoteMsg::AskValid;
    level.UpdateTime = "093001";
    view->OnQuoteUpdate(level);
    ASSERT_EQ(view->m_BidDepth.Rows().size(), 1u);
    ASSERT_EQ(view->m_AskDepth.Rows().size(), 1u);
    EXPECT_EQ(Text(view->m_BidDepth.Rows()[0]->Time), "093001");
    EXPECT_EQ(Text(view->m_AskDepth.Rows()[0]->Time), "093001");
    level.UpdateTime = "093002";
    level.BidSize = 8;
    view->OnQuoteUpdate(level);
    ASSERT_EQ(view->m_BidDepth.Rows().size(), 1u);
    EXPECT_EQ(Text(view->m_BidDepth.Rows()[0]->Time), "093002");
    EXPECT_EQ(view->m_BidDepth.Rows()[0]->Size, 8);
}

// A depth snapshot in the book layout: grids grown past their 50 lines
// start over, and a quote without a bid or ask takes the first row's.
TEST_F(DomeBookForm, ASnapshotResetsGrownGridsAndFillsAMissingBidAndAsk)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeFrame& frame = *view->m_Frame;
    frame.m_Symbol = frame.m_SubscribedSymbol = _T("ESH4");
    view->m_PriceDecimals = 2;
    view->m_HasL2Access = true;
    CQuoteInfo quote;
    quote.Sym = "ESH4";
    view->m_Quote = &quote;
    view->m_BidGrid.SetRowCount(CDomeView::DepthLines + 11); // as the full Brazilian book leaves it
    ASSERT_GT(view->m_BidGrid.GetRowCount(), CDomeView::DepthLines + 1);

    CQuoteRplyMsg snapshot;
    snapshot.Level = 2;
    for (int i = 0; i < 2; ++i) {
        auto* item = new CQuoteItem;
        item->Sym = "ESH4";
        item->Int4 = i;
        item->BidPrice = 100.00 - i * 0.25;
        item->BidSize = 5;
        item->AskPrice = 100.25 + i * 0.25;
        item->AskSize = 6;
        item->Valid1 = CQuoteItem::BidValid | CQuoteItem::AskValid;
        snapshot.AddQuoteItem(item);
    }
    view->OnQuoteReply(snapshot, false);
    EXPECT_EQ(view->m_BidGrid.GetRowCount(), CDomeView::DepthLines + 1);
    EXPECT_EQ(view->m_BidGridLines.size(), static_cast<std::size_t>(CDomeView::DepthLines));
    ASSERT_NE(view->m_BidGridLines[0].Row, nullptr);
    EXPECT_DOUBLE_EQ(quote.BidPrice, 100.00);
    EXPECT_DOUBLE_EQ(quote.AskPrice, 100.25);
    // A quote with its own bid keeps it.
    quote.BidPrice = 99.50;
    view->OnQuoteReply(snapshot, false);
    EXPECT_DOUBLE_EQ(quote.BidPrice, 99.50);
    // A snapshot that came as an update leaves no line pointing at the rows
    // it replaced until the tick pairs them again.
    view->OnQuoteReply(snapshot, true);
    EXPECT_EQ(view->m_BidGridLines[0].Row, nullptr);
    view->m_Quote = nullptr;
}

// The level 1 reply of the ladder's symbol: the symbol box shows it at the
// top of its history, in the colours of a loaded symbol, and the title
// names it.
TEST_F(DomeForm, TheQuoteReplyPutsTheSymbolAtTheTopOfTheBoxsHistory)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeFrame& frame = *view->m_Frame;
    for (const char* symbol : {"NQH4", "ESH4"}) {
        frame.m_Symbol = frame.m_SubscribedSymbol = CString(symbol);
        CQuoteRplyMsg reply;
        reply.Level = 1;
        auto* item = new CQuoteItem;
        item->Sym = symbol;
        item->ExchangeId = 127;
        item->LastPrice = 100.25;
        item->Valid1 = CQuoteItem::LastValid;
        reply.AddQuoteItem(item);
        H.Global->Cache.StoreQuoteReply(reply, nullptr);
        view->m_SymbolCombo.SetWindowText(_T("ZZ"));
        view->ShowSymbolState();
        ASSERT_EQ(view->m_BackColour, static_cast<COLORREF>(0xC67200)) << "another symbol typed";
        view->OnQuoteReply(reply, false);
        ASSERT_NE(view->m_Quote, nullptr);
        EXPECT_EQ(WindowText(view->m_SymbolCombo), symbol);
        ASSERT_GE(view->m_SymbolCombo.GetCount(), 1);
        CString top;
        view->m_SymbolCombo.GetLBText(0, top);
        EXPECT_EQ(Text(top), symbol);
        EXPECT_EQ(view->m_BackColour, static_cast<COLORREF>(0x181818));
        CString title;
        frame.GetWindowText(title);
        EXPECT_NE(Text(title).find(std::string("[") + symbol + "]"), std::string::npos) << Text(title);
    }
    EXPECT_EQ(view->m_SymbolCombo.GetCount(), 2);
    view->m_Quote = nullptr;
}

// The position bar's fields: bought in the buy colour, sold in the sell
// colour, the position and P/L in theirs, all on the view's background.
TEST_F(DomeForm, PositionBarFieldsTakeTheirColours)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    view->m_PosTextColour = 0x00FF00;
    view->m_PnlTextColour = 0x0000FF;
    CClientDC dc(view);
    struct Case {
        UINT id;
        COLORREF text;
    };
    for (const Case c : {Case{IDC_DOME_POS_BOT, 0xFEB858}, Case{IDC_DOME_POS_BOT_AVG, 0xFEB858},
                         Case{IDC_DOME_POS_SLD, 0x4848FF}, Case{IDC_DOME_POS_SLD_AVG, 0x4848FF},
                         Case{IDC_DOME_POS, 0x00FF00}, Case{IDC_DOME_POS_PNL, 0x0000FF}}) {
        SCOPED_TRACE(c.id);
        CWnd* field = view->GetDlgItem(static_cast<int>(c.id));
        ASSERT_NE(field, nullptr);
        dc.SetBkColor(RGB(1, 2, 3));
        dc.SetTextColor(RGB(1, 2, 3));
        const auto brush = view->SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.m_hDC),
                                             reinterpret_cast<LPARAM>(field->m_hWnd));
        EXPECT_NE(brush, 0);
        EXPECT_EQ(dc.GetBkColor(), static_cast<COLORREF>(0x2D2D2D));
        EXPECT_EQ(dc.GetTextColor(), c.text);
    }
}

} // namespace

namespace {

using namespace dome_test;

TEST(DomeColumns, ADraggedColumnLandsBeforeTheColumnItWasDroppedOn)
{
    const std::vector<int> kinds = {0, 1, 2, 3, 4, 5, 6};
    struct Case {
        int from, to;
        std::vector<int> want;
    };
    const Case cases[] = {
        {2, 5, {0, 1, 3, 4, 2, 5, 6}}, // to the right: index 4
        {5, 2, {0, 1, 5, 2, 3, 4, 6}}, // to the left: index 2
        {0, 7, {1, 2, 3, 4, 5, 6, 0}}, // past the last
        {3, 3, kinds},                 // no move
        {9, 1, kinds},                 // no such column
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDomeView::MovedColumnOrder(kinds, c.from, c.to), c.want) << c.from << " to " << c.to;
}

// The symbol box is painted blue while another symbol is typed in it and
// dark again once the ladder has switched to what was typed.
TEST_F(DomeForm, TheSymbolBoxIsPaintedBlueWhileAnotherSymbolIsTyped)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeFrame& frame = *view->m_Frame;
    SetContract(frame, _T("ESH4"), 0.25, 2, 4742.25);
    CRect box;
    view->m_SymbolCombo.m_edit.GetWindowRect(&box);
    view->ScreenToClient(&box);
    ASSERT_FALSE(box.IsRectEmpty());
    const auto painted = [&](COLORREF colour) {
        view->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        qel::gui::PumpPending();
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(view->GetSafeHwnd(), TRUE);
        return image.CountPixels(box, colour);
    };
    const int area = box.Width() * box.Height();
    EXPECT_GT(painted(0x181818), area / 2) << "the ladder's own symbol";

    view->m_SymbolCombo.SetWindowText(_T("ESM4"));
    EXPECT_GT(painted(0xC67200), area / 2) << "another symbol typed";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame.GetSafeHwnd(), qel::Utf8ToWide(PngPath("dome-symbol-typing.png").c_str())));

    // Leaving the box switches the ladder to it, and the box goes dark.
    view->m_SymbolCombo.m_edit.SetFocus();
    view->m_QtyEdit.SetFocus();
    ASSERT_EQ(Text(frame.m_Symbol), "ESM4");
    EXPECT_GT(painted(0x181818), area / 2) << "switched";
    EXPECT_EQ(painted(0xC67200), 0);
}

TEST_F(DomeForm, SymbolBoxDropsHeadersAndColumnMoves)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeFrame& frame = *view->m_Frame;
    SetContract(frame, _T("ESH4"), 0.25, 2, 4742.25);

    // Another symbol being typed turns the box blue; the ladder's own dark.
    view->ShowSymbolState();
    EXPECT_EQ(view->m_BackColour, 0x181818u);
    view->m_SymbolCombo.SetWindowText(_T("ESM"));
    view->ShowSymbolState();
    EXPECT_EQ(view->m_BackColour, 0xC67200u);
    EXPECT_EQ(view->m_TextColour, 0xFFFFFFu);
    view->m_SymbolCombo.SetWindowText(_T("ESH4"));
    view->ShowSymbolState();
    EXPECT_EQ(view->m_BackColour, 0x181818u);

    // A drop without a symbol does nothing; a drag record's symbol switches.
    EXPECT_FALSE(view->DropSymbolText(CString()));
    EXPECT_FALSE(view->DropSymbolText(_T("not a record")));
    EXPECT_EQ(Text(frame.m_Symbol), "ESH4");
    CDragAndDropInfo info;
    info.m_SymList.AddTail(_T("ESM4"));
    EXPECT_TRUE(view->DropSymbolText(info.IncodeFixString()));
    EXPECT_EQ(Text(frame.m_Symbol), "ESM4");

    // "Column Headers" off: all three header rows have height 0.
    ASSERT_FALSE(view->m_ShowHeader);
    Command(*view, ID_DOME_COLUMN_HEADERS);
    EXPECT_TRUE(view->m_ShowHeader);
    EXPECT_GT(view->m_LadderGrid.GetRowHeight(0), 0);
    Command(*view, ID_DOME_COLUMN_HEADERS);
    for (CGridCtrl* grid : {&view->m_LadderGrid, &view->m_BidGrid, &view->m_AskGrid})
        EXPECT_EQ(grid->GetRowHeight(0), 0);

    // A column dragged from 2 to 5 (the grid's message) moves the price.
    view->SendMessage(WM_GRID_COLUMNMOVED, IDC_DOME_LADDER_GRID, MAKELPARAM(2, 5));
    EXPECT_EQ(view->LadderColumnPos(CDomeView::KindPrice), 4);
    EXPECT_EQ(view->LadderColumnKind(2), CDomeView::KindAsk);

    // "Scroll Bar" toggles the option.
    Command(*view, ID_DOME_SCROLL_BAR);
    EXPECT_TRUE(view->m_ShowScroll);
    Command(*view, ID_DOME_SCROLL_BAR);
    EXPECT_FALSE(view->m_ShowScroll);
}

} // namespace

namespace {

using namespace dome_test;

TEST_F(DomeForm, HeaderLabelsColourByTickAndSizeChange)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    SetContract(*view->m_Frame, _T("ESH4"), 0.25, 2, 4742.25, 'U');
    m_quote->BidTick = 'D';
    const COLORREF quiet = CDomeView::DefaultLabelBack;

    // Before the open the last label is olive whatever the highlight.
    m_quote->OpenPrice = 0;
    view->UpdateHeaderLabels();
    EXPECT_EQ(view->m_HeaderLabel[CDomeView::LastLabel].GetBkgrndColor(), 0x00C0C0u);
    EXPECT_EQ(view->m_HeaderLabel[CDomeView::BidLabel].GetBkgrndColor(), quiet) << "no highlight";

    std::fill(std::begin(view->m_BboHilite), std::end(view->m_BboHilite), true);
    m_quote->OpenPrice = 4740;
    m_quote->BidSize = 10;
    view->UpdateHeaderLabels(); // bid size 0 -> 10
    EXPECT_EQ(view->m_HeaderLabel[CDomeView::LastLabel].GetBkgrndColor(), 0x008000u);
    EXPECT_EQ(view->m_HeaderLabel[CDomeView::LastLabel].GetTextColor(), 0xFFFFFFu);
    EXPECT_EQ(view->m_HeaderLabel[CDomeView::BidLabel].GetBkgrndColor(), 0x000080u);
    EXPECT_EQ(view->m_HeaderLabel[CDomeView::BidSizeLabel].GetBkgrndColor(), 0x008000u);
    m_quote->BidSize = 4;
    view->UpdateHeaderLabels();
    EXPECT_EQ(view->m_HeaderLabel[CDomeView::BidSizeLabel].GetBkgrndColor(), 0x000080u);
    view->UpdateHeaderLabels();
    EXPECT_EQ(view->m_HeaderLabel[CDomeView::BidSizeLabel].GetBkgrndColor(), quiet) << "no change";
    m_quote->LastTick = '?';
    view->UpdateHeaderLabels();
    EXPECT_EQ(view->m_HeaderLabel[CDomeView::LastLabel].GetBkgrndColor(), quiet);
}

// The header labels' windows are hidden in both layouts; each colouring
// paints a label into the view at its place. Over the book grids it shows
// (and stays after a repaint of the view); under the ladder grid nothing of
// it does. Returns the pixels of the last label's and the bid label's
// colours found at their places.
std::pair<int, int> PaintedHeaderLabels(CDomeView& view, CQuoteInfo& quote)
{
    for (int i = 0; i < 5; ++i) {
        const CWnd* control = view.GetDlgItem(static_cast<int>(CDomeView::HeaderLabelIds[i]));
        EXPECT_NE(control, nullptr);
        if (control == nullptr)
            return {};
        EXPECT_EQ(view.m_HeaderLabel[i].GetSafeHwnd(), control->GetSafeHwnd()) << "label " << i;
        EXPECT_FALSE(control->IsWindowVisible()) << "label " << i;
    }
    // Before the open the last label is olive; the bid label, highlighted,
    // green after an up tick.
    quote.OpenPrice = 0;
    quote.BidPrice = 4742.0;
    quote.BidTick = 'U';
    view.m_BboHilite[CDomeView::BidLabel] = true;
    view.UpdateHeaderLabels();
    CString text;
    view.m_HeaderLabel[CDomeView::LastLabel].GetWindowText(text);
    EXPECT_EQ(Text(text), "+ 4742.25") << "after an up tick";
    view.m_HeaderLabel[CDomeView::BidLabel].GetWindowText(text);
    EXPECT_EQ(Text(text), "4742.00");
    view.Invalidate();
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(view.GetSafeHwnd(), TRUE);
    return {image.CountPixels(view.ChildRect(IDC_DOME_LAST_LABEL), 0x00C0C0),
            image.CountPixels(view.ChildRect(IDC_DOME_BID_LABEL), 0x008000)};
}

// The first layout: the buttons the layout moves by a pixel, "Cxl All" in
// the scroll-up button's place in a book, and the grids' common options.
void ExpectFirstLayout(CDomeView& view, bool ladder)
{
    const auto form = [&](int y) {
        CRect rect(0, y, 1, y + 1);
        view.MapDialogRect(&rect);
        return static_cast<int>(rect.top);
    };
    const auto top = [&](UINT id) { return static_cast<int>(view.ChildRect(id).top); };
    if (ladder) {
        EXPECT_EQ(top(IDC_DOME_QTY_BUTTON1), form(58) - 1);
        EXPECT_EQ(top(IDC_DOME_QTY_BUTTON2), form(58) - 1);
        EXPECT_EQ(top(IDC_DOME_QTY_BUTTON3), form(69)) << "the lower rows stay";
        EXPECT_EQ(top(IDC_DOME_CXL_ALL), form(93));
        EXPECT_EQ(top(IDC_DOME_CXL_BUYS), form(107) - 1);
        EXPECT_EQ(top(IDC_DOME_COVER_POS), form(135) - 1);
        // The arrows on the buttons above and below "Recenter".
        EXPECT_EQ(view.m_ScrollUpButton.GetSafeHwnd(), view.GetDlgItem(IDC_DOME_SCROLL_UP)->GetSafeHwnd());
        EXPECT_NE(view.m_ScrollUpButton.GetIcon(), nullptr);
        EXPECT_EQ(view.m_ScrollUpButton.GetIcon(), LoadSmallIcon(IconArrowUp));
        EXPECT_EQ(view.m_ScrollDownButton.GetIcon(), LoadSmallIcon(IconArrowDown));
    } else {
        const int dy = form(93) - form(17);
        EXPECT_EQ(top(IDC_DOME_CXL_ALL), form(17));
        EXPECT_EQ(top(IDC_DOME_CXL_BUYS), form(107) - 1 - dy);
        EXPECT_EQ(top(IDC_DOME_CXL_SELLS), form(121) - 1 - dy);
        EXPECT_EQ(top(IDC_DOME_COVER_POS), form(135) - 1 - dy);
    }
    // The skinned controls hold the form's windows.
    struct Bound {
        CWnd& control;
        UINT id;
    };
    for (const Bound& b : {Bound{view.m_QtySpin, IDC_DOME_QTY_SPIN}, Bound{view.m_StopLimitSpin, IDC_DOME_STOP_LIMIT_SPIN},
                           Bound{view.m_PriceEdit, IDC_DOME_PRICE_PLACE}, Bound{view.m_BoughtQtyEdit, IDC_DOME_POS_BOT},
                           Bound{view.m_BoughtPriceEdit, IDC_DOME_POS_BOT_AVG}, Bound{view.m_PosEdit, IDC_DOME_POS},
                           Bound{view.m_SoldQtyEdit, IDC_DOME_POS_SLD}, Bound{view.m_SoldPriceEdit, IDC_DOME_POS_SLD_AVG},
                           Bound{view.m_PnlEdit, IDC_DOME_POS_PNL}}) {
        const CWnd* control = view.GetDlgItem(static_cast<int>(b.id));
        ASSERT_NE(control, nullptr) << b.id;
        EXPECT_EQ(b.control.GetSafeHwnd(), control->GetSafeHwnd()) << b.id;
    }
    constexpr DWORD Format = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    for (CGridCtrl* grid : {&view.m_LadderGrid, &view.m_BidGrid, &view.m_AskGrid}) {
        const bool isLadder = grid == &view.m_LadderGrid;
        SCOPED_TRACE(isLadder ? "ladder grid" : "book grid");
        EXPECT_DOUBLE_EQ(grid->GetHeightMulti(), 1.1);
        EXPECT_EQ(grid->GetGridLines(), isLadder ? 3 : 0) << "the book's lines follow ShowGrid";
        EXPECT_EQ(grid->GetGridLineColor(), view.m_SkinGridLines);
        EXPECT_EQ(grid->GetBkColor(), isLadder ? view.m_SkinGridBack1 : 0x181818u);
        const CGridCellBase* normal = grid->GetDefaultCell(FALSE, FALSE);
        const CGridCellBase* fixed = grid->GetDefaultCell(TRUE, FALSE);
        ASSERT_NE(normal, nullptr);
        ASSERT_NE(fixed, nullptr);
        EXPECT_EQ(normal->GetFormat(), Format);
        EXPECT_EQ(normal->GetBackClr(), isLadder ? view.m_SkinGridBack1 : 0x181818u);
        EXPECT_EQ(fixed->GetBackClr(), 0x181818u);
        EXPECT_EQ(fixed->GetTextClr(), 0xE6E6E6u);
        if (isLadder) {
            EXPECT_EQ(normal->GetTextClr(), view.m_SkinGridText);
        }
    }
}

TEST_F(DomeForm, TheFirstLayoutMovesTheButtonsAndSetsUpTheGrids)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // Skin colours of the template that differ from the defaults.
    Write(_T("Dome-0"), _T("SkinGridBack1"), _T("10 20 30"));
    Write(_T("Dome-0"), _T("SkinGridText"), _T("200 210 220"));
    Write(_T("Dome-0"), _T("SkinGridLines"), _T("60 70 80"));
    CDomeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CDomeView& view = *frame->m_View;
    EXPECT_EQ(view.m_SkinGridBack1, static_cast<COLORREF>(RGB(10, 20, 30)));
    ExpectFirstLayout(view, true);
}

TEST_F(DomeBookForm, TheFirstLayoutMovesTheButtonsAndSetsUpTheGrids)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    ExpectFirstLayout(*view, false);
}

TEST_F(DomeForm, HeaderLabelsLieHiddenUnderTheLadder)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    SetContract(*view->m_Frame, _T("ESH4"), 0.25, 2, 4742.25, 'U');
    view->RebuildLadder();
    const auto [last, bid] = PaintedHeaderLabels(*view, *m_quote);
    EXPECT_EQ(last, 0) << "the ladder grid covers the labels";
    EXPECT_EQ(bid, 0);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(view->m_Frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(PngPath("dome-ladder-labels.png").c_str())));
}

TEST_F(DomeBookForm, HeaderLabelsArePaintedOverTheBookAndTakeTheirPrice)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr) << H.LogText();
    SetContract(*view->m_Frame, _T("ESH4"), 0.25, 2, 4742.25, 'U');
    const CRect place = view->ChildRect(IDC_DOME_LAST_LABEL);
    const int inside = (place.Width() - 2) * (place.Height() - 2);
    const auto [last, bid] = PaintedHeaderLabels(*view, *m_quote);
    EXPECT_GE(last, inside / 2) << "the last label's olive over the book";
    EXPECT_GE(bid, inside / 2) << "the bid label's green";
    EXPECT_LT(place.bottom, view->ChildRect(IDC_DOME_BID_GRID).top) << "above the grids, not under them";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(view->m_Frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(PngPath("dome-book-labels.png").c_str())));

    // A press where a hidden label lies reaches the view, which takes the
    // label's price.
    m_quote->AskPrice = 4742.5;
    view->m_PriceSpinCombo.m_combo.SetWindowText(CString());
    CRect ask = view->ChildRect(IDC_DOME_ASK_LABEL);
    view->ClientToScreen(&ask);
    qel::gui::SimulateClick(ask.CenterPoint());
    qel::gui::PumpPending();
    EXPECT_EQ(Text(view->PriceText()), "4742.50");
}

} // namespace

namespace {

using namespace dome_test;

TEST_F(DomeForm, TheGridFontComesFromTheSectionAndGoesBack)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    LOGFONT font{};
    font.lfHeight = -16;
    font.lfWeight = FW_BOLD;
    font.lfItalic = TRUE;
    wcscpy(font.lfFaceName, L"Courier New");
    ASSERT_TRUE(WriteProfileFont(_T("Dome-0"), Ini(), font, 96, _T("")));
    CDomeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CDomeView& view = *frame->m_View;
    ASSERT_NE(view.m_Font, nullptr);
    EXPECT_EQ(std::wstring(view.m_FontLog.lfFaceName), L"Courier New");
    EXPECT_EQ(view.m_FontLog.lfWeight, FW_BOLD);
    EXPECT_FALSE(view.m_HeaderLogFont.lfItalic) << "the header cells take it upright";

    // A section without the key gives the default font; a close writes it.
    WritePrivateProfileString(_T("Dome-0"), _T("SkinFont"), nullptr, Ini());
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_NE(Key(_T("Dome-0"), _T("SkinFont")).find("Courier New"), std::string::npos) << Key(_T("Dome-0"), _T("SkinFont"));
    CDomeFrame* again = OpenFromMenu();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::wstring(again->m_View->m_FontLog.lfFaceName), L"Courier New");
    WritePrivateProfileString(_T("Dome-0"), _T("SkinFont"), nullptr, Ini());
    again->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    WritePrivateProfileString(_T("Dome-0"), _T("SkinFont"), nullptr, Ini());
    CDomeFrame* plain = OpenFromMenu();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(std::wstring(plain->m_View->m_FontLog.lfFaceName), L"Microsoft Sans Serif");
    plain->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();

    // A value that is no font gives the application's shared font as it is,
    // its character set and quality too.
    WritePrivateProfileString(_T("Dome-0"), _T("SkinFont"), _T("Arial,0,0"), Ini());
    CDomeFrame* unread = OpenFromMenu();
    WritePrivateProfileString(_T("Dome-0"), _T("SkinFont"), nullptr, Ini());
    ASSERT_NE(unread, nullptr);
    ASSERT_NE(H.Global->Font, nullptr);
    LOGFONT shared{};
    ASSERT_NE(H.Global->Font->GetLogFont(&shared), 0);
    const LOGFONT& unreadFont = unread->m_View->m_FontLog;
    EXPECT_EQ(unreadFont.lfCharSet, shared.lfCharSet);
    EXPECT_EQ(unreadFont.lfQuality, shared.lfQuality);
    EXPECT_EQ(std::memcmp(&unreadFont, &shared, sizeof shared), 0) << "the whole description";
}

} // namespace
