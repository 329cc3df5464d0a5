// CBaseFrame: the base frame of every trading window.
//
// It holds what the routing of messages and the login broadcasts call: the
// window kind, the pushed-message and reply operations, and the session
// notifications. A window's id in messages (its token) is the low 32 bits of
// its address; it goes into the source thread id of the window's requests,
// and replies come back with it in their destination thread id.
#pragma once

#include "Platform/Gui/FrameWnd.h"

#include <cstdint>

class CBaseMsg;
class CQuoteRplyMsg;

class CBaseFrame : public CFrameWnd {
public:
    explicit CBaseFrame(int kind = 0) : WindowKind(kind) {}
    ~CBaseFrame() override = default;

    int GetFrameId() const { return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(this)); }

    // A message pushed because the window registered for its object and
    // type; read during the call, neither kept nor deleted.
    virtual void OnUpdateMsg(CBaseMsg* msg, LPARAM record) {}
    // A reply addressed to the window by its id; read during the call.
    virtual void OnReplyMsg(CBaseMsg* reply) {}
    virtual void FollowUpQuoteReply(CQuoteRplyMsg* reply) {}

    virtual void RefreshData() {}
    virtual void OnLoginTimeout() {}
    virtual void OnLogout() {}
    virtual void OnLoggedIn() {}

    int WindowKind = 0;
    bool TabStop = false;
    bool FocusWindow = false;
    int LinkGroup = 0;
    bool LinkTarget = false;
    int WindowId = 0;
};
