// The window at other sizes and device pixel ratios, and its keys: how the views share
// a resized window, how often they draw, full screen, line widths, every shortcut with
// the formula field focused, and Qt's own texts in German.
//
// Run offscreen at ratio 1, and again with QT_SCALE_FACTOR=2 and under Xvfb (the X11 key
// bindings, where Ctrl+E means "end of line" to a text field): see CMakeLists.txt.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "commands.h"
#include "imagecanvas.h"
#include "pixels.h"
#include "wview.h"
#include "recordingcanvas.h"
#include "startup.h"
#include "windowfit.h"
#include "zedivuro.h"

namespace {

using windowfit::Size;

// ----------------------------------------------------------------------------------
// Sizes without a window

TEST(WindowFit, ViewsGetEqualHalvesAndAnOddPixelIsAMargin) {
    struct Case {
        int Width;
        windowfit::ViewSplit Split;
    };
    for (const Case& c : {Case{1008, {504, 0}}, Case{1209, {604, 1}}, Case{980, {490, 0}}, Case{1, {0, 1}},
                          Case{0, {0, 0}}, Case{-5, {0, 0}}}) {
        const windowfit::ViewSplit s = windowfit::SplitViews(c.Width);
        EXPECT_EQ(s.Half, c.Split.Half) << c.Width;
        EXPECT_EQ(s.Leftover, c.Split.Leftover) << c.Width;
    }
}

TEST(WindowFit, OpensAtTodaysSizeWhereThereIsRoomAndSmallerWhereThereIsNot) {
    constexpr Size frame{16, 48};
    struct Case {
        const char* Screen;
        Size Available;
        Size Client;
    };
    for (const Case& c : {Case{"full HD", {1920, 1040}, {1008, 729}},
                          Case{"just room", {1024, 777}, {1008, 729}},
                          Case{"1024 x 600 with a panel", {1024, 568}, {1008, 520}},
                          Case{"1280 x 720 with a panel", {1280, 690}, {1008, 642}},
                          Case{"smaller than the minimum", {800, 480}, {980, 480}}}) {
        EXPECT_EQ(windowfit::OpeningClient(c.Available, frame), c.Client) << c.Screen;
    }
    // The minimum with its frame fits a 1024 x 600 screen with a 32-pixel panel.
    EXPECT_LE(windowfit::MinimumClient.Width + frame.Width, 1024);
    EXPECT_LE(windowfit::MinimumClient.Height + frame.Height, 600 - 32);
    // A menu bar comes on top of the client area, which keeps its size; the minimum with a
    // bar of 24 pixels still fits.
    EXPECT_EQ(windowfit::WithMenuBar({1008, 729}, 22), (Size{1008, 751}));
    EXPECT_EQ(windowfit::WithMenuBar({1008, 729}, -3), (Size{1008, 729}));
    EXPECT_LE(windowfit::MinimumClient.Height + 24 + frame.Height, 600 - 32);
}

TEST(WindowFit, DevicePixelsAreExactAtRatio1AndScaledOtherwise) {
    EXPECT_EQ(windowfit::DevicePixels(603, 1.0), 603);
    EXPECT_EQ(windowfit::DevicePixels(603, 2.0), 1206);
    EXPECT_EQ(windowfit::DevicePixels(603, 1.5), 905);  // 904.5, rounded away from zero
    EXPECT_EQ(windowfit::PicturePosition(10.0, 1.0), 10);
    EXPECT_EQ(windowfit::PicturePosition(10.0, 2.0), 20);
    EXPECT_EQ(windowfit::PicturePosition(10.5, 2.0), 21);
    EXPECT_EQ(windowfit::PicturePosition(10.75, 1.5), 16);  // 16.125: the pixel holding it
    EXPECT_EQ(windowfit::PicturePosition(-0.25, 2.0), -1);
}

// A view larger than 1000 pixels (maximised, or at device pixels) is drawn to its edges:
// with F(Z) = Z the circle of radius 1 reaches 960 pixels below the centre of a 2000-pixel view.
TEST(WindowFit, ALargeWViewIsDrawnToItsEdges) {
    for (const int size : {622, 2000}) {
        ViewSettings settings;
        settings.Width = settings.Height = size;
        settings.ShowAxes = settings.ShowPoint = false;
        RecordingCanvas canvas;
        PB13Paintwmf(canvas, settings, [](const ExtComplex& z) { return SampleValue{z}; });
        const ViewGeometry g = GeometryOf(size, size);
        int lowest = 0;
        for (const CanvasCall& call : canvas.Of(CanvasOp::LineTo)) lowest = std::max(lowest, call.Args[1]);
        EXPECT_GE(lowest, g.CenterY + 10 * g.TenthPixels - 1) << size;
    }
}

// ----------------------------------------------------------------------------------
// The canvas: line widths and text at device pixels

int PixelsOf(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == colour;
    return n;
}

// Rows (top, bottom) that hold a pixel of the colour; (-1, -1) when none does.
std::pair<int, int> RowsOf(const QImage& image, QRgb colour) {
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == colour) {
                if (top < 0) top = y;
                bottom = y;
            }
    return {top, bottom};
}

