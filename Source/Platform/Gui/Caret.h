// The caret of a window that is not an edit control (the chart's text
// areas): CreateCaret, SetCaretPos, ShowCaret, HideCaret as the system has
// them, one caret for the program. See Caret.cpp.
#pragma once

#include "Platform/Gui/WinUser.h"

BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight);
BOOL DestroyCaret();
BOOL SetCaretPos(int X, int Y);
BOOL GetCaretPos(LPPOINT lpPoint);
BOOL ShowCaret(HWND hWnd);
BOOL HideCaret(HWND hWnd);
