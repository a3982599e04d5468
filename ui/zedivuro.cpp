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

namespace {

const char* const Caption = "Vudodore Abbildungen";
constexpr int ClientWidth = 1008;
constexpr int ClientHeight = 729;
constexpr int BottomPanelHeight = 105;
const QColor Grey(240, 240, 240);  // the colour 15790320 of the bottom panels
const QColor White(255, 255, 255);
const QColor FaultTint(255, 222, 222);  // the formula field while its text has a fault

constexpr int TickMilliseconds = 20;   // simulation step interval
constexpr long double ZoomStep = 1.1L; // factor of one zoom button press

constexpr int WheelNotch = 120;       // angle of one wheel notch, in eighths of a degree
constexpr double MaxPan = 1e15;       // pixels; panning further says nothing more

constexpr int DxMinimum = 1;
constexpr int DxMaximum = 25;
constexpr int DxDefault = 5;
constexpr int CheckItemHeight = 14;

// The formula mapper paces once per chunk of samples, a chunk being worth some
// thousands of characters read: the clock is looked at every time.
constexpr std::size_t SampleWorkPerPace = 4096;

enum CheckItem { ItemPunkt = 0, ItemKoordinatensystem = 1, ItemPunktstrahlen = 2 };

QToolButton* MakeSpeedButton(QWidget* parent, const char* name, QRect bounds, ZoomPicture picture) {
    auto* button = new QToolButton(parent);
    Name(button, name);
    button->setGeometry(bounds);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(ZoomIcon(picture));
    return button;
}

}  // namespace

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
    E18 = new FormulaEdit(QStringLiteral("SIN(Z)"), P47);
    Name(E18, "E18");
    E18->setGeometry(64, 12, 121, 22);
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
                         static_cast<int>(Motion::Waagerecht), RG2Items);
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
    PB12 = new ViewWidget(P43, "PB12");
    P43->Place(PB12, Align::Client);
    P45 = new Panel(P46, "P45", White, true);
    P46->Place(P45, Align::Client);
    PB13 = new ViewWidget(P45, "PB13");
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

    CreateActions();
}

