// The order dialogs of the pre-trade checks: the exposure limit texts, the
// liquidity removal question and its answers, and the level 2 cache
// window's rows and colours.
#include "DialogTestSupport.h"

#include "FrontEnd/Manager/core/app/dialogs/ExposureLmtDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/L2CacheDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/LevelTwoInfo.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/WindowTesting.h"

#include <functional>

using dlgtest::Narrow;
using dlgtest::RunModal;
using dlgtest::TextOf;

namespace {

// Cuts the module path after its last slash and appends the name, so "/build/bin/tests" and
// "a.png" give "/build/bin/a.png". Without a slash rfind returns npos, npos + 1 wraps to 0, and
// the bare name is left.
std::string PngPath(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

// These values come back in the dialog's order line: side 'B' is expected as "BUY", followed by
// 500 and AAPL, with the account and destination at the end. A change here has to be made in those
// expectations too.
void FillOrder(COrderMsg& order)
{
    order.Side = 'B';
    order.Qty = 500;
    order.Sym = "AAPL";
    order.Acct = "DEMO-A1";
    order.Dest = "NSDQ";
    order.PriceType = 1;
}

class OrderLimitDialogs : public DialogFixture {};

} // namespace

// First checks the pure wording function for four flag combinations, then the dialog itself, whose
// constructor gets the order, the amount used and the limit.
TEST_F(OrderLimitDialogs, TheExposureTextsFollowTheLimitScopeAndTheOrder)
{
    struct Case {
        bool symbol, margin, floating, including;
        const char *caption, *message, *used, *limit;
    };
    // The first row sets both margin and floating and expects the margin texts, so margin takes
    // precedence. The symbol flag swaps "account's" for "symbol's"; the including flag turns "has
    // been exceeded" into "would exceed ... if processed" and lengthens the label of the used
    // amount.
    const Case cases[] = {
        {false, true, true, true, "Margin Exceeded", "The following order would exceed your account's Margin if processed:",
         "Margin used, including order:", "Margin:"},
        {false, false, false, false, "Buying Power Exceeded", "Your account's Buying Power has been exceeded:", "BP used:",
         "Buying Power:"},
        {true, false, true, false, "Floating BP Exceeded", "Your symbol's Floating BP has been exceeded:",
         "Floating BP used:", "Floating BP:"},
        {true, false, false, true, "Buying Power Exceeded",
         "The following order would exceed your symbol's Buying Power if processed:", "BP used, including order:",
         "Buying Power:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CGlobal::ExposureLimitWording wording;
        wording.SymbolScope = c.symbol;
        wording.Margin = c.margin;
        wording.Floating = c.floating;
        wording.IncludingOrder = c.including;
        const CExposureTexts texts = ExposureLimitTexts(wording);
        EXPECT_EQ(Narrow(texts.Caption), c.caption);
        EXPECT_EQ(Narrow(texts.Message), c.message);
        EXPECT_EQ(Narrow(texts.UsedLabel), c.used);
        EXPECT_EQ(Narrow(texts.LimitLabel), c.limit);
    }

    // The dialog: the amounts as money, a negative one in parentheses.
    COrderMsg order;
    FillOrder(order);
    CExposureLmtDlg dialog(order, -1234.5, 100000);
    std::string caption, used, limit, line, fixed;
    // The callback runs while the window exists, so the texts are copied into locals there and
    // compared after the modal loop has ended.
    RunModal(dialog, [&] {
        CString title;
        dialog.GetWindowText(title);
        caption = Narrow(title);
        used = Narrow(TextOf(dialog, CExposureLmtDlg::UsedValue));
        limit = Narrow(TextOf(dialog, CExposureLmtDlg::LimitValue));
        line = Narrow(TextOf(dialog, CExposureLmtDlg::OrderText));
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), qel::Utf8ToWide(PngPath("exposure-limit.png").c_str())));
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(caption, "Buying Power Exceeded");
    EXPECT_EQ(used, "($1,234.50)");
    EXPECT_EQ(limit, "$100,000.00");
    // rfind with position 0 can match only at the start, so this is a prefix test. The text
    // between the symbol and the account is left open on purpose of the two partial checks:
    // neither pins how the price is written.
    EXPECT_EQ(line.rfind("BUY 500 AAPL ", 0), 0u) << line;
    EXPECT_NE(line.find(" DEMO-A1 NSDQ"), std::string::npos) << line;
}

TEST_F(OrderLimitDialogs, TheLiquidityQuestionSpeaksOfTheRejectionAndReturnsTheChosenButton)
{
    COrderMsg order;
    FillOrder(order);
    struct Case {
        bool rejected;
        int button;
        const char *message, *second, *secondButton;
    };
    // The rejected flag selects the message, the second answer and the label of its button
    // together. The last two rows differ only in the button pressed, which shows that the result
    // comes from the click and not from the wording.
    const Case cases[] = {
        {false, CLiquidReductionDlg::SendAnywayButton,
         "The following order has been stopped because it would result in liquidity removal:",
         "2) Send the order again, or", "Send Again"},
        {true, CLiquidReductionDlg::SendAgainButton,
         "The following order has been rejected because it would result in liquidity removal:",
         "2) Send the order again without liquidity removal checking, or", "Send w/o Check"},
        {true, IDCANCEL, "The following order has been rejected because it would result in liquidity removal:",
         "2) Send the order again without liquidity removal checking, or", "Send w/o Check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        CLiquidReductionDlg dialog(nullptr);
        // The dialog holds a plain pointer to the order, so the order is declared outside the loop
        // and outlives each dialog.
        dialog.m_order = &order;
        dialog.m_rejected = c.rejected;
        std::string message, second, secondButton;
        const INT_PTR result = RunModal(dialog, [&] {
            message = Narrow(TextOf(dialog, CLiquidReductionDlg::MessageText));
            second = Narrow(TextOf(dialog, CLiquidReductionDlg::SecondAnswer));
            secondButton = Narrow(TextOf(dialog, CLiquidReductionDlg::SendAgainButton));
            // Narrowed to the last row so that the picture is written once, not overwritten by
            // each pass.
            if (c.rejected && c.button == IDCANCEL) {
                EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(),
                                                      qel::Utf8ToWide(PngPath("liquidity-removal.png").c_str())));
            }
            dlgtest::Click(dialog, c.button);
        });
        EXPECT_EQ(result, c.button);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(secondButton, c.secondButton);
    }
}

