// The algo order window against the peers: opened by the main tool bar's
// command after the demo login, its registrations, destinations, symbol and
// quote, and its section's saves.
#include "AlgoFixture.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoDeskBar.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoHkButtonBar.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoIds.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoQuoteBar.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoStatusBar.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace {

using namespace algo_test;

// The side field is painted in the side's colour; with the focus the mark
// band covers it but for a ring.
TEST_F(AlgoWindow, TheSideFieldIsDrawnInTheSidesColour)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAlgoView& view = *frame->View();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    view.m_edQty.SetFocus();
    auto share = [&](COLORREF colour) {
        qel::gui::PumpPending();
        const auto picture = qel::gui::GrabWindow(view.m_cbSide.GetSafeHwnd(), TRUE);
        int count = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                count += picture.GetPixel(x, y) == colour ? 1 : 0;
        return picture.Width() * picture.Height() == 0 ? 0.0 : double(count) / (picture.Width() * picture.Height());
    };
    struct Case {
        const wchar_t* side;
        bool colour;
        COLORREF back;
    };
    for (const Case& c : {Case{L"BUY", true, RGB(0, 0, 255)}, Case{L"SELL", true, RGB(255, 0, 0)},
                          Case{L"SSHRT", true, RGB(192, 0, 192)}, Case{L"SELL", false, RGB(24, 24, 24)}}) {
        H.Global->Settings.LevelOneColorCtrls = c.colour;
        ASSERT_GE(view.m_cbSide.SelectString(-1, c.side), 0);
        view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALGO_SIDE, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(view.m_cbSide.GetSafeHwnd()));
        EXPECT_GT(share(c.back), 0.3) << CStringA(c.side).GetString() << " " << c.colour;
    }
    // The list's items share the symbol field's height.
    EXPECT_EQ(view.m_cbSide.GetItemHeight(0), view.m_cbSymbol.GetItemHeight(0));

    H.Global->Settings.LevelOneColorCtrls = true;
    view.m_cbSide.SelectString(-1, L"BUY");
    frame->UpdateSideColors();
    const double plain = share(RGB(0, 0, 255));
    view.m_cbSide.SetFocus();
    EXPECT_GT(share(qel::theme::MarkBackground), 0.3) << "focused";
    EXPECT_LT(share(RGB(0, 0, 255)), plain / 2) << "only a ring of the side's colour is left";
    view.m_edQty.SetFocus();
    EXPECT_EQ(share(RGB(0, 0, 255)), plain) << "the side's colour again";
    // A side's key picks it, and the field takes its colour.
    view.m_cbSide.SendMessage(WM_CHAR, 'T', 0);
    EXPECT_EQ(CAlgoView::TextOf(view.m_cbSide), CString(L"SSHRT"));
    EXPECT_GT(share(RGB(192, 0, 192)), 0.3);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(PngNextToTests("algo-oe-side.png").c_str())));
}

// The side's colour follows the side words of the language module.
TEST_F(AlgoWindow, TheSideColoursFollowTheLanguageModulesSideWords)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    const HINSTANCE english = AfxGetResourceHandle();
    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error));
    CAlgoFrame* frame = Open();
    AfxSetResourceHandle(english);
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_TRUE(SelectResourceModule(1, error));
    CAlgoView& view = *frame->View();
    H.Global->Settings.LevelOneColorCtrls = true;
    const std::pair<const wchar_t*, COLORREF> cases[] = {
        {L"COMPRA", RGB(0, 0, 255)}, {L"VENDA", RGB(255, 0, 0)}, {L"VDCOB", RGB(192, 0, 192)}};
    for (const auto& [side, back] : cases) {
        EXPECT_GE(view.m_cbSide.SelectString(-1, side), 0) << CStringA(side).GetString();
        view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALGO_SIDE, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(view.m_cbSide.GetSafeHwnd()));
        EXPECT_EQ(frame->SideBack, back) << CStringA(side).GetString();
        EXPECT_EQ(frame->SendFace, back) << CStringA(side).GetString();
    }
    AfxSetResourceHandle(english);
}

