#include "json/laid_out_text.h"

// The formatter lives in the script component, which this tree does not have yet; until it is
// wired in here, the laid-out text is the empty result of a formatter that could not be made.
Text LaidOutText(const Text& compactJson) {
  (void)compactJson;
  return Text();
}
