/*
 * Plays one wave file at a time through a single shared QSoundEffect and keeps a record of the
 * last request. PlaySound first sorts the request: stop, refuse because something is playing,
 * beep, or play a file. A file request stops the old sound and clears the record before filling in
 * path, loop flag and output state, so LastSound describes the newest file even where nothing can
 * be heard.
 */
#include "Platform/Gui/Sound.h"

#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <sys/stat.h>

#include <memory>

namespace {

qel::gui::SoundRecord& Last()
{
    static qel::gui::SoundRecord record;
    return record;
}

// The one sound of the program; made on first use on the UI thread.
std::unique_ptr<QSoundEffect>& Player()
{
    // The holder is never deleted, so no QSoundEffect is destroyed during static destruction, when
    // the Qt application object may already be gone.
    static auto* player = new std::unique_ptr<QSoundEffect>;
    return *player;
}

bool HasAudioOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

void Stop()
{
    if (Player())
        Player()->stop();
    Last() = qel::gui::SoundRecord();
}

bool IsPlaying() { return Player() && Player()->isPlaying(); }

BOOL DefaultSound(DWORD flags)
{
    if (flags & SND_NODEFAULT)
        return FALSE;
    MessageBeep(0);
    return TRUE;
}

} // namespace

BOOL PlaySound(LPCTSTR pszSound, HMODULE, DWORD fdwSound)
{
    qel::gui::EnsureToolkit();
    if (pszSound == nullptr || (fdwSound & SND_PURGE)) {
        Stop();
        return TRUE;
    }
    if ((fdwSound & SND_NOSTOP) && IsPlaying())
        return FALSE;
    // SND_RESOURCE contains the SND_MEMORY bit. With either flag pszSound is not a path, so it
    // must not reach ToNativePath.
    if (fdwSound & (SND_MEMORY | SND_RESOURCE))
        return DefaultSound(fdwSound);
    // An alias names a system sound (SystemAsterisk and the like) unless the
    // call says the name is a file.
    if ((fdwSound & SND_ALIAS) && !(fdwSound & SND_FILENAME)) {
        MessageBeep(0);
        return TRUE;
    }
    const std::string native = qel::ToNativePath(pszSound);
    struct stat st {};
    if (native.empty() || ::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        Stop();
        return DefaultSound(fdwSound);
    }
    Stop();
    qel::gui::SoundRecord& last = Last();
    last.file = pszSound;
    last.looping = (fdwSound & SND_LOOP) != 0;
    last.audible = HasAudioOutput();
    if (!last.audible)
        return TRUE;
    if (!Player())
        Player() = std::make_unique<QSoundEffect>();
    QSoundEffect& player = *Player();
    player.setSource(QUrl::fromLocalFile(QString::fromStdString(native)));
    player.setLoopCount(last.looping ? QSoundEffect::Infinite : 1);
    player.play();
    return TRUE;
}

BOOL sndPlaySound(LPCTSTR lpszSound, UINT fuSound) { return PlaySound(lpszSound, nullptr, fuSound | SND_FILENAME); }

namespace qel::gui {
SoundRecord LastSound() { return Last(); }
} // namespace qel::gui
