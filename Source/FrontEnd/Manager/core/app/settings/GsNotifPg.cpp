/*
 * Runs the settings page that picks a box, a beep or a sound file for each kind of event.
 * DoDataExchange moves the flags between members and controls, while the sound paths stay in the
 * members and the page shows just their file names. SoundFiles ties each file button to its name
 * text and its path; OnInitDialog, OnClicked and RestoreDefaults loop over that table. On leaving,
 * the members are refreshed from the controls and then checked for a sound without a file.
 */
#include "FrontEnd/Manager/core/app/settings/GsNotifPg.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/WinCtrl.h"

QEL_USE_RESOURCES(GeneralPages);

namespace {

// Clicks are mapped as one id range, from IdRestore (1041) to IdMailFile (1216), so a control
// whose click must update a file button needs an id inside it. IdAlertBox, IdPriceChangeBox and
// IdAcctBox lie above the range and have no file button to update.
enum : UINT {
    IdMailPopup = 1071, IdMailBeep = 1074, IdMailSound = 1070, IdMailFile = 1216, IdMailName = 1073,
    IdTradePopup = 1150, IdTradeBeep = 1173, IdTradeSound = 1067, IdTradeFile = 1152, IdTradeName = 1069,
    IdRejectBox = 1151, IdRejectBeep = 1175, IdRejectSound = 1068, IdRejectFile = 1153, IdRejectName = 1075,
    IdDeskGroup = 1629, IdDeskBox = 1072, IdDeskBeep = 1116, IdDeskSound = 1077, IdDeskFile = 1078, IdDeskName = 1082,
    IdAcctBox = 2326, IdAcctBeep = 1117, IdAcctSound = 1079, IdAcctFile = 1080, IdAcctName = 1083,
    IdAlertBox = 1472, IdPriceChangeBox = 1473,
    IdOpenNone = 1179, IdOpenBeep = 1176, IdOpenBells = 1085, IdOpenSound = 1076, IdOpenFile = 1155, IdOpenName = 1087,
    IdCloseNone = 1178, IdCloseBeep = 1177, IdCloseBells = 1084, IdCloseSound = 1081, IdCloseFile = 1154,
    IdCloseName = 1086, IdRestore = 1041,
};

enum : UINT {
    TxtCaption = 3623, TxtNoMailSound = 3637,
    TxtNoTradeSound = 4663, TxtNoRejectSound = 3638,
};

} // namespace

IMPLEMENT_DYNAMIC(CGsNotifPg, CPropertyPage)

BEGIN_MESSAGE_MAP(CGsNotifPg, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, IdRestore, IdMailFile, &CGsNotifPg::OnClicked)
END_MESSAGE_MAP()

CGsNotifPg::CGsNotifPg() : CPropertyPage(IDD) {}

int CGsNotifPg::RadioFromSounds(int sounds)
{
    // Bits are tested from low to high, so a mask of 6 (bits 1 and 2) gives 1. With none of the
    // four low bits set, as in 0 or 16, the result is -1.
    for (int bit = 0; bit < 4; ++bit)
        if (sounds & (1 << bit))
            return bit;
    return -1;
}

// Radio 3 gives 1 << 3 = 8. The range test comes first because a shift by -1 is undefined.
int CGsNotifPg::SoundsFromRadio(int radio) { return radio >= 0 && radio < 4 ? 1 << radio : 1; }

// The sound files: button, name text, path.
std::vector<CGsNotifPg::CSoundFile> CGsNotifPg::SoundFiles()
{
    // The entries point at members of this page, so the table must not outlive it.
    return {
        {IdMailFile, IdMailName, &m_strMailWav},
        {IdTradeFile, IdTradeName, &m_strTradeWav},
        {IdRejectFile, IdRejectName, &m_strRejectWav},
        {IdDeskFile, IdDeskName, &m_strDeskWav},
        {IdAcctFile, IdAcctName, &m_strAcctStatusWav},
        {IdOpenFile, IdOpenName, &m_strMarketOpenWav},
        {IdCloseFile, IdCloseName, &m_strMarketCloseWav},
    };
}

void CGsNotifPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IdMailPopup, m_bMailPopup);
    DDX_Check(pDX, IdMailBeep, m_bMailBeep);
    DDX_Check(pDX, IdMailSound, m_bMailSound);
    DDX_Check(pDX, IdTradePopup, m_bTradePopup);
    DDX_Check(pDX, IdTradeBeep, m_bTradeBeep);
    DDX_Check(pDX, IdTradeSound, m_bTradeSound);
    DDX_Check(pDX, IdRejectBox, m_bRejectBox);
    DDX_Check(pDX, IdRejectBeep, m_bRejectBeep);
    DDX_Check(pDX, IdRejectSound, m_bRejectSound);
    DDX_Check(pDX, IdDeskBox, m_bDeskBox);
    DDX_Check(pDX, IdDeskBeep, m_bDeskBeep);
    DDX_Check(pDX, IdDeskSound, m_bDeskSound);
    DDX_Check(pDX, IdAcctBox, m_bAcctStatusBox);
    DDX_Check(pDX, IdAcctBeep, m_bAcctStatusBeep);
    DDX_Check(pDX, IdAcctSound, m_bAcctStatusSound);
    DDX_Check(pDX, IdAlertBox, m_bAlertBox);
    DDX_Check(pDX, IdPriceChangeBox, m_bPriceChangeBox);
    // DDX_Radio gets the first button of a group and numbers the others by their order in the
    // dialog, so the stored index depends on the template's control order.
    DDX_Radio(pDX, IdOpenNone, m_nMarketOpen);
    DDX_Radio(pDX, IdCloseNone, m_nMarketClose);
}