TEST_F(AlgoWindow, OpensAfterTheLoginRegistersListsTheBrokersAndQuotesTheSymbol)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << "the algo order window, not a stand-in";
    CAlgoView& view = *frame->View();

    const auto held = RegistrationsOf(*frame);
    for (const char* account : {"DEMO-A1", "DEMO-A2"})
        for (int type : {25, 35, 19, 20})
            EXPECT_EQ(held.count({account, type}), 1u) << account << " " << type;
    EXPECT_EQ(held.count({"-ALERT-", 90}), 1u);

    // The brokers among the type 'A' destinations (in the cache's order),
    // not NSDQ nor another algorithm destination.
    EXPECT_EQ(Entries(view.m_cbDest), (std::vector<std::wstring>{L"BAML", L"CANTOR", L"CITADEL", L"CLEARPOOL", L"DASH",
                                                                  L"ITG", L"LIME", L"WEDBUSH"}));
    EXPECT_EQ(Entries(view.m_cbSide), (std::vector<std::wstring>{L"BUY", L"SELL", L"SSHRT"}));
    EXPECT_EQ(CAlgoView::TextOf(view.m_edQty), CString(L"100"));

    // BAML with VWAP, then CITADEL: VWAP stays; INSTINCT does not.
    view.m_cbDest.SelectString(-1, L"BAML");
    view.OnDestinationChanged();
    ASSERT_EQ(view.m_cbStrategy.SelectString(-1, L"VWAP"), 5);
    view.m_cbDest.SelectString(-1, L"CITADEL");
    view.OnDestinationChanged();
    EXPECT_EQ(CAlgoView::TextOf(view.m_cbStrategy), CString(L"VWAP"));
    view.m_cbDest.SelectString(-1, L"BAML");
    view.OnDestinationChanged();
    view.m_cbStrategy.SelectString(-1, L"INSTINCT");
    view.m_cbDest.SelectString(-1, L"CITADEL");
    view.OnDestinationChanged();
    EXPECT_EQ(view.m_cbStrategy.GetCurSel(), -1);

    // The typed symbol is committed and its quote links the row.
    view.m_cbSymbol.SetWindowText(L"AAPL");
    frame->CommitSymbol(CString());
    ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; })) << H.LogText();
    EXPECT_EQ(frame->QuoteRow().Quote->Sym, CStringA("AAPL"));
    EXPECT_EQ(frame->GetSymbol(), CString(L"AAPL"));
    EXPECT_TRUE(frame->QuoteReplySeen);
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_NE(caption.Find(L"[AAPL]"), -1) << CStringA(caption).GetString();

    view.m_cbDest.SelectString(-1, L"BAML");
    view.OnDestinationChanged();
    view.m_cbStrategy.SelectString(-1, L"VWAP");
    view.OnStrategyChanged();
    view.m_cbSide.SetCurSel(0);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngNextToTests("algo-oe.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0);
    }
}

// Names wider than the fields: the account list drops as wide as its widest
// account, the destination list as its widest record, listed or not.
class AlgoWideNames : public AlgoWindow {
protected:
    AlgoWideNames()
        : AlgoWindow(AlgoMarket("account DEMO-WIDEWIDEWIDEWIDEWIDE-ACCOUNT type=cash cash=1000 bp=1000 comm=STD\n"
                                "dest WWWWWWWWWWWWWWWWWWWWWW instruments=E type=A\n"))
    {
    }
    // The text's width in the combo's font plus a scroll bar.
    static int Wanted(CComboBox& combo, const wchar_t* text)
    {
        CDC* dc = combo.GetDC();
        CFont* old = dc->SelectObject(CFont::FromHandle(reinterpret_cast<HFONT>(combo.SendMessage(WM_GETFONT))));
        const int width = static_cast<int>(dc->GetTextExtent(CString(text)).cx) + GetSystemMetrics(SM_CXVSCROLL);
        dc->SelectObject(old);
        combo.ReleaseDC(dc);
        return width;
    }
};

