/*
 * Lays out child widgets without Qt layouts: Place records a child, and AlignControls later hands
 * out the contents rectangle, cutting off a strip for each bottom and left child. SetBounds and
 * AlignControls call each other through nested panels, so one call on an outer panel settles the
 * panels placed within it. The free functions create named controls that belong to their Qt
 * parent.
 */
#include "panel.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

Panel::Panel(QWidget* parent, const char* name, const QColor& color, bool raisedBevel)
    : QFrame(parent) {
    Name(this, name);
    Colour(this, QPalette::Window, color);
    if (raisedBevel) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
}

// Nothing moves until the next AlignControls or SetBounds. The pointer is kept without ownership,
// so the child must still exist at every later alignment.
void Panel::Place(QWidget* child, Align align) { aligned_.push_back({child, align}); }

void Panel::SetBounds(const QRect& bounds) {
    // Must be read before setGeometry, after which both sizes would be equal.
    const bool resized = bounds.size() != size();
    setGeometry(bounds);
    AlignControls();
    // Runs after the alignment, so the handler finds the children at their new places; a mere move
    // does not call it.
    if (resized && OnResize) OnResize();
}

void Panel::AlignControls() {
    // The contents rectangle leaves out the bevel, so children do not cover it.
    QRect free = contentsRect();
    auto apply = [](QWidget* widget, const QRect& r) {
        if (auto* panel = dynamic_cast<Panel*>(widget))
            panel->SetBounds(r);
        else
            widget->setGeometry(r);
    };
    // Within one pass the children go in the order they were placed. Several client children would
    // get the same rectangle.
    for (Align pass : {Align::Bottom, Align::Left, Align::Client}) {
        for (const AlignedChild& child : aligned_) {
            if (child.How != pass) continue;
            if (pass == Align::Bottom) {
                const int h = child.Widget->height();
                // QRect's bottom() is the last row inside, hence the + 1: with rows 0 to 99 free
                // and h = 20, the child starts at 80 and the free part then ends at 79.
                apply(child.Widget, QRect(free.left(), free.bottom() + 1 - h, free.width(), h));
                free.setBottom(free.bottom() - h);
            } else if (pass == Align::Left) {
                const int w = child.Widget->width();
                apply(child.Widget, QRect(free.left(), free.top(), w, free.height()));
                free.setLeft(free.left() + w);
            } else {
                apply(child.Widget, free);
            }
        }
    }
}

void SetAlignedWidth(QWidget* widget, int width) {
    widget->resize(width, widget->height());
    if (auto* panel = dynamic_cast<Panel*>(widget->parentWidget())) panel->AlignControls();
}

void Name(QObject* object, const char* name) { object->setObjectName(QString::fromLatin1(name)); }

void Colour(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
    // A child widget does not fill its background by default, so the colour would not show.
    widget->setAutoFillBackground(true);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    Name(label, name);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& text, QRect bounds) {
    auto* radio = new QRadioButton(text, parent);
    Name(radio, name);
    radio->setGeometry(bounds);
    return radio;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect bounds) {
    auto* button = new QPushButton(text, parent);
    Name(button, name);
    button->setGeometry(bounds);
    button->setAutoDefault(false);
    return button;
}

QGroupBox* MakeRadioGroup(QWidget* parent, const char* name, const QString& title, QRect bounds,
                          const QStringList& items, int selected, QButtonGroup*& group) {
    constexpr int ItemLeft = 8;
    constexpr int ItemTop = 16;
    constexpr int ItemHeight = 17;
    auto* box = new QGroupBox(title, parent);
    Name(box, name);
    box->setGeometry(bounds);
    group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        Name(radio, (QString::fromLatin1(name) + QString::number(i)).toLatin1().constData());
        radio->setGeometry(ItemLeft, ItemTop + i * ItemHeight, bounds.width() - 2 * ItemLeft, ItemHeight);
        group->addButton(radio, i);
    }
    // `selected` must be an index into `items`, since button() returns null for an unknown id.
    group->button(selected)->setChecked(true);
    return box;
}
