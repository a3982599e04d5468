#include "exportjob.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <exception>
#include <string>
#include <utility>

#include "faulttexts.h"
#include "phaseimage.h"

namespace {

// The message of a picture not saved, with the reason.
QString SaveFailed(const QString& reason) {
    return QString::fromStdString(PictureNotSaved(reason.toStdString()));
}

}  // namespace

bool RunExport(const ExportRequest& request, const std::function<void()>& pace, QString* error) {
    const auto pause = [&pace] {
        if (pace) pace();
    };
    try {
        pause();
        // The band and the readout only when asked for.
        const ExportExtras extras = request.Options.Extras ? request.Extras : ExportExtras();
        const bool zShown = request.Part != ExportPart::WView, wShown = request.Part != ExportPart::ZView;
        if (request.Format == ExportFormat::Png) {
            const QImage image = ExportImage(request.Part, request.Options.Scale, request.Settings, request.Z,
                                             request.W, request.Phase, extras, pace);
            pause();
            return SavePng(request.Path, image, error);
        }
        const ViewSettings& settings = request.Settings;
        const std::vector<Rgb> none;
        const std::vector<Rgb> zBackground =
            request.Phase && zShown ? ExportBackground(PhaseView::Z, settings, request.ZBackground, pace) : none;
        const std::vector<Rgb> wBackground =
            request.Phase && wShown ? ExportBackground(PhaseView::W, settings, request.WBackground, pace) : none;
        const std::string document =
            ExportSvg(request.Part, settings, zBackground, wBackground, extras, pace, WindowExportPainter());
        // The last chance to cancel: from here the file is written whole or not at all.
        pause();
        return WriteFileSafely(request.Path, QByteArray::fromStdString(document), error);
    } catch (const ExportCancelled&) {
        throw;
    } catch (const std::exception& e) {
        if (error)
            *error = SaveFailed(
                QCoreApplication::translate("Export", "Die Zeichnung brach ab: %1.").arg(QString::fromStdString(FailureText(e))));
        return false;
    }
}

ExportRunner::ExportRunner(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

ExportRunner::~ExportRunner() { Cancel(); }

bool ExportRunner::Start(ExportRequest request, Done done) {
    if (Busy()) return false;
    cancel_ = false;
    done_ = std::move(done);
    const std::uint64_t job = ++job_;
    worker_ = std::thread([this, job, request = std::move(request)] {
        const auto pace = [this] {
            if (paceHook_) paceHook_();
            if (cancel_.load(std::memory_order_relaxed)) throw ExportCancelled();
        };
        bool saved = false;
        QString error;
        try {
            saved = RunExport(request, pace, &error);
        } catch (const ExportCancelled&) {
            return;  // Cancel joins this thread; nothing to report
        } catch (...) {
            error = SaveFailed(QCoreApplication::translate("Export", "unerwarteter Fehler."));
        }
        // Handed to the window's thread; dropped there if this object is gone by then.
        QMetaObject::invokeMethod(this, [this, job, saved, error] { Finish(job, saved, error); }, Qt::QueuedConnection);
    });
    return true;
}

void ExportRunner::Cancel() {
    if (!worker_.joinable()) return;
    cancel_ = true;
    worker_.join();
    ++job_;  // a result already on its way is dropped
    done_ = nullptr;
}

void ExportRunner::Finish(std::uint64_t job, bool saved, const QString& error) {
    if (job != job_ || !worker_.joinable()) return;
    worker_.join();  // it has nothing left to do but end
    const Done done = std::exchange(done_, nullptr);
    try {  // called from the event loop: nothing may leave
        if (done) done(saved, error);
    } catch (...) {
    }
}

bool ExportRunner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Close) Cancel();
    return QObject::eventFilter(watched, event);
}
