// Resource identifiers shared by the resource script and the code that loads the carried data.
#pragma once

#define IDI_TALLOWFEN 129      // icon group: the application icon, 48 x 48
#define IDR_LAUNCH_ICON 201    // RCDATA: ICO file of the launch button, 16 x 16
#define IDR_DEFAULT_THEME 202  // RCDATA: the kit's default theme package
#define IDR_WINDOW_THEME 203   // RCDATA: the main window's theme package
