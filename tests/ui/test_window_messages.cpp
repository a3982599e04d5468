// The window's messages and exports: an export runs off the window's thread and a close
// cancels it, and every message the window shows goes through its one box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "zedivuro.h"

namespace {

constexpr char OverflowingFormula[] = "10^400";  // constant beyond the double range

// "Z+Z+...+Z", 32,767 characters, the longest formula the field takes.
std::string LongestSum() {
    std::string f = "Z";
    while (f.size() + 2 <= 32767) f += "+Z";
    return f;
}

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        w = std::make_unique<Tfsortier>();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QCoreApplication::processEvents();
    }
    void TearDown() override { w.reset(); }
    // Lets the event loop turn until every drawing asked for is made.
    void Settle() const {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitFor([this] { return w->Settled(); }, 60000));
    }

    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QStringList Entries() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    QList<QMessageBox*> VisibleBoxes() const {
        QList<QMessageBox*> open;
        for (QMessageBox* box : w->findChildren<QMessageBox*>())
            if (box->isVisible()) open << box;
        return open;
    }
    // Lets the window's thread run until the export under way has ended and reported.
    bool AwaitExport() {
        return QTest::qWaitFor([this] { return !w->Export().Runner().Busy(); }, 60000);
    }
    // Holds the worker at its first pause (after `skip` more) until released or cancelled.
    void HoldExport(int skip = 0) {
        ExportRunner* runner = &w->Export().Runner();
        runner->SetPaceHook([this, runner, skip]() mutable {
            if (skip-- > 0) return;
            held_ = true;
            while (!release_ && !runner->CancelRequested()) std::this_thread::yield();
        });
    }
    void AwaitHeld() {
        while (!held_) std::this_thread::yield();
    }

    QTemporaryDir dir_;
    std::atomic<bool> held_{false};
    std::atomic<bool> release_{false};
    std::unique_ptr<Tfsortier> w;
};

// While the worker draws the SVG the window's thread handles events and draws; the
// result comes back through its event loop. A second export meanwhile is refused.
TEST_F(MessagesTest, ExportRunsOffTheWindowsThread) {
    w->E18->setText(QStringLiteral("Z"));
    w->Rx13->setValue(25);
    Settle();
    HoldExport();
    const QString svg = Path("w.svg");
    w->Export().StartExport(svg, ExportPart::WView, ExportFormat::Svg);
    AwaitHeld();

    bool handled = false;
    QTimer::singleShot(0, w.get(), [&] { handled = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(handled);
    const int drawn = w->PB13->PictureCount();
    QTest::mouseClick(w->D24, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->Settled() && w->PB13->PictureCount() > drawn; }, 60000));
    EXPECT_TRUE(w->Export().Runner().Busy());
    EXPECT_FALSE(QFile::exists(svg));

    w->Export().StartExport(Path("second.svg"), ExportPart::WView, ExportFormat::Svg);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->FailureText().contains(QStringLiteral("noch gespeichert"))) << w->FailureText().toStdString();

    release_ = true;
    ASSERT_TRUE(AwaitExport());
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_GT(file.readAll().count("<polyline"), 37);
    EXPECT_EQ(w->FailuresShown(), 1);  // only the refusal
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("w.svg")});
}

// A close during the export of the longest formula cancels it at once: the worker is
// joined when close() returns, nothing is written, nothing is reported.
TEST_F(MessagesTest, CloseCancelsTheExportAndLeavesNoFile) {
    {
        const QSignalBlocker quiet(w->Rx13);
        w->Rx13->setValue(1);
    }
    w->E18->setText(QString::fromLatin1(LongestSum()));
    Settle();
    HoldExport(10);  // well inside the mapping of the W view's samples
    w->Export().StartExport(Path("long.svg"), ExportPart::Both, ExportFormat::Svg);
    AwaitHeld();
    w->close();
    EXPECT_FALSE(w->Export().Runner().Busy());
    QCoreApplication::processEvents();
    EXPECT_EQ(Entries(), QStringList());
    EXPECT_EQ(w->FailuresShown(), 0);
}

