#include "platform/text/text.h"

#include "platform/text/codepage.h"

Text TextFromUtf8(std::string_view utf8) { return Cp936FromWide(WideFromUtf8(utf8)); }

std::string Utf8FromText(std::string_view text) { return Utf8FromWide(WideFromCp936(text)); }
