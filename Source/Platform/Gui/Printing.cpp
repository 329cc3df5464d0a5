// Printer and preview DCs over QPrinter and images, the print job calls, and
// the view's print loop.
#include "Platform/Gui/Printing.h"

#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/detail/ToolkitText.h"
#include "Platform/Gui/View.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/detail/WindowHost.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace qel::gui::detail;

namespace {


// The pages of a job on a surface: a printer, or images for a preview.
class PageDevice : public Surface::DeviceOwner {
public:
    // The three calls that answer bool report whether painting can go on; the GDI calls further
    // down turn false into SP_ERROR.
    virtual bool Begin(Surface& s, const CString& docName, const CString& output) = 0;
    virtual bool NextPage(Surface& s) = 0;
    virtual void PageDone() {}
    virtual bool Finish(Surface& s) = 0;
    virtual void Abort(Surface& s) = 0;

    // A page can be open only within a document. StartDoc sets all three fields afresh; EndDoc and
    // AbortDoc clear inDoc.
    bool inDoc = false;
    bool pageOpen = false;
    int pagesStarted = 0;
};

// Pages on a QPrinter, which the object owns so that the printer lives as long as the surface that
// paints on it.
class PrinterDevice : public PageDevice {
public:
    explicit PrinterDevice(const qel::gui::PrinterSetup& setup) : printer(QPrinter::HighResolution)
    {
        // An empty name leaves QPrinter on the printer it chose itself.
        if (!setup.printerName.IsEmpty())
            printer.setPrinterName(ToQString(setup.printerName));
        if (!setup.outputFile.IsEmpty())
            UseFile(setup.outputFile);
        printer.setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        // A count of zero or less prints one copy.
        printer.setCopyCount(std::max(1, setup.copies));
    }

    void UseFile(const CString& file)
    {
        // QPrinter takes its format, file and document name before painting begins, so this runs
        // from the constructor or at the head of Begin, ahead of the painter.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(qel::ToNativePath(file)));
    }

    bool Begin(Surface& s, const CString& docName, const CString& output) override
    {
        // A file named by the DOCINFO replaces the one from the set-up; an empty one leaves the
        // set-up's choice in force.
        if (!output.IsEmpty())
            UseFile(output);
        if (!docName.IsEmpty())
            printer.setDocName(ToQString(docName));
        return s.Painter().isActive();
    }
    bool NextPage(Surface&) override { return printer.newPage(); }
    bool Finish(Surface& s) override
    {
        // Ending the painter completes the output, so the printer's state is read only afterwards,
        // when a late failure can show.
        s.EndPainter();
        return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
    }
    void Abort(Surface& s) override
    {
        // The abort comes first: ending the painter on a printer that is still active would
        // complete the job.
        printer.abort();
        s.EndPainter();
    }

    QPrinter printer;
};

// Pages as images: one working image is painted on again and again, and a copy of it is kept at
// the end of each page.
class PreviewDevice : public PageDevice {
public:
    explicit PreviewDevice(QSize size) : current(size, QImage::Format_RGB32) { current.fill(Qt::white); }

    bool Begin(Surface& s, const CString&, const CString&) override
    {
        // A second job on the same DC starts without the pages of the one before.
        pages.clear();
        current.fill(Qt::white);
        return s.Painter().isActive();
    }
    bool NextPage(Surface& s) override
    {
        // The painter must let go of the image before it is wiped for the next page; asking for
        // the painter again then shows whether painting can resume.
        s.EndPainter();
        current.fill(Qt::white);
        return s.Painter().isActive();
    }
    // A deep copy, because NextPage wipes the working image.
    void PageDone() override { pages.push_back(current.copy()); }
    bool Finish(Surface& s) override
    {
        s.EndPainter();
        return true;
    }
    // The pages finished before the abort stay in the list, and PreviewPages still returns them.
    void Abort(Surface& s) override { s.EndPainter(); }

