// The activity monitor's section "Am-0": the font, the columns, the top
// pane's limit, the unconfirmed seconds, the excluded destinations, the
// window's place and pane heights; and the Settings command.
#include "FrontEnd/Manager/trading/activity/AmFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/trading/activity/AmSettingsDlg.h"
#include "FrontEnd/Manager/trading/activity/AmView.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Dc.h"

#include <algorithm>

namespace {
void WriteText(LPCTSTR key, const CString& text, const CString& ini)
{
    WriteProfileValue(CAmFrame::Section, key, text, ini);
}

void WriteInt(LPCTSTR key, int value, const CString& ini)
{
    CString text;
    text.Format(_T("%d"), value);
    WriteText(key, text, ini);
}
} // namespace

// Leaves the grids as they are when there is no created font. The default cells carry the font, so
// it reaches cells that have none of their own; boldHeader changes the header row alone.
void CAmFrame::ApplyFont(bool boldHeader)
{
    LOGFONT logFont{};
    if (font == nullptr || font->GetSafeHandle() == nullptr || !font->GetLogFont(&logFont))
        return;
    for (CAmView* pane : {static_cast<CAmView*>(top), static_cast<CAmView*>(bottom)}) {
        if (pane == nullptr)
            continue;
        if (CGridCellBase* cell = pane->Grid().GetDefaultCell(FALSE, FALSE))
            cell->SetFont(&logFont);
        // The weight goes into a copy, so the body cells of the next pane still get the plain
        // font.
        LOGFONT header = logFont;
        if (boldHeader)
            header.lfWeight = 700;
        if (CGridCellBase* cell = pane->Grid().GetDefaultCell(TRUE, FALSE))
            cell->SetFont(&header);
    }
}

// Reads the font first, then the columns, then the limits and destinations. It needs the frame's
// window for the device context and runs from the bottom pane's OnInitialUpdate.
void CAmFrame::LoadSettings()
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    const CString& ini = global->LastStateIni;
    LOGFONT logFont{};
    bool haveFont = false;
    {
        CClientDC dc(this);
        haveFont = GetPrivateProfileString(Section, _T("TopSkinFont"), _T(""), ini).GetLength() > 0
                   && ReadProfileFont(Section, ini, logFont, dc.GetSafeHdc(), _T("Top"));
    }
    // Without a stored font the program's own is copied. If that is missing too, font stays a
    // CFont without a handle, which is why the other methods test GetSafeHandle and not just the
    // pointer.
    if (!haveFont && global->Font != nullptr && global->Font->GetSafeHandle() != nullptr)
        haveFont = global->Font->GetLogFont(&logFont) != 0;
    font = std::make_unique<CFont>();
    if (haveFont)
        font->CreateFontIndirect(&logFont);
    ApplyFont(false);

    // A hand-edited order (a type twice, one outside the catalogue) still
    // shows every type once; the widths go by position.
    const auto readNumbers = [&](LPCTSTR key) {
        bool numbers = true;
        std::vector<int> values = qel::profile::ParseList(GetPrivateProfileString(Section, key, _T(""), ini),
                                                          ColumnTypes, &numbers);
        return numbers ? values : std::vector<int>(); // a broken list is not read
    };
    // Types and widths are two parallel lists joined by position. With four stored widths,
    // positions 0 to 3 take them and position 4 onwards takes the default width of the type
    // standing there.
    const std::vector<int> types = qel::profile::RepairColumnOrder(readNumbers(_T("TopCols")), ColumnTypes);
    const std::vector<int> widths = readNumbers(_T("TopWidths"));
    CAmColumns columns;
    for (std::size_t i = 0; i < types.size(); ++i)
        columns.emplace_back(types[i], i < widths.size() ? widths[i] : DefaultWidth(types[i]));
    ApplyColumns(columns);

    // A missing key gives 50 orders and 5 seconds.
    TopNumOrders = static_cast<int>(GetPrivateProfileInt(Section, _T("TopNumOrders"), 50, ini));
    UnconfirmedSec = static_cast<int>(GetPrivateProfileInt(Section, _T("UnconfirmedSec"), 5, ini));
    // Read whole: a long list is not cut.
    const CString dests = GetPrivateProfileString(Section, _T("BotExcludeDests"), _T(""), ini);
    excludedDests.RemoveAll();
    // Splits at commas and drops empty names. "AB,,CD" yields "AB" from 0, nothing at 3, then "CD"
    // from 4, where no further comma sets at to -1 and ends the loop.
    int at = 0;
    while (at >= 0 && at < dests.GetLength()) {
        const int comma = dests.Find(_T(','), at);
        const CString name = comma < 0 ? dests.Mid(at) : dests.Mid(at, comma - at);
        if (!name.IsEmpty())
            excludedDests.AddTail(name);
        at = comma < 0 ? -1 : comma + 1;
    }
}

void CAmFrame::SaveWindowState()
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr || GetSafeHwnd() == nullptr)
        return;
    const CString& ini = global->LastStateIni;
    CRect rect;
    GetWindowRect(&rect);
    CString text;
    // Stored as left, top, right, bottom, not as a size; the two adjustments go onto the right and
    // bottom edges.
    text.Format(_T("%d %d %d %d"), rect.left, rect.top, rect.right + WidthAdjust, rect.bottom + HeightAdjust);
    WriteText(_T("WindowPos"), text, ini);
    // A pane that is null or has no window is skipped, so its stored size stays in the file.
    for (auto [pane, key] : {std::pair<CWnd*, LPCTSTR>{top, _T("TopSize")}, {bottom, _T("BotSize")}}) {
        if (pane == nullptr || pane->GetSafeHwnd() == nullptr)
            continue;
        CRect paneRect;
        pane->GetWindowRect(&paneRect);
        text.Format(_T("%d %d"), paneRect.Width(), paneRect.Height());
        WriteText(key, text, ini);
    }
}