QAction* Tfsortier::AddAction(const char* name, const QString& text, const QList<QKeySequence>& keys,
                              void (Tfsortier::*handler)()) {
    auto* action = new QAction(text, this);
    Name(action, name);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    addAction(action);
    PB12->addAction(action);
    PB13->addAction(action);
    connect(action, &QAction::triggered, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    return action;
}

void Tfsortier::CreateActions() {
    PB12->setContextMenuPolicy(Qt::ActionsContextMenu);
    PB13->setContextMenuPolicy(Qt::ActionsContextMenu);
    ActZoomIn = AddAction("ActZoomIn", QStringLiteral("W-Ansicht vergrößern"),
                          {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence::ZoomIn}, &Tfsortier::S46C);
    ActZoomOut = AddAction("ActZoomOut", QStringLiteral("W-Ansicht verkleinern"),
                           {QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence::ZoomOut}, &Tfsortier::S48C);
    ActZoomReset = AddAction("ActZoomReset", QStringLiteral("Zoom und Verschiebung zurücksetzen"),
                             {QKeySequence(Qt::CTRL | Qt::Key_0)}, &Tfsortier::S47C);
    ActFit = AddAction("ActFit", QStringLiteral("Einpassen"), {QKeySequence(Qt::CTRL | Qt::Key_E)}, &Tfsortier::FitView);
    ActSave = AddAction("ActSave", QStringLiteral("Bild speichern …"), {QKeySequence(Qt::CTRL | Qt::Key_S)},
                        &Tfsortier::SavePicture);
    ActCopy = AddAction("ActCopy", QStringLiteral("Bild kopieren"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
                        &Tfsortier::CopyPicture);
    ActReadout = AddAction("ActReadout", QStringLiteral("Werte am Punkt"), {QKeySequence(Qt::Key_F2)},
                           &Tfsortier::ToggleReadout);
    ActReadout->setCheckable(true);
    ActHelp = AddAction("ActHelp", QStringLiteral("Hilfe"), {QKeySequence(Qt::Key_F1)}, &Tfsortier::OpenHelp);
    ActCentre = AddAction("ActCentre", QStringLiteral("Punkt in die Mitte"), {QKeySequence(Qt::CTRL | Qt::Key_M)},
                          &Tfsortier::CentrePoint);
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

// Splits P46's width between the views and the bottom panels.
void Tfsortier::P46Resize() {
    const int h = P46->width() / 2;
    SetAlignedWidth(P43, h);
    SetAlignedWidth(P47, h);
    E18->resize(h - 180, E18->height());
    RG3->move(h - 100, RG3->y());
    if (band_) band_->Place();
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
        staleLine_ = failure.Failed ? QString::fromStdString(DescribeFailure(failure.At, e.what())) : message;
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

bool Tfsortier::ExportTo(const QString& path, ExportPart part, ExportFormat format, QString* error) {
    const QImage& z = PB12->Picture();
    const QImage& w = PB13->Picture();
    if (format == ExportFormat::Png) return SavePng(path, ExportImage(part, z, w), error);
    const ViewSettings settings = CurrentSettings();
    const auto drawZ = [&settings](Canvas& canvas) {
        DrawZFigure(canvas, settings);
        DrawZOverlay(canvas, settings);
        DrawPointMarker(canvas, settings);
    };
    const auto drawW = [&settings](Canvas& canvas) {
        const auto mapper = MakeFormulaMapper(settings.Formula, nullptr);
        PB13Paintwmf(canvas, settings, *mapper);
    };
    const QString title = QStringLiteral("F(Z) = ") + QString::fromLatin1(settings.Formula.data(),
                                                                        static_cast<qsizetype>(settings.Formula.size()));
    try {
        return SaveSvg(path, ExportSize(part, z.size(), w.size()),
                       ExportSvgViews(part, z.size(), w.size(), drawZ, drawW), title, error);
    } catch (const std::exception& e) {
        if (error)
            *error = QStringLiteral("Das Bild konnte nicht gespeichert werden: ") + QString::fromStdString(e.what());
        return false;
    }
}

// One filter per part and format; the chosen filter says what is saved.
void Tfsortier::SavePicture() {
    struct Choice {
        QString Filter;
        ExportPart Part;
        ExportFormat Format;
    };
    const std::vector<Choice> choices = {
        {QStringLiteral("Beide Ansichten als PNG (*.png)"), ExportPart::Both, ExportFormat::Png},
        {QStringLiteral("Beide Ansichten als SVG (*.svg)"), ExportPart::Both, ExportFormat::Svg},
        {QStringLiteral("Z-Ansicht als PNG (*.png)"), ExportPart::ZView, ExportFormat::Png},
        {QStringLiteral("Z-Ansicht als SVG (*.svg)"), ExportPart::ZView, ExportFormat::Svg},
        {QStringLiteral("W-Ansicht als PNG (*.png)"), ExportPart::WView, ExportFormat::Png},
        {QStringLiteral("W-Ansicht als SVG (*.svg)"), ExportPart::WView, ExportFormat::Svg}};
    QStringList filters;
    for (const Choice& c : choices) filters << c.Filter;
    const ViewSettings settings = CurrentSettings();
    QString chosen = filters.front();
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Bild speichern"),
                                                      ProposedFileName(settings.Formula, settings.Shape, ExportFormat::Png),
                                                      filters.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty()) return;
    const Choice& choice = choices[static_cast<std::size_t>(std::max<qsizetype>(0, filters.indexOf(chosen)))];
    QString file = path;
    const QString suffix = QLatin1Char('.') + FileSuffix(choice.Format);
    if (!file.endsWith(suffix, Qt::CaseInsensitive)) file += suffix;
    QString error;
    if (!ExportTo(file, choice.Part, choice.Format, &error))
        QMessageBox::warning(this, windowTitle(), error);
}

void Tfsortier::CopyPicture() { CopyToClipboard(ExportImage(ExportPart::Both, PB12->Picture(), PB13->Picture())); }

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

