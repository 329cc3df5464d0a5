/*
 * Moves the display choices between plain members and the dialog's controls. OnInitDialog attaches
 * the colour buttons and shows the members; a font change or a restore reads the controls back
 * before altering its own part and showing everything again. OnOK reads the controls a last time,
 * so the caller finds the result in the members.
 */
#include "FrontEnd/Manager/market/fundata/FunDataSettings.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/market/fundata/FunDataFrame.h"
#include "FrontEnd/Manager/market/fundata/FunDataView.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

BEGIN_MESSAGE_MAP(CFunDataSettings, CDialog)
    ON_COMMAND(CFunDataSettings::FontId, &CFunDataSettings::OnFontCommand)
    ON_COMMAND(CFunDataSettings::DefaultsId, &CFunDataSettings::OnDefaultsCommand)
END_MESSAGE_MAP()

CFunDataSettings::CFunDataSettings() : CDialog(fundata::SettingsDialog) {}

CFunDataSettings::~CFunDataSettings() = default;

BOOL CFunDataSettings::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i] = std::make_unique<CColourButton>();
        // Button i edits colour i: ColourIds, Colours and the view's defaults share one index and
        // must keep the same order.
        m_buttons[i]->SubclassDlgItem(ColourIds[i], this);
        m_buttons[i]->SetDefaultColor(CFunDataView::DefaultColours[i]);
        m_buttons[i]->SetDefaultText(LoadResString(2600));
    }
    ShowFontText();
    return TRUE;
}

void CFunDataSettings::ShowMembers()
{
    // The buttons exist only from OnInitDialog on, so a missing or detached one is skipped.
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i] != nullptr && m_buttons[i]->GetSafeHwnd() != nullptr) {
            m_buttons[i]->SetColor(Colours[i]);
            m_buttons[i]->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    CheckDlgButton(GridLinesId, GridLines != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(HeadersId, ColumnHeaders != 0 ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(FontTextId, FontText);
}

void CFunDataSettings::ShowFontText()
{
    // " Bold" before " Italic"; nothing without a font.
    FontText = CurrentFont != nullptr ? qel::settings::DescribeScreenFont(CurrentFont.get()) : CString();
    ShowMembers();
}

void CFunDataSettings::OnFont()
{
    LOGFONT chosen{};
    const CString text = qel::settings::RunPageFontDialog(*this, CurrentFont.get(), chosen);
    // An empty text means no font was picked, and the dialog stays as it was.
    if (text.IsEmpty())
        return;
    FontText = text;
    // The colours and check boxes the user changed before stay as picked.
    TakeControls();
    if (CurrentFont != nullptr) {
        CurrentFont = std::make_unique<CFont>();
        CurrentFont->CreateFontIndirect(&chosen);
    }
    ShowMembers();
}

void CFunDataSettings::OnRestoreDefaults()
{
    // A copy is used so that DefaultFont remains for another restore; if copying fails, the
    // current font is kept.
    if (DefaultFont != nullptr)
        if (auto font = qel::settings::CopyFont(DefaultFont.get()))
            CurrentFont = std::move(font);
    FontText = CurrentFont != nullptr ? qel::settings::DescribeScreenFont(CurrentFont.get()) : CString();
    // The grid lines keep their state.
    TakeControls();
    // The defaults are set after TakeControls, which would otherwise overwrite them with what the
    // controls show.
    ColumnHeaders = 1;
    for (std::size_t i = 0; i < Colours.size(); ++i)
        Colours[i] = CFunDataView::DefaultColours[i];
    ShowMembers();
}

void CFunDataSettings::TakeControls()
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i] != nullptr && m_buttons[i]->GetSafeHwnd() != nullptr)
            Colours[i] = m_buttons[i]->GetColor();
    if (GetSafeHwnd() == nullptr)
        return;
    GridLines = IsDlgButtonChecked(GridLinesId) == BST_CHECKED ? 1 : 0;
    ColumnHeaders = IsDlgButtonChecked(HeadersId) == BST_CHECKED ? 1 : 0;
}

void CFunDataSettings::OnOK()
{
    // The controls must be read while the dialog's window still exists.
    TakeControls();
    CDialog::OnOK();
}

void CFunDataSettings::OnFontCommand() { OnFont(); }

void CFunDataSettings::OnDefaultsCommand() { OnRestoreDefaults(); }
