#include "setup/propertysettings.h"

#include "core/loginstate.h"
#include "core/settings.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/passwords.h"
#include "platform/stalerow.h"

#include <QtDebug>

#include <exception>
#include <initializer_list>
#include <tuple>

namespace setup {

using core::readSetting;
using core::SettingRow;
using platform::Sql;

namespace {

const QString InsertSetting = QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) VALUES (?, ?, ?)");
const QString UpdateNilai = QStringLiteral("UPDATE tambahan2 SET nilai = ? WHERE kode = ?");
const QString UpdateNilai2 = QStringLiteral("UPDATE tambahan2 SET nilai2 = ? WHERE kode = ?");
const QString CountSetting = QStringLiteral("SELECT COUNT(*) FROM tambahan2 WHERE kode = ?");
const QString SelectClosingLines = QStringLiteral("SELECT b1, b2, b3, b4 FROM salamCO");
// salamCO holds one row; the readers take the first.
const QString UpdateClosingLines = QStringLiteral("UPDATE salamCO SET b1 = ?, b2 = ?, b3 = ?, b4 = ?");

struct NewRow {
    const char *code;
    QVariant nilai;
    QVariant nilai2;
};

const QVariant Null;

// The rows a load creates when missing, with their first values. The
// supervisor password starts unset: a new database brings its own from the
// template, and a row created here must not carry a known password.
const NewRow Margins[] = {
    {"topdt", 800.0, QStringLiteral(" ")},
    {"lefdt", 600.0, QStringLiteral(" ")},
    {"password", Null, Null},
};

// key and the rows that come with it, in the order they are created.
const NewRow KeyCardRows[] = {
    {"key", 0.0, QStringLiteral("Xeeder")},
    {"Port", 800.0, Null},
    {"ipadr", 0.0, QStringLiteral("127.0.0.1")},
    {"cit", 0.0, QStringLiteral("1300")},
    {"cot", 0.0, QStringLiteral("1200")},
    {"day", 0.0, QStringLiteral("1800")},
    {"onindb", 0.0, QStringLiteral("SQLServer")},
    {"oninsoft", 0.0, QStringLiteral("MHS")},
    {"onindbloc", 0.0, QStringLiteral("NAMAKOMPUTER")},
};

void createIfMissing(const QSqlDatabase &db, const NewRow &row)
{
    const QString code = QString::fromLatin1(row.code);
    if (readSetting(db, code))
        return;
    Sql(db, InsertSetting).bind(code).bind(row.nilai).bind(row.nilai2).exec();
}

// A number as a box shows it: 800 rather than 800.0.
QString numberText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    return QString::number(value.toDouble(), 'g', 15);
}

bool isOn(const QVariant &nilai)
{
    return !nilai.isNull() && nilai.isValid() && nilai.toDouble() == 1.0;
}

// Thrown inside the submit transaction when a code has no row to update.
struct MissingRow {};

void update(const QSqlDatabase &db, const QString &statement, const char *code, const QVariant &value)
{
    Sql q(db, statement);
    q.bind(value).bind(QString::fromLatin1(code)).exec();
    if (q.rowsAffected() < 1)
        throw MissingRow{};
}

void setNumber(const QSqlDatabase &db, const char *code, double value)
{
    update(db, UpdateNilai, code, value);
}

void setSwitch(const QSqlDatabase &db, const char *code, bool on)
{
    update(db, UpdateNilai, code, on ? 1.0 : 0.0);
}

void setText(const QSqlDatabase &db, const char *code, const QString &value)
{
    update(db, UpdateNilai2, code, value);
}

} // namespace

std::optional<ClosingLines> readClosingLines(const QSqlDatabase &db)
{
    Sql q(db, SelectClosingLines);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return ClosingLines{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString()};
}

namespace {

// The form as the rows hold it. `keyShown` false leaves the page's key
// family, switch and times as built (a key row just created); the key row
// as stored is read either way.
PropertySettingsForm readForm(const QSqlDatabase &db, bool keyShown)
{
    PropertySettingsForm form;
    auto withRow = [&db](const char *code, auto &&apply) {
        if (const auto row = readSetting(db, QString::fromLatin1(code)))
            apply(*row);
    };

    withRow("topdt", [&](const SettingRow &r) { form.topdt = numberText(r.nilai); });
    withRow("lefdt", [&](const SettingRow &r) { form.lefdt = numberText(r.nilai); });
    // The password row is never shown: the box stays empty.

    if (const auto lines = readClosingLines(db)) {
        form.b1 = lines->b1;
        form.b2 = lines->b2;
        form.b3 = lines->b3;
        form.b4 = lines->b4;
    }

    withRow("Key", [&](const SettingRow &r) {
        form.storedKey = r.nilai2.toString();
        form.storedKeyInUse = isOn(r.nilai);
        if (!keyShown)
            return;
        form.key = form.storedKey;
        form.keyInUse = form.storedKeyInUse;
        form.timesEnabled = form.keyInUse;
    });

    withRow("ttamu", [&](const SettingRow &r) { form.ttamu = isOn(r.nilai); });
    withRow("ctlg", [&](const SettingRow &r) { form.ctlg = isOn(r.nilai); });
    withRow("cidirty", [&](const SettingRow &r) { form.cidirty = isOn(r.nilai); });
    withRow("dollar", [&](const SettingRow &r) { form.dollar = isOn(r.nilai); });
    withRow("port", [&](const SettingRow &r) { form.port = numberText(r.nilai); });
    withRow("ipadr", [&](const SettingRow &r) { form.ipadr = r.nilai2.toString(); });
    withRow("cit", [&](const SettingRow &r) { form.cit = r.nilai2.toString(); });
    withRow("cot", [&](const SettingRow &r) { form.cot = r.nilai2.toString(); });
    withRow("day", [&](const SettingRow &r) { form.day = r.nilai2.toString(); });
    withRow("onindb", [&](const SettingRow &r) { form.onindb = r.nilai2.toString(); });
    withRow("oninsoft", [&](const SettingRow &r) { form.oninsoft = r.nilai2.toString(); });
    withRow("onindbloc", [&](const SettingRow &r) { form.onindbloc = r.nilai2.toString(); });
    withRow("eguardbloc", [&](const SettingRow &r) { form.eguardbloc = r.nilai2.toString(); });
    withRow("remark", [&](const SettingRow &r) { form.remark = r.nilai2.toString(); });
    withRow("jaminan", [&](const SettingRow &r) { form.jaminan = platform::Money::fromSql(r.nilai).standard(); });
    return form;
}

// What a person edits in the window, as stored: the password is never
// loaded and the times' frame follows the key switch.
auto editedColumns(const PropertySettingsForm &f)
{
    return std::tie(f.b1, f.b2, f.b3, f.b4, f.ttamu, f.ctlg, f.topdt, f.lefdt, f.cidirty, f.dollar, f.storedKeyInUse,
                    f.storedKey, f.cit, f.cot, f.day, f.port, f.ipadr, f.onindb, f.oninsoft, f.onindbloc,
                    f.eguardbloc, f.remark, f.jaminan);
}

} // namespace

