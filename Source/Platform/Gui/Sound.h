// Sounds: PlaySound of wave files through the toolkit's sound effects.
//
// Sounds always play asynchronously (a synchronous request does not hold up
// the user-interface thread), one at a time: a new sound stops the one
// playing unless SND_NOSTOP is given. Where the machine has no audio output
// nothing is heard and the calls still succeed.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
#define SND_MEMORY 0x0004
#define SND_LOOP 0x0008
#define SND_NOSTOP 0x0010
#define SND_PURGE 0x0040
#define SND_APPLICATION 0x0080
#define SND_NOWAIT 0x00002000L
#define SND_ALIAS 0x00010000L
#define SND_FILENAME 0x00020000L
#define SND_RESOURCE 0x00040004L

// pszSound null stops the sound playing. A file that cannot be found plays
// the default beep, or fails with SND_NODEFAULT. System sound aliases beep.
BOOL PlaySound(LPCTSTR pszSound, HMODULE hmod, DWORD fdwSound);
inline BOOL PlaySoundW(LPCTSTR s, HMODULE h, DWORD f) { return PlaySound(s, h, f); }
BOOL sndPlaySound(LPCTSTR lpszSound, UINT fuSound);

namespace qel::gui {
// What PlaySound did last, for tests: the file it started (empty for none)
// and whether an audio output was there to play it.
struct SoundRecord {
    CString file;
    bool looping = false;
    bool audible = false;
};
SoundRecord LastSound();
} // namespace qel::gui
