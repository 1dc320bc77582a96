#pragma once

#include "platform/entrywindow.h"
#include "platform/widgetsfwd.h"
#include "setup/partners.h"

#include <QDate>

#include <optional>

class QFormLayout;

namespace setup {

// "Add Contract Rate": adds a partner, or updates the one the list's Edit
// handed it, links it to an accounting customer (the customer picker) and
// leads on to its contract rates.
class isitravel : public platform::EntryWindow {
public:
    static const QString Name;
    explicit isitravel(QWidget *parent = nullptr);

    Partner record() const;
    void setRecord(const Partner &partner);
    // Edit mode's extras: the allotment used shown, "Contract rate" enabled.
    void showApplied();
    void contractRate();

    QLabel *Label1;                            // title band
    QLineEdit *Text1, *Text2, *Text3, *Text4;  // code, name, address, city
    QLineEdit *Text7, *Text8, *Text9, *Text10; // phone, e-mail, HP, website
    QRadioButton *Option1, *Option2, *Option3; // Travel Agent, Company, General
    QLineEdit *Text11;                         // allotment
    QLabel *Label16, *Label14;                 // "Applied", "Night"
    QLineEdit *Text12;                         // allotment used (edit mode)
    QLineEdit *Text15;                         // valid until, as text
    QDateEdit *DTPicker1;
    QPlainTextEdit *Text16;                    // note
    QLineEdit *Text5, *Text6;                  // customer code and name
    QLineEdit *Text14, *Text13;                // account number and description
    QPushButton *Command4;                     // Select (customer)
    QPushButton *Command5;                     // Contract rate
    QPushButton *Command1, *Command3, *Command2; // Add, Update, Exit

protected:
    bool saveNew() override;
    bool saveChanges() override;
    void resetForNext() override;

private:
    // The constructor's steps, in the order the controls are made.
    void buildPartner();
    QGroupBox *buildAdditional();
    QGroupBox *buildBackOffice();
    void wireEvents();
    void layOut(QGroupBox *extra, QGroupBox *office);
    QFormLayout *layOutPartner();
    void layOutAdditional(QGroupBox *extra);
    void layOutBackOffice(QGroupBox *office);

    void setValidUntil(const QDate &date);
    void sayAccountingGone(PartnerSave outcome, const Partner &partner);
    QDate m_berlaku;
    std::optional<Partner> m_loaded; // as the list's Edit handed it
    QString m_allotuse = QStringLiteral("0"); // the allotment used, as loaded; Text12 shows it
    // The accounting customer and account, as loaded or as the picker
    // answered; Text5, Text6, Text14 and Text13 only show them.
    QString m_kodepel = QStringLiteral("-"), m_namapel = QStringLiteral("-");
    QString m_noperkiraan = QStringLiteral("-"), m_namaperkiraan = QStringLiteral("-");
    void setCustomer(const QString &kode, const QString &nama, const QString &perkiraan, const QString &deskripsi);
};

} // namespace setup
