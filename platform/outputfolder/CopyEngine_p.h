#pragma once

// The copy engine of the output folder on Unix systems; for platform/ alone.
namespace platform::posix {

// Copies all of in to out (both open at offset 0), the fastest way the system
// has first. Returns 0, EINTR when the program was asked to end, or the errno
// of the failure. shared tells whether out now shares in's blocks (a reflink):
// then it has nothing of its own to write out.
int copyContents(int in, int out, bool& shared);

}  // namespace platform::posix
