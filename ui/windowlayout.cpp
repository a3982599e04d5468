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
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controllabel.h"
#include "controls.h"
#include "icons.h"
#include "simulation.h"
#include "windowactions.h"
#include "windowconstants.h"
#include "windowfit.h"
#include "windowlayout.h"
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

// The six figure buttons and their figures.
std::array<std::pair<QRadioButton*, Figure>, 6> Figures(const Tfsortier& w) {
    // Shared by ShowSettings and ConnectSettings, so the button that is ticked for a figure is
    // also the one that chooses it. The pointers are read from the window at the call, so the
    // constructor must have made the buttons first.
    return {{{w.RB3, Figure::Halbkreis}, {w.RB4, Figure::Kreis},  {w.RB5, Figure::Quadrat},
             {w.RB6, Figure::Figur},     {w.Rb7, Figure::Figur2}, {w.rb8, Figure::Figur3}}};
}

}  // namespace

// Builds the panels and controls from the outside in and leaves the pointers in the window's own
// members. The window is the QObject parent, so the layout is deleted with it. No signal is
// connected here: the starting values reach no model, and the handlers come with ConnectSettings.
WindowLayout::WindowLayout(Tfsortier& window, int dx) : QObject(&window), window_(window) {
    Tfsortier& w = window;
    w.P4 = new Panel(&w, "P4", White, false);
    w.vimbral = new Panel(w.P4, "vimbral", White, false);
    w.P4->Place(w.vimbral, Align::Client);

    w.P34 = new Panel(w.vimbral, "P34", Grey, false);
    w.P34->resize(ClientWidth, BottomPanelHeight);
    w.vimbral->Place(w.P34, Align::Bottom);

    w.P47 = new Panel(w.P34, "P47", Grey, false);
    w.P47->resize(369, BottomPanelHeight);
    w.P34->Place(w.P47, Align::Left);
    w.L41 = MakeLabel(w.P47, "L41", QStringLiteral("F(Z) = "), 16, 16);
    w.E18 = new FormulaEdit(QStringLiteral("SIN(Z)"), w.P47);
    Name(w.E18, "E18");
    w.E18->setGeometry(64, 12, 121, 22);
    w.RB3 = MakeRadio(w.P47, "RB3", QString::fromStdString(Figure(Figure::Halbkreis).ShownName()), {128, 50, 81, 17});
    w.RB4 = MakeRadio(w.P47, "RB4", QString::fromStdString(Figure(Figure::Kreis).ShownName()), {216, 50, 57, 17});
    w.RB5 = MakeRadio(w.P47, "RB5", QString::fromStdString(Figure(Figure::Quadrat).ShownName()), {304, 50, 81, 17});
    w.RB6 = MakeRadio(w.P47, "RB6", QString::fromStdString(Figure(Figure::Figur).ShownName()), {128, 68, 73, 17});
    w.Rb7 = MakeRadio(w.P47, "Rb7", QString::fromStdString(Figure(Figure::Figur2).ShownName()), {216, 68, 73, 17});
    w.rb8 = MakeRadio(w.P47, "rb8", QString::fromStdString(Figure(Figure::Figur3).ShownName()), {304, 68, 73, 17});
    w.RB4->setChecked(true);
    w.RG3 = MakeRadioGroup(w.P47, "RG3", QCoreApplication::translate("Tfsortier", "Bearbeiten"), {272, 8, 89, 55},
                         {QCoreApplication::translate("Tfsortier", "links"), QCoreApplication::translate("Tfsortier", "rechts")}, 1, w.RG3Items);
    w.D24 = MakeButton(w.P47, "D24", ControlLabel(controls::Draw), {16, 48, 97, 25});

    w.P36 = new Panel(w.P34, "P36", Grey, false);
    w.P34->Place(w.P36, Align::Client);
    w.RG2 = MakeRadioGroup(w.P36, "RG2", ControlLabel(controls::Direction), {9, 8, 145, 73},
                         {ControlLabel(controls::Horizontal), ControlLabel(controls::Vertical),
                          ControlLabel(controls::Circular)},
                         static_cast<int>(Motion::Waagerecht), w.RG2Items);
    w.D25 = MakeButton(w.P36, "D25", ControlLabel(controls::Simulate), {169, 12, 97, 25});
    w.L65 = MakeLabel(w.P36, "L65", QStringLiteral("dx ="), 192, 48);
    w.Rx13 = new ArrowSpinBox(w.P36);
    Name(w.Rx13, "Rx13");
    w.Rx13->setGeometry(224, 48, 40, 19);
    // The range goes before the value, since a QSpinBox starts with 0 to 99 and would clamp a dx
    // outside of that.
    w.Rx13->setRange(MinDx, MaxDx);
    w.Rx13->setValue(dx);
    w.Rx13->setFrame(false);
    Colour(w.Rx13, QPalette::Base, Grey);
    w.CL1 = new QListWidget(w.P36);
    Name(w.CL1, "CL1");
    w.CL1->setGeometry(280, 12, 153, 46);
    w.CL1->setFrameShape(QFrame::NoFrame);
    w.CL1->setUniformItemSizes(true);
    w.CL1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    w.CL1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Colour(w.CL1, QPalette::Base, Grey);
    // The order of these texts must be that of CheckItem (0, 1, 2), because ShowSettings and
    // ConnectSettings find the items by row.
    for (const char* text : {controls::Point, controls::Axes, controls::Rays}) {
        auto* item = new QListWidgetItem(ControlLabel(text), w.CL1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // Three rows of 14 make 42 pixels and fit the list's height of 46. With both scroll bars
        // off, a fourth row (56) would be cut off.
        item->setSizeHint(QSize(0, CheckItemHeight));
    }
    w.S46 = MakeSpeedButton(w.P36, "S46", {282, 57, 23, 24}, ZoomPicture::Outward);
    w.S47 = MakeSpeedButton(w.P36, "S47", {305, 57, 23, 24}, ZoomPicture::Reset);
    w.S48 = MakeSpeedButton(w.P36, "S48", {328, 57, 23, 24}, ZoomPicture::Inward);

    w.P46 = new Panel(w.vimbral, "P46", White, false);
    w.vimbral->Place(w.P46, Align::Client);
    w.P43 = new Panel(w.P46, "P43", White, true);
    w.P43->resize(369, w.P43->height());
    w.P46->Place(w.P43, Align::Left);
    w.PB12 = new ViewWidget(w.P43, "PB12");
    w.P43->Place(w.PB12, Align::Client);
    // Both views as wide as each other (P46Resize): one geometry serves both.
    w.P45 = new Panel(w.P46, "P45", White, true);
    w.P45->resize(369, w.P45->height());
    w.P46->Place(w.P45, Align::Left);
    w.PB13 = new ViewWidget(w.P45, "PB13");
    w.P45->Place(w.PB13, Align::Client);

    w.Timer5 = new QTimer(&w);
    Name(w.Timer5, "Timer5");
    w.Timer5->setInterval(Model::TickMilliseconds);
}

// To be called once the actions exist: from then on a resize runs Place, which asks them for the
// menu bar.
void WindowLayout::FollowWindow() { window_.installEventFilter(this); }

// Lays the menu bar and the panels out anew whenever the window's size changes.
bool WindowLayout::eventFilter(QObject*, QEvent* event) {
    // The window already has its new size when this event arrives, so Place can read it from the
    // window. Returning false lets the window handle the event as well.
    if (event->type() == QEvent::Resize) Place();
    return false;
}

void WindowLayout::Place() {
    Tfsortier& w = window_;
    const int bar = w.Actions().MenuBarHeight();
    if (w.Actions().MenuBar && bar > 0) w.Actions().MenuBar->setGeometry(0, 0, w.width(), bar);
    // Only the top edge moves down: with a bar of 22 in a window 600 high, P4 starts at 22 and is
    // 578 high. With a bar of 0 it fills the window.
    w.P4->SetBounds(w.rect().adjusted(0, bar, 0, 0));
}

void WindowLayout::SetTabOrder() {
    Tfsortier& w = window_;
    const std::vector<QWidget*> order = {
        w.E18, w.RB3, w.RB4, w.RB5, w.RB6, w.Rb7, w.rb8, w.RG3Items->button(0), w.RG3Items->button(1), w.D24,
        w.RG2Items->button(0), w.RG2Items->button(1), w.RG2Items->button(2), w.CL1, w.Rx13, w.D25};
    // Each call puts the second widget right behind the first, so the pairs must run from front to
    // back. Joining a later pair first would tear it apart again when its first widget is moved.
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// The views get the same size, an odd pixel left over staying white at the right: the
// W view is drawn with the Z view's geometry, so a W view of another size would never
// get its picture.
void WindowLayout::SplitViews() {
    Tfsortier& w = window_;
    const int h = windowfit::SplitViews(w.P46->width()).Half;
    w.P43->resize(h, w.P43->height());
    w.P45->resize(h, w.P45->height());
    // Resizing alone leaves the neighbours where they were; this places both views anew with their
    // new widths. P47 then takes the same width, so that P36 begins below the W view.
    w.P46->AlignControls();
    SetAlignedWidth(w.P47, h);
    // The field starts at 64 and so ends at h - 116, 16 pixels before the group at h - 100. With h
    // = 369 it is 189 wide and ends at 253, and the group starts at 269.
    w.E18->resize(h - 180, w.E18->height());
    w.RG3->move(h - 100, w.RG3->y());
}

// Brings the controls to the model's settings without sending them back as the user's input. The
// radio buttons need no blocker, because setChecked does not emit the clicked signal that
// ConnectSettings listens to.
void WindowLayout::ShowSettings(const ViewSettings& s) {
    Tfsortier& w = window_;
    const QString formula = QString::fromLatin1(s.Formula);
    // Setting even the same text would move the cursor to the end and clear the field's own undo
    // history, so an equal text is left alone.
    if (w.E18->text() != formula) w.E18->setText(formula);
    for (const auto& [button, figure] : Figures(w)) {
        // With exclusiveness off, checking one button does not uncheck the others, so each wrong
        // one is put right in its own turn. From Quadrat to Halbkreis, RB3 is checked first and
        // RB5 unchecked two steps later; for an own figure the checked button is only unchecked.
        if (button->isChecked() == (s.Shape == figure)) continue;
        // A figure of one's own checks none of the six.
        button->setAutoExclusive(false);
        button->setChecked(s.Shape == figure);
        button->setAutoExclusive(true);
    }
    {
        const QSignalBlocker quiet(w.Rx13);
        w.Rx13->setValue(s.Dx);
    }
    // Holds to the end of the function, over all three ticks. Without it a changed tick would run
    // the itemChanged handler and ask for a drawing.
    const QSignalBlocker quiet(w.CL1);
    const auto tick = [](bool on) { return on ? Qt::Checked : Qt::Unchecked; };
    w.CL1->item(ItemPunkt)->setCheckState(tick(s.ShowPoint));
    w.CL1->item(ItemKoordinatensystem)->setCheckState(tick(s.ShowAxes));
    w.CL1->item(ItemPunktstrahlen)->setCheckState(tick(s.ShowRays));
}

// The handlers keep copies of guarded and redraw but only a reference to the model, which must
// therefore outlive these connections. Typing a formula just stores it in the model as Latin-1,
// the encoding ShowSettings reads it back with; no drawing is asked for here.
void WindowLayout::ConnectSettings(Model& model, const std::function<void(const std::function<void()>&)>& guarded,
                                   const std::function<void(unsigned)>& redraw) {
    Tfsortier& w = window_;
    QObject::connect(w.E18, &QLineEdit::textChanged, &w,
                     [&model](const QString& text) { model.SetFormula(text.toLatin1().toStdString()); });
    // Up and Down walk the model's formulas drawn.
    static_cast<FormulaEdit*>(w.E18)->OnHistory = [&model, guarded](bool up) {
        // Stays empty when the model has no formula in that direction or when the guarded step
        // fails before setting it. The step writes to this local by reference, so guarded must run
        // it before returning.
        std::optional<QString> shown;
        guarded([&] {
            if (const std::optional<std::string> text = up ? model.FormulaUp() : model.FormulaDown())
                shown = QString::fromLatin1(*text);
        });
        return shown;
    };
    for (const auto& [button, figure] : Figures(w))
        QObject::connect(button, &QRadioButton::clicked, &w,
                         [=, &model, f = figure] { guarded([=, &model] { redraw(model.SetFigure(f)); }); });
    // The signal tells of a change to an item, not which setting it stands for, so the row
    // decides: a tick in row 1 goes to SetShowAxes. The setters' answers say which views to draw.
    QObject::connect(w.CL1, &QListWidget::itemChanged, &w, [=, &model, &w](QListWidgetItem* item) {
        guarded([=, &model, &w] {
            const bool on = item->checkState() == Qt::Checked;
            switch (w.CL1->row(item)) {
                case ItemPunkt: return redraw(model.SetShowPoint(on));
                case ItemKoordinatensystem: return redraw(model.SetShowAxes(on));
                case ItemPunktstrahlen: return redraw(model.SetShowRays(on));
                default: return redraw(model.Redraw());
            }
        });
    });
    QObject::connect(w.Rx13, &QSpinBox::valueChanged, &w, [=, &model](int dx) { guarded([=, &model] { redraw(model.SetDx(dx)); }); });
}

void WindowLayout::ShowMotion(Motion motion) {
    Tfsortier& w = window_;
    // The button ids are the values of Motion; a motion without a button gives null here and leads
    // to the branch that clears the choice.
    if (QAbstractButton* button = w.RG2Items->button(static_cast<int>(motion))) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = w.RG2Items->checkedButton()) {  // no direction chosen
        // An exclusive group refuses to uncheck its checked button, so exclusiveness is lifted for
        // this one step and then restored for the user's clicks.
        w.RG2Items->setExclusive(false);
        checked->setChecked(false);
        w.RG2Items->setExclusive(true);
    }
}

