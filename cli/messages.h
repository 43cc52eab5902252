// The texts the command line tells a failure with, in the window's language. The switch's own
// outcomes are told with the window's texts (steam/switch_messages.h); these are the command
// line's failures the window has no message for, and the window's one for its client folder.
#pragma once

#include "steam/switch_messages.h"

namespace cli {

inline constexpr steam::SwitchMessage kUsageMessage{"参数错误", "请用 --help 查看用法"};
inline constexpr steam::SwitchMessage kNoSuchAccountMessage{"无此账户", "账户文件中没有这个账户"};
inline constexpr steam::SwitchMessage kAmbiguousAccountMessage{"账户不明确",
                                                               "有几个账户只是大小写不同"};
inline constexpr steam::SwitchMessage kNoClientFolderMessage{"失败", "Steam目录读取失败"};
inline constexpr steam::SwitchMessage kAccountFileMessage{"失败", "账户文件读取失败"};
inline constexpr steam::SwitchMessage kParseFailedMessage{
    "失败", "数据解析失败 / 本机无任何可用的账户信息"};
inline constexpr steam::SwitchMessage kShortcutFailedMessage{"写入失败", "快捷方式创建失败"};
inline constexpr steam::SwitchMessage kBusyMessage{"切换进行中", "另一个切换尚未结束"};
inline constexpr steam::SwitchMessage kNotSignedInMessage{"未登录", "Steam未在等待时间内登录"};
inline constexpr steam::SwitchMessage kOtherSignedInMessage{"登录了其他账户",
                                                            "Steam登录的不是所选账户"};

}  // namespace cli
