/*
 * Maps filter names to files in the Filters folder and moves a filter's action and makers between
 * such a file and memory. Reading, writing and listing each test the name with IsPlainFilterName,
 * so a listed name is one the other two accept. Nothing is cached: each call goes to the disk
 * again.
 */
#include "FrontEnd/Manager/trading/leveltwo/MakerFilterFile.h"

#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoMakerDlgIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoValues.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(LevelTwoMakerDlgs);

// Puts the name into the pattern unchecked, so callers test it with IsPlainFilterName first.
CString MakerFilterPath(const CString& name)
{
    CString path;
    path.Format(LoadResString(IDS_L2D_FILTER_FILE), name.GetString());
    return path;
}

bool ReadMakerFilter(const CString& name, CMakerFilter& filter)
{
    // Cleared before the first check, so a failed read leaves no makers from an earlier call.
    filter = CMakerFilter{};
    std::vector<CString> lines;
    if (!IsPlainFilterName(name) || !ReadUnicodeTextLines(MakerFilterPath(name), lines))
        return false;
    const CString show = LoadResString(IDS_L2D_SHOW);
    const CString hide = LoadResString(IDS_L2D_HIDE);
    for (CString& line : lines) {
        // A line longer than a maker id can be is not one: skipped whole.
        if (line.GetLength() > MakerFilterLineLength)
            continue;
        line.Trim();
        if (line == show)
            filter.Action = 0;
        else if (line == hide)
            filter.Action = 1;
        else if (!line.IsEmpty())
            filter.Makers.push_back(line);
    }
    return true;
}

bool WriteMakerFilter(const CString& name, bool show, const std::vector<CString>& makers)
{
    if (!IsPlainFilterName(name))
        return false;
    const int made = qel::CreateDirectoryTree(LoadResString(IDS_L2D_FILTERS_FOLDER));
    // From the second save on the folder is already there, which counts as success.
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS)
        return false;
    std::vector<CString> lines{LoadResString(show ? IDS_L2D_SHOW : IDS_L2D_HIDE)};
    // An id of 70 characters is stored as its first 59, the longest line ReadMakerFilter accepts.
    for (const CString& maker : makers)
        if (!maker.IsEmpty())
            lines.push_back(maker.Left(MakerFilterLineLength));
    return WriteUnicodeTextLines(MakerFilterPath(name), lines) != FALSE;
}

std::vector<CString> ListMakerFilters()
{
    std::vector<CString> names;
    CFileFind finder;
    BOOL more = finder.FindFile(LoadResString(IDS_L2D_FILTER_FILES));
    while (more) {
        // FindNextFile loads the entry read below and reports whether another follows, so the last
        // file still gets its pass.
        more = finder.FindNextFile();
        if (finder.IsDirectory())
            continue;
        const CString file = finder.GetFileName();
        // The name before the first ".ltf"; the listing ignores case, the
        // file system does not, so another spelling would open nothing.
        const int end = file.Find(L".ltf");
        if (end > 0 && IsPlainFilterName(file.Left(end)))
            names.push_back(file.Left(end));
    }
    return names;
}
