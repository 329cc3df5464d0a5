// "Settin&gs..." of the two position windows: the settings sheet filled
// from the view, and on OK the values taken back, applied and saved.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/framework/SwSettingsSheet.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsFrame.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsView.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"
#include "FrontEnd/Manager/trading/listkit/PsSettingsPages.h"

#include <algorithm>

namespace {

using qel::possettings::ApplyColumnFlags;
using qel::possettings::TakeChosenFont;

// The page's fonts: the application's default and a copy of the view's.
void FillFonts(CPsGeneralPg& page, CFont* appFont, CFont* viewFont)
{
    // Copies keep the page's font handling apart from the fonts the application and the view are
    // drawing with.
    page.m_defaultFont = qel::settings::CopyFont(appFont);
    page.m_font = qel::settings::CopyFont(viewFont);
}

// The page's values both windows share: the list, the scheme, the eight
// colours of every scheme, grid lines, the fonts and the column flags.
template <class View>
void FillSharedGeneral(CPsGeneralPg& page, View& view, CFont* appFont)
{
    // Set first, since the page takes its columns from this list at the end of the function.
    page.m_list = &view.GetListCtrl();
    page.m_skinTheme = view.m_skinTheme;
    // Gives every slot a defined colour before the shared eight are copied over the front. The
    // slots only one window uses (totals row, account row, subtotal) keep the first background
    // colour unless the caller sets them.
    page.m_colours.fill(view.m_firstColor);
    // The order here must match the page's colour indexes, Background1 to Short. TakeSharedGeneral
    // reads the same slots back by name, so swapping two entries would swap two colours on each
    // OK.
    const COLORREF shared[] = {view.m_firstColor, view.m_secondColor,   view.m_gridColor, view.m_textColor,
                               view.m_positiveColor, view.m_negativeColor, view.m_longColor, view.m_shortColor};
    std::copy(std::begin(shared), std::end(shared), page.m_colours.begin());
    page.m_gridLines = view.m_gridLines ? TRUE : FALSE;
    FillFonts(page, appFont, view.m_font.get());
    page.TakeColumnsFromList();
}

// The way back for the scheme, the eight colours and the grid lines. Fonts and column flags are
// left to the caller, which applies them with TakeChosenFont and ApplyColumnFlags.
template <class View>
void TakeSharedGeneral(const CPsGeneralPg& page, View& view)
{
    view.m_skinTheme = page.m_skinTheme;
    view.m_firstColor = page.m_colours[CPsGeneralPg::Background1];
    view.m_secondColor = page.m_colours[CPsGeneralPg::Background2];
    view.m_gridColor = page.m_colours[CPsGeneralPg::Grid];
    view.m_textColor = page.m_colours[CPsGeneralPg::Text];
    view.m_positiveColor = page.m_colours[CPsGeneralPg::Positive];
    view.m_negativeColor = page.m_colours[CPsGeneralPg::Negative];
    view.m_longColor = page.m_colours[CPsGeneralPg::Long];
    view.m_shortColor = page.m_colours[CPsGeneralPg::Short];
    view.m_gridLines = page.m_gridLines != FALSE;
}

// The last steps of OK: the columns ready again, the totals list resynced,
// the frame's ticks set again, the window's section and the template saved.
template <class View>
void FinishSettings(View& view)
{
    // Ends the span that OnSettings opens by clearing this flag right after OK.
    view.m_columnsReady = true;
    // Posted, so the relayout runs from the message loop after the settings handler has returned,
    // with all new values in place.
    view.PostMessage(WM_RELAYOUT, 0, 0);
    if (view.m_frame != nullptr)
        view.m_frame->ApplySortInterval();
    view.SaveSettings(false);
    view.SaveSettings(true);
}

} // namespace

