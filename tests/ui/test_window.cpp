// The main window headless: controls and layout, redraw triggers, dragging, zoom,
// the simulation and the failure box.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QFile>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QListWidget>
#include <QMenu>
#include <QTextBrowser>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "complexinput.h"
#include "examples.h"
#include "imagecanvas.h"
#include "lesson.h"
#include "numberformat.h"
#include "phaseimage.h"
#include "simulation.h"
#include "parameterdialog.h"
#include "wview.h"
#include "zedivuro.h"
#include "zview.h"

namespace {

constexpr int ViewWidth = 502;
constexpr int ViewHeight = 622;
constexpr int Cx = ViewWidth / 2;   // 251
constexpr int Cy = ViewHeight / 2;  // 311
constexpr int ItemPoint = 0;  // CL1 "Punkt"
constexpr int ItemRays = 2;   // CL1 "Punktstrahlen"

// Both views side by side on white as a saved picture has them: each at the corner of
// its panel, whose 1-pixel bevel is not drawn.
QImage SideBySide(const QImage& z, const QImage& w) {
    QImage image(z.width() + w.width() + 4, std::max(z.height(), w.height()) + 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(1, 1, z);
    painter.drawImage(z.width() + 3, 1, w);
    return image;
}

// A fresh window with the window state at its start values, shown and painted.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<Tfsortier>();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        Settle();
    }
    void TearDown() override { w.reset(); }

    template <class T>
    T* Find(const char* name) const {
        auto* child = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Lets the event loop turn until every drawing asked for is made: a drawing comes at
    // once when the window is idle, and what is asked for right after it at the next turn.
    void Settle() const {
        QCoreApplication::processEvents();  // paints that ask for a picture, posted requests
        QCoreApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitFor([this] { return w->Settled(); }, 60000));
    }
    int ZCount() const { return w->PB12->PictureCount(); }
    // The model's state, as the handlers leave it.
    int PX() const { return w->State().Settings().PointX; }
    int PY() const { return w->State().Settings().PointY; }
    double Zoom() const { return w->State().Settings().Zoom; }
    bool Dragging() const { return w->State().Dragging(); }
    int SimStep() const { return w->State().Simulation().Step; }
    void SetPoint(int x, int y) { w->State().SetPoint(x, y); }
    int WCount() const { return w->PB13->PictureCount(); }
    // A cheap drawing for tests that tick many times.
    void UseCheapDrawing() {
        w->E18->setText(QStringLiteral("Z"));
        w->Rx13->setValue(25);
    }

    std::unique_ptr<Tfsortier> w;
};

QRgb PixelAt(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// Types text as key presses carrying characters, also those beyond ASCII.
void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// A blue pixel of the image within one pixel of (x, y): the W view samples the figure,
// the Z view draws it as shapes, so their pixels may differ by one.
bool BlueNear(const QImage& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(x + dx, y + dy) && PixelAt(image, x + dx, y + dy) == 0x0000FFu) return true;
    return false;
}

// ----------------------------------------------------------------------------------
// Start-up state and layout

