/*
 * Moves the settings between public fields and the dialog's controls. The caller sets the fields
 * before the dialog runs, OnInitDialog copies them into the controls, and OnOK copies the controls
 * back and derives the unread fonts. The fonts are the exception: choosing one or restoring the
 * defaults changes the font fields at once, without waiting for OK.
 */
#include "FrontEnd/Manager/market/rss/RssSettingsDlg.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/market/PaneFonts.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cwctype>

BEGIN_MESSAGE_MAP(CRssSettingsDlg, CDialog)
    ON_COMMAND(CRssSettingsDlg::ChannelFontButton, &CRssSettingsDlg::OnChannelFont)
    ON_COMMAND(CRssSettingsDlg::ItemFontButton, &CRssSettingsDlg::OnItemFont)
    ON_COMMAND(CRssSettingsDlg::RestoreButton, &CRssSettingsDlg::OnRestoreDefaults)
END_MESSAGE_MAP()

CRssSettingsDlg::CRssSettingsDlg(CWnd* parent) : CDialog(FormId, parent)
{
    for (std::size_t i = 0; i < Colours.size(); ++i)
        Colours[i] = Defaults[i];
}

LOGFONT CRssSettingsDlg::UnreadForm(const LOGFONT& font, int unreadStyle)
{
    LOGFONT unread = font;
    if (unreadStyle != 0)
        unread.lfItalic = TRUE;
    else
        unread.lfWeight = FW_BOLD;
    return unread;
}

BOOL CRssSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_columns.SubclassDlgItem(ColumnListId, this);
    for (int column = 0; column < ColumnCount; ++column) {
        // The rows must keep the order of the columns: OnOK and OnRestoreDefaults use the column
        // number as the row index, so a sorted list would mix up the flags.
        const int index = m_columns.AddString(Titles[static_cast<std::size_t>(column)]);
        // A width of 0 means a hidden column, so only a positive width starts checked.
        m_columns.SetCheck(index, Widths[static_cast<std::size_t>(column)] > 0 ? 1 : 0);
        if (column == TitleColumn)
            m_columns.Enable(index, FALSE);
    }
    // Buttons, ColourIds, Defaults and Colours share one index, the Colour enum: index 1 is
    // ChannelBack, control 1004, default RGB(24, 24, 24).
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i].SubclassDlgItem(ColourIds[i], this);
        m_buttons[i].SetDefaultColor(Defaults[i]);
        m_buttons[i].SetDefaultText(LoadResString(2600));
        m_buttons[i].SetColor(Colours[i]);
    }
    m_refresh.SubclassDlgItem(RefreshList, this);
    for (const UINT text : RefreshTexts)
        m_refresh.AddString(LoadResString(text));
    // An index outside 0 to 4 falls back to the first entry, "1 minute".
    m_refresh.SetCurSel(RefreshChoice >= 0 && RefreshChoice < 5 ? RefreshChoice : 0);
    m_cache.SubclassDlgItem(CacheEdit, this);
    m_spin.SubclassDlgItem(CacheSpin, this);
    m_spin.SetBuddy(&m_cache);
    m_spin.SetRange32(0, MaxCacheDays);
    CheckRadioButton(BoldRadio, ItalicRadio, UnreadStyle == 0 ? BoldRadio : ItalicRadio);
    ShowFonts();
    m_spin.SetPos32(CacheLimit);
    SetDlgItemInt(CacheEdit, static_cast<UINT>(CacheLimit), FALSE);
    return TRUE;
}

void CRssSettingsDlg::ShowFonts()
{
    SetDlgItemText(ChannelFontText,
                   HasChannelFont ? DescribePaneFont(ChannelFont, PaneFontPoints(*this, ChannelFont)) : CString());
    SetDlgItemText(ItemFontText, HasItemFont ? DescribePaneFont(ItemFont, PaneFontPoints(*this, ItemFont)) : CString());
}

void CRssSettingsDlg::OnChannelFont() { ChoosePaneFont(*this, ChannelFont, HasChannelFont, ChannelFontText); }

void CRssSettingsDlg::OnItemFont() { ChoosePaneFont(*this, ItemFont, HasItemFont, ItemFontText); }

void CRssSettingsDlg::OnRestoreDefaults()
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i].SetColor(Defaults[i]);
    // Without a default font from the caller the chosen fonts stay as they are.
    if (HasDefaultFont) {
        ChannelFont = DefaultFont;
        ItemFont = DefaultFont;
        HasChannelFont = HasItemFont = true;
        ShowFonts();
    }
    for (int column = 0; column < ColumnCount; ++column)
        m_columns.SetCheck(column, 1);
    // Index 2 is "10 minutes"; with the bold style and 5 days it matches the initial values of the
    // fields.
    m_refresh.SetCurSel(2);
    CheckRadioButton(BoldRadio, ItalicRadio, BoldRadio);
    m_spin.SetPos32(5);
    SetDlgItemInt(CacheEdit, 5, FALSE);
}

namespace {
// The cache days typed, or -1 for a text that is no position of 0 to `top`.
int CacheDays(const CString& text, int top)
{
    // Four digits at most keep the sum below 10000, so it cannot overflow. With a top of 14, "14"
    // gives 14, "007" gives 7, and "15", "-1" or an empty text give -1.
    if (text.IsEmpty() || text.GetLength() > 4)
        return -1;
    int days = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (std::iswdigit(static_cast<wint_t>(text[i])) == 0)
            return -1;
        days = days * 10 + (text[i] - L'0');
    }
    return days <= top ? days : -1;
}
} // namespace

void CRssSettingsDlg::OnOK()
{
    const bool bold = IsDlgButtonChecked(BoldRadio) == BST_CHECKED;
    const bool italic = IsDlgButtonChecked(ItalicRadio) == BST_CHECKED;
    // With neither style checked nothing is taken over and the dialog stays open.
    if (!bold && !italic)
        return;
    UnreadStyle = italic ? 1 : 0;
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        Colours[i] = m_buttons[i].GetColor();
    for (int column = 0; column < ColumnCount; ++column)
        Shown[static_cast<std::size_t>(column)] = m_columns.GetCheck(column) != 0;
    // The title column stays shown.
    Shown[TitleColumn] = true;
    RefreshChoice = std::max(m_refresh.GetCurSel(), 0);
    // UnreadStyle has to be set by now, since it decides between italic and bold.
    ChannelUnreadFont = UnreadForm(ChannelFont, UnreadStyle);
    ItemUnreadFont = UnreadForm(ItemFont, UnreadStyle);
    CString typed;
    GetDlgItemText(CacheEdit, typed);
    const int days = CacheDays(typed, MaxCacheDays);
    // A refused value leaves the dialog open, because the base OnOK that closes it is not reached.
    if (days < 0) {
        CString text;
        text.Format(LoadResString(CacheLimitText), 0, MaxCacheDays);
        ShowAppMessageBox(this, text, LoadResString(CacheLimitCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    CacheLimit = days;
    CDialog::OnOK();
}
