#pragma once

class QThreadPool;

// The threads the program's own work runs on away from the window's thread (comparing the
// selected photos, planning names, reading logs). Not Qt's global pool: Qt's painting splits the
// scaling of a large picture across the global pool and waits for it, so long work of ours queued
// there would hold up the window's next frame.
QThreadPool& workPool();