    QImage current;
    std::vector<QImage> pages;
};

// Finds the page device behind a DC. The answer is null for a DC of another kind, one without a
// surface, or one whose surface has an owner that is no PageDevice.
PageDevice* PagesOf(HDC hdc, DcState** state = nullptr)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || dc->kind != DcState::KindDevice || !dc->surface)
        return nullptr;
    // Set before the cast below, so callers must test the returned pointer and not the state.
    if (state)
        *state = dc;
    return dynamic_cast<PageDevice*>(dc->surface->owner.get());
}

// Shared by all DCs and raised by StartDoc, so the first job is number 1 and a started job differs
// from an error, which callers test with <= 0.
int g_jobNumber = 0;

// An empty function means that no sink is set; OnFilePrintPreview tests for that.
qel::gui::PreviewSink& Sink()
{
    static qel::gui::PreviewSink sink;
    return sink;
}

// The paper's printable area at 96 dots per inch.
QSize PreviewPageSize(const qel::gui::PrinterSetup& setup)
{
    // The paper is Letter whatever the printer; only the orientation comes from the set-up. 8.5 x
    // 11 inches at 96 dots are 816 x 1056 pixels, and margins of 12.7 mm take 48 on each side,
    // which leaves 720 x 960 upright and 960 x 720 in landscape.
    QPageLayout layout(QPageSize(QPageSize::Letter),
        setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(12.7, 12.7, 12.7, 12.7),
        QPageLayout::Millimeter);
    return layout.paintRectPixels(96).size();
}

