/*
 * Qt Test cases for the export page of the main window. They check its labels and panels, the text
 * that the pattern builds for each word, that the stop button ends an export while the window's
 * events run, and saving and printing through ListExportControls with a fake file dialog and
 * printer check. ExportPrinter's PDF output is checked with the poppler tools pdfinfo and
 * pdftotext, which must be on the PATH, or the whole run stops with qFatal.
 */
#include "PlanWindowFixture.h"
#include "maintenance/ExportSave.h"
#include "maintenance/ui/ExportPage.h"
#include "maintenance/ui/ExportPrinter.h"
#include "maintenance/ui/ListExportControls.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// The output of a poppler tool on a file.
QString poppler(const char* tool, const QStringList& args) {
    // Looks the tool up on the PATH. The run waits up to 60 seconds, reads only standard output
    // and decodes it as UTF-8.
    const QString exe = QStandardPaths::findExecutable(QLatin1String(tool));
    if (exe.isEmpty())
        qFatal("%s is missing: the test set-up installs poppler-utils", tool);
    QProcess p;
    p.start(exe, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& path) {
    // pdfinfo prints a "Pages: N" line; if none matches, the empty capture turns into 0.
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(poppler("pdfinfo", {path})).captured(1).toInt();
}

// The words of the printout, in reading order.
QStringList pdfWords(const QString& path) {
    // Splits on any run of whitespace and drops empty pieces, so line breaks and wrapping vanish
    // and only the order of words is compared.
    return poppler("pdftotext", {path, QStringLiteral("-")})
        .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Switching to the export page comes first; the page is then looked up among the window's
// children, and the result is null if none is found.
ExportPage* openExportPage(PlanWindow& t) {
    t.w->pages()->setCurrentIndex(MainWindow::ExportPageIndex);
    return t.w->findChild<ExportPage*>();
}

} // namespace

class TestExportPage : public QObject {
    Q_OBJECT
private slots:
    void pageAndExport();
    void stopButtonEndsTheExport();
    void saveAndPrint();
    void printedPdf();
};

void TestExportPage::pageAndExport() {
    PlanWindow t(PlanWindow::numbered(12), {{QStringLiteral("StyleType"), QStringLiteral("0")}});
    t.show();
    ExportPage* page = openExportPage(t);
    QVERIFY(page);
    QCOMPARE(page->ExportPattern_Lab->text(), QStringLiteral("导出模板:"));
    QCOMPARE(page->ExportPattern_RichEdit->toPlainText(),
             QStringLiteral("WordNo Word NativeMeanings"));
    QCOMPARE(page->ExportResult_Lab->text(), QStringLiteral("导出结果:"));
    QCOMPARE(page->OutPourtCounter_Lab->toolTip(), QStringLiteral("导出单词数量"));
    // The units combo offers 14 choices and starts at 10 words per unit.
    QCOMPARE(page->ExportCountPerUnit_Cbo->count(), 14);
    QCOMPARE(page->ExportCountPerUnit_Cbo->currentText(), QStringLiteral("10"));
    QCOMPARE(page->Print_Btn->text(), QStringLiteral("打印导出结果"));
    QVERIFY(page->Export_Panel->isVisible());
    QVERIFY(!page->Menu_Panel->isVisible());
    // The other subsystems' tools are on the page, the placeholders gone.
    for (const char* name : {"WordUnit_Btn", "SpeedButton21", "Edit1", "Edit2", "ShowUrl_Btn",
                             "ExportMp3File_Btn", "ExportNoMp3_Btn", "Random_Btn"})
        QVERIFY2(page->Menu_Panel->findChild<QWidget*>(QLatin1String(name)), name);
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("Practice_Panel")));
    QVERIFY(page->ExportMp3_Btn->isEnabled());
    for (const QPushButton* b : page->findChildren<QPushButton*>())
        QVERIFY(!b->text().startsWith(QStringLiteral("导出为")));
    page->toggleToolPanels();
    QVERIFY(page->Menu_Panel->isVisible());
    QVERIFY(!page->Export_Panel->isVisible());
    page->toggleToolPanels();

    // What the area holds stays; the export goes after it.
    page->Export_RichEdit->setPlainText(QStringLiteral("my notes"));
    // Both values are saved so the test can check that the export puts back the card-following
    // flag and the current record.
    const bool scrollDisplay = t.state.ScrollDisplayEnabled;
    const int current = t.dm.TntWord_Q.recordNo();
    // "无" turns units off, so the text is only the earlier notes plus one line per word; word 3,
    // for example, gives "3|w03|False".
    page->ExportCountPerUnit_Cbo->setCurrentText(QStringLiteral("无"));
    page->ExportPattern_RichEdit->setPlainText(QStringLiteral("WordNo|Word|IsLesson"));
    page->Export_Btn->click();
    QStringList expected{QStringLiteral("my notes")};
    for (int i = 1; i <= 12; ++i)
        expected << QStringLiteral("%1|w%2|False").arg(i).arg(i, 2, 10, QLatin1Char('0'));
    QCOMPARE(ExportTextLines(page->Export_RichEdit->toPlainText()), expected);
    QCOMPARE(page->OutPourtCounter_Lab->text(), QStringLiteral("导出单词：12"));
    QCOMPARE(t.state.ScrollDisplayEnabled, scrollDisplay);
    QCOMPARE(t.dm.TntWord_Q.recordNo(), current);
    QVERIFY(page->Export_Btn->isEnabled());
    QVERIFY(!page->ExportProgress_Bar->isVisible());

    // A double-click on the pattern's label lists the field names.
    page->Export_RichEdit->clear();
    // The names come one per line, in the same order as the query's fields.
    QTest::mouseDClick(page->ExportPattern_Lab, Qt::LeftButton);
    const QStringList names = ExportTextLines(page->Export_RichEdit->toPlainText());
    QCOMPARE(names, t.dm.TntWord_Q.fieldNames());
    QVERIFY(names.contains(QStringLiteral("SynonymWords")));
}

