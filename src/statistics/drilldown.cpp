#include "statistics/drilldown.h"

#include "core/connection.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/progressbar.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "platform/rows.h"
#include "platform/texts.h"
#include "records/cetakkamar.h"
#include "records/cetaktamu.h"
#include "records/reportframe.h"
#include "records/reservationlist.h"
#include "statistics/board.h"
#include "statistics/statistik.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPair>

#include <functional>
#include <optional>
#include <utility>

namespace statistics {

namespace {

// The reservation lists by counter box, as the board counts them: rows of
// records::reservationListRows. Throws DbError.
enum class ReservationDrill {
    Made,       // Text8: taken today
    CheckedIn,  // Text10
    WalkIn,     // Text12: checked in, status "Walk In"
    Cancelled,  // Text13
    Tentative,  // Text27: "Open", not checked in, arriving today
    Confirmed,  // Text30
    Deposit,    // Text34
};

// The guest lists by counter box: T1 nokamar, T2 catatan, T3 nama, T4
// tanggal_CI, T5 Tanggal_CO, T6 pax, T7 warga, T8 WaktuCI, T9 status, T10
// the length of stay on `today` where the list shows it, n1 1, 2, 3 ...
// Throws DbError.
enum class GuestDrill {
    Departures,         // Text11: checked out since the last audit
    InHouse,            // Text24: by room
    ExpectedDepartures, // Text36: in house, leaving on or before the due-out date
    DayUse,             // Text42: checked out on the day they came
    HouseUse,           // Text44: in house of segment 'HU', by room
};

QList<core::ReportWorkRow> reservationDrillRows(const QSqlDatabase &db, ReservationDrill list, const QDate &today);
QList<core::ReportWorkRow> outOfOrderRows(const QSqlDatabase &db);
QList<core::ReportWorkRow> guestDrillRows(const QSqlDatabase &db, GuestDrill list, const QDate &today,
                                          const QDate &dueOut);

using records::OnFailure;

using Rows = QList<core::ReportWorkRow>;
using Captions = QList<QPair<QString, QString>>;

// The figure a counter box shows, as the board last worked it out; nullopt
// while the board has not.
using Figure = std::function<std::optional<QString>(const BoardShown &)>;

// A count of today's as its box shows it.
Figure counted(int TodayCounts::*count)
{
    return [count](const BoardShown &shown) -> std::optional<QString> {
        if (!shown.counts)
            return std::nullopt;
        return QString::number((*shown.counts).*count);
    };
}

Figure counted(ArrivalCounts TodayCounts::*arrivals)
{
    return [arrivals](const BoardShown &shown) -> std::optional<QString> {
        if (!shown.counts)
            return std::nullopt;
        return QString::number(((*shown.counts).*arrivals).total);
    };
}

// A figure of the room status as its box shows it.
Figure status(std::optional<QString> StatusFigures::*figure)
{
    return [figure](const BoardShown &shown) { return shown.status.*figure; };
}

// One list: its counter box and the figure the box shows, the text of an
// empty counter, how it meets a failure, its layout, its rows and the
// captions it sets besides the hotel's name.
struct DrillList {
    QLineEdit *statistik::*counter;
    Figure figure;
    QString emptyText;
    OnFailure policy;
    std::function<platform::ReportLayout()> layout;
    std::function<Rows(const QSqlDatabase &, const statistik &)> rows;
    Captions captions;
    bool totals = false; // the listed stays and their persons in the report footer
};

DrillList reservationList(QLineEdit *statistik::*counter, Figure figure, ReservationDrill which,
                          const QString &title)
{
    return {counter,
            std::move(figure),
            platform::texts::NoReportLines,
            OnFailure::Stop,
            &records::layouts::LapReservasi,
            [which](const QSqlDatabase &db, const statistik &) {
                return reservationDrillRows(db, which, platform::Clock::today());
            },
            {{QStringLiteral("Label12"), title}}};
}

DrillList guestList(QLineEdit *statistik::*counter, Figure figure, GuestDrill which, const QString &title,
                    OnFailure policy)
{
    return {counter,
            std::move(figure),
            platform::texts::NoReportLines,
            policy,
            &records::layouts::CetakTamu1,
            [which](const QSqlDatabase &db, const statistik &board) {
                const QDate today = platform::Clock::today();
                QDate dueOut = board.DueOutDate();
                if (which == GuestDrill::ExpectedDepartures && !dueOut.isValid())
                    dueOut = readBoardClose(db, today).dueOut;
                return guestDrillRows(db, which, today, dueOut);
            },
            {{QStringLiteral("Label11"), QStringLiteral("Semua")}, {QStringLiteral("Label12"), title}},
            true};
}

const QList<DrillList> &drillLists()
{
    static const QList<DrillList> lists = {
        reservationList(&statistik::Text8, counted(&TodayCounts::reservationsMade), ReservationDrill::Made, QStringLiteral("Reservation made")),
        reservationList(&statistik::Text10, counted(&TodayCounts::checkedIn), ReservationDrill::CheckedIn, QStringLiteral("Check In hari ini")),
        reservationList(&statistik::Text12, counted(&TodayCounts::walkIns), ReservationDrill::WalkIn, QStringLiteral("Walk In")),
        reservationList(&statistik::Text13, counted(&TodayCounts::cancelled), ReservationDrill::Cancelled, QStringLiteral("Canceled Reservation")),
        reservationList(&statistik::Text27, counted(&TodayCounts::tentative), ReservationDrill::Tentative,
                        QStringLiteral("Expected Arrival - Tentative")),
        reservationList(&statistik::Text30, counted(&TodayCounts::confirmed), ReservationDrill::Confirmed,
                        QStringLiteral("Expected Arrival - Confirmed")),
        reservationList(&statistik::Text34, counted(&TodayCounts::deposit), ReservationDrill::Deposit, QStringLiteral("Expected Arrival - Deposit")),
        // The in-house and house-use lists print what they can: a list without
        // its logo serves better than none at the desk (rows that cannot be
        // read are said, never printed as an empty list).
        guestList(&statistik::Text11, counted(&TodayCounts::checkedOut), GuestDrill::Departures, QStringLiteral("Data"), OnFailure::Stop),
        guestList(&statistik::Text24, status(&StatusFigures::inHouse), GuestDrill::InHouse, QStringLiteral("Data"), OnFailure::PassOver),
        guestList(&statistik::Text36, counted(&TodayCounts::dueOut), GuestDrill::ExpectedDepartures, QStringLiteral("Data"), OnFailure::Stop),
        guestList(&statistik::Text42, counted(&TodayCounts::dayUse), GuestDrill::DayUse, QStringLiteral("Day Use"), OnFailure::Stop),
        guestList(&statistik::Text44, status(&StatusFigures::houseUse), GuestDrill::HouseUse, QStringLiteral("Data House Use"), OnFailure::PassOver),
        {&statistik::Text23,
         status(&StatusFigures::other),
         platform::texts::NoListLines,
         OnFailure::Stop,
         &records::layouts::LapDaftarkamar,
         [](const QSqlDatabase &db, const statistik &) { return outOfOrderRows(db); },
         {{QStringLiteral("Label11"), QStringLiteral("Semua")}, {QStringLiteral("Label12"), QStringLiteral("Kamar")}}},
    };
    return lists;
}

const DrillList *listOf(const statistik &board, const QObject *box)
{
    for (const DrillList &list : drillLists()) {
        if (board.*list.counter == box)
            return &list;
    }
    return nullptr;
}

bool runList(statistik &board, const DrillList &list)
{
    // Only a count of exactly 0 stops a list, as the board last worked it
    // out (never as its box may read by now); a board that has not counted
    // yet lets the rows decide.
    if (list.figure(board.shown()) == QStringLiteral("0")) {
        platform::notice(list.emptyText, QString(), &board);
        return false;
    }
    const auto build = [&] {
        const QSqlDatabase db = core::hotelDb();
        // Rows that cannot be read, or put in the work table, are never
        // printed as an empty list: a list that passes over a failure passes
        // over only its page header.
        const Rows rows = list.rows(db, board);
        platform::Report report = records::flatReport(db, list.layout(), rows, OnFailure::Stop, platform::progressOn(board.P1));
        records::stampReport(db, report, list.policy);
        for (const auto &[control, caption] : list.captions)
            report.setCaption(control, caption);
        if (list.totals) {
            int persons = 0;
            for (const core::ReportWorkRow &row : rows)
                persons += row.T(6).toInt();
            report.setCaption(QStringLiteral("Label29"), QString::number(rows.size()));
            report.setCaption(QStringLiteral("Label31"), QString::number(persons));
        }
        return report;
    };
    if (list.policy == OnFailure::PassOver)
        return platform::runSourceReport(&board, build);
    return platform::runReport(&board, OnFailure::Stop, platform::texts::PreviewFailed, build);
}

// Left clicks on the counter boxes of the board.
class CounterClicks : public QObject {
public:
    explicit CounterClicks(statistik &board) : QObject(&board), m_board(board) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            if (const DrillList *list = listOf(m_board, watched)) {
                runList(m_board, *list);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    statistik &m_board;
};

} // namespace

void attachDrillDowns(statistik &board)
{
    auto *clicks = new CounterClicks(board);
    for (const DrillList &list : drillLists())
        (board.*list.counter)->installEventFilter(clicks);
}

namespace {

Rows reservationDrillRows(const QSqlDatabase &db, ReservationDrill list, const QDate &today)
{
    const QVariant day = platform::sqlDate(today);
    const auto arriving = [&](const char *status) {
        return records::reservationListRows(
            db, QStringLiteral("Status = ? AND Status_CI = 'N' AND tanggal_CI = ?"), {QString::fromLatin1(status), day});
    };
    switch (list) {
    case ReservationDrill::Made:
        return records::reservationListRows(db, QStringLiteral("tanggal_rs = ?"), {day});
    case ReservationDrill::CheckedIn:
        return records::reservationListRows(db, QStringLiteral("Status_CI = 'Y'"), {});
    case ReservationDrill::WalkIn:
        return records::reservationListRows(db, QStringLiteral("Status_CI = 'Y' AND Status = 'Walk In'"), {});
    case ReservationDrill::Cancelled:
        return records::reservationListRows(db, QStringLiteral("Status = 'Cancel'"), {});
    case ReservationDrill::Tentative:
        return arriving("Open");
    case ReservationDrill::Confirmed:
        return arriving("Confirmed");
    case ReservationDrill::Deposit:
        return arriving("Deposit");
    }
    return {};
}

Rows guestDrillRows(const QSqlDatabase &db, GuestDrill list, const QDate &today, const QDate &dueOut)
{
    QString condition;
    QVariantList values;
    bool lengthOfStay = true;
    switch (list) {
    case GuestDrill::Departures:
        condition = QStringLiteral("status = 'CO' ORDER BY ID");
        lengthOfStay = false;
        break;
    case GuestDrill::InHouse:
        condition = QStringLiteral("status = 'CI' ORDER BY nokamar, ID");
        break;
    case GuestDrill::ExpectedDepartures:
        condition = QStringLiteral("status = 'CI' AND Tanggal_CO <= ? ORDER BY ID");
        values = {platform::sqlDate(dueOut)};
        lengthOfStay = false;
        break;
    case GuestDrill::DayUse:
        condition = QStringLiteral("status = 'CO' AND tanggal_CO = tanggal_CI ORDER BY ID");
        break;
    case GuestDrill::HouseUse:
        condition = QStringLiteral("status = 'CI' AND segmen = 'HU' ORDER BY nokamar, ID");
        break;
    }
    platform::Sql q(db, QStringLiteral("SELECT * FROM tamu WHERE ") + condition);
    for (const QVariant &v : values)
        q.bind(v);
    q.exec();
    Rows rows = records::guestListRows(platform::readRows(q), today).rows;
    if (!lengthOfStay) {
        for (core::ReportWorkRow &row : rows)
            row.texts[9].clear();
    }
    return rows;
}

// The out-of-order rooms by number: T1 nomor, T2 Status, T3 tipe, T4
// lokasi, T5 empty (no rate), T6 keterangan, n1 1, 2, 3 ... Throws DbError.
Rows outOfOrderRows(const QSqlDatabase &db)
{
    platform::Sql q(db, QStringLiteral("SELECT nomor, Status, tipe, lokasi, keterangan FROM kamar"
                                       " WHERE Status = 'OOO' ORDER BY nomor"));
    q.exec();
    Rows rows;
    int n = 0;
    while (q.next()) {
        core::ReportWorkRow row;
        row.texts = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                     q.value(3).toString(), QString(),             q.value(4).toString()};
        row.numbers = {platform::Money::fromWhole(++n)};
        rows << row;
    }
    return rows;
}

} // namespace

} // namespace statistics
