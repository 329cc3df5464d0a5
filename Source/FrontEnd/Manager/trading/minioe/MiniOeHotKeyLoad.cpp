// The mini order entry window's load hot keys (a row's order template into
// the form, for the trader to send with Enter), its special actions and the
// order attributes send.
#include "FrontEnd/Manager/trading/minioe/MiniOeFrame.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/HotKeyWords.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
#include "FrontEnd/Manager/trading/ticket/OrderAttribDlg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinUser.h"

#include <cstdlib>

// GuiCodes.h, whose price-type name clashes with the protocol's.
bool IsBuyOrder(TCHAR side);

namespace {

constexpr unsigned TrailingStopRight = 0x10000;   // Features

// A control that has no window gives empty text, so callers need no check of their own.
CString TextOf(const CWnd& control)
{
    CString text;
    if (control.GetSafeHwnd() != nullptr)
        control.GetWindowText(text);
    return text;
}

// The text the side field shows for a side letter; an unknown letter gives an empty string, which
// clears the field.
CString SideLetterText(TCHAR letter)
{
    switch (letter) {
    case 'B': return LoadResString(3752);
    case 'S': return LoadResString(3753);
    case 'T': return LoadResString(3754);
    case 'M': return LoadResString(3783);
    case 'P': return LoadResString(3780);
    case 'E': return LoadResString(3781);
    case 'C': return LoadResString(3782);
    default: return CString();
    }
}

// Takes a copy because it strips the text. "1,500" gives 1500; blank text or text without leading
// digits gives 0.
int QtyOf(CString text)
{
    text.Remove(_T(','));
    text.Trim();
    return text.IsEmpty() ? 0 : static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
}

} // namespace

void CMiniOeView::OnLoadHotKey(int id)
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    // The id is kept, not the row: LoadHotKeyIntoForm and RunSpecialHotKey look the row up again,
    // the former perhaps only after a quote has arrived. Ids must fit a short.
    m_nHotKeyId = static_cast<short>(id);
    CHotKeyTable* table = CHotKeyTable::Instance();
    CHotKeyRow* row = table != nullptr ? table->GetRowById(id) : nullptr;
    if (row == nullptr)
        return;
    if (row->Kind == CHotKeyRow::SpecialKind) {
        RunSpecialHotKey();
        return;
    }
    if (row->Kind != CHotKeyRow::OrderKind)
        return;
    if (row->Algo) {
        ShowAppMessageBox(m_pFrame, _T("Algo hotkeys can only be loaded in Algo Order Entry."), _T("Invalid Hotkey"),
                          MB_OK | MB_ICONWARNING);
        return;
    }
    // Trims the table's own row, not a copy. The word for the current symbol, or the same text as
    // in the field, needs no load and goes straight to filling the form.
    row->Symbol.Trim();
    if (row->Symbol != qel::hotkeys::CurrentWord() && row->Symbol != TextOf(m_edSymbol)) {
        m_edSymbol.SetWindowText(row->Symbol);
        // An empty symbol has no quote to wait for, so the form is filled at once. Otherwise the
        // pending flag is handed to WaitForSymbol, and the frame's OnQuoteReply fills the form
        // when the matching reply comes.
        if (row->Symbol.IsEmpty()) {
            LoadSymbol(row->Symbol, false, true);
            LoadHotKeyIntoForm();
        } else {
            WaitForSymbol(m_bPendingHotKeyLoad, row->Symbol);
        }
        return;
    }
    LoadHotKeyIntoForm();
}

