// Writes a large hotel for benchmarks and trials:
//   corvantis-benchgen SAMPLE.db TARGET.db [--rooms N] [--reservations N] ...
#include "bench/generator.h"

#include <QCoreApplication>
#include <QTextStream>

// Turns the command line into one generateHotel call, reporting errors on stderr and exiting with
// 2 for unusable arguments, 1 when generation fails and 0 on success.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        err << "usage: corvantis-benchgen SAMPLE.db TARGET.db [--rooms N] [--reservations N] [--reservation-history N]"
               " [--in-house N] [--stay-history N] [--folio-line-history N] [--seed N] ...\n";
        return 2;
    }
    bench::HotelSize size;
    QString error;
    // The two paths come first, so options start at index 2; parsing them before generating means
    // a mistyped option leaves the target untouched.
    if (!bench::parseSize(args.mid(2), size, error)) {
        err << error << "\n";
        return 2;
    }
    error = bench::generateHotel(args.at(0), args.at(1), size);
    if (!error.isEmpty()) {
        err << error << "\n";
        return 1;
    }
    return 0;
}
