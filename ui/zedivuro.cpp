#include "zedivuro.h"

#include <QCoreApplication>
#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <exception>

#include "complexinput.h"
#include "controls.h"
#include "controllabel.h"
#include "figureeditor.h"
#include "helpwindow.h"
#include "icons.h"
#include "imagecanvas.h"
#include "messageband.h"
#include "model.h"
#include "parameterdialog.h"
#include "pointdialog.h"
#include "readoutlabel.h"
#include "simulation.h"
#include "windowconstants.h"

using namespace window;

Tfsortier::Tfsortier(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fsortier"));
    setWindowTitle(QString::fromLatin1(Caption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    setFont(font);
    resize(ClientWidth, ClientHeight);

    CreateControls();
    ConnectEvents();
    SetTabOrder();
    // The menu bar comes on top of the client area: the views keep their size.
    const windowfit::Size size = windowfit::WithMenuBar(windowfit::DefaultClient, MenuBarHeight());
    const windowfit::Size minimum = windowfit::WithMenuBar(windowfit::MinimumClient, MenuBarHeight());
    resize(size.Width, size.Height);
    setMinimumSize(minimum.Width, minimum.Height);
    PlaceMenuBar();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Tfsortier::ConnectEvents() {
    auto guard = [this](void (Tfsortier::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(D24, &QPushButton::clicked, this, guard(&Tfsortier::D24C));
    connect(E18, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.SetFormula(text.toLatin1().toStdString()); });
    // Up and Down walk the model's formulas drawn.
    static_cast<FormulaEdit*>(E18)->OnHistory = [this](bool up) {
        std::optional<QString> shown;
        Guarded([&] {
            if (const std::optional<std::string> text = up ? model_.FormulaUp() : model_.FormulaDown())
                shown = QString::fromLatin1(*text);
        });
        return shown;
    };
    const std::pair<QRadioButton*, Figure> figures[] = {
        {RB3, Figure::Halbkreis}, {RB4, Figure::Kreis},  {RB5, Figure::Quadrat},
        {RB6, Figure::Figur},     {Rb7, Figure::Figur2}, {rb8, Figure::Figur3}};
    for (const auto& [button, figure] : figures)
        connect(button, &QRadioButton::clicked, this, [this, f = figure] { Guarded([=, this] { Redraw(model_.SetFigure(f)); }); });
    connect(CL1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        Guarded([=, this] {
            const bool on = item->checkState() == Qt::Checked;
            switch (CL1->row(item)) {
                case ItemPunkt: return Redraw(model_.SetShowPoint(on));
                case ItemKoordinatensystem: return Redraw(model_.SetShowAxes(on));
                case ItemPunktstrahlen: return Redraw(model_.SetShowRays(on));
                default: return Redraw(model_.Redraw());
            }
        });
    });
    connect(Rx13, &QSpinBox::valueChanged, this, [this](int dx) { Guarded([=, this] { Redraw(model_.SetDx(dx)); }); });
    connect(S46, &QToolButton::clicked, this, guard(&Tfsortier::S46C));
    connect(S47, &QToolButton::clicked, this, guard(&Tfsortier::S47C));
    connect(S48, &QToolButton::clicked, this, guard(&Tfsortier::S48C));
    connect(D25, &QPushButton::clicked, this, guard(&Tfsortier::D25C));
    connect(RG3Items->button(0), &QRadioButton::clicked, this, guard(&Tfsortier::OpenFigureEditor));
    connect(RG3Items->button(1), &QRadioButton::clicked, this, guard(&Tfsortier::OpenParameters));
    connect(Timer5, &QTimer::timeout, this, guard(&Tfsortier::Timer5Timer));

    // A box without a picture gets one from the event loop, not within its paint event:
    // a long drawing runs over several turns of the event loop.
    PB12->OnPaint = [this] { QTimer::singleShot(0, this, [this] { Guarded([this] { PB12P(); }); }); };
    PB13->OnPaint = [this] { QTimer::singleShot(0, this, [this] { Guarded([this] { PB13P(); }); }); };
    ZViewMouse::Host zHost;
    zHost.View = PB12;
    zHost.ShowFrame = [this](const Frame& frame) { ShowFrame(frame); };
    zHost.Redraw = [this](unsigned views) { Redraw(views); };
    zHost.WheelPause = [this] { wheelPause_->start(); };
    zHost.ShowControls = [this] { ShowControls(); };
    zHost.ShowCommandStates = [this] { ShowCommandStates(); };
    zHost.Report = [this](const QString& message) { ReportFailure(message); };
    zMouse_ = std::make_unique<ZViewMouse>(model_, std::move(zHost));
    PB12->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { Guarded([=, this] { zMouse_->Press(b, x, y); }); };
    PB12->OnMouseMove = [this](int x, int y) { Guarded([=, this] { zMouse_->Move(x, y); }); };
    PB12->OnMouseUp = [this](Qt::MouseButton b, int x, int y) { Guarded([=, this] { zMouse_->Release(b, x, y); }); };
    PB12->OnDoubleClick = [this](Qt::MouseButton b, int x, int y) { Guarded([=, this] { zMouse_->DoubleClick(b, x, y); }); };
    PB12->OnWheel = [this](int angle, int x, int y) { Guarded([=, this] { zMouse_->Wheel(angle, x, y); }); };
    PB13->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { Guarded([=, this] { PB13MD(b, x, y); }); };
    PB13->OnMouseMove = [this](int x, int y) { Guarded([=, this] { PB13MM(x, y); }); };
    PB13->OnMouseUp = [this](Qt::MouseButton b, int x, int y) { Guarded([=, this] { PB13MU(b, x, y); }); };
    PB13->OnWheel = [this](int angle, int x, int y) { Guarded([=, this] { PB13Wheel(angle, x, y); }); };
    wheelPause_ = new QTimer(this);
    wheelPause_->setSingleShot(true);
    wheelPause_->setInterval(Model::WheelPauseMilliseconds);
    connect(wheelPause_, &QTimer::timeout, this, [this] { model_.EndWheelBurst(); });
    P46->OnResize = [this] { P46Resize(); };
    PB12->OnResize = [this] {
        model_.SetPixelRatio(PB12->devicePixelRatioF());
        model_.SetViewSize(PB12->PictureWidth(), PB12->PictureHeight());
    };
    band_ = new MessageBand(PB13);
    readout_ = new ReadoutLabel(PB13);
    WindowExport::Host exportHost;
    exportHost.Parent = this;
    exportHost.ZPicture = [this]() -> const QImage& { return PB12->Picture(); };
    exportHost.WPicture = [this]() -> const QImage& { return PB13->Picture(); };
    exportHost.ShownFrame = [this]() -> const Frame& { return shownFrame_; };
    exportHost.NotesFont = [this] { return readout_->font(); };
    exportHost.PhaseShown = [this] { return PhaseShown(); };
    exportHost.ShowFrame = [this](const Frame& frame) { ShowFrame(frame); };
    exportHost.Redraw = [this](unsigned views) { Redraw(views); };
    exportHost.Tell = [this](const QString& message) { failures_.Tell(this, message); };
    export_ = std::make_unique<WindowExport>(model_, std::move(exportHost));
    scheduler_.OnSettled([this] { export_->StartWaiting(); });
    tintedField_ = E18->palette();
    tintedField_.setColor(QPalette::Base, FaultTint);
}

// ---------------------------------------------------------------------------------

void Tfsortier::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    scheduler_.Resume();
    if (!event->spontaneous()) Guarded([this] { FormShow(); });
}

// Closing ends the simulation and abandons a drawing under way, so that the program
// can end at once.
void Tfsortier::closeEvent(QCloseEvent* event) {
    Timer5->stop();
    model_.SetSimulating(false);
    model_.StopAnimation(Parameter::Q);
    model_.StopAnimation(Parameter::P);
    ShowSimulationState();
    if (parameters_) parameters_->close();
    if (figureEditor_) figureEditor_->close();
    scheduler_.Cancel();
    export_->DropWaiting();
    QWidget::closeEvent(event);
}

void Tfsortier::FormShow() {
    Timer5->stop();
    model_.SetSimulating(false);
    model_.StopAnimation(Parameter::Q);
    model_.StopAnimation(Parameter::P);
    model_.SetZoom(1.0);
    model_.SetShowPoint(true);
    model_.SetShowAxes(true);
    // Ticking from the program is no user's toggle and redraws nothing.
    const QSignalBlocker quiet(CL1);
    CL1->item(ItemPunkt)->setCheckState(Qt::Checked);
    CL1->item(ItemKoordinatensystem)->setCheckState(Qt::Checked);
}

void Tfsortier::ShowFrame(const Frame& frame) {
    if (frame.Z) PB12->SetPicture(ImageOf(frame.Z.get()));
    if (frame.W) PB13->SetPicture(ImageOf(frame.W.get()));
    if (frame.WTried) {
        shownFrame_.Band = frame.Band;
        shownFrame_.Tone = frame.Tone;
        shownFrame_.Readout = frame.Readout;
        if (E18->property("formulaFault").toBool() != frame.FormulaFault) {
            E18->setPalette(frame.FormulaFault ? tintedField_ : QPalette());
            E18->setProperty("formulaFault", frame.FormulaFault);
        }
        QStringList lines;
        for (const std::string& line : frame.Band) lines << QString::fromStdString(line);
        band_->Show(lines, frame.Tone == BandTone::Failure ? MessageBand::Tone::Failure : MessageBand::Tone::Note);
        if (frame.Readout) {
            QStringList readout;
            for (const std::string& line : frame.Readout->Lines) readout << QString::fromStdString(line);
            readout_->Show(readout, frame.Readout->Left, frame.Readout->Top, band_->isHidden() ? 0 : band_->height());
        } else {
            readout_->hide();
        }
    }
    if (frame.Box) ShowBox(QString::fromStdString(*frame.Box));
}

QStringList Tfsortier::MessageLines() const { return band_->isHidden() ? QStringList() : band_->Lines(); }

void Tfsortier::ToggleReadout() { Redraw(model_.SetReadout(ActReadout->isChecked())); }
void Tfsortier::ToggleFullPrecision() { Redraw(model_.SetFullPrecision(ActFullPrecision->isChecked())); }

// The text comes from the model; the clipboard only carries it.
void Tfsortier::CopyValues() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(model_.ValuesText()));
}