TEST_F(WindowTest, StartsWithTheDefaults) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Vudodore Abbildungen"));
    // The menu bar on top; the panels beneath it keep today's size.
    EXPECT_EQ(w->size(), QSize(1008, 729 + w->Actions().MenuBarHeight()));
    EXPECT_EQ(w->P4->geometry(), QRect(0, w->Actions().MenuBarHeight(), 1008, 729));
    EXPECT_NE(w->minimumSize(), w->maximumSize());  // resizable (test_window_layout.cpp)
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);

    EXPECT_EQ(w->E18->text(), QStringLiteral("SIN(Z)"));
    EXPECT_TRUE(w->RB4->isChecked());
    for (QRadioButton* other : {w->RB3, w->RB5, w->RB6, w->Rb7, w->rb8}) EXPECT_FALSE(other->isChecked());
    EXPECT_EQ(w->Rx13->value(), 5);
    EXPECT_EQ(w->Rx13->minimum(), 1);
    EXPECT_EQ(w->Rx13->maximum(), 25);
    ASSERT_EQ(w->CL1->count(), 3);
    EXPECT_EQ(w->CL1->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(w->CL1->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(w->CL1->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(w->CL1->item(2)->text(), QStringLiteral("Punktstrahlen"));
    EXPECT_EQ(w->RG2Items->checkedId(), 0);
    EXPECT_EQ(w->RG2Items->button(2)->text(), QStringLiteral("kreisförmig"));
    EXPECT_EQ(w->RG3Items->checkedId(), 1);
    EXPECT_EQ(w->D25->text(), QStringLiteral("Simulation"));
    EXPECT_FALSE(w->Timer5->isActive());
    EXPECT_EQ(w->Timer5->interval(), 20);
    EXPECT_EQ(Zoom(), 1.0);
    EXPECT_EQ(PX(), 0);
    EXPECT_EQ(PY(), 0);
    EXPECT_EQ(w->FailureText(), QString());
    EXPECT_EQ(QApplication::focusWidget(), w->E18);
}

TEST_F(WindowTest, FirstShowPaintsBothViews) {
    ASSERT_GE(ZCount(), 1);
    ASSERT_GE(WCount(), 1);
    const QImage& z = w->PB12->Picture();
    const QImage& wv = w->PB13->Picture();
    ASSERT_EQ(z.size(), QSize(ViewWidth, ViewHeight));
    ASSERT_EQ(wv.size(), QSize(ViewWidth, ViewHeight));
    // The point at the centre of both views (sin 0 = 0).
    EXPECT_EQ(PixelAt(z, Cx, Cy), 0xFFFF00u);
    EXPECT_EQ(PixelAt(wv, Cx, Cy), 0xFFFF00u);
}

struct Placement {
    const char* Name;
    QRect Bounds;  // within its parent
};

class LayoutTest : public WindowTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(LayoutTest, ControlSitsInPlace) {
    const Placement& p = GetParam();
    const QWidget* control = Find<QWidget>(p.Name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), p.Bounds) << p.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Window, LayoutTest,
    ::testing::Values(Placement{"P34", {0, 624, 1008, 105}},
                      Placement{"P47", {0, 0, 504, 105}}, Placement{"P36", {504, 0, 504, 105}},
                      Placement{"P46", {0, 0, 1008, 624}}, Placement{"P43", {0, 0, 504, 624}},
                      Placement{"P45", {504, 0, 504, 624}}, Placement{"PB12", {1, 1, 502, 622}},
                      Placement{"PB13", {1, 1, 502, 622}}, Placement{"E18", {64, 12, 324, 22}},
                      Placement{"RG3", {404, 8, 89, 55}}, Placement{"RB3", {128, 50, 81, 17}},
                      Placement{"rb8", {304, 68, 73, 17}}, Placement{"D24", {16, 48, 97, 25}},
                      Placement{"RG2", {9, 8, 145, 73}}, Placement{"D25", {169, 12, 97, 25}},
                      Placement{"Rx13", {224, 48, 40, 19}}, Placement{"CL1", {280, 12, 153, 46}},
                      Placement{"S46", {282, 57, 23, 24}}, Placement{"S47", {305, 57, 23, 24}},
                      Placement{"S48", {328, 57, 23, 24}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WindowTest, CheckListItemsAre14PixelsHigh) {
    for (int i = 0; i < w->CL1->count(); ++i)
        EXPECT_EQ(w->CL1->visualItemRect(w->CL1->item(i)).height(), 14) << i;
}

TEST_F(WindowTest, TabOrderRunsThroughTheFormulaPanelThenTheSimulationPanel) {
    const std::vector<QWidget*> expected = {
        w->E18, w->RB3, w->RB4, w->RB5, w->RB6, w->Rb7, w->rb8, w->RG3Items->button(0),
        w->RG3Items->button(1), w->D24, w->RG2Items->button(0), w->RG2Items->button(1),
        w->RG2Items->button(2), w->CL1, w->Rx13, w->D25};
    std::vector<QWidget*> chain;
    QWidget* at = w->E18;
    do {
        if (std::find(expected.begin(), expected.end(), at) != expected.end()) chain.push_back(at);
        at = at->nextInFocusChain();
    } while (at != w->E18 && chain.size() < expected.size());
    EXPECT_EQ(chain, expected);
}

TEST_F(WindowTest, SpinEditTakesNoTyping) {
    w->Rx13->setFocus();
    QTest::keyClicks(w->Rx13, QStringLiteral("9"));
    EXPECT_EQ(w->Rx13->value(), 5);
    QTest::keyClick(w->Rx13, Qt::Key_Up);
    EXPECT_EQ(w->Rx13->value(), 6);
}

// ----------------------------------------------------------------------------------
// The formula field

struct Typing {
    const char* Case;
    QString Typed;
    QString Shown;
    std::string Bytes;  // what the drawing receives
};

class FormulaFieldTest : public WindowTest, public ::testing::WithParamInterface<Typing> {};

TEST_P(FormulaFieldTest, LettersBecomeCapitalsAndStayLatin1) {
    const Typing& t = GetParam();
    w->E18->clear();
    w->E18->setFocus();
    Type(w->E18, t.Typed);
    EXPECT_EQ(w->E18->text(), t.Shown);
    EXPECT_EQ(w->CurrentSettings().Formula, t.Bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Window, FormulaFieldTest,
    ::testing::Values(Typing{"Lower", QStringLiteral("sin(z)"), QStringLiteral("SIN(Z)"), "SIN(Z)"},
                      Typing{"AccentedE", QStringLiteral("z+é"), QStringLiteral("Z+É"), "Z+\xC9"},
                      Typing{"MiddleDot", QStringLiteral("z·2"), QStringLiteral("Z·2"), "Z\xB7" "2"},
                      Typing{"NotLatin1", QStringLiteral("z€+1"), QStringLiteral("Z+1"), "Z+1"}),
    [](const auto& info) { return std::string(info.param.Case); });

// Pasted text is put under the rule whole, wherever the cursor stands.
TEST_F(WindowTest, PastedTextBecomesCapitalsAndStaysLatin1) {
    w->E18->setText(QStringLiteral("+1"));
    w->E18->setFocus();
    w->E18->setCursorPosition(0);
    QGuiApplication::clipboard()->setText(QStringLiteral("sin(z)\u20ac*é"));
    QTest::keyClick(w->E18, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->E18->text(), QStringLiteral("SIN(Z)*É+1"));
}

TEST_F(WindowTest, TypingAloneRedrawsNothingEnterRedrawsBoth) {
    const int z = ZCount(), wc = WCount();
    const QImage before = w->PB13->Picture();
    w->E18->setFocus();
    w->E18->selectAll();
    QTest::keyClicks(w->E18, QStringLiteral("z"));
    QCoreApplication::processEvents();
    EXPECT_EQ(ZCount(), z);
    EXPECT_EQ(WCount(), wc);
    EXPECT_EQ(w->PB13->Picture(), before);

    QTest::keyClick(w->E18, Qt::Key_Return);
    EXPECT_EQ(ZCount(), z + 1);
    EXPECT_EQ(WCount(), wc + 1);
    EXPECT_NE(w->PB13->Picture(), before);
    // With F(Z) = Z the W view repeats the figure: every red pixel of the Z view is blue there.
    const QImage& zv = w->PB12->Picture();
    const QImage& wv = w->PB13->Picture();
    int red = 0, matched = 0;
    for (int y = 0; y < ViewHeight; ++y)
        for (int x = 0; x < ViewWidth; ++x)
            if (PixelAt(zv, x, y) == 0xFF0000u) {
                ++red;
                matched += BlueNear(wv, x, y);
            }
    ASSERT_GT(red, 1000);
    EXPECT_GT(matched, red * 95 / 100);
}

struct EnterFrom {
    const char* Case;
    const char* Focus;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

class EnterTest : public WindowTest, public ::testing::WithParamInterface<EnterFrom> {};

TEST_P(EnterTest, EnterAnywhereRedraws) {
    const EnterFrom& e = GetParam();
    QWidget* focus = Find<QWidget>(e.Focus);
    ASSERT_NE(focus, nullptr);
    focus->setFocus();
    const int z = ZCount(), wc = WCount();
    QTest::keyClick(focus, e.Key, e.Modifiers);
    EXPECT_EQ(ZCount(), z + 1);
    EXPECT_EQ(WCount(), wc + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Window, EnterTest,
    ::testing::Values(EnterFrom{"Edit", "E18", Qt::Key_Return, Qt::NoModifier},
                      EnterFrom{"EditKeypad", "E18", Qt::Key_Enter, Qt::KeypadModifier},
                      EnterFrom{"Button", "D24", Qt::Key_Return, Qt::NoModifier},
                      EnterFrom{"CheckList", "CL1", Qt::Key_Return, Qt::NoModifier},
                      EnterFrom{"SpinEdit", "Rx13", Qt::Key_Return, Qt::NoModifier},
                      EnterFrom{"Radio", "RB5", Qt::Key_Enter, Qt::KeypadModifier}),
    [](const auto& info) { return std::string(info.param.Case); });

TEST_F(WindowTest, EveryRedrawControlRedrawsBothViews) {
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"D24", [&] { QTest::mouseClick(w->D24, Qt::LeftButton); }},
        {"RB5", [&] { QTest::mouseClick(w->RB5, Qt::LeftButton); }},
        {"CL1", [&] { w->CL1->item(2)->setCheckState(Qt::Checked); }},
        {"Rx13", [&] { w->Rx13->stepUp(); }},
    };
    for (const auto& [name, act] : actions) {
        Settle();
        const int z = ZCount(), wc = WCount();
        act();
        EXPECT_EQ(ZCount(), z + 1) << name;
        EXPECT_EQ(WCount(), wc + 1) << name;
    }
    const ViewSettings s = w->CurrentSettings();
    EXPECT_EQ(s.Shape, Figure::Quadrat);
    EXPECT_TRUE(s.ShowRays);
    EXPECT_EQ(s.Dx, 6);
}

// ----------------------------------------------------------------------------------
// Dragging() the point

// The model decides whether a press hits the point (test_model.cpp); a press of the Z
// view starts a drag when it says so, and the cursor over the point shows it.
TEST_F(WindowTest, PressStartsADragWhereTheModelSaysItHitsThePoint) {
    for (const auto& [dx, dy] : {std::pair{4, 0}, std::pair{5, 0}}) {
        SetPoint(30, -20);
        const int x = Cx + 30 + dx, y = Cy - 20 + dy;
        const bool hits = w->State().HitsPoint(x, y);
        w->ZInput().Press(Qt::RightButton, x, y);
        EXPECT_EQ(Dragging(), hits) << dx;
        w->ZInput().Move(x, y);
        EXPECT_EQ(w->PB12->cursor().shape(), hits ? Qt::PointingHandCursor : Qt::ArrowCursor) << dx;
        w->ZInput().Release(Qt::RightButton, x, y);
    }
}

TEST_F(WindowTest, MovingWithoutDragOnlySetsTheCursor) {
    const int z = ZCount();
    w->ZInput().Move(Cx + 3, Cy);
    EXPECT_EQ(w->PB12->cursor().shape(), Qt::PointingHandCursor);
    w->ZInput().Move(Cx + 40, Cy);
    EXPECT_EQ(w->PB12->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(ZCount(), z);
    EXPECT_EQ(PX(), 0);
}

TEST_F(WindowTest, DragMovesThePointWithTheMouse) {
    QTest::mousePress(w->PB12, Qt::LeftButton, {}, QPoint(Cx + 2, Cy - 1));
    ASSERT_TRUE(Dragging());
    const int z = ZCount(), wc = WCount();
    QTest::mouseMove(w->PB12, QPoint(Cx + 100, Cy + 50));
    EXPECT_EQ(PX(), 100);
    EXPECT_EQ(PY(), 50);
    EXPECT_EQ(ZCount(), z + 1);
    EXPECT_EQ(WCount(), wc + 1);
    EXPECT_EQ(PixelAt(w->PB12->Picture(), Cx + 100, Cy + 50), 0xFFFF00u);
    // The release places it too, outside the view if the mouse is there.
    QTest::mouseRelease(w->PB12, Qt::LeftButton, {}, QPoint(-20, Cy));
    EXPECT_FALSE(Dragging());
    EXPECT_EQ(PX(), -20 - Cx);
    EXPECT_EQ(PY(), 0);
    // Once released, moves no longer carry it.
    w->ZInput().Move(Cx, Cy);
    EXPECT_EQ(PX(), -20 - Cx);
}

TEST_F(WindowTest, ReleaseWithoutDragDoesNothing) {
    const int z = ZCount();
    w->ZInput().Release(Qt::LeftButton, 10, 10);
    EXPECT_EQ(PX(), 0);
    EXPECT_EQ(ZCount(), z);
}

// ----------------------------------------------------------------------------------
// Zoom of the W view

// The steps of zoom are the model's (test_model.cpp): each button does its operation on
// the window's model, as on a model of its own, and draws the W view alone.
TEST_F(WindowTest, ZoomButtonsDoTheModelsZoomAndRedrawTheWViewOnly) {
    Model shadow{&ImagePicture::Make};
    shadow.SetViewSize(ViewWidth, ViewHeight);
    const std::tuple<QToolButton*, unsigned (Model::*)()> buttons[] = {
        {w->S46, &Model::ZoomIn}, {w->S46, &Model::ZoomIn}, {w->S48, &Model::ZoomOut}, {w->S47, &Model::ZoomReset}};
    for (const auto& [button, operation] : buttons) {
        Settle();
        const int z = ZCount(), wc = WCount();
        QTest::mouseClick(button, Qt::LeftButton);
        (shadow.*operation)();
        EXPECT_EQ(Zoom(), shadow.Settings().Zoom) << button->objectName().toStdString();
        EXPECT_EQ(ZCount(), z);
        EXPECT_EQ(WCount(), wc + 1);
    }
}

// ----------------------------------------------------------------------------------
// Zoom and panning of the Z view

// The wheel over the Z view and a drag with the middle button move the Z view only: the
// point keeps its value, the W view is not drawn anew, and the left button still drags
// the point. Alt+0 brings the start picture back.
TEST_F(WindowTest, TheWheelAndTheMiddleButtonZoomAndPanTheZViewOnly) {
    SetPoint(42, -21);
    w->PB12P();
    Settle();
    const QImage start = w->PB12->Picture();
    const ExtComplex value = w->State().PointZ();
    const int wc = WCount();

    // Two notches out about the centre: the zoom and the point's pixel as the model's
    // (test_zview_zoom.cpp) are on a model of its own.
    Model shadow{&ImagePicture::Make};
    shadow.SetViewSize(ViewWidth, ViewHeight);
    shadow.SetPoint(42, -21);
    shadow.ZWheel(-240, Cx, Cy);
    w->ZInput().Wheel(-240, Cx, Cy);
    Settle();
    EXPECT_EQ(w->CurrentSettings().ZZoom, shadow.Settings().ZZoom);
    EXPECT_EQ(PX(), shadow.Settings().PointX);
    EXPECT_NE(w->PB12->Picture(), start);

    QTest::mousePress(w->PB12, Qt::MiddleButton, {}, QPoint(100, 100));
    EXPECT_TRUE(w->State().ZPanning());
    EXPECT_FALSE(Dragging());
    QTest::mouseMove(w->PB12, QPoint(130, 90));
    QTest::mouseRelease(w->PB12, Qt::MiddleButton, {}, QPoint(130, 90));
    Settle();
    EXPECT_FALSE(w->State().ZPanning());
    EXPECT_EQ(w->CurrentSettings().ZOffsetX, 30);
    EXPECT_EQ(w->CurrentSettings().ZOffsetY, -10);
    EXPECT_EQ(PX(), shadow.Settings().PointX + 30);
    EXPECT_EQ(w->State().PointZ().Re, value.Re);
    EXPECT_EQ(w->State().PointZ().Im, value.Im);
    EXPECT_EQ(WCount(), wc);
    EXPECT_EQ(PixelAt(w->PB12->Picture(), Cx + PX(), Cy + PY()), 0xFFFF00u);

    QTest::mousePress(w->PB12, Qt::LeftButton, {}, QPoint(Cx + PX(), Cy + PY()));
    EXPECT_TRUE(Dragging());
    QTest::mouseRelease(w->PB12, Qt::LeftButton, {}, QPoint(Cx + PX(), Cy + PY()));

    QTest::keyClick(w->E18, Qt::Key_0, Qt::AltModifier);
    Settle();
    EXPECT_TRUE(w->CurrentSettings().ZMapping().IsHome());
    EXPECT_EQ(PX(), 42);  // the point placed where it was: its pixel at home again
    EXPECT_EQ(PY(), -21);
    EXPECT_EQ(w->PB12->Picture(), start);
}

// ----------------------------------------------------------------------------------
// Simulation

// The motions are the model's (test_mapping.cpp, test_model.cpp); here, that the timer's
// tick hands the model the direction checked in RG2 and draws both views: the point moves
// by the model's step, across the turn at the edge as well.
TEST_F(WindowTest, ATickMovesThePointByTheModelsStepInTheCheckedDirection) {
    UseCheapDrawing();
    SetPoint(250, 0);
    Settle();
    for (const int direction : {0, 0, 1, 2}) {
        QTest::mouseClick(w->RG2Items->button(direction), Qt::LeftButton);
        const SimState expected = *SimulationStep(w->State().Simulation(), static_cast<Motion>(direction), ViewWidth, ViewHeight);
        const int z = ZCount(), wc = WCount();
        w->Timer5Timer();
        Settle();
        EXPECT_EQ(w->State().Simulation(), expected) << direction;
        EXPECT_EQ(ZCount(), z + 1) << direction;
        EXPECT_EQ(WCount(), wc + 1) << direction;
    }
    EXPECT_EQ(SimStep(), -2);  // turned at the edge
}

TEST_F(WindowTest, SwitchingToVerticalAfterTheTurnMovesUpFirst) {
    UseCheapDrawing();
    SetPoint(250, PY());
    w->Timer5Timer();  // 252: turns
    ASSERT_EQ(SimStep(), -2);
    QTest::mouseClick(w->RG2Items->button(1), Qt::LeftButton);
    w->Timer5Timer();
    EXPECT_EQ(PX(), 252);
    EXPECT_EQ(PY(), -2);
}

TEST_F(WindowTest, NoDirectionChosenDoesNothing) {
    w->RG2Items->setExclusive(false);
    w->RG2Items->button(0)->setChecked(false);
    ASSERT_EQ(w->RG2Items->checkedId(), -1);
    const int z = ZCount();
    w->Timer5Timer();
    EXPECT_EQ(PX(), 0);
    EXPECT_EQ(ZCount(), z);
}

TEST_F(WindowTest, StopAndStartContinuesWhereItWas) {
    UseCheapDrawing();
    QTest::mouseClick(w->D25, Qt::LeftButton);
    EXPECT_TRUE(w->Timer5->isActive());
    EXPECT_EQ(w->D25->text(), QStringLiteral("Abbruch"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return PX() > 0; }, 60000));
    QTest::mouseClick(w->D25, Qt::LeftButton);
    EXPECT_FALSE(w->Timer5->isActive());
    EXPECT_EQ(w->D25->text(), QStringLiteral("Simulation"));
    const int stopped = PX();
    EXPECT_GT(stopped, 0);
    QTest::qWait(60);
    EXPECT_EQ(PX(), stopped);
    w->State().SetSimulation({PX(), PY(), -2});  // as after a turn: the sign is kept across stop and start
    w->D25C();
    EXPECT_TRUE(QTest::qWaitFor([&] { return PX() < stopped; }, 60000));
    w->D25C();
    EXPECT_LT(PX(), stopped);
    EXPECT_EQ(SimStep(), -2);
}

TEST_F(WindowTest, FormShowResetsZoomAndTimerAndTicksTheBoxes) {
    w->State().SetZoom(3.0);
    w->Timer5->start();
    w->CL1->item(0)->setCheckState(Qt::Unchecked);
    const int z = ZCount();
    w->FormShow();
    EXPECT_FALSE(w->Timer5->isActive());
    EXPECT_EQ(Zoom(), 1.0);
    EXPECT_EQ(w->CL1->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(w->CL1->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(ZCount(), z);  // ticking from the program redraws nothing
}

// Both views as a drawing from nothing would make them now.
QImage FreshZ(const ViewSettings& s) {
    QImage image = NewViewImage(s.Width, s.Height);
    ImageCanvas canvas(image);
    PB12Paintwmf(canvas, s);
    return image;
}

QImage FreshW(const ViewSettings& s) {
    QImage image = NewViewImage(s.Width, s.Height);
    ImageCanvas canvas(image);
    PB13Paintwmf(canvas, s);
    return image;
}

void ExpectFreshPictures(const Tfsortier& window, const char* after) {
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Settled(); }, 60000));
    const ViewSettings s = window.CurrentSettings();
    EXPECT_EQ(window.PB12->Picture(), FreshZ(s)) << after;
    EXPECT_EQ(window.PB13->Picture(), FreshW(s)) << after;
}

// ----------------------------------------------------------------------------------
// Navigation: wheel zoom, panning, the point brought back

void Wheel(QWidget* view, QPoint at, int angle) {
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
}

PlaneMapping WMappingOf(const Tfsortier& window) { return window.CurrentSettings().WMapping(); }

// Zoom about the cursor and within bounds is the model's (test_model.cpp): the wheel over
// the W view hands it the angle, fine ones too, and the place, and draws the W view; the
// buttons keep the plane point at the view's centre.
TEST_F(WindowTest, TheWheelHandsItsAngleAndPlaceToTheModel) {
    Model shadow{&ImagePicture::Make};
    shadow.SetViewSize(ViewWidth, ViewHeight);
    const std::tuple<int, int, int> turns[] = {{120, 400, 150}, {-60, 400, 150}, {-360, 20, 600}};
    for (const auto& [angle, x, y] : turns) {
        Settle();
        const int wc = WCount();
        Wheel(w->PB13, QPoint(x, y), angle);
        shadow.Wheel(angle, x, y);
        EXPECT_EQ(WCount(), wc + 1) << angle;
        EXPECT_EQ(Zoom(), shadow.Settings().Zoom) << angle;
        EXPECT_EQ(w->PanX(), shadow.Settings().OffsetX) << angle;
        EXPECT_EQ(w->PanY(), shadow.Settings().OffsetY) << angle;
    }

    const long double centre = WMappingOf(*w).PlaneX(Cx);
    QTest::mouseClick(w->S48, Qt::LeftButton);
    EXPECT_NEAR(static_cast<double>(WMappingOf(*w).PlaneX(Cx)), static_cast<double>(centre), 1e-12);
    QTest::mouseClick(w->S47, Qt::LeftButton);
    EXPECT_EQ(Zoom(), 1.0);
    EXPECT_EQ(w->PanX(), 0.0);
    EXPECT_EQ(w->PanY(), 0.0);
    ExpectFreshPictures(*w, "reset");
}

TEST_F(WindowTest, DraggingInTheWViewPans) {
    const int wc = WCount();
    QTest::mousePress(w->PB13, Qt::LeftButton, {}, QPoint(300, 300));
    QTest::mouseMove(w->PB13, QPoint(320, 290));
    QTest::mouseRelease(w->PB13, Qt::LeftButton, {}, QPoint(350, 280));
    EXPECT_EQ(w->PanX(), 50.0);
    EXPECT_EQ(w->PanY(), -20.0);
    EXPECT_EQ(PX(), 0);  // the point stays
    Settle();
    EXPECT_GE(WCount(), wc + 2);
    // The picture is the unpanned one moved by the offset (here: the point's image).
    EXPECT_EQ(PixelAt(w->PB13->Picture(), Cx + 50, Cy - 20), 0xFFFF00u);
    ExpectFreshPictures(*w, "panned");
    QTest::keyClick(w->E18, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(w->PanX(), 0.0);
}

// Thousands of notches either way: the window's model stays where the model's bounds keep
// a model of its own (test_model.cpp), and the window keeps drawing there.
TEST_F(WindowTest, ExtremeWheelZoomIsTheModelsAndStaysDrawable) {
    Model shadow{&ImagePicture::Make};
    shadow.SetViewSize(ViewWidth, ViewHeight);
    for (const int angle : {120, -120}) {
        for (int i = 0; i < 3000; ++i) {
            Wheel(w->PB13, QPoint(10 + i % 400, 20 + i % 500), angle);
            shadow.Wheel(angle, 10 + i % 400, 20 + i % 500);
        }
        EXPECT_EQ(Zoom(), shadow.Settings().Zoom);
        EXPECT_EQ(w->PanX(), shadow.Settings().OffsetX);
        EXPECT_EQ(w->PanY(), shadow.Settings().OffsetY);
        Settle();
        const int wc = WCount();
        w->D24C();
        EXPECT_EQ(WCount(), wc + 1);
    }
    EXPECT_EQ(w->FailuresShown(), 0);
}

TEST_F(WindowTest, APointOutsideTheViewHasAMarkerAndComesBack) {
    SetPoint(900, -40);  // far right of the view
    w->D24C();
    const QImage z = w->PB12->Picture();
    int yellowAtEdge = 0;
    for (int y = 0; y < z.height(); ++y)
        for (int x = z.width() - 20; x < z.width(); ++x) yellowAtEdge += PixelAt(z, x, y) == 0xFFFF00u;
    EXPECT_GT(yellowAtEdge, 20);
    QTest::keyClick(w->E18, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(PX(), 0);
    EXPECT_EQ(PY(), 0);
    ExpectFreshPictures(*w, "centred");
    QTest::mouseDClick(w->PB12, Qt::LeftButton, {}, QPoint(Cx + 30, Cy + 40));
    EXPECT_EQ(PX(), 30);
    EXPECT_EQ(PY(), 40);
    EXPECT_FALSE(Dragging());
}

int BluePixels(const QImage& image) {
    int blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) blue += PixelAt(image, x, y) == 0x0000FFu;
    return blue;
}

// RIEMANN's image lies near Re 47.8, far off the view at scale 1; 1/Z has 1E10 at the
// centre of "Kreis". Fitting brings either into view.
TEST_F(WindowTest, FitBringsTheImageIntoView) {
    for (const char* formula : {"RIEMANN(Z)", "1/Z"}) {
        QTest::keyClick(w->E18, Qt::Key_0, Qt::ControlModifier);
        w->E18->setText(QString::fromLatin1(formula));
        Settle();
        w->D24C();
        Settle();
        const int before = BluePixels(w->PB13->Picture());
        QTest::keyClick(w->E18, Qt::Key_E, Qt::ControlModifier);
        Settle();
        EXPECT_GT(BluePixels(w->PB13->Picture()), std::max(2000, before)) << formula;
        EXPECT_NE(Zoom(), 1.0) << formula;
        ExpectFreshPictures(*w, formula);
    }
}

// What is on screen goes to a file or the clipboard; a place that cannot be written
// gives a message and leaves nothing.
TEST_F(WindowTest, PicturesAreSavedAndCopiedAsShown) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    w->CL1->item(ItemRays)->setCheckState(Qt::Checked);
    QString error;
    const QString png = dir.filePath(QStringLiteral("both.png"));
    ASSERT_TRUE(w->Export().ExportTo(png, ExportPart::Both, ExportFormat::Png, &error)) << error.toStdString();
    const QImage saved(png);
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
              SideBySide(w->PB12->Picture(), w->PB13->Picture()).convertToFormat(QImage::Format_RGB32));
    const QString svg = dir.filePath(QStringLiteral("w.svg"));
    ASSERT_TRUE(w->Export().ExportTo(svg, ExportPart::WView, ExportFormat::Svg, &error)) << error.toStdString();
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_GT(file.readAll().count("<polyline"), 37 + 25);  // pieces of the figure and the rays

    const QString nowhere = dir.filePath(QStringLiteral("missing/both.png"));
    EXPECT_FALSE(w->Export().ExportTo(nowhere, ExportPart::Both, ExportFormat::Png, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(nowhere));

    QTest::keyClick(w->E18, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    if (!copied.isNull()) {  // a platform without a clipboard keeps nothing
        EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
                  SideBySide(w->PB12->Picture(), w->PB13->Picture()).convertToFormat(QImage::Format_RGB32));
    }
}

// Ctrl+F colours both backgrounds, coarse first and finer in later turns of the event
// loop; the views show the model's complete images beneath the figure, and the exports
// hold them: PNG as shown, SVG as an image beneath the lines of each view. An export
// asked for while the colouring is under way waits for it. Ctrl+F again gives back
// today's pictures.
TEST_F(WindowTest, CtrlFColoursTheBackgroundsAndTheExportsHoldThem) {
    const QImage plainZ = w->PB12->Picture(), plainW = w->PB13->Picture();
    const int z = ZCount();
    QTest::keyClick(w->E18, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(w->State().Phase());
    ASSERT_TRUE(QTest::qWaitFor([this] { return w->PhaseShown(); }, 60000));
    EXPECT_GE(ZCount(), z + 4);  // the levels of 8, 4, 2 and 1 pixels in turn

    // Nearly every pixel shows the background; the figure, axes and point cover the rest.
    const auto shownShare = [](const QImage& picture, const PhaseImage& image) {
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        std::size_t same = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                same += (rgb.pixel(x, y) & 0xFFFFFF) == image.Pixels()[static_cast<std::size_t>(y) * image.Width() + x];
        return static_cast<double>(same) / image.Pixels().size();
    };
    ASSERT_NE(w->State().ZPhase(), nullptr);
    EXPECT_GT(shownShare(w->PB12->Picture(), *w->State().ZPhase()), 0.95);
    EXPECT_GT(shownShare(w->PB13->Picture(), *w->State().WPhase()), 0.95);
    EXPECT_LT(shownShare(plainZ, *w->State().ZPhase()), 0.05);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    const QString png = dir.filePath(QStringLiteral("both.png"));
    ASSERT_TRUE(w->Export().ExportTo(png, ExportPart::Both, ExportFormat::Png, &error)) << error.toStdString();
    EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32),
              SideBySide(w->PB12->Picture(), w->PB13->Picture()).convertToFormat(QImage::Format_RGB32));

    // A new formula restarts the Z colouring; the export and the copy wait for its end.
    QGuiApplication::clipboard()->clear();
    w->E18->setText(QStringLiteral("Z^2-1"));
    QTest::keyClick(w->E18, Qt::Key_Return);
    const QString svg = dir.filePath(QStringLiteral("both.svg"));
    w->Export().StartExport(svg, ExportPart::Both, ExportFormat::Svg);
    QTest::keyClick(w->E18, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(w->Export().Waiting());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(svg) && !w->Export().Runner().Busy(); }, 60000));
    EXPECT_FALSE(w->Export().Waiting());
    EXPECT_TRUE(w->State().PhaseComplete());
    const QImage copied = QGuiApplication::clipboard()->image();
    if (!copied.isNull()) {  // a platform without a clipboard keeps nothing
        EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
                  SideBySide(w->PB12->Picture(), w->PB13->Picture()).convertToFormat(QImage::Format_RGB32));
    }
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray document = file.readAll();
    EXPECT_EQ(document.count("<image"), 2);
    for (const char* view : {"id=\"z-ebene\"", "id=\"w-ebene\""}) {
        const qsizetype group = document.indexOf(view);
        ASSERT_GE(group, 0) << view;
        const qsizetype image = document.indexOf("<image", group);
        EXPECT_LT(image, document.indexOf("<polyline", group)) << view;  // beneath the lines
    }

    QTest::keyClick(w->E18, Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(w->State().Phase());
    w->E18->setText(QStringLiteral("SIN(Z)"));
    QTest::keyClick(w->E18, Qt::Key_Return);
    Settle();
    EXPECT_EQ(w->PB12->Picture(), plainZ);
    EXPECT_EQ(w->PB13->Picture(), plainW);
}

