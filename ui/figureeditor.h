// The dialog „Figur bearbeiten": a figure of one's own as a list of pieces, each shown in
// one line, with a check box that draws or hides it. A piece is added by its kind, moved,
// deleted, and edited in the fields its kind lists; „Übernehmen" hands the whole figure
// to the model, which draws it or refuses it with a message that the dialog shows beside
// the fields. The dialog holds the figure being edited until it is applied; the model
// decides what a piece means.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>
#include <QString>

#include "model.h"

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;

class FigureEditor : public QDialog {
public:
    // What the dialog needs of the window: drawing what the model asks for, showing the
    // figure choice after the figure changed, and running a handler safely.
    struct Host {
        std::function<void(unsigned views)> Redraw;
        std::function<void()> FigureChanged;
        std::function<void(const std::function<void()>&)> Guarded;
    };

    FigureEditor(QWidget* parent, Model& model, Host host);

    // The controls.
    QListWidget* List = nullptr;  // one line a piece; the check box: drawn
    QPushButton* Add = nullptr;   // its menu lists the kinds
    QMenu* AddMenu = nullptr;
    QPushButton* Up = nullptr;
    QPushButton* Down = nullptr;
    QPushButton* Delete = nullptr;
    QPushButton* Apply = nullptr;
    QGroupBox* FieldBox = nullptr;  // the fields of the selected piece
    QLabel* Message = nullptr;      // the model's last refusal; hidden when there is none

    // The field of the selected piece under the table's key (a text, or a check box for
    // a flag); null when it has none such.
    QLineEdit* Field(const std::string& key) const;
    QCheckBox* Flag(const std::string& key) const;

    // The line of a piece in the list: its kind and its texts.
    static QString Summary(const OwnPiece& piece);

    // The figure as edited, and whether it differs from what was last applied or loaded.
    const std::vector<OwnPiece>& Pieces() const { return pieces_; }
    bool Edited() const { return edited_; }

    // The operations of the buttons, also for the tests.
    void AddPiece(OwnPieceKind kind);  // after the selected piece, or at the end
    void MoveSelected(int by);        // -1 up, +1 down
    void DeleteSelected();
    void SetDrawn(int index, bool drawn);
    // Hands the figure to the model; false, with the message shown, when it refuses.
    bool ApplyFigure();
    // Takes the model's figure of one's own, unless the figure being edited has changes
    // not yet applied (they stay to be applied).
    void Refresh();

private:
    void Load(const std::vector<OwnPiece>& pieces);
    void FillList();
    void ShowItem(int index);
    void Select(int index);
    void ShowFields();
    void FieldEdited(const std::string& key, const std::string& text);
    void MarkFault(const OwnFigureResult& refused);
    void ShowMessage(const QString& message);
    void ShowButtons();
    void Changed();

    Model& model_;
    Host host_;
    std::vector<OwnPiece> pieces_;
    bool edited_ = false;
    QFormLayout* form_ = nullptr;
    std::vector<std::pair<std::string, QWidget*>> fields_;  // of the selected piece, by key
    QLineEdit* faulty_ = nullptr;     // tinted after a refusal, until it is edited
};
