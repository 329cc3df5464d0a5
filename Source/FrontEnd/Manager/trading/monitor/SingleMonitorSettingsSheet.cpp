// "Se&ttings..." (33378): the window's options in the General and Columns
// pages of a sheet without Apply; on OK they are taken back, the list is
// rebuilt, recoloured and sorted again, and the section (and, for window 1,
// the template) saved.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/SwSettingsSheet.h"
#include "FrontEnd/Manager/trading/monitor/TmSettingsPages.h"

namespace {

// Shows the settings sheet and applies its result. FillGeneral and TakeGeneral carry the options
// to and from the General page, while the Columns page gets the column lists directly. Nothing
// from the pages reaches the view until the sheet returns IDOK; then fonts and columns are
// replaced before the list is rebuilt from them.
constexpr UINT TxtSettingsTitle = 3427, TxtKindName = 3012;

void FillGeneral(CTmGeneralPage& page, const TmSettings& o)
{
    page.m_skinTheme = o.SkinTheme;
    page.m_gridLines = o.SkinGridLines;
    page.m_partialColor = o.PartialColor;
    page.m_cxlColor = o.CxlColor;
    page.m_startupTab = o.StartupTab;
    page.m_colorBySide = o.ColorBySide;
    page.m_colorPartial = o.ColorPartial;
    page.m_abbrevSide = o.AbbrevSide;
    page.m_restoreFilter = o.RestoreFilter;
    page.m_sameExpFile = o.SameExpFile;
    page.m_tradeSound = o.TradeSound;
    page.m_tradePopup = o.TradePopup;
    page.m_tradeBeep = o.TradeBeep;
    page.m_orangeCxl = o.OrangeCxl;
    page.m_actionPopup = o.ActionPopup;
    page.m_alwaysHilite = o.AlwaysHilite;
    page.m_liveSort = o.LiveSort;
    page.m_saveSort = o.SaveSort;
    page.m_tradeWav = o.TradeWav;
    page.m_partialTradeWav = o.PartialTradeWav;
}

// Must mirror FillGeneral field by field, or an edit is lost. Settings without a page field, such
// as ExportFile and OcDlgPos, keep their value.
void TakeGeneral(const CTmGeneralPage& page, TmSettings& o)
{
    o.SkinTheme = page.m_skinTheme;
    o.SkinGridLines = page.m_gridLines != FALSE;
    o.PartialColor = page.m_partialColor;
    o.CxlColor = page.m_cxlColor;
    o.StartupTab = page.m_startupTab;
    o.ColorBySide = page.m_colorBySide != FALSE;
    o.ColorPartial = page.m_colorPartial != FALSE;
    o.AbbrevSide = page.m_abbrevSide != FALSE;
    o.RestoreFilter = page.m_restoreFilter != FALSE;
    o.SameExpFile = page.m_sameExpFile != FALSE;
    o.TradeSound = page.m_tradeSound != FALSE;
    o.TradePopup = page.m_tradePopup != FALSE;
    o.TradeBeep = page.m_tradeBeep != FALSE;
    o.OrangeCxl = page.m_orangeCxl != FALSE;
    o.ActionPopup = page.m_actionPopup != FALSE;
    o.AlwaysHilite = page.m_alwaysHilite != FALSE;
    o.LiveSort = page.m_liveSort != FALSE;
    o.SaveSort = page.m_saveSort != FALSE;
    o.TradeWav = page.m_tradeWav;
    o.PartialTradeWav = page.m_partialTradeWav;
}

} // namespace

void CSingleMonitorView::OnMonitorSettings()
{
    if (m_global == nullptr)
        return;
    CString title;
    title.Format(LoadResString(TxtSettingsTitle), LoadResString(TxtKindName).GetString());
    CSwSettingsSheet sheet(title, this);
    CTmGeneralPage general;
    CTmColumnPage columns;
    sheet.AddPage(&general);
    sheet.AddPage(&columns);

    FillGeneral(general, Settings);
    general.m_defaultFont = qel::settings::CopyFont(m_global->Font);
    general.m_font = qel::settings::CopyFont(&ListFont);

    // Both run before the sheet opens, so the page starts from the current layout and the sort can
    // be put back after the rebuild. They take effect on Cancel too.
    SaveSortState();
    SaveColumnLayout();
    columns.Lists = Columns;
    columns.Rights = m_global->StationCfg.Features;
    columns.Flags = m_global->StationCfg.Features2;

    if (m_global->DoModalSheet(sheet) != IDOK)
        return;

    TakeGeneral(general, Settings);
    LOGFONT chosen{};
    // The list fonts are rebuilt only if the page holds a font, the list already has one and the
    // description can be read.
    if (general.m_font != nullptr && ListFont.GetSafeHandle() != nullptr && general.m_font->GetLogFont(&chosen))
        MakeListFonts(chosen);
    Columns = columns.Lists;

    // The order matters: rows go before the columns change, the new columns are built before rows
    // are loaded, and sorting comes last because it needs the rows.
    List().DeleteAllItems();
    ClearShownFlags();
    BuildColumns();
    ReloadRows();
    ApplyTheme();
    ApplySavedSort();
    SaveMonitorSettings(false);
    // Returns without writing unless this is window 1.
    SaveMonitorSettings(true);
}
