// The contract area, the level 1 and Greeks bars of the options order entry
// window on SPY's nearest call: what the underlying's quote shows, what an
// underlying change starts again, the history button and the drag of the
// contract, and the fields' texts and colours from the quote records.
#include "OptionsOeFixture.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeAttribDlg.h"
#include "peers/PeerMarket.h"
#include "../../core/app/settings/HotkeyDialogTesting.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneFormParts.h"
#include "Platform/Gui/Ole.h"

#include <iterator>
#include <functional>
#include <string>

namespace {

using namespace optionsoe_test;

class OptionsOeContractArea : public OptionsOeTicket {
protected:
    void TearDown() override
    {
        qel::gui::SetDragDriver(nullptr);
        OptionsOeTicket::TearDown();
    }
    static void Idle(COptionsOeView& view) { view.SendMessage(WM_IDLEUPDATECMDUI, TRUE); }
    static bool Enabled(COptionsOeView& view, UINT id) { return view.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
};

TEST_F(OptionsOeContractArea, TheUnderlyingsQuoteNamesItsMarketAndAChangeStartsTheSizesAgain)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    ASSERT_NE(view.m_UnderlyingRow.Quote, nullptr);
    // The status bar's primary market is the underlying's exchange.
    CString market;
    frame->StatusBarDlg.m_Market.GetWindowText(market);
    EXPECT_FALSE(market.IsEmpty());
    EXPECT_EQ(Narrow(market), Narrow(H.Global->GetRecordExchange(view.m_UnderlyingRow.Quote, false)));

    // A contract named before its chain: once the chain came the focus is
    // on the price of a pre-filled form.
    CString other;
    for (const CMarketSymbol& symbol : Peers.Market().Data().Symbols)
        if (symbol.Underlying == "SPY" && symbol.PutCall == 'P' && symbol.Strike == 465 && other.IsEmpty())
            other = CString(symbol.Sym.c_str());
    ASSERT_FALSE(other.IsEmpty());
    frame->PreFilled = true;
    view.EnterContractSymbol(other);
    ASSERT_TRUE(H.PumpUntil([&] { return frame->ContractSymbol == other && view.m_Expiration.GetCount() > 0; }, 10000))
        << H.LogText();
    EXPECT_TRUE(qel::levelone::HasFocus(&view.m_Price.m_combo));

