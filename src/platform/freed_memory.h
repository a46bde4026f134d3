#pragma once

// Hands memory the program has freed back to the operating system. The C library may keep freed
// heap for later use; after thousands of photos leave the workspace that would stay counted
// against the program. Does nothing where the library gives memory back by itself.
void releaseFreedMemory();

// Makes large blocks (lists of thousands of photos, copied on every change) memory of their own,
// given back the moment they are freed. Called once, first thing, by a program that holds many
// photos. Does nothing where the C library already does so.
void keepLargeBlocksApart();
