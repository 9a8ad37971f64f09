#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

// The picture page's web view Word_WB behind a small interface. The engine
// (Qt WebEngine) lives in a module of its own that is loaded when the page
// is first shown, so that the program starts without it and works on
// without it (pictures and clipping stay) where it is missing or fails.
//
// The class is plain (no QObject) and header-only so that the module and the
// program share nothing but this file.
class WebBrowser {
public:
    struct Hooks {
        // A page starts loading / has loaded (top-level frame only).
        std::function<void()> loadStarted;
        std::function<void(bool ok)> loadFinished;
        // The mouse was released over an image while picking is allowed:
        // src is the image's address.
        std::function<void(const QString& src)> imagePicked;
        // The engine's process failed: the view is of no further use.
        std::function<void(const QString& reason)> failed;
    };

    virtual ~WebBrowser() = default;

    virtual QWidget* widget() = 0;
    // True once a page has been opened.
    virtual bool hasDocument() const = 0;
    // The character set of the page shown, lower case ("utf-8",
    // "windows-1251"), as it was when that page finished loading.
    virtual QString charset() const = 0;
    // Opens the address exactly as built: only non-ASCII characters are
    // encoded, every "%" escape stays as written.
    virtual void open(const QString& address) = 0;
    virtual void stop() = 0;
    virtual QString lastAddress() const = 0;

    // The pick flag: while it is set, navigations and new windows are
    // refused, so clicking a linked picture does not leave the page.
    virtual bool pickFlag() const = 0;
    virtual void setPickFlag(bool on) = 0;
    // "允许选择单词图片": whether a click on an image picks it.
    virtual void setPickingAllowed(bool allowed) = 0;

    // Scrolls the page to (x, y).
    virtual void scrollTo(int x, int y) = 0;
    // The vertical scroll position of the page shown.
    virtual void scrollTop(std::function<void(int)> done) = 0;
    // The plain text of the page's body and the markup of its root element.
    virtual void pageText(std::function<void(const QString& text, const QString& html)> done) = 0;
    // The bytes of a picture the page shows, from the engine's cache where it
    // has them (a "data:" address is decoded); empty when it cannot be had
    // within 20 s or is larger than 20 MB.
    virtual void fetch(const QString& address, std::function<void(const QByteArray&)> done) = 0;
};

// The module's one entry point: a new view in parent, or null with the reason
// in error.
using CreateWebBrowserFn = WebBrowser* (*)(QWidget* parent, const WebBrowser::Hooks& hooks,
                                           QString* error);
inline constexpr char kCreateWebBrowserSymbol[] = "quorvel_create_web_browser";
