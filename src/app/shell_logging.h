#pragma once

#include <QLoggingCategory>

// Failures of the shell's own operations (opening links, the theme).
Q_DECLARE_LOGGING_CATEGORY(lcShell)
