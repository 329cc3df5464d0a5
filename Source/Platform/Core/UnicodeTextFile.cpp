/*
 * Saves text as UTF-16LE with a byte order mark and CR LF line ends, and reads it back with bare
 * LF. The line-list functions are built on the whole-text ones, so encoding and error reporting
 * are settled there. Blank lines do not survive a round trip through the lists.
 */
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/PosixFile.h"
#include "Platform/Core/TextEncoding.h"

#include <cerrno>
#include <string_view>

BOOL WriteUnicodeTextFile(LPCTSTR fileName, const CString& text)
{
    using namespace qel::detail;
    if (!fileName)
        return qel::FailWithErrno(EINVAL);
    CString crlf = text;
    crlf.Replace(L"\n", L"\r\n");
    std::string bytes(ByteOrderMark(TextEncoding::Utf16Le));
    bytes += EncodeText(TextEncoding::Utf16Le, crlf);
    const std::string target = ResolveForReplace(qel::ToNativePath(fileName));
    TempFile temp;
    // The bytes go to the temporary file first; Commit runs only when Create and WriteAll both
    // gave 0, and the first error is the one reported.
    int error = temp.Create(target);
    if (error == 0)
        error = WriteAll(temp.Fd(), bytes.data(), bytes.size());
    if (error == 0)
        error = temp.Commit(target);
    return error != 0 ? qel::FailWithErrno(error) : TRUE;
}

BOOL ReadUnicodeTextFile(LPCTSTR fileName, CString& text)
{
    using namespace qel::detail;
    text.Empty();
    if (!fileName)
        return qel::FailWithErrno(EINVAL);
    std::string bytes;
    struct stat st {};
    if (const int error = ReadWholeFile(qel::ToNativePath(fileName), bytes, st))
        return qel::FailWithErrno(error);
    const TextEncoding marked = DetectEncoding(bytes);
    const std::string_view body = std::string_view(bytes).substr(ByteOrderMark(marked).size());
    // An Ansi answer is overridden: such bytes are decoded as UTF-16LE, the encoding the writer
    // uses.
    text = DecodeText(marked == TextEncoding::Ansi ? TextEncoding::Utf16Le : marked, body);
    text.Replace(L"\r\n", L"\n");
    return TRUE;
}

BOOL ReadUnicodeTextLines(LPCTSTR fileName, std::vector<CString>& lines, int maxLength)
{
    lines.clear();
    CString text;
    if (!ReadUnicodeTextFile(fileName, text))
        return FALSE;
    for (int from = 0; from < text.GetLength();) {
        int end = text.Find(L'\n', from);
        if (end < 0)
            end = text.GetLength();
        CString line = text.Mid(from, end - from);
        // Without a final LF this passes the length and ends the loop: "a\n\nb" gives 2, 3, then
        // 5.
        from = end + 1;
        line.TrimRight(L"\r");
        // Overlong lines are dropped whole, not cut; a maxLength of 0 or less sets no limit.
        if (!line.IsEmpty() && (maxLength <= 0 || line.GetLength() <= maxLength) && line.Find(L'\0') < 0)
            lines.push_back(line);
    }
    return TRUE;
}

BOOL WriteUnicodeTextLines(LPCTSTR fileName, const std::vector<CString>& lines)
{
    CString text;
    for (const CString& line : lines) {
        text += line;
        text += L'\n';
    }
    return WriteUnicodeTextFile(fileName, text);
}