// Shows the pages one below another in a modal dialog and returns when it is closed. The widgets
// belong to the dialog through their parents and go with it.
void ShowPreviewWindow(const std::vector<QImage>& pages, const CString& title)
{
    QDialog dialog;
    dialog.setWindowTitle(ToQString(title.IsEmpty() ? CString(L"Print Preview") : title + L" - Print Preview"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* area = new QScrollArea(&dialog);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    for (const QImage& page : pages) {
        auto* label = new QLabel(content);
        label->setPixmap(QPixmap::fromImage(page));
        label->setFrameShape(QFrame::Box);
        column->addWidget(label);
    }
    // The scroll area takes ownership of the content and sizes it from its layout at this point,
    // so the labels have to be in place already.
    area->setWidget(content);
    layout->addWidget(area);
    dialog.resize(900, 700);
    dialog.exec();
}

} // namespace

// --------------------------------------------------------------- set-up
namespace qel::gui {

// One set-up for the whole program, handed out by reference. Jobs copy it into their CPrintInfo,
// so a later change does not reach a job that is already prepared.
PrinterSetup& CurrentPrinterSetup()
{
    static PrinterSetup setup;
    return setup;
}

std::vector<CString> AvailablePrinters()
{
    EnsureToolkit();
    std::vector<CString> names;
    const QString preferred = QPrinterInfo::defaultPrinterName();
    // The default goes in first and the loop skips it, so it is not listed twice: with B as the
    // default of A, B and C the result is B, A, C.
    if (!preferred.isEmpty())
        names.push_back(FromQString(preferred));
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        if (name != preferred)
            names.push_back(FromQString(name));
    return names;
}

HDC CreatePrinterDC(const PrinterSetup& setup)
{
    EnsureToolkit();
    // Only a job for a real printer needs one to exist; writing to a file works on a system
    // without printers.
    if (setup.outputFile.IsEmpty()) {
        const std::vector<CString> printers = AvailablePrinters();
        if (printers.empty())
            return nullptr;
        // The name must match a listed printer exactly. An empty name passes and means the
        // default.
        if (!setup.printerName.IsEmpty()
            && std::find(printers.begin(), printers.end(), setup.printerName) == printers.end())
            return nullptr;
    }
    auto device = std::make_unique<PrinterDevice>(setup);
    QPrinter& printer = device->printer;
    const int dpi = printer.resolution();
    const QSize size = printer.pageLayout().paintRectPixels(dpi).size();
    HDC hdc = NewDeviceDc(&printer, size, dpi);
    // The surface takes over the device. Moving the unique_ptr does not move the QPrinter, so the
    // pointer given to NewDeviceDc stays valid. If no DC was made, the device is deleted on
    // return.
    if (DcState* dc = DcOf(hdc))
        dc->surface->owner = std::move(device);
    return hdc;
}

HDC CreatePreviewDC(const PrinterSetup& setup)
{
    EnsureToolkit();
    const QSize size = PreviewPageSize(setup);
    auto device = std::make_unique<PreviewDevice>(size);
    // The DC paints on the device's working image itself, so that image is refilled in place and
    // never replaced by another object.
    HDC hdc = NewDeviceDc(&device->current, size, 96);
    if (DcState* dc = DcOf(hdc))
        dc->surface->owner = std::move(device);
    return hdc;
}

std::vector<QImage> PreviewPages(HDC previewDc)
{
    // A DC that is not a preview gives an empty list, not an error. The result is a copy and
    // outlives the DC.
    auto* preview = dynamic_cast<PreviewDevice*>(PagesOf(previewDc));
    return preview ? preview->pages : std::vector<QImage>();
}

void SetPreviewSink(PreviewSink sink) { Sink() = std::move(sink); }

} // namespace qel::gui

// ------------------------------------------------------------------ GDI
HDC CreateDC(LPCTSTR lpszDriver, LPCTSTR lpszDevice, LPCTSTR lpszOutput, const void*)
{
    // The display DC of Windows ("DISPLAY") is a screen-compatible one here.
    if (lpszDriver && CString(lpszDriver).CompareNoCase(L"DISPLAY") == 0)
        return CreateCompatibleDC(nullptr);
    // Works on a copy: the device and output named here hold for this DC only and leave the
    // program's set-up as it was.
    qel::gui::PrinterSetup setup = qel::gui::CurrentPrinterSetup();
    if (lpszDevice && *lpszDevice)
        setup.printerName = lpszDevice;
    if (lpszOutput && *lpszOutput)
        setup.outputFile = lpszOutput;
    return qel::gui::CreatePrinterDC(setup);
}

int StartDoc(HDC hdc, const DOCINFO* lpdi)
{
    DcState* dc = nullptr;
    PageDevice* pages = PagesOf(hdc, &dc);
    // A DC runs one document at a time; a second StartDoc before EndDoc or AbortDoc is refused.
    if (pages == nullptr || pages->inDoc)
        return SP_ERROR;
    const CString name = lpdi && lpdi->lpszDocName ? CString(lpdi->lpszDocName) : CString();
    const CString output = lpdi && lpdi->lpszOutput ? CString(lpdi->lpszOutput) : CString();
    if (!pages->Begin(*dc->surface, name, output))
        return SP_ERROR;
    ++dc->version;
    // Set only once Begin has succeeded, so a failed start leaves the DC ready for another try.
    pages->inDoc = true;
    pages->pageOpen = false;
    pages->pagesStarted = 0;
    return ++g_jobNumber;
}

int StartPage(HDC hdc)
{
    DcState* dc = nullptr;
    PageDevice* pages = PagesOf(hdc, &dc);
    // The page before must have been closed with EndPage.
    if (pages == nullptr || !pages->inDoc || pages->pageOpen)
        return SP_ERROR;
    // The first page comes with the document; each later one is a new page.
    if (pages->pagesStarted > 0 && !pages->NextPage(*dc->surface))
        return SP_ERROR;
    ++dc->version;
    pages->pageOpen = true;
    ++pages->pagesStarted;
    return 1;
}

int EndPage(HDC hdc)
{
    PageDevice* pages = PagesOf(hdc);
    if (pages == nullptr || !pages->pageOpen)
        return SP_ERROR;
    // Only closes the page. The move to a new sheet waits for the next StartPage, so a job does
    // not end with a blank one: three pages call NextPage twice.
    pages->pageOpen = false;
    pages->PageDone();
    return 1;
}

int EndDoc(HDC hdc)
{
    DcState* dc = nullptr;
    PageDevice* pages = PagesOf(hdc, &dc);
    if (pages == nullptr || !pages->inDoc)
        return SP_ERROR;
    // A page left open is closed first, so that a preview keeps it too.
    if (pages->pageOpen)
        EndPage(hdc);
    // Cleared whether or not Finish succeeds; an AbortDoc after a failed EndDoc therefore answers
    // SP_ERROR.
    pages->inDoc = false;
    return pages->Finish(*dc->surface) ? 1 : SP_ERROR;
}

int AbortDoc(HDC hdc)
{
    DcState* dc = nullptr;
    PageDevice* pages = PagesOf(hdc, &dc);
    if (pages == nullptr || !pages->inDoc)
        return SP_ERROR;
    pages->Abort(*dc->surface);
    pages->inDoc = false;
    pages->pageOpen = false;
    return 1;
}

// ------------------------------------------------------------------ CDC
BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    HDC hdc = ::CreateDC(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData);
    if (hdc == nullptr)
        return FALSE;
    // Until it is attached nothing else owns the new handle, so it is deleted here.
    if (!Attach(hdc)) {
        ::DeleteDC(hdc);
        return FALSE;
    }
    // False for a display DC, which this call can also produce.
    m_bPrinting = GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER;
    return TRUE;
}

