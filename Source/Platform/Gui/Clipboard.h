// The clipboard in the Windows shape (OpenClipboard ... CloseClipboard) over
// the toolkit's clipboard.
//
// Formats: CF_UNICODETEXT blocks hold the program's wide text (TCHAR, ended
// by a 0), CF_TEXT blocks 8-bit text in the ANSI code page; both are offered
// to other programs as plain text, and either can be read whatever another
// program put there. Formats from RegisterClipboardFormat travel as bytes
// under a MIME type of the program's own. Data set by this program also
// carries the program's own marker, so that it can tell its own data (and
// its own drags) from another program's.
#pragma once

#include "Platform/Core/GlobalMemory.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_UNICODETEXT 13
#define CF_HDROP 15
#define CF_LOCALE 16

// FALSE while another window of the program has the clipboard open.
BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
// Empties the clipboard and makes the opener its owner; needs it open.
BOOL EmptyClipboard();
// The clipboard takes the block (it frees it when emptied); the answer is
// the block, null when the clipboard is not open or the format is not
// supported (delayed rendering with a null block is not).
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// A block owned by the clipboard, valid until it is closed; null when the
// format is not there or the clipboard is not open.
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
UINT EnumClipboardFormats(UINT format);
// Formats from 0xC000 on, the same number for the same name (case-blind).
UINT RegisterClipboardFormat(LPCTSTR lpszFormat);
int GetClipboardFormatName(UINT format, LPTSTR lpszFormatName, int cchMaxCount);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();

namespace qel::gui {
// The text on the clipboard (empty when there is none), and text put on it
// in both text formats: what a copy command does in one call.
CString GetClipboardText();
bool SetClipboardText(const CString& text, HWND owner = nullptr);
// The clipboard holds data this program put there.
bool ClipboardHoldsOwnData();
} // namespace qel::gui
