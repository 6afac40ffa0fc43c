#pragma once
// What a user would see wrong in a rendered dialog window: two controls on top of each other
// (a frame or group box around a control it wholly holds is how templates draw, not a
// fault), and a text that does not fit its control in the dialog's font (cut at the side of
// a button or check box, or a label whose wrapped lines need more height than it has).
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <string>
#include <vector>

#include "dialogs/qt/dialog_window.h"
#include "dialogs/qt/qt_text.h"

namespace vorn::testing {

inline std::string Describe(const QWidget& widget) {
  return std::string(widget.metaObject()->className()) + " " + widget.objectName().toStdString();
}

inline bool Surrounds(const QWidget& outer) {
  return qobject_cast<const QGroupBox*>(&outer) != nullptr ||
         (qobject_cast<const QFrame*>(&outer) != nullptr && qobject_cast<const QLabel*>(&outer) == nullptr);
}

// Room a button's text needs besides the text: the indicator of a check box or radio button,
// the bevel of a push button.
inline int ButtonChrome(const QAbstractButton& button) {
  const QStyle& style = *button.style();
  if (qobject_cast<const QCheckBox*>(&button) != nullptr) {
    return style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &button) +
           style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &button);
  }
  if (qobject_cast<const QRadioButton*>(&button) != nullptr) {
    return style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &button) +
           style.pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &button);
  }
  return 2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button) + 2;
}

inline std::vector<std::string> TextFaults(const QWidget& widget) {
  std::vector<std::string> faults;
  if (const auto* label = qobject_cast<const QLabel*>(&widget); label != nullptr && !label->text().isEmpty()) {
    const int frame = 2 * label->frameWidth();
    const int height = label->wordWrap() ? label->heightForWidth(label->width())
                                         : label->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), 0, label->text()).height() + frame;
    const int width = label->wordWrap() ? 0 : label->fontMetrics().horizontalAdvance(label->text()) + frame;
    if (height > label->height() || width > label->width()) {
      faults.push_back(Describe(widget) + " \"" + label->text().toStdString() + "\" needs " +
                       std::to_string(std::max(width, label->width())) + "x" + std::to_string(height) + " and has " +
                       std::to_string(label->width()) + "x" + std::to_string(label->height()));
    }
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget); button != nullptr && !button->text().isEmpty()) {
    const int needs = button->fontMetrics().horizontalAdvance(StripMnemonic(button->text())) + ButtonChrome(*button);
    if (needs > button->width()) {
      faults.push_back(Describe(widget) + " \"" + button->text().toStdString() + "\" needs " +
                       std::to_string(needs) + " wide and has " + std::to_string(button->width()));
    }
  }
  if (const auto* box = qobject_cast<const QGroupBox*>(&widget); box != nullptr && !box->title().isEmpty()) {
    const int needs = box->fontMetrics().horizontalAdvance(box->title()) + 16;
    if (needs > box->width()) {
      faults.push_back(Describe(widget) + " \"" + box->title().toStdString() + "\" needs " +
                       std::to_string(needs) + " wide and has " + std::to_string(box->width()));
    }
  }
  return faults;
}

// Every fault of the window's controls as they are shown now (hidden controls left out).
inline std::vector<std::string> LayoutFaults(const DialogWindow& window) {
  std::vector<std::string> faults;
  std::vector<const QWidget*> shown;
  for (const QWidget* widget : window.client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!widget->isVisibleTo(window.client()) || widget->width() <= 0 || widget->height() <= 0) continue;
    shown.push_back(widget);
    for (std::string& fault : TextFaults(*widget)) faults.push_back(std::move(fault));
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const QRect a = shown[i]->geometry();
      const QRect b = shown[j]->geometry();
      if (!a.intersects(b)) continue;
      if ((Surrounds(*shown[i]) && a.contains(b)) || (Surrounds(*shown[j]) && b.contains(a))) continue;
      faults.push_back(Describe(*shown[i]) + " and " + Describe(*shown[j]) + " overlap");
    }
  }
  return faults;
}

}  // namespace vorn::testing
