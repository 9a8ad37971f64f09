#pragma once

#include <QString>
#include <QStringList>

// The lesson export: one MP3 and LRC set per lesson of a course book, named
// after the lesson's title, in batches of 20 lessons.

inline constexpr int LessonsPerBatch = 20;

// The lesson index of the n-th lesson (1 ... 20) of batch b: batch 1 covers
// 1 ... 20, batch 5 81 ... 100.
int LessonIndex(int batch, int n);

// The titles of a titles file, one a line, line 0 empty: UTF-16 (either
// order) or UTF-8 by their mark, GBK without one. Lines end at CR LF, LF or
// CR. Empty when the file cannot be read.
QStringList ReadLessonTitles(const QString& path);

// The file title of a lesson: its title line, trimmed and made safe for a
// file name, or the three-digit lesson index when it has none ("021").
QString LessonFileTitle(const QStringList& titles, int lessonIndex);

// The output folder as typed: a separator added when missing.
QString LessonFolder(const QString& typed);

// The output name of a lesson: folder + title + ".mp3".
QString LessonOutputName(const QString& folder, const QStringList& titles, int lessonIndex);