    // Another underlying: the last shown sizes start from 0 and the
    // market is emptied until its quote comes.
    for (int bar = 0; bar < 2; ++bar)
        EXPECT_GT(view.m_LastBidSize[bar] + view.m_LastAskSize[bar], 0) << bar;
    EnterUnderlying(*frame, _T("QQQ"));
    for (int bar = 0; bar < 2; ++bar) {
        EXPECT_EQ(view.m_LastBidSize[bar], 0) << bar;
        EXPECT_EQ(view.m_LastAskSize[bar], 0) << bar;
    }
    frame->StatusBarDlg.m_Market.GetWindowText(market);
    EXPECT_TRUE(market.IsEmpty());
}

// The level 1 bars paint nothing of the last symbol once another contract or
// underlying is entered, until its own quote comes.
TEST_F(OptionsOeContractArea, AnotherContractOrUnderlyingEmptiesThePaintedBarsUntilItsQuote)
{
    COptionsOeFrame* frame = OpenOnSpyInFront();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    static constexpr UINT Bars[] = {IDC_OOE_OPT_L1_TICK, IDC_OOE_OPT_CHANGE,   IDC_OOE_OPT_PCT_CHANGE, IDC_OOE_OPT_LOW,
                                    IDC_OOE_OPT_HIGH,    IDC_OOE_OPT_VOLUME,   IDC_OOE_OPT_BID_SIZE,   IDC_OOE_OPT_BID,
                                    IDC_OOE_OPT_LAST,    IDC_OOE_OPT_ASK,      IDC_OOE_OPT_ASK_SIZE,   IDC_OOE_UND_L1_TICK,
                                    IDC_OOE_UND_CHANGE,  IDC_OOE_UND_PCT_CHANGE, IDC_OOE_UND_LOW,      IDC_OOE_UND_HIGH,
                                    IDC_OOE_UND_VOLUME,  IDC_OOE_UND_BID_SIZE, IDC_OOE_UND_BID,        IDC_OOE_UND_LAST,
                                    IDC_OOE_UND_ASK,     IDC_OOE_UND_ASK_SIZE};
    // The texts the bars paint, "" where a field has none.
    const auto painted = [&] {
        std::string texts;
        for (UINT id : Bars) {
            const auto* field = view.FindField(id);
            texts += (field != nullptr ? Narrow(field->Text) : std::string()) + "|";
        }
        return texts;
    };
    const std::string empty(std::size(Bars), '|');
    const auto shown = [&](UINT id) {
        const auto* field = view.FindField(id);
        return field != nullptr && !field->Text.IsEmpty();
    };
    ASSERT_TRUE(shown(IDC_OOE_OPT_BID) && shown(IDC_OOE_UND_LAST)) << painted();

    // A contract no server quotes, typed in "Sym" mode and entered with the
    // key: nothing of SPY's stays painted, and the underlying box keeps no
    // selection.
    const CString unknown = _T("SPYZZ991231C00001000");
    view.CheckRadioButton(IDC_OOE_SYM_RADIO, IDC_OOE_UNDER_RADIO, IDC_OOE_SYM_RADIO);
    view.m_Underlying.SetFocus();
    view.m_Underlying.SetWindowText(unknown);
    view.m_Underlying.SetEditSel(0, -1);
    qel::gui::SimulateKeyStroke(VK_RETURN);
    ASSERT_TRUE(H.PumpUntil([&] { return !RequestsFor(Narrow(unknown)).empty(); }, 10000)) << "the contract was entered";
    H.PumpUntil([] { return false; }, 200);
    EXPECT_EQ(painted(), empty);
    const DWORD selection = view.m_Underlying.GetEditSel();
    EXPECT_EQ(LOWORD(selection), HIWORD(selection)) << "no text selected";

    // Back on SPY, then another underlying: empty until QQQ's quote.
    EnterUnderlying(*frame, _T("SPY"));
    ASSERT_TRUE(H.PumpUntil([&] { return shown(IDC_OOE_UND_LAST); }, 10000)) << painted();
    EnterUnderlying(*frame, _T("QQQ"));
    EXPECT_EQ(painted(), empty);
    EXPECT_TRUE(H.PumpUntil([&] { return shown(IDC_OOE_UND_LAST); }, 10000)) << "QQQ's own quote: " << painted();
}

TEST_F(OptionsOeContractArea, WithTheDeskBarTheContractControlsRestAndTheContractDragsToAnotherWindow)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    COptionsOeFrame* other = OpenFromMenu();
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other->View, nullptr);
    frame->MoveWindow(20, 20, 420, 360);
    frame->ShowWindow(SW_SHOWNORMAL);
    other->MoveWindow(460, 20, 420, 360);
    other->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();

    Idle(view);
    for (UINT id : {IDC_OOE_HISTORY, IDC_OOE_UNDERLYING, IDC_OOE_EXPIRATION, IDC_OOE_STRIKE, IDC_OOE_CALLPUT})
        EXPECT_TRUE(Enabled(view, id)) << id;
    view.OnCmdMsg(ID_OOE_DESK_BAR, CN_COMMAND, nullptr, nullptr);
    ASSERT_TRUE(view.BarShown(OptionsOeBar::Desk));
    Idle(view);
    for (UINT id : {IDC_OOE_HISTORY, IDC_OOE_UNDERLYING, IDC_OOE_EXPIRATION, IDC_OOE_STRIKE, IDC_OOE_CALLPUT,
                    IDC_OOE_SYMBOL, IDC_OOE_SYM_RADIO, IDC_OOE_UNDER_RADIO})
        EXPECT_FALSE(Enabled(view, id)) << id;
    // The window with its desk bar and its resting contract controls, the
    // underlying's market in the status bar.
    frame->OnBlinkTimer();
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("options-oe-desk-bar.png").c_str())));

    // A press on the resting underlying box drags the contract; dropped on
    // the other window, that window takes it.
    qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT allowed) {
        return qel::gui::DropOnWindow(other->View->GetSafeHwnd(), POINT{30, 30}, data, allowed);
    });
    CRect box;
    view.m_Underlying.GetWindowRect(&box);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, box.CenterPoint(), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, box.CenterPoint());
    qel::gui::PumpPending();

    qel::gui::SetDragDriver(nullptr);
    EXPECT_EQ(Narrow(other->BookSymbol), Narrow(frame->ContractSymbol));
    EXPECT_TRUE(H.PumpUntil([&] { return other->ContractSymbol == frame->ContractSymbol; }, 10000)) << H.LogText();
    EXPECT_EQ(Narrow(other->View->m_UnderlyingRow.Symbol), "SPY");

    view.OnCmdMsg(ID_OOE_DESK_BAR, CN_COMMAND, nullptr, nullptr);
    Idle(view);
    EXPECT_TRUE(Enabled(view, IDC_OOE_HISTORY));
}

