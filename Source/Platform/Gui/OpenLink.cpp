/*
 * Opens web addresses after a strict parse: OpenLink passes on just what IsWebAddress accepts, an
 * http or https scheme with a host. One function-local hook, shared by SetOpenLinkHook and
 * OpenLink, goes before the desktop's handler; setting an empty hook restores that handler.
 */
#include "Platform/Gui/OpenLink.h"

#include <QDesktopServices>
#include <QUrl>

#include "Platform/Gui/detail/ToolkitText.h"

namespace qel::gui {
namespace {
OpenLinkHook& Hook()
{
    static OpenLinkHook hook;
    return hook;
}
} // namespace

bool IsWebAddress(const CString& url)
{
    const QUrl parsed(detail::ToQString(url.GetString()), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !parsed.host().isEmpty();
}

bool OpenLink(const CString& url)
{
    if (!IsWebAddress(url))
        return false;
    if (Hook())
        return Hook()(url);
    return QDesktopServices::openUrl(QUrl(detail::ToQString(url.GetString()), QUrl::StrictMode));
}

void SetOpenLinkHook(OpenLinkHook hook) { Hook() = std::move(hook); }

} // namespace qel::gui
