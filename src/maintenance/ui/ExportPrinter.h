#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QPrinter;

// Prints the lines of the export result: a font with Chinese and Cyrillic
// letters, margins, long lines wrapped at the page's width, and a new page
// before any line that would not fit whole at a page's foot. The same code
// prints on the default printer and into a PDF file.
class ExportPrinter {
public:
    // The font of the printout.
    static QFont printFont();
    // Prints lines on printer; false with the reason in error when the job
    // could not be started.
    static bool print(QPrinter& printer, const QStringList& lines, QString* error);
    // Prints lines into a PDF file at path.
    static bool printToPdf(const QString& path, const QStringList& lines, QString* error);
    // The default printer's name; empty when the system has none.
    static QString defaultPrinterName();
    // Prints lines on the default printer, without a dialog.
    static bool printOnDefault(const QStringList& lines, QString* error);
};
