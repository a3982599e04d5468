// Lessons in the window: saved and opened through the entry points the actions call
// (their file dialogs left out), the controls and pictures they give back, the title,
// the recent list, bad files, and the file named on the command line.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "lesson.h"
#include "parameterdialog.h"
#include "startup.h"
#include "windowtest.h"
#include "zedivuro.h"

namespace {

const QString Title = QStringLiteral("Vudodore Abbildungen");

class LessonWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QSettings(QStringLiteral("Vudodore"), QStringLiteral("Abbildungen")).clear();
        w = Open();
    }
    void TearDown() override { w.reset(); }

    static std::unique_ptr<Tfsortier> Open() { return windowtest::ShownWindow(); }
    static void Settle(const Tfsortier& window) { windowtest::Settle(window); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString Write(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QString WriteLessonText(const QString& name, const Document& lesson) const {
        return Write(name, QByteArray::fromStdString(WriteLesson(lesson)));
    }
    static Document Now(const Tfsortier& window) { return windowtest::DocumentOf(window); }

    QTemporaryDir dir_;
    std::unique_ptr<Tfsortier> w;
};

// Changed through the controls, saved under a name with an umlaut and no suffix, and
// opened in a second window: the same state, the same controls and the same pictures.
TEST_F(LessonWindow, SavedAndOpenedInAnotherWindowGivesTheSameControlsAndPictures) {
    EXPECT_EQ(w->windowTitle(), Title);
    w->E18->setText(QStringLiteral("Z^2+Q"));
    w->RB5->click();
    w->Rx13->setValue(9);
    w->CL1->item(2)->setCheckState(Qt::Checked);  // rays
    w->CL1->item(1)->setCheckState(Qt::Unchecked);  // axes
    w->RG2Items->button(2)->click();
    w->Actions().Readout->trigger();
    w->Actions().CommandAction("view.lineWidth2")->trigger();
    w->Actions().ZoomIn->trigger();
    w->State().SetQ({0.25L, -0.5L});
    w->State().SetExactPoint({1.0L / 3, 0.5L});
    w->D24->click();
    Settle(*w);

    ASSERT_TRUE(w->Lessons().SaveFile(Path(QStringLiteral("Übung"))));
    const QString saved = Path(QStringLiteral("Übung.vabb"));
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(w->Lessons().Path(), saved);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Übung.vabb – ") + Title);

    std::unique_ptr<Tfsortier> other = Open();
    ASSERT_TRUE(windowtest::OpenLesson(*other, saved));
    EXPECT_TRUE(SameLesson(Now(*other), Now(*w)));
    EXPECT_EQ(other->E18->text(), QStringLiteral("Z^2+Q"));
    EXPECT_TRUE(other->RB5->isChecked());
    EXPECT_FALSE(other->RB4->isChecked());
    EXPECT_EQ(other->Rx13->value(), 9);
    EXPECT_EQ(other->CL1->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(other->CL1->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(other->CL1->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(other->RG2Items->checkedId(), 2);
    EXPECT_TRUE(other->Actions().Readout->isChecked());
    EXPECT_TRUE(other->Actions().CommandAction("view.lineWidth2")->isChecked());
    EXPECT_FALSE(other->Timer5->isActive());
    EXPECT_EQ(other->PB12->Picture(), w->PB12->Picture());
    EXPECT_EQ(other->PB13->Picture(), w->PB13->Picture());
    EXPECT_EQ(other->MessageLines(), w->MessageLines());
    EXPECT_EQ(other->windowTitle(), QStringLiteral("Übung.vabb – ") + Title);

    // The controls answer as before: a new dx is drawn from the opened state.
    other->Rx13->setValue(3);
    EXPECT_EQ(other->State().Settings().Dx, 3);
    EXPECT_EQ(other->State().Settings().Formula, "Z^2+Q");
}

// Ctrl+S saves to the open lesson's file without asking; a name with a suffix keeps it.
TEST_F(LessonWindow, SaveWritesToTheOpenLessonAndANamedSuffixStays) {
    ASSERT_TRUE(w->Lessons().SaveFile(Path(QStringLiteral("stunde.v1"))));
    EXPECT_EQ(w->Lessons().Path(), Path(QStringLiteral("stunde.v1")));
    w->Rx13->setValue(12);
    w->Actions().SaveLesson->trigger();  // no dialog: the lesson has a file
    const LessonResult read = ReadLessonFile(QFile::encodeName(w->Lessons().Path()).toStdString());
    ASSERT_TRUE(read) << read.Message;
    EXPECT_EQ(read.Value->Dx, 12);
}

// A file that is no lesson, a lesson the window cannot show and a missing file each give
// their message in the box and leave the state, title and recent list as they were.
TEST_F(LessonWindow, ABadFileIsToldAndChangesNothing) {
    ASSERT_TRUE(w->Lessons().SaveFile(Path(QStringLiteral("gut.vabb"))));
    w->Rx13->setValue(8);
    Settle(*w);
    const Document before = Now(*w);
    const QImage picture = w->PB13->Picture();
    const QStringList recent = w->Lessons().Recent();
    const QString title = w->windowTitle();

    Document zoomedZ;
    zoomedZ.Formula = "EXP(Z)";
    zoomedZ.ZZoom = 2 * Model::ZZoomMax;  // beyond what the Z view zooms
    const struct {
        QString Path;
        QString Says;
    } cases[] = {
        {Write(QStringLiteral("kaputt.vabb"), "{\"format\": "), QStringLiteral("JSON")},
        {Write(QStringLiteral("fremd.vabb"), "{\"format\": \"bild\", \"version\": 1}"), QStringLiteral("format")},
        {WriteLessonText(QStringLiteral("z.vabb"), zoomedZ), QStringLiteral("Z-Ansicht")},
        {Path(QStringLiteral("fehlt.vabb")), QStringLiteral("fehlt.vabb")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        EXPECT_FALSE(w->Lessons().OpenFile(c.Path));
        EXPECT_TRUE(w->FailureText().contains(c.Says)) << w->FailureText().toStdString();
        QCoreApplication::processEvents();  // the box shows from the event loop
        for (QMessageBox* box : w->findChildren<QMessageBox*>())
            if (box->isVisible()) box->close();
        QCoreApplication::processEvents();
        Settle(*w);
        EXPECT_TRUE(SameLesson(Now(*w), before));
        EXPECT_EQ(w->E18->text(), QStringLiteral("SIN(Z)"));
        EXPECT_EQ(w->PB13->Picture(), picture);
        EXPECT_EQ(w->windowTitle(), title);
        EXPECT_EQ(w->Lessons().Recent(), recent);
    }
    // Saving into a folder that does not exist fails the same way.
    EXPECT_FALSE(w->Lessons().SaveFile(Path(QStringLiteral("kein/Ordner.vabb"))));
    EXPECT_FALSE(w->FailureText().isEmpty());
    EXPECT_EQ(w->Lessons().Path(), Path(QStringLiteral("gut.vabb")));
}

// Newest first, each file once, eight at most, kept for the next window; an entry whose
// file is gone is dropped with a message, the others open from the menu.
TEST_F(LessonWindow, TheRecentListKeepsEightAndDropsAMissingFile) {
    EXPECT_FALSE(w->Actions().RecentLessons->isEnabled());
    QStringList paths;
    for (int i = 0; i < 10; ++i) {
        Document lesson;
        lesson.Dx = i + 1;
        paths << WriteLessonText(QStringLiteral("l%1.vabb").arg(i), lesson);
        ASSERT_TRUE(w->Lessons().OpenFile(paths.back()));
    }
    ASSERT_TRUE(w->Lessons().OpenFile(paths[5]));  // again: moves to the top
    const QStringList expected = {paths[5], paths[9], paths[8], paths[7], paths[6], paths[4], paths[3], paths[2]};
    EXPECT_EQ(w->Lessons().Recent(), expected);
    EXPECT_TRUE(w->Actions().RecentLessons->isEnabled());
    ASSERT_EQ(w->Actions().RecentLessons->menu()->actions().size(), 8);
    EXPECT_EQ(w->Actions().RecentLessons->menu()->actions()[0]->text(), QStringLiteral("&1 l5.vabb"));

    std::unique_ptr<Tfsortier> next = Open();
    EXPECT_EQ(next->Lessons().Recent(), expected);
    EXPECT_EQ(next->windowTitle(), Title);  // the list is kept, no lesson is opened
    next->Actions().RecentLessons->menu()->actions()[1]->trigger();  // l9
    EXPECT_EQ(next->State().Settings().Dx, 10);
    EXPECT_EQ(next->Lessons().Path(), paths[9]);

    ASSERT_TRUE(QFile::remove(paths[8]));
    next->Lessons().OpenRecent(paths[8]);
    EXPECT_TRUE(next->FailureText().contains(QStringLiteral("gibt es nicht mehr")));
    EXPECT_FALSE(next->Lessons().Recent().contains(paths[8]));
    EXPECT_EQ(next->Lessons().Recent().size(), 7);
    EXPECT_EQ(next->Actions().RecentLessons->menu()->actions().size(), 7);
    EXPECT_EQ(next->State().Settings().Dx, 10);  // nothing else changed
}

// A lesson whose simulation runs starts the timer; the default lesson brings back the
// start picture.
TEST_F(LessonWindow, ARunningSimulationRunsAndTheDefaultLessonIsTheStartPicture) {
    const QImage z = w->PB12->Picture(), wv = w->PB13->Picture();
    Document running;
    running.Simulating = true;
    running.SimulationMotion = Motion::Senkrecht;
    ASSERT_TRUE(w->Lessons().OpenFile(WriteLessonText(QStringLiteral("lauf.vabb"), running)));
    EXPECT_TRUE(w->Timer5->isActive());
    EXPECT_EQ(w->D25->text(), QStringLiteral("Abbruch"));
    EXPECT_EQ(w->RG2Items->checkedId(), 1);

    Document none;
    none.SimulationMotion = Motion::None;
    ASSERT_TRUE(w->Lessons().OpenFile(WriteLessonText(QStringLiteral("still.vabb"), none)));
    EXPECT_FALSE(w->Timer5->isActive());
    EXPECT_EQ(w->D25->text(), QStringLiteral("Simulation"));
    EXPECT_EQ(w->RG2Items->checkedId(), -1);

    ASSERT_TRUE(w->Lessons().OpenFile(WriteLessonText(QStringLiteral("start.vabb"), Document{})));
    Settle(*w);
    EXPECT_EQ(w->PB12->Picture(), z);
    EXPECT_EQ(w->PB13->Picture(), wv);
}

// A lesson's paths of Q and P: a running one keeps the timer going, and the dialog's path
// fields show both, in a dialog opened afterwards and in one already open.
TEST_F(LessonWindow, ALessonsPathsRunAndFillTheParameterDialog) {
    Document lesson;
    lesson.Formula = "Z+Q";
    lesson.QPath = DocumentPath{};
    lesson.QPath->Path.Shape = PathShape::Segment;
    lesson.QPath->Path.From = {0.5L, -1};
    lesson.QPath->Path.To = {2, 0.25L};
    lesson.QPath->Path.Speed = 1.5;
    lesson.QPath->Running = true;
    lesson.QPath->Ticks = 10;
    lesson.PPath = DocumentPath{};
    lesson.PPath->Path.Centre = {0, 0.5L};
    lesson.PPath->Path.Radius = 0.75L;
    ASSERT_TRUE(w->Lessons().OpenFile(WriteLessonText(QStringLiteral("bahn.vabb"), lesson)));
    EXPECT_TRUE(w->Timer5->isActive());
    EXPECT_TRUE(w->State().Animation(Parameter::Q).Running());

    w->Actions().Parameters->trigger();
    ParameterDialog* dialog = w->Dialogs().ParameterWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Q.Shape->currentIndex(), 1);
    EXPECT_EQ(dialog->Q.From->text(), QStringLiteral("0,5-1*I"));
    EXPECT_EQ(dialog->Q.To->text(), QStringLiteral("2+0,25*I"));
    EXPECT_DOUBLE_EQ(dialog->Q.Speed->value(), 1.5);
    EXPECT_EQ(dialog->Q.StartStop->text(), QStringLiteral("Stopp"));
    EXPECT_EQ(dialog->P.Shape->currentIndex(), 0);
    EXPECT_EQ(dialog->P.Centre->text(), QStringLiteral("0,5*I"));
    EXPECT_EQ(dialog->P.Radius->text(), QStringLiteral("0,75"));
    EXPECT_EQ(dialog->P.StartStop->text(), QStringLiteral("Start"));

    // Opened with the dialog open: the new path shows, and without paths nothing runs.
    Document circle;
    circle.QPath = DocumentPath{};
    circle.QPath->Path.Radius = 0.125L;
    circle.QPath->Running = true;
    ASSERT_TRUE(w->Lessons().OpenFile(WriteLessonText(QStringLiteral("kreis.vabb"), circle)));
    EXPECT_EQ(dialog->Q.Shape->currentIndex(), 0);
    EXPECT_EQ(dialog->Q.Radius->text(), QStringLiteral("0,125"));
    ASSERT_TRUE(w->Lessons().OpenFile(WriteLessonText(QStringLiteral("ohne.vabb"), Document{})));
    EXPECT_FALSE(w->State().Animating());
    EXPECT_FALSE(w->Timer5->isActive());
    EXPECT_EQ(dialog->Q.StartStop->text(), QStringLiteral("Start"));
}

// The command line: the first argument, a file: URL as its path; as main does it, the
// file opens over the start state.
TEST_F(LessonWindow, TheFileOnTheCommandLineOpensAtStart) {
    EXPECT_EQ(LessonArgument({QStringLiteral("rarerovi")}), QString());
    EXPECT_EQ(LessonArgument({QStringLiteral("rarerovi"), QStringLiteral("/tmp/a b.vabb")}),
              QStringLiteral("/tmp/a b.vabb"));
    EXPECT_EQ(LessonArgument({QStringLiteral("rarerovi"), QStringLiteral("file:///tmp/%C3%BC.vabb")}),
              QStringLiteral("/tmp/ü.vabb"));

    Document lesson;
    lesson.Formula = "EXP(Z)";
    lesson.Zoom = 4;
    const QString file = WriteLessonText(QStringLiteral("start.vabb"), lesson);
    Tfsortier window;
    window.show();  // the start state, set when the window is shown
    ASSERT_TRUE(windowtest::OpenLesson(window, LessonArgument({QStringLiteral("rarerovi"), file})));
    EXPECT_EQ(window.State().Settings().Zoom, 4);
    EXPECT_EQ(window.E18->text(), QStringLiteral("EXP(Z)"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("start.vabb – ") + Title);
}

}  // namespace

int main(int argc, char** argv) { return windowtest::RunWindowTests(argc, argv); }
