/*
 * Finishes coroutines: an escaping exception is logged and swallowed, so the frame still reaches
 * its final suspend, is marked done and resumes its awaiting parent, if any.
 */
#include "engine/core/Coroutine.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    p.done = true;
    if (p.parent) {
        // Hand control back to the awaiting coroutine at once; it frees this frame.
        Handle parent = p.parent;
        auto& pp = parent.promise();
        pp.wait = WaitKind::None;
        return parent;
    }
    // With no parent, control returns to whoever resumed this frame, which stays allocated.
    return std::noop_coroutine();
}

void Coroutine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Coroutine stopped by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("Coroutine stopped by an unknown exception");
    }
}

}  // namespace engine
