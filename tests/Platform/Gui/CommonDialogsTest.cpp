// The common dialogs, answered by the tests' queues: filter strings, the
// default extension, existence checks and the overwrite question, multiple
// selections, colours, fonts, folders and the print set-up.
#include "GuiTest.h"

#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommonDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;
using namespace qel::gui;

namespace {

// Gives each test a scratch folder with known files and empty answer queues. A test queues what
// the person would choose, runs the dialog, then takes the records to see what the dialog was
// asked and how it ended. Queues, records and printer set-up outlive a single test, so both ends
// of the fixture reset them.
class CommonDialogsTest : public GuiTest {
protected:
    fs::path dir;
    // Copy of the set-up as it stood before the test; TearDown writes it back, because the set-up
    // dialog changes the one that CurrentPrinterSetup() returns.
    PrinterSetup savedSetup;

    void SetUp() override
    {
        GuiTest::SetUp();
        // The process id keeps test programs that run side by side out of each other's folders.
        dir = fs::temp_directory_path() / ("qel-dialogs-" + std::to_string(::getpid()));
        // A folder left by an earlier run with the same process id would upset the existence
        // checks, so it goes before the new one is made.
        fs::remove_all(dir);
        fs::create_directories(dir / "sub");
        Touch("orders.grp");
        Touch("fills.grp");
        Touch("notes.txt");
        savedSetup = CurrentPrinterSetup();
        ClearFileDialogAnswers();
        ClearMessageBoxAnswers();
        // The results are dropped on purpose: taking the records empties them, so the counts a
        // test checks start from zero.
        TakeFileDialogRecords();
        TakeMessageBoxRecords();
    }
    // An answer that a failed test never used would otherwise be given to the next test's dialog,
    // so all the queues used here are emptied even where a test did not fill them.
    void TearDown() override
    {
        // CurrentPrinterSetup() yields a reference, so this assignment restores the program's own
        // set-up and not a copy.
        CurrentPrinterSetup() = savedSetup;
        ClearFileDialogAnswers();
        ClearColorDialogAnswers();
        ClearFontDialogAnswers();
        ClearFolderDialogAnswers();
        ClearPrintDialogAnswers();
        ClearMessageBoxAnswers();
        fs::remove_all(dir);
        GuiTest::TearDown();
    }
    // The stream is a temporary that closes at the end of the statement, so the one-byte file is
    // on disk before the caller goes on.
    void Touch(const char* name) { std::ofstream(dir / name) << "x"; }
    // A file of the test folder in the program's form.
    CString Path(const char* name) const { return qel::FromNativePath((dir / name).string()); }
    // Builds an accepting answer with one or more paths. A filter of 0 names none, and the dialog
    // then stays on its own; filters count from 1.
    static FileDialogAnswer Choose(std::vector<CString> paths, DWORD filter = 0)
    {
        FileDialogAnswer a;
        a.paths = std::move(paths);
        a.filterIndex = filter;
        return a;
    }
};

// A plain TEST, since the parser takes a string and needs neither the folder nor the queues.
TEST(FileDialogFilter, ParsesTheClassLibrarysForm)
{
    // One filter string with what must come out of it. The two pattern members describe the first
    // filter and are not looked at when count is 0.
    struct Case {
        const wchar_t* what;
        const wchar_t* filter;
        std::size_t count;
        const wchar_t* firstPattern;
        std::size_t firstPatterns;
    };
    // Bars separate descriptions from patterns, and semicolons separate patterns. "*.grp;"
    // therefore counts one pattern, not a second empty one, and "*.log; *.txt" counts two despite
    // the blank. "Nothing||" has a description with an empty pattern part and yields no filter at
    // all.
    const Case cases[] = {
        {L"two pairs", L"Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", 2, L"*.txt", 1},
        {L"a trailing semicolon", L"Group List Files (*.grp;)|*.grp;|All Files (*.*)|*.*||", 2, L"*.grp", 1},
        {L"several patterns", L"Logs|*.log; *.txt|", 1, L"*.log", 2},
        {L"a description without patterns", L"Nothing||", 0, L"", 0},
        {L"no bars at all", L"*.txt", 0, L"", 0},
        {L"empty", L"", 0, L"", 0},
    };
    for (const Case& c : cases) {
        // The trace shows the position in the table, so a failure marked 2 belongs to "several
        // patterns".
        SCOPED_TRACE(testing::Message() << &c - cases);
        const auto filters = ParseFileDialogFilter(c.filter);
        // This has to be an ASSERT: the lines below index filters[0], which exists only if the
        // count is right.
        ASSERT_EQ(filters.size(), c.count);
        if (c.count == 0)
            continue;
        ASSERT_EQ(filters[0].patterns.size(), c.firstPatterns);
        EXPECT_EQ(filters[0].patterns[0], CString(c.firstPattern));
    }
}

TEST_F(CommonDialogsTest, OpenAnsweredByTheQueueGivesAPathTheProgramCanOpen)
{
    QueueFileDialogAnswer(Choose({Path("orders.grp")}));
    // The default extension comes with a dot and the initial name is nothing but an extension; the
    // record below shows what the dialog makes of both.
    CFileDialog dlg(TRUE, L".grp", L".\\.grp", OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
        L"Group List Files (*.grp;)|*.grp;|All Files (*.*)|*.*||");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), Path("orders.grp"));
    EXPECT_EQ(dlg.GetFileName(), CString(L"orders.grp"));
    EXPECT_EQ(dlg.GetFileExt(), CString(L"grp"));
    EXPECT_EQ(dlg.GetFileTitle(), CString(L"orders"));
    EXPECT_EQ(dlg.GetFolderPath(), qel::FromNativePath(dir.string()));
    // Closes the circle: the path was turned into the program's form by Path(), went through the
    // dialog, and must still lead to the real file when turned back.
    EXPECT_TRUE(fs::exists(qel::ToNativePath(dlg.GetPathName())));
    // The answer named filter 0, so the dialog reports the first filter, number 1.
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 1u);

    const auto records = TakeFileDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].open);
    EXPECT_TRUE(records[0].ok);
    // The dot of L".grp" is gone, so the extension can be joined to a name without doubling it.
    EXPECT_EQ(records[0].defaultExtension, CString(L"grp"));
    EXPECT_TRUE(records[0].initialName.IsEmpty()) << "a name that is only an extension shows nothing";
    ASSERT_EQ(records[0].filters.size(), 2u);
    EXPECT_EQ(records[0].filters[0].description, CString(L"Group List Files (*.grp;)"));
    EXPECT_EQ(records[0].flags & OFN_FILEMUSTEXIST, static_cast<DWORD>(OFN_FILEMUSTEXIST));
}

