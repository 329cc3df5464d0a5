// The options order entry window's order form: clearing, the defaults that
// follow the contract, the account and the destination, the side and its
// colours, the fills from a montage click and a desk order, the form's
// checks, the order built field by field, the sending to each destination
// of a multi-destination list, the confirmation and the submit through the
// pre-trade check, and what the form does after a send.
//
// A list's entries go exactly as they stand (never a prefix match of the
// box): an entry the destination box lacks is skipped with a warning, so
// no destination is sent twice. The after-send step runs only once an
// order went.
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/orders/HotKeyWords.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeAttribDlg.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeIds.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeTicket.h"
#include "FrontEnd/Manager/trading/ticket/DeskOrderList.h"
#include "FrontEnd/Manager/trading/ticket/DeskOrderRecord.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneFormParts.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinUser.h"

#include <cstdlib>
#include <cwchar>
#include <memory>
#include <vector>

// Both conversions are declared here by hand instead of through a header, so a change to their
// parameters must be repeated here; a mismatch shows up only when the program is linked.
CString QelGuiOrderSideCodeToString(TCHAR code);
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);

using qel::levelone::BoxText;
using qel::levelone::ListText;
using qel::levelone::SelectExact;
using qel::levelone::WindowText;

namespace {

// Without this bit SendOrder never looks the destination up as a list and sends the box's text as
// one plain destination.
constexpr unsigned MultiListRight = 0x1;        // Features2
constexpr unsigned FourDestinationsOnly = 0x10; // Features5
// When the bit is clear the Open/Close box is emptied and disabled and ValidateForm fills it; when
// it is set the trader must choose.
constexpr int OpenCloseRequired = 0x200;        // the account's Flags2
constexpr UINT IdsOpen = 6542, IdsClose = 6543, IdsBuy = 2709, IdsSell = 2710, IdsOrdrQty = 3537;
constexpr UINT IdsLast = 2702, IdsYClo = 2705, IdsStp = 2823, IdsSStp = 2824, IdsNoDelta = 2817;
constexpr UINT IdsCovered = 4604, IdsTakes = 4606, IdsJoins = 6295, IdsDeskCaption = 3534;
constexpr UINT IdsOtherListed = 5708, IdsOtherOtc = 5709, IdsBox = 6300, IdsPcx = 6301;
constexpr wchar_t UseGlobalDefault[] = L"<Use Global Default>";

// A typed number: its leading digits, 0 when there are none.
int IntOf(const CString& text)
{
    // Leading blanks and a sign are accepted and reading stops at the first other character: "12x"
    // gives 12 and "-3" gives -3, which lets ValidateForm refuse a negative display quantity.
    return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
}

CString Trimmed(CString text)
{
    text.Trim();
    return text;
}

void ClearSelection(CComboBox& box)
{
    // A box whose window has not been created is passed over, so ClearForm can run over its boxes
    // without testing them one by one.
    if (box.GetSafeHwnd() != nullptr)
        box.SetCurSel(-1);
}

bool IsChecked(const CWnd* form, UINT id)
{
    // A control missing from the form reads as unchecked.
    const auto* button = static_cast<const CButton*>(form->GetDlgItem(id));
    return button != nullptr && button->GetCheck() == BST_CHECKED;
}

void SetChecked(CWnd* form, UINT id, bool on)
{
    if (auto* button = static_cast<CButton*>(form->GetDlgItem(id)))
        button->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

} // namespace

// ----------------------------------------------------------- plain rules

CString OptionsOeDefaultOpenClose(const CString& side, int position, const CString& open, const CString& close)
{
    // A buy closes only a short position and a sell only a long one: BUY at -3 gives close, BUY at
    // 0 or 5 gives open, SELL at 5 gives close. The side is compared with these literals, so the
    // side texts from the string table must equal them.
    if (side == _T("BUY"))
        return position < 0 ? close : open;
    if (side == _T("SELL"))
        return position > 0 ? close : open;
    // With no side known only a flat position has a clear answer, open. With 5 or -5 held the side
    // would decide, so the result is empty.
    return position == 0 ? open : CString();
}

std::vector<CString> OptionsOeListEntries(const CStringList& list, bool fourOnly)
{
    return qel::hotkeys::ListDestinations(list, fourOnly ? 4 : 999, false);
}

int OptionsOeDeskQuantity(int rule, int qty, int leaves, int openChildren, int defaultQty)
{
    // Take an order of 1000 with 600 left. Rule 1 gives 600; rule 2 with 500 in child orders gives
    // 500; any other rule gives the default quantity, say 100.
    int quantity = rule == 1 ? leaves : rule == 2 ? qty - openChildren : defaultQty;
    // The result never exceeds what is left. Rule 2 with 300 in child orders gives 700, which is
    // cut to 600, and a zero or negative figure becomes 600 too. With nothing left the result is
    // 0, which ValidateForm refuses.
    if (quantity <= 0 || quantity > leaves)
        quantity = leaves;
    return quantity;
}

// ------------------------------------------------------------- clearing

void COptionsOeView::ClearForm(bool applyDefaults)
{
    // The side box stands for the whole form here: before its window exists there is nothing to
    // clear.
    if (m_SideCombo.GetSafeHwnd() == nullptr)
        return;
    // Selecting in code sends no selection notice to the view, which is why OnSideChanged is
    // called by hand further down.
    ClearSelection(m_SideCombo);
    m_Qty.SetWindowText(_T("0"));
    if (m_Price.GetSafeHwnd() != nullptr) {
        m_Price.m_combo.SetCurSel(-1);
        m_Price.m_combo.SetWindowText(CString());
    }
    for (CComboBox* box : {static_cast<CComboBox*>(&m_OpenClose), static_cast<CComboBox*>(&m_Tif),
                           static_cast<CComboBox*>(&m_Dest), static_cast<CComboBox*>(&m_PriceType),
                           static_cast<CComboBox*>(&m_Swipe), static_cast<CComboBox*>(&m_Currency)})
        ClearSelection(*box);
    // These two boxes get an empty text besides the empty selection, because the account box may
    // hold a text that is no item of its list (see ApplyDestinationDefaults).
    for (CComboBox* box : {static_cast<CComboBox*>(&m_Account), static_cast<CComboBox*>(&m_Clearing)}) {
        ClearSelection(*box);
        box->SetWindowText(CString());
    }
    // This word in place of a number means that the whole order is displayed; SendOneOrder turns
    // it into the order's quantity.
    m_DisplayQty.SetWindowText(LoadResString(IdsOrdrQty));
    if (CWnd* stop = GetDlgItem(IDC_OOE_STOP_LIMIT))
        stop->SetWindowText(CString());
    SetChecked(this, IDC_OOE_AON, false);
    SetChecked(this, IDC_OOE_COVERED, false);
    // Without defaults the form stays blank, and the side colours and the Open/Close state are not
    // refreshed either.
    if (!applyDefaults)
        return;
    // The price comes last because resolving a price keyword reads the account box, which the
    // destination's defaults fill. The quantity, set to 0 above, gets its default back through
    // OnAccountChanged when the settings allow it.
    OnSideChanged();
    ApplyDestinationDefaults(CString());
    SetDefaultPrice();
}

void COptionsOeView::OnClearClicked()
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    // A nonzero setting clears only the form's fields and keeps the contract; 0 lets the
    // underlying go as well.
    if (global->Settings.OoeClearAction != 0) {
        ClearForm(true);
    } else {
        m_SymbolField.SetWindowText(CString());
        m_Underlying.SetWindowText(CString());
        ChangeUnderlying(CString(), true, true);
    }
    m_Underlying.SetFocus();
}

// ------------------------------------------------------------- defaults

