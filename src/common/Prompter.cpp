/*
 * StderrPrompter writes each message as a single line "kind: caption: text" to standard error. It
 * answers every question with No (false).
 */
#include "common/Prompter.h"

#include <cstdio>

namespace {
// Trimming the text keeps leading or trailing line breaks in a message from adding blank lines to
// standard error.
void print(const char* kind, const QString& caption, const QString& text) {
    std::fprintf(stderr, "%s: %s: %s\n", kind, caption.toUtf8().constData(),
                 text.trimmed().toUtf8().constData());
}
} // namespace

void StderrPrompter::information(const QString& caption, const QString& text) {
    print("info", caption, text);
}
void StderrPrompter::warning(const QString& caption, const QString& text) {
    print("warning", caption, text);
}
void StderrPrompter::error(const QString& caption, const QString& text) {
    print("error", caption, text);
}
bool StderrPrompter::question(const QString& caption, const QString& text) {
    print("question", caption, text);
    return false;
}
