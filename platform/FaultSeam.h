#pragma once

// A seam for tests: makes a chosen call of a file operation fail with a chosen
// system error, so that every way a run can fail is tried on any machine.
// Production code only asks at(); nothing is injected outside tests.
namespace platform::fault {

enum class Point {
    OpenSource,   // opening a file to copy
    WriteCopy,    // writing a copy's bytes (a full disk, say), after half of them
    PlaceCopy,    // giving a complete copy its name
    UnnamedFile,  // making an unnamed file (EOPNOTSUPP: the filesystem has none)
    RemoveCopy,   // taking a copy back after a failure
    Flush,        // writing the output folder out to disk
};

// The nth call at point from now on (1 = the next) fails with error (an errno
// value); nth 0 makes every call fail.
void inject(Point point, int nth, int error);
void clear();

// Called at each point: the error to fail with, or 0.
int at(Point point);

}  // namespace platform::fault