void CPositionSummaryView::OnSettings()
{
    // The pages work on copies of the view's values. Nothing is written back until the sheet
    // returns IDOK, so Cancel needs no undo.
    CGlobal& global = Global();
    CSwSettingsSheet sheet(LoadResString(qel::possettings::CaptionText), this);
    CPsGeneralPg general;
    CPsMiscPg misc;
    sheet.AddPage(&general);
    sheet.AddPage(&misc);

    FillSharedGeneral(general, *this, global.Font);
    general.m_colours[CPsGeneralPg::TotalsRow] = m_totalColor;

    misc.m_colorRow = m_colorRow;
    misc.m_colorRowBy = m_colorRowBy;
    misc.m_positionsOnly = m_positionsOnly;
    misc.m_includeHidden = m_includeHidden;
    misc.m_doubleClickAction = m_doubleClickAction;
    misc.m_restoreFilter = m_restoreFilter;
    misc.m_totalStatus = m_totalStatus;
    misc.m_orderConfirm = m_orderConfirm;
    misc.m_columnDoubleClick = m_columnDoubleClick;
    misc.m_exposureAbsolute = m_exposureAbsolute;
    // One member holds both the interval and the on/off state: a negative value means no automatic
    // sort. The page shows the two apart, so -1 comes up as an unticked box and 0 or more as a
    // ticked one.
    misc.m_sortInterval = m_sortInterval;
    misc.m_autoSort = m_sortInterval >= 0;
    misc.m_totalRowPos = m_totalRowPos;
    misc.m_totalRow = m_totalRowPos >= 0;
    misc.m_listOe = global.CmdLine.ListOe;
    // Slots beyond the copied set stay -1, the end mark of a column set.
    misc.m_totalsColumns.fill(-1);
    std::copy_n(m_totalsColumns.begin(), CPsMiscPg::TotalsSetSize, misc.m_totalsColumns.begin());

    if (global.DoModalSheet(sheet) != IDOK)
        return;

    // Stays false while fonts, colours and columns change. An early return added below would leave
    // it false, as only FinishSettings sets it again.
    m_columnsReady = false;
    TakeSharedGeneral(general, *this);
    m_totalColor = general.m_colours[CPsGeneralPg::TotalsRow];
    // The totals bar takes the font again and m_halfX is reset only when TakeChosenFont returns
    // true.
    if (TakeChosenFont(general, m_font, m_header, GetListCtrl(), m_memDC)) {
        if (m_frame != nullptr)
            m_frame->TotalsBar.ApplyFont();
        m_halfX = -1;
    }

    m_colorRow = misc.m_colorRow != FALSE;
    m_colorRowBy = misc.m_colorRowBy;
    m_positionsOnly = misc.m_positionsOnly != FALSE;
    m_includeHidden = misc.m_includeHidden != FALSE;
    m_doubleClickAction = misc.m_doubleClickAction;
    // Folds the tick box back into the interval: ticked with 5 stores 5, unticked stores -1
    // whatever number the page still holds.
    m_sortInterval = misc.m_autoSort ? misc.m_sortInterval : -1;
    m_restoreFilter = misc.m_restoreFilter != FALSE;
    m_totalStatus = misc.m_totalStatus != FALSE;
    m_orderConfirm = misc.m_orderConfirm != FALSE;
    m_columnDoubleClick = misc.m_columnDoubleClick != FALSE;
    m_exposureAbsolute = misc.m_exposureAbsolute != FALSE;
    // Position 0 is a valid place for the row, so "no totals row" has to be -1 and not 0.
    m_totalRowPos = misc.m_totalRow ? misc.m_totalRowPos : -1;

    std::copy_n(misc.m_totalsColumns.begin(), CPsMiscPg::TotalsSetSize, m_totalsColumns.begin());
    // Both lists are passed together so that the totals list's columns stay in step with the main
    // list's.
    ApplyColumnFlags(general, GetListCtrl(), TotalsList());

    if (m_frame != nullptr)
        m_frame->ApplyStatusLayout();
    ApplyTotalRowPosition();
    ShowSortMark();
    // Runs before ComputeTotals because the positions-only and hidden-row settings taken above can
    // change which rows are listed.
    RefilterChangedRows(true);
    ComputeTotals();
    ApplyColors();
    FinishSettings(*this);
}

void CGlobalPsView::OnSettings()
{
    // Same course as the position summary's handler: fill, ask, take back, apply, finish. This
    // window adds the account and subtotal colours, the commission setting and the base currency.
    CGlobal& global = Global();
    CSwSettingsSheet sheet(_T("Global Position Summary Settings"), this);
    CGlobalPsGeneralPg general;
    CGlobalPsMiscPg misc;
    sheet.AddPage(&general);
    sheet.AddPage(&misc);

    FillSharedGeneral(general, *this, global.Font);
    // Replaces the filler colour that FillSharedGeneral left in these two slots.
    general.m_colours[CPsGeneralPg::AccountRow] = m_acctColor;
    general.m_colours[CPsGeneralPg::Subtotal] = m_subtotalColor;

    misc.m_doubleClickAction = m_doubleClickAction;
    misc.m_restoreFilter = m_restoreFilter;
    misc.m_includeCommission = m_includeCommission;
    misc.m_sortInterval = m_sortInterval;
    misc.m_autoSort = m_sortInterval >= 0;
    misc.m_totalRowPos = m_totalRowPos;
    misc.m_totalRow = m_totalRowPos >= 0;
    misc.m_baseCurrency = m_baseCurrency;

    if (global.DoModalSheet(sheet) != IDOK)
        return;

    m_columnsReady = false;
    TakeSharedGeneral(general, *this);
    m_acctColor = general.m_colours[CPsGeneralPg::AccountRow];
    m_subtotalColor = general.m_colours[CPsGeneralPg::Subtotal];
    // TakeChosenFont must stay the left operand: it has to run even when there is no frame, and
    // with the operands swapped a null frame would skip it.
    if (TakeChosenFont(general, m_font, m_header, GetListCtrl(), m_memDC) && m_frame != nullptr)
        m_frame->TotalsBar.ApplyFont();

    m_doubleClickAction = misc.m_doubleClickAction;
    m_sortInterval = misc.m_autoSort ? misc.m_sortInterval : -1;
    m_includeCommission = misc.m_includeCommission != FALSE;
    m_restoreFilter = misc.m_restoreFilter != FALSE;
    m_totalRowPos = misc.m_totalRow ? misc.m_totalRowPos : -1;
    // Kept to tell a real change from a plain OK. The length test lets a three-letter code such as
    // USD through and turns the longer first entry into an empty string.
    const CString previousBase = m_baseCurrency;
    // The first entry ("Use account's base currency") means none.
    m_baseCurrency = misc.m_baseCurrency.GetLength() > 3 ? CString() : misc.m_baseCurrency;
    ApplyColumnFlags(general, GetListCtrl(), TotalsList());
    ApplyTotalRowPosition();
    m_header.SetAutoSort(m_sortColumn, m_sortInterval >= 0);
    // Going from USD to EUR recomputes positions, accounts and subtotals; an OK that keeps USD
    // skips all three. It comes before the refresh so the rows are refreshed with the new values.
    if (m_baseCurrency != previousBase) {
        UpdateAllPositionBaseValues();
        UpdateAllAccountBaseValues();
        RecalcSubtotals();
    }
    RefreshFilteredRows(true);
    ApplyColors();
    ApplyTitle();
    FinishSettings(*this);
}
