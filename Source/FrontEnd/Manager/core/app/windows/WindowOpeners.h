// The free openers of the trader and account lists, which work on the one
// global object, and the document template resource id of every kind the
// openers open.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <utility>
#include <vector>

class CGlobal;
class CPositionItemEx;
class CQuoteInfo;

void OpenTraderList();
// A ticket for a position's symbol and account with a side text and a
// quantity, by the position's instrument: the options order entry for 'O',
// the futures ladder for 'F', else Level I, given the quote record and the
// tokens of the window whose order dialog place it takes or that it is
// centred on (0: none).
void OpenPositionTicket(CGlobal& global, const CPositionItemEx& position, const CString& side, int qty,
                        CQuoteInfo* quote = nullptr, int positionSummaryToken = 0, int centreToken = 0);
void OpenAccountList();

std::vector<std::pair<int, UINT>> WindowKindTemplates();
