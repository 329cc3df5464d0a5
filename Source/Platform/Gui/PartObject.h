// The object a wrapper hands out for a window that is part of its control
// and that the program did not create: a list's header and label edit, a
// tree's label edit, a sheet's tab control.
#pragma once

#include "Platform/Gui/Wnd.h"

namespace qel::gui::detail {

// The window's own object when it has one of class T (the program
// subclassed it); else the wrapper's spare object, which only carries the
// handle. The spare is never attached: attached, it would keep the
// program from subclassing the window later, and its destruction would
// destroy the window. Null for no window.
template <typename T> T* OwnObjectOrCarrier(HWND hwnd, T& carrier)
{
    if (hwnd == nullptr)
        return nullptr;
    if (T* own = dynamic_cast<T*>(CWnd::FromHandlePermanent(hwnd)))
        return own;
    carrier.m_hWnd = hwnd;
    return &carrier;
}

// Lets a spare object go of the handle it carried, before the wrapper that
// owns it is destroyed.
inline void ReleaseCarrier(CWnd& carrier) { carrier.m_hWnd = nullptr; }

} // namespace qel::gui::detail
