/*
 * Shows a limit or stop-limit order as a dashed horizontal line on a chart panel and turns a drag
 * of that line into a replace request for the order. A press marks the line as held, a move arms
 * the drag, and the release maps the pointer to a price, rounds it and may ask for confirmation.
 * The order is then looked up again in the cache, because it can fill or vanish while the box is
 * open, and the request is built from that fresh record. Painting works from values copied at
 * construction. Dragging is off while the chart shows percent change.
 */
#include "FrontEnd/Manager/chart/ChartOrder.h"

#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/Dc.h"

#include <cmath>
#include <utility>

namespace {
constexpr int NoPriceChange = 0x08;  // OrderFlags
// COLORREF keeps blue in the high byte and red in the low one, so buys are drawn blue and sells
// red.
constexpr COLORREF BuyColour = 0xFF2323, SellColour = 0x2323FF;

// Gives 0 when the current panel is not in the list, the same answer as for the first panel.
int CurrentPanelIndex(const CPriceChartCtrl& control)
{
    for (size_t i = 0; i < control.m_Panels.size(); ++i)
        if (control.m_Panels[i] == control.m_CurrentPanel)
            return static_cast<int>(i);
    return 0;
}

// Decimals that show a price of the tick exactly (2 or 3 without one).
int PriceDecimals(double price, double tick)
{
    if (tick > 0) {
        // Multiplies by ten until the tick is whole: 0.25 becomes 2.5, then 25, so two decimals.
        // The tolerance absorbs binary error, and the cap of 8 ends the loop for a tick that never
        // becomes whole.
        int decimals = 0;
        for (double t = tick; decimals < 8 && std::fabs(t - std::round(t)) > 1e-9; t *= 10)
            ++decimals;
        return decimals < 2 ? 2 : decimals;
    }
    return price < 1 ? 3 : 2;
}
} // namespace

namespace chartwindow {
// ChangePrice refuses an order in one of these states; a status not listed counts as still
// working.
bool IsDoneOrderStatus(int status)
{
    switch (status) {
    case OrderStatus::Filled:
    case OrderStatus::Stopped:
    case OrderStatus::Suspended:
    case OrderStatus::Canceled:
    case OrderStatus::Expired:
    case OrderStatus::Rejected: return true;
    default: return false;
    }
}

// With 40 of 100 executed at 12.5 the label ends in "12.50 (40/100)"; before the first execution
// it ends in "12.50 (100)". Prices below 1 get three decimals.
CString OrderLineLabel(const CString& account, bool stop, double price, int quantity, int executed)
{
    CString text = account + (stop ? _T(" - Stp: ") : _T(" - Lmt: "));
    CString part;
    part.Format(price < 1 ? _T("%.3f") : _T("%.2f"), price);
    text += part;
    if (executed < 1)
        part.Format(_T(" (%d)"), quantity);
    else
        part.Format(_T(" (%d/%d)"), executed, quantity);
    return text + part;
}

// Rounds to the nearest tick: 101.37 with a tick of 0.25 gives 101.25. The result is always above
// zero; a drop at or below zero gives one tick, or 0.001 when there is no tick.
double DropPrice(double oldPrice, double v, double tick)
{
    if (tick > 0) {
        const double p = std::floor(v / tick + 0.5) * tick;
        // The tick's own decimals, without the binary remainder.
        const double scale = std::pow(10.0, PriceDecimals(p, tick));
        const double r = std::round(p * scale) / scale;
        return r > 0 ? r : tick;
    }
    // Without a tick, thousandths apply only when both the old price and the drop are below 1. A
    // drop at 0.98765 gives 0.988 from an old price of 0.95, but 0.99 from 1.20.
    double p = oldPrice >= 1 || v >= 1 ? std::floor(v * 100 + 0.5) / 100 : std::floor(v * 1000 + 0.5) / 1000;
    return p > 0 ? p : 0.001;
}

CString OrderChangeQuestion(double oldPrice, double newPrice, double tick)
{
    CString question;
    question.Format(_T("Are you sure you want to change the order price from %.*f to %.*f?"),
        PriceDecimals(oldPrice, tick), oldPrice, PriceDecimals(newPrice, tick), newPrice);
    return question;
}

// Zero means no known tick, and DropPrice and PriceDecimals then choose the precision from the
// price itself.
double OrderLineTick(const CFamilyContext* global, const CString& symbol, char instrument)
{
    if (instrument == 'X')
        return symbol.Find(_T("JPY")) >= 0 ? 0.01 : 0.0001;
    if (instrument == 'F' && global != nullptr) {
        double tick = 0;
        int decimals = 0;
        global->GetFuturesTickInfo(symbol, tick, decimals);
        return tick > 0 ? tick : 0;
    }
    return 0;
}
} // namespace chartwindow

