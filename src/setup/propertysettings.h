#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

namespace setup {

// The four closing lines of the check-out invoice (first salamCO row), or
// nullopt when the table is empty. Throws DbError.
struct ClosingLines {
    QString b1, b2, b3, b4;
};
std::optional<ClosingLines> readClosingLines(const QSqlDatabase &db);

// The boxes of the property settings window, as the user sees them. Each
// member is named after the settings code (or salamCO column) it edits; the
// initial values are the texts the window shows before anything is loaded.
struct PropertySettingsForm {
    // "Footer": salamCO b1..b4 (Text1..Text4), ttamu (Check2), ctlg (Check3).
    QString b1, b2, b3, b4;
    bool ttamu = false;
    bool ctlg = false;

    // "Flexibilitas": topdt (Text6), lefdt (Text7), cidirty (Check4),
    // dollar (chkDollar).
    QString topdt = QStringLiteral("800");
    QString lefdt = QStringLiteral("600");
    bool cidirty = false;
    bool dollar = false;

    // "Password Manager" (Text5): a new supervisor password. The stored one
    // is never loaded; an empty box keeps it.
    QString password;

    // "Key Card": key nilai (Check1) and nilai2 (Combo1, empty when no family
    // is chosen); the times cit/cot/day (Text10..Text12) and whether their
    // frame is enabled; Xeeder port/ipadr (Text8, Text9); Onity onindb,
    // oninsoft (Combo2, Combo3), onindbloc (Text13); E-Guard eguardbloc
    // (txtmdbpath).
    bool keyInUse = false;
    QString key;
    // The key row as stored when the form was read, which a save compares:
    // a row just created is shown as no family chosen.
    bool storedKeyInUse = false;
    QString storedKey;
    bool timesEnabled = true;
    QString cit = QStringLiteral("1300");
    QString cot = QStringLiteral("1200");
    QString day = QStringLiteral("1800");
    QString port = QStringLiteral("8000");
    QString ipadr = QStringLiteral("127.0.0.1");
    QString onindb = QStringLiteral("SQLServer");
    QString oninsoft = QStringLiteral("MHS");
    QString onindbloc = QStringLiteral("NAMAKOMPUTER");
    QString eguardbloc;

    // "Registrasion Form": jaminan (txtDep, "standard" format) and remark
    // (txtNoteRF).
    QString jaminan;
    QString remark;
};

// Fills the form from the database (the deposit from Money's stored form). First creates, in one transaction, the
// rows the window needs and finds missing: topdt, lefdt, password (with no
// password set), and, when key is missing, key with the eight rows that
// belong to it (Port, ipadr, cit, cot, day, onindb, oninsoft, onindbloc),
// each only when absent. A box whose row is missing keeps its initial text.
// Throws DbError; nothing is created then.
PropertySettingsForm loadPropertySettings(const QSqlDatabase &db);

enum class SubmitOutcome {
    Saved,          // every row written; the login state follows
    FooterMissing,  // a closing line is empty; nothing written
    Failed,         // a number box is not a number or a row is missing:
                    // nothing written
};

// Writes the form back in one transaction: the salamCO row, then every
// settings code. The number boxes (topdt, lefdt, port, jaminan) are read
// first, separators allowed ("1,500,000" is 1500000). A typed password is
// stored as an Argon2id hash; an empty one leaves the stored hash alone.
// Only after the commit do LoginState's settings switches take the
// form's switches (and notifyChanged() is sent). The deposit (jaminan) is
// kept exact, as Money's stored form (ten-thousandths) in nilai. `loaded`
// is the form as the window loaded it: when another workstation has changed
// a row the window edits since (the password aside), the submit throws
// platform::ChangedElsewhere and writes nothing. A database failure throws
// DbError with nothing written.
SubmitOutcome submitPropertySettings(const QSqlDatabase &db, const PropertySettingsForm &loaded,
                                     const PropertySettingsForm &form);

// A number box's value: separators and blanks dropped; nullopt when the
// text is empty or not a number.
std::optional<double> readNumberBox(const QString &text);

// The deposit box after Enter: the amount as "###,###,###" (nullopt when the
// box is empty or not a number).
std::optional<QString> formatDepositBox(const QString &text);

} // namespace setup
