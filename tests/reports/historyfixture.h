/*
 * Tests seed three history tables through overloads of add(), each of which turns one small struct
 * into one INSERT, with shorthand functions for the commonest fields. Lines and stays meet through
 * the guest number: both derive the folio as "TG-" plus notamu, so a Line belongs to every Stay
 * added with the same number, in whatever order they go in. On the checking side, a report is
 * flattened to text and compared with another report, or with rows built by plain in-memory code.
 */
#pragma once

// A hotel with history rows for the history reports: folio lines, checked-
// out stays and archived reservations, written straight into the history
// tables; the report catalogue's windows registered; previews recorded.

#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/money.h"
#include "platform/queries.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "platform/windowregistry.h"
#include "records/reportframe.h"
#include "reports/registration.h"
#include "support/fixture.h"
#include "support/placed.h"

#include <QPushButton>
#include <QStringList>
#include <QVariant>

namespace testsupport {

class HistoryTest : public HotelTest {
protected:
    // A derived fixture with a SetUp of its own must call this one, or the report windows stay
    // unregistered.
    void SetUp() override
    {
        HotelTest::SetUp();
        reports::registerReportsWindows(platform::windows());
        // An UPDATE adds no row, so the name takes effect only if the hotel's row already exists
        // here.
        platform::execSql(db(), QStringLiteral("UPDATE hotelid SET nama = 'HOTEL UJI'"));
    }

    // A folio-history line; amounts in whole rupiah (the amount 80 %, tax
    // and service 10 % each of the total).
    struct Line {
        // The shorthand line() fills these fields by position, so a new field belongs at the end.
        // The pointers are not owned: a text built at run time must live until add() returns.
        const char *date, *nobill, *dept;
        qint64 total;
        const char *kas = "N";
        // An invalid variant is stored as NULL, which the reports' filter on 'PACK' has to let
        // through explicitly.
        QVariant paket = QVariant();
        const char *notamu = "T1";
        const char *kasir = "07";
        const char *jam = "10:00:00";
        const char *keterangan = "";
    };
    // Amounts are stored in ten-thousandths: a total of 1000 gives jumlah 8,000,000, tax and
    // service 1,000,000 each and TOTAL 10,000,000. saldo is simply twice the total, not a running
    // balance. Text defaults go in as empty strings; a test that needs NULL in such a column
    // updates the row afterwards.
    void add(const Line &l)
    {
        platform::execSql(db(),
                          QStringLiteral("INSERT INTO tagihanhis (tanggal, nobill, notagihan, notamu, dept, keterangan, "
                                         "jumlah, tax, service, TOTAL, saldo, kasir, jam, kas, paket) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {QString::fromLatin1(l.date), QString::fromLatin1(l.nobill),
                           QStringLiteral("TG-") + QString::fromLatin1(l.notamu), QString::fromLatin1(l.notamu),
                           QString::fromLatin1(l.dept), QString::fromLatin1(l.keterangan), l.total * 8000,
                           l.total * 1000, l.total * 1000, l.total * 10000, l.total * 20000,
                           QString::fromLatin1(l.kasir), QString::fromLatin1(l.jam), QString::fromLatin1(l.kas),
                           l.paket.isValid() ? l.paket : QVariant(QMetaType(QMetaType::QString))});
    }
    // Cashier, time and description keep their defaults, so lines added this way tie on time; use
    // add() with a Line to tell them apart.
    void line(const char *date, const char *nobill, const char *dept, qint64 total, const char *kas = "N",
              const QVariant &paket = QVariant(), const char *notamu = "T1")
    {
        add({date, nobill, dept, total, kas, paket, notamu});
    }

    // A checked-out stay; its folio is "TG-" and the stay number.
    struct Stay {
        const char *notamu, *arrival, *departure;
        QString nama;
        QVariant feedback = QVariant();
        const char *idtravel = "", *namatravel = "";
        const char *grup = "";
        // Not worked out from the dates: a stay from 2024-02-27 to 2024-03-01 still stores 2
        // unless told otherwise.
        int lama = 2;
        const char *nokamar = "101";
    };
    // The check-out time is fixed, so stays leaving on one day tie on it. Adding a number twice
    // gives two stays sharing a folio, and a line joined by guest number then appears under both.
    void add(const Stay &s)
    {
        platform::execSql(db(),
                          QStringLiteral("INSERT INTO tamuhis (notamu, nama, tanggal_CI, Tanggal_CO, notagihan, lama, "
                                         "feedback, idtravel, namatravel, kelamin, Grup, nokamar, waktuCO) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'L', ?, ?, '12:00:00')"),
                          {QString::fromLatin1(s.notamu), s.nama, QString::fromLatin1(s.arrival),
                           QString::fromLatin1(s.departure), QStringLiteral("TG-") + QString::fromLatin1(s.notamu),
                           s.lama, s.feedback.isValid() ? s.feedback : QVariant(QMetaType(QMetaType::QString)),
                           QString::fromLatin1(s.idtravel), QString::fromLatin1(s.namatravel),
                           QString::fromLatin1(s.grup), QString::fromLatin1(s.nokamar)});
    }
    void stay(const char *notamu, const char *arrival, const char *departure, const QString &nama,
              const QVariant &feedback = QVariant(), const char *idtravel = "", const char *namatravel = "")
    {
        add(Stay{notamu, arrival, departure, nama, feedback, idtravel, namatravel});
    }

