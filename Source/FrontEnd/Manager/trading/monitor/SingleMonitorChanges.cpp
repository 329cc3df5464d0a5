// The change and replace commands: the order change dialog's replace, the
// order sent again unchanged (In Place Cancel Replace), the price changes of
// selected orders with the quotes they wait for, and a spread's leg
// replaces. Each replace starts as a copy of the order's record; the rows
// change only when the server's order updates come back.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/TmOco.h"
#include "FrontEnd/Manager/trading/monitor/TmOrderChangeDlg.h"
#include "FrontEnd/Manager/trading/monitor/TmQuickChangeDlg.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/CmdTarget.h"

#include <algorithm>

// The controls' side word; GuiCodes.h cannot sit beside the protocol's
// price type names.
CString QelGuiOrderSideCodeToString(TCHAR code);

namespace {

constexpr unsigned ChangeRight = 0x40000000;      // Features4
constexpr unsigned TrailingStopFeature = 0x10000; // Features
constexpr int AlgoBit = 0x4000;                   // OrderFlags
constexpr int NoChangeBit = 0x08;                 // OrderFlags
constexpr int TrailingStopBit = 0x20000;          // OrderFlags
constexpr int AutoTrailBit = 0x40000;             // OrderFlags
constexpr int ServerStopBit = 0x04;               // OrderFlags
constexpr int LegBit = 0x10;                      // OrderFlags2
constexpr int HeldBit = 0x800000;                 // OrderFlags2
constexpr int SpreadParentBit = 0x08;             // OrderFlags2
constexpr int StatusPendingCancel = 1, StatusPendingReplace = 2, StatusCanceled = 8;
constexpr int PriceMkt = 1, PriceMktClo = 2, PriceLmt = 5, PriceLmtClo = 6, PriceLmtStp = 7, PriceLmtStpLmt = 8;
constexpr int PriceClo = 13, PricePegged = 14, PriceMtl = 15, PriceFunari = 28;

bool IsLeg(const COrderUpdateItem& o) { return (o.OrderFlags2 & LegBit) != 0; }
bool IsHeld(const COrderUpdateItem& o) { return (o.OrderFlags2 & HeldBit) != 0; }
bool IsPending(const COrderUpdateItem& o) { return o.Status == StatusPendingCancel || o.Status == StatusPendingReplace; }

CString Price(double value) { return DoubleToString(value, false); }

// Removes every occurrence of the letter; appends " X" when `on` and missing.
void SetExecInstLetter(CStringA& execInst, char letter, bool on)
{
    if (on) {
        if (execInst.Find(letter) < 0)
            execInst += CStringA(" ") + CStringA(letter);
    } else {
        execInst.Remove(letter);
    }
}

bool IsMarketLikeType(int type) { return (type >= 1 && type <= 4) || type == PricePegged || type == PriceMtl; }

} // namespace

// ------------------------------------------------------------- tests

bool CSingleMonitorView::HasChangeRight() const
{
    return m_global != nullptr && (m_global->StationCfg.Features4 & ChangeRight) != 0;
}

bool CSingleMonitorView::PassesDeskRule(const COrderUpdateItem& o) const
{
    return m_global != nullptr && m_global->GetRealDestination(CString(o.Dest), o.Instrument) == _T("DESK");
}

bool CSingleMonitorView::IsChangeable(const CTmOrderRow* row) const
{
    if (row == nullptr || row->Record == nullptr || !HasChangeRight())
        return false;
    const COrderUpdateItem& o = *row->Record;
    if ((o.OrderFlags & NoChangeBit) != 0 || IsLeg(o) || IsHeld(o))
        return false;
    if (!IsOpenOrderRow(row) && !PassesDeskRule(o))
        return false;
    return o.Status != StatusCanceled && !IsPending(o);
}

bool CSingleMonitorView::IsQuickChangeable(const CTmOrderRow* row) const
{
    if (!IsChangeable(row) || !IsOpenOrderRow(row))
        return false;
    return HasLimitPrice(row) && !HasOrderFlags2Bit22(row->Record);
}

