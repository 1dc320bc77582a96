// docs/WRITES.md lists every routine of src/ that writes to a database
// file, with what it writes, what it relies on and how it checks that
// those records are still what the window showed. The scanner of
// app/writescan.h finds the routines in the code; the inventory and the
// code must name the same ones, so a new writer cannot go unread.

#include "app/writescan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::InventoryRow;
using testsupport::WriteRoutine;

// Gives an empty string both for a file that cannot be opened and for one with nothing in it. The
// caller checks for emptiness, so either one stops its test there.
QString readText(const QString &path)
{
    QFile f(path);
    // Text mode turns CRLF line ends into plain newlines, so the page reads the same whatever line
    // ends the checkout has.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// The faults, then a row to paste for each routine not on the inventory,
// after the row it follows.
QString report(const QStringList &faults, const QList<WriteRoutine> &routines, const QList<InventoryRow> &rows)
{
    // The faults come first and in the order given; the rows to paste follow below them.
    QStringList out = faults;
    // The key joins file and routine, because a bare name is not unique: two files may each hold a
    // writeLine. It must be built exactly like the key in the loop below, or listed routines would
    // be offered again.
    QSet<QString> listed;
    for (const InventoryRow &r : rows)
        listed.insert(r.file + QStringLiteral(": ") + r.routine);
    // Stands in for a preceding row when the very first routine is the missing one.
    QString after = QStringLiteral("the table's head");
    bool first = true;
    for (const WriteRoutine &r : routines) {
        const QString key = r.file + QStringLiteral(": ") + r.name;
        if (!listed.contains(key)) {
            // The heading and the blank line before it are written once, and only if some row is
            // missing. Faults that need no new row, such as a table not named, leave the report as
            // the list of faults alone.
            if (first)
                out << QString() << QStringLiteral("Rows to paste into docs/WRITES.md, each after the row named:");
            first = false;
            out << QStringLiteral("after ") + after << testsupport::pasteRow(r);
        }
        // Moves on for listed and missing routines alike. With A listed and B and C missing, the
        // report says B goes after A and C after B, so pasting from the top down finds each named
        // row already there. This relies on the routines coming in the order the table keeps.
        after = key;
    }
    return out.join(QLatin1Char('\n'));
}

// Runs the scanner over the real source tree and compares the result with the real page. The two
// ASSERTs stop the test when either side was not read properly, before a comparison could drown
// the cause in faults.
TEST(WritesInventory, EveryRoutineThatWritesIsOnIt)
{
    // The macro must expand to a quoted string literal, since QStringLiteral takes nothing else;
    // the build has to define it.
    const QString root = QStringLiteral(CORVANTIS_SOURCE_DIR);
    const QList<WriteRoutine> routines = testsupport::writeRoutines(testsupport::sourceFiles(root + QStringLiteral("/src")));
    // A floor, not the exact count: a wrong root or a scanner that misses most of the code stops
    // here. Routines may come and go above it without a change to this line.
    ASSERT_GE(routines.size(), 100);
    const QString page = readText(root + QStringLiteral("/docs/WRITES.md"));
    ASSERT_FALSE(page.isEmpty());
    const QList<InventoryRow> rows = testsupport::inventoryRows(page);
    const QStringList faults = testsupport::inventoryFaults(routines, rows);
    // The report is built only when the expectation fails, as gtest evaluates the streamed message
    // only then.
    EXPECT_TRUE(faults.isEmpty()) << report(faults, routines, rows).toStdString();
}

// A list as lines, so a failure reads as text.
std::string lines(const QStringList &list)
{
    // Comparing the joined text also compares the order of the entries. An empty list becomes an
    // empty string, which is what the cases without faults expect.
    return list.join(QLatin1Char('\n')).toStdString();
}

// Writes one file of a small source tree for the scanner to read. It returns void because
// ASSERT_TRUE can only be used in such a function; a failed ASSERT leaves this function, not the
// test that called it.
void plant(const QDir &root, const QString &file, const QString &text)
{
    // Opening a file for writing does not create its directories, so they are made first. A
    // directory that is already there is no error, so several files may share one.
    root.mkpath(QFileInfo(root.filePath(file)).path());
    QFile f(root.filePath(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is opened without text mode, so the newlines of the planted text reach the disk
    // unchanged. The file object closes at the end of the function, which puts the content on disk
    // before the scan starts.
    f.write(text.toUtf8());
}

// Scans the tree and writes each routine as one line: file, name, the tables it names itself, then
// what it writes through. For example, mark in the first planted test gives "cashier/posting.cpp:
// cashier::Poster::mark [tagihan] [MarkPrinted]".
QStringList found(const QDir &root)
{
    QStringList out;
    // The overload of arg that takes all four strings fills them in one pass, so a percent sign
    // inside a name or table would not be taken for a placeholder.
    for (const WriteRoutine &r : testsupport::writeRoutines(testsupport::sourceFiles(root.path())))
        out << QStringLiteral("%1: %2 [%3] [%4]").arg(r.file, r.name, r.tables.join(QLatin1Char(',')),
                                                      r.through.join(QLatin1Char(',')));
    return out;
}

// Each way a statement reaches its routine is found, and nothing that only
// looks like one.
TEST(WritesInventoryPlanted, EachWayOfWritingIsFound)
{
    // Owns the directory and deletes it when it goes out of scope, so it has to live until the
    // scan is done. The QDir below only holds the path.
    QTemporaryDir dir;
    const QDir root(dir.path());
    // A function that returns the text of an insert but is handed no connection. It gets no line
    // in the expected list; the Poster constructor, which calls it with a table, is listed as
    // writing through it.
    plant(root, QStringLiteral("records/rowvalues.h"),
          QStringLiteral("#pragma once\n"
                         "namespace records::detail {\n"
                         "inline QString insertInto(const QString &table, const QStringList &columns)\n{\n"
                         "    return QStringLiteral(\"INSERT INTO \") + table + QStringLiteral(\" (\") + "
                         "columns.join(QStringLiteral(\", \")) + QStringLiteral(\")\");\n}\n"
                         "} // namespace records::detail\n"));
    // Runs whatever script it is handed and holds no statement text itself. It is not expected in
    // the list either, while main, which calls it, is.
    plant(root, QStringLiteral("platform/database.cpp"),
          QStringLiteral("namespace platform {\n"
                         "void runSqlScript(const QSqlDatabase &db, const QString &script)\n{\n"
                         "    for (const QString &s : script.split(';'))\n        execSql(db, s);\n}\n"
                         "} // namespace platform\n"));
    // Mixes real writes with lookalikes. The writes are a lower-case insert with leading blanks,
    // an update joined around a table parameter, a statement held in a constant, one returned by a
    // function and one built in a constructor's initialiser list. The lookalikes are a select, an
    // insert inside a comment, and button captions and a label that begin with Update or Delete.
    plant(root, QStringLiteral("cashier/posting.cpp"),
          QStringLiteral("#include \"records/rowvalues.h\"\n"
                         "namespace cashier {\n"
                         "namespace {\n"
                         "const QString MarkPrinted = QStringLiteral(\"UPDATE tagihan SET cetak = 'Y' \"\n"
                         "                                           \"WHERE ID = ?\");\n"
                         "const QString Select = QStringLiteral(\"SELECT 1 FROM tamu\");\n"
                         "struct Line { QString a; };\n"
                         "// INSERT INTO tamu in a comment writes nothing\n"
                         "void writeLine(const QSqlDatabase &db, const Line &l)\n{\n"
                         "    execSql(db, QStringLiteral(\"  insert or ignore into tagihan (a) VALUES (?)\"), {l.a});\n"
                         "}\n"
                         "void raise(const QSqlDatabase &db, const QString &table, Money m)\n{\n"
                         "    Sql q(db, QStringLiteral(\"UPDATE \") + table + QStringLiteral(\" SET today = today + ?\"));\n"
                         "    q.bind(m).exec();\n"
                         "}\n"
                         "QString clearing()\n{\n    return QStringLiteral(\"DELETE FROM tagihanCtk\");\n}\n"
                         "} // namespace\n"
                         "class Poster {\npublic:\n"
                         "    explicit Poster(const QSqlDatabase &db) : m_db(db), m_insert{db, "
                         "records::detail::insertInto(QStringLiteral(\"tagihan\"), {QStringLiteral(\"a\")})} {}\n"
                         "    void mark(qint64 id) const { execSql(m_db, MarkPrinted, {id}); }\n"
                         "};\n"
                         "void PostFolioEntry(const QSqlDatabase &db, const Line &l)\n{\n"
                         "    platform::Transaction t(db);\n"
                         "    auto write = [&](const QString &x) { writeLine(db, {x}); };\n"
                         "    write(l.a);\n"
                         "    raise(db, QStringLiteral(\"segmen\"), Money());\n"
                         "    execSql(db, clearing());\n"
                         "    t.commit();\n"
                         "}\n"
                         "void Window::build()\n{\n"
                         "    button(this, \"Command3\", QStringLiteral(\"Update\"));\n"
                         "    button(this, \"Command4\", QStringLiteral(\"Delete\"));\n"
                         "    caption(QStringLiteral(\"Update Time CI = Now\"));\n"
                         "    queryRows(db, Select);\n"
                         "}\n"
                         "} // namespace cashier\n"));
    // A free function outside any namespace, so its name is expected bare. Its only sign of
    // writing is the call of runSqlScript.
    plant(root, QStringLiteral("app/makedb.cpp"),
          QStringLiteral("int main(int argc, char *argv[])\n{\n    platform::runSqlScript(db, script);\n}\n"));
    // The verb and the table sit in different strings here: DELETE is joined to a FROM clause held
    // in a variable, and the insert takes its table through a placeholder. moveRows is therefore
    // expected with no table, and its caller as writing through it.
    plant(root, QStringLiteral("audit/archive.cpp"),
          QStringLiteral("namespace audit {\nnamespace {\n"
                         "struct Move { QString live; QString history; };\n"
                         "int moveRows(const QSqlDatabase &db, const Move &m)\n{\n"
                         "    const QString selection = QStringLiteral(\" FROM \") + m.live;\n"
                         "    run(db, QStringLiteral(\"DELETE\") + selection);\n"
                         "    return run(db, QStringLiteral(\"INSERT INTO %1 SELECT *\").arg(m.history) + selection);\n"
                         "}\n"
                         "} // namespace\n"
                         "void ArchiveToHistory(const QSqlDatabase &db)\n{\n"
                         "    for (const Move &m : moves())\n        moveRows(db, m);\n}\n"
                         "} // namespace audit\n"));
    // Files come in path order, not in the order they were planted, and routines in code order
    // within a file. Routines in an unnamed namespace are listed by bare name, the others with
    // their full scope. PostFolioEntry lists raise, which names no table itself, but not
    // writeLine, which has its own table and its own line. The table name handed to raise, segmen,
    // is not listed either.
    EXPECT_EQ(lines(found(root)), lines({
                               QStringLiteral("app/makedb.cpp: main [] [runSqlScript]"),
                               QStringLiteral("audit/archive.cpp: moveRows [] []"),
                               QStringLiteral("audit/archive.cpp: audit::ArchiveToHistory [] [moveRows]"),
                               QStringLiteral("cashier/posting.cpp: writeLine [tagihan] []"),
                               QStringLiteral("cashier/posting.cpp: raise [] []"),
                               QStringLiteral("cashier/posting.cpp: cashier::Poster::Poster [] [insertInto]"),
                               QStringLiteral("cashier/posting.cpp: cashier::Poster::mark [tagihan] [MarkPrinted]"),
                               QStringLiteral("cashier/posting.cpp: cashier::PostFolioEntry [tagihanCtk] "
                                              "[raise,clearing]"),
                           }));
}

// The inventory of the planted tree, as a developer writes it.
const QString PlantedInventory = QStringLiteral(
    "# Writes\n\nSome prose.\n\n"
    "| Routine's file | Routine | Writes | Relies on | How it checks |\n"
    "|---|---|---|---|---|\n"
    "| `cashier/posting.cpp` | `writeLine` | tagihan | the stay | reads the stay in its transaction |\n"
    "| `cashier/posting.cpp` | `cashier::PostFolioEntry` | tagihan, segmen (through `raise`) | the stay, "
    "the segment | reads both in its transaction |\n"
    "| `setup/rooms.cpp` | `setup::SaveRoom` | kamar | the room | requireAsLoaded over editedColumns |\n");

// Two writers that agree with the inventory above. Its second row also names tagihan and raise,
// which this PostFolioEntry does not write or call directly, so the unchanged case shows that a
// row may say more than the code does. The cases below edit this text by exact match, so rewording
// it can leave a replacement with nothing to replace.
const QString PlantedPosting = QStringLiteral(
    "namespace cashier {\nnamespace {\n"
    "void writeLine(const QSqlDatabase &db)\n{\n"
    "    execSql(db, QStringLiteral(\"INSERT INTO tagihan (a) VALUES (?)\"), {1});\n}\n"
    "} // namespace\n"
    "void PostFolioEntry(const QSqlDatabase &db)\n{\n"
    "    writeLine(db);\n"
    "    execSql(db, QStringLiteral(\"UPDATE segmen SET today = 0\"));\n}\n"
    "} // namespace cashier\n");

// One writer in a second file whose path sorts after cashier/posting.cpp, which makes its row the
// last one. The case with rows out of order depends on that.
const QString PlantedRooms = QStringLiteral(
    "namespace setup {\n"
    "void SaveRoom(const QSqlDatabase &db, const Room &r)\n{\n"
    "    execSql(db, QStringLiteral(\"UPDATE kamar SET tipe = ? WHERE nomor = ?\"), {r.tipe, r.nomor});\n}\n"
    "} // namespace setup\n");

// Takes the whole path of the real test on a small tree: plant both files, scan them, read the
// inventory text and compare. Each call has its own directory, so no case sees the files of
// another.
QStringList plantedFaults(const QString &posting, const QString &rooms, const QString &inventory)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    plant(root, QStringLiteral("cashier/posting.cpp"), posting);
    plant(root, QStringLiteral("setup/rooms.cpp"), rooms);
    return testsupport::inventoryFaults(testsupport::writeRoutines(testsupport::sourceFiles(root.path())),
                                        testsupport::inventoryRows(inventory));
}

// Takes the text by value, so the shared constant stays as it is. Every occurrence is replaced:
// renaming writeLine changes both its definition and its call. If nothing matches, the text comes
// back unchanged and no error is raised.
QString replaced(QString text, const QString &from, const QString &to)
{
    return text.replace(from, to);
}

// A routine added, renamed or moved, and an inventory that went out of
// step with the code, each named in the test's output.
TEST(WritesInventoryPlanted, EachChangeOfTheCodeIsReported)
{
    // The edited code, the edited inventory and the faults expected from them. Faults are compared
    // in order, so they must be listed in the order in which they are reported.
    struct Case {
        const char *what;
        QString posting;
        QString rooms;
        QString inventory;
        QStringList faults;
    };
    // Stands after the closing brace of the namespace when appended, so it is reported by its bare
    // name. The statement is only prepared here, not run; handing its text to Sql is enough for it
    // to count as a writer.
    const QString newInsert = QStringLiteral(
        "void writeNote(const QSqlDatabase &db)\n{\n"
        "    Sql q(db, QStringLiteral(\"INSERT INTO LogActivity (keterangan) VALUES (?)\"));\n}\n");
    // The table is a parameter and the statement is joined from pieces, so no single string holds
    // a whole update.
    const QString newUpdate = QStringLiteral(
        "void raiseTotals(const QSqlDatabase &db, const QString &table)\n{\n"
        "    execSql(db, QStringLiteral(\"UPDATE \") + table + QStringLiteral(\" SET today = today + 1\"));\n}\n");
    // Holds no SQL text of its own: the verb comes from insertInto. The case that uses it plants
    // that definition in the same file, ahead of this call.
    const QString newGenericCall = QStringLiteral(
        "void addStay(const QSqlDatabase &db)\n{\n"
        "    Sql q(db, records::detail::insertInto(QStringLiteral(\"tamu\"), {QStringLiteral(\"nama\")}));\n}\n");
    // Its own insertInto must not turn up as a missing row; the case expects a fault for addStay
    // alone.
    const QString rowValues = QStringLiteral(
        "namespace records::detail {\n"
        "inline QString insertInto(const QString &table, const QStringList &columns)\n{\n"
        "    return QStringLiteral(\"INSERT INTO \") + table + QStringLiteral(\" (\") + columns.join(',') + ')';\n}\n"
        "}\n");
    // File and full name together identify a routine. A rename or a new namespace thus gives two
    // faults, the row that lost its routine and then the routine without a row. In the case of
    // another file, the old writeLine stays where it was, so only the new one is reported. A
    // repeated row is reported as a duplicate and not also as out of order. An emptied check cell
    // gives "no check written", which differs from the "not checked yet" of a freshly pasted row.
    const QList<Case> cases = {
        {"as written", PlantedPosting, PlantedRooms, PlantedInventory, {}},
        {"a new routine with an insert", PlantedPosting + newInsert, PlantedRooms, PlantedInventory,
         {QStringLiteral("not on the inventory: cashier/posting.cpp: writeNote")}},
        {"a new update built by joining", PlantedPosting, PlantedRooms + newUpdate, PlantedInventory,
         {QStringLiteral("not on the inventory: setup/rooms.cpp: raiseTotals")}},
        {"a new call of a generic writer", PlantedPosting, PlantedRooms + rowValues + newGenericCall,
         PlantedInventory, {QStringLiteral("not on the inventory: setup/rooms.cpp: addStay")}},
        {"a routine renamed", replaced(PlantedPosting, QStringLiteral("writeLine"), QStringLiteral("writeFolioLine")),
         PlantedRooms, PlantedInventory,
         {QStringLiteral("on the inventory, writes nothing: cashier/posting.cpp: writeLine"),
          QStringLiteral("not on the inventory: cashier/posting.cpp: writeFolioLine")}},
        {"a routine moved into another namespace",
         replaced(PlantedPosting, QStringLiteral("namespace cashier"), QStringLiteral("namespace frontoffice")),
         PlantedRooms, PlantedInventory,
         {QStringLiteral("on the inventory, writes nothing: cashier/posting.cpp: cashier::PostFolioEntry"),
          QStringLiteral("not on the inventory: cashier/posting.cpp: frontoffice::PostFolioEntry")}},
        {"a routine moved into another file", PlantedPosting,
         PlantedRooms + QStringLiteral("namespace {\nvoid writeLine(const QSqlDatabase &db)\n{\n"
                                       "    execSql(db, QStringLiteral(\"INSERT INTO tagihan (a) VALUES (?)\"));\n}\n}\n"),
         PlantedInventory, {QStringLiteral("not on the inventory: setup/rooms.cpp: writeLine")}},
        {"a routine that no longer writes",
         replaced(PlantedPosting, QStringLiteral("INSERT INTO tagihan"), QStringLiteral("SELECT a FROM tagihan")),
         PlantedRooms, PlantedInventory,
         {QStringLiteral("on the inventory, writes nothing: cashier/posting.cpp: writeLine")}},
        {"a table the row does not name", replaced(PlantedPosting, QStringLiteral("UPDATE segmen"),
                                                   QStringLiteral("UPDATE travel")),
         PlantedRooms, PlantedInventory,
         {QStringLiteral("writes a table its row does not name: cashier/posting.cpp: cashier::PostFolioEntry: travel")}},
        {"a row twice, a row without its check, rows out of order", PlantedPosting, PlantedRooms,
         replaced(PlantedInventory + QStringLiteral("| `cashier/posting.cpp` | `writeLine` | tagihan | x | y |\n"),
                  QStringLiteral("requireAsLoaded over editedColumns"), QString()),
         {QStringLiteral("no check written: setup/rooms.cpp: setup::SaveRoom"),
          QStringLiteral("on the inventory twice: cashier/posting.cpp: writeLine")}},
        {"rows out of order", PlantedPosting, PlantedRooms,
         replaced(PlantedInventory, QStringLiteral("| `cashier/posting.cpp` | `writeLine` | tagihan | the stay | reads the "
                                                   "stay in its transaction |\n"),
                  QString()) +
             QStringLiteral("| `cashier/posting.cpp` | `writeLine` | tagihan | the stay | reads it |\n"),
         {QStringLiteral("out of order: cashier/posting.cpp: writeLine belongs before setup/rooms.cpp: setup::SaveRoom")}},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the label says
    // which case it was.
    for (const Case &c : cases)
        EXPECT_EQ(lines(plantedFaults(c.posting, c.rooms, c.inventory)), lines(c.faults)) << c.what;
}

// A routine not on the inventory comes with its row, ready to paste; the
// row as pasted still fails, until its check is read and written.
TEST(WritesInventoryPlanted, AMissingRoutineComesWithItsRow)
{
    // Built by hand, without a scan. The values are matched to the members by position, so a
    // change in the order of the struct's members has to be followed here.
    const WriteRoutine r{QStringLiteral("cashier/posting.cpp"), QStringLiteral("writeNote"), 0,
                         {QStringLiteral("LogActivity")}, {QStringLiteral("appendTo")}, false, {}};
    const QString row = testsupport::pasteRow(r);
    // Six cells: file, routine, the tables followed by what it writes through, what it relies on,
    // the check, and the callers, left empty. The word OPEN in the check cell is what keeps the
    // pasted row failing.
    EXPECT_EQ(row, QStringLiteral("| `cashier/posting.cpp` | `writeNote` | LogActivity, through `appendTo` | not read yet "
                                  "| OPEN: not read yet |  |"));
    // The row is read back under a head with meaningless titles, so cells are taken by position
    // and not by column title. The head and the dashes must not count as rows.
    const QList<InventoryRow> rows =
        testsupport::inventoryRows(QStringLiteral("| a | b | c | d | e | f |\n|---|---|---|---|---|---|\n") + row);
    // Stops here if nothing was read, since first() on an empty list is not allowed.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().file, r.file);
    EXPECT_EQ(rows.first().routine, r.name);
    // Exactly one fault: file, name, table and the "through" note all satisfy the comparison, and
    // only the open check is left.
    EXPECT_EQ(lines(testsupport::inventoryFaults({r}, rows)),
              std::string("not checked yet: cashier/posting.cpp: writeNote"));
}

// A write helper (a routine that writes in its callers' transaction) and
// the routines that reach it.
const QString PlantedBalance = QStringLiteral(
    "namespace records {\n"
    "void setStayBalance(const QSqlDatabase &db, qint64 id, Money m)\n{\n"
    "    execSql(db, QStringLiteral(\"UPDATE tamu SET totaltagihan = ? WHERE id = ?\"), {m.toSql(), id});\n}\n"
    "} // namespace records\n");

// Two ways to the helper. writeBalance is handed the connection and opens no transaction, so the
// search goes on to its caller; PostFolioEntry opens one, so it ends there. TransferBillLine calls
// the helper directly and also inserts by itself, so it has a row of its own.
const QString PlantedBalanceCallers = QStringLiteral(
    "namespace cashier {\n"
    "namespace {\n"
    "void writeBalance(const QSqlDatabase &db, qint64 id)\n{\n    records::setStayBalance(db, id, Money());\n}\n"
    "} // namespace\n"
    "void PostFolioEntry(const QSqlDatabase &db)\n{\n"
    "    platform::Transaction tx(db);\n"
    "    writeBalance(db, 1);\n"
    "    tx.commit();\n}\n"
    "void TransferBillLine(const QSqlDatabase &db)\n{\n"
    "    platform::Transaction tx(db);\n"
    "    execSql(db, QStringLiteral(\"INSERT INTO tagihan (a) VALUES (1)\"));\n"
    "    records::setStayBalance(db, 2, Money());\n"
    "    tx.commit();\n}\n"
    "} // namespace cashier\n");

// Adds a sixth column for callers, which the five-column inventory above does without. The
// helper's row names writeBalance and PostFolioEntry in backticks, spelled as the scanner names
// them. TransferBillLine is not repeated there, because its own row already covers it.
const QString PlantedBalanceInventory = QStringLiteral(
    "| Routine's file | Routine | Writes | Relies on | How it checks | Callers |\n"
    "|---|---|---|---|---|---|\n"
    "| `cashier/transfer.cpp` | `cashier::TransferBillLine` | tagihan, tamu | the lines | reads them | |\n"
    "| `records/foliobalance.cpp` | `records::setStayBalance` | tamu | the stay | each caller reads it |"
    " `writeBalance`, `cashier::PostFolioEntry` |\n");

// Like plantedFaults, but the helper's file stays the same and only its callers and the inventory
// change. The two paths must match those in the inventory rows.
QStringList balanceFaults(const QString &callers, const QString &inventory)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    plant(root, QStringLiteral("cashier/transfer.cpp"), callers);
    plant(root, QStringLiteral("records/foliobalance.cpp"), PlantedBalance);
    return testsupport::inventoryFaults(testsupport::writeRoutines(testsupport::sourceFiles(root.path())),
                                        testsupport::inventoryRows(inventory));
}

// A routine that writes through a write helper is a row of its own or is
// named on the helper's row, and so is every free function between them
// that is handed the connection and opens no transaction; a name there
// that no longer calls is reported too.
TEST(WritesInventoryPlanted, EachCallerOfAWriteHelperIsNamed)
{
    // Calls the helper directly in its own transaction and holds no SQL, so the call is the only
    // thing that gives it away. The namespace is opened again so that the text can simply be
    // appended.
    const QString refund = QStringLiteral(
        "namespace cashier {\n"
        "void RefundStay(const QSqlDatabase &db)\n{\n"
        "    platform::Transaction t(db);\n"
        "    records::setStayBalance(db, 3, Money());\n"
        "    t.commit();\n}\n"
        "} // namespace cashier\n");
    // Reaches the helper in three steps: CloseFolio calls zeroBalance, which calls writeBalance,
    // which calls setStayBalance. zeroBalance opens no transaction and passes the search on, so it
    // and CloseFolio both need to be named.
    const QString chained = QStringLiteral(
        "namespace cashier {\n"
        "void zeroBalance(const QSqlDatabase &db)\n{\n    writeBalance(db, 4);\n}\n"
        "void CloseFolio(const QSqlDatabase &db)\n{\n"
        "    platform::Transaction t(db);\n"
        "    zeroBalance(db);\n"
        "    t.commit();\n}\n"
        "} // namespace cashier\n");
    struct Case {
        const char *what;
        QString callers;
        QString inventory;
        QStringList faults;
    };
    // Callers without a row are not reported in code order: CloseFolio comes before zeroBalance,
    // and cashier::PostFolioEntry before writeBalance. In the member case, closeFolio is handed no
    // connection and is still reported, as the end of the chain. With the call removed, only
    // PostFolioEntry is faulted, since writeBalance still calls the helper. Names written without
    // backticks do not count, so the prose case reports both callers as missing.
    const QList<Case> cases = {
        {"as written", PlantedBalanceCallers, PlantedBalanceInventory, {}},
        {"a new routine through records::setStayBalance", PlantedBalanceCallers + refund, PlantedBalanceInventory,
         {QStringLiteral("calls a write helper without a row: cashier/transfer.cpp: cashier::RefundStay, through "
                         "records/foliobalance.cpp: records::setStayBalance")}},
        {"the new routine named on the helper's row", PlantedBalanceCallers + refund,
         replaced(PlantedBalanceInventory, QStringLiteral("`cashier::PostFolioEntry` |"),
                  QStringLiteral("`cashier::PostFolioEntry`, `cashier::RefundStay` |")),
         {}},
        {"a chain of functions handed the connection", PlantedBalanceCallers + chained, PlantedBalanceInventory,
         {QStringLiteral("calls a write helper without a row: cashier/transfer.cpp: cashier::CloseFolio, through "
                         "records/foliobalance.cpp: records::setStayBalance"),
          QStringLiteral("calls a write helper without a row: cashier/transfer.cpp: cashier::zeroBalance, through "
                         "records/foliobalance.cpp: records::setStayBalance")}},
        {"a member calling on the chain is where it stops",
         PlantedBalanceCallers + replaced(chained, QStringLiteral("void CloseFolio(const QSqlDatabase &db)"),
                                          QStringLiteral("void Window::closeFolio()")),
         replaced(PlantedBalanceInventory, QStringLiteral("`cashier::PostFolioEntry` |"),
                  QStringLiteral("`cashier::PostFolioEntry`, `cashier::zeroBalance` |")),
         {QStringLiteral("calls a write helper without a row: cashier/transfer.cpp: cashier::Window::closeFolio, "
                         "through records/foliobalance.cpp: records::setStayBalance")}},
        {"a caller that no longer calls",
         replaced(PlantedBalanceCallers, QStringLiteral("    writeBalance(db, 1);\n"), QString()),
         PlantedBalanceInventory,
         {QStringLiteral("named as a caller, does not call: records/foliobalance.cpp: records::setStayBalance: "
                         "cashier::PostFolioEntry")}},
        {"the caller list left as prose", PlantedBalanceCallers,
         replaced(PlantedBalanceInventory, QStringLiteral("`writeBalance`, `cashier::PostFolioEntry`"),
                  QStringLiteral("writeBalance and PostFolioEntry")),
         {QStringLiteral("calls a write helper without a row: cashier/transfer.cpp: cashier::PostFolioEntry, through "
                         "records/foliobalance.cpp: records::setStayBalance"),
          QStringLiteral("calls a write helper without a row: cashier/transfer.cpp: writeBalance, through "
                         "records/foliobalance.cpp: records::setStayBalance")}},
        {"a row pasted as printed", PlantedBalanceCallers,
         replaced(PlantedBalanceInventory, QStringLiteral("| reads them |"), QStringLiteral("| OPEN: not read yet |")),
         {QStringLiteral("not checked yet: cashier/transfer.cpp: cashier::TransferBillLine")}},
    };
    // The helper's file is planted afresh for every case, so a fault can only come from the
    // callers or the inventory of that case.
    for (const Case &c : cases)
        EXPECT_EQ(lines(balanceFaults(c.callers, c.inventory)), lines(c.faults)) << c.what;
}

} // namespace
