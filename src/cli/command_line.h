#pragma once

#include "cli/console.h"

#include <QStringList>

class ServiceContainer;

// The program's command line, for scripts and batches without a window:
//   quillmar-metadata --help | --version
//   quillmar-metadata read PHOTO...
//   quillmar-metadata apply --template NAME_OR_FILE [--rule NAME_OR_FILE] [--mode merge|replace]
//                           [--dry-run] PHOTO...
// `arguments` are the program's arguments, the program itself first. Runs the command on the
// services of the container (the same the window uses) and returns the exit code: 0 all done,
// 1 done with warnings, 2 bad usage or nothing could be done (with a message on standard error).
int runCommandLine(const QStringList& arguments, ServiceContainer& container, Console& console);