void Tfsortier::EnterPoint() {
    auto* dialog = new PointDialog(QString::fromStdString(FormatAsValue(model_.PointZ())), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        Guarded([this, dialog] {
            if (dialog->Value()) Redraw(model_.SetExactPoint(*dialog->Value()));
        });
    });
    dialog->open();
}

// Both views are drawn anew: on, over a background that the scheduler then refines;
// off, as they are without it.
void Tfsortier::TogglePhase() { Redraw(model_.SetPhase(ActPhase->isChecked())); }

void Tfsortier::ReportFailure(const QString& message) {
    if (model_.Boxes().Admit(std::nullopt, false)) ShowBox(message);
}

void Tfsortier::ShowBox(const QString& message) {
    failures_.Show(this, message, [this] { model_.Boxes().Closed(); });
}

void Tfsortier::PB12P() { Redraw(RedrawZ); }
void Tfsortier::PB13P() { Redraw(RedrawW); }
// The formula as typed is drawn.
void Tfsortier::D24C() { Redraw(model_.Redraw()); }

// Enter: ends a polyline under way, else draws the formula (the model decides).
void Tfsortier::x1C() { zMouse_->Enter(); }
void Tfsortier::S46C() { Redraw(model_.ZoomIn()); }
void Tfsortier::S47C() { Redraw(model_.ZoomReset()); }
void Tfsortier::S48C() { Redraw(model_.ZoomOut()); }

