#include "exportjob.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "compiledformula.h"
#include "faulttexts.h"
#include "formulamapper.h"
#include "imagecanvas.h"
#include "phaseimage.h"
#include "wview.h"
#include "zview.h"

namespace {

// The message of a picture not saved, with the reason.
QString SaveFailed(const QString& reason) {
    return QCoreApplication::translate("Export", "Das Bild konnte nicht gespeichert werden: %1").arg(reason);
}

// The complete background of a view: as the window had it, or computed now (the Z view's
// samples pace the export, so that a cancel ends it).
std::vector<Rgb> Background(PhaseView view, const ViewSettings& settings, const std::vector<Rgb>& given,
                            const std::function<void()>& pace) {
    return ExportBackground(view, settings, given, pace);
}

// The pictures of the shown views drawn anew at the request's scale, through the pixel
// ratio: each view at its resolution, the Farbbild computed at it.
struct ViewImages {
    QImage Z, W;
};

ViewImages DrawAnew(const ExportRequest& request, const std::function<void()>& pace) {
    const ViewSettings settings = ScaledSettings(request.Settings, request.Options.Scale);
    const bool zShown = request.Part != ExportPart::WView, wShown = request.Part != ExportPart::ZView;
    // Lines as on screen, aliased; smooth lines, once the views have the option, are the
    // canvas's to draw here.
    const auto draw = [&](PhaseView view, const std::function<void(Canvas&)>& paint) {
        const std::vector<Rgb> beneath =
            request.Phase ? Background(view, settings, {}, pace) : std::vector<Rgb>();
        QImage image = NewViewImage(settings.Width, settings.Height);
        {
            ImageCanvas canvas(image, settings.LineWidth, settings.PixelRatio);
            if (!beneath.empty()) canvas.DrawRaster(0, 0, settings.Width, settings.Height, beneath);
            paint(canvas);
        }
        return image;
    };
    ViewImages images;
    if (zShown) images.Z = draw(PhaseView::Z, [&](Canvas& canvas) { PB12Paintwmf(canvas, settings); });
    if (wShown)
        images.W = draw(PhaseView::W, [&](Canvas& canvas) {
            const auto mapper = MakeFormulaMapper(settings.Formula, pace, settings.Parameters);
            PB13Paintwmf(canvas, settings, *mapper);
        });
    return images;  // a view left out stays empty: the picture of its part does not read it
}

// The PNG picture: the views (as on screen at scale 1), the readout on the W view and
// the band beneath.
QImage PngPicture(const ExportRequest& request, const std::function<void()>& pace) {
    const int scale = request.Options.Scale;
    ViewImages views = scale == 1 ? ViewImages{request.Z, request.W} : DrawAnew(request, pace);
    if (!request.Options.Extras) return ExportImage(request.Part, views.Z, views.W, scale);
    const double ratio = request.Settings.PixelRatio * scale;
    const ExtrasScale extrasScale{ratio, ratio};
    if (request.Part != ExportPart::ZView && !request.Extras.Readout.empty()) {
        views.W = views.W.convertToFormat(QImage::Format_RGB32);
        ImageCanvas canvas(views.W, 1, ratio);
        DrawReadoutBox(canvas, request.Extras, views.W.width(), views.W.height(), extrasScale);
    }
    const QImage picture = ExportImage(request.Part, views.Z, views.W, scale);
    const int band = BandStripHeight(request.Extras, picture.width(), extrasScale);
    if (band == 0) return picture;
    QImage strip = NewViewImage(picture.width(), band);
    {
        ImageCanvas canvas(strip, 1, ratio);
        DrawBandStrip(canvas, request.Extras, picture.width(), extrasScale);
    }
    QImage whole(picture.width(), picture.height() + band, QImage::Format_RGB32);
    QPainter painter(&whole);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, picture.convertToFormat(QImage::Format_RGB32));
    painter.drawImage(0, picture.height(), strip);
    return whole;
}

}  // namespace

bool RunExport(const ExportRequest& request, const std::function<void()>& pace, QString* error) {
    const auto pause = [&pace] {
        if (pace) pace();
    };
    try {
        pause();
        if (request.Format == ExportFormat::Png) {
            const QImage image = PngPicture(request, pace);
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
        // SVG text stands at its size at 96 dpi; the boxes take the screen's pixel ratio.
        const ExtrasScale extrasScale{settings.PixelRatio, 1.0};
        const bool extras = request.Options.Extras;
        const QSize z = request.Z.size(), w = request.W.size();
        const auto drawZ = [&](Canvas& canvas) {
            beneath(canvas, zBackground);
            PB12Paintwmf(canvas, settings);
        };
        const auto drawW = [&](Canvas& canvas) {
            beneath(canvas, wBackground);
            const auto mapper = MakeFormulaMapper(settings.Formula, pace, settings.Parameters);
            PB13Paintwmf(canvas, settings, *mapper);
            if (extras) DrawReadoutBox(canvas, request.Extras, w.width(), w.height(), extrasScale);
        };
        const QString title = QStringLiteral("F(Z) = ") +
                              QString::fromLatin1(settings.Formula.data(), static_cast<qsizetype>(settings.Formula.size()));
        QSize size = ExportSize(request.Part, z, w);
        std::vector<SvgView> views = ExportSvgViews(request.Part, z, w, drawZ, drawW);
        const int band = extras ? BandStripHeight(request.Extras, size.width(), extrasScale) : 0;
        if (band > 0) {
            const int width = size.width();
            views.push_back({QStringLiteral("meldungen"), QPoint(0, size.height()), QSize(width, band),
                             [&request, width, extrasScale](Canvas& canvas) {
                                 DrawBandStrip(canvas, request.Extras, width, extrasScale);
                             }});
            size.setHeight(size.height() + band);
        }
        const QByteArray document = SvgDocument(size, views, title);
        // The last chance to cancel: from here the file is written whole or not at all.
        pause();
        if (document.isEmpty()) {
            if (error) *error = SaveFailed(QCoreApplication::translate("Export", "Die SVG-Grafik ließ sich nicht erzeugen."));
            return false;
        }
        return WriteFileSafely(request.Path, document, error);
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