void TestExportPage::stopButtonEndsTheExport() {
    // Six copies of 99 words make 594, enough that the export is still running when the timer
    // fires.
    PlanWindow t(PlanWindow::numbered(99) + PlanWindow::numbered(99) + PlanWindow::numbered(99) +
                     PlanWindow::numbered(99) + PlanWindow::numbered(99) + PlanWindow::numbered(99),
                 {{QStringLiteral("StyleType"), QStringLiteral("0")}});
    t.show();
    ExportPage* page = openExportPage(t);
    QVERIFY(page);
    t.state.ScrollDisplayEnabled = true;
    bool seenRunning = false;
    bool cardFollowed = true;
    // Pressed while the export lets the window's events run.
    QTimer::singleShot(0, page, [&] {
        // Read during the export: the export button is disabled, the stop button is enabled and
        // the progress bar is showing.
        seenRunning = !page->Export_Btn->isEnabled() && page->StopExport_Btn->isEnabled() &&
                      page->ExportProgress_Bar->isVisible();
        // Captures that card following is switched off during the export; the check after the
        // export shows it turned back on.
        cardFollowed = t.state.ScrollDisplayEnabled;
        page->StopExport_Btn->click();
    });
    page->Export_Btn->click();
    QVERIFY(seenRunning);
    QVERIFY(!cardFollowed);
    QVERIFY(t.state.ScrollDisplayEnabled);
    const QString counter = page->OutPourtCounter_Lab->text();
    QVERIFY(counter.startsWith(QStringLiteral("导出单词：")));
    const int words = counter.mid(5).toInt();
    QVERIFY2(words > 0 && words < 594, qPrintable(counter));
    const QStringList lines = ExportTextLines(page->Export_RichEdit->toPlainText());
    // The last word written whole, with its number.
    QVERIFY(lines.last().startsWith(QString::number(words) + QLatin1Char(' ')));
    // With the default 10 words per unit, each started unit adds four lines: 23 words, for
    // example, make 3 units and 23 + 12 = 35 lines.
    QCOMPARE(lines.size(), words + 4 * ((words + 9) / 10));
}

