/*
 * Lists the members in a grid, searches, prints and exports them, and hands the selected one to
 * the reservation entry. load() sets up column names without rows; isi_data() and cari() bring in
 * members and then paint the bands. Option1 links searching and printing: a mouse press in Text4
 * sets it, load() and Command6 clear it, and printList() reads it through searchMarked(). Printing
 * takes its rows from the grid, while the export runs its own query over the whole table.
 */
#include "setup/memberlist.h"

#include "core/connection.h"
#include "handoffs/memberlist.h"
#include "handoffs/windows.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/filechooser.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "platform/wholenumber.h"
#include "setup/isimember.h"
#include "setup/listprint.h"
#include "setup/memberprint.h"
#include "setup/members.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace setup {

const QString MemberList::Name = QStringLiteral("MemberList");

namespace {

// The system's tool-tip background, for every other row.
constexpr std::uint32_t BandColour = 0x80000018;
// Bands stop there, to keep a long list quick.
constexpr int BandedRows = 500;

// Grid column numbers, in the same order as the names in load(). Headings, widths and date columns
// are set by number while values are read by name, so a new column has to go in at the same place
// in both lists. ColumnCount stands last and therefore equals the number of columns, 24.
enum Col { id, nomor, nama, alamat, kota, identitas, noid, telp, email, tmplahir, tgllahir, kelamin,
           agama, kerja, kawin, warga, segmen, nationality, jumlahci, tanggalci, tanggalreg, lama, catatan,
           tlos, ColumnCount };

// A list position as the grid shows it; 0 when the cell holds no number.
int position(const QVariant &value)
{
    // Goes through the cell's text, so numbers and typed text are read alike: " 2 " gives 2, while
    // "" and "abc" give 0, as does a number for which roundedInt has no result.
    bool ok = false;
    const double n = value.toString().trimmed().toDouble(&ok);
    return ok ? platform::roundedInt(n).value_or(0) : 0;
}

} // namespace

MemberList::MemberList(QWidget *parent) : ListWindow(parent)
{
    setWindowTitle(QStringLiteral("Member List"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Guest Member List"));
    Frame4 = platform::named(new QGroupBox(QStringLiteral("Data Search"), this), "Frame4");
    lblDataSearch = platform::label(Frame4, QStringLiteral("Data Search :"), "lblDataSearch");
    Text4 = platform::field(Frame4, "Text4");
    Command5 = platform::button(Frame4, "Command5", QStringLiteral("Search"));
    Command6 = platform::button(Frame4, "Command6", QStringLiteral("Resfresh"));
    Option1 = platform::named(new QRadioButton(QStringLiteral("Member Number"), Frame4), "Option1");
    // The button serves as a plain on/off mark, so the radio-button grouping is switched off;
    // load() and Command6 clear it with setChecked(false).
    Option1->setAutoExclusive(false);
    Option1->hide();

    FlexGrid1 = platform::named(new platform::Grid(this), "FlexGrid1");
    FlexGrid1->setHeading(nomor, QStringLiteral("Nomor"));
    FlexGrid1->setHeading(nama, QStringLiteral("Nama"));
    FlexGrid1->setHeading(alamat, QStringLiteral("alamat"));
    FlexGrid1->setHeading(kota, QStringLiteral("kota"));
    FlexGrid1->setHeading(telp, QStringLiteral("Telp/HP"));
    FlexGrid1->setHeading(tgllahir, QStringLiteral("Tgl Lahir"));
    FlexGrid1->setHeading(catatan, QStringLiteral("Catatan"));
    // Each column starts at width 0 and the seven below get a real one. The others remain columns
    // of the grid because handOver() reads several of them by name, such as email and segmen.
    QList<int> widths(ColumnCount, 0);
    widths[nomor] = 700;
    widths[nama] = 2300;
    widths[alamat] = 2300;
    widths[kota] = 1700;
    widths[telp] = 1400;
    widths[tgllahir] = 1200;
    widths[catatan] = 1900;
    FlexGrid1->setColumnWidthsTwips(widths);
    FlexGrid1->setDateColumns({tgllahir, tanggalci, tanggalreg});
    setGrid(FlexGrid1);

    Command3 = addSelect(QStringLiteral("Command3"), handoffs::windows::isireservasi, [this] { handOver(); });
    Command3->show(); // offered from every opening
    Command1 = platform::button(this, "Command1", QStringLiteral("Add"));
    Command2 = platform::button(this, "Command2", QStringLiteral("Edit"));
    Command7 = platform::button(this, "Command7", QStringLiteral("Delete"));
    Command8 = platform::button(this, "Command8", QStringLiteral("Print"));
    cmdExcel = platform::button(this, "cmdExcel", QStringLiteral("Excel"));
    Command4 = platform::button(this, "Command4", QStringLiteral("Exit"));
    P1 = platform::named(new QProgressBar(this), "P1");
    P1->setTextVisible(false);
    P1->hide();
    connect(Command8, &QPushButton::clicked, this, &MemberList::printList);
    connect(cmdExcel, &QPushButton::clicked, this, &MemberList::exportToExcel);
    // The buttons are made one by one above, so the base has to be told which of them adds, edits,
    // removes and exits.
    setButtons({.add = Command1, .edit = Command2, .remove = Command7, .exit = Command4});
    setEntryWindow(isiMember::Name);

    connect(Command5, &QPushButton::clicked, this, &MemberList::cari);
    connect(Text4, &QLineEdit::returnPressed, this, &MemberList::cari);
    connect(Command6, &QPushButton::clicked, this, [this] {
        // Cleared along with the reload: the grid then lists all members, and a printout must not
        // be headed by the earlier search.
        Option1->setChecked(false);
        isi_data();
    });
    // Sends the events of Text4 through eventFilter() first, which is where a click in the box is
    // noticed.
    Text4->installEventFilter(this);

    auto *search = new QHBoxLayout(Frame4);
    search->addWidget(lblDataSearch);
    search->addWidget(Text4, 1);
    search->addWidget(Command5);
    search->addWidget(Command6);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {Command3, Command1, Command2, Command7, Command8, cmdExcel, Command4})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Frame4);
    layout->addWidget(FlexGrid1, 1);
    layout->addWidget(P1);
    layout->addLayout(buttons);
    resize(platform::twipsSize(12500, 7500));
    setTabOrder(Text4, Command5);
}

