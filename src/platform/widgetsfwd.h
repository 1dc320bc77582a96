#pragma once

// The Qt widget classes and the grid that window headers name only by
// pointer, declared once so that a header need not include their
// definitions (or repeat the same block of declarations).

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QWidget;

namespace platform {
class Grid;
}
