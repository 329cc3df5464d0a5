/*
 * Works out the colours, font and own-draw mark of one order or trade cell from the row, the draw
 * state, the settings and the theme number. Both style functions start from the striped theme
 * colours and then go through their rules in order of precedence, mostly returning at the first
 * that applies, so moving a rule changes which colour wins. The cancel button is styled in two
 * steps: OrderCellStyle asks for it, and CancelButtonColours picks its colours from the order's
 * status and the age of its last update. No state is kept between calls.
 */
#include "FrontEnd/Manager/trading/monitor/TmDrawing.h"

#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"
#include "FrontEnd/Manager/trading/listkit/TmRows.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <algorithm>

namespace {

constexpr COLORREF Highlight = RGB(0, 114, 198);
constexpr COLORREF White = RGB(255, 255, 255);
constexpr int CxlColumn = 28;
// The side column among the order ids (5) and among the execution ids (52); one test serves both
// style functions.
constexpr int SideColumns[] = {5, 52};
constexpr int StatusPartFill = 10;
constexpr int StatusPendingCancel = 1;

bool IsSideColumn(int id) { return id == SideColumns[0] || id == SideColumns[1]; }

// A side letter outside the three pairs keeps the colour passed in, so the cell stays in its
// normal text colour.
COLORREF SideColour(char side, const TmTheme& theme, COLORREF otherwise)
{
    switch (side) {
    case 'B':
    case 'M': return theme.Buy;
    case 'E':
    case 'T': return theme.Short;
    case 'P':
    case 'S': return theme.Sell;
    default: return otherwise;
    }
}

// Theme 100's colours also stand for a theme number no table names.
bool DefaultTheme(int theme)
{
    // These are the numbers TmThemeColours has a case for. A theme added there must be added here
    // too, or its green and its status colour will be those of theme 100.
    switch (theme) {
    case 0:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 11: return false;
    default: return true;
    }
}

COLORREF Green(int theme)
{
    if (DefaultTheme(theme))
        return RGB(64, 255, 64);
    return IsLightTheme(theme) ? RGB(0, 128, 0) : RGB(0, 255, 0);
}

COLORREF Orange(int theme) { return IsLightTheme(theme) ? RGB(228, 114, 0) : RGB(255, 169, 83); }

// Compares the leading YYYYMMDD of a timestamp. An empty time differs from any real date and so
// counts as another day.
bool OtherDay(const CStringA& time, const CString& today) { return CString(time).Left(8) != today; }

TmCellStyle Start(const TmDrawState& state, const TmTheme& theme)
{
    TmCellStyle style;
    style.Text = theme.Text;
    // Item counts from 0, so the top row takes the Even colour.
    style.Back = state.Item % 2 != 0 ? theme.Odd : theme.Even;
    return style;
}

// True only for a selected row while the frame is inactive. With an active frame the style
// functions leave the selection colours out, except in the order list's first column.
bool InactiveHighlight(const TmDrawState& state, const TmSettings& settings)
{
    return settings.AlwaysHilite && state.Selected && !state.FrameActive;
}

COLORREF Raised(COLORREF colour)
{
    // Capped per channel so that a bright colour cannot wrap round: RGB(228, 114, 0) becomes
    // RGB(255, 178, 64).
    const auto up = [](int c) { return std::min(c + 64, 255); };
    return RGB(up(GetRValue(colour)), up(GetGValue(colour)), up(GetBValue(colour)));
}

} // namespace

