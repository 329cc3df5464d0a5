// Opening a web address with the system's handler (the user's browser).
// Only http and https addresses are opened; anything else (file:, ftp:,
// a program's path) is refused. Tests hook the call.
#pragma once

#include "Platform/Core/String.h"

#include <functional>

namespace qel::gui {

// Whether the text is an http or https address.
bool IsWebAddress(const CString& url);
// False for an address that is not http or https, and when the system
// cannot open it.
bool OpenLink(const CString& url);
// While set, OpenLink hands the (accepted) address to the hook instead.
using OpenLinkHook = std::function<bool(const CString& url)>;
void SetOpenLinkHook(OpenLinkHook hook);

} // namespace qel::gui
