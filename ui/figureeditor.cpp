/*
 * A non-modal dialog that edits a draft of the user's own figure and hands it to the model only
 * when it is applied. The draft holds the pieces, the selection and the message, and the widgets
 * mirror it: an edit goes to the draft first, then the Show methods bring the affected row,
 * fields, tint and buttons up to date. These edits run through host_.Guarded. ApplyFigure passes
 * the draft to the model and, if it is accepted, has the host redraw; Refresh goes the other way
 * and takes up a figure changed in the model.
 */
#include "figureeditor.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls.h"
#include "controllabel.h"
#include "enterstaysinfield.h"
#include "panel.h"
#include "windowconstants.h"

namespace {

// For labels, summaries and messages; the texts of the fields are Latin-1 and are converted
// separately in ShowFields.
QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

FigureEditor::FigureEditor(QWidget* parent, Model& model, Host host)
    : QDialog(parent), model_(model), host_(std::move(host)) {
    setObjectName(QStringLiteral("FigureEditor"));
    setWindowTitle(ControlLabel(controls::EditFigure));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    // The list of pieces with the buttons that change it.
    auto* left = new QVBoxLayout;
    List = new QListWidget(this);
    Name(List, "FigurePieces");
    List->setToolTip(ControlLabel(controls::PieceList));
    List->setMinimumWidth(260);
    // A long line ends in "…" (its tool tip holds it whole) rather than scrolling sideways.
    List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List->setTextElideMode(Qt::ElideRight);
    left->addWidget(List);
    auto* listButtons = new QHBoxLayout;
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        Name(b, name);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // would then click one of them; here Enter applies the figure through returnPressed.
        b->setAutoDefault(false);
        return b;
    };
    Add = button("FigureAdd", QCoreApplication::translate("FigureEditor", "&Hinzufügen"));
    AddMenu = new QMenu(Add);
    Name(AddMenu, "FigureAddMenu");
    for (const OwnPieceKind kind : OwnFigureDraft::AddableKinds()) {
        QAction* action = AddMenu->addAction(FromUtf8(OwnPieceKindName(kind)));
        connect(action, &QAction::triggered, this, [this, kind] { host_.Guarded([this, kind] { AddPiece(kind); }); });
    }
    Add->setMenu(AddMenu);
    Up = button("FigureUp", QCoreApplication::translate("FigureEditor", "Nach &oben"));
    Down = button("FigureDown", QCoreApplication::translate("FigureEditor", "Nach &unten"));
    Delete = button("FigureDelete", QCoreApplication::translate("FigureEditor", "&Löschen"));
    for (QPushButton* b : {Add, Up, Down, Delete}) listButtons->addWidget(b);
    left->addLayout(listButtons);
    top->addLayout(left, 1);

    // The fields of the selected piece, and beneath them what the model said.
    auto* right = new QVBoxLayout;
    FieldBox = new QGroupBox(ControlLabel(controls::Piece), this);
    Name(FieldBox, "FigureFields");
    form_ = new QFormLayout(FieldBox);
    right->addWidget(FieldBox);
    Message = new QLabel(this);
    Name(Message, "FigureMessage");
    Message->setWordWrap(true);
    // Keeps a "<" in a message from being taken for markup.
    Message->setTextFormat(Qt::PlainText);
    Message->setStyleSheet(QStringLiteral("color: #b00000"));
    // Room for three lines kept whether a message shows or not: the dialog does not jump.
    Message->setMinimumHeight(3 * Message->fontMetrics().lineSpacing());
    Message->setMinimumWidth(300);
    Message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QSizePolicy keep = Message->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Message->setSizePolicy(keep);
    Message->hide();
    right->addWidget(Message);
    right->addStretch();
    top->addLayout(right, 1);
    layout->addLayout(top);

