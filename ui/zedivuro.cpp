#include "zedivuro.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <exception>
#include <string_view>

#include "axes.h"
#include "compiledformula.h"
#include "controls.h"
#include "feedback.h"
#include "formulamapper.h"
#include "fpmath.h"
#include "helpwindow.h"
#include "icons.h"
#include "messageband.h"
#include "readoutlabel.h"
#include "imagecanvas.h"
#include "simulation.h"
#include "windowconstants.h"

using namespace window;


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
    PB12->OnDoubleClick = [this](Qt::MouseButton b, int x, int y) { Guarded([=, this] { PB12DoubleClick(b, x, y); }); };
    PB13->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { Guarded([=, this] { PB13MD(b, x, y); }); };
    PB13->OnMouseMove = [this](int x, int y) { Guarded([=, this] { PB13MM(x, y); }); };
    PB13->OnMouseUp = [this](Qt::MouseButton b, int x, int y) { Guarded([=, this] { PB13MU(b, x, y); }); };
    PB13->OnWheel = [this](int angle, int x, int y) { Guarded([=, this] { PB13Wheel(angle, x, y); }); };
    P46->OnResize = [this] { P46Resize(); };
    band_ = new MessageBand(PB13);
    readout_ = new ReadoutLabel(PB13);
    tintedField_ = E18->palette();
    tintedField_.setColor(QPalette::Base, FaultTint);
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
    scheduler_.Cancel();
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
    s.OffsetX = panX_;
    s.OffsetY = panY_;
    s.PointX = PointX;
    s.PointY = PointY;
    return s;
}

void Tfsortier::DrawViews(unsigned views) {
    if (views & ZView) Render(PB12, [this](const ViewSettings& settings) { return zPictures_.Draw(settings); });
    if (views & WView) DrawW();
}

// A failure keeps the last good picture, says so in the view, and is boxed unless the
// user closed the box of this very failure while the simulation repeats it.
void Tfsortier::DrawW() {
    const ViewSettings settings = CurrentSettings();
    if (!compiled_ || compiledText_ != settings.Formula) {
        compiled_.reset();
        compiledText_ = settings.Formula;
        compiled_ = std::make_shared<const CompiledFormula>(settings.Formula);
    }
    DrawFailure failure;
    try {
        scheduler_.SetWorkPerPace(SampleWorkPerPace);
        const auto mapper = MakeFormulaMapper(compiled_, settings.Formula.size(), [this] { scheduler_.Pace(); });
        PB13->SetPicture(wPictures_.Draw(settings, *mapper, &failure));
        staleLine_.clear();
        samplesLine_ = QString::fromStdString(DescribeSamples(wPictures_.Tally()).Text);
    } catch (const DrawingCancelled&) {
        throw;
    } catch (const std::exception& e) {
        const QString message = QString::fromStdString(e.what());
        staleLine_ = QString::fromStdString(failure.Failed ? DescribeFailure(failure.At, e) : DescribeFailure(e));
        samplesLine_.clear();
        const FailureKey key{settings.Formula, static_cast<int>(settings.Shape), settings.Dx, settings.Zoom};
        failures_.Report(this, message, key, Timer5->isActive());
    }
    if (readingText_ != settings.Formula || readingCut_) ReadFormula(settings);
    ShowMessages();
    ShowReadout(settings);
}

// What the reading of the formula met: faults of the text and its rest. They depend on
// the text alone, so this runs when the text changes, not at every tick; only a reading
// cut short by a failure at the point is tried again at the next drawing.
void Tfsortier::ReadFormula(const ViewSettings& settings) {
    FormulaReport report;
    readingText_ = settings.Formula;
    readingCut_ = false;
    try {
        compiled_->Evaluate(PointValue(settings.PointX, settings.PointY, settings.WMapping().Geometry), report);
    } catch (const EMathError&) {
        // The failure is told by the stale line; the report holds the faults before it.
        readingCut_ = true;
    }
    reading_ = DescribeReading(settings.Formula, report);
    const bool faulty = reading_.Kind == MessageKind::Syntax || reading_.Kind == MessageKind::UnreadRest;
    if (E18->property("formulaFault").toBool() != faulty) {
        E18->setPalette(faulty ? tintedField_ : QPalette());
        E18->setProperty("formulaFault", faulty);
    }
}

