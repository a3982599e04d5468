// The window's commands, made from the command table (view/commands): one action per
// command, in the menu bar, in both views' context menus where the table places it, with
// the table's keys; the examples menu „Beispiele" and the submenu of recent lessons.
// Enabled states and ticks follow the model. Given the model and what it asks of the window.
#pragma once

#include <QStringList>

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "model.h"

namespace commands {
struct Command;
}
class QAction;
class QMenu;
class QMenuBar;
class QString;
class QWidget;
class ViewWidget;
class WindowDialogs;
class WindowExport;
class WindowLessons;
class ZViewMouse;

class WindowActions {
public:
    // What the commands ask of the window and of its other parts.
    struct Host {
        QWidget* Window = nullptr;  // owns the actions and menus; the keys work anywhere in it
        ViewWidget* ZView = nullptr;  // the two views with the context menu
        ViewWidget* WView = nullptr;
        WindowLessons* Lessons = nullptr;
        WindowExport* Export = nullptr;
        ZViewMouse* ZInput = nullptr;
        WindowDialogs* Dialogs = nullptr;
        std::function<void(unsigned)> Redraw;                       // asks for a drawing
        std::function<void(const std::function<void()>&)> Guarded;  // runs a command; no exception gets out
        std::function<void(const QString&)> Report;                 // a failure in a box
        std::function<void()> ShowControls;                         // the controls as the model holds them
        std::function<void()> Draw;                                 // Enter, „Darstellung"
    };

    // Makes the actions, the menu bar and the context menus.
    WindowActions(Model& model, Host host);

    // The menu bar above the panels.
    QMenuBar* MenuBar = nullptr;
    // The menu bar's height above the client area; 0 where the system shows it elsewhere.
    int MenuBarHeight() const;
    // The action of a command of the table; null for an id the table does not have.
    QAction* CommandAction(std::string_view id) const;
    // The ids of the commands the window does something for.
    QStringList WiredCommands() const { return wired_; }
    // The commands on or off and ticked as the model (and the window's state) has them.
    void ShowStates();
    // The submenu of recent lessons as the lessons' list is now.
    void FillRecentMenu();

    // Actions of the table the window's code and its tests name, with their keys, in the
    // menu bar and, most of them, in the context menu of both views.
    QAction* Help;
    QAction* Readout;         // values at the point, on and off
    QAction* FullPrecision;   // the readout's numbers at full precision, on and off
    QAction* CopyValues;      // z, F(z), F′(z) at full precision to the clipboard
    QAction* PointInput;      // the point's value typed in a dialog
    QAction* Phase;           // the phase colouring "Farbbild" beneath both views, on and off
    QAction* Fit;
    QAction* ZoomIn;
    QAction* ZoomOut;
    QAction* ZoomReset;
    QAction* ZZoomIn;         // „Z-Ansicht vergrößern": the Z view by 1.1 about its centre
    QAction* ZZoomOut;        // „Z-Ansicht verkleinern"
    QAction* ZZoomReset;      // „Z-Ansicht zurücksetzen": scale 1, not panned
    QAction* Centre;
    QAction* Save;
    QAction* Copy;
    QAction* Parameters;      // the dialog „Parameter", as the right button of RG3
    QAction* FigureEditor;    // the dialog „Figur bearbeiten", as the left button of RG3
    QAction* OpenLesson;
    QAction* SaveLesson;
    QAction* SaveLessonAs;
    QAction* RecentLessons;   // the submenu „Zuletzt geöffnet"; off while it is empty
    QMenu* ExamplesMenu;      // „Beispiele" of the menu bar, also a submenu of both views' context menus
    QAction* Undo;            // „Rückgängig": the model's last step, everywhere in the window
    QAction* Redo;            // „Wiederholen"
    // The line options (lineoptions.h), on and off, beside the Farbbild and the line widths.
    QAction* PieceColours;    // „Farben zuordnen"
    QAction* SplitJumps;      // „Sprünge trennen"
    QAction* SmoothLines;     // „Glatte Linien"
    QAction* Polyline;        // „Polygonzug zeichnen": clicks in the Z view add vertices
    QAction* EndCurve;        // the polyline under way becomes a piece of the figure (Enter, through M5)
    QAction* CancelCurve;     // Esc: the polyline under way is dropped

private:
    // Undo or redo of the model's last step; the controls then show its state.
    void Step(unsigned views);

    Model& model_;
    Host host_;
    QMenu* recentMenu_ = nullptr;
    std::vector<std::pair<const commands::Command*, QAction*>> commandActions_;
    QStringList wired_;
};
