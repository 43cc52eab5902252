// Everything the command line tells a person, in both of its languages (cli/language.h): one
// line a message, so that a new one is one more line here. {N} stands for the Nth value.
#pragma once

#include "cli/language.h"

namespace cli {

// The arguments.
inline constexpr Message kNoCommandText{"no command given", "没有给出命令"};
inline constexpr Message kUnknownCommandText{"unknown command \"{1}\"", "未知命令“{1}”"};
inline constexpr Message kUnknownCommandSuggestionText{"unknown command \"{1}\"; did you mean {2}?",
                                                       "未知命令“{1}”;是否要用 {2}?"};
inline constexpr Message kUnknownOptionText{"unknown option {1}", "未知选项 {1}"};
inline constexpr Message kUnknownOptionSuggestionText{"unknown option {1}; did you mean {2}?",
                                                      "未知选项 {1};是否要用 {2}?"};
inline constexpr Message kOptionNeedsValueText{"{1} needs a value: {1} {2}",
                                               "{1} 需要一个值:{1} {2}"};
inline constexpr Message kOptionNotForCommandText{"{2} takes no option {1}", "{2} 不接受选项 {1}"};
inline constexpr Message kWaitSecondsText{
    "--wait takes a number of seconds from 0 to {2}, not \"{1}\"",
    "--wait 需要 0 到 {2} 之间的秒数,而不是“{1}”"};
inline constexpr Message kOfflineOnlineText{"--offline and --online exclude each other",
                                            "--offline 与 --online 不能同时使用"};
inline constexpr Message kNeedsAccountText{"{1} needs an account (a name or a SteamID64)",
                                           "{1} 需要一个账户(账户名或 SteamID64)"};
inline constexpr Message kNeedsNameText{"{1} needs the account name to sign in",
                                        "{1} 需要要登录的账户名"};
inline constexpr Message kNeedsShellText{"{1} needs a shell: bash, zsh or fish",
                                         "{1} 需要一个 shell:bash、zsh 或 fish"};
inline constexpr Message kUnknownShellText{
    "no completion for \"{1}\"; there is one for bash, zsh and fish",
    "没有“{1}”的补全;只有 bash、zsh 和 fish 的"};
inline constexpr Message kUnexpectedArgumentText{"unexpected argument \"{1}\"", "多余的参数“{1}”"};
inline constexpr Message kNoClientArgumentsText{
    "{1} starts no client, so it takes nothing after --",
    "{1} 不启动客户端,因此 -- 之后不能有参数"};
inline constexpr Message kSeeHelpText{"see {1}", "请查看 {1}"};

// The account file and the accounts.
inline constexpr Message kNoClientFolderText{"the Steam client's folder was not found",
                                             "找不到 Steam 客户端目录"};
inline constexpr Message kNoSteamFolderText{
    "no Steam folder holds config/loginusers.vdf; looked in {1} (give one with --steam-dir)",
    "没有包含 config/loginusers.vdf 的 Steam 目录;已查找 {1}(可用 --steam-dir 指定)"};
inline constexpr Message kNoSteamPathText{
    "SteamPath is missing from HKEY_CURRENT_USER\\Software\\Valve\\Steam",
    "HKEY_CURRENT_USER\\Software\\Valve\\Steam 中没有 SteamPath"};
inline constexpr Message kSteamDirNotAFolderText{"--steam-dir {1} is not a folder",
                                                 "--steam-dir {1} 不是目录"};
inline constexpr Message kAccountFileUnreadableText{"the account file could not be read",
                                                    "无法读取账户文件"};
inline constexpr Message kAccountFileParseText{"the account file could not be understood",
                                               "无法解析账户文件"};
inline constexpr Message kNoSuchAccountText{
    "no account \"{1}\" in {2}; `{3} list --all` shows the remembered ones",
    "{2} 中没有账户“{1}”;`{3} list --all` 可列出记住的账户"};
inline constexpr Message kAmbiguousAccountText{
    "\"{1}\" matches {2} when letter case is ignored; give one exactly",
    "忽略大小写时“{1}”与 {2} 都相符;请准确给出其中一个"};

// new NAME.
inline constexpr Message kNameBlankText{"the account name is empty", "账户名为空"};
inline constexpr Message kNameControlText{"the account name holds a control character",
                                          "账户名含有控制字符"};
inline constexpr Message kNameKnownText{
    "the client already remembers \"{1}\"; this is a plain switch to it",
    "客户端已记住“{1}”;这将是一次普通切换"};

// The switch.
inline constexpr Message kStillRunningText{"the Steam client is still running after it was ended",
                                           "结束 Steam 客户端后它仍在运行"};
inline constexpr Message kWriteFailedText{"the client's sign-in values could not be written",
                                          "无法写入客户端的登录设置"};
inline constexpr Message kStartFailedText{"the Steam client could not be started",
                                          "无法启动 Steam 客户端"};
inline constexpr Message kNothingToSwitchText{"no account name to switch to", "没有可切换的账户名"};
inline constexpr Message kSavedSignInWord{"saved sign-in", "已保存登录"};
inline constexpr Message kAsksForPasswordWord{"asks for its password", "需要输入密码"};
inline constexpr Message kAsksForAccountText{
    "the Steam client is set to ask which account to use at every start (AlwaysShowUserChooser "
    "in config/config.vdf), so it will not sign in by itself",
    "Steam 客户端设为每次启动都询问使用哪个账户(config/config.vdf 中的 "
    "AlwaysShowUserChooser),因此不会自行登录"};
inline constexpr Message kNoSavedSignInText{
    "the client keeps no saved sign-in for {1}: it will ask for the password",
    "客户端没有为 {1} 保存登录信息:它会要求输入密码"};
inline constexpr Message kBusyText{"another switch of this Steam client is under way",
                                   "另一个对此 Steam 客户端的切换尚未结束"};
inline constexpr Message kWaitingForSwitchText{
    "waiting for another switch of {1} to finish (up to {2} s)…",
    "正在等待对 {1} 的另一个切换结束(最多 {2} 秒)…"};
inline constexpr Message kAskingToExitText{"asking Steam to exit (up to {1} s)…",
                                           "正在请求 Steam 退出(最多 {1} 秒)…"};
inline constexpr Message kEndingText{"ending Steam (forced after {1} s)…",
                                     "正在结束 Steam({1} 秒后强制结束)…"};
inline constexpr Message kEndingNowText{"ending Steam…", "正在结束 Steam…"};
inline constexpr Message kWritingText{"writing {1}…", "正在写入 {1}…"};
inline constexpr Message kStartingText{"starting Steam as {1}", "正在以 {1} 启动 Steam"};
inline constexpr Message kAwaitingSignInText{"waiting for Steam to sign in (up to {1} s)…",
                                             "正在等待 Steam 登录(最多 {1} 秒)…"};
inline constexpr Message kSignedInText{"signed in as {1} ({2} s)", "已登录为 {1}({2} 秒)"};
inline constexpr Message kNobodySignedInText{
    "no account signed in within {1} s: the client is likely asking for a password or an "
    "account",
    "{1} 秒内没有账户登录:客户端可能在要求输入密码或选择账户"};
inline constexpr Message kOtherSignedInText{"{1} signed in, not {2}", "登录的是 {1},而不是 {2}"};
inline constexpr Message kSignInUnknownText{
    "this system's client does not tell who signed in; the switch itself is done",
    "此系统的客户端不报告登录的账户;切换本身已完成"};

// Shortcuts and output.
inline constexpr Message kShortcutFailedText{"the shortcut could not be made", "无法创建快捷方式"};
inline constexpr Message kNoFolderText{"no folder {1}", "没有目录 {1}"};
inline constexpr Message kOutputFailedText{"standard output could not be written: {1}",
                                           "无法写出标准输出:{1}"};

// The help's own words.
inline constexpr Message kUsageWord{"Usage", "用法"};
inline constexpr Message kCommandsWord{"Commands", "命令"};
inline constexpr Message kOptionsWord{"Options", "选项"};
inline constexpr Message kExitCodesWord{"Exit codes", "退出码"};
inline constexpr Message kProgramSummary{
    "Lists the Steam accounts the client remembers and switches the client to one.",
    "列出 Steam 客户端记住的账户,并将客户端切换到其中一个。"};
inline constexpr Message kMoreHelpText{"`{1} help COMMAND` shows a command's options.",
                                       "`{1} help COMMAND` 显示某个命令的选项。"};
inline constexpr Message kLanguageText{
    "Messages are in Chinese when the locale (LC_ALL, LC_MESSAGES, LANG) is zh_*, in English "
    "otherwise; --json output is the same in every language.",
    "区域设置(LC_ALL、LC_MESSAGES、LANG)为 zh_* 时信息为中文,否则为英文;--json 输出与语言无关。"};
inline constexpr Message kWindowsLanguageText{
    "Messages are in Chinese when the user's display language is Chinese, in English "
    "otherwise; --json output is the same in every language.",
    "用户的显示语言为中文时信息为中文,否则为英文;--json 输出与语言无关。"};

}  // namespace cli