QStringList Tfsortier::MessageLines() const { return band_->isHidden() ? QStringList() : band_->Lines(); }

void Tfsortier::ShowMessages() {
    // Faults of the text first; guard and range faults as counted over the samples, which
    // include the point.
    QStringList lines;
    if (reading_.Kind == MessageKind::Syntax || reading_.Kind == MessageKind::UnreadRest)
        lines << QString::fromStdString(reading_.Text);
    if (!samplesLine_.isEmpty()) lines << samplesLine_;
    if (!staleLine_.isEmpty()) lines << staleLine_;
    band_->Show(lines, staleLine_.isEmpty() ? MessageBand::Tone::Note : MessageBand::Tone::Failure);
}

// z, F(z) and the derivative, in the corner of the W view away from the point's image.
void Tfsortier::ShowReadout(const ViewSettings& settings) {
    if (!ActReadout->isChecked()) {
        readout_->hide();
        return;
    }
    const PlaneMapping mapping = settings.WMapping();
    const ExtComplex p = PointValue(settings.PointX, settings.PointY, mapping.Geometry);
    const auto compiled = compiled_;
    const PointReadout values = ReadPoint([&compiled](const ExtComplex& z) { return EvaluateSample(*compiled, z); }, p);
    QStringList lines;
    for (const std::string& line : ReadoutLines(values)) lines << QString::fromStdString(line);
    double x = -1, y = -1;
    if (values.Status != ReadoutStatus::NoValue) {
        try {
            x = mapping.PixelX(values.F.Re);
            y = mapping.PixelY(values.F.Im);
        } catch (const EMathError&) {
            x = y = -1;
        }
    }
    const bool inView = x >= 0 && x < PB13->width() && y >= 0 && y < PB13->height();
    if (!inView && values.Status != ReadoutStatus::NoValue) lines << QStringLiteral("Bildpunkt außerhalb der Ansicht");
    readout_->Show(lines, x, y, inView, band_->isHidden() ? 0 : band_->height());
}

void Tfsortier::ToggleReadout() { PB13P(); }

// Only a finished drawing replaces the box's picture.
void Tfsortier::Render(ViewWidget* box, const std::function<QImage(const ViewSettings&)>& draw) {
    try {
        const ViewSettings settings = CurrentSettings();
        box->SetPicture(draw(settings));
    } catch (const DrawingCancelled&) {
        throw;
    } catch (const std::exception& e) {
        ReportFailure(QString::fromStdString(e.what()));
    } catch (...) {
        ReportFailure(QStringLiteral("Unknown failure"));
    }
}

void Tfsortier::PB12P() { scheduler_.Request(ZView); }
void Tfsortier::PB13P() { scheduler_.Request(WView); }

// The Z view, then the W view.
void Tfsortier::D24C() { scheduler_.Request(ZView | WView); }

void Tfsortier::x1C() { D24C(); }

// ZoomDivisor / 1.1 in extended precision, stored as a double: the W picture grows.
void Tfsortier::S46C() {
    SetZoomAboutCentre((Real(ZoomDivisor) / Real(ZoomStep)).ToDouble());
    PB13P();
}

// Scale 1 and no panning.
void Tfsortier::S47C() {
    ZoomDivisor = 1.0;
    panX_ = panY_ = 0;
    PB13P();
}

// ZoomDivisor × 1.1: the W picture shrinks.
void Tfsortier::S48C() {
    SetZoomAboutCentre((Real(ZoomDivisor) * Real(ZoomStep)).ToDouble());
    PB13P();
}

void Tfsortier::SetZoomAboutCentre(double zoom) {
    const ViewGeometry g = GeometryOf(PB12->width(), PB12->height());
    SetMapping(ZoomedAbout(PlaneMapping{g, ZoomDivisor, panX_, panY_}, zoom, g.CenterX, g.CenterY));
}