CTmOrderRow* CSingleMonitorView::FindOrderRow(int recordId) const
{
    const CString key = TmRecordKey(recordId);
    if (const auto it = TodayOrders.find(key); it != TodayOrders.end())
        return it->second.get();
    if (const auto it = PriorOrders.find(key); it != PriorOrders.end())
        return it->second.get();
    return nullptr;
}

int CSingleMonitorView::FindLatestOpenOrderRow() const
{
    if (GetSafeHwnd() == nullptr)
        return -1;
    int best = -1, bestId = 0;
    const int count = const_cast<CSingleMonitorView*>(this)->List().GetItemCount();
    for (int item = 0; item < count; ++item) {
        const CTmOrderRow* row = OrderRowOfItem(item);
        if (!IsOpenOrderRow(row) || IsLeg(*row->Record) || IsPending(*row->Record))
            continue;
        if (best < 0 || row->Record->RecordId > bestId) {
            best = item;
            bestId = row->Record->RecordId;
        }
    }
    return best;
}

// ------------------------------------------------------------- replaces

void CSingleMonitorView::StartReplace(const COrderUpdateItem& o, COrderMsg& replace, bool oldAccount) const
{
    CopyOrderToMsg(&replace, &o);
    replace.Reasons.clear();
    replace.AddReason(MsgReasons::Replace);
    replace.ClOrdId.Empty();
    replace.OldQty = o.Qty;
    if (oldAccount)
        replace.OldAcct = o.Acct;
}

CString CSingleMonitorView::SendReplace(COrderMsg& replace, const char* tracking)
{
    if (m_global != nullptr && !Submit) {
        COrderCheckState& state = m_global->Cache.OrderCheckState;
        ShowOrderMarginCalculation(*m_global, state, replace, 0, false);
    }
    replace.Tracking = tracking;
    return SubmitOrder(replace);
}

const CTmOrderRow* CSingleMonitorView::MarkedChangeRow(bool latest) const
{
    const int item = latest ? FindLatestOpenOrderRow() : (GetSafeHwnd() != nullptr ? List().GetSelectionMark() : -1);
    return item >= 0 ? OrderRowOfItem(item) : nullptr;
}

void CSingleMonitorView::ChangeOrder(bool latest, bool focusPrice)
{
    if (!HasChangeRight() || Frame == nullptr || Frame->ChangeDialog != nullptr || !IsOrderTab())
        return;
    const CTmOrderRow* row = MarkedChangeRow(latest);
    if (row == nullptr || row->Record == nullptr)
        return;
    const COrderUpdateItem& o = *row->Record;
    if (!IsOpenOrderRow(row) && !PassesDeskRule(o))
        return;
    if ((o.OrderFlags & AlgoBit) != 0) {
        if (OpenAlgoOrder)
            OpenAlgoOrder(o);
        return;
    }
    const int recordId = o.RecordId;
    const CString batch(o.BatchId);
    Frame->RequestSymbolQuote(CString(o.Sym), true);
    RequestLegQuotes(row, true);

    CTmOrderChangeDlg dialog(focusPrice ? 1 : 0, Frame);
    FillChangeDialog(dialog, o);
    dialog.SaveOriginalValues();
    Frame->ChangeDialog = &dialog;
    INT_PTR result = 0;
    if (!RunCommandDialog(dialog, result))
        return;
    Frame->ChangeDialog = nullptr;
    // The dialog ran the message loop: the order is looked up again.
    const CTmOrderRow* again = FindOrderRow(recordId);
    if (result == IDOK && again != nullptr && again->Record != nullptr &&
        (IsOpenOrderRow(again) || PassesDeskRule(*again->Record))) {
        COrderMsg replace;
        BuildChangeReplace(*again, dialog, replace);
        if (ReplaceSpreadLegs(again, replace))
            SendReplace(replace, "TradingMon-ChangeDialog");
    }
    Frame->RequestSymbolQuote(Frame->QuoteSymbol, false);
    if (const CTmOrderRow* legsOf = FindOrderRow(recordId))
        RequestLegQuotes(legsOf, false);
}

