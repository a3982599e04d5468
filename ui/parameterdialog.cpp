/*
 * Lets the user change Q and P by typing, by dragging in a plane or by running a motion along a
 * path. The handlers that change something run inside host_.Guarded: they hand the input to the
 * model, have the host redraw and follow the motion, and then refresh their row from what the
 * model now holds. Refused text stops a handler after its message is shown. Both rows come from
 * MakeRow, and their controls keep references to the members Q and P.
 */
#include "parameterdialog.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "controllabel.h"
#include "enterstaysinfield.h"
#include "imagecanvas.h"
#include "parameterinput.h"
#include "startup.h"
#include "texts.h"

namespace {

constexpr int SpeedDecimals = 2;

// A value in a field, as every front end shows it.
QString FieldText(const ExtComplex& value) { return QString::fromStdString(ParameterValueText(value)); }

}  // namespace

// ---------------------------------------------------------------------------------

ParameterPlaneWidget::ParameterPlaneWidget(QWidget* parent, const ParameterPlane& plane)
    : QWidget(parent), plane_(plane) {
    // The widget is as large as the plane in pixels, so mouse positions go to the model without
    // scaling.
    setFixedSize(plane.Size, plane.Size);
    setCursor(Qt::CrossCursor);
}

void ParameterPlaneWidget::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void ParameterPlaneWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void ParameterPlaneWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    down_ = true;
    const QPoint p = event->position().toPoint();
    if (OnPress) OnPress(p.x(), p.y());
}

void ParameterPlaneWidget::mouseMoveEvent(QMouseEvent* event) {
    // Without mouse tracking, moves arrive only while some button is held; down_ narrows this to
    // drags begun with the left one.
    if (!down_) return;
    const QPoint p = event->position().toPoint();
    if (OnPress) OnPress(p.x(), p.y());
}

void ParameterPlaneWidget::mouseReleaseEvent(QMouseEvent* event) {
    // A release counts only after a left press in this widget, so OnRelease closes a drag that
    // OnPress opened.
    if (event->button() != Qt::LeftButton || !down_) return;
    down_ = false;
    if (OnRelease) OnRelease();
}

// ---------------------------------------------------------------------------------

