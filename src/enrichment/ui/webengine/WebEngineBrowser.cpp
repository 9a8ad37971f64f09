// The picture page's web view on Qt WebEngine, built as a module of its own
// (quorvelweb) that the program loads when the page is first shown.
#include "enrichment/ui/WebBrowser.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QWidget>

namespace {

// Cap on fetched picture bytes: 20 × 1024 × 1024 = 20 971 520.
constexpr qint64 kMaxFetchBytes = 20LL * 1024 * 1024;
constexpr int kFetchTimeoutMs = 20000;
// All scripts and the channel run in the application world, out of reach of the page's own
// scripts.
constexpr quint32 kWorld = QWebEngineScript::ApplicationWorld;

// Runs in the page in a world of its own: the page's scripts can neither see
// nor change it. It reports presses and releases of the left button (and
// whether they were on an image) and, while picking is allowed, cancels the
// click on an image itself: the reports arrive too late to stop a link.
const char kSinkScript[] = R"JS(
(function () {
    if (window.__quorvelSinkAttached) return;
    window.__quorvelSinkAttached = true;
    function isImage(t) { return !!(t && t.tagName && t.tagName.toLowerCase() === 'img'); }
    new QWebChannel(qt.webChannelTransport, function (channel) {
        window.__quorvelSink = channel.objects.quorvelSink;
    });
    document.addEventListener('mousedown', function (e) {
        if (e.button === 0 && window.__quorvelSink) window.__quorvelSink.mouseDown(isImage(e.target));
    }, true);
    document.addEventListener('mouseup', function (e) {
        if (e.button !== 0 || !window.__quorvelSink) return;
        var t = e.target, image = isImage(t);
        window.__quorvelSink.mouseUp(image, image ? (t.currentSrc || t.src || '') : '');
    }, true);
    document.addEventListener('click', function (e) {
        if (window.__quorvelPickAllowed && isImage(e.target)) {
            e.preventDefault();
            e.stopPropagation();
        }
    }, true);
})();
)JS";

// Percent-encodes the non-ASCII characters of an address and nothing else.
QByteArray encodeNonAscii(const QString& address) {
    QByteArray out;
    // Works on UTF-8 bytes: "ж" is D0 B6 and becomes "%D0%B6". ASCII bytes, "%" included, pass
    // through untouched.
    for (const char c : address.toUtf8()) {
        const auto byte = static_cast<uchar>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            out += '%';
            out += QByteArray::number(byte, 16).toUpper().rightJustified(2, '0');
        }
    }
    return out;
}

// A "%" that does not start an escape of two hexadecimal digits ("%u4e00").
bool hasLooseEscape(const QString& address) {
    // "%u4e00" matches, because "u4" is not hex; "%E4" does not match.
    static const QRegularExpression loose(QStringLiteral("%(?![0-9A-Fa-f]{2})"));
    return loose.match(address).hasMatch();
}

QByteArray decodeDataUrl(const QString& address) {
    const qsizetype comma = address.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {};
    const QString header = address.left(comma);
    const QByteArray payload = address.mid(comma + 1).toLatin1();
    // The payload is checked before decoding, so an oversized one is refused without being
    // decoded. The decoded size is then checked against the real cap.
    if (payload.size() > kMaxFetchBytes * 2)
        return {};
    // A base64 payload is percent-decoded first, since it may carry escapes. Anything without the
    // ";base64" header is treated as percent-encoded data.
    QByteArray bytes = header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)
                           ? QByteArray::fromBase64(QByteArray::fromPercentEncoding(payload))
                           : QByteArray::fromPercentEncoding(payload);
    return bytes.size() > kMaxFetchBytes ? QByteArray() : bytes;
}

class Sink : public QObject {
    Q_OBJECT
public:
    // Set by the browser. The slots below do nothing until they are set.
    std::function<void(bool)> down;
    std::function<void(bool, const QString&)> up;
public Q_SLOTS:
    // Called from the page script through the web channel.
    void mouseDown(bool image) {
        if (down)
            down(image);
    }
    void mouseUp(bool image, const QString& src) {
        if (up)
            up(image, src);
    }
};

class LookupPage : public QWebEnginePage {
    Q_OBJECT
public:
    LookupPage(QWebEngineProfile* profile, const bool& pickFlag, QObject* parent)
        : QWebEnginePage(profile, parent), m_pickFlag(pickFlag) {}

protected:
    // Every navigation, whatever its target, is refused while the flag is set.
    bool acceptNavigationRequest(const QUrl&, NavigationType, bool) override { return !m_pickFlag; }
    QWebEnginePage* createWindow(WebWindowType) override {
        // New windows open in the view itself, except while picking.
        return m_pickFlag ? nullptr : this;
    }

private:
    // Refers to the browser's own flag, so changes are seen at once without being passed in.
    const bool& m_pickFlag;
};

