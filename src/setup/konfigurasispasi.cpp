/*
 * Puts the bill print settings into controls and hands the texts typed there to the save. The
 * constructor builds the frames and fills in the defaults; load then replaces them with the stored
 * settings, keeps those in m_loaded and sets Simpan by whether the read went through. setForm and
 * form carry a BillPrintForm to and from the controls. A form refused at load or at Simpan ends in
 * sayRefusal, which words the reason. The nine columns share one index from 0 across
 * ColumnCaptions, T, BillPrintForm::columns and the BillPrintField values from Column1 on, so
 * their order must change together.
 */
#include "setup/konfigurasispasi.h"

#include "core/connection.h"
#include "platform/controls.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "setup/wrappedlabel.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace setup {

namespace {

const QString Incomplete = QStringLiteral("Semua harus di-isi !");
// The printable font sizes, as the clerk is told them.
const QString SizeOutOfRangeText = QStringLiteral("Ukuran Huruf harus %1 sampai %2 !")
                                       .arg(LeastBillFontSize)
                                       .arg(LargestBillFontSize);
// Margins and column stops past the paper, as the clerk is told them.
const QString MarginsPastPaperText =
    QStringLiteral("Margin atas dan bawah bersama tidak boleh melebihi %1 twip, agar tagihan muat di kertas !")
        .arg(MostBillMargins);
// The grid and the refusal texts both take their captions from here, so the clerk meets a column
// under the same letter in each. Index 3, for instance, is "d. Kode", edited in T[3], whose object
// name is T4.
const char *const ColumnCaptions[] = {"a. No",    "b. Tanggal", "c. No Bill", "d. Kode", "e. Keterangan",
                                      "f. Jumlah", "g. Saldo",   "h. ID",      "i. Jam"};
QString columnPastPaperText(std::size_t column)
{
    // The upper bound is asked for per column, so the message has to get the index of the refused
    // column, counted from 0.
    return QStringLiteral("Kolom %1 harus 0 sampai %2 twip, agar kolomnya muat di kertas !")
        .arg(QString::fromLatin1(ColumnCaptions[column]))
        .arg(mostBillColumnStop(column));
}
// Two columns over each other, by their captions, where each starts and
// how wide the first one prints.
QString columnsOverlapText(std::size_t column, std::size_t neighbour, const BillPrintForm &form)
{
    // Text that is no whole number would read as 0 here, so the message makes sense only for
    // columns that have already passed the number check.
    const int at = form.columns[column].trimmed().toInt();
    const int next = form.columns[neighbour].trimmed().toInt();
    // The column that starts further left is the one whose width matters, whichever of the two was
    // refused. With column 2 at 3000 and neighbour 1 at 2500, first becomes 1 and second 2. When
    // both start at 4000, the lower index counts as first.
    const std::size_t first = at < next || (at == next && column < neighbour) ? column : neighbour;
    const std::size_t second = first == column ? neighbour : column;
    // The three captions fill %1 to %3 in one call; each later arg then takes the lowest marker
    // left, %4 to %7. The chain must keep the order of the numbers in the text.
    return QStringLiteral("Kolom %1 menimpa kolom %2: kolom %3 mulai %4 twip dan lebarnya %5 twip, "
                          "sedangkan kolom %6 mulai %7 twip !")
        .arg(QString::fromLatin1(ColumnCaptions[column]), QString::fromLatin1(ColumnCaptions[neighbour]),
             QString::fromLatin1(ColumnCaptions[first]))
        .arg(form.columns[first].trimmed().toInt())
        .arg(BillColumnWidths[first])
        .arg(QString::fromLatin1(ColumnCaptions[second]))
        .arg(form.columns[second].trimmed().toInt());
}
// A last line the margins leave no room for, with the most they hold.
QString lastLinePastPaperText(int most, const BillPrintForm &form)
{
    // The single arg(most) fills both places marked %1. The two margins go in together in one
    // call, so a percent sign in the first typed text cannot be taken for the second's marker.
    return QStringLiteral("Baris Cetak Terakhir tidak boleh melebihi %1: dengan margin atas %2 dan bawah %3 twip "
                          "kartu hanya memuat %1 baris !")
        .arg(most)
        .arg(form.top.trimmed(), form.bottom.trimmed());
}
const QString MiddleLineOutOfRangeText =
    QStringLiteral("Baris Tengah harus 0 sampai %1 !").arg(MostBillLine);
const QString SavedText =
    QStringLiteral("Data Sudah Disimpan, Restart Program Anda untuk mengetahui hasil perubahannya !");

// The rows of a frame's grid, one caption beside its control a row, from
// the top; the caller may add more rows below.
QGridLayout *captionedRows(QWidget *frame, std::initializer_list<std::pair<QString, QWidget *>> rows)
{
    // Giving the frame to the grid installs it as the frame's layout, so a frame passed here must
    // not have one yet.
    auto *grid = new QGridLayout(frame);
    int row = 0;
    for (const auto &[caption, control] : rows) {
        grid->addWidget(platform::label(frame, caption), row, 0);
        // The row moves on only after the control is placed, which keeps caption and control side
        // by side. Two pairs fill rows 0 and 1, which is why the callers put their explanation in
        // row 2; a third pair would need that number raised.
        grid->addWidget(control, row++, 1);
    }
    return grid;
}

} // namespace

