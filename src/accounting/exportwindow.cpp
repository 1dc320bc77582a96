/*
 * Lists one audit date's waiting folio lines with their sums, prints recaps of them and posts that
 * date as one journal to the accounting file. load() prepares the data and calls fillDates(),
 * which ends in Combo1_Click(); that method refills m_lines and m_totals, from which the grid, the
 * sum boxes and the recaps are drawn. The posting takes another path: Command1_Click() sends
 * PostExportJournal the chosen date, not the listed lines, and turns the outcome into a message.
 * m_dates runs parallel to Combo1's items, so both are rebuilt together.
 */
#include "accounting/exportwindow.h"

#include "accounting/chartofaccounts.h"
#include "core/accountingoutbox.h"
#include "core/connection.h"
#include "core/docnumbers.h"
#include "core/loginstate.h"
#include "handoffs/optimasi2.h"
#include "handoffs/windows.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/endprogram.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/locationfile.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/programfolder.h"
#include "platform/progressbar.h"
#include "platform/reportoutput.h"
#include "platform/texts.h"
#include "platform/totalbox.h"
#include "platform/windowregistry.h"
#include "records/eodrecaps.h"
#include "records/reportframe.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace accounting {

const QString exportdata::Name = QStringLiteral("export");

namespace {

const QString UndatedLines =
    QStringLiteral(" Terdapat transaksi tanpa tanggal eod yang akan disamakan dengan tanggal transaksinya .... ");

const QString NoData = QStringLiteral("Tidak ada data... ");
// A day whose sums pass what an amount is kept in (the accounting file's
// columns alike): named with its cause; the other days stay exportable.
const QString DayBeyondRangeText =
    QStringLiteral("Transaksi tanggal %1 tidak dapat diekspor: jumlahnya melebihi batas yang dapat disimpan data "
                   "akuntansi. Periksa transaksi tanggal itu; tanggal lain tetap dapat diekspor.");
const QString Exported = QStringLiteral(" export selesai");
// All three places are filled by one arg() call in Command1_Click(), in the order date, debit,
// credit, so that no inserted text is itself searched for a placeholder.
const QString UnbalancedText =
    QStringLiteral(" Jurnal tanggal %1 tidak seimbang (debet %2, kredit %3), tidak ada yang disimpan ... ");

// The column order is shared by Widths, by the row built in Combo1_Click() and by the loop there
// that right-aligns columns 5 to 8. A column added or moved here has to change in all of them.
const QStringList Headings = {
    QStringLiteral("Tanggal"), QStringLiteral("No Bill"), QStringLiteral("No Tagihan"), QStringLiteral("Dept"),
    QStringLiteral("Keterangan"), QStringLiteral("Jumlah"), QStringLiteral("Tax"), QStringLiteral("Service"),
    QStringLiteral("Total"), QStringLiteral("Kas"),
};
// One width per heading, in twips of 1/1440 inch: 900 for the date is 0.625 inch.
const QList<int> Widths = {900, 1300, 1300, 600, 3200, 1200, 1000, 1000, 1210, 400};

} // namespace

exportdata::exportdata(QWidget *parent) : QWidget(parent)
{
    using platform::button;
    using platform::label;
    setWindowTitle(QStringLiteral("Export data"));

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Export Data To Corvantis Accounting"));
    Label4 = label(this,
                   QStringLiteral("Proses ini akan menghasilkan jurnal secara otomatis di dalam data Corvantis "
                                  "Accounting Anda"),
                   "Label4");
    Label4->setWordWrap(true);
    Label3 = label(this, QStringLiteral("Choose Date"), "Label3");
    Combo1 = platform::dropDown(this, "Combo1", {});
    FlexGrid = platform::named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setHeadings(Headings);
    FlexGrid->setColumnWidthsTwips(Widths);
    // The sums must be built before the export boxes: buildExportBoxes() also gives Text2 to Text5
    // their accessible names and would otherwise use pointers not yet set.
    buildTotals();
    buildExportBoxes();
    Label12 = label(this, QString(), "Label12");
    Label13 = label(this, QStringLiteral("00:00:00"), "Label13");
    Timer1 = platform::named(new QTimer(this), "Timer1");
    // One tick a second; the timer stands still until load() starts it.
    Timer1->setInterval(1000);
    P1 = platform::named(new QProgressBar(this), "P1");
    P1->hide();
    Command4 = button(this, "Command4", QStringLiteral("By Post"));
    Command5 = button(this, "Command5", QStringLiteral("By Account"));
    Command3 = button(this, "Command3", QStringLiteral("Backup"));
    Command1 = button(this, "Command1", QStringLiteral("Posting"));
    Command3->setEnabled(false);
    Command1->setEnabled(false);

    // Layout and connections come after the last widget is made, because both use the member
    // pointers, which have no value before that.
    layOutWindow();

    // activated is emitted for a choice by the user, not for changes made by code, so clearing and
    // refilling the box in fillDates() does not read the lines at each step.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Command4, &QPushButton::clicked, this, &exportdata::PrintExportRecapByPost);
    connect(Command5, &QPushButton::clicked, this, &exportdata::PrintExportRecapByAccount);
    connect(Command3, &QPushButton::clicked, this, &exportdata::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &exportdata::Command1_Click);
    connect(Timer1, &QTimer::timeout, this, &exportdata::Timer1_Timer);
}