CString COptionsOeView::GetDefaultDestination() const
{
    // "*" stands for the program's default, looked up for the underlying's quote. Any other text,
    // an empty one included, is the window's own choice and is returned as it is.
    if (m_DefDest != _T("*"))
        return m_DefDest;
    const CGlobal* global = Global();
    return global != nullptr ? global->GetListExchField3(m_UnderlyingRow.Quote, _T('O')) : CString();
}

CString COptionsOeView::GetDefaultAccount(const CString& dest) const
{
    const CGlobal* global = Global();
    if (global == nullptr)
        return CString();
    CString only;
    // A trader with a single account gets it whatever the defaults say. After that the window's
    // own default counts, and only "*" leaves the choice to the destination's record.
    if (global->Cache.IsOnlyAccount(only))
        return only;
    if (m_DefAcct != _T("*"))
        return m_DefAcct;
    return global->GetDestInfoField3(dest, _T('O'));
}

int COptionsOeView::GetDefaultQuantity() const
{
    const CGlobal* global = Global();
    if (global == nullptr)
        return 0;
    // The size of the position counts and not its direction, so a position of -5 proposes 5. A
    // flat position proposes 0, which must be changed before the order can go.
    if (global->Settings.OoeUsePosAsDefQty && m_Frame != nullptr)
        return std::abs(m_Frame->ContractPosition);
    return std::abs(global->Settings.OoeDefQty);
}

void COptionsOeView::SetDefaultQuantity()
{
    if (m_Frame == nullptr || !m_Frame->UnderlyingEstablished)
        return;
    // A preset quantity counts only in a pre-filled window and from 1 upwards; a preset of 0 falls
    // back to the normal default.
    const int quantity = m_Frame->PreFilled && m_Frame->PresetQty >= 1 ? m_Frame->PresetQty : GetDefaultQuantity();
    CString text;
    text.Format(_T("%d"), quantity);
    m_Qty.SetWindowText(text);
}

// Quantity and Open/Close are renewed together because both may depend on the contract's position.
void COptionsOeView::ResetOrderQuantity()
{
    SetDefaultQuantity();
    UpdateOpenCloseState();
}

void COptionsOeView::SetDefaultPrice()
{
    CGlobal* global = Global();
    if (global == nullptr || m_Frame == nullptr || !m_Frame->UnderlyingEstablished || m_Price.GetSafeHwnd() == nullptr)
        return;
    // The preset price stays untouched: this return comes before the box is cleared.
    if (m_Frame->PreFilled && m_Frame->PresetPrice > 0)
        return;
    const CSettings& s = global->Settings;
    CComboBox& price = m_Price.m_combo;
    price.SetCurSel(-1);
    // The box starts from "0", and with the price default switched off it stays there.
    price.SetWindowText(_T("0"));
    if (s.OoePriceDef == 0)
        return;
    CString text;
    int stop = 0;
    // The side comes from the highlighted button and not from the side box, so outside the
    // highlight mode it is empty and the last branch below applies.
    const CString side = GetHighlightedSide();
    if (side == _T("BUY")) {
        text = PriceAndIncToStr(s.OoeBuyPrice, s.OoeBuyInc);
        stop = s.OoeBuyStp;
    } else if (side == _T("SELL")) {
        text = PriceAndIncToStr(s.OoeSellPrice, s.OoeSellInc);
        stop = s.OoeSellStp;
    } else {
        const CString buy = PriceAndIncToStr(s.OoeBuyPrice, s.OoeBuyInc);
        const CString sell = PriceAndIncToStr(s.OoeSellPrice, s.OoeSellInc);
        // With no side the buy and sell defaults are used only when they agree in both price and
        // stop choice. Otherwise the keyword for the last price is taken, or the one for the close
        // when there is no last price. With neither, the text stays empty and the box ends up
        // blank.
        if (buy == sell && s.OoeBuyStp == s.OoeSellStp) {
            text = buy;
            stop = s.OoeBuyStp;
        } else if (const CQuoteInfo* quote = m_ContractRow.Quote; quote != nullptr && quote->LastPrice > 0) {
            text = LoadResString(IdsLast);
        } else if (quote != nullptr && quote->ClosePrice > 0) {
            text = LoadResString(IdsYClo);
        }
    }
    // A stop choice is a price type; one the list lacks leaves it as it is.
    if ((stop == 1 || stop == 2) && m_PriceType.GetSafeHwnd() != nullptr)
        if (const int item = m_PriceType.FindStringExact(-1, LoadResString(stop == 1 ? IdsStp : IdsSStp)); item >= 0)
            m_PriceType.SetCurSel(item);
    // A keyword with no price type word in it ("(Ask)") goes in as its
    // number; "MKT" and the other words stay as they are.
    if (!text.IsEmpty() && HasNoPriceTypeWord(text)) {
        // The keyword is resolved against the contract's quote and the account now in the form, so
        // the account must be filled in before this runs.
        const double value =
            global->ResolveBookPriceKeyword(text, m_ContractRow.Quote, nullptr, BoxText(m_Account));
        text = DoubleToString(value, false);
    }
    price.SetWindowText(text);
    // The text is selected only while the price box or its inner edit has the focus, so that the
    // trader's next key replaces the default.
    if (CWnd::GetFocus() == &price || (CWnd::GetFocus() != nullptr && price.IsChild(CWnd::GetFocus())))
        price.SetEditSel(0, -1);
}

void COptionsOeView::SelectDefaultCurrency(const CString& dest)
{
    const CGlobal* global = Global();
    if (global == nullptr || m_Frame == nullptr || !m_Frame->UnderlyingEstablished)
        return;
    // Cleared first, so that the currency of the former destination cannot stay selected by
    // accident.
    ClearSelection(m_Currency);
    SelectExact(m_Currency, global->GetRecordCurrency(dest, _T('O'), nullptr));
}

void COptionsOeView::SetDefaultDisplayQty(const CString& dest)
{
    const CGlobal* global = Global();
    if (global == nullptr || m_Frame == nullptr || !m_Frame->UnderlyingEstablished)
        return;
    // A destination without an options record displays the whole order.
    if (const CPropDestItemEx* record = global->FindPropDest(dest, _T('O')))
        SetDisplayQty(record->DisplayQty);
    else
        m_DisplayQty.SetWindowText(LoadResString(IdsOrdrQty));
}

void COptionsOeView::SetDisplayQty(int quantity)
{
    if (m_Frame == nullptr || !m_Frame->UnderlyingEstablished)
        return;
    CString text;
    // Only a negative number means the whole order: -1 shows the word, while 0 shows "0" and is
    // sent as a display quantity of 0.
    if (quantity < 0)
        text = LoadResString(IdsOrdrQty);
    else
        text.Format(_T("%d"), quantity);
    m_DisplayQty.SetWindowText(text);
}

CString COptionsOeView::GetDefaultOpenClose(const CString& side) const
{
    // Without a frame the position counts as 0, so the answer is open, whatever the side.
    return OptionsOeDefaultOpenClose(side, m_Frame != nullptr ? m_Frame->ContractPosition : 0, LoadResString(IdsOpen),
                                     LoadResString(IdsClose));
}

void COptionsOeView::UpdateOpenCloseState()
{
    const CGlobal* global = Global();
    if (global == nullptr || m_OpenClose.GetSafeHwnd() == nullptr)
        return;
    // An account the cache does not know leaves the box enabled or disabled as it was, and the
    // prefill below still applies.
    if (const CAcctItem* account = global->Cache.FindAccount(Trimmed(BoxText(m_Account)))) {
        // For such an account the choice is left blank here and set by ValidateForm from the side
        // and the position when the order is sent.
        if ((account->Flags2 & OpenCloseRequired) == 0) {
            m_OpenClose.SetCurSel(-1);
            m_OpenClose.EnableWindow(FALSE);
            return;
        }
        m_OpenClose.EnableWindow(TRUE);
    }
    // The prefill follows the highlighted button. With none highlighted only a flat position gives
    // a default, which is open.
    if (global->Settings.OoePrefillOpenClose)
        SelectExact(m_OpenClose, GetDefaultOpenClose(GetHighlightedSide()));
}

