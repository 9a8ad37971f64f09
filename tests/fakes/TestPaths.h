#pragma once

#include <QString>

// Where the tests find their inputs.
inline QString fixturePath(const QString& relative) {
    return QStringLiteral(QUORVEL_FIXTURES "/") + relative;
}
inline QString demoSourceDir() { return QStringLiteral(QUORVEL_DEMO_SOURCE); }
