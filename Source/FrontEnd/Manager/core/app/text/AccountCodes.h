// The account codes the account list and the account sheet share: the
// actions of the loss and balance limits, the department types and the
// OATS account types, as list positions and as the words shown.
#pragma once

#include "Platform/Core/String.h"

// 1 'M', 2 'C', 3 'D', 4 'L', any other index 'N' (the order of the
// action lists).
char LossActionIndexToCode(int index);
// 'M' "Message only", 'C' "Close,cxl only", 'D' "Disable account", 'L'
// "Auto-liquidate", any other code "Do nothing".
CString LossActionText(char code);
// "A" "Agency", "DMA" "Direct Market Access", "SA" "Sponsored Access", "T"
// "Trading", "O" "Other"; empty for any other code.
CString DeptTypeCodeToText(const CString& code);
// The reverse (whole text, exact case); empty for any other text.
CString DeptTypeTextToCode(const CString& text);
// 'A' 0, 'C' 1, 'E' 2, 'I' 3, 'O' 4, 'P' 5, 'U' 6, 'X' 7; -1 for another.
int OatsTypeCodeToIndex(char code);
// The reverse; 0 (no code) for any other index.
char OatsTypeIndexToCode(int index);
