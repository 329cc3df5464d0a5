#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include "Platform/Gui/HttpRequest.h"

#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinApp.h"

#include <memory>

namespace {

QString ToQt(const CString& text) { return QString::fromWCharArray(text.GetString(), text.GetLength()); }
CString FromQt(const QString& text) { return CString(text.toStdWString().c_str()); }

QNetworkAccessManager& Manager()
{
    static thread_local auto* manager = new QNetworkAccessManager;
    return *manager;
}

void Later(std::function<void(const CHttpResult&)> done, CHttpResult result)
{
    QTimer::singleShot(0, [done = std::move(done), result = std::move(result)] { done(result); });
}

} // namespace

void HttpGetAsync(const CString& url, const CString& caFile, int timeoutMs, std::function<void(const CHttpResult&)> done)
{
    qel::gui::EnsureToolkit();
    const QUrl address(ToQt(url), QUrl::StrictMode);
    if (!address.isValid() || address.scheme() != QLatin1String("https") || address.host().isEmpty()) {
        CHttpResult refused;
        refused.Error = _T("Only https addresses are fetched");
        Later(std::move(done), std::move(refused));
        return;
    }
    QNetworkRequest request(address);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!caFile.IsEmpty()) {
        const QList<QSslCertificate> cas = QSslCertificate::fromPath(ToQt(caFile));
        if (cas.isEmpty()) {
            CHttpResult refused;
            refused.Error = _T("No CA certificate in ") + caFile;
            Later(std::move(done), std::move(refused));
            return;
        }
        tls.setCaCertificates(cas);
    }
    request.setSslConfiguration(tls);
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = Manager().get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
        CHttpResult result;
        result.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = reply->readAll();
        result.Body = CStringA(body.constData(), static_cast<int>(body.size()));
        result.Ok = reply->error() == QNetworkReply::NoError && result.Status > 0 && result.Status < 400;
        if (!result.Ok)
            result.Error = reply->error() == QNetworkReply::NoError ? CString(_T("HTTP status")) : FromQt(reply->errorString());
        reply->deleteLater();
        done(result);
    });
}
