#include "steam/login_file_edits.h"

#include "vdf/vdf_scan.h"
#include "vdf/vdf_text.h"

namespace steam {
namespace {

constexpr std::string_view kFlags[] = {"AutoLogin", "MostRecent", "AllowAutoLogin"};

FileEdit Fault(int line, std::string reason) { return {std::nullopt, line, std::move(reason)}; }

// Reads a file through and keeps nothing of it.
class Unheeding final : public vdf::Visitor {
 public:
  void Section(std::string_view, bool) override {}
  void EndSection() override {}
  void Value(std::string_view, std::string_view, bool) override {}
};

std::optional<vdf::Document> ReadOrFault(std::string bytes, vdf::System system, FileEdit& fault) {
  vdf::ReadError error;
  std::optional<vdf::Document> document = vdf::Document::Read(std::move(bytes), &error, system);
  if (!document) fault = Fault(error.line, error.reason);
  return document;
}

// The edits made, or why not; the result is read once more (without a second tree), so that what
// is handed back is a file the client reads.
FileEdit Finish(const vdf::Document& document, const vdf::Edits& edits) {
  if (edits.Empty()) return {document.Bytes(), 0, {}};
  std::optional<std::string> bytes = document.Apply(edits);
  if (!bytes) return Fault(0, "a value holds what the file cannot");
  vdf::ReadError error;
  Unheeding unheeding;
  if (!vdf::Scan(*bytes, unheeding, &error, document.ReadFor())) {
    return Fault(error.line, "the edited file would not read back: " + error.reason);
  }
  return {std::move(bytes), 0, {}};
}

struct AccountEntry {
  const vdf::Node* section;
  const std::string* name;  // null when the entry has no AccountName
};

// Every account of every counting users section, in file order.
std::vector<AccountEntry> Accounts(const vdf::Node& root) {
  std::vector<AccountEntry> accounts;
  for (const vdf::Node* users : root.FindEvery("users")) {
    if (!users->IsSection()) continue;
    for (const vdf::Node& entry : users->Children()) {
      if (!entry.Counts() || !entry.IsSection()) continue;
      const vdf::Node* name = entry.Find("AccountName");
      accounts.push_back({&entry, name && !name->IsSection() ? &name->Value() : nullptr});
    }
  }
  return accounts;
}

// The first account named exactly name, else the only one named so without ASCII case.
const vdf::Node* Chosen(const std::vector<AccountEntry>& accounts, std::string_view name) {
  for (const AccountEntry& account : accounts) {
    if (account.name && *account.name == name) return account.section;
  }
  const vdf::Node* found = nullptr;
  for (const AccountEntry& account : accounts) {
    if (!account.name || !vdf::EqualsIgnoringAsciiCase(*account.name, name)) continue;
    if (found) return nullptr;
    found = account.section;
  }
  return found;
}

// Every counting copy of key in account set to value; added once when there is none and add.
void SetInAccount(vdf::Edits& edits, const vdf::Node& account, std::string_view key,
                  std::string_view value, bool add) {
  bool present = false;
  for (const vdf::Node* node : account.FindEvery(key)) {
    if (node->IsSection()) continue;
    present = true;
    if (node->Value() != value) edits.Set(*node, value);
  }
  if (!present && add) edits.Add(account, {std::string(key)}, std::string(value));
}

}  // namespace

FileEdit EditLoginUsers(std::string bytes, const LoginChoice& choice, vdf::System system) {
  FileEdit fault;
  const std::optional<vdf::Document> document = ReadOrFault(std::move(bytes), system, fault);
  if (!document) return fault;
  const std::vector<AccountEntry> accounts = Accounts(document->Root());
  const vdf::Node* chosen = Chosen(accounts, choice.accountName);
  vdf::Edits edits;
  for (const AccountEntry& account : accounts) {
    const bool isChosen = account.section == chosen;
    for (const std::string_view flag : kFlags) {
      SetInAccount(edits, *account.section, flag, isChosen ? "1" : "0", false);
    }
  }
  if (choice.offline != OfflineMode::kAsItIs) {
    if (!chosen) {
      return Fault(0, "no account \"" + choice.accountName +
                          "\" in the account file to set its offline mode for");
    }
    SetInAccount(edits, *chosen, "WantsOfflineMode",
                 choice.offline == OfflineMode::kOffline ? "1" : "0", true);
    SetInAccount(edits, *chosen, "SkipOfflineModeWarning", "1", true);
  }
  return Finish(*document, edits);
}

std::optional<std::string> ChosenAccountKey(std::string bytes, std::string_view accountName,
                                            vdf::System system) {
  FileEdit fault;
  const std::optional<vdf::Document> document = ReadOrFault(std::move(bytes), system, fault);
  if (!document) return std::nullopt;
  const vdf::Node* chosen = Chosen(Accounts(document->Root()), accountName);
  if (!chosen) return std::nullopt;
  return chosen->Key();
}

FileEdit EditRegistryValues(
    std::string bytes, const std::vector<std::pair<std::string_view, std::string_view>>& values,
    vdf::System system) {
  static constexpr std::string_view kPath[] = {"Registry", "HKCU", "Software", "Valve", "Steam"};
  FileEdit fault;
  const std::optional<vdf::Document> document = ReadOrFault(std::move(bytes), system, fault);
  if (!document) return fault;
  // Every counting copy of each section on the way; where the way ends, the first copy of the
  // deepest section found takes what is missing.
  std::vector<const vdf::Node*> sections = {&document->Root()};
  std::size_t depth = 0;
  for (; depth < std::size(kPath); ++depth) {
    std::vector<const vdf::Node*> next;
    bool valueInTheWay = false;
    for (const vdf::Node* section : sections) {
      for (const vdf::Node* child : section->FindEvery(kPath[depth])) {
        if (child->IsSection()) {
          next.push_back(child);
        } else {
          valueInTheWay = true;
        }
      }
    }
    if (next.empty() && valueInTheWay) {
      return Fault(
          0, "a value named " + std::string(kPath[depth]) + " stands where its section belongs");
    }
    if (next.empty()) break;
    sections = std::move(next);
  }
  vdf::Edits edits;
  for (const auto& [name, value] : values) {
    bool present = false;
    if (depth == std::size(kPath)) {
      for (const vdf::Node* steam : sections) {
        for (const vdf::Node* node : steam->FindEvery(name)) {
          if (node->IsSection())
            return Fault(
                0, "a section named " + std::string(name) + " stands where its value belongs");
          present = true;
          if (node->Value() != value) edits.Set(*node, value);
        }
      }
    }
    if (present) continue;
    std::vector<std::string> steps(std::begin(kPath) + static_cast<std::ptrdiff_t>(depth),
                                   std::end(kPath));
    steps.emplace_back(name);
    edits.Add(*sections.front(), std::move(steps), std::string(value));
  }
  return Finish(*document, edits);
}

FileEdit EditRegistryLogin(std::string bytes, std::string_view accountName, vdf::System system) {
  return EditRegistryValues(std::move(bytes),
                            {{"AutoLoginUser", accountName}, {"RememberPassword", "1"}}, system);
}

}  // namespace steam
