// The common dialogs over the toolkit's non-native dialogs, with the test
// answer queues.
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/detail/ToolkitText.h"

#include "Platform/Core/Paths.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/detail/DialogHost.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/detail/WindowHost.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace qel::gui;
using namespace qel::gui::detail;

namespace {

// Shared error slot for the whole process, handed out by reference so callers assign through it.
// RunFileDialog, ChooseColor and ChooseFont reset it to 0 on entry, so after a FALSE return 0
// means a cancel and anything else a failure. The folder and print dialogs leave it alone.
DWORD& LastDialogError()
{
    static DWORD error = 0;
    return error;
}

// The top-level widget of a window, to own a toolkit dialog.
QWidget* OwnerWidget(HWND owner)
{
    // A null or unknown handle ends in a null widget, which gives the toolkit dialog no parent. A
    // child window is traced up to its root, since the frame is taken from the root's record.
    WindowRecord* rec = owner ? Find(owner) : nullptr;
    rec = rec ? RootOf(rec) : nullptr;
    return rec ? rec->frame.data() : nullptr;
}

// While a toolkit dialog runs, its owner is disabled as under a modal dialog.
class OwnerDisabler {
public:
    // The root is disabled rather than the window passed in, so a child control as owner still
    // blocks its whole top-level window.
    explicit OwnerDisabler(HWND owner) : m_owner(owner ? GetAncestor(owner, GA_ROOT) : nullptr)
    {
        // Remembers whether this object did the disabling. An owner already disabled by an outer
        // dialog is left alone here and in the destructor, so nested dialogs do not enable it too
        // early.
        m_disabled = m_owner != nullptr && IsWindowEnabled(m_owner);
        if (m_disabled)
            EnableWindow(m_owner, FALSE);
    }
    ~OwnerDisabler()
    {
        // The dialog runs its own event loop, in which the owner can be destroyed, so the handle
        // is checked again before use.
        if (m_disabled && IsWindow(m_owner))
            EnableWindow(m_owner, TRUE);
    }
    // A copy would enable the owner a second time, possibly while another dialog still needs it
    // disabled.
    OwnerDisabler(const OwnerDisabler&) = delete;
    OwnerDisabler& operator=(const OwnerDisabler&) = delete;

private:
    HWND m_owner;
    bool m_disabled = false;
};

// A system path made absolute against the current directory.
std::string Absolute(std::string native)
{
    // Empty and already absolute paths pass through unchanged. With "/home/u" as the current
    // directory, "./Charts/a.chr" becomes "/home/u/Charts/a.chr"; a leading "../" is kept and left
    // for the system to resolve.
    if (native.empty() || native[0] == '/')
        return native;
    // With a null buffer getcwd allocates one of the right size, which belongs to this function
    // and is freed below once copied.
    char* cwd = ::getcwd(nullptr, 0);
    if (cwd == nullptr)
        return native;
    std::string base(cwd);
    std::free(cwd);
    // Repeated prefixes go too: "././a" ends as "a".
    while (native.compare(0, 2, "./") == 0)
        native.erase(0, 2);
    if (native.empty() || native == ".")
        return base;
    // With the root as base a plain join would give "//name", so that case adds no second slash.
    return base == "/" ? "/" + native : base + "/" + native;
}

// File system checks in this code go through this form: first the system's separators, then an
// absolute path. Passing a program path straight to IsFolder or IsFile would skip both steps.
std::string NativeOf(const CString& path) { return Absolute(qel::ToNativePath(path)); }

bool IsFolder(const std::string& native)
{
    struct stat st {};
    // stat follows symbolic links, so a link to a folder counts as a folder. An empty path or a
    // failed stat counts as no folder.
    return !native.empty() && ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& native)
{
    struct stat st {};
    // Whatever exists and is not a folder counts, devices and pipes included. This is not the
    // negation of IsFolder: for a missing path both return false.
    return !native.empty() && ::stat(native.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Splits a path of either separator into folder and name.
void SplitPath(const CString& path, CString& folder, CString& name)
{
    // ReverseFind gives -1 for a missing separator, so the larger result is the last separator of
    // either kind, or -1 when the whole path is a name. "C:\a\b.txt" splits into "C:\a" and
    // "b.txt". The outputs must not be the same object as path, which is read again after folder
    // is set.
    const int cut = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    folder = cut >= 0 ? path.Left(cut) : CString();
    name = cut >= 0 ? path.Mid(cut + 1) : path;
    // For "/x" the cut is at 0 and Left(0) would be empty, which callers read as no folder; the
    // separator itself is kept as the root.
    if (cut == 0)
        folder = path.Left(1);
}

// The extension of a file name without its dot; empty for none.
CString ExtensionOf(const CString& name)
{
    // Takes the text after the last dot: "a.tar.gz" gives "gz", and a trailing dot gives an empty
    // result. Pass a bare name, because a dot in a folder would be found as well.
    const int dot = name.ReverseFind(L'.');
    return dot >= 0 ? name.Mid(dot + 1) : CString();
}

template <typename Answer, typename Record> AnswerQueue<Answer, Record>& Queue()
{
    // There is one queue per pair of answer and record types, made on first use. It is never
    // deleted, so it stays usable while other static objects are being destroyed at exit.
    static auto* queue = new AnswerQueue<Answer, Record>;
    return *queue;
}

auto& FileAnswers() { return Queue<FileDialogAnswer, FileDialogRecord>(); }
auto& ColorAnswers() { return Queue<ColorDialogAnswer, ColorDialogRecord>(); }
auto& FontAnswers() { return Queue<FontDialogAnswer, FontDialogRecord>(); }
auto& FolderAnswers() { return Queue<FolderDialogAnswer, FolderDialogRecord>(); }
auto& PrintAnswers() { return Queue<PrintDialogAnswer, PrintDialogRecord>(); }

// A choice from a test's answer, or from a person; a refused test answer is
// followed by the next queued one and ends in a cancel when none is left.
template <typename Answer> struct Chooser {
    // Set by the first queued answer and not reset, so a chooser must live for exactly one run of
    // a dialog.
    bool fromQueue = false;
    // Returns true when answer has been filled in, which is not yet an acceptance: a queued answer
    // may itself stand for a cancel, so callers also look at its ok field.
    template <typename QueueT, typename Ask> bool Next(QueueT& queue, Answer& answer, Ask ask)
    {
        if (queue.Take(answer)) {
            fromQueue = true;
            return true;
        }
        // A run that began with queued answers must not fall back to a real dialog, which would
        // wait for a person in the middle of a test.
        if (fromQueue)
            return false;
        return ask(answer);
    }
};

// ------------------------------------------------------------ file dialogs
CString FilterFromZeros(LPCTSTR filter)
{
    CString out;
    if (filter == nullptr)
        return out;
    // Each step passes one string and its zero; an empty string ends the list, so the input must
    // close with two zeros. "Text\0*.txt\0\0" becomes "Text|*.txt||", the form
    // ParseFileDialogFilter reads.
    for (LPCTSTR p = filter; *p != 0; p += std::wcslen(p) + 1) {
        out += p;
        out += L'|';
    }
    out += L'|';
    return out;
}

QString QtFilterOf(const FileDialogFilter& f)
{
    CString description = f.description;
    // The toolkit reads the patterns from the last parentheses, so a description that already ends
    // in some loses them first. "Charts (*.chr)" with the patterns *.chr and *.grp becomes "Charts
    // (*.chr *.grp)". A description that is nothing but a parenthesis stays whole, as open is then
    // 0.
    const int open = description.ReverseFind(L'(');
    if (open > 0 && description.Right(1) == L")")
        description = description.Left(open);
    description.Trim();
    QStringList patterns;
    for (const CString& p : f.patterns)
        patterns << ToQString(p);
    return ToQString(description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
}

// The extension a name without one gets: the chosen filter's own ("*.grp"),
// else the default extension.
CString ExtensionToAdd(const std::vector<FileDialogFilter>& filters, DWORD index, const CString& defExt)
{
    // The index counts from 1 as in the Windows structure, so 0 or a number past the list falls
    // through to the default extension.
    if (index >= 1 && index <= filters.size()) {
        const FileDialogFilter& f = filters[index - 1];
        if (!f.patterns.empty()) {
            const CString& p = f.patterns.front();
            // The first pattern alone decides. "*.grp" gives "grp" and "*.tar.gz" gives "tar.gz",
            // but "*.*" leaves a wildcard after the dot and falls back to the default.
            if (p.Left(2) == L"*." && p.GetLength() > 2 && p.Mid(2).FindOneOf(L"*?") < 0)
                return p.Mid(2);
        }
    }
    return defExt;
}

bool AskPersonForFiles(const OPENFILENAME& ofn, bool open, const FileDialogRecord& rec, FileDialogAnswer& answer)
{
    // Declared before the dialog, so it is destroyed after it: the owner is enabled again once the
    // dialog is gone. An early return is covered as well.
    OwnerDisabler disabler(ofn.hwndOwner);
    QFileDialog dlg(OwnerWidget(ofn.hwndOwner), ToQString(rec.title), ToQString(rec.initialFolder));
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    // The overwrite question is the program's own message box.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    dlg.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Several files can be picked for opening only. The last mode, AnyFile, accepts names that do
    // not exist yet, which saving needs.
    if (open && (ofn.Flags & OFN_ALLOWMULTISELECT))
        dlg.setFileMode(QFileDialog::ExistingFiles);
    else if (open && (ofn.Flags & OFN_FILEMUSTEXIST))
        dlg.setFileMode(QFileDialog::ExistingFile);
    else
        dlg.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const FileDialogFilter& f : rec.filters)
        filters << QtFilterOf(f);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        // The selection is set by the text of the filter, so the number counted from 1 is turned
        // into a list index here.
        if (rec.filterIndex >= 1 && rec.filterIndex <= static_cast<DWORD>(filters.size()))
            dlg.selectNameFilter(filters[static_cast<int>(rec.filterIndex) - 1]);
    }
    if (!rec.initialName.IsEmpty())
        dlg.selectFile(ToQString(rec.initialName));
    dlg.setWindowModality(Qt::ApplicationModal);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // Drops what an earlier, refused round left behind. The ok field keeps its default from here
    // on, and RunFileDialog accepts the choice only if that is true.
    answer = FileDialogAnswer{};
    for (const QString& f : dlg.selectedFiles())
        answer.paths.push_back(FromQString(f));
    // indexOf gives -1 for an unknown filter, so the index becomes 0, which RunFileDialog takes as
    // no choice and replaces with the initial one. Of two filters with the same text the first is
    // reported.
    answer.filterIndex = static_cast<DWORD>(filters.indexOf(dlg.selectedNameFilter()) + 1);
    return !answer.paths.empty();
}

int Say(HWND owner, const CString& text, const CString& caption, UINT type)
{
    return ::MessageBox(owner, text.GetString(), caption.GetString(), type);
}

// Works in three stages: fill a record from the caller's structure, ask until an answer passes the
// checks, then write the result back. From the point where the record is filled, each way out
// hands it to Shown once, so tests see cancelled and failed runs too.
BOOL RunFileDialog(LPOPENFILENAME ofn, bool open)
{
    LastDialogError() = 0;
    // The file buffer is both input and output: it must hold a zero-terminated initial name, even
    // if empty, and have room for at least one character.
    if (ofn == nullptr || ofn->lpstrFile == nullptr || ofn->nMaxFile == 0) {
        LastDialogError() = CDERR_INITIALIZATION;
        return FALSE;
    }
    EnsureToolkit();
    FileDialogRecord rec;
    rec.open = open;
    rec.flags = ofn->Flags;
    rec.owner = ofn->hwndOwner;
    rec.title = ofn->lpstrTitle ? CString(ofn->lpstrTitle) : CString(open ? L"Open" : L"Save As");
    rec.filters = ParseFileDialogFilter(FilterFromZeros(ofn->lpstrFilter));
    // 0 is taken as the first filter and a number past the list also falls back to 1. With no
    // filters the index is still 1, which ExtensionToAdd checks against the list size.
    rec.filterIndex = ofn->nFilterIndex == 0 ? 1 : ofn->nFilterIndex;
    if (rec.filterIndex > rec.filters.size())
        rec.filterIndex = 1;
    rec.defaultExtension = ofn->lpstrDefExt ? CString(ofn->lpstrDefExt) : CString();
    // Kept without dots, since the dot is added when the extension is appended and ExtensionOf,
    // whose result is compared with it later, returns none.
    rec.defaultExtension.TrimLeft(L'.');

    // The initial name may carry a folder (".\Charts\.chr"); a name that is
    // only an extension shows nothing.
    const CString initial(ofn->lpstrFile);
    CString folder, name;
    SplitPath(initial, folder, name);
    // A folder inside the initial name wins over lpstrInitialDir; with neither, the current
    // directory is used.
    if (folder.IsEmpty())
        folder = ofn->lpstrInitialDir ? CString(ofn->lpstrInitialDir) : CString(L".");
    // ".\Charts\.chr" splits into ".\Charts" and ".chr"; no second dot follows, so the name is
    // emptied while the folder still counts. A name such as ".a.b" is kept.
    if (!name.IsEmpty() && name[0] == L'.' && name.Find(L'.', 1) < 0)
        name.Empty();
    const std::string nativeFolder = NativeOf(folder);
    rec.initialFolder = FromQString(QString::fromStdString(nativeFolder));
    rec.initialName = name;

    Chooser<FileDialogAnswer> chooser;
    FileDialogAnswer answer;
    std::vector<CString> chosen;
    DWORD filterIndex = rec.filterIndex;
    for (;;) {
        // A cancel or an answer without paths ends the run at once. It is not a refusal, so no
        // further queued answer is tried.
        if (!chooser.Next(FileAnswers(), answer,
                [&](FileDialogAnswer& a) { return AskPersonForFiles(*ofn, open, rec, a); }) ||
            !answer.ok || answer.paths.empty()) {
            FileAnswers().Shown(rec);
            return FALSE;
        }
        // An index outside the filter list means the answer names no filter, and the initial one
        // stands.
        filterIndex = answer.filterIndex >= 1 && answer.filterIndex <= rec.filters.size() ? answer.filterIndex
                                                                                            : rec.filterIndex;
        const CString add = ExtensionToAdd(rec.filters, filterIndex, rec.defaultExtension);
        // A refused round may have stored some of its paths before the one that failed.
        chosen.clear();
        bool refused = false;
        for (const CString& path : answer.paths) {
            CString p = path;
            CString dir, file;
            SplitPath(p, dir, file);
            // With the filter "*.grp", "report" becomes "report.grp", "report." becomes "report"
            // and "v1.2" stays as it is, since a dot anywhere in the name counts as an extension.
            if (file.Right(1) == L".")
                p = p.Left(p.GetLength() - 1);        // a trailing dot: no extension wanted
            else if (file.Find(L'.') < 0 && !add.IsEmpty())
                p += L"." + add;
            const std::string native = NativeOf(p);
            CString nativeDir, nativeName;
            // Split again from the finished path, so the messages show the name with its added
            // extension.
            SplitPath(FromQString(QString::fromStdString(native)), nativeDir, nativeName);
            const CString shown = nativeName;
            // Tested before the file itself, so a missing folder is reported as a bad path rather
            // than as a missing file. It applies to saving as well as opening.
            if ((ofn->Flags & OFN_PATHMUSTEXIST) && !IsFolder(NativeOf(nativeDir.IsEmpty() ? CString(L"/") : nativeDir))) {
                Say(ofn->hwndOwner, shown + L"\nPath does not exist.\nCheck the path and try again.", rec.title,
                    MB_OK | MB_ICONWARNING);
                refused = true;
                break;
            }
            // A folder of that name is refused too, since IsFile does not count folders.
            if (open && (ofn->Flags & OFN_FILEMUSTEXIST) && !IsFile(native)) {
                Say(ofn->hwndOwner, shown + L"\nFile not found.\nCheck the file name and try again.", rec.title,
                    MB_OK | MB_ICONWARNING);
                refused = true;
                break;
            }
            // The order of the conditions matters: the question must come last, so it is asked
            // only when saving would replace an existing file. An answer other than Yes starts
            // another round instead of cancelling.
            if (!open && (ofn->Flags & OFN_OVERWRITEPROMPT) && IsFile(native) &&
                Say(ofn->hwndOwner, shown + L" already exists.\nDo you want to replace it?", rec.title,
                    MB_YESNO | MB_ICONWARNING) != IDYES) {
                refused = true;
                break;
            }
            // Reached after all checks on this path. One refused path ends the round, so a
            // multiple selection is accepted whole or asked for again.
            chosen.push_back(qel::FromNativePath(native));
        }
        if (!refused)
            break;
    }

    // Out: one path, or the folder and the names of a multiple selection.
    std::vector<TCHAR> out;
    WORD fileOffset = 0;
    // There is at least one entry, since an answer without paths has already returned. This
    // reference stays valid through the resize further down, because shrinking a vector does not
    // move its elements.
    const CString& first = chosen.front();
    CString firstFolder, firstName;
    SplitPath(first, firstFolder, firstName);
    // A multiple selection is laid out as "C:\a", zero, "b.txt", zero, "c.txt", zero, zero. The
    // name offset is then 5, just past the first zero, and GetNextPathName tells this form from a
    // single path by that zero.
    if ((ofn->Flags & OFN_ALLOWMULTISELECT) && chosen.size() > 1) {
        out.insert(out.end(), firstFolder.GetString(), firstFolder.GetString() + firstFolder.GetLength());
        out.push_back(0);
        fileOffset = static_cast<WORD>(firstFolder.GetLength() + 1);
        for (const CString& c : chosen) {
            CString f, n;
            SplitPath(c, f, n);
            // The folder is stored once for all names, so a file from another folder could not be
            // expressed. The comparison is exact, including case.
            if (f != firstFolder) {
                // A multiple selection names files of one folder.
                LastDialogError() = FNERR_INVALIDFILENAME;
                rec.chosen.clear();
                FileAnswers().Shown(rec);
                return FALSE;
            }
            out.insert(out.end(), n.GetString(), n.GetString() + n.GetLength());
            out.push_back(0);
        }
    } else {
        // A queued answer may carry several paths although the caller did not ask for a multiple
        // selection; only the first is kept and recorded.
        chosen.resize(1);
        out.insert(out.end(), first.GetString(), first.GetString() + first.GetLength());
        out.push_back(0);
        // For "C:\a\b.txt" this is 10 - 5 = 5, the index of the "b".
        fileOffset = static_cast<WORD>(first.GetLength() - firstName.GetLength());
    }
    // The closing zero is written for a single path as well, so a path of 10 characters needs a
    // buffer of 12.
    out.push_back(0);
    if (out.size() > ofn->nMaxFile) {
        // Windows' answer: the size needed in the buffer's first character.
        LastDialogError() = FNERR_BUFFERTOOSMALL;
        // The size is capped at 0xFFFF so that it fits in 16 bits. The buffer no longer holds its
        // initial name after this.
        ofn->lpstrFile[0] = static_cast<TCHAR>(std::min<std::size_t>(out.size(), 0xFFFF));
        if (ofn->nMaxFile > 1)
            ofn->lpstrFile[1] = 0;
        FileAnswers().Shown(rec);
        return FALSE;
    }
    std::copy(out.begin(), out.end(), ofn->lpstrFile);
    ofn->nFileOffset = fileOffset;
    const CString ext = ExtensionOf(firstName);
    // Points just past the dot: for "C:\a\b.txt" it is 5 + 5 - 3 = 7. A name without an extension
    // gives 0, and so does a multiple selection, where one offset could not serve all names.
    ofn->nFileExtension = static_cast<WORD>(ext.IsEmpty() ? 0 : fileOffset + firstName.GetLength() - ext.GetLength());
    if (chosen.size() > 1)
        ofn->nFileExtension = 0;
    if (ofn->lpstrFileTitle != nullptr && ofn->nMaxFileTitle > 0) {
        // The title is cut to fit, with one place kept for the zero. In a multiple selection it is
        // the first file's name.
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(firstName.GetLength()), ofn->nMaxFileTitle - 1);
        std::copy(firstName.GetString(), firstName.GetString() + n, ofn->lpstrFileTitle);
        ofn->lpstrFileTitle[n] = 0;
    }
    ofn->nFilterIndex = filterIndex;
    // Both flags report the outcome, so values the caller passed in are cleared before they are
    // set again.
    ofn->Flags &= ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
    if (answer.readOnly)
        ofn->Flags |= OFN_READONLY;
    // Case does not matter, so "A.CHR" matches "chr". Without a default extension the flag stays
    // clear, and in a multiple selection the first name decides.
    if (!rec.defaultExtension.IsEmpty() && ext.CompareNoCase(rec.defaultExtension) != 0)
        ofn->Flags |= OFN_EXTENSIONDIFFERENT;
    rec.ok = true;
    rec.chosen = chosen;
    FileAnswers().Shown(rec);
    return TRUE;
}

// ----------------------------------------------------------------- colour
COLORREF FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }
// A COLORREF holds red in its lowest byte, unlike the toolkit's packed colours, so components are
// moved one by one in both directions.
QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// ------------------------------------------------------------------- font
int PointsTenthsOf(const LOGFONT& lf)
{
    // Heights are pixels at 96 per inch: negative a character height, positive a cell height.
    const LONG h = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    // Works in tenths of a point: a height of -16 gives 16 * 720 / 96 = 120, or 12 points. MulDiv
    // rounds, so 13 gives 98 rather than 97. A height of 0, which leaves the size open, becomes 10
    // points.
    return h == 0 ? 100 : MulDiv(h, 720, 96);
}

