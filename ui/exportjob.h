// Saving a picture off the window's thread: a snapshot of what to save, the export run
// on a worker thread that a cancel ends at its next pause, and the result handed back
// to the window's thread.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "canvas.h"
#include "export.h"
#include "viewsettings.h"

class QWidget;

// Everything an export reads, copied on the window's thread: it shares nothing with the
// window while it runs.
struct ExportRequest {
    QString Path;
    ExportPart Part = ExportPart::Both;
    ExportFormat Format = ExportFormat::Png;
    ViewSettings Settings;  // for what is drawn anew: SVG, a PNG at 2x or 4x
    QImage Z;               // the pictures on screen (a PNG at the screen's size)
    QImage W;
    // The phase colouring: whether it is on, and the complete backgrounds of the views
    // for the settings above (row-major 0xRRGGBB). SVG puts them beneath the lines as
    // images; one that is missing is computed by the export.
    bool Phase = false;
    std::vector<Rgb> ZBackground;
    std::vector<Rgb> WBackground;
    // The size of a PNG and whether the band and the readout go with the picture; what
    // they show, from the frame the window shows now (FrameExtras), in its font.
    ExportOptions Options;
    ExportExtras Extras;
};

// Ends an export whose cancel was asked for. Never a failure.
struct ExportCancelled {};

// Runs an export on the calling thread: the picture of ExportRgba or ExportSvg
// (exportpicture.h), painted by the window's canvas (WindowExportPainter). `pace` runs
// between steps and as the formula's samples go; it may throw ExportCancelled, which
// propagates (nothing is written then). Every other failure comes back as false with a
// message.
bool RunExport(const ExportRequest& request, const std::function<void()>& pace, QString* error);

// One export at a time on a worker thread.
class ExportRunner : public QObject {
public:
    // saved, or the message why not.
    using Done = std::function<void(bool saved, const QString& error)>;

    // A close of `window` cancels the export under way.
    explicit ExportRunner(QWidget* window);
    ~ExportRunner() override;

    // Starts the export; `done` runs on this object's thread (from its event loop) when it
    // ends, never when it is cancelled. False, and nothing started, while one runs.
    bool Start(ExportRequest request, Done done);
    bool Busy() const { return worker_.joinable(); }

    // Cancels the export under way and joins its thread; nothing is reported. The
    // worker stops at its next pause, so this returns promptly.
    void Cancel();
    bool CancelRequested() const { return cancel_.load(); }

    // For tests: runs on the worker thread at every pause, before the cancel is looked at.
    void SetPaceHook(std::function<void()> hook) { paceHook_ = std::move(hook); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Finish(std::uint64_t job, bool saved, const QString& error);

    QWidget* window_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::uint64_t job_ = 0;  // the export under way; a result of an older one is dropped
    Done done_;
    std::function<void()> paceHook_;
};
