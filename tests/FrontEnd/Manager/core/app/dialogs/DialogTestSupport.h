// What the dialog tests share: a working folder and global object of their
// own, and a modal dialog driven from inside its modal loop.
#pragma once

#include "FrontEnd/Manager/core/app/Global.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        char pattern[] = "/tmp/qel-dialogs-XXXXXX";
        const char* made = mkdtemp(pattern);
        Folder = made != nullptr ? made : "/tmp";
        m_previousFolder = qel::GetWorkingFolder();
        qel::SetWorkingFolder(CString(Folder.c_str()));
        Global = std::make_unique<CGlobal>();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        qel::gui::PumpPending();
        Global.reset();
        qel::SetWorkingFolder(m_previousFolder);
        const std::string command = "rm -rf '" + Folder + "'";
        [[maybe_unused]] const int rc = std::system(command.c_str());
    }

    // A file of the working folder, or "" when it does not exist.
    std::string ReadFile(const std::string& name) const
    {
        std::string text;
        if (FILE* f = std::fopen((Folder + "/" + name).c_str(), "rb"); f != nullptr) {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
                text.append(buffer, n);
            std::fclose(f);
        }
        return text;
    }
    bool FileExists(const std::string& name) const
    {
        FILE* f = std::fopen((Folder + "/" + name).c_str(), "rb");
        if (f != nullptr)
            std::fclose(f);
        return f != nullptr;
    }

    std::string Folder;
    std::unique_ptr<CGlobal> Global;

private:
    CString m_previousFolder;
};

namespace dlgtest {

inline std::function<void()>& PendingStep()
{
    static std::function<void()> step;
    return step;
}
inline CDialog*& PendingDialog()
{
    static CDialog* dialog = nullptr;
    return dialog;
}

// Runs the dialog modally; `step` runs once the dialog is up, from inside
// its modal loop, and must end it (EndDialog or a button).
inline INT_PTR RunModal(CDialog& dialog, std::function<void()> step)
{
    PendingStep() = std::move(step);
    PendingDialog() = &dialog;
    SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR id, DWORD) {
        CDialog* up = PendingDialog();
        if (up == nullptr || up->GetSafeHwnd() == nullptr || !up->IsWindowVisible())
            return; // not shown yet: the timer comes again
        KillTimer(nullptr, id);
        std::function<void()> run = std::move(PendingStep());
        PendingStep() = nullptr;
        PendingDialog() = nullptr;
        if (run)
            run();
    });
    return dialog.DoModal();
}

inline std::function<void(CWnd&)>& UpStep()
{
    static std::function<void(CWnd&)> step;
    return step;
}
inline CString& UpCaption()
{
    static CString caption;
    return caption;
}

// Runs `step` on the window captioned `caption` once it is up, from inside
// its modal loop (a dialog that another dialog or a window opens).
inline void WhenUp(const wchar_t* caption, std::function<void(CWnd&)> step)
{
    UpStep() = std::move(step);
    UpCaption() = caption;
    SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR id, DWORD) {
        CWnd* up = CWnd::FindWindow(nullptr, UpCaption());
        if (up == nullptr || !up->IsWindowVisible())
            return;
        KillTimer(nullptr, id);
        std::function<void(CWnd&)> run = std::move(UpStep());
        UpStep() = nullptr;
        if (run)
            run(*up);
    });
}

// A button press as the dialog manager reports it.
inline void Click(CWnd& dialog, int id)
{
    CWnd* button = dialog.GetDlgItem(id);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
        reinterpret_cast<LPARAM>(button != nullptr ? button->GetSafeHwnd() : nullptr));
}

// A press on the upper or lower half of a spin button, as the mouse gives it.
inline void PressSpin(CWnd& dialog, int spinId, bool up)
{
    CWnd* spin = dialog.GetDlgItem(spinId);
    if (spin == nullptr)
        return;
    CRect rect;
    spin->GetClientRect(&rect);
    const LPARAM at = MAKELPARAM(rect.Width() / 2, up ? rect.Height() / 4 : rect.Height() * 3 / 4);
    spin->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    spin->SendMessage(WM_LBUTTONUP, 0, at);
}

inline CString TextOf(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

inline std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }

// The boxes shown since the last call, as "caption|text".
inline std::vector<std::string> TakeBoxes()
{
    std::vector<std::string> boxes;
    for (const auto& record : qel::gui::TakeMessageBoxRecords())
        boxes.push_back(Narrow(record.caption) + "|" + Narrow(record.text));
    return boxes;
}

} // namespace dlgtest
