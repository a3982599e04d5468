// The main window Tfsortier: its controls and the wiring of their events to the handlers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QPalette>
#include <QString>
#include <QWidget>

#include "export.h"
#include "exportjob.h"
#include "failurebox.h"
#include "feedback.h"
#include "panel.h"
#include "renderscheduler.h"
#include "viewpictures.h"
#include "viewwidget.h"
#include "views.h"

class CompiledFormula;
class MessageBand;
class ReadoutLabel;
class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class QToolButton;

class Tfsortier : public QWidget {
public:
    explicit Tfsortier(QWidget* parent = nullptr);

    // Controls, under their short names.
    Panel* P4;
    Panel* vimbral;
    Panel* P34;
    Panel* P47;
    QLabel* L41;
    QLineEdit* E18;
    QRadioButton* RB3;
    QRadioButton* RB4;
    QRadioButton* RB5;
    QRadioButton* RB6;
    QRadioButton* Rb7;
    QRadioButton* rb8;
    QGroupBox* RG3;
    QButtonGroup* RG3Items;
    QPushButton* D24;
    Panel* P36;
    QGroupBox* RG2;
    QButtonGroup* RG2Items;  // ids 0 "waagerecht", 1 "senkrecht", 2 "kreisförmig"
    QPushButton* D25;
    QLabel* L65;
    QSpinBox* Rx13;
    QListWidget* CL1;
    QToolButton* S46;
    QToolButton* S47;
    QToolButton* S48;
    Panel* P46;
    Panel* P43;
    ViewWidget* PB12;
    Panel* P45;
    ViewWidget* PB13;
    QTimer* Timer5;
    QAction* M5;

    // Actions with their keys, also in the context menu of both views.
    QAction* ActHelp;
    QAction* ActReadout;   // values at the point, on and off
    QAction* ActFit;
    QAction* ActZoomIn;
    QAction* ActZoomOut;
    QAction* ActZoomReset;
    QAction* ActCentre;
    QAction* ActSave;
    QAction* ActCopy;

    // Handlers.
    void D24C();
    void x1C();
    void S46C();
    void S47C();
    void S48C();
    void D25C();
    void Timer5Timer();
    void PB12MD(Qt::MouseButton button, int x, int y);
    void PB12MM(int x, int y);
    void PB12MU(Qt::MouseButton button, int x, int y);
    void PB12P();
    void PB13P();
    void P46Resize();
    void FormShow();

    // Navigation of the W view: wheel zoom about the cursor, panning with the left button.
    void PB13MD(Qt::MouseButton button, int x, int y);
    void PB13MM(int x, int y);
    void PB13MU(Qt::MouseButton button, int x, int y);
    void PB13Wheel(int angle, int x, int y);
    // A double click in the Z view puts the point there.
    void PB12DoubleClick(Qt::MouseButton button, int x, int y);
    void CentrePoint();
    void OpenHelp();
    // Saving and copying pictures: a file dialog, then ExportTo.
    void SavePicture();
    void CopyPicture();
    // Saves the views as they are: PNG with the pixels on screen, SVG drawn anew as
    // lines; false with a message for the user when it cannot. On the calling thread.
    bool ExportTo(const QString& path, ExportPart part, ExportFormat format, QString* error);
    // The same on a worker thread, with the state as it is now: the window stays
    // responsive, a failure is boxed when the export ends, a close cancels it.
    void StartExport(const QString& path, ExportPart part, ExportFormat format);
    ExportRunner& Exports();
    void FitView();
    // Panning of the W view: the origin's offset from the centre, pixels.
    double PanX() const { return panX_; }
    double PanY() const { return panY_; }

    // Wheel zoom stays within these divisors (the buttons are not bounded).
    static constexpr double WheelZoomMin = 1e-12;
    static constexpr double WheelZoomMax = 1e12;

    // What the next drawing reads from the controls and the window state.
    ViewSettings CurrentSettings() const;

    // The failure box: at most one is open; its text, empty when none is open.
    QString FailureText() const { return failures_.Text(); }
    int FailuresShown() const { return failures_.Shown(); }
    // What the band of the W view says, line by line; empty when it is hidden.
    QStringList MessageLines() const;

    // Samples the last W drawing mapped: the figure's are kept while they stay valid.
    std::size_t WSamplesMapped() const { return wPictures_.SamplesMapped(); }

    // A drawing is under way: events are let in, but redraws wait for its end.
    bool DrawingUnderWay() const { return scheduler_.Busy(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void ConnectEvents();
    void SetTabOrder();
    void ShowSimulationState();
    void MovePointTo(int x, int y);
    void CreateActions();
    QAction* AddAction(const char* name, const QString& text, const QList<QKeySequence>& keys,
                       void (Tfsortier::*handler)());
    // Sets the zoom divisor and scales the panning about the view's centre.
    void SetZoomAboutCentre(double zoom);
    void SetMapping(const PlaneMapping& mapping);

    void DrawViews(unsigned views);
    void DrawW();
    void ReadFormula(const ViewSettings& settings);
    void ShowMessages();
    void ShowReadout(const ViewSettings& settings);
    void ToggleReadout();
    void Render(ViewWidget* box, const std::function<QImage(const ViewSettings&)>& draw);
    void ReportFailure(const QString& message) { failures_.Report(this, message); }
    // What an export reads, copied from the window now.
    ExportRequest ExportSnapshot(const QString& path, ExportPart part, ExportFormat format) const;
    // Runs a handler so that no exception reaches the event loop.
    void Guarded(const std::function<void()>& handler);

    RenderScheduler scheduler_{[this](unsigned views) { DrawViews(views); }};
    FailureBox failures_;
    ZPictures zPictures_;
    double panX_ = 0;
    double panY_ = 0;
    bool panning_ = false;
    MessageBand* band_ = nullptr;
    QString staleLine_;    // why the W view shows an older picture; empty when it is current
    QString samplesLine_;  // guard and range faults among the samples
    FormulaMessage reading_;  // of readingText_
    std::string readingText_;
    bool readingCut_ = false;  // a failure at the point ended that reading early
    ReadoutLabel* readout_ = nullptr;
    QPalette tintedField_;
    std::shared_ptr<const CompiledFormula> compiled_;  // of compiledText_
    std::string compiledText_;
    int panFromX_ = 0;
    int panFromY_ = 0;
    WPictures wPictures_;
    ExportRunner* exports_ = nullptr;  // made at the first export
};