bool FontExists(const CString& face)
{
    if (face.IsEmpty())
        return false;
    const QString family = ToQString(face);
    // A name the toolkit maps to another family is accepted too, so a face that is not installed
    // can still pass.
    return QFontDatabase::hasFamily(family) || !QFont::substitutes(family).isEmpty();
}

// ------------------------------------------------------------------ print
struct PrintChoice {
    PrinterSetup setup;
    WORD fromPage = 0, toPage = 0;
    bool selection = false;
};

const wchar_t kPdfChoice[] = L"PDF file";

// The setup in answer must be filled in before the call, as the controls start from it. It is
// overwritten only on OK, and the ok field is not set here.
bool AskPersonForPrinter(HWND owner, bool setupOnly, const PRINTDLG& pd, PrintDialogAnswer& answer)
{
    OwnerDisabler disabler(owner);
    QDialog dlg(OwnerWidget(owner));
    dlg.setWindowTitle(setupOnly ? QStringLiteral("Print Setup") : QStringLiteral("Print"));
    // The controls and the layout are children of dlg, which deletes them when it leaves scope;
    // they must not be deleted by hand.
    auto* form = new QFormLayout(&dlg);
    auto* printer = new QComboBox(&dlg);
    const std::vector<CString> printers = AvailablePrinters();
    for (const CString& p : printers)
        printer->addItem(ToQString(p));
    // The PDF entry must stay last in the list, because it is recognised below by its position and
    // not by its text.
    printer->addItem(ToQString(CString(kPdfChoice)));
    auto* file = new QLineEdit(&dlg);
    auto* copies = new QSpinBox(&dlg);
    copies->setRange(1, 999);
    copies->setValue(std::max(1, answer.setup.copies));
    auto* portrait = new QRadioButton(QStringLiteral("Portrait"), &dlg);
    auto* landscape = new QRadioButton(QStringLiteral("Landscape"), &dlg);
    (answer.setup.landscape ? landscape : portrait)->setChecked(true);
    // findText gives -1 for a printer that is gone, and the maximum with 0 then picks the first
    // entry. With no printers at all, that entry is the PDF one.
    const int current = answer.setup.outputFile.IsEmpty() ? printer->findText(ToQString(answer.setup.printerName))
                                                          : printer->count() - 1;
    printer->setCurrentIndex(std::max(0, current));
    file->setText(ToQString(answer.setup.outputFile));
    form->addRow(QStringLiteral("Printer:"), printer);
    form->addRow(QStringLiteral("PDF file:"), file);
    form->addRow(QStringLiteral("Copies:"), copies);
    form->addRow(portrait, landscape);
    QSpinBox* from = nullptr;
    QSpinBox* to = nullptr;
    QCheckBox* selection = nullptr;
    // The page boxes are made only when a range may be chosen. Otherwise the pointers stay null,
    // which the code after exec checks before reading them.
    if (!setupOnly && (pd.Flags & PD_NOPAGENUMS) == 0) {
        from = new QSpinBox(&dlg);
        to = new QSpinBox(&dlg);
        // The range is that of a WORD, so converting the values back loses nothing.
        from->setRange(0, 0xFFFF);
        to->setRange(0, 0xFFFF);
        from->setValue(pd.nFromPage);
        to->setValue(pd.nToPage);
        form->addRow(QStringLiteral("From page:"), from);
        form->addRow(QStringLiteral("To page:"), to);
    }
    if (!setupOnly && (pd.Flags & PD_NOSELECTION) == 0) {
        selection = new QCheckBox(QStringLiteral("Selection only"), &dlg);
        selection->setChecked((pd.Flags & PD_SELECTION) != 0);
        form->addRow(selection);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    form->addRow(buttons);
    dlg.setWindowModality(Qt::ApplicationModal);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    const bool pdf = printer->currentIndex() == printer->count() - 1;
    // A printer and a file exclude each other: choosing PDF clears the printer name, and choosing
    // a printer drops whatever was typed as the file.
    answer.setup.printerName = pdf ? CString() : FromQString(printer->currentText());
    answer.setup.outputFile = pdf ? FromQString(file->text()) : CString();
    answer.setup.copies = copies->value();
    answer.setup.landscape = landscape->isChecked();
    // Page 0 stands for no range, and DoModal then leaves PD_PAGENUMS clear.
    answer.fromPage = from ? static_cast<WORD>(from->value()) : 0;
    answer.toPage = to ? static_cast<WORD>(to->value()) : 0;
    answer.selection = selection && selection->isChecked();
    return true;
}

} // namespace

