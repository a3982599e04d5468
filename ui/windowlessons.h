// Lessons in the window: open, save and save as, the recent list, the title, and the
// examples „Beispiele". The file itself is read and written by the Qt-free lesson code;
// this turns paths into file names, hands the window what it opened and tells what went
// wrong. Given the model and what it asks of the window.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

#include "model.h"

class QWidget;

class WindowLessons {
public:
    // What the lessons ask of the window.
    struct Host {
        QWidget* Parent = nullptr;                                  // of the dialogs and boxes; its title names the lesson
        std::function<void(const LessonOpened&)> ShowOpened;        // the controls and views after an opening
        std::function<Motion()> SimulationMotion;                   // the direction chosen, saved with the lesson
        std::function<void(const std::function<void()>&)> Guarded;  // runs a step; no exception gets out
        std::function<void(const QString&)> Tell;                   // a message in a box
        std::function<void()> RecentChanged;                        // the recent list is not what it was
    };

    WindowLessons(Model& model, Host host) : model_(model), host_(std::move(host)) {}

    // The three commands ask for a file in a dialog and then call the entry points below,
    // which take a path (and which the tests call directly).
    void Open();
    void Save();  // to the open lesson's file; the first time it asks for a name
    void SaveAs();
    // Opens a lesson file: the window shows it, its name is in the title and heads the
    // recent list. A file that is no lesson, or one this program cannot show, gives its
    // message in a box and changes nothing. Raises nothing.
    bool OpenFile(const QString& path);
    // Saves the whole state to `path`, .vabb added to a name without suffix, and makes it
    // the open lesson; a failure gives its message in a box. Raises nothing.
    bool SaveFile(const QString& path);
    // The open lesson's file; empty until one was opened or saved.
    QString Path() const { return path_; }
    // The recent list, newest first, as kept in the settings.
    QStringList Recent() const;
    // Opens an entry of the recent list; one whose file is gone is dropped with a message.
    void OpenRecent(const QString& path);
    static constexpr int MaxRecent = 8;
    // Opens the example of this id (view/examples.h) from the lesson files built in; the
    // message why not (an unknown id), empty when it opened.
    QString OpenExample(const QString& id);

private:
    // The lesson at `path` is now the open one: title and recent list.
    void Adopt(const QString& path);
    void SetRecent(const QStringList& paths);

    Model& model_;
    Host host_;
    QString path_;
};
