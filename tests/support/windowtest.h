// What the window's tests share: a window shown and settled, the event loop turned until
// every drawing asked for is made, a lesson opened in it, the document it would save, an
// example lesson's file, and the main that keeps the recent list in a folder of the
// test's own. Header only; a test that includes it defines ABB_SOURCE_DIR.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

#include "lesson.h"
#include "zedivuro.h"

namespace windowtest {

// Lets the event loop turn until every drawing asked for is made.
inline void Settle(const Tfsortier& window) {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.Settled(); }, 60000));
}

// A window shown (and made the active one, for keys), at its start state, settled.
inline std::unique_ptr<Tfsortier> ShownWindow(bool active = false) {
    auto window = std::make_unique<Tfsortier>();
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    if (active) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    Settle(*window);
    return window;
}

// Opens a lesson file through the entry point the action calls and lets it draw; false
// when the window refused it.
inline bool OpenLesson(Tfsortier& window, const QString& path) {
    const bool opened = window.Lessons().OpenFile(path);
    Settle(window);
    return opened;
}

// The window's document as a lesson saves it, with its direction of the simulation.
inline Document DocumentOf(const Tfsortier& window) {
    return window.State().LessonOf(static_cast<Motion>(window.RG2Items->checkedId()));
}

// An example lesson of data/examples: its path, and its bytes.
inline QString ExamplePath(const char* file) {
    return QStringLiteral(ABB_SOURCE_DIR "/data/examples/") + QString::fromLatin1(file);
}
inline std::string ExampleBytes(const char* file) {
    QFile f(ExamplePath(file));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
    return f.readAll().toStdString();
}

// The tests' main: the recent list goes to a folder of the test's own, not the user's
// settings.
inline int RunWindowTests(int argc, char** argv) {
    QApplication application(argc, argv);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace windowtest
