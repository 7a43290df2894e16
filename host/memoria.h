#pragma once
// How the process takes memory from the system and gives it back. The load of
// a large household builds its tree in hundreds of thousands of small blocks;
// taken from a fresh heap page by page, a third of the start went into the
// kernel's first-touch faults. So the heap starts as one wide stretch the
// kernel may back with huge pages, large buffers (the file's text, the save)
// come from it instead of fresh mappings, and freed memory stays for the next
// operation; after large work (a workbook export or import) what is free goes
// back to the system at once.
namespace cofrelia::host {

// At the very start of the process, before the load. Does nothing when
// COFRELIA_MEMORIA is "glibc" (the allocator's own defaults, for measuring
// the difference) or under AddressSanitizer.
void prepararMemoria();

// Gives the free memory back to the system (after large work).
void devolverMemoria();

}  // namespace cofrelia::host
