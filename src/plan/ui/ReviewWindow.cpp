/*
 * Builds the review-progress dialog, a fixed-size window. A forgetting curve is painted once into
 * a pixmap at construction and shown on the left. On the right, a word-wrapped status label sits
 * above a read-only summary box, and OK and Cancel map to accept and reject. After construction,
 * only setTexts changes what the dialog shows, and it leaves the keyboard focus on OK.
 */
#include "plan/ui/ReviewWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Memory fading between reviews and lifted again by each one: the days a
// unit comes back (0, 1, 3, 6 and 13 after it is learned), each review
// making the next fall slower.
QPixmap reviewCurve() {
    // The pixmap is 190 by 150. The left margin leaves room for the vertical axis and the bottom
    // margin for the day labels. x maps a day onto the width between the margins, so x(8) = 22 +
    // 8/16 * 160 = 102. y maps kept memory 1 to the top margin and 0 to the bottom one: y(1) = 150
    // - 20 - 120 = 10 and y(0) = 130.
    const int w = 190, h = 150, left = 22, bottom = 20, top = 10, right = 8;
    QPixmap picture(w, h);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Sixteen days span the axis so that the last review, on day 13, still has a stretch of fading
    // drawn after it.
    const double days = 16;
    auto x = [&](double day) { return left + day / days * (w - left - right); };
    auto y = [&](double kept) { return h - bottom - kept * (h - bottom - top); };
    p.setPen(QPen(Qt::gray, 1));
    // The two grey lines are the axes: one along kept memory 0, one rising from it to kept memory
    // 1.
    p.drawLine(QPointF(left, y(0)), QPointF(w - right, y(0)));
    p.drawLine(QPointF(left, y(0)), QPointF(left, y(1)));

    // Each segment starts at full memory on its review day and decays as exp(-(d - from) /
    // strength) until the next review. The last segment runs on to day 16.
    const double reviews[] = {0, 1, 3, 6, 13};
    QPainterPath curve;
    double strength = 0.8;
    for (int i = 0; i < 5; ++i) {
        const double from = reviews[i];
        const double to = i + 1 < 5 ? reviews[i + 1] : days;
        // The 1e-9 allowance lets the last step land on the segment's end day even when repeated
        // additions of 0.1 overshoot it by a rounding error.
        for (double d = from; d <= to + 1e-9; d += 0.1) {
            const QPointF point(x(d), y(std::exp(-(d - from) / strength)));
            // Each segment's first point starts a new subpath, so the curve jumps straight back up
            // to full memory on a review day instead of drawing a slope to it.
            if (d == from)
                curve.moveTo(point);
            else
                curve.lineTo(point);
        }
        // Strength grows 2.4 times per review: 0.8, 1.92, 4.61 and so on. One day after learning,
        // exp(-1/0.8) ≈ 0.29 is kept; one day after the next review, exp(-1/1.92) ≈ 0.59 is kept.
        strength *= 2.4;
    }
    p.setPen(QPen(QColor(40, 90, 200), 2));
    p.drawPath(curve);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 40, 40));
    QFont small = p.font();
    small.setPixelSize(10);
    p.setFont(small);
    // Each review day gets a red dot at full memory and a label of day + 1 below the axis, so the
    // labels read 1, 2, 4, 7 and 14.
    for (double day : reviews) {
        // Clearing the pen gives the dot no outline; the pen is set to dark grey again for the
        // label.
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(x(day), y(1)), 3, 3);
        p.setPen(Qt::darkGray);
        p.drawText(QRectF(x(day) - 10, h - bottom + 2, 20, 14), Qt::AlignCenter,
                   QString::number(day + 1));
    }
    return picture;
}

} // namespace

ReviewWindow::ReviewWindow(QWidget* parent)
    : QDialog(parent), Label1(new QLabel(this)), Memo1(new QPlainTextEdit(this)),
      Image1(new QLabel(this)), OK_Btn(new QPushButton(QStringLiteral("确定(&O)"), this)),
      Cancel_Btn(new QPushButton(QStringLiteral("取消(&C)"), this)) {
    setObjectName(QStringLiteral("TFrm_Ebbinghaus"));
    setWindowTitle(QStringLiteral("艾宾浩斯背单词"));
    setModal(true);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setMinimumHeight(70);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMinimumSize(330, 130);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(reviewCurve());
    Image1->setAlignment(Qt::AlignTop);
    OK_Btn->setObjectName(QStringLiteral("OK_Btn"));
    OK_Btn->setDefault(true);
    Cancel_Btn->setObjectName(QStringLiteral("Cancel_Btn"));
    connect(OK_Btn, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel_Btn, &QPushButton::clicked, this, &QDialog::reject);

    auto* texts = new QVBoxLayout;
    texts->addWidget(Label1);
    texts->addWidget(Memo1, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(Image1);
    body->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OK_Btn);
    buttons->addWidget(Cancel_Btn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    // A fixed dialog: the texts wrap inside it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The fixed widths give the word-wrapped label and the memo a width to wrap within while the
    // layout fixes the dialog's size.
    Label1->setFixedWidth(340);
    Memo1->setFixedWidth(340);
}

void ReviewWindow::setTexts(const QString& status, const QStringList& lines) {
    Label1->setText(status);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    // Focus goes to OK rather than to the read-only memo, so Enter accepts straight away.
    OK_Btn->setFocus();
}