TEST_F(AlgoWideNames, TheAccountAndDestinationListsDropAsWideAsTheirNames)
{
    ASSERT_TRUE(LogIn() && H.PumpUntil([&] {
        return H.Global->Cache.FindAccount(L"DEMO-WIDEWIDEWIDEWIDEWIDE-ACCOUNT") != nullptr
               && H.Global->Cache.m_listPropDest.GetCount() >= 11;
    })) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAlgoView& view = *frame->View();
    const std::vector<std::wstring> listed = Entries(view.m_cbDest);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), L"WWWWWWWWWWWWWWWWWWWWWW"), 0) << "not a broker";
    CRect field;
    view.m_cbAccount.GetWindowRect(&field);
    const int account = Wanted(view.m_cbAccount, L"DEMO-WIDEWIDEWIDEWIDEWIDE-ACCOUNT");
    ASSERT_GT(account, field.Width()) << "the name is wider than the field";
    EXPECT_GE(view.m_cbAccount.GetDroppedWidth(), account);
    view.m_cbDest.GetWindowRect(&field);
    const int dest = Wanted(view.m_cbDest, L"WWWWWWWWWWWWWWWWWWWWWW");
    ASSERT_GT(dest, field.Width());
    EXPECT_GE(view.m_cbDest.GetDroppedWidth(), dest);
}

TEST_F(AlgoWindow, ClosingLeavesTheTemplateAndALayoutSaveOfWindowOneWritesBoth)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    const CString ini = H.Global->LastStateIni;
    frame->LinkGroup = 2;
    frame->View()->Default.Destination = L"ITG";
    frame->View()->Default.Qty = 300;

    frame->SaveSettings(1);
    EXPECT_EQ(GetPrivateProfileString(L"AlgoOE-1", L"DefDest", L"", ini), CString(L"ITG"));
    EXPECT_EQ(GetPrivateProfileString(L"AlgoOE-0", L"DefDest", L"", ini), CString(L"ITG"));
    EXPECT_EQ(GetPrivateProfileString(L"AlgoOE-1", L"LinkGroup", L"", ini), CString(L"2"));
    EXPECT_EQ(GetPrivateProfileString(L"AlgoOE-1", L"WindowPosSaved", L"", ini), CString(L"1"));

    WritePrivateProfileString(L"AlgoOE-0", nullptr, nullptr, ini);
    frame->SaveSettings(2);
    EXPECT_EQ(GetPrivateProfileString(L"AlgoOE-2", L"DefQty", L"", ini), CString(L"300"));
    EXPECT_EQ(GetPrivateProfileString(L"AlgoOE-0", L"DefQty", L"", ini), CString(L"")) << "only window 1 is the template";

    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(GetPrivateProfileString(L"AlgoOE-0", L"DefQty", L"", ini), CString(L"300"));
    EXPECT_EQ(GetPrivateProfileString(L"AlgoOE-0", L"LinkGroup", L"none", ini), CString(L"none"));
}

TEST_F(AlgoWindow, MalformedPlacementAndBarsOfTheSectionAreSkipped)
{
    const CString ini = H.Global->LastStateIni;
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    for (const wchar_t* pos : {L"x y z", L"10 20 5", L"", L"99999999999 1 2 3"}) {
        WritePrivateProfileString(L"AlgoOE-0", L"WindowPos", pos, ini);
        WritePrivateProfileString(L"AlgoOE-0", L"WindowPosSaved", L"1", ini);
        WritePrivateProfileString(L"AlgoOE-0", L"ControlBars", L"a,b", ini);
        WritePrivateProfileString(L"AlgoOE-0", L"DefQty", L"many", ini);
        CAlgoFrame* frame = Open();
        ASSERT_NE(frame, nullptr) << CStringA(pos).GetString();
        EXPECT_NE(frame->GetSafeHwnd(), nullptr);
        frame->CloseFrame();
        qel::gui::PumpPending();
    }
}

