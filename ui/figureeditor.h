// The dialog „Figur bearbeiten": a figure of one's own as a list of pieces, each shown in
// one line, with a check box that draws or hides it. A piece is added by its kind, moved,
// deleted, and edited in the fields its kind lists; „Übernehmen" hands the whole figure
// to the model, which draws it or refuses it with a message that the dialog shows beside
// the fields. The figure being edited, and what each button does to it, is the draft's
// (ownfiguredraft.h); the dialog shows it and hands it the user's actions. The model
// decides what a piece means.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>
#include <QString>

#include "model.h"
#include "ownfiguredraft.h"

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

    // The figure as edited, and whether it differs from what was last applied or loaded.
    const OwnFigureDraft& Draft() const { return draft_; }
    const std::vector<OwnPiece>& Pieces() const { return draft_.Pieces(); }
    bool Edited() const { return draft_.Edited(); }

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
    void ShowAll();
    void FillList();
    void ShowItem(int index);
    void ShowSelection();
    void ShowFields();
    void ShowFault();
    void FieldEdited(const std::string& key, const std::string& text);
    void ShowMessage();
    void ShowButtons();

    Model& model_;
    Host host_;
    OwnFigureDraft draft_;
    QFormLayout* form_ = nullptr;
    int fieldsOf_ = -1;  // the piece whose fields are shown
    std::vector<std::pair<std::string, QWidget*>> fields_;  // of the selected piece, by key
    QLineEdit* faulty_ = nullptr;     // tinted after a refusal, until it is edited
};
