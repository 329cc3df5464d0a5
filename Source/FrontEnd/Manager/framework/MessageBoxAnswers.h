// Remembered answers of message boxes that offer "Don't ask me again" and the
// like: a per-user ini file under the configuration folder, one section per
// company and program, one value per question.
#pragma once

#include "Platform/Core/String.h"

// Replaces each character c at position i by entry (5 * i + c) mod 64 of a
// fixed table of letters and digits; the length stays.
void EncodeAnswerKey(CString& text);

// The ini file and section answers live in ("Software\<company>\<program>\QelMessageBox",
// without the company when it is empty).
CString MessageBoxAnswerFile();
CString MessageBoxAnswerSection(LPCTSTR companyName);

// The remembered value, 0 when there is none (the key is cut to 490 characters).
UINT ReadMessageBoxAnswer(LPCTSTR companyName, LPCTSTR answerKey, int answerNumber);
// The value name as ReadMessageBoxAnswer builds it: the encoded key and the number.
CString MessageBoxAnswerName(LPCTSTR answerKey, int answerNumber);
// Writes the value; failures are ignored.
void StoreMessageBoxAnswer(LPCTSTR companyName, LPCTSTR valueName, UINT value);