TEST(CanvasLineWidth, ALineIsAsWideAsAskedAndOnePixelIsTodaysLine) {
    struct Case {
        int Width;
        int Pixels;          // of the line from (10, 10) to (20, 10): 10 columns, the end excluded
        std::pair<int, int> Rows;
    };
    for (const Case& c : {Case{1, 10, {10, 10}}, Case{2, 22, {9, 10}}, Case{3, 36, {9, 11}}}) {
        QImage image = NewViewImage(40, 40);
        {
            ImageCanvas canvas(image, c.Width);
            canvas.SetPenColor(ClRed);
            DrawLine(canvas, 10, 10, 20, 10);
        }
        EXPECT_EQ(PixelsOf(image, 0xFF0000u), c.Pixels) << c.Width;
        EXPECT_EQ(RowsOf(image, 0xFF0000u), c.Rows) << c.Width;
    }
    // Outlines of shapes follow the width too; at 1 the canvas is the one of canvas.h.
    QImage thin = NewViewImage(60, 60), wide = NewViewImage(60, 60), plain = NewViewImage(60, 60);
    for (auto [image, width] : {std::pair{&thin, 1}, std::pair{&wide, 3}}) {
        ImageCanvas canvas(*image, width);
        canvas.SetPenColor(ClBlue);
        canvas.SetBrushClear();
        canvas.Ellipse(10, 10, 50, 50);
    }
    {
        ImageCanvas canvas(plain);
        canvas.SetPenColor(ClBlue);
        canvas.SetBrushClear();
        canvas.Ellipse(10, 10, 50, 50);
    }
    EXPECT_EQ(thin, plain);
    EXPECT_GT(PixelsOf(wide, 0x0000FFu), 2 * PixelsOf(thin, 0x0000FFu));
}

TEST(CanvasText, ScaledTextIsTwiceAsHighInDevicePixels) {
    int heights[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        QImage image = NewViewImage(200, 100);
        {
            ImageCanvas canvas(image, 1, i == 0 ? 1.0 : 2.0);
            canvas.SetBrushClear();
            canvas.TextOut(5, 5, "Im");
        }
        const auto [top, bottom] = RowsOf(image, 0x000000u);
        ASSERT_GE(top, 5) << i;
        heights[i] = bottom - top + 1;
    }
    EXPECT_NEAR(heights[1], 2 * heights[0], 2);
}

// ----------------------------------------------------------------------------------
// The window

// Turns the event loop until the window has drawn all it asked for (a W drawing takes
// some turns, slice by slice), then some turns more: a view that asked again and again
// would count a picture in every round.
void ProcessUntilIdle(const Tfsortier& window) {
    auto turn = [] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    };
    for (int round = 0; round < 40; ++round) turn();
    for (int round = 0; round < 100000 && !window.Settled(); ++round) turn();
    for (int round = 0; round < 40; ++round) turn();
}

class LayoutWindow : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<Tfsortier>();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        ProcessUntilIdle(*w);
    }
    void TearDown() override { w.reset(); }

    // The window at a client size (beneath the menu bar), with everything drawn.
    void ResizeTo(QSize size) {
        w->resize(WithBar(size));
        ProcessUntilIdle(*w);
    }
    // The window's size for a client size: the menu bar comes on top.
    QSize WithBar(QSize client) const { return client + QSize(0, w->Actions().MenuBarHeight()); }
    double Ratio() const { return w->PB12->devicePixelRatioF(); }

    std::unique_ptr<Tfsortier> w;
};