// ---------------------------------------------------------------- Windows API
BOOL GetOpenFileName(LPOPENFILENAME lpofn) { return RunFileDialog(lpofn, true); }
BOOL GetSaveFileName(LPOPENFILENAME lpofn) { return RunFileDialog(lpofn, false); }
DWORD CommDlgExtendedError() { return LastDialogError(); }

BOOL ChooseColor(LPCHOOSECOLOR lpcc)
{
    LastDialogError() = 0;
    if (lpcc == nullptr) {
        LastDialogError() = CDERR_INITIALIZATION;
        return FALSE;
    }
    EnsureToolkit();
    ColorDialogRecord rec;
    // Without CC_RGBINIT the caller's colour is ignored and the dialog starts at black.
    rec.initial = (lpcc->Flags & CC_RGBINIT) ? lpcc->rgbResult : RGB(0, 0, 0);
    rec.flags = lpcc->Flags;
    rec.owner = lpcc->hwndOwner;
    ColorDialogAnswer answer;
    // No colour is ever refused, so one answer is enough and no Chooser is needed. An empty queue
    // leads straight to the real dialog.
    if (!ColorAnswers().Take(answer)) {
        OwnerDisabler disabler(lpcc->hwndOwner);
        QColorDialog dlg(ToQColor(rec.initial), OwnerWidget(lpcc->hwndOwner));
        dlg.setOption(QColorDialog::DontUseNativeDialog, true);
        // The toolkit keeps one set of custom colours for the whole program, so the caller's are
        // loaded before the dialog runs. The array must have 16 entries.
        if (lpcc->lpCustColors)
            for (int i = 0; i < 16; ++i)
                QColorDialog::setCustomColor(i, ToQColor(lpcc->lpCustColors[i]));
        dlg.setWindowModality(Qt::ApplicationModal);
        answer.ok = dlg.exec() == QDialog::Accepted;
        answer.color = FromQColor(dlg.selectedColor());
        // Read back after a cancel as well, so custom colours that were edited survive it.
        if (lpcc->lpCustColors)
            for (int i = 0; i < 16; ++i)
                lpcc->lpCustColors[i] = FromQColor(QColorDialog::customColor(i));
    }
    rec.ok = answer.ok;
    rec.chosen = answer.ok ? answer.color : rec.initial;
    ColorAnswers().Shown(rec);
    if (!answer.ok)
        return FALSE;
    // The top byte is cleared because a queued answer can hold any value, while a plain colour
    // uses only the lower three bytes.
    lpcc->rgbResult = answer.color & 0x00FFFFFF;
    return TRUE;
}

