/*
 * Shows execution reports in a dialog that is either modal with one report or modeless with a
 * stack of them. OnInitDialog pushes the constructor's text through AddReport, and later calls
 * push more on top. OK, Cancel and the close box all end in CloseReport, which ends the modal
 * dialog or pops one report, destroying the window after the last. PostNcDestroy then unlinks and
 * deletes the modeless object, so that one must live on the heap.
 */
#include "FrontEnd/Manager/core/app/dialogs/ExeReportDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/framework/QelTheme.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <ctime>

QEL_USE_RESOURCES(ExeReportDialogs);

BEGIN_MESSAGE_MAP(CExeReportDlg, CDialog)
    ON_WM_CTLCOLOR()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CExeReportDlg::CExeReportDlg(CWnd* parent, const CString& message, const CString& orderText, const CString& caption,
                             int iconId, TCHAR side, COLORREF colour, bool multiReport)
    : CDialog(IDD, parent), m_parent(parent), m_message(message), m_firstReport(orderText), m_caption(caption),
      m_iconId(iconId), m_side(side), m_colour(colour), m_orderColour(SideColour(side)), m_multiReport(multiReport)
{
    // With colour -1 the brush keeps no handle, and OnCtlColor tests that handle to choose between
    // this background and the theme's.
    if (colour != static_cast<COLORREF>(-1))
        m_background.CreateSolidBrush(colour);
}

CExeReportDlg::~CExeReportDlg() = default;

// Letters share colours in pairs, so 'B' and 'M' both give the blue; any other value, 0 included,
// falls to the light grey.
COLORREF CExeReportDlg::SideColour(TCHAR side)
{
    switch (side) {
    case _T('B'):
    case _T('M'): return RGB(88, 184, 254);
    case _T('E'):
    case _T('T'): return RGB(255, 80, 255);
    case _T('P'):
    case _T('S'): return RGB(255, 72, 72);
    default: return RGB(230, 230, 230);
    }
}

BOOL CExeReportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow(m_parent);
    SetDlgItemText(IDC_EXEREPORT_MESSAGE, m_message);
    CWnd* order = GetDlgItem(IDC_EXEREPORT_ORDER);
    // The bold font is a copy of the control's own with only the weight changed. It is a member
    // because the control goes on using the handle without owning it.
    if (order != nullptr && order->GetFont() != nullptr) {
        LOGFONT font{};
        order->GetFont()->GetObject(sizeof font, &font);
        font.lfWeight = FW_BOLD;
        m_boldFont.CreateFontIndirect(&font);
        order->SetFont(&m_boldFont);
    }
    // The window exists by now, so this call also fills in the caption and the order text.
    AddReport(m_firstReport);
    SendDlgItemMessage(IDC_EXEREPORT_ICON, STM_SETICON,
                       reinterpret_cast<WPARAM>(::LoadIcon(nullptr, MAKEINTRESOURCE(m_iconId))), 0);
    CWnd* message = GetDlgItem(IDC_EXEREPORT_MESSAGE);
    if (m_firstReport.IsEmpty() && order != nullptr && message != nullptr) {
        // The message takes the order text's room as well.
        CRect messageRect, orderRect;
        message->GetWindowRect(&messageRect);
        order->GetWindowRect(&orderRect);
        // GetWindowRect gives screen coordinates, while MoveWindow on a child expects those of the
        // parent's client area.
        ScreenToClient(&messageRect);
        ScreenToClient(&orderRect);
        messageRect.right = orderRect.right;
        messageRect.bottom = orderRect.bottom;
        message->MoveWindow(&messageRect);
        order->ShowWindow(SW_HIDE);
    }
    // FALSE tells the dialog manager not to set the default keyboard focus.
    return FALSE;
}

void CExeReportDlg::AddReport(const CString& text)
{
    const CGlobal* global = CGlobal::Instance();
    __time64_t now = _time64(nullptr);
    // The stamp follows the global object's clock with both offsets added; without a global object
    // it is the plain system time.
    if (global != nullptr)
        now = global->Now() + global->ServerTimeDelta + global->TimeZoneOffset;
    const std::time_t seconds = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    const CString digits(stamp);
    CString caption;
    caption.Format(_T("%s (%s %s)"), m_caption.GetString(), ToDateDisplayGui(digits).GetString(),
                   ToTimeDisplayGui(digits).GetString());
    // Captions and texts are pushed together, so the same index in both vectors is the same
    // report. This happens even without a window; only the display below needs one.
    m_captions.push_back(caption);
    m_reports.push_back(text);
    if (GetSafeHwnd() != nullptr) {
        SetWindowText(caption);
        SetDlgItemText(IDC_EXEREPORT_ORDER, text);
    }
}

// With reports A and B, the first call drops B, shows A and returns true; the second drops A and
// returns false, leaving the window's text as it was. An empty stack also returns false.
bool CExeReportDlg::PopReport()
{
    if (!m_captions.empty())
        m_captions.pop_back();
    if (!m_captions.empty() && GetSafeHwnd() != nullptr)
        SetWindowText(m_captions.back());
    if (m_reports.empty())
        return false;
    m_reports.pop_back();
    if (m_reports.empty())
        return false;
    if (GetSafeHwnd() != nullptr)
        SetDlgItemText(IDC_EXEREPORT_ORDER, m_reports.back());
    return true;
}

// EndDialog fits only the modal loop. In the modeless case DestroyWindow ends in `delete this`, so
// nothing may touch the object after it.
void CExeReportDlg::CloseReport(int result)
{
    if (!m_multiReport) {
        EndDialog(result);
        return;
    }
    if (!PopReport())
        DestroyWindow();
}

void CExeReportDlg::OnOK()
{
    CloseReport(IDOK);
}

void CExeReportDlg::OnCancel()
{
    CloseReport(IDCANCEL);
}

void CExeReportDlg::OnClose()
{
    CloseReport(IDCANCEL);
}

// A modal dialog belongs to its caller and returns early here. For a modeless one the global
// pointers go first, and the delete must stay the last statement.
void CExeReportDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    if (!m_multiReport)
        return;
    if (CGlobal* global = CGlobal::Instance()) {
        auto& list = global->ExeReportDlgs;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        // The pointer may already name another report window, so it is cleared only when it names
        // this one.
        if (global->ExeReportDlg == this)
            global->ExeReportDlg = nullptr;
    }
    delete this;
}

HBRUSH CExeReportDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const bool background = m_background.GetSafeHandle() != nullptr;
    if (nCtlColor == CTLCOLOR_DLG && background)
        return m_background;
    if (nCtlColor == CTLCOLOR_STATIC) {
        // The theme sets its colours first, so that the side colour and the transparent mode set
        // after it stand.
        HBRUSH brush = QelCtlColor(pDC, pWnd, nCtlColor);
        if (pWnd != nullptr && pWnd->GetDlgCtrlID() == IDC_EXEREPORT_ORDER)
            pDC->SetTextColor(m_orderColour);
        if (background) {
            // Transparent mode keeps the text from painting its own box over the caller's
            // background.
            pDC->SetBkMode(TRANSPARENT);
            return m_background;
        }
        return brush;
    }
    return QelCtlColor(pDC, pWnd, nCtlColor);
}