    // An archived reservation.
    struct Reservation {
        const char *norsv, *arrival, *status;
        const char *segmen = "", *kota = "", *warga = "", *namatravel = "", *catatan = "";
        int id = 0; // 0: the next one
    };
    // Departure repeats the arrival, pax is fixed at 2, and the guest's name comes from the
    // number: "R1" gives "Tamu R1". An id of 0 is bound as NULL.
    void add(const Reservation &r)
    {
        platform::execSql(db(),
                          QStringLiteral("INSERT INTO reservasihis (norsv, nama, tanggal_CI, Tanggal_CO, Status, pax, "
                                         "segmen, kota, warga, namatravel, catatan, ID) "
                                         "VALUES (?, ?, ?, ?, ?, 2, ?, ?, ?, ?, ?, ?)"),
                          {QString::fromLatin1(r.norsv), QStringLiteral("Tamu ") + QString::fromLatin1(r.norsv),
                           QString::fromLatin1(r.arrival), QString::fromLatin1(r.arrival),
                           QString::fromLatin1(r.status), QString::fromLatin1(r.segmen), QString::fromLatin1(r.kota),
                           QString::fromLatin1(r.warga), QString::fromLatin1(r.namatravel),
                           QString::fromLatin1(r.catatan),
                           r.id ? QVariant(r.id) : QVariant(QMetaType(QMetaType::Int))});
    }
    void reservation(const char *norsv, const char *arrival, const char *status)
    {
        add(Reservation{norsv, arrival, status});
    }

    // Every placed item of the report as page, control and text, in paint
    // order.
    static QStringList placed(const platform::Report &report)
    {
        QStringList out;
        const platform::ReportPages pages = report.paginate();
        // Positions are not part of the text, so a shifted control goes unnoticed unless it
        // changes page or order. Control and text are filled in by one arg() call, so a percent
        // sign in the control's name cannot swallow the text.
        for (const platform::PlacedItem &i : pages.items)
            out << QStringLiteral("%1 %2 %3").arg(i.page).arg(i.control, i.text);
        return out;
    }

    // The transactions-per-code report's rows as the whole period's lines
    // sorted in memory by code and bill number without regard to case,
    // numbered, each with its cash and room-bill share (a kas of exactly "Y"
    // is cash), grouped by the code's exact text: what the stepped read
    // must print.
    platform::ReportRows transactionRowsInMemory(const QString &from, const QString &to) const
    {
        platform::ReportRows rows;
        // NULL <> 'PACK' is not true in SQL, hence the separate IS NULL. Date and ID settle ties,
        // which keeps the numbering repeatable.
        platform::Sql q(db(), QStringLiteral("SELECT tanggal, nobill, notagihan, dept, keterangan, jumlah, tax, "
                                             "service, TOTAL, kas FROM tagihanhis WHERE tanggal BETWEEN ? AND ? "
                                             "AND (paket <> 'PACK' OR paket IS NULL) "
                                             "ORDER BY dept COLLATE NOCASE, nobill COLLATE NOCASE, tanggal, ID"));
        q.bind(from).bind(to).exec();
        int n = 0;
        while (q.next()) {
            core::ReportWorkRow row;
            // Order matters: the code must stand third, as the grouping below goes by t3, and the
            // empty strings keep the later texts in their places.
            row.texts = {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                         QString(), QString(), QString(), QString(), q.value(9).toString(),
                         platform::storedDateText(q.value(0))};
            const platform::Money total = platform::Money::fromSql(q.value(8));
            // The increment happens here, before n is passed to reportWorkRow(), so the first row
            // is 1 in both.
            row.numbers = {platform::Money::fromWhole(++n), platform::Money::fromSql(q.value(5)),
                           platform::Money::fromSql(q.value(6)), platform::Money::fromSql(q.value(7)), total};
            // A NULL kas reads as an empty text and so is not cash. The room-bill share is the
            // remainder, so the two always add up to the total.
            const platform::Money cash = q.value(9).toString() == QLatin1String("Y") ? total : platform::Money();
            const platform::ReportRow work = core::reportWorkRow(n, row);
            std::vector<QString> names = *work.columnNames();
            names.push_back(QStringLiteral("n6"));
            names.push_back(QStringLiteral("n7"));
            std::vector<QVariant> values;
            // Counts the original columns, since names is already two longer; the values must
            // follow in the same order as the names.
            for (std::size_t c = 0; c < work.columnNames()->size(); ++c)
                values.push_back(work.at(int(c)));
            values.push_back(QVariant::fromValue(cash));
            values.push_back(QVariant::fromValue(total - cash));
            rows.push_back(platform::ReportRow(platform::ReportRow::columns(std::move(names)), std::move(values)));
        }
        // Numbers are given before grouping and may skip within a group: FB/B1, fb/B2, FB/B3 are
        // numbered 1, 2, 3, so FB holds 1 and 3 and fb holds 2.
        return records::groupRows(std::move(rows), {QStringLiteral("t3")});
    }

    // The one button of the window shown besides `exit`, or null.
    static QPushButton *onlyShown(QWidget *window, QPushButton *exit)
    {
        // isHidden() looks at the button's own state, so buttons count even while the window
        // itself is not on screen. Nested buttons are searched too.
        QPushButton *only = nullptr;
        int count = 0;
        for (QPushButton *b : window->findChildren<QPushButton *>())
            if (b != exit && !b->isHidden() && b->text() == QLatin1String("Tampilkan")) {
                only = b;
                ++count;
            }
        // Several matches give null just as none does, so a test never presses an arbitrary one.
        return count == 1 ? only : nullptr;
    }

    int workRows() const
    {
        // COUNT(*) yields one row even for an empty table, so next() needs no check.
        platform::Sql q(db(), QStringLiteral("SELECT COUNT(*) FROM temp_report"));
        q.exec();
        q.next();
        return q.value(0).toInt();
    }

    // Clear it before a print whose outputs are to be counted, as earlier prints of the same test
    // may still be held.
    platform::ReportRecorder recorder;
};

} // namespace testsupport
