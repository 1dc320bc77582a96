#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <exception>

class QElapsedTimer;
class QHBoxLayout;

namespace audit {

struct PostingRunProgress;
struct PostingRunResult;

// "Night Audit ": the night auditor's screen. Lists the guests in house by
// room with their daily rates and balances, counts the stays due out and the
// reservations due in, shows the last close, the next date, the audit date
// and a running clock, and offers the end-of-day buttons.
//
// Other windows that change an in-house stay ask an open window to reload
// with windows().reload(Name); a closed window is left alone.
class tutuphari : public QWidget, public platform::Form {
    Q_OBJECT
public:
    inline static const QString Name = QStringLiteral("tutuphari");

    explicit tutuphari(QWidget *parent = nullptr);

    void load() override;
    // Reloads the list, the due-out count, the totals and "Extend" / "Daily
    // Rate". A failing read is reported and leaves what it would have written.
    void isi_data() override;

    // The "Daily Rate" action: hands the chosen stay to TagihanRutin.
    void OpenDailyRateWindow();
    void extendStay();

    // "Room Bill": checks the stays' routine daily charges, previews the
    // recap and opens the way to "Today's Bill" (tutuphari_recaps.cpp).
    void CheckRoomBills();
    // "Today's Bill": previews the day's open folio lines and opens the way
    // to "Posting".
    void PrintTodaysBills();
    // "Posting": after its guards and a confirmation, closes the day in one
    // transaction and closes the window (tutuphari_posting.cpp). A refusal
    // or a failure leaves the database and the window as they were.
    void PostNightAudit();

    // The stay number of the row last clicked; empty when none is chosen.
    QString chosenStay() const { return m_chosenStay; }

    QLabel *Label1; // title; a click reloads
    platform::Grid *FlexGrid;
    QLabel *Label10, *Label7, *Label15, *Label16;
    QLineEdit *Text4;         // reservations due in
    QLineEdit *Text3;         // stays due out
    QGroupBox *Frame1, *Frame2; // "Previous Date :", "Next Date :"
    QLineEdit *Text2, *Text6; // last close date and time
    QLineEdit *Text8;         // the day after the last close
    QLineEdit *Text1;         // daily-rate total
    QLineEdit *Text5;         // balance sum
    QLabel *Label12, *label13; // audit date, clock
    QLabel *Label5, *Label11, *Label14; // progress of the posting run
    QProgressBar *P1;
    QLineEdit *Text9;    // folio of the chosen stay
    QLineEdit *txtnobill; // next folio-line number
    QPushButton *Command5, *Command10, *Command9, *command30, *Command1, *Command6, *Command7, *Command20;
    QTimer *Timer1;

private:
    // The constructor's steps, in the order the controls are made.
    QHBoxLayout *buildFirstLine();
    QHBoxLayout *buildSecondLine();
    QHBoxLayout *buildThirdLine();
    QHBoxLayout *buildButtons();
    void layOut(QHBoxLayout *line1, QHBoxLayout *line2, QHBoxLayout *line3, QHBoxLayout *buttons);
    void wireEvents();

    void SetGridLayout();
    void SetGridHeadings();
    void rowClicked(int row);
    void checkIn();
    void backup();
    int rowOfChosenStay() const;

    // The stay chosen in the list and its folio ("-" for none; Text9 shows it).
    void showChosen(const QString &stay, const QString &folio);
    QString m_chosenStay;
    QString m_chosenFolio = QStringLiteral("-");
    // The last close as read at load (or made by the run): the recaps print
    // these; Text2 and Text6 only show them.
    void showLastClose(const QDate &date, const QString &time);
    // The night audit's steps, in the order it takes them.
    bool guestsAllowPosting();
    void runPosting(const QDate &auditDate, PostingRunResult &result, std::exception_ptr &failure);
    PostingRunProgress runProgress(QString &stage, QElapsedTimer &sincePaint);
    void showRunOutcome(const QDate &auditDate, const PostingRunResult &result, const std::exception_ptr &failure);
    void showClosedDay(const QDate &auditDate, const PostingRunResult &result);
    QString lastCloseDateText() const;
    QDate m_lastClose;
    QString m_lastCloseTime;
    qint64 m_dueArrivals = 0; // as last read; Text4 shows it
};

} // namespace audit