void CSingleMonitorView::FillChangeDialog(CTmOrderChangeDlg& d, const COrderUpdateItem& o) const
{
    d.Instrument = o.Instrument;
    d.RecordId = o.RecordId;
    d.SideText = QelGuiOrderSideCodeToString(static_cast<TCHAR>(o.Side));
    d.Qty = o.Qty;
    d.LeavesQty = o.LvsQty;
    d.DisplayQty = std::abs(o.Display);
    d.Symbol = CString(o.Sym);
    d.Account = CString(o.Acct);
    d.Destination = CString(o.Dest);
    d.Aon = o.ExecInst.Find('G') >= 0 ? 1 : 0;
    d.Dni = o.ExecInst.Find('E') >= 0 ? 1 : 0;
    d.Dnr = o.ExecInst.Find('F') >= 0 ? 1 : 0;
    d.TifText = CString(TifCodeToString(o.Tif, o.OrderFlags, 0));
    if (!o.GoodTilDate.IsEmpty())
        d.GoodTilDate = CTime(DateStringToTime(o.GoodTilDate.GetString()));
    d.PriceTypeText.Empty();
    d.PriceText = Price(o.LmtPrice);
    d.OrderFlags = o.OrderFlags;
    d.OrderFlags2 = o.OrderFlags2;
    d.OrderFlags3 = o.OrderFlags3;
    d.OrderFlags4 = o.OrderFlags4;
    // The station's region flags carry the order options byte.
    d.OrderOptions = m_global != nullptr ? static_cast<unsigned>(m_global->StationCfg.RegionFlags) : 0;
    d.AutoTstp = (o.OrderFlags & AutoTrailBit) != 0 ? 1 : 0;
    d.TrailAmt = o.TrailAmt;
    d.TrailInc = o.TrailInc;
    d.StopLimitText = o.StpPrice != 0 ? Price(o.StpPrice) : CString();
    const bool serverStop = (o.OrderFlags & ServerStopBit) != 0;
    switch (o.PriceType) {
    case PriceMkt:
        if ((o.OrderFlags & TrailingStopBit) != 0) {
            d.PriceText = Price(o.TrailAmt);
            d.StopLimitText = Price(o.TrailInc);
            d.PriceTypeText = LoadResString(2714);
        } else {
            d.PriceText = LoadResString(2879);
        }
        break;
    case PriceMktClo: d.PriceText = LoadResString(3063); break;
    case PriceLmtClo: d.PriceTypeText = LoadResString(3064); break;
    case PriceLmtStp:
        d.PriceText = Price(o.StpPrice);
        d.StopLimitText.Empty();
        d.PriceTypeText = LoadResString(serverStop ? 2824 : 2823);
        break;
    case PriceLmtStpLmt:
        d.PriceText = Price(o.StpPrice);
        d.StopLimitText = Price(o.LmtPrice);
        d.PriceTypeText = LoadResString(serverStop ? 2713 : 2712);
        break;
    case PriceClo: d.PriceText = LoadResString(3064); break;
    case PricePegged: d.PriceText = LoadResString(2880); break;
    case PriceMtl: d.PriceText = LoadResString(3065); break;
    case PriceFunari: d.PriceTypeText = _T("FUNARI"); break;
    default: break;
    }
}

void CSingleMonitorView::BuildChangeReplace(const CTmOrderRow& row, CTmOrderChangeDlg& d, COrderMsg& replace)
{
    const COrderUpdateItem& o = *row.Record;
    StartReplace(o, replace, true);
    ChangedPriceType = o.PriceType;
    replace.Qty = d.Qty;
    replace.LvsQty = d.Qty - d.Original.Qty + o.LvsQty;
    replace.Display = d.DisplayToSend;
    replace.Tif = TifStringToCode(qel::WideToAnsi(d.TifText).GetString());
    replace.GoodTilDate = replace.Tif == 'T' ? TimeToDateString(d.GoodTilDate.GetTime()) : CStringA();
    replace.MinQty = 0;
    replace.PriceQtyOverride = false;
    replace.PriceCheck = false;
    SetExecInstLetter(replace.ExecInst, 'G', d.Aon != 0);
    SetExecInstLetter(replace.ExecInst, 'E', d.Dni != 0);
    SetExecInstLetter(replace.ExecInst, 'F', d.Dnr != 0);
    if (d.IsQuantityIncreaseOnly())
        replace.AddReason(MsgReasons::QtyIncrease);
    const CQuoteInfo* quote =
        m_global != nullptr ? m_global->Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(o.Sym, o.Instrument)) : nullptr;
    if (m_global != nullptr && m_global->SetOrderPriceFromText)
        m_global->SetOrderPriceFromText(replace, d.PriceText, d.PriceTypeText, StringToDouble(d.StopLimitText), quote);
    if (d.PriceText == LoadResString(2880) && ChangedPriceType == PricePegged)
        replace.LmtPrice = o.LmtPrice;
    const bool trailingOn = m_global != nullptr && (m_global->StationCfg.Features & TrailingStopFeature) != 0;
    if ((replace.OrderFlags & TrailingStopBit) != 0 || d.AutoTstp == 0 || !trailingOn) {
        replace.OrderFlags &= ~AutoTrailBit;
    } else {
        replace.TrailAmt = d.TrailAmt;
        replace.TrailInc = d.TrailInc;
        replace.OrderFlags |= AutoTrailBit;
    }
    ApplyPropDestDefaults(replace, d);
}

