// Panels that place their children along an edge or in what is left, and the small
// factories that make the window's controls at their places.
#pragma once

#include <functional>
#include <vector>

#include <QFrame>
#include <QRect>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// How a panel places a child: along its bottom or left edge, or filling what is left.
enum class Align { None, Bottom, Left, Client };

// A panel that places its aligned children within its contents rectangle, in the
// order bottom, left, client, and calls OnResize whenever its own size changes.
class Panel : public QFrame {
public:
    Panel(QWidget* parent, const char* name, const QColor& color, bool raisedBevel);
    void Place(QWidget* child, Align align);
    void SetBounds(const QRect& bounds);  // moves and resizes, then aligns the children
    void AlignControls();
    std::function<void()> OnResize;

private:
    struct AlignedChild {
        QWidget* Widget;
        Align How;
    };
    std::vector<AlignedChild> aligned_;
};

// Sets a width and lets the parent panel place its children anew.
void SetAlignedWidth(QWidget* widget, int width);

void Name(QObject* object, const char* name);
void Colour(QWidget* widget, QPalette::ColorRole role, const QColor& color);
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top);
QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& text, QRect bounds);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect bounds);
// A radio group: a titled box with its items one below the other; ids are the item indices.
QGroupBox* MakeRadioGroup(QWidget* parent, const char* name, const QString& title, QRect bounds,
                          const QStringList& items, int selected, QButtonGroup*& group);