// Runs the save dialog once for each typed name and compares the path it returns. With "list" and
// filter 1 the pattern "*.grp" supplies the extension; filter 2 has no definite one, so L".lst"
// steps in.
TEST_F(CommonDialogsTest, SaveAddsTheExtensionOfTheFilterOrTheDefault)
{
    struct Case {
        const char* typed;
        DWORD filter;
        const char* saved;
    };
    const Case cases[] = {
        {"list", 1, "list.grp"},        // the chosen filter's extension
        {"list", 2, "list.lst"},        // "*.*": the default extension
        {"list.txt", 1, "list.txt"},    // an extension of its own stays
        {"list.", 1, "list"},           // a trailing dot asks for none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QueueFileDialogAnswer(Choose({Path(c.typed)}, c.filter));
        CFileDialog dlg(FALSE, L".lst", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
            L"Group List Files (*.grp)|*.grp|All Files (*.*)|*.*||");
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetPathName(), Path(c.saved));
    }
    // The overwrite flag was set all along, yet none of the four resulting names exists in the
    // folder, so no question may have come up.
    EXPECT_TRUE(TakeMessageBoxRecords().empty());
}

TEST_F(CommonDialogsTest, MissingFileIsRefusedAndTheNextAnswerTaken)
{
    // A refused answer does not end the dialog: it shows a message and asks the queue again. With
    // one answer queued, the second request finds nothing and the dialog ends as cancelled.
    QueueFileDialogAnswer(Choose({Path("missing.grp")}));
    // The refusal opens a message box, which needs its own answer from the other queue.
    QueueMessageBoxAnswer(IDOK);
    CFileDialog refused(TRUE, L"grp", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, L"Lists|*.grp||");
    EXPECT_EQ(refused.DoModal(), IDCANCEL) << "no answer is left after the refusal";
    auto boxes = TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.Find(L"File not found"), -1);

    // The folder is checked as well as the file, so this first answer is refused with a different
    // text. The second one is taken in the same DoModal call, which is why a single message box is
    // recorded.
    QueueFileDialogAnswer(Choose({Path("nowhere/orders.grp")}));
    QueueFileDialogAnswer(Choose({Path("fills")}));   // the extension makes it an existing file
    QueueMessageBoxAnswer(IDOK);
    CFileDialog dlg(TRUE, L"grp", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, L"Lists|*.grp||");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), Path("fills.grp"));
    boxes = TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.Find(L"Path does not exist"), -1);
}

