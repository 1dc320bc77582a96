// A read that fails says it could not show the data, never that nothing was
// saved: a number's preview read (the next document number a window shows)
// runs under platform::guardedRead, not platform::guarded, whose busy text
// tells the clerk nothing was saved. A read that runs after a save (what a
// window reads, shows or prints once it has told the clerk the save is done,
// the lists it reloads then, and the print of the document a save has just
// made) runs under platform::guardedRead, or under
// platform::guardedReadAfterSave, which says the save stands: a clerk told
// "nothing saved" after a saved payment posts it twice.

#include "app/sourcescan.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

const QString SourceRoot = QStringLiteral(CORVANTIS_SOURCE_DIR "/src");

// The routines that only read, which a window must never run under guarded().
const QStringList ReadOnly = {QStringLiteral("NextDocumentNumber")};

// The prints of the document a save has just made, offered by a button the
// save enables (or asked for at once): each runs under guardedReadAfterSave.
const QStringList PrintsOfWhatWasSaved = {QStringLiteral("cashReceipt"), QStringLiteral("pettyCashVoucher"),
                                          QStringLiteral("depositReceipt")};

// What a window tells the clerk once a save is done, in the first argument
// of its notice or in the text the file gives the constant named there.
const QRegularExpression SavedWords(
    QStringLiteral(R"((?:[Ss]aved|\.success|disimpan|di simpan|[Bb]erhasil|sudah di [Uu]pdate))"));

// Where the first notice of `text` that tells a save ends; -1 when none.
qsizetype savedNoticeEnd(const QString &text, const QString &fileText)
{
    static const QRegularExpression notice(QStringLiteral(R"(\b(?:notice|information)\s*\(\s*([^,;]*),)"));
    static const QRegularExpression constant(QStringLiteral(R"(^(?:\w+::)*(\w+)$)"));
    auto m = notice.globalMatch(text);
    while (m.hasNext()) {
        const auto hit = m.next();
        const QString argument = hit.captured(1).trimmed();
        bool saved = argument.contains(SavedWords);
        if (const auto name = constant.match(argument); !saved && name.hasMatch()) {
            const auto held = QRegularExpression(QStringLiteral(R"re(\b%1\s*=\s*QStringLiteral\("([^"]*)"\))re")
                                                     .arg(name.captured(1)))
                                  .match(fileText);
            saved = held.hasMatch() && held.captured(1).contains(SavedWords);
        }
        if (saved)
            return hit.capturedEnd();
    }
    return -1;
}

// The text of the call whose opening parenthesis is at `open`.
QString callText(const QString &text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('('))
            ++depth;
        else if (text.at(i) == QLatin1Char(')') && --depth == 0)
            return text.mid(open, i - open + 1);
    }
    return text.mid(open);
}

int lineAt(const QString &text, qsizetype at)
{
    return int(text.left(at).count(QLatin1Char('\n'))) + 1;
}

// A member function defined in a file: "Type Class::name(...) {".
struct Member {
    QString owner; // the class
    QString name;
    qsizetype bodyAt = -1; // where the body starts in the file's text
    QString body;
};

QHash<QString, Member> membersOf(const QString &text)
{
    static const QRegularExpression defined(QStringLiteral(
        R"re((?:^|\n)[A-Za-z_][\w:<>,*& ]*[\s*&](\w+)::(\w+)\s*\(((?:[^;{}()]|\([^()]*\))*)\)\s*(?:const\s*)?\{)re"));
    QHash<QString, Member> out;
    auto m = defined.globalMatch(text);
    while (m.hasNext()) {
        const auto hit = m.next();
        const qsizetype open = hit.capturedEnd() - 1;
        out.insert(hit.captured(2), {hit.captured(1), hit.captured(2), open + 1, testsupport::bracedBody(text, open)});
    }
    return out;
}

// The text without the calls of guardedRead() and guardedReadAfterSave().
QString withoutReadGuards(QString text)
{
    static const QRegularExpression read(QStringLiteral(R"(\bguardedRead(?:AfterSave)?\s*\()"));
    for (auto m = read.match(text); m.hasMatch(); m = read.match(text, m.capturedStart())) {
        const qsizetype open = m.capturedEnd() - 1;
        text.remove(m.capturedStart(), open + callText(text, open).size() - m.capturedStart());
    }
    return text;
}