TmTheme TmThemeColours(int theme)
{
    // Dark base values in the field order of TmTheme. Each case below overrides only what differs,
    // while light() replaces all seven.
    TmTheme t{RGB(12, 12, 12), RGB(24, 24, 24), RGB(255, 255, 255), RGB(80, 80, 80),
              RGB(0, 255, 255), RGB(255, 96, 96), RGB(255, 128, 255)};
    const auto light = [&t](COLORREF odd, COLORREF even) {
        t.Odd = odd;
        t.Even = even;
        t.Grid = RGB(192, 192, 192);
        t.Text = RGB(0, 0, 0);
        t.Buy = RGB(0, 0, 255);
        t.Sell = RGB(255, 0, 0);
        t.Short = RGB(192, 0, 192);
    };
    switch (theme) {
    case 0: t.Odd = t.Even = RGB(0, 0, 0); break;
    case 5:
        t.Odd = RGB(33, 63, 33);
        t.Even = RGB(58, 112, 58);
        t.Grid = RGB(0, 0, 0);
        t.Sell = RGB(255, 192, 192);
        break;
    case 6:
        t.Odd = RGB(0, 0, 0);
        t.Even = RGB(0, 64, 0);
        t.Sell = RGB(255, 192, 192);
        break;
    case 7: light(RGB(224, 224, 224), RGB(255, 255, 255)); break;
    case 8:
        t.Odd = RGB(0, 0, 0);
        t.Even = RGB(64, 0, 0);
        break;
    case 9:
        t.Odd = RGB(0, 0, 0);
        t.Even = RGB(0, 0, 64);
        break;
    case 11: light(RGB(255, 255, 255), RGB(255, 255, 255)); break;
    // Odd and Even stay at the base values; only the text, grid and side colours change.
    default:
        t.Text = RGB(230, 230, 230);
        t.Grid = RGB(45, 45, 45);
        t.Buy = RGB(88, 184, 254);
        t.Sell = RGB(255, 72, 72);
        t.Short = RGB(255, 80, 255);
        break;
    }
    return t;
}

bool IsLightTheme(int theme) { return theme == 7 || theme == 11; }

TmCellStyle OrderCellStyle(const CTmOrderRow* row, const TmDrawState& state, const TmSettings& settings, int themeNo)
{
    const TmTheme theme = TmThemeColours(themeNo);
    TmCellStyle style = Start(state, theme);
    if (row == nullptr || row->Record == nullptr)
        return style;
    const COrderUpdateItem& o = *row->Record;
    const int id = state.ColumnId;
    const bool leg = (o.OrderFlags2 & 0x10) != 0;
    const bool parent = o.Instrument == 'O' && (o.OrderFlags2 & 0x08) != 0;
    const bool held = (o.OrderFlags2 & 0x800000) != 0;
    // Set before any return so that italics survive every rule below; only the cancel button
    // replaces them, with bold.
    if (state.StationTypeS && o.MsgConfirm != 'X')
        style.Font = TmFont::Italic;
    if (state.FirstColumn) {
        if (state.Selected && (settings.AlwaysHilite || state.FrameActive)) {
            style.Back = Highlight;
            style.Text = White;
        }
        // A row with both marks gets the expand box, not the connector.
        if (parent)
            style.Own = TmOwnDraw::ExpandBox;
        else if (leg)
            style.Own = TmOwnDraw::LegConnector;
        return style;
    }
    // The cancel column is passed over here so that a selected row in an inactive frame still
    // shows its button; the switch below highlights that cell when there is no button.
    if (id != CxlColumn && InactiveHighlight(state, settings)) {
        style.Back = Highlight;
        style.Text = White;
        return style;
    }
    // Partial fills come before side colouring: with both settings on, a status 10 order on tab 1
    // shows PartialColor even in the side column.
    if (settings.ColorPartial && state.Tab == 1 && o.Status == StatusPartFill && id != CxlColumn) {
        style.Text = settings.PartialColor;
        return style;
    }
    // With ColorBySide on, tab 1 never reaches the status and date colours below; only the cancel
    // column does.
    if ((settings.ColorBySide && state.Tab == 1 && id != CxlColumn) || IsSideColumn(id)) {
        style.Text = SideColour(o.Side, theme, style.Text);
        return style;
    }
    switch (id) {
    case 17:
        // The order of tests matters: a RecordId of 0 or less shows orange even when the row is
        // Statused.
        if (o.RecordId <= 0)
            style.Text = Orange(themeNo);
        else if (row->Statused)
            style.Text = DefaultTheme(themeNo) ? RGB(255, 80, 255)
                                        : (IsLightTheme(themeNo) ? RGB(128, 0, 128) : RGB(255, 0, 255));
        else
            style.Text = GetOrderStatusColor(&o, themeNo);
        break;
    case 1:
    case 27:
        if (OtherDay(o.OrderTime, state.Today))
            style.Text = Green(themeNo);
        break;
    case 20:
        if (OtherDay(o.UpdateTime, state.Today))
            style.Text = Green(themeNo);
        break;
    case CxlColumn:
        // A held order gets a grid-coloured cell and no button, whatever quantity it has left.
        if (held) {
            style.Back = theme.Grid;
        } else if (o.LvsQty > 0 && !leg) {
            style.Font = TmFont::Bold;
            style.Own = TmOwnDraw::CancelButton;
        } else if (InactiveHighlight(state, settings)) {
            style.Back = Highlight;
            style.Text = White;
        }
        break;
    default: break;
    }
    return style;
}