// With a failure's box open, the failures of two exports wait and open one after the
// other as each box is closed; the same message again is not repeated.
TEST_F(MessagesTest, OneBoxAtATime) {
    w->E18->setText(QString::fromLatin1(OverflowingFormula));
    w->D24C();
    Settle();
    QCoreApplication::processEvents();
    ASSERT_EQ(w->FailuresShown(), 1);
    const QString drawing = w->FailureText();

    for (int i = 0; i < 2; ++i) {  // the same failure twice
        w->Export().StartExport(Path("w.svg"), ExportPart::WView, ExportFormat::Svg);
        ASSERT_TRUE(AwaitExport());
    }
    w->Export().StartExport(Path("nope/both.png"), ExportPart::Both, ExportFormat::Png);
    ASSERT_TRUE(AwaitExport());
    QCoreApplication::processEvents();
    EXPECT_EQ(VisibleBoxes().size(), 1);
    EXPECT_EQ(w->FailuresShown(), 1);
    EXPECT_EQ(w->FailureText(), drawing);

    const QString expected[] = {QStringLiteral("Die Zeichnung brach ab: Gleitkommaüberlauf."),
                                QStringLiteral("gibt es nicht")};
    for (const QString& text : expected) {
        ASSERT_EQ(VisibleBoxes().size(), 1);
        VisibleBoxes().front()->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return VisibleBoxes().size() == 1; }, 10000)) << text.toStdString();
        EXPECT_TRUE(w->FailureText().startsWith(QStringLiteral("Das Bild konnte nicht gespeichert werden: ")));
        EXPECT_TRUE(w->FailureText().contains(text)) << w->FailureText().toStdString();
    }
    VisibleBoxes().front()->close();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(VisibleBoxes().isEmpty());
    EXPECT_EQ(w->FailuresShown(), 3);
    EXPECT_EQ(Entries(), QStringList());
}

// The export dialog: "bild.svg" typed with a PNG filter saves an SVG; a PNG at 2x with
// the readout is twice the screen's width and taller; "bild.jpg" is refused with a
// message and saves nothing; the size and the option stay chosen for the next time.
TEST_F(MessagesTest, TheExportDialogTakesTheSuffixAndTheOptions) {
    Settle();
    const auto save = [this](const char* name, int size, bool extras, int* sizeShown = nullptr) {
        QTimer::singleShot(0, w.get(), [=, this] {
            auto* dialog = w->findChild<QFileDialog*>(QStringLiteral("ExportDialog"));
            ASSERT_NE(dialog, nullptr);
            auto* sizes = dialog->findChild<QComboBox*>(QStringLiteral("ExportSize"));
            auto* option = dialog->findChild<QCheckBox*>(QStringLiteral("ExportExtras"));
            ASSERT_NE(sizes, nullptr);
            ASSERT_NE(option, nullptr);
            if (sizeShown) *sizeShown = sizes->currentIndex();
            sizes->setCurrentIndex(size);
            option->setChecked(extras);
            dialog->selectNameFilter(dialog->nameFilters().front());  // both views as PNG
            dialog->selectFile(Path(name));
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept is protected
        });
        w->Export().SavePicture();
        ASSERT_TRUE(AwaitExport());
        QCoreApplication::processEvents();
    };
    save("bild.svg", 0, false);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("bild.svg")});
    QFile svg(Path("bild.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));

    w->Actions().Readout->trigger();
    Settle();
    save("zwei", 1, true);
    const QImage twice(Path("zwei.png"));
    ASSERT_FALSE(twice.isNull());
    EXPECT_EQ(twice.width(), 2 * 1008);
    EXPECT_EQ(twice.height(), 2 * 624);  // the readout lies on the W view; no band to add
    int grey = 0;  // the readout's border, in the W view's top left corner as on screen
    for (int y = 2; y < 2 * 150; ++y)
        for (int x = 2 * 505; x < 2 * (505 + 251); ++x) grey += (twice.pixel(x, y) & 0xFFFFFF) == 0x808080;
    EXPECT_GT(grey, 100);

    // The band goes beneath the views, in its lines as shown.
    w->E18->setText(QStringLiteral("Z + 1"));
    w->D24C();
    Settle();
    ASSERT_FALSE(w->MessageLines().isEmpty());
    QString error;
    ASSERT_TRUE(w->Export().ExportTo(Path("band.png"), ExportPart::Both, ExportFormat::Png, &error, {1, true}))
        << error.toStdString();
    EXPECT_GT(QImage(Path("band.png")).height(), 624 + 10);
    ASSERT_TRUE(w->Export().ExportTo(Path("band.svg"), ExportPart::Both, ExportFormat::Svg, &error, {4, true}))
        << error.toStdString();
    QFile bandSvg(Path("band.svg"));
    ASSERT_TRUE(bandSvg.open(QIODevice::ReadOnly));
    const QString document = QString::fromUtf8(bandSvg.readAll());
    EXPECT_TRUE(document.contains(QStringLiteral("width=\"1008\"")));  // SVG stays at the screen's size
    for (const QString& line : w->MessageLines())
        for (const QString& word : line.split(QLatin1Char(' ')))
            EXPECT_TRUE(document.contains(word.toHtmlEscaped())) << word.toStdString();
    QFile::remove(Path("band.png"));
    QFile::remove(Path("band.svg"));

    int sizeShown = -1;
    save("bild.jpg", 0, false, &sizeShown);
    EXPECT_EQ(sizeShown, 1);
    EXPECT_EQ(w->FailuresShown(), 1);
    EXPECT_TRUE(w->FailureText().contains(QStringLiteral(".jpg"))) << w->FailureText().toStdString();
    EXPECT_EQ(Entries().size(), 2);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
