// The language the command line speaks: Chinese to a user whose system is set to Chinese,
// English to everyone else. Every message is a pair of texts, and the language is chosen once,
// from the system, before the first word is written. Machine output (JSON) never changes with it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace cli {

enum class Language { kEnglish, kChinese };

// One text in both languages, UTF-8. "{1}", "{2}", ... stand for the arguments of Say.
struct Message {
  std::string_view en;
  std::string_view zh;
};

// The language of a POSIX locale name as LC_ALL, LC_MESSAGES or LANG give it ("zh_CN.UTF-8",
// "zh_TW", "en_US.UTF-8", "C"): Chinese for zh and zh_*, English otherwise.
[[nodiscard]] Language LanguageOfLocale(std::string_view localeName) noexcept;

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides, as it does for
// every program's messages.
[[nodiscard]] Language LanguageOfEnvironment(std::string_view lcAll, std::string_view lcMessages,
                                             std::string_view lang) noexcept;

// Chosen once at start; English until then.
void SetLanguage(Language language) noexcept;
[[nodiscard]] Language CurrentLanguage() noexcept;

// The message in the current language, with {N} replaced by the Nth argument.
[[nodiscard]] std::string Say(const Message& message,
                              std::initializer_list<std::string_view> arguments = {});

}  // namespace cli
