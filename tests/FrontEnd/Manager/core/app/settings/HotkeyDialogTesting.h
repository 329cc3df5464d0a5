// A hot key dialog run modally in a test: `onShown` runs inside its modal
// loop once it is up; keys reach the hot key field through the dialog first.
#pragma once

#include "Platform/Gui/HotKeyCtrl.h"
#include "Platform/Gui/Wnd.h"

#include <functional>

namespace {

constexpr UINT kShown = WM_APP + 79;

// Runs `onShown` once the dialog is up, inside its modal loop.
template <class DIALOG> class CTested : public DIALOG {
public:
    using DIALOG::DIALOG;
    std::function<void(CTested&)> onShown;
    CWnd& Field() { return *this->GetDlgItem(1377); }
    WORD Value() { return static_cast<WORD>(Field().SendMessage(HKM_GETHOTKEY, 0, 0)); }
    // A key pressed in the hot key field, through the dialog first.
    void Press(UINT vk)
    {
        MSG msg{Field().m_hWnd, WM_KEYDOWN, vk, 0, 0, {0, 0}};
        if (!this->PreTranslateMessage(&msg))
            Field().SendMessage(WM_KEYDOWN, vk, 0);
    }
    void Ok() { this->SendMessage(WM_COMMAND, IDOK, 0); }

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = DIALOG::OnInitDialog();
        this->PostMessage(kShown);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kShown && onShown) {
            onShown(*this);
            return 0;
        }
        return DIALOG::WindowProc(message, wParam, lParam);
    }
};

} // namespace