ParameterDialog::ParameterDialog(QWidget* parent, Model& model, Host host)
    : QDialog(parent), model_(model), host_(std::move(host)) {
    setObjectName(QStringLiteral("ParameterDialog"));
    setWindowTitle(QCoreApplication::translate("ParameterDialog", "Parameter"));
    // The main window stays usable while the dialog is open, so the model can change behind it;
    // Refresh is public for that reason.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* rows = new QHBoxLayout;
    rows->addWidget(MakeRow(Q, Parameter::Q, QStringLiteral("Q")));
    rows->addWidget(MakeRow(P, Parameter::P, QStringLiteral("P")));
    layout->addLayout(rows);
    auto* buttons = new QHBoxLayout;
    Reset = new QPushButton(ControlLabel(controls::Reset), this);
    Reset->setObjectName(QStringLiteral("ParameterReset"));
    // Push buttons in a QDialog are auto-default, so Enter in a field could press one. This is
    // turned off here, for the close button and for both start buttons.
    Reset->setAutoDefault(false);
    Reset->setToolTip(ControlLabel(controls::ResetNote));
    auto* close = new QPushButton(ControlLabel(controls::Close), this);
    close->setAutoDefault(false);
    buttons->addWidget(Reset);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(Reset, &QPushButton::clicked, this, [this] { host_.Guarded([this] { ResetAll(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Comes after the rows because findChildren returns only fields that exist by now. The search
    // goes through all levels and so also finds the line edit inside each speed box.
    auto* enter = new EnterStaysInField(this);
    for (QLineEdit* field : findChildren<QLineEdit*>()) field->installEventFilter(enter);
    // Both calls use the controls of both rows, so they must follow MakeRow for Q and P.
    ShowPaths();
    Refresh();
}

// The lambdas at the end capture `row` by reference, so it must live as long as the controls do:
// pass a member, not a local. The letter ends the object names, as in ValueQ and ValueP, which
// keeps the two rows apart.
QWidget* ParameterDialog::MakeRow(Row& row, Parameter which, const QString& letter) {
    row.Which = which;
    auto* box = new QGroupBox(letter, this);
    box->setObjectName(QCoreApplication::translate("ParameterDialog", "Parameter") + letter);
    auto* grid = new QGridLayout(box);

    auto* valueLabel = new QLabel(letter + QStringLiteral(" ="), box);
    row.Value = new QLineEdit(box);
    row.Value->setObjectName(QStringLiteral("Value") + letter);
    row.Value->setToolTip(ControlLabel(controls::ParameterValue));
    grid->addWidget(valueLabel, 0, 0);
    grid->addWidget(row.Value, 0, 1, 1, 2);
    row.Message = new QLabel(box);
    row.Message->setObjectName(QStringLiteral("Message") + letter);
    row.Message->setWordWrap(true);
    row.Message->setStyleSheet(QStringLiteral("color: #b00000"));
    // Room for two lines kept whether a message shows or not: the dialog does not jump.
    row.Message->setMinimumHeight(2 * row.Message->fontMetrics().lineSpacing());
    row.Message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QSizePolicy keep = row.Message->sizePolicy();
    // A layout normally leaves out a hidden widget, and the minimum height above would then have
    // no effect.
    keep.setRetainSizeWhenHidden(true);
    row.Message->setSizePolicy(keep);
    row.Message->hide();
    grid->addWidget(row.Message, 1, 0, 1, 3);

    row.Plane = new ParameterPlaneWidget(box, ParameterPlane{});
    row.Plane->setObjectName(QStringLiteral("Plane") + letter);
    grid->addWidget(row.Plane, 2, 0, 1, 2, Qt::AlignTop);

    // The path: circle or segment with its numbers, the speed, start and stop.
    auto* path = new QFormLayout;
    row.Shape = new QComboBox(box);
    row.Shape->setObjectName(QStringLiteral("Shape") + letter);
    // The order is relied on elsewhere: index 0 must be the circle and 1 the segment, as in the
    // pages added to `numbers` and the index tests in StartOrStop and ShowPaths.
    row.Shape->addItems({ControlLabel(controls::CirclePath), ControlLabel(controls::SegmentPath)});
    path->addRow(ControlLabel(controls::PathShape), row.Shape);
    const auto field = [box](const char* name, const QString& letter, const QString& text) {
        auto* edit = new QLineEdit(text, box);
        edit->setObjectName(QString::fromLatin1(name) + letter);
        edit->setMaximumWidth(110);
        return edit;
    };
    row.Centre = field("Centre", letter, QStringLiteral("0"));
    row.Radius = field("Radius", letter, QStringLiteral("1"));
    row.From = field("From", letter, QStringLiteral("-1"));
    row.To = field("To", letter, QStringLiteral("1"));
    // The pages of a QStackedWidget must be widgets, so each form gets one of its own.
    auto* circle = new QWidget(box);
    auto* circleForm = new QFormLayout(circle);
    circleForm->setContentsMargins(0, 0, 0, 0);
    circleForm->addRow(ControlLabel(controls::Centre), row.Centre);
    circleForm->addRow(ControlLabel(controls::Radius), row.Radius);
    auto* segment = new QWidget(box);
    auto* segmentForm = new QFormLayout(segment);
    segmentForm->setContentsMargins(0, 0, 0, 0);
    segmentForm->addRow(ControlLabel(controls::From), row.From);
    segmentForm->addRow(ControlLabel(controls::To), row.To);
    auto* numbers = new QStackedWidget(box);
    numbers->addWidget(circle);
    numbers->addWidget(segment);
    path->addRow(numbers);
    // The combo box already stands at index 0 when this is connected and the stack starts at its
    // first page, so the two agree from the beginning.
    connect(row.Shape, &QComboBox::currentIndexChanged, numbers, &QStackedWidget::setCurrentIndex);
    row.Speed = new QDoubleSpinBox(box);
    row.Speed->setObjectName(QStringLiteral("Speed") + letter);
    row.Speed->setLocale(LanguageLocale(CurrentTextLanguage()));  // "0,25" in German, "0.25" in English
    // Decimals and range are set before the value, because setValue rounds and clamps to those in
    // force at the time.
    row.Speed->setDecimals(SpeedDecimals);
    row.Speed->setRange(parameterpath::MinSpeed, parameterpath::MaxSpeed);
    row.Speed->setSingleStep(0.05);
    row.Speed->setValue(ParameterPath{}.Speed);
    row.Speed->setSuffix(QStringLiteral(" /s"));
    row.Speed->setToolTip(ControlLabel(controls::SpeedUnit));
    path->addRow(ControlLabel(controls::Speed), row.Speed);
    row.StartStop = new QPushButton(ControlLabel(controls::Start), box);
    row.StartStop->setObjectName(QStringLiteral("StartStop") + letter);
    row.StartStop->setAutoDefault(false);
    path->addRow(row.StartStop);
    grid->addLayout(path, 2, 2, Qt::AlignTop);

    connect(row.Value, &QLineEdit::returnPressed, this, [this, &row] { host_.Guarded([this, &row] { Apply(row); }); });
    // A whole drag in the plane is one step of undo.
    row.Plane->OnPress = [this, &row](int x, int y) { host_.Guarded([this, &row, x, y] { PlaneAt(row, x, y); }); };
    // Each move of a drag reaches the model as another press; only this call tells it that the
    // drag has ended.
    row.Plane->OnRelease = [this] { host_.Guarded([this] { model_.ParameterPlaneRelease(); }); };
    connect(row.StartStop, &QPushButton::clicked, this,
            [this, &row] { host_.Guarded([this, &row] { StartOrStop(row); }); });
    return box;
}

// Enter in the value field: a good value is taken and stops the motion; a bad one
// changes nothing and says why.
void ParameterDialog::Apply(Row& row) {
    const ParameterAnswer answer = model_.TypeParameter(row.Which, row.Value->text().toLatin1().toStdString());
    // Shown before the test for a refusal, since an empty message also hides the one left from an
    // earlier attempt.
    ShowMessage(row, answer.Message);
    if (!answer.Taken) return;
    host_.Redraw(answer.Redraw);
    host_.MotionChanged();
    // The field still has the focus after Enter. Clearing the modified flag lets RefreshRow
    // replace the typed text with the model's value, which it would otherwise keep as unfinished
    // input.
    row.Value->setModified(false);
    RefreshRow(row, true);
}

// A click or a drag in the plane puts the value there and stops the motion.
void ParameterDialog::PlaneAt(Row& row, int x, int y) {
    const PlaneAnswer answer = model_.ParameterPlanePress(row.Which, x, y, row.Plane->Plane());
    // Qt goes on sending moves when a drag leaves the widget, with negative or too large
    // positions. When the model answers that the position is not inside, the message and the field
    // stay as they are.
    if (!answer.Inside) return;
    ShowMessage(row, {});
    host_.Redraw(answer.Redraw);
    // The host is told only when this press ended a motion, so a drag does not report a change at
    // every move; Apply reports one for each value taken.
    if (answer.Stopped) host_.MotionChanged();
    row.Value->setModified(false);
    RefreshRow(row, true);
}

void ParameterDialog::StartOrStop(Row& row) {
    // The model's state decides, not the button's text, which may lag behind if a motion ended
    // elsewhere.
    if (model_.Animation(row.Which).Running()) {
        model_.StopAnimation(row.Which);
    } else {
        PathFields fields;
        // The texts of both pages are passed on, the hidden page's too; Shape tells the model
        // which path is meant.
        fields.Shape = row.Shape->currentIndex() == 1 ? PathShape::Segment : PathShape::Circle;
        fields.Centre = row.Centre->text().toLatin1().toStdString();
        fields.Radius = row.Radius->text().toLatin1().toStdString();
        fields.From = row.From->text().toLatin1().toStdString();
        fields.To = row.To->text().toLatin1().toStdString();
        fields.Speed = row.Speed->value();
        const ParameterAnswer answer = model_.StartPath(row.Which, fields);
        ShowMessage(row, answer.Message);
        // After a refusal the button keeps its text, and the host is asked for nothing.
        if (!answer.Taken) return;
        host_.Redraw(answer.Redraw);
    }
    host_.MotionChanged();
    // Switches the button between start and stop, and draws or removes the path in the plane.
    RefreshRow(row, true);
}

void ParameterDialog::ResetAll() {
    host_.Redraw(model_.ResetParameters());
    host_.MotionChanged();
    for (Row* row : {&Q, &P}) {
        ShowMessage(*row, {});
        // Text typed but not confirmed with Enter is given up as well; otherwise Refresh would
        // leave it in a field that has the focus.
        row->Value->setModified(false);
    }
    Refresh();
}

void ParameterDialog::ShowMessage(Row& row, const std::string& message) {
    row.Message->setText(QString::fromStdString(message));
    row.Message->setVisible(!message.empty());
}

void ParameterDialog::ShowPaths() {
    for (Row* row : {&Q, &P}) {
        const ParameterAnimation& motion = model_.Animation(row->Which);
        if (!motion.HasPath()) continue;
        const ParameterPath& path = motion.Path();
        // Through the connection made in MakeRow, this also turns to the page with the matching
        // fields. Only that page is filled below; the other keeps its texts.
        row->Shape->setCurrentIndex(path.Shape == PathShape::Segment ? 1 : 0);
        if (path.Shape == PathShape::Circle) {
            row->Centre->setText(FieldText(path.Centre));
            // The radius is a real number, passed as a complex one with imaginary part 0 so that
            // it gets the same text form as the other fields.
            row->Radius->setText(FieldText({path.Radius, 0}));
        } else {
            row->From->setText(FieldText(path.From));
            row->To->setText(FieldText(path.To));
        }
        // The box rounds to its two decimals and clamps to its range: a speed of 0.256 within the
        // range becomes 0.26, and the next start passes on 0.26.
        row->Speed->setValue(path.Speed);
    }
}

void ParameterDialog::Refresh() {
    RefreshRow(Q, true);
    RefreshRow(P, true);
}

void ParameterDialog::RefreshRow(Row& row, bool values) {
    const FormulaParameters& parameters = model_.Parameters();
    const ExtComplex& value = row.Which == Parameter::Q ? parameters.Q : parameters.P;
    // A field the user is typing in keeps its text until Enter.
    if (values && !(row.Value->hasFocus() && row.Value->isModified())) row.Value->setText(FieldText(value));
    const ParameterAnimation& motion = model_.Animation(row.Which);
    row.StartStop->setText(motion.Running() ? ControlLabel(controls::Stop) : ControlLabel(controls::Start));
    const ParameterPlane& plane = row.Plane->Plane();
    QImage picture = NewViewImage(plane.Size, plane.Size);
    {
        // The block ends the canvas before SetPicture takes the image, so nothing is still drawing
        // on it by then.
        ImageCanvas canvas(picture);
        // The path is drawn only while its motion runs; a path that is merely stored is passed as
        // null.
        DrawParameterPlane(canvas, plane, row.Which == Parameter::Q ? "Q" : "P", value,
                           motion.Running() ? &motion.Path() : nullptr);
    }
    row.Plane->SetPicture(picture);
}
