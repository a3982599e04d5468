// The window's controls: made under the window's short names, where they are, their tab
// order, how the views share the width, and the settings they show. The menu bar and the
// panels beneath it follow the window's size.
#pragma once

#include <QObject>

#include <functional>

#include "model.h"
#include "simulation.h"

class QEvent;
class Tfsortier;

class WindowLayout : public QObject {
public:
    // Makes the window's controls (its panels, fields, buttons, views and Timer5), Rx13
    // showing `dx`.
    WindowLayout(Tfsortier& window, int dx);

    // From now on the menu bar and the panels follow the window's size (its actions are made).
    void FollowWindow();
    void SetTabOrder();
    // The menu bar across the top, the panels beneath it: they keep the client area's size.
    void Place();
    // P46's width split between the views and the bottom panels.
    void SplitViews();
    // The formula field, the figure, dx and the three options as the settings have them.
    // Quiet: the controls' signals would make steps of their own.
    void ShowSettings(const ViewSettings& settings);
    // The formula field, the figures, the three options and dx change the model's settings,
    // each change guarded and drawn as the model answers.
    void ConnectSettings(Model& model, const std::function<void(const std::function<void()>&)>& guarded,
                         const std::function<void(unsigned)>& redraw);
    // The direction of the simulation an opened lesson has; none chosen for none.
    void ShowMotion(Motion motion);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Tfsortier& window_;
};
