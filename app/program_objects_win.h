// The process-wide objects: constructed before start-up, released by the clean-up that runs
// when the program ends, whichever way it ends. Only start-up and the commands' bindings in app/
// use them; they hand each command the objects it works on.
#pragma once

#include <vector>

#include "catalogue/account_catalogue.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"

struct ProgramObjects {
  std::vector<Text> ProgramArguments;
  // What the client is handed: every program argument in order, kept one by one so that each is
  // quoted on the client's command line as it needs to reach the client whole.
  std::vector<Text> ForwardedArguments;
  ui::Window MainWindow;
  ui::ComboBox AccountList;
  ui::Label NicknameLabel;
  ui::Label LastLoginLabel;
  ui::Button LaunchButton;
  ui::Button NewButton;
  ui::Button AboutButton;
  catalogue::AccountCatalogue AccountCatalogue;
};

// The one instance, alive from before start-up until the process exits.
ProgramObjects& Program() noexcept;
