#include "FrontEnd/Manager/framework/BaseFrame.h"

#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "Platform/Core/WindowToken.h"
#include "Platform/Gui/Document.h"

#include <utility>

namespace {
std::function<void(CBaseFrame*)>& RemoveHook()
{
    static std::function<void(CBaseFrame*)> hook;
    return hook;
}
} // namespace

CBaseFrame::CBaseFrame(int kind) : WindowKind(kind), m_token(qel::NextWindowToken()) {}

CBaseFrame::~CBaseFrame()
{
    if (RemoveHook())
        RemoveHook()(this);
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
    document->SetTitle(title);
    UpdateCaption();
}
