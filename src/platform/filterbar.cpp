/*
 * Lays out filter options beside their lists and switches which list is enabled.
 */
#include "platform/filterbar.h"

#include "platform/twips.h"

#include <QBoxLayout>
#include <QRadioButton>

namespace platform {

void addFilterPairs(QBoxLayout *bar, std::initializer_list<std::pair<QRadioButton *, QComboBox *>> pairs)
{
    for (const auto &[option, list] : pairs) {
        list->setEnabled(false);
        list->setMinimumWidth(twipsToPixels(1800));
        bar->addWidget(option);
        bar->addWidget(list);
    }
}

void enableOnly(std::initializer_list<QComboBox *> lists, QComboBox *chosen)
{
    // Compares pointers: a chosen list that is not among these disables them all and is itself
    // left unchanged.
    for (QComboBox *list : lists)
        list->setEnabled(list == chosen);
}

} // namespace platform