// Fills the form in an order in which each step feeds the next: destination, account, position,
// side, quantity, price. The default account depends on the destination, a closing side on the
// position, and a buying-power quantity on the price.
void CMiniOeView::LoadHotKeyIntoForm()
{
    m_bPendingHotKeyLoad = false;
    CGlobal* global = Global();
    CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* row = table != nullptr ? table->GetRowById(m_nHotKeyId) : nullptr;
    if (row == nullptr || global == nullptr || m_pFrame == nullptr)
        return;
    const CString current = qel::hotkeys::CurrentWord(), defaultText = qel::hotkeys::DefaultWord();
    const CString symbol = TextOf(m_edSymbol);
    // UpdateData reads the fields into the members, and an empty quantity is made 0 first so that
    // there is a number to read. A row value of "current" then keeps what was read here.
    if (TextOf(m_edQty).IsEmpty())
        m_edQty.SetWindowText(_T("0"));
    UpdateData(TRUE);
    // Destination and account.
    if (row->Dest == defaultText)
        m_strDest = GetDefaultDest(symbol);
    else if (row->Dest != current)
        m_strDest = row->Dest;
    m_edDest.SetWindowText(m_strDest);
    if (row->Account == defaultText)
        m_strAccount = GetDefaultAccount(symbol, m_strDest);
    else if (row->Account != current)
        m_strAccount = row->Account;
    // The row's fields are the form's now: the account's change refills
    // no defaults over them, but the position is that account's.
    m_bFillingFromRow = true;
    m_edAccount.SetWindowText(m_strAccount);
    m_bFillingFromRow = false;
    // Passing false keeps position defaults from being applied over the row's fields; the call
    // still refreshes m_nPosition, which the side and quantity below use.
    m_pFrame->UpdatePosition(symbol, m_strAccount, false);
    // Side.
    const int position = m_pFrame->m_nPosition;
    TCHAR letter = static_cast<TCHAR>(SideToChar(row->Action));
    // Actions 1 to 6 and 57 bring their own side, 0 clears the field, 65 keeps the side read from
    // the form, and 7, 8, 64 and 68 take the side that closes the position. The letter is used
    // again for quantity and price.
    switch (row->Action) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 57:
        m_edSide.SetWindowText(row->Action == 3 ? LoadResString(3754) : SideLetterText(letter));
        break;
    case 0: m_edSide.SetWindowText(CString()); break;
    case 65: letter = SideTextToCode(m_strSide); break;
    case 7: case 8: case 64: case 68:
        letter = qel::hotkeys::CloseSide(position);
        m_edSide.SetWindowText(SideLetterText(letter));
        break;
    default: break;
    }
    UpdateSideColours();
    // Quantity.
    const bool roundUp = global->Settings.RoundUp;
    const auto showQty = [this](int qty) { m_edQty.SetWindowText(FormatQty(qty, m_bCommas, false)); };
    // A quantity of -3 leaves the field untouched. Otherwise a result of 0 or more from the
    // position wins; failing that, -2 asks the position rule, a plain 200 shows 200, and other
    // negative codes show 0, which the percentage codes replace further down.
    if (row->Qty != -3) {
        const int fromPosition = GetHotkeyPositionQty(row->Action, row->Qty, position, roundUp);
        showQty(fromPosition >= 0   ? fromPosition
                : row->Qty == -2    ? GetPositionRuleQty(SideLetterText(letter), symbol)
                : row->Qty >= 0     ? row->Qty
                                    : 0);
    }
    // Price.
    const CQuoteInfo* quote = m_pQuoteRow->Quote;
    if (row->PriceBase == current) {
        // Writes back the price read at the start, in case the account or side set above has
        // changed the field.
        m_edPrice.SetWindowText(m_strPrice);
    } else {
        CString work;
        if (row->PriceBase == defaultText) {
            if (m_bPriceDef) {
                // The side chooses between buy and sell defaults, and HasOpenPrice between the
                // normal and the Pre pair of price and increment.
                const bool buy = IsBuyOrder(letter);
                const bool open = HasOpenPrice();
                work = buy ? PriceAndIncToStr(open ? m_strBuyPrice : m_strBuyPricePre, open ? m_dBuyInc : m_dBuyIncPre)
                           : PriceAndIncToStr(open ? m_strSellPrice : m_strSellPricePre,
                                              open ? m_dSellInc : m_dSellIncPre);
            }
        } else if (row->PriceBase.Find(_T("(Current)")) >= 0) {
            // The offset is added to the price already in the form. With an offset of 0.05, a
            // shown 10.00 becomes 10.05; a shown price with a parenthesis is split, and an
            // increment of 0.02 becomes 0.07 on the same base.
            m_edPrice.SetWindowText(m_strPrice);
            const CString shown = TextOf(m_edPrice);
            if (!shown.IsEmpty() && shown.Find(_T('(')) >= 0) {
                CString base;
                double increment = 0;
                ParsePriceStr(shown, base, increment);
                work = PriceAndIncToStr(base, increment + row->PriceOffset);
            } else if (HasNoPriceTypeWord(shown)) {
                work = DoubleToString(StringToDouble(shown) + row->PriceOffset, false);
            }
        } else {
            work = PriceAndIncToStr(row->PriceBase, row->PriceOffset);
        }
        // Text without a price-type word is turned into a number here, using the quote for book
        // keywords; price-type texts stay as words.
        if (HasNoPriceTypeWord(work))
            work = DoubleToString(global->ResolveBookPriceKeyword(work, quote, nullptr, m_strAccount), false);
        if (m_bPriceDef)
            m_edPrice.SetWindowText(work);
    }
    // Quantities by buying power.
    int percent = 0;
    // Codes -6, -7, -8 and -9 stand for 25, 50, 75 and 90 percent; for other quantities percent
    // stays 0 and the step below is skipped.
    switch (row->Qty) {
    case -6: percent = 25; break;
    case -7: percent = 50; break;
    case -8: percent = 75; break;
    case -9: percent = 90; break;
    default: break;
    }
    if (percent > 0) {
        const CString account = TextOf(m_edAccount);
        // Read back from the field, so this step has to come after the price has been filled in.
        const double price = global->ResolveBookPriceKeyword(TextOf(m_edPrice), quote, nullptr, account);
        showQty(global->CalcQtyFromPercent(percent, price, account, symbol, CString(), letter, _T('E')));
    }
    // Leaves the caret in the price, ready for a last change before the order is sent.
    if (m_edPrice.GetSafeHwnd() != nullptr)
        m_edPrice.SetFocus();
}

