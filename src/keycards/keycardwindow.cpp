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

QLabel *KeyCardWindow::heading(QWidget *parent, const QString &text, Band band)
{
    QLabel *label = platform::label(parent, text, "Label1");
    QFont font = label->font();
    font.setBold(true);
    switch (band) {
    case Band::Banner:
        font.setPointSizeF(font.pointSizeF() * 1.8);
        break;
    case Band::Large:
        font.setPointSizeF(font.pointSizeF() * 1.5);
        break;
    case Band::Heading:
        font.setPointSizeF(18);
        break;
    }
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    if (band == Band::Banner) {
        label->setAutoFillBackground(true);
        QPalette colours = label->palette();
        colours.setColor(QPalette::Window, QColor(64, 64, 64));
        colours.setColor(QPalette::WindowText, QColor(255, 255, 0));
        label->setPalette(colours);
    }
    return label;
}

QPushButton *KeyCardWindow::button(QWidget *parent, const char *name, const QString &caption, bool enabled)
{
    QPushButton *b = platform::button(parent, name, caption);
    b->setEnabled(enabled);
    return b;
}

void KeyCardWindow::setIfGiven(QLineEdit *box, const std::optional<QString> &text)
{
    if (text)
        box->setText(*text);
}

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