// The day's sums under the list's columns, and its revenue and payments.
void exportdata::buildTotals()
{
    using platform::label;
    Text2 = platform::readOnlyField(this, "Text2", QStringLiteral("0.00"), Qt::AlignRight);
    Text3 = platform::readOnlyField(this, "Text3", QStringLiteral("0.00"), Qt::AlignRight);
    Text4 = platform::readOnlyField(this, "Text4", QStringLiteral("0.00"), Qt::AlignRight);
    Text5 = platform::readOnlyField(this, "Text5", QStringLiteral("0.00"), Qt::AlignRight);
    Label6 = label(this, QStringLiteral("Revenue Total"), "Label6");
    tKamar = platform::readOnlyField(this, "tKamar", QStringLiteral("0.00"), Qt::AlignRight);
    Label5 = label(this, QStringLiteral("Payment Total"), "Label5");
    tKas = platform::readOnlyField(this, "tKas", QStringLiteral("0.00"), Qt::AlignRight);
    // The day's sums.
    for (QLineEdit *total : {Text2, Text3, Text4, Text5, tKamar, tKas})
        platform::holdWidestTotal(total);
}

// The journal's number, the accounting file, the last export and the
// journal's remark.
void exportdata::buildExportBoxes()
{
    using platform::field;
    using platform::label;
    Label7 = label(this, QStringLiteral("Nomor :"), "Label7");
    txtNomor = field(this, "txtNomor", QString());
    txtNomor->setReadOnly(true);
    Label8 = label(this, QStringLiteral("Database Location"), "Label8");
    // Left editable, unlike the boxes around it. Its text goes into the posting request as the
    // accounting file's location, so a path typed here counts for this window, while nothing in
    // this class writes it back to the location file.
    tData = field(this, "tData", QString());
    txtJan = field(this, "txtJan", QStringLiteral("Previous Date :"));
    txtJan->setReadOnly(true);
    // The sample text here and in Text6 stands only until load() has read the last export.
    Text1 = field(this, "Text1", QStringLiteral("01-Jan-2000"));
    Text1->setReadOnly(true);
    Text6 = field(this, "Text6", QStringLiteral("01-Jan-2000"));
    Text6->setReadOnly(true);
    txtket = field(this, "txtket", QStringLiteral("tKet"));
    // The journal's keterangan in the accounting file: no more than it stores.
    txtket->setMaxLength(int(core::AccountingTextLength));
    // Boxes no caption stands beside: the sums under the list's columns,
    // the last export's date and time, and the journal's remark.
    for (auto [box, name] : {std::pair{Text2, "Total Jumlah"}, std::pair{Text3, "Total Tax"},
                             std::pair{Text4, "Total Service"}, std::pair{Text5, "Grand Total"},
                             std::pair{txtJan, "Previous Export"}, std::pair{Text1, "Previous Export Date"},
                             std::pair{Text6, "Previous Export Time"}, std::pair{txtket, "Journal Remark"}})
        box->setAccessibleName(QString::fromLatin1(name));
}

