// The application's standard file commands: new makes a document of the
// first template, open shows the open-file dialog with the templates'
// filters and opens the chosen file through the template its name belongs
// to, print set-up shows the print set-up dialog.
#include "GuiTest.h"
#include "TestResourceIds.h"

#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/View.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Remembers the path it was asked to open, so a test can tell an opened document from a new one,
// whose path stays empty.
class CFileCmdDoc : public CDocument {
    DECLARE_DYNCREATE(CFileCmdDoc)
public:
    BOOL OnOpenDocument(LPCTSTR path) override
    {
        // Noted before the base class runs, so the path is kept even if opening fails.
        opened = path;
        return CDocument::OnOpenDocument(path);
    }
    CString opened;
};
IMPLEMENT_DYNCREATE(CFileCmdDoc, CDocument)

class CFileCmdView : public CView {
    DECLARE_DYNCREATE(CFileCmdView)
public:
    // CView leaves OnDraw pure virtual; without this empty body the view could not be created
    // through its runtime class.
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CFileCmdView, CView)

class CFileCmdFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CFileCmdFrame)
};
IMPLEMENT_DYNCREATE(CFileCmdFrame, CFrameWnd)

class AppFileCommands : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        m_dir = std::filesystem::temp_directory_path() / ("qel-app-files-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        // Layouts first, then filters; the texts are the templates' own
        // strings (title, document name, file-new name, filter name, extension).
        m_layouts = Add(L"\nLayout\nLayout\nLayout Files (*.lyt)\n.lyt");
        m_filters = Add(L"\nFilter\n\nFilter Files (*.ftr)\n.ftr;.flt");
        // Answers and records live outside the fixture. Taking the records and dropping the result
        // empties them, so the counts checked later hold this test's dialogs alone.
        qel::gui::ClearFileDialogAnswers();
        qel::gui::TakeFileDialogRecords();
        qel::gui::TakePrintDialogRecords();
    }
    void TearDown() override
    {
        GuiTest::TearDown();
        qel::gui::ReleaseDocTemplates(&m_app);
        qel::gui::ClearFileDialogAnswers();
        std::filesystem::remove_all(m_dir);
    }
    // Registers a template and returns it for later queries. The order of calls matters: the first
    // one added serves File New and names that match no template.
    CMultiDocTemplate* Add(LPCTSTR strings)
    {
        auto* docTemplate = new CMultiDocTemplate(IDR_TRADEFRAME, RUNTIME_CLASS(CFileCmdDoc),
                                                  RUNTIME_CLASS(CFileCmdFrame), RUNTIME_CLASS(CFileCmdView));
        docTemplate->m_strDocStrings = strings;
        m_app.AddDocTemplate(docTemplate);
        return docTemplate;
    }
    CString File(const char* name) const
    {
        const std::filesystem::path path = m_dir / name;
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before its path is handed out.
        std::ofstream(path) << "x";
        return qel::FromNativePath(path.string());
    }
    // Lists the template's open documents as borrowed pointers. The unchecked cast holds because
    // Add gives every template CFileCmdDoc as its document class.
    static std::vector<CFileCmdDoc*> Documents(CDocTemplate* docTemplate)
    {
        std::vector<CFileCmdDoc*> docs;
        // GetNextDoc moves pos on itself and sets it to null after the last document, hence no
        // step in the loop header.
        for (POSITION pos = docTemplate->GetFirstDocPosition(); pos != nullptr;)
            docs.push_back(static_cast<CFileCmdDoc*>(docTemplate->GetNextDoc(pos)));
        return docs;
    }

    CWinApp m_app{L"FileCommands"};
    CMultiDocTemplate* m_layouts = nullptr;
    CMultiDocTemplate* m_filters = nullptr;
    std::filesystem::path m_dir;
};

