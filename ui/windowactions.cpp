// The window's commands from the command table. Every key is registered once, by the
// table: two registrations of one key make Qt call it ambiguous and run neither.
#include "windowactions.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <functional>
#include <map>

#include "commands.h"
#include "viewwidget.h"
#include "windowdialogs.h"
#include "windowexport.h"
#include "windowlessons.h"
#include "windowzview.h"

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QList<QKeySequence> KeysOf(const commands::Command& command) {
    QList<QKeySequence> keys;
    for (std::string_view key : command.KeyList())
        keys << QKeySequence::fromString(FromUtf8(key), QKeySequence::PortableText);
    return keys;
}

}  // namespace

WindowActions::WindowActions(Model& model, Host host) : model_(model), host_(std::move(host)) {
    using commands::Command;
    QWidget* const window = host_.Window;
    // What the window does for each command; the tick of a checkable one is set by the
    // time it runs.
    std::map<std::string, std::function<void(bool)>, std::less<>> handlers = {
        {"file.open", [this](bool) { host_.Lessons->Open(); }},
        {"file.save", [this](bool) { host_.Lessons->Save(); }},
        {"file.saveAs", [this](bool) { host_.Lessons->SaveAs(); }},
        {"file.savePicture", [this](bool) { host_.Export->SavePicture(); }},
        {"file.copyPicture", [this](bool) { host_.Export->CopyPicture(); }},
        // The text comes from the model; the clipboard only carries it.
        {"edit.copyValues", [this](bool) { QGuiApplication::clipboard()->setText(QString::fromStdString(model_.ValuesText())); }},
        {"edit.enterPoint", [this](bool) { host_.Dialogs->EnterPoint(); }},
        // Full screen, for a projector; leaving it restores a maximised window as it was.
        // The window's state decides, not the tick: the window manager may have ended it.
        {"view.fullScreen",
         [window](bool) {
             const bool on = !(window->windowState() & Qt::WindowFullScreen);
             window->setWindowState(on ? window->windowState() | Qt::WindowFullScreen
                                       : window->windowState() & ~Qt::WindowFullScreen);
         }},
        {"figure.edit", [this](bool) { host_.Dialogs->OpenFigureEditor(); }},
        {"figure.polyline", [this](bool on) { host_.ZInput->SetPolylineMode(on); }},
        {"figure.endPolyline", [this](bool) { host_.ZInput->EndCurve(); }},
        {"figure.dropPolyline", [this](bool) { host_.ZInput->Escape(); }},
        {"function.draw", [this](bool) { host_.Draw(); }},
        {"function.parameters", [this](bool) { host_.Dialogs->OpenParameters(); }},
        {"help.open", [this](bool) { host_.Dialogs->OpenHelp(); }},
    };
    // The commands that only change the model are carried out by the table, as on the page;
    // the controls and ticks then show the model as it is (after undo, say).
    for (const Command& command : commands::All()) {
        if (!commands::RunsOnModel(command)) continue;
        handlers.emplace(std::string(command.Id), [this, &command](bool) {
            Step(commands::Perform(command, model_).value_or(RedrawNone));
            ShowStates();
        });
    }
    for (const Command& command : commands::All()) {
        const std::string_view example = commands::ExampleOf(command);
        if (example.empty()) continue;
        handlers.emplace(std::string(command.Id), [this, id = FromUtf8(example)](bool) {
            if (const QString message = host_.Lessons->OpenExample(id); !message.isEmpty()) host_.Report(message);
        });
    }

    recentMenu_ = new QMenu(window);
    recentMenu_->setObjectName(QStringLiteral("RecentLessons"));
    auto* widths = new QActionGroup(window);
    widths->setObjectName(QStringLiteral("LineWidths"));
    for (const Command& command : commands::All()) {
        if (command.What == commands::Kind::ExamplesMenu) continue;  // the menu „Beispiele" itself
        auto* action = new QAction(QString::fromStdString(commands::TextOf(command)), window);
        action->setObjectName(FromUtf8(command.Id));
        action->setShortcuts(KeysOf(command));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcutVisibleInContextMenu(true);
        action->setCheckable(command.Checkable());
        if (command.Checked >= commands::Tick::LineWidth1 && command.Checked <= commands::Tick::LineWidth3)
            widths->addAction(action);
        if (command.What == commands::Kind::RecentLessons) action->setMenu(recentMenu_);
        window->addAction(action);  // its keys anywhere in the window
        if (const auto handler = handlers.find(command.Id); handler != handlers.end()) {
            wired_ << action->objectName();
            QObject::connect(action, &QAction::triggered, window,
                             [this, run = handler->second](bool on) { host_.Guarded([&run, on] { run(on); }); });
        }
        commandActions_.emplace_back(&command, action);
    }

    // The menu bar; „Beispiele" is also a submenu of the context menus.
    MenuBar = new QMenuBar(window);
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
        QObject::connect(shown, &QMenu::aboutToShow, window, [this] { ShowStates(); });
        if (menu == commands::Menu::Beispiele) ExamplesMenu = shown;
    }
    for (ViewWidget* view : {host_.ZView, host_.WView}) {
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
    OpenLesson = CommandAction("file.open");
    SaveLesson = CommandAction("file.save");
    SaveLessonAs = CommandAction("file.saveAs");
    RecentLessons = CommandAction("file.recent");
    Save = CommandAction("file.savePicture");
    Copy = CommandAction("file.copyPicture");
    Undo = CommandAction("edit.undo");
    Redo = CommandAction("edit.redo");
    CopyValues = CommandAction("edit.copyValues");
    PointInput = CommandAction("edit.enterPoint");
    Centre = CommandAction("edit.centrePoint");
    ZoomIn = CommandAction("view.zoomIn");
    ZoomOut = CommandAction("view.zoomOut");
    ZoomReset = CommandAction("view.zoomReset");
    Fit = CommandAction("view.fit");
    ZZoomIn = CommandAction("view.zZoomIn");
    ZZoomOut = CommandAction("view.zZoomOut");
    ZZoomReset = CommandAction("view.zZoomReset");
    Readout = CommandAction("view.readout");
    FullPrecision = CommandAction("view.fullPrecision");
    Phase = CommandAction("view.phase");
    PieceColours = CommandAction("view.pieceColours");
    SplitJumps = CommandAction("view.splitJumps");
    SmoothLines = CommandAction("view.smoothLines");
    FigureEditor = CommandAction("figure.edit");
    Polyline = CommandAction("figure.polyline");
    EndCurve = CommandAction("figure.endPolyline");
    CancelCurve = CommandAction("figure.dropPolyline");
    Parameters = CommandAction("function.parameters");
    Help = CommandAction("help.open");
    FillRecentMenu();
    ShowStates();
}