// ---------------------------------------------------------- special actions

void CMiniOeView::RunSpecialHotKey()
{
    CGlobal* global = Global();
    CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* row = table != nullptr ? table->GetRowById(m_nHotKeyId) : nullptr;
    if (row == nullptr || global == nullptr || m_pFrame == nullptr)
        return;
    const int code = row->Action;
    const CQuoteInfo* record = m_pQuoteRow->Quote;
    const CString symbol = record != nullptr ? qel::AnsiToWide(record->Sym) : CString();
    const char instrument = record != nullptr ? record->Instrument : 0;
    // The cancel codes are tried first; the switch sees only what this call did not handle.
    // Without a quote it gets an empty symbol and instrument 0.
    if (RunCancelHotKey(*global, *m_pFrame, code, symbol, instrument))
        return;
    switch (code) {
    case 9:
        // Cancels one order of the shown symbol; the setting chooses which end of the sequence is
        // taken.
        if (record != nullptr)
            global->Cache.CancelFirstLastOrder(symbol, 'E', global->Settings.CxlSeqLifo);
        break;
    case 17: m_edQty.SetFocus(); break;
    case 18: OnOrderAttributes(); break;
    case 27:
        // Needs a link group above 0. It sends the text in the symbol field, whereas the frame's
        // link timer sends the quote row's symbol.
        if (m_pFrame->LinkGroup > 0)
            global->Services.BroadcastLinkSymbol(TextOf(m_edSymbol), CString(), m_pFrame->LinkGroup, nullptr,
                                                 m_pFrame);
        break;
    case 30:
        // Goes back to the window that last picked a symbol here; SymbolSource is filled by the
        // frame's OnSymbolPicked.
        if (m_pFrame->FocusWindow && m_pFrame->SymbolSource > 0)
            global->Services.SendActivateCode(m_pFrame->SymbolSource);
        break;
    case 31: ToggleQuickOeMode(); break;
    case 32:
        // Empties the ticket: the field is cleared, the empty symbol is loaded, and the caret goes
        // back for the next one.
        m_edSymbol.SetWindowText(CString());
        LoadSymbol(CString(), true, true);
        m_edSymbol.SetFocus();
        break;
    case 33:
        if (m_pFrame->LinkGroup > 0)
            global->Services.SendGeneralCode50(m_pFrame->LinkGroup, nullptr, m_pFrame);
        break;
    case 48:
    // Paired codes share one call and differ in direction: 48 steps the quantity up and 49 down,
    // as 50 and 51 do for the price and 52 and 53 for the destination list.
    case 49: m_edQty.IncrementQty(code == 48 ? 1 : -1, m_pFrame->m_nPosition, m_nQtyToOpen); break;
    case 50:
    case 51: m_edPrice.IncrementPrice(code == 50 ? 1 : -1, true, false, false); break;
    case 52:
    case 53:
        if (!global->Settings.DestMapList.IsEmpty()) {
            const CString now = TextOf(m_edDest);
            m_edDest.SetWindowText(code == 52 ? global->GetNextListEntry(now) : global->GetPrevListEntry(now));
        }
        break;
    // Codes not listed above are commands common to frames.
    default: global->ExecuteFrameCommand(code, m_pFrame); break;
    }
}