TEST_F(AlgoWindow, ARightClickOpensTheMenuADragMovesTheWindowAndAChangeHasNoMenu)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    struct Case {
        int dx, dy;
        bool change, menu;
    };
    const Case cases[] = {{0, 0, false, true},   {2, -3, false, true}, {3, 0, false, false},
                          {40, 25, false, false}, {0, 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy) + (c.change ? " change" : ""));
        frame->ChangeMode = c.change;
        CRect before, form;
        frame->GetWindowRect(&before);
        frame->View()->GetWindowRect(&form);
        const CPoint press = form.TopLeft() + CPoint(60, 160);
        const auto shown = RightDrag(press, press + CPoint(c.dx, c.dy));
        CRect after;
        frame->GetWindowRect(&after);
        EXPECT_EQ(after, before + CPoint(c.dx, c.dy));
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        ASSERT_EQ(shown.size(), c.menu ? 1u : 0u);
        if (c.menu) {
            std::vector<std::wstring> texts;
            for (const auto& item : shown[0].items)
                texts.push_back(item.text.GetString());
            EXPECT_EQ(texts, (std::vector<std::wstring>{L"Actions", L"View", L"System", L"Exit", L"Exit All"}));
        }
    }
    frame->ChangeMode = false;
}

// The window has a fixed size: the right-click menu's System items follow
// the window's state, and Size and Maximize are never offered.
TEST_F(AlgoWindow, TheSystemMenuOffersNeitherSizeNorMaximize)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    CRect form;
    frame->View()->GetWindowRect(&form);
    const CPoint at = form.TopLeft() + CPoint(60, 160);
    const auto choose = [&](UINT id) {
        const auto shown = RightDrag(at, at, id);
        return shown.size() == 1 ? shown[0].chosen : ~0u;
    };
    for (UINT id : {SC_SIZE, SC_MAXIMIZE, SC_RESTORE}) {
        EXPECT_EQ(choose(id), 0u) << std::hex << id;
        EXPECT_FALSE(frame->IsZoomed()) << std::hex << id;
    }
    EXPECT_EQ(choose(SC_MINIMIZE), static_cast<UINT>(SC_MINIMIZE));
    qel::gui::PumpPending();
    EXPECT_TRUE(frame->IsIconic());
}

// The window's defaults and quote columns come back from the settings file:
// the price word in the interface language; the saved column widths only
// with a saved window position, so a window opened from the template (whose
// section keeps no position) gets the widths of its default size.
TEST_F(AlgoWindow, SavedColumnWidthsGoWithASavedPositionAndThePriceWordIsTranslated)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    const CString ini = H.Global->LastStateIni;
    CAlgoFrame* first = Open();
    ASSERT_NE(first, nullptr);
    CAlgoQuoteBar& bar = *first->QuoteBar();
    ASSERT_EQ(bar.ColumnWidth(6), 0) << "High starts hidden";
    bar.SetColumnWidth(6, 55);
    bar.SetColumnWidth(3, 0);
    first->SaveSettings(1);
    EXPECT_EQ(GetPrivateProfileString(L"AlgoOE-0", L"WindowPosSaved", L"", ini), CString(L""));

    // A Portuguese desk reads the stored price word as its own.
    const HINSTANCE english = AfxGetResourceHandle();
    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error));
    H.Global->SetLanguageCode(L"POR");
    WritePrivateProfileString(L"AlgoOE-0", L"DefPrice", L"(Bid)", ini);
    CAlgoFrame* second = Open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->SectionName, CString(L"AlgoOE-0"));
    EXPECT_EQ(GetPrivateProfileString(L"AlgoOE-0", L"ColWidths", L"", ini).IsEmpty(), false);
    EXPECT_EQ(second->QuoteBar()->ColumnWidth(6), 0) << "no saved position: the default widths";
    EXPECT_GT(second->QuoteBar()->ColumnWidth(3), 0);
    EXPECT_EQ(second->View()->Default.Price, CString(L"(Compra)"));
    second->SaveSettings(2);
    EXPECT_EQ(GetPrivateProfileString(L"AlgoOE-2", L"DefPrice", L"", ini), CString(L"(Bid)")) << "stored as the keyword";
    AfxSetResourceHandle(english);
    H.Global->SetLanguageCode(L"ENG");

    // A section that holds a saved position brings its widths back.
    WritePrivateProfileString(L"AlgoOE-0", L"WindowPosSaved", L"1", ini);
    CAlgoFrame* third = Open();
    ASSERT_NE(third, nullptr);
    ASSERT_EQ(third->SectionName, CString(L"AlgoOE-0"));
    EXPECT_EQ(third->QuoteBar()->ColumnWidth(6), 55);
    EXPECT_EQ(third->QuoteBar()->ColumnWidth(3), 0);
    // The restore-default-columns command ignores them.
    third->SendMessage(WM_COMMAND, 32780);
    EXPECT_EQ(third->QuoteBar()->ColumnWidth(6), 0);
    EXPECT_GT(third->QuoteBar()->ColumnWidth(3), 0);
}