BOOL ChooseFont(LPCHOOSEFONT lpcf)
{
    LastDialogError() = 0;
    if (lpcf == nullptr || lpcf->lpLogFont == nullptr) {
        LastDialogError() = CDERR_INITIALIZATION;
        return FALSE;
    }
    EnsureToolkit();
    FontDialogRecord rec;
    // Without the flag the caller's structure serves as output only and none of its contents reach
    // the dialog.
    if (lpcf->Flags & CF_INITTOLOGFONTSTRUCT)
        rec.initial = *lpcf->lpLogFont;
    rec.flags = lpcf->Flags;
    rec.owner = lpcf->hwndOwner;

    Chooser<FontDialogAnswer> chooser;
    FontDialogAnswer answer;
    for (;;) {
        const bool chose = chooser.Next(FontAnswers(), answer, [&](FontDialogAnswer& a) {
            OwnerDisabler disabler(lpcf->hwndOwner);
            QFont initial;
            // Size, weight and slant are used only together with a face name; without one the
            // dialog starts from the toolkit's default font.
            if (rec.initial.lfFaceName[0] != 0) {
                initial = QFont(ToQString(CString(rec.initial.lfFaceName)));
                initial.setPointSizeF(PointsTenthsOf(rec.initial) / 10.0);
                // A weight of 0 means no preference and becomes 400. The clamp keeps odd values
                // within the 100 to 900 scale.
                initial.setWeight(static_cast<QFont::Weight>(std::clamp<LONG>(rec.initial.lfWeight ? rec.initial.lfWeight : 400, 100, 900)));
                initial.setItalic(rec.initial.lfItalic != 0);
            }
            QFontDialog dlg(initial, OwnerWidget(lpcf->hwndOwner));
            QFontDialog::FontDialogOptions options = QFontDialog::DontUseNativeDialog;
            if (lpcf->Flags & CF_FIXEDPITCHONLY)
                options |= QFontDialog::MonospacedFonts;
            dlg.setOptions(options);
            dlg.setWindowModality(Qt::ApplicationModal);
            if (dlg.exec() != QDialog::Accepted)
                return false;
            const QFont f = dlg.selectedFont();
            a = FontDialogAnswer{};
            a.faceName = FromQString(f.family());
            // Rounded to the nearest tenth of a point, so 9.75 points are stored as 98.
            a.pointSize = static_cast<int>(f.pointSizeF() * 10 + 0.5);
            a.weight = static_cast<LONG>(f.weight());
            a.italic = f.italic();
            a.underline = f.underline();
            a.strikeOut = f.strikeOut();
            // This dialog offers no colour, so the caller's value passes through.
            a.color = lpcf->rgbColors;
            return true;
        });
        if (!chose || !answer.ok) {
            FontAnswers().Shown(rec);
            return FALSE;
        }
        // Refusing a name asks again: the next queued answer in a test, or the dialog once more
        // for a person.
        if ((lpcf->Flags & CF_FORCEFONTEXIST) && !FontExists(answer.faceName)) {
            ::MessageBox(lpcf->hwndOwner, L"There is no font with that name.\nChoose a font from the list of fonts.",
                L"Font", MB_OK | MB_ICONWARNING);
            continue;
        }
        break;
    }
    // Sizes below one point are raised to one, so the height computed below cannot become 0 and
    // lose its meaning as a size.
    int tenths = std::max(answer.pointSize, 10);
    // The limits are whole points and the size is in tenths. The inner maximum keeps the upper
    // limit from falling below the lower one, which std::clamp does not allow: a minimum of 8 with
    // a maximum of 0 gives exactly 80.
    if (lpcf->Flags & CF_LIMITSIZE)
        tenths = std::clamp(tenths, lpcf->nSizeMin * 10, std::max(lpcf->nSizeMin, lpcf->nSizeMax) * 10);
    // Starts from the initial font so that fields the answer does not cover keep their values.
    LOGFONT lf = rec.initial;
    // The inverse of PointsTenthsOf: 120 tenths give 120 * 96 / 720 = 16. The minus sign marks a
    // character height rather than a cell height.
    lf.lfHeight = -MulDiv(tenths, 96, 720);
    lf.lfWidth = 0;
    lf.lfWeight = answer.weight;
    lf.lfItalic = answer.italic ? TRUE : FALSE;
    // A value outside a byte, such as a negative one, leaves the initial character set in place.
    if (answer.charSet >= 0 && answer.charSet <= 255)
        lf.lfCharSet = static_cast<BYTE>(answer.charSet);
    // Without the effects group the underline and strike-out stay as they came.
    if (lpcf->Flags & CF_EFFECTS) {
        lf.lfUnderline = answer.underline ? TRUE : FALSE;
        lf.lfStrikeOut = answer.strikeOut ? TRUE : FALSE;
        lpcf->rgbColors = answer.color & 0x00FFFFFF;
    }
    std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
    // At most LF_FACESIZE - 1 characters are copied over the zeros just written, so a longer name
    // is cut and still ends in a zero.
    std::wcsncpy(lf.lfFaceName, answer.faceName.GetString(), LF_FACESIZE - 1);
    *lpcf->lpLogFont = lf;
    lpcf->iPointSize = tenths;
    rec.ok = true;
    rec.chosen = lf;
    FontAnswers().Shown(rec);
    return TRUE;
}

