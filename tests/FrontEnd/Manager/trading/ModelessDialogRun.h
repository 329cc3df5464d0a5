// A settings dialog's modal run taken over by a test: the dialog that a
// command opens through CGlobal::DoModalDialog is created modeless from its
// template instead, shown, given an idle update and handed to the test's
// step; the command sees OK when the step pressed OK and the dialog closed.
#pragma once

#include "FrontEnd/Manager/core/app/Global.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <functional>

namespace trading_test {

class ModelessDialogRun {
public:
    // Runs `command` on `target`; false when no dialog of the class came.
    template <class Dialog>
    bool Run(CGlobal& global, CWnd& target, UINT command, UINT templateId, const std::function<void(Dialog&)>& act)
    {
        bool shown = false;
        global.ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
            auto* up = dynamic_cast<Dialog*>(dialog);
            if (up == nullptr && Others)
                return Others(dialog);
            if (up == nullptr || !up->Create(templateId, &target))
                return IDCANCEL;
            shown = true;
            up->ShowWindow(SW_SHOW);
            up->SendMessage(WM_KICKIDLE);
            m_ok = false;
            act(*up);
            const INT_PTR result = m_ok ? IDOK : IDCANCEL;
            if (up->GetSafeHwnd() != nullptr)
                up->DestroyWindow();
            return result;
        };
        target.SendMessage(WM_COMMAND, command);
        global.ModalDialogHook = nullptr;
        return shown;
    }
    // OK pressed; true when the dialog closed. A refusal's box is answered.
    bool PressOk(CDialog& dialog)
    {
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        qel::gui::ClearMessageBoxAnswers();
        m_ok = !dialog.IsWindowVisible();
        return m_ok;
    }

    // Answers the other modal dialogs the shown one runs (none: Cancel).
    std::function<INT_PTR(CDialog*)> Others;

private:
    bool m_ok = false;
};

} // namespace trading_test
