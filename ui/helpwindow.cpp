#include "helpwindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const char* const HelpPage = ":/help/hilfe.html";
const QString ExampleScheme = QStringLiteral("beispiel");

// The page's browser: links within the page scroll as usual; a link to an example is handed
// to the opener and does not leave the page.
class HelpBrowser : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget* parent) : QTextBrowser(parent) {}
    ExampleOpener OpenExample;

protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType type) override {
        if (url.scheme() == ExampleScheme) {
            if (OpenExample) OpenExample(url.path());
            return;
        }
        QTextBrowser::doSetSource(url, type);
    }
};

// A plain top-level window; the browser passes on the keys it does not use, Escape among them.
class HelpWindow : public QWidget {
public:
    explicit HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
        setObjectName(QStringLiteral("HelpWindow"));
        setWindowTitle(QCoreApplication::translate("HelpWindow", "Hilfe – Vudodore Abbildungen"));
        setAttribute(Qt::WA_DeleteOnClose);
        resize(640, 720);

        browser = new HelpBrowser(this);
        browser->setObjectName(QStringLiteral("HelpBrowser"));
        browser->setOpenExternalLinks(false);
        // Loaded by address, so the links to "#anchor" resolve within the page.
        browser->setSource(QUrl(QStringLiteral("qrc") + QString::fromLatin1(HelpPage)));

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser);
    }

    HelpBrowser* browser;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }
};

QPointer<HelpWindow> OpenWindow;

}  // namespace

void ShowHelp(QWidget* parent, ExampleOpener openExample) {
    if (!OpenWindow) OpenWindow = new HelpWindow(parent);
    OpenWindow->browser->OpenExample = std::move(openExample);
    OpenWindow->show();
    OpenWindow->raise();
    OpenWindow->activateWindow();
}

QString HelpHtml() {
    QFile file(QString::fromLatin1(HelpPage));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}
