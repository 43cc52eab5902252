// The C++ runtime linked into the program asks the C library for arc4random, which glibc has had
// only since 2.36; with this one in the program, over getrandom (glibc 2.25), the program starts
// on the older C libraries of current long-term systems too. Only std::random_device calls it.
#include <sys/random.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

extern "C" std::uint32_t arc4random() noexcept {
  std::uint32_t value = 0;
  auto* bytes = reinterpret_cast<unsigned char*>(&value);
  std::size_t done = 0;
  while (done < sizeof value) {
    const ssize_t got = getrandom(bytes + done, sizeof value - done, 0);
    if (got > 0) {
      done += static_cast<std::size_t>(got);
    } else if (got < 0 && errno != EINTR) {
      break;  // no kernel source: the value so far, as random_device has no way to fail here
    }
  }
  return value;
}
