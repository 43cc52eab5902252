#include "platform/ui/input_box.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/fault/fault_boundary.h"
#include "platform/ui/chinese_face.h"
#include "platform/ui/kit.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide.h"

namespace ui {
namespace {

constexpr WORD kEditId = 100;
constexpr WORD kPromptId = 0xFFFF;  // a static that nothing addresses

// Predefined window classes of a dialog template, by ordinal.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

// Writes a DLGTEMPLATE and its items into one WORD buffer: the header and every item start on a
// DWORD boundary, strings are NUL-terminated UTF-16, classes are given by ordinal.
class DialogTemplate {
 public:
  DialogTemplate(DWORD style, short cx, short cy, std::wstring_view title, WORD pointSize,
                 std::wstring_view font) {
    AppendDword(style);
    AppendDword(0);  // extended style
    itemCountAt_ = words_.size();
    AppendWord(0);  // item count, raised by each AddItem
    AppendCoordinates(0, 0, cx, cy);
    AppendWord(0);  // no menu
    AppendWord(0);  // the standard dialog class
    AppendString(title);
    AppendWord(pointSize);
    AppendString(font);
  }

  void AddItem(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classOrdinal,
               std::wstring_view text) {
    AlignToDword();
    AppendDword(style);
    AppendDword(0);  // extended style
    AppendCoordinates(x, y, cx, cy);
    AppendWord(id);
    AppendWord(0xFFFF);
    AppendWord(classOrdinal);
    AppendString(text);
    AppendWord(0);  // no creation data
    ++words_[itemCountAt_];
  }

  [[nodiscard]] const DLGTEMPLATE* Get() const noexcept {
    return reinterpret_cast<const DLGTEMPLATE*>(words_.data());
  }

 private:
  void AppendWord(WORD word) { words_.push_back(word); }
  void AppendDword(DWORD value) {
    AppendWord(LOWORD(value));
    AppendWord(HIWORD(value));
  }
  void AppendCoordinates(short x, short y, short cx, short cy) {
    for (short value : {x, y, cx, cy}) AppendWord(static_cast<WORD>(value));
  }
  void AppendString(std::wstring_view text) {
    words_.insert(words_.end(), text.begin(), text.end());
    AppendWord(0);
  }
  void AlignToDword() {
    if (words_.size() % 2 != 0) AppendWord(0);
  }

  // std::vector's storage is aligned for any fundamental type, so DWORD alignment of offsets
  // is DWORD alignment of addresses.
  std::vector<WORD> words_;
  std::size_t itemCountAt_ = 0;
};

// 宋体 wherever it is installed; where it is not, a face with the Chinese glyphs stands in, so
// the prompt and the buttons never draw as boxes.
constexpr wchar_t kBoxFace[] = L"宋体";

struct BoxState {
  std::wstring result;
};

// OK takes the field's text; Cancel, Esc and the close box leave the result empty. Either way
// the box is destroyed, which ends its loop.
INT_PTR CALLBACK BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(box, DWLP_USER, lParam);
      SetFocus(GetDlgItem(box, kEditId));
      return FALSE;  // keeps that focus: TRUE would let the dialog manager pick the control
    case WM_COMMAND: {
      auto* state = reinterpret_cast<BoxState*>(GetWindowLongPtrW(box, DWLP_USER));
      const WORD id = LOWORD(wParam);
      if (id == IDOK && state) {
        // No exception may leave a dialog procedure: without memory for the text, OK is a cancel.
        fault::GuardWindowProcedure(
            [&] { state->result.clear(); },
            [&] {
              HWND edit = GetDlgItem(box, kEditId);
              std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
              text.resize(static_cast<std::size_t>(
                  GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
              state->result = std::move(text);
            });
        DestroyWindow(box);
        return TRUE;
      }
      if (id == IDCANCEL) {
        DestroyWindow(box);
        return TRUE;
      }
      return FALSE;
    }
    case WM_CLOSE:
      DestroyWindow(box);
      return TRUE;
    default:
      return FALSE;
  }
}

DialogTemplate BuildBoxTemplate(std::wstring_view prompt, std::wstring_view title) {
  DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT,
                        252, 92, title, 9, ui::InstalledChineseFace(kBoxFace));
  dialog.AddItem(WS_CHILD | WS_VISIBLE | SS_LEFT | SS_SUNKEN, 7, 7, 238, 35, kPromptId,
                 kStaticClass, prompt);
  dialog.AddItem(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 7, 45,
                 238, 12, kEditId, kEditClass, L"");
  dialog.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 63, 66, 55, 19, IDOK,
                 kButtonClass, L"确认输入(&O)");
  dialog.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 134, 66, 55, 19, IDCANCEL,
                 kButtonClass, L"取消(&C)");
  return dialog;
}

}  // namespace

// The box is modeless and ownerless, so the main window stays enabled; its loop takes every
// message of the thread and lets IsDialogMessage have those of the box first, which gives Enter
// as OK, Esc as Cancel and Tab between the controls; the rest go through the kit's dispatch, so
// the main window keeps its own Tab and Enter. Since the loop dispatches the main window's
// messages, the main window can be closed meanwhile: the box then goes with it, as a cancel, so
// no name is confirmed for a window that is gone. A WM_QUIT ends the box as a cancel and is
// posted again for the main loop.
std::wstring InputBox(const Text& prompt, const Text& title,
                      const std::function<bool()>& windowStands) noexcept {
  return fault::GuardOperation(std::wstring(), [&]() -> std::wstring {
    if (!windowStands()) return {};
    const DialogTemplate dialog =
        BuildBoxTemplate(win32::WideFromText(prompt), win32::WideFromText(title));
    BoxState state;
    HWND box = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), nullptr,
                                          BoxProcedure, reinterpret_cast<LPARAM>(&state));
    if (!box) return {};
    ShowWindow(box, SW_SHOW);
    MSG message;
    while (IsWindow(box)) {
      const BOOL got = GetMessageW(&message, nullptr, 0, 0);
      if (got == 0 || got == -1) {
        if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
        DestroyWindow(box);
        return {};
      }
      if (!IsDialogMessageW(box, &message)) ui::DispatchThreadMessage(message);
      if (!windowStands()) {
        DestroyWindow(box);
        return {};
      }
    }
    return state.result;
  });
}

}  // namespace ui