// Sets positions only. The tab order follows the order in which the constructor and its helpers
// created the widgets, so moving a box here does not move it in the tab order.
void exportdata::layOutWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label4);
    auto *choose = new QHBoxLayout;
    choose->addWidget(Label3);
    choose->addWidget(Combo1, 1);
    choose->addWidget(Label12);
    choose->addWidget(Label13);
    layout->addLayout(choose);
    layout->addWidget(FlexGrid, 1);
    auto *sums = new QHBoxLayout;
    // The leading stretch pushes the four sums to the right edge, towards the amount columns of
    // the grid.
    sums->addStretch(1);
    for (QLineEdit *box : {Text2, Text3, Text4, Text5})
        sums->addWidget(box);
    layout->addLayout(sums);
    auto *boxes = new QGridLayout;
    boxes->addWidget(Label6, 0, 0);
    boxes->addWidget(tKamar, 0, 1);
    boxes->addWidget(Label5, 1, 0);
    boxes->addWidget(tKas, 1, 1);
    boxes->addWidget(Label7, 0, 2);
    boxes->addWidget(txtNomor, 0, 3);
    boxes->addWidget(Label8, 1, 2);
    boxes->addWidget(tData, 1, 3);
    boxes->addWidget(txtJan, 2, 0);
    boxes->addWidget(Text1, 2, 1);
    boxes->addWidget(Text6, 2, 2);
    boxes->addWidget(txtket, 2, 3);
    layout->addLayout(boxes);
    layout->addWidget(P1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command4, Command5, Command3, Command1})
        buttons->addWidget(b);
    layout->addLayout(buttons);
}

// The order matters: undated lines get their date before fillDates() lists the dates, and tData is
// filled before the pending postings are reviewed, since its text tells that review where the
// accounting file is. Each read is guarded on its own, so one that fails does not keep the rest of
// the window from loading.
void exportdata::load()
{
    const QSqlDatabase db = core::hotelDb();
    bool undated = false;
    platform::guardedRead(this, [&] { undated = hasUndatedLines(db); });
    if (undated) {
        // This informs and does not ask: the dating follows as soon as the notice returns. Without
        // it these lines would stand under no date in Combo1 and could not be chosen for export.
        platform::notice(UndatedLines, QString(), this);
        platform::guarded(this, [&] { dateUndatedLines(db); });
    }
    fillDates();
    // The window's date stands for the journal and the stamp, even past midnight.
    m_windowDate = platform::Clock::today();
    Label12->setText(platform::shortDateText(m_windowDate));
    // Without a readable location the box is left empty rather than keeping an old text.
    tData->setText(platform::readLocationFile(platform::programFile(QStringLiteral("Lokasi2.txt"))).value_or(QString()));
    // For display only: the posting request does not carry this number.
    platform::guardedRead(this, [&] { txtNomor->setText(core::NextDocumentNumber(db, core::DocPrefix::EX)); });
    platform::guardedRead(this, [&] {
        const std::optional<LastExport> last = lastExport(db);
        // Without an earlier export both boxes are emptied. A row whose date is not valid still
        // shows its time.
        Text1->setText(last && last->tanggal.isValid() ? platform::shortDateText(last->tanggal) : QString());
        Text6->setText(last ? last->jam : QString());
    });
    // Called once by hand because the timer's first timeout comes a full second after start();
    // until then m_clock would still be 00:00:00.
    Timer1_Timer();
    Timer1->start();
    // Postings saved in the hotel file whose accounting side still waits:
    // finished now where their cause is gone, the others named with it.
    core::reviewPendingDocuments(db, tData->text(), this);
}

void exportdata::fillDates()
{
    // Both lists are emptied before the read, so a failed read leaves no dates at all instead of
    // items that no longer match m_dates.
    Combo1->clear();
    m_dates.clear();
    // Read again after an export too: a failure says the list could not be
    // read, never that nothing was saved.
    platform::guardedRead(this, [&] { m_dates = waitingDates(core::hotelDb()); });
    for (const QDate &d : std::as_const(m_dates))
        Combo1->addItem(platform::shortDateText(d));
    if (!m_dates.isEmpty())
        Combo1->setCurrentIndex(0);
    // Setting the index by code does not emit activated, so the lines are loaded by this direct
    // call. With no dates left it empties the grid and sets the sums to zero.
    Combo1_Click();
}

// The date comes from m_dates by position and is not parsed back from the text shown. An empty
// Combo1 has index -1, which gives an invalid date.
QDate exportdata::chosenDate() const
{
    const int i = Combo1->currentIndex();
    return i >= 0 && i < m_dates.size() ? m_dates.at(i) : QDate();
}