// The menu bar adds its height to the window; the views keep today's size.
TEST_F(LayoutWindow, ResizableDownToAMinimumThatFitsASmallScreen) {
    ASSERT_GT(w->Actions().MenuBarHeight(), 0);
    EXPECT_EQ(w->Actions().MenuBar->geometry(), QRect(0, 0, 1008, w->Actions().MenuBarHeight()));
    EXPECT_EQ(w->size(), QSize(1008, 729 + w->Actions().MenuBarHeight()));
    EXPECT_EQ(w->PB12->size(), QSize(502, 622));
    EXPECT_EQ(w->PB13->size(), QSize(502, 622));
    EXPECT_EQ(w->P4->geometry(), QRect(0, w->Actions().MenuBarHeight(), 1008, 729));
    EXPECT_EQ(w->minimumSize(), WithBar(QSize(windowfit::MinimumClient.Width, windowfit::MinimumClient.Height)));
    EXPECT_EQ(w->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    ResizeTo(QSize(600, 400));
    EXPECT_EQ(w->size(), w->minimumSize());
}

struct Resize {
    const char* Case;
    QSize Client;
    int ViewWidth;  // logical pixels, both views
};

class ResizeTest : public LayoutWindow, public ::testing::WithParamInterface<Resize> {};

// Each view draws one picture per resize, at its own size, and is idle after it; both
// views are as large as each other; the bottom panels' controls stay inside the window.
TEST_P(ResizeTest, EachViewDrawsOncePerResizeAtItsSize) {
    const Resize& r = GetParam();
    const int z = w->PB12->PictureCount(), wc = w->PB13->PictureCount();
    ResizeTo(r.Client);
    ASSERT_EQ(w->size(), WithBar(r.Client));
    EXPECT_EQ(w->PB12->PictureCount(), z + 1) << "Z pictures";
    EXPECT_EQ(w->PB13->PictureCount(), wc + 1) << "W pictures";
    const QSize view(r.ViewWidth, r.Client.height() - 105 - 2);
    EXPECT_EQ(w->PB12->size(), view);
    EXPECT_EQ(w->PB13->size(), view);
    const QSize picture(windowfit::DevicePixels(view.width(), Ratio()), windowfit::DevicePixels(view.height(), Ratio()));
    EXPECT_EQ(w->PB12->Picture().size(), picture);
    EXPECT_EQ(w->PB13->Picture().size(), picture);
    EXPECT_EQ(w->CurrentSettings().Width, picture.width());

    // Idle: more rounds of the event loop draw nothing more.
    ProcessUntilIdle(*w);
    EXPECT_EQ(w->PB12->PictureCount(), z + 1);
    EXPECT_EQ(w->PB13->PictureCount(), wc + 1);

    for (QWidget* panel : {static_cast<QWidget*>(w->P47), static_cast<QWidget*>(w->P36)})
        for (QWidget* control : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect inWindow(control->mapTo(w.get(), QPoint(0, 0)), control->size());
            EXPECT_TRUE(w->rect().contains(inWindow)) << control->objectName().toStdString();
            EXPECT_TRUE(panel->rect().contains(control->geometry())) << control->objectName().toStdString();
        }
}

INSTANTIATE_TEST_SUITE_P(
    Window, ResizeTest,
    ::testing::Values(Resize{"OddWidth1209", {1209, 729}, 602}, Resize{"EvenWidth1210", {1210, 729}, 603},
                      Resize{"Minimum", {980, 480}, 488}, Resize{"OddBoth1009x730", {1009, 730}, 502},
                      Resize{"FullHD", {1920, 1080 - 30}, 958}, Resize{"Odd1111x601", {1111, 601}, 553}),
    [](const auto& info) { return std::string(info.param.Case); });

// Back at today's size after other sizes, every picture is the one of the start.
TEST_F(LayoutWindow, TodaysSizeGivesTodaysPicturesAgain) {
    w->CL1->item(2)->setCheckState(Qt::Checked);
    ProcessUntilIdle(*w);
    const QImage z = w->PB12->Picture(), wv = w->PB13->Picture();
    for (const QSize size : {QSize(1209, 811), QSize(980, 480), QSize(1008, 729)}) ResizeTo(size);
    EXPECT_EQ(w->PB12->Picture(), z);
    EXPECT_EQ(w->PB13->Picture(), wv);
}

// With F(Z) = Z at an odd width, the W view repeats the figure where the Z view has it:
// both are drawn with one geometry.
TEST_F(LayoutWindow, AtAnOddWidthTheViewsShareTheirMapping) {
    ResizeTo(QSize(1209, 700));
    w->E18->setText(QStringLiteral("Z"));
    QTest::keyClick(w->E18, Qt::Key_Return);
    ProcessUntilIdle(*w);
    const QImage& zv = w->PB12->Picture();
    const QImage& wv = w->PB13->Picture();
    ASSERT_EQ(zv.size(), wv.size());
    int red = 0, matched = 0;
    for (int y = 1; y + 1 < zv.height(); ++y)
        for (int x = 1; x + 1 < zv.width(); ++x)
            if ((zv.pixel(x, y) & 0xFFFFFF) == 0xFF0000u) {
                ++red;
                bool blue = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) blue |= (wv.pixel(x + dx, y + dy) & 0xFFFFFF) == 0x0000FFu;
                matched += blue;
            }
    ASSERT_GT(red, 1000);
    // At ratio 2 the W view's samples lie farther apart in pixels than the Z view's shapes.
    EXPECT_GT(matched, red * (Ratio() == 1.0 ? 95 : 80) / 100);
}

// The point is grabbed and dropped where the mouse is, at any device pixel ratio: the
// handlers get picture pixels.
TEST_F(LayoutWindow, TheMouseReachesTheHandlersInPicturePixels) {
    const double ratio = Ratio();
    const QPoint centre(w->PB12->width() / 2, w->PB12->height() / 2);  // logical, of the point
    QTest::mousePress(w->PB12, Qt::LeftButton, {}, centre);
    ASSERT_TRUE(w->State().Dragging());
    QTest::mouseRelease(w->PB12, Qt::LeftButton, {}, centre + QPoint(40, -30));
    const ViewGeometry g = w->CurrentSettings().ZMapping().Geometry;
    EXPECT_EQ(w->CurrentSettings().PointX, windowfit::PicturePosition(centre.x() + 40, ratio) - g.CenterX);
    EXPECT_EQ(w->CurrentSettings().PointY, windowfit::PicturePosition(centre.y() - 30, ratio) - g.CenterY);
    ProcessUntilIdle(*w);
    // The point's disc is drawn under the mouse.
    const QPoint at = w->PB12->PicturePoint(QPointF(centre + QPoint(40, -30)));
    EXPECT_EQ(w->PB12->Picture().pixel(at) & 0xFFFFFF, 0xFFFF00u);
}

