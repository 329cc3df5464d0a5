/*
 * Shows the time in one of two child controls that both exist for the view's whole life and both
 * receive the settings, so switching between them only swaps which is visible and enabled. Values
 * travel from the ini section into the members by LoadSettings, from the members into the controls
 * by ApplySettings, and back to the ini by WriteSettings. The settings dialog works on copies and
 * changes the members only on OK. LoadSettings must run before the first ApplySettings, and both
 * depend on the frame and on the controls made in OnCreate.
 */
#include "FrontEnd/Manager/market/clock/ClockView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/market/clock/ClockFrame.h"
#include "FrontEnd/Manager/market/clock/ClockSettings.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/LocaleInfo.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <cstdlib>
#include <cwchar>
#include <ctime>

namespace {
// Both controls share this id, so they have to be reached through their members and not looked up
// by id.
constexpr UINT ControlId = 0xFFFF;

CString Ini()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->LastStateIni : CString();
}

int ScreenDpi()
{
    CClientDC dc(nullptr);
    const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
    // The fallback of 96 keeps later divisions by the dpi away from zero.
    return dpi > 0 ? dpi : 96;
}

// "%d %d %d"; the components missing are 0, an empty value black.
COLORREF ReadColour(const CString& section, LPCTSTR key, LPCTSTR fallback, const CString& ini)
{
    TCHAR buffer[64] = {};
    ReadProfileValue(section, key, fallback, buffer, 64, ini);
    int r = 0, g = 0, b = 0;
    std::swscanf(buffer, L"%d %d %d", &r, &g, &b);
    // Each component is cut to its low byte, not clamped: a stored 300 becomes 44.
    return RGB(r & 0xFF, g & 0xFF, b & 0xFF);
}

void WriteColour(const CString& section, LPCTSTR key, COLORREF colour, const CString& ini)
{
    CString text;
    text.Format(_T("%d %d %d"), GetRValue(colour), GetGValue(colour), GetBValue(colour));
    WriteProfileValue(section, key, text, ini);
}

void WriteInt(const CString& section, LPCTSTR key, int value, const CString& ini)
{
    CString text;
    text.Format(_T("%d"), value);
    WriteProfileValue(section, key, text, ini);
}

CString LocaleTimeFormat()
{
    TCHAR format[80] = {};
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, format, 80) == 0)
        return CString();
    return format;
}
} // namespace

IMPLEMENT_DYNCREATE(CClockView, CFormView)

BEGIN_MESSAGE_MAP(CClockView, CFormView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
    ON_COMMAND(clockwindow::SettingsCommand, &CClockView::OnSettingsCommand)
END_MESSAGE_MAP()

CClockView::CClockView() : CFormView(clockwindow::FormId) {}

CClockView::~CClockView() = default;

CClockFrame* CClockView::Frame() const { return dynamic_cast<CClockFrame*>(GetParentFrame()); }

// Returns a reference to the one shared function object, so assigning to the result replaces the
// source for every later call.
std::function<CString()>& CClockView::TimeFormatSource()
{
    static std::function<CString()> source = LocaleTimeFormat;
    return source;
}

bool CClockView::LocaleUses24Hour()
{
    const std::function<CString()>& source = TimeFormatSource();
    // The search is case-sensitive: "HH:mm:ss" counts as 24-hour, "h:mm:ss tt" does not. An empty
    // function object, or a format that could not be read, gives false.
    return source && source().Find(_T('H')) >= 0;
}

__int64 CClockView::TimeOffset()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->ServerTimeDelta + global->TimeZoneOffset : 0;
}

int CClockView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 from here makes the creation of the window fail.
    if (CFormView::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    if (!DigitalClock.Create(_T(""), WS_CHILD | WS_VISIBLE | SS_CENTER, client, this, ControlId))
        return -1;
    if (!AnalogueClock.Create(_T(""), WS_CHILD | WS_VISIBLE, client, this, ControlId))
        return -1;
    AnalogueClock.SetRealTime(TRUE);
    return 0;
}

void CClockView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    ShowScrollBar(SB_BOTH, FALSE);
    // A size message can arrive before the controls have windows, hence the check. The hidden
    // control is resized too, so it already fits when it is shown.
    for (CWnd* control : {static_cast<CWnd*>(&DigitalClock), static_cast<CWnd*>(&AnalogueClock)})
        if (control->GetSafeHwnd() != nullptr)
            control->MoveWindow(0, 0, cx, cy);
}

void CClockView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    CClockFrame* frame = Frame();
    if (frame == nullptr)
        return;
    const CGlobal* global = CGlobal::Instance();
    frame->SetWindowTitle(global != nullptr ? global->CmdLine.m_strPid : CString());
    // From here on the frame can pass time changes and save requests to this view.
    frame->View = this;
    frame->HideStatusBarWhenOff();
    frame->RecalcLayout();
    LoadSettings();
    ApplySettings();
}