void Tfsortier::Undo() {
    Redraw(model_.Undo());
    ShowControls();
    zMouse_->ShowCurveState();
}

void Tfsortier::Redo() {
    Redraw(model_.Redo());
    ShowControls();
    zMouse_->ShowCurveState();
}

// Set from the program, the controls' signals would make steps of their own: they are quiet.
void Tfsortier::ShowControls() {
    const ViewSettings& s = model_.Settings();
    const QString formula = QString::fromLatin1(s.Formula);
    if (E18->text() != formula) E18->setText(formula);
    const std::pair<QRadioButton*, Figure> figures[] = {
        {RB3, Figure::Halbkreis}, {RB4, Figure::Kreis},  {RB5, Figure::Quadrat},
        {RB6, Figure::Figur},     {Rb7, Figure::Figur2}, {rb8, Figure::Figur3}};
    for (const auto& [button, figure] : figures) {
        if (button->isChecked() == (s.Shape == figure)) continue;
        // A figure of one's own checks none of the six.
        button->setAutoExclusive(false);
        button->setChecked(s.Shape == figure);
        button->setAutoExclusive(true);
    }
    {
        const QSignalBlocker quiet(Rx13);
        Rx13->setValue(s.Dx);
    }
    const QSignalBlocker quiet(CL1);
    const auto tick = [](bool on) { return on ? Qt::Checked : Qt::Unchecked; };
    CL1->item(ItemPunkt)->setCheckState(tick(s.ShowPoint));
    CL1->item(ItemKoordinatensystem)->setCheckState(tick(s.ShowAxes));
    CL1->item(ItemPunktstrahlen)->setCheckState(tick(s.ShowRays));
    ShowCommandStates();  // the line options and the rest as the model has them
    if (parameters_) parameters_->Refresh();
    if (figureEditor_) figureEditor_->Refresh();  // an opened lesson's figure, say
    UpdateTimer();  // a path of Q or P that undo took back has stopped
    PB13->setCursor(Qt::ArrowCursor);  // a pan under way has ended
    PB12->setCursor(Qt::ArrowCursor);
}