TEST_F(CommonDialogsTest, OverwriteIsAskedAndNoTakesAnotherName)
{
    // Two names for one DoModal call: the first exists and raises the question, IDNO sends the
    // dialog back for the second, and notes2.txt is free and passes without another question.
    QueueFileDialogAnswer(Choose({Path("notes.txt")}));
    QueueFileDialogAnswer(Choose({Path("notes2.txt")}));
    QueueMessageBoxAnswer(IDNO);
    CFileDialog dlg(FALSE, L"txt", nullptr, OFN_OVERWRITEPROMPT, L"Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), Path("notes2.txt"));
    auto boxes = TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.Find(L"already exists"), -1);
    // The mask strips icon and default-button bits, leaving the set of buttons to compare.
    EXPECT_EQ(boxes[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));

    QueueFileDialogAnswer(Choose({Path("notes.txt")}));
    QueueMessageBoxAnswer(IDYES);
    // With no filter string the name still passes, since it brings its own extension.
    CFileDialog yes(FALSE, L"txt", nullptr, OFN_OVERWRITEPROMPT, nullptr);
    ASSERT_EQ(yes.DoModal(), IDOK);
    EXPECT_EQ(yes.GetPathName(), Path("notes.txt"));

    // Without the flag nobody is asked.
    QueueFileDialogAnswer(Choose({Path("notes.txt")}));
    CFileDialog quiet(FALSE, L"txt", nullptr, 0, nullptr);
    ASSERT_EQ(quiet.DoModal(), IDOK);
    // The one record belongs to the IDYES question above; the earlier one was already taken, and
    // the quiet dialog added none.
    EXPECT_EQ(TakeMessageBoxRecords().size(), 1u);
}

TEST_F(CommonDialogsTest, MultipleSelectionListsEveryFile)
{
    QueueFileDialogAnswer(Choose({Path("orders.grp"), Path("fills.grp")}));
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, L"Lists|*.grp||");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    std::vector<CString> files;
    // GetNextPathName moves pos on and sets it to null after the last file, so the loop has no
    // step of its own.
    for (POSITION pos = dlg.GetStartPosition(); pos != nullptr;)
        files.push_back(dlg.GetNextPathName(pos));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], Path("orders.grp"));
    EXPECT_EQ(files[1], Path("fills.grp"));

    // One file of a multiple selection comes back as a plain path.
    QueueFileDialogAnswer(Choose({Path("notes.txt")}));
    CFileDialog one(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, nullptr);
    ASSERT_EQ(one.DoModal(), IDOK);
    POSITION pos = one.GetStartPosition();
    EXPECT_EQ(one.GetNextPathName(pos), Path("notes.txt"));
    EXPECT_EQ(pos, nullptr);
}

