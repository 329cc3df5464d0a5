// The main window's start-up continuation, its caption and the start-up
// accelerators.
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"

#include "FrontEnd/Manager/core/app/startup/BrandResources.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyTable.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinUser.h"

#include <vector>

namespace {

constexpr UINT DelayedTitleId = 2636;
constexpr UINT DemoTitleId = 2606;
constexpr WORD AltRCommand = 18;
constexpr WORD ToggleFilterCommand = 32880;

} // namespace

// The folder is stored first because RegisterForUpdates picks the log file by it; null counts as
// empty. The result tells whether the client listener opened, now or in an earlier call.
bool CMainFrame::StartUp(LPCTSTR logFolder)
{
    StartUpLogFolder = logFolder != nullptr ? CString(logFolder) : CString();
    RegisterForUpdates();
    return StartedUp;
}

void CMainFrame::RegisterForUpdates()
{
    if (StartedUp)
        return;
    SetWindowTitle(CString());
    if (!m_global.OpenClientListener())
        return;
    // Set only once the listener is open, so a failed start can be tried again, while a later call
    // cannot start a second login.
    StartedUp = true;
    BuildBaseAccelerators();
    m_global.Cache.LoadSymInfo();
    m_global.LoadCountryCode();
    if (StartUpLogFolder.IsEmpty())
        m_global.OpenLogManagerFile();
    else
        m_global.OpenLogFile(StartUpLogFolder);
    m_global.StartLogin();
    SetTimer(RefreshTimer, m_global.RefreshPeriod, nullptr);
    SetTimer(SecondTimer, 1000, nullptr);
    SetTimer(PingTimer, PingTimerMs, nullptr);
    SetTimer(HubTimer, HubTimerMs, nullptr);
}

// Runs before each rebuild and at shut-down; a second call in a row finds both members null and
// does nothing.
void CMainFrame::DestroyBaseAccelerators()
{
    // Taken out of the hot key table while that is still the program's.
    if (m_baseTable != nullptr && CHotKeyTable::Instance() == m_baseTable)
        m_baseTable->SetBaseAccelerators({});
    m_baseTable = nullptr;
    if (BaseAccelerators == nullptr)
        return;
    // Another table put in its place stays; only the handle about to be destroyed is dropped from
    // the frame.
    if (m_hAccelTable == BaseAccelerators)
        m_hAccelTable = nullptr;
    DestroyAcceleratorTable(BaseAccelerators);
    BaseAccelerators = nullptr;
}

// Alt+R is always an entry; the toggle key joins it only if its stored code is not 0. The modifier
// is a sum of 1 for Shift, 2 for Ctrl and 4 for Alt: code 70 with modifier 3 gives Shift+Ctrl+F.
void CMainFrame::BuildBaseAccelerators()
{
    DestroyBaseAccelerators();
    ToggleKeyCode = static_cast<WORD>(GetPrivateProfileInt(_T("Dravon"), _T("ToggleHKCode"), 0, m_global.LastStateIni));
    ToggleKeyModifier = static_cast<WORD>(GetPrivateProfileInt(_T("Dravon"), _T("ToggleHKModifier"), 0, m_global.LastStateIni));
    std::vector<ACCEL> entries;
    entries.push_back({static_cast<BYTE>(FVIRTKEY | FALT | FNOINVERT), static_cast<WORD>('R'), AltRCommand});
    if (ToggleKeyCode != 0) {
        BYTE flags = FVIRTKEY | FNOINVERT;
        if (ToggleKeyModifier & 1)
            flags |= FSHIFT;
        if (ToggleKeyModifier & 2)
            flags |= FCONTROL;
        if (ToggleKeyModifier & 4)
            flags |= FALT;
        entries.push_back({flags, ToggleKeyCode, ToggleFilterCommand});
    }
    BaseAccelerators = CreateAcceleratorTable(entries.data(), static_cast<int>(entries.size()));
    m_hAccelTable = BaseAccelerators;
    if (CHotKeyTable* table = CHotKeyTable::Instance()) {
        // Remembered so that DestroyBaseAccelerators clears the entries only from the table that
        // received them.
        m_baseTable = table;
        table->SetBaseAccelerators(entries);
    }
}

// Joins label, delayed and demo texts, title and product in that order: label "Desk" and title
// "Main" with neither flag set give "Desk - Main - " and the product. Before the window exists
// only the title is stored.
void CMainFrame::SetWindowTitle(const CString& title)
{
    m_windowTitle = title;
    CString caption;
    if (!m_global.Settings.TitleLabel.IsEmpty())
        caption += m_global.Settings.TitleLabel + _T(" - ");
    if (m_global.MarketDataDelayed)
        caption += LoadResString(DelayedTitleId);
    if (m_global.DemoFlag)
        caption += LoadResString(DemoTitleId);
    caption += title + _T(" - ");
    caption += m_global.ProductTitle.IsEmpty() ? GetProductTitle() : m_global.ProductTitle;
    if (GetSafeHwnd() != nullptr)
        SetWindowText(caption);
}
