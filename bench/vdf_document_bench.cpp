// Reading the client's registry.vdf and setting the two auto-login values in it, as a switch
// does, for a file of 100 KB and one of 1 MB: the edit keeps every other byte, so its cost should
// grow with the file's size and no faster.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "vdf/vdf_document.h"

namespace {

// A registry.vdf as the client writes it, its "Apps" section grown to about size bytes; the
// auto-login values stand after it, as in the client's own files.
std::string RegistryFile(std::size_t size) {
  std::string apps;
  for (int app = 10; apps.size() < size; ++app) {
    apps += "\t\t\t\t\t\t\"" + std::to_string(app) + "\"\n\t\t\t\t\t\t{\n";
    apps += "\t\t\t\t\t\t\t\"installed\"\t\t\"0\"\n\t\t\t\t\t\t\t\"Updating\"\t\t\"0\"\n";
    apps += "\t\t\t\t\t\t\t\"Running\"\t\t\"0\"\n\t\t\t\t\t\t\t\"name\"\t\t\"Game " +
            std::to_string(app) + "\"\n\t\t\t\t\t\t}\n";
  }
  return "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Software\"\n\t\t{\n\t\t\t\"Valve\"\n\t\t\t{\n"
         "\t\t\t\t\"Steam\"\n\t\t\t\t{\n\t\t\t\t\t\"Apps\"\n\t\t\t\t\t{\n" +
         apps +
         "\t\t\t\t\t}\n\t\t\t\t\t\"AutoLoginUser\"\t\t\"alice\"\n"
         "\t\t\t\t\t\"language\"\t\t\"schinese\"\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";
}

const std::vector<std::string_view> kSteam = {"Registry", "HKCU", "Software", "Valve", "Steam"};

std::vector<std::string_view> SteamValue(std::string_view name) {
  std::vector<std::string_view> path = kSteam;
  path.push_back(name);
  return path;
}

// One value replaced, one added: the two kinds of edit a switch makes.
void BM_ReadAndSetAutoLogin(benchmark::State& state) {
  const std::string file = RegistryFile(static_cast<std::size_t>(state.range(0)) << 10);
  const auto autoLogin = SteamValue("AutoLoginUser");
  const auto remember = SteamValue("RememberPassword");
  for (auto _ : state) {
    std::optional<vdf::Document> document = vdf::Document::Read(file);
    if (!document || !document->SetValue(autoLogin, "bob") || !document->SetValue(remember, "1")) {
      state.SkipWithError("the edit failed");
      break;
    }
    benchmark::DoNotOptimize(document->Bytes().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(file.size()));
  state.counters["file_kb"] = static_cast<double>(file.size()) / 1024.0;
}
BENCHMARK(BM_ReadAndSetAutoLogin)->Arg(100)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
