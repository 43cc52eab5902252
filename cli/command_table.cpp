#include "cli/command_table.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cli/exit_codes.h"

namespace cli {
namespace {

constexpr unsigned kSwitchOrNew = Bit(Command::kSwitch) | Bit(Command::kNew);
constexpr unsigned kStarts = kSwitchOrNew | Bit(Command::kShortcut);
constexpr unsigned kReads = Bit(Command::kList) | kStarts;

constexpr CommandEntry kCommands[] = {
    {"list",
     Command::kList,
     Operand::kNone,
     false,
     false,
     false,
     {"list the remembered accounts", "列出客户端记住的账户"},
     {"Lists the accounts the client keeps the credentials of (--all: every account it "
      "remembers), in the file's order: * marks the most recent one, then the account name, "
      "the nickname and the date of the last sign-in. --json prints a JSON array that is the "
      "same in every language.",
      "按账户文件的顺序列出客户端保存了凭据的账户(--all:所有记住的账户):* 标出最近登录的账户,"
      "其后是账户名、昵称和最后登录日期。--json 输出 JSON 数组,与语言无关。"}},
    {"switch",
     Command::kSwitch,
     Operand::kAccount,
     false,
     true,
     false,
     {"switch the client to an account", "将客户端切换到某个账户"},
     {"Ends the client, sets it to sign ACCOUNT in (an account name or a SteamID64) and starts "
      "it with ARG...",
      "结束客户端,设置为登录 ACCOUNT(账户名或 SteamID64),然后以 ARG... 启动客户端。"}},
    {"new",
     Command::kNew,
     Operand::kNewName,
     false,
     true,
     false,
     {"prepare the client for an account it does not remember", "为客户端尚未记住的账户做准备"},
     {"The same as switch for an account the client does not remember yet: sign in once by "
      "hand, and NAME joins the list. A NAME the client already remembers is a plain switch.",
      "与 switch 相同,用于客户端尚未记住的账户:手动登录一次后,NAME 便会出现在列表中。"
      "客户端已记住的 NAME 即为普通切换。"}},
    {"shortcut",
     Command::kShortcut,
     Operand::kAccount,
     false,
     true,
     false,
     {"make a shortcut that switches to an account", "创建切换到某个账户的快捷方式"},
     {"Makes a shortcut that switches to ACCOUNT with the options given here (and the client's "
      "folder, where one was given), then starts the client with ARG...",
      "创建一个快捷方式:以此处给出的选项(以及给出的客户端目录)切换到 ACCOUNT,"
      "然后以 ARG... 启动客户端。"}},
    {"help",
     Command::kHelp,
     Operand::kCommand,
     true,
     false,
     false,
     {"show the help of the program or of one command", "显示程序或某个命令的帮助"},
     {"Shows how the program or COMMAND is used.", "显示程序或 COMMAND 的用法。"}},
    {"completion",
     Command::kCompletion,
     Operand::kShell,
     false,
     false,
     false,
     {"print the shell completion for bash, zsh or fish", "输出 bash、zsh 或 fish 的命令补全"},
     {"Prints the completion script of SHELL (bash, zsh or fish) for this program: commands, "
      "options and the remembered accounts.",
      "输出本程序在 SHELL(bash、zsh 或 fish)中的补全脚本:命令、选项和记住的账户。"}},
    {"complete-accounts",
     Command::kCompleteAccounts,
     Operand::kNone,
     false,
     false,
     true,
     {"the remembered accounts' names and SteamID64s, one a line", "记住的账户名和 SteamID64"},
     {"", ""}},
};

constexpr OptionEntry kOptions[] = {
    {"--help", "-h", OptionValue::kNone, "", 0, false, false, {"show this help", "显示此帮助"}},
    {"--version",
     "-V",
     OptionValue::kNone,
     "",
     0,
     false,
     false,
     {"show the program's version", "显示程序版本"}},
    {"--steam-dir",
     "",
     OptionValue::kRequired,
     "DIR",
     kReads | Bit(Command::kCompleteAccounts),
     true,
     false,
     {"the client's folder (the one holding config/loginusers.vdf) instead of the search",
      "客户端目录(包含 config/loginusers.vdf 的目录),不再自动查找"}},
    {"--man", "", OptionValue::kNone, "", 0, false, true, {"print the man page", "输出手册页"}},
    {"--all",
     "",
     OptionValue::kNone,
     "",
     Bit(Command::kList),
     false,
     false,
     {"every remembered account, also those without saved credentials",
      "所有记住的账户,包括未保存凭据的"}},
    {"--json",
     "",
     OptionValue::kNone,
     "",
     Bit(Command::kList),
     false,
     false,
     {"a JSON array, one object an account", "JSON 数组,每个账户一个对象"}},
    {"--force",
     "",
     OptionValue::kNone,
     "",
     kSwitchOrNew,
     false,
     false,
     {"end the client at once instead of asking it to exit", "立即结束客户端,而不是请它退出"}},
    {"--wait",
     "",
     OptionValue::kOptionalNumber,
     "SECONDS",
     kSwitchOrNew,
     false,
     false,
     {"after the start, wait up to SECONDS (default 60) for the client to sign an account in",
      "启动后最多等待 SECONDS 秒(默认 60)直到客户端登录账户"}},
    {"--offline",
     "",
     OptionValue::kNone,
     "",
     kStarts,
     false,
     false,
     {"start the client in offline mode", "以离线模式启动客户端"}},
    {"--online",
     "",
     OptionValue::kNone,
     "",
     kSwitchOrNew,
     false,
     false,
     {"start the client online (undoes --offline)", "以在线模式启动客户端(取消 --offline)"}},
    {"--dry-run",
     "",
     OptionValue::kNone,
     "",
     kSwitchOrNew,
     false,
     false,
     {"print what the switch would change and end, and change nothing",
      "只显示切换将修改和结束的内容,不做任何修改"}},
    {"--quiet",
     "",
     OptionValue::kNone,
     "",
     kSwitchOrNew,
     false,
     false,
     {"no progress lines on the terminal", "不在终端上显示进度"}},
    {"--dir",
     "",
     OptionValue::kRequired,
     "DIR",
     Bit(Command::kShortcut),
     false,
     false,
     {"make the shortcut in DIR, a folder that exists", "在已存在的目录 DIR 中创建快捷方式"}},
    {"--menu",
     "",
     OptionValue::kNone,
     "",
     Bit(Command::kShortcut),
     true,
     false,
     {"one menu entry with an action for every remembered account (no ACCOUNT)",
      "一个菜单项,每个记住的账户一个动作(不带 ACCOUNT)"}},
};

constexpr ExitEntry kExitCodes[] = {
    {kExitDone, 0, {"done", "完成"}},
    {kExitOutputFailed,
     0,
     {"the output could not be written (a full disk, a closed pipe)",
      "无法写出输出(磁盘已满、管道已关闭)"}},
    {kExitUsage, 0, {"the command line asks for nothing this program does", "命令行参数错误"}},
    {kExitNoSuchAccount,
     kStarts,
     {"no such account, or two that differ only in letter case",
      "没有这个账户,或有两个账户只是大小写不同"}},
    {kExitClientStillRunning,
     kSwitchOrNew,
     {"the client is still running after it was ended, came back before its start, cannot be "
      "looked for, or another switch of it is under way; nothing was written",
      "客户端结束后仍在运行、启动前又出现、无法查看,或另一个切换正在进行;未写入任何内容"}},
    {kExitWriteFailed,
     kStarts,
     {"the client's sign-in values or the shortcut could not be written; nothing was switched",
      "无法写入客户端的登录设置或快捷方式;未做切换"}},
    {kExitStartFailed,
     kSwitchOrNew,
     {"the client could not be started (when found before the switch, nothing was written)",
      "无法启动客户端(若在切换前发现,则未写入任何内容)"}},
    {kExitUnreadable,
     kReads,
     {"the client's folder or its account file could not be read", "无法读取客户端目录或账户文件"}},
    {kExitNobodySignedIn,
     kSwitchOrNew,
     {"with --wait: no account signed in within the wait (the client likely asks for a password "
      "or an account)",
      "使用 --wait 时:等待期间没有账户登录(客户端可能在要求输入密码或选择账户)"}},
    {kExitOtherSignedIn,
     kSwitchOrNew,
     {"with --wait: another account signed in", "使用 --wait 时:登录的是另一个账户"}},
};

// Levenshtein distance, small words only.
std::size_t Distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::span<const CommandEntry> Commands() { return kCommands; }
std::span<const OptionEntry> Options() { return kOptions; }
std::span<const ExitEntry> ExitCodes() { return kExitCodes; }

const CommandEntry* FindCommand(std::string_view name) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

const CommandEntry& EntryOf(Command command) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.command == command) return entry;
  }
  return kCommands[0];
}

