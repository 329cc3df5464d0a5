#include "FrontEnd/Manager/framework/controls/QelStatusBar.h"

#include "Platform/Gui/WinGdi.h"

void CQelStatusBar::SetPaneIcon(int pane, HICON icon)
{
    if (pane >= 0 && pane < kMaxPanes)
        m_icons[static_cast<std::size_t>(pane)] = icon;
}

HICON CQelStatusBar::GetPaneIcon(int pane) const
{
    return pane >= 0 && pane < kMaxPanes ? m_icons[static_cast<std::size_t>(pane)] : nullptr;
}

void CQelStatusBar::DrawPaneIcon(CDC& dc, int pane, const CRect& rect) const
{
    const HICON icon = GetPaneIcon(pane);
    if (icon == nullptr)
        return;
    const int x = rect.left + (rect.Width() - kIconSize) / 2;
    const int y = rect.top + (rect.Height() - kIconSize) / 2;
    DrawIconEx(dc.GetSafeHdc(), x, y, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
}
