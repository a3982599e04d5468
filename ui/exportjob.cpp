#include "exportjob.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "compiledformula.h"
#include "faulttexts.h"
#include "formulamapper.h"
#include "phaseimage.h"
#include "wview.h"
#include "zview.h"

namespace {

const QString FailurePrefix = QStringLiteral("Das Bild konnte nicht gespeichert werden: ");

// The complete background of a view: as the window had it, or computed now (the Z view's
// samples pace the export, so that a cancel ends it).
std::vector<Rgb> Background(PhaseView view, const ViewSettings& settings, const std::vector<Rgb>& given,
                            const std::function<void()>& pace) {
    if (given.size() == static_cast<std::size_t>(std::max(settings.Width, 0)) * std::max(settings.Height, 0))
        return given;
    std::unique_ptr<PhaseImage> image;
    if (view == PhaseView::Z) {
        const CompiledFormula formula(settings.Formula);
        const bool reads = formula.ReadsParameters();
        const auto compiled = std::make_shared<const CompiledFormula>(
            reads ? formula.WithParameters(settings.Parameters) : formula);
        image = PhaseImage::ForZ(settings, MakeFormulaMapper(compiled, settings.Formula.size(), pace), reads);
    } else {
        image = PhaseImage::ForW(settings);
    }
    image->Complete();
    return image->Pixels();
}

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
        const bool zShown = request.Part != ExportPart::WView, wShown = request.Part != ExportPart::ZView;
        const std::vector<Rgb> zBackground =
            request.Phase && zShown ? Background(PhaseView::Z, settings, request.ZBackground, pace) : std::vector<Rgb>();
        const std::vector<Rgb> wBackground =
            request.Phase && wShown ? Background(PhaseView::W, settings, request.WBackground, pace) : std::vector<Rgb>();
        const auto beneath = [&settings](Canvas& canvas, const std::vector<Rgb>& pixels) {
            if (!pixels.empty()) canvas.DrawRaster(0, 0, settings.Width, settings.Height, pixels);
        };
        const auto drawZ = [&](Canvas& canvas) {
            beneath(canvas, zBackground);
            PB12Paintwmf(canvas, settings);
        };
        const auto drawW = [&](Canvas& canvas) {
            beneath(canvas, wBackground);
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
