/*
 * Lays out plain text lines with QTextLayout and paints them page by page onto a QPrinter. print
 * sets 15 mm margins, opens a painter, wraps each line at the paint width, and then decides where
 * the line lands on the page. printToPdf and printOnDefault each set up a QPrinter, hand it to
 * print, and add their own failure messages. printFont supplies the family list, which print
 * rebinds to the printer's resolution.
 */
#include "maintenance/ui/ExportPrinter.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>

namespace {

// Applied to all four sides before the paint rectangle is read, so the width and height used below
// already leave the margins out.
constexpr qreal kMarginMm = 15;

} // namespace

QFont ExportPrinter::printFont() {
    QFont font;
    // Fonts that hold both Chinese and Cyrillic; the system's fallback fills
    // in whatever else a word needs.
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Microsoft YaHei"),
                      QStringLiteral("SimSun"), QStringLiteral("PingFang SC"),
                      QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(11);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

bool ExportPrinter::print(QPrinter& printer, const QStringList& lines, QString* error) {
    printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                           QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("打印机无法开始打印");
        return false;
    }
    // Binding the font to the printer makes its metrics follow the printer's resolution, so line
    // heights are in the same pixels as the paint rectangle.
    const QFont font(printFont(), &printer);
    painter.setFont(font);
    // Only the size of this rectangle is used; y counts from 0 at the top of each page.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const qreal width = page.width();
    const qreal height = page.height();
    qreal y = 0;
    // Stays false until the first visual line is drawn, so no empty first page is ejected, even
    // when the first line is taller than a page.
    bool pageUsed = false;
    for (const QString& line : lines) {
        QTextLayout layout(line, font, &printer);
        QTextOption option;
        // Breaks at spaces where it can and inside a word where it must, so text without spaces or
        // a long token still fits the width.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        qreal top = 0;
        // Stacks every visual line at full width from top 0; afterwards top is the line's whole
        // height, e.g. three visual lines of 20 px give 60.
        for (;;) {
            QTextLine visual = layout.createLine();
            if (!visual.isValid())
                break;
            visual.setLineWidth(width);
            visual.setPosition(QPointF(0, top));
            top += visual.height();
        }
        layout.endLayout();
        // A line goes whole onto a page: when it would cross the page's
        // foot it starts the next page. A wrapped line keeps its parts
        // together unless it is longer than a page; then it breaks between
        // them, never through one.
        if (pageUsed && y + top > height && top <= height) {
            printer.newPage();
            y = 0;
        }
        // Subtracting visual.y() undoes the layout's own stacking, so each visual line's top lands
        // exactly on the running y.
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine visual = layout.lineAt(i);
            if (pageUsed && y + visual.height() > height) {
                printer.newPage();
                y = 0;
            }
            visual.draw(&painter, QPointF(0, y - visual.y()));
            y += visual.height();
            pageUsed = true;
        }
    }
    // The result of end is what the method returns, so a job that opened but failed while
    // finishing returns false with error left untouched.
    return painter.end();
}

bool ExportPrinter::printToPdf(const QString& path, const QStringList& lines, QString* error) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The PDF page size is fixed at A4 here; it does not come from any printer's default.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QFileInfo(path).completeBaseName());
    if (!print(printer, lines, error))
        return false;
    // A true result from print is not taken as proof: the file must exist on disk before this
    // returns true.
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("无法写入文件 %1").arg(path);
        return false;
    }
    return true;
}

QString ExportPrinter::defaultPrinterName() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // An empty name stands for "no default printer"; ListExportControls tests for emptiness to
    // choose between printing and a PDF.
    return info.isNull() ? QString() : info.printerName();
}

bool ExportPrinter::printOnDefault(const QStringList& lines, QString* error) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        if (error)
            *error = QStringLiteral("没有默认打印机");
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Quorvel"));
    return print(printer, lines, error);
}
