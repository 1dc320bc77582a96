/*
 * Builds the shared controls of the user windows and moves rights between checkboxes and plain
 * states. rightsTabControl makes the boxes from the core rights table and fills the caller's
 * array; boxStates and setBoxStates then go through that array by index, so it must be filled
 * before either is called. The widgets belong to their Qt parents, and the array and the button
 * references only point to them.
 */
#include "users/userforms.h"

#include "core/login.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/entrykeys.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace users {

QHBoxLayout *submitExitRow(QWidget *parent, QPushButton *&submit, QPushButton *&exit)
{
    submit = platform::button(parent, "Command1", QStringLiteral("Submit"));
    exit = platform::button(parent, "Command2", QStringLiteral("Exit"));
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : {submit, exit}) {
        // Qt makes buttons inside a dialog auto-default, so Enter in an entry box could press
        // Submit or Exit.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    return row;
}

QTabWidget *rightsTabControl(QWidget *parent, const char *arrayName, RightsCaptions captions,
                             RightsCheckBoxes &boxes)
{
    auto *tabs = new QTabWidget(parent);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    const auto tabData = core::rightsTabs();
    QWidget *previous = nullptr;
    for (int t = 0; t < int(tabData.size()); ++t) {
        auto *page = new QWidget(tabs);
        auto *layout = new QVBoxLayout(page);
        // The whole table is walked once per tab, so the boxes of a page stand in table order.
        for (const core::RightEffect &right : core::rightsTable()) {
            if (int(right.tab) != t)
                continue;
            const char *caption = captions == RightsCaptions::AddUser && right.addCaption ? right.addCaption
                                                                                           : right.caption;
            // Positions count from 1 and boxes from 0: position 59 is box 58, the last one the
            // array holds.
            const int index = right.position - 1;
            const QByteArray name = QStringLiteral("%1(%2)").arg(QLatin1StringView(arrayName)).arg(index).toLatin1();
            QCheckBox *box = platform::check(page, name.constData(), QString::fromUtf8(caption));
            boxes[index] = box;
            layout->addWidget(box);
            if (previous)
                QWidget::setTabOrder(previous, box);
            // Kept across pages, so the first box of a tab follows the last box of the tab before
            // it.
            previous = box;
        }
        layout->addStretch();
        tabs->addTab(page, QString::fromUtf8(captions == RightsCaptions::AddUser ? tabData[t].addCaption
                                                                                 : tabData[t].caption));
    }
    return tabs;
}

core::RightsBoxes boxStates(const RightsCheckBoxes &boxes)
{
    core::RightsBoxes states{};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        states[i] = boxes[i]->isChecked();
    return states;
}

void setBoxStates(const RightsCheckBoxes &boxes, const core::RightsBoxes &states)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(states[i]);
}

void enterRepeatedPassword(QLineEdit *first, QLineEdit *repeat, QWidget *parent)
{
    if (!core::samePassword(first->text(), repeat->text())) {
        platform::notice(QStringLiteral("Harus sama dengan password sebelumnya !"), platform::texts::Pesan, parent);
        repeat->clear();
        repeat->setFocus();
        return;
    }
    platform::focusNextField(repeat);
}

} // namespace users
