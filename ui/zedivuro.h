// The main window Tfsortier: its controls and the wiring of their events to the handlers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QPalette>
#include <QString>
#include <QWidget>

#include "export.h"
#include "exportjob.h"
#include "windowexport.h"
#include "windowzview.h"
#include "failurebox.h"
#include "imagecanvas.h"
#include "model.h"
#include "panel.h"
#include "renderscheduler.h"
#include "viewwidget.h"

namespace commands {
struct Command;
}
class FigureEditor;
class MessageBand;
class ParameterDialog;
class ReadoutLabel;
class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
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

    // The menu bar above the panels, made from the command table (view/commands).
    QMenuBar* MenuBar = nullptr;
    // The action of a command of the table; null for an id the table does not have.
    QAction* CommandAction(std::string_view id) const;
    // The ids of the commands the window does something for.
    QStringList WiredCommands() const { return wired_; }
    // The menu bar's height above the client area; 0 where the system shows it elsewhere.
    int MenuBarHeight() const;

    // Actions of the table the window's code names, with their keys, in the menu bar and,
    // most of them, in the context menu of both views.
    QAction* ActHelp;
    QAction* ActReadout;   // values at the point, on and off
    QAction* ActFullPrecision;  // the readout's numbers at full precision, on and off
    QAction* ActCopyValues;     // z, F(z), F′(z) at full precision to the clipboard
    QAction* ActPointInput;     // the point's value typed in a dialog
    QAction* ActPhase;     // the phase colouring "Farbbild" beneath both views, on and off
    QAction* ActFit;
    QAction* ActZoomIn;
    QAction* ActZoomOut;
    QAction* ActZoomReset;
    QAction* ActZZoomIn;     // „Z-Ansicht vergrößern": the Z view by 1.1 about its centre
    QAction* ActZZoomOut;    // „Z-Ansicht verkleinern"
    QAction* ActZZoomReset;  // „Z-Ansicht zurücksetzen": scale 1, not panned
    QAction* ActCentre;
    QAction* ActSave;
    QAction* ActCopy;
    QAction* ActParameters;  // the dialog „Parameter", as the right button of RG3
    QAction* ActFigureEditor;  // the dialog „Figur bearbeiten", as the left button of RG3
    QAction* ActOpenLesson;
    QAction* ActSaveLesson;
    QAction* ActSaveLessonAs;
    QAction* ActRecentLessons;  // the submenu „Zuletzt geöffnet"; off while it is empty
    QMenu* ExamplesMenu;     // „Beispiele" of the menu bar, also a submenu of both views' context menus
    QAction* ActUndo;        // „Rückgängig": the model's last step, everywhere in the window
    QAction* ActRedo;        // „Wiederholen"
    // The line options (lineoptions.h), on and off, beside the Farbbild and the line widths.
    QAction* ActPieceColours = nullptr;  // „Farben zuordnen"
    QAction* ActSplitJumps = nullptr;    // „Sprünge trennen"
    QAction* ActSmoothLines = nullptr;   // „Glatte Linien"
    QAction* ActPolyline;    // „Polygonzug zeichnen": clicks in the Z view add vertices
    QAction* ActEndCurve;    // the polyline under way becomes a piece of the figure (Enter, through M5)
    QAction* ActCancelCurve; // Esc: the polyline under way is dropped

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
    void CentrePoint();
    // The dialog that types the point's value (window-modal, not blocking): a value read
    // from it becomes the point exactly.
    void EnterPoint();
    void CopyValues();
    void OpenHelp();
    // Opens the example of this id (view/examples.h) from the lesson files built in; the
    // message why not (an unknown id), empty when it opened.
    QString OpenExample(const QString& id);
    // The non-modal dialog of the values of Q and P (made at the first opening).
    void OpenParameters();
    ParameterDialog* ParameterWindow() const { return parameters_; }
    // The non-modal editor of a figure of one's own (made at the first opening; it keeps
    // the figure being edited when it is closed).
    void OpenFigureEditor();
    FigureEditor* FigureEditorWindow() const { return figureEditor_; }
    // Saving and copying pictures (made with the window).
    WindowExport& Export() { return *export_; }
    void FitView();

    // Lessons. The three actions ask for a file in a dialog and then call the entry
    // points below, which take a path (and which the tests call directly).
    void OpenLesson();
    void SaveLesson();  // to the open lesson's file; the first time it asks for a name
    void SaveLessonAs();
    // Opens a lesson file: the window shows it, its name is in the title and heads the
    // recent list. A file that is no lesson, or one this program cannot show, gives its
    // message in a box and changes nothing. Raises nothing.
    bool OpenLessonFile(const QString& path);
    // Saves the whole state to `path`, .vabb added to a name without suffix, and makes it
    // the open lesson; a failure gives its message in a box. Raises nothing.
    bool SaveLessonFile(const QString& path);
    // The open lesson's file; empty until one was opened or saved.
    QString LessonPath() const { return lessonPath_; }
    // The recent list, newest first, as kept in the settings.
    QStringList RecentLessons() const;
    // Opens an entry of the recent list; one whose file is gone is dropped with a message.
    void OpenRecentLesson(const QString& path);
    static constexpr int MaxRecentLessons = 8;
    // Undo and redo of the model's steps; the controls then show its state.
    void Undo();
    void Redo();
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
    QStringList MessageLines() const;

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
    void CreateControls();
    void ConnectEvents();
    void SetTabOrder();
    void ShowSimulationState();
    // The timer runs while the simulation or a motion of Q or P runs.
    void UpdateTimer();
    // The commands of the table as actions, the menu bar and the context menus (windowactions.cpp).
    void CreateActions();
    // The commands on or off and ticked as the model (and the window's state) has them.
    void ShowCommandStates();
    // Lays out the menu bar and the panels beneath it in the window.
    void PlaceMenuBar();
    friend class PanelsFollowWindow;
    // Draws the views an operation of the model asks for.
    void Redraw(unsigned views) { scheduler_.Request(views); }
    void ShowFrame(const Frame& frame);
    // The formula field, the figure, dx and the options as the model holds them.
    void ShowControls();
    void ToggleReadout();
    void ToggleFullPrecision();
    void TogglePhase();
    void ReportFailure(const QString& message);
    void ShowBox(const QString& message);
    // Sets the controls to an opened lesson or example (the model holds it already) and
    // draws it.
    void ShowLesson(const LessonOpened& opened);
    // The lesson at `path` is now the open one: title and recent list.
    void AdoptLesson(const QString& path);
    void SetRecentLessons(const QStringList& paths);
    void FillRecentMenu();
    // Runs a handler so that no exception reaches the event loop.
    void Guarded(const std::function<void()>& handler);

    Model model_{&ImagePicture::Make};
    RenderScheduler scheduler_{this, model_, [this](const Frame& frame) { ShowFrame(frame); },
                               [this](const std::string& message) { ReportFailure(QString::fromStdString(message)); }};
    FailureBox failures_;
    MessageBand* band_ = nullptr;
    ReadoutLabel* readout_ = nullptr;
    Frame shownFrame_;  // the band, tone and readout of the last frame whose W view was tried (no pictures)
    std::unique_ptr<WindowExport> export_;
    std::unique_ptr<ZViewMouse> zMouse_;
    QPalette tintedField_;
    ParameterDialog* parameters_ = nullptr;
    FigureEditor* figureEditor_ = nullptr;
    QString lessonPath_;
    QMenu* recentMenu_ = nullptr;
    std::vector<std::pair<const commands::Command*, QAction*>> commandActions_;
    QStringList wired_;
    QTimer* wheelPause_ = nullptr;  // a pause of the wheel ends its burst of zoom, one step of undo
};
