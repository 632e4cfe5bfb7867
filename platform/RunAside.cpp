#include "platform/RunAside.h"

#include <exception>
#include <thread>

namespace platform {

void runAside(const std::function<void()>& work,
              const std::function<void(const std::atomic<bool>& done)>& meanwhile) {
    std::exception_ptr failure;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    });
    try {
        meanwhile(done);
    } catch (...) {
        worker.join();
        throw;
    }
    worker.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace platform
