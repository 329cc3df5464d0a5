// CProgressWnd: a small top-most pop-up with a caption, a text area of a
// few lines and a progress bar, shown while a long operation runs on the
// user-interface thread. The caption shows the title and the percentage
// reached ("Progress [25%]"), changed only when the percentage changes.
// PeekAndPump keeps the program responsive and, when asked, cancels on
// Escape; a modal window disables the main window until it goes, whichever
// way it goes.
#pragma once

#include "FrontEnd/Manager/framework/controls/SkinControls.h"
#include "FrontEnd/Manager/framework/grid/GridFormat.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/Wnd.h"

#include <type_traits>

class CProgressWnd : public CWnd {
public:
    static constexpr UINT kTextId = 11;
    static constexpr UINT kBarId = 12;
    static constexpr UINT kCancelCommand = 10;

    CProgressWnd();
    CProgressWnd(CWnd* pParent, LPCTSTR pszTitle, BOOL bSmooth = FALSE);
    ~CProgressWnd() override;

    BOOL Create(CWnd* pParent, LPCTSTR pszTitle, BOOL bSmooth = FALSE);
    BOOL GoModal(LPCTSTR pszTitle = nullptr, BOOL bSmooth = FALSE);
    BOOL DestroyWindow() override;

    void SetRange(int nLower, int nUpper, int nStep = 1);
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    int StepIt();
    int SetStep(int nStep);
    // Shows the text as it is, whatever its length.
    void SetText(LPCTSTR text);
    // Shows a text formatted from a literal format whose conversions the
    // compiler checks against the arguments.
    template <typename... Args> void SetTextFormat(qel::grid::CGridFormat<std::type_identity_t<Args>...> format,
        const Args&... args)
    {
        CString text;
        text.Format(format.Get(), args...);
        SetText(text);
    }
    // Room for `lines` lines of text and a bar `width` wide.
    void SetWindowSize(int lines, int width);
    void Clear();
    void Hide();
    void Show();
    void PeekAndPump(BOOL bCancelOnESCkey = TRUE);

    bool Cancelled() const { return m_bCancelled; }
    bool IsModal() const { return m_bModal; }
    int GetPos() const { return m_nPrevPos; }
    CQelProgressCtrl& Bar() { return m_wndProgress; }
    CStatic& TextArea() { return m_Text; }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnCancel();
    // However the window goes (a close, a destroy from outside), a modal
    // window gives the main window back.
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void EndModal();

    CQelProgressCtrl m_wndProgress;
    bool m_bCancelled = false;
    bool m_bModal = false;
    int m_nPrevPos = 0;
    int m_nPrevPercent = 0;
    int m_nStep = 1;
    int m_nMaxValue = 100;
    int m_nMinValue = 0;
    int m_nNumTextLines = 4;
    CStatic m_Text;
    CString m_strTitle;
    CString m_strCancelLabel;
    CFont m_font;
};
