/*
 * Gives window kinds without classes of their own a plain working frame that remembers its place.
 * The constructor takes the kind from PendingFrameKind and the number from that kind's counter, so
 * both have to be set before a template creates the frame. From them it forms the section name,
 * under which OnCreate looks up the placement and SaveSettings stores it, the latter possibly
 * under a new number. RegisterStandInTemplates supplies the templates for kinds that have none
 * yet.
 */
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "FrontEnd/Manager/core/app/windows/WindowOpeners.h"
#include "FrontEnd/Manager/framework/BaseDoc.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/View.h"
#include "Platform/Gui/WinApp.h"

#include <cstdio>

namespace {

// The empty client of a stand-in window.
class CStandInView : public CView {
    DECLARE_DYNCREATE(CStandInView)
public:
    void OnDraw(CDC* pDC) override
    {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, RGB(0x2D, 0x2D, 0x2D));
    }
};
IMPLEMENT_DYNCREATE(CStandInView, CView)

// A section name part of the kind's name when the kind keeps no prefix.
CString NamePart(int kind)
{
    CString name;
    const CString full = GetWindowKindName(kind);
    // Keeps ASCII letters and digits only, so a name such as "Order Log (2)" would become
    // "OrderLog2", without spaces or brackets in the section name.
    for (int i = 0; i < full.GetLength(); ++i)
        if (const TCHAR c = full[i]; (c >= _T('A') && c <= _T('Z')) || (c >= _T('a') && c <= _T('z')) || (c >= _T('0') && c <= _T('9')))
            name += c;
    return name;
}

} // namespace

// Templates create the frame through its runtime class, without arguments, which is why the
// constructor reads its kind and number from the global object.
IMPLEMENT_DYNCREATE(CStandInFrame, CBaseFrame)

BEGIN_MESSAGE_MAP(CStandInFrame, CBaseFrame)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CString CStandInFrame::SectionFor(const CGlobal& global, int kind, int number)
{
    // The special cases come before the kind's general prefix, and the kind's name is the last
    // resort. Prefix "NotifLog" with number 2 gives "NotifLog-2".
    CString prefix;
    if (kind == 104 && global.PendingMarketWatch)
        prefix = _T("MarketWatch");
    else if (kind == 143)
        prefix = _T("NotifLog");
    else if (kind == KindTradingMonitor && !global.PendingMonitorSection.IsEmpty()) {
        // "SingleMonitor-0", "TradingMonitor-2": the caller's whole name.
        return global.PendingMonitorSection;
    } else
        prefix = GetWindowKindPrefix(kind);
    if (prefix.IsEmpty())
        prefix = NamePart(kind);
    CString section;
    section.Format(_T("%s-%d"), prefix.GetString(), number);
    return section;
}

CStandInFrame::CStandInFrame()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    WindowKind = global->PendingFrameKind;
    // A kind without a counter gets number 0.
    const int* counter = global->KindCounter(WindowKind);
    SectionName = SectionFor(*global, WindowKind, counter != nullptr ? *counter : 0);
    // Cut at the last dash, so that a dash inside the prefix is kept: "SingleMonitor-0" leaves
    // "SingleMonitor", to which SaveSettings can add another number.
    m_prefixSection = SectionName.Left(SectionName.ReverseFind(_T('-')));
}

int CStandInFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base class goes first, and its failure is passed on, which makes the window's creation
    // fail.
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetIcon(::LoadIcon(nullptr, IDI_APPLICATION), TRUE);
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr || SectionName.IsEmpty())
        return 0;
    const CString placement = GetPrivateProfileString(SectionName, PlacementKey, _T(""), global->LastStateIni);
    int left = 0, top = 0, right = 0, bottom = 0;
    // All four numbers must be read and span a real area. "100 80 520 360" places the window at
    // 100, 80 with a size of 420 by 280; a missing or malformed entry gets the default size and
    // leaves the position alone.
    if (std::swscanf(placement.GetString(), L"%d %d %d %d", &left, &top, &right, &bottom) == 4 && right > left
        && bottom > top)
        SetWindowPos(nullptr, left, top, right - left, bottom - top, SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(nullptr, 0, 0, DefaultWidth, DefaultHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    return 0;
}

void CStandInFrame::SaveSettings(int number)
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr || GetSafeHwnd() == nullptr)
        return;
    // Kinds without numbered sections keep the one they took.
    if (!GetWindowKindPrefix(WindowKind).IsEmpty() || WindowKind == KindTradingMonitor) {
        // The number may differ from the one the window opened with: prefix "TradingMonitor" and
        // number 3 give "TradingMonitor-3", and SectionName follows, so later reads and writes use
        // the new section.
        CString section;
        section.Format(_T("%s-%d"), m_prefixSection.GetString(), number);
        SectionName = section;
    }
    // The rectangle of a minimised or maximised window is not its normal place, so nothing is
    // written and the section keeps what it holds.
    if (IsIconic() || IsZoomed())
        return;
    CRect rect;
    GetWindowRect(&rect);
    CString placement;
    placement.Format(_T("%d %d %d %d"), rect.left, rect.top, rect.right, rect.bottom);
    WritePrivateProfileString(SectionName, PlacementKey, placement, global->LastStateIni);
}

void CStandInFrame::OnUpdateFrameTitle(BOOL)
{
    SetWindowText(GetWindowKindName(WindowKind == 143 ? 143 : WindowKind));
}

void RegisterStandInTemplates(CWinApp& app, CGlobal& global)
{
    for (const auto& [kind, templateId] : WindowKindTemplates()) {
        // Templates registered earlier win, and a second call adds none twice.
        if (global.WindowTemplates.count(kind) != 0)
            continue;
        CDocTemplate* docTemplate = MakeWindowTemplate(kind, templateId);
        app.AddDocTemplate(docTemplate);
        // The map holds the same pointer the application was given, not a second template.
        global.WindowTemplates[kind] = docTemplate;
    }
}

CDocTemplate* MakeStandInTemplate(UINT templateId)
{
    return new CMultiDocTemplate(templateId, RUNTIME_CLASS(CBaseDoc), RUNTIME_CLASS(CStandInFrame),
                                 RUNTIME_CLASS(CStandInView));
}