void TestExportPage::saveAndPrint() {
    PlanWindow t({{QStringLiteral("дом")}, {QStringLiteral("房子")}},
                 {{QStringLiteral("StyleType"), QStringLiteral("0")}});
    t.show();
    ExportPage* page = openExportPage(t);
    auto* controls = t.w->findChild<ListExportControls*>();
    QVERIFY(page && controls);
    QString answer;
    QString chosenFilter;
    QStringList filters;
    // Records each filter it is offered, sets the selected filter only when the test chose one,
    // and returns the path held in answer at that moment.
    controls->setFileDialog([&](const QString&, const QString& filter, QString* selected) {
        filters << filter;
        if (!chosenFilter.isEmpty())
            *selected = chosenFilter;
        return answer;
    });
    page->ExportCountPerUnit_Cbo->setCurrentText(QStringLiteral("无"));
    page->Export_Btn->click();

    answer = t.dir.filePath(QStringLiteral("mine"));
    chosenFilter = QStringLiteral("Word List (*.wdl)");
    page->Save_Btn->click();
    QCOMPARE(filters.last(), ExportSaveFilter());
    // The chosen filter adds the .wdl suffix, and the bytes follow the default pattern, WordNo
    // Word NativeMeanings, as a word-list file.
    QFile saved(answer + QStringLiteral(".wdl"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(),
             ExportFileBytes({QStringLiteral("1 дом 义"), QStringLiteral("2 房子 义")},
                             ExportFileType::WordList));
    // A file that cannot be written: a message, nothing else.
    answer = t.dir.filePath(QStringLiteral("no/such/folder/x"));
    page->Save_Btn->click();
    QCOMPARE(t.prompter.messages.last().kind, QStringLiteral("error"));

    // Without a printer the printout can go into a PDF.
    controls->setPrinterCheck([] { return false; });
    // With no printer, the learner is asked a question; answering true prints into a PDF at the
    // path the file dialog returns.
    t.prompter.answers = {true};
    answer = t.dir.filePath(QStringLiteral("printed"));
    chosenFilter.clear();
    page->Print_Btn->click();
    QCOMPARE(t.prompter.messages.last().kind, QStringLiteral("question"));
    const QString pdf = answer + QStringLiteral(".pdf");
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(pdfWords(pdf), (QStringList{"1", "дом", "义", "2", "房子", "义"}));
    // No: nothing printed.
    QFile::remove(pdf);
    t.prompter.answers = {false};
    page->Print_Btn->click();
    QVERIFY(!QFile::exists(pdf));
}

void TestExportPage::printedPdf() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QStringList lines;
    // 150 numbered lines, plus the 60-word wide line at index 40 and an empty line after it, make
    // 152 lines.
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("%1 слово%1 词%1").arg(i);
    // A line far wider than the page is wrapped, not cut.
    QString wide;
    for (int i = 0; i < 60; ++i)
        wide += QStringLiteral("длинная%1 ").arg(i);
    lines.insert(40, wide.trimmed());
    lines.insert(41, QString());
    QString error;
    QVERIFY2(ExportPrinter::printToPdf(path, lines, &error), qPrintable(error));
    // At least three pages are needed to hold the 150 lines.
    QVERIFY(pdfPages(path) >= 3);
    // Every word in order, letters intact.
    QStringList expected;
    // The empty line adds no words, so expected lists only the words of non-empty lines, in order.
    for (const QString& line : std::as_const(lines))
        expected += line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(pdfWords(path), expected);

    // Every printed line lies inside the margins: none crosses a page's foot.
    const QString boxes =
        poppler("pdftotext", {QStringLiteral("-bbox-layout"), path, QStringLiteral("-")});
    static const QRegularExpression page(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    static const QRegularExpression line(QStringLiteral(
        "<line xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\""));
    const auto size = page.match(boxes);
    QVERIFY(size.hasMatch());
    const double width = size.captured(1).toDouble();
    const double height = size.captured(2).toDouble();
    // 15 / 25.4 × 72 is about 42.52 points, so any line box must start at least 41.52 points from
    // each page edge.
    const double margin = 15 / 25.4 * 72 - 1; // 15 mm in points, less rounding
    // Counts every line box that pdftotext reports. Only 151 lines have text, so a count above 151
    // shows that the wide line was wrapped.
    int printed = 0;
    for (auto it = line.globalMatch(boxes); it.hasNext(); ++printed) {
        const auto m = it.next();
        QVERIFY2(m.captured(1).toDouble() >= margin && m.captured(2).toDouble() >= margin &&
                     m.captured(3).toDouble() <= width - margin &&
                     m.captured(4).toDouble() <= height - margin,
                 qPrintable(m.captured(0)));
    }
    // The wide line took more than one printed line.
    QVERIFY(printed > 151);
}

QTEST_MAIN(TestExportPage)
#include "tst_exportpage.moc"