// The cancel family by name: each runs its special code.
namespace {
// Gives the named cancel methods the same path as the hot keys: the symbol and instrument come
// from the shown quote, or are empty and 0 without one.
void RunCode(CMiniOeView& view, int code)
{
    CGlobal* global = view.Global();
    const CQuoteInfo* record = view.m_pQuoteRow->Quote;
    if (global == nullptr || view.Frame() == nullptr)
        return;
    RunCancelHotKey(*global, *view.Frame(), code, record != nullptr ? qel::AnsiToWide(record->Sym) : CString(),
                    record != nullptr ? record->Instrument : 0);
}
} // namespace

// The numbers in this group are the action codes of special hot key rows, so they must stay in
// step with what RunCancelHotKey expects.
void CMiniOeView::CancelAllOrders() { RunCode(*this, 22); }
void CMiniOeView::CancelAllBuys() { RunCode(*this, 23); }
void CMiniOeView::CancelAllSells() { RunCode(*this, 24); }
void CMiniOeView::CancelAllShorts() { RunCode(*this, 25); }
void CMiniOeView::CancelAllSellsAndShorts() { RunCode(*this, 26); }
void CMiniOeView::CancelAllBest() { RunCode(*this, 54); }
void CMiniOeView::CancelBestBuys() { RunCode(*this, 55); }
void CMiniOeView::CancelBestSells() { RunCode(*this, 56); }

// ------------------------------------------------------- order attributes

void CMiniOeView::OnOrderAttributes()
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr)
        return;
    const CSettings& settings = global->Settings;
    COrderAttribDlg dialog(*global, m_pFrame);
    dialog.Destination = TextOf(m_edDest);
    CString price = TextOf(m_edPrice);
    price.Trim();
    // A market price is recognised by its word anywhere in the text, a peg price only when the
    // whole trimmed text matches.
    dialog.MarketPrice = price.Find(LoadResString(2879)) >= 0;
    dialog.PegPrice = price == LoadResString(2880);
    // The trailing-stop settings are copied only when the station has the feature bit; otherwise
    // the dialog keeps its own initial values.
    dialog.TrailAllowed = (global->StationCfg.Features & TrailingStopRight) != 0;
    if (dialog.TrailAllowed) {
        dialog.AutoTrail = settings.AutoTstp;
        dialog.TrailAmt = settings.TrailAmt;
        dialog.TrailInc = settings.TrailInc;
    }
    CString account = TextOf(m_edAccount);
    account.Trim();
    PrefillOrderAttributes(dialog, *global, QtyOf(TextOf(m_edQty)), false, m_pQuoteRow->Quote, account);
    // The dialog opens where this window last closed it (-1, -1: never).
    dialog.Position = m_ptRqDlg;
    dialog.Placed = m_ptRqDlg.x >= 0 && m_ptRqDlg.y >= 0;
    // The modal loop goes on dispatching messages, so this window can be closed while the dialog
    // is open; the frame's id is therefore taken beforehand.
    const int token = m_pFrame->GetFrameId();
    const INT_PTR result = global->DoModalDialog(&dialog, true);
    if (global->FindFrameById(token) != m_pFrame)
        return;
    // Done before the result is tested, so the place is remembered after a cancel too.
    if (dialog.Placed)
        m_ptRqDlg = dialog.Position;
    if (result != IDOK)
        return;
    COrderCheckState& state = global->Cache.OrderCheckState;
    // The attributes go into the cache's shared order state before the send. They are cleared
    // right after it, so that the next order does not carry them as well.
    TakeOrderAttributes(dialog, state);
    SendOrderToDestinations();
    state.ClearAttributes();
}
