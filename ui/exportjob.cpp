#include "exportjob.h"

#include <QEvent>
#include <QWidget>
#include <exception>
#include <utility>

#include "faulttexts.h"
#include "formulamapper.h"
#include "wview.h"
#include "zview.h"

namespace {

const QString FailurePrefix = QStringLiteral("Das Bild konnte nicht gespeichert werden: ");

}  // namespace

bool RunExport(const ExportRequest& request, const std::function<void()>& pace, QString* error) {
    const auto pause = [&pace] {
        if (pace) pace();
    };
    try {
        pause();
        if (request.Format == ExportFormat::Png) {
            const QImage image = ExportImage(request.Part, request.Z, request.W);
            pause();
            return SavePng(request.Path, image, error);
        }
        const ViewSettings& settings = request.Settings;
        const auto drawZ = [&settings](Canvas& canvas) { PB12Paintwmf(canvas, settings); };
        const auto drawW = [&settings, &pace](Canvas& canvas) {
            const auto mapper = MakeFormulaMapper(settings.Formula, pace, settings.Parameters);
            PB13Paintwmf(canvas, settings, *mapper);
        };
        const QString title = QStringLiteral("F(Z) = ") +
                              QString::fromLatin1(settings.Formula.data(), static_cast<qsizetype>(settings.Formula.size()));
        const QSize z = request.Z.size(), w = request.W.size();
        const QByteArray document =
            SvgDocument(ExportSize(request.Part, z, w), ExportSvgViews(request.Part, z, w, drawZ, drawW), title);
        // The last chance to cancel: from here the file is written whole or not at all.
        pause();
        if (document.isEmpty()) {
            if (error) *error = FailurePrefix + QStringLiteral("Die SVG-Grafik ließ sich nicht erzeugen.");
            return false;
        }
        return WriteFileSafely(request.Path, document, error);
    } catch (const ExportCancelled&) {
        throw;
    } catch (const std::exception& e) {
        if (error)
            *error = FailurePrefix + QStringLiteral("Die Zeichnung brach ab: %1.").arg(QString::fromStdString(FailureText(e)));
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
            error = FailurePrefix + QStringLiteral("unerwarteter Fehler.");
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
