// The window's commands, made from the command table (view/commands): one action per
// command, in the menu bar, in both views' context menus where the table places it, with
// the table's keys. Every key is registered once, by the table: two registrations of one
// key make Qt call it ambiguous and run neither. Enabled states and ticks follow the model.
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <map>

#include "commands.h"
#include "lineoptions.h"
#include "zedivuro.h"

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QList<QKeySequence> KeysOf(const commands::Command& command) {
    QList<QKeySequence> keys;
    for (std::string_view key : command.KeyList())
        keys << QKeySequence::fromString(FromUtf8(key), QKeySequence::PortableText);
    return keys;
}

}  // namespace

void Tfsortier::CreateActions() {
    using commands::Command;
    // What the window does for each command; the tick of a checkable one is set by the
    // time it runs.
    const auto lineOption = [this](bool LineOptions::*option) {
        return [this, option](bool on) {
            LineOptions lines = model_.Lines();
            lines.*option = on;
            Redraw(model_.SetLineOptions(lines));
        };
    };
    const auto lineWidth = [this](int width) { return [this, width](bool) { Redraw(model_.SetLineWidth(width)); }; };
    const auto call = [this](void (Tfsortier::*handler)()) { return [this, handler](bool) { (this->*handler)(); }; };
    std::map<std::string, std::function<void(bool)>, std::less<>> handlers = {
        {"file.open", call(&Tfsortier::OpenLesson)},
        {"file.save", call(&Tfsortier::SaveLesson)},
        {"file.saveAs", call(&Tfsortier::SaveLessonAs)},
        {"file.savePicture", [this](bool) { export_->SavePicture(); }},
        {"file.copyPicture", [this](bool) { export_->CopyPicture(); }},
        {"edit.undo", call(&Tfsortier::Undo)},
        {"edit.redo", call(&Tfsortier::Redo)},
        {"edit.copyValues", call(&Tfsortier::CopyValues)},
        {"edit.enterPoint", call(&Tfsortier::EnterPoint)},
        {"edit.centrePoint", call(&Tfsortier::CentrePoint)},
        {"view.zoomIn", call(&Tfsortier::S46C)},
        {"view.zoomOut", call(&Tfsortier::S48C)},
        {"view.zoomReset", call(&Tfsortier::S47C)},
        {"view.fit", call(&Tfsortier::FitView)},
        {"view.zZoomIn", [this](bool) { Redraw(model_.ZZoomIn()); }},
        {"view.zZoomOut", [this](bool) { Redraw(model_.ZZoomOut()); }},
        {"view.zZoomReset", [this](bool) { Redraw(model_.ZZoomReset()); }},
        {"view.readout", call(&Tfsortier::ToggleReadout)},
        {"view.fullPrecision", call(&Tfsortier::ToggleFullPrecision)},
        {"view.phase", call(&Tfsortier::TogglePhase)},
        {"view.lineWidth1", lineWidth(1)},
        {"view.lineWidth2", lineWidth(2)},
        {"view.lineWidth3", lineWidth(3)},
        {"view.pieceColours", lineOption(&LineOptions::PieceColours)},
        {"view.splitJumps", lineOption(&LineOptions::SplitJumps)},
        {"view.smoothLines", lineOption(&LineOptions::Smooth)},
        // Full screen, for a projector; leaving it restores a maximised window as it was.
        // The window's state decides, not the tick: the window manager may have ended it.
        {"view.fullScreen",
         [this](bool) {
             const bool on = !(windowState() & Qt::WindowFullScreen);
             setWindowState(on ? windowState() | Qt::WindowFullScreen : windowState() & ~Qt::WindowFullScreen);
         }},
        {"figure.edit", call(&Tfsortier::OpenFigureEditor)},
        {"figure.polyline", [this](bool) { zMouse_->SetPolylineMode(ActPolyline->isChecked()); }},
        {"figure.endPolyline", [this](bool) { zMouse_->EndCurve(); }},
        {"figure.dropPolyline", [this](bool) { zMouse_->Escape(); }},
        {"function.draw", call(&Tfsortier::x1C)},
        {"function.parameters", call(&Tfsortier::OpenParameters)},
        {"help.open", call(&Tfsortier::OpenHelp)},
    };
    for (const Command& command : commands::All()) {
        const std::string_view example = commands::ExampleOf(command);
        if (example.empty()) continue;
        handlers.emplace(std::string(command.Id), [this, id = FromUtf8(example)](bool) {
            if (const QString message = OpenExample(id); !message.isEmpty()) ReportFailure(message);
        });
    }

    recentMenu_ = new QMenu(this);
    recentMenu_->setObjectName(QStringLiteral("RecentLessons"));
    auto* widths = new QActionGroup(this);
    widths->setObjectName(QStringLiteral("LineWidths"));
    for (const Command& command : commands::All()) {
        if (command.What == commands::Kind::ExamplesMenu) continue;  // the menu „Beispiele" itself
        auto* action = new QAction(QString::fromStdString(commands::TextOf(command)), this);
        action->setObjectName(FromUtf8(command.Id));
        action->setShortcuts(KeysOf(command));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcutVisibleInContextMenu(true);
        action->setCheckable(command.Checkable());
        if (command.Checked >= commands::Tick::LineWidth1 && command.Checked <= commands::Tick::LineWidth3)
            widths->addAction(action);
        if (command.What == commands::Kind::RecentLessons) action->setMenu(recentMenu_);
        addAction(action);  // its keys anywhere in the window
        if (const auto handler = handlers.find(command.Id); handler != handlers.end()) {
            wired_ << action->objectName();
            connect(action, &QAction::triggered, this,
                    [this, run = handler->second](bool on) { Guarded([&run, on] { run(on); }); });
        }
        commandActions_.emplace_back(&command, action);
    }

    // The menu bar; „Beispiele" is also a submenu of the context menus.
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    for (const commands::Menu menu : commands::MenuBar) {
        QMenu* shown = MenuBar->addMenu(QString::fromStdString(commands::MenuTitle(menu)));
        shown->setObjectName(QStringLiteral("Menu-") + FromUtf8(commands::MenuId(menu)));
        for (const Command* command : commands::MenuEntries(menu)) {
            if (command)
                shown->addAction(CommandAction(command->Id));
            else
                shown->addSeparator();
        }
        // Opened by the mouse, a menu shows the states as they are now.
        connect(shown, &QMenu::aboutToShow, this, [this] { ShowCommandStates(); });
        if (menu == commands::Menu::Beispiele) ExamplesMenu = shown;
    }
    for (ViewWidget* view : {PB12, PB13}) {
        view->setContextMenuPolicy(Qt::ActionsContextMenu);
        for (const Command* command : commands::ContextEntries()) {
            if (!command) {
                auto* line = new QAction(view);
                line->setSeparator(true);
                view->addAction(line);
            } else if (command->What == commands::Kind::ExamplesMenu) {
                view->addAction(ExamplesMenu->menuAction());
            } else {
                view->addAction(CommandAction(command->Id));
            }
        }
    }

    // The actions the window's code and its tests name.
    ActOpenLesson = CommandAction("file.open");
    ActSaveLesson = CommandAction("file.save");
    ActSaveLessonAs = CommandAction("file.saveAs");
    ActRecentLessons = CommandAction("file.recent");
    ActSave = CommandAction("file.savePicture");
    ActCopy = CommandAction("file.copyPicture");
    ActUndo = CommandAction("edit.undo");
    ActRedo = CommandAction("edit.redo");
    ActCopyValues = CommandAction("edit.copyValues");
    ActPointInput = CommandAction("edit.enterPoint");
    ActCentre = CommandAction("edit.centrePoint");
    ActZoomIn = CommandAction("view.zoomIn");
    ActZoomOut = CommandAction("view.zoomOut");
    ActZoomReset = CommandAction("view.zoomReset");
    ActFit = CommandAction("view.fit");
    ActZZoomIn = CommandAction("view.zZoomIn");
    ActZZoomOut = CommandAction("view.zZoomOut");
    ActZZoomReset = CommandAction("view.zZoomReset");
    ActReadout = CommandAction("view.readout");
    ActFullPrecision = CommandAction("view.fullPrecision");
    ActPhase = CommandAction("view.phase");
    ActPieceColours = CommandAction("view.pieceColours");
    ActSplitJumps = CommandAction("view.splitJumps");
    ActSmoothLines = CommandAction("view.smoothLines");
    ActFigureEditor = CommandAction("figure.edit");
    ActPolyline = CommandAction("figure.polyline");
    ActEndCurve = CommandAction("figure.endPolyline");
    ActCancelCurve = CommandAction("figure.dropPolyline");
    M5 = CommandAction("function.draw");
    ActParameters = CommandAction("function.parameters");
    ActHelp = CommandAction("help.open");
    FillRecentMenu();
    ShowCommandStates();
}

QAction* Tfsortier::CommandAction(std::string_view id) const {
    for (const auto& [command, action] : commandActions_)
        if (command->Id == id) return action;
    return nullptr;
}

int Tfsortier::MenuBarHeight() const {
    if (!MenuBar || MenuBar->isNativeMenuBar()) return 0;
    return MenuBar->sizeHint().height();
}

// setChecked does not trigger: the model is not told again.
void Tfsortier::ShowCommandStates() {
    commands::FrontState front;
    front.RecentLessons = recentMenu_ && !recentMenu_->isEmpty();
    front.FullScreen = (windowState() & Qt::WindowFullScreen) != 0;
    for (const auto& [command, action] : commandActions_) {
        action->setEnabled(commands::IsEnabled(*command, model_, front));
        if (!command->Checkable()) continue;
        const bool on = commands::IsChecked(*command, model_, front);
        if (action->isChecked() != on) action->setChecked(on);
    }
}

// A key reaches the shortcuts after this: the states are brought up to the model first,
// so that a key finds its command on when the model has changed in between.
bool Tfsortier::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) ShowCommandStates();
    return QWidget::event(event);
}