const QString KonfigurasiSpasi::Name = QStringLiteral("KonfigurasiSpasi");

KonfigurasiSpasi::KonfigurasiSpasi(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Setup Cetak Detail Invoce"));

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(platform::titleBand(this, "Label1", QStringLiteral("Setup Cetak Detail Invoice")));

    auto *method = methodFrame();
    // Two columns: the printing method and the columns on the left, the
    // margins, the font and the lines on the right, so that the window and
    // its buttons fit a small screen's height.
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 1);
    outer->addLayout(body);

    left->addWidget(method);
    left->addWidget(columnsFrame());
    left->addStretch();
    right->addWidget(marginsFrame());
    right->addWidget(fontFrame());
    right->addWidget(linesFrame());
    right->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = platform::button(this, "Command1", QStringLiteral("Simpan"));
    Command2 = platform::button(this, "Command2", QStringLiteral("Keluar"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    outer->addLayout(buttons);

    // The families of the workstation, in the order the system lists them.
    Combo1->addItems(QFontDatabase::families());
    // Has to follow the filling of Combo1: adding items to an empty combo box selects the first
    // one, and its family would otherwise stand in the field instead of the default font.
    setForm(BillPrintForm());

    platform::EntryKeys &entry = platform::EntryKeys::of(this);
    // Both lists need the fields to exist, so they come after the frames are built. Enter goes
    // from the font size to the margins, the columns and the two lines, which is not the order on
    // screen; Combo1 is not part of the chain.
    entry.enterMovesOn({TUH, TMA, TMB, T[0], T[1], T[2], T[3], T[4], T[5], T[6], T[7], T[8], TBA, TBT});
    entry.selectOnFocus({TUH, TMA, TMB, T[0], T[1], T[2], T[3], T[4], T[5], T[6], T[7], T[8], TBA, TBT});

    // The save works on the database and can fail, so it runs under guarded like the read in load.
    // A failure skips the close in Command1_Click and leaves the window open with the typed texts.
    connect(Command1, &QPushButton::clicked, this, [this] { platform::guarded(this, [this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

// How a bill prints: previewed first or straight to the printer.
QGroupBox *KonfigurasiSpasi::methodFrame()
{
    auto *method = platform::named(new QGroupBox(QStringLiteral("Metode Pencetakan"), this), "Frame1");
    auto *v = new QVBoxLayout(method);
    // Both buttons have the group box as parent, which makes Qt treat them as exclusive; form()
    // can therefore read Option1 alone.
    Option1 = platform::named(new QRadioButton(QStringLiteral("Preview dahulu"), method), "Option1");
    Option2 = platform::named(new QRadioButton(QStringLiteral("Cetak Langsung"), method), "Option2");
    v->addWidget(Option1);
    v->addWidget(Option2);
    v->addWidget(wrappedLabel(method,
                                        QStringLiteral("Pilih \"Preview dahulu\" untuk melihat hasil cetakan di "
                                                       "layar sebelum dicetak, atau \"Cetak Langsung\" untuk "
                                                       "mencetak tanpa menampilkannya.")));
    return method;
}

// The columns' places, under a sample of their headings.
QGroupBox *KonfigurasiSpasi::columnsFrame()
{
    auto *columns = platform::named(new QGroupBox(QStringLiteral("Kolom pencetakan"), this), "Frame2");
    auto *v = new QVBoxLayout(columns);
    v->addWidget(
        wrappedLabel(columns, QStringLiteral("Atur dan tentukan posisi kolom pencetakan (dalam twips)")));
    auto *sample = new QLabel(columns);
    sample->setObjectName(QStringLiteral("lblContoh"));
    sample->setTextFormat(Qt::PlainText);
    // The sample lines up its letters and headings with spaces, which works only when every
    // character has the same width.
    sample->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    sample->setText(QStringLiteral("   a.  b.        c.       d.     e.         f.      g.     h.  i.\n"
                                   "   No  Tanggal   No Bill  Kode   Keterangan Jumlah  Saldo  ID  Jam"));
    v->addWidget(sample);
    auto *grid = new QGridLayout;
    static const char *const names[] = {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9"};
    for (int i = 0; i < 9; ++i) {
        T[std::size_t(i)] = platform::field(columns, names[i], QString());
        // Five columns go down the left and four down the right, each taking two grid columns for
        // caption and field. Index 6 ("g. Saldo") gives row 6 % 5 = 1 and grid columns 2 and 3.
        grid->addWidget(new QLabel(QString::fromLatin1(ColumnCaptions[i]), columns), i % 5, (i / 5) * 2);
        grid->addWidget(T[std::size_t(i)], i % 5, (i / 5) * 2 + 1);
    }
    v->addLayout(grid);
    return columns;
}

QGroupBox *KonfigurasiSpasi::marginsFrame()
{
    auto *margins = platform::named(new QGroupBox(QStringLiteral("Margin"), this), "Frame3");
    TMA = platform::field(margins, "TMA", QString());
    TMB = platform::field(margins, "TMB", QString());
    auto *g = captionedRows(margins, {{QStringLiteral("Atas"), TMA}, {QStringLiteral("Bawah"), TMB}});
    g->addWidget(wrappedLabel(
                     margins, QStringLiteral("Tentukan batas (dalam twip) antara pinggir kertas dengan area cetak")),
                 2, 0, 1, 2);
    return margins;
}

QGroupBox *KonfigurasiSpasi::fontFrame()
{
    auto *fonts = platform::named(new QGroupBox(QStringLiteral("Pilihan huruf"), this), "Frame4");
    Combo1 = platform::named(new QComboBox(fonts), "Combo1");
    // Typing must stay possible for setForm too: setEditText has no effect on a combo box that is
    // not editable, and a stored family may not be installed on this workstation.
    Combo1->setEditable(true);
    // Keeps Enter on a typed name from adding it to the list of installed families.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    TUH = platform::field(fonts, "TUH", QString());
    captionedRows(fonts, {{QStringLiteral("Jenis Huruf"), Combo1}, {QStringLiteral("Ukuran Huruf"), TUH}});
    return fonts;
}

// The last line printed and the middle line a booklet skips.
QGroupBox *KonfigurasiSpasi::linesFrame()
{
    auto *lines = platform::named(new QGroupBox(QStringLiteral("Baris Cetak"), this), "Frame5");
    TBA = platform::field(lines, "TBA", QString());
    TBT = platform::field(lines, "TBT", QString());
    auto *g = captionedRows(
        lines, {{QStringLiteral("Baris Cetak Terakhir"), TBA}, {QStringLiteral("Baris Tengah"), TBT}});
    g->addWidget(wrappedLabel(lines,
                                        QStringLiteral("Jika Model Tagihan Anda berbentuk buku, tentukan baris ke "
                                                       "berapa posisi tengahnya agar tidak ikut tercetak, tapi "
                                                       "jika kartu berbentuk lembaran maka baris tengah > baris "
                                                       "terakhir")),
                 2, 0, 1, 2);
    return lines;
}

void KonfigurasiSpasi::load()
{
    // A failed read leaves the initial texts and keeps "Simpan" off, so they
    // never overwrite the stored settings unseen.
    Command1->setEnabled(platform::guarded(this, [this] {
        // Assigned before the fields are filled, and left as it was when the read throws.
        // Command1_Click later hands it to the save beside the edited form.
        m_loaded = loadBillPrintForm(core::hotelDb());
        setForm(m_loaded);
    }));
    // A stored setting the save would refuse (one stored before it was
    // checked) is said now, not first at Simpan: the prints hold it to
    // what the save takes meanwhile.
    if (Command1->isEnabled())
        sayRefusal(checkBillPrintForm(m_loaded, m_loaded));
}

BillPrintForm KonfigurasiSpasi::form() const
{
    // Texts are taken as typed, neither trimmed nor converted. Judging them is left to the save,
    // and the message builders above trim for themselves.
    BillPrintForm f;
    f.preview = Option1->isChecked();
    f.font = Combo1->currentText();
    f.size = TUH->text();
    f.top = TMA->text();
    f.bottom = TMB->text();
    for (std::size_t i = 0; i < 9; ++i)
        f.columns[i] = T[i]->text();
    f.lastLine = TBA->text();
    f.middleLine = TBT->text();
    return f;
}

void KonfigurasiSpasi::setForm(const BillPrintForm &f)
{
    // Both buttons are set because Qt ignores unchecking the checked button of an exclusive group.
    // Going from preview to direct print, the first call does nothing and the second moves the
    // mark to Option2.
    Option1->setChecked(f.preview);
    Option2->setChecked(!f.preview);
    Combo1->setEditText(f.font);
    TUH->setText(f.size);
    TMA->setText(f.top);
    TMB->setText(f.bottom);
    for (std::size_t i = 0; i < 9; ++i)
        T[i]->setText(f.columns[i]);
    TBA->setText(f.lastLine);
    TBT->setText(f.middleLine);
}

QWidget *KonfigurasiSpasi::fieldOf(BillPrintField field) const
{
    switch (field) {
    case BillPrintField::Font: return Combo1;
    case BillPrintField::Size: return TUH;
    case BillPrintField::Top: return TMA;
    case BillPrintField::Bottom: return TMB;
    case BillPrintField::Last: return TBA;
    case BillPrintField::Middle: return TBT;
    // Takes every value not named above as a column: Column1 + 3 gives T[3]. A new field that is
    // no column needs its own case, or the subtraction would index outside T.
    default: return T[std::size_t(int(field) - int(BillPrintField::Column1))];
    }
}

void KonfigurasiSpasi::Command1_Click()
{
    if (!Command1->isEnabled())
        return;
    // The refusal comes back as a value rather than an exception, with the field at fault in it,
    // so the window stays open for correcting.
    const BillPrintSave saved = saveBillPrintForm(core::hotelDb(), m_loaded, form());
    if (saved.outcome == BillPrintSave::Saved) {
        platform::notice(SavedText, QString(), this);
        close();
        return;
    }
    sayRefusal(saved);
}

void KonfigurasiSpasi::sayRefusal(const BillPrintSave &saved)
{
    switch (saved.outcome) {
    // No focus is set here, since the message speaks of the fields as a whole.
    case BillPrintSave::Empty:
        platform::notice(Incomplete, QString(), this);
        return;
    case BillPrintSave::NotANumber:
        platform::notice(platform::texts::NotANumber, platform::texts::Pesan, this);
        fieldOf(saved.field)->setFocus();
        return;
    case BillPrintSave::SizeOutOfRange:
        platform::notice(SizeOutOfRangeText, platform::texts::Pesan, this);
        fieldOf(saved.field)->setFocus();
        return;
    case BillPrintSave::MarginsPastPaper:
        platform::notice(MarginsPastPaperText, platform::texts::Pesan, this);
        fieldOf(saved.field)->setFocus();
        return;
    case BillPrintSave::ColumnPastPaper:
        platform::notice(columnPastPaperText(std::size_t(int(saved.field) - int(BillPrintField::Column1))),
                         platform::texts::Pesan, this);
        fieldOf(saved.field)->setFocus();
        return;
    case BillPrintSave::ColumnsOverlap:
        // The positions are read back from the controls. That fits both callers: load has just put
        // m_loaded into them, and Command1_Click has just saved from them.
        platform::notice(columnsOverlapText(std::size_t(int(saved.field) - int(BillPrintField::Column1)),
                                            std::size_t(int(saved.other) - int(BillPrintField::Column1)), form()),
                         platform::texts::Pesan, this);
        fieldOf(saved.field)->setFocus();
        return;
    case BillPrintSave::LastLinePastPaper:
        // The most lines the margins allow comes with the refusal, so the number shown is the one
        // the check used.
        platform::notice(lastLinePastPaperText(saved.most, form()), platform::texts::Pesan, this);
        fieldOf(saved.field)->setFocus();
        return;
    case BillPrintSave::MiddleLineOutOfRange:
        platform::notice(MiddleLineOutOfRangeText, platform::texts::Pesan, this);
        fieldOf(saved.field)->setFocus();
        return;
    // Reached from load whenever the stored settings pass the check, and then says nothing.
    case BillPrintSave::Saved:
        return;
    }
}

} // namespace setup
