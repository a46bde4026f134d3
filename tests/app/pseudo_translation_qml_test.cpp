#include "app/interface_translation.h"
#include "screen_tour.h"
#include "support/qml_items.h"
#include "support/test_registry.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

using testing_support::ShellUnderTest;

namespace {

// The area that cuts a text off: the nearest ancestor that clips, or the stop's own item.
QQuickItem* boundsOf(QQuickItem* text, QQuickItem* stop)
{
    for (QQuickItem* up = text->parentItem(); up && up != stop; up = up->parentItem())
        if (up->clip())
            return up;
    return stop;
}

bool scrollsSideways(const QQuickItem* area)
{
    return area->inherits("QQuickFlickable") && area->property("contentWidth").toReal() > area->width() + 1;
}

QString describe(QQuickItem* text)
{
    QString where;
    if (const QQmlContext* context = qmlContext(text))
        where = context->baseUrl().fileName();
    QStringList names;
    for (QQuickItem* up = text; up; up = up->parentItem())
        if (!up->objectName().isEmpty())
            names.prepend(up->objectName());
    return QStringLiteral("\"%1\" in %2 (%3)").arg(text->property("text").toString(), where,
                                                   names.join(QLatin1Char('/')));
}

// A text cut short on purpose shows itself whole in a tooltip (on it or on the control it is in).
bool hasToolTipWithWholeText(QQuickItem* text)
{
    const QString whole = text->property("text").toString();
    int depth = 0;
    for (QQuickItem* up = text; up && depth < 4; up = up->parentItem(), ++depth) {
        for (const QObject* child : up->children())
            if (child->inherits("QQuickToolTipAttached") && child->property("text").toString() == whole)
                return true;
    }
    return false;
}

// Texts cut short with an ellipsis, or reaching past the side of what shows them.
void collectClipped(QQuickItem* item, QQuickItem* stop, QStringList& clipped, int& checked)
{
    if (!item || !item->isVisible() || item->opacity() == 0)
        return;
    // Icons are ligatures of the icon font, never words.
    const bool icon = item->property("name").isValid() && item->property("size").isValid();
    if (item->inherits("QQuickText") && !icon && !item->property("text").toString().isEmpty()) {
        ++checked;
        if (item->property("truncated").toBool() && !hasToolTipWithWholeText(item))
            clipped << QStringLiteral("elided: ") + describe(item);
        const qreal painted = item->property("contentWidth").toReal();
        const bool wraps = item->property("wrapMode").toInt() != 0;
        if (!wraps && painted > item->width() + 1)
            clipped << QStringLiteral("wider than its box: ") + describe(item);
        QQuickItem* bounds = boundsOf(item, stop);
        if (!scrollsSideways(bounds) && !(bounds->parentItem() && scrollsSideways(bounds->parentItem()))) {
            const qreal left = item->mapToItem(bounds, QPointF(0, 0)).x();
            const qreal right = item->mapToItem(bounds, QPointF(qMin(painted, item->width()), 0)).x();
            if (left < -1 || right > bounds->width() + 1)
                clipped << QStringLiteral("past the side: ") + describe(item);
        }
    }
    for (QQuickItem* child : item->childItems())
        collectClipped(child, stop, clipped, checked);
}


// Two or more plain English words in a row outside the pseudo-translation's brackets: a text of
// the interface that did not go through the translation. Rename tokens ("{metadata:camera model}")
// and the program's own name are the same in every language.
QString escapedWords(QString text)
{
    static const QRegularExpression tokens(QStringLiteral("\\{[^{}]*\\}"));
    text.remove(tokens);
    text.remove(QStringLiteral("Quillmar Metadata"));
    QString outside;
    int depth = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(']'))
            depth = qMax(0, depth - 1);
        else if (depth == 0)
            outside += c;
    }
    static const QRegularExpression words(QStringLiteral("\\b[A-Za-z]{2,}(?: [A-Za-z]{2,})+\\b"));
    return words.match(outside).captured();
}

