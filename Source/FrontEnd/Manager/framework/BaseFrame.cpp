/*
 * Gives each frame its identity and its icons, and undoes its ties to the rest of the program when
 * it goes. The constructor draws a sequence number and a token and loads the focus icon; the
 * kind's icons wait until the window is created. The destructor runs the remove hook first, then
 * frees the icons and gives up the link target. Titles go through the document, and the caption is
 * composed from there.
 */
#include "FrontEnd/Manager/framework/BaseFrame.h"

#include "FrontEnd/Manager/framework/FrameBehaviour.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "Platform/Core/WindowToken.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"

#include <utility>

QEL_USE_RESOURCES(KindIcons); // the kinds' icons and the focus icon

namespace {
std::function<void(CBaseFrame*)>& RemoveHook()
{
    // A local static is built on first use, so the hook can be set or tested at whatever point the
    // program starts using frames. It stays empty until SetRemoveHook, hence the test in the
    // destructor.
    static std::function<void(CBaseFrame*)> hook;
    return hook;
}
} // namespace

namespace {

int& SequenceCounter()
{
    static int counter = 0;
    return counter;
}

constexpr int FocusIconId = 318;

struct KindIcon {
    int kind;
    int icon;
};
// Most ids are those of the kinds' document templates.
constexpr KindIcon KindIcons[] = {
    {101, 376}, {102, 416}, {104, 251}, {105, 366}, {106, 482}, {107, 252}, {108, 255}, {109, 256},
    {111, 137}, {112, 136}, {116, 253}, {120, 362}, {122, 361}, {123, 373}, {124, 377}, {125, 254},
    {126, 201}, {129, 382}, {131, 129}, {132, 511}, {133, 296}, {134, 307}, {135, 301}, {136, 343},
    {137, 352}, {138, 415}, {139, 808}, {141, 448}, {142, 487}, {143, 490}, {145, 518}, {146, 566},
    {150, 841}, {152, 641}, {153, 2308}, {156, 375}, {158, 695}, {161, 526}, {162, 573}, {163, 644},
    {164, 705}, {166, 864}, {171, 902}, {173, 734}, {174, 2401},
};

// Null when the module has no such icon: the window then shows the
// framework's.
HICON LoadOwnedIcon(int id, int sizeMetric)
{
    if (id == 0)
        return nullptr;
    const int size = GetSystemMetrics(sizeMetric);
    // Loaded without LR_SHARED, so the caller owns the handle and must pass it to DestroyIcon.
    return static_cast<HICON>(
        ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

} // namespace

IMPLEMENT_DYNCREATE(CBaseFrame, CFrameWnd)

CBaseFrame::CBaseFrame(int kind)
    : WindowKind(kind), SequenceNumber(SequenceCounter()++), m_token(qel::NextWindowToken())
{
    FocusIcon = LoadOwnedIcon(FocusIconId, SM_CXSMICON);
}

CBaseFrame::~CBaseFrame()
{
    // The derived parts of the frame are already destroyed here, so a virtual call made by the
    // hook reaches the bodies of CBaseFrame.
    if (RemoveHook())
        RemoveHook()(this);
    for (HICON icon : {SmallIcon, LargeIcon, FocusIcon})
        if (icon != nullptr)
            ::DestroyIcon(icon);
    CFrameBehaviourHost& host = FrameBehaviourHost();
    // Compared first, so that the link target of another frame stays in place.
    if (host.LinkTargetFrame() == this)
        host.SetLinkTarget(nullptr);
    m_linkColorDlg.reset();
    // The status bar and the texts go with the members.
}

int CBaseFrame::GetKindIconId() const
{
    for (const KindIcon& row : KindIcons)
        if (row.kind == WindowKind)
            return row.icon;
    return 0;
}

void CBaseFrame::LoadKindIcons()
{
    // The kind is known by now; a frame made again keeps no old icons.
    for (HICON* icon : {&SmallIcon, &LargeIcon}) {
        if (*icon != nullptr)
            ::DestroyIcon(*icon);
        *icon = nullptr;
    }
    SmallIcon = LoadOwnedIcon(GetKindIconId(), SM_CXSMICON);
    LargeIcon = LoadOwnedIcon(GetKindIconId(), SM_CXICON);
}

void CBaseFrame::ReplaceIcons(int iconId)
{
    HICON small = LoadOwnedIcon(iconId, SM_CXSMICON);
    HICON large = LoadOwnedIcon(iconId, SM_CXICON);
    for (auto [held, loaded] : {std::pair<HICON*, HICON>{&SmallIcon, small}, {&LargeIcon, large}}) {
        // Each size is replaced on its own: when only the small icon loads, the large one held so
        // far stays.
        if (loaded == nullptr)
            continue;
        if (*held != nullptr)
            ::DestroyIcon(*held);
        *held = loaded;
    }
    // OnCreate calls LoadKindIcons, which replaces whatever is held, so icons set before the
    // window exists do not last.
    if (GetSafeHwnd() == nullptr)
        return;
    if (LargeIcon != nullptr)
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LargeIcon));
    UpdateIcon();
}

BOOL CBaseFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // CW_USEDEFAULT is negative and so counts as no request. OnCreate compares the recorded size
    // with the actual one.
    if (cs.cx > 0 && cs.cy > 0) {
        RequestedWidth = cs.cx;
        RequestedHeight = cs.cy;
        SizeRequested = true;
    }
    return CFrameWnd::PreCreateWindow(cs);
}

void CBaseFrame::SetRemoveHook(std::function<void(CBaseFrame*)> hook)
{
    RemoveHook() = std::move(hook);
}

void CBaseFrame::ClearFocusWindow()
{
    FocusWindow = false;
    UpdateIcon();
}

void CBaseFrame::BringToFrontFlash()
{
    ReallySetForegroundWindow(this);
    if (GetSafeHwnd() != nullptr)
        SetTimer(HighlightTimer, HighlightMs, nullptr);
}

void CBaseFrame::SetWindowTitle(const CString& title)
{
    CDocument* document = GetActiveDocument();
    if (document == nullptr)
        return;
    // The title must be in the document first, because UpdateCaption reads it from there.
    document->SetTitle(title);
    UpdateCaption();
}
