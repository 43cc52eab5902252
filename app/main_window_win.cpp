/*
 * Builds the window in two steps under one guard: it is created and skinned, then the controls are
 * placed on it and their events tied to the commands. The theme and the launch icon come from the
 * program's resources, and a missing one arrives as empty bytes. The account list is still empty
 * afterwards; start-up fills it and then shows the window.
 */
#include "app/main_window.h"

#include "app/about_page.h"
#include "app/carried_data.h"
#include "app/program_commands.h"
#include "app/program_objects_win.h"
#include "platform/fault/fault_boundary.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kWindowWidth = 272;
constexpr int kWindowHeight = 215;
constexpr COLORREF kBackground = 0xFFFEFE;  // red 254, green 254, blue 255
constexpr BYTE kOpaque = 255;

void BindWindow(ProgramObjects& program) {
  ui::WindowSettings window;
  window.title = TextFromUtf8("Tallowfen V1.1");
  window.width = kWindowWidth;
  window.height = kWindowHeight;
  // The controls sit at fixed coordinates, reaching 230 across (30 + 200) and 170 down (130 + 40),
  // and nothing here moves them later.
  window.sizebox = false;
  window.taskbarButton = true;
  (void)program.MainWindow.CreateDirectUIWindow(window);

  ui::SkinSettings skin;
  skin.theme = CarriedData(IDR_WINDOW_THEME);
  skin.crbackground = kBackground;
  skin.captionbtn = ui::kCaptionTitle | ui::kCaptionClose | ui::kCaptionMinimise;
  skin.alp = kOpaque;
  (void)program.MainWindow.BindSkin(skin);
}

// In creation order, which is also the order Tab moves through them. The window's handle is
// asked for anew for each control.
void CreateControls(ProgramObjects& program) {
  ui::Window& window = program.MainWindow;
  (void)program.AccountList.Create(window.WindowHandle(), 30, 40, 180, 20);
  (void)program.NicknameLabel.Create(window.WindowHandle(), 30, 70, 200, 20,
                                     TextFromUtf8("用户昵称: "), ui::Align::Near);
  (void)program.LastLoginLabel.Create(window.WindowHandle(), 30, 100, 160, 20,
                                      TextFromUtf8("上次登入: "), ui::Align::Near);

  (void)program.LaunchButton.Create(window.WindowHandle(), 28, 130, 80, 40, TextFromUtf8("启动"));
  (void)program.LaunchButton.Icon(CarriedData(IDR_LAUNCH_ICON));
  // The handlers take no arguments and find their objects through Program(), so the program passed
  // in must be that same instance.
  program.LaunchButton.OnClick(SwitchToSelectedAccount);

  (void)program.NewButton.Create(window.WindowHandle(), 122, 130, 40, 40, TextFromUtf8("新建"));
  (void)program.NewButton.Tips(TextFromUtf8("新建用于快速切换的账户"));
  program.NewButton.OnClick(AddNewAccount);

  (void)program.AboutButton.Create(window.WindowHandle(), 172, 130, 40, 40, TextFromUtf8("关于"));
  program.AboutButton.OnClick(OpenAboutPage);

  program.AccountList.OnSelectionChanged(ShowAccountDetails);
}

}  // namespace

void BuildMainWindow(ProgramObjects& program) noexcept {
  // Only a failed allocation of a caption lands here; start-up goes on with what exists.
  fault::GuardOperation([&] {
    BindWindow(program);
    // Needs the window's handle from the step before; an exception there skips this call, leaving
    // no controls and no bound events.
    CreateControls(program);
  });
}