TEST_F(CommonDialogsTest, SmallBufferAndCancelAnswerFalse)
{
    // Eight characters cannot hold the full path of a file in the test folder. The empty string
    // also means that no initial name is proposed.
    wchar_t small[8] = L"";
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.lpstrFile = small;
    // The size is in characters, not bytes.
    ofn.nMaxFile = 8;
    QueueFileDialogAnswer(Choose({Path("orders.grp")}));
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    // On this error the first character of the buffer carries the required length as a number
    // instead of text.
    EXPECT_GT(static_cast<DWORD>(small[0]), 8u) << "the size it needs";

    FileDialogAnswer cancel;
    cancel.ok = false;
    QueueFileDialogAnswer(cancel);
    CFileDialog dlg(TRUE);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Both a cancel and an error make the dialog fail; the error code tells them apart. Zero here
    // also shows that the earlier buffer error has not stuck.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    const auto records = TakeFileDialogRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FALSE(records[1].ok);
}

TEST_F(CommonDialogsTest, ColourDialogAnswers)
{
    QueueColorDialogAnswer({true, RGB(10, 20, 30)});
    CColorDialog dlg(RGB(200, 0, 0), CC_FULLOPEN | CC_ANYCOLOR);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetColor(), RGB(10, 20, 30));

    // The cancelled answer carries a colour of its own, so that the check below would notice if it
    // leaked into the dialog's result.
    QueueColorDialogAnswer({false, RGB(1, 1, 1)});
    CColorDialog cancelled(RGB(200, 0, 0), CC_FULLOPEN);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetColor(), RGB(200, 0, 0));

    const auto records = TakeColorDialogRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].initial, RGB(200, 0, 0));
    // The class adds CC_RGBINIT to the two flags passed in, because an initial colour was given.
    EXPECT_EQ(records[0].flags, static_cast<DWORD>(CC_FULLOPEN | CC_ANYCOLOR | CC_RGBINIT));
    EXPECT_FALSE(records[1].ok);
    EXPECT_NE(CColorDialog::GetSavedCustomColors(), nullptr);
}

TEST_F(CommonDialogsTest, FontDialogAnswersInLogicalUnitsAndTenthsOfPoints)
{
    LOGFONT initial{};
    initial.lfHeight = -13;
    // The initial font is neither bold, italic nor underlined, so each effect found afterwards
    // must come from the answer.
    initial.lfWeight = FW_NORMAL;
    std::wcscpy(initial.lfFaceName, L"Arial");
    FontDialogAnswer answer;
    answer.faceName = L"Verdana";
    // Tenths of a point, so 120 means 12 points.
    answer.pointSize = 120;
    answer.weight = FW_BOLD;
    answer.italic = true;
    answer.underline = true;
    QueueFontDialogAnswer(answer);
    CFontDialog dlg(&initial, CF_SCREENFONTS | CF_NOSCRIPTSEL);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetFaceName(), CString(L"Verdana"));
    EXPECT_EQ(dlg.GetSize(), 120);
    EXPECT_TRUE(dlg.IsBold());
    EXPECT_TRUE(dlg.IsItalic());
    EXPECT_FALSE(dlg.IsUnderline()) << "without the effects the underline stays as it came";
    LOGFONT lf{};
    dlg.GetCurrentFont(&lf);
    // 12 points at 96 dots an inch are 12 * 96 / 72 = 16 pixels; the minus sign marks a character
    // height rather than a cell height.
    EXPECT_EQ(lf.lfHeight, -16);
    const auto records = TakeFontDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].initial.lfFaceName, L"Arial");
    EXPECT_NE(records[0].flags & CF_INITTOLOGFONTSTRUCT, 0u);

    // A face that does not exist is refused when the font must exist.
    answer.faceName = L"No Such Face Qel";
    // The rest of the answer is unchanged, so the face name alone causes the refusal. The queue is
    // then empty and the dialog ends as cancelled.
    QueueFontDialogAnswer(answer);
    QueueMessageBoxAnswer(IDOK);
    CFontDialog strict(&initial, CF_SCREENFONTS | CF_FORCEFONTEXIST);
    EXPECT_EQ(strict.DoModal(), IDCANCEL);
    EXPECT_EQ(TakeMessageBoxRecords().size(), 1u);
}

