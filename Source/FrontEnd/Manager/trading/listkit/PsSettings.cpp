/*
 * Moves list settings between an ini section and the settings structs, and applies some of them to
 * windows. Reads supply a default for each absent number, flag or colour, so a new section yields
 * a complete set of values. Sections whose name holds "-0" are templates: the keys and dialog
 * places of a single window are neither read from nor written to them. The remaining functions put
 * the stored font, totals bar place and colours into effect on the list, the bar and the drawing
 * objects that the row painting uses.
 */
#include "FrontEnd/Manager/trading/listkit/PsSettings.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/ListCtrl.h"

namespace {

// Ties an ini key to its default text and the struct member that holds it. Reading and writing
// loop over the same table, so a key cannot be loaded into one member and saved from another.
struct SkinColour {
    LPCTSTR key;
    LPCTSTR fallback;
    COLORREF CPsListSettings::*member;
};

// The defaults repeat the member initialisers of CPsListSettings as text, for instance "45 45 45"
// for RGB(45, 45, 45). Change both together, or a struct that was never read will differ from one
// read from an empty section.
constexpr SkinColour SkinColours[] = {
    {_T("SkinFirstColor"), _T("24 24 24"), &CPsListSettings::m_firstColor},
    {_T("SkinSecondColor"), _T("12 12 12"), &CPsListSettings::m_secondColor},
    {_T("SkinGridColor"), _T("45 45 45"), &CPsListSettings::m_gridColor},
    {_T("SkinTextColor"), _T("230 230 230"), &CPsListSettings::m_textColor},
    {_T("SkinPosColor"), _T("64 255 64"), &CPsListSettings::m_positiveColor},
    {_T("SkinNegColor"), _T("255 72 72"), &CPsListSettings::m_negativeColor},
    {_T("SkinLongColor"), _T("88 184 254"), &CPsListSettings::m_longColor},
    {_T("SkinShortColor"), _T("255 72 72"), &CPsListSettings::m_shortColor},
};

// Keys older windows left in their sections; every save removes them.
constexpr LPCTSTR ObsoleteKeys[] = {
    _T("CommRates"), _T("SecFee"),   _T("SecRate"),  _T("EquityComm"), _T("FutureComm"), _T("OptionsComm"),
    _T("ShowTitle"), _T("ShowMenu"), _T("ShowTool"), _T("ShowStatus"), _T("QtyToOpen"),  _T("QtyToClose"),
    _T("QtyToInc"),  _T("QtyIsClose"), _T("BuyStp"), _T("SellStp"),    _T("PriceAsNum"), _T("FlatPrice"),
    _T("BuyInc"),    _T("SellInc"),  _T("BuyPrice"), _T("SellPrice"),  _T("ListAcct"),   _T("ListDest"),
    _T("ListTif"),   _T("OtcAcct"),  _T("OtcDest"),  _T("OtcTif"),     _T("Tif"),
};

// The profile call returns an unsigned number; the cast brings a fallback such as -1 back as -1.
int ReadNumber(const CString& section, LPCTSTR key, int fallback, const CString& ini)
{
    return static_cast<int>(GetPrivateProfileInt(section, key, fallback, ini));
}

// Any number other than 0 counts as true, and an absent key takes `fallback`.
bool ReadFlag(const CString& section, LPCTSTR key, int fallback, const CString& ini)
{
    return ReadNumber(section, key, fallback, ini) != 0;
}

} // namespace

void CPsListSettings::ReadListSettings(const CString& section, const CString& ini, int totalRowFallback)
{
    m_skinTheme = ReadNumber(section, _T("SkinTheme"), 100, ini);
    for (const SkinColour& c : SkinColours)
        this->*c.member = ReadSectionColour(section, c.key, c.fallback, ini);
    m_gridLines = ReadFlag(section, _T("SkinGridLines"), 1, ini);
    m_doubleClickAction = ReadNumber(section, _T("DoubleClkAct"), 1, ini);
    m_sortInterval = ReadNumber(section, _T("SortInterval"), -1, ini);
    m_restoreFilter = ReadFlag(section, _T("RestoreFilter"), 0, ini);
    m_totalRowPos = ReadNumber(section, _T("TotalRowPos"), totalRowFallback, ini);
}

// Writes less than ReadListSettings reads: grid lines, double-click action, sort interval, filter
// restore and totals place are left for the caller to save.
void CPsListSettings::WriteSkin(const CString& section, const CString& ini) const
{
    WriteSectionInt(section, _T("SkinTheme"), m_skinTheme, ini);
    for (const SkinColour& c : SkinColours)
        WritePrivateProfileColor(section, c.key, this->*c.member, ini);
}

