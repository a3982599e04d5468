// The window's dialogs: the non-modal ones of the values of Q and P and of a figure of
// one's own (each made at its first opening and kept when closed), the point's value
// typed in, and the help. Given the model and what they ask of the window.
#pragma once

#include <QString>

#include <functional>
#include <utility>

#include "model.h"

class FigureEditor;
class ParameterDialog;
class QWidget;

class WindowDialogs {
public:
    // What the dialogs ask of the window.
    struct Host {
        QWidget* Parent = nullptr;                                  // the dialogs' window
        std::function<void(unsigned)> Redraw;                       // asks for a drawing
        std::function<void(const std::function<void()>&)> Guarded;  // runs a step; no exception gets out
        std::function<void()> MotionChanged;                        // a motion of Q or P started or ended
        std::function<void()> FigureChanged;                        // a figure applied: the controls follow
        std::function<void(const QString&)> OpenExample;            // a link of the help to an example
    };

    WindowDialogs(Model& model, Host host) : model_(model), host_(std::move(host)) {}

    // The non-modal dialog of the values of Q and P.
    void OpenParameters();
    ParameterDialog* ParameterWindow() const { return parameters_; }
    // The non-modal editor of a figure of one's own (it keeps the figure being edited when
    // it is closed).
    void OpenFigureEditor();
    FigureEditor* FigureEditorWindow() const { return figureEditor_; }
    // The dialog that types the point's value (window-modal, not blocking): a value read
    // from it becomes the point exactly.
    void EnterPoint();
    void OpenHelp();
    // The open dialogs show the model's state (after undo, a lesson, a tick of a motion).
    void Refresh();
    void RefreshParameters();
    // The parameters' paths of an opened lesson, ready to start again.
    void ShowPaths();
    // The window closes.
    void Close();

private:
    Model& model_;
    Host host_;
    ParameterDialog* parameters_ = nullptr;
    FigureEditor* figureEditor_ = nullptr;
};
