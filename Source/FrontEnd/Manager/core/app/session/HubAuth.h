// What the hub attaches to a satellite connection while it proves itself;
// the proof itself is net/HubProof.h, which the satellite programs link too.
#pragma once

#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/HubProof.h"

#include <chrono>

// How long a greeted connection keeps its place among the waiting whatever
// presses (counted from Greeted below): many times what a satellite takes to
// answer its greeting on a busy machine, short enough that the waiting turn
// over quickly under a flood (sixteen places every AnswerMs).
constexpr auto AnswerMs = std::chrono::milliseconds(100);

// What the hub attaches to each satellite connection: the window-cycling
// data, the challenge of its greeting, when it was greeted and when its
// identify is due.
class CHubClientData : public CSocketData {
public:
    CStringA Challenge;
    std::chrono::steady_clock::time_point Greeted = std::chrono::steady_clock::now();
    __int64 IdentifyDeadline = 0; // seconds since 1970
};