// A variable-sized block: SHBrowseForFolder allocates room for the full path, of which the
// declared array is only the first character. It must not be copied by value or created on its
// own.
struct ITEMIDLIST {
    wchar_t path[1];   // the folder's path in the program's form, zero-terminated
};

// malloc may return null for a size of 0, so one byte is requested instead and null can only mean
// failure.
void* CoTaskMemAlloc(SIZE_T cb) { return std::malloc(cb == 0 ? 1 : cb); }
void CoTaskMemFree(void* pv) { std::free(pv); }

// The returned block belongs to the caller, who frees it with CoTaskMemFree. Null stands for a
// cancel, a null argument or a failed allocation alike.
PIDLIST_ABSOLUTE SHBrowseForFolder(LPBROWSEINFO lpbi)
{
    if (lpbi == nullptr)
        return nullptr;
    EnsureToolkit();
    FolderDialogRecord rec;
    rec.title = lpbi->lpszTitle ? CString(lpbi->lpszTitle) : CString();
    rec.flags = lpbi->ulFlags;
    rec.owner = lpbi->hwndOwner;
    Chooser<FolderDialogAnswer> chooser;
    FolderDialogAnswer answer;
    std::string native;
    for (;;) {
        const bool chose = chooser.Next(FolderAnswers(), answer, [&](FolderDialogAnswer& a) {
            OwnerDisabler disabler(lpbi->hwndOwner);
            const QString dir = QFileDialog::getExistingDirectory(OwnerWidget(lpbi->hwndOwner), ToQString(rec.title),
                QString::fromStdString(NativeOf(CString(L"."))),
                QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
            // An empty folder name is how the toolkit reports a cancel. It is passed on through
            // the ok field, so this function can return true either way.
            a = FolderDialogAnswer{!dir.isEmpty(), FromQString(dir)};
            return true;
        });
        if (!chose || !answer.ok) {
            FolderAnswers().Shown(rec);
            return nullptr;
        }
        native = NativeOf(answer.path);
        // A path that is not an existing folder is refused without a message, and the next answer
        // is asked for.
        if (IsFolder(native))
            break;
    }
    const CString path = qel::FromNativePath(native);
    // One character more than the path's length leaves room for the zero, which the copy below
    // takes along.
    auto* pidl = static_cast<ITEMIDLIST*>(CoTaskMemAlloc((static_cast<SIZE_T>(path.GetLength()) + 1) * sizeof(wchar_t)));
    if (pidl == nullptr)
        return nullptr;
    std::copy(path.GetString(), path.GetString() + path.GetLength() + 1, pidl->path);
    if (lpbi->pszDisplayName != nullptr) {
        CString folder, name;
        SplitPath(path, folder, name);
        // The display name is the last part of the path, cut to fit. The caller's buffer is
        // expected to hold MAX_PATH characters, as no size is passed.
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(name.GetLength()), MAX_PATH - 1);
        std::copy(name.GetString(), name.GetString() + n, lpbi->pszDisplayName);
        lpbi->pszDisplayName[n] = 0;
    }
    rec.ok = true;
    rec.chosen = path;
    FolderAnswers().Shown(rec);
    return pidl;
}