TmCellStyle TradeCellStyle(const CTmTradeRow* row, const TmDrawState& state, const TmSettings& settings, int themeNo)
{
    const TmTheme theme = TmThemeColours(themeNo);
    TmCellStyle style = Start(state, theme);
    if (row == nullptr || row->Record == nullptr)
        return style;
    const CTradeUpdateItem& t = *row->Record;
    if (InactiveHighlight(state, settings)) {
        style.Back = Highlight;
        style.Text = White;
        return style;
    }
    // Comes before the side colours, so a trade without ClearFlag is orange in every column, the
    // side column included.
    if (!t.ClearFlag) {
        style.Text = Orange(themeNo);
        return style;
    }
    const int id = state.ColumnId;
    if ((settings.ColorBySide && state.Tab == 2) || IsSideColumn(id)) {
        style.Text = SideColour(t.Side, theme, style.Text);
        return style;
    }
    // Stays null for columns that show no time, which then keep the theme's text colour.
    const CStringA* time = nullptr;
    if (id == 50 || id == 74)
        time = &t.TradeTime;
    else if (id == 81 || id == 82)
        time = &t.OrderTime;
    else if (id == 71)
        time = &t.UpdateTime;
    if (time != nullptr && OtherDay(*time, state.Today))
        style.Text = Green(themeNo);
    return style;
}

TmCancelColours CancelButtonColours(const CTmOrderRow& row, const TmSettings& settings, __time64_t serverNow, bool hot)
{
    if (hot)
        return {Highlight, RGB(0, 144, 247), RGB(0, 144, 247), White};
    const COrderUpdateItem* o = row.Record;
    const bool pending = o != nullptr && o->Status == StatusPendingCancel;
    // Example for a pending cancel last updated at 10:00:00: at 10:00:09 the button is yellow with
    // a black cross; from 10:00:10 it takes CxlColor if OrangeCxl is set, otherwise the red of an
    // order with no cancel pending.
    const bool stale = TmIsUpdateTenSecondsOld(o, serverNow);
    if (pending && stale && settings.OrangeCxl)
        return {settings.CxlColor, RGB(255, 255, 0), Raised(settings.CxlColor), White};
    if (!pending || stale)
        return {RGB(255, 0, 0), RGB(255, 72, 72), RGB(255, 72, 72), White};
    return {RGB(192, 192, 0), RGB(255, 255, 0), RGB(255, 255, 0), RGB(0, 0, 0)};
}

bool TmIsUpdateTenSecondsOld(const COrderUpdateItem* order, __time64_t serverNow)
{
    const __time64_t then = order != nullptr && order->UpdateTime.GetLength() >= 14
                                ? DateTimeStringToTime(order->UpdateTime.GetString())
                                : 0;
    // Without a usable time, then is 0 and the order counts as old. An update later than serverNow
    // gives a negative difference and counts as recent.
    return serverNow - then >= 10;
}