TEST_F(LayoutWindow, F11TogglesFullScreenAndBack) {
    QTest::keyClick(w->E18, Qt::Key_F11);
    EXPECT_TRUE(w->windowState() & Qt::WindowFullScreen);
    ProcessUntilIdle(*w);
    QTest::keyClick(w->E18, Qt::Key_F11);
    EXPECT_FALSE(w->windowState() & Qt::WindowFullScreen);
}

TEST_F(LayoutWindow, LineWidthsRedrawWiderAndOnePixelIsToday) {
    const QImage z = w->PB12->Picture(), wv = w->PB13->Picture();
    const int red = PixelsOf(z, 0xFF0000u), blue = PixelsOf(wv, 0x0000FFu);
    QTest::keyClick(w->E18, Qt::Key_3, Qt::ControlModifier);
    ProcessUntilIdle(*w);
    EXPECT_EQ(w->CurrentSettings().LineWidth, 3);
    EXPECT_GT(PixelsOf(w->PB12->Picture(), 0xFF0000u), 2 * red);
    EXPECT_GT(PixelsOf(w->PB13->Picture(), 0x0000FFu), 2 * blue);
    QTest::keyClick(w->E18, Qt::Key_1, Qt::ControlModifier);
    ProcessUntilIdle(*w);
    EXPECT_EQ(w->CurrentSettings().LineWidth, 1);
    EXPECT_EQ(w->PB12->Picture(), z);
    EXPECT_EQ(w->PB13->Picture(), wv);
}

// The line options sit in both views' context menus; each tick draws anew and is a step
// of undo, which unticks it; with all three off the pictures are today's again.
TEST_F(LayoutWindow, LineOptionsInTheContextMenusRedrawAndUndo) {
    w->E18->setText(QStringLiteral("LN(Z)"));
    QTest::keyClick(w->E18, Qt::Key_Return);
    ProcessUntilIdle(*w);
    const QImage z = w->PB12->Picture(), wv = w->PB13->Picture();
    for (QAction* action : {w->Actions().PieceColours, w->Actions().SplitJumps, w->Actions().SmoothLines}) {
        EXPECT_TRUE(w->PB12->actions().contains(action));
        EXPECT_TRUE(w->PB13->actions().contains(action));
        EXPECT_FALSE(action->isChecked());
        const QImage before = w->PB13->Picture();
        action->trigger();
        ProcessUntilIdle(*w);
        EXPECT_TRUE(action->isChecked());
        EXPECT_NE(w->PB13->Picture(), before) << action->text().toStdString();
    }
    EXPECT_EQ(w->State().Lines(), (LineOptions{true, true, true}));
    EXPECT_NE(w->PB12->Picture(), z);
    for (int step = 0; step < 3; ++step) QTest::keyClick(w->E18, Qt::Key_Z, Qt::ControlModifier);
    ProcessUntilIdle(*w);
    EXPECT_EQ(w->State().Lines(), LineOptions{});
    EXPECT_FALSE(w->Actions().PieceColours->isChecked());
    EXPECT_FALSE(w->Actions().SmoothLines->isChecked());
    EXPECT_EQ(w->PB12->Picture(), z);
    EXPECT_EQ(w->PB13->Picture(), wv);
}

// ----------------------------------------------------------------------------------
// Keys

QList<QAction*> KeyedActions(const QWidget& window) {
    QList<QAction*> keyed;
    for (QAction* action : window.actions())
        if (!action->shortcuts().isEmpty()) keyed << action;
    return keyed;
}

TEST_F(LayoutWindow, NoKeyIsRegisteredTwice) {
    std::multiset<QString> keys;
    for (const QAction* action : KeyedActions(*w))
        for (const QKeySequence& key : action->shortcuts()) keys.insert(key.toString(QKeySequence::PortableText));
    for (const QString& key : keys) EXPECT_EQ(keys.count(key), 1u) << key.toStdString();
    EXPECT_GE(keys.size(), 14u);
}