ChartOrder::ChartOrder(CChartPanel* panel_, COrderUpdateItem* order_)
    : CLineStudyHorizontal(0xFFFFFF, _T("Order"), panel_), order(order_)
{
    value1 = value2 = qel::chart::kNullValue;
    if (order == nullptr)
        return;
    // Only these two price types make the line draggable here. A stop-limit order is drawn at its
    // stop price, and SendPriceChange changes that same field.
    if (order->PriceType == PriceTypes::Lmt) {
        price = order->LmtPrice;
        draggable = true;
    } else if (order->PriceType == PriceTypes::LmtStp) {
        price = order->StpPrice;
        draggable = true;
        stop = true;
    }
    symbol = CString(order->Sym);
    color = order->Side == 'B' ? BuyColour : SellColour;
    recordId = order->RecordId;
    instrument = order->Instrument;
    account = CString(order->Acct);
    quantity = order->Qty;
    executed = order->CumExecQty;
}

CChartView* ChartOrder::View() const
{
    return owner != nullptr ? dynamic_cast<CChartView*>(owner->m_pOwnerView) : nullptr;
}

bool ChartOrder::ChangeEnabled() const { return owner != nullptr && owner->m_EnableOrderChange; }

bool ChartOrder::PercentMode() const
{
    const CChartView* view = View();
    return view != nullptr && view->Settings.PctChange;
}

// Sets the same coordinates as Paint without drawing, so the line's position can be brought up to
// date without a device context.
void ChartOrder::PlaceAtPrice()
{
    if (owner == nullptr || panel == nullptr)
        return;
    x1 = GetPlotLeft();
    x2 = GetPlotRight();
    y1 = y2 = ToPixel(panel->ValueToY(GetDisplayPrice()));
}

// In percent mode the price becomes its change from the close: 55 against a close of 50 gives 10.
// A missing quote or a zero close, which would divide by zero, leaves the plain price.
double ChartOrder::GetDisplayPrice() const
{
    if (!PercentMode())
        return price;
    const CFamilyContext* global = CFamilyContext::Instance();
    const CQuoteInfo* quote = global != nullptr ? global->Cache.FindQuoteInfo(symbol) : nullptr;
    if (quote == nullptr || quote->ClosePrice == 0)
        return price;
    return (price - quote->ClosePrice) / quote->ClosePrice * 100;
}

CString ChartOrder::LabelText() const
{
    return chartwindow::OrderLineLabel(account, stop, price, quantity, executed);
}

