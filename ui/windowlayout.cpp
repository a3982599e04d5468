// The window's controls: where they are, their tab order, and how the views share the width.
#include <QCoreApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include "controls.h"
#include "controllabel.h"
#include "icons.h"
#include "messageband.h"
#include "simulation.h"
#include "windowconstants.h"
#include "windowfit.h"
#include "zedivuro.h"

using namespace window;

namespace {

QToolButton* MakeSpeedButton(QWidget* parent, const char* name, QRect bounds, ZoomPicture picture) {
    auto* button = new QToolButton(parent);
    Name(button, name);
    button->setGeometry(bounds);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(ZoomIcon(picture));
    return button;
}

}  // namespace

// Lays the menu bar and the panels out anew whenever the window's size changes.
class PanelsFollowWindow : public QObject {
public:
    explicit PanelsFollowWindow(Tfsortier* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) window_->PlaceMenuBar();
        return false;
    }

private:
    Tfsortier* window_;
};

void Tfsortier::CreateControls() {
    P4 = new Panel(this, "P4", White, false);
    vimbral = new Panel(P4, "vimbral", White, false);
    P4->Place(vimbral, Align::Client);

    P34 = new Panel(vimbral, "P34", Grey, false);
    P34->resize(ClientWidth, BottomPanelHeight);
    vimbral->Place(P34, Align::Bottom);

    P47 = new Panel(P34, "P47", Grey, false);
    P47->resize(369, BottomPanelHeight);
    P34->Place(P47, Align::Left);
    L41 = MakeLabel(P47, "L41", QStringLiteral("F(Z) = "), 16, 16);
    E18 = new FormulaEdit(QStringLiteral("SIN(Z)"), P47);
    Name(E18, "E18");
    E18->setGeometry(64, 12, 121, 22);
    RB3 = MakeRadio(P47, "RB3", QString::fromStdString(Figure(Figure::Halbkreis).ShownName()), {128, 50, 81, 17});
    RB4 = MakeRadio(P47, "RB4", QString::fromStdString(Figure(Figure::Kreis).ShownName()), {216, 50, 57, 17});
    RB5 = MakeRadio(P47, "RB5", QString::fromStdString(Figure(Figure::Quadrat).ShownName()), {304, 50, 81, 17});
    RB6 = MakeRadio(P47, "RB6", QString::fromStdString(Figure(Figure::Figur).ShownName()), {128, 68, 73, 17});
    Rb7 = MakeRadio(P47, "Rb7", QString::fromStdString(Figure(Figure::Figur2).ShownName()), {216, 68, 73, 17});
    rb8 = MakeRadio(P47, "rb8", QString::fromStdString(Figure(Figure::Figur3).ShownName()), {304, 68, 73, 17});
    RB4->setChecked(true);
    RG3 = MakeRadioGroup(P47, "RG3", QCoreApplication::translate("Tfsortier", "Bearbeiten"), {272, 8, 89, 55},
                         {QCoreApplication::translate("Tfsortier", "links"), QCoreApplication::translate("Tfsortier", "rechts")}, 1, RG3Items);
    D24 = MakeButton(P47, "D24", ControlLabel(controls::Draw), {16, 48, 97, 25});

    P36 = new Panel(P34, "P36", Grey, false);
    P34->Place(P36, Align::Client);
    RG2 = MakeRadioGroup(P36, "RG2", ControlLabel(controls::Direction), {9, 8, 145, 73},
                         {ControlLabel(controls::Horizontal), ControlLabel(controls::Vertical),
                          ControlLabel(controls::Circular)},
                         static_cast<int>(Motion::Waagerecht), RG2Items);
    D25 = MakeButton(P36, "D25", ControlLabel(controls::Simulate), {169, 12, 97, 25});
    L65 = MakeLabel(P36, "L65", QStringLiteral("dx ="), 192, 48);
    Rx13 = new ArrowSpinBox(P36);
    Name(Rx13, "Rx13");
    Rx13->setGeometry(224, 48, 40, 19);
    Rx13->setRange(MinDx, MaxDx);
    Rx13->setValue(model_.Settings().Dx);
    Rx13->setFrame(false);
    Colour(Rx13, QPalette::Base, Grey);
    CL1 = new QListWidget(P36);
    Name(CL1, "CL1");
    CL1->setGeometry(280, 12, 153, 46);
    CL1->setFrameShape(QFrame::NoFrame);
    CL1->setUniformItemSizes(true);
    CL1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CL1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Colour(CL1, QPalette::Base, Grey);
    for (const char* text : {controls::Point, controls::Axes, controls::Rays}) {
        auto* item = new QListWidgetItem(ControlLabel(text), CL1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(0, CheckItemHeight));
    }
    S46 = MakeSpeedButton(P36, "S46", {282, 57, 23, 24}, ZoomPicture::Outward);
    S47 = MakeSpeedButton(P36, "S47", {305, 57, 23, 24}, ZoomPicture::Reset);
    S48 = MakeSpeedButton(P36, "S48", {328, 57, 23, 24}, ZoomPicture::Inward);

    P46 = new Panel(vimbral, "P46", White, false);
    vimbral->Place(P46, Align::Client);
    P43 = new Panel(P46, "P43", White, true);
    P43->resize(369, P43->height());
    P46->Place(P43, Align::Left);
    PB12 = new ViewWidget(P43, "PB12");
    P43->Place(PB12, Align::Client);
    // Both views as wide as each other (P46Resize): one geometry serves both.
    P45 = new Panel(P46, "P45", White, true);
    P45->resize(369, P45->height());
    P46->Place(P45, Align::Left);
    PB13 = new ViewWidget(P45, "PB13");
    P45->Place(PB13, Align::Client);

    Timer5 = new QTimer(this);
    Name(Timer5, "Timer5");
    Timer5->setInterval(Model::TickMilliseconds);

    CreateActions();  // the menu bar among them
    new PanelsFollowWindow(this);
}

// The menu bar across the top, the panels beneath it: they keep the client area's size.
void Tfsortier::PlaceMenuBar() {
    const int bar = MenuBarHeight();
    if (MenuBar && bar > 0) MenuBar->setGeometry(0, 0, width(), bar);
    P4->SetBounds(rect().adjusted(0, bar, 0, 0));
}

void Tfsortier::SetTabOrder() {
    const std::vector<QWidget*> order = {
        E18, RB3, RB4, RB5, RB6, Rb7, rb8, RG3Items->button(0), RG3Items->button(1), D24,
        RG2Items->button(0), RG2Items->button(1), RG2Items->button(2), CL1, Rx13, D25};
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Splits P46's width between the views and the bottom panels. The views get the same
// size, an odd pixel left over staying white at the right: the W view is drawn with
// the Z view's geometry, so a W view of another size would never get its picture.
void Tfsortier::P46Resize() {
    const int h = windowfit::SplitViews(P46->width()).Half;
    P43->resize(h, P43->height());
    P45->resize(h, P45->height());
    P46->AlignControls();
    SetAlignedWidth(P47, h);
    E18->resize(h - 180, E18->height());
    RG3->move(h - 100, RG3->y());
    if (band_) band_->Place();
}

