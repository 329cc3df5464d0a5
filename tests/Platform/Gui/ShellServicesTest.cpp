// The clipboard, drag and drop, printing and sounds.
#include "GuiTest.h"

#include "Platform/Core/Paths.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/Printing.h"
#include "Platform/Gui/Sound.h"
#include "Platform/Gui/View.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// Adds nothing to GuiTest. A test that installs a drag driver or preview sink takes it out again
// itself, since those hooks hold references to the test's local variables.
class ShellTest : public GuiTest {};

// Copies the text while the block is locked, so the result outlives the handle. The block has to
// hold wide text ending in a zero. A lock that fails gives an empty string. The block is not freed
// here, so a caller that owns it still has to do that.
CString BlockText(HGLOBAL h)
{
    const auto* p = static_cast<const wchar_t*>(GlobalLock(h));
    CString s = p ? CString(p) : CString();
    GlobalUnlock(h);
    return s;
}

// The size counts the terminating zero, which BlockText relies on to find the end: "SPY" takes
// four characters, not three. The tests pass the block straight on to the clipboard or a data
// source and do not free it.
HGLOBAL TextBlock(const CString& text)
{
    return qel::GlobalFromBytes(text.GetString(), (static_cast<std::size_t>(text.GetLength()) + 1) * sizeof(TCHAR));
}

// The process id keeps test programs running side by side off each other's files. Within one
// process the same name gives the same path, so a test can call this again to remove its file. No
// file is created.
std::filesystem::path TempFile(const char* name)
{
    return std::filesystem::temp_directory_path() / (std::string("qel-shell-") + std::to_string(::getpid()) + "-" + name);
}

} // namespace

// ------------------------------------------------------------ clipboard
TEST_F(ShellTest, ClipboardTextRoundTripsInBothTextFormats)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)) << "the clipboard is open already";
    // Emptying drops earlier formats, so the checks below see just what this test puts there.
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL block = TextBlock(L"AAPL 10 @ 190.25 \x00e9");
    // Once this succeeds the system owns the block, which is why the test neither frees nor uses
    // it afterwards.
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    // CF_TEXT was not set by the test. The clipboard offers it by converting the Unicode text.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(qel::gui::GetClipboardText(), CString(L"AAPL 10 @ 190.25 \x00e9"));
    EXPECT_TRUE(qel::gui::ClipboardHoldsOwnData());

    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr) << "only while open";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(BlockText(GetClipboardData(CF_UNICODETEXT)), CString(L"AAPL 10 @ 190.25 \x00e9"));
    // The handle stays the clipboard's property: it is locked for reading and unlocked, but not
    // freed.
    HGLOBAL ansi = GetClipboardData(CF_TEXT);
    ASSERT_NE(ansi, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(ansi)), "AAPL 10 @ 190.25 \xe9"); // cp1252
    GlobalUnlock(ansi);
    // Zero starts the enumeration. The format that was really set has to come before the converted
    // ones.
    EXPECT_EQ(EnumClipboardFormats(0), static_cast<UINT>(CF_UNICODETEXT));
    CloseClipboard();
}

TEST_F(ShellTest, RegisteredFormatsKeepTheirBytesAndForeignTextIsNotOurs)
{
    const UINT format = RegisterClipboardFormat(L"QelSymbolList");
    // Registered formats have ids from 0xC000 up, clear of the predefined CF_ values.
    EXPECT_GE(format, 0xC000u);
    // Format names are compared without regard to case, so this must find the same id, while the
    // name reads back below as first spelled.
    EXPECT_EQ(RegisterClipboardFormat(L"qelsymbollist"), format);
    TCHAR name[32];
    EXPECT_EQ(GetClipboardFormatName(format, name, 32), 13);
    EXPECT_STREQ(name, L"QelSymbolList");

    // The zero bytes in the middle would cut the data short if it were handled as a string, so all
    // five bytes coming back shows a copy made by size.
    const char bytes[] = {1, 0, 2, 0, 'X'};
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(format, qel::GlobalFromBytes(bytes, sizeof bytes));
    CloseClipboard();
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL got = GetClipboardData(format);
    // Fatal on a mismatch, because the memcmp below would otherwise read past a shorter block.
    ASSERT_EQ(GlobalSize(got), sizeof bytes);
    EXPECT_EQ(std::memcmp(GlobalLock(got), bytes, sizeof bytes), 0);
    GlobalUnlock(got);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    CloseClipboard();

    // Text another program put there: readable, but not this program's.
    QGuiApplication::clipboard()->setText(QStringLiteral("from elsewhere"));
    EXPECT_FALSE(qel::gui::ClipboardHoldsOwnData());
    EXPECT_EQ(qel::gui::GetClipboardText(), CString(L"from elsewhere"));
    EXPECT_EQ(GetClipboardOwner(), nullptr);
}