TEST_F(CommonDialogsTest, FolderChoiceGivesAPathThroughTheItemList)
{
    QueueFolderDialogAnswer({true, Path("sub")});
    wchar_t display[MAX_PATH] = L"";
    BROWSEINFO bi{};
    bi.pszDisplayName = display;
    bi.lpszTitle = L"Choose a folder";
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    // The returned item list belongs to the caller, who frees it with CoTaskMemFree once the path
    // has been read from it.
    PIDLIST_ABSOLUTE pidl = SHBrowseForFolder(&bi);
    ASSERT_NE(pidl, nullptr);
    wchar_t path[MAX_PATH] = L"";
    EXPECT_TRUE(SHGetPathFromIDList(pidl, path));
    EXPECT_EQ(CString(path), Path("sub"));
    // The display buffer gets just the folder's own name, while the item list leads to the full
    // path.
    EXPECT_STREQ(display, L"sub");
    CoTaskMemFree(pidl);

    // A folder that is not there is no choice.
    QueueFolderDialogAnswer({true, Path("gone")});
    EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);
    const auto records = TakeFolderDialogRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].title, CString(L"Choose a folder"));
    // The refused choice is recorded too, but marked as not accepted.
    EXPECT_FALSE(records[1].ok);
}

TEST_F(CommonDialogsTest, PrintSetupChangesTheProgramsPrinter)
{
    PrintDialogAnswer answer;
    // A relative name on purpose: the checks below expect it to come back absolute.
    answer.setup.outputFile = L"report.pdf";
    answer.setup.landscape = true;
    answer.setup.copies = 2;
    QueuePrintDialogAnswer(answer);
    CPrintDialog setup(TRUE);
    ASSERT_EQ(setup.DoModal(), IDOK);
    EXPECT_EQ(setup.GetCopies(), 2);
    EXPECT_TRUE(setup.IsLandscape());
    // Accepting the set-up dialog writes into the program's set-up, not just into the dialog
    // object.
    EXPECT_EQ(CurrentPrinterSetup().copies, 2);
    EXPECT_TRUE(CurrentPrinterSetup().landscape);
    // The output file is absolute, so a later change of folder keeps it.
    const std::string out = qel::ToNativePath(CurrentPrinterSetup().outputFile);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], '/');
    // "report.pdf" has ten characters, so this compares the end of the path and leaves the folder
    // open.
    EXPECT_EQ(out.substr(out.size() - 10), "report.pdf");

    // A print dialog starts from the program's set-up and returns a DC.
    PrintDialogAnswer print;
    print.setup = CurrentPrinterSetup();
    print.setup.outputFile = Path("job.pdf");
    print.fromPage = 2;
    print.toPage = 3;
    QueuePrintDialogAnswer(print);
    CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION);
    // Read before DoModal, so the landscape setting can come only from the program's set-up, not
    // from the queued answer.
    EXPECT_TRUE(dlg.m_setup.landscape);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The dialog opened on all pages; the answer's pages 2 to 3 turn that into a range.
    EXPECT_TRUE(dlg.PrintRange());
    EXPECT_EQ(dlg.GetFromPage(), 2);
    EXPECT_EQ(dlg.GetToPage(), 3);
    EXPECT_TRUE(dlg.PrintToFile());
    // The caller owns this DC, hence the DeleteDC below.
    HDC hdc = dlg.GetPrinterDC();
    EXPECT_NE(hdc, nullptr);
    if (hdc)
        DeleteDC(hdc);
    EXPECT_EQ(CurrentPrinterSetup().outputFile.Right(10), CString(L"report.pdf")) << "only the set-up dialog changes it";

    // A printer the system lacks is refused.
    PrintDialogAnswer unknown;
    unknown.setup.printerName = L"No Such Printer";
    QueuePrintDialogAnswer(unknown);
    QueueMessageBoxAnswer(IDOK);
    CPrintDialog refused(TRUE);
    EXPECT_EQ(refused.DoModal(), IDCANCEL);
    EXPECT_EQ(TakeMessageBoxRecords().size(), 1u);
    const auto records = TakePrintDialogRecords();
    // Three dialogs ran, and the refused one counts as well.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRUE(records[0].setupOnly);
    EXPECT_FALSE(records[1].setupOnly);
}

