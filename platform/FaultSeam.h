#pragma once

// A seam for tests: makes a chosen call of a file operation fail with a chosen
// system error, so that every way a gathering can fail is tried on any machine.
// The product only asks at(); a test arms a point with fault::Armed
// (platform/FaultArming.h), which no shipped program links.
namespace platform::fault {

enum class Point {
    OpenSource,     // opening a file to copy
    WriteCopy,      // writing a copy's bytes (a full disk, say), after half of them
    PlaceCopy,      // giving a complete copy its name
    UnnamedFile,    // making an unnamed file (EOPNOTSUPP: the filesystem has none)
    RemoveCopy,     // rolling a copy back after a failure, or removing one to undo a gathering
    Flush,          // writing the output folder out to disk
    ReadToCompare,  // reading a file for its digest, to tell whether a collection holds it
    ReadBack,       // reading a copy back from the device, to check it
    // Not a failure: any error makes a clone linked in keep its change time at
    // its write time, as where times move with the clock's tick.
    LinkInTheCloneTick,
    Count,  // not a point: how many there are
};

// Called at each point, from any thread: the error to fail with, or 0.
int at(Point point);

}  // namespace platform::fault