// Visible texts (not what the user types) holding English words that escaped translation.
void collectEscaped(QQuickItem* item, QStringList& escaped, int& checked)
{
    if (!item || !item->isVisible() || item->opacity() == 0)
        return;
    const bool icon = item->property("name").isValid() && item->property("size").isValid();
    const QString text = item->property("text").toString();
    if (item->inherits("QQuickText") && !icon && !text.isEmpty()) {
        ++checked;
        if (const QString words = escapedWords(text); !words.isEmpty())
            escaped << QStringLiteral("\"%1\" in ").arg(words) + describe(item);
    }
    for (QQuickItem* child : item->childItems())
        collectEscaped(child, escaped, checked);
}

} // namespace

// Every text of the interface made 40% longer (in accented letters) shows whole at 1,000 pixels
// wide: the room a longer language needs.
class PseudoTranslationQmlTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        translator_ = installTranslationFile(*QCoreApplication::instance(),
                                             QStringLiteral(":/i18n-test/quillmar_pseudo.qm"));
        QVERIFY2(translator_, "the pseudo-translation is not in the test's resources");
        QVERIFY(!translator_->isEmpty());
    }

    void cleanupTestCase()
    {
        QCoreApplication::removeTranslator(translator_);
        delete translator_;
    }

    void noTextIsClippedAtAThousandPixels()
    {
        ShellUnderTest shell{true};
        QVERIFY(shell.window);
        shell.window->resize(1000, 800);
        ScreenTour::addPhotos(shell, 2);
        QStringList clipped;
        int checked = 0;
        const ScreenTour::Visit visit = [&](const QString& stop, QQuickItem* shown) {
            QCOMPARE(shell.window->width(), 1000);
            QStringList here;
            collectClipped(shown, shown, here, checked);
            for (const QString& text : here)
                clipped << stop + QStringLiteral(": ") + text;
        };
        ScreenTour::screens(shell, visit);
        ScreenTour::editors(shell, visit);
        clipped.removeDuplicates();
        QVERIFY2(checked > 50, qPrintable(QStringLiteral("only %1 texts seen").arg(checked)));
        QVERIFY2(clipped.isEmpty(), qPrintable(QStringLiteral("\n") + clipped.join(QLatin1Char('\n'))));
    }

    // Every text a screen or editor shows went through the translation: none is left in English.
    void noVisibleTextEscapesTranslation()
    {
        ShellUnderTest shell{true};
        QVERIFY(shell.window);
        shell.window->resize(1000, 800);
        ScreenTour::addPhotos(shell, 2);
        QStringList escaped;
        int checked = 0;
        const ScreenTour::Visit visit = [&](const QString& stop, QQuickItem* shown) {
            QStringList here;
            collectEscaped(shown, here, checked);
            for (const QString& text : here)
                escaped << stop + QStringLiteral(": ") + text;
        };
        ScreenTour::screens(shell, visit);
        ScreenTour::editors(shell, visit);
        escaped.removeDuplicates();
        QVERIFY2(checked > 50, qPrintable(QStringLiteral("only %1 texts seen").arg(checked)));
        QVERIFY2(escaped.isEmpty(), qPrintable(QStringLiteral("\n") + escaped.join(QLatin1Char('\n'))));
    }

    // The pseudo-translation reaches the screens: a text of the shell comes out in it.
    void theShellShowsTranslatedText()
    {
        ShellUnderTest shell;
        QVERIFY(shell.window);
        QQuickItem* title = testing_support::findItem(shell.window, "shellTitle");
        QVERIFY(title);
        QCOMPARE(title->property("text").toString(), QCoreApplication::translate("RootScaffoldModel", "Main"));
        QVERIFY2(title->property("text").toString().startsWith(QLatin1Char('[')),
                 qPrintable(title->property("text").toString()));
    }

private:
    QTranslator* translator_ = nullptr;
};

QUILLMAR_TEST(PseudoTranslationQmlTest);

#include "pseudo_translation_qml_test.moc"
