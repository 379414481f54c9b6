#pragma once

// The process's standard descriptors 0, 1 and 2. A launcher may start the game with some
// of them closed; the next file opened (the texture, the X connection) would then take
// that number, and the trace lines would be written into it. Called before anything
// opens a file, from the first of the static objects' initialisation (app/Statics.cpp).
// Reopens every closed one on the null device; does nothing on Win32, whose windowed
// programs have no standard descriptors to take.
void reopenClosedStandardStreams();

// A trace line written after the reader of standard output has gone must not end the
// game: the broken-pipe signal is ignored and the failed write is dropped. Nothing on
// Win32, which has no such signal.
void ignoreBrokenPipes();