TEST_F(OrderLimitDialogs, TheLevelTwoCacheShowsThreeHundredRowsColouredByPriceLevel)
{
    // The book goes into the cache map below and is not deleted by the test. Prices are whole
    // numbers in ten-thousandths: 100 * 10000 is shown as "100.0000". The loop fills the prices
    // 100 down to 88.
    auto* book = new CLevelTwoInfo;
    // Thirteen bid prices, two makers at the first; 301 asks at one price.
    for (int level = 0; level < 13; ++level)
        book->UpdateBidItem(CString(L"MM") + CString(std::to_wstring(level).c_str()), (100 - level) * 10000, 100, false);
    // A second maker at the best price makes fourteen bid rows out of thirteen levels. Rows 0 and
    // 1 are both level 1, and from there on the row index equals the level: row 7 is level 7, row
    // 13 is level 13.
    book->UpdateBidItem(L"MMX", 100 * 10000, 300, false);
    for (int i = 0; i < 301; ++i)
        book->UpdateAskItem(CString(L"A") + CString(std::to_wstring(i).c_str()), 101 * 10000, 100, false);
    Global->Cache.m_mapLevelTwo.SetAt(L"AAPL", book);

    InitCommonControls();
    auto* main = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(main->Create(nullptr, L"Main"));
    auto* window = new CL2CacheDlg(main);
    ASSERT_TRUE(window->Create(CL2CacheDlg::IDD, main));
    // The 300 rows are there as soon as the window is created, before a symbol is loaded; Load
    // changes their contents, not their number.
    EXPECT_EQ(window->m_bids.GetItemCount(), 300);
    window->Load(L"AAPL");
    EXPECT_EQ(window->m_bids.GetItemCount(), 300);
    EXPECT_EQ(Narrow(window->m_bids.GetItemText(0, 1)), "100.0000");
    std::vector<COLORREF> colours;
    // The row's colour is kept as its item data, so it can be checked without painting. Six
    // colours repeat through level 12, where (12 - 1) % 6 + 1 gives the sixth again; level 13
    // would start over at the first but stays at the sixth.
    for (int row = 0; row < 14; ++row)
        colours.push_back(static_cast<COLORREF>(window->m_bids.GetItemData(row)));
    EXPECT_EQ(colours[0], colours[1]) << "the same price, the same level";
    EXPECT_EQ(colours[1], CL2CacheDlg::LevelColour(1));
    EXPECT_EQ(colours[7], CL2CacheDlg::LevelColour(1)) << "level 7 takes the first colour again";
    EXPECT_EQ(colours[12], CL2CacheDlg::LevelColour(6)) << "level 12";
    EXPECT_EQ(colours[13], CL2CacheDlg::LevelColour(6)) << "level 13 keeps the sixth";
    // The fourteen bids fill rows 0 to 13, so row 14 is the first blank one.
    EXPECT_EQ(Narrow(window->m_bids.GetItemText(14, 0)), "");
    EXPECT_EQ(Narrow(window->m_asks.GetItemText(299, 0)).empty(), false) << "the first 300 of 301 asks";
    EXPECT_EQ(window->m_asks.GetItemCount(), 300);
    // Shown without taking the activation, then given 100 ms of messages so that the rows are
    // painted before the picture is taken.
    window->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpFor(100);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(window->GetSafeHwnd(), qel::Utf8ToWide(PngPath("level-two-cache.png").c_str())));

    // A symbol without a book: 300 empty rows.
    window->Load(L"NOSUCH");
    EXPECT_EQ(window->m_bids.GetItemCount(), 300);
    EXPECT_EQ(Narrow(window->m_bids.GetItemText(0, 0)), "");
    // The child goes before its parent frame, and the pending messages are run before the test
    // returns.
    window->DestroyWindow(); // deletes itself
    main->DestroyWindow();
    qel::gui::PumpPending();
}

