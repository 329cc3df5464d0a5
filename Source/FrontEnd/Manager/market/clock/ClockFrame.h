// CClockFrame: the clock window (kind 116, one at a time): a fixed section
// "Clock-0", mail pane 1, no link-colour box, 400 x 200 without a saved
// place, icon 810, menu 253. CClockView shows the time; the frame hands it
// the changes of the server time delta and of the time-zone offset.
#pragma once

#include "FrontEnd/Manager/market/UtilityFrame.h"

class CClockView;

namespace clockwindow {
constexpr int Kind = 116;
constexpr UINT MenuId = 253, FormId = 240, SettingsDialog = 239, IconId = 810;
constexpr UINT SettingsCommand = 32895;
constexpr int DefaultWidth = 400, DefaultHeight = 200;
} // namespace clockwindow

class CClockFrame : public CUtilityFrame {
    DECLARE_DYNCREATE(CClockFrame)
public:
    CClockFrame();
    ~CClockFrame() override;

    void OnServerTimeDelta() override;
    void OnTimeZoneOffset() override;

    // Set by the view at its initial update.
    CClockView* View = nullptr;

protected:
    void SaveWindowKeys() override;
    void SaveContentKeys() override;
    DECLARE_MESSAGE_MAP()
};

// Puts CClockFrame and CClockView into the kind-to-classes table.
void InstallClockWindow();
