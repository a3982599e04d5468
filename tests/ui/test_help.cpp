// The help window: one at a time, its page in the program's language, its internal links
// and Escape; the German and English pages kept in step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <memory>

#include "examples.h"
#include "helpwindow.h"

namespace {

QList<QWidget*> HelpWindows() {
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("HelpWindow")) found.append(w);
    return found;
}

const QString GermanPage = QStringLiteral(":/help/hilfe.html");
const QString EnglishPage = QStringLiteral(":/help/help.html");

QString PageText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        locale_ = QLocale();
        parent_ = std::make_unique<QWidget>();
        parent_->show();
    }
    // The help window goes with its parent.
    void TearDown() override {
        parent_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QLocale::setDefault(locale_);
    }

    QWidget* Open(ExampleOpener openExample = {}) {
        ShowHelp(parent_.get(), std::move(openExample));
        const auto windows = HelpWindows();
        return windows.size() == 1 ? windows.front() : nullptr;
    }

    std::unique_ptr<QWidget> parent_;
    QLocale locale_;
};

TEST_F(HelpTest, OpensOneNonModalWindowAndRaisesItAgain) {
    EXPECT_TRUE(HelpWindows().isEmpty());
    QWidget* help = Open();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->windowModality(), Qt::NonModal);
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Hilfe – Vudodore Abbildungen"));
    EXPECT_NEAR(help->width(), 640, 40);
    EXPECT_NEAR(help->height(), 720, 40);

    help->hide();
    EXPECT_EQ(Open(), help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(HelpWindows().size(), 1);
}

// The program's language and the page it shows: English for any English locale, German
// for every other one.
struct PageCase {
    const char* Case;
    QLocale Locale;
    QString Page;
    const char* Heading;  // of the formula language's section
    const char* Control;  // the key names' word for Ctrl
};

class HelpPageTest : public HelpTest, public ::testing::WithParamInterface<PageCase> {
protected:
    void SetUp() override {
        HelpTest::SetUp();
        QLocale::setDefault(GetParam().Locale);
    }
    QString Heading() const { return QString::fromUtf8(GetParam().Heading); }
};

INSTANTIATE_TEST_SUITE_P(
    Languages, HelpPageTest,
    ::testing::Values(PageCase{"German", QLocale(QLocale::German, QLocale::Germany), GermanPage, "Die Formelsprache", "Strg"},
                      PageCase{"English", QLocale(QLocale::English, QLocale::UnitedStates), EnglishPage,
                               "The formula language", "Ctrl"},
                      PageCase{"BritishEnglish", QLocale(QLocale::English, QLocale::UnitedKingdom), EnglishPage,
                               "The formula language", "Ctrl"},
                      PageCase{"French", QLocale(QLocale::French, QLocale::France), GermanPage, "Die Formelsprache", "Strg"}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.Case); });

TEST_P(HelpPageTest, PageInTheLanguageNamesEveryFunctionAndTheKeys) {
    const QString html = HelpHtml();
    ASSERT_FALSE(html.isEmpty());
    EXPECT_EQ(html, PageText(GetParam().Page));
    const QStringList names = QStringLiteral(
        "SQR SQRT EXP LN ABS SIN COS TAN COSH SINH TANH GAMMA BI0 BJ0 SEC CSC COT DN SN CN RIEMANN TRE "
        "TIM COTH EI DIGAMMA").split(u' ');
    ASSERT_EQ(names.size(), 26);
    for (const QString& name : names) {
        const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(name));
        EXPECT_TRUE(word.match(html).hasMatch()) << name.toStdString();
    }
    const QString ctrl = QString::fromUtf8(GetParam().Control);
    for (const QString& key : {QStringLiteral("F1"), QStringLiteral("F2"), ctrl + QStringLiteral("+S"),
                              ctrl + QStringLiteral("+E"), ctrl + QStringLiteral("+M"), ctrl + QStringLiteral("+0")})
        EXPECT_TRUE(html.contains(key)) << key.toStdString();

    // The window shows that page.
    QWidget* help = Open();
    ASSERT_NE(help, nullptr);
    auto* browser = help->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    const QString shown = browser->toPlainText();
    EXPECT_TRUE(shown.contains(Heading()));
    EXPECT_TRUE(shown.contains(QStringLiteral("DIGAMMA")));
    EXPECT_TRUE(shown.contains(ctrl + QStringLiteral("+Shift+C")) || shown.contains(QStringLiteral("Strg+Umschalt+C")));
}

TEST_P(HelpPageTest, EveryInternalLinkLeadsToAnAnchorOfThePage) {
    QWidget* help = Open();
    ASSERT_NE(help, nullptr);
    auto* browser = help->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source(), QUrl(QStringLiteral("qrc") + GetParam().Page));

    QSet<QString> anchors;
    QStringList links;
    QSet<QString> examples;
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString& name : format.anchorNames()) anchors.insert(name);
            const QString href = format.anchorHref();
            if (href.startsWith(u'#') && !links.contains(href)) links.append(href);
            if (href.startsWith(QStringLiteral("beispiel:"))) examples.insert(href.mid(9));
        }
    }
    // Links to examples name examples of the catalogue, and every example has one; the
    // German page quotes the catalogue's (German) captions.
    for (const QString& id : examples) EXPECT_NE(FindExample(id.toStdString()), nullptr) << id.toStdString();
    for (const Example& e : Examples()) {
        EXPECT_TRUE(examples.contains(QString::fromUtf8(e.Id.data(), e.Id.size()))) << e.Id;
        if (GetParam().Page == GermanPage) {
            EXPECT_TRUE(browser->toPlainText().contains(QString::fromUtf8(e.Caption.data(), e.Caption.size()))) << e.Id;
        }
    }
    // The table of contents: five sections and the parts of the formula language.
    EXPECT_GE(links.size(), 10);
    for (const QString& link : links) EXPECT_TRUE(anchors.contains(link.mid(1))) << link.toStdString();

    // Following a link from the table of contents scrolls down to its section.
    QScrollBar* bar = browser->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    browser->setSource(browser->source().resolved(QUrl(QStringLiteral("#beispiele"))));
    EXPECT_GT(bar->value(), 0);
    EXPECT_TRUE(browser->toPlainText().contains(Heading()));  // same page
}

