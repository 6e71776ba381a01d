#pragma once

#include <QWidget>

#include "app/linux/form1_layout.h"

// What a screen reader says of Form1 and its controls.
namespace form1_accessibility {

// Names and describes every control, and gives the window, the starfield and the panel the
// roles they play (a plain widget would be announced as a filler). The tab order is untouched.
void Describe(QWidget& form, const form1_layout::Controls& controls);

}  // namespace form1_accessibility
