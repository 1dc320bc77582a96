#pragma once

// What a clerk gets typing past a box's bound: the first `length`
// characters, no more.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

// Types `length` + 5 characters into the emptied box and expects `length`
// of them kept.
inline void expectTypingKeeps(QLineEdit *box, int length)
{
    box->clear();
    box->setFocus();
    QTest::keyClicks(box, QString(length + 5, QLatin1Char('A')));
    EXPECT_EQ(box->text(), QString(length, QLatin1Char('A')));
}

inline void expectTypingKeeps(QPlainTextEdit *memo, int length)
{
    memo->clear();
    memo->setFocus();
    QTest::keyClicks(memo, QString(length + 5, QLatin1Char('A')));
    EXPECT_EQ(memo->toPlainText(), QString(length, QLatin1Char('A')));
}

} // namespace testsupport
