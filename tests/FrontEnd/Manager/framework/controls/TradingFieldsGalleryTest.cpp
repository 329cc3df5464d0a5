// The trading fields side by side, saved as trading-fields.png for a person
// to look at (QEL_GALLERY_DIR, else the test program's folder): each list
// combo filled, the price spin combo, a quantity with separators, a symbol
// combo with its history, and the focused, disabled and enabled-look states.
#include "TradingFieldsTestSupport.h"

#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/DestMsgs.h"

#include <iostream>
#include <memory>

namespace {

// A window in the dark skin: its background and its children's colours.
class CSkinnedWnd : public CWnd {
public:
    std::vector<std::unique_ptr<CWnd>> children;

    template <class T>
    T& Add()
    {
        children.push_back(std::make_unique<T>());
        return static_cast<T&>(*children.back());
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
            return reinterpret_cast<LRESULT>(QelCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), message - WM_CTLCOLORMSGBOX));
        if (message == WM_ERASEBKGND) {
            CRect client;
            GetClientRect(&client);
            CDC::FromHandle(reinterpret_cast<HDC>(wParam))->FillSolidRect(&client, qel::theme::Background);
            return TRUE;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

using TradingFieldsGalleryTest = TradingFieldsTest;

constexpr int kColumn = 170;
constexpr int kRow = 34;

CRect Cell(int column, int row, int height = 200) { return CRect(10 + column * kColumn, 10 + row * kRow, 160 + column * kColumn, 10 + row * kRow + height); }

} // namespace

TEST_F(TradingFieldsGalleryTest, SavesThePageOfTradingFields)
{
    CSkinnedWnd page;
    ASSERT_TRUE(page.CreateEx(0, nullptr, L"Trading fields", WS_POPUP | WS_VISIBLE, 40, 40, 530, 220, nullptr, nullptr));
    const DWORD list = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
    const DWORD drop = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN;
    UINT id = 1;

    auto& sides = page.Add<CBuySellCombo>();
    ASSERT_TRUE(sides.Create(list | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, Cell(0, 0), &page, id++));
    sides.Fill(true, true, true);
    sides.SetCurSel(1);
    auto& trades = page.Add<CBotSoldCombo>();
    ASSERT_TRUE(trades.Create(list, Cell(1, 0), &page, id++));
    trades.Fill();
    trades.SetCurSel(2);
    auto& tifs = page.Add<CTifCombo>();
    ASSERT_TRUE(tifs.Create(list, Cell(2, 0), &page, id++));
    tifs.Fill();
    tifs.SetCurSel(0);

    auto& types = page.Add<CTypeCombo>();
    ASSERT_TRUE(types.Create(list, Cell(0, 1), &page, id++));
    types.Fill(true, false, true, false);
    types.SetCurSel(1);
    auto& currencies = page.Add<CCurrencyCombo>();
    ASSERT_TRUE(currencies.Create(list, Cell(1, 1), &page, id++));
    currencies.Fill();
    currencies.SetCurSel(1);
    auto& dests = page.Add<CDestCombo>();
    ASSERT_TRUE(dests.Create(list, Cell(2, 1), &page, id++));
    auto destReply = DecodeFrame<CDestListRplyMsg>(MsgTypes::DestListRplyMsg, "690=1~12=1~34=ST1~68=ARCA~68=NSDQ~312=BATS~");
    ASSERT_TRUE(destReply);
    dests.Fill(destReply.get(), true);
    dests.SetCurSel(1);

    auto& accounts = page.Add<CAcctCombo>();
    ASSERT_TRUE(accounts.Create(drop, Cell(0, 2), &page, id++));
    auto acctReply = DecodeFrame<CAcctRplyMsg>(MsgTypes::AcctRplyMsg, "690=1~12=1~34=ST1~128=2~25=21~54=DEMO-A1~26=21~25=21~54=DEMO-A2~26=21~");
    ASSERT_TRUE(acctReply);
    accounts.Fill(acctReply.get());
    accounts.SetCurSel(0);
    auto& price = page.Add<CPriceSpinCombo>();
    ASSERT_TRUE(price.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, Cell(1, 2, 24), &page, id++));
    price.m_combo.Fill(false, true);
    price.m_combo.SetWindowText(L"(Bid) + .05");
    auto& qty = page.Add<CSkinQtyEdit>();
    ASSERT_TRUE(qty.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, Cell(2, 2, 22), &page, id++));
    qty.SetCommas(true);
    qty.SetWindowText(L"12500");
    qty.SendMessage(WM_FORMATQTY, 0, 0);

    auto& symbols = page.Add<CSymbolCombo>();
    ASSERT_TRUE(symbols.Create(drop, Cell(0, 3), &page, id++));
    for (const wchar_t* symbol : {L"IBM", L"MSFT", L"AAPL"}) {
        symbols.SetWindowText(symbol);
        symbols.AddStringToHistory();
    }
    auto& amount = page.Add<CDoubleEdit>();
    ASSERT_TRUE(amount.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, Cell(1, 3, 22), &page, id++));
    amount.SetCommas(true);
    amount.SetValue(1234.5);
    auto& upper = page.Add<CUpperCombo>();
    ASSERT_TRUE(upper.Create(drop, Cell(2, 3), &page, id++));
    upper.SetWindowText(L"NYSE");

    // The states: the focused box, a disabled one, one disabled that looks enabled.
    auto& disabled = page.Add<CBuySellCombo>();
    ASSERT_TRUE(disabled.Create(list, Cell(0, 4), &page, id++));
    disabled.Fill(false, false, false);
    disabled.SetCurSel(0);
    disabled.EnableWindow(FALSE);
    auto& looksEnabled = page.Add<CTifCombo>();
    ASSERT_TRUE(looksEnabled.Create(list, Cell(1, 4), &page, id++));
    looksEnabled.Fill();
    looksEnabled.SetCurSel(3);
    looksEnabled.m_bEnabledLook = TRUE;
    looksEnabled.EnableWindow(FALSE);
    auto& focused = page.Add<CTifCombo>();
    ASSERT_TRUE(focused.Create(list, Cell(2, 4), &page, id++));
    focused.Fill();
    focused.SetCurSel(2);

    page.SetActiveWindow();
    Pump();
    focused.SetFocus();
    Pump();
    EXPECT_EQ(CWnd::GetFocus(), &focused);
    EXPECT_EQ(W(TextOf(qty)), L"12,500");
    EXPECT_EQ(W(TextOf(symbols)), L"AAPL");
    EXPECT_EQ(Entries(symbols), (std::vector<std::wstring>{L"AAPL", L"MSFT", L"IBM"}));

    const qel::gui::CWindowImage picture = qel::gui::GrabWindow(page.m_hWnd);
    ASSERT_FALSE(picture.IsNull());
    const CString path = GalleryPath(L"trading-fields.png");
    EXPECT_TRUE(picture.SavePng(path));
    std::cout << "trading fields: " << CStringA(path).GetString() << '\n';
    // The page shows the skin: every box has its outer frame.
    CRect box;
    tifs.GetWindowRect(&box);
    page.ScreenToClient(&box);
    EXPECT_EQ(picture.GetPixel(box.left, box.top), 0x5C5C5Cu);
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(0, qel::gui::WaitUntilScreenShows(page.m_hWnd)) << "the display shows the fields as drawn";
    }
}