// The level 1 bars' fields from the underlying's record, case by case; the
// position delta of the Greeks bar in money.
TEST_F(OptionsOeContractArea, TheLevelOneAndGreeksFieldsFollowTheirRecords)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    CQuoteInfo* quote = view.m_UnderlyingRow.Quote;
    ASSERT_NE(quote, nullptr);
    CSettings& s = H.Global->Settings;
    auto& hilite = view.Settings.LevelOneHilite;
    constexpr COLORREF Yellow = RGB(192, 192, 0), Black = RGB(0, 0, 0), Green = RGB(0, 128, 0), Default = 0x2D2D2D;
    struct Case {
        const char* What;
        std::function<void()> Set;
        UINT Field;
        const char* Text; // null: the text is not looked at
        COLORREF Back;
    };
    const Case cases[] = {
        {"no change: no arrow, default colours",
         [&] {
             quote->Change = 0;
             quote->PctChange = 0;
         },
         IDC_OOE_UND_CHANGE, nullptr, Default},
        {"1.5 percent", [&] { quote->PctChange = 1.5; }, IDC_OOE_UND_PCT_CHANGE, "1.50%", Default},
        {"the sign of a down tick",
         [&] {
             s.ShowLastTick = true;
             quote->OpenPrice = 470;
             quote->LastTick = 'D';
             quote->LastPrice = 470.25;
         },
         IDC_OOE_UND_LAST, "- 470.25", RGB(128, 0, 0)},
        {"a symbol that has not traded, even unflagged",
         [&] {
             hilite[COptionsOeSettings::HiliteLast] = false;
             quote->OpenPrice = 0;
         },
         IDC_OOE_UND_LAST, nullptr, Yellow},
        {"its indicative bid under the option",
         [&] {
             s.LevelTwoDisplayOpenBidAsk = true;
             view.m_UnderlyingRow.OpenIndicator = 1;
         },
         IDC_OOE_UND_BID, nullptr, Yellow},
        {"a bid size grown",
         [&] {
             hilite[COptionsOeSettings::HiliteBidSize] = true;
             view.m_LastBidSize[1] = 200;
             quote->BidSize = 300;
         },
         IDC_OOE_UND_BID_SIZE, "3", Green},
        {"the same bid size again", [] {}, IDC_OOE_UND_BID_SIZE, "3", Default},
        {"sizes not in lots",
         [&] {
             s.SizeHundreds = false;
             quote->BidSize = 350;
         },
         IDC_OOE_UND_BID_SIZE, "350", Green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        c.Set();
        view.RefreshLevelOneBar(1);
        const COptionsOeView::BarField& field = view.Field(c.Field);
        if (c.Text != nullptr) {
            EXPECT_EQ(Narrow(field.Text), c.Text);
        }
        EXPECT_EQ(field.Back, c.Back);
        if (c.Back == Yellow) {
            EXPECT_EQ(field.Fore, Black);
        }
    }
    EXPECT_TRUE(view.Field(IDC_OOE_UND_L1_TICK).Text.IsEmpty()) << "no arrow at no change";

    // Short 5 of a 100-share contract at delta 0.5: 250 in parentheses, red;
    // with or without cents by the money option.
    CQuoteInfo* contract = view.m_ContractRow.Quote;
    ASSERT_NE(contract, nullptr);
    contract->ContractSize = 100;
    contract->Delta = 0.5;
    contract->ImpVol = 0.2543;
    frame->ContractPosition = -5;
    for (bool cents : {true, false}) {
        s.Decimals = cents;
        view.RefreshGreeksBar();
        EXPECT_EQ(Narrow(view.Field(IDC_OOE_GREEK9).Text), cents ? "(250.00)" : "(250)");
        EXPECT_EQ(view.Field(IDC_OOE_GREEK9).Fore, RGB(255, 72, 72));
    }
    EXPECT_EQ(Narrow(view.Field(IDC_OOE_GREEK7).Text), "25.43");
}

