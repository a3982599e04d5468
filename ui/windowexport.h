// The window's pictures saved and copied: the file dialog with its size and extras, the
// export on a worker thread, and an export or copy that waits for the Farbbild to
// complete. Given the model and what it reads of the window.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

#include "export.h"
#include "exportjob.h"
#include "model.h"

class QWidget;

class WindowExport {
public:
    // What the export reads of the window and asks of it.
    struct Host {
        QWidget* Parent = nullptr;                           // of the dialog, the runner and boxes
        std::function<const QImage&()> ZPicture;             // the pictures shown
        std::function<const QImage&()> WPicture;
        std::function<const Frame&()> ShownFrame;            // its band, tone and readout
        std::function<QFont()> NotesFont;                    // the font the band and readout are shown in
        std::function<bool()> PhaseShown;                    // the Farbbild is complete and shown
        std::function<void(const Frame&)> ShowFrame;         // shows a frame at once
        std::function<void(unsigned)> Redraw;                // asks for a drawing
        std::function<void(const QString&)> Tell;            // a failure in a box
    };

    WindowExport(Model& model, Host host) : model_(model), host_(std::move(host)) {}

    // The file dialog, then StartExport.
    void SavePicture();
    // Both views to the clipboard as shown; with the colouring under way, once it is complete.
    void CopyPicture();
    // Saves the views as they are: PNG with the pixels on screen, SVG drawn anew as
    // lines; false with a message for the user when it cannot. A colouring under way is
    // completed first. The options choose a PNG's size and whether the band and the
    // readout go with it.
    bool ExportTo(const QString& path, ExportPart part, ExportFormat format, QString* error,
                  const ExportOptions& options = {});
    // The same on a worker thread, with the state as it is now: the window stays
    // responsive, a failure is boxed when the export ends. With the phase colouring on,
    // the export waits until the colouring is complete and shown (StartWaiting), so that
    // it never holds a half-refined picture.
    void StartExport(const QString& path, ExportPart part, ExportFormat format, const ExportOptions& options = {});
    // An export or a copy that waited for the colouring, once it is complete and shown.
    void StartWaiting();
    // An export or a copy waits for the colouring to complete.
    bool Waiting() const { return pending_.has_value() || copyWaiting_; }
    // Nothing waits any more (the window closes).
    void DropWaiting() {
        pending_.reset();
        copyWaiting_ = false;
    }
    ExportRunner& Runner();

private:
    // What an export reads, copied from the window now.
    ExportRequest Snapshot(const QString& path, ExportPart part, ExportFormat format,
                           const ExportOptions& options) const;
    // The band and the readout as shown now, in the window's font.
    ExportExtras ShownExtras() const;

    struct Pending {
        QString Path;
        ExportPart Part;
        ExportFormat Format;
        ExportOptions Options;
    };
    Model& model_;
    Host host_;
    ExportRunner* runner_ = nullptr;  // made at the first export, a child of the parent
    std::optional<Pending> pending_;
    ExportOptions choice_;  // the dialog's last choice
    bool copyWaiting_ = false;
};