TEST_F(AlgoWindow, KeypadDigitsSetTheQuantityOrTypeItWithCtrlUnderExactQty)
{
    CAlgoFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CSettings& settings = H.Global->Settings;
    settings.NumPadQty = settings.QuickOeQty = true;
    CAlgoView& view = *frame->View();
    view.m_cbTif.SetFocus();
    qel::gui::SimulateKeyStroke(VK_NUMPAD5, qel::gui::kInputKeypad, L"5");
    qel::gui::PumpPending();
    EXPECT_EQ(CAlgoView::TextOf(view.m_edQty), H.Global->GetQtyStepText(5, false));

    settings.QuickOEExactQty = true;
    qel::gui::SimulateKey(VK_CONTROL, true, qel::gui::kInputControl);
    for (UINT key : {VK_NUMPAD2, VK_NUMPAD5})
        qel::gui::SimulateKeyStroke(key, qel::gui::kInputKeypad | qel::gui::kInputControl, nullptr);
    qel::gui::PumpPending();
    qel::gui::SimulateKey(VK_CONTROL, false);
    qel::gui::PumpPending();
    EXPECT_EQ(CAlgoView::TextOf(view.m_edQty), CString(L"25"));
    settings.NumPadQty = settings.QuickOeQty = settings.QuickOEExactQty = false;
}

// Without the quick quantities a keypad digit typed elsewhere in the form
// moves to the quantity field with that digit; in the field it is typed.
TEST_F(AlgoWindow, KeypadDigitsOutsideTheQuantityFieldMoveThereWithoutQuickQuantities)
{
    CAlgoFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CSettings& settings = H.Global->Settings;
    settings.NumPadQty = true;
    settings.QuickOeQty = false;
    CAlgoView& view = *frame->View();
    view.m_cbTif.SetFocus();
    qel::gui::SimulateKeyStroke(VK_NUMPAD7, qel::gui::kInputKeypad, L"7");
    qel::gui::PumpPending();
    EXPECT_EQ(CWnd::GetFocus(), static_cast<CWnd*>(&view.m_edQty));
    EXPECT_EQ(CAlgoView::TextOf(view.m_edQty), CString(L"7"));
    int start = 0, end = 0;
    view.m_edQty.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 1) << "the caret at the end";

    qel::gui::SimulateKeyStroke(VK_NUMPAD5, qel::gui::kInputKeypad, L"5");
    qel::gui::PumpPending();
    EXPECT_EQ(CAlgoView::TextOf(view.m_edQty), CString(L"75")) << "typed into the field";

    settings.NumPadQty = false;
    view.m_cbTif.SetFocus();
    qel::gui::SimulateKeyStroke(VK_NUMPAD3, qel::gui::kInputKeypad, L"3");
    qel::gui::PumpPending();
    EXPECT_EQ(CAlgoView::TextOf(view.m_edQty), CString(L"75")) << "the option off";
}

