#include "zedivuro.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <exception>

#include "controllabel.h"
#include "imagecanvas.h"
#include "simulation.h"
#include "windowconstants.h"
#include "windowlayout.h"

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

    layout_ = new WindowLayout(*this, model_.Settings().Dx);
    CreateParts();
    layout_->FollowWindow();
    ConnectEvents();
    layout_->SetTabOrder();
    // The menu bar comes on top of the client area: the views keep their size.
    const int bar = actions_->MenuBarHeight();
    const windowfit::Size size = windowfit::WithMenuBar(windowfit::DefaultClient, bar);
    const windowfit::Size minimum = windowfit::WithMenuBar(windowfit::MinimumClient, bar);
    resize(size.Width, size.Height);
    setMinimumSize(minimum.Width, minimum.Height);
    layout_->Place();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Tfsortier::CreateParts() {
    ZViewMouse::Host zHost;
    zHost.View = PB12;
    zHost.ShowFrame = [this](const Frame& frame) { ShowFrame(frame); };
    zHost.Redraw = [this](unsigned views) { Redraw(views); };
    zHost.WheelPause = [this] { wheelPause_->start(); };
    zHost.ShowControls = [this] { ShowControls(); };
    zHost.ShowCommandStates = [this] { ShowCommandStates(); };
    zHost.Report = [this](const QString& message) { ReportFailure(message); };
    zHost.Guarded = [this](const std::function<void()>& handler) { Guarded(handler); };
    zMouse_ = std::make_unique<ZViewMouse>(model_, std::move(zHost));
    WindowExport::Host exportHost;
    exportHost.Parent = this;
    exportHost.ZPicture = [this]() -> const QImage& { return PB12->Picture(); };
    exportHost.WPicture = [this]() -> const QImage& { return PB13->Picture(); };
    exportHost.ShownFrame = [this]() -> const Frame& { return notes_->Shown(); };
    exportHost.NotesFont = [this] { return notes_->Font(); };
    exportHost.PhaseShown = [this] { return PhaseShown(); };
    exportHost.ShowFrame = [this](const Frame& frame) { ShowFrame(frame); };
    exportHost.Redraw = [this](unsigned views) { Redraw(views); };
    exportHost.Tell = [this](const QString& message) { failures_.Tell(this, message); };
    export_ = std::make_unique<WindowExport>(model_, std::move(exportHost));
    WindowDialogs::Host dialogsHost;
    dialogsHost.Parent = this;
    dialogsHost.Redraw = [this](unsigned views) { Redraw(views); };
    dialogsHost.Guarded = [this](const std::function<void()>& handler) { Guarded(handler); };
    dialogsHost.MotionChanged = [this] { UpdateTimer(); };
    dialogsHost.FigureChanged = [this] { ShowControls(); };
    dialogsHost.OpenExample = [this](const QString& id) {
        if (const QString message = lessons_->OpenExample(id); !message.isEmpty()) ReportFailure(message);
    };
    dialogs_ = std::make_unique<WindowDialogs>(model_, std::move(dialogsHost));
    WindowLessons::Host lessonsHost;
    lessonsHost.Parent = this;
    lessonsHost.ShowOpened = [this](const LessonOpened& opened) { ShowLesson(opened); };
    lessonsHost.SimulationMotion = [this] { return static_cast<Motion>(RG2Items->checkedId()); };
    lessonsHost.Guarded = [this](const std::function<void()>& handler) { Guarded(handler); };
    lessonsHost.Tell = [this](const QString& message) { failures_.Tell(this, message); };
    lessonsHost.RecentChanged = [this] { actions_->FillRecentMenu(); };
    lessons_ = std::make_unique<WindowLessons>(model_, std::move(lessonsHost));
    WindowActions::Host actionsHost;
    actionsHost.Window = this;
    actionsHost.ZView = PB12;
    actionsHost.WView = PB13;
    actionsHost.Lessons = lessons_.get();
    actionsHost.Export = export_.get();
    actionsHost.ZInput = zMouse_.get();
    actionsHost.Redraw = [this](unsigned views) { Redraw(views); };
    actionsHost.Guarded = [this](const std::function<void()>& handler) { Guarded(handler); };
    actionsHost.Report = [this](const QString& message) { ReportFailure(message); };
    actionsHost.ShowControls = [this] { ShowControls(); };
    actionsHost.Draw = [this] { x1C(); };
    actionsHost.Dialogs = dialogs_.get();
    actions_ = std::make_unique<WindowActions>(model_, std::move(actionsHost));
    M5 = actions_->CommandAction("function.draw");
}

void Tfsortier::ConnectEvents() {
    auto guard = [this](void (Tfsortier::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(D24, &QPushButton::clicked, this, guard(&Tfsortier::D24C));
    layout_->ConnectSettings(model_, [this](const std::function<void()>& handler) { Guarded(handler); },
                             [this](unsigned views) { Redraw(views); });
    connect(S46, &QToolButton::clicked, this, guard(&Tfsortier::S46C));
    connect(S47, &QToolButton::clicked, this, guard(&Tfsortier::S47C));
    connect(S48, &QToolButton::clicked, this, guard(&Tfsortier::S48C));
    connect(D25, &QPushButton::clicked, this, guard(&Tfsortier::D25C));
    connect(RG3Items->button(0), &QRadioButton::clicked, this, [this] { Guarded([this] { dialogs_->OpenFigureEditor(); }); });
    connect(RG3Items->button(1), &QRadioButton::clicked, this, [this] { Guarded([this] { dialogs_->OpenParameters(); }); });
    connect(Timer5, &QTimer::timeout, this, guard(&Tfsortier::Timer5Timer));

    // A box without a picture gets one from the event loop, not within its paint event:
    // a long drawing runs over several turns of the event loop.
    PB12->OnPaint = [this] { QTimer::singleShot(0, this, [this] { Guarded([this] { PB12P(); }); }); };
    PB13->OnPaint = [this] { QTimer::singleShot(0, this, [this] { Guarded([this] { PB13P(); }); }); };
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
    notes_ = std::make_unique<WindowNotes>(PB13, E18);
    scheduler_.OnSettled([this] { export_->StartWaiting(); });
}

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
    dialogs_->Close();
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
    notes_->Show(frame);
    if (frame.Box) ShowBox(QString::fromStdString(*frame.Box));
}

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

void Tfsortier::ShowControls() {
    layout_->ShowSettings(model_.Settings());
    ShowCommandStates();  // the line options and the rest as the model has them
    dialogs_->Refresh();  // an opened lesson's figure, say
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
    if (model_.Animating()) dialogs_->RefreshParameters();
}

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

// Splits P46's width between the views and the bottom panels; the band follows.
void Tfsortier::P46Resize() {
    layout_->SplitViews();
    if (notes_) notes_->Place();
}

// The controls follow the model without telling it again: their signals are blocked.
void Tfsortier::ShowLesson(const LessonOpened& opened) {
    ShowControls();  // formula, figure, dx, the three options, Q and P, the timer
    dialogs_->ShowPaths();  // the lesson's paths, ready to start again
    layout_->ShowMotion(opened.SimulationMotion);
    ShowCommandStates();  // the readout, the Farbbild and the line width as the lesson has them
    ShowSimulationState();
    UpdateTimer();
    Redraw(opened.Redraw);
}

void Tfsortier::ShowCommandStates() {
    if (actions_) actions_->ShowStates();
}

// A key reaches the shortcuts after this: the states are brought up to the model first,
// so that a key finds its command on when the model has changed in between.
bool Tfsortier::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) ShowCommandStates();
    return QWidget::event(event);
}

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