void exportdata::Combo1_Click()
{
    // Each date choice writes the remark anew, so a text typed by the clerk has to be entered
    // after choosing the date.
    txtket->setText(QStringLiteral("Transaksi ") + Combo1->currentText());
    // Emptied before the read: should the read fail, the grid shows nothing rather than the
    // previous date's lines under the new date.
    m_lines.clear();
    const QDate date = chosenDate();
    if (date.isValid())
        platform::guardedRead(this, [&] { m_lines = waitingLines(core::hotelDb(), date); });
    platform::Rows rows;
    rows.columns = Headings;
    // The grid is filled only after this block, so it gets either all rows of the day or none,
    // wherever the overflow arises.
    try {
        m_totals = exportTotals(m_lines);
        // A line's rounding may pass the range too (within half a unit of it).
        for (const ExportLine &l : std::as_const(m_lines)) {
            // Jumlah keeps its fraction, while tax, service and total are rounded to whole units
            // for display. The boxes below sum the exact values, so a column need not add up to
            // its box: two lines with a tax of 10.40 each show as 10 and 10, but Text3 shows their
            // sum as 20.80.
            rows.data << QVariantList{l.tanggal.isValid() ? platform::shortDateText(l.tanggal) : QString(),
                                      l.nobill,
                                      l.notagihan,
                                      l.dept,
                                      l.keterangan,
                                      l.jumlah.standard(),
                                      l.tax.roundedToWhole().standard(),
                                      l.service.roundedToWhole().standard(),
                                      l.total.roundedToWhole().standard(),
                                      l.kas};
        }
    } catch (const platform::AmountOverflow &) {
        // Nothing of that day is listed, so nothing of it can be posted.
        m_lines.clear();
        // If exportTotals() threw, m_totals still holds the previous date's sums, so it is reset
        // before the boxes are filled from it.
        m_totals = ExportTotals();
        rows.data.clear();
        platform::warning(DayBeyondRangeText.arg(Combo1->currentText()), QString(), this);
    }
    FlexGrid->fill(rows);
    FlexGrid->setColumnWidthsTwips(Widths);
    // Counted from zero, columns 5 to 8 are Jumlah, Tax, Service and Total.
    for (int r = 0; r < FlexGrid->rowCount(); ++r)
        for (int c = 5; c <= 8; ++c)
            FlexGrid->setCellAlignment(r, c, Qt::AlignRight | Qt::AlignVCenter);

    // Exact sums: the journal takes the same sums from the same lines.
    Text2->setText(m_totals.amount.standard());
    Text3->setText(m_totals.tax.standard());
    Text4->setText(m_totals.service.standard());
    Text5->setText(m_totals.total.standard());
    // Payments are stored negative, and the sign is turned for display. With a revenue of 800 and
    // payments of -500, tKamar shows 800, tKas 500 and the grand total in Text5 300.
    tKas->setText((-m_totals.payments).standard());
    tKamar->setText(m_totals.revenue.standard());
}

void exportdata::PrintExportRecapByPost()
{
    // t5 and t6 follow from t3 (the dept's post), so this is one group per dept.
    printRecap(records::layouts::rekapExport(),
               {QStringLiteral("t3"), QStringLiteral("t5"), QStringLiteral("t6")});
}

// Depts whose posting codes share a description fall into one group here, and those without a
// posting code come together under the empty name.
void exportdata::PrintExportRecapByAccount()
{
    printRecap(layouts::RekapExport1(), {QStringLiteral("t6")});
}

// Works in two stages: the rows are gathered first, where a failure ends the recap with a message,
// then the captions are set and the preview is run. The rows come from m_lines, so the recap shows
// the lines as listed, even if the waiting lines have changed since.
void exportdata::printRecap(const platform::ReportLayout &layout, const QStringList &groupBy)
{
    using records::OnFailure;
    if (!core::LoginState::instance().mayPrintExportRecaps()) {
        platform::notice(platform::texts::NoRight, QString(), this);
        return;
    }
    const QSqlDatabase db = core::hotelDb();
    std::optional<platform::Report> filled;
    try {
        filled = records::flatReport(db, layout, recapRows(db, m_lines), OnFailure::Stop, platform::progressOn(P1));
    } catch (const platform::ProgramEnded &) {
        // Passed on ahead of the general handler, so that the end of the program is not reported
        // as a failed preview.
        throw;
    } catch (const std::exception &e) {
        platform::reportFailure(this, e, platform::texts::PreviewFailed, platform::programTitle());
        return;
    }
    // From here a failing step is passed over: the preview shows what could be set.
    platform::runReport(this, OnFailure::PassOver, QString(), [&] {
        platform::Report report = *filled;
        report.setRows(records::groupRows(report.rows(), groupBy));
        // The captions copy the boxes' texts, so the printed recap agrees with the window,
        // including an edited remark and the turned sign of the payments.
        report.setCaption(QStringLiteral("Label12"), txtket->text());
        report.setCaption(QStringLiteral("Label26"), Text2->text());
        report.setCaption(QStringLiteral("Label27"), Text3->text());
        report.setCaption(QStringLiteral("Label28"), Text4->text());
        report.setCaption(QStringLiteral("Label29"), Text5->text());
        report.setCaption(QStringLiteral("Label32"), tKas->text());
        report.setCaption(QStringLiteral("Label33"), tKamar->text());
        records::stampReport(db, report, OnFailure::PassOver);
        return report;
    });
    // Reached only when the rows could be gathered; the returns above, for a missing right or a
    // failure, do not open the way to the backup.
    Command3->setEnabled(true);
}

