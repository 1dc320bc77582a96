/*
 * Edits which parts of the invoice header are printed and where, along with the logo choices and
 * two heading texts. The constructor builds an upper and a lower block of boxes from the
 * headerElements() table; load() fills them from the hotel database and "Simpan" writes them back.
 * The index i means the same element in headerElements(), rows and HeaderForm::items, and this
 * ties the methods together. form() and setForm() carry values between the boxes and a HeaderForm,
 * and m_loaded keeps the form as it was read.
 */
#include "setup/frmheader.h"

#include "core/connection.h"
#include "platform/controls.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

namespace {

const QString NoLogo = QStringLiteral("No Logo On Invoice & Report");
const QString WithLogo = QStringLiteral("Diplaying Logo On Invoice & Report");
const QString SavedText = QStringLiteral(" Proses Simpan Berhasil ... ");
const QString AskDefault = QStringLiteral(" Kembalikan setup di posisi awal?");

// The heading rows of a block: "Keterangan" (when asked), then for each group
// "ditampilkan" and "Posisi" over "Atas" and "Kiri".
void addHeadings(QGridLayout *grid, QWidget *owner, int firstColumn, bool withKeterangan)
{
    if (withKeterangan)
        grid->addWidget(new QLabel(QStringLiteral("Keterangan"), owner), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("ditampilkan"), owner), 1, firstColumn);
    grid->addWidget(new QLabel(QStringLiteral("Posisi"), owner), 0, firstColumn + 1, 1, 2, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("Atas"), owner), 1, firstColumn + 1);
    grid->addWidget(new QLabel(QStringLiteral("Kiri"), owner), 1, firstColumn + 2);
}

} // namespace

const QString frmHeader::Name = QStringLiteral("frmHeader");

frmHeader::frmHeader(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Setup Cetak Header Invoice"));

    // Has to come before the blocks are built, because makeRow() writes into rows by index.
    rows.resize(headerElements().size());

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(platform::titleBand(this, "Label1", QStringLiteral("Setup Cetak Header Invoice")));

    auto *upperRow = new QHBoxLayout;
    upperRow->addWidget(upperBlock());
    upperRow->addLayout(logoAndTitleBoxes(), 1);
    outer->addLayout(upperRow);
    outer->addWidget(lowerBlock());
    outer->addLayout(buttonRow());

    platform::EntryKeys &entry = platform::EntryKeys::of(this);
    // Runs after both blocks, when the boxes in rows exist.
    for (const Row &r : rows) {
        entry.enterMovesOn({r.top, r.left});
        entry.selectOnFocus({r.top, r.left});
    }
    entry.enterMovesOn({Text51, Text52});
    entry.selectOnFocus({Text51, Text52});

    // Saving goes through guarded(), so a database error is caught there and does not escape into
    // Qt's event handling.
    connect(Command1, &QPushButton::clicked, this, [this] { platform::guarded(this, [this] { Command1_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, &frmHeader::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void frmHeader::makeRow(QWidget *owner, std::size_t i)
{
    // The object names come from the table. The check box has no caption of its own, as the column
    // heading stands for it.
    const HeaderElement &e = headerElements()[i];
    rows[i].shown = platform::check(owner, e.shownBox, QString());
    rows[i].top = platform::field(owner, e.topBox, QString());
    rows[i].left = platform::field(owner, e.leftBox, QString());
    rows[i].top->setMaximumWidth(70);
    rows[i].left->setMaximumWidth(70);
}

// Each position box is read by its row, its group and its own heading
// ("No Tagihan Label Atas"), as the headings stand on two rows above.
void frmHeader::placeRow(QGridLayout *grid, std::size_t i, int row, int column)
{
    // Needs the boxes that makeRow() created for the same index. An upper element gets no group in
    // its name, while a value element captioned "No Tagihan" has its left box read as "No Tagihan
    // Text (Isi) Kiri".
    const HeaderElement &e = headerElements()[i];
    const QString group = e.upper ? QString() : e.valueGroup ? QStringLiteral(" Text (Isi)") : QStringLiteral(" Label");
    const QString caption = QString::fromUtf8(e.caption) + group;
    rows[i].shown->setAccessibleName(caption + QStringLiteral(" ditampilkan"));
    rows[i].top->setAccessibleName(caption + QStringLiteral(" Atas"));
    rows[i].left->setAccessibleName(caption + QStringLiteral(" Kiri"));
    grid->addWidget(rows[i].shown, row, column, Qt::AlignHCenter);
    grid->addWidget(rows[i].top, row, column + 1);
    grid->addWidget(rows[i].left, row, column + 2);
}

QGroupBox *frmHeader::upperBlock()
{
    const auto &elements = headerElements();
    auto *upper = platform::named(new QGroupBox(QStringLiteral("Label"), this), "Frame1");
    auto *grid = new QGridLayout(upper);
    addHeadings(grid, upper, 1, true);
    // Rows 0 and 1 hold the headings. The row is counted apart from i, so skipped lower elements
    // leave no gaps.
    int row = 2;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!elements[i].upper)
            continue;
        makeRow(upper, i);
        grid->addWidget(new QLabel(QString::fromUtf8(elements[i].caption), upper), row, 0);
        placeRow(grid, i, row, 1);
        ++row;
    }
    return upper;
}

QGridLayout *frmHeader::logoAndTitleBoxes()
{
    auto *side = new QGridLayout;
    Combo1 = platform::dropDown(this, "Combo1", {NoLogo, WithLogo});
    chkLogo = platform::check(this, "chkLogo", QString());
    Text51 = platform::field(this, "Text51", QString());
    Text52 = platform::field(this, "Text52", QString());
    side->addWidget(new QLabel(QStringLiteral("Display Logo "), this), 0, 0);
    side->addWidget(Combo1, 0, 1);
    side->addWidget(new QLabel(QStringLiteral("Display Logo Invoice"), this), 1, 0);
    side->addWidget(chkLogo, 1, 1);
    side->addWidget(new QLabel(QStringLiteral("Isi Judul "), this), 2, 0);
    side->addWidget(Text51, 2, 1);
    side->addWidget(new QLabel(QStringLiteral("Header Detail Bill"), this), 3, 0);
    side->addWidget(Text52, 3, 1);
    // The empty fifth row takes up the spare height and keeps the four lines together at the top.
    side->setRowStretch(4, 1);
    return side;
}

// The lower block: one line per caption, its "Label" group on the left
// and its "Text (Isi)" group on the right.
QGroupBox *frmHeader::lowerBlock()
{
    const auto &elements = headerElements();
    auto *lower = platform::named(new QGroupBox(this), "Frame2");
    auto *grid = new QGridLayout(lower);
    // Its fourteen rows close together, so that the window and its
    // buttons fit a small screen's height.
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("Label"), lower), 0, 1, 1, 3, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("Text (Isi)"), lower), 0, 4, 1, 3, Qt::AlignHCenter);
    // Each group takes three columns, for the check box, Atas and Kiri: 1 to 3 for "Label" and 4
    // to 6 for "Text (Isi)". The group titles fill row 0, which puts these headings one row lower
    // than addHeadings() would.
    for (int column : {1, 4}) {
        grid->addWidget(new QLabel(QStringLiteral("ditampilkan"), lower), 2, column);
        grid->addWidget(new QLabel(QStringLiteral("Posisi"), lower), 1, column + 1, 1, 2, Qt::AlignHCenter);
        grid->addWidget(new QLabel(QStringLiteral("Atas"), lower), 2, column + 1);
        grid->addWidget(new QLabel(QStringLiteral("Kiri"), lower), 2, column + 2);
    }
    // Sets the order of the lines and also decides which boxes get made. The caption of every
    // lower element must appear here exactly as in the table, since makeRow() runs for it only on
    // a match, and the constructor, form() and setForm() use all the rows.
    static const char *const captions[] = {"Nama Hotel", "Alamat Hotel", "No Telp Hotel", "No Tagihan",
                                           "No Kamar",   "No Tamu",      "Check In",      "Check Out",
                                           "Nama Tamu",  "Tanggal Cetak", "Jam Cetak"};
    // Headings fill rows 0 to 2, and the eleven captions rows 3 to 13.
    int row = 3;
    for (const char *caption : captions) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), lower), row, 0);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            // qstrcmp() compares the text; comparing the pointers would not do for strings from
            // two places.
            if (elements[i].upper || qstrcmp(elements[i].caption, caption) != 0)
                continue;
            makeRow(lower, i);
            placeRow(grid, i, row, elements[i].valueGroup ? 4 : 1);
        }
        ++row;
    }
    return lower;
}