BOOL CGsNotifPg::OnInitDialog()
{
    // The base call puts the members into the controls, which EnableFileButtons reads further
    // down.
    CPropertyPage::OnInitDialog();
    for (const CSoundFile& f : SoundFiles())
        SetDlgItemText(static_cast<int>(f.name), qel::settings::FileNameOf(*f.path));
    // The desk controls are hidden but still exist, because DoDataExchange goes on exchanging the
    // desk flags through them.
    for (UINT id : {IdDeskGroup, IdDeskBox, IdDeskBeep, IdDeskSound, IdDeskFile, IdDeskName})
        if (CWnd* w = GetDlgItem(static_cast<int>(id)))
            w->ShowWindow(SW_HIDE);
    EnableFileButtons();
    return TRUE;
}

// Reads the check state from the controls, since a click changes a control before its member. Call
// it after the members have been put into the window.
void CGsNotifPg::EnableFileButtons()
{
    const struct {
        UINT check, button;
    } pairs[] = {
        {IdMailSound, IdMailFile}, {IdTradeSound, IdTradeFile}, {IdRejectSound, IdRejectFile},
        {IdDeskSound, IdDeskFile}, {IdAcctSound, IdAcctFile}, {IdOpenSound, IdOpenFile}, {IdCloseSound, IdCloseFile},
    };
    for (const auto& p : pairs)
        if (CWnd* button = GetDlgItem(static_cast<int>(p.button)))
            button->EnableWindow(IsDlgButtonChecked(static_cast<int>(p.check)) == BST_CHECKED);
}

void CGsNotifPg::OnClicked(UINT id)
{
    if (id == IdRestore) {
        RestoreDefaults();
        return;
    }
    // Only the file buttons match in this loop; a check box or radio button falls through to
    // EnableFileButtons.
    for (const CSoundFile& f : SoundFiles()) {
        if (f.button != id)
            continue;
        const CString path = qel::settings::ChooseSoundFile(this);
        // An empty path leaves the earlier file and its shown name as they were.
        if (!path.IsEmpty()) {
            *f.path = path;
            SetDlgItemText(static_cast<int>(f.name), qel::settings::FileNameOf(path));
        }
        return;
    }
    EnableFileButtons();
}

void CGsNotifPg::RestoreDefaults()
{
    // Takes in the current controls first, because UpdateData(FALSE) below writes every field back
    // and would otherwise undo fresh choices in fields that are not reset, such as the account
    // status boxes.
    UpdateData(TRUE);
    m_bMailPopup = m_bMailBeep = m_bMailSound = FALSE;
    m_bTradePopup = m_bTradeBeep = m_bTradeSound = FALSE;
    m_bDeskBox = m_bDeskBeep = m_bDeskSound = FALSE;
    m_bRejectBox = TRUE;
    m_bRejectBeep = m_bRejectSound = FALSE;
    m_bAlertBox = TRUE;
    m_bPriceChangeBox = TRUE;
    UpdateData(FALSE);
    EnableFileButtons();
    for (const CSoundFile& f : SoundFiles()) {
        // Compares the member's address, not its text, so an equal path in another entry is still
        // emptied.
        if (f.path == &m_strAcctStatusWav)
            continue;
        f.path->Empty();
        SetDlgItemText(static_cast<int>(f.name), _T(""));
    }
}

BOOL CGsNotifPg::OnKillActive()
{
    // The base call brings the controls into the members, so the checks below see the latest
    // choices.
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    const CString caption = LoadResString(TxtCaption);
    // The checks return at the first sound without a file, so the user gets one message at a time.
    if (m_bMailSound && m_strMailWav.IsEmpty())
        return qel::settings::RefusePage(*this, LoadResString(TxtNoMailSound), caption, IdMailFile);
    if (m_bTradeSound && m_strTradeWav.IsEmpty())
        return qel::settings::RefusePage(*this, LoadResString(TxtNoTradeSound), caption, IdTradeFile);
    if (m_bRejectSound && m_strRejectWav.IsEmpty())
        return qel::settings::RefusePage(*this, LoadResString(TxtNoRejectSound), caption, IdRejectFile);
    return TRUE;
}