class WebEngineBrowser final : public QWidget, public WebBrowser {
public:
    WebEngineBrowser(QWidget* parent, WebBrowser::Hooks hooks)
        : QWidget(parent), m_hooks(std::move(hooks)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_view = new QWebEngineView(this);
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        m_page = new LookupPage(QWebEngineProfile::defaultProfile(), m_pickFlag, m_view);
        m_view->setPage(m_page);
        layout->addWidget(m_view);

        // A press on an image sets the flag, so the navigation that a linked picture's click
        // starts is refused.
        m_sink.down = [this](bool image) { m_pickFlag = image; };
        m_sink.up = [this](bool image, const QString& src) {
            if (!image) {
                m_pickFlag = false;
                return;
            }
            // After a release on an image the flag stays set only while picking is allowed, and
            // only then is the address reported. A release elsewhere clears it.
            m_pickFlag = m_pickingAllowed;
            if (m_pickFlag && m_hooks.imagePicked)
                m_hooks.imagePicked(src);
        };
        m_channel = new QWebChannel(this);
        m_channel->registerObject(QStringLiteral("quorvelSink"), &m_sink);
        // Registered in the same world as the script, or the script would not find quorvelSink.
        m_page->setWebChannel(m_channel, kWorld);

        // The client library comes from Qt's resources and is prepended, so QWebChannel exists in
        // the script's world.
        QFile channelJs(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        channelJs.open(QIODevice::ReadOnly);
        QWebEngineScript script;
        script.setName(QStringLiteral("quorvel-sink"));
        script.setSourceCode(QString::fromUtf8(channelJs.readAll()) +
                             QString::fromUtf8(kSinkScript));
        // Injected into each document of the top frame once the DOM is ready; the script's own
        // guard keeps a second run from adding its listeners again.
        script.setInjectionPoint(QWebEngineScript::DocumentReady);
        script.setWorldId(kWorld);
        script.setRunsOnSubFrames(false);
        m_page->scripts().insert(script);

        connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
            if (m_hooks.loadStarted)
                m_hooks.loadStarted();
        });
        connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
            m_page->runJavaScript(
                QStringLiteral("window.__quorvelPickAllowed = %1; document.characterSet")
                    .arg(m_pickingAllowed ? QLatin1String("true") : QLatin1String("false")),
                kWorld, [this](const QVariant& cs) {
                    const QString charset = cs.toString().toLower();
                    // An empty answer keeps the previous character set.
                    if (!charset.isEmpty())
                        m_charset = charset;
                });
            if (m_hooks.loadFinished)
                m_hooks.loadFinished(ok);
        });
        connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
                [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                    // A normal termination is not reported as a failure.
                    if (status != QWebEnginePage::NormalTerminationStatus && m_hooks.failed)
                        m_hooks.failed(QStringLiteral("渲染进程异常退出 (%1)").arg(code));
                });
        // The profile is shared, so downloadRequested first checks that a request belongs to this
        // page.
        connect(QWebEngineProfile::defaultProfile(), &QWebEngineProfile::downloadRequested, this,
                [this](QWebEngineDownloadRequest* request) { downloadRequested(request); });
    }

    QWidget* widget() override { return this; }
    bool hasDocument() const override { return m_opened; }
    QString charset() const override { return m_charset; }
    QString lastAddress() const override { return m_lastAddress; }
    bool pickFlag() const override { return m_pickFlag; }
    void setPickFlag(bool on) override { m_pickFlag = on; }
    void setPickingAllowed(bool allowed) override {
        m_pickingAllowed = allowed;
        m_page->runJavaScript(QStringLiteral("window.__quorvelPickAllowed = %1")
                                  .arg(allowed ? QLatin1String("true") : QLatin1String("false")),
                              kWorld);
    }

    void open(const QString& address) override {
        m_lastAddress = address;
        // An address with "%u" escapes cannot pass through QUrl unchanged
        // (it would escape every "%" again): the page itself is sent there.
        if (m_opened && hasLooseEscape(address)) {
            // JSON-quoting the address inside a one-element array gives a valid script string
            // literal.
            const QString quoted = QString::fromUtf8(
                QJsonDocument::fromVariant(QVariantList{address}).toJson(QJsonDocument::Compact));
            m_page->runJavaScript(QStringLiteral("location.href = %1[0];").arg(quoted), kWorld);
            return;
        }
        // Strict parsing keeps escapes exactly as written. A rejected address falls back to Qt's
        // tolerant parsing.
        QUrl url = QUrl::fromEncoded(encodeNonAscii(address), QUrl::StrictMode);
        if (!url.isValid())
            url = QUrl(address);
        m_opened = true;
        m_view->setUrl(url);
    }

    void stop() override { m_page->triggerAction(QWebEnginePage::Stop); }

    void scrollTo(int x, int y) override {
        m_page->runJavaScript(QStringLiteral("window.scrollTo(%1, %2)").arg(x).arg(y), kWorld);
    }

    void scrollTop(std::function<void(int)> done) override {
        m_page->runJavaScript(
            QStringLiteral("(document.documentElement && document.documentElement.scrollTop) || "
                           "(document.body ? document.body.scrollTop : 0)"),
            kWorld, [done](const QVariant& v) { done(v.toInt()); });
    }

    void pageText(std::function<void(const QString&, const QString&)> done) override {
        m_page->runJavaScript(
            QStringLiteral("[document.body ? document.body.innerText : '', "
                           "document.documentElement ? document.documentElement.outerHTML : '']"),
            kWorld, [done](const QVariant& v) {
                const QVariantList parts = v.toList();
                // value() gives an empty string for a missing part, so a malformed answer yields
                // empty text.
                done(parts.value(0).toString(), parts.value(1).toString());
            });
    }

    void fetch(const QString& address, std::function<void(const QByteArray&)> done) override {
        // Every answer, even an immediate one, is delivered through the event loop, so done never
        // runs inside fetch.
        if (address.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
            const QByteArray bytes = decodeDataUrl(address);
            QTimer::singleShot(0, this, [done, bytes] { done(bytes); });
            return;
        }
        const QUrl url(address);
        if (!url.isValid() || url.isEmpty()) {
            QTimer::singleShot(0, this, [done] { done({}); });
            return;
        }
        // A temporary folder that could not be created means nothing can be fetched.
        if (!m_downloads.isValid()) {
            QTimer::singleShot(0, this, [done] { done({}); });
            return;
        }
        const int id = ++m_fetchCount;
        // Kept so downloadRequested can match the request by its URL.
        m_pending.append({id, url, std::move(done)});
        m_page->download(url, QStringLiteral("picture-%1").arg(id));
        // A download the engine never starts ends empty too.
        QTimer::singleShot(kFetchTimeoutMs, this, [this, id] {
            const auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                         [id](const Pending& p) { return p.id == id; });
            // Already matched by downloadRequested, which applies its own timeout.
            if (it == m_pending.end())
                return;
            auto done = std::move(it->done);
            m_pending.erase(it);
            done({});
        });
    }