void ChartOrder::Paint(CDC* dc)
{
    if (!draggable || creating || dc == nullptr || owner == nullptr || panel == nullptr)
        return;
    LOGBRUSH brush{BS_SOLID, color, 0};
    CPen pen(PS_GEOMETRIC | PS_DASH, 1, &brush);
    CPen* oldPen = dc->SelectObject(&pen);
    const int y = ToPixel(panel->ValueToY(GetDisplayPrice()));
    const int left = GetPlotLeft(), right = GetPlotRight();
    x1 = left;
    x2 = right;
    y1 = y2 = y;
    dc->MoveTo(left, y);
    dc->LineTo(right, y);
    // The pen must leave the device context before it is destroyed at the end of the method.
    dc->SelectObject(oldPen);
    if (selected)
        PaintHandles(dc);
    const CString text = LabelText();
    // The chart's label font, the one the window's settings give the control.
    CFont* labelFont = owner->m_ScaleFontCreated ? &owner->m_ScaleFont : nullptr;
    CFont* oldFont = labelFont != nullptr && labelFont->GetSafeHandle() != nullptr ? dc->SelectObject(labelFont) : nullptr;
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    // The box width is estimated, not measured: an average character width of 6 gives 5 pixels a
    // character. The metrics belong to the selected font, so the font has to be chosen first.
    const int w = static_cast<int>(tm.tmAveCharWidth * 0.8 + 1);
    dc->FillSolidRect(CRect(0, y, text.GetLength() * w + 25, y + 14), color);
    const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->TextOut(5, y, text);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);
    if (oldFont != nullptr)
        dc->SelectObject(oldFont);
}

void ChartOrder::OnMouseMove(CPoint point)
{
    if (!draggable || !ChangeEnabled())
        return;
    // Only a move with the button held arms the drag, so a plain click ends in CancelDrag and
    // sends nothing.
    dragArmed = buttonDown;
    CLineStudyHorizontal::OnMouseMove(point);
}

void ChartOrder::OnLButtonDown(CPoint point)
{
    // In percent mode the panel's values are percentages, which the release would otherwise take
    // as an order price.
    if (!draggable || !ChangeEnabled() || PercentMode())
        return;
    dragCancelled = false;
    // Every order line of the panel hears the press in turn, and the chart's
    // selection does not count them: the first line that took it keeps it,
    // so lines at one price do not all follow the drag (each with its own
    // replace). The lines before this one have heard this press already;
    // when one of them took it, this line lets go as at a press elsewhere.
    if (panel != nullptr)
        for (const auto& other : panel->orderLines) {
            if (other.get() == this)
                break;
            const auto* line = dynamic_cast<const ChartOrder*>(other.get());
            if (line != nullptr && line->buttonDown) {
                buttonDown = false;
                if (std::exchange(selected, false))
                    panel->Invalidate();
                return;
            }
        }
    CLineStudyHorizontal::OnLButtonDown(point);
    // Only the line the press took (now selected, its drag started) is
    // pressed, so a drag that began off it and ends on it changes nothing.
    buttonDown = selected;
}

void ChartOrder::ShowLabel(bool atPointer)
{
    if (atPointer && buttonDown)
        UpdateDragLabel();
    else
        CLineStudyHorizontal::ShowLabel(atPointer);
}

// Shows the raw value under the pointer. The drop is still rounded, so with a tick of 0.25 a label
// of 101.37 ends as 101.25.
void ChartOrder::UpdateDragLabel()
{
    if (owner == nullptr || panel == nullptr)
        return;
    const CPoint m = MousePoint();
    const double v = panel->YToValue(m.y);
    CString text;
    text.Format(_T("%.*f"), v > 1 ? 2 : 3, v);
    ShowLabelBox(text, m.x, m.x + 14);
}

// The cancelled mark outlasts this call: the next accepted press clears it, or an armed release
// uses it up without changing the price.
void ChartOrder::CancelDrag()
{
    CStudyProtocol::OnLButtonUp(MousePoint());
    if (owner != nullptr) {
        owner->m_MouseMode = 1;
        owner->m_PlacingObject = false;
        owner->m_LineStudyDragging = false;
    }
    dragCancelled = true;
}

