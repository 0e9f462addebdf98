/*
 * Checks the text of one line edit when the user leaves it, and either takes a value or refuses
 * it. Exit skips the check as the rule's guard says, reuses the exact value last shown while the
 * text is untouched, and otherwise parses the text as a count, wide or length entry against the
 * range from Sources. A taken value passes the optional Verify hook, is rewritten to its canonical
 * text and remembered in shown_ and shownText_, which Show and Clear keep in step. A refusal warns
 * through Prompts, and PutBack then resets the text as the rule says, refocuses the field and
 * calls OnRefused.
 */
#include "dialogs/CheckedField.h"

#include <QLineEdit>
#include <QLocale>
#include <cmath>

#include "dialogs/DialogFrame.h"
#include "job/Outils_debit.h"
#include "platform/Prompts.h"

namespace tranchex {

char RegionalDecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  // Only a one-character ASCII separator fits in a char; any other locale falls back to a comma.
  if (point.size() == 1 && point.at(0).unicode() < 0x80) {
    return static_cast<char>(point.at(0).unicode());
  }
  return ',';
}

CheckedField::CheckedField(QLineEdit* field, CheckedFieldRule rule, Sources sources,
                           Prompts& prompts)
    : field_(field), rule_(rule), sources_(std::move(sources)), prompts_(prompts) {}

bool CheckedField::Exit() {
  // Under each guard, a field the user left untouched or empty is let through without a check or a
  // notice.
  if (rule_.Guard == FieldExitGuard::Modified && !field_->isModified()) return true;
  if (rule_.Guard == FieldExitGuard::NotEmpty && field_->text().isEmpty()) return true;
  if (rule_.Guard == FieldExitGuard::ModifiedNotEmpty &&
      (!field_->isModified() || field_->text().isEmpty())) {
    return true;
  }
  const EntryRange range = sources_.Range();
  // The value shown, not what its rounded text reads as.
  if (const std::optional<double> shown = ShownValue()) {
    if (!range.Holds(*shown)) {
      Refuse(true, *shown);
      return false;
    }
    return Take(*shown);
  }
  // The text was edited or never shown, so it is parsed from what was typed.
  const std::string typed = field_->text().toStdString();
  const char separator = sources_.DecimalSeparator();
  std::optional<WideEntry> entry;
  if (rule_.IsCount) {
    if (auto count = CheckCountEntry(typed, range)) {
      entry = WideEntry{static_cast<double>(count->Value), count->Text};
    }
  } else if (rule_.IsWide) {
    entry = CheckWideEntry(typed, sources_.Unit().Factor, range, separator);
  } else if (auto length = CheckLengthEntry(typed, sources_.Unit().Factor, range, separator)) {
    entry = WideEntry{static_cast<double>(length->Value), length->Text};
  }
  if (!entry) {
    // A count says its range only when it is a whole number past the top.
    bool withRange = !rule_.IsCount;
    std::optional<double> value;
    if (rule_.IsCount) {
      // The count is parsed again over the full 32-bit range, which tells a whole number past the
      // field's range apart from text that is no whole number.
      const auto whole =
          CheckCountEntry(typed, EntryRange{-2147483648.0, true, 2147483647.0, true});
      withRange = whole && whole->Value > range.Upper;
      if (whole) value = whole->Value;
    } else if (const std::optional<std::int64_t> scaled =
                   ScaleWrittenNumber(typed, separator, sources_.Unit().Factor)) {
      value = static_cast<double>(*scaled);
    }
    Refuse(withRange, value);
    return false;
  }
  if (Verify) {
    if (const std::optional<QString> refusal = Verify(entry->Value)) {
      RefuseValue(refusal);
      return false;
    }
  }
  // The canonical text is written back only when it differs, so a field already in that form is
  // not set again.
  if (QString::fromStdString(entry->Text) != field_->text()) {
    field_->setText(QString::fromStdString(entry->Text));
  }
  // From here the field stands for the value taken, whatever its text rounds to.
  shown_ = entry->Value;
  shownText_ = field_->text();
  if (OnAccepted) OnAccepted(entry->Value);
  return true;
}