private:
    struct Pending {
        int id;
        QUrl url;
        std::function<void(const QByteArray&)> done;
    };

    void downloadRequested(QWebEngineDownloadRequest* request) {
        if (request->page() != m_page)
            return;
        // The first pending entry with the same URL takes the request.
        const auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                     [&](const Pending& p) { return p.url == request->url(); });
        // Only pictures asked for are fetched; a page cannot download files.
        if (it == m_pending.end()) {
            request->cancel();
            return;
        }
        auto done = std::move(it->done);
        m_pending.erase(it);
        request->setDownloadDirectory(m_downloads.path());
        request->setDownloadFileName(QStringLiteral("picture-%1").arg(++m_fetchCount));
        QPointer<QWebEngineDownloadRequest> guard(request);
        // Shared by the size, finish and timeout paths, so done runs exactly once whichever comes
        // first.
        auto finished = std::make_shared<bool>(false);
        auto finish = [this, guard, done, finished](bool ok) {
            if (*finished)
                return;
            *finished = true;
            QByteArray bytes;
            // The request may already be deleted; then no file is read and done gets empty bytes.
            if (guard) {
                const QString path =
                    QDir(guard->downloadDirectory()).filePath(guard->downloadFileName());
                // Only a completed download within the cap is read; any other outcome cancels the
                // request. The file is removed either way.
                if (ok && guard->state() == QWebEngineDownloadRequest::DownloadCompleted) {
                    QFile file(path);
                    if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxFetchBytes)
                        bytes = file.readAll();
                } else {
                    guard->cancel();
                }
                QFile::remove(path);
            }
            done(bytes);
        };
        connect(request, &QWebEngineDownloadRequest::receivedBytesChanged, this, [guard, finish] {
            if (guard && guard->receivedBytes() > kMaxFetchBytes)
                finish(false);
        });
        connect(request, &QWebEngineDownloadRequest::isFinishedChanged, this,
                [guard, finish] { finish(guard && guard->isFinished()); });
        QTimer::singleShot(kFetchTimeoutMs, this, [finish] { finish(false); });
        // Accepted only after the connections are made, so no progress is missed.
        request->accept();
    }

    WebBrowser::Hooks m_hooks;
    QWebEngineView* m_view = nullptr;
    LookupPage* m_page = nullptr;
    QWebChannel* m_channel = nullptr;
    Sink m_sink;
    bool m_pickFlag = false;
    bool m_pickingAllowed = true;
    bool m_opened = false;
    QString m_charset;
    QString m_lastAddress;
    QTemporaryDir m_downloads;
    QList<Pending> m_pending;
    int m_fetchCount = 0;
};

} // namespace

extern "C" Q_DECL_EXPORT WebBrowser*
quorvel_create_web_browser(QWidget* parent, const WebBrowser::Hooks& hooks, QString* error) {
    // An exception from construction becomes a null result with its message in error.
    try {
        return new WebEngineBrowser(parent, hooks);
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return nullptr;
    }
}

#include "WebEngineBrowser.moc"
