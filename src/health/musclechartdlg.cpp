// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/musclechartdlg.h"

#include <QAccessible>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/labels.h"
#include "controls/messages.h"
#include "data/strings.h"

namespace {
// The drawing is made on a 200 by 360 plan and scaled to the widget.
constexpr double kPlanWidth = 200;
// The figure, the detail lines and the marks below are all given in these plan units, so a change
// here means moving them too.
constexpr double kPlanHeight = 360;

// Where each group's number sits, in the order of the buttons.
constexpr std::array<QPointF, kMuscleGroupCount> kFrontMarks = {{
    {56, 80},    // 1 front deltoids
    {86, 88},    // 2 upper pectorals
    {38, 118},   // 3 biceps
    {114, 102},  // 4 middle pectorals
    {100, 132},  // 5 upper abdominals
    {78, 160},   // 6 obliques
    {28, 165},   // 7 forearms
    {124, 126},  // 8 serratus
    {100, 172},  // 9 lower abdominals
    {80, 240},   // 10 quadriceps
    {0, 0},
}};
// Entry i belongs to entry i of kMuscleGroups and is drawn as number i + 1. This view uses all
// eleven; the front list's last {0, 0} only fills the array, as a group without a caption is not
// drawn.
constexpr std::array<QPointF, kMuscleGroupCount> kBackMarks = {{
    {162, 118},  // 1 triceps
    {56, 82},    // 2 rear deltoids
    {76, 112},   // 3 upper lats
    {100, 70},   // 4 trapezius
    {146, 80},   // 5 lateral deltoids
    {124, 146},  // 6 lower lats
    {100, 176},  // 7 lower back
    {100, 112},  // 8 middle back
    {84, 206},   // 9 glutes
    {80, 256},   // 10 hamstrings
    {120, 310},  // 11 calves
}};

// A figure standing with its arms a little away from the body.
QPainterPath Figure()
{
    // Overlapping shapes are joined into one body. The winding fill keeps overlaps solid, where
    // the default rule would leave holes, and simplified() at the end merges the outlines so that
    // no inner seams are drawn. The limbs mirror each other about x = 100: the upper arm from 28
    // to 50 has its twin from 150 to 172.
    QPainterPath body;
    body.setFillRule(Qt::WindingFill);
    body.addEllipse(QPointF(100, 32), 20, 24);          // head
    body.addRoundedRect(QRectF(90, 50, 20, 16), 4, 4);  // neck
    QPainterPath torso;
    torso.moveTo(52, 70);
    // The control points at y = 62 lift the shoulder line to y = 64 in the middle, which tucks it
    // under the neck that ends at 66.
    torso.cubicTo(70, 62, 130, 62, 148, 70);
    torso.lineTo(138, 130);
    torso.lineTo(132, 196);
    torso.lineTo(68, 196);
    torso.lineTo(62, 130);
    torso.closeSubpath();
    body.addPath(torso);
    body.addEllipse(QPointF(54, 80), 14, 14);  // shoulders
    body.addEllipse(QPointF(146, 80), 14, 14);
    body.addRoundedRect(QRectF(28, 84, 22, 64), 10, 10);  // upper arms
    body.addRoundedRect(QRectF(150, 84, 22, 64), 10, 10);
    body.addRoundedRect(QRectF(18, 140, 20, 66), 9, 9);  // forearms
    body.addRoundedRect(QRectF(162, 140, 20, 66), 9, 9);
    body.addEllipse(QPointF(27, 214), 9, 12);  // hands
    body.addEllipse(QPointF(173, 214), 9, 12);
    // Each part of the leg starts above the end of the one before: the thigh at 190 with the torso
    // ending at 196, the lower leg at 280 with the thigh ending at 286, the foot at 340 with the
    // leg ending at 346. A gap would split the outline.
    body.addRoundedRect(QRectF(66, 190, 32, 96), 14, 14);  // thighs
    body.addRoundedRect(QRectF(102, 190, 32, 96), 14, 14);
    body.addRoundedRect(QRectF(70, 280, 24, 66), 10, 10);  // lower legs
    body.addRoundedRect(QRectF(106, 280, 24, 66), 10, 10);
    body.addRoundedRect(QRectF(66, 340, 28, 12), 5, 5);  // feet
    body.addRoundedRect(QRectF(106, 340, 28, 12), 5, 5);
    return body.simplified();
}
}  // namespace