void CSingleMonitorView::ApplyPropDestDefaults(COrderMsg& replace, const CTmOrderChangeDlg& d)
{
    if (m_global == nullptr)
        return;
    const CPropDestItemEx* dest = m_global->FindPropDest(CString(replace.Dest), static_cast<TCHAR>(replace.Instrument));
    if (dest == nullptr)
        return;
    const CQuoteInfo* quote = m_global->Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(replace.Sym, replace.Instrument));
    if (d.Aon == 0 && dest->MinQty > 0)
        replace.MinQty = dest->MinQty;
    if (IsMarketLikeType(replace.PriceType))
        replace.Discretion = 0;
    else if (IsMarketLikeType(ChangedPriceType) && dest->AllDisc)
        replace.Discretion = dest->PriceDisc;
    const double pegPrice = m_global->ResolvePriceKeyword(dest->PegLmtBase, dest->PegLmtInc, quote, CString(replace.Acct));
    if (replace.PriceType == PricePegged) {
        if (ChangedPriceType != PricePegged) {
            replace.PegDiff = dest->PegDiff;
            replace.LmtPrice = pegPrice;
            if (dest->PegType != 0)
                replace.ExecInst += CStringA(" ") + CStringA(static_cast<char>(dest->PegType));
        }
    } else {
        replace.PegDiff = 0;
        for (char letter : {'R', 'P', 'M', 'T'})
            replace.ExecInst.Remove(letter);
    }
}

void CSingleMonitorView::QuickChangeOrder()
{
    if (!HasChangeRight() || QuickChange != nullptr || !IsOrderTab() || SelectedItems().size() != 1 || Frame == nullptr)
        return;
    const int item = List().GetSelectionMark();
    const CTmOrderRow* row = OrderRowOfItem(item);
    if (!IsQuickChangeable(row))
        return;
    const COrderUpdateItem& o = *row->Record;
    const int recordId = o.RecordId;
    Frame->RequestSymbolQuote(CString(o.Sym), true);
    // The pop-up steps by its own copy: the cache may let the record go
    // while the pop-up runs the message loop.
    const COrderUpdateItem shown = o;
    CTmQuickChangeDlg popup(this, m_global);
    popup.Order = &shown;
    popup.RecordId = recordId;
    popup.Qty = o.Qty;
    popup.Price = o.PriceType == PriceLmtStp ? o.StpPrice : o.LmtPrice;
    popup.ListFont = &ListFont;
    CRect rect;
    List().GetItemRect(item, &rect, LVIR_BOUNDS);
    List().ClientToScreen(&rect);
    popup.RowRect = rect;
    QuickChange = &popup;
    const INT_PTR result = m_global->DoModalDialog(&popup, true);
    QuickChange = nullptr;
    // The pop-up ran the message loop: the order is looked up again.
    const CTmOrderRow* again = FindOrderRow(recordId);
    if (result == IDOK && IsQuickChangeable(again)) {
        const COrderUpdateItem& now = *again->Record;
        const double price = now.PriceType == PriceLmtStp ? now.StpPrice : now.LmtPrice;
        const int filled = now.Qty - now.LvsQty;
        const CString caption = LoadResString(3551);
        CWnd* owner = Frame != nullptr ? static_cast<CWnd*>(Frame) : this;
        if (popup.Qty == now.Qty && popup.Price == price) {
            ShowAppMessageBox(owner, LoadResString(3550), caption, MB_OK | MB_ICONWARNING);
        } else if (popup.Qty <= 0) {
            // As the change dialog refuses them: no order of 0 or of less
            // than is already filled goes out.
            ShowAppMessageBox(owner, _T("Quantity must be greater than zero."), caption, MB_OK | MB_ICONWARNING);
        } else if (popup.Qty < filled) {
            ShowAppMessageBox(owner, _T("Quantity must be greater than amount already filled."), caption,
                              MB_OK | MB_ICONWARNING);
        } else {
            COrderMsg replace;
            StartReplace(now, replace, true);
            replace.Qty = popup.Qty;
            replace.LvsQty = now.LvsQty + popup.Qty - now.Qty;
            if (now.PriceType == PriceLmtStp)
                replace.StpPrice = popup.Price;
            else
                replace.LmtPrice = popup.Price;
            if (ReplaceSpreadLegs(again, replace))
                SendReplace(replace, "TradingMon-QuickChange");
        }
    }
    Frame->RequestSymbolQuote(Frame->QuoteSymbol, false);
}

