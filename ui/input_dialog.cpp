// The rocket data dialog: nine edit fields filled from and read back into
// the current data; Calculate stores them and shows the result.
#include <windows.h>

#include <string>

#include "field_text.h"
#include "resource.h"
#include "rocket_data.h"
#include "ui.h"

namespace {

// One edit field and the value it shows; `real` is null for the fin count.
struct InputField {
  int id;
  float RocketData::*real;
};

// Filling and reading both go through the fields in this order.
constexpr InputField kInputFields[] = {
    {IDC_CR, &RocketData::Cr},         {IDC_CT, &RocketData::Ct},   {IDC_S, &RocketData::S},
    {IDC_THETA, &RocketData::Theta},   {IDC_RADIUS, &RocketData::Radius}, {IDC_NUMFINS, nullptr},
    {IDC_XT, &RocketData::Xt},         {IDC_ZT, &RocketData::Zt},   {IDC_NOSECP, &RocketData::NoseCp},
};

// The longest text a value can give is 12 characters ("-1.2346e-038").
constexpr std::size_t kFieldTextSize = 16;

double ShownValue(const InputField& field) {
  if (field.real == nullptr) return g_CurrentRocket.NumFins;
  return g_CurrentRocket.*field.real;
}

void StoreValue(const InputField& field, double value) {
  if (field.real == nullptr) {
    g_CurrentRocket.NumFins = StoreFinCount(value);
  } else {
    g_CurrentRocket.*field.real = StoreFieldReal(value);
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

void FillInputFields(HWND dialog) {
  char text[kFieldTextSize];
  for (const InputField& field : kInputFields) {
    const std::string shown = FormatFieldText(ShownValue(field));
    text[shown.copy(text, kFieldTextSize - 1)] = '\0';
    SetDlgItemTextA(dialog, field.id, text);
  }
}

void ReadInputFields(HWND dialog) {
  char text[kFieldTextSize];
  for (const InputField& field : kInputFields) {
    // Only the first kFieldReadLimit - 1 characters of an entry count.
    text[0] = '\0';
    GetDlgItemTextA(dialog, field.id, text, kFieldReadLimit);
    StoreValue(field, ParseFieldText(text));
  }
}

INT_PTR CALLBACK InputDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog);
    case WM_COMMAND: return OnDialogCommand(dialog, wParam);
    default: return FALSE;
  }
}