// The symbol typed and Enter: the book's rows, painted in their level's
// colour; Enter held down does not load again; Backspace empties the box.
TEST_F(OrderLimitDialogs, TheLevelTwoCacheLoadsTheTypedSymbolOnEnter)
{
    // Two bids at different prices give two levels and so two colours to tell apart. The pointer
    // is kept because the test changes the book again after it has been loaded.
    auto* book = new CLevelTwoInfo;
    book->UpdateBidItem(L"MM1", 100 * 10000, 100, false);
    book->UpdateBidItem(L"MM2", 99 * 10000, 100, false);
    Global->Cache.m_mapLevelTwo.SetAt(L"MSFT", book);

    InitCommonControls();
    auto* main = new CFrameWnd;
    ASSERT_TRUE(main->Create(nullptr, L"Main"));
    auto* window = new CL2CacheDlg(main);
    ASSERT_TRUE(window->Create(CL2CacheDlg::IDD, main));
    window->ShowWindow(SW_SHOW);
    window->SetForegroundWindow();
    qel::gui::PumpPending();
    // Sends one key down and one key up, then runs the messages. The held flag marks the key down
    // as a repeat, which is what separates the two Enter presses further down.
    const auto press = [](UINT vk, bool held = false) {
        qel::gui::SimulateKey(vk, true, 0, nullptr, held);
        qel::gui::SimulateKey(vk, false);
        qel::gui::PumpPending();
    };
    // Waits for at most 500 rounds of 20 ms, about ten seconds, and stops early once the condition
    // holds. The condition is evaluated once more for the result, so a success in the last round
    // still counts.
    const auto pumpUntil = [](const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i)
            qel::gui::PumpFor(20);
        return done();
    };
    // The keys as the toolkit hands them to the box with the focus.
    window->m_symbolEdit.SetFocus();
    // The virtual key codes of letters are their upper-case characters, so the character serves as
    // the key code as well as the typed text.
    for (const wchar_t* key : {L"M", L"S", L"F", L"T"})
        qel::gui::SimulateKeyStroke(key[0], 0, key);
    press(VK_RETURN);
    // The streamed lambda runs only if the assertion fails; it then reports what the symbol box
    // really contained.
    ASSERT_TRUE(pumpUntil([&] { return window->m_bids.GetItemText(0, 0) == L"MM1"; }))
        << [&] {
               CString typed;
               window->m_symbolEdit.GetWindowText(typed);
               return Narrow(typed);
           }();
    EXPECT_EQ(Narrow(window->m_bids.GetItemText(1, 1)), "99.0000");
    EXPECT_EQ(Narrow(window->m_asks.GetItemText(0, 0)), "");

    // Each row is painted in its level's colour, the empty ones as before.
    qel::gui::PumpFor(50);
    const qel::gui::CWindowImage picture = qel::gui::GrabWindow(window->m_bids.GetSafeHwnd(), TRUE);
    // Counts the pixels of one colour within the whole row. The text covers part of the
    // background, so the checks ask for more than 100 pixels and not for an exact number; the zero
    // check shows that row 1 has nothing of the first level's colour.
    const auto painted = [&](int row, COLORREF colour) {
        CRect cell;
        window->m_bids.GetItemRect(row, &cell, LVIR_BOUNDS);
        return picture.CountPixels(cell, colour);
    };
    EXPECT_GT(painted(0, CL2CacheDlg::LevelColour(1)), 100);
    EXPECT_GT(painted(1, CL2CacheDlg::LevelColour(2)), 100);
    EXPECT_EQ(painted(1, CL2CacheDlg::LevelColour(1)), 0);

    // Held down, Enter repeats: the book that changed meanwhile is not read.
    book->UpdateBidItem(L"MM0", 101 * 10000, 100, false);
    // The bid at 101 now belongs above MM1. The repeated Enter must leave MM1 in row 0; the fresh
    // one reads the book again and brings MM0 to the top.
    window->m_symbolEdit.SetFocus();
    press(VK_RETURN, true);
    EXPECT_EQ(Narrow(window->m_bids.GetItemText(0, 0)), "MM1");
    press(VK_RETURN);
    EXPECT_EQ(Narrow(window->m_bids.GetItemText(0, 0)), "MM0");
    press(VK_BACK);
    EXPECT_EQ(window->m_symbolEdit.GetWindowTextLength(), 0);
    window->DestroyWindow();
    main->DestroyWindow();
    qel::gui::PumpPending();
}