void COptionsOeView::ApplyDestinationDefaults(CString dest)
{
    const CGlobal* global = Global();
    if (global == nullptr || m_Frame == nullptr || !m_Frame->UnderlyingEstablished || m_Dest.GetSafeHwnd() == nullptr)
        return;
    // An empty argument means that the window's default is also to be selected in the destination
    // box. A given destination only supplies the other defaults and leaves that box alone.
    if (dest.IsEmpty()) {
        dest = GetDefaultDestination();
        SelectExact(m_Dest, dest);
    }
    SelectExact(m_Tif, global->GetDestInfoField4(dest, _T('O')));
    SetDefaultDisplayQty(dest);
    SelectDefaultCurrency(dest);
    // In a pre-filled window PresetOrderText supplies the account and takes precedence over the
    // defaults.
    const CString account = m_Frame->PreFilled && !m_Frame->PresetOrderText.IsEmpty() ? m_Frame->PresetOrderText
                                                                                       : GetDefaultAccount(dest);
    // SelectString matches by prefix, so looking for "AB1" could select "AB10". The box is
    // therefore compared with the wanted account, then searched for the exact text, and if the
    // list lacks it the account is written in as typed text.
    if (m_Account.SelectString(-1, account) < 0 || BoxText(m_Account) != account) {
        m_Account.SetCurSel(m_Account.FindStringExact(-1, account));
        if (m_Account.GetCurSel() < 0)
            m_Account.SetWindowText(account);
    }
    SetChecked(this, IDC_OOE_COVERED, global->Settings.OoeCovered == LoadResString(IdsCovered));
    if (!global->Settings.OoePrefillOpenClose)
        m_OpenClose.SetCurSel(-1);
    // This comes last because it reads the account box just filled, and fetches the position on
    // which the default quantity and Open/Close may rest.
    OnAccountChanged();
}

void COptionsOeView::OnAccountChanged()
{
    CGlobal* global = Global();
    if (global == nullptr || m_Frame == nullptr)
        return;
    const CString account = Trimmed(BoxText(m_Account));
    // An account still being typed, or otherwise unknown, leaves the box's state as it is.
    if (const CAcctItem* record = global->Cache.FindAccount(account))
        m_OpenClose.EnableWindow((record->Flags2 & OpenCloseRequired) != 0);
    // The position must be renewed for the new account before the quantity and Open/Close are
    // worked out, since both defaults read ContractPosition.
    m_Frame->OnContractPositionChanged(m_Frame->ContractSymbol, account, false, true);
    // With the desk bar shown the quantity belongs to the desk order, so a change of account does
    // not overwrite it.
    if (!BarShown(OptionsOeBar::Desk) && global->Settings.OoeSymAcctChg == 0) {
        SetDefaultQuantity();
        UpdateOpenCloseState();
    }
}

void COptionsOeView::OnAccountSelChange()
{
    OnAccountChanged();
}

void COptionsOeView::OnDestSelChange()
{
    // Picking a destination by hand renews the currency alone; Tif, display quantity and account
    // keep what the trader has set.
    SelectDefaultCurrency(ListText(m_Dest));
}

// ----------------------------------------------------------------- side

void COptionsOeView::SetBuyHighlight(bool on)
{
    m_BuyHilite = on;
    // Windows colour values run blue, green, red from the high byte down, so 0xFF0000 is blue
    // here, and the sell button's 0x0000FF is red.
    m_Buy.m_crBkgrnd = on ? 0xFF0000 : 0x2D2D2D;
    m_Buy.m_crText = on ? 0xFFFFFF : 0xE6E6E6;
    if (m_Buy.GetSafeHwnd() != nullptr)
        m_Buy.Invalidate();
}

void COptionsOeView::SetSellHighlight(bool on)
{
    m_SellHilite = on;
    m_Sell.m_crBkgrnd = on ? 0x0000FF : 0x2D2D2D;
    m_Sell.m_crText = on ? 0xFFFFFF : 0xE6E6E6;
    if (m_Sell.GetSafeHwnd() != nullptr)
        m_Sell.Invalidate();
}

void COptionsOeView::SetSide(const CString& side)
{
    // The side box follows in every mode, the button highlights only in mode 3. Nothing here runs
    // OnSideChanged, so a caller that needs the colours and Open/Close to follow must call it
    // afterwards, as FillFromMontageRow does.
    if (m_SideCombo.GetSafeHwnd() != nullptr)
        SelectExact(m_SideCombo, side);
    const CGlobal* global = Global();
    if (global == nullptr || global->Settings.OoeButtonHilite != 3)
        return;
    // Both go off first, so at most one button is lit and an empty side leaves neither lit.
    SetBuyHighlight(false);
    SetSellHighlight(false);
    if (side == LoadResString(IdsBuy))
        SetBuyHighlight(true);
    else if (side == LoadResString(IdsSell))
        SetSellHighlight(true);
}

CString COptionsOeView::GetHighlightedSide() const
{
    // Outside mode 3 the flags are ignored and the answer is empty, so callers must be ready for a
    // form without a side.
    const CGlobal* global = Global();
    if (global == nullptr || global->Settings.OoeButtonHilite != 3)
        return CString();
    if (m_BuyHilite)
        return LoadResString(IdsBuy);
    if (m_SellHilite)
        return LoadResString(IdsSell);
    return CString();
}

void COptionsOeView::SendHighlightedSide()
{
    // With nothing highlighted this does nothing. OnSendClicked passes the empty side on instead,
    // and ValidateForm then asks the trader for one.
    const CString side = GetHighlightedSide();
    if (!side.IsEmpty())
        SendOrder(side);
}

void COptionsOeView::UpdateSideColors()
{
    // The colours follow the side box, whereas the price and Open/Close defaults follow the
    // highlighted button.
    const CString side = ListText(m_SideCombo);
    if (side == LoadResString(IdsBuy)) {
        m_SideBack = 0xFF0000;
        m_SideText2 = 0xFFFFFF;
    } else if (side == LoadResString(IdsSell)) {
        m_SideBack = 0x0000FF;
        m_SideText2 = 0xFFFFFF;
    } else {
        m_SideBack = 0x181818;
        m_SideText2 = 0xE6E6E6;
    }
    if (m_SideCombo.GetSafeHwnd() != nullptr) {
        m_SideCombo.Invalidate();
        // The box is repainted at once rather than with the next paint message.
        m_SideCombo.UpdateWindow();
    }
}

void COptionsOeView::OnSideChanged()
{
    UpdateSideColors();
    UpdateOpenCloseState();
}

void COptionsOeView::OnSideSelChange()
{
    OnSideChanged();
}

void COptionsOeView::OnBuyClicked()
{
    SendOrder(LoadResString(IdsBuy));
}

void COptionsOeView::OnSellClicked()
{
    SendOrder(LoadResString(IdsSell));
}

void COptionsOeView::OnSendClicked()
{
    SendOrder(GetHighlightedSide());
}

// A result of 1 tells the spin control not to change its own position; the quantity field does the
// step itself and is given the position and the default quantity for it.
void COptionsOeView::OnQtySpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 1;
    if (const int direction = SpinUpDirection(pNMHDR); direction != 0)
        m_Qty.IncrementQty(direction, m_Frame != nullptr ? m_Frame->ContractPosition : 0,
                           GetDefaultQuantity());
}

