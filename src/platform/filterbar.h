#pragma once

#include <QComboBox>
#include <QList>
#include <QSignalBlocker>

#include <initializer_list>
#include <utility>

class QBoxLayout;
class QRadioButton;

namespace platform {

// The filter bar of the list windows: each option beside its own list of
// values; a list is enabled only while its option is chosen.

// Lays the option and list pairs into the bar in order, each list disabled
// and at least 1800 twips wide.
void addFilterPairs(QBoxLayout *bar, std::initializer_list<std::pair<QRadioButton *, QComboBox *>> pairs);

// Enables `chosen` alone among the lists; null disables them all.
void enableOnly(std::initializer_list<QComboBox *> lists, QComboBox *chosen = nullptr);

// Fills the list anew with the values (each with a `text` shown and a
// `value` kept), the first chosen, without the list announcing a choice.
template <class Value>
void refillFilterList(QComboBox *list, const QList<Value> &values)
{
    const QSignalBlocker quiet(list);
    list->clear();
    for (const Value &v : values)
        list->addItem(v.text, v.value);
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

} // namespace platform
