#include "zedivuro.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <utility>

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QValidator>

#include "fktkomplex.h"
#include "fpmath.h"
#include "imagecanvas.h"

namespace {

const char* const Caption = "Vudodore Abbildungen";
constexpr int ClientWidth = 1008;
constexpr int ClientHeight = 729;
constexpr int BottomPanelHeight = 105;
const QColor Grey(240, 240, 240);  // the colour 15790320 of the bottom panels
const QColor White(255, 255, 255);

constexpr int TickMilliseconds = 20;   // simulation step interval
constexpr long double ZoomStep = 1.1L; // factor of one zoom button press
constexpr int HitRadius = 4;           // half side of the square that grabs the point
constexpr long double OrbitStep = 0.03L;  // radians per tick of the circular motion

constexpr int DxMinimum = 1;
constexpr int DxMaximum = 25;
constexpr int DxDefault = 5;
constexpr int CheckItemHeight = 14;

enum CheckItem { ItemPunkt = 0, ItemKoordinatensystem = 1, ItemPunktstrahlen = 2 };
enum Direction { Waagerecht = 0, Senkrecht = 1, Kreisfoermig = 2 };

// A drawing of the W view can take seconds for a long formula; it lets pending events
// in after this much drawing, so that the window stays usable.
constexpr qint64 EventsEveryMilliseconds = 30;
// Reading the clock costs about as much as evaluating "Z", and an evaluation costs
// roughly in proportion to the formula's length: a short formula looks at the clock
// every few hundred samples, a long one at every sample.
constexpr std::size_t CharactersPerClockLook = 512;

// Ends a drawing whose window was closed while it let events in. Never a failure.
struct DrawingCancelled {};

// The W drawing under way, for the evaluator wrapper, which is a plain function.
struct DrawingPace {
    Tfsortier* Window = nullptr;
    QElapsedTimer SinceEvents;
    std::size_t SamplesPerLook = 1;
    std::size_t UntilLook = 1;
};
DrawingPace Pace;

// Sets the pace for one W drawing and puts back the one before, should a drawing of
// another window have let this one in.
class PaceScope {
public:
    PaceScope(Tfsortier* window, std::size_t formulaLength) : saved_(Pace) {
        Pace.Window = window;
        Pace.SamplesPerLook = std::max<std::size_t>(1, CharactersPerClockLook / (formulaLength + 1));
        Pace.UntilLook = Pace.SamplesPerLook;
        Pace.SinceEvents.start();
    }
    ~PaceScope() { Pace = saved_; }
    PaceScope(const PaceScope&) = delete;
    PaceScope& operator=(const PaceScope&) = delete;

private:
    DrawingPace saved_;
};

// Turns letters into capitals and keeps the text within Latin-1, so that every
// character of the formula is one byte.
class CapitalsValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        QString result;
        result.reserve(input.size());
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c.unicode() > 0xFF) {
                if (i < pos) --pos;
                continue;
            }
            const QChar upper = c.toUpper();
            result.append(upper.unicode() <= 0xFF ? upper : c);
        }
        input = result;
        return Acceptable;
    }
};

// A spin edit whose value changes only through its arrows.
class ArrowSpinBox : public QSpinBox {
public:
    explicit ArrowSpinBox(QWidget* parent) : QSpinBox(parent) { lineEdit()->setReadOnly(true); }
};

void Name(QObject* object, const char* name) { object->setObjectName(QString::fromLatin1(name)); }

void Colour(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    Name(label, name);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& text, QRect bounds) {
    auto* radio = new QRadioButton(text, parent);
    Name(radio, name);
    radio->setGeometry(bounds);
    return radio;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect bounds) {
    auto* button = new QPushButton(text, parent);
    Name(button, name);
    button->setGeometry(bounds);
    button->setAutoDefault(false);
    return button;
}

// A radio group: a titled box with its items one below the other; ids are the item indices.
QGroupBox* MakeRadioGroup(QWidget* parent, const char* name, const QString& title, QRect bounds,
                          const QStringList& items, int selected, QButtonGroup*& group) {
    constexpr int ItemLeft = 8;
    constexpr int ItemTop = 16;
    constexpr int ItemHeight = 17;
    auto* box = new QGroupBox(title, parent);
    Name(box, name);
    box->setGeometry(bounds);
    group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        Name(radio, (QString::fromLatin1(name) + QString::number(i)).toLatin1().constData());
        radio->setGeometry(ItemLeft, ItemTop + i * ItemHeight, bounds.width() - 2 * ItemLeft, ItemHeight);
        group->addButton(radio, i);
    }
    group->button(selected)->setChecked(true);
    return box;
}