void COptionsOeView::OnStopSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 1;
    // The field's own step, as its arrow keys take it.
    if (const int direction = SpinUpDirection(pNMHDR); direction != 0 && m_StopPrice.GetSafeHwnd() != nullptr)
        m_StopPrice.IncrementPrice(direction, true, false, false);
}

void COptionsOeView::OnUpdateStopLimit(CCmdUI* pCmdUI)
{
    const bool on = OrderDestination() != _T("SWIPE") && ListText(m_PriceType) == LoadResString(2712);
    pCmdUI->Enable(on);
    // The spin button is switched together with the stop field. Its present state is compared
    // first because this handler runs again and again, and a repeated EnableWindow would be
    // needless work.
    if (CWnd* spin = GetDlgItem(IDC_OOE_STOP_LIMIT_SPIN); spin != nullptr && (spin->IsWindowEnabled() != FALSE) != on)
        spin->EnableWindow(on);
}

// A price type applies only to a price with a digit, a point or a bracket in it: "1.25" and
// "(Ask)" enable the box, "MKT" or an empty price does not.
void COptionsOeView::OnUpdatePriceType(CCmdUI* pCmdUI)
{
    const CString price = m_Price.GetSafeHwnd() != nullptr ? WindowText(m_Price.m_combo) : CString();
    const bool on = OrderDestination() != _T("SWIPE") && price.FindOneOf(_T("0123456789.()")) >= 0;
    // The choice is also dropped, so that a type picked for an earlier price does not go out with
    // a word such as "MKT".
    if (!on)
        m_PriceType.SetCurSel(-1);
    pCmdUI->Enable(on);
}

// ------------------------------------------------------- montage clicks

void COptionsOeView::SelectMontageRow(COptionsOeBidAskRow* row)
{
    if (m_Frame == nullptr)
        return;
    // The marks are cleared in all three lists, so at most one row is selected in the whole
    // montage. A null row just clears the selection.
    for (auto side : {COptionsOeMontage::Bid, COptionsOeMontage::Ask})
        for (COptionsOeBidAskRow* each : m_Frame->Montage.Rows(side))
            each->Selected = false;
    for (COptionsOeBidAskRow* each : m_Frame->Montage.ExchRows())
        each->Selected = false;
    if (row != nullptr)
        row->Selected = true;
}

CString COptionsOeView::GetDestinationForExchange(const CString& exchange) const
{
    const CGlobal* global = Global();
    if (global == nullptr)
        return CString();
    CString dest;
    // The route table is asked for the exchange itself, then for one of two catch-all entries,
    // chosen by whether the underlying is exchange listed.
    if (!global->Settings.OoeRoutes.Lookup(exchange, dest)) {
        const CString other = global->IsExchangeListed(m_UnderlyingRow.Symbol) ? LoadResString(IdsOtherListed)
                                                                                : LoadResString(IdsOtherOtc);
        // With no entry at all the result is empty, and RouteToExchange then keeps the destination
        // that is selected.
        if (!global->Settings.OoeRoutes.Lookup(other, dest))
            dest.Empty();
    }
    // The table may name "Default", which stands for the window's default destination and not for
    // a destination of that name.
    if (dest == _T("Default"))
        dest = GetDefaultDestination();
    return dest;
}

// The destination rule of a click on an exchange's row.
static void RouteToExchange(COptionsOeView& view, const CString& exchange)
{
    const CGlobal* global = view.Global();
    if (global == nullptr || !global->Settings.OoeClickUseDest)
        return;
    // Type 1 takes the trader's route table, type 0 searches for an options destination of the
    // exchange, and any other value leaves the destination alone.
    if (global->Settings.OoeRouteType == 1) {
        const CString dest = view.GetDestinationForExchange(exchange);
        if (!dest.IsEmpty())
            SelectExact(view.m_Dest, dest);
        return;
    }
    if (global->Settings.OoeRouteType != 0)
        return;
    // These two exchanges are tried under another name first. That result counts only if the
    // destination box offers it; otherwise the search goes on with the exchange's own name.
    CString first;
    if (exchange == _T("BOSX"))
        first = LoadResString(IdsBox);
    else if (exchange == _T("PSEX"))
        first = LoadResString(IdsPcx);
    if (!first.IsEmpty()) {
        const CString dest = global->FindOptionsDestinationForExchange(first, _T('O'));
        if (!dest.IsEmpty() && view.m_Dest.FindStringExact(-1, dest) >= 0) {
            SelectExact(view.m_Dest, dest);
            return;
        }
    }
    const CString dest = global->FindOptionsDestinationForExchange(exchange, _T('O'));
    if (!dest.IsEmpty())
        SelectExact(view.m_Dest, dest);
}

void COptionsOeView::FillFromMontageRow(COptionsOeBidAskRow* row, bool bid, int column)
{
    CGlobal* global = Global();
    if (row == nullptr || global == nullptr)
        return;
    const CSettings& s = global->Settings;
    SelectMontageRow(row);
    // Whether a click on a bid means buy or sell depends on the join or take setting. An empty
    // answer leaves the side as it is.
    const CString side = SideFromPrice(bid, s.OoeJoinTake, LoadResString(IdsTakes), LoadResString(IdsJoins));
    if (!side.IsEmpty()) {
        SetSide(side);
        OnSideChanged();
    }
    RouteToExchange(*this, row->Name);
    if (s.OoeClickUsePrice && m_Price.GetSafeHwnd() != nullptr) {
        const double price = COptionsOeMontage::RowPrice(*row, !bid);
        // A row without a price (a cleared ask) fills none.
        if (price > 0)
            m_Price.m_combo.SetWindowText(global->FormatPriceEx(price, PricePrecision()));
    }
    // With OoeClickUseQtyClicked set only a click on column type 2 takes the row's size; without
    // it a click anywhere in the row does.
    if (s.OoeClickUseQty && (!s.OoeClickUseQtyClicked || column == 2)) {
        CString text;
        text.Format(_T("%d"), row->Size);
        m_Qty.SetWindowText(text);
    }
    // Both grids are repainted because the selection may have moved from one side to the other.
    for (Grid grid : {BidGrid, AskGrid})
        if (m_Grids[grid].GetSafeHwnd() != nullptr)
            m_Grids[grid].Invalidate(FALSE);
    // The focus goes to the price, so the trader can adjust it straight after the click.
    if (m_Price.GetSafeHwnd() != nullptr)
        m_Price.m_combo.SetFocus();
}

void COptionsOeView::FillFromExchangeRow(COptionsOeBidAskRow* row, int column)
{
    CGlobal* global = Global();
    if (row == nullptr || global == nullptr)
        return;
    const CSettings& s = global->Settings;
    SelectMontageRow(row);
    // Bid price or size: a bid; ask price or size: an ask; elsewhere neither.
    const bool bid = column == 1 || column == 3;
    const bool ask = column == 2 || column == 4;
    // A click on another column, such as the exchange's name, still routes to that exchange but
    // leaves side, price and quantity alone.
    if (bid || ask) {
        const CString side = SideFromPrice(bid, s.OoeJoinTake, LoadResString(IdsTakes), LoadResString(IdsJoins));
        if (!side.IsEmpty()) {
            SetSide(side);
            OnSideChanged();
        }
    }
    RouteToExchange(*this, row->Name);
    if (bid || ask) {
        if (s.OoeClickUsePrice && m_Price.GetSafeHwnd() != nullptr) {
            const double price = COptionsOeMontage::RowPrice(*row, ask, ask);
            if (price > 0)
                m_Price.m_combo.SetWindowText(global->FormatPriceEx(price, PricePrecision()));
        }
        if (s.OoeClickUseQty && (!s.OoeClickUseQtyClicked || column == 3 || column == 4)) {
            CString text;
            // A row of this grid carries both sides of the market: Size belongs to the bid and
            // AskSize to the ask.
            text.Format(_T("%d"), ask ? row->AskSize : row->Size);
            m_Qty.SetWindowText(text);
        }
    }
    if (m_Grids[ExchGrid].GetSafeHwnd() != nullptr)
        m_Grids[ExchGrid].Invalidate(FALSE);
    if (m_Price.GetSafeHwnd() != nullptr)
        m_Price.m_combo.SetFocus();
}

