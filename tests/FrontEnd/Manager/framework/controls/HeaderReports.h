// The header's mouse reports to its view, as the skinned header posts them:
// WM_COMMAND with the header's id and the event in the high word (0x204
// right button down, 0x200 move, 0x8204 up), the point in the header's
// client co-ordinates; and the window rectangle of the frame they move.
#pragma once

#include "Platform/Gui/Wnd.h"

namespace qel::test {

class HeaderReports {
public:
    HeaderReports(CWnd& view, const CWnd& header, CWnd& frame)
        : m_view(view), m_id(static_cast<WORD>(header.GetDlgCtrlID())), m_frame(frame)
    {
    }
    void operator()(WORD event, int x, int y) const
    {
        m_view.SendMessage(WM_COMMAND, MAKEWPARAM(m_id, event), MAKELPARAM(x, y));
    }
    CRect FrameRect() const
    {
        CRect r;
        m_frame.GetWindowRect(&r);
        return r;
    }

private:
    CWnd& m_view;
    WORD m_id;
    CWnd& m_frame;
};

} // namespace qel::test
