#pragma once

// Hands memory the program has freed back to the operating system. The C library may keep freed
// heap for later use; after thousands of photos leave the workspace that would stay counted
// against the program. Does nothing where the library gives memory back by itself.
void releaseFreedMemory();
