// A list window's first row painted off the screen, for the tests of the
// windows over trading/listkit's CSwListView: the row drawn onto a bitmap of
// the list's kind by the view's own row painting, and the ink on it.
#pragma once

#include "FrontEnd/Manager/trading/listkit/SwListView.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/ListCtrl.h"

namespace swtest {

class CPaintedRow {
public:
    explicit CPaintedRow(CSwListView& view)
    {
        CListCtrl& list = view.GetListCtrl();
        if (!list.GetItemRect(0, &m_row, LVIR_BOUNDS))
            return;
        {
            CClientDC screen(&list);
            if (!m_bitmap.CreateCompatibleBitmap(&screen, m_row.right + 10, m_row.bottom + 10))
                return;
        }
        if (!m_surface.CreateCompatibleDC(nullptr))
            return;
        m_old = m_surface.SelectObject(&m_bitmap);
        NMLVCUSTOMDRAW draw{};
        draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        draw.nmcd.hdc = m_surface.GetSafeHdc();
        view.DrawRow(list, &draw);
        m_painted = true;
    }
    ~CPaintedRow()
    {
        if (m_old != nullptr)
            m_surface.SelectObject(m_old);
    }
    CPaintedRow(const CPaintedRow&) = delete;
    CPaintedRow& operator=(const CPaintedRow&) = delete;

    bool Painted() const { return m_painted; }
    // The pixels other than `ground` from x offset `from` up to `to` of the
    // row, its bottom grid line left out.
    int Ink(int from, int to, COLORREF ground)
    {
        int n = 0;
        for (int y = m_row.top; y < m_row.bottom - 1; ++y)
            for (int x = m_row.left + from; x < m_row.left + to; ++x)
                n += m_surface.GetPixel(x, y) != ground ? 1 : 0;
        return n;
    }

private:
    CRect m_row;
    CBitmap m_bitmap;
    CDC m_surface;
    CBitmap* m_old = nullptr;
    bool m_painted = false;
};

} // namespace swtest
