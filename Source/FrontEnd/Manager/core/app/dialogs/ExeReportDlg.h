// CExeReportDlg: the execution report, an icon, a message line and an order
// or trade text on the caller's background colour, the order text in the
// colour of its side.
//
// Modeless, it keeps a stack of reports (AddReport): the newest shows, OK
// shows the one before it, and the window closes with the last one; it then
// takes itself out of the global object's lists and deletes itself. Modal,
// it shows one report and OK ends it.
#pragma once

#include "FrontEnd/Manager/core/app/dialogs/ExeReportDlgIds.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

#include <vector>

class CExeReportDlg : public CDialog {
public:
    enum { IDD = IDD_EXE_REPORT };

    // `colour` -1: the standard dialog colours. `side`: the order's side
    // letter ('B', 'S', ...) or 0.
    CExeReportDlg(CWnd* parent, const CString& message, const CString& orderText, const CString& caption, int iconId,
                  TCHAR side, COLORREF colour, bool multiReport);
    ~CExeReportDlg() override;

    // Pushes a report: the caption with the server's date and time, the
    // text shown.
    void AddReport(const CString& text);
    // Drops the shown report and shows the one before it; false when none is
    // left.
    bool PopReport();

    // The order text colour of a side letter.
    static COLORREF SideColour(TCHAR side);

    const CString& Message() const { return m_message; }
    // The order text and caption it was opened with.
    const CString& OrderText() const { return m_firstReport; }
    const CString& Caption() const { return m_caption; }
    const std::vector<CString>& Captions() const { return m_captions; }
    const std::vector<CString>& Reports() const { return m_reports; }
    int IconId() const { return m_iconId; }
    COLORREF Colour() const { return m_colour; }
    COLORREF OrderTextColour() const { return m_orderColour; }
    bool IsMultiReport() const { return m_multiReport; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    afx_msg void OnClose();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void CloseReport(int result);

    CWnd* m_parent;
    CString m_message;
    CString m_firstReport;
    CString m_caption;
    int m_iconId;
    TCHAR m_side;
    COLORREF m_colour;
    COLORREF m_orderColour;
    bool m_multiReport;
    CBrush m_background;
    CFont m_boldFont;
    std::vector<CString> m_captions;
    std::vector<CString> m_reports;
};