// The three zoom pictures, drawn in dark grey on a transparent 16 x 16 pixmap.
enum class ZoomPicture { Outward, Reset, Inward };

void DrawArrowHead(QPainter& p, QPointF tip, QPointF from) {
    const QPointF d = tip - from;
    const qreal length = std::hypot(d.x(), d.y());
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    constexpr qreal Head = 3.5;
    p.drawPolygon(QPolygonF{tip, tip - u * Head + n * Head * 0.8, tip - u * Head - n * Head * 0.8});
}

QIcon ZoomIcon(ZoomPicture kind) {
    constexpr int Size = 16;
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(32, 32, 32);
    p.setPen(QPen(ink, 1.2));
    p.setBrush(ink);
    const QPointF centre(7.5, 7.5);
    if (kind == ZoomPicture::Reset) {
        // A curved arrow: three quarters of a circle with its head at the open end.
        const QRectF ring(2.5, 2.5, 10, 10);
        QPainterPath arc;
        arc.arcMoveTo(ring, 90);
        arc.arcTo(ring, 90, 270);
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        p.setBrush(ink);
        DrawArrowHead(p, QPointF(7.5, 2.5), QPointF(4.0, 2.5));
    } else {
        const QPointF corners[] = {{1.5, 1.5}, {13.5, 1.5}, {1.5, 13.5}, {13.5, 13.5}};
        for (const QPointF& corner : corners) {
            const QPointF inner = centre + (corner - centre) * 0.25;
            const QPointF outer = centre + (corner - centre);
            p.drawLine(inner, outer);
            if (kind == ZoomPicture::Outward)
                DrawArrowHead(p, outer, inner);
            else
                DrawArrowHead(p, inner, outer);
        }
    }
    return QIcon(pixmap);
}

QToolButton* MakeSpeedButton(QWidget* parent, const char* name, QRect bounds, ZoomPicture picture) {
    auto* button = new QToolButton(parent);
    Name(button, name);
    button->setGeometry(bounds);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(ZoomIcon(picture));
    return button;
}

// Sets a width and lets the parent panel place its children anew.
void SetAlignedWidth(QWidget* widget, int width) {
    widget->resize(width, widget->height());
    if (auto* panel = dynamic_cast<Panel*>(widget->parentWidget())) panel->AlignControls();
}

}  // namespace

// ---------------------------------------------------------------------------------

Panel::Panel(QWidget* parent, const char* name, const QColor& color, bool raisedBevel)
    : QFrame(parent) {
    Name(this, name);
    Colour(this, QPalette::Window, color);
    if (raisedBevel) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
}

void Panel::Place(QWidget* child, Align align) { aligned_.push_back({child, align}); }

void Panel::SetBounds(const QRect& bounds) {
    const bool resized = bounds.size() != size();
    setGeometry(bounds);
    AlignControls();
    if (resized && OnResize) OnResize();
}

void Panel::AlignControls() {
    QRect free = contentsRect();
    auto apply = [](QWidget* widget, const QRect& r) {
        if (auto* panel = dynamic_cast<Panel*>(widget))
            panel->SetBounds(r);
        else
            widget->setGeometry(r);
    };
    for (Align pass : {Align::Bottom, Align::Left, Align::Client}) {
        for (const AlignedChild& child : aligned_) {
            if (child.How != pass) continue;
            if (pass == Align::Bottom) {
                const int h = child.Widget->height();
                apply(child.Widget, QRect(free.left(), free.bottom() + 1 - h, free.width(), h));
                free.setBottom(free.bottom() - h);
            } else if (pass == Align::Left) {
                const int w = child.Widget->width();
                apply(child.Widget, QRect(free.left(), free.top(), w, free.height()));
                free.setLeft(free.left() + w);
            } else {
                apply(child.Widget, free);
            }
        }
    }
}

// ---------------------------------------------------------------------------------

