/*
 * Two helpers: one resets an editor's character styling and marks each match of a word red, the
 * other opens a folder picker.
 */
#include "common/ui/UiHelpers.h"

#include <QApplication>
#include <QFileDialog>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

void HighlightOccurrences(QTextEdit* editor, const QString& word) {
    if (!editor)
        return;
    QTextDocument* document = editor->document();

    QTextCursor all(document);
    all.select(QTextCursor::Document);
    QTextCharFormat plain;
    plain.setForeground(QColor(0, 0, 0));
    plain.setFontWeight(QFont::Normal);
    plain.setFontItalic(false);
    plain.setFontUnderline(false);
    plain.setFontStrikeOut(false);
    // Merging, rather than setting, keeps the font family and size while it clears colour, weight,
    // italics, underline and strike-out.
    all.mergeCharFormat(plain);

    // An empty word would be found everywhere and nowhere; leave it at that.
    if (!word.isEmpty()) {
        QTextCharFormat red;
        red.setForeground(QColor(255, 0, 0));
        // The search starts at position 0; each later search starts from the previous match's
        // cursor, so matches never overlap.
        QTextCursor found = document->find(word, 0);
        while (!found.isNull()) {
            found.mergeCharFormat(red);
            found = document->find(word, found);
        }
    }

    // The caret is reset so that the editor starts at the top rather than at the last match.
    QTextCursor caret(document);
    caret.setPosition(0);
    editor->setTextCursor(caret);
}

QString BrowseForFolder(QWidget* parent, const QString& start) {
    // Without a parent the dialog is owned by the active window, which may itself be null.
    QWidget* owner = parent ? parent : QApplication::activeWindow();
    return QFileDialog::getExistingDirectory(owner, QStringLiteral("请选择一个目录"), start,
                                             QFileDialog::ShowDirsOnly);
}
