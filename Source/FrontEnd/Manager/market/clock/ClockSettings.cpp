/*
 * Edits a copy of the clock's settings held in public members. The caller fills the members before
 * the dialog runs, ShowValues puts them into the controls, and OnOK reads the flags and colours
 * back. The font has no control to be read from, so DialogFont itself is replaced as soon as a new
 * one is chosen. Restoring defaults also changes members at once, so the caller may take them only
 * when the dialog ends with IDOK.
 */
#include "FrontEnd/Manager/market/clock/ClockSettings.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/market/clock/ClockFrame.h"
#include "FrontEnd/Manager/market/clock/ClockView.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

BEGIN_MESSAGE_MAP(CClockSettings, CDialog)
    ON_COMMAND(CClockSettings::FontId, &CClockSettings::OnFontCommand)
    ON_COMMAND(CClockSettings::DefaultsId, &CClockSettings::OnDefaultsCommand)
    ON_UPDATE_COMMAND_UI(CClockSettings::Hour24Id, &CClockSettings::OnUpdateHour24)
    ON_MESSAGE(WM_KICKIDLE, &CClockSettings::OnKickIdle)
END_MESSAGE_MAP()

CClockSettings::CClockSettings() : CDialog(clockwindow::SettingsDialog) {}

CClockSettings::~CClockSettings() = default;

BOOL CClockSettings::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The buttons can be subclassed only after the base call, and they must be attached before
    // ShowValues, which skips a button without a window.
    m_back.SubclassDlgItem(BackId, this);
    m_back.SetDefaultColor(CClockView::DefaultBack);
    m_back.SetDefaultText(LoadResString(2600));
    m_text.SubclassDlgItem(TextId, this);
    m_text.SetDefaultColor(CClockView::DefaultText);
    m_text.SetDefaultText(LoadResString(2600));
    ShowValues();
    return TRUE;
}

CString CClockSettings::FontText() const
{
    return DialogFont != nullptr ? qel::settings::DescribeScreenFont(DialogFont.get()) : CString();
}

void CClockSettings::ShowValues()
{
    CheckDlgButton(DigitalId, Digital ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(SecondsId, ShowSeconds ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(Hour24Id, Hour24 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(ServerTimeId, ServerTime ? BST_CHECKED : BST_UNCHECKED);
    for (auto [button, colour] : {std::pair{&m_back, BackColour}, std::pair{&m_text, TextColour}})
        if (button->GetSafeHwnd() != nullptr) {
            button->SetColor(colour);
            button->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    SetDlgItemText(FontTextId, FontText());
    // Runs the update handlers now, after the Digital box has been set, so the 24-hour box starts
    // out correctly enabled or disabled.
    UpdateDialogControls(this, FALSE);
}

// The 24-hour choice applies to the digital read-out alone. A disabled box keeps its check mark,
// and OnOK still reads it.
void CClockSettings::OnUpdateHour24(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDlgButtonChecked(DigitalId) == BST_CHECKED); }

// The framework's modal loop sends WM_KICKIDLE when its queue is empty, which lets the 24-hour box
// follow a click on Digital. Returning 0 asks for no further idle calls.
LRESULT CClockSettings::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CClockSettings::OnFontCommand()
{
    LOGFONT chosen{};
    // An empty result leaves the current font and its description untouched.
    if (qel::settings::RunPageFontDialog(*this, DialogFont.get(), chosen).IsEmpty())
        return;
    auto font = std::make_unique<CFont>();
    // The old font is given up only once the new one exists, so a failed creation keeps a usable
    // font.
    if (font->CreateFontIndirect(&chosen))
        DialogFont = std::move(font);
    SetDlgItemText(FontTextId, FontText());
}

void CClockSettings::OnDefaultsCommand() { OnRestoreDefaults(); }

void CClockSettings::OnRestoreDefaults()
{
    // "24 hour format" and "Display server time" keep what they show.
    Hour24 = IsDlgButtonChecked(Hour24Id) == BST_CHECKED;
    // Read back from the box because ShowValues below writes the members into the controls and
    // would otherwise undo a click not yet stored.
    ServerTime = IsDlgButtonChecked(ServerTimeId) == BST_CHECKED;
    Digital = true;
    ShowSeconds = true;
    BackColour = CClockView::DefaultBack;
    TextColour = CClockView::DefaultText;
    CClientDC dc(nullptr);
    const int dpi = dc.GetDeviceCaps(LOGPIXELSY) > 0 ? dc.GetDeviceCaps(LOGPIXELSY) : 96;
    LOGFONT lf{};
    // A negative height asks for character height without internal leading: 36 points at 96 dpi
    // give -48.
    lf.lfHeight = -MulDiv(DefaultsFontSize, dpi, 72);
    std::wcsncpy(lf.lfFaceName, CClockView::DefaultFontName, LF_FACESIZE - 1);
    auto font = std::make_unique<CFont>();
    if (font->CreateFontIndirect(&lf))
        DialogFont = std::move(font);
    ShowValues();
    // The restored font is named by face and size alone, without " pt".
    CString described;
    // Has to come after ShowValues, which fills the same field with FontText.
    described.Format(_T("%s %d"), CClockView::DefaultFontName, DefaultsFontSize);
    SetDlgItemText(FontTextId, described);
}

void CClockSettings::OnOK()
{
    Digital = IsDlgButtonChecked(DigitalId) == BST_CHECKED;
    ShowSeconds = IsDlgButtonChecked(SecondsId) == BST_CHECKED;
    Hour24 = IsDlgButtonChecked(Hour24Id) == BST_CHECKED;
    ServerTime = IsDlgButtonChecked(ServerTimeId) == BST_CHECKED;
    BackColour = m_back.GetColor();
    TextColour = m_text.GetColor();
    CDialog::OnOK();
}
