#pragma once
// The offcut filter form: a minimum length and width, or a minimum surface. The offcut export
// asks it before each export (export mode); the settings command keeps its values as the
// program's filter (settings mode). The callers give it the values and read them back.

#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/DialogFrame.h"
#include "exchange/OffcutFilterEntry.h"
#include "job/MeasureUnit.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tranchex {

class CheckedField;

// A value the form shows stands for itself until its text is changed (CheckedField): passing
// through the fields, in any unit, gives back the very minima the form was handed.
class TFExportChutes : public DialogFrame {
  Q_OBJECT

 public:
  TFExportChutes(Prompts& prompts, HelpViewer& help, QWidget* parent = nullptr);
  ~TFExportChutes() override;

  // Set by the caller before each showing.
  std::int32_t FilterMode = 0;      // 0 by length and width, 1 by surface
  double FilterMinLength = 2000.0;  // internal units
  double FilterMinWidth = 2000.0;
  double FilterMinSurface = 4000000.0;  // square internal units
  bool SettingsMode = false;
  double UnitFactor = 10.0;
  std::string UnitText = "mm";
  double MaxLength = 60000.0;
  char DecimalSeparator = ',';
  // Results, reset at each showing.
  bool FilterChanged = false;    // settings mode: something was edited, then OK
  bool FilterConfirmed = false;  // OK closed the form

  QRadioButton* RbtnDimensions = nullptr;
  QRadioButton* RbtnSurface = nullptr;
  QLabel* lblLongueur = nullptr;
  QLabel* lblLargeur = nullptr;
  QLabel* lblSurface = nullptr;
  QLineEdit* EdtLongueur = nullptr;
  QLineEdit* EdtLargeur = nullptr;
  QLineEdit* EdtSurface = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnAnnuler = nullptr;
  QPushButton* BtnParamDefaut = nullptr;

  void BtnOkClick();
  void BtnParamDefautClick();

 protected:
  void NewShowing() override;

 private:
  void ShowValues();
  void SetMode(std::int32_t mode);
  std::unique_ptr<CheckedField> MakeField(QLineEdit* edit, FilterField field, double& member);
  bool edited_ = false;
  // The units the fields are typed in: the unit of measure, its square for the surface.
  UNITE_MESURE lengthUnit_;
  UNITE_MESURE surfaceUnit_;
  std::unique_ptr<CheckedField> length_;
  std::unique_ptr<CheckedField> width_;
  std::unique_ptr<CheckedField> surface_;
};

}  // namespace tranchex