void Tfsortier::SetMapping(const PlaneMapping& mapping) {
    ZoomDivisor = mapping.Zoom;
    panX_ = mapping.OffsetX;
    panY_ = mapping.OffsetY;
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

// One step of the motion chosen in RG2; the straight motions turn one step past the edge.
// A tick that falls due during a drawing is dropped: ticks never pile up behind a slow one.
void Tfsortier::Timer5Timer() {
    if (scheduler_.Busy()) return;
    const auto next = SimulationStep({PointX, PointY, SimStep}, static_cast<Motion>(RG2Items->checkedId()),
                                     PB12->width(), PB12->height());
    if (!next) return;  // no direction chosen: nothing moves, nothing is redrawn
    PointX = next->PointX;
    PointY = next->PointY;
    SimStep = next->Step;
    D24C();
}

void Tfsortier::PB12MD(Qt::MouseButton, int x, int y) {
    if (PB12->HitsPoint(x, y, PointX, PointY)) Dragging = true;
}

void Tfsortier::PB12MM(int x, int y) {
    PB12->setCursor(PB12->HitsPoint(x, y, PointX, PointY) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!Dragging) return;
    MovePointTo(x, y);
    D24C();
}

void Tfsortier::PB12MU(Qt::MouseButton, int x, int y) {
    if (!Dragging) return;
    MovePointTo(x, y);
    Dragging = false;
    D24C();
}

void Tfsortier::PB12DoubleClick(Qt::MouseButton button, int x, int y) {
    if (button != Qt::LeftButton) return;
    Dragging = false;
    MovePointTo(x, y);
    D24C();
}

// Zoom and panning so that the image of the figure fills the W view.
void Tfsortier::FitView() {
    const ViewGeometry g = GeometryOf(PB12->width(), PB12->height());
    if (const auto fit = FitMapping(g, PB13->width(), PB13->height(), wPictures_.FigureValues())) {
        SetMapping(*fit);
        PB13P();
    }
}

void Tfsortier::OpenHelp() { ShowHelp(this); }

void Tfsortier::CentrePoint() {
    PointX = 0;
    PointY = 0;
    D24C();
}

// The W view: the left button pans, the wheel zooms about the cursor.
void Tfsortier::PB13MD(Qt::MouseButton button, int x, int y) {
    if (button != Qt::LeftButton) return;
    panning_ = true;
    panFromX_ = x;
    panFromY_ = y;
    PB13->setCursor(Qt::ClosedHandCursor);
}

void Tfsortier::PB13MM(int x, int y) {
    if (!panning_) return;
    panX_ = std::clamp(panX_ + (x - panFromX_), -MaxPan, MaxPan);
    panY_ = std::clamp(panY_ + (y - panFromY_), -MaxPan, MaxPan);
    panFromX_ = x;
    panFromY_ = y;
    PB13P();
}

void Tfsortier::PB13MU(Qt::MouseButton button, int x, int y) {
    if (button != Qt::LeftButton || !panning_) return;
    PB13MM(x, y);
    panning_ = false;
    PB13->setCursor(Qt::ArrowCursor);
}

// 1.1 per notch of 120, in proportion for finer wheels and touchpads.
void Tfsortier::PB13Wheel(int angle, int x, int y) {
    if (angle == 0) return;
    const double factor = Power(Real(ZoomStep), Real(angle) / WheelNotch).ToDouble();
    const double zoom = std::clamp(ZoomDivisor / factor, WheelZoomMin, WheelZoomMax);
    if (zoom == ZoomDivisor) return;
    const ViewGeometry g = GeometryOf(PB12->width(), PB12->height());
    PlaneMapping m = ZoomedAbout(PlaneMapping{g, ZoomDivisor, panX_, panY_}, zoom, x, y);
    m.OffsetX = std::clamp(m.OffsetX, -MaxPan, MaxPan);
    m.OffsetY = std::clamp(m.OffsetY, -MaxPan, MaxPan);
    SetMapping(m);
    PB13P();
}

void Tfsortier::MovePointTo(int x, int y) {
    const ViewGeometry& g = PB12->Mapping().Geometry;
    PointX = x - g.CenterX;
    PointY = y - g.CenterY;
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