TEST_P(HelpPageTest, AnExampleLinkCallsTheOpenerAndStaysOnThePage) {
    QStringList opened;
    QWidget* help = Open([&opened](const QString& id) { opened.append(id); });
    ASSERT_NE(help, nullptr);
    auto* browser = help->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    const QUrl page = browser->source();

    browser->setSource(QUrl(QStringLiteral("beispiel:joukowski")));
    EXPECT_EQ(opened, QStringList{QStringLiteral("joukowski")});
    EXPECT_EQ(browser->source(), page);
    EXPECT_TRUE(browser->toPlainText().contains(Heading()));
    EXPECT_FALSE(browser->isBackwardAvailable());

    // A window opened again takes the new opener; without one a link does nothing.
    Open();
    browser->setSource(QUrl(QStringLiteral("beispiel:gamma")));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(browser->source(), page);
}

// What the two pages must share, read from their HTML: the anchors, the links (within the
// page and to examples), the keys of the key table (German key words in English) and the
// count of each kind of heading, row and list item.
struct PageShape {
    QSet<QString> Anchors, Links, Keys;
    QMap<QString, int> Counts;
};

PageShape ShapeOf(const QString& html) {
    PageShape shape;
    const auto all = [&html](const char* pattern, QSet<QString>& into) {
        for (const QRegularExpressionMatch& m : QRegularExpression(QString::fromLatin1(pattern)).globalMatch(html))
            into.insert(m.captured(1));
    };
    all("<a name=\"([^\"]*)\"", shape.Anchors);
    all("href=\"([^\"]*)\"", shape.Links);
    const QRegularExpression cell(QStringLiteral("<td>((?:Strg\\+|Ctrl\\+|Umschalt\\+|Shift\\+|F\\d)[^<]*)</td>"));
    for (const QRegularExpressionMatch& m : cell.globalMatch(html))
        for (QString key : m.captured(1).split(QStringLiteral(", ")))
            shape.Keys.insert(key.replace(QStringLiteral("Strg+"), QStringLiteral("Ctrl+"))
                                  .replace(QStringLiteral("Umschalt+"), QStringLiteral("Shift+")));
    for (const char* tag : {"h2", "h3", "table", "tr", "li"})
        shape.Counts[QString::fromLatin1(tag)] = static_cast<int>(html.count(QStringLiteral("<%1").arg(QString::fromLatin1(tag))));
    return shape;
}

// The names of one page's entries the other lacks, for the message.
QString Missing(const QSet<QString>& from, const QSet<QString>& in) {
    QStringList names = (from - in).values();
    names.sort();
    return names.join(QStringLiteral(", "));
}

// A section added to one page and not yet to the other shows here by its anchors, links
// and keys, named one by one.
TEST(HelpPagesTest, GermanAndEnglishPagesHaveTheSameAnchorsLinksKeysAndShape) {
    const QString german = PageText(GermanPage);
    const QString english = PageText(EnglishPage);
    ASSERT_FALSE(german.isEmpty());
    ASSERT_FALSE(english.isEmpty());
    EXPECT_TRUE(german.contains(QStringLiteral("<html lang=\"de\">")));
    EXPECT_TRUE(english.contains(QStringLiteral("<html lang=\"en\">")));
    const PageShape de = ShapeOf(german);
    const PageShape en = ShapeOf(english);
    EXPECT_GE(de.Anchors.size(), 12);
    EXPECT_GE(de.Keys.size(), 20);

    const std::pair<const char*, const QSet<QString> PageShape::*> parts[] = {
        {"anchors", &PageShape::Anchors}, {"links", &PageShape::Links}, {"keys", &PageShape::Keys}};
    for (const auto& [what, part] : parts) {
        EXPECT_EQ(Missing(de.*part, en.*part).toStdString(), "") << what << " of hilfe.html missing from help.html";
        EXPECT_EQ(Missing(en.*part, de.*part).toStdString(), "") << what << " of help.html missing from hilfe.html";
    }
    for (auto it = de.Counts.begin(); it != de.Counts.end(); ++it)
        EXPECT_EQ(it.value(), en.Counts.value(it.key())) << "<" << it.key().toStdString() << "> in hilfe.html and help.html";
}

TEST_F(HelpTest, EscapeClosesIt) {
    QPointer<QWidget> help = Open();
    ASSERT_NE(help.data(), nullptr);
    auto* browser = help->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);

    QTest::keyClick(browser, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(help.isNull());
    EXPECT_TRUE(HelpWindows().isEmpty());

    // The next call opens a fresh window.
    EXPECT_NE(Open(), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