void COptionsOeView::OnMontageLButtonDown(Grid grid, CPoint point)
{
    // The exchange grid has its own handler because its rows hold a bid and an ask, so the column
    // and not the grid tells the side.
    if (grid == ExchGrid) {
        OnExchangeGridLButtonDown(point);
        return;
    }
    COptionsOeBidAskRow* row = GetMontageRowAt(grid, point);
    // The column is passed on by its type and not by its place on the screen, so the rules hold
    // however the trader has ordered the columns.
    if (row != nullptr)
        FillFromMontageRow(row, grid == BidGrid, ColumnType(grid, m_Grids[grid].GetCellFromPt(point).col));
}

void COptionsOeView::OnExchangeGridLButtonDown(CPoint point)
{
    COptionsOeBidAskRow* row = GetMontageRowAt(ExchGrid, point);
    if (row != nullptr)
        FillFromExchangeRow(row, ColumnType(ExchGrid, m_Grids[ExchGrid].GetCellFromPt(point).col));
}

// ------------------------------------------------------------ desk orders

int COptionsOeView::GetDeskOrderQuantity() const
{
    const CGlobal* global = Global();
    const COrderUpdateItem* desk = m_Frame != nullptr ? m_Frame->DeskOrder() : nullptr;
    if (global == nullptr || desk == nullptr)
        return GetDefaultQuantity();
    const int rule = global->Settings.DeskDragQty;
    // The child orders are added up only for rule 2, the one rule that uses the sum.
    const int children = rule == 2 ? const_cast<CGlobal*>(global)->Cache.SumChildOrderQty(desk->RecordId, 'O') : 0;
    return OptionsOeDeskQuantity(rule, desk->Qty, desk->LvsQty, children, GetDefaultQuantity());
}

void COptionsOeView::SetDeskOrderQuantity()
{
    CString text;
    text.Format(_T("%d"), GetDeskOrderQuantity());
    m_Qty.SetWindowText(text);
}

// Filling needs both the order in the cache and the details kept from its drop text. If either is
// missing the form stays as it is.
void COptionsOeView::FillFromDeskOrder()
{
    CGlobal* global = Global();
    if (global == nullptr || m_Frame == nullptr || !m_Frame->UnderlyingEstablished)
        return;
    const COrderUpdateItem* desk = m_Frame->DeskOrder();
    if (desk == nullptr)
        return;
    const auto detail = m_DeskDetails.find(desk->RecordId);
    if (detail == m_DeskDetails.end())
        return;
    const DeskDetail& d = detail->second;
    // The position is renewed for the desk order's contract and account first, because the
    // quantity below may fall back on the default, which can be the position's size.
    m_Frame->OnContractPositionChanged(qel::AnsiToWide(desk->Sym), d.Account, false, true);
    m_Underlying.SetWindowText(qel::AnsiToWide(desk->Underlying));
    m_Account.SetWindowText(d.Account);
    SelectExact(m_Tif, d.Tif);
    if (m_Price.GetSafeHwnd() != nullptr)
        m_Price.m_combo.SetWindowText(d.Price);
    SetDeskOrderQuantity();
    // The placeholder text stands for no destination of its own and is replaced by the window's
    // default.
    const CString dest = d.Dest == UseGlobalDefault ? GetDefaultDestination() : d.Dest;
    SelectExact(m_Dest, dest);
    SetDefaultDisplayQty(dest);
    SelectExact(m_Currency, qel::AnsiToWide(desk->Currency));
    SetSide(QelGuiOrderSideCodeToString(static_cast<TCHAR>(desk->Side)));
    const CAcctItem* account = global->Cache.FindAccount(d.Account);
    // Here an unknown account counts as one without the requirement: the box is emptied and
    // disabled, unlike in OnAccountChanged, which leaves it alone.
    if (account != nullptr && (account->Flags2 & OpenCloseRequired) != 0) {
        m_OpenClose.EnableWindow(TRUE);
        SelectExact(m_OpenClose, LoadResString(desk->OpenClose == 'O' ? IdsOpen : IdsClose));
    } else {
        m_OpenClose.SetCurSel(-1);
        m_OpenClose.EnableWindow(FALSE);
    }
}

// Whatever is dragged in is shown as acceptable; OnDrop looks at the content and decides.
DWORD COptionsOeView::OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_COPY; }

DWORD COptionsOeView::OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_COPY; }

BOOL COptionsOeView::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    CString text;
    // Data that yields no text is handed to the base class.
    if (pDataObject == nullptr || !ReadDroppedText(pDataObject, text))
        return CFormView::OnDrop(pDataObject, dropEffect, point);
    return DropText(text) ? TRUE : FALSE;
}

bool COptionsOeView::DropText(const CString& text)
{
    if (m_Frame == nullptr)
        return false;
    // The prefix marks a desk order record; any other text is tried as a symbol. A record that
    // starts this way but fails the reading is refused and not tried again as a symbol.
    if (text.Left(5) == _T("_QEL~")) {
        // Any drag source may write this text: nine fields, numbers where
        // numbers belong, each text at most 63 characters.
        CDeskOrderRecord record;
        if (!ReadDeskOrderRecord(text, record, {true, 63}))
            return false;
        // The bar comes up first because the desk rules in ApplyDeskOrderRules apply only while it
        // is shown.
        if (!BarShown(OptionsOeBar::Desk)) {
            m_Bars[static_cast<size_t>(OptionsOeBar::Desk)] = true;
            LayoutBars();
        }
        // The details must be stored before AddDeskOrder, which may go straight on to
        // FillFromDeskOrder, where they are looked up. Dropping the same order again overwrites
        // the earlier details.
        DeskDetail& detail = m_DeskDetails[record.RecordId];
        detail.Price = record.Texts[2];
        detail.Account = record.Texts[4];
        detail.Flag = record.Flag ? 1 : 0;
        detail.Tif = record.Texts[7];
        detail.Dest = record.Texts[8];
        AddDeskOrder(record.RecordId);
        return true;
    }
    return DropSymbol(text);
}

bool COptionsOeView::DropSymbol(const CString& text)
{
    CGlobal* global = Global();
    if (global == nullptr || m_Frame == nullptr)
        return false;
    // A drag and drop record: its first symbol (tag 1), else its first
    // tag 2 value; a text of another form or a malformed symbol is ignored.
    CDragAndDropInfo info;
    if (!info.DecodeFixString(text))
        return false;
    const CString symbol = info.FirstSymbolOrAccount();
    if (!CDragAndDropInfo::IsSymbolForm(symbol))
        return false;
    // ".O" in the text marks an option contract; anything without it is taken as an underlying. A
    // symbol the window already shows is not loaded again, but the window still comes to the
    // front.
    if (symbol.Find(_T(".O")) < 0) {
        // An underlying.
        if (symbol != m_UnderlyingRow.Symbol) {
            m_Underlying.SetWindowText(symbol);
            ChangeUnderlying(symbol, false, true);
        }
    } else {
        // An option contract.
        CString base, exchange;
        // A symbol that cannot be split is used whole.
        if (!global->SplitSymbolExchange(symbol, base, exchange))
            base = symbol;
        if (base != m_Frame->ContractSymbol)
            EnterContractSymbol(base);
    }
    ReallySetForegroundWindow(m_Frame);
    return true;
}