// ----------------------------------------------------------------------------------
// What the window says about the formula and the point

struct Said {
    const char* Case;
    const char* Formula;
    const char* Mentions;  // a piece of the band's first line; empty: the band is hidden
    bool Tinted;           // the field shows a fault of the text
};

class FeedbackTest : public WindowTest, public ::testing::WithParamInterface<Said> {};

TEST_P(FeedbackTest, BandAndFieldTellWhatHappenedToTheFormula) {
    const Said& said = GetParam();
    w->E18->setText(QString::fromLatin1(said.Formula));
    QTest::keyClick(w->E18, Qt::Key_Return);
    const QStringList lines = w->MessageLines();
    if (std::string(said.Mentions).empty()) {
        EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('|')).toStdString();
    } else {
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.front().contains(QString::fromUtf8(said.Mentions)))
            << lines.front().toStdString();
    }
    EXPECT_EQ(w->E18->property("formulaFault").toBool(), said.Tinted);
}

INSTANTIATE_TEST_SUITE_P(
    Window, FeedbackTest,
    ::testing::Values(Said{"Sound", "SIN(Z)", "", false}, Said{"UnknownName", "FOO(Z)", "FOO", true},
                      Said{"BlankEndsIt", "Z + 1", "+ 1", true},
                      Said{"DivisionByZero", "1/Z", "Division durch null", false}),
    [](const auto& info) { return std::string(info.param.Case); });

