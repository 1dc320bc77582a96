#include "platform/controls.h"

#include "platform/colors.h"
#include "platform/filechooser.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace platform {

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QPushButton(caption, parent), name);
}

QLineEdit *field(QWidget *parent, const char *name, const QString &text)
{
    return named(new QLineEdit(text, parent), name);
}

QLabel *label(QWidget *parent, const QString &caption, const char *name)
{
    auto *l = new QLabel(caption, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

QCheckBox *check(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QCheckBox(caption, parent), name);
}

QComboBox *dropDown(QWidget *parent, const char *name, const QStringList &items)
{
    auto *c = named(new QComboBox(parent), name);
    c->setEditable(false);
    c->addItems(items);
    return c;
}

QLabel *pictureBox(QWidget *parent, const char *name, int widthTwips, int heightTwips)
{
    auto *box = named(new QLabel(parent), name);
    box->setScaledContents(true);
    box->setFrameShape(QFrame::Box);
    box->setFixedSize(twipsSize(widthTwips, heightTwips));
    return box;
}

QLabel *titleBand(QWidget *parent, const char *name, const QString &caption, const QString &family, double pointSize)
{
    auto *band = named(new QLabel(caption, parent), name);
    band->setAlignment(Qt::AlignCenter);
    band->setAutoFillBackground(true);
    band->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    band->setFont(layoutFont(family, pointSize, true));
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, bgrColor(0x800080));
    palette.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(palette);
    band->setMinimumHeight(twipsToPixels(405));
    return band;
}

void colourButton(QPushButton *button, std::uint32_t backBgr)
{
    const QFont font = layoutFont(QStringLiteral("Calibri"), 11.25, true);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-family: \"%2\";"
                                         " font-size: 11.25pt; font-weight: bold; }")
                              .arg(bgrColor(backBgr).name(), font.family()));
    button->setMinimumSize(twipsSize(1695, 735));
}

void showPicture(QLabel *box, const QString &path)
{
    QPixmap picture;
    if (!path.isEmpty() && path != QLatin1String("-"))
        picture.load(path);
    if (picture.isNull())
        box->clear();
    else
        box->setPixmap(picture);
}

void choosePicture(QWidget *parent, QLineEdit *path, QLabel *box)
{
    const QString chosen = chooseFileToOpen(parent, QStringLiteral("Picture(*.jpg *.bmp *.gif)"));
    if (chosen.isEmpty())
        return;
    path->setText(chosen);
    showPicture(box, chosen);
}

// Declared with the other twips conversions (twips.h), which stand in the
// widget-free library.
void setGeometryTwips(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height));
}

void resizeTwips(QWidget *widget, int width, int height)
{
    widget->resize(twipsSize(width, height));
}

bool refuseAmountAboveCeiling(QLineEdit *box, QWidget *window)
{
    if (!Money::exceedsCeiling(box->text()))
        return false;
    notice(AmountCeilingText, AmountCeilingTitle, window);
    box->setFocus();
    return true;
}

} // namespace platform
