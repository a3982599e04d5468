// The examples „Beispiele": a submenu of both views' context menus, one entry per example,
// and their opening from the lesson files built into the program.
#include <QAction>
#include <QButtonGroup>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

#include "examples.h"
#include "lesson.h"
#include "parameterdialog.h"
#include "windowconstants.h"
#include "zedivuro.h"

using namespace window;

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

void Tfsortier::CreateExamplesMenu() {
    ExamplesMenu = new QMenu(QStringLiteral("Beispiele"), this);
    ExamplesMenu->setObjectName(QStringLiteral("ExamplesMenu"));
    for (const Example& example : Examples()) {
        QAction* action = ExamplesMenu->addAction(Text(example.Caption));
        action->setObjectName(QStringLiteral("ActExample-") + Text(example.Id));
        const QString id = Text(example.Id);
        connect(action, &QAction::triggered, this, [this, id] {
            Guarded([this, id] {
                if (const QString message = OpenExample(id); !message.isEmpty()) ReportFailure(message);
            });
        });
    }
    // Into the context menus only, set apart from the actions: the window keeps its look.
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    for (ViewWidget* view : {PB12, PB13}) {
        view->addAction(separator);
        view->addAction(ExamplesMenu->menuAction());
    }
}

QString Tfsortier::OpenExample(const QString& id) {
    const Example* example = FindExample(id.toStdString());
    if (!example) return QStringLiteral("Ein Beispiel „%1“ gibt es nicht.").arg(id);
    QFile file(QStringLiteral(":/examples/") + Text(example->File));
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("Das Beispiel „%1“ fehlt im Programm.").arg(id);
    const QByteArray bytes = file.readAll();
    const LessonResult read = ReadLesson(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!read) return QString::fromStdString(read.Message);
    return ShowLesson(*read.Value);
}

// The model takes the lesson at once; the controls then show its state without firing
// their handlers (the model has it already), and both views are drawn anew.
QString Tfsortier::ShowLesson(const Lesson& lesson) {
    std::string refused;
    const unsigned views = model_.ApplyLesson(lesson, &refused);
    if (!refused.empty()) return QString::fromStdString(refused);

    const ViewSettings& s = model_.Settings();
    {
        const QSignalBlocker quiet(E18);
        E18->setText(QString::fromLatin1(s.Formula.data(), static_cast<qsizetype>(s.Formula.size())));
    }
    const std::pair<QRadioButton*, Figure> figures[] = {
        {RB3, Figure::Halbkreis}, {RB4, Figure::Kreis},  {RB5, Figure::Quadrat},
        {RB6, Figure::Figur},     {Rb7, Figure::Figur2}, {rb8, Figure::Figur3}};
    for (const auto& [button, figure] : figures)
        if (figure == s.Shape) button->setChecked(true);
    {
        const QSignalBlocker quiet(Rx13);
        Rx13->setValue(s.Dx);
    }
    {
        const QSignalBlocker quiet(CL1);
        CL1->item(ItemPunkt)->setCheckState(s.ShowPoint ? Qt::Checked : Qt::Unchecked);
        CL1->item(ItemKoordinatensystem)->setCheckState(s.ShowAxes ? Qt::Checked : Qt::Unchecked);
        CL1->item(ItemPunktstrahlen)->setCheckState(s.ShowRays ? Qt::Checked : Qt::Unchecked);
    }
    ActReadout->setChecked(model_.ReadoutShown());
    ActPhase->setChecked(model_.Phase());
    if (auto* width = findChild<QAction*>(QStringLiteral("ActLineWidth%1").arg(s.LineWidth))) width->setChecked(true);
    // The direction of the simulation: none leaves no button pressed.
    if (QAbstractButton* direction = RG2Items->button(static_cast<int>(lesson.SimulationMotion))) {
        direction->setChecked(true);
    } else if (QAbstractButton* checked = RG2Items->checkedButton()) {
        RG2Items->setExclusive(false);
        checked->setChecked(false);
        RG2Items->setExclusive(true);
    }
    UpdateTimer();
    ShowSimulationState();
    if (parameters_) parameters_->Refresh();
    Redraw(views);
    return {};
}
