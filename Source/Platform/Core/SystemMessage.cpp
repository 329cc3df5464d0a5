/*
 * Answers error-code lookups from a fixed table of texts instead of asking the system.
 * FormatMessage finds the row through TextOf, then either copies the text into the caller's buffer
 * or returns a heap copy that LocalFree must release. Failures set the last error before returning
 * 0, and nothing is written to the buffer then.
 */
#include "Platform/Core/SystemMessage.h"

#include "Platform/Core/LastError.h"

#include <cstdlib>
#include <cwchar>

namespace {

struct SystemText {
    DWORD code;
    const wchar_t* text;
};

const SystemText Texts[] = {
    {ERROR_SUCCESS, L"The operation completed successfully.\r\n"},
    {ERROR_INVALID_FUNCTION, L"Incorrect function.\r\n"},
    {ERROR_FILE_NOT_FOUND, L"The system cannot find the file specified.\r\n"},
    {ERROR_PATH_NOT_FOUND, L"The system cannot find the path specified.\r\n"},
    {ERROR_TOO_MANY_OPEN_FILES, L"The system cannot open the file.\r\n"},
    {ERROR_ACCESS_DENIED, L"Access is denied.\r\n"},
    {ERROR_INVALID_HANDLE, L"The handle is invalid.\r\n"},
    {ERROR_NOT_ENOUGH_MEMORY, L"Not enough memory resources are available to process this command.\r\n"},
    {ERROR_SHARING_VIOLATION,
     L"The process cannot access the file because it is being used by another process.\r\n"},
    {ERROR_HANDLE_EOF, L"Reached the end of the file.\r\n"},
    {ERROR_NOT_SUPPORTED, L"The request is not supported.\r\n"},
    {ERROR_FILE_EXISTS, L"The file exists.\r\n"},
    {ERROR_INVALID_PARAMETER, L"The parameter is incorrect.\r\n"},
    {ERROR_DISK_FULL, L"There is not enough space on the disk.\r\n"},
    {ERROR_INSUFFICIENT_BUFFER, L"The data area passed to a system call is too small.\r\n"},
    {ERROR_INVALID_NAME, L"The filename, directory name, or volume label syntax is incorrect.\r\n"},
    {ERROR_MOD_NOT_FOUND, L"The specified module could not be found.\r\n"},
    {ERROR_ALREADY_EXISTS, L"Cannot create a file when that file already exists.\r\n"},
};

// A linear search, so the rows may stand in any order. Null tells FormatMessage that the code has
// no text.
const wchar_t* TextOf(DWORD code)
{
    for (const SystemText& row : Texts)
        if (row.code == code)
            return row.text;
    return nullptr;
}

} // namespace

DWORD FormatMessage(DWORD dwFlags, const void*, DWORD dwMessageId, DWORD, LPTSTR lpBuffer, DWORD nSize, void*)
{
    if ((dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) == 0 || lpBuffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const wchar_t* text = TextOf(dwMessageId);
    if (text == nullptr) {
        SetLastError(ERROR_MR_MID_NOT_FOUND);
        return 0;
    }
    const std::size_t length = std::wcslen(text);
    // nSize plays no part in this branch, as the copy is sized from the text.
    if ((dwFlags & FORMAT_MESSAGE_ALLOCATE_BUFFER) != 0) {
        // LocalFree releases this block with free, so the allocation has to stay with malloc.
        auto* copy = static_cast<wchar_t*>(std::malloc((length + 1) * sizeof(wchar_t)));
        if (copy == nullptr) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        std::wmemcpy(copy, text, length + 1);
        *reinterpret_cast<LPTSTR*>(lpBuffer) = copy;
        return static_cast<DWORD>(length);
    }
    // nSize must leave room for the terminating zero: "Incorrect function.\r\n" has 21 characters,
    // so 21 fails and 22 succeeds.
    if (nSize <= length) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::wmemcpy(lpBuffer, text, length + 1);
    return static_cast<DWORD>(length);
}

HLOCAL LocalFree(HLOCAL hMem)
{
    std::free(hMem);
    return nullptr;
}
