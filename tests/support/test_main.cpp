/*
 * Runs the test classes registered in this executable one after another, or just the one named
 * first on the command line, and returns 1 when a test failed or no class ran.
 */
#include "support/test_registry.h"

#include <QApplication>
#include <QTest>

namespace testing_support {

std::vector<RegisteredTest>& registeredTests()
{
    // A local static is built on first use, so registrations made during static initialisation of
    // other source files find it ready.
    static std::vector<RegisteredTest> tests;
    return tests;
}

} // namespace testing_support

// Usage: tst_area [TestClassName [QtTest options...]]
int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    QString only;
    if (args.size() > 1 && !args[1].startsWith('-')) {
        only = args[1];
        // QtTest would take the class name for a test function's name.
        args.removeAt(1);
    }
    int failures = 0;
    int ran = 0;
    for (const auto& test : testing_support::registeredTests()) {
        if (!only.isEmpty() && only != QLatin1String(test.name))
            continue;
        auto object = test.create();
        failures += QTest::qExec(object.get(), args);
        ++ran;
    }
    if (ran == 0) {
        qCritical("No test class matched %s", qPrintable(only));
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