QAction* WindowActions::CommandAction(std::string_view id) const {
    for (const auto& [command, action] : commandActions_)
        if (command->Id == id) return action;
    return nullptr;
}

int WindowActions::MenuBarHeight() const {
    if (!MenuBar || MenuBar->isNativeMenuBar()) return 0;
    return MenuBar->sizeHint().height();
}

void WindowActions::Step(unsigned views) {
    host_.Redraw(views);
    host_.ShowControls();
    host_.ZInput->ShowCurveState();
}

// setChecked does not trigger: the model is not told again.
void WindowActions::ShowStates() {
    commands::FrontState front;
    front.RecentLessons = recentMenu_ && !recentMenu_->isEmpty();
    front.FullScreen = (host_.Window->windowState() & Qt::WindowFullScreen) != 0;
    for (const auto& [command, action] : commandActions_) {
        action->setEnabled(commands::IsEnabled(*command, model_, front));
        if (!command->Checkable()) continue;
        const bool on = commands::IsChecked(*command, model_, front);
        if (action->isChecked() != on) action->setChecked(on);
    }
}

// Numbered entries with the file's name; the full path shows as the tip.
void WindowActions::FillRecentMenu() {
    recentMenu_->clear();
    const QStringList recent = host_.Lessons->Recent();
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        QString name = QFileInfo(path).fileName();
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entry = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        entry->setToolTip(QDir::toNativeSeparators(path));
        entry->setStatusTip(entry->toolTip());
        QObject::connect(entry, &QAction::triggered, host_.Window,
                         [this, path] { host_.Guarded([this, path] { host_.Lessons->OpenRecent(path); }); });
    }
    recentMenu_->setToolTipsVisible(true);
    ShowStates();  // „Zuletzt geöffnet" is off while the list is empty
}
