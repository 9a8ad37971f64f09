#include "app/Application.h"

#include <QApplication>
#include <QMainWindow>

int runQuorvel(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    return app.exec();
}
