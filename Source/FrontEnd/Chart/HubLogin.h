// The chart program's side of the hub login. Manager hands the run's
// secret in the environment (QEL_HUB_SECRET); the program takes it at
// start, removes it from its environment, so that no program it starts
// inherits it, and wipes it at exit. The hub's greeting carries a
// challenge; the identify message answers it with HubProof.
#pragma once

#include "Platform/Core/String.h"

namespace qel::chart {

// Takes the secret out of the environment; without one there the secret
// taken before stays.
void TakeHubSecret();
const CStringA& HubSecret();
void WipeHubSecret();

// Only a hub on this machine is ever connected: 127.0.0.0/8 or ::1.
bool IsLoopbackAddress(const CString& address);

// The longest challenge taken from a greeting, and its form: hex digits.
constexpr int MaxChallengeLength = 128;
bool IsUsableChallenge(const CStringA& challenge);

// A thread id of this program's own for the identify message (never 0).
int NewClientThreadId();

// The pause before the next try to reach the hub after it dropped the
// program, did not take its login or could not be reached: FirstMs, twice
// as long after each try that fails, never longer than LongestMs. A login
// the hub takes starts it from FirstMs again.
class CHubRetryPause {
public:
    static constexpr unsigned FirstMs = 100;
    static constexpr unsigned LongestMs = 10000;

    // The pause before this try; the next one is twice as long.
    unsigned Next()
    {
        const unsigned pause = m_next;
        m_next = pause >= LongestMs / 2 ? LongestMs : pause * 2;
        return pause;
    }
    // The pause the next try will wait.
    unsigned Coming() const { return m_next; }
    void Reset() { m_next = FirstMs; }

private:
    unsigned m_next = FirstMs;
};

} // namespace qel::chart