TEST_F(WindowTest, ReadoutShowsValuesAndDerivativeAtThePoint) {
    auto* readout = w->findChild<QLabel*>(QStringLiteral("Readout"));
    ASSERT_NE(readout, nullptr);
    EXPECT_TRUE(readout->isHidden());
    QTest::keyClick(w->E18, Qt::Key_F2);
    EXPECT_FALSE(readout->isHidden());
    EXPECT_TRUE(readout->text().contains(QStringLiteral("Streckung"))) << readout->text().toStdString();
    // Z^2 at 0: angles are not kept there.
    w->E18->setText(QStringLiteral("Z^2"));
    QTest::keyClick(w->E18, Qt::Key_Return);
    Settle();
    EXPECT_TRUE(readout->text().contains(QStringLiteral("Kritisch"))) << readout->text().toStdString();
    // Dragging updates it: at 0.5 the stretch of Z^2 is 1.
    QTest::mousePress(w->PB12, Qt::LeftButton, {}, QPoint(Cx, Cy));
    QTest::mouseRelease(w->PB12, Qt::LeftButton, {}, QPoint(Cx + 105, Cy));
    Settle();
    EXPECT_TRUE(readout->text().contains(QStringLiteral("Streckung |F′(z)| = 1"))) << readout->text().toStdString();
    QTest::keyClick(w->E18, Qt::Key_F2);
    Settle();
    EXPECT_TRUE(readout->isHidden());
}