// The Greeks bar paints a falling change and a short position's delta in
// red, as the trader sees them, not only in the stored colours.
TEST_F(OptionsOeContractArea, TheGreeksBarPaintsAFallingChangeAndAShortDeltaRed)
{
    // The window's template shows the Greeks bar with delta, change and
    // position delta.
    const LPCTSTR file = _T(".\\$QelDef.ini");
    ASSERT_TRUE(WritePrivateProfileString(_T("OptionsOe-0"), _T("OptionalBars"), _T("1,1,1,0,1,0,1,1,0,0"), file));
    ASSERT_TRUE(WritePrivateProfileString(_T("OptionsOe-0"), _T("Greeks"), _T("1 9 8 0 0 0 0"), file));
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    frame->MoveWindow(20, 20, 640, 420);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    ASSERT_TRUE(view.BarShown(OptionsOeBar::Greeks));
    CQuoteInfo* contract = view.m_ContractRow.Quote;
    ASSERT_NE(contract, nullptr);
    contract->ContractSize = 100;
    contract->Delta = 0.5;
    contract->Change = -1.25;
    frame->ContractPosition = -5;
    view.RefreshGreeksBar();
    qel::gui::PumpPending();
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(view.GetSafeHwnd(), TRUE);
    const auto redIn = [&](UINT id) {
        CWnd* field = view.GetDlgItem(static_cast<int>(id));
        if (field == nullptr || !field->IsWindowVisible())
            return -1;
        CRect rect;
        field->GetWindowRect(&rect);
        view.ScreenToClient(&rect);
        int red = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) {
                const COLORREF c = image.GetPixel(x, y);
                red += GetRValue(c) > 200 && GetGValue(c) < 120 && GetBValue(c) < 120 ? 1 : 0;
            }
        return red;
    };
    EXPECT_GT(redIn(IDC_OOE_GREEK8), 0) << "the falling change";
    EXPECT_GT(redIn(IDC_OOE_GREEK9), 0) << "the short position's delta";
    EXPECT_EQ(redIn(IDC_OOE_GREEK1), 0) << "the delta stays grey";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("options-oe-greeks.png").c_str())));
}

