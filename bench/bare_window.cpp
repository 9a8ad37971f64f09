// The yardstick for the start-up measurement: a bare Qt Widgets program that
// shows one main window with a couple of tab pages and closes itself as soon as
// the window has been shown. Whatever the word trainer takes beyond this is its
// own start-up work.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>

namespace {

class BareWindow final : public QMainWindow {
public:
    BareWindow() {
        auto* tabs = new QTabWidget(this);
        tabs->addTab(new QLabel(QStringLiteral("单词")), QStringLiteral("学习"));
        tabs->addTab(new QLabel(QStringLiteral("列表")), QStringLiteral("列表"));
        tabs->addTab(new QLabel(QStringLiteral("属性")), QStringLiteral("属性"));
        setCentralWidget(tabs);
        resize(1024, 768);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMainWindow::showEvent(event);
        if (!m_shown) {
            m_shown = true;
            // Close once the event loop has run past the show, like the
            // program's --exit-after 0.
            QTimer::singleShot(0, this, &QWidget::close);
        }
    }

private:
    bool m_shown = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BareWindow window;
    window.show();
    return app.exec();
}