// The shown value is exact, so it is taken without parsing or rewriting the text.
bool CheckedField::Take(double value) {
  if (Verify) {
    if (const std::optional<QString> refusal = Verify(value)) {
      RefuseValue(refusal);
      return false;
    }
  }
  if (OnAccepted) OnAccepted(value);
  return true;
}

void CheckedField::Show(double value) {
  if (rule_.IsCount) {
    field_->setText(QString::number(static_cast<qint64>(std::llround(value))));
  } else {
    field_->setText(QString::fromStdString(
        FormatSize(value, sources_.Unit().Factor, sources_.DecimalSeparator())));
  }
  shown_ = value;
  shownText_ = field_->text();
}

void CheckedField::Clear() {
  field_->setText(QString());
  shown_.reset();
  shownText_.clear();
}

// Once the text differs from what was last shown or accepted, the remembered value no longer
// applies.
std::optional<double> CheckedField::ShownValue() const {
  if (!shown_ || field_->text() != shownText_) return std::nullopt;
  return shown_;
}

void CheckedField::RefuseValue(const std::optional<QString>& message) {
  // A Verify refusal with no message falls back to the field's own range message.
  if (!message) {
    Refuse(true, ShownValue());
    return;
  }
  prompts_.Notice(DialogFrame::Text(rule_.CaptionTextId), *message, PromptIcon::Warning);
  PutBack();
}

void CheckedField::Refuse(bool withRange, std::optional<double> value) {
  // A RangeRefusal hook replaces the built message for non-count fields, whatever withRange says.
  if (RangeRefusal && !rule_.IsCount) {
    prompts_.Notice(DialogFrame::Text(rule_.CaptionTextId), RangeRefusal(value),
                    PromptIcon::Warning);
    PutBack();
    return;
  }
  std::string message = DialogFrame::Text(rule_.FieldTextId).toStdString() + rule_.MessageEnd;
  if (withRange && rule_.RangeTextId != 0) {
    const UNITE_MESURE& unit = sources_.Unit();
    const char separator = sources_.DecimalSeparator();
    const EntryRange range = sources_.Range();
    const std::string rangeText = DialogFrame::Text(rule_.RangeTextId).toStdString();
    if (rule_.IsCount) {
      // The smallest and largest counts the field takes, whole numbers both.
      const double lowest =
          range.LowerIncluded ? std::ceil(range.Lower) : std::floor(range.Lower) + 1.0;
      // For example, a lower bound of 0 that is excluded gives 1, an upper bound of 10 that is
      // excluded gives 9, and 10.5 included gives 10.
      const double highest =
          range.UpperIncluded ? std::floor(range.Upper) : std::ceil(range.Upper) - 1.0;
      message += "\n" + ReplaceVal1Val2Placeholders(rangeText, FormatGeneral(lowest, separator),
                                                    FormatGeneral(highest, separator), "");
    } else {
      // Only the upper bound is given to the length message.
      message = RangeRefusalMessage(message, rangeText, range.Upper, unit, separator,
                                    range.UpperIncluded);
    }
  }
  prompts_.Notice(DialogFrame::Text(rule_.CaptionTextId), QString::fromStdString(message),
                  PromptIcon::Warning);
  PutBack();
}

// After a refusal: the field shows what the form says, keeps the focus, and the form hears of it.
void CheckedField::PutBack() {
  switch (rule_.OnRefusal) {
    case RefusedFieldText::StoredValue:
      Show(sources_.Stored());
      break;
    case RefusedFieldText::Empty:
      Clear();
      break;
    // The text "1" does not come from Show, so nothing is remembered as shown.
    case RefusedFieldText::One:
      field_->setText(QStringLiteral("1"));
      shown_.reset();
      break;
    // The refused text stays, but it no longer counts as a shown value.
    case RefusedFieldText::Kept:
      shown_.reset();
      break;
  }
  field_->setFocus();
  if (OnRefused) OnRefused();
}

}  // namespace tranchex
