// The main window Tfsortier: its controls, their handlers and the wiring of their events;
// its topics are parts of their own that it owns (layout, commands, lessons, dialogs,
// notes, export, the Z view's mouse), each given the model and what it asks of the window.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QString>
#include <QWidget>

#include "export.h"
#include "exportjob.h"
#include "windowactions.h"
#include "windowdialogs.h"
#include "windowexport.h"
#include "windowlessons.h"
#include "windownotes.h"
#include "windowzview.h"
#include "failurebox.h"
#include "imagecanvas.h"
#include "model.h"
#include "panel.h"
#include "renderscheduler.h"
#include "viewwidget.h"

class WindowLayout;
class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class QToolButton;

class Tfsortier : public QWidget {
public:
    explicit Tfsortier(QWidget* parent = nullptr);

    // Controls, under their short names.
    Panel* P4;
    Panel* vimbral;
    Panel* P34;
    Panel* P47;
    QLabel* L41;
    QLineEdit* E18;
    QRadioButton* RB3;
    QRadioButton* RB4;
    QRadioButton* RB5;
    QRadioButton* RB6;
    QRadioButton* Rb7;
    QRadioButton* rb8;
    QGroupBox* RG3;
    QButtonGroup* RG3Items;
    QPushButton* D24;
    Panel* P36;
    QGroupBox* RG2;
    QButtonGroup* RG2Items;  // ids 0 "waagerecht", 1 "senkrecht", 2 "kreisförmig"
    QPushButton* D25;
    QLabel* L65;
    QSpinBox* Rx13;
    QListWidget* CL1;
    QToolButton* S46;
    QToolButton* S47;
    QToolButton* S48;
    Panel* P46;
    Panel* P43;
    ViewWidget* PB12;
    Panel* P45;
    ViewWidget* PB13;
    QTimer* Timer5;
    QAction* M5;  // „Darstellung", Enter anywhere in the window

    // The commands as actions, the menu bar and the context menus (made with the window).
    WindowActions& Actions() { return *actions_; }
    // Opening and saving lessons, the recent list and the examples (made with the window).
    WindowLessons& Lessons() { return *lessons_; }

    // Handlers.
    void D24C();
    void x1C();
    void S46C();
    void S47C();
    void S48C();
    void D25C();
    void Timer5Timer();
    void PB12P();
    void PB13P();
    void P46Resize();
    void FormShow();

    // Navigation of the W view: wheel zoom about the cursor, panning with the left button.
    void PB13MD(Qt::MouseButton button, int x, int y);
    void PB13MM(int x, int y);
    void PB13MU(Qt::MouseButton button, int x, int y);
    void PB13Wheel(int angle, int x, int y);
    // The Z view's mouse, wheel and keys and the curves drawn in it (made with the window).
    ZViewMouse& ZInput() { return *zMouse_; }
    // The dialogs of the parameters, of a figure of one's own, of the point's value and
    // the help (made with the window).
    WindowDialogs& Dialogs() { return *dialogs_; }
    // Saving and copying pictures (made with the window).
    WindowExport& Export() { return *export_; }

    // Panning of the W view: the origin's offset from the centre, pixels.
    double PanX() const { return model_.Settings().OffsetX; }
    double PanY() const { return model_.Settings().OffsetY; }

    // Everything that decides; the window only wires controls to it.
    Model& State() { return model_; }
    const Model& State() const { return model_; }
    // What the next drawing reads.
    const ViewSettings& CurrentSettings() const { return model_.Settings(); }

    // The failure box: at most one is open; its text, empty when none is open.
    QString FailureText() const { return failures_.Text(); }
    int FailuresShown() const { return failures_.Shown(); }
    // What the band of the W view says, line by line; empty when it is hidden.
    QStringList MessageLines() const { return notes_->Lines(); }

    // Samples the last W drawing mapped: the figure's are kept while they stay valid.
    std::size_t WSamplesMapped() const { return model_.WSamplesMapped(); }

    // A drawing is under way: events are let in, but redraws wait for its end.
    bool DrawingUnderWay() const { return scheduler_.Busy(); }
    // No drawing is under way or waits for the event loop.
    bool Settled() const { return scheduler_.Settled(); }
    // The phase colouring is off, or complete for the current state and shown.
    bool PhaseShown() const { return model_.PhaseComplete() && scheduler_.Settled(); }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The parts the window owns besides its controls: the Z view's mouse, the export,
    // the dialogs, the lessons and the commands.
    void CreateParts();
    void ConnectEvents();
    void ShowSimulationState();
    // The timer runs while the simulation or a motion of Q or P runs.
    void UpdateTimer();
    // The commands on or off and ticked as the model (and the window's state) has them.
    void ShowCommandStates();
    // Draws the views an operation of the model asks for.
    void Redraw(unsigned views) { scheduler_.Request(views); }
    void ShowFrame(const Frame& frame);
    // The formula field, the figure, dx and the options as the model holds them.
    void ShowControls();
    void ReportFailure(const QString& message);
    void ShowBox(const QString& message);
    // Sets the controls to an opened lesson or example (the model holds it already) and
    // draws it.
    void ShowLesson(const LessonOpened& opened);
    // Runs a handler so that no exception reaches the event loop.
    void Guarded(const std::function<void()>& handler);

    Model model_{&ImagePicture::Make};
    RenderScheduler scheduler_{this, model_, [this](const Frame& frame) { ShowFrame(frame); },
                               [this](const std::string& message) { ReportFailure(QString::fromStdString(message)); }};
    FailureBox failures_;
    std::unique_ptr<WindowNotes> notes_;  // the band and readout over the W view, the formula's tint
    std::unique_ptr<WindowExport> export_;
    std::unique_ptr<ZViewMouse> zMouse_;
    std::unique_ptr<WindowDialogs> dialogs_;
    WindowLayout* layout_ = nullptr;
    std::unique_ptr<WindowLessons> lessons_;
    std::unique_ptr<WindowActions> actions_;
    QTimer* wheelPause_ = nullptr;  // a pause of the wheel ends its burst of zoom, one step of undo
};