// A size that moved on the underlying's bar is painted inside the field's
// skin ring, and keeps its colour while the trader picks another contract of
// the chain: the contract's quote redraws only the contract's bar.
TEST_F(OptionsOeContractArea, AMovedSizeIsPaintedInsideItsRingAndKeepsItsColourForTheContractsQuote)
{
    // The window's template highlights every level 1 field, the sizes too.
    const LPCTSTR file = _T(".\\$QelDef.ini");
    ASSERT_TRUE(WritePrivateProfileString(_T("OptionsOe-0"), _T("LevelOneHilite"), _T("1,1,1,1,1,1,1"), file));
    COptionsOeFrame* frame = OpenOnSpy();
    WritePrivateProfileString(_T("OptionsOe-0"), _T("LevelOneHilite"), nullptr, file);
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    frame->MoveWindow(20, 20, 640, 420);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    ASSERT_TRUE(view.BarShown(OptionsOeBar::UnderlyingL1) && view.BarShown(OptionsOeBar::OptionsL1));
    Peers.HoldMarket(true);
    constexpr COLORREF Green = RGB(0, 128, 0), Red = RGB(128, 0, 0);
    // The underlying's size field that moved last, and its colour.
    UINT moved = 0;
    COLORREF colour = 0;
    const auto sizeMoved = [&] {
        for (UINT id : {IDC_OOE_UND_BID_SIZE, IDC_OOE_UND_ASK_SIZE})
            if (const auto* field = view.FindField(id); field != nullptr && (field->Back == Green || field->Back == Red)) {
                moved = id;
                colour = field->Back;
                return true;
            }
        return false;
    };
    for (int step = 0; step < 60 && !sizeMoved(); ++step) {
        Peers.StepMarket(1);
        H.PumpUntil([&] { return frame->UnderlyingQuoteSeen; }, 500);
        frame->OnBlinkTimer();
    }
    ASSERT_NE(moved, 0U) << "the underlying's sizes never moved";
    const auto painted = [&](UINT id, COLORREF back) {
        qel::gui::PumpPending();
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(view.GetSafeHwnd(), TRUE);
        CRect rect;
        view.GetDlgItem(static_cast<int>(id))->GetWindowRect(&rect);
        view.ScreenToClient(&rect);
        return image.CountPixels(rect, back) * 2 > rect.Width() * rect.Height();
    };
    ASSERT_TRUE(painted(moved, colour));
    {
        // The ring keeps the view's background; the colour fills the inside.
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(view.GetSafeHwnd(), TRUE);
        CRect rect;
        view.GetDlgItem(static_cast<int>(moved))->GetWindowRect(&rect);
        view.ScreenToClient(&rect);
        int ring = 0;
        for (int x = rect.left; x < rect.right; ++x)
            ring += (image.GetPixel(x, rect.top) == colour) + (image.GetPixel(x, rect.bottom - 1) == colour);
        for (int y = rect.top; y < rect.bottom; ++y)
            ring += (image.GetPixel(rect.left, y) == colour) + (image.GetPixel(rect.right - 1, y) == colour);
        EXPECT_EQ(ring, 0) << "the ring";
        CRect inside = rect;
        inside.DeflateRect(1, 1);
        EXPECT_GT(image.CountPixels(inside, colour), inside.Width() * inside.Height() / 2);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("options-oe-level1.png").c_str())));
    }

    // The trader takes the put of the same strike.
    const CString call = frame->ContractSymbol;
    view.m_CallPut.SetFocus();
    view.m_CallPut.SetCurSel(view.m_CallPut.FindStringExact(-1, _T("PUT")));
    view.m_Price.m_combo.SetFocus();
    ASSERT_TRUE(H.PumpUntil([&] {
        return frame->ContractSymbol != call && view.m_ContractRow.Quote != nullptr
               && !view.Field(IDC_OOE_OPT_BID).Text.IsEmpty();
    }, 10000)) << H.LogText();
    frame->OnBlinkTimer();
    EXPECT_EQ(view.Field(moved).Back, colour);
    EXPECT_TRUE(painted(moved, colour)) << "the underlying's size keeps its colour";
}

} // namespace

// The order attributes dialog as the trader meets it: its default button
// by the highlighted side (Enter sends a buy), and the second opening where
// the first was closed.