// With AlphaSym a letter typed in the quantity or the price field starts a
// symbol; Enter commits it and gives the focus back to that field.
TEST_F(AlgoWindow, ALetterInTheQuantityOrPriceStartsASymbolAndEnterReturns)
{
    CAlgoFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CSettings& settings = H.Global->Settings;
    CAlgoView& view = *frame->View();
    CEdit& symbol = view.m_cbSymbol.m_edit;
    struct Case {
        const char* field;
        CWnd* control;
        const wchar_t* typed;
        const wchar_t* symbol;
    };
    const Case cases[] = {
        {"quantity", &view.m_edQty, L"ibm", L"IBM"},
        {"price", &view.m_cbPrice.m_edit, L"aapl", L"AAPL"},
    };
    settings.AlphaSym = true;
    for (const Case& c : cases) {
        c.control->SetFocus();
        qel::gui::PumpPending();
        for (const wchar_t* at = c.typed; *at != 0; ++at) {
            const wchar_t text[2] = {*at, 0};
            qel::gui::SimulateKeyStroke(static_cast<UINT>(std::towupper(*at)), 0, text);
            qel::gui::PumpPending();
        }
        EXPECT_EQ(CWnd::GetFocus(), static_cast<CWnd*>(&symbol)) << c.field;
        EXPECT_EQ(CAlgoView::TextOf(view.m_cbSymbol), CString(c.symbol)) << c.field;
        EXPECT_EQ(frame->NextFocus, c.control) << c.field;
        qel::gui::SimulateKeyStroke(VK_RETURN);
        qel::gui::PumpPending();
        EXPECT_EQ(CWnd::GetFocus(), c.control) << c.field;
        EXPECT_EQ(frame->NextFocus, nullptr) << c.field;
        EXPECT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Symbol == c.symbol; })) << c.field;
    }
    // Without the option a letter stays with the quantity field (which
    // takes no letter but its size shortcuts).
    settings.AlphaSym = false;
    view.m_edQty.SetFocus();
    qel::gui::PumpPending();
    qel::gui::SimulateKeyStroke('X', 0, L"x");
    qel::gui::PumpPending();
    EXPECT_EQ(CWnd::GetFocus(), static_cast<CWnd*>(&view.m_edQty));
    EXPECT_EQ(CAlgoView::TextOf(view.m_cbSymbol), CString(L"AAPL"));
}

// The quantity spin steps the quantity by the field's step, never below
// the smallest quantity (the settings' QtyInc).
TEST_F(AlgoWindow, TheQuantitySpinStepsTheQuantity)
{
    CAlgoFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAlgoView& view = *frame->View();
    view.m_edQty.SetWindowText(L"300");
    CRect spin;
    view.m_spinQty.GetWindowRect(&spin);
    const CPoint up(spin.CenterPoint().x, spin.top + 2), down(spin.CenterPoint().x, spin.bottom - 3);
    struct Case {
        CPoint at;
        const wchar_t* qty;
    };
    const Case clicks[] = {{up, L"400"}, {down, L"300"}, {down, L"200"}, {down, L"100"}, {down, L"100"}};
    for (const Case& c : clicks) {
        qel::gui::SimulateClick(c.at);
        qel::gui::PumpPending();
        EXPECT_EQ(CAlgoView::TextOf(view.m_edQty), CString(c.qty));
    }
}

// The price field steps by the settings' increments: Up/Down by PriceInc,
// Shift+Up/Down by PriceIncShift; a settings change applies at once.
TEST_F(AlgoWindow, ThePriceFieldStepsByTheSettingsIncrements)
{
    CAlgoFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CSettings& settings = H.Global->Settings;
    settings.PriceInc = 0.05;
    settings.PriceIncShift = 0.25;
    frame->OnSettingsChanged(nullptr, 0);
    CAlgoView& view = *frame->View();
    CEdit& price = view.m_cbPrice.m_edit;
    price.SetFocus();
    price.SetWindowText(L"10.00");
    qel::gui::PumpPending();
    struct Case {
        UINT key;
        UINT modifiers;
        double price;
    };
    const Case keys[] = {{VK_UP, 0, 10.05}, {VK_UP, qel::gui::kInputShift, 10.30}, {VK_DOWN, qel::gui::kInputShift, 10.05}};
    for (const Case& c : keys) {
        qel::gui::SimulateKeyStroke(c.key, c.modifiers);
        qel::gui::PumpPending();
        EXPECT_NEAR(std::wcstod(CAlgoView::TextOf(price).GetString(), nullptr), c.price, 1e-9)
            << CStringA(CAlgoView::TextOf(price)).GetString();
    }
}