void CPsRowSettings::ReadRowSettings(const CString& section, const CString& ini)
{
    // With no stored place the totals position becomes -1, a value for which PlaceTotalsBar hides
    // the bar.
    ReadListSettings(section, ini, -1);
    m_totalColor = ReadSectionColour(section, _T("SkinTotalColor"), _T("24 24 24"), ini);
    m_colorRowBy = ReadNumber(section, _T("ColorRowBy"), 0, ini);
    m_colorRow = ReadFlag(section, _T("ColorRow"), 0, ini);
    m_includeHidden = ReadFlag(section, _T("IncHidden"), 0, ini);
    m_totalStatus = ReadFlag(section, _T("TotalStatus"), 1, ini);
    m_orderConfirm = ReadFlag(section, _T("OrderConfirm"), 1, ini);
    m_columnDoubleClick = ReadFlag(section, _T("ColDblClk"), 0, ini);
}

void CPsRowSettings::WriteRowSettings(const CString& section, const CString& ini, const CString& startupFilter,
                                      const bool* positionsOnly) const
{
    WriteSkin(section, ini);
    WritePrivateProfileColor(section, _T("SkinTotalColor"), m_totalColor, ini);
    WriteSectionInt(section, _T("SkinGridLines"), m_gridLines ? 1 : 0, ini);
    WriteSectionInt(section, _T("ColorRow"), m_colorRow ? 1 : 0, ini);
    WriteSectionInt(section, _T("ColorRowBy"), m_colorRowBy, ini);
    // Without the pointer the key is not touched, so a value already in the section stays there.
    if (positionsOnly != nullptr)
        WriteSectionInt(section, _T("PosOnly"), *positionsOnly ? 1 : 0, ini);
    WriteSectionInt(section, _T("IncHidden"), m_includeHidden ? 1 : 0, ini);
    WriteSectionInt(section, _T("DoubleClkAct"), m_doubleClickAction, ini);
    WriteSectionInt(section, _T("SortInterval"), m_sortInterval, ini);
    WriteSectionInt(section, _T("TotalRowPos"), m_totalRowPos, ini);
    WriteSectionInt(section, _T("RestoreFilter"), m_restoreFilter ? 1 : 0, ini);
    WriteSectionInt(section, _T("TotalStatus"), m_totalStatus ? 1 : 0, ini);
    WriteSectionInt(section, _T("OrderConfirm"), m_orderConfirm ? 1 : 0, ini);
    WriteProfileValue(section, _T("StartupFilter"), startupFilter, ini);
    // A constant mark, not taken from a member: each save sets it to 1.
    WriteSectionInt(section, _T("ColumnsConverted"), 1, ini);
    WriteSectionInt(section, _T("ColDblClk"), m_columnDoubleClick ? 1 : 0, ini);
}

// Looks for "-0" anywhere in the name: "List-10" is a window section, since its dash is followed
// by 1, while "List-0" is a template.
bool IsWindowSection(const CString& section) { return section.Find(_T("-0")) < 0; }

bool SaveSection(const CString& own, bool toTemplate, LPCTSTR prefix, CString& section)
{
    // Set before the checks, so `section` holds the window's own name even when the result is
    // false; a caller must test the result before writing. With prefix "List" and `toTemplate`,
    // "List-1" gives "List-0" and true, while "List-2" gives false.
    section = own;
    if (!toTemplate)
        return true;
    if (own != CString(prefix) + _T("-1"))
        return false;
    section = CString(prefix) + _T("-0");
    return true;
}

// For a template section the frame keeps all its values. Without `linkGroup` its link group stays
// as it was, though the other two are still read.
void ReadWindowKeys(CBaseFrame& frame, const CString& section, const CString& ini, bool linkGroup)
{
    if (!IsWindowSection(section))
        return;
    if (linkGroup)
        frame.LinkGroup = ReadNumber(section, _T("LinkGroup"), 0, ini);
    frame.TabStop = ReadFlag(section, _T("Tabstop"), 0, ini);
    frame.Topmost = ReadFlag(section, _T("Topmost"), 0, ini);
    // Has to follow the read of Topmost, as it works from the value just stored in the frame.
    frame.ApplyTopmost();
}

void WriteWindowKeys(const CBaseFrame& frame, const CString& section, const CString& ini, bool linkGroup)
{
    if (!IsWindowSection(section))
        return;
    if (linkGroup)
        WritePrivateProfileInt(section, _T("LinkGroup"), frame.LinkGroup, ini);
    WritePrivateProfileInt(section, _T("Tabstop"), frame.TabStop ? 1 : 0, ini);
    WritePrivateProfileInt(section, _T("Topmost"), frame.Topmost ? 1 : 0, ini);
}