void MemberList::load()
{
    // Headings only: the members come with Resfresh or a search.
    FlexGrid1->fill(platform::Rows{{QStringLiteral("id"), QStringLiteral("nomor"), QStringLiteral("nama"),
                                    QStringLiteral("alamat"), QStringLiteral("kota"), QStringLiteral("identitas"),
                                    QStringLiteral("noid"), QStringLiteral("telp"), QStringLiteral("email"),
                                    QStringLiteral("tmplahir"), QStringLiteral("tgllahir"), QStringLiteral("kelamin"),
                                    QStringLiteral("agama"), QStringLiteral("kerja"), QStringLiteral("kawin"),
                                    QStringLiteral("warga"), QStringLiteral("segmen"), QStringLiteral("nationality"),
                                    QStringLiteral("jumlahci"), QStringLiteral("tanggalci"), QStringLiteral("tanggalreg"),
                                    QStringLiteral("lama"), QStringLiteral("catatan"), QStringLiteral("tlos")},
                                   {}});
    // The grid has just been emptied, so a mark from an earlier search goes too. Setting the focus
    // from code is no mouse press and leaves the mark clear. Text still in the box is selected,
    // ready to be typed over.
    Option1->setChecked(false);
    Text4->setFocus();
    Text4->selectAll();
}

platform::Rows MemberList::listRows()
{
    return memberList(core::hotelDb());
}

void MemberList::isi_data()
{
    // The base reloads first, because paintBands() goes by the rows then in the grid.
    ListWindow::isi_data();
    paintBands();
}

void MemberList::cari()
{
    const auto found = searchRows(Text4, [this] { return membersMatching(core::hotelDb(), Text4->text()); });
    if (!found)
        return;
    // The order matters: takeSelection(0) needs the first hit in place, and paintBands() counts
    // the new rows. The return above keeps an empty result from getting this far, so row 0 is
    // there to select.
    FlexGrid1->fill(*found);
    // What Select, Edit and Delete take is the row the user sees highlighted.
    takeSelection(0);
    paintBands();
    FlexGrid1->setFocus();
}

bool MemberList::searchMarked() const
{
    return Option1->isChecked();
}

void MemberList::paintBands()
{
    // Heading row 0, so the old rows 2, 4, ... below the last are data rows
    // 1, 3, ...; the last row is never painted.
    const int n = std::min(FlexGrid1->rowCount(), BandedRows);
    // With 6 rows oldRow takes 2 and 4, which paints data rows 1 and 3; a seventh row adds data
    // row 5. From 500 rows on the last oldRow is 498, data row 497. Two rows or fewer get no band.
    for (int oldRow = 2; oldRow <= n - 1; oldRow += 2) {
        // Column 0 is id, which has no width, so painting begins at nomor.
        for (int c = 1; c < FlexGrid1->columnCount(); ++c)
            FlexGrid1->setCellBackColor(oldRow - 1, c, BandColour);
    }
}