// The readout sits in the corner the model chose, away from the point's image.
TEST_F(WindowTest, ReadoutSitsAwayFromThePointsImage) {
    auto* readout = w->findChild<QLabel*>(QStringLiteral("Readout"));
    ASSERT_NE(readout, nullptr);
    w->E18->setText(QStringLiteral("Z"));
    QTest::keyClick(w->E18, Qt::Key_Return);
    QTest::keyClick(w->E18, Qt::Key_F2);
    Settle();
    const auto corner = [&] {
        return std::pair(readout->x() < w->PB13->width() / 2, readout->y() < w->PB13->height() / 2);
    };
    EXPECT_EQ(corner(), std::pair(true, true));  // the image at the centre counts to the lower right
    QTest::mousePress(w->PB12, Qt::LeftButton, {}, QPoint(Cx, Cy));
    QTest::mouseRelease(w->PB12, Qt::LeftButton, {}, QPoint(Cx - 105, Cy - 105));
    Settle();
    EXPECT_EQ(corner(), std::pair(false, false));
}

// The field's capitals are the model's rule: within Latin-1, Qt's capital of each letter
// whose capital is in Latin-1 too.
TEST(FormulaCapitals, AreQtsCapitalsWithinLatin1) {
    for (char16_t c = 0; c <= 0xFF; ++c) {
        const QChar upper = QChar(c).toUpper();
        const char16_t expected = upper.unicode() <= 0xFF ? upper.unicode() : c;
        EXPECT_EQ(static_cast<unsigned char>(FormulaCapital(static_cast<char>(c))), expected) << int(c);
    }
}