void CSingleMonitorView::CancelOrderOfRecord(int recordId)
{
    const CTmOrderRow* row = FindOrderRow(recordId);
    const int item = row != nullptr ? FindItem(row, false) : -1;
    if (item < 0)
        return;
    List().SetSelectionMark(item);
    CancelMarkedOrder();
}

void CSingleMonitorView::InPlaceCancelReplace()
{
    // The right is tested here too: hot keys and posted commands skip the
    // menu's enabling.
    if (!IsOrderTab() || !HasChangeRight())
        return;
    const CTmOrderRow* row = MarkedOrderRow();
    if (!IsOpenOrderRow(row) || IsLeg(*row->Record) || IsHeld(*row->Record) || IsPending(*row->Record))
        return;
    COrderMsg replace;
    StartReplace(*row->Record, replace, false);
    if (ReplaceSpreadLegs(row, replace))
        SendReplace(replace, "TradingMon-InPlaceCxlRep");
}

// ------------------------------------------------------------- legs

const std::vector<CTmOrderRow*>* CSingleMonitorView::LegsOf(const CTmOrderRow* row) const
{
    if (row == nullptr || row->Record == nullptr || !IsSpreadParent(*row->Record))
        return nullptr;
    const LegStore* legs = CurrentTab == 0 || CurrentTab == 1 ? &TodayLegs : CurrentTab == 4 ? &PriorLegs : nullptr;
    if (legs == nullptr)
        return nullptr;
    const auto it = legs->find(CString(row->Record->BatchId));
    return it != legs->end() ? &it->second : nullptr;
}

bool CSingleMonitorView::IsSpreadParent(const COrderUpdateItem& o)
{
    return o.Instrument == 'O' && (o.OrderFlags2 & SpreadParentBit) != 0;
}

bool CSingleMonitorView::ReplaceSpreadLegs(const CTmOrderRow* row, const COrderMsg& replace)
{
    const std::vector<CTmOrderRow*>* legs = LegsOf(row);
    if (legs == nullptr)
        return true;
    // The sends may run the message loop: the legs are copied first.
    std::vector<COrderUpdateItem> records;
    for (const CTmOrderRow* leg : *legs)
        if (leg != nullptr && leg->Record != nullptr)
            records.push_back(*leg->Record);
    for (const COrderUpdateItem& leg : records) {
        COrderMsg order;
        CopyOrderToMsg(&order, &leg);
        order.Reasons.clear();
        order.OrderFlags2 |= LegBit;
        order.AddReason(MsgReasons::Replace);
        order.LvsQty = leg.LegRatioQty * replace.LvsQty;
        if (SubmitOrder(order).IsEmpty())
            return false;
    }
    return true;
}