TEST_F(ShellTest, DataSourceOnTheClipboardReadsBackThroughADataObjectWithoutLeaking)
{
    // Counted before the first block is made, so the comparison at the end covers the replaced
    // text, the block handed to the clipboard and the copy freed below.
    const std::size_t blocks = qel::GlobalBlockCount();
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_UNICODETEXT, TextBlock(L"first"));
    source->CacheGlobalData(CF_UNICODETEXT, TextBlock(L"MSFT\t100")); // replaces the first
    source->SetClipboard(); // the clipboard owns (and has deleted) the source

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(CF_UNICODETEXT));
    EXPECT_TRUE(data.IsInternal());
    // Unlike GetClipboardData, this hands over a block that the caller must free. Without the
    // GlobalFree below the final count would be off.
    HGLOBAL h = data.GetGlobalData(CF_UNICODETEXT);
    EXPECT_EQ(BlockText(h), CString(L"MSFT\t100"));
    GlobalFree(h);
    EXPECT_EQ(data.GetGlobalData(RegisterClipboardFormat(L"Nothing")), nullptr);
    EXPECT_EQ(qel::GlobalBlockCount(), blocks);
}

// ------------------------------------------------------------ drag and drop
namespace {

// Logs the drag calls in the order they arrive and keeps what was dropped, so that a test can
// compare the whole sequence.
class CDropView : public CView {
public:
    // The effects the view is willing to take. A test narrows this to provoke a clash with what
    // the source allows.
    DWORD accept = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    std::vector<CString> calls;
    CString dropped;
    bool internal = false;
    CPoint where;

    void OnDraw(CDC*) override {}
    DWORD OnDragEnter(COleDataObject* data, DWORD keys, CPoint pt) override
    {
        calls.push_back(L"enter");
        return Effect(data, keys);
    }
    DWORD OnDragOver(COleDataObject* data, DWORD keys, CPoint pt) override
    {
        calls.push_back(L"over");
        return Effect(data, keys);
    }
    // Enter and over share this rule, so the answer changes only with the keys, the data or
    // accept. What the source allows is not looked at here; DROPEFFECT_NONE is returned when there
    // is no text.
    DWORD Effect(COleDataObject* data, DWORD keys) const
    {
        if (!data->IsDataAvailable(CF_UNICODETEXT))
            return DROPEFFECT_NONE;
        // Ctrl asks for a copy, as Windows users expect.
        return (keys & MK_CONTROL) ? (accept & DROPEFFECT_COPY) : (accept & DROPEFFECT_MOVE ? DROPEFFECT_MOVE : accept);
    }
    void OnDragLeave() override { calls.push_back(L"leave"); }
    BOOL OnDrop(COleDataObject* data, DWORD effect, CPoint pt) override
    {
        calls.push_back(L"drop");
        // The view receives its own copy of the text and has to free it after reading.
        HGLOBAL h = data->GetGlobalData(CF_UNICODETEXT);
        dropped = BlockText(h);
        GlobalFree(h);
        internal = data->IsInternal() != FALSE;
        where = pt;
        return TRUE;
    }
};

// The target is declared last and so is destroyed first, while the windows still exist. The view
// is made with new and not deleted here because, as in MFC, a CView deletes itself when its window
// goes.
struct DropFixture {
    CLogWnd top;
    CDropView* view = new CDropView;
    COleDropTarget target;

    DropFixture()
    {
        // The order matters: the view needs its parent's handle, and Register needs the view's
        // window.
        CreateTop(top, 10, 10, 300, 200);
        view->CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, top.GetSafeHwnd(),
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1)));
        target.Register(view);
    }
};

} // namespace

