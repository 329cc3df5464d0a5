// CCancelDialog: the modeless progress box of a batch of cancels. Its owner
// creates it, may set the caption and the line, clears Stopped, reads it
// before each cancel and stops once it is set, then destroys the box.
// "Stop" and Escape set Stopped; the box stays until its owner destroys it.
#pragma once

#include "FrontEnd/Manager/core/app/dialogs/OrderRuleDlgIds.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/Dialog.h"

class CCancelDialog : public CDialog {
public:
    enum { IDD = IDD_CANCEL_ALL };

    CCancelDialog() = default;

    // Makes and shows the box, centred on the main window (else the owner).
    BOOL Create(CWnd* owner);
    void SetLine(const CString& line);

    bool Stopped = false;

protected:
    void OnOK() override {}
    void OnCancel() override { Stopped = true; }
};
