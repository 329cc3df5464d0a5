// The application's standard file commands: new, open, and opening a file
// through the template its name belongs to.
#include "Platform/Gui/WinApp.h"

#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Core/CommandLineInfo.h"

#include <vector>

namespace {

// The patterns of a template's filter extension (".lyt" or ".lyt;.ftr"),
// as "*.lyt".
std::vector<CString> FilterPatterns(const CDocTemplate& docTemplate)
{
    // Takes the entries apart at the semicolons: ".lyt;.ftr" gives "*.lyt" and "*.ftr". A template
    // without a filter extension gives an empty list, which the callers take as "matches no name".
    std::vector<CString> patterns;
    CString extensions;
    if (!docTemplate.GetDocString(extensions, CDocTemplate::filterExt))
        return patterns;
    int start = 0;
    // Tokenize sets start to -1 once no entry is left, so the test on start ends the loop, not an
    // empty ext.
    for (CString ext = extensions.Tokenize(L";", start); start >= 0; ext = extensions.Tokenize(L";", start)) {
        ext.Trim();
        // An entry already written as "*.lyt" loses its star here and gets it back below, so both
        // spellings give the same pattern. A lone "." is dropped.
        if (ext.Left(1) == L"*")
            ext = ext.Mid(1);
        if (ext.GetLength() > 1 && ext[0] == L'.')
            patterns.push_back(L"*" + ext);
    }
    return patterns;
}

bool NameEndsIn(const CString& name, const CString& pattern)
{
    const CString ext = pattern.Mid(1); // ".lyt"
    // The name must be longer than the extension, so a bare ".lyt" does not match. "Plan.LYT"
    // does: its last four characters equal ".lyt" without regard to case.
    return name.GetLength() > ext.GetLength() && name.Right(ext.GetLength()).CompareNoCase(ext) == 0;
}

} // namespace

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    CDocTemplate* chosen = nullptr;
    CDocTemplate* first = nullptr;
    // The first template with a matching pattern wins, as the loop stops once chosen is set. A
    // null name stops at the first template, and so does a name that nothing matches, through
    // first.
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr && chosen == nullptr;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        if (first == nullptr)
            first = docTemplate;
        if (lpszFileName == nullptr)
            break;
        for (const CString& pattern : FilterPatterns(*docTemplate))
            if (NameEndsIn(lpszFileName, pattern))
                chosen = docTemplate;
    }
    if (chosen == nullptr)
        chosen = first;
    return chosen != nullptr ? chosen->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::OnFileNew()
{
    POSITION pos = GetFirstDocTemplatePosition();
    if (CDocTemplate* first = GetNextDocTemplate(pos))
        first->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString filter;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
        const CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        const std::vector<CString> patterns = FilterPatterns(*docTemplate);
        CString name;
        if (patterns.empty() || !docTemplate->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty())
            continue;
        // Builds one "name|patterns|" pair per template; a template named Layout with two
        // extensions gives "Layout|*.lyt;*.ftr|". The double bar added after the loop ends the
        // whole list.
        CString joined;
        for (const CString& pattern : patterns)
            joined += (joined.IsEmpty() ? L"" : L";") + pattern;
        filter += name + L"|" + joined + L"|";
    }
    filter += L"All Files (*.*)|*.*||";
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, AfxGetMainWnd());
    // The chosen path goes through the template search again, so the file's extension picks the
    // template, not the filter selected in the dialog.
    if (dialog.DoModal() == IDOK)
        OpenDocumentFile(dialog.GetPathName());
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew: {
        POSITION pos = GetFirstDocTemplatePosition();
        CDocTemplate* first = GetNextDocTemplate(pos);
        return first != nullptr && first->OpenDocumentFile(nullptr) != nullptr;
    }
    case CCommandLineInfo::FileOpen: return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FileNothing: return TRUE;
    default: return FALSE;
    }
}