    auto* buttons = new QHBoxLayout;
    Apply = button("FigureApply", QCoreApplication::translate("FigureEditor", "Ü&bernehmen"));
    Apply->setToolTip(ControlLabel(controls::ApplyFigure));
    auto* close = button("FigureClose", ControlLabel(controls::Close));
    buttons->addStretch();
    buttons->addWidget(Apply);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Meant for the user's choice alone: FillList and ShowSelection block the list's signals while
    // they change rows. The row is -1 when no line is current.
    connect(List, &QListWidget::currentRowChanged, this, [this](int row) {
        host_.Guarded([this, row] {
            draft_.Select(row);
            ShowFields();
        });
    });
    // The signal also comes for a new text, tool tip or colour, so ShowItem blocks it while
    // writing these. The lines are not editable, which leaves the check box as what the user can
    // change.
    connect(List, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        host_.Guarded([this, item] { SetDrawn(List->row(item), item->checkState() == Qt::Checked); });
    });
    connect(Up, &QPushButton::clicked, this, [this] { host_.Guarded([this] { MoveSelected(-1); }); });
    connect(Down, &QPushButton::clicked, this, [this] { host_.Guarded([this] { MoveSelected(1); }); });
    connect(Delete, &QPushButton::clicked, this, [this] { host_.Guarded([this] { DeleteSelected(); }); });
    connect(Apply, &QPushButton::clicked, this, [this] { host_.Guarded([this] { ApplyFigure(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    // Done last, because ShowAll writes to the list, the form, the message and the buttons made
    // above.
    draft_.Load(model_.OwnPieces());
    ShowAll();
}

// Null for an unknown key and also for the key of a check box, which the cast rejects; Flag is the
// counterpart for those.
QLineEdit* FigureEditor::Field(const std::string& key) const {
    for (const auto& [k, widget] : fields_)
        if (k == key) return qobject_cast<QLineEdit*>(widget);
    return nullptr;
}

QCheckBox* FigureEditor::Flag(const std::string& key) const {
    for (const auto& [k, widget] : fields_)
        if (k == key) return qobject_cast<QCheckBox*>(widget);
    return nullptr;
}

void FigureEditor::Refresh() {
    if (draft_.Refresh(model_)) ShowAll();  // the same figure keeps its selection
}

// The list is filled before the selection is shown, since a row can only be made current once it
// exists.
void FigureEditor::ShowAll() {
    ShowMessage();
    FillList();
    ShowSelection();
}

void FigureEditor::FillList() {
    // Clearing and refilling would otherwise reach the handlers of the list and change the draft's
    // selection. The list has lost its current row afterwards, so callers follow with
    // ShowSelection.
    const QSignalBlocker quiet(List);
    List->clear();
    for (std::size_t i = 0; i < draft_.Pieces().size(); ++i) {
        // The item appends itself to the list, so row i stands for piece i; the handlers rely on
        // that when they pass a row on as an index.
        auto* item = new QListWidgetItem(List);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        ShowItem(static_cast<int>(i));
    }
}

// The line of one piece and its check box; a hidden piece's line is grey.
void FigureEditor::ShowItem(int index) {
    QListWidgetItem* item = List->item(index);
    // List->item gives null for an index outside the list, -1 included, so callers may pass a
    // selection without checking it.
    if (!item || index >= static_cast<int>(draft_.Pieces().size())) return;
    // Within FillList the signals stay blocked after this returns, as a blocker restores the state
    // it found.
    const QSignalBlocker quiet(List);
    const OwnPiece& piece = draft_.Pieces()[static_cast<std::size_t>(index)];
    const QString line = FromUtf8(OwnFigureDraft::Summary(piece));
    item->setText(line);
    item->setToolTip(line);
    item->setCheckState(piece.Hidden ? Qt::Unchecked : Qt::Checked);
    item->setForeground(piece.Hidden ? List->palette().brush(QPalette::Disabled, QPalette::Text)
                                     : List->palette().brush(QPalette::Active, QPalette::Text));
}

// The draft's selection in the list, and its piece's fields.
void FigureEditor::ShowSelection() {
    {
        // Without the blocker setCurrentRow would run the row handler, which selects in the draft
        // again and builds the fields a second time.
        const QSignalBlocker quiet(List);
        List->setCurrentRow(draft_.Selected());
    }
    ShowFields();
}

// The fields of the selected piece, made from its kind's table, with the texts it holds:
// a check box for a flag, otherwise a line typed like the formula field (capitals,
// Latin-1), which is also how the model reads numbers and formulas.
void FigureEditor::ShowFields() {
    while (form_->rowCount() > 0) form_->removeRow(0);
    // Removing the rows deleted their widgets, so the pointers to them must go too; ShowFault
    // would otherwise reset the palette of a deleted field.
    fields_.clear();
    faulty_ = nullptr;
    const std::vector<OwnPiece>& pieces = draft_.Pieces();
    const int index = draft_.Selected();
    if (index < 0 || index >= static_cast<int>(pieces.size())) {
        FieldBox->setTitle(ControlLabel(controls::Piece));
        auto* hint = new QLabel(pieces.empty() ? ControlLabel(controls::NoPieces)
                                               : ControlLabel(controls::ChoosePiece),
                                FieldBox);
        hint->setWordWrap(true);
        form_->addRow(hint);
        ShowButtons();
        return;
    }
    const OwnPiece& piece = pieces[static_cast<std::size_t>(index)];
    FieldBox->setTitle(FromUtf8(OwnPieceKindName(piece.Kind)));
    // The note comes in addition: the fields of this kind, if it has any, follow below it.
    if (piece.Kind == OwnPieceKind::Drawn) {
        const int points = static_cast<int>(piece.Points.size());
        auto* note = new QLabel(QCoreApplication::translate("FigureEditor", "Mit der Maus gezeichnet, %n Punkte.", nullptr, points),
                                FieldBox);
        note->setWordWrap(true);
        form_->addRow(note);
    }
    auto* enter = new EnterStaysInField(FieldBox);
    for (const OwnFieldSpec& f : OwnPieceFields(piece.Kind)) {
        const auto found = piece.Texts.find(f.Key);
        const std::string text = found == piece.Texts.end() ? std::string() : found->second;
        const QString name = QStringLiteral("Field_") + QString::fromStdString(f.Key);
        if (f.Type == OwnFieldType::Flag) {
            auto* box = new QCheckBox(FromUtf8(f.Label), FieldBox);
            box->setObjectName(name);
            // Set before the connection is made, so that filling in the box does not count as an
            // edit. Only "1" checks it; a missing text, like "0", leaves it clear.
            box->setChecked(text == "1");
            // The key is copied into the slot, which lives on after the loop has ended.
            connect(box, &QCheckBox::toggled, this, [this, key = f.Key](bool on) {
                host_.Guarded([this, &key, on] { FieldEdited(key, on ? "1" : "0"); });
            });
            form_->addRow(box);
            fields_.emplace_back(f.Key, box);
            continue;
        }
        // Latin-1 both ways, one byte for a character: "É" is held as the byte C9 and comes back
        // from toLatin1 as the same byte.
        QLineEdit* edit = new FormulaEdit(QString::fromLatin1(text), FieldBox);
        edit->setObjectName(name);
        if (f.Optional) edit->setPlaceholderText(ControlLabel(controls::Optional));
        if (f.Type == OwnFieldType::Formula) edit->setMinimumWidth(220);
        edit->installEventFilter(enter);
        // textEdited comes only for the user's typing, not for texts set by the program.
        connect(edit, &QLineEdit::textEdited, this, [this, key = f.Key](const QString& t) {
            host_.Guarded([this, &key, t] { FieldEdited(key, t.toLatin1().toStdString()); });
        });
        connect(edit, &QLineEdit::returnPressed, this, [this] { host_.Guarded([this] { ApplyFigure(); }); });
        form_->addRow(FromUtf8(f.Label), edit);
        fields_.emplace_back(f.Key, edit);
    }
    // Tab runs from the list's buttons through the fields to „Übernehmen".
    QWidget* before = Delete;
    for (const auto& [key, widget] : fields_) {
        // With two fields the chain is Delete, first field, second field, Apply. It is made anew
        // here because the fields are new widgets each time.
        setTabOrder(before, widget);
        before = widget;
    }
    setTabOrder(before, Apply);
    // The fields are new and untinted, so a fault the draft still holds has to be shown on them
    // again.
    ShowFault();
    ShowButtons();
}

// The field the draft's fault names, tinted as the formula field is while its formula has
// a fault; the tint goes when the fault does.
void FigureEditor::ShowFault() {
    const std::string key = draft_.FaultyField(draft_.Selected());
    // A fault in a check box tints nothing, as Field finds only text lines.
    QLineEdit* named = key.empty() ? nullptr : Field(key);
    if (named == faulty_) return;
    // An empty palette sets no colour of its own, so the field falls back to the inherited ones.
    if (faulty_) faulty_->setPalette(QPalette());
    faulty_ = named;
    if (!named) return;
    QPalette tinted = named->palette();
    tinted.setColor(QPalette::Base, window::FaultTint);
    named->setPalette(tinted);
}

void FigureEditor::FieldEdited(const std::string& key, const std::string& text) {
    const int index = draft_.Selected();
    // The fields are not rebuilt after an edit: that would delete the line being typed in, with
    // its cursor and focus. If the draft answers false, the display stays as it is.
    if (!draft_.SetText(index, key, text)) return;
    ShowItem(index);
    ShowFault();
    ShowButtons();
}

void FigureEditor::AddPiece(OwnPieceKind kind) {
    draft_.Add(kind);
    FillList();
    ShowSelection();
    // Typing can start at once in the first field; a piece without fields leaves the focus where
    // it was.
    if (!fields_.empty()) fields_.front().second->setFocus();
}

void FigureEditor::MoveSelected(int by) {
    // Read before the move, because the draft's selection goes along with the piece. When the
    // piece in row 2 moves up to row 1, rows 2 and 1 are rewritten and the others stay.
    const int from = draft_.Selected();
    if (!draft_.Move(by)) return;
    ShowItem(from);
    ShowItem(draft_.Selected());
    ShowSelection();
}

void FigureEditor::DeleteSelected() {
    if (!draft_.DeleteSelected()) return;
    // The pieces after the deleted one move up a row, so the whole list is filled again rather
    // than one line rewritten.
    FillList();
    ShowSelection();
}

// The index is that of the clicked check box, which need not be the selected row; so the line is
// rewritten and the fields are left alone.
void FigureEditor::SetDrawn(int index, bool drawn) {
    if (!draft_.SetDrawn(index, drawn)) return;
    ShowItem(index);
    ShowButtons();
}

bool FigureEditor::ApplyFigure() {
    // Kept for comparison, since Apply may select the piece at fault.
    const int before = draft_.Selected();
    const unsigned views = draft_.Apply(model_);
    ShowMessage();
    // The message decides whether the figure was taken, not the views returned; on a fault the
    // host is told nothing and the dialog keeps the draft for correction.
    if (!draft_.Message().empty()) {
        // The piece at fault selected; when it was already, its fields (and the focus in
        // them) stay and only the tint follows.
        if (draft_.Selected() != before) ShowSelection();
        else ShowFault();
        return false;
    }
    ShowFault();
    ShowButtons();
    // Reached only with an accepted figure: the host redraws the views Apply named and then hears
    // of the change.
    host_.Redraw(views);
    host_.FigureChanged();
    return true;
}

void FigureEditor::ShowMessage() {
    const QString message = FromUtf8(draft_.Message());
    Message->setText(message);
    Message->setVisible(!message.isEmpty());
}

// Called after changes to the pieces or the selection, since what can be moved or deleted depends
// on both. Apply is not touched and stays enabled.
void FigureEditor::ShowButtons() {
    Up->setEnabled(draft_.CanMoveUp());
    Down->setEnabled(draft_.CanMoveDown());
    Delete->setEnabled(draft_.CanDelete());
}