TEST_F(AppFileCommands, NewMakesADocumentOfTheFirstTemplate)
{
    m_app.OnFileNew();
    ASSERT_EQ(Documents(m_layouts).size(), 1u);
    EXPECT_TRUE(Documents(m_filters).empty());
    // The document name from the template's strings, "Layout", followed by the number 1 for its
    // first new document.
    EXPECT_EQ(Documents(m_layouts)[0]->GetTitle(), L"Layout1");
    EXPECT_TRUE(Documents(m_layouts)[0]->opened.IsEmpty());
}

TEST_F(AppFileCommands, OpenOffersTheTemplatesFiltersAndOpensThroughTheMatchingTemplate)
{
    struct Case {
        const char* what;
        const char* name;
        bool filters; // opened through the second template, else the first
    };
    const Case cases[] = {
        {"the first extension of the second template", "day.ftr", true},
        {"its second extension, in capitals", "DAY.FLT", true},
        {"the first template's", "desk.lyt", false},
        {"no template's: the first", "notes.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CString path = File(c.name);
        // Documents of earlier cases stay open, so each case checks for growth by one: notes.txt
        // finds the one from desk.lyt and must bring the count to 2.
        const std::size_t before = Documents(c.filters ? m_filters : m_layouts).size();
        qel::gui::FileDialogAnswer answer;
        answer.paths = {path};
        // The answer must be queued before the command runs, as OnFileOpen takes it in place of a
        // user's choice.
        qel::gui::QueueFileDialogAnswer(answer);
        m_app.OnFileOpen();
        const std::vector<CFileCmdDoc*> docs = Documents(c.filters ? m_filters : m_layouts);
        // Stops here on a mismatch, since back() on an empty list is undefined.
        ASSERT_EQ(docs.size(), before + 1);
        EXPECT_EQ(docs.back()->opened, path);
        EXPECT_EQ(docs.back()->GetPathName(), path);
    }

    // One record for each of the four cases. The first is enough for the filters, as they come
    // from the templates and not from the chosen file.
    const std::vector<qel::gui::FileDialogRecord> records = qel::gui::TakeFileDialogRecords();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_TRUE(records[0].open);
    EXPECT_NE(records[0].flags & OFN_FILEMUSTEXIST, 0u);
    // One filter for each template in the order added, then the one for all files.
    ASSERT_EQ(records[0].filters.size(), 3u);
    EXPECT_EQ(records[0].filters[0].description, L"Layout Files (*.lyt)");
    EXPECT_EQ(records[0].filters[0].patterns, std::vector<CString>{L"*.lyt"});
    // The extension string ".ftr;.flt" is split at the semicolon and each part gets a leading
    // star.
    EXPECT_EQ(records[0].filters[1].patterns, (std::vector<CString>{L"*.ftr", L"*.flt"}));
    EXPECT_EQ(records[0].filters[2].patterns, std::vector<CString>{L"*.*"});
}

TEST_F(AppFileCommands, ACancelledOpenOpensNothing)
{
    qel::gui::FileDialogAnswer cancel;
    cancel.ok = false;
    qel::gui::QueueFileDialogAnswer(cancel);
    m_app.OnFileOpen();
    // Shows that the dialog did appear, so the empty lists below result from the cancel and not
    // from a command that did nothing.
    EXPECT_EQ(qel::gui::TakeFileDialogRecords().size(), 1u);
    EXPECT_TRUE(Documents(m_layouts).empty());
    EXPECT_TRUE(Documents(m_filters).empty());
}

TEST_F(AppFileCommands, PrintSetUpShowsTheSetUpDialog)
{
    qel::gui::PrintDialogAnswer cancel;
    // Cancelling is enough here: the record is made by showing the dialog, whatever the answer.
    cancel.ok = false;
    qel::gui::QueuePrintDialogAnswer(cancel);
    m_app.OnFilePrintSetup();
    const std::vector<qel::gui::PrintDialogRecord> records = qel::gui::TakePrintDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].setupOnly);
}

} // namespace
