// The frames' window behaviour over the global object: its settings, frame
// list, main window, program-wide modal windows and the chart programs.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/login/LoginProgressDlg.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/FrameBehaviour.h"
#include "Platform/Gui/Dialog.h"

namespace {

// Each getter reads the global object at the moment of the call and keeps no copy, so a changed
// setting shows at the next question without a new install. The class holds only a reference, so
// the CGlobal must outlive it; InstallFrameBehaviour stores the host in a member of that same
// object.
class CGlobalFrameBehaviourHost final : public CFrameBehaviourHost {
public:
    explicit CGlobalFrameBehaviourHost(CGlobal& global) : m_global(global) {}

    bool RestoreFinished() const override { return m_global.RestoreFinished; }
    bool SnapPos() const override { return m_global.Settings.SnapPos; }
    bool MainWndCtrl() const override { return m_global.Settings.MainWndCtrl; }
    bool BringToFront() const override { return m_global.Settings.BringToFront; }
    bool ActiveBorder() const override { return m_global.Settings.ActiveBorder; }
    COLORREF ActiveBorderColor() const override { return m_global.Settings.ActiveBorderColor; }
    bool MultiSwitch() const override { return m_global.CmdLine.Multi; }
    COLORREF ActiveCaptionColor() const override { return m_global.Settings.ActiveColor; }
    COLORREF InactiveCaptionColor() const override { return m_global.Settings.InactiveColor; }
    bool MailBlink() const override { return m_global.MailBlink; }
    HICON MailIndicatorIcon(bool alternate) const override
    {
        return m_global.Icons[alternate ? CGlobal::MailAlternateIcon : CGlobal::MailNormalIcon];
    }

    // The list is copied, so a caller may close or open frames during its walk without upsetting a
    // list position. The entries are plain pointers and do not keep a frame alive.
    std::vector<CBaseFrame*> Frames() const override
    {
        std::vector<CBaseFrame*> frames;
        for (POSITION pos = m_global.Frames.GetHeadPosition(); pos != nullptr;)
            frames.push_back(m_global.Frames.GetNext(pos));
        return frames;
    }
    HWND MainWindow() const override { return m_global.MainWnd; }

    // A handle is null both when the global object has no such window and when the object exists
    // but its window is not created, so callers need one null test per field.
    ModalWindows Modal() const override
    {
        ModalWindows modal;
        modal.dialog = m_global.ModalDialog ? m_global.ModalDialog->GetSafeHwnd() : nullptr;
        modal.window = m_global.ModalWindow ? m_global.ModalWindow->GetSafeHwnd() : nullptr;
        modal.loginProgress = m_global.LoginProgressDlg ? m_global.LoginProgressDlg->GetSafeHwnd() : nullptr;
        modal.messageBox = AppMessageBoxWindow();
        return modal;
    }

    void MoveChartWindows(int dx, int dy) override
    {
        CStringA value;
        // A move by 12 right and 5 up travels as "12,-5" under code 6.
        value.Format("%d,%d", dx, dy);
        m_global.SendGeneralToClients(CGlobal::ChartProgramKind, 6, value);
    }
    void RestoreAllWindows(CBaseFrame* requester) override { m_global.Services.RestoreAllWindows(requester); }
    void MinimizeAllWindows(CBaseFrame* requester) override { m_global.Services.MinimizeAllWindows(requester); }
    void SetLinkTarget(CBaseFrame* frame) override
    {
        // The target is stored before the services are called with the new frame. A null frame
        // only forgets the target and leaves ClearLinkTargets uncalled.
        m_global.LinkTarget = frame;
        if (frame != nullptr)
            m_global.Services.ClearLinkTargets(frame);
    }
    CBaseFrame* LinkTargetFrame() const override { return m_global.LinkTarget; }
    void FocusWindowSet(CBaseFrame* frame) override { m_global.Services.SendGeneralCode46(nullptr, frame); }
    void ClearCaptionMarks() override { m_global.ClearCaptionMarks(); }
    // Window titles
    CString TitleLabel() const override { return m_global.Settings.TitleLabel; }
    bool MarketDataDelayed() const override { return m_global.MarketDataDelayed; }
    bool DemoSystem() const override { return m_global.DemoFlag; }

private:
    CGlobal& m_global;
};

} // namespace

void CGlobal::InstallFrameBehaviour(bool install)
{
    if (!install) {
        // The registration is withdrawn only while it still points to this object's own host, so a
        // host registered by someone else stays. FrameHost is tested first, which skips the
        // comparison when nothing was installed. The host object itself is kept.
        if (FrameHost && &FrameBehaviourHost() == FrameHost.get())
            SetFrameBehaviourHost(nullptr);
        return;
    }
    // The member owns the host and the registration gets just the raw pointer, so the host must be
    // built and stored before it is registered.
    FrameHost = std::make_unique<CGlobalFrameBehaviourHost>(*this);
    SetFrameBehaviourHost(FrameHost.get());
}
