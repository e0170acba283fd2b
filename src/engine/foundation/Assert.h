#pragma once
// VZ_ASSERT(cond, message): a programmer error (a broken invariant, a call the API rules
// out) stops debug and sanitizer builds at once, naming the condition and the place. Bad
// data is not a programmer error: it logs a clear line and degrades instead. Release
// builds compile the check away.

namespace vz::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace vz::detail

#if !defined(NDEBUG) || defined(VZ_ASSERTS)
#define VZ_ASSERT(cond, message) \
  ((cond) ? static_cast<void>(0) : ::vz::detail::AssertFailed(#cond, message, __FILE__, __LINE__))
#else
#define VZ_ASSERT(cond, message) static_cast<void>(sizeof(cond))
#endif