// Without a queued answer the toolkit's dialog asks a person; here the
// "person" is a timer that fills the dialog in and presses OK.
void WhenModalShows(std::function<void(QWidget*)> act)
{
    // Must be called before DoModal, which blocks: the timer then fires inside the dialog's own
    // event loop. The function is captured by value because this call has returned by that time.
    QTimer::singleShot(50, [act] {
        QWidget* modal = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && qobject_cast<QDialog*>(w) != nullptr)
                modal = w;
        }
        // The dialog may not be up after 50 ms, so the wait starts again until a visible one is
        // found.
        if (modal == nullptr) {
            WhenModalShows(act);
            return;
        }
        act(modal);
    });
}

TEST_F(CommonDialogsTest, WithoutAnAnswerAPersonChoosesInTheToolkitsDialog)
{
    QStringList filters;
    // Capturing locals by reference is sound here, since the step runs during DoModal below, while
    // this test's frame is still alive. An ASSERT inside leaves the step, not the test.
    WhenModalShows([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        filters = dlg->nameFilters();
        // Typed into the name field, as a person would.
        auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString((dir / "fills.grp").string()));
        // The cast is needed because accept is protected in QFileDialog but public in QDialog; the
        // call is virtual and still reaches the file dialog's version.
        static_cast<QDialog*>(dlg)->accept();   // QFileDialog's own accept checks the name
    });
    CFileDialog dlg(TRUE, L"grp", nullptr, OFN_FILEMUSTEXIST, L"Group List Files (*.grp;)|*.grp;|All Files (*.*)|*.*||");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), Path("fills.grp"));
    ASSERT_EQ(filters.size(), 2);
    // The trailing semicolon of "(*.grp;)" does not reach the toolkit's filter text.
    EXPECT_EQ(filters[0], QStringLiteral("Group List Files (*.grp)"));
    EXPECT_EQ(filters[1], QStringLiteral("All Files (*.*)"));

    WhenModalShows([](QWidget* w) {
        auto* dlg = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->currentColor(), QColor(200, 0, 0));
        dlg->setCurrentColor(QColor(1, 2, 3));
        dlg->accept();
    });
    CColorDialog colour(RGB(200, 0, 0));
    ASSERT_EQ(colour.DoModal(), IDOK);
    EXPECT_EQ(colour.GetColor(), RGB(1, 2, 3));

    WhenModalShows([](QWidget* w) {
        auto* dlg = qobject_cast<QDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->reject();
    });
    CColorDialog cancelled(RGB(9, 9, 9));
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);

    // The print set-up: a PDF file in landscape.
    WhenModalShows([&](QWidget* w) {
        auto* printer = w->findChild<QComboBox*>();
        auto* file = w->findChild<QLineEdit*>();
        ASSERT_NE(printer, nullptr);
        ASSERT_NE(file, nullptr);
        // The last entry of the printer list is the one this test uses for output to a file.
        printer->setCurrentIndex(printer->count() - 1);
        file->setText(QString::fromStdString((dir / "set-up.pdf").string()));
        for (auto* radio : w->findChildren<QRadioButton*>())
            if (radio->text() == QStringLiteral("Landscape"))
                radio->setChecked(true);
        static_cast<QDialog*>(w)->accept();
    });
    CPrintDialog setup(TRUE);
    ASSERT_EQ(setup.DoModal(), IDOK);
    EXPECT_TRUE(CurrentPrinterSetup().landscape);
    EXPECT_EQ(CurrentPrinterSetup().outputFile, Path("set-up.pdf"));
}

} // namespace