void CClockView::LoadSettings()
{
    CClockFrame* frame = Frame();
    if (frame == nullptr)
        return;
    const CString ini = Ini();
    const CString& section = frame->SectionName;
    Digital = GetPrivateProfileInt(section, _T("Digital"), 1, ini) != 0;
    ShowSeconds = GetPrivateProfileInt(section, _T("ShowSecs"), 1, ini) != 0;
    // The locale decides only while the key is missing; once WriteSettings has stored a value,
    // that value wins.
    Hour24 = GetPrivateProfileInt(section, _T("24Hour"), LocaleUses24Hour() ? 1 : 0, ini) != 0;
    ServerTime = GetPrivateProfileInt(section, _T("ServerTime"), 0, ini) != 0;
    // A frame not opened from a layout keeps the TabStop and Topmost values it already has.
    if (frame->OpenedFromLayout) {
        frame->TabStop = GetPrivateProfileInt(section, _T("Tabstop"), 0, ini) != 0;
        frame->Topmost = GetPrivateProfileInt(section, _T("Topmost"), 0, ini) != 0;
        frame->ApplyTopmost();
    }
    // These fallback texts repeat DefaultBack and DefaultText from the header, so the two places
    // must be changed together.
    BackColour = ReadColour(section, _T("SkinBackColor"), _T("24 24 24"), ini);
    TextColour = ReadColour(section, _T("SkinForeColor"), _T("88 184 254"), ini);
    TCHAR face[33] = {};
    ReadProfileValue(section, _T("SkinFontName"), DefaultFontName, face, 33, ini);
    const int size = static_cast<int>(GetPrivateProfileInt(section, _T("SkinFontSize"), DefaultFontSize, ini));
    auto font = std::make_unique<CFont>();
    bool made = false;
    if (face[0] != 0 && size > 0) {
        LOGFONT lf{};
        // Points to pixels, negative for character height: 24 points at 96 dpi give -32, at 120
        // dpi -40. WriteSettings does the reverse.
        lf.lfHeight = -MulDiv(size, ScreenDpi(), 72);
        lf.lfWeight = GetPrivateProfileInt(section, _T("SkinFontBold"), 0, ini) != 0 ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = GetPrivateProfileInt(section, _T("SkinFontItalic"), 0, ini) != 0 ? TRUE : FALSE;
        // Copies at most 31 characters; the zeroed structure supplies the terminator.
        std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        made = font->CreateFontIndirect(&lf) != FALSE;
    }
    // Reached for an empty face name, a size of zero or less, or a failed creation. Font can still
    // end up null here, so its users check it.
    if (!made) {
        // The application's default font.
        CGlobal* global = CGlobal::Instance();
        font = global != nullptr ? qel::settings::CopyFont(global->Font) : nullptr;
    }
    Font = std::move(font);
}

// Refreshes the offset alone, leaving fonts, colours and flags as they are, and redraws at once so
// that the new time does not wait for the next tick.
void CClockView::ApplyTimeOffset()
{
    m_offset = TimeOffset();
    DigitalClock.SetTimeDelta(CTimeSpan(m_offset));
    AnalogueClock.SetTimeDelta(CTimeSpan(m_offset));
    if (DigitalClock.GetSafeHwnd() != nullptr)
        DigitalClock.RedrawTime();
    if (AnalogueClock.GetSafeHwnd() != nullptr)
        AnalogueClock.Invalidate(TRUE);
}

void CClockView::ApplySettings()
{
    m_offset = TimeOffset();
    // With no font the digital control keeps the one it already has.
    if (Font != nullptr) {
        LOGFONT lf{};
        Font->GetLogFont(&lf);
        DigitalClock.SetFontIndirect(&lf);
    }
    DigitalClock.SetShowSeconds(ShowSeconds);
    DigitalClock.Set24Hours(Hour24);
    DigitalClock.SetServerTime(ServerTime);
    DigitalClock.SetTimeDelta(CTimeSpan(m_offset));
    DigitalClock.SetBkgndColor(BackColour);
    DigitalClock.SetTextColor(TextColour);
    // Started after all of its values are set, and only when its window exists.
    if (DigitalClock.GetSafeHwnd() != nullptr)
        DigitalClock.Start();

    AnalogueClock.SetTimeDelta(CTimeSpan(m_offset));
    AnalogueClock.SetServerTime(ServerTime);
    AnalogueClock.SetShowSeconds(ShowSeconds);
    AnalogueClock.SetBackgroundColor(BackColour);
    AnalogueClock.SetHourMinutesHandColor(TextColour);

    if (DigitalClock.GetSafeHwnd() != nullptr && AnalogueClock.GetSafeHwnd() != nullptr) {
        // The control not in use is disabled as well as hidden, so it cannot take input or focus.
        DigitalClock.ShowWindow(Digital ? SW_SHOW : SW_HIDE);
        DigitalClock.EnableWindow(Digital);
        AnalogueClock.ShowWindow(Digital ? SW_HIDE : SW_SHOW);
        AnalogueClock.EnableWindow(!Digital);
    }
}

