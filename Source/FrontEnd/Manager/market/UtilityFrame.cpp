/*
 * Gives a family of frame windows their common life: place and bars before creation, status bar
 * and menu at creation, keys and commands while open, and profile keys on saving. A UtilityShape
 * fixed at construction and a set of virtuals steer it. All saving ends in SaveParts, which writes
 * the window keys and, where asked, the content keys; WriteSettings and WriteClosedSettings decide
 * which. Saving waits for CanSave, and a shape with a fixed section always saves as number 0.
 */
#include "FrontEnd/Manager/market/UtilityFrame.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/SettingsSupport.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

IMPLEMENT_DYNAMIC(CUtilityFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CUtilityFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_WM_LBUTTONDBLCLK()
    ON_COMMAND(utility::MenuBarCommand, &CUtilityFrame::OnMenuBar)
    ON_UPDATE_COMMAND_UI(utility::MenuBarCommand, &CUtilityFrame::OnUpdateMenuBar)
    ON_UPDATE_COMMAND_UI_RANGE(SC_SIZE, SC_RESTORE, &CUtilityFrame::OnUpdateSystemCommand)
    ON_COMMAND(utility::FocusWindowCommand, &CUtilityFrame::OnSwitchToFocusWindow)
END_MESSAGE_MAP()

CUtilityFrame::CUtilityFrame(const UtilityShape& shape) : CKindFrame(shape.Kind, shape.SectionPrefix), m_shape(shape)
{
    IndicatorPane = shape.MailPane;
    MenuBarId = shape.MenuId;
    LinkBoxShown = shape.LinkBox;
    TickMask = 0;
    // A fixed section ("Clock-0") is the kind's template section too.
    if (shape.FixedSection)
        NumberSection(0);
}

CUtilityFrame::~CUtilityFrame() = default;

// ------------------------------------------------------------- creation

BOOL CUtilityFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // The saved place is allowed for the first window of the kind or for a shape with AlwaysPlace.
    // PlaceTaken and PlaceAt keep the outcome for ApplySavedPlace in OnCreate.
    PlaceTaken = ::TakeSavedPlace(*this, cs, m_shape.Width, m_shape.Height, FirstOfKind || m_shape.AlwaysPlace, PlaceAt);
    ReadFrameBars(*this, LastStateIni(), false, true, m_shape.MenuByDefault);
    return CBaseFrame::PreCreateWindow(cs);
}

int CUtilityFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The size asked for (and the place where it is taken), then the
    // caption away when hidden.
    ApplySavedPlace();

    // The order is text pane, own panes, mail pane. Without own panes mail has index 1, the
    // default of UtilityShape's MailPane; two own panes move it to index 3, and the shape has to
    // say so.
    std::vector<UINT> panes{0};
    if (!SingleStatusPane()) {
        for (UINT id : OwnStatusPanes())
            panes.push_back(id);
        panes.push_back(utility::MailIndicator);
    }
    // A result of -1 makes the window's creation fail.
    if (!CreateKindStatusBar(utility::StatusBarId, panes.data(), static_cast<int>(panes.size())))
        return -1;
    if (!CreateKindBars())
        return -1;
    // Takes away the menu the window was created with. The call is virtual and also brings
    // m_hMenuDefault up to date.
    if (!ShowMenu)
        ToggleMenuBar();
    UINT id = 0, style = 0;
    int width = 0;
    // SetPaneInfo sets id, style and width together, so the present values are read first. The
    // text pane keeps its id and gets the stretch style; the mail pane below keeps id and style
    // and gets only a new width.
    StatusBar.GetPaneInfo(0, id, style, width);
    StatusBar.SetPaneInfo(0, id, SBPS_STRETCH, 0);
    if (!SingleStatusPane()) {
        const int mail = static_cast<int>(panes.size()) - 1;
        StatusBar.GetPaneInfo(mail, id, style, width);
        StatusBar.SetPaneInfo(mail, id, style, 15);
    }
    if (m_shape.IconId != 0)
        ReplaceIcons(m_shape.IconId);
    return 0;
}

// ------------------------------------------------------- bars and commands

void CUtilityFrame::ToggleMenuBar()
{
    CKindFrame::ToggleMenuBar();
    // The loaded menu is the frame's default menu from now on; a removed
    // one is forgotten.
    CMenu* menu = GetMenu();
    // The base frame goes back to m_hMenuDefault when it restores its menu; an old handle there
    // would bring back a menu that has been removed.
    m_hMenuDefault = menu != nullptr ? menu->GetSafeHmenu() : nullptr;
}

void CUtilityFrame::OnSwitchToFocusWindow()
{
    if (CGlobal* global = CGlobal::Instance())
        global->Services.SendSymbolToFocusWindows(nullptr, this, FocusWindowSymbol());
}

void CUtilityFrame::RefreshStatusBar()
{
    if (StatusBar.GetSafeHwnd() == nullptr)
        return;
    // Makes the panes run their update handlers now instead of at the next idle moment;
    // UpdateWindow then paints them at once.
    StatusBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    StatusBar.UpdateWindow();
}