// "file:line: routine" for every read-only routine run under guarded(): in
// the call's own text, or in a function of its file it calls from there
// (and they call), as "file:line: routine in function".
QStringList readsUnderGuarded(const QList<testsupport::SourceFile> &files)
{
    static const QRegularExpression guarded(QStringLiteral(R"(\bguarded\s*\()"));
    static const QRegularExpression called(QStringLiteral(R"((?<![\w.>:])(\w+)\s*\()"));
    QStringList out;
    for (const testsupport::SourceFile &f : files) {
        const QHash<QString, Member> members =
            f.path.endsWith(QLatin1String(".cpp")) ? membersOf(f.text) : QHash<QString, Member>();
        auto m = guarded.globalMatch(f.text);
        while (m.hasNext()) {
            const auto hit = m.next();
            const QString where = QStringLiteral("%1:%2: ").arg(f.path).arg(lineAt(f.text, hit.capturedStart()));
            // The call's text, then each function of the file it runs; what
            // those run under a read's own guard is no read under guarded().
            QList<QPair<QString, QString>> parts = {{QString(), callText(f.text, hit.capturedEnd() - 1)}};
            QSet<QString> seen;
            for (int i = 0; i < parts.size(); ++i) {
                const auto [function, text] = parts.at(i);
                for (const QString &name : ReadOnly)
                    if (text.contains(QRegularExpression(QStringLiteral("\\b%1\\s*\\(").arg(name))))
                        out << where + name + (function.isEmpty() ? QString() : QStringLiteral(" in ") + function);
                auto c = called.globalMatch(text);
                while (c.hasNext()) {
                    const QString name = c.next().captured(1);
                    if (seen.contains(name) || !members.contains(name))
                        continue;
                    seen.insert(name);
                    parts.append({name, withoutReadGuards(members.value(name).body)});
                }
            }
        }
    }
    out.removeDuplicates();
    return out;
}

