// Printing: the print set-up a printer DC is made from, the CPrintInfo of a
// print job, and print preview.
//
// A printer DC paints on the toolkit's printer (QPrinter): on a named
// printer of the system, or into a PDF file when the set-up (or the
// DOCINFO's lpszOutput) names one. Coordinates are printer pixels at the
// printer's resolution (GetDeviceCaps LOGPIXELSX/HORZRES/VERTRES tell them),
// as on Windows. A preview DC paints the same pages into images at screen
// resolution instead.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/WinGdi.h"

#include <functional>
#include <vector>

class CPrintDialog;
class CView;
class QImage;

namespace qel::gui {

// What the print dialogs choose and a printer DC is made from.
struct PrinterSetup {
    CString printerName;   // empty: the system's default printer
    CString outputFile;    // not empty: write the job to this PDF file
    bool landscape = false;
    int copies = 1;
};
// The program's current set-up (the print set-up dialog changes it).
PrinterSetup& CurrentPrinterSetup();
// The printers the system offers, the default first; empty without any.
std::vector<CString> AvailablePrinters();
// A printer DC (delete it with DeleteDC); null when the printer is not there
// and no output file is named.
HDC CreatePrinterDC(const PrinterSetup& setup);
// A DC whose pages become images (width x height pixels at 96 dots per
// inch, the page of the set-up's paper at screen resolution).
HDC CreatePreviewDC(const PrinterSetup& setup);
// The pages a preview DC has finished (EndPage), oldest first.
std::vector<QImage> PreviewPages(HDC previewDc);

// Tests look at a preview without a person: while a sink is set,
// CView::OnFilePrintPreview hands it the pages instead of showing them.
using PreviewSink = std::function<void(const std::vector<QImage>& pages)>;
void SetPreviewSink(PreviewSink sink);

} // namespace qel::gui

// The state of one print job, from the view's OnPreparePrinting to its
// OnEndPrinting. Pages are numbered from 1.
class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    UINT GetFromPage() const { return m_nFromPage ? m_nFromPage : m_nMinPage; }
    UINT GetToPage() const { return m_nToPage ? m_nToPage : m_nMaxPage; }
    UINT GetOffsetPage() const { return m_nOffsetPage; }

    CPrintDialog* m_pPD;          // the print dialog of the job, when one ran
    BOOL m_bDirect;               // print without asking
    BOOL m_bPreview;
    BOOL m_bContinuePrinting;     // OnPrepareDC clears it to end an open-ended job
    UINT m_nCurPage;
    UINT m_nNumPreviewPages;
    CString m_strPageDesc;
    LPVOID m_lpUserData;
    CRect m_rectDraw;             // the page's printable area, device units
    int m_nJobNumber;

    UINT m_nMinPage;
    UINT m_nMaxPage;
    UINT m_nFromPage;             // 0: from the first page
    UINT m_nToPage;               // 0: to the last page
    UINT m_nOffsetPage;
    qel::gui::PrinterSetup m_setup;
};