BOOL SHGetPathFromIDList(PCIDLIST_ABSOLUTE pidl, LPTSTR pszPath)
{
    if (pidl == nullptr || pszPath == nullptr)
        return FALSE;
    const std::size_t n = std::wcslen(pidl->path);
    // The longest path that fits is MAX_PATH - 1 characters plus its zero. A longer one yields an
    // empty string and FALSE, not a shortened path. The block is not freed here.
    if (n >= MAX_PATH) {
        pszPath[0] = 0;
        return FALSE;
    }
    std::copy(pidl->path, pidl->path + n + 1, pszPath);
    return TRUE;
}

// ---------------------------------------------------------------- test hooks
namespace qel::gui {

std::vector<FileDialogFilter> ParseFileDialogFilter(const CString& filter)
{
    std::vector<FileDialogFilter> out;
    CString text = filter;
    // Text without a single bar holds no pair and gives an empty list.
    if (text.Find(L'|') < 0)
        return out;
    std::vector<CString> parts;
    int start = 0;
    for (int bar = text.Find(L'|'); bar >= 0; bar = text.Find(L'|', start)) {
        parts.push_back(text.Mid(start, bar - start));
        start = bar + 1;
    }
    // The text after the last bar is a part of its own, so "Text|*.txt" works without closing
    // bars. "Charts|*.chr;*.grp||" gives four parts, the last two empty, and one filter with two
    // patterns.
    parts.push_back(text.Mid(start));
    // Pairs of description and patterns, up to the empty description of "||".
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].IsEmpty())
            break;
        FileDialogFilter f;
        f.description = parts[i];
        const CString& list = parts[i + 1];
        int from = 0;
        // Running up to and including the length lets the last pattern end without a semicolon;
        // from then moves past the length and the loop stops. Empty patterns, as in "*.a;;*.b",
        // are dropped.
        while (from <= list.GetLength()) {
            int semi = list.Find(L';', from);
            if (semi < 0)
                semi = list.GetLength();
            CString pattern = list.Mid(from, semi - from);
            pattern.Trim();
            if (!pattern.IsEmpty())
                f.patterns.push_back(pattern);
            from = semi + 1;
        }
        // A description without patterns is left out, so filter numbers count the filters that
        // were kept.
        if (!f.patterns.empty())
            out.push_back(f);
    }
    return out;
}

// These hooks use the same queues as the dialogs. An answer has to be queued before the dialog
// runs, and one more is needed for each refusal a test expects.
void QueueFileDialogAnswer(const FileDialogAnswer& answer) { FileAnswers().Queue(answer); }
void ClearFileDialogAnswers() { FileAnswers().Clear(); }
std::vector<FileDialogRecord> TakeFileDialogRecords() { return FileAnswers().TakeShown(); }
void QueueColorDialogAnswer(const ColorDialogAnswer& answer) { ColorAnswers().Queue(answer); }
void ClearColorDialogAnswers() { ColorAnswers().Clear(); }
std::vector<ColorDialogRecord> TakeColorDialogRecords() { return ColorAnswers().TakeShown(); }
void QueueFontDialogAnswer(const FontDialogAnswer& answer) { FontAnswers().Queue(answer); }
void ClearFontDialogAnswers() { FontAnswers().Clear(); }
std::vector<FontDialogRecord> TakeFontDialogRecords() { return FontAnswers().TakeShown(); }
void QueueFolderDialogAnswer(const FolderDialogAnswer& answer) { FolderAnswers().Queue(answer); }
void ClearFolderDialogAnswers() { FolderAnswers().Clear(); }
std::vector<FolderDialogRecord> TakeFolderDialogRecords() { return FolderAnswers().TakeShown(); }
void QueuePrintDialogAnswer(const PrintDialogAnswer& answer) { PrintAnswers().Queue(answer); }
void ClearPrintDialogAnswers() { PrintAnswers().Clear(); }
std::vector<PrintDialogRecord> TakePrintDialogRecords() { return PrintAnswers().TakeShown(); }

} // namespace qel::gui

// ------------------------------------------------------------ class library
IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CCommonDialog::CCommonDialog(CWnd* pParentWnd) : CDialog(static_cast<UINT>(0), pParentWnd) {}

namespace {
HWND OwnerOf(CWnd* pParentWnd)
{
    HWND top = nullptr;
    CWnd* owner = CWnd::GetSafeOwner(pParentWnd, &top);
    return owner ? owner->m_hWnd : nullptr;
}
} // namespace

// --------------------------------------------------------------- CFileDialog
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
    LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : CCommonDialog(pParentWnd), m_ofn{}, m_bOpenFileDialog(bOpenFileDialog), m_szFileName(MAX_PATH, 0),
      m_szFileTitle{}
{
    m_ofn.lStructSize = sizeof(OPENFILENAME);
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    // The structure points into this object's own buffers, so they must outlive every use of it,
    // and a member-wise copy would still point at the original.
    m_ofn.lpstrFile = m_szFileName.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_szFileName.size());
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = static_cast<DWORD>(std::size(m_szFileTitle));
    if (lpszDefExt != nullptr) {
        m_strDefExt = lpszDefExt;
        m_strDefExt.TrimLeft(L'.');
        // The pointer is taken after the trim, because changing the string may move its text.
        m_ofn.lpstrDefExt = m_strDefExt.GetString();
    }
    if (lpszFileName != nullptr) {
        // The name is cut to leave at least one of the zeros the buffer was filled with as its
        // end.
        const std::size_t n = std::min<std::size_t>(std::wcslen(lpszFileName), m_szFileName.size() - 1);
        std::copy(lpszFileName, lpszFileName + n, m_szFileName.begin());
    }
    if (lpszFilter != nullptr) {
        // The class library's '|' form becomes the zero-separated one.
        const std::size_t n = std::wcslen(lpszFilter);
        m_szFilter.assign(lpszFilter, lpszFilter + n);
        std::replace(m_szFilter.begin(), m_szFilter.end(), L'|', L'\0');
        // Two zeros close the list even when the text lacks the final bars. The pointer is taken
        // after both, since push_back may move the storage.
        m_szFilter.push_back(0);
        m_szFilter.push_back(0);
        m_ofn.lpstrFilter = m_szFilter.data();
    }
}