// The class of the window a registry name stands for, as a reload names it
// (`datatamu::Name`, `handoffs::windows::datatamu`, or a constant of the
// file that holds one of these); empty when it cannot be told.
QString windowClass(const QString &expr, const QString &fileText, const QList<testsupport::SourceFile> &files,
                    int depth = 0)
{
    static const QRegularExpression ownName(QStringLiteral(R"(^(?:\w+::)*(\w+)::Name$)"));
    static const QRegularExpression registryName(QStringLiteral(R"(^(?:handoffs::)?windows::(\w+)$)"));
    static const QRegularExpression constant(QStringLiteral(R"(^(\w+)$)"));
    const QString e = expr.trimmed();
    if (const auto m = ownName.match(e); m.hasMatch())
        return m.captured(1);
    if (const auto m = registryName.match(e); m.hasMatch()) {
        QString literal;
        for (const testsupport::SourceFile &f : files)
            if (f.path == QLatin1String("handoffs/windows.h"))
                literal = QRegularExpression(QStringLiteral(R"re(\b%1\s*=\s*QStringLiteral\("([^"]*)"\))re")
                                                 .arg(m.captured(1)))
                              .match(f.text)
                              .captured(1);
        if (literal.isEmpty())
            return {};
        const QRegularExpression named(
            QStringLiteral(R"re(\bName\s*=\s*QStringLiteral\("%1"\))re").arg(QRegularExpression::escape(literal)));
        static const QRegularExpression declared(QStringLiteral(R"(\bclass\s+(\w+))"));
        for (const testsupport::SourceFile &f : files) {
            const auto at = named.match(f.text);
            if (!f.path.endsWith(QLatin1String(".h")) || !at.hasMatch())
                continue;
            QString owner;
            auto c = declared.globalMatch(f.text.left(at.capturedStart()));
            while (c.hasNext())
                owner = c.next().captured(1);
            return owner;
        }
        return {};
    }
    if (const auto m = constant.match(e); m.hasMatch() && depth < 3) {
        const auto held =
            QRegularExpression(QStringLiteral(R"(\b%1\s*=\s*([^;{}]+);)").arg(m.captured(1))).match(fileText);
        if (held.hasMatch())
            return windowClass(held.captured(1), fileText, files, depth + 1);
    }
    return {};
}

// "file:line: after the save in Function" for every guarded() that runs
// after a window has told a save: in the rest of the function that says it,
// in the functions of its own file it calls from there (and they call), and
// in the list read (isi_data) of each window it reloads from there, as the
// registry's reload runs it. A guarded() that hands a routine the clerk as
// actor is a save of its own (logic takes the actor only to write in the
// clerk's name), and stays.
QStringList guardedAfterASave(const QList<testsupport::SourceFile> &files)
{
    static const QRegularExpression guarded(QStringLiteral(R"(\bguarded\s*\()"));
    static const QRegularExpression called(QStringLiteral(R"((?<![\w.>:])(\w+)\s*\()"));
    static const QRegularExpression reloaded(QStringLiteral(R"(\breload\s*\(\s*([\w:]+)\s*\))"));
    static const QRegularExpression actor(QStringLiteral(R"(\bactor\b)"));
    QList<QHash<QString, Member>> members;
    for (const testsupport::SourceFile &f : files)
        members << (f.path.endsWith(QLatin1String(".cpp")) ? membersOf(f.text) : QHash<QString, Member>());
    // The file that defines a window's list read, by its class.
    const auto listReadOf = [&](const QString &owner) -> qsizetype {
        for (qsizetype i = 0; i < files.size(); ++i)
            if (members.at(i).contains(QStringLiteral("isi_data")) &&
                members.at(i).value(QStringLiteral("isi_data")).owner == owner)
                return i;
        return -1;
    };
    QStringList out;
    for (qsizetype fi = 0; fi < files.size(); ++fi) {
        const testsupport::SourceFile &f = files.at(fi);
        for (const Member &saver : members.at(fi)) {
            const qsizetype told = savedNoticeEnd(saver.body, f.text);
            if (told < 0)
                continue;
            // What runs after the notice: the rest of the body, then each
            // function it calls and each list it reloads, and so on.
            struct Part {
                qsizetype file;
                qsizetype at;
                QString text;
            };
            QList<Part> after = {{fi, saver.bodyAt + told, saver.body.mid(told)}};
            QSet<QString> seen = {f.path + QLatin1Char(':') + saver.name};
            for (int i = 0; i < after.size(); ++i) {
                const Part part = after.at(i);
                const testsupport::SourceFile &in = files.at(part.file);
                auto g = guarded.globalMatch(part.text);
                while (g.hasNext()) {
                    const auto hit = g.next();
                    if (callText(part.text, hit.capturedEnd() - 1).contains(actor))
                        continue;
                    out << QStringLiteral("%1:%2: after the save in %3")
                               .arg(in.path)
                               .arg(lineAt(in.text, part.at + hit.capturedStart()))
                               .arg(saver.name);
                }
                const auto follow = [&](qsizetype file, const QString &name) {
                    const QString key = files.at(file).path + QLatin1Char(':') + name;
                    if (seen.contains(key) || !members.at(file).contains(name))
                        return;
                    seen.insert(key);
                    const Member &m = members.at(file).value(name);
                    after.append({file, m.bodyAt, m.body});
                };
                auto c = called.globalMatch(part.text);
                while (c.hasNext())
                    follow(part.file, c.next().captured(1));
                auto r = reloaded.globalMatch(part.text);
                while (r.hasNext()) {
                    const qsizetype list = listReadOf(windowClass(r.next().captured(1), in.text, files));
                    if (list >= 0)
                        follow(list, QStringLiteral("isi_data"));
                }
            }
        }
    }
    out.removeDuplicates();
    return out;
}

// "file:line: routine" for every call of a print of what was saved that
// does not run under guardedReadAfterSave (its declaration and definition
// are no calls).
QStringList printsNotReadAfterSave(const QList<testsupport::SourceFile> &files)
{
    static const QRegularExpression afterSave(QStringLiteral(R"(\bguardedReadAfterSave\s*\()"));
    QStringList out;
    for (const testsupport::SourceFile &f : files) {
        QList<QPair<qsizetype, qsizetype>> covered;
        auto a = afterSave.globalMatch(f.text);
        while (a.hasNext()) {
            const auto hit = a.next();
            covered.append({hit.capturedStart(), hit.capturedStart() + callText(f.text, hit.capturedEnd() - 1).size()});
        }
        for (const QString &name : PrintsOfWhatWasSaved) {
            auto m = QRegularExpression(QStringLiteral(R"((?:\w+::)*\b%1\s*\()").arg(name)).globalMatch(f.text);
            while (m.hasNext()) {
                const auto hit = m.next();
                qsizetype before = hit.capturedStart() - 1;
                while (before >= 0 && f.text.at(before).isSpace())
                    --before;
                const QChar c = before >= 0 ? f.text.at(before) : QChar();
                if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('>') || c == QLatin1Char('&') ||
                    c == QLatin1Char('*'))
                    continue; // a type before it: declared or defined here
                const qsizetype at = hit.capturedStart();
                if (std::any_of(covered.begin(), covered.end(),
                                [at](const auto &span) { return at > span.first && at < span.second; }))
                    continue;
                out << QStringLiteral("%1:%2: %3").arg(f.path).arg(lineAt(f.text, at)).arg(name);
            }
        }
    }
    return out;
}

