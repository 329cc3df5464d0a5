/*
 * Carries the messenger's settings between the public fields and the dialog's controls. The caller
 * fills the fields first, ShowValues copies them to the controls, and OnOK reads the controls
 * back. Restoring defaults changes the fields at once, before OK, so a caller may take the fields
 * over only after the dialog ended with OK. One index stands for the same colour in Defaults,
 * ColourIds, Colours and m_buttons, so a reordering must touch them together.
 */
#include "FrontEnd/Manager/market/messenger/MailSettingsDlg.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/market/messenger/MailFrame.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

namespace {
constexpr COLORREF Defaults[4] = {mailwnd::InBack, mailwnd::InText, mailwnd::OutBack, mailwnd::OutText};
}

BEGIN_MESSAGE_MAP(CMailSettingsDlg, CDialog)
    ON_COMMAND(CMailSettingsDlg::DefaultsId, &CMailSettingsDlg::OnDefaultsCommand)
END_MESSAGE_MAP()

CMailSettingsDlg::CMailSettingsDlg(CWnd* parent) : CDialog(FormId, parent) {}

BOOL CMailSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i].SubclassDlgItem(ColourIds[i], this);
        m_buttons[i].SetDefaultColor(Defaults[i]);
        m_buttons[i].SetDefaultText(LoadResString(2600));
    }
    ShowValues();
    return TRUE;
}

void CMailSettingsDlg::ShowValues()
{
    CheckDlgButton(EnterSendsId, EnterSends ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(ClearId, ClearAfterSend ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(NewLineId, NewLine ? BST_CHECKED : BST_UNCHECKED);
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].GetSafeHwnd() != nullptr) {
            m_buttons[i].SetColor(Colours[i]);
            m_buttons[i].RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
}

void CMailSettingsDlg::OnDefaultsCommand() { OnRestoreDefaults(); }

void CMailSettingsDlg::OnRestoreDefaults()
{
    // "'Enter' key sends message" keeps what it shows.
    EnterSends = IsDlgButtonChecked(EnterSendsId) == BST_CHECKED;
    ClearAfterSend = true;
    NewLine = false;
    for (std::size_t i = 0; i < Colours.size(); ++i)
        Colours[i] = Defaults[i];
    // Puts the new field values on the controls; without this OnOK would read the old ones back
    // over the defaults.
    ShowValues();
}

void CMailSettingsDlg::OnOK()
{
    // The controls are read before the base call, which ends the dialog.
    EnterSends = IsDlgButtonChecked(EnterSendsId) == BST_CHECKED;
    ClearAfterSend = IsDlgButtonChecked(ClearId) == BST_CHECKED;
    NewLine = IsDlgButtonChecked(NewLineId) == BST_CHECKED;
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        Colours[i] = m_buttons[i].GetColor();
    CDialog::OnOK();
}
