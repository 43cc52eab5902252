#include "cli/language.h"

#include <atomic>
#include <vector>

namespace cli {
namespace {

std::atomic<Language> g_language{Language::kEnglish};

}  // namespace

Language LanguageOfLocale(std::string_view localeName) noexcept {
  if (localeName == "zh") return Language::kChinese;
  if (localeName.size() > 2 && localeName.substr(0, 2) == "zh" &&
      (localeName[2] == '_' || localeName[2] == '.' || localeName[2] == '@')) {
    return Language::kChinese;
  }
  return Language::kEnglish;
}

Language LanguageOfEnvironment(std::string_view lcAll, std::string_view lcMessages,
                               std::string_view lang) noexcept {
  for (const std::string_view name : {lcAll, lcMessages, lang}) {
    if (!name.empty()) return LanguageOfLocale(name);
  }
  return Language::kEnglish;
}

void SetLanguage(Language language) noexcept { g_language.store(language); }

Language CurrentLanguage() noexcept { return g_language.load(); }

// A {N} with no argument N is left as it stands, so a wrong count shows instead of vanishing.
std::string Say(const Message& message, std::initializer_list<std::string_view> arguments) {
  const std::string_view text = CurrentLanguage() == Language::kChinese ? message.zh : message.en;
  const std::vector<std::string_view> values(arguments);
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' &&
        text[i + 2] == '}') {
      const std::size_t index = static_cast<std::size_t>(text[i + 1] - '1');
      if (index < values.size()) {
        out += values[index];
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace cli
