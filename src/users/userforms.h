#pragma once

#include "core/rights.h"
#include "platform/widgetsfwd.h"

#include <QString>

#include <array>

class QHBoxLayout;

namespace users {

// The controls the user windows share. Each carries its given name as
// objectName.

using RightsCheckBoxes = std::array<QCheckBox *, 59>;

// Enter in the repeated new password: on to the next field when it matches
// `first`; otherwise "Harus sama dengan password sebelumnya !" on `parent`,
// and the repeat is emptied and keeps the focus.
void enterRepeatedPassword(QLineEdit *first, QLineEdit *repeat, QWidget *parent);

// Command1 "Submit" and Command2 "Exit" on `parent`, neither a default
// button, as a right-aligned row.
QHBoxLayout *submitExitRow(QWidget *parent, QPushButton *&submit, QPushButton *&exit);

enum class RightsCaptions { Editor, AddUser };

// The tab control with the 59 rights boxes on their eight tabs, every box
// cleared. Box i is named "<arrayName>(i)" and stored in boxes[i]; the tab
// order runs tab by tab, each tab's boxes in index order.
QTabWidget *rightsTabControl(QWidget *parent, const char *arrayName, RightsCaptions captions,
                             RightsCheckBoxes &boxes);

// The boxes' states, box 0 first.
core::RightsBoxes boxStates(const RightsCheckBoxes &boxes);

// Checks or clears every box by the given states.
void setBoxStates(const RightsCheckBoxes &boxes, const core::RightsBoxes &states);

} // namespace users
