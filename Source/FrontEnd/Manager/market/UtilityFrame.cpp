#include "FrontEnd/Manager/market/UtilityFrame.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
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

IMPLEMENT_DYNAMIC(CUtilityFrame, CBaseFrame)

BEGIN_MESSAGE_MAP(CUtilityFrame, CBaseFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_WM_LBUTTONDBLCLK()
    ON_COMMAND(utility::MenuBarCommand, &CUtilityFrame::OnMenuBar)
    ON_UPDATE_COMMAND_UI(utility::MenuBarCommand, &CUtilityFrame::OnUpdateMenuBar)
    ON_UPDATE_COMMAND_UI_RANGE(SC_SIZE, SC_RESTORE, &CUtilityFrame::OnUpdateSystemCommand)
    ON_COMMAND(utility::FocusWindowCommand, &CUtilityFrame::OnSwitchToFocusWindow)
END_MESSAGE_MAP()

namespace {
CString LastStateIni()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->LastStateIni : CString();
}
} // namespace

CUtilityFrame::CUtilityFrame(const UtilityShape& shape) : CBaseFrame(shape.Kind), m_shape(shape)
{
    WindowKind = shape.Kind;
    IndicatorPane = shape.MailPane;
    LinkBoxShown = shape.LinkBox;
    TickMask = 0;
    int number = 0;
    if (CGlobal* global = CGlobal::Instance()) {
        FirstOfKind = global->CountWindowsOfKind(shape.Kind) == 0;
        if (!shape.FixedSection)
            if (const int* counter = global->KindCounter(shape.Kind))
                number = *counter;
    }
    SectionName = NumberedSection(number);
}

CUtilityFrame::~CUtilityFrame() = default;

CString CUtilityFrame::TemplateSection() const { return NumberedSection(0); }

CString CUtilityFrame::NumberedSection(int number) const
{
    CString section;
    section.Format(_T("%s-%d"), m_shape.SectionPrefix, m_shape.FixedSection ? 0 : number);
    return section;
}

// ------------------------------------------------------------- creation

BOOL CUtilityFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    m_takePlace = TakeSavedPlace(*this, cs, m_shape.Width, m_shape.Height, FirstOfKind || m_shape.AlwaysPlace, m_place);
    ReadFrameBars(*this, LastStateIni(), false, true, m_shape.MenuByDefault);
    return CBaseFrame::PreCreateWindow(cs);
}

int CUtilityFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The size asked for (and the place where it is taken), then the
    // caption away when hidden.
    ApplyRequestedPlace(*this, m_takePlace, m_place);

    std::vector<UINT> panes{0};
    if (!SingleStatusPane()) {
        for (UINT id : OwnStatusPanes())
            panes.push_back(id);
        panes.push_back(utility::MailIndicator);
    }
    if (!StatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, utility::StatusBarId)
        || !StatusBar.SetIndicators(panes.data(), static_cast<int>(panes.size())))
        return -1;
    if (!CreateKindBars())
        return -1;
    if (!ShowMenu)
        OnMenuBar();
    UINT id = 0, style = 0;
    int width = 0;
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

void CUtilityFrame::OnMenuBar()
{
    ToggleFrameMenu(*this, m_shape.MenuId);
    // The loaded menu is the frame's default menu from now on; a removed
    // one is forgotten.
    CMenu* menu = GetMenu();
    m_hMenuDefault = menu != nullptr ? menu->GetSafeHmenu() : nullptr;
}

void CUtilityFrame::OnUpdateMenuBar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetMenu() != nullptr); }

void CUtilityFrame::OnUpdateSystemCommand(CCmdUI* pCmdUI) { UpdateSystemCommand(*this, pCmdUI); }

void CUtilityFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    const UINT command = nID & 0xFFF0;
    if ((command == SC_MINIMIZE || command == SC_MAXIMIZE) && !IsIconic() && !IsZoomed())
        SaveWindowPos();
    CBaseFrame::OnSysCommand(nID, lParam);
}

void CUtilityFrame::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    OpenMessengerFromPane(*this, point, m_shape.MailPane);
    CBaseFrame::OnLButtonDblClk(nFlags, point);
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
    StatusBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    StatusBar.UpdateWindow();
}

CWnd* CUtilityFrame::HotKeyTarget() const { return GetActiveView(); }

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
    int id = static_cast<int>(command);
    if (table->InSecondaryRange(id))
        id -= CHotKeyTable::SecondaryOffset;
    else if (!table->InPrimaryRange(id))
        return false;
    const CHotKeyRow* row = table->GetRowById(id);
    if (row == nullptr || row->Kind != CHotKeyRow::SpecialKind || RunWindowAction(row->Action))
        return true;
    if (CGlobal* global = CGlobal::Instance())
        global->ExecuteFrameCommand(row->Action, this);
    return true;
}

// ------------------------------------------------------- saving and closing

void CUtilityFrame::SaveWindowPos()
{
    SaveWindowPlace(*this, m_shape.FixedSection ? SectionName.GetString() : TemplateSection().GetString());
}

void CUtilityFrame::WriteWindowBarKeys()
{
    const CString ini = LastStateIni();
    WriteFrameBars(*this, SectionName, ini);
    CString value;
    value.Format(_T("%d"), Topmost ? 1 : 0);
    WriteProfileValue(SectionName, _T("Topmost"), value, ini);
    value.Format(_T("%d"), TabStop ? 1 : 0);
    WriteProfileValue(SectionName, _T("Tabstop"), value, ini);
    if (GetSafeHwnd() != nullptr && !IsIconic() && !IsZoomed())
        SaveWindowPlace(*this, SectionName);
}

void CUtilityFrame::DeleteObsoleteBarKeys()
{
    const CString ini = LastStateIni();
    for (LPCTSTR key : {_T("ShowTitle"), _T("ShowMenu"), _T("ShowTool"), _T("ShowStatus")})
        WritePrivateProfileString(SectionName, key, nullptr, ini);
}

void CUtilityFrame::SaveParts(bool content)
{
    SaveWindowKeys();
    if (content)
        SaveContentKeys();
}

void CUtilityFrame::SaveSettings(int number)
{
    if (!CanSave())
        return;
    SectionName = NumberedSection(number);
    SaveParts(true);
}

void CUtilityFrame::SaveAndClose(int number)
{
    CloseBlocked = true;
    if (CanSave()) {
        SectionName = NumberedSection(number);
        // A fixed section keeps its other keys as the last layout save
        // wrote them.
        SaveParts(!m_shape.FixedSection);
    }
    CloseBlocked = false;
    SaveOnClose = false;
    CloseFrame();
}

void CUtilityFrame::CloseFrame()
{
    SaveOnClose = false;
    if (GetSafeHwnd() != nullptr)
        SendMessage(WM_CLOSE);
}

void CUtilityFrame::OnClose()
{
    if (CloseBlocked)
        return;
    if (SaveOnClose && CanSave()) {
        CloseBlocked = true;
        if (m_shape.FixedSection) {
            SaveParts(false);
        } else {
            // The next new window of the kind starts from this one.
            SectionName = TemplateSection();
            SaveParts(CloseSavesContent());
        }
        CloseBlocked = false;
    }
    SaveOnClose = false;
    CBaseFrame::OnClose();
}
