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

// A clerk's note of several clauses, longer than a line's remark: it is
// kept as written.
inline const QString VipNote = QStringLiteral("Tamu VIP, alergi kacang, late check out jam 14:00 disetujui GM");

// Types the note into the emptied box, as a clerk does.
template <class Box>
void typeNote(Box *box, const QString &note = VipNote)
{
    box->clear();
    box->setFocus();
    QTest::keyClicks(box, note);
}

// A note stored longer than a note box takes, from before the box was bound.
inline QString noteStoredLonger()
{
    QString note;
    while (note.size() <= 1000)
        note += VipNote + QLatin1Char(' ');
    return note.trimmed();
}

} // namespace testsupport
