// Sending the prepared orders and cancelling the last round.
//
// A row counts as sent only when the pre-trade checks let its order go;
// without "Keep" the window closes only when every checked row went, so no
// prepared order is lost. A keyword price ("(Ask) + 0.02") is resolved
// against the row's live quote at send; a row without a price is kept.
#include "FrontEnd/Manager/trading/listoe/LoeFrame.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/core/app/dialogs/CancelDialog.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
// GuiCodes.h, whose price-type name clashes with the protocol's.
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/orders/DestinationDefaults.h"
#include "FrontEnd/Manager/trading/listoe/LoeIds.h"
#include "FrontEnd/Manager/trading/listoe/LoePriceCell.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

namespace {

constexpr UINT ExitCommand = 32905;

CString Trimmed(CString text)
{
    text.Trim();
    return text;
}

bool IsKeywordKind(int kind)
{
    return (kind >= LoeLast && kind <= LoeAsk) || (kind >= LoeYClo && kind <= LoeOpA);
}

} // namespace

void CLoeView::SendOrders()
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr)
        return;
    const CString caption = LoadResString(343);
    const int checked = CountCheckedRows();
    if (checked == 0) {
        ShowAppMessageBox(m_pFrame, LoadResString(4691), caption, MB_OK | MB_ICONWARNING);
        return;
    }
    if (global->Settings.OrderConfirm) {
        CString question;
        question.Format(LoadResString(4692).GetString(), checked);
        if (ShowAppMessageBox(m_pFrame, question, LoadResString(4693), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    ResetRound();
    const TCHAR side = QelGuiOrderSideStringToCode(Trimmed(m_cbSide.GetSafeHwnd() != nullptr ? [&] {
        CString text;
        m_cbSide.GetWindowText(text);
        return text;
    }() : m_strSide));
    const int token = m_pFrame->GetFrameId();
    int sent = 0, notSent = 0;
    for (int row = 1; row < m_Grid.GetRowCount(); ++row) {
        if (!IsRowChecked(row))
            continue;
        CLoePriceCell* cell = PriceCell(row);
        if (cell == nullptr) {
            ++notSent;
            continue;
        }
        const CString symbol = RowSymbol(row);
        CString base, exchange;
        if (!global->SplitSymbolExchange(symbol, base, exchange))
            base = symbol;
        const CQuoteInfo* quote = cell->m_pQuote != nullptr ? cell->m_pQuote : global->Cache.FindQuoteInfo(base);
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Sym = qel::WideToAnsi(base);
        order.Instrument = quote != nullptr ? quote->Instrument : 0;
        order.Side = static_cast<char>(side);
        order.Qty = static_cast<int>(std::wcstol(RowQuantity(row).GetString(), nullptr, 10));
        order.Acct = qel::WideToAnsi(cell->m_strAcct);
        order.Tif = TifStringToCode(qel::WideToAnsi(cell->m_strTif).GetString());
        order.ListingExch = quote != nullptr ? quote->ListingExch : 0;
        order.Dest = qel::WideToAnsi(cell->m_strDest);
        // The price as the order carries it: a keyword kind is the number it
        // stands for now, whether or not the grid shows numbers.
        CString price = cell->m_strPrice;
        bool priced = true;
        if (IsKeywordKind(cell->m_nKind) && !global->Settings.PriceAsNum)
            priced = cell->LiveNumberText(price);
        m_strSendPrice = price;
        if (global->SetOrderPriceFromText)
            global->SetOrderPriceFromText(order, price, cell->m_strStopType, cell->m_dStopPrice, quote);
        ApplyAutoTrailingStop(*global, order, false);
        if (!priced || !ValidateOrder(order, cell, quote)) {
            ++notSent;
            continue;
        }
        order.Tracking = "ListOE";
        // Each row's order is margined by itself before its check.
        ShowOrderMarginCalculation(*global, global->Cache.OrderCheckState, order, 0, false);
        const CString result = global->Services.CheckOrderBeforeSend(&order, m_pFrame, quote, true);
        if (global->FindFrameById(token) == nullptr)
            return; // the window closed meanwhile
        if (result.IsEmpty()) {
            ++notSent;
        } else {
            ++sent;
            m_Round.NoteSent(result);
        }
    }
    LastSent = sent;
    LastNotSent = notSent;
    if (notSent > 0 && m_bNotSentBox) {
        CString text;
        text.Format(LoadResString(5053).GetString(), notSent);
        ShowAppMessageBox(m_pFrame, text, LoadResString(5055), MB_OK | MB_ICONWARNING);
    }
    const bool keep = m_ckKeep.GetSafeHwnd() != nullptr && m_ckKeep.GetCheck() == BST_CHECKED;
    if (!keep && notSent == 0)
        m_pFrame->PostMessage(WM_COMMAND, ExitCommand);
}

bool CLoeView::ValidateOrder(COrderMsg& order, CLoePriceCell* cell, const CQuoteInfo* quote)
{
    CGlobal* global = Global();
    if (global == nullptr || cell == nullptr)
        return false;
    if (order.Qty <= 0)
        return false;
    const CString dest = Trimmed(qel::AnsiToWide(order.Dest));
    if (dest != _T("SWIPE")) {
        const CString& price = m_strSendPrice;
        if (price == LoadResString(2817))
            return false;
        if (!IsValidPrice(price, false) && (order.StpPrice == 0 || !IsValidPrice(price, true)))
            return false;
    }
    if (Trimmed(qel::AnsiToWide(order.Sym)).IsEmpty() || !IsSafeFieldText(qel::AnsiToWide(order.Sym)))
        return false;
    const CString account = Trimmed(qel::AnsiToWide(order.Acct));
    if (account.IsEmpty() || !IsSafeFieldText(account) || global->Cache.FindAccount(account) == nullptr)
        return false;
    if (dest.IsEmpty() || !IsSafeFieldText(dest))
        return false;
    if (order.Tif == 0 || order.Tif == '?')
        return false;
    if (order.PriceType == PriceTypes::LmtStpLmt && order.LmtPrice <= 0)
        return false;
    if (quote == nullptr)
        return false;
    if (cell->m_nKind == LoeOpB || cell->m_nKind == LoeOpA) {
        CString key;
        key.Format(_T("%s_%s"), qel::AnsiToWide(order.Sym).GetString(), global->GetRecordExchange(quote, false).GetString());
        const CMdxInfo* record = global->Cache.FindMdxInfo(key);
        if (record == nullptr)
            return false;
        const double opening = record->OpeningPrice(cell->m_nKind == LoeOpB);
        if (opening <= 0 || (record->MarketCode != 127 && !global->StationCfg.GetExchangeAccess(record->MarketCode)))
            return false;
    }
    return true;
}

// ------------------------------------------------------------ the round

void CLoeView::ResetRound()
{
    m_Round.Reset();
}

void CLoeView::AddToRound(int recordId, const CString& account, const CString& symbol, const CString& clientOrderId)
{
    m_Round.Add(recordId, account, symbol, clientOrderId);
}

void CLoeView::OnOrderUpdate(const COrderUpdateMsg* update)
{
    if (update != nullptr)
        m_Round.OnUpdate(update->RecordId, update->Status);
}

void CLoeView::CancelRound()
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr)
        return;
    if (global->Settings.MultiCxlConfirm
        && ShowAppMessageBox(m_pFrame, LoadResString(5063), LoadResString(5064),
                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
               != IDYES)
        return;
    const int token = m_pFrame->GetFrameId();
    CCancelDialog progress;
    progress.Create(m_pFrame);
    if (progress.GetSafeHwnd() != nullptr) {
        progress.SetWindowText(LoadResString(5065));
        progress.SetLine(LoadResString(5066));
    }
    // A copy: the replies of the cancels may change the round meanwhile.
    const std::vector<ORDERINFO> entries = m_Round.Entries();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (progress.Stopped)
            break;
        if (entry->nRecordId <= 0)
            continue;
        SendCancel(*entry);
        if (global->FindFrameById(token) == nullptr)
            return;
    }
    if (progress.GetSafeHwnd() != nullptr)
        progress.DestroyWindow();
}

void CLoeView::SendCancel(const ORDERINFO& entry)
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr)
        return;
    COrderMsg order;
    order.AddReason(MsgReasons::Cancel);
    order.RecordId = entry.nRecordId;
    order.Acct = qel::WideToAnsi(entry.strAcct);
    order.Tracking = "ListOE";
    global->Services.CheckOrderBeforeSend(&order, m_pFrame, nullptr, true);
}
