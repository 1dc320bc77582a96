// Every registered window, opened on the sample hotel and shown at its own
// size, shows each field, date box and list at least as high as it needs and
// each caption whole; shrunk as far as it lets itself be, it still does.

#include "app/registerall.h"
#include "platform/endprogram.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

using platform::windows;

QString where(const QWidget *window, const QWidget *control)
{
    return window->objectName() + QLatin1Char('/') +
           (control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                            : control->objectName());
}

bool isField(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w);
}

// A box inside another control (a combo's or a date box's own text box, a
// grid's cell editor) is that control's to size.
bool isPartOfAnother(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p) ||
            qobject_cast<const QAbstractItemView *>(p))
            return true;
    }
    return false;
}

// The rows a list must show whole: all of them, up to two.
int rowsToShow(const QAbstractItemView *view)
{
    return view->model() ? std::min(view->model()->rowCount(), 2) : 0;
}

int rowHeight(const QAbstractItemView *view)
{
    if (const auto *table = qobject_cast<const QTableView *>(view))
        return table->verticalHeader()->defaultSectionSize();
    return view->sizeHintForRow(0);
}

// Each control of the shown window that is too small for what it shows, as
// "window/control: what".
QStringList squashedControls(QWidget *window)
{
    QStringList out;
    const auto report = [&](const QWidget *w, const QString &what, const QSize &has, const QSize &needs) {
        out << QStringLiteral("%1: %2 %3x%4 < %5x%6")
                   .arg(where(window, w), what)
                   .arg(has.width())
                   .arg(has.height())
                   .arg(needs.width())
                   .arg(needs.height());
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || isPartOfAnother(w))
            continue;
        if (isField(w)) {
            const QSize needs = w->sizeHint();
            if (w->height() < needs.height())
                report(w, QStringLiteral("field lower than it needs"), w->size(), needs);
            // A date box that cannot show its date is no date box.
            if (qobject_cast<QDateTimeEdit *>(w) && w->width() < needs.width())
                report(w, QStringLiteral("date box narrower than its date"), w->size(), needs);
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            const int rows = rowsToShow(view);
            const int needed = rows * (rows ? rowHeight(view) : 0);
            if (view->height() < view->minimumSizeHint().height() || view->viewport()->height() < needed)
                report(w, QStringLiteral("list shows fewer rows than %1").arg(std::max(rows, 1)),
                       view->viewport()->size(), QSize(view->viewport()->width(), needed));
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty() || label->hasScaledContents())
                continue;
            const QSize needs = label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width()))
                                                  : label->minimumSizeHint();
            if (label->width() < needs.width() || label->height() < needs.height())
                report(w, QStringLiteral("caption \"%1\" cut").arg(label->text()), label->size(), needs);
        }
    }
    return out;
}

void settle(QWidget *w)
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    if (w->layout())
        w->layout()->activate();
    QApplication::processEvents();
}

class WindowLayout : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        useSampleHotel();
        testsupport::registerEverything();
    }
};

TEST_F(WindowLayout, ASquashedFieldListOrCaptionIsNamed)
{
    QWidget window;
    window.setObjectName(QStringLiteral("planted"));
    auto *layout = new QVBoxLayout(&window);
    auto *low = new QLineEdit(&window);
    low->setObjectName(QStringLiteral("low"));
    low->setFixedHeight(12);
    auto *fine = new QLineEdit(&window);
    fine->setObjectName(QStringLiteral("fine"));
    auto *date = new QDateEdit(&window);
    date->setObjectName(QStringLiteral("date"));
    date->setFixedWidth(36);
    auto *caption = new QLabel(QStringLiteral("A caption far wider than its box"), &window);
    caption->setObjectName(QStringLiteral("caption"));
    caption->setFixedWidth(40);
    auto *list = new QTableWidget(3, 1, &window);
    list->setObjectName(QStringLiteral("list"));
    auto *hidden = new QLineEdit(&window);
    hidden->setFixedHeight(5);
    hidden->hide();
    for (QWidget *w : {static_cast<QWidget *>(low), static_cast<QWidget *>(fine), static_cast<QWidget *>(date),
                       static_cast<QWidget *>(caption), static_cast<QWidget *>(list)})
        layout->addWidget(w);
    list->setFixedHeight(30);
    window.show();
    settle(&window);
    const QStringList found = squashedControls(&window);
    ASSERT_EQ(found.size(), 4) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(found[0].startsWith(QLatin1String("planted/low: field lower"))) << found[0].toStdString();
    EXPECT_TRUE(found[1].startsWith(QLatin1String("planted/date: date box narrower"))) << found[1].toStdString();
    EXPECT_TRUE(found[2].startsWith(QLatin1String("planted/caption: caption"))) << found[2].toStdString();
    EXPECT_TRUE(found[3].startsWith(QLatin1String("planted/list: list"))) << found[3].toStdString();
}

TEST_F(WindowLayout, EveryWindowShowsEachControlWholeAtItsOwnSizeAndShrunk)
{
    const QStringList names = windows().names();
    ASSERT_GE(names.size(), 15);
    QStringList faults;
    for (const QString &name : names) {
        QWidget *w = windows().show(name);
        ASSERT_TRUE(w) << name.toStdString();
        settle(w);
        faults << squashedControls(w);
        w->resize(1, 1);
        settle(w);
        for (const QString &f : squashedControls(w))
            faults << QStringLiteral("shrunk ") + f;
        // Closing the login window ends the program; the window goes all the same.
        try {
            windows().close(name);
            QApplication::processEvents();
        } catch (const platform::ProgramEnded &) {
        }
    }
    messages.forgetUnusedAnswers();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
