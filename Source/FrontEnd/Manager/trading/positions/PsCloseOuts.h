// The close-out commands of the two position views: which rows (the
// selected ones or every listed one), which positions of them, how (at
// market, on close or at the default price, whole or by a percentage),
// the one question before, and the cache's close-out request of a row.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

class CBaseFrame;
class CPosRow;
class CWnd;

struct CPsCloseOut {
    enum Kind : UINT { All = 33122, Longs = 33130, Shorts = 33131, Calls = 33317, Puts = 33318 };
    UINT Id = 0;
    bool AllRows = false; // every listed row, else the selected ones
    UINT Kind = All;
    int Percent = 100;
    bool AtClose = false;
    bool DefaultPrice = false;
};

// The command of an id; null for any other id.
const CPsCloseOut* FindPsCloseOut(UINT id);
// The cache's selection of the kind (0 for an unknown kind).
int PsCloseOutSelection(UINT kind);
// Asks first unless MultiCoverConfirm is off; false when the user does not
// answer Yes or the kind is unknown.
bool ConfirmPsCloseOut(CWnd* owner, UINT kind, int percent);
// The close-out request of one row's position: none for a row without a
// position or quote record, a flat one, and with the default price anything
// but an equity (the caller leaves out the rows its window bars).
void SendPsCloseOut(const CPosRow& row, UINT kind, int percent, bool atClose, bool defaultPrice, CBaseFrame* frame);
