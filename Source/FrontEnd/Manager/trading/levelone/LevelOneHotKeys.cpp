// The Level I forms' side of hot keys: execute (orders built from the row
// and sent) and load (the form filled from the row).
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

void CLevelOneForm::ExecuteHotKey(int) {}

CString CLevelOneForm::GetHotKeyDestination(const CHotKeyRow&)
{
    return CString();
}

bool CLevelOneForm::SendHotKeyOrder(CHotKeyRow&, const CString&)
{
    return false;
}

void CLevelOneForm::FillFromHotKey(int) {}