// The sizes follow the program's lot option of the settings file (General
// SizeHundreds), not the level 2 window's own.
TEST_F(OrderLimitDialogs, TheLevelTwoCacheShowsSizesByTheGeneralLotOption)
{
    // A size of 500 tells the two displays apart: "5" in hundreds and "500" in full.
    auto* book = new CLevelTwoInfo;
    book->UpdateBidItem(L"MM1", 100 * 10000, 500, false);
    Global->Cache.m_mapLevelTwo.SetAt(L"MSFT", book);
    // The settings file lies in the fixture's folder and has to be named before the writes below,
    // which take its path from here.
    Global->LastStateIni = CString((Folder + "/Last.ini").c_str());
    InitCommonControls();
    struct Case {
        const wchar_t *general, *levelTwo;
        const char* size;
    };
    // The two sections are given opposite values in both rows. A window that followed the wrong
    // section would show the other row's size, so neither row could pass by chance.
    for (const Case& c : {Case{L"1", L"0", "5"}, Case{L"0", L"1", "500"}}) {
        SCOPED_TRACE(Narrow(CString(c.general) + L"/" + c.levelTwo));
        WritePrivateProfileString(_T("General"), _T("SizeHundreds"), c.general, Global->LastStateIni);
        WritePrivateProfileString(_T("OES-LevelTwo"), _T("SizeHundreds"), c.levelTwo, Global->LastStateIni);
        // The option is read from the file into the settings here, after the writes and before the
        // window loads its rows. Without this call the second pass would still run with the values
        // of the first.
        Global->Settings.LoadGeneral(false);
        auto* main = new CFrameWnd; // deletes itself with its window
        ASSERT_TRUE(main->Create(nullptr, L"Main"));
        auto* window = new CL2CacheDlg(main);
        ASSERT_TRUE(window->Create(CL2CacheDlg::IDD, main));
        window->Load(L"MSFT");
        EXPECT_EQ(Narrow(window->m_bids.GetItemText(0, 2)), c.size);
        window->DestroyWindow(); // deletes itself
        main->DestroyWindow();
        qel::gui::PumpPending();
    }
}