TEST_F(ShellTest, TextDroppedFromAnotherProgramReachesTheView)
{
    DropFixture f;
    ASSERT_EQ(f.target.GetRegisteredWindow(), f.view->GetSafeHwnd());
    EXPECT_FALSE(f.target.Register(f.view)) << "one target per window";

    // No Ctrl is held, so the view answers move, and the source allows it.
    EXPECT_EQ(qel::gui::DropTextOnWindow(*f.view, POINT{40, 30}, L"IBM", DROPEFFECT_COPY | DROPEFFECT_MOVE),
        static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
    EXPECT_EQ(f.view->dropped, CString(L"IBM"));
    EXPECT_FALSE(f.view->internal);
    EXPECT_EQ(f.view->where, CPoint(40, 30));
    EXPECT_EQ(f.view->calls, (std::vector<CString>{L"enter", L"over", L"drop"}));

    // Only copy allowed by the source: the view's move becomes no drop.
    f.view->calls.clear();
    f.view->accept = DROPEFFECT_MOVE;
    EXPECT_EQ(qel::gui::DropTextOnWindow(*f.view, POINT{5, 5}, L"X", DROPEFFECT_COPY), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    // The sequence ends in leave rather than drop, so a view that showed feedback on enter still
    // gets its chance to clear it.
    EXPECT_EQ(f.view->calls, (std::vector<CString>{L"enter", L"over", L"leave"}));

    // After Revoke nothing reaches the view.
    f.target.Revoke();
    // Cleared after Revoke, so a call made by Revoke itself would not be mistaken for one from the
    // drop below.
    f.view->calls.clear();
    EXPECT_EQ(qel::gui::DropTextOnWindow(*f.view, POINT{5, 5}, L"Y", DROPEFFECT_COPY), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    EXPECT_TRUE(f.view->calls.empty());
}

TEST_F(ShellTest, TheProgramsOwnDragIsMarkedInternalAndAnswersTheTargetsEffect)
{
    DropFixture f;
    // The driver takes the place of the user's mouse: DoDragDrop passes it the data and the
    // allowed effects, and it drops them on the view with Ctrl held. It captures the fixture by
    // reference and must be removed before the fixture goes.
    qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT allowed) {
        return qel::gui::DropOnWindow(*f.view, POINT{12, 8}, data, allowed, MK_CONTROL);
    });
    COleDataSource source;
    source.CacheGlobalData(CF_UNICODETEXT, TextBlock(L"SPY"));
    const DROPEFFECT result = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    qel::gui::SetDragDriver(nullptr);
    EXPECT_EQ(result, static_cast<DROPEFFECT>(DROPEFFECT_COPY)); // Ctrl held: a copy
    EXPECT_EQ(f.view->dropped, CString(L"SPY"));
    EXPECT_TRUE(f.view->internal);
}

// ------------------------------------------------------------ printing
namespace {

// Prints a fixed number of pages and records which ones were asked for, so that a test can compare
// the page range with the pages in the file.
class CPagesView : public CView {
public:
    int pages = 3;
    std::vector<UINT> printed;
    CRect drawRect;

    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        // The last page has to be known before DoPreparePrinting, which may show the print dialog
        // with that range.
        info->SetMaxPage(static_cast<UINT>(pages));
        return DoPreparePrinting(info);
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        printed.push_back(info->m_nCurPage);
        drawRect = info->m_rectDraw;
        // A black band across the top tenth of the page, and the page number.
        CRect band(0, 0, info->m_rectDraw.Width(), info->m_rectDraw.Height() / 10);
        // The preview test samples this band: row 2 must fall inside the top tenth, and the rows
        // near the bottom must stay blank.
        dc->FillSolidRect(&band, RGB(0, 0, 0));
        CString text;
        text.Format(L"Page %u", info->m_nCurPage);
        dc->TextOut(10, info->m_rectDraw.Height() / 2, text);
    }
};

} // namespace

namespace {

// Opened in binary mode so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, in which PdfPages finds no pages.
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Counts page objects by their type entry. The [^s] keeps out the page tree: "/Type /Page"
// followed by a line break counts, "/Type /Pages" does not. It works while page objects are stored
// uncompressed.
long PdfPages(const std::string& bytes)
{
    const std::regex page("/Type\\s*/Page[^s]");
    return std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator());
}

} // namespace

