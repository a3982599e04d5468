// The band, the readout and the formula field's tint of the frames shown.
#include "windownotes.h"

#include <QLineEdit>
#include <QVariant>

#include <string>

#include "messageband.h"
#include "readoutlabel.h"
#include "windowconstants.h"

// The tint is the field's own palette with only the Base colour replaced, so its text keeps its
// colour.
WindowNotes::WindowNotes(QWidget* view, QLineEdit* formula)
    : formula_(formula), band_(new MessageBand(view)), readout_(new ReadoutLabel(view)), tinted_(formula->palette()) {
    tinted_.setColor(QPalette::Base, window::FaultTint);
}

void WindowNotes::Show(const Frame& frame) {
    // Leaves before anything is stored, so band, readout, tint and Shown() stay together at the
    // last tried frame.
    if (!frame.WTried) return;
    shown_.Band = frame.Band;
    shown_.Tone = frame.Tone;
    shown_.Readout = frame.Readout;
    // The property remembers the tint's state; unset it reads as false, so a first frame without a
    // fault leaves the palette alone.
    if (formula_->property("formulaFault").toBool() != frame.FormulaFault) {
        // An empty palette lets the field inherit its colours again.
        formula_->setPalette(frame.FormulaFault ? tinted_ : QPalette());
        formula_->setProperty("formulaFault", frame.FormulaFault);
    }
    QStringList lines;
    for (const std::string& line : frame.Band) lines << QString::fromStdString(line);
    band_->Show(lines, frame.Tone == BandTone::Failure ? MessageBand::Tone::Failure : MessageBand::Tone::Note);
    if (frame.Readout) {
        QStringList readout;
        for (const std::string& line : frame.Readout->Lines) readout << QString::fromStdString(line);
        // Needs the band's state from the Show above; a hidden band counts as height 0.
        readout_->Show(readout, frame.Readout->Left, frame.Readout->Top, band_->isHidden() ? 0 : band_->height());
    } else {
        readout_->hide();
    }
}

QStringList WindowNotes::Lines() const { return band_->isHidden() ? QStringList() : band_->Lines(); }

QFont WindowNotes::Font() const { return readout_->font(); }

void WindowNotes::Place() { band_->Place(); }