// "Switch to Focus Window" tells the focus windows of this one: a focus
// window keeps it as the sender; a window that is no focus window does not.
TEST_F(AlgoWindow, SwitchToFocusWindowReachesTheFocusWindowsOnly)
{
    CAlgoFrame* sender = OpenShown();
    ASSERT_NE(sender, nullptr) << H.LogText();
    CAlgoFrame* focus = Open();
    CAlgoFrame* other = Open();
    ASSERT_NE(focus, nullptr);
    ASSERT_NE(other, nullptr);
    focus->FocusWindow = true;
    other->FocusWindow = false;
    focus->SymbolSource = other->SymbolSource = 0;
    const CString symbol = focus->QuoteRow().Symbol;
    sender->SendMessage(WM_COMMAND, ID_ALGO_SWITCH_TO_FOCUS);
    qel::gui::PumpPending();
    EXPECT_EQ(focus->SymbolSource, CGlobal::FrameIdOf(sender));
    EXPECT_EQ(other->SymbolSource, 0);
    EXPECT_EQ(focus->QuoteRow().Symbol, symbol) << "an empty symbol changes no symbol";
    CMenu* menu = sender->GetMenu();
    ASSERT_NE(menu, nullptr);
    CString text;
    EXPECT_GT(menu->GetMenuString(ID_ALGO_SWITCH_TO_FOCUS, text, MF_BYCOMMAND), 0);
    EXPECT_EQ(text, CString(L"Switch to Focus Window"));
}

} // namespace

namespace {

using namespace algo_test;

// The symbol field as it is painted: on a real display what the screen
// shows (no repaint is forced), else the window's picture.
COLORREF PaintedSymbolField(CAlgoView& view)
{
    CRect box;
    view.m_cbSymbol.m_edit.GetWindowRect(&box);
    if (qel::gui::OnRealDisplay()) {
        const qel::gui::CWindowImage screen = qel::gui::GrabScreen(box);
        return screen.GetPixel(screen.Width() - 3, screen.Height() / 2);
    }
    view.ScreenToClient(&box);
    return qel::gui::GrabWindow(view.GetSafeHwnd(), TRUE).GetPixel(box.right - 3, box.CenterPoint().y);
}

// The symbol field is blue while its text is not the window's symbol and
// dark once it is: typed, committed with Enter, its quote answered, typed
// over again, and set back by a linked window.
TEST_F(AlgoWindow, TheSymbolFieldIsRedrawnWhenItsColourChanges)
{
    CAlgoFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAlgoView& view = *frame->View();
    auto type = [](const wchar_t* text) {
        for (const wchar_t* at = text; *at != 0; ++at) {
            const wchar_t one[2] = {*at, 0};
            qel::gui::SimulateKeyStroke(static_cast<UINT>(std::towupper(*at)), 0, one);
        }
    };
    // The program's message loop: what is queued, then its idle pass.
    auto painted = [&](COLORREF colour) {
        return H.PumpUntil([&] {
            m_app.OnIdle(0);
            qel::gui::PumpPending();
            return PaintedSymbolField(view) == colour;
        });
    };
    view.m_cbSymbol.m_edit.SetFocus();
    ASSERT_TRUE(H.PumpUntil([&] { return ::GetFocus() == view.m_cbSymbol.m_edit.GetSafeHwnd(); }));

    constexpr COLORREF typed = RGB(0, 114, 198), loaded = RGB(24, 24, 24);
    // A symbol the market does not know: committed, though no quote comes.
    type(L"QQQQ");
    EXPECT_TRUE(painted(typed)) << "typed, not yet the window's symbol: "
                                << CStringA(CAlgoView::TextOf(view.m_cbSymbol)).GetString();
    qel::gui::SimulateKeyStroke(VK_RETURN);
    ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Symbol == L"QQQQ"; }));
    EXPECT_TRUE(painted(loaded)) << "committed";
    // Backspace empties the field.
    qel::gui::SimulateKeyStroke(VK_BACK);
    type(L"IBM");
    EXPECT_TRUE(painted(typed)) << CStringA(CAlgoView::TextOf(view.m_cbSymbol)).GetString();
    qel::gui::SimulateKeyStroke(VK_RETURN);
    ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; })) << H.LogText();
    EXPECT_EQ(CAlgoView::TextOf(view.m_cbSymbol), CString(L"IBM"));
    EXPECT_TRUE(painted(loaded)) << "the answered symbol";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(PngNextToTests("algo-oe-symbol.png").c_str())));

    type(L"X");
    EXPECT_TRUE(painted(typed)) << "typed over";
    // Back to the window's symbol without a keystroke into the field (a
    // linked window's symbol): dark again.
    frame->LinkGroup = 0;
    frame->LinkSymbol(L"IBM", CString(), 0, 0, nullptr, 0);
    EXPECT_TRUE(painted(loaded)) << "the linked symbol";
}

