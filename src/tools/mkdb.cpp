#include <QCoreApplication>
#include <QFile>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QFile out(args.value(args.indexOf(QStringLiteral("--out")) + 1));
    return out.open(QIODevice::WriteOnly) ? 0 : 1;
}