TEST_F(OptionsOeContractArea, TheAttributesDialogTakesItsSideAndItsLastPlace)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->ShowWindow(SW_SHOWNORMAL);
    ASSERT_EQ(frame->AttribLeft, -1);
    CRect first;
    {
        CTested<COptOrderAttribDlg> dialog(frame);
        dialog.SideCode = COptOrderAttribDlg::SideNone;
        dialog.onShown = [&](CTested<COptOrderAttribDlg>& shown) {
            EXPECT_EQ(LOWORD(shown.GetDefID()), static_cast<WORD>(IDCANCEL)) << "no side: Do Not Send";
            shown.MoveWindow(140, 90, 260, 150);
            shown.GetWindowRect(&first);
            qel::gui::SimulateKeyStroke(VK_ESCAPE);
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(CPoint(frame->AttribLeft, frame->AttribTop), first.TopLeft());
    CTested<COptOrderAttribDlg> again(frame);
    again.SideCode = COptOrderAttribDlg::SideBuy;
    again.MinQtyText = _T("All or None");
    CRect place;
    again.onShown = [&](CTested<COptOrderAttribDlg>& shown) {
        EXPECT_EQ(LOWORD(shown.GetDefID()), static_cast<WORD>(IDC_OOE_ATTR_BUY));
        shown.GetWindowRect(&place);
        qel::gui::SimulateKeyStroke(VK_RETURN);
    };
    EXPECT_EQ(again.DoModal(), COptOrderAttribDlg::SideBuy) << "Enter sends a buy";
    EXPECT_EQ(place.TopLeft(), first.TopLeft());
    EXPECT_EQ(again.MinQty, -1);
}

// The received time's picker follows its check box at the modal loop's
// idle turns; SELL then takes the box's state with the dialog's values.
TEST_F(OptionsOeContractArea, TheReceivedTimePickerFollowsItsCheckBox)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTested<COptOrderAttribDlg> dialog(frame);
    std::vector<bool> enabled;
    dialog.onShown = [&](CTested<COptOrderAttribDlg>& shown) {
        CWnd* box = shown.GetDlgItem(IDC_OOE_ATTR_RCVD_SET);
        CWnd* picker = shown.GetDlgItem(IDC_OOE_ATTR_RCVD_TIME);
        const auto idle = [&] {
            shown.SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0);
            enabled.push_back(picker->IsWindowEnabled() != FALSE);
        };
        idle();
        box->SendMessage(BM_CLICK);
        idle();
        box->SendMessage(BM_CLICK);
        idle();
        box->SendMessage(BM_CLICK);
        idle();
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(shown.GetSafeHwnd(),
                                              qel::Utf8ToWide(PngPath("options-oe-attributes.png").c_str())));
        shown.GetDlgItem(IDC_OOE_ATTR_SELL)->SendMessage(BM_CLICK);
    };
    EXPECT_EQ(dialog.DoModal(), COptOrderAttribDlg::SideSell);
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, true})) << "unchecked, checked, unchecked, checked";
    EXPECT_TRUE(dialog.ReceivedTimeSet);
}

// The open orders list lists nothing here: its menu's commands, which act on
// its top row, stay disabled.
TEST_F(OptionsOeContractArea, TheOpenOrdersMenuStaysDisabled)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    frame->MoveWindow(20, 20, 420, 400);
    frame->ShowWindow(SW_SHOWNORMAL);
    if (!view.BarShown(OptionsOeBar::OpenOrders))
        view.OnCmdMsg(ID_OOE_OPEN_ORDERS_BAR, CN_COMMAND, nullptr, nullptr);
    qel::gui::PumpPending();
    CWnd* list = view.GetDlgItem(IDC_OOE_OPEN_ORDERS);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->IsWindowVisible());
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(ID_OOE_OO_CANCEL);
    CRect rect;
    list->GetWindowRect(&rect);
    qel::gui::SimulateMouse(WM_RBUTTONDOWN, rect.CenterPoint(), MK_RBUTTON);
    qel::gui::SimulateMouse(WM_RBUTTONUP, rect.CenterPoint());
    qel::gui::PumpPending();
    qel::gui::ClearPopupMenuAnswers();
    const std::vector<qel::gui::PopupMenuRecord> menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    std::vector<std::string> texts;
    for (const qel::gui::PopupMenuItemRecord& item : menus[0].items) {
        texts.push_back(Narrow(item.text));
        EXPECT_NE(item.state & MF_GRAYED, 0u) << Narrow(item.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Cancel", "Quick Change...", "History"}));
    EXPECT_EQ(menus[0].chosen, 0u) << "a disabled command is no choice";
}
