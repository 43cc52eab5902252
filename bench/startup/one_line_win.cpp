// The yardstick of the command line's process benchmark: a console program of the same build
// that only prints one line.
#include <windows.h>

int main() {
  static const char kLine[] = "one line\n";
  DWORD written = 0;
  ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), kLine, sizeof kLine - 1, &written, nullptr);
  return 0;
}
