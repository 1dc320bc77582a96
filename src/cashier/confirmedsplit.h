#pragma once

#include "platform/widgetsfwd.h"
#include "records/taxservice.h"

#include <QObject>
#include <QString>

#include <optional>

namespace cashier {

// The split an entry panel's Enter accepted: the code, the amount, tax and
// service boxes as Enter wrote them, and the code's flags as Enter read
// them (the posting refuses when the stored code no longer has them).
struct ConfirmedEntry {
    QString kode;
    records::SplitBoxes boxes;
    records::PostingCodeFlags flags;
};

// Guards an entry panel whose "Add" posts what Enter in the amount box
// split (Guest Folio, Daily Rate window, dummy folio). accept() writes the
// boxes and enables Add; from then on any change of the code list (a refill
// made with the list's signals blocked, as a mode switch does, included),
// the code, the amount, the tax or the service box (a grid click that fills
// the tax and service boxes included) drops the split and disables Add until
// Enter splits again. Add reads confirmed(), never the boxes: it holds a
// value only while a code is chosen in the list and every box still shows
// what Enter wrote.
class ConfirmedSplit : public QObject {
public:
    ConfirmedSplit(QPushButton *add, QComboBox *codes, QLineEdit *kode, QLineEdit *amount, QLineEdit *tax,
                   QLineEdit *service);

    // Writes the boxes (without dropping the split), keeps them with the
    // code and its flags, enables Add.
    void accept(const QString &kode, const records::SplitBoxes &boxes, const records::PostingCodeFlags &flags);
    // Forgets the split and disables Add.
    void drop();
    // The accepted split while the panel still shows it; nullopt otherwise.
    std::optional<ConfirmedEntry> confirmed() const;

private:
    void changed();

    QPushButton *m_add;
    QComboBox *m_codes;
    QLineEdit *m_kode, *m_amount, *m_tax, *m_service;
    std::optional<ConfirmedEntry> m_entry;
    bool m_writing = false;
};

} // namespace cashier