void exportdata::Command3_Click()
{
    platform::windows().show(handoffs::windows::Optimasi2, handoffs::Optimasi2Setup{true});
    // Nothing comes back from the copy window: opening it opens the way.
    Command1->setEnabled(true);
}

void exportdata::Command1_Click()
{
    if (!core::LoginState::instance().mayPostExport()) {
        platform::notice(platform::texts::NoRight, QString(), this);
        return;
    }
    // The grid is also empty after a day whose amounts passed the range, so such a day stops here
    // too.
    if (FlexGrid->rowCount() < 1) {
        platform::notice(NoData, QString(), this);
        // Closed again until Command3_Click() enables it anew.
        Command1->setEnabled(false);
        return;
    }
    // The date is the one fixed at load, the time that of the last tick: a window loaded on the
    // 5th at 23:58 and posted at 00:03 is stamped the 5th, 00:03.
    const ExportJournalRequest request{chosenDate(), tData->text(), m_windowDate, platform::longTimeText(m_clock),
                                       txtket->text()};
    ExportResult result;
    const core::Actor actor = core::LoginState::instance().actor();
    // A failure has already been told when guarded() returns false. The window stays open with its
    // date and remark, so the posting can be tried again.
    if (!platform::guarded(this, [&] { result = PostExportJournal(core::hotelDb(), actor, request, seams); },
                           platform::texts::ProcessFailed))
        return;
    // Stands before the switch so that the outbox is reported for each outcome, refusals included.
    core::tellOutbox(result.outbox, this);
    switch (result.outcome) {
    case ExportOutcome::Posted:
        // The number the journal was saved under: the one drawn at load may
        // have been taken meanwhile or belong to another month.
        txtNomor->setText(result.nomor);
        // Stopped before the notice, so the clock does not run on while the message is open.
        Timer1->stop();
        platform::notice(Exported, QString(), this);
        close();
        return;
    // Possible although the grid has rows: the request names a date, and its lines may have been
    // exported elsewhere since they were listed.
    case ExportOutcome::NoLines:
        platform::notice(NoData, QString(), this);
        Command1->setEnabled(false);
        return;
    // This refusal and those below leave the button enabled, so the clerk can correct the cause
    // and post again without another recap and backup.
    case ExportOutcome::NoAccountingFile:
        platform::notice(platform::texts::AccountingMissing, QString(), this);
        return;
    case ExportOutcome::UnknownDept:
        // Each unknown code gets its own notice, whereas the two cases below name only the first
        // code.
        for (const QString &code : std::as_const(result.codes))
            platform::notice(QStringLiteral("kode : ") + code + QStringLiteral(" tidak ada di setup pos pendapatan "),
                             platform::texts::Pesan, this);
        return;
    case ExportOutcome::MissingLink:
        platform::notice(QStringLiteral(" Perkiraan ") + result.codes.value(0) +
                             QStringLiteral(" belum di setup di Back Office Link "),
                         QString(), this);
        return;
    case ExportOutcome::MissingAccount:
        platform::notice(accountMissingText(result.codes.value(0)), QString(), this);
        return;
    case ExportOutcome::Unbalanced:
        platform::notice(UnbalancedText.arg(platform::shortDateText(request.auditDate), result.debet.standard(),
                                            result.kredit.standard()),
                         platform::texts::Pesan, this);
        return;
    }
}

// Box and stamp share m_clock, so the time sent with the journal is the time the clerk last saw in
// Label13.
void exportdata::Timer1_Timer()
{
    m_clock = platform::Clock::now().time();
    Label13->setText(platform::longTimeText(m_clock));
}

} // namespace accounting