void MemberList::handOver()
{
    handoffs::MemberListChosen chosen;
    chosen.reservation = answerRecord();
    chosen.nomor = selected("nomor").toString();
    chosen.nama = selected("nama").toString();
    chosen.alamat = selected("alamat").toString();
    chosen.kota = selected("kota").toString();
    // identitas and kelamin travel as whole numbers, so a blank or non-numeric cell arrives as 0;
    // the other member columns travel as text.
    chosen.identitas = position(selected("identitas"));
    chosen.noid = selected("noid").toString();
    chosen.telp = selected("telp").toString();
    chosen.email = selected("email").toString();
    chosen.tmplahir = selected("tmplahir").toString();
    const QVariant born = selected("tgllahir");
    // Three outcomes: a readable date goes over in the short form, text that is no date goes over
    // as stored, and an empty or null value becomes "-".
    const QDate date = platform::dateFromSql(born);
    chosen.tgllahir = date.isValid() ? platform::shortDateText(date)
                                     : (born.toString().isEmpty() ? QStringLiteral("-") : born.toString());
    chosen.kelamin = position(selected("kelamin"));
    chosen.agama = selected("agama").toString();
    chosen.kerja = selected("kerja").toString();
    chosen.warga = selected("warga").toString();
    chosen.segmen = selected("segmen").toString();
    chosen.nationality = selected("nationality").toString();
    // A reservation entry that is not open is loaded unseen and filled.
    platform::windows().get(handoffs::windows::isireservasi);
    platform::windows().deliver(handoffs::windows::isireservasi, chosen);
}

void MemberList::printList()
{
    // A list not yet filled prints what Resfresh lists, not an empty page.
    if (FlexGrid1->rowCount() == 0 && !searchMarked())
        isi_data();
    // Starts out as the unmarked case with no rows yet; a marked search replaces both heading
    // words below, and the loop adds the rows.
    ListPrint print{layouts::CtkMember(), {}, QStringLiteral("Semua"), QStringLiteral("Data"), LogoRule::UnlessN};
    if (searchMarked()) {
        print.filterKind = QStringLiteral("Nomor");
        print.filterValue = Text4->text();
    }
    // The rows the grid shows, as it shows them.
    for (int r = 0; r < FlexGrid1->rowCount(); ++r) {
        // Grid row 0 prints as number 1. The arguments must keep the order of memberPrintRow(),
        // since their place decides the report field they appear in.
        print.rows << memberPrintRow(r + 1, FlexGrid1->text(r, "nomor"), FlexGrid1->text(r, "nama"),
                                     FlexGrid1->text(r, "alamat"), FlexGrid1->text(r, "kota"),
                                     FlexGrid1->text(r, "telp"), FlexGrid1->text(r, "tgllahir"),
                                     FlexGrid1->text(r, "catatan"));
    }
    platform::guarded(this, [&] {
        // The setup:: prefix is needed: inside this class plain printList would name the member
        // function and not the free one that builds the report.
        const platform::Report report = setup::printList(core::hotelDb(), print, P1);
        report.preview(this);
    });
}

void MemberList::exportToExcel()
{
    const QString path = platform::chooseFileToSave(this, QStringLiteral("Daftar Member.xlsx"),
                                                    QStringLiteral("Excel Workbook (*.xlsx)"));
    // An empty path means no file was chosen; nothing is queried or written then.
    if (path.isEmpty())
        return;
    platform::guarded(this, [&] {
        QString why;
        // exportMembers() reports a file that cannot be written by returning false with a reason.
        // Throwing here puts that on the same road as an exception from its query. The exception
        // carries path and reason; the sentence for the user is passed to guarded() separately.
        if (!exportMembers(core::hotelDb(), path, &why))
            throw std::runtime_error("member export to " + path.toStdString() + ": " + why.toStdString());
    }, QStringLiteral("File Excel tidak dapat ditulis."));
}

bool MemberList::fillEntry(int row)
{
    // The id in the grid row picks the member, which is read afresh, so the entry starts from the
    // stored record. The number is used for the notice alone.
    const auto member = findMember(core::hotelDb(), FlexGrid1->value(row, "id").toLongLong());
    if (!member) {
        platform::notice(records::recordGoneText(QStringLiteral("Member ") + FlexGrid1->text(row, "nomor").trimmed()),
                         QString(), this);
        return false;
    }
    entry<isiMember>()->setRecord(*member);
    return true;
}

bool MemberList::deleteRow(int row)
{
    const records::RecordUse use = deleteMember(core::hotelDb(), FlexGrid1->value(row, "id").toLongLong());
    // A member still in use is kept: the notice names the use, and false tells the base that
    // nothing was deleted.
    if (use.inUse()) {
        platform::notice(records::recordInUseText(QStringLiteral("Member ") + FlexGrid1->text(row, "nomor").trimmed(), use),
                         QString(), this);
        return false;
    }
    // Asked after the deletion, so removing the last member skips this notice; true is returned
    // either way.
    if (!noMembers(core::hotelDb()))
        platform::notice(QStringLiteral(" Data sudah dihapus..."), QString(), this);
    return true;
}

bool MemberList::tableIsEmpty()
{
    return noMembers(core::hotelDb());
}

bool MemberList::eventFilter(QObject *watched, QEvent *event)
{
    // A click in the search box marks the search for the printout.
    if (watched == Text4 && event->type() == QEvent::MouseButtonPress)
        Option1->setChecked(true);
    // The press is merely noted above; whether the event goes on to the box is left to the base.
    // Typing, or reaching the box with Tab, does not set the mark.
    return ListWindow::eventFilter(watched, event);
}

} // namespace setup
