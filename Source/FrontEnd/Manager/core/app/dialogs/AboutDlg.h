// CAboutDlg: the about box (command 57664): the product title and version,
// the maker's notices and web page, the program's icon and artwork.
#pragma once

#include "FrontEnd/Manager/core/app/dialogs/AboutDlgIds.h"
#include "FrontEnd/Manager/framework/QelHyperLink.h"
#include "Platform/Gui/Dialog.h"

class CGlobal;

class CAboutDlg : public CDialog {
public:
    enum { IDD = IDD_ABOUTBOX };
    static constexpr LPCTSTR MakerUrl = _T("https://www.velmora.example/");
    // Where the program's icon is drawn, in pixels of the client area.
    static constexpr int IconX = 9, IconY = 9;

    explicit CAboutDlg(const CGlobal& global, CWnd* pParent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    const CGlobal& m_global;
    CQelHyperLink m_link;
    HICON m_icon = nullptr;
};

// Runs the about box with every other window disabled.
void ShowAboutBox(CGlobal& global);
