// The help window: one at a time, its page, its internal links and Escape.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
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

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent_ = std::make_unique<QWidget>();
        parent_->show();
    }
    // The help window goes with its parent.
    void TearDown() override {
        parent_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget* Open(ExampleOpener openExample = {}) {
        ShowHelp(parent_.get(), std::move(openExample));
        const auto windows = HelpWindows();
        return windows.size() == 1 ? windows.front() : nullptr;
    }

    std::unique_ptr<QWidget> parent_;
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

TEST_F(HelpTest, PageNamesEveryFunctionAndTheKeys) {
    const QString html = HelpHtml();
    ASSERT_FALSE(html.isEmpty());
    const QStringList names = QStringLiteral(
        "SQR SQRT EXP LN ABS SIN COS TAN COSH SINH TANH GAMMA BI0 BJ0 SEC CSC COT DN SN CN RIEMANN TRE "
        "TIM COTH EI DIGAMMA").split(u' ');
    ASSERT_EQ(names.size(), 26);
    for (const QString& name : names) {
        const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(name));
        EXPECT_TRUE(word.match(html).hasMatch()) << name.toStdString();
    }
    for (const char* key : {"F1", "F2", "Strg+S", "Strg+E", "Strg+M", "Strg+0"})
        EXPECT_TRUE(html.contains(QLatin1String(key))) << key;

    // The window shows that page.
    QWidget* help = Open();
    ASSERT_NE(help, nullptr);
    auto* browser = help->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    const QString shown = browser->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Die Formelsprache")));
    EXPECT_TRUE(shown.contains(QStringLiteral("DIGAMMA")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Strg+Umschalt+C")));
}

TEST_F(HelpTest, EveryInternalLinkLeadsToAnAnchorOfThePage) {
    QWidget* help = Open();
    ASSERT_NE(help, nullptr);
    auto* browser = help->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);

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
    // Links to examples name examples of the catalogue, and every example has one.
    for (const QString& id : examples) EXPECT_NE(FindExample(id.toStdString()), nullptr) << id.toStdString();
    for (const Example& e : Examples()) {
        EXPECT_TRUE(examples.contains(QString::fromUtf8(e.Id.data(), e.Id.size()))) << e.Id;
        EXPECT_TRUE(browser->toPlainText().contains(QString::fromUtf8(e.Caption.data(), e.Caption.size()))) << e.Id;
    }
    // The table of contents: five sections and the parts of the formula language.
    EXPECT_GE(links.size(), 10);
    for (const QString& link : links) EXPECT_TRUE(anchors.contains(link.mid(1))) << link.toStdString();

    // Following a link from the table of contents scrolls down to its section.
    QScrollBar* bar = browser->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    browser->setSource(browser->source().resolved(QUrl(QStringLiteral("#beispiele"))));
    EXPECT_GT(bar->value(), 0);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Die Formelsprache")));  // same page
}

TEST_F(HelpTest, AnExampleLinkCallsTheOpenerAndStaysOnThePage) {
    QStringList opened;
    QWidget* help = Open([&opened](const QString& id) { opened.append(id); });
    ASSERT_NE(help, nullptr);
    auto* browser = help->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    const QUrl page = browser->source();

    browser->setSource(QUrl(QStringLiteral("beispiel:joukowski")));
    EXPECT_EQ(opened, QStringList{QStringLiteral("joukowski")});
    EXPECT_EQ(browser->source(), page);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Die Formelsprache")));
    EXPECT_FALSE(browser->isBackwardAvailable());

    // A window opened again takes the new opener; without one a link does nothing.
    Open();
    browser->setSource(QUrl(QStringLiteral("beispiel:gamma")));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(browser->source(), page);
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
