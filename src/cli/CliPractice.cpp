/*
 * Parses the practice options, opens the chosen list for a practice command, and writes its output
 * as escaped, tab-separated UTF-8 lines. A command's argument loop calls take() at each position.
 * take() handles --seed, --filter and --set itself and passes anything else to CliListChoice.
 * openList() then applies the list choice to the session's state, sets any level filter and opens
 * the current list. CliGamePrompter keeps notices in m_pending until flush() writes them with
 * CliWriteLine, while errors go to standard error at once.
 */
#include "cli/CliPractice.h"

#include "common/RandomSource.h"
#include "learning/Levels.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/ListStatements.h"

#include <cstdio>

PracticeCliOptions::Take PracticeCliOptions::take(const QStringList& args, int& i) {
    const QString& a = args.at(i);
    // --seed and --filter share the missing-value check. i is moved onto the value before it is
    // parsed, so the caller's loop resumes after it.
    if (a == QLatin1String("--seed") || a == QLatin1String("--filter")) {
        if (i + 1 >= args.size())
            return Take::Bad;
        bool ok = false;
        const QString& value = args.at(++i);
        if (a == QLatin1String("--seed")) {
            const quint32 v = value.toUInt(&ok);
            if (!ok)
                return Take::Bad;
            seed = v;
        } else {
            const int v = value.toInt(&ok);
            // The filter is an index into LevelFilterItems(). With n items, only 0 to n-1 pass;
            // anything else, a negative number included, is Bad.
            if (!ok || v < 0 || v >= LevelFilterItems().size())
                return Take::Bad;
            filter = v;
        }
        return Take::Taken;
    }
    if (a == QLatin1String("--set")) {
        if (i + 1 >= args.size())
            return Take::Bad;
        const QString& value = args.at(++i);
        const qsizetype eq = value.indexOf(QLatin1Char('='));
        // indexOf gives -1 when there is no '=' and 0 when the key is empty, so both are Bad. Only
        // the key is trimmed, so "a = b" stores key "a" with value " b". A repeated key replaces
        // the earlier value.
        if (eq <= 0)
            return Take::Bad;
        overrides.insert(value.left(eq).trimmed(), value.mid(eq + 1));
        return Take::Taken;
    }
    // Anything that is not a practice option may still be a list option; NotMine is left for the
    // caller to judge.
    switch (list.take(args, i)) {
    case CliListChoice::Take::Taken:
        return Take::Taken;
    case CliListChoice::Take::Bad:
        return Take::Bad;
    case CliListChoice::Take::NotMine:
        break;
    }
    return Take::NotMine;
}

quint32 PracticeCliOptions::seedOrSystem() const {
    return seed.value_or(SeededRandom::systemSeed());
}

bool PracticeCliOptions::openList(CliSession& session, const QString& command) const {
    list.applyTo(session.state);
    CurrentList& current = session.dm->TntWord_Q;
    try {
        // The filter is set before the statement opens so that the opened rows already honour it.
        if (filter)
            current.setRowFilter(LevelFilterCondition(*filter));
        OpenCurrentListStatement(session.state, current, list.source());
    } catch (const SqlError& e) {
        std::fprintf(stderr, "quorvel-cli %s: %s\n", command.toUtf8().constData(), e.what());
        return false;
    }
    return true;
}

QString CliEscapeField(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            out += QLatin1String("\\\\");
        } else if (c == QLatin1Char('\t')) {
            out += QLatin1String("\\t");
        } else if (c == QLatin1Char('\r')) {
            // CR LF counts as one line break because the LF is skipped: "a\r\nb" gives a, \n, b
            // rather than two \n.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QLatin1String("\\n");
        } else if (c == QLatin1Char('\n')) {
            out += QLatin1String("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

void CliWriteLine(const QStringList& fields) {
    QStringList escaped;
    escaped.reserve(fields.size());
    for (const QString& f : fields)
        escaped << CliEscapeField(f);
    // Escaping first means a tab or newline inside a field can never be taken for a separator or a
    // line end.
    const QByteArray bytes = (escaped.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void CliGamePrompter::information(const QString&, const QString& text) {
    m_pending << text;
}

void CliGamePrompter::warning(const QString&, const QString& text) {
    m_pending << text;
}

void CliGamePrompter::error(const QString& caption, const QString& text) {
    // Standard output is flushed first, so the error appears after the lines already printed when
    // both streams share a terminal.
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
}

bool CliGamePrompter::question(const QString&, const QString& text) {
    m_pending << text;
    return false;
}

void CliGamePrompter::flush() {
    // Each held text becomes a line of one escaped field, and the list is then emptied so each
    // notice is printed once.
    for (const QString& text : std::as_const(m_pending))
        CliWriteLine({text});
    m_pending.clear();
}
