/*
 * Holds the small helpers the key-card windows use to name themselves, fill their boxes and lay
 * out caption rows. They keep no state of their own: a held value belongs to the caller and is
 * passed by reference.
 */
#include "keycards/keycardwindow.h"

#include "platform/controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace keycards {

const QString KeyCardWindow::Incomplete = QStringLiteral(" Data kartu belum lengkap / salah ... ");

KeyCardWindow::KeyCardWindow(const QString &name, const QString &title, QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setObjectName(name);
    setWindowTitle(title);
}

// A given but empty text still counts as given and clears the box; only nullopt leaves it alone.
void KeyCardWindow::setIfGiven(QLineEdit *box, const std::optional<QString> &text)
{
    if (text)
        box->setText(*text);
}

void KeyCardWindow::holdIfGiven(QString &held, QLineEdit *box, const std::optional<QString> &text)
{
    if (text)
        hold(held, box, *text);
}

void KeyCardWindow::hold(QString &held, QLineEdit *box, const QString &text)
{
    held = text;
    box->setText(text);
}

// Captions go in column 0 and controls in column 1. Two rows from row 3 fill 3 and 4 and return 5,
// ready as the next call's start.
int KeyCardWindow::addRows(QGridLayout *grid, QWidget *captionParent,
                           std::initializer_list<std::pair<const char *, QWidget *>> rows, int row)
{
    for (const auto &[caption, control] : rows) {
        grid->addWidget(platform::label(captionParent, QString::fromUtf8(caption)), row, 0);
        grid->addWidget(control, row++, 1);
    }
    return row;
}

} // namespace keycards