void CSingleMonitorView::RequestLegQuotes(const CTmOrderRow* row, bool subscribe)
{
    if (!IsOrderTab() || Frame == nullptr)
        return;
    const std::vector<CTmOrderRow*>* legs = LegsOf(row);
    if (legs == nullptr)
        return;
    std::vector<CString> keys;
    for (const CTmOrderRow* leg : *legs)
        if (leg != nullptr && leg->Record != nullptr)
            keys.push_back(CBaseCache::MakeSymbolKey(leg->Record->Sym, leg->Record->Instrument));
    for (const CString& key : keys)
        Frame->RequestSymbolQuote(key, subscribe);
}

// ------------------------------------------------------------- price changes

double CSingleMonitorView::GetChangeBasePrice(const CString& symbol, char instrument) const
{
    if (m_global == nullptr)
        return 0;
    const CQuoteInfo* quote = m_global->Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(symbol, instrument));
    if (quote == nullptr)
        return 0;
    // A price the quote does not mark valid is no base: the last by its own
    // flag, the bid and the ask only while both hold.
    const bool lastValid = (quote->Valid1 & CQuoteItem::LastValid) != 0;
    constexpr BYTE bidAsk = CQuoteItem::BidValid | CQuoteItem::AskValid;
    const bool bidAskValid = (quote->Valid1 & bidAsk) == bidAsk;
    switch (PriceAction) {
    case 1: return lastValid ? quote->LastPrice : 0;
    case 2: return bidAskValid ? quote->BidPrice : 0;
    case 3: return bidAskValid ? quote->AskPrice : 0;
    default: return 0;
    }
}

bool CSingleMonitorView::ChangeOrderPrice(const CTmOrderRow* row)
{
    if (row == nullptr || row->Record == nullptr)
        return false;
    const COrderUpdateItem& o = *row->Record;
    COrderMsg replace;
    StartReplace(o, replace, true);
    double lmt = replace.LmtPrice, stp = replace.StpPrice;
    const bool parent = IsSpreadParent(o);
    if ((lmt <= 0 && stp <= 0 && !parent) || (o.OrderFlags & NoChangeBit) != 0)
        return false;
    switch (PriceAction) {
    case 0:
        if (parent) {
            switch (o.PriceType) {
            case PriceLmt: case PriceLmtClo: case PriceFunari: lmt += PriceIncrement; break;
            case PriceLmtStp: stp += PriceIncrement; break;
            case PriceLmtStpLmt: lmt += PriceIncrement; stp += PriceIncrement; break;
            default: return false;
            }
        } else {
            if (lmt > 0)
                lmt += PriceIncrement;
            if (stp > 0)
                stp += PriceIncrement;
        }
        break;
    case 1: case 2: case 3: {
        if (parent)
            return false;
        const double base = GetChangeBasePrice(CString(o.Sym), o.Instrument);
        if (base <= 0)
            return false;
        if (lmt > 0)
            lmt = base + PriceIncrement;
        if (stp > 0)
            stp = base + PriceIncrement;
        break;
    }
    case 4:
        replace.PriceType = PriceMkt;
        lmt = stp = 0;
        break;
    default: return false;
    }
    if (PriceAction != 4 && lmt <= 0 && stp <= 0 && !parent)
        return false;
    replace.LmtPrice = lmt;
    replace.StpPrice = stp;
    // A leg that stopped the send leaves the order unchanged: a failure.
    if (!ReplaceSpreadLegs(row, replace))
        return false;
    SendReplace(replace, "TradingMon-ChangeSelected");
    return true;
}

void CSingleMonitorView::QueuePriceChange(const COrderUpdateItem& o)
{
    PendingPriceChanges.push_back({o.RecordId, m_global != nullptr ? m_global->Now() : _time64(nullptr)});
}

