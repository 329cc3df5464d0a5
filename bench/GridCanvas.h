// A memory DC of a grid's client size, with the grid's default font chosen:
// the benchmarks paint a grid on it through CGridCtrl::OnDraw.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "Platform/Gui/Dc.h"

namespace qel::bench {

struct CGridCanvas {
    explicit CGridCanvas(CGridCtrl& grid) : screen(&grid)
    {
        grid.GetClientRect(&client);
        memory.CreateCompatibleDC(&screen);
        bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
        old = memory.SelectObject(&bitmap);
        memory.SelectObject(grid.GetDefaultCell(FALSE, FALSE)->GetFontObject());
    }
    ~CGridCanvas() { memory.SelectObject(old); }
    CGridCanvas(const CGridCanvas&) = delete;
    CGridCanvas& operator=(const CGridCanvas&) = delete;

    CClientDC screen;
    CDC memory;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    CRect client;
};

} // namespace qel::bench
