// The stock watch's settings: the keys of the window's section in the
// window-state file ("StockWatch-%d", "MarketWatch-0"; "StockWatch-0" the
// template), the settings dialog, and the defaults shared with the other
// stock watches through section "StockWatch-Prop" of ".\$QelDef.ini".
#include "FrontEnd/Manager/market/stockwatch/StockWatchView.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/SwSettingsPages.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/SwSettingsSheet.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/market/stockwatch/StockWatchFrame.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"

#include <algorithm>
#include <cwchar>

namespace {

// Settings move between a window's own section, the members of CStockWatchView and a shared
// section that passes values between stock watches. Three tables pair each key with a field, so
// loading, saving and sharing run over the same rows. The dialog edits a CDialogValues copy, and
// nothing changes unless it ends with OK. OnSettings then writes the shared section, applies the
// copy and saves, in that order, because the sharing step compares the copy with the members still
// in force. Column widths double as the visibility flags: a width of 0 is a hidden column.
constexpr LPCTSTR DefIni = _T(".\\$QelDef.ini");
constexpr LPCTSTR SharedSection = _T("StockWatch-Prop");
constexpr LPCTSTR DefaultColumns = _T("0 1 2 3 4 5 6 7 8 9 14");

// One row ties the key in a window's section, the key in the shared section and the member both
// fill. The first row of Colours, for example, reads SkinFirstColor for a window and FirstColor
// from the shared section, both into FirstColor.
struct ColourKey {
    LPCTSTR key, shared;
    COLORREF CSwSettings::*field;
};
struct FlagKey {
    LPCTSTR key, shared;
    bool CSwSettings::*field;
};
struct IntKey {
    LPCTSTR key, shared;
    int CSwSettings::*field;
};

// The place of HighColor in this table matters. WriteDefaultSettings writes the rows before it in
// a first pass and the rest, from HighColor on, in a second pass after the font and the columns.
const ColourKey Colours[] = {
    {_T("SkinFirstColor"), _T("FirstColor"), &CSwSettings::FirstColor},
    {_T("SkinSecondColor"), _T("SecondColor"), &CSwSettings::SecondColor},
    {_T("SkinGridColor"), _T("GridColor"), &CSwSettings::GridColor},
    {_T("SkinTextColor"), _T("TextColor"), &CSwSettings::TextColor},
    {_T("SkinPosColor"), _T("PosColor"), &CSwSettings::PosColor},
    {_T("SkinNegColor"), _T("NegColor"), &CSwSettings::NegColor},
    {_T("SkinHighColor"), _T("HighColor"), &CSwSettings::HighColor},
    {_T("SkinLowColor"), _T("LowColor"), &CSwSettings::LowColor},
    {_T("AlertColorBg"), _T("AlertColorBg"), &CSwSettings::AlertColorBg},
    {_T("AlertColorTxt"), _T("AlertColorTxt"), &CSwSettings::AlertColorTxt},
    {_T("BuyColor"), _T("BuyColor"), &CSwSettings::BuyColor},
    {_T("SellColor"), _T("SellColor"), &CSwSettings::SellColor},
    {_T("DayBuyColor"), _T("DayBuyColor"), &CSwSettings::DayBuyColor},
    {_T("DaySellColor"), _T("DaySellColor"), &CSwSettings::DaySellColor},
    {_T("OpenBuyColor"), _T("OpenBuyColor"), &CSwSettings::OpenBuyColor},
    {_T("OpenSellColor"), _T("OpenSellColor"), &CSwSettings::OpenSellColor},
    {_T("OpgIndColor"), _T("OpgIndColor"), &CSwSettings::OpgIndColor},
};

// A new flag needs only a row here to be loaded, saved and shared, but the dialog copies fields by
// name in RunSettingsSheet and needs its own lines. GridLines is the one flag WriteDefaultSettings
// writes apart from its loop.
const FlagKey Flags[] = {
    {_T("SkinGridLines"), _T("GridLines"), &CSwSettings::GridLines},
    {_T("HiliteSymbol"), _T("HiliteSymbol"), &CSwSettings::HiliteSymbol},
    {_T("HiliteLast"), _T("HiliteLast"), &CSwSettings::HiliteLast},
    {_T("HiliteBidAsk"), _T("HiliteBidAsk"), &CSwSettings::HiliteBidAsk},
    {_T("HiliteHiLow"), _T("HiliteHiLow"), &CSwSettings::HiliteHiLow},
    {_T("FiniteHilite"), _T("FiniteHilite"), &CSwSettings::FiniteHilite},
    {_T("HiliteAll"), _T("HiliteAll"), &CSwSettings::HiliteAll},
    {_T("HiliteAlerts"), _T("HiliteAlerts"), &CSwSettings::HiliteAlerts},
    {_T("HiliteBuy"), _T("HiliteBuy"), &CSwSettings::HiliteBuy},
    {_T("HiliteSell"), _T("HiliteSell"), &CSwSettings::HiliteSell},
    {_T("HiliteOpgInd"), _T("HiliteOpgInd"), &CSwSettings::HiliteOpgInd},
    {_T("HiliteBuyDay"), _T("HiliteBuyDay"), &CSwSettings::HiliteBuyDay},
    {_T("HiliteSellDay"), _T("HiliteSellDay"), &CSwSettings::HiliteSellDay},
    {_T("HiliteOpenBuy"), _T("HiliteOpenBuy"), &CSwSettings::HiliteOpenBuy},
    {_T("HiliteOpenSell"), _T("HiliteOpenSell"), &CSwSettings::HiliteOpenSell},
    {_T("OpgBidAsk"), _T("OpgBidAsk"), &CSwSettings::OpgBidAsk},
    {_T("ColDblClk"), _T("ColDblClk"), &CSwSettings::ColDblClk},
    {_T("NoOddlotHilite"), _T("NoOddlotHilite"), &CSwSettings::NoOddlotHilite},
};

// SkinTheme is picked out by its member pointer in WriteDefaultSettings, which writes it ahead of
// everything else and skips it in the later loop. Its position in this table is therefore free.
const IntKey Ints[] = {
    {_T("SkinTheme"), _T("Theme"), &CSwSettings::SkinTheme},
    {_T("HiliteDuration"), _T("HiliteDuration"), &CSwSettings::HiliteDuration},
    {_T("HiliteType"), _T("HiliteType"), &CSwSettings::HiliteType},
    {_T("Hilite"), _T("Hilite"), &CSwSettings::Hilite},
    {_T("BasedOn"), _T("BasedOn"), &CSwSettings::BasedOn},
    {_T("SortInterval"), _T("SortInterval"), &CSwSettings::SortInterval},
    {_T("DoubleClkAct"), _T("DoubleClkAct"), &CSwSettings::DoubleClkAct},
    {_T("AlertDuration"), _T("AlertDuration"), &CSwSettings::AlertDuration},
};

// SaveSettings passes a null value for each of these names, which is how the Windows profile calls
// remove a key. A name still in use must not be added here, since its value would go with every
// save.
const LPCTSTR ObsoleteKeys[] = {
    _T("ShowTitle"), _T("ShowMenu"),   _T("ShowTool"),   _T("ShowStatus"), _T("QtyToOpen"), _T("QtyToClose"),
    _T("QtyToInc"),  _T("QtyIsClose"), _T("BuyStp"),     _T("SellStp"),    _T("PriceAsNum"), _T("FlatPrice"),
    _T("BuyInc"),    _T("SellInc"),    _T("BuyPrice"),   _T("SellPrice"),  _T("ListAcct"),  _T("ListDest"),
    _T("ListTif"),   _T("OtcAcct"),    _T("OtcDest"),    _T("OtcTif"),     _T("Tif"),       _T("DefQuantities"),
    _T("DefPrices"), _T("DefListed"),  _T("DefOtc")};

// Gives the three parts in decimal with blanks between, so RGB(0, 255, 255) becomes "0 255 255".
// The loaders hand this text to ReadSectionColour as the fallback for a key that is absent.
CString ColourText(COLORREF colour)
{
    CString text;
    text.Format(_T("%d %d %d"), GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

// `size` counts characters without the terminator: 255 allocates 256. The buffer starts zeroed, so
// the text ends properly even if nothing is written to it.
CString ReadText(const CString& section, LPCTSTR key, LPCTSTR fallback, const CString& file, int size)
{
    std::vector<TCHAR> buffer(static_cast<std::size_t>(size) + 1, 0);
    ReadProfileValue(section, key, fallback, buffer.data(), static_cast<DWORD>(size + 1), file);
    return CString(buffer.data());
}

// The fallback is a control character that no written value consists of, so getting it back means
// the key is absent. A key that is there but empty counts as present. Eight characters are enough,
// because a longer value that is cut short still differs from the marker.
bool KeyPresent(const CString& section, LPCTSTR key, const CString& file)
{
    return ReadText(section, key, _T("\x01"), file, 8) != _T("\x01");
}

// The column order as read: the ids named first (duplicates and ids outside
// 0 to 63 dropped), then the other ids in increasing order.
void ReadColumnOrder(const CString& section, LPCTSTR key, LPCTSTR fallback, const CString& file,
                     std::array<int, CStockWatchView::ListColumns>& order)
{
    const std::vector<int> read = qel::profile::ReadList(section, key, fallback, file, CStockWatchView::ListColumns);
    std::vector<int> kept;
    for (int id : read)
        if (id >= 0 && id < CStockWatchView::DataColumns)
            kept.push_back(id);
    // The repaired list names each data column once. From DefaultColumns, for instance, it runs 0
    // to 9, 14, then 10 to 13, then 15 and up, so hidden columns have a place in the order too.
    const std::vector<int> repaired = qel::profile::RepairColumnOrder(kept, CStockWatchView::DataColumns);
    // A slot that stays at -1 is harmless later: InsertColumns puts the slot's own index there.
    order.fill(-1);
    for (std::size_t i = 0; i < repaired.size() && i < CStockWatchView::DataColumns; ++i)
        order[i] = repaired[i];
    // The filler is not part of the stored text, as SaveSettings writes only DataColumns entries,
    // so its place at the end is set by hand.
    order[CStockWatchView::FillerColumn] = CStockWatchView::FillerColumn;
}

// Entries are matched by column id, not by place on the screen. A missing or negative entry leaves
// the caller's width alone: 50, -1, 80 sets columns 0 and 2 and keeps column 1. The caller must
// therefore have filled `widths` beforehand.
void ReadColumnWidths(const CString& section, LPCTSTR key, const CString& file,
                      std::array<int, CStockWatchView::ListColumns>& widths)
{
    const std::vector<int> read = qel::profile::ReadList(section, key, _T(""), file, CStockWatchView::ListColumns);
    for (std::size_t i = 0; i < read.size() && i < CStockWatchView::DataColumns; ++i)
        if (read[i] >= 0)
            widths[i] = read[i];
}

} // namespace

// Must run after each change of LocalPrec. wcstol yields 0 for an empty or non-numeric text, so
// those fall below 2 and take the program's precision, as do "0" and "1". "4" gives 4 and "9" is
// held to 6.
void CStockWatchView::ComputePrecision()
{
    const int value = static_cast<int>(std::wcstol(LocalPrec.GetString(), nullptr, 10));
    Precision = value < 2 ? Global().Settings.Precision : std::min(value, 6);
}

void CStockWatchView::LoadSettings(bool full)
{
    // Without a full load, or without a frame to name the section, only the precision is worked
    // out again. The other members keep their values, which at start-up means widths and order
    // still at -1.
    if (!full || m_frame == nullptr) {
        ComputePrecision();
        return;
    }
    const CString section = m_frame->SectionName;
    const CString& ini = Global().LastStateIni;
    // Starting from a fresh object means nothing of the previous settings survives a reload. The
    // second object below supplies the fallback for each key that the section lacks.
    Settings = CSwSettings();
    const CSwSettings defaults;
    for (const ColourKey& c : Colours)
        Settings.*c.field = ReadSectionColour(section, c.key, ColourText(defaults.*c.field), ini);
    for (const FlagKey& f : Flags)
        Settings.*f.field = GetPrivateProfileInt(section, f.key, defaults.*f.field ? 1 : 0, ini) != 0;
    // GetPrivateProfileInt returns an unsigned number. The cast restores the sign, which
    // SortInterval depends on: -1 there means no automatic sort.
    for (const IntKey& i : Ints)
        Settings.*i.field = static_cast<int>(GetPrivateProfileInt(section, i.key, defaults.*i.field, ini));
    // LongColor has no key in the section, so loading puts it back to the default, as
    // ApplyDialogValues does. Only ApplyDefaultSettings chooses it by the text colour.
    LongColor = DefaultLongColour;
    ReadSymbolLimit();
    LocalPrec = ReadText(section, _T("LocalPrec"), _T(""), ini, 255);
    ListFile = ReadText(section, _T("StockFile"), _T(""), ini, 1024);
    LoadHiliteSyms(ReadText(section, _T("HiliteSyms"), _T(""), ini, 4096));

    LoadListFont(section, ini);

    // These starting widths have to be in place before ReadColumnWidths, which changes only what
    // the file names. The eleven columns listed are those of DefaultColumns; the others start
    // hidden at 0.
    ColumnWidths.fill(0);
    for (int column : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14})
        ColumnWidths[static_cast<std::size_t>(column)] = 60;
    ColumnWidths[FillerColumn] = 70;
    ReadColumnWidths(section, _T("ColWidths"), ini, ColumnWidths);
    ReadColumnOrder(section, _T("Columns"), DefaultColumns, ini, ColumnOrder);

    // The template holds no frame keys and is skipped by its "-0" ending. MarketWatch-0 has the
    // same ending but belongs to a window, so it is let through by name.
    if (section.Find(_T("-0")) < 0 || section == _T("MarketWatch-0"))
        ReadFrameKeys(*m_frame, section, ini, OeDlgPos);
    // LocalPrec was replaced above, so Precision has to be derived from it again before any text
    // is formatted.
    ComputePrecision();
}

// With `asTemplate` the same values go to the template's section, and only window StockWatch-1 may
// do so; for other windows the call returns before it writes anything. `release` also gives up the
// window's quotes.
void CStockWatchView::SaveSettings(bool release, bool asTemplate)
{
    if (m_frame == nullptr)
        return;
    CString section = m_frame->SectionName;
    if (asTemplate) {
        if (section != _T("StockWatch-1"))
            return;
        section = _T("StockWatch-0");
    }
    // The request is built from the rows in the list, so it has to go out while the list window
    // and its rows still exist. RequestQuotes returns at once if the window is gone.
    if (release)
        RequestQuotes(false, true);
    const CString& ini = Global().LastStateIni;
    // Commit at the end closes this batch. A write added to this function belongs between the two.
    qel::CProfileBatch batch;
    if (section.Find(_T("-0")) < 0)
        WriteFrameKeys(*m_frame, section, ini, OeDlgPos);
    // Style, menu and window state can be asked only of a window that exists. Without one, the
    // caption and menu are stored as 0 and the position is left as it was.
    const bool created = m_frame->GetSafeHwnd() != nullptr;
    CString bars;
    // The five numbers are caption, menu, a constant 0, status bar and column header. A window
    // with caption, menu and header but a hidden status bar gives "1,1,0,0,1".
    bars.Format(_T("%d,%d,%d,%d,%d"), created && (m_frame->GetStyle() & WS_CAPTION) != 0 ? 1 : 0,
                created && m_frame->GetMenu() != nullptr ? 1 : 0, 0,
                m_frame->StatusBar.GetSafeHwnd() != nullptr && m_frame->StatusBar.IsWindowVisible() ? 1 : 0,
                m_frame->ShowHeader ? 1 : 0);
    WriteProfileValue(section, _T("ControlBars"), bars, ini);
    for (const ColourKey& c : Colours)
        WritePrivateProfileColor(section, c.key, Settings.*c.field, ini);
    for (const FlagKey& f : Flags)
        WriteSectionInt(section, f.key, Settings.*f.field ? 1 : 0, ini);
    for (const IntKey& i : Ints)
        WriteSectionInt(section, i.key, Settings.*i.field, ini);
    WriteSectionInt(section, _T("ColumnsConverted"), 1, ini);
    WriteProfileValue(section, _T("StockFile"), ListFile, ini);
    WriteProfileValue(section, _T("LocalPrec"), LocalPrec, ini);
    WriteProfileValue(section, _T("HiliteSyms"), SaveHiliteSyms(), ini);
    // A minimized or maximized window does not show its normal place, so the position stored
    // earlier is left standing.
    if (created && !m_frame->IsIconic() && !m_frame->IsZoomed())
        m_frame->SaveWindowPos();
    SaveListFont(section, ini);
    // The user may have dragged columns since the last load. Taking the live order and widths
    // first keeps the two arrays written below from being out of date.
    if (GetSafeHwnd() != nullptr)
        ReadColumnLayout();
    // Both arrays have one more entry, for the filler, which is left out here and set again on
    // loading.
    WriteProfileIndexArray(section, _T("Columns"), ini, ColumnOrder.data(), DataColumns);
    WriteProfileIntArray(section, _T("ColWidths"), ini, ColumnWidths.data(), DataColumns);
    for (LPCTSTR key : ObsoleteKeys)
        WriteProfileValue(section, key, nullptr, ini);
    batch.Commit();
}

// ------------------------------------------------------ settings dialog

CStockWatchView::CDialogValues CStockWatchView::CurrentDialogValues() const
{
    CDialogValues values;
    values.Settings = Settings;
    values.LocalPrec = LocalPrec;
    // A font object without a handle has nothing to describe, so HaveFont then keeps the value it
    // was constructed with.
    if (ListFont != nullptr && ListFont->GetSafeHandle() != nullptr)
        values.HaveFont = ListFont->GetLogFont(&values.Font) != 0;
    // No separate list of visible columns exists. A column counts as ticked when its width is
    // above 0, and ApplyDialogValues turns the ticks back into widths.
    for (int column = 0; column < DataColumns; ++column)
        values.Checked[static_cast<std::size_t>(column)] = ColumnWidths[static_cast<std::size_t>(column)] > 0;
    return values;
}

namespace {

constexpr UINT SettingsCaption = 6066; // "Watchlist Settings"
constexpr UINT UseGlobalText = 3485;   // "Use Global"

// The sheet "Watchlist Settings" with its two pages, filled from `values`
// and read back into them on OK.
bool RunSettingsSheet(CGlobal& global, CStockWatchView& view, CStockWatchView::CDialogValues& values)
{
    CSwSettingsSheet sheet(LoadResString(SettingsCaption), &view);
    CSwGeneralPg general;
    CSwMiscPg misc;
    const CSwSettings& s = values.Settings;
    general.m_list = view.GetSafeHwnd() != nullptr ? &view.GetListCtrl() : nullptr;
    general.m_scheme = s.SkinTheme;
    general.m_firstColor = s.FirstColor;
    general.m_secondColor = s.SecondColor;
    general.m_gridColor = s.GridColor;
    general.m_textColor = s.TextColor;
    general.m_posColor = s.PosColor;
    general.m_negColor = s.NegColor;
    general.m_gridLines = s.GridLines;
    general.m_localPrec = values.LocalPrec;
    for (int column = 0; column < CStockWatchView::DataColumns; ++column)
        general.m_columns[static_cast<std::size_t>(column)] = values.Checked[static_cast<std::size_t>(column)];
    // The page gets a font object of its own, made from the description, so changing or dropping
    // it there does not touch the view's ListFont.
    if (values.HaveFont) {
        general.m_font = std::make_unique<CFont>();
        general.m_font->CreateFontIndirect(&values.Font);
    }
    general.m_defaultFont = qel::settings::CopyFont(global.Font);
    misc.m_highColor = s.HighColor;
    misc.m_lowColor = s.LowColor;
    misc.m_hiliteType = s.HiliteType;
    misc.m_hiliteStyle = s.Hilite;
    misc.m_basedOn = s.BasedOn;
    // These two selections run in opposite senses: 1 stands for a highlight of limited length,
    // while 0 stands for all symbols. Lines that read them back after OK must use the same
    // mapping.
    misc.m_duration = s.FiniteHilite ? 1 : 0;
    misc.m_symbols = s.HiliteAll ? 0 : 1;
    // The page counts from 0 and the setting from 1: a duration of 5 is passed as 4 and comes back
    // as 5. A stored 0 is also passed as 0 and so returns as 1, which WriteDefaultSettings allows
    // for.
    misc.m_seconds = s.HiliteDuration > 0 ? s.HiliteDuration - 1 : 0;
    misc.m_autoSort = s.SortInterval >= 0;
    // Only 0 to 5 are passed on as a choice of interval; anything else is passed as -1. The tick
    // box above depends on the sign alone.
    misc.m_interval = s.SortInterval >= 0 && s.SortInterval <= 5 ? s.SortInterval : -1;
    misc.m_listOe = global.CmdLine.ListOe;
    misc.m_symbol = s.HiliteSymbol;
    misc.m_last = s.HiliteLast;
    misc.m_bidAsk = s.HiliteBidAsk;
    misc.m_highLow = s.HiliteHiLow;
    misc.m_doubleClick = s.DoubleClkAct;
    misc.m_alertBack = s.AlertColorBg;
    misc.m_alertText = s.AlertColorTxt;
    misc.m_alert = s.HiliteAlerts;
    misc.m_alertDuration = s.AlertDuration;
    // The seven flags and the seven colours below go by position. Their order has to match each
    // other and the two pointer arrays used after OK, or a tick would end up with another entry's
    // colour.
    misc.m_imbalanceChecks = {s.HiliteBuy, s.HiliteSell, s.HiliteOpgInd, s.HiliteBuyDay, s.HiliteSellDay,
                              s.HiliteOpenBuy, s.HiliteOpenSell};
    misc.m_imbalanceColours = {s.BuyColor, s.SellColor, s.OpgIndColor, s.DayBuyColor, s.DaySellColor, s.OpenBuyColor,
                               s.OpenSellColor};
    misc.m_opgBidAsk = s.OpgBidAsk;
    misc.m_colDblClk = s.ColDblClk;
    misc.m_oddLot = s.NoOddlotHilite;
    sheet.AddPage(&general);
    sheet.AddPage(&misc);
    // `values` is first written to after this test, so leaving the sheet any other way than by OK
    // returns it unchanged.
    if (global.DoModalSheet(sheet) != IDOK)
        return false;
    CSwSettings& t = values.Settings;
    t.SkinTheme = general.m_scheme;
    t.FirstColor = general.m_firstColor;
    t.SecondColor = general.m_secondColor;
    t.GridColor = general.m_gridColor;
    t.TextColor = general.m_textColor;
    t.PosColor = general.m_posColor;
    t.NegColor = general.m_negColor;
    t.GridLines = general.m_gridLines != FALSE;
    // "Use Global" over a text that already gives the program's precision
    // (empty or unknown) changes nothing; anything else is taken as shown.
    const bool stillGlobal = general.m_localPrec == LoadResString(UseGlobalText) &&
                             std::wcstol(values.LocalPrec.GetString(), nullptr, 10) < 2;
    // With an empty LocalPrec and "Use Global" shown, the text stays empty and no change of
    // precision is seen later. If it was "4", the words themselves are stored, and
    // ComputePrecision reads them as 0 and falls back to the program's precision.
    if (!stillGlobal)
        values.LocalPrec = general.m_localPrec;
    for (int column = 0; column < CStockWatchView::DataColumns; ++column)
        values.Checked[static_cast<std::size_t>(column)] = general.m_columns[static_cast<std::size_t>(column)];
    values.HaveFont = general.m_font != nullptr && general.m_font->GetLogFont(&values.Font) != 0;
    values.Propagate = general.m_propagate != FALSE;
    values.PropagateMode = general.m_propagateMode;
    t.HighColor = misc.m_highColor;
    t.LowColor = misc.m_lowColor;
    t.HiliteType = misc.m_hiliteType;
    t.Hilite = misc.m_hiliteStyle;
    t.BasedOn = misc.m_basedOn;
    t.FiniteHilite = misc.m_duration == 1;
    t.HiliteAll = misc.m_symbols == 0;
    t.HiliteDuration = misc.m_seconds + 1;
    t.SortInterval = misc.m_autoSort ? misc.m_interval : -1;
    t.HiliteSymbol = misc.m_symbol != FALSE;
    t.HiliteLast = misc.m_last != FALSE;
    t.HiliteBidAsk = misc.m_bidAsk != FALSE;
    t.HiliteHiLow = misc.m_highLow != FALSE;
    t.DoubleClkAct = misc.m_doubleClick;
    t.AlertColorBg = misc.m_alertBack;
    t.AlertColorTxt = misc.m_alertText;
    t.HiliteAlerts = misc.m_alert != FALSE;
    t.AlertDuration = misc.m_alertDuration;
    // Pointers in the same order as the braces that filled the page, so that one loop can copy the
    // flags and colours back.
    bool* flags[] = {&t.HiliteBuy, &t.HiliteSell, &t.HiliteOpgInd, &t.HiliteBuyDay, &t.HiliteSellDay, &t.HiliteOpenBuy,
                     &t.HiliteOpenSell};
    COLORREF* colours[] = {&t.BuyColor, &t.SellColor, &t.OpgIndColor, &t.DayBuyColor, &t.DaySellColor,
                           &t.OpenBuyColor, &t.OpenSellColor};
    for (std::size_t i = 0; i < 7; ++i) {
        *flags[i] = misc.m_imbalanceChecks[i] != FALSE;
        *colours[i] = misc.m_imbalanceColours[i];
    }
    t.OpgBidAsk = misc.m_opgBidAsk != FALSE;
    t.ColDblClk = misc.m_colDblClk != FALSE;
    t.NoOddlotHilite = misc.m_oddLot != FALSE;
    return true;
}

} // namespace

void CStockWatchView::OnSettings()
{
    CDialogValues values = CurrentDialogValues();
    // SettingsEditor, when set, stands in for the sheet and follows the same contract: it edits
    // `values` and returns false to drop the change.
    if (SettingsEditor ? !SettingsEditor(values) : !RunSettingsSheet(Global(), *this, values))
        return;
    // Widths dragged before or during the dialog are known only to the list. They are fetched now
    // because both calls below start from ColumnWidths.
    if (GetSafeHwnd() != nullptr)
        ReadColumnLayout();
    // Has to come before ApplyDialogValues. It finds changes by comparing `values` with Settings,
    // LocalPrec and ColumnWidths, and once those are overwritten there would be no difference left
    // to find.
    WriteDefaultSettings(values);
    ApplyDialogValues(values);
    SaveSettings(false, false);
    SaveSettings(false, true);
}

void CStockWatchView::ApplyDialogValues(const CDialogValues& values)
{
    // ColumnsReady stays down while the widths are set one by one and goes up again before the
    // header stretches its last column. InsertColumns brackets its work in the same way.
    ColumnsReady = false;
    const bool precisionChanged = values.LocalPrec != LocalPrec;
    Settings = values.Settings;
    // The local precision as "Decimal places:" gives it: 2 to 6, else the
    // program's.
    LongColor = DefaultLongColour;
    if (values.HaveFont && ListFont != nullptr)
        ApplyFont(values.Font);
    if (precisionChanged) {
        LocalPrec = values.LocalPrec;
        ComputePrecision();
        RefreshRowTexts();
    }
    CListCtrl* list = GetSafeHwnd() != nullptr ? &GetListCtrl() : nullptr;
    for (int column = 0; column < DataColumns; ++column) {
        // A hidden column that is now ticked gets 70, a visible one keeps its width, say 85, and
        // an unticked one drops to 0. The live list is set as well, because SaveSettings reads the
        // widths back from it.
        int& width = ColumnWidths[static_cast<std::size_t>(column)];
        if (!values.Checked[static_cast<std::size_t>(column)])
            width = 0;
        else if (width <= 0)
            width = 70;
        if (list != nullptr)
            list->SetColumnWidth(column, width);
    }
    ColumnsReady = true;
    if (Header.GetSafeHwnd() != nullptr)
        Header.ResizeLastColumn();
    // Symbols picked one by one matter only when HiliteType is not 1, the highlight is limited in
    // time and not all symbols are covered. Otherwise the picks are dropped; OnUpdateListCommand
    // enables command 32916 under the same condition.
    if (Settings.HiliteType == 1 || !Settings.FiniteHilite || Settings.HiliteAll)
        m_hiliteSyms.clear();
    ApplyHighlightSettings();
    ApplyGridColors();
    UpdateSortMarker();
    if (m_frame != nullptr)
        m_frame->ApplySortInterval();
    ResetAlertHighlights();
}

// PropagateMode 0 shares every value; any other mode shares only those that differ from the
// settings in force. Nothing is touched unless the user asked for sharing.
void CStockWatchView::WriteDefaultSettings(const CDialogValues& values)
{
    if (!values.Propagate)
        return;
    // A null key removes the whole section. In the changes-only mode it then holds just this
    // round's changes, and a window that reads it keeps its own value for each absent key.
    WritePrivateProfileString(SharedSection, nullptr, nullptr, DefIni);
    const bool all = values.PropagateMode == 0;
    const CSwSettings& now = values.Settings;
    const auto intKey = [&](LPCTSTR key, int value, int current) {
        if (all || value != current)
            WriteSectionInt(SharedSection, key, value, DefIni);
    };
    for (const IntKey& i : Ints)
        if (i.field == &CSwSettings::SkinTheme)
            intKey(i.shared, now.*i.field, Settings.*i.field);
    for (const ColourKey& c : Colours) {
        if (c.field == &CSwSettings::HighColor)
            break;
        if (all || now.*c.field != Settings.*c.field)
            WritePrivateProfileColor(SharedSection, c.shared, now.*c.field, DefIni);
    }
    intKey(_T("GridLines"), now.GridLines ? 1 : 0, Settings.GridLines ? 1 : 0);
    if (all || values.LocalPrec != LocalPrec)
        WriteProfileValue(SharedSection, _T("LocalPrec"), values.LocalPrec, DefIni);
    // The page's font is its own object: it is written in both modes.
    if (values.HaveFont) {
        CClientDC dc(this);
        WriteProfileFont(SharedSection, DefIni, values.Font, dc.GetSafeHdc(), _T(""));
    }
    // Works on a copy, since the member is still needed unchanged when the dialog values are
    // applied. The rule for new widths must stay the same as in ApplyDialogValues, or other
    // windows would get different columns.
    std::array<int, ListColumns> widths = ColumnWidths;
    bool widthChanged = false;
    for (int column = 0; column < DataColumns; ++column) {
        int& width = widths[static_cast<std::size_t>(column)];
        const int before = width;
        if (!values.Checked[static_cast<std::size_t>(column)])
            width = 0;
        else if (width <= 0)
            width = 70;
        widthChanged = widthChanged || width != before;
    }
    // Order and widths are written together or not at all. In the changes-only mode the trigger is
    // a column shown or hidden; without one, the readers keep their own layout.
    if (all || widthChanged) {
        WriteProfileIndexArray(SharedSection, _T("Columns"), DefIni, ColumnOrder.data(), DataColumns);
        WriteProfileIntArray(SharedSection, _T("ColWidths"), DefIni, widths.data(), DataColumns);
    }
    bool pastTheme = false;
    for (const ColourKey& c : Colours) {
        if (c.field == &CSwSettings::HighColor)
            pastTheme = true;
        if (pastTheme && (all || now.*c.field != Settings.*c.field))
            WritePrivateProfileColor(SharedSection, c.shared, now.*c.field, DefIni);
    }
    for (const IntKey& i : Ints) {
        if (i.field == &CSwSettings::SkinTheme)
            continue;
        // The page shows a highlight length of 0 as 0 seconds, which comes
        // back as 1: that is no change.
        const int current = i.field == &CSwSettings::HiliteDuration ? std::max(Settings.HiliteDuration, 1)
                                                                     : Settings.*i.field;
        intKey(i.shared, now.*i.field, current);
    }
    for (const FlagKey& f : Flags)
        if (f.field != &CSwSettings::GridLines)
            intKey(f.shared, now.*f.field ? 1 : 0, Settings.*f.field ? 1 : 0);
    // The notice goes out after the last write, so that a window reading the section in answer to
    // it finds it complete.
    Global().Services.BroadcastPeerSettingsChanged(m_frame);
}

// Takes over the shared section. Each value falls back to the one this window already has, so a
// section holding only a few changed keys alters only those.
void CStockWatchView::ApplyDefaultSettings()
{
    const CString section = SharedSection;
    const CString file = DefIni;
    for (const ColourKey& c : Colours)
        Settings.*c.field = ReadSectionColour(section, c.shared, ColourText(Settings.*c.field), file);
    for (const FlagKey& f : Flags)
        Settings.*f.field = GetPrivateProfileInt(section, f.shared, Settings.*f.field ? 1 : 0, file) != 0;
    for (const IntKey& i : Ints)
        Settings.*i.field = static_cast<int>(GetPrivateProfileInt(section, i.shared, Settings.*i.field, file));
    // A text colour other than black gives cyan and black text gives blue.
    LongColor = Settings.TextColor != 0 ? RGB(0, 255, 255) : RGB(0, 0, 255);
    LocalPrec = ReadText(section, _T("LocalPrec"), LocalPrec, file, 255);
    ComputePrecision();
    LOGFONT font{};
    CClientDC dc(this);
    // An absent SkinFont gives the default font, not this window's.
    const bool haveFont = ReadProfileFont(section, file, font, dc.GetSafeHdc(), _T(""));
    if (haveFont)
        ApplyFont(font);
    ReadColumnWidths(section, _T("ColWidths"), file, ColumnWidths);
    // ReadColumnOrder would put DefaultColumns in place of an absent key and so undo the window's
    // own order. Hence the test first; the widths need none, as ReadColumnWidths leaves them
    // alone.
    if (KeyPresent(section, _T("Columns"), file))
        ReadColumnOrder(section, _T("Columns"), DefaultColumns, file, ColumnOrder);
    if (Settings.HiliteType == 1 || !Settings.FiniteHilite || Settings.HiliteAll)
        m_hiliteSyms.clear();
    ApplyHighlightSettings();
    RefreshRowTexts();
    // Has to come before SaveSettings below. Saving reads the layout back from the live list,
    // which would overwrite the new order and widths with the old ones if the columns had not been
    // rebuilt.
    if (GetSafeHwnd() != nullptr)
        InsertColumns();
    ApplyGridColors();
    UpdateSortMarker();
    if (m_frame != nullptr)
        m_frame->ApplySortInterval();
    SaveSettings(false, false);
}