// Ctrl+G types the point: a bad value leaves everything as it was and says why in the
// dialog; a good one becomes the point exactly, shown in full by Shift+F2 and copied by
// Ctrl+Alt+C from the model's text.
TEST_F(WindowTest, ThePointIsTypedInADialogAndItsValuesCopied) {
    QTest::keyClick(w->E18, Qt::Key_F2);
    QTest::keyClick(w->E18, Qt::Key_F2, Qt::ShiftModifier);
    QTest::keyClick(w->E18, Qt::Key_G, Qt::ControlModifier);
    auto* dialog = w->findChild<QDialog*>(QStringLiteral("PointDialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("PointValue"));
    auto* message = dialog->findChild<QLabel*>(QStringLiteral("PointMessage"));
    auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    ASSERT_TRUE(field && message && ok);
    EXPECT_EQ(field->text(), QStringLiteral("0"));  // the point as it is
    Settle();
    const int z = ZCount(), wc = WCount();

    field->selectAll();
    Type(field, QStringLiteral("1/0"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(message->isHidden());
    EXPECT_EQ(message->text(), QStringLiteral("Kein Wert: Division durch null bei Zeichen 2: Ersatzwert 1E10"));
    Settle();
    EXPECT_EQ(PX(), 0);
    EXPECT_FALSE(w->CurrentSettings().ExactPoint);
    EXPECT_EQ(ZCount(), z);
    EXPECT_EQ(WCount(), wc);

    field->selectAll();
    Type(field, QStringLiteral("0,5-0,2*i"));  // capitals as in the formula field
    EXPECT_EQ(field->text(), QStringLiteral("0,5-0,2*I"));
    const QPointer<QDialog> open(dialog);
    QTest::mouseClick(ok, Qt::LeftButton);
    Settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull());  // closed and gone
    ASSERT_TRUE(w->CurrentSettings().ExactPoint);
    EXPECT_EQ(w->CurrentSettings().ExactPoint->Re, 0.5L);
    EXPECT_EQ(w->CurrentSettings().ExactPoint->Im, -0.2);  // the evaluator's double
    EXPECT_EQ(PX(), 105);
    EXPECT_EQ(PY(), 42);
    EXPECT_EQ(ZCount(), z + 1);
    EXPECT_EQ(WCount(), wc + 1);
    auto* readout = w->findChild<QLabel*>(QStringLiteral("Readout"));
    const QString zLine = QStringLiteral("z = 0,5 \u2212 ") + QString::fromStdString(FormatNumber(0.2, FullDigits)) +
                          QStringLiteral("i");
    EXPECT_TRUE(readout->text().startsWith(zLine + QStringLiteral("\n"))) << readout->text().toStdString();

    // The keys go to the window once it is active again after the dialog.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w->E18, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, QString::fromStdString(w->State().ValuesText()));
    const QStringList lines = copied.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], zLine);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("F(z) = ")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("F\u2032(z) = ")));

    // Opened again, the dialog shows the typed value; left unchanged, it keeps it exactly.
    QTest::keyClick(w->E18, Qt::Key_G, Qt::ControlModifier);
    auto* again = w->findChild<QDialog*>(QStringLiteral("PointDialog"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->findChild<QLineEdit*>(QStringLiteral("PointValue"))->text(), QStringLiteral("0,5-0,2*I"));
    QTest::mouseClick(again->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    Settle();
    ASSERT_TRUE(w->CurrentSettings().ExactPoint);
    EXPECT_EQ(w->CurrentSettings().ExactPoint->Im, -0.2);
}

TEST_F(WindowTest, F1OpensTheHelp) {
    QTest::keyClick(w->E18, Qt::Key_F1);
    auto* help = w->findChild<QWidget*>(QStringLiteral("HelpWindow"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
}

// Separators and submenus (the recent lessons) apart.
TEST_F(WindowTest, ContextMenusListEveryActionWithItsKey) {
    for (ViewWidget* view : {w->PB12, w->PB13}) {
        EXPECT_EQ(view->contextMenuPolicy(), Qt::ActionsContextMenu);
        for (QAction* action : view->actions()) {
            if (action->menu() || action->isSeparator()) continue;  // Beispiele, set apart: no key
            EXPECT_FALSE(action->shortcut().isEmpty()) << action->text().toStdString();
            EXPECT_TRUE(w->actions().contains(action));
        }
        EXPECT_GE(view->actions().size(), 4);
    }
}

// The submenu „Beispiele" of both context menus lists every example by its caption, and
// an entry opens its example: controls and model take the lesson, and it draws without
// a message. An unknown id changes nothing; the help's links open examples here too.
TEST_F(WindowTest, TheExamplesMenuOpensEachExample) {
    for (ViewWidget* view : {w->PB12, w->PB13}) {
        EXPECT_TRUE(view->actions().contains(w->Actions().ExamplesMenu->menuAction()));
    }
    const QList<QAction*> entries = w->Actions().ExamplesMenu->actions();
    ASSERT_EQ(entries.size(), static_cast<qsizetype>(Examples().size()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Example& example = Examples()[static_cast<std::size_t>(i)];
        EXPECT_EQ(entries[i]->text().toStdString(), example.Caption);
    }

    for (qsizetype i : {qsizetype(0), qsizetype(10)}) {  // the Möbius map; GAMMA in the Farbbild
        const Example& example = Examples()[static_cast<std::size_t>(i)];
        SCOPED_TRACE(std::string(example.Id));
        QFile file(QStringLiteral(":/examples/") + QString::fromUtf8(example.File.data(), example.File.size()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const LessonResult read = ReadLesson(std::string_view(bytes.constData(), bytes.size()));
        ASSERT_TRUE(read) << read.Message;
        const Document& lesson = *read.Value;

        entries[i]->trigger();
        Settle();
        EXPECT_EQ(w->E18->text().toStdString(), lesson.Formula);
        EXPECT_EQ(w->CurrentSettings().Formula, lesson.Formula);
        EXPECT_EQ(w->CurrentSettings().Shape.Id(), lesson.Shape.Id());
        EXPECT_EQ(w->Rx13->value(), lesson.Dx);
        EXPECT_EQ(Zoom(), lesson.Zoom);
        EXPECT_EQ(w->PanX(), lesson.OffsetX);
        EXPECT_EQ(w->State().Phase(), lesson.Phase);
        EXPECT_EQ(w->Actions().Phase->isChecked(), lesson.Phase);
        EXPECT_TRUE(w->MessageLines().isEmpty()) << w->MessageLines().join(u'|').toStdString();
        EXPECT_TRUE(w->FailureText().isEmpty());
    }

    const std::string before = w->CurrentSettings().Formula;
    EXPECT_FALSE(w->Lessons().OpenExample(QStringLiteral("nichts")).isEmpty());
    EXPECT_EQ(w->CurrentSettings().Formula, before);

    // A link of the help opens its example in this window.
    QTest::keyClick(w->E18, Qt::Key_F1);
    auto* browser = w->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    ASSERT_NE(browser, nullptr);
    browser->setSource(QUrl(QStringLiteral("beispiel:sinus")));
    Settle();
    EXPECT_EQ(w->E18->text(), QStringLiteral("SIN(Z*PI/2)"));
    EXPECT_EQ(w->CurrentSettings().Shape, Figure::Quadrat);
}

// ----------------------------------------------------------------------------------
// Kept figures

// Ticks, drags, boxes and zoom draw the rays and the point over the kept figure; the
// pictures stay those of a drawing from nothing at every step.
TEST_F(WindowTest, KeptFiguresGiveTheSamePicturesAsFreshDrawings) {
    w->CL1->item(ItemRays)->setCheckState(Qt::Checked);
    ExpectFreshPictures(*w, "rays ticked");
    EXPECT_EQ(w->WSamplesMapped(), 425u + 1u);  // rays and point over the figure drawn at start
    for (int i = 0; i < 3; ++i) w->Timer5Timer();
    EXPECT_EQ(w->WSamplesMapped(), 425u + 1u);  // the figure is kept
    ExpectFreshPictures(*w, "ticks");
    QTest::mousePress(w->PB12, Qt::LeftButton, {}, QPoint(Cx + PX(), Cy + PY()));
    QTest::mouseMove(w->PB12, QPoint(Cx + 50, Cy - 30));
    ExpectFreshPictures(*w, "dragging");
    QTest::mouseRelease(w->PB12, Qt::LeftButton, {}, QPoint(Cx + 60, Cy - 40));
    ExpectFreshPictures(*w, "dropped");
    w->CL1->item(ItemPoint)->setCheckState(Qt::Unchecked);
    ExpectFreshPictures(*w, "point unticked");
    QTest::mouseClick(w->S46, Qt::LeftButton);
    EXPECT_EQ(w->WSamplesMapped(), 425u);  // the figure's values are kept, only drawn anew
    ExpectFreshPictures(*w, "zoomed");
    w->Rx13->stepUp();
    w->RB5->click();
    ExpectFreshPictures(*w, "dx and figure");
    w->E18->setText(QStringLiteral("1/Z"));
    w->D24C();
    EXPECT_EQ(w->WSamplesMapped(), FigureSamples(Figure::Quadrat, 6).Z.size() +
                                       RaySamples(PX(), PY(), GeometryOf(ViewWidth, ViewHeight), 6).Z.size());
    ExpectFreshPictures(*w, "formula");
    w->RG2Items->button(2)->setChecked(true);
    for (int i = 0; i < 3; ++i) w->Timer5Timer();
    ExpectFreshPictures(*w, "circular ticks");
}

// ----------------------------------------------------------------------------------
// Failures

constexpr char OverflowingFormula[] = "10^400";  // constant beyond the double range

TEST_F(WindowTest, FailureKeepsThePictureAndShowsOneBoxWhileTheSimulationRuns) {
    UseCheapDrawing();
    w->D24C();
    const QImage good = w->PB13->Picture();
    const int z = ZCount(), wc = WCount();
    w->E18->setText(QString::fromLatin1(OverflowingFormula));
    QTest::mouseClick(w->D24, Qt::LeftButton);
    w->D25C();
    // Some ticks, however busy the machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return PX() > 4 && ZCount() > z + 4; }, 60000));
    EXPECT_TRUE(w->Timer5->isActive());
    EXPECT_GT(PX(), 4);        // the simulation went on
    EXPECT_GT(ZCount(), z + 4);  // and the Z view with it
    EXPECT_EQ(w->FailuresShown(), 1);
    EXPECT_EQ(w->FailureText(), QStringLiteral("Floating point overflow"));
    EXPECT_EQ(WCount(), wc);
    EXPECT_EQ(w->PB13->Picture(), good);
    const auto boxes = w->findChildren<QWidget*>(QStringLiteral("FailureBox"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.front()->isVisible());

    // The view says its picture is stale, where and why.
    ASSERT_EQ(w->MessageLines().size(), 1);
    EXPECT_TRUE(w->MessageLines().front().startsWith(QStringLiteral("Zeichnung abgebrochen bei z = ")));
    EXPECT_TRUE(w->MessageLines().front().endsWith(QStringLiteral("Gleitkommaüberlauf")));

    // Once the user closed its box, the same failure repeating at each tick is not boxed
    // again; the line in the view stays.
    boxes.front()->close();
    const int ticked = ZCount();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ZCount() > ticked + 3; }, 60000));
    EXPECT_EQ(w->FailuresShown(), 1);
    EXPECT_EQ(w->MessageLines().size(), 1);
    // Another failure is boxed.
    w->E18->setText(QStringLiteral("10^401"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->FailuresShown() == 2; }, 60000));
    // A good formula draws again and clears the line.
    w->D25C();
    w->E18->setText(QStringLiteral("Z"));
    Settle();
    w->D24C();
    Settle();
    EXPECT_EQ(WCount(), wc + 1);
    EXPECT_TRUE(w->MessageLines().isEmpty());
}

// Without the simulation, every failing drawing the user asks for is boxed again.
TEST_F(WindowTest, AFailureAskedForAgainIsBoxedAgain) {
    w->E18->setText(QString::fromLatin1(OverflowingFormula));
    w->D24C();
    Settle();
    EXPECT_EQ(w->FailuresShown(), 1);
    w->findChild<QWidget*>(QStringLiteral("FailureBox"))->close();
    Settle();
    w->D24C();
    Settle();
    EXPECT_EQ(w->FailuresShown(), 2);
}

TEST_F(WindowTest, FailureOnTheFirstPaintLeavesTheViewWhite) {
    w.reset();
    auto fresh = std::make_unique<Tfsortier>();
    fresh->E18->setText(QString::fromLatin1(OverflowingFormula));
    fresh->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fresh.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fresh->PB12->PictureCount() > 0 && fresh->Settled(); }, 60000));
    EXPECT_EQ(fresh->PB13->PictureCount(), 0);
    EXPECT_EQ(fresh->PB12->PictureCount(), 1);
    EXPECT_EQ(fresh->FailuresShown(), 1);
    // The box over the view does not make it fail again when it repaints.
    fresh->PB13->repaint();
    fresh->PB13->grab();
    EXPECT_EQ(fresh->FailuresShown(), 1);
    EXPECT_EQ(PixelAt(fresh->PB13->grab().toImage(), Cx, Cy), 0xFFFFFFu);
}

TEST_F(WindowTest, OverflowingZoomIsReportedAndKeepsTheDivisor) {
    w->State().SetZoom(1.7e308);
    QTest::mouseClick(w->S48, Qt::LeftButton);
    EXPECT_EQ(Zoom(), 1.7e308);
    EXPECT_EQ(w->FailureText(), QStringLiteral("Floating point overflow"));
}

// ----------------------------------------------------------------------------------
// Hostile formulas: a drawing that takes long lets events in and never freezes the window

// "Z+Z+...+Z+10", 30,000 characters: each evaluation reads the whole text.
std::string LongSum() {
    std::string f = "Z";
    while (f.size() + 2 <= 29997) f += "+Z";
    return f + "+10";
}

// Nested as deep as the field allows.
std::string DeepSines() {
    std::string f;
    while (f.size() + 4 <= 32764) f += "SIN(";
    return f + "Z))";
}

std::string EveryByte() {
    std::string f;
    for (int b = 1; b <= 255; ++b) f += static_cast<char>(b);
    return f;
}

// Press and release, posted: handled whenever the program next lets events in.
void PostClick(QWidget* button) {
    const QPointF at = QRectF(button->rect()).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QCoreApplication::postEvent(button, new QMouseEvent(type, at, button->mapToGlobal(at), Qt::LeftButton,
                                                            held, Qt::NoModifier));
    }
}

class HostileTest : public WindowTest {
protected:
    // dx 25 keeps each drawing of a long formula well under a second.
    void UseFormula(const std::string& formula) {
        w->Rx13->setValue(25);
        w->E18->setText(QString::fromLatin1(formula));
    }
    const QImage& WPicture() const { return w->PB13->Picture(); }
};

struct Hostile {
    const char* Case;
    std::string (*Make)();
    bool LongDrawing;  // a drawing takes long enough to let events in
};

class HostileFormulaTest : public HostileTest, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileFormulaTest, WindowStaysResponsiveWhileTheSimulationRuns) {
    const Hostile& h = GetParam();
    const std::string formula = h.Make();
    ASSERT_LE(formula.size(), 32767u);
    UseFormula(formula);
    // The field holds it all, also when typed keys run its capitals rule over the whole text.
    w->E18->setFocus();
    QTest::keyClick(w->E18, Qt::Key_End);
    QTest::keyClick(w->E18, Qt::Key_Backspace);
    Type(w->E18, QString::fromLatin1(formula.substr(formula.size() - 1)));
    ASSERT_EQ(w->CurrentSettings().Formula.size(), formula.size());

