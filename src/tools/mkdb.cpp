// Builds the demo word database from the readable sources under data/demo.
#include "store/Database.h"
#include "store/DemoData.h"
#include "store/Schema.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int s = int(args.indexOf(QStringLiteral("--source")));
    const int o = int(args.indexOf(QStringLiteral("--out")));
    // Both flags need a following value; "--out" as the last argument fails, because o + 1 equals
    // the size.
    if (s < 0 || o < 0 || s + 1 >= args.size() || o + 1 >= args.size()) {
        std::fprintf(stderr, "usage: quorvel-mkdb --source DIR --out FILE\n");
        return 2;
    }
    const QString out = args.at(o + 1);
    // Removes any older output so Create starts from an empty file.
    QFile::remove(out);
    try {
        Database db(out, Database::OpenMode::Create, 0);
        // SQLite applies the encoding only before the database has content, so this must come
        // before schema::create.
        db.exec(QStringLiteral("PRAGMA encoding = 'UTF-16le'"));
        schema::create(db);
        loadDemoData(db, args.at(s + 1));
        db.exec(QStringLiteral("VACUUM"));
    } catch (const SqlError& e) {
        std::fprintf(stderr, "quorvel-mkdb: %s\n", e.what());
        // No partial database is left behind on failure.
        QFile::remove(out);
        return 1;
    }
    return 0;
}
