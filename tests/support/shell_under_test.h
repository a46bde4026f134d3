/*
 * Starts the whole application on a TestPlatform and waits for its window, warning instead of
 * failing when either goes wrong.
 */
#pragma once

#include "app/quillmar_metadata_app.h"
#include "support/fake_platform.h"

#include <QQuickWindow>
#include <QTest>

namespace testing_support {

// The whole program's window on a test platform.
struct ShellUnderTest {
    explicit ShellUnderTest(bool firstStart = false) : platform(firstStart)
    {
        if (!app.start())
            qWarning("the shell did not start");
        window = qobject_cast<QQuickWindow*>(app.engine().rootObjects().value(0));
        if (!window || !QTest::qWaitForWindowExposed(window))
            qWarning("the shell's window was not exposed");
    }
    // Order matters: the container is built from the platform and the app from the container, and
    // destruction runs in reverse.
    TestPlatform platform;
    ServiceContainer container{platform.platform()};
    QuillmarMetadataApp app{container};
    QQuickWindow* window = nullptr;
};

} // namespace testing_support
