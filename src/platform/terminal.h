#pragma once

// Whether standard error is a terminal, where a progress bar can redraw its one line. When it is
// a file or a pipe, progress goes out as plain lines instead.
bool standardErrorIsTerminal();