void CSingleMonitorView::SendPendingPriceChanges(bool quotesArrived)
{
    FailedChanges = 0;
    const __time64_t now = m_global != nullptr ? m_global->Now() : _time64(nullptr);
    // Each entry is looked up again: a send pumps messages, and rows may go.
    for (std::size_t i = PendingPriceChanges.size(); i-- > 0;) {
        if (i >= PendingPriceChanges.size())
            continue;
        const PendingChange entry = PendingPriceChanges[i];
        const CTmOrderRow* row = FindOrderRow(entry.RecordId);
        if (row == nullptr || row->Record == nullptr) {
            PendingPriceChanges.erase(PendingPriceChanges.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const COrderUpdateItem& o = *row->Record;
        if (quotesArrived && !IsSpreadParent(o) && m_global != nullptr &&
            m_global->Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(o.Sym, o.Instrument)) == nullptr) {
            // No quote yet: it waits, until the wait runs out.
            if (now - entry.Queued >= PriceQuoteTimeout) {
                ++FailedChanges;
                PendingPriceChanges.erase(PendingPriceChanges.begin() + static_cast<std::ptrdiff_t>(i));
            }
            continue;
        }
        PendingPriceChanges.erase(PendingPriceChanges.begin() + static_cast<std::ptrdiff_t>(i));
        if (!ChangeOrderPrice(row))
            ++FailedChanges;
        else if (!PumpAfterSend())
            return;
    }
    if (FailedChanges > 0) {
        CString text;
        text.Format(LoadResString(3866), FailedChanges);
        ShowAppMessageBox(Frame != nullptr ? static_cast<CWnd*>(Frame) : this, text, LoadResString(IDS_TM_TITLE),
                          MB_OK | MB_ICONWARNING);
    }
}

void CSingleMonitorView::ExpirePendingPriceChanges()
{
    if (!PendingPriceChanges.empty())
        SendPendingPriceChanges(true);
}

void CSingleMonitorView::QueueSelectedPriceChanges(const std::vector<int>& recordIds)
{
    CQuoteRqstMsg request;
    request.Level = 1;
    request.Registering = true;
    request.SnapQuote = true;
    request.FundamentalData = 1;
    for (int id : recordIds) {
        const CTmOrderRow* row = FindOrderRow(id);
        if (!IsOpenOrderRow(row) || IsLeg(*row->Record) || IsHeld(*row->Record))
            continue;
        QueuePriceChange(*row->Record);
        if (IsSpreadParent(*row->Record))
            continue;
        const CStringA listed = row->Record->Sym + "@*";
        if (std::find(request.Syms.begin(), request.Syms.end(), listed) == request.Syms.end())
            request.AddSym(row->Record->Sym.GetString(), "*");
    }
    if (PendingPriceChanges.empty())
        return;
    if (PriceAction != 0 && request.GetSymCount() > 0 && m_global != nullptr) {
        request.RqstId = -1;
        StampRequest(request);
        m_global->Services.RequestQuotes(&request, Frame, false);
    } else {
        SendPendingPriceChanges(false);
    }
}

bool CSingleMonitorView::PumpAfterSend()
{
    const HWND self = GetSafeHwnd();
    if (Pump) {
        Pump(40);
    } else {
        const ULONGLONG until = GetTickCount64() + 40;
        MSG msg;
        while (GetTickCount64() < until)
            while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
    }
    return self != nullptr && ::IsWindow(self);
}

// ------------------------------------------------------------- enabling

void CSingleMonitorView::OnUpdateChange(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsOrderTab() && SelectedItems().size() == 1 && IsChangeable(MarkedOrderRow()));
}

void CSingleMonitorView::OnUpdateQuickChange(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsOrderTab() && SelectedItems().size() == 1 && IsQuickChangeable(MarkedOrderRow()));
}

void CSingleMonitorView::OnUpdateInPlaceCancelReplace(CCmdUI* pCmdUI)
{
    const CTmOrderRow* row = MarkedOrderRow();
    pCmdUI->Enable(IsOrderTab() && SelectedItems().size() == 1 && IsOpenOrderRow(row) && !IsLeg(*row->Record) &&
                   !IsHeld(*row->Record) && !IsPending(*row->Record) && HasChangeRight());
}

void CSingleMonitorView::OnUpdateChangeSelected(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(PendingPriceChanges.empty() && !SelectedItems().empty() && HasChangeRight() && IsOrderTab());
}

// ------------------------------------------------------------- general events

void CSingleMonitorFrame::OnGeneralEvent9()
{
    ReallySetForegroundWindow(this);
    if (CSingleMonitorView* view = View())
        view->ChangeOrder(true, true);
}

void CSingleMonitorFrame::OnGeneralEvent10()
{
    ReallySetForegroundWindow(this);
    if (CSingleMonitorView* view = View())
        view->ChangeOrder(true, false);
}
