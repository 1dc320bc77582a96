// The conventions every window follows, read from the sources like the
// layering:
// - a message never shows an exception's own text (a DbError's what() is
//   the query and the driver's text: platform::reportFailure says it),
//   neither directly nor through a variable that took it;
// - a window class holds no SQL (its folder's logic files do), whether
//   written as one literal or as pieces joined;
// - a text the windows share is spelled once, in platform/texts.h;
// - a window's name is spelled by its class (T::Name) and, for the other
//   folders, in handoffs/; nobody else hands the registry a literal name,
//   nor a variable that a literal name set;
// - widgets are made by the builders of platform/controls, not by builders
//   of a window's own. A window may keep a builder that composes: one that
//   makes no control itself, only the frames, pages and layouts that hold a
//   group of its controls, and fills them in a loop with controls from the
//   platform builders (the four sums of a package, the tabs of the rights).
//   Such a group is the window's own shape; a single control, or a frame
//   around controls given to it, is the same in every window and belongs
//   in platform/controls.
// Places known before the rules were checked stand in Known below, each on
// its own line, so that a new fault fails at once and a mended one asks to
// be struck off.

#include "app/registerall.h"
#include "app/sourcescan.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

// Faults the rules found when they were first checked and that are not
// mended yet, mostly in windows being reworked as families. Strike a line
// off when its place is mended. Each reads "rule: file: what".
const QStringList Known = {
};

