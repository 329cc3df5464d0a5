// Which of the toolkit's display platforms the program's windows run on.
#pragma once

namespace qel::gui {

// The platform to ask the toolkit for, given QT_QPA_PLATFORM, WAYLAND_DISPLAY
// and DISPLAY as the environment holds them (null when unset); null leaves
// the toolkit's own choice. The program places, snaps and restores its
// top-level windows by position, which a Wayland client cannot do, so on a
// Wayland session with XWayland (DISPLAY set) it runs as an X11 client. A
// platform the user chose is kept.
const char* PreferredDisplayPlatform(const char* qpaPlatform, const char* waylandDisplay, const char* x11Display);

} // namespace qel::gui