QHBoxLayout *frmHeader::buttonRow()
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = platform::button(this, "Command1", QStringLiteral("Simpan"));
    Command3 = platform::button(this, "Command3", QStringLiteral("Default"));
    Command2 = platform::button(this, "Command2", QStringLiteral("Keluar"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);
    return buttons;
}

void frmHeader::load()
{
    // A failed read keeps "Simpan" off, so empty boxes never overwrite the
    // stored layout.
    Command1->setEnabled(platform::guarded(this, [this] {
        // The form is kept as read, because saving passes it to saveHeaderForm() beside the edited
        // one.
        m_loaded = loadHeaderForm(core::hotelDb());
        setForm(m_loaded);
    }));
}

HeaderForm frmHeader::form() const
{
    HeaderForm f;
    // Positions are taken as typed, without a check; saveHeaderForm() reports one that is not a
    // number.
    for (std::size_t i = 0; i < rows.size(); ++i)
        f.items[i] = {rows[i].shown->isChecked(), rows[i].top->text(), rows[i].left->text()};
    // Whatever differs from the NoLogo text counts as showing the logo, so the choices in Combo1
    // must use that same constant.
    f.logo = Combo1->currentText() != NoLogo;
    f.logoInvoice = chkLogo->isChecked();
    f.title = Text51->text();
    f.heading = Text52->text();
    return f;
}

void frmHeader::setForm(const HeaderForm &f)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].shown->setChecked(f.items[i].shown);
        rows[i].top->setText(f.items[i].top);
        rows[i].left->setText(f.items[i].left);
    }
    // Index 0 is NoLogo and 1 is WithLogo, the order in which logoAndTitleBoxes() lists them.
    Combo1->setCurrentIndex(f.logo ? 1 : 0);
    chkLogo->setChecked(f.logoInvoice);
    Text51->setText(f.title);
    Text52->setText(f.heading);
}

void frmHeader::Command1_Click()
{
    // Holds for direct calls too, which a disabled button alone would not stop.
    if (!Command1->isEnabled())
        return;
    const HeaderSave saved = saveHeaderForm(core::hotelDb(), m_loaded, form());
    // The result names the faulty box by element and side: item 3 with left set puts the focus on
    // rows[3].left. The window stays open with everything typed still in place.
    if (saved.outcome == HeaderSave::NotANumber) {
        platform::notice(platform::texts::NotANumber, platform::texts::Pesan, this);
        const Row &r = rows[saved.item];
        (saved.left ? r.left : r.top)->setFocus();
        return;
    }
    platform::notice(SavedText, QString(), this);
    close();
}

void frmHeader::Command3_Click()
{
    if (!platform::question(AskDefault, platform::texts::Konfirmasi, this))
        return;
    // Only the boxes change. The stored layout stays until "Simpan", and m_loaded still holds what
    // was read.
    setForm(defaultHeaderForm());
}

} // namespace setup