void CClockView::WriteSettings()
{
    CClockFrame* frame = Frame();
    if (frame == nullptr)
        return;
    const CString ini = Ini();
    const CString& section = frame->SectionName;
    WriteInt(section, _T("Digital"), Digital ? 1 : 0, ini);
    WriteInt(section, _T("ShowSecs"), ShowSeconds ? 1 : 0, ini);
    WriteInt(section, _T("24Hour"), Hour24 ? 1 : 0, ini);
    WriteInt(section, _T("ServerTime"), ServerTime ? 1 : 0, ini);
    WriteColour(section, _T("SkinBackColor"), BackColour, ini);
    WriteColour(section, _T("SkinForeColor"), TextColour, ini);
    // With no font the zeroed structure is written, giving size 0, which sends the next
    // LoadSettings to the application's default font.
    LOGFONT lf{};
    if (Font != nullptr)
        Font->GetLogFont(&lf);
    WriteProfileValue(section, _T("SkinFontName"), lf.lfFaceName, ini);
    // The stored height is negative, so the sign is dropped: -32 at 96 dpi gives -24, saved as 24.
    WriteInt(section, _T("SkinFontSize"), std::abs(MulDiv(72, lf.lfHeight, ScreenDpi())), ini);
    // Only a weight of exactly 700 is stored as bold; a font of weight 600 or 800 comes back as
    // normal.
    WriteInt(section, _T("SkinFontBold"), lf.lfWeight == FW_BOLD ? 1 : 0, ini);
    WriteInt(section, _T("SkinFontItalic"), lf.lfItalic != 0 ? 1 : 0, ini);
}

// ------------------------------------------------------------- the mouse

void CClockView::OnRButtonDown(UINT, CPoint point)
{
    // The drag works in screen coordinates because client coordinates shift as the window itself
    // moves under the mouse.
    ClientToScreen(&point);
    m_drag.Press(*this, GetParentFrame(), point);
}

void CClockView::OnMouseMove(UINT nFlags, CPoint point)
{
    ClientToScreen(&point);
    if (!m_drag.Move(point))
        CFormView::OnMouseMove(nFlags, point);
}

void CClockView::OnRButtonUp(UINT, CPoint point)
{
    ClientToScreen(&point);
    // A true result means the press ended as a click and not as a drag, so the menu opens.
    if (m_drag.Release(point))
        ShowWindowMenu(clockwindow::MenuId, point, GetParentFrame(), TPM_RIGHTBUTTON);
}

// ------------------------------------------------------------- commands

BOOL CClockView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // lParam is 0 for menu and accelerator commands, while a control's notification carries its
    // window handle. The frame's hot keys see the command first, and the base call then still
    // routes it to the message map.
    if (CClockFrame* frame = Frame(); frame != nullptr && lParam == 0)
        frame->RunHotKeyCommand(LOWORD(wParam));
    return CFormView::OnCommand(wParam, lParam);
}

void CClockView::OnSettingsCommand() { EditSettings(); }

void CClockView::EditSettings()
{
    CGlobal* global = CGlobal::Instance();
    CClockFrame* frame = Frame();
    if (global == nullptr || frame == nullptr)
        return;
    CClockSettings dialog;
    dialog.Digital = Digital;
    dialog.ShowSeconds = ShowSeconds;
    dialog.Hour24 = Hour24;
    dialog.ServerTime = ServerTime;
    dialog.BackColour = BackColour;
    dialog.TextColour = TextColour;
    // A separate copy, so the dialog can replace its font without touching the one in use if the
    // user cancels.
    dialog.DialogFont = qel::settings::CopyFont(Font.get());
    if (global->DoModalDialog(&dialog, true) != IDOK)
        return;
    Digital = dialog.Digital;
    ShowSeconds = dialog.ShowSeconds;
    Hour24 = dialog.Hour24;
    ServerTime = dialog.ServerTime;
    BackColour = dialog.BackColour;
    TextColour = dialog.TextColour;
    // Without a font from the dialog the present one stays.
    if (dialog.DialogFont != nullptr)
        Font = std::move(dialog.DialogFont);
    // The controls are updated before the frame is told to save.
    ApplySettings();
    frame->SaveSettings(0);
}
