#pragma once

#include <atomic>
#include <cstdint>

// The copy engine of the output folder on Unix systems; for platform/ alone.
namespace platform::posix {

// Copies all of in to out (both open at offset 0), the fastest way the system
// has first, until in ends: size, what in held when opened, only tells a
// kernel copy that stops early to go on by reading. Returns 0, EINTR when the
// program was asked to end, or the errno of the failure. copied counts the
// bytes out was given, for the caller to hold against size. shared tells
// whether out now shares in's blocks (a reflink): then it has nothing of its
// own to write out. clones tells whether a reflink is worth asking for: it
// turns false once out's filesystem has said it has none, which one refusal
// proves for every later copy into it.
int copyContents(int in, int out, std::int64_t size, std::int64_t& copied, bool& shared,
                 std::atomic<bool>& clones);

}  // namespace platform::posix
