#pragma once
// How the program's heap gives memory back to the kernel.

namespace sys {

// Keeps freed heap memory in the process up to a few megabytes instead of handing it back at
// once. A report's model is built and freed again on every redraw and every step of a drag;
// memory handed back after one is faulted in again, page by page, by the next. Called once,
// first thing in main, before any thread starts.
void KeepFreedHeapMemory();

} // namespace sys