    QTest::mouseClick(w->D25, Qt::LeftButton);
    ASSERT_TRUE(w->Timer5->isActive());
    bool clicked = false, clickedWhileDrawing = false, stoppedAtOnce = false;
    QObject::connect(w->D25, &QPushButton::clicked, w.get(), [&] {
        clicked = true;
        clickedWhileDrawing = w->DrawingUnderWay();
        stoppedAtOnce = !w->Timer5->isActive();
    });
    Settle();
    PostClick(w->D25);
    QTest::keyClick(w->E18, Qt::Key_Return);
    QCoreApplication::processEvents();

    ASSERT_TRUE(clicked);
    if (h.LongDrawing) {
        EXPECT_TRUE(clickedWhileDrawing);
    }
    EXPECT_TRUE(stoppedAtOnce);
    Settle();
    EXPECT_FALSE(w->Timer5->isActive());
    EXPECT_EQ(w->D25->text(), QStringLiteral("Simulation"));
    EXPECT_FALSE(w->DrawingUnderWay());
    EXPECT_LE(w->FailuresShown(), 1);

    // A normal formula draws normally afterwards.
    const int wc = WCount();
    w->E18->setText(QStringLiteral("Z"));
    QTest::keyClick(w->E18, Qt::Key_Return);
    Settle();
    EXPECT_EQ(WCount(), wc + 1);
    EXPECT_EQ(PixelAt(WPicture(), Cx + PX(), Cy + PY()), 0xFFFF00u);
}

INSTANTIATE_TEST_SUITE_P(Window, HostileFormulaTest,
                         ::testing::Values(Hostile{"LongSum", LongSum, true},
                                           Hostile{"DeepParentheses", [] { return std::string(32767, '('); }, false},
                                           Hostile{"DeepSines", DeepSines, false},
                                           Hostile{"EveryByte", EveryByte, false}),
                         [](const auto& info) { return std::string(info.param.Case); });

TEST_F(HostileTest, RedrawsAskedForDuringADrawingComeOnceAfterItWithTheStateThen) {
    UseFormula(LongSum());
    w->D24C();
    Settle();
    const QImage good = WPicture();
    const int z = ZCount(), wc = WCount();
    // The same values from another text: the figure is mapped anew, which takes long.
    w->E18->setText(QString::fromLatin1("(" + LongSum()));
    bool during = false;
    QImage paintedDuring;
    QTimer::singleShot(0, w.get(), [&] {
        during = w->DrawingUnderWay();
        QTest::mouseClick(w->S46, Qt::LeftButton);
        QTest::mouseClick(w->D24, Qt::LeftButton);
        QTest::mouseClick(w->RB5, Qt::LeftButton);
        w->Rx13->stepDown();
        w->CL1->item(2)->setCheckState(Qt::Checked);
        QTest::mousePress(w->PB12, Qt::LeftButton, {}, QPoint(Cx, Cy));
        QTest::mouseMove(w->PB12, QPoint(Cx + 40, Cy));
        QTest::mouseRelease(w->PB12, Qt::LeftButton, {}, QPoint(Cx + 40, Cy + 10));
        w->E18->setText(QStringLiteral("Z"));  // typing alone draws nothing, the redraw reads it
        QTest::keyClick(w->E18, Qt::Key_Return);
        paintedDuring = w->PB13->grab().toImage().convertToFormat(good.format());
    });
    w->D24C();
    Settle();
    ASSERT_TRUE(during);
    // The view showed its last good picture while the next was being drawn.
    EXPECT_EQ(paintedDuring, good);
    EXPECT_EQ(ZCount(), z + 2);
    EXPECT_EQ(WCount(), wc + 2);
    EXPECT_EQ(Zoom(), static_cast<double>(1.0L / 1.1L));
    EXPECT_EQ(PX(), 40);
    EXPECT_EQ(PY(), 10);
    const ViewSettings s = w->CurrentSettings();
    EXPECT_EQ(s.Shape, Figure::Quadrat);
    EXPECT_EQ(s.Dx, 24);
    EXPECT_TRUE(s.ShowRays);
    // The second drawing is that of the state as it was when the first ended.
    const QImage coalesced = WPicture();
    w->D24C();
    Settle();
    EXPECT_EQ(WPicture(), coalesced);
    EXPECT_EQ(w->FailuresShown(), 0);
}

// Requests that queue up while the window is busy are merged, whatever their number and
// however short each drawing: a burst costs one more drawing, and a close in it is
// taken at once.
TEST_F(HostileTest, BurstOfClicksIsMergedAndACloseInItIsImmediate) {
    UseCheapDrawing();
    const int z = ZCount(), wc = WCount();
    constexpr int Burst = 2000;
    for (int i = 0; i < Burst; ++i) PostClick(w->S48);
    for (int i = 0; i < Burst; ++i) PostClick(w->D24);
    QCoreApplication::processEvents();
    EXPECT_LE(WCount(), wc + 2);
    EXPECT_LE(ZCount(), z + 2);
    double zoom = 1.0;
    for (int i = 0; i < Burst; ++i) zoom = static_cast<double>(zoom * 1.1L);
    EXPECT_EQ(Zoom(), zoom);  // every click counted
    // The last drawing shows the state after the whole burst.
    Settle();
    const QImage merged = WPicture();
    w->D24C();
    Settle();
    EXPECT_EQ(WPicture(), merged);

    const int before = WCount();
    for (int i = 0; i < Burst; ++i) PostClick(w->D24);
    QMetaObject::invokeMethod(w.get(), [this] { w->close(); }, Qt::QueuedConnection);
    for (int i = 0; i < Burst; ++i) PostClick(w->D24);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->DrawingUnderWay());
    EXPECT_LE(WCount(), before + 1);  // the drawing the first click started; the rest abandoned
}

TEST_F(HostileTest, TicksFallingDueDuringADrawingAreDropped) {
    w->E18->setText(QString::fromLatin1(LongSum()));  // at dx 5: a drawing of some seconds
    int ticks = 0, ticksWhileDrawing = 0;
    QObject::connect(w->Timer5, &QTimer::timeout, w.get(), [&] {
        ticksWhileDrawing += w->DrawingUnderWay();
        if (++ticks == 3) w->D25C();  // enough: stops
    });
    w->D25C();
    w->D24C();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks == 3; }, 60000));
    EXPECT_EQ(ticksWhileDrawing, 3);  // they fell due and were let in
    EXPECT_EQ(PX(), 0);  // but none moved the point
    w->close();  // no need to wait for the drawing
}

TEST_F(HostileTest, ClosingDuringADrawingAbandonsItAndTheProgramEnds) {
    const QImage good = WPicture();
    const int wc = WCount();
    w->Rx13->setValue(5);  // a drawing of several seconds, were it not abandoned
    w->E18->setText(QString::fromLatin1(LongSum()));
    // The first tick starts a drawing, and the window is closed while it runs.
    w->D25C();
    bool closedWhileDrawing = false;
    QTimer::singleShot(100, w.get(), [&] {
        closedWhileDrawing = w->DrawingUnderWay();
        w->close();
    });
    QTimer safetyNet;  // the loop ends by itself once the window is gone
    safetyNet.setSingleShot(true);
    QObject::connect(&safetyNet, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safetyNet.start(30000);
    EXPECT_EQ(QApplication::exec(), 0);
    safetyNet.stop();

    EXPECT_TRUE(closedWhileDrawing);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->DrawingUnderWay());
    EXPECT_FALSE(w->Timer5->isActive());
    EXPECT_EQ(w->D25->text(), QStringLiteral("Simulation"));
    EXPECT_EQ(w->FailuresShown(), 0);  // abandoning is no failure
    // The abandoned picture never reaches the view: a paint shows the last good one.
    EXPECT_EQ(WCount(), wc);
    EXPECT_EQ(WPicture(), good);
    EXPECT_EQ(w->PB13->grab().toImage().convertToFormat(good.format()), good);

    // Shown again, it draws again.
    w->show();
    w->E18->setText(QStringLiteral("Z"));
    w->D24C();
    Settle();
    EXPECT_EQ(WCount(), wc + 1);
}

// The first paint of a view without a picture, with a long formula already in the field:
// the drawing lets paints in, so it must not run inside a paint event.
QStringList QtWarnings;
void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) QtWarnings << message;
}

TEST_F(HostileTest, FirstPaintOfALongFormulaRepaintsWithoutRecursion) {
    w.reset();
    auto fresh = std::make_unique<Tfsortier>();
    {
        const QSignalBlocker quiet(fresh->Rx13);  // so that nothing is drawn before the first paint
        fresh->Rx13->setValue(25);
    }
    fresh->E18->setText(QString::fromLatin1(LongSum()));
    QtWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
    bool repaintedWhileDrawing = false;
    QTimer watch;  // repaints the W view once its first drawing is under way
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!fresh->DrawingUnderWay()) return;
        repaintedWhileDrawing = true;
        fresh->PB13->repaint();
        watch.stop();
    });
    watch.start(5);
    fresh->show();
    const bool drawn = QTest::qWaitFor([&] { return fresh->PB13->PictureCount() > 0 && !fresh->DrawingUnderWay(); }, 30000);
    QCoreApplication::processEvents();
    qInstallMessageHandler(previous);
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(repaintedWhileDrawing);
    EXPECT_EQ(fresh->PB13->PictureCount(), 1);
    EXPECT_EQ(QtWarnings, QStringList());
}

// ----------------------------------------------------------------------------------
// The dialog of Q and P