CBodyModel::CBodyModel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bodyModel"));
    setAccessibleName(tr("Body model"));
    setAccessibleDescription(tr("Front view"));
    setMinimumSize(170, 300);
}

void CBodyModel::SetBack(bool back)
{
    back_ = back;
    setAccessibleDescription(back ? tr("Back view") : tr("Front view"));
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
    // Only schedules a repaint; paintEvent then picks lines, marks and captions by back_.
    update();
}

QSize CBodyModel::sizeHint() const
{
    return {200, 360};
}

void CBodyModel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(250, 250, 246));
    // The smaller ratio keeps the whole plan visible and undistorted. A widget of 300 by 360 gives
    // min(1.5, 1) = 1, leaving 50 pixels free on each side.
    const double scale = std::min(width() / kPlanWidth, height() / kPlanHeight);
    // The shift comes before the scaling because it is measured in widget pixels; the other way
    // round it would be scaled as well.
    p.translate((width() - kPlanWidth * scale) / 2, (height() - kPlanHeight * scale) / 2);
    p.scale(scale, scale);

    // Built on the first paint and kept, since the outline is the same for both views and all
    // sizes.
    static const QPainterPath figure = Figure();
    p.setPen(QPen(QColor(120, 96, 80), 1.5));
    p.setBrush(QColor(236, 204, 180));
    p.drawPath(figure);

    // A few lines tell the two views apart.
    p.setPen(QPen(QColor(160, 124, 104), 1.2));
    p.setBrush(Qt::NoBrush);
    if (back_) {
        p.drawLine(QPointF(100, 66), QPointF(100, 190));        // spine
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. Both
        // blades run from 200 to 340 degrees, along the bottom of their ellipses; -160 is the same
        // start as 200.
        p.drawArc(QRectF(66, 84, 30, 36), 200 * 16, 140 * 16);  // shoulder blades
        p.drawArc(QRectF(104, 84, 30, 36), -160 * 16, 140 * 16);
        p.drawLine(QPointF(100, 196), QPointF(100, 214));  // seat
    } else {
        p.drawArc(QRectF(66, 84, 34, 30), 180 * 16, 180 * 16);  // chest
        p.drawArc(QRectF(100, 84, 34, 30), 180 * 16, 180 * 16);
        p.drawLine(QPointF(100, 118), QPointF(100, 180));  // abdominals
        p.drawEllipse(QPointF(100, 168), 1.5, 1.5);        // navel
        p.drawEllipse(QPointF(93, 30), 2, 2);              // eyes
        p.drawEllipse(QPointF(107, 30), 2, 2);
    }

    // Set while the scaling is active, so the numbers grow and shrink with their circles.
    QFont font = p.font();
    font.setPointSizeF(7.5);
    font.setBold(true);
    p.setFont(font);
    const auto& marks = back_ ? kBackMarks : kFrontMarks;
    for (int i = 0; i < kMuscleGroupCount; ++i) {
        const char* caption = back_ ? kMuscleGroups[i].backCaption : kMuscleGroups[i].frontCaption;
        // ShowView hides a button by the same test, so a number appears on the figure just when
        // its button is shown.
        if (!*caption)
            continue;
        // A 16 by 16 square centred on the mark: (56, 80) gives 48 to 64 across and 72 to 88 down.
        // It bounds the circle and centres the number.
        const QRectF mark(marks[i].x() - 8, marks[i].y() - 8, 16, 16);
        p.setPen(QPen(QColor(150, 20, 20), 1));
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawEllipse(mark);
        p.setPen(QColor(150, 20, 20));
        p.drawText(mark, Qt::AlignCenter, QString::number(i + 1));
    }
    // Back to widget pixels, so the view's name stays in the corner at a constant size, wherever
    // the figure lies.
    p.resetTransform();
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignTop | Qt::AlignLeft, back_ ? tr("Back") : tr("Front"));
}

