// The program's language: the choice from the system's languages, the English translation
// (rarerovi_en.qm as built: complete, its placeholders kept) and the window and the help
// in German and in English (offscreen).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>

#include <limits>
#include <memory>
#include <new>

#include "feedback.h"
#include "startup.h"
#include "texts.h"
#include "zedivuro.h"

namespace {

TEST(ProgramLanguage, FromTheSystemsLanguages) {
    const struct {
        QStringList languages;
        TextLanguage want;
    } cases[] = {
        {{"en-US"}, TextLanguage::English},
        {{"en"}, TextLanguage::English},
        {{"en-GB", "de-DE"}, TextLanguage::English},
        {{"de-DE"}, TextLanguage::German},
        {{"de-AT", "en-US"}, TextLanguage::German},
        {{"de"}, TextLanguage::German},
        {{"fr-FR"}, TextLanguage::German},              // no French: German
        {{"fr-FR", "en-US"}, TextLanguage::English},    // the next wish that fits
        {{"C"}, TextLanguage::German},
        {{}, TextLanguage::German},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramLanguage(c.languages), c.want) << c.languages.join(QLatin1Char(',')).toStdString();
}

// The committed translation: every message finished, none obsolete or vanished, and
// every placeholder %1 .. %9 of a source in its translation.
TEST(Translation, CompleteWithItsPlaceholders) {
    QFile file(QStringLiteral(ABB_SOURCE_DIR "/translations/rarerovi_en.ts"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    static const QRegularExpression Placeholder(QStringLiteral("%[1-9]"));
    int messages = 0;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            ++messages;
            const QString type = xml.attributes().value(QStringLiteral("type")).toString();
            // A message with a count holds its forms in <numerusform> children.
            const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            EXPECT_TRUE(type.isEmpty()) << type.toStdString() << ": " << source.toStdString();
            EXPECT_FALSE(translation.isEmpty()) << source.toStdString();
            QSet<QString> wanted, given;
            for (const auto& m : Placeholder.globalMatch(source)) wanted.insert(m.captured());
            for (const auto& m : Placeholder.globalMatch(translation)) given.insert(m.captured());
            EXPECT_EQ(wanted, given) << source.toStdString() << " -> " << translation.toStdString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(messages, 200);
}

QString HelpTitle(Tfsortier& window) {
    window.Dialogs().OpenHelp();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("HelpWindow")) return w->windowTitle();
    return {};
}

// The window's controls and the help's title in the language set at start. German
// first: it needs no translation.
TEST(Window, GermanThenEnglish) {
    ASSERT_TRUE(InstallProgramLanguage(*qApp, TextLanguage::German, {}));
    EXPECT_EQ(QLocale().language(), QLocale::German);
    {
        auto window = std::make_unique<Tfsortier>();
        EXPECT_EQ(window->RB3->text(), QStringLiteral("Halbkreis"));
        EXPECT_EQ(window->D24->text(), QStringLiteral("Darstellung"));
        EXPECT_EQ(window->CL1->item(1)->text(), QStringLiteral("Koordinatensystem"));
        EXPECT_EQ(HelpTitle(*window), QStringLiteral("Hilfe – Vudodore Abbildungen"));
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_TRUE(InstallProgramLanguage(*qApp, TextLanguage::English, {QStringLiteral(ABB_TRANSLATIONS_DIR)}));
    EXPECT_EQ(QLocale().language(), QLocale::English);
    EXPECT_EQ(CurrentTextLanguage(), TextLanguage::English);
    {
        auto window = std::make_unique<Tfsortier>();
        EXPECT_EQ(window->RB3->text(), QStringLiteral("Half circle"));
        EXPECT_EQ(window->D24->text(), QStringLiteral("Display"));
        EXPECT_EQ(window->CL1->item(1)->text(), QStringLiteral("Axes"));
        EXPECT_EQ(HelpTitle(*window), QStringLiteral("Help – Vudodore Abbildungen"));
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The view layer through Qt's translator: a band message with a count and a number.
    SampleTally tally;
    tally.Samples = 3492;
    tally.Faults[FaultCause::ZeroDivisor] = 3492;
    EXPECT_EQ(DescribeSamples(tally).Text, "Division by zero at all 3,492 points: substitute value 1E10");
    EXPECT_EQ(DescribeFailure({std::numeric_limits<long double>::infinity(), 0}, std::bad_alloc()), "Drawing stopped at z = (infinity, 0): out of memory");
}

// Without the .qm the texts stay German, while the locale still follows the language.
TEST(Window, EnglishWithoutItsTranslationStaysGerman) {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(InstallProgramLanguage(*qApp, TextLanguage::English, {QStringLiteral("/nonexistent")}));
    EXPECT_EQ(QLocale().language(), QLocale::English);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