PropertySettingsForm loadPropertySettings(const QSqlDatabase &db)
{
    platform::Transaction transaction(db);
    for (const NewRow &row : Margins)
        createIfMissing(db, row);
    const bool keyExisted = readSetting(db, QStringLiteral("Key")).has_value();
    if (!keyExisted) {
        for (const NewRow &row : KeyCardRows)
            createIfMissing(db, row);
    }
    transaction.commit();
    // A key row just created leaves the page as built: no family chosen,
    // the switch off and the times enabled.
    return readForm(db, keyExisted);
}

std::optional<double> readNumberBox(const QString &text)
{
    const auto amount = platform::Money::parse(text);
    if (!amount)
        return std::nullopt;
    return amount->toDouble();
}

std::optional<QString> formatDepositBox(const QString &text)
{
    const auto amount = platform::Money::parse(text);
    if (!amount)
        return std::nullopt;
    return amount->grouped();
}

SubmitOutcome submitPropertySettings(const QSqlDatabase &db, const PropertySettingsForm &loaded,
                                     const PropertySettingsForm &form)
{
    if (form.b1.isEmpty() || form.b2.isEmpty() || form.b3.isEmpty() || form.b4.isEmpty())
        return SubmitOutcome::FooterMissing;

    const auto topdt = readNumberBox(form.topdt);
    const auto lefdt = readNumberBox(form.lefdt);
    const auto port = readNumberBox(form.port);
    const auto jaminan = platform::Money::parse(form.jaminan);
    if (!topdt || !lefdt || !port || !jaminan)
        return SubmitOutcome::Failed;

    try {
        platform::Transaction transaction(db);
        // Without its closing-lines row the form cannot be saved, whoever changed what.
        if (!readClosingLines(db))
            return SubmitOutcome::Failed;
        platform::requireAsLoaded(std::optional(readForm(db, true)), loaded, editedColumns, "property settings");

        Sql lines(db, UpdateClosingLines);
        lines.bind(form.b1).bind(form.b2).bind(form.b3).bind(form.b4).exec();
        if (lines.rowsAffected() < 1)
            return SubmitOutcome::Failed;

        setNumber(db, "topdt", *topdt);
        setNumber(db, "lefdt", *lefdt);
        if (!form.password.isEmpty()) {
            setText(db, "password", platform::hashPassword(form.password));
        } else if (platform::scalarSql(db, CountSetting, {QStringLiteral("password")}).toInt() < 1) {
            return SubmitOutcome::Failed;
        }
        setSwitch(db, "key", form.keyInUse);
        setText(db, "key", form.key);
        setNumber(db, "port", *port);
        setText(db, "ipadr", form.ipadr);
        setText(db, "cit", form.cit);
        setText(db, "cot", form.cot);
        setText(db, "day", form.day);
        setText(db, "onindb", form.onindb);
        setText(db, "oninsoft", form.oninsoft);
        setText(db, "onindbloc", form.onindbloc);
        setText(db, "eguardbloc", form.eguardbloc);
        setText(db, "remark", form.remark);
        update(db, UpdateNilai, "jaminan", jaminan->toSql()); // exact: Money's stored form
        setSwitch(db, "ttamu", form.ttamu);
        setSwitch(db, "ctlg", form.ctlg);
        setSwitch(db, "cidirty", form.cidirty);
        setSwitch(db, "dollar", form.dollar);

        transaction.commit();
    } catch (const MissingRow &) {
        return SubmitOutcome::Failed;
    } catch (const platform::DbError &) {
        throw; // the window reports it
    } catch (const platform::ChangedElsewhere &) {
        throw; // the window says so
    } catch (const std::exception &e) { // the hash could not be made
        qWarning("property settings: the password could not be stored: %s", e.what());
        return SubmitOutcome::Failed;
    }

    core::LoginState &state = core::LoginState::instance();
    state.setKeyCardsInUse(form.keyInUse);
    state.setGuestSignatureColumn(form.ttamu);
    state.setInvoiceInOnePass(form.ctlg);
    state.setRefuseDirtyRoomsAtCheckIn(form.cidirty);
    state.notifyChanged();
    return SubmitOutcome::Saved;
}

} // namespace setup