TEST_F(ShellTest, AViewPrintsItsPagesIntoAPdfFile)
{
    CLogWnd top;
    CreateTop(top, 0, 0, 200, 200);
    auto* view = new CPagesView;
    view->CreateEx(0, nullptr, L"Blotter", WS_CHILD | WS_VISIBLE, 0, 0, 200, 200, top.GetSafeHwnd(), nullptr);

    const std::filesystem::path pdf = TempFile("job.pdf");
    // Removes a leftover file, so the checks below cannot pass on an old job's output.
    std::filesystem::remove(pdf);
    qel::gui::PrinterSetup setup;
    setup.outputFile = qel::FromNativePath(pdf.string());
    CDC dc;
    ASSERT_TRUE(dc.Attach(qel::gui::CreatePrinterDC(setup)));
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_GT(dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(dc.StartPage(), SP_ERROR) << "no page before the document";

    CPrintInfo info;
    // Direct printing skips the print dialog, for which this test queues no answer.
    info.m_bDirect = TRUE;
    view->OnPreparePrinting(&info);
    ASSERT_TRUE(view->PrintOnDC(&dc, &info));
    // The printer DC is released before the file is read, so the bytes are those left by the
    // finished job.
    dc.DeleteDC();
    EXPECT_EQ(view->printed, (std::vector<UINT>{1, 2, 3}));
    EXPECT_EQ(view->drawRect.Width(), info.m_rectDraw.Width());

    const std::string bytes = ReadAll(pdf);
    ASSERT_GE(bytes.size(), 5u);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_EQ(PdfPages(bytes), 3);
    std::filesystem::remove(pdf);
}

TEST_F(ShellTest, ThePrintCommandAsksThePrintDialogForPrinterAndPages)
{
    CLogWnd top;
    CreateTop(top, 0, 0, 200, 200);
    auto* view = new CPagesView;
    view->pages = 5;
    view->CreateEx(0, nullptr, L"Blotter", WS_CHILD | WS_VISIBLE, 0, 0, 200, 200, top.GetSafeHwnd(), nullptr);
    const std::filesystem::path pdf = TempFile("range.pdf");
    std::filesystem::remove(pdf);

    qel::gui::PrintDialogAnswer answer;
    answer.setup.outputFile = qel::FromNativePath(pdf.string());
    answer.fromPage = 2;
    answer.toPage = 3;
    // The answer must be waiting before the command runs, since the dialog takes it from the queue
    // instead of showing itself to a user.
    qel::gui::QueuePrintDialogAnswer(answer);
    view->OnFilePrint();
    EXPECT_EQ(view->printed, (std::vector<UINT>{2, 3}));
    EXPECT_EQ(PdfPages(ReadAll(pdf)), 2);
    // Removed so that the exists check after the cancelled run speaks about that run alone.
    std::filesystem::remove(pdf);

    // Cancel prints nothing.
    view->printed.clear();
    qel::gui::PrintDialogAnswer cancel;
    cancel.ok = false;
    qel::gui::QueuePrintDialogAnswer(cancel);
    view->OnFilePrint();
    EXPECT_TRUE(view->printed.empty());
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // Empties the records of the two dialogs above. Otherwise the check after the direct print
    // would find them.
    qel::gui::TakePrintDialogRecords();

    // Print direct asks nothing: every page on the current set-up. (A dialog
    // that ran would take the cancel left in the queue.)
    const qel::gui::PrinterSetup saved = qel::gui::CurrentPrinterSetup();
    // This changes the shared set-up in place. It is put back right after printing, or later print
    // jobs would go to this file too.
    qel::gui::CurrentPrinterSetup().outputFile = qel::FromNativePath(pdf.string());
    qel::gui::QueuePrintDialogAnswer(cancel);
    view->OnFilePrintDirect();
    qel::gui::CurrentPrinterSetup() = saved;
    EXPECT_EQ(view->printed, (std::vector<UINT>{1, 2, 3, 4, 5}));
    EXPECT_EQ(PdfPages(ReadAll(pdf)), 5);
    EXPECT_TRUE(qel::gui::TakePrintDialogRecords().empty());
    // The cancel is still queued because no dialog took it. Left there, it would cancel the next
    // print dialog.
    qel::gui::ClearPrintDialogAnswers();
    std::filesystem::remove(pdf);
}

TEST_F(ShellTest, PrintPreviewRendersThePagesTheViewPrints)
{
    CLogWnd top;
    CreateTop(top, 0, 0, 200, 200);
    auto* view = new CPagesView;
    view->pages = 2;
    view->CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 200, top.GetSafeHwnd(), nullptr);
    std::vector<QImage> pages;
    // The images are copied out during the call. The sink refers to the local vector, so it is
    // removed again before the checks.
    qel::gui::SetPreviewSink([&](const std::vector<QImage>& p) { pages = p; });
    view->OnFilePrintPreview();
    qel::gui::SetPreviewSink(nullptr);
    ASSERT_EQ(pages.size(), 2u);
    const QImage& first = pages.front();
    EXPECT_GT(first.width(), 500); // a letter page at 96 dpi, less margins
    // The mask drops the alpha byte of the ARGB pixel and leaves the colour to compare.
    EXPECT_EQ(first.pixel(first.width() / 2, 2) & 0xFFFFFF, 0x000000u) << "the band";
    EXPECT_EQ(first.pixel(first.width() / 2, first.height() - 3) & 0xFFFFFF, 0xFFFFFFu) << "the paper";
}