void Tfsortier::D25C() {
    model_.SetSimulating(!model_.Simulating());
    UpdateTimer();
    ShowSimulationState();
}

void Tfsortier::ShowSimulationState() {
    D25->setText(model_.Simulating() ? ControlLabel(controls::StopSimulation)
                                     : ControlLabel(controls::Simulate));
}

void Tfsortier::UpdateTimer() {
    const bool run = model_.Simulating() || model_.Animating();
    if (run && !Timer5->isActive()) Timer5->start();
    if (!run) Timer5->stop();
}

// A tick that falls due during a drawing is dropped: ticks never pile up behind a slow one.
void Tfsortier::Timer5Timer() {
    if (scheduler_.Busy()) return;
    Redraw(model_.TimerTick(static_cast<Motion>(RG2Items->checkedId())));
    if (parameters_ && model_.Animating()) parameters_->Refresh();
}

void Tfsortier::OpenParameters() {
    if (!parameters_) {
        ParameterDialog::Host host;
        host.Redraw = [this](unsigned views) { Redraw(views); };
        host.MotionChanged = [this] { UpdateTimer(); };
        host.Guarded = [this](const std::function<void()>& handler) { Guarded(handler); };
        parameters_ = new ParameterDialog(this, model_, std::move(host));
    }
    parameters_->Refresh();
    parameters_->show();
    parameters_->raise();
    parameters_->activateWindow();
}

void Tfsortier::FitView() { Redraw(model_.Fit()); }
// The help's links to examples open them here, guarded like every handler.
void Tfsortier::OpenHelp() {
    ShowHelp(this, [this](const QString& id) {
        Guarded([this, id] {
            if (const QString message = OpenExample(id); !message.isEmpty()) ReportFailure(message);
        });
    });
}
void Tfsortier::CentrePoint() { Redraw(model_.Centre()); }

// The W view: the left button pans, the wheel zooms about the cursor.
void Tfsortier::PB13MD(Qt::MouseButton button, int x, int y) {
    if (button != Qt::LeftButton) return;
    model_.PanPress(x, y);
    PB13->setCursor(Qt::ClosedHandCursor);
}

void Tfsortier::PB13MM(int x, int y) { Redraw(model_.PanMove(x, y)); }

void Tfsortier::PB13MU(Qt::MouseButton button, int x, int y) {
    if (button != Qt::LeftButton || !model_.Panning()) return;
    Redraw(model_.PanRelease(x, y));
    PB13->setCursor(Qt::ArrowCursor);
}

void Tfsortier::PB13Wheel(int angle, int x, int y) {
    Redraw(model_.Wheel(angle, x, y));
    wheelPause_->start();
}

// ---------------------------------------------------------------------------------

// After it, the commands' states follow what it changed.
void Tfsortier::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ReportFailure(QString::fromStdString(e.what()));
    } catch (...) {
        ReportFailure(QStringLiteral("Unknown failure"));
    }
    ShowCommandStates();
}