void CUtilityFrame::HideStatusBarWhenOff()
{
    if (ShowStatus || StatusBar.GetSafeHwnd() == nullptr)
        return;
    StatusBar.ShowWindow(SW_HIDE);
    // Hiding the bar alone would leave its strip empty; the new layout gives that room to the
    // view.
    RecalcLayout();
}

CWnd* CUtilityFrame::HotKeyTarget() const { return GetActiveView(); }

// The order sets who wins a key: the hot keys of the target first, then the keys that cycle
// windows, then the base frame's own translation. TRUE means the message is used up and is not
// dispatched.
BOOL CUtilityFrame::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateViewHotKey(HotKeyTarget(), pMsg))
        return TRUE;
    if (CycleWindowsByKey(*this, pMsg))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

bool CUtilityFrame::RunHotKeyCommand(UINT command)
{
    CHotKeyTable* table = CHotKeyTable::Instance();
    if (table == nullptr)
        return false;
    // Both ranges share one set of rows: an id in the secondary range is brought back by
    // SecondaryOffset before the lookup. An id in neither range is no hot key's and returns false.
    int id = static_cast<int>(command);
    if (table->InSecondaryRange(id))
        id -= CHotKeyTable::SecondaryOffset;
    else if (!table->InPrimaryRange(id))
        return false;
    const CHotKeyRow* row = table->GetRowById(id);
    // True tells only that the id was a hot key's, not that something ran: a missing row or one of
    // another kind also ends here. RunWindowAction is asked last, and only for a special row; if
    // it declines, the application runs the action.
    if (row == nullptr || row->Kind != CHotKeyRow::SpecialKind || RunWindowAction(row->Action))
        return true;
    if (CGlobal* global = CGlobal::Instance())
        global->ExecuteFrameCommand(row->Action, this);
    return true;
}

// ------------------------------------------------------- saving and closing

void CUtilityFrame::WriteWindowBarKeys()
{
    const CString ini = LastStateIni();
    WriteFrameBars(*this, SectionName, ini);
    if (m_shape.PlaceFlagKeys) {
        CString value;
        value.Format(_T("%d"), Topmost ? 1 : 0);
        WriteProfileValue(SectionName, _T("Topmost"), value, ini);
        value.Format(_T("%d"), TabStop ? 1 : 0);
        WriteProfileValue(SectionName, _T("Tabstop"), value, ini);
    }
    // A minimised or maximised window has no normal place to record, so the WindowPos written
    // earlier stays.
    if (GetSafeHwnd() != nullptr && !IsIconic() && !IsZoomed())
        SaveWindowPlace(*this, SectionName);
}

void CUtilityFrame::DeleteObsoleteBarKeys(const CString& section)
{
    const CString ini = LastStateIni();
    // A null value makes WritePrivateProfileString delete the key.
    for (LPCTSTR key : {_T("ShowTitle"), _T("ShowMenu"), _T("ShowTool"), _T("ShowStatus")})
        WritePrivateProfileString(section.IsEmpty() ? SectionName : section, key, nullptr, ini);
}

void CUtilityFrame::SeedFirstSectionFromTemplate()
{
    const CString ini = LastStateIni();
    // Only window 1 is seeded; it must happen before any of its keys is read or written, since one
    // key is enough to make the section count as used.
    if (ini.IsEmpty() || SectionName != NumberedSection(1))
        return;
    // The whole sections, however long.
    if (qel::settings::SectionData(SectionName, ini)[0] != 0)
        return;
    const std::vector<TCHAR> seed = qel::settings::SectionData(TemplateSection(), ini);
    // The block holds "key=value" strings one after another, as WritePrivateProfileSection takes
    // them, so the template is copied in one call. An empty template writes nothing.
    if (seed[0] != 0)
        WritePrivateProfileSection(SectionName, seed.data(), ini);
}

void CUtilityFrame::SaveParts(bool content)
{
    SaveWindowKeys();
    if (content)
        SaveContentKeys();
}

void CUtilityFrame::SaveSettings(int number)
{
    // While the kind cannot save yet, the request is dropped and the stored keys stay.
    if (CanSave())
        CKindFrame::SaveSettings(m_shape.FixedSection ? 0 : number);
}

void CUtilityFrame::SaveAndClose(int number)
{
    if (CanSave()) {
        CKindFrame::SaveAndClose(m_shape.FixedSection ? 0 : number);
        return;
    }
    // The window must still close when it cannot save, so saving on close is switched off before
    // CloseFrame.
    SaveOnClose = false;
    CloseFrame();
}

void CUtilityFrame::WriteSettings(bool closing)
{
    // A fixed section keeps its other keys as the last layout save wrote
    // them, unless the kind writes all of them on a close.
    SaveParts(!closing || !m_shape.FixedSection || CloseSavesContent());
}

void CUtilityFrame::WriteClosedSettings()
{
    if (!CanSave())
        return;
    // The next new window of the kind starts from this one (a fixed section
    // is its own template).
    CloseBlocked = true;
    // CloseBlocked is set around the writing so that a close arriving meanwhile is ignored, and it
    // must be cleared again afterwards or the frame could not be closed.
    SaveParts(CloseSavesContent());
    CloseBlocked = false;
}
