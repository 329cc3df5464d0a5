// CBannerBar: the bar along the top of the main window that shows the
// product banner on the brand's banner colour. It owns the one banner bitmap it
// shows; loading the banner again (each station configuration applied after
// a login) replaces it.
#pragma once

#include "Platform/Gui/ControlBar.h"
#include "Platform/Gui/GdiObject.h"

class CBannerBar : public CDialogBar {
public:
    static constexpr UINT TemplateId = 139;
    static constexpr UINT BarId = 139;
    static constexpr UINT PictureId = 1080;

    CBannerBar();
    ~CBannerBar() override;

    // Creates the bar from its template, docked at the top, and loads the
    // banner.
    BOOL CreateBar(CWnd* parent, bool alternate);
    // Loads the brand's banner bitmap (the alternate one with `alternate`)
    // from the resource module into the picture, freeing the one shown so
    // far.
    void LoadBanner(bool alternate);
    HBITMAP Bitmap() const { return m_bitmap; }

    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

protected:
    DECLARE_MESSAGE_MAP()

private:
    CBrush m_brush;
    HBITMAP m_bitmap = nullptr;
};