int CDC::StartDoc(LPDOCINFO lpDocInfo) { return ::StartDoc(m_hDC, lpDocInfo); }
int CDC::StartDoc(LPCTSTR lpszDocName)
{
    // No output is named, so a file from the set-up stays in force.
    DOCINFO di{sizeof(DOCINFO), lpszDocName, nullptr, nullptr, 0};
    return ::StartDoc(m_hDC, &di);
}
int CDC::StartPage() { return ::StartPage(m_hDC); }
int CDC::EndPage() { return ::EndPage(m_hDC); }
int CDC::EndDoc() { return ::EndDoc(m_hDC); }
int CDC::AbortDoc() { return ::AbortDoc(m_hDC); }

// ------------------------------------------------------------ CPrintInfo
CPrintInfo::CPrintInfo()
    : m_pPD(nullptr), m_bDirect(FALSE), m_bPreview(FALSE), m_bContinuePrinting(TRUE), m_nCurPage(1),
      m_nNumPreviewPages(0), m_lpUserData(nullptr), m_rectDraw(0, 0, 0, 0), m_nJobNumber(0), m_nMinPage(1),
      m_nMaxPage(0xFFFF), m_nFromPage(0), m_nToPage(0), m_nOffsetPage(0), m_setup(qel::gui::CurrentPrinterSetup())
{
    // Views set the print dialog's flags in OnPreparePrinting before it runs.
    m_pPD = new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION);
}

// The dialog is owned here, which is why a CPrintInfo cannot be copied.
CPrintInfo::~CPrintInfo() { delete m_pPD; }

// --------------------------------------------------------------- CView
BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

// Settles the set-up and page range before a DC exists. FALSE means no job, and the callers then
// stop without a message.
BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    if (pInfo == nullptr)
        return FALSE;
    // Preview and direct jobs take the current set-up; any other asks the
    // print dialog, with the job's page range.
    pInfo->m_setup = qel::gui::CurrentPrinterSetup();
    if (pInfo->m_bPreview || pInfo->m_bDirect || pInfo->m_pPD == nullptr)
        return TRUE;
    PRINTDLG& pd = pInfo->m_pPD->m_pd;
    // The dialog holds page numbers in 16 bits. Without the limit a last page of 70000 would wrap
    // to 4464; with it the dialog gets 65535.
    pd.nMinPage = static_cast<WORD>(std::min<UINT>(pInfo->GetMinPage(), 0xFFFF));
    pd.nMaxPage = static_cast<WORD>(std::min<UINT>(pInfo->GetMaxPage(), 0xFFFF));
    pd.nFromPage = static_cast<WORD>(pInfo->GetFromPage());
    pd.nToPage = static_cast<WORD>(std::min<UINT>(pInfo->GetToPage(), 0xFFFF));
    if (pInfo->m_pPD->DoModal() != IDOK)
        return FALSE;
    pInfo->m_setup = pInfo->m_pPD->m_setup;
    // Without a chosen range the from and to pages stay as the view left them, where 0 stands for
    // the first and last page.
    if (pInfo->m_pPD->PrintRange()) {
        pInfo->m_nFromPage = static_cast<UINT>(std::max(pInfo->m_pPD->GetFromPage(), 1));
        // The last page is not below the first: from 5 to 3 prints page 5 alone.
        pInfo->m_nToPage = static_cast<UINT>(std::max(pInfo->m_pPD->GetToPage(), pInfo->m_pPD->GetFromPage()));
    }
    return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
