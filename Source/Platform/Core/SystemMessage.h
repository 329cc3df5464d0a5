// The system's texts of error codes, as FormatMessage gives them, and the
// local memory the text comes back in.
//
// The texts are those Windows shows for the codes the platform sets (the
// codes of LastError.h and the module loader's); each ends in "\r\n" as
// there. A code without a text fails with ERROR_MR_MID_NOT_FOUND.
#pragma once

#include "Platform/Core/WinTypes.h"

#ifndef ERROR_MOD_NOT_FOUND
#define ERROR_MOD_NOT_FOUND 126L
#endif
#ifndef ERROR_MR_MID_NOT_FOUND
#define ERROR_MR_MID_NOT_FOUND 317L
#endif

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100u
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200u
#define FORMAT_MESSAGE_FROM_STRING 0x00000400u
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800u
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000u

using HLOCAL = void*;

// FORMAT_MESSAGE_FROM_SYSTEM only (inserts are never expanded). With
// FORMAT_MESSAGE_ALLOCATE_BUFFER, lpBuffer is an LPTSTR* that receives a
// text to give back with LocalFree; otherwise the text is copied into the
// nSize characters of lpBuffer. Returns the length without the terminating
// zero, 0 on failure (GetLastError says why).
DWORD FormatMessage(DWORD dwFlags, const void* lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPTSTR lpBuffer,
                    DWORD nSize, void* arguments);
// Null on success, as on Windows.
HLOCAL LocalFree(HLOCAL hMem);