PaintBox::PaintBox(QWidget* parent, const char* name) : QWidget(parent) {
    Name(this, name);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::SetPicture(const QImage& picture) {
    picture_ = picture;
    ++pictureCount_;
    update();
}

void PaintBox::paintEvent(QPaintEvent*) {
    if (picture_.size() != size() && OnPaint) OnPaint();
    QPainter painter(this);
    if (picture_.size() != size()) {
        // Nothing drawn yet: the box is erased, as a new image would be.
        painter.fillRect(rect(), Qt::white);
        picture_ = QImage(size(), QImage::Format_RGB32);
        picture_.fill(Qt::white);
    }
    painter.drawImage(0, 0, picture_);
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseDown) OnMouseDown(event->button(), at.x(), at.y());
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseMove) OnMouseMove(at.x(), at.y());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseUp) OnMouseUp(event->button(), at.x(), at.y());
}

// ---------------------------------------------------------------------------------

Tfsortier::Tfsortier(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fsortier"));
    setWindowTitle(QString::fromLatin1(Caption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    setFont(font);
    setFixedSize(ClientWidth, ClientHeight);

    CreateControls();
    ConnectEvents();
    SetTabOrder();
    P4->SetBounds(rect());

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Tfsortier::CreateControls() {
    P4 = new Panel(this, "P4", White, false);
    vimbral = new Panel(P4, "vimbral", White, false);
    P4->Place(vimbral, Align::Client);

    P34 = new Panel(vimbral, "P34", Grey, false);
    P34->resize(ClientWidth, BottomPanelHeight);
    vimbral->Place(P34, Align::Bottom);

    P47 = new Panel(P34, "P47", Grey, false);
    P47->resize(369, BottomPanelHeight);
    P34->Place(P47, Align::Left);
    L41 = MakeLabel(P47, "L41", QStringLiteral("F(Z) = "), 16, 16);
    E18 = new QLineEdit(QStringLiteral("SIN(Z)"), P47);
    Name(E18, "E18");
    E18->setGeometry(64, 12, 121, 22);
    E18->setValidator(new CapitalsValidator(E18));
    RB3 = MakeRadio(P47, "RB3", QStringLiteral("Halbkreis"), {128, 50, 81, 17});
    RB4 = MakeRadio(P47, "RB4", QStringLiteral("Kreis"), {216, 50, 57, 17});
    RB5 = MakeRadio(P47, "RB5", QStringLiteral("Quadrat"), {304, 50, 81, 17});
    RB6 = MakeRadio(P47, "RB6", QStringLiteral("Figur"), {128, 68, 73, 17});
    Rb7 = MakeRadio(P47, "Rb7", QStringLiteral("Figur 2"), {216, 68, 73, 17});
    rb8 = MakeRadio(P47, "rb8", QStringLiteral("Figur 3"), {304, 68, 73, 17});
    RB4->setChecked(true);
    RG3 = MakeRadioGroup(P47, "RG3", QStringLiteral("Bearbeiten"), {272, 8, 89, 55},
                         {QStringLiteral("links"), QStringLiteral("rechts")}, 1, RG3Items);
    D24 = MakeButton(P47, "D24", QStringLiteral("Darstellung"), {16, 48, 97, 25});

    P36 = new Panel(P34, "P36", Grey, false);
    P34->Place(P36, Align::Client);
    RG2 = MakeRadioGroup(P36, "RG2", QStringLiteral("Simulationsrichtung"), {9, 8, 145, 73},
                         {QStringLiteral("waagerecht"), QStringLiteral("senkrecht"),
                          QStringLiteral("kreisförmig")},
                         Waagerecht, RG2Items);
    D25 = MakeButton(P36, "D25", QStringLiteral("Simulation"), {169, 12, 97, 25});
    L65 = MakeLabel(P36, "L65", QStringLiteral("dx ="), 192, 48);
    Rx13 = new ArrowSpinBox(P36);
    Name(Rx13, "Rx13");
    Rx13->setGeometry(224, 48, 40, 19);
    Rx13->setRange(DxMinimum, DxMaximum);
    Rx13->setValue(DxDefault);
    Rx13->setFrame(false);
    Colour(Rx13, QPalette::Base, Grey);
    CL1 = new QListWidget(P36);
    Name(CL1, "CL1");
    CL1->setGeometry(280, 12, 153, 46);
    CL1->setFrameShape(QFrame::NoFrame);
    CL1->setUniformItemSizes(true);
    CL1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CL1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Colour(CL1, QPalette::Base, Grey);
    for (const char* text : {"Punkt", "Koordinatensystem", "Punktstrahlen"}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(text), CL1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(0, CheckItemHeight));
    }
    S46 = MakeSpeedButton(P36, "S46", {282, 57, 23, 24}, ZoomPicture::Outward);
    S47 = MakeSpeedButton(P36, "S47", {305, 57, 23, 24}, ZoomPicture::Reset);
    S48 = MakeSpeedButton(P36, "S48", {328, 57, 23, 24}, ZoomPicture::Inward);

    P46 = new Panel(vimbral, "P46", White, false);
    vimbral->Place(P46, Align::Client);
    P43 = new Panel(P46, "P43", White, true);
    P43->resize(369, P43->height());
    P46->Place(P43, Align::Left);
    PB12 = new PaintBox(P43, "PB12");
    P43->Place(PB12, Align::Client);
    P45 = new Panel(P46, "P45", White, true);
    P46->Place(P45, Align::Client);
    PB13 = new PaintBox(P45, "PB13");
    P45->Place(PB13, Align::Client);

    Timer5 = new QTimer(this);
    Name(Timer5, "Timer5");
    Timer5->setInterval(TickMilliseconds);

    // The invisible menu item: its shortcut is Enter anywhere in the window.
    M5 = new QAction(QStringLiteral("M"), this);
    Name(M5, "M5");
    M5->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    M5->setShortcutContext(Qt::WindowShortcut);
    addAction(M5);
}

void Tfsortier::ConnectEvents() {
    auto guard = [this](void (Tfsortier::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(D24, &QPushButton::clicked, this, guard(&Tfsortier::D24C));
    for (QRadioButton* figure : {RB3, RB4, RB5, RB6, Rb7, rb8})
        connect(figure, &QRadioButton::clicked, this, guard(&Tfsortier::D24C));
    connect(CL1, &QListWidget::itemChanged, this, guard(&Tfsortier::D24C));
    connect(Rx13, &QSpinBox::valueChanged, this, guard(&Tfsortier::D24C));
    connect(M5, &QAction::triggered, this, guard(&Tfsortier::x1C));
    connect(S46, &QToolButton::clicked, this, guard(&Tfsortier::S46C));
    connect(S47, &QToolButton::clicked, this, guard(&Tfsortier::S47C));
    connect(S48, &QToolButton::clicked, this, guard(&Tfsortier::S48C));
    connect(D25, &QPushButton::clicked, this, guard(&Tfsortier::D25C));
    connect(Timer5, &QTimer::timeout, this, guard(&Tfsortier::Timer5Timer));

    // A box without a picture gets one from the event loop, not within its paint event:
    // a drawing lets other events in while it runs.
    PB12->OnPaint = [this] { QTimer::singleShot(0, this, [this] { Guarded([this] { PB12P(); }); }); };
    PB13->OnPaint = [this] { QTimer::singleShot(0, this, [this] { Guarded([this] { PB13P(); }); }); };
    PB12->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { Guarded([=, this] { PB12MD(b, x, y); }); };
    PB12->OnMouseMove = [this](int x, int y) { Guarded([=, this] { PB12MM(x, y); }); };
    PB12->OnMouseUp = [this](Qt::MouseButton b, int x, int y) { Guarded([=, this] { PB12MU(b, x, y); }); };
    P46->OnResize = [this] { P46Resize(); };
}

void Tfsortier::SetTabOrder() {
    const std::vector<QWidget*> order = {
        E18, RB3, RB4, RB5, RB6, Rb7, rb8, RG3Items->button(0), RG3Items->button(1), D24,
        RG2Items->button(0), RG2Items->button(1), RG2Items->button(2), CL1, Rx13, D25};
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// ---------------------------------------------------------------------------------

void Tfsortier::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) Guarded([this] { FormShow(); });
}

// Closing ends the simulation and abandons a drawing under way, so that the program
// can end at once.
void Tfsortier::closeEvent(QCloseEvent* event) {
    Timer5->stop();
    ShowSimulationState();
    if (drawing_) cancelled_ = true;
    QWidget::closeEvent(event);
}

void Tfsortier::FormShow() {
    Timer5->stop();
    ZoomDivisor = 1.0;
    // Ticking from the program is no user's toggle and redraws nothing.
    const QSignalBlocker quiet(CL1);
    CL1->item(ItemPunkt)->setCheckState(Qt::Checked);
    CL1->item(ItemKoordinatensystem)->setCheckState(Qt::Checked);
}

// Splits P46's width between the views and the bottom panels.
void Tfsortier::P46Resize() {
    const int h = P46->width() / 2;
    SetAlignedWidth(P43, h);
    SetAlignedWidth(P47, h);
    E18->resize(h - 180, E18->height());
    RG3->move(h - 100, RG3->y());
}

ViewSettings Tfsortier::CurrentSettings() const {
    ViewSettings s;
    s.Width = PB12->width();
    s.Height = PB12->height();
    const std::pair<const QRadioButton*, Figure> figures[] = {
        {RB3, Figure::Halbkreis}, {RB4, Figure::Kreis},  {RB5, Figure::Quadrat},
        {RB6, Figure::Figur},     {Rb7, Figure::Figur2}, {rb8, Figure::Figur3}};
    for (const auto& [button, figure] : figures)
        if (button->isChecked()) s.Shape = figure;
    auto ticked = [this](int item) { return CL1->item(item)->checkState() == Qt::Checked; };
    s.ShowPoint = ticked(ItemPunkt);
    s.ShowAxes = ticked(ItemKoordinatensystem);
    s.ShowRays = ticked(ItemPunktstrahlen);
    s.Dx = Rx13->value();
    s.Formula = E18->text().toLatin1().toStdString();
    s.Zoom = ZoomDivisor;
    s.PointX = PointX;
    s.PointY = PointY;
    return s;
}

void Tfsortier::Redraw(unsigned views) {
    wanted_ |= views;
    if (drawing_) return;
    drawing_ = true;
    cancelled_ = false;
    const auto finished = qScopeGuard([this] {
        drawing_ = false;
        wanted_ = 0;
    });
    try {
        // Whatever was asked for meanwhile is drawn once more, with the state as it is now.
        while (wanted_ != 0) {
            const unsigned now = std::exchange(wanted_, 0u);
            if (now & ZView) Render(PB12, PB12Paintwmf);
            if (now & WView) {
                Render(PB13, [this](Canvas& canvas, const ViewSettings& settings) {
                    const PaceScope pace(this, settings.Formula.size());
                    PB13Paintwmf(canvas, settings, &Tfsortier::EvaluateResponsively);
                });
            }
        }
    } catch (const DrawingCancelled&) {
        // Abandoned for a closing window: nothing to report, nothing more to draw.
    }
}

ExtComplex Tfsortier::EvaluateResponsively(std::string_view formula, const ExtComplex& z) {
    if (--Pace.UntilLook == 0) {
        Pace.UntilLook = Pace.SamplesPerLook;
        if (Pace.SinceEvents.hasExpired(EventsEveryMilliseconds)) {
            Pace.Window->LetEventsIn();
            Pace.SinceEvents.restart();
        }
    }
    return EvaluateFormula(formula, z);
}

// Runs within a drawing: every handler that would draw only notes its wish (Redraw),
// a tick is dropped (Timer5Timer), and a close abandons the drawing.
void Tfsortier::LetEventsIn() {
    QCoreApplication::processEvents();
    if (cancelled_) throw DrawingCancelled();
}

// Draws into a new white image; only a finished drawing replaces the box's picture.
void Tfsortier::Render(PaintBox* box, const std::function<void(Canvas&, const ViewSettings&)>& paint) {
    try {
        QImage image = NewViewImage(box->width(), box->height());
        {
            const ViewSettings settings = CurrentSettings();
            ImageCanvas canvas(image);
            paint(canvas, settings);
        }
        box->SetPicture(image);
    } catch (const DrawingCancelled&) {
        throw;
    } catch (const std::exception& e) {
        ReportFailure(QString::fromStdString(e.what()));
    } catch (...) {
        ReportFailure(QStringLiteral("Unknown failure"));
    }
}

void Tfsortier::PB12P() { Redraw(ZView); }
void Tfsortier::PB13P() { Redraw(WView); }

// The Z view, then the W view.
void Tfsortier::D24C() { Redraw(ZView | WView); }

void Tfsortier::x1C() { D24C(); }

// ZoomDivisor / 1.1 in extended precision, stored as a double: the W picture grows.
void Tfsortier::S46C() {
    ZoomDivisor = (Real(ZoomDivisor) / Real(ZoomStep)).ToDouble();
    PB13P();
}

void Tfsortier::S47C() {
    ZoomDivisor = 1.0;
    PB13P();
}

// ZoomDivisor × 1.1: the W picture shrinks.
void Tfsortier::S48C() {
    ZoomDivisor = (Real(ZoomDivisor) * Real(ZoomStep)).ToDouble();
    PB13P();
}

void Tfsortier::D25C() {
    if (Timer5->isActive())
        Timer5->stop();
    else
        Timer5->start();
    ShowSimulationState();
}

void Tfsortier::ShowSimulationState() {
    D25->setText(Timer5->isActive() ? QStringLiteral("Abbruch") : QStringLiteral("Simulation"));
}

namespace {

// One step of a straight motion along a coordinate of a view this many pixels across:
// the step flips at either edge value, but the new position uses the step from before.
void StraightStep(std::int32_t& coordinate, int extent) {
    const std::int32_t next = coordinate + SimStep;
    if (next >= extent / 2) SimStep = -SimStep;
    if (next <= -extent / 2) SimStep = -SimStep;
    coordinate = next;
}

}  // namespace

// One step of the motion chosen in RG2; the straight motions turn one step past the edge.
// A tick that falls due during a drawing is dropped: ticks never pile up behind a slow one.
void Tfsortier::Timer5Timer() {
    if (drawing_) return;
    switch (RG2Items->checkedId()) {
    case Waagerecht:
        StraightStep(PointX, PB12->width());
        break;
    case Senkrecht:
        StraightStep(PointY, PB12->height());
        break;
    case Kreisfoermig: {
        // r = sqrt(x² + y²), a = atan2(y, x) + OrbitStep; the point moves to r·(cos a, sin a).
        const std::int64_t squares = std::int64_t{PointX} * PointX + std::int64_t{PointY} * PointY;
        const double r = Sqrt(Real(squares)).ToDouble();
        const double a = (ArcTan2(Real(PointY), Real(PointX)) + Real(OrbitStep)).ToDouble();
        PointX = static_cast<std::int32_t>(Round(Cos(Real(a)) * Real(r)));
        PointY = static_cast<std::int32_t>(Round(Sin(Real(a)) * Real(r)));
        break;
    }
    default:
        return;  // no direction chosen: nothing moves, nothing is redrawn
    }
    D24C();
}

bool Tfsortier::HitsPoint(int x, int y) const {
    const ViewGeometry g = GeometryOf(PB12->width(), PB12->height());
    return std::abs(PointX + g.CenterX - x) <= HitRadius && std::abs(PointY + g.CenterY - y) <= HitRadius;
}

void Tfsortier::PB12MD(Qt::MouseButton, int x, int y) {
    if (HitsPoint(x, y)) Dragging = true;
}

void Tfsortier::PB12MM(int x, int y) {
    PB12->setCursor(HitsPoint(x, y) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!Dragging) return;
    const ViewGeometry g = GeometryOf(PB12->width(), PB12->height());
    PointX = x - g.CenterX;
    PointY = y - g.CenterY;
    D24C();
}

void Tfsortier::PB12MU(Qt::MouseButton, int x, int y) {
    if (!Dragging) return;
    const ViewGeometry g = GeometryOf(PB12->width(), PB12->height());
    PointX = x - g.CenterX;
    PointY = y - g.CenterY;
    Dragging = false;
    D24C();
}

// ---------------------------------------------------------------------------------

void Tfsortier::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ReportFailure(QString::fromStdString(e.what()));
    } catch (...) {
        ReportFailure(QStringLiteral("Unknown failure"));
    }
}

// Shows the failure unless a failure box is already open: a failing formula during the
// simulation fails at every tick, and one box at a time is enough.
void Tfsortier::ReportFailure(const QString& message) {
    if (failureBox_) return;
    failureBox_ = new QMessageBox(QMessageBox::Critical, QString::fromLatin1(Caption), message,
                                  QMessageBox::Ok, this);
    Name(failureBox_, "FailureBox");
    failureBox_->setWindowModality(Qt::NonModal);
    failureBox_->setAttribute(Qt::WA_DeleteOnClose);
    ++failuresShown_;
    // Shown from the event loop: the failure may arise inside a paint event.
    QTimer::singleShot(0, failureBox_.data(), &QWidget::show);
}

QString Tfsortier::FailureText() const { return failureBox_ ? failureBox_->text() : QString(); }
