#include "support/BenchDatabase.h"

#include "store/Schema.h"
#include "support/SyntheticDatabase.h"

#include <QDir>
#include <QFileInfo>

QString sharedBenchDatabase(int words) {
    const QString dir = QDir::tempPath() + QStringLiteral("/quorvel-bench");
    QDir().mkpath(dir);
    // The layout version is part of the name: an older file is not reused.
    const QString file =
        dir + QStringLiteral("/Quorvel-%1-v%2.dll").arg(words).arg(schema::kVersion);
    if (!QFileInfo::exists(file))
        makeSyntheticDatabase(file, words, 1);
    return file;
}