INT_PTR CFileDialog::DoModal()
{
    // An owner set in m_ofn by the caller is kept; otherwise one is found from the parent window.
    if (m_ofn.hwndOwner == nullptr)
        m_ofn.hwndOwner = OwnerOf(m_pParentWnd);
    // A multiple selection's list of names needs room.
    if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) && m_ofn.lpstrFile == m_szFileName.data() && m_szFileName.size() < 8192) {
        m_szFileName.resize(8192, 0);
        m_ofn.lpstrFile = m_szFileName.data();
        m_ofn.nMaxFile = static_cast<DWORD>(m_szFileName.size());
    }
    const BOOL ok = m_bOpenFileDialog ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn);
    // Errors are returned as IDCANCEL too; CommDlgExtendedError tells them apart.
    return ok ? IDOK : IDCANCEL;
}

POSITION CFileDialog::GetStartPosition() const
{
    // The position is a pointer into the file buffer in disguise, so it becomes invalid when the
    // buffer is resized or written by another run. An empty buffer gives null.
    return m_ofn.lpstrFile && m_ofn.lpstrFile[0] ? reinterpret_cast<POSITION>(m_ofn.lpstrFile) : nullptr;
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    const TCHAR* p = reinterpret_cast<const TCHAR*>(pos);
    if (p == nullptr)
        return CString();
    const TCHAR* buffer = m_ofn.lpstrFile;
    // In a list the character before the first name is the zero that ends the folder; in a single
    // path it is a separator. The flag alone is not enough, since one file picked from a multiple
    // selection is stored as a plain path.
    const bool multiple = (m_ofn.Flags & OFN_ALLOWMULTISELECT) && m_ofn.nFileOffset > 0 &&
        buffer[m_ofn.nFileOffset - 1] == 0;
    if (!multiple) {
        pos = nullptr;
        return CString(buffer);
    }
    // The start position points at the folder, so the first call skips ahead to the first name.
    if (p == buffer)
        p = buffer + m_ofn.nFileOffset;
    const CString name(p);
    const TCHAR* next = p + name.GetLength() + 1;
    // A second zero right after a name ends the list, and the null position tells the caller to
    // stop.
    pos = *next ? reinterpret_cast<POSITION>(const_cast<TCHAR*>(next)) : nullptr;
    CString folder(buffer);
    // A root such as "C:\" already ends in a separator and gets no second one.
    if (!folder.IsEmpty() && folder.Right(1) != L"\\")
        folder += L'\\';
    return folder + name;
}

CString CFileDialog::GetPathName() const
{
    // Gives the first file of a multiple selection. Before DoModal it returns the initial name.
    POSITION pos = GetStartPosition();
    return pos ? GetNextPathName(pos) : CString();
}

CString CFileDialog::GetFileName() const
{
    CString folder, name;
    SplitPath(GetPathName(), folder, name);
    return name;
}

CString CFileDialog::GetFileExt() const { return ExtensionOf(GetFileName()); }

CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    // Only the last extension goes: "a.tar.gz" gives "a.tar". The m_szFileTitle buffer is not
    // used, as RunFileDialog stores the name there with its extension.
    const int dot = name.ReverseFind(L'.');
    return dot >= 0 ? name.Left(dot) : name;
}

CString CFileDialog::GetFolderPath() const
{
    CString folder, name;
    SplitPath(GetPathName(), folder, name);
    return folder;
}

BOOL CFileDialog::GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) ? TRUE : FALSE; }

// -------------------------------------------------------------- CColorDialog
CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd), m_cc{}
{
    m_cc.lStructSize = sizeof(CHOOSECOLOR);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags;
    // Black does not set the flag, but ChooseColor starts at black without it, so the result is
    // the same.
    if ((m_cc.rgbResult = clrInit) != 0)
        m_cc.Flags |= CC_RGBINIT;
}

COLORREF* CColorDialog::GetSavedCustomColors()
{
    // One array serves all colour dialogs, so custom colours carry over from one to the next while
    // the program runs. They start out white.
    static COLORREF colors[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255)};
    return colors;
}

INT_PTR CColorDialog::DoModal()
{
    if (m_cc.hwndOwner == nullptr)
        m_cc.hwndOwner = OwnerOf(m_pParentWnd);
    return ::ChooseColor(&m_cc) ? IDOK : IDCANCEL;
}

