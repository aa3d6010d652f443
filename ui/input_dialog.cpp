// The rocket data dialog: nine edit fields filled from and read back into
// the current data; Calculate stores them and shows the result.
#include <windows.h>

#include <iterator>
#include <string>

#include "data_fields.h"
#include "field_text.h"
#include "resource.h"
#include "rocket_data.h"
#include "ui.h"

namespace {

// The edit controls of the fields, in the order of kDataFields.
constexpr int kFieldIds[] = {IDC_CR, IDC_CT, IDC_S, IDC_THETA, IDC_RADIUS, IDC_NUMFINS, IDC_XT, IDC_ZT, IDC_NOSECP};
static_assert(std::size(kFieldIds) == std::size(kDataFields));

// The longest text a value can give is 12 characters ("-1.2346e-038").
constexpr std::size_t kFieldTextSize = 16;

void FillInputFields(HWND dialog) {
  char text[kFieldTextSize];
  for (std::size_t i = 0; i < std::size(kDataFields); ++i) {
    const std::string shown = FormatFieldText(FieldValue(g_CurrentRocket, kDataFields[i]));
    text[shown.copy(text, kFieldTextSize - 1)] = '\0';
    SetDlgItemTextA(dialog, kFieldIds[i], text);
  }
}

void ReadInputFields(HWND dialog) {
  char text[kFieldTextSize];
  for (std::size_t i = 0; i < std::size(kDataFields); ++i) {
    // Only the first kFieldReadLimit - 1 characters of an entry count.
    text[0] = '\0';
    GetDlgItemTextA(dialog, kFieldIds[i], text, kFieldReadLimit);
    StoreFieldEntry(g_CurrentRocket, kDataFields[i], text);
  }
}

INT_PTR OnInitDialog(HWND dialog) {
  FillInputFields(dialog);
  // TRUE leaves the focus to the dialog manager: the first tab stop.
  return TRUE;
}

INT_PTR OnCalculate(HWND dialog) {
  ReadInputFields(dialog);
  CalcCP(dialog);
  // The dialog stays open for another change and another Calculate.
  return TRUE;
}

INT_PTR OnCancel(HWND dialog) {
  EndDialog(dialog, 0);
  return TRUE;
}

INT_PTR OnDialogCommand(HWND dialog, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case IDOK: return OnCalculate(dialog);
    case IDCANCEL: return OnCancel(dialog);
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK InputDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog);
    case WM_COMMAND: return OnDialogCommand(dialog, wParam);
    default: return FALSE;
  }
}