class ReadFailures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { files = new QList<testsupport::SourceFile>(testsupport::sourceFiles(SourceRoot)); }
    static void TearDownTestSuite()
    {
        delete files;
        files = nullptr;
    }
    static QList<testsupport::SourceFile> *files;
};
QList<testsupport::SourceFile> *ReadFailures::files = nullptr;

TEST_F(ReadFailures, NoReadRunsWhereItsFailureWouldSayNothingWasSaved)
{
    ASSERT_GT(files->size(), 100);
    EXPECT_EQ(readsUnderGuarded(*files).join(QLatin1Char('\n')).toStdString(), std::string());
}

TEST_F(ReadFailures, APlantedReadUnderGuardedIsFound)
{
    const QList<testsupport::SourceFile> planted = {
        {QStringLiteral("cashier/a.cpp"),
         QStringLiteral("void a::clear()\n{\n    platform::guarded(this, [this] {\n        "
                        "txtnomor->setText(core::NextDocumentNumber(core::hotelDb(), core::DocPrefix::BL));\n    });\n}\n")},
        {QStringLiteral("cashier/b.cpp"),
         QStringLiteral("void b::clear()\n{\n    platform::guardedRead(this, [this] { "
                        "txtnomor->setText(core::NextDocumentNumber(db, core::DocPrefix::BL)); });\n"
                        "    platform::guarded(this, [this] { save(); });\n}\n")},
    };
    EXPECT_EQ(readsUnderGuarded(planted), QStringList{QStringLiteral("cashier/a.cpp:3: NextDocumentNumber")});

    // Through the functions of its file the guarded call runs.
    const QList<testsupport::SourceFile> called = {
        {QStringLiteral("cashier/c.cpp"),
         QStringLiteral("void c::load()\n{\n    platform::guarded(this, [this] { newEntry(); });\n}\n\n"
                        "void c::newEntry()\n{\n    clearBoxes();\n    propose();\n}\n\n"
                        "void c::propose()\n{\n    txtnomor->setText(core::NextDocumentNumber(db, core::DocPrefix::KS));\n}\n\n"
                        "void c::clearBoxes()\n{\n    Text1->clear();\n}\n\n"
                        "void c::fresh()\n{\n    platform::guardedRead(this, [this] { newEntry(); });\n}\n\n"
                        "void c::save()\n{\n    write();\n    platform::guardedReadAfterSave(this, [this] { propose(); });\n}\n\n"
                        "void c::saveClicked()\n{\n    platform::guarded(this, [this] { save(); });\n}\n")},
    };
    EXPECT_EQ(readsUnderGuarded(called), QStringList{QStringLiteral("cashier/c.cpp:3: NextDocumentNumber in propose")});
}

// Every read after a saved notice, in the windows as they are: none under
// guarded(); every print of a saved document under guardedReadAfterSave.
TEST_F(ReadFailures, EveryReadAfterASaveSaysTheSaveStands)
{
    ASSERT_GT(files->size(), 100);
    EXPECT_EQ(guardedAfterASave(*files).join(QLatin1Char('\n')).toStdString(), std::string());
    EXPECT_EQ(printsNotReadAfterSave(*files).join(QLatin1Char('\n')).toStdString(), std::string());
    // The scan sees the windows it is about: each of them tells a save.
    QStringList telling;
    for (const testsupport::SourceFile &f : *files)
        if (f.path.endsWith(QLatin1String(".cpp")) && savedNoticeEnd(f.text, f.text) >= 0)
            telling << f.path;
    for (const char *window : {"cashier/tagihan.cpp", "cashier/transkas.cpp", "cashier/isideposito.cpp",
                               "frontoffice/isireservasi.cpp"})
        EXPECT_TRUE(telling.contains(QString::fromLatin1(window))) << window;
}