// --------------------------------------------------------------- CFontDialog
CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_cf{}, m_lf{}, m_szStyleName{}
{
    m_cf.lStructSize = sizeof(CHOOSEFONT);
    m_cf.lpszStyle = m_szStyleName;
    m_cf.Flags = dwFlags;
    // ChooseFont writes its result through this pointer, so m_lf holds the initial font before
    // DoModal and the chosen one after it. A cancel leaves it unchanged.
    m_cf.lpLogFont = &m_lf;
    if (lplfInitial != nullptr) {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (pdcPrinter != nullptr) {
        m_cf.hDC = pdcPrinter->GetSafeHdc();
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

INT_PTR CFontDialog::DoModal()
{
    if (m_cf.hwndOwner == nullptr)
        m_cf.hwndOwner = OwnerOf(m_pParentWnd);
    if (!::ChooseFont(&m_cf))
        return IDCANCEL;
    // The style name is derived from weight and slant, as ChooseFont does not fill in lpszStyle.
    const CString style = m_lf.lfWeight >= FW_BOLD ? (m_lf.lfItalic ? L"Bold Italic" : L"Bold")
                                                    : (m_lf.lfItalic ? L"Italic" : L"Regular");
    std::wcsncpy(m_szStyleName, style.GetString(), std::size(m_szStyleName) - 1);
    return IDOK;
}

void CFontDialog::GetCurrentFont(LPLOGFONT lplf) const
{
    if (lplf != nullptr)
        *lplf = m_lf;
}

CString CFontDialog::GetFaceName() const { return CString(m_lf.lfFaceName); }
CString CFontDialog::GetStyleName() const { return CString(m_szStyleName); }
// In tenths of a point, so 12 points are returned as 120.
int CFontDialog::GetSize() const { return m_cf.iPointSize; }
COLORREF CFontDialog::GetColor() const { return m_cf.rgbColors; }
int CFontDialog::GetWeight() const { return static_cast<int>(m_lf.lfWeight); }
BOOL CFontDialog::IsStrikeOut() const { return m_lf.lfStrikeOut ? TRUE : FALSE; }
BOOL CFontDialog::IsUnderline() const { return m_lf.lfUnderline ? TRUE : FALSE; }
BOOL CFontDialog::IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD ? TRUE : FALSE; }
BOOL CFontDialog::IsItalic() const { return m_lf.lfItalic ? TRUE : FALSE; }

// -------------------------------------------------------------- CPrintDialog
CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_pd{}, m_setup(CurrentPrinterSetup())
{
    m_pd.lStructSize = sizeof(PRINTDLG);
    // A setup dialog returns no device context, while a print dialog asks for one by default.
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
    m_pd.nFromPage = 1;
    m_pd.nToPage = 0xFFFF;
    m_pd.nCopies = 1;
}

BOOL CPrintDialog::GetDefaults()
{
    m_setup = CurrentPrinterSetup();
    m_pd.nCopies = static_cast<WORD>(std::max(1, m_setup.copies));
    if (m_pd.Flags & PD_RETURNDC) {
        // The stored context is deleted before it is replaced, or it would be lost with each new
        // call.
        if (m_pd.hDC)
            ::DeleteDC(m_pd.hDC);
        m_pd.hDC = qel::gui::CreatePrinterDC(m_setup);
    }
    return TRUE;
}

INT_PTR CPrintDialog::DoModal()
{
    // Asking for the defaults shows nothing, takes no queued answer and leaves no record.
    if (m_pd.Flags & PD_RETURNDEFAULT)
        return GetDefaults() ? IDOK : IDCANCEL;
    if (m_pd.hwndOwner == nullptr)
        m_pd.hwndOwner = OwnerOf(m_pParentWnd);
    EnsureToolkit();
    const bool setupOnly = (m_pd.Flags & PD_PRINTSETUP) != 0;
    PrintDialogRecord rec;
    rec.setupOnly = setupOnly;
    rec.flags = m_pd.Flags;
    rec.owner = m_pd.hwndOwner;
    Chooser<PrintDialogAnswer> chooser;
    PrintDialogAnswer answer;
    for (;;) {
        const bool chose = chooser.Next(PrintAnswers(), answer, [&](PrintDialogAnswer& a) {
            // Only a person's dialog is filled from the current setup, and afresh in each round. A
            // queued answer must bring a complete setup, since it replaces m_setup as a whole.
            a.setup = m_setup;
            return AskPersonForPrinter(m_pd.hwndOwner, setupOnly, m_pd, a);
        });
        if (!chose || !answer.ok) {
            PrintAnswers().Shown(rec);
            return IDCANCEL;
        }
        // A printer the system does not have is refused, as a PDF without a file.
        const std::vector<CString> printers = AvailablePrinters();
        // An empty name stands for the default printer and counts as known, as long as there is
        // any printer.
        const bool known = answer.setup.printerName.IsEmpty() ||
            std::find(printers.begin(), printers.end(), answer.setup.printerName) != printers.end();
        // An output file makes the printer irrelevant. Without one, an unknown name is refused,
        // and so is an empty name on a system with no printers.
        if (answer.setup.outputFile.IsEmpty() && (!known || (printers.empty() && answer.setup.printerName.IsEmpty()))) {
            ::MessageBox(m_pd.hwndOwner, L"The printer is not available.", setupOnly ? L"Print Setup" : L"Print",
                MB_OK | MB_ICONWARNING);
            continue;
        }
        break;
    }
    // Nothing in the object is changed by the answer before this point, so a cancel keeps the
    // earlier setup and flags.
    m_setup = answer.setup;
    m_setup.copies = std::max(1, m_setup.copies);
    // The output file is a path the program names: made absolute in the system's form.
    if (!m_setup.outputFile.IsEmpty())
        m_setup.outputFile = qel::FromNativePath(NativeOf(m_setup.outputFile));
    m_pd.nCopies = static_cast<WORD>(std::min(m_setup.copies, 0xFFFF));
    // These three flags report the outcome and are cleared so that an earlier run cannot show
    // through.
    m_pd.Flags &= ~(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE);
    if (!setupOnly) {
        // A selection takes precedence over a page range. If neither is set, PrintAll returns
        // true.
        if (answer.selection && (m_pd.Flags & PD_NOSELECTION) == 0)
            m_pd.Flags |= PD_SELECTION;
        else if (answer.fromPage != 0 && (m_pd.Flags & PD_NOPAGENUMS) == 0) {
            m_pd.Flags |= PD_PAGENUMS;
            m_pd.nFromPage = std::max(answer.fromPage, m_pd.nMinPage);
            // The last page is raised to the first before it is capped at the maximum: from 5 to 3
            // becomes from 5 to 5.
            m_pd.nToPage = std::min(std::max(answer.toPage, m_pd.nFromPage), m_pd.nMaxPage);
        }
        if (!m_setup.outputFile.IsEmpty())
            m_pd.Flags |= PD_PRINTTOFILE;
    } else {
        // Only a setup dialog changes the program's shared setup, which later print dialogs start
        // from. A print dialog keeps its choice in its own m_setup.
        CurrentPrinterSetup() = m_setup;
    }
    if (!setupOnly && (m_pd.Flags & PD_RETURNDC)) {
        if (m_pd.hDC)
            ::DeleteDC(m_pd.hDC);
        m_pd.hDC = qel::gui::CreatePrinterDC(m_setup);
    }
    rec.ok = true;
    rec.chosen = m_setup;
    PrintAnswers().Shown(rec);
    return IDOK;
}

CString CPrintDialog::GetDeviceName() const
{
    // An empty name means the default printer, which is taken to be the first available one; with
    // none the result is empty.
    if (!m_setup.printerName.IsEmpty())
        return m_setup.printerName;
    const std::vector<CString> printers = AvailablePrinters();
    return printers.empty() ? CString() : printers.front();
}

CString CPrintDialog::GetDriverName() const { return CString(L"winspool"); }
// "FILE:" is the Windows port name for printing to a file.
CString CPrintDialog::GetPortName() const { return m_setup.outputFile.IsEmpty() ? CString() : CString(L"FILE:"); }
int CPrintDialog::GetCopies() const { return std::max(1, m_setup.copies); }
BOOL CPrintDialog::PrintAll() const { return !PrintRange() && !PrintSelection(); }
BOOL CPrintDialog::PrintCollate() const { return (m_pd.Flags & PD_COLLATE) ? TRUE : FALSE; }
BOOL CPrintDialog::PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) ? TRUE : FALSE; }
BOOL CPrintDialog::PrintSelection() const { return (m_pd.Flags & PD_SELECTION) ? TRUE : FALSE; }
BOOL CPrintDialog::PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) ? TRUE : FALSE; }
// -1 means that no range was chosen, though m_pd still holds page numbers.
int CPrintDialog::GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
int CPrintDialog::GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }

HDC CPrintDialog::GetPrinterDC() const
{
    // Without a stored context a new one is made on each call and not kept here, so the caller
    // holds the only handle to it.
    return m_pd.hDC ? m_pd.hDC : qel::gui::CreatePrinterDC(m_setup);
}

HDC CPrintDialog::CreatePrinterDC()
{
    if (m_pd.hDC)
        ::DeleteDC(m_pd.hDC);
    m_pd.hDC = qel::gui::CreatePrinterDC(m_setup);
    return m_pd.hDC;
}

// ------------------------------------------------------------------ CWinApp
void CWinApp::OnFilePrintSetup()
{
    CPrintDialog dlg(TRUE);
    // The result can be ignored, because DoModal stores an accepted setup as the shared one
    // itself.
    dlg.DoModal();
}