// The shared texts of platform/texts.h by their value ("Pesan" -> Pesan).
QHash<QString, QString> sharedTexts(const QString &srcRoot)
{
    static const QRegularExpression constant(
        QStringLiteral(R"re(inline const QString (\w+) = QStringLiteral\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\))re"));
    static const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QHash<QString, QString> out;
    QFile f(QDir(srcRoot).filePath(QStringLiteral("platform/texts.h")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    auto m = constant.globalMatch(QString::fromUtf8(f.readAll()));
    while (m.hasNext()) {
        const auto c = m.next();
        QString value;
        auto p = piece.globalMatch(c.captured(2));
        while (p.hasNext())
            value += p.next().captured(1);
        out.insert(value, c.captured(1));
    }
    return out;
}

// What the rules know of the program: its window classes (by their C++
// name) with the window names they carry.
struct Program {
    QHash<QString, QString> windowClasses; // class -> window name
};

// The files that hold each class: where it is declared and where its
// members are defined.
QHash<QString, QSet<QString>> classFiles(const QList<testsupport::SourceFile> &files)
{
    static const QRegularExpression member(QStringLiteral(R"(\b(\w+)::~?\w+\s*\()"));
    static const QRegularExpression declared(QStringLiteral(R"(\bclass\s+(\w+)\b\s*(?:final\s*)?:)"));
    QHash<QString, QSet<QString>> out;
    for (const auto &f : files) {
        for (const QRegularExpression *re : {&member, &declared}) {
            auto m = re->globalMatch(f.text);
            while (m.hasNext())
                out[m.next().captured(1)].insert(f.path);
        }
    }
    return out;
}

QString firstLine(const QString &text)
{
    return text.section(QLatin1Char('\n'), 0, 0).simplified();
}

// Every fault of the sources under srcRoot, "rule: file: what".
QStringList conventionFaults(const QString &srcRoot, const Program &program)
{
    static const QRegularExpression message(
        QStringLiteral(R"(\b(?:platform::)?(?:information|warning|critical|notice|question|showMessage)\s*\()"));
    static const QRegularExpression exceptionText(QStringLiteral(R"(\.what\s*\(\s*\))"));
    static const QRegularExpression sqlText(
        QStringLiteral(R"re("[^"\n]*\b(?:SELECT\b[^"\n]*\bFROM|INSERT\s+INTO|UPDATE\s+\w+\s+SET|DELETE\s+FROM|)re"
                       R"re(CREATE\s+(?:TEMP\s+)?TABLE|DROP\s+TABLE)\b[^"\n]*")re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression sqlCall(
        QStringLiteral(R"(\bplatform::(?:Sql\b|execSql\s*\(|scalarSql\s*\()|\bQSqlQuery\b)"));
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    static const QRegularExpression builder(QStringLiteral(
        R"(^(?:static\s+|inline\s+)?(?:QPushButton|QLineEdit|QLabel|QCheckBox|QComboBox|QDateEdit|QTabWidget|QFrame|)"
        R"(QRadioButton|QGroupBox|QSpinBox|QTextEdit|QPlainTextEdit|QListWidget|QTableWidget|QTreeWidget|)"
        R"(QProgressBar|QToolButton|QDateTimeEdit|QTimeEdit)\s*\*\s*(\w+)\s*\([^;{]*\)\s*\{)"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression makesWidget(QStringLiteral(R"(\bnew\s+Q\w+)"));
    // What a composing builder may make itself: what holds controls.
    static const QRegularExpression makesHolder(
        QStringLiteral(R"(\bnew\s+(?:QWidget|QGroupBox|QFrame|QTabWidget|QScrollArea|Q[HV]?BoxLayout|QGridLayout|)"
                       R"(QFormLayout|QStackedLayout)\b)"));
    static const QRegularExpression loop(QStringLiteral(R"(\bfor\s*\()"));
    // A variable that takes an exception's text, by assignment or as it is
    // made: a message naming it shows that text as surely as a call of
    // what() in the message itself.
    static const QRegularExpression heldExceptionText(QStringLiteral(
        R"(\b(?:([A-Za-z_]\w*)\s*=(?!=)|(?:QString|QByteArray|std::string|auto|char\s*\*)\s*&?\s+([A-Za-z_]\w*)\s*[({]))"
        R"([^;]*\.what\s*\(\s*\))"));
    // Two pieces of one literal: adjacent literals, or literals joined by +
    // (each possibly wrapped in QStringLiteral or QLatin1String).
    static const QRegularExpression literalJoint(QStringLiteral(
        R"re("\s*(?:\)\s*)?(?:\+\s*)?(?:(?:QStringLiteral|QLatin1String|QLatin1StringView)\s*\(\s*)?")re"));

    const QList<testsupport::SourceFile> files = testsupport::sourceFiles(srcRoot);
    const QHash<QString, QString> texts = sharedTexts(srcRoot);
    const QHash<QString, QSet<QString>> ofClass = classFiles(files);
    QSet<QString> windowFiles;
    QHash<QString, QSet<QString>> nameFiles; // window name -> the files of its class
    for (auto it = program.windowClasses.cbegin(); it != program.windowClasses.cend(); ++it) {
        const QSet<QString> own = ofClass.value(it.key());
        nameFiles[it.value()] += own;
        windowFiles += own;
    }

    QStringList out;
    const auto fault = [&out](const char *rule, const QString &file, const QString &what) {
        out << QStringLiteral("%1: %2: %3").arg(QString::fromLatin1(rule), file, what);
    };
    for (const auto &f : files) {
        const QString folder = f.path.section(QLatin1Char('/'), 0, 0);
        // Programs apart from the hotel keep their own ways.
        if (folder == QLatin1String("cardlib") || folder == QLatin1String("locktest"))
            continue;

        QStringList errorTexts;
        auto held = heldExceptionText.globalMatch(f.text);
        while (held.hasNext()) {
            const auto h = held.next();
            errorTexts << (h.captured(1).isEmpty() ? h.captured(2) : h.captured(1));
        }
        auto m = message.globalMatch(f.text);
        while (m.hasNext()) {
            const auto call = m.next();
            const qsizetype end = f.text.indexOf(QLatin1Char(';'), call.capturedStart());
            const QString statement = f.text.mid(call.capturedStart(), end - call.capturedStart());
            const QString arguments = statement.mid(statement.indexOf(QLatin1Char('(')));
            const bool namesErrorText = std::any_of(errorTexts.cbegin(), errorTexts.cend(), [&](const QString &v) {
                return arguments.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(v)));
            });
            if (statement.contains(exceptionText) || namesErrorText)
                fault("message", f.path, statement.simplified());
        }

        // The class's own declaration may name SQL in no way either, but a
        // window's header that merely includes a record type is no fault.
        if (windowFiles.contains(f.path)) {
            QString joined = f.text;
            joined.replace(literalJoint, QString());
            auto s = sqlText.globalMatch(joined);
            while (s.hasNext())
                fault("sql", f.path, s.next().captured(0).mid(1).chopped(1).simplified());
            auto c = sqlCall.globalMatch(f.text);
            while (c.hasNext()) {
                const auto call = c.next();
                fault("sql", f.path, firstLine(f.text.mid(call.capturedStart())));
            }
        }

        if (f.path != QLatin1String("platform/texts.h")) {
            auto l = literal.globalMatch(f.text);
            while (l.hasNext()) {
                const QString value = l.next().captured(1);
                if (texts.contains(value))
                    fault("text", f.path, QStringLiteral("\"%1\" is platform::texts::%2").arg(value, texts.value(value)));
            }
        }

        if (folder != QLatin1String("handoffs")) {
            for (const QString &name : testsupport::windowNamesCalled(f.text))
                if (nameFiles.contains(name) && !nameFiles.value(name).contains(f.path))
                    fault("name", f.path, name);
        }

        if (!f.path.startsWith(QLatin1String("platform/controls."))) {
            auto b = builder.globalMatch(f.text);
            while (b.hasNext()) {
                const auto def = b.next();
                const qsizetype close = f.text.indexOf(QLatin1String("\n}"), def.capturedEnd());
                const QString body = f.text.mid(def.capturedEnd(), close - def.capturedEnd());
                const bool composes =
                    body.count(makesWidget) == body.count(makesHolder) && body.contains(loop);
                if (body.contains(makesWidget) && !composes)
                    fault("builder", f.path, def.captured(1));
            }
        }
    }
    return out;
}

// The faults found that are not known, and the known ones no longer found.
QStringList newAndMended(const QStringList &found, const QStringList &known)
{
    QStringList rest = known;
    QStringList out;
    for (const QString &f : found) {
        if (!rest.removeOne(f))
            out << QStringLiteral("new: ") + f;
    }
    for (const QString &k : rest)
        out << QStringLiteral("mended, strike off Known: ") + k;
    return out;
}

QString demangled(const std::type_info &type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
    return QString::fromLatin1(status == 0 ? name.get() : type.name());
}

class Conventions : public testsupport::HotelTest {};

TEST_F(Conventions, TheSourcesFollowThemBeyondTheKnownPlaces)
{
    testsupport::registerEverything();
    Program program;
    for (const QString &name : platform::windows().names()) {
        QWidget *w = platform::windows().get(name);
        ASSERT_TRUE(w) << name.toStdString();
        program.windowClasses.insert(demangled(typeid(*w)).section(QStringLiteral("::"), -1), name);
    }
    ASSERT_GE(program.windowClasses.size(), 15);
    const QStringList found = conventionFaults(QStringLiteral(CORVANTIS_SOURCE_DIR "/src"), program);
    EXPECT_EQ(newAndMended(found, Known), QStringList());
}

void plant(const QDir &root, const QString &file, const QString &text)
{
    root.mkpath(QFileInfo(root.filePath(file)).path());
    QFile f(root.filePath(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

TEST(ConventionsPlanted, EachRuleNamesItsFault)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    plant(root, QStringLiteral("platform/texts.h"),
          QStringLiteral("inline const QString Pesan = QStringLiteral(\"Pesan\");\n"
                         "inline const QString Saved = QStringLiteral(\"Data Sudah \"\n    \"disimpan\");\n"));
    plant(root, QStringLiteral("platform/controls.cpp"),
          QStringLiteral("QLabel *label(QWidget *parent)\n{\n    return new QLabel(parent);\n}\n"));
    plant(root, QStringLiteral("handoffs/windows.h"),
          QStringLiteral("inline const QString isipos = QStringLiteral(\"isipos\");\n"));
    plant(root, QStringLiteral("setup/isipos.h"), QStringLiteral("class isipos : public QWidget {};\n"));
    plant(root, QStringLiteral("setup/isipos.cpp"),
          QStringLiteral("void isipos::save()\n{\n"
                         "    // platform::critical(e.what()) in a comment is no fault\n"
                         "    try { x(); } catch (const platform::DbError &e) {\n"
                         "        platform::critical(QString::fromUtf8(e.what()), Pesan, this);\n"
                         "    }\n"
                         "    platform::execSql(db, QStringLiteral(\"DELETE FROM pos WHERE kode = ?\"), {k});\n"
                         "    platform::information(QStringLiteral(\"Data Sudah disimpan\"));\n"
                         "    windows().show(QStringLiteral(\"isipos\"));\n"
                         "}\n"
                         "QLineEdit *box(QWidget *parent)\n{\n    return new QLineEdit(parent);\n}\n"
                         // A group of platform controls composed in a loop is the window's own;
                         // a bare frame, or a loop making controls itself, is not.
                         "QGroupBox *group(QWidget *parent, const QStringList &names)\n{\n"
                         "    auto *g = new QGroupBox(parent);\n    auto *row = new QHBoxLayout(g);\n"
                         "    for (const QString &n : names)\n        row->addWidget(check(g, n));\n"
                         "    return g;\n}\n"
                         "QGroupBox *around(QWidget *parent)\n{\n"
                         "    auto *g = new QGroupBox(parent);\n    new QVBoxLayout(g);\n    return g;\n}\n"
                         "QGroupBox *ticks(QWidget *parent, const QStringList &names)\n{\n"
                         "    auto *g = new QGroupBox(parent);\n"
                         "    for (const QString &n : names)\n        new QCheckBox(n, g);\n    return g;\n}\n"));
    plant(root, QStringLiteral("setup/revenue.cpp"),
          QStringLiteral("void f()\n{\n"
                         "    platform::execSql(db, QStringLiteral(\"DELETE FROM pos WHERE kode = ?\"), {k});\n"
                         "    platform::windows().reload(QStringLiteral(\"isipos\"));\n"
                         "    platform::warning(QStringLiteral(\"Pesan tidak terkirim\"), QStringLiteral(\"Pesan\"));\n"
                         "    qWarning(\"%s\", e.what());\n"
                         "}\n"
                         "QLineEdit *fieldOf(QWidget *w)\n{\n    return w->findChild<QLineEdit *>();\n}\n"));
    Program program;
    program.windowClasses.insert(QStringLiteral("isipos"), QStringLiteral("isipos"));
    EXPECT_EQ(conventionFaults(dir.path(), program),
              (QStringList{
                  QStringLiteral("message: setup/isipos.cpp: platform::critical(QString::fromUtf8(e.what()), Pesan, this)"),
                  QStringLiteral("sql: setup/isipos.cpp: DELETE FROM pos WHERE kode = ?"),
                  QStringLiteral("sql: setup/isipos.cpp: platform::execSql(db, QStringLiteral(\"DELETE FROM pos WHERE "
                                 "kode = ?\"), {k});"),
                  QStringLiteral("text: setup/isipos.cpp: \"Data Sudah disimpan\" is platform::texts::Saved"),
                  QStringLiteral("builder: setup/isipos.cpp: box"),
                  QStringLiteral("builder: setup/isipos.cpp: around"),
                  QStringLiteral("builder: setup/isipos.cpp: ticks"),
                  QStringLiteral("text: setup/revenue.cpp: \"Pesan\" is platform::texts::Pesan"),
                  QStringLiteral("name: setup/revenue.cpp: isipos"),
              }));

    // A known place passes; a new one, and a known one no longer found, do not.
    const QStringList known = {QStringLiteral("name: a.cpp: x"), QStringLiteral("name: b.cpp: y")};
    EXPECT_EQ(newAndMended({QStringLiteral("name: a.cpp: x"), QStringLiteral("name: b.cpp: y")}, known), QStringList());
    EXPECT_EQ(newAndMended({QStringLiteral("name: a.cpp: x"), QStringLiteral("name: a.cpp: x")}, known),
              (QStringList{QStringLiteral("new: name: a.cpp: x"), QStringLiteral("mended, strike off Known: name: b.cpp: y")}));
}

TEST(ConventionsPlanted, ADodgedRuleIsFoundAllTheSame)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    plant(root, QStringLiteral("platform/texts.h"), QStringLiteral("inline const QString Pesan = QStringLiteral(\"Pesan\");\n"));
    plant(root, QStringLiteral("handoffs/windows.h"),
          QStringLiteral("inline const QString isipos = QStringLiteral(\"isipos\");\n"));
    plant(root, QStringLiteral("setup/isipos.h"), QStringLiteral("class isipos : public QWidget {};\n"));
    plant(root, QStringLiteral("setup/isipos.cpp"),
          QStringLiteral("void isipos::save()\n{\n"
                         "    try { x(); } catch (const platform::DbError &e) {\n"
                         "        const QString why = QString::fromUtf8(e.what());\n"
                         "        platform::critical(why, title, this);\n"
                         "        QString cause(e.what());\n"
                         "        platform::warning(QStringLiteral(\"Gagal: \") + cause);\n"
                         "        const QString logged = QString::fromUtf8(e.what());\n"
                         "        qWarning(\"%s\", qPrintable(logged));\n"
                         "    }\n"
                         "    platform::scalar(db, QStringLiteral(\"SELECT nama \") + QStringLiteral(\"FROM pos\"));\n"
                         "    platform::scalar(db, \"DELETE \"\n        \"FROM pos\");\n"
                         "}\n"));
    plant(root, QStringLiteral("setup/revenue.cpp"),
          QStringLiteral("const QString Entry = QStringLiteral(\"isipos\");\n"
                         "void f()\n{\n"
                         "    const QString name = QStringLiteral(\"nosuchwindow\");\n"
                         "    platform::windows().reload(Entry);\n"
                         "    platform::windows().show(name, value);\n"
                         "    platform::windows().show(handoffs::windows::isipos);\n"
                         "}\n"));
    Program program;
    program.windowClasses.insert(QStringLiteral("isipos"), QStringLiteral("isipos"));
    EXPECT_EQ(conventionFaults(dir.path(), program),
              (QStringList{
                  QStringLiteral("message: setup/isipos.cpp: platform::critical(why, title, this)"),
                  QStringLiteral("message: setup/isipos.cpp: platform::warning(QStringLiteral(\"Gagal: \") + cause)"),
                  QStringLiteral("sql: setup/isipos.cpp: SELECT nama FROM pos"),
                  QStringLiteral("sql: setup/isipos.cpp: DELETE FROM pos"),
                  QStringLiteral("name: setup/revenue.cpp: isipos"),
              }));
    EXPECT_EQ(testsupport::literalNames(dir.path()),
              (QList<QPair<QString, QString>>{{QStringLiteral("isipos"), QStringLiteral("setup/revenue.cpp")},
                                              {QStringLiteral("nosuchwindow"), QStringLiteral("setup/revenue.cpp")}}));
}

} // namespace