CMuscleChartDlg::CMuscleChartDlg(QWidget* parent) : CDialogBase(parent)
{
    setObjectName(QStringLiteral("muscleChartDialog"));
    setWindowTitle(tr("Muscle Chart"));

    body_ = new CBodyModel(this);
    auto* rotate = NamedButton(this, tr("<< R&otate Model >>"), QStringLiteral("rotateButton"), true);
    auto* ok = NamedButton(this, tr("OK"), QStringLiteral("okButton"), true);
    ok->setDefault(true);

    auto* group = new QGroupBox(tr("Muscle Groups"), this);
    auto* groupLayout = new QVBoxLayout(group);
    for (int i = 0; i < kMuscleGroupCount; ++i) {
        // The object names count from 1 like the numbers on the figure, while the handler gets the
        // index from 0: "muscleButton1" calls OnGroup(0).
        groups_[static_cast<size_t>(i)] =
            NamedButton(group, QString(), QStringLiteral("muscleButton%1").arg(i + 1), true);
        groupLayout->addWidget(groups_[static_cast<size_t>(i)]);
        connect(groups_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { OnGroup(i); });
    }
    groupLayout->addStretch(1);
    // Wide enough for the captions of both views, so that turning the model
    // moves nothing.
    int widest = 0;
    for (const CMuscleGroup& g : kMuscleGroups)
        for (const char* caption : {g.frontCaption, g.backCaption}) {
            // The first button is borrowed to measure every caption with the style's own padding;
            // ShowView gives it its real text afterwards.
            groups_[0]->setText(QString::fromLatin1(caption));
            widest = std::max(widest, groups_[0]->sizeHint().width());
        }
    for (QPushButton* button : groups_)
        button->setMinimumWidth(widest);

    auto* left = new QVBoxLayout;
    left->addWidget(body_, 1);
    left->addWidget(rotate, 0, Qt::AlignHCenter);
    auto* right = new QVBoxLayout;
    right->addWidget(group, 1);
    right->addWidget(ok, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    connect(rotate, &QPushButton::clicked, this, &CMuscleChartDlg::OnRotate);
    connect(ok, &QPushButton::clicked, this, &CMuscleChartDlg::accept);
    // Comes last because it needs the body and all the buttons, and replaces the text left over
    // from measuring.
    ShowView();
}

void CMuscleChartDlg::ShowView()
{
    // The body widget alone holds which view is shown, so the buttons and the drawing cannot
    // disagree.
    const bool back = body_->Back();
    for (int i = 0; i < kMuscleGroupCount; ++i) {
        const CMuscleGroup& g = kMuscleGroups[static_cast<size_t>(i)];
        const QString caption = QString::fromLatin1(back ? g.backCaption : g.frontCaption);
        QPushButton* button = groups_[static_cast<size_t>(i)];
        button->setText(caption);
        button->setAccessibleName(AccessibleText(caption));
        // The front view has ten groups: the eleventh button is hidden.
        button->setVisible(!caption.isEmpty());
    }
}

void CMuscleChartDlg::OnRotate()
{
    // Turned first, as ShowView reads the new side from the body.
    body_->SetBack(!body_->Back());
    ShowView();
}

void CMuscleChartDlg::OnGroup(int group)
{
    // Caption and text are looked up at the click because one button stands for different muscles
    // in the two views: the first is the front deltoids in front and the triceps behind.
    const CMuscleGroup& g = kMuscleGroups[static_cast<size_t>(group)];
    const bool back = body_->Back();
    const QString caption = QString::fromLatin1(back ? g.backCaption : g.frontCaption);
    const QString text = QString::fromStdString(StringResource(back ? g.backText : g.frontText));
    // The box is titled by the button's caption; tests answer it as any other.
    if (MessageSeam::Answer answer; MessageSeam::takeAnswer(text, answer))
        return;
    // Both checks come before the box is made, because exec() waits until someone closes it.
    if (MessageSeam::reportUnanswered(text))
        return;
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, this);
    box.exec();
}