void ChartOrder::OnLButtonUp(CPoint point)
{
    // Cleared before any exit, since the other lines of the panel read this flag to see whether a
    // press is taken.
    buttonDown = false;
    if (!dragArmed || !draggable || !ChangeEnabled() || PercentMode()) {
        CancelDrag();
        return;
    }
    dragArmed = false;
    if (dragCancelled) {
        dragCancelled = false;
        if (owner != nullptr)
            owner->NotifyOwnerView(CurrentPanelIndex(*owner));
        return;
    }
    CStudyProtocol::OnLButtonUp(point);
    if (!OnStudy() || panel == nullptr || owner == nullptr)
        return;
    const double tick = chartwindow::OrderLineTick(CFamilyContext::Instance(), symbol, instrument);
    const double newPrice = chartwindow::DropPrice(price, panel->YToValue(point.y), tick);
    // The view and the control outlive the box; this line is held by the
    // panel's call even when a rebuild drops it meanwhile.
    CChartView* view = View();
    if (owner->m_ConfirmOrderChange) {
        if (ShowAppMessageBox(owner, chartwindow::OrderChangeQuestion(price, newPrice, tick), _T("Confirm Order Change"), MB_ICONWARNING | MB_YESNO) != IDYES) {
            if (view != nullptr)
                view->RefreshOrderLines();
            return;
        }
    }
    // The line takes the new price only when the request went out; the refresh follows in either
    // case.
    if (ChangePrice(newPrice))
        price = newPrice;
    if (view != nullptr)
        view->RefreshOrderLines();
}

// Finds the order again by its record id instead of relying on the stored pointer. Sending also
// needs a cached quote for the symbol, except for the option case tested below.
bool ChartOrder::ChangePrice(double newPrice)
{
    if (!draggable)
        return false;
    CFamilyContext* global = CFamilyContext::Instance();
    if (global == nullptr)
        return false;
    COrderUpdateItem* current = nullptr;
    if (auto* orders = global->Cache.GetOrderMap(instrument)) {
        CString key;
        key.Format(_T("%d"), recordId);
        if (recordId <= 0 || !orders->Lookup(key, current))
            current = nullptr;
    }
    // Gone, or no longer working, while the box was open: nothing to change.
    if (current == nullptr || chartwindow::IsDoneOrderStatus(current->Status) || current->LvsQty < 1)
        return false;
    // SendPriceChange reads this member, so the request carries the current quantities and flags.
    order = current;
    if (IsOptionWithOrderFlags2Bit3(current) || global->Cache.FindQuoteInfo(symbol) != nullptr)
        return SendPriceChange(newPrice);
    CString text;
    text.Format(_T("There is no quote for %s: the order price was not changed."), symbol.GetString());
    ShowAppMessageBox(owner, text, _T("Order Change"), MB_OK | MB_ICONWARNING);
    return false;
}

bool ChartOrder::SendPriceChange(double newPrice)
{
    if (order == nullptr || !draggable)
        return false;
    CFamilyContext* global = CFamilyContext::Instance();
    CChartView* view = View();
    if (global == nullptr)
        return false;
    COrderMsg change;
    FillOrderFromUpdateItem(&change, order);
    change.Reasons.clear();
    change.AddReason(MsgReasons::Replace);
    change.Instrument = order->Instrument;
    change.OldQty = order->Qty;
    change.OldAcct = order->Acct;
    change.ClOrdId.Empty();
    // A difference between the two quantities carries over to the open quantity: 300 against 200
    // adds 100, and equal ones change nothing.
    change.LvsQty += change.Qty - change.OldQty;
    if (!(change.LmtPrice > 0 || change.StpPrice > 0) && !IsOptionWithOrderFlags2Bit3(order))
        return false;
    if ((order->OrderFlags & NoPriceChange) != 0)
        return false;
    // Only the dragged price is replaced; a stop-limit order keeps its limit price. This comes
    // before the margin calculation so that it sees the new price.
    if (change.PriceType == PriceTypes::Lmt)
        change.LmtPrice = newPrice;
    else if (change.PriceType == PriceTypes::LmtStp)
        change.StpPrice = newPrice;
    ShowOrderMarginCalculation(global->Global(), global->Cache.OrderCheckState, change, 0, false);
    change.Tracking = "Chart";
    global->Services.CheckOrderBeforeSend(&change, view != nullptr ? view->Frame : nullptr, nullptr, true);
    // True means the request was handed to the order check, not that the change was accepted.
    return true;
}