// Paper gets the same drawing as the screen unless a view overrides this.
void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

// Runs a whole job on a printer or preview DC: StartDoc, OnBeginPrinting, the pages,
// OnEndPrinting, then EndDoc or AbortDoc. If StartDoc fails, neither of the two view calls is
// made, so they stay paired.
BOOL CView::PrintOnDC(CDC* pDC, CPrintInfo* pInfo)
{
    CString title = GetDocument() ? GetDocument()->GetTitle() : CString();
    if (title.IsEmpty())
        GetWindowText(title);
    // Needed here because the callers attach a ready DC and do not go through CDC::CreateDC, which
    // sets the flag for printers.
    pDC->m_bPrinting = TRUE;
    if (pDC->StartDoc(title.GetString()) <= 0)
        return FALSE;
    OnBeginPrinting(pDC, pInfo);
    bool ok = true;
    // Read once, after OnBeginPrinting, so a view that counts its pages there can still set the
    // last one; a change made during the loop does not move this limit.
    const UINT last = pInfo->GetToPage();
    for (UINT page = pInfo->GetFromPage(); page <= last && ok; ++page) {
        pInfo->m_nCurPage = page;
        // An open-ended job (no last page) prints one page unless
        // OnPrepareDC keeps it going.
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || page == pInfo->GetFromPage();
        // Called for each page before StartPage, so a view can end the job without leaving an
        // empty page behind.
        OnPrepareDC(pDC, pInfo);
        // Ending this way is no failure: ok stays true and the pages so far are finished with
        // EndDoc.
        if (!pInfo->m_bContinuePrinting)
            break;
        if (pDC->StartPage() <= 0) {
            ok = false;
            break;
        }
        pInfo->m_rectDraw.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
        OnPrint(pDC, pInfo);
        if (pDC->EndPage() <= 0)
            ok = false;
        // The job stops after page 65535 even when a larger last page was set.
        if (page == 0xFFFF)
            break;
    }
    // Also reached after a failed page, so a view can free here what it made in OnBeginPrinting.
    OnEndPrinting(pDC, pInfo);
    if (ok)
        ok = pDC->EndDoc() > 0;
    else
        pDC->AbortDoc();
    return ok ? TRUE : FALSE;
}

void CView::OnFilePrint() { PrintJob(false); }

void CView::OnFilePrintDirect() { PrintJob(true); }

void CView::PrintJob(bool direct)
{
    CPrintInfo info;
    info.m_bDirect = direct ? TRUE : FALSE;
    if (!OnPreparePrinting(&info))
        return;
    CDC dc;
    // The set-up comes from the prepared job, so a printer picked in the dialog is the one used.
    if (!dc.Attach(qel::gui::CreatePrinterDC(info.m_setup))) {
        AfxMessageBox(L"No printer is available.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!PrintOnDC(&dc, &info))
        AfxMessageBox(L"The document could not be printed.", MB_OK | MB_ICONEXCLAMATION);
    dc.DeleteDC();
}

void CView::OnFilePrintPreview()
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!OnPreparePrinting(&info))
        return;
    CDC dc;
    if (!dc.Attach(qel::gui::CreatePreviewDC(info.m_setup)))
        return;
    // The result is not tested: after a failure the pages finished so far are shown.
    PrintOnDC(&dc, &info);
    // Fetched before DeleteDC, since they are looked up through the DC.
    const std::vector<QImage> pages = qel::gui::PreviewPages(dc);
    info.m_nNumPreviewPages = static_cast<UINT>(pages.size());
    dc.DeleteDC();
    if (Sink())
        Sink()(pages);
    else
        ShowPreviewWindow(pages, GetDocument() ? GetDocument()->GetTitle() : CString());
}
