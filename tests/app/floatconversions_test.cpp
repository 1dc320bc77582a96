// A floating value read from a file or typed by a clerk becomes a whole
// number only through platform/wholenumber.h, which checks the range
// before converting: a plain cast or an integer-returning rounding of 1e300,
// an infinity or NaN is undefined (Qt's own conversion of a double variant
// to an int is such a cast). Read from the sources like the other
// conventions.

#include "app/sourcescan.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Files whose integer roundings take only the program's own geometry
// (font metrics, the paper at a bounded zoom, a whole number of twips),
// never a stored or typed value.
const QStringList OwnGeometry = {
    QStringLiteral("platform/reportfitting.cpp"),
    QStringLiteral("platform/reportpreview.cpp"),
    QStringLiteral("platform/twips.cpp"),
};

// Each unchecked conversion: "file:line: text".
QStringList uncheckedConversions(const QString &root)
{
    static const QRegularExpression rounding(QStringLiteral(R"re(\b(?:qRound|qRound64|qFloor|qCeil|l?lround|l?lrint)\s*\()re"));
    // The settings' nilai column is a DOUBLE: Qt converts its variant to an
    // int by a plain cast.
    static const QRegularExpression storedDouble(
        QStringLiteral(R"re(\bnilai\s*\.\s*to(?:Int|UInt|LongLong|ULongLong)\s*\()re"));
    static const QRegularExpression castOfDouble(QStringLiteral(
        R"re(\b(?:int|uint|long|short|qint64|qint32|qint16|quint16|quint32|quint64|qlonglong|std::u?int\d+_t|)re"
        R"re(static_cast<[^>]+>)\s*\([^;]*\b(?:toDouble|leadingNumber)\s*\()re"));
    // A whole-number test by a round trip through an integer converts first.
    static const QRegularExpression roundTrip(
        QStringLiteral(R"re(\bdouble\s*\(\s*(?:int|long|qint64|qint32|qlonglong|std::int64_t)\s*\()re"));
    QStringList found;
    for (const testsupport::SourceFile &f : testsupport::sourceFiles(root)) {
        if (f.path == QLatin1String("platform/wholenumber.h"))
            continue;
        const QStringList lines = f.text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            if ((line.contains(rounding) && !OwnGeometry.contains(f.path)) || line.contains(storedDouble) ||
                line.contains(castOfDouble) || line.contains(roundTrip))
                found << QStringLiteral("%1:%2: %3").arg(f.path).arg(i + 1).arg(line.trimmed());
        }
    }
    return found;
}

TEST(FloatConversions, EveryWholeNumberOfAFloatingValueIsCheckedFirst)
{
    EXPECT_EQ(uncheckedConversions(QStringLiteral(CORVANTIS_SOURCE_DIR "/src")), QStringList());
}

TEST(FloatConversions, EachUncheckedFormIsFound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("setup")));
    QFile f(dir.filePath(QStringLiteral("setup/planted.cpp")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
    f.write("int a = qRound(room.left);\n"
            "QString p = QString::number(std::llround(port->nilai.toDouble()));\n"
            "int b = int(std::lround(n));\n"
            "settings.lastLine = row->nilai.toInt();\n"
            "out.persons += int(leadingNumber(text));\n"
            "const qint64 c = static_cast<qint64>(value.toDouble());\n"
            "if (value != double(qint64(value)))\n"
            "// qRound(x) in a comment is no conversion\n"
            "const auto d = platform::roundedInt(value.toDouble());\n");
    f.close();
    const QStringList found = uncheckedConversions(dir.path());
    ASSERT_EQ(found.size(), 7) << found.join(QLatin1Char('\n')).toStdString();
    for (int line = 1; line <= 7; ++line)
        EXPECT_TRUE(found.at(line - 1).startsWith(QStringLiteral("setup/planted.cpp:%1:").arg(line)));
}

} // namespace
