#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include "Platform/Gui/HttpRequest.h"

#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinApp.h"

#include <map>
#include <memory>
#include <set>

namespace {

QString ToQt(const CString& text) { return QString::fromWCharArray(text.GetString(), text.GetLength()); }
CString FromQt(const QString& text) { return CString(text.toStdWString().c_str()); }

QNetworkAccessManager& Manager()
{
    static thread_local auto* manager = new QNetworkAccessManager;
    return *manager;
}

// The refusals waiting for the loop, by request number; HttpAbort takes one
// out so that its answer never comes.
std::set<int>& Refusing()
{
    static thread_local std::set<int> refusing;
    return refusing;
}

void Later(int id, std::function<void(const CHttpResult&)> done, CHttpResult result)
{
    Refusing().insert(id);
    QTimer::singleShot(0, [id, done = std::move(done), result = std::move(result)] {
        if (Refusing().erase(id) > 0)
            done(result);
    });
}

} // namespace

static std::map<int, QPointer<QNetworkReply>>& Running()
{
    static thread_local std::map<int, QPointer<QNetworkReply>> running;
    return running;
}

void HttpGetAsync(const CString& url, const CString& caFile, int timeoutMs, std::function<void(const CHttpResult&)> done)
{
    HttpGetAsync(url, caFile, timeoutMs, CHttpGetOptions{}, std::move(done));
}

int HttpGetAsync(const CString& url, const CString& caFile, int timeoutMs, const CHttpGetOptions& options,
                 std::function<void(const CHttpResult&)> done)
{
    static thread_local int nextId = 0;
    const int id = ++nextId;
    qel::gui::EnsureToolkit();
    const QUrl address(ToQt(url), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    const bool web = scheme == QLatin1String("https") || (options.AllowPlainHttp && scheme == QLatin1String("http"));
    if (!address.isValid() || !web || address.host().isEmpty()) {
        CHttpResult refused;
        refused.Error = options.AllowPlainHttp ? _T("Only http and https addresses are fetched")
                                               : _T("Only https addresses are fetched");
        Later(id, std::move(done), std::move(refused));
        return id;
    }
    QNetworkRequest request(address);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!caFile.IsEmpty()) {
        const QList<QSslCertificate> cas = QSslCertificate::fromPath(ToQt(caFile));
        if (cas.isEmpty()) {
            CHttpResult refused;
            refused.Error = _T("No CA certificate in ") + caFile;
            Later(id, std::move(done), std::move(refused));
            return id;
        }
        tls.setCaCertificates(cas);
    }
    request.setSslConfiguration(tls);
    request.setTransferTimeout(timeoutMs);
    // A redirect never leaves the schemes allowed (https to http is refused).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = Manager().get(request);
    Running()[id] = reply;
    const int limit = options.MaxBodyBytes;
    auto tooLong = std::make_shared<bool>(false);
    if (limit > 0) {
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit, tooLong](qint64 received, qint64 total) {
            if (received > limit || total > limit) {
                *tooLong = true;
                reply->abort();
            }
        });
    }
    QObject::connect(reply, &QNetworkReply::finished, reply, [id, reply, tooLong, limit, done = std::move(done)] {
        const bool wanted = Running().erase(id) > 0;
        reply->deleteLater();
        if (!wanted)
            return;
        CHttpResult result;
        result.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = *tooLong ? QByteArray() : reply->readAll();
        if (limit > 0 && body.size() > limit)
            *tooLong = true;
        if (!*tooLong)
            result.Body = CStringA(body.constData(), static_cast<int>(body.size()));
        result.Ok = !*tooLong && reply->error() == QNetworkReply::NoError && result.Status > 0 && result.Status < 400;
        if (*tooLong)
            result.Error = _T("The answer is too long");
        else if (!result.Ok)
            result.Error = reply->error() == QNetworkReply::NoError ? CString(_T("HTTP status")) : FromQt(reply->errorString());
        done(result);
    });
    return id;
}

void HttpAbort(int request)
{
    if (Refusing().erase(request) > 0)
        return;
    const auto found = Running().find(request);
    if (found == Running().end())
        return;
    QPointer<QNetworkReply> reply = found->second;
    Running().erase(found);
    if (reply)
        reply->abort();
}
