/*
 * Gives fuzz targets one process-wide QCoreApplication, unless one already exists.
 */
#include "fuzz_target.h"

#include <QCoreApplication>

namespace fuzzing {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    // Static because QCoreApplication keeps referring to argc and argv.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

} // namespace fuzzing
