#include "figureeditor.h"

#include <algorithm>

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
#include "enterstaysinfield.h"
#include "panel.h"
#include "windowconstants.h"

namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

FigureEditor::FigureEditor(QWidget* parent, Model& model, Host host)
    : QDialog(parent), model_(model), host_(std::move(host)) {
    setObjectName(QStringLiteral("FigureEditor"));
    setWindowTitle(QCoreApplication::translate("FigureEditor", "Figur bearbeiten"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    // The list of pieces with the buttons that change it.
    auto* left = new QVBoxLayout;
    List = new QListWidget(this);
    Name(List, "FigurePieces");
    List->setToolTip(QCoreApplication::translate("FigureEditor", "Die Stücke der Figur in ihrer Reihenfolge; ohne Haken wird ein Stück nicht gezeichnet"));
    List->setMinimumWidth(260);
    // A long line ends in "…" (its tool tip holds it whole) rather than scrolling sideways.
    List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List->setTextElideMode(Qt::ElideRight);
    left->addWidget(List);
    auto* listButtons = new QHBoxLayout;
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        Name(b, name);
        b->setAutoDefault(false);
        return b;
    };
    Add = button("FigureAdd", QCoreApplication::translate("FigureEditor", "&Hinzufügen"));
    AddMenu = new QMenu(Add);
    Name(AddMenu, "FigureAddMenu");
    for (const OwnPieceKind kind : OwnPieceKinds()) {
        if (kind == OwnPieceKind::Drawn) continue;  // drawn with the mouse, not typed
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
    FieldBox = new QGroupBox(QCoreApplication::translate("FigureEditor", "Stück"), this);
    Name(FieldBox, "FigureFields");
    form_ = new QFormLayout(FieldBox);
    right->addWidget(FieldBox);
    Message = new QLabel(this);
    Name(Message, "FigureMessage");
    Message->setWordWrap(true);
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
    Apply->setToolTip(QCoreApplication::translate("FigureEditor", "Zeichnet die Figur so, wie sie hier steht"));
    auto* close = button("FigureClose", QCoreApplication::translate("FigureEditor", "Schließen"));
    buttons->addStretch();
    buttons->addWidget(Apply);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(List, &QListWidget::currentRowChanged, this, [this](int) { host_.Guarded([this] { ShowFields(); }); });
    connect(List, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        host_.Guarded([this, item] { SetDrawn(List->row(item), item->checkState() == Qt::Checked); });
    });
    connect(Up, &QPushButton::clicked, this, [this] { host_.Guarded([this] { MoveSelected(-1); }); });
    connect(Down, &QPushButton::clicked, this, [this] { host_.Guarded([this] { MoveSelected(1); }); });
    connect(Delete, &QPushButton::clicked, this, [this] { host_.Guarded([this] { DeleteSelected(); }); });
    connect(Apply, &QPushButton::clicked, this, [this] { host_.Guarded([this] { ApplyFigure(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    Load(model_.OwnPieces());
}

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

// "Kreis: Mittelpunkt 0; Radius 0,5": the kind, then each field given with its label
// (without a bracketed note), "; " between them since numbers carry a decimal comma.
QString FigureEditor::Summary(const OwnPiece& piece) {
    QString line = FromUtf8(OwnPieceKindName(piece.Kind));
    QStringList parts;
    if (piece.Kind == OwnPieceKind::Drawn)
        parts << QCoreApplication::translate("FigureEditor", "%n Punkte", nullptr, static_cast<int>(piece.Points.size()));
    for (const OwnFieldSpec& f : OwnPieceFields(piece.Kind)) {
        const auto text = piece.Texts.find(f.Key);
        const QString value = text == piece.Texts.end() ? QString() : QString::fromLatin1(text->second).trimmed();
        QString label = FromUtf8(f.Label);
        if (const qsizetype note = label.indexOf(QStringLiteral(" (")); note > 0) label.truncate(note);
        if (f.Type == OwnFieldType::Flag) {
            if (value == QStringLiteral("1")) parts << label;
        } else if (!value.isEmpty()) {
            parts << label + QLatin1Char(' ') + value;
        }
    }
    if (!parts.isEmpty()) line += QStringLiteral(": ") + parts.join(QStringLiteral("; "));
    return line;
}

void FigureEditor::Refresh() {
    if (edited_) return;
    std::vector<OwnPiece> pieces = model_.OwnPieces();
    if (pieces != pieces_) Load(pieces);  // the same figure keeps its selection
}

void FigureEditor::Load(const std::vector<OwnPiece>& pieces) {
    pieces_ = pieces;
    edited_ = false;
    ShowMessage({});
    FillList();
    Select(pieces_.empty() ? -1 : 0);
}

void FigureEditor::FillList() {
    const QSignalBlocker quiet(List);
    List->clear();
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        auto* item = new QListWidgetItem(List);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        ShowItem(static_cast<int>(i));
    }
}

// The line of one piece and its check box; a hidden piece's line is grey.
void FigureEditor::ShowItem(int index) {
    QListWidgetItem* item = List->item(index);
    if (!item) return;
    const QSignalBlocker quiet(List);
    const OwnPiece& piece = pieces_[static_cast<std::size_t>(index)];
    const QString line = Summary(piece);
    item->setText(line);
    item->setToolTip(line);
    item->setCheckState(piece.Hidden ? Qt::Unchecked : Qt::Checked);
    item->setForeground(piece.Hidden ? List->palette().brush(QPalette::Disabled, QPalette::Text)
                                     : List->palette().brush(QPalette::Active, QPalette::Text));
}

void FigureEditor::Select(int index) {
    {
        const QSignalBlocker quiet(List);
        List->setCurrentRow(index);
    }
    ShowFields();
}

// The fields of the selected piece, made from its kind's table, with the texts it holds:
// a check box for a flag, otherwise a line typed like the formula field (capitals,
// Latin-1), which is also how the model reads numbers and formulas.
void FigureEditor::ShowFields() {
    while (form_->rowCount() > 0) form_->removeRow(0);
    fields_.clear();
    faulty_ = nullptr;
    const int index = List->currentRow();
    if (index < 0 || index >= static_cast<int>(pieces_.size())) {
        FieldBox->setTitle(QCoreApplication::translate("FigureEditor", "Stück"));
        auto* hint = new QLabel(pieces_.empty() ? QCoreApplication::translate("FigureEditor", "Noch keine Stücke: „Hinzufügen“ wählt eine Art.")
                                                : QCoreApplication::translate("FigureEditor", "Ein Stück in der Liste wählen."),
                                FieldBox);
        hint->setWordWrap(true);
        form_->addRow(hint);
        ShowButtons();
        return;
    }
    const OwnPiece& piece = pieces_[static_cast<std::size_t>(index)];
    FieldBox->setTitle(FromUtf8(OwnPieceKindName(piece.Kind)));
    if (piece.Kind == OwnPieceKind::Drawn) {
        auto* note = new QLabel(QCoreApplication::translate("FigureEditor", "Mit der Maus gezeichnet, %n Punkte.", nullptr, static_cast<int>(piece.Points.size())),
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
            box->setChecked(text == "1");
            connect(box, &QCheckBox::toggled, this, [this, key = f.Key](bool on) {
                host_.Guarded([this, &key, on] { FieldEdited(key, on ? "1" : "0"); });
            });
            form_->addRow(box);
            fields_.emplace_back(f.Key, box);
            continue;
        }
        QLineEdit* edit = new FormulaEdit(QString::fromLatin1(text), FieldBox);
        edit->setObjectName(name);
        if (f.Optional) edit->setPlaceholderText(QCoreApplication::translate("FigureEditor", "wahlweise"));
        if (f.Type == OwnFieldType::Formula) edit->setMinimumWidth(220);
        edit->installEventFilter(enter);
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
        setTabOrder(before, widget);
        before = widget;
    }
    setTabOrder(before, Apply);
    ShowButtons();
}

void FigureEditor::FieldEdited(const std::string& key, const std::string& text) {
    const int index = List->currentRow();
    if (index < 0 || index >= static_cast<int>(pieces_.size())) return;
    pieces_[static_cast<std::size_t>(index)].Texts[key] = text;
    if (faulty_) {
        for (const auto& [k, widget] : fields_) {
            if (k != key || widget != faulty_) continue;
            faulty_->setPalette(QPalette());
            faulty_ = nullptr;
        }
    }
    ShowItem(index);
    Changed();
}

void FigureEditor::AddPiece(OwnPieceKind kind) {
    const int at = List->currentRow() < 0 ? static_cast<int>(pieces_.size()) : List->currentRow() + 1;
    pieces_.insert(pieces_.begin() + at, NewOwnPiece(kind));
    FillList();
    Select(at);
    Changed();
    if (!fields_.empty()) fields_.front().second->setFocus();
}

void FigureEditor::MoveSelected(int by) {
    const int from = List->currentRow();
    const int to = from + by;
    if (from < 0 || to < 0 || to >= static_cast<int>(pieces_.size())) return;
    std::swap(pieces_[static_cast<std::size_t>(from)], pieces_[static_cast<std::size_t>(to)]);
    ShowItem(from);
    ShowItem(to);
    Select(to);
    Changed();
}

void FigureEditor::DeleteSelected() {
    const int index = List->currentRow();
    if (index < 0 || index >= static_cast<int>(pieces_.size())) return;
    pieces_.erase(pieces_.begin() + index);
    FillList();
    Select(std::min(index, static_cast<int>(pieces_.size()) - 1));
    Changed();
}

void FigureEditor::SetDrawn(int index, bool drawn) {
    if (index < 0 || index >= static_cast<int>(pieces_.size())) return;
    pieces_[static_cast<std::size_t>(index)].Hidden = !drawn;
    ShowItem(index);
    Changed();
}

void FigureEditor::Changed() {
    edited_ = true;
    ShowButtons();
}

bool FigureEditor::ApplyFigure() {
    OwnFigureResult refused;
    const unsigned views = model_.SetOwnFigure(pieces_, refused);
    if (!refused.Message.empty()) {
        ShowMessage(FromUtf8(refused.Message));
        MarkFault(refused);
        return false;
    }
    ShowMessage({});
    edited_ = false;
    ShowButtons();
    host_.Redraw(views);
    host_.FigureChanged();
    return true;
}

// After a refusal: the piece the model names is selected, and the field it names is
// tinted as the formula field is while its formula has a fault.
void FigureEditor::MarkFault(const OwnFigureResult& refused) {
    if (!refused.Piece || *refused.Piece >= pieces_.size()) return;
    const int index = static_cast<int>(*refused.Piece);
    if (List->currentRow() != index) Select(index);
    QLineEdit* named = refused.Field.empty() ? nullptr : Field(refused.Field);
    if (!named) return;
    QPalette tinted = named->palette();
    tinted.setColor(QPalette::Base, window::FaultTint);
    named->setPalette(tinted);
    faulty_ = named;
}

void FigureEditor::ShowMessage(const QString& message) {
    Message->setText(message);
    Message->setVisible(!message.isEmpty());
}

void FigureEditor::ShowButtons() {
    const int index = List->currentRow();
    const int n = static_cast<int>(pieces_.size());
    Up->setEnabled(index > 0);
    Down->setEnabled(index >= 0 && index + 1 < n);
    Delete->setEnabled(index >= 0 && index < n);
}