void COptionsOeView::OnDeskOrderUpdate(const COrderUpdateMsg& update, const COrderUpdateItem* record)
{
    // The list entry is brought up to date inside this condition for every update; only the
    // removal of the selected entry goes further and resets the window.
    if (m_Frame == nullptr || m_Desk.GetSafeHwnd() == nullptr
        || ApplyDeskOrderUpdate(m_Desk, update, record) != DeskEntryChange::SelectedRemoved)
        return;
    // The chosen desk order is done: the window lets its contract go and the
    // form is loaded again with no symbol.
    m_Frame->DeskOrderNumber = 0;
    m_SymbolField.SetWindowText(CString());
    m_Underlying.SetWindowText(CString());
    ChangeUnderlying(CString(), true, true);
}

void COptionsOeView::AddDeskOrder(int number)
{
    CGlobal* global = Global();
    if (global == nullptr || m_Frame == nullptr)
        return;
    const CString caption = LoadResString(IdsDeskCaption);
    const COrderUpdateItem* order = global->Cache.FindOrderByNumber(number);
    if (order == nullptr) {
        ShowAppMessageBox(this, _T("Cannot find desk order record."), caption, MB_OK | MB_ICONWARNING);
        return;
    }
    // An order for another kind of instrument is refused before it reaches the list or the frame.
    if (order->Instrument != 'O') {
        ShowAppMessageBox(this, _T("Desk order is not an options order."), caption, MB_OK | MB_ICONWARNING);
        return;
    }
    // The entry is selected by code, which raises no selection notice, so UseDeskOrder is called
    // directly instead of through OnDeskSelChange.
    SelectDeskOrderEntry(m_Desk, *order);
    UseDeskOrder(number);
}

void COptionsOeView::OpenForDeskOrder(int number)
{
    if (m_Underlying.GetSafeHwnd() != nullptr && m_Price.GetSafeHwnd() != nullptr) {
        const CWnd* focus = CWnd::GetFocus();
        // The focus may sit in the box itself or in its inner edit. Either way it moves to the
        // price before the desk order replaces the underlying.
        if (focus != nullptr && (focus == &m_Underlying || focus->GetParent() == &m_Underlying))
            m_Price.SetFocus();
    }
    if (!BarShown(OptionsOeBar::Desk)) {
        m_Bars[static_cast<size_t>(OptionsOeBar::Desk)] = true;
        LayoutBars();
    }
    AddDeskOrder(number);
}

void COptionsOeView::UseDeskOrder(int number)
{
    CGlobal* global = Global();
    const COrderUpdateItem* order = global != nullptr ? global->Cache.FindOrderByNumber(number) : nullptr;
    if (order == nullptr || m_Frame == nullptr)
        return; // no longer in the cache: ignored
    // The number is set before the form is filled, because FillFromDeskOrder gets its order from
    // the frame.
    m_Frame->DeskOrderNumber = number;
    CString base, exchange;
    const CString symbol = qel::AnsiToWide(order->Sym);
    if (!global->SplitSymbolExchange(symbol, base, exchange))
        base = symbol;
    // When the contract is already in the window the form can be filled at once. Otherwise the
    // contract is entered first and nothing is filled here.
    if (base == m_Frame->ContractSymbol)
        FillFromDeskOrder();
    else
        EnterContractSymbol(base);
}

void COptionsOeView::OnDeskSelChange()
{
    const int at = m_Desk.GetCurSel();
    // Each entry carries its order number as item data.
    if (at >= 0)
        UseDeskOrder(static_cast<int>(m_Desk.GetItemData(at)));
}

// ----------------------------------------------------------- open orders

void COptionsOeView::OnOpenOrdersRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CMenu menu;
    if (!menu.LoadMenu(IDR_OOE_OPEN_ORDERS_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    // The commands go to the parent frame when there is one. The menu object can be local because
    // TrackPopupMenu returns only after the menu has closed.
    CWnd* owner = GetParentFrame() != nullptr ? static_cast<CWnd*>(GetParentFrame()) : this;
    CPoint screen;
    ::GetCursorPos(&screen);
    if (popup != nullptr)
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, owner);
}

void COptionsOeView::OnUpdateOpenOrderCommand(CCmdUI* pCmdUI)
{
    const auto* list = static_cast<const CListCtrl*>(GetDlgItem(IDC_OOE_OPEN_ORDERS));
    pCmdUI->Enable(list != nullptr && list->GetItemCount() > 0);
}

// ----------------------------------------------------------------- checks

bool COptionsOeView::ShowFormError(const CString& text, CWnd* focus)
{
    ShowAppMessageBox(this, text, LoadResString(IDS_OOE_TITLE), MB_OK | MB_ICONWARNING);
    if (focus != nullptr && focus->GetSafeHwnd() != nullptr)
        focus->SetFocus();
    // The result is false every time, so a check can show its message and fail in a single return
    // statement.
    return false;
}

CString COptionsOeView::OrderDestination() const
{
    // While a list is being sent this gives the entry whose turn it is, and otherwise the box's
    // selection. Checks and order building must ask here, because the box still shows the list's
    // name during such a send.
    return m_Sending ? m_SendDest : ListText(m_Dest);
}

// The checks stop at the first failure and put the focus on the field concerned. A run that passes
// may also change the form: it sets Open/Close for accounts that do not require a choice, so it
// must run before the order is built.
bool COptionsOeView::ValidateForm(const CString& side)
{
    CGlobal* global = Global();
    if (global == nullptr || m_Frame == nullptr || m_SideCombo.GetSafeHwnd() == nullptr)
        return false;
    CWnd* price = m_Price.GetSafeHwnd() != nullptr ? static_cast<CWnd*>(&m_Price.m_combo) : nullptr;
    if (Trimmed(WindowText(m_SymbolField)).IsEmpty())
        return ShowFormError(_T("Please enter a symbol."), &m_Underlying);
    if (Trimmed(WindowText(m_Underlying)).IsEmpty())
        return ShowFormError(_T("Please enter an underlying symbol."), &m_Underlying);
    if (ListText(m_Expiration).IsEmpty())
        return ShowFormError(_T("Please select an expiration date."), &m_Expiration);
    if (ListText(m_Strike).IsEmpty())
        return ShowFormError(_T("Please select a strike price."), &m_Strike);
    if (ListText(m_CallPut).IsEmpty())
        return ShowFormError(_T("Please select Call/Put."), &m_CallPut);
    if (side.IsEmpty())
        return ShowFormError(_T("Please select Buy/Sell."), &m_SideCombo);
    if (IntOf(Trimmed(WindowText(m_Qty))) <= 0)
        return ShowFormError(_T("Quantity must be greater than zero."), &m_Qty);
    const CString display = WindowText(m_DisplayQty);
    // The word for the whole order is let through before the text is read as a number; 0 passes
    // and "-5" does not.
    if (display != LoadResString(IdsOrdrQty) && IntOf(display) < 0)
        return ShowFormError(_T("Display quantity cannot be negative."), &m_DisplayQty);
    const CString dest = OrderDestination();
    const CString priceText = price != nullptr ? Trimmed(WindowText(*price)) : CString();
    // For SWIPE the price text is not checked at all, and "No Delta" is valid for that destination
    // only.
    if (dest != _T("SWIPE")) {
        if (priceText == LoadResString(IdsNoDelta))
            return ShowFormError(_T("'No Delta' is only valid for destination 'SWIPE'."), price);
        if (!IsValidPrice(priceText, false))
            return ShowFormError(_T("Invalid price."), price);
    }
    if (ListText(m_Tif).IsEmpty())
        return ShowFormError(_T("Please select Tif."), &m_Tif);
    const CString accountText = Trimmed(BoxText(m_Account));
    if (accountText.IsEmpty())
        return ShowFormError(_T("Please enter or select an account."), &m_Account);
    const CAcctItem* account = global->Cache.FindAccount(accountText);
    if (account == nullptr)
        return ShowFormError(_T("Entered account is not valid for this trader."), &m_Account);
    if (dest.IsEmpty())
        return ShowFormError(_T("Please select a destination."), &m_Dest);
    if ((account->Flags2 & OpenCloseRequired) != 0) {
        if (ListText(m_OpenClose).IsEmpty())
            return ShowFormError(_T("Please select Open/Close."), &m_OpenClose);
    } else {
        // The side to be sent decides, not the highlighted one: a BUY against a position of -3 is
        // marked as closing even if the box was empty.
        SelectExact(m_OpenClose, GetDefaultOpenClose(side));
    }
    return true;
}