const OptionEntry* FindOption(std::string_view name, bool onLinux) {
  for (const OptionEntry& entry : kOptions) {
    if (entry.linuxOnly && !onLinux) continue;
    if (entry.name == name || (!entry.shortName.empty() && entry.shortName == name)) return &entry;
  }
  return nullptr;
}

bool OptionGoesWith(const OptionEntry& option, Command command) {
  return option.commands == 0 || (option.commands & Bit(command)) != 0;
}

bool ExitGoesWith(const ExitEntry& exit, Command command) {
  return exit.commands == 0 || (exit.commands & Bit(command)) != 0;
}

// Close enough: at most a third of the typed word's letters wrong, and at least one right.
std::string_view ClosestName(std::string_view typed, std::span<const std::string_view> candidates) {
  std::string_view best;
  std::size_t bestDistance = typed.size() / 3 + 1;
  for (const std::string_view candidate : candidates) {
    const std::size_t distance = Distance(typed, candidate);
    if (distance < bestDistance && distance < candidate.size()) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

SystemFacts LinuxFacts(int shutdownSeconds, int termSeconds) {
  SystemFacts facts;
  facts.programName = "tallowfen";
  facts.onLinux = true;
  const std::string shutdown = std::to_string(shutdownSeconds);
  const std::string term = std::to_string(termSeconds);
  facts.clientEnding =
      Say({"The client is asked to exit and given {1} s; what is left of it then gets SIGTERM, "
           "and SIGKILL {2} s later. --force sends SIGTERM at once.",
           "先请客户端退出并等待 {1} 秒;剩下的进程收到 SIGTERM,{2} 秒后收到 SIGKILL。"
           "--force 立即发送 SIGTERM。"},
          {shutdown, term});
  facts.shortcutPlace =
      Say({"A shortcut is a desktop entry, tallowfen-ACCOUNT.desktop, made in "
           "$XDG_DATA_HOME/applications (~/.local/share/applications) unless --dir is given.",
           "快捷方式是桌面项 tallowfen-ACCOUNT.desktop,未给出 --dir 时创建在 "
           "$XDG_DATA_HOME/applications(~/.local/share/applications)中。"});
  facts.clientFolder = Say(
      {"The client's folder is the first of $XDG_DATA_HOME/Steam, ~/.local/share/Steam, "
       "~/.steam/steam, ~/.steam/root, the Flatpak's and the Snap's that holds "
       "config/loginusers.vdf, or the one --steam-dir names.",
       "客户端目录是 $XDG_DATA_HOME/Steam、~/.local/share/Steam、~/.steam/steam、~/.steam/root、"
       "Flatpak 和 Snap 的目录中第一个包含 config/loginusers.vdf 的目录,或 --steam-dir "
       "指定的目录。"});
  return facts;
}

SystemFacts WindowsFacts(int shutdownSeconds) {
  SystemFacts facts;
  facts.programName = "tallowfen-cli";
  facts.clientEnding =
      Say({"The client is asked to exit (steam.exe -shutdown) and ended after {1} s. --force "
           "ends it at once.",
           "先请客户端退出(steam.exe -shutdown),{1} 秒后将其结束。--force 立即结束。"},
          {std::to_string(shutdownSeconds)});
  facts.shortcutPlace =
      Say({"A shortcut is a .lnk file, made on the desktop unless --dir is given.",
           "快捷方式是 .lnk 文件,未给出 --dir 时创建在桌面上。"});
  facts.clientFolder =
      Say({"The client's folder is SteamPath in HKEY_CURRENT_USER\\Software\\Valve\\Steam.",
           "客户端目录取自 HKEY_CURRENT_USER\\Software\\Valve\\Steam 的 SteamPath。"});
  return facts;
}

}  // namespace cli
