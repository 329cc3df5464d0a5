/*
 * Shows the news window's display settings and hands back the edited values through public
 * members. The caller fills them before the dialog runs; OnInitDialog copies them to the controls
 * and OnOK reads the checks and colours back. Fonts and services follow another path, through
 * their own button handlers, so OnOK does not gather them.
 */
#include "FrontEnd/Manager/market/news/NewsSettingsDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/market/PaneFonts.h"
#include "FrontEnd/Manager/market/news/NewsServicesDlg.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

BEGIN_MESSAGE_MAP(CNewsSettingsDlg, CDialog)
    ON_COMMAND(CNewsSettingsDlg::HeadlineFontButton, &CNewsSettingsDlg::OnHeadlineFont)
    ON_COMMAND(CNewsSettingsDlg::StoryFontButton, &CNewsSettingsDlg::OnStoryFont)
    ON_COMMAND(CNewsSettingsDlg::ServicesButton, &CNewsSettingsDlg::OnServices)
    ON_UPDATE_COMMAND_UI(CNewsSettingsDlg::ServicesButton, &CNewsSettingsDlg::OnUpdateServices)
    ON_MESSAGE(WM_KICKIDLE, &CNewsSettingsDlg::OnKickIdle)
END_MESSAGE_MAP()

CNewsSettingsDlg::CNewsSettingsDlg(CWnd* parent) : CDialog(FormId, parent)
{
    // Starts from the default colours, so a caller that sets none still gets a usable set.
    for (std::size_t i = 0; i < Colours.size(); ++i)
        Colours[i] = Defaults[i];
}

CString CNewsSettingsDlg::Describe(const LOGFONT& font, int points) { return DescribePaneFont(font, points); }

int CNewsSettingsDlg::Points(const LOGFONT& font) { return PaneFontPoints(*this, font); }

BOOL CNewsSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckDlgButton(BothPanesId, ShowBothPanes ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(MultipleSymbolsId, MultipleSymbols ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(ServiceFilterId, ServiceFilter ? BST_CHECKED : BST_UNCHECKED);
    // The list must be subclassed before the loop, which uses its check and enable calls.
    m_columns.SubclassDlgItem(ColumnListId, this);
    // Entries are added in column order because OnOK takes the entry index as the column number.
    for (int column = 0; column < newswnd::ColumnCount; ++column) {
        const int index = m_columns.AddString(Titles[static_cast<std::size_t>(column)]);
        // A column counts as shown when its width is above 0: a width of 50 gives a checked entry,
        // 0 an unchecked one.
        m_columns.SetCheck(index, Widths[static_cast<std::size_t>(column)] > 0 ? 1 : 0);
        if (column == newswnd::HeadlineColumn)
            m_columns.Enable(index, FALSE);
    }
    // Buttons, control ids, defaults and colours share the index order of the Colour enum; a new
    // colour needs its entry at the same position in each.
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i].SubclassDlgItem(ColourIds[i], this);
        m_buttons[i].SetDefaultColor(Defaults[i]);
        m_buttons[i].SetDefaultText(LoadResString(2600));
        m_buttons[i].SetColor(Colours[i]);
    }
    // Without a font the label stays empty, and no point size is worked out.
    SetDlgItemText(HeadlineFontId, HasHeadlineFont ? Describe(HeadlineFont, Points(HeadlineFont)) : CString());
    SetDlgItemText(StoryFontId, HasStoryFont ? Describe(StoryFont, Points(StoryFont)) : CString());
    return TRUE;
}

void CNewsSettingsDlg::ChooseFont(LOGFONT& font, bool& has, UINT textId) { ChoosePaneFont(*this, font, has, textId); }

void CNewsSettingsDlg::OnHeadlineFont() { ChooseFont(HeadlineFont, HasHeadlineFont, HeadlineFontId); }

void CNewsSettingsDlg::OnStoryFont() { ChooseFont(StoryFont, HasStoryFont, StoryFontId); }

// The nested dialog works on copies. An OK there changes this dialog's members at once, before
// this dialog itself is closed, so the caller should use them only after an OK here.
void CNewsSettingsDlg::OnServices()
{
    CNewsServicesDlg dialog(this);
    dialog.HideServices = HideServices;
    dialog.Services = Services;
    CGlobal* global = CGlobal::Instance();
    // Falls back to a plain modal run when there is no global object.
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&dialog, true) : dialog.DoModal();
    if (answer != IDOK)
        return;
    HideServices = dialog.HideServices;
    Services = dialog.Services;
}

// The multiple-symbol and service-filter features are off: their button
// stays disabled.
void CNewsSettingsDlg::OnUpdateServices(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

LRESULT CNewsSettingsDlg::OnKickIdle(WPARAM, LPARAM)
{
    // A dialog does not run update handlers by itself; this idle call is what disables the
    // services button.
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CNewsSettingsDlg::OnOK()
{
    // The controls are read before the base call ends the dialog.
    ShowBothPanes = IsDlgButtonChecked(BothPanesId) == BST_CHECKED;
    MultipleSymbols = IsDlgButtonChecked(MultipleSymbolsId) == BST_CHECKED;
    ServiceFilter = IsDlgButtonChecked(ServiceFilterId) == BST_CHECKED;
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        Colours[i] = m_buttons[i].GetColor();
    for (int i = 0; i < newswnd::ColumnCount; ++i)
        Checked[static_cast<std::size_t>(i)] = m_columns.GetCheck(i) != 0;
    // The headline column stays shown.
    Checked[newswnd::HeadlineColumn] = true;
    CDialog::OnOK();
}