// The menu bar holds every command of the table in its menu, in the table's order, with
// the table's text and keys; the window does something for every command, and names no
// command the table lacks.
TEST_F(LayoutWindow, TheMenuBarHoldsEveryCommandWithItsKeys) {
    const QList<QAction*> menus = w->Actions().MenuBar->actions();
    ASSERT_EQ(menus.size(), static_cast<qsizetype>(commands::MenuBar.size()));
    int entries = 0;
    for (std::size_t m = 0; m < commands::MenuBar.size(); ++m) {
        const commands::Menu menu = commands::MenuBar[m];
        QMenu* shown = menus[static_cast<qsizetype>(m)]->menu();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->title().toStdString(), commands::MenuTitle(menu));
        const std::vector<const commands::Command*> table = commands::MenuEntries(menu);
        const QList<QAction*> actions = shown->actions();
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(table.size())) << commands::MenuGerman(menu);
        for (std::size_t i = 0; i < table.size(); ++i) {
            QAction* action = actions[static_cast<qsizetype>(i)];
            if (!table[i]) {
                EXPECT_TRUE(action->isSeparator());
                continue;
            }
            const commands::Command& c = *table[i];
            SCOPED_TRACE(std::string(c.Id));
            EXPECT_EQ(action, w->Actions().CommandAction(c.Id));
            EXPECT_EQ(action->text().toStdString(), commands::TextOf(c));
            QStringList keys;
            for (std::string_view key : c.KeyList()) keys << QString::fromLatin1(key.data(), key.size());
            QStringList shortcuts;
            for (const QKeySequence& key : action->shortcuts()) shortcuts << key.toString(QKeySequence::PortableText);
            EXPECT_EQ(shortcuts, keys);
            EXPECT_EQ(action->isCheckable(), c.Checkable());
            EXPECT_TRUE(w->actions().contains(action)) << "its keys work anywhere in the window";
            EXPECT_EQ(c.What == commands::Kind::RecentLessons, action->menu() != nullptr);
            ++entries;
        }
    }
    EXPECT_EQ(w->Actions().ExamplesMenu, menus[5]->menu());
    EXPECT_GE(entries, 40);
    for (const QString& id : w->Actions().WiredCommands()) EXPECT_NE(commands::Find(id.toStdString()), nullptr) << id.toStdString();
    for (const commands::Command& c : commands::All())
        if (c.What == commands::Kind::Action) {
            EXPECT_TRUE(w->Actions().WiredCommands().contains(QString::fromLatin1(c.Id.data(), c.Id.size()))) << c.Id;
        }
}

// Menu entries do what the keys do; ticks and enabled states follow the model, also when
// it changed without the window (the next key finds Ctrl+Z on).
TEST_F(LayoutWindow, MenuEntriesDoWhatTheirActionsDidAndFollowTheModel) {
    auto entry = [&](const char* menu, const char* id) -> QAction* {
        QMenu* shown = w->Actions().MenuBar->findChild<QMenu*>(QStringLiteral("Menu-") + QLatin1String(menu));
        if (!shown) return nullptr;
        for (QAction* action : shown->actions())
            if (action->objectName() == QLatin1String(id)) return action;
        return nullptr;
    };
    QAction* undo = entry("bearbeiten", "edit.undo");
    QAction* redo = entry("bearbeiten", "edit.redo");
    ASSERT_TRUE(undo && redo);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    QAction* zoomIn = entry("ansicht", "view.zoomIn");
    ASSERT_NE(zoomIn, nullptr);
    zoomIn->trigger();
    ProcessUntilIdle(*w);
    EXPECT_LT(w->CurrentSettings().Zoom, 1.0);
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    ProcessUntilIdle(*w);
    EXPECT_EQ(w->CurrentSettings().Zoom, 1.0);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());

    // A tick from the menu and back from the model.
    QAction* phase = entry("ansicht", "view.phase");
    ASSERT_NE(phase, nullptr);
    phase->trigger();
    EXPECT_TRUE(w->State().Phase());
    EXPECT_TRUE(phase->isChecked());
    QAction* width = entry("ansicht", "view.lineWidth3");
    ASSERT_NE(width, nullptr);
    width->trigger();
    EXPECT_EQ(w->CurrentSettings().LineWidth, 3);
    EXPECT_TRUE(width->isChecked());
    // Changed behind the window's back, the ticks are right when the menu opens.
    w->State().SetLineWidth(1);
    QMenu* view = w->Actions().MenuBar->findChild<QMenu*>(QStringLiteral("Menu-ansicht"));
    view->popup(QPoint(0, 0));
    EXPECT_FALSE(width->isChecked());
    EXPECT_TRUE(entry("ansicht", "view.lineWidth1")->isChecked());
    view->hide();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));

    // „Darstellung" draws the formula typed, as Enter does.
    w->E18->setText(QStringLiteral("Z"));
    const int pictures = w->PB13->PictureCount();
    entry("funktion", "function.draw")->trigger();
    ProcessUntilIdle(*w);
    EXPECT_EQ(w->CurrentSettings().Formula, "Z");
    EXPECT_GT(w->PB13->PictureCount(), pictures);

    // The polyline's end and drop are on only while one is under way.
    QAction* end = entry("figur", "figure.endPolyline");
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(end->isEnabled());
    entry("figur", "figure.polyline")->trigger();
    EXPECT_TRUE(w->State().PolylineMode());
    const QPoint at(w->PB12->width() / 3, w->PB12->height() / 3);
    QTest::mouseClick(w->PB12, Qt::LeftButton, {}, at);
    EXPECT_TRUE(end->isEnabled());
    EXPECT_TRUE(w->Actions().CommandAction("figure.dropPolyline")->isEnabled());
    w->Actions().CommandAction("figure.dropPolyline")->trigger();
    EXPECT_FALSE(end->isEnabled());
    entry("figur", "figure.polyline")->trigger();
    EXPECT_FALSE(w->State().PolylineMode());

    // A model changed behind the window's back: the key finds undo on all the same.
    w->State().SetDx(9);
    QTest::keyClick(w->E18, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->CurrentSettings().Dx, 5);

    // An example from the menu „Beispiele".
    QAction* example = w->Actions().ExamplesMenu->actions().value(0);
    ASSERT_NE(example, nullptr);
    example->trigger();
    ProcessUntilIdle(*w);
    EXPECT_EQ(w->CurrentSettings().Formula, w->State().Settings().Formula);
    EXPECT_NE(w->CurrentSettings().Formula, "Z");
}