// This checks a finished order and not the form's fields; the fields serve only as places to put
// the focus after a message.
bool COptionsOeView::ValidateHotKeyOrder(COrderMsg* order)
{
    const CGlobal* global = Global();
    if (order == nullptr || global == nullptr)
        return false;
    CWnd* price = m_Price.GetSafeHwnd() != nullptr ? static_cast<CWnd*>(&m_Price.m_combo) : nullptr;
    const CString dest = Trimmed(qel::AnsiToWide(order->Dest));
    const CString account = Trimmed(qel::AnsiToWide(order->Acct));
    if (order->Qty < 1)
        return ShowFormError(_T("Hotkey order contains an invalid quantity."), &m_Qty);
    if (Trimmed(qel::AnsiToWide(order->Sym)).IsEmpty())
        return ShowFormError(_T("Hotkey order does not contain a symbol."), &m_Underlying);
    if (dest.IsEmpty())
        return ShowFormError(_T("Hotkey order does not contain a destination."), &m_Dest);
    if (account.IsEmpty())
        return ShowFormError(_T("Hotkey order does not contain an account."), &m_Account);
    if (global->Cache.FindAccount(account) == nullptr)
        return ShowFormError(_T("Hotkey order contains an account which is not valid for this trader."), &m_Account);
    // A code whose text equals string 2886 counts as missing; the side is tested in the same way
    // below.
    if (CString(TifCodeToString(order->Tif, 0, 0)) == LoadResString(2886))
        return ShowFormError(_T("Hotkey order does not contain a Tif."), &m_Tif);
    if (QelGuiOrderSideCodeToString(static_cast<TCHAR>(order->Side)) == LoadResString(2886))
        return ShowFormError(_T("Hotkey order does not contain a side."), &m_Underlying);
    if (!IsAlphanumeric(Trimmed(qel::AnsiToWide(order->ExecBroker))))
        return ShowFormError(_T("Preference can only contain alphanumeric characters."), nullptr);
    if (dest != _T("SWIPE")) {
        // Prices are compared with a tiny limit instead of 0, so a rounding remainder or a
        // negative price counts as no price.
        if (order->PriceType == 5 && order->LmtPrice < 1e-10)
            return ShowFormError(_T("Hotkey order contains an invalid limit price."), price);
        if (order->PriceType == 7 && order->StpPrice < 1e-10)
            return ShowFormError(_T("Hotkey order contains an invalid stop price."), price);
        if (order->PriceType == 0)
            return ShowFormError(_T("Hotkey order contains an unknown price."), price);
    }
    return true;
}

// ----------------------------------------------------------- attributes

void COptionsOeView::OpenOrderAttributes()
{
    CGlobal* global = Global();
    if (global == nullptr || m_Frame == nullptr)
        return;
    COptOrderAttribDlg dialog(m_Frame);
    // The destination's options record gives the starting minimum.
    if (const CPropDestItemEx* record = global->FindPropDest(ListText(m_Dest), _T('O'))) {
        // A minimum of -1 is shown as a word from the string table, any other value as its number.
        if (record->MinQty == -1)
            dialog.MinQtyText = LoadResString(2913);
        else
            dialog.MinQtyText.Format(_T("%d"), record->MinQty);
    }
    if (global->Settings.OoeButtonHilite == 3)
        dialog.SideCode = m_BuyHilite    ? COptOrderAttribDlg::SideBuy
                          : m_SellHilite ? COptOrderAttribDlg::SideSell
                                         : COptOrderAttribDlg::SideNone;
    // The id is taken before the dialog runs, because the window may be closed meanwhile. If it is
    // gone, neither this view nor its frame may be touched.
    const int token = m_Frame->GetFrameId();
    const INT_PTR answer = RunAttributesDialog ? RunAttributesDialog(dialog) : global->DoModalDialog(&dialog, true);
    if (global->FindFrameById(token) == nullptr)
        return;
    COrderCheckState& state = global->Cache.OrderCheckState;
    // The overrides travel in the cache's shared state and not in the order itself. Old values go
    // first, and the window's id marks which window the new ones belong to.
    state.ClearAttributes();
    state.AttributesPending = true;
    state.AttributesWindow = token;
    // 0 leaves the order's minimum as it is: the destination's own minimum
    // or all-or-none default is not applied over it.
    state.MinQtyOverride = dialog.MinQty >= -1 ? dialog.MinQty : 0;
    state.ReceivedTimeSet = dialog.ReceivedTimeSet;
    state.ReceivedTimeOverride = dialog.ReceivedTimeSet ? dialog.ReceivedTime.GetTime() : 0;
    // The button that closed the dialog gives the side, and any other answer sends nothing.
    // SendOrder may end with the window closed, so after it only the program's state is used and
    // no member of the view.
    if (answer == COptOrderAttribDlg::SideSell)
        SendOrder(LoadResString(IdsSell));
    else if (answer == COptOrderAttribDlg::SideBuy)
        SendOrder(LoadResString(IdsBuy));
    // Reset after every run, "Do Not Send" included.
    state.ClearAttributes();
}

// ----------------------------------------------------------------- send

void COptionsOeView::SendOrder(const CString& side)
{
    CGlobal* global = Global();
    if (global == nullptr || m_Frame == nullptr)
        return;
    const CString dest = ListText(m_Dest);
    CStringList* list = nullptr;
    // The list is looked up last, only for a trader with the right to use lists and a destination
    // that is not empty. If any of the three tests fails, a single order goes out.
    if (dest.IsEmpty() || (global->StationCfg.Features2 & MultiListRight) == 0
        || (list = global->Settings.FindMultiList(dest, L'O')) == nullptr) {
        SendOneOrder(side);
        return;
    }
    // The entries are copied out of the settings, so the loop does not depend on the list staying
    // unchanged while messages are open.
    const std::vector<CString> entries =
        OptionsOeListEntries(*list, (global->StationCfg.Features5 & FourDestinationsOnly) != 0);
    const int token = m_Frame->GetFrameId();
    // While this is set SendOneOrder leaves out the after-send step, which could clear the form
    // before the next entry is sent.
    m_SendInProgress = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        const CString& entry = entries[i];
        // The flag drops before the last entry is handled: of three entries, the third order is
        // the one that may run the after-send step.
        if (i + 1 == entries.size())
            m_SendInProgress = false;
        // An entry the box does not offer is not a destination of this
        // window: it is skipped, never replaced by another.
        if (m_Dest.FindStringExact(-1, entry) < 0) {
            ShowFormError(_T("Destination '") + entry + _T("' of list '") + dest + _T("' is not available; skipped."),
                          nullptr);
            if (global->FindFrameById(token) == nullptr)
                return;
            continue;
        }
        m_Sending = true;
        m_SendDest = entry;
        // The result is not looked at: a refused entry does not stop the ones after it, and each
        // entry goes through the full set of checks.
        SendOneOrder(side);
        // The members are not reset on this path, since the view they belong to may no longer
        // exist.
        if (global->FindFrameById(token) == nullptr)
            return; // the window closed meanwhile
        m_Sending = false;
        m_SendDest.Empty();
    }
    m_SendInProgress = false;
    // Action 2 changes no field after a send, so the list's name is selected again and the next
    // send goes to the same list.
    if (global->Settings.OoeAfterAction == 2)
        SelectExact(m_Dest, dest);
}