// Both points keep the caller's values when the section is a template.
void ReadDialogPlaces(const CString& section, const CString& ini, CPoint& request, CPoint& order)
{
    if (!IsWindowSection(section))
        return;
    ReadSectionPoint(section, _T("RqDlgPos"), ini, request);
    ReadSectionPoint(section, _T("OeDlgPos"), ini, order);
}

void WriteDialogPlaces(const CString& section, const CString& ini, const CPoint& request, const CPoint& order)
{
    if (!IsWindowSection(section))
        return;
    WriteSectionPoint(section, _T("RqDlgPos"), request, ini);
    WriteSectionPoint(section, _T("OeDlgPos"), order, ini);
}

// Tries the section's font first, then the application's if that one has a valid handle. When
// neither is found it returns before changing anything, so the list, the header and `font` stay as
// they were.
bool ReadListFont(CWnd& view, CListCtrl& list, CQelHeaderCtrl& header, CDC& memDC, const CString& section,
                  const CString& ini, std::unique_ptr<CFont>& font)
{
    LOGFONT chosen{};
    CClientDC dc(&view);
    bool haveFont = ReadProfileFont(section, ini, chosen, dc.GetSafeHdc(), _T(""));
    const CGlobal* global = CGlobal::Instance();
    if (!haveFont && global != nullptr && global->Font != nullptr && global->Font->GetSafeHandle() != nullptr)
        haveFont = global->Font->GetLogFont(&chosen) != 0;
    if (!haveFont)
        return false;
    // The caller's pointer owns the font. SetFont does not take it over, so it has to outlive its
    // use by the list and the memory context.
    font = std::make_unique<CFont>();
    font->CreateFontIndirect(&chosen);
    header.DeleteFont();
    list.SetFont(font.get(), TRUE);
    // Gives the row surface the list's font, so that text measured and drawn there matches it. The
    // surface may not exist yet when the font is read.
    if (memDC.GetSafeHdc() != nullptr)
        memDC.SelectObject(font.get());
    return true;
}

void WriteListFont(CWnd& view, const CString& section, const CString& ini, CFont* font)
{
    if (font == nullptr || font->GetSafeHandle() == nullptr)
        return;
    LOGFONT chosen{};
    font->GetLogFont(&chosen);
    CClientDC dc(&view);
    WriteProfileFont(section, ini, chosen, dc.GetSafeHdc(), _T(""));
}

void RemoveObsoleteKeys(const CString& section, const CString& ini)
{
    // A null value makes the profile call delete the key; an empty string would leave it in the
    // section with no text.
    for (LPCTSTR key : ObsoleteKeys)
        WritePrivateProfileString(section, key, nullptr, ini);
}

void PlaceTotalsBar(CFrameWnd& frame, CPositionTotalsBar& bar, int position, CPosRow* totals)
{
    if (position == 0 || position == 1) {
        const DWORD style = position == 0 ? CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM : CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
        // Clears the old alignment and border bits first. Otherwise a bar moved from bottom to top
        // would carry both alignments and both borders.
        bar.SetBarStyle((bar.GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) | style);
        frame.ShowControlBar(&bar, TRUE, FALSE);
    } else {
        frame.ShowControlBar(&bar, FALSE, FALSE);
    }
    frame.RecalcLayout();
    if (totals != nullptr)
        bar.ResetTotalsRow(totals);
    else
        bar.FitHeight();
    // The bar's list may have no window yet; scrolling it or hiding its scroll bars needs one.
    if (bar.List.GetSafeHwnd() != nullptr) {
        bar.List.EnsureVisible(0, FALSE);
        bar.List.ShowScrollBar(SB_BOTH, FALSE);
    }
}

void ApplyListColours(CWnd& view, CListCtrl* list, CListCtrl* totals, COLORREF grid, COLORREF first, CPen& pen,
                      bool update)
{
    // The old pen must be let go before the object can take a new one. PaintRowGridLines selects
    // the previous pen back after drawing, so this pen is not left in its context between rows.
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, grid);
    // The view's list is skipped while the view has no window; the totals list is handled
    // regardless. The pen is already renewed by then, even if neither list is there.
    for (CListCtrl* shown : {view.GetSafeHwnd() != nullptr ? list : nullptr, totals}) {
        if (shown == nullptr)
            continue;
        shown->SetBkColor(first);
        // A new background colour does not repaint a list control by itself. This marks the whole
        // list for repainting, which waits for the next paint message unless `update` forces it
        // now.
        shown->Invalidate(TRUE);
        if (update)
            shown->UpdateWindow();
    }
}