class ParameterWindowTest : public WindowTest {
protected:
    // The dialog opened by the right button of „Bearbeiten", for the formula given.
    ParameterDialog& Open(const char* formula) {
        w->E18->setText(QString::fromLatin1(formula));
        w->D24C();
        Settle();
        QTest::mouseClick(w->RG3Items->button(1), Qt::LeftButton);
        ParameterDialog* dialog = w->Dialogs().ParameterWindow();
        EXPECT_NE(dialog, nullptr);
        // Keys reach the dialog's fields once it is the active window, as when a user types.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        return *dialog;
    }
    // Types into a field of the dialog and presses Enter there.
    void Enter(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        Settle();
    }
    ExtComplex Q() const { return w->State().Parameters().Q; }
};

TEST_F(ParameterWindowTest, TheButtonOpensTheDialogAndATypedQChangesTheWView) {
    ParameterDialog& dialog = Open("Z+Q");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Parameter"));
    EXPECT_EQ(dialog.Q.Value->text(), QStringLiteral("0"));
    const QImage before = w->PB13->Picture();
    const int z = ZCount(), wc = WCount();

    Enter(dialog.Q.Value, QStringLiteral("0,5"));
    EXPECT_EQ(Q().Re, 0.5L);
    EXPECT_EQ(Q().Im, 0);
    EXPECT_EQ(WCount(), wc + 1);
    EXPECT_EQ(ZCount(), z);  // the Z view does not depend on Q
    EXPECT_NE(w->PB13->Picture(), before);
    EXPECT_FALSE(dialog.Q.Message->isVisible());
    // The picture of Z+0,5, pixel for pixel.
    const QImage shifted = w->PB13->Picture();
    w->E18->setText(QStringLiteral("Z+0,5"));
    w->D24C();
    Settle();
    EXPECT_EQ(w->PB13->Picture(), shifted);
    w->E18->setText(QStringLiteral("Z+Q"));
    w->D24C();
    Settle();

    // The reset brings back the picture of Q = 0.
    QTest::mouseClick(dialog.Reset, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Q().Re, 0);
    EXPECT_EQ(dialog.Q.Value->text(), QStringLiteral("0"));
    EXPECT_EQ(w->PB13->Picture(), before);

    // Ctrl+P in the window's actions opens it again after a close.
    dialog.close();
    w->Actions().Parameters->trigger();
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ParameterWindowTest, ABadValueChangesNothingAndShowsTheMessage) {
    ParameterDialog& dialog = Open("Z+Q");
    Enter(dialog.Q.Value, QStringLiteral("0,25-I"));
    const QImage before = w->PB13->Picture();
    const int wc = WCount();
    for (const char* bad : {"1/0", "Z+1", "", "1+"}) {
        Enter(dialog.Q.Value, QString::fromLatin1(bad));
        EXPECT_EQ(Q().Re, 0.25L) << bad;
        EXPECT_EQ(Q().Im, -1) << bad;
        EXPECT_EQ(WCount(), wc) << bad;
        EXPECT_EQ(w->PB13->Picture(), before) << bad;
        EXPECT_TRUE(dialog.Q.Message->isVisible()) << bad;
        EXPECT_EQ(dialog.Q.Message->text(), QStringLiteral("Q: ") + QString::fromStdString(ReadComplexValue(bad).Message))
            << bad;
    }
    // A good value clears the message.
    Enter(dialog.Q.Value, QStringLiteral("1"));
    EXPECT_FALSE(dialog.Q.Message->isVisible());
    EXPECT_EQ(Q().Re, 1);
}

// A click in the plane puts the value there; the path's start runs the window's timer,
// which moves Q but not the point; the reset stops it and the timer with it.
TEST_F(ParameterWindowTest, ThePlaneAndTheMotionMoveQ) {
    ParameterDialog& dialog = Open("Z+Q");
    QTest::mouseClick(dialog.Q.Plane, Qt::LeftButton, {}, QPoint(105, 52));  // 35 pixels a unit
    Settle();
    EXPECT_EQ(Q().Re, 1);
    EXPECT_EQ(Q().Im, 0.51L);
    EXPECT_EQ(dialog.Q.Value->text(), QStringLiteral("1+0,51*I"));

    dialog.Q.Speed->setValue(10);
    QTest::mouseClick(dialog.Q.StartStop, Qt::LeftButton);
    EXPECT_EQ(Q().Re, 1);  // the circle about 0 with radius 1 starts at 1
    EXPECT_EQ(Q().Im, 0);
    EXPECT_TRUE(w->Timer5->isActive());
    EXPECT_EQ(w->D25->text(), QStringLiteral("Simulation"));
    EXPECT_EQ(dialog.Q.StartStop->text(), QStringLiteral("Stopp"));
    const int wc = WCount();
    w->Timer5Timer();
    Settle();
    EXPECT_GT(Q().Im, 0);
    EXPECT_EQ(PX(), 0);  // the point stays
    EXPECT_EQ(WCount(), wc + 1);
    EXPECT_EQ(dialog.Q.Value->text(), QString::fromStdString(ParameterValueText(Q())));

    // With the simulation on as well, both move; stopping the simulation leaves the timer to Q.
    w->D25C();
    w->Timer5Timer();
    EXPECT_GT(PX(), 0);
    w->D25C();
    EXPECT_TRUE(w->Timer5->isActive());

    QTest::mouseClick(dialog.Reset, Qt::LeftButton);
    EXPECT_FALSE(w->Timer5->isActive());
    EXPECT_FALSE(w->State().Animating());
    EXPECT_EQ(Q().Re, 0);
    EXPECT_EQ(dialog.Q.StartStop->text(), QStringLiteral("Start"));

    // A path that cannot run says why and leaves the timer off.
    dialog.Q.Radius->setText(QStringLiteral("-1"));
    QTest::mouseClick(dialog.Q.StartStop, Qt::LeftButton);
    EXPECT_FALSE(w->Timer5->isActive());
    EXPECT_TRUE(dialog.Q.Message->isVisible());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// ----------------------------------------------------------------------------------
// Undo, redo and the formulas drawn

// Ctrl+Z in the formula field is the window's undo: the controls and the pictures come
// back as they were, and setting the controls makes no step of its own.
TEST_F(WindowTest, CtrlZUndoesTheFigureThenTheFormulaAndRestoresTheControls) {
    const QImage z0 = w->PB12->Picture(), w0 = w->PB13->Picture();
    w->E18->setFocus();
    w->E18->selectAll();
    QTest::keyClicks(w->E18, QStringLiteral("z^2"));
    QTest::keyClick(w->E18, Qt::Key_Return);
    Settle();
    const QImage w1 = w->PB13->Picture();
    QTest::mouseClick(w->RB5, Qt::LeftButton);
    w->Rx13->stepUp();
    Settle();
    w->E18->setFocus();

    QTest::keyClick(w->E18, Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(w->Rx13->value(), 5);
    EXPECT_TRUE(w->RB5->isChecked());
    QTest::keyClick(w->E18, Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(w->RB4->isChecked());
    EXPECT_FALSE(w->RB5->isChecked());
    EXPECT_EQ(w->E18->text(), QStringLiteral("Z^2"));
    EXPECT_EQ(w->PB13->Picture(), w1);
    QTest::keyClick(w->E18, Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(w->E18->text(), QStringLiteral("SIN(Z)"));
    EXPECT_EQ(w->PB12->Picture(), z0);
    EXPECT_EQ(w->PB13->Picture(), w0);
    EXPECT_TRUE(w->State().CanRedo());  // the controls set by undo made no new step

    QTest::keyClick(w->E18, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w->PB13, Qt::Key_Y, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(w->E18->text(), QStringLiteral("Z^2"));
    EXPECT_TRUE(w->RB5->isChecked());
    EXPECT_EQ(w->CurrentSettings().Dx, 5);
    EXPECT_TRUE(w->PB12->actions().contains(w->Actions().Undo));
    EXPECT_TRUE(w->PB13->actions().contains(w->Actions().Redo));
}

// Up and Down walk the formulas drawn with Enter or „Darstellung"; Down past the newest
// gives back the text being typed.
TEST_F(WindowTest, UpAndDownInTheFormulaFieldWalkTheFormulasDrawn) {
    w->E18->setFocus();
    for (const char* formula : {"z^2", "z+1"}) {
        w->E18->selectAll();
        QTest::keyClicks(w->E18, QString::fromLatin1(formula));
        QTest::keyClick(w->E18, Qt::Key_Return);
    }
    w->E18->selectAll();
    QTest::keyClicks(w->E18, QStringLiteral("cos("));
    QTest::mouseClick(w->D24, Qt::LeftButton);  // „Darstellung" draws it too
    w->E18->setFocus();
    w->E18->selectAll();
    QTest::keyClicks(w->E18, QStringLiteral("ln"));
    const std::pair<Qt::Key, const char*> walk[] = {{Qt::Key_Up, "COS("},   {Qt::Key_Up, "Z+1"},
                                                    {Qt::Key_Up, "Z^2"},    {Qt::Key_Up, "Z^2"},
                                                    {Qt::Key_Down, "Z+1"},  {Qt::Key_Down, "COS("},
                                                    {Qt::Key_Down, "LN"},   {Qt::Key_Down, "LN"}};
    for (const auto& [key, shown] : walk) {
        QTest::keyClick(w->E18, key);
        EXPECT_EQ(w->E18->text(), QString::fromLatin1(shown));
    }
    Settle();
}
