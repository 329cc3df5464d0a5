// The grid as a text file: one line per shown row, the fields joined by a
// separator. Save writes UTF-8 with "\n" line ends into a temporary file
// renamed over the target, so a failed save leaves the old file; where the
// temporary file cannot be made, it writes the target in place. Load reads
// whole lines (UTF-8, or UTF-16 with a byte-order mark; CR LF or LF) and
// reads the whole file before it touches the grid, so a failed load leaves
// the grid as it was.
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinCtrl.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

CString FileError(const std::string& path, int error)
{
    CString text;
    text.Format(_T("%s: %s"), static_cast<LPCTSTR>(qel::Utf8ToWide(path.c_str())),
        static_cast<LPCTSTR>(qel::Utf8ToWide(std::strerror(error))));
    return text;
}

// UTF-16 code units (of either order) to text, pairs of surrogates joined.
CString FromUtf16(const std::string& bytes, std::size_t start, bool bigEndian)
{
    CString text;
    for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        unsigned unit = bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            const auto c0 = static_cast<unsigned char>(bytes[i + 2]);
            const auto c1 = static_cast<unsigned char>(bytes[i + 3]);
            const unsigned low = bigEndian ? (c0 << 8 | c1) : (c1 << 8 | c0);
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        text += static_cast<TCHAR>(unit);
    }
    return text;
}

CString Decode(const std::string& bytes)
{
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
        return FromUtf16(bytes, 2, false);
    if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF')
        return FromUtf16(bytes, 2, true);
    const std::size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    return qel::Utf8ToWide(bytes.data() + start, bytes.size() - start);
}

// Tokens to the next separator or the end; an empty token between two
// separators counts, nothing after a final separator does.
std::vector<CString> Tokens(const CString& line, TCHAR separator)
{
    std::vector<CString> tokens;
    int start = 0;
    while (start < line.GetLength()) {
        const int at = line.Find(separator, start);
        if (at < 0) {
            tokens.push_back(line.Mid(start));
            break;
        }
        tokens.push_back(line.Mid(start, at - start));
        start = at + 1;
    }
    return tokens;
}

} // namespace

void CGridCtrl::ShowFileError(LPCTSTR text)
{
    AfxMessageBox(text, MB_OK);
}

BOOL CGridCtrl::Save(LPCTSTR filename, TCHAR separator)
{
    const std::string path = qel::ToNativePath(filename);
    const std::string temporary = path + ".saving";
    std::string bytes;
    for (int row = 0; row < RowCount; ++row) {
        if (RowHeights[row] == 0)
            continue;
        CString line;
        for (int col = 0; col < ColumnCount; ++col) {
            line += CellTextForCopy(row, col);
            line += col + 1 < ColumnCount ? separator : _T('\n');
        }
        bytes += qel::WideToUtf8(line.GetString());
    }
    // The rename would replace a file the user may not write.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
        ShowFileError(FileError(path, errno));
        return FALSE;
    }
    // Where no file can be made beside the target (a folder the user may
    // not write), the target itself is written over.
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    const bool inPlace = file == nullptr;
    if (inPlace)
        file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        ShowFileError(FileError(path, errno));
        return FALSE;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || (!inPlace && std::rename(temporary.c_str(), path.c_str()) != 0)) {
        if (!inPlace)
            std::remove(temporary.c_str());
        ShowFileError(_T("Unable to save grid list"));
        return FALSE;
    }
    return TRUE;
}

BOOL CGridCtrl::Load(LPCTSTR filename, TCHAR separator)
{
    if (VirtualMode)
        return FALSE;
    const std::string path = qel::ToNativePath(filename);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        ShowFileError(FileError(path, errno));
        return FALSE;
    }
    std::string bytes;
    char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        ShowFileError(_T("Unable to load grid data"));
        return FALSE;
    }
    const CString text = Decode(bytes);

    std::vector<std::vector<CString>> lines;
    int start = 0;
    while (start < text.GetLength()) {
        int end = text.Find(_T('\n'), start);
        if (end < 0)
            end = text.GetLength();
        CString line = text.Mid(start, end - start);
        if (!line.IsEmpty() && line[line.GetLength() - 1] == _T('\r'))
            line = line.Left(line.GetLength() - 1);
        lines.push_back(Tokens(line, separator));
        start = end + 1;
    }

    DeleteAllItems();
    if (!lines.empty()) {
        for (const CString& heading : lines[0])
            InsertColumn(heading, DT_CENTER | DT_VCENTER | DT_SINGLELINE, -1);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::vector<CString>& tokens = lines[i];
            const int row = InsertRow(tokens.empty() ? _T("") : tokens[0].GetString(), -1, true, true);
            for (std::size_t n = 1; n < tokens.size() && static_cast<int>(n) < ColumnCount; ++n)
                SetItemText(row, static_cast<int>(n), tokens[n]);
        }
    }
    AutoSizeColumns(AutoSizeStyle);
    return TRUE;
}