bool COptionsOeView::SendOneOrder(const CString& side)
{
    CGlobal* global = Global();
    COptionsOeFrame* frame = m_Frame;
    if (global == nullptr || frame == nullptr || !ValidateForm(side))
        return false;
    // The contract's record is looked up under its options name. Maturity, strike and put or call
    // are taken from this record and not from the form's boxes, so without it no order can be
    // built.
    CQuoteInfo* contract = CachedRecord(global->JoinSymbolExchange(frame->ContractSymbol, _T('O')));
    if (contract == nullptr) {
        frame->StatusMessage = _T("contract data not available");
        frame->StatusBarDlg.ShowMessage(frame->StatusMessage, 0x4848FF);
        return false;
    }
    const CSettings& s = global->Settings;
    const bool expanded = BarShown(OptionsOeBar::ExpandedOe);
    const CString dest = OrderDestination();
    COrderMsg order;
    order.AddReason(MsgReasons::Create);
    order.Instrument = 'O';
    order.Side = static_cast<char>(QelGuiOrderSideStringToCode(side));
    order.Qty = IntOf(Trimmed(WindowText(m_Qty)));
    order.Sym = CStringA(Trimmed(WindowText(m_SymbolField)));
    order.Underlying = qel::quote::Underlying(*contract);
    order.Maturity = qel::quote::ExpireDate(*contract);
    order.StrikePrice = qel::quote::StrikePrice(*contract);
    order.PutCall = qel::quote::PutCall(*contract);
    order.Tif = TifStringToCode(CStringA(ListText(m_Tif)));
    order.Acct = CStringA(Trimmed(BoxText(m_Account)));
    order.Dest = CStringA(dest);
    // Only a text containing the word for close gives 'C'; anything else, an empty box included,
    // gives 'O'.
    order.OpenClose = ListText(m_OpenClose).Find(LoadResString(IdsClose)) >= 0 ? 'C' : 'O';
    const CString display = WindowText(m_DisplayQty);
    // For a quantity of 50 the word gives a display of 50, while a typed "10" gives 10.
    order.Display = display == LoadResString(IdsOrdrQty) ? order.Qty : IntOf(display);
    // The extra fields count only while their bar is shown. With the bar hidden their contents are
    // ignored, and covered or uncovered comes from the settings.
    if (expanded) {
        order.ExecInst = CStringA(FormatLetterFlags(IsChecked(this, IDC_OOE_AON), false, false));
        order.CoverUncover = IsChecked(this, IDC_OOE_COVERED) ? 'C' : 'U';
        order.Currency = CStringA(ListText(m_Currency));
        const CString swipe = ListText(m_Swipe);
        // The broker choice applies to SWIPE alone; an empty choice or "Default" leaves the
        // order's field unset.
        if (dest == _T("SWIPE") && !swipe.IsEmpty() && swipe != _T("Default"))
            order.ExecBroker = CStringA(swipe);
    } else {
        order.CoverUncover = s.OoeCovered == LoadResString(IdsCovered) ? 'C' : 'U';
    }
    // The pricing step is a callable held by the program object; when none is set the order keeps
    // its initial price fields.
    if (global->SetOrderPriceFromText) {
        CString stop;
        if (CWnd* field = GetDlgItem(IDC_OOE_STOP_LIMIT))
            field->GetWindowText(stop);
        global->SetOrderPriceFromText(order, Trimmed(WindowText(m_Price.m_combo)), ListText(m_PriceType),
                                      StringToDouble(stop), contract);
    }

    if (!ApplyDeskOrderRules(order))
        return false;

    ShowOrderMarginCalculation(*global, global->Cache.OrderCheckState, order, 0, false);
    // With confirmation switched on, any answer but yes ends here, before anything is sent and
    // with the form unchanged.
    if (s.OrderConfirm
        && global->ShowOrderConfirmation(&order, frame, contract->Description, 0, false) != IDYES)
        return false;
    order.Tracking = "OptionsOE";
    // The pre-trade check may outlast the window, so the id is taken beforehand and the members
    // are used again only once the frame is found.
    const int token = frame->GetFrameId();
    // A text that is not empty means the order went; an empty one means it was refused.
    const bool sent = !global->Services.CheckOrderBeforeSend(&order, frame, contract, true).IsEmpty();
    if (global->FindFrameById(token) == nullptr)
        return sent; // the window closed meanwhile
    if (!sent)
        return false; // refused: the form keeps what the trader typed
    ++m_OrdersSent;
    // Within a list send only the last entry gets here with the flag down.
    if (!m_SendInProgress)
        RunAfterSendAction();
    return true;
}

bool COptionsOeView::ApplyDeskOrderRules(COrderMsg& order)
{
    // With the desk bar hidden the order goes out unlinked, whatever desk order was chosen
    // earlier.
    if (!BarShown(OptionsOeBar::Desk) || m_Frame == nullptr)
        return true;
    const COrderUpdateItem* parent = m_Frame->DeskOrder();
    // The test for no desk order must stay first, as the ones after it read the parent's fields.
    const TCHAR* refusal = parent == nullptr                    ? _T("No desk order is currently selected.")
                           : CStringA(parent->Sym) != order.Sym ? _T("Symbol does not match currently selected desk order.")
                           : parent->Side != order.Side         ? _T("Side does not match currently selected desk order.")
                                                                : nullptr;
    if (refusal != nullptr) {
        ShowAppMessageBox(this, refusal, LoadResString(IdsDeskCaption), MB_OK | MB_ICONWARNING);
        if (m_Desk.GetSafeHwnd() != nullptr)
            m_Desk.SetFocus();
        return false;
    }
    order.ParentRecordId = parent->RecordId;
    order.OrderFlags |= 0x1000000;
    // The extra bit is set only if this desk order was dropped on the window with its flag on.
    if (const auto detail = m_DeskDetails.find(parent->RecordId);
        detail != m_DeskDetails.end() && detail->second.Flag != 0)
        order.OrderFlags |= 0x100;
    return true;
}

void COptionsOeView::RunAfterSendAction()
{
    const CGlobal* global = Global();
    if (global == nullptr)
        return;
    const CSettings& s = global->Settings;
    // With the desk bar shown the fields stay as they are for the next child order, and only the
    // focus moves.
    if (!BarShown(OptionsOeBar::Desk)) {
        // 3 clears the form and applies the defaults again, 0 lets the underlying go, 1 keeps the
        // contract but blanks quantity, price and side. Any other value, 2 among them, changes no
        // field.
        switch (s.OoeAfterAction) {
        case 3:
            ClearForm(true);
            break;
        case 0:
            m_SymbolField.SetWindowText(CString());
            m_Underlying.SetWindowText(CString());
            ChangeUnderlying(CString(), true, true);
            break;
        case 1:
            // A quantity of 0 fails ValidateForm, so pressing Buy or Sell again cannot repeat the
            // order until a new quantity is entered.
            m_Qty.SetWindowText(_T("0"));
            m_Price.m_combo.SetWindowText(CString());
            SetSide(CString());
            break;
        default:
            break;
        }
    }
    // The focus moves after every send, whatever the action above did: to the price for the next
    // order in the same contract, or else to the underlying.
    if (s.OoeAfterFocus == 1)
        m_Price.m_combo.SetFocus();
    else
        m_Underlying.SetFocus();
}