// A new place that reads after a save under guarded(), directly or through
// a function of its file, and a print of a saved document outside
// guardedReadAfterSave, are found; the same reads done right are not.
TEST_F(ReadFailures, APlantedReadAfterASaveUnderGuardedIsFound)
{
    const QList<testsupport::SourceFile> planted = {
        {QStringLiteral("cashier/a.cpp"),
         QStringLiteral("void a::save()\n{\n    post();\n    platform::notice(platform::texts::Saved, QString(), this);\n"
                        "    readBack();\n    platform::guarded(this, [this] { show(read(db)); });\n}\n\n"
                        "void a::readBack()\n{\n    platform::guarded(this, [this] { m_row = find(db); });\n}\n\n"
                        "void a::other()\n{\n    platform::guarded(this, [this] { save(); });\n}\n\n"
                        "void a::add()\n{\n    platform::notice(SavedText, QString(), this);\n    platform::guarded(this, "
                        "[&] { t = records::RecalculateDailyRate(db, lines, LoginState::instance().actor()); });\n}\n")},
        {QStringLiteral("cashier/b.cpp"),
         QStringLiteral("void b::post()\n{\n    if (!platform::guarded(this, [&] { r = PostFolioEntry(db, e); }))\n"
                        "        return;\n    platform::notice(PostingSavedText, QString(), this);\n"
                        "    printReceipt(r.nobill);\n}\n\n"
                        "bool b::printReceipt(const QString &nobill)\n{\n    return platform::guardedReadAfterSave(this, "
                        "[&] { cashReceipt(db, nobill, c)->preview(); });\n}\n")},
        {QStringLiteral("cashier/c.cpp"),
         QStringLiteral("std::optional<platform::Report> cashReceipt(const QSqlDatabase &db, const QString &nobill,\n"
                        "                                            const ReceiptCaptions &c);\n"
                        "void c::print()\n{\n    platform::guarded(this, [this] {\n        auto r = "
                        "pettyCashVoucher(db, m_nobill, captions);\n    });\n}\n")},
    };
    EXPECT_EQ(guardedAfterASave(planted), (QStringList{QStringLiteral("cashier/a.cpp:6: after the save in save"),
                                                        QStringLiteral("cashier/a.cpp:11: after the save in save")}));
    EXPECT_EQ(printsNotReadAfterSave(planted), QStringList{QStringLiteral("cashier/c.cpp:6: pettyCashVoucher")});
}

// A list another window reloads after its save reads under guardedRead: a
// new list read under guarded() is found through the reload, whether the
// reload names the window or a constant of the file that holds its name.
TEST_F(ReadFailures, APlantedListReadUnderGuardedReloadedAfterASaveIsFound)
{
    const QList<testsupport::SourceFile> planted = {
        {QStringLiteral("frontoffice/extend.cpp"),
         QStringLiteral("const QString &Guests = datatamu::Name;\n\nvoid extend::save()\n{\n"
                        "    platform::notice(platform::texts::Saved, QString(), this);\n"
                        "    platform::windows().reload(Guests);\n}\n")},
        {QStringLiteral("frontoffice/datatamu.h"),
         QStringLiteral("class datatamu : public platform::Form {\n    inline static const QString Name = "
                        "QStringLiteral(\"datatamu\");\n};\n")},
        {QStringLiteral("frontoffice/datatamu.cpp"),
         QStringLiteral("void datatamu::isi_data()\n{\n    reloadWith();\n}\n\nvoid datatamu::reloadWith()\n{\n"
                        "    platform::guarded(this, [&] { show(read(db)); });\n}\n")},
        {QStringLiteral("frontoffice/other.cpp"),
         QStringLiteral("void other::isi_data()\n{\n    platform::guarded(this, [&] { show(read(db)); });\n}\n")},
    };
    EXPECT_EQ(guardedAfterASave(planted), QStringList{QStringLiteral("frontoffice/datatamu.cpp:8: after the save in save")});
}

} // namespace
