/*
 * Reads, measures, describes and picks the font of a pane, and reads or hides the columns of a
 * report list. ReadPaneFont builds the font from the profile, ChoosePaneFont lets the user replace
 * it, and both work through LOGFONT. Nothing is kept between calls: the results go into the
 * caller's references and arrays.
 */
#include "FrontEnd/Manager/market/PaneFonts.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/MgrPages.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cstdlib>

void ReadPaneFont(CFont& font, const CString& section, LPCTSTR prefix, CWnd& window, const CString& ini)
{
    LOGFONT logFont{};
    CClientDC dc(&window);
    // CreateFontIndirect attaches a new handle, so the old font has to go first. If neither the
    // profile nor the program has a font, `font` stays empty.
    font.DeleteObject();
    if (ReadProfileFont(section, ini, logFont, dc.GetSafeHdc(), prefix)) {
        font.CreateFontIndirect(&logFont);
        return;
    }
    const CGlobal* global = CGlobal::Instance();
    if (global != nullptr && global->Font != nullptr && global->Font->GetSafeHandle() != nullptr) {
        global->Font->GetLogFont(&logFont);
        font.CreateFontIndirect(&logFont);
    }
}

int PaneFontPoints(CWnd& window, const LOGFONT& font)
{
    CClientDC dc(&window);
    const int dpi = std::max(dc.GetDeviceCaps(LOGPIXELSY), 1);
    // Half of dpi is added before the division to round to the nearest point: a height of -13 at
    // 96 dpi gives (936 + 48) / 96 = 10. abs is needed because a LOGFONT height is negative when
    // it means character height.
    return (std::abs(font.lfHeight) * 72 + dpi / 2) / dpi;
}

CString DescribePaneFont(const LOGFONT& font, int points)
{
    return CMgrGeneralPg::DescribeFont(font.lfFaceName, points, font.lfWeight, font.lfItalic);
}

bool ChoosePaneFont(CWnd& owner, LOGFONT& font, bool& has, UINT textId)
{
    LOGFONT start = font;
    // Without a font so far (`has` false) the dialog gets no start font.
    CFontDialog dialog(has ? &start : nullptr, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOSCRIPTSEL | CF_FORCEFONTEXIST,
                       nullptr, &owner);
    if (dialog.DoModal() != IDOK)
        return false;
    LOGFONT chosen{};
    dialog.GetCurrentFont(&chosen);
    // GetSize counts tenths of a point: 120 is shown as 12.
    owner.SetDlgItemText(static_cast<int>(textId), DescribePaneFont(chosen, dialog.GetSize() / 10));
    font = chosen;
    has = true;
    return true;
}

void ReadColumnHeadings(CListCtrl& list, int count, CString* titles, int* widths)
{
    for (int column = 0; column < count; ++column) {
        wchar_t title[160] = {};
        LVCOLUMN item{};
        item.mask = LVCF_TEXT;
        item.pszText = title;
        // One less than the buffer, so the last character stays zero.
        item.cchTextMax = 159;
        list.GetColumn(column, &item);
        titles[column] = title;
        widths[column] = list.GetColumnWidth(column);
    }
}

void ApplyShownColumns(CListCtrl& list, int count, const bool* shown)
{
    for (int column = 0; column < count; ++column) {
        // The width is read first so that a shown column keeps the width the user gave it; only
        // one at 0 is widened.
        const int width = list.GetColumnWidth(column);
        if (!shown[column])
            list.SetColumnWidth(column, 0);
        else if (width == 0)
            list.SetColumnWidth(column, 70);
    }
}
