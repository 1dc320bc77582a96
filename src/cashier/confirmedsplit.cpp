#include "cashier/confirmedsplit.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace cashier {

ConfirmedSplit::ConfirmedSplit(QPushButton *add, QComboBox *codes, QLineEdit *kode, QLineEdit *amount,
                               QLineEdit *tax, QLineEdit *service)
    : QObject(add), m_add(add), m_codes(codes), m_kode(kode), m_amount(amount), m_tax(tax), m_service(service)
{
    // A code chosen again drops the split even when its default amount
    // equals the text already in the amount box.
    connect(codes, &QComboBox::activated, this, &ConfirmedSplit::changed);
    connect(codes, &QComboBox::currentIndexChanged, this, &ConfirmedSplit::changed);
    // A list emptied or refilled behind blocked signals still changes its
    // model: the split of a code no longer offered is gone.
    QAbstractItemModel *list = codes->model();
    connect(list, &QAbstractItemModel::modelReset, this, &ConfirmedSplit::changed);
    connect(list, &QAbstractItemModel::rowsRemoved, this, &ConfirmedSplit::changed);
    connect(list, &QAbstractItemModel::rowsInserted, this, &ConfirmedSplit::changed);
    for (QLineEdit *box : {kode, amount, tax, service})
        connect(box, &QLineEdit::textChanged, this, &ConfirmedSplit::changed);
}

void ConfirmedSplit::accept(const QString &kode, const records::SplitBoxes &boxes,
                             const records::PostingCodeFlags &flags)
{
    m_writing = true;
    m_amount->setText(boxes.amount);
    m_tax->setText(boxes.tax);
    m_service->setText(boxes.service);
    m_writing = false;
    m_entry = ConfirmedEntry{kode.trimmed(), boxes, flags};
    m_add->setEnabled(true);
}

void ConfirmedSplit::drop()
{
    m_entry.reset();
    m_add->setEnabled(false);
}

void ConfirmedSplit::changed()
{
    if (!m_writing)
        drop();
}

std::optional<ConfirmedEntry> ConfirmedSplit::confirmed() const
{
    if (!m_entry || m_codes->currentIndex() < 0 || m_codes->currentText().trimmed().isEmpty() ||
        m_kode->text().trimmed() != m_entry->kode || m_amount->text() != m_entry->boxes.amount ||
        m_tax->text() != m_entry->boxes.tax || m_service->text() != m_entry->boxes.service)
        return std::nullopt;
    return m_entry;
}

} // namespace cashier