// Walks the job through its states: pages and ends are refused before StartDoc, a second document
// or page is refused while one is open, and AbortDoc is accepted with the page still open.
TEST_F(ShellTest, PrintJobCallsOutOfOrderFail)
{
    qel::gui::PrinterSetup setup;
    setup.outputFile = qel::FromNativePath(TempFile("order.pdf").string());
    HDC hdc = qel::gui::CreatePrinterDC(setup);
    ASSERT_NE(hdc, nullptr);
    EXPECT_EQ(EndPage(hdc), SP_ERROR);
    EXPECT_EQ(EndDoc(hdc), SP_ERROR);
    DOCINFO di{sizeof(DOCINFO), L"Orders", nullptr, nullptr, 0};
    EXPECT_GT(StartDoc(hdc, &di), 0);
    EXPECT_EQ(StartDoc(hdc, &di), SP_ERROR) << "one document at a time";
    EXPECT_EQ(StartPage(hdc), 1);
    EXPECT_EQ(StartPage(hdc), SP_ERROR) << "the page is open";
    EXPECT_EQ(AbortDoc(hdc), 1);
    DeleteDC(hdc);
    // A screen DC is no printer.
    HDC screen = CreateCompatibleDC(nullptr);
    EXPECT_EQ(StartDoc(screen, &di), SP_ERROR);
    DeleteDC(screen);
    // Removing a file that does not exist is no error, so this holds whether or not the aborted
    // job left one.
    std::filesystem::remove(TempFile("order.pdf"));
    // A printer that is not there gives no DC.
    qel::gui::PrinterSetup missing;
    missing.printerName = L"No Such Printer 42";
    EXPECT_EQ(qel::gui::CreatePrinterDC(missing), nullptr);
}

// ------------------------------------------------------------ sounds
TEST_F(ShellTest, SoundsPlayFromWaveFilesAndNeverFailForWantOfADevice)
{
    // A short silent wave file: 8 kHz, 8-bit mono, 800 samples.
    const std::filesystem::path wav = TempFile("fill.wav");
    {
        // The inner block closes the stream, so the whole file is on disk before PlaySound opens
        // it.
        std::ofstream out(wav, std::ios::binary);
        // Writes the bytes in the machine's own order. A wave file is little-endian, so this holds
        // on little-endian machines.
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        // The RIFF size is the file's length less the first 8 bytes: 36 bytes of header and 800 of
        // samples make 836, in a file of 844.
        out.write("RIFF", 4); u32(36 + 800); out.write("WAVEfmt ", 8); u32(16); u16(1); u16(1);
        u32(8000); u32(8000); u16(1); u16(8); out.write("data", 4); u32(800);
        // Unsigned 8-bit samples have their middle at 0x80, so this value, not zero, is silence.
        out.write(std::string(800, '\x80').data(), 800);
    }
    const CString file = qel::FromNativePath(wav.string());
    EXPECT_TRUE(PlaySound(file, nullptr, SND_FILENAME | SND_ASYNC));
    EXPECT_EQ(qel::gui::LastSound().file, file);
    EXPECT_TRUE(PlaySound(file, nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP));
    EXPECT_TRUE(qel::gui::LastSound().looping);
    // A null name stops the looping sound, and the last sound's file becomes empty with it.
    EXPECT_TRUE(PlaySound(nullptr, nullptr, 0));
    EXPECT_TRUE(qel::gui::LastSound().file.IsEmpty());

    const CString missing = qel::FromNativePath(TempFile("missing.wav").string());
    EXPECT_FALSE(PlaySound(missing, nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT));
    EXPECT_TRUE(PlaySound(missing, nullptr, SND_FILENAME | SND_ASYNC)); // the default beep
    std::filesystem::remove(wav);
}
