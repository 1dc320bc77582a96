/*
 * Checks that Return and keypad Enter click a focused push button once the application-wide
 * handler is installed, while a line edit and a disabled button cause no click. The window is a
 * plain QWidget, where Qt does not make push buttons auto-default, so the clicks counted here come
 * from the handler.
 */
#include "platform/buttonkeys.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

TEST(ButtonEnterKey, EnterPressesTheFocusedButtonOnly)
{
    platform::installButtonEnterKey();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit(&window);
    auto *save = new QPushButton(QStringLiteral("Submit"), &window);
    auto *off = new QPushButton(QStringLiteral("Off"), &window);
    layout->addWidget(field);
    layout->addWidget(save);
    layout->addWidget(off);
    int saves = 0, offs = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++saves; });
    QObject::connect(off, &QPushButton::clicked, [&] { ++offs; });
    window.show();
    // Focus needs an active window, so this comes before the first setFocus().
    QApplication::setActiveWindow(&window);

    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(saves, 0) << "Enter in a field is the field's own business";

    save->setFocus();
    QTest::keyClick(save, Qt::Key_Return);
    QTest::keyClick(save, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(saves, 2);

    off->setFocus();
    off->setEnabled(false);
    QTest::keyClick(off, Qt::Key_Return);
    EXPECT_EQ(offs, 0);
}