// A typed symbol is not the window's for the others nor its caption until
// the server answers its quote: other windows asking the window for its
// symbol get none while the answer is on its way.
TEST_F(AlgoWindow, TheCaptionAndTheWindowsSymbolWaitForTheQuoteAnswer)
{
    CAlgoFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CPeerServer* server = Peers.QuoteServer("NA");
    ASSERT_NE(server, nullptr);
    const auto isAaplAsk = [](const CPeerFrame& f) {
        return f.Type == MsgTypes::QuoteRqstMsg && f.Field("Syms").rfind("AAPL@", 0) == 0;
    };
    const auto caption = [&] {
        CString text;
        frame->GetWindowText(text);
        return text;
    };
    server->HoldRequests(isAaplAsk);
    CAlgoView& view = *frame->View();
    view.m_cbSymbol.m_edit.SetFocus();
    ASSERT_TRUE(H.PumpUntil([&] { return ::GetFocus() == view.m_cbSymbol.m_edit.GetSafeHwnd(); }));
    for (const wchar_t* key : {L"A", L"A", L"P", L"L"})
        qel::gui::SimulateKeyStroke(static_cast<UINT>(*key), 0, key);
    qel::gui::SimulateKeyStroke(VK_RETURN);
    ASSERT_TRUE(H.PumpUntil([&] {
        const std::vector<CPeerFrame> asks = server->FramesOfType(MsgTypes::QuoteRqstMsg);
        return std::any_of(asks.begin(), asks.end(), [&](const CPeerFrame& f) { return !f.Sent && isAaplAsk(f); });
    })) << H.LogText();
    ASSERT_EQ(frame->QuoteRow().Symbol, CString(L"AAPL")) << "committed";
    ASSERT_EQ(frame->QuoteRow().Quote, nullptr) << "not answered yet";
    EXPECT_EQ(frame->GetSymbol(), CString());
    EXPECT_EQ(caption().Find(L"AAPL"), -1) << CStringA(caption()).GetString();

    server->ReleaseHeldRequests();
    ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; })) << H.LogText();
    EXPECT_EQ(frame->GetSymbol(), CString(L"AAPL"));
    EXPECT_NE(caption().Find(L"[AAPL]"), -1) << CStringA(caption()).GetString();
}

// A company name with "&" reaches the caption with its "&" doubled once, so
// that it shows as one "&".
class AlgoAmpersandName : public AlgoWindow {
protected:
    AlgoAmpersandName() : AlgoWindow(AlgoMarket("equity TAB exch=N price=108.90 name=\"Tape & Abrasives\"\n")) {}
};

TEST_F(AlgoAmpersandName, ACompanyNameWithAnAmpersandShowsOneInTheCaption)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->View()->m_cbSymbol.SetWindowText(L"TAB");
    frame->CommitSymbol(CString());
    ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; })) << H.LogText();
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_NE(caption.Find(L"Tape && Abrasives"), -1) << CStringA(caption).GetString();
    EXPECT_EQ(caption.Find(L"&&&"), -1) << CStringA(caption).GetString();
}

} // namespace

// Each bar draws the border that faces the form: the bars above it a bottom
// border, the status bar below it a top border.
TEST_F(AlgoWindow, EachBarHasTheBorderThatFacesTheForm)
{
    CAlgoFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    struct Case {
        const char* bar;
        const CControlBar* control;
        DWORD border;
    };
    const Case cases[] = {{"quote", frame->QuoteBar(), CBRS_BORDER_BOTTOM},
                          {"desk", frame->DeskBar(), CBRS_BORDER_BOTTOM},
                          {"hot buttons", frame->HotButtonBar(), CBRS_BORDER_BOTTOM},
                          {"status", frame->StatusBar(), CBRS_BORDER_TOP}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        ASSERT_NE(c.control, nullptr);
        EXPECT_EQ(c.control->GetBarStyle() & (CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM), c.border);
    }
}