// Saves the same keys whether or not the window is closing. Without a window it writes nothing,
// since the style, menu, place and device context all come from it.
void CAmFrame::WriteSettings(bool)
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr || GetSafeHwnd() == nullptr)
        return;
    const CString& ini = global->LastStateIni;
    CString bars;
    bars.Format(_T("%d,%d,0,0"), (GetStyle() & WS_CAPTION) != 0 ? 1 : 0, GetMenu() != nullptr ? 1 : 0);
    WriteText(_T("ControlBars"), bars, ini);
    // The rectangle of a minimised or maximised window is not its normal place, so the place saved
    // earlier is kept.
    if (!IsIconic() && !IsZoomed())
        SaveWindowState();
    if (top != nullptr) {
        // The top pane's grid speaks for both panes. The two lists are filled in step because
        // LoadSettings joins them again by position; count keeps positions without a grid column
        // out of the file.
        std::vector<int> types, widths;
        const int count = std::min(top->Grid().GetColumnCount(), static_cast<int>(ColumnTypes));
        const CAmColumns columns = top->GetColumns();
        for (int i = 0; i < count; ++i) {
            types.push_back(columns[static_cast<std::size_t>(i)].first);
            widths.push_back(columns[static_cast<std::size_t>(i)].second);
        }
        qel::profile::WriteList(Section, _T("TopCols"), ini, types);
        qel::profile::WriteList(Section, _T("TopWidths"), ini, widths);
    }
    if (font != nullptr && font->GetSafeHandle() != nullptr) {
        LOGFONT logFont{};
        if (font->GetLogFont(&logFont)) {
            CClientDC dc(this);
            WriteProfileFont(Section, ini, logFont, dc.GetSafeHdc(), _T("Top"));
        }
    }
    WriteInt(_T("TopNumOrders"), TopNumOrders, ini);
    WriteInt(_T("UnconfirmedSec"), UnconfirmedSec, ini);
    // Joined with commas, the form LoadSettings splits.
    CString dests;
    for (POSITION pos = excludedDests.GetHeadPosition(); pos != nullptr;) {
        if (!dests.IsEmpty())
            dests += _T(',');
        dests += excludedDests.GetNext(pos);
    }
    WriteText(_T("BotExcludeDests"), dests, ini);
}

// The dialog works on copies of the font and the destinations, so Cancel leaves the frame
// untouched. After OK the order counts: trim the top pane, take the destinations, change the font,
// then rebuild the columns.
void CAmFrame::OnSettings()
{
    CAmSettingsDlg dialog(this);
    dialog.seconds = UnconfirmedSec;
    dialog.excludedDests.AddTail(&excludedDests);
    if (TopNumOrders < 0)
        dialog.ordersText = LoadResString(activity::IdsAll);
    else
        dialog.ordersText.Format(_T("%d"), TopNumOrders);
    LOGFONT logFont{};
    if (font != nullptr && font->GetSafeHandle() != nullptr && font->GetLogFont(&logFont)) {
        dialog.font = std::make_unique<CFont>();
        dialog.font->CreateFontIndirect(&logFont);
    }
    CGlobal* global = CGlobal::Instance();
    if ((global != nullptr ? global->DoModalDialog(&dialog, true) : dialog.DoModal()) != IDOK)
        return;
    // "All" becomes -1, the value for no limit; "25" becomes 25. The dialog's OnOK has already
    // refused numbers below 1.
    TopNumOrders = dialog.ordersText == LoadResString(activity::IdsAll)
                       ? -1
                       : static_cast<int>(std::wcstol(dialog.ordersText.GetString(), nullptr, 10));
    UnconfirmedSec = dialog.seconds;
    // TrimToLimit empties the top grid when there is a limit, so it has to come before
    // ApplyColumns, which builds the grid again.
    if (top != nullptr)
        top->TrimToLimit();
    excludedDests.RemoveAll();
    excludedDests.AddTail(&dialog.excludedDests);
    if (bottom != nullptr) {
        bottom->MarkChanged();
        // Orders to a destination just excluded drop out of the pane's rows but stay in its list.
        // Clearing their marks keeps commands on marked entries from reaching orders the user no
        // longer sees.
        for (auto& entry : bottom->Orders())
            for (POSITION pos = excludedDests.GetHeadPosition(); pos != nullptr;)
                if (excludedDests.GetNext(pos) == CString(entry->item->Dest))
                    entry->selected = false;
    }
    if (dialog.font != nullptr && dialog.font->GetSafeHandle() != nullptr && font != nullptr
        && dialog.font->GetLogFont(&logFont)) {
        // The same CFont object is kept and only its handle is replaced; the old handle has to go
        // before a new one is created in it. The cells read frame->font at each draw and so pick
        // up the change.
        font->DeleteObject();
        font->CreateFontIndirect(&logFont);
        ApplyFont(true);
    }
    ApplyColumns(dialog.columns);
}