// The field leaves every key of the window's actions to the action, also those a text
// field claims as a command under this platform's key bindings (Ctrl+E, "end of line",
// under X11's: the run under Xvfb shows it).
TEST_F(LayoutWindow, TheFormulaFieldClaimsNoShortcutOfTheWindow) {
    auto claims = [](QWidget* field, const QKeySequence& key) {
        QKeyEvent override(QEvent::ShortcutOverride, key[0].key(), key[0].keyboardModifiers());
        QApplication::sendEvent(field, &override);
        return override.isAccepted();
    };
    for (const QAction* action : KeyedActions(*w))
        for (const QKeySequence& key : action->shortcuts()) EXPECT_FALSE(claims(w->E18, key)) << key.toString().toStdString();
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        QLineEdit plain;
        EXPECT_TRUE(claims(&plain, QKeySequence(Qt::CTRL | Qt::Key_E)));
    }
}

// Every key the help's key table names is registered by an action of the window.
TEST_F(LayoutWindow, EveryKeyTheHelpNamesIsAnActionsKey) {
    QFile page(QStringLiteral(":/help/hilfe.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    std::set<QString> registered;
    for (const QAction* action : KeyedActions(*w))
        for (const QKeySequence& key : action->shortcuts()) registered.insert(key.toString(QKeySequence::PortableText));
    const QRegularExpression cell(QStringLiteral("<td>((?:Strg\\+|Alt\\+|F\\d)[^<]*)</td>"));
    int named = 0;
    for (const QRegularExpressionMatch& m : cell.globalMatch(html)) {
        for (QString key : m.captured(1).split(QStringLiteral(", "))) {
            key.replace(QStringLiteral("Strg+"), QStringLiteral("Ctrl+")).replace(QStringLiteral("Umschalt+"), QStringLiteral("Shift+"));
            EXPECT_TRUE(registered.count(key)) << key.toStdString();
            ++named;
        }
    }
    EXPECT_GE(named, 13);
}

struct Shortcut {
    const char* Case;
    const char* Action;  // the command's id; empty: Enter (M5, „Darstellung")
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

class ShortcutTest : public LayoutWindow, public ::testing::WithParamInterface<Shortcut> {};

// Sent with the formula field focused (where focus stays after Enter), each key runs its
// action once and has its effect.
TEST_P(ShortcutTest, WorksWithTheFormulaFieldFocused) {
    const Shortcut& s = GetParam();
    w->E18->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w->E18);
    QAction* action = std::string(s.Action).empty() ? w->M5 : w->Actions().CommandAction(s.Action);
    ASSERT_NE(action, nullptr) << s.Action;
    int fired = 0;
    QObject::connect(action, &QAction::triggered, [&fired] { ++fired; });

    // Preparation so that the effect shows.
    const std::string name = s.Case;
    if (name == "FitCtrlE") {
        w->E18->setText(QStringLiteral("RIEMANN(Z)"));
        QTest::keyClick(w->E18, Qt::Key_Return);
        ProcessUntilIdle(*w);
    }
    if (name == "ZoomResetCtrl0") w->State().SetZoom(3.0);
    if (name == "ZZoomResetAlt0") w->State().ZZoomOut();
    if (name == "CentreCtrlM") w->State().SetPoint(30, 0);
    if (name.starts_with("Undo") || name.starts_with("Redo")) w->State().SetDx(9);
    if (name.starts_with("Redo")) w->State().Undo();
    // The file dialogs are modal: each is closed as soon as it is open.
    const std::set<std::string> dialogs = {"SavePictureCtrlB", "OpenLessonCtrlO", "SaveLessonCtrlS",
                                           "SaveLessonAsCtrlShiftS"};
    const bool asks = dialogs.count(name) > 0;
    QString dialogTitle;
    if (asks) {
        auto* closer = new QTimer(w.get());
        QObject::connect(closer, &QTimer::timeout, [closer, &dialogTitle] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                dialogTitle = dialog->windowTitle();
                dialog->close();
                closer->stop();
            }
        });
        closer->start(0);
    }
    const bool readout = w->Actions().Readout->isChecked();
    const int z = w->PB12->PictureCount(), wc = w->PB13->PictureCount();

    QTest::keyClick(w->E18, s.Key, s.Modifiers);
    if (!asks) ProcessUntilIdle(*w);
    EXPECT_EQ(fired, 1) << s.Case;

    if (name == "HelpF1") {
        auto* help = w->findChild<QWidget*>(QStringLiteral("HelpWindow"));
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
    } else if (name == "ReadoutF2") {
        EXPECT_NE(w->Actions().Readout->isChecked(), readout);
    } else if (name == "FullPrecisionShiftF2") {
        EXPECT_TRUE(w->Actions().FullPrecision->isChecked());
        EXPECT_TRUE(w->State().FullPrecision());
    } else if (name == "CopyValuesCtrlAltC") {
        EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("z = 0 + 0i\n")));
    } else if (name == "PointInputCtrlG") {
        auto* dialog = w->findChild<QWidget*>(QStringLiteral("PointDialog"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        dialog->close();
    } else if (name == "PhaseCtrlF") {
        EXPECT_TRUE(w->Actions().Phase->isChecked());
        EXPECT_TRUE(w->State().Phase());
    } else if (name == "ZoomInCtrlPlus" || name == "ZoomInKeypad") {
        EXPECT_LT(w->CurrentSettings().Zoom, 1.0);
    } else if (name == "ZoomOutCtrlMinus" || name == "ZoomOutKeypad") {
        EXPECT_GT(w->CurrentSettings().Zoom, 1.0);
    } else if (name == "ZoomResetCtrl0") {
        EXPECT_EQ(w->CurrentSettings().Zoom, 1.0);
    } else if (name == "ZZoomInAltPlus" || name == "ZZoomInKeypad") {
        EXPECT_LT(w->CurrentSettings().ZZoom, 1.0);
        EXPECT_EQ(w->CurrentSettings().Zoom, 1.0) << "the W view stays";
    } else if (name == "ZZoomOutAltMinus") {
        EXPECT_GT(w->CurrentSettings().ZZoom, 1.0);
    } else if (name == "ZZoomResetAlt0") {
        EXPECT_EQ(w->CurrentSettings().ZZoom, 1.0);
    } else if (name == "FitCtrlE") {
        EXPECT_NE(w->CurrentSettings().Zoom, 1.0);
    } else if (name == "CentreCtrlM") {
        EXPECT_EQ(w->CurrentSettings().PointX, 0);
    } else if (name == "CopyCtrlShiftC") {
        const QImage copied = QGuiApplication::clipboard()->image();
        if (!copied.isNull()) {
            EXPECT_EQ(copied.height(), w->PB12->Picture().height() + 2);
        }
    } else if (name == "EnterDraws" || name == "EnterKeypad") {
        EXPECT_EQ(w->PB12->PictureCount(), z + 1);
        EXPECT_EQ(w->PB13->PictureCount(), wc + 1);
    } else if (name == "FullScreenF11") {
        EXPECT_TRUE(w->windowState() & Qt::WindowFullScreen);
    } else if (name == "SavePictureCtrlB") {
        EXPECT_EQ(dialogTitle, QStringLiteral("Bild speichern"));
    } else if (name == "OpenLessonCtrlO") {
        EXPECT_EQ(dialogTitle, QStringLiteral("Lektion öffnen"));
    } else if (name == "SaveLessonCtrlS" || name == "SaveLessonAsCtrlShiftS") {
        EXPECT_EQ(dialogTitle, QStringLiteral("Lektion speichern unter"));  // no lesson open: it asks
    } else if (name.starts_with("Undo")) {
        EXPECT_EQ(w->CurrentSettings().Dx, 5);
        EXPECT_EQ(w->Rx13->value(), 5);
    } else if (name.starts_with("Redo")) {
        EXPECT_EQ(w->CurrentSettings().Dx, 9);
        EXPECT_EQ(w->Rx13->value(), 9);
    } else if (name == "LineWidthCtrl2") {
        EXPECT_EQ(w->CurrentSettings().LineWidth, 2);
    } else if (name == "PieceColoursCtrlShiftF") {
        EXPECT_TRUE(w->CurrentSettings().Lines.PieceColours);
    } else if (name == "SplitJumpsCtrlJ") {
        EXPECT_TRUE(w->CurrentSettings().Lines.SplitJumps);
    } else if (name == "SmoothLinesCtrlShiftG") {
        EXPECT_TRUE(w->CurrentSettings().Lines.Smooth);
    }
    // The field keeps its text: no key of an action reached it as typing.
    if (name != "FitCtrlE") {
        EXPECT_EQ(w->E18->text(), QStringLiteral("SIN(Z)")) << s.Case;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window, ShortcutTest,
    ::testing::Values(Shortcut{"HelpF1", "help.open", Qt::Key_F1, Qt::NoModifier},
                      Shortcut{"ReadoutF2", "view.readout", Qt::Key_F2, Qt::NoModifier},
                      Shortcut{"FullPrecisionShiftF2", "view.fullPrecision", Qt::Key_F2, Qt::ShiftModifier},
                      Shortcut{"CopyValuesCtrlAltC", "edit.copyValues", Qt::Key_C, Qt::ControlModifier | Qt::AltModifier},
                      Shortcut{"PointInputCtrlG", "edit.enterPoint", Qt::Key_G, Qt::ControlModifier},
                      Shortcut{"PhaseCtrlF", "view.phase", Qt::Key_F, Qt::ControlModifier},
                      Shortcut{"ZoomInCtrlPlus", "view.zoomIn", Qt::Key_Plus, Qt::ControlModifier},
                      Shortcut{"ZoomInKeypad", "view.zoomIn", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier},
                      Shortcut{"ZoomOutCtrlMinus", "view.zoomOut", Qt::Key_Minus, Qt::ControlModifier},
                      Shortcut{"ZoomOutKeypad", "view.zoomOut", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier},
                      Shortcut{"ZoomResetCtrl0", "view.zoomReset", Qt::Key_0, Qt::ControlModifier},
                      Shortcut{"ZZoomInAltPlus", "view.zZoomIn", Qt::Key_Plus, Qt::AltModifier},
                      Shortcut{"ZZoomInKeypad", "view.zZoomIn", Qt::Key_Plus, Qt::AltModifier | Qt::KeypadModifier},
                      Shortcut{"ZZoomOutAltMinus", "view.zZoomOut", Qt::Key_Minus, Qt::AltModifier},
                      Shortcut{"ZZoomResetAlt0", "view.zZoomReset", Qt::Key_0, Qt::AltModifier},
                      Shortcut{"FitCtrlE", "view.fit", Qt::Key_E, Qt::ControlModifier},
                      Shortcut{"CentreCtrlM", "edit.centrePoint", Qt::Key_M, Qt::ControlModifier},
                      Shortcut{"SavePictureCtrlB", "file.savePicture", Qt::Key_B, Qt::ControlModifier},
                      Shortcut{"OpenLessonCtrlO", "file.open", Qt::Key_O, Qt::ControlModifier},
                      Shortcut{"SaveLessonCtrlS", "file.save", Qt::Key_S, Qt::ControlModifier},
                      Shortcut{"SaveLessonAsCtrlShiftS", "file.saveAs", Qt::Key_S,
                               Qt::ControlModifier | Qt::ShiftModifier},
                      Shortcut{"CopyCtrlShiftC", "file.copyPicture", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier},
                      Shortcut{"EnterDraws", "", Qt::Key_Return, Qt::NoModifier},
                      Shortcut{"EnterKeypad", "", Qt::Key_Enter, Qt::KeypadModifier},
                      Shortcut{"FullScreenF11", "view.fullScreen", Qt::Key_F11, Qt::NoModifier},
                      Shortcut{"LineWidthCtrl2", "view.lineWidth2", Qt::Key_2, Qt::ControlModifier},
                      Shortcut{"PieceColoursCtrlShiftA", "view.pieceColours", Qt::Key_A,
                               Qt::ControlModifier | Qt::ShiftModifier},
                      Shortcut{"SplitJumpsCtrlJ", "view.splitJumps", Qt::Key_J, Qt::ControlModifier},
                      Shortcut{"SmoothLinesCtrlShiftG", "view.smoothLines", Qt::Key_G,
                               Qt::ControlModifier | Qt::ShiftModifier},
                      Shortcut{"UndoCtrlZ", "edit.undo", Qt::Key_Z, Qt::ControlModifier},
                      Shortcut{"RedoCtrlShiftZ", "edit.redo", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
                      Shortcut{"RedoCtrlY", "edit.redo", Qt::Key_Y, Qt::ControlModifier}),
    [](const auto& info) { return std::string(info.param.Case); });

// ----------------------------------------------------------------------------------
// Qt's own texts

TEST(QtTexts, GermanWhereNoLanguageIsSetOtherwiseTheSystems) {
    EXPECT_EQ(QtTextLocale(QLocale::c()).language(), QLocale::German);
    EXPECT_EQ(QtTextLocale(QLocale(QLocale::English, QLocale::UnitedStates)).language(), QLocale::English);
    EXPECT_EQ(QtTextLocale(QLocale(QLocale::German, QLocale::Austria)).territory(), QLocale::Austria);
}

TEST(QtTexts, KeyNamesAndButtonsAreGerman) {
    QTranslator* german = InstallQtTranslations(*QCoreApplication::instance(), QtTextLocale(QLocale::c()));
    if (!german) GTEST_SKIP() << "Qt's translations are not installed (qt6-translations-l10n)";
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText), QStringLiteral("Strg+S"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    QCoreApplication::removeTranslator(german);
    delete german;
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText), QStringLiteral("Ctrl+S"));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
