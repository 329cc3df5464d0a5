// The objects a wrapper hands out for what its control made: a window that
// is part of the control and that the program did not create (a list's
// header and label edit, a tree's label edit, a sheet's tab control), and
// drag images.
#pragma once

#include "Platform/Gui/ImageList.h"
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

// A drag image a control made (its CREATEDRAGIMAGE message), in an object of
// its own that the caller deletes; null when the control made none.
inline CImageList* NewDragImage(LRESULT made)
{
    const auto list = reinterpret_cast<HIMAGELIST>(made);
    if (list == nullptr)
        return nullptr;
    auto* image = new CImageList;
    image->Attach(list);
    return image;
}

} // namespace qel::gui::detail
