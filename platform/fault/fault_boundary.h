// Where an exception stops. Code below here throws by design only when memory runs out
// (std::bad_alloc); an operation that promises a result gives its empty result then. Any other
// exception is a fault of the code: it must not turn into a quiet empty result where no test or
// fuzzer would see it, nor unwind through the system or the script engine. Three kinds of
// boundary stop exceptions, each with its guard here:
//   GuardOperation        the entry of a noexcept operation that gives an empty result on failure
//   GuardWindowProcedure  a window or dialog procedure, and an event handler run from one
//   GuardEngineCall       a call between the script host and the engine
// Each guard runs its body; on std::bad_alloc it gives the fallback; on anything else it hands
// the exception's message to ReportFault and then gives the fallback. The fallback is a value,
// or a function that gives it (or does the clean-up, for a body that gives nothing).
//
// How to use them. A catch-all is written nowhere else (scripts/check-catches holds the tree to
// that): code that stops an exception calls the guard of its boundary, once, at the outermost
// noexcept function, never at every call inside.
//
//   A noexcept operation with an empty result: the body is the whole function, the fallback
//   the result it promises on failure. A return inside the body returns from the operation.
//     std::int32_t FindProcessByName(const Text& name) noexcept {
//       return fault::GuardOperation(-1, [&]() -> std::int32_t {
//         ...
//         return -1;
//       });
//     }
//
//   A fallback that must also undo something, such as an output parameter filled half way:
//     return fault::GuardOperation([&] { values.clear(); return 0; }, [&] { ... });
//
//   An operation that gives nothing: early returns leave the body; work that must run only
//   when the body came through whole goes in the body, at its end, not after the guard.
//     void SwitchToSelectedAccount(...) noexcept {
//       fault::GuardOperation([&] {
//         if (!selection.isSelected()) return;
//         LaunchAsAccount(...);
//       });
//     }
//
//   A window or dialog procedure, or a handler it runs: the fallback is what the procedure
//   gives the system when the handler failed (most often what DefWindowProc would give).
//     const auto byDefault = [&] { return ::DefWindowProcW(window, message, wParam, lParam); };
//     return fault::GuardWindowProcedure(byDefault, [&] { return HandleMessage(...); });
//
//   A call between the script host and the engine (a native function the engine calls, a
//   call into the engine that must not unwind through it); the fallback records the failure:
//     const auto outOfMemory = [&] { Fail(kOutOfMemory, ...); return ScriptValue(); };
//     return fault::GuardEngineCall(outOfMemory, [&] { ... });
//
// The body's type decides the guard's: a lambda whose returns disagree needs its result type
// written out, as above. A fallback runs outside the guard, in a noexcept function: it must not
// throw (a value, a default-made result, a clear() are safe; building a new text is not). Which
// report a program links (abort or quiet) is set in its CMake target, not here: see
// platform/fault/CMakeLists.txt.
#pragma once

#include <exception>
#include <new>
#include <type_traits>
#include <utility>

namespace fault {

// What a guard does with an exception that is no allocation failure. The program links the
// object that lets it pass, so a release build keeps the empty result; the tests and the fuzzers
// link the one that prints "fault at BOUNDARY: WHAT" to stderr and aborts.
void ReportFault(const char* boundary, const char* what) noexcept;

namespace detail {

struct NoFallback {
  void operator()() const noexcept {}
};

template <typename Result, typename Fallback>
Result FallbackResult(Fallback&& fallback) noexcept {
  if constexpr (std::is_invocable_v<Fallback&>) {
    return fallback();
  } else {
    return static_cast<Result>(std::forward<Fallback>(fallback));
  }
}

template <typename Fallback, typename Body>
std::invoke_result_t<Body&> Guard(const char* boundary, Fallback&& fallback, Body&& body) noexcept {
  using Result = std::invoke_result_t<Body&>;
  try {
    return body();
  } catch (const std::bad_alloc&) {
    // Out of memory: by design, the failure is the fallback's result.
  } catch (const std::exception& error) {
    ReportFault(boundary, error.what());
  } catch (...) {
    ReportFault(boundary, "an exception of a type that is no std::exception");
  }
  return FallbackResult<Result>(std::forward<Fallback>(fallback));
}

}  // namespace detail

template <typename Fallback, typename Body>
std::invoke_result_t<Body&> GuardOperation(Fallback&& fallback, Body&& body) noexcept {
  return detail::Guard("operation", std::forward<Fallback>(fallback), std::forward<Body>(body));
}

// For a body that gives nothing and leaves nothing to undo.
template <typename Body>
void GuardOperation(Body&& body) noexcept {
  detail::Guard("operation", detail::NoFallback{}, std::forward<Body>(body));
}

template <typename Fallback, typename Body>
std::invoke_result_t<Body&> GuardWindowProcedure(Fallback&& fallback, Body&& body) noexcept {
  return detail::Guard("window procedure", std::forward<Fallback>(fallback),
                       std::forward<Body>(body));
}

template <typename Body>
void GuardWindowProcedure(Body&& body) noexcept {
  detail::Guard("window procedure", detail::NoFallback{}, std::forward<Body>(body));
}

template <typename Fallback, typename Body>
std::invoke_result_t<Body&> GuardEngineCall(Fallback&& fallback, Body&& body) noexcept {
  return detail::Guard("script engine call", std::forward<Fallback>(fallback),
                       std::forward<Body>(body));
}

}  // namespace fault
